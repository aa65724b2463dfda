/*
 * Qt main window of the converter. It has five columns for drawing files, the convert list, the
 * ILDA folders and files, the merge list and the frame lists, above a message row with colour and
 * format choices. Every widget action calls into model_, and ShowState then copies the whole model
 * back into the widgets; Shown wraps an action with that refresh. Long conversions go through
 * Convert, which runs them under a wait cursor after clearing the message, while Ask and the
 * reduction dialog hand the normal cursor back. A timer animates the ILDA preview while the window
 * is visible and the preview is on.
 */
#include "drawing/ui/converter_window.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "core/ui/choice_box.hpp"
#include "core/ui/delete_key_filter.hpp"
#include "core/ui/file_names.hpp"
#include "core/ui/list_boxes.hpp"
#include "core/ui/preview_picture.hpp"
#include "core/ui/push_buttons.hpp"
#include "core/ui/qpainter_canvas.hpp"
#include "drawing/preview_drawing.hpp"
#include "drawing/ui/frame_reduction_window.hpp"
#include "drawing/ui/half_scale_preview.hpp"
#include "drawing/ui/name_list_view.hpp"
#include "output/desktop_session.hpp"

namespace ravix {
namespace {

constexpr int kIldaPreviewPeriodMs = 20;
constexpr int kFolderTreeHeight = 140;
constexpr int kDriveBoxCharacters = 12;

// The lambda holds `name` by reference, so that string must outlive the box; here it is a model_
// field. Only user edits (textEdited) write to it, so ShowState's setText does not loop back into
// the model.
QLineEdit* AddNameBox(QVBoxLayout& layout, QWidget* parent, const char* caption,
                      const char* objectName, std::string& name) {
  if (caption)
    layout.addWidget(new QLabel(caption, parent));
  auto* box = new QLineEdit(parent);
  box->setObjectName(objectName);
  QObject::connect(box, &QLineEdit::textEdited, parent,
                   [&name](const QString& text) { name = text.toStdString(); });
  layout.addWidget(box);
  return box;
}

// Maps a format to its combo-box row, falling back to row 0 when the format is not listed.
int FormatItemIndex(IldaFormat format) {
  for (std::size_t i = 0; i < kIldaFormatItems.size(); ++i) {
    if (kIldaFormatItems[i].format == format)
      return static_cast<int>(i);
  }
  return 0;
}

// Renders through a Canvas into a square image the size of the half-scale previews.
QPixmap Picture(const std::function<void(Canvas&)>& draw) {
  return QPixmap::fromImage(CanvasPicture(kHalfScalePreviewSize, draw));
}

// Runs under the wait cursor.
class BusyCursor {
 public:
  // Pushes the wait cursor for the object's lifetime, and the destructor pops it even when the
  // work throws.
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Gives the normal cursor back while a question or window waits for the user.
class CursorPause {
 public:
  // Pops the wait cursor for its own lifetime and pushes it back on destruction. Nested inside a
  // BusyCursor, it leaves Qt's override-cursor stack balanced.
  CursorPause() { QApplication::restoreOverrideCursor(); }
  ~CursorPause() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  CursorPause(const CursorPause&) = delete;
  CursorPause& operator=(const CursorPause&) = delete;
};

}  // namespace

ConverterWindow::ConverterWindow(const Workspace& workspace, QWidget* parent)
    : QMainWindow(parent), model_(workspace) {
  setWindowTitle(kConverterCaption);
  // The model gets the progress reporter before any conversion can run.
  model_.progress = progress_.Report();
  BuildMenus();
  auto* central = new QWidget(this);
  auto* rows = new QVBoxLayout(central);
  auto* columns = new QHBoxLayout;
  columns->addWidget(BuildDrawingList());
  columns->addWidget(BuildConvertList());
  columns->addWidget(BuildIldaList());
  columns->addWidget(BuildMergeList());
  columns->addWidget(BuildFrameLists());
  rows->addLayout(columns, 1);
  rows->addWidget(BuildMessageRow());
  setCentralWidget(central);

  // Every 20 ms the model advances its preview by one step. Only the ILDA picture is redrawn, not
  // the whole state.
  ildaTimer_.setInterval(kIldaPreviewPeriodMs);
  connect(&ildaTimer_, &QTimer::timeout, this, [this] {
    model_.AdvanceIldaPreview();
    ShowIldaPreview();
  });
  // ShowState dereferences every widget pointer, so it may only run after all the Build functions
  // above.
  ShowState();
}

void ConverterWindow::BuildMenus() {
  // Adds a menu action that runs `run` when triggered.
  const auto item = [this](QMenu* menu, const char* caption, const std::function<void()>& run) {
    connect(menu->addAction(caption), &QAction::triggered, this, run);
  };
  QMenu* lists = menuBar()->addMenu("List(&L)");
  item(lists, "Find Drawing(&D)", [this] { FindDrawing(); });
  item(lists, "Find ILD(&I)", [this] { FindIlda(); });
  lists->addSeparator();
  item(lists, "Refresh Drawing(&E)", Shown([this] { model_.drawingFiles.Refresh(); }));
  item(lists, "Refresh ILD(&U)", Shown([this] { model_.ildaFiles.Refresh(); }));

  windowMenus_ =
      new WindowMenus(*menuBar(), {.windows = {{"Quick Edit(&P)", MainButton::kQuickPlay},
                                               {"Pic Edit(&D)", MainButton::kPictureEdit},
                                               {"Segment Edit(&Y)", MainButton::kSegmentEdit},
                                               {"Show Edit(&U)", MainButton::kShowEdit},
                                               {"Text Edie", MainButton::kTextPlay}},
                                   .mainWindow = "Main windows(&K)",
                                   .detectDevice = "Detect device(&D)",
                                   .selectDevice = "Select device(&E)",
                                   .exitSystem = "Exit system(&X)",
                                   .about = "about(&A)..."});
}

QWidget* ConverterWindow::BuildDrawingList() {
  auto* box = new QGroupBox("Drawing List", this);
  auto* layout = new QVBoxLayout(box);
  drawingList_ = AddList(*layout, box, "drawingList");
  // A toggling click flips the row in the name list's selection. A plain click makes that row the
  // model's current file.
  TakeClicks(*drawingList_, model_.drawingFiles,
             [this](std::size_t row) { model_.SelectDrawingFile(row); });
  const auto add = Shown([this] { model_.AddSelectedDrawings(); });
  const auto insert = Shown([this] { model_.InsertSelectedDrawings(); });
  const auto remove = Shown([this] { model_.DeleteCurrentDrawingFile(); });
  const auto refresh = Shown([this] { model_.drawingFiles.Refresh(); });
  connect(drawingList_, &QListWidget::itemDoubleClicked, this, add);
  // Pressing Delete in the list runs the same remove as the popup item.
  drawingList_->installEventFilter(new DeleteKeyFilter(this, remove));
  AddPopupItem(*drawingList_, "Add", add);
  AddPopupItem(*drawingList_, "Insert", insert);
  AddPopupItem(*drawingList_, "remove", remove);
  AddPopupItem(*drawingList_, "refresh", refresh);

  drawingPreview_ =
      AddHalfScalePreview(*layout, box, "Pointcount", "drawingPreview", "drawingPointCount");
  AddButton(*layout, box, "Find Drawing", "findDrawing", [this] { FindDrawing(); });
  return box;
}

QWidget* ConverterWindow::BuildConvertList() {
  auto* box = new QGroupBox("Drawing convert list", this);
  auto* layout = new QVBoxLayout(box);
  convertList_ = AddList(*layout, box, "convertList");
  TakeClicks(*convertList_, model_.convertList,
             [this](std::size_t row) { model_.SelectConvertEntry(row); });
  const auto remove = Shown([this] { model_.RemoveConvertEntry(); });
  const auto clear = Shown([this] { model_.convertList.Clear(); });
  connect(convertList_, &QListWidget::itemDoubleClicked, this, remove);
  convertList_->installEventFilter(new DeleteKeyFilter(this, remove));
  AddPopupItem(*convertList_, "remove Drawing", remove);
  AddPopupItem(*convertList_, "clear", clear);

  AddListButtons(
      *layout, box,
      {
          {"Add", "addDrawing", Shown([this] { model_.AddSelectedDrawings(); })},
          {"Insert", "insertDrawing", Shown([this] { model_.InsertSelectedDrawings(); })},
          {"Remove", "removeDrawing", remove},
          {"Up", "upDrawing", Shown([this] { model_.convertList.MoveCurrentUp(); })},
          {"Down", "downDrawing", Shown([this] { model_.convertList.MoveCurrentDown(); })},
      });

  newIldaName_ =
      AddNameBox(*layout, box, "New Ilda Filename", "newIldaName", model_.newIldaFileName);
  AddButton(*layout, box, "Drawing convert list->ILD", "convertToIlda", [this] {
    // Ask is passed in, so the model can put yes/no questions to the user in the middle of a
    // conversion.
    Convert([this] { model_.ConvertListToIlda([this](std::string_view q) { return Ask(q); }); });
  });
  frameListName_ = AddNameBox(*layout, box, nullptr, "frameListName", model_.frameListName);
  AddButton(*layout, box, "Convert list->Frame list", "convertToFrameList",
            [this] { Convert([this] { model_.ConvertListToFrameList(); }); });
  return box;
}

QWidget* ConverterWindow::BuildIldaFolders(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  drives_ = new QComboBox(box);
  drives_->setObjectName("ildaDrives");
  // Long mount points must not widen the column.
  drives_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  drives_->setMinimumContentsLength(kDriveBoxCharacters);
  // Only volumes whose root path is an existing directory are offered.
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (QFileInfo(volume.rootPath()).isDir())
      drives_->addItem(volume.rootPath());
  }
  layout->addWidget(drives_);
  const auto moveTo = [this](const QString& folder) {
    model_.SetIldaFolder(PathFromQString(folder));
    ShowState();
    ShowIldaFolder();
  };
  // Picking a drive roots the tree at that drive and moves the ILDA file list there.
  connect(drives_, &QComboBox::textActivated, this, [this, moveTo](const QString& drive) {
    RootFolderTree(drive);
    moveTo(drive);
  });

