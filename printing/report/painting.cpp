/*
 * Replays a finished page list on a QPainter. paintPage() hands each stored item to the
 * ItemPainter overload for its type, in stored order, so later items cover earlier ones.
 * paintPages() scales report pixels to the device's dots and serves printers and, through
 * writePdf(), a PDF built in memory. renderPage() does the same for one page on a QImage, which
 * writeImages() saves page by page.
 */
#include "printing/report/painting.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <array>
#include <type_traits>

#include "printing/report/export.h"
#include "printing/report/fonts.h"

namespace report {
namespace {

// In dots per inch: one report pixel becomes 1200 / 96 = 12.5 dots.
constexpr int kPdfResolution = 1200;
constexpr int kJpegQuality = 90;

class ItemPainter {
 public:
  ItemPainter(QPainter& painter, const QPaintDevice* device) : painter_(painter), device_(device) {}

  void operator()(const PrintedFill& fill) const { painter_.fillRect(fill.rect, fill.color); }

  void operator()(const PrintedText& text) const {
    if (!text.transparent) painter_.fillRect(text.rect, text.background);
    painter_.setFont(fontForDevice(text.font, device_));
    painter_.setPen(text.color);
    const int flags = text.alignment.toInt() | (text.clip ? 0 : Qt::TextDontClip);
    // The clip is set between save() and restore() so that it does not cut the items painted after
    // this one.
    if (text.clip) {
      painter_.save();
      painter_.setClipRect(text.rect, Qt::IntersectClip);
    }
    painter_.drawText(text.rect, flags, text.text);
    if (text.clip) painter_.restore();
    if (text.frameWidth > 0) drawFrame(text.rect, QPen(text.frameColor, text.frameWidth), Qt::NoBrush);
  }

  void operator()(const PrintedShape& shape) const {
    const QPen pen = shape.penStyle == Qt::NoPen ? QPen(Qt::NoPen)
                                                 : QPen(shape.penColor, shape.penWidth, shape.penStyle);
    switch (shape.kind) {
      case Shape::Kind::Rectangle:
        drawFrame(shape.rect, pen, QBrush(shape.brushColor, shape.brushStyle));
        return;
      // Lines run through the middle of their rectangle: one 100 wide and 4 high at (0, 10) gives
      // a line at y = 12 from x = 0 to 100.
      case Shape::Kind::HorizontalLine:
        painter_.setPen(pen);
        painter_.drawLine(QLineF(shape.rect.left(), shape.rect.center().y(), shape.rect.right(), shape.rect.center().y()));
        return;
      case Shape::Kind::VerticalLine:
        painter_.setPen(pen);
        painter_.drawLine(QLineF(shape.rect.center().x(), shape.rect.top(), shape.rect.center().x(), shape.rect.bottom()));
        return;
    }
  }

  void operator()(const PrintedPicture& picture) const {
    if (!picture.image.isNull()) painter_.drawImage(picture.rect, picture.image);
  }

 private:
  // A frame drawn inside its rectangle, as wide as the pen.
  void drawFrame(const QRectF& rect, const QPen& pen, const QBrush& brush) const {
    // A pen paints half its width on each side of the path. With a pen of 2, a 100 by 20 rectangle
    // is drawn as 98 by 18, moved in by 1, and the ink ends at the rectangle's edge.
    const double inset = pen.style() == Qt::NoPen ? 0 : pen.widthF() / 2;
    painter_.setPen(pen);
    painter_.setBrush(brush);
    painter_.drawRect(rect.adjusted(inset, inset, -inset, -inset));
    painter_.setBrush(Qt::NoBrush);
  }

  QPainter& painter_;
  const QPaintDevice* device_;
};

struct FormatFile {
  ImageFormat format;
  const char* qtName;
};

constexpr std::array kQtFormats{FormatFile{ImageFormat::Png, "PNG"}, FormatFile{ImageFormat::Bmp, "BMP"}};

bool saveImage(const QImage& image, const QString& path, ImageFormat format) {
  // JPEG has its own writer; the other formats go through Qt by name, and one without an entry in
  // kQtFormats fails.
  if (format == ImageFormat::Jpeg) return writeJpeg(image, path, kJpegQuality);
  for (const FormatFile& file : kQtFormats)
    if (file.format == format) return image.save(path, file.qtName);
  return false;
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, const QPaintDevice* device) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const ItemPainter paint(painter, device);
  for (const PrintedItem& item : page.items) std::visit(paint, item.value);
  painter.restore();
}

bool paintPages(QPagedPaintDevice& device, const PageList& list) {
  // ExactMatch keeps the given millimetres instead of taking a standard size close to them. The
  // orientation is Portrait even for landscape paper, because the width and height already
  // describe the sheet as it lies.
  const QPageSize size(QSizeF(list.setup.widthMm, list.setup.heightMm), QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.scale(device.logicalDpiX() / kPixelsPerInch, device.logicalDpiY() / kPixelsPerInch);
  for (std::size_t i = 0; i < list.pages.size(); ++i) {
    // begin() has already opened the first page, so a new one is asked for only from the second
    // on.
    if (i > 0 && !device.newPage()) return false;
    paintPage(painter, list.pages[i], &device);
  }
  return painter.end();
}

// Made in memory and written whole: a full disk leaves no half-written PDF
// behind.
bool writePdf(const PageList& list, const QString& path) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    // The block destroys the writer before its bytes are passed on to the file.
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Velmarin"));
    if (!paintPages(writer, list)) return false;
  }
  return writeWholeFile(path, pdf);
}

// At 300 dots per inch the scale is 3.125, so an A4 sheet of 793.7 by 1122.5 report pixels becomes
// 2480 by 3508 dots. The resolution is stored in the image before painting, as the fonts are
// fitted to that device.
QImage renderPage(const PageList& list, int page, double dotsPerInch) {
  const double scale = dotsPerInch / kPixelsPerInch;
  const QSizeF size = list.setup.pagePixels() * scale;
  QImage image(qRound(size.width()), qRound(size.height()), QImage::Format_RGB32);
  const int dotsPerMeter = qRound(dotsPerInch / kMmPerInch * 1000.0);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  // A new QImage holds undefined pixels, so it is filled before anything else. A page number out
  // of range returns this white sheet.
  image.fill(Qt::white);
  if (page < 0 || page >= static_cast<int>(list.pages.size())) return image;
  QPainter painter(&image);
  painter.scale(scale, scale);
  paintPage(painter, list.pages[page], &image);
  return image;
}

QString pageFileName(const QString& path, int page, int pageCount) {
  if (pageCount <= 1) return path;
  const QFileInfo info(path);
  // Only the last suffix is split off: page index 1 of several for "inf.v1.png" gives
  // "inf.v1_2.png".
  const QString numbered = info.completeBaseName() + QLatin1Char('_') + QString::number(page + 1);
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  return info.dir().filePath(numbered + suffix);
}

bool writeImages(const PageList& list, const QString& path, ImageFormat format, double dotsPerInch) {
  const int count = static_cast<int>(list.pages.size());
  // One page image is held at a time. The first failure stops the loop and leaves the earlier
  // files in place; a list without pages writes nothing and returns true.
  for (int page = 0; page < count; ++page)
    if (!saveImage(renderPage(list, page, dotsPerInch), pageFileName(path, page, count), format)) return false;
  return true;
}

}  // namespace report
