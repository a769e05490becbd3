// The line ordering (Numerar) and the session list (Apila).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "engine/apila.h"
#include "engine/cargas.h"
#include "engine/claves.h"
#include "engine/combinatoria.h"
#include "engine/disponibilidad.h"
#include "engine/numerar.h"
#include "engine/patrones.h"
#include "engine/pruebas.h"
#include "engine/textoclave.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/ui/recordingui.h"
#include "test_validacion_soporte.h"
#include "platform/text/literal_cp1252.h"

namespace {

using namespace validacion_prueba;
using fixtures::Escuela;

// ---- the generator's table, as the generator will hand it over ----

int* gTablaGenerador = nullptr;

int ReservaTablaGenerador() {
  LiberaMemoriaModelo(gTablaGenerador);
  gTablaGenerador = static_cast<int*>(ReservaMemoriaModelo(sizeof(int) * (gNumAulas + 5)));
  if (gTablaGenerador) return 1;
  AvisoMemoria("EN NUMERAR 6");
  return 0;
}

void LiberaTablaGenerador() {
  LiberaMemoriaModelo(gTablaGenerador);
  gTablaGenerador = nullptr;
}

// Fails the allocation numbered gFallaEn (from 1); every other one succeeds.
int gAsignaciones = 0;
int gFallaEn = 0;
void* FallaEnLaEnesima(std::size_t bytes) {
  if (++gAsignaciones == gFallaEn) return nullptr;
  return std::calloc(1, bytes);
}

class ApilaTest : public ValidacionTest {
 protected:
  void SetUp() override {
    ValidacionTest::SetUp();
    ReconstruyeBloques();
    FijaTablasGenerador({ReservaTablaGenerador, LiberaTablaGenerador});
  }
  void TearDown() override {
    FijaAsignadorModelo(nullptr);
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    ValidacionTest::TearDown();
  }

  // Apila over the lines in index order, without the checks.
  static int ApilaEnOrdenDeLineas() {
    if (!AsignaClav() || !ReservaArraysPruebas()) return 0;
    for (int i = 0; i < gNumLineas; ++i) gOrdenLineas[i].linea = i;
    return Apila();
  }

  static std::vector<const void*> Arrays() {
    return {gAlumnosAnillo,  gPonderacionGrupos, gCargaGrupos,    gCargaProfes,
            gCargaAulas,     gRelacionGrupos,    gRelacionProfes, gRelacionAulas,
            gLineasConexion, gOrdenLineas,       gTablaGenerador};
  }

  std::vector<std::string> Estados() const {
    std::vector<std::string> estados;
    for (const auto& e : ui.events())
      if (e.kind == platform::RecordingUi::Event::Status) estados.push_back(e.text);
    return estados;
  }

