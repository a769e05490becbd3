/*
 * Checks the little-endian record writer and reader, both against bytes written out by hand and
 * against each other. The writer appends fields to a buffer that take() hands over at the end; the
 * reader walks a view of such bytes, keeping a position and a failure flag that makes later reads
 * fail once it is set. A round trip alone would miss a wrong byte order shared by both sides, so
 * one test fixes the exact bytes. The rest covers extreme values, reads past the end, fixed-width
 * text and skips.
 */
#include "platform/binio/recordio.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace platform {
namespace {

using namespace std::string_view_literals;

TEST(RecordIoTest, WritesExactLittleEndianBytes) {
  RecordWriter w;
  w.u8(0xAB);
  w.i16(-2);
  w.u16(0x1234);
  w.i32(-2);
  w.u32(0x12345678);
  w.f64(1.0);
  w.zeros(2);
  w.raw("ok");
  // The sv suffix takes the length from the literal, embedded zeros included; a view built from a
  // plain pointer would end at the first zero byte of the 1.0.
  const std::string_view expected =
      "\xAB"
      "\xFE\xFF"
      "\x34\x12"
      "\xFE\xFF\xFF\xFF"
      "\x78\x56\x34\x12"
      "\x00\x00\x00\x00\x00\x00\xF0\x3F"
      "\x00\x00"
      "ok"sv;
  // 1 + 2 + 2 + 4 + 4 + 8 + 2 + 2 = 25 bytes: nothing is padded or aligned between fields.
  EXPECT_EQ(w.size(), expected.size());
  EXPECT_EQ(w.data(), expected);
  // Taken last, because take() leaves the writer empty.
  EXPECT_EQ(w.take(), expected);
  EXPECT_EQ(w.size(), 0u);
}

TEST(RecordIoTest, ExtremeValuesRoundTrip) {
  constexpr std::array<std::int16_t, 4> i16s = {std::numeric_limits<std::int16_t>::min(), -1, 0,
                                                 std::numeric_limits<std::int16_t>::max()};
  constexpr std::array<std::int32_t, 4> i32s = {std::numeric_limits<std::int32_t>::min(), -1, 0,
                                                 std::numeric_limits<std::int32_t>::max()};
  constexpr std::array<std::uint32_t, 3> u32s = {0u, 0x80000000u, std::numeric_limits<std::uint32_t>::max()};
  constexpr std::array<double, 7> f64s = {0.0, -0.0, 0.1, -1e308, std::numeric_limits<double>::denorm_min(),
                                          std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN()};
  RecordWriter w;
  for (const auto v : i16s) w.i16(v);
  w.u16(0xFFFF);
  w.u8(0xFF);
  for (const auto v : i32s) w.i32(v);
  for (const auto v : u32s) w.u32(v);
  for (const auto v : f64s) w.f64(v);

  RecordReader r(w.data());
  for (const auto expected : i16s) {
    // Starts at 1, which is not among the expected values, so a read that returns true without
    // storing anything is caught.
    std::int16_t v = 1;
    ASSERT_TRUE(r.i16(v));
    EXPECT_EQ(v, expected);
  }
  std::uint16_t u16 = 0;
  std::uint8_t u8 = 0;
  ASSERT_TRUE(r.u16(u16) && r.u8(u8));
  EXPECT_EQ(u16, 0xFFFF);
  EXPECT_EQ(u8, 0xFF);
  for (const auto expected : i32s) {
    std::int32_t v = 1;
    ASSERT_TRUE(r.i32(v));
    EXPECT_EQ(v, expected);
  }
  for (const auto expected : u32s) {
    std::uint32_t v = 1;
    ASSERT_TRUE(r.u32(v));
    EXPECT_EQ(v, expected);
  }
  for (const auto expected : f64s) {
    double v = 1;
    ASSERT_TRUE(r.f64(v));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(expected));  // -0.0 and NaN too
  }
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_FALSE(r.failed());
}

