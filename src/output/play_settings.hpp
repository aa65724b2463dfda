#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>

#include "core/settings_file.hpp"

namespace ravix {

// The settings line of a play setting that is not stored.
inline constexpr std::size_t kPlaySettingNotStored = std::numeric_limits<std::size_t>::max();

// The numeric play settings, one row each: member, type, settings line, the
// range of its control and its control's initial position.
//   offsetX, offsetY: offset of the output.
//   locateAngle: degrees about (128, 128).
//   scanRateCode: (250 - code) x 240 points per second.
//   sizeX, sizeY: 20 keeps the size.
//   outputPipe: pipe of every bulk write.
//   frameInterval: milliseconds between frame ticks.
//   redDepth .. brightness: percent.
//   invertX, invertY: the mirror flags, not stored.
#define RAVIX_PLAY_SETTINGS(FIELD)                                                    \
  FIELD(offsetX, std::int32_t, kSettingOffsetX, -256, 254, 0)                         \
  FIELD(offsetY, std::int32_t, kSettingOffsetY, -256, 254, 0)                         \
  FIELD(locateAngle, std::int32_t, kSettingLocateAngle, 0, 360, 0)                    \
  FIELD(scanRateCode, std::uint8_t, kSettingScanRateCode, 0, 230, 100)                \
  FIELD(sizeX, std::int32_t, kSettingSizeX, 0, 40, 20)                                \
  FIELD(sizeY, std::int32_t, kSettingSizeY, 0, 40, 20)                                \
  FIELD(blankDelay, std::uint8_t, kSettingBlankDelay, 0, 255, 100)                    \
  FIELD(outputPipe, std::uint8_t, kSettingOutputPipe, 0, 255, 0)                      \
  FIELD(frameInterval, std::int32_t, kSettingFrameInterval, 2, 1000, 2)               \
  FIELD(textLargeSize, std::int32_t, kSettingTextLargeSize, 0, 1, 0)                  \
  FIELD(quickPlayOption, std::int32_t, kSettingQuickPlayOption, kSettingsValueLowest, \
        kSettingsValueHighest, 0)                                                     \
  FIELD(redDepth, std::uint8_t, kSettingRedDepth, 0, 200, 100)                        \
  FIELD(greenDepth, std::uint8_t, kSettingGreenDepth, 0, 200, 100)                    \
  FIELD(blueDepth, std::uint8_t, kSettingBlueDepth, 0, 200, 100)                      \
  FIELD(brightness, std::uint8_t, kSettingBrightness, 0, 200, 100)                    \
  FIELD(invertX, bool, kPlaySettingNotStored, 0, 1, false)                            \
  FIELD(invertY, bool, kPlaySettingNotStored, 0, 1, false)

// A plain copy of the play settings, taken once per frame by a player.
// Defaults are the initial positions of the controls.
struct PlaySettingsValues {
#define RAVIX_PLAY_SETTING_VALUE(name, type, line, low, high, initial) type name = initial;
  RAVIX_PLAY_SETTINGS(RAVIX_PLAY_SETTING_VALUE)
#undef RAVIX_PLAY_SETTING_VALUE

  friend bool operator==(const PlaySettingsValues&, const PlaySettingsValues&) = default;
};

// The live settings every player reads while windows write them. Each field is
// an atomic used with relaxed ordering: a reader sees the old or the new value
// of a field, and a frame may mix old and new fields.
class PlaySettings {
 public:
#define RAVIX_PLAY_SETTING_ATOMIC(name, type, line, low, high, initial) \
  std::atomic<type> name{initial};
  RAVIX_PLAY_SETTINGS(RAVIX_PLAY_SETTING_ATOMIC)
#undef RAVIX_PLAY_SETTING_ATOMIC

  PlaySettingsValues Values() const;
  void Store(const PlaySettingsValues& values);

  std::string MediaPlayerPath() const;
  void SetMediaPlayerPath(std::string path);

 private:
  mutable std::mutex pathMutex_;
  std::string mediaPlayerPath_;
};

// Settings lines 13..43: decimal values, the 8-bit fields keeping the low 8
// bits, then each value limited to its control's range. The mirror flags are
// not stored and stay as they are.
void LoadPlaySettings(const SettingsFile& file, PlaySettings& settings);

// Writes the stored fields back as decimal text, the media player path as text.
void SavePlaySettings(const PlaySettings& settings, SettingsFile& file);

}  // namespace ravix
