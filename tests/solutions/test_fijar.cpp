// Fixing and marking by hand on the hand-made school.

#include <gtest/gtest.h>

#include <functional>

#include "edicion_escuela.h"
#include "solutions/datos/vista.h"
#include "solutions/edicion/fijar.h"

namespace edicion_prueba {
namespace {

// Single-letter masks keep the table rows short; they are separate bits of one flags byte, so a
// row can combine them, as in F | T.
constexpr std::uint8_t F = TSesion::kFijada, M = TSesion::kMarcada, T = TSesion::kMarcaPrueba;

// Each test starts from four known sessions: three placed, one left out of the grid. LEN shares
// LOPEZ with MAT, while FIS belongs to GARCIA, so the commands that act on one teacher can be told
// from the one that acts on the whole timetable.
class FijarTest : public EscuelaEdicionTest {
 protected:
  void SetUp() override {
    EscuelaEdicionTest::SetUp();
    gMarcoVisto = 0;
    // LOPEZ: a two-hour MAT on Monday 1-2, a LEN on Tuesday 1; GARCIA: FIS on
    // Monday 1; an unplaced LEN.
    mat_ = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2);
    Coloca(mat_, Ranura(0, 0));
    len_ = Sesion(Linea(kLEN, k1B, kLOPEZ, kA2));
    Coloca(len_, Ranura(1, 0));
    fis_ = Sesion(Linea(kFIS, k1B, kGARCIA, kLAB1));
    Coloca(fis_, Ranura(0, 0));
    suelta_ = Sesion(1);
    // Clears the modified mark after the setup, so a test that reads it sees only what its own
    // command did.
    gEstadoDocumento.RestauraSolucionModificada(false);
  }
  std::uint8_t B(int s) const { return gSesiones[s].flags; }
  // mat_ is the first of two consecutive session indices; the tests reach the second hour as mat_
  // + 1.
  int mat_ = -1, len_ = -1, fis_ = -1, suelta_ = -1;
};

using Orden = void (*)(const TEntidad*, int, int, int);

struct CasoFijar {
  const char* nombre;
  std::function<void(int mat, int len, int fis, int suelta)> prepara;
  Orden orden;
  // franja counts half-hours: 0 is the first hour and 2 the second.
  int dia, franja;  // LOPEZ's cell
  // Expected flags of the MAT ring (both members), LEN, FIS and the unplaced one.
  std::uint8_t mat0, mat1, len, fis, suelta;
};

// The single-session commands toggle each ring member by itself, so flags 0 and F become F and 0.
// The commands for all of LOPEZ instead take the state of the session in the cell: with LEN
// unfixed at (1, 0), F on MAT and M on LEN are both cleared, and only T survives.
TEST_F(FijarTest, Tabla) {
  const auto pon = [](int s, std::uint8_t b) { gSesiones[s].flags = b; };
  const std::vector<CasoFijar> casos = {
      {"fix", [](int, int, int, int) {}, FijarSesion, 0, 0, F, F, 0, 0, 0},
      {"fix by the second hour", [](int, int, int, int) {}, FijarSesion, 0, 2, F, F, 0, 0, 0},
      {"fix a fixed one", [&](int m, int, int, int) { pon(m, F); pon(m + 1, F); }, FijarSesion, 0, 0, 0, 0, 0, 0, 0},
      {"fix a marked one", [&](int m, int, int, int) { pon(m, M); pon(m + 1, M); }, FijarSesion, 0, 0, F, F, 0, 0, 0},
      {"a ring in disagreement stays so", [&](int m, int, int, int) { pon(m + 1, F); }, FijarSesion, 0, 0, F, 0, 0, 0, 0},
      {"the transient bit stays", [&](int m, int, int, int) { pon(m, T); }, FijarSesion, 0, 0, F | T, F, 0, 0, 0},
      {"mark a fixed one", [&](int m, int, int, int) { pon(m, F); pon(m + 1, F); }, MarcarSesion, 0, 0, M, M, 0, 0, 0},
      {"an empty cell", [](int, int, int, int) {}, FijarSesion, 2, 0, 0, 0, 0, 0, 0},
      {"fix all of LOPEZ from a fixed one",
       [&](int m, int l, int, int) { pon(m, F); pon(l, M); }, FijarTodo, 0, 0, F, F, F, 0, 0},
      {"fix all from an unfixed one unfixes and unmarks",
       [&](int m, int l, int, int) { pon(m + 1, F); pon(l, M | T); }, FijarTodo, 1, 0, 0, 0, T, 0, 0},
      {"mark all from a marked one unfixes",
       [&](int m, int l, int, int) { pon(m, M); pon(m + 1, M); pon(l, F); }, MarcarTodo, 0, 0, M, M, M, 0, 0},
      {"fix the timetable: placed ones only",
       [&](int m, int, int, int u) { pon(m, F); pon(m + 1, F); pon(u, M); }, FijarHorario, 0, 0, F, F, F, F, M},
      {"fix all on an empty cell", [&](int m, int, int, int) { pon(m, M); }, FijarTodo, 3, 0, M, 0, 0, 0, 0},
  };
  for (const CasoFijar& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    // The framework runs SetUp once per test, not per row, so the school is emptied and rebuilt
    // here to keep flags from leaking between rows; the session indices are assigned again too.
    SetUp();
    c.prepara(mat_, len_, fis_, suelta_);
    c.orden(gProfes, kLOPEZ, c.dia, c.franja);
    EXPECT_EQ(B(mat_), c.mat0);
    EXPECT_EQ(B(mat_ + 1), c.mat1);
    EXPECT_EQ(B(len_), c.len);
    EXPECT_EQ(B(fis_), c.fis);
    EXPECT_EQ(B(suelta_), c.suelta);
  }
}

TEST_F(FijarTest, FijarMarcaLaSolucionComoModificada) {
  FijarSesion(gProfes, kLOPEZ, 0, 0);
  EXPECT_EQ(gSolucionModificada, 1);
  // Without this reset the 1 left by the first call would hide whether the second one changes
  // anything.
  gEstadoDocumento.RestauraSolucionModificada(false);
  MarcarSesion(gProfes, kLOPEZ, 5, 0);  // an empty cell changes nothing
  EXPECT_EQ(gSolucionModificada, 0);
}

TEST_F(FijarTest, EnUnAulaSeBuscaEnSusDiezCapas) {
  // FIS sits in LAB1's second layer, under a session of the other frame in
  // the first: the room's cell still finds it.
  const int otra = Sesion(Linea(kING, k1A, kPEREZ, kLAB1));
  gSesiones[otra].marco = 1;
  // The position is set by hand, without Coloca, so the room's layers stay untouched until they
  // are arranged below.
  gSesiones[otra].posicion = Ranura(0, 0);
  int* capas = gAulas[kLAB1].ocupacion;
  // Layer n of a slot lies at n * gRanurasMax + slot; FIS must be copied up before its first-layer
  // entry is overwritten.
  capas[gRanurasMax + Ranura(0, 0)] = capas[Ranura(0, 0)];
  capas[Ranura(0, 0)] = otra;
  FijarSesion(gAulas, kLAB1, 0, 0);
  EXPECT_EQ(B(fis_), F);
  EXPECT_EQ(B(otra), 0);
  // The same cell now yields the other session, since the frame in view decides which layer's
  // occupant is taken.
  gMarcoVisto = 1;
  FijarSesion(gAulas, kLAB1, 0, 0);
  EXPECT_EQ(B(otra), F);
  gMarcoVisto = 0;
  // Returns FIS to the first layer before freeing the second with -1; the reverse order would lose
  // its index.
  capas[Ranura(0, 0)] = capas[gRanurasMax + Ranura(0, 0)];
  capas[gRanurasMax + Ranura(0, 0)] = -1;
}

}  // namespace
}  // namespace edicion_prueba
