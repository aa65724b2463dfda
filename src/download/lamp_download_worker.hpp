#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "download/lamp_download.hpp"
#include "download/lamp_download_runner.hpp"
#include "download/serial_port.hpp"

namespace ravix {

// "下载" on a worker thread, so that a window's event loop runs on while the
// lamp's replies are awaited. The report is called on the worker thread; a
// window posts what it hears to its own event loop.
class LampDownloadWorker {
 public:
  // `ended` is called on the worker thread after each sequence, with the port closed.
  LampDownloadWorker(std::unique_ptr<SerialPort> port, LampDownloadReport& report,
                     std::function<void()> ended = {});
  // Abandons a running download (the port is closed) and joins the thread.
  ~LampDownloadWorker();
  LampDownloadWorker(const LampDownloadWorker&) = delete;
  LampDownloadWorker& operator=(const LampDownloadWorker&) = delete;

  // Starts the sequence for `file` on `device`; ignored (false) while one runs.
  bool Start(const std::filesystem::path& file, const std::string& device);
  // Abandons a running download without a word and waits until its port is closed.
  void Stop();
  bool running() const { return running_; }

 private:
  std::unique_ptr<SerialPort> port_;
  LampDownload download_;
  std::function<void()> ended_;
  std::atomic<bool> running_ = false;
  std::jthread thread_;  // last: joined before the rest goes
};

}  // namespace ravix
