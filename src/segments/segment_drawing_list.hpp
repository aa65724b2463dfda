#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/laser_point.hpp"
#include "core/status.hpp"

namespace ravix {

inline constexpr std::int32_t kSegmentThumbnailsPerPage = 20;
// The highest drawing number a file may place; beyond it the list would
// outgrow memory for nothing.
inline constexpr std::int32_t kMaxSegmentDrawingNumber = 99999;

// Which entries "Save" writes to a frame list file.
enum class FrameSaveRange { kAll, kCurrentToEnd, kCurrent };

// The segment's drawing list: one point line per drawing number, possibly
// empty, shown as pages of 20 thumbnails with one selected. The list always
// holds at least one entry.
class SegmentDrawingList {
 public:
  SegmentDrawingList() : lines_(1) {}

  const std::vector<std::string>& lines() const { return lines_; }
  std::int32_t page() const { return page_; }
  std::int32_t slot() const { return slot_; }
  // (entries - 1) / 20 + 1: one page past the last filled one can be shown.
  std::int32_t pageCount() const;
  // "Page" + (page + 1) + "/" + (pageCount + 1).
  std::string PageIndicator() const;
  // page x 20 + slot.
  std::int32_t selectedNumber() const { return page_ * kSegmentThumbnailsPerPage + slot_; }
  // The selected entry's point line; empty when it lies beyond the list.
  std::optional<std::string> SelectedLine() const;
  // The selected drawing's objects; a line that does not parse gives those
  // before the fault.
  Drawing SelectedDrawing() const;

  // A thumbnail click, the page buttons, and a grid row naming drawing n.
  void SelectSlot(std::int32_t slot);
  bool PreviousPage();
  bool NextPage();
  void SelectNumber(std::int32_t number);

  // The list replaced (at least one entry kept); the page is lowered to
  // pageCount when it lies above.
  void Reset(std::vector<std::string> lines);
  // Entry `number` set, the list grown with empty entries up to it.
  Status Cover(std::int32_t number, std::string line);
  // Entry `number` inserted, the list grown with empty entries while it is
  // shorter; later entries move up by one.
  Status InsertAt(std::int32_t number, std::string line);
  // Appended at the end.
  void Append(std::string line);
  // "Delete frame": the selected entry emptied, then empty entries removed
  // from the end, keeping one.
  void DeleteSelected();
  // "Edit" taken back: the selected entry becomes `drawing`'s point line.
  void ReplaceSelected(const Drawing& drawing);

  // The frame list file lines for "Save": "[DrawingList]", then
  // "DrawingName=" + k and the point line for each entry of the range,
  // numbered from 0. Empty when the range has nothing to write.
  std::vector<std::string> FrameFileLines(FrameSaveRange range) const;

 private:
  Status GrowTo(std::int32_t number);
  void FollowPageCount();

  std::vector<std::string> lines_;
  std::int32_t page_ = 0;
  std::int32_t slot_ = 0;
};

// The drawing list of a segment or frame list file: the pairs of a line whose
// text after its first "=" is the number n and point line n, read from
// `pairs`. A number that is not decimal or out of range stops the read.
// Each entry lands at `base` + n.
Status PlaceNumberedLines(std::span<const std::string> pairs, std::int32_t base,
                          SegmentDrawingList& list);

}  // namespace ravix
