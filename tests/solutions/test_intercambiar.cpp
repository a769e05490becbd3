// Exchange of bands and of teachers on the hand-made school. After every
// command the independent checker walks the grids against the placed rings.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "edicion_escuela.h"
#include "engine/cadenas.h"
#include "revision_guionada.h"
#include "solutions/edicion/intercambiar.h"

namespace edicion_prueba {
namespace {

// Runs IntercambiaBandas and IntercambiaProfesores on a small school built in memory and checks
// the answer code, positions, teachers and modified flags. Bandas or Profes builds a request,
// which is passed in with the scripted dialogs of preguntas_, and the effect is read back from the
// globals gSesiones and gLineas. For a refusal, a snapshot from Estado() is taken first and
// compared afterwards, so sessions must be placed and pinned before it. The shared fixture wires
// the dialogs, and the derived ones add the sessions their tests need.
class IntercambiarTest : public EscuelaEdicionTest {
 protected:
  void SetUp() override {
    EscuelaEdicionTest::SetUp();
    preguntas_ = {&aulas_, &revision_};
    // Forces only the first flag to false and hands the second back as it was. The teacher tests
    // rely on this start when they expect gDatosModificados to be 1 after an accepted exchange and
    // 0 after a refused one.
    gEstadoDocumento.RestauraModificados(false, gSolucionModificada);
  }
  void TearDown() override {
    // Must run before the base TearDown, while the test's sessions are still in place. The derived
    // fixtures inherit it and need no call of their own.
    Comprueba();
    EscuelaEdicionTest::TearDown();
  }
  static int Pos(int s) { return gSesiones[s].posicion; }
  // Returns the texts in order, so that comparing the whole list catches an extra message as well
  // as a wrong one.
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> m;
    for (const auto& e : ui_.messages()) m.push_back(e.text);
    return m;
  }
  RevisionGuionada revision_;
  SinAulas aulas_;
  // Holds the addresses of aulas_ and revision_, so the review a command shows can be read from
  // revision_.vistas afterwards.
  PreguntasEdicion preguntas_;
};

// Days of 12 half-slots: day d, hour h is d * 12 + h * 2.
constexpr int P(int d, int h) { return d * 12 + h * 2; }

// ---- bands ----

// M, L, F and R on the second and fourth days, I on the first; R is
// LOPEZ's line taught by PEREZ, its reassigned teacher.
enum Ses { kM, kL, kF, kI, kR, kSesiones };

// posiciones is indexed by Ses. nombre becomes part of the test's name, so it must be unique and
// use only letters, digits or underscores.
struct CasoBandas {
  const char* nombre;
  TPeticionIntercambio peticion;
  int respuesta;
  std::array<int, kSesiones> posiciones;  // after the exchange
};

// A day or hour of -1 leaves that coordinate open, and both count from 0. Bandas(1, -1, 3, -1) is
// the whole second day against the whole fourth, and Bandas(-1, 0, -1, 2) is the first hour
// against the third on every day.
TPeticionIntercambio Bandas(int dia1, int hora1, int dia2, int hora2, const char* profes = "*") {
  TPeticionIntercambio p;
  p.dia1 = dia1;
  p.hora1 = hora1;
  p.dia2 = dia2;
  p.hora2 = hora2;
  p.profes = profes;
  return p;
}

class IntercambiaBandasTest : public IntercambiarTest, public ::testing::WithParamInterface<CasoBandas> {
 protected:
  void SetUp() override {
    IntercambiarTest::SetUp();
    s_[kM] = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1));
    s_[kL] = Sesion(Linea(kLEN, k1B, kGARCIA, kA2));
    s_[kF] = Sesion(Linea(kFIS, k2A, kPEREZ, kLAB1));
    s_[kI] = Sesion(Linea(kING, k1A, kGARCIA, kA2));
    s_[kR] = Sesion(Linea(kING, k2A, kLOPEZ, kLAB2));
    gSesiones[s_[kR]].profeReasig = kPEREZ;
    for (int k = 0; k < kSesiones; ++k) Coloca(s_[k], kInicio[k]);
    // Cleared after the placements, so that the final check of gSolucionModificada sees only what
    // the exchange did.
    gEstadoDocumento.RestauraSolucionModificada(false);
  }
  std::array<int, kSesiones> Posiciones() const {
    std::array<int, kSesiones> p;
    for (int k = 0; k < kSesiones; ++k) p[k] = Pos(s_[k]);
    return p;
  }
  static constexpr std::array<int, kSesiones> kInicio = {P(1, 0), P(1, 3), P(3, 1), P(0, 2), P(1, 4)};
  std::array<int, kSesiones> s_{};
};

