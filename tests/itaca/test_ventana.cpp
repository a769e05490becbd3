// The converter's window offscreen, found by objectName: the command lines
// it is started with, what closing writes to the INI file, a cancelled file
// dialog and a finished conversion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QTimer>
#include <QLabel>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "itaca/elecciones_ventana.h"
#include "itaca/nucleo/arranque.h"
#include "itaca/nucleo/documento.h"
#include "itaca/tmform.h"
#include "itaca/ui_conversor.h"
#include "platform/ayuda/ayuda.h"
#include "platform/ayuda/formayuda.h"
#include "platform/ini/inifile.h"
#include "soporte_itaca.h"

namespace itaca::test {
namespace {

namespace fs = std::filesystem;

// One command line and what LeeArranque must make of it. A refused line expects the same values as
// an empty one: not embedded, both panels, window id 0.
struct CasoArranque {
  std::vector<std::string> argumentos;
  bool embebido;
  Panel panel;
  std::uint64_t ventana;
};

// A line embeds when it has exactly two arguments: a known verb in any letter case, then the id.
// The ids accepted here have 8 or 16 upper-case hex digits; 4 or 17 digits, lower case, a leading
// $ and an id of zero are refused. A refused id leaves no trace of its verb either: "exportar
// ABCD" gives Panel::Ambos, not Panel::DesdeItaca.
TEST(ArranqueTest, SoloElVerboYElIdComoLosEscribeElAsistenteIncrustan) {
  const CasoArranque casos[] = {
      {{}, false, Panel::Ambos, 0},
      {{"exportar", "0000ABCD"}, true, Panel::DesdeItaca, 0xABCD},
      {{"EXPORTAR", "0000ABCD"}, true, Panel::DesdeItaca, 0xABCD},
      {{"Importar", "00000000ABCDEF12"}, true, Panel::HaciaItaca, 0xABCDEF12},
      {{"exportar"}, false, Panel::Ambos, 0},
      {{"exportar", "0000ABCD", "x"}, false, Panel::Ambos, 0},
      {{"exportar", "ZZ00ABCD"}, false, Panel::Ambos, 0},
      {{"exportar", "$0000ABCD"}, false, Panel::Ambos, 0},
      {{"exportar", "0000abcd"}, false, Panel::Ambos, 0},
      {{"exportar", "ABCD"}, false, Panel::Ambos, 0},
      {{"exportar", "00000000"}, false, Panel::Ambos, 0},
      {{"exportar", "00000000ABCDEF123"}, false, Panel::Ambos, 0},
      {{"convertir", "0000ABCD"}, false, Panel::Ambos, 0},
  };
  for (const CasoArranque& c : casos) {
    std::string traza;
    for (const std::string& a : c.argumentos) traza += "«" + a + "» ";
    SCOPED_TRACE(traza);
    const Arranque a = LeeArranque(c.argumentos);
    EXPECT_EQ(a.embebido, c.embebido);
    EXPECT_EQ(a.panel, c.panel);
    EXPECT_EQ(a.ventana, c.ventana);
  }
}

// Drives a real TMForm whose dialogs are answered by the fixture's elecciones: a test sets the
// answer, clicks, then looks at Mensajes(), the window's state and the INI file.
class VentanaTest : public ItacaTest {
 protected:
  // The base class is constructed first, so carpeta is ready here. The path alone creates no file,
  // and several tests rely on that to tell whether the window wrote one.
  fs::path ini = carpeta / "Velmarin.ini";

