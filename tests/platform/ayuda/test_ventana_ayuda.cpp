// The help window over a small guide of the test's own: its contents, a
// section shown by its anchor, the way back and forward, the search (words,
// capitals and accents, the next place, round to the first), and F1 through
// the service: the section of the window pressed in, a window's own section,
// the guide's start, modal over a modal dialog, and nothing without a guide.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QImage>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/ayuda/ayuda.h"
#include "platform/ayuda/formayuda.h"
#include "platform/ayuda/indice.h"
#include "platform/ayuda/secciones.h"
#include "platform/tempfolder.h"

namespace {

using platform::ayuda::AnclaDeTitulo;
using platform::ayuda::Pliega;
using platform::ayuda::ServicioAyuda;
using platform::ayuda::TFormAyuda;

// The counts in these tests rest on this text: five headings on three levels, "semilla" and
// "generación" once each in the bodies of "Generar el horario" and "Completar", "otra" in
// "Completar" alone. Adding or moving one of those words changes the expected results of the
// searches below.
constexpr char kGuiaPrueba[] = R"(# Guía de prueba

Empieza aquí. Véase [el diálogo](#generar-el-horario).

## Cómo usar la ayuda

La ayuda tiene índice.

## Generar el horario

El diálogo de generación pide la Semilla.

### Completar

Completar usa otra semilla y la generación sigue.

## El marco de datos

Datos sin nada más.
)";

// The stream is a temporary, destroyed at the end of its statement, so the text is flushed and the
// file closed before the path goes back to a caller that reads it at once.
std::filesystem::path EscribeGuia(const std::filesystem::path& carpeta) {
  const std::filesystem::path guia = carpeta / "guia.md";
  std::ofstream(guia) << kGuiaPrueba;
  return guia;
}

// Gives a test its own folder, its own copy of the guide and a help window with that guide loaded.
// The window is not shown here; a test that needs it on screen calls show() itself.
class VentanaAyudaTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can count on a
  // filled tree.
  void SetUp() override { ASSERT_TRUE(ventana_.Carga(guia_)); }
  // Titles in the order of the tree, a parent before its children. Being collapsed does not leave
  // an item out: the hidden flag, which the search sets, is what counts.
  QStringList Visibles() const {
    QStringList titulos;
    for (QTreeWidgetItemIterator it(Arbol()); *it; ++it)
      if (!(*it)->isHidden()) titulos << (*it)->text(0);
    return titulos;
  }
  // The controls are found by their object names; if the form renames one, findChild gives null
  // and the tests that dereference it crash instead of failing with a message.
  QTreeWidget* Arbol() const { return ventana_.findChild<QTreeWidget*>("ArbolContenidos"); }
  QTextBrowser* Texto() const { return ventana_.findChild<QTextBrowser*>("Texto"); }
  QPushButton* Boton(const char* nombre) const { return ventana_.findChild<QPushButton*>(nombre); }
  QString Seleccion() const { return Texto()->textCursor().selectedText(); }
  // Start of the selection as an offset in the document, which tells two finds of the same word
  // apart.
  int Posicion() const { return Texto()->textCursor().selectionStart(); }

  // The order of these members matters: they are initialized as declared, and guia_ needs the
  // folder to exist before it writes the guide into it. The window is destroyed first, ahead of
  // the folder.
  platform::test_support::TempFolder carpeta_;
  std::filesystem::path guia_ = EscribeGuia(carpeta_.path());
  TFormAyuda ventana_;
};

TEST(IndiceAyudaTest, ElAnclaDeUnTituloEsLaDeGitHub) {
  // Outer spaces go, letters become small but keep their accents, inner spaces turn into hyphens,
  // and punctuation drops out, while underscores and hyphens stay. So "El diálogo «Generar» (F1)"
  // loses its quotes and brackets and gives "el-diálogo-generar-f1".
  const std::vector<std::pair<QString, QString>> casos = {
      {"Generar el horario", "generar-el-horario"},
      {"  Cómo usar la ayuda ", "cómo-usar-la-ayuda"},
      {"Añadir profesores, aulas y grupos", "añadir-profesores-aulas-y-grupos"},
      {"El diálogo «Generar» (F1)", "el-diálogo-generar-f1"},
      {"Ánimo: mayúsculas_y-guiones", "ánimo-mayúsculas_y-guiones"},
  };
  for (const auto& [titulo, ancla] : casos) EXPECT_EQ(AnclaDeTitulo(titulo), ancla) << titulo.toStdString();
}

