// Excel workbooks (.xlsx) through libxlsxwriter: the row-wise reading of the
// page list, a declared table on a sheet of its own with its spanning cells
// merged, the lines read by their places on the sheet "Informe" (before the
// first table) or below the table before them; numbers as numbers.
//
// libxlsxwriter writes only to a named file, so the workbook is made in a
// folder of its own under the system's temporary folder and read back.
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "printing/report/export.h"

namespace report {
namespace {

constexpr double kMaxColumnWidth = 60;  // in characters
constexpr double kMinColumnWidth = 8;
constexpr qsizetype kMaxSheetName = 31;  // Excel's limit
const QString kForbiddenInSheetName = QStringLiteral("[]:*?/\\");
const QString kLinesSheet = QStringLiteral("Informe");
const QString kUnnamedSheet = QStringLiteral("Hoja");
const QString kReservedSheet = QStringLiteral("history");  // Excel keeps it for itself

struct CloseWorkbook {
  void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// A valid sheet name for the wished one: forbidden characters as '_', no
// apostrophe at either end, at most 31 characters, not empty.
QString validSheetName(QString name) {
  for (QChar& c : name)
    if (kForbiddenInSheetName.contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
  while (name.startsWith(QLatin1Char('\'')) || name.startsWith(QLatin1Char(' '))) name.remove(0, 1);
  name = name.left(kMaxSheetName);
  while (name.endsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char(' '))) name.chop(1);
  return name.isEmpty() ? kUnnamedSheet : name;
}

// Sheet names given so far, compared as Excel does, whatever their case.
class SheetNames {
 public:
  QString unique(const QString& wished) {
    const QString base = validSheetName(wished);
    QString name = base;
    for (int n = 2; taken(name); ++n) {
      const QString suffix = QStringLiteral(" (%1)").arg(n);
      name = base.left(kMaxSheetName - suffix.size()) + suffix;
    }
    taken_.insert(name.toCaseFolded());
    return name;
  }

 private:
  bool taken(const QString& name) const {
    return taken_.contains(name.toCaseFolded()) || name.toCaseFolded() == kReservedSheet;
  }
  QSet<QString> taken_;
};

double widthOf(const QString& text) {
  qsizetype widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, line.size());
  return static_cast<double>(widest) + 1;
}

// One sheet being written: where its next row goes and how wide its columns
// must be.
class Sheet {
 public:
  Sheet(lxw_worksheet* sheet, lxw_format* wrap) : sheet_(sheet), wrap_(wrap) {}
  ~Sheet() {
    for (std::size_t c = 0; c < widths_.size(); ++c) {
      const auto column = static_cast<lxw_col_t>(c);
      worksheet_set_column(sheet_, column, column, widths_[c], nullptr);
    }
  }
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  bool lines(const std::vector<TextLine>& lines) {
    if (next_ > 0) ++next_;  // an empty row after what is above
    for (const TextLine& line : lines) {
      for (const TextCell& cell : line.cells) {
        widen(static_cast<lxw_col_t>(cell.column), widthOf(cell.text));
        if (!write(next_, static_cast<lxw_col_t>(cell.column), cell.text, nullptr)) return false;
      }
      ++next_;
    }
    return true;
  }

  // The heading runs on across the columns, which keep the grid's widths.
  bool table(const GridTable& table) {
    for (const QString& line : table.heading)
      if (!write(next_++, 0, line, nullptr)) return false;
    const lxw_row_t top = next_;
    for (const GridCell& cell : table.laidOut())
      if (!gridCell(top, cell)) return false;
    next_ = top + static_cast<lxw_row_t>(table.rows);
    return true;
  }

 private:
  bool gridCell(lxw_row_t top, const GridCell& cell) {
    const lxw_row_t row = top + static_cast<lxw_row_t>(cell.row);
    const auto column = static_cast<lxw_col_t>(cell.column);
    const bool merged = cell.rowSpan > 1 || cell.columnSpan > 1;
    if (merged && worksheet_merge_range(sheet_, row, column, row + static_cast<lxw_row_t>(cell.rowSpan - 1),
                                        column + static_cast<lxw_col_t>(cell.columnSpan - 1), "",
                                        wrap_) != LXW_NO_ERROR)
      return false;
    if (cell.text.isEmpty()) return true;
    if (cell.columnSpan == 1) widen(column, widthOf(cell.text));
    return write(row, column, cell.text, wrap_);
  }

  bool write(lxw_row_t row, lxw_col_t column, const QString& text, lxw_format* format) {
    if (const auto number = numberIn(text))
      return worksheet_write_number(sheet_, row, column, *number, format) == LXW_NO_ERROR;
    return worksheet_write_string(sheet_, row, column, text.toUtf8().constData(), format) == LXW_NO_ERROR;
  }

  // A column as wide as its widest text, within bounds.
  void widen(lxw_col_t column, double width) {
    if (widths_.size() <= column) widths_.resize(column + 1, kMinColumnWidth);
    widths_[column] = std::clamp(width, widths_[column], kMaxColumnWidth);
  }

  lxw_worksheet* sheet_;
  lxw_format* wrap_;
  lxw_row_t next_ = 0;
  std::vector<double> widths_;
};

bool fillWorkbook(lxw_workbook* workbook, const std::vector<RowBlock>& blocks) {
  lxw_format* wrap = workbook_add_format(workbook);
  format_set_text_wrap(wrap);
  format_set_align(wrap, LXW_ALIGN_VERTICAL_TOP);
  SheetNames names;
  std::unique_ptr<Sheet> sheet;
  const auto newSheet = [&](const QString& wished) {
    sheet.reset();
    lxw_worksheet* added = workbook_add_worksheet(workbook, names.unique(wished).toUtf8().constData());
    if (added != nullptr) sheet = std::make_unique<Sheet>(added, wrap);
    return added != nullptr;
  };
  if (blocks.empty() || !blocks.front().table) {
    if (!newSheet(kLinesSheet)) return false;
  }
  for (const RowBlock& block : blocks) {
    if (!block.table) {
      if (!sheet->lines(block.lines)) return false;
      continue;
    }
    if (!newSheet(block.table->name) || !sheet->table(*block.table)) return false;
  }
  return true;
}

}  // namespace

std::optional<QByteArray> exportXlsx(const PageList& list) {
  const QTemporaryDir folder;
  if (!folder.isValid()) return std::nullopt;
  const QString path = folder.filePath(QStringLiteral("informe.xlsx"));
  std::unique_ptr<lxw_workbook, CloseWorkbook> workbook(workbook_new(QFile::encodeName(path).constData()));
  if (!workbook || !fillWorkbook(workbook.get(), rowBlocks(list))) return std::nullopt;
  if (workbook_close(workbook.release()) != LXW_NO_ERROR) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

}  // namespace report
