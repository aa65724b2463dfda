/*
 * Runs the segment and effect-preview play loops on the play host's thread. Each cycle refreshes
 * the settings snapshot and builds a frame of device records and preview lines through
 * FrameBuilder. It then sends the frame and waits. Row time is counted in ticks of the channel's
 * tick flag, which is raised from outside. The loops share the channel's atomics with the window:
 * settingsChanged is raised after every cycle and lowered by the preview hand-off, so a frame is
 * built only after the previous preview lines were taken. Both start functions stop any running
 * play first and hand the loop its own copy of the material.
 */
#include "segments/segment_player.hpp"

#include <algorithm>
#include <vector>

#include "output/control_message.hpp"
#include "output/device_output.hpp"
#include "output/frame_encoder.hpp"
#include "output/settings_snapshot.hpp"
#include "segments/effect_engine.hpp"

namespace ravix {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// The frame one cycle builds: the device records and the preview lines.
class FrameBuilder {
 public:
  // Reserves room for the largest row, at kDeviceRecordBytes per point, so appending records
  // during a cycle stays within the reserved capacity.
  FrameBuilder(SegmentPlayChannel& channel, std::size_t largestFramePoints) : channel_(channel) {
    records_.reserve(largestFramePoints * kDeviceRecordBytes);
  }

  // Called at the start of every cycle, so the records and preview lines hold only the frame being
  // built. A cycle that does not build sends this empty buffer.
  void Start() {
    records_.clear();
    lines_.Clear();
  }
  std::string& NextObjectLine() { return lines_.NextLine(); }

  // Encodes one point whose effect steps have run: mirror flags, locate
  // angle, offsets, size; the colour through the palette, depths and
  // brightness.
  void AddPoint(const PointEncoder& encoder, std::string& line, EncoderPosition position,
                const LaserPoint& point, std::uint8_t colour, bool sendBlanked) {
    // The position has already been through the effect steps, and mirroring is applied before
    // placement. sendBlanked decides the device record's blanking, for example under the Point
    // override. The preview line keeps the point's own blanked flag.
    const DeviceRecord record =
        encoder.Place(encoder.Mirror(position), colour, sendBlanked ? 1 : 0, point.z);
    AppendRecord(records_, record);
    AppendPreviewPoint(line, record.x, record.y, point.z, colour, point.blanked != 0);
  }

  void PublishPreview() { lines_.PublishTo(channel_.preview); }
  const std::vector<std::uint8_t>& records() const { return records_; }

