/*
 * Tests SegmentEditModel, the segment editor. It holds a grid of rows (drawing number, time,
 * effect name, colour), a numbered drawing list paged as thumbnails, and an effect list, all saved
 * together in a .sec file. Every dialog goes through SegmentEditTestHost. Tests preload it with
 * queued picks, files, texts, answers and edit results, then read back the messages, questions and
 * dialogs shown. The fixture creates all workspace folders and builds the model on first use, so a
 * test can write files its constructor reads.
 */
#include "segments/segment_edit_model.hpp"

#include <gtest/gtest.h>

#include "core/drawing_file.hpp"
#include "core/plain_file_name.hpp"
#include "core/point_line.hpp"
#include "output/simulated_driver.hpp"
#include "segments/effect_file.hpp"
#include "segments/segment_edit_test_host.hpp"
#include "segments/segment_file.hpp"
#include "segments/segment_material.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::P;
using testing::ReadText;
using testing::SegmentEditTestHost;
using testing::TempFolder;
using testing::WriteText;

using Cells = std::vector<SegmentItemCells>;
using Lines = std::vector<std::string>;

// Encodes a drawing as drawing list entries store it, so expected entries compare as text.
std::string Line(const Drawing& drawing) {
  return EncodePointLine(drawing);
}

// A workspace with its folders, and a segment editor on it.
class SegmentEditModelTest : public ::testing::Test {
 protected:
  SegmentEditModelTest() {
    // The editor reads and writes in these folders, so all must exist before it is built.
    for (const char* name : kWorkspaceFolders)
      std::filesystem::create_directories(workspace.Folder(name));
  }

  SegmentEditModel& Model() {
    // Built on first use, so files written earlier in a test, such as the default effect list, are
    // read by the constructor. It is given a player, so the startup message is the one for a found
    // player.
    if (!model_)
      model_ = std::make_unique<SegmentEditModel>(workspace, host,
                                                  MediaPlayer{"/bin/true", "true", "/bin"});
    return *model_;
  }

  // Drawing files the picker offers, each one point at (n, n).
  std::vector<std::filesystem::path> DrawingFiles(int count) {
    std::vector<std::filesystem::path> files;
    for (int n = 0; n < count; ++n) {
      // File n holds one point at (n, n), so the position of each entry in the list shows which
      // file it came from.
      files.push_back(workspace.File(kDrawingFolder, "d" + std::to_string(n) + ".ddr"));
      EXPECT_TRUE(DrawingFileWrite(files.back(), {{P(n, n, 0, 2)}}, 1));
    }
    return files;
  }

  void Pick(std::vector<std::filesystem::path> files, bool insert) {
    // Queues the pick for the host, then runs the command that takes it; insert chooses Insert
    // over Cover.
    host.picks.push_back({std::move(files), insert});
    Model().OpenOrInsertDrawing();
  }

  TempFolder folder;
  Workspace workspace{folder.path()};
  SegmentEditTestHost host;

 private:
  // Held by pointer so that Model() can build it late.
  std::unique_ptr<SegmentEditModel> model_;
};

TEST_F(SegmentEditModelTest, StartsWithTheWindowState) {
  // Written before Model() because construction loads the default effect list.
  WriteText(workspace.File(kEffectListFolder, kDefaultEffectListName),
            "[EffectList]\r\nEffectName=Spin.ect\r\nro:128,128,160\r\n");
  SegmentEditModel& model = Model();
  // The starting grid is one row with time 500 and colour 0 but no drawing or effect.
  EXPECT_EQ(model.grid.rows(), (Cells{{"", "500", "", "0"}}));
  EXPECT_EQ(model.drawings.lines(), Lines{""});
  EXPECT_EQ(model.segmentName(), "NewSection");
  EXPECT_EQ(model.message(), "Auto create a new segment");
  EXPECT_EQ(model.selectedColour(), 257);
  EXPECT_EQ(model.effects.label(), "neweffect.ecl");
  EXPECT_EQ(model.effects.list(), (EffectList{{{"Spin.ect", {"ro:128,128,160"}}}}));

  SegmentEditTestHost quiet;
  // Without a player, only the startup message changes.
  const SegmentEditModel withoutPlayer(workspace, quiet, std::nullopt);
  EXPECT_EQ(withoutPlayer.message(), "Windows Media Player 9 find noting in regedit");
}