  folders_ = new QFileSystemModel(this);
  // Only folders and drives are shown, without the . and .. entries.
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  folderTree_ = new QTreeView(box);
  folderTree_->setObjectName("ildaFolders");
  folderTree_->setModel(folders_);
  folderTree_->setHeaderHidden(true);
  // Hides every column but the first, so only folder names show.
  for (int column = 1; column < folders_->columnCount(); ++column)
    folderTree_->hideColumn(column);
  folderTree_->setFixedHeight(kFolderTreeHeight);
  layout->addWidget(folderTree_);
  connect(folderTree_, &QTreeView::clicked, this,
          [this, moveTo](const QModelIndex& index) { moveTo(folders_->filePath(index)); });
  // The tree fills in as the model reads the folders: each folder on the way to
  // the list's folder shows it again.
  connect(folders_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    // A folder counts when the list's folder path starts with it. Each ancestor that finishes
    // loading lets ShowIldaFolder expand one more level.
    if (IldaFolderPath().startsWith(loaded))
      ShowIldaFolder();
  });
  // The tree opens among the workspace's folders, on the list's folder.
  RootFolderTree(QFileInfo(IldaFolderPath()).absolutePath());
  ShowIldaFolder();
  return box;
}

QWidget* ConverterWindow::BuildIldaList() {
  auto* box = new QGroupBox("ILDA lib", this);
  auto* layout = new QVBoxLayout(box);

  layout->addWidget(BuildIldaFolders(box));

  ildaList_ = AddList(*layout, box, "ildaList");
  TakeClicks(*ildaList_, model_.ildaFiles, [this](std::size_t row) { model_.SelectIldaFile(row); });
  const auto add = Shown([this] { model_.AddSelectedIldaFiles(); });
  const auto remove = Shown([this] { model_.DeleteCurrentIldaFile(); });
  connect(ildaList_, &QListWidget::itemDoubleClicked, this, add);
  ildaList_->installEventFilter(new DeleteKeyFilter(this, remove));
  AddPopupItem(*ildaList_, "Add ILD", add);
  AddPopupItem(*ildaList_, "Insert ILD", Shown([this] { model_.InsertSelectedIldaFiles(); }));
  AddPopupItem(*ildaList_, "remove", remove);
  // Both popup items go through SetIldaPreview, the same as the checkbox, so the checkbox and the
  // timer follow.
  AddPopupItem(*ildaList_, "preview", [this] { SetIldaPreview(true); });
  AddPopupItem(*ildaList_, "Stop preview", [this] { SetIldaPreview(false); });
  AddPopupItem(*ildaList_, "Refresh", Shown([this] { model_.ildaFiles.Refresh(); }));

  ildaSize_ = new QLabel(box);
  ildaSize_->setObjectName("ildaSize");
  layout->addWidget(ildaSize_);
  ildaPreview_ = new QCheckBox("Pre ild ", box);
  ildaPreview_->setObjectName("ildaPreviewOn");
  layout->addWidget(ildaPreview_);
  // clicked carries the new checked state straight into SetIldaPreview.
  connect(ildaPreview_, &QCheckBox::clicked, this, &ConverterWindow::SetIldaPreview);

  const PreviewPicture preview =
      AddHalfScalePreview(*layout, box, "Pointcount", "ildaPreview", "ildaPointCount");
  ildaPicture_ = preview.picture;
  ildaPointCount_ = preview.pointCount;
  AddButton(*layout, box, "Find ILD", "findIld", [this] { FindIlda(); });
  AddButton(*layout, box, "Frame list<-ILD", "ildaToFrameList", [this] { IldaToFrameList(); });
  return box;
}

