/*
 * Implements dump, which reads one file of a known kind, chosen by lowercase extension from
 * kDumpKinds, and writes it as a single JSON object whose "type" names the kind. RunDump parses
 * the options, checks that the file is a readable regular file, and calls the matching dumper.
 * Drawings, effects and effect lists write nothing and fail when their read fails. Frame lists,
 * segments and shows still write what was read. A frame list's fault fails the command after the
 * output. A segment's row fault and any show fault go into an "error" field, and a segment that
 * cannot be read at all fails instead. ILDA files stream through StreamingIldaSink, so each frame
 * is written as soon as it is read.
 */
#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <utility>
#include <vector>

#include "cli/commands.hpp"
#include "cli/ilda_options.hpp"
#include "cli/json_writer.hpp"
#include "core/drawing_file.hpp"
#include "core/file_extension.hpp"
#include "core/frame_list_file.hpp"
#include "core/ilda_file.hpp"
#include "segments/effect_file.hpp"
#include "segments/effect_list.hpp"
#include "segments/segment_material.hpp"
#include "shows/show_file.hpp"

namespace ravix::cli {
namespace {

constexpr const char* kUsage =
    "dump FILE [--scale N] [--load] [--ilda-colours auto|stored|standard]";

// These defaults apply when the options are absent: scale 1, no --load, and the stored ILDA
// colours.
struct DumpOptions {
  int scale = 1;
  bool load = false;
  IldaColours ildaColours = IldaColours::kStored;
};

int DumpDrawing(CliContext& context, const std::filesystem::path& file,
                const DumpOptions& options) {
  Drawing drawing;
  // The scale is handed to the reader. RunDump has already refused values below 1.
  if (Status status = DrawingFileRead(file, drawing, options.scale); !status) {
    return Fail(context, status.error());
  }
  JsonWriter json(context.out);
  json.BeginObject().Key("type").Text("drawing").Key("objects").Drawing(drawing).EndObject();
  json.Finish();
  return kExitOk;
}

// The names of a section's count, number and total keys.
struct SectionKeys {
  const char* count;
  const char* number;
  const char* total;
};

constexpr SectionKeys kFrameKeys = {"pointCount", "frameNumber", "totalFrames"};
constexpr SectionKeys kPaletteKeys = {"entryCount", "paletteNumber", "totalPalettes"};

// Opens the section's object with its header fields.
void WriteSectionHeader(JsonWriter& json, const IldaSectionHeader& header,
                        const SectionKeys& keys) {
  json.BeginObject()
      .TextField("name", header.name)
      .TextField("company", header.company)
      .IntField(keys.count, header.recordCount)
      .IntField(keys.number, header.number)
      .IntField(keys.total, header.total)
      .IntField("scannerHead", header.scannerHead)
      .IntField("reserved", header.reserved);
}

void WriteFrame(JsonWriter& json, const TILDAframe& frame) {
  WriteSectionHeader(json, frame.header, kFrameKeys);
  json.Key("points").Object(frame.points).EndObject();
}

void WritePalette(JsonWriter& json, const TILDAcolorplatte& palette) {
  WriteSectionHeader(json, palette.header, kPaletteKeys);
  json.Key("entries").BeginArray();
  for (const auto& entry : palette.entries) {
    // This holds six two-digit hex pairs plus the terminator. For example, entry bytes 1,2,3,4,5,6
    // give "010203040506".
    char hex[13];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x%02x%02x", entry[0], entry[1], entry[2],
                  entry[3], entry[4], entry[5]);
    json.Text(hex);
  }
  json.EndArray().EndObject();
}

// Writes each frame as soon as it is read; palettes, which the document lists
// after all frames, are kept until then. Nothing is written before the first
// section, so that a file that cannot be read leaves the output empty.
class StreamingIldaSink final : public IldaSectionSink {
 public:
  explicit StreamingIldaSink(JsonWriter& json) : json_(json) {}

  // A frame is not kept after it is written, so only palettes pile up in memory.
  void Frame(TILDAframe&& frame) override {
    BeginFrames();
    WriteFrame(json_, frame);
  }
  // A palette also opens the object, because the first section of either kind must open it.
  void Palette(TILDAcolorplatte&& palette) override {
    BeginFrames();
    palettes_.push_back(std::move(palette));
  }

