/*
 * Reads and writes the MIDI mapping file and names its actions. Each line is split into words: the
 * first three give the message kind, channel and number, and the rest are parsed as an action.
 * Writing goes through DescribeMidiMessage and DescribeControlAction, which produce the same words
 * that parsing accepts, so a saved file reads back as the same mappings. ControlActionChoices
 * builds the learnable actions from the same command list and target table.
 */
#include "live/control_mappings.hpp"

#include <charconv>
#include <optional>

#include "core/byte_file.hpp"
#include "core/text_lines.hpp"
#include "live/quick_pages_model.hpp"

namespace ravix {
namespace {

// The commands that take no argument; parsing and the choices list share this list, so both accept
// and offer the same commands in this order.
constexpr ControlCommand kPlainCommands[] = {ControlCommand::kNextPage,
                                             ControlCommand::kPreviousPage, ControlCommand::kStop,
                                             ControlCommand::kPause, ControlCommand::kLoop};

// Splits on spaces and tabs only and drops runs of them: "  cc\t1 7 " gives "cc", "1", "7". The
// views point into `line`, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos)
      break;
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos)
      end = line.size();
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// The whole word must be a decimal number within low..high inclusive; "7x", " 7" and "+7" fail,
// while "07" gives 7.
std::optional<std::int32_t> Number(std::string_view word, std::int32_t low, std::int32_t high) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

std::optional<ControlAction> ParseAction(std::span<const std::string_view> words) {
  if (words.empty())
    return std::nullopt;
  // A slot takes exactly one argument, 1 through kSlotsPerPage.
  if (words[0] == "slot" && words.size() == 2) {
    const auto slot = Number(words[1], 1, kSlotsPerPage);
    if (!slot)
      return std::nullopt;
    return ControlAction{.command = ControlCommand::kPlaySlot, .slot = *slot};
  }
  // A group word must be followed by exactly one control name. The value stays 0 here because a
  // value action takes its value from each message.
  if (const auto group = ParseControlGroup(words[0]); group && words.size() == 2) {
    const auto target = FindControlValueTarget(*group, words[1]);
    if (!target)
      return std::nullopt;
    return ControlAction{.command = ControlCommand::kSet, .target = *target};
  }
  // Each plain command is matched by its written name and must be the only word, so "stop now" is
  // an unreadable line.
  for (const ControlCommand command : kPlainCommands) {
    // A button mapped to pause or loop flips the switch on each press.
    const ControlAction action{.command = command, .value = kSwitchToggle};
    if (words.size() == 1 && words[0] == ControlActionName(action))
      return action;
  }
  return std::nullopt;
}

std::optional<MidiMapping> ParseMapping(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  // Kind, channel and number, then at least one action word.
  if (words.size() < 4)
    return std::nullopt;
  const auto kind = ParseMidiKind(words[0]);
  const auto channel = Number(words[1], 1, kMidiChannels);
  const auto number = Number(words[2], 0, kMidiDataMaximum);
  const auto action = ParseAction(std::span(words).subspan(3));
  // All four parts are parsed first, and any failure rejects the whole line.
  if (!kind || !channel || !number || !action)
    return std::nullopt;
  return MidiMapping{*kind, *channel, *number, *action};
}

}  // namespace

// Builds the action part of a mapping line, the reverse of ParseAction: "slot 3", "setting
// brightness", "stop".
std::string DescribeControlAction(const ControlAction& action) {
  std::string text = ControlActionName(action);
  if (action.command == ControlCommand::kPlaySlot)
    text += ' ' + std::to_string(action.slot);
  else if (action.command == ControlCommand::kSet)
    text += std::string(" ") + ControlValueTargets()[action.target].name;
  return text;
}

std::string DescribeMidiMessage(const MidiMapping& mapping) {
  return std::string(MidiKindName(mapping.kind)) + ' ' + std::to_string(mapping.channel) + ' ' +
         std::to_string(mapping.number);
}

// Gives kSlotsPerPage slot actions, then the five plain commands, then one set action for each
// table row.
std::vector<ControlAction> ControlActionChoices() {
  std::vector<ControlAction> choices;
  for (std::int32_t slot = 1; slot <= kSlotsPerPage; ++slot)
    choices.push_back({.command = ControlCommand::kPlaySlot, .slot = slot});
  for (const ControlCommand command : kPlainCommands)
    choices.push_back({.command = command, .value = kSwitchToggle});
  for (std::size_t target = 0; target < ControlValueTargets().size(); ++target)
    choices.push_back({.command = ControlCommand::kSet, .target = target});
  return choices;
}

ControlMappings ParseControlMappings(std::span<const std::uint8_t> bytes) {
  ControlMappings mappings;
  const std::vector<std::string> lines = SplitLines(bytes);
  // The numbers kept in badLines are i + 1, so blank and comment lines are counted too.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string_view> words = Words(lines[i]);
    // A comment is a line whose first word starts with '#', so leading blanks are allowed; a '#'
    // after a mapping is just another word and makes that line bad.
    if (words.empty() || words[0].starts_with('#'))
      continue;
    if (const auto mapping = ParseMapping(lines[i]))
      mappings.midi.push_back(*mapping);
    else
      mappings.badLines.push_back(i + 1);
  }
  return mappings;
}

std::vector<std::uint8_t> EncodeControlMappings(std::span<const MidiMapping> mappings) {
  // These comment lines are written on every save and skipped on every read.
  std::vector<std::string> lines = {
      "# Ravix MIDI control: MESSAGE CHANNEL NUMBER ACTION",
      "# MESSAGE: note-on, note-off, cc, program; CHANNEL 1..16; NUMBER 0..127",
      "# ACTION: slot 1..46, next-page, previous-page, stop, pause, loop,",
      "#         setting NAME, slider NAME"};
  for (const MidiMapping& m : mappings) {
    lines.push_back(DescribeMidiMessage(m) + ' ' + DescribeControlAction(m.action));
  }
  // Lines are joined with CR LF endings.
  return JoinLinesCrLf(lines);
}

std::filesystem::path ControlMappingPath(const Workspace& workspace) {
  // The mapping file sits in the directory of the settings file.
  return workspace.SettingsPath().parent_path() / kControlMappingFileName;
}

ControlMappings LoadControlMappings(const Workspace& workspace) {
  const std::optional<Bytes> bytes = ReadWholeFile(ControlMappingPath(workspace));
  // When the file cannot be read, the result has no mappings and no bad lines.
  return bytes ? ParseControlMappings(*bytes) : ControlMappings{};
}

Status SaveControlMappings(const Workspace& workspace, std::span<const MidiMapping> mappings) {
  // The file is written through WriteFileAtomically, and that call's status is returned.
  return WriteFileAtomically(ControlMappingPath(workspace), EncodeControlMappings(mappings));
}

}  // namespace ravix
