// "&Imprimir" in Palvex on a real X server (Xvfb), in a program folder made
// as scripts/run makes it: the report each page of the data frame and of a
// solution frame chooses (recorders in place of the reports), and the
// planner's whole path for the all-teachers grid: the example school
// generated, the print options, the preview, the pages saved as PDF. The
// windows and the pages are left as pictures for a person to look at.
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QScreen>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "palvex_xvfb.h"
#include "printing/dialogos/formconfimp.h"
#include "printing/listados/formconexprint.h"
#include "printing/listados/formestructpr.h"
#include "printing/orden/orden_imprimir.h"
#include "printing/preview/preview.h"
#include "shell/comandos_archivo.h"
#include "shell/config/centro.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/datos/vista.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::RecorreEjemplo;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;
using velmarin::test::Paginas;
using I = InformeImprimir;

constexpr int kEsperaMs = 5000;
constexpr int kEsperaDialogoMs = 500;
constexpr int kIntentosAceptar = 3;
constexpr char kCentro[] = "IES Velmarin de Prueba";

// The program folder, with the registry values in a folder of its own.
class ImprimirXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  ImprimirXvfb() {
    if (const char* antes = std::getenv("XDG_CONFIG_HOME")) anterior_ = antes;
    setenv("XDG_CONFIG_HOME", (carpeta_ / "config").c_str(), 1);
  }
  ~ImprimirXvfb() override {
    if (anterior_) setenv("XDG_CONFIG_HOME", anterior_->c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  }

  std::optional<std::string> anterior_;
};

// The frame takes the main window as the planner's click into its pages
// does (the window active first: there is no window manager to do it).
void Activa(QWidget& marco, QWidget* panel) {
  MainForm->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(MainForm));
  Paginas(marco)->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitFor([panel] { return !panel->isHidden(); }, kEsperaMs));
}

// ---- the choice of report, through the real command ----

struct CasoPagina {
  const char* pagina;
  const char* otros;  // a solution frame's inner page, shown first
  InformeImprimir esperado;
};

const CasoPagina kPaginasDatos[] = {
    {"TabNomAsg", "", I::Listas},   {"TabAsig", "", I::Listas},       {"TabAsigProf", "", I::Listas},
    {"TabConex", "", I::ConexPrint}, {"TabResPref", "", I::Listasb},  {"TabPGA", "", I::Listasc},
};

const CasoPagina kPaginasSoluc[] = {
    {"TabProfe", "", I::Horario},        {"TabAulas", "", I::Horarios},
    {"TabSinColocar", "", I::Listasd},   {"TabOtros", "TabFijas", I::Listasd},
    {"TabOtros", "TabProfDisp", I::ListasE},
};

class Registro {
 public:
  // The real command, with a recorder for every report.
  void Instala() {
    auto orden = std::make_shared<OrdenImprimir>();
    for (I i : {I::Listas, I::Listasb, I::Listasc, I::Listasd, I::ListasE, I::ConexPrint, I::EstructPr,
                I::Horario, I::Horarios})
      orden->Informe(i) = [this, i] { corridos_.push_back(i); };
    Ganchos g = GanchosVentana();
    g.orden(Orden::FilePrint) = [orden] { (*orden)(); };
    FijaGanchos(std::move(g));
    MainForm->ActualizarComandos();
  }
  // What one "&Imprimir" ran: nothing, or one report.
  InformeImprimir Imprime(const char* accion) {
    corridos_.clear();
    QAction* imprimir = Item(accion);
    EXPECT_TRUE(imprimir->isEnabled()) << accion;
    imprimir->trigger();
    EXPECT_LE(corridos_.size(), 1u);
    return corridos_.empty() ? I::Ninguno : corridos_.back();
  }

 private:
  std::vector<InformeImprimir> corridos_;
};

