/*
 * Assembles the picture editor's main window around a PictureDocument and a PictureEditor that it
 * owns, and passes itself to the document as the host for questions, file choices, messages,
 * errors and canvas updates. Most actions, whether a button, menu item, shortcut, letter key, spin
 * box or repaint timer tick, go through Run, which performs the action and then ShowState.
 * ShowState copies the document's positions, point count, file name, colour, numbers, copy flag
 * and active tool back into the widgets and updates cursor confinement. EditPointsModally reuses
 * the window as an application-modal editor that closeEvent ends.
 */
#include "drawing/ui/picture_edit_window.hpp"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>
#include <climits>

#include "core/ui/file_names.hpp"
#include "core/ui/palette_panel.hpp"
#include "core/ui/qt_dialogs.hpp"
#include "core/ui/square_area.hpp"
#include "core/ui/standard_shortcuts.hpp"
#include "drawing/drawing_playback.hpp"
#include "drawing/picture_renderer.hpp"
#include "drawing/ui/frame_list_panel_widget.hpp"
#include "drawing/ui/hpgl_import_window.hpp"
#include "drawing/ui/picture_canvas_widget.hpp"
#include "drawing/ui/rotation_dialog.hpp"
#include "output/ui/play_toolbar.hpp"

namespace ravix {
namespace {

// Tool and operation buttons are laid out three to a grid row.
constexpr int kButtonColumns = 3;
constexpr int kPaletteMinimumHeight = 200;
// The canvas may shrink to half its logical side.
constexpr int kCanvasMinimumSide = kPictureCanvasSize / 2;

struct ToolMenuItem {
  DrawingTool tool;
  const char* menuItem;
};

// The tool buttons in the order the window shows them, with their menu items.
constexpr std::array<ToolMenuItem, 18> kToolItems = {{
    {DrawingTool::kLine2P, "2P Line(&L)"},
    {DrawingTool::kLineMP, "Mp Line(&M)"},
    {DrawingTool::kArc, "Arc(&A)"},
    {DrawingTool::kCircle, "Circle or ellipse (&C)"},
    {DrawingTool::kRectangle, "Rectangle(4 Points)(&R)"},
    {DrawingTool::kRectangleMP, "Rectangle(many  Points)(&E)"},
    {DrawingTool::kPolygon, "Polygon(vertex)(&P)"},
    {DrawingTool::kPolygonMP, "Polygon(many Point)(&O)"},
    {DrawingTool::kPoint, "Draw Point(&K)"},
    {DrawingTool::kSelectPoint, "Select Point(&S)"},
    {DrawingTool::kSelectObject, "Select Object(&O)"},
    {DrawingTool::kMovePoint, "Move Point(&H)"},
    {DrawingTool::kAddPoint, "Add Point(&J)"},
    {DrawingTool::kXChange, "Change color(for Line)(&L)"},
    {DrawingTool::kBlankLine, "blanking(for line)(&B)"},
    {DrawingTool::kMove, "Move(&M)"},
    {DrawingTool::kScale, "Scale(&X)"},
    {DrawingTool::kDropper, "Dropper(pick color)(&D))"},
}};

// A button and its menu item; either may be absent.
struct Operation {
  // A null button or menuItem means that side is not created; menu is read only when menuItem is
  // set.
  const char* button;
  const char* menuItem;
  QMenu* menu;
  // The same callable serves both the button and the menu item.
  std::function<void()> run;
};

// The window's letter keys, whatever the modifiers, and Esc; nothing else.
std::optional<char> EditorKey(const QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Escape)
    return kEscapeKey;
  // Qt's letter key codes equal the upper-case ASCII letters, so 'a' typed with or without Shift
  // gives 'A'.
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return static_cast<char>(key);  // upper case
  // Digits, arrows and every other key keep their normal handling.
  return std::nullopt;
}

QSpinBox* NumberSpinBox(int lowerLimit, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  // INT_MAX leaves only the lower limit to constrain the value.
  box->setRange(lowerLimit, INT_MAX);
  // Without keyboard tracking, valueChanged fires when editing finishes or the arrows are used,
  // not on each typed digit.
  box->setKeyboardTracking(false);
  return box;
}

}  // namespace

