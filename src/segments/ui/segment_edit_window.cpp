/*
 * Builds the Segment Edit main window as a Qt view over SegmentEditModel. The window holds the
 * grid of segment rows, pages of drawing thumbnails with a colour palette, a preview picture, and
 * the segment's effect list beside an effect folder list. Commands go through Run, which calls the
 * model and then ShowModel to copy the whole model back into the widgets. showing_ is set during
 * that copy, so the change handlers of the grid and effect list ignore it. Playing starts through
 * the model, after which two single-shot timers drive SegmentPlayTimers: one feeds the loop's tick
 * flag, and the other draws the preview lines the loop publishes.
 */
#include "segments/ui/segment_edit_window.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/palette.hpp"
#include "core/preview_renderer.hpp"
#include "core/ui/push_buttons.hpp"
#include "core/ui/qpainter_canvas.hpp"
#include "core/ui/qt_dialogs.hpp"
#include "core/ui/render_video_caption.hpp"
#include "core/ui/standard_shortcuts.hpp"
#include "core/ui/thumbnail_slot.hpp"
#include "core/ui/window_menus.hpp"
#include "output/ui/colour_panel_group.hpp"
#include "output/ui/play_toolbar.hpp"
#include "segments/segment_player.hpp"

namespace ravix {
namespace {

constexpr int kPreviewSize = 256;
constexpr int kThumbnailSize = 64;
// Equals 4: a 256-unit drawing is drawn at a quarter of its size to fill a 64-pixel thumbnail.
constexpr int kThumbnailDivisor = kPreviewSize / kThumbnailSize;
constexpr int kThumbnailColumns = 10;
constexpr int kPicColumn = 4;
// "NUM", "time", "effect", "color" and "Pic".
constexpr std::array<int, 5> kGridColumnWidths = {40, 48, 80, 40, kThumbnailSize / 2 + 4};
// Mid grey marks a slot with no drawing, unlike the black background of a drawn one.
constexpr int kEmptyThumbnailGrey = 0x80;
constexpr auto kRelaxed = std::memory_order_relaxed;

// A black picture of `drawing` at 1 / `divisor` scale, blanked moves left out.
QImage DrawingPicture(int size, Drawing drawing, int divisor) {
  // The drawing is taken as a copy, so whatever DrawObject does to the objects it is given leaves
  // the caller's drawing unchanged.
  return CanvasPicture(size, [&](Canvas& canvas) {
    canvas.FillRectangle(0, 0, size, size, PaletteColour(kColourBlack));
    for (DrawingObject& object : drawing)
      DrawObject(canvas, object, 0, divisor);
  });
}

// The selected thumbnail's red frame, 2 pixels wide.
void DrawSelectedFrame(QImage& image) {
  QPainter painter(&image);
  painter.setPen(QPen(Qt::red, 2));
  // Inset by 1 so the 2-pixel pen, centred on the rectangle's edge, stays inside the image. On a
  // 64-pixel image the rectangle runs from 1 to 63 and the pen covers 0 to 64.
  painter.drawRect(QRectF(1, 1, image.width() - 2, image.height() - 2));
}

}  // namespace

// Only the question, text input and file hooks get Qt dialogs here. The hooks left empty make
// PickDrawings, EditDrawingPoints and EditEffect below return nullopt.
SegmentEditWindow::SegmentEditWindow(DesktopSession& session, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      hooks_{{},
             {},
             {},
             [this](const std::string& q) { return QtAsk(this, q); },
             [this](const std::string& caption, const std::string& prompt,
                    const std::string& initial) {
               bool ok = false;
               const QString text = QInputDialog::getText(
                   this, QString::fromStdString(caption), QString::fromStdString(prompt),
                   QLineEdit::Normal, QString::fromStdString(initial), &ok);
               // A cancelled dialog gives nullopt. An accepted empty entry gives an empty string,
               // not nullopt.
               return ok ? std::optional(text.toStdString()) : std::nullopt;
             },
             [this](const FileDialogRequest& r) { return QtChooseFile(this, r); }},
      message_(new QLabel(this)),
      toolbar_(new PlayToolbar(this)),
      preview_(kPreviewSize, kPreviewSize, QImage::Format_RGB32) {
  setWindowTitle(kSegmentEditCaption);
  preview_.fill(Qt::black);
  // The model is made in the body, once the widgets' members exist. It gets the workspace, this
  // window as its host, and the result of FindPlayerOnPath.
  model_ = std::make_unique<SegmentEditModel>(session.workspace(), *this, FindPlayerOnPath());
  addToolBar(toolbar_);
  // Toolbar toggles are tied to the shared play settings. Its Play action and added settings
  // action reach this window's Play and a settings request tagged kOwnerSegmentEdit.
  ConnectPlayToggles(*toolbar_, session_.playSettings());
  connect(toolbar_->playAction(), &QAction::triggered, this, &SegmentEditWindow::Play);
  connect(toolbar_->AddSettingsAction(), &QAction::triggered, this,
          [this] { emit playSettingsRequested(kOwnerSegmentEdit); });
  BuildMenus();

  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  columns->addWidget(BuildGridSide(), 1);
  columns->addWidget(BuildDrawingSide());
  columns->addWidget(BuildEffectSide());
  setCentralWidget(central);
  statusBar()->addWidget(new QLabel("Message:", this));
  statusBar()->addWidget(message_, 1);
  // Shows the model's starting message before the widgets are filled by ShowModel at the end of
  // the constructor.
  ShowMessage(model_->message());

  // Both timers are single-shot and restarted only by their own handlers. Each next interval
  // therefore comes from SegmentPlayTimers, and a timer stops simply by not being restarted.
  tickTimer_.setSingleShot(true);
  previewTimer_.setSingleShot(true);
  connect(&tickTimer_, &QTimer::timeout, this, &SegmentEditWindow::OnTickTimer);
  connect(&previewTimer_, &QTimer::timeout, this, &SegmentEditWindow::OnPreviewTimer);

  PlaySettingsPanel& panel = session_.playSettings();
  // The panel is given the channel's selectedColour atomic. The destructor removes it again while
  // the model and its channel still exist.
  panel.AddColourModeTarget(model_->channel->selectedColour);
  // Through these two owner targets, each built over the toolbar, the settings panel can start
  // this window's segment play or its drawing play.
  panel.Targets().Set(kOwnerSegmentEdit, ToolbarOwnerTarget(*toolbar_, [this] { Play(); }));
  panel.Targets().Set(kOwnerSegmentEditSecondPlay,
                      ToolbarOwnerTarget(*toolbar_, [this] { PlaySelectedDrawing(); }));
  ShowModel();
}

SegmentEditWindow::~SegmentEditWindow() {
  // Stops any play first, then clears the two owner targets and the colour target set in the
  // constructor.
  StopPlay(session_.live().control);
  PlaySettingsPanel& panel = session_.playSettings();
  panel.Targets().Set(kOwnerSegmentEdit, {});
  panel.Targets().Set(kOwnerSegmentEditSecondPlay, {});
  panel.RemoveColourModeTarget(model_->channel->selectedColour);
}

void SegmentEditWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("File(&F)");
  // Menu commands run through Run, so the view is redrawn from the model after each one.
  const auto add = [this](QMenu* menu, const char* caption, std::function<void()> command) {
    connect(menu->addAction(caption), &QAction::triggered, this,
            [this, command = std::move(command)] { Run(command); });
  };
  StandardShortcuts& keys = StandardShortcuts::Of(*this);
  // Each file command is bound both to its menu entry and to its standard shortcut, and both paths
  // go through Run.
  const auto fileCommand = [&](const char* caption, StandardKey key,
                               std::function<void()> command) {
    add(file, caption, command);
    keys.Add(key, [this, command] { Run(command); });
  };
  fileCommand("New Segmeng(&D)", StandardKey::kNew, [this] { model_->New(); });
  fileCommand("Open Segmen(&O)", StandardKey::kOpen, [this] { model_->Open(); });
  fileCommand("Save Segment(&S)", StandardKey::kSave, [this] { model_->Save(); });
  fileCommand("Save as Segment((&A)", StandardKey::kSaveAs, [this] { model_->SaveAs(); });
  // Rendering is left to whoever listens for renderRequested, given the current segment path.
  connect(file->addAction(kRenderVideoCaption), &QAction::triggered, this,
          [this] { emit renderRequested(model_->segmentPath()); });
  connect(file->addAction("close(&C)"), &QAction::triggered, this, &QWidget::close);

  // Each colour menu entry calls ChooseColour with its panel code, the same path the palette
  // panels take.
  QMenu* colour = menuBar()->addMenu("color(&C)");
  for (const ColourPanelSpec& item : kSegmentColourMenuItems)
    connect(colour->addAction(item.caption), &QAction::triggered, this,
            [this, code = item.code] { ChooseColour(code); });
  BuildRunMenu();
  windowMenus_ =
      new WindowMenus(*menuBar(), {.windows = {{"Pic Edit(&D)", MainButton::kPictureEdit},
                                               {"Quick play", MainButton::kQuickPlay},
                                               {"Show Edit(&U)", MainButton::kShowEdit},
                                               {"Converter(&I)", MainButton::kConverter},
                                               {"Text Edit", MainButton::kTextPlay}},
                                   .mainWindow = "main window(&K)",
                                   .detectDevice = "Detect device(&D)",
                                   .selectDevice = "Selected device(&E)",
                                   .exitSystem = "exit system(&X)",
                                   .about = "about(&A)..."});
}

// The Run menu's toggles set their flags from their own check marks.
void SegmentEditWindow::BuildRunMenu() {
  QMenu* search = menuBar()->addMenu("Search(&S)");
  connect(search->addAction("Find Drawing(&D)"), &QAction::triggered, this,
          &SegmentEditWindow::Play);
  search->addAction("Find Segment(&I)");
  QMenu* run = menuBar()->addMenu("Run(&T)");
  run->addAction("Play(&P)");
  connect(run->addAction("Stop(&S)"), &QAction::triggered, this,
          [this] { session_.playSettings().Stop(); });
  PlaySettingsPanel& panel = session_.playSettings();
  const auto toggle = [&](const char* caption, void (PlaySettingsPanel::*set)(bool)) {
    QAction* action = run->addAction(caption);
    action->setCheckable(true);
    // Each toggle hands its new check state to its panel setter through a member pointer. For
    // example, checking Loop calls SetLoop(true).
    connect(action, &QAction::toggled, this, [p = &panel, set](bool on) { (p->*set)(on); });
  };
  toggle("Loop(&L)", &PlaySettingsPanel::SetLoop);
  toggle("Pause(&B)", &PlaySettingsPanel::SetPaused);
  toggle("Horizontal invert(&H)", &PlaySettingsPanel::SetInvertX);
  toggle("vetical invert(&V)", &PlaySettingsPanel::SetInvertY);
  connect(run->addAction("play settings(&O)..."), &QAction::triggered, this,
          [this] { emit playSettingsRequested(kOwnerSegmentEdit); });
  run->addAction("refresh drawing(&E)");
  run->addAction("refresh Segmen(&U)");
}

QWidget* SegmentEditWindow::BuildGridSide() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);

  segmentName_ = new QLineEdit(box);
  // Read-only: the name comes from the model and is rewritten by every ShowModel.
  segmentName_->setReadOnly(true);
  layout->addWidget(segmentName_);
  auto* fileRow = new QHBoxLayout;
  AddButton(*fileRow, box, "New", "New", [this] { Run([this] { model_->New(); }); });
  AddButton(*fileRow, box, "Open", "Open", [this] { Run([this] { model_->Open(); }); });
  AddButton(*fileRow, box, "Save", "Save", [this] { Run([this] { model_->Save(); }); });
  AddButton(*fileRow, box, "Save As", "Save As", [this] { Run([this] { model_->SaveAs(); }); });
  layout->addLayout(fileRow);

  grid_ = new QTableWidget(0, 5, box);
  grid_->setObjectName("grid");
  grid_->setHorizontalHeaderLabels({"NUM", "time", "effect", "color", "Pic"});
  // Rows can be dragged by their header. The sectionMoved handler below undoes the header move and
  // reorders the model instead.
  grid_->verticalHeader()->setSectionsMovable(true);
  // 36 pixels: the half-size 32-pixel Pic image plus 4.
  grid_->verticalHeader()->setDefaultSectionSize(kThumbnailSize / 2 + 4);
  for (int column = 0; column <= kPicColumn; ++column)
    grid_->setColumnWidth(column, kGridColumnWidths[static_cast<std::size_t>(column)]);
  grid_->setMinimumWidth(240);
  grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* remove = new QAction("remove", grid_);
  grid_->addAction(remove);
  connect(remove, &QAction::triggered, this, [this] { Run([this] { model_->RemoveRow(); }); });
  connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // Ignored while ShowModel fills the grid, and for the Pic column. An edited NUM cell redraws
    // only that row's Pic, without a full refresh.
    if (showing_ || column >= kPicColumn)
      return;
    // Columns 0 to 3 follow the order of SegmentColumn, so the column index converts directly to
    // the enum.
    model_->grid.SetCell(static_cast<std::size_t>(row), static_cast<SegmentColumn>(column),
                         grid_->item(row, column)->text().toStdString());
    if (column == static_cast<int>(SegmentColumn::kNum))
      ShowPic(row);
  });
  // Only a row the user chooses is passed to SelectRow. Rows set by ShowGrid are skipped through
  // showing_.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (!showing_ && row >= 0)
      Run([this, row] { model_->SelectRow(static_cast<std::size_t>(row)); });
  });
  // A dragged row: the header's order is put back and the model moves the row.
  connect(grid_->verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
    QHeaderView* header = grid_->verticalHeader();
    {
      const QSignalBlocker blocker(header);
      // Moving the section back with the header's signals blocked keeps the visual order equal to
      // the model order and stops this handler from running again. ShowModel then redraws the rows
      // in the model's new order.
      header->moveSection(to, from);
    }
    Run([this, from, to] {
      // from and to are the old and new visual positions from sectionMoved. With the header
      // restored, they are the model's row indices.
      model_->grid.MoveRow(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    });
  });
  layout->addWidget(grid_, 1);

  // Each list button runs its grid command through Run, so the grid and the current row are
  // redrawn from the model afterwards.
  AddListButtons(
      *layout, box,
      {{"Remove", "Remove", [this] { Run([this] { model_->RemoveRow(); }); }},
       {"Up", "Up", [this] { Run([this] { model_->RowUp(); }); }},
       {"Down", "Down", [this] { Run([this] { model_->RowDown(); }); }},
       {"Add to Seg", "Add to Seg", [this] { Run([this] { model_->AddToSegment(); }); }},
       {"Insert to Seg", "Insert to Seg", [this] { Run([this] { model_->InsertToSegment(); }); }}});

  auto* fields = new QGridLayout;
  time_ = new QLineEdit(box);
  time_->setObjectName("Time");
  // Stored as typed. ShowModel writes the model's field back after each command run through Run.
  connect(time_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_->timeField = text.toStdString(); });
  music_ = new QLineEdit(box);
  music_->setObjectName("Music");
  connect(music_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_->musicField = text.toStdString(); });
  fields->addWidget(new QLabel("Time", box), 0, 0);
  fields->addWidget(time_, 0, 1);
  fields->addWidget(new QLabel("Music", box), 1, 0);
  fields->addWidget(music_, 1, 1);
  fields->addWidget(
      NewButton(box, "Find...", "Find...", [this] { Run([this] { model_->FindMusic(); }); }), 1, 2);
  layout->addLayout(fields);
  return box;
}

