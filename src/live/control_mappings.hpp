#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/status.hpp"
#include "core/workspace.hpp"
#include "live/control_action.hpp"
#include "live/midi_message.hpp"

namespace ravix {

inline constexpr const char* kControlMappingFileName = "Control.txt";

// A MIDI message (kind, channel and number; the value is not matched) bound
// to an action. A value action takes its value from the message.
struct MidiMapping {
  MidiKind kind;
  std::int32_t channel;
  std::int32_t number;
  ControlAction action;

  bool Matches(const MidiMessage& message) const {
    return kind == message.kind && channel == message.channel && number == message.number;
  }
  friend bool operator==(const MidiMapping&, const MidiMapping&) = default;
};

struct ControlMappings {
  std::vector<MidiMapping> midi;
  // The 1-based numbers of the lines that could not be read.
  std::vector<std::size_t> badLines;
};

// The mapping file: one mapping a line, "MESSAGE CHANNEL NUMBER ACTION [ARG]",
// for example "note-on 1 36 slot 1", "cc 1 7 setting brightness",
// "program 2 5 stop". Blank lines and lines starting with '#' are skipped; a
// line that cannot be read is skipped and its number kept.
ControlMappings ParseControlMappings(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeControlMappings(std::span<const MidiMapping> mappings);

// The file beside "Ravix.ini"; a missing file gives no mappings.
std::filesystem::path ControlMappingPath(const Workspace& workspace);
ControlMappings LoadControlMappings(const Workspace& workspace);
Status SaveControlMappings(const Workspace& workspace, std::span<const MidiMapping> mappings);

// The action as one mapping line writes it: "slot 3", "setting brightness".
std::string DescribeControlAction(const ControlAction& action);
// The message of a mapping: "note-on 1 36".
std::string DescribeMidiMessage(const MidiMapping& mapping);

// Every action a MIDI control can be learned for, in the order the mapping
// window offers them: the slots, the pages, stop, pause, loop, the settings and
// the sliders.
std::vector<ControlAction> ControlActionChoices();

}  // namespace ravix
