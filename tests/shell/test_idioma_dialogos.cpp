// The two language dialogs offscreen, over real language files in a
// temporary program folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/textoclave.h"
#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "shell/archivos/idioma.h"
#include "shell/archivos/programa.h"
#include "shell/config/configuracion.h"
#include "shell/formcambioidioma.h"
#include "shell/formcambioidioma2.h"
#include "test_idioma_comun.h"

namespace {

constexpr std::size_t kSinTope = std::numeric_limits<std::size_t>::max();

// Keeps the program's memory that the dialogs edit as it was before a test.
class MemoriaGuardada {
 public:
  // The tables are copied as raw bytes, with decltype giving each copy the size of its global. The
  // titles are kept as strings because TituloImpreso hands back a separate buffer for each index.
  MemoriaGuardada() {
    std::memcpy(&horas_, gTablaHoras, sizeof horas_);
    std::memcpy(&dias_, gNombresDias, sizeof dias_);
    std::memcpy(&diaHora_, gTextosDiaHora, sizeof diaHora_);
    for (int i = 0; i < kNumTitulosImpresos; ++i) titulos_.emplace_back(TituloImpreso(i));
  }
  // Both fixtures declare memoria before carpeta, so this runs after the folder's destructor has
  // closed the language file. The titles are refreshed last, once the memory is back and no
  // section is chosen.
  ~MemoriaGuardada() {
    std::memcpy(gTablaHoras, &horas_, sizeof horas_);
    std::memcpy(gNombresDias, &dias_, sizeof dias_);
    std::memcpy(gTextosDiaHora, &diaHora_, sizeof diaHora_);
    for (int i = 0; i < kNumTitulosImpresos; ++i) std::strcpy(TituloImpreso(i), titulos_[i].c_str());
    gMediasHoras = mediasHoras_;
    gHorarioCargado = horarioCargado_;
    gSeccionIdioma.clear();
    ActualizaTitulosMensajes();
  }

 private:
  decltype(gTablaHoras) horas_;
  decltype(gNombresDias) dias_;
  decltype(gTextosDiaHora) diaHora_;
  std::vector<std::string> titulos_;
  // These initialisers run before the constructor body, so they too take the values from before
  // SetUp.
  int mediasHoras_ = gMediasHoras;
  std::uint8_t horarioCargado_ = gHorarioCargado;
};

// What the dialogs asked of the main window.
struct Llamadas {
  int traducciones = 0;
  std::vector<int> configuraciones;
  int fuentes = 0;

  // The lambdas hold this, so the object must stay in place and outlive the dialog that receives
  // them. DialogoIdioma declares llamadas before form for that reason.
  AccionesIdioma acciones() {
    return {[this] { ++traducciones; }, [this](int modo) { configuraciones.push_back(modo); },
            [this] { ++fuentes; }};
  }
};

constexpr const char* kPrueba =
    "[Sec]\r\nK1=uno\r\nK2=dos\r\n"
    "[Otros]\r\nSAtencion=Cuidado\r\nSElemento=Clave\r\n";
// It has no [Sec], so a row of that section written into the wrong language would show up as a new
// key.
constexpr const char* kOtro = "[Otros]\r\nSAtencion=Attention\r\n";

// ASSERT_ macros need a void function, so a missing child is recorded as a failure and the null
// pointer still goes back to the caller. Both the type and the object name must match.
template <class T>
T* Hijo(QObject& padre, const char* nombre) {
  T* hijo = padre.findChild<T*>(nombre);
  EXPECT_NE(hijo, nullptr) << nombre;
  return hijo;
}

// Setting the index from code does not emit activated, which Qt keeps for a choice by the user, so
// it is emitted by hand after the index is in place. The text must match exactly, case included.
void Elige(QComboBox* combo, const QString& texto) {
  const int i = combo->findText(texto);
  ASSERT_GE(i, 0) << texto.toStdString();
  combo->setCurrentIndex(i);
  emit combo->activated(i);
}

// Members are destroyed in reverse order: the dialog goes first, then the counters it calls, the
// folder and finally the saved memory. Moving a declaration changes that order.
class DialogoIdioma : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta.escribe("Prueba.IDI", kPrueba);
    carpeta.escribe("Otro.idi", kOtro);
    // The reference copy that BRecuperarClick reads. It holds K1 but not K2, which gives the tests
    // one line to recover and one with nothing behind it.
    carpeta.escribe("Prueba.INI", "[Sec]\r\nK1=original\r\n");
    // Too long a name for gIdioma: cut, it would name another file.
    carpeta.escribe(std::string(kLongIdioma, 'x') + ".IDI", kOtro);
    // The files must exist before the language is opened, and the language must be open before the
    // dialog is built over it.
    AbreIdioma();
    form = std::make_unique<TFormCambioIdioma2>(nullptr, llamadas.acciones());
    editor = Hijo<QTableWidget>(*form, "ValueListEditor1");
    Elige(Hijo<QComboBox>(*form, "ComboBoxSecciones"), "Sec");
  }

  // Changes the cell alone: column 0 holds the key and column 1 the text. The file is written when
  // the section is saved.
  void EditaValor(int fila, const char* valor) { editor->item(fila, 1)->setText(valor); }

  MemoriaGuardada memoria;
  CarpetaIdiomas carpeta;
  Llamadas llamadas;
  std::unique_ptr<TFormCambioIdioma2> form;
  QTableWidget* editor = nullptr;
};

