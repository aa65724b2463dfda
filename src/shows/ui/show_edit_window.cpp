/*
 * Builds the show editor window: file lists, three track grids with device choosers and small
 * track displays, fields, buttons, colour panels and a preview. User commands go through Run,
 * which calls into the ShowEditModel and then ShowState, copying the model back into the widgets;
 * lists, combos and line edits keep that copying from feeding back into the model. Play starts
 * single-shot clock, display and loop timers that their handlers re-arm only while the show player
 * reports that part enabled, and the repeating preview timer runs from window activation until
 * close.
 */
#include "shows/ui/show_edit_window.hpp"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThread>
#include <QVBoxLayout>

#include "core/ui/delete_key_filter.hpp"
#include "core/ui/file_names.hpp"
#include "core/ui/list_boxes.hpp"
#include "core/ui/push_buttons.hpp"
#include "core/ui/qpainter_canvas.hpp"
#include "core/ui/render_video_caption.hpp"
#include "core/ui/window_menus.hpp"
#include "output/ui/colour_panel_group.hpp"
#include "output/ui/play_toolbar.hpp"
#include "segments/media_player.hpp"
#include "shows/show_display_picture.hpp"
#include "shows/ui/show_track_grid_widget.hpp"

namespace ravix {
namespace {

// Milliseconds between preview repaints, about 50 a second.
constexpr int kPreviewInterval = 20;
// Fits a 1366 x 768 screen; the layouts shrink further.
constexpr QSize kInitialSize(1280, 720);
// Ratio of the combined picture's size to a track display's, passed to DrawShowDisplay for the
// small pictures while the combined one uses 1.
constexpr int kTrackDisplayScale = kShowCombinedSize / kShowTrackDisplaySize;
constexpr std::array kTrackCaptions = {"Track1", "Track2", "Track3"};
// Indexed by ShowFileList value, 0 segments, 1 frame lists, 2 shows, the same order as lists_.
constexpr std::array kListCaptions = {"Segment", "ILDA", "Show"};

QImage BlackImage(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

// The label is fixed to the image's size so layouts do not resize the picture.
QLabel* PictureLabel(const QImage& image, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFixedSize(image.size());
  label->setPixmap(QPixmap::fromImage(image));
  return label;
}

// True only when the list holds exactly these names in this order.
bool ShowsNames(const QListWidget& list, const std::vector<std::string>& names) {
  if (list.count() != static_cast<int>(names.size()))
    return false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (list.item(static_cast<int>(i))->text().toStdString() != names[i])
      return false;
  }
  return true;
}

// The list is filled anew only when its names changed, so that a press that
// selects an entry can go on into a drag.
void ShowNames(QListWidget& list, const FileListModel& files) {
  // Blocked so that refilling and reselecting do not fire currentRowChanged back into SelectEntry.
  const QSignalBlocker blocker(&list);
  if (!ShowsNames(list, files.names())) {
    list.clear();
    for (const std::string& name : files.names())
      list.addItem(QString::fromStdString(name));
  }
  // No current file gives -1, which clears the selection.
  const int current = files.current() ? static_cast<int>(*files.current()) : -1;
  if (list.currentRow() != current)
    list.setCurrentRow(current);
}

}  // namespace

ShowEditWindow::ShowEditWindow(DesktopSession& session, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      toolbar_(new PlayToolbar(this)),
      previewImage_(BlackImage(ShowPreview::kSize)),
      combined_(BlackImage(kShowCombinedSize)) {
  setWindowTitle(kShowEditCaption);
  addToolBar(toolbar_);
  ConnectPlayToggles(*toolbar_, session_.playSettings());
  // The toolbar's play runs Play; its settings action asks for the play settings owned by this
  // editor.
  connect(toolbar_->playAction(), &QAction::triggered, this, &ShowEditWindow::Play);
  connect(toolbar_->AddSettingsAction(), &QAction::triggered, this,
          [this] { emit playSettingsRequested(kOwnerShowEdit); });

  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  columns->addWidget(BuildLists());
  columns->addWidget(BuildTracks(), 1);
  columns->addWidget(BuildControls());
  setCentralWidget(central);
  resize(kInitialSize);

  // The model is created after the widgets and takes the window itself; RefreshDevices and
  // ShowState then fill the widgets from it.
  model_ = std::make_unique<ShowEditModel>(
      ShowEditContext{session_.live(), session_.bus(), session_.settings(), session_.workspace(),
                      FindPlayerOnPath()},
      *this);
  RefreshDevices();
  BuildMenus();

  // All three are single-shot and re-armed by their handlers, so each stops once the player
  // reports its part disabled.
  for (QTimer* timer : {&clockTimer_, &displayTimer_, &loopTimer_})
    timer->setSingleShot(true);
  connect(&clockTimer_, &QTimer::timeout, this, &ShowEditWindow::OnClockTimer);
  connect(&displayTimer_, &QTimer::timeout, this, &ShowEditWindow::OnDisplayTimer);
  connect(&loopTimer_, &QTimer::timeout, this, &ShowEditWindow::OnLoopTimer);
  // The preview timer repeats; it is started on activation, not here.
  previewTimer_.setInterval(kPreviewInterval);
  connect(&previewTimer_, &QTimer::timeout, this, &ShowEditWindow::OnPreviewTimer);

  PlaySettingsPanel& panel = session_.playSettings();
  panel.AddColourModeTarget(model_->showState().liveColourMode);
  // Both the colour mode target and this owner entry are removed again in the destructor.
  panel.Targets().Set(kOwnerShowEdit, ToolbarOwnerTarget(*toolbar_, [this] { Play(); }));
  ShowState();
}

ShowEditWindow::~ShowEditWindow() {
  PlaySettingsPanel& panel = session_.playSettings();
  // Targets come off the settings panel before the model goes, since they refer to this window and
  // to the model's show state.
  panel.Targets().Set(kOwnerShowEdit, {});
  panel.RemoveColourModeTarget(model_->showState().liveColourMode);
  // The player stops the show, ends the music and joins its tracks.
  model_.reset();
}

void ShowEditWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("File(&F)");
  // addItem routes each menu command through Run, so the widgets are refreshed after it.
  const auto addItem = [this](QMenu* menu, const char* caption, std::function<void()> action) {
    connect(menu->addAction(caption), &QAction::triggered, this,
            [this, action = std::move(action)] { Run(action); });
  };
  addItem(file, "New show(&D)", [this] { model_->New(); });
  addItem(file, "OPen show(&O)", [this] { model_->Open(); });
  addItem(file, "Save show(&S)", [this] { model_->Save(); });
  addItem(file, "Save as  Show(&A)", [this] { model_->SaveAs(); });
  connect(file->addAction(kRenderVideoCaption), &QAction::triggered, this,
          [this] { emit renderRequested(model_->showPath()); });
  file->addSeparator();
  connect(file->addAction("close(&C)"), &QAction::triggered, this, &QWidget::close);

  QMenu* run = menuBar()->addMenu("Run(&R)");
  toolbar_->playAction()->setText("Play(&P)");
  toolbar_->pauseAction()->setText("Pause(&B)");
  toolbar_->loopAction()->setText("loop(&L)");
  toolbar_->invertXAction()->setText("Horizontal invert(&H)");
  toolbar_->invertYAction()->setText("Vertical invert(&V)");
  // Play and the toggles are the toolbar's own actions, so menu and toolbar trigger the same
  // actions.
  run->addAction(toolbar_->playAction());
  // Stops as the toolbar's stop does.
  connect(run->addAction("Stop(&S)"), &QAction::triggered, toolbar_->stopAction(),
          &QAction::trigger);
  for (QAction* toggle : {toolbar_->pauseAction(), toolbar_->loopAction(),
                          toolbar_->invertXAction(), toolbar_->invertYAction()})
    run->addAction(toggle);
  run->addSeparator();
  connect(run->addAction("Settings(&O)..."), &QAction::triggered, toolbar_->settingsAction(),
          &QAction::trigger);

  QMenu* find = menuBar()->addMenu("Find(&N)");
  addItem(find, "Refresh Seg(&E)", [this] { model_->FindFile(ShowFileList::kSegments); });
  addItem(find, "find ILF(&I)", [this] { model_->FindFile(ShowFileList::kFrameLists); });
  addItem(find, "Fing Seg(&W)", [this] { model_->RefreshList(ShowFileList::kSegments); });
  addItem(find, "RefreshILF(&U)", [this] { model_->RefreshList(ShowFileList::kFrameLists); });
  // These two carry no action.
  find->addAction("Find drawing(&D)");
  find->addAction("refresh drawing(&E)");

  QMenu* colour = menuBar()->addMenu("Color(&C)");
  // Each colour item passes its code to ChooseColour.
  for (const ColourPanelSpec& spec : kShowColourMenuItems)
    connect(colour->addAction(QString::fromUtf8(spec.caption)), &QAction::triggered, this,
            [this, code = spec.code] { ChooseColour(code); });

  windowMenus_ =
      new WindowMenus(*menuBar(), {.windows = {{"quick play(&P)", MainButton::kQuickPlay},
                                               {"Pic Edit(&D)", MainButton::kPictureEdit},
                                               {"Seg edit(&Y)", MainButton::kSegmentEdit},
                                               {"Converter(&I)", MainButton::kConverter},
                                               {"Textplay", MainButton::kTextPlay}},
                                   .mainWindow = "main window(&K)",
                                   .detectDevice = "Detect device(&D)",
                                   .selectDevice = "Select device(&E)",
                                   .exitSystem = "exit(&X)",
                                   .about = "about(&A)..."});
}

QWidget* ShowEditWindow::BuildLists() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  // lists_ is indexed by ShowFileList value, matching kListCaptions.
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    const auto which = static_cast<ShowFileList>(i);
    layout->addWidget(new QLabel(kListCaptions[i], box));
    QListWidget* list = AddList(*layout, box, kListCaptions[i]);
    lists_[i] = list;
    connect(list, &QListWidget::currentRowChanged, this, [this, which](int row) {
      // [&] is enough because Run calls the lambda before returning; a row of -1 comes from a
      // cleared list and is ignored.
      if (row >= 0)
        Run([&] { model_->SelectEntry(which, static_cast<std::size_t>(row)); });
    });
    // Pressing Delete in a list deletes that list's chosen file.
    list->installEventFilter(
        new DeleteKeyFilter(list, [this, which] { Run([&] { model_->DeleteFile(which); }); }));
    // Segments and frame lists are drag sources for the track grids; the shows list is not.
    if (which != ShowFileList::kShows) {
      list->setDragEnabled(true);
      list->setDragDropMode(QAbstractItemView::DragOnly);
    }
  }
  // The popup entries below go through Run like the menu items; the shows list's Play calls Play,
  // which uses Run itself.
  QListWidget* segments = lists_[0];
  AddPopupItem(*segments, "Add seg",
               [this] { Run([&] { model_->AddItem(ShowFileList::kSegments); }); });
  AddPopupItem(*segments, "Insert Seg",
               [this] { Run([&] { model_->InsertItem(ShowFileList::kSegments); }); });
  AddPopupItem(*segments, "refresh",
               [this] { Run([&] { model_->RefreshList(ShowFileList::kSegments); }); });
  AddPopupItem(*segments, "remove",
               [this] { Run([&] { model_->DeleteFile(ShowFileList::kSegments); }); });
  // Double-clicking calls AddItem, as the Add popup entry does.
  connect(segments, &QListWidget::itemDoubleClicked, this,
          [this] { Run([&] { model_->AddItem(ShowFileList::kSegments); }); });

  QListWidget* frames = lists_[1];
  AddPopupItem(*frames, "Add ilf",
               [this] { Run([&] { model_->AddItem(ShowFileList::kFrameLists); }); });
  AddPopupItem(*frames, "insert iLf",
               [this] { Run([&] { model_->InsertItem(ShowFileList::kFrameLists); }); });
  AddPopupItem(*frames, "preview", [this] { Run([&] { model_->PreviewSelected(); }); });
  AddPopupItem(*frames, "stop", [this] { Run([&] { model_->StopPreview(); }); });
  AddPopupItem(*frames, "refresh",
               [this] { Run([&] { model_->RefreshList(ShowFileList::kFrameLists); }); });
  AddPopupItem(*frames, "romove",
               [this] { Run([&] { model_->DeleteFile(ShowFileList::kFrameLists); }); });
  connect(frames, &QListWidget::itemDoubleClicked, this,
          [this] { Run([&] { model_->AddItem(ShowFileList::kFrameLists); }); });

  QListWidget* shows = lists_[2];
  AddPopupItem(*shows, "open", [this] { Run([&] { model_->Open(); }); });
  AddPopupItem(*shows, "Play", [this] { Play(); });
  AddPopupItem(*shows, "refresh",
               [this] { Run([&] { model_->RefreshList(ShowFileList::kShows); }); });
  AddPopupItem(*shows, "remove",
               [this] { Run([&] { model_->DeleteFile(ShowFileList::kShows); }); });
  connect(shows, &QListWidget::itemDoubleClicked, this, &ShowEditWindow::Play);
  return box;
}

