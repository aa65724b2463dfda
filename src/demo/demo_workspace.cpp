/*
 * Writes a demo workspace under a root folder: folders, settings, drawings, frame lists, an ILDA
 * file, effects, segments, music and a show that uses them. Every file goes through DemoWriter,
 * which leaves existing files alone, so a rerun fills in only what is missing. After the first
 * failure no further writes happen, and the result lists the created paths and skipped parts. The
 * material is built once and reused; the shape frames, for instance, feed a held frame list, the
 * ILDA file and both segments.
 */
#include "demo/demo_workspace.hpp"

#include <functional>
#include <memory>

#include "core/drawing_file.hpp"
#include "core/ilda_file.hpp"
#include "core/point_line.hpp"
#include "core/settings_file.hpp"
#include "core/wav_file.hpp"
#include "core/workspace.hpp"
#include "demo/demo_material.hpp"
#include "demo/demo_music.hpp"
#include "drawing/drawing_playback.hpp"
#include "drawing/font_glyph_source.hpp"
#include "drawing/picture_document.hpp"
#include "segments/effect_file.hpp"
#include "segments/effect_list.hpp"
#include "segments/segment_file.hpp"
#include "shows/show_file.hpp"

namespace ravix {
namespace {

constexpr const char* kDemoPage = "Demo";
constexpr const char* kSegmentName = "demo.sec";
constexpr const char* kEffectsSegmentName = "effects.sec";
constexpr const char* kTurningStarName = "turningstar.ilf";
constexpr const char* kPulseName = "pulse.ilf";
constexpr const char* kWordsName = "words.ilf";
constexpr const char* kMusicName = "demo.wav";
// 40 ms a frame is 25 frames a second, the rate that kShapeHoldFrames assumes.
constexpr std::int32_t kDemoFrameIntervalMs = 40;
constexpr std::int32_t kDemoTextStayTime = 12;
// A shape stays two seconds at 25 frames a second.
constexpr std::size_t kShapeHoldFrames = 50;

// Writes `path` with `write` unless it exists; stops at the first failure.
class DemoWriter {
 public:
  explicit DemoWriter(DemoWorkspaceResult& result) : result_(result) {}

  void Write(const std::filesystem::path& path, const std::function<Status()>& write) {
    // Once a write has failed, every later Write returns at once, so the first error is the one
    // reported.
    if (!result_.status.ok())
      return;
    std::error_code error;
    // When existence cannot be checked, exists reports false and the write is tried.
    if (std::filesystem::exists(path, error))
      return;
    result_.status = write();
    // Only successful writes are listed as created.
    if (result_.status.ok())
      result_.created.push_back(path);
  }

