// The wait of a run after a session it cannot place, as a planner meets it
// on a real X server (Xvfb) at 1600x1200: a fresh home folder and a program
// folder made as scripts/run makes it; the ring-heavy example school written
// as a timetable file (its sessions listed, none placed), which the run
// cannot place whole; opened, "&Generar" › "&Poner" › "&Todas las sesiones"
// with the program's default stop time and "No" to the checks. At the run's
// first wait the dialog shows the seconds left, "Seguir ya" and "Completar";
// "Completar" pressed there places every session, the checker finds
// nothing wrong, and the undo history holds the run as one step.
//
// Pictures, at the top of the build folder: pausa_cuenta.png (the first
// wait: the countdown and its two buttons), pausa_final.png (the end).
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/camino_palvex.h"
#include "generation/ajustes.h"
#include "generation/bucles.h"
#include "generation/completar.h"
#include "generation/dialogos/formgenerar.h"
#include "palvex_xvfb.h"
#include "planificador_espera.h"
#include "shell/deshacer.h"
#include "shell/mainform.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;
constexpr int kLimiteCompletarS = 60;
constexpr char kArchivoEscuela[] = "ANILLOS.DAT";

using velmarin::test::Captura;
using velmarin::test::Item;

using velmarin::test::BotonDe;

// What the planner saw at the first wait and at the end.
struct Visto {
  bool espero = false;
  QString cuenta;
  bool seguirYa = false, completar = false;
  std::optional<ResultadoCompletar> resultado;
  QString sinColocarAlFinal;
  bool panelAlFinal = true;
};

// The dialog, whenever it is up, as this planner drives it: the seed typed
// and "&Generar" pressed once; at the first wait, the picture, then
// "Completar" with the dialog's limit set; at the end, "&Salir".
class PlanificadorEnPausa : public velmarin::test::PlanificadorHastaLaEspera {
 public:
  explicit PlanificadorEnPausa(Visto& visto) : visto_(visto) {}

 protected:
  void EnLaEspera(QWidget& dialogo) override {
    visto_.espero = true;
    visto_.cuenta = dialogo.findChild<QLabel*>("labPausa")->text();
    visto_.seguirYa = BotonDe(dialogo, "BSeguirYa")->isVisible();
    visto_.completar = BotonDe(dialogo, "BCompletar")->isVisible();
    Captura(dialogo, CAPTURA_CUENTA);
    dialogo.findChild<QSpinBox*>("EdLimiteCompletar")->setValue(kLimiteCompletarS);
    BotonDe(dialogo, "BCompletar")->click();
    visto_.resultado = FormGenerar ? FormGenerar->UltimoCompletar() : std::nullopt;
    visto_.sinColocarAlFinal = dialogo.findChild<QLabel*>("labSinColSes")->text();
    visto_.panelAlFinal = dialogo.findChild<QWidget*>("PanelPausa")->isVisible();
    Captura(dialogo, CAPTURA_FINAL);
  }


 private:
  Visto& visto_;
};

std::vector<std::string> Pasos(const QUndoStack& pila) {
  std::vector<std::string> pasos;
  for (int i = 0; i < pila.count(); ++i) pasos.push_back(pila.text(i).toStdString());
  return pasos;
}

class PausaXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  Visto visto_;
  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
};

TEST_F(PausaXvfb, EnLaPrimeraEsperaCompletarColocaElResto) {
  const fs::path escuela = carpeta_ / kArchivoEscuela;
  ASSERT_EQ(ReservaModelo(), 1);
  const bool escrita = fixtures::EscribeEscuela(fixtures::Escuela::Anillos, escuela);
  LiberaModelo();
  ASSERT_TRUE(escrita);

  std::vector<std::string> pasosAntes, pasosDespues;
  std::size_t bytesAlAbrir = 0, bytesAlFinal = 0, bytesGuardados = 0;
  int segundosParada = -1;
  const int codigo = velmarin::test::EnPalvex(ui_, [&] {
    velmarin::test::AbreEjemplo(escuela, kEsperaMs);
    QApplication::processEvents();
    pasosAntes = Pasos(MainForm->Historia().Pila());
    bytesAlAbrir = MainForm->Historia().Bytes().size();
    ui_.queueAnswer(platform::Answer::No);  // " ¿ HACER COMPROBACIONES ? "
    {
      PlanificadorEnPausa planificador(visto_);
      Item("MPonerTodas")->trigger();
      ASSERT_TRUE(planificador.salido());
    }
    segundosParada = gSegundosParada;
    QApplication::processEvents();
    pasosDespues = Pasos(MainForm->Historia().Pila());
    bytesAlFinal = MainForm->Historia().Bytes().size();
    bytesGuardados = MainForm->Historia().BytesGuardados();
    velmarin::test::EsperaHorarioCompleto();
    ui_.queueAnswer(platform::Answer::No);  // the close asks to save: no
  });
  EXPECT_EQ(codigo, 0);

  ASSERT_TRUE(visto_.espero) << "the run ended without a wait";
  EXPECT_EQ(segundosParada, kSegundosParadaInicial);
  const QString prefijo = QStringLiteral("Pausa: la generación sigue en ");
  ASSERT_TRUE(visto_.cuenta.startsWith(prefijo)) << visto_.cuenta.toStdString();
  const int segundos = visto_.cuenta.mid(prefijo.size()).chopped(2).toInt();
  EXPECT_GE(segundos, 1);
  EXPECT_LE(segundos, kSegundosParadaInicial);
  EXPECT_TRUE(visto_.cuenta.endsWith(QStringLiteral(" s")));
  EXPECT_TRUE(visto_.seguirYa);
  EXPECT_TRUE(visto_.completar);
  ASSERT_TRUE(visto_.resultado.has_value());
  EXPECT_EQ(visto_.resultado->fin, FinCompletar::Completo);
  EXPECT_EQ(visto_.sinColocarAlFinal, QStringLiteral("0"));
  EXPECT_FALSE(visto_.panelAlFinal);
  // The run, its wait and the end-game that finished it: one step, and the
  // history keeps the two states it lies between, none of the wait.
  std::vector<std::string> esperados = pasosAntes;
  esperados.emplace_back("Completar");
  EXPECT_EQ(pasosDespues, esperados);
  EXPECT_EQ(bytesGuardados, bytesAlAbrir + bytesAlFinal);
  RecordProperty("bytes_estado", static_cast<int>(bytesAlFinal));
}

}  // namespace
