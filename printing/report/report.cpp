/*
 * Turns a band's items into plain printed values and works out the page geometry in report pixels.
 * The layout calls snapshot() with the band's corner as origin; Label fills in a PrintedText and
 * asks the virtual printedText() for the words, so system and data fields differ from a label only
 * there. PageSetup turns millimetres into pixels for the layout and the painters.
 */
#include "printing/report/report.h"

#include <QLocale>
#include <algorithm>
#include <array>

#include "platform/dbase/table.h"
#include "platform/qt/color_qt.h"
#include "platform/qt/texto_qt.h"
#include "printing/report/pagelist.h"

namespace report {

// Moves the rectangle from band to page: (10, 5) with the band at (38, 200) becomes (48, 205). The
// values are copied, so an event that changes the item for the next row leaves placed pages alone.
// Their order must follow PrintedText's fields.
PrintedItem Label::snapshot(const PrintContext& context, QPointF origin) const {
  return {PrintedText{geometry.translated(origin), printedText(context), font, color, alignment, transparent,
                      background, clip, frameWidth, frameColor}};
}

QString Label::printedText(const PrintContext&) const { return text; }

QString SystemField::printedText(const PrintContext& context) const {
  const QLocale locale;
  switch (kind) {
    case Kind::PageNumber:
      return text + QString::number(context.pageNumber);
    case Kind::Date:
      return text + locale.toString(context.printedAt.date(), QLocale::ShortFormat);
    case Kind::Time:
      return text + locale.toString(context.printedAt.time(), QLocale::ShortFormat);
    case Kind::DateTime:
      return text + locale.toString(context.printedAt, QLocale::ShortFormat);
  }
  return text;
}

namespace {

// A memo's lines one under the other, as written (blanks kept), without the
// line end that closes the last one.
QString MemoLines(const std::string& memo) {
  QString lines = DeCp1252(memo);
  // The pair goes first; replacing lone CRs before it would turn each CR LF into two line ends.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  while (lines.endsWith(QLatin1Char('\n'))) lines.chop(1);
  return lines;
}

}  // namespace

QString DataField::printedText(const PrintContext&) const {
  // Without an open table, a row or the named field, only the fixed text prints.
  if (table == nullptr || !table->active() || table->isEmpty()) return text;
  const auto field = table->findField(fieldName);
  if (!field) return text;
  // Reads the row the table stands on at this moment, so the layout must have moved the cursor
  // before the band is placed.
  const std::string value = table->record().asString(*field);
  if (table->fieldDef(*field).type == platform::dbase::FieldType::Memo) return text + MemoLines(value);
  return text + DeCp1252(value).trimmed();
}

PrintedItem Shape::snapshot(const PrintContext&, QPointF origin) const {
  return {PrintedShape{geometry.translated(origin), kind, penStyle, penWidth, penColor, brushStyle, brushColor}};
}

PrintedItem Picture::snapshot(const PrintContext&, QPointF origin) const {
  // QImage shares its pixels between copies, so a logo repeated on many pages is not duplicated in
  // memory.
  return {PrintedPicture{geometry.translated(origin), image}};
}

Qt::BrushStyle brushStyleOf(int storedStyle) { return EstiloPincel(storedStyle); }

void Band::bringToFront(const Item& item) { move(item, true); }
void Band::sendToBack(const Item& item) { move(item, false); }

// Finds the item by address and ignores one from another band. The rest keep their order: in A B C
// D, B to the front gives A C D B, and B to the back gives B A C D.
void Band::move(const Item& item, bool toFront) {
  const auto found =
      std::find_if(items_.begin(), items_.end(), [&](const std::unique_ptr<Item>& own) { return own.get() == &item; });
  if (found == items_.end()) return;
  if (toFront)
    std::rotate(found, found + 1, items_.end());
  else
    std::rotate(items_.begin(), found, found + 1);
}

PageSetup PageSetup::paper(QPageSize::PageSizeId id, QPageLayout::Orientation orientation) {
  PageSetup setup;
  // QPageSize gives the upright sheet, A3 as 297 by 420; landscape swaps it to 420 by 297. Margins
  // and columns keep their defaults.
  QSizeF size = QPageSize(id).size(QPageSize::Millimeter);
  if (orientation == QPageLayout::Landscape) size.transpose();
  setup.widthMm = size.width();
  setup.heightMm = size.height();
  return setup;
}

QSizeF PageSetup::pagePixels() const { return {mmToPixels(widthMm), mmToPixels(heightMm)}; }

QRectF PageSetup::usablePixels() const {
  const QSizeF size = pagePixels();
  return QRectF(QPointF(mmToPixels(leftMm), mmToPixels(topMm)),
                QPointF(size.width() - mmToPixels(rightMm), size.height() - mmToPixels(bottomMm)));
}

// The gaps come out of the usable width before it is shared.
double PageSetup::columnWidth() const {
  // A4 with 10 mm margins leaves 190 mm; two columns with a 10 mm gap get (190 - 10) / 2 = 90 mm
  // each, and the second starts at 10 + 90 + 10 = 110 mm. Zero or negative counts act as one
  // column.
  const int n = std::max(columns, 1);
  return (usablePixels().width() - mmToPixels(columnGapMm) * (n - 1)) / n;
}

double PageSetup::columnLeft(int column) const {
  return usablePixels().left() + column * (columnWidth() + mmToPixels(columnGapMm));
}

Report::Report() {
  // The order is fixed: title() to pageFooter() read bands_ by index, 0 to 5.
  constexpr std::array kKinds{BandKind::Title,     BandKind::PageHeader,      BandKind::Detail,
                              BandKind::SubDetail, BandKind::SubDetailFooter, BandKind::PageFooter};
  for (const BandKind kind : kKinds) bands_.push_back(std::make_unique<Band>(kind));
}

}  // namespace report
