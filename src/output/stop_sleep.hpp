#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace ravix {

// Sleeps for `time`, or less when stop is requested meanwhile.
inline void SleepUnlessStopped(std::stop_token stop, std::chrono::steady_clock::duration time) {
  std::mutex mutex;
  std::condition_variable_any never;
  std::unique_lock lock(mutex);
  never.wait_for(lock, stop, time, [] { return false; });
}

}  // namespace ravix
