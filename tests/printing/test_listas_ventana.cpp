// The list reports through the real "&Imprimir" of Palvex, offscreen, over
// the working tables of the medium school placed without clashes: each list
// page of both frames previews its report, whose pages are written to PDF
// and read back with pdftotext (and drawn with pdftoppm when
// VELMARIN_LISTAS_PNG names a prefix for them).
#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cableado.h"
#include "database/datamod.h"
#include "database/errores.h"
#include "dataentry/marcodatos.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/textoclave.h"
#include "engine/validacion_enlaces.h"
#include "escuela_impresa.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "marco_escuela.h"
#include "papel_respondido.h"
#include "platform/dbase/table.h"
#include "platform/ini/inifile.h"
#include "platform/widgets/wwdbgrid.h"
#include "printing/listas/formlistados.h"
#include "printing/preview/preview.h"
#include "printing/report/painting.h"
#include "shell/paneles.h"
#include "solutions/datos/listas_sesiones.h"
#include "solutions/marcosoluc.h"
#include "solutions/servicios.h"
#include "test_ventana_comun.h"

namespace {

using platform::dbase::Table;

// Drives the main window through its print command and checks the text of the resulting pages. The
// fixture replaces the preview's runner with one that saves each preview to a numbered PDF, and
// answers the paper dialog from a prepared reply. A test shows a page of a frame, calls Imprime()
// and compares the returned page texts with the working tables or the model. Three tests change
// this path: one cancels the paper dialog, two build the report form directly and write its pages
// themselves. The program's globals point into the fixture, so its destructor has to unhook them.
QString Q(std::string_view v) { return QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size())); }

// Owns the working tables, the paper answers and the list of PDFs that the tests share. Each test
// gets a fresh instance, so PDF numbering starts again at lista1.pdf.
class ListasVentanaTest : public VentanaTest {
 protected:
  // The global pointers and hooks are set before the school is opened in the frames. The school is
  // a parameter because it is already loaded when a derived fixture's own constructor body starts.
  explicit ListasVentanaTest(fixtures::Escuela escuela = fixtures::Escuela::Mediana)
      : datos_(carpeta_), tablas_(datos_) {
    DataMod = &datos_;
    EnlazaTablasValidacion(&tablas_);
    FijaGanchos(GanchosPalvex());
    AbreEscuelaEnMarcos(Ventana(), {.escuela = escuela, .colocar = true});
    Responde({.papel = 0, .orienta = 1});
    // The runner captures this fixture, so it must not outlive it. The PDF is added to pdfs_ even
    // if saving fails, because EXPECT_TRUE does not stop; the failure is then reported here and
    // Imprime() still sees that a preview ran.
    report::ReportPreview::runner() = [this](report::ReportPreview& vista) {
      const QString pdf = QString::fromStdString((carpeta_ / ("lista" + std::to_string(++vistas_) + ".pdf")).string());
      EXPECT_TRUE(vista.saveAs(pdf));
      pdfs_.push_back(pdf);
    };
  }

  // Everything set globally is undone here, while the members are still alive: datos_ and tablas_
  // are destroyed only after this body. Destruye() runs before DataMod is cleared, so the tables
  // are still reachable while it works. The preview runner goes early because it holds a pointer
  // to this object.
  ~ListasVentanaTest() override {
    papel_.reset();
    report::ReportPreview::runner() = nullptr;
    // The language test registers an IniFile that is local to its body and is gone by now, so the
    // pointer is dropped before Destruye() runs.
    FijaArchivoIdioma(nullptr);
    Destruye();
    FijaVentanaValidacion(nullptr);
    EnlazaTablasValidacion(nullptr);
    DataMod = nullptr;
    gServiciosSoluc = {};
    gAulasAlter = 0;
  }

  // Needs an open solution frame in slot 0: the cast gives null for any other type and is
  // dereferenced without a check.
  static TMarcoSoluc& Marco() { return *qobject_cast<TMarcoSoluc*>(ListaMarcoSoluc[0]); }

