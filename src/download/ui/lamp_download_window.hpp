#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "download/lamp_download.hpp"
#include "download/lamp_download_worker.hpp"
#include "download/serial_port_list.hpp"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace ravix {

// The window's modal dialogs; tests answer them instead.
struct LampDownloadDialogs {
  std::function<std::optional<std::filesystem::path>()> chooseFile;
  std::function<void(const QString& text)> showMessageBox;
};

// "下载文件至灯内存储器": the lamp handshake of "下载" over a serial port. The
// handshake runs on a worker thread; what it reports comes back to this
// window's event loop. Closing the window abandons a running handshake and
// closes the port.
class LampDownloadWindow : public QWidget, private LampDownloadReport {
  Q_OBJECT

 public:
  // `ports` are the entries of "选择通信端口", "Com1" first.
  explicit LampDownloadWindow(std::vector<SerialPortChoice> ports, QWidget* parent = nullptr);
  ~LampDownloadWindow() override;

  void SetDialogs(LampDownloadDialogs dialogs) { dialogs_ = std::move(dialogs); }
  QLineEdit* fileBox() const { return file_; }
  QComboBox* portList() const { return portList_; }
  QListWidget* messageList() const { return messages_; }
  // A handshake is running.
  bool downloading() const { return worker_.running(); }

  // "下载": ignored while a handshake runs.
  void Download();

 signals:
  // A handshake has ended, the port is closed.
  void downloadEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // LampDownloadReport, called on the worker thread.
  void AddMessage(std::string_view text) override;
  void ShowMessageBox(std::string_view text) override;
  // Runs `show` on this window's thread while the window lives.
  void Post(std::function<void()> show);

  std::vector<SerialPortChoice> ports_;
  LampDownloadDialogs dialogs_;
  QLineEdit* file_;
  QComboBox* portList_;
  QListWidget* messages_;
  LampDownloadWorker worker_;  // last: stopped before the widgets go
};

}  // namespace ravix