TEST_F(SegmentEditModelTest, AddAndInsertToSegFillTheDefaultRowThenAddRows) {
  SegmentEditModel& model = Model();
  Pick(DrawingFiles(4), false);
  model.timeField = "0";
  // The first add fills the default row rather than adding one: drawing 0 (the first slot), the
  // typed time, "null" for no effect, and colour 257.
  model.AddToSegment();
  EXPECT_EQ(model.grid.rows(), (Cells{{"0", "0", "null", "257"}}));

  model.timeField = "40";
  // Only rows added after this take colour 2.
  model.ChooseColour(2);
  for (int slot : {1, 2, 3}) {
    model.drawings.SelectSlot(slot);
    model.AddToSegment();
  }
  model.grid.Select(2);
  model.drawings.SelectSlot(0);
  // The new row goes in at the selected index 2, above the row that held drawing 1.
  model.InsertToSegment();
  EXPECT_EQ(host.LastMessage(), "Insert a row");
  EXPECT_EQ(model.grid.rows(), (Cells{{"0", "0", "null", "257"},
                                      {"1", "40", "null", "2"},
                                      {"0", "40", "null", "2"},
                                      {"2", "40", "null", "2"},
                                      {"3", "40", "null", "2"}}));

  // A selected number beyond the drawing list adds nothing.
  model.drawings.SelectSlot(9);
  // Slot 9 is past the four drawings, so both commands leave the five rows.
  model.AddToSegment();
  model.InsertToSegment();
  EXPECT_EQ(model.grid.rows().size(), 5u);
}

TEST_F(SegmentEditModelTest, RemoveEmptiesASingleRowAndRenumbersTheRowsBelow) {
  SegmentEditModel& model = Model();
  // The only row is emptied rather than deleted, and the delete message is not shown.
  model.RemoveRow();
  EXPECT_EQ(model.grid.rows(), (Cells{{"", "", "", ""}}));
  EXPECT_NE(host.LastMessage(), "delete a row");

  const Cells rows = {{"0", "1", "a", "2"}, {"1", " 07", "b", ""}, {"2", "3", "c", "4"}};
  model.grid.Reset(rows);
  model.grid.Select(0);
  // The rows below are rewritten through integer conversion: " 07" becomes "7" and the empty
  // colour "0". Their drawing numbers stay 1 and 2.
  model.RemoveRow();
  EXPECT_EQ(host.LastMessage(), "delete a row");
  EXPECT_EQ(model.grid.rows(), (Cells{{"1", "7", "b", "0"}, {"2", "3", "c", "4"}}));
  model.grid.Select(1);
  model.RemoveRow();
  EXPECT_EQ(model.grid.rows(), (Cells{{"1", "7", "b", "0"}}));

  // A cell below that is not a number stops the removal with the conversion error.
  const Cells bad = {{"0", "1", "a", "2"}, {"1", "x1", "b", "3"}};
  model.grid.Reset(bad);
  // The row below fails to convert, so the grid is left exactly as it was.
  model.RemoveRow();
  EXPECT_EQ(host.LastMessage(), "'x1' is not a valid integer value");
  EXPECT_EQ(model.grid.rows(), bad);
}

TEST_F(SegmentEditModelTest, UpDownAndDraggingFollowTheRow) {
  const auto row = [](const char* key) { return SegmentItemCells{key, "", "", ""}; };
  SegmentEditModel& model = Model();
  model.grid.Reset({row("a"), row("b"), row("c")});
  // Up on the first row is a no-op; three Downs carry "a" to the end, where the third does
  // nothing.
  model.RowUp();
  model.RowDown();
  model.RowDown();
  model.RowDown();
  EXPECT_EQ(model.grid.rows(), (Cells{row("b"), row("c"), row("a")}));
  EXPECT_EQ(model.grid.current(), 2u);
  // Dragging row 0 to 2 gives c, a, b; current stays 2, which is now the dragged row "b".
  model.grid.MoveRow(0, 2);
  EXPECT_EQ(model.grid.rows(), (Cells{row("c"), row("a"), row("b")}));
  EXPECT_EQ(model.grid.current(), 2u);
}