  // Pending events are processed at once, so that whatever reacts to the focus has run before the
  // test goes on to print.
  static void Enfoca(QWidget& w) {
    w.setFocus();
    QApplication::processEvents();
  }

  // A page of the solution frame by its name, the frame in front.
  static void MuestraSoluc(const char* pagina) {
    // The page is chosen first and the focus given afterwards to the outer page control, so the
    // print command finds this frame in front.
    MuestraPaginaInforme(Marco(), pagina);
    Enfoca(*Marco().findChild<QTabWidget*>("PageControl"));
  }

  // A page of the data frame, the frame in front; from the teachers' page,
  // as the planner's click leaves the frame's current grid before.
  static void MuestraDatos(const char* pagina) {
    auto* paginas = MarcoDatos->findChild<QTabWidget*>("PageControl");
    // When the wanted page is "TabProfes" itself, the second setCurrentWidget changes nothing,
    // since that page is already current.
    paginas->setCurrentWidget(paginas->findChild<QWidget*>("TabProfes"));
    QApplication::processEvents();
    paginas->setCurrentWidget(paginas->findChild<QWidget*>(pagina));
    QApplication::processEvents();
    Enfoca(*paginas);
  }

  // One "&Imprimir": the text of each page of what it previewed, nothing
  // when it previewed nothing.
  QStringList Imprime() {
    // A cancelled dialog is recognised by the list not having grown, which is why its size is
    // taken before the command is triggered.
    const std::size_t antes = pdfs_.size();
    Ventana().Accion("MImprimir")->trigger();
    QApplication::processEvents();
    if (pdfs_.size() == antes) return {};
    // One command may open one preview only; a second one would leave its PDF unread, as only the
    // last is returned.
    EXPECT_EQ(pdfs_.size(), antes + 1);
    const QString pdf = pdfs_.back();
    // The pictures are an aid for looking at the pages and do not affect the result. The preview
    // number is appended to the prefix, so several prints in one test do not overwrite each other.
    if (const char* png = std::getenv("VELMARIN_LISTAS_PNG"))
      impresa::Ejecuta(PDFTOPPM, {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
                                  QString::fromLocal8Bit(png) + QString::number(vistas_)});
    return impresa::TextosPdf(PDFTOTEXT, pdf);
  }

  // The rows of a table in its current order, one field.
  static std::vector<std::string> Campo(Table& t, const char* campo) {
    std::vector<std::string> valores;
    for (int i = 0; i < t.recordCount(); ++i) valores.push_back(t.recordAt(i).asString(campo));
    return valores;
  }

  // Declared before tablas_, which is constructed from it; members are built in order of
  // declaration and destroyed in reverse.
  TDataMod datos_;
  TablasValidacion tablas_;
  // The paper dialog answered with r from now on (A4 landscape at first).
  void Responde(const Respuesta& r) {
    // Each call builds a new PapelRespondido, so Papeles() counts the dialogs opened since the
    // last Responde(), not since the start of the test.
    papel_.reset();
    papel_.emplace(std::vector<Respuesta>{r});
  }
  int Papeles() const { return static_cast<int>(papel_->abiertoEn.size()); }

  std::optional<PapelRespondido> papel_;
  // Counts the previews run and numbers their files. It stays at 0 when the paper dialog is
  // cancelled, which the cancel test relies on.
  int vistas_ = 0;
  std::vector<QString> pdfs_;
};

// Lines of a page that hold a row: they start with its number.
int FilasNumeradas(const QStringList& paginas) {
  // The multiline option lets ^ match at every line, not just at the start of the page. A letter
  // must follow the number, so "  12  MAT01" counts as a row while a line of hour headings such as
  // "2 3 4 5 6" does not. A row whose second column starts with a digit or an accented letter
  // would be missed.
  static const QRegularExpression fila(QStringLiteral("^[ \\t]*\\d+[ \\t]+[A-Za-z]"), QRegularExpression::MultilineOption);
  int n = 0;
  for (const QString& p : paginas)
    for (auto it = fila.globalMatch(p); it.hasNext(); it.next()) ++n;
  return n;
}

// ---- session lists ----

