#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/status.hpp"
#include "core/workspace.hpp"
#include "live/control_console.hpp"
#include "live/control_queue.hpp"
#include "live/midi_control.hpp"
#include "live/midi_port.hpp"
#include "live/osc_listener.hpp"

namespace ravix {

// What RunWaiting tells: each action run (and whether it had something to act
// on) and each message ignored, with the counts so far.
struct ControlReport {
  std::function<void(const ControlAction& action, bool done)> action;
  std::function<void(const IgnoredMessage& ignored, const IgnoredCounts& counts)> ignored;
};

// MIDI and OSC control of the live consoles: the transports, the mappings of
// the workspace and the queue between them, drained on the consumer's thread.
class ControlSession {
 public:
  // Takes the workspace's mappings.
  explicit ControlSession(const Workspace& workspace);

  // OSC on `port` (0: any free port).
  Status StartOsc(std::uint16_t port, bool allInterfaces);
  // The "Ravix" MIDI ports, and the input port named `connectTo` when given.
  Status StartMidi(const std::string& connectTo);
  std::uint16_t oscPort() const { return osc_.port(); }
  bool midiOpen() const { return midiPort_.open(); }

  // On the consumer's thread: runs the waiting actions on `host`, reports
  // them, and lights the pad of the slot that now plays.
  void RunWaiting(LiveState& live, ConsoleHost& host, const ControlReport& report);
  // Lights the pad of `slot` (0: none) and turns off the one lit before.
  void ShowPlayingSlot(std::int32_t slot);

  ControlQueue& queue() { return queue_; }
  MidiControl& midi() { return midi_; }
  // The lines of the mapping file that were not mappings.
  const std::vector<std::size_t>& badMappingLines() const { return badLines_; }
  Status SaveMappings() const;

 private:
  Workspace workspace_;
  ControlQueue queue_;
  MidiControl midi_;
  std::vector<std::size_t> badLines_;
  std::int32_t litSlot_ = 0;
  OscListener osc_{queue_};
  MidiPort midiPort_{midi_, queue_};
};

}  // namespace ravix
