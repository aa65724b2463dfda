/*
 * Tests that EtherDream controllers are found from their UDP broadcasts on a loopback socket. A
 * Rig owns a discovery that listens on a port picked by the system, and the discovery is held
 * inside a FrameControllerSet. Each test sends datagrams to that port and polls until the set
 * lists what it should, because the datagrams are handled on another thread. The tests then check
 * naming, de-duplication, address changes and playback through an emulator.
 */
#include "output/ether_dream_discovery.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "output/frame_controller_set.hpp"
#include "support/display_names.hpp"
#include "support/ether_dream_emulator.hpp"
#include "support/loopback_datagram.hpp"
#include "support/wait_until.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using testing::DisplayNames;
using testing::SendTo;
using testing::WaitUntil;

// Only the last MAC byte varies, and display names use the last three MAC bytes: 0x1A, 0x2B, 0x3C
// gives "EtherDream-1A2B3C".
Bytes Broadcast(std::uint8_t lastMacByte) {
  EtherDreamBroadcast broadcast;
  broadcast.mac = {0x00, 0x04, 0xA3, 0x1A, 0x2B, lastMacByte};
  broadcast.bufferCapacity = 1799;
  broadcast.maxPointRate = 100000;
  return EncodeEtherDreamBroadcast(broadcast);
}

struct Rig {
  explicit Rig(std::uint16_t controllerPort = kEtherDreamPort) {
    // Listening on port 0 lets the system pick a free port. controllerPort is where a discovered
    // controller is reached, which lets one test aim it at an emulator.
    auto owned = std::make_unique<EtherDreamDiscovery>(
        settings, nullptr, EtherDreamDiscoveryPlace{"127.0.0.1", 0, controllerPort, 0ms});
    // The raw pointer is taken before ownership moves into the set, and it stays valid while the
    // set lives.
    discovery = owned.get();
    port = discovery->listenPort();
    set.AddDiscovery(std::move(owned));
  }

  // Declared before set, so settings is built before the discovery uses it and outlives it, since
  // members are destroyed in reverse order.
  PlaySettings settings;
  EtherDreamDiscovery* discovery = nullptr;  // owned by the set
  std::uint16_t port = 0;
  FrameControllerSet set;
};

TEST(EtherDreamDiscovery, ListsEachControllerHeardOnceByItsMacAndIgnoresMalformedDatagrams) {
  Rig rig;
  ASSERT_NE(rig.port, 0);
  // A valid broadcast plus one byte, which shows the size must match exactly and not merely be
  // large enough.
  Bytes longer = Broadcast(0x01);
  longer.push_back(0);
  // The datagrams are empty, 35 bytes, one byte too long and 4000 bytes. None of them should add a
  // controller.
  for (const Bytes& malformed : {Bytes{}, Bytes(35, 0xFF), longer, Bytes(4000, 0x00)})
    SendTo(rig.port, malformed);
  // The same MAC heard twice must give one entry.
  SendTo(rig.port, Broadcast(0x3C));
  SendTo(rig.port, Broadcast(0x3C));
  SendTo(rig.port, Broadcast(0x07));
  // Polling is needed because datagrams are handled on the discovery's own thread.
  ASSERT_TRUE(WaitUntil([&] { return rig.set.Present().size() == 2; }));

  const auto present = rig.set.Present();
  EXPECT_EQ(DisplayNames(present),
            (std::vector<std::string>{"EtherDream-1A2B3C", "EtherDream-1A2B07"}));
  // The identity carries the full MAC, while the display name carries only its last three bytes.
  EXPECT_EQ(present[0]->Identity(), "etherdream-00:04:A3:1A:2B:3C");
  // The same controller each scan, reachable by identity and display name.
  EXPECT_EQ(rig.set.Present(), present);
  EXPECT_EQ(rig.set.Find("etherdream-00:04:A3:1A:2B:07"), present[1]);
  // A lookup also matches a lower-case "ezetherdream-" form of the MAC suffix.
  EXPECT_EQ(rig.set.Find("ezetherdream-1a2b3c"), present[0]);
}

