#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/laser_point.hpp"
#include "core/status.hpp"
#include "core/workspace.hpp"
#include "output/live_state.hpp"
#include "output/play_host.hpp"
#include "output/play_settings_panel.hpp"
#include "segments/media_player.hpp"
#include "segments/segment_drawing_list.hpp"
#include "segments/segment_edit_host.hpp"
#include "segments/segment_effect_list.hpp"
#include "segments/segment_grid.hpp"
#include "segments/segment_play_channel.hpp"

namespace ravix {

inline constexpr const char* kSegmentEditCaption = "Segment edit";
inline constexpr const char* kNewSegmentName = "NewSection";
inline constexpr const char* kSegmentFilter = "SEC|*.sec";
inline constexpr const char* kFrameListFilter = "ilf|*.ilf";
inline constexpr const char* kMusicFilter = "All files|*";

// The window's palette panels: "Black" to "Rnd3", then the hidden ones.
inline constexpr auto kSegmentColourPanels =
    NamedColourPanelsAnd(JoinColourPanels(kColourModePanels, kHiddenColourPanels));
inline constexpr std::size_t kSegmentVisibleColourPanels = 12;
// The "color(&C)" menu's items.
inline constexpr std::array<ColourPanelSpec, 12> kSegmentColourMenuItems = {{
    {"Black(&B)", 0},
    {"White(&W)", 1},
    {"Red(&R)", 2},
    {"Yellow(&Y)", 3},
    {"Green(&G)", 4},
    {"Cyan(&C)", 5},
    {"Blue(&L)", 6},
    {"Magenta(&M)", 7},
    {"original color:Auto(&A)", 257},
    {"sinal color alternate:Rnd1(&Q)", 258},
    {"Muiple color alternate:Rnd2(&E)", 259},
    {"ambulatory color:Rnd3(&F)", 260},
}};

// The "Segment edit" window's state and commands: the segment file, the grid
// of rows, the drawing list pages, the effect list, the palette, the Time and
// Music fields, and play. The window draws it and forwards its controls.
class SegmentEditModel {
 public:
  // `foundPlayer` is the media player found when the window is created.
  SegmentEditModel(const Workspace& workspace, SegmentEditHost& host,
                   std::optional<MediaPlayer> foundPlayer);

  const std::shared_ptr<SegmentPlayChannel> channel = std::make_shared<SegmentPlayChannel>();
  SegmentGrid grid;
  SegmentDrawingList drawings;
  SegmentEffectList effects;
  // The "Time" and "Music" fields.
  std::string timeField = "100";
  std::string musicField;

  const std::filesystem::path& segmentPath() const { return segmentPath_; }
  // The read-only segment name field.
  const std::string& segmentName() const { return segmentName_; }
  const std::string& message() const { return message_; }
  // The palette's code; the play settings window's panels set it too.
  std::int32_t selectedColour() const {
    return channel->selectedColour.load(std::memory_order_relaxed);
  }

  // File commands: "New", "Open", "Save", "Save As".
  void New();
  void Open();
  // "Open" after its dialog: the segment file's rows, drawings and effects,
  // or, when it cannot be read whole, its message and nothing changed.
  void OpenFile(const std::filesystem::path& path);
  void Save();
  void SaveAs();

  // Rows: "Remove", "Up", "Down", "Add to Seg", "Insert to Seg", a row clicked.
  void RemoveRow();
  void RowUp() { grid.Up(); }
  void RowDown() { grid.Down(); }
  void AddToSegment();
  void InsertToSegment();
  void SelectRow(std::size_t row);

  // Drawing list: "New Frame list", "Open frame file", "Add Frame",
  // "Save" > "All" / "cur to end" / "cur", "Open or insert drawing",
  // "Delete frame" and "Edit".
  void NewFrameList() { drawings.Reset({}); }
  void OpenFrameFile();
  void AddFrameFile();
  void SaveFrames(FrameSaveRange range);
  void OpenOrInsertDrawing();
  void DeleteFrame() { drawings.DeleteSelected(); }
  void EditDrawing();

  // The 20 drawings of the thumbnail page; empty beyond the list.
  std::vector<std::optional<Drawing>> PageDrawings() const;
  // The drawing a row's "NUM" names, for its "Pic" cell (none when missing).
  Drawing RowDrawing(std::size_t row) const;

  // A palette panel or "color(&C)" item.
  void ChooseColour(std::int32_t code);
  // "Find...": a music file chosen in the "Music" folder.
  void FindMusic();

  // The play button: the grid's rows built into records (a cell that is not
  // a number stops it with the conversion error), then play type 3 with the
  // music. The pop-up "Play": the selected drawing with the selected effect.
  Status Play(PlayHost& host, LiveState& live);
  Status PlaySelectedDrawing(PlayHost& host);

  // The message line; every command's messages come through here.
  void ShowMessage(const std::string& text);

 private:
  // The save dialog; with `overwritePrompt` it asks before replacing a file.
  std::optional<std::filesystem::path> ChooseSegmentFile(bool overwritePrompt) const;
  void WriteSegment(const std::filesystem::path& path, const char* doneMessage);
  std::optional<SegmentItemCells> NewRowCells() const;
  std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path);

  const Workspace& workspace_;
  SegmentEditHost& host_;
  std::optional<MediaPlayer> foundPlayer_;
  std::filesystem::path segmentPath_;
  std::string segmentName_ = kNewSegmentName;
  std::string message_;
};

}  // namespace ravix
