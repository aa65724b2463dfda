#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace ravix::testing {

// Sends `datagram` to `port` on 127.0.0.1 from a socket of its own bound to
// `from` (another loopback address stands for another host).
inline void SendTo(std::uint16_t port, const std::vector<std::uint8_t>& datagram,
                   const char* from = "127.0.0.1") {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in sender{};
  sender.sin_family = AF_INET;
  ASSERT_EQ(inet_pton(AF_INET, from, &sender.sin_addr), 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&sender), sizeof sender), 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(
      sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
      static_cast<ssize_t>(datagram.size()));
  close(fd);
}

}  // namespace ravix::testing
