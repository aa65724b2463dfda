#pragma once

#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace ravix::cli {

// How long a stop may take before the process ends without waiting further.
inline constexpr std::chrono::milliseconds kStopGrace{700};

// Ctrl-C (SIGINT) and SIGTERM for a command that runs until stopped. From
// construction both are blocked in the calling thread and in every thread it
// starts afterwards, and a watcher thread takes them. A stop wakes StopWithin.
// When the command is still running `grace` after the stop (a reader or a
// player that does not return), the watcher calls `forced` (which stops what
// it can without waiting) and ends the process with exit status 1.
class StopSignals {
 public:
  StopSignals(std::chrono::milliseconds grace, std::function<void()> forced);
  // The command has ended: the watcher stops watching.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // True when a stop came before `timeout` passed (or had come already).
  bool StopWithin(std::chrono::steady_clock::duration timeout);

 private:
  // Waits for a stop, then for the end of the command.
  void Watch();

  const std::chrono::milliseconds grace_;
  const std::function<void()> forced_;
  sigset_t signals_{};
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopped_ = false;
  bool ended_ = false;
  std::thread watcher_;  // last: starts once everything above exists
};

}  // namespace ravix::cli
