#pragma once
// The report layer: what the printed reports are made of, before any page
// exists.
//
// A Report is a page setup and a list of bands (title, page header, detail,
// sub-detail with its footer, page footer); a band holds items (labels, page
// number and date fields, data fields of a dBASE table, shapes, pictures).
// The report's forms build it once, connect its events, and hand it to
// layoutReport (pagelist.h), which runs the events and lays every page out
// into a page list; painting.h paints that list onto a printer, a PDF or
// images. Nothing is painted while laying out, and nothing is laid out while
// painting, so the preview, the printer and every export show the same pages.
// While laid out, a report may also declare tables (gridtable.h) that its
// bands name: what the row-wise exports write of those bands.
//
// Guarantees:
// - Geometry is in report pixels of 1/96 inch from the top-left of the band
//   (the page setup is in millimetres; mmToPixels converts). Text is measured
//   on the device the pages are meant for, in the same report pixels.
// - A disabled item or band is not printed; it keeps its place and values.
// - Items keep the order they were added in; later items print over earlier
//   ones (bringToFront and sendToBack change that order).
// Expects: the GUI thread (fonts and images are QtGui objects); the tables a
// data field reads outlive the layout.
// Never: owns a dBASE table, shows a window, or touches a printer.

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "printing/report/gridtable.h"

namespace platform::dbase {
class Table;
}

namespace report {

inline constexpr double kPixelsPerInch = 96.0;
inline constexpr double kMmPerInch = 25.4;

inline constexpr double mmToPixels(double mm) { return mm * kPixelsPerInch / kMmPerInch; }

struct PrintedItem;
struct PrintContext;

// One thing a band prints. Its rectangle is relative to the band.
class Item {
 public:
  virtual ~Item() = default;
  QRectF geometry;
  bool enabled = true;  // printed or not
  // What this item prints now, with the band's top-left at origin.
  virtual PrintedItem snapshot(const PrintContext& context, QPointF origin) const = 0;
};

class Label : public Item {
 public:
  QString text;
  QFont font{QStringLiteral("Arial"), 10};
  QColor color = Qt::black;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
  bool transparent = true;  // an opaque label fills its rectangle first
  QColor background = Qt::white;
  bool clip = true;         // text beyond the rectangle is cut off
  double frameWidth = 0;    // 0: no frame lines
  QColor frameColor = Qt::black;

  PrintedItem snapshot(const PrintContext& context, QPointF origin) const override;

 protected:
  virtual QString printedText(const PrintContext& context) const;
};

// The page number, the date or the time of printing after a fixed text.
class SystemField : public Label {
 public:
  enum class Kind { PageNumber, Date, Time, DateTime };
  Kind kind = Kind::PageNumber;

 protected:
  QString printedText(const PrintContext& context) const override;
};

// The value of one field of the current row of a dBASE table, after a fixed
// text; the table's text is CP1252. A memo prints its lines one under the
// other (CR LF or CR ends a line); other fields print without the blanks
// around them.
class DataField : public Label {
 public:
  const platform::dbase::Table* table = nullptr;
  std::string fieldName;

 protected:
  QString printedText(const PrintContext& context) const override;
};

class Shape : public Item {
 public:
  enum class Kind { Rectangle, HorizontalLine, VerticalLine };
  Kind kind = Kind::Rectangle;
  Qt::PenStyle penStyle = Qt::SolidLine;  // Qt::DotLine for drafts, Qt::NoPen for none
  double penWidth = 1;
  QColor penColor = Qt::black;
  Qt::BrushStyle brushStyle = Qt::SolidPattern;
  QColor brushColor = Qt::white;

  PrintedItem snapshot(const PrintContext& context, QPointF origin) const override;
};

// An image stretched into the item's rectangle.
class Picture : public Item {
 public:
  QImage image;

