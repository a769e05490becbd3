// The main road as a new user walks it, on a real X server (Xvfb): a fresh
// home folder and a program folder made as scripts/run makes it; the
// example school opened, "&Generar" › "&Poner" › "&Todas las sesiones" with
// the program's default settings and "Sí" to the checks, every session
// placed and the independent checker clean; the timetable saved under a new
// name and Palvex closed without a question; Palvex started again and the
// file reopened from "Historia", placed as it was, with both frames in view.
#include <QAction>
#include <QPoint>
#include <QRect>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "palvex_xvfb.h"
#include "platform/ui/recordingui.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;
// A frame shown narrower or lower than this is a strip, not a frame.
constexpr int kLadoMinimoMarco = 100;
constexpr char kNombreGuardado[] = "GENERADO.DAT";

using velmarin::test::Captura;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;
using velmarin::test::EsperaHorarioCompleto;
using velmarin::test::GeneraTodasLasSesiones;

// The program folder of scripts/run, and a home folder of its own, so that
// no setting of the machine's user reaches the run.
class CaminoXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  // Starts Palvex and runs `pasos` once its window is up; the close at the
  // end must ask nothing.
  void EnPalvex(const std::function<void()>& pasos) {
    ui_.clear();
    EXPECT_EQ(velmarin::test::EnPalvex(ui_, pasos), 0);
  }

  int MensajesCon(std::string_view parte) const {
    int cuantos = 0;
    for (const auto& mensaje : ui_.messages()) cuantos += mensaje.text.find(parte) != std::string::npos;
    return cuantos;
  }

  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
};

void EsperaVentana() {
  ASSERT_NE(MainForm, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
}

void EligeArchivo(const fs::path& ruta) {
  FijaElegirArchivo([ruta](QWidget*, const PeticionArchivo&) { return QString::fromStdString(ruta.string()); });
}

void EsperaMarcos() {
  ASSERT_TRUE(QTest::qWaitFor([] { return MarcoDatos && MarcoSoluc && MarcoSoluc->isVisible(); }, kEsperaMs));
}

// Inside the main window, as the planner sees it once the splitters have
// been laid out.
bool DentroDeLaVentana(const QWidget& marco) {
  const QRect enVentana(marco.mapTo(MainForm, QPoint(0, 0)), marco.size());
  return MainForm->rect().contains(enVentana);
}

void EsperaMarcosVisibles() {
  ASSERT_NE(MarcoDatos, nullptr);
  ASSERT_NE(MarcoSoluc, nullptr);
  for (const QWidget* marco : {static_cast<const QWidget*>(MarcoDatos), static_cast<const QWidget*>(MarcoSoluc)}) {
    const std::string nombre = marco->objectName().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([marco] { return DentroDeLaVentana(*marco); }, kEsperaMs)) << nombre;
    EXPECT_TRUE(marco->isVisible()) << nombre;
    EXPECT_GE(marco->width(), kLadoMinimoMarco) << nombre;
    EXPECT_GE(marco->height(), kLadoMinimoMarco) << nombre;
  }
}

TEST_F(CaminoXvfb, GeneraElEjemploLoGuardaYLoReabreDesdeLaHistoria) {
  const fs::path guardado = carpeta_ / kNombreGuardado;

  EnPalvex([&] {
    velmarin::test::AbreEjemplo(carpeta_ / "EJEMPLO.DAT", kEsperaMs);

    GeneraTodasLasSesiones(ui_, platform::Answer::Yes);
    MuestraPagina(*MarcoSoluc, "TabProfes");
    Captura(*MainForm, CAPTURA_GENERADO);

    EligeArchivo(guardado);
    Item("MSalvarDatosComo")->trigger();
    EXPECT_TRUE(fs::exists(guardado));
  });
  EXPECT_EQ(MensajesCon("ha sido modificad"), 0) << "closing after a save asks nothing";

  EnPalvex([&] {
    EsperaVentana();
    QAction* reciente = Item("MHist01");
    ASSERT_NE(reciente, nullptr);
    EXPECT_TRUE(reciente->isVisible());
    EXPECT_NE(reciente->text().indexOf(QString::fromUtf8(kNombreGuardado), 0, Qt::CaseInsensitive), -1)
        << reciente->text().toStdString();
    reciente->trigger();
    EsperaMarcos();
    EsperaHorarioCompleto();
    MuestraPagina(*MarcoSoluc, "TabProfes");
    EsperaMarcosVisibles();
    Captura(*MainForm, CAPTURA_REABIERTO);
  });
  EXPECT_EQ(MensajesCon("ha sido modificad"), 0) << "only looking at a timetable changes nothing";
}

}  // namespace