  // Closes the frames and writes the palettes.
  void EndFrames() {
    // EndFrames calls BeginFrames as well, so a file that gave no section still yields a complete
    // object with empty frame and palette arrays.
    BeginFrames();
    json_.EndArray().Key("palettes").BeginArray();
    for (const auto& palette : palettes_)
      WritePalette(json_, palette);
    json_.EndArray();
  }

 private:
  void BeginFrames() {
    // exchange returns the old flag, so only the first call sees false and writes the object's
    // opening; later calls return at once.
    if (std::exchange(begun_, true))
      return;
    json_.BeginObject().Key("type").Text("ilda").Key("frames").BeginArray();
  }

  JsonWriter& json_;
  std::vector<TILDAcolorplatte> palettes_;
  bool begun_ = false;
};

int DumpIlda(CliContext& context, const std::filesystem::path& file, const DumpOptions& options) {
  JsonWriter json(context.out);
  StreamingIldaSink sink(json);
  const IldaReadResult result = IldaFileRead(file, sink, options.ildaColours);
  if (!result.fileStatus)
    return Fail(context, result.fileStatus.error());
  // This is reached only after a read without a file fault. It closes the frames array and adds
  // the palettes, and the messages are then written into the same object.
  sink.EndFrames();
  json.Key("messages").BeginArray();
  for (const auto& message : result.messages)
    json.Text(message);
  json.EndArray().EndObject();
  json.Finish();
  return kExitOk;
}

// The frames read, also when the read stopped; the fault then fails the command.
int DumpFrameList(CliContext& context, const std::filesystem::path& file, const DumpOptions&) {
  FrameList frames;
  // The status is kept and checked only after writing, so frames read before a fault still appear
  // in the output.
  const Status status = FrameListRead(file, frames);
  JsonWriter json(context.out);
  json.BeginObject().TextField("type", "framelist").Key("frames").BeginArray();
  for (const Drawing& frame : frames)
    json.Drawing(frame);
  json.EndArray().EndObject();
  json.Finish();
  // The JSON is already complete when Fail writes its line to err, and the exit code still reports
  // the fault.
  return status ? kExitOk : Fail(context, status.error());
}

void WriteTexts(JsonWriter& json, std::span<const std::string> texts) {
  json.BeginArray();
  for (const std::string& text : texts)
    json.Text(text);
  json.EndArray();
}

int DumpEffect(CliContext& context, const std::filesystem::path& file, const DumpOptions&) {
  std::vector<EffectStep> steps;
  if (Status status = EffectFileRead(file, steps); !status)
    return Fail(context, status.error());
  JsonWriter json(context.out);
  json.BeginObject().TextField("type", "effect").Key("steps");
  WriteTexts(json, steps);
  json.EndObject();
  json.Finish();
  return kExitOk;
}

void WriteEffects(JsonWriter& json, const EffectList& list) {
  json.BeginArray();
  for (const Effect& effect : list.effects) {
    json.BeginObject().TextField("name", effect.name).Key("steps");
    WriteTexts(json, effect.steps);
    json.EndObject();
  }
  json.EndArray();
}

int DumpEffectList(CliContext& context, const std::filesystem::path& file, const DumpOptions&) {
  EffectList list;
  if (Status status = EffectListFileRead(file, list); !status)
    return Fail(context, status.error());
  JsonWriter json(context.out);
  json.BeginObject().TextField("type", "effectlist").Key("effects");
  WriteEffects(json, list);
  json.EndObject();
  json.Finish();
  return kExitOk;
}

void WriteSegmentItems(JsonWriter& json, std::span<const TSectionRecord> rows) {
  json.BeginArray();
  for (const TSectionRecord& row : rows) {
    json.BeginObject();
    json.TextField("drawingKey", row.drawingKey);
    json.IntField("time", row.time);
    json.TextField("effectName", row.effectName);
    json.IntField("colour", row.colour);
    json.Key("objects").Drawing(*row.objects);
    json.EndObject();
  }
  json.EndArray();
}

void WriteError(JsonWriter& json, const Status& status) {
  json.Key("error");
  // A good status gives "error": null, so the key is present either way.
  if (status) {
    json.Null();
  } else {
    json.Text(status.error());
  }
}

int DumpSegment(CliContext& context, const std::filesystem::path& file, const DumpOptions&) {
  // Only fileStatus fails the command. rowsStatus is reported through WriteError, after the items
  // and effects read.
  const SegmentMaterial material = ReadSegmentWithEffects(file);
  if (!material.fileStatus)
    return Fail(context, material.fileStatus.error());
  JsonWriter json(context.out);
  json.BeginObject().TextField("type", "segment").Key("items");
  WriteSegmentItems(json, material.rows);
  json.Key("effects");
  WriteEffects(json, material.effects);
  WriteError(json, material.rowsStatus);
  json.EndObject();
  json.Finish();
  return kExitOk;
}

int DumpShow(CliContext& context, const std::filesystem::path& file, const DumpOptions& options) {
  TSequence show;
  // Only --load reads through ShowFileLoad with the workspace, and only then are segmentRows and
  // frames written for each item.
  const Status status =
      options.load ? ShowFileLoad(file, context.workspace, show) : ShowFileRead(file, show);
  // The show is written whatever the status, and the command returns kExitOk with any fault in
  // "error".
  JsonWriter json(context.out);
  json.BeginObject().TextField("type", "show").TextField("music", show.musicFile);
  json.Key("tracks").BeginArray();
  for (const auto& track : show.tracks) {
    json.BeginArray();
    for (const TSequenceRecord& item : track) {
      json.BeginObject().TextField("itemFile", item.itemFile).IntField("duration", item.duration);
      if (options.load) {
        json.Key("segmentRows");
        WriteSegmentItems(json, *item.segmentRows);
        json.Key("frames").BeginArray();
        for (const Drawing& frame : *item.frames)
          json.Drawing(frame);
        json.EndArray();
      }
      json.EndObject();
    }
    json.EndArray();
  }
  json.EndArray();
  WriteError(json, status);
  json.EndObject();
  json.Finish();
  return kExitOk;
}

using Dumper = int (*)(CliContext&, const std::filesystem::path&, const DumpOptions&);

struct DumpKind {
  const char* extension;
  Dumper dump;
};

// Lookup is an exact match against LowerExtension's result. Adding a kind means adding a row here.
constexpr std::array kDumpKinds = {
    DumpKind{".ddr", DumpDrawing},    DumpKind{".ild", DumpIlda},
    DumpKind{".ilf", DumpFrameList},  DumpKind{".ect", DumpEffect},
    DumpKind{".ecl", DumpEffectList}, DumpKind{".sec", DumpSegment},
    DumpKind{".seq", DumpShow},
};

}  // namespace

