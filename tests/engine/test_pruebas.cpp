// The pre-generation checks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/cargas.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/pruebas.h"
#include "engine/textoclave.h"
#include "engine/validacion.h"
#include "engine/validacion_comun.h"
#include "fixtures/escuelas.h"
#include "platform/ui/recordingui.h"
#include "test_validacion_soporte.h"
#include "platform/text/literal_cp1252.h"

namespace {

using namespace validacion_prueba;
using V = std::vector<FilaError>;

class PruebasTest : public ValidacionTest {
 protected:
  void SetUp() override {
    ValidacionTest::SetUp();
    ReconstruyeBloques();
  }
  void TearDown() override {
    FijaAsignadorModelo(nullptr);
    LiberaArraysPruebas();
    ValidacionTest::TearDown();
  }

  // Pruebas with the warnings asked for and the question answered.
  int ConAdvertencias(platform::Answer respuesta = platform::Answer::Yes) {
    gPruebasCompletas = 1;
    ui.queueAnswer(respuesta);
    return Pruebas();
  }

  // The warnings: the rows after the heading "ADVERTENCIAS".
  V Advertencias() const {
    const auto it = std::find_if(destino.filas.begin(), destino.filas.end(),
                                 [](const FilaError& f) { return f.texto == "ADVERTENCIAS"; });
    if (it == destino.filas.end()) return {};
    return V(it + 1, destino.filas.end());
  }

  static int Indice(TEntidad* array, int cuenta, const char* abrev) {
    for (int i = 0; i < cuenta; ++i)
      if (std::strcmp(array[i].ABREV, abrev) == 0) return i;
    ADD_FAILURE() << abrev;
    return 0;
  }

