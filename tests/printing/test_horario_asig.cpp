// The subject timetable: its scratch table "horarioasig.dbf" written from a
// small hand-made model and read back with dbfread, the report laid out over
// it (day columns, row heights, cell lines), written to PDF and drawn with
// pdftoppm, and the dialog's refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include "../platform/dbase/support.h"
#include "database/datamod.h"
#include "engine/cadenas.h"
#include "engine/modelo_fixture.h"
#include "escuela_impresa.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/recordingui.h"
#include "printing/asignatura/datos/horario_asig.h"
#include "printing/asignatura/formselecasig.h"
#include "printing/report/fonts.h"
#include "printing/report/painting.h"
#include "shell/archivos/programa.h"
#include "shell/config/configuracion.h"
#include "solutions/combo_lista.h"

namespace {

using platform::dbase::test::ReaderField;
using platform::dbase::test::readWithDbfread;

// Each constant serves both as index into its global array and as the ID that SetUp stores there,
// so the two must stay equal. Sessions name their subject, teacher, group and room by these
// numbers.
constexpr int kMat = 0, kFis = 1, kQui = 2;  // subjects: Química has no session
constexpr int kPerez = 0, kRuiz = 1;  // teachers
constexpr int kGrupo = 0, kAula = 0;

// A placed session of the subject; kVacio where it names nothing.
struct Sesion {
  // franja counts half hours from the start of the day, so the second hour begins at 2. A negative
  // dia means the session is not placed. profeElegido and aulaElegida matter when profe or aula is
  // kIndeterminado.
  int asig, profe, profeElegido, grupo, aula, aulaElegida, dia, franja;
};

class HorarioAsigTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    TextosHorarioPorDefecto();
    Entidad(gNomAsig[kMat], kMat, "MAT", "Matemáticas");
    Entidad(gNomAsig[kFis], kFis, "FIS", "Física");
    Entidad(gNomAsig[kQui], kQui, "QUI", "Química");
    gNumNomAsig = 3;
    Entidad(gProfes[kPerez], kPerez, "PER", "Pérez García");
    Entidad(gProfes[kRuiz], kRuiz, "RUI", "Ruiz");
    gNumProfes = 2;
    Entidad(gGrupos[kGrupo], kGrupo, "1A", "");
    gNumGrupos = 1;
    Entidad(gAulas[kAula], kAula, "Aula1", "");
    gNumAulas = 1;
    sesion_.setAlias("Palvex", dir_.path().toStdString());
  }

  // Names are written in UTF-8 here and converted to the cp1252 that the model stores. The
  // abbreviation is copied byte for byte, so keep it plain ASCII.
  template <class T>
  static void Entidad(T& e, int id, const char* abrev, const char* nombre) {
    e.ID = id;
    CopiaTexto(e.ABREV, abrev);
    CopiaTexto(e.NOMBRE, ACp1252(QString::fromUtf8(nombre)).c_str());
  }

  // Fills gSesiones from slot 0, overwriting what was there. gUltimaSesion ends as the index of
  // the last session, not a count: 6 for the seven of Semana. An empty list would leave it as it
  // was.
  static void Pon(std::initializer_list<Sesion> sesiones) {
    int k = 0;
    for (const Sesion& s : sesiones) {
      TSesion& t = gSesiones[k];
      t.linea = k;
      t.asig = s.asig;
      t.profe = s.profe;
      t.profeElegido = s.profeElegido;
      t.grupo = s.grupo;
      t.aula = s.aula;
      t.aulaElegida = s.aulaElegida;
      // A day takes two slots per hour even when half hours are off. With gHorasDia at 3, day 1
      // and slot 3 give 1 * 3 * 2 + 3 = 9. Set gHorasDia before calling Pon, or the positions land
      // on other days.
      t.posicion = s.dia < 0 ? -1 : s.dia * gHorasDia * 2 + s.franja;
      gUltimaSesion = k++;
    }
  }

  // The week of the cases: two sessions in Monday's first hour, one without
  // teacher, one without room, one on Saturday in a chosen room, one not
  // placed and one of another subject.
  static void Semana() {
    // Day 5 is Saturday, which only has a column in the report when there are six days.
    gNumDias = 6;
    Pon({{kMat, kPerez, kVacio, kGrupo, kAula, kVacio, 0, 0},
         {kMat, kIndeterminado, kRuiz, kVacio, kVacio, kVacio, 0, 0},
         {kMat, kVacio, kVacio, kGrupo, kAula, kVacio, 1, 4},
         {kMat, kPerez, kVacio, kGrupo, kVacio, kVacio, 2, 2},
         {kMat, kPerez, kVacio, kVacio, kIndeterminado, kAula, 5, 6},
         {kMat, kPerez, kVacio, kGrupo, kAula, kVacio, -1, 0},
         {kFis, kRuiz, kVacio, kGrupo, kAula, kVacio, 0, 0}});
  }

  // Fills the table in the test's folder, which the alias stands for, and returns the line count
  // of the fullest cell. The table object is destroyed on return, before a test reads the file.
  int Llena(int asig) {
    platform::dbase::Table tabla(sesion_);
    tabla.setDatabaseName("Palvex");
    tabla.setTableName(kTablaHorarioAsig);
    return LlenaHorarioAsig(tabla, asig);
  }

  // maximo is the number of text lines each row must hold, normally what Llena returned. The title
  // is Matemáticas whatever subject filled the table.
  std::unique_ptr<TFormHorarioPorAsig> Informe(int maximo) {
    return std::make_unique<TFormHorarioPorAsig>(sesion_, "Palvex", QStringLiteral("Matemáticas"), maximo);
  }

  // Declared before the session so that it is destroyed after it: the folder is removed only once
  // the session is gone.
  QTemporaryDir dir_;
  platform::dbase::Session sesion_;
};

