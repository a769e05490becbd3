// The print options dialog offscreen, driven by objectName: paper, options,
// refused numbers, the header designer, and what OK writes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "disenador_prueba.h"
#include "platform/binio/recordio.h"
#include "platform/ui/recordingui.h"
#include "platform/ui/uihooks.h"
#include "printing/datos/papeles.h"
#include "printing/dialogos/formselecimprimir.h"
#include "printing/dialogos/sizer_control.h"

namespace {

// Slots of the teachers' default header.
constexpr int kRanuraProducto = 0, kRanuraCentro = 1, kRanuraTitulo = 2;

// Adds the teachers' page, its two departments and text helpers to the shared designer fixture.
// The members used here without a declaration (formato, antes, dialogo, ui, fuenteElegida) come
// from the included designer test support.
class SelecImprimirTest : public DisenadorTest<TFormSelecImprimir> {
 protected:
  // Each test starts from the teachers' default format. A test that needs another start changes
  // formato before Abre, so that the dialog opens on the changed values.
  void SetUp() override { formato = Defecto(kFormatoProfesor); }

  // The two departments passed here are what the EdDepart box holds, which the last test counts.
  // Passing another page switches captions, buttons and selection fields.
  TFormSelecImprimir& Abre(const QString& pagina = "TabProfe") {
    return AbreDialogo(pagina, QStringList{"LENGUA", "MATES"});
  }
  // setText replaces the whole content and emits textChanged, not textEdited, so whatever reacts
  // to typing in these tests reacts to programmatic changes too.
  void Texto(const char* nombre, const QString& t) { W<QLineEdit>(nombre)->setText(t); }
  QString Texto(const char* nombre) { return W<QLineEdit>(nombre)->text(); }
};

TEST_F(SelecImprimirTest, PaperRowFillsItsSidesByOrientation) {
  struct Case {
    int fila;
    const char* orientacion;
    const char *ancho, *alto;
  };
  // The sides follow the row's own order rather than a rule of shorter or longer: upright A4 gives
  // 210 wide, while row 40 upright gives 279 wide, its longer side.
  const Case cases[] = {
      {kPapelA4, "RBApaisado", "297", "210"},
      {kPapelA4, "RBVertical", "210", "297"},
      {40, "RBVertical", "279", "216"},  // "Letter (Carta)"
      {40, "RBApaisado", "216", "279"},
  };
  Abre();
  for (const Case& c : cases) {
    W<QRadioButton>(c.orientacion)->click();
    W<QComboBox>("CBTamPapel")->setCurrentIndex(c.fila);
    // The button is already checked by now, so this second click must leave the sides as they are.
    // A dialog that swapped them on each click would show 210 and 297 the wrong way round.
    W<QRadioButton>(c.orientacion)->click();
    EXPECT_EQ(Texto("EditAncho"), c.ancho) << c.fila << c.orientacion;
    EXPECT_EQ(Texto("EditAlto"), c.alto) << c.fila << c.orientacion;
  }
  // The last case left the landscape button checked, yet the A4 row still reads 210 × 297: the
  // list's labels do not turn with the orientation.
  EXPECT_TRUE(W<QComboBox>("CBTamPapel")->itemText(kPapelA4).startsWith(QString::fromUtf8("A4 210 × 297")));
  // OK stores what the last case left on screen: row 40 in landscape, 216 by 279.
  Click("BOK");
  EXPECT_EQ(formato.IndicePapel, 40);
  EXPECT_EQ(formato.Orientacion, 1);
  EXPECT_EQ(formato.AnchoPapel, 216);
  EXPECT_EQ(formato.AltoPapel, 279);
}

TEST_F(SelecImprimirTest, DraftStoresColourOff) {
  Abre();
  W<QCheckBox>("CBBorrador")->setChecked(true);
  // Colour is ticked after draft, and setChecked works on a disabled box as well, so the stored 0
  // shows that draft wins whatever the colour box was told.
  W<QCheckBox>("CBColor")->setChecked(true);
  W<QCheckBox>("CBListaProf")->setChecked(true);
  Click("BOK");
  EXPECT_EQ(dialogo->result(), QDialog::Accepted);
  EXPECT_EQ(formato.Borrador, 1);
  EXPECT_EQ(formato.EnColor, 0);
  EXPECT_EQ(formato.ListaAsignaturas, 1);
}

TEST_F(SelecImprimirTest, BadNumbersAreRefusedNamedAndStoreNothing) {
  struct Case {
    const char* edit;
    const char* texto;
    const char* campo;  // how the message names it
  };
  const Case cases[] = {
      {"EditAncho", "abc", "ancho del papel"},
      {"EditAlto", "", "alto del papel"},
      {"EditAncho", "0", "ancho del papel"},
      {"EditAlto", "-5", "alto del papel"},
      {"EditAncho", "nan", "ancho del papel"},
      {"EditColumnas", "1.5", "columnas"},
      {"EditColumnas", "0", "columnas"},
      {"EditMargenSup", "10,5", "margen superior"},  // margins are whole numbers
      {"EditMargenIzq", "x", "margen izquierdo"},
      {"EditMargenInf", "-1", "margen inferior"},
      {"EditMargenDer", "831", "margen derecho"},  // 10 + 831 leave nothing of 841
      {"EditMargenInf", "1179", "margen inferior"},
  };
  for (const Case& c : cases) {
    // Messages pile up across cases in the same recorder, so it is emptied first; the count of one
    // below then belongs to this case alone.
    ui.clear();
    Abre();
    W<QCheckBox>("CBLineas")->setChecked(false);  // stored before the numbers by the old order
    // The row must be chosen before the bad text is typed, because choosing it fills both paper
    // sides and would overwrite the text. It makes the page 841 × 1189, so a bottom margin of 1179
    // plus the default 10 on top uses up the whole height.
    W<QComboBox>("CBTamPapel")->setCurrentIndex(3);  // "A0 841 × 1189"
    Texto(c.edit, c.texto);
    Click("BOK");
    // Comparing the whole record, not just the refused field, also catches the unticked lines box
    // or the new paper row slipping into formato before the numbers were checked.
    EXPECT_EQ(Bytes(formato), antes) << c.edit << " " << c.texto;
    EXPECT_NE(dialogo->result(), QDialog::Accepted) << c.edit;
    EXPECT_TRUE(dialogo->isVisible()) << c.edit;
    // This one is an ASSERT because the next line reads the first message, which would not exist
    // if the list were empty.
    ASSERT_EQ(ui.messages().size(), 1u) << c.edit << " " << c.texto;
    EXPECT_NE(ui.messages()[0].text.find(c.campo), std::string::npos) << ui.messages()[0].text;
  }
}

TEST_F(SelecImprimirTest, DecimalsTakeACommaOrAPoint) {
  Abre();
  Texto("EditAncho", "210,5");
  // Blanks around the number are dropped and a point is accepted as well as a comma. Paper sides
  // may have decimals, unlike the margins, where "10,5" is refused.
  Texto("EditAlto", " 297.25 ");
  Texto("EditColumnas", "3");
  Texto("EditMargenIzq", "15");
  Click("BOK");
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FLOAT_EQ(formato.AnchoPapel, 210.5f);
  EXPECT_FLOAT_EQ(formato.AltoPapel, 297.25f);
  EXPECT_EQ(formato.Columnas, 3);
  EXPECT_EQ(formato.MargenIzq, 15);
}

TEST_F(SelecImprimirTest, CancelUndoesDeletingAndDefaults) {
  // The start differs from the defaults, whose top margin is 10, so a defaults button that wrote
  // straight into formato would change its bytes and be caught.
  formato.MargenSup = 25;
  formato.RectCabecera[kRanuraTitulo] = {5, 22, 160, 40};
  Abre();
  ASSERT_TRUE(Elige(Etiqueta(kRanuraTitulo)));
  Click("BBorrar");
  // Deleting hides the label but keeps the object, so the slot can still be looked up afterwards.
  EXPECT_TRUE(Etiqueta(kRanuraTitulo)->isHidden());
  Click("BDefecto");
  Click("BCancelar");
  EXPECT_EQ(dialogo->result(), QDialog::Rejected);
  EXPECT_EQ(Bytes(formato), antes);
}

TEST_F(SelecImprimirTest, DefaultsThenOkKeepTheDefaultPaper) {
  formato.IndicePapel = 3;
  formato.MargenSup = 25;
  formato.Columnas = 4;
  Abre();
  // The typed 30 must be lost: the defaults button refills the controls, and OK stores what they
  // then show, so the left margin ends at 10.
  Texto("EditMargenIzq", "30");
  Click("BDefecto");
  EXPECT_EQ(Texto("EditMargenSup"), "10");
  Click("BOK");
  EXPECT_EQ(formato.IndicePapel, kPapelA4);
  EXPECT_EQ(formato.MargenSup, 10);
  EXPECT_EQ(formato.MargenIzq, 10);
  EXPECT_EQ(formato.Columnas, 1);
}

TEST_F(SelecImprimirTest, ProductCannotBeSelectedCentreOnlyResized) {
  Abre();
  EXPECT_FALSE(Elige(Etiqueta(kRanuraProducto)));
  // A real mouse press is tried besides Elige, as selection by click is queued; the events are
  // processed before the target is looked at, or a late selection would go unnoticed.
  QTest::mousePress(Etiqueta(kRanuraProducto), Qt::LeftButton, {}, QPoint(3, 3));
  QCoreApplication::processEvents();
  EXPECT_NE(Sizer()->Target(), Etiqueta(kRanuraProducto));

  ASSERT_TRUE(Elige(Etiqueta(kRanuraCentro)));
  // The centre's label may be resized, down to a width of 100, and given a font, but neither moved
  // nor deleted. The title below allows all of it.
  EXPECT_EQ(Sizer()->ControlActions(), caSizeOnly);
  EXPECT_EQ(Sizer()->MinWidth, 100);
  EXPECT_FALSE(W("BBorrar")->isEnabled());
  EXPECT_TRUE(W("BFuente")->isEnabled());
  EXPECT_EQ(Etiqueta(kRanuraCentro)->text(), NombreCentroMuestra());

  ASSERT_TRUE(Elige(Etiqueta(kRanuraTitulo)));
  EXPECT_EQ(Sizer()->ControlActions(), caSizeMove);
  EXPECT_TRUE(W("BBorrar")->isEnabled());

  ASSERT_TRUE(Elige(W("PanelCelda")));
  EXPECT_EQ(Sizer()->ControlActions(), caSizeOnly);
  EXPECT_FALSE(W("BBorrar")->isEnabled());
}

// The centre's name is typed in "Centro:"; "Cen" shows it as it is typed,
// and the run reads it, trimmed, with the other selection fields.
TEST_F(SelecImprimirTest, TheCentreBoxFeedsTheCentreElementAndTheSelection) {
  Abre("TabProfes");
  dialogo->FijaCentro(QString::fromUtf8("IES Río Turia"));
  EXPECT_EQ(Etiqueta(kRanuraCentro)->text(), QString::fromUtf8("IES Río Turia"));
  Texto("EdCentro", "  IES Serra  ");
  EXPECT_EQ(Etiqueta(kRanuraCentro)->text(), "IES Serra");
  Texto("EdDesde", "3");
  // The selection fields are read as typed: "x" is no hour but comes back unchanged, and the
  // abbreviations keep their trailing blank. Only the centre's name is trimmed.
  Texto("EdHasta", "x");
  Texto("EdAbrevHorarios", "MAT,LEN ");
  W<QComboBox>("EdDepart")->setCurrentText("MATES");
  const TSeleccionImpresion s = dialogo->Seleccion();
  EXPECT_EQ(s.centro, "IES Serra");
  EXPECT_EQ(s.desde, "3");
  EXPECT_EQ(s.hasta, "x");
  EXPECT_EQ(s.abreviaturas, "MAT,LEN ");
  EXPECT_EQ(s.departamento, "MATES");
  // An emptied box falls back to the sample name instead of leaving a blank label in the designer.
  Texto("EdCentro", "");
  EXPECT_EQ(Etiqueta(kRanuraCentro)->text(), NombreCentroMuestra());
  Click("BDefecto");  // the designer is built again: the name stays
  // Typing after a rebuild shows that the box drives the new label too; the second rebuild then
  // has a name to keep. The label is looked up afresh each time for the same reason.
  Texto("EdCentro", "IES Serra");
  Click("BDefecto");
  EXPECT_EQ(Etiqueta(kRanuraCentro)->text(), "IES Serra");
}

// A group page offers no department: the run reads none, whatever the box
// held.
TEST_F(SelecImprimirTest, NoDepartmentIsReadWhereTheViewOffersNone) {
  Abre("TabGrupos");
  W<QComboBox>("EdDepart")->setCurrentText("MATES");
  EXPECT_TRUE(dialogo->Seleccion().departamento.isEmpty());
}

TEST_F(SelecImprimirTest, AnElementIsPlacedByAPressAndThePanelStaysSelectable) {
  Abre();
  Click("BTutor");  // the teachers' default leaves slots 7 and 9 free
  EXPECT_EQ(dialogo->ElementoPendiente(), 7);
  // While an element waits for its place the panel refuses selection, which leaves the next press
  // on it free to mean the position.
  EXPECT_FALSE(Elige(W("PanelCelda")));
  QTest::mousePress(W("PanelCelda"), Qt::LeftButton, {}, QPoint(300, 50));
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogo->ElementoPendiente(), -1);
  EXPECT_FALSE(W<QPushButton>("BTutor")->isChecked());
  EXPECT_EQ(Etiqueta(7)->pos(), QPoint(300, 50));
  EXPECT_TRUE(Elige(W("PanelCelda")));

