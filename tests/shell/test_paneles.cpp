// The main window's tool strip, panels, splitters, grid font and Sincro,
// on a plain QMainWindow with fake frames, offscreen.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QHeaderView>
#include <QTest>
#include <QToolButton>
#include <QImage>
#include <QIcon>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "database/datamod.h"
#include "engine/modelo.h"
#include "shell/barras.h"
#include "shell/config/configuracion.h"
#include "shell/marcos.h"
#include "shell/paneles.h"

namespace {

// Drives TPaneles through its buttons, combos and handlers, and compares the settings it leaves in
// globals such as gAltoPanelSol, gAnchoPanelInfo and gFuente with what the widgets really measure.
// Fake frames docked in PanelDat and PanelSol, and reached through MarcoDatos and MarcoSoluc,
// record what the panels ask of them. The globals outlive a test, so the Paneles fixture resets
// them before the next one; the font and Sincro fixtures add both frames to it. Real sizes need a
// shown window and a turn of the event loop before they are read.
constexpr int kAltoVentana = 700;
// The default panel sizes derive from these two: 1200 - 500 = 700 wide for the side panel and 700
// / 2 = 350 high for the solution panel.
constexpr int kAnchoVentana = 1200;

// A data frame that records what the panels ask of it.
class MarcoDatosFalso : public TMarcoDatosBase {
 public:
  using TMarcoDatosBase::TMarcoDatosBase;
  int renumerados = 0;
  int comprobados = 0;
  // Where the errors list begins, measured down the frame: a value equal to the frame's height
  // leaves the list no room. Tests set it beforehand and the panels move it.
  int posicionSplit = 0;
  QString pagina;
  // Indexed by the number of the EntidadSincro value, so the order must stay Profe, Grupo, Aula.
  std::string abrev[3] = {"PR1", "GR1", "AU1"};
  // The widgets that take the grid font. They are lent by the test, which keeps them alive.
  QList<QWidget*> controles;

  void Renumerar() override { ++renumerados; }
  // The comma counts the call and then returns 0, whatever the count.
  int ComprobarDatos() override { return ++comprobados, 0; }
  int PosicionSplitErrores() const override { return posicionSplit; }
  void FijaPosicionSplitErrores(int posicion) override { posicionSplit = posicion; }
  QList<QWidget*> ControlesFuente() const override { return controles; }
  QString PaginaActual() const override { return pagina; }
  std::string AbrevActual(EntidadSincro entidad) const override { return abrev[static_cast<int>(entidad)]; }
};

// A solution frame that records every command it receives, with its sender.
class MarcoSolucFalso : public TMarcoSolucBase {
 public:
  using TMarcoSolucBase::TMarcoSolucBase;
  std::vector<std::string> ordenes;
  // Runs parallel to ordenes: the same index is the same call, so a test that clears one must
  // clear the other.
  std::vector<QObject*> remitentes;
  QString pagina;
  int vista = 0;
  QList<QWidget*> controles;
  struct Localizado {
    EntidadSincro entidad;
    std::string abrev;
    // The value of DataMod->Sincronizando at the moment of the call, or -1 without a DataMod. It
    // has to be copied here because the flag is down again once SincronizarMarcos returns.
    int sincronizando;
  };
  std::vector<Localizado> localizados;

  void MEditarClick(QObject* s) override { Anota("MEditarClick", s); }
  void MEditar2Click(QObject* s) override { Anota("MEditar2Click", s); }
  void MCopiarClick(QObject* s) override { Anota("MCopiarClick", s); }
  void MCopiar1Click(QObject* s) override { Anota("MCopiar1Click", s); }
  void MQuitarClick(QObject* s) override { Anota("MQuitarClick", s); }
  void MPonerClick(QObject* s) override { Anota("MPonerClick", s); }
  void MFijarClick(QObject* s) override { Anota("MFijarClick", s); }
  void MFijartodoClick(QObject* s) override { Anota("MFijartodoClick", s); }
  void MFijarhorarioClick(QObject* s) override { Anota("MFijarhorarioClick", s); }
  void MMarcarClick(QObject* s) override { Anota("MMarcarClick", s); }
  void MMarcartodoClick(QObject* s) override { Anota("MMarcartodoClick", s); }
  void MPermutarClick(QObject* s) override { Anota("MPermutarClick", s); }
  void MIntercambiarClick(QObject* s) override { Anota("MIntercambiarClick", s); }
  // This command and the two clipboard ones carry no sender, so a null is noted to keep the two
  // lists in step.
  void ConfigurarCelda() override { Anota("ConfigurarCelda", nullptr); }
  void CopiaClipHorario() override { Anota("CopiaClipHorario", nullptr); }
  void CopiaClipHorarios() override { Anota("CopiaClipHorarios", nullptr); }
  QString PaginaActual() const override { return pagina; }
  int TTipoVista() const override { return vista; }
  QList<QWidget*> ControlesFuente() const override { return controles; }
  void LocalizaEntidad(EntidadSincro entidad, const std::string& abrev) override {
    localizados.push_back({entidad, abrev, DataMod != nullptr ? DataMod->Sincronizando : -1});
  }

 private:
  void Anota(const char* orden, QObject* remitente) {
    ordenes.emplace_back(orden);
    remitentes.push_back(remitente);
  }
};

// A shown window of known size with the panels in it and no frames docked; a test docks the ones
// it needs with AcoplaDatos and AcoplaSoluc.
class Paneles : public ::testing::Test {
 protected:
  void SetUp() override {
    gEstadoDocumento.ErroresVaciados();
    // 5 is a value that the layout buttons do not produce, so a test can tell that a height was
    // left alone.
    gAltoPanelSol = gAltoPanelSolUsuario = gAnchoPanelInfo = 5;
    gSincro = 1;
    gFuente = Fuente{};
    MarcoDatos = nullptr;
    MarcoSoluc = nullptr;
    ventana.resize(kAnchoVentana, kAltoVentana);
    ventana.show();
    // Until the window is exposed the splitters have not been given their real sizes, and heights
    // read from them would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
  }
  void TearDown() override {
    // The frames die with the window, after this runs; the globals must not go on pointing at them
    // into the next test.
    MarcoDatos = nullptr;
    MarcoSoluc = nullptr;
    gEstadoDocumento.ErroresVaciados();
  }

