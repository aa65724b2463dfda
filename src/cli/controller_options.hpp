#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/controller_driver.hpp"
#include "output/device_set.hpp"
#include "output/frame_controller_set.hpp"
#include "output/play_settings.hpp"

namespace ravix::cli {

// `--simulate N`: N simulated controllers ezusb-0 .. ezusb-(N-1) in place of the
// USB driver. Empty when N is outside 0..128.
std::unique_ptr<ControllerDriver> MakeControllerDriver(std::optional<long> simulate,
                                                       bool paceWrites);

// The controllers given with --controller join `controllers`, then the Helios
// DACs on the USB bus, the Ether Dreams heard broadcasting and the IDN units
// that answer a scan (none while simulating; the first scan listens for about a
// second). Each says what goes wrong on `report`. The problem with an address,
// with nothing discovered, else empty.
std::string AddControllers(const std::vector<std::string>& addresses, std::optional<long> simulate,
                           const PlaySettings& settings, FrameControllerSet& controllers,
                           const std::function<void(const std::string&)>& report);

// Players send to the given controllers as well: each one that is not the
// master becomes an extra device, and extra devices are enabled.
void SendAlsoToGivenControllers(DeviceSet& devices, const FrameControllerSet& given);

}  // namespace ravix::cli
