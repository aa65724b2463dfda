/*
 * Implements the render command. RunRender takes every option, checks each against fixed ranges,
 * resolves FILE to a render material, fills a RenderJob and hands it to RenderToVideo with a
 * CliRenderWatch. The watch prints progress on stderr about once a second and answers cancellation
 * from the StopSignals it owns; it is built before RenderToVideo runs. The RenderEnd result picks
 * the exit: written is success, failed and cancelled are failures, and endless asks for --seconds.
 */
#include <chrono>
#include <cstdio>
#include <string>

#include "cli/commands.hpp"
#include "cli/stop_signals.hpp"
#include "render/render_session.hpp"
#include "render/render_to_video.hpp"
#include "render/video_writer.hpp"

namespace ravix::cli {
namespace {

using namespace std::chrono_literals;

constexpr const char* kUsage =
    "render FILE -o OUT [--fps N] [--size N] [--seconds S] [--settings INI] "
    "[--layout tiles|combined]";
constexpr const char* kStoppedText = "render stopped: nothing written";
constexpr auto kProgressInterval = 1s;
constexpr long kSmallestSize = 16;
constexpr long kLargestSize = 4096;
constexpr long kFastestFps = 240;

// "render: 42% (12.6 s of 30.0 s), about 9 s left"
std::string ProgressLine(std::size_t written, std::size_t count, int fps,
                         std::chrono::steady_clock::duration elapsed) {
  // The fraction of frames written. A count of zero counts as complete, which avoids dividing by
  // zero.
  const double done = count ? static_cast<double>(written) / static_cast<double>(count) : 1.0;
  // Scales elapsed time by frames remaining over frames written. For example, 10 s for 100 of 400
  // frames gives 10 × 300 / 100 = 30 s. It stays 0 until a frame is written.
  const double left = written
                          ? std::chrono::duration<double>(elapsed).count() *
                                static_cast<double>(count - written) / static_cast<double>(written)
                          : 0.0;
  char line[128];
  // The percentage is truncated, not rounded. For example, 378 of 900 frames at 30 fps gives 42%,
  // 12.6 s of 30.0 s.
  std::snprintf(line, sizeof line, "render: %d%% (%.1f s of %.1f s), about %.0f s left",
                static_cast<int>(done * 100), static_cast<double>(written) / fps,
                static_cast<double>(count) / fps, left);
  return line;
}

// Progress lines on stderr about once a second, and the stop signals.
class CliRenderWatch : public RenderWatch {
 public:
  CliRenderWatch(std::ostream& err, int fps) : err_(err), fps_(fps) {}
  // A zero timeout returns at once, true only if a stop has already come.
  bool Cancelled() override { return stop_.StopWithin(0s); }
  void Progress(std::size_t written, std::size_t count) override {
    const auto now = std::chrono::steady_clock::now();
    if (written == 0) {  // the frames start: time left is reckoned from here
      began_ = now;
      nextProgress_ = now + kProgressInterval;
    } else if (now >= nextProgress_ || written == count) {
      err_ << ProgressLine(written, count, fps_, now - began_) << '\n';
      nextProgress_ = now + kProgressInterval;
    }
  }
  void Warning(const std::string& text) override { err_ << "ravix-cli: warning: " << text << '\n'; }

 private:
  std::ostream& err_;
  const int fps_;
  // Before any thread starts, so that every one leaves the stop to the watcher.
  StopSignals stop_{kStopGrace, [] {}};
  std::chrono::steady_clock::time_point began_;
  std::chrono::steady_clock::time_point nextProgress_;
};

}  // namespace

int RunRender(CliContext& context, Arguments& args) {
  const auto out = args.TakeOption("-o");
  const auto fps = args.TakeInteger("--fps");
  const auto size = args.TakeInteger("--size");
  const auto seconds = args.TakeInteger("--seconds");
  const auto settingsPath = args.TakeOption("--settings");
  const auto layout = args.TakeOption("--layout");
  const auto positionals = args.Positionals();
  // When Positionals gives nothing, the problem recorded in args becomes the usage message.
  if (!positionals)
    return UsageError(context, args.problem(), kUsage);
  if (positionals->size() != 1)
    return UsageError(context, "expected one FILE", kUsage);
  if (!out)
    return UsageError(context, "-o OUT is required", kUsage);
  if (!VideoContainerOf(*out))
    return UsageError(context, "OUT must end in .mp4, .webm, .gif, or / for PNG frames", kUsage);
  // The bounds keep the later narrowing casts to int within range.
  if (fps && (*fps < 1 || *fps > kFastestFps))
    return UsageError(context, "--fps takes 1 to 240", kUsage);
  if (size && (*size < kSmallestSize || *size > kLargestSize))
    return UsageError(context, "--size takes 16 to 4096", kUsage);
  if (seconds && *seconds < 1)
    return UsageError(context, "--seconds must be at least 1", kUsage);
  if (layout && *layout != "tiles" && *layout != "combined")
    return UsageError(context, "--layout takes tiles or combined", kUsage);

  RenderJob job;
  job.file = positionals->front();
  const RenderMaterial* material = RenderMaterialOf(job.file);
  if (!material)
    return UsageError(context, "cannot render " + job.file.string(), kUsage);
  // A looping material is refused up front without --seconds. kEndless below catches material that
  // only turns out endless while rendering.
  if (material->loops && !seconds)
    return UsageError(context, job.file.string() + " plays until stopped: give --seconds", kUsage);
  if (settingsPath) {
    if (Status status = job.settings.LoadSettings(*settingsPath); !status)
      return Fail(context, status.error());
  }
  job.request.out = *out;
  if (fps)
    job.request.format.fps = static_cast<int>(*fps);
  if (size)
    job.request.format.size = static_cast<int>(*size);
  if (seconds)
    job.seconds = *seconds;
  // An empty optional never equals "combined", so tiles is the default.
  job.combined = layout == "combined";

  // Uses the job's fps, the default when --fps is absent, so progress seconds match the frames
  // written.
  CliRenderWatch watch(context.err, job.request.format.fps);
  const RenderResult result = RenderToVideo(MaterialWorkspace(context, job.file), job, watch);
  switch (result.end) {
    case RenderEnd::kWritten:
      break;
    case RenderEnd::kFailed:
      return Fail(context, result.error);
    case RenderEnd::kCancelled:
      return Fail(context, kStoppedText);
    case RenderEnd::kEndless:
      return UsageError(context, job.file.string() + " does not end: give --seconds", kUsage);
  }
  return kExitOk;
}

}  // namespace ravix::cli
