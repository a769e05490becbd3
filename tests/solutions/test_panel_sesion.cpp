// The session panel docked beside a real solution frame of Palvex,
// offscreen, over the small example school placed whole: a click in the
// teacher grid shows the session, the panel's buttons cut, paste and
// reassign it, free texts are written and removed, the room box lists free
// rooms first, and the connection grid is grabbed and probed.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "../platform/dbase/support.h"
#include "app/cableado.h"
#include "database/datamod.h"
#include "database/errores.h"
#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/pruebas.h"
#include "engine/regenera.h"
#include "engine/textoslibres.h"
#include "engine/validacion_enlaces.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "marco_escuela.h"
#include "platform/qt/texto_qt.h"
#include "resumen_esperado.h"
#include "shell/config/configuracion.h"
#include "shell/paneles.h"
#include "solutions/combo_lista.h"
#include "solutions/datos/vista.h"
#include "solutions/dgconex.h"
#include "solutions/drawgrid.h"
#include "solutions/edicion/sesion_escrita.h"
#include "solutions/infosesion.h"
#include "solutions/marcosoluc.h"
#include "solutions/servicios.h"
#include "test_ventana_comun.h"

namespace {


// Presses the named button of the first modal dialog that shows within a
// few seconds, once.
void PulsaCuandoAparezca(const char* boton) {
  // Call this before the click that opens the dialog: the timer has to be running already when the
  // dialog's own event loop takes over. The timer belongs to qApp, so it outlives this function,
  // and only the pointer boton is kept, so pass a string literal.
  auto* reloj = new QTimer(qApp);
  reloj->setInterval(20);
  // Gives up after five seconds, so a dialog that never shows leaves no timer polling. With reloj
  // as context object, this shot is dropped if the timer has already been deleted.
  QTimer::singleShot(5000, reloj, [reloj] {
    reloj->stop();
    reloj->deleteLater();
  });
  QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, boton] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* b = modal ? modal->findChild<QPushButton*>(QString::fromLatin1(boton)) : nullptr;
    // No modal window, no such button in it, or a button still hidden: keep polling at the next
    // tick.
    if (!b || !b->isVisible()) return;
    // Stopped before the click, since the click may run further events and a new tick would press
    // again. Deletion is deferred because this runs inside the timer's own signal.
    reloj->stop();
    reloj->deleteLater();
    b->click();
  });
  reloj->start();
}

// Drives the panel through the grid: SesionDelProfe picks a session, Centro turns its position
// into a point, Pulsa clicks there and Panel gives the form to inspect. Comprueba then checks the
// whole timetable after an edit.
class PanelSesionTest : public MarcoColocadoTest {
 protected:
  PanelSesionTest() : MarcoColocadoTest({1200, 1000}) {}

  // Looked up afresh on each call; null while there is no panel or when the form is of another
  // class.
  static TFormInfoSesion* Panel() { return qobject_cast<TFormInfoSesion*>(FormInfoSesion.data()); }

  QPoint Centro(int posicion) {
    // Each hour takes two positions, so a day spans gHorasDia * 2. With 6 hours a day, position 14
    // gives day 14 / 12 + 1 = 2 and remainder 2; with K = 0 and Paso = 2 the row is 2 / 2 + 1 = 2.
    // The + 1 makes the first day column and the first row index 1.
    const int porDia = gHorasDia * 2;
    const TGeometriaRejilla& g = rejilla_->Geometria();
    const int fila = (posicion % porDia - g.K) / g.Paso + 1;
    const QRect celda = RectCeldaRejilla(g, rejilla_->Ventana(), posicion / porDia + 1, fila);
    // Centred across the cell but only a quarter of the way down it.
    return {celda.center().x(), celda.top() + celda.height() / 4};
  }
  void Pulsa(int posicion) {
    // The click goes to the viewport, whose coordinates Centro returns; pending events are then
    // run so that the panel is up to date when the caller looks at it.
    QTest::mouseClick(rejilla_->viewport(), Qt::LeftButton, {}, Centro(posicion));
    QApplication::processEvents();
  }
  // A placed first piece of a one-hour ring of the teacher shown.
  int SesionDelProfe(int piezas) {
    for (int s = 0; s <= gUltimaSesion; ++s) {
      // gUltimaSesion is itself a valid index, hence the <=. The ring test keeps only the session
      // that heads its ring, so callers can take s + 1 as the second piece when piezas is 2. The
      // result is -1 when the teacher shown has none, and callers must check it before indexing.
      const TSesion& x = gSesiones[s];
      if (x.posicion >= 0 && x.profe == Marco().EntidadActual && x.desplSegmento == 0 && x.segmentos == piezas &&
          x.desplBloque == 0 && x.NCON == kVacio && PrimeraSesionAnillo(s) == s)
        return s;
    }
    return -1;
  }
  static void Comprueba() {
    auto v = fixtures::VerificaHorario();
    // Faults of these two kinds are tolerated in the timetable; any other kind fails the test with
    // its description.
    std::erase_if(v, [](const fixtures::Violacion& x) {
      return x.falta == fixtures::Falta::Prohibida || x.falta == fixtures::Falta::Relajable;
    });
    EXPECT_TRUE(v.empty()) << fixtures::Describe(v);
  }

};

