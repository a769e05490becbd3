// A day of cover on a small week built and placed by hand: the sessions a
// day's absences leave without a teacher, who is on guard, and a table of
// ranking cases, each with its first proposal and its exact reason.
#include "guardias/propuestas/dia.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "fixtures/guardias_escuela.h"
#include "fixtures/escuelas.h"
#include "fixtures/llenado.h"
#include "fixtures/sesiones.h"
#include "platform/text/cp1252.h"

namespace {

constexpr int kDias = 5;
constexpr int kHoras = 6;
constexpr const char* kLunes = "2027-01-11";

// A line of the small week and where each of its sessions starts on Monday
// (periods from 1).
struct LineaSemana {
  const char* asig;
  const char* grupo;
  const char* profe;
  const char* sesi;
  std::vector<int> periodos;
};

// AUS and AU2 are the teachers who will be absent; G1 and G2 are on guard at
// the 3rd period, G1 and G3 at the 5th and G3 at the 6th, each under another
// activity name; GM's "Guardar material" at the 3rd is no guard duty; L1 is
// free at the 3rd between lessons at the 2nd and 4th, L2 free from the 2nd to
// the 5th between lessons at the 1st and 6th. AUS's session of 1B at the 5th
// lasts two periods.
const LineaSemana kLineas[] = {
    {"MAT", "1A", "AUS", "1", {3}},  {"LEN", "1B", "AUS", "2", {5}}, {"MAT", "1B", "AUS", "1", {1}},
    {"MAT", "2A", "AU2", "1", {3}},  {"LEN", "1B", "L1", "1", {2}},  {"LEN", "2A", "L1", "1", {4}},
    {"MAT", "2A", "L2", "1", {1}},   {"LEN", "1A", "L2", "1", {6}},  {"GUA", "", "G1", "11", {3, 5}},
    {"GBI", "", "G2", "1", {3}},     {"GMY", "", "G3", "11", {5, 6}}, {"GMA", "", "GM", "1", {3}},
    {"LEN", "1A", "GM", "1", {2}},
};

const struct {
  const char* abrev;
  const char* nombre;
  bool actividad;
} kMaterias[] = {{"MAT", "Matemáticas", false},
                 {"LEN", "Lengua", false},
                 {"GUA", "Guardia", true},
                 {"GBI", "Guardia de biblioteca", true},
                 {"GMY", "GUARDIA", true},
                 {"GMA", "Guardar material", true}};

class DiaGuardiasTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    fixtures::EmpiezaSemanaDeHoras(kDias, kHoras);
    for (const auto& m : kMaterias) {
      fixtures::NuevaMateria(m.abrev, platform::utf8ToCp1252(m.nombre));
      gNomAsig[gNumNomAsig - 1].ACTIV = m.actividad ? 1 : 0;
    }
    for (const char* g : {"1A", "1B", "2A"}) fixtures::NuevoGrupo(g[0] - '0', g[1]);
    for (const char* p : {"AUS", "AU2", "G1", "G2", "G3", "GM", "L1", "L2"}) fixtures::NuevoProfe(p, p, "Dep");
    for (const LineaSemana& l : kLineas) AnadeLinea(l);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    ASSERT_EQ(fixtures::ColocaHorario([](int linea, int sesion) {
                return kLineas[linea].periodos[static_cast<std::size_t>(sesion)] * 2 - 2;
              }),
              0);
  }

  static void AnadeLinea(const LineaSemana& d) {
    TLineaAsig& l = gLineas[gNumLineas];
    l.ID = gNumLineas++;
    CopiaTexto(l.ASIG, d.asig);
    // The activities are the lines without a group.
    if (std::string(d.grupo).empty()) CopiaTexto(l.ACTIV, d.asig);
    CopiaTexto(l.GRUP, d.grupo);
    CopiaTexto(l.PROF, d.profe);
    int horas = 0;
    for (const char c : std::string(d.sesi)) horas += c - '0';
    CopiaTexto(l.NHORAS, std::to_string(horas));
    CopiaTexto(l.SESI, d.sesi);
  }

  // The periods named by ordinal, as in a timetable without clock times.
  static DiaGuardias Dia(const EntradaDia& entrada, const AjustesGuardias& ajustes = {}) {
    return CalculaDiaGuardias(LeeSemanaGuardias(ajustes, false), entrada, ajustes);
  }
};