// The message boxes shown.
std::vector<platform::RecordingUi::Event> Mensajes(const platform::RecordingUi& ui) {
  std::vector<platform::RecordingUi::Event> mensajes;
  for (const auto& e : ui.events())
    if (e.kind == platform::RecordingUi::Event::MessageBox) mensajes.push_back(e);
  return mensajes;
}

// Every text the pages print, in order.
QStringList Textos(const report::PageList& lista) {
  QStringList textos;
  for (const report::Page& p : lista.pages)
    for (const report::PrintedItem& i : p.items)
      if (const auto* t = std::get_if<report::PrintedText>(&i.value)) textos << t->text;
  return textos;
}

// The printed texts whose rectangle starts at top y (a detail row).
std::vector<const report::PrintedText*> Fila(const report::Page& pagina, double y) {
  // The pointers lead into the page, so the page list must outlive the result. Texts keep the
  // order in which the page holds them, which the tests compare with the columns from left to
  // right.
  std::vector<const report::PrintedText*> fila;
  for (const report::PrintedItem& i : pagina.items)
    if (const auto* t = std::get_if<report::PrintedText>(&i.value); t && qAbs(t->rect.top() - y) < 0.01)
      fila.push_back(t);
  return fila;
}

TEST_F(HorarioAsigTest, TheScratchTableReadsBackInDbfreadMemoLinesIncluded) {
  Semana();
  // Monday's first hour holds two sessions, Pérez García's and Ruiz's, one line each.
  EXPECT_EQ(Llena(kMat), 2);
  const auto r = readWithDbfread(std::filesystem::path(dir_.path().toStdString()) / "horarioasig.dbf");
  // The dBASE III version byte for a table that has a memo file, needed by the DIA fields.
  EXPECT_EQ(r.version, 0x83);
  std::vector<ReaderField> campos{{"N", "N", 6, 0}, {"HORA", "C", 30, 0}};
  // The table has seven day fields although the week in use has six days; the unused one stays
  // empty.
  for (int d = 1; d <= 7; ++d) campos.push_back({"DIA" + std::to_string(d), "M", 10, 0});
  EXPECT_EQ(r.fields, campos);
  using Fila = std::vector<std::string>;
  // The reader puts a letter before each value: i for the number, s for the text, m for a filled
  // memo. An empty memo is a bare n.
  const std::string n = "n";
  // N is the row's first half-hour slot, so it goes up by two with whole hours, while HORA counts
  // 1, 2, 3. The session on day 1 at slot 4 thus falls in the row with N 4, under DIA2. The
  // unplaced session and the Física one must not appear.
  EXPECT_EQ(r.records, (std::vector<Fila>{
                           {"i0", "s1", "mPérez García (1A-Aula1)\\r\\nRuiz\\r\\n", n, n, n, n, n, n},
                           {"i2", "s2", n, n, "mPérez García (1A)\\r\\n", n, n, n, n},
                           {"i4", "s3", n, "m (1A-Aula1)\\r\\n", n, n, n, n, n},
                           {"i6", "s4", n, n, n, n, n, "mPérez García (Aula1)\\r\\n", n},
                           {"i8", "s5", n, n, n, n, n, n, n},
                           {"i10", "s6", n, n, n, n, n, n, n},
                       }));
}