TEST_F(ListasVentanaTest, ColocadasImprimeCadaSesionConSusCatorceColumnas) {
  MuestraSoluc("TabColocadas");
  ASSERT_TRUE(Ventana().Paneles().PanelSBSoluc->isVisibleTo(&Ventana()));
  const int filas = datos_.TablaColocadas.recordCount();
  // The table is checked against the engine's own list first, so the row counts below compare the
  // paper with the model and not just with the table.
  ASSERT_EQ(filas, static_cast<int>(SesionesDeLista(ListaSesiones::Colocadas).size()));
  // Without rows the count comparisons at the end would hold for an empty report too.
  ASSERT_GT(filas, 0);
  const QStringList paginas = Imprime();
  EXPECT_EQ(Papeles(), 1);
  ASSERT_FALSE(paginas.isEmpty());
  const QString todo = paginas.join('\f');
  for (const QString& p : paginas) {
    EXPECT_TRUE(p.contains(QStringLiteral("Sesiones colocadas")));
    EXPECT_TRUE(p.contains(QStringLiteral("VelMarin O15")));
    // "Prof." over "Reasig": a heading's two texts on two lines, no '~'.
    EXPECT_EQ(p.count(QStringLiteral("Reasig")), 3);
    EXPECT_FALSE(p.contains(QLatin1Char('~')));
    EXPECT_TRUE(p.contains(QStringLiteral("ConFlex")));
    EXPECT_TRUE(p.contains(QStringLiteral("Dia (Hora)")));
  }
  EXPECT_EQ(FilasNumeradas(paginas), filas);
  // Every row once: the first and the last placed session by its day.
  EXPECT_EQ(todo.count(QRegularExpression(QStringLiteral("\\(\\d+\\.\\d\\)"))), filas);
  // The grid still shows the list and follows its table again.
  EXPECT_EQ(FormListasd, nullptr);
}

// The reassigned list prints in the order of its grid's last title click.
TEST_F(ListasVentanaTest, ReasignadasEnElOrdenDelUltimoClic) {
  const std::vector<int> anillos = fixtures::Anillos();
  // Puts six sessions, the ring entries 0, 7, 14, 21, 28 and 35, in reassignment group 0. This is
  // done before the page is shown, and the count of six is checked once it is in front.
  for (std::size_t k = 0; k < 6; ++k) gSesiones[anillos[k * 7]].grupoReasig = 0;
  MuestraSoluc("TabLibres");
  Table& t = datos_.TablaReasig;
  ASSERT_EQ(t.recordCount(), 6);
  auto* rejilla = Marco().findChild<platform::widgets::wwDBGrid*>("DBGridReasig");
  ASSERT_TRUE(rejilla && rejilla->onTitleButtonClick);
  // Calls the grid's handler directly with the field name, in place of a mouse click on the title.
  rejilla->onTitleButtonClick("DIAHORA");
  QApplication::processEvents();
  const std::vector<std::string> orden = Campo(t, "NUM");
  // If the sort left the numbers as 1 to 6, the final comparison would also pass for a report that
  // ignored the grid's order.
  ASSERT_NE(orden, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"})) << "the click sorts the list";
  // The reassigned list lies on the inner page control, so the focus goes there before printing.
  Enfoca(*Marco().findChild<QTabWidget*>("PageControlOtros"));
  const QStringList paginas = Imprime();
  // The numbers are read from the first page alone, so all six rows have to be on it.
  ASSERT_EQ(paginas.size(), 1);
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("Sesiones reasignadas")));
  std::vector<std::string> impresos;
  // Captures the number that opens a line. No letter is required after it, unlike in
  // FilasNumeradas, so any other line starting with a number would end up in the list and break
  // the comparison.
  static const QRegularExpression fila(QStringLiteral("^[ \\t]*(\\d+)[ \\t]"), QRegularExpression::MultilineOption);
  for (auto it = fila.globalMatch(paginas[0]); it.hasNext();) impresos.push_back(it.next().captured(1).toStdString());
  EXPECT_EQ(impresos, orden);
}

