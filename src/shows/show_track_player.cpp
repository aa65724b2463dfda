/*
 * Plays one show track: Run walks the playing show's items for this track in order, sorts each by
 * its file ending, and repeats its play until the track's elapsed tick count reaches the item's
 * duration or a stop is raised. Frame lists resend each frame for a number of frame ticks read
 * from the show's "Invert time" text, segments play their rows through compiled effects, and
 * pauses or items seen by nobody only wait. Ticks come from the shared show clock's timeTick and
 * frameTick flags, which TakeDueTick raises itself on an on-time clock once nextTick_ has passed.
 * Progress is published in the shared ShowTrackState.
 */
#include "shows/show_track_player.hpp"

#include <algorithm>
#include <chrono>

#include "core/byte_file.hpp"
#include "core/text_lines.hpp"
#include "output/frame_encoder.hpp"
#include "segments/effect_engine.hpp"

namespace ravix {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

enum class ItemKind { kFrameList, kSegment, kPause };

// The kind comes from the text after the last dot, lower-cased: "Intro.ILF" is a frame list,
// "a.sec" a segment, and a name with no dot or any other ending is a pause.
ItemKind KindOf(const std::string& itemFile) {
  const auto dot = itemFile.rfind('.');
  const std::string extension =
      dot == std::string::npos ? "" : AsciiLowerCase(itemFile.substr(dot));
  if (extension == ".ilf")
    return ItemKind::kFrameList;
  if (extension == ".sec")
    return ItemKind::kSegment;
  return ItemKind::kPause;
}

}  // namespace

ShowTrackPlayer::ShowTrackPlayer(std::size_t track, const ShowTrackContext& context)
    : index_(track),
      context_(context),
      live_(context.live),
      control_(context.live.control),
      track_(context.show.tracks[track]),
      state_(track_.effectState),
      snapshot_(context.live.settings),
      nextTick_(context.clock.FirstTick()) {}

void ShowTrackPlayer::Run() {
  control_.settingsChanged.store(false, kRelaxed);
  const auto& items = context_.playingShow.tracks[index_];
  for (std::size_t i = 0; i < items.size() && !Stopped(); ++i) {
    const TSequenceRecord& item = items[i];
    // Item index, elapsed and settingsChanged are published per item; elapsed restarts at 0 so the
    // item's duration counts from its own start.
    track_.itemIndex.store(static_cast<std::int32_t>(i), kRelaxed);
    const ItemKind kind = KindOf(item.itemFile);
    control_.settingsChanged.store(true, kRelaxed);
    track_.elapsed.store(0, kRelaxed);
    const bool timeOnly = kind == ItemKind::kPause || SeenByNobody();
    // A faulty "Invert time" ends the track as when the frames play.
    if (timeOnly && kind == ItemKind::kFrameList && !item.frames->empty() && !InvertTime())
      return;
    // The item's play repeats until its time is used up, so a frame list or segment that ends
    // early plays again from its start.
    while (Elapsed() < item.duration && !Stopped()) {
      Outcome outcome = Outcome::kGoOn;
      if (timeOnly)
        WaitItemTime(item);
      else if (kind == ItemKind::kFrameList)
        outcome = PlayFrames(item);
      else
        PlaySegment(item);
      // kTrackFailed comes only from a frame list whose Invert time text cannot be read, and it
      // ends the whole track.
      if (outcome == Outcome::kTrackFailed)
        return;
    }
  }
}

void ShowTrackPlayer::TakeDueTick() {
  if (!context_.clock.OnTime())
    return;
  const auto now = std::chrono::steady_clock::now();
  if (now < nextTick_)
    return;
  track_.timeTick.store(true, kRelaxed);
  track_.frameTick.store(true, kRelaxed);
  nextTick_ = context_.clock.TickAfter(now);
}

void ShowTrackPlayer::CountTick() {
  TakeDueTick();
  // exchange takes the flag, so each raise is counted at most once; while paused the tick is taken
  // but not counted.
  if (track_.timeTick.exchange(false, kRelaxed) && !Paused())
    track_.elapsed.store(Elapsed() + 1, kRelaxed);
}