  // Shown at once, because isVisible() of a child is false while its window is hidden. Tests
  // change elecciones after this call, so the window has to read that same object when a button is
  // clicked.
  std::unique_ptr<TMForm> Ventana(const std::vector<std::string>& argumentos) {
    auto v = std::make_unique<TMForm>(LeeArranque(argumentos), elecciones, ini, ptemp);
    v->show();
    return v;
  }
  template <typename W>
  static W* Hijo(QWidget& v, const char* nombre) {
    // findChild searches the whole tree below v and matches both type and objectName, so renaming
    // a widget or changing its class in the form breaks these tests.
    W* w = v.findChild<W*>(QString::fromLatin1(nombre));
    // EXPECT and not ASSERT, since gtest's ASSERT macros need a function that returns void. The
    // name is reported before the caller uses the pointer.
    EXPECT_NE(w, nullptr) << nombre;
    return w;
  }
  // Transformado as the INI file holds it; "" when the file is not there.
  std::string Transformado() const {
    if (!fs::exists(ini)) return "";
    // The default "?" keeps a file that lacks the key apart from a file that is not there, which
    // gives "".
    return platform::IniFile(ini).readString("Transformadores", "Transformado", "?");
  }
};

// A command line, the panels it shows and what Transformado() returns once the window is closed;
// "" demands that no INI file was written at all.
struct CasoVentana {
  std::vector<std::string> argumentos;
  bool desdeItaca, haciaItaca;
  const char* alCerrar;
};

// Closed without converting, an embedded window writes "0" and one started by hand writes nothing.
// A line that does not qualify, such as one with NOHEXA12 as its id, behaves like no arguments:
// both panels, no file.
TEST_F(VentanaTest, CadaLineaDeOrdenesMuestraSusPanelesYAlCerrarEscribeOCalla) {
  const CasoVentana casos[] = {
      {{}, true, true, ""},
      {{"EXPORTAR", "0000ABCD"}, true, false, "0"},
      {{"importar", "0000ABCD"}, false, true, "0"},
      {{"exportar"}, true, true, ""},
      {{"exportar", "0000ABCD", "1"}, true, true, ""},
      {{"exportar", "NOHEXA12"}, true, true, ""},
  };
  for (const CasoVentana& c : casos) {
    // back() and [0] need at least one argument, hence the separate label for the empty line.
    SCOPED_TRACE(c.argumentos.empty() ? "sin parámetros" : c.argumentos[0] + " " + c.argumentos.back());
    // The cases share one path. Without this the "0" written by the "importar" case would still be
    // there when the next one expects "".
    fs::remove(ini);
    auto v = Ventana(c.argumentos);
    EXPECT_EQ(Hijo<QFrame>(*v, "Draw3D2")->isVisible(), c.desdeItaca);
    EXPECT_EQ(Hijo<QFrame>(*v, "Draw3D3")->isVisible(), c.haciaItaca);
    EXPECT_TRUE(Hijo<QFrame>(*v, "Draw3D1")->isVisible());
    EXPECT_FALSE(Hijo<QListWidget>(*v, "ListBoxPlanti")->isVisible());
    EXPECT_EQ(Hijo<QComboBox>(*v, "ComboBoxValCast")->currentText(), QStringLiteral("VALENCIÁ"));
    QTest::mouseClick(Hijo<QPushButton>(*v, "BClose"), Qt::LeftButton);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(Transformado(), c.alCerrar);
  }
}

TEST_F(VentanaTest, UnDialogoCanceladoDiceNoExisteArchivoYIncrustadaDevuelveMenosUno) {
  auto v = Ventana({"exportar", "0000ABCD"});
  // An empty optional is what a cancelled file dialog yields.
  elecciones.archivo.reset();
  QTest::mouseClick(Hijo<QPushButton>(*v, "BExportar"), Qt::LeftButton);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{"No existe archivo"}));
  EXPECT_FALSE(v->isVisible());
  // Closing hides the window but v still owns it, so its result can be read afterwards. Embedded,
  // the three outcomes are -1 for a cancelled dialog, 0 for nothing converted and 1 for a finished
  // conversion.
  EXPECT_EQ(v->Resultado(), -1);
  EXPECT_EQ(Transformado(), "-1");
}

