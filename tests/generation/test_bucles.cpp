// The run loops on the example schools: a whole "PonerTodas" resumed after
// every failure pause as the dialog's timer would, checked by the independent
// checker and against an occupancy view rebuilt from the positions alone;
// Parar from inside the event pump; the unplaced-session runs; the moving of
// marked rings; the gate of the review passes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ajustes_dorados.h"
#include "anillos_prueba.h"
#include "bucles_dorados.h"
#include "dialogo_grabador.h"
#include "escuela_prueba.h"
#include "posiciones_prueba.h"
#include "engine/calidad_horario.h"
#include "engine/disponibilidad.h"
#include "engine/grupos_usados.h"
#include "engine/numerar.h"
#include "engine/ocupacion.h"
#include "engine/pruebas.h"
#include "engine/regenera.h"
#include "engine/test_validacion_soporte.h"
#include "fixtures/cuentas_asigprof.h"
#include "fixtures/escuelas.h"
#include "fixtures/verificador.h"
#include "generation/adelanto.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/coloca.h"
#include "generation/evaluacion.h"
#include "generation/tablas_generador.h"
#include "platform/ui/recordingui.h"
#include "platform/text/literal_cp1252.h"

namespace {

bool Real(const TSesion& s) { return s.linea >= 0 && s.linea < gMaxLineas; }

using anillos_prueba::Anillo;
using anillos_prueba::EnVigor;
using posiciones_prueba::CodificaPosiciones;
using posiciones_prueba::DecodificaPosiciones;
using posiciones_prueba::DiferenciasPosiciones;

int SinColocar() {
  int n = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) n += Real(gSesiones[i]) && gSesiones[i].posicion < 0 ? 1 : 0;
  return n;
}

// The rows of the "Sin colocar" list: unplaced sessions by their first piece.
std::string FilasSinColocar() {
  int n = 0;
  for (int i = 0; i <= gUltimaSesion; ++i)
    n += Real(gSesiones[i]) && gSesiones[i].desplSegmento <= 0 && gSesiones[i].posicion < 0 ? 1 : 0;
  return std::to_string(n);
}

enum Clase { kGrupo, kProfe, kAula };
using Uso = std::map<std::tuple<int, int, int, int>, std::set<int>>;  // class, entity, frame, half-slot -> rings

// Which rings each group, teacher and room holds, read from the positions.
Uso UsoDesdePosiciones() {
  Uso uso;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (!Real(s) || s.posicion < 0) continue;
    const int marco = gDosMarcos ? s.marco : 0;
    const int entidades[] = {EnVigor(s.grupoReasig, s.grupo, -1), EnVigor(s.profeReasig, s.profe, s.profeElegido),
                             EnVigor(s.aulaReasig, s.aula, s.aulaElegida)};
    for (int h = s.posicion; h < s.posicion + s.longitud; ++h)
      for (int c : {kGrupo, kProfe, kAula})
        if (entidades[c] >= 0) uso[{c, entidades[c], c == kAula ? 0 : marco, h}].insert(Anillo(i));
  }
  return uso;
}

// The same, read from the occupancy grids the search keeps.
Uso UsoDesdeRejillas() {
  Uso uso;
  const auto lee = [&uso](int clase, const TEntidad* array, int cuenta, int capas) {
    for (int e = 0; e < cuenta; ++e) {
      if (!array[e].ocupacion) continue;
      for (int capa = 0; capa < capas; ++capa)
        for (int h = 0; h < gRanurasMax; ++h) {
          const int v = array[e].ocupacion[capa * gRanurasMax + h];
          if (v >= 0 && v <= gUltimaSesion && Real(gSesiones[v]))
            uso[{clase, e, clase == kAula ? 0 : capa, h}].insert(Anillo(v));
          else if (v >= 0)
            uso[{clase, e, -1, h}].insert(v);  // a cell holding no session of the list
        }
    }
  };
  lee(kGrupo, gGrupos, gNumGrupos, gCapasOcupacion);
  lee(kProfe, gProfes, gNumProfes, gCapasOcupacion);
  lee(kAula, gAulas, gNumAulas, kCapasAula);
  return uso;
}

class BuclesTest : public CorridaTest {
 protected:
  // The loop from the cursor, then Generar pressed again after every failure
  // pause until the run ends.
  void Genera(void (*bucle)()) {
    bucle();
    Reanuda(bucle);
  }