QWidget* ShowEditWindow::BuildTracks() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  for (std::size_t t = 0; t < kShowTrackCount; ++t) {
    auto* header = new QHBoxLayout();
    header->addWidget(new QLabel(kTrackCaptions[t], box));
    devices_[t] = new QComboBox(box);
    devices_[t]->setObjectName(QString("device%1").arg(t + 1));
    // User choices pass the combo index to the model; RefreshDevices and ShowState block this
    // signal while they set it.
    connect(devices_[t], &QComboBox::currentIndexChanged, this,
            [this, t](int index) { model_->ChooseDevice(t, index); });
    header->addWidget(devices_[t]);
    header->addStretch(1);
    layout->addLayout(header);

    auto* grid = new ShowTrackGridWidget(session_.workspace(), box);
    grid->setObjectName(kTrackCaptions[t]);
    grids_[t] = grid;
    layout->addWidget(grid, 1);
    // Focusing a grid makes its track the edit track, and the combo follows with its signals
    // blocked.
    connect(grid, &ShowTrackGridWidget::focused, this, [this, t] {
      model_->SetEditTrack(t);
      const QSignalBlocker blocker(editTrack_);
      editTrack_->setCurrentIndex(static_cast<int>(t));
    });
    connect(grid, &ShowTrackGridWidget::cellEdited, this,
            [this, t](int row, int column, const QString& text) {
              model_->grid(t).SetCell(static_cast<std::size_t>(row),
                                      static_cast<std::size_t>(column), text.toStdString());
            });
    connect(grid, &QTableWidget::currentCellChanged, this, [this, t](int row) {
      if (row >= 0)
        model_->grid(t).SetCurrent(static_cast<std::size_t>(row));
    });
    connect(grid, &ShowTrackGridWidget::droppedFrom, this, [this, t](QObject* source) {
      // A drop from anything other than the segment or frame list, including the shows list, is
      // ignored.
      if (const std::optional<ShowFileList> from = ListOf(source))
        Run([&] { model_->DropItem(*from, t); });
    });
    // The grid's own actions, here the remove entry, form its right-click menu.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(grid->addAction("remove"), &QAction::triggered, this,
            [this] { Run([&] { model_->RemoveRow(); }); });

    // The row of track displays is placed once, below the first track's grid.
    if (t == 0) {
      auto* displays = new QHBoxLayout();
      for (std::size_t d = 0; d < kShowTrackCount; ++d) {
        trackDisplays_[d] = PictureLabel(BlackImage(kShowTrackDisplaySize), box);
        trackDisplays_[d]->setObjectName(QString("display%1").arg(d + 1));
        displays->addWidget(trackDisplays_[d]);
      }
      displays->addStretch(1);
      layout->addLayout(displays);
    }
  }
  return box;
}

