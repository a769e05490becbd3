// The wait of a run after a session it could not place, in the generation
// dialog: the seconds left counted down at every tick until the timer
// resumes the run, "Seguir ya" resuming it at once, "Completar" pressed in
// the wait placing the rest with the real end-game, the suggestion of
// "Completar" from the third wait of a run on, and a run that waits again
// and again kept by the undo history as one change.
//
// The failures are made by Saltar pressed at the pumps of a run once it has
// placed some rings: the search gives the ring up, the run waits exactly as
// after a ring it cannot place, and that line stays out of the run.

#include <QLabel>
#include <QSpinBox>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/cambios.h"
#include "engine/sesiones_horario.h"
#include "fixtures/escuelas.h"
#include "fixtures/verificador.h"
#include "generation/ventana_pausa.h"
#include "test_dialogo_soporte.h"

namespace dialogo_prueba {
namespace {

constexpr int kMaxReanudacionesPausa = 2000;
// Pumps of a run before Saltar is pressed: some rings are placed by then.
constexpr int kBombeosAntesDelFallo = 10;
constexpr int kMsPorTic = 1000;

const QString kConsejo = QStringLiteral("«Completar» coloca ahora todas las sesiones que faltan, sin esperar.");

QString CuentaAtras(int segundos) {
  return QStringLiteral("Pausa: la generación sigue en %1 s").arg(segundos);
}

// The wait as the planner sees it.
struct VistaPausa {
  bool panel = false;
  QString cuenta, consejo;
  bool operator==(const VistaPausa&) const = default;
};

void PrintTo(const VistaPausa& v, std::ostream* os) {
  *os << "{panel " << v.panel << ", \"" << v.cuenta.toStdString() << "\", \"" << v.consejo.toStdString() << "\"}";
}

VistaPausa VePausa(TFormGenerar& d) {
  VistaPausa v;
  v.panel = d.findChild<QWidget*>("PanelPausa")->isVisibleTo(&d);
  if (!v.panel) return v;
  v.cuenta = d.findChild<QLabel*>("labPausa")->text();
  v.consejo = d.findChild<QLabel*>("labConsejoPausa")->text();
  return v;
}

class PausaTest : public DialogoTest {
 protected:
  void SetUp() override {
    DialogoTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gModoGeneracion = "PonerTodas";
  }
  void TearDown() override {
    PausaCambios::FijaAvisos({}, {});
    DialogoTest::TearDown();
  }

  // Presses what pulsa presses, with Saltar pressed at every pump of the
  // run after its first `bombeos`: the run waits after the ring searched
  // then. In the wait the clock stands still until the test moves it.
  void HastaLaPausa(TFormGenerar& d, const std::function<void()>& pulsa, int bombeos = kBombeosAntesDelFallo) {
    paso_ = kMsEntreBombeos;
    int n = 0;
    auto saltar = CadaBombeo([&] {
      if (d.EnCurso() && ++n > bombeos) d.BSigSesClick();
    });
    pulsa();
    saltar.reset();
    paso_ = 0;
    ASSERT_TRUE(EnPausa(d));
    ASSERT_NE(gTiempoFallo, 0) << "the run did not wait at a failure";
  }

  // The run up to its k-th wait (from 0): started by Generar, then resumed
  // by "Seguir ya" from the wait before.
  void HastaLaEspera(TFormGenerar& d, int k) {
    HastaLaPausa(d, [&] {
      if (k == 0)
        d.BGenerarClick();
      else
        Pulsa(d, "BSeguirYa");
    });
  }

