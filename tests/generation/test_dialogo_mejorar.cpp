// "Mejorar" in the generation dialog: offered exactly when every session is
// placed; its run shows only Parar and the quality figures falling, ends as
// any run ends, leaves every session placed with the checker clean, and is
// stopped by Parar in its best state.

#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/anillos.h"
#include "engine/calidad_horario.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/verificador.h"
#include "engine/preferencias.h"
#include "generation/asistente_presets.h"
#include "generation/bucles.h"
#include "generation/fallos.h"
#include "generation/mejorar.h"
#include "generation/pesos_mejorar.h"
#include "platform/text/cp1252.h"
#include "platform/ui/recordingui.h"
#include "test_dialogo_soporte.h"

namespace dialogo_prueba {
namespace {

// The visible buttons of the row, in its order.
std::vector<std::string> Botones(TFormGenerar& d) {
  std::vector<std::string> botones;
  for (const char* nombre : {"BGenerar", "BCompletar", "BMejorar", "BParar", "BSigSes", "BSalir"})
    if (d.findChild<QPushButton*>(nombre)->isVisibleTo(&d)) botones.emplace_back(nombre);
  return botones;
}

std::string Linea(TFormGenerar& d) { return d.findChild<QLabel*>("labMejorar")->text().toStdString(); }

std::string Cifras(const CalidadHorario& a, const CalidadHorario& m, long long segundos) {
  return "huecos de profesores de " + std::to_string(a.huecosProfes) + " a " + std::to_string(m.huecosProfes) +
         " · huecos de grupos de " + std::to_string(a.huecosGrupos) + " a " + std::to_string(m.huecosGrupos) +
         " · repeticiones en el día de " + std::to_string(a.repeticionesDia) + " a " +
         std::to_string(m.repeticionesDia) + " · " + std::to_string(segundos) + " s";
}

class MejorarDialogoTest : public DialogoTest {
 protected:
  // The small school with nothing placed, and the settings of its runs.
  void EscuelaSinColocar() {
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    FijaAjustesDorados();
    gSegundosParada = kSegundosParadaInicial;
    gMostrarCambios = 0;
    // No question about saving what a case before changed.
    gEstadoDocumento.RestauraSolucionModificada(false);
    SiembraAzar(kSemilla);
  }

  // The small school placed whole by the dialog's own run.
  void EscuelaCompleta() {
    EscuelaSinColocar();
    ASSERT_TRUE(GeneraHastaElFin());
    ASSERT_EQ(CuentaSinColocar(), 0);
  }

