#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "live/quick_player_channel.hpp"
#include "output/live_state.hpp"

namespace ravix {

// What a MIDI or OSC message asks of the live consoles.
enum class ControlCommand { kPlaySlot, kNextPage, kPreviousPage, kStop, kPause, kLoop, kSet };

// The two families of controls a value can be set on.
enum class ControlGroup { kSetting, kSlider };

// A control a value can be set on: a play setting, which `store` sets in the
// live values, or a Quick play slider; and the range of its control.
struct ControlValueTarget {
  ControlGroup group;
  const char* name;
  std::int32_t low;
  std::int32_t high;
  void (*store)(LiveState& live, std::int32_t value) = nullptr;
  QuickSlider slider = QuickSlider::kRotation;
};

// The play settings first, then the Quick play sliders in window order.
std::span<const ControlValueTarget> ControlValueTargets();
std::optional<std::size_t> FindControlValueTarget(ControlGroup group, std::string_view name);
// "setting" or "slider".
const char* ControlGroupName(ControlGroup group);
std::optional<ControlGroup> ParseControlGroup(std::string_view name);

// Pause and loop: set, cleared or flipped.
inline constexpr std::int32_t kSwitchOff = 0;
inline constexpr std::int32_t kSwitchOn = 1;
inline constexpr std::int32_t kSwitchToggle = -1;

struct ControlAction {
  ControlCommand command = ControlCommand::kStop;
  // kPlaySlot: the slot of the current page, 1-based as its key label.
  std::int32_t slot = 0;
  // kSet: the index in ControlValueTargets().
  std::size_t target = 0;
  // kSet: the value in the target's range; kPause, kLoop: a switch value.
  std::int32_t value = 0;

  friend bool operator==(const ControlAction&, const ControlAction&) = default;
};

// A fraction 0..1 of the range low..high, rounded to the nearest step.
std::int32_t ScaleToRange(double fraction, std::int32_t low, std::int32_t high);

// The command's name as the mapping file and `listen` write it: "slot",
// "next-page", "previous-page", "stop", "pause", "loop", "setting", "slider".
std::string ControlActionName(const ControlAction& action);

}  // namespace ravix
