#pragma once

#include <QPointer>
#include <QProgressDialog>

#include "core/progress.hpp"

namespace ravix {

// Shows a window's long work: from the first report of unfinished work a busy
// cursor and, once the work has taken long enough to be seen, a progress
// dialog over `parent`. The dialog takes the input of every window but keeps
// them painting, so none of them freezes. Both go when the work reports its
// end, or at Finish().
class WorkProgress {
 public:
  explicit WorkProgress(QWidget* parent);
  ~WorkProgress();
  WorkProgress(const WorkProgress&) = delete;
  WorkProgress& operator=(const WorkProgress&) = delete;

  // The callback to hand to the engine.
  ProgressReport Report();
  void Finish();
  // The dialog while work is under way, else null.
  QProgressDialog* dialog() const { return dialog_; }

 private:
  void Show(std::size_t done, std::size_t total);

  QWidget* parent_;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace ravix