TEST_F(ListasVentanaTest, TitulosEnOtroIdiomaTrasCambiarlo) {
  const std::filesystem::path archivo = carpeta_ / "otro.idi";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before IniFile reads it.
  std::ofstream(archivo) << "[Otros]\nSSesColocadas=Placed sessions\nSProf=Teach.\nSReasig=Reassig\nSDia=Day\n"
                            "SHora=Period\n";
  const platform::IniFile idioma(archivo);
  // Set before the page is shown and printed. The object must stay alive for the whole print, as
  // the program is given its address.
  FijaArchivoIdioma(&idioma);
  MuestraSoluc("TabColocadas");
  const QStringList paginas = Imprime();
  ASSERT_FALSE(paginas.isEmpty());
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("Placed sessions")));
  EXPECT_EQ(paginas[0].count(QStringLiteral("Reassig")), 3);
  EXPECT_EQ(paginas[0].count(QStringLiteral("Teach.")), 2);
  EXPECT_FALSE(paginas[0].contains(QLatin1Char('~')));
  // This heading is put together from two entries, SDia and SHora, giving "Day (Period)"; both
  // have to be translated.
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("Day (Period)")));
  EXPECT_FALSE(paginas[0].contains(QStringLiteral("Sesiones colocadas")));
}

TEST_F(ListasVentanaTest, PapelCanceladoNoMuestraNada) {
  Responde({.acepta = false});
  MuestraSoluc("TabColocadas");
  EXPECT_TRUE(Imprime().isEmpty());
  // The dialog did open once, so the missing preview comes from the cancellation and not from a
  // command that never ran.
  EXPECT_EQ(Papeles(), 1);
  EXPECT_EQ(vistas_, 0);
}

// Every list page of the solution frame previews its report once, titled.
TEST_F(ListasVentanaTest, CadaPaginaDeListasDelMarcoDeSolucionesSeImprime) {
  struct Caso {
    const char* pagina;
    const char* titulo;
    // A pointer to member, so the cases can be listed without an object and applied to datos_ in
    // the loop.
    Table TDataMod::*tabla;
  };
  const Caso casos[] = {
      {"TabSinColocar", "Sesiones sin colocar", &TDataMod::TablaSinColocar},
      {"TabColocadas", "Sesiones colocadas", &TDataMod::TablaColocadas},
      {"TabFijas", "Sesiones fijadas", &TDataMod::TablaFijas},
      {"TabMarcadas", "Sesiones marcadas", &TDataMod::TablaMarcadas},
      {"TabLibres", "Sesiones reasignadas", &TDataMod::TablaReasig},
      {"TabNoProhib", "Sesiones que no cumplen prohibiciones", &TDataMod::TablaNoProhib},
      {"TabNoPrefer", "Sesiones que no cumplen preferencias", &TDataMod::TablaNoPref},
      {"TabNoAlter", "Sesiones que no cumplen alternancia", &TDataMod::TablaNoAlter},
      {"TabInfHorProf", "Informe de horarios de profesores", &TDataMod::TablaInfoProf},
      {"TabProfDisp", "Disponibilidad de horas de profesores", &TDataMod::TablaProfDisp},
      {"TabAulasDisp", "Disponibilidad de horas de aulas", &TDataMod::TablaAulasDisp},
  };
  const std::vector<int> anillos = fixtures::Anillos();
  // Gives the fixed and the marked list one session each, the last and the last but one of the
  // ring. The assignment replaces all the flags of the session, not just one bit.
  gSesiones[anillos.back()].flags = TSesion::kFijada;
  gSesiones[anillos[anillos.size() - 2]].flags = TSesion::kMarcada;
  int vistas = 0;
  for (const Caso& c : casos) {
    MuestraSoluc(c.pagina);
    const QStringList paginas = Imprime();
    // Counted before the empty lists are skipped: an empty list must open its preview too, even
    // though it has no page to read.
    EXPECT_EQ(vistas_, ++vistas) << c.pagina;
    EXPECT_EQ(FormListasd, nullptr);
    EXPECT_EQ(FormListasE, nullptr);
    if ((datos_.*c.tabla).isEmpty()) continue;  // an empty list has no page
    ASSERT_FALSE(paginas.isEmpty()) << c.pagina;
    EXPECT_TRUE(paginas[0].contains(QString::fromUtf8(c.titulo))) << c.pagina;
  }
  // Empty tables skip the title check above, so these two lines make sure that at least the fixed
  // sessions and the room availability were really read.
  EXPECT_FALSE(datos_.TablaFijas.isEmpty());
  EXPECT_FALSE(datos_.TablaAulasDisp.isEmpty());
}

