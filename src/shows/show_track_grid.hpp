#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/sequence.hpp"
#include "shows/show_file.hpp"

namespace ravix {

// One track grid of the "Show Edit" window: its data rows ("FileName", "time"
// and the empty thumbnail cell) and the current row. It always holds at least
// one data row; a new grid holds the blank row ("", "0").
class ShowTrackGrid {
 public:
  ShowTrackGrid() { Reset(); }

  const std::vector<ShowGridRow>& rows() const { return table_.rows; }
  const ShowTrackTable& table() const { return table_; }
  std::size_t current() const { return current_; }
  // A click on a row; ignored past the last one.
  void SetCurrent(std::size_t row);
  // A typed cell: column 0 the file name, 1 the time.
  void SetCell(std::size_t row, std::size_t column, std::string text);

  // Back to the one blank row.
  void Reset();
  // One row per item, in order; a track without items keeps the blank row.
  void Fill(const std::vector<TSequenceRecord>& items);

  // Add item: the blank first row of a new track takes the item, otherwise a
  // row is appended; the item's row becomes current.
  void Add(const std::string& name, const std::string& time);
  // Insert item at the current row; the rows from there move down, a moved
  // row without time getting "0". Fills the blank first row of a new track
  // instead. True when a row was inserted.
  bool Insert(const std::string& name, const std::string& time);
  // Remove row: the only row is emptied, any other removed, the rows after it
  // moving up as Insert moves them. True when a row was removed.
  bool RemoveCurrent();
  // Move row: swaps the current row with its neighbour and follows it;
  // nothing at the ends.
  void MoveCurrentUp();
  void MoveCurrentDown();

 private:
  bool HoldsOnlyBlankRow() const;
  void GiveMovedRowsTime(std::size_t first);

  ShowTrackTable table_;
  std::size_t current_ = 0;
};

}  // namespace ravix
