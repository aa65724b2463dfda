/*
 * Checks how the ILDA colour and ILDA format settings read back from a SettingsFile, with stored
 * text outside the known choices falling back to the initial choice.
 */
#include "core/ilda_settings.hpp"

#include <gtest/gtest.h>

namespace ravix {
namespace {

TEST(IldaSettings, UnknownValuesReadAsTheInitialChoices) {
  struct Case {
    const char* line;
    IldaColours colours;
    IldaFormat format;
  };
  // Each row's text goes into both settings: among these, only "1" and "2" change the colour and
  // only "5" changes the format, while the empty line, "3", "-1" and "x" read as the initial
  // choices.
  const Case cases[] = {
      {"", IldaColours::kAuto, IldaFormat::kIndexed},
      {"0", IldaColours::kAuto, IldaFormat::kIndexed},
      {"1", IldaColours::kStored, IldaFormat::kIndexed},
      {"2", IldaColours::kStandard, IldaFormat::kIndexed},
      {"3", IldaColours::kAuto, IldaFormat::kIndexed},
      {"5", IldaColours::kAuto, IldaFormat::kTrueColour},
      {"-1", IldaColours::kAuto, IldaFormat::kIndexed},
      {"x", IldaColours::kAuto, IldaFormat::kIndexed},
  };
  for (const Case& c : cases) {
    SettingsFile settings;
    settings.SetSettingsLine(kSettingQuickPlayIldaColours, c.line);
    settings.SetSettingsLine(kSettingConverterIldaFormat, c.line);
    EXPECT_EQ(ReadIldaColoursSetting(settings, kSettingQuickPlayIldaColours), c.colours) << c.line;
    EXPECT_EQ(ReadIldaFormatSetting(settings), c.format) << c.line;
  }
}

}  // namespace
}  // namespace ravix
