/*
 * Drives the segment editor: the model owns the item grid, the drawing list and the effect list,
 * turns window actions into changes of them, and reaches the window only through SegmentEditHost.
 * File actions read and write ".sec" segment files, which hold the items, a "[DrawingList]"
 * section and an "[EffectList]" section. Frame list actions move drawing entries in and out of
 * frame list files. ShowMessage both keeps the text and forwards it to the host. Play builds
 * records from the grid against the drawing list and starts the segment player through the shared
 * channel, using the music player found at construction unless the settings name another.
 */
#include "segments/segment_edit_model.hpp"

#include "core/byte_file.hpp"
#include "core/drawing_file.hpp"
#include "core/frame_list_file.hpp"
#include "core/plain_file_name.hpp"
#include "core/point_line.hpp"
#include "core/text_lines.hpp"
#include "segments/segment_player.hpp"

namespace ravix {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr const char* kStartMessage = "Auto create a new segment";
constexpr const char* kSegmentExtension = ".sec";

// The segment file's drawing list: the lines after "[DrawingList]" up to the
// line before "[EffectList]".
std::span<const std::string> DrawingListLines(std::span<const std::string> lines) {
  // Both section headers are matched ignoring case; with no drawing list header the span is empty,
  // and with no effect list header it runs to the file's end.
  const auto header = FindLineIgnoringCase(lines, kDrawingListHeader);
  if (!header)
    return {};
  const auto rest = lines.subspan(*header + 1);
  const auto effects = FindLineIgnoringCase(rest, kEffectListHeader);
  return rest.first(effects.value_or(rest.size()));
}

}  // namespace

SegmentEditModel::SegmentEditModel(const Workspace& workspace, SegmentEditHost& host,
                                   std::optional<MediaPlayer> foundPlayer)
    : effects(workspace, host, channel->effects),
      workspace_(workspace),
      host_(host),
      foundPlayer_(std::move(foundPlayer)) {
  // When no player was found, its message replaces the start message on the message line.
  ShowMessage(kStartMessage);
  ChooseColour(kColourModeAuto);
  if (!foundPlayer_)
    ShowMessage(kSegmentNoPlayerText);
  // The default effect list is loaded last, after the colour and the messages are set.
  effects.LoadDefault();
}

void SegmentEditModel::ShowMessage(const std::string& text) {
  message_ = text;
  host_.ShowMessage(text);
}

// ---- segment file ---------------------------------------------------------------

void SegmentEditModel::New() {
  const auto answer = host_.AskText("Create New Segment", "New File Segment", "");
  if (!answer)
    return;
  // Blanks are trimmed first, so an answer of only blanks does nothing, without a message.
  const std::string name(TrimBlanks(*answer));
  if (name.empty())
    return;
  if (!IsPlainFileName(name)) {
    ShowMessage(kNameRefusedText);
    return;
  }
  const std::filesystem::path path = workspace_.Folder(kSectionFolder) / (name + kSegmentExtension);
  // An existing file is never overwritten by New; only a message is shown.
  if (std::filesystem::exists(path)) {
    ShowMessage("Segment esit,create fail");
    return;
  }
  segmentPath_ = path;
  // Only the grid, path and name change: the grid becomes one row with an empty drawing key, time
  // "0", an empty effect and colour "0", while drawings and effects stay as they were.
  grid.Reset({{"", "0", "", "0"}});
  segmentName_ = path.filename().string();
  ShowMessage("Create new Segment");
}

std::optional<std::vector<std::string>> SegmentEditModel::ReadLines(
    const std::filesystem::path& path) {
  std::string error;
  // On failure, ReadWholeFile fills `error`, which is shown, and no lines are returned.
  const auto bytes = ReadWholeFile(path, &error);
  if (!bytes) {
    ShowMessage(error);
    return std::nullopt;
  }
  return SplitLines(*bytes);
}

