/*
 * Keeps the segment's drawing list as one point-line string per drawing number, with a page and
 * slot cursor over it. Reads of the selection go through selectedNumber, which may point past the
 * end of the list. Edits either grow the list with empty strings up to a number or shrink it from
 * its end. Each edit that changes the size calls FollowPageCount, so the page never exceeds
 * pageCount. FrameFileLines and PlaceNumberedLines turn the list into, and fill it from, the
 * numbered pairs of frame list and segment files.
 */
#include "segments/segment_drawing_list.hpp"

#include <algorithm>
#include <utility>

#include "core/frame_list_file.hpp"
#include "core/point_line.hpp"
#include "core/text_lines.hpp"

namespace ravix {
namespace {

Status NumberOutOfRange(std::int32_t number) {
  return Status::Failure("Drawing number " + std::to_string(number) + " is out of range 0.." +
                         std::to_string(kMaxSegmentDrawingNumber));
}

}  // namespace

std::int32_t SegmentDrawingList::pageCount() const {
  // Examples: 1 entry gives 0 / 20 + 1 = 1, 20 entries give 1, and 21 give 2; the
  // at-least-one-entry rule keeps the size minus one from going negative.
  return (static_cast<std::int32_t>(lines_.size()) - 1) / kSegmentThumbnailsPerPage + 1;
}

std::string SegmentDrawingList::PageIndicator() const {
  return "Page" + std::to_string(page_ + 1) + "/" + std::to_string(pageCount() + 1);
}

std::optional<std::string> SegmentDrawingList::SelectedLine() const {
  // page_ and slot_ never go below 0, so the cast keeps the value; a number at or past the end
  // yields no line.
  const auto number = static_cast<std::size_t>(selectedNumber());
  if (number >= lines_.size())
    return std::nullopt;
  return lines_[number];
}

Drawing SegmentDrawingList::SelectedDrawing() const {
  Drawing drawing;
  if (const auto line = SelectedLine())
    (void)ParsePointLine(*line, drawing);  // the points before a fault still show
  return drawing;
}

void SegmentDrawingList::SelectSlot(std::int32_t slot) {
  // A click outside the grid is pulled onto it: -3 selects slot 0 and 25 selects slot 19.
  slot_ = std::clamp(slot, 0, kSegmentThumbnailsPerPage - 1);
}

bool SegmentDrawingList::PreviousPage() {
  if (page_ <= 0)
    return false;
  --page_;
  return true;
}

bool SegmentDrawingList::NextPage() {
  // The page may reach pageCount itself, one page past the last filled one, where new drawings can
  // be placed.
  if (page_ >= pageCount())
    return false;
  ++page_;
  return true;
}

void SegmentDrawingList::SelectNumber(std::int32_t number) {
  if (number < 0)
    return;
  // Example: 45 gives page 2, slot 5; with only 3 entries pageCount is 1, so FollowPageCount
  // lowers the page to 1 and the selection becomes 25.
  page_ = number / kSegmentThumbnailsPerPage;
  slot_ = number % kSegmentThumbnailsPerPage;
  FollowPageCount();
}

void SegmentDrawingList::Reset(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  // An empty replacement still leaves one empty entry, keeping the list's invariant.
  if (lines_.empty())
    lines_.emplace_back();
  FollowPageCount();
}

Status SegmentDrawingList::GrowTo(std::int32_t number) {
  // The cap bounds the resize below to at most 100000 entries.
  if (number < 0 || number > kMaxSegmentDrawingNumber)
    return NumberOutOfRange(number);
  if (static_cast<std::size_t>(number) >= lines_.size())
    lines_.resize(static_cast<std::size_t>(number) + 1);
  return {};
}

Status SegmentDrawingList::Cover(std::int32_t number, std::string line) {
  if (Status status = GrowTo(number); !status)
    return status;
  lines_[static_cast<std::size_t>(number)] = std::move(line);
  FollowPageCount();
  return {};
}

Status SegmentDrawingList::InsertAt(std::int32_t number, std::string line) {
  if (number < 0 || number > kMaxSegmentDrawingNumber)
    return NumberOutOfRange(number);
  // Example: with 3 entries, InsertAt(5) first pads to 5 entries and then inserts at index 5,
  // giving 6 entries, with 3 and 4 empty; InsertAt(3) simply appends.
  if (static_cast<std::size_t>(number) > lines_.size())
    lines_.resize(static_cast<std::size_t>(number));
  lines_.insert(lines_.begin() + number, std::move(line));
  FollowPageCount();
  return {};
}

void SegmentDrawingList::Append(std::string line) {
  lines_.push_back(std::move(line));
  FollowPageCount();
}

void SegmentDrawingList::DeleteSelected() {
  const auto number = static_cast<std::size_t>(selectedNumber());
  if (number < lines_.size())
    lines_[number].clear();
  // Example: ["a", "", "b"] with entry 2 deleted becomes ["a"]; a list that empties down keeps a
  // single empty entry.
  while (lines_.size() > 1 && lines_.back().empty())
    lines_.pop_back();
  FollowPageCount();
}

void SegmentDrawingList::ReplaceSelected(const Drawing& drawing) {
  const auto number = static_cast<std::size_t>(selectedNumber());
  // The size does not change, so the page needs no adjustment; a selection past the end changes
  // nothing.
  if (number < lines_.size())
    lines_[number] = EncodePointLine(drawing);
}

std::vector<std::string> SegmentDrawingList::FrameFileLines(FrameSaveRange range) const {
  std::span<const std::string> entries = lines_;
  const auto selected = static_cast<std::size_t>(selectedNumber());
  if (range != FrameSaveRange::kAll) {
    // kCurrentToEnd takes the selected entry through the last, and kCurrent takes it alone; an
    // empty current entry writes nothing, while empty entries inside the other ranges are written.
    if (selected >= lines_.size())
      return {};
    entries =
        entries.subspan(selected, range == FrameSaveRange::kCurrent ? 1 : std::dynamic_extent);
    if (range == FrameSaveRange::kCurrent && entries.front().empty())
      return {};
  }
  if (entries.empty())
    return {};
  std::vector<std::string> lines{kDrawingListHeader};
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // Names restart at 0 for the first entry written, so saving from entry 5 writes it as
    // "DrawingName=0".
    lines.push_back(kDrawingNamePrefix + std::to_string(k));
    lines.push_back(entries[k]);
  }
  return lines;
}

void SegmentDrawingList::FollowPageCount() {
  page_ = std::min(page_, pageCount());
}

Status PlaceNumberedLines(std::span<const std::string> pairs, std::int32_t base,
                          SegmentDrawingList& list) {
  // Lines are read two at a time, and a trailing unpaired line is ignored.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const std::string_view nameLine = pairs[i];
    const std::size_t equals = nameLine.find('=');
    const std::string_view text =
        equals == std::string_view::npos ? nameLine : nameLine.substr(equals + 1);
    const auto number = ParseDecimalInt(text);
    if (!number)
      return Status::Failure(InvalidIntegerMessage(text));
    // Checking against the cap minus base keeps base + n within range without overflow: with base
    // 40, n = 99960 gives 100000 and is refused.
    if (*number < 0 || *number > kMaxSegmentDrawingNumber - base)
      return NumberOutOfRange(*number);
    // Pairs placed before a failing one stay in the list.
    if (Status status = list.Cover(base + *number, pairs[i + 1]); !status)
      return status;
  }
  return {};
}

}  // namespace ravix