// In the first row M goes from slot 12 to P(3, 0) = 36 and F comes back from 38 to P(1, 1) = 14.
// Under the LOPEZ filter R stays, because its reassigned teacher counts and not its line's. Hour 6
// is out of range because 12 half-slots give hours 0 to 5.
const CasoBandas kCasosBandas[] = {
    {"DiasDosYCuatro", Bandas(1, -1, 3, -1), kRespuestaPoner, {P(3, 0), P(3, 3), P(1, 1), P(0, 2), P(3, 4)}},
    {"HorasUnoYTres", Bandas(-1, 0, -1, 2), kRespuestaPoner, {P(1, 2), P(1, 3), P(3, 1), P(0, 0), P(1, 4)}},
    {"SoloElProfesorFiltrado", Bandas(1, -1, 3, -1, "LOPEZ"), kRespuestaPoner,
     {P(3, 0), P(1, 3), P(3, 1), P(0, 2), P(1, 4)}},
    {"UnaBandaConsigoMisma", Bandas(1, -1, 1, -1), kNadaQuePoner, {P(1, 0), P(1, 3), P(3, 1), P(0, 2), P(1, 4)}},
    {"TodosLosDiasContraUnDia", Bandas(-1, -1, 3, -1), kNadaQuePoner,
     {P(1, 0), P(1, 3), P(3, 1), P(0, 2), P(1, 4)}},
    {"HoraFueraDelDia", Bandas(-1, 0, -1, 6), kNadaQuePoner, {P(1, 0), P(1, 3), P(3, 1), P(0, 2), P(1, 4)}},
};

