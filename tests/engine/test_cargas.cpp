#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "cuadros_prueba.h"
#include "engine/ambito.h"
#include "engine/cadenas.h"
#include "engine/cargas.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "modelo_fixture.h"

namespace {

// 5 days of 6 hours: 12 half-slots a day.
constexpr int kMediasCargas = 12;
constexpr int kColumnasSemana = 5 * 6;  // whole-hour mode: one column per hour

TEntidad& PonEntidadCargas(TEntidad* array, int& cuenta, int i, const char* abrev) {
  array[i].ID = i;
  CopiaTexto(array[i].ABREV, abrev);
  cuenta = std::max(cuenta, i + 1);
  return array[i];
}

void PonGrupoCargas(int i, const char* abrev, const char* nivel, const char* curso) {
  TEntidad& g = PonEntidadCargas(gGrupos, gNumGrupos, i, abrev);
  CopiaTexto(g.NIVEL(), TEntidad::kLongNivel, nivel);
  CopiaTexto(g.CURSO(), TEntidad::kLongCurso, curso);
}

void PonAsignatura(int i, const char* abrev, int pond) {
  gNomAsig[i].ID = i;
  CopiaTexto(gNomAsig[i].ABREV, abrev);
  gNomAsig[i].POND = static_cast<std::uint8_t>(pond);
  gNumNomAsig = std::max(gNumNomAsig, i + 1);
}

struct DatosLineaCargas {
  const char *asig, *grup, *prof;
  int idAsig, grupo, profe, aula;
  const char *nhoras, *sesi = "", *sesicon = "";
  int ncon = kVacio, nconflex = kVacio;
};

TLineaAsig& PonLineaCargas(int i, const DatosLineaCargas& d) {
  TLineaAsig& l = gLineas[i];
  l.ID = i;
  CopiaTexto(l.ASIG, d.asig);
  CopiaTexto(l.GRUP, d.grup);
  CopiaTexto(l.PROF, d.prof);
  l.IdAsig = d.idAsig;
  l.IdGrupo = d.grupo;
  l.IdProfe = d.profe;
  l.IdAula = d.aula;
  CopiaTexto(l.NHORAS, d.nhoras);
  CopiaTexto(l.SESI, d.sesi);
  CopiaTexto(l.SESICON, d.sesicon);
  l.NCON = static_cast<std::int16_t>(d.ncon);
  l.NCONFLEX = static_cast<std::int16_t>(d.nconflex);
  gNumLineas = std::max(gNumLineas, i + 1);
  return l;
}

struct CeldaDada {
  int fila, columna, linea, longitud;
};

// A matrix of connection n with empty cells but the ones given; VaciaModelo frees it.
void PonMatriz(int n, int filas, std::initializer_list<CeldaDada> celdas) {
  TConexion& c = gConexiones[n];
  const int total = (filas + 1) * kColumnasSemana;
  c.matriz = static_cast<TCeldaConex*>(ReservaMemoriaModelo(sizeof(TCeldaConex) * total));
  ASSERT_NE(c.matriz, nullptr);
  c.filas = filas;
  c.columnas = kColumnasSemana;
  for (int k = 0; k < total; ++k) IniciaCeldaConex(&c.matriz[k]);
  for (const CeldaDada& d : celdas) {
    TCeldaConex* celda = DameCeldaConex(n, d.fila, d.columna);
    ASSERT_NE(celda, nullptr);
    celda->linea = d.linea;
    celda->longitud = static_cast<std::uint8_t>(d.longitud);
  }
}

void PonAsigProf(int r, const char* asig, const char* nivel, const char* curso,
                 std::initializer_list<std::pair<const char*, int>> profesores) {
  TAsigProf& fila = gAsigProf[r];
  fila.ID = r;
  CopiaTexto(fila.ASIG, asig);
  CopiaTexto(fila.NIVEL, nivel);
  CopiaTexto(fila.CURSO, curso);
  int k = 0;
  for (const auto& [abrev, grupos] : profesores) {
    CopiaTexto(fila.PR[k], abrev);
    fila.NGR[k++] = static_cast<std::int8_t>(grupos);
  }
  gNumAsigProf = std::max(gNumAsigProf, r + 1);
}

// ---- loads of a small school ----
//
// Subjects MAT(3) LEN(2) ING(4) FRA(1) MUS(5) EF(1); groups 1A, 1B (ESO 1), 2A (ESO 2),
// BT (BACHI 1); teachers ANA, LUIS, (none), EVA; rooms A1, LAB. Connection 1 is normal,
// connection 2 flexible. Expected loads, in half-hours, by hand:
//   1A: MAT 8 + LEN 5 + ING outside 2 + FRA outside 0 + conn 1 (4 + 4 + 2) = 25
//   1B: EF outside 2 + conn 1 (2) + MUS 4 = 8
//   2A: MUS 6 + EF conn 2 (2 + 2) + two lines of unknown subject 18 + 18 = 46
//   ANA: MAT 8 + ING 2 + conn 1 (2 + 2) + rows: MUS ESO 1 (4) x 2 + MUS ESO 2 (6) x 1 = 28
//   LUIS: LEN 5 + FRA conn 1 (4 + 4) + row MUS ESO 2 (6) x 1 = 19
//   EVA: EF 2 + conn 1 (2) + EF conn 2 (4) + row MUS ESO 1 (4) x 1 = 12
//   A1: MAT 8 + LEN 5 + MUS 1B 4 = 17;  LAB: ING 2 + conn 1 (2 + 2) + EF 2 + conn 2 (4) = 12
class CargasTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    const char* asignaturas[] = {"MAT", "LEN", "ING", "FRA", "MUS", "EF"};
    const int ponderaciones[] = {3, 2, 4, 1, 5, 1};
    for (int i = 0; i < 6; ++i) PonAsignatura(i, asignaturas[i], ponderaciones[i]);
    PonGrupoCargas(0, "1A", "ESO", "1");
    PonGrupoCargas(1, "1B", "ESO", "1");
    PonGrupoCargas(2, "2A", "ESO", "2");
    PonGrupoCargas(3, "BT", "BACHI", "1");
    // A deleted group keeps its texts: it must not supply '*' hours.
    PonGrupoCargas(4, "3A", "ESO", "3");
    gGrupos[4].ID = kVacio;
    PonEntidadCargas(gProfes, gNumProfes, 0, "ANA");
    PonEntidadCargas(gProfes, gNumProfes, 1, "LUIS");
    PonEntidadCargas(gProfes, gNumProfes, 2, "");
    PonEntidadCargas(gProfes, gNumProfes, 3, "EVA");
    PonEntidadCargas(gAulas, gNumAulas, 0, "A1");
    PonEntidadCargas(gAulas, gNumAulas, 1, "LAB");

