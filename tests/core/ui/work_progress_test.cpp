#include "core/ui/work_progress.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>

namespace ravix {
namespace {

bool BusyCursorShown() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

// Unfinished work brings the busy cursor at once and the dialog once it lasts;
// its end, or Finish() after work that stopped early, takes both away.
TEST(WorkProgress, ShowsLongWorkUntilItEnds) {
  QWidget window;
  window.setWindowTitle("Convert");
  WorkProgress progress(&window);
  const ProgressReport report = progress.Report();
  EXPECT_FALSE(BusyCursorShown());

  report(0, 10);
  EXPECT_TRUE(BusyCursorShown());
  QTest::qWait(600);
  report(5, 10);
  ASSERT_NE(progress.dialog(), nullptr);
  EXPECT_TRUE(progress.dialog()->isVisible());
  EXPECT_EQ(progress.dialog()->windowTitle(), "Convert");
  EXPECT_EQ(progress.dialog()->value(), progress.dialog()->maximum() / 2);

  report(10, 10);
  EXPECT_EQ(progress.dialog(), nullptr);
  EXPECT_FALSE(BusyCursorShown());

  report(3, 7);
  EXPECT_TRUE(BusyCursorShown());
  progress.Finish();
  EXPECT_FALSE(BusyCursorShown());
}

}  // namespace
}  // namespace ravix