QWidget* SegmentEditWindow::BuildDrawingSide() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);

  // The second menu bar, over the drawing list.
  auto* bar = new QMenuBar(box);
  const auto add = [this](QMenu* menu, const char* caption, std::function<void()> command) {
    connect(menu->addAction(caption), &QAction::triggered, this,
            [this, command = std::move(command)] { Run(command); });
  };
  // The frame list menu's commands act on the model's drawings, and each one refreshes the whole
  // view through Run.
  QMenu* frames = bar->addMenu("Frame list");
  add(frames, "New Frame list", [this] { model_->NewFrameList(); });
  add(frames, "Open frame file", [this] { model_->OpenFrameFile(); });
  add(frames, "Add Frame", [this] { model_->AddFrameFile(); });
  QMenu* save = frames->addMenu("Save");
  add(save, "All", [this] { model_->SaveFrames(FrameSaveRange::kAll); });
  add(save, "cur to end", [this] { model_->SaveFrames(FrameSaveRange::kCurrentToEnd); });
  add(save, "cur", [this] { model_->SaveFrames(FrameSaveRange::kCurrent); });
  add(frames, "Open or insert drawing", [this] { model_->OpenOrInsertDrawing(); });
  add(frames, "Delete frame", [this] { model_->DeleteFrame(); });
  QMenu* edit = bar->addMenu("Edit");
  add(edit, "Edit", [this] { model_->EditDrawing(); });
  add(edit, "Delete frame", [this] { model_->DeleteFrame(); });
  layout->addWidget(bar);

  auto* thumbnails = new QWidget(box);
  thumbnails->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The thumbnail area's right-click menu repeats model commands through Run. Its Play action
  // starts the selected drawing's preview directly.
  const auto popup = [&](const char* caption, std::function<void()> command) {
    auto* action = new QAction(caption, thumbnails);
    thumbnails->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, command = std::move(command)] { Run(command); });
  };
  popup("Add or insert drawing", [this] { model_->OpenOrInsertDrawing(); });
  popup("Add to Seg", [this] { model_->AddToSegment(); });
  popup("Insert to Seg", [this] { model_->InsertToSegment(); });
  popup("Edit", [this] { model_->EditDrawing(); });
  popup("Delete frame", [this] { model_->DeleteFrame(); });
  auto* play = new QAction("Play", thumbnails);
  thumbnails->addAction(play);
  connect(play, &QAction::triggered, this, &SegmentEditWindow::PlaySelectedDrawing);

  auto* grid = new QGridLayout(thumbnails);
  grid->setSpacing(2);
  for (int slot = 0; slot < kSegmentThumbnailsPerPage; ++slot) {
    auto* thumbnail = new ThumbnailSlot(slot, thumbnails);
    thumbnail->setFixedSize(kThumbnailSize, kThumbnailSize);
    auto* number = new QLabel(thumbnails);
    number->setAlignment(Qt::AlignCenter);
    // Ten thumbnails per row, each with its number label on the grid row below. For example, slot
    // 23 uses grid rows 4 and 5, column 3.
    const int row = slot / kThumbnailColumns * 2;
    grid->addWidget(thumbnail, row, slot % kThumbnailColumns);
    grid->addWidget(number, row + 1, slot % kThumbnailColumns);
    connect(thumbnail, &ThumbnailSlot::clicked, this,
            [this](int s) { Run([this, s] { model_->drawings.SelectSlot(s); }); });
    // Stored by slot number, which is how ShowThumbnails and the clicked signal address them.
    slots_[static_cast<std::size_t>(slot)] = thumbnail;
    numbers_[static_cast<std::size_t>(slot)] = number;
  }
  layout->addWidget(thumbnails);

  auto* pages = new QHBoxLayout;
  pages->addWidget(NewButton(box, "<<", "previousPage",
                             [this] { Run([this] { model_->drawings.PreviousPage(); }); }));
  pageIndicator_ = new QLabel(box);
  pageIndicator_->setObjectName("pageIndicator");
  pageIndicator_->setAlignment(Qt::AlignCenter);
  pages->addWidget(pageIndicator_, 1);
  pages->addWidget(
      NewButton(box, ">>", "nextPage", [this] { Run([this] { model_->drawings.NextPage(); }); }));
  layout->addLayout(pages);

  colourPanels_ = new ColourPanelGroup("Color palette", kSegmentColourPanels,
                                       kSegmentVisibleColourPanels / 2, box);
  // Panels from index kSegmentVisibleColourPanels on are created but hidden.
  for (std::size_t i = kSegmentVisibleColourPanels; i < kSegmentColourPanels.size(); ++i)
    colourPanels_->panel(i)->hide();
  // A chosen panel goes through ChooseColour, so the model and the colour index label change
  // together.
  connect(colourPanels_, &ColourPanelGroup::chosen, this, &SegmentEditWindow::ChooseColour);
  layout->addWidget(colourPanels_);
  colourIndex_ = new QLabel(box);
  colourIndex_->setObjectName("Color index");
  auto* colourRow = new QHBoxLayout;
  colourRow->addWidget(new QLabel("Color index:", box));
  colourRow->addWidget(colourIndex_, 1);
  layout->addLayout(colourRow);
  layout->addStretch();
  return box;
}

