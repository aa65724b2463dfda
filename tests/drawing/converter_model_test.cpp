/*
 * Tests ConverterModel, which works on a workspace's drawing, ILDA and frame list folders. It
 * turns a convert list of drawings into one ILDA image or one frame list, turns ILDA images into
 * frame lists and numbered drawings, explodes frame lists, and merges ILDA images, while keeping
 * file lists, selections and previews in step. Questions before replacing a file go through a
 * YesNoQuestion; here Answer records each question and gives a fixed answer. A FrameReductionModel
 * and a callback stand in for the reduction window, and the callback's return value decides
 * whether anything is written. The last tests cover FileSizeText and WithExtension.
 */
#include "drawing/converter_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing_file.hpp"
#include "core/frame_list_file.hpp"
#include "core/ilda_file.hpp"
#include "core/recording_canvas.hpp"
#include "drawing/file_size_text.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using Names = std::vector<std::string>;

// A point at x, y with a blanking flag; the other fields are fixed, so points compare equal by
// position and blanking alone.
LaserPoint P(int x, int y, int blanked = 0) {
  return LaserPoint{x, y, 0, 5, 0, static_cast<std::uint8_t>(blanked)};
}

// A workspace with the three converter folders and a question log.
class ConverterModelTest : public ::testing::Test {
 protected:
  ConverterModelTest() {
    for (const char* name : {kDrawingFolder, kIldaFolder, kFramesFolder})
      std::filesystem::create_directories(workspace.Folder(name));
  }

  std::filesystem::path DrawingPath(const std::string& name) const {
    return workspace.File(kDrawingFolder, name);
  }
  std::filesystem::path IldaPath(const std::string& name) const {
    return workspace.File(kIldaFolder, name);
  }
  std::filesystem::path FramesPath(const std::string& name) const {
    return workspace.File(kFramesFolder, name);
  }
  // Writes an image of the given number of frames, each a single point whose x is tag, so merged
  // frames can be told apart by x.
  void WriteIlda(const std::string& name, std::size_t frames, int tag) const {
    TILDAimage image;
    image.frames.resize(frames);
    for (auto& frame : image.frames)
      frame.points = {P(tag, 0)};
    ASSERT_TRUE(IldaFileWrite(IldaPath(name), image));
  }
  YesNoQuestion Answer(bool yes) {
    // Records each question asked and gives the fixed answer.
    return [this, yes](std::string_view question) {
      questions.emplace_back(question);
      return yes;
    };
  }

  testing::TempFolder root;
  Workspace workspace{root.path()};
  Names questions;
};

TEST_F(ConverterModelTest, ConvertListToIldaNamesAsksAndSkipsMissingDrawings) {
  ASSERT_TRUE(DrawingFileWrite(DrawingPath("a.ddr"), {{P(0, 0, 1), P(255, 255)}}, 1));
  ConverterModel model(workspace);
  // With an empty convert list the call still succeeds but writes nothing.
  ASSERT_TRUE(model.ConvertListToIlda(Answer(true)));
  EXPECT_TRUE(std::filesystem::is_empty(workspace.Folder(kIldaFolder)));  // empty convert list

  model.drawingFiles.Select(0);
  model.AddSelectedDrawings();
  const Names missing = {"gone.ddr"};
  // A name with no file behind it is skipped, so the image below has one frame, from a.ddr.
  model.convertList.Append(missing);
  ASSERT_TRUE(model.ConvertListToIlda(Answer(true)));
  TILDAimage image;
  IldaFileRead(IldaPath("NewImage.ild"), image);
  ASSERT_EQ(image.frames.size(), 1u);
  // Drawing y 0 is ILDA y 128, written clamped to 127.
  EXPECT_EQ(image.frames[0].points, (std::vector{P(-128, 127, 1), P(127, -127)}));
  EXPECT_EQ(model.ildaFiles.currentName(), "NewImage.ild");
  EXPECT_EQ(model.message, "Saved NewImage.ild");
  // NewImage.ild did not exist, so no question was asked.
  EXPECT_TRUE(questions.empty());

  // Spaces are trimmed, and the extension, present in another case, is kept as written.
  model.newIldaFileName = " a.ILD ";
  ASSERT_TRUE(model.ConvertListToIlda(Answer(true)));
  EXPECT_TRUE(std::filesystem::exists(IldaPath("a.ILD")));

  testing::WriteText(IldaPath("a.ILD"), "old");
  // Declining the replace question leaves the old file and still returns true.
  ASSERT_TRUE(model.ConvertListToIlda(Answer(false)));
  EXPECT_EQ(testing::ReadText(IldaPath("a.ILD")), "old");
  EXPECT_EQ(questions, Names{kImageExistsQuestion});
}

