#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "live/control_queue.hpp"

namespace ravix {

enum class MidiKind { kNoteOn, kNoteOff, kControlChange, kProgramChange };

// A channel message Ravix maps: channel 1..16, number (note, controller or
// program) and value (velocity or controller value) 0..127.
struct MidiMessage {
  MidiKind kind;
  std::int32_t channel;
  std::int32_t number;
  std::int32_t value = 0;

  friend bool operator==(const MidiMessage&, const MidiMessage&) = default;
};

inline constexpr std::int32_t kMidiDataMaximum = 127;
inline constexpr std::int32_t kMidiChannels = 16;

// "note-on", "note-off", "cc", "program", as the mapping file writes them.
const char* MidiKindName(MidiKind kind);
std::optional<MidiKind> ParseMidiKind(std::string_view name);

// One message as the sequencer delivers it. A note-on of velocity 0 is a
// note-off. Any other status (system messages, aftertouch, pitch bend) is
// unknown; a wrong length or a data byte with its top bit set is malformed.
std::variant<MidiMessage, IgnoredReason> ParseMidiMessage(std::span<const std::uint8_t> bytes);

// The three bytes of a note-on or note-off.
std::array<std::uint8_t, 3> NoteMessage(bool on, std::int32_t channel, std::int32_t note,
                                        std::int32_t velocity);

// The bytes in hex, as `listen` shows an ignored message.
std::string DescribeMidi(std::span<const std::uint8_t> bytes);

}  // namespace ravix
