#pragma once
// Laid-out pages (pagelist.h) written to document formats other than PDF and
// pictures: plain text, CSV, HTML, XHTML, RTF, SYLK, DIF and Excel (.xlsx).
//
// Two readings of a page list. The row-wise formats (text, CSV, RTF, SYLK,
// DIF, Excel) read it as a table: every band row of every page gives one
// line per height its texts stand at, each text in the column that starts at
// its left edge, the columns shared by the whole list. The page-wise formats
// (HTML, XHTML) place every text, shape and picture at its place on its page,
// the pictures inside the file.
//
// Guarantees: an exporter only reads the list and returns the whole file's
// bytes, or nothing when it could not make them; writeWholeFile writes them
// so that a failed write leaves no file behind (nor a half-written one in
// place of an older file). Texts are UTF-8, but in SYLK and DIF, which are
// CP1252 (a character CP1252 lacks becomes '?'). A text that is a plain
// number ("12", "1.5", not "007") is a number in the spreadsheet formats.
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

// The list read as a table, page by page, row by row.
TextTable textTable(const PageList& list);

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
