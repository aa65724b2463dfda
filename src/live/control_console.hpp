#pragma once

#include <cstdint>

#include "live/control_action.hpp"
#include "live/quick_player_channel.hpp"
#include "output/live_state.hpp"

namespace ravix {

// The consoles an action plays on: the page player's pages, the stop, and
// the Quick play sliders. The desktop program's windows or the command line's
// page player.
class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;
  // Plays slot `slot` (1-based) of the current page; false when it holds no
  // file or the play did not start.
  virtual bool PlaySlot(std::int32_t slot) = 0;
  // Next or previous page; false when there is none.
  virtual bool TurnPage(bool next) = 0;
  virtual void Stop() = 0;
  virtual void SetSlider(QuickSlider slider, std::int32_t value) = 0;
  // The slot that plays (1-based), 0 when none, for the pads' lights.
  virtual std::int32_t PlayingSlot() const = 0;
};

// Runs one action on the consumer's thread: settings, pause and loop change
// the live values, the rest goes to `host`. Returns false when the action had
// nothing to act on (an empty slot, no further page). A pause or loop action
// leaves `action.value` as the switch now stands.
bool RunControlAction(ControlAction& action, LiveState& live, ConsoleHost& host);

}  // namespace ravix