TEST(IndiceAyudaTest, PliegaQuitaMayusculasYTildesSinCambiarLaLongitud) {
  EXPECT_EQ(Pliega(QStringLiteral("Generación ÁÉÍÓÚ Ñandú ü")), QStringLiteral("generacion aeiou nandu u"));
  // Five characters in, five out, the quotes included. With equal lengths, an offset found in the
  // folded text points at the same character of the original.
  EXPECT_EQ(Pliega(QStringLiteral("«Año»")).size(), 5);
}

// A screenshot wider than the help shows it is made narrower, its height in
// proportion; a small picture keeps its own size.
TEST(IndiceAyudaTest, LasImagenesAnchasSeEstrechanHastaElMaximo) {
  platform::test_support::TempFolder carpeta;
  const QString dir = QString::fromStdString(carpeta.path().string());
  // The pictures are written before the conversion, which is given their folder because the guide
  // names them by relative path.
  QImage(1280, 1024, QImage::Format_RGB32).save(dir + QStringLiteral("/ancha.png"));
  QImage(200, 100, QImage::Format_RGB32).save(dir + QStringLiteral("/estrecha.png"));
  QTextDocument documento;
  documento.setHtml(platform::ayuda::GuiaEnHtml(
      QStringLiteral("# Guía\n\n![a](ancha.png)\n\n![b](estrecha.png)\n"), dir));
  std::vector<std::pair<QString, QSizeF>> imagenes;
  // An image in a QTextDocument is a fragment with an image format inside a text block, so blocks
  // and their fragments are walked in document order.
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat())
        imagenes.emplace_back(f.toImageFormat().name(), QSizeF(f.toImageFormat().width(), f.toImageFormat().height()));
  ASSERT_EQ(imagenes.size(), 2u);
  EXPECT_EQ(imagenes[0].first, QStringLiteral("ancha.png"));
  // The wide picture is 1280 x 1024, so a height of 512 is half of it and goes with a width of
  // 640. Another maximum width needs another height here.
  EXPECT_EQ(imagenes[0].second, QSizeF(platform::ayuda::kAnchoMaximoImagen, 512));
  EXPECT_EQ(imagenes[1].first, QStringLiteral("estrecha.png"));
  // QTextImageFormat gives 0 for a size that was not set: no width or height was imposed, and the
  // picture is drawn at its own size.
  EXPECT_EQ(imagenes[1].second, QSizeF(0, 0));
}

TEST_F(VentanaAyudaTest, ElIndiceTieneCadaTituloEnSuNivel) {
  ASSERT_EQ(Arbol()->topLevelItemCount(), 1);
  const QTreeWidgetItem* raiz = Arbol()->topLevelItem(0);
  EXPECT_EQ(raiz->text(0), QStringLiteral("Guía de prueba"));
  ASSERT_EQ(raiz->childCount(), 3);
  EXPECT_EQ(raiz->child(0)->text(0), QStringLiteral("Cómo usar la ayuda"));
  EXPECT_EQ(raiz->child(1)->text(0), QStringLiteral("Generar el horario"));
  EXPECT_EQ(raiz->child(2)->text(0), QStringLiteral("El marco de datos"));
  ASSERT_EQ(raiz->child(1)->childCount(), 1);
  EXPECT_EQ(raiz->child(1)->child(0)->text(0), QStringLiteral("Completar"));
  // An empty section stands for the start of the guide, which is where a load leaves the window,
  // with no history yet.
  EXPECT_EQ(ventana_.SeccionActual(), QString());
  EXPECT_FALSE(Boton("BAtras")->isEnabled());
  EXPECT_FALSE(Boton("BAdelante")->isEnabled());
}