QWidget* ShowEditWindow::BuildControls() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* fields = new QGridLayout();
  showName_ = new QLineEdit(box);
  showName_->setObjectName("FileName");
  // Read-only: the name comes from the model in ShowState.
  showName_->setReadOnly(true);
  music_ = new QLineEdit(box);
  music_->setObjectName("Music");
  // textEdited fires only on user typing, so ShowState's setText does not write back into the
  // model.
  connect(music_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_->SetMusic(text.toStdString()); });
  invertTime_ = new QLineEdit(box);
  invertTime_->setObjectName("Invert time");
  connect(invertTime_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_->SetInvertTime(text.toStdString()); });
  editTrack_ = new QComboBox(box);
  editTrack_->setObjectName("Edit Track");
  for (const char* caption : kTrackCaptions)
    editTrack_->addItem(caption);
  // activated fires only on a user choice, not on setCurrentIndex.
  connect(editTrack_, &QComboBox::activated, this,
          [this](int index) { model_->SetEditTrack(static_cast<std::size_t>(index)); });
  fields->addWidget(new QLabel("FileName", box), 0, 0);
  fields->addWidget(showName_, 0, 1);
  fields->addWidget(new QLabel("Music", box), 1, 0);
  fields->addWidget(music_, 1, 1);
  fields->addWidget(NewButton(box, "Find", "Find", [this] { Run([&] { model_->ChooseMusic(); }); }),
                    1, 2);
  fields->addWidget(new QLabel("Invert time", box), 2, 0);
  fields->addWidget(invertTime_, 2, 1);
  fields->addWidget(new QLabel("Edit Track", box), 3, 0);
  fields->addWidget(editTrack_, 3, 1);
  layout->addLayout(fields);

  auto* buttons = new QGridLayout();
  // Thirteen buttons laid out two per row by i / 2 and i % 2: the last, Find ILF, lands in row 6,
  // column 0.
  const std::array<std::pair<const char*, std::function<void()>>, 13> kButtons = {{
      {"New", [this] { model_->New(); }},
      {"Open", [this] { model_->Open(); }},
      {"Save", [this] { model_->Save(); }},
      {"Save As", [this] { model_->SaveAs(); }},
      {"Add Seg", [this] { model_->AddItem(ShowFileList::kSegments); }},
      {"Insert Seg", [this] { model_->InsertItem(ShowFileList::kSegments); }},
      {"Add ILF", [this] { model_->AddItem(ShowFileList::kFrameLists); }},
      {"Insert ILF", [this] { model_->InsertItem(ShowFileList::kFrameLists); }},
      {"Remove", [this] { model_->RemoveRow(); }},
      {"Up", [this] { model_->MoveRowUp(); }},
      {"Down", [this] { model_->MoveRowDown(); }},
      {"Find SEG", [this] { model_->FindFile(ShowFileList::kSegments); }},
      {"Find ILF", [this] { model_->FindFile(ShowFileList::kFrameLists); }},
  }};
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const auto& [caption, action] = kButtons[i];
    // The action is copied into each button's handler, so it outlives kButtons.
    buttons->addWidget(NewButton(box, caption, caption, [this, action] { Run(action); }),
                       static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  layout->addLayout(buttons);

  preview_ = PictureLabel(previewImage_, box);
  preview_->setObjectName("preview");
  layout->addWidget(preview_);
  auto* previewRow = new QHBoxLayout();
  previewBox_ = new QCheckBox("Preview", box);
  connect(previewBox_, &QCheckBox::toggled, this,
          [this](bool on) { Run([&] { model_->SetPreviewChecked(on); }); });
  pointCount_ = new QLabel("0", box);
  pointCount_->setObjectName("pointCount");
  sizeLabel_ = new QLabel(box);
  sizeLabel_->setObjectName("size");
  previewRow->addWidget(previewBox_);
  previewRow->addWidget(pointCount_);
  previewRow->addWidget(sizeLabel_);
  layout->addLayout(previewRow);

  colourPanels_ =
      new ColourPanelGroup("Color", kShowColourPanels, kShowVisibleColourPanels / 2, box);
  // Panels from kShowVisibleColourPanels onward are created but hidden.
  for (std::size_t i = kShowVisibleColourPanels; i < kShowColourPanels.size(); ++i)
    colourPanels_->panel(i)->hide();
  connect(colourPanels_, &ColourPanelGroup::chosen, this, &ShowEditWindow::ChooseColour);
  layout->addWidget(colourPanels_);

  auto* messageRow = new QHBoxLayout();
  messageRow->addWidget(new QLabel("Message:", box));
  message_ = new QLabel("Ready", box);
  message_->setObjectName("message");
  messageRow->addWidget(message_, 1);
  layout->addLayout(messageRow);
  layout->addStretch(1);
  return box;
}

