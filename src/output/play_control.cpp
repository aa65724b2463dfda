#include "output/play_control.hpp"

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>

namespace ravix {
namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
}

void WaitForFlagOrStop(const PlayControl& control, const std::atomic<bool>& flag) {
  WaitOrStop(control, [&] { return flag.load(kRelaxed); });
}

void WaitUnlessStopped(const PlayControl& control, std::chrono::milliseconds duration) {
  control.wake.WaitUntil(WakeSignal::Clock::now() + duration,
                         [&] { return control.stopRequested.load(kRelaxed); });
}

void RaiseTick(const PlayControl& control, std::atomic<bool>& tick) {
  tick.store(true, kRelaxed);
  control.wake.Notify();
}

void EndMusicProcess(PlayControl& control) {
  const pid_t music = control.musicProcess.exchange(0, kRelaxed);
  if (music > 0) {
    kill(music, SIGKILL);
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