void ShowTrackPlayer::WaitForTick(const std::atomic<bool>& tick) {
  if (!context_.clock.OnTime()) {
    WaitForFlagOrStop(control_, tick);
    return;
  }
  track_.wake.WaitUntil(nextTick_, [&] { return tick.load(kRelaxed) || Stopped(); });
  TakeDueTick();
}

void ShowTrackPlayer::WaitOneTick() {
  WaitForTick(track_.timeTick);
  CountTick();
}

bool ShowTrackPlayer::SeenByNobody() const {
  return !context_.show.displayDrawn.load(kRelaxed) && context_.show.TrackDevice(index_).empty();
}

void ShowTrackPlayer::WaitItemTime(const TSequenceRecord& item) {
  if (!context_.clock.OnTime() || Paused()) {
    WaitOneTick();
    return;
  }
  CountTick();
  const std::int32_t remaining = item.duration - Elapsed();
  if (remaining <= 0)
    return;
  // nextTick_ is already the first of the remaining ticks, hence remaining - 1 more intervals:
  // with duration 10 and elapsed 4 it sleeps until five intervals after nextTick_.
  track_.wake.WaitUntil(nextTick_ + (remaining - 1) * ShowClock::kInterval,
                        [this] { return Stopped(); });
  const auto now = std::chrono::steady_clock::now();
  if (now < nextTick_)
    return;
  // Ticks passed, counting nextTick_ itself: waking 5.5 intervals after it gives 6, which is then
  // capped at remaining.
  const auto passed = (now - nextTick_) / ShowClock::kInterval + 1;
  nextTick_ = context_.clock.TickAfter(now);
  // The flags are lowered because the ticks they stand for are counted here.
  track_.timeTick.store(false, kRelaxed);
  track_.frameTick.store(false, kRelaxed);
  if (!Paused()) {
    track_.elapsed.store(
        Elapsed() + static_cast<std::int32_t>(std::min<decltype(passed)>(passed, remaining)),
        kRelaxed);
  }
}

void ShowTrackPlayer::WaitIfNotTaken(FrameSent sent) {
  if (sent == FrameSent::kNoController)
    WaitForTick(track_.frameTick);
}

void ShowTrackPlayer::SendControlMessage(ControlMessage& last) {
  last = CurrentControlMessage(live_.settings);
  const std::string device = context_.show.TrackDevice(index_);
  context_.bus.DeviceBulkWrite(last, device, live_.settings.outputPipe.load(kRelaxed));
}

void ShowTrackPlayer::SendControlMessageIfChanged(ControlMessage& last) {
  if (CurrentControlMessage(live_.settings) != last)
    SendControlMessage(last);
}

FrameSent ShowTrackPlayer::SendBuffer() {
  return SendFrameToDevice(context_.bus, live_, buffer_, context_.show.TrackDevice(index_));
}

std::optional<std::int64_t> ShowTrackPlayer::InvertTime() {
  // The text is read and parsed on every call, so an edit during play takes effect at the next
  // check; a bad number goes to the show window's message line when a callback is set.
  const std::string text = context_.show.InvertTime();
  const auto value = ParseDecimalInt(text);
  if (!value && context_.showMessage)
    context_.showMessage(InvalidIntegerMessage(text));
  return value;
}