// ---- information and availability ----

TEST_F(ListasVentanaTest, InformacionDeProfesoresConSusNueveColumnas) {
  MuestraSoluc("TabInfHorProf");
  Table& t = datos_.TablaInfoProf;
  // Rows count from 0, so going to row 3 needs at least four of them.
  ASSERT_GT(t.recordCount(), 3);
  t.goToRow(3);
  // The bookmark is taken before printing and compared afterwards, so a report that moved the
  // table's cursor and left it elsewhere would be noticed.
  const auto fila = t.bookmark();
  const QStringList paginas = Imprime();
  ASSERT_FALSE(paginas.isEmpty());
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("Informe de horarios de profesores")));
  for (const char* titulo : {"Puestas", "Sin poner", "Huecos", "Permanencia", "H.Disp.Exteriores", "Nombre"})
    EXPECT_TRUE(paginas.join('\f').contains(QString::fromUtf8(titulo))) << titulo;
  EXPECT_EQ(FilasNumeradas(paginas), t.recordCount());
  EXPECT_EQ(t.bookmark(), fila) << "the grid back on its row";
}

// ---- table listings of the data frame ----

// Every line with its first room only, in the model and in its table.
void SinAulasAlternativas() {
  // Table and model number the rooms differently: the fields AULA1 to AULA4 are the alternatives,
  // which in the model are the entries of AULA after AULA[0]. Clearing AULA1 therefore leaves the
  // first room alone. The table's cursor ends on the last row.
  Table& t = DataMod->TablaAsig;
  for (int fila = 0; fila < t.recordCount(); ++fila) {
    t.goToRow(fila);
    t.edit();
    for (const char* campo : {"AULA1", "AULA2", "AULA3", "AULA4"}) t.field(campo).setString("");
    t.post();
  }
  // DameLinea may give null for an index, and such lines are skipped. The address comparison
  // leaves out the first entry of the array, and the others become empty strings.
  for (int i = 0; i < gNumLineas; ++i)
    if (TLineaAsig* l = DameLinea(i))
      for (auto& aula : l->AULA) if (&aula != &l->AULA[0]) aula[0] = '\0';
  gAulasAlter = 0;
}

// A few rows of the teacher allocation, its last teacher column filled.
void LlenaAsignacionProfesores() {
  // The table may still be closed, and it is opened only in that case.
  Table& t = DataMod->TablaAsigProf;
  if (!t.active()) t.open();
  for (int n = 1; n <= 3; ++n) {
    t.append();
    t.field("N").setInteger(n);
    t.field("ASIG").setString("MAT");
    t.field("NIVEL").setString("ESO");
    t.field("CURSO").setString(std::to_string(n));
    t.field("PR1").setString("MAT01");
    t.field("NGR1").setString("2");
    // A text found in no other column, "DECIMO1" to "DECIMO3", so finding it on paper proves that
    // the contents of the tenth teacher column were printed and not just its heading.
    t.field("PR10").setString("DECIMO" + std::to_string(n));
    t.field("NGR10").setString("1");
    t.post();
  }
}

