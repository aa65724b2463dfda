/*
 * Tests how addresses from a settings line and from the command line are joined into one list, and
 * how ControllerMessages keeps each controller's latest report.
 */
#include "output/given_controllers.hpp"

#include <gtest/gtest.h>

#include "output/controller_messages.hpp"

namespace ravix {
namespace {

using Texts = std::vector<std::string>;

// Addresses are split on whitespace, and the first spelling of each controller is kept. The cases
// show the default ports: 7765 for etherdream, 7255 for idn.
TEST(GivenControllers, AddressesOfALineAndTheCommandLineEachControllerOnce) {
  const struct {
    const char* line;
    Texts more;
    Texts joined;
  } cases[] = {
      {"", {}, {}},
      {"  etherdream:a   idn:b ", {"etherdream:c"}, {"etherdream:a", "idn:b", "etherdream:c"}},
      // The default port spelled out, or not: one controller.
      {"etherdream:a",
       {"etherdream:a:7765", "idn:a:7255", "idn:a"},
       {"etherdream:a", "idn:a:7255"}},
      {"etherdream:a:7000", {"etherdream:a"}, {"etherdream:a:7000", "etherdream:a"}},
      // A malformed address stays, once, for AddGivenControllers to name.
      {"bad bad", {}, {"bad"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JoinControllerAddresses(c.line, c.more), c.joined) << c.line;

  PlaySettings settings;
  FrameControllerSet set;
  // One malformed address makes the whole call fail with a message, and none of the addresses are
  // added, not even the valid one.
  EXPECT_EQ(AddGivenControllers({"etherdream:a", "bad"}, settings, set, {}),
            "--controller bad: expected KIND:HOST[:PORT]");
  EXPECT_TRUE(set.All().empty());
}

// Messages are keyed by the leading controller name. A later message replaces the earlier one in
// its first position, and the results are joined with "; ".
TEST(ControllerMessages, TheLastWordOfEachControllerInTheOrderTheyFirstSpoke) {
  ControllerMessages messages;
  EXPECT_EQ(messages.Text(), "");
  const ControllerReport report = messages.Report();
  report("EtherDream-A does not answer at a:7765");
  report("EtherDream-B refused 'd': emergency stop");
  report("EtherDream-A answers again");
  EXPECT_EQ(messages.Text(),
            "EtherDream-A answers again; EtherDream-B refused 'd': emergency stop");
}

}  // namespace
}  // namespace ravix