Ausencia TodoElDia(const char* profe) { return {profe, {}, "", {}}; }

// The needs as "period+periods name group subject absent-teacher key".
std::vector<std::string> Resumen(const DiaGuardias& d) {
  std::vector<std::string> filas;
  for (const SesionSinCubrir& s : d.sesiones)
    filas.push_back(std::to_string(s.periodo) + "+" + std::to_string(s.periodos) + " " + s.hora + " " + s.grupo + " " +
                    s.asignatura + " " + s.ausente + " " + s.clave);
  return filas;
}

std::vector<std::string> Candidatos(const SesionSinCubrir& s) {
  std::vector<std::string> profes;
  for (const Candidato& c : s.candidatos) profes.push_back(c.profe);
  return profes;
}

TEST_F(DiaGuardiasTest, QuienEstaDeGuardiaCadaHora) {
  const DiaGuardias d = Dia({kLunes, {}, {}});
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.dia, 0);
  EXPECT_EQ(d.trimestre, 2);
  EXPECT_EQ(d.deGuardia, (std::vector<std::vector<std::string>>{{}, {}, {"G1", "G2"}, {}, {"G1", "G3"}, {"G3"}}));
  EXPECT_TRUE(d.sesiones.empty());
  // Chosen by abbreviation, "Guardar material" is guard duty and the others not.
  AjustesGuardias soloMaterial;
  soloMaterial.actividades = {"GMA"};
  EXPECT_EQ(Dia({kLunes, {}, {}}, soloMaterial).deGuardia,
            (std::vector<std::vector<std::string>>{{}, {}, {"GM"}, {}, {}, {}}));
}

// Each class a lesson with a group loses its teacher in, named by its line
// and its place in it: the two-period session of 1B once, for both periods;
// the absence of some periods only leaves only those; and the work left for
// the group.
TEST_F(DiaGuardiasTest, SesionesSinProfesor) {
  DiaGuardias d = Dia({kLunes, {TodoElDia("AUS")}, {}});
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(Resumen(d), (std::vector<std::string>{"1+1 1.ª 1B MAT AUS L2-0", "3+1 3.ª 1A MAT AUS L0-0",
                                                 "5+2 5.ª–6.ª 1B LEN AUS L1-0"}));
  d = Dia({kLunes, {{"AUS", {3, 6}, "Médico", {{"1B", "Ejercicios 4 a 9"}}}}, {}});
  ASSERT_EQ(d.sesiones.size(), 2u);
  EXPECT_EQ(Resumen(d), (std::vector<std::string>{"3+1 3.ª 1A MAT AUS L0-0", "6+1 6.ª 1B LEN AUS L1-0"}));
  EXPECT_EQ(d.sesiones[0].tareas, "");
  EXPECT_EQ(d.sesiones[1].tareas, "Ejercicios 4 a 9");
  EXPECT_EQ(d.sesiones[1].motivoAusencia, "Médico");
  EXPECT_EQ(d.sesiones[1].linea, 1);
  EXPECT_EQ(d.sesiones[1].segmento, 0);
  // A guard's own absence leaves no session to cover.
  EXPECT_TRUE(Dia({kLunes, {TodoElDia("G1"), TodoElDia("G3")}, {}}).sesiones.empty());
}

