#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ravix {

// The window side of the show editor: its message line, input boxes and
// dialogs. The window implements it; tests answer without dialogs.
class ShowEditHost {
 public:
  virtual ~ShowEditHost() = default;
  // The "Message:" line now shows `text`.
  virtual void ShowMessage(const std::string& text) = 0;
  // The show player's messages; a track thread may send them.
  virtual void ShowPlayerMessage(const std::string& text) = 0;
  // An input box; empty when it is cancelled.
  virtual std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                             const std::string& initial) = 0;
  // The open dialog for the music, without a filter; empty when cancelled.
  virtual std::optional<std::filesystem::path> ChooseMusicFile(
      const std::filesystem::path& startFolder) = 0;
  // The play settings window is shown with the show editor as its owner.
  virtual void OpenPlaySettings() = 0;
};

}  // namespace ravix
