// The Depart. tab offscreen, by the names of its widgets: the department
// shown, its counters and totals, the lines typed reaching memory and the
// file, and the lines turned into assignment lines and allocations, read
// back by dbfread.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "database/filas_modelo.h"
#include "database/soporte_validacion.h"
#include "dataentry/datos/departamentos_lineas.h"
#include "dataentry/pagina_depart.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "marco_soporte.h"
#include "platform/dbase/support.h"
#include "platform/widgets/wwsearchdialog.h"

namespace dataentry {
namespace {

using platform::dbase::Table;
using validacion_tablas::FilaLeida;

// Writes straight into the engine's array, with the slot number as ID. The count only grows, to i
// + 1 at least, so slots may be filled in any order, but a skipped one still falls within the
// count.
void NombreAsig(int i, const char* abrev) {
  gNomAsig[i].ID = i;
  CopiaTexto(gNomAsig[i].ABREV, abrev);
  gNumNomAsig = std::max(gNumNomAsig, i + 1);
}

// ID counts from 0 and N from 1. An empty depart is allowed and puts the teacher under the
// department "-".
void Profesor(int i, const char* abrev, const char* depart) {
  gProfes[i].ID = i;
  gProfes[i].N = i + 1;
  CopiaTexto(gProfes[i].ABREV, abrev);
  CopiaTexto(gProfes[i].NOMBRE, std::string("Nombre ") + abrev);
  CopiaTexto(gProfes[i].DEPART(), kLongNombre, depart);
  gNumProfes = std::max(gNumProfes, i + 1);
}

// A group has two names: assignment lines refer to it by abrev ("1A"), while department lines list
// it by letra ("a") within their level and course. Tests that go from one kind of line to the
// other depend on both.
void Grupo(int i, const char* abrev, const char* nivel, const char* curso, const char* letra) {
  TEntidad& g = gGrupos[i];
  g.ID = i;
  g.N = i + 1;
  CopiaTexto(g.ABREV, abrev);
  CopiaTexto(g.NIVEL(), TEntidad::kLongNivel, nivel);
  CopiaTexto(g.CURSO(), TEntidad::kLongCurso, curso);
  CopiaTexto(g.GRUPO(), TEntidad::kLongGrupo, letra);
  gNumGrupos = std::max(gNumGrupos, i + 1);
}

// A department line of the department "Ciencias", active, for level ESO
// course 1, 2 hours a week in two sessions.
TAsigDepart& LineaDepart(int i, const char* asig, int grupos, const char* lista = "") {
  TAsigDepart& a = gAsigDepart[i];
  a.ID = i;
  a.MARCA = 1;
  CopiaTexto(a.DEPART, "Ciencias");
  CopiaTexto(a.ASIG, asig);
  CopiaTexto(a.NIVEL, "ESO");
  CopiaTexto(a.CURSO, "1");
  // Hours and sessions have to agree: each digit of SESI is the length of one session, and "11"
  // adds up to the 2 hours. Changing one alone makes the creation report an error.
  CopiaTexto(a.NHORAS, "2");
  CopiaTexto(a.SESI, "11");
  // With an empty list the line stands for all the groups of its course, so for ESO 1 of Escuela
  // the count has to be 3. With a list, the count has to equal its length.
  a.NGRUPOS = grupos;
  CopiaTexto(a.GRUPOS, lista);
  gNumAsigDepart = std::max(gNumAsigDepart, i + 1);
  return a;
}

// k counts from 0 and the table columns from 1, so k = 1 is read back as PR2, NGR2 and GR2.
// Returning the line lets a caller chain one more change, such as a wrong TIPO.
TAsigDepart& Docente(TAsigDepart& a, int k, const char* abrev, int grupos, const char* lista = "") {
  CopiaTexto(a.PR[k], abrev);
  a.NGR[k] = grupos;
  CopiaTexto(a.GR[k], lista);
  return a;
}

// Takes slots, not names, for the group and the teacher and copies their abbreviations, so Grupo
// and Profesor must have filled those slots first.
TLineaAsig& Linea(int i, const char* asig, int grupo, int profe, const char* nhoras = "2", const char* sesi = "11") {
  TLineaAsig& l = gLineas[i];
  l.ID = i;
  CopiaTexto(l.ASIG, asig);
  CopiaTexto(l.GRUP, TextoCampo(gGrupos[grupo].ABREV));
  CopiaTexto(l.PROF, TextoCampo(gProfes[profe].ABREV));
  CopiaTexto(l.NHORAS, nhoras);
  CopiaTexto(l.SESI, sesi);
  gNumLineas = std::max(gNumLineas, i + 1);
  return l;
}

class DepartTest : public MarcoDatosTest {
 protected:
  // Groups a, b, c of ESO 1 in that slot order and x of ESO 2; teachers P1
  // and P2 of "Ciencias", P3 of "Letras"; subjects MAT and FIS.
  void Escuela() {
    gNumDias = 5;
    gHorasDia = 6;
    NombreAsig(0, "MAT");
    NombreAsig(1, "FIS");
    Profesor(0, "P1", "Ciencias");
    Profesor(1, "P2", "Ciencias");
    Profesor(2, "P3", "Letras");
    Grupo(0, "1A", "ESO", "1", "a");
    Grupo(1, "1B", "ESO", "1", "b");
    Grupo(2, "1C", "ESO", "1", "c");
    Grupo(3, "2X", "ESO", "2", "x");
  }

  // The arrays have to be filled before this: it assigns the keys, then builds the frame, then
  // presses the tab. A failed ASSERT here leaves only this helper, and the test goes on.
  void Abre() {
    ASSERT_EQ(AsignaClav(), 1);
    Crea();
    Pulsa(TMarcoDatos::kDepart);
    ASSERT_EQ(marco_->PaginaActiva(), TMarcoDatos::kDepart);
  }