QWidget* SegmentEditWindow::BuildEffectSide() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);

  picture_ = new QLabel(box);
  picture_->setFixedSize(kPreviewSize, kPreviewSize);
  // The picture starts as the black preview image filled in the constructor, until the first
  // preview firing replaces it.
  picture_->setPixmap(QPixmap::fromImage(preview_));
  layout->addWidget(picture_);

  auto* lists = new QHBoxLayout;
  auto* segmentEffects = new QVBoxLayout;
  segmentEffects->addWidget(new QLabel("Effect list(this Segment)", box));
  effectListLabel_ = new QLabel(box);
  segmentEffects->addWidget(effectListLabel_);
  effectList_ = new QListWidget(box);
  effectList_->setObjectName("Effect list(this Segment)");
  effectList_->setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto popup = [this](QWidget* list, const char* caption, std::function<void()> command) {
    auto* action = new QAction(caption, list);
    list->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, command = std::move(command)] { Run(command); });
  };
  popup(effectList_, "new add effect", [this] { model_->effects.NewAddEffect(); });
  popup(effectList_, "edit effect", [this] { model_->effects.EditSelected(); });
  popup(effectList_, "remove effect", [this] { model_->effects.RemoveSelected(); });
  // A row of -1 becomes no selection, and changes made by ShowModel are ignored. The call does not
  // go through Run, so choosing an effect does not redraw the view.
  connect(effectList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!showing_)
      model_->effects.Select(row < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(row)));
  });
  segmentEffects->addWidget(effectList_, 1);
  for (const auto& [caption, command] :
       std::initializer_list<std::pair<const char*, std::function<void()>>>{
           {"Load default Effect list", [this] { model_->effects.LoadDefault(); }},
           {"Open Effect list", [this] { model_->effects.Open(); }},
           {"Save Effect list", [this] { model_->effects.Save(); }},
           {"Save as Effect List", [this] { model_->effects.SaveAs(); }}}) {
    AddButton(*segmentEffects, box, caption, caption, [this, command] { Run(command); });
  }
  lists->addLayout(segmentEffects);

  auto* folder = new QVBoxLayout;
  folder->addWidget(new QLabel("Effect", box));
  effectFolder_ = new QListWidget(box);
  effectFolder_->setObjectName("Effect");
  effectFolder_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Folder commands act on the current file name and do nothing when no item is current.
  const auto onFile = [this](void (SegmentEffectList::*command)(const std::string&)) {
    return [this, command] {
      if (const auto name = SelectedEffectFile())
        (model_->effects.*command)(*name);
    };
  };
  popup(effectFolder_, "add effect", onFile(&SegmentEffectList::AddFromFile));
  popup(effectFolder_, "New effect", [this] { model_->effects.NewEffect(); });
  popup(effectFolder_, "edit effect", onFile(&SegmentEffectList::EditFile));
  popup(effectFolder_, "refresh", [] {});
  popup(effectFolder_, "remove", onFile(&SegmentEffectList::RemoveFile));
  folder->addWidget(effectFolder_, 1);
  lists->addLayout(folder);
  layout->addLayout(lists, 1);
  return box;
}

