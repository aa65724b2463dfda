#pragma once

#include <optional>
#include <string>

#include "cli/command_line.hpp"
#include "core/ilda_colours.hpp"
#include "core/ilda_file.hpp"

namespace ravix::cli {

inline constexpr const char* kIldaColoursProblem = "--ilda-colours takes auto, stored or standard";
inline constexpr const char* kIldaFormatProblem = "--ilda-format takes 0 or 5";

// An ILDA option's value, or the problem with it.
template <typename T>
struct IldaOption {
  T value;
  bool given = false;
  std::optional<std::string> problem;
};

// --ilda-colours auto|stored|standard; "stored" when not given.
IldaOption<IldaColours> TakeIldaColours(Arguments& args);

// --ilda-format 0|5; format 0 when not given.
IldaOption<IldaFormat> TakeIldaFormat(Arguments& args);

}  // namespace ravix::cli