  QString Etiqueta(const char* nombre) { return marco_->findChild<QLabel*>(nombre)->text(); }
  void Boton(const char* nombre) {
    auto* b = marco_->findChild<QPushButton*>(nombre);
    ASSERT_NE(b, nullptr) << nombre;
    b->click();
  }

  // The rows of a working file as dbfread reads them: the texts of campos, joined by '/'.
  std::vector<std::string> Filas(const char* archivo, std::initializer_list<const char*> campos) {
    // Reads the file from disk rather than the open table, so a change that stayed in memory shows
    // up as a failure.
    const auto r = platform::dbase::test::readWithDbfread(dir / archivo);
    std::vector<std::string> filas;
    for (const auto& registro : r.records) {
      std::string fila;
      // The texts follow the order of campos, not that of the file. The first character of each
      // value is a mark put there by the reader and is dropped.
      for (const char* campo : campos) {
        for (std::size_t k = 0; k < r.fields.size(); ++k)
          if (r.fields[k].name == campo) fila += (fila.empty() ? "" : "/") + registro[k].substr(1);
      }
      filas.push_back(fila);
    }
    return filas;
  }

  std::vector<FilaLeida> Errores() { return validacion_tablas::LeeErrores(dir.path()); }

  // The line of a group marked in the Asignaturas grid.
  void MarcaLineaDe(const char* grupo) {
    // Leaves the Asignaturas page in view, as the mark belongs to its grid. The first line of the
    // group is the one marked.
    Pulsa(TMarcoDatos::kAsig);
    ASSERT_TRUE(
        datos->TablaAsig.locate([&](const platform::dbase::RecordView& r) { return r.asString("GRUP") == grupo; }));
    Rejilla("DBGridAsig").selectRecord();
  }