TEST_F(VentanaAyudaTest, UnaSeccionSeMuestraPorSuAnclaYSeMarcaEnElIndice) {
  ventana_.MuestraSeccion(QStringLiteral("completar"));
  EXPECT_EQ(ventana_.SeccionActual(), QStringLiteral("completar"));
  EXPECT_EQ(Arbol()->currentItem()->text(0), QStringLiteral("Completar"));
  // An unknown anchor falls back to the start of the guide and marks its title, rather than
  // staying at "completar".
  ventana_.MuestraSeccion(QStringLiteral("no-existe"));
  EXPECT_EQ(ventana_.SeccionActual(), QString());
  EXPECT_EQ(Arbol()->currentItem()->text(0), QStringLiteral("Guía de prueba"));
}

TEST_F(VentanaAyudaTest, AtrasYAdelanteRecorrenLasSeccionesVistas) {
  // With the start, the history now holds four places, and the window is at the last. Three steps
  // back therefore reach the start, the empty section, and three forward return to
  // "el-marco-de-datos".
  ventana_.MuestraSeccion(QStringLiteral("cómo-usar-la-ayuda"));
  ventana_.MuestraSeccion(QStringLiteral("generar-el-horario"));
  ventana_.MuestraSeccion(QStringLiteral("el-marco-de-datos"));
  EXPECT_TRUE(Boton("BAtras")->isEnabled());
  EXPECT_FALSE(Boton("BAdelante")->isEnabled());
  // A button to press, then the section and the state of both buttons expected after it.
  struct Paso {
    const char* boton;
    const char* seccion;
    bool atras, adelante;
  };
  const Paso pasos[] = {
      {"BAtras", "generar-el-horario", true, true},
      {"BAtras", "cómo-usar-la-ayuda", true, true},
      {"BAtras", "", false, true},
      {"BAdelante", "cómo-usar-la-ayuda", true, true},
      {"BAdelante", "generar-el-horario", true, true},
      {"BAdelante", "el-marco-de-datos", true, false},
  };
  for (const Paso& p : pasos) {
    QTest::mouseClick(Boton(p.boton), Qt::LeftButton);
    EXPECT_EQ(ventana_.SeccionActual(), QString::fromUtf8(p.seccion)) << p.boton;
    EXPECT_EQ(Boton("BAtras")->isEnabled(), p.atras) << p.seccion;
    EXPECT_EQ(Boton("BAdelante")->isEnabled(), p.adelante) << p.seccion;
  }
  // A link inside the guide is a step of the history too.
  ventana_.MuestraSeccion({});
  // A source that is just a fragment is what a click on such a link sets, so this goes through the
  // browser and not through MuestraSeccion.
  Texto()->setSource(QUrl(QStringLiteral("#generar-el-horario")));
  EXPECT_EQ(ventana_.SeccionActual(), QStringLiteral("generar-el-horario"));
  QTest::mouseClick(Boton("BAtras"), Qt::LeftButton);
  EXPECT_EQ(ventana_.SeccionActual(), QString());
}

TEST_F(VentanaAyudaTest, UnClicEnElIndiceMuestraSuSeccion) {
  QTreeWidgetItem* datos = Arbol()->topLevelItem(0)->child(2);
  // The signal is emitted by hand, so the test needs neither a shown window nor the item's place
  // on screen.
  emit Arbol()->itemClicked(datos, 0);
  EXPECT_EQ(ventana_.SeccionActual(), QStringLiteral("el-marco-de-datos"));
}