void RecorrePaginas(const fs::path& ejemplo, platform::RecordingUi& ui) {
  Registro registro;
  registro.Instala();
  EXPECT_EQ(registro.Imprime("MImprimir0"), I::Ninguno) << "no timetable open";
  velmarin::test::AbreEjemplo(ejemplo, kEsperaMs);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  Activa(*MarcoDatos, MainForm->Paneles().PanelSBDatos);
  for (const CasoPagina& c : kPaginasDatos) {
    MuestraPagina(*MarcoDatos, c.pagina);
    EXPECT_EQ(registro.Imprime("MImprimir"), c.esperado) << c.pagina;
  }
  MuestraPagina(*MarcoDatos, "TabComent");
  EXPECT_FALSE(Item("MImprimir")->isEnabled()) << "the comment page has nothing to print";
  MuestraPagina(*MarcoDatos, "TabProfes");
  ui.clear();
  ui.queueAnswer(platform::Answer::Yes);
  EXPECT_EQ(registro.Imprime("MImprimir"), I::EstructPr);
  MuestraPagina(*MarcoDatos, "TabGrupos");
  ui.queueAnswer(platform::Answer::No);
  EXPECT_EQ(registro.Imprime("MImprimir"), I::Listas);
  EXPECT_EQ(ui.messages().size(), 2u) << "one question on each entity page";

  Activa(*MarcoSoluc, MainForm->Paneles().PanelSBSoluc);
  for (const CasoPagina& c : kPaginasSoluc) {
    if (*c.otros) MuestraPagina(*MarcoSoluc, c.otros, "PageControlOtros");
    MuestraPagina(*MarcoSoluc, c.pagina);
    EXPECT_EQ(registro.Imprime("MImprimir"), c.esperado) << c.pagina << " / " << c.otros;
  }
}

TEST_F(ImprimirXvfb, CadaPaginaEligeSuInformeYSinHorarioNoSeImprimeNada) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { RecorrePaginas(ejemplo, ui_); }), 0);
}

// ---- the planner's path ----

// The print options and the preview, whenever they are up, answered as the
// planner does: the options cancelled the first time; then the centre's
// name typed and accepted, the preview looked at, the pages saved as PDF (and
// the first time as CSV through the save dialog) and the preview closed.
class PlanificadorImprimiendo : public QObject {
 public:
  explicit PlanificadorImprimiendo(QString pdf) : pdf_(std::move(pdf)) { reloj_ = startTimer(100); }
  int opciones() const { return opciones_; }
  int vistas() const { return vistas_; }

 protected:
  void timerEvent(QTimerEvent*) override {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (modal->objectName() == "FormSelecImprimir") return Opciones(*modal);
    if (auto* vista = qobject_cast<report::ReportPreview*>(modal)) Vista(*vista);
  }

 private:
  void Opciones(QWidget& dialogo) {
    if (++opciones_ == 1) return dialogo.findChild<QPushButton*>("BCancelar")->click();
    dialogo.findChild<QLineEdit*>("EdCentro")->setText(QString::fromUtf8(kCentro));
    Captura(dialogo, CAPTURA_OPCIONES);
    dialogo.findChild<QPushButton*>("BOK")->click();
  }
  void Vista(report::ReportPreview& vista) {
    ++vistas_;
    QTest::qWait(500);  // the pages are painted
    Captura(vista, vistas_ == 1 ? CAPTURA_VISTA : CAPTURA_HORARIO);
    const auto dialogo = vista.chooseFile;
    vista.chooseFile = [this](QWidget*) { return pdf_; };
    vista.saveAction()->trigger();
    if (vistas_ == 1) GuardaComoCsv(vista, dialogo);
    vista.reject();
  }