TEST_F(PanelSesionTest, AClickShowsTheSessionInThePanelDockedBesideTheFrames) {
  const int s = SesionDelProfe(1);
  ASSERT_GE(s, 0);
  Pulsa(gSesiones[s].posicion);
  TFormInfoSesion* p = Panel();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->parentWidget(), Ventana().Paneles().PanelInfo);
  EXPECT_EQ(gSesionEditada, s);
  EXPECT_EQ(p->labNomAsg->text().toStdString(), std::string(TextoCampo(gNomAsig[gSesiones[s].asig].ABREV)));
  EXPECT_TRUE(p->labdh->text().startsWith(QStringLiteral("Día: ")));
  EXPECT_TRUE(p->labses->text().endsWith(QStringLiteral(" 1")));
  EXPECT_TRUE(p->BQuitar->isEnabled());
  EXPECT_TRUE(p->BPoner->isEnabled());
  // A session of one piece has nothing to split; the button is enabled for the two-piece session
  // used in the Disgregar test.
  EXPECT_FALSE(p->BDisgregar->isEnabled());
  // The summary compared next is only expected under this setting, so the test stops here if it
  // differs.
  ASSERT_EQ(gDosMarcos, 0);
  EXPECT_EQ(p->labHoras->text().toStdString(), resumen_esperado::ResumenProfe(Marco().EntidadActual).toStdString());
  EXPECT_TRUE(p->DGConex->isVisible());
}

TEST_F(PanelSesionTest, QuitarTakesItOffAndPonerPutsItBack) {
  const int s = SesionDelProfe(1);
  ASSERT_GE(s, 0);
  // Saved first, because BQuitar overwrites the position with kSinPosicion and the last check
  // needs the old one.
  const int posicion = gSesiones[s].posicion;
  Pulsa(posicion);
  Panel()->BQuitar->click();
  EXPECT_EQ(gSesiones[s].posicion, kSinPosicion);
  Comprueba();
  EXPECT_EQ(Panel()->labdh->text(), QStringLiteral("Sin colocar"));
  PulsaCuandoAparezca("BPoner");  // the review, when the cell breaks a rule
  Panel()->BPoner->click();
  QApplication::processEvents();
  EXPECT_EQ(gSesiones[s].posicion, posicion);
  Comprueba();
}

