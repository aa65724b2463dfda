/*
 * Table test of ParseControllerAddress. An address is a kind prefix, a host, and an optional port
 * that defaults per kind (7765 for etherdream, 7255 for idn). IPv6 hosts go in brackets. Any
 * failure gives no address and a non-empty problem text.
 */
#include "output/controller_address.hpp"

#include <gtest/gtest.h>

namespace ravix {
namespace {

TEST(ControllerAddress, KindHostAndPort) {
  using Kind = ControllerKind;
  struct Case {
    const char* text;
    std::optional<ControllerAddress> address;
  };
  // Rejected inputs: a kind with no colon, an unknown kind, an empty host, a trailing colon, a
  // port of 0, over 65535 or not all digits, an IPv6 host without brackets, an unclosed bracket,
  // and anything but a colon after the bracket.
  for (const Case& c : {
           Case{"etherdream:127.0.0.1", ControllerAddress{Kind::kEtherDream, "127.0.0.1", 7765}},
           Case{"etherdream:laser.local:9000",
                ControllerAddress{Kind::kEtherDream, "laser.local", 9000}},
           Case{"idn:10.0.0.2", ControllerAddress{Kind::kIdn, "10.0.0.2", 7255}},
           Case{"idn:[::1]:7000", ControllerAddress{Kind::kIdn, "::1", 7000}},
           Case{"idn:[::1]", ControllerAddress{Kind::kIdn, "::1", 7255}},
           Case{"etherdream", {}},
           Case{"helios:1", {}},
           Case{"etherdream:", {}},
           Case{"etherdream::7765", {}},
           Case{"etherdream:host:", {}},
           Case{"etherdream:host:0", {}},
           Case{"etherdream:host:65536", {}},
           Case{"etherdream:host:12x", {}},
           Case{"etherdream:::1", {}},
           Case{"idn:[::1", {}},
           Case{"idn:[::1]7000", {}},
       }) {
    const ParsedControllerAddress parsed = ParseControllerAddress(c.text);
    EXPECT_EQ(parsed.address, c.address) << c.text;
    // The problem text is empty exactly when an address was parsed.
    EXPECT_EQ(parsed.problem.empty(), c.address.has_value()) << c.text << ": " << parsed.problem;
  }
}

}  // namespace
}  // namespace ravix