// The whole ranked list at the 3rd period: guards before free teachers, each
// group by its figures; the absent, the busy and "Guardar material" never.
TEST_F(DiaGuardiasTest, ListaEntera) {
  const DiaGuardias d =
      Dia({kLunes, {TodoElDia("AUS")}, {{"G1", {5, 9, 0}}, {"G2", {3, 9, 0}}, {"L1", {1, 2, 0}}, {"L2", {0, 2, 0}}}});
  ASSERT_EQ(d.sesiones.size(), 3u);
  const SesionSinCubrir& s = d.sesiones[1];
  EXPECT_EQ(Candidatos(s), (std::vector<std::string>{"G2", "G1", "L2", "L1"}));
  EXPECT_EQ(s.candidatos[2].motivo,
            "L2: libre a 3.ª hora y presente (clase a 1.ª y a 6.ª); 0 guardias cubiertas este trimestre, la media es "
            "2,7; 2 este curso");
  EXPECT_EQ(s.candidatos[1].trimestre, 5);
  EXPECT_EQ(s.candidatos[1].curso, 9);
  EXPECT_TRUE(s.candidatos[1].deGuardia);
  EXPECT_FALSE(s.candidatos[3].deGuardia);
}

// The day as one assignment, each class with one teacher for all of it:
// the two-period class of 1B goes to G3, on guard at both periods, not to
// G1, on guard at the 5th only. Each later reason counts the covers
// proposed before it.
TEST_F(DiaGuardiasTest, ElDiaSeRepartePorIgual) {
  const DiaGuardias d = Dia({kLunes, {TodoElDia("AUS")}, {}});
  ASSERT_EQ(d.error, "");
  std::vector<std::string> propuestas;
  for (const SesionSinCubrir& s : d.sesiones)
    propuestas.push_back(s.hora + " " + (s.candidatos.empty() ? "-" : s.candidatos.front().profe));
  EXPECT_EQ(propuestas, (std::vector<std::string>{"1.ª -", "3.ª G1", "5.ª–6.ª G3"}));
  EXPECT_EQ(Candidatos(d.sesiones[1]), (std::vector<std::string>{"G1", "G2", "L1", "L2"}));
  EXPECT_EQ(Candidatos(d.sesiones[2]), (std::vector<std::string>{"G3"}));
  EXPECT_EQ(d.sesiones[2].motivo,
            "G3: de guardia de 5.ª a 6.ª hora; 0 guardias cubiertas este trimestre, la media es 0,3; 0 este curso");
}

// Two absences whose classes overlap in one period: the day's assignment
// never gives one teacher both, and the ranked list of the later one leaves
// out whoever the earlier one took.
TEST_F(DiaGuardiasTest, NadieCubreDosClasesALaVez) {
  const DiaGuardias d = Dia({kLunes, {TodoElDia("AUS"), TodoElDia("AU2")}, {}});
  ASSERT_EQ(d.error, "");
  std::map<int, std::set<std::string>> porPeriodo;
  for (const SesionSinCubrir& s : d.sesiones) {
    if (s.candidatos.empty()) continue;
    for (int p = s.periodo; p < s.periodo + s.periodos; ++p)
      EXPECT_TRUE(porPeriodo[p].insert(s.candidatos.front().profe).second) << s.hora << " " << s.grupo;
  }
  EXPECT_EQ(porPeriodo[3], (std::set<std::string>{"G1", "G2"}));
}

struct CasoPropuesta {
  const char* nombre;
  std::vector<Ausencia> ausencias;
  std::map<std::string, HistorialProfe> historial;
  AjustesGuardias ajustes;
  int periodo;
  const char* grupo;
  const char* primero;  // "" : no one
  const char* motivo;
};

AjustesGuardias SinLibres() {
  AjustesGuardias a;
  a.libresPresentes = false;
  return a;
}