TEST_F(ConverterModelTest, ConvertListToFrameListUsesNewframeForAnEmptyName) {
  const Drawing drawing = {{P(1, 2, 1)}, {P(3, 4)}};
  ASSERT_TRUE(DrawingFileWrite(DrawingPath("a.ddr"), drawing, 1));
  ConverterModel model(workspace);
  // Without a Select call a.ddr is the selected drawing, so it is added twice.
  model.AddSelectedDrawings();
  model.AddSelectedDrawings();
  model.frameListName = "  ";
  ASSERT_TRUE(model.ConvertListToFrameList());
  // A name of only spaces falls back to kEmptyFrameListName and is written as newframe.ilf.
  EXPECT_EQ(model.frameListName, kEmptyFrameListName);
  FrameList frames;
  ASSERT_TRUE(FrameListRead(FramesPath("newframe.ilf"), frames));
  EXPECT_EQ(frames, (FrameList{drawing, drawing}));
  // The frame list names are refreshed after writing.
  EXPECT_EQ(model.frameLists.names(), Names{"newframe.ilf"});
}

TEST_F(ConverterModelTest, IldaToFrameListWritesTheWindowsResultAndNumberedDrawings) {
  TILDAimage image;
  image.frames.resize(2);
  image.frames[0].points = {P(-128, 127, 1), P(-127, 127), P(127, -128)};
  image.frames[1].points = {P(0, 0)};
  ASSERT_TRUE(IldaFileWrite(IldaPath("Image1.ild"), image));
  ConverterModel model(workspace);
  const Names earlier = {"earlier.ddr"};
  model.convertList.Append(earlier);
  // One reduction model serves all three calls below.
  FrameReductionModel window;

  // Cancel after a reduction writes nothing at all.
  ASSERT_TRUE(model.IldaToFrameList(Answer(true), window, [](FrameReductionModel& w) {
    w.SetThreshold(5);
    w.ReduceAllFrames();
    return false;
  }));
  EXPECT_TRUE(std::filesystem::is_empty(workspace.Folder(kFramesFolder)));
  EXPECT_TRUE(std::filesystem::is_empty(workspace.Folder(kDrawingFolder)));
  // After Cancel the convert list is untouched.
  EXPECT_EQ(model.convertList.entries(), earlier);

  ASSERT_TRUE(model.IldaToFrameList(Answer(true), window, [](FrameReductionModel& w) {
    EXPECT_EQ(w.frameListName(), "Image1.ilf");
    w.ReduceAllFrames();
    return true;
  }));
  // ILDA (127, -128) becomes (255, 255) and (0, 0) becomes (128, 127); after the reduction the
  // first frame's middle point is gone.
  const FrameList expected = {{{P(0, 0, 1), P(255, 255)}}, {{P(128, 127)}}};
  FrameList written;
  ASSERT_TRUE(FrameListRead(FramesPath("Image1.ilf"), written));
  EXPECT_EQ(written, expected);
  const Names drawings = {"Image1_Frames_00001.ddr", "Image1_Frames_00002.ddr"};
  // With drawing files on, the convert list is replaced by the numbered drawings, so earlier.ddr
  // is gone.
  EXPECT_EQ(model.convertList.entries(), drawings);
  EXPECT_EQ(model.drawingFiles.names(), drawings);
  EXPECT_EQ(model.message, "Saved Image1.ilf, 2 drawing files");
  Drawing second;
  ASSERT_TRUE(DrawingFileRead(DrawingPath(drawings[1]), second, 1));
  EXPECT_EQ(second, expected[1]);

  // The frame list exists now: No stops before the window opens.
  bool shown = false;
  // Image1.ilf now exists; answering no stops before the callback runs.
  ASSERT_TRUE(model.IldaToFrameList(Answer(false), window, [&](FrameReductionModel&) {
    shown = true;
    return true;
  }));
  EXPECT_FALSE(shown);
  EXPECT_EQ(questions, Names{kFrameListExistsQuestion});
}

