#pragma once

#include <span>

#include "core/canvas.hpp"
#include "output/play_settings.hpp"
#include "shows/show_player.hpp"

namespace ravix {

// The combined display is 256 x 256; each track's display below Track1 is the
// same picture at quarter scale.
inline constexpr int kShowCombinedSize = 256;
inline constexpr int kShowTrackDisplaySize = 64;

// One track's points, coordinates divided by `divisor`: a lit point
// is reached by a line from the one before, a blanked one by a move and marked
// with a small circle. Pens go through the depths and the brightness.
void DrawShowDisplay(Canvas& canvas, std::span<const DisplayPoint> points,
                     const PlaySettingsValues& settings, int divisor);

}  // namespace ravix
