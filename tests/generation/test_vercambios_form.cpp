// The change review dialog, offscreen: the result of every button and of the
// close box in both modes, paging through stored combinations, which buttons
// each mode shows, and the mini timetables as painted.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "engine/nombresdias.h"
#include "generation/dialogos/formvercambios.h"
#include "generation/vercambios.h"
#include "platform/text/cp1252.h"
#include "platform/ui/recordingui.h"
#include "test_vercambios_escuela.h"

namespace vercambios_prueba {
namespace {

using Accion = std::function<void(TFormVerCambios&)>;

// Looks the button up by its object name, so the names set in the dialog are part of what these
// tests rely on. findChild gives null for an unknown name, and the callers dereference the result
// straight away.
QPushButton* Boton(TFormVerCambios& f, const char* nombre) { return f.findChild<QPushButton*>(nombre); }
QString Texto(TFormVerCambios& f, const char* nombre) { return f.findChild<QLabel*>(nombre)->text(); }

// Builds an action that clicks the named buttons in order. The list is captured by value because
// the action runs later, from a timer, when the caller's temporary is no longer a good thing to
// refer to.
Accion Pulsa(std::vector<const char*> botones) {
  return [botones](TFormVerCambios& f) {
    for (const char* b : botones) Boton(f, b)->click();
  };
}

class FormVerCambiosTest : public EscuelaCambiosTest {
 protected:
  // Rows 0 to 3 of gCombinaciones are filled, so the last one is row 3 and placing it is expected
  // to return -3.
  static constexpr int kStored = 4;

  void SetUp() override {
    EscuelaCambiosTest::SetUp();
    // Sessions 0 and 1 are placed at the same half-slots that rows 0, 1 and 3 give as origin.
    // Session 3 stays unplaced, which is why its move has origin -1.
    Coloca(0, Ranura(0, 0));
    Coloca(1, Ranura(0, 1));
    // Combinations 0..3, each moving one ring somewhere else; 2 moves the
    // connection ring.
    Mueve(0, 0, Ranura(0, 2), Ranura(0, 0));
    Mueve(1, 1, Ranura(1, 1), Ranura(0, 1));
    // Only session 3 gets a move here. Its ring partner, session 4, is reached through siguiente,
    // and the grid tests count on it appearing too.
    Mueve(2, 3, Ranura(2, 0), -1);
    Mueve(3, 0, Ranura(4, 5), Ranura(0, 0));
    // The scores are 10, 11, 12 and 13, all different, so the value on screen tells which row is
    // shown. The 50 of kFilaEstadoActual stands apart as the score of the present timetable.
    for (int c = 0; c < kStored; ++c) gCombinaciones[c].puntuacion = 10.0f + c;
    gCombinaciones[kFilaEstadoActual].puntuacion = 50;
    gNumCombinaciones = kStored;
  }
  void TearDown() override {
    // Normally null by now, and then delete does nothing. It matters when a test ends with the
    // dialog still there, and it goes before the base class takes the school down.
    delete FormVerCambios;
    FormVerCambios = nullptr;
    gNumCombinaciones = 0;
    EscuelaCambiosTest::TearDown();
  }

  // Shows the review in modo; accion runs once the dialog is up.
  int Revisa(int modo, const Accion& accion, const std::function<void(TFormVerCambios&)>& antes = {}) {
    // The dialog goes into the global FormVerCambios, where MuestraCambios finds it. The tests
    // expect that global to be null again afterwards, so the form must not be used once this
    // method returns.
    auto* form = new TFormVerCambios;
    FormVerCambios = form;
    if (antes) antes(*form);
    // The timer fires only when an event loop runs, which is the one of the open dialog. With form
    // as its context, the call is dropped if the form dies first. If the action leaves the dialog
    // open, done() ends it so the test can go on.
    QTimer::singleShot(0, form, [form, accion] {
      accion(*form);
      if (form->isVisible()) form->done(TFormVerCambios::kResultadoNoPoner);  // never hang
    });
    return MuestraCambios(modo);
  }