  void EsperaHorarioCorrecto() {
    const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
    EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
    EXPECT_EQ(UsoDesdeRejillas(), UsoDesdePosiciones());
  }

};

// A golden run on one thread, or with the slots of every ring of two members
// or more evaluated ahead on several threads: the same result either way.
struct CorridaDorada {
  Dorado dorado;
  int hilos;
};

void PrintTo(const CorridaDorada& c, std::ostream* os) {
  *os << static_cast<int>(c.dorado.escuela) << "x" << c.hilos;
}

class PonerTodasTest : public BuclesTest, public ::testing::WithParamInterface<CorridaDorada> {
 protected:
  void SetUp() override {
    BuclesTest::SetUp();
    UsaHilosDePrueba(GetParam().hilos);
  }
  void TearDown() override {
    VuelveAUnHilo();
    BuclesTest::TearDown();
  }
};

// The golden result of the school the case runs on: its own, or the small
// school's where the pass runs whole-school cases on the small school.
const Dorado& DoradoDe(const Dorado& pedido) {
  const fixtures::Escuela escuela = fixtures::EscuelaEntera(pedido.escuela);
  for (const Dorado& d : kDorados)
    if (d.escuela == escuela) return d;
  return pedido;
}

TEST_P(PonerTodasTest, ColocaLaEscuelaSinFaltasYRepiteSuResultado) {
  const Dorado& dorado = DoradoDe(GetParam().dorado);
  fixtures::LlenaEscuela(dorado.escuela);
  PonerTodas();
  EsperaHorarioCorrecto();
  const int sinColocar = SinColocar();
  EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labSinColSes], FilasSinColocar());
  EXPECT_EQ(std::string(gTextoGeneracion), FilasSinColocar());
  EXPECT_EQ(dialogo_.Cuenta("EscribeCopiaFinal", ""), 1);
  EXPECT_EQ(gTiempoFallo, 0);
  // The end of the run leaves the quality of what it placed in the status bar.
  EXPECT_EQ(ui_.lastStatus(), TextoCalidadHorario(MideCalidadHorario()));
  const std::string posiciones = CodificaPosiciones();
  std::vector<int> reales;
  for (int i = 0; i <= gUltimaSesion; ++i) reales.push_back(gSesiones[i].posicion);
  ASSERT_EQ(DecodificaPosiciones(posiciones), reales);
  RecordProperty("posiciones", posiciones);
  RecordProperty("sinColocar", sinColocar);
  RecordProperty("evaluaciones", std::to_string(gEvaluacionesCasilla));
  EXPECT_EQ(sinColocar, dorado.sinColocar);
  EXPECT_EQ(gEvaluacionesCasilla, dorado.evaluaciones);
  EXPECT_EQ(posiciones, dorado.posiciones) << DiferenciasPosiciones(dorado.posiciones, posiciones);
}

std::vector<CorridaDorada> CorridasDoradas() {
  std::vector<CorridaDorada> corridas;
  for (const Dorado& d : kDorados)
    for (int hilos : {1, 4}) corridas.push_back({d, hilos});
  return corridas;
}

// The one-thread cases keep their plain names.
INSTANTIATE_TEST_SUITE_P(Escuelas, PonerTodasTest, ::testing::ValuesIn(CorridasDoradas()), [](const auto& info) {
  const std::string escuela = info.param.dorado.escuela == fixtures::Escuela::Pequena ? "Pequena" : "Mediana";
  return info.param.hilos == 1 ? escuela : escuela + "_" + std::to_string(info.param.hilos) + "Hilos";
});

}  // namespace

