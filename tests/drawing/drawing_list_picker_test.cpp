/*
 * Tests DrawingListPicker, which lists a folder's drawing files, previews the current one and
 * builds a separate list of added entries, together with its NameListModel and PlacePicked
 * helpers. The fixture writes four one-point drawings whose x counts up from 1 (E 1, F1 2, F2 3,
 * F3 4), so a preview can be identified by its x, and a text file that must never be listed. Tests
 * first set the file-list selection, then call Add or Insert, which read it.
 */
#include "drawing/drawing_list_picker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing_file.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using Names = std::vector<std::string>;

class DrawingListPickerTest : public ::testing::Test {
 protected:
  DrawingListPickerTest() {
    // Incremented per file, so each drawing has a distinct x to recognise in previews.
    int x = 1;
    for (const char* name : {"E.ddr", "F1.ddr", "F2.ddr", "F3.ddr"})
      DrawingFileWrite(folder / name, {{LaserPoint{x++, 0, 0, 4, 0, 1}}}, 1);
    testing::WriteText(folder / "notes.txt", "not a drawing");
  }

  // Selects file-list entries first..last.
  void SelectFiles(DrawingListPicker& picker, std::size_t first, std::size_t last) {
    // Starts the selection at first and toggles each later entry on, so a whole range ends up
    // selected.
    picker.drawingFiles.Select(first);
    for (std::size_t i = first + 1; i <= last; ++i)
      picker.drawingFiles.ToggleSelected(i);
  }

  testing::TempFolder folder;
};

TEST_F(DrawingListPickerTest, ListsDrawingsAndPreviewsTheFirst) {
  DrawingListPicker picker(folder.path());
  EXPECT_EQ(picker.drawingFiles.names(), (Names{"E.ddr", "F1.ddr", "F2.ddr", "F3.ddr"}));
  EXPECT_EQ(picker.drawingFiles.currentName(), "E.ddr");
  // notes.txt is absent from the names; the first drawing is current and previewed by default.
  EXPECT_EQ(PointCount(picker.filePreview()), 1u);
  EXPECT_EQ(picker.placement, PickPlacement::kCover);
  picker.SelectFile(2);
  // Entry 2 is F2, whose point has x 3.
  EXPECT_EQ(picker.filePreview()[0][0].x, 3);
}

TEST_F(DrawingListPickerTest, RefreshPreviewsTheDrawingSelectedAfterIt) {
  testing::TempFolder empty;
  DrawingListPicker picker(empty.path());
  EXPECT_TRUE(picker.filePreview().empty());
  DrawingFileWrite(empty / "New.ddr", {{LaserPoint{7, 0, 0, 4, 0, 1}}}, 1);
  picker.Refresh();
  EXPECT_EQ(picker.drawingFiles.currentName(), "New.ddr");
  ASSERT_EQ(PointCount(picker.filePreview()), 1u);
  EXPECT_EQ(picker.filePreview()[0][0].x, 7);
}

TEST_F(DrawingListPickerTest, InsertKeepsFileListOrderInFrontOfTheCurrentEntry) {
  DrawingListPicker picker(folder.path());
  picker.Add();  // E
  SelectFiles(picker, 1, 3);
  picker.SelectAdded(0);
  // The selected files go before the current added entry in file-list order, and the current index
  // stays 0.
  picker.Insert();
  EXPECT_EQ(picker.added.entries(), (Names{"F1.ddr", "F2.ddr", "F3.ddr", "E.ddr"}));
  EXPECT_EQ(picker.added.current(), 0u);

  DrawingListPicker empty(folder.path());
  SelectFiles(empty, 2, 3);
  empty.Insert();
  EXPECT_EQ(empty.added.entries(), (Names{"F2.ddr", "F3.ddr"}));
  // F2 and F3 are still selected, so Add appends them again, giving four entries with the last,
  // F3, current.
  empty.Add();
  EXPECT_EQ(empty.added.current(), 3u);
  EXPECT_EQ(empty.PickedFiles().back(), folder / "F3.ddr");
}

