/*
 * Checks which kind of half hour CompruebaMediasHoras reports: one written in a line, a session on
 * an odd half-slot, a free text on one, or none. Small helpers write straight into the global
 * tables, and a table of cases pairs each setup with its expected result. A second test pins that
 * an answer found in the lines leaves the free texts untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/mediashoras.h"
#include "engine/modelo.h"
#include "modelo_fixture.h"

namespace {

using MediasHorasTest = ModeloTest;

// The member pointer accepts char arrays of exactly kLongPatron, so one helper fills both SESI and
// SESICON; the text must fit with its terminator.
void LineaCon(int i, char (TLineaAsig::*campo)[kLongPatron], const char* texto) {
  std::strcpy(gLineas[i].*campo, texto);
  gNumLineas = i + 1;
}

void HorasEn(int i, const char* texto) {
  std::strcpy(gLineas[i].NHORAS, texto);
  gNumLineas = i + 1;
}

// Two connected sessions of 1½ and 1 hours.
constexpr const char* kConexMedia = "(1\xBD" "1)";

void SesionEn(int i, int posicion) {
  gHaySolucion = 1;
  // Parity decides the row: 13 is odd, a half-hour row, while 12 is even.
  gSesiones[i].posicion = posicion;
  gUltimaSesion = i;
}

void TextoEn(int i, int posicion, int profe) {
  gTextosLibres[i].posicion = static_cast<std::int16_t>(posicion);
  gTextosLibres[i].profe = profe;
}

TEST_F(MediasHorasTest, Resultados) {
  struct Caso {
    const char* que;
    std::function<void()> prepara;
    int esperado;
  } casos[] = {
      {"nothing", [] {}, kSinMediasHoras},
      {"half hour in NHORAS", [] { HorasEn(0, "1\xBD"); }, kMediasHorasEnLinea},
      {"half hour in SESI", [] { LineaCon(3, &TLineaAsig::SESI, "21\xBD"); }, kMediasHorasEnLinea},
      {"half hour only in SESICON", [] { LineaCon(0, &TLineaAsig::SESICON, kConexMedia); },
       kMediasHorasEnLinea},
      {"line beyond the count",
       [] {
         LineaCon(2, &TLineaAsig::SESI, "1\xBD");
         gNumLineas = 2;
       },
       kSinMediasHoras},
      {"session on a half-hour row", [] { SesionEn(4, 13); }, kMediasHorasEnSesion},
      {"session on a whole-hour row", [] { SesionEn(4, 12); }, kSinMediasHoras},
      {"unplaced session", [] { SesionEn(0, kSinPosicion); }, kSinMediasHoras},
      {"no session list",
       [] {
         SesionEn(4, 13);
         gHaySolucion = 0;
       },
       kSinMediasHoras},
      {"session beyond the last",
       [] {
         SesionEn(4, 13);
         // gUltimaSesion is an inclusive index, so 3 leaves session 4 out.
         gUltimaSesion = 3;
       },
       kSinMediasHoras},
      {"line before session",
       [] {
         // Position 1 alone would give kMediasHorasEnSesion; the line must win.
         SesionEn(0, 1);
         LineaCon(0, &TLineaAsig::SESI, "\xBD");
       },
       kMediasHorasEnLinea},
      {"free text on a half-hour row", [] { TextoEn(2999, 7, 1); }, kMediasHorasEnTexto},
      {"free text on a whole-hour row", [] { TextoEn(5, 8, 1); }, kSinMediasHoras},
      {"free text outside the grid is dropped first", [] { TextoEn(5, 61, 1); }, kSinMediasHoras},
      {"free text under its teacher's session is dropped first",
       [] { TextoEn(5, 7, 1); gProfes[1].ocupacion[7] = 0; }, kSinMediasHoras},
  };
  for (const Caso& c : casos) {
    // The cases share one fixture, so without this a half hour from an earlier case would answer
    // for later ones.
    VaciaTodo();
    c.prepara();
    EXPECT_EQ(CompruebaMediasHoras(), c.esperado) << c.que;
  }
}

TEST_F(MediasHorasTest, NoDepuraLosTextosSiYaHayRespuesta) {
  LineaCon(0, &TLineaAsig::SESI, "1\xBD");
  TextoEn(5, 500, 1);
  EXPECT_EQ(CompruebaMediasHoras(), kMediasHorasEnLinea);
  // An unchanged 500 shows that the early answer came before any dropping of texts.
  EXPECT_EQ(gTextosLibres[5].posicion, 500);
  EXPECT_EQ(gSolucionModificada, 0);
}

}  // namespace
