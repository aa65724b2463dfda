/*
 * Gives a track item's play time in show clock ticks. A segment's time comes from SegmentDuration,
 * and a frame list's time is half its line count. time is zeroed first, so a failure leaves 0.
 */
#include "shows/show_item_time.hpp"

#include "core/byte_file.hpp"
#include "core/text_lines.hpp"
#include "segments/segment_file.hpp"

namespace ravix {

Status SegmentItemTime(const std::filesystem::path& file, std::int32_t& time) {
  time = 0;
  return SegmentDuration(file, time);
}

Status FrameListItemTime(const std::filesystem::path& file, std::int32_t& time) {
  time = 0;
  std::string error;
  const std::optional<Bytes> bytes = ReadWholeFile(file, &error);
  if (!bytes)
    return Status::Failure(error);
  // Integer division drops an odd last line: 7 lines give 3.
  time = static_cast<std::int32_t>(SplitLines(*bytes).size() / 2);
  return {};
}

}  // namespace ravix