// Of the files SetUp writes, the .INI and the one with the overlong name stay out of the list,
// which leaves two. The list shows names in lower case without extension, while the label keeps
// the case of gIdioma.
TEST_F(DialogoIdioma, ListsTheWorkingCopiesAndTheChosenSectionInFileOrder) {
  QComboBox* idiomas = Hijo<QComboBox>(*form, "ComboBoxIdiomas");
  ASSERT_EQ(idiomas->count(), 2);
  EXPECT_EQ(idiomas->itemText(0), "otro");
  EXPECT_EQ(idiomas->itemText(1), "prueba");
  EXPECT_EQ(idiomas->currentText(), "prueba");
  EXPECT_EQ(Hijo<QLabel>(*form, "labIdioma")->text(), "Prueba");
  EXPECT_EQ(editor->horizontalHeaderItem(0)->text(), "Clave");
  EXPECT_EQ(editor->horizontalHeaderItem(1)->text(), "Texto");
  ASSERT_EQ(editor->rowCount(), 2);
  EXPECT_EQ(editor->item(0, 0)->text(), "K1");
  EXPECT_EQ(editor->item(0, 1)->text(), "uno");
  EXPECT_EQ(editor->item(1, 0)->text(), "K2");
  EXPECT_EQ(gSeccionIdioma, "Sec");
}

// The rows must be saved while the old language is still the open one; otherwise "cambiado" would
// land in Otro.idi.
TEST_F(DialogoIdioma, ChangingLanguageWritesTheRowsIntoTheLanguageLeft) {
  EditaValor(0, "cambiado");
  Elige(Hijo<QComboBox>(*form, "ComboBoxIdiomas"), "otro");

  EXPECT_EQ(carpeta.lee("Prueba.IDI", "Sec", "K1"), "cambiado");
  EXPECT_EQ(carpeta.lee("Otro.idi", "Sec", "K1"), "<none>");
  EXPECT_STREQ(gIdioma, "otro");
  EXPECT_EQ(Hijo<QLabel>(*form, "labIdioma")->text(), "otro");
  EXPECT_EQ(editor->rowCount(), 0);
  // The lookups now read the new language, found whatever its case.
  ASSERT_NE(IniIdioma(), nullptr);
  EXPECT_EQ(IniIdioma()->path().filename(), "Otro.idi");
  EXPECT_STREQ(gTituloAtencion, "Attention");
  // The counter is not reset after SetUp, so calls made while the dialog was built count as well.
  EXPECT_GE(llamadas.traducciones, 2);
  EXPECT_TRUE(llamadas.configuraciones.empty());
}

// Row 1 of Sec is K2, and row 0 of Otros is SAtencion. Going back to Sec saves "Ojo", and then
// both the title buffer and a fresh lookup must give it. The empty default cannot be mistaken for
// a found text.
TEST_F(DialogoIdioma, ChangingSectionWritesTheRowsShownAndTheLookupsSeeThem) {
  EditaValor(1, "nuevo");
  Elige(Hijo<QComboBox>(*form, "ComboBoxSecciones"), "Otros");
  EXPECT_EQ(carpeta.lee("Prueba.IDI", "Sec", "K2"), "nuevo");
  EditaValor(0, "Ojo");
  Elige(Hijo<QComboBox>(*form, "ComboBoxSecciones"), "Sec");
  EXPECT_STREQ(gTituloAtencion, "Ojo");
  char buffer[kLongMensaje];
  EXPECT_EQ(TextoClave("SAtencion", "", buffer), "Ojo");
}

// Blanks or quotes at the ends of a bare INI value can be lost on reading, so equality here
// depends on how GuardarSeccion writes them. Each value replaces the one before under the same
// key.
TEST_F(DialogoIdioma, RowsReadBackAsTypedWithBlanksAndQuotesAtTheirEnds) {
  const char* valores[] = {"con blanco ", " delante", "\"entre comillas\"", "'simples'", "normal"};
  for (const char* valor : valores) {
    EditaValor(0, valor);
    form->GuardarSeccion();
    EXPECT_EQ(carpeta.lee("Prueba.IDI", "Sec", "K1"), valor);
  }
}

