// The import on a real X server (Xvfb): the converter's window put into the
// wizard's container, and the planner's path through "Importar horarios" in
// Palvex, with the exchange tables of the medium school in PTEMP. The
// wizard and the imported school are left as pictures for a person to look
// at.
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>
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
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "soporte_planificador.h"

namespace exchange::test {
namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::Item;
constexpr int kEsperaMs = 10000;

class ImportarXvfb : public velmarin::test::CarpetaPrograma {};

// The X windows directly under a window, as xwininfo lists them.
int HijosX(WId ventana) {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"),
                                               QStringLiteral("0x%1").arg(ventana, 0, 16)});
  xwininfo.waitForFinished();
  const QString salida = QString::fromUtf8(xwininfo.readAllStandardOutput());
  const qsizetype donde = salida.indexOf(QLatin1String(" child"));
  if (donde < 0) return 0;
  const qsizetype inicio = salida.lastIndexOf(QLatin1Char('\n'), donde) + 1;
  return salida.mid(inicio, donde - inicio).trimmed().toInt();
}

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

}  // namespace
}  // namespace exchange::test
