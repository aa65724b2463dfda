/*
 * Runs the two rolling text players on the host's play loop. StartTextPlay stops the running play,
 * lays the text out and hands a RollingTextJob to HorizontalTextLoop or VerticalTextLoop. Each
 * loop builds a TextPlaySession and calls Hold for every position; Hold publishes the frame for
 * the quick preview and sends it for "Stay time" frame ticks. Parameters are read from the
 * RollingTextChannel at every step, so control changes act while the text rolls. The session's
 * destructor lowers playing on every way out.
 */
#include "live/rolling_text_player.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "core/truncate.hpp"
#include "drawing/text_outline.hpp"
#include "live/player_colour.hpp"
#include "live/rolling_text_clip.hpp"
#include "live/rolling_text_layout.hpp"
#include "output/control_message.hpp"
#include "output/device_output.hpp"
#include "output/frame_encoder.hpp"
#include "output/settings_snapshot.hpp"

namespace ravix {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

using ColourBlock = std::array<std::uint8_t, 4>;

ColourBlock CurrentColourBlock(const PlaySettings& settings) {
  return {settings.redDepth.load(kRelaxed), settings.greenDepth.load(kRelaxed),
          settings.blueDepth.load(kRelaxed), settings.brightness.load(kRelaxed)};
}

// What both loops share: the messages, the snapshot, the hold at a position
// and TextFrameSend.
class TextPlaySession {
 public:
  // Playing is raised before the first control message. The vertical player's colour block goes
  // out right after it and is kept in colourBlock_ for later comparison.
  TextPlaySession(const PlayContext& context, const RollingTextJob& job, bool sendsColourBlock)
      : context_(context),
        live_(context.live),
        job_(job),
        sendsColourBlock_(sendsColourBlock),
        controlMessages_(context.bus, context.live),
        snapshot_(context.live.settings) {
    live_.control.settingsChanged.store(false, kRelaxed);
    live_.control.playing.store(true, kRelaxed);
    controlMessages_.SendFirst();
    if (sendsColourBlock_)
      SendColourBlock();
  }
  ~TextPlaySession() { live_.control.playing.store(false, kRelaxed); }
  TextPlaySession(const TextPlaySession&) = delete;
  TextPlaySession& operator=(const TextPlaySession&) = delete;

  bool Stopped() const { return live_.control.stopRequested.load(kRelaxed); }
  const RollingTextChannel& parameters() const { return *job_.text; }
  const Drawing& objects() const { return job_.objects; }
  double DivisorX() const { return GlyphDivisorX(LargeSize()); }
  double DivisorY() const { return GlyphDivisorY(LargeSize()); }

  // Shows `frame` for "Stay time" frame ticks, sending it again and again; a
  // frame no controller took waits for the next tick. With "Stay time" 0 the
  // frame is not sent; while the roll then stands still ("Rolling step" 0) the
  // hold waits for the next tick, so that it never spins.
  void Hold(const Drawing& frame) {
    // Published before any send, so the preview shows the frame even with "Stay time" 0.
    job_.quick->pointCount.store(static_cast<std::int32_t>(PointCount(frame)), kRelaxed);
    job_.quick->PublishTextFrame(frame);
    // A new frame for the quick player's preview timer.
    live_.control.settingsChanged.store(true, kRelaxed);
    std::int32_t held = 0;
    if (job_.text->stayTicks.load(kRelaxed) <= 0) {
      if (job_.text->rollStep.load(kRelaxed) == 0)
        WaitForTick();
      return;
    }
    // stayTicks is read again on every pass, so lowering it during a hold ends the hold sooner.
    while (held < job_.text->stayTicks.load(kRelaxed) && !Stopped()) {
      controlMessages_.SendIfChanged();
      if (sendsColourBlock_ && CurrentColourBlock(live_.settings) != colourBlock_)
        SendColourBlock();
      // When no controller takes the frame, the loop waits for a tick or a stop instead of sending
      // again at once; the exchange below then takes that tick.
      if (TextFrameSend(frame) == FrameSent::kNoController)
        WaitForFlagOrStop(live_.control, job_.quick->frameTick);
      sentInPass_ = true;
      // exchange takes and lowers the tick in one step. A tick while paused is used up without
      // counting, so a paused position stays; "Stay time" 2 needs two unpaused ticks.
      if (job_.quick->frameTick.exchange(false, kRelaxed) && !live_.control.paused.load(kRelaxed)) {
        ++held;
      }
    }
  }