// Every user command ends in ShowState, so the widgets mirror the model afterwards.
void ShowEditWindow::Run(const std::function<void()>& operation) {
  operation();
  ShowState();
}

void ShowEditWindow::RefreshDevices() {
  // Found devices go to the model first so its choices and each track's choice are current before
  // the combos are refilled with signals blocked.
  model_->SetFoundDevices(session_.devices().Found());
  QStringList choices;
  for (const std::string& choice : model_->deviceChoices())
    choices.append(QString::fromStdString(choice));
  for (std::size_t t = 0; t < kShowTrackCount; ++t) {
    const QSignalBlocker blocker(devices_[t]);
    devices_[t]->clear();
    devices_[t]->addItems(choices);
    devices_[t]->setCurrentIndex(model_->deviceChoice(t));
  }
}

void ShowEditWindow::ShowLists() {
  for (std::size_t i = 0; i < lists_.size(); ++i)
    ShowNames(*lists_[i], model_->list(static_cast<ShowFileList>(i)));
  // The frame list's tooltip and the size label both come from the model's size texts.
  lists_[1]->setToolTip(QString::fromStdString(model_->sizeHint()));
  sizeLabel_->setText(QString::fromStdString(model_->sizeText()));
}

void ShowEditWindow::ShowState() {
  // Does nothing until the model exists.
  if (!model_)
    return;
  for (std::size_t t = 0; t < kShowTrackCount; ++t) {
    grids_[t]->Show(model_->grid(t));
    const QSignalBlocker blocker(devices_[t]);
    devices_[t]->setCurrentIndex(model_->deviceChoice(t));
  }
  ShowLists();
  showName_->setText(QString::fromStdString(model_->showName()));
  // Text is set only when it differs, so a line being typed in keeps its cursor.
  if (music_->text().toStdString() != model_->music())
    music_->setText(QString::fromStdString(model_->music()));
  if (invertTime_->text().toStdString() != model_->invertTime())
    invertTime_->setText(QString::fromStdString(model_->invertTime()));
  {
    const QSignalBlocker blocker(editTrack_);
    editTrack_->setCurrentIndex(static_cast<int>(model_->editTrack()));
  }
  colourPanels_->ShowChosen(model_->colourMode());
}

