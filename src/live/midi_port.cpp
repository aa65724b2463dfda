/*
 * Connects Ravix to the ALSA sequencer through RtMidi. Open makes a virtual input and output port,
 * and optionally a third input attached to an existing port; every input's callback passes its
 * bytes to Receive, which hands them with the queue to MidiControl. Send writes note messages out
 * for the pads' lights.
 */
#include "live/midi_port.hpp"

#include <RtMidi.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace ravix {
namespace {

// Without it RtMidi would only fail, and say so on stderr first.
constexpr const char* kSequencerDevice = "/dev/snd/seq";

// On the sequencer's thread.
void OnMessage(double, std::vector<unsigned char>* message, void* user) {
  // `user` is the MidiPort given to setCallback, so the port must outlive the RtMidi inputs it
  // owns.
  static_cast<MidiPort*>(user)->Receive(*message);
}

}  // namespace

MidiPort::MidiPort(MidiControl& control, ControlQueue& queue) : control_(control), queue_(queue) {}

// Defined here, where RtMidiIn and RtMidiOut are complete types, as unique_ptr's deleter needs.
MidiPort::~MidiPort() = default;

Status MidiPort::Open(const std::string& connectTo) {
  // The error_code form keeps exists from throwing.
  std::error_code unseen;
  if (!std::filesystem::exists(kSequencerDevice, unseen))
    return Status::Failure(std::string("MIDI is unavailable: no ALSA sequencer (") +
                           kSequencerDevice + ")");
  try {
    auto in = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, kMidiPortName);
    auto out = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, kMidiPortName);
    in->openVirtualPort(kMidiPortName);
    out->openVirtualPort(kMidiPortName);
    in->setCallback(OnMessage, this);
    // The members are set only once both ports and the callback are in place, so a throw before
    // this leaves open() false.
    in_ = std::move(in);
    out_ = std::move(out);
    if (connectTo.empty())
      return {};
    auto connected = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, kMidiPortName);
    const unsigned count = connected->getPortCount();
    unsigned found = count;
    // The loop ends at the first port whose name contains connectTo.
    for (unsigned i = 0; i < count && found == count; ++i) {
      if (connected->getPortName(i).find(connectTo) != std::string::npos)
        found = i;
    }
    if (found == count)
      return Status::Failure("no MIDI input port named " + connectTo);
    connected->openPort(found, kMidiPortName);
    connected->setCallback(OnMessage, this);
    connected_ = std::move(connected);
  } catch (const RtMidiError& error) {
    return Status::Failure("MIDI is unavailable: " + error.getMessage());
  }
  return {};
}

void MidiPort::Receive(std::span<const std::uint8_t> message) {
  control_.Receive(message, queue_);
}

void MidiPort::Send(std::span<const std::uint8_t> message) {
  // Nothing is sent while the ports are not open.
  if (!out_)
    return;
  try {
    out_->sendMessage(message.data(), message.size());
  } catch (const RtMidiError&) {
    // a controller gone away keeps its pads as they were
  }
}

}  // namespace ravix