  // A case of its own: the school, its department lines, the page, and
  // "Crear Asignaturas desde aquí" pressed with no message shown before.
  void CreaDesde(const std::function<void()>& prepara) {
    // The fixture is taken down and set up by hand so that many cases can run in one test, each
    // from a fresh state. The framework's own TearDown then closes the last case.
    TearDown();
    SetUp();
    Escuela();
    // Has to run after Escuela, whose groups and teachers it refers to, and before Abre, which
    // builds the tables from the arrays.
    prepara();
    Abre();
    // Messages shown while opening the page would otherwise be counted as the button's.
    ui.clear();
    Boton("BCrearAsignaturas");
  }
};

// ---- the page ----

TEST_F(DepartTest, SinDepartamentosLaPaginaMuestraElGuion) {
  Abre();
  EXPECT_EQ(Etiqueta("LDepartDepart2"), "-");
  EXPECT_EQ(Etiqueta("LNumProfDepart2"), "0");
  EXPECT_EQ(Etiqueta("LTotalHorasDepart2"), "0");
  // The dash is a real row of the file, not just a text of the label.
  EXPECT_EQ(Filas("Depart.dbf", {"DEP"}), (std::vector<std::string>{"-"}));
}

TEST_F(DepartTest, ElGuionPrimeroSeSaltaYSeVenLosProfesoresYLasHorasDelDepartamento) {
  Escuela();
  Profesor(3, "P4", "");  // a teacher without department: "-", listed first
  TAsigDepart& a = LineaDepart(0, "MAT", 3);
  CopiaTexto(a.NHORAS, "2\xBD");  // 2½ hours for each of three groups
  LineaDepart(1, "FIS", 1);
  TAsigDepart& otra = LineaDepart(2, "MAT", 2);
  CopiaTexto(otra.DEPART, "Letras");
  Abre();

  EXPECT_EQ(Etiqueta("LDepartDepart2"), "Ciencias");
  EXPECT_EQ(Etiqueta("LNumProfDepart2"), "2");
  // MAT gives 2.5 x 3 = 7.5 and FIS 2 x 1 = 2, together 9.5. The line of Letras, 2 hours for 2
  // groups, must not be added.
  EXPECT_EQ(Etiqueta("LTotalHorasDepart2"), "9.5");
  const Table& lineas = datos->TablaAsigDepart;
  ASSERT_EQ(lineas.recordCount(), 2);
  auto& profes = Rejilla("DBGridProfesDepart");
  EXPECT_EQ(profes.tableModel()->rowCount(), 2);
  EXPECT_EQ(Titulo(profes, "NOMBRE"), "Profesor");
  EXPECT_EQ(Filas("AsigDepart.DBF", {"ASIG", "THORAS"}),
            (std::vector<std::string>{"MAT/7.5", "FIS/2.0", "MAT/0.0"}));  // another department's: not shown
  // The record takes whole hours once the row is read.
  marco_->TablasAMemoria();
  // The half hour is dropped, not rounded up: 7.5 becomes 7.
  EXPECT_EQ(gAsigDepart[0].THORAS, 7);
}

// The page opens on the first department (after "-") each time it is shown
// from another page; the focus coming back to the page, from a solution
// frame for instance, keeps the department in view.
TEST_F(DepartTest, VolverALaPaginaMuestraElPrimerDepartamentoYElFocoNoLoCambia) {
  Escuela();
  Profesor(3, "P4", "");  // "-", listed first
  LineaDepart(0, "MAT", 3);
  TAsigDepart& otra = LineaDepart(1, "FIS", 2);
  CopiaTexto(otra.DEPART, "Letras");
  Abre();
  ASSERT_EQ(Etiqueta("LDepartDepart2"), "Ciencias");
  ASSERT_TRUE(datos->TablaDepart.locate(
      [](const platform::dbase::RecordView& r) { return r.asString("DEP") == "Letras"; }));
  // Joins the label, the subjects in the grid and the teacher count in one text, so a check fails
  // if any of the three stays behind on another department.
  const auto vista = [&] {
    const Table& lineas = datos->TablaAsigDepart;
    std::string texto = Etiqueta("LDepartDepart2").toStdString() + ":";
    for (int i = 0; i < lineas.recordCount(); ++i) texto += " " + lineas.recordAt(i).asString("ASIG");
    return texto + " " + Etiqueta("LNumProfDepart2").toStdString();
  };
  EXPECT_EQ(vista(), "Letras: FIS 1");

  // Stands for the focus returning without a change of page, which must not reset the department
  // as pressing the tab does.
  marco_->PageControlEnter();
  EXPECT_EQ(vista(), "Letras: FIS 1") << "el foco vuelve";

  Pulsa(TMarcoDatos::kAsig);
  Pulsa(TMarcoDatos::kDepart);
  EXPECT_EQ(vista(), "Ciencias: MAT 2") << "la página vuelve";
}

TEST_F(DepartTest, LasColumnasLlevanSusTitulosAnchosYDiezGruposDeProfesor) {
  Escuela();
  Abre();
  auto& rejilla = Rejilla("DBGridAsigDepart");
  platform::widgets::TableModel* m = rejilla.tableModel();
  EXPECT_FALSE(m->readOnly());
  // Twelve columns for the line itself, then PR, NGR and GR for each of ten teachers: 42 in all.
  EXPECT_EQ(m->columnCount(), 12 + 3 * 10);
  EXPECT_EQ(Titulo(rejilla, "GRUPOS"), "Grupos~(separados por comas)");
  // The frame's translation titles every teacher column by the key SProf.
  EXPECT_EQ(Titulo(rejilla, "PR7"), "Prof");
  EXPECT_EQ(m->headerData(m->columnOf("GR10"), Qt::Horizontal, platform::widgets::TableModel::GroupRole).toString(),
            "10");
  EXPECT_TRUE(m->column(m->columnOf("MARCA")).checkBox);
  EXPECT_TRUE(m->column(m->columnOf("PROFINDET")).checkBox);
  // THORAS is worked out from the hours and the groups, so the planner may not type in it.
  EXPECT_FALSE(m->flags(m->index(0, m->columnOf("THORAS"))) & Qt::ItemIsEditable);
  EXPECT_GT(rejilla.columnWidth(m->columnOf("GRUPOS")), 3 * rejilla.columnWidth(m->columnOf("NGR1")));
}

TEST_F(DepartTest, DejarLaPaginaGuardaLasLineasDeOtrosDepartamentosEnMemoriaYEnElArchivo) {
  Escuela();
  LineaDepart(0, "MAT", 3);
  TAsigDepart& otra = LineaDepart(1, "FIS", 2);
  CopiaTexto(otra.DEPART, "Letras");
  Abre();
  Table& lineas = datos->TablaAsigDepart;
  ASSERT_EQ(lineas.recordCount(), 1);
  // Changes the only line in view, while that of Letras is filtered out.
  Edita(lineas, "NGRUPOS", "2");

  // Going to another tab is what saves the edits; no button is pressed for it.
  Pulsa(TMarcoDatos::kNomAsg);

  EXPECT_EQ(gAsigDepart[0].NGRUPOS, 2);
  // This line was never in the grid's view, so a save that rebuilt memory from the visible rows
  // alone would lose it.
  EXPECT_EQ(gAsigDepart[1].ID, 1);
  EXPECT_EQ(TextoCampo(gAsigDepart[1].DEPART), "Letras");
  EXPECT_EQ(Filas("AsigDepart.DBF", {"DEPART", "ASIG", "NGRUPOS"}),
            (std::vector<std::string>{"Ciencias/MAT/2", "Letras/FIS/2"}));
}

TEST_F(DepartTest, UnProfesorDesconocidoConservaSusGruposAlLeerYEscribir) {
  Escuela();
  TAsigDepart& a = LineaDepart(0, "MAT", 3);
  Docente(a, 0, "P1", 2, "a,b");
  Docente(a, 1, "NUEVO", 1, "c");
  Abre();
  Pulsa(TMarcoDatos::kNomAsg);  // the commit reads the table
  marco_->TablasAMemoria();
  // No key is found for the name, yet its count and list survive in memory and the name itself
  // survives in the file, so the teacher can be added later without retyping the line.
  EXPECT_EQ(gAsigDepart[0].IdProfes[1], kVacio);
  EXPECT_EQ(gAsigDepart[0].NGR[1], 1);
  EXPECT_EQ(TextoCampo(gAsigDepart[0].GR[1]), "c");
  EXPECT_EQ(Filas("AsigDepart.DBF", {"PR2", "NGR2", "GR2"}), (std::vector<std::string>{"NUEVO/1/c"}));
}

// The teacher look-up of a line offers the department's teachers, and the
// one picked in PR7's cell lands in PR7 and nowhere else.
TEST_F(DepartTest, LaListaDeProfesoresDeLaColumnaPR7EscribePR7) {
  Escuela();
  Docente(LineaDepart(0, "MAT", 3), 0, "P1", 1, "a");
  Abre();
  AbreLista("DBGridAsigDepart", "PR7", [](platform::widgets::wwLookupDialog& d) {
    EXPECT_EQ(d.objectName(), "wwDBLookupComboDlgProfes3");
    EXPECT_EQ(d.values(), (std::vector<std::string>{"P1", "P2"}));  // not P3 of Letras
    ASSERT_TRUE(d.selectValue("P2"));
    d.accept();
  });
  const Table& lineas = datos->TablaAsigDepart;
  std::vector<std::string> profes;
  for (int k = 1; k <= 10; ++k) profes.push_back(lineas.record().asString(("PR" + std::to_string(k)).c_str()));
  // PR2 to PR6 stay empty: the choice goes to the cell it was made in, not to the first free
  // teacher column.
  EXPECT_EQ(profes, (std::vector<std::string>{"P1", "", "", "", "", "", "P2", "", "", ""}));
}

TEST_F(DepartTest, ActivarYDesactivarTodasSoloTocanElDepartamentoMostrado) {
  Escuela();
  // LineaDepart makes lines active, so they are switched off here to let the first button show its
  // effect.
  LineaDepart(0, "MAT", 3).MARCA = 0;
  LineaDepart(1, "FIS", 3).MARCA = 0;
  TAsigDepart& otra = LineaDepart(2, "FIS", 2);
  CopiaTexto(otra.DEPART, "Letras");
  otra.MARCA = 0;
  Abre();
  Boton("BMarcarDepart");
  // Memory and file are both checked after the button, with no change of page in between. The
  // third line belongs to Letras and has to stay as it was.
  EXPECT_EQ(std::vector<int>({gAsigDepart[0].MARCA, gAsigDepart[1].MARCA, gAsigDepart[2].MARCA}),
            (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(Filas("AsigDepart.DBF", {"MARCA"}), (std::vector<std::string>{"1", "1", "0"}));
  Boton("BDesmarcarDepart");
  EXPECT_EQ(std::vector<int>({gAsigDepart[0].MARCA, gAsigDepart[1].MARCA, gAsigDepart[2].MARCA}),
            (std::vector<int>{0, 0, 0}));
}

TEST_F(DepartTest, DosFilasNuevasUnPegarYUnDuplicarTomanRanurasDistintas) {
  Escuela();
  LineaDepart(0, "MAT", 3);
  Abre();
  Table& lineas = datos->TablaAsigDepart;
  // Copying, pasting and duplicating act on GridActual, so it has to point at this page's grid.
  marco_->GridActual = &Rejilla("DBGridAsigDepart");
  // Two rows in a row without a subject: neither has taken its slot in memory yet, so a number
  // chosen only by looking for a free slot there would be given to both.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(lineas.append());
    lineas.field("NIVEL").setString("ESO");  // no subject yet: the slot waits for it
    ASSERT_TRUE(lineas.post());
  }
  lineas.first();
  marco_->GridActual->selectRecord();
  marco_->Copiar();
  marco_->Pegar();
  lineas.first();
  marco_->MDuplicarLineaClick();
  std::vector<int> ids;
  for (int i = 0; i < lineas.recordCount(); ++i) ids.push_back(lineas.recordAt(i).asInteger("ID"));
  std::sort(ids.begin(), ids.end());
  // In sorted order equal numbers are neighbours, so finding no equal pair proves that all are
  // distinct.
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << ::testing::PrintToString(ids);
  // One line from the start, two appended, one pasted and one duplicated.
  EXPECT_EQ(ids.size(), 5u);
}

// ---- "Crear Asignaturas desde aquí" ----

struct CasoCreacion {
  const char* nombre;
  // Runs inside CreaDesde, between Escuela and Abre, so it may only fill the arrays: the page does
  // not exist yet.
  std::function<void()> prepara;
  std::vector<FilaLeida> errores;                 // after the heading
  std::vector<std::string> lineas;                // asig.dbf: ASIG/GRUP/PROF/NHORAS
  std::vector<std::string> asignaciones;          // AsigProf.DBF: ASIG/NIVEL/CURSO/PR1/NGR1/PR2/NGR2
  std::vector<std::string> mensajes;              // message boxes, UTF-8
};

// The heading opens the errors table even when nothing is wrong. The closing row comes last, and
// only if there were errors.
const char* const kCabecera = "EN DEPARTAMENTOS";
const char* const kCierre = "Hay errores. No se han creado las asignaturas.";

// n is the line number as the message shows it, from 1, while the row stores it from 0: "línea nº
// 2" is kept as 1.
FilaLeida Error(const std::string& texto, int n, int item) { return {texto, "DEPART", n - 1, item}; }

TEST_F(DepartTest, CrearAsignaturasDesdeAqui) {
  const CasoCreacion casos[] = {
      {"los grupos sin lista de un profesor van por orden al otro",
       [] {
         // P1 names b and takes it first. P2 asks for two without naming them and gets what is
         // left in slot order, a and c, so 1B comes out ahead of 1A and 1C.
         TAsigDepart& a = LineaDepart(0, "MAT", 3);
         Docente(a, 0, "P1", 1, "b");
         Docente(a, 1, "P2", 2);
       },
       {},
       {"MAT/1B/P1/2", "MAT/1A/P2/2", "MAT/1C/P2/2"},
       {},
       {"Proceso terminado"}},
      {"la lista c,a con tres grupos es un error y no crea nada",
       [] { Docente(LineaDepart(0, "MAT", 3, "c,a"), 0, "P1", 3); },
       {Error("Nº de grupos erróneo en línea nº 1", 1, 7)},
       {},
       {},
       {}},
      {"la lista c,a con dos grupos los da en su orden",
       [] { Docente(LineaDepart(0, "MAT", 2, "c,a"), 0, "P1", 2); },
       {},
       {"MAT/1C/P1/2", "MAT/1A/P1/2"},
       {},
       {"Proceso terminado"}},
      {"profesor indeterminado: lineas con '*' y una asignacion de profesores",
       [] {
         // With PROFINDET set nobody is tied to a group yet: the three lines carry "*" and the
         // shares, P1 one group and P2 two, go to AsigProf.DBF instead.
         TAsigDepart& a = LineaDepart(0, "MAT", 3);
         a.PROFINDET = 1;
         Docente(a, 0, "P1", 1);
         Docente(a, 1, "P2", 2);
       },
       {},
       {"MAT/1A/*/2", "MAT/1B/*/2", "MAT/1C/*/2"},
       {"MAT/ESO/1/P1/1/P2/2"},
       {"Proceso terminado"}},
      {"una linea que ya existe solo cambia de profesor",
       [] {
         // MAT for 1A already exists with P3 and 4 hours. The department line says P1 and 2 hours,
         // but only the teacher is taken over, so the result keeps the 4.
         Linea(0, "MAT", 0, 2, "4", "22");
         Docente(LineaDepart(0, "MAT", 1, "a"), 0, "P1", 1);
       },
       {},
       {"MAT/1A/P1/4"},
       {},
       {"Proceso terminado"}},
      {"un error en la ultima linea descarta tambien las anteriores",
       [] {
         // This line is correct by itself and still must not be created: all the lines are checked
         // before the first one is written.
         Docente(LineaDepart(0, "FIS", 1, "a"), 0, "P1", 1);
         TAsigDepart& b = LineaDepart(1, "MAT", 1, "b");  // the last line shown, the grid in subject order
         Docente(b, 0, "P1", 1);
         CopiaTexto(b.NHORAS, "");
       },
       {Error("Nº de horas incorrecto en línea nº 2", 2, 5), Error("Total de sesiones diferente de nº de horas. Línea nº 2", 2, 6)},
       {},
       {},
       {}},
      {"sin lineas activas solo queda la cabecera",
       [] { LineaDepart(0, "MAT", 3).MARCA = 0; },
       {},
       {},
       {},
       {}},
      {"una asignatura desconocida",
       [] { Docente(LineaDepart(0, "QUI", 1, "a"), 0, "P1", 1); },
       {Error("No hay asignatura en línea nº 1", 1, 0)},
       {},
       {},
       {}},
      {"una lista mal escrita nombra el elemento que no es un grupo",
       [] { Docente(LineaDepart(0, "MAT", 2, " a,bb,, c "), 0, "P1", 2); },
       {Error("Grupo no existe en línea nº 1", 1, 8)},
       {},
       {},
       {}},
      {"un grupo en las listas de dos profesores",
       [] {
         // The counts agree, 1 + 2 = 3, so the group a in both lists is the only error expected.
         TAsigDepart& a = LineaDepart(0, "MAT", 3);
         Docente(a, 0, "P1", 1, "a");
         Docente(a, 1, "P2", 2, "a,b");
       },
       {Error("Grupo repetido en profesores en línea nº 1", 1, 9)},
       {},
       {},
       {}},
      {"un profesor que no existe",
       [] {
         // PX is not counted in the sum, which leaves 1 against the 2 groups of the line. That is
         // why one wrong name gives two errors.
         TAsigDepart& a = LineaDepart(0, "MAT", 2, "a,b");
         Docente(a, 0, "P1", 1);
         Docente(a, 1, "PX", 1);
       },
       {Error("Profesor desconocido en línea nº 1", 1, 10),
        Error("Suma de grupos de profesores distinta de nº de grupos en línea nº 1", 1, 10)},
       {},
       {},
       {}},
  };
  for (const CasoCreacion& c : casos) {
    SCOPED_TRACE(c.nombre);
    CreaDesde(c.prepara);

    // The expected table is put together as the program writes it: heading, the errors of the
    // case, and the closing row if there are any.
    std::vector<FilaLeida> errores{{kCabecera, "DEPART", -1, -1}};
    errores.insert(errores.end(), c.errores.begin(), c.errores.end());
    if (!c.errores.empty()) errores.push_back({kCierre, "DEPART", -1, -1});
    EXPECT_EQ(Errores(), errores);
    EXPECT_EQ(Filas("asig.dbf", {"ASIG", "GRUP", "PROF", "NHORAS"}), c.lineas);
    EXPECT_EQ(Filas("AsigProf.DBF", {"ASIG", "NIVEL", "CURSO", "PR1", "NGR1", "PR2", "NGR2"}), c.asignaciones);
    // A successful creation shows one message. A case with errors, or with no active line, shows
    // none: its result is read in the errors table.
    std::vector<std::string> mensajes;
    for (const auto& m : ui.messages()) mensajes.push_back(m.textUtf8);
    EXPECT_EQ(mensajes, c.mensajes);
  }
}

TEST_F(DepartTest, SinHuecosParaLasLineasNoSeCreaNinguna) {
  Escuela();
  Docente(LineaDepart(0, "MAT", 3), 0, "P1", 3);
  Abre();
  // Done after Abre, directly in memory, to leave a single free slot. The department line needs
  // three, one for each group of ESO 1, so the message has to say that 2 are missing.
  for (int i = 0; i < gMaxLineas - 1; ++i) {
    gLineas[i].ID = i;
    // Subject 1 and group 3 are FIS and 2X, so no existing line can be reused for MAT in ESO 1.
    gLineas[i].IdAsig = 1;
    gLineas[i].IdGrupo = 3;
  }
  gNumLineas = gMaxLineas - 1;
  ui.clear();
  Boton("BCrearAsignaturas");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].textUtf8,
            "No caben las líneas de asignaturas y de asignaturas de profesores: faltan 2. No se ha creado ninguna.");
  // The one free slot must stay free: filling it and then stopping would leave a third of the work
  // done.
  EXPECT_EQ(gLineas[gMaxLineas - 1].ID, kVacio);
  EXPECT_EQ(gNumLineas, gMaxLineas - 1);
}

TEST_F(DepartTest, UnErrorDeDepartamentoLlevaASuLinea) {
  Escuela();
  Docente(LineaDepart(0, "MAT", 3), 0, "P1", 3).TIPO = 'X';  // second in subject order
  Docente(LineaDepart(1, "FIS", 3), 0, "P2", 3);
  Abre();
  Boton("BCrearAsignaturas");
  // Heading, one error and closing row.
  ASSERT_EQ(Errores().size(), 3u);
  // Puts the grid on FIS, so that reaching MAT can only come from the jump.
  datos->TablaAsigDepart.first();
  datos->TablaErrores.first();
  datos->TablaErrores.next();  // "Tipo incorrecto ... en línea nº 2"
  marco_->gridErroresDblClick();
  EXPECT_EQ(marco_->PaginaActiva(), TMarcoDatos::kDepart);
  EXPECT_EQ(datos->TablaAsigDepart.record().asString("ASIG"), "MAT");
}

// Several checks share an ITEM; each row lands on the column it is about.
struct CasoSalto {
  const char* nombre;
  std::function<void()> prepara;  // line 0 MAT of ESO 1 with groups a, b, c and P1, P2 of the department
  int fila;                       // the errors row double-clicked (0: the heading)
  const char* texto;              // its text, to be sure of the row
  const char* asig;               // the line the grid lands on
  const char* campo;              // and its column
};

// Lines whose rows share an ITEM or a line, each row jumped to in turn.
void SinHoras() { CopiaTexto(Docente(LineaDepart(0, "MAT", 1, "a"), 0, "P1", 1).NHORAS, ""); }
// Two errors in one line: 2 groups where the course has 3, and an unknown type. Both carry item 7,
// so the item alone cannot tell which column to go to.
void GruposYTipoMal() { Docente(LineaDepart(0, "MAT", 2), 0, "P1", 3).TIPO = 'X'; }
// P1 claims 2 groups but lists one, and P2 claims 1 but lists two. The total is still 3, so no
// error about the sum joins them. P2 sits at k = 2 with k = 1 empty, so its column is NGR3, not
// NGR2.
void DosCuentasMal() {
  TAsigDepart& a = LineaDepart(0, "MAT", 3);
  Docente(a, 0, "P1", 2, "a");
  Docente(a, 2, "P2", 1, "b,c");
}
// The unknown teacher gives the first error and, left out of the sum, causes the second: 1 against
// 2.
void ProfesorDesconocidoSinSuma() {
  TAsigDepart& a = LineaDepart(0, "MAT", 2, "a,b");
  Docente(a, 0, "P1", 1);
  Docente(a, 1, "PX", 1);
}
// FIS sorts before MAT, so the wrong line is the second in the grid though it is in slot 0.
void TipoMalEnLaSegunda() {
  Docente(LineaDepart(0, "MAT", 3), 0, "P1", 3).TIPO = 'X';
  Docente(LineaDepart(1, "FIS", 3), 0, "P2", 3);
}

TEST_F(DepartTest, UnErrorDeDepartamentoLlevaALaColumnaQueNombra) {
  const CasoSalto casos[] = {
      {"asignatura desconocida", [] { Docente(LineaDepart(0, "QUI", 1, "a"), 0, "P1", 1); }, 1,
       "No hay asignatura en línea nº 1", "QUI", "ASIG"},
      {"nivel desconocido",
       [] { CopiaTexto(Docente(LineaDepart(0, "MAT", 1, "a"), 0, "P1", 1).NIVEL, "BACH"); }, 1,
       "Nivel desconocido en línea nº 1", "MAT", "NIVEL"},
      {"curso desconocido",
       [] { CopiaTexto(Docente(LineaDepart(0, "MAT", 1, "a"), 0, "P1", 1).CURSO, "3"); }, 1,
       "Curso desconocido en línea nº 1", "MAT", "CURSO"},
      {"horas: el primero de dos items distintos", SinHoras, 1, "Nº de horas incorrecto en línea nº 1", "MAT",
       "NHORAS"},
      {"sesiones: el segundo", SinHoras, 2, "Total de sesiones diferente de nº de horas. Línea nº 1", "MAT", "SESI"},
      {"item 7: el número de grupos", GruposYTipoMal, 1, "Nº de grupos erróneo en línea nº 1", "MAT", "NGRUPOS"},
      {"item 7: el tipo, en la misma línea", GruposYTipoMal, 2, "Tipo incorrecto (' ' o 'G' o 'B') en línea nº 1",
       "MAT", "TIPO"},
      {"un grupo que no existe", [] { Docente(LineaDepart(0, "MAT", 1, "a,z"), 0, "P1", 1); }, 1,
       "Grupo no existe en línea nº 1", "MAT", "GRUPOS"},
      {"item 10: la cuenta del primer profesor que falla", DosCuentasMal, 1,
       "Nº de grupos erróneo en un profesor en línea nº 1", "MAT", "NGR1"},
      {"item 10: la del segundo", DosCuentasMal, 2, "Nº de grupos erróneo en un profesor en línea nº 1", "MAT",
       "NGR3"},
      {"item 9: un grupo del profesor fuera de la línea",
       [] {
         // c is a group of the course but not of this line, which lists only a and b, so the error
         // belongs to P2's list, GR2.
         TAsigDepart& a = LineaDepart(0, "MAT", 2, "a,b");
         Docente(a, 0, "P1", 1);
         Docente(a, 1, "P2", 1, "c");
       },
       1, "Grupo no existe en un profesor en línea nº 1", "MAT", "GR2"},
      {"item 9: el grupo repetido es el del segundo profesor",
       [] {
         // The group a is fine in P1's list and becomes a repetition only in P2's, which is
         // therefore the column to land on.
         TAsigDepart& a = LineaDepart(0, "MAT", 3);
         Docente(a, 0, "P1", 1, "a");
         Docente(a, 1, "P2", 2, "a,b");
       },
       1, "Grupo repetido en profesores en línea nº 1", "MAT", "GR2"},
      {"item 10: un profesor desconocido", ProfesorDesconocidoSinSuma, 1, "Profesor desconocido en línea nº 1", "MAT",
       "PR2"},
      {"item 10: la suma, en la cuenta del primer profesor", ProfesorDesconocidoSinSuma, 2,
       "Suma de grupos de profesores distinta de nº de grupos en línea nº 1", "MAT", "NGR1"},
      {"la segunda línea en el orden de la rejilla", TipoMalEnLaSegunda, 1,
       "Tipo incorrecto (' ' o 'G' o 'B') en línea nº 2", "MAT", "TIPO"},
      {"la cabecera: primera línea, la columna no cambia", TipoMalEnLaSegunda, 0, "EN DEPARTAMENTOS", "FIS", "SESI"},
  };
  for (const CasoSalto& c : casos) {
    SCOPED_TRACE(c.nombre);
    CreaDesde(c.prepara);
    const std::vector<FilaLeida> errores = Errores();
    // Both checks come before the jump: the row has to exist, and its text has to be the one
    // meant, or the landing column would prove nothing.
    ASSERT_LT(c.fila, static_cast<int>(errores.size()));
    ASSERT_EQ(errores[static_cast<std::size_t>(c.fila)].texto, c.texto);
    datos->TablaAsigDepart.last();  // the jump starts from the first line itself
    marco_->GridActual->setCurrentField("SESI");  // where the planner left the grid
    Table& filas = datos->TablaErrores;
    filas.first();
    // Row 0 is the heading, so the fila of a case counts the errors from 1, and moving by 0 stays
    // on the heading.
    filas.moveBy(c.fila);
    marco_->gridErroresDblClick();
    EXPECT_EQ(marco_->PaginaActiva(), TMarcoDatos::kDepart);
    EXPECT_EQ(datos->TablaAsigDepart.record().asString("ASIG"), c.asig);
    EXPECT_EQ(marco_->GridActual->currentField(), c.campo);
  }
}

// A line added on the page takes the number the last grid left (here 1,
// the first line's): the creation numbers the lines as the grid shows them
// first, so its error names the new line and the jump lands on it.
TEST_F(DepartTest, UnaLineaNuevaConErrorSeNombraPorSuPuestoEnLaRejilla) {
  Escuela();
  Docente(LineaDepart(0, "FIS", 3), 0, "P1", 3);
  Abre();
  Table& lineas = datos->TablaAsigDepart;
  datos->NActual = 1;
  ASSERT_TRUE(lineas.append());
  // The line is complete and consistent except for TIPO, so only one error can come out of it.
  for (const auto& [campo, valor] : {std::pair{"ASIG", "MAT"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"NHORAS", "2"},
                                     {"SESI", "11"}, {"TIPO", "X"}, {"NGRUPOS", "3"}, {"PR1", "P2"}, {"NGR1", "3"}})
    lineas.field(campo).setString(valor);
  ASSERT_TRUE(lineas.post());
  Boton("BCrearAsignaturas");
  EXPECT_EQ(Errores(), (std::vector<FilaLeida>{{kCabecera, "DEPART", -1, -1},
                                               Error("Tipo incorrecto (' ' o 'G' o 'B') en línea nº 2", 2, 7),
                                               {kCierre, "DEPART", -1, -1}}));
  // Starts from FIS, the other line, to show that the jump moves the grid.
  lineas.first();
  datos->TablaErrores.first();
  datos->TablaErrores.next();
  marco_->gridErroresDblClick();
  EXPECT_EQ(lineas.record().asString("ASIG"), "MAT");
  EXPECT_EQ(marco_->GridActual->currentField(), "TIPO");
}

// ---- department lines from assignment lines ----

TEST_F(DepartTest, ReconstruirDosVecesNoRepiteGruposYUneDosProfesores) {
  Escuela();
  Linea(0, "MAT", 0, 0);  // 1A, P1
  Linea(1, "MAT", 1, 1);  // 1B, P2
  Linea(2, "MAT", 2, 2);  // 1C, P3 of Letras: not this department
  Abre();
  Boton("BReconstruirDepart");
  // The second press has to find the line made by the first and add nothing: neither another line
  // nor a or b again in its lists.
  Boton("BReconstruirDepart");
  // The two assignment lines become one department line: groups a and b, each also in its
  // teacher's own list. MARCA is 0, so rebuilt lines arrive inactive.
  EXPECT_EQ(Filas("AsigDepart.DBF", {"DEPART", "MARCA", "ASIG", "NIVEL", "CURSO", "NGRUPOS", "GRUPOS", "PR1", "NGR1",
                                     "GR1", "PR2", "NGR2", "GR2"}),
            (std::vector<std::string>{"Ciencias/0/MAT/ESO/1/2/a,b/P1/1/a/P2/1/b"}));
  EXPECT_EQ(datos->TablaAsigDepart.recordCount(), 1);
}

TEST_F(DepartTest, EnviarSeleccionDesdeAsignaturasLaLlevaAlDepartamentoElegido) {
  Escuela();
  Linea(0, "MAT", 0, 0);
  Linea(1, "FIS", 3, 2);
  Linea(2, "FIS", 1, 1);
  Abre();
  MarcaLineaDe("2X");
  // Answers the question of which department in place of the dialog, which would block the test.
  marco_->Depart().EligeDepartamento = [] { return std::optional<std::string>("Letras"); };
  marco_->MEnviaraDepartClick(nullptr);
  // Only the marked line is sent, not the other two, and its group is written by its letter, x,
  // rather than as 2X.
  EXPECT_EQ(Filas("AsigDepart.DBF", {"DEPART", "ASIG", "NIVEL", "CURSO", "GRUPOS", "PR1"}),
            (std::vector<std::string>{"Letras/FIS/ESO/2/x/P3"}));
}

// The planner's road: a line marked on Asignaturas, "Enviar selección a
// Departamentos" from the grid's menu, a department typed into the search
// dialog; the line is then among that department's lines on Depart.
// Cancelling the dialog sends nothing.
TEST_F(DepartTest, UnaSeleccionEnviadaPorElMenuLlegaAlDepartamentoBuscadoEnElDialogo) {
  Escuela();
  Linea(0, "MAT", 0, 0);
  Linea(1, "FIS", 3, 2);
  Abre();
  MarcaLineaDe("2X");
  // The key-up handler is what brings the menu up to date with the marked rows, so it is called
  // before looking at the action.
  marco_->DBGridKeyUp(Rejilla("DBGridAsig"));
  auto* enviar = marco_->findChild<QMenu*>("PopupMenu1")->findChild<QAction*>("MEnviaraDepart");
  ASSERT_TRUE(enviar->isEnabled());
  const auto enDialogo = [](const char* texto) {
    // Queued before the action is triggered, since trigger() does not return until the dialog
    // closes. The text is captured by value because enDialogo has already returned when this runs.
    QTimer::singleShot(0, [texto] {
      auto* dialogo = qobject_cast<platform::widgets::wwSearchDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialogo, nullptr);
      EXPECT_EQ(dialogo->objectName(), "wwSearchDialogDepart");
      EXPECT_EQ(dialogo->windowTitle(), "Buscar departamento");
      // A null text stands for cancelling.
      if (!texto) {
        dialogo->reject();
        return;
      }
      // Typed key by key, as the dialog searches while the planner types. "Le" is enough to reach
      // Letras.
      QTest::keyClicks(dialogo->searchEdit(), texto);
      dialogo->accept();
    });
  };

