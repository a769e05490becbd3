/*
 * Checks text conversion between CP1252 bytes and QString in both directions.
 */
#include "platform/qt/texto_qt.h"

#include <gtest/gtest.h>

TEST(TextoQt, EveryCp1252ByteSurvivesTheRoundTrip) {
  std::string todos;
  // Bytes 1 to 255; zero is left out.
  for (int b = 1; b < 256; ++b) todos.push_back(static_cast<char>(b));
  EXPECT_EQ(ACp1252(DeCp1252(todos)), todos);
}

TEST(TextoQt, ConvertsTheSpanishLettersAndMarksWhatCp1252Lacks) {
  EXPECT_EQ(DeCp1252("Atenci\xF3n"), QStringLiteral(u"Atención"));
  EXPECT_EQ(ACp1252(QStringLiteral(u"Año €")), "A\xF1o \x80");
  // One character without a CP1252 byte gives one question mark.
  EXPECT_EQ(ACp1252(QStringLiteral(u"日")), "?");
}
