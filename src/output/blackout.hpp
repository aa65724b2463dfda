#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "output/controller_bus.hpp"
#include "output/live_state.hpp"
#include "output/play_host.hpp"

namespace ravix {

// Points of the dark frame: a controller may keep scanning its last frame, so
// it gets a few blanked points rather than an empty write.
inline constexpr std::size_t kDarkFramePoints = 4;
inline constexpr std::uint8_t kDarkFrameCentre = 128;

// Blanked, unlit records at the centre of the scan field.
std::vector<std::uint8_t> DarkFrame();

// The operator's emergency stop: every play is told to stop and the running
// loop is waited for, the music ends, and each controller found gets the
// dark frame on the output pipe. stopRequested stays raised, so that any loop
// still running leaves at its next check.
void Blackout(PlayHost& host, LiveState& live, const ControllerBus& bus, const FoundDevices& found);

}  // namespace ravix
