/*
 * Implements the import-plt command: checks each HPGL import option against its range, reads one
 * .plt file through HpglImportFile, and either writes the drawing to the -o file or prints it as
 * one JSON document. Skipped lines are only reported on the error stream and do not fail the
 * command.
 */
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "cli/commands.hpp"
#include "cli/json_writer.hpp"
#include "core/drawing_file.hpp"
#include "drawing/hpgl_import.hpp"
#include "drawing/picture_document.hpp"

namespace ravix::cli {
namespace {

constexpr const char* kUsage =
    "import-plt FILE.plt [--size 20] [--fine 5] [--colour 4] [-o OUT.ddr]";

bool InRange(long value, long low, long high) {
  return value >= low && value <= high;
}

}  // namespace

int RunImportPlt(CliContext& context, Arguments& args) {
  HpglImportSettings settings;
  // All options are taken out before the positionals are read.
  const auto size = args.TakeInteger("--size");
  const auto fine = args.TakeInteger("--fine");
  const auto colour = args.TakeInteger("--colour");
  const auto output = args.TakeOption("-o");
  const auto positionals = args.Positionals();
  if (!positionals)
    return UsageError(context, args.problem(), kUsage);
  if (positionals->size() != 1)
    return UsageError(context, "import-plt needs one FILE.plt", kUsage);
  if (size && !InRange(*size, kHpglMinSizeFactor, kHpglMaxSizeFactor))
    return UsageError(context, "--size needs a value from 0 to 20", kUsage);
  if (fine && !InRange(*fine, kHpglMinFineFactor, kHpglMaxFineFactor))
    return UsageError(context, "--fine needs a value from 0 to 40", kUsage);
  if (colour && !InRange(*colour, 0, 255))
    return UsageError(context, "--colour needs a palette index from 0 to 255", kUsage);
  // Options not given keep the HpglImportSettings defaults. The range checks above bound the
  // narrowing casts; for example, --colour 300 is refused before it could wrap to 44 as a uint8_t.
  settings.sizeFactor = static_cast<int>(size.value_or(settings.sizeFactor));
  settings.fineFactor = static_cast<int>(fine.value_or(settings.fineFactor));
  settings.colour = static_cast<std::uint8_t>(colour.value_or(settings.colour));

  const std::filesystem::path input = positionals->front();
  if (const auto problem = FileProblem(input))
    return Fail(context, input.string() + ": " + *problem);
  HpglImport import;
  if (Status status = HpglImportFile(input, settings, import); !status)
    return Fail(context, status.error());
  if (import.skippedLines > 0)
    context.err << "ravix-cli: " << HpglSkippedLinesMessage(import.skippedLines) << "\n";

  // With -o nothing goes to the standard output. Without it the output is
  // {"type":"drawing","objects":[...]}, one point array per object.
  if (output) {
    if (Status status = DrawingFileWrite(*output, import.objects, kEditorFileScale); !status)
      return Fail(context, status.error());
    return kExitOk;
  }
  JsonWriter json(context.out);
  json.BeginObject().Key("type").Text("drawing").Key("objects").Drawing(import.objects).EndObject();
  json.Finish();
  return kExitOk;
}

}  // namespace ravix::cli
