/*
 * Runs the listen command on a local UDP port while a second thread sends it OSC messages through
 * liblo. It then checks the JSON lines printed for each action taken and each message ignored. The
 * sender waits until listen has bound the port, found by probing it with UdpSocket, and the run is
 * ended with SIGTERM. A second test covers a busy port and bad arguments.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <lo/lo.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using testing::CliRun;

// A UDP socket on 127.0.0.1; port 0 takes a free one.
class UdpSocket {
 public:
  explicit UdpSocket(std::uint16_t port) : fd_(socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bound_ = bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~UdpSocket() { close(fd_); }
  bool bound() const { return bound_; }
  std::uint16_t port() const { return port_; }

 private:
  int fd_;
  bool bound_ = false;
  std::uint16_t port_ = 0;
};

TEST(CliListen, PrintsEachActionAndEachIgnoredMessage) {
  testing::TempFolder folder;
  const std::string root = folder.path().string();
  ASSERT_EQ(testing::RunCli({"demo-workspace", root}).exitCode, 0);
  // The temporary socket is closed at once, freeing the port it was given so that listen can take
  // it.
  const std::uint16_t port = UdpSocket(0).port();

  std::jthread sender([port](std::stop_token stop) {
    // Each probe binds a new socket, and once that fails listen holds the port and sending can
    // begin. The stop token ends the wait if the thread is asked to stop.
    while (UdpSocket(port).bound() && !stop.stop_requested())  // until listen has the port
      std::this_thread::sleep_for(20ms);
    lo_address to = lo_address_new("127.0.0.1", std::to_string(port).c_str());
    lo_send(to, "/ravix/loop", "i", 1);
    lo_send(to, "/ravix/pages/slot", "i", 1);
    lo_send(to, "/ravix/setting/brightness", "f", 0.5f);
    lo_send(to, "/ravix/nowhere", "");
    lo_send(to, "/ravix/pages/slot", "s", "one");
    lo_send(to, "/ravix/pages/slot", "i", 99);
    lo_send(to, "/ravix/stop", "");
    lo_address_free(to);
  });
  // listen runs until the SIGTERM, and exit code 0 is expected when it ends on that signal.
  const CliRun run = testing::RunCliSignalled({"--workspace", root, "listen", "--osc-port",
                                               std::to_string(port), "--simulate", "1", "--midi"},
                                              SIGTERM, 3000ms);
  sender.join();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // A float 0.5 for brightness is applied as 100. An unknown path, a string for a slot and slot 99
  // are each reported as ignored, with their type tags.
  for (const std::string line : {
           "{\"type\":\"action\",\"action\":\"loop\",\"on\":true,\"done\":true}",
           "{\"type\":\"action\",\"action\":\"slot\",\"slot\":1,\"done\":true}",
           "{\"type\":\"action\",\"action\":\"setting\",\"name\":\"brightness\",\"value\":100,"
           "\"done\":true}",
           "{\"type\":\"ignored\",\"reason\":\"unknown\",\"message\":\"/ravix/nowhere ,\","
           "\"count\":1}",
           "{\"type\":\"ignored\",\"reason\":\"wrong type\",\"message\":\"/ravix/pages/slot ,s\","
           "\"count\":1}",
           "{\"type\":\"ignored\",\"reason\":\"out of range\",\"message\":\"/ravix/pages/slot "
           ",i\",\"count\":1}",
           "{\"type\":\"action\",\"action\":\"stop\",\"done\":true}",
       }) {
    EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << line << "\n" << run.out;
  }
  // The very first line must be the listening record carrying the port.
  EXPECT_EQ(run.out.rfind("{\"type\":\"listening\",\"osc\":" + std::to_string(port), 0), 0u);
  EXPECT_NE(run.err.find("ILF   begin Play..."), std::string::npos) << run.err;
}

TEST(CliListen, ABusyPortFailsAndBadUsageIsUsage) {
  const UdpSocket taken(0);
  // A port in use fails at run time. 70000 is above the UDP port range, and a file argument is not
  // accepted; both are usage errors.
  EXPECT_EQ(testing::RunCli({"listen", "--osc-port", std::to_string(taken.port())}).exitCode, 1);
  EXPECT_EQ(testing::RunCli({"listen", "--osc-port", "70000"}).exitCode, 2);
  EXPECT_EQ(testing::RunCli({"listen", "file.ilf"}).exitCode, 2);
}

}  // namespace
}  // namespace ravix