QWidget* ConverterWindow::BuildMergeList() {
  auto* box = new QGroupBox("Merge image list", this);
  auto* layout = new QVBoxLayout(box);
  mergeList_ = AddList(*layout, box, "mergeList");
  TakeClicks(*mergeList_, model_.mergeList,
             [this](std::size_t row) { model_.mergeList.Select(row); });
  const auto remove = Shown([this] { model_.mergeList.RemoveSelected(); });
  connect(mergeList_, &QListWidget::itemDoubleClicked, this, remove);
  AddPopupItem(*mergeList_, "remove ILD", remove);
  const auto clear = Shown([this] { model_.mergeList.Clear(); });
  AddPopupItem(*mergeList_, "clear", clear);

  AddListButtons(*layout, box,
                 {
                     {"Add", "addIld", Shown([this] { model_.AddSelectedIldaFiles(); })},
                     {"Remove", "removeIld", remove},
                     {"Insert", "insertIld", Shown([this] { model_.InsertSelectedIldaFiles(); })},
                     {"Up", "upIld", Shown([this] { model_.mergeList.MoveCurrentUp(); })},
                     {"Down", "downIld", Shown([this] { model_.mergeList.MoveCurrentDown(); })},
                     {"Clear", "clearIld", clear},
                 });

  mergedIldaName_ = AddNameBox(*layout, box, "New biner ILDA filename", "mergedIldaName",
                               model_.mergedIldaFileName);
  AddButton(*layout, box, "Merge File", "mergeFile", [this] {
    Convert([this] { model_.MergeIldaList([this](std::string_view q) { return Ask(q); }); });
  });
  return box;
}

