/*
 * Finds the palette index nearest to an RGB colour by searching the whole palette for the smallest
 * squared distance. A cache object keeps a map per instance, so each distinct colour is searched
 * only once.
 */
#include "core/nearest_colour.hpp"

#include <limits>

#include "core/palette.hpp"

namespace ravix {

std::uint8_t NearestPaletteIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int index = 0; index < static_cast<int>(kPalette.size()); ++index) {
    const PackedColour colour = kPalette[index];
    const int dr = RedOf(colour) - red;
    const int dg = GreenOf(colour) - green;
    const int db = BlueOf(colour) - blue;
    // Each channel difference is at most 255, so the sum stays below 200,000 and fits in an int.
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::uint8_t NearestColourCache::Index(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::uint32_t key = (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
  // try_emplace inserts a placeholder 0 only for a new key, and the flag says whether the search
  // must fill it in, so a repeated colour costs one lookup.
  const auto [it, added] = known_.try_emplace(key, 0);
  if (added)
    it->second = NearestPaletteIndex(red, green, blue);
  return it->second;
}

}  // namespace ravix