TEST_F(ConverterModelTest, IldaToFrameListWithoutDrawingFilesKeepsTheConvertList) {
  WriteIlda("x.ild", 3, 1);
  ConverterModel model(workspace);
  FrameReductionModel window;
  // With drawing files off nothing goes into the drawing folder, and the message names only the
  // frame list.
  window.createDrawingFiles = false;
  ASSERT_TRUE(
      model.IldaToFrameList(Answer(true), window, [](FrameReductionModel&) { return true; }));
  EXPECT_TRUE(std::filesystem::exists(FramesPath("x.ilf")));
  EXPECT_TRUE(std::filesystem::is_empty(workspace.Folder(kDrawingFolder)));
  EXPECT_EQ(model.message, "Saved x.ilf");
}

TEST_F(ConverterModelTest, ExplodeAppendsNumberedDrawingsToTheConvertList) {
  // The third frame is empty and still gets its own numbered drawing.
  const FrameList frames = {{{P(1, 1)}}, {{P(2, 2)}}, {}};
  ASSERT_TRUE(FrameListWrite(FramesPath("show.ilf"), frames));
  ConverterModel model(workspace);
  // With no Select call, the first frame list, show.ilf, is exploded.
  ASSERT_TRUE(model.ExplodeSelectedFrameList());
  const Names names = {"show_Frames_00001.ddr", "show_Frames_00002.ddr", "show_Frames_00003.ddr"};
  EXPECT_EQ(model.convertList.entries(), names);
  EXPECT_EQ(model.drawingFiles.names(), names);
}

TEST_F(ConverterModelTest, MergeInListOrderAsksBeforeReplacing) {
  WriteIlda("ten.ild", 10, 1);
  WriteIlda("five.ild", 5, 2);
  ConverterModel model(workspace);
  // With an empty merged name nothing new is written, so the ILDA list still holds two names.
  model.mergedIldaFileName = "";
  model.ildaFiles.Select(1);  // ten.ild
  model.AddSelectedIldaFiles();
  ASSERT_TRUE(model.MergeIldaList(Answer(true)));
  EXPECT_EQ(model.ildaFiles.names().size(), 2u);

  model.mergedIldaFileName = "BinerImage1";
  model.ildaFiles.Select(0);  // five.ild
  model.AddSelectedIldaFiles();
  // BinerImage1.ild does not exist yet, so the no answer is never used.
  ASSERT_TRUE(model.MergeIldaList(Answer(false)));
  TILDAimage merged;
  IldaFileRead(IldaPath("BinerImage1.ild"), merged);
  ASSERT_EQ(merged.frames.size(), 15u);
  // List order decides: frames 0 to 9 come from ten.ild (x 1) and frames 10 to 14 from five.ild (x
  // 2).
  EXPECT_EQ(merged.frames[9].points[0].x, 1);
  EXPECT_EQ(merged.frames[10].points[0].x, 2);
  EXPECT_EQ(model.ildaFiles.currentName(), "BinerImage1.ild");

  // Now that the file exists, the question is asked and declined.
  ASSERT_TRUE(model.MergeIldaList(Answer(false)));
  EXPECT_EQ(questions, Names{kMergedIldaExistsQuestion});
}

