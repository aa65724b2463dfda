/*
 * Reads a track's settings line as a controller. Non-empty text that is not a decimal number is
 * kept as an identity; otherwise SettingsValue gives a number that becomes "ezusb-N".
 */
#include "shows/show_track_device.hpp"

#include "core/text_lines.hpp"

namespace ravix {

std::optional<std::string> TrackIdentityOfLine(const SettingsFile& settings, std::size_t index) {
  std::string line = settings.SettingsLine(index);
  if (line.empty() || ParseDecimalInt(line))
    return std::nullopt;
  return line;
}

std::string TrackDeviceOfLine(const SettingsFile& settings, std::size_t index) {
  if (auto identity = TrackIdentityOfLine(settings, index))
    return std::move(*identity);
  const std::int32_t number = settings.SettingsValue(index);
  // A negative number means no controller: -1 gives an empty string, and 2 gives "ezusb-2".
  return number < 0 ? std::string() : "ezusb-" + std::to_string(number);
}

}  // namespace ravix
