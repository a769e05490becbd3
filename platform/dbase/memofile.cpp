/*
 * Holds the whole memo file in memory and answers reads from that image, while a new memo goes to
 * disk first and enters the image once both writes have succeeded. The next free block is kept
 * only in the image's first four bytes; it decides where append writes and which blocks text
 * accepts. load checks that number before an object exists, so the other methods rely on it.
 */
#include "platform/dbase/memofile.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "platform/binio/recordio.h"
#include "platform/dbase/dbfformat.h"
#include "platform/dbase/descriptor.h"
#include "platform/dbase/errors.h"
#include "platform/files/files.h"
#include "platform/text/literal_cp1252.h"

namespace fs = std::filesystem;

namespace platform::dbase {
namespace {

constexpr std::string_view kMemoTerminator("\x1A\x1A", 2);

// Rounds up: 512 bytes take one block, 513 take two.
std::uint32_t blocksFor(std::size_t bytes) {
  return static_cast<std::uint32_t>((bytes + kMemoBlockSize - 1) / kMemoBlockSize);
}

std::string headerFor(std::uint32_t nextFree) {
  RecordWriter out;
  out.u32(nextFree);
  std::string bytes = out.take();
  bytes.resize(kMemoBlockSize, '\0');
  return bytes;
}

std::uint32_t readNextFree(std::string_view image) {
  std::uint32_t next = 0;
  RecordReader in(image.substr(0, sizeof next));
  in.u32(next);
  return next;
}

[[noreturn]] void damagedMemos(std::string_view table, const std::string& why) {
  throw Error("El archivo de notas de la tabla " + std::string(table) + platform::cp1252(" está dañado: ") + why + ".");
}

}  // namespace

// The last letter of the extension sets the case: "X.DBF" leads to "X.DBT". An existing file found
// under another case wins over the name built here.
fs::path MemoFile::pathFor(const fs::path& dataFile) {
  const std::string extension = dataFile.extension().string();
  const bool upper = !extension.empty() && extension.back() == 'F';
  fs::path memo = dataFile;
  memo.replace_extension(upper ? ".DBT" : ".dbt");
  return findNoCase(memo).value_or(memo);
}

// The first free block is 1 because block 0 is the header.
std::string MemoFile::emptyImage() { return headerFor(1); }

std::unique_ptr<MemoFile> MemoFile::load(const fs::path& path, std::string_view table) {
  const std::string name = cp1252FromPath(path.filename());
  // Opened for writing even before reading, so a file without write permission is refused here and
  // not at the first append. The object keeps this descriptor.
  Descriptor probe(openDescriptor(path, O_RDWR));
  if (!probe.valid()) {
    throw Error("No se puede abrir el archivo de notas " + name + " de la tabla " + std::string(table) + ".");
  }
  const std::optional<std::string> bytes = readWholeFile(path, kMaxFileSize);
  if (!bytes) throw Error("No se puede leer el archivo de notas " + name + ".");
  if (bytes->size() < kMemoBlockSize) damagedMemos(table, platform::cp1252("es más corto que su cabecera"));
  const std::uint32_t next = readNextFree(*bytes);
  // next may equal the block count, when every block is in use: a file of 1536 bytes has 3 blocks
  // and accepts 1 to 3.
  if (next == 0 || next > blocksFor(bytes->size())) {
    damagedMemos(table, "su cabecera declara " + std::to_string(next) + " bloques y tiene " +
                            std::to_string(blocksFor(bytes->size())));
  }
  return std::unique_ptr<MemoFile>(new MemoFile(path, std::string(table), *bytes, std::move(probe)));
}

MemoFile::MemoFile(fs::path path, std::string table, std::string image, Descriptor fd)
    : path_(std::move(path)), table_(std::move(table)), image_(std::move(image)), fd_(std::move(fd)) {}

MemoFile::~MemoFile() = default;

std::uint32_t MemoFile::nextFree() const { return readNextFree(image_); }

std::optional<std::string> MemoFile::text(std::uint32_t block) const {
  if (block == 0 || block >= nextFree()) return std::nullopt;
  const std::size_t start = std::size_t{block} * kMemoBlockSize;
  if (start >= image_.size()) return std::nullopt;
  // The first 0x1A ends the text, so a memo closed by a single mark is read as well.
  const std::size_t end = image_.find(kMemoEnd, start);
  if (end == std::string::npos) return std::nullopt;
  return image_.substr(start, end - start);
}

void MemoFile::write(std::uint64_t offset, std::string_view bytes) {
  if (!writeAllAt(fd_.get(), offset, bytes)) {
    throw Error("No se pudo escribir en el archivo de notas de la tabla " + table_ + ".");
  }
}

std::uint32_t MemoFile::append(std::string_view text) {
  if (text.find(kMemoEnd) != std::string_view::npos) {
    throw Error("Una nota de la tabla " + table_ + platform::cp1252(" no puede contener el carácter de fin de nota (0x1A)."));
  }
  const std::uint32_t block = nextFree();
  std::string bytes(text);
  bytes += kMemoTerminator;
  // A text of 510 bytes and its two marks fill one block exactly; 511 bytes need a second one.
  bytes.resize(std::size_t{blocksFor(bytes.size())} * kMemoBlockSize, '\0');
  const std::size_t start = std::size_t{block} * kMemoBlockSize;
  const std::uint32_t next = block + blocksFor(bytes.size());
  const std::string header = headerFor(next).substr(0, sizeof next);
  // If either write throws, the image still holds the old number, so the next append starts again
  // at the same block.
  write(start, bytes);
  write(0, header);
  // A file may end inside its last block: with 1000 bytes and next free block 2, start is 1024 and
  // 24 zeros close the gap.
  if (image_.size() < start) image_.resize(start, '\0');
  image_.replace(start, image_.size() - start, bytes);
  image_.replace(0, header.size(), header);
  return block;
}

void MemoFile::empty() {
  const std::string bytes = emptyImage();
  if (!writeFileAtomically(path_, bytes))
    throw Error("No se pudo vaciar el archivo de notas de la tabla " + table_ + ".");
  image_ = bytes;
  // A descriptor opened earlier could still refer to the file that was replaced, so later appends
  // need one for the file now at path_.
  reopen();
}

void MemoFile::reopen() {
  // The assignment closes the old descriptor. If the open fails, fd_ stays invalid and later
  // writes throw.
  fd_ = Descriptor(openDescriptor(path_, O_RDWR));
  if (!fd_.valid()) throw Error("No se puede volver a abrir el archivo de notas de la tabla " + table_ + ".");
}

// append does not wait for the disk; its memos are sure to survive a power cut only after this
// call.
void MemoFile::sync() {
  if (::fdatasync(fd_.get()) != 0)
    throw Error("No se pudo guardar en disco el archivo de notas de la tabla " + table_ + ".");
}

}  // namespace platform::dbase
