#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "output/ether_dream_protocol.hpp"

// Responses and broadcasts of any bytes: either read whole or rejected, and
// a status read back encodes to the bytes it came from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  ravix::ParseEtherDreamResponse(bytes);
  ravix::ParseEtherDreamBroadcast(bytes);
  if (const auto status = ravix::ParseEtherDreamStatus(bytes)) {
    const auto again = ravix::EncodeEtherDreamStatus(*status);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
      __builtin_trap();
  }
  return 0;
}