  platform::RecordingUi ui;
  platform::ScopedUi instalada{ui};
};

// Subject MAT, group G1 of ESO 1, teacher P0, room A0, 5 days of 6 hours.
void EscuelaMinima() {
  Asignatura(0, "MAT");
  Grupo(0, "G1");
  Profe(0, "P0");
  Aula(0, "A0");
}

TLineaAsig& LineaMinima(int i, const char* nhoras, const char* sesi, const char* grupo = "G1",
                        const char* profe = "P0", const char* aula = "A0") {
  TLineaAsig& l = Linea(i, "MAT", grupo, profe, nhoras, sesi);
  CopiaTexto(l.AULA[0], aula);
  return l;
}

// G1 free only at the first medias half-slots of each of the 5 days of 6
// hours.
void GrupoLibreAlPrincipio(int medias) {
  std::fill(std::begin(gGrupos[0].cuadro), std::end(gGrupos[0].cuadro), 'x');
  for (int d = 0; d < 5; ++d) std::fill(gGrupos[0].cuadro + d * 12, gGrupos[0].cuadro + d * 12 + medias, '.');
}

TLineaAsig& ConexionPruebas(TLineaAsig& l, int ncon, const char* sesicon) {
  l.NCON = static_cast<std::int16_t>(ncon);
  CopiaTexto(l.SESICON, sesicon);
  return l;
}

TEST_F(PruebasTest, SinNombresDeAsignaturasNoHayNadaQueHacer) {
  VentanaGrabada ventana;
  FijaVentanaValidacion(&ventana);
  destino.filas.push_back({"vieja", "ASIG", 3, 0});
  gEstadoDocumento.ErrorAnotado();
  EXPECT_EQ(Pruebas(), 0);
  EXPECT_TRUE(destino.filas.empty());
  EXPECT_EQ(gHayErrores, 0);
  EXPECT_EQ(ventana.llamadas, (std::vector<std::string>{"AjustarPanelSol"}));
}

TEST_F(PruebasTest, SinLineasLoDice) {
  Asignatura(0, "MAT");
  EXPECT_EQ(Pruebas(), 0);
  EXPECT_EQ(destino.filas, (V{{"ERRORES:", "", -1, -1}, {"No hay asignaturas para colocar.", "", -1, -1}}));
  EXPECT_EQ(gHayErrores, 1);
}

// Hand-checked on the medium school (5 days of 7 hours, half-hour mode):
// group 1A has 29 hours outside its connection and the one hour of REL and
// VAL together, 60 half-hours; MAT01 teaches MAT (4 hours) to 1A..1D, 32;
// A01 holds the six subjects of 1A in its own room (17 hours) and the
// connection once, 36; the special rooms only take lines with alternatives,
// which no room's load counts. EF (2 hours) has three teachers for twenty
// groups, each taking the groups g with g * 3 / 20 equal to its number:
// EF01 the seven of 1A..2B, 28, EF03 the six of 3E..4E, 24; ING (3 hours)
// has four, ING01 the five of level 1, 30. MAT01 has Monday's first hour prohibited, 68
// usable half-slots of 70, and so has the first line; MAT04 only prefers not
// to teach Friday's last hour, which leaves its lines all 70.
TEST_F(PruebasTest, CargasYHuecosDeLaEscuelaMediana) {
  fixtures::LlenaEscuela(fixtures::Escuela::Mediana);
  EXPECT_EQ(Pruebas(), 1) << (destino.Problemas().empty() ? "" : destino.Problemas().front().texto);
  EXPECT_TRUE(destino.Problemas().empty());
  struct Carga {
    int* cargas;
    TEntidad* array;
    int cuenta;
    const char* abrev;
    int esperada;
  };
  const Carga cargas[] = {
      {gCargaGrupos, gGrupos, gNumGrupos, "1A", 60},  {gCargaGrupos, gGrupos, gNumGrupos, "4E", 60},
      {gCargaProfes, gProfes, gNumProfes, "MAT01", 32}, {gCargaProfes, gProfes, gNumProfes, "TUT02", 20},
      {gCargaAulas, gAulas, gNumAulas, "A01", 36},    {gCargaAulas, gAulas, gNumAulas, "LAB01", 0},
      {gCargaProfes, gProfes, gNumProfes, "EF01", 28},  {gCargaProfes, gProfes, gNumProfes, "EF03", 24},
      {gCargaProfes, gProfes, gNumProfes, "ING01", 30}, {gCargaAulas, gAulas, gNumAulas, "A20", 36},
      {gCargaAulas, gAulas, gNumAulas, "GIM01", 0},
  };
  for (const Carga& c : cargas) EXPECT_EQ(c.cargas[Indice(c.array, c.cuenta, c.abrev)], c.esperada) << c.abrev;
  // Teachers 0, 5, 10... have Monday's first hour prohibited; MAT04 (3) only
  // a preference. A connected line takes the grids of the whole connection:
  // REL and VAL of 1A have REL01 (40) among their teachers.
  EXPECT_EQ(Indice(gProfes, gNumProfes, "MAT04") % 5, 3);
  for (int i = 0; i < gNumLineas; ++i) {
    EXPECT_EQ(gOrdenLineas[i].linea, i);
    if (gLineas[i].NCON != kVacio) continue;
    const int esperados = gLineas[i].IdProfe % 5 == 0 ? 68 : 70;
    EXPECT_EQ(gOrdenLineas[i].usables, esperados) << gLineas[i].ASIG << " " << gLineas[i].GRUP;
  }
  EXPECT_EQ(Indice(gProfes, gNumProfes, "REL01"), 40);
  EXPECT_EQ(gOrdenLineas[11].usables, 68);  // REL of 1A
  EXPECT_EQ(gOrdenLineas[12].usables, 68);  // VAL of 1A
  EXPECT_EQ(gLineasConexion[1], 2.0f);
  EXPECT_EQ(gLineasConexion[21], 0.0f);
  EXPECT_EQ(gRelacionGrupos[0], 0.0f);  // the ratios belong to the warnings step
  EXPECT_EQ(gResolverClaves, 1);
}

// The medium school with the warnings. Usable half-slots of 70: MAT01 68
// (Monday's first hour prohibited), MAT04 70 (its condition only prefers),
// every group and room 70. No load exceeds them; every line and every hour
// has room enough (at most five of a group's twelve line units lose
// Monday's first hour; nine of 44 teachers against 20 groups); REL and VAL
// of each group, taught at once by two teachers, split the group between
// its own room and the room for split groups. Nothing to warn of.
TEST_F(PruebasTest, LaEscuelaMedianaConAdvertencias) {
  fixtures::LlenaEscuela(fixtures::Escuela::Mediana);
  EXPECT_EQ(ConAdvertencias(), 1);
  struct Relacion {
    float* relaciones;
    TEntidad* array;
    int cuenta;
    const char* abrev;
    float esperada;
  };
  const Relacion relaciones[] = {
      {gRelacionGrupos, gGrupos, gNumGrupos, "1A", 60.0f / 70.0f},
      {gRelacionProfes, gProfes, gNumProfes, "MAT01", 32.0f / 68.0f},
      {gRelacionProfes, gProfes, gNumProfes, "MAT04", 32.0f / 70.0f},
      {gRelacionAulas, gAulas, gNumAulas, "A01", 36.0f / 70.0f},
      {gRelacionAulas, gAulas, gNumAulas, "DES01", 40.0f / 70.0f},
      {gRelacionAulas, gAulas, gNumAulas, "LAB01", 0.0f},
  };
  for (const Relacion& r : relaciones)
    EXPECT_FLOAT_EQ(r.relaciones[Indice(r.array, r.cuenta, r.abrev)], r.esperada) << r.abrev;
  EXPECT_EQ(Advertencias(), V{});
  EXPECT_EQ(ui.pumpCount(), 0);  // the tables cannot change under the checks
}

TEST_F(PruebasTest, SinComprobacionesNoHayAdvertencias) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  EXPECT_EQ(ConAdvertencias(platform::Answer::No), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, platform::cp1252(" ¿ HACER COMPROBACIONES ? "));
  EXPECT_EQ(ui.messages()[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(ui.messages()[0].caption, gTituloAtencion);
  EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Question);
  EXPECT_TRUE(Advertencias().empty());
  EXPECT_TRUE(std::none_of(destino.filas.begin(), destino.filas.end(),
                           [](const FilaError& f) { return f.texto == "ADVERTENCIAS"; }));
}

// The small school as it was first written, with VAL in the group's own
// room beside REL, taught at the same time by another teacher: one warning
// per group, at VAL. Where VAL has its room for split groups, none.
TEST_F(PruebasTest, LaEscuelaPequenaConAdvertencias) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  EXPECT_EQ(ConAdvertencias(), 1);
  EXPECT_EQ(Advertencias(), V{});
  for (int g = 0; g < 4; ++g) CopiaTexto(gLineas[g * 13 + 12].AULA[0], gLineas[g * 13 + 11].AULA[0]);
  EXPECT_EQ(ConAdvertencias(), 0);
  const char* texto = platform::cp1252("Revise la conexión nº %d. Asigs.en conexión tienen igual aula y distinto profesor. Línea nº %d.");
  V esperadas;
  for (int g = 0; g < 4; ++g) {
    const int linea = g * 13 + 12;
    esperadas.push_back({FormateaMensaje(texto, {g + 1, linea + 1}), "ASIG", linea, -1});
  }
  EXPECT_EQ(Advertencias(), esperadas);
  EXPECT_EQ(ui.lastStatus(), " - Trabajando . . .");
  EXPECT_FLOAT_EQ(gRelacionGrupos[0], 1.0f);  // 60 half-hours of class in 60
  EXPECT_FLOAT_EQ(gRelacionProfes[0], 32.0f / 58.0f);
}