TEST_F(VentanaAyudaTest, LaBusquedaDejaLasSeccionesQueLaTienenYVaDeUnLugarAlSiguiente) {
  // "semilla" without its capital: the generation section and Completar.
  EXPECT_EQ(ventana_.Busca(QStringLiteral("semilla")), 2);
  EXPECT_EQ(Visibles(), (QStringList{"Guía de prueba", "Generar el horario", "Completar"}));
  EXPECT_EQ(ventana_.findChild<QLabel*>("LResultado")->text(), QStringLiteral("2 secciones"));
  EXPECT_EQ(Seleccion(), QStringLiteral("Semilla"));
  const int primera = Posicion();
  EXPECT_EQ(Arbol()->currentItem()->text(0), QStringLiteral("Generar el horario"));
  // The same search again: the next place, then round to the first.
  EXPECT_EQ(ventana_.Busca(QStringLiteral("semilla")), 2);
  EXPECT_EQ(Seleccion(), QStringLiteral("semilla"));
  EXPECT_GT(Posicion(), primera);
  EXPECT_EQ(Arbol()->currentItem()->text(0), QStringLiteral("Completar"));
  ventana_.Busca(QStringLiteral("semilla"));
  // There are two places in the guide, so the third search is back at the offset of the first.
  EXPECT_EQ(Posicion(), primera);
}

TEST_F(VentanaAyudaTest, LaBusquedaNoDistingueTildesYPideTodasLasPalabras) {
  EXPECT_EQ(ventana_.Busca(QStringLiteral("GENERACION")), 2);
  // The selection holds the word as the guide writes it, not as it was typed.
  EXPECT_EQ(Seleccion(), QStringLiteral("generación"));
  EXPECT_EQ(ventana_.Busca(QStringLiteral("generación otra")), 1);
  // "Generar el horario" lacks "otra" and is not counted, but it stays visible as the parent of
  // "Completar"; hiding it would hide the find too.
  EXPECT_EQ(Visibles(), (QStringList{"Guía de prueba", "Generar el horario", "Completar"}));
  // In "Completar", "otra" comes before "generación", yet the latter is selected: the first word
  // of the search leads, not the first one met in the text.
  EXPECT_EQ(Seleccion(), QStringLiteral("generación"));
  EXPECT_EQ(Arbol()->currentItem()->text(0), QStringLiteral("Completar"));
  EXPECT_EQ(ventana_.Busca(QStringLiteral("inexistente")), 0);
  EXPECT_EQ(Visibles(), QStringList());
  EXPECT_EQ(ventana_.findChild<QLabel*>("LResultado")->text(), QStringLiteral("0 secciones"));
  // An empty search gives the whole index back.
  EXPECT_EQ(ventana_.Busca(QString()), 0);
  EXPECT_EQ(Visibles().size(), 5);
}

TEST_F(VentanaAyudaTest, EscapeCierraLaAyuda) {
  ventana_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana_));
  ventana_.activateWindow();
  ventana_.findChild<QLineEdit*>("EdBuscar")->setFocus();
  // Pressed in the search field, where the planner would be typing, the key still has to close the
  // window.
  QTest::keyClick(ventana_.findChild<QLineEdit*>("EdBuscar"), Qt::Key_Escape);
  EXPECT_FALSE(ventana_.isVisible());
}

// A match far down the guide is shown near the top of the view, two lines
// below it, not on its last line.
TEST(VentanaAyudaLargaTest, ElHallazgoSeMuestraCercaDeLaParteDeArriba) {
  platform::test_support::TempFolder carpeta;
  std::string guia = "# Guía larga\n\n";
  // The filler before the match puts it well below the first view; the filler after it leaves room
  // to scroll, without which the match could not rise near the top.
  for (int i = 0; i < 200; ++i) guia += "Línea de relleno " + std::to_string(i) + ".\n\n";
  guia += "## Lo buscado\n\nAquí está el tesoro.\n\n";
  for (int i = 0; i < 200; ++i) guia += "Más relleno " + std::to_string(i) + ".\n\n";
  std::ofstream(carpeta.path() / "guia.md") << guia;
  TFormAyuda ventana;
  ASSERT_TRUE(ventana.Carga(carpeta.path() / "guia.md"));
  ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
  ASSERT_EQ(ventana.Busca(QStringLiteral("tesoro")), 1);
  auto* texto = ventana.findChild<QTextBrowser*>("Texto");
  // cursorRect is measured from the top of the viewport, so this is the distance from the upper
  // edge of the view. The range of one to three line heights leaves one line of margin around the
  // intended two.
  const int arriba = texto->cursorRect().top();
  const int linea = texto->fontMetrics().lineSpacing();
  EXPECT_GE(arriba, linea);
  EXPECT_LE(arriba, 3 * linea);
}

