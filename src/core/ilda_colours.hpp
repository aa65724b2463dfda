#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ravix {

// How the colour indexes of format 0 and 1 frames are read. The values are
// the ones kept in "Ravix.ini".
enum class IldaColours : std::int32_t {
  // Stored for files of Ravix's own writer, ILDA standard for every other file.
  kAuto = 0,
  // The index is Ravix's palette index.
  kStored = 1,
  // The index names a colour of the file's own palette, or else of ILDA's
  // standard palette; the point gets the nearest colour of Ravix's palette.
  kStandard = 2,
};

// The items of the windows' "Colours" choice, in the order of the values.
inline constexpr std::array<const char*, 3> kIldaColoursItems = {"Auto", "as stored",
                                                                 "ILDA standard"};

// "auto", "stored" or "standard".
std::optional<IldaColours> ParseIldaColours(std::string_view name);

// ILDA's standard 64-colour palette, each entry 0xRRGGBB.
std::span<const std::uint32_t> IldaStandardPalette();

}  // namespace ravix
