/*
 * Builds the play settings window: the offset pad and play info on the left, and the sliders,
 * media player path and colour panels on the right, under a play toolbar. Each control writes into
 * the play settings panel or the session's live settings, and then SyncControls reads every slider
 * and both offsets back, so all controls show the panel's values and not only the one just moved.
 * A single-shot timer redraws the offset pad shortly after the window is shown or activated.
 * OpenFor sets the panel's owner before showing the window.
 */
#include "output/ui/play_settings_window.hpp"
#include "core/ui/square_area.hpp"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/ui/file_names.hpp"
#include "core/ui/square_area.hpp"
#include "output/ui/colour_panel_group.hpp"
#include "output/ui/offset_pad_widget.hpp"
#include "output/ui/play_toolbar.hpp"

namespace ravix {
namespace {

constexpr int kPadRedrawMs = 90;
constexpr int kPreviewSize = 128;

}  // namespace

PlaySettingsWindow::PlaySettingsWindow(DesktopSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      panel_(session.playSettings()),
      toolbar_(new PlayToolbar(this)) {
  setWindowTitle(kPlaySettingsCaption);
  // The panel loads before the controls are built. The SyncControls call at the end then replaces
  // each slider's initial spec value with the loaded position.
  panel_.Load(session.settings());

  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(BuildOffsets());
  left->addWidget(BuildPlayInfo());
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(BuildSliders());
  right->addWidget(BuildMediaPlayer());
  right->addWidget(BuildColourPanels());
  right->addStretch();
  columns->addLayout(left);
  columns->addLayout(right, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(toolbar_);
  layout->addLayout(columns);
  ConnectPlayToolbar(*toolbar_, panel_);

  padTimer_.setSingleShot(true);
  padTimer_.setInterval(kPadRedrawMs);
  // pad_ is only set inside BuildOffsets, so this connection must come after the Build calls.
  connect(&padTimer_, &QTimer::timeout, pad_, &OffsetPadWidget::Redraw);
  SyncControls();
}

QWidget* PlaySettingsWindow::BuildOffsets() {
  auto* box = new QWidget(this);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  pad_ = new OffsetPadWidget(panel_, box);
  offsetXValue_ = new QLabel(box);
  offsetYValue_ = new QLabel(box);
  offsetXValue_->setObjectName("offsetXValue");
  offsetYValue_->setObjectName("offsetYValue");
  auto* reset = new QPushButton("Reset to 0", box);
  layout->addWidget(pad_, 0, 0, 1, 3);
  layout->addWidget(new QLabel("Horizontal offset:", box), 1, 0);
  layout->addWidget(offsetXValue_, 1, 1);
  layout->addWidget(reset, 1, 2, 2, 1);
  layout->addWidget(new QLabel("Vertical offset:", box), 2, 0);
  layout->addWidget(offsetYValue_, 2, 1);
  connect(pad_, &OffsetPadWidget::offsetsChanged, this, &PlaySettingsWindow::SyncControls);
  // Reset clears the offsets in the panel, redraws the pad at once rather than through the delayed
  // timer, and refreshes the labels.
  connect(reset, &QPushButton::clicked, this, [this] {
    panel_.ResetOffsets();
    pad_->Redraw();
    SyncControls();
  });
  return box;
}

QWidget* PlaySettingsWindow::BuildSliders() {
  auto* box = new QWidget(this);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  for (const PlaySliderSpec& spec : PlaySliders()) {
    auto* slider = new QSlider(Qt::Horizontal, box);
    slider->setObjectName(spec.label);
    slider->setRange(spec.minimum, spec.maximum);
    slider->setValue(spec.initial);
    slider->setMinimumWidth(220);
    auto* value = new QLabel(box);
    value->setMinimumWidth(48);
    layout->addWidget(new QLabel(spec.label, box), row, 0);
    layout->addWidget(slider, row, 1);
    layout->addWidget(value, row, 2);
    sliders_[spec.slider] = slider;
    sliderValues_[spec.slider] = value;
    // Each slider captures its own PlaySlider id. A move goes to the panel, and then SyncControls
    // rewrites every slider with its signals blocked, so this handler does not run again.
    connect(slider, &QSlider::valueChanged, this, [this, which = spec.slider](int position) {
      panel_.MoveSlider(which, position);
      SyncControls();
    });
    ++row;
    // The lock check box gets its own row right after the vertical size slider, in the slider
    // column. The row++ keeps the following sliders below it.
    if (spec.slider == PlaySlider::kVerticalSize) {
      lockXY_ = new QCheckBox("Lock XY size", box);
      lockXY_->setObjectName("Lock XY size");
      layout->addWidget(lockXY_, row++, 1);
      connect(lockXY_, &QCheckBox::toggled, this, [this](bool ticked) {
        panel_.SetLockXY(ticked);
        SyncControls();
      });
    }
  }
  return box;
}

QWidget* PlaySettingsWindow::BuildMediaPlayer() {
  auto* box = new QWidget(this);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  mediaPlayerPath_ = new QLineEdit(PathToQString(session_.live().settings.MediaPlayerPath()), box);
  mediaPlayerPath_->setObjectName("Media player path");
  auto* find = new QPushButton("Find", box);
  layout->addWidget(new QLabel("Media player path", box));
  layout->addWidget(mediaPlayerPath_, 1);
  layout->addWidget(find);
  // Every text change, typed or set by Find, is stored in the live settings through
  // PathFromQString.
  connect(mediaPlayerPath_, &QLineEdit::textChanged, this, [this](const QString& text) {
    session_.live().settings.SetMediaPlayerPath(PathFromQString(text).string());
  });
  connect(find, &QPushButton::clicked, this, &PlaySettingsWindow::ChooseMediaPlayer);
  return box;
}

QWidget* PlaySettingsWindow::BuildColourPanels() {
  auto* panels = new ColourPanelGroup("Color palette", ColourPanels(), 6, this);
  connect(panels, &ColourPanelGroup::chosen, this,
          [this](std::int32_t code) { panel_.ChooseColour(code); });
  return panels;
}

QWidget* PlaySettingsWindow::BuildPlayInfo() {
  auto* box = new QWidget(this);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  picture_ = new QLabel;
  picture_->setObjectName("picture");
  picture_->setScaledContents(true);
  picture_->setStyleSheet("background: black;");
  fileName_ = new QLabel(box);
  pointCount_ = new QLabel("0", box);
  // The picture area is given kPreviewSize and half of it (128 and 64) and spans three grid rows
  // beside the filename and point count labels. The picture scales its contents to fit.
  layout->addWidget(new SquareArea(picture_, kPreviewSize, kPreviewSize / 2, box), 0, 0, 3, 1);
  layout->addWidget(new QLabel("Filename", box), 0, 1);
  layout->addWidget(fileName_, 0, 2);
  layout->addWidget(new QLabel("Pointcount", box), 1, 1);
  layout->addWidget(pointCount_, 1, 2);
  return box;
}

void PlaySettingsWindow::SyncControls() {
  for (const auto& [which, slider] : sliders_) {
    const int position = panel_.SliderPosition(which);
    // Without the blocker, setValue would emit valueChanged, call MoveSlider and SyncControls
    // again, and loop.
    const QSignalBlocker blocker(slider);
    slider->setValue(position);
    sliderValues_[which]->setNum(PlaySettingsPanel::ShownValue(which, position));
  }
  const PlaySettings& s = session_.live().settings;
  // The offsets are atomics in the live settings. Relaxed loads are enough because only a current
  // value is shown.
  offsetXValue_->setNum(s.offsetX.load(std::memory_order_relaxed));
  offsetYValue_->setNum(s.offsetY.load(std::memory_order_relaxed));
}

// The owner is set before the window shows, so the toolbar and sliders act for it. Show, raise and
// activate also bring an already open window to the front.
void PlaySettingsWindow::OpenFor(int owner) {
  panel_.SetOwner(owner);
  show();
  raise();
  activateWindow();
}

void PlaySettingsWindow::ShowPlayFile(const QString& fileName, int pointCount) {
  fileName_->setText(fileName);
  pointCount_->setNum(pointCount);
}

void PlaySettingsWindow::ShowPreview(const QImage& image) {
  picture_->setPixmap(QPixmap::fromImage(image));
}

void PlaySettingsWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only becoming active counts; losing focus also sends ActivationChange but needs no refresh.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    // The quick player may have changed scan rate or blank delay meanwhile.
    SyncControls();
    // Each activation restarts the single-shot timer, so a burst of activations gives one redraw
    // 90 ms after the last.
    padTimer_.start();
  }
}

void PlaySettingsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  padTimer_.start();
}

void PlaySettingsWindow::ChooseMediaPlayer() {
  const QString chosen =
      QFileDialog::getOpenFileName(this, "Media player", QString(), kMediaPlayerFilter);
  // An empty result means the dialog was cancelled. setText fires textChanged, which stores the
  // path in the live settings.
  if (!chosen.isEmpty() && QFileInfo::exists(chosen))
    mediaPlayerPath_->setText(chosen);
}

}  // namespace ravix
