/*
 * Implements the listen command. It sets up live state, controllers, play host, pages console and
 * timers, starts OSC on the port from --osc-port or the settings, and optionally opens MIDI. It
 * then loops on this thread until a stop signal. Each pass runs the waiting control messages,
 * fires the pages timers, probes the output and waits on the control queue. Every action and
 * ignored message becomes its own JSON line on the standard output, while status lines go to the
 * error stream.
 */
#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "cli/commands.hpp"
#include "cli/controller_options.hpp"
#include "cli/json_writer.hpp"
#include "cli/play_output.hpp"
#include "cli/stop_signals.hpp"
#include "core/settings_file.hpp"
#include "live/control_mappings.hpp"
#include "live/control_session.hpp"
#include "live/material_plays.hpp"
#include "live/pages_console.hpp"
#include "live/pages_timers.hpp"
#include "output/live_state.hpp"
#include "output/play_host.hpp"
#include "output/play_settings.hpp"

namespace ravix::cli {
namespace {

using namespace std::chrono_literals;
using Clock = ActivePlay::Clock;

constexpr const char* kUsage =
    "listen [--osc-port N] [--midi] [--midi-from NAME] [--simulate N] "
    "[--controller KIND:HOST[:PORT]]...";
// The longest the loop sleeps without a timer due, so that a stop is seen.
constexpr auto kIdleWait = 50ms;
// This is the highest 16-bit value, so a port that passes the check can be cast to std::uint16_t.
constexpr long kPortHighest = 65535;

// One JSON line per action taken or message ignored.
class ListenReport {
 public:
  explicit ListenReport(std::ostream& out) : out_(out) {}

  // Each report builds its own JsonWriter and ends it with Finish, so every report is a complete
  // line written out at once.
  void Listening(std::uint16_t oscPort, bool midi) {
    JsonWriter json(out_);
    json.BeginObject().TextField("type", "listening").IntField("osc", oscPort);
    json.BoolField("midi", midi).EndObject().Finish();
  }

  void Action(const ControlAction& action, bool done) {
    JsonWriter json(out_);
    json.BeginObject().TextField("type", "action").TextField("action", ControlActionName(action));
    // Only three kinds of command carry extra fields: the slot for play-slot, on/off for pause and
    // loop (true when value equals kSwitchOn), and the target's name with the value for set.
    switch (action.command) {
      case ControlCommand::kPlaySlot:
        json.IntField("slot", action.slot);
        break;
      case ControlCommand::kPause:
      case ControlCommand::kLoop:
        json.BoolField("on", action.value == kSwitchOn);
        break;
      case ControlCommand::kSet:
        json.TextField("name", ControlValueTargets()[action.target].name);
        json.IntField("value", action.value);
        break;
      default:
        break;
    }
    json.BoolField("done", done).EndObject().Finish();
  }

  void Ignored(const IgnoredMessage& ignored, const IgnoredCounts& counts) {
    JsonWriter json(out_);
    json.BeginObject().TextField("type", "ignored");
    json.TextField("reason", IgnoredReasonName(ignored.reason));
    json.TextField("message", ignored.message);
    // The count is the entry in counts for this reason, indexed by the reason's enum value.
    json.IntField("count",
                  static_cast<std::int64_t>(counts[static_cast<std::size_t>(ignored.reason)]));
    json.EndObject().Finish();
  }

 private:
  std::ostream& out_;
};

}  // namespace

int RunListen(CliContext& context, Arguments& args) {
  const auto oscPort = args.TakeInteger("--osc-port");
  const auto midiFrom = args.TakeOption("--midi-from");
  // Giving --midi-from also asks for MIDI, even without --midi.
  const bool midiWanted = args.TakeFlag("--midi") || midiFrom;
  const auto simulate = args.TakeInteger("--simulate");
  const auto addresses = args.TakeRepeated("--controller");
  const auto positionals = args.Positionals();
  if (!positionals)
    return UsageError(context, args.problem(), kUsage);
  if (!positionals->empty())
    return UsageError(context, "listen takes no file", kUsage);
  if (oscPort && (*oscPort < 0 || *oscPort > kPortHighest))
    return UsageError(context, "--osc-port takes 0 to 65535", kUsage);

  LiveState live;
  // Before any thread starts, so that every one leaves the stop to the watcher.
  StopSignals stop(kStopGrace, [&live] { StopPlay(live.control); });
  const auto driver = MakeControllerDriver(simulate, /*paceWrites=*/true);
  if (!driver)
    return UsageError(context, "--simulate takes 0 to 128 controllers", kUsage);

  SettingsFile settings;
  settings.LoadSettings(context.workspace.SettingsPath());  // missing: initial positions
  LoadPlaySettings(settings, live.settings);
  const std::int32_t settingsPort = settings.SettingsValue(kSettingOscPort);
  const bool allInterfaces = settings.SettingsValue(kSettingOscAllInterfaces) == 1;
  StatusLines status(context.err);
  FrameControllerSet given;
  if (auto problem = AddControllers(addresses, simulate, live.settings, given,
                                    [&status](const std::string& line) { status.Write(line); });
      !problem.empty())
    return UsageError(context, problem, kUsage);
  PlayOutput output(*driver, given, live, status);

  PlayHost host(live, output.bus());
  PagesConsole console(context.workspace, live, host,
                       [&status](const std::string& text) { status.Write(text); });
  PagesTimers timers(live, *console.channel());

  ControlSession control(context.workspace);
  for (const std::size_t line : control.badMappingLines())
    status.Write(std::string(kControlMappingFileName) + " line " + std::to_string(line) +
                 " is not a mapping");
  // The settings value is an int32 that nothing has checked yet, so the port is checked again
  // here. For example, a settings port of 70000 fails with "the OSC port 70000 is not a port".
  const long port = oscPort ? *oscPort : settingsPort;
  if (port < 0 || port > kPortHighest)
    return Fail(context, "the OSC port " + std::to_string(port) + " is not a port");
  if (Status started = control.StartOsc(static_cast<std::uint16_t>(port), allInterfaces); !started)
    return Fail(context, started.error());
  // A MIDI failure is only written as a status line, whereas an OSC failure above ends the
  // command.
  if (midiWanted) {
    if (Status opened = control.StartMidi(midiFrom.value_or("")); !opened)
      status.Write(opened.error());
  }

  ListenReport report(context.out);
  report.Listening(control.oscPort(), control.midiOpen());
  // A done play-slot action also starts the pages timers from the current time.
  const ControlReport reports{[&](const ControlAction& action, bool done) {
                                report.Action(action, done);
                                if (done && action.command == ControlCommand::kPlaySlot)
                                  timers.Start(Clock::now());
                              },
                              [&](const IgnoredMessage& ignored, const IgnoredCounts& counts) {
                                report.Ignored(ignored, counts);
                              }};
  while (!stop.StopWithin(0ms)) {
    control.RunWaiting(live, console, reports);
    bool ended = false;
    const Clock::time_point nextTimer = timers.Fire(Clock::now(), ended);
    if (ended) {
      status.Write(kPagesPlayOverText);
      console.PlayEnded();
    }
    output.ProbeWhenDue();
    // The wait ends at the earliest of three times: the next pages timer, the next output probe,
    // or kIdleWait from now.
    const auto wake = std::min({nextTimer, output.nextProbe(), Clock::now() + kIdleWait});
    control.queue().WaitFor(wake - Clock::now());
  }
  // After the loop, the host is stopped and waited for before slot 0 is shown as the playing slot.
  host.StopAndWait();
  control.ShowPlayingSlot(0);
  return kExitOk;
}

}  // namespace ravix::cli
