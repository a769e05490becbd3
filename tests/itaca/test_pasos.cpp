// The steps from an ITACA file to the exchange tables, run as the panel's
// button runs them and read back by dbfread: a school with two templates,
// accents and one ensenanza, the questions answered, and the faults of the
// old steps each shown by a fixture of its own.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "itaca/nucleo/pasos.h"
#include "itaca/nucleo/preguntas.h"
#include "soporte_itaca.h"

namespace itaca::test {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

// Expected values carry a type letter in front, so a comparison checks the column's type as well
// as its content: text reads "sGLA", a logical "b1", a decimal number "f3.0" and a whole one "i3".
// An empty text cell is therefore "s", not "".
std::string S(const std::string& texto) { return "s" + texto; }

// A school of one ensenanza with two hour templates, P1 (morning) chosen.
ConstructorItaca EscuelaPasos() {
  ConstructorItaca c;
  // Several entries are there to collide or to lack something. Three teachers share the initials
  // GLA, the tutor X9 of 1ESOB matches no teacher, the third room has no code, MAT1 is taught in
  // two courses, and the three task codes all end in 234. The Monday periods of P1 are added as 3,
  // 1, 2, so rows in hour order cannot come from the order of the file. Changing an entry here
  // shifts the counts and positions expected in three tests.
  c.Ensenanza("E1", "ESO")
      .Docente("García", "López", "Ana", "D1")
      .Docente("Gil", "Lara", "Andrés", "D2", "I", "01/09/2015")
      .Docente("Gómez", "Luna", "Alba", "D3")
      .Docente("Pérez", "Ruiz", "Marta", "D4")
      .Curso("C1", "1ESO", "E1")
      .Curso("C0", "ESO", "E1")
      .Curso("C2", "2ESO", "E1", "C0")
      .Grupo("1ESOA", "C1", "E1", "D1")
      .Grupo("1ESOB", "C1", "E1", "X9")
      .Grupo("2ESO-GRUPO-A", "C2", "E1")
      .Aula("LABORATORIO1", "Laboratorio de ciencias")
      .Aula("LABORATORIO2", "Laboratorio de física")
      .Aula("", "Gimnasio")
      .Contenido("MAT1", "C1", "Matemàtiques", "Matemáticas")
      .Contenido("LCL", "C1", "Llengua Castellana i Literatura", "Lengua Castellana y Literatura")
      .Contenido("MAT1", "C2", "Matemàtiques", "Matemáticas")
      .Ocupacion("10234", "Guàrdia", "Guardia")
      .Ocupacion("20234", "Reunió", "Reunión")
      .Ocupacion("30234", "Tutoria", "Tutoría")
      .Plantilla("P1", "M", "Mañana")
      .Plantilla("P2", "T", "Tarde")
      .Sesion("P1", "L", 3, "09:50", "10:45")
      .Sesion("P1", "L", 1, "08:00", "08:55")
      .Sesion("P1", "M", 1, "08:00", "08:55")
      .Sesion("P1", "L", 2, "08:55", "09:50")
      .Sesion("P2", "L", 1, "15:00", "15:55");
  // Hours are added one row each and in different numbers per teacher (3, 2 and 4), so each total
  // found in ASIGT can be traced to one loop. D1 and D2 teach in P1 and D4 just in P2, while D3
  // has no hours at all and 2ESO-GRUPO-A no classes.
  for (int i = 0; i < 3; ++i) c.HorarioGrupo("P1", "1ESOA", "C1", "MAT1", "D1", "LABORATORIO1");
  for (int i = 0; i < 2; ++i) c.HorarioGrupo("P1", "1ESOA", "C1", "MAT1", "D2", "LABORATORIO2");
  for (int i = 0; i < 4; ++i) c.HorarioGrupo("P1", "1ESOA", "C1", "LCL", "D1");
  c.HorarioGrupo("P2", "1ESOB", "C1", "MAT1", "D4");
  // Two hours of one task in P1 and one hour of another in P2 show whether the choice of template
  // also filters the task hours. Task 30234 gets none, yet it must still be listed among the
  // subjects.
  c.HorarioOcupacion("P1", "10234", "D1").HorarioOcupacion("P1", "10234", "D1");
  c.HorarioOcupacion("P2", "20234", "D4");
  return c;
}

// Adds the language to the shared fixture. A test that needs another one overwrites it before it
// calls Importa.
class PasosTest : public ItacaTest {
 protected:
  // The state holds its texts in cp1252 while the sources are UTF-8. CASTELLANO has the same bytes
  // in both, but the accented VALENCIÁ used further down does not, so both go through the same
  // conversion.
  void SetUp() override { estado.idioma = platform::utf8ToCp1252("CASTELLANO"); }
};

TEST_F(PasosTest, EscuelaEnteraConLaPlantillaElegidaYLosSinClasesQuitados) {
  // Answers are taken in the order the questions appear, so these two lines must not be swapped:
  // the first is for the templates, the second for the removal.
  ui.queueAnswer(Answer::No);   // only the chosen template's data
  ui.queueAnswer(Answer::Yes);  // remove the groups and teachers without classes
  ASSERT_EQ(Importa(EscuelaPasos()), FinImportacion::Hecha);

  // The choice of template goes through elecciones and not through the message boxes. That is why
  // it has a counter of its own and why the messages below are three: two questions and the
  // closing notice.
  EXPECT_EQ(elecciones.preguntasPlantilla, 1);
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(ui.messages()[0].text, TextoTodasLasPlantillas());
  EXPECT_EQ(ui.messages()[0].buttons, platform::Buttons::YesNoDefaultNo) << "Enter answers as it recommends";
  EXPECT_EQ(ui.messages()[1].text, TextoQuitarSinClases());
  EXPECT_EQ(Mensajes()[2], "Proceso finalizado");

  const auto profesores = Tabla("PROFT");
  ASSERT_EQ(profesores.size(), 2u);  // GLA2 and PRM had no classes
  // The abbreviation is the initial of each surname and of the name; García López Ana, Gil Lara
  // Andrés and Gómez Luna Alba all give GLA, and a repeat takes a number. The rows kept are GLA
  // and GLA1, the third namesake having gone with the removal.
  EXPECT_EQ(Columna(profesores, "ABREV"), (std::vector<std::string>{S("GLA"), S("GLA1")}));
  EXPECT_EQ(profesores[0].at("NOMBRE"), S("García López, Ana"));
  EXPECT_EQ(profesores[0].at("F_TOMAPOS"), S("01/09/2010"));
  EXPECT_EQ(profesores[1].at("F_TOMAPOS"), S(""));  // tipo_docente I
  EXPECT_EQ(profesores[1].at("DNI"), S("D2"));

  // The removal takes groups and teachers but leaves courses alone: 2ES stays although its one
  // group is gone.
  const auto cursos = Tabla("CURSOST");
  ASSERT_EQ(cursos.size(), 2u);  // ESO has no padre and no digit
  // The course name 1ESO is split into the digit (CURSO) and the rest (NIVEL), and ABREV is its
  // first three characters. TURNO comes from the chosen template, and CLAVE keeps the code of the
  // file.
  EXPECT_EQ(cursos[0], (FilaLeida{{"ABREV", S("1ES")},
                                  {"TURNO", S("M")},
                                  {"NIVEL", S("ESO")},
                                  {"CURSO", S("1")},
                                  {"CLAVE", S("C1")},
                                  {"ESTUD", S("1ESO")}}));
  EXPECT_EQ(cursos[1].at("ABREV"), S("2ES"));

  const auto grupos = Tabla("GRUPOST");
  ASSERT_EQ(grupos.size(), 1u);  // 1ESOB and 2ESO-GRU-A had no classes
  // TUTOR holds the teacher's abbreviation, so D1 from the file has been translated to GLA, while
  // CLAVE and CLAVECURSO keep the file's own codes, by which later rows can be matched.
  EXPECT_EQ(grupos[0], (FilaLeida{{"ABREV", S("1ESOA")},
                                  {"TURNO", S("M")},
                                  {"NIVEL", S("ESO")},
                                  {"CURSO", S("1")},
                                  {"GRUPO", S("A")},
                                  {"DESCRIP", S("Grupo 1ESOA")},
                                  {"MARCO", S("0")},
                                  {"CLAVE", S("1ESOA")},
                                  {"CLAVECURSO", S("C1")},
                                  {"ENSENANZA", S("E1")},
                                  {"TUTOR", S("GLA")}}));

  const auto aulas = Tabla("AULAT");
  // ABREV has to be short: the twelve characters of LABORATORIO1 become the first eight and a
  // digit. A room without a code takes its abbreviation from its name, Gimnasio giving Gimn, and
  // its ABREV_ITAC stays empty instead of being made up.
  EXPECT_EQ(Columna(aulas, "ABREV"), (std::vector<std::string>{S("LABORATO1"), S("LABORATO2"), S("Gimn")}));
  EXPECT_EQ(Columna(aulas, "ABREV_ITAC"), (std::vector<std::string>{S("LABORATORIO1"), S("LABORATORIO2"), S("")}));

  const auto asignaturas = Tabla("ASIGNOMT");
  // Two subjects and three tasks. MAT1 comes twice in the file, for C1 and for C2, and makes one
  // row.
  ASSERT_EQ(asignaturas.size(), 5u);
  // DECURSO is empty because MAT1 belongs to courses 1 and 2, whereas LCL, found in one course,
  // gets "1" below. CODLARGO is the name in capitals cut to ten characters, so Matemáticas loses
  // its final S.
  EXPECT_EQ(asignaturas[0], (FilaLeida{{"COD", S("MAT1")},
                                       {"CODLARGO", S("MATEMÁTICA")},
                                       {"NOMBRE", S("Matemáticas")},
                                       {"MATERIA", S("")},
                                       {"CODTAREA", S("")},
                                       {"ESTAREA", "b0"},
                                       {"DENIVEL", S("ESO")},
                                       {"DECURSO", S("")},
                                       {"ABREV_ITAC", S("MAT1")}}));
  EXPECT_EQ(asignaturas[1].at("CODLARGO"), S("LCL"));
  EXPECT_EQ(asignaturas[1].at("DECURSO"), S("1"));
  // A task's code is an asterisk and the last three digits of the ocupacion. 10234, 20234 and
  // 30234 would all be *234, so the second and third change the last digit for a letter: *23A and
  // *23B. Subjects come first and tasks after them.
  EXPECT_EQ(Columna(asignaturas, "COD"),
            (std::vector<std::string>{S("MAT1"), S("LCL"), S("*234"), S("*23A"), S("*23B")}));
  // CODTAREA and ABREV_ITAC keep the whole code 30234, since *23B no longer tells which ocupacion
  // it was. Level and course are empty, a task belonging to neither.
  EXPECT_EQ(asignaturas[4], (FilaLeida{{"COD", S("*23B")},
                                       {"CODLARGO", S("TUTORÍA")},
                                       {"NOMBRE", S("Tutoría")},
                                       {"MATERIA", S("")},
                                       {"CODTAREA", S("30234")},
                                       {"ESTAREA", "b1"},
                                       {"DENIVEL", S("")},
                                       {"DECURSO", S("")},
                                       {"ABREV_ITAC", S("30234")}}));

  const auto asignaciones = Tabla("ASIGT");
  ASSERT_EQ(asignaciones.size(), 4u);
  // SESIONES has a digit for each session, its length in hours, so the digits add up to HORAS:
  // three hours give "111". Subject, teacher, group and room are the short codes of the other
  // tables, which must match them exactly for the rows to join.
  EXPECT_EQ(asignaciones[0], (FilaLeida{{"CASIG", S("MAT1")},
                                        {"CPROF", S("GLA")},
                                        {"CGRUP", S("1ESOA")},
                                        {"CAULA", S("LABORATO1")},
                                        {"TURNO", S("M")},
                                        {"NIVEL", S("ESO")},
                                        {"CURSO", S("1")},
                                        {"GRUPO", S("A")},
                                        {"HORAS", "f3.0"},
                                        {"SESIONES", S("111")},
                                        {"NCONEX", S("")},
                                        {"CLAVE", S("1ESOA")},
                                        {"CLAVECURSO", S("C1")},
                                        {"CTAREA", S("")},  // no teaching task in the file
                                        {"ASIG_ITACA", S("MAT1")}}));
  EXPECT_EQ(asignaciones[1].at("CASIG"), S("LCL"));
  EXPECT_EQ(asignaciones[1].at("HORAS"), "f4.0");
  EXPECT_EQ(asignaciones[1].at("SESIONES"), S("1111"));
  EXPECT_EQ(asignaciones[1].at("CAULA"), S(""));
  // The first teacher of a subject and group fills its seed row, and a further one gets a new row
  // after the seeds. Hence LCL stands between the two rows of MAT1.
  EXPECT_EQ(asignaciones[2].at("CPROF"), S("GLA1"));  // the further teacher of MAT1
  EXPECT_EQ(asignaciones[2].at("CAULA"), S("LABORATO2"));
  EXPECT_EQ(asignaciones[2].at("HORAS"), "f2.0");
  EXPECT_EQ(asignaciones[2].at("SESIONES"), S("11"));
  // A task row has neither group, room nor course, and its short code is in both CASIG and CTAREA.
  // There is one such row because the hours of 20234 belong to P2, which was not chosen.
  EXPECT_EQ(asignaciones[3], (FilaLeida{{"CASIG", S("*234")},
                                        {"CPROF", S("GLA")},
                                        {"CGRUP", S("")},
                                        {"CAULA", S("")},
                                        {"TURNO", S("")},
                                        {"NIVEL", S("")},
                                        {"CURSO", S("")},
                                        {"GRUPO", S("")},
                                        {"HORAS", "f2.0"},
                                        {"SESIONES", S("11")},
                                        {"NCONEX", S("")},
                                        {"CLAVE", S("")},
                                        {"CLAVECURSO", S("")},
                                        {"CTAREA", S("*234")},
                                        {"ASIG_ITACA", S("10234")}}));

  const auto dias = Tabla("DIASHORAST");
  ASSERT_EQ(dias.size(), 21u);  // three Monday periods of P1, seven days each
  EXPECT_EQ(dias[0].at("DIHO"), S("11"));
  EXPECT_EQ(dias[0].at("TEXTODIA"), S("Lunes"));
  EXPECT_EQ(dias[2].at("TEXTODIA"), S("Miércoles"));
  // Rows go by hour and within it by day, so Friday's third period is at (3 - 1) * 7 + (5 - 1) =
  // 18. DIHO joins day and hour, "53", and MINUTOS is 10:45 less 09:50. Friday has no session in
  // the file: the hours are taken from Monday's and repeated for each day.
  EXPECT_EQ(dias[18], (FilaLeida{{"DIHO", S("53")},
                                 {"CODDIHO", S("")},
                                 {"DIA", S("5")},
                                 {"TEXTODIA", S("Viernes")},
                                 {"HORA", S("3")},
                                 {"TEXTOHOR", S("3-09:50-10:45")},
                                 {"HORADESDE", S("09:50")},
                                 {"HORAHASTA", S("10:45")},
                                 {"MINUTOS", S("55")},
                                 {"MARCO", S("0")},
                                 {"MARCOXML", S("P1")},
                                 {"SESION_ORD", "i3"}}));
}

TEST_F(PasosTest, LasTablasTienenLasColumnasQueLeeElPrograma) {
  // The removal question gets no answer of its own here, as the checks below are about columns and
  // not about which rows remain.
  ui.queueAnswer(Answer::No);
  ASSERT_EQ(Importa(EscuelaPasos()), FinImportacion::Hecha);
  using Campo = platform::dbase::test::ReaderField;
  // The short codes have 10 characters and the ITACA keys 20. CLAVE and CLAVECURSO need the
  // greater width because rows are matched by the full key.
  EXPECT_EQ(Vista("GRUPOST").fields, (std::vector<Campo>{{"ABREV", "C", 10, 0},
                                                         {"TURNO", "C", 1, 0},
                                                         {"NIVEL", "C", 5, 0},
                                                         {"CURSO", "C", 3, 0},
                                                         {"GRUPO", "C", 2, 0},
                                                         {"DESCRIP", "C", 80, 0},
                                                         {"MARCO", "C", 1, 0},
                                                         {"CLAVE", "C", 20, 0},
                                                         {"CLAVECURSO", "C", 20, 0},
                                                         {"ENSENANZA", "C", 10, 0},
                                                         {"TUTOR", "C", 10, 0}}));
  // Fields are picked by position on purpose: these lines fix the order of the columns as well as
  // their type and width.
  EXPECT_EQ(Vista("ASIGT").fields[8], (Campo{"HORAS", "N", 20, 4}));
  EXPECT_EQ(Vista("ASIGT").fields[11], (Campo{"CLAVE", "C", 20, 0}));
  EXPECT_EQ(Vista("CURSOST").fields[4], (Campo{"CLAVE", "C", 20, 0}));
  EXPECT_EQ(Vista("DIASHORAST").fields.back(), (Campo{"SESION_ORD", "N", 11, 0}));
  for (const char* tabla : {"PROFT", "CURSOST", "GRUPOST", "ASIGNOMT", "AULAT", "ASIGT", "DIASHORAST"}) {
    SCOPED_TRACE(tabla);
    const ReaderView v = Vista(tabla);
    // A set MDX flag announces an index file beside the table, and there is none. The code page
    // must be declared too, or a reader would have to guess how to decode the accents. Discarded
    // rows must be absent, not merely marked as deleted.
    EXPECT_EQ(v.mdxFlag, 0);
    EXPECT_EQ(v.encoding, "cp1252");
    EXPECT_TRUE(v.deleted.empty());
  }
  // Nothing of the run is left beside the tables.
  for (const auto& e : fs::directory_iterator(ptemp)) EXPECT_FALSE(e.is_directory()) << e.path();
}

TEST_F(PasosTest, SiTodasLasPlantillasQuedanLasSemillasYNoSePreguntaMas) {
  // With Yes there is no template to choose and nothing to remove, so one answer is enough.
  ui.queueAnswer(Answer::Yes);
  estado.idioma = platform::utf8ToCp1252("VALENCIÁ");
  ASSERT_EQ(Importa(EscuelaPasos()), FinImportacion::Hecha);
  ASSERT_EQ(ui.messages().size(), 2u);  // the first question and the end
  const auto asignaciones = Tabla("ASIGT");
  // MAT1 and LCL for both groups of C1, MAT1 for the group of C2, then the
  // task hours of both templates.
  ASSERT_EQ(asignaciones.size(), 7u);
  // A seed is a row for each subject and group of its course, with four hours and no teacher. The
  // file gives MAT1 five hours in 1ESOA, so "f4.0" shows that the class timetable was not used on
  // this path.
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(asignaciones[i].at("HORAS"), "f4.0");
    EXPECT_EQ(asignaciones[i].at("SESIONES"), S("1111"));
    EXPECT_EQ(asignaciones[i].at("CPROF"), S(""));
  }
  // The last two rows have no group: they are the hours of 10234 and 20234, one from each
  // template.
  EXPECT_EQ(Columna(asignaciones, "CGRUP"),
            (std::vector<std::string>{S("1ESOA"), S("1ESOB"), S("1ESOA"), S("1ESOB"), S("2ESO-GRU-A"), S(""), S("")}));
  // Groups and teachers without classes stay as well, since removing them is not offered when all
  // the templates are taken.
  EXPECT_EQ(Tabla("GRUPOST").size(), 3u);
  EXPECT_EQ(Tabla("PROFT").size(), 4u);
  // The language picks which of the two names of a contenido is written, and also the names of the
  // days.
  EXPECT_EQ(Tabla("ASIGNOMT")[0].at("NOMBRE"), S("Matemàtiques"));
  EXPECT_EQ(Tabla("DIASHORAST")[1].at("TEXTODIA"), S("Dimarts"));
}