  static void Pulsa(TFormGenerar& d, const char* boton) { Boton(d, boton)->click(); }
};

// The countdown falls by one at every tick of a second, from the stop time
// the dialog holds; once the wait has passed it the timer resumes the run,
// and the panel goes with the wait.
TEST_F(PausaTest, LaCuentaAtrasBajaCadaSegundoHastaReanudar) {
  struct Caso {
    int parada;  // "Tiempo de parada (en segundos):"
  };
  for (const Caso c : {Caso{10}, Caso{3}}) {
    SCOPED_TRACE(c.parada);
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gEstadoDocumento.RestauraSolucionModificada(false);
    auto d = Dialogo();
    d->findChild<QSpinBox*>("EdTiempoParada")->setValue(c.parada);
    ASSERT_NO_FATAL_FAILURE(HastaLaEspera(*d, 0));
    std::vector<QString> cuentas{VePausa(*d).cuenta};
    for (int tic = 1; tic < c.parada; ++tic) {
      ms_ += kMsPorTic;
      d->Timer1Timer();
      cuentas.push_back(VePausa(*d).cuenta);
    }
    std::vector<QString> esperadas;
    for (int s = c.parada; s > 0; --s) esperadas.push_back(CuentaAtras(s));
    EXPECT_EQ(cuentas, esperadas);
    EXPECT_TRUE(EnPausa(*d)) << "resumed before the stop time";

    ms_ += kMsPorTic;  // past the stop time: the tick resumes, and the run ends
    d->Timer1Timer();
    EXPECT_TRUE(Termino(*d));
    EXPECT_EQ(VePausa(*d), VistaPausa{});
  }
}

// "Seguir ya" resumes the run at once, as the timer would after the stop
// time: with the clock standing still (and the dialog's timer stopped) the
// run goes on to its end. After
// Parar there is no wait to cut short: no panel, and the press does nothing.
TEST_F(PausaTest, SeguirYaReanudaSinEsperarYSoloEnLaEspera) {
  auto d = Dialogo();
  ASSERT_NO_FATAL_FAILURE(HastaLaEspera(*d, 0));
  ASSERT_TRUE(VePausa(*d).panel);
  ASSERT_TRUE(Boton(*d, "BSeguirYa")->isVisibleTo(d.get()));
  const int sinColocarEnLaPausa = CuentaSinColocar();
  const std::int64_t enLaPausa = ms_;
  Pulsa(*d, "BSeguirYa");
  EXPECT_TRUE(Termino(*d));
  EXPECT_LT(CuentaSinColocar(), sinColocarEnLaPausa);
  EXPECT_EQ(ms_, enLaPausa) << "no time passed";
  EXPECT_EQ(VePausa(*d), VistaPausa{});

  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gEstadoDocumento.RestauraSolucionModificada(false);
  auto parado = Dialogo();
  paso_ = kMsEntreBombeos;
  AlBombear([&] { Pulsa(*parado, "BParar"); });
  parado->BGenerarClick();
  ASSERT_TRUE(EnPausa(*parado));
  EXPECT_EQ(VePausa(*parado), VistaPausa{});
  const int sinColocar = CuentaSinColocar();
  parado->BSeguirYaClick();
  EXPECT_TRUE(EnPausa(*parado));
  EXPECT_EQ(CuentaSinColocar(), sinColocar);
}

// "Completar" pressed in the wait hands the rest to the real end-game: the
// run ends with every session placed, the checker finds nothing, and the
// timer takes nothing up again.
TEST_F(PausaTest, CompletarEnLaEsperaLoColocaTodo) {
  auto d = Dialogo();
  ASSERT_NO_FATAL_FAILURE(HastaLaEspera(*d, 0));
  ASSERT_TRUE(Boton(*d, "BCompletar")->isVisibleTo(d.get()));
  ASSERT_GT(CuentaSinColocar(), 0);
  paso_ = 1;  // a millisecond a reading: far from the end-game's limit
  Pulsa(*d, "BCompletar");
  ASSERT_TRUE(d->UltimoCompletar().has_value());
  EXPECT_EQ(d->UltimoCompletar()->fin, FinCompletar::Completo);
  EXPECT_EQ(CuentaSinColocar(), 0);
  EXPECT_EQ(CuentaSesionesHorario().sinColocar, 0);
  const auto faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
  EXPECT_TRUE(Termino(*d));
  EXPECT_EQ(d->findChild<QLabel*>("labSinColSes")->text(), "0");
  EXPECT_EQ(VePausa(*d), VistaPausa{});
  ms_ += 600'000;
  d->Timer1Timer();
  EXPECT_TRUE(Termino(*d));
  EXPECT_EQ(gTiempoFallo, 0);
}

// The suggestion shows from the third wait of the run on, beside the
// countdown; the waits before it show the countdown alone.
TEST_F(PausaTest, ElConsejoDeCompletarDesdeLaTerceraEspera) {
  constexpr int kEsperas = 4;
  auto d = Dialogo();
  std::vector<VistaPausa> vistas;
  for (int k = 0; k < kEsperas; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NO_FATAL_FAILURE(HastaLaEspera(*d, k));
    vistas.push_back(VePausa(*d));
  }
  const VistaPausa sola{true, CuentaAtras(kSegundosParadaInicial), {}};
  const VistaPausa conConsejo{true, CuentaAtras(kSegundosParadaInicial), kConsejo};
  EXPECT_EQ(vistas, (std::vector<VistaPausa>{sola, sola, conConsejo, conConsejo}));
}

// A wait ends with its dialog: "Salir" in a wait leaves nothing for the
// next dialog, which opens without the panel and starts nothing by itself.
TEST_F(PausaTest, UnaEsperaTerminaConSuDialogo) {
  {
    auto d = Dialogo();
    ASSERT_NO_FATAL_FAILURE(HastaLaEspera(*d, 0));
    Pulsa(*d, "BSalir");
    ASSERT_FALSE(d->isVisible());
  }
  const int sinColocar = CuentaSinColocar();
  auto d = Dialogo();
  EXPECT_EQ(VePausa(*d), VistaPausa{});
  ms_ += 600'000;
  d->Timer1Timer();
  EXPECT_EQ(VePausa(*d), VistaPausa{});
  EXPECT_FALSE(Termino(*d));
  EXPECT_TRUE(Boton(*d, "BGenerar")->isVisibleTo(d.get()));
  EXPECT_EQ(CuentaSinColocar(), sinColocar) << "a run started by itself";
}

// However often a run waits, the undo history is told once that the search
// has ended: at the run's end, whether it ends by itself, by "Completar" in
// a wait or by "Salir" in a wait; in every wait the model is still a search
// at work, which the history does not look at. Nothing is added to the
// dialog per wait.
TEST_F(PausaTest, UnaEjecucionQueEsperaEsUnSoloCambio) {
  constexpr int kEsperas = 3;
  struct Caso {
    const char* nombre;
    const char* fin;  // the button that ends the run from its last wait
  };
  const Caso casos[] = {{"sola", "BSeguirYa"}, {"completar", "BCompletar"}, {"salir", "BSalir"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gEstadoDocumento.RestauraSolucionModificada(false);
    int empiezan = 0, terminan = 0;
    PausaCambios::FijaAvisos([&] { ++empiezan; }, [&] { ++terminan; });
    auto d = Dialogo();
    std::vector<int> terminanEnEspera, activaEnEspera, hijosEnEspera;
    for (int k = 0; k < kEsperas; ++k) {
      ASSERT_NO_FATAL_FAILURE(HastaLaEspera(*d, k));
      terminanEnEspera.push_back(terminan);
      activaEnEspera.push_back(PausaCambios::Activa() ? 1 : 0);
      hijosEnEspera.push_back(static_cast<int>(d->findChildren<QObject*>().size()));
    }
    paso_ = 1;
    Pulsa(*d, c.fin);
    if (d->isVisible()) ReanudaHastaTerminar(*d, kMaxReanudacionesPausa);
    EXPECT_EQ(terminanEnEspera, std::vector<int>(kEsperas, 0));
    EXPECT_EQ(activaEnEspera, std::vector<int>(kEsperas, 1));
    EXPECT_EQ(hijosEnEspera, std::vector<int>(kEsperas, hijosEnEspera.front()));
    EXPECT_FALSE(PausaCambios::Activa());
    EXPECT_EQ(empiezan, 1);
    EXPECT_EQ(terminan, 1);
    PausaCambios::FijaAvisos({}, {});
  }
}

}  // namespace
}  // namespace dialogo_prueba
