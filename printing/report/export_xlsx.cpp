// Excel workbooks (.xlsx) through libxlsxwriter: one sheet, one row per line
// of the page list's table, numbers as numbers.
//
// libxlsxwriter writes only to a named file, so the workbook is made in a
// folder of its own under the system's temporary folder and read back.
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "printing/report/export.h"

namespace report {
namespace {

constexpr double kMaxColumnWidth = 60;  // in characters
constexpr double kMinColumnWidth = 8;

struct CloseWorkbook {
  void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// A column as wide as its widest text, within bounds.
void setColumnWidths(lxw_worksheet* sheet, const TextTable& table) {
  std::vector<double> widths(static_cast<std::size_t>(table.columns), kMinColumnWidth);
  for (const TextLine& line : table.lines)
    for (const TextCell& cell : line.cells) {
      double& width = widths[static_cast<std::size_t>(cell.column)];
      width = std::clamp(static_cast<double>(cell.text.size()) + 1, width, kMaxColumnWidth);
    }
  for (std::size_t c = 0; c < widths.size(); ++c) {
    const auto column = static_cast<lxw_col_t>(c);
    worksheet_set_column(sheet, column, column, widths[c], nullptr);
  }
}

bool writeCell(lxw_worksheet* sheet, lxw_row_t row, const TextCell& cell) {
  const auto column = static_cast<lxw_col_t>(cell.column);
  if (const auto number = numberIn(cell.text)) return worksheet_write_number(sheet, row, column, *number, nullptr) == LXW_NO_ERROR;
  return worksheet_write_string(sheet, row, column, cell.text.toUtf8().constData(), nullptr) == LXW_NO_ERROR;
}

bool fillWorkbook(lxw_workbook* workbook, const TextTable& table) {
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Informe");
  if (sheet == nullptr) return false;
  setColumnWidths(sheet, table);
  for (std::size_t row = 0; row < table.lines.size(); ++row)
    for (const TextCell& cell : table.lines[row].cells)
      if (!writeCell(sheet, static_cast<lxw_row_t>(row), cell)) return false;
  return true;
}

}  // namespace

std::optional<QByteArray> exportXlsx(const PageList& list) {
  const QTemporaryDir folder;
  if (!folder.isValid()) return std::nullopt;
  const QString path = folder.filePath(QStringLiteral("informe.xlsx"));
  std::unique_ptr<lxw_workbook, CloseWorkbook> workbook(workbook_new(QFile::encodeName(path).constData()));
  if (!workbook || !fillWorkbook(workbook.get(), textTable(list))) return std::nullopt;
  if (workbook_close(workbook.release()) != LXW_NO_ERROR) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

}  // namespace report