    PonLineaCargas(0, {"MAT", "1A", "ANA", 0, 0, 0, 0, "4"});
    PonLineaCargas(1, {"LEN", "1A", "LUIS", 1, 0, 1, 0, "2\xBD"});
    PonLineaCargas(2, {"ING", "1A", "ANA", 2, 0, 0, 1, "3", "111", "11", 1});
    PonLineaCargas(3, {"FRA", "1A", "LUIS", 3, 0, 1, kVacio, "2", "2", "2", 1});
    PonLineaCargas(4, {"EF", "1B", "EVA", 5, 1, 3, 1, "2", "11", "1", 1});
    PonLineaCargas(5, {"MUS", "1B", "*", 4, 1, kIndeterminado, 0, "2"});
    PonLineaCargas(6, {"MUS", "2A", "*", 4, 2, kIndeterminado, kVacio, "3"});
    PonLineaCargas(7, {"EF", "2A", "EVA", 5, 2, 3, 1, "2", "11", "11", kVacio, 2});
    PonLineaCargas(8, {"XX", "2A", "", kVacio, 2, kVacio, kVacio, "9"});
    PonLineaCargas(9, {"YY", "2A", "", 3999, 2, kVacio, kVacio, "9"});  // subject slot not in use
    PonLineaCargas(10, {"MUS", "BT", "*", 4, 3, kIndeterminado, kVacio, "1"});
    PonLineaCargas(11, {"MUS", "3A", "*", 4, kVacio, kIndeterminado, kVacio, "4"});
    // A deleted line keeps its fields: it must count for nothing.
    PonLineaCargas(12, {"MAT", "1A", "ANA", 0, 0, 0, 0, "9"}).ID = kVacio;

    PonMatriz(1, 3,
              {{0, 0, 2, 2}, {1, 0, 3, 4}, {1, 1, 3, 4}, {0, 2, 2, 2}, {2, 2, 4, 2},
               {0, 3, 2, kByteSinFijar},  // an unset length is no length
               {3, 0, 2, 9}});            // the header row holds block numbers, not cells
    PonMatriz(2, 1, {{0, 3, 7, 2}, {0, 4, 7, 2}});

