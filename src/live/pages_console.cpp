/*
 * Plays slots of the Quick play II pages through the page player. PlaySlot selects a slot in the
 * model, reads the live loop and invert toggles, and starts the chosen file on the host with the
 * console's channel. TurnPage, Stop and SetSlider pass straight to the model, the live control and
 * the slider channel. playingSlot_ keeps the last slot started until PlayEnded clears it.
 */
#include "live/pages_console.hpp"

#include "output/play_buttons.hpp"

namespace ravix {

namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
}  // namespace

PagesConsole::PagesConsole(const Workspace& workspace, LiveState& live, PlayHost& host,
                           std::function<void(const std::string&)> showMessage)
    : model_(workspace), live_(live), host_(host), showMessage_(std::move(showMessage)) {}

bool PagesConsole::PlaySlot(std::int32_t slot) {
  // Slots arrive counted from 1 and the model counts from 0. SelectSlot ignores anything outside
  // 0..45, so slot 0 or 47 plays whichever slot was selected before.
  model_.SelectSlot(slot - 1);
  const std::optional<std::filesystem::path> file = model_.SelectedFile();
  if (!file)
    return false;
  const PlayButtons buttons{.loop = live_.control.loopPlay.load(kRelaxed),
                            .invertX = live_.settings.invertX.load(kRelaxed),
                            .invertY = live_.settings.invertY.load(kRelaxed)};
  std::shared_ptr<const FrameList> frames;
  const Status started =
      StartPagesPlay(host_, live_, file, channel_, buttons, frames, showMessage_);
  if (!started && showMessage_)
    showMessage_(started.error());
  // frames is set once the file has been read, even after a read fault, so a shown error and a
  // true result can come together.
  if (!frames)
    return false;
  playingSlot_ = slot;
  return true;
}

bool PagesConsole::TurnPage(bool next) {
  return next ? model_.PageDown() : model_.PageUp();
}

void PagesConsole::Stop() {
  StopPlay(live_.control);
}

void PagesConsole::SetSlider(QuickSlider slider, std::int32_t value) {
  sliders_.Slider(slider).store(value, kRelaxed);
}

}  // namespace ravix
