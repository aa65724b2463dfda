#include <cstddef>
#include <cstdint>

#include "live/control_queue.hpp"
#include "live/osc_listener.hpp"

// OSC packets of any bytes, as the listener receives them: each becomes an
// action or an ignored message, and the queue stays within its bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ravix::ControlQueue queue;
  ravix::OscListener::Dispatch(data, size, queue);
  if (queue.TakeActions().size() > ravix::ControlQueue::kActionLimit ||
      queue.TakeIgnored().size() > ravix::ControlQueue::kIgnoredLimit)
    __builtin_trap();
  return 0;
}
