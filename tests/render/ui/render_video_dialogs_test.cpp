/*
 * Runs RenderWithProgress with no parent widget. A short render writes line.gif. When a timer
 * cancels the visible progress dialog during a long render, no video is written and only the
 * drawing is left.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>
#include <filesystem>

#include "render/ui/render_video_dialogs.hpp"
#include "support/line_render_job.hpp"
#include "support/temp_folder.hpp"

namespace ravix::testing {
namespace {

TEST(RenderWithProgress, WritesTheVideoBehindTheProgressDialog) {
  TempFolder folder;
  RenderWithProgress(nullptr, Workspace(folder.path()), LineJob(folder, 1));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "line.gif"));
}

TEST(RenderWithProgress, CancelInTheDialogLeavesNoFile) {
  TempFolder folder;
  // The timer can fire only while RenderWithProgress processes events, which happens during its
  // blocking call. After 300 ms it finds the visible QProgressDialog among the top-level widgets
  // and cancels it.
  QTimer::singleShot(300, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible())
        dialog->cancel();
    }
  });
  RenderWithProgress(nullptr, Workspace(folder.path()), LineJob(folder, 3600));
  EXPECT_FALSE(std::filesystem::exists(folder / "line.gif"));
  // The single entry left is the drawing the job was made from.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
}  // namespace ravix::testing
