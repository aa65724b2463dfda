/*
 * Writes a show as text lines and reads it back two ways. The file holds a "[Music]" header and
 * the music line, then for each track a header and one "name|time" line per grid row. Both readers
 * go through ReadShowLines. The editor's reader passes no loader and keeps only names and
 * durations. The player's reader passes an ItemContentLoader that attaches each item's segment
 * rows or frames, reading each file once through a cache keyed by path. MissingShowItems lists the
 * item files whose paths hold no file, so their time plays dark.
 */
#include "shows/show_file.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <set>

#include "core/byte_file.hpp"
#include "core/frame_list_file.hpp"
#include "core/text_lines.hpp"
#include "segments/segment_file.hpp"

namespace ravix {
namespace {

constexpr char kItemSeparator = '|';
constexpr const char* kSegmentExtension = ".sec";
constexpr const char* kFrameListExtension = ".ilf";

// Header line index, or -1 when absent.
std::ptrdiff_t HeaderIndex(std::span<const std::string> lines, std::string_view header) {
  const auto index = FindLineIgnoringCase(lines, header);
  return index ? static_cast<std::ptrdiff_t>(*index) : -1;
}

// Blanks and control characters count as blank.
bool IsBlank(std::string_view text) {
  // Compares as unsigned, so bytes of 0x80 and up, as in UTF-8 text, count as content.
  for (const char c : text) {
    if (static_cast<unsigned char>(c) > ' ')
      return false;
  }
  return true;
}

// The extension from the last "." of the name's last part, "" when none.
std::string_view StoredExtension(std::string_view name) {
  // Finds the last dot or path separator and keeps the text only if that character is a dot:
  // "a.b.sec" gives ".sec", "dir.x/file" gives "". Callers compare the result case-sensitively, so
  // ".SEC" matches neither extension.
  const std::size_t dot = name.find_last_of(".\\/:");
  if (dot == std::string_view::npos || name[dot] != '.')
    return {};
  return name.substr(dot);
}

// The player's loading of item files: each file read once, its content shared
// by every item naming it.
class ItemContentLoader {
 public:
  // Keeps a reference, so the workspace must outlive the loader.
  explicit ItemContentLoader(const Workspace& workspace) : workspace_(workspace) {}

  Status Load(TSequenceRecord& record) {
    // An item that is neither ".sec" nor ".ilf" gets an empty path and loads nothing, without an
    // error.
    const auto path = ShowItemPath(workspace_, record.itemFile);
    if (path.empty())
      return {};
    return StoredExtension(record.itemFile) == kSegmentExtension
               ? LoadOnce(path, segments_, SegmentFileRead, record.segmentRows)
               : LoadOnce(path, frameLists_, FrameListRead, record.frames);
  }

 private:
  template <typename Content, typename Read>
  static Status LoadOnce(const std::filesystem::path& path,
                         std::map<std::filesystem::path, SharedValue<Content>>& loaded, Read read,
                         SharedValue<Content>& content) {
    // A path read before hands its stored content to this item too.
    if (const auto it = loaded.find(path); it != loaded.end()) {
      content = it->second;
      return {};
    }
    std::error_code error;
    // A missing file is not an error: the item keeps empty content, and MissingShowItems reports
    // it.
    if (!std::filesystem::is_regular_file(path, error))
      return {};
    Content fresh;
    // A failed read is not cached, and it stops the whole load.
    if (Status status = read(path, fresh); !status)
      return status;
    content = loaded.emplace(path, std::move(fresh)).first->second;
    return {};
  }

