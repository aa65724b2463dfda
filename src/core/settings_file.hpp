#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/status.hpp"

namespace ravix {

// Line indexes of the values in "Ravix.ini". Only these odd lines carry
// values; every other line is kept exactly as loaded.
enum SettingsIndex : std::size_t {
  kSettingBackgroundColour = 1,
  kSettingBlankingColour = 3,
  kSettingGridSpacingX = 5,
  kSettingGridSpacingY = 7,
  kSettingPointSpace = 9,
  kSettingPolygonSides = 11,
  kSettingOffsetX = 13,
  kSettingOffsetY = 15,
  kSettingLocateAngle = 17,
  kSettingScanRateCode = 19,
  kSettingSizeX = 21,
  kSettingSizeY = 23,
  kSettingBlankDelay = 25,
  kSettingOutputPipe = 27,
  kSettingFrameInterval = 29,
  kSettingTextLargeSize = 31,
  kSettingQuickPlayOption = 33,
  kSettingMediaPlayerPath = 35,
  kSettingRedDepth = 37,
  kSettingGreenDepth = 39,
  kSettingBlueDepth = 41,
  kSettingBrightness = 43,
  kSettingShowList1 = 45,
  kSettingShowList2 = 47,
  kSettingShowList3 = 49,
  // The text window's controls, kept beyond line 49.
  kSettingTextWidthFactor = 51,
  kSettingTextHeightFactor = 53,
  kSettingTextWidthInterval = 55,
  kSettingTextHeightInterval = 57,
  kSettingTextFineFactor = 59,
  kSettingTextRollStep = 61,
  kSettingTextStayTime = 63,
  kSettingTextWindowCount = 65,
  // The ILDA choices of the converter and of Quick play.
  kSettingConverterIldaColours = 67,
  kSettingConverterIldaFormat = 69,
  kSettingQuickPlayIldaColours = 71,
  // The network controllers given by address, "KIND:HOST[:PORT]" each,
  // separated by spaces; the desktop program reads it and never rewrites it.
  kSettingGivenControllers = 73,
  // MIDI and OSC control: the OSC port and whether it listens beyond this
  // computer (1) or on 127.0.0.1 only (0).
  kSettingOscPort = 75,
  kSettingOscAllInterfaces = 77,
  // The identity of the master controller last chosen in the device lists;
  // empty until one is chosen.
  kSettingMasterController = 79,
};

inline constexpr std::size_t kSettingsLineCount = 80;

// The range of a value no control limits.
inline constexpr std::int32_t kSettingsValueLowest = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kSettingsValueHighest = std::numeric_limits<std::int32_t>::max();

// A value line: its label (written on the line before it when the file lacks
// one) and the initial position of the control that owns it.
struct SettingsValueLine {
  std::size_t index;
  const char* label;
  std::int32_t initial;
};

std::span<const SettingsValueLine> SettingsValueLines();

// True when no file is at `path` (a link may lead to none yet), so that a
// failed load only means the settings start at their initial positions. False
// when something is there (or cannot be looked at) that a load could not read.
bool SettingsFileMissing(const std::filesystem::path& path);

// The in-memory line list of "Ravix.ini".
class SettingsFile {
 public:
  // Reads the file into the line list (CR, LF or CR LF). A missing or unreadable
  // file leaves the list empty, so every value starts at its initial position.
  Status LoadSettings(const std::filesystem::path& path);
  // The same from the file's bytes.
  void ParseSettings(std::span<const std::uint8_t> bytes);

  // Writes the list with CR LF line ends, completing it first to all value
  // lines: a missing label gets its label, a missing value its initial position.
  Status SaveSettings(const std::filesystem::path& path) const;
  // The bytes SaveSettings writes.
  std::vector<std::uint8_t> EncodeSettings() const;

  // The line at `index`, empty when the list is shorter.
  std::string SettingsLine(std::size_t index) const;
  void SetSettingsLine(std::size_t index, std::string text);
  void SetSettingsValue(std::size_t index, std::int32_t value) {
    SetSettingsLine(index, std::to_string(value));
  }

  // The decimal value at `index`; the initial position of its control when the
  // line is missing or not a decimal integer.
  std::int32_t SettingsValue(std::size_t index) const;

  // SettingsValue limited to low..high; an 8-bit field keeps the low 8 bits of
  // the value before the limits apply.
  template <typename T>
  T RangedSettingsValue(std::size_t index, std::int32_t low, std::int32_t high) const {
    std::int32_t value = SettingsValue(index);
    if constexpr (sizeof(T) == 1)
      value &= 0xFF;
    return static_cast<T>(std::clamp(value, low, high));
  }

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> CompletedLines() const;
  std::vector<std::string> lines_;
};

}  // namespace ravix