// document_ receives *this while canvas_ is still unset, which is why CanvasChanged checks
// canvas_.
PictureEditWindow::PictureEditWindow(DesktopSession& session, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      dialogs_{[this](const std::string& q) { return QtAsk(this, q); },
               [this](const FileDialogRequest& r) { return QtChooseFile(this, r); },
               [this](const std::string& text) {
                 // Errors appear as a warning box titled with the window's title.
                 QMessageBox::warning(this, windowTitle(), QString::fromStdString(text));
               }},
      message_(new QLabel(this)),
      document_(std::make_unique<PictureDocument>(*this, ReadEditorSettings(session.settings()),
                                                  session.workspace().Folder(kDrawingFolder))),
      editor_(std::make_unique<PictureEditor>(*document_)),
      frames_(std::make_unique<FrameListPanel>(*this, session.workspace().Folder(kFramesFolder))),
      toolbar_(new PlayToolbar(this)) {
  setWindowTitle(kPictureEditCaption);
  addToolBar(toolbar_);
  ConnectPlayToggles(*toolbar_, session_.playSettings());
  connect(toolbar_->playAction(), &QAction::triggered, this, &PictureEditWindow::Play);

  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout;
  auto* buttonPanel = new QWidget(central);
  columns->addWidget(buttonPanel, 0, Qt::AlignTop);
  auto* middle = new QVBoxLayout;
  canvas_ = new PictureCanvasWidget(*editor_, *document_, central);
  // The canvas sits in a SquareArea given its full and minimum sides, with stretch 1 so it takes
  // the spare height.
  middle->addWidget(new SquareArea(canvas_, kPictureCanvasSize, kCanvasMinimumSide, central), 1);
  middle->addWidget(BuildStatusLine());
  columns->addLayout(middle);
  columns->addWidget(BuildColourPanel());
  framesPanel_ = new FrameListPanelWidget(*frames_, *document_, this);
  auto* rows = new QVBoxLayout;
  rows->addLayout(columns);
  rows->addWidget(framesPanel_);
  central->setLayout(rows);
  setCentralWidget(central);
  // Both dialogs are made once here and shown again by their Open methods.
  rotation_ = new RotationDialog(*editor_, *document_, this);
  hpglImport_ = new HpglImportWindow(*document_, this);
  BuildMenusAndButtons(buttonPanel);
  AddShortcuts();
  connect(canvas_, &PictureCanvasWidget::mouseForwarded, this, &PictureEditWindow::ShowState);
  connect(framesPanel_, &FrameListPanelWidget::handled, this, &PictureEditWindow::ShowState);
  // finished is emitted on accept and on reject alike, so the canvas is repainted and the status
  // refreshed after either.
  connect(rotation_, &RotationDialog::finished, this, &PictureEditWindow::RepaintCanvas);
  connect(hpglImport_, &HpglImportWindow::finished, this, &PictureEditWindow::RepaintCanvas);

  // An application-wide filter sees letter keys wherever focus lies; eventFilter keeps only those
  // aimed at this window.
  qApp->installEventFilter(this);
  connect(&repaintTimer_, &QTimer::timeout, this,
          [this] { Run([this] { document_->RepaintTimerTick(); }); });
  repaintTimer_.start(kRepaintTimerMs);

  // The guard and writer live in the session and may outlive the window; after deletion the
  // QPointer is null, so the guard lets the close go ahead and the writer writes nothing.
  const QPointer<PictureEditWindow> self(this);
  session_.AddCloseGuard([self] { return !self || self->AgreeToClose(); });
  session_.AddSettingsWriter([self](SettingsFile& settings) {
    if (self)
      WriteEditorSettings(settings, self->document().CurrentSettings());
  });
  ShowState();
}

PictureEditWindow::~PictureEditWindow() {
  // Stops the session's live output that Play may have started.
  StopPlay(session_.live().control);
}

void PictureEditWindow::BuildMenusAndButtons(QWidget* buttonPanel) {
  QMenu* file = menuBar()->addMenu("File(&F)");
  QMenu* modify = menuBar()->addMenu("Modify(&M)");
  QMenu* colour = menuBar()->addMenu("Color(&C)");
  PictureDocument& d = *document_;
  PictureEditor& e = *editor_;
  // Listed in button order; a null button or menuItem leaves that side out, as for Close and Text.
  const std::vector<Operation> operations = {
      {"New", "New(&N)", file, [&d] { d.New(); }},
      {"Open", "Open(&O)", file, [&d] { d.Open(); }},
      {"Save", "Save(&S)", file, [&d] { d.Save(); }},
      {"Save As", "Save As(&A)", file, [&d] { d.SaveAs(); }},
      {"Save to buff", "Save to Buffer(&W)", file, [&d] { d.SaveToBuffer(); }},
      {"load Buff", "Load from buffer(&R)", file, [&d] { d.LoadFromBuffer(); }},
      {"Picture", "Background Picture(&B)", file, [&d] { d.ChooseBackgroundPicture(); }},
      {nullptr, "Close(&C)", file, [this] { close(); }},
      {"Undo", "Undo(&U)", modify, [&d] { d.Undo(); }},
      {"Redo", "Redo(&Z)", modify, [&d] { d.Redo(); }},
      {"SelectAll", "Select All(&A)", modify, [&d] { d.SelectAll(); }},
      {"UnSelectAll", "Cancle Select(&Q)", modify, [&d] { d.UnselectAll(); }},
      {"Erase", "Erase(delete Selected)(&D)", modify, [&d] { d.Erase(); }},
      {"Visible P", "Visible Point(&W)", modify, [&d] { d.ToggleVisiblePoints(); }},
      {"Redraw", "Redraw(&N)", modify, [&d] { d.Redraw(); }},
      {"Rotate", "Rorate(&R)", modify, [this] { rotation_->Open(); }},
      {"H Mirror", "Horiznotal mirror(&H)", modify, [&e] { e.HorizontalMirror(); }},
      {"V Mirror", "vertical mirror(&V)", modify, [&e] { e.VerticalMirror(); }},
      {"Text", nullptr, nullptr, [&e] { e.TextButton(); }},
      {nullptr, "Draw Text(&T)", modify,
       [&d] {
         // Posts a message, then asks the host to open the text window.
         d.ShowMessage("T Text import text...");
         d.host().OpenTextWindow();
       }},
      {"ImportPLT", "Import PLT(&P)", modify, [this] { hpglImport_->Open(); }},
      {"Ch O", "Change color(for selected)(&O)", colour, [&d] { d.ChangeSelectionColour(); }},
      {"Rainbow", "Rainbow color(for Selected)(&R)", colour, [&d] { d.Rainbow(); }},
      {"Blank O", "blanking(for selected)(&V)", colour, [&d] { d.ToggleSelectionBlanking(); }},
      {"Set Backcolor", "set to Background color(&K)", colour, [&d] { d.SetBackgroundColour(); }},
      {"Set Blankcolor", "Set to Blanking color(&J)", colour, [&d] { d.SetBlankingColour(); }},
  };

  auto* grid = new QGridLayout(buttonPanel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  int cell = 0;
  const auto place = [&](QPushButton* button) {
    // Fills the grid row by row: cell 4 lands in row 1, column 1.
    grid->addWidget(button, cell / kButtonColumns, cell % kButtonColumns);
    ++cell;
  };

  // Button ids are the DrawingTool values, so idClicked can turn an id back into a tool.
  tools_ = new QButtonGroup(this);
  modify->addSeparator();
  for (const ToolMenuItem& item : kToolItems) {
    const DrawingToolInfo& info = ToolInfo(item.tool);
    auto* button = new QPushButton(info.button, buttonPanel);
    button->setCheckable(true);
    button->setToolTip(info.message);
    tools_->addButton(button, static_cast<int>(item.tool));
    place(button);
    // Each tool also gets a Modify menu item after the separator.
    connect(modify->addAction(item.menuItem), &QAction::triggered, this,
            [this, tool = item.tool] { ChooseTool(tool); });
  }
  connect(tools_, &QButtonGroup::idClicked, this,
          [this](int id) { ChooseTool(static_cast<DrawingTool>(id)); });
  // Rounds cell up to the start of the next row: 18 tools fill exactly six rows, so cell stays 18,
  // while 19 would become 21.
  cell = (cell + kButtonColumns - 1) / kButtonColumns * kButtonColumns;

  for (const Operation& operation : operations) {
    if (operation.button) {
      auto* button = new QPushButton(operation.button, buttonPanel);
      // Buttons and menu items share the callable and both go through Run.
      connect(button, &QPushButton::clicked, this, [this, run = operation.run] { Run(run); });
      place(button);
    }
    if (operation.menuItem)
      connect(operation.menu->addAction(operation.menuItem), &QAction::triggered, this,
              [this, run = operation.run] { Run(run); });
  }

  // This menu item and the checkbox in BuildColourPanel both set the flag; ShowState then sets the
  // other one with its signals blocked.
  copyObjectAction_ = modify->addAction("copy object flag(&C)");
  copyObjectAction_->setCheckable(true);
  connect(copyObjectAction_, &QAction::toggled, this, [this](bool on) {
    document_->SetCopyObjectFlag(on);
    ShowState();
  });

  FillPlayMenu(*toolbar_, *menuBar()->addMenu("Run(&T)"));
  windowMenus_ =
      new WindowMenus(*menuBar(), {.windows = {{"Quick Play(&P)", MainButton::kQuickPlay},
                                               {"Segment Edit(&Y)", MainButton::kSegmentEdit},
                                               {"Show Edit(&U)", MainButton::kShowEdit},
                                               {"Converter(&I)", MainButton::kConverter},
                                               {"Text Edit", MainButton::kTextPlay}},
                                   .mainWindow = "Main window(&K)",
                                   .detectDevice = "Detect device(&D)",
                                   .selectDevice = "Select device(&E)",
                                   .exitSystem = "exit system(&X)",
                                   .about = "About(&A)..."});
}

void PictureEditWindow::AddShortcuts() {
  StandardShortcuts& keys = StandardShortcuts::Of(*this);
  // Letter keys are handed to the editor through eventFilter, so the editor's letters are reserved
  // before the standard keys are added.
  keys.ReserveLetters(PictureEditor::KeyLetters());
  PictureDocument& d = *document_;
  const std::pair<StandardKey, std::function<void()>> operations[] = {
      {StandardKey::kNew, [&d] { d.New(); }},   {StandardKey::kOpen, [&d] { d.Open(); }},
      {StandardKey::kSave, [&d] { d.Save(); }}, {StandardKey::kSaveAs, [&d] { d.SaveAs(); }},
      {StandardKey::kUndo, [&d] { d.Undo(); }}, {StandardKey::kRedo, [&d] { d.Redo(); }},
  };
  for (const auto& [key, run] : operations)
    keys.Add(key, [this, run] { Run(run); });
}

QWidget* PictureEditWindow::BuildStatusLine() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  // Puts the caption at column and a value label at column + 1.
  const auto value = [&](const char* caption, int row, int column) {
    grid->addWidget(new QLabel(caption, box), row, column);
    auto* label = new QLabel(box);
    label->setMinimumWidth(40);
    grid->addWidget(label, row, column + 1);
    return label;
  };
  grid->addWidget(new QLabel("Message:", box), 0, 0);
  message_->setWordWrap(true);
  message_->setMaximumWidth(kPictureCanvasSize - 60);
  // The message spans columns 1 to 7 and wraps to stay within the canvas width.
  grid->addWidget(message_, 0, 1, 1, 7);
  lastX_ = value("LastX", 1, 0);
  lastY_ = value("LastY:", 1, 2);
  mouseX_ = value("X:", 1, 4);
  mouseY_ = value("Y:", 1, 6);
  pointCount_ = value("Pointcount", 2, 0);
  fileName_ = value("FileName:", 2, 2);
  // fileName_ is added again so it spans columns 3 to 7.
  grid->addWidget(fileName_, 2, 3, 1, 5);
  return box;
}

QWidget* PictureEditWindow::BuildColourPanel() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  palette_ = new PalettePanel({.title = "ILDA Color palette",
                               .index = "Color Index",
                               .red = "R :",
                               .green = "G:",
                               .blue = "B:"},
                              kPaletteMinimumHeight, box);
  layout->addWidget(palette_, 1);
  connect(palette_, &PalettePanel::cellClicked, this, &PictureEditWindow::ChoosePaletteCell);

  layout->addWidget(new QLabel("Point Space", box));
  pointSpace_ = NumberSpinBox(kMinPointSpace, box);
  layout->addWidget(pointSpace_);
  connect(pointSpace_, &QSpinBox::valueChanged, this, [this] {
    // The document receives the text, not the number; ShowState then writes back whatever value
    // the document kept.
    Run([this] { document_->EnterPointSpace(pointSpace_->cleanText().toStdString()); });
  });
  layout->addWidget(new QLabel("Sides of polygon", box));
  polygonSides_ = NumberSpinBox(kMinPolygonSides, box);
  layout->addWidget(polygonSides_);
  connect(polygonSides_, &QSpinBox::valueChanged, this, [this] {
    Run([this] { document_->EnterPolygonSides(polygonSides_->cleanText().toStdString()); });
  });
  copyObject_ = new QCheckBox("Copy object flag", box);
  layout->addWidget(copyObject_);
  // Sets the flag directly and refreshes, without going through Run.
  connect(copyObject_, &QCheckBox::toggled, this, [this](bool on) {
    document_->SetCopyObjectFlag(on);
    ShowState();
  });
  return box;
}