std::optional<std::string> SegmentEditWindow::SelectedEffectFile() const {
  const QListWidgetItem* item = effectFolder_->currentItem();
  if (!item)
    return std::nullopt;
  return item->text().toStdString();
}

// Every model command is followed by a full refresh, so the widgets always show the model's state
// after a command.
void SegmentEditWindow::Run(const std::function<void()>& command) {
  command();
  ShowModel();
}

void SegmentEditWindow::ShowModel() {
  // showing_ stays set for the whole copy. The widget updates below can raise cellChanged,
  // currentCellChanged and currentRowChanged, and the handlers check the flag so those updates do
  // not write back into the model.
  showing_ = true;
  segmentName_->setText(QString::fromStdString(model_->segmentName()));
  time_->setText(QString::fromStdString(model_->timeField));
  music_->setText(QString::fromStdString(model_->musicField));
  colourIndex_->setNum(model_->selectedColour());
  colourPanels_->ShowChosen(model_->selectedColour());
  ShowGrid();
  ShowThumbnails();
  ShowEffects();
  showing_ = false;
}

void SegmentEditWindow::ShowGrid() {
  const std::vector<SegmentItemCells>& rows = model_->grid.rows();
  // The row count follows the model. Every row's cells are then replaced with new items, and the
  // table deletes the items they replace.
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    const std::array<const std::string*, 4> cells = {&rows[i].drawingKey, &rows[i].time,
                                                     &rows[i].effectName, &rows[i].colour};
    for (int column = 0; column < kPicColumn; ++column)
      grid_->setItem(row, column, new QTableWidgetItem(QString::fromStdString(*cells[column])));
    ShowPic(row);
  }
  // Only the row follows the model. The current column is kept, or set to 0 when there is none.
  grid_->setCurrentCell(static_cast<int>(model_->grid.current()),
                        std::max(grid_->currentColumn(), 0));
}

