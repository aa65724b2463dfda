/*
 * Converts segment files to and from text lines. The writer emits the "[SectionContent]" header,
 * then one "|"-terminated line per grid row, then the numbered drawings under "[DrawingList]", and
 * then the effect list block. The reader takes the lines between the first line and
 * "[DrawingList]" as items. It splits each item into four fields, converts time and colour, and
 * attaches the drawing found by a case-insensitive index of "DrawingName=" lines, parsing each
 * point line at most once. The duration functions use the same item split and sum the times in 64
 * bits.
 */
#include "segments/segment_file.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/byte_file.hpp"
#include "core/frame_list_file.hpp"
#include "core/point_line.hpp"
#include "core/text_lines.hpp"

namespace ravix {
namespace {

// The writer ends every field with this character, including the last one.
constexpr char kItemFieldEnd = '|';

// Views into the item line; they stay valid only while that line does.
struct ItemFields {
  std::string_view drawingKey;
  std::string_view time;
  std::string_view effectName;
  std::string_view colour;
};

// Field k is the text before the k-th "|", or the rest when none is left.
std::string_view TakeItemField(std::string_view& rest) {
  // For example, "3|500|fx|2|" yields "3", "500", "fx" and "2" and leaves nothing. Fields missing
  // at the end come back empty, and any text after the fourth bar is ignored.
  const std::size_t bar = rest.find(kItemFieldEnd);
  const std::string_view field = rest.substr(0, bar);
  rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
  return field;
}

ItemFields SplitItemLine(std::string_view line) {
  ItemFields fields;
  fields.drawingKey = TakeItemField(line);
  fields.time = TakeItemField(line);
  fields.effectName = TakeItemField(line);
  fields.colour = TakeItemField(line);
  return fields;
}

// An empty field counts 0.
Status ConvertItemNumber(std::string_view text, std::int32_t& value) {
  // Empty fields count as 0 here, whereas the grid's ConvertCell has no such case.
  if (text.empty()) {
    value = 0;
    return {};
  }
  const auto number = ParseDecimalInt(text);
  if (!number)
    return Status::Failure(InvalidIntegerMessage(text));
  value = *number;
  return {};
}

// The item lines: from the second line up to the first "[DrawingList]" line;
// none when there is no such line.
std::span<const std::string> ItemLines(std::span<const std::string> lines) {
  const auto drawingList = FindLineIgnoringCase(lines, kDrawingListHeader);
  // A missing header, or one on the first line, gives no items. The first line is skipped without
  // checking it. For example, ["[SectionContent]", "a", "b", "[DrawingList]"] finds the header at
  // 3 and gives subspan(1, 2), which is "a" and "b".
  if (!drawingList || *drawingList < 1)
    return {};
  return lines.subspan(1, *drawingList - 1);
}

// Finds the first line equal to "DrawingName=" + key, letter case ignored,
// through an index of every such line built once.
class DrawingNameIndex {
 public:
  explicit DrawingNameIndex(std::span<const std::string> lines) {
    const std::string_view prefix = kDrawingNamePrefix;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = lines[i];
      if (line.size() >= prefix.size() &&
          EqualsIgnoringCase(line.substr(0, prefix.size()), prefix)) {
        // Keys are lowercased, and try_emplace keeps the first line for a repeated name.
        firstLine_.try_emplace(AsciiLowerCase(line.substr(prefix.size())), i);
      }
    }
  }

  std::optional<std::size_t> Find(std::string_view key) const {
    const auto it = firstLine_.find(AsciiLowerCase(key));
    if (it == firstLine_.end())
      return std::nullopt;
    return it->second;
  }

 private:
  std::unordered_map<std::string, std::size_t> firstLine_;
};

}  // namespace

