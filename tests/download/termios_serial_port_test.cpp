/*
 * Checks that TermiosSerialPort switches a line to its own raw settings while open and puts the
 * earlier settings back when it closes. A pseudo-terminal stands in for the serial line. Settings
 * changed through its master side show on the side the port opens, and the reverse also holds.
 */
#include "download/termios_serial_port.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>

namespace ravix {
namespace {

// A pseudo-terminal whose settings are those of a line a shell uses: the
// lamp port must give them back when it closes.
TEST(TermiosSerialPort, ClosingRestoresTheDevicesSettings) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  std::array<char, 128> name{};
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  ASSERT_EQ(::ptsname_r(master, name.data(), name.size()), 0);
  termios shell{};
  ASSERT_EQ(::tcgetattr(master, &shell), 0);
  // Sets canonical input, echo, signals, CR-to-NL mapping, flow control and output processing at
  // 9600 baud, as a shell's line would have them.
  shell.c_lflag |= ICANON | ECHO | ISIG;
  shell.c_iflag |= ICRNL | IXON;
  shell.c_oflag |= OPOST;
  ASSERT_EQ(::cfsetspeed(&shell, B9600), 0);
  ASSERT_EQ(::tcsetattr(master, TCSANOW, &shell), 0);
  // Read back so that the later comparisons use what the device actually holds, not what was asked
  // for.
  ASSERT_EQ(::tcgetattr(master, &shell), 0);

  TermiosSerialPort port;
  ASSERT_TRUE(port.Open(name.data()));
  termios open{};
  ASSERT_EQ(::tcgetattr(master, &open), 0);
  // While the port is open there is no canonical mode, echo or signals, and the speed is 38400
  // baud.
  EXPECT_EQ(open.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(::cfgetospeed(&open), static_cast<speed_t>(B38400));
  port.Close();

  termios after{};
  ASSERT_EQ(::tcgetattr(master, &after), 0);
  // After Close, every flag word, the speed, and the VMIN and VTIME values match the saved shell
  // settings.
  EXPECT_EQ(after.c_iflag, shell.c_iflag);
  EXPECT_EQ(after.c_oflag, shell.c_oflag);
  EXPECT_EQ(after.c_cflag, shell.c_cflag);
  EXPECT_EQ(after.c_lflag, shell.c_lflag);
  EXPECT_EQ(::cfgetospeed(&after), static_cast<speed_t>(B9600));
  EXPECT_EQ(after.c_cc[VMIN], shell.c_cc[VMIN]);
  EXPECT_EQ(after.c_cc[VTIME], shell.c_cc[VTIME]);
  ::close(master);
}

}  // namespace
}  // namespace ravix
