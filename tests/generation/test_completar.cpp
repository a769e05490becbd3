// The end-game search on timetables the run loops left incomplete: it
// places what can be placed, breaks no rule the checker knows, never moves a
// fixed ring, repeats its run for the same seed, and stops on Parar in the
// best state it saw.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "horario_entero_prueba.h"
#include "posiciones_prueba.h"
#include "engine/anillos.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "fixtures/catalogo.h"
#include "fixtures/escuelas.h"
#include "fixtures/protocolo.h"
#include "fixtures/verificador.h"
#include "generation/completar.h"
#include "generation/completar_busquedas.h"
#include "generation/tablas_generador.h"

namespace {

using fixtures::Escuela;
using horario_entero::EsReal;
using horario_entero::EstadoDe;
using horario_entero::SinColocar;
using posiciones_prueba::CodificaPosiciones;

constexpr std::uint64_t kSemilla = 7;
// A bound in steps, so that every case ends at the same point on any
// machine; the cases complete far below it.
constexpr long long kPasos = 20000;
// The rule cases need not finish: a bound that keeps them short still moves
// hundreds of rings by ejection and exchange.
constexpr long long kPasosRegla = 2000;
constexpr char kProhibida = 'z';

// Whether i is the real member of its ring with the lowest index: one
// member that names each ring once.
bool RepresentaSuAnillo(int i) {
  if (!EsReal(gSesiones[i])) return false;
  bool menor = true;
  RecorreAnillo(i, [&](int m, const TSesion& s) {
    menor = menor && !(EsReal(s) && m < i);
    return menor;
  });
  return menor;
}

// One member of each placed ring of real lines, in list order.
std::vector<int> AnillosColocados() {
  std::vector<int> anillos;
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (gSesiones[i].posicion >= 0 && RepresentaSuAnillo(i)) anillos.push_back(i);
  return anillos;
}

// Takes every n-th placed ring out, from the k-th on: a timetable that the
// end-game must finish. Returns the rings taken out.
std::vector<int> QuitaCadaUno(int n, int k) {
  std::vector<int> quitados;
  const std::vector<int> anillos = AnillosColocados();
  for (std::size_t i = static_cast<std::size_t>(k); i < anillos.size(); i += static_cast<std::size_t>(n)) {
    QuitaAnillo(anillos[i]);
    quitados.push_back(anillos[i]);
  }
  return quitados;
}

// A run bounded in steps only, so that it ends at the same point on every
// machine.
OpcionesCompletar PorPasos(std::uint64_t semilla = kSemilla, long long pasos = kPasos) {
  OpcionesCompletar o;
  o.semilla = semilla;
  o.limiteMs = 0;
  o.limitePasos = pasos;
  return o;
}

class CompletarTest : public HorarioEnteroTest {
 protected:
  ResultadoCompletar Completa(long long pasos = kPasos) { return ::Completa(PorPasos(kSemilla, pasos)); }
};

// ---- the hard rules, as a table ----

// The rings taken out may go only where their group is busy now: their
// lines are prohibited ('z') on every cell their group has free, so the
// end-game must eject or exchange to place them, right next to the rules.
void ProhibeLoLibre(const std::vector<int>& quitados) {
  const int celdas = 2 * gNumDias * gHorasDia;
  for (int a : quitados)
    RecorreAnillo(a, [&](int, const TSesion& m) {
      if (!EsReal(m)) return true;
      const std::int32_t* grupo = gGrupos[GrupSesion(m)].ocupacion;
      for (int c = 0; c < celdas; ++c)
        if (grupo[c] == kSinPosicion) gLineas[m.linea].cuadro[c] = kProhibida;
      return true;
    });
}

// The placed rings fixed, one in two: the end-game must make room by
// moving only the others. Returns them.
std::vector<int> FijaLaMitad() {
  std::vector<int> fijados;
  const std::vector<int> anillos = AnillosColocados();
  for (std::size_t i = 0; i < anillos.size(); i += 2) {
    RecorreAnillo(anillos[i], [](int, TSesion& m) {
      if (EsReal(m)) m.flags |= TSesion::kFijada;
      return true;
    });
    fijados.push_back(anillos[i]);
  }
  return fijados;
}

// Rings of one member only, or of several (the sessions of a connection).
enum class Tamano { Cualquiera, Conexiones };

// Every third ring of the size taken out, its lines prohibited where its
// group is free.
void Presiona(Tamano tamano) {
  std::vector<int> quitados;
  int n = 0;
  for (int a : AnillosColocados()) {
    int miembros = 0;
    RecorreAnillo(a, [&](int, const TSesion& m) {
      miembros += EsReal(m) ? 1 : 0;
      return true;
    });
    if (tamano == Tamano::Conexiones && miembros < 2) continue;
    if (n++ % 3 != 0) continue;
    QuitaAnillo(a);
    quitados.push_back(a);
  }
  ProhibeLoLibre(quitados);
}

struct CasoRegla {
  const char* nombre;
  Tamano tamano;
  bool fijaLaMitad;
};

void PrintTo(const CasoRegla& c, std::ostream* os) { *os << c.nombre; }

// The checker finds a session on a 'z' cell, a clash, and a ring split or
// partly placed; the fixed rings are compared member by member.
const CasoRegla kCasosRegla[] = {
    {"NuncaColocaEnCeldaProhibidaNiSolapa", Tamano::Cualquiera, false},
    {"MantieneJuntasLasConexiones", Tamano::Conexiones, false},
    {"NuncaMueveUnaSesionFijada", Tamano::Cualquiera, true},
};

class ReglaTest : public CompletarTest, public ::testing::WithParamInterface<CasoRegla> {};

TEST_P(ReglaTest, ColocaSinRomperNinguna) {
  Coloca(Escuela::Mediana);
  Presiona(GetParam().tamano);
  const std::vector<int> fijados = GetParam().fijaLaMitad ? FijaLaMitad() : std::vector<int>{};
  const auto antes = EstadoDe(fijados);
  InstalaTablasGenerador();
  const int fuera = SinColocar();
  ASSERT_GT(fuera, 0);
  const ResultadoCompletar r = Completa(kPasosRegla);
  EsperaLimpio();
  EXPECT_EQ(r.progreso.sinColocar, SinColocar());
  EXPECT_LT(r.progreso.sinColocar, fuera) << "the case no longer makes the end-game place anything";
  EXPECT_EQ(EstadoDe(fijados), antes);
}

INSTANTIATE_TEST_SUITE_P(Reglas, ReglaTest, ::testing::ValuesIn(kCasosRegla),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- completion, reproducibility, Parar ----

TEST_F(CompletarTest, TerminaElHorarioQueLosBuclesDejaronAMedias) {
  Coloca(Escuela::Mediana);
  QuitaCadaUno(2, 1);
  const int fuera = SinColocar();
  const ResultadoCompletar r = Completa();
  RecordProperty("pasos", std::to_string(r.progreso.pasos));
  RecordProperty("evaluaciones", std::to_string(r.progreso.evaluaciones));
  EXPECT_EQ(r.fin, FinCompletar::Completo);
  EXPECT_EQ(r.progreso.sinColocarInicio, fuera);
  EXPECT_EQ(r.progreso.sinColocar, 0);
  EXPECT_EQ(SinColocar(), 0);
  EsperaLimpio();
}

TEST_F(CompletarTest, LaMismaSemillaDaElMismoHorario) {
  std::vector<std::string> horarios;
  std::vector<long long> pasos;
  for (int vez = 0; vez < 2; ++vez) {
    SiembraAzar(kSemillaDorada);
    Coloca(Escuela::Mediana);
    QuitaCadaUno(2, 1);
    const ResultadoCompletar r = Completa();
    ASSERT_EQ(r.fin, FinCompletar::Completo);
    horarios.push_back(CodificaPosiciones());
    pasos.push_back(r.progreso.pasos);
  }
  EXPECT_EQ(horarios[0], horarios[1]);
  EXPECT_EQ(pasos[0], pasos[1]);
}

// A run that keeps failing goes back to its best state, and then starts
// new attempts from the run's best state shaken. Made to fail (the rings
// taken out may go only where others are) and to give up within a few
// steps without a gain, it still follows its seed and ends in its best
// state, clean.
TEST_F(CompletarTest, LosIntentosDesdeElMejorEstadoSacudidoSiguenLaSemilla) {
  constexpr long long kPasosIntentos = 800, kPasosSinMejora = 10;
  Coloca(Escuela::Mediana);
  ProhibeLoLibre(QuitaCadaUno(3, 1));
  const std::string inicio = ComponeColocaciones();
  std::vector<std::string> horarios;
  std::vector<ResultadoCompletar> resultados;
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(InstalaColocaciones(inicio));
    gEstadoGeneracion = kEnMarcha;
    OpcionesCompletar o;
    o.semilla = kSemilla;
    o.limiteMs = 0;
    o.limitePasos = kPasosIntentos;
    o.pasosSinMejora = kPasosSinMejora;
    resultados.push_back(::Completa(o));
    horarios.push_back(CodificaPosiciones());
    const ProgresoCompletar& p = resultados.back().progreso;
    RecordProperty("intentos", std::to_string(p.intentos));
    EXPECT_GT(p.intentos, 1);
    EXPECT_LE(p.mejor, p.sinColocarInicio);
    EXPECT_EQ(p.sinColocar, SinColocar());
    EXPECT_EQ(p.mejor, SinColocar());
    EsperaLimpio();
  }
  EXPECT_EQ(horarios[0], horarios[1]);
  EXPECT_EQ(resultados[0].progreso.pasos, resultados[1].progreso.pasos);
  EXPECT_EQ(resultados[0].progreso.intentos, resultados[1].progreso.intentos);
  EXPECT_EQ(resultados[0].progreso.reinicios, resultados[1].progreso.reinicios);
}

TEST_F(CompletarTest, PararLaDejaEnSuMejorEstadoSinMarcas) {
  Coloca(Escuela::Mediana);
  QuitaCadaUno(2, 1);
  dialogo_.bombeos = 0;
  dialogo_.pararEn = 1;
  const ResultadoCompletar r = Completa();
  EXPECT_EQ(r.fin, FinCompletar::Parado);
  EXPECT_EQ(r.progreso.sinColocar, SinColocar());
  EXPECT_EQ(r.progreso.mejor, SinColocar());
  for (int i = 0; i <= gUltimaSesion; ++i) EXPECT_EQ(gSesiones[i].flags & TSesion::kMarcaPrueba, 0) << i;
  EsperaLimpio();
}

// ---- several searches at once ----

constexpr int kBusquedas = 3;

// The searches' winner names its seed: that seed alone, from the same
// timetable, gives the same one.
TEST_F(CompletarTest, ElGanadorDeVariasBusquedasSeRepiteConSuSemillaSola) {
  Coloca(Escuela::Mediana);
  QuitaCadaUno(2, 1);
  const std::string bytesInicio = ComponeColocaciones();
  OpcionesCompletar o = PorPasos();
  const ResultadoCompletarBusquedas varias = CompletaEnBusquedas(o, kBusquedas);
  ASSERT_TRUE(varias.busquedas.hay);
  EXPECT_EQ(varias.rondas, 1);
  EXPECT_EQ(SemillaQueRepite(varias, kSemilla), varias.semilla);
  EXPECT_EQ(varias.completar.fin, FinCompletar::Completo);
  EXPECT_GE(varias.semilla, kSemilla);
  EXPECT_LT(varias.semilla, kSemilla + kBusquedas);
  EXPECT_EQ(SinColocar(), 0);
  EsperaLimpio();
  const std::string ganador = CodificaPosiciones();

  ASSERT_TRUE(InstalaColocaciones(bytesInicio));
  o.semilla = varias.semilla;
  const ResultadoCompletarBusquedas sola = CompletaEnBusquedas(o, 1);
  EXPECT_EQ(sola.completar.fin, FinCompletar::Completo);
  EXPECT_EQ(CodificaPosiciones(), ganador);
}

// Of several searches that complete, the one taken is the one of fewest
// steps, the lowest seed of them, not the first to end nor the lowest seed:
// each seed alone says how many steps it takes. (From the seed 1 on, this
// timetable's fewest are not the first seed's.)
TEST_F(CompletarTest, DeLasBusquedasCompletasGanaLaDeMenosPasos) {
  constexpr std::uint64_t kPrimera = 1;
  Coloca(Escuela::Mediana);
  ProhibeLoLibre(QuitaCadaUno(10, 1));
  const std::string inicio = ComponeColocaciones();
  OpcionesCompletar o = PorPasos();
  long long menosPasos = std::numeric_limits<long long>::max();
  std::uint64_t semillaDeMenos = 0;
  std::string horarioDeMenos;
  for (std::uint64_t s = kPrimera; s < kPrimera + kBusquedas; ++s) {
    ASSERT_TRUE(InstalaColocaciones(inicio));
    o.semilla = s;
    const ResultadoCompletarBusquedas una = CompletaEnBusquedas(o, 1);
    ASSERT_EQ(una.completar.fin, FinCompletar::Completo) << s;
    if (una.completar.progreso.pasos >= menosPasos) continue;
    menosPasos = una.completar.progreso.pasos;
    semillaDeMenos = s;
    horarioDeMenos = CodificaPosiciones();
  }
  ASSERT_TRUE(InstalaColocaciones(inicio));
  o.semilla = kPrimera;
  const ResultadoCompletarBusquedas varias = CompletaEnBusquedas(o, kBusquedas);
  ASSERT_TRUE(varias.busquedas.hay);
  EXPECT_EQ(varias.completar.fin, FinCompletar::Completo);
  EXPECT_EQ(varias.semilla, semillaDeMenos);
  EXPECT_EQ(varias.completar.progreso.pasos, menosPasos);
  EXPECT_EQ(CodificaPosiciones(), horarioDeMenos);
  EsperaLimpio();
}

// Several searches run each to the run's bound; the result taken is the
// one that leaves the fewest sessions unplaced (of complete ones, the one of
// fewest steps), then the one of the lowest seed, whatever the order the
// searches end in: the same first seed and number of searches give the same
// timetable, and so does the winner's seed alone.
TEST_F(CompletarTest, LasBusquedasDanElMismoHorarioConLasMismasSemillas) {
  constexpr long long kPasosBusquedas = 1500;  // too few to complete this school
  Coloca(Escuela::Mediana);
  ProhibeLoLibre(QuitaCadaUno(3, 1));
  const std::string inicio = ComponeColocaciones();
  const int fuera = SinColocar();
  OpcionesCompletar o = PorPasos(kSemilla, kPasosBusquedas);
  std::vector<std::string> horarios;
  std::vector<ResultadoCompletarBusquedas> resultados;
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(InstalaColocaciones(inicio));
    resultados.push_back(CompletaEnBusquedas(o, kBusquedas));
    horarios.push_back(CodificaPosiciones());
    const ResultadoCompletarBusquedas& r = resultados.back();
    ASSERT_TRUE(r.busquedas.hay);
    EXPECT_TRUE(r.busquedas.fallidas.empty());
    EXPECT_EQ(r.rondas, 1);
    EXPECT_EQ(r.completar.fin, FinCompletar::Limite);
    EXPECT_GE(r.semilla, kSemilla);
    EXPECT_LT(r.semilla, kSemilla + kBusquedas);
    EXPECT_EQ(SemillaQueRepite(r, kSemilla), r.semilla);
    EXPECT_EQ(r.completar.progreso.pasos, kPasosBusquedas);
    EXPECT_EQ(r.completar.progreso.sinColocarInicio, fuera);
    EXPECT_EQ(r.completar.progreso.sinColocar, SinColocar());
    EXPECT_LT(SinColocar(), fuera);
    EsperaLimpio();
  }
  EXPECT_EQ(horarios[0], horarios[1]);
  EXPECT_EQ(resultados[0].semilla, resultados[1].semilla);

