// Palvex on a real X server (Xvfb), in a program folder made as scripts/run
// makes it: the example school opened, every session placed by
// "&Todas las sesiones", and the "Colocadas" list printed with "&Imprimir":
// the paper dialog answered A4 landscape, the preview looked at and left as
// a picture, its pages saved as PDF and read back; then the incidences
// window's "&Imprimir" prints its list, and the preferences window comes
// back beside the teachers' page.
#include <QApplication>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "database/datamod.h"
#include "database/tablas.h"
#include "engine/modelo.h"
#include "generation/dialogos/formgenerar.h"
#include "generation/dialogos/formincidencias.h"
#include "palvex_xvfb.h"
#include "platform/dbase/table.h"
#include "printing/dialogos/formconfimp.h"
#include "printing/preview/preview.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/datos/listas_sesiones.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;

class ListasXvfb : public velmarin::test::CarpetaPrograma {};

// The paper dialog and the preview, whenever they are up, answered as the
// planner does: landscape A4 accepted; the preview looked at, its pages
// saved as PDF and closed.
class PlanificadorListas : public QObject {
 public:
  explicit PlanificadorListas(QString pdf) : pdf_(std::move(pdf)) { startTimer(100); }
  int papeles() const { return papeles_; }
  int vistas() const { return vistas_; }
  QString titulo() const { return titulo_; }
  bool a4() const { return a4_; }

 protected:
  void timerEvent(QTimerEvent*) override {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (auto* papel = qobject_cast<TFormConfImp*>(modal)) return Papel(*papel);
    if (auto* vista = qobject_cast<report::ReportPreview*>(modal)) return Vista(*vista);
    if (auto* incidencias = dynamic_cast<TFormIncidencias*>(modal)) Incidencias(*incidencias);
  }

 private:
  void Papel(TFormConfImp& dialogo) {
    ++papeles_;
    titulo_ = dialogo.windowTitle();
    a4_ = dialogo.PapelIndex() == 0 && dialogo.OrientaIndex() == 0;
    const QList<QRadioButton*> hojas = dialogo.RGOrienta->findChildren<QRadioButton*>();
    if (hojas.size() == 2) hojas[1]->click();
    dialogo.BOK->click();
  }
  // The incidences window's "&Imprimir" once (with no window manager the
  // window need not be the active one), then "&Cerrar".
  void Incidencias(TFormIncidencias& dialogo) {
    if (incidencias_++ == 0) dialogo.findChild<QPushButton*>("BImprimir")->click();
    dialogo.findChild<QPushButton*>("BCerrar")->click();
  }
  void Vista(report::ReportPreview& vista) {
    ++vistas_;
    QTest::qWait(700);  // the pages are painted
    if (vistas_ == 1) Captura(vista, CAPTURA_LISTAS);
    vista.chooseFile = [this](QWidget*) { return pdf_; };
    vista.saveAction()->trigger();
    vista.reject();
  }

  QString pdf_;
  int papeles_ = 0, vistas_ = 0, incidencias_ = 0;
  QString titulo_;
  bool a4_ = false;
};