  PrintedItem snapshot(const PrintContext& context, QPointF origin) const override;
};

enum class BandKind { Title, PageHeader, Detail, SubDetail, SubDetailFooter, PageFooter };

// The fill styles the original's stored colours come with (0 solid, 1 clear,
// 2 horizontal, 3 vertical, 4 and 5 diagonal, 6 cross, 7 diagonal cross);
// an unknown style fills solid.
Qt::BrushStyle brushStyleOf(int storedStyle);

class Band {
 public:
  explicit Band(BandKind kind) : kind_(kind) {}
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  BandKind kind() const { return kind_; }
  double height = 0;
  QColor color = Qt::transparent;
  bool enabled = true;
  // The table of the report's tables (by index) this band prints a part of,
  // or -1: the row-wise exporters write that table instead of reading this
  // band's texts by their places.
  int table = -1;
  // Runs right before the band is placed; it may change the band and its
  // items, and clear print to leave the band out this time.
  std::function<void(Band& band, bool& print)> beforePrint;

  template <class T>
  T& add() {
    items_.push_back(std::make_unique<T>());
    return static_cast<T&>(*items_.back());
  }
  const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
  void bringToFront(const Item& item);
  void sendToBack(const Item& item);

 private:
  void move(const Item& item, bool toFront);

  BandKind kind_;
  std::vector<std::unique_ptr<Item>> items_;
};

// Where rows come from: a need-data event, or the rows of a dBASE table from
// its first (moved on by the layout), or neither (the band prints once).
struct DataSource {
  std::function<bool()> needData;  // true while there is another row
  platform::dbase::Table* table = nullptr;
};

// Paper and margins in millimetres. The paper is given as it lies on the
// page: a landscape A3 is 420 wide and 297 high.
struct PageSetup {
  double widthMm = 210;
  double heightMm = 297;
  double topMm = 10, leftMm = 10, bottomMm = 10, rightMm = 10;
  int columns = 1;  // report columns the detail rows flow through
  double columnGapMm = 0;  // between two report columns

  static PageSetup paper(QPageSize::PageSizeId id, QPageLayout::Orientation orientation);
  QSizeF pagePixels() const;
  QRectF usablePixels() const;  // inside the margins
  double columnWidth() const;   // of one report column, in pixels
  double columnLeft(int column) const;  // x of a report column's left edge, in pixels
};

class Report {
 public:
  Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  PageSetup page;
  bool firstPageHeader = true;  // the page header prints on the first page too
  bool lastPageFooter = true;   // the page footer prints on the last page too
  bool subDetailIfEmpty = false;  // the sub-detail prints once for a row without sub-rows
  bool printIfEmpty = true;     // false: a report without detail rows has no pages
  QDateTime printedAt;          // shown by date and time fields; null: when laid out

  DataSource detailData;
  DataSource subDetailData;

  // The tables the report declares while it is laid out, for its bands to
  // name: each layout starts with none and hands them to its page list.
  std::vector<GridTable> tables;

  std::function<void(bool& print)> beforePrint;  // clear print: no pages at all
  std::function<void()> startPage;               // before each page's header

  Band& title() { return *bands_[0]; }
  Band& pageHeader() { return *bands_[1]; }
  Band& detail() { return *bands_[2]; }
  Band& subDetail() { return *bands_[3]; }
  Band& subDetailFooter() { return *bands_[4]; }
  Band& pageFooter() { return *bands_[5]; }

  // From an event while laying out: the current page ends and the next row
  // starts a new one; from a band's beforePrint, the page ends before that
  // band, unless nothing is on the page yet.
  void newPage() { newPageWanted_ = true; }
  bool takeNewPage() { return std::exchange(newPageWanted_, false); }

  // Page being laid out, from 1 (for the events).
  int pageNumber() const { return pageNumber_; }
  void setPageNumber(int number) { pageNumber_ = number; }

 private:
  std::vector<std::unique_ptr<Band>> bands_;
  bool newPageWanted_ = false;
  int pageNumber_ = 0;
};

}  // namespace report
