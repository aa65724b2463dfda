#include <cstddef>
#include <cstdint>

#include "live/control_mappings.hpp"

// Mapping files of any bytes: the mappings read are written and read back
// unchanged, with no line left unread.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ravix::ControlMappings read = ravix::ParseControlMappings({data, size});
  const ravix::ControlMappings again =
      ravix::ParseControlMappings(ravix::EncodeControlMappings(read.midi));
  if (again.midi != read.midi || !again.badLines.empty())
    __builtin_trap();
  return 0;
}
