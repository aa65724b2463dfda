/*
 * Keeps a settings file as its raw text lines and reads numeric values from them by line index. A
 * fixed table gives each known value line its index, label and initial number. Lines missing from
 * a short file are filled from that table when the file is encoded or when a later line is set. A
 * missing or non-numeric value reads as the table's initial number.
 */
#include "core/settings_file.hpp"

#include <algorithm>
#include <array>
#include <system_error>

#include "core/byte_file.hpp"
#include "core/text_lines.hpp"

namespace ravix {
namespace {

// Each entry's index names a value line; DefaultLine treats the line just before it as that
// value's label line.
constexpr std::array<SettingsValueLine, 40> kValueLines = {{
    {kSettingBackgroundColour, "Background colour", 0},
    {kSettingBlankingColour, "Blanking colour", 243},
    {kSettingGridSpacingX, "Grid spacing X", 20},
    {kSettingGridSpacingY, "Grid spacing Y", 20},
    {kSettingPointSpace, "Point Space", 20},
    {kSettingPolygonSides, "Sides of polygon", 5},
    {kSettingOffsetX, "Horizontal offset", 0},
    {kSettingOffsetY, "Vertical offset", 0},
    {kSettingLocateAngle, "Locate angle", 0},
    {kSettingScanRateCode, "Scan rate", 100},
    {kSettingSizeX, "Horizontal size", 20},
    {kSettingSizeY, "Vertical Size", 20},
    {kSettingBlankDelay, "Blank delay", 100},
    {kSettingOutputPipe, "Output pipe", 0},
    {kSettingFrameInterval, "ILDA frame interval", 2},
    {kSettingTextLargeSize, "Large size", 0},
    {kSettingQuickPlayOption, "Quick play option", 0},
    {kSettingMediaPlayerPath, "Media player path", 0},
    {kSettingRedDepth, "Red depth", 100},
    {kSettingGreenDepth, "Green depth", 100},
    {kSettingBlueDepth, "Blue depth", 100},
    {kSettingBrightness, "Brightness", 100},
    {kSettingShowList1, "Show track 1 list", 0},
    {kSettingShowList2, "Show track 2 list", 0},
    {kSettingShowList3, "Show track 3 list", 0},
    {kSettingTextWidthFactor, "Charactor width  factor", 4},
    {kSettingTextHeightFactor, "Charactor height factor", 4},
    {kSettingTextWidthInterval, "Width interval factor", 4},
    {kSettingTextHeightInterval, "Heigh interval factor", 4},
    {kSettingTextFineFactor, "Fine/ Coarse  factor", 3},
    {kSettingTextRollStep, "Rolling step", 5},
    {kSettingTextStayTime, "Stay time", 2},
    {kSettingTextWindowCount, "Rows or columns", 4},
    {kSettingConverterIldaColours, "Converter ILDA colours", 0},
    {kSettingConverterIldaFormat, "Converter ILDA format", 0},
    {kSettingQuickPlayIldaColours, "Quick play ILDA colours", 0},
    {kSettingGivenControllers, "Controllers given by address", 0},
    {kSettingOscPort, "OSC port", 7700},
    {kSettingOscAllInterfaces, "OSC on all interfaces", 0},
    {kSettingMasterController, "Master controller", 0},
}};

// A linear search over the table, returning nullptr for an index that is not a value line.
const SettingsValueLine* FindValueLine(std::size_t index) {
  const auto it = std::find_if(kValueLines.begin(), kValueLines.end(),
                               [index](const SettingsValueLine& v) { return v.index == index; });
  return it == kValueLines.end() ? nullptr : &*it;
}

// What a line holds in a file that lacks it.
std::string DefaultLine(std::size_t index) {
  if (const SettingsValueLine* value = FindValueLine(index)) {
    // These three lines default to empty text instead of their table number.
    const bool text = index == kSettingMediaPlayerPath || index == kSettingGivenControllers ||
                      index == kSettingMasterController;
    return text ? std::string() : std::to_string(value->initial);
  }
  if (const SettingsValueLine* value = FindValueLine(index + 1))
    return value->label;
  return std::string();
}

}  // namespace

std::span<const SettingsValueLine> SettingsValueLines() {
  return kValueLines;
}

bool SettingsFileMissing(const std::filesystem::path& path) {
  std::error_code error;
  // Only a definite not-found counts as missing; any other failure to query the path reports it as
  // present.
  return std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found;
}

Status SettingsFile::LoadSettings(const std::filesystem::path& path) {
  // Clearing first means a failed read leaves no lines, so every value then falls back to its
  // initial number.
  lines_.clear();
  std::string error;
  const auto bytes = ReadWholeFile(path, &error);
  if (!bytes)
    return Status::Failure(error);
  ParseSettings(*bytes);
  return {};
}

void SettingsFile::ParseSettings(std::span<const std::uint8_t> bytes) {
  lines_ = SplitLines(bytes);
}

std::vector<std::string> SettingsFile::CompletedLines() const {
  // Only the copy is completed; lines_ keeps its own length, and lines past kSettingsLineCount are
  // kept.
  std::vector<std::string> lines = lines_;
  for (std::size_t i = lines.size(); i < kSettingsLineCount; ++i)
    lines.push_back(DefaultLine(i));
  return lines;
}

std::vector<std::uint8_t> SettingsFile::EncodeSettings() const {
  return JoinLinesCrLf(CompletedLines());
}

Status SettingsFile::SaveSettings(const std::filesystem::path& path) const {
  return WriteFileAtomically(path, EncodeSettings());
}

std::string SettingsFile::SettingsLine(std::size_t index) const {
  // Unlike SettingsValue, a missing line reads as empty text here, not as its default.
  return index < lines_.size() ? lines_[index] : std::string();
}

void SettingsFile::SetSettingsLine(std::size_t index, std::string text) {
  while (lines_.size() <= index)
    lines_.push_back(DefaultLine(lines_.size()));
  lines_[index] = std::move(text);
}

std::int32_t SettingsFile::SettingsValue(std::size_t index) const {
  if (index < lines_.size()) {
    // A line that is present but is not a decimal number falls back just like an absent one, and a
    // line missing from the table reads as 0.
    if (const auto value = ParseDecimalInt(lines_[index]))
      return *value;
  }
  const SettingsValueLine* value = FindValueLine(index);
  return value ? value->initial : 0;
}

}  // namespace ravix
