// The import on a real X server (Xvfb): the converter's window put into the
// wizard's container, the planner's path through "Importar horarios" in
// Palvex with the exchange tables of the medium school in PTEMP, the
// program's own box naming a converter that is not there, above the
// wizard, and an empty PTEMP that leaves the open example as it was. The wizard, the imported school and the box are left as pictures
// for a person to look at.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "exchange/asistentes.h"
#include "exchange/transformador.h"
#include "fixtures/escuelas.h"
#include "fixtures/intercambio.h"
#include "palvex_xvfb.h"
#include "platform/files/files.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "soporte_planificador.h"
#include "ventanas_x.h"

namespace exchange::test {
namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::HijosX;
using velmarin::test::Item;
constexpr int kEsperaMs = 10000;
constexpr int kItemItaca = 15;

// Whenever one of the program's message boxes is up, alVer answers it.
class Cajas : public QObject {
 public:
  explicit Cajas(std::function<void(QMessageBox&)> alVer) : alVer_(std::move(alVer)) { startTimer(50); }

 protected:
  void timerEvent(QTimerEvent*) override {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (caja && caja->isVisible()) alVer_(*caja);
  }

 private:
  std::function<void(QMessageBox&)> alVer_;
};

void Pulsa(QMessageBox& caja, const char* texto) {
  for (QAbstractButton* boton : caja.buttons())
    if (boton->text() == QString::fromUtf8(texto)) return boton->click();
  ADD_FAILURE() << "no button " << texto;
}

class ImportarXvfb : public velmarin::test::CarpetaPrograma {};

TEST_F(ImportarXvfb, LaVentanaDelTransformadorVaDentroDelAsistente) {
  platform::setProgramFolder(carpeta_);
  fs::copy_file(TRANSFORMADOR_FALSO, carpeta_ / "TransPalvexDelphos");
  ::setenv("VELMARIN_FALSO", "nunca", 1);
  platform::ScopedUi scopedUi(ui_);
  TFormAsistenteImportarDatos asistente(nullptr);
  QWidget* panel = asistente.findChild<QWidget*>("PanelTransformador");
  asistente.SetItemIndex(4);
  asistente.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&asistente));
  int hijos = 0;
  qint64 pid = 0;
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(QTest::qWaitFor([&] { return (hijos = HijosX(panel->winId())) > 0; }, kEsperaMs));
    pid = asistente.ProcesoTransformador() ? asistente.ProcesoTransformador()->processId() : 0;
    Captura(asistente, CAPTURA_TRANSFORMADOR);
    asistente.findChild<QPushButton*>("BCerrar")->click();
  });
  asistente.findChild<QPushButton*>("BSiguiente")->click();
  ::unsetenv("VELMARIN_FALSO");
  EXPECT_GE(hijos, 1) << "the converter's window under the container";
  EXPECT_GT(pid, 0);
  EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "Cerrar ended the converter";
  EXPECT_EQ(asistente.property(kPropiedadTag).toInt(), -1);
}

TEST_F(ImportarXvfb, ElPlanificadorImportaLaEscuelaMediana) {
  QTimer::singleShot(0, [this] {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    const fixtures::DatosEscuela escuela = fixtures::LlenaEscuela(fixtures::Escuela::Mediana);
    fixtures::EscribeTablasIntercambio(carpeta_ / "PTEMP");
    VaciaModelo();
    PlanificadorImportando planificador(0, [](QWidget& asistente) { Captura(asistente, CAPTURA_ASISTENTE); });
    Item("MImportarDatos0")->trigger();
    EXPECT_EQ(planificador.asistentes(), 1);
    EXPECT_EQ(planificador.parametros(), 1);
    std::string mensajes;
    for (const auto& m : ui_.messages()) mensajes += m.text + "\n";
    EXPECT_TRUE(MarcoDatos && MarcoSoluc) << mensajes;
    EXPECT_EQ(gNumGrupos, escuela.grupos);
    EXPECT_EQ(gNumLineas, escuela.lineas);
    QTest::qWait(300);
    Captura(*MainForm, CAPTURA_IMPORTADO);
    ui_.queueAnswer(platform::Answer::No);  // the close asks to save: no
    MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&ui_), 0);
}

