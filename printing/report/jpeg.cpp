// JPEG pages through libjpeg (libjpeg-turbo on Debian).
#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <memory>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "printing/report/painting.h"

namespace report {
namespace {

// The manager must stay the first member: the error handler casts libjpeg's pointer to it back to
// the whole struct.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process; libjpeg expects this one not to
// return.
[[noreturn]] void leaveOnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void silenceJpegMessage(j_common_ptr) {}

// libjpeg leaves on an error by longjmp: nothing in here may need a
// destructor.
bool compress(std::FILE* file, const QImage& rgb, int quality) {
  jpeg_compress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = leaveOnJpegError;
  error.manager.output_message = silenceJpegMessage;
  // Set before the compressor is created, since creation can fail too; the zeroed info lets the
  // destroy call work even then.
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs the input colour space set, and resets the density, so the quality and density calls
  // come after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.density_unit = 1;  // dots per inch
  // Dots per metre to dots per inch: 3780 gives 96.
  info.X_density = static_cast<UINT16>(qRound(rgb.dotsPerMeterX() * kMmPerInch / 1000.0));
  info.Y_density = static_cast<UINT16>(qRound(rgb.dotsPerMeterY() * kMmPerInch / 1000.0));
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Rows go one by one because QImage pads its scan lines; writing one advances next_scanline.
    JSAMPROW row = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool writeJpeg(const QImage& image, const QString& path, int quality) {
  if (image.isNull()) return false;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(QFile::encodeName(path).constData(), "wb"));
  if (!file) return false;
  const bool written = compress(file.get(), rgb, qBound(0, quality, 100));
  // Closing flushes buffered bytes, so a full disk may show only here. It comes first in the
  // condition so the file is closed even when compression failed, and release keeps the deleter
  // from closing it twice.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace report
