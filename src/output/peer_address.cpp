/*
 * Asks the kernel for the peer of a connected socket and formats it with NI_NUMERICHOST, so no
 * name lookup happens. Any failure gives an empty string.
 */
#include "output/peer_address.hpp"

#include <netdb.h>
#include <sys/socket.h>

namespace ravix {

std::string NumericPeerAddress(int fd) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
    return {};
  char host[NI_MAXHOST];
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&peer), length, host, sizeof host, nullptr, 0,
                  NI_NUMERICHOST) != 0)
    return {};
  return host;
}

}  // namespace ravix
