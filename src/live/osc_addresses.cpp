/*
 * Maps the fixed OSC address space onto control actions. TranslateOsc compares the path with the
 * exact button, switch and slot paths, then with the two value prefixes, and passes the arguments
 * to the helper for that kind of address. Each helper checks the count and type of the arguments
 * before building a ControlAction, and returns an ignored reason when they do not fit, or nothing
 * for a release.
 */
#include "live/osc_addresses.hpp"

#include <cmath>

#include "live/quick_pages_model.hpp"

namespace ravix {
namespace {

constexpr std::string_view kSlotPath = "/ravix/pages/slot";
constexpr std::string_view kSettingPrefix = "/ravix/setting/";
constexpr std::string_view kSliderPrefix = "/ravix/quick/slider/";

struct PressPath {
  std::string_view path;
  ControlCommand command;
};
constexpr PressPath kPressPaths[] = {
    {"/ravix/pages/next", ControlCommand::kNextPage},
    {"/ravix/pages/previous", ControlCommand::kPreviousPage},
    {"/ravix/stop", ControlCommand::kStop},
};
constexpr PressPath kSwitchPaths[] = {
    {"/ravix/pause", ControlCommand::kPause},
    {"/ravix/loop", ControlCommand::kLoop},
};

// A button: no argument, or one number that is non-zero while pressed.
ControlTranslation Press(ControlCommand command, std::span<const OscArgument> arguments) {
  if (arguments.empty())
    return ControlAction{command};
  if (arguments.size() != 1 || !arguments[0].IsNumber())
    return IgnoredReason::kWrongType;
  // A zero is the button's release and yields nothing.
  if (arguments[0].number == 0)
    return std::monostate{};
  return ControlAction{command};
}

ControlTranslation Switch(ControlCommand command, std::span<const OscArgument> arguments) {
  // No argument flips the switch; one number sets it, on for any non-zero value.
  if (arguments.empty())
    return ControlAction{.command = command, .value = kSwitchToggle};
  if (arguments.size() != 1 || !arguments[0].IsNumber())
    return IgnoredReason::kWrongType;
  return ControlAction{.command = command,
                       .value = arguments[0].number != 0 ? kSwitchOn : kSwitchOff};
}

ControlTranslation Slot(std::span<const OscArgument> arguments) {
  if (arguments.size() != 1 || !arguments[0].IsNumber())
    return IgnoredReason::kWrongType;
  const double number = arguments[0].number;
  // A float tag is accepted but only a whole number names a slot: 3.0 plays slot 3, 2.5 is a wrong
  // type and 0 is out of range.
  if (number != std::floor(number))
    return IgnoredReason::kWrongType;
  if (number < 1 || number > kSlotsPerPage)
    return IgnoredReason::kOutOfRange;
  return ControlAction{.command = ControlCommand::kPlaySlot,
                       .slot = static_cast<std::int32_t>(number)};
}

ControlTranslation Value(ControlGroup group, std::string_view name,
                         std::span<const OscArgument> arguments) {
  const std::optional<std::size_t> target = FindControlValueTarget(group, name);
  // An unknown name is reported before the arguments are checked.
  if (!target)
    return IgnoredReason::kUnknown;
  if (arguments.size() != 1 || !arguments[0].IsNumber())
    return IgnoredReason::kWrongType;
  const ControlValueTarget& control = ControlValueTargets()[*target];
  const double number = arguments[0].number;
  std::int32_t value = 0;
  // An integer is taken as it stands in the control's own range: with a range of 0..100, 40 sets
  // 40 and 200 is out of range. A float is a fraction 0..1 scaled into that range, so 0.5 lands
  // half way.
  if (arguments[0].IsInteger()) {
    if (number < control.low || number > control.high)
      return IgnoredReason::kOutOfRange;
    value = static_cast<std::int32_t>(number);
  } else {
    if (!(number >= 0 && number <= 1))  // NaN too
      return IgnoredReason::kOutOfRange;
    value = ScaleToRange(number, control.low, control.high);
  }
  return ControlAction{.command = ControlCommand::kSet, .target = *target, .value = value};
}

}  // namespace

ControlTranslation TranslateOsc(std::string_view path, std::span<const OscArgument> arguments) {
  // The exact paths are tried before the prefixes.
  for (const PressPath& p : kPressPaths) {
    if (path == p.path)
      return Press(p.command, arguments);
  }
  for (const PressPath& p : kSwitchPaths) {
    if (path == p.path)
      return Switch(p.command, arguments);
  }
  if (path == kSlotPath)
    return Slot(arguments);
  if (path.starts_with(kSettingPrefix))
    return Value(ControlGroup::kSetting, path.substr(kSettingPrefix.size()), arguments);
  if (path.starts_with(kSliderPrefix))
    return Value(ControlGroup::kSlider, path.substr(kSliderPrefix.size()), arguments);
  return IgnoredReason::kUnknown;
}

std::string DescribeOsc(std::string_view path, std::span<const OscArgument> arguments) {
  std::string text(path);
  text += " ,";
  // Only the type tags follow the comma, e.g. "/ravix/stop ,i" for one integer argument.
  for (const OscArgument& argument : arguments)
    text += argument.type;
  return text;
}

}  // namespace ravix
