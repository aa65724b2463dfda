#include "output/play_thread.hpp"

namespace ravix {
namespace {

// The frame controllers a loop sent to go dark as it ends, rather than when
// they find themselves unfed.
void DarkenPlayedDevices(const DeviceSet& devices, const ControllerBus& bus) {
  const auto names = devices.Current();
  bus.DeviceGoDark(names->masterDevice);
  for (const std::string& name : names->extraDriverNames)
    bus.DeviceGoDark(name);
}

}  // namespace

PlayThread::PlayThread(PlayLoop loop, LiveState& live, const ControllerBus& bus)
    : loop_(std::move(loop)),
      thread_(StartPlayerThread(live.control, [this, &live, &bus] { Run(live, bus); })) {}

void PlayThread::Run(LiveState& live, const ControllerBus& bus) {
  if (loop_)
    loop_(PlayContext{live, bus});
  DarkenPlayedDevices(live.devices, bus);
  std::lock_guard lock(mutex_);
  ended_ = true;
  endedChanged_.notify_all();
}

bool PlayThread::WaitUntilEnded(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return endedChanged_.wait_for(lock, timeout, [this] { return ended_; });
}

bool PlayThread::Ended() {
  std::lock_guard lock(mutex_);
  return ended_;
}

}  // namespace ravix
