/*
 * Keeps the latest message of each controller under one mutex, keyed by the message's first word,
 * and joins them for the status line.
 */
#include "output/controller_messages.hpp"

#include <algorithm>

namespace ravix {

void ControllerMessages::Add(const std::string& message) {
  // The key is taken outside the lock; a message with no space is its own key.
  std::string controller = message.substr(0, message.find(' '));
  const std::lock_guard lock(mutex_);
  // A known controller keeps its first place and only its message is replaced.
  const auto known = std::find_if(words_.begin(), words_.end(),
                                  [&](const Word& word) { return word.controller == controller; });
  if (known != words_.end())
    known->message = message;
  else
    words_.push_back({std::move(controller), message});
}

ControllerReport ControllerMessages::Report() {
  // The report captures this, so every copy calls Add on these messages.
  return [this](const std::string& message) { Add(message); };
}

std::string ControllerMessages::Text() const {
  const std::lock_guard lock(mutex_);
  std::string text;
  for (const Word& word : words_) {
    if (!text.empty())
      text += "; ";
    text += word.message;
  }
  return text;
}

}  // namespace ravix
