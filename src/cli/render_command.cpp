#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "cli/render_session.hpp"
#include "cli/stop_signals.hpp"
#include "render/video_frames.hpp"
#include "render/video_writer.hpp"
#include "shows/show_file.hpp"
#include "shows/show_player.hpp"

namespace ravix::cli {
namespace {

using namespace std::chrono_literals;

constexpr const char* kUsage =
    "render FILE -o OUT [--fps N] [--size N] [--seconds S] [--settings INI] "
    "[--layout tiles|combined]";
constexpr const char* kStoppedText = "render stopped: nothing written";
constexpr auto kStopGrace = 700ms;
constexpr auto kProgressInterval = 1s;
constexpr long kSmallestSize = 16;
constexpr long kLargestSize = 4096;
constexpr long kFastestFps = 240;

// "render: 42% (12.6 s of 30.0 s), about 9 s left"
std::string ProgressLine(std::size_t written, std::size_t count, int fps,
                         std::chrono::steady_clock::duration elapsed) {
  const double done = count ? static_cast<double>(written) / static_cast<double>(count) : 1.0;
  const double left = written
                          ? std::chrono::duration<double>(elapsed).count() *
                                static_cast<double>(count - written) / static_cast<double>(written)
                          : 0.0;
  char line[128];
  std::snprintf(line, sizeof line, "render: %d%% (%.1f s of %.1f s), about %.0f s left",
                static_cast<int>(done * 100), static_cast<double>(written) / fps,
                static_cast<double>(count) / fps, left);
  return line;
}

// A show: each track on a controller of its own, one view per track with
// items (or all in one), and its music when the file is found.
Status PrepareShow(const CliContext& context, RenderPlay& play, bool combined,
                   std::vector<int>& shown, VideoRequest& request) {
  TSequence show;
  if (Status status = ShowFileLoad(play.file, context.workspace, show); !status)
    return status;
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
    const std::filesystem::path music = ShowMusicPath(show.musicFile, context.workspace);
    if (music.empty()) {
      context.err << "ravix-cli: warning: music " << show.musicFile
                  << " not found: the video is silent\n";
    } else {
      request.music = music.string();
    }
  }
  return {};
}

}  // namespace

int RunRender(CliContext& context, Arguments& args) {
  const auto out = args.TakeOption("-o");
  const auto fps = args.TakeInteger("--fps");
  const auto size = args.TakeInteger("--size");
  const auto seconds = args.TakeInteger("--seconds");
  const auto settingsPath = args.TakeOption("--settings");
  const auto layout = args.TakeOption("--layout");
  const auto positionals = args.Positionals();
  if (!positionals)
    return UsageError(context, args.problem(), kUsage);
  if (positionals->size() != 1)
    return UsageError(context, "expected one FILE", kUsage);
  if (!out)
    return UsageError(context, "-o OUT is required", kUsage);
  if (!VideoContainerOf(*out))
    return UsageError(context, "OUT must end in .mp4, .webm, .gif, or / for PNG frames", kUsage);
  if (fps && (*fps < 1 || *fps > kFastestFps))
    return UsageError(context, "--fps takes 1 to 240", kUsage);
  if (size && (*size < kSmallestSize || *size > kLargestSize))
    return UsageError(context, "--size takes 16 to 4096", kUsage);
  if (seconds && *seconds < 1)
    return UsageError(context, "--seconds must be at least 1", kUsage);
  if (layout && *layout != "tiles" && *layout != "combined")
    return UsageError(context, "--layout takes tiles or combined", kUsage);

  RenderPlay play;
  play.file = positionals->front();
  play.material = RenderMaterialOf(play.file);
  if (!play.material)
    return UsageError(context, "cannot render " + play.file.string(), kUsage);
  if (play.material->loops && !seconds)
    return UsageError(context, play.file.string() + " plays until stopped: give --seconds", kUsage);
  if (settingsPath) {
    if (Status status = play.settings.LoadSettings(*settingsPath); !status)
      return Fail(context, status.error());
  }

  VideoRequest request{*out, {}, std::nullopt};
  if (fps)
    request.format.fps = static_cast<int>(*fps);
  if (size)
    request.format.size = static_cast<int>(*size);
  const bool combined = layout == "combined";
  std::vector<int> shown{0};  // the controllers drawn
  if (play.material->start == PlayShow) {
    if (Status status = PrepareShow(context, play, combined, shown, request); !status)
      return Fail(context, status.error());
  }
  VideoFrames frames;
  frames.format = request.format;
  const bool oneView = combined || shown.size() == 1;
  const auto tiles = TilesInRow(oneView ? 1 : static_cast<int>(shown.size()), frames.format.size);
  for (std::size_t i = 0; i < shown.size(); ++i)
    frames.views.push_back(ViewPlacement{shown[i], tiles[oneView ? 0 : i]});

  // Before any thread starts, so that every one leaves the stop to the watcher.
  StopSignals stop(kStopGrace, [] {});
  const auto stopped = [&stop] { return stop.StopWithin(0s); };
  if (seconds) {
    frames.count = static_cast<std::size_t>(*seconds) * static_cast<std::size_t>(frames.format.fps);
  } else {
    Status failure;
    const auto count = OwnFrameCount(context.workspace, play, frames.format.fps, stopped, failure);
    if (!failure)
      return Fail(context, failure.error());
    if (stopped())
      return Fail(context, kStoppedText);
    if (!count)
      return UsageError(context, play.file.string() + " does not end: give --seconds", kUsage);
    frames.count = *count;
  }

  RenderSession session(context.workspace, play);
  if (Status started = session.Start(); !started)
    return Fail(context, started.error());
  const OpenedVideo opened = OpenVideoWriter(request);
  if (!opened.warning.empty())
    context.err << "ravix-cli: warning: " << opened.warning << '\n';
  if (!opened.writer)
    return Fail(context, opened.error);

  const auto began = std::chrono::steady_clock::now();
  auto nextProgress = began + kProgressInterval;
  const RenderProgress progress = [&](std::size_t written) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextProgress || written == frames.count) {
      context.err << ProgressLine(written, frames.count, frames.format.fps, now - began) << '\n';
      nextProgress = now + kProgressInterval;
    }
    return !stopped();
  };
  const Status rendered = RenderVideoFrames(session.run(), session.clock(), session.controllers(),
                                            frames, *opened.writer, progress);
  if (!rendered)
    return Fail(context,
                rendered.error() == kRenderCancelledText ? kStoppedText : rendered.error());
  if (Status finished = opened.writer->Finish(); !finished)
    return Fail(context, finished.error());
  return kExitOk;
}

}  // namespace ravix::cli
