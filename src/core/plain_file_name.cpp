/*
 * Rejects every separator character and the two dot-only directory names.
 */
#include "core/plain_file_name.hpp"

namespace ravix {

bool IsPlainFileName(std::string_view name) {
  return name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace ravix
