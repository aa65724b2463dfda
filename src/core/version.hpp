#pragma once

namespace ravix {

// The project version, given by the build.
inline constexpr const char* kVersion = RAVIX_VERSION;

}  // namespace ravix
