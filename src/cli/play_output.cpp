/*
 * Owns a bus that scans the driver once at construction and the devices found then. The first
 * device found becomes master, and ProbeWhenDue re-runs the probe on that same found set every two
 * seconds.
 */
#include "cli/play_output.hpp"

#include "cli/controller_options.hpp"

namespace ravix::cli {
namespace {

constexpr std::chrono::milliseconds kProbeInterval{2000};

}  // namespace

PlayOutput::PlayOutput(ControllerDriver& driver, const FrameControllerSet& given, LiveState& live,
                       StatusLines& status)
    : live_(live),
      bus_(driver, kTransferPause, &given),
      found_(bus_.ScanDevices()),
      probe_(bus_),
      nextProbe_(Clock::now() + kProbeInterval) {
  if (!found_.empty())
    live.devices.SetMasterDevice(found_.driverNames.front());
  SendAlsoToGivenControllers(live.devices, given);
  if (found_.empty())
    status.Write(kNoControllerText);
}

void PlayOutput::ProbeWhenDue() {
  if (Clock::now() < nextProbe_)
    return;
  probe_.Run(live_, found_);
  // Steps on from the previous due time, not from now, so after a long stall successive calls keep
  // probing until the schedule catches up.
  nextProbe_ += kProbeInterval;
}

}  // namespace ravix::cli
