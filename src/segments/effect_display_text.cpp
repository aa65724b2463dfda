/*
 * Converts between stored effect steps and the entries of the effect list, which show each step
 * with a parenthesised label appended. A step's code is its text before the first ':', and the
 * code selects a row of the table. StepFromListEntry reverses this by cutting at the first '('.
 */
#include "segments/effect_display_text.hpp"

#include <array>

namespace ravix {
namespace {

struct DisplayTexts {
  std::string_view code;
  std::string_view segmentEffect;
  std::string_view effectFile;
};

// Each code has one label for segment effects and one for effect files; for some codes the two
// differ only in letter case.
constexpr std::array kDisplayTexts = {
    DisplayTexts{"hb", "(Horizontal move)", "(horizontal move)"},
    DisplayTexts{"vb", "(vertical move)", "(vertical move)"},
    DisplayTexts{"hr", "(Horizontal rotate)", "(horizontal rotate)"},
    DisplayTexts{"vr", "(vertical rotate)", "(vertical rotate)"},
    DisplayTexts{"hs", "(Horizontal strech)", "(horizontal strech)"},
    DisplayTexts{"vs", "(vertical strech)", "(vertical strech)"},
    DisplayTexts{"ro", "(rotate)", "(rotate)"},
    DisplayTexts{"sd", "(slow draw)", "(Slow draw)"},
    DisplayTexts{"zoom", "(zoom)", "(zoom)"},
    DisplayTexts{"co", "(color)", "(color)"},
};

}  // namespace

std::string StepListEntry(const EffectStep& step, DisplayTextSet set) {
  // With no ':', find returns npos and substr keeps the whole step as its code.
  const std::string_view code = std::string_view(step).substr(0, step.find(':'));
  for (const DisplayTexts& texts : kDisplayTexts) {
    if (texts.code == code) {
      const std::string_view text =
          set == DisplayTextSet::kSegmentEffect ? texts.segmentEffect : texts.effectFile;
      return step + std::string(text);
    }
  }
  // An unknown code loses everything from its ':' on: a step "xx:1,2" becomes "xx".
  return std::string(code);
}

EffectStep StepFromListEntry(std::string_view entry) {
  return EffectStep(entry.substr(0, entry.find('(')));
}

}  // namespace ravix