TEST_F(PanelSesionTest, PonerWithATypedTeacherRefusedInTheReviewKeepsTheOldOne) {
  const int s = SesionDelProfe(1);
  ASSERT_GE(s, 0);
  const int posicion = gSesiones[s].posicion;
  Pulsa(posicion);
  // Another teacher busy at that hour: the re-placing needs the review.
  int otro = -1;
  // Sharing the exact position is what makes the clash: typing this teacher for session s would
  // put him in two places at once.
  for (int x = 0; x <= gUltimaSesion && otro < 0; ++x)
    if (gSesiones[x].posicion == posicion && gSesiones[x].profe != gSesiones[s].profe && EsMiembroReal(gSesiones[x])) otro = x;
  ASSERT_GE(otro, 0);
  Panel()->wwDBLookupComboDlgProfesLib->setTexto(
      QString::fromLatin1(TextoCampo(gProfes[gSesiones[otro].profe].ABREV).data()));
  PulsaCuandoAparezca("BNoPoner");
  Panel()->BPoner->click();
  QApplication::processEvents();
  // Refusing must undo both halves of the change: the session is at its old position and no
  // reassigned teacher is left behind.
  EXPECT_EQ(gSesiones[s].posicion, posicion);
  EXPECT_EQ(gSesiones[s].profeReasig, kVacio);
  Comprueba();
  // Accepted, the session stays at its slot with the teacher reassigned.
  Panel()->wwDBLookupComboDlgProfesLib->setTexto(
      QString::fromLatin1(TextoCampo(gProfes[gSesiones[otro].profe].ABREV).data()));
  PulsaCuandoAparezca("BPoner");
  Panel()->BPoner->click();
  QApplication::processEvents();
  // The new teacher is recorded in profeReasig as an index into gProfes.
  EXPECT_EQ(gSesiones[s].profeReasig, gSesiones[otro].profe);
}

TEST_F(PanelSesionTest, AFreeTextIsWrittenPlacedAndRemoved) {
  const int s = SesionDelProfe(1);
  ASSERT_GE(s, 0);
  Pulsa(gSesiones[s].posicion);
  // A free cell of the teacher.
  int libre = -1;
  const int profe = Marco().EntidadActual;
  // Steps by two to try only the start of each hour; kSinPosicion in the teacher's ocupacion marks
  // a free one.
  for (int q = 0; q < gNumDias * gHorasDia * 2 && libre < 0; q += 2)
    if (gProfes[profe].ocupacion[q] == kSinPosicion) libre = q;
  ASSERT_GE(libre, 0);
  Panel()->BLimpiarClick();
  Pulsa(libre);
  TFormInfoSesion* p = Panel();
  p->PageControl->setCurrentWidget(p->TabTextoLibre);
  p->DBLookupComboDlgTexto[0]->setTexto(QStringLiteral("Guardia de recreo"));
  // 27 characters are typed, and the size check below expects the stored line to hold the first
  // 24.
  p->DBLookupComboDlgTexto[4]->setTexto(QStringLiteral("123456789012345678901234567"));
  p->BPonerTexto->click();
  const int t = BuscaTextoLibreEn(libre, gProfes, profe);
  ASSERT_GE(t, 0);
  EXPECT_STREQ(gTextosLibres[t].lineas[0], "Guardia de recreo");
  EXPECT_EQ(std::string(gTextosLibres[t].lineas[4]).size(), 24u);
  p->BQuitarTexto->click();
  // A negative result means that no free text is found for this teacher at that position.
  EXPECT_LT(BuscaTextoLibreEn(libre, gProfes, profe), 0);
}

TEST_F(PanelSesionTest, TheRoomBoxListsFreeRoomsFirst) {
  const int s = SesionDelProfe(1);
  ASSERT_GE(s, 0);
  Pulsa(gSesiones[s].posicion);
  // The handler is called directly, without moving the focus to the box; the table read below must
  // be open once it returns.
  Panel()->wwDBLookupComboDlgAulasLibEnter();
  platform::dbase::Table& t = datos_.TablaSTOcup;
  ASSERT_TRUE(t.active());
  ASSERT_GT(t.recordCount(), 1);
  bool ocupadas = false;
  int cuantas = 0;
  for (int fila = 0; fila < t.recordCount(); ++fila) {
    const bool ocupada = t.recordAt(fila).asString("OCUP") == "X";
    // ocupadas stays true from the first "X" on. The order free, free, X passes, while free, X,
    // free fails at row 2.
    EXPECT_FALSE(ocupadas && !ocupada) << "a free room after an occupied one, row " << fila;
    ocupadas = ocupadas || ocupada;
    cuantas += ocupada;
  }
  EXPECT_GE(cuantas, 1) << "the session's own room is taken";
  // The file as another program reads it: every room in use, numbered in
  // slot order, the session's own room marked taken.
  t.flushBuffers();
  const auto leido = platform::dbase::test::readWithDbfread(t.fileName());
  ASSERT_EQ(static_cast<int>(leido.records.size()), t.recordCount());
  int enUso = 0;
  // An entry whose ID is kVacio is an unused slot of gAulas and must have no row in the file.
  for (int j = 0; j < gNumAulas; ++j) enUso += gAulas[j].ID != kVacio;
  EXPECT_EQ(static_cast<int>(leido.records.size()), enUso);
  const int propia = gSesiones[s].aula;
  bool vista = false;
  for (const auto& fila : leido.records) {
    // The first character of every field read is cut off before comparing, here and in the checks
    // below.
    if (fila.at(1).substr(1) != std::to_string(propia)) continue;
    vista = true;
    EXPECT_EQ(fila.at(2).substr(1), "X");
    EXPECT_EQ(fila.at(3).substr(1), std::string(TextoCampo(gAulas[propia].ABREV)));
  }
  // A session without a definite room has an index of kIndeterminado or above and needs no row;
  // any other room must have been found.
  EXPECT_TRUE(vista || propia >= kIndeterminado);
}