  ASSERT_TRUE(InstalaColocaciones(inicio));
  o.semilla = resultados[0].semilla;
  const ResultadoCompletarBusquedas sola = CompletaEnBusquedas(o, 1);
  EXPECT_EQ(sola.completar.progreso.sinColocar, resultados[0].completar.progreso.sinColocar);
  EXPECT_EQ(CodificaPosiciones(), horarios[0]);
}

// A timetable read from a file has no room table of the generator (the
// line ordering allocates it, the read frees it). The searches must still
// choose rooms: without the table no ring that chooses one (the synthetic
// schools' lessons choose among their department's rooms) fits anywhere, and
// every search ended at a dead end with its steps left.
TEST_F(CompletarTest, TrasLeerUnArchivoLasBusquedasSiguenEligiendoAula) {
  const std::optional<fixtures::EscuelaConNombre> escuela = fixtures::EscuelaDelCatalogo("Sintetica250Holgada");
  ASSERT_TRUE(escuela);
  escuela->llena();
  ReconstruyeBloques();
  InstalaTablasGenerador();
  PonerTodas();
  QuitaCadaUno(2, 1);
  gEstadoGeneracion = kEnMarcha;
  const std::string inicio = ComponeColocaciones();
  const int fuera = SinColocar();
  for (const int busquedas : {1, kBusquedas}) {
    SCOPED_TRACE(busquedas);
    ASSERT_TRUE(InstalaColocaciones(inicio));
    LiberaTablasGenerador();  // as a file read leaves it
    const ResultadoCompletarBusquedas r = CompletaEnBusquedas(PorPasos(), busquedas);
    ASSERT_TRUE(r.busquedas.hay);
    EXPECT_TRUE(r.busquedas.fallidas.empty());
    EXPECT_EQ(r.completar.fin, FinCompletar::Completo);
    EXPECT_EQ(r.completar.progreso.sinColocarInicio, fuera);
    EXPECT_EQ(r.completar.progreso.sinColocar, 0);
    EXPECT_EQ(SinColocar(), 0);
    EsperaLimpio();
  }
}

