#include "output/blackout.hpp"

#include "output/frame_encoder.hpp"

namespace ravix {

std::vector<std::uint8_t> DarkFrame() {
  std::vector<std::uint8_t> frame;
  frame.reserve(kDarkFramePoints * kDeviceRecordBytes);
  for (std::size_t i = 0; i < kDarkFramePoints; ++i) {
    // colour bits 0 (dark), flags: blanked, x, y
    frame.insert(frame.end(), {0, 1, kDarkFrameCentre, kDarkFrameCentre});
  }
  return frame;
}

void Blackout(PlayHost& host, LiveState& live, const ControllerBus& bus,
              const FoundDevices& found) {
  // Each try raises stopRequested and ends the music first.
  while (!host.StopAndWait()) {
  }
  const std::uint8_t pipe = live.settings.outputPipe.load(std::memory_order_relaxed);
  const std::vector<std::uint8_t> frame = DarkFrame();
  for (const std::string& driverName : found.driverNames)
    bus.DeviceBulkWrite(frame, driverName, pipe);
}

}  // namespace ravix