  // Slot 7 is now taken and slot 8 already was, so the next free one is 9.
  Click("BTitulo");
  EXPECT_EQ(dialogo->ElementoPendiente(), 9);
  QTest::mousePress(W("PanelCelda"), Qt::LeftButton, {}, QPoint(10, 60));
  Click("BPagina");  // all ten in use: nothing waits
  EXPECT_EQ(dialogo->ElementoPendiente(), -1);

  Click("BOK");
  EXPECT_STREQ(formato.CodigosCabecera[7], "Tut");
  // The press point became the label's top left corner, and OK stores it unscaled as Left 300 and
  // Top 50.
  EXPECT_EQ(formato.RectCabecera[7].Left, 300);
  EXPECT_EQ(formato.RectCabecera[7].Top, 50);
  EXPECT_STREQ(formato.CodigosCabecera[9], "Tit");
}

TEST_F(SelecImprimirTest, FontSizeThatIsNoPositiveNumberIsIgnored) {
  Abre();
  ASSERT_TRUE(Elige(Etiqueta(kRanuraTitulo)));
  auto* tam = W<QComboBox>("FontSizeCombo");
  // The refused texts leave the label at its default 10 points, checked after each one, so a bad
  // entry neither resets nor shrinks the font.
  for (const char* texto : {"abc", "0", ""}) {
    tam->setCurrentText(texto);
    EXPECT_EQ(Etiqueta(kRanuraTitulo)->font().pointSize(), 10) << texto;
  }
  tam->setCurrentText("14");
  EXPECT_EQ(Etiqueta(kRanuraTitulo)->font().pointSize(), 14);
}