TEST_F(PasosTest, SinPlantillasNiHorariosNiSePreguntaNiHayDiasYHoras) {
  ConstructorItaca c;
  // The smallest school that still gives an assignment: a course, its group and a subject. Without
  // a template the course has no TURNO, and the seed row stays with its four hours.
  c.Ensenanza("E1", "ESO").Curso("C1", "1ESO", "E1").Grupo("1ESOA", "C1", "E1").Contenido("MAT1", "C1", "Mat", "Mat");
  ASSERT_EQ(Importa(c), FinImportacion::Hecha);
  EXPECT_EQ(elecciones.preguntasPlantilla, 0);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{"Proceso finalizado"}));
  EXPECT_TRUE(Tabla("DIASHORAST").empty());
  EXPECT_EQ(Tabla("CURSOST")[0].at("TURNO"), S(""));
  const auto asignaciones = Tabla("ASIGT");
  ASSERT_EQ(asignaciones.size(), 1u);
  EXPECT_EQ(asignaciones[0].at("SESIONES"), S("1111"));
}

// Each fault the old steps had, on the smallest file that shows it.
TEST_F(PasosTest, DosGruposLargosDeIgualCabezaYColaTienenCodigosDistintos) {
  ConstructorItaca c;
  c.Curso("C1", "1ESO", "E1").Grupo("1ESOGRUPXXA1", "C1", "E1").Grupo("1ESOGRUPYYA1", "C1", "E1");
  ASSERT_EQ(Importa(c), FinImportacion::Hecha);
  // A long code keeps its first eight and last two characters, which gives 1ESOGRUPA1 for both
  // groups. The second one takes the first eight and a number instead, 1ESOGRUP1.
  EXPECT_EQ(Columna(Tabla("GRUPOST"), "ABREV"), (std::vector<std::string>{S("1ESOGRUPA1"), S("1ESOGRUP1")}));
  EXPECT_EQ(Columna(Tabla("GRUPOST"), "CLAVE"), (std::vector<std::string>{S("1ESOGRUPXXA1"), S("1ESOGRUPYYA1")}));
}

