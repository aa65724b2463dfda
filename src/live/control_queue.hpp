#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "live/control_action.hpp"

namespace ravix {

// Why a message was not acted on.
enum class IgnoredReason { kMalformed, kUnknown, kWrongType, kOutOfRange, kQueueFull };
inline constexpr std::size_t kIgnoredReasonCount = 5;

// "malformed", "unknown", "wrong type", "out of range", "queue full".
const char* IgnoredReasonName(IgnoredReason reason);

struct IgnoredMessage {
  IgnoredReason reason;
  // The message as received, shortened.
  std::string message;
};

using IgnoredCounts = std::array<std::uint64_t, kIgnoredReasonCount>;

// "malformed 0, unknown 2, ..." in reason order.
std::string DescribeIgnoredCounts(const IgnoredCounts& counts);

// The actions the transports' threads hand to the consumer's thread (the
// windows' thread or the command line's main loop). Bounded: a value for a
// control already waiting replaces the waiting value, so a flood of fader
// moves keeps one entry per control; other actions beyond the limit are
// dropped and counted. Ignored messages are counted always and kept for the
// consumer's report while there is room.
class ControlQueue {
 public:
  static constexpr std::size_t kActionLimit = 256;
  static constexpr std::size_t kIgnoredLimit = 64;

  void Push(const ControlAction& action);
  void Ignore(IgnoredReason reason, std::string message);

  // The waiting actions and ignored messages, oldest first; the queue is then
  // empty.
  std::vector<ControlAction> TakeActions();
  std::vector<IgnoredMessage> TakeIgnored();
  // Waits until something is pushed or `timeout` passed; true when something
  // waits.
  bool WaitFor(std::chrono::steady_clock::duration timeout);

  IgnoredCounts Counts() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable pushed_;
  std::deque<ControlAction> actions_;
  std::deque<IgnoredMessage> ignored_;
  std::array<std::atomic<std::uint64_t>, kIgnoredReasonCount> counts_{};
};

}  // namespace ravix
