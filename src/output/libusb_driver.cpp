/*
 * Implements the USB bus abstraction on libusb. Each Devices call lists the bus and wraps every
 * readable device in a LibusbDevice holding its own reference, so the device outlives the freed
 * list. Open gives a LibusbConnection that owns the device handle and releases a claimed interface
 * before closing it. Writes succeed only when libusb reports no error and every byte went through.
 */
#include "output/libusb_driver.hpp"

#include <libusb.h>

#include <algorithm>

namespace ravix {
namespace {

// Timeouts in milliseconds for each kind of transfer. Interrupt timeouts are short, so reads
// return quickly when nothing arrives.
constexpr unsigned kBulkTimeoutMs = 5000;
constexpr unsigned kControlTimeoutMs = 1000;
constexpr unsigned kInterruptTimeoutMs = 50;

class LibusbConnection : public UsbConnection {
 public:
  explicit LibusbConnection(libusb_device_handle* handle) : handle_(handle) {}
  ~LibusbConnection() override {
    if (claimed_)
      libusb_release_interface(handle_, *claimed_);
    libusb_close(handle_);
  }
  LibusbConnection(const LibusbConnection&) = delete;
  LibusbConnection& operator=(const LibusbConnection&) = delete;

  bool ClaimInterface(int interface) override {
    // libusb detaches a kernel driver bound to the interface while it is claimed and reattaches it
    // on release, where the platform supports that.
    libusb_set_auto_detach_kernel_driver(handle_, 1);
    if (libusb_claim_interface(handle_, interface) != 0)
      return false;
    // claimed_ is set only on success, so the destructor releases only an interface that was
    // actually claimed.
    claimed_ = interface;
    return true;
  }

  std::vector<std::uint8_t> Endpoints(int interface) override {
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(libusb_get_device(handle_), &config) != 0)
      return {};
    std::vector<std::uint8_t> endpoints;
    // Only the first alternate setting is read; an interface number out of range gives an empty
    // list.
    if (interface < config->bNumInterfaces && config->interface[interface].num_altsetting > 0) {
      const libusb_interface_descriptor& alt = config->interface[interface].altsetting[0];
      for (int i = 0; i < alt.bNumEndpoints; ++i)
        endpoints.push_back(alt.endpoint[i].bEndpointAddress);
    }
    libusb_free_config_descriptor(config);
    return endpoints;
  }

  bool BulkWrite(std::uint8_t endpoint, std::span<const std::uint8_t> data) override {
    int transferred = 0;
    // libusb takes a non-const buffer; a short transfer counts as failure.
    const int result =
        libusb_bulk_transfer(handle_, endpoint, const_cast<unsigned char*>(data.data()),
                             static_cast<int>(data.size()), &transferred, kBulkTimeoutMs);
    return result == 0 && static_cast<std::size_t>(transferred) == data.size();
  }

  // libusb has no pipe abort: with no transfer pending, clearing the
  // endpoint's halt is what resets the pipe.
  bool ClearHalt(std::uint8_t endpoint) override {
    return libusb_clear_halt(handle_, endpoint) == 0;
  }

  bool SetAlternateSetting(int interface, int alternate) override {
    return libusb_set_interface_alt_setting(handle_, interface, alternate) == 0;
  }

  bool InterruptWrite(std::uint8_t endpoint, std::span<const std::uint8_t> data) override {
    int transferred = 0;
    const int result =
        libusb_interrupt_transfer(handle_, endpoint, const_cast<unsigned char*>(data.data()),
                                  static_cast<int>(data.size()), &transferred, kInterruptTimeoutMs);
    return result == 0 && static_cast<std::size_t>(transferred) == data.size();
  }

  std::optional<std::vector<std::uint8_t>> InterruptRead(std::uint8_t endpoint,
                                                         std::size_t maxBytes) override {
    std::vector<std::uint8_t> data(maxBytes);
    int transferred = 0;
    const int result =
        libusb_interrupt_transfer(handle_, endpoint, data.data(), static_cast<int>(data.size()),
                                  &transferred, kInterruptTimeoutMs);
    // A timeout is not an error: the result holds whatever arrived, possibly nothing. Any other
    // failure gives nullopt.
    if (result != 0 && result != LIBUSB_ERROR_TIMEOUT)
      return std::nullopt;
    data.resize(static_cast<std::size_t>(transferred));
    return data;
  }