TEST_F(PasosTest, UnCodigoDeGrupoDeDoceCaracteresConservaSusHoras) {
  ConstructorItaca c;
  c.Docente("A", "B", "C", "D1")
      .Curso("CURSO-1ESO-LARGO", "1ESO", "E1")
      .Grupo("1ESO-GRUPO-A", "CURSO-1ESO-LARGO", "E1");
  c.Contenido("MAT1", "CURSO-1ESO-LARGO", "Mat", "Mat").Plantilla("P1", "M", "M");
  // Three hours, because an untouched seed row has four: "f3.0" proves that the timetable found
  // its group.
  for (int i = 0; i < 3; ++i) c.HorarioGrupo("P1", "1ESO-GRUPO-A", "CURSO-1ESO-LARGO", "MAT1", "D1");
  ASSERT_EQ(Importa(c), FinImportacion::Hecha);
  // One template: nothing to ask, its data is imported.
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{"Proceso finalizado"}));
  const auto asignaciones = Tabla("ASIGT");
  ASSERT_EQ(asignaciones.size(), 1u);
  EXPECT_EQ(asignaciones[0].at("HORAS"), "f3.0");
  // The group's code has 12 characters and the course's 16, both beyond the 10 of an abbreviation.
  // The keys must arrive whole, while CGRUP has the shortened form, 1ESO-GRU and -A.
  EXPECT_EQ(asignaciones[0].at("CLAVE"), S("1ESO-GRUPO-A"));
  EXPECT_EQ(asignaciones[0].at("CLAVECURSO"), S("CURSO-1ESO-LARGO"));
  EXPECT_EQ(asignaciones[0].at("CGRUP"), S("1ESO-GRU-A"));
}

