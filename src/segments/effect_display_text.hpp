#pragma once

#include <string>
#include <string_view>

#include "segments/effect_step.hpp"

namespace ravix {

// The display texts the segment editor adds when it fills the "Effect Edit"
// list: one set for an effect of the segment, one for an effect file.
enum class DisplayTextSet { kSegmentEffect, kEffectFile };

// The list entry of a stored step: the step followed by its display text, or
// the bare code (the text before ":") when the code has none.
std::string StepListEntry(const EffectStep& step, DisplayTextSet set);

// A list entry taken over: everything from its first "(" on cut away.
EffectStep StepFromListEntry(std::string_view entry);

}  // namespace ravix
