/*
 * Shows "Quick play II": a keyboard-shaped grid of slot thumbnails over the pages of
 * QuickPagesModel, with a preview and point count, a time fade slider, page buttons and colour
 * panels. Clicks, page turns and key presses go to the model first, then the affected slots or the
 * whole page are redrawn from it. Play starts a pages play on the session's host and arms two
 * timers: the tick timer raises segment ticks, and the single-shot display timer draws each frame
 * the player fires and reschedules itself while the play goes on. The display timer compares the
 * host's generation with the one recorded at start, so a later play from another window ends this
 * window's timers. The window owns the channel it shares with the player and writes colour mode
 * and time fade into it with relaxed atomic stores.
 */
#include "live/ui/quick_pages_window.hpp"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/ui/file_names.hpp"
#include "core/ui/preview_picture.hpp"
#include "core/ui/push_buttons.hpp"
#include "core/ui/qpainter_canvas.hpp"
#include "core/ui/standard_shortcuts.hpp"
#include "core/ui/thumbnail_slot.hpp"
#include "live/quick_pages_pictures.hpp"
#include "live/ui/virtual_key.hpp"
#include "output/ui/colour_panel_group.hpp"
#include "output/ui/play_toolbar.hpp"

namespace ravix {
namespace {

// Memory order for every load and store of the shared channel's atomic values.
constexpr auto kRelaxed = std::memory_order_relaxed;
// Upper end of the time fade slider, whose range starts at 0.
constexpr int kTimeFadeMaximum = 50;
constexpr int kColourPanelColumns = 4;
// The tick timer fires first after 100 ms, then every 5 ms; the display timer
// first after 50 ms, then every 1 ms.
constexpr int kTickFirstMs = 100;
constexpr int kTickIntervalMs = 5;
constexpr int kDisplayFirstMs = 50;
constexpr int kDisplayIntervalMs = 1;

// The slots of each keyboard row and how far the row is indented, in
// quarters of a slot.
struct KeyRow {
  // Index of the row's first slot; rows run 0-11, 12-24, 25-35 and 36-45, which gives 46 slots
  // with no gaps.
  int first;
  int count;
  // Indent in quarter slots, where one slot is a slot's width plus the spacing.
  int indentQuarters;
};
// BuildSlots writes each slot index here into slots_ and names_, so those arrays need at least 46
// entries.
constexpr std::array<KeyRow, 4> kKeyRows = {{{0, 12, 0}, {12, 13, 2}, {25, 11, 3}, {36, 10, 5}}};
constexpr int kSlotSpacing = 4;

}  // namespace

QuickPagesWindow::QuickPagesWindow(DesktopSession& session, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      model_(std::make_unique<QuickPagesModel>(session.workspace())),
      toolbar_(new PlayToolbar(this)),
      playImage_(kPagesPictureSize, kPagesPictureSize, QImage::Format_RGB32) {
  setWindowTitle(kQuickPagesCaption);
  playImage_.fill(Qt::black);
  addToolBar(toolbar_);
  // Binds the toolbar's play toggles to the play settings panel.
  ConnectPlayToggles(*toolbar_, session_.playSettings());
  connect(toolbar_->playAction(), &QAction::triggered, this, &QuickPagesWindow::Play);
  connect(toolbar_->AddSettingsAction(), &QAction::triggered, this,
          [this] { emit playSettingsRequested(kOwnerQuickPlayPages); });

  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  columns->addWidget(BuildSlots(), 1);
  columns->addWidget(BuildControls());
  setCentralWidget(central);
  statusBar()->showMessage(" ");

  // The first tick comes after 100 ms; the handler then shortens the interval to 5 ms for every
  // later tick.
  tickTimer_.setInterval(kTickFirstMs);
  connect(&tickTimer_, &QTimer::timeout, this, [this] {
    RaiseTick(session_.live().control, channel_->segmentTick);
    tickTimer_.setInterval(kTickIntervalMs);
  });
  // Single-shot, because OnDisplayTimer decides after each firing whether to restart the timer and
  // with what interval.
  displayTimer_.setSingleShot(true);
  connect(&displayTimer_, &QTimer::timeout, this, &QuickPagesWindow::OnDisplayTimer);

  PlaySettingsPanel& panel = session_.playSettings();
  panel.AddColourModeTarget(channel_->colourMode);
  // Registers this window as the pages owner: the panel can set the toolbar's buttons and start
  // Play. The destructor clears this entry so the panel no longer calls into the window.
  panel.Targets().Set(
      kOwnerQuickPlayPages,
      PlayOwnerTarget{
          [this](const PlayButtons& b) { toolbar_->SetButtons(b); }, [this] { Play(); }, {}});
  // Shows the channel's starting colour mode on the panels, so they agree with the channel from
  // the start.
  ChooseColour(channel_->colourMode.load(kRelaxed));
  // BuildSlots has already filled names_ and slots_, which BuildPage needs.
  BuildPage();
  // Installed application-wide so that key presses to any widget of this window reach eventFilter
  // before the widget itself.
  qApp->installEventFilter(this);
  // The slot keys work whatever the modifiers.
  StandardShortcuts::Of(*this).ReserveLetters(SlotKeyLetters());
}

QuickPagesWindow::~QuickPagesWindow() {
  // The filter is removed first, so no key event can reach the window while it is being torn down.
  qApp->removeEventFilter(this);
  // Stops the live play before the channel and timers go away.
  StopPlay(session_.live().control);
  PlaySettingsPanel& panel = session_.playSettings();
  panel.Targets().Set(kOwnerQuickPlayPages, {});
  panel.RemoveColourModeTarget(channel_->colourMode);
}

QWidget* QuickPagesWindow::BuildSlots() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  tabs_ = new QTabBar(box);
  tabs_->setFocusPolicy(Qt::NoFocus);
  tabs_->setExpanding(false);
  for (const std::string& tab : model_->tabs())
    tabs_->addTab(QString::fromStdString(tab));
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    // The tab bar reports -1 when it has no current tab.
    if (index < 0)
      return;
    model_->ChooseTab(static_cast<std::size_t>(index));
    BuildPage();
  });
  layout->addWidget(tabs_);

  // Two actions shared by every slot's context menu; play uses the slot selected by the click that
  // opened the menu only if that click selected it.
  auto* play = new QAction(QString::fromUtf8("播放"), this);
  auto* stop = new QAction(QString::fromUtf8("停止"), this);
  connect(play, &QAction::triggered, this, &QuickPagesWindow::Play);
  // Stop goes through the toolbar's stop action, so both stop paths do the same thing.
  connect(stop, &QAction::triggered, toolbar_->stopAction(), &QAction::trigger);
  for (const KeyRow& row : kKeyRows) {
    auto* keys = new QHBoxLayout;
    keys->setSpacing(kSlotSpacing);
    // Integer arithmetic: an indent of 2 quarters gives (kPagesSlotSize + 4) * 2 / 4, half a slot
    // plus half the spacing.
    keys->addSpacing(row.indentQuarters * (kPagesSlotSize + kSlotSpacing) / 4);
    for (int slot = row.first; slot < row.first + row.count; ++slot) {
      auto* cell = new QVBoxLayout;
      cell->setSpacing(1);
      auto* image = new ThumbnailSlot(slot, box);
      image->setFixedSize(kPagesSlotSize, kPagesSlotSize);
      image->setContextMenuPolicy(Qt::ActionsContextMenu);
      image->addActions({play, stop});
      connect(image, &ThumbnailSlot::clicked, this, &QuickPagesWindow::SelectSlot);
      // A double click selects the slot first so that Play finds its file as the selected one.
      connect(image, &ThumbnailSlot::doubleClicked, this, [this](int s) {
        SelectSlot(s);
        Play();
      });
      auto* name = new QLabel(box);
      name->setFixedWidth(kPagesSlotSize);
      name->setAlignment(Qt::AlignHCenter);
      cell->addWidget(image);
      cell->addWidget(name);
      keys->addLayout(cell);
      slots_[static_cast<std::size_t>(slot)] = image;
      names_[static_cast<std::size_t>(slot)] = name;
    }
    keys->addStretch();
    layout->addLayout(keys);
  }
  layout->addStretch();
  return box;
}

