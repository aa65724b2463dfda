#pragma once

#include <future>

#include "output/controller_bus.hpp"
#include "output/live_state.hpp"

namespace ravix {

// The 2-second check for a controller plugged in late. The scan is one look
// at the devices; the probe's transfers, which can take seconds on a
// controller that does not answer, run on a thread of their own, so the
// caller (the window's timer) never waits for them.
class LateConnectionProbe {
 public:
  explicit LateConnectionProbe(const ControllerBus& bus) : bus_(bus) {}
  // Waits for the transfers still running.
  ~LateConnectionProbe() { WaitForTransfers(); }
  LateConnectionProbe(const LateConnectionProbe&) = delete;
  LateConnectionProbe& operator=(const LateConnectionProbe&) = delete;

  // When `found` is empty and no earlier probe is still sending, scans again;
  // when that finds a controller, makes the first one the master and starts
  // sending it a single 0 byte, then the control message, on the output pipe.
  // True when it found one.
  bool Run(LiveState& live, FoundDevices& found);
  void WaitForTransfers();

 private:
  const ControllerBus& bus_;
  std::future<void> transfers_;
};

}  // namespace ravix