TEST_P(IntercambiaBandasTest, MueveLasBandas) {
  const CasoBandas& c = GetParam();
  // Written out instead of using kInicio, so a changed start array, or a placement that displaced
  // another session, stops the test before the exchange.
  ASSERT_EQ(Posiciones(), (std::array<int, kSesiones>{P(1, 0), P(1, 3), P(3, 1), P(0, 2), P(1, 4)}));
  EXPECT_EQ(IntercambiaBandas(c.peticion, preguntas_), c.respuesta);
  EXPECT_EQ(Posiciones(), c.posiciones);
  EXPECT_TRUE(revision_.vistas.empty());
  EXPECT_EQ(gSolucionModificada, c.respuesta == kRespuestaPoner ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Casos, IntercambiaBandasTest, ::testing::ValuesIn(kCasosBandas),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The pinned session is of group 1B and sits at P(3, 3), where L, also of 1B, would land from P(1,
// 3). The exchange is refused as a whole, so sessions that had a free target stay as well.
TEST_F(IntercambiaBandasTest, ImposibleLoDejaTodoComoEstaba) {
  const int fija = Sesion(Linea(kFIS, k1B, kPEREZ, kLAB1));
  Coloca(fija, P(3, 3));
  gSesiones[fija].flags = TSesion::kFijada;
  const auto antes = Estado();
  EXPECT_EQ(IntercambiaBandas(Bandas(1, -1, 3, -1), preguntas_), kRespuestaNoPoner);
  // Fatal on purpose, because the next check indexes vistas[0].
  ASSERT_EQ(revision_.vistas.size(), 1u);
  // Compared byte by byte: each \xA1 is a single byte, so typing the character itself in a UTF-8
  // source would not match.
  EXPECT_EQ(revision_.vistas[0].back(), "\xA1\xA1\xA1Imposible efectuar cambios!!!.");
  EXPECT_EQ(Estado(), antes);
}

// A room question counted, never answered.
struct AulasContadas : EleccionAula {
  int vistas = 0;
  RespuestaAula Elige(const PeticionAula&) override {
    ++vistas;
    return {};
  }
};

// A two-hour block of a room choice in A1 for its first hour and A2 for its
// second, and LEN 1B in A2 beside its first hour: both go to the other day
// with their rooms, and no room is asked for.
TEST_F(IntercambiarTest, UnBloqueConDosAulasLasConserva) {
  const int mat = Linea(kMAT, k1A, kLOPEZ, kIndeterminado, {"A1", "A2"});
  const int bloque = Sesion(mat, 2);
  gSesiones[bloque].aulaElegida = kA1;
  gSesiones[bloque + 1].aulaElegida = kA2;
  const int len = Sesion(Linea(kLEN, k1B, kGARCIA, kA2));
  Coloca(bloque, P(1, 0));
  // LEN uses A2 at P(1, 0) while the block is in A1 and reaches A2 an hour later. Giving the whole
  // block A2, or swapping its two rooms, would clash with LEN at P(3, 0).
  Coloca(len, P(1, 0));
  AulasContadas aulas;
  PreguntasEdicion preguntas{&aulas, &revision_};
  EXPECT_EQ(IntercambiaBandas(Bandas(1, -1, 3, -1), preguntas), kRespuestaPoner);
  EXPECT_EQ(aulas.vistas, 0);
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_EQ(Pos(bloque), P(3, 0));
  EXPECT_EQ(Pos(bloque + 1), P(3, 1));
  EXPECT_EQ(Pos(len), P(3, 0));
  EXPECT_EQ(gSesiones[bloque].aulaElegida, kA1);
  EXPECT_EQ(gSesiones[bloque + 1].aulaElegida, kA2);
}

// ---- teachers ----

TPeticionIntercambio Profes(const char* a1, const char* g1, const char* p1, const char* a2, const char* g2,
                            const char* p2) {
  TPeticionIntercambio p;
  p.asig1 = a1, p.grupo1 = g1, p.profe1 = p1, p.asig2 = a2, p.grupo2 = g2, p.profe2 = p2;
  return p;
}

// The teacher's text in the line, stored beside the number IdProfe. An exchange has to change
// both, so the tests look at both.
std::string Prof(int linea) { return std::string(TextoCampo(gLineas[linea].PROF)); }

TEST_F(IntercambiarTest, LineasSueltasCambianDeProfesor) {
  const int mat = Linea(kMAT, k1A, kLOPEZ, kA1), len = Linea(kLEN, k1B, kGARCIA, kA2);
  const int m1 = Sesion(mat), m2 = Sesion(mat), l1 = Sesion(len);
  Coloca(m1, P(0, 0));
  Coloca(l1, P(0, 1));
  EXPECT_EQ(IntercambiaProfesores(Profes("MAT", "1A", "LOPEZ", "LEN", "1B", "GARCIA"), preguntas_),
            kRespuestaPoner);
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_EQ(gSesiones[m1].profe, kGARCIA);
  EXPECT_EQ(gSesiones[m2].profe, kGARCIA) << "an unplaced session changes teacher";
  EXPECT_EQ(Pos(m2), -1) << "and stays unplaced";
  EXPECT_EQ(gSesiones[l1].profe, kLOPEZ);
  EXPECT_EQ(Pos(m1), P(0, 0));
  EXPECT_EQ(Pos(l1), P(0, 1));
  EXPECT_EQ(gLineas[mat].IdProfe, kGARCIA);
  EXPECT_EQ(Prof(mat), "GARCIA");
  EXPECT_EQ(gLineas[len].IdProfe, kLOPEZ);
  EXPECT_EQ(Prof(len), "LOPEZ");
  EXPECT_EQ(gDatosModificados, 1);
  EXPECT_EQ(gSolucionModificada, 1);
}

// MAT 1A LOPEZ and LEN 1B PEREZ taught together in one connection ring.
class ConexionProfesTest : public IntercambiarTest {
 protected:
  void SetUp() override {
    IntercambiarTest::SetUp();
    mat_ = Linea(kMAT, k1A, kLOPEZ, kA1);
    len_ = Linea(kLEN, k1B, kPEREZ, kA2);
    fis_ = Linea(kFIS, k2A, kGARCIA, kLAB1);
    gLineas[mat_].NCON = gLineas[len_].NCON = 4;
    a_ = Sesion(mat_);
    b_ = Sesion(len_);
    // The ring has to be closed before Coloca: placing a_ alone then puts b_ in the same slot.
    gSesiones[a_].siguiente = b_;
    gSesiones[b_].siguiente = a_;
    gSesiones[a_].NCON = gSesiones[b_].NCON = 4;
    gSesiones[a_].numBloque = gSesiones[b_].numBloque = 7;
    f_ = Sesion(fis_);
    Coloca(a_, P(0, 0));
    Coloca(f_, P(1, 0));
  }
  std::vector<int> ProfesDeSesiones() const {
    std::vector<int> p;
    // gUltimaSesion is the last index, not a count, hence the inclusive bound.
    for (int i = 0; i <= gUltimaSesion; ++i) p.push_back(gSesiones[i].profe);
    return p;
  }
  int mat_ = -1, len_ = -1, fis_ = -1, a_ = -1, b_ = -1, f_ = -1;
};

// MAT passes to GARCIA at P(0, 0) and FIS to LOPEZ at P(1, 0). Neither is teaching anything else
// at the new hour, so no session has to move.
TEST_F(ConexionProfesTest, SoloCambiaLaLineaDeLaAsignatura) {
  EXPECT_EQ(IntercambiaProfesores(Profes("MAT", "1A", "LOPEZ", "FIS", "2A", "GARCIA"), preguntas_),
            kRespuestaPoner);
  EXPECT_EQ(gSesiones[a_].profe, kGARCIA);
  EXPECT_EQ(gSesiones[b_].profe, kPEREZ) << "the other line of the connection keeps its teacher";
  EXPECT_EQ(gSesiones[f_].profe, kLOPEZ);
  EXPECT_EQ(Prof(mat_), "GARCIA");
  EXPECT_EQ(Prof(len_), "PEREZ");
  EXPECT_EQ(Prof(fis_), "LOPEZ");
  EXPECT_EQ(Pos(a_), P(0, 0));
  EXPECT_EQ(Pos(b_), P(0, 0));
  EXPECT_EQ(Pos(f_), P(1, 0));
}

// GARCIA has a pinned session at P(0, 0), the slot of the MAT session, and would be needed twice
// at that hour. The refusal must leave the old teacher in the sessions and in the lines, with the
// data still unmodified.
TEST_F(ConexionProfesTest, UnaNegativaDevuelveCadaProfesor) {
  const int fija = Sesion(Linea(kING, k2A, kGARCIA, kLAB2));
  Coloca(fija, P(0, 0));
  gSesiones[fija].flags = TSesion::kFijada;
  const auto antes = Estado();
  const auto profes = ProfesDeSesiones();
  EXPECT_EQ(IntercambiaProfesores(Profes("MAT", "1A", "LOPEZ", "FIS", "2A", "GARCIA"), preguntas_),
            kRespuestaNoPoner);
  ASSERT_EQ(revision_.vistas.size(), 1u);
  EXPECT_EQ(Estado(), antes);
  EXPECT_EQ(ProfesDeSesiones(), profes);
  EXPECT_EQ(Prof(mat_), "LOPEZ");
  EXPECT_EQ(Prof(fis_), "GARCIA");
  EXPECT_EQ(gDatosModificados, 0);
}

struct CasoRechazo {
  const char* nombre;
  TPeticionIntercambio peticion;
  const char* mensaje;
};

// FIS 1B has no line in this test, hence the not-found message. In the last row LEN 1B belongs to
// GARCIA, yet naming LOPEZ on both sides gives the same-teacher message, so that comparison comes
// before the search for the second line.
const CasoRechazo kRechazos[] = {
    {"Patron", Profes("MAT", "1A", "LOP*", "LEN", "1B", "GARCIA"),
     "La primera asignatura, no existe o no tiene profesor fijo"},
    {"Asterisco", Profes("MAT", "1A", "LOPEZ", "LEN", "1B", "*"),
     "La segunda asignatura, no existe o no tiene profesor fijo"},
    {"SinSesiones", Profes("MAT", "1A", "LOPEZ", "FIS", "1B", "GARCIA"),
     "La segunda asignatura, no existe o no tiene profesor fijo"},
    {"Incompletos", Profes("MAT", "1A", "LOPEZ", "LEN", "", "GARCIA"), "Datos incompletos"},
    {"MismoProfesor", Profes("MAT", "1A", "LOPEZ", "LEN", "1B", "LOPEZ"), "El profesor es el mismo."},
};

class RechazoProfesTest : public IntercambiarTest, public ::testing::WithParamInterface<CasoRechazo> {};

TEST_P(RechazoProfesTest, NoCambiaNada) {
  const int mat = Linea(kMAT, k1A, kLOPEZ, kA1), len = Linea(kLEN, k1B, kGARCIA, kA2);
  Coloca(Sesion(mat), P(0, 0));
  Coloca(Sesion(len), P(0, 1));
  const auto antes = Estado();
  EXPECT_EQ(IntercambiaProfesores(GetParam().peticion, preguntas_), kNadaQuePoner);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{GetParam().mensaje});
  EXPECT_EQ(Estado(), antes);
  // Session 0 is the MAT one, the first created.
  EXPECT_EQ(gSesiones[0].profe, kLOPEZ);
  EXPECT_EQ(Prof(mat), "LOPEZ");
  EXPECT_EQ(Prof(len), "GARCIA");
  EXPECT_EQ(gDatosModificados, 0);
}
INSTANTIATE_TEST_SUITE_P(Casos, RechazoProfesTest, ::testing::ValuesIn(kRechazos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace edicion_prueba
