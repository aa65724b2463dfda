#include "core/byte_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace ravix {
namespace {

std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file a write to `path` replaces: `path` itself, or the end of the chain
// of symbolic links it starts. Empty (and `error` set) on a link loop.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path, std::string* error) {
  constexpr int kMaxLinks = 40;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
      return path;
    std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) {
      *error = ErrnoText("cannot write", path);
      return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    path = path.parent_path() / target;  // an absolute target replaces the folder
  }
  errno = ELOOP;
  *error = ErrnoText("cannot write", path);
  return std::nullopt;
}

// Makes a rename in `folder` durable. False only when the flush itself fails;
// a folder that cannot be opened or does not take fsync is left as it is.
bool SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0)
    return true;
  return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

}  // namespace

std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](std::string text) -> std::optional<Bytes> {
    if (error)
      *error = std::move(text);
    return std::nullopt;
  };
  // O_NONBLOCK keeps the open of a FIFO or a device from waiting; a regular
  // file reads the same either way.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0)
    return fail(ErrnoText("cannot open", path));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0)
    return fail(ErrnoText("cannot read", path));
  if (!S_ISREG(info.st_mode))
    return fail("not a regular file: " + path.string());
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxReadFileBytes) {
    return fail("file too large: " + path.string());
  }
  Bytes bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return fail(ErrnoText("cannot read", path));
    }
    if (n == 0)
      break;  // the file shrank while being read
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
  std::string linkError;
  const std::optional<std::filesystem::path> resolved = FollowLinks(path, &linkError);
  if (!resolved)
    return Status::Failure(linkError);
  const std::filesystem::path& target = *resolved;
  // mkstemp creates 0600: keep the mode of the file being replaced, else 0644.
  mode_t mode = 0644;
  if (struct stat existing{}; ::stat(target.c_str(), &existing) == 0) {
    // Checked on the bits: access() lets root write anything.
    if (S_ISREG(existing.st_mode) && (existing.st_mode & 0222) == 0)
      return Status::Failure("cannot replace " + path.string() + ": the file is read-only");
    mode = existing.st_mode & 07777;
  }

  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string pattern = (folder / ".ravix-XXXXXX").string();
  FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (fd.get() < 0)
    return Status::Failure(ErrnoText("cannot write", path));
  const std::filesystem::path temporary(pattern);

  auto abandon = [&](const char* what) {
    Status failure = Status::Failure(ErrnoText(what, path));
    if (fd.get() >= 0)
      ::close(fd.release());
    ::unlink(temporary.c_str());
    return failure;
  };
  if (::fchmod(fd.get(), mode) != 0 || !WriteAll(fd.get(), data) || ::fsync(fd.get()) != 0)
    return abandon("cannot write");
  if (::close(fd.release()) != 0)
    return abandon("cannot write");
  if (::rename(temporary.c_str(), target.c_str()) != 0)
    return abandon("cannot replace");
  if (!SyncFolder(folder))
    return Status::Failure(ErrnoText("cannot flush the folder of", path));
  return {};
}

}  // namespace ravix