TEST_F(SegmentEditModelTest, DrawingsPlaceByCoverAndInsertWhileRowsKeepTheirNumbers) {
  SegmentEditModel& model = Model();
  const auto files = DrawingFiles(6);
  Pick({files[0], files[1], files[2], files[3]}, false);
  model.drawings.SelectSlot(3);
  // The row names drawing 3; the insert below must not change that.
  model.AddToSegment();

  // Insert of two drawings at number 3 moves the old drawing 3 to number 5.
  Pick({files[4], files[5]}, true);
  EXPECT_EQ(model.drawings.lines(),
            (Lines{Line({{P(0, 0, 0, 2)}}), Line({{P(1, 1, 0, 2)}}), Line({{P(2, 2, 0, 2)}}),
                   Line({{P(4, 4, 0, 2)}}), Line({{P(5, 5, 0, 2)}}), Line({{P(3, 3, 0, 2)}})}));
  // The row still reads "3", which now names the first inserted file's drawing, not the one it was
  // added with.
  EXPECT_EQ(model.grid.rows()[0].drawingKey, "3");

  // Cover and Insert past the end grow the list with empty entries.
  model.drawings.SelectSlot(8);
  // Covering slot 8 of six entries pads 6 and 7 with empties. Inserting at 10 of nine pads 9,
  // giving eleven in all.
  Pick({files[0]}, false);
  model.drawings.SelectSlot(10);
  Pick({files[1]}, true);
  EXPECT_EQ(model.drawings.lines().size(), 11u);
  EXPECT_EQ(model.drawings.lines()[7], "");
  EXPECT_EQ(model.drawings.lines()[9], "");
  EXPECT_EQ(model.drawings.lines()[10], Line({{P(1, 1, 0, 2)}}));

  // A file that cannot be read stops the placing with its message.
  Pick({folder / "missing.ddr"}, false);
  EXPECT_FALSE(host.LastMessage().empty());
}

TEST_F(SegmentEditModelTest, DeleteFrameLeavesRowsOnAnEmptyDrawing) {
  SegmentEditModel& model = Model();
  Pick(DrawingFiles(6), false);
  model.drawings.SelectSlot(5);
  model.AddToSegment();
  // Deleting the last drawing shrinks the list to 5, but the row still names 5.
  model.DeleteFrame();
  EXPECT_EQ(model.drawings.lines().size(), 5u);
  EXPECT_EQ(model.grid.rows()[0].drawingKey, "5");

  std::vector<TSectionRecord> records;
  // Building records from a number past the list gives an empty drawing rather than failing.
  ASSERT_TRUE(model.grid.BuildRecords(model.drawings.lines(), records));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].objects->empty());
  EXPECT_EQ(records[0].time, 100);

  // Empty entries at the end go, down to one.
  model.drawings.Reset({"", "", Line({{P(1, 1)}}), ""});
  model.drawings.SelectSlot(2);
  // Deleting slot 2 leaves three empty entries, and trailing empties are then trimmed down to one.
  model.DeleteFrame();
  EXPECT_EQ(model.drawings.lines(), Lines{""});
}

TEST_F(SegmentEditModelTest, PagesOfTwentyThumbnails) {
  SegmentEditModel& model = Model();
  model.drawings.Reset(Lines(20, Line({{P(1, 1)}})));
  // Twenty entries already show two pages, and the second page holds only empty thumbnails.
  EXPECT_EQ(model.drawings.PageIndicator(), "Page1/2");
  EXPECT_FALSE(model.drawings.PreviousPage());
  EXPECT_TRUE(model.drawings.NextPage());
  EXPECT_EQ(model.drawings.PageIndicator(), "Page2/2");
  for (const auto& drawing : model.PageDrawings())
    EXPECT_FALSE(drawing.has_value());
  EXPECT_FALSE(model.drawings.NextPage());

  // A row click turns to its drawing's page and selects its effect.
  model.effects.Replace({{{"a.ect", {}}, {"Spin.ect", {}}}});
  model.grid.Reset({{"", "1", "", "0"}, {"17", "1", "spin.ECT", "0"}});
  // Drawing 17 is on the first page, and "spin.ECT" matches "Spin.ect" whatever its case, at index
  // 1.
  model.SelectRow(1);
  EXPECT_EQ(model.drawings.page(), 0);
  EXPECT_EQ(model.drawings.slot(), 17);
  EXPECT_EQ(model.effects.selected(), std::optional<std::size_t>(1));
}

