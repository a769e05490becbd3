// The generation dialog running the search: a whole school to the end
// through the automatic resumptions, Parar, Saltar, the per-session time
// limit and Esc while a run is in progress, when the timer resumes, and the
// seed a run starts from.

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "fixtures/escuelas.h"
#include "fixtures/verificador.h"
#include "platform/files/memoria.h"
#include "test_dialogo_soporte.h"

namespace dialogo_prueba {
namespace {

constexpr int kMaxReanudaciones = 2000;
// How far the memory the program holds may move between the end of a run
// and the test's own reading.
constexpr double kHolguraMegabytes = 16;

int SinColocar() {
  int n = 0;
  for (int i = 0; i <= gUltimaSesion; ++i)
    n += gSesiones[i].linea >= 0 && gSesiones[i].linea < gMaxLineas && gSesiones[i].posicion < 0 ? 1 : 0;
  return n;
}

// The rows of the "Sin colocar" list: unplaced sessions by their first piece.
int FilasSinColocar() {
  int n = 0;
  for (int i = 0; i <= gUltimaSesion; ++i)
    n += gSesiones[i].linea >= 0 && gSesiones[i].linea < gMaxLineas && gSesiones[i].desplSegmento <= 0 &&
                 gSesiones[i].posicion < 0
             ? 1
             : 0;
  return n;
}

QString Texto(TFormGenerar& d, const char* etiqueta) { return d.findChild<QLabel*>(etiqueta)->text(); }

class GenerarTest : public DialogoTest {
 protected:
  std::unique_ptr<TFormGenerar> Escuela(fixtures::Escuela escuela) {
    fixtures::LlenaEscuela(escuela);
    gModoGeneracion = "PonerTodas";
    return Dialogo();
  }
};

TEST_F(GenerarTest, ColocaLaEscuelaMedianaHastaElFinReanudandoTrasCadaFallo) {
  auto d = Escuela(fixtures::EscuelaEntera(fixtures::Escuela::Mediana));
  paso_ = 1;  // events pumped every 50 readings of the clock
  d->BGenerarClick();
  const int reanudaciones = ReanudaHastaTerminar(*d, kMaxReanudaciones);
  ASSERT_TRUE(Termino(*d));
  const auto faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
  EXPECT_EQ(Texto(*d, "labSinColSes"), QString::number(FilasSinColocar()));
  EXPECT_TRUE(Texto(*d, "labTextoGen").contains("F I N"));
  EXPECT_EQ(gTiempoFallo, 0);
  RecordProperty("reanudaciones", reanudaciones);
}

// "Memoria ocupada" shows nothing before a run, and at its end the memory
// the program holds, in megabytes: a figure of this process, not a constant
// nor the search's count of its allocations.
TEST_F(GenerarTest, LaMemoriaOcupadaEsLaDelPrograma) {
  auto d = Escuela(fixtures::Escuela::Pequena);
  EXPECT_EQ(Texto(*d, "labMemDisp"), QString());
  d->BGenerarClick();
  ReanudaHastaTerminar(*d, kMaxReanudaciones);
  ASSERT_TRUE(Termino(*d));
  const std::string alFin = Texto(*d, "labMemDisp").toStdString();
  const std::uint64_t megabytes = *platform::residentMemory() / kBytesMegabyte;
  ASSERT_TRUE(alFin.ends_with(" MB")) << alFin;
  const std::uint64_t figura = std::stoull(alFin);
  EXPECT_GT(figura, 0U) << alFin;
  EXPECT_NEAR(static_cast<double>(figura), static_cast<double>(megabytes), kHolguraMegabytes) << alFin;
}

// "Tiempo total" measures the run: at "F I N" it stops, however long the
// dialog stays open afterwards.
TEST_F(GenerarTest, ElTiempoTotalSeParaEnElFin) {
  auto d = Escuela(fixtures::Escuela::Pequena);
  d->BGenerarClick();
  ReanudaHastaTerminar(*d, kMaxReanudaciones);
  ASSERT_TRUE(Termino(*d));
  paso_ = 0;
  const double alFin = d->RelojTotal();
  ASSERT_GT(alFin, 0);
  for (int k = 0; k < 3; ++k) {
    ms_ += 60'000;
    d->Timer1Timer();
  }
  EXPECT_EQ(d->RelojTotal(), alFin);
}

// Parar pressed while a ring is searched: the run pauses with that ring
// shown as a failure, and no amount of waiting resumes it; Generar does.
TEST_F(GenerarTest, PararDetieneLaEjecucionYElTemporizadorNoLaReanuda) {
  auto d = Escuela(fixtures::Escuela::Pequena);
  AlBombear([&] { Boton(*d, "BParar")->click(); });
  d->BGenerarClick();
  EXPECT_EQ(gEstadoGeneracion, kParar);
  EXPECT_EQ(gParadoPorUsuario, 1);
  EXPECT_TRUE(EnPausa(*d));
  EXPECT_GT(SinColocar(), 0);
  const int cursor = gCursorInicio;
  paso_ = 0;
  for (int k = 0; k < 5; ++k) {
    ms_ += 60'000;
    d->Timer1Timer();
  }
  EXPECT_EQ(gCursorInicio, cursor);
  EXPECT_TRUE(EnPausa(*d));
  paso_ = kMsEntreBombeos;
  Boton(*d, "BGenerar")->click();
  ReanudaHastaTerminar(*d, kMaxReanudaciones);
  EXPECT_TRUE(Termino(*d));
  EXPECT_EQ(SinColocar(), 0);
}

// Saltar while a ring is searched: the search gives up; the first ring that
// was not placed at once, left unplaced, is a failure that the timer resumes
// from after the stop time.
TEST_F(GenerarTest, SaltarDejaLaSesionYElTemporizadorReanuda) {
  auto d = Escuela(fixtures::Escuela::Pequena);
  auto saltar = CadaBombeo([&] { Boton(*d, "BSigSes")->click(); });
  d->BGenerarClick();
  saltar.reset();
  ASSERT_TRUE(EnPausa(*d));
  EXPECT_EQ(gParadoPorUsuario, 0);
  EXPECT_NE(gTiempoFallo, 0);
  const int saltada = gSesionEnCurso;
  EXPECT_LT(gSesiones[saltada].posicion, 0);
  ReanudaHastaTerminar(*d, kMaxReanudaciones);
  EXPECT_TRUE(Termino(*d));
  const auto faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
}

// "&Generar" pressed by the planner during a failure pause resumes the run:
// the loop goes on below the failed ring, and every session placed before
// the pause is still in its place when the resumed run searches its first
// ring (a fresh start would have emptied the session list), and at the end
// only the failed line may be left unplaced. The failure is forced by
// Saltar at every pump once some rings are placed.
TEST_F(GenerarTest, GenerarDuranteLaPausaSigueDesdeElCursorConLoColocado) {
  constexpr int kBombeosAntesDelFallo = 40;
  auto d = Escuela(fixtures::Escuela::Pequena);
  int bombeos = 0;
  auto saltar = CadaBombeo([&] {
    if (++bombeos > kBombeosAntesDelFallo) Boton(*d, "BSigSes")->click();
  });
  d->BGenerarClick();
  saltar.reset();
  ASSERT_TRUE(EnPausa(*d));
  ASSERT_EQ(gEstadoGeneracion, kParar);
  ASSERT_EQ(gParadoPorUsuario, 0);
  const int fallida = gSesionEnCurso;
  ASSERT_LT(gSesiones[fallida].posicion, 0);
  std::vector<std::pair<int, int>> colocadas;  // session, position
  for (int s = 0; s <= gUltimaSesion; ++s)
    if (gSesiones[s].posicion >= 0) colocadas.emplace_back(s, gSesiones[s].posicion);
  ASSERT_FALSE(colocadas.empty());

  int primera = -1;
  std::vector<std::pair<int, int>> alReanudar;
  AlBombear([&] {
    primera = gSesionEnCurso;
    for (const auto& [s, posicion] : colocadas) alReanudar.emplace_back(s, gSesiones[s].posicion);
  });
  Boton(*d, "BGenerar")->click();
  ASSERT_GE(primera, 0) << "the resumed run searched no ring";
  EXPECT_LT(primera, fallida);
  EXPECT_EQ(alReanudar, colocadas);

  ReanudaHastaTerminar(*d, kMaxReanudaciones);
  ASSERT_TRUE(Termino(*d));
  // Only the skipped line may stay unplaced: its rings like the failed one
  // are not tried again in this run.
  for (int s = 0; s <= gUltimaSesion; ++s)
    EXPECT_TRUE(gSesiones[s].posicion >= 0 || gSesiones[s].linea == gSesiones[fallida].linea) << s;
  const auto faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
}

// The per-session limit skips the session being searched once its clock
// passes the limit; a tick between sessions skips nothing.
TEST_F(GenerarTest, ElLimitePorSesionSaltaLaSesionQueSeBusca) {
  auto d = Escuela(fixtures::Escuela::Pequena);
  d->findChild<QSpinBox*>("EdTiempoMaxSesion")->setValue(1);
  auto minuto = CadaBombeo([&] {
    ms_ += 60'001;
    d->Timer1Timer();
  });
  d->BGenerarClick();
  minuto.reset();
  EXPECT_TRUE(EnPausa(*d));
  EXPECT_NE(gTiempoFallo, 0);
  EXPECT_LT(gSesiones[gSesionEnCurso].posicion, 0);

  // Paused, the session clock stands still past the limit: a tick before
  // the stop time has passed leaves the pause as it is.
  paso_ = 0;
  ms_ += 5'000;
  d->Timer1Timer();
  EXPECT_EQ(gEstadoGeneracion, kParar);
  EXPECT_TRUE(EnPausa(*d));
}

// Esc during a run acts as Parar: the dialog stays open, and closes only
// when Salir is pressed after the run has unwound.
TEST_F(GenerarTest, EscapeDuranteLaEjecucionActuaComoParar) {
  auto d = Escuela(fixtures::Escuela::Pequena);
  AlBombear([&] {
    QTest::keyClick(d.get(), Qt::Key_Escape);
    d->close();
  });
  d->BGenerarClick();
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(d->EnCurso());
  EXPECT_EQ(gParadoPorUsuario, 1);
  EXPECT_EQ(gEstadoGeneracion, kParar);
  EXPECT_TRUE(EnPausa(*d));
  QTest::keyClick(d.get(), Qt::Key_Escape);
  EXPECT_FALSE(d->isVisible());
}

// When the timer resumes after a failure pause: strictly after the stop
// time, one second in a moving run whatever the edit says, never after
// Parar. The run resumed here has nothing to do and ends at once.
TEST_F(GenerarTest, LaReanudacionEsperaElTiempoDeParada) {
  struct Caso {
    const char* modo;
    int modoPoner, paradoPorUsuario, espera;
    bool reanuda;
  };
  const Caso casos[] = {
      {"PonerNoColocadas", 1, 0, 10'000, false}, {"PonerNoColocadas", 1, 0, 10'001, true},
      {"MoverNoCondic", 0, 0, 1'000, false},     {"MoverNoCondic", 0, 0, 1'001, true},
      {"PonerNoColocadas", 1, 1, 600'000, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.espera));
    auto d = Dialogo();
    paso_ = 0;
    gModoGeneracion = c.modo;
    gModoPoner = c.modoPoner;
    gParadoPorUsuario = c.paradoPorUsuario;
    gEstadoGeneracion = kParar;
    d->MuestraBotones(DialogoGeneracion::Botones::Pausa);
    ms_ += 5'000;  // the failure comes a while after the start
    gTiempoFallo = d->RelojTotal();
    ms_ += c.espera;
    d->Timer1Timer();
    EXPECT_EQ(Termino(*d), c.reanuda);
    EXPECT_EQ(gTiempoFallo == 0, c.reanuda);
  }
}

// ---- the seed ----

// Every session's place and choices.
std::vector<std::array<int, 3>> Plazas() {
  std::vector<std::array<int, 3>> plazas;
  for (int s = 0; s <= gUltimaSesion; ++s)
    plazas.push_back({gSesiones[s].posicion, gSesiones[s].aulaElegida, gSesiones[s].profeElegido});
  return plazas;
}

class SemillaTest : public GenerarTest {
 protected:
  struct Corrida {
    QString semilla;  // what the field shows after the run
    std::vector<std::array<int, 3>> plazas;
  };

  // A whole "PonerTodas" of the small school through a new dialog, the
  // field holding campo when Generar is pressed.
  Corrida Genera(const QString& campo) {
    gEstadoDocumento.RestauraSolucionModificada(false);  // no question to save before the fresh start
    auto d = Escuela(fixtures::Escuela::Pequena);
    Campo(*d).setText(campo);
    paso_ = 1;  // events pumped every 50 readings of the clock
    d->BGenerarClick();
    ReanudaHastaTerminar(*d, kMaxReanudaciones);
    EXPECT_TRUE(Termino(*d));
    EXPECT_TRUE(Campo(*d).isReadOnly()) << "the seed shown is the run's";
    return {Campo(*d).text(), Plazas()};
  }

  static QLineEdit& Campo(TFormGenerar& d) { return *d.findChild<QLineEdit*>("EdSemilla"); }
};

// The seed typed decides the run and stays in the field; an empty field or
// 0 asks for a new seed from the clock, which the field then shows, and
// which typed again gives the same timetable. (The runs from the clock get
// whatever seed it gives: what is checked holds for every one.)
TEST_F(SemillaTest, LaSemillaDelCampoDecideLaEjecucionYSeMuestraParaRepetirla) {
  const Corrida pedida = Genera("12345");
  EXPECT_EQ(pedida.semilla, "12345");
  EXPECT_EQ(UltimaSemillaEjecucion(), 12345u);
  EXPECT_EQ(Genera("12345").plazas, pedida.plazas);
  EXPECT_NE(Genera("54321").plazas, pedida.plazas) << "another seed, another search";

  for (const char* nueva : {"", "0"}) {
    SCOPED_TRACE(std::string("field '") + nueva + "'");
    const Corrida reloj = Genera(nueva);
    bool numero = false;
    const qulonglong semilla = reloj.semilla.toULongLong(&numero);
    ASSERT_TRUE(numero) << reloj.semilla.toStdString();
    EXPECT_GE(semilla, 1u);
    EXPECT_LE(semilla, kMaxSemillaReloj);
    EXPECT_EQ(UltimaSemillaEjecucion(), semilla);
    EXPECT_EQ(Genera(reloj.semilla).plazas, reloj.plazas) << "the seed shown replays the run";
  }

  // A new dialog asks for a new seed, and shows the last run's as its hint.
  auto d = Dialogo();
  Campo(*d).clear();
  EXPECT_EQ(Campo(*d).placeholderText(), QString::number(UltimaSemillaEjecucion()));
}

// Only a seed can be typed: digits that fit 64 bits.
TEST_F(SemillaTest, ElCampoSoloAdmiteCifrasQueCabenEnSesentaYCuatroBits) {
  auto d = Dialogo();
  QLineEdit& campo = Campo(*d);
  struct Caso {
    const char* antes;
    const char* tecleado;
    const char* despues;
  };
  const Caso casos[] = {
      {"", "12a-3 4", "1234"},
      {"", "+7", "7"},
      {"1844674407370955161", "5", "18446744073709551615"},
      {"1844674407370955161", "6", "1844674407370955161"},
      {"18446744073709551615", "0", "18446744073709551615"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.antes) + " + " + caso.tecleado);
    campo.setText(caso.antes);
    campo.setFocus();
    campo.end(false);
    QTest::keyClicks(&campo, caso.tecleado);
    EXPECT_EQ(campo.text().toStdString(), caso.despues);
  }
}

}  // namespace
}  // namespace dialogo_prueba
