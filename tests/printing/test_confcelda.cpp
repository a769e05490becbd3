// The cell layout dialog offscreen, driven by objectName: elements added by
// their buttons and placed by a press, moved by the mouse onto the grid, the
// two default models of every layout, the period spins, the refusal of a
// first period after the last, Cancel after the changes made at once, the
// arrows after a font combo, and what OK writes.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/modelo.h"
#include "platform/binio/recordio.h"
#include "platform/ui/recordingui.h"
#include "platform/ui/uihooks.h"
#include "disenador_prueba.h"
#include "fixtures/modelo_inicial.h"
#include "printing/dialogos/formconfcelda.h"
#include "printing/dialogos/sizer_control.h"

namespace {

// Set as the length of the day in SetUp, so it is both the upper limit expected of the period
// spins and the last hour the default models must store.
constexpr int kHorasDia = 6;

using Rect = std::array<int, 4>;
// Turns the rectangle into an array, which can be compared with == in one check and whose four
// numbers are printed when a test fails.
Rect De(const TRectangulo& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

class ConfCeldaTest : public DisenadorTest<TFormConfCelda> {
 protected:
  // The number of hours is a global, so the initial model is restored before it is changed here
  // and again in TearDown; otherwise the six-hour day would leak into later tests. Slots 0 to 2
  // start in use, which makes slot 3 the first free one for the tests that add elements.
  void SetUp() override {
    fixtures::RestauraModeloInicial();
    gHorasDia = kHorasDia;
    formato = Defecto(kFormatoProfesor);
    // A placed layout: the three default elements side by side.
    formato.RectCelda[0] = {4, 4, 44, 20};
    formato.RectCelda[1] = {48, 4, 88, 20};
    formato.RectCelda[2] = {92, 4, 132, 20};
  }
  void TearDown() override {
    // The dialog is destroyed before the globals are restored, so that it does not outlive the
    // model it was opened on.
    dialogo.reset();
    fixtures::RestauraModeloInicial();
  }

  TFormConfCelda& Abre(const QString& pagina = "TabProfe") { return AbreDialogo(pagina); }
  QWidget* Panel() { return W("PanelCelda"); }
  // The text of cell slot i on the band.
  QLabel* Texto(int i) { return Etiqueta(i); }
};

TEST_F(ConfCeldaTest, TheTwentyOneButtonsAddTheirElementsWithTheirSampleTexts) {
  struct Boton {
    const char* nombre;
    const char* titulo;
    const char* muestra;
    const char* codigo;
  };
  const Boton botones[] = {
      {"BPreferencias", "Preferencias", "PREF", "Pref"},
      {"BAbrevAsig", "Asignatura (Abrev)", "ASIG", "As4"},
      {"BAbrevLargaAsig", "Asignatura (Abrev. larga)", "ASIGNAT", "As8"},
      {"BNombreAsig", "Asignatura (nombre)", "ASIGNATURA", "As40"},
      {"BAbrevProf", "Profesor (Abrev)", "PROF", "Pr4"},
      {"BNombreProf", "Profesor (Nombre)", "NOMBRE PROFESOR", "Pr40"},
      {"BDepartamento", "Departamento", "DEPARTAMENTO", "Dep"},
      {"BGrupoInterno", "Grupo (Nombre interno)", "GRUPO", "Gr"},
      {"BTurno", "Turno", "TUR", "Tur"},
      {"BNivel", "Nivel", "NIV", "Niv"},
      {"BCurso", "Curso", "CUR", "Cur"},
      {"BGrupo", "Grupo", "GRU", "Gru"},
      {"BAbrevAula", "Aula (Abrev)", "AULA", "Au4"},
      {"BNombreAula", "Aula (Nombre)", "NOMBRE AULA", "Au40"},
      {"BEdificio", "Edificio", "EDIFICIO", "Edif"},
      {"BConexion", "Conexión", "CONEXION", "Con"},
      {"BHoraInicio", "Hora de inicio", "HORA DE INICIO", "Hora"},
      {"BDuracion", "Duración de la sesión", "DURACION DE LA SESION", "Dura"},
      {"BNumAlum", "Número de alumnos", "NUMERO DE ALUMNOS", "NAI"},
      {"BDescripGrup", "Descripción del grupo", "DESCRIPCIÓN DEL GRUPO", "DG"},
      {"BHora", "Hora", "HORA", "HorD"},
  };
  for (const Boton& b : botones) {
    // Runs before each opening because the OK of the previous pass has written its element into
    // the layout. With all the codes empty the new element must land in slot 0, which the checks
    // below rely on.
    std::memset(formato.CodigosCelda, 0, sizeof formato.CodigosCelda);  // every slot free
    Abre();
    EXPECT_EQ(W<QPushButton>(b.nombre)->text(), QString::fromUtf8(b.titulo));
    Click(b.nombre);
    EXPECT_EQ(dialogo->ElementoPendiente(), 0) << b.nombre;
    EXPECT_TRUE(W<QPushButton>(b.nombre)->isChecked());
    EXPECT_EQ(Texto(0)->text(), QString::fromUtf8(b.muestra));
    EXPECT_FALSE(Elige(Panel())) << "the band waits for the element";
    // The press point becomes the top left corner of the element, and it is not snapped: 17 and 5
    // are stored as they are, though neither is a multiple of 8.
    QTest::mousePress(Panel(), Qt::LeftButton, {}, QPoint(17, 5));
    EXPECT_EQ(dialogo->ElementoPendiente(), -1);
    EXPECT_FALSE(W<QPushButton>(b.nombre)->isChecked());
    Click("BOK");
    ASSERT_EQ(dialogo->result(), QDialog::Accepted) << b.nombre;
    EXPECT_STREQ(formato.CodigosCelda[0], b.codigo);
    EXPECT_EQ(formato.RectCelda[0].Left, 17);
    EXPECT_EQ(formato.RectCelda[0].Top, 5);
    // Right is the left edge plus the width of the label, so it lies one past the last pixel.
    // Comparing with the label keeps the check independent of how wide the font makes each sample
    // text.
    EXPECT_EQ(formato.RectCelda[0].Right - 17, Texto(0)->width());
    EXPECT_STREQ(formato.CodigosCelda[1], ".");
  }
}

TEST_F(ConfCeldaTest, AllTenInUseTheButtonJustEndsInsertion) {
  Abre();
  // Seven points for the seven slots that SetUp leaves free: 3 + 7 = 10. The eighth button press
  // after them finds no slot, so nothing stays pending and the button comes up again.
  const QPoint sitios[] = {{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0}, {100, 0}, {120, 0}};
  for (QPoint p : sitios) {  // slots 3..9
    Click("BHora");
    QTest::mousePress(Panel(), Qt::LeftButton, {}, p);
  }
  Click("BPreferencias");
  EXPECT_EQ(dialogo->ElementoPendiente(), -1);
  EXPECT_FALSE(W<QPushButton>("BPreferencias")->isChecked());
  Click("BOK");
  for (int i = 3; i < kElementosFormato; ++i) EXPECT_STREQ(formato.CodigosCelda[i], "HorD") << i;
  // Slot 9 takes the seventh point, x = 120, which shows that the slots were filled in the order
  // of the presses.
  EXPECT_EQ(formato.RectCelda[9].Left, 120);
}

// The drag of the middle of an element moves it; its edges land on the
// band's 8-pixel grid, and the snapped rectangle is what OK stores.
TEST_F(ConfCeldaTest, AnElementDraggedSnapsToTheGridAndThatIsStored) {
  Abre();
  QLabel* asig = Texto(0);
  QTest::mousePress(asig, Qt::LeftButton, {}, QPoint(20, 8));
  // Lets queued events run before the sizer is asked for its target. The drag that follows is sent
  // to the sizer, not to the label, so the test stops if the label was not taken.
  QCoreApplication::processEvents();
  ASSERT_EQ(Sizer()->Target(), asig);
  EXPECT_EQ(Sizer()->ControlActions(), caSizeMove);
  EXPECT_TRUE(W("BBorrar")->isEnabled());
  // In band coordinates: the label's corner (4, 4), plus the grab point (20, 8), plus a move of
  // (13, 2), which gives (37, 14). The point goes through global coordinates because the mouse
  // events below are sent to the sizer, which expects its own.
  const QPoint destino = Sizer()->mapFromGlobal(Panel()->mapToGlobal(QPoint(4 + 20 + 13, 4 + 8 + 2)));
  QTest::mouseMove(Sizer(), destino);
  QTest::mouseRelease(Sizer(), Qt::LeftButton, {}, destino);
  EXPECT_EQ(asig->geometry(), QRect(16, 8, 40, 16));  // dropped at (17, 6)
  Click("BOK");
  // Left 17 goes to 16 and top 6 to 8, the nearest grid lines. The size stays 40 by 16, so the
  // right and bottom edges are 56 and 24.
  EXPECT_EQ(De(formato.RectCelda[0]), (Rect{16, 8, 56, 24}));
  EXPECT_EQ(De(formato.RectCelda[1]), (Rect{48, 4, 88, 20})) << "the others stay";
}

TEST_F(ConfCeldaTest, BothDefaultModelsOnEveryLayout) {
  struct Caso {
    TipoFormato tipo;
    const char* pagina;
    const char* boton;
    std::array<const char*, 3> codigos;
    std::array<Rect, 3> rects;  // of slots 0..2; an empty one for the slot removed
    int ancho;
  };
  const Rect vacio{0, 0, 0, 0};
  // The band ends 4 pixels after the last element: 88 + 4 = 92 with two elements 40 wide, 168 + 4
  // = 172 with two of 80, and 252 + 4 = 256 with three of 80. One row breaks the pattern: in the
  // first model for TabGrupos the first element ends at 42, but the second still starts at 48.
  const Caso casos[] = {
      {kFormatoGrupo, "TabGrupo", "BDefecto", {"As4", "Pr4", "."}, {{{4, 4, 44, 20}, {48, 4, 88, 20}, vacio}}, 92},
      {kFormatoGrupo, "TabGrupo", "BDefecto2", {"As4", "Pr4", "."}, {{{4, 4, 84, 20}, {88, 4, 168, 20}, vacio}}, 172},
      {kFormatoGrupos, "TabGrupos", "BDefecto", {"As4", "Pr4", "."}, {{{4, 4, 42, 20}, {48, 4, 88, 20}, vacio}}, 92},
      {kFormatoGrupos, "TabGrupos", "BDefecto2", {"As4", "Pr4", "."}, {{{4, 4, 84, 20}, {88, 4, 168, 20}, vacio}}, 172},
      {kFormatoProfesor, "TabProfe", "BDefecto", {"As4", ".", "Gr"}, {{{4, 4, 44, 20}, vacio, {48, 4, 88, 20}}}, 92},
      {kFormatoProfesor, "TabProfe", "BDefecto2", {"As4", ".", "Gr"}, {{{4, 4, 84, 20}, vacio, {88, 4, 168, 20}}}, 172},
      {kFormatoProfesores, "TabProfes", "BDefecto", {"As4", ".", "Gr"}, {{{4, 4, 44, 20}, vacio, {48, 4, 88, 20}}}, 92},
      {kFormatoProfesores, "TabProfes", "BDefecto2", {"As4", ".", "Gr"}, {{{4, 4, 84, 20}, vacio, {88, 4, 168, 20}}}, 172},
      {kFormatoAula, "TabAula", "BDefecto", {"As4", "Pr4", "Gr"}, {{{4, 4, 44, 20}, {48, 4, 88, 20}, {92, 4, 132, 20}}}, 136},
      {kFormatoAula, "TabAula", "BDefecto2", {"As4", "Pr4", "Gr"}, {{{4, 4, 84, 20}, {88, 4, 168, 20}, {172, 4, 252, 20}}}, 256},
      {kFormatoAulas, "TabAulas", "BDefecto", {"As4", "Pr4", "Gr"}, {{{4, 4, 44, 20}, {48, 4, 88, 20}, {92, 4, 132, 20}}}, 136},
      {kFormatoAulas, "TabAulas", "BDefecto2", {"As4", "Pr4", "Gr"}, {{{4, 4, 84, 20}, {88, 4, 168, 20}, {172, 4, 252, 20}}}, 256},
  };
  for (const Caso& c : casos) {
    formato = Defecto(c.tipo);
    // The values up to the extra element in slot 7 all differ from the model's. Each check after
    // the button therefore proves that the model replaced them, and not that they were right from
    // the start.
    formato.NumLineas = 5;
    formato.AltoLinea = 30;
    formato.HoraDesde = 2;
    std::strcpy(formato.CodigosCelda[7], "Pr40");
    formato.RectCelda[7] = {10, 0, 90, 12};
    Abre(c.pagina);
    Click(c.boton);
    EXPECT_EQ(Panel()->size(), QSize(c.ancho, 24)) << c.pagina << " " << c.boton;
    EXPECT_EQ(W<QSpinBox>("SpinNLin")->value(), 2) << "the boxes show the model";
    EXPECT_EQ(W<QSpinBox>("SpinDesde")->value(), 1);
    Click("BOK");
    const std::string caso = std::string(c.pagina) + " " + c.boton;
    for (int i = 0; i < 3; ++i) {
      EXPECT_STREQ(formato.CodigosCelda[i], c.codigos[i]) << caso << " slot " << i;
      // A removed slot is judged by its "." alone. Its rectangle is not compared, because a hidden
      // element may keep the one it had.
      if (std::strcmp(c.codigos[i], ".") != 0) {
        EXPECT_EQ(De(formato.RectCelda[i]), c.rects[i]) << caso << " slot " << i;
      }
    }
    // Covers slot 7 as well, which held "Pr40" before the button: a default model clears the slots
    // it does not use.
    for (int i = 3; i < kElementosFormato; ++i) EXPECT_STREQ(formato.CodigosCelda[i], ".") << caso << " slot " << i;
    EXPECT_EQ(formato.AnchoCelda, c.ancho) << caso;
    EXPECT_EQ(formato.AltoLinea, 24) << caso;
    EXPECT_EQ(formato.NumLineas, 2) << caso;
    EXPECT_EQ(formato.HoraDesde, 1) << caso;
    EXPECT_EQ(formato.HoraHasta, kHorasDia) << caso;
  }
}

TEST_F(ConfCeldaTest, AStoredSizeBelowTenOpensAt150By25) {
  struct Caso {
    QSize guardado, abierto;
  };
  // Width and height are judged separately: 9x40 opens at 150x40, changing only the width. Ten
  // itself is still accepted, so 10x10 opens unchanged.
  const Caso casos[] = {{{9, 40}, {150, 40}}, {{200, 3}, {200, 25}}, {{0, 0}, {150, 25}}, {{10, 10}, {10, 10}}};
  for (const Caso& c : casos) {
    formato.AnchoCelda = c.guardado.width();
    formato.AltoLinea = c.guardado.height();
    Abre();
    EXPECT_EQ(Panel()->size(), c.abierto) << c.guardado.width() << "x" << c.guardado.height();
  }
  formato.AnchoCelda = 120;
  formato.AltoLinea = 18;
  Abre();
  EXPECT_EQ(Panel()->size(), QSize(120, 18));
}

TEST_F(ConfCeldaTest, ThePeriodSpinsStopAtTheHoursOfTheDay) {
  formato.HoraDesde = 2;
  formato.HoraHasta = 5;
  Abre();
  auto* desde = W<QSpinBox>("SpinDesde");
  auto* hasta = W<QSpinBox>("SpinHasta");
  auto* lineas = W<QSpinBox>("SpinNLin");
  EXPECT_EQ(desde->value(), 2);
  EXPECT_EQ(hasta->value(), 5);
  for (QSpinBox* s : {desde, hasta}) {
    EXPECT_EQ(s->minimum(), 1);
    EXPECT_EQ(s->maximum(), kHorasDia);
  }
  // 5 + 3 would be 8; the spin stops at its maximum of 6. In the same way the 11 lines asked for
  // below become 10, and OK stores the limited values.
  hasta->stepBy(3);
  EXPECT_EQ(hasta->value(), kHorasDia);
  lineas->setValue(11);
  EXPECT_EQ(lineas->value(), 10);
  Click("BOK");
  EXPECT_EQ(formato.HoraHasta, kHorasDia);
  EXPECT_EQ(formato.NumLineas, 10);
}

TEST_F(ConfCeldaTest, AFirstPeriodAfterTheLastIsRefusedAndTheDialogStays) {
  Abre();
  W<QSpinBox>("SpinDesde")->setValue(5);
  W<QSpinBox>("SpinHasta")->setValue(3);
  // An element is also placed before the refused OK, so the byte comparison below shows that
  // neither the hours nor the new element reached the layout.
  Click("BAbrevAula");
  QTest::mousePress(Panel(), Qt::LeftButton, {}, QPoint(8, 0));
  Click("BOK");
  EXPECT_NE(dialogo->result(), QDialog::Accepted);
  EXPECT_TRUE(dialogo->isVisible());
  EXPECT_EQ(Bytes(formato), antes);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "\"Mostrar desde hora\" (5) no puede ser posterior a \"hasta hora\" (3).");
  // The same dialog goes on after the refusal. First and last hour may be equal: 5 to 5 is a range
  // of one period and is accepted.
  W<QSpinBox>("SpinHasta")->setValue(5);
  Click("BOK");
  EXPECT_EQ(dialogo->result(), QDialog::Accepted);
  EXPECT_EQ(formato.HoraDesde, 5);
  EXPECT_EQ(formato.HoraHasta, 5);
}

TEST_F(ConfCeldaTest, DeletingAndTheDefaultsThenCancelLeaveTheLayout) {
  for (const char* defecto : {"BDefecto", "BDefecto2"}) {
    Abre("TabAula");
    // Deleting acts on the selected element, so it has to be selected first. Afterwards nothing is
    // selected and the delete button is disabled.
    ASSERT_TRUE(Elige(Texto(1)));
    Click("BBorrar");
    EXPECT_TRUE(Texto(1)->isHidden());
    EXPECT_FALSE(W("BBorrar")->isEnabled());
    Click(defecto);
    Click("BCancelar");
    EXPECT_EQ(dialogo->result(), QDialog::Rejected);
    // Compares the whole record, so a change made by the deletion or by the default model to any
    // of its bytes would show up after Cancel.
    EXPECT_EQ(Bytes(formato), antes) << defecto;
  }
  Abre();
  ASSERT_TRUE(Elige(Texto(1)));
  Click("BBorrar");
  Click("BOK");
  EXPECT_STREQ(formato.CodigosCelda[1], ".");
  // The same deletion confirmed with OK does reach the layout: the slot's code becomes "." and its
  // font is the base font again.
  EXPECT_EQ(formato.Fuentes[1], formato.Fuentes[kFuenteBase]);
}

// After a font picked in a combo, the next arrow moves the element: the
// keys are the sizer's again.
TEST_F(ConfCeldaTest, ArrowsMoveTheElementAfterAFontCombo) {
  Abre();
  // The element must be selected before the combos are used, since the arrows move whatever the
  // sizer holds.
  ASSERT_TRUE(Elige(Texto(0)));
  CompruebaFlechasTrasCombos(*Texto(0), Qt::Key_Right, QPoint(1, 0));
}

TEST_F(ConfCeldaTest, CaptionAndOptionsByView) {
  struct Caso {
    const char* pagina;
    const char* titulo;
    bool acumular, ocultarHoras;
  };
  // The two options depend on different things: accumulating groups is offered in both teacher
  // views, hiding the hours column in the three views of a single entity. TabProfe is the one view
  // with both, TabGrupos and TabAulas have neither.
  const Caso casos[] = {
      {"TabProfe", "Configuración de celda de Profesor", true, true},
      {"TabGrupo", "Configuración de celda de Grupo", false, true},
      {"TabAula", "Configuración de celda de Aula", false, true},
      {"TabProfes", "Configuración de celda de Profesores", true, false},
      {"TabGrupos", "Configuración de celda de Grupos", false, false},
      {"TabAulas", "Configuración de celda de Aulas", false, false},
  };
  for (const Caso& c : casos) {
    Abre(c.pagina);
    // Shown a second time on purpose: a caption completed on each show would then carry the view's
    // name twice.
    dialogo->hide();
    dialogo->show();
    EXPECT_EQ(dialogo->windowTitle(), QString::fromUtf8(c.titulo)) << "once: " << c.pagina;
    // isHidden tells whether the control itself was hidden. isVisible would also be false when a
    // parent is not on screen, and so could not tell an option left out from one that is merely
    // out of sight.
    EXPECT_EQ(!W("CBAcumularGrupos")->isHidden(), c.acumular) << c.pagina;
    EXPECT_EQ(!W("CBOcultarColumnaHoras")->isHidden(), c.ocultarHoras) << c.pagina;
    EXPECT_FALSE(W("CBRepEnCadaCelda")->isHidden());
    EXPECT_FALSE(W("CBColor")->isHidden());
  }
  EXPECT_EQ(W<QLabel>("LExplicacion")->text().split('\n').size(), 6);
}

// A click beside the band (on the form or among the element buttons) ends
// the wait of an element: the band is selectable again.
TEST_F(ConfCeldaTest, AClickBesideTheBandEndsInsertion) {
  Abre();
  // The cast gives both entries of the list the same type; without it the loop could not deduce
  // one from a QWidget pointer and a pointer to the dialog class.
  for (QWidget* fuera : {W("Panel1"), static_cast<QWidget*>(dialogo.get())}) {
    Click("BCurso");
    // Slot 3 is expected on both passes. The second pass therefore also shows that the click
    // beside the band gave the slot back, as otherwise the new element would take slot 4.
    ASSERT_EQ(dialogo->ElementoPendiente(), 3);
    QTest::mousePress(fuera, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(dialogo->ElementoPendiente(), -1) << fuera->objectName().toStdString();
    EXPECT_FALSE(W<QPushButton>("BCurso")->isChecked());
    EXPECT_TRUE(Texto(3)->isHidden());
    EXPECT_TRUE(Elige(Panel()));
  }
}

TEST_F(ConfCeldaTest, OkWritesTheCellThatSurvivesTheSettingsFile) {
  std::strcpy(formato.CodigosCelda[5], "XYZ");  // unknown: a free text, stored empty
  formato.RectCelda[5] = {1, 2, 3, 4};
  formato.EnColor = 1;
  formato.Entidades = gProfes;
  Abre();
  ASSERT_TRUE(Elige(Texto(2)));
  // The font is set before the button is pressed, because the press is what applies it. The first
  // font goes to the selected element and the second, through the other button, to the texts in
  // general.
  fuenteElegida = QFont("Liberation Serif", 16);
  Click("BFuente");
  // Position and size are set directly, without the mouse. 96 + 64 and 8 + 16 give the right and
  // bottom edges of 160 and 24 expected after reading back.
  Texto(2)->setGeometry(96, 8, 64, 16);
  fuenteElegida = QFont("Liberation Mono", 9);
  Click("BFuenteTextos");
  // Selecting the band instead of an element leaves only resizing, with no moving, and disables
  // the element font button. Its new size, 176 by 32, is stored as the cell width and line height.
  ASSERT_TRUE(Elige(Panel()));
  EXPECT_EQ(Sizer()->ControlActions(), caSizeOnly);
  EXPECT_FALSE(W("BFuente")->isEnabled());
  Panel()->resize(176, 32);
  W<QSpinBox>("SpinNLin")->setValue(3);
  W<QSpinBox>("SpinDesde")->setValue(2);
  W<QSpinBox>("SpinHasta")->setValue(4);
  W<QCheckBox>("CBColor")->setChecked(false);
  W<QCheckBox>("CBAcumularGrupos")->setChecked(true);
  W<QCheckBox>("CBRepEnCadaCelda")->setChecked(true);
  W<QCheckBox>("CBOcultarColumnaHoras")->setChecked(true);
  Click("BOK");
  ASSERT_EQ(dialogo->result(), QDialog::Accepted);
  EXPECT_EQ(formato.Entidades, gProfes);

  const std::string bytes = Bytes(formato);
  platform::RecordReader r(bytes);
  TFormatoHorario leido;
  leido.Tipo = kFormatoProfesor;
  // Reads the written bytes into a fresh record, so the checks below see what the file format
  // keeps and not what is still in memory. If the reading fails, the fields mean nothing and the
  // test stops.
  ASSERT_TRUE(LeerFormatoHorario(r, leido));
  EXPECT_EQ(leido.NumLineas, 3);
  EXPECT_EQ(leido.AnchoCelda, 176);
  EXPECT_EQ(leido.AltoLinea, 32);
  EXPECT_EQ(leido.HoraDesde, 2);
  EXPECT_EQ(leido.HoraHasta, 4);
  // Both arrays stand in parentheses because of the commas inside their braces, which the macro
  // would take as separate arguments. Colour was set to 1 before opening and must come back as 0.
  EXPECT_EQ((std::array{leido.EnColor, leido.AcumularGrupos, leido.RepEnCadaCelda, leido.OcultarColumnaHoras}),
            (std::array<std::uint8_t, 4>{0, 1, 1, 1}));
  EXPECT_EQ(leido.DibujarLineas, 1) << "the print options pass unchanged";
  // Slot 5 held "XYZ" and comes back as ".", like the slots that were never used; its rectangle
  // and font are checked separately below.
  const char* codigos[kElementosFormato] = {"As4", "Pr4", "Gr", ".", ".", ".", ".", ".", ".", "."};
  for (int i = 0; i < kElementosFormato; ++i) EXPECT_STREQ(leido.CodigosCelda[i], codigos[i]) << i;
  EXPECT_EQ(De(leido.RectCelda[2]), (Rect{96, 8, 160, 24}));
  EXPECT_EQ(De(leido.RectCelda[5]), (Rect{1, 2, 3, 4})) << "a hidden text keeps its rectangle";
  // The general font was chosen after this one, yet slot 2 keeps its own 16 point font, while the
  // unused slot 5 takes the new general font.
  EXPECT_STREQ(leido.Fuentes[2].nombre, "Liberation Serif");
  EXPECT_EQ(leido.Fuentes[2].puntos, 16);
  EXPECT_STREQ(leido.Fuentes[kFuenteBase].nombre, "Liberation Mono");
  EXPECT_EQ(leido.Fuentes[5], leido.Fuentes[kFuenteBase]);
}

}  // namespace