// After a font picked in a combo, the next arrow moves the element: the
// keys are the sizer's again.
TEST_F(SelecImprimirTest, ArrowsMoveTheElementAfterAFontCombo) {
  Abre();
  ASSERT_TRUE(Elige(Etiqueta(kRanuraTitulo)));
  CompruebaFlechasTrasCombos(*Etiqueta(kRanuraTitulo), Qt::Key_Down, QPoint(0, 1));
}

TEST_F(SelecImprimirTest, OkWritesHeaderThatSurvivesTheSettingsFile) {
  std::strcpy(formato.CodigosCabecera[4], "XYZ");  // unknown: a free label, stored empty
  Abre();
  ASSERT_TRUE(Elige(Etiqueta(kRanuraTitulo)));
  Etiqueta(kRanuraTitulo)->setGeometry(30, 22, 200, 24);
  // The font the button will receive is prepared before the click, since the click itself applies
  // it to the selected element.
  fuenteElegida = QFont("Liberation Serif", 16);
  Click("BFuente");
  ASSERT_TRUE(Elige(Etiqueta(5)));
  Click("BBorrar");
  fuenteElegida = QFont("Liberation Mono", 12);
  Click("BFuenteListados");
  W("PanelCelda")->resize(720, 90);
  Click("BOK");
  ASSERT_EQ(dialogo->result(), QDialog::Accepted);

  const std::string bytes = Bytes(formato);
  platform::RecordReader r(bytes);
  TFormatoHorario leido;
  // The type is set before reading, so that the record read into starts as the same kind of format
  // as the one written.
  leido.Tipo = kFormatoProfesor;
  ASSERT_TRUE(LeerFormatoHorario(r, leido));
  EXPECT_STREQ(leido.CodigosCabecera[kRanuraTitulo], "Tit");
  // A slot without an element reads back as "."; the unknown code of slot 4 and the deleted
  // element of slot 5 end alike.
  EXPECT_STREQ(leido.CodigosCabecera[4], ".");
  EXPECT_STREQ(leido.CodigosCabecera[5], ".");
  EXPECT_STREQ(leido.CodigosCabecera[6], "Nom");
  const TRectangulo& t = leido.RectCabecera[kRanuraTitulo];
  // Right and Bottom are left plus width and top plus height: 30 + 200 = 230 and 22 + 24 = 46, one
  // past QRect's own right() and bottom().
  EXPECT_EQ((std::array{t.Left, t.Top, t.Right, t.Bottom}), (std::array{30, 22, 230, 46}));
  EXPECT_STREQ(leido.Fuentes[kFuenteCabecera0 + kRanuraTitulo].nombre, "Liberation Serif");
  EXPECT_EQ(leido.Fuentes[kFuenteCabecera0 + kRanuraTitulo].puntos, 16);
  // Deleting an element also gives up its font, which goes back to the base font.
  EXPECT_EQ(leido.Fuentes[kFuenteCabecera0 + 5], leido.Fuentes[kFuenteBase]);
  EXPECT_STREQ(leido.Fuentes[kFuenteListados].nombre, "Liberation Mono");
  EXPECT_EQ(leido.AnchoCabecera, 720);
  EXPECT_EQ(leido.AltoCabecera, 90);
}