// ---- a teacher's cap on the days taught ----

// The ring of session i: its real member with the lowest index.
int Representante(int i) {
  int menor = i;
  RecorreAnillo(i, [&](int m, const TSesion& s) {
    if (EsReal(s)) menor = std::min(menor, m);
    return true;
  });
  return menor;
}

int DiaDe(const TSesion& m) { return m.posicion / (2 * gHorasDia); }

// The days teacher p teaches on, as bits.
unsigned DiasDelProfe(int p) {
  unsigned dias = 0;
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (EsReal(gSesiones[i]) && gSesiones[i].posicion >= 0 && ProfSesion(gSesiones[i]) == p)
      dias |= 1u << DiaDe(gSesiones[i]);
  return dias;
}

// Whether line l has a placed session on a day other than dia.
bool LineaFueraDelDia(int l, int dia) {
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (EsReal(gSesiones[i]) && gSesiones[i].linea == l && gSesiones[i].posicion >= 0 && DiaDe(gSesiones[i]) != dia)
      return true;
  return false;
}

// A teacher who teaches on several days, one of them, the rings the
// teacher has there and one of them, a single session whose line has none
// on another day: that ring can be held to that day alone.
struct DiaDeProfe {
  int profe = -1, dia = -1, anillo = -1;
  std::vector<int> anillos;
};

