/*
 * Carries a player's frame to the window preview as text. AppendPreviewPoint writes each point
 * into a line that PreviewLineBuilder reuses from frame to frame. PublishTo swaps the finished
 * lines into the mutex-guarded PreviewLines, and the preview side copies them out.
 * SegmentPreviewDrawing parses that copy back into points, mirrored into the picture's 0..255
 * range.
 */
#include "segments/preview_lines.hpp"

#include <algorithm>
#include <charconv>

#include "core/point_line.hpp"

namespace ravix {
namespace {

void AppendNumber(std::string& line, std::int32_t value) {
  // Twelve characters hold any int32 in decimal, so to_chars cannot run out of room.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  line.append(digits, end);
}

}  // namespace

void AppendPreviewPoint(std::string& line, std::int32_t x, std::int32_t y, std::int32_t z,
                        std::uint8_t colour, bool blanked) {
  AppendNumber(line, x);
  line += ',';
  AppendNumber(line, y);
  line += ',';
  AppendNumber(line, z);
  line += ',';
  AppendNumber(line, colour);
  line += ",0,";
  line += blanked ? '1' : '0';
  line += '|';
}

void PreviewLines::Publish(std::vector<std::string>& lines) {
  std::lock_guard lock(mutex_);
  lines_.swap(lines);
}

std::vector<std::string> PreviewLines::Copy() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::string& PreviewLineBuilder::NextLine() {
  // Lines past count_ are kept for reuse, so a new string is added only when a frame has more
  // objects than every earlier frame.
  if (count_ == lines_.size())
    lines_.emplace_back();
  std::string& line = lines_[count_++];
  line.clear();
  return line;
}

void PreviewLineBuilder::PublishTo(PreviewLines& target) {
  // Trimming to count_ drops stale lines of a larger earlier frame; after the swap, lines_ holds
  // the previously published lines, which become the next frame's buffers.
  lines_.resize(count_);
  target.Publish(lines_);
  count_ = 0;
}

Drawing SegmentPreviewDrawing(const std::vector<std::string>& lines) {
  Drawing shown;
  Drawing parsed;
  for (const std::string& line : lines) {
    (void)ParsePointLine(line, parsed);  // the points before a fault still show
    for (DrawingObject& object : parsed) {
      for (LaserPoint& p : object) {
        // Mirroring and clamping: x 0 becomes 255, x 255 becomes 0, and x 300 gives -45, which is
        // clamped to 0.
        p.x = std::clamp(255 - p.x, 0, 255);
        p.y = std::clamp(255 - p.y, 0, 255);
      }
      shown.push_back(std::move(object));
    }
  }
  return shown;
}

}  // namespace ravix
