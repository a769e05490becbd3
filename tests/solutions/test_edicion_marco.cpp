// Editing by hand in a real solution frame of Palvex, offscreen, over the
// small example school placed whole: the mouse drags at cell centres taken
// from the grid's geometry, the arrow keys, the popup's commands and their
// short cuts, and the room and review dialogs answered by timers through
// their objectNames.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cableado.h"
#include "database/datamod.h"
#include "database/errores.h"
#include "dataentry/marcodatos.h"
#include "dialogos_modales.h"
#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/pruebas.h"
#include "engine/regenera.h"
#include "engine/validacion_enlaces.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "generation/dialogos/formvercambios.h"
#include "marco_escuela.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/ancho_titulo.h"
#include "shell/config/configuracion.h"
#include "shell/paneles.h"
#include "solutions/datos/vista.h"
#include "solutions/drawgrid.h"
#include "solutions/edicion/permutar.h"
#include "solutions/formintercambiar.h"
#include "solutions/formpermutar.h"
#include "solutions/formselecaula.h"
#include "solutions/marcosoluc.h"
#include "solutions/pintura.h"
#include "solutions/servicios.h"
#include "test_ventana_comun.h"

namespace {



// Closes the next modal dialog whatever it is (the generation dialog).
void CierraElSiguienteModal(QWidget* salvo) {
  auto* reloj = new QTimer(qApp);
  reloj->setInterval(20);
  QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, salvo] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == salvo) return;
    reloj->stop();
    reloj->deleteLater();
    if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
  });
  reloj->start();
}

class EdicionMarcoTest : public MarcoColocadoTest {
 protected:
  EdicionMarcoTest() : MarcoColocadoTest({1600, 1000}) {}

  int Profe() { return Marco().EntidadActual; }

  // A point of the cell of day dia, half-slot franja in the single view:
  // its centre across, a quarter down (the hit test measures a period by
  // its first hour row, which in the school's half-hour table is half the cell).
  QPoint Centro(int dia, int franja) {
    const TGeometriaRejilla& g = rejilla_->Geometria();
    const int fila = (franja - g.K) / g.Paso + 1;
    const QRect celda = RectCeldaRejilla(g, rejilla_->Ventana(), dia + 1, fila);
    return {celda.center().x(), celda.top() + celda.height() / 4};
  }
  void Arrastra(int dia, int franja, int diaDestino, int franjaDestino) {
    QWidget* vista = rejilla_->viewport();
    const QPoint desde = Centro(dia, franja), hasta = Centro(diaDestino, franjaDestino);
    QTest::mousePress(vista, Qt::LeftButton, {}, desde);
    QTest::mouseMove(vista, hasta);
    QTest::mouseRelease(vista, Qt::LeftButton, {}, hasta);
    QApplication::processEvents();
  }
  // No double booking and nothing half placed (the quick placement of the
  // fixture pays no heed to the grids' prohibitions).
  static void Comprueba() {
    auto v = fixtures::VerificaHorario();
    std::erase_if(v, [](const fixtures::Violacion& x) {
      return x.falta == fixtures::Falta::Prohibida || x.falta == fixtures::Falta::Relajable;
    });
    EXPECT_TRUE(v.empty()) << fixtures::Describe(v);
  }

  // Shows a teacher with a ring of `horas` one-hour members; false when none.
  bool MuestraProfeCon(int horas) {
    for (int p = 0; p < gNumProfes; ++p) {
      Marco().LocalizaEntidad(EntidadSincro::Profe, std::string(TextoCampo(gProfes[p].ABREV)));
      QApplication::processEvents();
      if (Marco().EntidadActual == p && AnilloDelProfe(horas) >= 0) return true;
    }
    return false;
  }

  // A placed ring of the teacher shown with at least `horas` hours; -1 none.
  int AnilloDelProfe(int horas) {
    for (int s = 0; s <= gUltimaSesion; ++s) {
      const TSesion& x = gSesiones[s];
      if (x.posicion < 0 || x.profe != Profe() || x.desplSegmento != 0 || x.segmentos != horas ||
          x.desplBloque != 0 || PrimeraSesionAnillo(s) != s)
        continue;
      int miembros = 0;
      RecorreAnillo(s, [&](int, const TSesion&) { return ++miembros <= horas; });
      if (miembros == horas) return s;
    }
    return -1;
  }
  // Fixes another placed session of the teacher shown, not of s's ring;
  // -1 when there is none.
  int FijaOtraDelProfe(int s) {
    for (int x = 0; x <= gUltimaSesion; ++x) {
      if (gSesiones[x].posicion < 0 || gSesiones[x].profe != Profe() || MismoAnillo(x, s) ||
          gSesiones[x].desplSegmento != 0)
        continue;
      RecorreAnillo(x, [](int, TSesion& m) {
        m.flags = TSesion::kFijada;
        return true;
      });
      return x;
    }
    return -1;
  }
  // Drags session s onto the cell of session otra.
  void ArrastraSobre(int s, int otra) {
    const int porDia = gHorasDia * 2, desde = gSesiones[s].posicion, hasta = gSesiones[otra].posicion;
    Arrastra(desde / porDia, desde % porDia, hasta / porDia, hasta % porDia);
  }
  // Clicks a one-hour session of the teacher shown; -1 when there is none.
  int SeleccionaUnaSesion() {
    const int s = AnilloDelProfe(1);
    if (s < 0) return s;
    const int porDia = gHorasDia * 2;
    QTest::mouseClick(rejilla_->viewport(), Qt::LeftButton, {},
                      Centro(gSesiones[s].posicion / porDia, gSesiones[s].posicion % porDia));
    return s;
  }

};