  MarcoDatosFalso* AcoplaDatos() {
    // The panel is the parent and so the owner; the pointer returned is for looking at the frame
    // and must not be deleted.
    auto* marco = new MarcoDatosFalso(paneles.PanelDat);
    paneles.PanelDat->layout()->addWidget(marco);
    MarcoDatos = marco;
    // Lets the layout give the frame its size, which tests read through height().
    QApplication::processEvents();
    return marco;
  }
  MarcoSolucFalso* AcoplaSoluc() {
    auto* marco = new MarcoSolucFalso(paneles.PanelSol);
    paneles.PanelSol->layout()->addWidget(marco);
    MarcoSoluc = marco;
    QApplication::processEvents();
    return marco;
  }
  QAbstractButton* Boton(const char* nombre) { return paneles.Boton(QString::fromUtf8(nombre)); }
  void Pulsa(const char* nombre) {
    QAbstractButton* boton = Boton(nombre);
    // A failed ASSERT leaves only this helper, not the test that called it, but it does keep the
    // null button from being clicked.
    ASSERT_NE(boton, nullptr) << nombre;
    boton->click();
  }
  // The height PanelSol really has on screen, and the one the panels report.
  void EsperaAltoPanelSol(int alto) {
    // Pending layout work has to run first, or height() could still give the size before the
    // change.
    QApplication::processEvents();
    EXPECT_EQ(paneles.AltoPanelSol(), alto);
    EXPECT_EQ(paneles.PanelSol->height(), alto);
  }

  // Declared before paneles, which is built on its address, and so destroyed after it.
  QMainWindow ventana;
  // One entry per solution frame, not zero when open; entry 0 is the docked one. The panels look
  // at this array itself, so a test changes the state by writing to it.
  int abiertos[kMaxMarcosSoluc] = {};
  TPaneles paneles{&ventana, abiertos};
};

// --- The tool strip --------------------------------------------------------------

struct BotonEsperado {
  const char* panel;
  const char* nombre;
  const char* pista;
  const char* estado;
};

// The hints are compared letter by letter with what the strip shows, so a change of wording there
// needs the same change here. Other tests use the table too: for the number of buttons, and to
// pick those of PanelSBSoluc by their panel.
const BotonEsperado kBotonesEsperados[] = {
    {"PanelSBAbrir", "SpeedButton4", "Nuevo horario", "Nuevo horario"},
    {"PanelSBAbrir", "SpeedButton8", "Abrir horario", "Abrir horario"},
    {"PanelSBGuardar", "SpeedButton3", "Salvar horario (Ctrl+G)", "Salvar horario"},
    {"PanelSBGuardar", "SpeedButton5", "Solución nueva", "Solución nueva"},
    {"PanelSBGuardar", "SpeedButton9", "Imprimir", "Imprimir"},
    {"PanelSBGuardar", "SpeedButtonDeshacer", "Deshacer", "Deshace el último cambio"},
    {"PanelSBGuardar", "SpeedButtonRehacer", "Rehacer", "Rehace el último cambio deshecho"},
    {"PanelSBGuardar", "SBLayout1", "Ver Datos y Solución", "Ver Datos y Solución"},
    {"PanelSBGuardar", "SBLayout2", "Ver solo Datos", "Ver solo Datos"},
    {"PanelSBGuardar", "SBLayout3", "Ver solo Solución", "Ver solo Solución"},
    {"PanelSBDatos", "SpeedButtonCorta", "Cortar", "Cortar"},
    {"PanelSBDatos", "SpeedButtonCopia", "Copiar", "Copiar"},
    {"PanelSBDatos", "SpeedButtonPega", "Pegar", "Pegar"},
    {"PanelSBDatos", "SpeedButtonBusca", "Buscar", "Buscar y/o reemplazar"},
    {"PanelSBDatos", "SpeedButtonFiltro", "Filtrar", "Filtrar"},
    {"PanelSBSoluc", "SpeedButtonCopiar", "Copiar sesión", "Copiar"},
    {"PanelSBSoluc", "SpeedButtonQuitar", "Quitar sesión (cortar)", "Quitar(cortar)|"},
    {"PanelSBSoluc", "SpeedButtonPoner", "Poner sesión(Pegar)", "Poner(Pegar)"},
    {"PanelSBSoluc", "SpeedButtonConfCelda", "Configurar celda", "Configurar celda"},
    {"PanelSBSoluc", "SpeedButtonEditar", "Editar sesión", "Editar"},
    {"PanelSBSoluc", "SpeedButtonFijar", "Fijar sesión", "Fijar sesión"},
    {"PanelSBSoluc", "SpeedButtonfijartodo", "Fijar todo", "Fijar todo"},
    {"PanelSBSoluc", "SpeedButtonFijarhorario", "Fijar horario completo", "Fijar horario completo"},
    {"PanelSBSoluc", "SpeedButtonMarcar", "Marcar sesión", "Marcar"},
    {"PanelSBSoluc", "SpeedButtonMarcartodo", "Marcar todo", "Marcar todo"},
    {"PanelSBSoluc", "SpeedButtonPermutar", "Permutar", "Permutar"},
    {"PanelSBSoluc", "SpeedButtonIntercambiar", "Intercambiar", "Intercambiar"},
    {"PanelSBSoluc", "SpeedButtonCopiaClip", "Copiar horarios al portapapeles",
     "Copiar horarios en el prortapapeles de Windows"},
};

TEST_F(Paneles, EveryButtonSitsInItsPanelWithItsHints) {
  for (const BotonEsperado& e : kBotonesEsperados) {
    SCOPED_TRACE(e.nombre);
    QAbstractButton* boton = Boton(e.nombre);
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->parentWidget()->objectName(), QString::fromUtf8(e.panel));
    EXPECT_EQ(boton->toolTip(), QString::fromUtf8(e.pista));
    EXPECT_EQ(boton->statusTip(), QString::fromUtf8(e.estado));
    EXPECT_EQ(boton->size(), QSize(35, 35));
  }
  // Catches a button added to the strip and not to the table: 28 rows and the check box, which is
  // a QAbstractButton as well, make 29.
  EXPECT_EQ(paneles.SpeedBarInicio->findChildren<QAbstractButton*>(Qt::FindChildrenRecursively).size(),
            static_cast<qsizetype>(std::size(kBotonesEsperados)) + 1);  // and CBSincro
}

