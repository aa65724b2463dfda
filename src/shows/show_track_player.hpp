#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/laser_point.hpp"
#include "core/section_record.hpp"
#include "core/sequence.hpp"
#include "core/workspace.hpp"
#include "output/control_message.hpp"
#include "output/controller_bus.hpp"
#include "output/device_output.hpp"
#include "output/frame_encoder.hpp"
#include "output/live_state.hpp"
#include "output/play_control.hpp"
#include "output/settings_snapshot.hpp"
#include "segments/compiled_effect.hpp"
#include "segments/effect_state.hpp"
#include "segments/preview_lines.hpp"
#include "shows/show_clock.hpp"
#include "shows/show_state.hpp"

namespace ravix {

// What a track player works with. The playing show is not changed while a
// track player runs.
struct ShowTrackContext {
  LiveState& live;
  const ControllerBus& bus;
  ShowState& show;
  // Not changed while a track player runs.
  const ShowClock& clock;
  const TSequence& playingShow;
  Workspace workspace;
  // The show window's message line; called on the track's thread.
  std::function<void(const std::string&)> showMessage;
};

// The player of one show track (play types 1..3): walks the track's items in
// order, each for its duration in ticks of the show clock: a frame list shows
// its frames, a segment plays its rows with effects, any other item waits.
// Output goes to the track's own controller only.
class ShowTrackPlayer {
 public:
  ShowTrackPlayer(std::size_t track, const ShowTrackContext& context);

  // Plays the track to its end or to a stop.
  void Run();

 private:
  // How an item's play ended.
  enum class Outcome { kGoOn, kTrackFailed };

  bool Stopped() const { return control_.stopRequested.load(std::memory_order_relaxed); }
  bool Paused() const { return control_.paused.load(std::memory_order_relaxed); }
  std::int32_t Elapsed() const { return track_.elapsed.load(std::memory_order_relaxed); }

  // On a clock that runs on time, raises the track's two ticks once the next
  // tick's time has come; ticks that passed meanwhile are lost.
  void TakeDueTick();

  // Counting a tick: a raised time tick is taken and, unless paused, counted.
  void CountTick();

  // Waits until `tick` is raised (by the clock's timer, or by the track when
  // the next tick's time has come) or a stop.
  void WaitForTick(const std::atomic<bool>& tick);

  // A pause item, or an item without content: counts a tick, waiting for it
  // when none is there.
  void WaitOneTick();

  // With nothing drawn and no controller for the track, what it plays is
  // seen by nobody: its items only take their time.
  bool SeenByNobody() const;

  // A pause item, or an item seen by nobody: on a clock that runs on time
  // and unless paused, sleeps until the item's last tick (or a stop) and
  // counts the ticks that passed unless paused by then; otherwise counts one
  // tick.
  void WaitItemTime(const TSequenceRecord& item);

  // A frame that no controller took: the frame is sent again at the next tick.
  void WaitIfNotTaken(FrameSent sent);

  void SendControlMessage(ControlMessage& last);
  void SendControlMessageIfChanged(ControlMessage& last);
  FrameSent SendBuffer();

  std::optional<std::int64_t> InvertTime();

  Outcome PlayFrames(const TSequenceRecord& item);

  void BuildFrameBuffer(const Drawing& frame);

  // The effect list of the segment file, read afresh; empty when the file
  // cannot be read.
  std::optional<CompiledEffectList> ReadEffects(const TSequenceRecord& item);

  void PlaySegment(const TSequenceRecord& item);

  // One row until its time is used up; false when the item's time ran out or
  // a stop came.
  bool PlayRow(const TSequenceRecord& item, std::size_t r, const CompiledEffectList& effects);

  // Waits until the display has copied the last frame's lines, then claims
  // the lines for the next frame; with nothing drawn no lines are handed
  // over. False on a stop.
  bool WaitForDisplay();

  // Counts a raised frame tick into the row time unless paused; true when the
  // row time has run out. The tick is left as it is.
  bool CountRowTick(std::int32_t& rowTime, std::int32_t time) const;

  void BuildSegmentFrame(const TSectionRecord& row, std::span<const CompiledStep> steps,
                         std::int32_t& rowTime);

  const std::size_t index_;
  const ShowTrackContext& context_;
  LiveState& live_;
  PlayControl& control_;
  ShowTrackState& track_;
  EffectState& state_;
  SettingsSnapshot snapshot_;
  std::vector<std::uint8_t> buffer_;
  SettingsEncoder frameEncoder_{BasePosition::kAsStored};
  SettingsEncoder segmentEncoder_{BasePosition::kMirrored};
  PreviewLineBuilder lines_;
  bool framesSent_ = false;
  ShowClock::TimePoint nextTick_;
};

}  // namespace ravix