TEST_F(EdicionMarcoTest, ArrastrarPorLaSegundaHoraLaDejaPorLaPrimera) {
  ASSERT_TRUE(MuestraProfeCon(2)) << "the small school has two-hour sessions";
  const int s = AnilloDelProfe(2);
  const int porDia = gHorasDia * 2;
  const int segunda = gSesiones[s + 1].posicion;
  // Every group of the school is busy all week: the drop displaces, and the
  // review is answered "&Poner". Dropped by its second hour at hour 4 of
  // the next day, it lands by its first at hour 3.
  const int dia = (segunda / porDia + 1) % gNumDias;
  PulsaCuandoAparezca("BPoner");
  Arrastra(segunda / porDia, segunda % porDia, dia, 6);
  EXPECT_EQ(gSesiones[s].posicion, dia * porDia + 4);
  EXPECT_EQ(gSesiones[s + 1].posicion, dia * porDia + 6);
  Comprueba();
}

TEST_F(EdicionMarcoTest, UnaSoltadaImposibleDejaLaSesionDondeEstaba) {
  const int s = AnilloDelProfe(1);
  ASSERT_GE(s, 0);
  // Another session of the same teacher, fixed, where it is dropped.
  const int fija = FijaOtraDelProfe(s);
  ASSERT_GE(fija, 0);
  const int antes = gSesiones[s].posicion;
  std::vector<std::string> lineas;
  PulsaCuandoAparezca("BNoPoner", [&](QWidget& d) {
    EXPECT_FALSE(d.findChild<QPushButton*>("BPoner")->isVisible()) << "impossible: no Poner";
  });
  ArrastraSobre(s, fija);
  EXPECT_EQ(gSesiones[s].posicion, antes);
  EXPECT_EQ(gSesionActual, -1);
  Comprueba();
}

// A refused drop puts the session back; when its cell was taken meanwhile
// it cannot go back, and the planner is told so in the program's own text.
TEST_F(EdicionMarcoTest, LaSesionQueNoPuedeVolverLoDice) {
  const int s = AnilloDelProfe(1);
  ASSERT_GE(s, 0);
  const int fija = FijaOtraDelProfe(s);
  ASSERT_GE(fija, 0);
  const int antes = gSesiones[s].posicion;
  std::int32_t& celda = gProfes[Profe()].ocupacion[(gSesiones[s].marco == 1 ? gRanurasMax : 0) + antes];
  PulsaCuandoAparezca("BNoPoner", [&](QWidget&) { celda = fija; });
  ui_.clear();
  ArrastraSobre(s, fija);
  celda = kSinPosicion;
  EXPECT_EQ(gSesiones[s].posicion, -1);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!");
}

struct CasoRevision {
  const char* boton;
  bool colocada;
};

TEST_F(EdicionMarcoTest, LaRevisionDecide) {
  const int porDia = gHorasDia * 2;
  for (const CasoRevision& c : {CasoRevision{"BNoPoner", false}, CasoRevision{"BPoner", true},
                                CasoRevision{"BPonerDesplazadas", true}}) {
    SCOPED_TRACE(c.boton);
    const int s = AnilloDelProfe(1);
    ASSERT_GE(s, 0);
    int otra = -1;  // another session of the teacher, in the way where s is dropped
    for (int x = 0; x <= gUltimaSesion && otra < 0; ++x)
      if (gSesiones[x].posicion >= 0 && gSesiones[x].profe == Profe() && !MismoAnillo(x, s) &&
          gSesiones[x].desplSegmento == 0 && gSesiones[x].posicion / porDia != gSesiones[s].posicion / porDia)
        otra = x;
    ASSERT_GE(otra, 0);
    const int antes = gSesiones[s].posicion, destino = gSesiones[otra].posicion;
    PulsaCuandoAparezca(c.boton);
    if (std::string(c.boton) == "BPonerDesplazadas") CierraElSiguienteModal(nullptr);
    Arrastra(antes / porDia, antes % porDia, destino / porDia, destino % porDia);
    QApplication::processEvents();
    if (c.colocada) {
      EXPECT_EQ(gSesiones[s].posicion, destino);
    } else {
      EXPECT_EQ(gSesiones[s].posicion, antes);
      EXPECT_EQ(gSesiones[otra].posicion, destino);
    }
    Comprueba();
    fixtures::ColocaSinChoques();  // the displaced ones back for the next case
  }
}

