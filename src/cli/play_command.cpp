/*
 * Implements the play command. It checks the options, picks a player from kMaterials by the file's
 * extension, sets up live state, controllers and output, and starts the play. It then drives the
 * play from this thread until it ends, the --seconds deadline passes or a stop arrives. Each pass
 * fires the play's timers, waits for the nearest of the deadline, progress line, output probe,
 * next timer or end check, writes a progress line each second and probes the output. Stop is
 * called on every way out of the loop.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "cli/commands.hpp"
#include "cli/controller_options.hpp"
#include "cli/ilda_options.hpp"
#include "cli/play_output.hpp"
#include "cli/stop_signals.hpp"
#include "core/file_extension.hpp"
#include "core/settings_file.hpp"
#include "live/material_plays.hpp"
#include "output/active_play.hpp"
#include "output/live_state.hpp"
#include "output/play_control.hpp"
#include "output/play_settings.hpp"

namespace ravix::cli {
namespace {

using namespace std::chrono_literals;
using Clock = ActivePlay::Clock;

constexpr const char* kUsage =
    "play FILE [--simulate N] [--controller KIND:HOST[:PORT]]... [--seconds S] [--loop] "
    "[--ilda-colours auto|stored|standard]";
constexpr auto kProgressInterval = 1000ms;
constexpr auto kEndCheckInterval = 200ms;

struct Material {
  const char* extension;
  // null until its player exists
  Status (*start)(const std::filesystem::path&, const PlaySession&, std::unique_ptr<ActivePlay>&);
};

constexpr Material kMaterials[] = {
    {".ddr", PlayDrawing}, {".ild", PlayIlda}, {".ilf", PlayPages},
    {".sec", PlaySegment}, {".seq", PlayShow},
};

}  // namespace

int RunPlay(CliContext& context, Arguments& args) {
  const auto simulate = args.TakeInteger("--simulate");
  const auto addresses = args.TakeRepeated("--controller");
  const auto seconds = args.TakeInteger("--seconds");
  const bool loop = args.TakeFlag("--loop");
  const IldaOption<IldaColours> ildaColours = TakeIldaColours(args);
  const auto positionals = args.Positionals();
  if (!positionals)
    return UsageError(context, args.problem(), kUsage);
  if (positionals->size() != 1)
    return UsageError(context, "expected one FILE", kUsage);
  if (seconds && *seconds < 0)
    return UsageError(context, "--seconds must not be negative", kUsage);
  if (ildaColours.problem)
    return UsageError(context, *ildaColours.problem, kUsage);
  LiveState live;
  // Before any thread starts, so that every one leaves the stop to the watcher.
  StopSignals stop(kStopGrace, [&live] { StopPlay(live.control); });
  const auto driver = MakeControllerDriver(simulate, /*paceWrites=*/true);
  if (!driver)
    return UsageError(context, "--simulate takes 0 to 128 controllers", kUsage);

  const std::filesystem::path file = positionals->front();
  const Material* material = nullptr;
  // The search does not stop at a match; the extensions all differ, so at most one entry matches.
  for (const Material& m : kMaterials) {
    if (LowerExtension(file) == m.extension)
      material = &m;
  }
  if (!material)
    return UsageError(context, "cannot play " + file.string(), kUsage);
  // The function pointer identifies the .ild player, so --ilda-colours with any other kind of file
  // is a usage error.
  if (ildaColours.given && material->start != PlayIlda)
    return UsageError(context, "--ilda-colours applies to .ild files", kUsage);
  if (!material->start) {
    return Fail(context, "playing " + LowerExtension(file) + " files is not available yet");
  }

  const Workspace workspace = MaterialWorkspace(context, file);
  SettingsFile settings;
  settings.LoadSettings(workspace.SettingsPath());  // missing: initial positions
  LoadPlaySettings(settings, live.settings);
  live.control.loopPlay = loop;
  StatusLines status(context.err);
  FrameControllerSet given;
  const auto report = [&status](const std::string& line) { status.Write(line); };
  if (auto problem = AddControllers(addresses, simulate, live.settings, given, report);
      !problem.empty())
    return UsageError(context, problem, kUsage);
  PlayOutput output(*driver, given, live, status);
  const PlaySession session{
      live, output.bus(), output.found(), settings, workspace, status, ildaColours.value,
  };
  std::unique_ptr<ActivePlay> play;
  if (Status started = material->start(file, session, play); !started) {
    return Fail(context, started.error());
  }

  const auto start = Clock::now();
  // With no --seconds, the deadline is the largest time point, so only the play's end or a stop
  // ends the loop. With --seconds 0, the first deadline check ends it.
  const auto deadline = seconds ? start + std::chrono::seconds(*seconds) : Clock::time_point::max();
  auto nextProgress = start + kProgressInterval;
  int elapsed = 0;
  while (play->Running()) {
    const auto now = Clock::now();
    if (now >= deadline)
      break;
    const auto nextTimer = play->FireTimers(now);
    // Firing timers can end the play, so Running is checked again before waiting.
    if (!play->Running())
      break;
    const auto wake =
        std::min({deadline, nextProgress, output.nextProbe(), nextTimer, now + kEndCheckInterval});
    // The stop watcher is asked, with the time left, only while the wake time is still ahead. A
    // wake time already passed goes straight on to the progress and probe steps.
    if (wake > Clock::now() && stop.StopWithin(wake - Clock::now()))
      break;
    // At most one line is written per pass. nextProgress moves by one second each time, so after a
    // stall it catches up over the next passes. elapsed counts the lines written, as in "playing
    // a.ild: 3 s".
    if (Clock::now() >= nextProgress) {
      status.Write("playing " + file.filename().string() + ": " + std::to_string(++elapsed) + " s");
      nextProgress += kProgressInterval;
    }
    output.ProbeWhenDue();
  }
  // Every way out of the loop reaches this Stop: the deadline, the end of the play, or a stop.
  play->Stop();
  return kExitOk;
}

}  // namespace ravix::cli
