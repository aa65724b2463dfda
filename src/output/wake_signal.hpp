#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace ravix {

// Wakes threads that wait for a flag other threads raise (a tick, a hand-off,
// a stop). The raiser changes the flag first and then calls Notify; a waiter
// tests its condition under the signal's lock, so a change between its test
// and its wait is never missed.
class WakeSignal {
 public:
  using Clock = std::chrono::steady_clock;

  void Notify() const {
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
  }

  // Waits until `ready` holds or `deadline` passes; returns `ready`.
  template <typename Ready>
  bool WaitUntil(Clock::time_point deadline, Ready ready) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, ready);
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
};

}  // namespace ravix
