#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "output/mailbox_controller.hpp"
#include "output/play_settings.hpp"

namespace ravix {

// A controller or projector that takes an IDN stream over UDP. A worker
// thread sends each pass of the current frame as frame chunks, one pass
// after the other at the scan rate of the last control message, repeating the
// frame until the next one arrives. The channel configuration goes out at
// least every 100 ms, alone between frames when a pass is long, so the
// channel never times out. A frame with no lit point, GoDark, destruction and
// a second without frames beyond the current frame's pass (a player that
// ended) send a blank frame, then close the channel. A receiver that refuses
// the stream is reported, and tried again every second. It is reachable
// while the receiver takes the stream.
class IdnController : public MailboxController {
 public:
  // What a discovered unit is known and listed by.
  struct Naming {
    std::string identity;
    std::string displayName;
  };

  // A unit given by address, known by it.
  IdnController(std::string host, std::uint16_t port, const PlaySettings& settings, Report report);
  // A unit found by a scan.
  IdnController(Naming naming, std::string host, std::uint16_t port, const PlaySettings& settings,
                Report report);
  ~IdnController() override;

  std::string Identity() const override;
  std::string DisplayName() const override;
  std::string NetworkAddress() const override;

  // The status of the unit's scan reply. What keeps it from taking a stream
  // is reported once each time that changes, and once that it is ready again.
  // While this controller streams to the unit, "occupied" is its own stream.
  void TakeUnitStatus(std::uint8_t status);

 private:
  class Channel;

  void Run(std::stop_token stop);

  const Naming naming_;
  const std::string host_;
  const std::uint16_t port_;
  std::atomic<bool> streaming_{false};
  std::mutex statusMutex_;
  std::string unitProblems_;  // guarded by statusMutex_

  std::jthread worker_;  // last: joined before the members it uses go
};

}  // namespace ravix
