#pragma once

#include <QString>
#include <filesystem>

namespace ravix {

// File names between Qt text and the file system's bytes. Qt decodes names
// in the locale's encoding and shows bytes that do not decode (a Latin-1 name
// under UTF-8) as replacement characters, which do not encode back.

// The name as Qt shows it.
QString PathToQString(const std::filesystem::path& path);

// The file system name of a path from Qt (a file dialog, a folder view). Each
// part holding a replacement character is the one entry of its folder that Qt
// shows so; without exactly one such entry the part stays as encoded.
std::filesystem::path PathFromQString(const QString& text);

}  // namespace ravix
