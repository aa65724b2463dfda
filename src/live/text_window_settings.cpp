/*
 * Reads and writes the text window's eight values through one table, kLines, which pairs each
 * settings line with the range of its control and a pointer to the TextWindowValues member it
 * fills. Reading clamps each stored value into its range, while writing stores the members
 * unchanged.
 */
#include "live/text_window_settings.hpp"

#include <algorithm>

#include "live/rolling_text_model.hpp"

namespace ravix {
namespace {

// A value line and the control whose range limits it.
struct TextWindowLine {
  std::size_t index;
  const TextControlRange& range;
  // Pointer to the member this line fills, so one loop can serve all eight fields.
  std::int32_t TextWindowValues::*value;
};

constexpr TextWindowLine kLines[] = {
    {kSettingTextWidthFactor, kCharacterFactorRange, &TextWindowValues::widthFactor},
    {kSettingTextHeightFactor, kCharacterFactorRange, &TextWindowValues::heightFactor},
    {kSettingTextWidthInterval, kIntervalFactorRange, &TextWindowValues::widthInterval},
    {kSettingTextHeightInterval, kIntervalFactorRange, &TextWindowValues::heightInterval},
    {kSettingTextFineFactor, kFineFactorRange, &TextWindowValues::fine},
    {kSettingTextRollStep, kRollStepRange, &TextWindowValues::rollStep},
    {kSettingTextStayTime, kStayTimeRange, &TextWindowValues::stayTime},
    {kSettingTextWindowCount, kWindowCountRange, &TextWindowValues::windowCount},
};

}  // namespace

TextWindowValues ReadTextWindowSettings(const SettingsFile& settings) {
  TextWindowValues values;
  for (const TextWindowLine& line : kLines) {
    // A stored value outside the range is pulled to the nearest end: with a range of 1 to 8, a
    // stored 12 reads as 8 and a stored -3 reads as 1.
    values.*line.value =
        std::clamp(settings.SettingsValue(line.index), line.range.minimum, line.range.maximum);
  }
  return values;
}

void WriteTextWindowSettings(SettingsFile& settings, const TextWindowValues& values) {
  for (const TextWindowLine& line : kLines)
    settings.SetSettingsValue(line.index, values.*line.value);
}

}  // namespace ravix
