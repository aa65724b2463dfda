#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "output/given_controllers.hpp"

namespace ravix {

// The last word of each controller that reported something, for the main
// window's status line. Safe to use from several threads.
class ControllerMessages {
 public:
  // Keeps the message as the last word of the controller whose display name
  // starts it (up to the first space).
  void Add(const std::string& message);
  // A report that adds to these messages; they must outlive it.
  ControllerReport Report();
  // Every controller's last word, in the order they first reported, joined
  // by "; ".
  std::string Text() const;

 private:
  struct Word {
    std::string controller;
    std::string message;
  };
  mutable std::mutex mutex_;
  std::vector<Word> words_;
};

}  // namespace ravix