// Each button shows a picture of the program's own resources, at the
// strip's size and at twice it for a scale factor of 2, and no text; the
// picture of a button is never the fallback of the desktop's theme.
TEST_F(Paneles, EveryButtonShowsItsOwnIconAtBothSizesAndNoText) {
  const QList<QSize> lados{QSize(24, 24), QSize(48, 48)};
  int conIcono = 0;
  for (const DefBoton& def : BotonesBarra()) {
    SCOPED_TRACE(def.nombre);
    auto* boton = qobject_cast<QToolButton*>(Boton(def.nombre));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->text(), QString());
    EXPECT_EQ(boton->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(boton->iconSize(), QSize(24, 24));
    EXPECT_EQ(boton->accessibleName(), boton->toolTip());
    EXPECT_EQ(boton->icon().availableSizes(), lados);
    const QImage pequena = boton->icon().pixmap(QSize(24, 24)).toImage();
    // Read straight from the resources and brought to the same pixel format, since two images of
    // different formats can compare unequal though they look the same.
    const QImage propia = QImage(QStringLiteral(":/iconos/24/%1.png").arg(QString::fromUtf8(def.icono)))
                              .convertToFormat(pequena.format());
    EXPECT_FALSE(propia.isNull());
    EXPECT_EQ(pequena, propia);
    conIcono += boton->icon().isNull() ? 0 : 1;
  }
  // The loop runs over the program's own list of buttons, so this count also ties its length to
  // the table of this test.
  EXPECT_EQ(conIcono, static_cast<int>(std::size(kBotonesEsperados)));
  // An unknown name must give a null icon, not some replacement picture, or the check on each
  // button above would prove little.
  EXPECT_TRUE(IconoBarra("no-such-icon").isNull());
}

TEST_F(Paneles, AtStartOnlyTheOpenPanelShows) {
  const std::pair<QWidget*, bool> paneles_[] = {{paneles.PanelSBAbrir, true},
                                                {paneles.PanelSBGuardar, false},
                                                {paneles.PanelSBDatos, false},
                                                {paneles.PanelSBSoluc, false}};
  // isVisible is true only if the parents are shown as well, so this relies on SetUp having shown
  // the window.
  for (const auto& [panel, visible] : paneles_) EXPECT_EQ(panel->isVisible(), visible) << panel->objectName().toStdString();
  EXPECT_EQ(paneles.SpeedBarInicio->height(), 38);
  EXPECT_EQ(paneles.PanelSBAbrir->height(), 36);
}

TEST_F(Paneles, DataPanelHoldsSincroAndTheFontCombos) {
  auto* sincro = paneles.PanelSBDatos->findChild<QCheckBox*>("CBSincro");
  ASSERT_NE(sincro, nullptr);
  EXPECT_EQ(sincro->text(), "Sincro");
  auto* fuentes = paneles.PanelSBDatos->findChild<QFontComboBox*>("OvcFontComboBox");
  ASSERT_NE(fuentes, nullptr);
  EXPECT_EQ(fuentes->toolTip(), "Fuentes");
  EXPECT_EQ(fuentes->statusTip(), "Seleccionar fuente");
  auto* tamanos = paneles.PanelSBDatos->findChild<QComboBox*>("OvcComboSizeFontBox");
  ASSERT_NE(tamanos, nullptr);
  EXPECT_EQ(tamanos->toolTip(), "Tamaño");
  EXPECT_EQ(tamanos->statusTip(), "Seleccionar tamaño de fuente");
  QStringList ofrecidos;
  for (int i = 0; i < tamanos->count(); ++i) ofrecidos << tamanos->itemText(i);
  // Joined into one string so that a single comparison checks values, order and number.
  EXPECT_EQ(ofrecidos.join(' '), "8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72");
}

TEST_F(Paneles, StatusLineHasItsThreePanels) {
  ASSERT_EQ(ventana.statusBar()->objectName(), "StatusLine");
  EXPECT_EQ(paneles.TextoEstado->width(), 250);
  EXPECT_EQ(paneles.OvcMeter1->width(), 100);
  EXPECT_EQ(paneles.OvcMeter1->objectName(), "OvcMeter1");
  EXPECT_EQ(paneles.AvisoEstado->width(), 50);
  EXPECT_TRUE(paneles.AvisoEstado->font().bold());
  EXPECT_EQ(paneles.AvisoEstado->palette().color(QPalette::WindowText), QColor(Qt::red));
  // Positions are compared, not just widths, so the three must stand in this order from left to
  // right.
  EXPECT_LT(paneles.TextoEstado->x(), paneles.OvcMeter1->x());
  EXPECT_LT(paneles.OvcMeter1->x(), paneles.AvisoEstado->x());
  paneles.MuestraPista("Abrir horario");
  EXPECT_EQ(paneles.TextoEstado->text(), "Abrir horario");
  // A text wider than the panel is cut there, and read whole on hover.
  const QString largo = QStringLiteral("Huecos de profesores: 691 (42 con más de 3) · Huecos de grupos: 0");
  paneles.MuestraPista(largo);
  // The panel must not grow with its text, or it would push the meter and the warning along the
  // status line.
  EXPECT_EQ(paneles.TextoEstado->width(), 250);
  EXPECT_EQ(paneles.TextoEstado->text(), largo);
  EXPECT_EQ(paneles.TextoEstado->toolTip(), largo);
}

TEST_F(Paneles, ClientAreaNestsThePanelsInTheirSplitters) {
  // The order of the children gives sizes() its meaning: value 0 is the data side and value 1 the
  // solution panel, and in SplitVert value 1 is the side panel. Tests below rely on it.
  EXPECT_EQ(paneles.SplitHor->widget(0), paneles.PanelDat);
  EXPECT_EQ(paneles.SplitHor->widget(1), paneles.PanelSol);
  EXPECT_EQ(paneles.SplitHor->orientation(), Qt::Vertical);
  EXPECT_TRUE(paneles.Panel1->isAncestorOf(paneles.SplitHor));
  EXPECT_EQ(paneles.SplitVert->widget(0), paneles.Panel1);
  EXPECT_EQ(paneles.SplitVert->widget(1), paneles.PanelInfoDesplazable);
  EXPECT_EQ(paneles.PanelInfoDesplazable->widget(), paneles.PanelInfo);
  EXPECT_TRUE(paneles.PanelInfoDesplazable->widgetResizable());
  EXPECT_EQ(paneles.SplitHor->handleWidth(), 6);
  EXPECT_EQ(paneles.SplitVert->handleWidth(), 6);
}

