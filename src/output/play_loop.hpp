#pragma once

#include <functional>
#include <string>

#include "output/controller_bus.hpp"
#include "output/live_state.hpp"

namespace ravix {

// Everything a play loop works with besides its own material.
struct PlayContext {
  LiveState& live;
  const ControllerBus& bus;
};

// A player's loop over its own copy of the material, so that editing in a
// window never disturbs it: runs once, until the material ends or
// stopRequested.
using PlayLoop = std::function<void(const PlayContext&)>;

// Shows a text in the window's status line. Called on the play thread; the
// window posts it to its own thread.
using StatusCallback = std::function<void(const std::string&)>;

}  // namespace ravix
