#pragma once

#include <cstdint>
#include <vector>

namespace ravix {

inline constexpr std::uint32_t kDemoMusicRate = 22050;

// The demo show's music: a plucked arpeggio over four chords with a bass note
// on each beat, `seconds` long, as 16-bit mono samples at kDemoMusicRate.
std::vector<std::int16_t> DemoMusic(double seconds);

}  // namespace ravix