 private:
  DemoWorkspaceResult& result_;
};

Status MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    return Status::Failure("cannot create " + folder.string() + ": " + error.message());
  return {};
}

// "Ravix.ini" at the initial positions but for what makes the demo watchable:
// ILDA frames at 25 a second, and large rolling text held long enough to read.
SettingsFile DemoSettings() {
  SettingsFile settings;
  settings.SetSettingsValue(kSettingFrameInterval, kDemoFrameIntervalMs);
  settings.SetSettingsValue(kSettingTextLargeSize, 1);
  settings.SetSettingsValue(kSettingTextStayTime, kDemoTextStayTime);
  return settings;
}

FrameList DrawingsAsFrames(const std::vector<DemoDrawing>& drawings) {
  FrameList frames;
  // Each canvas drawing becomes one frame in drawing space, in the order given.
  for (const DemoDrawing& d : drawings)
    frames.push_back(MakeDrawingPlayCopy(d.canvas));
  return frames;
}

// Each frame repeated, so that an animation of them shows each for a while.
FrameList Held(const FrameList& frames) {
  FrameList held;
  for (const Drawing& frame : frames)
    held.insert(held.end(), kShapeHoldFrames, frame);
  return held;
}

TILDAimage FramesAsIlda(const FrameList& frames) {
  TILDAimage image;
  for (std::size_t k = 0; k < frames.size(); ++k) {
    TILDAframe frame;
    // Names run "Frame0", "Frame1" and so on; number is zero-based and total is the frame count.
    frame.header.name = "Frame" + std::to_string(k);
    frame.header.company = "Ravix";
    frame.header.number = static_cast<std::int32_t>(k);
    frame.header.total = static_cast<std::int32_t>(frames.size());
    DrawingToIldaFrame(frames[k], frame);
    // The record count is set after conversion, because only then is the point count known.
    frame.header.recordCount = static_cast<std::int32_t>(frame.points.size());
    image.frames.push_back(std::move(frame));
  }
  return image;
}

using SegmentRows = std::vector<SegmentItemCells>;

// Drawings by number: 0 Circle, 1 Flower, 2 Square, 3 Star, 4 Triangle. The
// first row moves at once, so that a play is seen to start.
const SegmentRows kDemoSegmentRows = {
    {"3", "300", "Spin.ect", "257"},
    {"1", "300", "Zoom.ect", "258"},
    {"0", "300", "Wave.ect", "2"},
    {"4", "300", "Colour.ect", "260"},
};

// Every effect code once.
const SegmentRows kEffectsSegmentRows = {
    {"2", "200", "Slide.ect", "257"}, {"4", "200", "Bounce.ect", "257"},
    {"3", "200", "Flip.ect", "5"},    {"1", "200", "Tumble.ect", "257"},
    {"2", "200", "Widen.ect", "3"},   {"0", "200", "Stretch.ect", "257"},
    {"3", "200", "Spin.ect", "257"},  {"3", "200", "Draw.ect", "257"},
    {"1", "200", "Zoom.ect", "257"},  {"1", "200", "Colour.ect", "259"},
};

Status WriteSegment(const std::filesystem::path& path, const SegmentRows& rows,
                    const FrameList& drawings, const EffectList& effects) {
  std::vector<std::string> drawingLines;
  for (const Drawing& d : drawings)
    drawingLines.push_back(EncodePointLine(d));
  return SegmentFileWrite(path, rows, drawingLines, effects);
}

// The longest track: 1800 show ticks of 5 ms.
constexpr double kDemoShowSeconds = 9.0;

ShowTrackTables DemoShowTracks() {
  ShowTrackTables tracks;
  // Each track adds up to 1800 ticks (1200 + 600, 900 + 900), 9 s at 5 ms, matching the music's
  // length.
  tracks[0].rows = {{kSegmentName, "1200", ""}, {kTurningStarName, "600", ""}};
  tracks[1].rows = {{kPulseName, "900", ""}, {kSegmentName, "900", ""}};
  tracks[2].rows = {{kEffectsSegmentName, "1200", ""}, {kTurningStarName, "600", ""}};
  return tracks;
}

// The workspace, its text drawings traced from `textFont`; without one they are
// skipped for `noFont`.
DemoWorkspaceResult CreateWithFont(const std::filesystem::path& root, GlyphOutlineSource* textFont,
                                   const std::string& noFont) {
  DemoWorkspaceResult result;
  const Workspace workspace(root);
  // After a failure the loop skips the remaining folders, and DemoWriter then writes nothing,
  // since it reads result.status.
  result.status = MakeFolder(root);
  for (const char* folder : kWorkspaceFolders) {
    if (result.status.ok())
      result.status = MakeFolder(workspace.Folder(folder));
  }
  // The Demo page is a subfolder of quickframe that holds the page's frame lists.
  const auto page = workspace.Folder(kQuickFrameFolder) / kDemoPage;
  if (result.status.ok())
    result.status = MakeFolder(page);

  DemoWriter writer(result);
  writer.Write(workspace.SettingsPath(),
               [&] { return DemoSettings().SaveSettings(workspace.SettingsPath()); });

  const auto writeDrawings = [&](const std::vector<DemoDrawing>& drawings) {
    for (const DemoDrawing& d : drawings) {
      const auto path = workspace.File(kDrawingFolder, d.name + ".ddr");
      // Capturing by reference holds because Write calls the function before it returns.
      writer.Write(path, [&] { return DrawingFileWrite(path, d.canvas, kEditorFileScale); });
    }
  };
  const std::vector<DemoDrawing> drawings = DemoDrawings();
  writeDrawings(drawings);
  std::vector<DemoDrawing> words;
  // Without a font, words stays empty, so no word drawings and no words.ilf are written.
  if (textFont)
    words = DemoTextDrawings(*textFont);
  else
    result.skipped.push_back("text drawings: " + noFont);
  writeDrawings(words);
  // Built once and shared by the held frame list, the ILDA file and both segments.
  const FrameList shapes = DrawingsAsFrames(drawings);
  const FrameList star = DemoTurningStar();
  const FrameList pulse = DemoPulse();
  const auto writeFrames = [&](const std::filesystem::path& path, const FrameList& frames) {
    writer.Write(path, [&] { return FrameListWrite(path, frames); });
  };
  // The star and pulse frames go both to the Frames folder and to the Demo page.
  writeFrames(workspace.File(kFramesFolder, kTurningStarName), star);
  writeFrames(workspace.File(kFramesFolder, kPulseName), pulse);
  writeFrames(page / kTurningStarName, star);
  writeFrames(page / kPulseName, pulse);
  writeFrames(page / "shapes.ilf", Held(shapes));
  if (!words.empty())
    writeFrames(page / kWordsName, Held(DrawingsAsFrames(words)));

  const auto ilda = workspace.File(kIldaFolder, "shapes.ild");
  // The ILDA file also gets the held shapes, 250 frames.
  writer.Write(ilda, [&] { return IldaFileWrite(ilda, FramesAsIlda(Held(shapes))); });

  const EffectList effects = DemoEffects();
  for (const Effect& effect : effects.effects) {
    // EffectFileWrite receives the workspace and the stem, so "Spin.ect" gives "Spin", while the
    // existence check uses the full name in the Effect folder.
    const std::string stem = std::filesystem::path(effect.name).stem().string();
    const auto path = workspace.File(kEffectFolder, effect.name);
    writer.Write(path, [&] { return EffectFileWrite(workspace, stem, effect.steps); });
  }
  const auto effectList = workspace.File(kEffectListFolder, kDefaultEffectListName);
  writer.Write(effectList, [&] { return EffectListFileWrite(effectList, effects); });

  const auto writeSegment = [&](const char* name, const SegmentRows& rows) {
    const auto path = workspace.File(kSectionFolder, name);
    // Both segments use the same five shape drawings and effect list; only their rows differ.
    writer.Write(path, [&] { return WriteSegment(path, rows, shapes, effects); });
  };
  writeSegment(kSegmentName, kDemoSegmentRows);
  writeSegment(kEffectsSegmentName, kEffectsSegmentRows);

  // Made absolute because its text is stored in the show file below.
  const auto music = std::filesystem::absolute(workspace.File(kMusicFolder, kMusicName));
  writer.Write(music, [&] {
    // 9 s at 22050 Hz is 198450 samples, 396900 data bytes.
    return WriteFileAtomically(music, MonoWavBytes(DemoMusic(kDemoShowSeconds), kDemoMusicRate));
  });
  const auto show = workspace.File(kSequenceFolder, "demo.seq");
  writer.Write(show, [&] { return ShowFileWrite(show, music.string(), DemoShowTracks()); });
  return result;
}

}  // namespace

DemoWorkspaceResult CreateDemoWorkspace(const std::filesystem::path& root,
                                        GlyphOutlineSource* textFont) {
  // A null font is recorded as skipped with the reason "no font".
  return CreateWithFont(root, textFont, "no font");
}

DemoWorkspaceResult CreateDemoWorkspace(const std::filesystem::path& root) {
  Status status;
  const std::unique_ptr<FontGlyphSource> font = FontGlyphSource::Open(kDefaultTextFont, status);
  // If Open fails, its error text becomes the skip reason; if it succeeds, the font is used and
  // the text goes unused.
  return CreateWithFont(root, font.get(), status.error());
}

}  // namespace ravix
