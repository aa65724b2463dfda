/*
 * Converts paths between Qt text and file system bytes. PathToQString decodes with Qt's locale
 * rules. Where decoding turned bytes into replacement characters, PathFromQString rebuilds each
 * such part by finding the one entry of its folder that decodes to the same text.
 */
#include "core/ui/file_names.hpp"

#include <QFile>
#include <optional>

namespace ravix {
namespace {

QString DecodedName(const std::filesystem::path& name) {
  return QFile::decodeName(QByteArray::fromStdString(name.native()));
}

// The entry of `folder` that Qt shows as `shown`, when there is exactly one.
std::optional<std::filesystem::path> EntryShownAs(const std::filesystem::path& folder,
                                                  const QString& shown) {
  std::error_code error;
  // An empty folder means the current directory. An error opening or stepping the listing ends the
  // loop and keeps any match found so far.
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
  std::optional<std::filesystem::path> match;
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::filesystem::path name = entries->path().filename();
    if (DecodedName(name) != shown)
      continue;
    // A second entry that decodes the same way makes the part ambiguous.
    if (match)
      return std::nullopt;
    match = name;
  }
  return match;
}

}  // namespace

QString PathToQString(const std::filesystem::path& path) {
  return DecodedName(path);
}

std::filesystem::path PathFromQString(const QString& text) {
  const std::filesystem::path encoded(QFile::encodeName(text).toStdString());
  // Text without a replacement character encodes back to the same bytes, so no folder is read.
  if (!text.contains(QChar::ReplacementCharacter))
    return encoded;
  std::filesystem::path found = encoded.root_path();
  for (const std::filesystem::path& part : encoded.relative_path()) {
    const QString shown = DecodedName(part);
    const auto entry =
        shown.contains(QChar::ReplacementCharacter) ? EntryShownAs(found, shown) : std::nullopt;
    // Each part is appended before the next lookup, so the next part is searched for in the folder
    // just resolved.
    found /= entry.value_or(part);
  }
  return found;
}

}  // namespace ravix