TEST_F(VentanaAyudaTest, UnaGuiaQueNoSeLeeDejaLaVentanaComoEstaba) {
  EXPECT_FALSE(ventana_.Carga(carpeta_.path() / "no_existe.md"));
  EXPECT_EQ(Arbol()->topLevelItem(0)->text(0), QStringLiteral("Guía de prueba"));
  // The five headings of the earlier guide are still there, so a failed load must not clear the
  // index first.
  EXPECT_EQ(ventana_.Indice().size(), 5u);
}

// ---- F1 through the service ----

class TeclaF1Test : public VentanaAyudaTest {
 protected:
  // Null until the service has opened the help for the first time.
  TFormAyuda* Ayuda() const { return servicio_.Ventana(); }
  // Built after the members of the base class, so the guide is already on disk. While it exists,
  // the free functions such as MuestraInicio work through it; its window is a different one from
  // ventana_.
  ServicioAyuda servicio_{guia_};
};

TEST_F(TeclaF1Test, F1AbreLaSeccionDeLaVentanaEnQueSePulsa) {
  struct Caso {
    const char* ventana;
    const char* propia;  // the window's own section, or null
    const char* seccion;
  };
  const Caso casos[] = {
      {"FormGenerar", nullptr, "generar-el-horario"},
      {"MarcoDatos", nullptr, "el-marco-de-datos"},
      {"FormAsistenteEntrarDatos", "completar", "completar"},
      {"VentanaSinSeccion", nullptr, ""},
  };
  for (const Caso& c : casos) {
    QDialog dialogo;
    // The section is looked up by the object name of the window, though the key is pressed in a
    // field inside it. A name without a section opens the guide at its start.
    dialogo.setObjectName(QLatin1String(c.ventana));
    if (c.propia) dialogo.setProperty(platform::ayuda::kPropiedadSeccion, QString::fromUtf8(c.propia));
    auto* campo = new QLineEdit(&dialogo);
    QTest::keyClick(campo, Qt::Key_F1);
    ASSERT_NE(Ayuda(), nullptr) << c.ventana;
    EXPECT_TRUE(Ayuda()->isVisible()) << c.ventana;
    EXPECT_EQ(Ayuda()->SeccionActual(), QString::fromUtf8(c.seccion)) << c.ventana;
    // The key went to the help, not to the field.
    EXPECT_EQ(campo->text(), QString());
  }
}

