// The quality figures of a placed timetable, on hand-made weeks whose counts
// are known: a table of weeks, each compared with the whole set of figures
// and teacher rows it must give; and the planner's line of those figures.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/calidad_horario.h"
#include "engine/modelo.h"
#include "engine/preferencias.h"
#include "modelo_fixture.h"
#include "platform/text/literal_cp1252.h"

// Every figure by name, for the messages of a failed comparison.
void PrintTo(const CalidadHorario& c, std::ostream* os) {
  *os << "{umbral " << c.umbralHuecos << ", con clase " << c.profesConClase << ", huecos profes " << c.huecosProfes
      << ", sobre umbral " << c.profesSobreUmbral << ", huecos grupos " << c.huecosGrupos << ", repeticiones "
      << c.repeticionesDia << ", dias una clase " << c.diasUnaClase << ", ultima hora " << c.ultimaHora
      << ", no preferidas " << c.horasNoPreferidas << ", prohibidas " << c.horasProhibidas << ", profes";
  // A row prints in the order the cases write it: [0: 2 0 0] is {kAna, 2, 0, 0}, meaning gaps,
  // days with one lesson and lessons in the last period.
  for (const CalidadProfe& p : c.profes)
    *os << " [" << p.profe << ": " << p.huecos << " " << p.diasUnaClase << " " << p.ultimaHora << "]";
  *os << "}";
}

namespace {

// One session of a hand-made week: its line, subject, teacher and group,
// where it starts and how many periods it lasts; dia -1 leaves it unplaced.
struct Clase {
  // Lines are numbered from 0 without holes within a case, because Llena takes the count of
  // different numbers as gNumLineas. Several sessions may share a line.
  int linea, asig, profe, grupo;
  int dia, hora;
  int horas = 1;
};

// A line's grid code written at one period of every day.
struct CodigoHora {
  int hora;
  char codigo;
};

struct CasoCalidad {
  const char* que;
  std::vector<Clase> clases;
  CalidadHorario esperada;
  std::vector<CodigoHora> codigosLineas = {};  // on every line's grid
  // Non-zero makes hora count half hours: lessons at 0 and 3 then leave two free halves, which are
  // one gap.
  int mediasHoras = 0;
};

constexpr int kSinColocar = -1;
constexpr int kLunes = 0, kMartes = 1;
// Lessons at 0 and here leave four free periods between them, the first count above the default
// threshold of 3.
constexpr int kUltimaHora = kHorasDiaPorDefecto - 1;
constexpr int kMat = 0, kLen = 1;
constexpr int kAna = 0, kBea = 1;
constexpr int k1A = 0, k1B = 1;

// Builds each week straight into the global model, without running the planner. Llena starts from
// a reset model, then writes each line once, before the first session that points to it.
class CalidadHorarioTest : public ModeloTest {
 protected:
  // Fills the whole grid with '.', the same filler the lines get, so that the codes of a case are
  // the only ones on these grids.
  static void Activa(TEntidad* array, int i) {
    array[i].ID = i;
    std::memset(array[i].cuadro, '.', sizeof(TCuadroPref));
  }

  static void PonLinea(const Clase& c, const std::vector<CodigoHora>& codigos) {
    TLineaAsig& l = gLineas[c.linea];
    l.ID = c.linea;
    l.IdAsig = c.asig;
    l.IdProfe = c.profe;
    l.IdGrupo = c.grupo;
    l.IdAula = kVacio;
    std::memset(l.cuadro, '.', sizeof l.cuadro);
    // Each period has two cells, and both are written so that the code covers it whole. With six
    // periods a day, hour 2 of day 1 is (6 + 2) * 2 = 16, so cells 16 and 17.
    for (const CodigoHora& ch : codigos)
      for (int d = 0; d < gNumDias; ++d)
        for (int m = 0; m < 2; ++m) l.cuadro[(d * gHorasDia + ch.hora) * 2 + m] = ch.codigo;
  }