// Started by hand, the same cancellation gives the same message but leaves the window open and its
// button enabled for another try.
TEST_F(VentanaTest, UnDialogoCanceladoAMano) {
  auto v = Ventana({});
  elecciones.archivo.reset();
  QTest::mouseClick(Hijo<QPushButton>(*v, "BExportar"), Qt::LeftButton);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{"No existe archivo"}));
  EXPECT_TRUE(v->isVisible());
  EXPECT_TRUE(Hijo<QPushButton>(*v, "BExportar")->isEnabled());
}

// The smallest school these tests convert. Period 2 is added before period 1, and one hour is
// written "8:00": the expected first line " 1 de 08:00 a 08:55" therefore checks both the sorting
// and the padding of the hour.
ConstructorItaca EscuelaVentana() {
  ConstructorItaca c;
  c.Docente("García", "López", "Ana", "D1").Curso("C1", "1ESO", "E1").Grupo("1ESOA", "C1", "E1", "D1");
  c.Contenido("MAT1", "C1", "Matemàtiques", "Matemáticas").Plantilla("P1", "M", "Mañana");
  c.Sesion("P1", "L", 2, "08:55", "09:50").Sesion("P1", "L", 1, "8:00", "08:55");
  return c;
}

TEST_F(VentanaTest, TrasConvertirAManoLosBotonesQuedanApagadosYNadaSeEscribe) {
  auto v = Ventana({});
  platform::test_support::writeRaw(xml, EscuelaVentana().Texto());
  elecciones.archivo = xml;
  elecciones.idioma = "CASTELLANO";
  // Set to the other language on purpose: finding CASTELLANO here after the conversion shows that
  // the chooser's answer replaced the window's own.
  Hijo<QComboBox>(*v, "ComboBoxValCast")->setCurrentText(QStringLiteral("VALENCIÁ"));
  QTest::mouseClick(Hijo<QPushButton>(*v, "BExportar"), Qt::LeftButton);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{"Proceso finalizado"}));
  EXPECT_FALSE(Hijo<QPushButton>(*v, "BExportar")->isEnabled());
  EXPECT_FALSE(Hijo<QPushButton>(*v, "BImportar")->isEnabled());
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->Resultado(), 1);
  // The chooser's language and lines come back to the window.
  EXPECT_EQ(Hijo<QComboBox>(*v, "ComboBoxValCast")->currentText(), QStringLiteral("CASTELLANO"));
  QListWidget* lineas = Hijo<QListWidget>(*v, "ListBoxPlanti");
  // ASSERT, because item(0) of an empty list would be null.
  ASSERT_EQ(lineas->count(), 2);
  EXPECT_EQ(lineas->item(0)->text(), QStringLiteral(" 1 de 08:00 a 08:55"));
  // The leading s is the type letter of the dbfread token. The name is the Castilian one, as the
  // chooser's language asks, and not "Matemàtiques".
  EXPECT_EQ(Tabla("ASIGNOMT")[0].at("NOMBRE"), "sMatemáticas");
  QTest::mouseClick(Hijo<QPushButton>(*v, "BClose"), Qt::LeftButton);
  // Resultado() is 1, yet no file appears: the result goes to the INI file when the window is
  // embedded.
  EXPECT_EQ(Transformado(), "");
}

TEST_F(VentanaTest, IncrustadaTrasConvertirSeCierraConUno) {
  auto v = Ventana({"exportar", "0000ABCD"});
  platform::test_support::writeRaw(xml, EscuelaVentana().Texto());
  elecciones.archivo = xml;
  QTest::mouseClick(Hijo<QPushButton>(*v, "BExportar"), Qt::LeftButton);
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(Transformado(), "1");
}

