#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "output/wake_signal.hpp"

namespace ravix {

class VirtualClock;

// The flags by which windows start, pause, loop and stop a play. Atomics with
// relaxed ordering, written by windows and read by play loops.
struct PlayControl {
  // The running loop must end; tested between objects, frames and transfers.
  std::atomic<bool> stopRequested{false};
  // List players start again at the first item after the last.
  std::atomic<bool> loopPlay{false};
  // Frame players hold their current frame.
  std::atomic<bool> paused{false};
  // Cached frames must be rebuilt; also hands a built frame to a preview timer.
  std::atomic<bool> settingsChanged{false};
  // Raised by a play loop while it runs.
  std::atomic<bool> playing{false};
  // The media player started for the music, 0 when none.
  std::atomic<pid_t> musicProcess{0};
  // Notified after a stop, a tick of a player's clock and a preview's
  // hand-off, so that a waiting player wakes when it has something to do.
  WakeSignal wake;
  // Set before any player starts when the players run in virtual time: their
  // threads then take turns on it, and their waits pass in its time.
  VirtualClock* virtualClock = nullptr;
};

// The longest a player waits for its clock before it looks again; a clock
// notifies `wake` at every tick, so this only bounds a tick raised without it.
inline constexpr std::chrono::milliseconds kPlayerWaitLimit{50};

// How long a player without a clock waits after a pass that sent nothing.
inline constexpr std::chrono::milliseconds kIdlePassWait{10};

// Waits until `ready` holds or `limit` passed, in the virtual clock's time on
// one of its threads, else on `wake`.
void PlayerWait(const PlayControl& control, std::chrono::milliseconds limit,
                const std::function<bool()>& ready);

// A player's thread running `body`; on the virtual clock when there is one.
std::jthread StartPlayerThread(const PlayControl& control, std::function<void()> body);

// Waits until `ready` holds, a stop is requested or the wait limit passed.
template <typename Ready>
void WaitOrStop(const PlayControl& control, Ready ready) {
  PlayerWait(control, kPlayerWaitLimit,
             [&] { return ready() || control.stopRequested.load(std::memory_order_relaxed); });
}

// Waits until `flag` is raised, a stop is requested or the wait limit passed.
void WaitForFlagOrStop(const PlayControl& control, const std::atomic<bool>& flag);

// Waits `duration` unless a stop is requested first.
void WaitUnlessStopped(const PlayControl& control, std::chrono::milliseconds duration);

// Raises a player's tick flag and wakes the player.
void RaiseTick(const PlayControl& control, std::atomic<bool>& tick);

// Ends the music process, if any: killed and reaped, the handle cleared.
void EndMusicProcess(PlayControl& control);

// Raises stopRequested, wakes the waiting players and ends the music process.
void StopPlay(PlayControl& control);

}  // namespace ravix
