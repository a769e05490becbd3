// HTML and XHTML: every page a block of the paper's size, each text, shape
// and picture placed in it where it prints; pictures travel inside the file
// as PNG data. One writer for both: the XHTML file is the same markup as XML
// with its own prologue.
#include <QBuffer>
#include <QXmlStreamWriter>
#include <variant>

#include "printing/report/export.h"

namespace report {
namespace {

constexpr int kPageGapPixels = 16;  // between two pages on screen

// Chooses only the prologue, the namespace and the way the character set is declared; the pages
// are written alike for both.
struct Dialect {
  bool xml;
};

// One decimal, with a point whatever the locale, as CSS requires: 12.34 gives "12.3px".
QString px(double value) { return QString::number(value, 'f', 1) + QStringLiteral("px"); }

// The offsets count from the page's block, which writePage makes position:relative for this
// purpose.
QString placeStyle(const QRectF& rect) {
  return QStringLiteral("position:absolute;left:%1;top:%2;width:%3;height:%4;")
      .arg(px(rect.left()), px(rect.top()), px(rect.width()), px(rect.height()));
}

// Gives "#rrggbb"; the alpha channel is left out.
QString colorName(const QColor& color) { return color.name(QColor::HexRgb); }

// Right is tested before centre, and whatever is neither, justified text included, goes left.
// Vertical flags are not read.
QString horizontalAlign(Qt::Alignment alignment) {
  if (alignment & Qt::AlignRight) return QStringLiteral("right");
  if (alignment & Qt::AlignHCenter) return QStringLiteral("center");
  return QStringLiteral("left");
}

QString textStyle(const PrintedText& text) {
  QString style = placeStyle(text.rect);
  // white-space:pre keeps line breaks and runs of spaces, and stops the browser from wrapping
  // lines by itself. All values go in through one arg call, so a "%1" inside a font name is not
  // taken for a marker.
  style += QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;text-align:%4;white-space:pre;")
               .arg(text.font.family(), QString::number(text.font.pointSizeF()), colorName(text.color),
                    horizontalAlign(text.alignment));
  if (text.font.bold()) style += QStringLiteral("font-weight:bold;");
  if (text.font.italic()) style += QStringLiteral("font-style:italic;");
  if (text.clip) style += QStringLiteral("overflow:hidden;");
  if (!text.transparent) style += QStringLiteral("background:%1;").arg(colorName(text.background));
  // border-box draws the frame inside the rectangle: a text 100 px wide with a 2 px frame still
  // takes 100 px, 96 of them within the frame.
  if (text.frameWidth > 0)
    style += QStringLiteral("box-sizing:border-box;border:%1 solid %2;").arg(px(text.frameWidth), colorName(text.frameColor));
  return style;
}

// The value of a CSS border. Without a pen it is "none"; every pen other than a solid one, dashes
// included, comes out dotted.
QString penStyle(const PrintedShape& shape) {
  if (shape.penStyle == Qt::NoPen) return QStringLiteral("none");
  const QString line = shape.penStyle == Qt::SolidLine ? QStringLiteral("solid") : QStringLiteral("dotted");
  return px(shape.penWidth) + QLatin1Char(' ') + line + QLatin1Char(' ') + colorName(shape.penColor);
}

// A line is the middle border of its rectangle, as the painter draws it.
QString shapeStyle(const PrintedShape& shape) {
  QString style = QStringLiteral("box-sizing:border-box;");
  switch (shape.kind) {
    case Shape::Kind::Rectangle:
      style += placeStyle(shape.rect) + QStringLiteral("border:%1;").arg(penStyle(shape));
      // With no brush the background stays unset, so what lies beneath shows through; any other
      // brush style becomes a plain colour.
      if (shape.brushStyle != Qt::NoBrush) style += QStringLiteral("background:%1;").arg(colorName(shape.brushColor));
      return style;
    // A box of no height whose top border is the line. A rectangle with top 10 and height 6 puts
    // it at 13.
    case Shape::Kind::HorizontalLine:
      return style + placeStyle(QRectF(shape.rect.left(), shape.rect.center().y(), shape.rect.width(), 0)) +
             QStringLiteral("border-top:%1;").arg(penStyle(shape));
    // The same turned round: a box of no width at the horizontal centre, its left border being the
    // line.
    case Shape::Kind::VerticalLine:
      return style + placeStyle(QRectF(shape.rect.center().x(), shape.rect.top(), 0, shape.rect.height())) +
             QStringLiteral("border-left:%1;").arg(penStyle(shape));
  }
  return style;
}

// The buffer writes straight into the byte array, so the picture never needs a file of its own.
// Callers pass a non-null image.
QString pngData(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// Writes one printed item of a page.
class ItemWriter {
 public:
  explicit ItemWriter(QXmlStreamWriter& xml) : xml_(xml) {}

  // std::visit picks the overload by the type the item holds, so a new kind of printed item needs
  // an overload here before writePage compiles.
  void operator()(const PrintedText& text) const { block(textStyle(text), text.text); }
  void operator()(const PrintedShape& shape) const { block(shapeStyle(shape), QString()); }
  void operator()(const PrintedFill& fill) const {
    block(placeStyle(fill.rect) + QStringLiteral("background:%1;").arg(colorName(fill.color)), QString());
  }
  void operator()(const PrintedPicture& picture) const {
    if (picture.image.isNull()) return;
    // Unlike a div, img has no content in HTML, so the short form is valid in both dialects. The
    // attributes must follow at once, while the tag is still open.
    xml_.writeEmptyElement(QStringLiteral("img"));
    xml_.writeAttribute(QStringLiteral("style"), placeStyle(picture.rect));
    xml_.writeAttribute(QStringLiteral("alt"), QString());
    xml_.writeAttribute(QStringLiteral("src"), pngData(picture.image));
  }

 private:
  // Written with an end tag even when empty: HTML takes no "<div/>".
  void block(const QString& style, const QString& text) const {
    xml_.writeStartElement(QStringLiteral("div"));
    xml_.writeAttribute(QStringLiteral("style"), style);
    // Escapes markup characters such as "<" and "&". Even an empty text closes the start tag,
    // which is what makes the writer put "</div>" afterwards.
    xml_.writeCharacters(text);
    xml_.writeEndElement();
  }

  QXmlStreamWriter& xml_;
};

void writeHead(QXmlStreamWriter& xml, Dialect dialect) {
  xml.writeStartElement(QStringLiteral("head"));
  // The tag stays open so that either branch can add its attributes; writing the title closes it.
  xml.writeEmptyElement(QStringLiteral("meta"));
  if (dialect.xml) {
    xml.writeAttribute(QStringLiteral("http-equiv"), QStringLiteral("Content-Type"));
    xml.writeAttribute(QStringLiteral("content"), QStringLiteral("application/xhtml+xml; charset=utf-8"));
  } else {
    xml.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
  }
  xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Informe"));
  xml.writeEndElement();
}

// The page's block is the origin for its items and cuts whatever reaches past the paper.
void writePage(QXmlStreamWriter& xml, const PageList& list, const Page& page) {
  const QSizeF size = list.setup.pagePixels();
  xml.writeStartElement(QStringLiteral("div"));
  xml.writeAttribute(QStringLiteral("class"), QStringLiteral("pagina"));
  xml.writeAttribute(QStringLiteral("style"),
                     QStringLiteral("position:relative;overflow:hidden;background:#ffffff;width:%1;height:%2;"
                                    "margin-bottom:%3;")
                         .arg(px(size.width()), px(size.height()), px(kPageGapPixels)));
  const ItemWriter write(xml);
  // Items keep the list's order, and since none sets a z-index, a later one covers an earlier one:
  // a fill must come before the text on it.
  for (const PrintedItem& item : page.items) std::visit(write, item.value);
  // Gives a page without items its end tag too, by the same means as in block.
  xml.writeCharacters(QString());
  xml.writeEndElement();
}

// The order of calls is the order of the file: prologue, root element, head, then a block for each
// page. The writer appends to the byte array as it goes, so the result is complete only after
// writeEndDocument.
QByteArray exportMarkup(const PageList& list, Dialect dialect) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  if (dialect.xml) {
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"));
  } else {
    xml.writeDTD(QStringLiteral("<!DOCTYPE html>"));
  }
  xml.writeStartElement(QStringLiteral("html"));
  // Must come right after the html element is started, so that the namespace is declared on that
  // element and covers everything inside it.
  if (dialect.xml) xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/1999/xhtml"));
  xml.writeAttribute(QStringLiteral("lang"), QStringLiteral("es"));
  writeHead(xml, dialect);
  xml.writeStartElement(QStringLiteral("body"));
  xml.writeAttribute(QStringLiteral("style"), QStringLiteral("background:#808080;"));
  for (const Page& page : list.pages) writePage(xml, list, page);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

}  // namespace

// exportMarkup has no failing path, so both exporters always return bytes, and a save in these
// formats can fail only while the file is written.
std::optional<QByteArray> exportHtml(const PageList& list) { return exportMarkup(list, Dialect{false}); }
std::optional<QByteArray> exportXhtml(const PageList& list) { return exportMarkup(list, Dialect{true}); }

}  // namespace report
