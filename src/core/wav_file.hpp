#pragma once

#include <cstdint>
#include <span>

#include "core/byte_file.hpp"

namespace ravix {

// A RIFF WAVE file of 16-bit mono PCM samples at `rate` samples a second.
Bytes MonoWavBytes(std::span<const std::int16_t> samples, std::uint32_t rate);

}  // namespace ravix