// "Mover (&Generar)" on a grid page moves the session of the selected cell.
TEST_F(EdicionMarcoTest, MoverGenerarMueveLaSesionDeLaCeldaSeleccionada) {
  ASSERT_TRUE(MuestraProfeCon(1));
  std::vector<std::pair<std::string, int>> generadas;
  Ganchos g = GanchosPalvex();
  g.LanzaGeneracion = [&generadas](const char* modo) { generadas.emplace_back(modo, gSesionEditada); };
  FijaGanchos(std::move(g));
  const int s = SeleccionaUnaSesion();
  ASSERT_GE(s, 0);
  const int linea = gSesiones[s].linea, posicion = gSesiones[s].posicion;
  Marco().MMoverGenerarClick(nullptr);
  // The session list may be regenerated first: the same session, perhaps
  // under another index.
  ASSERT_EQ(generadas.size(), 1u);
  EXPECT_EQ(generadas[0].first, "MoverEditada");
  EXPECT_EQ(gSesionActual, generadas[0].second);
  const TSesion* movida = DameSesion(generadas[0].second);
  ASSERT_NE(movida, nullptr);
  EXPECT_EQ(movida->linea, linea);
  EXPECT_EQ(movida->posicion, posicion);
}

TEST_F(EdicionMarcoTest, LasFlechasMuevenLaSeleccion) {
  QWidget* vista = rejilla_->viewport();
  QTest::mouseClick(vista, Qt::LeftButton, {}, Centro(1, 2));
  TFormatoHorario& f = *Marco().Formato;
  EXPECT_EQ(f.DiaSeleccionado, 1);
  EXPECT_EQ(f.FranjaSeleccionada, 2);
  QTest::keyClick(rejilla_, Qt::Key_Down);
  EXPECT_EQ(f.FranjaSeleccionada, 4);
  QTest::keyClick(rejilla_, Qt::Key_Right);
  EXPECT_EQ(f.DiaSeleccionado, 2);
  QTest::keyClick(rejilla_, Qt::Key_Up);
  QTest::keyClick(rejilla_, Qt::Key_Up);
  QTest::keyClick(rejilla_, Qt::Key_Up);
  EXPECT_EQ(f.FranjaSeleccionada, 0) << "stops at the first period";
}

TEST_F(EdicionMarcoTest, EnTodosLosProfesoresLaFilaSeleccionadaEsLaEntidadActual) {
  QTabWidget* paginas = Marco().findChild<QTabWidget*>("PageControl");
  paginas->setCurrentWidget(paginas->findChild<QWidget*>("TabProfes"));
  QApplication::processEvents();
  TDrawGrid* todas = Marco().findChild<TDrawGrid*>("DrawGridProfes");
  ASSERT_NE(todas, nullptr);
  todas->setFocus();
  const TGeometriaRejilla& g = todas->Geometria();
  ASSERT_GE(g.Entidades.size(), 3u);
  // Tuesday's second period of the second row.
  const int columna = (1 * g.NumHorasVistas * 2 + 2 - g.K) / g.Paso + 1;
  const QRect celda = RectCeldaRejilla(g, todas->Ventana(), columna, 2);
  QTest::mouseClick(todas->viewport(), Qt::LeftButton, {}, {celda.left() + 2, celda.center().y()});
  EXPECT_EQ(Marco().EntidadActual, g.Entidades[1]);
  QTest::keyClick(todas, Qt::Key_Down);
  EXPECT_EQ(Marco().EntidadActual, g.Entidades[2]);
  EXPECT_EQ(Marco().Formato->EntidadSeleccionada, g.Entidades[2]);
  EXPECT_EQ(Marco().Formato->DiaSeleccionado, 1);
  EXPECT_EQ(Marco().Formato->FranjaSeleccionada, 2);
  QTest::keyClick(todas, Qt::Key_Left);
  QTest::keyClick(todas, Qt::Key_Left);
  EXPECT_EQ(Marco().Formato->DiaSeleccionado, 0) << "across the day's end";
  EXPECT_EQ(Marco().Formato->FranjaSeleccionada, g.NumHorasVistas * 2 - g.Paso + g.K);
}

