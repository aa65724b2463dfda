#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/laser_point.hpp"

namespace ravix {

// The header of an ILDA section, as stated in the file.
struct IldaSectionHeader {
  std::string name;
  std::string company;
  // Points of a frame or entries of a palette; writers count what they hold.
  std::int32_t recordCount = 0;
  // Frame or palette number, and the total of frames or palettes.
  std::int32_t number = 0;
  std::int32_t total = 0;
  std::uint8_t scannerHead = 0;
  std::uint8_t reserved = 0;

  friend bool operator==(const IldaSectionHeader&, const IldaSectionHeader&) = default;
};

// One frame of an ILDA image; points in ILDA space.
struct TILDAframe {
  IldaSectionHeader header;
  std::vector<LaserPoint> points;

  friend bool operator==(const TILDAframe&, const TILDAframe&) = default;
};

// One palette section, entries kept exactly as read. Never used for colour.
struct TILDAcolorplatte {
  using Entry = std::array<std::uint8_t, 6>;

  IldaSectionHeader header;
  std::vector<Entry> entries;

  friend bool operator==(const TILDAcolorplatte&, const TILDAcolorplatte&) = default;
};

struct TILDAimage {
  std::vector<TILDAframe> frames;
  std::vector<TILDAcolorplatte> palettes;

  friend bool operator==(const TILDAimage&, const TILDAimage&) = default;
};

}  // namespace ravix