// A file that is refused differs from a cancelled dialog: even embedded, the window stays open
// with its button enabled, and the result remains 0 until the user closes it.
TEST_F(VentanaTest, UnArchivoRechazadoDejaLaVentanaAbiertaYElResultadoEnCero) {
  auto v = Ventana({"exportar", "0000ABCD"});
  platform::test_support::writeRaw(xml, "<escuela/>");
  elecciones.archivo = xml;
  QTest::mouseClick(Hijo<QPushButton>(*v, "BExportar"), Qt::LeftButton);
  ASSERT_EQ(Mensajes().size(), 1u);
  EXPECT_TRUE(v->isVisible());
  EXPECT_TRUE(Hijo<QPushButton>(*v, "BExportar")->isEnabled());
  QTest::mouseClick(Hijo<QPushButton>(*v, "BClose"), Qt::LeftButton);
  EXPECT_EQ(Transformado(), "0");
}

TEST_F(VentanaTest, AManoLosDosPanelesVanLadoALadoSobreLaBanda) {
  auto v = Ventana({});
  const QRect desde = Hijo<QFrame>(*v, "Draw3D2")->geometry();
  const QRect hacia = Hijo<QFrame>(*v, "Draw3D3")->geometry();
  const QRect banda = Hijo<QFrame>(*v, "Draw3D1")->geometry();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Exportar e importar datos entre VelMarin e ITACA"));
  EXPECT_EQ(v->size(), QSize(632, 266));
  // QRect::right() is left + width - 1, and bottom() likewise: a panel at x 0 with width 100 ends
  // at 99 and its neighbour may start at 100.
  EXPECT_LE(desde.right(), hacia.left());
  EXPECT_EQ(desde.top(), hacia.top());
  EXPECT_LE(desde.bottom(), banda.top());
  EXPECT_EQ(banda.width(), v->width());
  EXPECT_FALSE(Hijo<QPushButton>(*v, "BImportar")->isEnabled());  // no way back plugged in
  // save() returns false when the picture cannot be written, so the test also fails if the folder
  // of CAPTURA_VENTANA is missing.
  EXPECT_TRUE(v->grab().save(QStringLiteral(CAPTURA_VENTANA)));
}

// No ServicioAyuda is created in this test, so the help button ends in a message; the test with
// the guide creates one first.
TEST_F(VentanaTest, LaAyudaDiceQueNoEstaDisponible) {
  auto v = Ventana({});
  QTest::mouseClick(Hijo<QPushButton>(*v, "Button1"), Qt::LeftButton);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{"La ayuda no está disponible."}));
}

// The converter speaks Spanish as Palvex does, Qt's own texts included:
// its file dialog for the ITACA file, whatever language the system has.
TEST_F(VentanaTest, ElDialogoDelArchivoXmlEnEspanol) {
  const UiConversor ui;
  // The real dialogs, in place of the fixture's prepared answers.
  EleccionesDialogo dialogos(nullptr);
  std::string abrir, cancelar, verEn, tipos;
  // Queued before the call because ArchivoXml() blocks in the dialog's own event loop. The timer
  // fires inside that loop, where the open dialog is the active modal widget. The texts are copied
  // out first, and reject() comes last, as it is what lets ArchivoXml() return.
  QTimer::singleShot(0, [&] {
    auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->objectName().toStdString(), "OpenDialogXML");
    // buttonBox, lookInLabel and fileTypeLabel are names inside Qt's own file dialog; a native
    // system dialog would not offer these widgets.
    const auto* botones = dialogo->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    abrir = botones->button(QDialogButtonBox::Open)->text().toStdString();
    cancelar = botones->button(QDialogButtonBox::Cancel)->text().toStdString();
    verEn = dialogo->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text().toStdString();
    tipos = dialogo->findChild<QLabel*>(QStringLiteral("fileTypeLabel"))->text().toStdString();
    dialogo->reject();
  });
  EXPECT_FALSE(dialogos.ArchivoXml().has_value());
  // The & marks the shortcut letter and is part of the button's text.
  EXPECT_EQ(abrir, "&Abrir");
  EXPECT_EQ(cancelar, "Cancelar");
  EXPECT_EQ(verEn, "Ver en:");
  EXPECT_EQ(tipos, "Ficheros de tipo:");
}

