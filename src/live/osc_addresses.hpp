#pragma once

#include <span>
#include <string>
#include <string_view>

#include "live/control_translation.hpp"

namespace ravix {

// One argument of an OSC message: its type tag and, for the number types
// (i, h, f, d), its value.
struct OscArgument {
  char type;
  double number = 0;

  bool IsNumber() const { return type == 'i' || type == 'h' || type == 'f' || type == 'd'; }
  bool IsInteger() const { return type == 'i' || type == 'h'; }
};

// The fixed OSC address space:
//   /ravix/pages/slot N           play slot N (1..46) of the current page
//   /ravix/pages/next, /ravix/pages/previous, /ravix/stop
//                                 act without an argument or on a non-zero one
//   /ravix/pause, /ravix/loop     flip without an argument, else on when non-zero
//   /ravix/setting/NAME V, /ravix/quick/slider/NAME V
//                                 a float 0..1 of the control's range, or an
//                                 integer in the control's own range
ControlTranslation TranslateOsc(std::string_view path, std::span<const OscArgument> arguments);

// The path and type tags, as `listen` shows an ignored message.
std::string DescribeOsc(std::string_view path, std::span<const OscArgument> arguments);

}  // namespace ravix