TEST_F(SegmentEditModelTest, NewRefusesExistingAndUnsafeNames) {
  SegmentEditModel& model = Model();
  WriteText(workspace.File(kSectionFolder, "taken.sec"), "[SectionContent]\r\n");
  for (const std::string_view answer : {"taken", "../outside", ".", "..", "a\\b"}) {
    host.texts.emplace_back(answer);
    // Each refusal leaves no segment path and the grid as it was at start.
    model.New();
    EXPECT_EQ(host.LastMessage(), answer == "taken" ? "Segment esit,create fail" : kNameRefusedText)
        << answer;
    EXPECT_EQ(model.segmentPath(), "");
    EXPECT_EQ(model.grid.rows(), (Cells{{"", "500", "", "0"}}));
  }
  EXPECT_EQ(host.questions.front(), "Create New Segment: New File Segment");

  // The answer is trimmed and gains ".sec", and the new grid's default row has time 0.
  host.texts.push_back("  fresh ");
  model.New();
  EXPECT_EQ(model.segmentPath(), workspace.File(kSectionFolder, "fresh.sec"));
  EXPECT_EQ(model.segmentName(), "fresh.sec");
  EXPECT_EQ(model.grid.rows(), (Cells{{"", "0", "", "0"}}));
  EXPECT_EQ(host.LastMessage(), "Create new Segment");
}

TEST_F(SegmentEditModelTest, ASegmentMadeHereReadsBackAsMade) {
  WriteText(workspace.File(kEffectFolder, "Spin.ect"), "EffectName=Spin.ect\r\nro:128,128,160\r\n");
  WriteText(workspace.File(kMusicFolder, "song.mp3"), "music");
  SegmentEditModel& model = Model();
  Pick(DrawingFiles(3), false);
  model.effects.AddFromFile("Spin.ect");
  // The edit result's name "Wave" enters the list as "Wave.ect".
  host.effectEdits.push_back({"Wave", {"hb:10", "co:3"}});
  model.effects.NewAddEffect();

  // Per row: the drawing slot and the effect index, where no index gives "null".
  const std::pair<int, std::optional<std::size_t>> plan[] = {{0, 0}, {1, 1}, {2, std::nullopt}};
  const std::int32_t colours[] = {257, 2, 5};
  for (std::size_t i = 0; i < 3; ++i) {
    model.drawings.SelectSlot(plan[i].first);
    model.effects.Select(plan[i].second);
    model.ChooseColour(colours[i]);
    model.timeField = std::to_string(100 * (i + 1));
    model.AddToSegment();
  }
  host.files.push_back(workspace.File(kMusicFolder, "song.mp3"));
  // The chosen file's full path goes into musicField.
  model.FindMusic();
  EXPECT_EQ(model.musicField, workspace.File(kMusicFolder, "song.mp3").string());

  const auto path = workspace.File(kSectionFolder, "made.sec");
  host.files.push_back(path);
  // A segment not yet saved asks for a file, and the saved name becomes the segment name.
  model.Save();
  EXPECT_EQ(host.LastMessage(), "save new Segment");
  EXPECT_EQ(model.segmentName(), "made.sec");

  // Reads back both the rows and the effect bodies saved with them.
  const SegmentMaterial read = ReadSegmentWithEffects(path);
  ASSERT_TRUE(read.status()) << read.status().error();
  const std::vector<TSectionRecord> expected = {
      {"0", 100, "Spin.ect", 257, Drawing{{P(0, 0, 0, 2)}}},
      {"1", 200, "Wave.ect", 2, Drawing{{P(1, 1, 0, 2)}}},
      {"2", 300, "null", 5, Drawing{{P(2, 2, 0, 2)}}},
  };
  EXPECT_EQ(read.rows, expected);
  EXPECT_EQ(read.effects,
            (EffectList{{{"Spin.ect", {"ro:128,128,160"}}, {"Wave.ect", {"hb:10", "co:3"}}}}));

  // Opened again in a new editor: the same grid, drawings and effects.
  SegmentEditTestHost other;
  SegmentEditModel reopened(workspace, other, std::nullopt);
  other.files.push_back(path);
  reopened.Open();
  EXPECT_EQ(reopened.grid.rows(), model.grid.rows());
  EXPECT_EQ(reopened.drawings.lines(), model.drawings.lines());
  EXPECT_EQ(reopened.effects.list(), model.effects.list());
  EXPECT_EQ(reopened.segmentName(), "made.sec");

  // Saving again writes without a dialog.
  model.Save();
  // With its path known, the second Save adds no dialog to the two already shown.
  EXPECT_EQ(host.dialogs.size(), 2u);
}