TEST_F(ListasVentanaTest, LineasConUnaAulaOConLasCinco) {
  // The order matters: the first turn blanks the alternative rooms and nothing here fills them
  // again. In the second turn the headings Aula2 to Aula5 are still expected, so they depend on
  // gAulasAlter and not on rooms being present.
  for (int alter : {0, 1}) {
    gAulasAlter = alter;
    MuestraDatos("TabAsig");
    if (alter == 0) SinAulasAlternativas();
    const QStringList paginas = Imprime();
    ASSERT_FALSE(paginas.isEmpty()) << alter;
    const QString todo = paginas.join('\f');
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Lista de asignaturas")));
    EXPECT_TRUE(todo.contains(QStringLiteral("Aula1")));
    for (const char* aula : {"Aula2", "Aula3", "Aula4", "Aula5"})
      EXPECT_EQ(todo.contains(QString::fromLatin1(aula)), alter == 1) << aula << " alter " << alter;
    EXPECT_TRUE(todo.contains(QStringLiteral("NivelConFlex")));
  }
}

TEST_F(ListasVentanaTest, NombresDeAsignaturaSinColores) {
  MuestraDatos("TabNomAsg");
  const QStringList paginas = Imprime();
  ASSERT_FALSE(paginas.isEmpty());
  const QString todo = paginas.join('\f');
  EXPECT_TRUE(todo.contains(QStringLiteral("Lista de nombres de asignaturas")));
  for (const char* titulo : {"Abrev.2", "Nombre", "Pond.", "Activ", "de Nivel", "de Curso"})
    EXPECT_TRUE(todo.contains(QString::fromUtf8(titulo))) << titulo;
  // These are field names, which would show up as headings if their columns were printed.
  for (const char* fuera : {"COLORFUENT", "COLORFONDO", "ESTILOFOND", "N2"})
    EXPECT_FALSE(todo.contains(QString::fromLatin1(fuera))) << fuera;
  EXPECT_EQ(FilasNumeradas(paginas), datos_.TablaNomAsg.recordCount());
}

// Twenty-six columns on a portrait A4: those past the edge on further
// pages, each with the first column again.
TEST_F(ListasVentanaTest, AsignacionDeProfesoresImprimeSusVeintiseisColumnas) {
  // Replaces the landscape answer given by the fixture; the narrower page forces the columns onto
  // further pages.
  Responde({.papel = 0, .orienta = 0});
  MuestraDatos("TabAsigProf");
  LlenaAsignacionProfesores();
  const QStringList paginas = Imprime();
  ASSERT_GT(paginas.size(), 1);
  const QString todo = paginas.join('\f');
  for (int k = 1; k <= 10; ++k) {
    // The word boundaries keep PR10 from passing for PR1, and the same for NGR10 and NGR1.
    EXPECT_TRUE(todo.contains(QRegularExpression(QStringLiteral("\\bPR%1\\b").arg(k)))) << k;
    EXPECT_TRUE(todo.contains(QRegularExpression(QStringLiteral("\\bNGR%1\\b").arg(k)))) << k;
  }
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(todo.contains(QStringLiteral("DECIMO%1").arg(n))) << n;
  for (const QString& p : paginas) {
    EXPECT_TRUE(p.contains(QStringLiteral("Lista de asignaturas de profesores")));
    EXPECT_TRUE(p.contains(QString::fromUtf8("Nº"))) << "the first column on every page";
  }
}

// Each entity page asks first; "No" prints its plain list.
TEST_F(ListasVentanaTest, GruposYAulasSinLineasTrasNo) {
  const std::pair<const char*, const char*> casos[] = {{"TabGrupos", "Lista de grupos"}, {"TabAulas", "Lista de aulas"}};
  for (const auto& [pagina, titulo] : casos) {
    MuestraDatos(pagina);
    // Clears the messages of the previous turn so that the count below is exactly one for each
    // page. The answer has to be queued before printing, as the question comes up during the
    // command.
    ui_.clear();
    ui_.queueAnswer(platform::Answer::No);
    const QStringList paginas = Imprime();
    ASSERT_EQ(ui_.messages().size(), 1u) << pagina;
    ASSERT_FALSE(paginas.isEmpty()) << pagina;
    EXPECT_TRUE(paginas[0].contains(QString::fromUtf8(titulo))) << pagina;
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Abrev"))) << pagina;
  }
}