DiaDeProfe BuscaDiaDeProfe() {
  for (int p = 0; p < gNumProfes; ++p) {
    if (std::popcount(DiasDelProfe(p)) < 2) continue;
    for (int dia = 0; dia < gNumDias; ++dia) {
      if (!(DiasDelProfe(p) & (1u << dia))) continue;
      DiaDeProfe d{p, dia, -1, {}};
      for (int i = 0; i <= gUltimaSesion; ++i) {
        const TSesion& m = gSesiones[i];
        if (!EsReal(m) || m.posicion < 0 || ProfSesion(m) != p || DiaDe(m) != dia) continue;
        const int a = Representante(i);
        if (std::find(d.anillos.begin(), d.anillos.end(), a) == d.anillos.end()) d.anillos.push_back(a);
        if (d.anillo < 0 && a == i && gSesiones[i].siguiente == i && !LineaFueraDelDia(m.linea, dia)) d.anillo = a;
      }
      if (d.anillo >= 0) return d;
    }
  }
  return {};
}

// Teacher p may teach on `dias` days at most: the rest of the week's days
// stay wholly free, a condition never broken.
void LimitaDiasDelProfe(int p, int dias) {
  TCondicionesPref& condiciones = gProfes[p].condiciones;
  std::fill(std::begin(condiciones), std::end(condiciones), '\0');
  const char libres = static_cast<char>('0' + gNumDias - dias), hasta = static_cast<char>('0' + 2 * gHorasDia);
  const char tope[] = {libres, kProhibida, '0', hasta};
  std::copy(std::begin(tope), std::end(tope), condiciones);
}

