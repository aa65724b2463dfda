#include "render/staged_output.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ravix {
namespace {

std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// The mode of the target being replaced, else the usual one for new output
// (mkstemp and mkdtemp create private ones).
mode_t ModeFor(const std::filesystem::path& target, StagedOutput::Kind kind) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0)
    return existing.st_mode & 07777;
  return kind == StagedOutput::Kind::File ? 0644 : 0755;
}

// Writes `path` to disk; with `withContents`, the files in it too (the whole
// file system is flushed once rather than every file on its own).
bool Flush(const std::filesystem::path& path, bool withContents) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool flushed = (withContents ? ::syncfs(fd) : ::fsync(fd)) == 0 || errno == EINVAL;
  ::close(fd);
  return flushed;
}

}  // namespace

StagedOutput::StagedOutput(std::filesystem::path target, Kind kind, std::string* error)
    : target_(std::move(target)), kind_(kind) {
  std::error_code ignored;
  const auto status = std::filesystem::status(target_, ignored);
  if (kind_ == Kind::File && std::filesystem::is_directory(status)) {
    *error = "cannot write " + target_.string() + ": it is a folder";
    return;
  }
  if (kind_ == Kind::Folder && std::filesystem::exists(status) &&
      !std::filesystem::is_directory(status)) {
    *error = "cannot write " + target_.string() + ": it is a file, not a folder";
    return;
  }
  const mode_t mode = ModeFor(target_, kind_);
  std::string pattern = (FolderOf(target_) / ".ravix-XXXXXX").string();
  if (kind_ == Kind::File) {
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
      *error = ErrnoText("cannot write", target_);
      return;
    }
    temporary_ = pattern;
    const bool ready = ::fchmod(fd, mode) == 0;
    ::close(fd);
    if (!ready)
      *error = ErrnoText("cannot write", target_);
    return;
  }
  if (::mkdtemp(pattern.data()) == nullptr) {
    *error = ErrnoText("cannot write", target_);
    return;
  }
  temporary_ = pattern;
  if (::chmod(temporary_.c_str(), mode) != 0)
    *error = ErrnoText("cannot write", target_);
}

StagedOutput::~StagedOutput() {
  if (committed_ || temporary_.empty())
    return;
  std::error_code ignored;
  std::filesystem::remove_all(temporary_, ignored);
}

Status StagedOutput::Commit() {
  if (!Flush(temporary_, kind_ == Kind::Folder))
    return Status::Failure(ErrnoText("cannot write", target_));
  // A folder cannot be renamed over a folder with files: the old one is moved
  // aside first, and back if the new one cannot take its place.
  std::filesystem::path aside;
  if (kind_ == Kind::Folder && std::filesystem::exists(target_)) {
    aside = temporary_;
    aside += "-old";
    if (::rename(target_.c_str(), aside.c_str()) != 0)
      return Status::Failure(ErrnoText("cannot replace", target_));
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Status failure = Status::Failure(ErrnoText("cannot replace", target_));
    if (!aside.empty())
      ::rename(aside.c_str(), target_.c_str());
    return failure;
  }
  committed_ = true;
  std::error_code ignored;
  if (!aside.empty())
    std::filesystem::remove_all(aside, ignored);
  if (!Flush(FolderOf(target_), false))
    return Status::Failure(ErrnoText("cannot flush the folder of", target_));
  return {};
}

}  // namespace ravix