// "No" to the question: the plain table, the grid back on its row.
TEST_F(ListasVentanaTest, ProfesoresSinLineasTrasNo) {
  MuestraDatos("TabProfes");
  Table& t = datos_.TablaProf;
  // Row 4 is the fifth row, counting from 0.
  ASSERT_GT(t.recordCount(), 4);
  t.goToRow(4);
  const auto fila = t.bookmark();
  ui_.clear();
  ui_.queueAnswer(platform::Answer::No);
  const QStringList paginas = Imprime();
  ASSERT_EQ(ui_.messages().size(), 1u);
  ASSERT_FALSE(paginas.isEmpty());
  const QString todo = paginas.join('\f');
  EXPECT_TRUE(todo.contains(QStringLiteral("Lista de profesores")));
  for (const char* titulo : {"Nombre", "Abrev", "MAXHDIA", "MINHDIA", "DEPART"})
    EXPECT_TRUE(todo.contains(QString::fromLatin1(titulo))) << titulo;
  for (const char* fuera : {"CUAD1", "PREF"}) EXPECT_FALSE(todo.contains(QString::fromLatin1(fuera))) << fuera;
  EXPECT_EQ(t.bookmark(), fila);
}

// The errors list in focus prints the errors; the preferences window
// comes back beside the page.
TEST_F(ListasVentanaTest, ErroresYLuegoLaVentanaDePreferencias) {
  MuestraDatos("TabProfes");
  ASSERT_TRUE(FormPref && FormPref->isVisible());
  // Hidden by hand so that the last check of the test says something: a window left visible would
  // pass it without being shown again.
  FormPref->hide();
  Table& errores = datos_.TablaErrores;
  if (!errores.active()) errores.open();
  for (int linea : {3, 7}) {
    errores.append();
    errores.field("TEXTO").setString("Profesor sin abreviatura");
    errores.field("TABLA").setString("PROF");
    errores.field("LINEA").setInteger(linea);
    errores.post();
  }
  gEstadoDocumento.ErrorAnotado();
  // The errors pane open under the page, as a check that found errors
  // leaves it.
  auto* panel = MarcoDatos->findChild<QSplitter*>("SplitErrores");
  auto* rejilla = MarcoDatos->findChild<QWidget*>("gridErrores");
  // Qt gives no focus to a hidden or disabled widget, so the pane and its grid are shown, enabled
  // and given a height before Enfoca is called.
  panel->show();
  rejilla->show();
  rejilla->setEnabled(true);
  panel->setSizes({400, 150});
  QApplication::processEvents();
  Enfoca(*rejilla);
  // Stops here if the focus did not arrive, since the command would then print the teachers' page
  // instead of the errors.
  ASSERT_TRUE(MarcoDatos->ErroresConFoco());
  const QStringList paginas = Imprime();
  ASSERT_FALSE(paginas.isEmpty());
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("Errores")));
  // The gaps between columns depend on how pdftotext lays out the text, so any run of blanks is
  // accepted.
  EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("TEXTO\\s+TABLA\\s+LINEA"))));
  EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("Profesor sin abreviatura\\s+PROF\\s+3"))));
  EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("Profesor sin abreviatura\\s+PROF\\s+7"))));
  EXPECT_TRUE(paginas.join('\f').contains(QStringLiteral("ITEM")));
  EXPECT_EQ(FormListas, nullptr);
  ASSERT_TRUE(FormPref);
  EXPECT_FALSE(FormPref->isHidden()) << "shown again beside the page";
}

// A label with two '~' loses only its first.
TEST_F(ListasVentanaTest, EtiquetaConDosTildes) {
  // A copy, so replacing its columns leaves the definition held by the data module as it was.
  database::DefComponente def = datos_.Definicion(datos_.TablaProf);
  def.columnas = {{"MAXHDIA", "Max~Horas~Dia", true, 0}};
  // Builds the form directly instead of using the print command, because the changed definition
  // has to be passed in. The pages are written without the preview runner, so vistas_ and pdfs_ do
  // not change.
  TFormListas form(&Ventana(), TablaListado::Prof, datos_.TablaProf, def);
  ASSERT_EQ(form.Tag, 1);
  const QString pdf = QString::fromStdString((carpeta_ / "tildes.pdf").string());
  ASSERT_TRUE(report::writePdf(form.Paginas(), pdf));
  const QString todo = impresa::TextosPdf(PDFTOTEXT, pdf).join('\f');
  // "Max~Horas~Dia" loses the '~' after "Max" and keeps the one before "Dia".
  EXPECT_TRUE(todo.contains(QStringLiteral("MaxHoras~Dia")));
}

