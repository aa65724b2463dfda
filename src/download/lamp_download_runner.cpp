/*
 * Drives a started LampDownload on a steady clock. It sleeps on the port until input arrives or
 * the next tick is due, polls, ticks, and restarts the tick schedule whenever the download begins
 * a new reply wait.
 */
#include "download/lamp_download_runner.hpp"

#include <algorithm>
#include <thread>

namespace ravix {

void RunLampDownload(LampDownload& download, SerialPort& port, std::chrono::milliseconds tickPeriod,
                     std::stop_token stop) {
  using Clock = std::chrono::steady_clock;
  auto nextTick = Clock::now() + tickPeriod;
  std::size_t wait = download.replyWaits();
  while (download.inProgress()) {
    if (stop.stop_requested()) {
      download.Abandon();
      return;
    }
    auto untilTick = std::chrono::ceil<std::chrono::milliseconds>(nextTick - Clock::now());
    if (stop.stop_possible())
      untilTick = std::min(untilTick, kLampStopCheckPeriod);
    if (untilTick.count() > 0 && port.WaitForInput(untilTick))
      std::this_thread::sleep_for(kLampReplySettleTime);
    download.Poll();
    // A changed count means a new command went out, so that wait gets a full period before its
    // first tick.
    if (download.replyWaits() != wait) {
      wait = download.replyWaits();
      nextTick = Clock::now() + tickPeriod;
    }
    if (download.inProgress() && Clock::now() >= nextTick) {
      download.Tick();
      nextTick += tickPeriod;
    }
  }
}

}  // namespace ravix