TEST_F(ConverterModelTest, ListHandlingInsertReversesAndRemoveMovesOn) {
  for (const char* name : {"a.ddr", "b.ddr", "c.ddr"})
    ASSERT_TRUE(DrawingFileWrite(DrawingPath(name), {{P(name[0], 0)}}, 1));
  ConverterModel model(workspace);
  model.drawingFiles.Select(2);
  model.AddSelectedDrawings();  // c
  model.drawingFiles.Select(0);
  model.drawingFiles.ToggleSelected(1);
  model.InsertSelectedDrawings();  // a then b at position 0
  // Each selected drawing is inserted at position 0 in turn, so b, inserted last, ends up first.
  EXPECT_EQ(model.convertList.entries(), (Names{"b.ddr", "a.ddr", "c.ddr"}));
  // The preview shows the current entry, here b.ddr.
  EXPECT_EQ(model.drawingPreview()[0][0].x, 'b');

  model.SelectConvertEntry(2);
  model.RemoveConvertEntry();
  // After the last entry is removed, the new last entry, a.ddr, becomes current.
  EXPECT_EQ(model.convertList.currentName(), "a.ddr");
  EXPECT_EQ(model.drawingPreview()[0][0].x, 'a');
  model.SelectConvertEntry(0);
  model.RemoveConvertEntry();
  // Removing the first entry makes the entry that takes its place current.
  EXPECT_EQ(model.convertList.currentName(), "a.ddr");
  model.RemoveConvertEntry();
  EXPECT_TRUE(model.convertList.empty());
  // An empty list leaves no preview.
  EXPECT_TRUE(model.drawingPreview().empty());
}

TEST_F(ConverterModelTest, DeletingFilesAndFindingNames) {
  for (const char* name : {"a.ddr", "b.ddr", "c.ddr"})
    ASSERT_TRUE(DrawingFileWrite(DrawingPath(name), {{P(1, 1)}}, 1));
  WriteIlda("Image1.ild", 1, 0);
  ConverterModel model(workspace);

  model.drawingFiles.Select(1);
  ASSERT_TRUE(model.DeleteCurrentDrawingFile());
  EXPECT_EQ(model.drawingFiles.names(), (Names{"a.ddr", "c.ddr"}));
  // Deleting a file makes the next file current.
  EXPECT_EQ(model.drawingFiles.currentName(), "c.ddr");
  ASSERT_TRUE(model.DeleteCurrentDrawingFile());
  // Deleting the last file makes the one before it current.
  EXPECT_EQ(model.drawingFiles.currentName(), "a.ddr");

  // FindDrawing trims the name; a failed find sets the message, and a successful one leaves it
  // empty and previews the drawing.
  model.FindDrawing("  zzz ");
  EXPECT_EQ(model.message, kDrawingNotFound);
  model.message.clear();
  model.FindDrawing(" a ");
  EXPECT_EQ(model.message, "");
  EXPECT_EQ(model.drawingPreview(), (Drawing{{P(1, 1)}}));

  model.FindIlda("Image2");
  EXPECT_EQ(model.message, kIldaNotFound);
  model.SetIldaPreview(true);
  model.FindIlda("Image1.ild");
  EXPECT_EQ(model.ildaPreviewImage().frames.size(), 1u);
  // With one frame, advancing wraps back to frame 0; the ILDA point (0, 0) previews at (128, 128).
  model.AdvanceIldaPreview();
  EXPECT_EQ(model.ildaPreviewFrame(), 0u);
  EXPECT_EQ(model.ildaPreviewObject(), (DrawingObject{P(128, 128)}));
  // A file under 1024 bytes is given in bytes.
  EXPECT_EQ(model.selectedIldaSizeText(),
            std::to_string(std::filesystem::file_size(IldaPath("Image1.ild"))) + " Byte");
}

TEST_F(ConverterModelTest, IldaPreviewShowsTheFrameNumberedFromOneWhileOn) {
  using Op = RecordingCanvas::Op;
  using Call = RecordingCanvas::Call;
  // Two frames, each a single point at x -128.
  WriteIlda("Image1.ild", 2, -128);
  ConverterModel model(workspace);
  const auto strokes = [&] {
    RecordingCanvas canvas;
    model.DrawIldaPreview(canvas);
    return canvas.Strokes();
  };
  // A 128 by 128 black fill is all that is drawn while the preview is off.
  const Call black = {Op::kFill, 0, 0, 128, 128, static_cast<int>(PaletteColour(kColourBlack))};
  EXPECT_EQ(strokes(), std::vector<Call>{black});
  model.SetIldaPreview(true);
  model.AdvanceIldaPreview();
  // Frame index 1, reached by one advance, is labelled 2; the point at x -128 becomes a move to
  // (0, 64).
  EXPECT_EQ(strokes(),
            (std::vector<Call>{black, {Op::kMove, 0, 64}, {Op::kText, 0, 0, 5, 0, 0, "2"}}));
}

