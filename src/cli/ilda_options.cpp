/*
 * Reads the two ILDA options out of the argument list into an IldaOption each. The option holds
 * the default, whether the option was given and, for an unknown value, the problem text; the
 * default value stays in place when there is a problem.
 */
#include "cli/ilda_options.hpp"

namespace ravix::cli {

IldaOption<IldaColours> TakeIldaColours(Arguments& args) {
  IldaOption<IldaColours> option{IldaColours::kStored, false, std::nullopt};
  const auto name = args.TakeOption("--ilda-colours");
  if (!name)
    return option;
  option.given = true;
  if (const auto colours = ParseIldaColours(*name)) {
    option.value = *colours;
  } else {
    option.problem = kIldaColoursProblem;
  }
  return option;
}

IldaOption<IldaFormat> TakeIldaFormat(Arguments& args) {
  IldaOption<IldaFormat> option{IldaFormat::kIndexed, false, std::nullopt};
  const auto code = args.TakeOption("--ilda-format");
  if (!code)
    return option;
  option.given = true;
  // Only "0" and "5" are accepted, and "0" keeps the indexed default, so only "5" changes the
  // value.
  if (*code == "5") {
    option.value = IldaFormat::kTrueColour;
  } else if (*code != "0") {
    option.problem = kIldaFormatProblem;
  }
  return option;
}

}  // namespace ravix::cli
