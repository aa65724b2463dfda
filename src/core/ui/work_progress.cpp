#include "core/ui/work_progress.hpp"

#include <QApplication>

namespace ravix {
namespace {

constexpr int kSteps = 1000;
constexpr int kShowAfterMs = 400;

}  // namespace

WorkProgress::WorkProgress(QWidget* parent) : parent_(parent) {}

WorkProgress::~WorkProgress() {
  Finish();
}

ProgressReport WorkProgress::Report() {
  return [this](std::size_t done, std::size_t total) {
    if (done >= total)
      Finish();
    else
      Show(done, total);
  };
}

void WorkProgress::Show(std::size_t done, std::size_t total) {
  if (!dialog_) {
    dialog_ = new QProgressDialog(parent_);
    dialog_->setWindowTitle(parent_->windowTitle());
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setCancelButton(nullptr);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setRange(0, kSteps);
    dialog_->setMinimumDuration(kShowAfterMs);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  dialog_->setValue(static_cast<int>(done * kSteps / total));
}

// The dialog goes once control is back where the work started: a report from
// inside its own event processing must not delete it under itself.
void WorkProgress::Finish() {
  if (!dialog_)
    return;
  dialog_->hide();
  dialog_->deleteLater();
  dialog_ = nullptr;
  QApplication::restoreOverrideCursor();
}

}  // namespace ravix
