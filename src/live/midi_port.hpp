#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/status.hpp"
#include "live/control_queue.hpp"
#include "live/midi_control.hpp"

class RtMidiIn;
class RtMidiOut;

namespace ravix {

inline constexpr const char* kMidiPortName = "Ravix";

// Ravix on the ALSA sequencer through RtMidi: an input port "Ravix" that
// controllers connect to, whose messages go through `control` into `queue`
// on the sequencer's thread, and an output port "Ravix" for the pads' lights.
class MidiPort {
 public:
  MidiPort(MidiControl& control, ControlQueue& queue);
  ~MidiPort();
  MidiPort(const MidiPort&) = delete;
  MidiPort& operator=(const MidiPort&) = delete;

  // Opens both ports and, when `connectTo` is not empty, also listens to the
  // first input port whose name contains it (when there is none, the ports
  // stay open). Without a sequencer on the machine MIDI stays unavailable.
  Status Open(const std::string& connectTo);
  bool open() const { return in_ != nullptr; }
  void Send(std::span<const std::uint8_t> message);
  // A message from the sequencer.
  void Receive(std::span<const std::uint8_t> message);

 private:
  MidiControl& control_;
  ControlQueue& queue_;
  std::unique_ptr<RtMidiIn> in_;
  std::unique_ptr<RtMidiIn> connected_;
  std::unique_ptr<RtMidiOut> out_;
};

}  // namespace ravix