TEST_F(HorarioAsigTest, HalfHourModeHasARowPerHalfHour) {
  gMediasHoras = 1;
  // Three hours make six half-hour rows. It has to be set before Pon, which uses it to work out
  // the position.
  gHorasDia = 3;
  Pon({{kMat, kPerez, kVacio, kGrupo, kAula, kVacio, 1, 3}});
  EXPECT_EQ(Llena(kMat), 1);
  const auto r = readWithDbfread(std::filesystem::path(dir_.path().toStdString()) / "horarioasig.dbf");
  ASSERT_EQ(r.records.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.records[i][0], "i" + std::to_string(i));
    EXPECT_EQ(r.records[i][1], "s" + std::to_string(i + 1));
  }
  // Slot 3 is the fourth record. Columns 0 and 1 are N and HORA, so column 3 is DIA2, the field of
  // day 1.
  EXPECT_EQ(r.records[3][3], "mPérez García (1A-Aula1)\\r\\n");
}

TEST_F(HorarioAsigTest, ASecondRunStartsFromNothing) {
  Semana();
  Llena(kMat);
  // Rows kept from the first run would make twelve records, and kept memos would still show
  // Matemáticas sessions. Física has a single session, hence 1.
  EXPECT_EQ(Llena(kFis), 1);
  const auto r = readWithDbfread(std::filesystem::path(dir_.path().toStdString()) / "horarioasig.dbf");
  ASSERT_EQ(r.records.size(), 6u);
  // Starts at column 2 to pass over N and HORA. Only the first hour of Monday may hold text.
  for (std::size_t f = 0; f < r.records.size(); ++f)
    for (std::size_t c = 2; c < r.records[f].size(); ++c)
      EXPECT_EQ(r.records[f][c], f == 0 && c == 2 ? "mRuiz (1A-Aula1)\\r\\n" : "n") << f << " " << c;
}

