/*
 * Helpers for player threads that wait, start and stop. They go through the virtual clock when one
 * is set and governs, otherwise through the wake signal and real time.
 */
#include "output/play_control.hpp"

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>

#include "output/virtual_clock.hpp"

namespace ravix {
namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
}

void PlayerWait(const PlayControl& control, std::chrono::milliseconds limit,
                const std::function<bool()>& ready) {
  // A clock that is set but not governing falls back to a real-time wait.
  if (control.virtualClock && control.virtualClock->Governs()) {
    control.virtualClock->WaitFor(limit, ready);
    return;
  }
  control.wake.WaitUntil(WakeSignal::Clock::now() + limit, ready);
}

std::jthread StartPlayerThread(const PlayControl& control, std::function<void()> body) {
  // Threads start through the clock whenever one is set, governing or not.
  if (control.virtualClock)
    return control.virtualClock->StartThread(std::move(body));
  return std::jthread(std::move(body));
}

void WaitForFlagOrStop(const PlayControl& control, const std::atomic<bool>& flag) {
  WaitOrStop(control, [&] { return flag.load(kRelaxed); });
}

void WaitUnlessStopped(const PlayControl& control, std::chrono::milliseconds duration) {
  PlayerWait(control, duration, [&] { return control.stopRequested.load(kRelaxed); });
}

void RaiseTick(const PlayControl& control, std::atomic<bool>& tick) {
  tick.store(true, kRelaxed);
  control.wake.Notify();
}

void EndMusicProcess(PlayControl& control) {
  // The exchange to 0 lets only one caller kill and reap a given process.
  const pid_t music = control.musicProcess.exchange(0, kRelaxed);
  if (music > 0) {
    kill(music, SIGKILL);
    // waitpid is retried when a signal interrupts it, so the killed child is reaped.
    while (waitpid(music, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

void StopPlay(PlayControl& control) {
  control.stopRequested.store(true, kRelaxed);
  control.wake.Notify();
  EndMusicProcess(control);
}

}  // namespace ravix