QWidget* QuickPagesWindow::BuildControls() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);

  // The preview label shows playImage_, which OnDisplayTimer replaces with each frame it draws.
  const PreviewPicture preview = AddPreviewPicture(*layout, box, playImage_, "PointCount");
  picture_ = preview.picture;
  picture_->setObjectName("playImage");
  pointCount_ = preview.pointCount;

  auto* fade = new QHBoxLayout;
  timeFade_ = new QSlider(Qt::Horizontal, box);
  timeFade_->setObjectName("Time Fade");
  timeFade_->setRange(0, kTimeFadeMaximum);
  timeFade_->setValue(kDefaultTimeFade);
  timeFade_->setFocusPolicy(Qt::NoFocus);
  auto* fadeValue = new QLabel(box);
  fadeValue->setNum(kDefaultTimeFade);
  fadeValue->setMinimumWidth(24);
  fade->addWidget(new QLabel("Time Fade", box));
  fade->addWidget(timeFade_, 1);
  fade->addWidget(fadeValue);
  // The player reads the time fade from the shared channel; the label follows the slider.
  connect(timeFade_, &QSlider::valueChanged, this, [this, fadeValue](int value) {
    channel_->timeFade.store(value, kRelaxed);
    fadeValue->setNum(value);
  });
  layout->addLayout(fade);

  auto* pages = new QHBoxLayout;
  // PageUp and PageDown report whether the page moved, and TurnPage rebuilds only when it did.
  auto* up = NewButton(box, "Up Page", nullptr, [this] { TurnPage(model_->PageUp()); });
  auto* down = NewButton(box, "Down Page", nullptr, [this] { TurnPage(model_->PageDown()); });
  auto* refresh = new QPushButton("Refresh", box);  // carries no action
  pageNumber_ = new QLabel(box);
  lastPage_ = new QLabel(box);
  pages->addWidget(up);
  pages->addWidget(down);
  pages->addWidget(pageNumber_);
  pages->addWidget(new QLabel("/", box));
  pages->addWidget(lastPage_);
  pages->addStretch();
  pages->addWidget(refresh);
  for (QPushButton* button : {up, down, refresh})
    button->setFocusPolicy(Qt::NoFocus);
  layout->addLayout(pages);

  colourPanels_ = new ColourPanelGroup("Color", ColourPanels(), kColourPanelColumns, box);
  connect(colourPanels_, &ColourPanelGroup::chosen, this, &QuickPagesWindow::ChooseColour);
  layout->addWidget(colourPanels_);
  layout->addStretch();
  return box;
}