TEST_F(PruebasTest, AdvertenciasDeCadaCaso) {
  struct Caso {
    const char* nombre;
    void (*prepara)();
    V esperadas;
    int resultado = 0;  // warnings that name no row leave generation free
  };
  const Caso casos[] = {
      {"un grupo con 20 medias horas libres y 24 de clase",
       [] {
         GrupoLibreAlPrincipio(4);
         LineaMinima(0, "6", "111111");
         LineaMinima(1, "6", "111111");
       },
       {{platform::cp1252("Nº de huecos menor que nº de horas de clase en grupo:  G1"), "GRUPOS", 0, -1},
        {platform::cp1252("Nº de h. de clase mayor que nº de h. permit. en grupo  G1"), "GRUPOS", 0, -1},
        {platform::cp1252("Nº de h. de clase mayor que nº de h. permit. en prof.  P0"), "PROFES", 0, -1},
        {platform::cp1252("Nº de h. de clase mayor que nº de h. permit. en aula  A0"), "AULAS", 0, -1}}},
      {platform::cp1252("una sesión de dos horas en días de tres medias horas libres"),
       [] {
         GrupoLibreAlPrincipio(3);
         LineaMinima(0, "4", "211");
       },
       {{platform::cp1252("No cabe la sesión de 2.0 horas de la asig. nº 1"), "ASIG", 0, -1}}},
      {platform::cp1252("dos días libres para tres sesiones conectadas"),
       [] {
         TLineaAsig& l = ConexionPruebas(LineaMinima(0, "3", "111"), 4, "111");
         std::fill(std::begin(l.cuadro), std::end(l.cuadro), 'x');
         std::fill(l.cuadro, l.cuadro + 24, '.');
         ConexionPruebas(LineaMinima(1, "3", "111", "G2", "P1", "A1"), 4, "111");
       },
       {{platform::cp1252("Nº de dias libres insuf. para las sesiones de asig nº  1"), "ASIG", 0, -1},
        {platform::cp1252("Nº de dias libres insuf. para las sesiones de asig nº  2"), "ASIG", 1, -1}}},
      {platform::cp1252("conexión 5 con la misma aula y dos profesores"),
       [] {
         ConexionPruebas(LineaMinima(0, "1", "1"), 5, "1");
         ConexionPruebas(LineaMinima(1, "1", "1", "G2", "P1"), 5, "1");
         ConexionPruebas(LineaMinima(2, "1", "1", "G3", "P0"), 5, "1");
       },
       {{platform::cp1252("Revise la conexión nº 5. Asigs.en conexión tienen igual aula y distinto profesor. Línea nº 2."), "ASIG", 1,
         -1},
        {platform::cp1252("Revise la conexión nº 5. Asigs.en conexión tienen igual aula y distinto profesor. Línea nº 3."), "ASIG", 2,
         -1}}},
      {platform::cp1252("nadie enseña el lunes a primera hora"),
       [] {
         for (int p = 0; p < 3; ++p) std::fill(gProfes[p].cuadro, gProfes[p].cuadro + 2, 'x');
         LineaMinima(0, "1", "1");
       },
       {{platform::cp1252("Nº de asig. permitidas ['.' o 'p'] en grupo G1, dia LUNES a hora: 1.0 es 0"), "GRUPOS", 0, -1},
        {platform::cp1252("Nº de grup. permit. menor nº de prof. permit. en LUNES hora: 1.0"), "", -1, -1}}},
      {"un aula cerrada ('0') casi toda la semana",
       [] {
         std::fill(gAulas[0].cuadro, gAulas[0].cuadro + 60, '0');
         std::fill(gAulas[0].cuadro, gAulas[0].cuadro + 4, '.');
         LineaMinima(0, "2", "11");
         LineaMinima(1, "2", "11", "G2", "P1");
       },
       {{platform::cp1252("Nº de huecos menor que nº de horas de clase en aula:  A0"), "AULAS", 0, -1},
        {platform::cp1252("Nº de h. de clase mayor que nº de h. permit. en aula  A0"), "AULAS", 0, -1}}},
      {platform::cp1252("una línea que sólo puede ir en media hora del lunes"),
       [] {
         TLineaAsig& l = LineaMinima(0, "1", "1");
         std::fill(std::begin(l.cuadro), std::end(l.cuadro), 'x');
         l.cuadro[0] = '.';
         // Three more lines of the group allowed everywhere: no hour with
         // fewer than three allowed lines.
         const char* otras[] = {"LEN", "ING", "HIS"};
         for (int i = 1; i <= 3; ++i) {
           Asignatura(i, otras[i - 1]);
           Linea(i, otras[i - 1], "G1", i == 2 ? "P2" : "P1", "1", "1");
           CopiaTexto(gLineas[i].AULA[0], "A0");
         }
       },
       {{platform::cp1252("Nº de huecos insuficiente para asig. nº  1"), "ASIG", 0, -1},
        {platform::cp1252("No cabe la sesión de 1.0 horas de la asig. nº 1"), "ASIG", 0, -1}}},
      {platform::cp1252("una sesión de dos horas tras una sesión por día"),
       [] {
         GrupoLibreAlPrincipio(3);
         LineaMinima(0, "7", "111112");
       },
       {{platform::cp1252("No cabe la sesión de 2.0 horas de la asig. nº 1"), "ASIG", 0, -1}}},
      {platform::cp1252("más grupos que profesores libres el lunes a primera hora"),
       [] {
         std::fill(gProfes[2].cuadro, gProfes[2].cuadro + 2, 'x');
         LineaMinima(0, "1", "1");
       },
       {{platform::cp1252("Nº de grup. permit. menor nº de prof. permit. en LUNES hora: 1.0"), "", -1, -1}},
       1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    EscuelaMinima();
    Grupo(1, "G2", "ESO", "1", "B");
    Grupo(2, "G3", "ESO", "1", "C");
    Profe(1, "P1");
    Profe(2, "P2");
    Aula(1, "A1");
    destino.filas.clear();
    c.prepara();
    EXPECT_EQ(ConAdvertencias(), c.resultado);
    EXPECT_EQ(Advertencias(), c.esperadas);
    EXPECT_EQ(destino.filas.size(), c.esperadas.size() + 7)  // the seven headings
        << ::testing::PrintToString(destino.filas);
  }
}

TEST_F(PruebasTest, SinHuecosNoSeDivide) {
  EscuelaMinima();
  std::fill(std::begin(gGrupos[0].cuadro), std::end(gGrupos[0].cuadro), 'x');
  LineaMinima(0, "2", "11");
  EXPECT_EQ(ConAdvertencias(), 0);
  EXPECT_EQ(gRelacionGrupos[0], 0.0f);
  EXPECT_FLOAT_EQ(gRelacionProfes[0], 4.0f / 60.0f);
  const V avisos = Advertencias();
  ASSERT_FALSE(avisos.empty());
  EXPECT_EQ(avisos.front(), (FilaError{platform::cp1252("Nº de huecos menor que nº de horas de clase en grupo:  G1"), "GRUPOS", 0, -1}));
}

// A0 is closed ('0') but for four half-slots and holds two lines of two
// hours: a load of 8 against 4.
TEST_F(PruebasTest, UnAulaConMasCargaQueHuecos) {
  EscuelaMinima();
  Grupo(1, "G2", "ESO", "1", "B");
  Profe(1, "P1");
  std::fill(gAulas[0].cuadro, gAulas[0].cuadro + 60, '0');
  std::fill(gAulas[0].cuadro, gAulas[0].cuadro + 4, '.');
  LineaMinima(0, "2", "11");
  LineaMinima(1, "2", "11", "G2", "P1");
  EXPECT_EQ(ConAdvertencias(), 0);
  EXPECT_EQ(gCargaAulas[0], 8);
  EXPECT_FLOAT_EQ(gRelacionAulas[0], 2.0f);
  const V avisos = Advertencias();
  EXPECT_NE(std::find(avisos.begin(), avisos.end(),
                      FilaError{platform::cp1252("Nº de huecos menor que nº de horas de clase en aula:  A0"), "AULAS", 0, -1}),
            avisos.end());
}

// The arrays outlive a run (the line ordering keeps some for the
// generator); a later run must not inherit what an earlier one wrote.
TEST_F(PruebasTest, OtraPasadaNoHeredaLosValoresDeLaAnterior) {
  EscuelaMinima();
  Grupo(1, "G2", "ESO", "1", "B");
  Profe(1, "P1");
  Aula(1, "A1");
  LineaMinima(0, "2", "11");
  LineaMinima(1, "1", "1", "G2", "P1", "A1");
  EXPECT_EQ(ConAdvertencias(), 1);
  EXPECT_EQ(gCargaGrupos[1], 2);
  EXPECT_EQ(gOrdenLineas[1].usables, 60);
  EXPECT_FLOAT_EQ(gRelacionGrupos[0], 4.0f / 60.0f);
  gLineas[1].ID = kVacio;
  gGrupos[1].ID = kVacio;
  gPruebasCompletas = 0;
  EXPECT_EQ(Pruebas(), 1);
  EXPECT_EQ(gCargaGrupos[0], 4);
  EXPECT_EQ(gCargaGrupos[1], 0);
  EXPECT_EQ(gCargaProfes[1], 0);
  EXPECT_EQ(gOrdenLineas[1].usables, 0);
  EXPECT_EQ(gRelacionGrupos[0], 0.0f);  // only a run with warnings writes it
}

// Counts beyond the capacities, unresolved and indeterminate keys,
// connection numbers at the end of their range and beyond it: nothing is read outside an
// array (the sanitizer build watches) and the run ends with errors.
TEST_F(PruebasTest, DatosFueraDeRango) {
  EscuelaMinima();
  LineaMinima(0, "2", "11");
  LineaMinima(1, "1", "1", "ZZ", "*", "QQ");
  ConexionPruebas(LineaMinima(2, "1", "1"), gMaxConexiones - 1, "1");
  ConexionPruebas(LineaMinima(3, platform::cp1252("9½"), platform::cp1252("9½"), "G1", "P0", "A0"), gMaxConexiones - 1, platform::cp1252("9½"));
  ConexionPruebas(LineaMinima(4, "1", "1"), -3, "1");
  ConexionPruebas(LineaMinima(5, "1", "1"), 30000, "1");
  gNumGrupos = gMaxGrupos + 7;
  gNumProfes = gMaxProfes + 1000;
  gNumAulas = gMaxAulas + 3;
  EXPECT_EQ(ConAdvertencias(), 0);
  EXPECT_GT(gCargaGrupos[0], 0);
  EXPECT_FALSE(destino.Problemas().empty());
  // The warnings ran to the end: the longest session there is, 9½ hours,
  // fits in no day of 6.
  EXPECT_EQ(Advertencias(), (V{{platform::cp1252("No cabe la sesión de 9.5 horas de la asig. nº 4"), "ASIG", 3, -1}}));
}

TEST_F(PruebasTest, LasLineasSeNumeranEnElOrdenDeSuTablaYSeCompletaAsigProf) {
  EscuelaMinima();
  LineaMinima(0, "1", "1");
  LineaMinima(1, "1", "1");
  LineaMinima(2, "1", "1", "G1", "*");
  CopiaTexto(gLineas[1].ASIG, "XX");
  RecorridoDado recorrido;
  recorrido.ordenes = {{TablaTrabajo::Asig, {2, 1, 0}}};
  FijaRecorridoTablas(&recorrido);
  EXPECT_EQ(Pruebas(), 0);
  EXPECT_EQ(gDatosLineas[2].numero, 1);
  EXPECT_EQ(gDatosLineas[0].numero, 3);
  EXPECT_EQ(recorrido.asigProfEscritas, 1);
  EXPECT_EQ(gNumAsigProf, 1);
  EXPECT_EQ(destino.Problemas(), (V{{platform::cp1252("Asignatura desconocida en línea nº 2"), "ASIG", 1, 0},
                                    {platform::cp1252("Profesor '*' no definido en asig. de profesores en línea nº 1"), "ASIG", 0, 8},
                                    {platform::cp1252("No se ha asignado ningún Nº de grupos en línea nº 1"), "ASIGPROF", 0, 0},
                                    {platform::cp1252("No se ha asignado ningún profesor en línea nº 1"), "ASIGPROF", 0, 0},
                                    {platform::cp1252("Suma de grupos en línea 1 incorrecto (puestos: 0; en asignaturas:1)"),
                                     "ASIGPROF", 0, 0}}));
}

// ---- memory ----

std::size_t gTamanoQueFalla = 0;
int gFallosPendientes = 0;

// Fails the n-th allocation of the size given; every other one succeeds.
void* FallaConTamano(std::size_t bytes) {
  if (bytes == gTamanoQueFalla && --gFallosPendientes == 0) return nullptr;
  return std::calloc(1, bytes);
}

TEST_F(PruebasTest, SinMemoriaParaLosResumenes) {
  const std::size_t resumen = sizeof(TResumenPref) * 5 * 6;
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    VaciaTodo();
    EscuelaMinima();
    LineaMinima(0, "2", "11");
    ui.clear();
    gTamanoQueFalla = resumen;
    gFallosPendientes = n;
    FijaAsignadorModelo(FallaConTamano);
    EXPECT_EQ(ConAdvertencias(), 0);
    FijaAsignadorModelo(nullptr);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].text, "MEMORIA INSUFICIENTE EN PRUEBAS " + std::to_string(n));
  }
}

