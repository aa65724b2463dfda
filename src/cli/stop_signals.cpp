/*
 * Blocks SIGINT and SIGTERM in the constructing thread and lets a watcher thread take them with
 * sigwait. A stop sets stopped_ and wakes StopWithin; the destructor sets ended_ and wakes the
 * watcher. If ended_ has not come within grace after a stop, the watcher calls forced and exits
 * the process with kExitFailed.
 */
#include "cli/stop_signals.hpp"

#include <pthread.h>
#include <unistd.h>

#include <string_view>

#include "cli/command_line.hpp"

namespace ravix::cli {
namespace {

sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Set before the watcher thread is created, so it and any thread started later inherit the
  // block.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

}  // namespace

StopSignals::StopSignals(std::chrono::milliseconds grace, std::function<void()> forced)
    : grace_(grace),
      forced_(std::move(forced)),
      signals_(BlockStopSignals()),
      watcher_([this] { Watch(); }) {}

StopSignals::~StopSignals() {
  bool waiting = false;
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
    waiting = !stopped_;
  }
  changed_.notify_all();
  if (waiting)  // wakes sigwait; a stop signal that came first does the same
    pthread_kill(watcher_.native_handle(), SIGTERM);
  watcher_.join();
}

bool StopSignals::StopWithin(std::chrono::steady_clock::duration timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return stopped_; });
}

void StopSignals::Watch() {
  int signal = 0;
  sigwait(&signals_, &signal);
  std::unique_lock lock(mutex_);
  if (ended_)
    return;
  stopped_ = true;
  changed_.notify_all();
  // Returns when the destructor marks the end within the grace time.
  if (changed_.wait_for(lock, grace_, [this] { return ended_; }))
    return;
  if (forced_)
    forced_();
  constexpr std::string_view kMessage = "ravix-cli: stopped while still busy\n";
  (void)!::write(STDERR_FILENO, kMessage.data(), kMessage.size());
  ::_exit(kExitFailed);
}

}  // namespace ravix::cli
