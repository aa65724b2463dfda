/*
 * Passes decoded control actions and rejected messages from the transport threads to the thread
 * that acts on them. Push and Ignore append under the mutex and wake a waiting consumer;
 * TakeActions and TakeIgnored empty the queues under the same mutex; WaitFor blocks the consumer
 * until either queue holds something. The per-reason counters are atomics and are updated outside
 * the mutex.
 */
#include "live/control_queue.hpp"

#include <algorithm>

namespace ravix {
namespace {

// The longest message text kept for the ignored report; longer text is cut to this length.
constexpr std::size_t kMessageTextLimit = 80;

}  // namespace

const char* IgnoredReasonName(IgnoredReason reason) {
  switch (reason) {
    case IgnoredReason::kMalformed:
      return "malformed";
    case IgnoredReason::kUnknown:
      return "unknown";
    case IgnoredReason::kWrongType:
      return "wrong type";
    case IgnoredReason::kOutOfRange:
      return "out of range";
    case IgnoredReason::kQueueFull:
      return "queue full";
  }
  return "";
}

std::string DescribeIgnoredCounts(const IgnoredCounts& counts) {
  std::string text;
  // Relies on the reasons being numbered 0 through kIgnoredReasonCount - 1 in enum order.
  for (std::size_t i = 0; i < kIgnoredReasonCount; ++i) {
    if (i > 0)
      text += ", ";
    text += IgnoredReasonName(static_cast<IgnoredReason>(i));
    text += ' ' + std::to_string(counts[i]);
  }
  return text;
}

void ControlQueue::Push(const ControlAction& action) {
  {
    std::lock_guard lock(mutex_);
    // A value for a control that is already queued overwrites that entry and keeps its place:
    // brightness moves of 10, 20 and 30 that arrive before the consumer runs leave one entry
    // holding 30. No wakeup is sent, since the consumer already has that entry to take.
    if (action.command == ControlCommand::kSet) {
      const auto waiting = std::find_if(actions_.begin(), actions_.end(), [&](const auto& a) {
        return a.command == ControlCommand::kSet && a.target == action.target;
      });
      if (waiting != actions_.end()) {
        waiting->value = action.value;
        return;
      }
    }
    if (actions_.size() < kActionLimit) {
      actions_.push_back(action);
    } else {
      // A full queue drops the action and only counts it.
      counts_[static_cast<std::size_t>(IgnoredReason::kQueueFull)].fetch_add(1);
      return;
    }
  }
  // The notify comes after the lock is released, so the woken consumer can take the mutex at once.
  pushed_.notify_one();
}

void ControlQueue::Ignore(IgnoredReason reason, std::string message) {
  // Counted before the size check, so the counts include messages there was no room to keep.
  counts_[static_cast<std::size_t>(reason)].fetch_add(1);
  if (message.size() > kMessageTextLimit)
    message.resize(kMessageTextLimit);
  {
    std::lock_guard lock(mutex_);
    if (ignored_.size() >= kIgnoredLimit)
      return;
    ignored_.push_back({reason, std::move(message)});
  }
  pushed_.notify_one();
}

std::vector<ControlAction> ControlQueue::TakeActions() {
  std::lock_guard lock(mutex_);
  // Copied out and cleared under the lock, so the actions run afterwards without blocking the
  // transports.
  std::vector<ControlAction> taken(actions_.begin(), actions_.end());
  actions_.clear();
  return taken;
}

std::vector<IgnoredMessage> ControlQueue::TakeIgnored() {
  std::lock_guard lock(mutex_);
  std::vector<IgnoredMessage> taken(ignored_.begin(), ignored_.end());
  ignored_.clear();
  return taken;
}

bool ControlQueue::WaitFor(std::chrono::steady_clock::duration timeout) {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wakeups and items pushed before the wait began; the result is
  // the predicate's value at return.
  return pushed_.wait_for(lock, timeout, [this] { return !actions_.empty() || !ignored_.empty(); });
}

IgnoredCounts ControlQueue::Counts() const {
  IgnoredCounts counts{};
  // Each counter is read on its own, so the totals are not one snapshot across all reasons.
  for (std::size_t i = 0; i < kIgnoredReasonCount; ++i)
    counts[i] = counts_[i].load();
  return counts;
}

}  // namespace ravix