// Every unplaced ring stuck at every slot it may take, not by a ring in its
// way but by its teacher's week: the teacher may teach on no more days than
// now, and the ring may go only on a day the teacher has free. No
// move at one slot frees it; the search must empty another day of the
// teacher. It goes on until it has, and places everything with the cap
// kept, where it used to give up within a few hundred steps.
TEST_F(CompletarTest, UnTopeDeDiasDelProfeNoAcabaLaBusquedaAntesDeTiempo) {
  Coloca(Escuela::Pequena);
  const DiaDeProfe d = BuscaDiaDeProfe();
  ASSERT_GE(d.anillo, 0) << "no teacher of the school fits the case";
  for (int a : d.anillos) QuitaAnillo(a);
  const int dias = std::popcount(DiasDelProfe(d.profe));
  LimitaDiasDelProfe(d.profe, dias);
  const int mediasDia = 2 * gHorasDia;
  char* const cuadro = gLineas[gSesiones[d.anillo].linea].cuadro;
  for (int c = 0; c < mediasDia * gNumDias; ++c)
    if (c / mediasDia != d.dia) cuadro[c] = kProhibida;
  InstalaTablasGenerador();

  const ResultadoCompletar r = Completa();
  EXPECT_EQ(r.fin, FinCompletar::Completo);
  EXPECT_EQ(SinColocar(), 0);
  EXPECT_EQ(DiaDe(gSesiones[d.anillo]), d.dia);
  EXPECT_LE(std::popcount(DiasDelProfe(d.profe)), dias);
  EsperaLimpio();
}

