/*
 * Ties the MIDI and OSC transports to the workspace's mappings and to one ControlQueue, and drains
 * that queue on the consumer's thread. The transports are declared last, so the queue and MIDI
 * mappings they are given are already built.
 */
#include "live/control_session.hpp"

#include "live/control_mappings.hpp"

namespace ravix {

ControlSession::ControlSession(const Workspace& workspace) : workspace_(workspace) {
  ControlMappings mappings = LoadControlMappings(workspace_);
  // The mapping file is read once, here; the numbers of its bad lines are kept for display.
  midi_.SetMappings(std::move(mappings.midi));
  badLines_ = std::move(mappings.badLines);
}

Status ControlSession::StartOsc(std::uint16_t port, bool allInterfaces) {
  return osc_.Start(port, allInterfaces);
}

Status ControlSession::StartMidi(const std::string& connectTo) {
  return midiPort_.Open(connectTo);
}

void ControlSession::RunWaiting(LiveState& live, ConsoleHost& host, const ControlReport& report) {
  // Each action runs before it is reported, so a pause or loop action is reported with the switch
  // value it resolved to.
  for (ControlAction& action : queue_.TakeActions()) {
    const bool done = RunControlAction(action, live, host);
    if (report.action)
      report.action(action, done);
  }
  for (const IgnoredMessage& ignored : queue_.TakeIgnored()) {
    // The counts are read at report time and include every message ignored so far.
    if (report.ignored)
      report.ignored(ignored, queue_.Counts());
  }
  ShowPlayingSlot(host.PlayingSlot());
}

void ControlSession::ShowPlayingSlot(std::int32_t slot) {
  // Nothing is sent while the playing slot is unchanged. Otherwise the light messages for the old
  // and new slots go out, and the new slot is remembered.
  if (slot == litSlot_)
    return;
  for (const auto& message : SlotLightMessages(midi_.Mappings(), litSlot_, slot))
    midiPort_.Send(message);
  litSlot_ = slot;
}

Status ControlSession::SaveMappings() const {
  return SaveControlMappings(workspace_, midi_.Mappings());
}

}  // namespace ravix
