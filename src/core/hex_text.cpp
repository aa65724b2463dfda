/*
 * Formats bytes as hex pairs, high nibble first. For example, 0xA1 with lower letters gives "a1".
 */
#include "core/hex_text.hpp"

namespace ravix {

std::string HexText(std::span<const std::uint8_t> bytes, std::string_view separator,
                    HexLetters letters) {
  const char* digits = letters == HexLetters::kUpper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  // Reserves one separator more than needed, so the text is never reallocated.
  text.reserve(bytes.size() * (2 + separator.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0)
      text += separator;
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace ravix
