#pragma once

#include <array>
#include <cstddef>

namespace ravix {

inline constexpr int kEffectBarMaximum = 255;
inline constexpr int kEffectBarStart = 128;
inline constexpr std::size_t kMaxEffectBars = 3;

// One tab page of "Effect Edit": the code of the steps it makes, its bars in
// step order (an empty label for an unlabelled bar) and the display text
// behind a step made there.
struct EffectTab {
  const char* caption;
  const char* code;
  std::size_t barCount;
  std::array<const char*, kMaxEffectBars> barLabels;
  const char* displayText;
};

inline constexpr std::size_t kEffectTabCount = 10;
inline constexpr std::size_t kRotateTab = 6;
// "Slow_draw": its first two bars hold palette indexes set by "Select".
inline constexpr std::size_t kSlowDrawTab = 7;

// The tabs in window order.
const std::array<EffectTab, kEffectTabCount>& EffectTabs();

}  // namespace ravix
