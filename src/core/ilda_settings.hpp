#pragma once

#include <cstddef>

#include "core/ilda_colours.hpp"
#include "core/ilda_file.hpp"
#include "core/settings_file.hpp"

namespace ravix {

// A window's "Colours" choice kept at `line`; "Auto" for a value that is none
// of the choices.
IldaColours ReadIldaColoursSetting(const SettingsFile& settings, std::size_t line);

// The converter's "ILDA format"; format 0 for a value other than 0 and 5.
IldaFormat ReadIldaFormatSetting(const SettingsFile& settings);

}  // namespace ravix
