#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "output/ether_dream_link.hpp"
#include "output/mailbox_controller.hpp"
#include "output/play_settings.hpp"

namespace ravix {

// An Ether Dream on the network. A worker thread keeps the controller's
// buffer filled with the current frame, repeated until the next one arrives;
// the scan rate of the last control message is the point rate, and a new
// rate takes effect on the first point of the frame it came with. A frame with
// no lit point, GoDark, destruction and a second without frames beyond the
// current frame's pass (a player that ended) stop the controller with nothing
// queued. A refused command is reported and not sent again until the
// controller's status changes; a lost connection is reported and tried again
// every second. It is reachable while connected.
class EtherDreamController : public MailboxController {
 public:
  using Mac = std::array<std::uint8_t, 6>;

  // A controller given by address, known by it and connected at once.
  EtherDreamController(std::string host, std::uint16_t port, const PlaySettings& settings,
                       Report report);
  // A discovered controller, known by its MAC address. It connects once the
  // first frame comes: until then it stays free for other programs.
  EtherDreamController(const Mac& mac, std::string host, std::uint16_t port,
                       const PlaySettings& settings, Report report);
  ~EtherDreamController() override;

  std::string Identity() const override;
  std::string DisplayName() const override;
  std::string NetworkAddress() const override;

 private:
  class Session;

  EtherDreamController(std::optional<Mac> mac, std::string host, std::uint16_t port,
                       const PlaySettings& settings, Report report);
  void Run(std::stop_token stop);

  const std::optional<Mac> mac_;
  const std::string host_;
  const std::uint16_t port_;

  std::jthread worker_;  // last: joined before the members it uses go
};

}  // namespace ravix
