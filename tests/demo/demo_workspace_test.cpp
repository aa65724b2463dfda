/*
 * Checks that CreateDemoWorkspace fills a folder with sample material that each of the program's
 * readers loads back: settings, drawings, frame lists, ILDA images, effects, segments, and a show
 * with its music. Each test builds a fresh workspace in its own TempFolder and reads it through a
 * Workspace, which turns folder constants into paths. Passing nullptr as the second argument runs
 * without a font, so the text drawings are left out and named in result.skipped. Files already
 * present are kept, and the command-line tool is checked for its exit codes.
 */
#include "demo/demo_workspace.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/drawing_file.hpp"
#include "core/frame_list_file.hpp"
#include "core/ilda_file.hpp"
#include "core/settings_file.hpp"
#include "core/workspace.hpp"
#include "drawing/font_glyph_source.hpp"
#include "segments/effect_list.hpp"
#include "segments/segment_file.hpp"
#include "segments/segment_material.hpp"
#include "shows/show_file.hpp"
#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::TempFolder;

TEST(DemoWorkspace, EveryReaderTakesTheMaterial) {
  TempFolder folder;
  const auto root = folder / "demo";
  // result.skipped is not checked here, so this test passes whether or not the text font is found.
  const DemoWorkspaceResult result = CreateDemoWorkspace(root);
  ASSERT_TRUE(result.status.ok()) << result.status.error();
  const Workspace w(root);
  for (const char* name : kWorkspaceFolders)
    EXPECT_TRUE(std::filesystem::is_directory(w.Folder(name))) << name;

  SettingsFile settings;
  ASSERT_TRUE(settings.LoadSettings(w.SettingsPath()).ok());
  EXPECT_EQ(settings.Lines().size(), kSettingsLineCount);
  // The label of a setting is read at its code minus one, while its value is read by the code
  // itself.
  EXPECT_EQ(settings.SettingsLine(kSettingScanRateCode - 1), "Scan rate");
  EXPECT_EQ(settings.SettingsValue(kSettingScanRateCode), 100);
  // Watchable: ILDA frames at 25 a second, large rolling text held to be read.
  EXPECT_EQ(settings.SettingsValue(kSettingFrameInterval), 40);
  EXPECT_EQ(settings.SettingsValue(kSettingTextLargeSize), 1);
  EXPECT_EQ(settings.SettingsLine(kSettingTextStayTime - 1), "Stay time");
  EXPECT_EQ(settings.SettingsValue(kSettingTextStayTime), 12);

  Drawing star;
  // Star.ddr must be one object of more than 20 points whose first point is blanked.
  ASSERT_TRUE(DrawingFileRead(w.File(kDrawingFolder, "Star.ddr"), star, 2).ok());
  ASSERT_EQ(star.size(), 1u);
  EXPECT_GT(star[0].size(), 20u);
  EXPECT_EQ(star[0].front().blanked, 1);

  FrameList frames;
  ASSERT_TRUE(FrameListRead(w.File(kFramesFolder, "turningstar.ilf"), frames).ok());
  EXPECT_EQ(frames.size(), 120u);  // 1.8 s a turn at the initial "Time Fade"

  TILDAimage image;
  const IldaReadResult ilda = IldaFileRead(w.File(kIldaFolder, "shapes.ild"), image);
  EXPECT_TRUE(ilda.messages.empty());
  ASSERT_EQ(image.frames.size(), 250u);  // five shapes, two seconds each at 40 ms
  // Frames 0 and 49 both lie in the first two-second shape and match; frame 50 starts the next
  // shape.
  EXPECT_EQ(image.frames[0].points, image.frames[49].points);
  EXPECT_NE(image.frames[49].points, image.frames[50].points);

  EffectList effects;
  ASSERT_TRUE(EffectListFileRead(w.File(kEffectListFolder, kDefaultEffectListName), effects).ok());
  // The effect list is searched for spin.ect while the file on disk is Spin.ect; both spellings
  // must hold.
  ASSERT_NE(effects.Find("spin.ect"), nullptr);
  EXPECT_TRUE(std::filesystem::exists(w.File(kEffectFolder, "Spin.ect")));

  TSequence show;
  ASSERT_TRUE(ShowFileLoad(w.File(kSequenceFolder, "demo.seq"), w, show).ok());
  // Every track of demo.seq must hold at least one item before its first item is indexed below.
  for (const auto& track : show.tracks)
    ASSERT_FALSE(track.empty());
  // Row 2 of the first track's segment uses Wave.ect and carries objects; the second track's first
  // item holds 72 frames.
  EXPECT_EQ(show.tracks[0][0].segmentRows->size(), 4u);
  EXPECT_EQ((*show.tracks[0][0].segmentRows)[2].effectName, "Wave.ect");
  EXPECT_FALSE((*show.tracks[0][0].segmentRows)[2].objects->empty());
  EXPECT_EQ(show.tracks[1][0].frames->size(), 72u);
  // Nine seconds of 16-bit samples at 22050 a second, after the 44-byte header.
  EXPECT_EQ(show.musicFile, std::filesystem::absolute(w.File(kMusicFolder, "demo.wav")).string());
  // 9 × 22050 × 2 is 396900 bytes of samples, so the file is 396944 bytes with the header.
  EXPECT_EQ(std::filesystem::file_size(show.musicFile), 44u + 9u * 22050u * 2u);

  // Quick frames go into a Demo subfolder of the quick frame folder.
  EXPECT_TRUE(std::filesystem::exists(w.Folder(kQuickFrameFolder) / "Demo" / "pulse.ilf"));
}

