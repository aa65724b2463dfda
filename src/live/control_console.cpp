/*
 * Carries out one decoded control action: slot, page and stop commands go to the console host,
 * pause and loop set flags in the live control values, and value actions either store into the
 * live settings or move a host slider.
 */
#include "live/control_console.hpp"

namespace ravix {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// kSwitchToggle flips the current flag; otherwise only kSwitchOn turns it on, so any other value
// turns it off. The resolved value is written back so the action can be reported as it ended.
void Switch(std::atomic<bool>& flag, std::int32_t& value) {
  const bool on = value == kSwitchToggle ? !flag.load(kRelaxed) : value == kSwitchOn;
  flag.store(on, kRelaxed);
  value = on ? kSwitchOn : kSwitchOff;
}

}  // namespace

bool RunControlAction(ControlAction& action, LiveState& live, ConsoleHost& host) {
  switch (action.command) {
    case ControlCommand::kPlaySlot:
      return host.PlaySlot(action.slot);
    case ControlCommand::kNextPage:
      return host.TurnPage(true);
    case ControlCommand::kPreviousPage:
      return host.TurnPage(false);
    case ControlCommand::kStop:
      host.Stop();
      return true;
    case ControlCommand::kPause:
      Switch(live.control.paused, action.value);
      return true;
    case ControlCommand::kLoop:
      Switch(live.control.loopPlay, action.value);
      return true;
    case ControlCommand::kSet: {
      // A target with a store function is a play setting; one without is a Quick play slider.
      const ControlValueTarget& target = ControlValueTargets()[action.target];
      if (target.store)
        target.store(live, action.value);
      else
        host.SetSlider(target.slider, action.value);
      return true;
    }
  }
  // Reached only for a command outside the enumeration.
  return false;
}

}  // namespace ravix
