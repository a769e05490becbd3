#include "printing/report/columnpages.h"

#include <utility>

namespace report {

namespace {

// How far the columns of a page starting at column `first` move left: so
// that it starts where column 1 starts in the design.
double shiftFor(const std::vector<ReportColumn>& columns, std::size_t first) {
  return columns[first].left - columns[1].left;
}

bool fits(const ReportColumn& column, double shift, double usableWidth) {
  return column.left - shift + column.width <= usableWidth;
}

bool allFit(const std::vector<ReportColumn>& columns, double usableWidth) {
  for (const ReportColumn& c : columns)
    if (!fits(c, 0, usableWidth)) return false;
  return true;
}

// Each column item's geometry and enabled state, put back on destruction.
class SavedItems {
 public:
  explicit SavedItems(const std::vector<ReportColumn>& columns) {
    for (const ReportColumn& c : columns)
      for (Item* item : c.items) saved_.push_back({item, item->geometry, item->enabled});
  }
  SavedItems(const SavedItems&) = delete;
  SavedItems& operator=(const SavedItems&) = delete;
  ~SavedItems() { restore(); }

  void restore() const {
    for (const Saved& s : saved_) {
      s.item->geometry = s.geometry;
      s.item->enabled = s.enabled;
    }
  }

 private:
  struct Saved {
    Item* item;
    QRectF geometry;
    bool enabled;
  };
  std::vector<Saved> saved_;
};

// Shows the columns of one horizontal page, moved into place, and hides
// the others (column 0 is always on the page, unmoved).
void showPage(const std::vector<ReportColumn>& columns, const std::vector<std::size_t>& page,
              const SavedItems& saved) {
  saved.restore();
  for (std::size_t i = 1; i < columns.size(); ++i)
    for (Item* item : columns[i].items) item->enabled = false;
  const double shift = shiftFor(columns, page.size() > 1 ? page[1] : 1);
  for (std::size_t i : page) {
    if (i == 0) continue;
    for (Item* item : columns[i].items) {
      item->enabled = true;
      item->geometry.moveLeft(item->geometry.left() - shift);
    }
  }
}

}  // namespace

std::vector<std::vector<std::size_t>> columnPages(const std::vector<ReportColumn>& columns, double usableWidth) {
  std::vector<std::vector<std::size_t>> pages;
  if (columns.empty()) return pages;
  if (columns.size() == 1 || allFit(columns, usableWidth)) {
    pages.emplace_back();
    for (std::size_t i = 0; i < columns.size(); ++i) pages.back().push_back(i);
    return pages;
  }
  for (std::size_t first = 1; first < columns.size();) {
    const double shift = shiftFor(columns, first);
    std::vector<std::size_t> page{0, first};
    std::size_t next = first + 1;
    while (next < columns.size() && fits(columns[next], shift, usableWidth)) page.push_back(next++);
    pages.push_back(std::move(page));
    first = next;
  }
  return pages;
}

PageList layoutColumnPages(Report& report, const std::vector<ReportColumn>& columns) {
  const auto pages = columnPages(columns, report.page.columnWidth());
  if (pages.size() <= 1) return layoutReport(report);
  const SavedItems saved(columns);
  const QDateTime printedAt = std::exchange(report.printedAt, report.printedAt.isNull() ? QDateTime::currentDateTime()
                                                                                        : report.printedAt);
  PageList all;
  for (const auto& page : pages) {
    showPage(columns, page, saved);
    PageList part = layoutReport(report);
    all.setup = part.setup;
    // Every run starts from the first row, so each declares the same tables.
    if (all.tables.empty()) all.tables = std::move(part.tables);
    for (Page& p : part.pages) all.pages.push_back(std::move(p));
  }
  report.printedAt = printedAt;
  return all;
}

}  // namespace report
