#include "cli/controller_options.hpp"

#include "output/controller_address.hpp"
#include "output/device_names.hpp"
#include "output/ether_dream_controller.hpp"
#include "output/libusb_driver.hpp"
#include "output/simulated_driver.hpp"

namespace ravix::cli {

std::unique_ptr<ControllerDriver> MakeControllerDriver(std::optional<long> simulate,
                                                       bool paceWrites) {
  if (!simulate)
    return std::make_unique<LibusbDriver>();
  if (*simulate < 0 || *simulate > kDeviceNumberCount)
    return nullptr;
  return std::make_unique<SimulatedDriver>(static_cast<int>(*simulate), paceWrites);
}

std::string AddGivenControllers(const std::vector<std::string>& addresses,
                                const PlaySettings& settings, FrameControllerSet& controllers,
                                const std::function<void(const std::string&)>& report) {
  std::vector<ControllerAddress> parsed;
  for (const std::string& text : addresses) {
    const ParsedControllerAddress address = ParseControllerAddress(text);
    if (!address.address)
      return address.problem;
    if (address.address->kind != ControllerKind::kEtherDream)
      return "--controller " + text + ": IDN controllers are not supported yet";
    parsed.push_back(*address.address);
  }
  for (const ControllerAddress& address : parsed) {
    controllers.Add(
        std::make_shared<EtherDreamController>(address.host, address.port, settings, report));
  }
  return {};
}

void SendAlsoToGivenControllers(DeviceSet& devices, const FrameControllerSet& given) {
  std::vector<std::string> extras;
  const std::string master = devices.MasterDevice();
  for (const auto& controller : given.All()) {
    if (controller->Identity() != master)
      extras.push_back(controller->DisplayName());
  }
  if (extras.empty())
    return;
  devices.SetExtraDevices(std::move(extras));
  devices.extraDevicesEnabled = true;
}

}  // namespace ravix::cli
