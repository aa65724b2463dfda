#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "output/controller_discovery.hpp"
#include "output/ether_dream_controller.hpp"
#include "output/heard_controllers.hpp"
#include "output/udp_receiver.hpp"

namespace ravix {

// Where Ether Dreams are listened for and how they are reached.
struct EtherDreamDiscoveryPlace {
  std::string listenAddress = "0.0.0.0";
  std::uint16_t listenPort = kEtherDreamBroadcastPort;
  std::uint16_t controllerPort = kEtherDreamPort;
  // The first look waits until the listener has heard this long, so that a
  // controller's broadcast (about once a second) can come in.
  std::chrono::milliseconds firstListen{1100};
};

// Ether Dreams heard announcing themselves. A thread keeps a table of the
// controllers heard recently; each becomes a controller known by its MAC
// address, at the address it was last heard from, that connects only once a
// frame is sent to it.
class EtherDreamDiscovery : public ControllerDiscovery {
 public:
  EtherDreamDiscovery(const PlaySettings& settings, EtherDreamController::Report report,
                      EtherDreamDiscoveryPlace place = {});
  ~EtherDreamDiscovery() override;

  // False when the listening port could not be bound: nothing is discovered.
  bool listening() const { return receiver_.has_value(); }
  std::uint16_t listenPort() const { return receiver_ ? receiver_->port() : 0; }

  // The controllers heard within the last few seconds, in the order first heard.
  std::vector<std::shared_ptr<FrameController>> Present() override;

 private:
  using Mac = std::array<std::uint8_t, 6>;

  void Listen(std::stop_token stop);
  void Note(const Mac& mac, const std::string& address);

  const PlaySettings& settings_;
  const EtherDreamController::Report report_;
  const EtherDreamDiscoveryPlace place_;
  const std::chrono::steady_clock::time_point started_;
  std::optional<UdpReceiver> receiver_;
  HeardControllers<Mac> heard_;

  std::jthread listener_;  // last: joined before the members it uses go
};

}  // namespace ravix
