/*
 * A modal dialog for building an ordered list of drawing files from the workspace's drawing folder
 * and choosing whether they are inserted or cover. Every button, popup item, radio button and row
 * click changes the DrawingListPicker model and then redraws the whole window through ShowState,
 * so the widgets never hold state of their own. Pick refreshes the folder listing, runs the
 * dialog, and on "ok" reads the picked files and placement back from the model.
 */
#include "drawing/ui/drawing_list_picker_window.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "core/ui/list_boxes.hpp"
#include "core/ui/push_buttons.hpp"
#include "drawing/ui/half_scale_preview.hpp"
#include "drawing/ui/name_list_view.hpp"

namespace ravix {

DrawingListPickerWindow::DrawingListPickerWindow(const Workspace& workspace, QWidget* parent)
    : QDialog(parent), model_(workspace.Folder(kDrawingFolder)) {
  setWindowTitle(kDrawingListPickerCaption);
  setModal(true);
  auto* columns = new QHBoxLayout(this);
  columns->addWidget(BuildDrawingList());
  columns->addWidget(BuildButtons());
  columns->addWidget(BuildAddedList());
  // Enter in a list picks no button.
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setAutoDefault(false);
  // The lists and previews are filled once at construction; Pick fills them again from a fresh
  // folder read.
  ShowState();
}

QWidget* DrawingListPickerWindow::BuildDrawingList() {
  auto* box = new QGroupBox("Drawing List", this);
  auto* layout = new QVBoxLayout(box);
  drawingList_ = AddList(*layout, box, "drawingList");
  // With the toggle flag set, the row's selection flips and the current file stays as it is;
  // otherwise the row becomes the selected file.
  ForwardRowClicks(*drawingList_, [this](std::size_t row, bool toggle) {
    if (toggle)
      model_.drawingFiles.ToggleSelected(row);
    else
      model_.SelectFile(row);
    ShowState();
  });
  const auto add = Shown([this] { model_.Add(); });
  // A double-click runs the same add as the "add" popup item and button.
  connect(drawingList_, &QListWidget::itemDoubleClicked, this, add);
  AddPopupItem(*drawingList_, "add", add);
  AddPopupItem(*drawingList_, "insert", Shown([this] { model_.Insert(); }));
  AddPopupItem(*drawingList_, "refresh", Shown([this] { model_.Refresh(); }));
  filePreview_ = AddHalfScalePreview(*layout, box, "Pointcount:", "filePreview", "filePointCount");
  return box;
}

QWidget* DrawingListPickerWindow::BuildButtons() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->addStretch(1);
  AddButton(*layout, box, "add", "add", Shown([this] { model_.Add(); }));
  AddButton(*layout, box, "Insert", "insert", Shown([this] { model_.Insert(); }));
  AddButton(*layout, box, "up", "up", Shown([this] { model_.Up(); }));
  AddButton(*layout, box, "down", "down", Shown([this] { model_.Down(); }));
  AddButton(*layout, box, "Remove", "remove", Shown([this] { model_.Remove(); }));
  AddButton(*layout, box, "clear", "clear", Shown([this] { model_.Clear(); }));
  layout->addStretch(1);
  insert_ = new QRadioButton("Insert", box);
  insert_->setObjectName("placeInsert");
  cover_ = new QRadioButton("Cover", box);
  cover_->setObjectName("placeCover");
  layout->addWidget(insert_);
  layout->addWidget(cover_);
  connect(insert_, &QRadioButton::clicked, this,
          Shown([this] { model_.placement = PickPlacement::kInsert; }));
  connect(cover_, &QRadioButton::clicked, this,
          Shown([this] { model_.placement = PickPlacement::kCover; }));
  layout->addStretch(1);
  AddButton(*layout, box, "ok", "ok", [this] { accept(); });
  AddButton(*layout, box, "cancel", "cancel", [this] { reject(); });
  return box;
}

QWidget* DrawingListPickerWindow::BuildAddedList() {
  auto* box = new QGroupBox("Added drawing", this);
  auto* layout = new QVBoxLayout(box);
  addedList_ = AddList(*layout, box, "addedList");
  // The toggle flag is ignored here, so any click in the picked list just selects that entry.
  ForwardRowClicks(*addedList_, [this](std::size_t row, bool) {
    model_.SelectAdded(row);
    ShowState();
  });
  AddPopupItem(*addedList_, "insert", Shown([this] { model_.Insert(); }));
  AddPopupItem(*addedList_, "remove", Shown([this] { model_.Remove(); }));
  AddPopupItem(*addedList_, "clear", Shown([this] { model_.Clear(); }));
  addedPreview_ =
      AddHalfScalePreview(*layout, box, "Pointcount", "addedPreview", "addedPointCount");
  return box;
}

std::function<void()> DrawingListPickerWindow::Shown(std::function<void()> run) {
  // `run` is moved into the returned closure, which then holds the only copy.
  return [this, run = std::move(run)] {
    run();
    ShowState();
  };
}

std::optional<PickedDrawings> DrawingListPickerWindow::Pick() {
  // The folder is read again before each opening, so files added or removed while the dialog was
  // closed show up.
  model_.Refresh();
  ShowState();
  if (exec() != QDialog::Accepted)
    return std::nullopt;
  return PickedDrawings{model_.PickedFiles(), model_.placement};
}

void DrawingListPickerWindow::ShowState() {
  ShowNameList(*drawingList_, model_.drawingFiles);
  ShowNameList(*addedList_, model_.added);
  ShowHalfScalePreview(filePreview_, model_.filePreview());
  ShowHalfScalePreview(addedPreview_, model_.addedPreview());
  // Both radio buttons are set from the model, so exactly one is checked for each of the two
  // placements.
  insert_->setChecked(model_.placement == PickPlacement::kInsert);
  cover_->setChecked(model_.placement == PickPlacement::kCover);
}

}  // namespace ravix
