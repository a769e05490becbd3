// Palvex on a real X server (Xvfb) as the planner moves sessions round and
// exchanges days: the example school opened and generated; on the group
// page the tool strip's "Permutar" opens its window, which stays open while
// three sessions of one group are clicked one by one, each click marking
// its session (the screen, with the window over the grid and the marks 1 to
// 3, left as a picture), then permuted with the window's "&Permutar"; then the tool
// strip's "Intercambiar" exchanges the second and fourth days of every
// teacher, group and room, typed into its dialog. On a fresh home folder,
// the same two days asked for while a fixed session stands in the way: the
// review names that session, and the picture of it is left beside the build.
// The change review is answered "&Poner", a room question "Cualquiera de
// las disponibles". After each command the whole timetable is checked:
// every session where it must be, every session placed, the independent
// checker finding no double booking (the review may have let a session
// onto a cell its grids advise against).
#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "dialogos_modales.h"
#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "generation/bucles.h"
#include "generation/descripcion.h"
#include "platform/qt/texto_qt.h"
#include "palvex_xvfb.h"
#include "platform/ui/recordingui.h"
#include "rejilla_xvfb.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/drawgrid.h"
#include "solutions/edicion/edicion_comun.h"
#include "solutions/edicion/intercambiar.h"
#include "solutions/edicion/permutar.h"
#include "solutions/formpermutar.h"
#include "solutions/marcosoluc.h"

namespace {

namespace fs = std::filesystem;

// The days to exchange, as the planner types them (from 1).
constexpr int kDiaUno = 2, kDiaOtro = 4;
// Time for a dialog just shown to take its size and paint.
constexpr int kEsperaPintadoMs = 300;

using PermutarXvfb = velmarin::test::CarpetaPrograma;
using velmarin::test::AnilloDeUnaLinea;
using velmarin::test::Clic;
using velmarin::test::EnPantalla;
using velmarin::test::Marco;
using velmarin::test::MuestraPagina;
using velmarin::test::PorDia;
using edicion::EsEntidad;

TDrawGrid& RejillaGrupo() { return velmarin::test::Rejilla("DrawGridGrup"); }

// The placed rings of the group shown that stand for one line each (the
// first member of a ring of that line's sessions), in the time frame shown
// and in sight.
std::vector<int> SesionesDelGrupo() {
  std::vector<int> s;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& x = gSesiones[i];
    if (x.posicion >= 0 && x.grupo == Marco().EntidadActual && x.desplSegmento == 0 && x.desplBloque == 0 &&
        PrimeraSesionAnillo(i) == i && AnilloDeUnaLinea(i) && x.marco == gMarcoVisto &&
        EnPantalla(x.posicion, RejillaGrupo()))
      s.push_back(i);
  }
  return s;
}

// Whether a session other than those of rings `salvo` meets `cumple` in
// the `largo` half-slots from `posicion`.
template <typename F>
bool Ocupado(int posicion, int largo, const std::vector<int>& salvo, F cumple) {
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& x = gSesiones[i];
    if (x.posicion < posicion || x.posicion >= posicion + largo || !EsMiembroReal(x) || !cumple(x)) continue;
    if (std::none_of(salvo.begin(), salvo.end(), [i](int s) { return MismoAnillo(s, i); })) return true;
  }
  return false;
}

// The room a member stands in: the one chosen for it, else its line's.
int AulaDe(const TSesion& x) { return EsEntidad(x.aulaElegida) ? x.aulaElegida : x.aula; }

// Whether ring a can take the cells of ring b, of its own group, without
// displacing anything or asking for a room: as long, another line, its
// teacher and its room free there, and no other session of its subject on
// that day.
bool CabeEn(int a, int b, const std::vector<int>& tres) {
  const TSesion& x = gSesiones[a];
  const TSesion& y = gSesiones[b];
  if (x.segmentos != y.segmentos || x.linea == y.linea || !EsEntidad(AulaDe(x))) return false;
  const int dia = y.posicion / PorDia() * PorDia();
  return !Ocupado(y.posicion, x.segmentos, tres, [&](const TSesion& z) { return z.profe == x.profe; }) &&
         !Ocupado(y.posicion, x.segmentos, tres, [&](const TSesion& z) { return AulaDe(z) == AulaDe(x); }) &&
         !Ocupado(dia, PorDia(), {a}, [&](const TSesion& z) { return z.asig == x.asig && z.grupo == x.grupo; });
}