TEST(DemoWorkspace, TheEffectsSegmentUsesEveryEffectCode) {
  TempFolder folder;
  // nullptr runs without a font, which this test does not need.
  ASSERT_TRUE(CreateDemoWorkspace(folder.path(), nullptr).status.ok());
  const Workspace w(folder.path());
  const SegmentMaterial segment = ReadSegmentWithEffects(w.File(kSectionFolder, "effects.sec"));
  ASSERT_TRUE(segment.status().ok()) << segment.status().error();
  std::set<std::string> codes;
  for (const TSectionRecord& row : segment.rows) {
    EXPECT_FALSE(row.objects->empty());
    const Effect* effect = segment.effects.Find(row.effectName);
    ASSERT_NE(effect, nullptr) << row.effectName;
    // A step's code is the text before its first colon; a step without a colon counts whole.
    for (const EffectStep& step : effect->steps)
      codes.insert(step.substr(0, step.find(':')));
  }
  // Comparing whole sets demands each of the ten codes and no other.
  EXPECT_EQ(codes,
            (std::set<std::string>{"hb", "vb", "hr", "vr", "hs", "vs", "ro", "sd", "zoom", "co"}));
}

TEST(DemoWorkspace, TextDrawingsAreTracedFromTheDefaultFont) {
  Status font;
  // Without the default font no letters can be traced, so the test is skipped with the reason.
  if (!FontGlyphSource::Open(kDefaultTextFont, font))
    GTEST_SKIP() << font.error();
  TempFolder folder;
  const DemoWorkspaceResult result = CreateDemoWorkspace(folder.path());
  ASSERT_TRUE(result.status.ok()) << result.status.error();
  // With the font present nothing is skipped.
  EXPECT_TRUE(result.skipped.empty());
  const Workspace w(folder.path());
  for (const std::string name : {"Ravix", "Laser", "Hello"}) {
    Drawing word;
    ASSERT_TRUE(DrawingFileRead(w.File(kDrawingFolder, name + ".ddr"), word, 2).ok()) << name;
    ASSERT_EQ(word.size(), 5u) << name;  // every letter inside the canvas
    for (const DrawingObject& letter : word) {
      ASSERT_FALSE(letter.empty()) << name;
      // Each letter object starts with a blanked point.
      EXPECT_EQ(letter.front().blanked, 1) << name;
    }
  }
  FrameList words;
  ASSERT_TRUE(FrameListRead(w.Folder(kQuickFrameFolder) / "Demo" / "words.ilf", words).ok());
  EXPECT_EQ(words.size(), 3u * 50u);  // each word held for 50 frames
}

TEST(DemoWorkspace, WithoutAFontTheTextDrawingsAreSkipped) {
  TempFolder folder;
  // With no font the run still succeeds and names the one part it left out.
  const DemoWorkspaceResult result = CreateDemoWorkspace(folder.path(), nullptr);
  ASSERT_TRUE(result.status.ok()) << result.status.error();
  EXPECT_EQ(result.skipped, std::vector<std::string>{"text drawings: no font"});
  const Workspace w(folder.path());
  EXPECT_FALSE(std::filesystem::exists(w.File(kDrawingFolder, "Ravix.ddr")));
  EXPECT_FALSE(std::filesystem::exists(w.Folder(kQuickFrameFolder) / "Demo" / "words.ilf"));
  // The show is written even though the text drawings are missing.
  EXPECT_TRUE(std::filesystem::exists(w.File(kSequenceFolder, "demo.seq")));
}

TEST(DemoWorkspace, ExistingFilesAreLeftAlone) {
  TempFolder folder;
  const Workspace w(folder.path());
  std::filesystem::create_directories(w.Folder(kDrawingFolder));
  // A settings file and a Star.ddr made beforehand must come through the run unchanged.
  testing::WriteText(w.SettingsPath(), "mine\r\n");
  testing::WriteText(w.File(kDrawingFolder, "Star.ddr"), "x");
  const DemoWorkspaceResult result = CreateDemoWorkspace(folder.path());
  ASSERT_TRUE(result.status.ok());
  EXPECT_EQ(testing::ReadText(w.SettingsPath()), "mine\r\n");
  EXPECT_EQ(testing::ReadText(w.File(kDrawingFolder, "Star.ddr")), "x");
  // Files that were absent are still created beside the kept ones.
  EXPECT_TRUE(std::filesystem::exists(w.File(kDrawingFolder, "Circle.ddr")));

  // A second run creates nothing.
  EXPECT_TRUE(CreateDemoWorkspace(folder.path()).created.empty());
}

TEST(DemoWorkspace, CommandLine) {
  TempFolder folder;
  // RunCli launches the command-line tool; exit code 0 means the workspace was made under
  // folder/w.
  const auto made = testing::RunCli({"demo-workspace", (folder / "w").string()});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  EXPECT_TRUE(std::filesystem::exists(folder / "w" / "Section" / "demo.sec"));
  // Without a target folder the tool exits with 2.
  EXPECT_EQ(testing::RunCli({"demo-workspace"}).exitCode, 2);

  testing::WriteText(folder / "file", "");
  // A plain file where the folder should go blocks the run and gives exit code 1.
  const auto blocked = testing::RunCli({"demo-workspace", (folder / "file").string()});
  EXPECT_EQ(blocked.exitCode, 1);
}

}  // namespace
}  // namespace ravix
