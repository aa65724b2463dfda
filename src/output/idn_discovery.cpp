/*
 * Discovers IDN units with scan requests sent from a UdpReceiver bound in the constructor. A
 * scanner thread, started only when binding succeeded, sends a request every kScanEvery and hands
 * each parsed reply to Note. Note finds or makes the unit's controller in heard_ by identity and
 * passes it the reply's status. Present waits once for the first replies, then returns the units
 * heard recently.
 */
#include "output/idn_discovery.hpp"

#include <cstdlib>

#include "core/hex_text.hpp"

namespace ravix {
namespace {

constexpr std::chrono::seconds kScanEvery{2};
// A unit that missed this many scans' replies is taken as gone.
constexpr std::chrono::seconds kForgetAfter{10};

// "idn-" and the unit id in hexadecimal, e.g. "idn-01:A1:B2:C3:D4:E5:F6"; a
// unit without one is known by its address.
std::string Identity(const IdnScanReply& reply, const std::string& address) {
  // A unit without an id is known by its address, so heard at another address it counts as a
  // different unit.
  if (reply.unitId.empty())
    return "idn-" + address;
  return "idn-" + HexText(reply.unitId, ":", HexLetters::kUpper);
}

}  // namespace

std::string IdnScanAddress() {
  const char* given = std::getenv("RAVIX_IDN_SCAN_ADDRESS");
  // An unset or empty variable falls back to the limited broadcast address.
  return given && *given ? given : "255.255.255.255";
}

IdnDiscovery::IdnDiscovery(const PlaySettings& settings, IdnController::Report report,
                           IdnDiscoveryPlace place)
    : settings_(settings),
      report_(std::move(report)),
      place_(std::move(place)),
      started_(std::chrono::steady_clock::now()),
      socket_(UdpReceiver::Bind(place_.listenAddress, place_.listenPort)),
      heard_(kForgetAfter) {
  // Without a socket no thread starts and heard_ stays empty.
  if (socket_)
    scanner_ = std::jthread([this](std::stop_token stop) { Scan(stop); });
}

IdnDiscovery::~IdnDiscovery() = default;

void IdnDiscovery::Scan(std::stop_token stop) {
  std::uint16_t sequence = 0;
  auto nextScan = std::chrono::steady_clock::now();
  while (!stop.stop_requested()) {
    if (const auto now = std::chrono::steady_clock::now(); now >= nextScan) {
      // No network (or no route for broadcasts) is no fault: nothing answers.
      socket_->SendTo(place_.scanAddress, place_.unitPort, IdnScanRequestDatagram(sequence++));
      // The next scan is timed from when this one was due to be sent.
      nextScan = now + kScanEvery;
    }
    const auto datagram = socket_->Receive(kLocalDatagramCapacity, kListenWait);
    if (!datagram)
      continue;
    // Datagrams that do not parse as a scan reply are ignored.
    if (const auto reply = ParseIdnScanReply(datagram->bytes))
      Note(*reply, datagram->sender);
  }
}

void IdnDiscovery::Note(const IdnScanReply& reply, const std::string& address) {
  const std::string identity = Identity(reply, address);
  // The lambda runs only for a new identity or a changed address.
  const auto controller = heard_.Note(identity, address, [&] {
    const std::string name = "IDN-" + (reply.hostName.empty() ? address : reply.hostName);
    return std::make_shared<IdnController>(IdnController::Naming{identity, name}, address,
                                           place_.unitPort, settings_, report_);
  });
  // Passed on every reply; TakeUnitStatus reports only when the problems change.
  controller->TakeUnitStatus(reply.status);
}

std::vector<std::shared_ptr<FrameController>> IdnDiscovery::Present() {
  // Only the first calls wait, until firstListen after construction (300 ms by default);
  // sleep_until returns at once for a time already past.
  if (socket_)
    std::this_thread::sleep_until(started_ + place_.firstListen);
  return heard_.Recent();
}

}  // namespace ravix