QWidget* ConverterWindow::BuildFrameLists() {
  auto* box = new QGroupBox("Frame List", this);
  auto* layout = new QVBoxLayout(box);
  frameLists_ = AddList(*layout, box, "frameLists");
  // Frame lists take no toggling. Every click selects the row.
  ForwardRowClicks(*frameLists_, [this](std::size_t row, bool) {
    model_.frameLists.Select(row);
    ShowState();
  });
  // Explosion runs under Convert, from both the popup item and the button.
  const auto explode = [this] { Convert([this] { model_.ExplodeSelectedFrameList(); }); };
  AddPopupItem(*frameLists_, "explosion", explode);
  AddPopupItem(*frameLists_, "refresh", Shown([this] { model_.frameLists.Refresh(); }));
  AddButton(*layout, box, "<--   Explosion the frame list", "explode", explode);
  return box;
}

QWidget* ConverterWindow::BuildMessageRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  AddButton(*layout, row, "Refresh All list", "refreshAll", Shown([this] { model_.RefreshAll(); }));
  layout->addWidget(new QLabel("Message:", row));
  message_ = new QLabel(row);
  message_->setObjectName("message");
  layout->addWidget(message_, 1);
  AddIldaChoices(*layout, row);
  return row;
}

void ConverterWindow::AddIldaChoices(QHBoxLayout& layout, QWidget* parent) {
  ildaColours_ = AddChoiceBox(layout, parent, "Colours", "ildaColours", kIldaColoursItems, 0,
                              [this](int index) {
                                model_.SetIldaColours(static_cast<IldaColours>(index));
                                ShowState();
                              });
  std::vector<const char*> formats;
  for (const IldaFormatItem& item : kIldaFormatItems)
    formats.push_back(item.caption);
  ildaFormat_ =
      AddChoiceBox(layout, parent, "ILDA format", "ildaFormat", formats, 0,
                   [this](int index) { model_.ildaFormat = kIldaFormatItems[index].format; });
}