// With the program folder's guide, "F1 Ayuda" and F1 open its section on
// the converter, and nothing is said.
TEST_F(VentanaTest, ConLaGuiaLaAyudaAbreLaSeccionDelConversor) {
  const platform::ayuda::ServicioAyuda servicio(fs::path(VELMARIN_DATA) / platform::ayuda::kGuiaEnCarpeta);
  auto v = Ventana({});
  QTest::mouseClick(Hijo<QPushButton>(*v, "Button1"), Qt::LeftButton);
  ASSERT_NE(servicio.Ventana(), nullptr);
  EXPECT_TRUE(servicio.Ventana()->isVisible());
  EXPECT_EQ(servicio.Ventana()->SeccionActual(), QStringLiteral("el-conversor-de-itaca"));
  // Moves the guide off the converter's section, so that the check after F1 cannot pass on what
  // the click left behind.
  servicio.Ventana()->MuestraSeccion({});
  QTest::keyClick(Hijo<QPushButton>(*v, "BClose"), Qt::Key_F1);
  EXPECT_EQ(servicio.Ventana()->SeccionActual(), QStringLiteral("el-conversor-de-itaca"));
  EXPECT_TRUE(Mensajes().empty());
}

// With several templates the export chooser opens with none picked: a dash for the name, no lines,
// an empty choice. Once one is picked, closing the window is enough to choose it, with no button
// pressed.
TEST_F(VentanaTest, ParaExportarLaPlantillaSeEligeYCerrarEsElegir) {
  const auto doc = DosPlantillas(xml);
  TPlantillas p(*doc, TPlantillas::kUsoExportacion, platform::utf8ToCp1252("VALENCIÁ"));
  p.show();
  EXPECT_EQ(p.windowTitle(), QStringLiteral("Plantillas Horarias"));
  EXPECT_FALSE(Hijo<QComboBox>(p, "ComboBoxValCast")->isVisible());
  EXPECT_EQ(Hijo<QLabel>(p, "Label9")->text(), QStringLiteral("EXPORTACIÓN A ITACA"));
  EXPECT_EQ(Hijo<QLabel>(p, "LabelNombre")->text(), QStringLiteral("-"));
  EXPECT_EQ(Hijo<QListWidget>(p, "ListBox1")->count(), 0);
  EXPECT_EQ(p.Eleccion().plantilla, "");

  Hijo<QComboBox>(p, "ComboBoxPlantilla")->setCurrentText(QStringLiteral("P1"));
  EXPECT_EQ(Hijo<QLabel>(p, "LabelNombre")->text(), QStringLiteral("Matí"));
  EXPECT_EQ(Hijo<QLabel>(p, "LabelTurno")->text(), QStringLiteral("M"));
  EXPECT_TRUE(p.grab().save(QStringLiteral(CAPTURA_PLANTILLAS)));
  p.close();
  const EleccionPlantilla e = p.Eleccion();
  EXPECT_EQ(e.plantilla, "P1");
  EXPECT_EQ(e.turno, "M");
  // The period number is padded to two places, so " 1" lines up with "10".
  EXPECT_EQ(e.lineas, (std::vector<std::string>{" 1 de 08:00 a 08:55", " 2 de 09:00 a 09:55", "10 de 16:00 a 16:55"}));
}

