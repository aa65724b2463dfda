/*
 * Shows and edits the session's DeviceSelection: the master list, a hidden-until-needed box per
 * device number, a box per named network controller, the multiple-devices switch and the All and
 * None buttons. Each user change goes to the selection first and then through Changed, which
 * redraws every widget from the selection and emits devicesChanged. Refresh blocks each widget's
 * signals while it writes values, so redrawing never feeds back into the selection. The window
 * also redraws when shown, and when it becomes active after telling the selection.
 */
#include "output/ui/device_select_window.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace ravix {
namespace {

// Box n sits at row n / 8, column n % 8, so number 19 goes to row 2, column 3.
constexpr int kBoxColumns = 8;

}  // namespace

DeviceSelectWindow::DeviceSelectWindow(DesktopSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      devices_(session.devices()),
      masterList_(new QComboBox(this)),
      multiple_(new QCheckBox("Enable mutiple device", this)),
      all_(new QPushButton("All ", this)),
      none_(new QPushButton("None", this)),
      namedBoxLayout_(new QVBoxLayout) {
  setWindowTitle(kDeviceSelectCaption);
  masterList_->setMinimumWidth(120);
  auto* ok = new QPushButton("&OK", this);
  auto* reset = new QPushButton("Reset device", this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Master device", this));
  top->addWidget(masterList_);
  top->addStretch();
  top->addWidget(multiple_);

  auto* grid = new QGridLayout;
  // Every numbered box is made once and starts hidden; Refresh later decides which ones show.
  for (int n = 0; n < kDeviceNumberCount; ++n) {
    auto* box = new QCheckBox(QString::fromStdString(DisplayName(n)), this);
    box->setVisible(false);
    grid->addWidget(box, n / kBoxColumns, n % kBoxColumns);
    // n is captured by value, so each box updates only its own number.
    connect(box, &QCheckBox::toggled, this, [this, n](bool ticked) {
      devices_.SetBoxTicked(n, ticked);
      Changed();
    });
    boxes_[n] = box;
  }

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(all_);
  buttons->addWidget(none_);
  buttons->addStretch();
  buttons->addWidget(reset);
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(grid);
  layout->addLayout(namedBoxLayout_);
  layout->addStretch();
  layout->addLayout(buttons);

  connect(masterList_, &QComboBox::currentIndexChanged, this, [this](int index) {
    devices_.ChooseSelectionMaster(index);
    Changed();
  });
  connect(multiple_, &QCheckBox::toggled, this, [this](bool ticked) {
    devices_.SetMultipleDevices(ticked);
    Changed();
  });
  connect(all_, &QPushButton::clicked, this, [this] {
    devices_.TickAll();
    Changed();
  });
  connect(none_, &QPushButton::clicked, this, [this] {
    devices_.TickNone();
    Changed();
  });
  connect(reset, &QPushButton::clicked, this, [this] {
    // Each failure string from ResetDevices gets its own warning dialog, one after another; no
    // failures means no dialogs.
    for (const std::string& failure : devices_.ResetDevices())
      QMessageBox::warning(this, QCoreApplication::applicationName(),
                           QString::fromStdString(failure));
  });
  connect(ok, &QPushButton::clicked, this, [this] {
    close();
    emit okPressed();
  });
  // The first Refresh fills the widgets from the selection before the window is ever shown.
  Refresh();
}

void DeviceSelectWindow::Changed() {
  Refresh();
  emit devicesChanged();
}

void DeviceSelectWindow::Refresh() {
  {
    // Without the blocker, clear() and setCurrentIndex would fire currentIndexChanged, calling
    // ChooseSelectionMaster with indexes from the rebuild, such as -1 right after clear().
    const QSignalBlocker blocker(masterList_);
    masterList_->clear();
    for (const std::string& name : devices_.Found().displayNames)
      masterList_->addItem(QString::fromStdString(name));
    masterList_->setCurrentIndex(devices_.MasterIndex());
  }
  {
    const QSignalBlocker blocker(multiple_);
    multiple_->setEnabled(devices_.MultipleDevicesAllowed());
    multiple_->setChecked(devices_.MultipleDevices());
  }
  for (int n = 0; n < kDeviceNumberCount; ++n) {
    const QSignalBlocker blocker(boxes_[n]);
    boxes_[n]->setChecked(devices_.BoxTicked(n));
    boxes_[n]->setVisible(devices_.BoxVisible(n));
  }
  ShowNamedBoxes();
  all_->setVisible(devices_.AllNoneVisible());
  none_->setVisible(devices_.AllNoneVisible());
}

void DeviceSelectWindow::ShowNamedBoxes() {
  const std::vector<std::string> names = devices_.NamedBoxes();
  // The named boxes are rebuilt only when the names or their order differ from the captions shown;
  // an equal list keeps the existing widgets and only updates ticks and visibility.
  const bool same = std::equal(names.begin(), names.end(), namedBoxes_.begin(), namedBoxes_.end(),
                               [](const std::string& name, const QCheckBox* box) {
                                 return box->text().toStdString() == name;
                               });
  if (!same) {
    // A box may be the one whose toggle led here: it goes once that is over.
    for (QCheckBox* box : namedBoxes_) {
      namedBoxLayout_->removeWidget(box);
      box->hide();
      box->deleteLater();
    }
    namedBoxes_.clear();
    for (const std::string& name : names) {
      auto* box = new QCheckBox(QString::fromStdString(name), this);
      // Capturing the name keeps each box tied to the same controller, whatever its place in the
      // list.
      connect(box, &QCheckBox::toggled, this, [this, name](bool ticked) {
        devices_.SetNamedBoxTicked(name, ticked);
        Changed();
      });
      namedBoxLayout_->addWidget(box);
      namedBoxes_.push_back(box);
    }
  }
  for (QCheckBox* box : namedBoxes_) {
    const QSignalBlocker blocker(box);
    // Ticks are looked up by caption, so a box's text must stay equal to its controller's name.
    box->setChecked(devices_.NamedBoxTicked(box->text().toStdString()));
    box->setVisible(devices_.AllNoneVisible());
  }
}

void DeviceSelectWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Refresh();
}

void DeviceSelectWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // This runs only when the window gains activation, not when it loses it: the selection is told
  // first, then the widgets reread it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    devices_.ActivateSelectionWindow();
    Refresh();
  }
}

}  // namespace ravix
