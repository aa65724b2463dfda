#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "output/ether_dream_protocol.hpp"

// Discovery datagrams of any bytes: either read whole or rejected, and a
// broadcast read back encodes to the bytes it came from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto broadcast = ravix::ParseEtherDreamBroadcast(bytes)) {
    const auto again = ravix::EncodeEtherDreamBroadcast(*broadcast);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
      __builtin_trap();
  }
  return 0;
}
