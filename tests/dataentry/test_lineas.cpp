// The session pattern the hours suggest, and the keys the line grids take.

#include <gtest/gtest.h>

#include <string>

#include "dataentry/datos/lineas.h"

namespace dataentry {
namespace {

// Two tables of cases pin down pure functions that need neither database nor window. The half hour
// is a single byte, so it is joined to the other digits as a string of its own.
constexpr char kMedia[] = "\xBD";  // '½'

// Up to 14 whole hours each session is a 1; beyond that they are paired, with an odd hour left as
// a final 1, so 15 gives seven 2s and a 1. A half goes last, and 14½ already counts as beyond 14.
// Over 28, or not a number, gives nothing.
TEST(SesionesPorDefecto, SencillasHasta14HorasDoblesHasta28) {
  const struct {
    std::string horas;
    std::string sesiones;
  } casos[] = {
      {"", ""},
      {"0", ""},
      {kMedia, kMedia},
      {"3", "111"},
      {std::string("2") + kMedia, std::string("11") + kMedia},
      {"14", "11111111111111"},
      {std::string("14") + kMedia, std::string("2222222") + kMedia},
      {"15", "22222221"},
      {"16", "22222222"},
      {std::string("27") + kMedia, std::string("22222222222221") + kMedia},
      {"28", "22222222222222"},
      {std::string("28") + kMedia, ""},
      {"x", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(SesionesPorDefecto(c.horas), c.sesiones) << c.horas;
}

// A result of '\0' means the key is refused. The quote key becomes ½ in NHORAS and SESI, yet stays
// a quote in PROF.
TEST(TeclaEnColumnaLinea, CadaColumnaTomaSusTeclas) {
  const struct {
    const char* campo;
    char tecla;
    char queda;
  } casos[] = {
      {"NALUM", '7', '7'},     {"NALUM", 'a', '\0'},    {"NALUM", ' ', '\0'},   {"NCON", '"', '\0'},
      {"NCONFLEX", '.', '\0'}, {"NHORAS", '"', '\xBD'}, {"NHORAS", '\xBD', '\0'}, {"NHORAS", '.', '\0'},
      {"SESI", '.', '.'},      {"SESI", '(', '\0'},     {"SESI", '"', '\xBD'},  {"SESICON", '(', '('},
      {"SESICON", ')', ')'},   {"SESICON", 'x', '\0'},  {"ASIG", 'x', 'x'},     {"PROF", '"', '"'},
      {"NHORAS", '\b', '\b'},  {"NALUM", '\r', '\0'},
  };
  for (const auto& c : casos) EXPECT_EQ(TeclaEnColumnaLinea(c.campo, c.tecla), c.queda) << c.campo << " " << c.tecla;
}

}  // namespace
}  // namespace dataentry
