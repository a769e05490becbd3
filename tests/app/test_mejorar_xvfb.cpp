// Improving a complete timetable as a planner does it, on a real X server
// (Xvfb): a fresh home folder and a program folder made as scripts/run
// makes it; the example school opened, "&Generar" › "&Poner" › "&Todas las
// sesiones" run to its end with every session placed; then "Mejorar" in the
// generation dialog, watched while it runs and at its end; "&Salir". The
// model then holds every session placed, the checker clean and lower
// weighted quality figures, and the history a step for the run and one for
// "Mejorar", which "Deshacer" takes back to the timetable the run left.
//
// Before it, the planner raises the weight of a subject repeated in a day in
// the group "Pesos de Mejorar" and sets Mejorar's time limit; both stay in
// force after the run, as the settings they are.
//
// Pictures, at the top of the build folder: mejorar_antes.png (the dialog at
// the end of the run, Mejorar offered, the weight raised), mejorar_durante.png (while it runs),
// mejorar_final.png (its end).
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QUndoStack>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "engine/calidad_horario.h"
#include "engine/modelo.h"
#include "fixtures/camino_palvex.h"
#include "fixtures/verificador.h"
#include "generation/bucles.h"
#include "generation/mejorar.h"
#include "generation/pesos_mejorar.h"
#include "palvex_xvfb.h"
#include "platform/ui/recordingui.h"
#include "generation/posiciones_prueba.h"
#include "shell/deshacer.h"
#include "shell/mainform.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;
constexpr std::uint64_t kSemillaGeneracion = 1;
constexpr int kLimiteMejorarS = 4;
constexpr int kMsHastaVerloEnMarcha = 1500;
constexpr int kPesoRepeticion = 30;

using velmarin::test::Captura;
using velmarin::test::Item;

std::vector<std::string> PasosPorDeshacer() {
  const QUndoStack& pila = MainForm->Historia().Pila();
  std::vector<std::string> pasos;
  for (int i = 0; i < pila.index(); ++i) pasos.push_back(pila.text(i).toStdString());
  return pasos;
}

struct Visto {
  int sinColocarTrasGenerar = -1;
  bool mejorarOfrecido = false;
  bool enMarchaVisto = false;
  std::string lineaDurante, lineaFinal;
  CalidadHorario antes;
  std::string generado;  // the positions when the run had ended
  int pesoRepeticion = -1;  // the weight in force after Mejorar
  int limite = -1;          // Mejorar's time limit in force after it
};

class MejorarXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  void Mejora(QWidget& dialogo) {
    visto_.sinColocarTrasGenerar = CuentaSinColocar();
    auto* mejorar = dialogo.findChild<QPushButton*>("BMejorar");
    ASSERT_NE(mejorar, nullptr);
    visto_.mejorarOfrecido = mejorar->isVisible();
    auto* repeticion = dialogo.findChild<QSpinBox*>("EdPesoRepeticion");
    ASSERT_NE(repeticion, nullptr);
    repeticion->setValue(kPesoRepeticion);
    Captura(dialogo, CAPTURA_ANTES);
    if (!visto_.mejorarOfrecido) return;
    visto_.antes = MideCalidadHorario();
    visto_.generado = posiciones_prueba::CodificaPosiciones();
    dialogo.findChild<QSpinBox*>("EdLimiteMejorar")->setValue(kLimiteMejorarS);
    const QPointer<QWidget> vista(&dialogo);
    QTimer::singleShot(kMsHastaVerloEnMarcha, &dialogo, [this, vista] {
      auto* parar = vista ? vista->findChild<QPushButton*>("BParar") : nullptr;
      if (!parar || !parar->isVisible()) return;
      visto_.enMarchaVisto = true;
      visto_.lineaDurante = vista->findChild<QLabel*>("labMejorar")->text().toStdString();
      Captura(*vista, CAPTURA_DURANTE);
    });
    mejorar->click();
    visto_.pesoRepeticion = gPesosMejorar.repeticionDia;
    visto_.limite = gSegundosMejorar;
    visto_.lineaFinal = dialogo.findChild<QLabel*>("labMejorar")->text().toStdString();
    Captura(dialogo, CAPTURA_FINAL);
  }

  Visto visto_;
  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
};

TEST_F(MejorarXvfb, ElEjemploGeneradoSeMejoraEnUnPasoPropio) {
  std::string abierto, mejorado, deshecho;
  CalidadHorario despues;
  std::vector<std::string> pasos;
  std::vector<fixtures::Violacion> faltas;
  int sinColocar = -1;
  const int codigo = velmarin::test::EnPalvex(ui_, [&] {
    velmarin::test::AbreEjemplo(carpeta_ / "EJEMPLO.DAT", kEsperaMs);
    abierto = posiciones_prueba::CodificaPosiciones();
    ui_.queueAnswer(platform::Answer::No);  // " ¿ HACER COMPROBACIONES ? "
    {
      fixtures::PlanificadorGenerando planificador(0, kSemillaGeneracion, [this](QWidget& d) { Mejora(d); });
      Item("MPonerTodas")->trigger();
      ASSERT_TRUE(planificador.salido());
    }
    QApplication::processEvents();
    despues = MideCalidadHorario();
    sinColocar = CuentaSinColocar();
    faltas = fixtures::VerificaHorario();
    mejorado = posiciones_prueba::CodificaPosiciones();
    pasos = PasosPorDeshacer();
    Item("MDeshacer")->trigger();
    QApplication::processEvents();
    deshecho = posiciones_prueba::CodificaPosiciones();
    ui_.queueAnswer(platform::Answer::No);  // leave without saving
  });
  EXPECT_EQ(codigo, 0);
  ASSERT_EQ(visto_.sinColocarTrasGenerar, 0) << "the example was meant to be complete after the run";
  ASSERT_TRUE(visto_.mejorarOfrecido);
  EXPECT_TRUE(visto_.enMarchaVisto);
  EXPECT_EQ(visto_.pesoRepeticion, kPesoRepeticion);
  EXPECT_EQ(visto_.limite, kLimiteMejorarS);
  EXPECT_EQ(visto_.lineaDurante.rfind("Mejorar: huecos de profesores de " + std::to_string(visto_.antes.huecosProfes), 0),
            0u)
      << visto_.lineaDurante;
  EXPECT_EQ(visto_.lineaFinal.rfind("Mejorar (límite de tiempo): ", 0), 0u) << visto_.lineaFinal;
  EXPECT_EQ(sinColocar, 0);
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
  EXPECT_LT(PenalizacionCalidad(despues, PesosMejorar{}), PenalizacionCalidad(visto_.antes, PesosMejorar{}));
  EXPECT_NE(mejorado, abierto);
  EXPECT_EQ(pasos, (std::vector<std::string>{"Todas las sesiones", "Mejorar"}));
  EXPECT_EQ(deshecho, visto_.generado);
  EXPECT_NE(deshecho, abierto);
  RecordProperty("linea_final", visto_.lineaFinal);
}

}  // namespace