TEST_F(EdicionMarcoTest, LaPrimeraPulsacionTrasUnDobleClicNoSelecciona) {
  QWidget* vista = rejilla_->viewport();
  // The double click opens the session editor; the planner closes it.
  bool editor = false;
  PulsaCuandoAparezca("BCerrar", [&](QWidget& d) { editor = d.objectName() == QStringLiteral("FormEditarSesion1"); });
  QTest::mouseDClick(vista, Qt::LeftButton, {}, Centro(0, 0));
  EXPECT_TRUE(editor);
  TFormatoHorario& f = *Marco().Formato;
  const int dia = f.DiaSeleccionado, franja = f.FranjaSeleccionada;
  QTest::mousePress(vista, Qt::LeftButton, {}, Centro(3, 4));
  QTest::mouseRelease(vista, Qt::LeftButton, {}, Centro(3, 4));
  EXPECT_EQ(f.DiaSeleccionado, dia);
  EXPECT_EQ(f.FranjaSeleccionada, franja);
  QTest::mouseClick(vista, Qt::LeftButton, {}, Centro(3, 4));
  EXPECT_EQ(f.DiaSeleccionado, 3);
}

TEST_F(EdicionMarcoTest, CtrlFFijaEnElMarcoYFiltraEnLosDatos) {
  const int s = SeleccionaUnaSesion();
  ASSERT_GE(s, 0);
  QTest::keyClick(rejilla_, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(gSesiones[s].flags & TSesion::kFijada, TSesion::kFijada);
  EXPECT_EQ(gSolucionModificada, 1);

  int filtros = 0;
  QObject::connect(Ventana().Accion("MFiltro"), &QAction::triggered, [&] { ++filtros; });
  QWidget* asig = MarcoDatos->findChild<QWidget*>("DBGridNomAsg");
  ASSERT_NE(asig, nullptr);
  asig->setFocus();
  QApplication::processEvents();
  Ventana().Accion("MFiltro")->setEnabled(true);
  QTest::keyClick(asig, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(gSesiones[s].flags & TSesion::kFijada, TSesion::kFijada) << "the frame's short cut stays in the frame";
  EXPECT_EQ(filtros, 1);
}

TEST_F(EdicionMarcoTest, TrasFijarAbrirPreguntaSiSalvar) {
  const int s = SeleccionaUnaSesion();
  ASSERT_GE(s, 0);
  Marco().findChild<QAction*>("MFijar")->trigger();
  ASSERT_EQ(gSesiones[s].flags & TSesion::kFijada, TSesion::kFijada);
  ui_.clear();
  ui_.queueAnswer(platform::Answer::Cancel);
  Ventana().Accion("MAbrirDatos")->trigger();
  const auto mensajes = Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_NE(mensajes[0].find("ha sido modificado"), std::string::npos) << mensajes[0];
}

// ---- the room dialog ----

TEST_F(EdicionMarcoTest, ElDialogoDeAulaPorSusNombres) {
  EleccionAulaDialogo eleccion(&Ventana());
  PeticionAula p;
  p.textoActual = "La asignatura FIS 1A * no tiene aula:\n";
  p.textoDisponibles = "Puede intentar poner FIS en una de las siguientes:\nLAB1, LAB2, ";
  p.aulas = {"LAB1", "LAB2"};
  p.cualquiera = true;
  PulsaCuandoAparezca("BOK", [](QWidget& d) {
    auto* caja = d.findChild<QCheckBox*>("CBCualquiera");
    auto* lista = d.findChild<QComboBox*>("CBAula");
    EXPECT_TRUE(caja->isChecked());
    EXPECT_FALSE(lista->isVisible()) << "hidden while any will do";
    caja->click();
    EXPECT_TRUE(lista->isVisible());
    lista->setCurrentIndex(1);
  });
  RespuestaAula r = eleccion.Elige(p);
  EXPECT_TRUE(r.aceptada);
  EXPECT_EQ(r.aula, "LAB2");
  EXPECT_FALSE(r.cualquiera);

  p.aulas.clear();
  PulsaCuandoAparezca("BCancelar", [](QWidget& d) {
    EXPECT_FALSE(d.findChild<QPushButton*>("BOK")->isVisible()) << "only Cancelar is left";
    EXPECT_FALSE(d.findChild<QComboBox*>("CBAula")->isVisible());
  });
  r = eleccion.Elige(p);
  EXPECT_FALSE(r.aceptada);
}

}  // namespace

namespace {

// "Conf. &celda" in the grid's popup opens the cell layout dialog on the
// teacher layout (offered only with a solution and no errors); its large
// model accepted, the grid is laid out again with cells that wide.
TEST_F(EdicionMarcoTest, ConfCeldaDelMenuAbreElDisenoYRedisponeLaRejilla) {
  const TFormatoHorario guardado = gFormatosHorario[kFormatoProfesor];
  auto* menu = Marco().findChild<QMenu*>("PopupMenuSol");
  auto* item = Marco().findChild<QAction*>("MConfigurarcelda");
  ASSERT_TRUE(menu && item);
  EXPECT_TRUE(menu->actions().contains(item));
  EXPECT_EQ(item->text(), "Conf. &celda");
  gEstadoDocumento.ErrorAnotado();
  emit menu->aboutToShow();
  EXPECT_FALSE(item->isEnabled()) << "with errors in the data";
  gEstadoDocumento.ErroresVaciados();
  emit menu->aboutToShow();
  EXPECT_TRUE(item->isEnabled());

  const int anchoAntes = rejilla_->Geometria().AnchoColumnas.at(1);
  QString titulo;
  PulsaCuandoAparezca("BOK", [&titulo](QWidget& dialogo) {
    titulo = dialogo.windowTitle();
    dialogo.findChild<QPushButton*>("BDefecto2")->click();
  });
  item->trigger();
  EXPECT_TRUE(titulo.startsWith(QString::fromUtf8("Configuración de celda de "))) << titulo.toStdString();
  EXPECT_EQ(gFormatosHorario[kFormatoProfesor].AnchoCelda, 172);
  EXPECT_STREQ(gFormatosHorario[kFormatoProfesor].CodigosCelda[1], ".");
  EXPECT_EQ(rejilla_->Geometria().AnchoColumnas.at(1), 172 + 20 - 1) << "was " << anchoAntes;
  EXPECT_EQ(Marco().Formato, &gFormatosHorario[kFormatoProfesor]);
  gFormatosHorario[kFormatoProfesor] = guardado;
}

// ---- permutation and exchange ----

using platform::widgets::kMargenBarraTitulo;

class PermutarMarcoTest : public EdicionMarcoTest {
 protected:
  void SetUp() override {
    EdicionMarcoTest::SetUp();
    LimpiaPermutacion();
  }
  void TearDown() override {
    delete FormPermutar;  // a window left open would turn the next test's clicks into marks
    LimpiaPermutacion();
    EdicionMarcoTest::TearDown();
  }
  // The one-hour rings of the teacher shown, by position, at most n.
  std::vector<int> AnillosDelProfe(std::size_t n) {
    std::vector<int> anillos;
    for (int s = 0; s <= gUltimaSesion && anillos.size() < n; ++s) {
      const TSesion& x = gSesiones[s];
      if (x.posicion >= 0 && x.profe == Profe() && x.segmentos == 1 && x.desplBloque == 0 &&
          PrimeraSesionAnillo(s) == s && x.siguiente == s)
        anillos.push_back(s);
    }
    return anillos;
  }
  // The window active again after a dialog, the focus on w.
  static void Enfoca(QWidget* w) {
    w->window()->activateWindow();
    w->setFocus();
    QApplication::processEvents();
  }
  void Pulsa(int s) {
    const int porDia = gHorasDia * 2;
    QTest::mouseClick(rejilla_->viewport(), Qt::LeftButton, {},
                      Centro(gSesiones[s].posicion / porDia, gSesiones[s].posicion % porDia));
  }
  // Ctrl+U's window, opened from the selected cell; null when it did not
  // open. Its title bar has room for "Permutar".
  static TFormPermutar* AbrePermutar() {
    Marco().findChild<QAction*>("MPermutar")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window leaves the grid to the mouse";
    if (FormPermutar) {
      EXPECT_EQ(FormPermutar->windowTitle(), QStringLiteral("Permutar"));
      QFont negrita = FormPermutar->font();
      negrita.setBold(true);
      EXPECT_GE(FormPermutar->width(),
                QFontMetrics(negrita).horizontalAdvance(QStringLiteral("Permutar")) + kMargenBarraTitulo);
    }
    return FormPermutar;
  }
  // A button of the open window pressed, the change review, if it shows,
  // answered "&Poner".
  static void PulsaEnPermutar(const char* boton) {
    ASSERT_NE(FormPermutar, nullptr);
    QPointer<QTimer> revision = PulsaCuandoAparezca("BPoner");
    FormPermutar->findChild<QPushButton*>(boton)->click();
    QApplication::processEvents();
    Olvida(revision);
  }
  // Sessions clicked one by one while the window is open; each click marks
  // its session and the window stays.
  void MarcaConClics(const std::vector<int>& sesiones) {
    ASSERT_FALSE(sesiones.empty());
    Pulsa(sesiones.front());  // the command starts on a session's cell
    const QPointer<TFormPermutar> ventana = AbrePermutar();
    ASSERT_TRUE(ventana);
    for (std::size_t k = 0; k < sesiones.size(); ++k) {
      Pulsa(sesiones[k]);
      ASSERT_TRUE(ventana && ventana->isVisible()) << "click " << k + 1 << " hid the window";
      EXPECT_EQ(gPermutacion[k + 1].sesion, sesiones[k]) << "click " << k + 1;
    }
  }
  // Triggers the frame's item with the named button of its dialog pressed
  // and the change review, if it shows, answered "&Poner".
  void Orden(const char* item, const char* boton, std::function<void(QWidget&)> antes = {}) {
    QPointer<QTimer> revision = PulsaCuandoAparezca("BPoner");
    PulsaCuandoAparezca(boton, std::move(antes));
    Marco().findChild<QAction*>(item)->trigger();
    QApplication::processEvents();
    Olvida(revision);
  }
};

// The window opens once; three clicks into the grid mark three sessions
// while it stays open; "&Permutar" moves them round and ends the command.
TEST_F(PermutarMarcoTest, TresSesionesMarcadasConClicsGiranYLaVentanaSeQuedaHastaPermutar) {
  ASSERT_TRUE(MuestraProfeCon(1));
  const std::vector<int> r = AnillosDelProfe(3);
  ASSERT_EQ(r.size(), 3u);
  std::vector<int> p;
  for (int s : r) p.push_back(gSesiones[s].posicion);
  MarcaConClics(r);
  ASSERT_FALSE(HasFatalFailure());
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(gPermutacion[k + 1].sesion, r[k]);
    EXPECT_EQ(gPermutacion[k + 1].posicion, p[k]);
  }
  EXPECT_EQ(gPermutacion[4].sesion, -1);
  EXPECT_EQ(Marco().EstadoVista().Permutacion[3], r[2]) << "the painter gets the marks";
  for (int k = 0; k < 3; ++k) EXPECT_EQ(gSesiones[r[k]].posicion, p[k]) << "a marking click moves nothing";
  // The grid with its marks 1 to 3, kept beside the test for a look.
  rejilla_->viewport()->repaint();
  EXPECT_TRUE(rejilla_->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/permutar_marcas.png")));
  const QPointer<TFormPermutar> ventana = FormPermutar;
  PulsaEnPermutar("BPermutar");
  EXPECT_EQ(gSesiones[r[0]].posicion, p[1]);
  EXPECT_EQ(gSesiones[r[1]].posicion, p[2]);
  EXPECT_EQ(gSesiones[r[2]].posicion, p[0]);
  EXPECT_EQ(gPermutacion[1].sesion, -1) << "an applied permutation empties the list";
  EXPECT_EQ(gSolucionModificada, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ventana; })) << "an applied permutation ends the command";
  EXPECT_EQ(FormPermutar, nullptr);
  Comprueba();
}