 private:
  SegmentPlayChannel& channel_;
  std::vector<std::uint8_t> records_;
  PreviewLineBuilder lines_;
};

// Gives the reserve size for the frame buffer. For example, rows of 12, 40 and 7 points give 40.
std::size_t LargestRowPoints(const std::vector<TSectionRecord>& rows) {
  std::size_t largest = 0;
  for (const TSectionRecord& row : rows)
    largest = std::max(largest, PointCount(*row.objects));
  return largest;
}

// Counts a raised tick into the row's time unless paused; true when the row
// time has run out. The tick is left as it is.
bool CountTick(const std::atomic<bool>& tick, const PlayControl& control, std::int32_t& elapsed,
               std::int32_t time) {
  // While paused, elapsed does not move, so a row cannot run out during a pause. The comparison is
  // strict: a row with time 3 ends when the fourth counted tick makes elapsed 4.
  if (tick.load(kRelaxed) && !control.paused.load(kRelaxed))
    ++elapsed;
  return elapsed > time;
}

// After a cycle's write: a cycle that built no frame (the preview has not
// taken the last one) waits for the preview's hand-off, also when no
// controller took the frame, since the tick it left uncounted stays raised;
// a frame no controller took, and a row without objects, wait for the next
// tick.
void WaitForNextCycle(const PlayControl& control, const std::atomic<bool>& tick, FrameSent sent,
                      bool emptyRow, bool built) {
  // An unbuilt cycle of a row with objects always waits for the preview hand-off. A built frame
  // only waits for a tick when no controller took it. Otherwise the next cycle starts at once.
  if (!built && !emptyRow)
    WaitOrStop(control, [&] { return !control.settingsChanged.load(kRelaxed); });
  else if (sent == FrameSent::kNoController || emptyRow)
    WaitForFlagOrStop(control, tick);
}

void RunSegmentRows(const PlayContext& context, const SegmentPlayJob& job,
                    bool pointOverrideApplies) {
  LiveState& live = context.live;
  PlayControl& control = live.control;
  SegmentPlayChannel& channel = *job.channel;
  EffectState& state = channel.effectState;
  std::atomic<bool>& tick = channel.tick;

  // playing tells the window's preview timer that the loop is alive. It is stored false only when
  // the loop returns.
  control.playing.store(true, kRelaxed);
  SettingsSnapshot snapshot(live.settings, /*includeMirror=*/false);
  // Lowered once here, so the very first cycle builds without waiting for a preview hand-off.
  control.settingsChanged.store(false, kRelaxed);
  ControlMessageSender controlMessages(context.bus, live);
  controlMessages.SendFirst();

  EffectStepsReader effect(channel.effects);
  FrameBuilder frame(channel, LargestRowPoints(job.rows));
  // Runs all rows once, and again after each pass while loopPlay is set and no stop was requested.
  // Clearing loopPlay therefore ends play after the current pass.
  do {
    bool sentInPass = false;
    // A stop request ends the pass between rows as well as inside a row's cycle loop.
    for (std::size_t r = 0; r < job.rows.size() && !control.stopRequested.load(kRelaxed); ++r) {
      const TSectionRecord& row = job.rows[r];
      ResetForItem(state);
      state.rowPointTotal = static_cast<std::int32_t>(PointCount(*row.objects));
      state.slowDrawShown = state.rowPointTotal;
      channel.rowPointTotal.store(state.rowPointTotal, kRelaxed);
      channel.rowIndex.store(static_cast<std::int32_t>(r), kRelaxed);
      // Raised at the start of every row. The first cycle of a row then builds nothing, sends an
      // empty write, and waits for the preview to lower the flag. It also publishes the new
      // rowIndex and rowPointTotal.
      control.settingsChanged.store(true, kRelaxed);
      effect.UseName(row.effectName);
      std::int32_t elapsed = 0;

      while (!control.stopRequested.load(kRelaxed)) {
        snapshot.Refresh(live);
        controlMessages.SendIfChanged();
        frame.Start();
        std::int32_t pointIndex = 0;
        // rnd3Index restarts at the colour offset every cycle and advances once per point.
        // PickColour thus sees a per-point index shifted by that offset.
        std::int32_t rnd3Index = state.colourOffset;

        // A row without objects still runs for its time. Each cycle counts at most one tick and
        // lowers the flag. The row ends once elapsed passes row.time.
        if (row.objects->empty()) {
          const bool over = CountTick(tick, control, elapsed, row.time);
          tick.store(false, kRelaxed);
          if (over)
            break;
        }
        // Builds only after the preview took the last lines. Otherwise records stay cleared and
        // SendFrame gets a buffer of length 0.
        const bool builds = !control.settingsChanged.load(kRelaxed);
        if (builds) {
          const PointEncoder encoder(live.settings.Values(), BasePosition::kMirrored);
          const bool pointOverride = pointOverrideApplies && channel.pointOverride.load(kRelaxed);
          const std::int32_t selected = channel.selectedColour.load(kRelaxed);
          for (const DrawingObject& object : *row.objects) {
            // Time can run out partway through a frame. The remaining objects are skipped, and the
            // check after the build then leaves the row without sending.
            if (elapsed > row.time)
              break;
            // Passed to the effect steps with every point, and restarted at the row's colour for
            // each object.
            std::int32_t colourVariable = row.colour;
            std::string& line = frame.NextObjectLine();
            for (const LaserPoint& point : object) {
              // The tick is checked before each point and lowered after each point, so one raised
              // tick is counted once however many points follow. A row that runs out drops the
              // rest of the object.
              if (CountTick(tick, control, elapsed, row.time)) {
                tick.store(false, kRelaxed);
                break;
              }
              CountPoint(state, control.paused.load(kRelaxed));
              // The axes are flipped before the effect steps. A point at (10, 200) enters them as
              // (245, 55).
              EncoderPosition position{255.0 - point.x, 255.0 - point.y};
              ApplySteps(effect.Steps(), state, position.x, position.y, colourVariable, pointIndex);
              tick.store(false, kRelaxed);
              const std::uint8_t colour =
                  PickColour(point.colour, colourVariable, selected, state.colourOffset, rnd3Index);
              frame.AddPoint(encoder, line, position, point, colour,
                             point.blanked != 0 || pointOverride);
              ++pointIndex;
              ++rnd3Index;
            }
          }
          frame.PublishPreview();
        }
        // Raised after every cycle, built or not. Only the preview hand-off lowers it again.
        control.settingsChanged.store(true, kRelaxed);
        // A row whose time ran out is left here, so its partial frame is never sent.
        if (elapsed > row.time)
          break;
        // sentInPass only matters for the idle wait after a pass. A pass where no row reached a
        // send waits for one tick before looping again.
        const FrameSent sent = SendFrame(context.bus, live, frame.records());
        sentInPass = true;
        WaitForNextCycle(control, tick, sent, row.objects->empty(), builds);
      }
    }
    // A pass that sent nothing (no rows, or none with time) waits for a tick.
    if (!sentInPass && control.loopPlay.load(kRelaxed)) {
      WaitForFlagOrStop(control, tick);
      tick.store(false, kRelaxed);
    }
  } while (control.loopPlay.load(kRelaxed) && !control.stopRequested.load(kRelaxed));
  control.playing.store(false, kRelaxed);
}

// Works like a single endless row with the drawing of the job. The selected effect is used instead
// of a row's effect, and there is no time limit. The snapshot includes the mirror here, and the
// Point override is never applied.
void RunEffectPreview(const PlayContext& context, const SegmentPlayJob& job) {
  LiveState& live = context.live;
  PlayControl& control = live.control;
  SegmentPlayChannel& channel = *job.channel;
  EffectState& state = channel.effectState;
  const Drawing& drawing = job.previewDrawing;

  control.playing.store(true, kRelaxed);
  SettingsSnapshot snapshot(live.settings, /*includeMirror=*/true);
  control.settingsChanged.store(false, kRelaxed);
  ControlMessageSender controlMessages(context.bus, live);
  controlMessages.SendFirst();

  ResetForPreview(state);
  state.rowPointTotal = static_cast<std::int32_t>(PointCount(drawing));
  state.slowDrawShown = state.rowPointTotal;
  channel.rowPointTotal.store(state.rowPointTotal, kRelaxed);
  channel.rowIndex.store(0, kRelaxed);
  EffectStepsReader effect(channel.effects);
  effect.UseSelected();
  FrameBuilder frame(channel, PointCount(drawing));

  while (!control.stopRequested.load(kRelaxed)) {
    snapshot.Refresh(live);
    controlMessages.SendIfChanged();
    frame.Start();
    const bool builds = !control.settingsChanged.load(kRelaxed);
    if (builds) {
      const PointEncoder encoder(live.settings.Values(), BasePosition::kMirrored);
      std::int32_t pointIndex = 0;
      std::int32_t rnd3Index = state.colourOffset;
      // The selected colour is read once per built frame and seeds the colour variable. PickColour
      // is always given kColourModeAuto.
      std::int32_t colourVariable = channel.selectedColour.load(kRelaxed);
      for (const DrawingObject& object : drawing) {
        if (control.stopRequested.load(kRelaxed))
          break;
        std::string& line = frame.NextObjectLine();
        for (const LaserPoint& point : object) {
          CountPoint(state, control.paused.load(kRelaxed));
          EncoderPosition position{255.0 - point.x, 255.0 - point.y};
          ApplySteps(effect.Steps(), state, position.x, position.y, colourVariable, pointIndex);
          const std::uint8_t colour = PickColour(point.colour, colourVariable, kColourModeAuto,
                                                 state.colourOffset, rnd3Index);
          frame.AddPoint(encoder, line, position, point, colour, point.blanked != 0);
          ++pointIndex;
          ++rnd3Index;
        }
      }
      frame.PublishPreview();
    }
    control.settingsChanged.store(true, kRelaxed);
    const FrameSent sent = SendFrame(context.bus, live, frame.records());
    // emptyRow is false, so an unbuilt frame waits for the preview hand-off. A frame that no
    // controller took waits for a tick.
    WaitForNextCycle(control, channel.tick, sent, /*emptyRow=*/false, builds);
  }
  control.playing.store(false, kRelaxed);
}

}  // namespace