  // Runs `pass` once, and again while loopPlay and not stopped.
  template <typename Pass>
  void Run(Pass pass) {
    do {
      sentInPass_ = false;
      pass();
      // sentInPass_ stays false when a pass sent nothing, for instance with no objects or with
      // "Stay time" 0 throughout. The wait then keeps an empty loop from repeating at once.
      if (!sentInPass_ && !Stopped() && live_.control.loopPlay.load(kRelaxed))
        WaitUnlessStopped(live_.control, kIdlePassWait);
    } while (!Stopped() && live_.control.loopPlay.load(kRelaxed));
  }

 private:
  bool LargeSize() const { return live_.settings.textLargeSize.load(kRelaxed) != 0; }

  // Takes the next frame tick, waiting for it unless stopped.
  void WaitForTick() {
    WaitForFlagOrStop(live_.control, job_.quick->frameTick);
    job_.quick->frameTick.store(false, kRelaxed);
  }

  void SendColourBlock() {
    colourBlock_ = CurrentColourBlock(live_.settings);
    SendToAllDevices(context_.bus, live_, colourBlock_);
  }

  // One frame from 255 - x and 255 - y, in the quick player's colour mode with
  // the offset at 0, every point blanked while "Point" is ticked.
  FrameSent TextFrameSend(const Drawing& frame) {
    snapshot_.Refresh(live_);
    const PointEncoder encoder(live_.settings.Values(), BasePosition::kMirrored);
    const std::int32_t mode = job_.quick->colourMode.load(kRelaxed);
    const bool point = job_.quick->point.load(kRelaxed);
    block_.clear();
    // running counts points across all objects of the frame, as the index handed to
    // PlayerColourIndex.
    std::int32_t running = 0;
    for (const DrawingObject& object : frame) {
      for (const LaserPoint& p : object) {
        const std::uint8_t colour = PlayerColourIndex(mode, p.colour, 0, running++);
        const DeviceRecord r = encoder.Place(encoder.Orient(p), colour, point ? 1 : p.blanked, p.z);
        AppendRecord(block_, r);
      }
    }
    return SendFrame(context_.bus, live_, block_);
  }

