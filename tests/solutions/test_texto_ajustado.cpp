// What a heading, a caption, an element or a name of a timetable grid shows
// in the width it has, with every letter 10 pixels wide (the dots too) and a
// condensed letter as narrow as its stretch makes it.
#include "solutions/datos/texto_ajustado.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kPixelesLetra = 10;

int MideLetras(std::string_view texto) { return kPixelesLetra * static_cast<int>(texto.size()); }

int MideLetrasEstrechas(std::string_view texto, int estrecho) { return MideLetras(texto) * estrecho / kEstrechoNormal; }

// A text in a width, and what it is to show there.
struct CasoForma {
  std::string_view texto;
  int ancho;
  std::string esperado;
};

void CompruebaFormas(const std::vector<CasoForma>& casos, const std::function<std::string(std::string_view, int)>& forma) {
  for (const CasoForma& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " en " + std::to_string(c.ancho));
    EXPECT_EQ(forma(c.texto, c.ancho), c.esperado);
  }
}

TEST(TextoAjustado, FormasDeUnDia) {
  CompruebaFormas(
      {
          {"MIERCOLES", 90, "MIERCOLES"},
          {"MIERCOLES", 89, "MIE"},
          {"MIERCOLES", 30, "MIE"},
          {"MIERCOLES", 29, "M"},
          {"MIERCOLES", 9, ""},
          {"MIERCOLES", 0, ""},
          {"Lunes tarde", 110, "Lunes tarde"},
          {"Lunes tarde", 109, "Lunes"},
          {"Lunes tarde", 49, "Lun"},
          {" Lunes", 50, "Lunes"},
          {"", 100, ""},
      },
      [](std::string_view texto, int ancho) { return FormaDeDia(texto, ancho, MideLetras); });
}

TEST(TextoAjustado, FormasDeUnaLeyendaDeHora) {
  CompruebaFormas(
      {
          {"08:00-08:30", 110, "08:00-08:30"},
          {"08:00-08:30", 109, "08:00"},
          {"08:00-08:30", 50, "08:00"},
          {"08:00-08:30", 49, ""},
          {"Recreo", 60, "Recreo"},
          {"Recreo", 59, ""},
      },
      [](std::string_view texto, int ancho) { return FormaDeLeyenda(texto, ancho, MideLetras); });
}

// An element of five letters (50 pixels whole, 40 at the narrowest): whole
// while it fits, condensed by steps of five percent, shortened with the dots
// only below the narrowest, the blanks before the dots left out.
TEST(TextoAjustado, FormasDeUnElemento) {
  const struct {
    std::string_view texto;
    int ancho;
    TextoAjustado esperado;
  } casos[] = {
      {"MAT01", 50, {"MAT01", 100}},
      {"MAT01", 49, {"MAT01", 95}},
      {"MAT01", 45, {"MAT01", 90}},
      {"MAT01", 44, {"MAT01", 85}},
      {"MAT01", 40, {"MAT01", kEstrechoMinimo}},
      {"MAT01", 39, {"MAT\x85", kEstrechoMinimo}},
      {"MAT01", 16, {"M\x85", kEstrechoMinimo}},
      {"MAT01", 15, {}},
      {"A 1", 16, {"A\x85", kEstrechoMinimo}},
      {"Aula de m\xfasica", 80, {"Aula de m\x85", kEstrechoMinimo}},
      {"", 40, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " en " + std::to_string(c.ancho));
    EXPECT_EQ(FormaDeElemento(c.texto, c.ancho, MideLetrasEstrechas), c.esperado);
  }
}

TEST(TextoAjustado, FormasDeUnNombre) {
  CompruebaFormas(
      {
          {"Lengua castellana 4", 190, "Lengua castellana 4"},
          {"Lengua castellana 4", 189, "Lengua castellana\x85"},
          {"Lengua castellana 4", 70, "Lengua\x85"},
          {"Lengua castellana 4", 20, "L\x85"},
          {"Lengua castellana 4", 19, ""},
      },
      [](std::string_view texto, int ancho) { return FormaDeNombre(texto, ancho, MideLetras); });
}

}  // namespace