// The model takes the code and the panels show it as chosen, without a full ShowState.
void ShowEditWindow::ChooseColour(std::int32_t code) {
  model_->ChooseColour(code);
  colourPanels_->ShowChosen(code);
}

std::optional<ShowFileList> ShowEditWindow::ListOf(QObject* source) const {
  if (source == lists_[0])
    return ShowFileList::kSegments;
  if (source == lists_[1])
    return ShowFileList::kFrameLists;
  return std::nullopt;
}

void ShowEditWindow::Play() {
  // Timers start only for the parts the player enabled; clock and display begin with their own
  // first intervals.
  Run([&] { model_->Play(session_.devices().Found().driverNames); });
  ShowPlayer& player = model_->player();
  if (player.ClockEnabled()) {
    clockTimer_.start(ShowClock::kFirstInterval);
    displayTimer_.start(ShowPlayer::kDisplayFirstInterval);
  }
  if (player.LoopEnabled())
    loopTimer_.start(ShowPlayer::kLoopInterval);
}

void ShowEditWindow::OnClockTimer() {
  // ClockFire gives the delay to the next firing; once the player disables the clock, the chain of
  // single-shot starts ends.
  const ShowPlayer::Duration next = model_->player().ClockFire();
  if (model_->player().ClockEnabled())
    clockTimer_.start(next);
}

