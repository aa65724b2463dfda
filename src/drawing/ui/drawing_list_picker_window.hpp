#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/preview_picture.hpp"
#include "core/workspace.hpp"
#include "drawing/drawing_list_picker.hpp"

class QListWidget;
class QRadioButton;

namespace ravix {

inline constexpr const char* kDrawingListPickerCaption = "Form23";

// What the picker hands its caller on "ok": the picked drawing files in order
// and where they go.
struct PickedDrawings {
  std::vector<std::filesystem::path> files;
  PickPlacement placement = PickPlacement::kCover;
};

// The drawing list picker: the workspace's drawings, the ordered list of
// picked ones with their previews, and "Insert" or "Cover". A view over
// DrawingListPicker, which keeps its lists from one opening to the next.
class DrawingListPickerWindow : public QDialog {
  Q_OBJECT

 public:
  explicit DrawingListPickerWindow(const Workspace& workspace, QWidget* parent = nullptr);

  DrawingListPicker& model() { return model_; }
  // Shown modally over the folder read again: the picked drawings on "ok",
  // nothing on "cancel".
  std::optional<PickedDrawings> Pick();
  void ShowState();

 private:
  QWidget* BuildDrawingList();
  QWidget* BuildButtons();
  QWidget* BuildAddedList();
  // `run`, then the state it leaves.
  std::function<void()> Shown(std::function<void()> run);

  DrawingListPicker model_;
  QListWidget* drawingList_ = nullptr;
  QListWidget* addedList_ = nullptr;
  PreviewPicture filePreview_{};
  PreviewPicture addedPreview_{};
  QRadioButton* insert_ = nullptr;
  QRadioButton* cover_ = nullptr;
};

}  // namespace ravix
