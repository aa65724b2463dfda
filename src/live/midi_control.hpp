#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "live/control_mappings.hpp"
#include "live/control_translation.hpp"
#include "live/midi_message.hpp"

namespace ravix {

// A mapped message as an action: a value action takes the message's value
// (0..127) scaled to the control's range; a button (slot, pages, stop) acts on
// a note or program change and on a controller value above 0; pause and loop
// flip on a note or program change and follow a controller (on from 64).
ControlTranslation MappedAction(const MidiMapping& mapping, const MidiMessage& message);

// The MIDI mappings in use, shared by the sequencer's thread, which receives,
// and the consumer's thread, which edits them and learns.
class MidiControl {
 public:
  std::vector<MidiMapping> Mappings() const;
  void SetMappings(std::vector<MidiMapping> mappings);

  // The next message received becomes the control of `action`, in place of any
  // mapping of that message; it is not acted on.
  void Learn(const ControlAction& action);
  // The action still waiting for its message.
  std::optional<ControlAction> Learning() const;

  // A message from the sequencer: learned, or translated into `queue`.
  void Receive(std::span<const std::uint8_t> bytes, ControlQueue& queue);
  ControlTranslation Translate(std::span<const std::uint8_t> bytes);

 private:
  mutable std::mutex mutex_;
  std::vector<MidiMapping> mappings_;
  std::optional<ControlAction> learning_;
};

// The note messages that light the pad of slot `playing` and turn off the pad
// of slot `previous` (0 for none), for every note-on mapping of those slots.
std::vector<std::array<std::uint8_t, 3>> SlotLightMessages(std::span<const MidiMapping> mappings,
                                                           std::int32_t previous,
                                                           std::int32_t playing);

}  // namespace ravix
