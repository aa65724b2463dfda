/*
 * Carries Helios DAC frames, commands and reply reads over fixed endpoints of one opened USB
 * connection. Open must succeed first: it claims interface 0 and selects alternate setting 1
 * before any transfer.
 */
#include "output/usb_helios_transport.hpp"

namespace ravix {
namespace {

constexpr int kInterface = 0;
constexpr int kAlternateSetting = 1;
constexpr std::uint8_t kFrameEndpoint = 0x02;    // bulk OUT
constexpr std::uint8_t kCommandEndpoint = 0x06;  // interrupt OUT
constexpr std::uint8_t kReplyEndpoint = 0x83;    // interrupt IN
constexpr std::size_t kReplyBytes = 32;

}  // namespace

std::unique_ptr<HeliosTransport> UsbHeliosTransport::Open(UsbDevice& device) {
  auto connection = device.Open();
  // The chain stops at the first failure. An opened connection is then destroyed on return,
  // releasing whatever it had claimed.
  if (!connection || !connection->ClaimInterface(kInterface) ||
      !connection->SetAlternateSetting(kInterface, kAlternateSetting))
    return nullptr;
  return std::make_unique<UsbHeliosTransport>(std::move(connection));
}

bool UsbHeliosTransport::SendFrame(std::span<const std::uint8_t> transfer) {
  return connection_->BulkWrite(kFrameEndpoint, transfer);
}

bool UsbHeliosTransport::SendCommand(std::span<const std::uint8_t> command) {
  return connection_->InterruptWrite(kCommandEndpoint, command);
}

std::optional<std::vector<std::uint8_t>> UsbHeliosTransport::ReadReply() {
  return connection_->InterruptRead(kReplyEndpoint, kReplyBytes);
}

}  // namespace ravix