const CasoPropuesta kCasos[] = {
    {"de guardia antes que libre", {TodoElDia("AUS")}, {{"G1", {5, 9, 0}}, {"G2", {6, 9, 0}}}, {}, 3, "1A", "G1",
     "G1: de guardia a 3.ª hora; 5 guardias cubiertas este trimestre, la media es 3,7; 9 este curso"},
    {"el de guardia ausente no", {TodoElDia("AUS"), TodoElDia("G1")}, {{"G2", {6, 9, 0}}}, {}, 3, "1A", "G2",
     "G2: de guardia a 3.ª hora; 6 guardias cubiertas este trimestre, la media es 2; 9 este curso"},
    {"el que ya cubre esa hora no", {TodoElDia("AUS"), TodoElDia("AU2")}, {{"G1", {1, 0, 0}}, {"G2", {4, 0, 0}}}, {},
     3, "2A", "G2", "G2: de guardia a 3.ª hora; 4 guardias cubiertas este trimestre, la media es 2; 0 este curso"},
    {"menos este trimestre", {TodoElDia("AUS")}, {{"G1", {4, 1, 0}}, {"G2", {1.5, 20, 0}}}, {}, 3, "1A", "G2",
     "G2: de guardia a 3.ª hora; 1,5 guardias cubiertas este trimestre, la media es 1,8; 20 este curso"},
    {"a igualdad, menos este curso", {TodoElDia("AUS")}, {{"G1", {1, 8, 0}}, {"G2", {1, 7, 0}}}, {}, 3, "1A", "G2",
     "G2: de guardia a 3.ª hora; 1 guardia cubierta este trimestre, la media es 0,7; 7 este curso"},
    {"a igualdad de todo, la abreviatura", {{"AUS", {3}, "", {}}}, {}, {}, 3, "1A", "G1",
     "G1: de guardia a 3.ª hora; 0 guardias cubiertas este trimestre, la media es 0; 0 este curso"},
    // G1 is on guard at the 3rd and the 5th, G2 only at the 3rd, G3 at the
    // 5th with one cover this term: the day is fairer with G1 at the 5th.
    {"a igualdad, el que hace falta a otra hora cede", {{"AUS", {3, 5}, "", {}}}, {{"G3", {1, 0, 0}}}, {}, 3, "1A", "G2",
     "G2: de guardia a 3.ª hora; 0 guardias cubiertas este trimestre, la media es 0,3; 0 este curso; G1 iría antes, "
     "pero cubre a 5.ª hora"},
    {"con más este trimestre, si el primero hace falta a otra hora", {{"AUS", {3, 5}, "", {}}},
     {{"G2", {1, 0, 0}}, {"G3", {3, 0, 0}}}, {}, 3, "1A", "G2",
     "G2: de guardia a 3.ª hora; 1 guardia cubierta este trimestre, la media es 1,3; 0 este curso; G1 iría antes, "
     "pero cubre a 5.ª hora"},
    // G1 covered once today already: at the 3rd it would reach the cap, and
    // the 5th, with G3 away, would go to L2, free. G2 covers the 3rd instead.
    {"el de guardia cede para que otra hora no la cubra un libre", {{"AUS", {3, 5}, "", {}}, TodoElDia("G3")},
     {{"G1", {0, 0, 1}}, {"G2", {5, 0, 0}}}, {}, 3, "1A", "G2",
     "G2: de guardia a 3.ª hora; 5 guardias cubiertas este trimestre, la media es 1,7; 0 este curso; G1 iría antes, "
     "pero cubre a 5.ª hora"},
    {"el que llega al máximo diario cede", {TodoElDia("AUS")}, {{"G1", {0, 0, 2}}, {"G2", {9, 9, 0}}}, {}, 3, "1A",
     "G2", "G2: de guardia a 3.ª hora; 9 guardias cubiertas este trimestre, la media es 3; 9 este curso"},
    {"el máximo solo se pasa si no hay nadie más", {TodoElDia("AUS"), TodoElDia("G2")}, {{"G1", {0, 0, 2}}},
     SinLibres(), 3, "1A", "G1",
     "G1: de guardia a 3.ª hora; 0 guardias cubiertas este trimestre, la media es 0; 0 este curso; hoy ya cubre 2, "
     "el máximo; se propone por encima del máximo de 2 al día porque no hay nadie más"},
    {"libre y presente cuando no queda guardia", {TodoElDia("AUS"), TodoElDia("G1"), TodoElDia("G2")}, {}, {}, 3,
     "1A", "L1",
     "L1: libre a 3.ª hora y presente (clase a 2.ª y a 4.ª); 0 guardias cubiertas este trimestre, la media es 0; 0 "
     "este curso"},
    {"sin libres, nadie", {TodoElDia("AUS"), TodoElDia("G1"), TodoElDia("G2")}, {}, SinLibres(), 3, "1A", "",
     "Nadie de guardia a 3.ª hora"},
    {"a primera hora nadie está presente antes", {TodoElDia("AUS")}, {}, {}, 1, "1B", "",
     "Nadie de guardia ni libre a 1.ª hora"},
    // G1 has covered the 3rd period by then: three this term. G1, on guard
    // at the 5th only, would rank first at that period alone.
    {"sesión de dos horas, una guardia entera", {TodoElDia("AUS")}, {{"G1", {2, 0, 0}}, {"G3", {9, 0, 0}}}, {}, 5,
     "1B", "G3", "G3: de guardia de 5.ª a 6.ª hora; 9 guardias cubiertas este trimestre, la media es 4; 0 este curso"},
    // With G3 away no one is on guard at both periods: the class is covered
    // period by period, the 5th by G1 on guard then; at the 6th G1 is free
    // but has no lesson after it.
    {"sesión de dos horas sin nadie de guardia en las dos, la primera", {TodoElDia("AUS"), TodoElDia("G3")}, {}, {},
     5, "1B", "G1", "G1: de guardia a 5.ª hora; 0 guardias cubiertas este trimestre, la media es 0,3; 0 este curso"},
    {"sesión de dos horas sin nadie de guardia en las dos, la segunda", {TodoElDia("AUS"), TodoElDia("G3")}, {}, {},
     6, "1B", "", "Nadie de guardia ni libre a 6.ª hora"},
    // No one is free and present at the 6th: L2 teaches then, the others have
    // no lesson after it.
    {"ausente solo en la segunda hora, y al máximo sin nadie más", {{"AUS", {6}, "", {}}}, {{"G3", {0, 0, 2}}}, {},
     6, "1B", "G3",
     "G3: de guardia a 6.ª hora; 0 guardias cubiertas este trimestre, la media es 0; 0 este curso; hoy ya cubre 2, "
     "el máximo; se propone por encima del máximo de 2 al día porque no hay nadie más"},
};