// The edit loop and the quick-play loop differ only in whether the channel's pointOverride may
// blank every point sent to the device.
PlayLoop SegmentEditPlayLoop(std::shared_ptr<const SegmentPlayJob> job) {
  // The lambda owns the shared job, so the rows and the channel live as long as the host keeps the
  // loop.
  return [job = std::move(job)](const PlayContext& context) {
    RunSegmentRows(context, *job, /*pointOverrideApplies=*/false);
  };
}

PlayLoop QuickPlaySegmentLoop(std::shared_ptr<const SegmentPlayJob> job) {
  return [job = std::move(job)](const PlayContext& context) {
    RunSegmentRows(context, *job, /*pointOverrideApplies=*/true);
  };
}

PlayLoop EffectPreviewLoop(std::shared_ptr<const SegmentPlayJob> job) {
  return [job = std::move(job)](const PlayContext& context) { RunEffectPreview(context, *job); };
}

Status StartSegmentPlay(PlayHost& host, LiveState& live, std::vector<TSectionRecord> rows,
                        std::shared_ptr<SegmentPlayChannel> channel,
                        const std::optional<MediaPlayer>& player,
                        const std::filesystem::path& musicFile, const StatusCallback& showStatus) {
  // If the old play does not stop, nothing is started and the old play is left running.
  if (!host.StopAndWait())
    return Status::Failure("the running play did not stop");
  if (showStatus)
    showStatus(kSegmentPlayingText);
  // Lowered before starting, so a tick left over from an earlier play is not counted as the new
  // play's first.
  channel->tick.store(false, kRelaxed);
  auto job = std::make_shared<SegmentPlayJob>();
  job->rows = std::move(rows);
  job->channel = std::move(channel);
  if (Status started = host.StartPlay(SegmentEditPlayLoop(std::move(job))); !started)
    return started;
  // Only now: starting the play ends the music of the play before.
  if (player) {
    // A music start error is only shown. The play already started keeps running.
    if (const MusicStart start = StartMusic(live.control, *player, musicFile);
        !start.error.empty() && showStatus) {
      showStatus(start.error);
    }
  }
  return {};
}

Status StartEffectPreview(PlayHost& host, const Drawing& drawing,
                          std::shared_ptr<SegmentPlayChannel> channel,
                          const StatusCallback& showStatus) {
  if (!host.StopAndWait())
    return Status::Failure("the running play did not stop");
  // An empty drawing returns success without starting anything, after the previous play has
  // already been stopped.
  if (drawing.empty())
    return {};
  if (showStatus)
    showStatus(kEffectPreviewPlayingText);
  auto job = std::make_shared<SegmentPlayJob>();
  for (const DrawingObject& object : drawing) {
    DrawingObject& copy = job->previewDrawing.emplace_back();
    for (LaserPoint p : object) {
      // Clamping keeps 255 - x within 0..255 in the loop. For example, x = 300 becomes 255 and
      // enters the effects as 0.
      p.x = std::clamp(p.x, 0, 255);
      p.y = std::clamp(p.y, 0, 255);
      copy.push_back(p);
    }
  }
  channel->tick.store(false, kRelaxed);
  job->channel = std::move(channel);
  return host.StartPlay(EffectPreviewLoop(std::move(job)));
}

}  // namespace ravix
