/*
 * Turns the quick player's sliders into effect parameters, point by point. Each slider value
 * either sets a parameter directly or picks a stepping speed. Stepping uses a counter that Advance
 * raises once per point and Steps resets when it passes the slider's limit. Apply then reshapes
 * one encoder position with the current parameters, and the rotation is rebuilt only when its
 * angle changes.
 */
#include "live/quick_effects.hpp"

#include <limits>

namespace ravix {
namespace {

// Handles one step outside 0..modulus-1: -1 with modulus 360 gives 359, and 360 gives 0.
std::int32_t Wrap(std::int32_t value, std::int32_t modulus) {
  if (value < 0)
    value += modulus;
  return value % modulus;
}

}  // namespace

bool QuickEffects::Steps(Counter counter, std::int32_t limit) {
  // With Advance once per point, limit L steps every L+1 points: limit 0 steps every point, limit
  // 63 every 64th.
  if (counters_[counter] <= limit)
    return false;
  counters_[counter] = 0;
  return true;
}

std::int32_t QuickEffects::Banded(Counter counter, std::int32_t v, std::int32_t value,
                                  std::int32_t fixed, std::int32_t modulus) {
  // Below 128 the slider sets the value. From 128 to 191 it counts up, faster towards 191, which
  // steps every point. From 192 to 255 it counts down, faster towards 255.
  if (v < 128) {
    value = fixed;
  } else if (v <= 191) {
    if (Steps(counter, 191 - v))
      ++value;
  } else if (Steps(counter, 255 - v)) {
    --value;
  }
  return Wrap(value, modulus);
}

void QuickEffects::Update(const QuickSliderValues& sliders, std::int32_t totalPoints) {
  const std::int32_t rotation = SliderValue(sliders, QuickSlider::kRotation);
  // Rotation 0..127 maps linearly onto degrees: 64 gives 64 * 360 / 127 = 181, and 127 gives 360,
  // which Wrap turns into 0.
  angle_ = Banded(kRotationCounter, rotation, angle_, rotation * 360 / 127, 360);

  const QuickSlider turns[2] = {QuickSlider::kHorizontalTurn, QuickSlider::kVerticalTurn};
  const QuickSlider moves[2] = {QuickSlider::kHorizontalMove, QuickSlider::kVerticalMove};
  const QuickSlider stretches[2] = {QuickSlider::kHorizontalStretch, QuickSlider::kVerticalStretch};
  for (int axis = 0; axis < 2; ++axis) {
    const std::int32_t turn = SliderValue(sliders, turns[axis]);
    turn_[axis] =
        Banded(axis == 0 ? kTurnXCounter : kTurnYCounter, turn, turn_[axis], turn * 2, 256);
    const std::int32_t move = SliderValue(sliders, moves[axis]);
    move_[axis] =
        Banded(axis == 0 ? kMoveXCounter : kMoveYCounter, move, move_[axis], move * 4, 510);
    const std::int32_t stretch = SliderValue(sliders, stretches[axis]);
    // Stretch has no downward band: 0..127 sets 0..508, and 128..255 only counts up, wrapping at
    // 510.
    if (stretch <= 127)
      stretch_[axis] = stretch * 4;
    else if (Steps(axis == 0 ? kStretchXCounter : kStretchYCounter, 255 - stretch))
      stretch_[axis] = (stretch_[axis] + 1) % 510;
  }

  const std::int32_t zoom = SliderValue(sliders, QuickSlider::kZoom);
  // From 212 upwards zoomRun_ runs through 0..255 and is folded into a triangle, so run 128 gives
  // 128 and run 255 gives 1. The two middle bands count zoomRun_ down or up by steps. Below 128
  // the slider is the zoom, with 0 read as 127.
  if (zoom >= 212) {
    if (Steps(kZoomCounter, 255 - zoom))
      zoomRun_ = (zoomRun_ + 1) % 256;
    zoom_ = zoomRun_ > 127 ? 256 - zoomRun_ : zoomRun_;
  } else if (zoom >= 170) {
    if (Steps(kZoomCounter, 211 - zoom)) {
      --zoomRun_;
      if (zoomRun_ < 0)
        zoomRun_ += 127;
    }
    zoom_ = zoomRun_;
  } else if (zoom >= 128) {
    if (Steps(kZoomCounter, 169 - zoom))
      zoomRun_ = (zoomRun_ + 1) % 127;
    zoom_ = zoomRun_;
  } else {
    zoom_ = zoom > 0 ? zoom : 127;
  }

  // Colour speed 255 moves the offset every point, and 0 moves it every 256th point.
  if (Steps(kColourCounter, 255 - SliderValue(sliders, QuickSlider::kColourSpeed)))
    colourOffset_ = (colourOffset_ + 1) % kColourCycle;

  const std::int32_t slowDraw = SliderValue(sliders, QuickSlider::kSlowDraw);
  // Slow-draw 0 leaves shownPoints_ alone. Otherwise shownPoints_ grows by one per step and falls
  // back to 0 once it passes totalPoints, which makes the shown part of the frame grow and
  // restart.
  if (slowDraw != 0 && Steps(kSlowDrawCounter, 255 - slowDraw)) {
    ++shownPoints_;
    if (shownPoints_ > totalPoints)
      shownPoints_ = 0;
  }

  // CentreRotation is rebuilt only when the angle changes, not for every point.
  if (angle_ != rotationAngle_) {
    rotationAngle_ = angle_;
    rotation_ = CentreRotation(angle_);
  }
}

void QuickEffects::Advance() {
  // A counter that never steps stops at the top instead of overflowing.
  for (std::int32_t& counter : counters_) {
    if (counter < std::numeric_limits<std::int32_t>::max())
      ++counter;
  }
}

void QuickEffects::Apply(EncoderPosition& position) {
  ZoomClamped(zoom_, position.x, position.y);
  rotation_.Apply(position.x, position.y);
  FlipTurn(turn_[0], position.x);
  FlipTurn(turn_[1], position.y);
  ShiftFold(move_[0], position.x);
  ShiftFold(move_[1], position.y);
  SplitFold(stretch_[0], position.x);
  SplitFold(stretch_[1], position.y);
}

}  // namespace ravix