// A line of two single sessions of a teacher who teaches on some days but
// not all, each session on another day: the line, its teacher, his days as
// bits and the day of its first session.
struct LineaDeDosDias {
  int linea = -1, profe = -1, dia = -1;
  unsigned dias = 0;
  std::vector<int> sesiones;
};

LineaDeDosDias BuscaLineaDeDosDias() {
  for (int l = 0; l < gNumLineas; ++l) {
    if (gLineas[l].TIPO == 'B' || gLineas[l].TIPO == 'G') continue;  // no day rule
    LineaDeDosDias d{l, -1, -1, 0, {}};
    bool sueltas = true;
    for (int i = 0; i <= gUltimaSesion; ++i) {
      const TSesion& m = gSesiones[i];
      if (!EsReal(m) || m.linea != l) continue;
      sueltas = sueltas && m.posicion >= 0 && m.siguiente == i;
      d.sesiones.push_back(i);
    }
    if (!sueltas || d.sesiones.size() != 2) continue;
    const TSesion &a = gSesiones[d.sesiones[0]], &b = gSesiones[d.sesiones[1]];
    d.profe = ProfSesion(a);
    if (d.profe < 0 || ProfSesion(b) != d.profe || DiaDe(a) == DiaDe(b)) continue;
    d.dias = DiasDelProfe(d.profe);
    d.dia = DiaDe(a);
    if (std::popcount(d.dias) < gNumDias) return d;
  }
  return {};
}