  // "Guardar como..." through its real dialog: the formats' list opened and
  // left as a picture of the screen, "CSV" picked by its name, a name typed
  // without suffix.
  // The dialog runs its own loop, so a one-shot timer of its own drives it.
  void GuardaComoCsv(report::ReportPreview& vista, std::function<QString(QWidget*)> dialogo) {
    QTimer::singleShot(kEsperaDialogoMs, &vista, [&vista] {
      auto* guardar = vista.findChild<QFileDialog*>("DialogoGuardarComo");
      ASSERT_NE(guardar, nullptr);
      EXPECT_TRUE(guardar->nameFilters().contains("CSV (*.csv)")) << guardar->nameFilters().join(";").toStdString();
      if (auto* tipos = guardar->findChild<QComboBox*>("fileTypeCombo")) tipos->showPopup();
      QTest::qWait(kEsperaDialogoMs);
      EXPECT_TRUE(guardar->screen()->grabWindow(0).save(CAPTURA_GUARDAR));
      auto* tipos = guardar->findChild<QComboBox*>("fileTypeCombo");
      if (tipos) tipos->hidePopup();
      // On a loaded machine the list's popup and the typed name take their
      // time: each is waited for rather than given a fixed pause.
      EXPECT_TRUE(QTest::qWaitFor([tipos] { return !tipos || !tipos->view()->isVisible(); }, kEsperaMs));
      guardar->selectNameFilter("CSV (*.csv)");
      auto* nombre = guardar->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(nombre, nullptr);
      const QString sinSufijo = QString::fromUtf8(CSV_HORARIOS).chopped(4);  // typed without ".csv"
      QTest::keyClicks(nombre, sinSufijo);
      EXPECT_TRUE(QTest::qWaitFor([nombre, &sinSufijo] { return nombre->text() == sinSufijo; }, kEsperaMs));
      QTest::qWait(kEsperaDialogoMs);
      // Once, in a full parallel run with other tests writing into the folder
      // the dialog lists, the dialog stayed open after the first accept; the
      // cause was not found. A planner would press Guardar again, and so does
      // this test; the diagnosis below says what the dialog held.
      for (int intento = 0; intento < kIntentosAceptar && guardar->isVisible(); ++intento) {
        QMetaObject::invokeMethod(guardar, "accept");
        static_cast<void>(QTest::qWaitFor([guardar] { return !guardar->isVisible(); }, kEsperaMs));
      }
      if (!guardar->isVisible()) return;
      ADD_FAILURE() << "the dialog stayed open with " << guardar->selectedFiles().join(";").toStdString()
                    << " typed " << nombre->text().toStdString() << " in "
                    << guardar->directory().absolutePath().toStdString();
      guardar->reject();
    });
    vista.chooseFile = std::move(dialogo);
    vista.saveAction()->trigger();
  }

  QString pdf_;
  int reloj_ = 0;
  int opciones_ = 0, vistas_ = 0;
};