// Reloads the model's file list, then redraws the page from it.
void QuickPagesWindow::RefreshFiles() {
  model_->RefreshFiles();
  BuildPage();
}

void QuickPagesWindow::BuildPage() {
  // page_ holds the slots of the current page and is drawn into names_ and slots_ by index.
  page_ = model_->BuildPage();
  // One set of font metrics, from the first name label, serves every label, since they share one
  // font.
  const QFontMetrics metrics(names_[0]->font());
  for (std::size_t k = 0; k < page_.size(); ++k) {
    const QString name = QString::fromStdString(page_[k].fileName);
    // Long file names are shortened in the middle to fit one slot width, and the tooltip keeps the
    // full name.
    names_[k]->setText(metrics.elidedText(name, Qt::ElideMiddle, kPagesSlotSize));
    names_[k]->setToolTip(name);
    ShowSlot(static_cast<int>(k));
  }
  pageNumber_->setNum(model_->page());
  lastPage_->setNum(model_->lastPage());
}

// Draws the slot into slotImages_, kept for slotImage(), and highlights it when it is the model's
// selected slot.
void QuickPagesWindow::ShowSlot(int slot) {
  const auto k = static_cast<std::size_t>(slot);
  slotImages_[k] = CanvasPicture(kPagesSlotSize, [&](Canvas& canvas) {
    DrawPagesSlot(canvas, page_[k], slot == model_->slot());
  });
  slots_[k]->setPixmap(QPixmap::fromImage(slotImages_[k]));
}

// The previous slot is read before the model changes, so both the old and the new selection get
// redrawn.
void QuickPagesWindow::SelectSlot(int slot) {
  const int previous = model_->slot();
  model_->SelectSlot(slot);
  ShowSelection(previous);
}

void QuickPagesWindow::ShowSelection(int previous) {
  ShowSlot(previous);
  ShowSlot(model_->slot());
}

void QuickPagesWindow::TurnPage(bool moved) {
  if (moved)
    BuildPage();
}

void QuickPagesWindow::ChooseColour(std::int32_t code) {
  channel_->colourMode.store(code, kRelaxed);
  colourPanels_->ShowChosen(code);
}

void QuickPagesWindow::ShowMessage(const std::string& text) {
  statusBar()->showMessage(QString::fromStdString(text));
}

