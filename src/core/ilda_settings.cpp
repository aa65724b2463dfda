/*
 * Turns stored settings numbers into the reader's colour mode and the writer's frame format,
 * folding every unrecognised value into one fixed fallback.
 */
#include "core/ilda_settings.hpp"

namespace ravix {

IldaColours ReadIldaColoursSetting(const SettingsFile& settings, std::size_t line) {
  const std::int32_t value = settings.SettingsValue(line);
  // Only the two listed values pass through unchanged; every other number becomes kAuto.
  switch (static_cast<IldaColours>(value)) {
    case IldaColours::kStored:
    case IldaColours::kStandard:
      return static_cast<IldaColours>(value);
    default:
      return IldaColours::kAuto;
  }
}

IldaFormat ReadIldaFormatSetting(const SettingsFile& settings) {
  const auto format = static_cast<IldaFormat>(settings.SettingsValue(kSettingConverterIldaFormat));
  return format == IldaFormat::kTrueColour ? IldaFormat::kTrueColour : IldaFormat::kIndexed;
}

}  // namespace ravix
