#pragma once

#include <string>
#include <vector>

#include "core/frame_list_file.hpp"
#include "core/laser_point.hpp"
#include "drawing/glyph_outline_source.hpp"
#include "segments/effect_list.hpp"

namespace ravix {

// A named demo drawing in the drawing editor's canvas coordinates (0..510).
struct DemoDrawing {
  std::string name;
  Drawing canvas;
};

// The demo drawings: circle, star, square, triangle and a flower of arcs, each
// traced by the shape generators, vertices marked, the first point of every
// object blanked.
std::vector<DemoDrawing> DemoDrawings();

// The demo words "RAVIX", "LASER" and "HELLO", each traced from the glyphs of
// `font` as the text window's OK adds it, centred on the canvas.
std::vector<DemoDrawing> DemoTextDrawings(GlyphOutlineSource& font);

// Enough frames that the animations can be watched at the page player's
// initial "Time Fade" (a frame every 15 ms) as at the demo's ILDA frame
// interval.
inline constexpr int kTurningStarFrames = 120;
inline constexpr int kPulseFrames = 72;

// The star turning once, in drawing space.
FrameList DemoTurningStar();
// A circle growing and shrinking, colour changing, in drawing space.
FrameList DemoPulse();

// The demo effects, one or more for each effect code.
EffectList DemoEffects();

}  // namespace ravix
