/*
 * Dispatches a play type code to its loop through a fixed table of plain function pointers.
 */
#include "output/play_types.hpp"

#include <algorithm>
#include <iterator>

#include "drawing/drawing_playback.hpp"
#include "live/quick_pages_player.hpp"
#include "live/quick_player.hpp"
#include "live/rolling_text_player.hpp"
#include "segments/segment_player.hpp"

namespace ravix {
namespace {

using PlayLoop = void (*)(const PlayContext&);

// Pairs a play type code with the loop it runs; with a repeated code, the first matching row would
// win.
struct PlayTypeEntry {
  std::uint8_t playType;
  PlayLoop loop;
};

// One row per play type that has a loop.
constexpr PlayTypeEntry kPlayLoops[] = {
    {kPlayTypeDrawingPlayback, DrawingPlaybackLoop},
    {kPlayTypeSegmentEdit, SegmentEditPlayLoop},
    {kPlayTypeEffectPreview, EffectPreviewLoop},
    {kPlayTypeQuickPlaySegment, QuickPlaySegmentLoop},
    {kPlayTypeQuickDrawing, QuickDrawingLoop},
    {kPlayTypeQuickIlda, QuickIldaLoop},
    {kPlayTypeHorizontalText, HorizontalTextLoop},
    {kPlayTypeVerticalText, VerticalTextLoop},
    {kPlayTypeQuickPages, QuickPagesLoop},
};

}  // namespace

void RunPlayLoop(std::uint8_t playType, const PlayContext& context) {
  // A linear search over the table, comparing each row's code with the requested one.
  const auto entry = std::find_if(std::begin(kPlayLoops), std::end(kPlayLoops),
                                  [&](const PlayTypeEntry& e) { return e.playType == playType; });
  // A play type without a row runs nothing, and the call returns at once.
  if (entry != std::end(kPlayLoops))
    entry->loop(context);
}

}  // namespace ravix