TEST_F(PasosTest, UnContenidoDeCodigoCortoRepetidoTieneAsignaturaPropia) {
  ConstructorItaca c;
  c.Docente("A", "B", "C", "D1").Curso("C1", "1ESO", "E1").Grupo("1ESOA", "C1", "E1").Plantilla("P1", "M", "M");
  c.Contenido("MATEMATICAS01", "C1", "Mat", "Matemáticas").Contenido("MATEMATICOS01", "C1", "Mat2", "Matemáticos");
  // One hour for the first subject and two for the second, so that hours added to the wrong one,
  // or to both as if they were the same, would show.
  c.HorarioGrupo("P1", "1ESOA", "C1", "MATEMATICAS01", "D1");
  for (int i = 0; i < 2; ++i) c.HorarioGrupo("P1", "1ESOA", "C1", "MATEMATICOS01", "D1");
  ASSERT_EQ(Importa(c), FinImportacion::Hecha);
  const auto asignaturas = Tabla("ASIGNOMT");
  // Both codes shorten to MATEMATI01, the first eight characters and the last two. The second
  // subject becomes MATEMATI1, and its assignment must use that same code.
  EXPECT_EQ(Columna(asignaturas, "COD"), (std::vector<std::string>{S("MATEMATI01"), S("MATEMATI1")}));
  EXPECT_EQ(Columna(asignaturas, "ABREV_ITAC"), (std::vector<std::string>{S("MATEMATICAS01"), S("MATEMATICOS01")}));
  const auto asignaciones = Tabla("ASIGT");
  EXPECT_EQ(Columna(asignaciones, "CASIG"), (std::vector<std::string>{S("MATEMATI01"), S("MATEMATI1")}));
  EXPECT_EQ(Columna(asignaciones, "HORAS"), (std::vector<std::string>{"f1.0", "f2.0"}));
}