TEST_F(DrawingListPickerTest, UpDownFollowAndStopAtTheEnds) {
  DrawingListPicker picker(folder.path());
  SelectFiles(picker, 0, 2);
  picker.Add();  // E F1 F2, current F2
  // Down on the last entry changes nothing.
  picker.Down();
  EXPECT_EQ(picker.added.entries(), (Names{"E.ddr", "F1.ddr", "F2.ddr"}));
  picker.Up();
  picker.Up();
  EXPECT_EQ(picker.added.entries(), (Names{"F2.ddr", "E.ddr", "F1.ddr"}));
  EXPECT_EQ(picker.added.current(), 0u);
  // Up on the first entry changes nothing.
  picker.Up();
  EXPECT_EQ(picker.added.entries(), (Names{"F2.ddr", "E.ddr", "F1.ddr"}));
}

TEST_F(DrawingListPickerTest, RemoveMakesTheNextOrNewLastEntryCurrent) {
  DrawingListPicker picker(folder.path());
  SelectFiles(picker, 0, 2);
  picker.Add();
  picker.SelectAdded(0);
  picker.Remove();
  // Removing the first entry makes the next one, F1 with x 2, current and previewed.
  EXPECT_EQ(picker.added.currentName(), "F1.ddr");
  EXPECT_EQ(picker.addedPreview()[0][0].x, 2);
  picker.SelectAdded(1);
  picker.Remove();
  // Removing the last entry makes the new last entry current.
  EXPECT_EQ(picker.added.currentName(), "F1.ddr");
  picker.Remove();
  EXPECT_TRUE(picker.added.empty());
  EXPECT_EQ(picker.added.current(), std::nullopt);
  EXPECT_TRUE(picker.addedPreview().empty());
  // Remove and Up on an empty list must do nothing.
  picker.Remove();
  picker.Up();
  EXPECT_TRUE(picker.added.empty());
}

TEST(NameListModel, RemoveSelectedKeepsThePositionWithinTheList) {
  NameListModel list;
  const Names names = {"a", "b", "c", "d"};
  list.Append(names);
  list.Select(1);
  list.ToggleSelected(2);
  list.RemoveSelected();
  EXPECT_EQ(list.entries(), (Names{"a", "d"}));
  // b and c go; the current index stays at 1, which is now d.
  EXPECT_EQ(list.current(), 1u);
  list.Select(1);
  list.RemoveSelected();
  // Removing the last entry moves current back to the new last one.
  EXPECT_EQ(list.current(), 0u);
  list.InsertEachAtCurrent(Names{"x", "y"});
  // Each name is inserted at the current position in turn, so y ends up before x.
  EXPECT_EQ(list.entries(), (Names{"y", "x", "a"}));
  list.Clear();
  EXPECT_EQ(list.current(), std::nullopt);
}

TEST(PlacePicked, CoverReplacesFromThePositionAndInsertInserts) {
  const std::vector<int> list = {1, 2, 3};
  std::vector<int> covered = list;
  PlacePicked(covered, 1, {8, 9, 10}, PickPlacement::kCover);
  // Cover overwrites from position 1 and grows the list when the picks run past its end.
  EXPECT_EQ(covered, (std::vector{1, 8, 9, 10}));
  std::vector<int> inserted = list;
  PlacePicked(inserted, 1, {8, 9}, PickPlacement::kInsert);
  EXPECT_EQ(inserted, (std::vector{1, 8, 9, 2, 3}));
  std::vector<int> past = list;
  // An insert position past the end appends.
  PlacePicked(past, 7, {8}, PickPlacement::kInsert);
  EXPECT_EQ(past, (std::vector{1, 2, 3, 8}));
}

}  // namespace
}  // namespace ravix