void PictureEditWindow::Run(const std::function<void()>& operation) {
  // Every operation is followed by ShowState, so the widgets always show the document after a
  // change.
  operation();
  ShowState();
}

void PictureEditWindow::ChooseTool(DrawingTool tool) {
  Run([this, tool] { editor_->ChooseTool(tool); });
}

void PictureEditWindow::ChoosePaletteCell(int column, int row) {
  Run([this, column, row] { document_->SelectPaletteCell(column, row); });
}

void PictureEditWindow::Play() {
  const QPointer<QLabel> message(message_);
  const Status started = StartDrawingPlayback(
      session_.host(), session_.live(), document_->CopyForPlay(),
      toolbar_->invertXAction()->isChecked(), toolbar_->invertYAction()->isChecked(),
      [message](const std::string& text) {
        // The status callback posts the text to qApp's thread as a queued call; the QPointer check
        // drops text that arrives after the label is gone.
        QMetaObject::invokeMethod(
            qApp,
            [message, shown = QString::fromStdString(text)] {
              if (message)
                message->setText(shown);
            },
            Qt::QueuedConnection);
      });
  // A failed start is shown as an error box.
  if (!started.ok())
    ShowError(started.error());
}

void PictureEditWindow::LoadDrawing(const std::filesystem::path& file) {
  Run([this, &file] { document_->LoadDrawingFile(file); });
}