// A file of one template: the export has nothing to pick, its template is
// chosen when the window opens.
TEST_F(VentanaTest, ParaExportarUnaSolaPlantillaYaEstaElegida) {
  ConstructorItaca c;
  // Added field by field to give the template a description in each language; the chooser below is
  // opened in CASTELLANO and must show "Mañana".
  c.Agrega("plantillas_horario", "plantilla_horario",
           {{"codigo", "P1"}, {"descripcion_val", "Matí"}, {"descripcion_cas", "Mañana"}, {"turno", "M"}})
      .Sesion("P1", "L", 1, "08:00", "08:55");
  platform::test_support::writeRaw(xml, c.Texto());
  // std::get throws if Lee returned its other alternative, so a file that cannot be read ends the
  // test here. doc is declared before p and so outlives it.
  const auto doc = std::move(std::get<std::unique_ptr<DocumentoItaca>>(DocumentoItaca::Lee(xml)));
  TPlantillas p(*doc, TPlantillas::kUsoExportacion, platform::utf8ToCp1252("CASTELLANO"));
  p.show();
  EXPECT_EQ(Hijo<QComboBox>(p, "ComboBoxPlantilla")->currentText(), QStringLiteral("P1"));
  EXPECT_EQ(Hijo<QLabel>(p, "LabelNombre")->text(), QStringLiteral("Mañana"));
  p.close();
  EXPECT_EQ(p.Eleccion().plantilla, "P1");
  EXPECT_EQ(p.Eleccion().lineas, (std::vector<std::string>{" 1 de 08:00 a 08:55"}));
}

// Unlike the export, the import opens with the first template already picked and lets the user
// change the language.
TEST_F(VentanaTest, ParaImportarSeAbreEnLaPrimeraYElIdiomaCambiaLaDescripcion) {
  const auto doc = DosPlantillas(xml);
  TPlantillas p(*doc, TPlantillas::kUsoImportacion, platform::utf8ToCp1252("VALENCIÁ"));
  p.show();
  EXPECT_TRUE(Hijo<QComboBox>(p, "ComboBoxValCast")->isVisible());
  EXPECT_EQ(Hijo<QComboBox>(p, "ComboBoxPlantilla")->currentText(), QStringLiteral("P1"));
  EXPECT_EQ(Hijo<QLabel>(p, "LabelNombre")->text(), QStringLiteral("Matí"));
  Hijo<QComboBox>(p, "ComboBoxValCast")->setCurrentText(QStringLiteral("CASTELLANO"));
  EXPECT_EQ(Hijo<QLabel>(p, "LabelNombre")->text(), QStringLiteral("Mañana"));
  QTest::mouseClick(Hijo<QPushButton>(p, "BitBtnContinuar"), Qt::LeftButton);
  EXPECT_EQ(p.result(), QDialog::Accepted);
  // The language comes from the box as the user left it, not from the VALENCIÁ given to the
  // constructor.
  EXPECT_EQ(p.Eleccion().idioma, "CASTELLANO");
  EXPECT_EQ(p.Eleccion().lineas.size(), 3u);
}

TEST_F(VentanaTest, ElCursoOfreceHastaElAnoSiguienteYCerrarGuardaElMostrado) {
  TCurExp curExp("2024", 2026);
  curExp.show();
  auto* combo = Hijo<QComboBox>(curExp, "ComboBoxCurso");
  // The years run from 2010 to one past the second argument: 2010 to 2027 makes 18 entries, and
  // entry i holds 2010 + i.
  ASSERT_EQ(combo->count(), 18);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("2010"));
  EXPECT_EQ(combo->itemText(17), QStringLiteral("2027"));
  EXPECT_EQ(Hijo<QLabel>(curExp, "LabelCurActual")->text(), QStringLiteral("2024"));
  EXPECT_EQ(combo->currentText(), QStringLiteral("2024")) << "the box starts on the year shown";
  EXPECT_TRUE(curExp.grab().save(QStringLiteral(CAPTURA_CURSO)));
  curExp.close();
  EXPECT_EQ(curExp.Curso(), "2024");

  combo->setCurrentIndex(16);
  // Qt emits textActivated for a user's choice and not for setCurrentIndex, so the test emits it
  // itself. Entry 16 is 2026, and the same dialog, already closed once, must return the new year.
  emit combo->textActivated(combo->currentText());
  curExp.close();
  EXPECT_EQ(curExp.Curso(), "2026");
}

}  // namespace
}  // namespace itaca::test