// The whole file is compared byte for byte, so even a rewrite that kept the values but changed the
// layout would be noticed.
TEST_F(DialogoIdioma, TheCloseBoxWritesNothing) {
  const auto antes = platform::readWholeFile(carpeta.ruta() / "Prueba.IDI", kSinTope);
  EditaValor(0, "perdido");
  form->close();
  EXPECT_EQ(platform::readWholeFile(carpeta.ruta() / "Prueba.IDI", kSinTope), antes);
  EXPECT_TRUE(llamadas.configuraciones.empty());
}

TEST_F(DialogoIdioma, SalirWritesTheRowsAndTheSettings) {
  struct Caso {
    std::uint8_t horarioCargado;
    std::vector<int> modos;
  };
  // With no timetable loaded only the global settings are asked for; with one loaded the timetable
  // settings follow, in that order. The list is cleared on each pass because the same dialog
  // serves both.
  for (const Caso& caso : {Caso{0, {kConfigGlobal}}, Caso{1, {kConfigGlobal, kConfigHorario}}}) {
    gHorarioCargado = caso.horarioCargado;
    llamadas.configuraciones.clear();
    EditaValor(0, "salido");
    form->BSalirClick();
    EXPECT_EQ(carpeta.lee("Prueba.IDI", "Sec", "K1"), "salido");
    EXPECT_EQ(llamadas.configuraciones, caso.modos);
  }
}

TEST_F(DialogoIdioma, RecuperarTakesTheReferenceLineOrEmptiesIt) {
  EditaValor(0, "a");
  // BRecuperarClick works on the current cell, so the row must be selected first. Row 0 is K1,
  // found in the reference; row 1 is K2, absent there, and becomes empty.
  editor->setCurrentCell(0, 1);
  form->BRecuperarClick();
  EXPECT_EQ(editor->item(0, 1)->text(), "original");
  editor->setCurrentCell(1, 1);
  form->BRecuperarClick();
  EXPECT_EQ(editor->item(1, 1)->text(), "");
  // Nothing reaches the working copy before the rows are saved.
  EXPECT_EQ(carpeta.lee("Prueba.IDI", "Sec", "K1"), "uno");

  // Row 0 held "original" a moment ago. It now becomes empty, so the reference is looked up at
  // each click and a missing file counts as a missing line.
  std::filesystem::remove(carpeta.ruta() / "Prueba.INI");
  editor->setCurrentCell(0, 1);
  form->BRecuperarClick();
  EXPECT_EQ(editor->item(0, 1)->text(), "");
}

class DialogoTextos : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta.escribe("Prueba.IDI", "[Otros]\r\nSHorario=Timetable\r\nSLunes=Monday\r\n");
    AbreIdioma();
    std::strcpy(gTablaHoras[0][0].etiqueta, "Primera");
    std::strcpy(gTablaHoras[1][2].inicio, "09:30");
    // The length is stored beside the text: "09:30" has 5 characters.
    gTablaHoras[1][2].longInicio = 5;
  }
  // The four pointers belong to the returned dialog and are valid only while it lives. Opening is
  // left to each test so that it can set the globals the dialog reads first.
  std::unique_ptr<TFormCambioIdioma> abre() {
    auto form = std::make_unique<TFormCambioIdioma>(nullptr);
    horas = Hijo<QTableWidget>(*form, "OvcTableHoras");
    horas2 = Hijo<QTableWidget>(*form, "OvcTableHoras2");
    dias = Hijo<QTableWidget>(*form, "OvcTableDias");
    diasHoras = Hijo<QTableWidget>(*form, "OvcTableDiasHoras");
    return form;
  }

  MemoriaGuardada memoria;
  CarpetaIdiomas carpeta;
  QTableWidget* horas = nullptr;
  QTableWidget* horas2 = nullptr;
  QTableWidget* dias = nullptr;
  QTableWidget* diasHoras = nullptr;
};

