/*
 * Implements convert, which chooses a conversion from the lowercase extensions of the inputs and
 * of the output. Drawings (.ddr) can become an ILDA file or a frame list. A single ILDA file can
 * become a frame list, with optional point reduction. Several ILDA files can be merged into one,
 * and a frame list can be exploded from a base path that has no extension. RunConvert takes the
 * options, refuses any option that does not apply to the chosen pair, and checks every input file.
 * It then hands off to one helper, and each helper turns a failing Status into Fail's exit code.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "cli/ilda_options.hpp"
#include "core/file_extension.hpp"
#include "core/frame_list_file.hpp"
#include "core/ilda_file.hpp"
#include "drawing/converter.hpp"
#include "drawing/point_reduction.hpp"

namespace ravix::cli {
namespace {

constexpr const char* kUsage =
    "convert IN... OUT [--reduce T] [--ilda-format 0|5] [--ilda-colours auto|stored|standard]";

// An empty list counts as all matching. RunConvert only calls this with at least one input.
bool AllHaveExtension(std::span<const std::filesystem::path> files, const std::string& extension) {
  for (const auto& file : files) {
    if (LowerExtension(file) != extension)
      return false;
  }
  return true;
}

int DrawingsToIlda(CliContext& context, std::span<const std::filesystem::path> inputs,
                   const std::filesystem::path& output, IldaFormat format) {
  const TILDAimage image = DrawingListToIldaImage(inputs);
  if (Status status = IldaFileWrite(output, image, format); !status)
    return Fail(context, status.error());
  return kExitOk;
}

int DrawingsToFrameList(CliContext& context, std::span<const std::filesystem::path> inputs,
                        const std::filesystem::path& output) {
  if (Status status = FrameListWrite(output, DrawingListToFrameList(inputs)); !status) {
    return Fail(context, status.error());
  }
  return kExitOk;
}

int IldaToFrameList(CliContext& context, const std::filesystem::path& input,
                    const std::filesystem::path& output, std::optional<long> reduce,
                    IldaColours colours) {
  TILDAimage image;
  if (const IldaReadResult read = IldaFileRead(input, image, colours); !read.fileStatus) {
    return Fail(context, read.fileStatus.error());
  }
  FrameList frames = IldaImageToFrameList(image);
  // The threshold was already checked against kMinReductionThreshold..kMaxReductionThreshold in
  // RunConvert, so the cast to int keeps its value.
  if (reduce)
    frames = ReduceFrameListPoints(frames, static_cast<int>(*reduce));
  if (Status status = FrameListWrite(output, frames); !status) {
    return Fail(context, status.error());
  }
  return kExitOk;
}

int MergeIlda(CliContext& context, std::span<const std::filesystem::path> inputs,
              const std::filesystem::path& output, IldaColours colours, IldaFormat format) {
  if (Status status = IldaFileWrite(output, MergeIldaFiles(inputs, colours), format); !status) {
    return Fail(context, status.error());
  }
  return kExitOk;
}

// A frame list that does not read cleanly is not exploded at all.
int ExplodeFrames(CliContext& context, const std::filesystem::path& input,
                  const std::filesystem::path& base) {
  FrameList frames;
  if (Status status = FrameListRead(input, frames); !status) {
    return Fail(context, status.error());
  }
  if (Status status = ExplodeFrameList(frames, base); !status) {
    return Fail(context, status.error());
  }
  return kExitOk;
}

}  // namespace

int RunConvert(CliContext& context, Arguments& args) {
  // All options are taken before Positionals, since Positionals reports any "--" argument still
  // left as unknown.
  const std::optional<long> reduce = args.TakeInteger("--reduce");
  const IldaOption<IldaFormat> format = TakeIldaFormat(args);
  const IldaOption<IldaColours> colours = TakeIldaColours(args);
  const auto positionals = args.Positionals();
  if (!positionals)
    return UsageError(context, args.problem(), kUsage);
  // Bad ILDA option values are reported only after unknown options, so an unknown option wins when
  // both occur.
  for (const auto& problem : {format.problem, colours.problem}) {
    if (problem)
      return UsageError(context, *problem, kUsage);
  }
  if (positionals->size() < 2)
    return UsageError(context, "convert needs IN and OUT", kUsage);

  // The last positional is always the output. For example, "convert a.ddr b.ddr show.ild" gives
  // the inputs a.ddr and b.ddr and the output show.ild.
  const std::vector<std::filesystem::path> inputs(positionals->begin(), positionals->end() - 1);
  const std::filesystem::path output = positionals->back();
  for (const auto& input : inputs) {
    if (const auto problem = FileProblem(input))
      return Fail(context, input.string() + ": " + *problem);
  }
  const std::string outExtension = LowerExtension(output);
  const bool single = inputs.size() == 1;
  // This is computed ahead of the dispatch so that --reduce can be refused for every other pair,
  // such as two .ild inputs to .ilf.
  const bool ildaToFrameList = single && AllHaveExtension(inputs, ".ild") && outExtension == ".ilf";
  if (reduce && !ildaToFrameList)
    return UsageError(context, "--reduce applies to .ild to .ilf only", kUsage);
  if (reduce && (*reduce < kMinReductionThreshold || *reduce > kMaxReductionThreshold)) {
    return UsageError(context, "--reduce needs a threshold from 0 to 300", kUsage);
  }
  if (format.given && outExtension != ".ild")
    return UsageError(context, "--ilda-format applies to .ild output", kUsage);
  if (colours.given && !AllHaveExtension(inputs, ".ild"))
    return UsageError(context, "--ilda-colours applies to .ild input", kUsage);
  // The pairs tested below do not overlap, so only one helper can match a given set of extensions.
  if (AllHaveExtension(inputs, ".ddr") && outExtension == ".ild") {
    return DrawingsToIlda(context, inputs, output, format.value);
  }
  if (AllHaveExtension(inputs, ".ddr") && outExtension == ".ilf") {
    return DrawingsToFrameList(context, inputs, output);
  }
  if (ildaToFrameList)
    return IldaToFrameList(context, inputs.front(), output, reduce, colours.value);
  if (AllHaveExtension(inputs, ".ild") && outExtension == ".ild") {
    return MergeIlda(context, inputs, output, colours.value, format.value);
  }
  // A frame list is exploded only to an output without an extension, which serves as the base
  // name. For example, "convert show.ilf out" passes "out".
  if (single && AllHaveExtension(inputs, ".ilf") && outExtension.empty()) {
    return ExplodeFrames(context, inputs.front(), output);
  }
  // Any other combination, including inputs of mixed kinds, ends here, and the message names only
  // the first input's extension.
  return UsageError(
      context, "cannot convert '" + LowerExtension(inputs.front()) + "' to '" + outExtension + "'",
      kUsage);
}

}  // namespace ravix::cli
