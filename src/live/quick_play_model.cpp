/*
 * Holds the Quick play window's state and turns its clicks, list choices and sliders into
 * selections and stores on the shared play channels. Thumbnail paging keeps page_ and slot_ so
 * that page x 30 + slot names the drawing list's current entry, which FollowPage applies again
 * after each page move. Play stops the running play and takes the current file of the list that
 * mode picks. It then either hands a segment and its effects to the segment player, or builds a
 * QuickPlayJob of ILDA frames or a clamped drawing copy for the quick player. The timer methods
 * and TakeFrame follow playingMode_, the mode of the play started last, not the mode now selected.
 */
#include "live/quick_play_model.hpp"

#include <algorithm>

#include "core/drawing_file.hpp"
#include "core/ilda_file.hpp"
#include "core/ilda_settings.hpp"
#include "live/quick_segment_play.hpp"
#include "segments/segment_material.hpp"

namespace ravix {
namespace {

// Every atomic here is read and written with relaxed ordering: each store publishes one value and
// orders no other memory.
constexpr auto kRelaxed = std::memory_order_relaxed;

constexpr auto kQuickColourPanels = NamedColourPanelsAnd(kHiddenColourPanels);

constexpr std::array kQuickColourModeItems = {
    ColourPanelSpec{"Original color(Auto)(&A)", kColourModeAuto},
    ColourPanelSpec{"Singal color alternate(Rnd1)(&Q)", kColourModeRnd1},
    ColourPanelSpec{"Mutiple color alternate(Rnd2)(&E)", kColourModeRnd2},
    ColourPanelSpec{"Ambulatory color(Rnd3)(&F)", kColourModeRnd3},
};

}  // namespace

std::span<const ColourPanelSpec> QuickColourPanels() {
  return kQuickColourPanels;
}

std::span<const ColourPanelSpec> QuickColourModeItems() {
  return kQuickColourModeItems;
}

QuickPlayModel::QuickPlayModel(const Workspace& workspace)
    : drawings(workspace.Folder(kDrawingFolder), ".ddr"),
      ildaFiles(workspace.Folder(kIldaFolder), ".ild"),
      segments(workspace.Folder(kSectionFolder), ".sec") {}

// The zero-based index of the last thumbnail page; with no drawings it is 0, so page 0 stays
// valid. For example, 30 drawings give (30 - 1) / 30 = 0 and 31 give 1.
std::int32_t QuickPlayModel::lastPage() const {
  const auto count = static_cast<std::int32_t>(drawings.names().size());
  return count == 0 ? 0 : (count - 1) / kThumbnailsPerPage;
}

std::vector<std::filesystem::path> QuickPlayModel::PageDrawings() const {
  std::vector<std::filesystem::path> files;
  const std::vector<std::string>& names = drawings.names();
  // Starts at the page's first drawing and stops at the end of the list or after 30 entries, so
  // the last page can be short: with 31 drawings, page 1 yields one path.
  for (std::size_t i = static_cast<std::size_t>(page_) * kThumbnailsPerPage;
       i < names.size() && files.size() < kThumbnailsPerPage; ++i) {
    files.push_back(drawings.PathOf(names[i]));
  }
  return files;
}

std::vector<Drawing> QuickPlayModel::PageThumbnails() const {
  std::vector<Drawing> thumbnails;
  for (const std::filesystem::path& file : PageDrawings()) {
    // The read status is ignored so that every file keeps its place, and thumbnail i stays slot i
    // of PageDrawings even when a read fails.
    Drawing& drawing = thumbnails.emplace_back();
    (void)DrawingFileRead(file, drawing, 1);
  }
  return thumbnails;
}

void QuickPlayModel::FollowPage() {
  // For example, page 1 and slot 5 give index 35; with only 33 drawings, the list's selection is
  // left unchanged.
  const std::size_t index = static_cast<std::size_t>(page_) * kThumbnailsPerPage + slot_;
  if (index < drawings.names().size())
    drawings.Select(index);
}

void QuickPlayModel::ClickThumbnail(std::int32_t slot) {
  // A slot outside 0..29 is ignored and leaves slot_ and mode as they were.
  if (slot < 0 || slot >= kThumbnailsPerPage)
    return;
  slot_ = slot;
  mode = QuickPlayMode::kDrawing;
  FollowPage();
}

bool QuickPlayModel::PreviousPage() {
  if (page_ <= 0)
    return false;
  --page_;
  FollowPage();
  return true;
}

bool QuickPlayModel::NextPage() {
  if (page_ >= lastPage())
    return false;
  ++page_;
  FollowPage();
  return true;
}

void QuickPlayModel::ChooseDrawing(std::size_t index) {
  if (index >= drawings.names().size())
    return;
  drawings.Select(index);
  // The inverse of FollowPage's index: index 47 gives page 1 and slot 17.
  page_ = static_cast<std::int32_t>(index) / kThumbnailsPerPage;
  slot_ = static_cast<std::int32_t>(index) % kThumbnailsPerPage;
  mode = QuickPlayMode::kDrawing;
}

void QuickPlayModel::ChooseSegment(std::size_t index) {
  // Unlike ChooseDrawing, an index out of range still switches the mode to segment and keeps the
  // previous selection.
  if (index < segments.names().size())
    segments.Select(index);
  mode = QuickPlayMode::kSegment;
}

void QuickPlayModel::MoveSlider(QuickSlider slider, std::int32_t value) {
  // The value is clamped before the store, so -3 is stored as 0 and 300 as 255.
  channel->Slider(slider).store(std::clamp(value, 0, kQuickSliderMaximum), kRelaxed);
}

void QuickPlayModel::ChooseIldaFile(std::size_t index) {
  if (index < ildaFiles.names().size())
    ildaFiles.Select(index);
  mode = QuickPlayMode::kIlda;
}

Status QuickPlayModel::DeleteCurrentDrawing() {
  Status status = drawings.DeleteCurrent();
  // Deleting can shrink the list below the current page, so the page is pulled back. With 31
  // drawings on page 1, deleting one leaves 30, lastPage becomes 0 and so does the page; slot_ is
  // kept.
  page_ = std::min(page_, lastPage());
  return status;
}

void QuickPlayModel::SetScanRate(LiveState& live, std::int32_t position) {
  // The slider runs opposite to the code: position 150 stores 100, 20 stores 230 and 250 stores 0,
  // so the clamp keeps the code within 0..230 and inside a byte.
  position = std::clamp(position, kScanRateMinimum, kScanRateMaximum);
  live.settings.scanRateCode.store(static_cast<std::uint8_t>(kScanRateMaximum - position),
                                   kRelaxed);
}

std::int32_t QuickPlayModel::ScanRatePosition(const LiveState& live) {
  // Undoes SetScanRate: a code of 100 gives position 150.
  return kScanRateMaximum - live.settings.scanRateCode.load(kRelaxed);
}

void QuickPlayModel::ChooseColour(std::int32_t code) {
  // Both channels get the colour, so whichever player starts next, quick or segment, uses the same
  // choice.
  channel->colourMode.store(code, kRelaxed);
  segmentChannel->selectedColour.store(code, kRelaxed);
}

void QuickPlayModel::SetPoint(bool on) {
  channel->point.store(on, kRelaxed);
  segmentChannel->pointOverride.store(on, kRelaxed);
}

void QuickPlayModel::LoadIldaSettings(const SettingsFile& settings) {
  // Reads the same key that SaveIldaSettings writes.
  ildaColours = ReadIldaColoursSetting(settings, kSettingQuickPlayIldaColours);
}

void QuickPlayModel::SaveIldaSettings(SettingsFile& settings) const {
  settings.SetSettingsValue(kSettingQuickPlayIldaColours, static_cast<std::int32_t>(ildaColours));
}

Status QuickPlayModel::Play(PlayHost& host, LiveState& live, const PlayButtons& buttons,
                            const std::function<void(const std::string&)>& showStatus) {
  // If the running play does not stop, nothing else is changed.
  if (!host.StopAndWait())
    return Status::Failure("the running play did not stop");
  // Any mode other than ILDA or segment, text included, plays from the drawing list.
  const FileListModel& list = mode == QuickPlayMode::kIlda      ? ildaFiles
                              : mode == QuickPlayMode::kSegment ? segments
                                                                : drawings;
  const std::optional<std::string> name = list.currentName();
  // With no current file nothing starts, and playingMode_ and job_ keep the previous play's
  // values.
  if (!name)
    return {};
  const std::filesystem::path file = list.PathOf(*name);
  // From here on the timers and the preview follow this play's mode and file name.
  playingMode_ = mode;
  playingName_ = *name;

  if (mode == QuickPlayMode::kSegment) {
    SegmentMaterial material = ReadSegmentWithEffects(file);
    if (!material.status())
      return material.status();
    // The effects are set before the segment player starts, so it reads them from its first row.
    segmentChannel->effects.Set(material.effects);
    return StartQuickSegmentPlay(host, live, std::move(material.rows), *channel, segmentChannel,
                                 buttons);
  }

  // The job is built fresh, and job_ is replaced only once the file was read, so a failed read
  // leaves the preview on the previous job.
  auto job = std::make_shared<QuickPlayJob>();
  job->channel = channel;
  std::string readReport;
  if (mode == QuickPlayMode::kIlda) {
    // Fails only when the file cannot be read or no frame was read; a non-empty readReport with
    // frames means a partial read that still plays.
    if (Status read = ReadQuickIldaFrames(file, ildaColours, progress, job->frames, readReport);
        !read)
      return read;
  } else {
    Drawing drawing;
    if (Status status = DrawingFileRead(file, drawing, 1); !status)
      return status;
    // The play copy has x and y clamped to 0..255.
    job->drawing = MakeQuickDrawingCopy(drawing);
  }
  job_ = job;
  Status started = StartQuickPlay(host, live, std::move(job), mode, buttons, showStatus);
  // The read report is shown after StartQuickPlay has shown its start text.
  if (started && !readReport.empty() && showStatus)
    showStatus(readReport);  // the frames read before the fault play
  return started;
}

void QuickPlayModel::BorrowForText() {
  // job_ is kept, so a later drawing or ILDA preview still has its copy once that mode plays
  // again.
  playingMode_ = QuickPlayMode::kText;
  playingName_.clear();
}

std::chrono::milliseconds QuickPlayModel::FireFrameTimer(const LiveState& live) {
  // In segment mode the timer raises the segment player's own tick and keeps the fixed 100 ms
  // period.
  if (playingMode_ != QuickPlayMode::kSegment)
    return FireQuickFrameTimer(playingMode_, live, *channel);
  RaiseTick(live.control, segmentChannel->tick);
  return kQuickTimerStartPeriod;
}

QuickPreviewFiring QuickPlayModel::FirePreview(LiveState& live,
                                               std::chrono::milliseconds framePeriod,
                                               QuickPreviewFrame& frame) {
  // The lambda captures `frame` by reference; FireQuickPreview calls it only when a frame is to be
  // drawn, and before settingsChanged is lowered.
  return FireQuickPreview(playingMode_, live, framePeriod, [&] { frame = TakeFrame(); });
}

QuickPreviewFrame QuickPlayModel::TakeFrame() const {
  QuickPreviewFrame frame;
  // The segment preview and its point total come from the segment channel, not from `channel`.
  if (playingMode_ == QuickPlayMode::kSegment) {
    frame.drawing = SegmentPreviewDrawing(segmentChannel->preview.Copy());
    frame.pointCount = segmentChannel->rowPointTotal.load(kRelaxed);
    return frame;
  }
  frame.pointCount = channel->pointCount.load(kRelaxed);
  if (playingMode_ == QuickPlayMode::kText) {
    frame.drawing = channel->TextFrame();
    return frame;
  }
  if (!job_)
    return frame;
  if (playingMode_ == QuickPlayMode::kIlda) {
    // The ILDA player writes frameIndex; an index past the job's frames leaves the drawing empty
    // and keeps only the point count.
    const auto index = static_cast<std::size_t>(channel->frameIndex.load(kRelaxed));
    if (index < job_->frames.size())
      frame.drawing = IldaPreviewDrawing(job_->frames[index]);
  } else {
    // Drawing mode shows the copy trimmed to the points drawn so far.
    frame.drawing = SlowDrawPreview(job_->drawing, *channel);
  }
  return frame;
}

}  // namespace ravix