void SegmentEditModel::Open() {
  const auto chosen = host_.ChooseFile(
      {FileDialogRequest::Kind::kOpen, kSegmentFilter, "", workspace_.Folder(kSectionFolder)});
  if (chosen)
    OpenFile(*chosen);
}

void SegmentEditModel::OpenFile(const std::filesystem::path& path) {
  const auto lines = ReadLines(path);
  if (!lines)
    return;
  // Everything is read before anything changes: a fault leaves the editor as it was.
  std::vector<TSectionRecord> records;
  if (const Status read = SegmentFileFromLines(*lines, records); !read) {
    ShowMessage(read.error());
    return;
  }
  // A scratch list is reset to one empty entry and filled from number 0, so the file's drawing
  // numbers become the list indexes.
  SegmentDrawingList read;
  read.Reset({});
  if (const Status placed = PlaceNumberedLines(DrawingListLines(*lines), 0, read); !placed) {
    ShowMessage(placed.error());
    return;
  }
  std::vector<SegmentItemCells> rows;
  // Time and colour go back to text because the grid holds cells as strings.
  for (const TSectionRecord& record : records)
    rows.push_back({record.drawingKey, std::to_string(record.time), record.effectName,
                    std::to_string(record.colour)});
  segmentPath_ = path;
  segmentName_ = path.filename().string();
  grid.Reset(std::move(rows));
  drawings.Reset(read.lines());
  // A file without an "[EffectList]" header gets an empty effect list rather than a read.
  effects.Replace(FindLineIgnoringCase(*lines, kEffectListHeader) ? EffectListRead(*lines)
                                                                  : EffectList{});
}

std::optional<std::filesystem::path> SegmentEditModel::ChooseSegmentFile(
    bool overwritePrompt) const {
  return host_.ChooseFile({FileDialogRequest::Kind::kSave, kSegmentFilter, "sec",
                           workspace_.Folder(kSectionFolder), overwritePrompt});
}

void SegmentEditModel::Save() {
  // A segment that is not the unnamed new one is written straight to its current path, with no
  // dialog.
  if (segmentName_ != kNewSegmentName) {
    WriteSegment(segmentPath_, "save new Segment");
    return;
  }
  const auto chosen = ChooseSegmentFile(false);  // the question below asks
  if (!chosen)
    return;
  segmentPath_ = *chosen;
  // Only "Yes" writes an existing file, but the chosen path is already kept in segmentPath_ even
  // when the answer is No.
  if (ChosenFileExists(segmentPath_) &&
      host_.AskQuestion("Segment exit,do you want to be create?") != DialogAnswer::kYes)
    return;
  WriteSegment(segmentPath_, "save new Segment");
}

void SegmentEditModel::SaveAs() {
  const auto chosen = ChooseSegmentFile(true);
  if (!chosen)
    return;
  segmentPath_ = *chosen;
  WriteSegment(segmentPath_, "Save As segment");
}

void SegmentEditModel::WriteSegment(const std::filesystem::path& path, const char* doneMessage) {
  // segmentName_ changes only after a successful write, so a failed Save As keeps the old name
  // with the new path.
  if (const Status written = SegmentFileWrite(path, grid.rows(), drawings.lines(), effects.list());
      !written) {
    ShowMessage(written.error());
    return;
  }
  segmentName_ = path.filename().string();
  ShowMessage(doneMessage);
}

// ---- rows -----------------------------------------------------------------------

void SegmentEditModel::RemoveRow() {
  const SegmentGrid::RemoveResult result = grid.Remove();
  // An error is shown; a removal is reported as "delete a row"; when neither happened, nothing is
  // shown.
  if (!result.status)
    ShowMessage(result.status.error());
  else if (result.removed)
    ShowMessage("delete a row");
}

