/*
 * Prepares controller output for the commands. It picks the USB driver or a simulated one, and
 * gathers the controllers named on the command line along with discovery of Helios, Ether Dream
 * and IDN devices. SendAlsoToGivenControllers then makes a device set also feed the given
 * controllers that are not its master, as extra devices.
 */
#include "cli/controller_options.hpp"

#include "output/device_names.hpp"
#include "output/ether_dream_discovery.hpp"
#include "output/given_controllers.hpp"
#include "output/helios_discovery.hpp"
#include "output/idn_discovery.hpp"
#include "output/libusb_driver.hpp"
#include "output/simulated_driver.hpp"

namespace ravix::cli {

std::unique_ptr<ControllerDriver> MakeControllerDriver(std::optional<long> simulate,
                                                       bool paceWrites) {
  if (!simulate)
    return std::make_unique<LibusbDriver>();
  // Zero is accepted and gives a simulated driver with no controllers. A null return lets the
  // caller report a usage error.
  if (*simulate < 0 || *simulate > kDeviceNumberCount)
    return nullptr;
  return std::make_unique<SimulatedDriver>(static_cast<int>(*simulate), paceWrites);
}

std::string AddControllers(const std::vector<std::string>& addresses, std::optional<long> simulate,
                           const PlaySettings& settings, FrameControllerSet& controllers,
                           const std::function<void(const std::string&)>& report) {
  // A problem with a given address stops here. So does simulation, which keeps discovery off so
  // that only the given controllers are added. For example, simulate=3 with no addresses returns
  // empty before any discovery is added.
  if (std::string problem = AddGivenControllers(addresses, settings, controllers, report);
      !problem.empty() || simulate)
    return problem;
  controllers.AddDiscovery(
      std::make_unique<HeliosDiscovery>(std::make_shared<LibusbBus>(), settings, report));
  controllers.AddDiscovery(std::make_unique<EtherDreamDiscovery>(settings, report));
  controllers.AddDiscovery(std::make_unique<IdnDiscovery>(settings, report));
  return {};
}

void SendAlsoToGivenControllers(DeviceSet& devices, const FrameControllerSet& given) {
  std::vector<std::string> extras;
  const std::string master = devices.MasterDevice();
  // Controllers are matched against the master by Identity, but they are listed as extras by
  // DisplayName.
  for (const auto& controller : given.All()) {
    if (controller->Identity() != master)
      extras.push_back(controller->DisplayName());
  }
  // With no extras, the device set's extra list and flag are left as they were.
  if (extras.empty())
    return;
  devices.SetExtraDevices(std::move(extras));
  devices.extraDevicesEnabled = true;
}

}  // namespace ravix::cli
