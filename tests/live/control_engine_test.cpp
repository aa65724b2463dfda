/*
 * Tests the live-control path, where OSC addresses and MIDI messages become a ControlAction or an
 * IgnoredReason, ControlQueue holds them, and RunControlAction applies them to LiveState and a
 * ConsoleHost. Show reduces any translation to a short string, so most cases are tables of input
 * and expected text. The OSC listener is fed packets serialised by liblo, then cut short and
 * randomly altered ones. The mappings file is checked by round trip, by hand-written lines and by
 * random bytes.
 */
#include <gtest/gtest.h>
#include <lo/lo.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "live/control_console.hpp"
#include "live/control_mappings.hpp"
#include "live/midi_control.hpp"
#include "live/osc_addresses.hpp"
#include "live/osc_listener.hpp"

namespace ravix {
namespace {

// Index of a named control within its group, used as an action's target; every name passed here is
// one the tests expect to be known.
std::size_t Target(ControlGroup group, const char* name) {
  return *FindControlValueTarget(group, name);
}

// A kSet action for a named control, so expected actions can be written by group and name.
ControlAction Set(ControlGroup group, const char* name, std::int32_t value) {
  return {.command = ControlCommand::kSet, .target = Target(group, name), .value = value};
}

// Three outcomes: an action as its description and value, an ignore reason by name, or "nothing"
// for the variant's remaining case, which the tables give for a released button or a released pad.
std::string Show(const ControlTranslation& t) {
  if (const auto* action = std::get_if<ControlAction>(&t))
    return DescribeControlAction(*action) + " = " + std::to_string(action->value);
  if (const auto* reason = std::get_if<IgnoredReason>(&t))
    return std::string("ignored: ") + IgnoredReasonName(*reason);
  return "nothing";
}

TEST(OscAddresses, TranslateEachAddressOrSayWhyNot) {
  using Args = std::vector<OscArgument>;
  // A tablet button sends float 1 when pressed and float 0 when let go.
  const OscArgument pressed{'f', 1}, released{'f', 0};
  struct Case {
    const char* path;
    Args arguments;
    std::string expected;
  };
  // Worked cases: a slot takes a whole number 1..46 given as int or float, and 1.5 is wrong type,
  // not out of range. A float scales onto the control's range, so brightness 0.5 gives 100 of 200,
  // offset-x 0 gives its lowest value -256, and zoom 0.25 gives 64. Values past 1 and NaN are out
  // of range, and a second argument or a trailing slash is not accepted.
  const Case cases[] = {
      {"/ravix/pages/slot", {{'i', 1}}, "slot 1 = 0"},
      {"/ravix/pages/slot", {{'f', 46}}, "slot 46 = 0"},
      {"/ravix/pages/slot", {{'i', 47}}, "ignored: out of range"},
      {"/ravix/pages/slot", {{'i', 0}}, "ignored: out of range"},
      {"/ravix/pages/slot", {{'f', 1.5}}, "ignored: wrong type"},
      {"/ravix/pages/slot", {{'s'}}, "ignored: wrong type"},
      {"/ravix/pages/slot", {}, "ignored: wrong type"},
      {"/ravix/pages/next", {}, "next-page = 0"},
      {"/ravix/pages/previous", {pressed}, "previous-page = 0"},
      {"/ravix/stop", {released}, "nothing"},  // a tablet button let go
      {"/ravix/stop", {{'s'}}, "ignored: wrong type"},
      {"/ravix/pause", {}, "pause = -1"},
      {"/ravix/loop", {released}, "loop = 0"},
      {"/ravix/loop", {{'i', 1}}, "loop = 1"},
      // A float is a fraction of the control's range, an integer its own value.
      {"/ravix/setting/brightness", {{'f', 0.5}}, "setting brightness = 100"},
      {"/ravix/setting/brightness", {{'d', 1}}, "setting brightness = 200"},
      {"/ravix/setting/brightness", {{'i', 150}}, "setting brightness = 150"},
      {"/ravix/setting/brightness", {{'i', 201}}, "ignored: out of range"},
      {"/ravix/setting/brightness", {{'f', 1.01}}, "ignored: out of range"},
      {"/ravix/setting/brightness", {{'f', std::nan("")}}, "ignored: out of range"},
      {"/ravix/setting/offset-x", {{'f', 0}}, "setting offset-x = -256"},
      {"/ravix/setting/scan-rate", {{'f', 1}}, "setting scan-rate = 250"},
      {"/ravix/quick/slider/zoom", {{'f', 0.25}}, "slider zoom = 64"},
      {"/ravix/quick/slider/zoom", {{'f', 0.25}, {'f', 1}}, "ignored: wrong type"},
      {"/ravix/quick/slider/warp", {{'f', 0.25}}, "ignored: unknown"},
      {"/ravix/setting/brightness/", {{'f', 0.25}}, "ignored: unknown"},
      {"/ravix", {}, "ignored: unknown"},
      {"", {}, "ignored: unknown"},
  };
  // Streaming the path names the failing case in the report.
  for (const Case& c : cases)
    EXPECT_EQ(Show(TranslateOsc(c.path, c.arguments)), c.expected) << c.path;
}

// The packet of a message to `path` made by `add` with liblo.
std::vector<std::uint8_t> OscPacket(const char* path, const std::function<void(lo_message)>& add) {
  // The serialised buffer belongs to the caller, so it is copied into the vector before it is
  // freed, and the message is freed afterwards.
  lo_message message = lo_message_new();
  add(message);
  std::size_t size = 0;
  void* bytes = lo_message_serialise(message, path, nullptr, &size);
  std::vector<std::uint8_t> packet(static_cast<std::uint8_t*>(bytes),
                                   static_cast<std::uint8_t*>(bytes) + size);
  std::free(bytes);
  lo_message_free(message);
  return packet;
}

TEST(OscListener, PacketsAreDecodedByLibloAndAnythingElseIsMalformed) {
  ControlQueue queue;
  const std::vector<std::uint8_t> packet =
      OscPacket("/ravix/pages/slot", [](lo_message m) { lo_message_add_int32(m, 7); });
  // Dispatch decodes one packet and pushes the result into the queue; an int 7 to the slot address
  // becomes kPlaySlot with slot 7.
  OscListener::Dispatch(packet.data(), packet.size(), queue);
  EXPECT_EQ(queue.TakeActions(),
            (std::vector<ControlAction>{{.command = ControlCommand::kPlaySlot, .slot = 7}}));

  // 8-byte arguments after a 4-byte one lie misaligned in liblo's copy.
  for (const auto& add : std::vector<std::function<void(lo_message)>>{
           [](lo_message m) { lo_message_add_double(m, 0.25); },
           [](lo_message m) { lo_message_add_int64(m, 64); }}) {
    // Each packet has two arguments, which the slider address rejects, so exactly one ignored
    // entry shows the odd layout was decoded and translated. TakeIgnored drains the entries, so
    // the next round starts at zero.
    const auto misaligned = OscPacket("/ravix/quick/slider/zoom", [&](lo_message m) {
      lo_message_add_int32(m, 1);
      add(m);
    });
    OscListener::Dispatch(misaligned.data(), misaligned.size(), queue);
    ASSERT_EQ(queue.TakeIgnored().size(), 1u);
  }

  // Cut short or changed at random: whatever comes of it, nothing breaks.
  std::mt19937 random(7);
  // Every prefix shorter than the whole packet is dispatched. Only the absence of a crash is
  // checked here; the counts are checked further on.
  for (std::size_t cut = 0; cut < packet.size(); ++cut)
    OscListener::Dispatch(packet.data(), cut, queue);
  // The fixed seed makes any failing byte change repeat on the next run; each round changes one
  // byte of a fresh copy.
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> changed = packet;
    changed[random() % changed.size()] = static_cast<std::uint8_t>(random());
    OscListener::Dispatch(changed.data(), changed.size(), queue);
  }
  // Counts keeps totals across takes, and the loops above already added to them, so the test
  // compares against a value read just before.
  const auto malformed = [&] {
    return queue.Counts()[static_cast<std::size_t>(IgnoredReason::kMalformed)];
  };
  const std::uint64_t before = malformed();
  // Text beginning with "#bundle" and an empty packet each count once as malformed, hence before +
  // 2.
  const std::string text = "#bundle or anything that is not a message";
  OscListener::Dispatch(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), queue);
  OscListener::Dispatch(packet.data(), 0, queue);
  EXPECT_EQ(malformed(), before + 2);
}

