#include <cstddef>
#include <cstdint>

#include "core/ilda_file.hpp"

// The first byte picks the colour reading and the writer's format; the rest is
// the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const auto colours = static_cast<ravix::IldaColours>(data[0] % 3);
  const auto format =
      (data[0] & 4) != 0 ? ravix::IldaFormat::kTrueColour : ravix::IldaFormat::kIndexed;
  ravix::TILDAimage image;
  ravix::IldaParse({data + 1, size - 1}, image, colours);
  ravix::Bytes written;
  if (ravix::IldaFileEncode(image, written, format)) {
    ravix::TILDAimage back;
    ravix::IldaParse(written, back, colours);
  }
  return 0;
}
