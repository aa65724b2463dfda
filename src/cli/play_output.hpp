#pragma once

#include <chrono>

#include "live/material_plays.hpp"
#include "output/controller_bus.hpp"
#include "output/controller_driver.hpp"
#include "output/frame_controller_set.hpp"
#include "output/late_connection_probe.hpp"
#include "output/live_state.hpp"

namespace ravix::cli {

// The controllers a command plays on: the driver's and the frame controllers
// `given`. The first one found is the master and the given ones play as extra
// devices; while none is found that is said on `status`, and every 2 seconds
// the driver is looked at again for a controller plugged in late.
class PlayOutput {
 public:
  using Clock = std::chrono::steady_clock;

  PlayOutput(ControllerDriver& driver, const FrameControllerSet& given, LiveState& live,
             StatusLines& status);
  PlayOutput(const PlayOutput&) = delete;
  PlayOutput& operator=(const PlayOutput&) = delete;

  const ControllerBus& bus() const { return bus_; }
  const FoundDevices& found() const { return found_; }

  Clock::time_point nextProbe() const { return nextProbe_; }
  // Looks for a controller plugged in late once the next probe is due.
  void ProbeWhenDue();

 private:
  LiveState& live_;
  const ControllerBus bus_;
  FoundDevices found_;
  LateConnectionProbe probe_;
  Clock::time_point nextProbe_;
};

}  // namespace ravix::cli