bool PictureEditWindow::AgreeToClose() {
  // The session's close guard asks the same question as closeEvent.
  return document_->CloseQuery().closes;
}

void PictureEditWindow::RepaintCanvas() {
  canvas_->update();
  ShowState();
}

void PictureEditWindow::ShowState() {
  const PictureDocument& d = *document_;
  lastX_->setNum(d.lastClick().x);
  lastY_->setNum(d.lastClick().y);
  mouseX_->setNum(d.mousePosition().x);
  mouseY_->setNum(d.mousePosition().y);
  // The point count is the sum of all objects' sizes.
  std::size_t points = 0;
  for (const DrawingObject& object : d.drawing())
    points += object.size();
  pointCount_->setNum(static_cast<int>(points));
  fileName_->setText(QString::fromStdString(d.fileNameLabel()));

  palette_->ShowChosen(d.currentColour());

  {
    // The blockers keep setValue and setChecked from firing valueChanged or toggled, which would
    // send the values back to the document and call ShowState again.
    const QSignalBlocker blockSpace(pointSpace_);
    const QSignalBlocker blockSides(polygonSides_);
    const QSignalBlocker blockFlag(copyObject_);
    const QSignalBlocker blockFlagItem(copyObjectAction_);
    pointSpace_->setValue(d.pointSpace());
    polygonSides_->setValue(d.polygonSides());
    copyObject_->setChecked(d.copyObjectFlag());
    copyObjectAction_->setChecked(d.copyObjectFlag());
  }

  const int tool = static_cast<int>(editor_->activeTool());
  // If the active tool has a button, that button is checked; otherwise the checked button is
  // cleared, which an exclusive group does not allow, so exclusivity is turned off around it.
  if (QAbstractButton* button = tools_->button(tool)) {
    button->setChecked(true);
  } else if (QAbstractButton* checked = tools_->checkedButton()) {
    tools_->setExclusive(false);
    checked->setChecked(false);
    tools_->setExclusive(true);
  }
  // Confinement follows whatever the last action left in the document.
  canvas_->FollowCursorConfinement();
}