void ShowEditWindow::OnDisplayTimer() {
  const ShowPlayer::DisplayFiring firing = model_->player().DisplayFire();
  // Drawing happens only on firings that carry track points.
  if (firing.tracks)
    DrawDisplay(firing);
  if (model_->player().DisplayEnabled())
    displayTimer_.start(ShowPlayer::kDisplayInterval);
}

void ShowEditWindow::OnLoopTimer() {
  ShowPlayer& player = model_->player();
  // wasRunning tells a restart by LoopFire apart from a clock that was already running, whose
  // timers are still armed.
  const bool wasRunning = player.ClockEnabled();
  player.LoopFire(std::chrono::steady_clock::now());
  // A restart starts the clock and the display again from scratch.
  if (!wasRunning && player.ClockEnabled()) {
    clockTimer_.start(ShowClock::kFirstInterval);
    displayTimer_.start(ShowPlayer::kDisplayFirstInterval);
  }
  // The loop timer is re-armed while the player keeps looping.
  if (player.LoopEnabled())
    loopTimer_.start(ShowPlayer::kLoopInterval);
}

void ShowEditWindow::DrawDisplay(const ShowPlayer::DisplayFiring& firing) {
  const PlaySettingsValues settings = session_.live().settings.Values();
  combined_.fill(Qt::black);
  QPainter combinedPainter(&combined_);
  QPainterCanvas combinedCanvas(combinedPainter);
  // Each track's points go into the combined picture at scale 1 and into a fresh small picture at
  // kTrackDisplayScale, whose painter ends in its scope before the pixmap is made.
  for (std::size_t t = 0; t < kShowTrackCount; ++t) {
    const std::vector<DisplayPoint>& points = (*firing.tracks)[t];
    DrawShowDisplay(combinedCanvas, points, settings, 1);
    QImage track = BlackImage(kShowTrackDisplaySize);
    {
      QPainter painter(&track);
      QPainterCanvas canvas(painter);
      DrawShowDisplay(canvas, points, settings, kTrackDisplayScale);
    }
    trackDisplays_[t]->setPixmap(QPixmap::fromImage(track));
  }
  // The painter is ended before combined_ is emitted, so the picture handed out is complete.
  combinedPainter.end();
  const std::optional<std::string> show = model_->list(ShowFileList::kShows).currentName();
  // With no show chosen the name is empty.
  emit frameShown(QString::fromStdString(show.value_or("")), static_cast<int>(firing.pointCount),
                  combined_);
}