    PonAsigProf(0, "MUS", "ESO", "1", {{"ANA", 2}, {"", 3}, {"", 0}, {"EVA", 1}});
    PonAsigProf(1, "MUS", "ESO", "1", {{"ANA", 5}});
    gAsigProf[1].ID = kVacio;  // a deleted row
    PonAsigProf(2, "MUS", "ESO", "2", {{"", 0}, {"LUIS", 1}, {"ANA", 1}});
  }
};

struct CasoCarga {
  int tipo, indice, esperado;
};

TEST_F(CargasTest, CargaDeCadaEntidadDeLaEscuela) {
  const CasoCarga casos[] = {
      {kEntidadGrupo, 0, 25},  {kEntidadGrupo, 1, 8},   {kEntidadGrupo, 2, 46},
      {kEntidadGrupo, 3, 2},   {kEntidadProfe, 0, 28},  {kEntidadProfe, 1, 19},
      {kEntidadProfe, 2, 0},   {kEntidadProfe, 3, 12},  {kEntidadAula, 0, 17},
      {kEntidadAula, 1, 12},
      // other kinds and indices outside the arrays
      {0, 0, 0},               {4, 0, 0},               {kEntidadGrupo, -1, 0},
      {kEntidadGrupo, gMaxGrupos, 0}, {kEntidadProfe, kIndeterminado, 0},
      {kEntidadAula, kVacio, 0},
  };
  for (const CasoCarga& c : casos)
    EXPECT_EQ(CargaEntidad(c.tipo, c.indice), c.esperado)
        << "tipo " << c.tipo << ", entidad " << c.indice;
  EXPECT_EQ(CargaGrupo(0), 25);
  EXPECT_EQ(CargaProfesor(0), 28);
  EXPECT_EQ(CargaAula(1), 12);
}

TEST_F(CargasTest, UnaConexionCuentaUnaVezPorEntidad) {
  // Group 1A's lines of connection 1 have no sessions outside it once ING gives up its
  // third session; their cells in the two columns are (2, 4) and (4): 4 + 4, plus column 2.
  CopiaTexto(gLineas[2].SESI, "11");
  EXPECT_EQ(CargaGrupo(0), 8 + 5 + (4 + 4 + 2));
  // A third line of the group in the connection adds no second count of the matrix.
  PonLineaCargas(13, {"EF", "1A", "LUIS", 5, 0, 1, kVacio, "1", "1", "1", 1});
  EXPECT_EQ(CargaGrupo(0), 8 + 5 + (4 + 4 + 2));
}

struct CasoLinea {
  const char *nhoras, *sesi, *sesicon;
  int ncon, nconflex, esperado;
};

// One line of a group of its own; connection 3 has no matrix.
TEST_F(CargasTest, CargaDeUnaLinea) {
  const CasoLinea casos[] = {
      {"4", "", "", kVacio, kVacio, 8},
      {"1\xBD", "", "", kVacio, kVacio, 3},
      {"", "", "", kVacio, kVacio, 0},
      {"4", "11", "", 1500, kVacio, 8},        // not a connection: its hours count
      {"4", "11", "", kVacio, -7, 8},
      {"9", "2\xBD" "1", "(1)", 3, kVacio, 5},  // 7 in the pattern, 2 connected
      {"9", "1.(1)", "", kVacio, 3, 4},        // signs count nothing
      {"9", "1", "11", 3, kVacio, 0},          // more connected than sessions: nothing
  };
  PonGrupoCargas(5, "4A", "ESO", "4");
  for (const CasoLinea& c : casos) {
    PonLineaCargas(13, {"MAT", "4A", "", 0, 5, kVacio, kVacio, c.nhoras, c.sesi, c.sesicon, c.ncon,
                  c.nconflex});
    EXPECT_EQ(CargaGrupo(5), c.esperado)
        << c.nhoras << " / " << c.sesi << " / " << c.sesicon << " / " << c.ncon;
  }
}

struct CasoPonderacion {
  int grupo, carga, esperado;
};

TEST_F(CargasTest, PonderacionDeLosGrupos) {
  // 1A: MAT 3 x 8 + LEN 2 x 5 + ING 4 x 6 (FRA shares connection 1) = 58
  // 1B: EF 1 x 4 + MUS 5 x 4 = 24;  2A: MUS 5 x 6 + EF 1 x 4 (flexible only) = 34
  const CasoPonderacion casos[] = {
      {0, 25, 1 + 58 / 25}, {0, 58, 2},  {0, 59, 1}, {0, 0, 1}, {0, -3, 1},
      {1, 8, 1 + 24 / 8},   {2, 10, 1 + 34 / 10},    {2, 46, 1},
      {-1, 10, 1},          {gMaxGrupos, 10, 1},     {6, 10, 1},
  };
  for (const CasoPonderacion& c : casos)
    EXPECT_EQ(PonderacionGrupo(c.grupo, c.carga), c.esperado)
        << "grupo " << c.grupo << ", carga " << c.carga;
}

