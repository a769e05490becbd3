// Palvex on a real X server (Xvfb), the example school's Depart. page as a
// new planner tries it: two teachers given a department on Profes., two
// lines typed into the department's grid, a slip in one of them found by
// "Crear Asignaturas desde aquí" and reached by a double click on its
// error, then the lines created and seen on Asignaturas, and the
// department's package exported to a folder the planner chooses. The page
// is left as a picture (CAPTURA) for a person to look at: the counters,
// the department's teachers and the ten column groups of the lines; the
// slip as another (CAPTURA's name with "_error"): the errors pane and the
// grid's cursor on the count at fault.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "database/datamod.h"
#include "dataentry/elegir_carpeta.h"
#include "dataentry/marcodatos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "marco_xvfb_soporte.h"
#include "palvex_xvfb.h"
#include "platform/dbase/support.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/mainform.h"

namespace {

namespace fs = std::filesystem;
using platform::dbase::test::readWithDbfread;
using platform::dbase::test::ReaderView;
using platform::widgets::wwDBGrid;
using velmarin::test::Control;
using velmarin::test::RecorreEjemplo;
using velmarin::test::Teclea;
using velmarin::test::TextosDeErrores;

using DepartamentosXvfb = velmarin::test::CarpetaPrograma;

constexpr char kDepartamento[] = "Ciencias";

// The planner types into a cell of the row under the grid's cursor.
void Celda(wwDBGrid& rejilla, const char* campo, const QString& texto) {
  platform::widgets::TableModel* m = rejilla.tableModel();
  const QModelIndex celda = m->index(m->currentRow(), m->columnOf(campo));
  ASSERT_TRUE(celda.isValid()) << campo;
  ASSERT_TRUE(m->setData(celda, texto)) << campo;
}

// The groups of the first group's level and course: that level, course and count.
struct NivelCurso {
  std::string nivel, curso;
  char letra = 0;  // of the first group
  int grupos = 0;
};

NivelCurso PrimerNivelCurso() {
  NivelCurso nc;
  for (int i = 0; i < gMaxGrupos; ++i) {
    TEntidad& g = gGrupos[i];
    if (g.ID != i) continue;
    if (nc.grupos == 0) {
      nc.nivel = g.NIVEL();
      nc.curso = g.CURSO();
      nc.letra = g.GRUPO()[0];
    }
    if (nc.nivel == g.NIVEL() && nc.curso == g.CURSO()) ++nc.grupos;
  }
  return nc;
}

// The Depart. page, stepped with its navigator to the department.
void MuestraDepartamento() {
  velmarin::test::MuestraPagina(*MarcoDatos, "TabDepart");
  auto* navegadorSiguiente = Control<QToolButton>("wwDBNavigator4Next");
  ASSERT_NE(navegadorSiguiente, nullptr);
  for (int paso = 0; paso < 20 && Control<QLabel>("LDepartDepart2")->text() != kDepartamento; ++paso) {
    QTest::mouseClick(navegadorSiguiente, Qt::LeftButton);
    QApplication::processEvents();
  }
  ASSERT_EQ(Control<QLabel>("LDepartDepart2")->text(), QString::fromLatin1(kDepartamento));
}

// A text column of a package table as dbfread reads it, in file order.
std::vector<std::string> Columna(const fs::path& archivo, const std::string& campo) {
  const ReaderView vista = readWithDbfread(archivo);
  const auto c = std::find_if(vista.fields.begin(), vista.fields.end(), [&](const auto& f) { return f.name == campo; });
  EXPECT_NE(c, vista.fields.end()) << archivo << " " << campo;
  std::vector<std::string> valores;
  if (c == vista.fields.end()) return valores;
  for (const auto& fila : vista.records) valores.push_back(fila.at(c - vista.fields.begin()).substr(1));  // past 's'
  return valores;
}

// Back on Depart., "Exportar hacia PalvexDep" into a folder the planner
// chooses: the department, its two teachers, its two active lines and each
// teacher's row for each line, in the package's lower-case names.
void ExportaPaquete(platform::RecordingUi& ui, const fs::path& destino, const std::set<std::string>& profes,
                    const std::vector<std::string>& asignaturas) {
  ASSERT_NO_FATAL_FAILURE(MuestraDepartamento());
  ASSERT_TRUE(fs::create_directories(destino));
  std::vector<std::string> titulos;
  FijaElegirCarpeta([&](QWidget*, const QString& titulo) {
    titulos.push_back(titulo.toStdString());
    return QString::fromStdString(destino.string());
  });
  ui.clear();
  QTest::mouseClick(Control<QPushButton>("BExportarDepart"), Qt::LeftButton);
  QApplication::processEvents();
  FijaElegirCarpeta({});
  EXPECT_EQ(titulos, std::vector<std::string>{"Seleccione un destino"});
  ASSERT_EQ(ui.messages().size(), 1u) << testing::PrintToString(TextosDeErrores());
  EXPECT_EQ(ui.messages()[0].captionUtf8, "Información");
  EXPECT_EQ(ui.messages()[0].textUtf8, "Proceso terminado");

  for (const char* archivo : {"depart.dbf", "profe.dbf", "asigdepart.dbf", "asigdeprof.dbf"})
    ASSERT_TRUE(fs::is_regular_file(destino / archivo)) << archivo;
  EXPECT_EQ(Columna(destino / "depart.dbf", "DEPART"), std::vector<std::string>{kDepartamento});
  const std::vector<std::string> abrevs(profes.begin(), profes.end());
  std::vector<std::string> enProfe = Columna(destino / "profe.dbf", "ABREV");
  std::sort(enProfe.begin(), enProfe.end());
  EXPECT_EQ(enProfe, abrevs);
  std::vector<std::string> lineas = Columna(destino / "asigdepart.dbf", "ASIG");
  std::sort(lineas.begin(), lineas.end());
  EXPECT_EQ(lineas, asignaturas);
  // One row per teacher and line, a teacher's rows together.
  const std::vector<std::string> deProf = Columna(destino / "asigdeprof.dbf", "PROF");
  const std::vector<std::string> asigDeProf = Columna(destino / "asigdeprof.dbf", "ASIG");
  ASSERT_EQ(deProf.size(), abrevs.size() * asignaturas.size());
  ASSERT_EQ(asigDeProf.size(), deProf.size());
  for (std::size_t p = 0; p < abrevs.size(); ++p) {
    const std::size_t desde = p * asignaturas.size();
    EXPECT_EQ(deProf[desde], deProf[desde + 1]);
    std::vector<std::string> suyas(asigDeProf.begin() + desde, asigDeProf.begin() + desde + asignaturas.size());
    std::sort(suyas.begin(), suyas.end());
    EXPECT_EQ(suyas, asignaturas) << deProf[desde];
  }
  std::vector<std::string> profesPorFila = deProf;
  std::sort(profesPorFila.begin(), profesPorFila.end());
  EXPECT_EQ(profesPorFila, (std::vector<std::string>{abrevs[0], abrevs[0], abrevs[1], abrevs[1]}));
}

// A slip first: the line of one named group given two groups for its
// teacher. "Crear Asignaturas desde aquí" creates nothing and lists the
// line; a double click on that row puts the grid's cursor on the teacher's
// count of that line, left as a second picture (CAPTURA's name with
// "_error"); the count mended, the line is as typed.
void UnErrorLlevaASuCelda(wwDBGrid& lineas, char letra) {
  platform::dbase::Table& tabla = DataMod->TablaAsigDepart;
  const auto conLaLetra = [letra](const platform::dbase::RecordView& r) {
    return r.asString("GRUPOS") == std::string(1, letra);
  };
  ASSERT_TRUE(tabla.locate(conLaLetra));
  Celda(lineas, "NGR1", QStringLiteral("2"));
  ASSERT_TRUE(tabla.post());
  QTest::mouseClick(Control<QPushButton>("BCrearAsignaturas"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(gHayErrores, 1);
  ASSERT_TRUE(tabla.locate(conLaLetra));  // the lines numbered as the grid shows them
  const int fila = tabla.currentRow();
  const int n = tabla.record().asInteger("N");
  EXPECT_EQ(n, fila + 1);
  tabla.first();
  const std::string suma =
      "Suma de grupos de profesores distinta de nº de grupos en línea nº " + std::to_string(n);
  std::vector<std::string> esperados = {"EN DEPARTAMENTOS", suma, "Hay errores. No se han creado las asignaturas."};
  for (std::string& texto : esperados) texto = platform::dbase::test::cp(texto);
  ASSERT_EQ(TextosDeErrores(), esperados);

  auto* errores = MarcoDatos->findChild<wwDBGrid*>("gridErrores");
  ASSERT_NE(errores, nullptr);
  const QModelIndex indice = errores->model()->index(1, 0);
  errores->scrollTo(indice);
  const QRect celda = errores->visualRect(indice);
  ASSERT_TRUE(errores->viewport()->rect().contains(celda.center()));
  QTest::mouseClick(errores->viewport(), Qt::LeftButton, {}, celda.center());
  QTest::mouseDClick(errores->viewport(), Qt::LeftButton, {}, celda.center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return lineas.currentField() == "NGR1"; }, 5000)) << lineas.currentField();
  EXPECT_EQ(tabla.currentRow(), fila);
  QApplication::processEvents();
  std::string captura = CAPTURA;
  captura.insert(captura.size() - std::string(".png").size(), "_error");
  velmarin::test::Captura(*MainForm, captura.c_str());

  Celda(lineas, "NGR1", QStringLiteral("1"));
  ASSERT_TRUE(tabla.post());
}

void DepartamentoYLineas(platform::RecordingUi& ui, const fs::path& ejemplo, const fs::path& destino) {
  velmarin::test::AbreEjemplo(ejemplo);

  // Two teachers of the example join the department, typed on Profes.
  velmarin::test::MuestraPagina(*MarcoDatos, "TabProfes");
  std::set<std::string> profes;
  auto* siguiente = Control<QToolButton>("wwDBNavigator1Next");
  auto* departamento = Control<QComboBox>("wwDBLookupDepartProf");
  ASSERT_TRUE(siguiente && departamento && departamento->lineEdit());
  for (int profe = 0; profe < 2; ++profe) {
    QTest::mouseClick(siguiente, Qt::LeftButton);  // past the '*' row first
    QApplication::processEvents();
    profes.insert(DataMod->TablaProf.record().asString("ABREV"));
    Teclea(departamento->lineEdit(), QString::fromLatin1(kDepartamento));
  }
  ASSERT_EQ(profes.size(), 2u);

  ASSERT_NO_FATAL_FAILURE(MuestraDepartamento());
  EXPECT_EQ(Control<QLabel>("LNumProfDepart2")->text(), "2");
  EXPECT_EQ(Control<wwDBGrid>("DBGridProfesDepart")->tableModel()->rowCount(), 2);

  // Two lines: the first subject for every group of the first level and
  // course, the second for its first group, named; each taken by one teacher.
  const NivelCurso nc = PrimerNivelCurso();
  ASSERT_GT(nc.grupos, 0);
  auto* lineas = Control<wwDBGrid>("DBGridAsigDepart");
  MainForm->activateWindow();
  lineas->setFocus();  // a department without lines starts one
  QApplication::processEvents();
  platform::dbase::Table& tabla = DataMod->TablaAsigDepart;
  if (tabla.recordCount() == 0) QTest::keyClick(lineas, Qt::Key_Insert);  // without a window manager: the key
  ASSERT_EQ(tabla.recordCount(), 1);
  const std::string asignaturas[] = {std::string(TextoCampo(gNomAsig[0].ABREV)),
                                     std::string(TextoCampo(gNomAsig[1].ABREV))};
  const std::string primero = *profes.begin();
  for (int linea = 0; linea < 2; ++linea) {
    if (linea == 1) {
      ASSERT_TRUE(tabla.post());
      ASSERT_TRUE(tabla.append());
    }
    const int grupos = linea == 0 ? nc.grupos : 1;
    Celda(*lineas, "ASIG", QString::fromLatin1(asignaturas[linea].c_str()));
    Celda(*lineas, "NIVEL", QString::fromLatin1(nc.nivel.c_str()));
    Celda(*lineas, "CURSO", QString::fromLatin1(nc.curso.c_str()));
    Celda(*lineas, "NHORAS", QStringLiteral("3"));
    Celda(*lineas, "SESI", QStringLiteral("111"));
    Celda(*lineas, "NGRUPOS", QString::number(grupos));
    if (linea == 1) Celda(*lineas, "GRUPOS", QString(QLatin1Char(nc.letra)));
    Celda(*lineas, "PR1", QString::fromLatin1((linea == 0 ? primero : *profes.rbegin()).c_str()));
    Celda(*lineas, "NGR1", QString::number(grupos));
  }
  ASSERT_TRUE(tabla.post());
  QApplication::processEvents();
  EXPECT_EQ(tabla.recordCount(), 2);
  ASSERT_NO_FATAL_FAILURE(UnErrorLlevaASuCelda(*lineas, nc.letra));

  ui.clear();
  QTest::mouseClick(Control<QPushButton>("BCrearAsignaturas"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(ui.messages().size(), 1u) << testing::PrintToString(TextosDeErrores());
  EXPECT_EQ(ui.messages()[0].textUtf8, "Proceso terminado");
  EXPECT_EQ(gHayErrores, 0);
  // The picture: the lines scrolled to their first teachers' column groups.
  platform::widgets::TableModel* m = lineas->tableModel();
  lineas->scrollTo(m->index(0, m->columnOf("GR4")));
  velmarin::test::Captura(*MainForm, CAPTURA);

  // On Asignaturas: each group of the level and course has the first
  // subject with the first teacher.
  velmarin::test::MuestraPagina(*MarcoDatos, "TabAsig");
  int conElProfesor = 0;
  const platform::dbase::Table& asig = DataMod->TablaAsig;
  for (int i = 0; i < asig.recordCount(); ++i) {
    const platform::dbase::RecordView fila = asig.recordAt(i);
    conElProfesor += fila.asString("ASIG") == asignaturas[0] && fila.asString("PROF") == primero ? 1 : 0;
  }
  EXPECT_GE(conElProfesor, nc.grupos);

  std::vector<std::string> deLasLineas(std::begin(asignaturas), std::end(asignaturas));
  std::sort(deLasLineas.begin(), deLasLineas.end());
  ExportaPaquete(ui, destino, profes, deLasLineas);
}

TEST_F(DepartamentosXvfb, DosLineasDeUnDepartamentoSeVuelvenAsignaturas) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) {
              DepartamentoYLineas(ui_, ejemplo, carpeta_ / "Pendrive");
            }),
            0);
}

}  // namespace
