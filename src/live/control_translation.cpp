/*
 * Routes one translated message into the control queue; a monostate translation, such as a
 * released button, leaves the queue untouched.
 */
#include "live/control_translation.hpp"

namespace ravix {

void Deliver(const ControlTranslation& translation, ControlQueue& queue,
             const std::string& message) {
  if (const auto* action = std::get_if<ControlAction>(&translation))
    queue.Push(*action);
  else if (const auto* reason = std::get_if<IgnoredReason>(&translation))
    queue.Ignore(*reason, message);
}

}  // namespace ravix