void ConverterWindow::UseSettings(DesktopSession& session) {
  model_.LoadIldaSettings(session.settings());
  ShowState();
  // The session can outlive the window. The QPointer turns a destroyed window into a writer that
  // does nothing.
  const QPointer<ConverterWindow> self(this);
  session.AddSettingsWriter([self](SettingsFile& settings) {
    if (self)
      self->model_.SaveIldaSettings(settings);
  });
}

template <class Names>
void ConverterWindow::TakeClicks(QListWidget& list, Names& names,
                                 std::function<void(std::size_t)> select) {
  // The bool from ForwardRowClicks chooses between toggling the row in the selection and selecting
  // it.
  ForwardRowClicks(list, [this, &names, select = std::move(select)](std::size_t row, bool toggle) {
    if (toggle)
      names.ToggleSelected(row);
    else
      select(row);
    ShowState();
  });
}

std::function<void()> ConverterWindow::Shown(std::function<void()> run) {
  // Moves `run` into the closure. Every action built with Shown refreshes every widget afterwards.
  return [this, run = std::move(run)] {
    run();
    ShowState();
  };
}

void ConverterWindow::ShowState() {
  ShowNameList(*drawingList_, model_.drawingFiles);
  ShowNameList(*convertList_, model_.convertList);
  ShowNameList(*ildaList_, model_.ildaFiles);
  ShowNameList(*mergeList_, model_.mergeList);
  ShowNameList(*frameLists_, model_.frameLists);
  // setText does not emit textEdited, so refreshing the name boxes does not write back into the
  // model.
  newIldaName_->setText(QString::fromStdString(model_.newIldaFileName));
  mergedIldaName_->setText(QString::fromStdString(model_.mergedIldaFileName));
  frameListName_->setText(QString::fromStdString(model_.frameListName));
  ildaSize_->setText(QString::fromStdString(model_.selectedIldaSizeText()));
  ildaList_->setToolTip(QString::fromStdString(model_.selectedIldaSizeHint()));
  ildaPreview_->setChecked(model_.ildaPreviewOn());
  message_->setText(QString::fromStdString(model_.message));
  ildaColours_->setCurrentIndex(static_cast<int>(model_.ildaColours()));
  ildaFormat_->setCurrentIndex(FormatItemIndex(model_.ildaFormat));
  // Redraws both previews and then starts or stops the timer, since the preview flag may just have
  // changed.
  ShowPreviews();
  RunIldaTimer();
}