struct CasoIndet {
  const char *asig, *nivel, *curso;
  int esperado;
};

TEST_F(CargasTest, HorasDeLaLineaDeProfesorIndeterminado) {
  const CasoIndet casos[] = {
      {"MUS", "ESO", "1", 4},        // 1A has none, 1B has one
      {"MUS", "ESO", "2", 6},
      {"MUS", "BACHILLER", "1", 2},  // the level compares on its first five characters
      {"MUS", "ESO", "3", 0},        // only a deleted group has that course
      {"MAT", "ESO", "1", 0},        // its line has a teacher
      {"MUS", "ESO", "", 0},
      {"", "", "", 0},
      {nullptr, nullptr, nullptr, 0},
  };
  for (const CasoIndet& c : casos)
    EXPECT_EQ(HorasAsigProfIndet(c.asig, c.nivel, c.curso), c.esperado)
        << (c.asig ? c.asig : "null") << " " << (c.nivel ? c.nivel : "null") << " "
        << (c.curso ? c.curso : "null");
}

// ---- usable half-slots ----

struct CasoPermitidas {
  const char* nombre;
  const char* codigos;  // nullptr: no conditions
  std::initializer_list<std::pair<int, char>> celdas;  // codes written over an all-'.' grid
  int esperado;
};

TEST_F(CargasTest, HorasPermitidasDeUnCuadro) {
  const CasoPermitidas casos[] = {
      {"libre", nullptr, {}, 60},
      {"sin condiciones", "", {}, 60},
      {"3 dias libres en [0,2)", "3x02", {}, 54},
      {"con esas celdas ya prohibidas un dia", "3x02", {{24, 'x'}, {25, 'x'}}, 54},
      {"lo devuelto nunca pasa de lo reservado", "1x01",
       {{0, 'x'}, {12, 'z'}, {24, 'x'}, {36, 'x'}, {48, 'x'}}, 55},
      {"mas dias que la semana", "9p02", {}, 50},
      {"cotas al reves", "2x20", {}, 60},
      {"cota mas alla del dia", "2x0z", {}, 36},
      {"codigos que no cuentan", nullptr, {{0, 'x'}, {1, 'z'}, {2, '0'}, {3, '?'}}, 56},
      {"codigos que cuentan uno", nullptr, {{0, 'p'}, {1, 'o'}, {2, 'a'}, {3, 'd'}}, 60},
      {"digitos de aula", nullptr, {{0, '3'}, {1, '9'}}, 58 + 3 + 9},
      {"condicion ordinaria", "Ax02", {}, 58},
      {"'o' no cuenta como fuerza", "@o02", {{5, 'x'}}, 59},
      {"bloque con dia de digito", "2B3@", {}, 60},
      {"par de intervalos", "1I021i24", {}, 60},
      {"celda fuera de la semana", nullptr, {{60, 'x'}, {279, 'z'}}, 60},
  };
  for (const CasoPermitidas& c : casos) {
    Cuadro cuadro = Lleno('.');
    for (const auto& [celda, codigo] : c.celdas) cuadro.c[celda] = codigo;
    const Condiciones codigos = Codigos(c.codigos ? c.codigos : "");
    EXPECT_EQ(HorasPermitidas(cuadro.c, c.codigos ? &codigos.c : nullptr), c.esperado)
        << c.nombre;
  }
}

TEST_F(CargasTest, LaReservaNoPasaDeLosDiasDeLaSemana) {
  gNumDias = 3;
  const Condiciones codigos = Codigos("5x02");
  EXPECT_EQ(HorasPermitidas(Lleno('.').c, &codigos.c), 36 - 3 * 2);
}

// ---- gaps of a hand-made timetable ----

class HuecosTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    PonCortes({});
  }
  static void PonCortes(std::initializer_list<int> cortes) {
    std::fill(std::begin(gCortes), std::end(gCortes), 0);
    std::copy(cortes.begin(), cortes.end(), gCortes);
  }
  // Session s in the given half-slots of teacher 0, layer capa.
  static void Ocupa(std::initializer_list<int> medias, int capa = 0, int s = 0) {
    for (int m : medias) gProfes[0].ocupacion[capa * gRanurasMax + m] = s;
  }
  struct Cuenta {
    int huecos = -1, prohibidas = -1, noPreferidas = -1;
  };
  static Cuenta Mide(const TEntidad* array, int i) {
    Cuenta c;
    HuecosEntidad(array, i, c.huecos, c.prohibidas, c.noPreferidas);
    return c;
  }
};

