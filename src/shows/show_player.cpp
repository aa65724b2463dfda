/*
 * Plays a show across its tracks. PlayShow stops the running show, clears its thread objects and
 * loads the file into playingShow_. StartShow then starts the music, resets every track's shared
 * flags and the clock, and makes one ShowTrackThread per track over trackContext_. The window's
 * timers then call ClockFire, DisplayFire or DisplayFireUndrawn, and LoopFire, which read the
 * per-track atomics in ShowState that the track threads write. DisplayFire turns each busy track's
 * current frame-list frame or segment lines into DisplayPoints, and once no track is busy it ends
 * the show. LoopFire restarts a looping show after kRestartDelay.
 */
#include "shows/show_player.hpp"

#include <algorithm>
#include <system_error>

#include "core/text_lines.hpp"
#include "output/frame_encoder.hpp"
#include "segments/effect_engine.hpp"
#include "shows/show_file.hpp"

namespace ravix {
namespace {

// Every atomic access in this file uses relaxed ordering.
constexpr auto kRelaxed = std::memory_order_relaxed;

// An empty path counts as missing, and the error_code overload makes a filesystem failure read as
// missing instead of throwing.
bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Takes the text from the last dot, lower-cased: "Show.ILF" gives ".ilf". A name without a dot
// gives an empty string, which matches no item kind.
std::string LowerExtension(const std::string& itemFile) {
  const auto dot = itemFile.rfind('.');
  return dot == std::string::npos ? std::string() : AsciiLowerCase(itemFile.substr(dot));
}

// Reads the integer fields of one "x,y,z,c,0,b|" point text.
std::vector<DisplayPoint> ParseDisplayLine(const std::string& line) {
  std::vector<DisplayPoint> points;
  std::size_t at = 0;
  while (at < line.size()) {
    const auto bar = line.find('|', at);
    // Text after the last bar is not a complete point and is dropped.
    if (bar == std::string::npos)
      break;
    // Missing or unparsable fields stay 0, and fields past the sixth are never read.
    std::int32_t fields[6] = {0, 0, 0, 0, 0, 0};
    std::size_t field = 0, start = at;
    // i runs up to the bar itself so the last field, ended by '|' rather than ',', is read too.
    for (std::size_t i = at; i <= bar && field < 6; ++i) {
      if (i == bar || line[i] == ',') {
        fields[field++] =
            ParseDecimalInt(std::string_view(line).substr(start, i - start)).value_or(0);
        start = i + 1;
      }
    }
    // x and y are mirrored as 255 minus the value and clamped, so x 10 gives 245 and x 300 gives
    // 0. Field 3 is the colour and field 5 equal to 1 marks a blank, while fields 2 and 4 are not
    // used.
    points.push_back(DisplayPoint{std::clamp(255 - fields[0], 0, 255),
                                  std::clamp(255 - fields[1], 0, 255),
                                  static_cast<std::uint8_t>(fields[3]), fields[5] == 1});
    at = bar + 1;
  }
  return points;
}

}  // namespace

std::filesystem::path ShowMusicPath(const std::string& musicFile, const Workspace& workspace) {
  if (musicFile.empty())
    return {};
  const std::filesystem::path stored = StoredNameToPath(musicFile);
  if (FileExists(stored))
    return stored;
  const std::filesystem::path inFolder = workspace.Folder(kMusicFolder) / stored.filename();
  return FileExists(inFolder) ? inFolder : std::filesystem::path();
}

// trackContext_ is declared after every member it takes, so workspace_, showMessage_, clock_ and
// playingShow_ already exist when it is built; reordering the fields would break that.
ShowPlayer::ShowPlayer(LiveState& live, const ControllerBus& bus, ShowState& show,
                       Workspace workspace, std::optional<MediaPlayer> pathPlayer,
                       std::function<void(const std::string&)> showMessage)
    : live_(live),
      show_(show),
      workspace_(std::move(workspace)),
      pathPlayer_(std::move(pathPlayer)),
      showMessage_(std::move(showMessage)),
      clock_(show),
      trackContext_{live, bus, show, clock_, playingShow_, workspace_, showMessage_} {}

ShowPlayer::~ShowPlayer() {
  // Stopping and waking the tracks first lets a track blocked on its wake signal leave its wait
  // before its thread object is destroyed.
  StopTracks();
  JoinTracks();
}

void ShowPlayer::StopTracks() {
  StopPlay(live_.control);
  // Each wake signal is notified so a track waiting on the clock returns at once rather than at
  // its next tick.
  for (ShowTrackState& track : show_.tracks)
    track.wake.Notify();
}

void ShowPlayer::JoinTracks() {
  // Destroying the ShowTrackThread objects is all the joining done here; StartShow creates them
  // again.
  threads_.clear();
}

bool ShowPlayer::DisplayAwaited() const {
  return std::any_of(show_.tracks.begin(), show_.tracks.end(), [](const ShowTrackState& t) {
    return t.busy.load(kRelaxed) && t.displayHeld.load(kRelaxed);
  });
}

bool ShowPlayer::AnyTrackBusy() const {
  return std::any_of(show_.tracks.begin(), show_.tracks.end(),
                     [](const ShowTrackState& t) { return t.busy.load(kRelaxed); });
}

Status ShowPlayer::PlayShow(const std::filesystem::path& path) {
  for (ShowTrackState& track : show_.tracks)
    track.displayHeld.store(false, kRelaxed);
  if (path.empty())
    return {};
  StopTracks();
  // Lowering showRunning keeps LoopFire from treating the stopped show as an ended looping one and
  // scheduling a restart.
  show_.showRunning.store(false, kRelaxed);
  JoinTracks();
  // A missing file leaves the old show stopped and returns success without a message.
  if (!FileExists(path))
    return {};
  if (Status status = ShowFileLoad(path, workspace_, playingShow_); !status) {
    if (showMessage_)
      showMessage_(status.error());
    return status;
  }
  StartShow();
  // Any pending restart is dropped, so only the new show's end can schedule one.
  loopEnabled_ = true;
  restartAt_.reset();
  return {};
}

void ShowPlayer::StartShow() {
  if (showMessage_)
    showMessage_(kShowReadingText);
  // Clears any thread objects still held so threads_ holds only this start's threads.
  JoinTracks();
  const std::filesystem::path music = ShowMusicPath(playingShow_.musicFile, workspace_);
  // Music starts only when a media player is chosen, and a music failure is only reported; the
  // show still starts.
  if (const auto player = ChooseMediaPlayer(live_.settings.MediaPlayerPath(), pathPlayer_)) {
    if (const MusicStart start = StartMusic(live_.control, *player, music);
        !start.error.empty() && showMessage_) {
      showMessage_(start.error);
    }
  }

  // Every track is marked busy before the clock starts and the threads are made, so a display
  // firing in between does not find all tracks idle and end the show.
  live_.control.stopRequested.store(false, kRelaxed);
  for (ShowTrackState& track : show_.tracks) {
    track.timeTick.store(false, kRelaxed);
    track.frameTick.store(false, kRelaxed);
    track.busy.store(true, kRelaxed);
  }
  clockEnabled_ = true;
  displayEnabled_ = true;
  clock_.Start(std::chrono::steady_clock::now());
  for (std::size_t t = 0; t < kShowTrackCount; ++t)
    threads_.push_back(std::make_unique<ShowTrackThread>(t, trackContext_));
  if (showMessage_)
    showMessage_(kShowBeginText);
}

void ShowPlayer::Stop() {
  StopTracks();
}

ShowPlayer::Duration ShowPlayer::ClockFire() {
  const Duration next = clock_.Fire();
  live_.control.wake.Notify();
  return next;
}

std::vector<DisplayPoint> ShowPlayer::FrameListPicture(const ShowTrackState& track,
                                                       const Drawing& frame) const {
  // The display adds the offsets where the output subtracts them.
  PlaySettingsValues settings = live_.settings.Values();
  settings.offsetX = -settings.offsetX;
  settings.offsetY = -settings.offsetY;
  const PointEncoder encoder(settings, BasePosition::kAsStored);
  const std::int32_t mode = show_.liveColourMode.load(kRelaxed);
  const std::int32_t offset = track.displayColourOffset.load(kRelaxed);
  // rnd3 starts at the track's colour offset, and each point passes rnd3 % 232 and then sets rnd3
  // to that plus 1. An offset of 231 therefore passes 231, then 0, 1, 2.
  std::int32_t rnd3 = offset;
  std::vector<DisplayPoint> points;
  for (const DrawingObject& object : frame) {
    for (const LaserPoint& point : object) {
      const std::uint8_t colour =
          PickColour(point.colour, kColourModeAuto, mode, offset, rnd3 % 232);
      rnd3 = rnd3 % 232 + 1;
      const DeviceRecord r = encoder.Place(encoder.Orient(point), colour, point.blanked, point.z);
      points.push_back(DisplayPoint{r.x, r.y, colour, point.blanked != 0});
    }
  }
  return points;
}

std::vector<DisplayPoint> ShowPlayer::SegmentPicture(ShowTrackState& track) const {
  // The lines are copied before displayHeld is lowered, and each line holds one object's points.
  const std::vector<std::string> lines = track.displayLines.Copy();
  track.displayHeld.store(false, kRelaxed);
  std::vector<DisplayPoint> points;
  for (const std::string& line : lines) {
    const std::vector<DisplayPoint> object = ParseDisplayLine(line);
    points.insert(points.end(), object.begin(), object.end());
  }
  return points;
}

ShowPlayer::DisplayFiring ShowPlayer::DisplayFire() {
  DisplayFiring firing;
  // A track that waits for its lines is served even when settingsChanged was
  // lowered meanwhile (each track lowers it as it starts): it would wait for
  // ever.
  const bool awaited = DisplayAwaited();
  // exchange lowers settingsChanged in the same step it reads it, so a change raised after this
  // firing is drawn by the next one.
  if (live_.control.settingsChanged.exchange(false, kRelaxed) || awaited) {
    const bool released = awaited;
    auto& pictures = firing.tracks.emplace();
    for (std::size_t t = 0; t < kShowTrackCount; ++t) {
      ShowTrackState& track = show_.tracks[t];
      const auto& items = playingShow_.tracks[t];
      const std::int32_t index = track.itemIndex.load(kRelaxed);
      // Idle tracks and item indexes outside the show's items keep an empty picture.
      if (!track.busy.load(kRelaxed) || index < 0 ||
          static_cast<std::size_t>(index) >= items.size()) {
        continue;
      }
      const TSequenceRecord& item = items[static_cast<std::size_t>(index)];
      const std::string kind = LowerExtension(item.itemFile);
      // Items are told apart by extension; any other kind keeps an empty picture.
      if (kind == ".ilf") {
        const std::int32_t frame = track.frameIndex.load(kRelaxed);
        // A frame index outside the item's frames leaves the picture empty.
        if (frame >= 0 && static_cast<std::size_t>(frame) < item.frames->size())
          pictures[t] = FrameListPicture(track, (*item.frames)[static_cast<std::size_t>(frame)]);
      } else if (kind == ".sec") {
        pictures[t] = SegmentPicture(track);
      }
      firing.pointCount += pictures[t].size();
    }
    if (released)
      live_.control.wake.Notify();  // a segment track waits for its lines to be taken
  }
  // This runs on every firing, drawn or not, so the show ends at the first firing that finds no
  // track busy.
  EndDisplayIfOver();
  return firing;
}

void ShowPlayer::DisplayFireUndrawn() {
  // The pending frame change is dropped unseen, and no segment lines are copied, so displayHeld
  // stays as it is.
  live_.control.settingsChanged.store(false, kRelaxed);
  EndDisplayIfOver();
}

void ShowPlayer::EndDisplayIfOver() {
  if (AnyTrackBusy())
    return;
  clockEnabled_ = false;
  displayEnabled_ = false;
  if (showMessage_)
    showMessage_(kShowOverText);
  EndMusicProcess(live_.control);
  // Unless looping, raising stopRequested makes the next LoopFire turn the loop off. A looping
  // show keeps showRunning set so LoopFire can restart it.
  if (!live_.control.loopPlay.load(kRelaxed)) {
    live_.control.stopRequested.store(true, kRelaxed);
    show_.showRunning.store(false, kRelaxed);
  }
}

void ShowPlayer::LoopFire(TimePoint now) {
  // A stop wins over a pending restart, clearing restartAt_ and ending the music.
  if (live_.control.stopRequested.load(kRelaxed)) {
    loopEnabled_ = false;
    restartAt_.reset();
    show_.showRunning.store(false, kRelaxed);
    EndMusicProcess(live_.control);
    return;
  }
  // While a restart is pending, each firing only checks its time; StartShow then replays
  // playingShow_ as already loaded, without reading the file again.
  if (restartAt_) {
    if (now >= *restartAt_) {
      restartAt_.reset();
      StartShow();
    }
    return;
  }
  // A looping show that ran and has no busy track is ended here, and its restart is set
  // kRestartDelay ahead, for example now plus 3000 ms. From then on, restartAt_ makes the
  // following firings wait instead of scheduling again.
  if (live_.control.loopPlay.load(kRelaxed) && show_.showRunning.load(kRelaxed) &&
      !AnyTrackBusy()) {
    show_.showRunning.store(false, kRelaxed);
    EndMusicProcess(live_.control);
    JoinTracks();
    restartAt_ = now + kRestartDelay;
  }
}

}  // namespace ravix