TEST(MidiControl, MappedMessagesUnknownMessagesAndLearn) {
  MidiControl midi;
  midi.SetMappings({
      {MidiKind::kNoteOn, 1, 36, {.command = ControlCommand::kPlaySlot, .slot = 3}},
      {MidiKind::kControlChange, 1, 7, Set(ControlGroup::kSetting, "brightness", 0)},
      {MidiKind::kControlChange, 2, 64, {.command = ControlCommand::kPause}},
      {MidiKind::kProgramChange, 1, 5, {.command = ControlCommand::kStop}},
  });
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    Bytes message;
    std::string expected;
  };
  // Channel 1 is status low nibble 0, so 0x91 is channel 2 and unmapped. Control values scale from
  // 0..127 onto the range: 64 × 200 / 127 ≈ 100.8 gives 101. For the pause switch, 127 gives 1 and
  // 10 gives 0. A missing data byte, a data byte with its top bit set, a lone data byte or no
  // bytes at all are malformed.
  const Case before[] = {
      {{0x90, 36, 100}, "slot 3 = 0"},
      {{0x80, 36, 0}, "nothing"},             // the pad let go
      {{0x90, 36, 0}, "nothing"},             // a note-on of velocity 0 is that too
      {{0x91, 36, 100}, "ignored: unknown"},  // another channel
      {{0xB0, 7, 0}, "setting brightness = 0"},
      {{0xB0, 7, 64}, "setting brightness = 101"},
      {{0xB0, 7, 127}, "setting brightness = 200"},
      {{0xB1, 64, 127}, "pause = 1"},
      {{0xB1, 64, 10}, "pause = 0"},
      {{0xC0, 5}, "stop = 0"},
      {{0xC0, 6}, "ignored: unknown"},
      {{0xE0, 0, 64}, "ignored: unknown"},  // pitch bend
      {{0xB0, 7}, "ignored: malformed"},
      {{0xB0, 0x87, 1}, "ignored: malformed"},
      {{0x07}, "ignored: malformed"},
      {{}, "ignored: malformed"},
  };
  // DescribeMidi labels the failing message in the report.
  for (const Case& c : before)
    EXPECT_EQ(Show(midi.Translate(c.message)), c.expected) << DescribeMidi(c.message);

  // Learn: the next message, whatever it was before, becomes the control.
  midi.Learn(Set(ControlGroup::kSlider, "zoom", 0));
  // While learning, the next message is consumed and gives no action; it replaces the existing CC
  // 7 mapping, so the count stays at 4 and 127 now maps to zoom's top value, 255.
  EXPECT_EQ(Show(midi.Translate(Bytes{0xB0, 7, 30})), "nothing");
  EXPECT_FALSE(midi.Learning());
  EXPECT_EQ(Show(midi.Translate(Bytes{0xB0, 7, 127})), "slider zoom = 255");
  EXPECT_EQ(midi.Mappings().size(), 4u);
}