// With the example open behind it, the ITACA source whose converter is not
// there: the box that names it belongs to the wizard and is kept above it
// (both stay above the main window); once answered, Cerrar closes the
// wizard and the example is as it was.
void ItacaSinTransformador(const fs::path& carpeta) {
  const fs::path ejemplo = carpeta / "EJEMPLO.DAT";
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs, velmarin::test::Abierto::MarcosCreados));
  const QString titulo = MainForm->windowTitle();
  const int lineas = gNumLineas;
  QString duena;  // the wizard is gone by the end: its name is kept
  bool duenaEncima = false;
  bool encima = false;
  QString texto;
  Cajas aviso([&](QMessageBox& caja) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&caja));
    QTest::qWait(300);
    const QWidget* padre = caja.parentWidget();
    duena = padre ? padre->objectName() : QStringLiteral("(ninguna)");
    duenaEncima = padre && padre->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    encima = caja.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    texto = caja.text();
    EXPECT_TRUE(caja.screen()->grabWindow(0).save(QString::fromUtf8(CAPTURA_AVISO_ITACA)));
    Pulsa(caja, "&Aceptar");
  });
  PlanificadorImportando planificador(kItemItaca);
  planificador.CierraSinTransformador();
  Item("MImportarDatos")->trigger();
  EXPECT_EQ(planificador.asistentes(), 1);
  ASSERT_FALSE(duena.isEmpty()) << "no box was shown";
  EXPECT_EQ(duena, QStringLiteral("FormAsistenteImportarDatos"));
  EXPECT_TRUE(duenaEncima);
  EXPECT_TRUE(encima);
  EXPECT_EQ(texto.toStdString(),
            "No se puede iniciar el programa de conversión " + (carpeta / "TransPalvexItaca").string() + ".");
  EXPECT_EQ(FormAsistenteImportarDatos, nullptr) << "the wizard closed";
  EXPECT_TRUE(MarcoDatos && MarcoSoluc);
  EXPECT_EQ(MainForm->windowTitle(), titulo);
  EXPECT_EQ(gNumLineas, lineas);
}

// Then the program's own exchange tables with PTEMP empty: the planner is
// told, and the example stays as it was, its unsaved changes included.
void NadaQueImportar() {
  ASSERT_TRUE(MarcoDatos && MarcoSoluc);
  gEstadoDocumento.CambioDeDatos();
  const QString titulo = MainForm->windowTitle();
  const int lineas = gNumLineas;
  const QObject* marcoDatos = MarcoDatos;
  QStringList textos;
  Cajas cajas([&](QMessageBox& caja) {
    textos << caja.text();
    Pulsa(caja, textos.size() == 1 ? "&No" : "&Aceptar");  // first the save question
  });
  PlanificadorImportando planificador(0);
  Item("MImportarDatos")->trigger();
  EXPECT_EQ(planificador.asistentes(), 1);
  EXPECT_EQ(planificador.parametros(), 0);
  ASSERT_EQ(textos.size(), 2) << textos.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(textos[1], QStringLiteral("No hay datos para importar"));
  EXPECT_EQ(MarcoDatos, marcoDatos);
  EXPECT_NE(MarcoSoluc, nullptr);
  EXPECT_EQ(MainForm->windowTitle(), titulo);
  EXPECT_EQ(gNumLineas, lineas);
  EXPECT_EQ(gDatosModificados, 1);
}

TEST_F(ImportarXvfb, SinTransformadorNiDatosElEjemploAbiertoQuedaYLosAvisosSeVen) {
  QTimer::singleShot(0, [this] {
    ItacaSinTransformador(carpeta_);
    NadaQueImportar();
    Cajas cierre([](QMessageBox& caja) { Pulsa(caja, "&No"); });  // the close asks to save: no
    MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(nullptr), 0);
}

}  // namespace
}  // namespace exchange::test
