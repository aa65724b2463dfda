/*
 * Maps the play settings window's controls onto the live settings and play control. Sliders
 * translate between their positions and the atomic fields, with the scan rate stored inverted as a
 * code. The offset pad converts between pad pixels and offsets. Colour panels write one code to
 * every registered player's colour mode, and toolbar actions set play control flags or restart the
 * owner through its targets.
 */
#include "output/play_settings_panel.hpp"

#include <algorithm>
#include <array>

#include "core/palette.hpp"

namespace ravix {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr int kScanRateTop = 250;
constexpr int kPointsPerSecondStep = 240;

// The window's slider order and ranges; scan rate positions 20..250 are stored as codes 230..0.
constexpr std::array kSliders = {
    PlaySliderSpec{PlaySlider::kScanRate, "Scan rate", 20, 250, 150},
    PlaySliderSpec{PlaySlider::kBlankDelay, "Blank delay", 0, 255, 100},
    PlaySliderSpec{PlaySlider::kHorizontalSize, "Horizontal size", 0, 40, 20},
    PlaySliderSpec{PlaySlider::kVerticalSize, "Vertical Size", 0, 40, 20},
    PlaySliderSpec{PlaySlider::kLocateAngle, "Locate angle", 0, 360, 0},
    PlaySliderSpec{PlaySlider::kFrameInterval, "ILDA frame interval", 2, 1000, 2},
    PlaySliderSpec{PlaySlider::kRedDepth, "Red depth", 0, 200, 100},
    PlaySliderSpec{PlaySlider::kGreenDepth, "Green depth", 0, 200, 100},
    PlaySliderSpec{PlaySlider::kBlueDepth, "Blue depth", 0, 200, 100},
    PlaySliderSpec{PlaySlider::kBrightness, "Brightness", 0, 200, 100},
};

constexpr auto kColourPanels = NamedColourPanelsAnd(kColourModePanels);

// Every PlaySlider value has a row here, so the found iterator is never the end.
const PlaySliderSpec& SpecOf(PlaySlider slider) {
  return *std::find_if(kSliders.begin(), kSliders.end(),
                       [slider](const PlaySliderSpec& s) { return s.slider == slider; });
}

}  // namespace

std::span<const PlaySliderSpec> PlaySliders() {
  return kSliders;
}

std::span<const ColourPanelSpec> ColourPanels() {
  return kColourPanels;
}

int PlaySettingsPanel::SliderPosition(PlaySlider slider) const {
  const PlaySettings& s = live_.settings;
  switch (slider) {
    case PlaySlider::kScanRate:
      // Code 100 gives position 150, which ShownValue shows as 36000 points per second.
      return kScanRateTop - s.scanRateCode.load(kRelaxed);
    case PlaySlider::kBlankDelay:
      return s.blankDelay.load(kRelaxed);
    case PlaySlider::kHorizontalSize:
      return s.sizeX.load(kRelaxed);
    case PlaySlider::kVerticalSize:
      return s.sizeY.load(kRelaxed);
    case PlaySlider::kLocateAngle:
      return s.locateAngle.load(kRelaxed);
    case PlaySlider::kFrameInterval:
      return s.frameInterval.load(kRelaxed);
    case PlaySlider::kRedDepth:
      return s.redDepth.load(kRelaxed);
    case PlaySlider::kGreenDepth:
      return s.greenDepth.load(kRelaxed);
    case PlaySlider::kBlueDepth:
      return s.blueDepth.load(kRelaxed);
    case PlaySlider::kBrightness:
      return s.brightness.load(kRelaxed);
  }
  return 0;
}

void PlaySettingsPanel::MoveSlider(PlaySlider slider, int position) {
  const PlaySliderSpec& spec = SpecOf(slider);
  // Clamping here keeps the narrowing in WriteSlider lossless, since no byte field's range goes
  // past 255.
  position = std::clamp(position, spec.minimum, spec.maximum);
  WriteSlider(slider, position);
  // With the lock, the same clamped position goes to the other size; both size sliders share the
  // range 0..40.
  if (!lockXY_)
    return;
  if (slider == PlaySlider::kHorizontalSize)
    WriteSlider(PlaySlider::kVerticalSize, position);
  else if (slider == PlaySlider::kVerticalSize)
    WriteSlider(PlaySlider::kHorizontalSize, position);
}

