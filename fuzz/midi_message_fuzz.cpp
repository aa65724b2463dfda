#include <cstddef>
#include <cstdint>
#include <variant>

#include "live/midi_message.hpp"

// Sequencer messages of any bytes: a message read lies within the MIDI ranges,
// and a note read back from its bytes is the same note.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parsed = ravix::ParseMidiMessage({data, size});
  const auto* message = std::get_if<ravix::MidiMessage>(&parsed);
  if (!message)
    return 0;
  if (message->channel < 1 || message->channel > ravix::kMidiChannels || message->number < 0 ||
      message->number > ravix::kMidiDataMaximum || message->value < 0 ||
      message->value > ravix::kMidiDataMaximum)
    __builtin_trap();
  const bool on = message->kind == ravix::MidiKind::kNoteOn;
  if (on || message->kind == ravix::MidiKind::kNoteOff) {
    const auto bytes = ravix::NoteMessage(on, message->channel, message->number, message->value);
    const auto again = ravix::ParseMidiMessage(bytes);
    if (!std::holds_alternative<ravix::MidiMessage>(again) ||
        std::get<ravix::MidiMessage>(again) != *message)
      __builtin_trap();
  }
  return 0;
}