  // The session as the session list holds it: one piece a period, linked in
  // a ring, the first standing for the whole.
  static void PonSesion(const Clase& c) {
    const int paso = Paso();
    const int primera = gUltimaSesion + 1;
    for (int k = 0; k < c.horas; ++k) {
      TSesion s = gSesiones[gMaxSesiones];  // a reserve record: every index kVacio
      s.linea = c.linea;
      s.asig = c.asig;
      s.profe = c.profe;
      s.grupo = c.grupo;
      s.longitud = static_cast<std::uint8_t>(paso);
      s.segmentos = static_cast<std::int16_t>(c.horas);
      s.desplSegmento = static_cast<std::int16_t>(k);
      s.desplBloque = 0;
      // A day spans gHorasDia * 2 cells whatever the step; within it the pieces lie paso cells
      // apart. With six periods a day and a step of 2, Tuesday's period 4 is 12 + 8 = 20, and a
      // second piece lies at 22. Every piece of an unplaced session gets kSinPosicion.
      s.posicion = c.dia == kSinColocar ? kSinPosicion : (c.dia * gHorasDia * 2) + (c.hora + k) * paso;
      // The last piece closes the ring: a session of two starting at index 5 links 5 to 6 and 6 to
      // 5, and one of a single period links to itself.
      s.siguiente = k + 1 < c.horas ? primera + k + 1 : primera;
      gSesiones[++gUltimaSesion] = s;
    }
  }

