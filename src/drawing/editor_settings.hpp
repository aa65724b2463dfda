#pragma once

#include <cstdint>

#include "core/settings_file.hpp"

namespace ravix {

inline constexpr std::int32_t kMinPointSpace = 1;
inline constexpr std::int32_t kMinPolygonSides = 3;
inline constexpr std::int32_t kMinGridSpacing = 1;

// The drawing editor's lines of "Ravix.ini", one row each: member, type,
// settings line, range and initial value. Colours keep the low 8 bits;
// spacings, Point Space and the sides are raised to their lower limits, so the
// grid and the shape generators always advance.
#define RAVIX_EDITOR_SETTINGS(FIELD)                                                               \
  FIELD(backgroundColour, std::uint8_t, kSettingBackgroundColour, 0, 255, 0)                       \
  FIELD(blankingColour, std::uint8_t, kSettingBlankingColour, 0, 255, 0)                           \
  FIELD(gridSpacingX, std::int32_t, kSettingGridSpacingX, kMinGridSpacing, kSettingsValueHighest,  \
        20)                                                                                        \
  FIELD(gridSpacingY, std::int32_t, kSettingGridSpacingY, kMinGridSpacing, kSettingsValueHighest,  \
        20)                                                                                        \
  FIELD(pointSpace, std::int32_t, kSettingPointSpace, kMinPointSpace, kSettingsValueHighest, 20)   \
  FIELD(polygonSides, std::int32_t, kSettingPolygonSides, kMinPolygonSides, kSettingsValueHighest, \
        5)

struct EditorSettings {
#define RAVIX_EDITOR_SETTING_VALUE(name, type, line, low, high, initial) type name = initial;
  RAVIX_EDITOR_SETTINGS(RAVIX_EDITOR_SETTING_VALUE)
#undef RAVIX_EDITOR_SETTING_VALUE
};

EditorSettings ReadEditorSettings(const SettingsFile& settings);
void WriteEditorSettings(SettingsFile& settings, const EditorSettings& values);

}  // namespace ravix
