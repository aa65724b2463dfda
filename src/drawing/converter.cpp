/*
 * Converts lists of drawing files into ILDA images or frame lists, turns ILDA images into frame
 * lists, merges ILDA files, and names and writes the numbered drawing files of an exploded frame
 * list. Each list function walks its files in order, reports progress with the index before each
 * file, and ends with a count-of-count report.
 */
#include "drawing/converter.hpp"

#include <cstdio>
#include <system_error>

#include "core/drawing_file.hpp"
#include "core/ilda_file.hpp"

namespace ravix {
namespace {

constexpr const char* kExplodedFramesInfix = "_Frames_";
constexpr int kDrawingScale = 1;
// An ILDA frame name holds 8 characters.
constexpr std::size_t kFrameNameLength = 8;

// Moves an ILDA point into drawing space and flips y: (-128, 127) becomes (0, 0) and (0, 0)
// becomes (128, 127). z, colour and blanking pass through, and the state is reset to normal.
LaserPoint IldaToFrameListPoint(const LaserPoint& p) {
  return LaserPoint{p.x + 128, 127 - p.y, p.z, p.colour, kStateNormal, p.blanked};
}

}  // namespace

TILDAimage DrawingListToIldaImage(std::span<const std::filesystem::path> drawingFiles,
                                  const ProgressReport& progress) {
  TILDAimage image;
  Drawing drawing;
  for (std::size_t i = 0; i < drawingFiles.size(); ++i) {
    ReportProgress(progress, i, drawingFiles.size());
    const std::filesystem::path& file = drawingFiles[i];
    // A missing file is skipped, so the image can hold fewer frames than there are files. The
    // error_code overload makes a filesystem failure count as missing instead of throwing.
    if (std::error_code error; !std::filesystem::exists(file, error))
      continue;
    DrawingFileRead(file, drawing, kDrawingScale);
    TILDAframe& frame = image.frames.emplace_back();
    DrawingToIldaFrame(drawing, frame);
    // The frame name is the file stem cut to 8 characters, so "Butterfly01.ddr" gives "Butterfl".
    frame.header.name = file.stem().string().substr(0, kFrameNameLength);
  }
  ReportProgress(progress, drawingFiles.size(), drawingFiles.size());
  return image;
}

FrameList DrawingListToFrameList(std::span<const std::filesystem::path> drawingFiles,
                                 const ProgressReport& progress) {
  FrameList frames;
  frames.reserve(drawingFiles.size());
  for (const auto& file : drawingFiles) {
    // frames.size() is the number of files done so far, because each file adds exactly one frame.
    ReportProgress(progress, frames.size(), drawingFiles.size());
    // The frame is added before the read, so frame i stays aligned with file i whatever the read
    // does.
    DrawingFileRead(file, frames.emplace_back(), kDrawingScale);
  }
  ReportProgress(progress, frames.size(), drawingFiles.size());
  return frames;
}

FrameList IldaImageToFrameList(const TILDAimage& image) {
  FrameList frames;
  frames.reserve(image.frames.size());
  for (const TILDAframe& ildaFrame : image.frames) {
    DrawingObject& object = frames.emplace_back().emplace_back();
    object.reserve(ildaFrame.points.size());
    for (const LaserPoint& point : ildaFrame.points)
      object.push_back(IldaToFrameListPoint(point));
  }
  return frames;
}

TILDAimage MergeIldaFiles(std::span<const std::filesystem::path> ildaFiles, IldaColours colours,
                          const ProgressReport& progress) {
  TILDAimage merged;
  TILDAimage source;
  for (std::size_t i = 0; i < ildaFiles.size(); ++i) {
    ReportProgress(progress, i, ildaFiles.size());
    IldaFileRead(ildaFiles[i], source, colours);
    for (TILDAframe& frame : source.frames)
      merged.frames.push_back(std::move(frame));
  }
  ReportProgress(progress, ildaFiles.size(), ildaFiles.size());
  return merged;
}

std::string NumberedDrawingFileName(std::string_view prefix, std::size_t number) {
  char digits[24];
  // %05zu pads to five digits: prefix "a" with 7 gives "a00007.ddr", and with 123456 gives
  // "a123456.ddr". The 24-byte buffer holds any 64-bit count.
  std::snprintf(digits, sizeof digits, "%05zu", number);
  std::string name(prefix);
  name += digits;
  name += ".ddr";
  return name;
}

std::string ExplodedDrawingFileName(std::string_view base, std::size_t number) {
  return NumberedDrawingFileName(std::string(base) + kExplodedFramesInfix, number);
}

Status ExplodeFrameList(const FrameList& frames, const std::filesystem::path& base,
                        const ProgressReport& progress) {
  const std::string baseName = base.filename().string();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    ReportProgress(progress, i, frames.size());
    // Numbering starts at 1, so frames[0] becomes "base_Frames_00001.ddr". A failed write returns
    // at once, leaves the earlier files on disk and skips the final progress report.
    const auto file = base.parent_path() / ExplodedDrawingFileName(baseName, i + 1);
    if (Status status = DrawingFileWrite(file, frames[i], kDrawingScale); !status)
      return status;
  }
  ReportProgress(progress, frames.size(), frames.size());
  return {};
}

}  // namespace ravix