class CasosPropuesta : public DiaGuardiasTest, public ::testing::WithParamInterface<CasoPropuesta> {};

TEST_P(CasosPropuesta, PrimeraPropuestaYSuMotivo) {
  const CasoPropuesta& c = GetParam();
  const DiaGuardias d = Dia({kLunes, c.ausencias, c.historial}, c.ajustes);
  ASSERT_EQ(d.error, "");
  const SesionSinCubrir* s = nullptr;
  for (const SesionSinCubrir& x : d.sesiones)
    if (x.periodo == c.periodo && x.grupo == c.grupo) s = &x;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->candidatos.empty() ? std::string() : s->candidatos.front().profe, c.primero);
  EXPECT_EQ(s->motivo, c.motivo);
}

INSTANTIATE_TEST_SUITE_P(Guardias, CasosPropuesta, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoPropuesta>& i) { return "caso" + std::to_string(i.index); });

// A grid of half hours, whose lessons span two rows, named by its clock
// times (from 08:00, every row half an hour): AUS teaches 1A from 09:00 to
// 10:00; G1 is on guard from 09:00 to 10:00, G2 from 09:30 to 10:30 and
// teaches from 08:00 to 09:00 and from 11:00 to 12:00.
const LineaSemana kLineasMediaHora[] = {
    {"MAT", "1A", "AUS", "1", {2}}, {"GUA", "", "G1", "1", {2}},  {"GBI", "", "G2", "1", {3}},
    {"LEN", "1B", "G2", "1", {0}},  {"LEN", "2A", "G2", "1", {6}},
};

