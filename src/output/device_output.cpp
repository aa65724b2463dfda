/*
 * Splits outgoing frames into blocks and writes each block over the controller bus, on the pipe
 * read from the live settings. SendFrame writes every block to the master and, while extra devices
 * are enabled, to each extra driver. SendFrameToDevice writes to one named driver only. Both go
 * through ForEachBlock, which checks stopRequested only before the second and later blocks, and
 * which reports whether any write at all succeeded.
 */
#include "output/device_output.hpp"

#include <algorithm>

#include "output/frame_encoder.hpp"

namespace ravix {

bool SendToAllDevices(const ControllerBus& bus, const LiveState& live,
                      std::span<const std::uint8_t> block) {
  const std::uint8_t pipe = live.settings.outputPipe.load(std::memory_order_relaxed);
  const auto names = live.devices.Current();
  bool reached = bus.DeviceBulkWrite(block, names->masterDevice, pipe);
  if (!live.devices.extraDevicesEnabled.load(std::memory_order_relaxed))
    return reached;
  for (const auto& driverName : names->extraDriverNames)
    reached = bus.DeviceBulkWrite(block, driverName, pipe) || reached;
  return reached;
}

namespace {

// Calls `send` for each block of at most kMaxBlockPoints points; an empty frame
// is one empty block. A raised stopRequested between blocks ends the frame.
template <typename Send>
FrameSent ForEachBlock(const LiveState& live, std::span<const std::uint8_t> frame, Send send) {
  bool reached = false;
  std::size_t at = 0;
  do {
    if (at > 0 && live.control.stopRequested.load(std::memory_order_relaxed))
      return FrameSent::kStopped;
    // Example: a frame of two and a half blocks' bytes goes out as two full blocks and then a half
    // block. An empty frame still makes one write of length 0, because the do-while runs once.
    const std::size_t length = std::min(kMaxBlockBytes, frame.size() - at);
    reached = send(frame.subspan(at, length)) || reached;
    at += length;
  } while (at < frame.size());
  return reached ? FrameSent::kReached : FrameSent::kNoController;
}

}  // namespace

FrameSent SendFrame(const ControllerBus& bus, const LiveState& live,
                    std::span<const std::uint8_t> frame) {
  return ForEachBlock(live, frame, [&](std::span<const std::uint8_t> block) {
    return SendToAllDevices(bus, live, block);
  });
}

FrameSent SendFrameToDevice(const ControllerBus& bus, const LiveState& live,
                            std::span<const std::uint8_t> frame, std::string_view driverName) {
  const std::uint8_t pipe = live.settings.outputPipe.load(std::memory_order_relaxed);
  return ForEachBlock(live, frame, [&](std::span<const std::uint8_t> block) {
    return bus.DeviceBulkWrite(block, driverName, pipe);
  });
}

}  // namespace ravix
