/*
 * Numbers the laser controllers on a USB bus and opens them as controller handles.
 * NumberControllers binds each number to a location in locations_ under numbersMutex_, and
 * ListDevices and Open both call it on a fresh enumeration. Open locks the number's inUse_ mutex
 * and moves that lock into the handle, which holds it until it is destroyed. A second Open of the
 * same number therefore blocks. The handle claims interface 0 on its first write or abort.
 */
#include "output/usb_controller_driver.hpp"

#include <algorithm>
#include <numeric>

namespace ravix {
namespace {

constexpr int kControllerInterface = 0;

class UsbControllerHandle : public ControllerHandle {
 public:
  UsbControllerHandle(std::unique_ptr<UsbConnection> connection, std::unique_lock<std::mutex> turn)
      : turn_(std::move(turn)), connection_(std::move(connection)) {}

  // A pipe on an IN endpoint would read into the frame; it is refused.
  bool BulkWrite(std::uint32_t pipe, std::span<const std::uint8_t> data) override {
    // Pipe numbers index the endpoint list, which is read again on every call. For example, with
    // endpoints {0x01, 0x82}, pipe 0 writes to 0x01. Pipe 1 is refused because 0x82 has the IN bit
    // set, and pipe 2 is out of range.
    const auto endpoint = PipeEndpoint(pipe);
    return endpoint && (*endpoint & kUsbEndpointIn) == 0 && Claim() &&
           connection_->BulkWrite(*endpoint, data);
  }

  bool AbortPipe(std::uint32_t pipe) override {
    const auto endpoint = PipeEndpoint(pipe);
    return endpoint && Claim() && connection_->ClearHalt(*endpoint);
  }

  bool SendVendorRequest(const VendorRequest& request) override {
    return connection_->SendVendorRequest(request);
  }

 private:
  bool Claim() {
    // A failed claim is not remembered, so the next write or abort tries again.
    if (!claimed_)
      claimed_ = connection_->ClaimInterface(kControllerInterface);
    return claimed_;
  }

  std::optional<std::uint8_t> PipeEndpoint(std::uint32_t pipe) const {
    const std::vector<std::uint8_t> endpoints = connection_->Endpoints(kControllerInterface);
    if (pipe >= endpoints.size())
      return std::nullopt;
    return endpoints[pipe];
  }

  // Declared before connection_, so it is destroyed after it.
  std::unique_lock<std::mutex> turn_;  // ends after the connection has closed
  std::unique_ptr<UsbConnection> connection_;
  bool claimed_ = false;
};

}  // namespace

UsbControllerDriver::UsbControllerDriver(std::unique_ptr<UsbBus> bus) : bus_(std::move(bus)) {}

std::vector<std::optional<int>> UsbControllerDriver::NumberControllers(
    const std::vector<std::unique_ptr<UsbDevice>>& devices) {
  std::vector<std::size_t> order(devices.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorting by location (bus, then port path, compared element by element) gives the lowest free
  // number to the lowest location. For example, bus 1 ports {2} comes before bus 1 ports {3,1}.
  // Equal locations keep their enumeration order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return devices[a]->location() < devices[b]->location();
  });
  std::vector<std::optional<int>> numbers(devices.size());
  const std::lock_guard lock(numbersMutex_);
  for (const std::size_t i : order) {
    // Devices that are not controllers are skipped before the slot search, so they never take a
    // number.
    if (!IsLaserController(devices[i]->descriptor()))
      continue;
    const auto bound = std::find(locations_.begin(), locations_.end(), devices[i]->location());
    // A location that is already bound keeps its slot; otherwise the lowest empty slot is taken.
    // Slots are never freed here, so once all kDeviceNumberCount slots are bound, a controller at
    // a new location gets no number.
    const auto slot = bound != locations_.end()
                          ? bound
                          : std::find(locations_.begin(), locations_.end(), std::nullopt);
    if (slot == locations_.end())
      continue;
    *slot = devices[i]->location();
    numbers[i] = static_cast<int>(slot - locations_.begin());
  }
  return numbers;
}

std::vector<NumberedDevice> UsbControllerDriver::ListDevices() {
  const auto devices = bus_->Devices();
  const auto numbers = NumberControllers(devices);
  std::vector<NumberedDevice> listed;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    if (numbers[i])
      listed.push_back({*numbers[i], devices[i]->descriptor()});
  }
  std::sort(listed.begin(), listed.end(),
            [](const NumberedDevice& a, const NumberedDevice& b) { return a.number < b.number; });
  return listed;
}

std::unique_ptr<ControllerHandle> UsbControllerDriver::Open(int number) {
  if (number < 0 || number >= kDeviceNumberCount)
    return nullptr;
  // Locking before enumerating puts all opens of one number in turn. The lock moves into the
  // handle, or is released on return when no device matches or the open fails.
  std::unique_lock turn(inUse_[number]);
  const auto devices = bus_->Devices();
  const auto numbers = NumberControllers(devices);
  for (std::size_t i = 0; i < devices.size(); ++i) {
    if (numbers[i] != number)
      continue;
    auto connection = devices[i]->Open();
    if (!connection)
      return nullptr;
    return std::make_unique<UsbControllerHandle>(std::move(connection), std::move(turn));
  }
  return nullptr;
}

}  // namespace ravix