// Three sessions of three lines of the group shown whose cycle (each to the
// next one's cells, the last to the first's) displaces nothing.
std::vector<int> TresDelGrupo() {
  const std::vector<int> s = SesionesDelGrupo();
  for (int a : s)
    for (int b : s)
      for (int c : s) {
        const std::vector<int> tres = {a, b, c};
        if (a < b && a < c && b != c && CabeEn(a, b, tres) && CabeEn(b, c, tres) && CabeEn(c, a, tres)) return tres;
      }
  return {};
}

// Shows the first group that has such three sessions, and returns them.
std::vector<int> MuestraGrupoConTres() {
  for (int g = 0; g < gNumGrupos; ++g) {
    Marco().LocalizaEntidad(EntidadSincro::Grupo, std::string(TextoCampo(gGrupos[g].ABREV)));
    QApplication::processEvents();
    if (Marco().EntidadActual != g) continue;
    if (std::vector<int> tres = TresDelGrupo(); !tres.empty()) return tres;
  }
  return {};
}

std::vector<int> Posiciones() {
  std::vector<int> p;
  for (int i = 0; i <= gUltimaSesion; ++i) p.push_back(gSesiones[i].posicion);
  return p;
}

// What the planner met while a command of the tool strip ran.
struct Preguntas {
  bool revision = false;  // the change review, answered "&Poner"
  int aulas = 0;          // room questions, answered "any of the free ones"
};

// Runs accion while the change review, if it shows, is answered "&Poner"
// and a room question ticks "Cualquiera de las disponibles" and accepts.
Preguntas Responde(const std::function<void()>& accion) {
  auto vistas = std::make_shared<Preguntas>();
  QPointer<QTimer> revision = PulsaCuandoAparezca("BPoner", [vistas](QWidget&) { vistas->revision = true; });
  QTimer aula;
  aula.setInterval(50);
  QObject::connect(&aula, &QTimer::timeout, [vistas] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != QLatin1String("FormSelecAula")) return;
    ++vistas->aulas;
    modal->findChild<QCheckBox*>("CBCualquiera")->setChecked(true);
    modal->findChild<QPushButton*>("BOK")->click();
  });
  aula.start();
  accion();
  QApplication::processEvents();
  Olvida(revision);
  return *vistas;
}

void PulsaHerramienta(const char* herramienta) {
  QAbstractButton* b = MainForm->Paneles().Boton(QString::fromLatin1(herramienta));
  EXPECT_TRUE(b && b->isVisible()) << herramienta;
  if (b) QTest::mouseClick(b, Qt::LeftButton);
}

// Clicks a button of the tool strip; its dialog, once shown, gets `antes`
// and then the click on its button `boton`; the questions as Responde.
Preguntas Herramienta(const char* herramienta, const char* boton, std::function<void(QWidget&)> antes = {}) {
  QPointer<QTimer> dialogo = PulsaCuandoAparezca(boton, std::move(antes));
  const Preguntas vistas = Responde([herramienta] { PulsaHerramienta(herramienta); });
  EXPECT_FALSE(dialogo) << boton << " was never shown";
  Olvida(dialogo);
  return vistas;
}

// The planner clicks into a box, selects what it holds and types over it.
void Teclea(QWidget* caja, const char* texto) {
  ASSERT_NE(caja, nullptr);
  QTest::mouseClick(caja, Qt::LeftButton);
  QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(caja, QString::fromLatin1(texto));
}

