#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/section_record.hpp"
#include "core/status.hpp"
#include "segments/segment_file.hpp"

namespace ravix {

// The grid's editable columns, in screen order ("Pic" is drawn, not stored).
enum class SegmentColumn { kNum, kTime, kEffect, kColour };

// The rows of the segment editor's grid: cells as typed, and the current row.
// Rows name drawings by number only; nothing here renumbers them.
class SegmentGrid {
 public:
  // One row "", "500", "", "0".
  SegmentGrid();

  const std::vector<SegmentItemCells>& rows() const { return rows_; }
  std::size_t current() const { return current_; }
  void Select(std::size_t row);

  // The grid holds exactly `rows` (at least one row), the first one current.
  void Reset(std::vector<SegmentItemCells> rows);
  // A cell typed in place.
  void SetCell(std::size_t row, SegmentColumn column, std::string text);
  // A row dragged to a new position; it stays current.
  void MoveRow(std::size_t from, std::size_t to);

  // "Remove": a single row is emptied; the current row is removed otherwise,
  // the rows below it rewriting their "time" and "color" as numbers (empty as
  // 0). A cell below that is not a number stops it, the grid unchanged.
  // `removed` tells whether a row went.
  struct RemoveResult {
    Status status;
    bool removed = false;
  };
  RemoveResult Remove();
  // "Up" and "Down": the current row swaps with its neighbour and stays current.
  bool Up();
  bool Down();

  // "Add to Seg" and "Insert to Seg": a grid whose only row has no "NUM"
  // takes `cells` there; otherwise Add appends a row and Insert puts one at
  // the current row. Insert tells whether a new row was inserted.
  void Add(SegmentItemCells cells);
  bool Insert(SegmentItemCells cells);

  // The records the player takes: one per row in grid order, with the
  // objects of the row's drawing when "NUM" names an entry of `drawingLines`.
  // A "time", "color" or "NUM" that is not a number, or a drawing that does
  // not parse, stops it with the conversion error.
  Status BuildRecords(std::span<const std::string> drawingLines,
                      std::vector<TSectionRecord>& records) const;

 private:
  bool ReusesEmptyRow() const;

  std::vector<SegmentItemCells> rows_;
  std::size_t current_ = 0;
};

// A cell as the player reads it: a decimal number, or the conversion error.
Status ConvertCell(const std::string& text, std::int32_t& value);

}  // namespace ravix
