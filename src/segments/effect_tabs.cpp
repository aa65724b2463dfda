/*
 * Supplies the ten "Effect Edit" tab pages in window order as one constant table, built at compile
 * time and handed out by reference, so every caller sees the same entries.
 */
#include "segments/effect_tabs.hpp"

namespace ravix {

const std::array<EffectTab, kEffectTabCount>& EffectTabs() {
  // A bar with an empty label is shown unlabelled: the seven one-bar tabs have no labels, while
  // Rotate, Slow_draw and zoom each have three bars whose third is unlabelled.
  static constexpr std::array<EffectTab, kEffectTabCount> kTabs = {{
      {"Horizontal move", "hb", 1, {"", "", ""}, "(horizontal move)"},
      {"Vertical move", "vb", 1, {"", "", ""}, "(vertical move)"},
      {"Horizontal rotate", "hr", 1, {"", "", ""}, "(horizontal rotate)"},
      {"Vertical rotate", "vr", 1, {"", "", ""}, "(vertical rotate)"},
      {"Horizontal strech", "hs", 1, {"", "", ""}, "(horizontal strech)"},
      {"Vertical strech", "vs", 1, {"", "", ""}, "(vertical strech)"},
      {"Rotate", "ro", 3, {"x", "y", ""}, "(rotate)"},
      {"Slow_draw", "sd", 3, {"old color", "new color", ""}, "(slow draw)"},
      {"zoom", "zoom", 3, {"x", "y", ""}, "(zoom)"},
      {"color", "co", 1, {"color speed", "", ""}, "(color)"},
  }};
  return kTabs;
}

}  // namespace ravix
