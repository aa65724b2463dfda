/*
 * Builds the port choices for the lamp download. FindLampPorts scans a tty class folder for names
 * of three families and keeps those that have a device entry. It sorts them by family and then by
 * number, and names the first five Com1 onward after the devFolder path. LampPortList cuts or pads
 * any list to exactly five entries.
 */
#include "download/serial_port_list.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <system_error>
#include <tuple>

namespace ravix {
namespace {

// The index in this array is the family's sort rank, so ttyUSB names come before ttyACM, which
// come before ttyS.
constexpr std::array<std::string_view, 3> kFamilies = {"ttyUSB", "ttyACM", "ttyS"};

struct Found {
  std::size_t family = 0;
  unsigned long number = 0;
  std::string name;
};

// The family and number of "ttyUSB3" and the like; false for other names.
bool Classify(const std::string& name, Found& found) {
  for (std::size_t f = 0; f < kFamilies.size(); ++f) {
    const std::string_view prefix = kFamilies[f];
    // A bare prefix such as "ttyS" carries no number and matches no family.
    if (!name.starts_with(prefix) || name.size() == prefix.size())
      continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    unsigned long number = 0;
    const auto [end, problem] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Trailing characters or overflow reject the name without trying later families; "ttyACM12"
    // gives family 1, number 12.
    if (problem != std::errc() || end != digits.data() + digits.size())
      return false;
    found = Found{f, number, name};
    return true;
  }
  return false;
}

}  // namespace

std::vector<SerialPortChoice> FindLampPorts(const std::filesystem::path& ttyClass,
                                            const std::filesystem::path& devFolder) {
  std::vector<Found> found;
  std::error_code error;
  // Iteration stops at the first error, so an unreadable folder yields an empty list.
  for (std::filesystem::directory_iterator it(ttyClass, error), end; !error && it != end;
       it.increment(error)) {
    Found entry;
    std::error_code linkError;
    if (Classify(it->path().filename().string(), entry) &&
        std::filesystem::exists(it->path() / "device", linkError)) {
      found.push_back(entry);
    }
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return std::tie(a.family, a.number) < std::tie(b.family, b.number);
  });
  std::vector<SerialPortChoice> ports;
  // Com numbers follow sorted position, not the device number: ttyUSB1, ttyUSB4 and ttyS0 become
  // Com1, Com2 and Com3.
  for (std::size_t i = 0; i < found.size() && i < kLampPortCount; ++i)
    ports.push_back(SerialPortChoice{"Com" + std::to_string(i + 1), devFolder / found[i].name});
  return ports;
}

std::vector<SerialPortChoice> LampPortList(std::vector<SerialPortChoice> found) {
  // Extra entries are dropped first, then missing ones are added with an empty device; two found
  // give Com1, Com2, then Com3 to Com5 empty.
  found.resize(std::min(found.size(), kLampPortCount));
  for (std::size_t i = found.size(); i < kLampPortCount; ++i)
    found.push_back(SerialPortChoice{"Com" + std::to_string(i + 1), {}});
  return found;
}

}  // namespace ravix
