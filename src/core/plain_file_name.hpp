#pragma once

#include <string_view>

namespace ravix {

// Shown when a typed name would leave its workspace folder.
inline constexpr const char* kNameRefusedText =
    "A name must not hold \"/\" or \"\\\", nor be \".\" or \"..\"";

// A name typed for a new file stays inside its folder: it holds no path
// separator ('/', or '\' as stored names use it) and is not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace ravix
