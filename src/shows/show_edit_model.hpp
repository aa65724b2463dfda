#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/sequence.hpp"
#include "core/settings_file.hpp"
#include "core/workspace.hpp"
#include "drawing/file_list_model.hpp"
#include "output/controller_bus.hpp"
#include "output/live_state.hpp"
#include "output/play_settings_panel.hpp"
#include "segments/media_player.hpp"
#include "shows/show_edit_host.hpp"
#include "shows/show_player.hpp"
#include "shows/show_preview.hpp"
#include "shows/show_state.hpp"
#include "shows/show_track_grid.hpp"

namespace ravix {

inline constexpr const char* kNewShowName = "NewSequence";
// The device drop-downs offer "usb-0" to "usb-128", then the network
// controllers.
inline constexpr int kShowDeviceChoices = 129;

// The window's colour panels: "Black" to "Rnd3", then the hidden ones.
inline constexpr auto kShowColourPanels =
    NamedColourPanelsAnd(JoinColourPanels(kColourModePanels, kHiddenColourPanels));
inline constexpr std::size_t kShowVisibleColourPanels = 12;
// The "Color(&C)" menu, each entry acting as the panel of the same colour.
inline constexpr std::array<ColourPanelSpec, 12> kShowColourMenuItems = {{
    {"Original Auto(&A)", kColourModeAuto},
    {"singal color alternateRnd1(&Q)", kColourModeRnd1},
    {"multiple color alternateRnd2(&E)", kColourModeRnd2},
    {"AmbulatoryRnd3(&F)", kColourModeRnd3},
    {"Black(&B)", kColourBlack},
    {"White(&W)", kColourWhite},
    {"Red(&R)", kColourRed},
    {"Yellow(&Y)", kColourYellow},
    {"Green(&G)", kColourGreen},
    {"Cyan(&C)", kColourCyan},
    {"蓝色Blue(&L)", kColourBlue},
    {"洋红色Magenta(&M)", kColourMagenta},
}};

// The three file lists of the "Show Edit" window.
enum class ShowFileList { kSegments, kFrameLists, kShows };

// What the window needs besides its host.
struct ShowEditContext {
  LiveState& live;
  const ControllerBus& bus;
  SettingsFile& settings;
  Workspace workspace;
  // The media player found when the window is created; without one the
  // message line says so.
  std::optional<MediaPlayer> mediaPlayer;
};

// The "Show Edit" window's state and commands: the show being edited (its
// name, music and three track grids), the file lists, the frame-list preview,
// the device and colour choices, and the show player it starts.
class ShowEditModel {
 public:
  ShowEditModel(const ShowEditContext& context, ShowEditHost& host);

  const std::string& showName() const { return showName_; }
  // Where "Save show" writes the show; empty while it has no name.
  std::filesystem::path showPath() const;
  const std::string& music() const { return music_; }
  void SetMusic(std::string music) { music_ = std::move(music); }
  const ShowTrackGrid& grid(std::size_t track) const { return grids_[track]; }
  ShowTrackGrid& grid(std::size_t track) { return grids_[track]; }
  // "Edit Track": the grid that Add, Insert, Remove, Up and Down act on.
  std::size_t editTrack() const { return editTrack_; }
  // Grid focus and the "Edit Track" choice.
  void SetEditTrack(std::size_t track);
  FileListModel& list(ShowFileList list);
  const Workspace& workspace() const { return workspace_; }

  // Show commands.
  void New();
  void Open();
  void Save();
  void SaveAs();

  // Item commands on the "Edit Track" grid; each needs a show name.
  void AddItem(ShowFileList from);
  void InsertItem(ShowFileList from);
  void RemoveRow();
  void MoveRowUp();
  void MoveRowDown();
  // A drag from a file list dropped on a track grid: Add item there.
  void DropItem(ShowFileList from, std::size_t track);

  // "Find SEG" and "Find ILF".
  void FindFile(ShowFileList list);
  // A list's "refresh".
  void RefreshList(ShowFileList list);
  // The Delete key or a list's remove entry: deletes the selected file, which
  // lies in the list's folder, without asking.
  void DeleteFile(ShowFileList list);
  // A click on an entry of a list.
  void SelectEntry(ShowFileList list, std::size_t index);
  // "Find": the music file.
  void ChooseMusic();

  // The frame-list preview.
  ShowPreview& preview() { return preview_; }
  bool previewChecked() const { return previewChecked_; }
  // The "Preview" check box.
  void SetPreviewChecked(bool checked);
  // The frame-list popup "preview": the selected frame list, on.
  void PreviewSelected();
  // The frame-list popup "stop".
  void StopPreview() { preview_.SetOn(false); }
  // The size label and hint of the selected frame list.
  const std::string& sizeText() const { return sizeText_; }
  const std::string& sizeHint() const { return sizeHint_; }

  // The network controllers of the device drop-downs: those found (the
  // driver names without a number), then any a track keeps that is not found.
  void SetFoundDevices(const FoundDevices& found);
  // The entries of a device drop-down.
  std::vector<std::string> deviceChoices() const;
  // The device drop-down of a track, kept in the settings lines: 0..128 for
  // the USB controllers, the network controllers after them.
  int deviceChoice(std::size_t track) const;
  void ChooseDevice(std::size_t track, int choice);
  // A colour panel or colour menu entry: liveColourMode.
  std::int32_t colourMode() const;
  void ChooseColour(std::int32_t code);
  // "Invert time", as typed.
  std::string invertTime() const { return show_.InvertTime(); }
  void SetInvertTime(std::string text) { show_.SetInvertTime(std::move(text)); }

  // PlayShow: the show selected in the show list, from its file on disk, on
  // the controllers of `foundDevices` (driver names).
  void Play(std::vector<std::string> foundDevices);
  // Stop: stopRequested raised and the music ended. Pause, loop and the
  // mirrors are the shared play flags of the play settings rules.
  void Stop();

  ShowState& showState() { return show_; }
  ShowPlayer& player() { return player_; }

 private:
  bool HasShowName() const;
  // An input box answer that names a file of the show folder; empty when it
  // is cancelled, blank or refused.
  std::optional<std::string> AskShowName(const std::string& caption, const std::string& prompt);
  void WriteShow();
  std::optional<std::string> ItemTime(ShowFileList from, const std::string& entry);
  void AddItemTo(ShowFileList from, std::size_t track);
  // The frame list's selection changed: size label, hint and preview.
  void FrameListSelected();
  void LoadSelectedIntoPreview();
  // The driver name of a drop-down entry.
  std::string DeviceOfChoice(int choice) const;

  ShowEditHost& host_;
  SettingsFile& settings_;
  Workspace workspace_;
  std::string showName_ = kNewShowName;
  std::string music_;
  std::array<ShowTrackGrid, kShowTrackCount> grids_;
  std::size_t editTrack_ = 0;
  std::array<FileListModel, 3> lists_;
  ShowPreview preview_;
  bool previewChecked_ = false;
  std::string sizeText_;
  std::string sizeHint_;
  // The network controllers after the USB ones: identities and names.
  FoundDevices networkDevices_;
  ShowState show_;
  ShowPlayer player_;
};

}  // namespace ravix