// Key resolution runs three times (numbering, the keys themselves, the
// second numbering of the warnings); when it fails Pruebas stops there with
// the rows written so far. Connection 5 lists two lines: its line list is
// the only block of 3 ints resolution allocates.
TEST_F(PruebasTest, SinMemoriaParaResolverLasClavesSeDetiene) {
  const char* ultimaFila[] = {"ERRORES:", "EN AULAS: ", "ADVERTENCIAS"};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    VaciaTodo();
    EscuelaMinima();
    Grupo(1, "G2", "ESO", "1", "B");
    Profe(1, "P1");
    ConexionPruebas(LineaMinima(0, "1", "1"), 5, "1");
    ConexionPruebas(LineaMinima(1, "1", "1", "G2", "P1"), 5, "1");
    destino.filas.clear();
    ui.clear();
    gTamanoQueFalla = 3 * sizeof(std::int32_t);
    gFallosPendientes = n;
    FijaAsignadorModelo(FallaConTamano);
    EXPECT_EQ(ConAdvertencias(), 0);
    FijaAsignadorModelo(nullptr);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text, "MEMORIA INSUFICIENTE EN ASIGNACLAV 2");
    ASSERT_FALSE(destino.filas.empty());
    EXPECT_EQ(destino.filas.back().texto, ultimaFila[n - 1]);
  }
}