// Class rows name the teaching task "*479" only when the file brings it
// (an ocupacion whose code gives "*479"): an activity that no subject name
// holds left every class line wrong for the main program, which then
// placed nothing. The further teacher's row keeps the seed row's activity.
TEST_F(PasosTest, LasClasesLlevanLaTareaLectivaSoloSiElArchivoLaTrae) {
  struct Caso {
    // The activity expected in CTAREA of both class rows; empty when the file has no teaching
    // task.
    const char* ocupacion;
    const char* tarea;
    const char* ultimoNombre;  // the last subject name
  };
  // No ocupacion at all, one that is not the teaching task, and one whose last three digits give
  // *479. As tasks follow the subjects, the last name is MAT1 just in the first case.
  for (const Caso& caso : {Caso{"", "", "MAT1"}, Caso{"10234", "", "*234"}, Caso{"3249479", "*479", "*479"}}) {
    SCOPED_TRACE(caso.ocupacion);
    ConstructorItaca c;
    c.Docente("A", "B", "C", "D1").Docente("E", "F", "G", "D2").Curso("C1", "1ESO", "E1").Grupo("1ESOA", "C1", "E1");
    c.Contenido("MAT1", "C1", "Mat", "Mat").Plantilla("P1", "M", "M");
    // An empty code means that the file has no ocupacion, not one with an empty code.
    if (*caso.ocupacion) c.Ocupacion(caso.ocupacion, "Docència", "Docencia");
    // Two teachers for the same class: the first fills the seed row and the second needs a row of
    // its own, so both ways of making a class row are checked.
    c.HorarioGrupo("P1", "1ESOA", "C1", "MAT1", "D1").HorarioGrupo("P1", "1ESOA", "C1", "MAT1", "D2");
    ASSERT_EQ(Importa(c), FinImportacion::Hecha);
    const auto asignaciones = Tabla("ASIGT");
    EXPECT_EQ(Columna(asignaciones, "CPROF"), (std::vector<std::string>{S("ABC"), S("EFG")}));
    EXPECT_EQ(Columna(asignaciones, "CTAREA"), (std::vector<std::string>{S(caso.tarea), S(caso.tarea)}));
    EXPECT_EQ(Tabla("ASIGNOMT").back().at("COD"), S(caso.ultimoNombre));
  }
}