TEST_F(HorarioAsigTest, TheReportHasADayColumnPerDayAndRowsAsHighAsTheBusiestCell) {
  Semana();
  const int maximo = Llena(kMat);
  auto informe = Informe(maximo);
  const report::PageList lista = informe->Paginas();
  ASSERT_EQ(lista.pages.size(), 1u);
  const QStringList textos = Textos(lista);
  EXPECT_TRUE(textos.contains(QStringLiteral("HORARIO - Matemáticas")));
  EXPECT_TRUE(textos.contains(QStringLiteral("VelMarin O15")));
  for (int d = 0; d < 6; ++d) EXPECT_TRUE(textos.contains(DeCp1252(gNombresDias[d]))) << d;
  EXPECT_FALSE(textos.contains(DeCp1252(gNombresDias[6])));

  // Six rows, each two lines of the report font high (and a margin of 2
  // above and below), one under the other.
  const double lineas = 2 * report::TextMeasure().lineHeight(report::reportFont(QStringLiteral("Arial"), 10));
  const report::Page& pagina = lista.pages.front();
  // The first row is found by its hour text, "1". The loop keeps the last match, so the page must
  // not print a lone "1" after it. The -1 remains when there is none, and the assertion stops the
  // test.
  double y = -1;
  for (const report::PrintedItem& i : pagina.items)
    if (const auto* t = std::get_if<report::PrintedText>(&i.value); t && t->text == QStringLiteral("1"))
      y = t->rect.top();
  ASSERT_GT(y, 0);
  // Hour first, then six days. Empty cells are printed as empty texts, so each row has seven
  // items. The line break that ends each memo is gone, and a session without teacher keeps the
  // space before its bracket.
  const QStringList esperadas[] = {
      {"1", "Pérez García (1A-Aula1)\nRuiz", "", "", "", "", ""},
      {"2", "", "", "Pérez García (1A)", "", "", ""},
      {"3", "", " (1A-Aula1)", "", "", "", ""},
      {"4", "", "", "", "", "", "Pérez García (Aula1)"},
      {"5", "", "", "", "", "", ""},
      {"6", "", "", "", "", "", ""},
  };
  for (const QStringList& esperada : esperadas) {
    const auto fila = Fila(pagina, y);
    QStringList leidas;
    for (const auto* t : fila) {
      leidas << t->text;
      EXPECT_DOUBLE_EQ(t->rect.height(), lineas) << t->text.toStdString();
    }
    EXPECT_EQ(leidas, esperada);
    // From one text top to the next there is the row's text height plus the lower margin of this
    // row and the upper margin of the next, 2 + 2.
    y += lineas + 4;
  }
}

TEST_F(HorarioAsigTest, ASubjectWithoutSessionsGetsRowsOfOneLine) {
  Semana();
  auto informe = Informe(Llena(kQui));
  const report::PageList lista = informe->Paginas();
  ASSERT_EQ(lista.pages.size(), 1u);
  const double linea = report::TextMeasure().lineHeight(report::reportFont(QStringLiteral("Arial"), 10));
  int filas = 0;
  for (const report::PrintedItem& i : lista.pages.front().items) {
    const auto* t = std::get_if<report::PrintedText>(&i.value);
    // Any hour would do as a sample; the count below makes sure the row was found, since otherwise
    // no height would have been checked.
    if (t == nullptr || t->text != QStringLiteral("3")) continue;
    EXPECT_DOUBLE_EQ(t->rect.height(), linea);
    ++filas;
  }
  EXPECT_EQ(filas, 1);
  // Five days by default: Saturday is no column.
  gNumDias = 5;
  // The table is not filled again: the report is laid over the one left by Llena above, this time
  // with a maximum of 0 lines.
  auto cinco = Informe(0);
  EXPECT_FALSE(Textos(cinco->Paginas()).contains(DeCp1252(gNombresDias[5])));
}

TEST_F(HorarioAsigTest, ThePdfShowsTheWeekOfTheSubject) {
  Semana();
  auto informe = Informe(Llena(kMat));
  const report::PageList lista = informe->Paginas();
  const QString pdf = QDir(QString::fromLocal8Bit(CARPETA_SALIDA)).filePath(QStringLiteral("horarioasig.pdf"));
  ASSERT_TRUE(report::writePdf(lista, pdf));
  const QStringList paginas = impresa::TextosPdf(PDFTOTEXT, pdf);
  ASSERT_EQ(paginas.size(), 1);
  for (const char* texto : {"HORARIO - Matemáticas", "Pérez García (1A-Aula1)", "Ruiz", "(1A-Aula1)",
                            "Pérez García (1A)", "Pérez García (Aula1)"})
    EXPECT_TRUE(paginas[0].contains(QString::fromUtf8(texto))) << texto;
  EXPECT_TRUE(paginas[0].contains(DeCp1252(gNombresDias[5])));
  // Without extension, because pdftoppm adds .png itself; -singlefile keeps it from adding a page
  // number too.
  const QString png = QDir(QString::fromLocal8Bit(CARPETA_SALIDA)).filePath(QStringLiteral("horarioasig"));
  impresa::Ejecuta(PDFTOPPM, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                              QStringLiteral("-singlefile"), pdf, png});
  // QImage is null when the file is missing or cannot be decoded, so this proves that a picture
  // was drawn, not what it shows.
  EXPECT_FALSE(QImage(png + QStringLiteral(".png")).isNull());
}