// Making this window the owner first routes the play settings window's callbacks here for this
// play.
void QuickPagesWindow::Play() {
  session_.playSettings().SetOwner(kOwnerQuickPlayPages);
  const std::optional<std::filesystem::path> file = model_->SelectedFile();
  std::shared_ptr<const FrameList> list;
  const Status started =
      StartPagesPlay(session_.host(), session_.live(), file, channel_, toolbar_->Buttons(), list,
                     [this](const std::string& text) { ShowMessage(text); });
  if (!started)
    ShowMessage(started.error());
  if (!list)
    return;  // nothing selected, or the running play did not stop
  frames_ = std::move(list);
  // `file` holds a value here, because a list comes back only for a selected file.
  playingName_ = PathToQString(file->filename());
  // The generation marks this start; OnDisplayTimer stops serving it once the host's generation
  // differs.
  playGeneration_ = session_.host().generation();
  // Stored 1-based, so model slot 4 is reported as 5 and 0 means no play.
  playingSlot_ = model_->slot() + 1;
  tickTimer_.start(kTickFirstMs);
  displayTimer_.start(kDisplayFirstMs);
}

void QuickPagesWindow::OnDisplayTimer() {
  if (session_.host().generation() != playGeneration_) {
    tickTimer_.stop();  // another window's play took over
    playingSlot_ = 0;
    return;
  }
  const PagesDisplayFiring firing = FirePagesDisplay(session_.live(), *channel_);
  // The frame index is checked against the list size before indexing; a firing outside the list
  // draws nothing.
  if (firing.draw && frames_ && static_cast<std::size_t>(firing.frameIndex) < frames_->size()) {
    playImage_ = CanvasPicture(kPagesPictureSize, [&](Canvas& canvas) {
      DrawPagesDisplay(canvas, (*frames_)[static_cast<std::size_t>(firing.frameIndex)],
                       firing.frameIndex, channel_->colourMode.load(kRelaxed),
                       channel_->colourOffset.load(kRelaxed), session_.live().settings.Values());
    });
    picture_->setPixmap(QPixmap::fromImage(playImage_));
    pointCount_->setNum(firing.pointCount);
    emit frameShown(playingName_, firing.pointCount, playImage_);
  }
  // While the player wants more frames, the display timer is restarted at 1 ms.
  if (firing.again) {
    displayTimer_.start(kDisplayIntervalMs);
    return;
  }
  // The play has ended: ticks stop, no slot is playing, and the end text is shown.
  tickTimer_.stop();
  playingSlot_ = 0;
  ShowMessage(kPagesPlayOverText);
}

// Selects the slot in the model and redraws it before checking whether the slot holds a file.
bool QuickPagesWindow::PlaySlot(int slot) {
  SelectSlot(slot);
  if (!model_->SelectedFile())
    return false;
  const std::uint64_t before = session_.host().generation();
  Play();
  // Success is judged by the host's generation changing across Play.
  return session_.host().generation() != before;
}

// `next` moves down a page and otherwise up. The page is rebuilt only when the model moved.
bool QuickPagesWindow::ShowNextPage(bool next) {
  const bool moved = next ? model_->PageDown() : model_->PageUp();
  TurnPage(moved);
  return moved;
}

// Handles only key presses aimed at widgets inside this window; every other event passes on
// unchanged.
bool QuickPagesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
      static_cast<QWidget*>(watched)->window() != this)
    return QMainWindow::eventFilter(watched, event);
  // Keys with no virtual key code pass on to the widget as usual.
  const std::optional<std::int32_t> key = VirtualKeyOf(*static_cast<QKeyEvent*>(event));
  if (!key)
    return QMainWindow::eventFilter(watched, event);
  // Read before KeyDown so that a change of selection can redraw the old slot as well as the new
  // one.
  const int previous = model_->slot();
  switch (model_->KeyDown(*key)) {
    case PagesKeyAction::kSelected:
      ShowSelection(previous);
      break;
    case PagesKeyAction::kPlay:
      Play();
      break;
    case PagesKeyAction::kPageChanged:
      BuildPage();
      break;
    case PagesKeyAction::kNone:
      break;
  }
  // Any key with a virtual code is consumed, even when the model takes no action, so it never
  // reaches the focused control.
  return true;
}

void QuickPagesWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The play settings window's colour panels set the same colour mode.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    colourPanels_->ShowChosen(channel_->colourMode.load(kRelaxed));
}

}  // namespace ravix