std::vector<std::string> SegmentFileToLines(std::span<const SegmentItemCells> items,
                                            std::span<const std::string> drawingLines,
                                            const EffectList& effects) {
  std::vector<std::string> lines;
  lines.emplace_back(kSectionContentHeader);
  for (const SegmentItemCells& item : items) {
    lines.push_back(item.drawingKey + kItemFieldEnd + item.time + kItemFieldEnd + item.effectName +
                    kItemFieldEnd + item.colour + kItemFieldEnd);
  }
  lines.emplace_back(kDrawingListHeader);
  // Trailing empty drawing lines are dropped, but empty lines before the last non-empty one are
  // kept so that each drawing keeps its number. For example, ["p0", "", "p2", "", ""] writes
  // DrawingName=0 to 2.
  std::size_t drawings = drawingLines.size();
  while (drawings > 0 && drawingLines[drawings - 1].empty())
    --drawings;
  for (std::size_t n = 0; n < drawings; ++n) {
    lines.push_back(kDrawingNamePrefix + std::to_string(n));
    lines.push_back(drawingLines[n]);
  }
  const std::vector<std::string> block = EffectListWrite(effects);
  lines.insert(lines.end(), block.begin(), block.end());
  return lines;
}

Status SegmentFileWrite(const std::filesystem::path& path, std::span<const SegmentItemCells> items,
                        std::span<const std::string> drawingLines, const EffectList& effects) {
  // The lines are joined with CR LF and written through WriteFileAtomically.
  return WriteFileAtomically(path, JoinLinesCrLf(SegmentFileToLines(items, drawingLines, effects)));
}

Status SegmentFileFromLines(std::span<const std::string> lines, std::vector<TSectionRecord>& rows) {
  // Cleared first, so after an error `rows` holds only the records converted before the failing
  // item.
  rows.clear();
  const std::span<const std::string> itemLines = ItemLines(lines);
  if (itemLines.empty())
    return {};
  const DrawingNameIndex drawingNames(lines);
  // Each point line parsed once, by its line index.
  std::unordered_map<std::size_t, SharedValue<Drawing>> drawings;
  for (const std::string& line : itemLines) {
    const ItemFields fields = SplitItemLine(line);
    TSectionRecord record;
    record.drawingKey = fields.drawingKey;
    if (Status status = ConvertItemNumber(fields.time, record.time); !status)
      return status;
    record.effectName = fields.effectName;
    if (Status status = ConvertItemNumber(fields.colour, record.colour); !status)
      return status;
    const auto nameLine = drawingNames.Find(record.drawingKey);
    // A name line that is the file's last line has no point line after it, so the record keeps no
    // drawing, as it does for an unknown key.
    if (nameLine && *nameLine + 1 < lines.size()) {
      const std::size_t pointLine = *nameLine + 1;
      // The cache is keyed by the point line's index, so different keys that resolve to the same
      // name line share one parse.
      auto parsed = drawings.find(pointLine);
      if (parsed == drawings.end()) {
        Drawing drawing;
        if (Status status = ParsePointLine(lines[pointLine], drawing); !status)
          return status;
        parsed = drawings.emplace(pointLine, std::move(drawing)).first;
      }
      record.objects = parsed->second;
    }
    rows.push_back(std::move(record));
  }
  return {};
}

Status SegmentFileRead(const std::filesystem::path& path, std::vector<TSectionRecord>& rows) {
  rows.clear();
  std::string error;
  const auto bytes = ReadWholeFile(path, &error);
  // The read error goes back as the status, and `rows` stays empty.
  if (!bytes)
    return Status::Failure(error);
  return SegmentFileFromLines(SplitLines(*bytes), rows);
}

Status SegmentDurationFromLines(std::span<const std::string> lines, std::int32_t& duration) {
  duration = 0;
  // A 64-bit total cannot overflow while adding 32-bit times. Two times of 2000000000 sum to
  // 4000000000, which is clamped to 2147483647. Negative times subtract from the total.
  std::int64_t total = 0;
  for (const std::string& line : ItemLines(lines)) {
    std::int32_t time = 0;
    if (Status status = ConvertItemNumber(SplitItemLine(line).time, time); !status)
      return status;
    total += time;
  }
  // Assigned only here, so `duration` stays 0 when any item fails to convert.
  duration = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  return {};
}

// Same as SegmentDurationFromLines, applied to the file's lines; a file that cannot be read leaves
// `duration` 0 and returns the read error.
Status SegmentDuration(const std::filesystem::path& path, std::int32_t& duration) {
  duration = 0;
  std::string error;
  const auto bytes = ReadWholeFile(path, &error);
  if (!bytes)
    return Status::Failure(error);
  return SegmentDurationFromLines(SplitLines(*bytes), duration);
}

}  // namespace ravix