// SlotLightMessages(mappings, old, new) switches off the old slot's pad and lights the new one.
// Channel 10 gives status nibble 9, as in 0x99 and 0x89. The control-change mapping for slot 2
// gets no light, and an unchanged slot sends nothing.
TEST(MidiControl, PadLightsFollowTheSlotThatPlays) {
  const std::vector<MidiMapping> mappings = {
      {MidiKind::kNoteOn, 1, 36, {.command = ControlCommand::kPlaySlot, .slot = 1}},
      {MidiKind::kNoteOn, 10, 37, {.command = ControlCommand::kPlaySlot, .slot = 2}},
      {MidiKind::kControlChange, 1, 38, {.command = ControlCommand::kPlaySlot, .slot = 2}},
  };
  using Note = std::array<std::uint8_t, 3>;
  EXPECT_EQ(SlotLightMessages(mappings, 0, 1), (std::vector<Note>{{0x90, 36, 127}}));
  EXPECT_EQ(SlotLightMessages(mappings, 1, 2), (std::vector<Note>{{0x80, 36, 0}, {0x99, 37, 127}}));
  EXPECT_EQ(SlotLightMessages(mappings, 2, 0), (std::vector<Note>{{0x89, 37, 0}}));
  EXPECT_TRUE(SlotLightMessages(mappings, 2, 2).empty());
}