struct CasoHuecos {
  std::initializer_list<int> cortes;
  std::initializer_list<int> ocupadas;
  int huecos;
};

TEST_F(HuecosTest, HuecosDentroDeLasBandas) {
  const CasoHuecos casos[] = {
      {{}, {0, 1, 4}, 2},
      {{}, {}, 0},
      {{}, {3}, 0},
      {{}, {4, 7}, 2},
      {{3}, {4, 7}, 0},                // the break splits the day at half-slot 6
      {{3}, {0, 4, 7, 11}, 3 + 3},
      {{3, 3}, {0, 4, 7, 11}, 3 + 3},  // a break given twice closes its band once
      {{0, 3}, {0, 4, 7, 11}, 3 + 3},  // 0 is no break
      {{6}, {0, 11}, 10},              // a break at the end of the day
      {{9}, {0, 11}, 10},              // beyond the day
      {{4, 2}, {1, 2, 5, 9, 11}, 1},   // breaks in any order: bands [0,4) [4,8) [8,12)
      {{}, {11, 12}, 0},               // a band never runs into the next day
      {{}, {2, 5, 13, 16}, 2 + 2},     // each day counts its own gaps
  };
  for (const CasoHuecos& c : casos) {
    VaciaTodo();
    PonCortes(c.cortes);
    Ocupa(c.ocupadas);
    gProfes[0].ID = 0;
    EXPECT_EQ(Mide(gProfes, 0).huecos, c.huecos)
        << "cortes " << ::testing::PrintToString(std::vector<int>(c.cortes)) << ", ocupadas "
        << ::testing::PrintToString(std::vector<int>(c.ocupadas));
  }
}

TEST_F(HuecosTest, ProhibidasYNoPreferidasSobreElCuadroConSusCondiciones) {
  TEntidad& ana = gProfes[0];
  ana.ID = 0;
  ana.cuadro[0] = 'x';  // a '.' condition is written over it: free
  ana.cuadro[1] = 'x';
  ana.cuadro[4] = 'p';  // an 'o' condition is written over it: no longer 'p'
  ana.cuadro[5] = 'z';
  ana.cuadro[7] = 'x';  // not occupied
  std::memcpy(ana.condiciones, "A.01Ap23Ao45", 12);
  Ocupa({0, 1, 2, 4, 5});
  Ocupa({3}, 1);  // the other time frame is not read
  const Cuenta c = Mide(gProfes, 0);
  EXPECT_EQ(c.huecos, 1);
  EXPECT_EQ(c.prohibidas, 2);    // 1 'x', 5 'z'
  EXPECT_EQ(c.noPreferidas, 3);  // 1, 2 'p' by condition, 5
}

TEST_F(HuecosTest, ValeParaGruposYAulas) {
  gAulas[2].ocupacion[0] = 7;
  gAulas[2].ocupacion[3] = 7;
  gAulas[2].cuadro[3] = 'p';
  gGrupos[1].ocupacion[kMediasCargas + 1] = 4;
  gGrupos[1].ocupacion[kMediasCargas + 6] = 4;
  gGrupos[1].cuadro[kMediasCargas + 6] = 'z';
  const Cuenta aula = Mide(gAulas, 2);
  EXPECT_EQ(aula.huecos, 2);
  EXPECT_EQ(aula.prohibidas, 0);
  EXPECT_EQ(aula.noPreferidas, 1);
  const Cuenta grupo = Mide(gGrupos, 1);
  EXPECT_EQ(grupo.huecos, 4);
  EXPECT_EQ(grupo.prohibidas, 1);
  EXPECT_EQ(grupo.noPreferidas, 1);
}

TEST_F(HuecosTest, OtroArrayOIndiceFueraDaCero) {
  Ocupa({0, 5});
  struct Caso {
    const TEntidad* array;
    int indice;
  };
  const Caso casos[] = {{gEntidadVacia, 0}, {nullptr, 0}, {gProfes, -1}, {gProfes, gMaxProfes}};
  for (const Caso& c : casos) {
    const Cuenta cuenta = Mide(c.array, c.indice);
    EXPECT_EQ(cuenta.huecos, 0) << c.indice;
    EXPECT_EQ(cuenta.prohibidas, 0) << c.indice;
    EXPECT_EQ(cuenta.noPreferidas, 0) << c.indice;
  }
  EXPECT_EQ(Mide(gProfes, 0).huecos, 4);
}