  platform::RecordingUi ui;
  platform::ScopedUi instalada{ui};
};

// ---- what the tests compare ----

// Every field Apila writes, for comparing two session lists.
std::string Describe(const TSesion& s) {
  std::string t;
  for (long v : {long{s.linea},        long{s.asig},         long{s.grupo},
                 long{s.profe},        long{s.profeElegido}, long{s.profeElegidoGuardado},
                 long{s.aula},         long{s.aulaElegida},  long{s.aulaElegidaGuardada},
                 long{s.grupoReasig},  long{s.profeReasig},  long{s.aulaReasig},
                 long{s.filaAsigProf}, long{s.siguiente},    long{s.flags},
                 long{s.posicion},     long{s.longitud},     long{s.alumnos},
                 long{s.tipo},         long{s.desplBloque},  long{s.desplSegmento},
                 long{s.segmentos},    long{s.numBloque},    long{s.edificio},
                 long{s.NCON},         long{s.NCONFLEX},     long{s.NIVELCON},
                 long{s.disgregada},   long{s.filaMatriz},   long{s.columnaMatriz},
                 long{s.marco}})
    t += std::to_string(v) + ' ';
  return t;
}

std::vector<std::string> Lista() {
  std::vector<std::string> lista;
  for (int s = 0; s <= gUltimaSesion; ++s) lista.push_back(Describe(gSesiones[s]));
  return lista;
}

// A session in short: "line:offset/segments>next@row,col" (line "-" for a
// filler), with its length when it is not a whole hour.
std::string Corta(int s) {
  const TSesion& x = gSesiones[s];
  std::string t = x.linea == kVacio ? "-" : std::to_string(x.linea);
  t += ':' + std::to_string(x.desplSegmento) + '/' + std::to_string(x.segmentos);
  t += '>' + std::to_string(x.siguiente) + '@' + std::to_string(x.filaMatriz) + ',' +
       std::to_string(x.columnaMatriz);
  return t;
}

std::vector<std::string> ListaCorta() {
  std::vector<std::string> lista;
  for (int s = 0; s <= gUltimaSesion; ++s) lista.push_back(Corta(s));
  return lista;
}

// Every ring is a run of consecutive members whose first links to its last
// and every other member to the one before; returns the first members.
std::vector<int> CompruebaAnillos() {
  std::vector<int> primeras;
  for (int s = 0; s <= gUltimaSesion;) {
    const int ultima = gSesiones[s].siguiente;
    EXPECT_GE(ultima, s);
    EXPECT_LE(ultima, gUltimaSesion);
    if (ultima < s || ultima > gUltimaSesion) return primeras;
    for (int m = s + 1; m <= ultima; ++m) EXPECT_EQ(gSesiones[m].siguiente, m - 1) << m;
    for (int m = s; m <= ultima; ++m) EXPECT_EQ(gSesiones[m].posicion, kSinPosicion) << m;
    primeras.push_back(s);
    s = ultima + 1;
  }
  return primeras;
}

// ---- the difficulty key, computed here from its definition ----

struct Entradas {
  std::vector<int> usables;
  std::vector<float> lineasConexion, grupos, profes, aulas;
};

std::vector<float> Copia(const float* p, int n) { return std::vector<float>(p, p + n); }

// What the checks leave for the ordering (they run again inside Numerar).
Entradas EntradasDeLasPruebas() {
  Entradas e;
  for (int i = 0; i < gNumLineas; ++i) e.usables.push_back(gOrdenLineas[i].usables);
  e.lineasConexion = Copia(gLineasConexion, gMaxConexiones);
  e.grupos = Copia(gRelacionGrupos, gNumGrupos);
  e.profes = Copia(gRelacionProfes, gNumProfes);
  e.aulas = Copia(gRelacionAulas, gNumAulas);
  return e;
}

float Termino(const std::vector<float>& relaciones, int indice) {
  if (indice == kIndeterminado) return 0.5f;
  return indice >= 0 && indice < static_cast<int>(relaciones.size()) ? relaciones[indice] : 0.0f;
}

float ClaveEsperada(int i, const Entradas& e) {
  const TLineaAsig& l = gLineas[i];
  const float usables = e.usables[i] == 0 ? 1.0f : static_cast<float>(e.usables[i]);
  const float p = static_cast<float>(LeeHoras(l.NHORAS)) / usables;
  float clave = p >= 1 ? p * 20 : p >= 0.5f ? p * 10 : p * 2;
  if (l.NCON != kVacio) clave += e.lineasConexion[l.NCON];
  if (l.NCONFLEX != kVacio) clave += 2 * e.lineasConexion[l.NCONFLEX];
  bool aulaComodin = false;
  for (const auto& aula : l.AULA) aulaComodin = aulaComodin || std::strchr(aula, '*');
  const float g = l.GRUP[0] ? Termino(e.grupos, l.IdGrupo) : 0.0f;
  const float t = l.PROF[0] && std::strcmp(l.PROF, "*") != 0 ? Termino(e.profes, l.IdProfe) : 0.0f;
  const float r = l.AULA[0][0] && !aulaComodin ? Termino(e.aulas, l.IdAula) : 0.0f;
  return clave + DificultadLinea(i) + g + t + r;
}

// The order the Shell sort leaves keys given in line order.
std::vector<int> OrdenEsperado(const std::vector<float>& claves) {
  std::vector<int> orden(claves.size());
  std::iota(orden.begin(), orden.end(), 0);
  OrdenaShell(
      static_cast<int>(orden.size()),
      [&](int a, int b) {
        return claves[orden[a]] > claves[orden[b]] ? 1 : claves[orden[a]] < claves[orden[b]] ? -1 : 0;
      },
      [&](int a, int b) { std::swap(orden[a], orden[b]); });
  return orden;
}

// Numerar on a school: the entries hold the keys computed here, in the
// order the Shell sort gives them.
void CompruebaOrden(int conAdvertencias, platform::RecordingUi& ui) {
  gPruebasCompletas = static_cast<std::uint8_t>(conAdvertencias);
  if (conAdvertencias) ui.queueAnswer(platform::Answer::Yes);
  ASSERT_EQ(Pruebas(), 1);
  const Entradas e = EntradasDeLasPruebas();
  if (conAdvertencias) {
    EXPECT_GT(e.grupos[0], 0.0f);
  }
  std::vector<float> claves;
  for (int i = 0; i < gNumLineas; ++i) claves.push_back(ClaveEsperada(i, e));
  if (conAdvertencias) ui.queueAnswer(platform::Answer::Yes);
  ASSERT_EQ(Numerar(), 1);
  const std::vector<int> orden = OrdenEsperado(claves);
  for (int k = 0; k < gNumLineas; ++k) {
    EXPECT_EQ(gOrdenLineas[k].linea, orden[k]) << k;
    EXPECT_FLOAT_EQ(gOrdenLineas[k].clave, claves[gOrdenLineas[k].linea]) << k;
    if (k > 0) {
      EXPECT_LE(gOrdenLineas[k - 1].clave, gOrdenLineas[k].clave) << k;
    }
  }
  EXPECT_FALSE(std::is_sorted(orden.begin(), orden.end()));  // the order is not the lines' own
}

// ---- the ordering on the example schools ----

class ApilaEscuelasTest : public ApilaTest, public ::testing::WithParamInterface<Escuela> {
 protected:
  void SetUp() override {
    ApilaTest::SetUp();
    fixtures::LlenaEscuela(fixtures::EscuelaEntera(GetParam()));
  }
};

TEST_P(ApilaEscuelasTest, NumerarOrdenaPorDificultadAscendente) {
  TAsigProf& fila = gAsigProf[gMaxAsigProf - 1];
  fila.gruposUsados[kColumnasAsigProf - 1] = 7;  // left by an earlier run
  CompruebaOrden(0, ui);
  EXPECT_EQ(fila.gruposUsados[kColumnasAsigProf - 1], 0);
  for (float* ratio : {gRelacionGrupos, gRelacionProfes, gRelacionAulas, gLineasConexion})
    EXPECT_EQ(ratio, nullptr);
  for (const void* p : {static_cast<const void*>(gAlumnosAnillo), static_cast<const void*>(gCargaGrupos),
                        static_cast<const void*>(gTablaGenerador), static_cast<const void*>(gOrdenLineas)})
    EXPECT_NE(p, nullptr);
  for (int g = 0; g < gNumGrupos; ++g)
    EXPECT_EQ(gPonderacionGrupos[g], PonderacionGrupo(g, gCargaGrupos[g])) << g;
  const std::string organizando = "-Un momento... organizando";
  const std::vector<std::string> estados = Estados();
  EXPECT_NE(std::find(estados.begin(), estados.end(), organizando + " 1"), estados.end());
  EXPECT_EQ(ui.lastStatus(), organizando + " 2");
}

// The fixtures' list is Apila's in line order, and leaves nothing of the
// ordering allocated.
TEST_P(ApilaEscuelasTest, EnOrdenDeLineasComoElConstructorDeLosFixtures) {
  ASSERT_EQ(Numerar(), 1);
  for (int i = 0; i < gNumLineas; ++i) gOrdenLineas[i].linea = i;
  ASSERT_EQ(Apila(), 1);
  const std::vector<std::string> propia = Lista();
  LiberaArraysNumerar();
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  EXPECT_EQ(propia, Lista());
  EXPECT_GT(propia.size(), 100u);
  for (const void* p : {static_cast<const void*>(gOrdenLineas), static_cast<const void*>(gAlumnosAnillo),
                        static_cast<const void*>(gCargaGrupos), static_cast<const void*>(gPonderacionGrupos)})
    EXPECT_EQ(p, nullptr);
}

// In the difficulty order the hardest lines come last, every ring keeps its
// layout, and the rings are the same as in line order.
TEST_P(ApilaEscuelasTest, EnOrdenDeDificultadLasMasDificilesAlFinal) {
  ASSERT_EQ(Numerar(), 1);
  std::vector<int> orden;
  for (int k = 0; k < gNumLineas; ++k) orden.push_back(gOrdenLineas[k].linea);
  ASSERT_EQ(Apila(), 1);
  EXPECT_EQ(gOrdenLineas, nullptr);
  EXPECT_EQ(gHaySolucion, 1);
  EXPECT_EQ(ui.lastStatus(), "");
  const std::vector<int> primeras = CompruebaAnillos();
  // Sessions outside connections follow the order of their lines.
  std::vector<int> rango(gNumLineas);
  for (int k = 0; k < gNumLineas; ++k) rango[orden[k]] = k;
  int anterior = -1;
  for (int s = 0; s <= gUltimaSesion; ++s) {
    const TSesion& x = gSesiones[s];
    if (x.linea == kVacio || x.NCON != kVacio || x.NCONFLEX != kVacio) continue;
    EXPECT_GE(rango[x.linea], anterior) << s;
    anterior = rango[x.linea];
  }
  // The same rings as the fixtures' builder, in another order.
  auto anillos = [](const std::vector<int>& primeras) {
    std::vector<std::string> r;
    for (int p : primeras) {
      std::string t;
      for (int m = p; m <= gSesiones[p].siguiente; ++m) {
        TSesion x = gSesiones[m];
        x.siguiente = m - p;
        x.numBloque = x.numBloque == kVacio ? 0 : 1;  // block numbers follow the order
        t += Describe(x) + '|';
      }
      r.push_back(t);
    }
    std::sort(r.begin(), r.end());
    return r;
  };
  const std::vector<std::string> propios = anillos(primeras);
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  EXPECT_EQ(propios, anillos(CompruebaAnillos()));
}

std::string NombrePruebaApila(const ::testing::TestParamInfo<Escuela>& info) {
  constexpr const char* kNombres[] = {"Pequena", "Mediana", "Grande", "Anillos"};
  return kNombres[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Todas, ApilaEscuelasTest,
                         ::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande,
                                           Escuela::Anillos),
                         NombrePruebaApila);

// ---- hand-made patterns ----

// Subject MAT, group G1, teachers P0..P9, room A0 in building 'B'.
void EscuelaMinimaApila() {
  Asignatura(0, "MAT");
  Grupo(0, "G1");
  for (int p = 0; p < 10; ++p) Profe(p, ("P" + std::to_string(p)).c_str());
  Aula(0, "A0");
  std::strcpy(gAulas[0].EDIFICIO(), "B");
}

TLineaAsig& LineaMinimaApila(int i, const char* sesi, const char* prof = "P0", const char* nhoras = "1") {
  TLineaAsig& l = Linea(i, "MAT", "G1", prof, nhoras, sesi);
  CopiaTexto(l.AULA[0], "A0");
  return l;
}

TLineaAsig& Conectada(int i, const char* sesi, const char* sesicon, const char* prof, int ncon,
                      int nconflex = kVacio, int nivel = kVacio) {
  TLineaAsig& l = LineaMinimaApila(i, sesi, prof);
  CopiaTexto(l.SESICON, sesicon);
  l.NCON = static_cast<std::int16_t>(ncon);
  l.NCONFLEX = static_cast<std::int16_t>(nconflex);
  l.NIVELCON = static_cast<std::int16_t>(nivel);
  return l;
}

// With the warnings asked for, the ratios of groups, teachers and rooms
// join the keys.
TEST_F(ApilaTest, ConAdvertenciasLasRelacionesEntranEnLaClave) {
  EscuelaMinimaApila();
  Grupo(1, "G2");
  Aula(1, "A1");
  LineaMinimaApila(0, "1111", "P0", "4");
  CopiaTexto(Linea(1, "MAT", "G2", "P1", "1", "1").AULA[0], "A1");
  CompruebaOrden(1, ui);
}

// Lines of a connection add its line count, of a flexible one twice that.
TEST_F(ApilaTest, LasConexionesEntranEnLaClave) {
  EscuelaMinimaApila();
  Grupo(1, "G2");
  Conectada(0, "11", "11", "P1", 3).NHORAS[0] = '2';
  CopiaTexto(Conectada(1, "11", "11", "P2", 3).GRUP, "G2");
  gLineas[1].NHORAS[0] = '2';
  CopiaTexto(Conectada(2, "1", "1", "P3", kVacio, 5, 1).GRUP, "G2");
  Conectada(3, "1", "1", "P4", kVacio, 5, 1);
  Conectada(4, "1", "1", "P5", kVacio, 5, 2);
  LineaMinimaApila(5, "1111", "P0", "4");
  CompruebaOrden(0, ui);
  if (HasFailure()) {
    for (const auto& f : destino.Problemas()) ADD_FAILURE() << f;
  }
}

TEST_F(ApilaTest, PatronesHechosAMano) {
  struct Caso {
    const char* nombre;
    int mediasHoras;
    void (*lineas)();
    std::vector<std::string> sesiones;
  };
  const Caso casos[] = {
      {"21: a ring of two segments and one of one",
       0,
       [] { LineaMinimaApila(0, "21"); },
       {"0:0/2>1@0,0", "0:1/2>0@0,1", "0:0/1>2@0,2"}},
      {"half hours: rings of three and of two",
       1,
       [] { LineaMinimaApila(0, platform::cp1252("1½1")); },
       {"0:0/3>2@0,0", "0:1/3>0@0,1", "0:2/3>1@0,2", "0:0/2>4@0,3", "0:1/2>3@0,4"}},
      // A half hour left in whole-hour mode still covers its length, in one ring.
      {"an odd length in whole hours", 0, [] { LineaMinimaApila(0, platform::cp1252("1½")); }, {"0:0/2>1@0,0", "0:1/2>0@0,1"}},
      {"parentheses are no sessions",
       0,
       [] { LineaMinimaApila(0, "2(11)"); },
       {"0:0/2>1@0,0", "0:1/2>0@0,1", "0:0/1>2@0,2", "0:0/1>3@0,3"}},
      // Row 0: line 0's two-hour session; row 1: line 1's hour and an empty
      // cell, one ring of four; line 0 keeps one hour of its own.
      {"a connection block with a filler",
       0,
       [] {
         Conectada(0, "21", "2", "P0", 3);
         Conectada(1, "1", "1", "P1", 3);
       },
       {"0:0/2>3@0,0", "1:0/1>0@1,0", "0:1/2>1@0,1", "-:0/1>2@255,255", "0:0/1>4@0,0"}},
      // Level 1: lines 0, 1, 2; level 2: line 4 under line 0 (line 2 shares
      // its teacher), then line 3's two hours under lines 1 and 2.
      {"a flexible connection",
       0,
       [] {
         Conectada(0, "1", "1", "P5", kVacio, 5, 1);
         Conectada(1, "1", "1", "P6", kVacio, 5, 1);
         Conectada(2, "1", "1", "P0", kVacio, 5, 1);
         Conectada(3, "2", "2", "P9", kVacio, 5, 2);
         Conectada(4, "1", "1", "P0", kVacio, 5, 2);
         for (int i = 0; i < 5; ++i) gLineas[i].AULA[0][0] = '\0';  // no room shared across levels
       },
       {"0:0/1>1@0,0", "4:0/1>0@1,0", "1:0/1>5@0,1", "3:0/2>2@1,1", "2:0/1>3@0,2", "3:1/2>4@1,2"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    EscuelaMinimaApila();
    gMediasHoras = c.mediasHoras;
    c.lineas();
    ASSERT_EQ(ApilaEnOrdenDeLineas(), 1);
    EXPECT_EQ(ListaCorta(), c.sesiones);
    CompruebaAnillos();
  }
}

TEST_F(ApilaTest, CamposDeLasSesiones) {
  EscuelaMinimaApila();
  TLineaAsig& libre = LineaMinimaApila(0, "21");
  libre.NALUM = 25;
  libre.TIPO = 'T';
  Conectada(1, "2", "2", "P1", 3).EDIFICIO = 'C';
  Conectada(2, "1", "1", "P2", 3);
  ASSERT_EQ(ApilaEnOrdenDeLineas(), 1);
  ASSERT_EQ(gUltimaSesion, 6);
  struct Esperada {
    int sesion, linea, longitud, bloqueVacio, ncon;
    char edificio;
    int desplBloque;
  };
  // Line 0: its two-hour session (one block number) and its hour; then the
  // connection: line 1 over two columns, line 2 and a filler under it.
  const Esperada esperadas[] = {
      {0, 0, 2, 0, kVacio, 'B', 0}, {1, 0, 2, 0, kVacio, 'B', 0}, {2, 0, 2, 1, kVacio, 'B', 0},
      {3, 1, 2, 0, 3, 'C', 0},      {4, 2, 2, 1, 3, 'B', 0},      {5, 1, 2, 0, 3, 'C', 0},
  };
  for (const Esperada& e : esperadas) {
    const TSesion& s = gSesiones[e.sesion];
    SCOPED_TRACE(e.sesion);
    EXPECT_EQ(s.linea, e.linea);
    EXPECT_EQ(s.asig, 0);
    EXPECT_EQ(s.grupo, 0);
    EXPECT_EQ(s.aula, 0);
    EXPECT_EQ(s.longitud, e.longitud);
    EXPECT_EQ(s.numBloque == kVacio, e.bloqueVacio == 1);
    EXPECT_EQ(s.NCON, e.ncon);
    EXPECT_EQ(s.edificio, e.edificio);
    EXPECT_EQ(s.desplBloque, e.desplBloque);
    EXPECT_EQ(s.posicion, kSinPosicion);
    EXPECT_EQ(s.profeElegido, kVacio);
    EXPECT_EQ(s.aulaReasig, kVacio);
    EXPECT_EQ(s.flags, 0);
  }
  EXPECT_EQ(gSesiones[0].alumnos, 25);
  EXPECT_EQ(gSesiones[0].tipo, 'T');
  EXPECT_EQ(gSesiones[0].numBloque, gSesiones[1].numBloque);
  // The filler under line 1's second hour carries the connection.
  const TSesion& relleno = gSesiones[6];
  EXPECT_EQ(relleno.linea, kVacio);
  EXPECT_EQ(relleno.profe, kVacio);
  EXPECT_EQ(relleno.NCON, 3);
  EXPECT_EQ(relleno.marco, 0);
  EXPECT_EQ(relleno.siguiente, 5);
  EXPECT_EQ(gSesiones[3].siguiente, 6);
}

TEST_F(ApilaTest, SinLineasNoHaySesiones) {
  EscuelaMinimaApila();
  ASSERT_EQ(ApilaEnOrdenDeLineas(), 1);
  EXPECT_EQ(gUltimaSesion, -1);
  EXPECT_EQ(gHaySolucion, 1);
}

// ---- capacity ----

// n lines of the sessions pattern, and the last one of ultimo.
void Lineas(int n, const char* sesi, const char* ultimo) {
  EscuelaMinimaApila();
  for (int i = 0; i < n; ++i) LineaMinimaApila(i, i + 1 == n ? ultimo : sesi);
}

TEST_F(ApilaTest, NadaSeEscribeMasAllaDeLaCapacidad) {
  struct Caso {
    const char* nombre;
    int dias, mediasHoras, lineas;
    const char *sesi, *ultimo;
    int resultado, ultimaSesion;
  };
  const Caso casos[] = {
      // Four half-hour segments a line fill the list exactly.
      {"exactly full", 5, 1, 5000, "2", "2", 1, gMaxSesiones - 1},
      // The sessions fit the count, the segments of the last would straddle the end.
      {"the last ring straddles the end", 5, 1, 5000, "2", "3", 0, 0},
      // More sessions than records: refused before anything is written.
      {"too many sessions", 7, 0, 3000, "1111111", "1111111", 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    ui.clear();
    gNumDias = c.dias;
    gMediasHoras = c.mediasHoras;
    Lineas(c.lineas, c.sesi, c.ultimo);
    EXPECT_EQ(ApilaEnOrdenDeLineas(), c.resultado);
    EXPECT_EQ(gOrdenLineas, nullptr);
    EXPECT_EQ(gUltimaSesion, c.ultimaSesion);
    for (int s = gMaxSesiones; s < gMaxSesiones + kRegistrosReserva; ++s)
      EXPECT_EQ(gSesiones[s].linea, kVacio) << s;
    if (c.resultado) continue;
    EXPECT_EQ(gSesiones[gMaxSesiones - 4].linea, kVacio);  // the refused ring
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "MEMORIA INSUFICIENTE EN APILA");
    EXPECT_EQ(gHaySolucion, 0);
  }
}

// ---- the ordering's failures ----

TEST_F(ApilaTest, ErroresEnLasPruebasLiberanTodo) {
  EscuelaMinimaApila();
  LineaMinimaApila(0, "11", "P0", "2");
  LineaMinimaApila(1, "11", "P1", "2");
  CopiaTexto(gLineas[1].GRUP, "NOHAY");
  EXPECT_EQ(Numerar(), 0);
  for (const void* p : Arrays()) EXPECT_EQ(p, nullptr);
  EXPECT_EQ(ui.lastStatus(), "");
  ASSERT_EQ(destino.Problemas().size(), 1u);
  EXPECT_EQ(destino.Problemas()[0].linea, 1);
}

// Every allocation failure, wherever it happens, leaves no array behind and
// is reported once; the arrays are asked for in their numbered order.
TEST_F(ApilaTest, SinMemoriaNoQuedaNingunArray) {
  EscuelaMinimaApila();
  LineaMinimaApila(0, "11", "P0", "2");
  std::vector<std::string> avisos;
  int resultado = 0;
  for (gFallaEn = 1; gFallaEn < 200 && resultado == 0; ++gFallaEn) {
    ui.clear();
    LiberaDatosLineas();  // every run allocates the same blocks
    gAsignaciones = 0;
    FijaAsignadorModelo(FallaEnLaEnesima);
    resultado = Numerar();
    FijaAsignadorModelo(nullptr);
    if (resultado) break;
    for (const void* p : Arrays()) EXPECT_EQ(p, nullptr) << gFallaEn;
    ASSERT_EQ(ui.messages().size(), 1u) << gFallaEn;
    avisos.push_back(ui.messages()[0].text);
  }
  EXPECT_EQ(resultado, 1);
  std::vector<std::string> numerar;
  for (const std::string& a : avisos)
    if (a.find("EN NUMERAR") != std::string::npos) numerar.push_back(a.substr(a.find("EN NUMERAR")));
  const std::vector<std::string> esperados = {"EN NUMERAR 6",  "EN NUMERAR 7", "EN NUMERAR 8", "EN NUMERAR 9",
                                              "EN NUMERAR 10", "EN NUMERAR 1", "EN NUMERAR 2", "EN NUMERAR 3",
                                              "EN NUMERAR 4",  "EN NUMERAR 5", "EN NUMERAR 11"};
  EXPECT_EQ(numerar, esperados);
}

}  // namespace