// '*' lines in the small school: a whole "PonerTodas", with its searches
// that displace rings and its failures, leaves the allocation counters at
// what the placed sessions account for, and counting them again from the
// placements alone (as reading a file does) finds the same.
TEST_F(BuclesTest, LosContadoresDeGruposSiguenALasSesionesColocadas) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  ASSERT_GT(fixtures::ComodinesDeEjemplo(2), 0);
  int hondas = 0;
  FijaTrazaColocacion([&hondas](const IntentoColocacion& t) { hondas += t.profundidad > 0 ? 1 : 0; });
  PonerTodas();
  FijaTrazaColocacion(nullptr);
  EXPECT_GT(hondas, 0) << "tries that may displace rings";
  EsperaHorarioCorrecto();
  EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
  std::vector<int> cuentas;
  for (int f = 0; f < gNumAsigProf; ++f)
    cuentas.insert(cuentas.end(), gAsigProf[f].gruposUsados, gAsigProf[f].gruposUsados + kColumnasAsigProf);
  EXPECT_GT(std::accumulate(cuentas.begin(), cuentas.end(), 0), 0);
  RecuentaGruposUsados();
  for (int f = 0; f < gNumAsigProf; ++f)
    EXPECT_TRUE(std::equal(gAsigProf[f].gruposUsados, gAsigProf[f].gruposUsados + kColumnasAsigProf,
                           cuentas.begin() + f * kColumnasAsigProf))
        << "row " << f;
  // Every other '*' ring taken off, then the unplaced placed again.
  int comodines = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (Real(s) && s.posicion >= 0 && s.profe == kIndeterminado && comodines++ % 2 == 0) SacaAnillo(i);
  }
  EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
  dialogo_.eventos.clear();
  gModoGeneracion = "PonerNoColocadas";
  gCursorSesion = gUltimaSesion;
  Genera(BuclePonerNoColocadas);
  EsperaHorarioCorrecto();
  EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
}

// ---- runs over a placed small school ----

class BuclesEscuelaTest : public BuclesTest {
 protected:
  void SetUp() override {
    BuclesTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    PonerTodas();
    ASSERT_EQ(SinColocar(), 0);
    dialogo_.eventos.clear();
  }

  // Real members of i's ring.
  static int Miembros(int i) {
    int n = 0;
    for (int j = 0; j <= gUltimaSesion; ++j) n += Real(gSesiones[j]) && Anillo(j) == Anillo(i) ? 1 : 0;
    return n;
  }

  // Takes rings off, from the top of the list, while the unplaced count
  // stays at most objetivo.
  static void QuitaHasta(int objetivo) {
    for (int i = gUltimaSesion; i >= 0 && SinColocar() < objetivo; --i)
      if (Real(gSesiones[i]) && gSesiones[i].posicion >= 0 && SinColocar() + Miembros(i) <= objetivo)
        QuitaAnillo(i);
  }

  static void MarcaAnillo(int i) {
    for (int j = 0; j <= gUltimaSesion; ++j)
      if (Anillo(j) == Anillo(i)) gSesiones[j].flags |= TSesion::kMarcada;
  }

  static bool AlgunaMarcada() {
    for (int j = 0; j <= gUltimaSesion; ++j)
      if (gSesiones[j].flags & TSesion::kMarcada) return true;
    return false;
  }

  // The first real session at or above desde.
  static int UnaSesion(int desde) {
    int i = desde;
    while (i <= gUltimaSesion && !Real(gSesiones[i])) ++i;
    return i;
  }
};

// Parar pressed at the k-th pump: the run pauses with the failure shown,
// the grids hold exactly what the positions say, and Generar resumes it to
// a complete timetable.
// At every pause of "PonerTodas" after a session it cannot place, "Sin
// colocar" shows the sessions of the timetable that the model holds unplaced,
// the count "Completar" starts from: the session that failed among them, and
// not the members below the cursor of a ring placed whole.
TEST_F(BuclesTest, CadaPausaCuentaLasSesionesSinColocarDelHorario) {
  constexpr int kDiasCortos = 4;  // 24 hours a week for a study plan of 29
  constexpr int kPausas = 3;
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gNumDias = kDiasCortos;
  ReconstruyeBloques();
  gPotencia = 1;  // a ring that does not fit fails without a search of displacements
  gModoGeneracion = "PonerTodas";
  ASSERT_EQ(IniciaPonerTodas(), InicioPonerTodas::kHecho);
  std::vector<std::string> mostradas, delHorario;
  for (int k = 0; k < kPausas && !dialogo_.Termino(); ++k) {
    mostradas.push_back(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labSinColSes]);
    delHorario.push_back(std::to_string(SesionesSinColocar()));
    gCursorSesion = gCursorInicio;
    BuclePonerTodas();
  }
  ASSERT_FALSE(dialogo_.Termino());
  EXPECT_EQ(mostradas, delHorario);
  EXPECT_EQ(dialogo_.Cuenta("MuestraBotones", "Pausa"), kPausas + 1);
}

