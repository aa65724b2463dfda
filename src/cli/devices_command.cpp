/*
 * Implements devices, which prints the controllers the program can see as one JSON object with a
 * list of driver names and a list of display names. It builds the real or simulated driver and
 * adds the controllers given with --controller, plus discovery when not simulating. It then scans
 * once through a ControllerBus and writes the two lists.
 */
#include <ostream>

#include "cli/commands.hpp"
#include "cli/controller_options.hpp"
#include "cli/json_writer.hpp"
#include "output/controller_bus.hpp"

namespace ravix::cli {
namespace {

constexpr const char* kUsage = "devices [--simulate N] [--controller KIND:HOST[:PORT]]...";

void WriteTexts(JsonWriter& json, const std::vector<std::string>& texts) {
  json.BeginArray();
  for (const auto& text : texts)
    json.Text(text);
  json.EndArray();
}

}  // namespace

int RunDevices(CliContext& context, Arguments& args) {
  const auto simulate = args.TakeInteger("--simulate");
  const auto addresses = args.TakeRepeated("--controller");
  const auto positionals = args.Positionals();
  if (!positionals)
    return UsageError(context, args.problem(), kUsage);
  // devices takes no positional arguments, so the first one found is named in the usage error.
  if (!positionals->empty())
    return UsageError(context, "unexpected " + positionals->front(), kUsage);
  const auto driver = MakeControllerDriver(simulate, /*paceWrites=*/false);
  // MakeControllerDriver returns null only for an out-of-range --simulate, so that is the one
  // message needed here.
  if (!driver)
    return UsageError(context, "--simulate takes 0 to 128 controllers", kUsage);

  PlaySettings settings;
  FrameControllerSet given;
  // Only listed here: what they report is left out.
  if (auto problem = AddControllers(addresses, simulate, settings, given, {}); !problem.empty())
    return UsageError(context, problem, kUsage);
  // The bus is a temporary that holds a pointer to `given`, which lives to the end of this
  // function and so outlasts the scan.
  const FoundDevices found = ControllerBus(*driver, kTransferPause, &given).ScanDevices();
  JsonWriter json(context.out);
  json.BeginObject().Key("type").Text("devices").Key("drivers");
  WriteTexts(json, found.driverNames);
  json.Key("display");
  WriteTexts(json, found.displayNames);
  json.EndObject();
  json.Finish();
  return kExitOk;
}

}  // namespace ravix::cli
