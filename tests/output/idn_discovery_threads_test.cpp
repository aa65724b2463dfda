/*
 * Tests IdnDiscovery against a local IdnReceiver that answers scan requests, and against raw
 * datagrams sent straight to the discovery's listen port. Each test builds a Rig, whose
 * FrameControllerSet owns the discovery, then polls with WaitUntil, because scanning and reply
 * handling run on other threads. The tests check how an answering unit is named and identified,
 * that nothing is streamed to it until a frame is written, that malformed replies are dropped,
 * that a unit also given by address is not listed twice, and that status changes are reported once
 * per change.
 */
#include "output/idn_discovery.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "output/frame_controller_set.hpp"
#include "support/display_names.hpp"
#include "support/idn_receiver.hpp"
#include "support/loopback_datagram.hpp"
#include "support/wait_until.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using testing::DisplayNames;
using testing::IdnReceiver;
using testing::IdnSample;
using testing::IdnScanReplyBytes;
using testing::IdnUnitAnswer;
using testing::SendTo;
using testing::WaitUntil;
using Bytes = std::vector<std::uint8_t>;

// A discovery that scans 127.0.0.1 at `unitPort`.
struct Rig {
  explicit Rig(std::uint16_t unitPort, IdnController::Report report = nullptr) {
    auto owned = std::make_unique<IdnDiscovery>(
        settings, std::move(report), IdnDiscoveryPlace{"127.0.0.1", 0, "127.0.0.1", unitPort, 0ms});
    // Taken before the unique_ptr moves into the set; after the move `owned` is empty, and this
    // pointer stays usable only while `set` lives.
    discovery = owned.get();
    set.AddDiscovery(std::move(owned));
  }

  // Declared before `set`, so it is built first and destroyed after the set and the discovery it
  // owns.
  PlaySettings settings;
  IdnDiscovery* discovery = nullptr;  // owned by the set
  FrameControllerSet set;
};

// The id and name every answering test unit gives; the first test expects the id as
// colon-separated hex in the identity and the name behind "IDN-" in the display name.
const IdnUnitAnswer kProjector = {{0x01, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}, "Projector-1"};

TEST(IdnDiscovery, AUnitAnsweringTheScanIsListedByItsNameAndPlaysOnlyOnceAFrameComes) {
  IdnReceiver unit(0, kProjector);
  Rig rig(unit.port());
  // Scanning is already under way once the constructor returns, before any reply has arrived.
  ASSERT_TRUE(rig.discovery->scanning());
  ASSERT_TRUE(WaitUntil([&] { return !rig.set.Present().empty(); }));

  const auto present = rig.set.Present();
  EXPECT_EQ(DisplayNames(present), std::vector<std::string>{"IDN-Projector-1"});
  EXPECT_EQ(present[0]->Identity(), "idn-01:A1:B2:C3:D4:E5:F6");
  EXPECT_EQ(present[0]->NetworkAddress(), "idn:127.0.0.1");
  // The same controller each scan, reachable by identity and display name.
  ASSERT_TRUE(WaitUntil([&] { return unit.scans() >= 2; }));
  EXPECT_EQ(rig.set.Present(), present);
  EXPECT_EQ(rig.set.Find("idn-01:A1:B2:C3:D4:E5:F6"), present[0]);
  // Find also matches the lower-case name behind the "ezidn-" prefix.
  EXPECT_EQ(rig.set.Find("ezidn-projector-1"), present[0]);
  // Listed, not streamed to.
  EXPECT_TRUE(unit.Reader().frames().empty());
  EXPECT_FALSE(unit.Reader().open());

  // Write is repeated on each poll until the unit has read a frame, so the test does not hang on
  // one Write being lost.
  const Bytes frame = {15, 0, 10, 64, 15, 0, 20, 64};
  ASSERT_TRUE(WaitUntil([&] {
    present[0]->Write(frame);
    return !unit.Reader().frames().empty();
  }));
  present[0]->GoDark();
  // GoDark is expected to close the unit's stream exactly once.
  ASSERT_TRUE(WaitUntil([&] { return unit.Reader().closes() == 1; }));
  const auto reader = unit.Reader();
  EXPECT_EQ(reader.problems(), std::vector<std::string>{});
  // The eight frame bytes are expected to arrive as two samples.
  EXPECT_EQ(reader.frames().front().samples.size(), 2u);
}