// A side window taller than the window (the session panel at scale 2 on a
// small screen) scrolls in the side panel: the window may still be as short
// as before, and the panel opens wide enough for the window and its bar.
TEST_F(Paneles, ASideWindowTallerThanThePanelScrollsInIt) {
  // Taken before the tall widget goes in, to be compared with the same measure afterwards.
  const int minimo = ventana.minimumSizeHint().height();
  auto* alta = new QWidget;
  auto* capa = new QVBoxLayout(alta);
  capa->setContentsMargins(0, 0, 0, 0);
  // 200 by 2100 pixels, fixed both ways, so the layout cannot squeeze it into a window 700 high
  // and the scroll area has to act.
  capa->addSpacerItem(new QSpacerItem(200, 3 * kAltoVentana, QSizePolicy::Fixed, QSizePolicy::Fixed));
  paneles.PanelInfo->layout()->addWidget(alta);
  QApplication::processEvents();
  EXPECT_EQ(ventana.minimumSizeHint().height(), minimo);
  EXPECT_LT(ventana.minimumSizeHint().height(), kAltoVentana);
  paneles.AbrePanelInfoPara(*alta);
  QApplication::processEvents();
  QScrollBar* barra = paneles.PanelInfoDesplazable->verticalScrollBar();
  EXPECT_TRUE(barra->isVisible());
  // The scroll range is the content less what is in view: 2100 minus the height of the viewport. A
  // larger range would mean empty space below the widget.
  EXPECT_EQ(barra->maximum(), 3 * kAltoVentana - paneles.PanelInfoDesplazable->viewport()->height());
  // The bar takes its width from the viewport, so the panel needs 200 pixels plus the bar for the
  // widget to keep its own 200.
  EXPECT_EQ(paneles.AnchoPanelInfo(), 200 + barra->sizeHint().width());
  EXPECT_EQ(alta->width(), 200);
}

// --- Layout buttons and splitters ---------------------------------------------------

TEST_F(Paneles, LayoutButtonsSetTheSolutionPanelHeight) {
  MarcoDatosFalso* datos = AcoplaDatos();
  struct Caso {
    const char* boton;
    int alto;
  };
  // SBLayout1 comes again after SBLayout2 to check that a panel closed to 0 opens once more at the
  // same height. The heights hold for the window size set in SetUp.
  const Caso casos[] = {{"SBLayout1", 332}, {"SBLayout3", 584}, {"SBLayout2", 0}, {"SBLayout1", 332}};
  int renumerados = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.boton);
    Pulsa(c.boton);
    EXPECT_EQ(gAltoPanelSol, c.alto);
    EXPECT_EQ(gAltoPanelSolUsuario, c.alto);
    EsperaAltoPanelSol(c.alto);
    // The expected count grows by one per click: each layout button must renumber exactly once,
    // closing the panel included.
    EXPECT_EQ(datos->renumerados, ++renumerados);
  }
}

TEST_F(Paneles, LayoutOfAnUnknownSenderOnlyRenumbers) {
  MarcoDatosFalso* datos = AcoplaDatos();
  // Neither the window nor a null sender is a layout button, so the height stays at the 5 from
  // SetUp, yet the data frame is renumbered both times.
  paneles.LayoutClick(&ventana);
  paneles.LayoutClick(nullptr);
  EXPECT_EQ(gAltoPanelSol, 5);
  EXPECT_EQ(datos->renumerados, 2);
}

TEST_F(Paneles, WithErrorsListedSolutionOnlyIsRefusedAndTheUserHeightComesBack) {
  MarcoDatosFalso* datos = AcoplaDatos();
  // Makes 332 the height the user chose, the one that must come back once the errors are gone.
  Pulsa("SBLayout1");
  gEstadoDocumento.ErrorAnotado();
  datos->posicionSplit = 5000;  // the errors list hidden below the frame's bottom
  paneles.AjustarPanelSol();
  // With errors listed the panel closes to leave room for them. Only gAltoPanelSol drops to 0;
  // gAltoPanelSolUsuario keeps the 332.
  EXPECT_EQ(gAltoPanelSol, 0);
  EsperaAltoPanelSol(0);
  // A list out of view is brought up so that it has the lowest 150 pixels of the frame.
  EXPECT_EQ(datos->posicionSplit, datos->height() - 150);

  Pulsa("SBLayout3");
  EXPECT_EQ(gAltoPanelSol, 0);
  // A refused click must not count as a choice: had it stored 584, that height would come back
  // instead of 332 when the errors are cleared.
  EXPECT_EQ(gAltoPanelSolUsuario, 332);
  EsperaAltoPanelSol(0);

  // A splitter move while errors show does not become the user's choice.
  paneles.FijaAltoPanelSol(100);
  paneles.SplitHorMoved();
  EXPECT_EQ(gAltoPanelSol, 100);
  EXPECT_EQ(gAltoPanelSolUsuario, 332);

  gEstadoDocumento.ErroresVaciados();
  // With no errors left the adjustment works the other way: the panel takes the user's 332 again,
  // and the errors splitter goes to the frame's bottom edge, which hides the list.
  paneles.AjustarPanelSol();
  EXPECT_EQ(gAltoPanelSol, 332);
  EsperaAltoPanelSol(332);
  EXPECT_EQ(datos->posicionSplit, datos->height());
}

TEST_F(Paneles, ErrorsAlreadyShowingKeepTheirSplitter) {
  MarcoDatosFalso* datos = AcoplaDatos();
  gEstadoDocumento.ErrorAnotado();
  // The first call closes the solution panel, which changes the room of the data frame, so the
  // limit is worked out only after it.
  paneles.AjustarPanelSol();
  // A list with 50 pixels showing counts as visible and is left where the user put it; the 5000 of
  // the test above lies past this limit and was moved.
  const int visible = datos->height() - 50;  // exactly at the limit: it stays
  datos->posicionSplit = visible;
  paneles.AjustarPanelSol();
  EXPECT_EQ(datos->posicionSplit, visible);
}

TEST_F(Paneles, AdjustingWithoutDataFrameOrWithAFloatingSolutionFrameChangesNothing) {
  Pulsa("SBLayout1");
  gEstadoDocumento.ErrorAnotado();
  paneles.AjustarPanelSol();  // no data frame
  EXPECT_EQ(gAltoPanelSol, 332);
  EsperaAltoPanelSol(332);

  AcoplaDatos();
  abiertos[0] = 1;
  // A second open frame besides the docked one. While it is there, the adjustment leaves the
  // height alone even with errors listed and a data frame present.
  abiertos[3] = 1;
  paneles.AjustarPanelSol();
  EXPECT_EQ(gAltoPanelSol, 332);
  EsperaAltoPanelSol(332);

  abiertos[3] = 0;  // only the docked frame: the rule applies again
  paneles.AjustarPanelSol();
  EXPECT_EQ(gAltoPanelSol, 0);
}