void PictureEditWindow::ShowMessage(const std::string& text) {
  message_->setText(QString::fromStdString(text));
}

DialogAnswer PictureEditWindow::AskQuestion(const std::string& text) {
  return dialogs_.ask(text);
}

std::optional<std::filesystem::path> PictureEditWindow::ChooseFile(
    const FileDialogRequest& request) {
  return dialogs_.chooseFile(request);
}

void PictureEditWindow::CanvasChanged() {
  if (canvas_)  // null while the document is made
    canvas_->update();
}

void PictureEditWindow::ShowError(const std::string& text) {
  dialogs_.showError(text);
}

void PictureEditWindow::OpenTextWindow() {
  // Emitted on windowMenus_ as if its Text Edit item had been picked.
  emit windowMenus_->mainButtonRequested(MainButton::kTextPlay);
}

bool PictureEditWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress)
    return QMainWindow::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only key presses on widgets in this window are handled; other windows keep their keys.
  if (!widget || widget->window() != this)
    return QMainWindow::eventFilter(watched, event);
  const std::optional<char> key = EditorKey(*static_cast<QKeyEvent*>(event));
  if (!key)
    return QMainWindow::eventFilter(watched, event);
  Run([this, key] { editor_->KeyPress(*key); });
  // Returning true consumes the key, so the focused widget never sees it.
  return true;
}

