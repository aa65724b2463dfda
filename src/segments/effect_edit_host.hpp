#pragma once

#include <string>

namespace ravix {

// The window side of the effect editor: its message box and its question.
class EffectEditHost {
 public:
  virtual ~EffectEditHost() = default;
  // A message box with `text`.
  virtual void ShowMessage(const std::string& text) = 0;
  // A Yes/No question; true for Yes.
  virtual bool Confirm(const std::string& question) = 0;
};

}  // namespace ravix
