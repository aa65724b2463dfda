/*
 * A dialog for reducing the points in a frame list's frames. It shows a page of half-scale
 * thumbnails, a threshold slider and buttons that reduce the selected frame or every frame. Each
 * control writes to the model and then redraws from it. Slot clicks and reductions redraw only the
 * thumbnails, while paging and ShowState refresh every field. ShowModal refreshes the display and
 * then runs the dialog, returning true on "Ok".
 */
#include "drawing/ui/frame_reduction_window.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "core/ui/push_buttons.hpp"
#include "core/ui/qpainter_canvas.hpp"
#include "core/ui/thumbnail_slot.hpp"
#include "drawing/point_reduction.hpp"
#include "drawing/preview_drawing.hpp"

namespace ravix {
namespace {

// With five columns, slot 7 lands in row 1, column 2.
constexpr int kThumbnailColumns = 5;

}  // namespace

FrameReductionWindow::FrameReductionWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(kFrameReductionCaption);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildThumbnails());
  layout->addWidget(BuildControls());
  ShowState();
}

QWidget* FrameReductionWindow::BuildThumbnails() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  for (std::size_t slot = 0; slot < kReductionThumbnailsPerPage; ++slot) {
    const int s = static_cast<int>(slot);
    auto* thumbnail = new ThumbnailSlot(s, box);
    thumbnail->setFixedSize(kHalfScalePreviewSize, kHalfScalePreviewSize);
    grid->addWidget(thumbnail, s / kThumbnailColumns, s % kThumbnailColumns);
    connect(thumbnail, &ThumbnailSlot::clicked, this, [this](int clicked) {
      // A click changes only the selection, so only the thumbnails are redrawn and the name and
      // page labels stay as they were.
      model_.SelectSlot(static_cast<std::size_t>(clicked));
      ShowThumbnails();
    });
    slots_[slot] = thumbnail;
  }
  return box;
}

QWidget* FrameReductionWindow::BuildControls() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* name = new QHBoxLayout;
  name_ = new QLabel(box);
  name_->setObjectName("name");
  name->addWidget(new QLabel("Name:", box));
  name->addWidget(name_, 1);
  layout->addLayout(name);

  threshold_ = new QSlider(Qt::Horizontal, box);
  threshold_->setObjectName("threshold");
  // The slider's range is the model's threshold range, and the end values are shown as labels on
  // either side of it.
  threshold_->setRange(kMinReductionThreshold, kMaxReductionThreshold);
  threshold_->setMinimumWidth(200);
  thresholdValue_ = new QLabel(box);
  thresholdValue_->setObjectName("thresholdValue");
  thresholdValue_->setMinimumWidth(32);
  auto* track = new QHBoxLayout;
  track->addWidget(new QLabel(QString::number(kMinReductionThreshold), box));
  track->addWidget(threshold_, 1);
  track->addWidget(new QLabel(QString::number(kMaxReductionThreshold), box));
  track->addWidget(thresholdValue_);
  layout->addLayout(track);
  connect(threshold_, &QSlider::valueChanged, this, [this](int value) {
    model_.SetThreshold(value);
    // The label shows the model's threshold after it is set, not the raw slider value.
    thresholdValue_->setNum(model_.threshold());
  });

  AddButton(*layout, box, "Reduce points for this frame", "reduceThis", [this] {
    model_.ReduceSelectedFrame();
    ShowThumbnails();
  });
  reduceAll_ = AddButton(*layout, box, "Reduce points for  all frame", "reduceAll", [this] {
    // The button stays disabled while every frame is reduced, and it is enabled again once the
    // thumbnails are redrawn.
    reduceAll_->setEnabled(false);
    model_.ReduceAllFrames();
    ShowThumbnails();
    reduceAll_->setEnabled(true);
  });

  auto* pages = new QHBoxLayout;
  page_ = new QLabel(box);
  page_->setObjectName("page");
  page_->setAlignment(Qt::AlignCenter);
  pages->addWidget(new QLabel("Page", box));
  AddButton(*pages, box, "<<", "previousPage", [this] {
    model_.PreviousPage();
    ShowState();
  });
  pages->addWidget(page_, 1);
  AddButton(*pages, box, ">>", "nextPage", [this] {
    model_.NextPage();
    ShowState();
  });
  layout->addLayout(pages);

  createDrawings_ = new QCheckBox("Create ddr files", box);
  createDrawings_->setObjectName("createDrawings");
  layout->addWidget(createDrawings_);
  connect(createDrawings_, &QCheckBox::toggled, this,
          [this](bool on) { model_.createDrawingFiles = on; });
  layout->addStretch();

  auto* closing = new QHBoxLayout;
  AddButton(*closing, box, "&Ok", "ok", [this] { accept(); });
  AddButton(*closing, box, "&Cancel", "cancel", [this] { reject(); });
  layout->addLayout(closing);
  return box;
}

bool FrameReductionWindow::ShowModal() {
  // State is refreshed before exec, so changes made to the model while the dialog was closed are
  // shown.
  ShowState();
  return exec() == QDialog::Accepted;
}

void FrameReductionWindow::ShowState() {
  name_->setText(QString::fromStdString(model_.frameListName()));
  // Setting the slider to a different value fires valueChanged, which hands the same value back to
  // SetThreshold.
  threshold_->setValue(model_.threshold());
  thresholdValue_->setNum(model_.threshold());
  // Page and last page are shown as the model reports them, with no offset.
  page_->setText(QString("%1 / %2").arg(model_.page()).arg(model_.lastPage()));
  createDrawings_->setChecked(model_.createDrawingFiles);
  ShowThumbnails();
}

void FrameReductionWindow::ShowThumbnails() {
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    // Every slot is drawn on every call, and the model decides what each slot index shows on the
    // current page.
    slots_[slot]->setPixmap(QPixmap::fromImage(CanvasPicture(
        kHalfScalePreviewSize, [&](Canvas& canvas) { model_.DrawThumbnail(canvas, slot); })));
  }
}

}  // namespace ravix