class MediaHoraTest : public DiaGuardiasTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    fixtures::EmpiezaSemanaDeHoras(kDias, kHoras);
    gMediasHoras = 1;
    for (const auto& m : kMaterias) {
      fixtures::NuevaMateria(m.abrev, platform::utf8ToCp1252(m.nombre));
      gNomAsig[gNumNomAsig - 1].ACTIV = m.actividad ? 1 : 0;
    }
    for (const char* g : {"1A", "1B", "2A"}) fixtures::NuevoGrupo(g[0] - '0', g[1]);
    for (const char* p : {"AUS", "G1", "G2"}) fixtures::NuevoProfe(p, p, "Dep");
    for (const LineaSemana& l : kLineasMediaHora) AnadeLinea(l);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    ASSERT_EQ(fixtures::ColocaHorario([](int linea, int sesion) {
                return kLineasMediaHora[linea].periodos[static_cast<std::size_t>(sesion)];
              }),
              0);
  }

  static DiaGuardias DiaConHoras(const EntradaDia& entrada, const AjustesGuardias& ajustes = {}) {
    return CalculaDiaGuardias(LeeSemanaGuardias(ajustes), entrada, ajustes);
  }
};

// One class of two rows is one need, named by its clock times; the teacher
// on guard for all of it goes first even with more covers, and the one on
// guard for half of it ranks as free, present between lessons.
TEST_F(MediaHoraTest, UnaClaseUnaNecesidad) {
  const DiaGuardias d = DiaConHoras({kLunes, {TodoElDia("AUS")}, {{"G1", {5, 9, 0}}}});
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(Resumen(d), (std::vector<std::string>{"3+2 09:00–10:00 1A MAT AUS L0-0"}));
  const SesionSinCubrir& s = d.sesiones[0];
  EXPECT_EQ(Candidatos(s), (std::vector<std::string>{"G1", "G2"}));
  EXPECT_EQ(s.motivo, "G1: de guardia de 09:00 a 10:00; 5 guardias cubiertas este trimestre, la media es 2,5; 9 "
                      "este curso");
  EXPECT_FALSE(s.candidatos[1].deGuardia);
  // An absence typed as rows is named by their times, each run as one.
  EXPECT_EQ(DiaConHoras({kLunes, {TodoElDia("G2"), {"AUS", {3, 4, 7}, "", {}}}, {}}).horasAusencias,
            (std::vector<std::string>{"", "09:00–10:00, 11:00–11:30"}));
  EXPECT_EQ(s.candidatos[1].motivo,
            "G2: de guardia solo en parte y libre el resto, de 09:00 a 10:00, y presente (clase a las 08:00 y a las "
            "11:00); 0 guardias cubiertas este trimestre, la media es 2,5; 0 este curso");
}

// Each need of the day as "name → reason".
std::vector<std::string> Motivos(const DiaGuardias& d) {
  std::vector<std::string> motivos;
  for (const SesionSinCubrir& s : d.sesiones) motivos.push_back(s.hora + " → " + s.motivo);
  return motivos;
}

TEST_F(MediaHoraTest, PropuestaPorHoras) {
  const struct {
    std::vector<Ausencia> ausencias;
    AjustesGuardias ajustes;
    std::vector<std::string> motivos;
  } kCasosHoras[] = {
      // No one on guard for all of it: each half hour on its own, the first
      // by G2 free between lessons, the second by G2 on guard.
      {{TodoElDia("AUS"), TodoElDia("G1")},
       {},
       {"09:00–09:30 → G2: libre de 09:00 a 09:30 y presente (clase a las 08:00 y a las 11:00); 0 guardias cubiertas "
        "este trimestre, la media es 2,5; 0 este curso",
        "09:30–10:00 → G2: de guardia de 09:30 a 10:00; 1 guardia cubierta este trimestre, la media es 3; 1 este curso"}},
      {{TodoElDia("AUS"), TodoElDia("G1")},
       SinLibres(),
       {"09:00–09:30 → Nadie de guardia de 09:00 a 09:30",
        "09:30–10:00 → G2: de guardia de 09:30 a 10:00; 0 guardias cubiertas este trimestre, la media es 2,5; 0 este "
        "curso"}},
      // Absent for the second half only: that half is the need, and G2 is
      // on guard for all of it.
      {{{"AUS", {4}, "", {}}},
       {},
       {"09:30–10:00 → G2: de guardia de 09:30 a 10:00; 0 guardias cubiertas este trimestre, la media es 2,5; 0 este "
        "curso"}},
  };
  for (const auto& c : kCasosHoras) {
    const DiaGuardias d = DiaConHoras({kLunes, c.ausencias, {{"G1", {5, 0, 0}}}}, c.ajustes);
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(Motivos(d), c.motivos);
  }
}

