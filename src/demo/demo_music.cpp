#include "demo/demo_music.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ravix {
namespace {

constexpr double kBeatSeconds = 0.5;  // 120 beats a minute
constexpr int kNotesPerBeat = 2;
constexpr int kBeatsPerChord = 4;

// Semitones above A 220 Hz: C, A minor, F and G, each as a rising arpeggio.
constexpr std::array<std::array<int, 4>, 4> kChords = {{
    {3, 7, 10, 15},
    {0, 3, 7, 12},
    {-4, 0, 3, 8},
    {-2, 2, 5, 10},
}};

double Frequency(int semitonesAboveA220) {
  return 220.0 * std::exp2(semitonesAboveA220 / 12.0);
}

// A note that starts loud and dies away, as a plucked string does.
double Pluck(double frequency, double since, double decayPerSecond) {
  if (since < 0)
    return 0;
  const double phase = 2 * std::numbers::pi * frequency * since;
  const double attack = std::min(1.0, since * 200);  // no click at the start
  return attack * std::exp(-decayPerSecond * since) * (std::sin(phase) + 0.3 * std::sin(2 * phase));
}

}  // namespace

std::vector<std::int16_t> DemoMusic(double seconds) {
  const auto count = static_cast<std::size_t>(seconds * kDemoMusicRate);
  std::vector<std::int16_t> samples(count);
  const double noteSeconds = kBeatSeconds / kNotesPerBeat;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kDemoMusicRate;
    const auto beat = static_cast<int>(t / kBeatSeconds);
    const auto note = static_cast<int>(t / noteSeconds);
    const auto& chord = kChords[static_cast<std::size_t>(beat / kBeatsPerChord) % kChords.size()];
    constexpr int kTop = static_cast<int>(kChords[0].size()) - 1;
    const int step = note % (2 * kTop);  // up the chord, then down
    const int index = step <= kTop ? step : 2 * kTop - step;
    const double melody =
        Pluck(Frequency(chord[static_cast<std::size_t>(index)] + 12), t - note * noteSeconds, 6);
    const double bass = Pluck(Frequency(chord[0] - 12), t - beat * kBeatSeconds, 3);
    const double fadeOut = std::min(1.0, (seconds - t) / 0.5);
    const double value = 0.3 * fadeOut * (melody + 0.8 * bass);
    samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
  }
  return samples;
}

}  // namespace ravix
