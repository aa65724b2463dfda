/*
 * Keeps one track's rows as editable text in table_, with current_ as the selected row. Every edit
 * keeps at least one row and keeps current_ within the rows. Fill loads a show's items, while Add,
 * Insert, RemoveCurrent and the moves edit the rows in place. A lone row with a blank name counts
 * as an empty track, so it is filled rather than grown.
 */
#include "shows/show_track_grid.hpp"

#include <utility>

#include "core/text_lines.hpp"

namespace ravix {
namespace {

constexpr std::size_t kNameColumn = 0;
constexpr std::size_t kTimeColumn = 1;

ShowGridRow ItemRow(const std::string& name, const std::string& time) {
  return {name, time, ""};
}

}  // namespace

void ShowTrackGrid::SetCurrent(std::size_t row) {
  if (row < table_.rows.size())
    current_ = row;
}

void ShowTrackGrid::SetCell(std::size_t row, std::size_t column, std::string text) {
  if (row < table_.rows.size() && column < kShowGridColumns)
    table_.rows[row][column] = std::move(text);
}

void ShowTrackGrid::Reset() {
  // The blank row gets time "0", whereas RemoveCurrent leaves an emptied row with an empty time.
  table_.rows = {ItemRow("", "0")};
  current_ = 0;
}

void ShowTrackGrid::Fill(const std::vector<TSequenceRecord>& items) {
  // Reset runs first, so current_ is 0 either way and an empty item list keeps the blank row.
  Reset();
  if (items.empty())
    return;
  table_.rows.clear();
  for (const TSequenceRecord& item : items)
    table_.rows.push_back(ItemRow(item.itemFile, std::to_string(item.duration)));
}

bool ShowTrackGrid::HoldsOnlyBlankRow() const {
  // A name of only blanks counts as empty, so a row whose name was typed as spaces is taken over
  // by Add or Insert.
  return table_.rows.size() == 1 && TrimBlanks(table_.rows[0][kNameColumn]).empty();
}

void ShowTrackGrid::Add(const std::string& name, const std::string& time) {
  if (!HoldsOnlyBlankRow())
    table_.rows.emplace_back();
  current_ = table_.rows.size() - 1;
  table_.rows[current_] = ItemRow(name, time);
}

void ShowTrackGrid::GiveMovedRowsTime(std::size_t first) {
  for (std::size_t row = first; row < table_.rows.size(); ++row) {
    // Only an empty time is filled; a typed one is kept.
    if (table_.rows[row][kTimeColumn].empty())
      table_.rows[row][kTimeColumn] = std::to_string(0);
  }
}

bool ShowTrackGrid::Insert(const std::string& name, const std::string& time) {
  if (HoldsOnlyBlankRow()) {
    table_.rows[0] = ItemRow(name, time);
    current_ = 0;
    return false;
  }
  // The new row takes the current position and current_ stays on it, while the old current row and
  // those below shift down.
  table_.rows.insert(table_.rows.begin() + static_cast<std::ptrdiff_t>(current_),
                     ItemRow(name, time));
  GiveMovedRowsTime(current_ + 1);
  return true;
}

bool ShowTrackGrid::RemoveCurrent() {
  if (table_.rows.size() == 1) {
    table_.rows[0] = ItemRow("", "");
    return false;
  }
  table_.rows.erase(table_.rows.begin() + static_cast<std::ptrdiff_t>(current_));
  // Removing the last row moves current_ onto the new last row; otherwise current_ now names the
  // row that moved up.
  if (current_ == table_.rows.size()) {
    --current_;
  } else {
    GiveMovedRowsTime(current_);
  }
  return true;
}

void ShowTrackGrid::MoveCurrentUp() {
  if (current_ == 0)
    return;
  std::swap(table_.rows[current_], table_.rows[current_ - 1]);
  --current_;
}

void ShowTrackGrid::MoveCurrentDown() {
  if (current_ + 1 >= table_.rows.size())
    return;
  std::swap(table_.rows[current_], table_.rows[current_ + 1]);
  ++current_;
}

}  // namespace ravix