QString Ejecuta(const char* programa, const QStringList& argumentos) {
  QProcess p;
  p.start(QString::fromLatin1(programa), argumentos);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The incidences of a run, as the generation leaves them in "inciden.dbf".
void EscribeIncidencias(const std::vector<std::string>& textos) {
  platform::dbase::Table t(DataMod->Sesion());
  t.setDatabaseName(kAliasPalvex);
  t.setTableName("inciden.dbf");
  const database::DefTabla& def = database::Definicion(database::Tabla::Inciden);
  t.createTable(def.campos, def.indices);
  t.open();
  int n = 0;
  for (const std::string& texto : textos) {
    t.append();
    t.field("NASIG").setInteger(++n);
    t.field("TEXTO").setString(texto);
    t.post();
  }
  t.close();
}

// The incidences window's button prints its list; the preferences window
// is back beside the teachers' page afterwards.
void ImprimeIncidencias() {
  velmarin::test::ActivaMarco(*MarcoDatos, MainForm->Paneles().PanelSBDatos);
  MuestraPagina(*MarcoDatos, "TabProfes");
  QApplication::processEvents();
  ASSERT_TRUE(FormPref);
  FormPref->hide();
  EscribeIncidencias({"Sin aula para MAT de 1A", "Profesor HIS01 sin hueco el Lunes"});
  const QString pdf = QString::fromUtf8(PDF_INCIDENCIAS);
  QFile::remove(pdf);
  PlanificadorListas planificador(pdf);
  gGanchosGenerar.MuestraIncidencias(MainForm);
  EXPECT_EQ(planificador.papeles(), 1);
  EXPECT_EQ(planificador.vistas(), 1);
  const QString texto = Ejecuta(PDFTOTEXT, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(texto.contains(QStringLiteral("Lista de incidencias"))) << texto.left(300).toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Sin aula para MAT de 1A")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Profesor HIS01 sin hueco el Lunes")));
  EXPECT_FALSE(texto.contains(QStringLiteral("NASIG")));
  EXPECT_FALSE(FormPref->isHidden()) << "the preferences window back beside the page";
}

void ImprimeColocadas(const fs::path& ejemplo, platform::RecordingUi& ui) {
  velmarin::test::AbreEjemplo(ejemplo);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  velmarin::test::GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  velmarin::test::ActivaMarco(*MarcoSoluc, MainForm->Paneles().PanelSBSoluc);
  MuestraPagina(*MarcoSoluc, "TabColocadas");
  QApplication::processEvents();
  const int filas = DataMod->TablaColocadas.recordCount();
  EXPECT_EQ(filas, static_cast<int>(SesionesDeLista(ListaSesiones::Colocadas).size()));
  ASSERT_GT(filas, 0);

  const QString pdf = QString::fromUtf8(PDF_LISTAS);
  QFile::remove(pdf);
  PlanificadorListas planificador(pdf);
  Item("MImprimir")->trigger();
  EXPECT_EQ(planificador.papeles(), 1);
  EXPECT_EQ(planificador.titulo(), QStringLiteral("Imprimir en "));
  EXPECT_TRUE(planificador.a4()) << "the paper dialog opens at A4 portrait";
  EXPECT_EQ(planificador.vistas(), 1);
  ASSERT_TRUE(QFile::exists(pdf));

  const QString texto = Ejecuta(PDFTOTEXT, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(texto.contains(QStringLiteral("Sesiones colocadas")));
  EXPECT_TRUE(texto.contains(QStringLiteral("VelMarin O15")));
  // The language file of the program folder names the teacher "Prof": the
  // three reassigned headings print "Prof", "Grup." and "Aula" over
  // "Reasig", on a line of their own above the other headings, no '~'.
  static const QRegularExpression reasig(QStringLiteral("^.*Reasig.*Reasig.*Reasig.*$"),
                                         QRegularExpression::MultilineOption);
  const QRegularExpressionMatch cabecera = reasig.match(texto);
  ASSERT_TRUE(cabecera.hasMatch()) << texto.toStdString();
  EXPECT_TRUE(cabecera.captured(0).contains(QStringLiteral("Sesiones")));
  EXPECT_FALSE(texto.contains(QLatin1Char('~')));
  EXPECT_TRUE(texto.contains(QStringLiteral("ConFlex")));
  static const QRegularExpression fila(QStringLiteral("^[ \\t]*\\d+[ \\t]+[A-Za-z]"), QRegularExpression::MultilineOption);
  int impresas = 0;
  for (auto it = fila.globalMatch(texto); it.hasNext(); it.next()) ++impresas;
  EXPECT_EQ(impresas, filas);
  // A4 landscape: 842 x 595 points.
  const QString info = Ejecuta(PDFINFO, {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)?"))))
      << info.toStdString();
  ImprimeIncidencias();
}

TEST_F(ListasXvfb, ColocadasDelEjemploEnA4Apaisado) {
  EXPECT_EQ(velmarin::test::RecorreEjemplo(carpeta_, ui_, [this](const fs::path& e) { ImprimeColocadas(e, ui_); }), 0);
}

}  // namespace
