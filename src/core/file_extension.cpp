#include "core/file_extension.hpp"

#include <algorithm>
#include <cctype>

namespace ravix {

// Lower-cases the extension byte by byte with std::tolower; a path without an extension gives an
// empty string.
std::string LowerExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace ravix
