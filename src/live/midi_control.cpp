/*
 * Turns parsed MIDI messages into control actions through a list of mappings shared between
 * threads. Receive hands the bytes to Translate, which either completes a pending Learn by storing
 * a mapping for the message, or finds the first matching mapping and lets MappedAction shape the
 * action from the message's value. One mutex guards the mappings and the pending action, so the
 * consumer can edit or learn while the sequencer's thread translates.
 */
#include "live/midi_control.hpp"

#include <algorithm>

namespace ravix {
namespace {

constexpr std::int32_t kSwitchThreshold = 64;

// Any note or program change counts as a press; a controller counts only above 0, so its return to
// 0 is a release.
bool Pressed(const MidiMessage& message) {
  return message.kind != MidiKind::kControlChange || message.value > 0;
}

}  // namespace

ControlTranslation MappedAction(const MidiMapping& mapping, const MidiMessage& message) {
  ControlAction action = mapping.action;
  switch (action.command) {
    case ControlCommand::kSet: {
      const ControlValueTarget& target = ControlValueTargets()[action.target];
      // A program change carries no value, so it sets the control to the top of its range;
      // otherwise the value is a fraction of 127, e.g. 64 lands about half way from low to high.
      const std::int32_t value =
          message.kind == MidiKind::kProgramChange ? kMidiDataMaximum : message.value;
      action.value =
          ScaleToRange(static_cast<double>(value) / kMidiDataMaximum, target.low, target.high);
      return action;
    }
    case ControlCommand::kPause:
    case ControlCommand::kLoop:
      if (message.kind != MidiKind::kControlChange)
        action.value = kSwitchToggle;
      else
        action.value = message.value >= kSwitchThreshold ? kSwitchOn : kSwitchOff;
      return action;
    default:
      if (!Pressed(message))
        return std::monostate{};
      return action;
  }
}

std::vector<MidiMapping> MidiControl::Mappings() const {
  std::lock_guard lock(mutex_);
  return mappings_;
}

void MidiControl::SetMappings(std::vector<MidiMapping> mappings) {
  std::lock_guard lock(mutex_);
  mappings_ = std::move(mappings);
}

void MidiControl::Learn(const ControlAction& action) {
  std::lock_guard lock(mutex_);
  learning_ = action;
}

std::optional<ControlAction> MidiControl::Learning() const {
  std::lock_guard lock(mutex_);
  return learning_;
}

void MidiControl::Receive(std::span<const std::uint8_t> bytes, ControlQueue& queue) {
  Deliver(Translate(bytes), queue, DescribeMidi(bytes));
}

ControlTranslation MidiControl::Translate(std::span<const std::uint8_t> bytes) {
  const auto parsed = ParseMidiMessage(bytes);
  if (const auto* reason = std::get_if<IgnoredReason>(&parsed))
    return *reason;
  const MidiMessage& message = std::get<MidiMessage>(parsed);
  std::lock_guard lock(mutex_);
  // Any parsed message completes the learn: earlier mappings that match it are removed so it maps
  // to one action only, and the message itself is not acted on.
  if (learning_) {
    const MidiMapping learned{message.kind, message.channel, message.number, *learning_};
    std::erase_if(mappings_, [&](const MidiMapping& m) { return m.Matches(message); });
    mappings_.push_back(learned);
    learning_.reset();
    return std::monostate{};
  }
  const auto mapping = std::find_if(mappings_.begin(), mappings_.end(),
                                    [&](const MidiMapping& m) { return m.Matches(message); });
  if (mapping == mappings_.end()) {
    // The release of a mapped pad.
    const bool release = message.kind == MidiKind::kNoteOff &&
                         std::any_of(mappings_.begin(), mappings_.end(), [&](const MidiMapping& m) {
                           return m.kind == MidiKind::kNoteOn && m.channel == message.channel &&
                                  m.number == message.number;
                         });
    // An unmatched note-off whose channel and note belong to a note-on mapping yields nothing, so
    // releasing a mapped pad is not reported as unknown.
    return release ? ControlTranslation{std::monostate{}} : IgnoredReason::kUnknown;
  }
  return MappedAction(*mapping, message);
}

std::vector<std::array<std::uint8_t, 3>> SlotLightMessages(std::span<const MidiMapping> mappings,
                                                           std::int32_t previous,
                                                           std::int32_t playing) {
  std::vector<std::array<std::uint8_t, 3>> messages;
  // An unchanged slot gives no messages, so a lit pad is not turned off and on again.
  if (previous == playing)
    return messages;
  for (const MidiMapping& m : mappings) {
    if (m.kind != MidiKind::kNoteOn || m.action.command != ControlCommand::kPlaySlot)
      continue;
    // With previous 3 and playing 5, each note-on mapping of slot 3 gets a note-off of velocity 0
    // and each of slot 5 a note-on at 127.
    if (m.action.slot == previous)
      messages.push_back(NoteMessage(false, m.channel, m.number, 0));
    if (m.action.slot == playing)
      messages.push_back(NoteMessage(true, m.channel, m.number, kMidiDataMaximum));
  }
  return messages;
}

}  // namespace ravix
