/*
 * Plays a drawing, segment, ILDA, frame-list or show file without its editing window, through an
 * ActivePlay that stands in for that window's timers. Each Play function reads the file, builds
 * the matching ActivePlay, starts the player on it and moves it into `play`. The caller then calls
 * FireTimers with the current time; it runs each timer that is due and returns when the next one
 * falls due, or time_point::max when none is enabled. Running tells whether the play still goes.
 * Player status text goes to session.status through captured references, so the session must
 * outlive the play.
 */
#include "live/material_plays.hpp"

#include <algorithm>
#include <optional>

#include "core/drawing_file.hpp"
#include "drawing/drawing_playback.hpp"
#include "live/pages_timers.hpp"
#include "live/quick_pages_player.hpp"
#include "live/quick_play_timers.hpp"
#include "live/quick_player.hpp"
#include "output/play_host.hpp"
#include "segments/media_player.hpp"
#include "segments/segment_material.hpp"
#include "segments/segment_play_timers.hpp"
#include "segments/segment_player.hpp"
#include "shows/show_file.hpp"
#include "shows/show_player.hpp"
#include "shows/show_track_device.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using Clock = ActivePlay::Clock;

// A play of the play host, with no timers of its own.
class HostPlay : public ActivePlay {
 public:
  // The host is built from the session's live values and bus. A drawing play needs only this host,
  // so it waits on no timer.
  explicit HostPlay(const PlaySession& session) : host_(session.live, session.bus) {}
  PlayHost& host() { return host_; }
  bool Running() override { return host_.Running(); }
  Clock::time_point FireTimers(Clock::time_point) override { return Clock::time_point::max(); }
  // Stops the host's play and waits for it to end.
  void Stop() override { host_.StopAndWait(); }

 private:
  PlayHost host_;
};

// The "Segment edit" window playing a segment file: its rows and effect list,
// the tick timer (first tick after 100 ms, then every 5 ms) and the preview
// timer, which hands each frame back to the player.
class SegmentFilePlay : public HostPlay {
 public:
  explicit SegmentFilePlay(const PlaySession& session)
      : HostPlay(session),
        found_(session.found),
        channel_(std::make_shared<SegmentPlayChannel>()),
        timers_(session.live, *channel_, /*drawingMode=*/false, kSegmentPlayOverText,
                [&status = session.status](const std::string& text) { status.Write(text); }) {
    // Both timers start from the play's current time, offset by the segment window's first
    // intervals.
    const auto now = PlayNow(session.live.control);
    tick_.next = now + SegmentPlayTimers::kSegmentFirstTick;
    preview_.next = now + SegmentPlayTimers::kSegmentFirstPreview;
  }

  std::shared_ptr<SegmentPlayChannel> channel() { return channel_; }
  // The preview timer is the one that ends the play, so Running follows it.
  bool Running() override { return preview_.enabled; }
  Clock::time_point FireTimers(Clock::time_point now) override {
    // The preview fires before the tick. When Preview says not to keep running, the preview timer
    // is disabled and the play ends.
    preview_.FireIfDue(now, [&] {
      preview_.enabled = timers_.Preview().keepRunning;
      return SegmentPlayTimers::kPreviewInterval;
    });
    tick_.FireIfDue(now, [&] { return timers_.Tick(); });
    // Read again after every firing, since a tick can turn the tick timer off.
    tick_.enabled = timers_.TickEnabled();
    // With the preview off, nothing more falls due.
    if (!preview_.enabled)
      return Clock::time_point::max();
    if (!tick_.enabled)
      return preview_.next;
    // With no controller the player builds one frame per tick, so the preview
    // takes it at the tick, just before it, instead of looking every
    // millisecond.
    return found_.empty() ? tick_.next : std::min(tick_.next, preview_.next);
  }

 private:
  // Only whether any devices were found is read here; the session's list must outlive the play.
  const FoundDevices& found_;
  // Shared with StartSegmentPlay; PlaySegment puts the effect list on it before the start.
  std::shared_ptr<SegmentPlayChannel> channel_;
  SegmentPlayTimers timers_;
  WindowTimer tick_;
  WindowTimer preview_;
};

// The "Quick play" window playing an ILDA file: the frame timer (first after
// 100 ms, then every frame interval) and the preview timer.
class IldaFilePlay : public HostPlay {
 public:
  explicit IldaFilePlay(const PlaySession& session)
      : HostPlay(session), live_(session.live), status_(session.status) {
    const auto now = PlayNow(session.live.control);
    // The frame and preview timers both first fire one kQuickTimerStartPeriod after now.
    frame_.next = now + kQuickTimerStartPeriod;
    preview_.next = now + kQuickTimerStartPeriod;
  }