  static void EsperaLimpio() {
    const auto faltas = fixtures::VerificaHorario();
    EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
  }
};

TEST_F(MejorarDialogoTest, SeOfreceSoloConTodasLasSesionesColocadas) {
  ASSERT_NO_FATAL_FAILURE(EscuelaCompleta());
  {
    auto d = Dialogo();
    EXPECT_EQ(Botones(*d), (std::vector<std::string>{"BGenerar", "BMejorar", "BSalir"}));
  }
  for (int i = gUltimaSesion; i >= 0; --i)
    if (EsMiembroReal(gSesiones[i]) && gSesiones[i].posicion >= 0) {
      QuitaAnillo(i);
      break;
    }
  auto d = Dialogo();
  EXPECT_EQ(Botones(*d), (std::vector<std::string>{"BGenerar", "BCompletar", "BSalir"}));
  const std::string antes = std::to_string(CuentaSinColocar());
  d->BMejorarClick();  // not offered: runs nothing
  EXPECT_EQ(Linea(*d), "");
  EXPECT_EQ(std::to_string(CuentaSinColocar()), antes);
}

// While it runs only Parar shows and the line gives the figures from the
// start to the best state; at its end the line says how it ended, the
// figures are the model's, the timetable is whole and clean, and the buttons
// are those of any run's end with nothing unplaced.
TEST_F(MejorarDialogoTest, LasCifrasBajanYTerminaComoCualquierEjecucion) {
  ASSERT_NO_FATAL_FAILURE(EscuelaCompleta());
  const CalidadHorario inicio = MideCalidadHorario();
  ASSERT_GT(inicio.huecosProfes, 0);
  constexpr int kSegundos = 2;
  paso_ = 1;  // a millisecond a reading of the clock
  auto d = Dialogo();
  d->findChild<QSpinBox*>("EdLimiteMejorar")->setValue(kSegundos);
  std::vector<std::vector<std::string>> botonesEnMarcha;
  std::vector<std::string> lineas, textos;
  const auto mira = CadaBombeo([&] {
    botonesEnMarcha.push_back(Botones(*d));
    lineas.push_back(Linea(*d));
    textos.push_back(d->findChild<QLabel*>("labTextoGen")->text().toStdString());
  });
  Boton(*d, "BMejorar")->click();
  ASSERT_FALSE(botonesEnMarcha.empty());
  for (const auto& b : botonesEnMarcha) EXPECT_EQ(b, std::vector<std::string>{"BParar"});
  for (const auto& t : textos) EXPECT_EQ(t, "*\n * *   M E J O R A N D O   * *\n*");
  ASSERT_FALSE(lineas.empty());
  EXPECT_EQ(lineas.back().rfind("Mejorar: huecos de profesores de " + std::to_string(inicio.huecosProfes) + " a ", 0),
            0u)
      << lineas.back();
  const CalidadHorario despues = MideCalidadHorario();
  EXPECT_EQ(Linea(*d), "Mejorar (límite de tiempo): " + Cifras(inicio, despues, kSegundos));
  EXPECT_LT(PenalizacionCalidad(despues, PesosMejorar{}), PenalizacionCalidad(inicio, PesosMejorar{}));
  EXPECT_EQ(CuentaSinColocar(), 0);
  EsperaLimpio();
  EXPECT_EQ(Botones(*d), (std::vector<std::string>{"BMejorar", "BSalir"}));
}

// The weights the group "Pesos de Mejorar" shows, in the order of its spin boxes.
std::vector<int> PesosMostrados(TFormGenerar& d) {
  std::vector<int> v;
  for (const PesoEditable& e : kPesosEditables) v.push_back(d.findChild<QSpinBox*>(e.objeto)->value());
  return v;
}

std::vector<int> ValoresDe(const PesosMejorar& pesos) {
  std::vector<int> v;
  for (const PesoEditable& e : kPesosEditables) v.push_back(pesos.*(e.campo));
  return v;
}

int Huecos(const CalidadHorario& c) { return c.huecosProfes + c.huecosGrupos; }

// The group "Pesos de Mejorar": it shows the weights in force; a change holds
// from then on, Mejorar weighs by it (with the gaps at 0 it leaves more gaps
// than it found) and the dialog opened again shows it; while the run goes the
// group cannot change; "Valores por defecto" puts the defaults back.
TEST_F(MejorarDialogoTest, LosPesosSeFijanSeUsanYSeConservan) {
  ASSERT_NO_FATAL_FAILURE(EscuelaCompleta());
  const CalidadHorario inicio = MideCalidadHorario();
  const std::vector<int> defecto = ValoresDe(PesosMejorar{});
  const std::vector<int> elegidos = {0, 0, 30, 3, 1, 2, 30, 8, 10};
  paso_ = 1;
  {
    auto d = Dialogo();
    EXPECT_EQ(PesosMostrados(*d), defecto);
    for (const char* nombre : {"EdPesoHuecosProfe", "EdPesoHuecosGrupo"}) d->findChild<QSpinBox*>(nombre)->setValue(0);
    d->findChild<QSpinBox*>("EdPesoRepeticion")->setValue(30);
    EXPECT_EQ(ValoresDe(gPesosMejorar), elegidos);
    d->findChild<QSpinBox*>("EdLimiteMejorar")->setValue(1);
    auto* grupo = d->findChild<QWidget*>("GBPesosMejorar");
    std::vector<bool> habilitado;
    const auto mira = CadaBombeo([&] { habilitado.push_back(grupo->isEnabled()); });
    Boton(*d, "BMejorar")->click();
    ASSERT_FALSE(habilitado.empty());
    EXPECT_EQ(std::count(habilitado.begin(), habilitado.end(), true), 0);
    EXPECT_TRUE(grupo->isEnabled());
  }
  RecordProperty("huecos", std::to_string(Huecos(inicio)) + " -> " + std::to_string(Huecos(MideCalidadHorario())));
  EXPECT_GT(Huecos(MideCalidadHorario()), Huecos(inicio));
  EXPECT_EQ(CuentaSinColocar(), 0);
  auto d = Dialogo();
  EXPECT_EQ(PesosMostrados(*d), elegidos);
  Boton(*d, "BPesosPorDefecto")->click();
  EXPECT_EQ(PesosMostrados(*d), defecto);
  EXPECT_EQ(ValoresDe(gPesosMejorar), defecto);
}

// The limit of Mejorar is a setting kept with its weights: the dialog shows
// the one in force (as a settings file left it), a run ends on it, and a
// change holds from then on, in the next dialog too.
TEST_F(MejorarDialogoTest, ElLimiteSeUsaYSeConserva) {
  ASSERT_NO_FATAL_FAILURE(EscuelaCompleta());
  const CalidadHorario inicio = MideCalidadHorario();
  constexpr int kLeido = 3;
  gSegundosMejorar = kLeido;
  paso_ = 1;
  {
    auto d = Dialogo();
    auto* limite = d->findChild<QSpinBox*>("EdLimiteMejorar");
    EXPECT_EQ(limite->value(), kLeido);
    Boton(*d, "BMejorar")->click();
    EXPECT_EQ(Linea(*d), "Mejorar (límite de tiempo): " + Cifras(inicio, MideCalidadHorario(), kLeido));
    limite->setValue(kSegundosMejorarMax);
    EXPECT_EQ(gSegundosMejorar, kSegundosMejorarMax);
  }
  auto d = Dialogo();
  EXPECT_EQ(d->findChild<QSpinBox*>("EdLimiteMejorar")->value(), kSegundosMejorarMax);
}

// A teacher's hard gap wish is a rule the placement does not keep: a run
// that places everything but leaves one broken is not heard as a success,
// and the status line counts what it broke; a weighed wish, or none, ends
// as any complete run.
struct CasoFinConDeseo {
  const char* que;
  DeseoHuecos deseo;
  bool exito;
};

void PrintTo(const CasoFinConDeseo& c, std::ostream* os) { *os << c.que; }

const CasoFinConDeseo kCasosFinConDeseo[] = {
    {"SinDeseo", {}, true},
    {"SinHuecosConPeso", {0, 0, 50, false}, true},
    {"SinHuecosObligatorio", {0, 0, 0, true}, false},
};

class FinConDeseoTest : public MejorarDialogoTest, public ::testing::WithParamInterface<CasoFinConDeseo> {
 protected:
  void TearDown() override {
    gDeseoHuecosGeneral = 0;
    MejorarDialogoTest::TearDown();
  }
};

TEST_P(FinConDeseoTest, SoloEsUnExitoSiCumpleLosObligatorios) {
  const CasoFinConDeseo& caso = GetParam();
  EscuelaSinColocar();
  gDeseoHuecosGeneral = CodificaDeseoHuecos(caso.deseo);
  ASSERT_TRUE(GeneraHastaElFin());
  ASSERT_EQ(CuentaSinColocar(), 0);
  const CalidadHorario calidad = MideCalidadHorario();
  ASSERT_EQ(calidad.deseosHuecosIncumplidos > 0, !caso.exito) << "the school no longer gives this case";
  std::vector<std::string> sonidos;
  for (const auto& e : ui_.events())
    if (e.kind == platform::RecordingUi::Event::Sound) sonidos.push_back(e.text);
  const std::vector<std::string> esperados =
      caso.exito ? std::vector<std::string>{kSonidoEureka, kSonidoEureka} : std::vector<std::string>{kSonidoNoPuedo};
  EXPECT_EQ(sonidos, esperados);
  EXPECT_EQ(ui_.lastStatus(), TextoCalidadHorario(calidad));
  const std::string incumplidos = "Máximos de huecos obligatorios incumplidos: " +
                                  std::to_string(calidad.deseosHuecosIncumplidos);
  EXPECT_EQ(platform::cp1252ToUtf8(ui_.lastStatus()).find(incumplidos) != std::string::npos,
            caso.deseo.Vale())
      << ui_.lastStatus();
}

INSTANTIATE_TEST_SUITE_P(Deseos, FinConDeseoTest, ::testing::ValuesIn(kCasosFinConDeseo),
                         [](const auto& info) { return std::string(info.param.que); });

TEST_F(MejorarDialogoTest, PararLaDetieneEnSuMejorEstado) {
  ASSERT_NO_FATAL_FAILURE(EscuelaCompleta());
  const CalidadHorario inicio = MideCalidadHorario();
  paso_ = 1;
  auto d = Dialogo();
  int bombeos = 0;
  const auto para = CadaBombeo([&] {
    if (++bombeos == 3) Boton(*d, "BParar")->click();
  });
  Boton(*d, "BMejorar")->click();
  const CalidadHorario despues = MideCalidadHorario();
  EXPECT_EQ(Linea(*d).rfind("Mejorar (parado): ", 0), 0u) << Linea(*d);
  EXPECT_LE(PenalizacionCalidad(despues, PesosMejorar{}), PenalizacionCalidad(inicio, PesosMejorar{}));
  EXPECT_EQ(CuentaSinColocar(), 0);
  EsperaLimpio();
}

// The wizard's "Mejorar el horario al terminar.": a run it starts on a
// timetable with nothing placed that ends with every session placed goes on with Mejorar, whose end line then
// shows; without the box, or without the wizard, the run ends as before.
TEST_F(MejorarDialogoTest, ElAsistenteSigueConMejorarSiLoPide) {
  using F = EleccionAsistente::Fuerza;
  struct Caso {
    const char* nombre;
    std::optional<EleccionAsistente> eleccion;  // none: the dialog opened without the wizard
    bool mejora;
  };
  const Caso casos[] = {
      {"con la casilla", EleccionAsistente{F::Media1, false, true}, true},
      {"sin la casilla", EleccionAsistente{F::Media1, false, false}, false},
      {"sin asistente", std::nullopt, false},
  };
  constexpr int kMaxReanudaciones = 2000;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EscuelaSinColocar();
    paso_ = 0;  // the clock stands still while the run places
    auto d = Dialogo();
    d->findChild<QSpinBox*>("EdLimiteMejorar")->setValue(1);
    if (c.eleccion) d->AplicaAsistente(*c.eleccion);
    gModoGeneracion = "PonerTodas";
    // Mejorar's time runs at a millisecond a reading, from its first pump.
    const auto reloj = CadaBombeo([&] { paso_ = 1; });
    Boton(*d, "BGenerar")->click();
    ReanudaHastaTerminar(*d, kMaxReanudaciones);
    ASSERT_TRUE(Termino(*d));
    EXPECT_EQ(Linea(*d).rfind("Mejorar (límite de tiempo): huecos de profesores de ", 0) == 0, c.mejora)
        << Linea(*d);
    EXPECT_EQ(CuentaSinColocar(), 0);
    EsperaLimpio();
  }
}

}  // namespace
}  // namespace dialogo_prueba