  enDialogo(nullptr);
  enviar->trigger();
  EXPECT_TRUE(Filas("AsigDepart.DBF", {"DEPART"}).empty()) << "cancelado";

  enDialogo("Le");
  enviar->trigger();
  EXPECT_EQ(Filas("AsigDepart.DBF",
                  {"DEPART", "MARCA", "ASIG", "NIVEL", "CURSO", "NGRUPOS", "GRUPOS", "PR1", "NGR1", "GR1"}),
            (std::vector<std::string>{"Letras/0/FIS/ESO/2/1/x/P3/1/x"}));
  Pulsa(TMarcoDatos::kDepart);
  ASSERT_TRUE(datos->TablaDepart.locate(
      [](const platform::dbase::RecordView& r) { return r.asString("DEP") == "Letras"; }));
  EXPECT_EQ(Etiqueta("LDepartDepart2"), "Letras");
  ASSERT_EQ(datos->TablaAsigDepart.recordCount(), 1);
  EXPECT_EQ(datos->TablaAsigDepart.record().asString("ASIG"), "FIS");
}

TEST_F(DepartTest, UnGrupoQueNoCabeEnLaListaDelProfesorSeRechazaNombrandoSuLinea) {
  Escuela();
  const char* letras = "defghijk";  // with a, b and c: eleven groups of ESO 1
  // Slot 3 already holds 2X, so the new groups d to k take slots 4 to 11.
  for (int i = 0; letras[i]; ++i) {
    const std::string letra(1, letras[i]);
    Grupo(4 + i, ("1" + letra).c_str(), "ESO", "1", letra.c_str());
  }
  // Skips slot 3, the group of the other course: i = 2 uses slot 2 (c), i = 3 uses slot 4 (d) and
  // i = 10 uses slot 11 (k).
  for (int i = 0; i < 11; ++i) Linea(i, "MAT", i < 3 ? i : i + 1, 0);  // P1 teaches all eleven
  Abre();
  ui.clear();
  Boton("BReconstruirDepart");
  // Ten letters fill GR1 (19 of its 20 characters): the eleventh is refused.
  EXPECT_EQ(Filas("AsigDepart.DBF", {"NGRUPOS", "GRUPOS", "NGR1", "GR1"}),
            (std::vector<std::string>{"10/a,b,c,d,e,f,g,h,i,j/10/a,b,c,d,e,f,g,h,i,j"}));
  // The refused group is k, from the eleventh assignment line. A comma and one more letter would
  // make 21 characters. The ten groups before it are kept.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].textUtf8,
            "El grupo de la línea nº 11 de Asignaturas no cabe en los grupos de su profesor en la línea nº 1 de "
            "Departamentos.\n");
}

// Both grids have a marked row when the menu is looked at, so the page is what decides: department
// lines cannot be sent to a department.
TEST_F(DepartTest, EnviarSeleccionSoloSeOfreceDesdeAsignaturas) {
  Escuela();
  LineaDepart(0, "MAT", 3);
  Linea(0, "MAT", 0, 0);
  Abre();
  auto* enviar = marco_->findChild<QMenu*>("PopupMenu1")->findChild<QAction*>("MEnviaraDepart");
  ASSERT_NE(enviar, nullptr);
  Rejilla("DBGridAsigDepart").selectRecord();
  marco_->DBGridKeyUp(Rejilla("DBGridAsigDepart"));
  EXPECT_FALSE(enviar->isEnabled());
  Pulsa(TMarcoDatos::kAsig);
  Rejilla("DBGridAsig").selectRecord();
  marco_->DBGridKeyUp(Rejilla("DBGridAsig"));
  EXPECT_TRUE(enviar->isEnabled());
}

}  // namespace
}  // namespace dataentry
