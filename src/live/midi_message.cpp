/*
 * Parses raw MIDI channel messages into MidiMessage values, builds note messages for output, and
 * names the four kinds through one table that serves both directions of the lookup.
 */
#include "live/midi_message.hpp"

#include <array>

#include "core/hex_text.hpp"

namespace ravix {
namespace {

constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::uint8_t kStatusBit = 0x80;

struct KindName {
  MidiKind kind;
  const char* name;
};
constexpr std::array<KindName, 4> kKindNames = {{
    {MidiKind::kNoteOn, "note-on"},
    {MidiKind::kNoteOff, "note-off"},
    {MidiKind::kControlChange, "cc"},
    {MidiKind::kProgramChange, "program"},
}};

}  // namespace

const char* MidiKindName(MidiKind kind) {
  for (const KindName& k : kKindNames) {
    if (k.kind == kind)
      return k.name;
  }
  return "";
}

std::optional<MidiKind> ParseMidiKind(std::string_view name) {
  for (const KindName& k : kKindNames) {
    if (name == k.name)
      return k.kind;
  }
  return std::nullopt;
}

std::variant<MidiMessage, IgnoredReason> ParseMidiMessage(std::span<const std::uint8_t> bytes) {
  // The first byte must have its top bit set and no later byte may, so a stray status byte among
  // the data makes the whole message malformed.
  if (bytes.empty() || !(bytes[0] & kStatusBit))
    return IgnoredReason::kMalformed;
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    if (bytes[i] & kStatusBit)
      return IgnoredReason::kMalformed;
  }
  const std::uint8_t status = bytes[0] & 0xF0;
  // The low nibble is the channel counted from 1, e.g. 0x93 is channel 4.
  const std::int32_t channel = (bytes[0] & 0x0F) + 1;
  switch (status) {
    case kNoteOn:
    case kNoteOff:
    case kControlChange: {
      if (bytes.size() != 3)
        return IgnoredReason::kMalformed;
      MidiKind kind = status == kControlChange ? MidiKind::kControlChange : MidiKind::kNoteOn;
      // For example, bytes 90 3C 00 give a note-off on channel 1 for note 60.
      if (status == kNoteOff || (status == kNoteOn && bytes[2] == 0))
        kind = MidiKind::kNoteOff;
      return MidiMessage{kind, channel, bytes[1], bytes[2]};
    }
    case kProgramChange:
      if (bytes.size() != 2)
        return IgnoredReason::kMalformed;
      // A program change has one data byte, so its value stays 0.
      return MidiMessage{MidiKind::kProgramChange, channel, bytes[1]};
    default:
      return IgnoredReason::kUnknown;
  }
}

std::array<std::uint8_t, 3> NoteMessage(bool on, std::int32_t channel, std::int32_t note,
                                        std::int32_t velocity) {
  // Channel 1..16 goes back to 0..15 in the low nibble; on, channel 2, note 36, velocity 127 gives
  // 91 24 7F.
  const auto status = static_cast<std::uint8_t>((on ? kNoteOn : kNoteOff) | ((channel - 1) & 0x0F));
  return {status, static_cast<std::uint8_t>(note & 0x7F),
          static_cast<std::uint8_t>(velocity & 0x7F)};
}

std::string DescribeMidi(std::span<const std::uint8_t> bytes) {
  return HexText(bytes, " ");
}

}  // namespace ravix