// The row's drawing, as the thumbnails draw it, at half their size.
void SegmentEditWindow::ShowPic(int row) {
  auto* pic = new QTableWidgetItem;
  // Enabled and selectable but not editable, so a Pic cell cannot be typed in.
  pic->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  const Drawing drawing = model_->RowDrawing(static_cast<std::size_t>(row));
  // Drawn at 64 pixels with divisor 4, like a thumbnail, then scaled to 32 by 32.
  pic->setData(Qt::DecorationRole,
               QPixmap::fromImage(DrawingPicture(kThumbnailSize, drawing, kThumbnailDivisor))
                   .scaled(kThumbnailSize / 2, kThumbnailSize / 2));
  grid_->setItem(row, kPicColumn, pic);
}

void SegmentEditWindow::ShowThumbnails() {
  // Indexed by slot, so one entry is needed for each of the slots_. An empty optional leaves the
  // slot grey.
  const std::vector<std::optional<Drawing>> drawings = model_->PageDrawings();
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    QImage image(kThumbnailSize, kThumbnailSize, QImage::Format_RGB32);
    image.fill(QColor(kEmptyThumbnailGrey, kEmptyThumbnailGrey, kEmptyThumbnailGrey));
    // The tooltip shows the drawing's total point count. Objects of 10 and 5 points show 15, and
    // an empty slot shows 0.
    std::size_t points = 0;
    if (drawings[slot]) {
      for (const DrawingObject& object : *drawings[slot])
        points += object.size();
      image = DrawingPicture(kThumbnailSize, *drawings[slot], kThumbnailDivisor);
    }
    // The red frame marks the model's selected slot, also on a grey empty slot.
    if (static_cast<std::int32_t>(slot) == model_->drawings.slot())
      DrawSelectedFrame(image);
    slots_[slot]->setPixmap(QPixmap::fromImage(image));
    slots_[slot]->setToolTip(QString::number(points));
    // Numbers count across pages: slot s on page p shows p * kSegmentThumbnailsPerPage + s.
    numbers_[slot]->setNum(model_->drawings.page() * kSegmentThumbnailsPerPage +
                           static_cast<int>(slot));
  }
  pageIndicator_->setText(QString::fromStdString(model_->drawings.PageIndicator()));
}