TEST_F(Paneles, SplitterMovesAreRemembered) {
  MarcoDatosFalso* datos = AcoplaDatos();
  paneles.FijaAltoPanelSol(210);
  // A drag by the user would raise the splitter's signal; here the size is set first and the
  // handler called directly. With no errors listed it stores the height both as the current one
  // and as the user's.
  paneles.SplitHorMoved();
  EXPECT_EQ(gAltoPanelSol, 210);
  EXPECT_EQ(gAltoPanelSolUsuario, 210);
  EXPECT_EQ(datos->renumerados, 1);

  paneles.FijaAnchoPanelInfo(300);
  paneles.SplitVertMoved();
  EXPECT_EQ(gAnchoPanelInfo, 300);
  QApplication::processEvents();
  EXPECT_EQ(paneles.PanelInfo->width(), 300);
}

TEST_F(Paneles, PanelSizesHoldWhenTheWindowResizes) {
  paneles.FijaAltoPanelSol(200);
  paneles.FijaAnchoPanelInfo(120);
  // Narrower by 200 and taller by 100, so both directions are tried: the panels keep their pixels
  // and the data side takes up the difference.
  ventana.resize(kAnchoVentana - 200, kAltoVentana + 100);
  QApplication::processEvents();
  EXPECT_EQ(paneles.PanelSol->height(), 200);
  EXPECT_EQ(paneles.PanelInfo->width(), 120);
}

// Uses no fixture, because SetUp would already have shown the window. The sizes must survive the
// first layout, which a splitter could otherwise share out in its own way.
TEST(PanelesOcultos, SizesSetBeforeTheWindowShowsHoldOnceItShows) {
  QMainWindow ventana;
  TPaneles paneles(&ventana, nullptr);
  paneles.FijaAltoPanelSol(5);  // as start-up does, before the window shows
  paneles.FijaAnchoPanelInfo(5);
  ventana.resize(kAnchoVentana, kAltoVentana);
  ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
  EXPECT_EQ(paneles.PanelSol->height(), 5);
  EXPECT_EQ(paneles.PanelInfo->width(), 5);
  // A solution panel of 5 leaves nearly the whole 700 of the window to the data panel, less the
  // strip and the status line.
  EXPECT_GT(paneles.PanelDat->height(), 500);
}

TEST_F(Paneles, UserCannotDragTheSidePanelBelowItsMinimum) {
  paneles.FijaAnchoPanelInfo(5);  // the program may: start-up does
  QApplication::processEvents();
  EXPECT_EQ(paneles.PanelInfo->width(), 5);
  // Stands for a drag that ends where the handle already is. Only this path applies the minimum,
  // so the width of 5 set by the program rises to 50, in the global and on screen.
  emit paneles.SplitVert->splitterMoved(paneles.SplitVert->sizes().value(0), 1);
  EXPECT_EQ(gAnchoPanelInfo, 50);
  QApplication::processEvents();
  EXPECT_EQ(paneles.PanelInfo->width(), 50);
}

TEST_F(Paneles, DataMenuClosesTheSolutionPanelAndOpensTheSidePanel) {
  Pulsa("SBLayout1");
  paneles.MMarcoDatosClick();
  EXPECT_EQ(gAnchoPanelInfo, kAnchoVentana - 500);
  EXPECT_EQ(gAltoPanelSol, 0);
  // Unlike a closing caused by errors, this one counts as the user's choice, so both heights
  // become 0 and the 332 is not kept.
  EXPECT_EQ(gAltoPanelSolUsuario, 0);
  EsperaAltoPanelSol(0);
  EXPECT_EQ(paneles.PanelInfo->width(), kAnchoVentana - 500);
}

// The sizes read come back as they were, unless they would hide a frame:
// a stored 0, a strip, or a panel that leaves the other one less than 100
// pixels gives the default. The solution panel takes the height the user
// chose; while errors were listed the panel itself was closed.
TEST_F(Paneles, StoredSizesAreAppliedOrReplacedWhenTheyWouldHideAFrame) {
  // The height the two panels share, without the handle between them. The limits in the cases are
  // counted from it and not from the window's height.
  const int alto = paneles.SplitHor->sizes().value(0) + paneles.SplitHor->sizes().value(1);
  const int ancho = paneles.SplitVert->sizes().value(0) + paneles.SplitVert->sizes().value(1);
  ASSERT_GT(alto, 400);
  struct Caso {
    int ancho, alto;  // as read: gAnchoPanelInfo, gAltoPanelSolUsuario
    int anchoAplicado, altoAplicado;
  };
  // The cases sit on both sides of the limits. A height of alto - 100 leaves the data panel
  // exactly 100 and is kept; alto - 99 leaves it 99 and gives 350. A width of 5 is kept as it was
  // set, while a height of 5 is a strip and is replaced.
  const Caso casos[] = {
      {300, 200, 300, 200},
      {5, 100, 5, 100},
      {ancho - 100, alto - 100, ancho - 100, alto - 100},
      {0, 0, kAnchoVentana - 500, kAltoVentana / 2},
      {-4, 5, kAnchoVentana - 500, kAltoVentana / 2},
      {ancho - 99, 99, kAnchoVentana - 500, kAltoVentana / 2},
      {kAnchoVentana, alto - 99, kAnchoVentana - 500, kAltoVentana / 2},
      {30000, 30000, kAnchoVentana - 500, kAltoVentana / 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ancho) + " " + std::to_string(c.alto));
    gAnchoPanelInfo = c.ancho;
    gAltoPanelSolUsuario = c.alto;
    // The state left when the settings were saved with errors listed: the panel closed, the user's
    // height intact. The height applied must come from the latter.
    gAltoPanelSol = 0;
    // Off in the first case and on in the others, so the check box is seen following the setting
    // in both states.
    gSincro = c.ancho == 300 ? 0 : 1;
    paneles.AplicarTamanosGuardados();
    EXPECT_EQ(gAnchoPanelInfo, c.anchoAplicado);
    EXPECT_EQ(gAltoPanelSol, c.altoAplicado);
    EXPECT_EQ(gAltoPanelSolUsuario, c.altoAplicado);
    EXPECT_EQ(paneles.AnchoPanelInfo(), c.anchoAplicado);
    EXPECT_EQ(paneles.AltoPanelSol(), c.altoAplicado);
    EXPECT_EQ(paneles.CBSincro->isChecked(), gSincro != 0);
  }
}

