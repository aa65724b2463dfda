#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/workspace.hpp"
#include "live/control_console.hpp"
#include "live/quick_pages_model.hpp"
#include "live/quick_pages_player.hpp"
#include "output/play_host.hpp"

namespace ravix {

// The consoles without windows: the pages of "Quick play II" played on a play
// host as its Play does, with the toggles as the live values hold them, and a
// Quick play channel for the sliders. The caller runs the page player's tick
// and display timers on `channel()`.
class PagesConsole : public ConsoleHost {
 public:
  PagesConsole(const Workspace& workspace, LiveState& live, PlayHost& host,
               std::function<void(const std::string&)> showMessage);

  bool PlaySlot(std::int32_t slot) override;
  bool TurnPage(bool next) override;
  void Stop() override;
  void SetSlider(QuickSlider slider, std::int32_t value) override;
  std::int32_t PlayingSlot() const override { return playingSlot_; }

  const std::shared_ptr<PagesPlayChannel>& channel() const { return channel_; }
  // The display timer noticed the end of the play.
  void PlayEnded() { playingSlot_ = 0; }

 private:
  QuickPagesModel model_;
  LiveState& live_;
  PlayHost& host_;
  std::function<void(const std::string&)> showMessage_;
  const std::shared_ptr<PagesPlayChannel> channel_ = std::make_shared<PagesPlayChannel>();
  QuickPlayChannel sliders_;
  std::int32_t playingSlot_ = 0;
};

}  // namespace ravix
