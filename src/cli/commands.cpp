/*
 * Lists every subcommand as a name, a usage line and the function that runs it, all in one static
 * table. Commands hands out a view of that table, so anything that walks it sees the same order.
 */
#include "cli/commands.hpp"

#include <array>

namespace ravix::cli {

std::span<const Command> Commands() {
  // Because the array is static, it outlives every call, and the span returned below stays valid.
  // A new command needs a row here as well as its declaration in commands.hpp. Its place in this
  // array is its place in the help.
  static constexpr std::array kCommands = {
      Command{"dump", "dump FILE [--scale N] [--load] [--ilda-colours auto|stored|standard]",
              RunDump},
      Command{"convert",
              "convert IN... OUT [--reduce T] [--ilda-format 0|5] [--ilda-colours "
              "auto|stored|standard]",
              RunConvert},
      Command{"frames", "frames FILE --player P [--count N] [options]", RunFrames},
      Command{"devices", "devices [--simulate N]", RunDevices},
      Command{
          "play",
          "play FILE [--simulate N] [--seconds S] [--loop] [--ilda-colours auto|stored|standard]",
          RunPlay},
      Command{"shape", "shape KIND ARGS... [--spacing S] [--sides K]", RunShape},
      Command{"edit", "edit [FILE.ddr] [-o OUT.ddr]", RunEdit},
      Command{"import-plt", "import-plt FILE.plt [--size 20] [--fine 5] [--colour 4] [-o OUT.ddr]",
              RunImportPlt},
      Command{"lamp-download", "lamp-download FILE.bin --port DEVICE", RunLampDownload},
      Command{"demo-workspace", "demo-workspace DIR", RunDemoWorkspace},
      Command{"text", "text LINE... --font FAMILY [options] [-o OUT.ddr]", RunText},
      Command{"render",
              "render FILE -o OUT [--fps N] [--size N] [--seconds S] [--settings INI] "
              "[--layout tiles|combined]",
              RunRender},
      Command{"listen", "listen [--osc-port N] [--midi] [--simulate N]", RunListen},
  };
  return kCommands;
}

}  // namespace ravix::cli
