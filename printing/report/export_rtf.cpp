// RTF: one paragraph per row of the page list's row-wise reading, its texts
// at tab stops where they print (left, centred or right as they are
// aligned; a declared table's columns share the line evenly), a page break
// between pages, on the report's paper.
#include <cmath>

#include "printing/report/export.h"

namespace report {
namespace {

constexpr double kTwipsPerPixel = 1440.0 / kPixelsPerInch;
constexpr double kDefaultPointSize = 10;

QByteArray twips(double pixels) { return QByteArray::number(std::lround(pixels * kTwipsPerPixel)); }

// ASCII as it is, the rest as Unicode escapes with '?' for old readers.
QByteArray rtfText(const QString& text) {
  QByteArray out;
  for (const QChar c : text) {
    const char16_t code = c.unicode();
    if (code == u'\\' || code == u'{' || code == u'}') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code == u'\n') {
      out += "\\line ";
    } else if (code >= 0x20 && code < 0x80) {
      out += static_cast<char>(code);
    } else if (code >= 0x20) {
      out += "\\u" + QByteArray::number(static_cast<short>(code)) + '?';
    }
  }
  return out;
}

QByteArray fontCodes(const PrintedText* printed) {
  const double points = printed && printed->font.pointSizeF() > 0 ? printed->font.pointSizeF() : kDefaultPointSize;
  QByteArray codes = "\\fs" + QByteArray::number(std::lround(points * 2));
  if (printed && printed->font.bold()) codes += "\\b";
  if (printed && printed->font.italic()) codes += "\\i";
  return codes + ' ';
}

// A text's tab stop: where its rectangle starts, has its middle or ends, as
// it is aligned in it; none for a text at the margin.
struct TabStop {
  double x;
  const char* kind;
};

// A cell of a declared table has none: its tab stop is its column's share of
// the line.
TabStop tabStopOf(const TextCell& cell, double marginLeft, double tableColumn) {
  const PrintedText* printed = cell.printed;
  if (printed == nullptr) return {cell.column * tableColumn, ""};
  const QRectF rect = printed->rect.translated(-marginLeft, 0);
  if (printed->alignment & Qt::AlignRight) return {rect.right(), "\\tqr"};
  if (printed->alignment & Qt::AlignHCenter) return {rect.center().x(), "\\tqc"};
  return {rect.left(), ""};
}

QByteArray paragraph(const TextLine& line, double marginLeft, double tableColumn) {
  QByteArray stops;
  QByteArray texts;
  for (const TextCell& cell : line.cells) {
    const TabStop stop = tabStopOf(cell, marginLeft, tableColumn);
    if (stop.x >= 1) {
      stops += stop.kind + ("\\tx" + twips(stop.x));
      texts += "\\tab";
    }
    texts += '{' + fontCodes(cell.printed) + rtfText(cell.text) + '}';
  }
  return "\\pard\\plain\\f0" + stops + ' ' + texts + "\\par\n";
}

QByteArray documentStart(const PageSetup& setup) {
  const QSizeF paper = setup.pagePixels();
  QByteArray start = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss Arial;}}\n";
  start += "\\paperw" + twips(paper.width()) + "\\paperh" + twips(paper.height());
  start += "\\margl" + twips(mmToPixels(setup.leftMm)) + "\\margr" + twips(mmToPixels(setup.rightMm));
  start += "\\margt" + twips(mmToPixels(setup.topMm)) + "\\margb" + twips(mmToPixels(setup.bottomMm));
  if (paper.width() > paper.height()) start += "\\landscape";
  return start + '\n';
}

}  // namespace

std::optional<QByteArray> exportRtf(const PageList& list) {
  const TextTable table = flatRows(rowBlocks(list));
  const double marginLeft = list.setup.usablePixels().left();
  const double tableColumn = list.setup.usablePixels().width() / table.columns;
  QByteArray out = documentStart(list.setup);
  int page = 0;
  for (const TextLine& line : table.lines) {
    if (line.page != page) out += "\\page\n";
    page = line.page;
    out += paragraph(line, marginLeft, tableColumn);
  }
  return out + "}\n";
}

}  // namespace report