TEST_F(PruebasTest, SinMemoriaParaLosArraysNoQuedaNinguno) {
  EscuelaMinima();
  LineaMinima(0, "2", "11");
  gTamanoQueFalla = sizeof(float) * gMaxConexiones;
  gFallosPendientes = 1;
  FijaAsignadorModelo(FallaConTamano);
  EXPECT_EQ(Pruebas(), 0);
  FijaAsignadorModelo(nullptr);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "MEMORIA INSUFICIENTE EN NUMERAR 4");
  EXPECT_EQ(gResolverClaves, 1);  // keys can still be resolved after the failure
  for (const void* p : {static_cast<const void*>(gCargaGrupos), static_cast<const void*>(gRelacionGrupos),
                        static_cast<const void*>(gOrdenLineas), static_cast<const void*>(gLineasConexion)})
    EXPECT_EQ(p, nullptr);
  EXPECT_EQ(ReservaArraysPruebas(), 1);
  EXPECT_NE(gLineasConexion, nullptr);
}

// ---- the example schools ----

// Every example school passes its own checks as a planner runs them before
// generating: the validators, the time frames, and every warning of the
// pre-generation checks with the question answered Sí. Nothing but the
// headings is written.
class EscuelasConComprobacionesTest : public PruebasTest, public ::testing::WithParamInterface<fixtures::Escuela> {};