TEST_F(SegmentEditModelTest, SaveAsksBeforeReplacingAFile) {
  SegmentEditModel& model = Model();
  const auto path = workspace.File(kSectionFolder, "old.sec");
  WriteText(path, "keep");
  host.files.push_back(path);
  // No Yes is queued, so the question leaves the file and the segment name unchanged. The dialog
  // itself does not prompt, because the model asks.
  model.Save();
  EXPECT_EQ(host.questions.back(), "Segment exit,do you want to be create?");
  EXPECT_FALSE(host.dialogs.back().overwritePrompt);
  EXPECT_EQ(ReadText(path), "keep");
  EXPECT_EQ(model.segmentName(), "NewSection");

  host.files.push_back(path);
  host.answers.push_back(DialogAnswer::kYes);
  // With Yes, the file is replaced.
  model.Save();
  EXPECT_NE(ReadText(path), "keep");
  host.files.push_back(workspace.File(kSectionFolder, "copy.sec"));
  // Save As leaves the replace question to the dialog's own prompt.
  model.SaveAs();
  EXPECT_TRUE(host.dialogs.back().overwritePrompt);  // the dialog asks before replacing
  EXPECT_EQ(host.LastMessage(), "Save As segment");
  EXPECT_EQ(model.segmentName(), "copy.sec");
}

TEST_F(SegmentEditModelTest, CellsThatAreNotNumbersFailWithTheConversionError) {
  SegmentEditModel& model = Model();
  // Two empty drawing entries; empty entries are not written, so the drawing list section is
  // empty.
  model.drawings.Reset({"", ""});
  model.grid.Reset({{"0", "soon", "null", "2"}});
  const auto path = workspace.File(kSectionFolder, "bad.sec");
  host.files.push_back(path);
  model.Save();
  // Saved as typed, with an empty drawing list section.
  EXPECT_EQ(ReadText(path),
            "[SectionContent]\r\n0|soon|null|2|\r\n[DrawingList]\r\n[EffectList]\r\n");

  SegmentEditTestHost other;
  SegmentEditModel reopened(workspace, other, std::nullopt);
  other.files.push_back(path);
  // Opening fails on the time cell, and the editor keeps its starting state.
  reopened.Open();
  EXPECT_EQ(other.LastMessage(), "'soon' is not a valid integer value");
  EXPECT_EQ(reopened.segmentName(), "NewSection");
  EXPECT_EQ(reopened.grid.rows(), (Cells{{"", "500", "", "0"}}));

  // Playing stops before anything starts; so does an emptied row.
  LiveState live;
  SimulatedDriver driver(1);
  const ControllerBus bus(driver, std::chrono::microseconds{0});
  PlayHost playHost(live, bus);
  // Play checks every cell before starting anything, so no play runs.
  EXPECT_FALSE(model.Play(playHost, live));
  EXPECT_EQ(host.LastMessage(), "'soon' is not a valid integer value");
  // Removing the only row empties it, so the time is now the empty text.
  model.RemoveRow();
  EXPECT_FALSE(model.Play(playHost, live));
  EXPECT_EQ(host.LastMessage(), "'' is not a valid integer value");
  EXPECT_FALSE(playHost.Running());

  // A drawing number out of all reason in a file is refused, not grown to.
  WriteText(path,
            "[SectionContent]\r\n[DrawingList]\r\nDrawingName=2000000000\r\n1,1,0,1,0,128|\r\n");
  other.files.push_back(path);
  // The drawing list stays at its single empty entry, and the message says the number is out of
  // range.
  reopened.Open();
  EXPECT_EQ(reopened.drawings.lines(), Lines{""});
  EXPECT_NE(other.LastMessage().find("out of range"), std::string::npos);
}

