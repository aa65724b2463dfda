/*
 * Draws a track item's thumbnail. The cell is filled black, then the lower-cased extension picks
 * how the first drawing is read: a frame list's third line parsed as points, or a segment's first
 * row's objects. Each object of that drawing is then drawn at quarter scale. Any read or parse
 * failure returns early and leaves the black cell.
 */
#include "shows/show_thumbnail.hpp"

#include <optional>
#include <vector>

#include "core/byte_file.hpp"
#include "core/palette.hpp"
#include "core/point_line.hpp"
#include "core/preview_renderer.hpp"
#include "core/section_record.hpp"
#include "core/text_lines.hpp"
#include "segments/segment_file.hpp"

namespace ravix {
namespace {

constexpr int kQuarterScale = 4;
// A frame list's first point line is its third line.
constexpr std::size_t kFirstPointLine = 2;

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::optional<Drawing> FirstFrame(const std::filesystem::path& file) {
  const std::optional<Bytes> bytes = ReadWholeFile(file);
  if (!bytes)
    return std::nullopt;
  const std::vector<std::string> lines = SplitLines(*bytes);
  Drawing drawing;
  // Two lines or fewer, or a third line that does not parse, gives no frame.
  if (lines.size() <= kFirstPointLine || !ParsePointLine(lines[kFirstPointLine], drawing))
    return std::nullopt;
  return drawing;
}

std::optional<Drawing> FirstRowDrawing(const std::filesystem::path& file) {
  std::vector<TSectionRecord> rows;
  // A segment that fails to read or has no rows gives no drawing; only the first row's objects are
  // ever used.
  if (!SegmentFileRead(file, rows) || rows.empty())
    return std::nullopt;
  return rows.front().objects.get();
}

}  // namespace

void DrawShowThumbnail(Canvas& canvas, const Workspace& workspace, std::string_view itemFile) {
  // The fill comes before any reading so every early return still leaves a black cell.
  canvas.FillRectangle(0, 0, kShowThumbnailSize, kShowThumbnailSize, PaletteColour(kColourBlack));
  // The lower-cased name is only matched against extensions; the original spelling is passed on to
  // build the file path.
  const std::string name = AsciiLowerCase(itemFile);
  std::optional<Drawing> drawing;
  if (EndsWith(name, ".ilf")) {
    drawing = FirstFrame(workspace.ItemFile(kFramesFolder, itemFile));
  } else if (EndsWith(name, ".sec")) {
    drawing = FirstRowDrawing(workspace.ItemFile(kSectionFolder, itemFile));
  }
  if (!drawing)
    return;
  for (DrawingObject& object : *drawing)
    DrawObject(canvas, object, kColourBlack, kQuarterScale);
}

}  // namespace ravix
