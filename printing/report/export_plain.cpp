// The row-wise formats written by hand: plain text in fixed columns, CSV,
// SYLK and DIF.
#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "platform/qt/texto_qt.h"
#include "printing/report/export.h"

namespace report {
namespace {

constexpr int kTextColumnGap = 2;     // spaces between two columns of the text file
constexpr char kPageBreak = '\f';     // a text file's page break, as printers take it
constexpr char kCsvSeparator = ',';
const QByteArray kCrLf("\r\n");
const QByteArray kUtf8Mark("\xEF\xBB\xBF");  // spreadsheets read the CSV as UTF-8 by it

QString oneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

// Every column of the line, empty where it has no text.
std::vector<QString> denseRow(const TextLine& line, int columns) {
  std::vector<QString> row(static_cast<std::size_t>(columns));
  for (const TextCell& cell : line.cells) row[static_cast<std::size_t>(cell.column)] = cell.text;
  return row;
}

// A column of lines read by their places is as wide as its widest text that
// another text follows; the last text of a line (a title alone on its line,
// say) runs on freely. A table's grid column is as wide as its widest text,
// so that every cell stands in its column; its heading runs on.
std::vector<int> textColumnStarts(const RowBlock& block) {
  std::vector<int> widths(static_cast<std::size_t>(block.columns), 0);
  const std::size_t heading = block.table ? static_cast<std::size_t>(block.table->heading.size()) : 0;
  for (std::size_t l = heading; l < block.lines.size(); ++l) {
    const TextLine& line = block.lines[l];
    const std::size_t counted = block.table ? line.cells.size() : line.cells.size() - std::min<std::size_t>(1, line.cells.size());
    for (std::size_t i = 0; i < counted; ++i) {
      int& width = widths[static_cast<std::size_t>(line.cells[i].column)];
      width = std::max(width, static_cast<int>(oneLine(line.cells[i].text).size()));
    }
  }
  std::vector<int> starts(widths.size(), 0);
  for (std::size_t c = 1; c < widths.size(); ++c) starts[c] = starts[c - 1] + widths[c - 1] + kTextColumnGap;
  return starts;
}

QString textLine(const TextLine& line, const std::vector<int>& starts) {
  QString out;
  for (const TextCell& cell : line.cells) {
    const int start = starts[static_cast<std::size_t>(cell.column)];
    out += out.size() < start ? QString(start - out.size(), QLatin1Char(' ')) : QString(out.isEmpty() ? 0 : 1, QLatin1Char(' '));
    out += oneLine(cell.text);
  }
  return out;
}

QString csvField(const QString& text) {
  const bool quote = text.contains(QLatin1Char(kCsvSeparator)) || text.contains(QLatin1Char('"')) ||
                     text.contains(QLatin1Char('\n'));
  if (!quote) return text;
  QString escaped = text;
  escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QByteArray numberBytes(double number) {
  return QString::number(number, 'g', QLocale::FloatingPointShortest).toLatin1();
}

QByteArray cp1252(const QString& text) { return QByteArray::fromStdString(ACp1252(text)); }

QByteArray sylkValue(const QString& text) {
  if (const auto number = numberIn(text)) return numberBytes(*number);
  // A ';' ends a field of the record unless it is doubled.
  return '"' + cp1252(oneLine(text)).replace(";", ";;") + '"';
}

QByteArray difValue(const QString& text) {
  if (const auto number = numberIn(text)) return "0," + numberBytes(*number) + kCrLf + "V" + kCrLf;
  return "1,0" + kCrLf + '"' + cp1252(oneLine(text)).replace("\"", "\"\"") + '"' + kCrLf;
}

QByteArray difHeader(const char* topic, int number, const QByteArray& text) {
  return topic + kCrLf + "0," + QByteArray::number(number) + kCrLf + '"' + text + '"' + kCrLf;
}

}  // namespace

// Each block in columns of its own; an empty line between two blocks on one
// page.
std::optional<QByteArray> exportText(const PageList& list) {
  QString out;
  int page = 0;
  for (const RowBlock& block : rowBlocks(list)) {
    const std::vector<int> starts = textColumnStarts(block);
    if (!out.isEmpty() && block.lines.front().page == page) out += QLatin1Char('\n');
    for (const TextLine& line : block.lines) {
      if (line.page != page) out += QLatin1Char(kPageBreak);
      page = line.page;
      out += textLine(line, starts) + QLatin1Char('\n');
    }
  }
  return out.toUtf8();
}

std::optional<QByteArray> exportCsv(const PageList& list) {
  const TextTable table = flatRows(rowBlocks(list));
  QByteArray out = kUtf8Mark;
  for (const TextLine& line : table.lines) {
    QStringList fields;
    for (const QString& text : denseRow(line, table.columns)) fields << csvField(text);
    out += fields.join(QLatin1Char(kCsvSeparator)).toUtf8() + kCrLf;
  }
  return out;
}

std::optional<QByteArray> exportSylk(const PageList& list) {
  const TextTable table = flatRows(rowBlocks(list));
  QByteArray out = "ID;PVelmarin" + kCrLf;
  out += "B;Y" + QByteArray::number(static_cast<qsizetype>(table.lines.size())) + ";X" +
         QByteArray::number(table.columns) + kCrLf;
  for (std::size_t row = 0; row < table.lines.size(); ++row)
    for (const TextCell& cell : table.lines[row].cells)
      out += "C;Y" + QByteArray::number(static_cast<qsizetype>(row + 1)) + ";X" + QByteArray::number(cell.column + 1) +
             ";K" + sylkValue(cell.text) + kCrLf;
  return out + "E" + kCrLf;
}

std::optional<QByteArray> exportDif(const PageList& list) {
  const TextTable table = flatRows(rowBlocks(list));
  QByteArray out = difHeader("TABLE", 1, "");
  out += difHeader("VECTORS", table.columns, "");
  out += difHeader("TUPLES", static_cast<int>(table.lines.size()), "");
  out += difHeader("DATA", 0, "");
  for (const TextLine& line : table.lines) {
    out += "-1,0" + kCrLf + "BOT" + kCrLf;
    for (const QString& text : denseRow(line, table.columns)) out += difValue(text);
  }
  return out + "-1,0" + kCrLf + "EOD" + kCrLf;
}

}  // namespace report
