#include "render/virtual_controllers.hpp"

#include <algorithm>

namespace ravix {

VirtualControllers::VirtualControllers(VirtualClock& clock, int count)
    : clock_(clock),
      driver_(count, /*paceWrites=*/false, /*eventLimit=*/0),
      bus_(driver_, std::chrono::microseconds{0}) {
  for (int n = 0; n < count; ++n)
    histories_.push_back(std::make_unique<ScanHistory>());
  driver_.SetObserver([this](int number, const ControllerEvent& event) {
    if (event.kind != ControllerEvent::Kind::kBulkWrite || number >= size())
      return;
    // Writes start at least the players' transfer pause apart, as on the bus.
    const auto scanTime = histories_[number]->Receive(event.bytes, clock_.Now());
    clock_.Spend(std::max<VirtualClock::Clock::duration>(scanTime, kTransferPause));
  });
}

VirtualControllers::~VirtualControllers() {
  driver_.SetObserver(nullptr);
}

}  // namespace ravix
