#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ravix {

enum class HexLetters { kLower, kUpper };

// Each byte as two hexadecimal digits, `separator` between bytes, e.g.
// "01:a1:b2" with ":".
std::string HexText(std::span<const std::uint8_t> bytes, std::string_view separator = {},
                    HexLetters letters = HexLetters::kLower);

}  // namespace ravix