// Before the window shows, its size is not the one it will have: the sizes
// read wait, as they were, and only the switch shows its setting.
TEST(PanelesOcultos, StoredSizesWaitForTheWindowToShow) {
  QMainWindow ventana;
  TPaneles paneles(&ventana, nullptr);
  gAnchoPanelInfo = 700;
  // 650 fits only because the window will be 900 high: in one of 700 it would leave the data panel
  // less than 100 pixels and be replaced. Judging it before the window shows would lose it.
  gAltoPanelSol = gAltoPanelSolUsuario = 650;
  gSincro = 0;
  paneles.AplicarTamanosGuardados();
  EXPECT_EQ(gAnchoPanelInfo, 700);
  EXPECT_EQ(gAltoPanelSol, 650);
  EXPECT_EQ(gAltoPanelSolUsuario, 650);
  EXPECT_FALSE(paneles.CBSincro->isChecked());
  ventana.resize(kAnchoVentana, 900);
  ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
  // The same call again, now that the window has its size; this is the one that moves the panels.
  paneles.AplicarTamanosGuardados();
  EXPECT_EQ(paneles.AnchoPanelInfo(), 700);
  EXPECT_EQ(paneles.AltoPanelSol(), 650);
  // Put back by hand, as this test has no fixture to do it and the global outlives it.
  gSincro = 1;
}

TEST_F(Paneles, EnteringTheSolutionPanelChecksTheData) {
  MarcoDatosFalso* datos = AcoplaDatos();
  AcoplaSoluc();
  auto* editor = new QLineEdit(paneles.PanelSol);
  paneles.PanelSol->layout()->addWidget(editor);
  auto* editorDatos = new QLineEdit(datos);
  editorDatos->show();
  // Focus changes reach the widgets only in an active window, so the test waits for that before
  // moving the focus.
  ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  editorDatos->setFocus();
  QApplication::processEvents();
  // Focus within the data frame is no entry into the solution panel, so nothing has been checked
  // yet.
  EXPECT_EQ(datos->comprobados, 0);
  editor->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(datos->comprobados, 1);

  // Coming back from another window to the focus left in PanelSol is no entry.
  QWidget otra;
  auto* editorOtra = new QLineEdit(&otra);
  otra.show();
  otra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
  editorOtra->setFocus();
  QApplication::processEvents();
  ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  QApplication::processEvents();
  // Qt gives the focus back to the editor that had it when the window is activated. That looks
  // like an entry, since the focus arrives in PanelSol, but the count must stay at 1.
  ASSERT_TRUE(editor->hasFocus());
  EXPECT_EQ(datos->comprobados, 1);
}

// --- Grid font ---------------------------------------------------------------------

class PanelesFuente : public Paneles {
 protected:
  void SetUp() override {
    Paneles::SetUp();
    std::strcpy(gFuente.nombre, "Liberation Sans");
    gFuente.porDefecto = false;
    gFuente.puntos = 10;
    datos = AcoplaDatos();
    soluc = AcoplaSoluc();
    // Addresses of the fixture's own members, which have no parent: the frames must not delete
    // them.
    datos->controles = {&rejillaDatos, &memo};
    soluc->controles = {&rejillaSoluc};
  }
  // Checks that the widgets agree before giving one size for them. The header is a widget of its
  // own with its own font, so it is compared as well.
  int PuntosRejillas() {
    const int puntos = rejillaDatos.font().pointSize();
    EXPECT_EQ(memo.font().pointSize(), puntos);
    EXPECT_EQ(rejillaSoluc.font().pointSize(), puntos);
    EXPECT_EQ(rejillaDatos.horizontalHeader()->font().pointSize(), puntos);
    return puntos;
  }

  QTableView rejillaDatos, rejillaSoluc;
  QPlainTextEdit memo;
  MarcoDatosFalso* datos = nullptr;
  MarcoSolucFalso* soluc = nullptr;
};

TEST_F(PanelesFuente, SizeTextIsReadAsADecimalPrefix) {
  struct Caso {
    const char* texto;
    int puntos;
  };
  // gFuente is not reset between cases. 12abc sets 12, and the next four texts, which give no size
  // above zero at their start, leave it there; a leading space is not skipped. 7.5 stops at the
  // point, and the last number is held at the maximum instead of overflowing.
  const Caso casos[] = {{"14", 14}, {"12abc", 12}, {"abc", 12}, {"", 12}, {"0", 12},
                        {" 9", 12}, {"7.5", 7},    {"99999999999", kMaxPuntosFuente}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    paneles.OvcComboSizeFontBox->setEditText(QString::fromUtf8(c.texto));
    paneles.OvcComboSizeFontBoxChange();
    EXPECT_EQ(gFuente.puntos, c.puntos);
    EXPECT_EQ(PuntosRejillas(), c.puntos);  // the grids are refreshed in any case
  }
}

TEST_F(PanelesFuente, TypingInTheSizeComboAppliesAsItGoes) {
  paneles.OvcComboSizeFontBox->lineEdit()->clear();
  // Typed key by key, the text goes through 1, 16 and 16x, and each step is applied; the last one
  // reads as 16 again.
  QTest::keyClicks(paneles.OvcComboSizeFontBox->lineEdit(), "16x");
  EXPECT_EQ(gFuente.puntos, 16);
  EXPECT_EQ(PuntosRejillas(), 16);
}

TEST_F(PanelesFuente, ChoosingAFontNameKeepsTheSize) {
  QFontComboBox* combo = paneles.OvcFontComboBox;
  ASSERT_GT(combo->count(), 0);
  combo->setCurrentIndex(combo->count() - 1);
  paneles.OvcFontComboBoxChange();
  EXPECT_EQ(QString::fromLatin1(gFuente.nombre), combo->currentFont().family());
  EXPECT_EQ(gFuente.puntos, 10);
  EXPECT_EQ(rejillaDatos.font().family(), combo->currentFont().family());
}

TEST_F(PanelesFuente, FontDialogResultBecomesTheGridFontAndShowsInTheCombos) {
  QFont inicial;
  // Takes the place of the font dialog: it receives the font in force and returns the one chosen,
  // so no window opens.
  paneles.PideFuente = [&](const QFont& f, QWidget*) {
    inicial = f;
    QFont elegida(f);
    elegida.setPointSize(18);
    elegida.setBold(true);
    return elegida;
  };
  paneles.MFuenteClick();
  EXPECT_EQ(inicial.pointSize(), 10);
  EXPECT_EQ(gFuente.puntos, 18);
  EXPECT_EQ(gFuente.estilo, kNegrita);
  // The combo must follow the dialog, or it would go on showing a size other than the one in the
  // grids.
  EXPECT_EQ(paneles.OvcComboSizeFontBox->currentText(), "18");
  EXPECT_EQ(PuntosRejillas(), 18);
  EXPECT_TRUE(rejillaSoluc.font().bold());

  const Fuente antes = gFuente;
  // Giving back the font it received is how a cancelled dialog looks here. The global must come
  // out equal, so turning it into a QFont and back may lose nothing.
  paneles.PideFuente = [](const QFont& f, QWidget*) { return f; };  // cancelled
  paneles.MFuenteClick();
  EXPECT_TRUE(gFuente == antes);
}

