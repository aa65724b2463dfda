/*
 * Runs a play loop against one simulated controller and records the master's bulk writes as hex.
 * The driver's observer feeds back the signals a live player would get and ends the run once the
 * write limit is reached.
 */
#include "output/frame_capture.hpp"

#include "core/hex_text.hpp"
#include "output/controller_bus.hpp"
#include "output/device_names.hpp"
#include "output/device_record.hpp"
#include "output/simulated_driver.hpp"

namespace ravix {

std::string LowerHex(const std::vector<std::uint8_t>& bytes) {
  return HexText(bytes);
}

std::vector<std::string> CapturePlayLoop(const PlayLoop& loop, LiveState& live,
                                         const FrameCaptureOptions& options) {
  constexpr int kMaster = 0;
  std::vector<std::string> writes;
  SimulatedDriver driver(1, /*paceWrites=*/false, /*eventLimit=*/0);
  driver.SetObserver([&](int number, const ControllerEvent& event) {
    // The loop may keep writing after stop is requested. Those writes, writes to other controllers
    // and other kinds of event are all dropped here.
    if (number != kMaster || event.kind != ControllerEvent::Kind::kBulkWrite ||
        writes.size() >= options.writeLimit) {
      return;
    }
    writes.push_back(LowerHex(event.bytes));
    if (event.bytes.size() != kControlMessageBytes) {
      live.control.settingsChanged.store(false, std::memory_order_relaxed);
      if (options.tickFlag)
        options.tickFlag->store(true, std::memory_order_relaxed);
    }
    if (writes.size() == options.writeLimit) {
      live.control.stopRequested.store(true, std::memory_order_relaxed);
    }
  });
  live.devices.SetMasterDevice(DriverName(kMaster));
  live.devices.extraDevicesEnabled.store(false, std::memory_order_relaxed);
  const ControllerBus bus(driver, std::chrono::microseconds{0});
  // With a limit of 0 or an empty loop, nothing runs and the result is empty.
  if (options.writeLimit > 0 && loop)
    loop(PlayContext{live, bus});
  return writes;
}

}  // namespace ravix
