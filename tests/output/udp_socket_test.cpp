/*
 * Checks that UdpSocket::Connect with successive choice numbers goes round every address a host
 * name resolves to, using a getaddrinfo helper that keeps only the addresses a datagram socket can
 * connect to from here.
 */
#include "output/udp_socket.hpp"

#include <gtest/gtest.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>
#include <string>

namespace ravix {
namespace {

// The numeric addresses `host` leads to that datagrams can go to from here.
std::set<std::string> Addresses(const std::string& host) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  std::set<std::string> addresses;
  // Service "9" only gives the lookup a port; connecting a datagram socket sends nothing, it only
  // needs a route.
  if (getaddrinfo(host.c_str(), "9", &hints, &found) != 0)
    return addresses;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    const int fd = socket(a->ai_family, SOCK_DGRAM, 0);
    char text[NI_MAXHOST];
    if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) == 0 &&
        getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
      addresses.insert(text);
    if (fd >= 0)
      close(fd);
  }
  freeaddrinfo(found);
  return addresses;
}

TEST(UdpSocket, SuccessiveChoicesGoRoundTheAddressesOfAName) {
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    const std::set<std::string> expected = Addresses(host);
    ASSERT_FALSE(expected.empty()) << host;
    std::set<std::string> reached;
    // Twice as many choices as addresses, so a rotation that skipped an address would leave
    // `reached` short.
    for (std::size_t choice = 0; choice < 2 * expected.size(); ++choice) {
      const auto socket = UdpSocket::Connect(host, 9, choice);
      ASSERT_TRUE(socket) << host << " " << choice;
      reached.insert(socket->PeerAddress());
    }
    EXPECT_EQ(reached, expected) << host;
  }
}

}  // namespace
}  // namespace ravix
