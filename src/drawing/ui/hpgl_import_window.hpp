#pragma once

#include <QDialog>

#include "drawing/hpgl_import_model.hpp"
#include "drawing/picture_document.hpp"

class QLabel;
class QLineEdit;
class QSlider;

namespace ravix {

inline constexpr const char* kHpglImportCaption = "Import PLT";
inline constexpr int kHpglPreviewSize = 256;

// "Import PLT": reads a plot file into HpglImportModel, previews it at half
// scale and on "OK" adds it to the editor's drawing as a selected group. A
// fixed dialog; "Find...." asks through the editor's host.
class HpglImportWindow : public QDialog {
  Q_OBJECT

 public:
  HpglImportWindow(PictureDocument& document, QWidget* parent = nullptr);

  // Shows the dialog without blocking the editor.
  void Open();

  HpglImportModel& model() { return model_; }
  QLineEdit* fileNameBox() const { return fileName_; }
  QSlider* sizeSlider() const { return size_; }
  QSlider* fineSlider() const { return fine_; }
  QLabel* preview() const { return preview_; }
  QLabel* pointCountLabel() const { return pointCount_; }
  QLabel* skippedLinesLabel() const { return skipped_; }

 private:
  void FindFile();
  void Preview();
  void Ok();
  void TakeControls();
  void ShowPreview();

  PictureDocument& document_;
  HpglImportModel model_;
  QLineEdit* fileName_;
  QSlider* size_ = nullptr;
  QSlider* fine_ = nullptr;
  QLabel* preview_;
  QLabel* pointCount_;
  QLabel* skipped_;
};

}  // namespace ravix
