/*
 * Finds the program's folder and maps stored names to paths under the workspace root. When the
 * exact file is missing, it falls back to a single case-insensitive match.
 */
#include "core/workspace.hpp"

#include <string>
#include <system_error>

#include "core/text_lines.hpp"

namespace ravix {

std::filesystem::path ProgramFolder() {
  std::error_code error;
  // On Linux /proc/self/exe links to the running executable; when it cannot be read, the current
  // folder is used instead.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    return std::filesystem::current_path();
  return program.parent_path();
}

std::filesystem::path StoredNameToPath(std::string_view storedName) {
  std::string name(storedName);
  for (char& c : name) {
    if (c == '\\')
      c = '/';
  }
  return std::filesystem::path(name);
}

std::filesystem::path Workspace::ItemFile(std::string_view folder,
                                          std::string_view storedName) const {
  const std::filesystem::path exact = File(folder, storedName);
  std::error_code error;
  if (std::filesystem::exists(exact, error))
    return exact;
  std::filesystem::path match;
  // If the parent folder cannot be read, the iterator starts at its end, match stays empty and the
  // exact path comes back.
  for (const auto& entry : std::filesystem::directory_iterator(exact.parent_path(), error)) {
    if (!EqualsIgnoringCase(entry.path().filename().string(), exact.filename().string()))
      continue;
    if (!match.empty())
      return exact;  // more than one: none is meant
    match = entry.path();
  }
  return match.empty() ? exact : match;
}

}  // namespace ravix
