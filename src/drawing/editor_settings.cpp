/*
 * Reads and writes the editor's settings lines by expanding the RAVIX_EDITOR_SETTINGS list once
 * per row, so adding a row there adds its read and write here.
 */
#include "drawing/editor_settings.hpp"

namespace ravix {

EditorSettings ReadEditorSettings(const SettingsFile& settings) {
  EditorSettings values;
// Each read passes the row's low and high limits to RangedSettingsValue, and the result replaces
// the member's initial value.
#define RAVIX_EDITOR_SETTING_READ(name, type, line, low, high, initial) \
  values.name = settings.RangedSettingsValue<type>(line, low, high);
  RAVIX_EDITOR_SETTINGS(RAVIX_EDITOR_SETTING_READ)
#undef RAVIX_EDITOR_SETTING_READ
  return values;
}

void WriteEditorSettings(SettingsFile& settings, const EditorSettings& values) {
#define RAVIX_EDITOR_SETTING_WRITE(name, type, line, low, high, initial) \
  settings.SetSettingsValue(line, values.name);
  RAVIX_EDITOR_SETTINGS(RAVIX_EDITOR_SETTING_WRITE)
#undef RAVIX_EDITOR_SETTING_WRITE
}

}  // namespace ravix
