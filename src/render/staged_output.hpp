#pragma once

#include <filesystem>
#include <string>

#include "core/status.hpp"

namespace ravix {

// Output written under a temporary name in the target's folder and moved onto
// the target only by Commit. Destroyed uncommitted, it removes what was
// written; the target stays as it was until then.
class StagedOutput {
 public:
  enum class Kind { File, Folder };

  // Creates the temporary file or folder; `error` is set when that fails or
  // the target exists as the other kind.
  StagedOutput(std::filesystem::path target, Kind kind, std::string* error);
  ~StagedOutput();
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;

  const std::filesystem::path& target() const { return target_; }
  // Where to write: empty when construction failed.
  const std::filesystem::path& temporary() const { return temporary_; }

  // Flushes what was written to disk and moves it onto the target, replacing
  // an old file or folder.
  Status Commit();

 private:
  std::filesystem::path target_;
  Kind kind_;
  std::filesystem::path temporary_;
  bool committed_ = false;
};

}  // namespace ravix
