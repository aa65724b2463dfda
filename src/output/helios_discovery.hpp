#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "output/controller_discovery.hpp"
#include "output/helios_controller.hpp"
#include "output/play_settings.hpp"
#include "output/usb_bus.hpp"

namespace ravix {

// Where a Helios DAC sits, as settings keep it: "helios:" + bus + "-" + the
// port path, e.g. "helios:1-2.3". Plugged back into the same port, a DAC is
// the same controller.
std::string HeliosIdentity(const UsbLocation& location);

// The Helios DACs on a USB bus, each driven by its own controller. A DAC
// seen for the first time gets the next number (0, 1, ...; DACs first seen
// together in the order of their locations) and keeps its number and
// controller for as long as this lives.
class HeliosDiscovery : public ControllerDiscovery {
 public:
  HeliosDiscovery(std::shared_ptr<UsbBus> bus, const PlaySettings& settings,
                  HeliosController::Report report);

  // The DACs attached now, in number order, from one look at the bus; no
  // device is opened.
  std::vector<std::shared_ptr<FrameController>> Present() override;

 private:
  struct Known {
    UsbLocation location;
    std::shared_ptr<HeliosController> controller;
  };

  std::shared_ptr<HeliosController> MakeController(const UsbLocation& location, int number) const;

  const std::shared_ptr<UsbBus> bus_;
  const PlaySettings& settings_;
  const HeliosController::Report report_;
  std::mutex mutex_;
  std::vector<Known> known_;  // by number; guarded by mutex_
};

}  // namespace ravix