void PictureEditWindow::closeEvent(QCloseEvent* event) {
  const CloseResult result = document_->CloseQuery();
  if (!result.closes) {
    event->ignore();
    return;
  }
  // Stored for EditPointsModally, which reads it after its loop ends.
  modalResult_ = result.modalResult;
  event->accept();
  // Ends the nested loop of EditPointsModally, if one is running.
  if (modalLoop_)
    modalLoop_->quit();
}

std::optional<Drawing> PictureEditWindow::EditPointsModally(const Drawing& points,
                                                            const std::filesystem::path& path) {
  Run([&] { document_->BeginPointEdit(points, path, path.filename().string()); });
  // Starts at kNo, so a close that does not set kYes returns nothing.
  modalResult_ = DialogAnswer::kNo;
  // The window is hidden before its modality changes, because Qt applies modality when a window is
  // shown.
  hide();
  setWindowModality(Qt::ApplicationModal);
  show();
  QEventLoop loop;
  modalLoop_ = &loop;
  // Blocks until closeEvent accepts a close and quits the loop.
  loop.exec();
  modalLoop_ = nullptr;
  hide();
  // Back to non-modal, so the window behaves normally when it is opened again.
  setWindowModality(Qt::NonModal);
  if (modalResult_ != DialogAnswer::kYes)
    return std::nullopt;
  return document_->PointEditResult();
}

}  // namespace ravix