// ---- day alternation ----
//
// Session 0 (MAT of 1A, line 0) is the one tested; session 1 is another MAT session of 1A,
// session 2 a LEN session of 1A, session 3 a MAT session of 1B; sessions 4 and 5 are a ring
// of a filler and a MAT session of 1A.
class AlternanciaTest : public ModeloTest {
 protected:
  enum : int { kProbada, kMisma, kOtraAsig, kOtroGrupo, kRelleno, kEnAnillo };

  void SetUp() override {
    ModeloTest::SetUp();
    ASSERT_EQ(ReservaDatosLineas(), 1);
    PonGrupoCargas(0, "1A", "ESO", "1");
    PonGrupoCargas(1, "1B", "ESO", "1");
    PonEntidadCargas(gProfes, gNumProfes, 0, "ANA");
    PonEntidadCargas(gAulas, gNumAulas, 0, "A1");
    PonLineaCargas(0, {"MAT", "1A", "ANA", 0, 0, 0, 0, "3"});
    PonLineaCargas(1, {"LEN", "1A", "ANA", 1, 0, 0, 0, "3"});
    PonLineaCargas(2, {"MAT", "1B", "ANA", 0, 1, 0, 0, "3"});
    PonSesion(kProbada, 0, 0, 0);
    PonSesion(kMisma, 0, 0, 0);
    PonSesion(kOtraAsig, 1, 1, 0);
    PonSesion(kOtroGrupo, 2, 0, 1);
    PonSesion(kRelleno, kVacio, kVacio, kVacio);
    PonSesion(kEnAnillo, 0, 0, 0);
    gSesiones[kRelleno].siguiente = kEnAnillo;
    gSesiones[kEnAnillo].siguiente = kRelleno;
    gUltimaSesion = kEnAnillo;
  }

  static void PonSesion(int s, int linea, int asig, int grupo) {
    TSesion& p = gSesiones[s];
    p.linea = linea;
    p.asig = asig;
    p.grupo = grupo;
    p.profe = linea == kVacio ? kVacio : 0;
    p.aula = linea == kVacio ? kVacio : 0;
    p.siguiente = s;
    p.posicion = kSinPosicion;
  }

  // Line 0 for a case: its conditions, type and weekly sessions of its subject and group.
  static void PonLinea0(const char* codigos, char tipo, int n) {
    std::memset(gLineas[0].condiciones, 0, sizeof gLineas[0].condiciones);
    std::memcpy(gLineas[0].condiciones, codigos, std::strlen(codigos));
    gLineas[0].TIPO = tipo;
    gDatosLineas[0].sesionesAsigGrupo = n;
  }

  static void Ocupa(TEntidad& e, int s, int dia, int capa = 0) {
    e.ocupacion[capa * gRanurasMax + dia * kMediasCargas + 2] = s;
  }
  static void Limpia(TEntidad& e) { std::fill_n(e.ocupacion, kCeldasPersona, kSinPosicion); }

  // Session 0 at the third half-slot of the day.
  static int Nivel(int dia, int nivel) { return NivelAlternancia(kProbada, dia * kMediasCargas + 4, nivel); }
};

struct CasoAlternancia {
  const char* nombre;
  int dias, n;
  const char* codigos;
  char tipo;
  int nivel, dia;
  std::initializer_list<int> ocupados;  // days of another MAT session of 1A
  int esperado;
};

