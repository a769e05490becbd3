/*
 * Checks the conversion between stored colour numbers and QColor in both directions, and the
 * stored values that name a system colour instead of holding one. Plain values keep red in the
 * lowest byte; system ones are looked up in the application palette, so that test needs a palette
 * it has set itself.
 */
#include "platform/qt/color_qt.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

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

TEST(ColorQt, ATopByteOtherThanSystemIsIgnoredAndColoursGivenOtherwiseAreStoredAsRgb) {
  // 0x80 on top changes nothing: the result is that of 0x00336699.
  EXPECT_EQ(ColorDelphi(0x80336699), QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(ColorDelphiDe(QColor::fromHsv(0, 255, 255)), 0x000000FFu);
}

// The original drew with the desktop's colours by naming them: those follow
// the application palette, so the grids take the theme's button face and
// shadow.
TEST(ColorQt, SystemColoursComeFromTheApplicationPalette) {
  // The palette is shared by the whole application, so it is saved here and put back at the end
  // for the tests that follow.
  const QPalette antes = QGuiApplication::palette();
  QPalette paleta = antes;
  // Four different colours, so a lookup of the wrong role can't pass by chance.
  paleta.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
  paleta.setColor(QPalette::Active, QPalette::Dark, QColor(4, 5, 6));
  paleta.setColor(QPalette::Active, QPalette::Base, QColor(7, 8, 9));
  paleta.setColor(QPalette::Active, QPalette::Window, QColor(10, 11, 12));
  QGuiApplication::setPalette(paleta);
  const struct {
    std::uint32_t stored;
    QColor color;
  } cases[] = {
      {kClBtnFace, QColor(1, 2, 3)},
      {kClBtnShadow, QColor(4, 5, 6)},
      {kClWindow, QColor(7, 8, 9)},
      {0xFF0000FE, QColor(10, 11, 12)},  // no role: the window colour
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(ColorDelphi(c.stored), c.color);
  }
  QGuiApplication::setPalette(antes);
}