QString Texto(const QString& pdf) {
  QProcess p;
  p.start(PDFTOTEXT, {"-layout", pdf, "-"});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

void GeneraEImprimeLosProfesores(const fs::path& ejemplo, platform::RecordingUi& ui) {
  velmarin::test::AbreEjemplo(ejemplo, kEsperaMs);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  velmarin::test::GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  Activa(*MarcoSoluc, MainForm->Paneles().PanelSBSoluc);
  MuestraPagina(*MarcoSoluc, "TabProfes");

  const QString pdf = QString::fromUtf8(PDF_HORARIOS);
  QFile::remove(pdf);
  QFile::remove(QString::fromUtf8(CSV_HORARIOS));
  PlanificadorImprimiendo planificador(pdf);
  Item("MImprimir")->trigger();  // cancelled
  EXPECT_EQ(planificador.vistas(), 0);
  EXPECT_EQ(NombreCentro(), "");
  Item("MImprimir")->trigger();
  EXPECT_EQ(planificador.opciones(), 2);
  EXPECT_EQ(planificador.vistas(), 1);
  EXPECT_EQ(NombreCentro(), kCentro) << "kept for the next runs";
  QFile csv(QString::fromUtf8(CSV_HORARIOS));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << "saved through the dialog as CSV";
  const QByteArray bytes = csv.readAll();
  const QString filas = QString::fromUtf8(bytes);
  // The UTF-8 mark, the centre and the title once above the one grid of
  // every horizontal page: a row of days, a row of times, then a row per
  // teacher of the view, its name first.
  EXPECT_TRUE(bytes.startsWith(QByteArray("\xEF\xBB\xBF") + kCentro + ",")) << bytes.left(400).toStdString();
  EXPECT_EQ(filas.count("HORARIO x PROFESOR"), 1);
  EXPECT_TRUE(filas.contains("\r\n," + QString::fromLatin1(gNombresDias[0]).trimmed() + ","));
  ASSERT_GT(gNumEntidadesVista, 0);
  for (int i = 0; i < gNumEntidadesVista; ++i) {
    QString nombre = QString::fromLatin1(gProfes[gEntidadesVista[static_cast<std::size_t>(i)]].NOMBRE).trimmed();
    if (nombre.contains(',')) nombre = '"' + nombre + '"';
    EXPECT_EQ(filas.count("\r\n" + nombre + ","), 1) << nombre.toStdString();
  }

  const QString texto = Texto(pdf);
  EXPECT_TRUE(texto.contains("VelMarin O15")) << texto.left(400).toStdString();
  EXPECT_GT(texto.count("HORARIO x PROFESOR"), 1) << "a header on every page";
  EXPECT_TRUE(texto.contains(kCentro));
  EXPECT_TRUE(texto.contains("HORARIO x PROFESOR"));
  EXPECT_TRUE(texto.contains("P.: 1"));
  EXPECT_EQ(QProcess::execute(PDFTOPPM, {"-r", "60", "-png", pdf, PAGINAS_PREFIJO}), 0);
  EXPECT_TRUE(fs::exists(std::string(PAGINAS_PREFIJO) + "-1.png") ||
              fs::exists(std::string(PAGINAS_PREFIJO) + "-01.png"));

  // One teacher's page: a timetable per teacher of the data frame's table,
  // numbered from 1.
  MuestraPagina(*MarcoSoluc, "TabProfe");
  QFile::remove(pdf);
  Item("MImprimir")->trigger();
  EXPECT_EQ(planificador.vistas(), 2);
  const QString uno = Texto(pdf);
  EXPECT_TRUE(uno.contains("HORARIO - PROFESOR")) << uno.left(400).toStdString();
  EXPECT_TRUE(uno.contains(kCentro));
  EXPECT_EQ(uno.count("HORARIO - PROFESOR"), gNumProfes);
}

TEST_F(ImprimirXvfb, GenerarEImprimirTodosLosProfesores) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { GeneraEImprimeLosProfesores(ejemplo, ui_); }), 0);
}

// ---- the data listings through the real command ----

// The paper dialog and the preview, whenever they are up, answered as the
// planner does: the paper as the next answer says (cancelled, or its items
// chosen and accepted), the preview captured, its pages saved as PDF under
// the name given and the preview closed. The items each dialog opened at
// are kept.
class ListadosImprimiendo : public QObject {
 public:
  struct Papel {
    bool acepta = true;
    int papel = 0, orienta = 0;
  };
  ListadosImprimiendo() { startTimer(100); }
  void Siguiente(Papel papel, QString pdf) {
    papel_ = papel;
    pdf_ = std::move(pdf);
  }
  int papeles = 0, vistas = 0;
  std::vector<std::pair<int, int>> abiertoEn;

 protected:
  void timerEvent(QTimerEvent*) override {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (auto* dialogo = qobject_cast<TFormConfImp*>(modal)) return Responde(*dialogo);
    if (auto* vista = qobject_cast<report::ReportPreview*>(modal)) Vista(*vista);
  }

 private:
  void Responde(TFormConfImp& dialogo) {
    ++papeles;
    abiertoEn.emplace_back(dialogo.PapelIndex(), dialogo.OrientaIndex());
    if (!papel_.acepta) return dialogo.BitBtn1->click();
    dialogo.FijaPapel(papel_.papel);
    dialogo.FijaOrienta(papel_.orienta);
    if (papeles == 2) Captura(dialogo, CAPTURA_PAPEL);
    dialogo.BOK->click();
  }
  void Vista(report::ReportPreview& vista) {
    ++vistas;
    QTest::qWait(500);  // the pages are painted
    if (vistas == 2) Captura(vista, CAPTURA_LISTADO);
    vista.chooseFile = [this](QWidget*) { return pdf_; };
    vista.saveAction()->trigger();
    vista.reject();
  }

  Papel papel_;
  QString pdf_;
};

QString Listado(const char* nombre) { return QString::fromUtf8(LISTADOS_PREFIJO) + nombre + ".pdf"; }