const CasoAlternancia kAlternancias[] = {
    // no alternation concern
    {"tipo G", 5, 3, "T@@@", 'G', 2, 2, {1, 3}, 3},
    {"nivel 0 sin Alt", 5, 2, "", ' ', 0, 2, {1, 3}, 3},
    {"una sesion", 5, 1, "T@@@", ' ', 2, 2, {1}, 3},
    {"dos dias", 2, 2, "T@@@", ' ', 2, 0, {1}, 3},
    {"tres dias y tres sesiones", 3, 3, "T@@@", ' ', 2, 1, {0}, 3},
    {"cinco dias y cuatro sesiones", 5, 4, "", ' ', 2, 2, {1}, 3},
    {"nivel negativo", 5, 2, "", ' ', -1, 2, {1, 3}, 3},
    {"'T' en una cota no es Alt", 5, 3, "@x0T", ' ', 0, 2, {1}, 3},
    // three days, two sessions
    {"tres dias, vecino", 3, 2, "", ' ', 2, 1, {0}, 0},
    {"tres dias, a dos dias", 3, 2, "", ' ', 2, 0, {2}, 3},
    // 'T' lines
    {"Alt, dia anterior", 5, 2, "T@@@", ' ', 2, 2, {1}, -1},
    {"Alt, dia siguiente, nivel 0", 5, 2, "T@@@", ' ', 0, 2, {3}, -1},
    {"Alt, a dos dias", 5, 2, "T@@@", ' ', 2, 2, {0, 4}, 2},
    {"Alt como segundo item", 5, 2, "Ax01T@@@", ' ', 2, 2, {1}, -1},
    {"Alt, semana par con dos dias libres", 6, 4, "T@@@", ' ', 2, 3, {}, 2},
    {"Alt, semana par, vecino", 6, 4, "T@@@", ' ', 2, 3, {4}, -1},
    // 'T' lines of an odd week that leave two days free: days 1, 3, 5 (from 1)
    {"impar, lunes", 5, 3, "T@@@", ' ', 2, 0, {}, 0},
    {"impar, martes", 5, 3, "T@@@", ' ', 2, 1, {}, -1},
    {"impar, miercoles con vecinos", 5, 3, "T@@@", ' ', 2, 2, {1, 3}, 0},
    {"impar, jueves", 5, 3, "T@@@", ' ', 1, 3, {}, -1},
    {"impar, viernes", 5, 3, "T@@@", ' ', 0, 4, {}, 0},
    {"siete dias, sabado", 7, 5, "T@@@", ' ', 2, 5, {}, -1},
    {"siete dias, domingo", 7, 5, "T@@@", ' ', 2, 6, {}, 0},
    // levels 2 and above, without 'T'
    {"nivel 2, vecino", 5, 2, "", ' ', 2, 2, {3}, 0},
    {"nivel 2, a dos dias", 5, 2, "", ' ', 2, 2, {0, 4}, 3},
    {"nivel 3, vecino", 5, 2, "", ' ', 3, 2, {1}, 0},
    {"nivel 2, primer dia", 5, 2, "", ' ', 2, 0, {1}, 0},
    {"nivel 2, ultimo dia libre", 5, 2, "", ' ', 2, 4, {2}, 3},
    // level 1: three days in a row
    {"nivel 1, dos antes", 5, 2, "", ' ', 1, 2, {0, 1}, 0},
    {"nivel 1, dos despues", 5, 2, "", ' ', 1, 2, {3, 4}, 0},
    {"nivel 1, a ambos lados", 5, 2, "", ' ', 1, 2, {1, 3}, 0},
    {"nivel 1, a dos de cada lado", 5, 2, "", ' ', 1, 2, {0, 4}, 1},
    {"nivel 1, antes y dos despues", 5, 2, "", ' ', 1, 2, {1, 4}, 1},
    {"nivel 1, libre", 5, 2, "", ' ', 1, 2, {}, 1},
    {"nivel 1, primer dia", 5, 2, "", ' ', 1, 0, {1, 2}, 0},
    {"nivel 1, ultimo dia", 5, 2, "", ' ', 1, 4, {3}, 1},
};

TEST_F(AlternanciaTest, CodigoPorDiasSesionesYNivel) {
  for (const CasoAlternancia& c : kAlternancias) {
    gNumDias = c.dias;
    PonLinea0(c.codigos, c.tipo, c.n);
    Limpia(gGrupos[0]);
    for (int d : c.ocupados) Ocupa(gGrupos[0], kMisma, d);
    EXPECT_EQ(Nivel(c.dia, c.nivel), c.esperado) << c.nombre;
  }
}

TEST_F(AlternanciaTest, SoloCuentaLaMismaAsignaturaDelMismoGrupo) {
  PonLinea0("", ' ', 2);
  Ocupa(gGrupos[0], kOtraAsig, 1);
  Ocupa(gGrupos[0], kOtroGrupo, 3);
  EXPECT_EQ(Nivel(2, 2), 3);
  // Any member of the ring in the cell counts, not only the one written there.
  Ocupa(gGrupos[0], kRelleno, 3);
  EXPECT_EQ(Nivel(2, 2), 0);
}

TEST_F(AlternanciaTest, MiraLasDosCapas) {
  PonLinea0("", ' ', 2);
  Ocupa(gGrupos[0], kMisma, 1, 1);
  EXPECT_EQ(Nivel(2, 2), 0);
}