TEST_F(BuclesTest, PararDentroDelBombeoDejaLasRejillasComoLasPosiciones) {
  for (int k : {1, 9, 150}) {
    SCOPED_TRACE(k);
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    dialogo_.eventos.clear();
    dialogo_.bombeos = 0;
    dialogo_.pararEn = k;
    gModoGeneracion = "PonerTodas";
    gSesionEnCurso = kSinPosicion;
    ASSERT_EQ(IniciaPonerTodas(), InicioPonerTodas::kHecho);
    EXPECT_FALSE(dialogo_.Termino());
    EXPECT_EQ(gEstadoGeneracion, kParar);
    EXPECT_EQ(gParadoPorUsuario, 1);
    EXPECT_GT(SinColocar(), 0);
    EXPECT_GE(dialogo_.Cuenta("MuestraBotones", "Pausa"), 1);
    EXPECT_EQ(UsoDesdeRejillas(), UsoDesdePosiciones());
    gParadoPorUsuario = 0;
    // The stopped ring is passed over on resumption, like any failed one.
    Reanuda(BuclePonerTodas);
    EsperaHorarioCorrecto();
    EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labSinColSes], FilasSinColocar());
    LiberaArraysNumerar();
  }
}

TEST_F(BuclesEscuelaTest, PonerNoColocadasVuelveAColocarLosAnillosQuitados) {
  QuitaHasta(5);
  ASSERT_EQ(SinColocar(), 5);
  gModoGeneracion = "PonerNoColocadas";
  gCursorSesion = gUltimaSesion;
  Genera(BuclePonerNoColocadas);
  EXPECT_EQ(SinColocar(), 0);
  EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labSinColSes], "0");
  EXPECT_EQ(dialogo_.Cuenta("EscribeCopiaFinal", ""), 1);
  EsperaHorarioCorrecto();
}

TEST_F(BuclesEscuelaTest, MoverMarcadasMueveCadaAnilloMarcadoYQuitaLaMarca) {
  const int a = UnaSesion(0), b = UnaSesion(gUltimaSesion / 2);
  const int antesA = gSesiones[a].posicion, antesB = gSesiones[b].posicion;
  MarcaAnillo(a);
  MarcaAnillo(b);
  gModoGeneracion = "MoverMarcadas";
  gCursorSesion = gUltimaSesion;
  Genera(BucleMoverMarcadas);
  EXPECT_FALSE(AlgunaMarcada());
  EXPECT_EQ(SinColocar(), 0);
  EXPECT_NE(gSesiones[a].posicion, antesA);
  EXPECT_NE(gSesiones[b].posicion, antesB);
  EsperaHorarioCorrecto();
}

// A move stopped at the first pump puts the ring back where it was, with the
// room and teacher it had chosen, and the run pauses.
TEST_F(BuclesEscuelaTest, UnMovimientoParadoDevuelveElAnilloASuSitio) {
  const int a = UnaSesion(gUltimaSesion / 3);
  const TSesion antes = gSesiones[a];
  MarcaAnillo(a);
  dialogo_.bombeos = 0;
  dialogo_.pararEn = 1;
  gModoGeneracion = "MoverMarcadas";
  gCursorSesion = gUltimaSesion;
  ReiniciaBombeo();
  BucleMoverMarcadas();
  EXPECT_FALSE(dialogo_.Termino());
  EXPECT_EQ(gEstadoGeneracion, kParar);
  EXPECT_EQ(gSesiones[a].posicion, antes.posicion);
  EXPECT_EQ(gSesiones[a].aulaElegida, antes.aulaElegida);
  EXPECT_EQ(gSesiones[a].profeElegido, antes.profeElegido);
  EXPECT_EQ(SinColocar(), 0);
  EsperaHorarioCorrecto();
}

TEST_F(BuclesEscuelaTest, PonerEditadaColocaLaSesionSinColocarDeSuLinea) {
  const int a = UnaSesion(gUltimaSesion / 2);
  int otra = 0;
  while (otra <= gUltimaSesion && (gSesiones[otra].linea != gSesiones[a].linea || Anillo(otra) == Anillo(a))) ++otra;
  ASSERT_LE(otra, gUltimaSesion);
  QuitaAnillo(otra);
  ASSERT_EQ(SinColocar(), Miembros(otra));
  gModoGeneracion = "PonerEditada";
  BuclePonerEditada(a);
  EXPECT_EQ(SinColocar(), 0);
  EXPECT_TRUE(dialogo_.Termino());
  EsperaHorarioCorrecto();
}