TEST(IdnDiscovery, MalformedRepliesAreIgnoredAndANamelessUnitIsListedByItsAddress) {
  IdnReceiver silent;  // takes the scan requests, answers none
  Rig rig(silent.port());
  Bytes badSize = IdnScanReplyBytes(kProjector, 0);
  badSize[4] = 41;
  Bytes unprintable = IdnScanReplyBytes(kProjector, 0);
  unprintable[25] = '\n';
  Bytes longId = IdnScanReplyBytes(kProjector, 0);
  longId[8] = 16;
  // A malformed reply that got through would show up as a listing other than the single
  // address-named one checked below.
  for (const Bytes& malformed :
       {Bytes{}, Bytes{0x11}, Bytes(44, 0xFF), badSize, unprintable, longId, Bytes(4000, 0x11)})
    SendTo(rig.discovery->listenPort(), malformed);
  // Empty id and empty name: the identity and display name fall back to the sender's address.
  SendTo(rig.discovery->listenPort(), IdnScanReplyBytes({{}, ""}, 0));
  ASSERT_TRUE(WaitUntil([&] { return !rig.set.Present().empty(); }));
  const auto present = rig.set.Present();
  EXPECT_EQ(DisplayNames(present), std::vector<std::string>{"IDN-127.0.0.1"});
  EXPECT_EQ(present[0]->Identity(), "idn-127.0.0.1");
}

TEST(IdnDiscovery, AUnitGivenByAddressAndAnsweringTheScanIsListedOnceAsGiven) {
  struct Case {
    std::string givenHost;
    std::vector<std::string> listed;
  };
  // A name is known by the address it leads to once the unit is reached
  // ("127.1" rather than "localhost", which may lead to ::1 first).
  for (const Case& c : {Case{"127.0.0.1", {"IDN-127.0.0.1"}}, Case{"127.1", {"IDN-127.1"}},
                        Case{"127.0.0.2", {"IDN-127.0.0.2", "IDN-Projector-1"}}}) {
    SCOPED_TRACE(c.givenHost);
    IdnReceiver unit(0, kProjector);
    Rig rig(unit.port());
    rig.set.Add(std::make_shared<IdnController>(c.givenHost, unit.port(), rig.settings, nullptr));
    // Waits until the scan has seen the unit before the merged list is judged.
    ASSERT_TRUE(WaitUntil([&] { return !rig.discovery->Present().empty(); }));
    EXPECT_TRUE(WaitUntil([&] { return DisplayNames(rig.set.Present()) == c.listed; }))
        << ::testing::PrintToString(DisplayNames(rig.set.Present()));
  }
}

TEST(IdnDiscovery, WhatAUnitsStatusTellsIsWrongIsReportedOnceEachTimeItChanges) {
  // The report callback runs on the discovery's thread, so `said` is only touched under this lock.
  std::mutex mutex;
  std::vector<std::string> said;
  IdnReceiver silent;
  Rig rig(silent.port(), [&](const std::string& message) {
    const std::lock_guard lock(mutex);
    said.push_back(message);
  });
  const auto reply = [](std::uint8_t status) {
    IdnUnitAnswer answer = kProjector;
    answer.status = status;
    return IdnScanReplyBytes(answer, 0);
  };
  // Real-time capable (0x01) alone is fine; the replies are read in turn.
  for (const std::uint8_t status : {0x01, 0x41, 0x41, 0x11, 0x01, 0x01, 0xA0})
    SendTo(rig.discovery->listenPort(), reply(status));
  // Seven replies give four messages: the repeated 0x41 and the repeated 0x01 each speak only
  // once.
  const std::vector<std::string> expected = {
      "IDN-Projector-1 reports: offline", "IDN-Projector-1 reports: occupied by another client",
      "IDN-Projector-1 is ready again", "IDN-Projector-1 reports: malfunction, excluded"};
  // Copies under the lock so the callback can keep appending while the test compares.
  const auto saidNow = [&] {
    const std::lock_guard lock(mutex);
    return said;
  };
  EXPECT_TRUE(WaitUntil([&] { return saidNow().size() >= expected.size(); }));
  // Checked for equality after at least four arrived, so a duplicate that came in before this line
  // fails the test.
  EXPECT_EQ(saidNow(), expected);
  // Every unit is listed whatever its status.
  EXPECT_EQ(DisplayNames(rig.set.Present()), std::vector<std::string>{"IDN-Projector-1"});
}

}  // namespace
}  // namespace ravix