TEST(ControlQueue, TheNewestValueOfEachControlWinsAndTheRestIsBounded) {
  ControlQueue queue;
  queue.Push({.command = ControlCommand::kPlaySlot, .slot = 2});
  // 100,001 pushes per control coalesce to one entry each, holding the newest value and keeping
  // the position of the first arrival. Brightness ends at 100000 % 201 = 103 and zoom at 100000 %
  // 256 = 160.
  for (std::int32_t v = 0; v <= 100'000; ++v) {
    queue.Push(Set(ControlGroup::kSetting, "brightness", v % 201));
    queue.Push(Set(ControlGroup::kSlider, "zoom", v % 256));
  }
  queue.Push({.command = ControlCommand::kStop});
  EXPECT_EQ(queue.TakeActions(),
            (std::vector<ControlAction>{{.command = ControlCommand::kPlaySlot, .slot = 2},
                                        Set(ControlGroup::kSetting, "brightness", 100'000 % 201),
                                        Set(ControlGroup::kSlider, "zoom", 100'000 % 256),
                                        {.command = ControlCommand::kStop}}));
  // TakeActions drains the queue.
  EXPECT_TRUE(queue.TakeActions().empty());

  // Next-page actions have no value target, so they are not merged. The 10 past kActionLimit are
  // dropped and counted as kQueueFull.
  for (std::size_t i = 0; i < ControlQueue::kActionLimit + 10; ++i)
    queue.Push({.command = ControlCommand::kNextPage});
  EXPECT_EQ(queue.TakeActions().size(), ControlQueue::kActionLimit);
  // Ignored messages are bounded as well and their text is shortened below 100 characters, yet the
  // kUnknown count includes every call.
  for (std::size_t i = 0; i < ControlQueue::kIgnoredLimit + 5; ++i)
    queue.Ignore(IgnoredReason::kUnknown, std::string(1000, 'x'));
  const std::vector<IgnoredMessage> ignored = queue.TakeIgnored();
  ASSERT_EQ(ignored.size(), ControlQueue::kIgnoredLimit);
  EXPECT_LT(ignored.front().message.size(), 100u);
  const IgnoredCounts counts = queue.Counts();
  EXPECT_EQ(counts[static_cast<std::size_t>(IgnoredReason::kQueueFull)], 10u);
  EXPECT_EQ(counts[static_cast<std::size_t>(IgnoredReason::kUnknown)],
            ControlQueue::kIgnoredLimit + 5);
}

// Records each host call in order. PlaySlot succeeds only for slot 1, so the slot 9 action reports
// false.
class RecordingHost : public ConsoleHost {
 public:
  bool PlaySlot(std::int32_t slot) override {
    calls.push_back("slot " + std::to_string(slot));
    return slot == 1;
  }
  bool TurnPage(bool next) override {
    calls.push_back(next ? "next" : "previous");
    return true;
  }
  void Stop() override { calls.push_back("stop"); }
  std::int32_t PlayingSlot() const override { return 0; }
  void SetSlider(QuickSlider slider, std::int32_t value) override {
    calls.push_back("slider " + std::to_string(static_cast<int>(slider)) + " " +
                    std::to_string(value));
  }
  std::vector<std::string> calls;
};

// Settings and switches change LiveState only; play, page, stop and sliders reach the host. A
// slider value of 200 for scan-rate is stored as code 50.
TEST(ControlConsole, SettingsAndSwitchesChangeTheLiveValuesTheRestGoesToTheHost) {
  LiveState live;
  RecordingHost host;
  std::vector<ControlAction> actions = {
      Set(ControlGroup::kSetting, "brightness", 150),
      Set(ControlGroup::kSetting, "scan-rate", 200),
      Set(ControlGroup::kSetting, "offset-y", -256),
      Set(ControlGroup::kSetting, "green-depth", 7),
      Set(ControlGroup::kSlider, "chspeed", 40),
      {.command = ControlCommand::kPause, .value = kSwitchToggle},
      {.command = ControlCommand::kPause, .value = kSwitchToggle},
      {.command = ControlCommand::kLoop, .value = kSwitchOn},
      {.command = ControlCommand::kPlaySlot, .slot = 1},
      {.command = ControlCommand::kPlaySlot, .slot = 9},
      {.command = ControlCommand::kNextPage},
      {.command = ControlCommand::kStop},
  };
  std::vector<bool> done;
  // Actions are passed by reference because RunControlAction writes a toggle back as the state it
  // resolved to: the first toggle of pause reads kSwitchOn afterwards and the second kSwitchOff.
  for (ControlAction& action : actions)
    done.push_back(RunControlAction(action, live, host));
  EXPECT_EQ(done, (std::vector<bool>{true, true, true, true, true, true, true, true, true, false,
                                     true, true}));
  const PlaySettingsValues v = live.settings.Values();
  EXPECT_EQ(v.brightness, 150);
  EXPECT_EQ(v.scanRateCode, 50);  // the slider's 200 as Quick play stores it
  EXPECT_EQ(v.offsetY, -256);
  EXPECT_EQ(v.greenDepth, 7);
  EXPECT_EQ(actions[5].value, kSwitchOn);  // flipped on, then off again
  EXPECT_EQ(actions[6].value, kSwitchOff);
  EXPECT_FALSE(live.control.paused);
  EXPECT_TRUE(live.control.loopPlay);
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"slider 9 40", "slot 1", "slot 9", "next", "stop"}));
}

