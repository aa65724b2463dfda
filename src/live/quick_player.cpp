/*
 * Prepares play copies for the Quick play window and runs them on the output. Drawings get x and y
 * clamped to 0..255, and each ILDA frame becomes one object shifted by 128 and clamped.
 * QuickPlayLoop picks the loop for the mode, and each loop holds a QuickPlaySession. The session
 * marks the control as playing for its lifetime; each pass sends control messages, refreshes the
 * settings, builds and sends the block, and raises settingsChanged for the preview timer.
 * StartQuickPlay stops the running play, applies the buttons, lowers the frame tick and starts the
 * loop.
 */
#include "live/quick_player.hpp"

#include <algorithm>

#include "live/quick_frame_builder.hpp"
#include "output/control_message.hpp"
#include "output/device_output.hpp"
#include "output/frame_encoder.hpp"
#include "output/settings_snapshot.hpp"

namespace ravix {

Drawing MakeQuickDrawingCopy(const Drawing& drawing) {
  Drawing copy = drawing;
  for (DrawingObject& object : copy) {
    for (LaserPoint& p : object) {
      p.x = std::clamp(p.x, 0, 255);
      p.y = std::clamp(p.y, 0, 255);
    }
  }
  return copy;
}

std::vector<Drawing> MakeQuickIldaCopy(const TILDAimage& image) {
  std::vector<Drawing> frames;
  frames.reserve(image.frames.size());
  for (const TILDAframe& frame : image.frames) {
    DrawingObject& object = frames.emplace_back().emplace_back();
    object.reserve(frame.points.size());
    for (LaserPoint p : frame.points) {
      // Adding 128 moves ILDA coordinates into drawing range: x = -5 becomes 123, and values
      // beyond -128..127 clamp to 0 or 255.
      p.x = std::clamp(p.x + 128, 0, 255);
      p.y = std::clamp(p.y + 128, 0, 255);
      p.state = kStateNormal;
      object.push_back(p);
    }
  }
  return frames;
}

Status ReadQuickIldaFrames(const std::filesystem::path& file, IldaColours colours,
                           const ProgressReport& progress, std::vector<Drawing>& frames,
                           std::string& report) {
  TILDAimage image;
  const IldaReadResult read = IldaFileRead(file, image, colours, progress);
  // A file-level failure returns before `frames` is touched; a report with at least one frame is
  // returned in `report`, and those frames play.
  if (!read.fileStatus)
    return read.fileStatus;
  report = read.Report();
  if (!report.empty() && image.frames.empty())
    return Status::Failure(report);
  frames = MakeQuickIldaCopy(image);
  return {};
}

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// What both modes share: the control messages, the settings snapshot and the
// block built with the live effects.
class QuickPlaySession {
 public:
  QuickPlaySession(const PlayContext& context, QuickPlayChannel& channel, BasePosition base)
      : context_(context),
        channel_(channel),
        base_(base),
        controlMessages_(context.bus, context.live),
        snapshot_(context.live.settings),
        builder_(context.live, channel) {
    // playing is raised here and lowered in the destructor, so every way out of a loop ends the
    // preview timer's `again`.
    controlMessages_.SendFirst();
    context.live.control.playing.store(true, kRelaxed);
  }
  ~QuickPlaySession() { context_.live.control.playing.store(false, kRelaxed); }
  QuickPlaySession(const QuickPlaySession&) = delete;
  QuickPlaySession& operator=(const QuickPlaySession&) = delete;

  bool Stopped() const { return context_.live.control.stopRequested.load(kRelaxed); }

  // One pass: a new control message when needed, the snapshot, the block
  // (announced to the preview); the block sent unless a stop came first. A
  // block no controller took waits for the next frame tick. False when
  // stopped.
  bool SendPass(const Drawing& objects) {
    controlMessages_.SendIfChanged();
    snapshot_.Refresh(context_.live);
    const PointEncoder encoder(context_.live.settings.Values(), base_);
    // When the build fails or a stop arrives, the pass ends without raising settingsChanged or
    // sending anything.
    if (!builder_.Build(objects, encoder, block_) || Stopped())
      return false;
    // A new frame for the window's preview timer.
    context_.live.control.settingsChanged.store(true, kRelaxed);
    const FrameSent sent = SendFrame(context_.bus, context_.live, block_);
    // With no controller, the pass waits for the next frame tick or a stop instead of repeating at
    // once.
    if (sent == FrameSent::kNoController)
      WaitForFlagOrStop(context_.live.control, channel_.frameTick);
    return sent != FrameSent::kStopped;
  }

 private:
  const PlayContext& context_;
  const QuickPlayChannel& channel_;
  BasePosition base_;
  ControlMessageSender controlMessages_;
  SettingsSnapshot snapshot_;
  QuickFrameBuilder builder_;
  std::vector<std::uint8_t> block_;
};

void RunQuickDrawing(const PlayContext& context, const QuickPlayJob& job) {
  QuickPlaySession session(context, *job.channel, BasePosition::kAsStored);
  // Drawing mode counts no frames: each pass takes the tick, so that a pass
  // no controller took waits for the next one.
  do {
    // The tick is lowered before each pass, so only a tick raised after the pass began ends a wait
    // for a controller.
    job.channel->frameTick.store(false, kRelaxed);
  } while (!session.Stopped() && session.SendPass(job.drawing));
}

void RunQuickIlda(const PlayContext& context, const QuickPlayJob& job) {
  const std::vector<Drawing>& frames = job.frames;
  QuickPlayChannel& channel = *job.channel;
  LiveState& live = context.live;
  QuickPlaySession session(context, channel, BasePosition::kMirroredY);
  std::size_t j = 0;
  while (j < frames.size() && !session.Stopped()) {
    channel.frameIndex.store(static_cast<std::int32_t>(j), kRelaxed);
    if (!session.SendPass(frames[j]))
      break;
    // The frame advances only if a tick came since the last check and play is not paused;
    // otherwise the same frame is sent again.
    if (!channel.frameTick.exchange(false, kRelaxed) || live.control.paused.load(kRelaxed))
      continue;
    // At the last frame, with loopPlay the index wraps to 0; without it j equals the frame count
    // and the loop ends.
    if (++j == frames.size() && live.control.loopPlay.load(kRelaxed))
      j = 0;
  }
}

}  // namespace

PlayLoop QuickPlayLoop(QuickPlayMode mode, std::shared_ptr<const QuickPlayJob> job) {
  if (mode == QuickPlayMode::kIlda)
    return [job = std::move(job)](const PlayContext& context) { RunQuickIlda(context, *job); };
  return [job = std::move(job)](const PlayContext& context) { RunQuickDrawing(context, *job); };
}

Status StartQuickPlay(PlayHost& host, LiveState& live, std::shared_ptr<QuickPlayJob> job,
                      QuickPlayMode mode, const PlayButtons& buttons,
                      const StatusCallback& showStatus) {
  if (!host.StopAndWait())
    return Status::Failure("the running play did not stop");
  ApplyPlayButtons(buttons, live);
  if (showStatus)
    showStatus(mode == QuickPlayMode::kIlda ? kQuickIldaStartText : kQuickDrawingStartText);
  // A tick left over from an earlier play is cleared, so the first frame is not advanced on the
  // first pass.
  job->channel->frameTick.store(false, kRelaxed);
  return host.StartPlay(QuickPlayLoop(mode, std::move(job)));
}

}  // namespace ravix
