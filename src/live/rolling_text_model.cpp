/*
 * Keeps the text window's controls, each setter clamping its value to that control's range. The
 * rolling parameters live only in the shared RollingTextChannel. The width and height factors go
 * both to the TextEditModel options and to that channel. Values and SetValues read and write all
 * eight controls together, and Play opens the font and hands the lines to StartTextPlay.
 */
#include "live/rolling_text_model.hpp"

#include <algorithm>

namespace ravix {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

std::int32_t Limited(std::int32_t value, const TextControlRange& range) {
  // Every range here has minimum below maximum, as std::clamp needs. A factor of 0 becomes 1, and
  // a roll step of 70 becomes 64.
  return std::clamp(value, range.minimum, range.maximum);
}

}  // namespace

RollingTextModel::RollingTextModel(FontOpener openFont) : text(std::move(openFont)) {}

void RollingTextModel::SetWidthFactor(std::int32_t value) {
  text.options.widthFactor = Limited(value, kCharacterFactorRange);
  // The clamped value is published, so the player reads the same factor as the preview.
  channel->widthFactor.store(text.options.widthFactor, kRelaxed);
}

void RollingTextModel::SetHeightFactor(std::int32_t value) {
  text.options.heightFactor = Limited(value, kCharacterFactorRange);
  channel->heightFactor.store(text.options.heightFactor, kRelaxed);
}

void RollingTextModel::SetRollStep(std::int32_t value) {
  // Kept only in the channel; Values reads it back from there.
  channel->rollStep.store(Limited(value, kRollStepRange), kRelaxed);
}

void RollingTextModel::SetStayTime(std::int32_t value) {
  channel->stayTicks.store(Limited(value, kStayTimeRange), kRelaxed);
}

void RollingTextModel::SetWindowCount(std::int32_t value) {
  channel->windowCount.store(Limited(value, kWindowCountRange), kRelaxed);
}

TextWindowValues RollingTextModel::Values() const {
  return {text.options.widthFactor,
          text.options.heightFactor,
          text.options.widthInterval,
          text.options.heightInterval,
          text.options.fine,
          channel->rollStep.load(kRelaxed),
          channel->stayTicks.load(kRelaxed),
          channel->windowCount.load(kRelaxed)};
}

void RollingTextModel::SetValues(const TextWindowValues& values) {
  SetWidthFactor(values.widthFactor);
  SetHeightFactor(values.heightFactor);
  // The intervals and the fine factor go only to the preview's options; the channel has no fields
  // for them.
  text.options.widthInterval = Limited(values.widthInterval, kIntervalFactorRange);
  text.options.heightInterval = Limited(values.heightInterval, kIntervalFactorRange);
  text.options.fine = Limited(values.fine, kFineFactorRange);
  SetRollStep(values.rollStep);
  SetStayTime(values.stayTime);
  SetWindowCount(values.windowCount);
}

void RollingTextModel::SetLargeSize(LiveState& live, bool on) {
  // Stored as 1 or 0; StartTextPlay and the running session read it from the live settings.
  live.settings.textLargeSize.store(on ? 1 : 0, kRelaxed);
  text.options.largeSize = on;
}

void RollingTextModel::TakeLargeSize(const LiveState& live) {
  text.options.largeSize = live.settings.textLargeSize.load(kRelaxed) != 0;
}

Status RollingTextModel::Play(PlayHost& host, LiveState& live, const PlayButtons& buttons,
                              const std::function<void(const std::string&)>& showStatus) {
  // The channel is checked first; without it the font is not asked for.
  if (!quick)
    return Status::Failure("no quick player to play the text with");
  Status status;
  GlyphOutlineSource* font = text.Font(status);
  // Font fills `status` with the reason when it gives no font, and that status is returned as it
  // is.
  if (!font)
    return status;
  return StartTextPlay(host, live, text.GbkLines(), *font, quick, channel, verticalRoll, buttons,
                       showStatus);
}

}  // namespace ravix