  // Declared before instalada_, which keeps to this object: members are built in this order and
  // destroyed in reverse, so ui_ outlives its installation.
  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
};

// In search mode, placing returns the current row with its sign changed: the first gives 0 and two
// steps forward give -2. Not placing gives 2 and stopping gives 3, while closing the window or
// pressing escape counts as not placing.
TEST_F(FormVerCambiosTest, ModoBusquedaDevuelveLoQueCadaBotonPide) {
  struct Caso {
    const char* nombre;
    Accion accion;
    int esperado;
  };
  const std::vector<Caso> casos = {
      {"poner la mejor", Pulsa({"BPoner"}), 0},
      {"poner la tercera", Pulsa({"BSiguiente", "BSiguiente", "BPoner"}), -2},
      {"ultima", Pulsa({"BUltima", "BPoner"}), -(kStored - 1)},
      {"siguiente en la ultima no cambia", Pulsa({"BUltima", "BSiguiente", "BPoner"}), -(kStored - 1)},
      {"anterior en la primera no cambia", Pulsa({"BAnterior", "BPoner"}), 0},
      {"primera tras avanzar", Pulsa({"BSiguiente", "BPrimera", "BPoner"}), 0},
      {"no poner", Pulsa({"BNoPoner"}), 2},
      {"alto", Pulsa({"BAlto"}), 3},
      {"cerrar la ventana", [](TFormVerCambios& f) { f.close(); }, 2},
      {"escape", [](TFormVerCambios& f) { f.reject(); }, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The cases share the global state, so each opening has to start again from the first row: the
    // case that clicks only BAnterior and BPoner expects 0 although the one before it ended on row
    // 3.
    EXPECT_EQ(Revisa(2, c.accion), c.esperado);
    EXPECT_EQ(FormVerCambios, nullptr);
  }
}

TEST_F(FormVerCambiosTest, ModoBusquedaMuestraValoracionYMovimientosDeLaCombinacionActual) {
  // The texts are copied out while the dialog is up, because its widgets are gone when Revisa
  // returns.
  QString combinaciones, actual, valor, valor0, asig, destino;
  std::string estado;
  Revisa(2, [&](TFormVerCambios& f) {
    estado = ui_.lastStatus();
    // Moves on to row 1: score 11, and LEN going to Ranura(1, 1), the second hour of Tuesday,
    // hence "MARTES(2.0)" below.
    Boton(f, "BSiguiente")->click();
    combinaciones = Texto(f, "LCombinaciones");
    actual = Texto(f, "LActual");
    valor = Texto(f, "labValor");
    valor0 = Texto(f, "labValor0");
    auto* tabla = f.findChild<QTableWidget*>("StringGridCambios");
    asig = tabla->item(1, 1)->text();
    destino = tabla->item(1, 9)->text();
    EXPECT_EQ(tabla->item(0, 0)->text(), QString::fromUtf8("Nº"));
    // Row 0 of the table is the heading and this combination has a single move, so the second data
    // row holds no item at all.
    EXPECT_EQ(tabla->item(2, 0), nullptr);
    EXPECT_FALSE(f.findChild<QListWidget*>("ListBox")->isVisibleTo(&f));
    EXPECT_FALSE(Boton(f, "BPonerDesplazadas")->isVisibleTo(&f));
    EXPECT_TRUE(Boton(f, "BAlto")->isVisibleTo(&f));
  });
  EXPECT_EQ(estado, " - Trabajando . . .");
  EXPECT_EQ(combinaciones, "Combinaciones:  4");
  EXPECT_EQ(actual, "Actual:  2");
  EXPECT_EQ(valor, "11.0");
  EXPECT_EQ(valor0, "50.0");
  EXPECT_EQ(asig, "LEN");
  EXPECT_EQ(destino, "MARTES(2.0)");
  int sonidos = 0;
  // The comparison adds 1 for each sound event and 0 for the rest. Two sounds are expected over
  // the whole review, and the status text must be empty once it closes.
  for (const auto& e : ui_.events()) sonidos += e.kind == platform::RecordingUi::Event::Sound;
  EXPECT_EQ(sonidos, 2);
  EXPECT_EQ(ui_.lastStatus(), "");
}

// A caption without a name is out of reach of the language files: another
// language would still show it in Spanish.
TEST_F(FormVerCambiosTest, CadaTextoFijoTieneNombreParaTraducirse) {
  TFormVerCambios f;
  for (const QLabel* l : f.findChildren<QLabel*>()) {
    // Labels with no text yet have nothing to translate, so they may go without a name.
    if (l->text().isEmpty()) continue;
    EXPECT_FALSE(l->objectName().isEmpty()) << l->text().toStdString();
  }
  EXPECT_EQ(Texto(f, "LHuecosProfes"), QString::fromUtf8("Huecos en Profesores"));
  EXPECT_EQ(Texto(f, "LOrigenDestino"), QString::fromUtf8("Origen y destino"));
}

TEST_F(FormVerCambiosTest, RevisaCombinacionesCreaElDialogoConSuDuenoYLoLibera) {
  QWidget dueno;
  QWidget* padre = nullptr;
  // FormVerCambios does not exist yet, since RevisaCombinaciones creates it, so the owner serves
  // as the timer's context and the global is read only when the timer fires.
  QTimer::singleShot(0, &dueno, [&] {
    padre = FormVerCambios->parentWidget();
    Boton(*FormVerCambios, "BSiguiente")->click();
    Boton(*FormVerCambios, "BPoner")->click();
  });
  // One step forward from the first row and then placing gives row 1, returned as -1.
  EXPECT_EQ(RevisaCombinaciones(&dueno), -1);
  EXPECT_EQ(padre, &dueno);
  EXPECT_EQ(FormVerCambios, nullptr);
  EXPECT_TRUE(dueno.findChildren<TFormVerCambios*>().isEmpty());
}

// Mode 1: the manual change of row 200 with the trial's messages.
class ManualTest : public FormVerCambiosTest {
 protected:
  int Manual(const Accion& accion, int movimientos, int imposible) {
    // The moves are identical because the tests that use this look at how many there are. Mueve
    // appends, so a test that needs an exact number clears the rows before calling again.
    for (int i = 0; i < movimientos; ++i) Mueve(kFilaMovimientos, 0, Ranura(0, 2), -1);
    // The flag and the messages go in before the dialog is shown, so that it opens with its
    // buttons and list already decided by them.
    return Revisa(1, accion, [imposible](TFormVerCambios& f) {
      f.revision.imposible = imposible;
      AnadeMensaje(f.revision, "Para poner");
      AnadeMensaje(f.revision, "Celda prohibida para el grupo 1A");
    });
  }
};

TEST_F(ManualTest, ModoManualDevuelveLoQueCadaBotonPide) {
  EXPECT_EQ(Manual(Pulsa({"BPoner"}), 1, 0), kFilaManual);
  EXPECT_EQ(Manual(Pulsa({"BNoPoner"}), 1, 0), 2);
  EXPECT_EQ(Manual([](TFormVerCambios& f) { f.close(); }, 1, 0), 2);
  // Without this, moves added by the calls above could count towards the three wanted here.
  LimpiaCombinaciones(1);
  EXPECT_EQ(Manual(Pulsa({"BPonerDesplazadas"}), 3, 0), 6);
}

TEST_F(ManualTest, BotonesSegunMovimientosEImposible) {
  struct Caso {
    const char* nombre;
    int movimientos, imposible;
    bool poner, desplazadas;
  };
  // Placing with the displaced sessions is offered with three moves but not with two. When
  // imposible is set both ways of placing disappear, even with three moves.
  const std::vector<Caso> casos = {
      {"dos movimientos", 2, 0, true, false},
      {"tres movimientos", 3, 0, true, true},
      {"imposible", 3, 1, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    LimpiaCombinaciones(1);
    Manual(
        [&](TFormVerCambios& f) {
          EXPECT_EQ(Boton(f, "BPoner")->isVisibleTo(&f), c.poner);
          EXPECT_EQ(Boton(f, "BPonerDesplazadas")->isVisibleTo(&f), c.desplazadas);
          EXPECT_TRUE(Boton(f, "BNoPoner")->isVisibleTo(&f));
          for (const char* oculto : {"BAlto", "BPrimera", "BAnterior", "BSiguiente", "BUltima"})
            EXPECT_FALSE(Boton(f, oculto)->isVisibleTo(&f)) << oculto;
          EXPECT_FALSE(f.findChild<QTableWidget*>("StringGridCambios")->isVisibleTo(&f));
          auto* lista = f.findChild<QListWidget*>("ListBox");
          // A failed ASSERT leaves only this lambda, so the timer in Revisa still closes the
          // dialog.
          ASSERT_EQ(lista->count(), 2);
          EXPECT_EQ(lista->item(1)->text(), "Celda prohibida para el grupo 1A");
          EXPECT_EQ(gCombinacionActual, kFilaManual);
        },
        c.movimientos, c.imposible);
  }
}

// The whole of every line of the list shows, the last one (why a change is
// impossible) too, without a scroll sideways.
TEST_F(ManualTest, LaListaMuestraEnteraLaUltimaRazon) {
  LimpiaCombinaciones(1);
  int visible = 0, necesita = 0;
  QString ultima;
  Revisa(
      1,
      [&](TFormVerCambios& f) {
        auto* lista = f.findChild<QListWidget*>("ListBox");
        ultima = lista->item(lista->count() - 1)->text();
        // The viewport leaves out the frame and any scroll bar, so it is the width really left for
        // text, to be compared with the widest line's size hint.
        visible = lista->viewport()->width();
        necesita = lista->sizeHintForColumn(0);
      },
      [](TFormVerCambios& f) {
        f.revision.imposible = 1;
        AnadeMensaje(f.revision, "Para poner");
        AnadeMensaje(f.revision, platform::utf8ToCp1252("La sesión de Matemáticas del grupo 1A no cabe en la hora elegida"));
        AnadeMensaje(f.revision, platform::utf8ToCp1252("¡¡¡Imposible efectuar cambios!!!."));
      });
  EXPECT_EQ(ultima, QStringLiteral("¡¡¡Imposible efectuar cambios!!!."));
  // Guards the next check, which would pass for nothing if the list gave no width.
  EXPECT_GT(necesita, 0);
  EXPECT_GE(visible, necesita);
}

// ---- The mini timetables ----

class RejillasTest : public FormVerCambiosTest {
 protected:
  // The review prepared in mode 2 on combination c, not shown.
  TFormVerCambios& Prepara(int c) {
    form_ = std::make_unique<TFormVerCambios>();
    form_->Prepara(2);
    // Writing the global does not touch the form by itself, so Actualiza has to come after it to
    // rebuild the view for row c.
    gCombinacionActual = c;
    form_->Actualiza();
    return *form_;
  }
  static QImage Pinta(RejillaCambios& r) {
    QImage imagen(r.size(), QImage::Format_RGB32);
    // Black is none of the expected colours, so a cell the grid fails to paint cannot pass for a
    // white one.
    imagen.fill(Qt::black);
    r.render(&imagen);
    return imagen;
  }
  // A pixel near the lower right corner of a cell, clear of its text.
  static QColor Color(const QImage& imagen, const QRect& celda, int abajo = 1) {
    // abajo counts pixels up from the bottom edge, which lets a test sample the upper half of a
    // cell as well.
    return imagen.pixelColor(celda.right() - 1, celda.bottom() - abajo);
  }
  std::unique_ptr<TFormVerCambios> form_;
};

TEST_F(RejillasTest, UnaRejillaPorEntidadTocadaConSuTitulo) {
  TFormVerCambios& f = Prepara(2);  // the connection ring: two teachers
  ASSERT_EQ(f.Rejillas(TipoEntidad::Profe).size(), 2u);
  // A tag is a base for the kind of entity plus its index: 1000 for teachers, 3000 for rooms.
  // Grids follow the index and not the ring: session 3 uses A2 and session 4 uses A1, yet A2 comes
  // second.
  EXPECT_EQ(f.Rejillas(TipoEntidad::Profe)[0]->Tag(), 1000 + kGARCIA);
  EXPECT_EQ(f.Rejillas(TipoEntidad::Profe)[1]->Tag(), 1000 + kPEREZ);
  EXPECT_EQ(f.Rejillas(TipoEntidad::Grupo).size(), 2u);
  EXPECT_EQ(f.Rejillas(TipoEntidad::Aula)[1]->Tag(), 3000 + kA2);
  const GeometriaRejilla g = GeometriaRejilla::Actual();
  // For six hours the height is 13 * 6 + 21 = 99 pixels; the width is five day columns plus 28.
  EXPECT_EQ(f.Rejillas(TipoEntidad::Profe)[0]->size(), QSize(5 * g.anchoColumna + 28, 13 * 6 + 21));
  EXPECT_EQ(g.altoFila, 12);
  QStringList titulos;
  for (QLabel* l : f.findChildren<QLabel*>())
    if (l->text().startsWith(" (")) titulos << l->text();
  // Sorted because the order of findChildren is not what is being tested.
  titulos.sort();
  EXPECT_EQ(titulos, (QStringList{" (GARCIA)-Luis Garcia", " (PEREZ)-Eva Perez"}));
  // Row 0 moves only MAT, so going back to it must drop both earlier grids and leave the one of
  // LOPEZ.
  f.findChild<QPushButton*>("BPrimera")->click();
  ASSERT_EQ(f.Rejillas(TipoEntidad::Profe).size(), 1u);
  EXPECT_EQ(f.Rejillas(TipoEntidad::Profe)[0]->Tag(), 1000 + kLOPEZ);
}

// Each day's heading is its whole name, and it fits its column in the
// grid's own font: "MIERCOLES", not "MIER".
TEST_F(RejillasTest, LasCabecerasDeLosDiasCabenEnterasEnSuColumna) {
  TFormVerCambios& f = Prepara(0);
  const RejillaCambios& r = *f.Rejillas(TipoEntidad::Profe)[0];
  const GeometriaRejilla g = GeometriaRejilla::Actual();
  QFont fuente("Arial");
  fuente.setPointSize(7);
  const QFontMetrics medida(fuente);
  for (int d = 0; d < gNumDias; ++d) {
    const QString dia = QString::fromLatin1(gNombresDias[d]);
    EXPECT_EQ(CabeceraDia(d), gNombresDias[d]);
    // Celda takes column and then row, both counting the headings, so day d is column d + 1 and
    // row 0 holds its name. One pixel more than the text is asked for.
    EXPECT_LE(medida.horizontalAdvance(dia) + 1, g.Celda(d + 1, 0).width()) << dia.toStdString();
    EXPECT_LE(g.Celda(d + 1, 0).right(), r.width()) << dia.toStdString();
  }
}

TEST_F(RejillasTest, ColoresDeOrigenDestinoYLibre) {
  TFormVerCambios& f = Prepara(0);  // MAT leaves Monday 1 for Monday 3
  RejillaCambios& r = *f.Rejillas(TipoEntidad::Profe)[0];
  const QImage imagen = Pinta(r);
  const GeometriaRejilla g = GeometriaRejilla::Actual();
  EXPECT_EQ(Color(imagen, g.Celda(1, 1)), QColor(0x00, 0xFF, 0x00));  // origin: lime
  EXPECT_EQ(Color(imagen, g.Celda(1, 3)), QColor(0x00, 0xFF, 0xFF));  // destination: aqua
  EXPECT_EQ(Color(imagen, g.Celda(2, 1)), QColor(Qt::white));
  EXPECT_EQ(Color(imagen, g.Celda(5, 6)), QColor(Qt::white));
}

TEST_F(RejillasTest, OrigenYDestinoEnAmarillo) {
  // Adds a second move to row 0. Both sessions belong to 1A, so they share one grid, where
  // Monday's first hour is MAT's origin and FIS's destination at once, and the fifth hour is only
  // an origin.
  Mueve(0, 2, Ranura(0, 0), Ranura(0, 4));  // FIS of group 1A into the slot MAT leaves
  TFormVerCambios& f = Prepara(0);
  const auto& grupos = f.Rejillas(TipoEntidad::Grupo);
  ASSERT_EQ(grupos.size(), 1u);
  const QImage imagen = Pinta(*grupos[0]);
  const GeometriaRejilla g = GeometriaRejilla::Actual();
  EXPECT_EQ(Color(imagen, g.Celda(1, 1)), QColor(0xFF, 0xFF, 0x00));
  EXPECT_EQ(Color(imagen, g.Celda(1, 5)), QColor(0x00, 0xFF, 0x00));
}

TEST_F(RejillasTest, MediaHoraPartidaEnDosMitades) {
  gMediasHoras = 1;
  LimpiaCombinaciones(0);
  // One half-slot long. Ranura(1, 0) + 1 is 13, the odd half of the hour, so only the lower part
  // of the cell may be coloured.
  gSesiones[0].longitud = 1;
  Mueve(0, 0, Ranura(1, 0) + 1, -1);  // only the second half of Tuesday's first hour
  TFormVerCambios& f = Prepara(0);
  RejillaCambios& r = *f.Rejillas(TipoEntidad::Profe)[0];
  const GeometriaRejilla g = GeometriaRejilla::Actual();
  EXPECT_EQ(g.altoFila, 24);
  // Each hour row grows by 12 pixels in half-hour mode: 99 + 72 = 171.
  EXPECT_EQ(r.height(), 13 * 6 + 21 + 12 * 6);
  const QImage imagen = Pinta(r);
  const QRect celda = g.Celda(2, 1);
  EXPECT_EQ(Color(imagen, celda, celda.height() / 2 + 1), QColor(Qt::white));  // upper half
  EXPECT_EQ(Color(imagen, celda), QColor(0x00, 0xFF, 0xFF));                   // lower half
}

// More touched teachers than the review has room for: it shows the first
// hundred and nothing overflows.
TEST_F(RejillasTest, CientoCincuentaProfesoresDanCienRejillas) {
  LimpiaCombinaciones(0);
  constexpr int kSesiones = 150;
  for (int i = 0; i < kSesiones; ++i) {
    Sesion(10 + i, 0);
    // Teachers 1 to 150, one per session, so the hundred grids kept are those of teachers 1 to 100
    // and the last tag is 1100.
    gSesiones[10 + i].profe = 1 + i;
    Mueve(0, 10 + i, Ranura(0, 0), -1);
  }
  gUltimaSesion = 10 + kSesiones;
  TFormVerCambios& f = Prepara(0);
  EXPECT_EQ(static_cast<int>(f.Rejillas(TipoEntidad::Profe).size()), kMaxEntidadesRevision);
  f.resize(1200, 800);
  // Called by hand because Qt holds back the resize event of a widget that is not shown.
  f.FormResize();
  EXPECT_EQ(f.Rejillas(TipoEntidad::Profe)[99]->Tag(), 1100);
}

TEST_F(RejillasTest, SinSitioParaUnaColumnaNoSeMueveNinguna) {
  TFormVerCambios& f = Prepara(2);
  auto* paginas = f.findChild<QTabWidget*>("PageControl");
  paginas->setFixedWidth(100);  // narrower than one grid + 30
  RejillaCambios* segunda = f.Rejillas(TipoEntidad::Profe)[1];
  // A position the layout would not choose, so that any move by FormResize shows.
  segunda->move(7, 9);
  f.FormResize();
  EXPECT_EQ(segunda->pos(), QPoint(7, 9));
  // Just enough for two columns, each a grid plus 10 pixels, with 20 to spare. The second grid
  // then goes to the second column of the first row.
  paginas->setFixedWidth(2 * (GeometriaRejilla::Actual().anchoRejilla + 10) + 20);
  f.FormResize();
  EXPECT_EQ(segunda->pos(), QPoint(GeometriaRejilla::Actual().anchoRejilla + 10, 20));
}

}  // namespace
}  // namespace vercambios_prueba
