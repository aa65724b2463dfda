/*
 * Renders one material file into a video: it finds how the file plays, prepares a show's tracks
 * and music, settles the frame count, plays the file in a fresh session and feeds its frames to
 * the writer. With no fixed seconds, the length comes from a separate session that plays the file
 * to its end first, so the frames are drawn from a play that starts over. The watch is told
 * warnings, progress and asked about cancelling throughout.
 */
#include "render/render_to_video.hpp"

#include <vector>

#include "render/render_session.hpp"
#include "render/video_frames.hpp"
#include "shows/show_file.hpp"
#include "shows/show_player.hpp"

namespace ravix {
namespace {

RenderResult Failed(std::string error) {
  return {RenderEnd::kFailed, std::move(error)};
}

// A show: each track on a controller of its own, one view per track with
// items (or all in one), and its music when the file is found.
Status PrepareShow(const Workspace& workspace, bool combined, RenderWatch& watch, RenderPlay& play,
                   std::vector<int>& shown, VideoRequest& request) {
  // Track t is chosen for controller t through its choice setting; tracks with items are drawn, or
  // all tracks when combined. With track 0 empty and tracks 1 and 2 filled, shown is {1, 2}; with
  // every track empty it falls back to {0}.
  TSequence show;
  if (Status status = ShowFileLoad(play.file, workspace, show); !status)
    return status;
  for (const MissingShowItem& item : MissingShowItems(workspace, show))
    watch.Warning(MissingShowItemText(item));
  constexpr std::size_t kChoiceLines[] = {kSettingShowList1, kSettingShowList2, kSettingShowList3};
  shown.clear();
  for (std::size_t t = 0; t < kShowTrackCount; ++t) {
    play.settings.SetSettingsValue(kChoiceLines[t], static_cast<std::int32_t>(t));
    if (combined || !show.tracks[t].empty())
      shown.push_back(static_cast<int>(t));
  }
  play.controllers = static_cast<int>(kShowTrackCount);
  if (shown.empty())
    shown.push_back(0);
  if (!show.musicFile.empty()) {
    const std::filesystem::path music = ShowMusicPath(show.musicFile, workspace);
    if (music.empty())
      watch.Warning("music " + show.musicFile + " not found: the video is silent");
    else
      request.music = music.string();
  }
  return {};
}

// In one view every shown controller shares tile 0; otherwise each gets its own tile in a row, in
// the order of `shown`.
std::vector<ViewPlacement> Views(const std::vector<int>& shown, bool combined, int size) {
  const bool oneView = combined || shown.size() == 1;
  const auto tiles = TilesInRow(oneView ? 1 : static_cast<int>(shown.size()), size);
  std::vector<ViewPlacement> views;
  for (std::size_t i = 0; i < shown.size(); ++i)
    views.push_back(ViewPlacement{shown[i], tiles[oneView ? 0 : i]});
  return views;
}

}  // namespace

RenderResult RenderToVideo(const Workspace& workspace, const RenderJob& job, RenderWatch& watch) {
  RenderPlay play;
  play.file = job.file;
  play.material = RenderMaterialOf(job.file);
  play.settings = job.settings;
  if (!play.material)
    return Failed("cannot render " + job.file.string());
  // A looping material with no seconds could never finish, so it ends before any file is read.
  if (play.material->loops && !job.seconds)
    return {RenderEnd::kEndless, {}};

  VideoRequest request = job.request;
  std::vector<int> shown{0};  // the controllers drawn
  // A show is recognised by its start function, not by its extension.
  if (play.material->start == PlayShow) {
    if (Status status = PrepareShow(workspace, job.combined, watch, play, shown, request); !status)
      return Failed(status.error());
  }
  VideoFrames frames;
  frames.format = request.format;
  frames.views = Views(shown, job.combined, frames.format.size);

  const auto cancelled = [&watch] { return watch.Cancelled(); };
  if (job.seconds) {
    // A fixed length is seconds times fps: 10 s at 30 fps gives 300 frames.
    frames.count =
        static_cast<std::size_t>(*job.seconds) * static_cast<std::size_t>(frames.format.fps);
  } else {
    Status failure;
    const auto count = OwnFrameCount(workspace, play, frames.format.fps, cancelled, failure);
    // The order matters: a read failure, then cancelling, then an endless play, as all three leave
    // no count.
    if (!failure)
      return Failed(failure.error());
    if (cancelled())
      return {RenderEnd::kCancelled, {}};
    if (!count)
      return {RenderEnd::kEndless, {}};
    frames.count = *count;
  }

  // A new session, so the frames start from the beginning of the play and not where measuring
  // stopped.
  RenderSession session(workspace, play);
  if (Status started = session.Start(); !started)
    return Failed(started.error());
  // The writer is opened only after the play has started, so a file that cannot be read never
  // reaches the output.
  const OpenedVideo opened = OpenVideoWriter(request);
  if (!opened.warning.empty())
    watch.Warning(opened.warning);
  if (!opened.writer)
    return Failed(opened.error);

  watch.Progress(0, frames.count);
  // Returning false asks RenderVideoFrames to stop.
  const RenderProgress progress = [&](std::size_t written) {
    watch.Progress(written, frames.count);
    return !watch.Cancelled();
  };
  const Status rendered = RenderVideoFrames(session.run(), session.clock(), session.controllers(),
                                            frames, *opened.writer, progress);
  if (!rendered) {
    // Cancelling is told apart from a failure only by its error text.
    if (rendered.error() == kRenderCancelledText)
      return {RenderEnd::kCancelled, {}};
    return Failed(rendered.error());
  }
  // Finish comes only after every frame was written.
  if (Status finished = opened.writer->Finish(); !finished)
    return Failed(finished.error());
  return {};
}

}  // namespace ravix
