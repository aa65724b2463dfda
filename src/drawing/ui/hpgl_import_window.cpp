/*
 * Builds the non-modal PLT import dialog around an HpglImportModel. The file box and the two
 * sliders are copied into the model only by TakeControls, just before Preview or Ok, so editing
 * them alone stages nothing. Preview stages the file in the document's current colour. Ok hands
 * the model's result to the document, reports skipped lines and closes the dialog. ShowPreview
 * always draws from what the model has staged, with its point count and skipped-lines message.
 */
#include "drawing/ui/hpgl_import_window.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSlider>
#include <QVBoxLayout>

#include "core/ui/file_names.hpp"
#include "core/ui/push_buttons.hpp"
#include "core/ui/qpainter_canvas.hpp"
#include "drawing/hpgl_import.hpp"
#include "drawing/preview_drawing.hpp"

namespace ravix {

// Every widget is parented to the dialog, so Qt deletes them with it; size_ and fine_ stay null
// until addFactor sets them below.
HpglImportWindow::HpglImportWindow(PictureDocument& document, QWidget* parent)
    : QDialog(parent),
      document_(document),
      fileName_(new QLineEdit(this)),
      preview_(new QLabel(this)),
      pointCount_(new QLabel("0", this)),
      skipped_(new QLabel(this)) {
  setWindowTitle(kHpglImportCaption);
  setModal(false);
  auto* layout = new QVBoxLayout(this);

  auto* file = new QHBoxLayout;
  file->addWidget(new QLabel("File Name", this));
  fileName_->setObjectName("fileName");
  fileName_->setMinimumWidth(kHpglPreviewSize);
  file->addWidget(fileName_, 1);
  AddButton(*file, this, "Find....", "find", [this] { FindFile(); });
  layout->addLayout(file);

  auto* factors = new QGridLayout;
  layout->addLayout(factors);
  // Each call puts one row at factors->rowCount(), below the earlier ones: caption, slider, and a
  // label that follows the slider through valueChanged.
  const auto addFactor = [&](const char* caption, const char* name, int low, int high, int value) {
    const int row = factors->rowCount();
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(name);
    slider->setRange(low, high);
    slider->setValue(value);
    auto* shown = new QLabel(QString::number(value), this);
    // qOverload picks the int overload of QLabel::setNum, which also has other overloads.
    connect(slider, &QSlider::valueChanged, shown, qOverload<int>(&QLabel::setNum));
    factors->addWidget(new QLabel(caption, this), row, 0);
    factors->addWidget(slider, row, 1);
    factors->addWidget(shown, row, 2);
    return slider;
  };
  size_ = addFactor("Size factor", "sizeFactor", kHpglMinSizeFactor, kHpglMaxSizeFactor,
                    kHpglDefaultSizeFactor);
  fine_ = addFactor("Fine/Coarse factor", "fineFactor", kHpglMinFineFactor, kHpglMaxFineFactor,
                    kHpglDefaultFineFactor);

  preview_->setObjectName("preview");
  preview_->setFixedSize(kHpglPreviewSize, kHpglPreviewSize);
  layout->addWidget(preview_, 0, Qt::AlignHCenter);
  auto* count = new QHBoxLayout;
  count->addWidget(new QLabel("Point count:", this));
  pointCount_->setObjectName("pointCount");
  count->addWidget(pointCount_, 1);
  layout->addLayout(count);
  skipped_->setObjectName("skippedLines");
  layout->addWidget(skipped_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  AddButton(*buttons, this, "Preview", "previewButton", [this] { Preview(); });
  AddButton(*buttons, this, "OK", "ok", [this] { Ok(); });
  AddButton(*buttons, this, "Cancel", "cancel", [this] { reject(); });
  layout->addLayout(buttons);

  // Fills the preview and labels before sizeHint is read, so the fixed size allows for their
  // content.
  ShowPreview();
  setFixedSize(sizeHint());
}

void HpglImportWindow::Open() {
  show();
  raise();
  activateWindow();
}

void HpglImportWindow::FindFile() {
  FileDialogRequest request;
  request.filter = kHpglFileFilter;
  // When ChooseFile returns nothing, the file box keeps its text.
  if (const auto chosen = document_.host().ChooseFile(request))
    fileName_->setText(PathToQString(*chosen));
}

void HpglImportWindow::Preview() {
  TakeControls();
  // The picture is redrawn only when the model reports success; otherwise the previous preview and
  // labels stay.
  if (model_.Preview(document_.currentColour()))
    ShowPreview();
}

void HpglImportWindow::Ok() {
  TakeControls();
  model_.Ok(document_);
  // A message is shown only when lines were skipped.
  if (model_.skippedLines() > 0)
    document_.ShowMessage(model_.skippedLinesMessage());
  // Refreshes from the model before accept, so the dialog shows the final state when opened again.
  ShowPreview();
  accept();
}

void HpglImportWindow::TakeControls() {
  model_.fileName = PathFromQString(fileName_->text());
  model_.sizeFactor = size_->value();
  model_.fineFactor = fine_->value();
}

void HpglImportWindow::ShowPreview() {
  const QImage picture = CanvasPicture(kHpglPreviewSize, [this](Canvas& canvas) {
    // Unlike ShowHalfScalePreview, this passes the picture side explicitly.
    DrawHalfScalePreview(canvas, model_.staged(), kHpglPreviewSize);
  });
  preview_->setPixmap(QPixmap::fromImage(picture));
  pointCount_->setNum(static_cast<int>(model_.stagedPointCount()));
  skipped_->setText(QString::fromStdString(model_.skippedLinesMessage()));
}

}  // namespace ravix