TEST_F(TeclaF1Test, ConModificadoresF1NoEsLaAyuda) {
  QDialog dialogo;
  dialogo.setObjectName(QStringLiteral("FormGenerar"));
  auto* campo = new QLineEdit(&dialogo);
  QTest::keyClick(campo, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(Ayuda(), nullptr);
}

TEST_F(TeclaF1Test, SobreUnDialogoModalLaAyudaEsModalYSinElNo) {
  QDialog dialogo;
  dialogo.setObjectName(QStringLiteral("FormGenerar"));
  // Modal through show() and not exec(), which would block the test in its own event loop.
  dialogo.setWindowModality(Qt::ApplicationModal);
  dialogo.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialogo);
  QTest::keyClick(&dialogo, Qt::Key_F1);
  ASSERT_NE(Ayuda(), nullptr);
  // While an application-modal dialog is open, Qt gives no input to other windows, so a non-modal
  // help could be seen but not used.
  EXPECT_EQ(Ayuda()->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(QApplication::activeModalWidget(), Ayuda());
  Ayuda()->close();
  dialogo.close();
  EXPECT_TRUE(platform::ayuda::MuestraInicio());
  // The same window served a modal dialog just before, so its modality has to be set anew at each
  // opening.
  EXPECT_EQ(Ayuda()->windowModality(), Qt::NonModal);
  EXPECT_TRUE(Ayuda()->isVisible());
  EXPECT_EQ(Ayuda()->SeccionActual(), QString());
  EXPECT_TRUE(platform::ayuda::MuestraComoUsar());
  EXPECT_EQ(Ayuda()->SeccionActual(), QStringLiteral("cómo-usar-la-ayuda"));
}

// A dialog kept above the other windows (the merge wizard is one) would hide
// a help that is not kept above them too; without such a dialog it is not.
TEST_F(TeclaF1Test, SobreUnDialogoQueQuedaEncimaLaAyudaQuedaEncimaTambien) {
  struct Caso {
    Qt::WindowFlags banderas;
    bool encima;
  };
  // The case kept on top goes first, so the second also shows that the reused help window drops
  // the flag again.
  const Caso casos[] = {
      {Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint, true},
      {Qt::Dialog, false},
  };
  for (const Caso& c : casos) {
    QDialog dialogo(nullptr, c.banderas);
    dialogo.setObjectName(QStringLiteral("FormAsistenteFundirHorarios"));
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.show();
    QTest::keyClick(&dialogo, Qt::Key_F1);
    ASSERT_NE(Ayuda(), nullptr);
    EXPECT_EQ(Ayuda()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(Ayuda()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.encima) << c.encima;
    // Changing the window flags of a widget hides it in Qt, so the help has to be shown after the
    // change.
    EXPECT_TRUE(Ayuda()->isVisible());
    Ayuda()->close();
  }
  EXPECT_TRUE(platform::ayuda::MuestraInicio());
  EXPECT_FALSE(Ayuda()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// F1 after a search: the help opens at the section asked for with its whole
// contents, the search field empty, and that section marked in them.
TEST_F(TeclaF1Test, F1DespuesDeUnaBusquedaMuestraTodoElIndice) {
  ASSERT_TRUE(platform::ayuda::MuestraInicio());
  auto* buscar = Ayuda()->findChild<QLineEdit*>("EdBuscar");
  buscar->setText(QStringLiteral("semilla"));
  QTest::keyClick(buscar, Qt::Key_Return);
  // "El marco de datos" does not have the word, so its being hidden proves that the search took
  // effect before F1 is tried.
  ASSERT_TRUE(Ayuda()->findChild<QTreeWidget*>("ArbolContenidos")->topLevelItem(0)->child(2)->isHidden());
  Ayuda()->close();
  QDialog dialogo;
  dialogo.setObjectName(QStringLiteral("MarcoDatos"));
  QTest::keyClick(&dialogo, Qt::Key_F1);
  EXPECT_EQ(Ayuda()->SeccionActual(), QStringLiteral("el-marco-de-datos"));
  // This pointer was taken before the help was closed; it holds because closing hides the window
  // and the next F1 uses it again.
  EXPECT_EQ(buscar->text(), QString());
  // Empty, not "0 secciones": the state is that of no search, not of one that found nothing.
  EXPECT_EQ(Ayuda()->findChild<QLabel*>("LResultado")->text(), QString());
  QStringList visibles;
  for (QTreeWidgetItemIterator it(Ayuda()->findChild<QTreeWidget*>("ArbolContenidos")); *it; ++it)
    if (!(*it)->isHidden()) visibles << (*it)->text(0);
  EXPECT_EQ(visibles, (QStringList{"Guía de prueba", "Cómo usar la ayuda", "Generar el horario", "Completar",
                                   "El marco de datos"}));
  EXPECT_EQ(Ayuda()->findChild<QTreeWidget*>("ArbolContenidos")->currentItem()->text(0),
            QStringLiteral("El marco de datos"));
}

TEST(ServicioAyudaTest, SinGuiaNiServicioNoSeAbreNada) {
  // No service exists at this point, which also requires that those of earlier tests stopped
  // answering when they were destroyed.
  EXPECT_FALSE(platform::ayuda::MuestraInicio());
  platform::test_support::TempFolder carpeta;
  // The folder "ayuda" is not created, so the service has a path with no guide behind it. The
  // calls return false and no window is made.
  ServicioAyuda servicio(carpeta.path() / "ayuda" / "guia.md");
  EXPECT_FALSE(platform::ayuda::MuestraInicio());
  QWidget ventana;
  EXPECT_FALSE(platform::ayuda::MuestraAyudaDe(&ventana));
  EXPECT_EQ(servicio.Ventana(), nullptr);
}

}  // namespace
