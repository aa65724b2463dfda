#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravix::testing {

// What the players write to a controller.
using Bytes = std::vector<std::uint8_t>;

// `count` lit points of one colour, x rising from `x0`, at y 64.
inline Bytes Frame(std::uint8_t colourBits, std::uint8_t x0, std::size_t count) {
  Bytes frame;
  for (std::size_t i = 0; i < count; ++i)
    frame.insert(frame.end(), {colourBits, 0, static_cast<std::uint8_t>(x0 + i), 64});
  return frame;
}

// Scan rate codes give (250 - code) x 240 points per second.
inline Bytes ControlMessage(std::uint8_t scanRateCode) {
  return {100, scanRateCode};
}

}  // namespace ravix::testing
