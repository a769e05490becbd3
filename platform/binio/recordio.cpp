/*
 * Packs values into a growing byte string and unpacks them from a borrowed view, with the low byte
 * first whatever the host's order. On the writing side the integers and doubles go through one
 * template, little, and the reading side mirrors it. Every read passes through RecordReader::take,
 * the one place that checks the length, moves the position and sets the failed state.
 */
#include "platform/binio/recordio.h"

#include <bit>
#include <climits>
#include <cstring>
#include <utility>

namespace platform {

// --- RecordWriter ------------------------------------------------------------

template <typename Unsigned>
void RecordWriter::little(Unsigned v) {
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    // Shifting takes bytes by value, not by memory order: 0x1234 is written as 34 12.
    data_ += static_cast<char>(static_cast<unsigned char>(v >> (i * CHAR_BIT)));
  }
}

void RecordWriter::u8(std::uint8_t v) { little(v); }
// The unsigned cast keeps the bit pattern: -2 becomes 0xFFFE, written as FE FF.
void RecordWriter::i16(std::int16_t v) { little(static_cast<std::uint16_t>(v)); }
void RecordWriter::u16(std::uint16_t v) { little(v); }
void RecordWriter::i32(std::int32_t v) { little(static_cast<std::uint32_t>(v)); }
void RecordWriter::u32(std::uint32_t v) { little(v); }
void RecordWriter::f64(double v) { little(std::bit_cast<std::uint64_t>(v)); }

void RecordWriter::bytes(const void* data, std::size_t n) {
  if (n == 0) return;
  data_.append(static_cast<const char*>(data), n);
}

void RecordWriter::text(const char* field, std::size_t size) {
  if (size == 0) return;
  const void* nul = std::memchr(field, '\0', size);
  // Whatever follows the first NUL is replaced by zeros, so leftovers in the buffer never reach
  // the output: "Ana" in a field of 8 gives three letters and five zeros. Without a NUL the whole
  // field is written, unterminated.
  const std::size_t used = nul == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(nul) - field);
  data_.append(field, used);
  zeros(size - used);
}

void RecordWriter::zeros(std::size_t n) { data_.append(n, '\0'); }
void RecordWriter::raw(std::string_view s) { data_.append(s); }

std::size_t RecordWriter::size() const { return data_.size(); }
const std::string& RecordWriter::data() const { return data_; }
// The exchange leaves the writer empty and ready for another record.
std::string RecordWriter::take() { return std::exchange(data_, std::string()); }

// --- RecordReader ------------------------------------------------------------

RecordReader::RecordReader(std::string_view bytes) : bytes_(bytes) {}

bool RecordReader::take(std::size_t n, std::string_view& out) {
  out = {};
  // Comparing with what remains, instead of adding n to the position, cannot overflow on a huge n.
  // After a failure the position stays put, and even a read that would fit is refused.
  if (failed_ || n > remaining()) {
    failed_ = true;
    return false;
  }
  out = bytes_.substr(position_, n);
  position_ += n;
  return true;
}

template <typename Unsigned>
bool RecordReader::little(Unsigned& v) {
  v = 0;
  std::string_view field;
  if (!take(sizeof(Unsigned), field)) return false;
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    // The unsigned char cast stops a byte such as FE from spreading its sign, and widening before
    // the shift keeps the high bytes of a 64-bit value.
    v |= static_cast<Unsigned>(static_cast<Unsigned>(static_cast<unsigned char>(field[i])) << (i * CHAR_BIT));
  }
  return true;
}

bool RecordReader::u8(std::uint8_t& v) { return little(v); }
bool RecordReader::u16(std::uint16_t& v) { return little(v); }
bool RecordReader::u32(std::uint32_t& v) { return little(v); }

bool RecordReader::i16(std::int16_t& v) {
  std::uint16_t bits = 0;
  const bool ok = little(bits);
  v = static_cast<std::int16_t>(bits);
  return ok;
}

bool RecordReader::i32(std::int32_t& v) {
  std::uint32_t bits = 0;
  const bool ok = little(bits);
  v = static_cast<std::int32_t>(bits);
  return ok;
}

bool RecordReader::f64(double& v) {
  std::uint64_t bits = 0;
  const bool ok = little(bits);
  v = std::bit_cast<double>(bits);
  return ok;
}

bool RecordReader::bytes(void* out, std::size_t n) {
  std::string_view field;
  const bool ok = take(n, field);
  // With n zero, out is not touched and may be null; the result still tells of an earlier failure.
  if (n == 0) return ok;
  if (!ok) {
    std::memset(out, 0, n);
    return false;
  }
  std::memcpy(out, field.data(), n);
  return true;
}

bool RecordReader::text(char* field, std::size_t size) {
  const bool ok = bytes(field, size);
  // A field filled to its last byte loses that byte to the NUL.
  if (size > 0) field[size - 1] = '\0';
  return ok;
}

bool RecordReader::skip(std::size_t n) {
  std::string_view ignored;
  return take(n, ignored);
}

std::size_t RecordReader::position() const { return position_; }
// Cannot wrap below zero, because take never moves the position past the end.
std::size_t RecordReader::remaining() const { return bytes_.size() - position_; }
bool RecordReader::failed() const { return failed_; }

}  // namespace platform
