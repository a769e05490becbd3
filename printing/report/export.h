#pragma once
// Laid-out pages (pagelist.h) written to document formats other than PDF and
// pictures: plain text, CSV, HTML, XHTML, RTF, SYLK, DIF and Excel (.xlsx).
//
// Two readings of a page list. The row-wise formats (text, CSV, RTF, SYLK,
// DIF, Excel) read it as rows, in blocks: a table the report declared
// (gridtable.h) is one block, written where the first band row that prints
// it stands, its heading a row a line, then its grid a row a grid row, a cell
// a grid cell; the texts of the band rows that print it are not read again.
// Every other band row gives one line per height its texts stand at (a text
// starts a new line where it begins at or below the bottom of some text of
// the line, so a tall text stays in the line it begins in; a text that
// prints nothing, empty or with no room, is left out), each text in the
// column that starts at its left edge, the columns shared by all such lines
// of the list; consecutive lines are one block. A cell that spans several
// grid rows or columns is merged in Excel, where each table has a sheet of
// its own named after it (lines before the first table go on a sheet
// "Informe", lines after a table on that table's sheet); in the other
// row-wise formats every grid cell it covers holds its text, and an empty
// row stands between two blocks (in text, a form feed instead where the
// page changes). The page-wise formats (HTML, XHTML) place every text, shape and
// picture at its place on its page, the pictures inside the file.
//
// Guarantees: an exporter only reads the list and returns the whole file's
// bytes, or nothing when it could not make them; writeWholeFile writes them
// so that a failed write leaves no file behind (nor a half-written one in
// place of an older file). Texts are UTF-8, but in SYLK and DIF, which are
// CP1252 (a character CP1252 lacks becomes '?'). A text that is a plain
// number ("12", "1.5", not "007") is a number in the spreadsheet formats.
// Sheet names are valid in Excel (no []:*?/\, at most 31 characters, not
// empty) and unique whatever their case.
// Expects: the GUI thread (fonts and images are QtGui objects).
// Never: shows a window or asks anything.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "printing/report/pagelist.h"

namespace report {

struct TextCell {
  int column = 0;
  QString text;
  const PrintedText* printed = nullptr;  // into the page list read
};

struct TextLine {
  int page = 0;  // from 0
  std::vector<TextCell> cells;  // by column, non-empty texts only
};

struct TextTable {
  int columns = 0;
  std::vector<TextLine> lines;
};

// The list read as a table, page by page, row by row, every band row by its
// texts' places (declared tables too).
TextTable textTable(const PageList& list);

// A block of rows of a row-wise file: a declared table (its heading lines,
// each in column 0, then its grid rows, every cell a spanning cell covers
// holding its text) or lines read by their texts' places.
struct RowBlock {
  const GridTable* table = nullptr;  // into the page list read; null: lines by places
  int columns = 0;
  std::vector<TextLine> lines;
};

// The row-wise reading: the blocks in the list's order.
std::vector<RowBlock> rowBlocks(const PageList& list);

// The rows of a row-wise file of one sheet: the blocks' lines, an empty line
// between two blocks; the columns of its widest block.
TextTable flatRows(const std::vector<RowBlock>& blocks);

// The text as a number, when writing it as one loses nothing.
std::optional<double> numberIn(const QString& text);

using Exporter = std::function<std::optional<QByteArray>(const PageList&)>;

std::optional<QByteArray> exportText(const PageList& list);
std::optional<QByteArray> exportCsv(const PageList& list);
std::optional<QByteArray> exportHtml(const PageList& list);
std::optional<QByteArray> exportXhtml(const PageList& list);
std::optional<QByteArray> exportRtf(const PageList& list);
std::optional<QByteArray> exportSylk(const PageList& list);
std::optional<QByteArray> exportDif(const PageList& list);
std::optional<QByteArray> exportXlsx(const PageList& list);

// Writes the bytes to a new file beside `path` and puts it in place only when
// every byte reached the disk. False when it did not.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace report
