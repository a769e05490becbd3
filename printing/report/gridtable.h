#pragma once
// A table a report declares beside the items it prints: a titled section (a
// sheet's name, heading lines, a grid of cells that may span several rows or
// columns). The row-wise exporters (export.h) write it in place of reading,
// by their places on the page, the texts of the band rows that print it, so
// a grid of cells comes out as the same grid whatever its texts' heights.
//
// Guarantees: put grows the grid to hold every cell put; laidOut gives the
// cells so that none leaves the grid and no two overlap: a cell is cut
// before the top-left corner of any other, and a cell that still meets one
// placed before it (in row, then column order) keeps only its own corner; of
// two cells with the same corner the later one stands.
// Never: knows what a report is about; it holds texts, nothing else.

#include <QString>
#include <QStringList>
#include <vector>

namespace report {

struct GridCell {
  int row = 0, column = 0;  // from 0
  int rowSpan = 1, columnSpan = 1;
  QString text;  // its lines separated by '\n'
};

struct GridTable {
  QString name;         // wished for its sheet: the exporter makes it a valid and unique sheet name
  QStringList heading;  // lines above the grid, a row each
  int rows = 0, columns = 0;
  std::vector<GridCell> cells;  // in the order put

  void put(GridCell cell);
  std::vector<GridCell> laidOut() const;
};

}  // namespace report