void PlaySettingsPanel::WriteSlider(PlaySlider slider, int position) {
  PlaySettings& s = live_.settings;
  // Computed for every slider but used only by the 8-bit fields.
  const auto byte = static_cast<std::uint8_t>(position);
  switch (slider) {
    case PlaySlider::kScanRate:
      s.scanRateCode.store(static_cast<std::uint8_t>(kScanRateTop - position), kRelaxed);
      break;
    case PlaySlider::kBlankDelay:
      s.blankDelay.store(byte, kRelaxed);
      break;
    case PlaySlider::kHorizontalSize:
      s.sizeX.store(position, kRelaxed);
      break;
    case PlaySlider::kVerticalSize:
      s.sizeY.store(position, kRelaxed);
      break;
    case PlaySlider::kLocateAngle:
      s.locateAngle.store(position, kRelaxed);
      break;
    case PlaySlider::kFrameInterval:
      s.frameInterval.store(position, kRelaxed);
      break;
    case PlaySlider::kRedDepth:
      s.redDepth.store(byte, kRelaxed);
      break;
    case PlaySlider::kGreenDepth:
      s.greenDepth.store(byte, kRelaxed);
      break;
    case PlaySlider::kBlueDepth:
      s.blueDepth.store(byte, kRelaxed);
      break;
    case PlaySlider::kBrightness:
      s.brightness.store(byte, kRelaxed);
      break;
  }
}

int PlaySettingsPanel::ShownValue(PlaySlider slider, int position) {
  // Only the scan rate is shown in points per second, as position times 240; every other slider
  // shows its position.
  return slider == PlaySlider::kScanRate ? position * kPointsPerSecondStep : position;
}

void PlaySettingsPanel::SetLockXY(bool ticked) {
  lockXY_ = ticked;
  if (ticked)
    live_.settings.sizeY.store(live_.settings.sizeX.load(kRelaxed), kRelaxed);
}

void PlaySettingsPanel::PressPad(int x, int y) {
  // Clamped to 0..255, so the offsets span -256..254 in steps of 2, matching their settings range;
  // pad point 128 gives offset 0.
  x = std::clamp(x, 0, kOffsetPadSize - 1);
  y = std::clamp(y, 0, kOffsetPadSize - 1);
  live_.settings.offsetX.store(2 * x - kOffsetPadSize, kRelaxed);
  live_.settings.offsetY.store(2 * y - kOffsetPadSize, kRelaxed);
}

void PlaySettingsPanel::ResetOffsets() {
  live_.settings.offsetX.store(0, kRelaxed);
  live_.settings.offsetY.store(0, kRelaxed);
}

PadPoint PlaySettingsPanel::Marker() const {
  // The inverse of PressPad: offset -256 maps to 0 and 254 to 255, and an odd offset loaded from
  // settings rounds down in the division.
  return {(live_.settings.offsetX.load(kRelaxed) + kOffsetPadSize) / 2,
          (live_.settings.offsetY.load(kRelaxed) + kOffsetPadSize) / 2};
}

void PlaySettingsPanel::AddColourModeTarget(std::atomic<std::int32_t>& colourMode) {
  // Keeps only the address, so a target must be removed before its atomic is destroyed; removal
  // erases every copy of it.
  colourModes_.push_back(&colourMode);
}

void PlaySettingsPanel::RemoveColourModeTarget(std::atomic<std::int32_t>& colourMode) {
  std::erase(colourModes_, &colourMode);
}

void PlaySettingsPanel::ChooseColour(std::int32_t code) {
  for (std::atomic<std::int32_t>* mode : colourModes_)
    mode->store(code, kRelaxed);
}

void PlaySettingsPanel::SetLoop(bool on) {
  live_.control.loopPlay.store(on, kRelaxed);
  // Mirrors the loop state onto the quick play owner's loop button when that owner has registered
  // one.
  const PlayOwnerTarget* quick = targets_.Find(kOwnerQuickPlay);
  if (quick && quick->setLoopButton)
    quick->setLoopButton(on);
}

void PlaySettingsPanel::SetInvertX(bool on) {
  live_.settings.invertX.store(on, kRelaxed);
}

void PlaySettingsPanel::SetInvertY(bool on) {
  live_.settings.invertY.store(on, kRelaxed);
}

void PlaySettingsPanel::SetPaused(bool on) {
  live_.control.paused.store(on, kRelaxed);
}

void PlaySettingsPanel::Stop() {
  // Raises stopRequested and ends the music; the running thread is not awaited here.
  StopPlay(live_.control);
}

void PlaySettingsPanel::PressPlay(const PlayButtons& buttons) {
  // Applies the buttons to the live state before asking the owner's target to restart play.
  ApplyPlayButtons(buttons, live_);
  targets_.PressPlay(owner_, buttons);
}

}  // namespace ravix
