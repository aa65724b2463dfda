/*
 * Looks for a late controller only while none is known and the previous probe's transfers have
 * finished. The future is the only state kept between calls.
 */
#include "output/late_connection_probe.hpp"

#include <array>

#include "output/control_message.hpp"

namespace ravix {

bool LateConnectionProbe::Run(LiveState& live, FoundDevices& found) {
  if (!found.empty())
    return false;
  // A zero wait only polls, so the caller never blocks.
  if (transfers_.valid() &&
      transfers_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  found = bus_.ScanDevices();
  if (found.empty())
    return false;
  std::string master = found.driverNames.front();
  live.devices.SetMasterDevice(master);
  const std::uint8_t pipe = live.settings.outputPipe.load(std::memory_order_relaxed);
  // The name, pipe and control message are captured by value when the probe starts.
  transfers_ = std::async(std::launch::async, [this, master = std::move(master), pipe,
                                               control = CurrentControlMessage(live.settings)] {
    constexpr std::array<std::uint8_t, 1> kWakeByte = {0};
    bus_.DeviceBulkWrite(kWakeByte, master, pipe);
    bus_.DeviceBulkWrite(control, master, pipe);
  });
  return true;
}

void LateConnectionProbe::WaitForTransfers() {
  if (transfers_.valid())
    transfers_.wait();
}

}  // namespace ravix