// A second click on a marked session unmarks it, the later marks closing
// the gap; "&Marcar" marks the selected cell's session (for the keyboard);
// a permutation of one session does nothing and leaves the window open;
// "&Cerrar" closes it with the marks kept.
TEST_F(PermutarMarcoTest, UnSegundoClicDesmarcaYCerrarGuardaLasMarcas) {
  ASSERT_TRUE(MuestraProfeCon(1));
  const std::vector<int> r = AnillosDelProfe(3);
  ASSERT_EQ(r.size(), 3u);
  MarcaConClics({r[0], r[1]});
  ASSERT_FALSE(HasFatalFailure());
  Pulsa(r[0]);
  EXPECT_EQ(gPermutacion[1].sesion, r[1]);
  EXPECT_EQ(gPermutacion[2].sesion, -1);
  const std::vector<int> antes = [] {
    std::vector<int> v;
    for (int i = 0; i <= gUltimaSesion; ++i) v.push_back(gSesiones[i].posicion);
    return v;
  }();
  PulsaEnPermutar("BPermutar");
  ASSERT_NE(FormPermutar, nullptr) << "nothing to permute: the window stays";
  EXPECT_TRUE(FormPermutar->isVisible());
  EXPECT_EQ(gPermutacion[1].sesion, r[1]);
  for (int i = 0; i <= gUltimaSesion; ++i) EXPECT_EQ(gSesiones[i].posicion, antes[i]) << "session " << i;
  // A click marks r[2]; "&Marcar" pressed next on that cell keeps the mark
  // the planner has just made, and pressed once more takes it back.
  Pulsa(r[2]);
  ASSERT_EQ(gPermutacion[2].sesion, r[2]);
  struct Paso {
    const char* que;
    int segunda, tercera;
  };
  const Paso pasos[] = {
      {"the button after the click keeps the mark", r[2], -1},
      {"the button again unmarks", -1, -1},
      {"and again marks", r[2], -1},
  };
  for (const Paso& p : pasos) {
    PulsaEnPermutar("BMarcar");
    EXPECT_EQ(gPermutacion[2].sesion, p.segunda) << p.que;
    EXPECT_EQ(gPermutacion[3].sesion, p.tercera) << p.que;
  }
  const QPointer<TFormPermutar> ventana = FormPermutar;
  PulsaEnPermutar("BCerrar");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ventana; }));
  EXPECT_EQ(gPermutacion[1].sesion, r[1]);
  EXPECT_EQ(gPermutacion[2].sesion, r[2]);
  // Closed, a click selects again and marks nothing.
  Pulsa(r[0]);
  EXPECT_EQ(gPermutacion[3].sesion, -1);
  Comprueba();
}