TEST_F(SelecImprimirTest, SmallHeaderOpensAtTheDesignSize) {
  // 9 by 3 is too small to design on, so the panel opens at 650 by 80 instead of the stored size.
  formato.AnchoCabecera = 9;
  formato.AltoCabecera = 3;
  Abre();
  EXPECT_EQ(W("PanelCelda")->size(), QSize(650, 80));
}

// The language file translates the caption's base after the dialog is
// built; the page's suffix still follows it, once.
TEST_F(SelecImprimirTest, TheSuffixFollowsATranslatedCaption) {
  TFormSelecImprimir d(formato, "TabGrupos", {});
  d.setWindowTitle("Opciones");
  // The title was replaced after construction, so the suffix has to be added on showing. Showing
  // twice checks that it is not added again.
  d.show();
  d.hide();
  d.show();
  EXPECT_EQ(d.windowTitle(), "Opciones de horarios de grupos");
}

TEST_F(SelecImprimirTest, ViewPicksCaptionButtonsAndSelectionFields) {
  struct Case {
    const char* pagina;
    const char* sufijo;
    const char* botones;  // the element buttons offered
    bool listados, depart, individual;
  };
  const Case cases[] = {
      {"TabProfe", " de profesores", "BTitulo BPagina BNumero BAbrev BNombre BDepartamento BTutor",
       true, true, true},
      {"TabGrupo", " de grupos", "BTitulo BPagina BNumero BAbrev BTNCG BTutor", true, false, true},
      {"TabAula", " de horarios de aulas", "BTitulo BPagina BNumero BAbrev BNombre BTutor", true,
       false, true},
      {"TabProfes", " de horarios de profesores", "BTitulo BPagina", false, true, false},
      {"TabGrupos", " de horarios de grupos", "BTitulo BPagina", false, false, false},
  };
  const char* const todos[] = {"BTitulo", "BPagina", "BNumero", "BAbrev",
                               "BNombre", "BTNCG", "BDepartamento", "BTutor"};
  for (const Case& c : cases) {
    Abre(c.pagina);
    EXPECT_TRUE(dialogo->windowTitle().endsWith(c.sufijo)) << c.pagina;
    const QStringList ofrecidos = QString(c.botones).split(' ');
    // Each button is checked in both directions, offered or hidden. Matching whole names in the
    // split list avoids one name passing as part of another.
    for (const char* b : todos)
      EXPECT_EQ(!W(b)->isHidden(), ofrecidos.contains(b)) << c.pagina << " " << b;
    EXPECT_EQ(!W("BFuenteListados")->isHidden(), c.listados) << c.pagina;
    EXPECT_EQ(!W("EdDepart")->isHidden(), c.depart) << c.pagina;
    EXPECT_EQ(!W("CBHorActual")->isHidden(), c.individual) << c.pagina;
    EXPECT_FALSE(W("EdAbrevHorarios")->isHidden()) << c.pagina;
  }
  // Just the two departments given to Abre are listed, with no blank row added.
  EXPECT_EQ(W<QComboBox>("EdDepart")->count(), 2);
}

}  // namespace
