/*
 * Lets one thread run at a time by passing a turn under mutex_. turn_ holds kOwner or a player
 * index, and each player waits on its own condition variable until turn_ is its index. The
 * thread-local tClock and tPlayer tell WaitFor and Spend which player slot the calling thread
 * uses. Settle hands the turn to runnable players one at a time, and the owner moves now_ forward
 * with NextWake and AdvanceTo. After Release, every wait's predicate holds at once.
 */
#include "output/virtual_clock.hpp"

namespace ravix {
namespace {

// The clock and the index of the player thread that runs this code.
thread_local const VirtualClock* tClock = nullptr;
thread_local std::size_t tPlayer = 0;

}  // namespace

VirtualClock::Clock::time_point VirtualClock::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::jthread VirtualClock::StartThread(std::function<void()> body) {
  std::unique_lock lock(mutex_);
  if (released_)
    return std::jthread(std::move(body));
  const std::size_t id = players_.size();
  // A deque keeps earlier Player entries, whose condition variables other threads wait on, in
  // place when a new one is added.
  players_.emplace_back();
  return std::jthread([this, id, body = std::move(body)] {
    {
      std::unique_lock turnLock(mutex_);
      // A new player waits for its first turn; NextToRun counts a kStarting player as runnable at
      // once.
      players_[id].turn.wait(turnLock, [&] { return turn_ == id || released_; });
    }
    tClock = this;
    tPlayer = id;
    body();
    std::lock_guard endLock(mutex_);
    players_[id].state = Player::State::kDone;
    // When body ends, the turn goes back to the owner, whose Settle is waiting for it.
    GiveTurn(kOwner);
  });
}

bool VirtualClock::Governs() const {
  if (tClock != this)
    return false;
  std::lock_guard lock(mutex_);
  return !released_;
}

void VirtualClock::GiveTurn(std::size_t id) {
  turn_ = id;
  if (id == kOwner)
    ownerTurn_.notify_one();
  else
    players_[id].turn.notify_one();
}

void VirtualClock::YieldTurn(std::unique_lock<std::mutex>& lock, std::size_t id) {
  players_[id].state = Player::State::kWaiting;
  GiveTurn(kOwner);
  players_[id].turn.wait(lock, [&] { return turn_ == id || released_; });
  // The pointer refers to WaitFor's argument, which ends when WaitFor returns. Clearing it keeps
  // NextToRun from calling it later.
  players_[id].ready = nullptr;
}

bool VirtualClock::WaitFor(Clock::duration limit, const std::function<bool()>& ready) {
  {
    std::unique_lock lock(mutex_);
    if (tClock == this && !released_) {
      players_[tPlayer].until = now_ + limit;
      players_[tPlayer].ready = &ready;
      YieldTurn(lock, tPlayer);
    }
  }
  return ready();
}

void VirtualClock::Spend(Clock::duration duration) {
  std::unique_lock lock(mutex_);
  if (tClock != this || released_)
    return;
  players_[tPlayer].until = now_ + duration;
  YieldTurn(lock, tPlayer);
}

std::optional<std::size_t> VirtualClock::NextToRun() const {
  for (std::size_t id = 0; id < players_.size(); ++id) {
    const Player& p = players_[id];
    if (p.state == Player::State::kStarting)
      return id;
    // A player waiting with until = now_ + 5 ms is chosen once AdvanceTo reaches that time. It is
    // chosen earlier if its ready predicate, run here on the owner's thread under mutex_, already
    // holds. Lower indices go first.
    if (p.state == Player::State::kWaiting && (p.until <= now_ || (p.ready && (*p.ready)())))
      return id;
  }
  return std::nullopt;
}

void VirtualClock::Settle() {
  std::unique_lock lock(mutex_);
  while (!released_) {
    const auto next = NextToRun();
    if (!next)
      return;
    players_[*next].state = Player::State::kRunning;
    GiveTurn(*next);
    // The owner waits until the chosen player yields or ends, then looks again. The loop returns
    // when no player can run.
    ownerTurn_.wait(lock, [&] { return turn_ == kOwner; });
  }
}

std::optional<VirtualClock::Clock::time_point> VirtualClock::NextWake() const {
  std::lock_guard lock(mutex_);
  std::optional<Clock::time_point> next;
  for (const Player& p : players_) {
    if (p.state == Player::State::kWaiting && (!next || p.until < *next))
      next = p.until;
  }
  return next;
}

void VirtualClock::AdvanceTo(Clock::time_point t) {
  std::lock_guard lock(mutex_);
  if (t > now_)
    now_ = t;
}

void VirtualClock::Release() {
  std::lock_guard lock(mutex_);
  released_ = true;
  for (Player& p : players_)
    p.turn.notify_all();
}

}  // namespace ravix