QString Salida(const char* programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

void ImprimeLosListadosDeDatos(const fs::path& ejemplo, platform::RecordingUi& ui) {
  velmarin::test::AbreEjemplo(ejemplo, kEsperaMs);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  Activa(*MarcoDatos, MainForm->Paneles().PanelSBDatos);
  ListadosImprimiendo planificador;

  // The connections: cancelled first (no preview), then on A3 landscape.
  MuestraPagina(*MarcoDatos, "TabConex");
  planificador.Siguiente({false}, Listado("conexiones"));
  Item("MImprimir")->trigger();
  EXPECT_EQ(planificador.papeles, 1);
  EXPECT_EQ(planificador.vistas, 0) << "a cancelled paper shows nothing";
  planificador.Siguiente({true, 1, 1}, Listado("conexiones"));
  Item("MImprimir")->trigger();
  EXPECT_EQ(planificador.vistas, 1);
  const QString conexiones = Texto(Listado("conexiones"));
  // The title as the language file gives it (the connections' search dialog shares its key).
  EXPECT_TRUE(conexiones.contains(QString::fromUtf8("Conexiones"))) << conexiones.left(300).toStdString();
  EXPECT_TRUE(conexiones.contains("VelMarin O14"));
  EXPECT_TRUE(conexiones.contains(QString::fromUtf8("nº: 0"))) << conexiones.left(600).toStdString();
  EXPECT_TRUE(Salida(PDFINFO, {Listado("conexiones")}).contains("1191 x 842 pts (A3)")) << "A3 landscape";

  // The teachers with their lines after "Sí"; the paper back at A4 portrait.
  // The summary after the planner asked for the teachers' one.
  struct Caso {
    const char* pagina;
    const char* pdf;
    const char* titulo;
    const char* contenido;
  };
  const Caso casos[] = {
      {"TabProfes", "profesores", "Lista de profesores", "NivCon"},
      {"TabPGA", "cruce", "Cuadro de asignaturas por profesor y grupo", "Cuadro"},
      {"TabResPref", "resumen", "Recuento de preferencias", "44/0"},
  };
  for (const Caso& c : casos) {
    MuestraPagina(*MarcoDatos, c.pagina);
    if (std::string(c.pagina) == "TabProfes") ui.queueAnswer(platform::Answer::Yes);
    if (std::string(c.pagina) == "TabResPref") MarcoDatos->findChild<QPushButton*>("BPrefProf")->click();
    const int antes = planificador.vistas;
    planificador.Siguiente({}, Listado(c.pdf));
    Item("MImprimir")->trigger();
    EXPECT_EQ(planificador.vistas, antes + 1) << c.pagina;
    const QString texto = Texto(Listado(c.pdf));
    EXPECT_TRUE(texto.contains(c.titulo)) << c.pagina << "\n" << texto.left(400).toStdString();
    EXPECT_TRUE(texto.contains("VelMarin O15")) << c.pagina;
    EXPECT_TRUE(texto.contains(c.contenido)) << c.pagina;
    EXPECT_TRUE(Salida(PDFINFO, {Listado(c.pdf)}).contains("595 x 842 pts (A4)")) << c.pagina << ": A4 portrait";
    EXPECT_EQ(QProcess::execute(PDFTOPPM, {"-r", "60", "-l", "1", "-png", Listado(c.pdf),
                                           QString::fromUtf8(LISTADOS_PREFIJO) + c.pdf}),
              0);
  }
  const std::vector<std::pair<int, int>> a4Vertical(planificador.abiertoEn.size(), {0, 0});
  EXPECT_EQ(planificador.abiertoEn, a4Vertical) << "every run opens at A4 portrait";
  EXPECT_EQ(planificador.papeles, 5);
  EXPECT_EQ(FormConexPrint, nullptr);
  EXPECT_EQ(FormEstructPr, nullptr);
}

TEST_F(ImprimirXvfb, LosListadosDeDatosSeImprimenDesdeSusPaginas) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { ImprimeLosListadosDeDatos(ejemplo, ui_); }),
            0);
}

}  // namespace