  std::shared_ptr<QuickPlayChannel> channel() { return channel_; }
  bool Running() override { return preview_.enabled; }
  Clock::time_point FireTimers(Clock::time_point now) override {
    // Starts as the frameInterval setting, so a preview firing with no frame firing in the same
    // call uses that setting; a frame firing replaces it with the period the frame timer returns.
    std::chrono::milliseconds framePeriod{live_.settings.frameInterval.load()};
    frame_.FireIfDue(now, [&] {
      framePeriod = FireQuickFrameTimer(QuickPlayMode::kIlda, live_, *channel_);
      return framePeriod;
    });
    preview_.FireIfDue(now, [&] {
      const QuickPreviewFiring firing =
          FireQuickPreview(QuickPlayMode::kIlda, live_, framePeriod, {});
      // At the end both timers stop, and the preview's end message goes to the status lines.
      if (!firing.again) {
        preview_.enabled = false;
        frame_.enabled = false;
        status_.Write(firing.endMessage);
      }
      return firing.nextPeriod;
    });
    // The earliest enabled deadline, or time_point::max when both timers are off.
    return std::min(frame_.enabled ? frame_.next : Clock::time_point::max(),
                    preview_.enabled ? preview_.next : Clock::time_point::max());
  }

 private:
  LiveState& live_;
  StatusLines& status_;
  // Created with the play; PlayIlda gives it to the job before the start.
  std::shared_ptr<QuickPlayChannel> channel_ = std::make_shared<QuickPlayChannel>();
  WindowTimer frame_;
  WindowTimer preview_;
};

// The "Quick play II" window playing a frame list, with its timers.
class PagesFilePlay : public HostPlay {
 public:
  explicit PagesFilePlay(const PlaySession& session)
      : HostPlay(session), status_(session.status), timers_(session.live, *channel_) {
    // The pages timers start here, before StartPagesPlay runs.
    timers_.Start(PlayNow(session.live.control));
  }

  std::shared_ptr<PagesPlayChannel> channel() { return channel_; }
  // Returns a reference to the member pointer, so StartPagesPlay can set the list it read and
  // PlayPages can test it afterwards.
  std::shared_ptr<const FrameList>& frames() { return frames_; }
  bool Running() override { return timers_.running(); }
  Clock::time_point FireTimers(Clock::time_point now) override {
    bool ended = false;
    // Fire sets `ended` when the play ends, and the end text is then written.
    const Clock::time_point next = timers_.Fire(now, ended);
    if (ended)
      status_.Write(kPagesPlayOverText);
    return next;
  }

 private:
  StatusLines& status_;
  // Declared before timers_, whose initializer dereferences it; declaring it after timers_ would
  // hand the timers a pointer not yet built.
  std::shared_ptr<PagesPlayChannel> channel_ = std::make_shared<PagesPlayChannel>();
  std::shared_ptr<const FrameList> frames_;
  PagesTimers timers_;
};

// The "Show Edit" window playing a show file: track devices from the stored
// choices, music, the show clock, the display timer and the loop timer. In real
// time the tracks follow the clock's time themselves; in virtual time the
// clock's timer fires their ticks as the window's would. With no window to
// draw, the display only notices the end of the show.
class ShowFilePlay : public ActivePlay {
 public:
  // How often the display fires when no window draws it; it then only notices the end of the show.
  static constexpr auto kUndrawnDisplayInterval = 20ms;

  // clockOnTime_ is true when the play control has no virtual clock, and it reads control_, which
  // is set before it. A music player is looked for on the path only when session.music is set.
  explicit ShowFilePlay(const PlaySession& session)
      : control_(session.live.control),
        workspace_(session.workspace),
        status_(session.status),
        clockOnTime_(control_.virtualClock == nullptr),
        player_(session.live, session.bus, show_, session.workspace,
                session.music ? FindPlayerOnPath() : std::nullopt,
                [&status = session.status](const std::string& text) { status.Write(text); }) {
    show_.displayDrawn = false;
    show_.SetFoundDevices(session.found.driverNames);
    // One stored setting line for each show track, in track order.
    constexpr std::size_t kChoiceLines[] = {kSettingShowList1, kSettingShowList2,
                                            kSettingShowList3};
    for (std::size_t t = 0; t < kShowTrackCount; ++t)
      show_.SetTrackDevice(t, TrackDeviceOfLine(session.settings, kChoiceLines[t]));
    // In real time the player runs the clock itself, and the clock timer here stays off.
    if (clockOnTime_)
      player_.RunClockOnTime();
  }

  Status Start(const std::filesystem::path& file) {
    Status status = player_.PlayShow(file);
    // Missing-item warnings are written only for a show that started.
    if (status) {
      for (const MissingShowItem& item : MissingShowItems(workspace_, player_.playingShow()))
        status_.Write("warning: " + MissingShowItemText(item));
    }
    // The timers are set whether or not the show started.
    const auto now = PlayNow(control_);
    clock_.next = now + ShowClock::kFirstInterval;
    display_.next = now + ShowPlayer::kDisplayFirstInterval;
    loop_.next = now + ShowPlayer::kLoopInterval;
    return status;
  }