void SegmentEditWindow::ShowEffects() {
  effectListLabel_->setText(QString::fromStdString(model_->effects.label()));
  // Rebuilt from the model each time. The clear and setCurrentRow calls raise currentRowChanged,
  // which the handler ignores because showing_ is set.
  effectList_->clear();
  for (const Effect& effect : model_->effects.list().effects)
    effectList_->addItem(QString::fromStdString(effect.name));
  if (const auto& selected = model_->effects.selected())
    effectList_->setCurrentRow(static_cast<int>(*selected));
  // The folder's current file is remembered by its text and chosen again after the reload, if a
  // file of that name is still listed.
  const QString file = effectFolder_->currentItem() ? effectFolder_->currentItem()->text() : "";
  effectFolder_->clear();
  for (const std::string& name : model_->effects.FolderFiles())
    effectFolder_->addItem(QString::fromStdString(name));
  const auto kept = effectFolder_->findItems(file, Qt::MatchExactly);
  if (!kept.isEmpty())
    effectFolder_->setCurrentItem(kept.front());
}

void SegmentEditWindow::ChooseColour(std::int32_t code) {
  Run([this, code] { model_->ChooseColour(code); });
}

// The settings panel is told the segment-edit owner first. The timers start only when the model
// reports that the play started.
void SegmentEditWindow::Play() {
  emit playSettingsRequested(kOwnerSegmentEdit);
  if (!model_->Play(session_.host(), session_.live()))
    return;
  StartTimers(false);
}

