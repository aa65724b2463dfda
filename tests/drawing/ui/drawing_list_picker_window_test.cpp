/*
 * Tests DrawingListPickerWindow, whose Pick call blocks until OK or Cancel. It returns the ordered
 * drawing files and their placement, or no value on Cancel. Because Pick runs its own event loop,
 * each round queues its clicks with QTimer::singleShot(0) before the call. The fixture writes
 * drawings of 3, 2 and 1 points, so the point count labels tell the files apart.
 */
#include "drawing/ui/drawing_list_picker_window.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/drawing_file.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"
#include "support/ui/widget_lookup.hpp"

namespace ravix {
namespace {

using testing::P;

// Three drawings of 3, 2 and 1 points and the picker over them.
struct PickerFixture : testing::WindowDriver<PickerFixture> {
  PickerFixture() {
    std::filesystem::create_directory(workspace.Folder(kDrawingFolder));
    EXPECT_TRUE(DrawingFileWrite(drawing("a.ddr"), {{P(0, 0), P(9, 9), P(20, 0)}}, 1));
    EXPECT_TRUE(DrawingFileWrite(drawing("b.ddr"), {{P(0, 0), P(9, 9)}}, 1));
    EXPECT_TRUE(DrawingFileWrite(drawing("c.ddr"), {{P(5, 5)}}, 1));
    window = std::make_unique<DrawingListPickerWindow>(workspace);
  }

  std::filesystem::path drawing(const char* name) const {
    return workspace.File(kDrawingFolder, name);
  }

  testing::TempFolder root;
  Workspace workspace{root.path()};
  std::unique_ptr<DrawingListPickerWindow> window;
};

TEST(DrawingListPickerWindow, PicksAnOrderedListAndItsPlacement) {
  PickerFixture f;
  // The window must fit within 1366 by 740 at its minimum size.
  EXPECT_EQ(f.window->windowTitle(), "Form23");
  EXPECT_LE(f.window->minimumSizeHint().width(), 1366);
  EXPECT_LE(f.window->minimumSizeHint().height(), 740);
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(f.Find<QRadioButton>("placeCover")->isChecked());
    EXPECT_EQ(f.Find<QLabel>("filePointCount")->text(), "3");
    // Row 1 and a Ctrl-click on row 2 select b.ddr and c.ddr, and Add appends both in list order.
    f.ClickRow("drawingList", 1);
    f.ClickRow("drawingList", 2, Qt::ControlModifier);
    f.Click("add");
    EXPECT_EQ(testing::ListRows(*f.Find<QListWidget>("addedList")),
              (QStringList{"b.ddr", "c.ddr"}));
    f.ClickRow("addedList", 0);
    EXPECT_EQ(f.Find<QLabel>("addedPointCount")->text(), "2");
    f.ClickRow("drawingList", 0);
    // Insert puts a.ddr at the current added row 0, ahead of b.ddr; Down then moves it one place,
    // giving b, a, c.
    f.Click("insert");
    f.Click("down");
    EXPECT_EQ(testing::ListRows(*f.Find<QListWidget>("addedList")),
              (QStringList{"b.ddr", "a.ddr", "c.ddr"}));
    QTest::mouseClick(f.Find<QRadioButton>("placeInsert"), Qt::LeftButton);
    f.Click("ok");
  });
  // Pick returns after the queued OK, with the files as paths in the drawing folder and kInsert
  // from the chosen radio button.
  const std::optional<PickedDrawings> picked = f.window->Pick();
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->files,
            (std::vector{f.drawing("b.ddr"), f.drawing("a.ddr"), f.drawing("c.ddr")}));
  EXPECT_EQ(picked->placement, PickPlacement::kInsert);

  // A drawing saved since is listed at the next opening; cancel picks nothing.
  EXPECT_TRUE(DrawingFileWrite(f.drawing("d.ddr"), {{P(1, 1)}}, 1));
  // The second opening rereads the folder, so d.ddr appears, while the added list keeps its rows
  // from the last pick.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(testing::ListRows(*f.Find<QListWidget>("drawingList")),
              (QStringList{"a.ddr", "b.ddr", "c.ddr", "d.ddr"}));
    EXPECT_EQ(testing::ListRows(*f.Find<QListWidget>("addedList")),
              (QStringList{"b.ddr", "a.ddr", "c.ddr"}));
    f.Click("remove");
    f.Click("cancel");
  });
  EXPECT_FALSE(f.window->Pick());
}

}  // namespace
}  // namespace ravix
