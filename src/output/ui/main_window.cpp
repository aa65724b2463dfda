/*
 * Builds the program's main window and drives the session from it. The constructor starts the
 * session, lays out the master list, main buttons, detection, extra window buttons, blackout,
 * status line and workspace, then starts a timer that polls the devices. Main buttons stay
 * disabled until SetOpener gives them an action, and AddWindowButton and AddFileMenuItem let other
 * code add entries. Device changes run Refresh, which rebuilds the master list with signals
 * blocked, resets the application name, title and status, then emit devicesChanged. Closing asks
 * the session first and saves through it.
 */
#include "output/ui/main_window.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ui/file_names.hpp"
#include "core/ui/push_buttons.hpp"

namespace ravix {
namespace {

constexpr const char* kWorkspaceCaption = "Workspace: ";

}  // namespace

MainWindow::MainWindow(DesktopSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      devices_(session.devices()),
      masterList_(new QComboBox(this)),
      statusLine_(new QLabel(this)),
      workspace_(new QLabel(this)),
      windowButtons_(new QVBoxLayout) {
  setWindowTitle(kMainWindowCaption);
  // A settings problem does not stop the start; it is only shown, without blocking.
  if (const Status loaded = session_.Start(); !loaded)
    ShowSettingsProblem(loaded.error());

  masterList_->setObjectName("masterList");
  masterList_->setMinimumWidth(120);
  auto* layout = new QGridLayout(this);
  auto* menus = new QMenuBar(this);
  fileMenu_ = menus->addMenu("File(&F)");
  layout->setMenuBar(menus);
  layout->addWidget(new QLabel("Master device", this), 0, 0);
  layout->addWidget(masterList_, 0, 1);
  for (int i = 0; i < kMainButtonCount; ++i) {
    // A button whose opener is empty does nothing when clicked.
    QPushButton* b = NewButton(this, kMainButtonCaptions[i], kMainButtonCaptions[i], [this, i] {
      if (openers_[i])
        openers_[i]();
    });
    b->setEnabled(false);
    b->setMinimumWidth(120);
    // Main buttons go two to a row from row 1: button 3 sits at row 2, column 1.
    layout->addWidget(b, 1 + i / 2, i % 2);
    buttons_[i] = b;
  }
  layout->addWidget(
      NewButton(this, kDetectDeviceCaption, kDetectDeviceCaption, [this] { DetectDevice(); }),
      1 + kMainButtonCount / 2, 0, 1, 2);
  int row = 2 + kMainButtonCount / 2;
  layout->addLayout(windowButtons_, row++, 0, 1, 2);
  QPushButton* blackout = NewButton(this, kBlackoutCaption, "blackout", [this] { Blackout(); });
  blackout->setToolTip(QKeySequence(kBlackoutKey).toString(QKeySequence::NativeText));
  layout->addWidget(blackout, row++, 0, 1, 2);
  // Seen before any window or dialog, modal ones too.
  qApp->installEventFilter(this);
  statusLine_->setObjectName("statusLine");
  statusLine_->setWordWrap(true);  // a long report must not widen the window
  layout->addWidget(statusLine_, row++, 0, 1, 2);
  workspace_->setObjectName("workspaceFolder");
  workspace_->setText(kWorkspaceCaption + PathToQString(session_.workspace().RootFolder()));
  workspace_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(workspace_, row, 0, 1, 2);

  connect(masterList_, &QComboBox::currentIndexChanged, this, [this](int index) {
    devices_.ChooseMaster(index);
    Refresh();
    emit devicesChanged();
  });
  connect(&timer_, &QTimer::timeout, this, &MainWindow::OnTimer);
  Refresh();
  timer_.start(kDeviceTimerMs);
}

void MainWindow::SetOpener(MainButton which, std::function<void()> open) {
  const int i = static_cast<int>(which);
  openers_[i] = std::move(open);
  // Passing an empty function disables the button again.
  buttons_[i]->setEnabled(static_cast<bool>(openers_[i]));
}

QPushButton* MainWindow::AddWindowButton(const QString& caption, std::function<void()> open) {
  auto* b = new QPushButton(caption, this);
  connect(b, &QPushButton::clicked, this, std::move(open));
  windowButtons_->addWidget(b);
  return b;
}

QAction* MainWindow::AddFileMenuItem(const QString& caption, std::function<void()> run) {
  return fileMenu_->addAction(caption, this, std::move(run));
}

void MainWindow::Blackout() {
  session_.Blackout();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees every key press in the application; the blackout key is consumed here so the
  // focused widget never gets it, and other events pass on.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == kBlackoutKey) {
    Blackout();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::ShowSettingsProblem(const std::string& problem) {
  auto* box = new QMessageBox(QMessageBox::Warning, kMainWindowCaption,
                              QString::fromStdString(problem), QMessageBox::Ok, this);
  box->setObjectName(kSettingsProblemName);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // open() shows the box without running its own event loop, so the constructor carries on;
  // WA_DeleteOnClose frees the box once it is dismissed.
  box->open();  // the start goes on
}

void MainWindow::Refresh() {
  // Without the blocker, clear() and setCurrentIndex would reach ChooseMaster and re-choose the
  // master while the list is rebuilt.
  const QSignalBlocker blocker(masterList_);
  masterList_->clear();
  for (const std::string& name : devices_.Found().displayNames)
    masterList_->addItem(QString::fromStdString(name));
  masterList_->setCurrentIndex(devices_.MasterIndex());
  // The application name follows the selection, so warnings titled with applicationName, here and
  // in the device window, show it.
  QCoreApplication::setApplicationName(QString::fromStdString(devices_.Title()));
  setWindowTitle(QString::fromStdString(devices_.Caption()));
  ShowStatusLine();
}

void MainWindow::ShowStatusLine() {
  statusLine_->setText(QString::fromStdString(session_.StatusLine()));
}

void MainWindow::DetectDevice() {
  devices_.DetectDevice();
  Refresh();
  emit devicesChanged();
}

void MainWindow::OnTimer() {
  // A full Refresh and devicesChanged happen only when the found list goes from empty to not
  // empty; any other tick only redraws the status line.
  const bool wasEmpty = devices_.Found().empty();
  devices_.OnTimer();
  if (wasEmpty && !devices_.Found().empty()) {
    Refresh();
    emit devicesChanged();
  } else {
    ShowStatusLine();  // a network controller may have reported meanwhile
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A refusal leaves the window open and the timer running.
  if (!session_.MayClose()) {
    event->ignore();
    return;
  }
  // The timer stops first, so OnTimer cannot run during or after the session's close.
  timer_.stop();
  const Status saved = session_.Close();
  // A failed save is reported, but the window still closes.
  if (!saved.ok())
    QMessageBox::warning(this, QCoreApplication::applicationName(),
                         QString::fromStdString(saved.error()));
  event->accept();
  emit closed();
}

}  // namespace ravix
