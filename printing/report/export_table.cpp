// The page list read as a table of texts, and the writing of a whole file.
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <variant>

#include "printing/report/export.h"

namespace report {
namespace {

// Two left edges closer than this start the same column.
constexpr double kSameColumnPixels = 1.5;

struct Placed {
  const PrintedText* printed;
  QString text;
};

using Line = std::vector<Placed>;

bool byTopThenLeft(const Placed& a, const Placed& b) {
  if (a.printed->rect.top() != b.printed->rect.top()) return a.printed->rect.top() < b.printed->rect.top();
  return a.printed->rect.left() < b.printed->rect.left();
}

bool byLeft(const Placed& a, const Placed& b) { return a.printed->rect.left() < b.printed->rect.left(); }

QString cellText(const QString& printed) {
  QString text = printed.trimmed();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

// A text cut to no room prints nothing, as an empty one does.
bool printsSomething(const PrintedText& printed, const QString& text) {
  return !text.isEmpty() && (!printed.clip || !printed.rect.isEmpty());
}

// Where the next line begins: the bottom of the line's shortest-reaching text.
double nextLineTop(const Line& line) {
  double bottom = line.front().printed->rect.bottom();
  for (const Placed& text : line) bottom = std::min(bottom, text.printed->rect.bottom());
  return bottom;
}

// The texts of one band row in lines: a text that begins at or below the
// bottom of some text of the line being filled starts the next line, so a
// text as tall as several lines stays in the first.
std::vector<Line> linesOf(const Page& page, const BandRow& row) {
  Line texts;
  for (std::size_t i = row.firstItem; i < row.endItem && i < page.items.size(); ++i)
    if (const auto* printed = std::get_if<PrintedText>(&page.items[i].value)) {
      QString text = cellText(printed->text);
      if (printsSomething(*printed, text)) texts.push_back({printed, std::move(text)});
    }
  std::stable_sort(texts.begin(), texts.end(), byTopThenLeft);
  std::vector<Line> lines;
  double nextTop = 0;
  for (const Placed& text : texts) {
    if (lines.empty() || text.printed->rect.top() >= nextTop) lines.emplace_back();
    lines.back().push_back(text);
    nextTop = nextLineTop(lines.back());
  }
  for (Line& line : lines) std::stable_sort(line.begin(), line.end(), byLeft);
  return lines;
}

// Where columns start: the left edges of the texts of lines that hold more
// than one text (a title alone on its line makes no column of its own).
std::vector<double> columnStarts(const std::vector<const Line*>& lines) {
  std::vector<double> lefts;
  for (const Line* line : lines)
    if (line->size() > 1)
      for (const Placed& text : *line) lefts.push_back(text.printed->rect.left());
  std::sort(lefts.begin(), lefts.end());
  std::vector<double> starts;
  for (const double left : lefts)
    if (starts.empty() || left - starts.back() >= kSameColumnPixels) starts.push_back(left);
  return starts;
}

int columnAt(const std::vector<double>& starts, double left) {
  const auto after = std::upper_bound(starts.begin(), starts.end(), left + kSameColumnPixels / 2);
  return std::max(0, static_cast<int>(after - starts.begin()) - 1);
}

TextLine cellsOf(const Line& line, int page, const std::vector<double>& starts) {
  TextLine cells{page, {}};
  for (const Placed& text : line) {
    if (text.text.isEmpty()) continue;
    const int column = columnAt(starts, text.printed->rect.left());
    if (!cells.cells.empty() && cells.cells.back().column == column)
      cells.cells.back().text += QLatin1Char(' ') + text.text;
    else
      cells.cells.push_back({column, text.text, text.printed});
  }
  return cells;
}

// A band row's lines, or its table where it prints one: in the list's order.
struct Piece {
  int page = 0;
  const GridTable* table = nullptr;
  Line line;
};

std::vector<Piece> piecesOf(const PageList& list, bool readTables) {
  std::vector<Piece> pieces;
  for (std::size_t p = 0; p < list.pages.size(); ++p) {
    const Page& page = list.pages[p];
    const int number = static_cast<int>(p);
    for (const BandRow& row : page.rows) {
      const bool hasTable = readTables && row.table >= 0 && row.table < static_cast<int>(list.tables.size());
      if (hasTable) {
        pieces.push_back({number, &list.tables[static_cast<std::size_t>(row.table)], {}});
        continue;
      }
      for (Line& line : linesOf(page, row)) pieces.push_back({number, nullptr, std::move(line)});
    }
  }
  return pieces;
}

std::vector<double> columnStartsOf(const std::vector<Piece>& pieces) {
  std::vector<const Line*> lines;
  for (const Piece& piece : pieces)
    if (!piece.table) lines.push_back(&piece.line);
  return columnStarts(lines);
}

int columnCount(const std::vector<double>& starts) { return std::max<int>(1, static_cast<int>(starts.size())); }

// The grid rows of a table, every cell a spanning cell covers holding its
// text.
std::vector<TextLine> gridLines(const GridTable& table, int page) {
  std::vector<std::vector<QString>> grid(static_cast<std::size_t>(table.rows),
                                         std::vector<QString>(static_cast<std::size_t>(table.columns)));
  for (const GridCell& cell : table.laidOut())
    for (int r = cell.row; r < cell.row + cell.rowSpan; ++r)
      for (int c = cell.column; c < cell.column + cell.columnSpan; ++c)
        grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cell.text;
  std::vector<TextLine> lines;
  for (const auto& row : grid) {
    TextLine& line = lines.emplace_back(TextLine{page, {}});
    for (std::size_t c = 0; c < row.size(); ++c)
      if (!row[c].isEmpty()) line.cells.push_back({static_cast<int>(c), row[c], nullptr});
  }
  return lines;
}

RowBlock tableBlock(const GridTable& table, int page) {
  RowBlock block{&table, std::max(table.columns, 1), {}};
  for (const QString& line : table.heading) block.lines.push_back({page, {{0, line, nullptr}}});
  for (TextLine& line : gridLines(table, page)) block.lines.push_back(std::move(line));
  return block;
}

}  // namespace

TextTable textTable(const PageList& list) {
  const std::vector<Piece> pieces = piecesOf(list, false);
  const std::vector<double> starts = columnStartsOf(pieces);
  TextTable table;
  table.columns = columnCount(starts);
  for (const Piece& piece : pieces) {
    TextLine cells = cellsOf(piece.line, piece.page, starts);
    if (!cells.cells.empty()) table.lines.push_back(std::move(cells));
  }
  return table;
}

std::vector<RowBlock> rowBlocks(const PageList& list) {
  const std::vector<Piece> pieces = piecesOf(list, true);
  const std::vector<double> starts = columnStartsOf(pieces);
  std::vector<RowBlock> blocks;
  std::vector<const GridTable*> written;
  for (const Piece& piece : pieces) {
    if (piece.table) {
      if (std::find(written.begin(), written.end(), piece.table) != written.end()) continue;
      written.push_back(piece.table);
      RowBlock block = tableBlock(*piece.table, piece.page);
      if (!block.lines.empty()) blocks.push_back(std::move(block));
      continue;
    }
    TextLine cells = cellsOf(piece.line, piece.page, starts);
    if (cells.cells.empty()) continue;
    if (blocks.empty() || blocks.back().table) blocks.push_back({nullptr, columnCount(starts), {}});
    blocks.back().lines.push_back(std::move(cells));
  }
  return blocks;
}

TextTable flatRows(const std::vector<RowBlock>& blocks) {
  TextTable rows;
  for (const RowBlock& block : blocks) {
    rows.columns = std::max(rows.columns, block.columns);
    if (!rows.lines.empty()) rows.lines.push_back({block.lines.front().page, {}});
    rows.lines.insert(rows.lines.end(), block.lines.begin(), block.lines.end());
  }
  rows.columns = std::max(rows.columns, 1);
  return rows;
}

std::optional<double> numberIn(const QString& text) {
  bool ok = false;
  const qlonglong whole = QLocale::c().toLongLong(text, &ok);
  if (ok && QString::number(whole) == text) return static_cast<double>(whole);
  const double value = QLocale::c().toDouble(text, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  if (QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest) != text) return std::nullopt;
  return value;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The bytes wait in the file's buffer: a full disk shows only when they
  // are flushed.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    file.cancelWriting();
    file.commit();
    return false;
  }
  return file.commit();
}

}  // namespace report
