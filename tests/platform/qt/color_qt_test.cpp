/*
 * Checks the conversion between stored colour numbers and QColor both ways: red sits in the lowest
 * byte, so 0x00336699 is red 0x99, green 0x66, blue 0x33.
 */
#include "platform/qt/color_qt.h"

#include <gtest/gtest.h>

TEST(ColorQt, StoredValuesKeepRedInTheLowestByte) {
  const struct {
    std::uint32_t stored;
    QColor color;
  } cases[] = {
      {0x000000FF, QColor(255, 0, 0)},
      {0x0000FF00, QColor(0, 255, 0)},
      {0x00FF0000, QColor(0, 0, 255)},
      {0x00336699, QColor(0x99, 0x66, 0x33)},
      {0x00FFFFFF, QColor(255, 255, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(ColorDelphi(c.stored), c.color);
    EXPECT_EQ(ColorDelphiDe(c.color), c.stored);
  }
}

TEST(ColorQt, TheTopByteIsIgnoredAndColoursGivenOtherwiseAreStoredAsRgb) {
  EXPECT_EQ(ColorDelphi(0x80336699), QColor(0x99, 0x66, 0x33));
  // Hue 0 at full saturation and value is pure red.
  EXPECT_EQ(ColorDelphiDe(QColor::fromHsv(0, 255, 255)), 0x000000FFu);
}
