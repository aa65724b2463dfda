#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "output/frame_controller.hpp"

namespace ravix {

// The network controllers a discovery heard from recently, each known by a
// key of its own (a MAC address, a unit id). A controller is made the first
// time it is heard and stays the same object for as long as the table lives;
// one not heard for `forgetAfter` is left out until it is heard again. Safe
// to use from several threads.
template <typename Key>
class HeardControllers {
 public:
  using Clock = std::chrono::steady_clock;
  using Make = std::function<std::shared_ptr<FrameController>()>;

  explicit HeardControllers(Clock::duration forgetAfter) : forgetAfter_(forgetAfter) {}

  // The controller known by `key` was heard now; `make` makes it the first time.
  void Note(const Key& key, const Make& make) {
    const std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    const auto known = heard_.find(key);
    if (known != heard_.end()) {
      known->second.lastHeard = now;
      return;
    }
    heard_.emplace(key, Heard{make(), now, heard_.size()});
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
    std::shared_ptr<FrameController> controller;
    Clock::time_point lastHeard;
    std::size_t order = 0;
  };

  const Clock::duration forgetAfter_;
  mutable std::mutex mutex_;
  std::map<Key, Heard> heard_;  // guarded by mutex_
};

}  // namespace ravix
