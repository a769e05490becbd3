#pragma once
// Field-by-field I/O of fixed binary records.
//
// The data and settings files hold records of a 32-bit Windows layout:
// little-endian integers, IEEE doubles, fixed NUL-padded text fields. A
// record is written and read one field at a time, never as a struct's memory
// image, so the layout on disk does not depend on this compiler's padding or
// the host's byte order.
// Guarantees: RecordReader never reads past the end of its bytes. A read that
// does not fit returns false, leaves its output value-initialised (zeros) and
// puts the reader in a failed state that every later read shares, so that a
// record can be read field by field and checked once at the end.
// Expects: the bytes given to RecordReader outlive it. Sizes and counts read
// from a file are the caller's to check before use.
// Never: throws on short input, or allocates in the reader.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class RecordWriter {
 public:
  void u8(std::uint8_t v);
  void i16(std::int16_t v);
  void u16(std::uint16_t v);
  void i32(std::int32_t v);
  void u32(std::uint32_t v);
  void f64(double v);
  void bytes(const void* data, std::size_t n);
  // Writes exactly size bytes of a fixed text field: its characters up to
  // the first NUL, then zeros.
  void text(const char* field, std::size_t size);
  void zeros(std::size_t n);
  void raw(std::string_view s);

  std::size_t size() const;
  const std::string& data() const;
  std::string take();

 private:
  template <typename Unsigned>
  void little(Unsigned v);

  std::string data_;
};

class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes);

  bool u8(std::uint8_t& v);
  bool i16(std::int16_t& v);
  bool u16(std::uint16_t& v);
  bool i32(std::int32_t& v);
  bool u32(std::uint32_t& v);
  bool f64(double& v);
  bool bytes(void* out, std::size_t n);
  // Reads size bytes into field and forces field[size-1] to NUL, so that the
  // field is always a terminated string.
  bool text(char* field, std::size_t size);
  bool skip(std::size_t n);

  std::size_t position() const;
  std::size_t remaining() const;
  bool failed() const;

 private:
  // The next n bytes, or an empty view and the failed state when they do not fit.
  bool take(std::size_t n, std::string_view& out);
  template <typename Unsigned>
  bool little(Unsigned& v);

  std::string_view bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace platform
