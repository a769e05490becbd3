/*
 * Table checks of two readers of hour texts: LeeHoras turns one duration into half-hours,
 * ElementoPatron gives a pattern's n-th element, a digit as half-hours and a sign as its own
 * character.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/patrones.h"

namespace {

// '½' is the byte 0xBD; a literal that goes on with a hex digit is split.
TEST(LeeHoras, Casos) {
  // Only three digits count: "1234" is 123 hours, 246 halves. A ½ with a digit after it adds
  // nothing.
  struct Caso {
    const char* texto;
    int medias;
  } casos[] = {
      {"2", 4},       {"1\xBD", 3},  {"\xBD", 1},       {"12", 24},  {"", 0},
      {"3 ", 6},      {" 3", 6},     {"1\xBD" "2", 2},  {"x", 0},    {"12\xBD", 25},
      {"2\xBD", 5},   {"1234", 246}, {"\xBD" "2", 0},   {"2x", 4},   {"4\xBD,", 9},
      {"1\xBD)", 3},  {"\xBD\xBD", 0}, {"0", 0},        {"20", 40},
  };
  for (const Caso& c : casos) EXPECT_EQ(LeeHoras(c.texto), c.medias) << '"' << c.texto << '"';
}

TEST(LeeHoras, TextoSinNulYPunteroNulo) {
  // The view ends before the 9, which would otherwise cancel the ½ and leave 4.
  EXPECT_EQ(LeeHoras(std::string_view("2\xBD" "9", 2)), 5);
  EXPECT_EQ(LeeHoras(static_cast<const char*>(nullptr)), 0);
}

TEST(ElementoPatron, Casos) {
  struct Caso {
    const char* patron;
    int n;
    int elemento;
  } casos[] = {
      {"2(11)", 0, 4},   {"2(11)", 1, '('}, {"2(11)", 2, 2},   {"2(11)", 4, ')'},
      {"2(11)", 5, 0},   {"1\xBD" "1", 0, 3}, {"1\xBD" "1", 1, 2}, {"1\xBD" "1", 2, 0},
      {"", 0, 0},        {"3.2", 1, '.'},  {"3\xBD(1\xBD)", 2, 3}, {"2", -1, 0},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ElementoPatron(c.patron, c.n), c.elemento) << '"' << c.patron << "\" " << c.n;
}

TEST(ElementoPatron, LosElementosSeCuentanHastaElCero) {
  const char* patron = "2(1\xBD" "1).3\xBD";
  int n = 0;
  while (ElementoPatron(patron, n) != 0) ++n;
  // Nine bytes but seven elements, since each ½ joins the digit before it: 2 ( 1½ 1 ) . 3½
  EXPECT_EQ(n, 7);
}

}  // namespace