TEST_F(PasosTest, LasHorasDeUnaOcupacionSinTareaPropiaCuentanEnLaTareaDeSuNombreOSeAvisan) {
  ConstructorItaca c;
  // Two codes with the same name make one task, *234, under the first code. The hour of 40234 must
  // be added to it, 1 + 1 = 2, and not be lost for want of a row.
  c.Docente("A", "B", "C", "D1").Ocupacion("10234", "Guàrdia", "Guardia").Ocupacion("40234", "Guàrdia", "Guardia");
  c.HorarioOcupacion("P1", "10234", "D1").HorarioOcupacion("P1", "40234", "D1");
  // 99999 is not declared as an ocupacion, so its hours have no task to go to. They are counted
  // and told in one notice, and the conversion still ends as done.
  c.HorarioOcupacion("P1", "99999", "D1").HorarioOcupacion("P1", "99999", "D1");
  ASSERT_EQ(Importa(c), FinImportacion::Hecha);
  EXPECT_EQ(Columna(Tabla("ASIGNOMT"), "COD"), (std::vector<std::string>{S("*234")}));
  const auto asignaciones = Tabla("ASIGT");
  ASSERT_EQ(asignaciones.size(), 1u);
  EXPECT_EQ(asignaciones[0].at("CASIG"), S("*234"));
  EXPECT_EQ(asignaciones[0].at("HORAS"), "f2.0");
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{"La conversión ha dejado fuera lo siguiente:\r\n"
                                                  "La ocupación \"99999\" no es ninguna tarea: se omiten 2 horas de "
                                                  "su horario.",
                                                  "Proceso finalizado"}));
}