TEST_F(BuclesEscuelaTest, LasSesionesEditadasQueNoSePuedenTratarSeAvisanYParan) {
  struct Caso {
    void (*bucle)(int);
    bool quita;
    int sesion;
    const char* aviso;
  };
  const int a = UnaSesion(0);
  const Caso casos[] = {
      {BuclePonerEditada, false, -1, platform::cp1252("No hay sesión editada")},
      {BucleMoverEditada, false, gMaxSesiones, platform::cp1252("No hay sesión editada")},
      {BucleMoverEditada, true, a, platform::cp1252("La sesión editada no está colocada")},
  };
  for (const Caso& caso : casos) {
    if (caso.quita) QuitaAnillo(a);
    ui_.clear();
    gParadoPorUsuario = 0;
    caso.bucle(caso.sesion);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, caso.aviso);
    EXPECT_EQ(gEstadoGeneracion, kParar);
    EXPECT_EQ(gParadoPorUsuario, 1);
  }
}

// The review passes run only while at most a tenth of the sessions is
// unplaced.
TEST_F(BuclesEscuelaTest, LosRepasosSoloCorrenConALoSumoUnaDecimaParteSinColocar) {
  const int decima = gUltimaSesion / 10;
  struct Caso {
    int sinColocar;
    int repasos;
  };
  for (const Caso& caso : {Caso{decima, 2}, Caso{decima + 1, 0}}) {
    SCOPED_TRACE(caso.sinColocar);
    QuitaHasta(caso.sinColocar);
    ASSERT_EQ(SinColocar(), caso.sinColocar);
    dialogo_.eventos.clear();
    gModoGeneracion = "PonerTodas";
    Repasa();
    EXPECT_EQ(dialogo_.Cuenta("MuestraBotones", "Repaso"), caso.repasos);
    if (caso.repasos == 0) {
      EXPECT_EQ(SinColocar(), caso.sinColocar);
    }
    EXPECT_EQ(gPasadaRepaso, 0);
    EXPECT_EQ(gModoGeneracion, "PonerTodas");
    EXPECT_EQ(UsoDesdeRejillas(), UsoDesdePosiciones());
  }
}

TEST_F(BuclesEscuelaTest, PonerDesplazadasSoloColocaLosAnillosDeLaLista) {
  const int a = UnaSesion(gUltimaSesion / 4), b = UnaSesion(gUltimaSesion / 2);
  ASSERT_NE(Anillo(a), Anillo(b));
  QuitaAnillo(a);
  QuitaAnillo(b);
  gSesionesDesplazadas[0] = a;
  gModoGeneracion = "PonerDesplazadas";
  gCursorSesion = gUltimaSesion;
  Genera(BuclePonerDesplazadas);
  EXPECT_GE(gSesiones[a].posicion, 0);
  EXPECT_LT(gSesiones[b].posicion, 0);
  EXPECT_EQ(SinColocar(), Miembros(b));
  EsperaHorarioCorrecto();
}

// The ring whose last member closes the session list is the run's starting
// cursor: it is placed all the same.
TEST_F(BuclesEscuelaTest, PonerDesplazadasColocaElAnilloDeLaUltimaSesion) {
  ASSERT_TRUE(Real(gSesiones[gUltimaSesion]));
  const int ultima = gUltimaSesion;
  QuitaAnillo(ultima);
  std::fill(std::begin(gSesionesDesplazadas), std::end(gSesionesDesplazadas), kSinPosicion);
  gSesionesDesplazadas[0] = ultima;
  gModoGeneracion = "PonerDesplazadas";
  gCursorSesion = gUltimaSesion;
  Genera(BuclePonerDesplazadas);
  EXPECT_GE(gSesiones[ultima].posicion, 0);
  EXPECT_EQ(SinColocar(), 0);
  EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labSinColSes], "0");
  EsperaHorarioCorrecto();
}