// Input the day cannot take, each refused with its sentence and nothing
// else computed.
TEST_F(DiaGuardiasTest, EntradaRechazada) {
  const struct {
    EntradaDia entrada;
    const char* error;
  } kRechazos[] = {
      {{"2027-13-01", {}, {}}, "«2027-13-01» no es una fecha (se espera aaaa-mm-dd)."},
      {{"mañana", {}, {}}, "«mañana» no es una fecha (se espera aaaa-mm-dd)."},
      {{"2027-01-16", {}, {}}, "El 2027-01-16 es sábado, y el horario no tiene ese día."},
      {{"2027-01-17", {}, {}}, "El 2027-01-17 es domingo, y el horario no tiene ese día."},
      {{kLunes, {TodoElDia("XYZ")}, {}}, "No hay ningún profesor «XYZ» en el horario."},
      {{kLunes, {{"AUS", {0}, "", {}}}, {}}, "La ausencia de «AUS» pide la hora 0, y el día tiene de la 1 a la 6."},
      {{kLunes, {{"AUS", {2, 7}, "", {}}}, {}}, "La ausencia de «AUS» pide la hora 7, y el día tiene de la 1 a la 6."},
      {{kLunes, {TodoElDia("G1"), {"G1", {2}, "", {}}}, {}}, "«G1» figura dos veces entre las ausencias del día."},
  };
  for (const auto& r : kRechazos) {
    const DiaGuardias d = Dia(r.entrada);
    EXPECT_EQ(d.error, r.error);
    EXPECT_EQ(d.dia, -1) << r.error;
    EXPECT_TRUE(d.sesiones.empty() && d.deGuardia.empty()) << r.error;
  }
}

// The guard lines the fixtures add to any school: every session placed,
// each line's sessions on days of their own, none at a period its teacher
// teaches, and each read as guard duty.
TEST(GuardiasEscuela, CadaProfesorConHuecosTieneSuGuardia) {
  ASSERT_EQ(ReservaModelo(), 1);
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  const int lineasAntes = gNumLineas;
  const int lineas = fixtures::AnadeLineasGuardia(4);
  int sesionesGuardia = 0;
  for (int l = lineasAntes; l < gNumLineas; ++l) sesionesGuardia += static_cast<int>(std::strlen(gLineas[l].SESI));
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  fixtures::ColocaSinChoques();
  const int colocadas = fixtures::ReparteGuardias();
  const SemanaGuardias semana = LeeSemanaGuardias({});
  const int profes = gNumProfes;
  LiberaModelo();
  EXPECT_EQ(lineas, profes);  // the small school's teachers all have free periods
  EXPECT_EQ(colocadas, sesionesGuardia);
  std::map<int, std::set<int>> diasPorLinea;
  std::map<std::pair<int, int>, int> usos;  // (teacher, day * periods + period)
  int guardias = 0;
  for (const SesionSemana& s : semana.sesiones) {
    for (int p = s.periodo; p < s.periodo + s.periodos; ++p) ++usos[{s.profe, s.dia * semana.periodos + p}];
    if (!s.guardia) continue;
    ++guardias;
    EXPECT_TRUE(diasPorLinea[s.linea].insert(s.dia).second) << s.clave;
  }
  EXPECT_EQ(guardias, sesionesGuardia);
  for (const auto& [celda, n] : usos) EXPECT_EQ(n, 1) << semana.profes[static_cast<std::size_t>(celda.first)];
}

}  // namespace