TEST(EtherDreamDiscovery, AControllerGivenByAddressAndHeardBroadcastingIsListedOnceAsGiven) {
  struct Case {
    std::string givenHost;
    std::vector<std::string> listed;
  };
  // A name is known by the address it leads to once the controller is reached.
  for (const Case& c :
       {Case{"127.0.0.1", {"EtherDream-127.0.0.1"}}, Case{"localhost", {"EtherDream-localhost"}},
        Case{"127.0.0.2", {"EtherDream-127.0.0.2", "EtherDream-1A2B3C"}}}) {
    SCOPED_TRACE(c.givenHost);
    testing::EtherDreamEmulator emulator;
    Rig rig;
    rig.set.Add(std::make_shared<EtherDreamController>(c.givenHost, emulator.port(), rig.settings,
                                                       nullptr));
    SendTo(rig.port, Broadcast(0x3C));
    // This first waits for the discovery to hear the broadcast. The merged listing can settle
    // later, so it is polled separately.
    ASSERT_TRUE(WaitUntil([&] { return !rig.discovery->Present().empty(); }));
    EXPECT_TRUE(WaitUntil([&] { return DisplayNames(rig.set.Present()) == c.listed; }))
        << ::testing::PrintToString(DisplayNames(rig.set.Present()));
  }
}

TEST(EtherDreamDiscovery, AControllerHeardAtANewAddressIsReachedThereUnderTheSameNames) {
  Rig rig;
  SendTo(rig.port, Broadcast(0x3C));
  ASSERT_TRUE(WaitUntil([&] { return !rig.set.Present().empty(); }));
  const auto before = rig.set.Present().front();
  EXPECT_EQ(before->NetworkAddress(), "etherdream:127.0.0.1");

  SendTo(rig.port, Broadcast(0x3C), "127.0.0.2");  // e.g. a DHCP renewal
  // A new controller object replaces the old one, so waiting for the pointer to change shows the
  // move was noticed.
  ASSERT_TRUE(WaitUntil([&] { return rig.set.Present().front() != before; }));
  const auto present = rig.set.Present();
  EXPECT_EQ(DisplayNames(present), std::vector<std::string>{"EtherDream-1A2B3C"});
  EXPECT_EQ(present[0]->NetworkAddress(), "etherdream:127.0.0.2");
  EXPECT_EQ(rig.set.Find("etherdream-00:04:A3:1A:2B:3C"), present[0]);
  EXPECT_EQ(rig.set.Find("ezetherdream-1a2b3c"), present[0]);
}

TEST(EtherDreamDiscovery, ADiscoveredControllerPlaysAtTheAddressItWasHeardFrom) {
  testing::EtherDreamEmulator emulator;
  // Pointing controllerPort at the emulator makes the discovered controller connect to it.
  Rig rig(emulator.port());
  SendTo(rig.port, Broadcast(0x3C));
  ASSERT_TRUE(WaitUntil([&] { return !rig.set.Present().empty(); }));
  const auto controller = rig.set.Present().front();
  const Bytes frame = {15, 0, 10, 64, 15, 0, 20, 64, 15, 0, 30, 64};
  // The write is repeated on every poll until the emulator reports playing.
  EXPECT_TRUE(WaitUntil([&] {
    controller->Write(frame);
    return emulator.Status().playbackState ==
           static_cast<std::uint8_t>(EtherDreamPlayback::kPlaying);
  }));
  controller->GoDark();
  // Going dark must leave the emulator stopped with an empty buffer.
  EXPECT_TRUE(WaitUntil([&] {
    const EtherDreamStatus s = emulator.Status();
    return s.playbackState == 0 && s.bufferFullness == 0;
  }));
}

}  // namespace
}  // namespace ravix