TEST_F(SegmentEditModelTest, EditRoundTripsTheSelectedDrawing) {
  SegmentEditModel& model = Model();
  model.drawings.Reset({"", Line({{P(3, 4)}})});
  model.drawings.SelectSlot(1);
  // A queued result stands for the editor closed with Yes, returning these points.
  host.pointEdits.push_back({{P(7, 8)}});
  model.EditDrawing();
  EXPECT_EQ(host.editedPoints, std::vector<Drawing>{{{P(3, 4)}}});
  // The path given is the drawing folder joined with the slot number.
  EXPECT_EQ(host.editedPaths.back(), workspace.File(kDrawingFolder, "1"));
  EXPECT_EQ(model.drawings.lines()[1], Line({{P(7, 8)}}));

  // Closed other than with "Yes": the entry stays.
  model.EditDrawing();
  EXPECT_EQ(model.drawings.lines()[1], Line({{P(7, 8)}}));
  // Beyond the list there is nothing to edit.
  model.drawings.SelectSlot(5);
  // The edit count stays at 2, so slot 5 opened no editor.
  model.EditDrawing();
  EXPECT_EQ(host.editedPoints.size(), 2u);
}

TEST_F(SegmentEditModelTest, FrameFilesOpenAtTheSelectedDrawingAndSaveRanges) {
  SegmentEditModel& model = Model();
  const auto frames = workspace.File(kFramesFolder, "f.ilf");
  WriteText(
      frames,
      "[DrawingList]\r\nDrawingName=0\r\n1,1,0,1,0,128|\r\nDrawingName=1\r\n2,2,0,1,0,128|\r\n");
  model.drawings.SelectSlot(2);
  host.files.push_back(frames);
  // Frames are placed from the selected slot 2, and slots 0 and 1 are padded with empties.
  model.OpenFrameFile();
  EXPECT_EQ(model.drawings.lines(), (Lines{"", "", "1,1,0,1,0,128|", "2,2,0,1,0,128|"}));
  host.files.push_back(frames);
  // A second load adds its two frames, giving six entries.
  model.AddFrameFile();
  EXPECT_EQ(model.drawings.lines().size(), 6u);

  const auto saved = workspace.File(kFramesFolder, "out.ilf");
  host.files.push_back(saved);
  // Saves slots 2 to 5, numbered again from 0 in the file.
  model.SaveFrames(FrameSaveRange::kCurrentToEnd);
  EXPECT_EQ(
      ReadText(saved),
      "[DrawingList]\r\nDrawingName=0\r\n1,1,0,1,0,128|\r\nDrawingName=1\r\n2,2,0,1,0,128|\r\n"
      "DrawingName=2\r\n1,1,0,1,0,128|\r\nDrawingName=3\r\n2,2,0,1,0,128|\r\n");
  // "cur" on an empty entry writes nothing and asks for no file.
  model.drawings.SelectSlot(0);
  const std::size_t dialogs = host.dialogs.size();
  model.SaveFrames(FrameSaveRange::kCurrent);
  EXPECT_EQ(host.dialogs.size(), dialogs);
}