// The marks name sessions by index: a rebuilt session list forgets them.
TEST_F(PermutarMarcoTest, RegenerarVaciaLasMarcas) {
  ASSERT_TRUE(MuestraProfeCon(1));
  const std::vector<int> r = AnillosDelProfe(2);
  ASSERT_EQ(r.size(), 2u);
  MarcaConClics(r);
  ASSERT_EQ(gPermutacion[2].sesion, r[1]);
  ASSERT_EQ(Regenera(), 1);
  EXPECT_EQ(gPermutacion[1].sesion, -1);
  EXPECT_EQ(gPermutacion[2].sesion, -1);
  EXPECT_EQ(gPermutacion[1].posicion, -1);
}

// The current session and the one being edited are indices too: after the
// rebuild they would name other sessions.
TEST_F(PermutarMarcoTest, RegenerarOlvidaLaSesionActualYLaEditada) {
  const int s = SeleccionaUnaSesion();
  ASSERT_GE(s, 0);
  gSesionActual = s;
  gSesionEditada = s;
  ASSERT_EQ(Regenera(), 1);
  EXPECT_EQ(gSesionActual, -1);
  EXPECT_EQ(gSesionEditada, -1);
}

TEST_F(PermutarMarcoTest, LimpiarVaciaLasMarcas) {
  ASSERT_TRUE(MuestraProfeCon(1));
  const std::vector<int> r = AnillosDelProfe(1);
  ASSERT_EQ(r.size(), 1u);
  MarcaConClics(r);
  ASSERT_EQ(gPermutacion[1].sesion, r[0]);
  PulsaEnPermutar("BLimpiar");
  EXPECT_EQ(gPermutacion[1].sesion, -1);
  EXPECT_EQ(Marco().EstadoVista().Permutacion[1], -1);
  ASSERT_NE(FormPermutar, nullptr) << "the planner marks anew";
  EXPECT_TRUE(FormPermutar->isVisible());
  PulsaEnPermutar("BCerrar");
}

