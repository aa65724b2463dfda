/*
 * A Qt window for the lamp download. It takes a file name and one of the given port choices, and
 * its download button hands both to a LampDownloadWorker that owns a TermiosSerialPort. The window
 * is also the worker's report. AddMessage and ShowMessageBox run on the worker thread and only
 * queue their work through Post, so the widgets are touched on the window's own thread. File
 * choice and message boxes go through dialogs_, and closing or destroying the window stops the
 * worker before anything else.
 */
#include "download/ui/lamp_download_window.hpp"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/file_names.hpp"
#include "core/ui/push_buttons.hpp"
#include "download/termios_serial_port.hpp"

namespace ravix {
namespace {

constexpr const char* kQtFileFilter = "Binary Files (*.bin)";
constexpr const char* kDefaultExtension = "bin";

// Gives nullopt when the dialog is cancelled or returns no selection; ExistingFile allows only one
// file that already exists.
std::optional<std::filesystem::path> QtChooseBinFile(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setNameFilter(kQtFileFilter);
  dialog.setDefaultSuffix(kDefaultExtension);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return PathFromQString(dialog.selectedFiles().front());
}

}  // namespace

// The worker's ended callback runs on the worker thread, so it posts downloadEnded to the window's
// thread instead of emitting it there.
LampDownloadWindow::LampDownloadWindow(std::vector<SerialPortChoice> ports, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ports_(std::move(ports)),
      dialogs_{
          [this] { return QtChooseBinFile(this); },
          [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); }},
      file_(new QLineEdit(this)),
      portList_(new QComboBox(this)),
      messages_(new QListWidget(this)),
      worker_(std::make_unique<TermiosSerialPort>(), *this,
              [this] { Post([this] { emit downloadEnded(); }); }) {
  setWindowTitle(QString::fromUtf8(kLampDownloadCaption));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QGridLayout;
  form->addWidget(new QLabel(QString::fromUtf8("要下载的文件名"), this), 0, 0);
  file_->setObjectName("file");
  file_->setMinimumWidth(240);
  form->addWidget(file_, 0, 1);
  form->addWidget(NewButton(this, "...", "chooseFile",
                            [this] {
                              if (const auto chosen = dialogs_.chooseFile())
                                file_->setText(PathToQString(*chosen));
                            }),
                  0, 2);
  form->addWidget(new QLabel(QString::fromUtf8("选择通信端口"), this), 1, 0);
  portList_->setObjectName("port");
  // Entry order matches ports_, so a combo index picks the same entry in ports_ when Download
  // runs.
  for (const SerialPortChoice& port : ports_)
    portList_->addItem(QString::fromStdString(port.Label()));
  portList_->setCurrentIndex(0);
  form->addWidget(portList_, 1, 1);
  layout->addLayout(form);

  auto* buttons = new QHBoxLayout;
  AddButton(*buttons, this, "下载", "download", [this] { Download(); });
  AddButton(*buttons, this, "停止", "stop", [] {});  // the lamp protocol has no stop
  buttons->addStretch(1);
  layout->addLayout(buttons);
  layout->addWidget(new QLabel(QString::fromUtf8("消息:"), this));
  messages_->setObjectName("messages");
  layout->addWidget(messages_, 1);
}

LampDownloadWindow::~LampDownloadWindow() {
  worker_.Stop();
}

void LampDownloadWindow::Download() {
  const int index = portList_->currentIndex();
  // An index outside ports_, such as -1 for an empty list, gives an empty device path, which
  // TermiosSerialPort fails to open; the download then reports a port open failure.
  const std::string device = index >= 0 && static_cast<std::size_t>(index) < ports_.size()
                                 ? ports_[index].device.string()
                                 : std::string();
  // Ignored while a sequence runs; the file is not checked here, because LampDownload reports a
  // missing one itself.
  worker_.Start(PathFromQString(file_->text()), device);
}

void LampDownloadWindow::closeEvent(QCloseEvent* event) {
  // Stop joins the worker thread, so no report call starts after the window has accepted its
  // close.
  worker_.Stop();
  event->accept();
}

void LampDownloadWindow::AddMessage(std::string_view text) {
  // The text is copied into a QString now, since the string_view need not outlive this call on the
  // worker thread.
  Post([this, shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))] {
    messages_->addItem(shown);
    messages_->scrollToBottom();
  });
}

void LampDownloadWindow::ShowMessageBox(std::string_view text) {
  Post([this, shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))] {
    dialogs_.showMessageBox(shown);
  });
}

// QueuedConnection always defers the call to this object's event loop, even when Post is called on
// the window's own thread.
void LampDownloadWindow::Post(std::function<void()> show) {
  // Dropped with the window when it goes first.
  QMetaObject::invokeMethod(this, std::move(show), Qt::QueuedConnection);
}

}  // namespace ravix
