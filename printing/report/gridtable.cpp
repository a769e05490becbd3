/*
 * Collects cells as they are put and settles their conflicts only when a layout is asked for.
 * Putting a cell just grows the grid's size and appends. Each layout call keys the cells by
 * corner, cuts each against the other corners, then checks it against those already placed,
 * leaving the stored cells unchanged.
 */
#include "printing/report/gridtable.h"

#include <algorithm>
#include <map>
#include <utility>

namespace report {
namespace {

using Corner = std::pair<int, int>;  // row, column

bool covers(const GridCell& cell, int row, int column) {
  return row >= cell.row && row < cell.row + cell.rowSpan && column >= cell.column &&
         column < cell.column + cell.columnSpan;
}

bool meets(const GridCell& a, const GridCell& b) {
  return a.row < b.row + b.rowSpan && b.row < a.row + a.rowSpan && a.column < b.column + b.columnSpan &&
         b.column < a.column + a.columnSpan;
}

// The cell kept inside the grid, and short of every other cell's corner:
// rows are cut first, so a cell spanning down keeps its width.
GridCell cutBefore(GridCell cell, const std::map<Corner, GridCell>& corners, int rows, int columns) {
  cell.rowSpan = std::clamp(cell.rowSpan, 1, std::max(rows - cell.row, 1));
  cell.columnSpan = std::clamp(cell.columnSpan, 1, std::max(columns - cell.column, 1));
  // Each test uses the spans as already cut: a 3x3 cell at (0,0) meeting corner (1,1) becomes 1x3,
  // so a corner at (2,0) no longer touches it.
  for (const auto& [corner, other] : corners) {
    if (corner == Corner{cell.row, cell.column} || !covers(cell, corner.first, corner.second)) continue;
    if (corner.first > cell.row)
      cell.rowSpan = corner.first - cell.row;
    else
      cell.columnSpan = corner.second - cell.column;
  }
  return cell;
}

}  // namespace

void GridTable::put(GridCell cell) {
  if (cell.row < 0 || cell.column < 0) return;
  rows = std::max(rows, cell.row + std::max(cell.rowSpan, 1));
  columns = std::max(columns, cell.column + std::max(cell.columnSpan, 1));
  cells.push_back(std::move(cell));
}

std::vector<GridCell> GridTable::laidOut() const {
  std::map<Corner, GridCell> corners;  // the later of two cells with one corner
  for (const GridCell& cell : cells)
    if (cell.row >= 0 && cell.column >= 0 && cell.row < rows && cell.column < columns)
      corners[{cell.row, cell.column}] = cell;
  std::vector<GridCell> placed;
  for (const auto& [corner, cell] : corners) {
    GridCell cut = cutBefore(cell, corners, rows, columns);
    // Cuts at corners miss crossings: (0,1) spanning two rows and (1,0) spanning two columns share
    // (1,1), yet neither covers the other's corner.
    if (std::any_of(placed.begin(), placed.end(), [&](const GridCell& p) { return meets(p, cut); }))
      cut.rowSpan = cut.columnSpan = 1;
    placed.push_back(std::move(cut));
  }
  return placed;
}

}  // namespace report