TEST(ControlMappings, TheFileReadsBackAndAnyBytesAreSafe) {
  const std::vector<MidiMapping> mappings = {
      {MidiKind::kNoteOn, 1, 36, {.command = ControlCommand::kPlaySlot, .slot = 46}},
      {MidiKind::kNoteOff, 16, 0, {.command = ControlCommand::kStop, .value = kSwitchToggle}},
      {MidiKind::kControlChange, 3, 127, Set(ControlGroup::kSetting, "offset-x", 0)},
      {MidiKind::kProgramChange,
       2,
       5,
       {.command = ControlCommand::kPreviousPage, .value = kSwitchToggle}},
      {MidiKind::kNoteOn, 1, 40, {.command = ControlCommand::kLoop, .value = kSwitchToggle}},
  };
  // Encoding then parsing must give back every mapping, including toggles and the channel 16 and
  // note 127 extremes.
  const ControlMappings read = ParseControlMappings(EncodeControlMappings(mappings));
  EXPECT_EQ(read.midi, mappings);
  EXPECT_TRUE(read.badLines.empty());

  // By hand: tabs and spaces, comments, and lines that are not mappings.
  const std::string text =
      "# mine\n"
      "  cc\t1  7   setting brightness  \n"
      "\n"
      "cc 0 7 stop\n"           // channel 0
      "note-on 1 128 stop\n"    // note 128
      "note-on 1 36 slot 47\n"  // no slot 47
      "note-on 1 36 slider warp\n"
      "note-on 1 36 stop now\n"
      "note-on 1 3x stop\n"
      "aftertouch 1 3 stop\n";
  // Line numbers count from 1 and include the comment and the blank line, so the bad lines are 4
  // to 10. Tabs, runs of spaces and trailing spaces are accepted, and the setting with no value
  // reads back as value 0.
  const ControlMappings hand =
      ParseControlMappings(std::vector<std::uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(hand.midi, (std::vector<MidiMapping>{{MidiKind::kControlChange, 1, 7,
                                                  Set(ControlGroup::kSetting, "brightness", 0)}}));
  EXPECT_EQ(hand.badLines, (std::vector<std::size_t>{4, 5, 6, 7, 8, 9, 10}));

  // Whatever random bytes parse to must survive a second encode and parse unchanged. The seed is
  // fixed, and lengths run from 0 to 299 bytes.
  std::mt19937 random(24);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::uint8_t> bytes(random() % 300);
    for (std::uint8_t& b : bytes)
      b = static_cast<std::uint8_t>(random());
    const ControlMappings any = ParseControlMappings(bytes);
    EXPECT_EQ(ParseControlMappings(EncodeControlMappings(any.midi)).midi, any.midi);
  }
}

}  // namespace
}  // namespace ravix