TEST_F(AlternanciaTest, EligeGrupoReasignadoLuegoProfesorLuegoAula) {
  PonLinea0("", ' ', 2);
  TSesion& p = gSesiones[kProbada];
  // The reassigned group's occupancy, not the line's group's.
  p.grupoReasig = 1;
  Ocupa(gGrupos[0], kMisma, 1);
  EXPECT_EQ(Nivel(2, 2), 3);
  Ocupa(gGrupos[1], kMisma, 3);
  EXPECT_EQ(Nivel(2, 2), 0);
  // Without a group, the teacher's (here the chosen one of a '*' line).
  p.grupoReasig = kVacio;
  p.grupo = kVacio;
  p.profe = kIndeterminado;
  p.profeElegido = 0;
  gSesiones[kMisma].grupo = kVacio;
  EXPECT_EQ(Nivel(2, 2), 3);
  Ocupa(gProfes[0], kMisma, 1);
  EXPECT_EQ(Nivel(2, 2), 0);
  // Without a teacher, the chosen room's, in any of its first two layers.
  p.profeElegido = kVacio;
  p.aula = kIndeterminado;
  p.aulaElegida = 0;
  EXPECT_EQ(Nivel(2, 2), 3);
  Ocupa(gAulas[0], kMisma, 3, 1);
  EXPECT_EQ(Nivel(2, 2), 0);
  // Nothing to look in.
  p.aulaElegida = kVacio;
  EXPECT_EQ(Nivel(2, 2), 3);
}

TEST_F(AlternanciaTest, SesionOCasillaFueraNoTienenAlternancia) {
  PonLinea0("", ' ', 2);
  Ocupa(gGrupos[0], kMisma, 1);
  Ocupa(gGrupos[0], kMisma, 3);
  EXPECT_EQ(NivelAlternancia(kRelleno, 2 * kMediasCargas, 2), 3);
  EXPECT_EQ(NivelAlternancia(-1, 2 * kMediasCargas, 2), 3);
  EXPECT_EQ(NivelAlternancia(gMaxSesiones, 2 * kMediasCargas, 2), 3);
  EXPECT_EQ(NivelAlternancia(kProbada, -1, 2), 3);
  EXPECT_EQ(NivelAlternancia(kProbada, 5 * kMediasCargas, 2), 3);
  EXPECT_EQ(NivelAlternancia(kProbada, 2 * kMediasCargas, 2), 0);
}

// Inside a search scope the days found are kept while nothing is placed or
// removed; what the scope places and removes counts at once. A ring longer
// than a short walk counts by any member, also its last.
TEST_F(AlternanciaTest, DentroDeUnaBusquedaSigueLoQueSeColocaYSeQuita) {
  PonLinea0("", ' ', 2);
  TSesion& misma = gSesiones[kMisma];
  misma.longitud = 2;
  // Ten fillers and, last, a MAT session of 1A.
  for (int s = 10; s <= 20; ++s) {
    PonSesion(s, s == 20 ? 0 : kVacio, 0, 0);
    gSesiones[s].siguiente = s == 10 ? 20 : s - 1;
  }
  gUltimaSesion = 20;
  {
    const AmbitoBusqueda ambito;
    EXPECT_EQ(Nivel(2, 2), 3);
    ColocaAnillo(kMisma, kMediasCargas + 2);
    EXPECT_EQ(Nivel(2, 2), 0) << "placed on the day before";
    QuitaAnillo(kMisma);
    EXPECT_EQ(Nivel(2, 2), 3) << "removed";
  }
  // Between two scopes anything may write cells: the next scope reads them.
  Ocupa(gGrupos[0], 15, 3);
  {
    const AmbitoBusqueda ambito;
    EXPECT_EQ(Nivel(2, 2), 0) << "the long ring's last member, on the day after";
  }
  // Each level keeps its own code.
  Limpia(gGrupos[0]);
  Ocupa(gGrupos[0], kMisma, 0);
  Ocupa(gGrupos[0], kMisma, 4);
  const AmbitoBusqueda ambito;
  EXPECT_EQ(Nivel(2, 1), 1);
  EXPECT_EQ(Nivel(2, 2), 3);
  EXPECT_EQ(Nivel(2, 1), 1);
}

TEST_F(AlternanciaTest, UnAnilloRotoNoSeRecorreSinFin) {
  PonLinea0("", ' ', 2);
  // 6 -> 7 -> 8 -> 7: the walk from 6 never comes back; 9 links outside the list.
  PonSesion(6, kVacio, kVacio, kVacio);
  PonSesion(7, kVacio, kVacio, kVacio);
  PonSesion(8, kVacio, kVacio, kVacio);
  PonSesion(9, kVacio, kVacio, kVacio);
  gSesiones[6].siguiente = 7;
  gSesiones[7].siguiente = 8;
  gSesiones[8].siguiente = 7;
  gSesiones[9].siguiente = -5;
  Ocupa(gGrupos[0], 6, 1);
  Ocupa(gGrupos[0], 9, 3);
  EXPECT_EQ(Nivel(2, 2), 3);
}

}  // namespace
