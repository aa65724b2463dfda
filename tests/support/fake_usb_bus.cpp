/*
 * Backs the in-memory bus with two handle types that refer to a device only by its index in
 * devices_. Each call looks the device up again under the bus mutex, so it sees any plug, unplug
 * or reply made since. Devices lists the plugged devices, and Device::Open hands out a Connection,
 * which must claim interface 0 before it can write, read or set an alternate setting. A claim
 * belongs to one connection until that connection is destroyed; unplugging leaves the claim set
 * but makes every transfer fail.
 */
#include "support/fake_usb_bus.hpp"

#include <algorithm>
#include <thread>

namespace ravix::testing {

class FakeUsbBus::Connection : public UsbConnection {
 public:
  // Holds the bus by reference, so the FakeUsbBus must outlive every connection and device it
  // hands out.
  Connection(FakeUsbBus& bus, int id) : bus_(bus), id_(id) {}
  ~Connection() override {
    const std::lock_guard lock(bus_.mutex_);
    // Only the connection that made the claim releases it, so destroying a refused connection
    // leaves another connection's claim in place.
    if (claimed_)
      bus_.devices_[id_].claimed = false;
  }

  bool ClaimInterface(int interface) override {
    const std::lock_guard lock(bus_.mutex_);
    Physical& d = bus_.devices_[id_];
    // Refused when any connection, this one included, already holds the claim.
    if (interface != 0 || !d.plugged || d.claimed)
      return false;
    d.claimed = claimed_ = true;
    ++d.seen.claims;
    return true;
  }
  std::vector<std::uint8_t> Endpoints(int interface) override {
    return interface == 0 ? std::vector<std::uint8_t>{0x01, 0x81, 0x02}
                          : std::vector<std::uint8_t>{};
  }
  bool BulkWrite(std::uint8_t endpoint, std::span<const std::uint8_t> data) override {
    std::chrono::microseconds time;
    {
      const std::lock_guard lock(bus_.mutex_);
      time = bus_.writeTime_;
    }
    // The delay is read under the lock but slept without it, so other threads can reach the bus
    // during a slow bulk write; the write is then recorded as an interrupt write, with the same
    // plug and claim checks.
    std::this_thread::sleep_for(time);
    return InterruptWrite(endpoint, data);
  }
  bool SetAlternateSetting(int interface, int alternate) override {
    const std::lock_guard lock(bus_.mutex_);
    Physical& d = bus_.devices_[id_];
    if (interface != 0 || !d.plugged || !claimed_)
      return false;
    d.seen.alternateSetting = alternate;
    return true;
  }
  bool InterruptWrite(std::uint8_t endpoint, std::span<const std::uint8_t> data) override {
    const std::lock_guard lock(bus_.mutex_);
    Physical& d = bus_.devices_[id_];
    if (!d.plugged || !claimed_)
      return false;
    // Each write is copied and kept with its endpoint, in order of arrival.
    d.seen.writes.emplace_back(endpoint, std::vector<std::uint8_t>(data.begin(), data.end()));
    return true;
  }
  std::optional<std::vector<std::uint8_t>> InterruptRead(std::uint8_t,
                                                         std::size_t maxBytes) override {
    const std::lock_guard lock(bus_.mutex_);
    const Physical& d = bus_.devices_[id_];
    if (!d.plugged || !claimed_)
      return std::nullopt;
    // Returns at most maxBytes from the start of the reply: a 5-byte reply read with maxBytes 3
    // gives its first 3 bytes. With no reply set, the result is an empty vector, not nullopt.
    return std::vector<std::uint8_t>(
        d.interruptReply.begin(),
        d.interruptReply.begin() +
            static_cast<std::ptrdiff_t>(std::min(maxBytes, d.interruptReply.size())));
  }
  // These calls need no claim, only a device that is still plugged.
  bool ClearHalt(std::uint8_t) override { return Plugged(); }
  bool SendVendorRequest(const VendorRequest&) override { return Plugged(); }

 private:
  bool Plugged() const {
    const std::lock_guard lock(bus_.mutex_);
    return bus_.devices_[id_].plugged;
  }

  FakeUsbBus& bus_;
  int id_;
  bool claimed_ = false;
};

class FakeUsbBus::Device : public UsbDevice {
 public:
  Device(FakeUsbBus& bus, int id, const Physical& d)
      : UsbDevice(d.location, d.descriptor), bus_(bus), id_(id) {}

  std::unique_ptr<UsbConnection> Open() override {
    const std::lock_guard lock(bus_.mutex_);
    Physical& d = bus_.devices_[id_];
    if (!d.plugged)
      return nullptr;
    ++d.seen.opens;
    return std::make_unique<Connection>(bus_, id_);
  }

 private:
  FakeUsbBus& bus_;
  int id_;
};

int FakeUsbBus::Plug(UsbLocation location, std::uint16_t vendorId, std::uint16_t productId) {
  const std::lock_guard lock(mutex_);
  Physical device;
  device.location = std::move(location);
  device.descriptor = MakeDeviceDescriptor(vendorId, productId);
  devices_.push_back(std::move(device));
  // Ids are indexes into devices_; Unplug never removes an entry, so an id stays valid for the
  // bus's life.
  return static_cast<int>(devices_.size()) - 1;
}

void FakeUsbBus::Unplug(int id) {
  const std::lock_guard lock(mutex_);
  // at() throws std::out_of_range for an id that Plug never returned.
  devices_.at(id).plugged = false;
}

FakeUsbBus::Seen FakeUsbBus::SeenBy(int id) const {
  const std::lock_guard lock(mutex_);
  return devices_.at(id).seen;
}

void FakeUsbBus::SetInterruptReply(int id, std::vector<std::uint8_t> reply) {
  const std::lock_guard lock(mutex_);
  devices_.at(id).interruptReply = std::move(reply);
}

void FakeUsbBus::SetWriteTime(std::chrono::microseconds time) {
  const std::lock_guard lock(mutex_);
  writeTime_ = time;
}

std::vector<std::unique_ptr<UsbDevice>> FakeUsbBus::Devices() {
  const std::lock_guard lock(mutex_);
  std::vector<std::unique_ptr<UsbDevice>> plugged;
  for (std::size_t id = 0; id < devices_.size(); ++id) {
    // Unplugged devices are left out but keep their ids, so the ids of the returned handles may
    // skip numbers.
    if (devices_[id].plugged)
      plugged.push_back(std::make_unique<Device>(*this, static_cast<int>(id), devices_[id]));
  }
  return plugged;
}

}  // namespace ravix::testing
