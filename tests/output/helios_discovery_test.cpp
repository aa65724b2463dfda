/*
 * Tests that HeliosDiscovery lists only Helios DACs on a fake USB bus and numbers them steadily.
 * It also checks that a DAC plugged back into its port gets its old number and controller, and
 * that listing opens no device.
 */
#include "output/helios_discovery.hpp"

#include <gtest/gtest.h>

#include "output/helios_protocol.hpp"
#include "support/fake_usb_bus.hpp"

namespace ravix {
namespace {

using testing::FakeUsbBus;
using Names = std::vector<std::string>;

// Each entry is "display name identity".
Names DisplayNames(const std::vector<std::shared_ptr<FrameController>>& controllers) {
  Names names;
  for (const auto& c : controllers)
    names.push_back(c->DisplayName() + " " + c->Identity());
  return names;
}

TEST(HeliosDiscovery, DacsKeepTheirNumberAndControllerWhereverOthersComeAndGo) {
  const auto usb = std::make_shared<FakeUsbBus>();
  PlaySettings settings;
  HeliosDiscovery discovery(usb, settings, {});
  EXPECT_TRUE(discovery.Present().empty());

  // Only devices with both the Helios vendor and product IDs are listed. Numbers are first given
  // out in port-path order, so 1-2.4 is Helios-0 and 1-3 is Helios-1.
  usb->Plug({1, {3}}, kHeliosVendorId, kHeliosProductId);
  usb->Plug({1, {1}}, kControllerVendorId, kControllerProductId);
  const int front = usb->Plug({1, {2, 4}}, kHeliosVendorId, kHeliosProductId);
  usb->Plug({2, {1}}, kHeliosVendorId, 0xE501);
  const auto first = discovery.Present();
  EXPECT_EQ(DisplayNames(first), (Names{"Helios-0 helios:1-2.4", "Helios-1 helios:1-3"}));

  // A DAC plugged in before the others' ports comes after them.
  usb->Plug({1, {1, 1}}, kHeliosVendorId, kHeliosProductId);
  // The new DAC at 1-1.1 gets number 2 although its port sorts first. The list follows the
  // numbers, and Helios-0's removal leaves a gap.
  usb->Unplug(front);
  EXPECT_EQ(DisplayNames(discovery.Present()),
            (Names{"Helios-1 helios:1-3", "Helios-2 helios:1-1.1"}));

  // Replugging port 1-2.4 brings back Helios-0 with the same controller object.
  usb->Plug({1, {2, 4}}, kHeliosVendorId, kHeliosProductId);
  const auto again = discovery.Present();
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[0], first[0]);
  EXPECT_EQ(again[1], first[1]);
  EXPECT_TRUE(usb->SeenBy(front).opens == 0);  // listing opens nothing
}

}  // namespace
}  // namespace ravix