TEST_F(PanelSesionTest, TheConnectionGridShowsJoinedPiecesAndPlacedMarks) {
  int s = SesionDelProfe(2);
  for (int p = 0; p < gNumProfes && s < 0; ++p) {
    // SesionDelProfe reads the teacher shown in the frame, so the frame has to move to each
    // teacher before searching again.
    Marco().LocalizaEntidad(EntidadSincro::Profe, std::string(TextoCampo(gProfes[p].ABREV)));
    QApplication::processEvents();
    s = SesionDelProfe(2);
  }
  ASSERT_GE(s, 0) << "the small school has two-hour sessions";
  Pulsa(gSesiones[s].posicion);
  TDGConex* g = Panel()->DGConex;
  ASSERT_TRUE(g->isVisible());
  const QImage imagen = g->grab().toImage();
  // The column of s's first piece: its place among the line's sessions.
  int columna = 0;
  for (int x = 0; x < s; ++x) columna += gSesiones[x].linea == gSesiones[s].linea;
  const QRect primera = g->RectCelda(columna, 0);
  // Placed: the red line one pixel below the top, on the white band.
  EXPECT_EQ(imagen.pixelColor(primera.center().x(), primera.top() + 1), QColor(Qt::red));
  EXPECT_EQ(imagen.pixelColor(primera.center().x(), primera.top()), QColor(Qt::white));
  // Joined to the next piece: the grid line between them is painted over.
  const QColor union_ = imagen.pixelColor(primera.right() + 1, primera.center().y());
  EXPECT_NE(union_, QColor(192, 192, 192));
}

TEST_F(PanelSesionTest, BuscarFindsASessionFromTheTrimmedEntries) {
  const int s = SesionDelProfe(1);
  ASSERT_GE(s, 0);
  Pulsa(gSesiones[s].posicion);
  // A teacher other than the one shown, typed with blanks around it.
  int otro = -1, asig = -1;
  for (int x = 0; x <= gUltimaSesion && otro < 0; ++x)
    if (EsMiembroReal(gSesiones[x]) && gSesiones[x].profe != gSesiones[s].profe && gSesiones[x].profe < kIndeterminado) {
      // Teacher and subject come from the same session, so the search has at least one match.
      otro = gSesiones[x].profe;
      asig = gSesiones[x].asig;
    }
  ASSERT_GE(otro, 0);
  // Size and data are passed together because a string_view need not end in a null. "MAT" becomes
  // "  MAT  ".
  const auto conBlancos = [](std::string_view t) { return QStringLiteral("  %1  ").arg(QString::fromLatin1(t.data(), t.size())); };
  const QString abrev = conBlancos(TextoCampo(gProfes[otro].ABREV));
  const QString nombre = conBlancos(TextoCampo(gNomAsig[asig].ABREV));
  auto* reloj = new QTimer(qApp);
  reloj->setInterval(20);
  QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, abrev, nombre] {
    QWidget* modal = QApplication::activeModalWidget();
    // PulsaCuandoAparezca would not do here, as both boxes must be filled before the button is
    // pressed. The name check keeps other modal windows untouched.
    if (!modal || modal->objectName() != QLatin1String("FormBuscarSesion")) return;
    reloj->stop();
    reloj->deleteLater();
    modal->findChild<QComboBox*>("wwDBLookupComboDlgProfes")->setEditText(abrev);
    modal->findChild<QComboBox*>("wwDBLookupComboDlgNomAsg")->setEditText(nombre);
    modal->findChild<QPushButton*>("BOK")->click();
  });
  reloj->start();
  Panel()->BBuscaSesion->click();
  const TSesion* hallada = gSesionEditada >= 0 ? &gSesiones[gSesionEditada] : nullptr;
  ASSERT_NE(hallada, nullptr);
  // Several sessions may share this teacher and subject, so the fields are compared and not the
  // index.
  EXPECT_EQ(hallada->profe, otro);
  EXPECT_EQ(hallada->asig, asig);
  EXPECT_EQ(gSesionActual, gSesionEditada);
  EXPECT_EQ(Panel()->labProf->text().toStdString(), std::string(TextoCampo(gProfes[otro].ABREV)));
}

