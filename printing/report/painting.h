#pragma once
// Painting laid-out pages (pagelist.h) onto a printer, a PDF file or images.
//
// Guarantees: every output shows the same pages at the paper's size, margins
// included: a PDF page is the paper in millimetres with its text as text; an
// image is the paper at the resolution asked for. A failed write returns
// false and leaves no promise about a half-written file.
// Expects: the GUI thread; QPainter on a device that takes one painter.

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

#include "printing/report/pagelist.h"

namespace report {

// Paints one page; the painter's coordinates are report pixels from the
// paper's top-left corner, and `device` is the one it paints on (nullptr:
// 96 dpi).
void paintPage(QPainter& painter, const Page& page, const QPaintDevice* device);

// Every page on a printer or PDF writer, each on a sheet of the report's
// paper, the device's own margins set to none. False when the device would
// not paint.
bool paintPages(QPagedPaintDevice& device, const PageList& list);

bool writePdf(const PageList& list, const QString& path);

QImage renderPage(const PageList& list, int page, double dotsPerInch = kPixelsPerInch);

enum class ImageFormat { Png, Bmp, Jpeg };

// One file a page: `path` itself for a single page, else its name with the
// page number before the suffix ("informe_2.png").
QString pageFileName(const QString& path, int page, int pageCount);
bool writeImages(const PageList& list, const QString& path, ImageFormat format,
                 double dotsPerInch = kPixelsPerInch);

// A JPEG file through libjpeg; quality 0..100.
bool writeJpeg(const QImage& image, const QString& path, int quality = 90);

}  // namespace report