// A teacher's line of two lessons, which the day rule keeps on two days, may
// take only one of the days he teaches on, and he may teach on no more days
// than now: its second lesson needs a day he has free, which he has only
// once another of his days is emptied. Forced in, the lesson finds room on
// the one day alone, by ejecting its own line's lesson, and the two would
// take turns there; the search must empty a day of the teacher's. It does
// so within the chain, with no restart, where it used to wait until every
// ring was stuck again and again (which a chain busy elsewhere, as on a
// real school, never is).
TEST_F(CompletarTest, UnaLineaQueSoloCabeEnUnDiaDelProfeLeHaceVaciarOtro) {
  Coloca(Escuela::Pequena);
  const LineaDeDosDias d = BuscaLineaDeDosDias();
  ASSERT_GE(d.linea, 0) << "no line of the school fits the case";
  for (int s : d.sesiones) QuitaAnillo(s);
  const int dias = std::popcount(d.dias);
  LimitaDiasDelProfe(d.profe, dias);
  const int mediasDia = 2 * gHorasDia;
  char* const cuadro = gLineas[d.linea].cuadro;
  for (int c = 0; c < mediasDia * gNumDias; ++c)
    if (c / mediasDia != d.dia && (d.dias & (1u << (c / mediasDia)))) cuadro[c] = kProhibida;
  InstalaTablasGenerador();

  const ResultadoCompletar r = Completa();
  EXPECT_EQ(r.fin, FinCompletar::Completo);
  EXPECT_EQ(SinColocar(), 0);
  EXPECT_GT(r.progreso.diasLiberados, 0);
  EXPECT_EQ(r.progreso.reinicios, 0);
  EXPECT_EQ(r.progreso.intentos, 1);
  EXPECT_NE(DiaDe(gSesiones[d.sesiones[0]]), DiaDe(gSesiones[d.sesiones[1]]));
  // A week of other days, no longer than it was.
  EXPECT_LE(std::popcount(DiasDelProfe(d.profe)), dias);
  EXPECT_NE(DiasDelProfe(d.profe), d.dias);
  EsperaLimpio();
}

// Bytes that do not fit the timetable are refused and change nothing.
TEST_F(CompletarTest, UnasColocacionesQueNoEncajanNoCambianNada) {
  Coloca(Escuela::Mediana);
  QuitaCadaUno(2, 1);
  const std::string antes = CodificaPosiciones();
  std::string bytes = ComponeColocaciones();
  EXPECT_FALSE(InstalaColocaciones(bytes.substr(0, bytes.size() - 1)));
  EXPECT_FALSE(InstalaColocaciones("VCOL"));
  // Every session at the first slot of the week: the rings cannot all go
  // there, so the installation is taken back.
  std::string todasAlPrincipio = bytes.substr(0, 8);
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const std::int32_t cero = 0, aula = gSesiones[i].aulaElegida, profe = gSesiones[i].profeElegido;
    for (std::int32_t v : {cero, aula, profe}) todasAlPrincipio.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  EXPECT_FALSE(InstalaColocaciones(todasAlPrincipio));
  EXPECT_EQ(CodificaPosiciones(), antes);
  EsperaLimpio();
}

}  // namespace

