/*
 * Formats a byte count as the size label and its hint. UnitOf picks bytes, kilobytes or megabytes,
 * and CutValue writes the quotient with at most two truncated decimals.
 */
#include "shows/show_size_text.hpp"

namespace ravix {
namespace {

constexpr std::uintmax_t kKilobyte = 1024;
constexpr std::uintmax_t kMegabyte = 1024 * 1024;

// bytes / unit (a power of two, so its decimals end) written out and cut two
// digits after the point.
std::string CutValue(std::uintmax_t bytes, std::uintmax_t unit) {
  std::string text = std::to_string(bytes / unit);
  std::uintmax_t rest = bytes % unit;
  if (rest == 0)
    return text;
  text += '.';
  // Long division by unit gives each digit, cut rather than rounded, and stops early once the
  // remainder is 0. So 1536 bytes give "1.5", while 1034 bytes give "1.00".
  for (int digit = 0; digit < 2 && rest != 0; ++digit) {
    rest *= 10;
    text += static_cast<char>('0' + rest / unit);
    rest %= unit;
  }
  return text;
}

std::uintmax_t UnitOf(std::uintmax_t bytes) {
  // Only more than 1024 whole kilobytes means MB, so 1048576 bytes give "1024 KB" and MB starts at
  // 1049600.
  if (bytes / kKilobyte > 1024)
    return kMegabyte;
  return bytes / kKilobyte >= 1 ? kKilobyte : 1;
}

}  // namespace

std::string ShowSizeText(std::uintmax_t bytes) {
  switch (UnitOf(bytes)) {
    case kMegabyte:
      return CutValue(bytes, kMegabyte) + " MB";
    case kKilobyte:
      return CutValue(bytes, kKilobyte) + " KB";
    default:
      return std::to_string(bytes) + " Byte";
  }
}

std::string ShowSizeHint(std::uintmax_t bytes) {
  if (UnitOf(bytes) == 1)
    return ShowSizeText(bytes);
  return ShowSizeText(bytes) + "(" + std::to_string(bytes) + " Byte)";
}

}  // namespace ravix
