/*
 * Runs the Quick play II page play on the play host and feeds the window's timers. StartPagesPlay
 * stops the running play, applies the play buttons, reads the frame list and starts RunPages.
 * RunPages resends each frame until more ticks than timeFade have been counted for it, and loops
 * the list while loopPlay is set. It publishes the frame and point count through the channel and
 * raises settingsChanged, which FirePagesDisplay consumes. PagesDisplayFrame repeats the player's
 * colouring for the preview.
 */
#include "live/quick_pages_player.hpp"

#include <algorithm>
#include <vector>

#include "live/player_colour.hpp"
#include "output/control_message.hpp"
#include "output/device_output.hpp"
#include "output/frame_encoder.hpp"
#include "output/settings_snapshot.hpp"

namespace ravix {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// The ticks counted for the frame being played.
struct TickCount {
  // Ticks counted while the frame is held, compared against timeFade.
  std::int32_t held = 0;
  // Runs 0..2, so the colour offset moves on every third counted tick.
  std::int32_t sub = 0;
};

// A raised tick, while not paused, counts once for the frame and moves the
// colour offset every third time. The flag itself stays raised.
void CountTick(const LiveState& live, PagesPlayChannel& channel, TickCount& count) {
  // Pausing freezes both the frame hold and the colour cycle.
  if (!channel.segmentTick.load(kRelaxed) || live.control.paused.load(kRelaxed))
    return;
  ++count.held;
  if (++count.sub > 2) {
    count.sub = 0;
    channel.colourOffset.store((channel.colourOffset.load(kRelaxed) + 1) % kPlayerColourCycle,
                               kRelaxed);
  }
}

// Modes 258 and 259 take the offset as it is now, 260 counts on from `rnd3`.
void BuildPagesBlock(const Drawing& frame, const PointEncoder& encoder, std::int32_t mode,
                     std::int32_t offset, std::int32_t rnd3, std::vector<std::uint8_t>& block) {
  block.clear();
  for (const DrawingObject& object : frame) {
    for (const LaserPoint& p : object) {
      // Mode 260 gives consecutive points consecutive colours.
      const std::uint8_t colour = PlayerColourIndex(mode, p.colour, offset, rnd3++);
      const DeviceRecord r = encoder.Place(encoder.Orient(p), colour, p.blanked, p.z);
      AppendRecord(block, r);
    }
  }
}

void RunPages(const PlayContext& context, const PagesPlayJob& job) {
  const FrameList& frames = *job.frames;
  PagesPlayChannel& channel = *job.channel;
  LiveState& live = context.live;
  const std::atomic<bool>& stop = live.control.stopRequested;

  live.control.playing.store(true, kRelaxed);
  SettingsSnapshot snapshot(live.settings);
  live.control.settingsChanged.store(false, kRelaxed);
  ControlMessageSender controlMessages(context.bus, live);
  controlMessages.SendFirst();
  // The colour cycle restarts at 0 with each play.
  channel.colourOffset.store(0, kRelaxed);

  std::vector<std::uint8_t> block;
  do {
    for (std::size_t j = 0; j < frames.size() && !stop.load(kRelaxed); ++j) {
      const Drawing& frame = frames[j];
      channel.pointCount.store(static_cast<std::int32_t>(PointCount(frame)), kRelaxed);
      channel.frameIndex.store(static_cast<std::int32_t>(j), kRelaxed);
      // Marks the new frame for the display timer, which takes its index and point count on its
      // next firing.
      live.control.settingsChanged.store(true, kRelaxed);
      TickCount count;
      while (!stop.load(kRelaxed)) {
        snapshot.Refresh(live);
        controlMessages.SendIfChanged();
        // Read before this pass's tick can move the offset. Mode 260 therefore starts from the
        // offset the pass began with, while 258 and 259 use the moved one.
        const std::int32_t rnd3 = channel.colourOffset.load(kRelaxed);
        // An empty frame also ends once more than kEmptyFrameTicks ticks are counted. Clearing the
        // flag here keeps the CountTick below from counting the same tick twice.
        if (frame.empty()) {
          CountTick(live, channel, count);
          if (count.held > kEmptyFrameTicks)
            break;
          channel.segmentTick.store(false, kRelaxed);
        }
        CountTick(live, channel, count);
        // The frame is held while held does not exceed timeFade: timeFade 3 leaves on the fourth
        // counted tick.
        if (channel.timeFade.load(kRelaxed) < count.held)
          break;
        channel.segmentTick.store(false, kRelaxed);
        live.control.settingsChanged.store(true, kRelaxed);
        // Rebuilt on each pass, so changed settings reach the next send.
        const PointEncoder encoder(live.settings.Values(), BasePosition::kMirrored);
        BuildPagesBlock(frame, encoder, channel.colourMode.load(kRelaxed),
                        channel.colourOffset.load(kRelaxed), rnd3, block);
        // Without a controller the loop waits for the next tick or a stop instead of spinning.
        if (SendFrame(context.bus, live, block) == FrameSent::kNoController)
          WaitForFlagOrStop(live.control, channel.segmentTick);
      }
      // The tick that ended the frame is not counted again by the next one.
      channel.segmentTick.store(false, kRelaxed);
    }
    // A list without frames is played once even with loop, so the loop never
    // spins without sending.
  } while (!frames.empty() && live.control.loopPlay.load(kRelaxed) && !stop.load(kRelaxed));
  live.control.playing.store(false, kRelaxed);
}

}  // namespace

