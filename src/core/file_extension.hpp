#pragma once

#include <filesystem>
#include <string>

namespace ravix {

// Lower-case extension with its dot, e.g. ".ddr".
std::string LowerExtension(const std::filesystem::path& path);

}  // namespace ravix
