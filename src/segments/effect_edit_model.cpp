/*
 * Holds the state behind the effect editor: the step entries with an optional selection, a bar and
 * field per tab slot, the chosen colour and the file name. List edits keep the selection inside
 * the list, and bar and field edits keep each other in step. Ok checks the name and asks the host
 * before replacing a file. It then writes the steps recovered from the entries to the workspace's
 * effect folder. All messages and questions go through the host.
 */
#include "segments/effect_edit_model.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "core/plain_file_name.hpp"
#include "core/text_lines.hpp"
#include "segments/effect_file.hpp"

namespace ravix {
namespace {

// The longest field that may still hold a number below 256.
constexpr std::size_t kMaxFieldDigits = 3;

// The length of the effect extension, used both to test for it and to cut it off names.
constexpr std::size_t kExtensionLength = std::string_view(kEffectFileExtension).size();

// The name's tail is compared ignoring case, so an upper-case extension counts too.
bool HasEffectExtension(const std::string& name) {
  return name.size() >= kExtensionLength &&
         EqualsIgnoringCase(std::string_view(name).substr(name.size() - kExtensionLength),
                            kEffectFileExtension);
}

// The number of a field of digits, or nothing when it is empty or 256 or more.
std::optional<int> BarNumber(const std::string& field) {
  if (field.empty())
    return std::nullopt;
  // Leading zeros are skipped before the length check: "0007" reads as 7, and an all-zero field as
  // 0.
  const std::size_t first = field.find_first_not_of('0');
  if (first == std::string::npos)
    return 0;
  // More than three significant digits are refused before stoi, which keeps long fields from
  // reaching it: "12345" gives nothing.
  if (field.size() - first > kMaxFieldDigits)
    return std::nullopt;
  const int number = std::stoi(field.substr(first));
  // Three digits can still reach 999, so values above kEffectBarMaximum are refused here.
  if (number > kEffectBarMaximum)
    return std::nullopt;
  return number;
}

}  // namespace

EffectEditModel::EffectEditModel(EffectEditHost& host, Workspace workspace)
    : host_(host), workspace_(std::move(workspace)) {}

void EffectEditModel::Select(std::size_t index) {
  // An index outside the list leaves the selection as it was.
  if (index < entries_.size())
    selected_ = index;
}

void EffectEditModel::FillList(std::span<const EffectStep> steps, DisplayTextSet set) {
  Clear();
  for (const EffectStep& step : steps)
    entries_.push_back(StepListEntry(step, set));
}

std::vector<EffectStep> EffectEditModel::Steps() const {
  std::vector<EffectStep> steps;
  steps.reserve(entries_.size());
  for (const std::string& entry : entries_)
    steps.push_back(entry.find('(') == std::string::npos ? EffectStep() : StepFromListEntry(entry));
  return steps;
}

void EffectEditModel::MoveBar(std::size_t tab, std::size_t index, int position) {
  EffectBar& bar = bars_[tab][index];
  // The position is clamped to 0..kEffectBarMaximum and the field rewritten, so the field shows
  // the bar's value after every move.
  bar.position = std::clamp(position, 0, kEffectBarMaximum);
  bar.field = std::to_string(bar.position);
}

void EffectEditModel::EditField(std::size_t tab, std::size_t index, const std::string& text) {
  std::string& field = bars_[tab][index].field;
  // Non-digits are dropped as the user types: "1a2" keeps "12". The bar does not move until
  // CommitField.
  field.clear();
  std::copy_if(text.begin(), text.end(), std::back_inserter(field),
               [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

void EffectEditModel::CommitField(std::size_t tab, std::size_t index) {
  EffectBar& bar = bars_[tab][index];
  // An unusable field falls back to the current position, so MoveBar shows that position again.
  // "300" reverts, while "042" moves the bar to 42 and shows "42".
  MoveBar(tab, index, BarNumber(bar.field).value_or(bar.position));
}

void EffectEditModel::ChooseCell(int column, int row) {
  // The grid is numbered column by column: column 2, row 5 gives 2 * 64 + 5 = 133. Four columns of
  // 64 give at most 255, which fits the byte.
  chosenColour_ = static_cast<std::uint8_t>(column * kColourGridRows + row);
}

void EffectEditModel::TakeChosenColour(std::size_t index) {
  // The colour goes to a bar of the slow draw tab through MoveBar, so it is clamped and shown in
  // the bar's field.
  MoveBar(kSlowDrawTab, index, chosenColour_);
}

void EffectEditModel::Add(std::size_t tab) {
  entries_.push_back(MakeEntry(tab));
  // The first entry added to an empty list becomes selected; otherwise the selection stays where
  // it was.
  if (!selected_)
    selected_ = 0;
}

void EffectEditModel::Insert(std::size_t tab) {
  if (!selected_) {
    entries_.insert(entries_.begin(), MakeEntry(tab));
    selected_ = 0;
    return;
  }
  // The new entry goes before the selected one, and the index is raised so the selection still
  // points at the same entry.
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(*selected_), MakeEntry(tab));
  ++*selected_;
}

void EffectEditModel::Up() {
  if (!selected_ || *selected_ == 0)
    return;
  // The selection follows the moved entry.
  std::swap(entries_[*selected_], entries_[*selected_ - 1]);
  --*selected_;
}

void EffectEditModel::Down() {
  if (!selected_ || *selected_ + 1 >= entries_.size())
    return;
  std::swap(entries_[*selected_], entries_[*selected_ + 1]);
  ++*selected_;
}

void EffectEditModel::Remove() {
  if (!selected_)
    return;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*selected_));
  // The selection keeps its index, or moves to the new last entry when the last one was removed.
  // An empty list has no selection.
  if (entries_.empty())
    selected_.reset();
  else
    selected_ = std::min(*selected_, entries_.size() - 1);
}

void EffectEditModel::Clear() {
  entries_.clear();
  selected_.reset();
}

EffectEditOutcome EffectEditModel::Ok() {
  const bool hasExtension = HasEffectExtension(fileName);
  // The name without the extension: "Fire" and "Fire" plus the extension both give "Fire", so the
  // path below ends in the extension exactly once.
  const std::string name =
      hasExtension ? fileName.substr(0, fileName.size() - kExtensionLength) : fileName;
  // ".ect" alone names no effect either.
  if (name.empty()) {
    host_.ShowMessage(kNoEffectNameMessage);
    return EffectEditOutcome::kStayOpen;
  }
  // Both the full name and the bare name must be plain file names.
  if (!IsPlainFileName(fileName) || !IsPlainFileName(name)) {
    host_.ShowMessage(kNameRefusedText);
    return EffectEditOutcome::kStayOpen;
  }
  const std::filesystem::path path =
      workspace_.File(kEffectFolder, hasExtension ? fileName : fileName + kEffectFileExtension);
  // The field keeps the bare name from here on, even when the user then declines to replace the
  // file.
  fileName = name;
  std::error_code error;
  // An error from exists counts as "not there", so then no question is asked and the write is
  // attempted.
  if (std::filesystem::exists(path, error) && !host_.Confirm(kReplaceEffectQuestion))
    return EffectEditOutcome::kCancel;
  // The steps are taken from the entries at the moment of saving. A failed write keeps the window
  // open and shows the writer's message.
  if (const Status written = EffectFileWriteAt(path, fileName, Steps()); !written) {
    host_.ShowMessage(written.error());
    return EffectEditOutcome::kStayOpen;
  }
  return EffectEditOutcome::kOk;
}

std::string EffectEditModel::MakeEntry(std::size_t tab) const {
  // The first barCount bars of the tab give the step's numbers in order. The tab's display text is
  // appended, as for entries filled from a file.
  const EffectTab& spec = EffectTabs()[tab];
  std::vector<int> values;
  for (std::size_t i = 0; i < spec.barCount; ++i)
    values.push_back(bars_[tab][i].position);
  return FormatEffectStep(spec.code, values) + spec.displayText;
}

}  // namespace ravix
