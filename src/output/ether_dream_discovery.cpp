/*
 * Listens for Ether Dream broadcasts on a UDP port and turns each sender into a controller known
 * by its MAC address. The listener thread starts only if the port could be bound. Each parsed
 * broadcast is noted in heard_ with the sender's address and a factory that can build the
 * controller.
 */
#include "output/ether_dream_discovery.hpp"

namespace ravix {
namespace {

// A controller not heard for this long is taken as gone.
constexpr std::chrono::seconds kForgetAfter{3};

}  // namespace

EtherDreamDiscovery::EtherDreamDiscovery(const PlaySettings& settings,
                                         EtherDreamController::Report report,
                                         EtherDreamDiscoveryPlace place)
    : settings_(settings),
      report_(std::move(report)),
      place_(std::move(place)),
      started_(std::chrono::steady_clock::now()),
      receiver_(UdpReceiver::Bind(place_.listenAddress, place_.listenPort)),
      heard_(kForgetAfter) {
  if (receiver_)
    listener_ = std::jthread([this](std::stop_token stop) { Listen(stop); });
}

EtherDreamDiscovery::~EtherDreamDiscovery() = default;

void EtherDreamDiscovery::Listen(std::stop_token stop) {
  while (!stop.stop_requested()) {
    // A receive that yields nothing loops back to the stop check, so a stop request is seen after
    // at most one wait.
    const auto datagram = receiver_->Receive(kLocalDatagramCapacity, kListenWait);
    if (!datagram)
      continue;
    if (const auto broadcast = ParseEtherDreamBroadcast(datagram->bytes))
      Note(broadcast->mac, datagram->sender);
  }
}

void EtherDreamDiscovery::Note(const Mac& mac, const std::string& address) {
  heard_.Note(mac, address, [&] {
    return std::make_shared<EtherDreamController>(mac, address, place_.controllerPort, settings_,
                                                  report_);
  });
}

std::vector<std::shared_ptr<FrameController>> EtherDreamDiscovery::Present() {
  // Only calls made before firstListen has passed since construction block. Without a receiver
  // there is nothing to wait for.
  if (receiver_)
    std::this_thread::sleep_until(started_ + place_.firstListen);
  return heard_.Recent();
}

}  // namespace ravix