TEST_F(ConverterModelTest, IldaChoicesWriteTrueColourAndAreKeptInTheSettings) {
  ASSERT_TRUE(DrawingFileWrite(DrawingPath("a_long_name.ddr"), {{P(0, 0)}}, 1));
  SettingsFile settings;
  // Setting values 1 and 5 map to kStored and kTrueColour; before loading, the defaults are kAuto
  // and kIndexed.
  settings.SetSettingsValue(kSettingConverterIldaColours, 1);
  settings.SetSettingsValue(kSettingConverterIldaFormat, 5);
  ConverterModel model(workspace);
  EXPECT_EQ(model.ildaColours(), IldaColours::kAuto);
  EXPECT_EQ(model.ildaFormat, IldaFormat::kIndexed);
  model.LoadIldaSettings(settings);
  EXPECT_EQ(model.ildaColours(), IldaColours::kStored);
  EXPECT_EQ(model.ildaFormat, IldaFormat::kTrueColour);

  model.drawingFiles.Select(0);
  model.AddSelectedDrawings();
  ASSERT_TRUE(model.ConvertListToIlda(Answer(true)));
  TILDAimage image;
  IldaFileRead(IldaPath("NewImage.ild"), image);
  ASSERT_EQ(image.frames.size(), 1u);
  // The frame name is the drawing's name cut to eight characters.
  EXPECT_EQ(image.frames[0].header.name, "a_long_n");
  EXPECT_EQ(image.frames[0].header.company, kIldaTrueColourCompany);

  model.SetIldaColours(IldaColours::kStandard);
  model.ildaFormat = IldaFormat::kIndexed;
  model.SaveIldaSettings(settings);
  // Saving writes kStandard as 2 and kIndexed as 0.
  EXPECT_EQ(settings.SettingsValue(kSettingConverterIldaColours), 2);
  EXPECT_EQ(settings.SettingsValue(kSettingConverterIldaFormat), 0);
}

TEST(FileSizeText, BytesKilobytesAndMegabytesCutToTwoDecimals) {
  struct Case {
    std::uintmax_t bytes;
    const char* text;
  };
  // Sizes are cut, not rounded: 1535 / 1024 is 1.499, which gives 1.49. Megabytes start at
  // 1049600, which is 1025 KB, not at 1048576. Trailing zeros are dropped, so 1024 gives 1 KB.
  const Case cases[] = {
      {0, "0 Byte"},     {1023, "1023 Byte"}, {1024, "1 KB"},
      {1536, "1.5 KB"},  {1535, "1.49 KB"},   {1049599, "1024.99 KB"},
      {1049600, "1 MB"}, {1572864, "1.5 MB"}, {1048576 * 3 - 1, "2.99 MB"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileSizeText(c.bytes), c.text) << c.bytes;
  // FileSizeHint adds the exact byte count in brackets.
  EXPECT_EQ(FileSizeHint(1536), "1.5 KB(1536 Byte)");
}

TEST(WithExtension, AppendsUnlessPresentInAnyCase) {
  EXPECT_EQ(WithExtension("NewImage", ".ild"), "NewImage.ild");
  // The extension check ignores case and looks only at the end, so a.ild.bak still gets .ild.
  EXPECT_EQ(WithExtension("a.ILD", ".ild"), "a.ILD");
  EXPECT_EQ(WithExtension("a.ild.bak", ".ild"), "a.ild.bak.ild");
  // An empty name gives just the extension.
  EXPECT_EQ(WithExtension("", ".ilf"), ".ilf");
}

}  // namespace
}  // namespace ravix
