/*
 * Encodes one pass of the quick player. For each point it advances the effect counters unless
 * paused, reads the sliders anew, applies the effects, picks the colour index and appends the
 * device record. Afterwards it publishes the shown and written counts on the channel. A stop
 * request is checked only between objects, so an object already begun is finished.
 */
#include "live/quick_frame_builder.hpp"

#include "live/player_colour.hpp"

namespace ravix {

bool QuickFrameBuilder::Build(const Drawing& objects, const PointEncoder& encoder,
                              std::vector<std::uint8_t>& block) {
  constexpr auto kRelaxed = std::memory_order_relaxed;
  block.clear();
  const auto total = static_cast<std::int32_t>(PointCount(objects));
  std::int32_t written = 0;
  // Colour mode 260 counts from the colour offset at the start of the pass, one per point written.
  std::int32_t running = effects_.colourOffset();
  bool complete = true;
  for (const DrawingObject& object : objects) {
    if (live_.control.stopRequested.load(kRelaxed)) {
      complete = false;
      break;
    }
    bool passEnded = false;
    for (const LaserPoint& p : object) {
      // The counters count this point before the sliders set the parameters.
      if (!live_.control.paused.load(kRelaxed))
        effects_.Advance();
      const QuickSliderValues sliders = channel_.SliderValues();
      effects_.Update(sliders, total);
      EncoderPosition position = encoder.Orient(p);
      effects_.Apply(position);
      const std::uint8_t colour = PlayerColourIndex(channel_.colourMode.load(kRelaxed), p.colour,
                                                    effects_.colourOffset(), running++);
      // The channel's point flag blanks every point; without it each point keeps its own blanking.
      const std::uint8_t blanked = channel_.point.load(kRelaxed) ? 1 : p.blanked;
      const DeviceRecord record = encoder.Place(position, colour, blanked, p.z);
      AppendRecord(block, record);
      ++written;
      // With slow draw on, the pass ends after shownPoints + 1 records: shownPoints 10 writes 11
      // points.
      if (SliderValue(sliders, QuickSlider::kSlowDraw) != 0 && written > effects_.shownPoints()) {
        passEnded = true;
        break;
      }
    }
    if (passEnded)
      break;
  }
  channel_.shownPoints.store(effects_.shownPoints(), kRelaxed);
  channel_.pointCount.store(written, kRelaxed);
  return complete;
}

}  // namespace ravix