void Permuta() {
  const std::vector<int> r = MuestraGrupoConTres();
  ASSERT_EQ(r.size(), 3u) << "no group with three sessions that can go round";
  std::vector<int> esperadas = Posiciones();
  std::vector<int> p;
  for (int s : r) p.push_back(gSesiones[s].posicion);
  // Every member goes as far into the next one's cells as it stood in its own.
  for (int k = 0; k < 3; ++k)
    RecorreAnillo(r[k], [&](int m, const TSesion& x) {
      esperadas[m] = p[(k + 1) % 3] + x.posicion - p[k];
      return true;
    });

  // The command starts on the first one's cell; its window stays open, on
  // top of the timetable and holding nothing else, while each click into
  // the grid marks the session clicked.
  const std::vector<int> antesDeMarcar = Posiciones();
  Clic(gSesiones[r[0]].posicion, Qt::LeftButton, RejillaGrupo());
  PulsaHerramienta("SpeedButtonPermutar");
  QApplication::processEvents();
  const QPointer<TFormPermutar> ventana = FormPermutar;
  ASSERT_TRUE(ventana) << "the window did not open";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  for (std::size_t k = 0; k < r.size(); ++k) {
    Clic(gSesiones[r[k]].posicion, Qt::LeftButton, RejillaGrupo());
    ASSERT_TRUE(ventana) << "click " << k + 1 << " closed the window";
    EXPECT_TRUE(ventana->isVisible()) << "click " << k + 1 << " hid the window";
    EXPECT_EQ(gPermutacion[k + 1].sesion, r[k]) << "click " << k + 1;
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(gPermutacion[k + 1].sesion, r[k]);
    EXPECT_EQ(gPermutacion[k + 1].posicion, p[k]);
  }
  EXPECT_EQ(gPermutacion[4].sesion, -1);
  EXPECT_EQ(Posiciones(), antesDeMarcar) << "a marking click moves nothing";
  const TListaPermutacion pintadas = Marco().EstadoVista().Permutacion;
  EXPECT_EQ(std::vector<int>(pintadas.begin() + 1, pintadas.begin() + 4), r) << "the painter gets the marks";
  velmarin::test::CapturaPantalla(CAPTURA_PERMUTAR);

  // The window's "&Permutar". The review, when a moved subject breaks its
  // alternation, is answered "&Poner"; nothing is displaced.
  const Preguntas vistas = Responde([&ventana] { ventana->findChild<QPushButton*>("BPermutar")->click(); });
  EXPECT_EQ(vistas.aulas, 0) << "each one's room is free there";
  EXPECT_EQ(Posiciones(), esperadas);
  EXPECT_EQ(gPermutacion[1].sesion, -1) << "an applied permutation empties the list";
  EXPECT_TRUE(QTest::qWaitFor([&ventana] { return !ventana; })) << "an applied permutation ends the command";
  EXPECT_EQ(gSolucionModificada, 1);
  EXPECT_EQ(CuentaSinColocar(), 0);
  velmarin::test::EsperaSinChoques();
}

// The exchange dialog asked for days kDiaUno and kDiaOtro of everyone.
void PideDias(QWidget& d) {
  Teclea(d.findChild<QSpinBox*>("EdDia1"), std::to_string(kDiaUno).c_str());
  Teclea(d.findChild<QSpinBox*>("EdDia2"), std::to_string(kDiaOtro).c_str());
  // The group shown is the group filter: the planner widens it to all.
  Teclea(d.findChild<QComboBox*>("wwDBLookupComboDlgGrupos")->lineEdit(), "*");
}

// Days kDiaUno and kDiaOtro swap for every teacher, group and room: each
// session of one goes to the same hour of the other, nothing else moves.
void IntercambiaDias() {
  const int uno = kDiaUno - 1, otro = kDiaOtro - 1;
  ASSERT_GT(gNumDias, otro);
  // The command starts from a cell of the grid.
  const std::vector<int> enLaRejilla = SesionesDelGrupo();
  ASSERT_FALSE(enLaRejilla.empty());
  Clic(gSesiones[enLaRejilla.front()].posicion, Qt::LeftButton, RejillaGrupo());
  std::vector<int> esperadas = Posiciones();
  int enLosDias = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const int p = esperadas[i];
    if (p < 0 || !EsMiembroReal(gSesiones[i])) continue;
    const int dia = p / PorDia();
    if (dia != uno && dia != otro) continue;
    ASSERT_EQ(gSesiones[i].flags & TSesion::kFijada, 0) << "session " << i << " is fixed";
    esperadas[i] = (dia == uno ? otro : uno) * PorDia() + p % PorDia();
    ++enLosDias;
  }
  ASSERT_GT(enLosDias, 0);

  const Preguntas vistas = Herramienta("SpeedButtonIntercambiar", "BOKdh", PideDias);
  EXPECT_EQ(gPeticionIntercambio.dia1, uno);
  EXPECT_EQ(gPeticionIntercambio.dia2, otro);
  EXPECT_EQ(gPeticionIntercambio.hora1, -1);
  EXPECT_EQ(gPeticionIntercambio.hora2, -1);
  EXPECT_EQ(gPeticionIntercambio.profes, "*");
  EXPECT_EQ(gPeticionIntercambio.grupos, "*");
  EXPECT_EQ(gPeticionIntercambio.aulas, "*");
  EXPECT_EQ(vistas.aulas, 0) << "every room of the other day is free: two-hour blocks keep both their rooms";
  EXPECT_EQ(Posiciones(), esperadas) << enLosDias << " sessions on the two days";
  EXPECT_EQ(CuentaSinColocar(), 0);
  velmarin::test::EsperaSinChoques();
}