void SegmentEditWindow::PlaySelectedDrawing() {
  emit playSettingsRequested(kOwnerSegmentEditSecondPlay);
  // The timers start only when the host also reports a running play, so a successful call that
  // started nothing leaves them idle.
  if (!model_->PlaySelectedDrawing(session_.host()) || !session_.host().Running())
    return;
  StartTimers(true);
}

void SegmentEditWindow::StartTimers(bool drawingMode) {
  // Replaces any earlier timers object with one for this mode and its over text. Status messages
  // from the timers go through the model.
  timers_ = std::make_unique<SegmentPlayTimers>(
      session_.live(), *model_->channel, drawingMode,
      drawingMode ? kEffectPreviewOverText : kSegmentPlayOverText,
      [this](const std::string& text) { model_->ShowMessage(text); });
  // Marks this play. When the host's generation later differs, both handlers stop without touching
  // the newer play.
  playGeneration_ = session_.host().generation();
  // The first intervals differ by mode. Later tick intervals come from Tick and later preview
  // intervals from kPreviewInterval.
  tickTimer_.start(drawingMode ? SegmentPlayTimers::kEffectPreviewFirstFire
                               : SegmentPlayTimers::kSegmentFirstTick);
  previewTimer_.start(drawingMode ? SegmentPlayTimers::kEffectPreviewFirstFire
                                  : SegmentPlayTimers::kSegmentFirstPreview);
}

