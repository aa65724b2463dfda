/*
 * Covers WriteFileAtomically and ReadWholeFile. A write must replace the file's bytes whole and
 * leave no extra entry behind, which the tests count directly or look for as names starting with
 * .ravix-. A failed write must leave the target as it was. A read returns the bytes or false with
 * an error text, and must refuse anything that is not a regular file at once instead of blocking
 * on it.
 */
#include "core/byte_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Counts the folder's direct entries only. One entry after a write shows that no temporary file
// was left next to the target.
std::size_t EntryCount(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

TEST(ByteFile, ReplacesTheWholeFile) {
  TempFolder folder;
  const auto path = folder / "f.bin";
  WriteBytes(path, Bytes(100, 7));
  ASSERT_TRUE(WriteFileAtomically(path, Bytes{1, 2, 3}));
  EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

TEST(ByteFile, FailedReplaceLeavesTargetAndNoTemporary) {
  TempFolder folder;
  const auto target = folder / "busy";
  // A non-empty directory in place of the file makes the replace fail. The error must name it, the
  // directory must survive and the folder must still hold one entry.
  std::filesystem::create_directory(target);
  WriteBytes(target / "inside", Bytes{9});
  const Status status = WriteFileAtomically(target, Bytes{1, 2, 3});
  EXPECT_FALSE(status);
  EXPECT_NE(status.error().find("busy"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(EntryCount(folder.path()), 1u);

  // A missing parent folder also fails.
  EXPECT_FALSE(WriteFileAtomically(folder / "missing" / "f.bin", Bytes{1}));
}

TEST(ByteFile, ReadReportsMissingFilesAndFolders) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(ReadWholeFile(folder / "missing", &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  // The error out-parameter is optional, and a folder is refused.
  EXPECT_FALSE(ReadWholeFile(folder.path()));
  WriteBytes(folder / "empty", Bytes{});
  // An empty file is a successful read of zero bytes, not a failure.
  const auto empty = ReadWholeFile(folder / "empty");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(ByteFile, ReadRefusesFifosFoldersAndDevicesWithoutWaiting) {
  TempFolder folder;
  const auto fifo = folder / "x.sec";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  for (const std::filesystem::path& path :
       {fifo, folder.path(), std::filesystem::path("/dev/null")}) {
    // The read runs on another thread, so an open that blocks cannot hang the test past the
    // 2-second wait.
    auto read = std::async(std::launch::async, [path] {
      std::string error;
      return ReadWholeFile(path, &error) ? std::string("read") : error;
    });
    const bool done = read.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    if (!done)  // a writer ends the open that waits
      ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
    EXPECT_TRUE(done) << path << " blocks the reader";
    EXPECT_EQ(read.get(), "not a regular file: " + path.string());
  }
}

// Each case prepares `target` (and what it leads to) in the folder and names
// the file whose bytes the write must replace.
TEST(ByteFile, ReplaceFollowsLinksTakesLongNamesAndRefusesReadOnlyFiles) {
  struct Case {
    const char* name;
    std::filesystem::path (*prepare)(const TempFolder& folder);  // returns the target
    // For "" the target itself is checked. A null value expects a refusal that mentions read-only
    // and leaves the old bytes in place.
    const char* replaced;  // the file that gets the new bytes ("" the target), null when refused
  };
  const Case cases[] = {
      {"link to a file in the same folder",
       [](const TempFolder& f) {
         std::filesystem::create_symlink("real.ini", f / "Ravix.ini");
         return f / "Ravix.ini";
       },
       "real.ini"},
      {"chain of links into another folder",
       [](const TempFolder& f) {
         std::filesystem::create_directory(f / "shared");
         WriteBytes(f / "shared" / "real.ini", Bytes{5});
         std::filesystem::create_symlink("shared/real.ini", f / "middle");
         std::filesystem::create_symlink(f / "middle", f / "Ravix.ini");
         return f / "Ravix.ini";
       },
       "shared/real.ini"},
      {"link to a file not there yet",
       [](const TempFolder& f) {
         // The link is left dangling, so the write has to create real.ini through it.
         std::filesystem::create_symlink("real.ini", f / "Ravix.ini");
         std::filesystem::remove(f / "real.ini");
         return f / "Ravix.ini";
       },
       "real.ini"},
      {"name of 250 bytes",
       [](const TempFolder& f) { return f / (std::string(246, 'n') + ".ild"); }, ""},
      {"read-only file",
       [](const TempFolder& f) {
         chmod((f / "real.ini").c_str(), 0444);
         return f / "real.ini";
       },
       nullptr},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteBytes(folder / "real.ini", Bytes{9, 9});
    const std::filesystem::path target = c.prepare(folder);
    const bool wasLink = std::filesystem::is_symlink(target);
    const Status status = WriteFileAtomically(target, Bytes{1, 2, 3});
    // A link must stay a link: the write goes through it to the file it leads to rather than
    // replacing it.
    EXPECT_EQ(std::filesystem::is_symlink(target), wasLink) << c.name;
    if (!c.replaced) {
      EXPECT_FALSE(status) << c.name;
      EXPECT_NE(status.error().find("read-only"), std::string::npos) << status.error();
      EXPECT_EQ(ReadBytes(target), (Bytes{9, 9})) << c.name;
      continue;
    }
    ASSERT_TRUE(status) << c.name << ": " << status.error();
    EXPECT_EQ(ReadBytes(target), (Bytes{1, 2, 3})) << c.name;
    // Reads the file the link leads to, or the target itself for "".
    EXPECT_EQ(ReadBytes(*c.replaced ? folder / c.replaced : target), (Bytes{1, 2, 3})) << c.name;
    // Scans subfolders too, so a temporary left in shared/ is also caught.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
      EXPECT_EQ(entry.path().filename().string().rfind(".ravix-", 0), std::string::npos)
          << c.name << ": temporary " << entry.path() << " left";
    }
  }
}

}  // namespace
}  // namespace ravix
