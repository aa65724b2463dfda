#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/byte_file.hpp"
#include "core/ilda_colours.hpp"
#include "core/ilda_image.hpp"
#include "core/laser_point.hpp"
#include "core/progress.hpp"
#include "core/status.hpp"

namespace ravix {

inline constexpr const char* kIldaReadError = "Read Error!";
inline constexpr std::size_t kIldaHeaderBytes = 32;
inline constexpr std::size_t kIldaClosingSectionBytes = 26;
inline constexpr std::size_t kIldaMaxRecords = 0xFFFF;
// The company in the headers of the true-colour writer.
inline constexpr const char* kIldaTrueColourCompany = "Ravix";

// The frame formats the writers write; the values are the format codes, also
// kept in "Ravix.ini".
enum class IldaFormat : std::int32_t {
  // Ravix's palette indexes, 3D records.
  kIndexed = 0,
  // Each point's palette colour as blue, green, red, 2D records.
  kTrueColour = 5,
};

// The items of the converter's "ILDA format" choice.
struct IldaFormatItem {
  IldaFormat format;
  const char* caption;
};
inline constexpr std::array<IldaFormatItem, 2> kIldaFormatItems = {
    {{IldaFormat::kIndexed, "0 (Ravix)"}, {IldaFormat::kTrueColour, "5 (true colour)"}}};

struct IldaReadResult {
  // Every message the reader shows, in order ("Read Error!" on a bad magic).
  std::vector<std::string> messages;
  // The data ended inside a section: what was complete is kept.
  bool truncated = false;
  // The file itself could not be read (the image is then empty).
  Status fileStatus;

  // The messages as one status line; empty without any.
  std::string Report() const {
    std::string line;
    for (const std::string& message : messages)
      line += (line.empty() ? "" : " ") + message;
    return line;
  }
};

// Takes the sections of an ILDA file one at a time, in file order. A sink may
// move a section's contents away; a frame it leaves is reused for the next.
class IldaSectionSink {
 public:
  virtual ~IldaSectionSink() = default;
  virtual void Frame(TILDAframe&& frame) = 0;
  virtual void Palette(TILDAcolorplatte&& palette) = 0;
};

// Hands each section in `data` to `sink` as soon as it is read, so that only
// one section is held at a time; colours and progress as IldaParse into an
// image.
IldaReadResult IldaParse(std::span<const std::uint8_t> data, IldaSectionSink& sink,
                         IldaColours colours = IldaColours::kStored,
                         const ProgressReport& progress = {});

// Replaces the frames and palettes of `image` with the sections in `data`.
// True-colour frames get the nearest palette colour of each point; `colours`
// decides how the indexes of indexed frames are read. Reports progress in
// bytes, section by section.
IldaReadResult IldaParse(std::span<const std::uint8_t> data, TILDAimage& image,
                         IldaColours colours = IldaColours::kStored,
                         const ProgressReport& progress = {});

IldaReadResult IldaFileRead(const std::filesystem::path& path, IldaSectionSink& sink,
                            IldaColours colours = IldaColours::kStored,
                            const ProgressReport& progress = {});
IldaReadResult IldaFileRead(const std::filesystem::path& path, TILDAimage& image,
                            IldaColours colours = IldaColours::kStored,
                            const ProgressReport& progress = {});

// The whole file. Fails when a frame has more points, or the image more
// frames, than the format's 16-bit counts can state. A frame without points is
// written as one blanked point at the centre.
Status IldaFileEncode(const TILDAimage& image, Bytes& out,
                      IldaFormat format = IldaFormat::kIndexed);

Status IldaFileWrite(const std::filesystem::path& path, const TILDAimage& image,
                     IldaFormat format = IldaFormat::kIndexed);

// Replaces the points of `frame` with every point of `drawing`, in ILDA space.
void DrawingToIldaFrame(const Drawing& drawing, TILDAframe& frame);

}  // namespace ravix