std::optional<SegmentItemCells> SegmentEditModel::NewRowCells() const {
  // No row is made while the selected drawing number lies past the list's end.
  if (!drawings.SelectedLine())
    return std::nullopt;
  const std::string time(TrimBlanks(timeField));
  // A blank time or one parsing to 0 becomes "0"; other text is kept as typed, so " 12 " gives
  // "12" and "abc" stays "abc", because a failed parse does not equal 0.
  const bool noTime = time.empty() || ParseDecimalInt(time) == 0;
  return SegmentItemCells{std::to_string(drawings.selectedNumber()), noTime ? "0" : time,
                          effects.SelectedNameOrNull(), std::to_string(selectedColour())};
}

void SegmentEditModel::AddToSegment() {
  if (auto cells = NewRowCells())
    grid.Add(std::move(*cells));
}

void SegmentEditModel::InsertToSegment() {
  // The message appears only when the grid reports that it inserted the row.
  if (auto cells = NewRowCells(); cells && grid.Insert(std::move(*cells)))
    ShowMessage("Insert a row");
}

void SegmentEditModel::SelectRow(std::size_t row) {
  grid.Select(row);
  // The cells come from the grid's current row after Select, not straight from `row`.
  const SegmentItemCells& cells = grid.rows()[grid.current()];
  // A row without a drawing key leaves both the drawing and the effect selection unchanged.
  if (cells.drawingKey.empty())
    return;
  std::int32_t number = 0;
  if (const Status converted = ConvertCell(cells.drawingKey, number); !converted) {
    ShowMessage(converted.error());
    return;
  }
  drawings.SelectNumber(number);
  effects.SelectByName(cells.effectName);
}

// ---- drawing list ----------------------------------------------------------------

void SegmentEditModel::OpenFrameFile() {
  const auto chosen = host_.ChooseFile(
      {FileDialogRequest::Kind::kOpen, kFrameListFilter, "", workspace_.Folder(kFramesFolder)});
  if (!chosen)
    return;
  const auto lines = ReadLines(*chosen);
  // An empty file, which has not even a header line, does nothing.
  if (!lines || lines->empty())
    return;
  // The header line is skipped and entries are placed relative to the selection: with drawing 25
  // selected, "DrawingName=3" lands at 28.
  const std::span<const std::string> pairs = std::span(*lines).subspan(1);
  if (const Status placed = PlaceNumberedLines(pairs, drawings.selectedNumber(), drawings); !placed)
    ShowMessage(placed.error());
}

void SegmentEditModel::AddFrameFile() {
  const auto chosen = host_.ChooseFile(
      {FileDialogRequest::Kind::kOpen, kFrameListFilter, "", workspace_.Folder(kFramesFolder)});
  if (!chosen)
    return;
  const auto lines = ReadLines(*chosen);
  if (!lines)
    return;
  // Point lines sit at indexes 2, 4, 6 after the header and each name line; the names are ignored
  // and the drawings are appended in file order.
  for (std::size_t i = 2; i < lines->size(); i += 2)
    drawings.Append((*lines)[i]);
}

void SegmentEditModel::SaveFrames(FrameSaveRange range) {
  const std::vector<std::string> lines = drawings.FrameFileLines(range);
  // With nothing to write, no save dialog opens.
  if (lines.empty())
    return;
  const auto chosen = host_.ChooseFile({FileDialogRequest::Kind::kSave, kFrameListFilter, "ilf",
                                        workspace_.Folder(kFramesFolder), true});
  if (!chosen)
    return;
  // The file is written whole, with CRLF line ends; a failure is only shown.
  if (const Status written = WriteFileAtomically(*chosen, JoinLinesCrLf(lines)); !written)
    ShowMessage(written.error());
}

void SegmentEditModel::OpenOrInsertDrawing() {
  const auto picked = host_.PickDrawings();
  if (!picked)
    return;
  // The base is taken once, so file i goes to base + i; with Insert, each insert pushes later
  // entries up and the picked files keep their order.
  const std::int32_t base = drawings.selectedNumber();
  for (std::size_t i = 0; i < picked->files.size(); ++i) {
    Drawing drawing;
    if (const Status read = DrawingFileRead(picked->files[i], drawing, 1); !read) {
      ShowMessage(read.error());
      // The first failing file stops the loop, and files placed before it stay.
      return;
    }
    const auto target = base + static_cast<std::int32_t>(i);
    std::string line = EncodePointLine(drawing);
    const Status placed = picked->insert ? drawings.InsertAt(target, std::move(line))
                                         : drawings.Cover(target, std::move(line));
    if (!placed) {
      ShowMessage(placed.error());
      return;
    }
  }
}