TEST_F(PanelesFuente, FontColourReachesTheGrids) {
  gFuente.color = 0x0000FF;  // red, as 0x00BBGGRR
  paneles.AplicarFuente();
  EXPECT_EQ(rejillaDatos.palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(PanelesFuente, DefaultFontStartsFromThePlatformFont) {
  // Back to the default font, undoing what SetUp chose. Picking only a size must then fill in the
  // name of the application's font and end the default state.
  gFuente = Fuente{};
  paneles.OvcComboSizeFontBox->setEditText("20");
  paneles.OvcComboSizeFontBoxChange();
  EXPECT_FALSE(gFuente.porDefecto);
  EXPECT_EQ(gFuente.puntos, 20);
  EXPECT_EQ(QString::fromLatin1(gFuente.nombre), QApplication::font().family());
}

TEST_F(PanelesFuente, NoFramesNoGrids) {
  MarcoDatos = nullptr;
  MarcoSoluc = nullptr;
  const int antes = rejillaDatos.font().pointSize();
  // The new size must not reach the grids: they are known only through the frames, and both
  // pointers are null.
  gFuente.puntos = 30;
  paneles.AplicarFuente();
  EXPECT_EQ(rejillaDatos.font().pointSize(), antes);
}

TEST(FuenteQt, RoundTripKeepsFaceSizeStyleAndColour) {
  Fuente f = FuenteDe("Liberation Serif", 13);
  f.estilo = kCursiva | kTachada;
  f.color = 0x123456;
  Fuente vuelta = f;
  // A different style to begin with, so FijaFuente has to replace it: adding the new flags to the
  // old would leave bold in. The colour is not part of a QFont, so it survives only because
  // FijaFuente leaves it as it was.
  vuelta.estilo = kNegrita;
  FijaFuente(vuelta, QFontDe(f));
  EXPECT_TRUE(vuelta == f);

  Fuente enPixeles{};
  QFont pixeles(QStringLiteral("Liberation Sans"));
  // A font sized in pixels reports -1 as its point size, so the size must be converted: at 96 dots
  // per inch 40 pixels are 30 points.
  pixeles.setPixelSize(40);
  FijaFuente(enPixeles, pixeles);
  EXPECT_GT(enPixeles.puntos, 10);

  QFont largo(QString(60, QLatin1Char('x')));  // a face name that does not fit
  // A name that is too long leaves the whole font as it was; it is neither cut short nor are the
  // other fields taken.
  FijaFuente(vuelta, largo);
  EXPECT_TRUE(vuelta == f);
}

// --- Sincro ------------------------------------------------------------------------

class PanelesSincro : public Paneles {
 protected:
  void SetUp() override {
    Paneles::SetUp();
    carpeta = std::filesystem::temp_directory_path() / "velmarin_paneles_sincro";
    // The folder has to exist before the TDataMod is built on it.
    std::filesystem::create_directories(carpeta);
    datamod = std::make_unique<TDataMod>(carpeta);
    DataMod = datamod.get();
    datos = AcoplaDatos();
    soluc = AcoplaSoluc();
    paneles.CBSincro->setChecked(true);
  }
  void TearDown() override {
    // The order matters: the global is cleared before its object goes, the object goes before its
    // folder is removed, and the frames' pointers are cleared last by the base.
    DataMod = nullptr;
    datamod.reset();
    std::filesystem::remove_all(carpeta);
    Paneles::TearDown();
  }

  std::filesystem::path carpeta;
  std::unique_ptr<TDataMod> datamod;
  MarcoDatosFalso* datos = nullptr;
  MarcoSolucFalso* soluc = nullptr;
};

TEST_F(PanelesSincro, OnlyMatchingPagesMoveTheSolutionFrame) {
  struct Caso {
    const char* paginaDatos;
    const char* paginaSoluc;
    bool mueve;
    EntidadSincro entidad;
    const char* abrev;
  };
  // The pages pair up by names that differ: TabProfes of the data frame goes with TabProfe of the
  // solution frame. The same name on both sides is no pair, and neither is an empty one.
  const Caso casos[] = {
      {"TabProfes", "TabProfe", true, EntidadSincro::Profe, "PR1"},
      {"TabGrupos", "TabGrupo", true, EntidadSincro::Grupo, "GR1"},
      {"TabAulas", "TabAula", true, EntidadSincro::Aula, "AU1"},
      {"TabProfes", "TabAula", false, {}, ""},
      {"TabProfes", "TabProfes", false, {}, ""},
      {"TabAsig", "TabProfe", false, {}, ""},
      {"", "TabProfe", false, {}, ""},
      {"TabProfes", "", false, {}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.paginaDatos) + "/" + c.paginaSoluc);
    soluc->localizados.clear();
    datos->pagina = QString::fromUtf8(c.paginaDatos);
    soluc->pagina = QString::fromUtf8(c.paginaSoluc);
    paneles.SincronizarMarcos();
    ASSERT_EQ(soluc->localizados.size(), c.mueve ? 1u : 0u);
    if (!c.mueve) continue;
    EXPECT_EQ(soluc->localizados[0].entidad, c.entidad);
    EXPECT_EQ(soluc->localizados[0].abrev, c.abrev);
    // The flag is up while the frame is being moved and down when the call returns, so the frame
    // can tell this move from one of the user.
    EXPECT_EQ(soluc->localizados[0].sincronizando, 1);
    EXPECT_EQ(DataMod->Sincronizando, 0);
  }
}

TEST_F(PanelesSincro, NothingMovesWhenSincroIsOffOrErrorsShowOrAFrameIsMissing) {
  datos->pagina = "TabProfes";
  soluc->pagina = "TabProfe";
  paneles.CBSincro->setChecked(false);
  paneles.SincronizarMarcos();
  // Setting the box from code must not synchronise by itself: the pages match here, so a move
  // would show in the final check.
  paneles.CBSincro->setChecked(true);
  gEstadoDocumento.ErrorAnotado();
  paneles.SincronizarMarcos();
  // Each obstacle is removed before the next is set, so every call is stopped by one cause alone.
  gEstadoDocumento.ErroresVaciados();
  MarcoDatos = nullptr;
  paneles.SincronizarMarcos();
  EXPECT_TRUE(soluc->localizados.empty());
  MarcoDatos = datos;
  MarcoSoluc = nullptr;
  paneles.SincronizarMarcos();
  MarcoSoluc = soluc;
  EXPECT_TRUE(soluc->localizados.empty());
}

TEST_F(PanelesSincro, ClickingTheCheckBoxSynchronises) {
  datos->pagina = "TabGrupos";
  soluc->pagina = "TabGrupo";
  paneles.CBSincro->setChecked(false);
  // Unlike setChecked, click() acts as the user does and raises clicked, which is what starts the
  // synchronisation.
  paneles.CBSincro->click();  // now checked
  ASSERT_EQ(soluc->localizados.size(), 1u);
  EXPECT_EQ(soluc->localizados[0].abrev, "GR1");
}

// --- Solution toolbar --------------------------------------------------------------

TEST_F(Paneles, SolutionButtonsCallTheCurrentFrameWithTheWindowAsSender) {
  MarcoSolucFalso* soluc = AcoplaSoluc();
  struct Caso {
    const char* boton;
    const char* pagina;
    const char* orden;
  };
  // Editing and copying depend on the page: TabSinColocar and TabFijas call MEditar2Click, and
  // TabColocadas calls MCopiar1Click, where the other pages tried call the plain command.
  const Caso casos[] = {
      {"SpeedButtonEditar", "TabProfe", "MEditarClick"},
      {"SpeedButtonEditar", "TabAulas", "MEditarClick"},
      {"SpeedButtonEditar", "TabSinColocar", "MEditar2Click"},
      {"SpeedButtonEditar", "TabFijas", "MEditar2Click"},
      {"SpeedButtonCopiar", "TabGrupos", "MCopiarClick"},
      {"SpeedButtonCopiar", "TabColocadas", "MCopiar1Click"},
      {"SpeedButtonQuitar", "TabProfe", "MQuitarClick"},
      {"SpeedButtonPoner", "TabProfe", "MPonerClick"},
      {"SpeedButtonFijar", "TabProfe", "MFijarClick"},
      {"SpeedButtonfijartodo", "TabProfe", "MFijartodoClick"},
      {"SpeedButtonFijarhorario", "TabProfe", "MFijarhorarioClick"},
      {"SpeedButtonMarcar", "TabProfe", "MMarcarClick"},
      {"SpeedButtonMarcartodo", "TabProfe", "MMarcartodoClick"},
      {"SpeedButtonPermutar", "TabProfe", "MPermutarClick"},
      {"SpeedButtonIntercambiar", "TabProfe", "MIntercambiarClick"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.boton);
    soluc->ordenes.clear();
    soluc->remitentes.clear();
    soluc->pagina = QString::fromUtf8(c.pagina);
    Pulsa(c.boton);
    // The whole list is compared, so a button that called both variants, or one of them twice,
    // would fail.
    ASSERT_EQ(soluc->ordenes, std::vector<std::string>{c.orden});
    EXPECT_EQ(soluc->remitentes[0], &ventana);
  }
}

TEST_F(Paneles, ClipboardButtonCopiesByViewKind) {
  MarcoSolucFalso* soluc = AcoplaSoluc();
  // The view's number picks the command: 1 and 3 copy a single timetable, 4 and 6 several. 0, 7
  // and -1 lie just outside and must copy nothing.
  const std::pair<int, const char*> casos[] = {{0, nullptr},
                                               {1, "CopiaClipHorario"},
                                               {3, "CopiaClipHorario"},
                                               {4, "CopiaClipHorarios"},
                                               {6, "CopiaClipHorarios"},
                                               {7, nullptr},
                                               {-1, nullptr}};
  for (const auto& [vista, orden] : casos) {
    SCOPED_TRACE(vista);
    soluc->ordenes.clear();
    soluc->vista = vista;
    Pulsa("SpeedButtonCopiaClip");
    const std::vector<std::string> esperado = orden ? std::vector<std::string>{orden} : std::vector<std::string>{};
    EXPECT_EQ(soluc->ordenes, esperado);
  }
}

TEST_F(Paneles, CellLayoutThenFontThenTheTimetableSettings) {
  MarcoSolucFalso* soluc = AcoplaSoluc();
  QTableView rejilla;
  soluc->controles = {&rejilla};
  std::strcpy(gFuente.nombre, "Liberation Sans");
  gFuente.porDefecto = false;
  gFuente.puntos = 21;
  std::vector<std::string> pasos;
  // Runs at the moment the settings are saved and notes what has already happened by then: the
  // last command the frame received, and whether the grid has the new font.
  paneles.SalvaConfiguracionHorario = [&] {
    pasos.push_back(soluc->ordenes.empty() ? "" : soluc->ordenes.back());
    pasos.push_back(rejilla.font().pointSize() == 21 ? "fuente" : "sin fuente");
  };
  Pulsa("SpeedButtonConfCelda");
  EXPECT_EQ(soluc->ordenes, std::vector<std::string>{"ConfigurarCelda"});
  // Two entries mean one save. Saving before the cell layout or before the font would give an
  // empty text or "sin fuente" here.
  EXPECT_EQ(pasos, (std::vector<std::string>{"ConfigurarCelda", "fuente"}));
}

TEST_F(Paneles, SolutionButtonsWithoutAFrameDoNothing) {
  bool salvada = false;
  paneles.SalvaConfiguracionHorario = [&] { salvada = true; };
  // No frame is docked, so MarcoSoluc is still null from SetUp and the handlers must cope with it.
  // The cell button is among these, and it must not save the settings either.
  for (const BotonEsperado& e : kBotonesEsperados)
    if (std::strcmp(e.panel, "PanelSBSoluc") == 0) Pulsa(e.nombre);
  EXPECT_FALSE(salvada);
}

TEST_F(Paneles, MainWindowFindsItsOwnButtons) {
  for (const char* nombre : {"SpeedButton4", "SpeedButton8", "SpeedButton3", "SpeedButton5", "SpeedButton9",
                             "SpeedButtonCorta", "SpeedButtonCopia", "SpeedButtonPega", "SpeedButtonBusca",
                             "SpeedButtonFiltro"})
    EXPECT_NE(Boton(nombre), nullptr) << nombre;
  // An unknown name gives null, which Pulsa relies on to report a misspelt button.
  EXPECT_EQ(Boton("NoExiste"), nullptr);
}

}  // namespace