  const Workspace& workspace_;
  std::map<std::filesystem::path, SharedValue<std::vector<TSectionRecord>>> segments_;
  std::map<std::filesystem::path, SharedValue<std::vector<Drawing>>> frameLists_;
};

// Reads one item line; `loader` selects the player's rules.
Status ReadItem(std::string_view line, ItemContentLoader* loader, TSequenceRecord& record) {
  // Without a "|" the item has no file name and the whole line is the duration. "x.sec|1200" gives
  // the file "x.sec" and the duration 1200.
  const std::size_t bar = line.find(kItemSeparator);
  record.itemFile =
      bar == std::string_view::npos ? std::string() : std::string(line.substr(0, bar));
  std::string rest(bar == std::string_view::npos ? line : line.substr(bar + 1));
  // Only the player's reader removes the next "|", so "x.sec|1200|" reads as 1200 there but fails
  // to convert in the editor.
  if (loader) {
    if (const std::size_t second = rest.find(kItemSeparator); second != std::string::npos) {
      rest.erase(second, 1);
    }
  }
  if (IsBlank(rest)) {
    record.duration = 0;
  } else {
    const auto duration = ParseDecimalInt(rest);
    if (!duration)
      return Status::Failure(InvalidIntegerMessage(rest));
    record.duration = *duration;
  }
  return loader ? loader->Load(record) : Status();
}

Status ReadShowLines(std::span<const std::string> lines, const Workspace* loadFrom,
                     TSequence& show) {
  // Cleared first, so a failed read leaves only the records read before the fault.
  show = TSequence{};
  std::optional<ItemContentLoader> loader;
  if (loadFrom)
    loader.emplace(*loadFrom);
  // Signed, so the -1 of a missing header compares correctly.
  const auto count = static_cast<std::ptrdiff_t>(lines.size());
  const std::ptrdiff_t musicLine = HeaderIndex(lines, kShowMusicHeader) + 1;
  // With no lines and no header, the music line is 0, and this check still fails with "(0)".
  if (musicLine >= count) {
    return Status::Failure("List index out of bounds (" + std::to_string(musicLine) + ")");
  }
  show.musicFile = lines[static_cast<std::size_t>(musicLine)];

  std::array<std::ptrdiff_t, kShowTrackCount> headers{};
  for (std::size_t t = 0; t < kShowTrackCount; ++t) {
    headers[t] = HeaderIndex(lines, kShowTrackHeaders[t]);
  }
  for (std::size_t t = 0; t < kShowTrackCount; ++t) {
    // Items lie strictly between a track's header and the next one; the last
    // track's run to the end of the file.
    const std::ptrdiff_t end = t + 1 < kShowTrackCount ? headers[t + 1] : count;
    for (std::ptrdiff_t i = headers[t] + 1; i < end; ++i) {
      TSequenceRecord record;
      if (Status status =
              ReadItem(lines[static_cast<std::size_t>(i)], loader ? &*loader : nullptr, record);
          !status) {
        return status;
      }
      show.tracks[t].push_back(std::move(record));
    }
  }
  return {};
}

Status ReadShowFile(const std::filesystem::path& path, const Workspace* loadFrom, TSequence& show) {
  // Cleared even when the file cannot be read.
  show = TSequence{};
  std::string error;
  const auto bytes = ReadWholeFile(path, &error);
  if (!bytes)
    return Status::Failure(error);
  return ReadShowLines(SplitLines(*bytes), loadFrom, show);
}

}  // namespace

std::vector<std::string> ShowFileToLines(std::string_view music, const ShowTrackTables& tracks) {
  std::vector<std::string> lines = {kShowMusicHeader, std::string(music)};
  for (std::size_t t = 0; t < kShowTrackCount; ++t) {
    lines.emplace_back(kShowTrackHeaders[t]);
    for (const ShowGridRow& row : tracks[t].rows) {
      std::string& line = lines.emplace_back();
      for (std::size_t c = 0; c < kShowGridColumns; ++c) {
        // Every cell, file name and time alike, is written lower-cased.
        line += AsciiLowerCase(row[c]);
        // A separator follows the first cell only: the cells "a.sec", "1200" and "" make
        // "a.sec|1200".
        if (c + 1 < kShowGridColumns - 1)
          line += kItemSeparator;
      }
    }
  }
  return lines;
}

Status ShowFileWrite(const std::filesystem::path& path, std::string_view music,
                     const ShowTrackTables& tracks) {
  // Lines are joined with CR LF and written atomically.
  return WriteFileAtomically(path, JoinLinesCrLf(ShowFileToLines(music, tracks)));
}

Status ShowFileFromLines(std::span<const std::string> lines, TSequence& show) {
  return ReadShowLines(lines, nullptr, show);
}

Status ShowFileRead(const std::filesystem::path& path, TSequence& show) {
  return ReadShowFile(path, nullptr, show);
}

std::filesystem::path ShowItemPath(const Workspace& workspace, std::string_view itemFile) {
  const std::string_view extension = StoredExtension(itemFile);
  if (extension == kSegmentExtension)
    return workspace.ItemFile(kSectionFolder, itemFile);
  if (extension == kFrameListExtension)
    return workspace.ItemFile(kFramesFolder, itemFile);
  return {};
}

std::vector<MissingShowItem> MissingShowItems(const Workspace& workspace, const TSequence& show) {
  std::vector<MissingShowItem> missing;
  // Keyed by path, so an item used on several rows or tracks is reported once.
  std::set<std::filesystem::path> named;
  for (const auto& track : show.tracks) {
    for (const TSequenceRecord& record : track) {
      std::filesystem::path path = ShowItemPath(workspace, record.itemFile);
      std::error_code error;
      // The set insert runs only for a missing file, because the && stops at the first false
      // operand.
      if (!path.empty() && !std::filesystem::is_regular_file(path, error) &&
          named.insert(path).second)
        missing.push_back({record.itemFile, std::move(path)});
    }
  }
  return missing;
}

std::string MissingShowItemText(const MissingShowItem& item) {
  return "show item " + item.itemFile + " not found at " + item.path.string() +
         ": its time is dark";
}

Status ShowFileLoadFromLines(std::span<const std::string> lines, const Workspace& workspace,
                             TSequence& show) {
  return ReadShowLines(lines, &workspace, show);
}

Status ShowFileLoad(const std::filesystem::path& path, const Workspace& workspace,
                    TSequence& show) {
  return ReadShowFile(path, &workspace, show);
}

}  // namespace ravix
