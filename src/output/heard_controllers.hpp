#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "output/frame_controller.hpp"

namespace ravix {

// The network controllers a discovery heard from recently, each known by a
// key of its own (a MAC address, a unit id). A controller is made the first
// time it is heard and stays the same object while it is heard at the same
// address; heard at another (it moved, e.g. by a DHCP renewal), a new one
// reaching that address takes its place. One not heard for `forgetAfter` is
// left out until it is heard again. Safe to use from several threads.
template <typename Key, typename Controller = FrameController>
class HeardControllers {
 public:
  using Clock = std::chrono::steady_clock;
  using Make = std::function<std::shared_ptr<Controller>()>;

  explicit HeardControllers(Clock::duration forgetAfter) : forgetAfter_(forgetAfter) {}

  // The controller known by `key` was heard now at `address`; `make` makes
  // one reaching that address the first time and when the address changed.
  // Returns the controller known by `key` now.
  std::shared_ptr<Controller> Note(const Key& key, const std::string& address, const Make& make) {
    std::shared_ptr<Controller> moved;  // released after the lock: it may wait for its thread
    const std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    const auto known = heard_.find(key);
    if (known == heard_.end())
      return heard_.emplace(key, Heard{make(), address, now, heard_.size()})
          .first->second.controller;
    Heard& heard = known->second;
    if (heard.address != address) {
      moved = std::exchange(heard.controller, make());
      heard.address = address;
    }
    heard.lastHeard = now;
    return heard.controller;
  }

  // The controllers heard within `forgetAfter`, in the order first heard.
  std::vector<std::shared_ptr<FrameController>> Recent() const {
    const std::lock_guard lock(mutex_);
    std::vector<const Heard*> recent;
    const auto now = Clock::now();
    for (const auto& [key, heard] : heard_) {
      if (now - heard.lastHeard <= forgetAfter_)
        recent.push_back(&heard);
    }
    std::sort(recent.begin(), recent.end(),
              [](const Heard* a, const Heard* b) { return a->order < b->order; });
    std::vector<std::shared_ptr<FrameController>> controllers;
    for (const Heard* heard : recent)
      controllers.push_back(heard->controller);
    return controllers;
  }

 private:
  struct Heard {
    std::shared_ptr<Controller> controller;
    std::string address;
    Clock::time_point lastHeard;
    std::size_t order = 0;
  };

  const Clock::duration forgetAfter_;
  mutable std::mutex mutex_;
  std::map<Key, Heard> heard_;  // guarded by mutex_
};

}  // namespace ravix