void ShowEditWindow::OnPreviewTimer() {
  std::optional<std::size_t> pointCount;
  {
    QPainter painter(&previewImage_);
    QPainterCanvas canvas(painter);
    // The painter's scope ends before the image becomes a pixmap; when Tick gives no count, the
    // labels are left as they are.
    pointCount = model_->preview().Tick(canvas);
  }
  if (!pointCount)
    return;
  preview_->setPixmap(QPixmap::fromImage(previewImage_));
  pointCount_->setText(QString::number(*pointCount));
}

void ShowEditWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Each activation restarts the preview timer; closeEvent stops it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    previewTimer_.start();
}

void ShowEditWindow::closeEvent(QCloseEvent* event) {
  previewTimer_.stop();
  QMainWindow::closeEvent(event);
}

void ShowEditWindow::ShowMessage(const std::string& text) {
  message_->setText(QString::fromStdString(text));
}

void ShowEditWindow::ShowPlayerMessage(const std::string& text) {
  // From another thread the text is queued to the window's thread, since Qt widgets may only be
  // touched there; the lambda holds its own copy of the text.
  if (QThread::currentThread() == thread()) {
    ShowMessage(text);
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, text] { ShowMessage(text); }, Qt::QueuedConnection);
}

std::optional<std::string> ShowEditWindow::AskText(const std::string& caption,
                                                   const std::string& prompt,
                                                   const std::string& initial) {
  // A set askText hook replaces the input dialog; cancelling the dialog gives no text.
  if (dialogs_.askText)
    return dialogs_.askText(caption, prompt, initial);
  bool ok = false;
  const QString answer =
      QInputDialog::getText(this, QString::fromStdString(caption), QString::fromStdString(prompt),
                            QLineEdit::Normal, QString::fromStdString(initial), &ok);
  if (!ok)
    return std::nullopt;
  return answer.toStdString();
}

std::optional<std::filesystem::path> ShowEditWindow::ChooseMusicFile(
    const std::filesystem::path& startFolder) {
  // A set chooseMusic hook replaces the file dialog; an empty answer means the dialog was
  // cancelled.
  if (dialogs_.chooseMusic)
    return dialogs_.chooseMusic(startFolder);
  const QString file = QFileDialog::getOpenFileName(this, QString(), PathToQString(startFolder));
  if (file.isEmpty())
    return std::nullopt;
  return PathFromQString(file);
}

void ShowEditWindow::OpenPlaySettings() {
  emit playSettingsRequested(kOwnerShowEdit);
}

}  // namespace ravix