TEST_F(PanelSesionTest, DisgregarLeavesOneRingPerPieceWhereThePiecesWere) {
  int s = -1;
  for (int p = 0; p < gNumProfes && s < 0; ++p) {
    Marco().LocalizaEntidad(EntidadSincro::Profe, std::string(TextoCampo(gProfes[p].ABREV)));
    QApplication::processEvents();
    s = SesionDelProfe(2);
  }
  ASSERT_GE(s, 0);
  // Both positions are read before the split, to prove afterwards that neither piece moved.
  const int primera = gSesiones[s].posicion, segunda = gSesiones[s + 1].posicion;
  Pulsa(primera);
  ASSERT_EQ(gSesionEditada, s);
  ASSERT_TRUE(Panel()->BDisgregar->isEnabled());
  Panel()->BDisgregar->click();
  for (int pieza : {s, s + 1}) {
    // siguiente links the pieces of a ring, so a piece that points to itself is alone in it.
    EXPECT_EQ(gSesiones[pieza].siguiente, pieza) << "a ring of its own";
    EXPECT_EQ(gSesiones[pieza].segmentos, 1);
    EXPECT_TRUE(gSesiones[pieza].disgregada);
  }
  EXPECT_EQ(gSesiones[s].posicion, primera);
  EXPECT_EQ(gSesiones[s + 1].posicion, segunda);
  EXPECT_TRUE(Panel()->labses->text().startsWith(QStringLiteral("Sesión actual disgregada")));
  EXPECT_FALSE(Panel()->BDisgregar->isEnabled());
  Comprueba();
}

// The description of the session stored reaches both places the wiring
// sends it: the status bar's third panel and the panel's label of the
// stored session, each with the text the description gives it.
TEST_F(PanelSesionTest, TheDescriptionReachesTheStatusBarAndThePanel) {
  const int s = SesionDelProfe(1);
  ASSERT_GE(s, 0);
  std::string estado, panel;
  {
    const auto cableada = gMuestraDescripcion;
    // The lambda holds references to local strings, so the wired function must be put back before
    // they go out of scope, and before the click below, which has to reach the real widgets.
    gMuestraDescripcion = [&](const std::string& e, const std::string& p) {
      estado = e;
      panel = p;
    };
    MostrarSesion(s);
    gMuestraDescripcion = cableada;
  }
  ASSERT_FALSE(estado.empty());
  ASSERT_FALSE(panel.empty());
  Pulsa(gSesiones[s].posicion);
  Panel()->BCopiar->click();  // the session clicked becomes the stored one, described
  ASSERT_EQ(gSesionActual, s);
  // The description arrives as Windows-1252 bytes and is converted before being compared with the
  // widget's text.
  EXPECT_EQ(Ventana().Paneles().AvisoEstado->text(), DeCp1252(estado));
  EXPECT_EQ(Panel()->LSesEditada->text(), DeCp1252(panel));
}

}  // namespace
