/*
 * Holds the show editor's state and turns the window's commands into edits of it, talking back
 * through the host for messages, input boxes and dialogs. Three file lists (segments, frame lists,
 * shows) feed items into the three track grids. The edit track picks the grid that item commands
 * change, and all of these but a drop need a show name. Saving turns the grids into tables for the
 * show file writer, while Play reads the selected show file from disk through the show player.
 * Device drop-downs map to settings lines, and the show state carries devices, colour mode and
 * invert time.
 */
#include "shows/show_edit_model.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/plain_file_name.hpp"
#include "core/text_lines.hpp"
#include "output/device_names.hpp"
#include "shows/show_file.hpp"
#include "shows/show_item_time.hpp"
#include "shows/show_size_text.hpp"
#include "shows/show_track_device.hpp"

namespace ravix {
namespace {

constexpr const char* kShowExtension = ".seq";
constexpr const char* kSegmentExtension = ".sec";
constexpr const char* kFrameListExtension = ".ilf";
// The settings line for each track, indexed by track number; it holds either a usb choice number
// or a network controller's driver name.
constexpr std::array<std::size_t, kShowTrackCount> kDeviceLines = {
    kSettingShowList1, kSettingShowList2, kSettingShowList3};

// Relies on the enum order matching the order in which the constructor builds lists_: segments,
// frame lists, shows.
std::size_t IndexOf(ShowFileList list) {
  return static_cast<std::size_t>(list);
}

// What "Find SEG" and "Find ILF" ask and say.
struct FindTexts {
  const char* caption;
  const char* prompt;
  const char* initial;
  const char* extension;
  const char* notFound;
};
constexpr FindTexts kFindSegment = {"Finding Seg", "Seg filename", "Section1", kSegmentExtension,
                                    "no finding Seg!"};
constexpr FindTexts kFindFrameList = {"finding  ILf image", "ILf filename", "ILF",
                                      kFrameListExtension, "Image no finding!"};

// Everything from the last dot, or empty without one: "Section1.sec" gives ".sec", "Section1"
// gives "".
std::string ExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The error_code overload reports a missing or unreadable path as false instead of throwing.
bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Normalised and lower-cased so two spellings of one folder, such as "A/./Music" and "a/music",
// compare equal.
std::string LowerPathText(const std::filesystem::path& path) {
  return AsciiLowerCase(path.lexically_normal().generic_string());
}

}  // namespace

// host must outlive the model, because the player's message callback keeps a reference to it.
// lists_ is built from workspace_, and player_ gets show_; both are declared earlier and so are
// already constructed.
ShowEditModel::ShowEditModel(const ShowEditContext& context, ShowEditHost& host)
    : host_(host),
      settings_(context.settings),
      workspace_(context.workspace),
      lists_{FileListModel(workspace_.Folder(kSectionFolder), kSegmentExtension),
             FileListModel(workspace_.Folder(kFramesFolder), kFrameListExtension),
             FileListModel(workspace_.Folder(kSequenceFolder), kShowExtension)},
      player_(context.live, context.bus, show_, context.workspace, context.mediaPlayer,
              [&host](const std::string& text) { host.ShowPlayerMessage(text); }) {
  // With nothing found, only the identities the tracks keep in settings become network choices;
  // this also hands each track's device to the show state.
  SetFoundDevices({});
  // Fills the size label and, when previewing, the preview for whatever frame list starts
  // selected.
  FrameListSelected();
  host_.ShowMessage("auto new show");
  if (!context.mediaPlayer)
    host_.ShowMessage("Windows Media Player 9 no no finding");
}

FileListModel& ShowEditModel::list(ShowFileList list) {
  return lists_[IndexOf(list)];
}

// Out-of-range tracks are ignored, so editTrack_ stays a valid grid index, which the item commands
// rely on without checking.
void ShowEditModel::SetEditTrack(std::size_t track) {
  if (track < kShowTrackCount)
    editTrack_ = track;
}

// A name made only of blanks counts as none; the default name counts as a name.
bool ShowEditModel::HasShowName() const {
  return !TrimBlanks(showName_).empty();
}

// Cancelled and blank answers end silently; only a name that is not a plain file name gets a
// message. The answer is returned untrimmed, and showPath trims it later.
std::optional<std::string> ShowEditModel::AskShowName(const std::string& caption,
                                                      const std::string& prompt) {
  std::optional<std::string> answer = host_.AskText(caption, prompt, "");
  if (!answer || TrimBlanks(*answer).empty())
    return std::nullopt;
  if (!IsPlainFileName(TrimBlanks(*answer))) {
    host_.ShowMessage(kNameRefusedText);
    return std::nullopt;
  }
  return answer;
}

// An answer equal, ignoring case, to an entry of the show list is refused. On success the grids
// empty and the show takes the new name; nothing is written yet.
void ShowEditModel::New() {
  const std::optional<std::string> answer = AskShowName("made new show", "filename");
  if (!answer)
    return;
  const std::vector<std::string>& shows = list(ShowFileList::kShows).names();
  if (std::any_of(shows.begin(), shows.end(),
                  [&](const std::string& name) { return EqualsIgnoringCase(name, *answer); })) {
    host_.ShowMessage("file exist ,false");
    return;
  }
  for (ShowTrackGrid& grid : grids_)
    grid.Reset();
  showName_ = *answer;
  host_.ShowMessage("made new show.....");
}

// Needs a selected entry whose file still exists; otherwise nothing changes.
void ShowEditModel::Open() {
  FileListModel& shows = list(ShowFileList::kShows);
  const std::optional<std::string> entry = shows.currentName();
  if (!entry || !FileExists(shows.PathOf(*entry)))
    return;
  TSequence read;
  if (Status status = ShowFileRead(shows.PathOf(*entry), read); !status) {
    // The grids and the name stay, so that a later Save cannot write them
    // over the show that failed to open.
    host_.ShowMessage(status.error());
    return;
  }
  // Drops the last four characters, the extension: "show1.seq" gives "show1", and an entry shorter
  // than four characters gives an empty name.
  showName_ = entry->substr(0, entry->size() >= 4 ? entry->size() - 4 : 0);
  music_ = read.musicFile;
  // Each grid gets the records of its own track.
  for (std::size_t t = 0; t < kShowTrackCount; ++t)
    grids_[t].Fill(read.tracks[t]);
}

// Blanks around the name are trimmed: "  show1 " maps to show1.seq in the show folder.
std::filesystem::path ShowEditModel::showPath() const {
  const std::string name(TrimBlanks(showName_));
  if (name.empty())
    return {};
  return lists_[IndexOf(ShowFileList::kShows)].PathOf(name + kShowExtension);
}

// Writes the file for the trimmed name from a snapshot of the three grids and the music text; with
// no name it does nothing.
void ShowEditModel::WriteShow() {
  const std::filesystem::path path = showPath();
  if (path.empty())
    return;
  FileListModel& shows = list(ShowFileList::kShows);
  ShowTrackTables tables;
  for (std::size_t t = 0; t < kShowTrackCount; ++t)
    tables[t] = grids_[t].table();
  const std::string fileName = path.filename().string();
  if (Status status = ShowFileWrite(path, music_, tables); !status) {
    host_.ShowMessage(status.error());
    return;
  }
  // The refresh comes first so that a newly created file is in the list before it is selected; a
  // failed write leaves the list untouched.
  shows.Refresh();
  shows.SelectName(fileName);
  host_.ShowMessage("save show......");
}

void ShowEditModel::Save() {
  // Only the default name prompts; any other name overwrites its file without asking.
  if (showName_ == kNewShowName) {
    const std::optional<std::string> answer = AskShowName("save show", "show File name");
    if (!answer)
      return;
    showName_ = *answer;
  }
  WriteShow();
}

// Always asks, and the new name is kept even when the write fails.
void ShowEditModel::SaveAs() {
  const std::optional<std::string> answer = AskShowName("Save As ahow", "show File name");
  if (!answer)
    return;
  showName_ = *answer;
  WriteShow();
  host_.ShowMessage("Save As");
}

// Reads the item's playing time from its file, with segments and frame lists read by different
// functions. The time comes back as the decimal text that the time column holds, and a read error
// goes to the message line.
std::optional<std::string> ShowEditModel::ItemTime(ShowFileList from, const std::string& entry) {
  const std::filesystem::path file = list(from).PathOf(entry);
  std::int32_t time = 0;
  const Status status =
      from == ShowFileList::kSegments ? SegmentItemTime(file, time) : FrameListItemTime(file, time);
  if (!status) {
    host_.ShowMessage(status.error());
    return std::nullopt;
  }
  return std::to_string(time);
}

// Ignores a missing selection or a track past the last one; the entry is stored lower-cased, as
// the writer stores it anyway.
void ShowEditModel::AddItemTo(ShowFileList from, std::size_t track) {
  const std::optional<std::string> entry = list(from).currentName();
  if (!entry || track >= kShowTrackCount)
    return;
  const std::optional<std::string> time = ItemTime(from, *entry);
  if (time)
    grids_[track].Add(AsciiLowerCase(*entry), *time);
}

void ShowEditModel::AddItem(ShowFileList from) {
  if (HasShowName())
    AddItemTo(from, editTrack_);
}

// Unlike AddItem, a drop needs no show name.
void ShowEditModel::DropItem(ShowFileList from, std::size_t track) {
  AddItemTo(from, track);
}

// Takes the row's time from the "Invert time" text, not from the item's file. Blank gives 0 and
// "1500" gives 1500; text that is not a decimal integer shows the conversion message and inserts
// nothing.
void ShowEditModel::InsertItem(ShowFileList from) {
  const std::optional<std::string> entry = list(from).currentName();
  if (!HasShowName() || !entry)
    return;
  const std::string invert = show_.InvertTime();
  std::int32_t time = 0;
  if (!TrimBlanks(invert).empty()) {
    const std::optional<std::int32_t> value = ParseDecimalInt(invert);
    if (!value) {
      host_.ShowMessage(InvalidIntegerMessage(invert));
      return;
    }
    time = *value;
  }
  // The message appears only when the grid reports a row inserted.
  if (grids_[editTrack_].Insert(AsciiLowerCase(*entry), std::to_string(time)))
    host_.ShowMessage("insert a line");
}

void ShowEditModel::RemoveRow() {
  // Likewise, the message appears only when a row was removed.
  if (HasShowName() && grids_[editTrack_].RemoveCurrent())
    host_.ShowMessage("remove a line");
}

void ShowEditModel::MoveRowUp() {
  if (HasShowName())
    grids_[editTrack_].MoveCurrentUp();
}

void ShowEditModel::MoveRowDown() {
  if (HasShowName())
    grids_[editTrack_].MoveCurrentDown();
}

// The show list has no find command.
void ShowEditModel::FindFile(ShowFileList which) {
  if (which == ShowFileList::kShows)
    return;
  const FindTexts& texts = which == ShowFileList::kSegments ? kFindSegment : kFindFrameList;
  const std::optional<std::string> answer =
      host_.AskText(texts.caption, texts.prompt, texts.initial);
  if (!answer || TrimBlanks(*answer).empty())
    return;
  std::string name = *answer;
  // The extension is added unless it is already there: "Section1" looks for "Section1.sec". The
  // comparison is case-sensitive.
  if (ExtensionOf(name) != texts.extension)
    name += texts.extension;
  if (!list(which).SelectName(name)) {
    host_.ShowMessage(texts.notFound);
    return;
  }
  // A found frame list also brings the preview in line with the check box and loads it when the
  // preview is on.
  if (which == ShowFileList::kFrameLists) {
    preview_.SetOn(previewChecked_);
    if (preview_.on())
      LoadSelectedIntoPreview();
  }
}

void ShowEditModel::RefreshList(ShowFileList which) {
  // Refreshing may change the frame list's selection, so the size label and the preview are
  // redone.
  list(which).Refresh();
  if (which == ShowFileList::kFrameLists)
    FrameListSelected();
}

void ShowEditModel::DeleteFile(ShowFileList which) {
  FileListModel& files = list(which);
  // Needs a selection in a non-empty list.
  if (!files.current() || files.names().empty())
    return;
  // A failed delete is reported, yet the preview is still brought up to date below.
  if (Status status = files.DeleteCurrent(); !status)
    host_.ShowMessage(status.error());
  if (which != ShowFileList::kFrameLists || !preview_.on())
    return;
  // With the last frame list gone the preview turns off; otherwise it shows whatever is selected
  // now.
  if (files.names().empty()) {
    preview_.SetOn(false);
    return;
  }
  LoadSelectedIntoPreview();
}

void ShowEditModel::SelectEntry(ShowFileList which, std::size_t index) {
  // An index past the last entry is ignored.
  if (index >= list(which).names().size())
    return;
  list(which).Select(index);
  if (which == ShowFileList::kFrameLists)
    FrameListSelected();
}

// No selection leaves the label, hint and preview as they were; if the file's size cannot be read,
// the old label and hint stay.
void ShowEditModel::FrameListSelected() {
  const FileListModel& frames = list(ShowFileList::kFrameLists);
  const std::optional<std::string> entry = frames.currentName();
  if (!entry)
    return;
  preview_.SetOn(previewChecked_);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(frames.PathOf(*entry), error);
  if (!error) {
    sizeText_ = ShowSizeText(size);
    sizeHint_ = ShowSizeHint(size);
  }
  if (preview_.on())
    LoadSelectedIntoPreview();
}

void ShowEditModel::LoadSelectedIntoPreview() {
  const FileListModel& frames = list(ShowFileList::kFrameLists);
  if (const std::optional<std::string> entry = frames.currentName())
    preview_.Load(frames.PathOf(*entry));
}

// The check box state is kept even with nothing selected, so the next selection applies it. The
// preview itself switches only when an entry is selected, and it loads only if that entry's file
// exists.
void ShowEditModel::SetPreviewChecked(bool checked) {
  previewChecked_ = checked;
  const FileListModel& frames = list(ShowFileList::kFrameLists);
  const std::optional<std::string> entry = frames.currentName();
  if (!entry)
    return;
  preview_.SetOn(checked);
  if (checked && FileExists(frames.PathOf(*entry)))
    LoadSelectedIntoPreview();
}

// Turns the preview on whatever the check box says, and leaves the check box value as it is.
void ShowEditModel::PreviewSelected() {
  LoadSelectedIntoPreview();
  preview_.SetOn(true);
}

// A file inside the workspace's music folder is kept by file name only, any other file by its full
// path: with the folder "w/Music", "w/music/a.mp3" is stored as "a.mp3". A cancelled dialog or a
// path that is not a regular file changes nothing.
void ShowEditModel::ChooseMusic() {
  const std::filesystem::path musicFolder = workspace_.Folder(kMusicFolder);
  const std::optional<std::filesystem::path> file = host_.ChooseMusicFile(musicFolder);
  if (!file || !FileExists(*file))
    return;
  if (LowerPathText(file->parent_path()) == LowerPathText(musicFolder)) {
    music_ = file->filename().string();
  } else {
    music_ = file->string();
  }
}

// Rebuilds the network list from scratch. Driver names that carry a number are dropped, since the
// usb choices already cover them. displayNames is read at the same indices, so it must be at least
// as long as driverNames.
void ShowEditModel::SetFoundDevices(const FoundDevices& found) {
  networkDevices_ = {};
  for (std::size_t i = 0; i < found.driverNames.size(); ++i) {
    if (!DriverNameNumber(found.driverNames[i])) {
      networkDevices_.driverNames.push_back(found.driverNames[i]);
      networkDevices_.displayNames.push_back(found.displayNames[i]);
    }
  }
  // A controller that a track keeps but that was not found is appended with its driver name as its
  // display name, so the track's drop-down can still show it.
  for (const std::size_t line : kDeviceLines) {
    const std::optional<std::string> kept = TrackIdentityOfLine(settings_, line);
    const auto& names = networkDevices_.driverNames;
    if (kept && std::find(names.begin(), names.end(), *kept) == names.end()) {
      networkDevices_.driverNames.push_back(*kept);
      networkDevices_.displayNames.push_back(*kept);
    }
  }
  // Positions may have shifted, so each track's device is handed to the show state again.
  for (std::size_t t = 0; t < kShowTrackCount; ++t)
    show_.SetTrackDevice(t, DeviceOfChoice(deviceChoice(t)));
}

// The index in this list is the choice number used by deviceChoice and ChooseDevice: 0 to 128 for
// usb, then 129 onward for the network list in order.
std::vector<std::string> ShowEditModel::deviceChoices() const {
  std::vector<std::string> choices;
  for (int n = 0; n < kShowDeviceChoices; ++n)
    choices.push_back("usb-" + std::to_string(n));
  choices.insert(choices.end(), networkDevices_.displayNames.begin(),
                 networkDevices_.displayNames.end());
  return choices;
}

int ShowEditModel::deviceChoice(std::size_t track) const {
  // A kept identity maps past the usb entries by its position, so network position 2 gives 131.
  // Otherwise the stored number is clamped, so 200 gives 128 and -3 gives 0.
  if (const auto kept = TrackIdentityOfLine(settings_, kDeviceLines[track])) {
    const auto& names = networkDevices_.driverNames;
    return kShowDeviceChoices +
           static_cast<int>(std::find(names.begin(), names.end(), *kept) - names.begin());
  }
  return std::clamp(settings_.SettingsValue(kDeviceLines[track]), 0, kShowDeviceChoices - 1);
}

void ShowEditModel::ChooseDevice(std::size_t track, int choice) {
  // Choices below zero or past the network list are ignored. For example, 130 is network entry 1
  // and is stored as its driver name, while 5 is stored as the number 5.
  const int network = choice - kShowDeviceChoices;
  if (track >= kShowTrackCount || choice < 0 ||
      network >= static_cast<int>(networkDevices_.driverNames.size()))
    return;
  if (network < 0)
    settings_.SetSettingsValue(kDeviceLines[track], choice);
  else
    settings_.SetSettingsLine(kDeviceLines[track], networkDevices_.driverNames[network]);
  show_.SetTrackDevice(track, DeviceOfChoice(choice));
}

std::string ShowEditModel::DeviceOfChoice(int choice) const {
  // Usb choices map through DriverName; a network index past the list gives an empty name.
  if (choice < kShowDeviceChoices)
    return DriverName(choice);
  const auto network = static_cast<std::size_t>(choice - kShowDeviceChoices);
  const auto& names = networkDevices_.driverNames;
  return network < names.size() ? names[network] : std::string();
}

std::int32_t ShowEditModel::colourMode() const {
  // Relaxed order: only this value is exchanged, and nothing else is ordered through it.
  return show_.liveColourMode.load(std::memory_order_relaxed);
}

void ShowEditModel::ChooseColour(std::int32_t code) {
  show_.liveColourMode.store(code, std::memory_order_relaxed);
}

void ShowEditModel::Play(std::vector<std::string> foundDevices) {
  host_.OpenPlaySettings();
  show_.SetFoundDevices(std::move(foundDevices));
  const FileListModel& shows = list(ShowFileList::kShows);
  const std::optional<std::string> entry = shows.currentName();
  // Plays the show file selected in the list as it is on disk, so unsaved grid edits do not play;
  // with no selection the player gets an empty path.
  player_.PlayShow(entry ? shows.PathOf(*entry) : std::filesystem::path());
}

void ShowEditModel::Stop() {
  player_.Stop();
}

}  // namespace ravix