// The heading rows the checks write: each validator's, the errors' and the
// warnings'.
bool EsCabecera(const FilaError& f) {
  static const std::set<std::string> kCabeceras = {
      "ERRORES:",        "EN NOMBRES DE ASIGNATURAS", "EN ASIGNATURAS", "EN ASIGNATURAS DE PROFESORES",
      "EN GRUPOS:",      "EN PROFESORES:",            "EN AULAS:",      "EN MARCOS HORARIOS",
      "ADVERTENCIAS"};
  std::string texto = f.texto;
  while (!texto.empty() && texto.back() == ' ') texto.pop_back();
  return f.linea == -1 && f.item == -1 && kCabeceras.contains(texto);
}

TEST_P(EscuelasConComprobacionesTest, NoDanNingunaFila) {
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(GetParam()));
  EXPECT_EQ(ConAdvertencias(), 1);
  CompruebaMarcosHorarios();
  V filas = destino.filas;
  std::erase_if(filas, EsCabecera);
  for (const FilaError& f : filas) ADD_FAILURE() << f;
  EXPECT_EQ(gHayErrores, 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, platform::cp1252(" ¿ HACER COMPROBACIONES ? "));
}

std::string NombreEscuela(const ::testing::TestParamInfo<fixtures::Escuela>& info) {
  constexpr const char* kNombres[] = {"Pequena", "Mediana", "Grande", "Anillos"};
  return kNombres[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Todas, EscuelasConComprobacionesTest,
                         ::testing::Values(fixtures::Escuela::Pequena, fixtures::Escuela::Mediana,
                                           fixtures::Escuela::Grande, fixtures::Escuela::Anillos),
                         NombreEscuela);

}  // namespace