PlayLoop QuickPagesLoop(PagesPlayJob job) {
  return [job = std::move(job)](const PlayContext& context) { RunPages(context, job); };
}

Status StartPagesPlay(PlayHost& host, LiveState& live,
                      const std::optional<std::filesystem::path>& file,
                      std::shared_ptr<PagesPlayChannel> channel, const PlayButtons& buttons,
                      std::shared_ptr<const FrameList>& frames,
                      const std::function<void(const std::string&)>& showMessage) {
  // If the old play will not stop, nothing has been changed yet when this returns.
  if (!host.StopAndWait())
    return Status::Failure("the running play did not stop");
  ApplyPlayButtons(buttons, live);
  // Without a file the buttons are still applied, and the old play stays stopped with success.
  if (!file)
    return {};
  auto list = std::make_shared<FrameList>();
  const Status read = FrameListRead(*file, *list);  // what was read before a fault still plays
  // frames is handed to the caller before the start, so it is set even if starting fails.
  frames = list;
  if (showMessage)
    showMessage(kPagesPlayStartText);
  // Clears a tick raised before the play, so the first frame does not count it.
  channel->segmentTick.store(false, kRelaxed);
  if (Status started =
          host.StartPlay(QuickPagesLoop(PagesPlayJob{std::move(list), std::move(channel)}));
      !started)
    return started;
  // A read fault is returned only after the frames read before it have started playing.
  return read;
}

PagesDisplayFiring FirePagesDisplay(LiveState& live, PagesPlayChannel& channel) {
  PagesDisplayFiring firing;
  // settingsChanged is consumed here, so one raise gives one draw.
  if (live.control.settingsChanged.load(kRelaxed)) {
    firing.draw = true;
    firing.pointCount = channel.pointCount.load(kRelaxed);
    firing.frameIndex = channel.frameIndex.load(kRelaxed);
    live.control.settingsChanged.store(false, kRelaxed);
  }
  firing.again = live.control.playing.load(kRelaxed);
  // A tick raised after the play ended is not left standing.
  if (!firing.again)
    channel.segmentTick.store(false, kRelaxed);
  return firing;
}

Drawing PagesDisplayFrame(const Drawing& frame, std::int32_t colourMode,
                          std::int32_t colourOffset) {
  Drawing shown = frame;
  std::int32_t rnd3 = colourOffset;
  for (DrawingObject& object : shown) {
    for (LaserPoint& p : object) {
      // Clamped to the 256 x 256 picture. Colours run as in BuildPagesBlock, with mode 260
      // counting from colourOffset.
      p.x = std::clamp(p.x, 0, 255);
      p.y = std::clamp(p.y, 0, 255);
      p.colour = PlayerColourIndex(colourMode, p.colour, colourOffset, rnd3++);
    }
  }
  return shown;
}

}  // namespace ravix