TEST_F(SegmentEditModelTest, EffectCommandsOpenEffectEditWithTheirDisplayTexts) {
  WriteText(workspace.File(kEffectFolder, "Wave.ect"),
            "EffectName=Wave.ect\r\nhb:1\r\nsd:1,2,3\r\nxx:5\r\n");
  SegmentEditModel& model = Model();
  SegmentEffectList& effects = model.effects;

  // Editing a file sends its steps as read, the unknown code included, with the effect file texts.
  model.effects.EditFile("Wave.ect");
  ASSERT_EQ(host.effectRequests.size(), 1u);
  EXPECT_EQ(host.effectRequests[0].fileName, "Wave.ect");
  EXPECT_EQ(host.effectRequests[0].steps, (Lines{"hb:1", "sd:1,2,3", "xx:5"}));
  EXPECT_EQ(host.effectRequests[0].displayTexts, DisplayTextSet::kEffectFile);

  effects.AddFromFile("Wave.ect");
  effects.Select(0);
  host.effectEdits.push_back({"Wave", {"hs:9", ""}});
  // Editing a listed effect sends the list's steps with the segment texts, and the result replaces
  // them under the same name.
  effects.EditSelected();
  EXPECT_EQ(host.effectRequests[1].fileName, "Wave.ect");
  EXPECT_EQ(host.effectRequests[1].steps, (Lines{"hb:1", "sd:1,2,3", "xx:5"}));
  EXPECT_EQ(host.effectRequests[1].displayTexts, DisplayTextSet::kSegmentEffect);
  EXPECT_EQ(effects.list(), (EffectList{{{"Wave.ect", {"hs:9", ""}}}}));

  // Adding a file already listed asks; Yes moves it to the end.
  host.effectEdits.push_back({"Other", {}});
  effects.NewAddEffect();
  // New-and-add sends no file name and an empty step list, while New sends no steps at all.
  EXPECT_EQ(host.effectRequests.back().fileName, std::nullopt);
  EXPECT_EQ(host.effectRequests.back().steps, Lines{});
  effects.NewEffect();
  EXPECT_EQ(host.effectRequests.back().steps, std::nullopt);
  // Wave.ect is already listed, so Add asks first; with no Yes queued, the list keeps its order.
  effects.AddFromFile("Wave.ect");
  EXPECT_EQ(host.questions.back(), "Efffect list have exists,Replace it?");
  EXPECT_EQ(effects.list().effects.front().name, "Wave.ect");
  host.answers.push_back(DialogAnswer::kYes);
  effects.AddFromFile("Wave.ect");
  // With Yes, the entry moves to the end and takes the file's steps in place of the edited ones.
  EXPECT_EQ(effects.list().effects.back(), (Effect{"Wave.ect", {"hb:1", "sd:1,2,3", "xx:5"}}));

  // Removing the last entry selects the new last one.
  effects.Select(1);
  effects.RemoveSelected();
  EXPECT_EQ(effects.selected(), std::optional<std::size_t>(0));
  EXPECT_EQ(effects.list().effects.size(), 1u);

  // Removing the file deletes it from the effect folder, which is then empty.
  effects.RemoveFile("Wave.ect");
  EXPECT_EQ(effects.FolderFiles(), Lines{});
}

TEST_F(SegmentEditModelTest, EffectListFilesSaveAndOpen) {
  SegmentEditModel& model = Model();
  model.effects.Replace({{{"a.ect", {"hb:1"}}}});
  const auto path = workspace.File(kEffectListFolder, "mine.ecl");
  host.files.push_back(path);
  model.effects.Save();
  // Saving renames the label to the chosen file; the file holds one section header, then each
  // effect's name line and steps.
  EXPECT_EQ(model.effects.label(), "mine.ecl");
  EXPECT_EQ(ReadText(path), "[EffectList]\r\nEffectName=a.ect\r\nhb:1\r\n");

  model.effects.LoadDefault();
  // No default list file exists here, so loading the default empties the list.
  EXPECT_TRUE(model.effects.list().effects.empty());
  host.files.push_back(path);
  model.effects.Open();
  EXPECT_EQ(model.effects.list(), (EffectList{{{"a.ect", {"hb:1"}}}}));
}

}  // namespace
}  // namespace ravix
