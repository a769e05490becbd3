#pragma once
// Laid-out pages: what each page prints, in plain values, with no tie to the
// report's items any more. layoutReport runs the report's events once and
// fills the list; painting.h paints it as often as asked.
//
// Guarantees: positions are report pixels from the paper's top-left corner;
// a page list is complete and unchanging once made; every item belongs to
// exactly one band row of its page; it holds the tables the report declared
// while it was laid out (none when it has no pages); a band taller than the
// room of an empty page or column is placed there anyway, running past the
// bottom margin, rather than moving on forever; laying out stops after
// kMaxPages pages, so an event that always has more data cannot hang it.
// Expects: the report and what its events read live for the call only.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QDateTime>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <variant>
#include <vector>

#include "printing/report/report.h"

namespace report {

struct PrintedText {
  QRectF rect;
  QString text;
  QFont font;
  QColor color;
  Qt::Alignment alignment;
  bool transparent = true;
  QColor background;
  bool clip = true;
  double frameWidth = 0;
  QColor frameColor;
};

struct PrintedShape {
  QRectF rect;
  Shape::Kind kind = Shape::Kind::Rectangle;
  Qt::PenStyle penStyle = Qt::SolidLine;
  double penWidth = 1;
  QColor penColor;
  Qt::BrushStyle brushStyle = Qt::SolidPattern;
  QColor brushColor;
};

struct PrintedPicture {
  QRectF rect;
  QImage image;
};

// A band's own background, when it has a colour.
struct PrintedFill {
  QRectF rect;
  QColor color;
};

struct PrintedItem {
  std::variant<PrintedText, PrintedShape, PrintedPicture, PrintedFill> value;
};

// What a field of an item reads while it is snapshot.
struct PrintContext {
  int pageNumber = 1;
  QDateTime printedAt;
};

// One band as it was placed on a page: where, and which of the page's items
// it printed ([firstItem, endItem) of Page::items). The row-wise exporters
// read the pages by these rows rather than by loose items.
struct BandRow {
  BandKind kind = BandKind::Detail;
  QRectF rect;
  std::size_t firstItem = 0;
  std::size_t endItem = 0;
  int table = -1;  // the band's table in PageList::tables, or -1
};

struct Page {
  std::vector<PrintedItem> items;
  std::vector<BandRow> rows;  // in the order the bands were placed
};

struct PageList {
  PageSetup setup;
  std::vector<Page> pages;
  std::vector<GridTable> tables;  // declared while laid out, in order
};

inline constexpr int kMaxPages = 10000;

// Runs the report's events and lays out every page.
PageList layoutReport(Report& report);

}  // namespace report