// Each read given one byte too few, and each read after an earlier failure:
// it fails and zeroes its output, and the reader never moves past the end.
TEST(RecordIoTest, ShortReadsFailZeroTheOutputAndStayFailed) {
  // As wide as the widest case, f64; a longer case needs a larger buffer here.
  constexpr std::size_t kOutSize = 8;
  const struct {
    const char* name;
    std::size_t size;
    std::function<bool(RecordReader&, void* out)> read;
  } cases[] = {
      {"u8", 1, [](RecordReader& r, void* out) { return r.u8(*static_cast<std::uint8_t*>(out)); }},
      {"i16", 2, [](RecordReader& r, void* out) { return r.i16(*static_cast<std::int16_t*>(out)); }},
      {"u16", 2, [](RecordReader& r, void* out) { return r.u16(*static_cast<std::uint16_t*>(out)); }},
      {"i32", 4, [](RecordReader& r, void* out) { return r.i32(*static_cast<std::int32_t*>(out)); }},
      {"u32", 4, [](RecordReader& r, void* out) { return r.u32(*static_cast<std::uint32_t*>(out)); }},
      {"f64", 8, [](RecordReader& r, void* out) { return r.f64(*static_cast<double*>(out)); }},
      {"bytes", 5, [](RecordReader& r, void* out) { return r.bytes(out, 5); }},
      {"text", 5, [](RecordReader& r, void* out) { return r.text(static_cast<char*>(out), 5); }},
  };
  // No byte is zero, so zeros found in the output come from the failed read and not from the
  // input.
  const std::string plenty(16, '\xFF');
  auto expectFailedRead = [](const auto& c, RecordReader& r) {
    // Aligned for double because the cases cast this pointer to the type they read.
    alignas(double) unsigned char out[kOutSize];
    std::memset(out, 0x5A, sizeof out);
    const std::size_t before = r.position();
    EXPECT_FALSE(c.read(r, out));
    EXPECT_TRUE(r.failed());
    // A short read consumes nothing, not even the bytes that were there.
    EXPECT_EQ(r.position(), before);
    for (std::size_t i = 0; i < c.size; ++i) EXPECT_EQ(out[i], 0) << "byte " << i;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One byte short: u8 gets an empty view, f64 gets 7 bytes.
    RecordReader shortOne(std::string_view(plenty).substr(0, c.size - 1));
    expectFailedRead(c, shortOne);

    RecordReader broken(plenty);
    EXPECT_TRUE(broken.skip(2));
    // Asks for 16 with 14 left: it fails and the position stays at 2.
    EXPECT_FALSE(broken.skip(plenty.size()));
    expectFailedRead(c, broken);  // the bytes are there, but the record is already broken
    EXPECT_EQ(broken.remaining(), plenty.size() - 2);
  }
}

TEST(RecordIoTest, TextFields) {
  RecordWriter w;
  const char field[6] = {'a', 'b', '\0', 'x', 'y', 'z'};  // stale bytes after the NUL
  // Copying stops at the NUL and zeros fill the width, so x, y and z never reach the record.
  w.text(field, sizeof field);
  w.text("abcdef", 4);  // no NUL within the field: it is cut
  w.text(nullptr, 0);
  EXPECT_EQ(w.data(), std::string("ab\0\0\0\0abcd", 10));

  RecordReader r("abcdefgh");
  char in[4];
  ASSERT_TRUE(r.text(in, sizeof in));
  EXPECT_STREQ(in, "abc");  // the last byte is forced to NUL
  EXPECT_EQ(r.position(), 4u);
  char none[1] = {'q'};
  // With a width of zero there is no last byte to force, so the buffer stays untouched.
  EXPECT_TRUE(r.text(none, 0));
  EXPECT_EQ(none[0], 'q');
}

TEST(RecordIoTest, SkipStopsAtTheEnd) {
  RecordReader r("abcd");
  EXPECT_TRUE(r.skip(3));
  EXPECT_EQ(r.remaining(), 1u);
  EXPECT_FALSE(r.skip(2));
  EXPECT_TRUE(r.failed());
  EXPECT_EQ(r.position(), 3u);

  RecordReader exact("abcd");
  EXPECT_TRUE(exact.skip(4));
  EXPECT_EQ(exact.remaining(), 0u);
  EXPECT_FALSE(exact.failed());
  // From position 4, adding the largest size_t would wrap round to 3 and look like a valid
  // position.
  EXPECT_FALSE(exact.skip(std::numeric_limits<std::size_t>::max()));  // no overflow past the end
}

}  // namespace
}  // namespace platform