  const PlayContext& context_;
  LiveState& live_;
  const RollingTextJob& job_;
  bool sendsColourBlock_;
  ControlMessageSender controlMessages_;
  SettingsSnapshot snapshot_;
  ColourBlock colourBlock_{};
  std::vector<std::uint8_t> block_;
  bool sentInPass_ = false;
};

// Moves every point of `object` by (dx, dy).
void Shift(DrawingObject& object, std::int32_t dx, std::int32_t dy) {
  for (LaserPoint& p : object) {
    p.x += dx;
    p.y += dy;
  }
}

// A window starts at every character j in turn. It holds characters j through j + windowCount,
// scaled into the picture, and shifts left by a, which grows by rollStep from 0 up to one slot
// width of 256 / windowCount.
void RunHorizontalText(const PlayContext& context, const RollingTextJob& job) {
  TextPlaySession session(context, job, /*sendsColourBlock=*/false);
  const RollingTextChannel& parameters = session.parameters();
  const Drawing& characters = session.objects();
  const std::size_t n = characters.size();
  Drawing window;
  Drawing frame;
  session.Run([&] {
    for (std::size_t j = 0; j < n && !session.Stopped(); ++j) {
      const std::int32_t count = std::max(1, parameters.windowCount.load(kRelaxed));
      const std::int32_t heightFactor = std::max(1, parameters.heightFactor.load(kRelaxed));
      // Capping at n - 1 keeps the window in range: with n 10, windowCount 4 and j 8, last is 9
      // and two characters show. n - 1 does not wrap, since the loop does not run for n 0.
      const std::size_t last = std::min(j + static_cast<std::size_t>(count), n - 1);
      const double dx = session.DivisorX();
      const double dy = session.DivisorY();
      // 128 / heightFactor is integer division: with heightFactor 3, top is 128 - 42 = 86.
      const double top = 128 - 128 / heightFactor;
      window.assign(characters.begin() + static_cast<std::ptrdiff_t>(j),
                    characters.begin() + static_cast<std::ptrdiff_t>(last) + 1);
      for (DrawingObject& object : window) {
        for (LaserPoint& p : object) {
          p.x = TruncateToInt(p.x / dx);
          p.y = TruncateToInt(top + p.y / dy);
        }
      }
      // rollStep is read after each position; at 0 the window holds the same offset, one Hold
      // after another, until the step is raised or play stops.
      for (std::int32_t a = 0; !window.empty() && !session.Stopped();
           a += parameters.rollStep.load(kRelaxed)) {
        const std::int32_t slots = std::max(1, parameters.windowCount.load(kRelaxed));
        // With 4 slots a slot is 64 wide; with rollStep 5, a takes 0, 5, ..., 60, which is 13
        // positions, before the next character's window starts.
        if (a >= 256 / slots)
          break;
        frame = window;
        for (std::size_t i = 0; i < frame.size(); ++i)
          Shift(frame[i], static_cast<std::int32_t>(i) * 256 / slots - a, 0);
        // Only the first object is clipped at the left and only the last at the right; a
        // one-object window is clipped at the left only.
        frame.front() = ClipObjectAtEdge(frame.front(), PictureEdge::kLeft);
        if (frame.size() >= 2)
          frame.back() = ClipObjectAtEdge(frame.back(), PictureEdge::kRight);
        session.Hold(frame);
      }
    }
  });
}

// A window starts at every line k in turn, holding lines k through k + windowCount - 1. Line i
// sits 512 / slots below line i - 1, and the group rises from a = 256 / count by rollStep per
// position until a reaches -256 / slots.
void RunVerticalText(const PlayContext& context, const RollingTextJob& job) {
  TextPlaySession session(context, job, /*sendsColourBlock=*/true);
  const RollingTextChannel& parameters = session.parameters();
  const Drawing& lines = session.objects();
  const std::size_t n = lines.size();
  Drawing frame;
  session.Run([&] {
    for (std::size_t k = 0; k < n && !session.Stopped(); ++k) {
      const std::int32_t count = std::max(1, parameters.windowCount.load(kRelaxed));
      const std::size_t end = std::min(k + static_cast<std::size_t>(count), n);
      // With 4 rows and rollStep 5, a runs 64, 59, ..., -61, which is 26 positions, before the
      // break at -64.
      for (std::int32_t a = 256 / count; !session.Stopped();
           a -= parameters.rollStep.load(kRelaxed)) {
        const std::int32_t slots = std::max(1, parameters.windowCount.load(kRelaxed));
        if (a <= -256 / slots)
          break;
        frame.assign(lines.begin() + static_cast<std::ptrdiff_t>(k),
                     lines.begin() + static_cast<std::ptrdiff_t>(end));
        for (std::size_t i = 0; i < frame.size(); ++i)
          Shift(frame[i], 0, static_cast<std::int32_t>(i) * 512 / slots + a);
        // With one line, both clips apply to the same object in turn.
        frame.front() = ClipObjectAtEdge(frame.front(), PictureEdge::kTop);
        frame.back() = ClipObjectAtEdge(frame.back(), PictureEdge::kBottom);
        session.Hold(frame);
      }
    }
  });
}

}  // namespace

PlayLoop HorizontalTextLoop(std::shared_ptr<const RollingTextJob> job) {
  // The lambda owns the job through its shared_ptr, so the job the session refers to lives as long
  // as the loop.
  return [job = std::move(job)](const PlayContext& context) { RunHorizontalText(context, *job); };
}

PlayLoop VerticalTextLoop(std::shared_ptr<const RollingTextJob> job) {
  return [job = std::move(job)](const PlayContext& context) { RunVerticalText(context, *job); };
}

Status StartTextPlay(PlayHost& host, LiveState& live, std::span<const std::string> gbkLines,
                     GlyphOutlineSource& font, std::shared_ptr<QuickPlayChannel> quick,
                     std::shared_ptr<RollingTextChannel> text, bool verticalRoll,
                     const PlayButtons& buttons, const StatusCallback& showStatus) {
  if (!host.StopAndWait())
    return Status::Failure("the running play did not stop");
  ApplyPlayButtons(buttons, live);
  // The factors are taken once for the layout, so later width or height changes do not retrace
  // this play's text.
  const RollingTextFactors factors{text->widthFactor.load(kRelaxed),
                                   text->heightFactor.load(kRelaxed),
                                   live.settings.textLargeSize.load(kRelaxed) != 0};
  if (showStatus)
    showStatus(verticalRoll ? kVerticalTextStartText : kHorizontalTextStartText);
  auto job = std::make_shared<RollingTextJob>();
  job->objects = verticalRoll ? VerticalTextObjects(gbkLines, factors, font)
                              : HorizontalTextObjects(gbkLines, factors, font);
  job->quick = std::move(quick);
  job->text = std::move(text);
  // Lowered before the loop starts, so a tick raised during the previous play is not counted for
  // the first position.
  job->quick->frameTick.store(false, kRelaxed);
  return host.StartPlay(verticalRoll ? VerticalTextLoop(std::move(job))
                                     : HorizontalTextLoop(std::move(job)));
}

}  // namespace ravix
