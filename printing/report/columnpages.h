#pragma once
// Columns past the right edge of a list: a list whose columns are wider
// than the page goes on further horizontal pages, each repeating the first
// column, as the grid report of all timetables does.
//
// Guarantees: when every column fits, the report is laid out once with its
// geometry untouched, as layoutReport would; otherwise every column prints
// on exactly one horizontal page, in order, the first column on all of them,
// and each page keeps the gap the design leaves after the first column.
// Paging always advances: a column wider than the room is placed alone (and
// cut by its own clipping). The pages of the first horizontal page come
// first, then those of the second, and so on; each run starts from the
// first row, so the report's before-print event must reset its rows. Every
// run shows the same moment of printing, and the page list holds the tables
// the first run declared (each run declares the same). Columns' items get back their
// geometry and enabled state when the call returns.
// Expects: the report's events neither enable, disable nor move a column's
// items; the items belong to the report.
#include <cstddef>
#include <vector>

#include "printing/report/pagelist.h"

namespace report {

// One column of a list: where it lies across the report column, in report
// pixels from the band's left, and every item that prints it in any band
// (its heading, its cell).
struct ReportColumn {
  double left = 0;
  double width = 0;
  std::vector<Item*> items;
};

// The horizontal pages for a room of `usableWidth` pixels: each the indices
// of the columns it holds, column 0 first on every page. One page holding
// every column when they all fit; none without columns.
std::vector<std::vector<std::size_t>> columnPages(const std::vector<ReportColumn>& columns, double usableWidth);

// Lays the report out over its horizontal pages (for the width of one
// report column of its page setup).
PageList layoutColumnPages(Report& report, const std::vector<ReportColumn>& columns);

}  // namespace report
