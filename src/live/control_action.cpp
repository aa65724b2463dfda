/*
 * Holds the fixed table of controls a MIDI or OSC value can set: nine play settings, each with its
 * own range and store function, then ten Quick play sliders that share the range
 * 0..kQuickSliderMaximum and have no store. A kSet action names its control only by its index in
 * this table. FindControlValueTarget turns a group and a name into that index, and
 * ControlActionName reads the group back out of it, so any index passed in must be below the
 * table's size.
 */
#include "live/control_action.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "live/quick_play_model.hpp"

namespace ravix {
namespace {

constexpr std::int32_t kDepthMaximum = 200;
constexpr std::int32_t kSizeMaximum = 40;
constexpr std::int32_t kOffsetLowest = -256;
constexpr std::int32_t kOffsetHighest = 254;

// Stores a value already within the control's range.
template <auto Member>
void Store(LiveState& live, std::int32_t value) {
  // Member points to an atomic member of PlaySettings; the value is narrowed to that atomic's own
  // type and stored relaxed, so no order is kept with other settings' stores.
  auto& setting = live.settings.*Member;
  using Value = typename std::remove_reference_t<decltype(setting)>::value_type;
  setting.store(static_cast<Value>(value), std::memory_order_relaxed);
}

// Setting rows call their store function; the slider field keeps its default and is not read for
// them.
constexpr ControlValueTarget Setting(const char* name, std::int32_t low, std::int32_t high,
                                     void (*store)(LiveState&, std::int32_t)) {
  return {ControlGroup::kSetting, name, low, high, store};
}

// The null store is what makes RunControlAction send the value to the host's SetSlider instead of
// the live values.
constexpr ControlValueTarget Slider(const char* name, QuickSlider slider) {
  return {ControlGroup::kSlider, name, 0, kQuickSliderMaximum, nullptr, slider};
}

// Each row's index is the target a kSet action carries, so inserting or reordering rows changes
// what those indices mean; for example (slider, "zoom") is index 17. The count 19 must equal the
// rows listed.
constexpr std::array<ControlValueTarget, 19> kTargets = {{
    Setting("brightness", 0, kDepthMaximum, Store<&PlaySettings::brightness>),
    Setting("size-x", 0, kSizeMaximum, Store<&PlaySettings::sizeX>),
    Setting("size-y", 0, kSizeMaximum, Store<&PlaySettings::sizeY>),
    Setting("scan-rate", kScanRateMinimum, kScanRateMaximum, QuickPlayModel::SetScanRate),
    Setting("red-depth", 0, kDepthMaximum, Store<&PlaySettings::redDepth>),
    Setting("green-depth", 0, kDepthMaximum, Store<&PlaySettings::greenDepth>),
    Setting("blue-depth", 0, kDepthMaximum, Store<&PlaySettings::blueDepth>),
    Setting("offset-x", kOffsetLowest, kOffsetHighest, Store<&PlaySettings::offsetX>),
    Setting("offset-y", kOffsetLowest, kOffsetHighest, Store<&PlaySettings::offsetY>),
    Slider("rotation", QuickSlider::kRotation),
    Slider("hturn", QuickSlider::kHorizontalTurn),
    Slider("vturn", QuickSlider::kVerticalTurn),
    Slider("slowdraw", QuickSlider::kSlowDraw),
    Slider("hmove", QuickSlider::kHorizontalMove),
    Slider("vmove", QuickSlider::kVerticalMove),
    Slider("hstretch", QuickSlider::kHorizontalStretch),
    Slider("vstretch", QuickSlider::kVerticalStretch),
    Slider("zoom", QuickSlider::kZoom),
    Slider("chspeed", QuickSlider::kColourSpeed),
}};

}  // namespace

std::span<const ControlValueTarget> ControlValueTargets() {
  return kTargets;
}

// A linear search that matches group and name together and returns the first matching index, or
// nothing for an unknown name.
std::optional<std::size_t> FindControlValueTarget(ControlGroup group, std::string_view name) {
  for (std::size_t i = 0; i < kTargets.size(); ++i) {
    if (kTargets[i].group == group && kTargets[i].name == name)
      return i;
  }
  return std::nullopt;
}

const char* ControlGroupName(ControlGroup group) {
  // Any group other than kSetting names itself "slider".
  return group == ControlGroup::kSetting ? "setting" : "slider";
}

std::optional<ControlGroup> ParseControlGroup(std::string_view name) {
  // Tries each group's name in turn, so the only words accepted are those ControlGroupName
  // returns, compared case-sensitively.
  for (const ControlGroup group : {ControlGroup::kSetting, ControlGroup::kSlider}) {
    if (name == ControlGroupName(group))
      return group;
  }
  return std::nullopt;
}

std::int32_t ScaleToRange(double fraction, std::int32_t low, std::int32_t high) {
  // The fraction is clamped to 0..1 and the span is taken in double so high minus low cannot
  // overflow; 0.5 of -256..254 gives -256 + 255 = -1, and 0.333 of 0..40 gives 13.32, rounded to
  // 13.
  const double scaled = low + std::clamp(fraction, 0.0, 1.0) * (static_cast<double>(high) - low);
  return static_cast<std::int32_t>(std::lround(scaled));
}

std::string ControlActionName(const ControlAction& action) {
  switch (action.command) {
    case ControlCommand::kPlaySlot:
      return "slot";
    case ControlCommand::kNextPage:
      return "next-page";
    case ControlCommand::kPreviousPage:
      return "previous-page";
    case ControlCommand::kStop:
      return "stop";
    case ControlCommand::kPause:
      return "pause";
    case ControlCommand::kLoop:
      return "loop";
    case ControlCommand::kSet:
      // A set action is named by its target's group, so it writes as "setting" or "slider".
      return ControlGroupName(kTargets[action.target].group);
  }
  // Reached only for a command value outside the enumeration.
  return {};
}

}  // namespace ravix