// Ctrl+U and Ctrl+I act in the frame; in the data frame Ctrl+U is "B&uscar".
TEST_F(PermutarMarcoTest, CtrlUYCtrlIEnElMarcoYBuscarEnLosDatos) {
  const int s = SeleccionaUnaSesion();
  ASSERT_GE(s, 0);
  // In the data frame Ctrl+U is "B&uscar", and the frame's item stays out.
  int buscar = 0;
  QObject::connect(Ventana().Accion("MBuscar"), &QAction::triggered, [&] { ++buscar; });
  QWidget* asig = MarcoDatos->findChild<QWidget*>("DBGridNomAsg");
  ASSERT_NE(asig, nullptr);
  Enfoca(asig);
  Ventana().Accion("MBuscar")->setEnabled(true);
  QTest::keyClick(asig, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(FormPermutar, nullptr) << "the frame's short cut stays in the frame";
  EXPECT_EQ(buscar, 1);

  // In the frame Ctrl+U opens the permutation window beside the grid,
  // and again brings the same one forward...
  Enfoca(rejilla_);
  QTest::keyClick(rejilla_, Qt::Key_U, Qt::ControlModifier);
  const QPointer<TFormPermutar> permutar = FormPermutar;
  ASSERT_TRUE(permutar);
  EXPECT_TRUE(permutar->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  Enfoca(rejilla_);
  QTest::keyClick(rejilla_, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(FormPermutar, permutar.data());
  EXPECT_EQ(Marco().findChildren<TFormPermutar*>().size(), 1);
  permutar->findChild<QPushButton*>("BCerrar")->click();
  // ...and Ctrl+I opens the exchange dialog.
  QString visto;
  QPointer<QTimer> reloj = PulsaCuandoAparezca("BCancelardh", [&visto](QWidget& d) { visto = d.objectName(); });
  Enfoca(rejilla_);
  QTest::keyClick(rejilla_, Qt::Key_I, Qt::ControlModifier);
  Olvida(reloj);
  EXPECT_EQ(visto.toStdString(), "FormIntercambiar");
  EXPECT_EQ(buscar, 1);
}

TEST_F(PermutarMarcoTest, IntercambiarDosDiasDelProfesorPorElDialogo) {
  ASSERT_TRUE(MuestraProfeCon(1));
  SeleccionaUnaSesion();
  const int porDia = gHorasDia * 2;
  // The rings of only this teacher on the second and fourth days.
  std::vector<std::pair<int, int>> esperadas;
  for (int s = 0; s <= gUltimaSesion; ++s) {
    const TSesion& x = gSesiones[s];
    if (x.posicion < 0 || PrimeraSesionAnillo(s) != s) continue;
    bool suyo = true;
    RecorreAnillo(s, [&](int, const TSesion& m) {
      suyo = suyo && m.profe == Profe() && m.profeReasig == kVacio;
      return suyo;
    });
    const int dia = x.posicion / porDia;
    if (!suyo || (dia != 1 && dia != 3) || (x.flags & TSesion::kFijada)) continue;
    esperadas.emplace_back(s, (dia == 1 ? 3 : 1) * porDia + x.posicion % porDia);
  }
  ASSERT_FALSE(esperadas.empty());
  QString filtro;
  Orden("MIntercambiar", "BOKdh", [&filtro](QWidget& d) {
    filtro = d.findChild<QComboBox*>("wwDBLookupComboDlgProfes")->currentText();
    d.findChild<QSpinBox*>("EdDia1")->setValue(2);
    d.findChild<QSpinBox*>("EdDia2")->setValue(4);
  });
  EXPECT_EQ(ACp1252(filtro), TextoCampo(gProfes[Profe()].ABREV)) << "the teacher shown filters";
  EXPECT_EQ(gPeticionIntercambio.dia1, 1);
  EXPECT_EQ(gPeticionIntercambio.hora1, -1);
  for (const auto& [s, destino] : esperadas) EXPECT_EQ(gSesiones[s].posicion, destino) << "session " << s;
  Comprueba();
}


// The second page exchanges the teachers of two assignments of the school.
TEST_F(PermutarMarcoTest, IntercambiarProfesoresPorElDialogo) {
  // Two lines of different fixed teachers, each with a placed session.
  int a = -1, b = -1;
  for (int s = 0; s <= gUltimaSesion && b < 0; ++s) {
    const TSesion& x = gSesiones[s];
    if (x.posicion < 0 || x.profe >= kIndeterminado || x.linea >= gNumLineas) continue;
    if (gLineas[x.linea].NCON != kVacio) continue;
    if (a < 0) a = s;
    else if (x.profe != gSesiones[a].profe) b = s;
  }
  ASSERT_GE(b, 0);
  const int la = gSesiones[a].linea, lb = gSesiones[b].linea;
  const int pa = gSesiones[a].profe, pb = gSesiones[b].profe;
  const auto texto = [](const char(&campo)[kLongAbrev]) { return DeCp1252(std::string(TextoCampo(campo))); };
  SeleccionaUnaSesion();
  AlAparecer("FormIntercambiar", [&](QWidget& d) {
    d.findChild<QTabWidget*>("PageControl")->setCurrentIndex(1);
    const std::pair<const char*, QString> campos[] = {
        {"wwDBLookupComboDlgNomAsg1", texto(gLineas[la].ASIG)}, {"wwDBLookupComboDlgGrupos1", texto(gLineas[la].GRUP)},
        {"wwDBLookupComboDlgProfes1", texto(gLineas[la].PROF)}, {"wwDBLookupComboDlgNomAsg2", texto(gLineas[lb].ASIG)},
        {"wwDBLookupComboDlgGrupos2", texto(gLineas[lb].GRUP)}, {"wwDBLookupComboDlgProfes2", texto(gLineas[lb].PROF)}};
    for (const auto& [nombre, valor] : campos) d.findChild<QComboBox*>(nombre)->setEditText(valor);
    d.findChild<QPushButton*>("BOKProfes")->click();
  });
  QPointer<QTimer> revision = PulsaCuandoAparezca("BPoner");
  Marco().findChild<QAction*>("MIntercambiar")->trigger();
  QApplication::processEvents();
  Olvida(revision);
  EXPECT_EQ(gLineas[la].IdProfe, pb);
  EXPECT_EQ(gLineas[lb].IdProfe, pa);
  EXPECT_EQ(TextoCampo(gLineas[la].PROF), TextoCampo(gProfes[pb].ABREV));
  EXPECT_EQ(gSesiones[a].profe, pb);
  EXPECT_EQ(gSesiones[b].profe, pa);
  EXPECT_EQ(gDatosModificados, 1);
  Comprueba();
}

}  // namespace
