/*
 * Keeps the show's text values behind one mutex, so the window and the track threads can set and
 * read them.
 */
#include "shows/show_state.hpp"

#include <algorithm>

namespace ravix {

void ShowState::SetInvertTime(std::string text) {
  std::lock_guard lock(mutex_);
  invertTime_ = std::move(text);
}

std::string ShowState::InvertTime() const {
  std::lock_guard lock(mutex_);
  return invertTime_;
}

void ShowState::SetFoundDevices(std::vector<std::string> driverNames) {
  std::lock_guard lock(mutex_);
  foundDevices_ = std::move(driverNames);
}

void ShowState::SetTrackDevice(std::size_t track, std::string driverName) {
  std::lock_guard lock(mutex_);
  // at() throws std::out_of_range for a track of kShowTrackCount or more.
  trackDevices_.at(track) = std::move(driverName);
}

std::string ShowState::TrackDevice(std::size_t track) const {
  std::lock_guard lock(mutex_);
  const std::string& name = trackDevices_.at(track);
  // A stored device that is not among the found ones reads as empty, so a track is never given a
  // controller that was not found.
  return !name.empty() &&
                 std::find(foundDevices_.begin(), foundDevices_.end(), name) != foundDevices_.end()
             ? name
             : std::string();
}

}  // namespace ravix
