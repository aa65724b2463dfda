/*
 * Runs one LampDownload sequence at a time on a jthread. Start claims running_ and joins the
 * finished previous thread. The new thread then starts the download, drives it with
 * RunLampDownload, clears running_ and calls ended_.
 */
#include "download/lamp_download_worker.hpp"

#include <utility>

namespace ravix {

LampDownloadWorker::LampDownloadWorker(std::unique_ptr<SerialPort> port, LampDownloadReport& report,
                                       std::function<void()> ended)
    : port_(std::move(port)), download_(*port_, report), ended_(std::move(ended)) {}

LampDownloadWorker::~LampDownloadWorker() {
  Stop();
}

bool LampDownloadWorker::Start(const std::filesystem::path& file, const std::string& device) {
  // exchange lets only one caller claim running_, so a second Start returns false while a sequence
  // runs.
  if (running_.exchange(true))
    return false;
  if (thread_.joinable())
    thread_.join();  // the last sequence has ended
  thread_ = std::jthread([this, file, device](std::stop_token stop) {
    download_.Start(file, device);
    RunLampDownload(download_, *port_, kLampTickPeriod, stop);
    running_ = false;
    if (ended_)
      ended_();
  });
  return true;
}

void LampDownloadWorker::Stop() {
  if (!thread_.joinable())
    return;
  thread_.request_stop();
  thread_.join();
}

}  // namespace ravix
