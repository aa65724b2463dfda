#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace ravix {

enum class DialogAnswer { kYes, kNo, kCancel };

// What a file dialog offers.
struct FileDialogRequest {
  enum class Kind { kOpen, kSave };
  Kind kind = Kind::kOpen;
  std::string filter;            // "drawing files(*.ddr)|*.ddr"
  std::string defaultExtension;  // without the dot; empty for none
  std::filesystem::path startFolder;
  bool overwritePrompt = false;
};

// A file a dialog returned exists as a regular file (false on any error).
inline bool ChosenFileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace ravix
