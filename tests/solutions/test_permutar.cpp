// Permutation on the hand-made school: the marks, the cycle and its undo.
// After every command the independent checker walks the grids against the
// placed rings.

#include <gtest/gtest.h>

#include "edicion_escuela.h"
#include "revision_guionada.h"
#include "solutions/edicion/permutar.h"

namespace edicion_prueba {
namespace {

// Three two-hour sessions of different groups, teachers and rooms: A on
// Monday 1-2, B on Tuesday 3-4, C on Wednesday 5-6.
class PermutarTest : public EscuelaEdicionTest {
 protected:
  void SetUp() override {
    EscuelaEdicionTest::SetUp();
    LimpiaPermutacion();
    preguntas_ = {&aulas_, &revision_};
    a_ = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2);
    b_ = Sesion(Linea(kLEN, k1B, kGARCIA, kA2), 2);
    c_ = Sesion(Linea(kFIS, k2A, kPEREZ, kLAB1), 2);
    Coloca(a_, pA_);
    Coloca(b_, pB_);
    Coloca(c_, pC_);
    gEstadoDocumento.RestauraSolucionModificada(false);
  }
  void TearDown() override {
    Comprueba();
    LimpiaPermutacion();
    EscuelaEdicionTest::TearDown();
  }
  // Marks the session at hour `hora` of its block (0 the first).
  MarcaPermutacion Marca(int s, int hora = 0) {
    const int p = gSesiones[s].posicion;
    return MarcaSesionPermutacion(s + hora, p / (gHorasDia * 2), p % (gHorasDia * 2) + hora * 2);
  }
  static int Pos(int s) { return gSesiones[s].posicion; }
  static std::array<int, kEntradasPermutacion> ListaVacia() {
    std::array<int, kEntradasPermutacion> vacia;
    vacia.fill(-1);
    return vacia;
  }

  RevisionGuionada revision_;
  SinAulas aulas_;
  PreguntasEdicion preguntas_;
  int a_ = -1, b_ = -1, c_ = -1;
  const int pA_ = Ranura(0, 0), pB_ = Ranura(1, 2), pC_ = Ranura(2, 4);
};

// Marked by the first or by the second hour of each block, the cycle
// sends every block to the start of the next one.
class CicloTest : public PermutarTest, public ::testing::WithParamInterface<int> {};

TEST_P(CicloTest, TresSesionesGiranUnPuesto) {
  const int hora = GetParam();
  for (int s : {a_, b_, c_}) ASSERT_EQ(Marca(s, hora), MarcaPermutacion::Anadida);
  EXPECT_EQ(gPermutacion[1].posicion, pA_);
  EXPECT_EQ(gPermutacion[2].posicion, pB_);
  EXPECT_EQ(Permuta(preguntas_), kRespuestaPoner);
  EXPECT_TRUE(revision_.vistas.empty());
  const std::vector<std::pair<int, int>> esperado = {{a_, pB_}, {b_, pC_}, {c_, pA_}};
  for (const auto& [s, p] : esperado) {
    EXPECT_EQ(Pos(s), p) << "session " << s;
    EXPECT_EQ(Pos(s + 1), p + 2) << "second hour of " << s;
  }
  EXPECT_EQ(SesionesPermutacion(), ListaVacia());
  EXPECT_EQ(gSolucionModificada, 1);
}
INSTANTIATE_TEST_SUITE_P(PrimeraYSegundaHora, CicloTest, ::testing::Values(0, 1));

TEST_F(PermutarTest, UnaMarcaNoPermutaNada) {
  Marca(a_);
  const auto antes = Estado();
  EXPECT_EQ(Permuta(preguntas_), kNadaQuePoner);
  EXPECT_EQ(Estado(), antes);
  EXPECT_EQ(gPermutacion[1].sesion, a_);
  EXPECT_TRUE(revision_.vistas.empty());
}

// The second move runs into a fixed session: the first move, the session it
// displaced and A, moved since it was marked, are all back where they stood
// when the attempt began, and the marks stay for another try.
TEST_F(PermutarTest, SegundoMovimientoImposibleLoDevuelveTodo) {
  const int fija = Sesion(Linea(kING, k1B, kLOPEZ, kA2));
  Coloca(fija, pC_ + 2);
  gSesiones[fija].flags = TSesion::kFijada;
  const int d = Sesion(Linea(kING, k1A, kPEREZ, kLAB2));
  Coloca(d, pB_);
  for (int s : {a_, b_, c_}) Marca(s);
  QuitaAnillo(a_);
  Coloca(a_, Ranura(3, 0));
  const auto antes = Estado();
  const auto marcas = gPermutacion;
  revision_.respuesta = kRespuestaPoner;
  EXPECT_EQ(Permuta(preguntas_), kRespuestaNoPoner);
  ASSERT_EQ(revision_.vistas.size(), 1u);
  EXPECT_EQ(revision_.vistas[0].back(), "\xA1\xA1\xA1Imposible efectuar cambios!!!.");
  EXPECT_EQ(Estado(), antes);
  EXPECT_EQ(Pos(a_), Ranura(3, 0));
  EXPECT_EQ(Pos(d), pB_);
  for (int k = 0; k < kEntradasPermutacion; ++k) EXPECT_EQ(gPermutacion[k].sesion, marcas[k].sesion);
}

TEST_F(PermutarTest, NoPonerEnLaRevisionLoDevuelveTodo) {
  // D, of A's subject and group, makes the move of A to Tuesday a warning.
  const int d = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1));
  Coloca(d, Ranura(1, 0));
  Marca(a_);
  Marca(b_);
  const auto antes = Estado();
  revision_.respuesta = kRespuestaNoPoner;
  EXPECT_EQ(Permuta(preguntas_), kRespuestaNoPoner);
  EXPECT_EQ(revision_.vistas.size(), 1u);
  EXPECT_EQ(Estado(), antes);
  EXPECT_EQ(gPermutacion[2].sesion, b_);
}

TEST_F(PermutarTest, UnMiembroDelAnilloDesmarcaYCierraElHueco) {
  Marca(a_);
  Marca(b_);
  Marca(c_);
  EXPECT_EQ(MarcaSesionPermutacion(a_ + 1, 0, 2), MarcaPermutacion::Quitada);
  EXPECT_EQ(gPermutacion[1].sesion, b_);
  EXPECT_EQ(gPermutacion[2].sesion, c_);
  EXPECT_EQ(gPermutacion[3].sesion, -1);
  EXPECT_EQ(gPermutacion[9].sesion, -1);
}

TEST_F(PermutarTest, LaDecimaMarcaSeIgnora) {
  std::vector<int> sueltas;
  for (int k = 0; k < 7; ++k) sueltas.push_back(Sesion(Linea(kING, k2A, kLOPEZ, kLAB2)));
  for (int s : {a_, b_, c_}) Marca(s);
  for (int k = 0; k < 6; ++k) ASSERT_EQ(MarcaSesionPermutacion(sueltas[k], 4, k * 2), MarcaPermutacion::Anadida);
  const auto llena = gPermutacion;
  EXPECT_EQ(MarcaSesionPermutacion(sueltas[6], 4, 0), MarcaPermutacion::Llena);
  for (int k = 0; k < kEntradasPermutacion; ++k) EXPECT_EQ(gPermutacion[k].sesion, llena[k].sesion);
  EXPECT_EQ(gPermutacion[9].sesion, sueltas[5]);
  EXPECT_EQ(gPermutacion[0].sesion, -1);
}

}  // namespace
}  // namespace edicion_prueba