void SegmentEditModel::EditDrawing() {
  if (!drawings.SelectedLine())
    return;
  // The editor window is given a path in the drawing folder named after the selected drawing
  // number.
  const auto path = workspace_.File(kDrawingFolder, std::to_string(drawings.selectedNumber()));
  if (const auto edited = host_.EditDrawingPoints(drawings.SelectedDrawing(), path))
    drawings.ReplaceSelected(*edited);
}

std::vector<std::optional<Drawing>> SegmentEditModel::PageDrawings() const {
  std::vector<std::optional<Drawing>> page;
  const std::vector<std::string>& lines = drawings.lines();
  // There are always 20 slots: a slot past the list's end is absent, while an empty entry gives a
  // present, empty drawing.
  for (std::int32_t slot = 0; slot < kSegmentThumbnailsPerPage; ++slot) {
    const auto number =
        static_cast<std::size_t>(drawings.page() * kSegmentThumbnailsPerPage + slot);
    if (number >= lines.size()) {
      page.emplace_back();
      continue;
    }
    Drawing& drawing = page.emplace_back().emplace();
    (void)ParsePointLine(lines[number], drawing);  // the points before a fault still show
  }
  return page;
}

Drawing SegmentEditModel::RowDrawing(std::size_t row) const {
  Drawing drawing;
  if (row >= grid.rows().size())
    return drawing;
  const auto number = ParseDecimalInt(grid.rows()[row].drawingKey);
  // A key that is not a number, is negative or lies past the list gives an empty drawing.
  if (number && *number >= 0 && static_cast<std::size_t>(*number) < drawings.lines().size())
    (void)ParsePointLine(drawings.lines()[static_cast<std::size_t>(*number)], drawing);
  return drawing;
}

// ---- palette, music, play ---------------------------------------------------------

void SegmentEditModel::ChooseColour(std::int32_t code) {
  // The colour is stored in the channel that the play is started with; the relaxed store orders no
  // other data with it.
  channel->selectedColour.store(code, kRelaxed);
}

void SegmentEditModel::FindMusic() {
  const auto chosen = host_.ChooseFile(
      {FileDialogRequest::Kind::kOpen, kMusicFilter, "", workspace_.Folder(kMusicFolder)});
  // Only an existing file replaces the music field; a cancelled dialog or a missing file leaves
  // it.
  if (chosen && ChosenFileExists(*chosen))
    musicField = chosen->string();
}

Status SegmentEditModel::Play(PlayHost& host, LiveState& live) {
  std::vector<TSectionRecord> records;
  // A grid that cannot be built into records stops the play before any media player is chosen.
  if (Status built = grid.BuildRecords(drawings.lines(), records); !built) {
    ShowMessage(built.error());
    return built;
  }
  // The settings are read at each play, so a changed player path is used from the next play on.
  const auto player = ChooseMediaPlayer(live.settings.MediaPlayerPath(), foundPlayer_);
  const Status started =
      StartSegmentPlay(host, live, std::move(records), channel, player, musicField,
                       [this](const std::string& text) { ShowMessage(text); });
  if (!started)
    ShowMessage(started.error());
  return started;
}

Status SegmentEditModel::PlaySelectedDrawing(PlayHost& host) {
  // A selection past the list's end previews an empty drawing.
  const Status started = StartEffectPreview(host, drawings.SelectedDrawing(), channel,
                                            [this](const std::string& text) { ShowMessage(text); });
  if (!started)
    ShowMessage(started.error());
  return started;
}

}  // namespace ravix