// Nothing displaced: the run ends at once, and the count it shows counts a
// session of two pieces once, as the "Sin colocar" list lists it.
TEST_F(BuclesEscuelaTest, PonerDesplazadasSinListaTerminaConLasSesionesSinColocar) {
  int dos = -1;
  for (int i = 0; i <= gUltimaSesion && dos < 0; ++i)
    if (Real(gSesiones[i]) && gSesiones[i].segmentos == 2 && gSesiones[i].desplBloque == 0 && Miembros(i) == 2) dos = i;
  ASSERT_GE(dos, 0);
  QuitaAnillo(dos);
  ASSERT_EQ(SinColocar(), 2) << "two pieces";
  std::fill(std::begin(gSesionesDesplazadas), std::end(gSesionesDesplazadas), kSinPosicion);
  gModoGeneracion = "PonerDesplazadas";
  gCursorSesion = gUltimaSesion;
  BuclePonerDesplazadas();
  EXPECT_TRUE(dialogo_.Termino());
  EXPECT_LT(gSesiones[dos].posicion, 0);
  EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labSinColSes], "1");
  EXPECT_EQ(std::string(gTextoGeneracion), "1");
  EsperaHorarioCorrecto();
}

TEST_F(BuclesEscuelaTest, ReorganizarSinSolucionOSinLineasSeNiega) {
  struct Caso {
    std::uint8_t haySolucion;
    int lineas;
    const char* aviso;
    platform::Icon icono;
  };
  const int lineas = gNumLineas;
  const Caso casos[] = {
      {0, lineas, platform::cp1252("No hay solución en memoria."), platform::Icon::Warning},
      {1, 0, "No hay asignaturas para colocar.", platform::Icon::Error},
  };
  for (const Caso& caso : casos) {
    ui_.clear();
    gHaySolucion = caso.haySolucion;
    gNumLineas = caso.lineas;
    EXPECT_EQ(ReorganizaSistema(), 0);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, caso.aviso);
    EXPECT_EQ(ui_.messages()[0].icon, caso.icono);
    EXPECT_EQ(gRegenerando, 1);
  }
  gNumLineas = lineas;
}

// Cancel keeps everything; No clears the free texts and rebuilds the list
// keeping every placement; other modes do not ask.
TEST_F(BuclesEscuelaTest, ReorganizarPreguntaPorLosTextosLibres) {
  struct Caso {
    const char* modo;
    platform::Answer respuesta;
    int resultado;
    std::size_t preguntas;
    bool quedaTexto;
  };
  const Caso casos[] = {
      {"PonerTodas", platform::Answer::Cancel, 0, 1, true},
      {"MoverMarcadas", platform::Answer::No, 1, 0, true},
      {"PonerNoColocadas", platform::Answer::No, 1, 1, false},
  };
  const std::string posiciones = CodificaPosiciones();
  gReorganizarAutomat = 1;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.modo);
    gTextosLibres[5].posicion = 7;
    ui_.clear();
    ui_.queueAnswer(caso.respuesta);
    gModoGeneracion = caso.modo;
    EXPECT_EQ(ReorganizaSistema(), caso.resultado);
    EXPECT_EQ(ui_.messages().size(), caso.preguntas);
    EXPECT_EQ(gTextosLibres[5].posicion == 7, caso.quedaTexto);
    EXPECT_EQ(gReorganizarAutomat, 1);
    EXPECT_EQ(CodificaPosiciones(), posiciones);
  }
  gReorganizarAutomat = 0;
  EsperaHorarioCorrecto();
}

// Parar in the first review pass ends that pass only: the second still runs
// and the run ends.
TEST_F(BuclesEscuelaTest, PararEnElPrimerRepasoSoloTerminaEsePaso) {
  QuitaHasta(gUltimaSesion / 10);
  dialogo_.bombeos = 0;
  dialogo_.pararEn = 1;
  gModoGeneracion = "PonerTodas";
  gCursorSesion = kSinPosicion;  // the walk is over: the review follows
  ReiniciaBombeo();
  BuclePonerTodas();
  const auto textos = [this](const std::string& parte) {
    return std::count_if(dialogo_.eventos.begin(), dialogo_.eventos.end(),
                         [&](const DialogoGrabador::Evento& e) { return e.texto.find(parte) != std::string::npos; });
  };
  EXPECT_EQ(textos("R E P A S A N D O   1"), 1);
  EXPECT_GE(textos("R E P A S A N D O   2"), 1);
  EXPECT_TRUE(dialogo_.Termino());
  EXPECT_EQ(gParadoPorUsuario, 0);
  EXPECT_EQ(gPasadaRepaso, 0);
  EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labSinColSes], FilasSinColocar());
  EsperaHorarioCorrecto();
}