  static void Llena(const CasoCalidad& caso) {
    // Must come before every write below, so that PonSesion does not append to the sessions of the
    // previous case.
    ReiniciaModelo();
    gMediasHoras = caso.mediasHoras;
    gNumNomAsig = 2;
    // Both teachers exist in every case, used or not; one without a placed lesson is expected to
    // have no row in the result.
    gNumProfes = gNumGrupos = 2;
    for (int i = 0; i < 2; ++i) {
      gNomAsig[i].ID = i;
      Activa(gProfes, i);
      Activa(gGrupos, i);
    }
    std::set<int> lineas;
    for (const Clase& c : caso.clases) {
      // insert reports true only the first time a line number comes up, so a line with several
      // sessions is written once, from the first of them.
      if (lineas.insert(c.linea).second) PonLinea(c, caso.codigosLineas);
      PonSesion(c);
    }
    gNumLineas = static_cast<int>(lineas.size());
    gHaySolucion = 1;
  }
};

// umbralHuecos and the wish figures keep their defaults, so a week compared through these figures
// must also show no wishes.
CalidadHorario Figuras(int conClase, int huecosProfes, int sobreUmbral, int huecosGrupos, int repeticiones,
                       int diasUna, int ultima, std::vector<CalidadProfe> profes, int noPref = 0, int prohib = 0) {
  CalidadHorario c;
  c.profesConClase = conClase;
  c.huecosProfes = huecosProfes;
  c.profesSobreUmbral = sobreUmbral;
  c.huecosGrupos = huecosGrupos;
  c.repeticionesDia = repeticiones;
  c.diasUnaClase = diasUna;
  c.ultimaHora = ultima;
  c.horasNoPreferidas = noPref;
  c.horasProhibidas = prohib;
  c.profes = std::move(profes);
  return c;
}

TEST_F(CalidadHorarioTest, CadaMedidaEnSemanasHechasAMano) {
  // Repeats and lessons in the last period count by group, days with one lesson by teacher, gaps
  // by both. One teacher with two joined groups in the last period therefore gives ultimaHora 2
  // but 1 in the teacher's row, while two option classes of one group there give 1, and 1 in each
  // row. In the four-gap case Ana has 4 and Bea 3: 7 in all, with only Ana above 3. Grid codes
  // count by period, so a session of two periods on 'p' and 'x' adds one to each figure.
  const std::vector<CasoCalidad> casos = {
      {"two free periods between two lessons, each of its own group",
       {{0, kMat, kAna, k1A, kLunes, 0}, {1, kLen, kAna, k1B, kLunes, 3}},
       Figuras(1, 2, 0, 0, 0, 0, 0, {{kAna, 2, 0, 0}})},
      {"a break between two lessons is no gap; the free period beside it is",
       {{0, kMat, kAna, k1A, kLunes, 0}, {1, kLen, kAna, k1A, kLunes, 3}},
       Figuras(1, 1, 0, 1, 0, 0, 0, {{kAna, 1, 0, 0}}),
       {{1, 'z'}}},
      {"a session of two periods, then the same subject again that day: one repeat",
       {{0, kMat, kAna, k1A, kLunes, 0, 2}, {0, kMat, kAna, k1A, kLunes, 4}},
       Figuras(1, 2, 0, 2, 1, 0, 0, {{kAna, 2, 0, 0}})},
      {"a subject three times on one day for one group: two repeats, none for another group",
       {{0, kMat, kAna, k1A, kLunes, 0}, {0, kMat, kAna, k1A, kLunes, 1}, {0, kMat, kAna, k1A, kLunes, 2},
        {1, kMat, kBea, k1B, kLunes, 0}, {1, kMat, kBea, k1B, kMartes, 0}},
       Figuras(2, 0, 0, 0, 2, 2, 0, {{kAna, 0, 0, 0}, {kBea, 0, 2, 0}})},
      {"one lesson in the last period of the day, alone that day",
       {{0, kMat, kAna, k1A, kLunes, 0}, {0, kMat, kAna, k1A, kLunes, 1},
        {1, kLen, kAna, k1B, kMartes, kUltimaHora}},
       Figuras(1, 0, 0, 0, 1, 1, 1, {{kAna, 0, 1, 1}})},
      {"a session of two periods ending the day is one lesson in the last period",
       {{0, kMat, kBea, k1B, kMartes, kUltimaHora - 1, 2}},
       Figuras(1, 0, 0, 0, 0, 1, 1, {{kBea, 0, 1, 1}})},
      {"an unplaced session counts nowhere",
       {{0, kMat, kAna, k1A, kLunes, 0}, {0, kMat, kAna, k1A, kSinColocar, 0},
        {1, kLen, kBea, k1B, kSinColocar, 0}},
       Figuras(1, 0, 0, 0, 0, 1, 0, {{kAna, 0, 1, 0}})},
      {"four gaps are above the threshold, three are not",
       {{0, kMat, kAna, k1A, kLunes, 0}, {0, kMat, kAna, k1A, kLunes, kUltimaHora},
        {1, kLen, kBea, k1B, kLunes, 0}, {1, kLen, kBea, k1B, kLunes, 4}},
       Figuras(2, 7, 1, 7, 2, 0, 1, {{kAna, 4, 0, 1}, {kBea, 3, 0, 0}})},
      {"gaps add up over the days of the week",
       {{0, kMat, kAna, k1A, kLunes, 0}, {1, kLen, kAna, k1B, kLunes, 2},
        {0, kMat, kAna, k1A, kMartes, 1}, {1, kLen, kAna, k1B, kMartes, 4}},
       Figuras(1, 3, 0, 0, 0, 0, 0, {{kAna, 3, 0, 0}})},
      {"lessons on cells the planner does not prefer or prohibits",
       {{0, kMat, kAna, k1A, kLunes, 0}, {1, kLen, kAna, k1A, kLunes, 1, 2}},
       Figuras(1, 0, 0, 0, 0, 0, 0, {{kAna, 0, 0, 0}}, 2, 1),
       {{0, 'p'}, {1, 'p'}, {2, 'x'}}},
      {"option classes of one group at one time are one lesson: no repeat, and the subject again that day is one",
       {{0, kMat, kAna, k1A, kLunes, 0}, {1, kMat, kBea, k1A, kLunes, 0}, {0, kMat, kAna, k1A, kLunes, 2}},
       Figuras(2, 1, 0, 1, 1, 1, 0, {{kAna, 1, 0, 0}, {kBea, 0, 1, 0}})},
      {"option classes in the last period are one lesson there for the group, one for each teacher",
       {{0, kMat, kAna, k1A, kMartes, kUltimaHora}, {1, kMat, kBea, k1A, kMartes, kUltimaHora}},
       Figuras(2, 0, 0, 0, 0, 2, 1, {{kAna, 0, 1, 1}, {kBea, 0, 1, 1}})},
      {"a teacher with two groups joined at one time gives one lesson: a day with one lesson",
       {{0, kMat, kAna, k1A, kLunes, kUltimaHora}, {1, kMat, kAna, k1B, kLunes, kUltimaHora}},
       Figuras(1, 0, 0, 0, 0, 1, 2, {{kAna, 0, 1, 1}})},
      {"in a timetable of half hours two free half hours are one gap, a half hour left over is none",
       {{0, kMat, kAna, k1A, kLunes, 0}, {1, kLen, kAna, k1A, kLunes, 3}, {0, kMat, kAna, k1A, kMartes, 0},
        {2, kLen, kAna, k1B, kMartes, 2}},
       Figuras(1, 1, 0, 1, 0, 0, 0, {{kAna, 1, 0, 0}}),
       {},
       1},
  };
  for (const CasoCalidad& caso : casos) {
    SCOPED_TRACE(caso.que);
    Llena(caso);
    EXPECT_EQ(MideCalidadHorario(), caso.esperada);
  }
}

TEST_F(CalidadHorarioTest, ElUmbralLoEligeQuienMide) {
  // Four gaps are above the default 3 but not above 4, so profesSobreUmbral is 0 here; the gaps
  // and the repeat do not change with the threshold.
  Llena({"", {{0, kMat, kAna, k1A, kLunes, 0}, {0, kMat, kAna, k1A, kLunes, kUltimaHora}}, {}});
  CalidadHorario esperada = Figuras(1, 4, 0, 4, 1, 0, 1, {{kAna, 4, 0, 1}});
  // The result carries the threshold it was measured with, so the default would not match.
  esperada.umbralHuecos = 4;
  EXPECT_EQ(MideCalidadHorario(4), esperada);
}

TEST_F(CalidadHorarioTest, SinListaDeSesionesTodoEsCero) {
  // Llena is not called here: a model without sessions must give the default figures.
  EXPECT_EQ(MideCalidadHorario(), CalidadHorario{});
}

TEST_F(CalidadHorarioTest, ElTextoDaCadaFiguraEnSuSitio) {
  // The printed figures all differ, so two in each other's place would fail the test. The 17
  // teachers with lessons do not appear in the text; the 3 in it is the default threshold.
  CalidadHorario c = Figuras(17, 55, 6, 12, 42, 9, 30, {}, 4, 1);
  EXPECT_EQ(TextoCalidadHorario(c),
            platform::cp1252("Huecos de profesores: 55 (6 con más de 3) · Huecos de grupos: 12 · Repeticiones en "
                             "el día: 42 · Días con una sola clase: 9 · Clases a última hora: 30 · Horas no "
                             "preferidas: 4 · Horas prohibidas: 1"));
}

// A teacher over its wish: the hours above it in the week, the days above it.
struct FilaDeseo {
  int profe, excesoSemana, dias;
  bool operator==(const FilaDeseo&) const = default;
};

// The figures of the wishes alone, with the teacher rows they touch.
struct FigurasDeseos {
  // The cases and DeseosDe fill these by position, so a new member or another order changes what
  // every braced list means.
  int sesionesMismoDia = 0, penalizacionReparto = 0;
  int sobreSemana = 0, sobreDia = 0, penalizacionHuecos = 0, incumplidos = 0;
  bool conDeseos = false;
  std::vector<FilaDeseo> profes = {};  // by teacher
  bool operator==(const FigurasDeseos&) const = default;
};

void PrintTo(const FigurasDeseos& f, std::ostream* os) {
  *os << "{mismo dia " << f.sesionesMismoDia << " (" << f.penalizacionReparto << "), sobre semana " << f.sobreSemana
      << ", sobre dia " << f.sobreDia << " (" << f.penalizacionHuecos << "), incumplidos " << f.incumplidos
      << ", con deseos " << f.conDeseos << ", profes";
  for (const FilaDeseo& p : f.profes) *os << " [" << p.profe << ": " << p.excesoSemana << " " << p.dias << "]";
  *os << "}";
}

FigurasDeseos DeseosDe(const CalidadHorario& c) {
  FigurasDeseos f{c.sesionesMismoDia, c.penalizacionReparto, c.profesSobreDeseoSemana, c.profesSobreDeseoDia,
                  c.penalizacionHuecos, c.deseosHuecosIncumplidos, c.conDeseos};
  // A teacher with lessons but nothing above a limit is left out, so a case lists only those over
  // their wish.
  for (const CalidadProfe& p : c.profes)
    if (p.excesoSemana || p.diasSobreDeseo) f.profes.push_back({p.profe, p.excesoSemana, p.diasSobreDeseo});
  return f;
}

struct CasoDeseos {
  const char* que;
  std::vector<Clase> clases;
  FigurasDeseos esperadas;
  std::vector<std::pair<int, int>> pesosLineas = {};  // line, weight
  std::vector<std::pair<int, int>> pesosAsigs = {};   // subject, weight
  DeseoHuecos general = {};
  // This is the raw word rather than a DeseoHuecos, so that a case can also store one that does
  // not decode.
  std::vector<std::pair<int, std::int32_t>> propios = {};  // a teacher and its reserved word as stored
};

constexpr int kMiercoles = 2;
constexpr int kSinLimite = kSinLimiteHuecos;

// A wish that cannot be encoded gives 0, which reads back as no wish, and the teacher then falls
// under the general one.
std::int32_t Propio(int semana, int dia, int peso, bool obligatorio = false) {
  return CodificaDeseoHuecos({semana, dia, peso, obligatorio});
}

TEST_F(CalidadHorarioTest, CadaDeseoEnSemanasHechasAMano) {
  const Clase lunesMat0{0, kMat, kAna, k1A, kLunes, 0}, lunesMat1{0, kMat, kAna, k1A, kLunes, 1},
      lunesMat2{0, kMat, kAna, k1A, kLunes, 2};
  // A penalty is the surplus times the weight. Three sessions of a line on one day are two too
  // many: 2 * 50 = 100. Daily gaps of 2, 1 and 3 against a limit of 1 exceed it by 1, 0 and 2: 3 *
  // 20 = 60, on two days. A hard wish adds violations instead: four gaps against 2 a week is one,
  // and two gaps against 1 on each of two days makes two more, three in all.
  const std::vector<CasoDeseos> casos = {
      {"without a wish a repeat is only a repeat",
       {lunesMat0, lunesMat1},
       {}},
      {"a line's wish of 50 %: Mathematics three times on a Monday is two sessions and 100",
       {lunesMat0, lunesMat1, lunesMat2},
       {2, 100, 0, 0, 0, 0, true},
       {{0, 50}}},
      {"a line's sessions on different days keep its wish",
       {lunesMat0, {0, kMat, kAna, k1A, kMartes, 0}},
       {0, 0, 0, 0, 0, 0, true},
       {{0, 50}}},
      {"a subject's wish joins the lines of one group, never two groups",
       {lunesMat0, {1, kMat, kBea, k1A, kLunes, 3}, {2, kMat, kBea, k1B, kLunes, 4}},
       {1, 80, 0, 0, 0, 0, true},
       {},
       {{kMat, 80}}},
      {"a subject's option classes of one group at one time are one lesson against the wish",
       {lunesMat0, {1, kMat, kBea, k1A, kLunes, 0}, lunesMat2},
       {1, 80, 0, 0, 0, 0, true},
       {},
       {{kMat, 80}}},
      {"a line's own weight stands before its subject's, and the line is compared only with itself",
       {lunesMat0, lunesMat1, {1, kMat, kBea, k1A, kLunes, 3}},
       {1, 30, 0, 0, 0, 0, true},
       {{0, 30}},
       {{kMat, 80}}},
      {"the wish for all: two gaps against one a week weighed 40 %",
       {{0, kMat, kAna, k1A, kLunes, 0}, {1, kLen, kAna, k1B, kLunes, 3}},
       {0, 0, 1, 0, 40, 0, true, {{kAna, 1, 0}}},
       {},
       {},
       {1, kSinLimite, 40}},
      {"a teacher's own wish stands before the one for all",
       {{0, kMat, kAna, k1A, kLunes, 0}, {1, kLen, kAna, k1B, kLunes, 3}, {2, kMat, kBea, k1B, kMartes, 0},
        {3, kLen, kBea, k1A, kMartes, 2}},
       {0, 0, 1, 0, 100, 0, true, {{kBea, 1, 0}}},
       {},
       {},
       {0, kSinLimite, 100},
       {{kAna, Propio(5, kSinLimite, 10)}}},
      {"a day's limit: every hour above it on each day, weighed 20 %",
       {{0, kMat, kAna, k1A, kLunes, 0}, {0, kMat, kAna, k1A, kLunes, 3}, {0, kMat, kAna, k1A, kMartes, 0},
        {0, kMat, kAna, k1A, kMartes, 2}, {0, kMat, kAna, k1A, kMiercoles, 0}, {0, kMat, kAna, k1A, kMiercoles, 4}},
       {0, 0, 0, 1, 60, 0, true, {{kAna, 0, 2}}},
       {},
       {},
       {},
       {{kAna, Propio(kSinLimite, 1, 20)}}},
      {"a hard wish broken in the week and on two days: three violations and no penalty",
       {{0, kMat, kAna, k1A, kLunes, 0}, {0, kMat, kAna, k1A, kLunes, 3}, {0, kMat, kAna, k1A, kMartes, 0},
        {0, kMat, kAna, k1A, kMartes, 3}},
       {0, 0, 1, 1, 0, 3, true, {{kAna, 2, 2}}},
       {},
       {},
       {2, 1, 0, true}},
      {"a reserved word this program did not write is no wish: the one for all holds",
       {{0, kMat, kAna, k1A, kLunes, 0}, {1, kLen, kAna, k1B, kLunes, 3}},
       {0, 0, 1, 0, 100, 0, true, {{kAna, 2, 0}}},
       {},
       {},
       {0, kSinLimite, 50},
       {{kAna, 0x00320302}}},
  };
  for (const CasoDeseos& caso : casos) {
    SCOPED_TRACE(caso.que);
    Llena({caso.que, caso.clases, {}});
    // The weights go in after Llena, which resets the model and writes the line records they are
    // stored in.
    for (const auto& [linea, peso] : caso.pesosLineas) PonPesoRepartoDias(gLineas[linea], peso);
    for (const auto& [asig, peso] : caso.pesosAsigs) PonPesoRepartoDias(gNomAsig[asig], peso);
    // Set for each case: an empty wish encodes to 0 and so removes the one of the case before.
    gDeseoHuecosGeneral = CodificaDeseoHuecos(caso.general);
    for (const auto& [profe, valor] : caso.propios) gProfes[profe].reservado = valor;
    EXPECT_EQ(DeseosDe(MideCalidadHorario()), caso.esperadas);
  }
  // The word is global and outlives this test; 0 means no wish for the tests that run after it.
  gDeseoHuecosGeneral = 0;
}

TEST_F(CalidadHorarioTest, LosDeseosSeLeenComoSeEscribieron) {
  // These are the edges of what can be stored: a limit of 0 is a real limit, kMaxLimiteHuecos is
  // still in range, weights 1 and 100 are valid, and a hard wish needs no weight.
  const std::vector<DeseoHuecos> deseos = {
      {3, kSinLimite, 50}, {kSinLimite, 2, 100}, {0, 0, 1}, {kMaxLimiteHuecos, 1, 0, true}, {4, 2, 0, true}};
  for (const DeseoHuecos& d : deseos) {
    SCOPED_TRACE(d.maxSemana * 1000 + d.maxDia);
    EXPECT_NE(CodificaDeseoHuecos(d), 0);
    EXPECT_EQ(DecodificaDeseoHuecos(CodificaDeseoHuecos(d)), d);
  }
  // No limit, no weight, a weight beyond 100 or a limit beyond its range:
  // no wish, stored as nothing.
  const std::vector<DeseoHuecos> nulos = {
      {}, {kSinLimite, kSinLimite, 50}, {3, 1, 0}, {3, 1, 101}, {kMaxLimiteHuecos + 1, 1, 50}, {-2, 1, 50}};
  // Values out of range are refused whole, not clamped: 101 does not become 100. Weight 0 is
  // refused only without the hard flag; {4, 2, 0, true} above is a wish.
  for (const DeseoHuecos& d : nulos) EXPECT_EQ(CodificaDeseoHuecos(d), 0);
  // Words other programs may leave in the spare room.
  for (const std::int32_t ajeno : {0, 1, -1, 0x48000000, 0x4F050404, 0x48650404, 0x00320302})
    EXPECT_EQ(DecodificaDeseoHuecos(ajeno), DeseoHuecos{}) << ajeno;
}

TEST_F(CalidadHorarioTest, ElPesoDeRepartoSoloValeConSuMarca) {
  TLineaAsig linea{};
  for (const int peso : {1, 50, 100}) {
    PonPesoRepartoDias(linea, peso);
    EXPECT_EQ(PesoRepartoDias(linea), peso);
  }
  // The record still holds the 100 of the loop above, so the first refused weight must clear both
  // the value and the mark, not merely leave them alone.
  for (const int peso : {0, -5, 101}) {
    PonPesoRepartoDias(linea, peso);
    EXPECT_EQ(linea.repartoDias[0], 0);
    EXPECT_EQ(linea.repartoDias[1], 0);
  }
  TNomAsig asig{};
  asig.repartoDias[0] = 50;  // stray bytes without the mark
  EXPECT_EQ(PesoRepartoDias(asig), 0);
  // The mark in the second byte is what makes the 50 in the first count as a weight.
  asig.repartoDias[1] = 'D';
  EXPECT_EQ(PesoRepartoDias(asig), 50);
  // Even with the mark, a value above 100 reads as no weight.
  asig.repartoDias[0] = 200;
  EXPECT_EQ(PesoRepartoDias(asig), 0);
}

TEST_F(CalidadHorarioTest, ElTextoDaLosDeseosSoloSiLosHay) {
  CalidadHorario c = Figuras(17, 55, 6, 12, 42, 9, 30, {}, 4, 1);
  // The wish figures are filled in while conDeseos stays false: the flag, not the numbers, decides
  // whether the text mentions them.
  c.sesionesMismoDia = 7;
  c.penalizacionReparto = 350;
  c.profesSobreDeseoSemana = 3;
  c.profesSobreDeseoDia = 2;
  c.penalizacionHuecos = 120;
  c.deseosHuecosIncumplidos = 1;
  const std::string base = platform::cp1252(
      "Huecos de profesores: 55 (6 con más de 3) · Huecos de grupos: 12 · Repeticiones en el día: 42 · Días con "
      "una sola clase: 9 · Clases a última hora: 30 · Horas no preferidas: 4 · Horas prohibidas: 1");
  EXPECT_EQ(TextoCalidadHorario(c), base);
  c.conDeseos = true;
  EXPECT_EQ(TextoCalidadHorario(c),
            base + platform::cp1252(" · Sesiones el mismo día contra su reparto: 7 (penalización 350) · Profesores "
                                    "sobre su máximo de huecos: 3 en la semana, 2 en algún día (penalización 120) · "
                                    "Máximos de huecos obligatorios incumplidos: 1"));
}

}  // namespace