TEST_F(PasosTest, UnaClaveQueNoCabeSeAvisaYNoSeCorta) {
  ConstructorItaca c;
  // The first key has 15 characters for a column of 14, and the room's has 25 for one of 20. The
  // whole row is left out, because a shortened key could no longer be matched with the file, or
  // might equal another. The second teacher shows that the rest is still imported.
  c.Docente("A", "B", "C", "123456789012345").Docente("D", "E", "F", "D2");
  c.Aula("AULA-DE-CODIGO-LARGUISIMO", "Aula larga");
  ASSERT_EQ(Importa(c), FinImportacion::Hecha);
  EXPECT_EQ(Columna(Tabla("PROFT"), "DNI"), (std::vector<std::string>{S("D2")}));
  EXPECT_TRUE(Tabla("AULAT").empty());
  // Both omissions share one message, shown before the closing one. The size is asserted first
  // because the next check indexes the list.
  ASSERT_EQ(Mensajes().size(), 2u);
  EXPECT_EQ(Mensajes()[0],
            "La conversión ha dejado fuera lo siguiente:\r\n"
            "La clave \"123456789012345\" pasa de 14 caracteres, los que caben en DNI de proft: no se importa el "
            "docente A B, C.\r\n"
            "La clave \"AULA-DE-CODIGO-LARGUISIMO\" pasa de 20 caracteres, los que caben en ABREV_ITAC de AULAT: no "
            "se importa el aula Aula larga.");
}

// A number of weekly hours and the digits expected for it, one digit for each session.
struct CasoSesiones {
  int horas;
  const char* sesiones;
};

TEST(SesionesDesdeHorasTest, CadaNumeroDeHorasDaSusSesiones) {
  // There are at most 14 sessions of 1 to 9 hours. Up to 14 hours each session has one; beyond
  // that the extra goes to the front: 22 is 9 + 13 * 1, and 23 is 9 + 2 + 12 * 1. 54 is 9 + 9 + 12
  // * 3, but 55 is thirteen fours and a three. Above 14 * 9 = 126 the result stays at all nines.
  const CasoSesiones casos[] = {
      {0, ""},
      {1, "1"},
      {4, "1111"},
      {14, "11111111111111"},
      {15, "21111111111111"},
      {22, "91111111111111"},
      {23, "92111111111111"},
      {28, "22222222222222"},
      {30, "42222222222222"},
      {54, "99333333333333"},
      {55, "44444444444443"},
      {126, "99999999999999"},
      {200, "99999999999999"},
  };
  for (const CasoSesiones& c : casos) EXPECT_EQ(SesionesDesdeHoras(c.horas), c.sesiones) << c.horas;
  // The table gives the exact shape for a few values; this checks the rule for the whole range,
  // that the digits add up to the hours. It ends at 126 because no 14 digits can add up to more.
  for (int n = 1; n <= 126; ++n) {
    const std::string s = SesionesDesdeHoras(n);
    EXPECT_LE(s.size(), 14u) << n;
    EXPECT_EQ(std::accumulate(s.begin(), s.end(), 0, [](int a, char d) { return a + (d - '0'); }), n) << n;
  }
}

TEST_F(PasosTest, UnaHoraDePlantillaIlegibleDetieneLaConversionNombrandoPlantillaYSesion) {
  ConstructorItaca c;
  // The first session has one-digit hours and is valid, so the failure must come from the second,
  // whose text the message repeats as it was written.
  c.Plantilla("P1", "M", "M").Sesion("P1", "L", 1, "8:00", "8:55").Sesion("P1", "L", 2, "nueve", "10:00");
  fs::create_directories(ptemp);
  // A table from an earlier run. It must keep its content when the conversion fails, and being the
  // single entry at the end shows that no half-made table or working folder was left.
  platform::test_support::writeRaw(ptemp / "PROFT.DBF", "anterior");
  ASSERT_EQ(Importa(c), FinImportacion::Fallida);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{"La plantilla horaria P1 tiene una sesión de horas que no se "
                                                  "entienden: \" 2 de nueve a 10:00\". Escriba las horas como 8:00 o "
                                                  "08:00."}));
  EXPECT_EQ(platform::test_support::readRaw(ptemp / "PROFT.DBF"), "anterior");
  EXPECT_EQ(std::distance(fs::directory_iterator(ptemp), fs::directory_iterator()), 1);
}

