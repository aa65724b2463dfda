/*
 * Holds the segment editor's rows of typed cells and the current row index. Rows are edited,
 * moved, added, inserted and removed as text, and become TSectionRecord values only in
 * BuildRecords. BuildRecords converts the numbers and parses the drawing each row's number names.
 * The grid always holds at least one row: the constructor creates one, Reset adds an empty one,
 * and Remove clears the last row instead of erasing it. Select relies on this when it computes
 * size() - 1.
 */
#include "segments/segment_grid.hpp"

#include <algorithm>
#include <utility>

#include "core/point_line.hpp"
#include "core/text_lines.hpp"

namespace ravix {
namespace {

constexpr const char* kDefaultRowTime = "500";

// A moved-up row's number cell: its number again, an empty cell "0".
Status RewriteNumber(std::string& cell) {
  // A cell that is blank after trimming becomes "0"; any other cell is parsed and written back as
  // the parsed number.
  std::int32_t value = 0;
  if (!TrimBlanks(cell).empty()) {
    if (Status status = ConvertCell(cell, value); !status)
      return status;
  }
  cell = std::to_string(value);
  return {};
}

}  // namespace

Status ConvertCell(const std::string& text, std::int32_t& value) {
  const auto number = ParseDecimalInt(text);
  if (!number)
    return Status::Failure(InvalidIntegerMessage(text));
  value = *number;
  return {};
}

// The starting row has an empty number and effect, time "500" and colour "0".
SegmentGrid::SegmentGrid() : rows_{{"", kDefaultRowTime, "", "0"}} {}

void SegmentGrid::Select(std::size_t row) {
  current_ = std::min(row, rows_.size() - 1);
}

void SegmentGrid::Reset(std::vector<SegmentItemCells> rows) {
  rows_ = std::move(rows);
  // When Reset gets no rows, it adds a row whose cells are all empty, not the constructor's
  // default row.
  if (rows_.empty())
    rows_.emplace_back();
  current_ = 0;
}

void SegmentGrid::SetCell(std::size_t row, SegmentColumn column, std::string text) {
  // Rows out of range are ignored.
  if (row >= rows_.size())
    return;
  SegmentItemCells& cells = rows_[row];
  switch (column) {
    case SegmentColumn::kNum:
      cells.drawingKey = std::move(text);
      break;
    case SegmentColumn::kTime:
      cells.time = std::move(text);
      break;
    case SegmentColumn::kEffect:
      cells.effectName = std::move(text);
      break;
    case SegmentColumn::kColour:
      cells.colour = std::move(text);
      break;
  }
}

void SegmentGrid::MoveRow(std::size_t from, std::size_t to) {
  if (from >= rows_.size() || to >= rows_.size())
    return;
  SegmentItemCells moved = std::move(rows_[from]);
  // `to` is the row's index after the move. With 3 rows, moving 0 to 2 erases first and then
  // inserts at the end, which is valid for the now shorter vector.
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(from));
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
  current_ = to;
}

SegmentGrid::RemoveResult SegmentGrid::Remove() {
  // The only row is cleared rather than erased, and the default result is returned.
  if (rows_.size() == 1) {
    rows_.front() = {};
    return {};
  }
  if (current_ + 1 == rows_.size()) {
    rows_.pop_back();
    current_ = rows_.size() - 1;
    return {{}, true};
  }
  // The rows below are rewritten on a copy, so a cell that fails to convert returns its error with
  // the grid unchanged. After the splice, current_ stays the same and points at the row that was
  // below the removed one.
  std::vector<SegmentItemCells> below(rows_.begin() + static_cast<std::ptrdiff_t>(current_) + 1,
                                      rows_.end());
  for (SegmentItemCells& cells : below) {
    if (Status status = RewriteNumber(cells.time); !status)
      return {status, false};
    if (Status status = RewriteNumber(cells.colour); !status)
      return {status, false};
  }
  rows_.resize(current_);
  std::move(below.begin(), below.end(), std::back_inserter(rows_));
  return {{}, true};
}

bool SegmentGrid::Up() {
  if (current_ == 0)
    return false;
  // The current index moves with the row, so repeated Up calls keep moving the same row.
  std::swap(rows_[current_], rows_[current_ - 1]);
  --current_;
  return true;
}

bool SegmentGrid::Down() {
  if (current_ + 1 >= rows_.size())
    return false;
  std::swap(rows_[current_], rows_[current_ + 1]);
  ++current_;
  return true;
}

bool SegmentGrid::ReusesEmptyRow() const {
  // A single row with a blank number counts as a placeholder, and Add and Insert overwrite it
  // instead of keeping it.
  return rows_.size() == 1 && TrimBlanks(rows_.front().drawingKey).empty();
}

void SegmentGrid::Add(SegmentItemCells cells) {
  if (ReusesEmptyRow())
    rows_.front() = std::move(cells);
  else
    rows_.push_back(std::move(cells));
}

bool SegmentGrid::Insert(SegmentItemCells cells) {
  if (ReusesEmptyRow()) {
    rows_.front() = std::move(cells);
    return false;
  }
  // Inserted at current_ without changing it, so current_ now points at the new row and the old
  // current row moves down by one. The return value is true when a row was inserted.
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(current_), std::move(cells));
  return true;
}

Status SegmentGrid::BuildRecords(std::span<const std::string> drawingLines,
                                 std::vector<TSectionRecord>& records) const {
  records.clear();
  for (const SegmentItemCells& cells : rows_) {
    TSectionRecord record;
    record.drawingKey = cells.drawingKey;
    record.effectName = cells.effectName;
    // Unlike the file reader, there is no empty-cell case here; the text goes straight to
    // ParseDecimalInt.
    if (Status status = ConvertCell(cells.time, record.time); !status)
      return status;
    if (Status status = ConvertCell(cells.colour, record.colour); !status)
      return status;
    if (!cells.drawingKey.empty()) {
      std::int32_t number = 0;
      if (Status status = ConvertCell(cells.drawingKey, number); !status)
        return status;
      // A number outside the drawing lines, or a negative one, leaves the record without a drawing
      // instead of failing.
      if (number >= 0 && static_cast<std::size_t>(number) < drawingLines.size()) {
        Drawing objects;
        if (Status status = ParsePointLine(drawingLines[static_cast<std::size_t>(number)], objects);
            !status)
          return status;
        record.objects = std::move(objects);
      }
    }
    records.push_back(std::move(record));
  }
  return {};
}

}  // namespace ravix
