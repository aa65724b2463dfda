#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace ravix {

// Runs player threads in virtual time, so that a play can be rendered faster
// than real time with the same result on every run. One thread runs at a time:
// the owner (which fires the window timers and advances the time) or one
// player thread. A player thread hands the turn back when it waits (for a tick,
// a hand-off, or a controller scanning what it was sent); the owner gives the
// turn to the threads that can go on, one at a time in the order they were
// started, and advances the time only when none can.
class VirtualClock {
 public:
  using Clock = std::chrono::steady_clock;

  explicit VirtualClock(Clock::time_point start) : now_(start) {}
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  Clock::time_point Now() const;

  // A player thread: `body` starts at the owner's next Settle. After Release,
  // a plain thread.
  std::jthread StartThread(std::function<void()> body);
  // True on a thread of this clock until Release.
  bool Governs() const;
  // On a thread of this clock: waits until `ready` holds or `limit` has
  // passed in virtual time; returns `ready`.
  bool WaitFor(Clock::duration limit, const std::function<bool()>& ready);
  // On a thread of this clock: the thread is busy for `duration` of virtual
  // time. Elsewhere nothing.
  void Spend(Clock::duration duration);

  // The owner: lets the threads that can go on run until every one waits or
  // has ended.
  void Settle();
  // When the earliest waiting thread's limit passes; none when no thread waits.
  std::optional<Clock::time_point> NextWake() const;
  // The owner, between settles: moves the time forward to `t`.
  void AdvanceTo(Clock::time_point t);
  // Ends virtual time: the waiting threads go on, and from now on every
  // thread waits in real time. Raise the players' stop first.
  void Release();

 private:
  struct Player {
    enum class State { kStarting, kRunning, kWaiting, kDone };
    State state = State::kStarting;
    Clock::time_point until;
    const std::function<bool()>* ready = nullptr;
    std::condition_variable turn;  // given this thread's turn
  };
  static constexpr std::size_t kOwner = static_cast<std::size_t>(-1);

  // Hands the turn back and waits for it; the lock is held throughout.
  void YieldTurn(std::unique_lock<std::mutex>& lock, std::size_t id);
  std::optional<std::size_t> NextToRun() const;

  // Hands the turn to `id` (kOwner or a player).
  void GiveTurn(std::size_t id);

  mutable std::mutex mutex_;
  std::condition_variable ownerTurn_;
  std::deque<Player> players_;
  std::size_t turn_ = kOwner;
  bool released_ = false;
  Clock::time_point now_;
};

}  // namespace ravix