// A session that ends before it starts would give a negative length in
// minutes: the conversion stops naming template and line, and PTEMP stays
// as it was; one that ends as it starts is taken, with 0 minutes.
TEST_F(PasosTest, UnaSesionQueTerminaAntesDeEmpezarDetieneLaConversion) {
  struct Caso {
    const char* desde;
    const char* hasta;
    const char* linea;  // empty: taken
  };
  // The message shows the hours with two digits, 9:55 as 09:55, even when the file has one. A
  // session from 23:00 to 00:00 is refused, not read as passing midnight, and the second case is
  // short by a single minute.
  const Caso casos[] = {
      {"10:00", "09:00", " 2 de 10:00 a 09:00"},
      {"9:55", "9:54", " 2 de 09:55 a 09:54"},
      {"23:00", "00:00", " 2 de 23:00 a 00:00"},
      {"09:00", "09:00", ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.desde + std::string("-") + caso.hasta);
    // Messages and tables of the previous case would spoil the exact comparisons below, so each
    // case starts with an empty list and a folder holding just the old table.
    ui.clear();
    fs::remove_all(ptemp);
    fs::create_directories(ptemp);
    platform::test_support::writeRaw(ptemp / "PROFT.DBF", "anterior");
    ConstructorItaca c;
    c.Plantilla("P1", "M", "M").Sesion("P1", "L", 1, "8:00", "8:55").Sesion("P1", "L", 2, caso.desde, caso.hasta);
    if (!*caso.linea) {
      ASSERT_EQ(Importa(c), FinImportacion::Hecha);
      // The last row belongs to the highest hour, so back() is session 2, the one under test.
      EXPECT_EQ(Tabla("DIASHORAST").back().at("TEXTOHOR"), S("2-09:00-09:00"));
      EXPECT_EQ(Tabla("DIASHORAST").back().at("MINUTOS"), S("0"));
      continue;
    }
    ASSERT_EQ(Importa(c), FinImportacion::Fallida);
    EXPECT_EQ(Mensajes(), (std::vector<std::string>{"La plantilla horaria P1 tiene una sesión que termina antes de "
                                                    "empezar: \"" + std::string(caso.linea) +
                                                    "\". Corrija en ITACA la hora de inicio o la de fin."}));
    EXPECT_EQ(platform::test_support::readRaw(ptemp / "PROFT.DBF"), "anterior");
    EXPECT_EQ(std::distance(fs::directory_iterator(ptemp), fs::directory_iterator()), 1);
  }
}

TEST_F(PasosTest, LasHorasDeUnaCifraSeEscribenConDos) {
  ConstructorItaca c;
  c.Plantilla("P1", "M", "M").Sesion("P1", "L", 1, "8:00", "8:55");
  ASSERT_EQ(Importa(c), FinImportacion::Hecha);
  // The two-digit form is in the template lines kept in the state and also in the table, so both
  // show the same text. The space before the 1 is part of the line.
  EXPECT_EQ(estado.lineasPlantilla, (std::vector<std::string>{" 1 de 08:00 a 08:55"}));
  EXPECT_EQ(Tabla("DIASHORAST")[0].at("TEXTOHOR"), S("1-08:00-08:55"));
  EXPECT_EQ(Tabla("DIASHORAST")[0].at("MINUTOS"), S("55"));
}

TEST_F(PasosTest, SinArchivoSeDiceYNadaCambia) {
  // Calls the import directly, without a document, as when no file has been chosen. The folder
  // must not even be created.
  elecciones.archivo.reset();
  EXPECT_EQ(ImportaDesdeItaca(estado, elecciones, ptemp), FinImportacion::SinArchivo);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{"No existe archivo"}));
  EXPECT_FALSE(fs::exists(ptemp));
}

TEST_F(PasosTest, UnaTablaQueNoSePuedeDejarSeNombraYPtempQuedaComoEstaba) {
  // A folder where the teachers' table goes, with something in it.
  fs::create_directories(ptemp / "proft.dbf" / "ocupado");
  // Yes leads straight to the end without a second question, so the run gets as far as putting the
  // tables in place, where the folder is in the way.
  ui.queueAnswer(Answer::Yes);
  ASSERT_EQ(Importa(EscuelaPasos().Texto()), FinImportacion::Fallida);
  ASSERT_EQ(Mensajes().size(), 2u);  // the first question ("Sí"), then the failure
  EXPECT_EQ(Mensajes()[1], "No se puede dejar la tabla proft en " + ptemp.string() + ".");
  // A file cannot replace a folder that has something in it. Finding that folder alone shows that
  // the other six tables were not left there without the teachers' one, which would be a mixed
  // set.
  EXPECT_EQ(std::distance(fs::directory_iterator(ptemp), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace itaca::test
