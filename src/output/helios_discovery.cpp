/*
 * Finds Helios DACs on a UsbBus by vendor and product id, names each by its USB location, and
 * keeps one HeliosController per location for as long as the discovery lives. Present looks at the
 * bus once and sorts the locations. Under mutex_ it gives new locations a controller and the next
 * number, then returns the known controllers still attached. No device is opened here; each
 * controller opens its own through a lambda that looks at the bus again.
 */
#include "output/helios_discovery.hpp"

#include <algorithm>

#include "output/helios_protocol.hpp"
#include "output/usb_helios_transport.hpp"

namespace ravix {
namespace {

bool IsHelios(const UsbDeviceDescriptor& descriptor) {
  return DescriptorVendorId(descriptor) == kHeliosVendorId &&
         DescriptorProductId(descriptor) == kHeliosProductId;
}

// By bus, then port by port. Spelled out: at -O3 GCC 12 falsely flags the
// memcmp of the vectors' own comparison as overlong.
bool LocationBefore(const UsbLocation& a, const UsbLocation& b) {
  // Example: bus 1 ports 2.3 sorts before bus 1 ports 2.3.1, since a prefix comes first, and
  // before bus 2 ports 1.
  if (a.bus != b.bus)
    return a.bus < b.bus;
  return std::lexicographical_compare(a.ports.begin(), a.ports.end(), b.ports.begin(),
                                      b.ports.end());
}

}  // namespace

std::string HeliosIdentity(const UsbLocation& location) {
  // Example: bus 1, ports {2, 3} gives "helios:1-2.3".
  std::string identity = "helios:" + std::to_string(location.bus) + "-";
  for (std::size_t i = 0; i < location.ports.size(); ++i) {
    if (i > 0)
      identity += '.';
    identity += std::to_string(location.ports[i]);
  }
  return identity;
}

HeliosDiscovery::HeliosDiscovery(std::shared_ptr<UsbBus> bus, const PlaySettings& settings,
                                 HeliosController::Report report)
    : bus_(std::move(bus)), settings_(settings), report_(std::move(report)) {}

std::shared_ptr<HeliosController> HeliosDiscovery::MakeController(const UsbLocation& location,
                                                                  int number) const {
  // Each open looks at the bus again and reaches only the DAC at this location.
  auto open = [bus = bus_, location]() -> std::unique_ptr<HeliosTransport> {
    // Both the location and the ids must match, so another kind of device now at that port is not
    // opened; no match gives nullptr, which Open treats as not answering.
    for (const auto& device : bus->Devices()) {
      if (device->location() == location && IsHelios(device->descriptor()))
        return UsbHeliosTransport::Open(*device);
    }
    return nullptr;
  };
  return std::make_shared<HeliosController>(HeliosIdentity(location), number, std::move(open),
                                            settings_, report_);
}

std::vector<std::shared_ptr<FrameController>> HeliosDiscovery::Present() {
  std::vector<UsbLocation> attached;
  for (const auto& device : bus_->Devices()) {
    if (IsHelios(device->descriptor()))
      attached.push_back(device->location());
  }
  // Sorting before numbering gives DACs first seen in the same call their numbers in location
  // order.
  std::sort(attached.begin(), attached.end(), LocationBefore);
  const std::lock_guard lock(mutex_);
  for (const UsbLocation& location : attached) {
    // The number is the current size of known_, which never shrinks, so a number is never handed
    // out twice.
    if (std::none_of(known_.begin(), known_.end(),
                     [&](const Known& k) { return k.location == location; }))
      known_.push_back({location, MakeController(location, static_cast<int>(known_.size()))});
  }
  std::vector<std::shared_ptr<FrameController>> present;
  // Walking known_ keeps number order. Unplugged entries are skipped but kept, so a DAC plugged
  // back into the same port gets its old controller.
  for (const Known& k : known_) {
    if (std::find(attached.begin(), attached.end(), k.location) != attached.end())
      present.push_back(k.controller);
  }
  return present;
}

}  // namespace ravix
