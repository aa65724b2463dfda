#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/workspace.hpp"
#include "segments/effect_display_text.hpp"
#include "segments/effect_edit_host.hpp"
#include "segments/effect_step.hpp"
#include "segments/effect_tabs.hpp"

namespace ravix {

inline constexpr const char* kEffectEditCaption = "Effect Edit";
inline constexpr const char* kDefaultEffectName = "MyEffect1";
inline constexpr const char* kNoEffectNameMessage = "请输入文件名";
inline constexpr const char* kReplaceEffectQuestion = "此效果已存在,你要替换吗?";
// The colour grid: 4 columns of 64 cells; index 4 is chosen at start.
inline constexpr int kColourGridRows = 64;
inline constexpr std::uint8_t kStartColourIndex = 4;

// A track bar and the edit field beside it.
struct EffectBar {
  int position = kEffectBarStart;
  std::string field = std::to_string(kEffectBarStart);
};

// How "&Ok" ends: the window stays open, or closes with OK or Cancel.
enum class EffectEditOutcome { kStayOpen, kOk, kCancel };

// "Effect Edit": the step list, the bars of the ten tabs, the colour grid and
// the file name. It keeps all of them between openings; "&Ok" saves the
// effect in the workspace's "Effect" folder.
class EffectEditModel {
 public:
  EffectEditModel(EffectEditHost& host, Workspace workspace);

  // "FileName".
  std::string fileName = kDefaultEffectName;

  // The step list: step texts with their display texts.
  const std::vector<std::string>& entries() const { return entries_; }
  std::optional<std::size_t> selected() const { return selected_; }
  void Select(std::size_t index);
  // The callers' side: the list emptied and filled with stored steps, and the
  // steps the list stands for after OK: each entry cut before its first "(",
  // an entry without one (a bare code) as an empty step.
  void FillList(std::span<const EffectStep> steps, DisplayTextSet set);
  std::vector<EffectStep> Steps() const;

  // Bar `index` of tab `tab`.
  const EffectBar& bar(std::size_t tab, std::size_t index) const { return bars_[tab][index]; }
  // A track bar moved: its field shows the position.
  void MoveBar(std::size_t tab, std::size_t index, int position);
  // Typing in a field: only its digits are kept.
  void EditField(std::size_t tab, std::size_t index, const std::string& text);
  // Enter in a field, or the field left: an empty field or a number of 256 or
  // more shows the bar's position again; any other number moves the bar.
  void CommitField(std::size_t tab, std::size_t index);

  // The colour grid: the cell in `column`, `row` stands for column x 64 + row.
  std::uint8_t chosenColour() const { return chosenColour_; }
  void ChooseCell(int column, int row);
  // "Select" beside "old color" (bar 0) or "new color" (bar 1).
  void TakeChosenColour(std::size_t index);

  // "Add" and "Insert" make the step of tab `tab` from its bars.
  void Add(std::size_t tab);
  void Insert(std::size_t tab);
  void Up();
  void Down();
  void Remove();
  void Clear();

  // "&Ok": checks the name, asks before replacing a file and saves.
  EffectEditOutcome Ok();

 private:
  std::string MakeEntry(std::size_t tab) const;

  EffectEditHost& host_;
  Workspace workspace_;
  std::vector<std::string> entries_;
  std::optional<std::size_t> selected_;
  std::array<std::array<EffectBar, kMaxEffectBars>, kEffectTabCount> bars_{};
  std::uint8_t chosenColour_ = kStartColourIndex;
};

}  // namespace ravix