  bool SendVendorRequest(const VendorRequest& r) override {
    // Builds bmRequestType as a vendor request to the device, with the direction bit chosen by
    // r.direction.
    const auto type = static_cast<std::uint8_t>(
        unsigned{LIBUSB_REQUEST_TYPE_VENDOR} | unsigned{LIBUSB_RECIPIENT_DEVICE} |
        (r.direction ? unsigned{LIBUSB_ENDPOINT_IN} : unsigned{LIBUSB_ENDPOINT_OUT}));
    unsigned char data = r.data;
    // The length is cut to 0 or 1 so the transfer stays within the one-byte local buffer. libusb
    // returns a byte count, or a negative error.
    const int result =
        libusb_control_transfer(handle_, type, r.request, r.value, r.index, &data,
                                std::min<std::uint16_t>(r.length, 1), kControlTimeoutMs);
    return result >= 0;
  }

 private:
  libusb_device_handle* handle_;
  std::optional<int> claimed_;
};

// A device of one enumeration, held by a reference of its own.
class LibusbDevice : public UsbDevice {
 public:
  // The constructor's ref and the destructor's unref keep the device valid after the list it came
  // from is freed.
  LibusbDevice(libusb_device* device, UsbLocation location, UsbDeviceDescriptor descriptor)
      : UsbDevice(std::move(location), descriptor), device_(libusb_ref_device(device)) {}
  ~LibusbDevice() override { libusb_unref_device(device_); }

  std::unique_ptr<UsbConnection> Open() override {
    libusb_device_handle* handle = nullptr;
    if (libusb_open(device_, &handle) != 0)
      return nullptr;
    return std::make_unique<LibusbConnection>(handle);
  }

 private:
  libusb_device* device_;
};

// USB descriptors store 16-bit fields low byte first, so idVendor 0x1234 becomes 0x34, 0x12.
UsbDeviceDescriptor DescriptorBytes(const libusb_device_descriptor& d) {
  const auto low = [](std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); };
  const auto high = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
  return UsbDeviceDescriptor{d.bLength,         d.bDescriptorType, low(d.bcdUSB),
                             high(d.bcdUSB),    d.bDeviceClass,    d.bDeviceSubClass,
                             d.bDeviceProtocol, d.bMaxPacketSize0, low(d.idVendor),
                             high(d.idVendor),  low(d.idProduct),  high(d.idProduct),
                             low(d.bcdDevice),  high(d.bcdDevice), d.iManufacturer,
                             d.iProduct,        d.iSerialNumber,   d.bNumConfigurations};
}

UsbLocation DeviceLocation(libusb_device* device) {
  UsbLocation location;
  location.bus = libusb_get_bus_number(device);
  std::uint8_t ports[8];
  // A negative result, such as for a path longer than eight ports, leaves the port list empty.
  const int depth = libusb_get_port_numbers(device, ports, sizeof ports);
  if (depth > 0)
    location.ports.assign(ports, ports + depth);
  return location;
}

}  // namespace

LibusbBus::LibusbBus() {
  // A failed init leaves context_ null, so Devices finds nothing and the destructor skips
  // libusb_exit.
  if (libusb_init(&context_) != 0)
    context_ = nullptr;
}

LibusbBus::~LibusbBus() {
  if (context_)
    libusb_exit(context_);
}

std::vector<std::unique_ptr<UsbDevice>> LibusbBus::Devices() {
  std::vector<std::unique_ptr<UsbDevice>> devices;
  libusb_device** list = nullptr;
  // A negative count from a listing error skips the loop.
  const ssize_t count = context_ ? libusb_get_device_list(context_, &list) : 0;
  for (ssize_t i = 0; i < count; ++i) {
    libusb_device_descriptor d;
    if (libusb_get_device_descriptor(list[i], &d) == 0)
      devices.push_back(
          std::make_unique<LibusbDevice>(list[i], DeviceLocation(list[i]), DescriptorBytes(d)));
  }
  // Unreferencing the listed devices here is balanced by each LibusbDevice's own reference.
  if (count >= 0 && list)
    libusb_free_device_list(list, 1);
  return devices;
}

}  // namespace ravix