void SegmentEditWindow::OnTickTimer() {
  // Restarts itself with the interval Tick returns only while ticks are enabled and this play is
  // still the host's current one. Otherwise the tick timer just stops.
  if (timers_ && timers_->TickEnabled() && session_.host().generation() == playGeneration_)
    tickTimer_.start(timers_->Tick());
}

void SegmentEditWindow::OnPreviewTimer() {
  if (!timers_ || session_.host().generation() != playGeneration_) {
    tickTimer_.stop();  // another window's play took over
    return;
  }
  const SegmentPlayTimers::PreviewFiring firing = timers_->Preview();
  if (firing.lines) {
    const SegmentPlayChannel& channel = *model_->channel;
    // The row is shown 1-based in the picture's corner, so row index 0 is drawn as 1.
    const int row = channel.rowIndex.load(kRelaxed) + 1;
    const int points = channel.rowPointTotal.load(kRelaxed);
    // The picture is redrawn only when Preview returned lines. frameShown then carries the segment
    // name, the row's point total and the new image.
    preview_ = CanvasPicture(kPreviewSize, [&](Canvas& canvas) {
      canvas.FillRectangle(0, 0, kPreviewSize, kPreviewSize, PaletteColour(kColourBlack));
      for (DrawingObject& object : SegmentPreviewDrawing(*firing.lines))
        DrawObject(canvas, object, 0, 1);
      canvas.SetPenColour(PaletteColour(kColourWhite));
      canvas.Text(0, 0, std::to_string(row), 5);
    });
    picture_->setPixmap(QPixmap::fromImage(preview_));
    emit frameShown(QString::fromStdString(model_->segmentName()), points, preview_);
  }
  // When keepRunning is false, the play has ended and the tick timer is stopped too. Preview has
  // already shown the over text.
  if (firing.keepRunning) {
    previewTimer_.start(SegmentPlayTimers::kPreviewInterval);
    return;
  }
  tickTimer_.stop();
}

void SegmentEditWindow::ShowMessage(const std::string& text) {
  message_->setText(QString::fromStdString(text));
}

DialogAnswer SegmentEditWindow::AskQuestion(const std::string& text) {
  return hooks_.ask(text);
}

std::optional<std::string> SegmentEditWindow::AskText(const std::string& caption,
                                                      const std::string& prompt,
                                                      const std::string& initial) {
  return hooks_.askText(caption, prompt, initial);
}

std::optional<std::filesystem::path> SegmentEditWindow::ChooseFile(
    const FileDialogRequest& request) {
  return hooks_.chooseFile(request);
}

std::optional<PickedDrawingFiles> SegmentEditWindow::PickDrawings() {
  // A hook left empty in the constructor makes these return nullopt without asking anything.
  return hooks_.pickDrawings ? hooks_.pickDrawings() : std::nullopt;
}

std::optional<Drawing> SegmentEditWindow::EditDrawingPoints(const Drawing& points,
                                                            const std::filesystem::path& path) {
  return hooks_.editDrawingPoints ? hooks_.editDrawingPoints(points, path) : std::nullopt;
}

std::optional<EffectEditResult> SegmentEditWindow::EditEffect(const EffectEditRequest& request) {
  return hooks_.editEffect ? hooks_.editEffect(request) : std::nullopt;
}

void SegmentEditWindow::closeEvent(QCloseEvent* event) {
  // Closing stops any play before the window closes. The destructor stops it again.
  StopPlay(session_.live().control);
  QMainWindow::closeEvent(event);
}

}  // namespace ravix
