#pragma once

#include <string>

namespace ravix {

// The numeric address (e.g. "192.168.1.20", "fd00::5") of the peer the
// socket `fd` is connected to; empty when it is not connected.
std::string NumericPeerAddress(int fd);

}  // namespace ravix