ShowTrackPlayer::Outcome ShowTrackPlayer::PlayFrames(const TSequenceRecord& item) {
  std::int32_t& colourOffset = state_.colourOffset;
  // The colour offset starts from 0 each time the frame list plays.
  colourOffset = 0;
  CountTick();
  ControlMessage last;
  SendControlMessage(last);
  if (item.frames->empty()) {
    WaitOneTick();
    return Outcome::kGoOn;
  }
  for (std::size_t f = 0; f < item.frames->size(); ++f) {
    CountTick();
    if (item.duration < Elapsed())
      return Outcome::kGoOn;
    track_.frameIndex.store(static_cast<std::int32_t>(f), kRelaxed);
    control_.settingsChanged.store(true, kRelaxed);
    // Lowering the frame tick makes the frame's first counted tick one raised after the frame
    // began.
    track_.frameTick.store(false, kRelaxed);
    // held counts frame ticks while unpaused; with Invert time 3 the frame moves on once held
    // reaches 3.
    std::int64_t held = 0;
    SendControlMessageIfChanged(last);
    while (!Stopped()) {
      CountTick();
      const auto invertTime = InvertTime();
      if (!invertTime)
        return Outcome::kTrackFailed;
      // This check ends the item once elapsed passes Invert time times duration, e.g. 30 for 3 and
      // 10, while the check before each frame uses the plain duration.
      if (*invertTime * item.duration < Elapsed())
        return Outcome::kGoOn;
      if (track_.frameTick.exchange(false, kRelaxed)) {
        if (!Paused())
          ++held;
        if (held > *invertTime - 1)
          break;
      }
      // Each pass rebuilds and resends the same frame with current settings until held runs out.
      snapshot_.Refresh(live_);
      BuildFrameBuffer((*item.frames)[f]);
      WaitIfNotTaken(SendBuffer());
    }
  }
  return Outcome::kGoOn;
}

void ShowTrackPlayer::BuildFrameBuffer(const Drawing& frame) {
  const PointEncoder& encoder = frameEncoder_.For(live_.settings.Values());
  const std::int32_t mode = context_.show.liveColourMode.load(kRelaxed);
  // rnd3 starts at the colour offset and wraps after 232: starting from 231, the values passed are
  // 231, 0, 1, 2.
  std::int32_t rnd3 = state_.colourOffset;
  track_.displayColourOffset.store(state_.colourOffset, kRelaxed);
  buffer_.clear();
  for (const DrawingObject& object : frame) {
    for (const LaserPoint& point : object) {
      // Ticks are taken per point, so time keeps counting while a large frame is encoded.
      CountTick();
      track_.colourCycle.Step(state_.colourOffset, Paused(), control_.settingsChanged);
      const std::uint8_t colour =
          PickColour(point.colour, kColourModeAuto, mode, state_.colourOffset, rnd3 % 232);
      rnd3 = rnd3 % 232 + 1;
      const DeviceRecord r = encoder.Place(encoder.Orient(point), colour, point.blanked, point.z);
      AppendRecord(buffer_, r);
    }
  }
}

std::optional<CompiledEffectList> ShowTrackPlayer::ReadEffects(const TSequenceRecord& item) {
  std::string error;
  // The file is read each time the item plays; the error text is dropped, and an unreadable file
  // yields no effects.
  const auto bytes =
      ReadWholeFile(context_.workspace.ItemFile(kSectionFolder, item.itemFile), &error);
  if (!bytes)
    return std::nullopt;
  return CompileEffectList(EffectListRead(SplitLines(*bytes)));
}

void ShowTrackPlayer::PlaySegment(const TSequenceRecord& item) {
  // Lowered so a claim left by an earlier item does not hold back the first row's frame.
  track_.displayHeld.store(false, kRelaxed);
  CountTick();
  const auto effects = ReadEffects(item);
  // A segment whose file is missing, or that has no rows, waits its time.
  if (!effects || item.segmentRows->empty()) {
    WaitOneTick();
    return;
  }
  framesSent_ = false;
  for (std::size_t r = 0; r < item.segmentRows->size(); ++r) {
    CountTick();
    if (item.duration < Elapsed())
      return;
    if (!PlayRow(item, r, *effects))
      return;
  }
  // Rows that all ended before sending anything take no time of their own.
  if (!framesSent_)
    WaitOneTick();
}

