/*
 * Loads, saves, copies and stores the play settings from the one RAVIX_PLAY_SETTINGS table, so
 * each setting's member, atomic, settings line and range are visited together in table order.
 * Values and Store move whole snapshots between the atomics and the plain struct, and
 * LoadPlaySettings starts from the current values so that fields that are not stored keep theirs.
 */
#include "output/play_settings.hpp"

namespace ravix {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// One row of RAVIX_PLAY_SETTINGS.
template <typename T>
struct PlaySettingField {
  // Member pointers into the plain copy and into the live atomics, so one generic lambda serves
  // every row whatever its type.
  T PlaySettingsValues::*value;
  std::atomic<T> PlaySettings::*live;
  std::size_t line;
  std::int32_t low;
  std::int32_t high;

  // The mirror flags carry kPlaySettingNotStored and are skipped on both load and save.
  bool stored() const { return line != kPlaySettingNotStored; }
};

// Calls `visit` with every row, in order.
template <typename Visit>
void ForEachPlaySetting(Visit visit) {
#define RAVIX_PLAY_SETTING_ROW(name, type, line, low, high, initial) \
  visit(PlaySettingField<type>{&PlaySettingsValues::name, &PlaySettings::name, line, low, high});
  RAVIX_PLAY_SETTINGS(RAVIX_PLAY_SETTING_ROW)
#undef RAVIX_PLAY_SETTING_ROW
}

}  // namespace

PlaySettingsValues PlaySettings::Values() const {
  PlaySettingsValues v;
  ForEachPlaySetting(
      [&](const auto& field) { v.*field.value = (this->*field.live).load(kRelaxed); });
  return v;
}

void PlaySettings::Store(const PlaySettingsValues& v) {
  ForEachPlaySetting(
      [&](const auto& field) { (this->*field.live).store(v.*field.value, kRelaxed); });
}

std::string PlaySettings::MediaPlayerPath() const {
  std::lock_guard lock(pathMutex_);
  return mediaPlayerPath_;
}

void PlaySettings::SetMediaPlayerPath(std::string path) {
  std::lock_guard lock(pathMutex_);
  mediaPlayerPath_ = std::move(path);
}

void LoadPlaySettings(const SettingsFile& file, PlaySettings& settings) {
  // Starting from the live values keeps the unstored mirror flags as they are when the whole copy
  // is stored back.
  PlaySettingsValues v = settings.Values();
  ForEachPlaySetting([&](const auto& field) {
    using Value = std::remove_reference_t<decltype(v.*field.value)>;
    if (field.stored())
      v.*field.value = file.RangedSettingsValue<Value>(field.line, field.low, field.high);
  });
  settings.Store(v);
  settings.SetMediaPlayerPath(file.SettingsLine(kSettingMediaPlayerPath));
}

void SavePlaySettings(const PlaySettings& settings, SettingsFile& file) {
  const PlaySettingsValues v = settings.Values();
  ForEachPlaySetting([&](const auto& field) {
    if (field.stored())
      file.SetSettingsValue(field.line, v.*field.value);
  });
  file.SetSettingsLine(kSettingMediaPlayerPath, settings.MediaPlayerPath());
}

}  // namespace ravix
