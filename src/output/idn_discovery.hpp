#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "output/controller_discovery.hpp"
#include "output/heard_controllers.hpp"
#include "output/idn_controller.hpp"
#include "output/idn_protocol.hpp"
#include "output/udp_receiver.hpp"

namespace ravix {

// The local network's broadcast address, or the address in the environment
// variable RAVIX_IDN_SCAN_ADDRESS when it is set (a subnet's broadcast
// address on a computer with several networks, or a single unit).
std::string IdnScanAddress();

// Where IDN units are scanned for and how they are reached.
struct IdnDiscoveryPlace {
  // The socket that sends the scan requests and hears the replies.
  std::string listenAddress = "0.0.0.0";
  std::uint16_t listenPort = 0;
  std::string scanAddress = IdnScanAddress();
  // Where a unit takes scan requests and streams.
  std::uint16_t unitPort = kIdnPort;
  // The first look waits this long for the replies to the first scan.
  std::chrono::milliseconds firstListen{300};
};

// IDN units that answer a scan. A thread sends a scan request every few
// seconds and keeps a table of the units that answered recently; each becomes
// a controller at the address it last answered from, known by its unit id,
// that streams only once a frame is sent to it and reports what the status of
// its replies tells is wrong.
class IdnDiscovery : public ControllerDiscovery {
 public:
  IdnDiscovery(const PlaySettings& settings, IdnController::Report report,
               IdnDiscoveryPlace place = {});
  ~IdnDiscovery() override;

  // False when the socket could not be bound: nothing is discovered.
  bool scanning() const { return socket_.has_value(); }
  std::uint16_t listenPort() const { return socket_ ? socket_->port() : 0; }

  // The units that answered within the last few seconds, in the order first heard.
  std::vector<std::shared_ptr<FrameController>> Present() override;

 private:
  void Scan(std::stop_token stop);
  void Note(const IdnScanReply& reply, const std::string& address);

  const PlaySettings& settings_;
  const IdnController::Report report_;
  const IdnDiscoveryPlace place_;
  const std::chrono::steady_clock::time_point started_;
  std::optional<UdpReceiver> socket_;
  HeardControllers<std::string, IdnController> heard_;  // by identity

  std::jthread scanner_;  // last: joined before the members it uses go
};

}  // namespace ravix