// ---- availability on the small school ----

class DisponibilidadTest : public ListasVentanaTest {
 protected:
  DisponibilidadTest() : ListasVentanaTest(fixtures::Escuela::Pequena) {}
};

// Five days of six hours give the thirty columns; the two assertions on the globals confirm that
// the small school has that week.
TEST_F(DisponibilidadTest, TreintaColumnasDeLunesUnoAViernesSeis) {
  ASSERT_EQ(gNumDias, 5);
  ASSERT_EQ(gHorasDia, 6);
  MuestraSoluc("TabProfDisp");
  const QStringList paginas = Imprime();
  ASSERT_FALSE(paginas.isEmpty());
  const QString todo = paginas.join('\f');
  EXPECT_TRUE(todo.contains(QStringLiteral("Disponibilidad de horas de profesores")));
  for (int dia = 0; dia < 5; ++dia) EXPECT_TRUE(todo.contains(Q(NombreDia(dia)))) << dia;
  // Day 5 is the sixth, counted from 0, and lies outside this week.
  EXPECT_FALSE(todo.contains(Q(NombreDia(5))));
  // Every hour of each day numbered under its name: 2 to 6, five times.
  static const QRegularExpression horas(QStringLiteral("2\\s+3\\s+4\\s+5\\s+6"));
  // Hour 1 is not part of the pattern, as the day's name stands in its place. The count runs over
  // all pages together, so exactly five also means that the headings appear once in the whole
  // report.
  int dias = 0;
  for (auto it = horas.globalMatch(todo); it.hasNext(); it.next()) ++dias;
  EXPECT_EQ(dias, 5);
  EXPECT_EQ(FilasNumeradas(paginas), datos_.TablaProfDisp.recordCount());
}

// A week of seven days of eight hours: every day named over its hour 1,
// its other hours numbered 2 to 8.
TEST_F(DisponibilidadTest, SieteDiasDeOchoHorasConSuNombreSobreLaHoraUno) {
  // The page is shown while the school's own week is still set; only the report is built with the
  // longer one.
  MuestraSoluc("TabAulasDisp");
  // The week is global, so its real size is kept here to be put back after the report.
  const int dias = gNumDias, horas = gHorasDia;
  gNumDias = 7;
  gHorasDia = 8;
  QStringList paginas;
  {
    // The inner block destroys the form before the week is restored, so it never sees two
    // different sizes.
    Table& t = datos_.TablaAulasDisp;
    TFormListasE form(&Ventana(), ClaseInforme::AulasDisp, t, datos_.Definicion(t));
    const QString pdf = QString::fromStdString((carpeta_ / "semana.pdf").string());
    // EXPECT and not ASSERT: an assertion would leave the function at once and skip the restoring
    // of the two globals below.
    EXPECT_TRUE(report::writePdf(form.Paginas(), pdf));
    paginas = impresa::TextosPdf(PDFTOTEXT, pdf);
  }
  gNumDias = dias;
  gHorasDia = horas;
  ASSERT_FALSE(paginas.isEmpty());
  const QString todo = paginas.join('\f');
  EXPECT_TRUE(todo.contains(QStringLiteral("Disponibilidad de horas de aulas")));
  for (int dia = 0; dia < 7; ++dia) EXPECT_TRUE(todo.contains(Q(NombreDia(dia)))) << dia;
  static const QRegularExpression horasDia(QStringLiteral("2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8"));
  int numeradas = 0;
  for (auto it = horasDia.globalMatch(todo); it.hasNext(); it.next()) ++numeradas;
  // One run of 2 to 8 for each of the seven days.
  EXPECT_EQ(numeradas, 7);
}

}  // namespace