  // The play lasts while either the display timer or the loop timer runs.
  bool Running() override { return player_.DisplayEnabled() || player_.LoopEnabled(); }
  Clock::time_point FireTimers(Clock::time_point now) override {
    // Taken before any timer fires, so a restart by the loop timer during this call can be seen
    // below.
    const bool wasRunning = player_.ClockEnabled();
    display_.enabled = player_.DisplayEnabled();
    display_.FireIfDue(now, [&] {
      player_.DisplayFireUndrawn();
      return kUndrawnDisplayInterval;
    });
    // The clock timer fires here only in virtual time.
    clock_.enabled = !clockOnTime_ && player_.ClockEnabled();
    clock_.FireIfDue(now, [&] { return player_.ClockFire(); });
    loop_.enabled = player_.LoopEnabled();
    loop_.FireIfDue(now, [&] {
      player_.LoopFire(now);
      return ShowPlayer::kLoopInterval;
    });
    // A restart starts the clock and the display timer again from scratch.
    if (!wasRunning && player_.ClockEnabled()) {
      clock_.next = now + ShowClock::kFirstInterval;
      display_.next = now + ShowPlayer::kDisplayFirstInterval;
    }
    // The earliest deadline among the enabled timers.
    Clock::time_point next = Clock::time_point::max();
    for (const WindowTimer* timer : {&clock_, &display_, &loop_}) {
      if (timer->enabled)
        next = std::min(next, timer->next);
    }
    return next;
  }
  void Stop() override { player_.Stop(); }

 private:
  const PlayControl& control_;
  const Workspace& workspace_;
  StatusLines& status_;
  const bool clockOnTime_;
  // Declared before player_, which is built with a reference to it.
  ShowState show_;
  ShowPlayer player_;
  WindowTimer clock_;
  WindowTimer display_;
  WindowTimer loop_;
};

}  // namespace

Status PlayDrawing(const std::filesystem::path& file, const PlaySession& session,
                   std::unique_ptr<ActivePlay>& play) {
  Drawing editorDrawing;
  // A file that cannot be read returns before any play is created.
  if (Status status = DrawingFileRead(file, editorDrawing, 2); !status)
    return status;
  auto hostPlay = std::make_unique<HostPlay>(session);
  Status started = StartDrawingPlayback(
      hostPlay->host(), session.live, editorDrawing, false, false,
      [&status = session.status](const std::string& text) { status.Write(text); });
  // The play is handed over even when the start failed, and that status is returned with it.
  play = std::move(hostPlay);
  return started;
}

Status PlaySegment(const std::filesystem::path& file, const PlaySession& session,
                   std::unique_ptr<ActivePlay>& play) {
  SegmentMaterial material = ReadSegmentWithEffects(file);
  // A read failure returns before any play is created.
  if (!material.status())
    return material.status();
  auto segmentPlay = std::make_unique<SegmentFilePlay>(session);
  // The effects go on the channel before the player starts with it.
  segmentPlay->channel()->effects.Set(material.effects);
  Status started =
      StartSegmentPlay(segmentPlay->host(), session.live, std::move(material.rows),
                       segmentPlay->channel(), std::nullopt, {},
                       [&status = session.status](const std::string& text) { status.Write(text); });
  play = std::move(segmentPlay);
  return started;
}

Status PlayIlda(const std::filesystem::path& file, const PlaySession& session,
                std::unique_ptr<ActivePlay>& play) {
  auto job = std::make_shared<QuickPlayJob>();
  std::string readReport;
  // A read that fails outright returns before any play is created.
  if (Status read = ReadQuickIldaFrames(file, session.ildaColours, {}, job->frames, readReport);
      !read)
    return read;
  if (!readReport.empty())
    session.status.Write(readReport);  // the frames read before the fault play
  auto ildaPlay = std::make_unique<IldaFilePlay>(session);
  job->channel = ildaPlay->channel();
  PlayButtons buttons;
  // Loop starts as the live loop switch stands.
  buttons.loop = session.live.control.loopPlay;
  Status started =
      StartQuickPlay(ildaPlay->host(), session.live, std::move(job), QuickPlayMode::kIlda, buttons,
                     [&status = session.status](const std::string& text) { status.Write(text); });
  play = std::move(ildaPlay);
  return started;
}

Status PlayPages(const std::filesystem::path& file, const PlaySession& session,
                 std::unique_ptr<ActivePlay>& play) {
  auto pagesPlay = std::make_unique<PagesFilePlay>(session);
  PlayButtons buttons;
  buttons.loop = session.live.control.loopPlay;
  Status started = StartPagesPlay(
      pagesPlay->host(), session.live, file, pagesPlay->channel(), buttons, pagesPlay->frames(),
      [&status = session.status](const std::string& text) { status.Write(text); });
  if (!started && (!pagesPlay->frames() || pagesPlay->frames()->empty()))
    return started;  // nothing could be read; a list read in part still plays
  play = std::move(pagesPlay);
  // Once any frames were read, the status from StartPagesPlay is not returned; the result is
  // success.
  return {};
}

Status PlayShow(const std::filesystem::path& file, const PlaySession& session,
                std::unique_ptr<ActivePlay>& play) {
  auto showPlay = std::make_unique<ShowFilePlay>(session);
  // The play is kept even when Start fails; its timers and Running then follow the player's state.
  Status started = showPlay->Start(file);
  play = std::move(showPlay);
  return started;
}

}  // namespace ravix
