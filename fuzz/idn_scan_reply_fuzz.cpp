#include <cstddef>
#include <cstdint>

#include "output/idn_protocol.hpp"

// Scan replies of any bytes: either read whole or rejected, and what is read
// stays within the reply's fields.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto reply = ravix::ParseIdnScanReply({data, size});
  if (reply && (reply->unitId.size() > 15 || reply->hostName.size() > 20))
    __builtin_trap();
  return 0;
}