bool ShowTrackPlayer::PlayRow(const TSequenceRecord& item, std::size_t r,
                              const CompiledEffectList& effects) {
  const TSectionRecord& row = (*item.segmentRows)[r];
  track_.rowIndex.store(static_cast<std::int32_t>(r), kRelaxed);
  // Effect state is reset per row; slowDrawShown starts at the row's full point count.
  ResetForItemKeepingCounters(state_);
  state_.rowPointTotal = static_cast<std::int32_t>(PointCount(*row.objects));
  state_.slowDrawShown = state_.rowPointTotal;
  control_.settingsChanged.store(true, kRelaxed);
  const std::span<const CompiledStep> steps = effects.Find(row.effectName);
  // rowTime is advanced inside BuildSegmentFrame by counted frame ticks, so it is checked both
  // before and after each frame.
  std::int32_t rowTime = 0;
  ControlMessage last;
  SendControlMessage(last);

  while (!Stopped()) {
    CountTick();
    if (item.duration < Elapsed())
      return false;
    if (rowTime >= row.time)
      return true;
    snapshot_.Refresh(live_);
    SendControlMessageIfChanged(last);
    if (!WaitForDisplay())
      return false;
    BuildSegmentFrame(row, steps, rowTime);
    control_.settingsChanged.store(true, kRelaxed);
    WaitIfNotTaken(SendBuffer());
    framesSent_ = true;
    if (rowTime >= row.time)
      return true;
  }
  return false;
}

bool ShowTrackPlayer::WaitForDisplay() {
  if (!context_.show.displayDrawn.load(kRelaxed))
    return true;
  // displayHeld stays raised from publishing a frame's lines until something lowers it; the loop
  // waits for that or a stop.
  while (track_.displayHeld.load(kRelaxed)) {
    if (Stopped())
      return false;
    WaitOrStop(control_, [this] { return !track_.displayHeld.load(kRelaxed); });
  }
  track_.displayHeld.store(true, kRelaxed);
  return true;
}

bool ShowTrackPlayer::CountRowTick(std::int32_t& rowTime, std::int32_t time) const {
  if (track_.frameTick.load(kRelaxed) && !Paused())
    ++rowTime;
  return rowTime > time;
}

void ShowTrackPlayer::BuildSegmentFrame(const TSectionRecord& row,
                                        std::span<const CompiledStep> steps,
                                        std::int32_t& rowTime) {
  const PointEncoder& encoder = segmentEncoder_.For(live_.settings.Values());
  const std::int32_t mode = context_.show.liveColourMode.load(kRelaxed);
  const bool drawn = context_.show.displayDrawn.load(kRelaxed);
  std::int32_t pointIndex = 0;
  std::int32_t rnd3Index = state_.colourOffset;
  track_.displayColourOffset.store(state_.colourOffset, kRelaxed);
  buffer_.clear();
  lines_.Clear();
  // A row without objects still counts a tick per frame, so its time runs out.
  if (row.objects->empty()) {
    CountRowTick(rowTime, row.time);
    track_.frameTick.store(false, kRelaxed);
  }
  for (const DrawingObject& object : *row.objects) {
    if (rowTime > row.time)
      break;
    // Each object starts from the row's colour; the steps may change it per point.
    std::int32_t colourVariable = row.colour;
    std::string* line = drawn ? &lines_.NextLine() : nullptr;
    for (const LaserPoint& point : object) {
      CountTick();
      // Running out of row time cuts the frame short at this point.
      if (CountRowTick(rowTime, row.time)) {
        track_.frameTick.store(false, kRelaxed);
        break;
      }
      CountPoint(state_, Paused());
      // Coordinates are flipped about 255 before the steps run: (0, 10) becomes (255, 245).
      EncoderPosition position{255.0 - point.x, 255.0 - point.y};
      ApplySteps(steps, state_, position.x, position.y, colourVariable, pointIndex);
      track_.frameTick.store(false, kRelaxed);
      const std::uint8_t colour =
          PickColour(point.colour, colourVariable, mode, state_.colourOffset, rnd3Index);
      const DeviceRecord r =
          encoder.Place(encoder.Mirror(position), colour, point.blanked, point.z);
      AppendRecord(buffer_, r);
      if (line)
        AppendPreviewPoint(*line, r.x, r.y, point.z, colour, point.blanked != 0);
      ++pointIndex;
      ++rnd3Index;
    }
  }
  if (drawn)
    lines_.PublishTo(track_.displayLines);
}

}  // namespace ravix
