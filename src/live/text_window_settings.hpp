#pragma once

#include <cstdint>

#include "core/settings_file.hpp"

namespace ravix {

// The text window's controls as "Ravix.ini" keeps them (beyond line 49;
// "Large size" is the play setting of line 31).
struct TextWindowValues {
  std::int32_t widthFactor = 4;
  std::int32_t heightFactor = 4;
  std::int32_t widthInterval = 4;
  std::int32_t heightInterval = 4;
  std::int32_t fine = 3;
  std::int32_t rollStep = 5;
  std::int32_t stayTime = 2;
  std::int32_t windowCount = 4;
};

// Each value limited to its control's range.
TextWindowValues ReadTextWindowSettings(const SettingsFile& settings);
void WriteTextWindowSettings(SettingsFile& settings, const TextWindowValues& values);

}  // namespace ravix