int RunDump(CliContext& context, Arguments& args) {
  DumpOptions options;
  // The value is only taken here. The check that it is at least 1 comes after the positionals, so
  // unknown options are reported first.
  if (const auto scale = args.TakeInteger("--scale"))
    options.scale = static_cast<int>(*scale);
  options.load = args.TakeFlag("--load");
  const IldaOption<IldaColours> colours = TakeIldaColours(args);
  const auto positionals = args.Positionals();
  if (!positionals)
    return UsageError(context, args.problem(), kUsage);
  if (colours.problem)
    return UsageError(context, *colours.problem, kUsage);
  options.ildaColours = colours.value;
  if (positionals->size() != 1)
    return UsageError(context, "dump takes one FILE", kUsage);
  if (options.scale < 1)
    return UsageError(context, "--scale must be at least 1", kUsage);

  const std::filesystem::path file = positionals->front();
  const std::string extension = LowerExtension(file);
  // This check runs before the kind lookup, so --ilda-colours on an unknown kind is reported as
  // this problem rather than as an unreadable kind.
  if (colours.given && extension != ".ild")
    return UsageError(context, "--ilda-colours applies to .ild files", kUsage);
  for (const auto& kind : kDumpKinds) {
    if (extension == kind.extension) {
      // The file is checked only once the extension is known, so an unknown extension is a usage
      // error even for a missing file.
      if (const auto problem = FileProblem(file))
        return Fail(context, file.string() + ": " + *problem);
      return kind.dump(context, file, options);
    }
  }
  return UsageError(context, "dump does not read '" + extension + "' files", kUsage);
}

}  // namespace ravix::cli