// Words the file lacks, such as those behind EdProf and LMartes, fall back to the Spanish ones. In
// the hour tables column 1 is the label and column 2 the start, and the second table shows
// gTablaHoras[1].
TEST_F(DialogoTextos, ShowsTheWordsAndDayNamesOfTheLanguageAndTheHourTables) {
  auto form = abre();
  EXPECT_EQ(Hijo<QLineEdit>(*form, "EdHorario")->text(), "Timetable");
  EXPECT_STREQ(gTituloHorario, "Timetable");
  EXPECT_EQ(Hijo<QLineEdit>(*form, "EdProf")->text(), "Profesor");
  EXPECT_STREQ(gNombresDias[0], "Monday");
  EXPECT_EQ(Hijo<QLabel>(*form, "LLunes")->text(), "Monday");
  EXPECT_EQ(Hijo<QLabel>(*form, "LMartes")->text(), "Martes");
  EXPECT_EQ(dias->item(0, 0)->text(), "Monday");
  EXPECT_EQ(diasHoras->horizontalHeaderItem(1)->text(), "Monday");
  EXPECT_EQ(horas->item(0, 1)->text(), "Primera");
  EXPECT_EQ(horas2->item(2, 2)->text(), "09:30");
}

TEST_F(DialogoTextos, CellEditsChangeMemoryAtOnceCutToTheirFieldAndStayAfterTheCloseBox) {
  auto form = abre();
  horas->item(0, 1)->setText("Una etiqueta muy larga");
  // The label field takes 15 characters, so the 22 typed are cut after "mu", and the cell is set
  // to the cut text too.
  EXPECT_STREQ(gTablaHoras[0][0].etiqueta, "Una etiqueta mu");
  EXPECT_EQ(horas->item(0, 1)->text(), "Una etiqueta mu");
  horas2->item(3, 3)->setText("45");
  EXPECT_STREQ(gTablaHoras[1][3].duracion, "45");
  EXPECT_EQ(gTablaHoras[1][3].longDuracion, 2);
  diasHoras->item(4, 3)->setText("Recreo");
  // Memory is indexed by day and then row, and column 0 is no day: cell (4, 3) is day 2, row 4.
  EXPECT_STREQ(gTextosDiaHora[0][2][4], "Recreo");
  dias->item(1, 0)->setText("Tuesday");
  EXPECT_STREQ(gNombresDias[1], "Tuesday");
  EXPECT_EQ(Hijo<QLabel>(*form, "LMartes")->text(), "Tuesday");
  // Unlike the cells, the word boxes wait for OK, so gTituloHorario must still read "Timetable"
  // after closing.
  Hijo<QLineEdit>(*form, "EdHorario")->setText("Nada");

  const auto antes = platform::readWholeFile(carpeta.ruta() / "Prueba.IDI", kSinTope);
  form->close();
  EXPECT_STREQ(gTablaHoras[0][0].etiqueta, "Una etiqueta mu");
  EXPECT_STREQ(gNombresDias[1], "Tuesday");
  EXPECT_STREQ(gTituloHorario, "Timetable");
  EXPECT_EQ(platform::readWholeFile(carpeta.ruta() / "Prueba.IDI", kSinTope), antes);
}

// Words left alone are written as well: SAula was not in the file and appears with its default
// "Aula". The ñ checks the way through CP1252 and back.
TEST_F(DialogoTextos, OkTakesTheWordsAndWritesThemAndTheDayNamesIntoOtros) {
  auto form = abre();
  Hijo<QLineEdit>(*form, "EdGrup")->setText("Curso");
  dias->item(6, 0)->setText("Domingo ñ");
  form->BOKClick();
  EXPECT_STREQ(gTituloGrupo, "Curso");
  EXPECT_EQ(carpeta.lee("Prueba.IDI", "Otros", "SGrupo"), "Curso");
  EXPECT_EQ(carpeta.lee("Prueba.IDI", "Otros", "SHorario"), "Timetable");
  EXPECT_EQ(carpeta.lee("Prueba.IDI", "Otros", "SAula"), "Aula");
  EXPECT_EQ(carpeta.lee("Prueba.IDI", "Otros", "SLunes"), "Monday");
  EXPECT_EQ(carpeta.lee("Prueba.IDI", "Otros", "SDomingo"), "Domingo ñ");
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(DialogoTextos, WithoutHalfHoursOnlyTheOddRowsShow) {
  for (const int medias : {0, 1}) {
    gMediasHoras = medias;
    // A new dialog is opened on each pass, after gMediasHoras is set.
    auto form = abre();
    for (QTableWidget* tabla : {horas, horas2, diasHoras}) {
      for (int fila = 0; fila < kFilasHoras; ++fila) {
        // Row fila + 1 of the table: the even ones are the half hours.
        const bool mediaHora = (fila + 1) % 2 == 0;
        // For example, fila 1 is the second row and hides when medias is 0, while fila 0 shows in
        // both passes.
        EXPECT_EQ(tabla->isRowHidden(fila), mediaHora && !medias)
            << tabla->objectName().toStdString() << " " << fila << " " << medias;
      }
    }
    // The rows of this table are days, so the second one stays visible even without half hours.
    EXPECT_FALSE(dias->isRowHidden(1));
  }
}

}  // namespace