// The example opened and generated, its solution frame on the group page.
void GeneraYMuestraGrupos(const fs::path& ejemplo, platform::RecordingUi& ui) {
  velmarin::test::AbreEjemplo(ejemplo);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  velmarin::test::GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  velmarin::test::ActivaMarco(Marco(), MainForm->Paneles().PanelSBSoluc);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  MuestraPagina(Marco(), "TabGrupo");
  ui.clear();
}

void PermutaEIntercambia(const fs::path& ejemplo, platform::RecordingUi& ui) {
  GeneraYMuestraGrupos(ejemplo, ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  Permuta();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  IntercambiaDias();
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// A ring on day kDiaOtro, fixed, whose group has another ring at the same
// hour of day kDiaUno; -1 when none.
int FijaEnElCamino() {
  const int uno = kDiaUno - 1, otro = kDiaOtro - 1;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& x = gSesiones[i];
    if (x.posicion < 0 || !EsMiembroReal(x) || PrimeraSesionAnillo(i) != i || x.posicion / PorDia() != otro) continue;
    const int enfrente = uno * PorDia() + x.posicion % PorDia();
    for (int j = 0; j <= gUltimaSesion; ++j)
      if (gSesiones[j].posicion == enfrente && EsMiembroReal(gSesiones[j]) && gSesiones[j].grupo == x.grupo) return i;
  }
  return -1;
}

// The two days asked for while a fixed session stands in the way: the
// review says which session it is and that nothing can be done, and
// "&No poner" leaves every session where it was.
void IntercambioRechazado() {
  const int fija = FijaEnElCamino();
  ASSERT_GE(fija, 0) << "no fixed session can stand in the way";
  RecorreAnillo(fija, [](int, TSesion& m) {
    m.flags |= TSesion::kFijada;
    return true;
  });
  const std::vector<int> enLaRejilla = SesionesDelGrupo();
  ASSERT_FALSE(enLaRejilla.empty());
  Clic(gSesiones[enLaRejilla.front()].posicion, Qt::LeftButton, RejillaGrupo());
  const std::vector<int> antes = Posiciones();
  QStringList lineas;
  AlAparecer("FormVerCambios", [&lineas](QWidget& d) {
    QTest::qWait(kEsperaPintadoMs);
    auto* lista = d.findChild<QListWidget*>("ListBox");
    ASSERT_NE(lista, nullptr);
    for (int i = 0; i < lista->count(); ++i) lineas << lista->item(i)->text();
    EXPECT_FALSE(d.findChild<QPushButton*>("BPoner")->isVisible()) << "an impossible exchange cannot be made";
    // The picture shows the end of the review: the reason, selected, and
    // the refusal under it.
    const QList<QListWidgetItem*> motivo =
        lista->findItems(QStringLiteral("Es necesario desplazar una sesión fija"), Qt::MatchStartsWith);
    if (!motivo.isEmpty()) lista->setCurrentItem(motivo.back());
    lista->scrollToBottom();
    QTest::qWait(kEsperaPintadoMs);
    EXPECT_TRUE(d.grab().save(QStringLiteral(CAPTURA_RECHAZADO)));
    d.findChild<QPushButton*>("BNoPoner")->click();
  });
  const Preguntas vistas = Herramienta("SpeedButtonIntercambiar", "BOKdh", PideDias);
  EXPECT_FALSE(vistas.revision);
  ASSERT_FALSE(lineas.isEmpty()) << "the review never showed";
  char descripcion[kTamDescripcion];
  DescribeSesion(gSesiones[fija], descripcion);
  const QString motivo = QStringLiteral("Es necesario desplazar una sesión fija: (%1)").arg(DeCp1252(descripcion));
  EXPECT_TRUE(lineas.contains(motivo)) << lineas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lineas.back(), QStringLiteral("¡¡¡Imposible efectuar cambios!!!."));
  EXPECT_EQ(Posiciones(), antes);
  velmarin::test::EsperaSinChoques();
}

class IntercambioXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
};

TEST_F(IntercambioXvfb, UnIntercambioDeDiasRechazadoNombraLaSesionFija) {
  EXPECT_EQ(velmarin::test::RecorreEjemplo(carpeta_, ui_,
                                           [this](const fs::path& ejemplo) {
                                             GeneraYMuestraGrupos(ejemplo, ui_);
                                             ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                             IntercambioRechazado();
                                             EXPECT_TRUE(ui_.messages().empty());
                                           }),
            0);
}

TEST_F(PermutarXvfb, PermutarTresSesionesEIntercambiarDosDias) {
  EXPECT_EQ(velmarin::test::RecorreEjemplo(carpeta_, ui_,
                                           [this](const fs::path& ejemplo) { PermutaEIntercambia(ejemplo, ui_); }),
            0);
}

}  // namespace
