#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/settings_file.hpp"

namespace ravix {

// A show track's settings line keeps the number of its USB controller or, for
// a network controller, its identity.

// The identity the line keeps; empty when it is empty or a number.
std::optional<std::string> TrackIdentityOfLine(const SettingsFile& settings, std::size_t index);

// The driver name the line leads to: the identity, or "ezusb-" + the number
// (its initial 0 when the line is missing); empty for a negative number.
std::string TrackDeviceOfLine(const SettingsFile& settings, std::size_t index);

}  // namespace ravix