// The dialog, on the data module of a folder of its own.
class SelecAsigTest : public HorarioAsigTest {
 protected:
  // The dialog works on globals: DataMod, pointed here at the fixture's own module, and
  // gCarpetaPrograma, the folder where it writes the scratch table. The preview hook is replaced
  // by one that only notes the report's title, so no window opens.
  void SetUp() override {
    HorarioAsigTest::SetUp();
    datos_ = std::make_unique<TDataMod>(dir_.path().toStdString());
    DataMod = datos_.get();
    std::snprintf(gCarpetaPrograma, sizeof gCarpetaPrograma, "%s", dir_.path().toLocal8Bit().constData());
    TFormSelecAsig::muestra() = [this](TFormHorarioPorAsig& informe, QWidget*) {
      titulos_ << informe.LabelTitulo->text;
    };
  }
  // The hook goes back first because the replacement captures this fixture. DataMod is cleared
  // before its object is destroyed, so it never points to a dead module.
  void TearDown() override {
    TFormSelecAsig::muestra() = anterior_;
    DataMod = nullptr;
    datos_.reset();
    HorarioAsigTest::TearDown();
  }

  // Sets the text of the combo and clicks OK without showing the dialog. The tests look at
  // titulos_ and the recorded messages as soon as this returns.
  void Elige(const char* abrev) {
    TFormSelecAsig dialogo(nullptr);
    dialogo.wwDBLookupComboDlgNomAsg->setTexto(QString::fromLatin1(abrev));
    dialogo.BOK->click();
  }

  std::unique_ptr<TDataMod> datos_;
  QStringList titulos_;
  // Initialised when the fixture is constructed, before SetUp replaces the hook, so it holds the
  // one to put back.
  std::function<void(TFormHorarioPorAsig&, QWidget*)> anterior_ = TFormSelecAsig::muestra();
};

TEST_F(SelecAsigTest, OkPreviewsTheChosenSubjectAndNothingElse) {
  Semana();
  platform::RecordingUi ui;
  platform::ScopedUi activa(ui);
  // Neither an empty choice nor an unknown abbreviation gives a report, and the last check shows
  // that both are passed over without a message.
  for (const char* abrev : {"", "XYZ"}) Elige(abrev);
  EXPECT_TRUE(titulos_.isEmpty());
  Elige("MAT");
  EXPECT_EQ(titulos_, QStringList{QStringLiteral("HORARIO - Matemáticas")});
  EXPECT_TRUE(Mensajes(ui).empty());
}

TEST_F(SelecAsigTest, AScratchTableThatCannotBeWrittenGivesAMessageAndNoReport) {
  Semana();
  // A program folder that is gone: nothing can be written there.
  const std::string perdida = dir_.path().toStdString() + "/perdida";
  // Changed after SetUp, so the data module still has its existing folder and only the writing of
  // the scratch table fails.
  std::snprintf(gCarpetaPrograma, sizeof gCarpetaPrograma, "%s", perdida.c_str());
  platform::RecordingUi ui;
  platform::ScopedUi activa(ui);
  Elige("MAT");
  EXPECT_TRUE(titulos_.isEmpty());
  const auto mensajes = Mensajes(ui);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].captionUtf8, "Atención");
  EXPECT_EQ(mensajes[0].textUtf8, "No se pudo crear la tabla horarioasig.dbf en la carpeta " + perdida + ".");
}

}  // namespace