QString ConverterWindow::IldaFolderPath() const {
  return QFileInfo(PathToQString(model_.ildaFiles.folder())).absoluteFilePath();
}

void ConverterWindow::ShowIldaFolder() {
  const QString path = IldaFolderPath();
  // Selects the drive holding the folder. findText returns -1 for an unlisted volume, which leaves
  // no drive selected.
  drives_->setCurrentIndex(drives_->findText(QStorageInfo(path).rootPath()));
  const QModelIndex folder = folders_->index(path);
  // Expands every ancestor so the folder is visible. Levels the model has not read yet are
  // expanded later through directoryLoaded.
  for (QModelIndex up = folder.parent(); up.isValid(); up = up.parent())
    folderTree_->expand(up);
  folderTree_->setCurrentIndex(folder);
  folderTree_->scrollTo(folder);
}

void ConverterWindow::RootFolderTree(const QString& top) {
  // setRootPath makes the model start reading that folder. The view is then rooted at the same
  // index.
  folders_->setRootPath(top);
  folderTree_->setRootIndex(folders_->index(top));
}

void ConverterWindow::ShowPreviews() {
  ShowHalfScalePreview(drawingPreview_, model_.drawingPreview());
  ShowIldaPreview();
}

void ConverterWindow::ShowIldaPreview() {
  ildaPicture_->setPixmap(Picture([this](Canvas& canvas) { model_.DrawIldaPreview(canvas); }));
  ildaPointCount_->setNum(static_cast<int>(model_.ildaPreviewObject().size()));
}

void ConverterWindow::RunIldaTimer() {
  // The timer runs only while the window is shown and the model's preview is on, and stops in
  // every other case.
  if (isVisible() && model_.ildaPreviewOn())
    ildaTimer_.start();
  else
    ildaTimer_.stop();
}

void ConverterWindow::Convert(const std::function<void()>& conversion) {
  {
    // The braces restore the cursor and finish the progress report before ShowState redraws.
    const BusyCursor busy;
    model_.message.clear();
    conversion();
    progress_.Finish();
  }
  ShowState();
}

bool ConverterWindow::Ask(std::string_view question) {
  const CursorPause pause;
  // Yes gives true, and No or closing the box gives false.
  return QMessageBox::question(
             this, kConverterCaption,
             QString::fromUtf8(question.data(), static_cast<int>(question.size())),
             QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void ConverterWindow::IldaToFrameList() {
  // Without the reduction window there is nothing to pass the model, so the command does nothing.
  if (!reduction_)
    return;
  Convert([this] {
    // The model gets Ask, the reduction dialog's model, and a callback that shows the dialog
    // modally with the normal cursor and returns its result.
    model_.IldaToFrameList([this](std::string_view q) { return Ask(q); }, reduction_->model(),
                           [this](FrameReductionModel&) {
                             const CursorPause pause;
                             return reduction_->ShowModal();
                           });
  });
}

void ConverterWindow::FindDrawing() {
  bool ok = false;
  const QString answer = QInputDialog::getText(this, kFindDrawingTitle, kFindDrawingPrompt,
                                               QLineEdit::Normal, kFindDrawingDefault, &ok);
  // Cancelling the dialog leaves the model and the widgets as they were.
  if (!ok)
    return;
  model_.FindDrawing(answer.toStdString());
  ShowState();
}

void ConverterWindow::FindIlda() {
  bool ok = false;
  const QString answer = QInputDialog::getText(this, kFindIldaTitle, kFindIldaPrompt,
                                               QLineEdit::Normal, kFindIldaDefault, &ok);
  if (!ok)
    return;
  model_.FindIlda(answer.toStdString());
  ShowState();
}

void ConverterWindow::SetIldaPreview(bool on) {
  model_.SetIldaPreview(on);
  ShowState();
}

void ConverterWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The preview timer is restarted only if the model still has the preview on.
  RunIldaTimer();
}

void ConverterWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // A hidden window never animates, whatever the preview setting.
  ildaTimer_.stop();
}

}  // namespace ravix
