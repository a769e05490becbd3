// Lays a report out into pages: rows from the data sources, bands placed
// down the page (detail rows through the report columns), a new page when a
// band does not fit or an event asks for one.
#include <algorithm>
#include <utility>

#include "platform/dbase/table.h"
#include "printing/report/pagelist.h"

namespace report {
namespace {

// Layout sends the title and the row bands through place(), which runs the band's event, changes
// column or page where needed and copies the band into the last page of list_. A RowCursor moves
// the data source before a row's bands are placed, because items read the current row as they are
// snapshot. y_, columnTop_, footerTop_ and column_ carry the position from band to band, and
// startPage() resets them.
enum class Flow { FullWidth, Column };

// One pass over a data source: whether the next row exists.
class RowCursor {
 public:
  explicit RowCursor(DataSource& source) : source_(source) {}

  bool used() const { return source_.needData || source_.table != nullptr; }

  // needData wins when a table is set too. The table is rewound on the first call, so the fresh
  // cursor made for each detail row reads its sub-rows from the start.
  bool next() {
    const bool first = !started_;
    started_ = true;
    if (source_.needData) return source_.needData();
    if (source_.table == nullptr) return first;  // no source: one row
    if (!source_.table->active()) return false;
    if (first)
      source_.table->first();
    else
      source_.table->next();
    return !source_.table->eof();
  }

 private:
  DataSource& source_;
  bool started_ = false;
};

class Layout {
 public:
  // Paper and margins are taken here, before any event runs, so they must be set before
  // layoutReport is called.
  explicit Layout(Report& report)
      : report_(report),
        usable_(report.page.usablePixels()),
        printedAt_(report.printedAt.isNull() ? QDateTime::currentDateTime() : report.printedAt) {
    list_.setup = report.page;
  }

  PageList run() {
    report_.tables.clear();
    bool print = true;
    if (report_.beforePrint) report_.beforePrint(print);
    if (!print) return std::move(list_);
    startPage();
    place(report_.title(), Flow::FullWidth);
    columnTop_ = y_;
    const int rows = printRows();
    finishPage(true);
    list_.tables = std::exchange(report_.tables, {});
    // The events have run by now; only their pages are dropped. A report with no detail source
    // counts one row and keeps its pages.
    if (rows == 0 && !report_.printIfEmpty) {
      list_.pages.clear();
      list_.tables.clear();
    }
    return std::move(list_);
  }

 private:
  bool full() const { return static_cast<int>(list_.pages.size()) >= kMaxPages; }

  // The number of detail rows.
  int printRows() {
    RowCursor rows(report_.detailData);
    int count = 0;
    for (; !full() && rows.next(); ++count) {
      place(report_.detail(), Flow::Column);
      printSubRows();
    }
    return count;
  }

  void printSubRows() {
    RowCursor subRows(report_.subDetailData);
    // A cursor without a source still grants one row, so without this test every detail row would
    // print a sub-detail.
    if (!subRows.used()) return;
    bool any = false;
    while (!full() && subRows.next()) {
      place(report_.subDetail(), Flow::Column);
      any = true;
    }
    if (!any && report_.subDetailIfEmpty) place(report_.subDetail(), Flow::Column);
    place(report_.subDetailFooter(), Flow::Column);
  }

  void place(Band& band, Flow flow) {
    // A request left by an earlier event breaks the page even if this band is then not printed.
    if (report_.takeNewPage()) breakPage();
    if (!band.enabled) return;
    bool print = true;
    if (band.beforePrint) band.beforePrint(band, print);
    if (!print) return;
    // A page the band's own event asked for starts before the band.
    if (report_.takeNewPage() && !atPageTop()) breakPage();
    // With footerTop_ at 1044 and y_ at 1000, a height of 44 still fits and 45 moves on. At a
    // column top the band is placed whatever its height.
    if (band.height > footerTop_ - y_ && !atColumnTop()) moveOn();
    const double width = flow == Flow::Column ? report_.page.columnWidth() : usable_.width();
    const double x = flow == Flow::Column ? report_.page.columnLeft(column_) : usable_.left();
    snapshot(band, QRectF(x, y_, width, band.height));
    y_ += band.height;
  }

  bool atColumnTop() const { return y_ <= columnTop_; }
  bool atPageTop() const { return column_ == 0 && atColumnTop(); }

  void moveOn() {
    // With two columns, column 0 moves to 1 and y_ goes back up; column 1 would become 2, so the
    // page breaks and startPage() returns to 0.
    if (++column_ < std::max(report_.page.columns, 1)) {
      y_ = columnTop_;
      return;
    }
    breakPage();
  }

  void breakPage() {
    finishPage(false);
    if (!full()) startPage();
  }

  void startPage() {
    list_.pages.emplace_back();
    report_.setPageNumber(static_cast<int>(list_.pages.size()));
    column_ = 0;
    y_ = usable_.top();
    // Kept free on every page, even when lastPageFooter is off, since nobody knows yet which page
    // is the last.
    footerTop_ = usable_.bottom() - (report_.pageFooter().enabled ? report_.pageFooter().height : 0);
    if (report_.startPage) report_.startPage();
    if (report_.pageNumber() > 1 || report_.firstPageHeader) placeFixed(report_.pageHeader(), y_);
    columnTop_ = y_;
  }

  void finishPage(bool last) {
    if (last && !report_.lastPageFooter) return;
    // A copy, so that placing the footer does not shift footerTop_.
    double footerY = footerTop_;
    placeFixed(report_.pageFooter(), footerY);
  }

  // A band at a fixed place across the page; y moves past it.
  void placeFixed(Band& band, double& y) {
    if (!band.enabled) return;
    bool print = true;
    if (band.beforePrint) band.beforePrint(band, print);
    if (!print) return;
    snapshot(band, QRectF(usable_.left(), y, usable_.width(), band.height));
    y += band.height;
  }

  // The fill goes in first, to lie under the items, and counts as the band's own. On a page
  // holding 7 items, a coloured band with 3 enabled items adds 4 and records the range [7, 11).
  void snapshot(const Band& band, const QRectF& place) {
    Page& page = list_.pages.back();
    const std::size_t first = page.items.size();
    if (band.color.alpha() != 0) page.items.emplace_back().value = PrintedFill{place, band.color};
    const PrintContext context{report_.pageNumber(), printedAt_};
    for (const auto& item : band.items())
      if (item->enabled) page.items.push_back(item->snapshot(context, place.topLeft()));
    page.rows.push_back(BandRow{band.kind(), place, first, page.items.size(), band.table});
  }

  Report& report_;
  QRectF usable_;
  QDateTime printedAt_;  // one moment for every page
  PageList list_;
  double y_ = 0;
  double columnTop_ = 0;
  double footerTop_ = 0;
  int column_ = 0;
};

}  // namespace

PageList layoutReport(Report& report) { return Layout(report).run(); }

}  // namespace report
