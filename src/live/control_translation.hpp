#pragma once

#include <variant>

#include "live/control_action.hpp"
#include "live/control_queue.hpp"

namespace ravix {

// What a message comes to: an action, nothing (a button released), or a reason
// to ignore it.
using ControlTranslation = std::variant<ControlAction, std::monostate, IgnoredReason>;

// Hands an action to the queue or counts the reason there; nothing else.
void Deliver(const ControlTranslation& translation, ControlQueue& queue,
             const std::string& message);

}  // namespace ravix
