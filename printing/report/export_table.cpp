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

// The texts of one band row in lines: a text whose middle lies below the
// first text of the line being filled starts the next line.
std::vector<Line> linesOf(const Page& page, const BandRow& row) {
  Line texts;
  for (std::size_t i = row.firstItem; i < row.endItem && i < page.items.size(); ++i)
    if (const auto* printed = std::get_if<PrintedText>(&page.items[i].value))
      texts.push_back({printed, cellText(printed->text)});
  std::stable_sort(texts.begin(), texts.end(), byTopThenLeft);
  std::vector<Line> lines;
  for (const Placed& text : texts) {
    if (lines.empty() || text.printed->rect.center().y() >= lines.back().front().printed->rect.bottom())
      lines.emplace_back();
    lines.back().push_back(text);
  }
  for (Line& line : lines) std::stable_sort(line.begin(), line.end(), byLeft);
  return lines;
}

// Where columns start: the left edges of the texts of lines that hold more
// than one text (a title alone on its line makes no column of its own).
std::vector<double> columnStarts(const std::vector<std::vector<Line>>& pages) {
  std::vector<double> lefts;
  for (const auto& lines : pages)
    for (const Line& line : lines)
      if (line.size() > 1)
        for (const Placed& text : line) lefts.push_back(text.printed->rect.left());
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

}  // namespace

TextTable textTable(const PageList& list) {
  std::vector<std::vector<Line>> pages;
  for (const Page& page : list.pages) {
    std::vector<Line>& lines = pages.emplace_back();
    for (const BandRow& row : page.rows)
      for (Line& line : linesOf(page, row)) lines.push_back(std::move(line));
  }
  const std::vector<double> starts = columnStarts(pages);
  TextTable table;
  table.columns = std::max<int>(1, static_cast<int>(starts.size()));
  for (std::size_t page = 0; page < pages.size(); ++page)
    for (const Line& line : pages[page]) {
      TextLine cells = cellsOf(line, static_cast<int>(page), starts);
      if (!cells.cells.empty()) table.lines.push_back(std::move(cells));
    }
  return table;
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
