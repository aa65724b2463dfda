#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "output/helios_transport.hpp"

namespace ravix::testing {

// A Helios DAC in memory. Every transfer on a transport it opened is
// recorded; status requests are answered by a script, and ready once the
// script has run out. Unplugged, it fails every transfer and every open.
class RecordingHelios {
 public:
  struct Transfer {
    enum class Kind { kFrame, kCommand, kReply };
    Kind kind;
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const Transfer&, const Transfer&) = default;
  };
  using Transfers = std::vector<Transfer>;

  // The answers to the next status requests: true ready, false busy.
  void ScriptStatus(std::vector<bool> answers);
  void SetPlugged(bool plugged);
  // Empty while unplugged.
  std::unique_ptr<HeliosTransport> Open();

  Transfers Recorded() const;
  // Waits until the transfers recorded so far satisfy `done`; false on timeout.
  bool WaitUntil(const std::function<bool(const Transfers&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  class Transport;
  bool Record(Transfer transfer);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool plugged_ = true;
  std::deque<bool> script_;
  bool statusAsked_ = false;  // a reply is due
  Transfers transfers_;
};

// The transfers of one kind, in order.
RecordingHelios::Transfers OfKind(const RecordingHelios::Transfers& transfers,
                                  RecordingHelios::Transfer::Kind kind);

}  // namespace ravix::testing
