// The data frame's translation by key and the data-entry wizard, offscreen
// over the small example school: a test language file reaches column titles,
// field labels, dialog captions and the platform's search and filter texts;
// the wizard shows one page a step and gives every page back however it
// closes.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "dataentry/asistente_datos.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"
#include "platform/ini/inifile.h"
#include "platform/widgets/wwfilterdialog.h"
#include "platform/widgets/wwsearchdialog.h"
#include "shell/marcos.h"

namespace dataentry {
namespace {

// A language file of the test's own for its lifetime.
class Idioma {
 public:
  // Writes the given text to a file in the temporary folder and makes it the language file in use.
  // The process number in the name keeps test processes that run at the same time from sharing one
  // file.
  explicit Idioma(const std::string& texto)
      : archivo_(std::filesystem::temp_directory_path() / ("idioma-" + std::to_string(::getpid()) + ".idi")) {
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before IniFile opens it.
    std::ofstream(archivo_) << texto;
    ini_ = std::make_unique<platform::IniFile>(archivo_);
    // Only a bare pointer is handed over and ini_ keeps the ownership, so this object has to
    // outlive every translation made with it.
    FijaArchivoIdioma(ini_.get());
  }
  // The pointer is withdrawn first: the members are destroyed after this body, and a language file
  // still set would then point to a dead IniFile.
  ~Idioma() {
    FijaArchivoIdioma(nullptr);
    std::filesystem::remove(archivo_);
  }
  // A copy's destructor would unset the language file and delete it from disk while the first
  // object still counts on both.
  Idioma(const Idioma&) = delete;
  Idioma& operator=(const Idioma&) = delete;

 private:
  std::filesystem::path archivo_;
  std::unique_ptr<platform::IniFile> ini_;
};

// Fills the small school before each test but leaves the frame to the test's own call of Crea, so
// that the settings and the language file can be in place first.
class TraducirTest : public MarcoDatosTest {
 protected:
  void SetUp() override {
    MarcoDatosTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  }
  // The test's locals are gone by now, Idioma included, so translating once more finds no language
  // file and restores the built-in texts, which the search and filter dialogs share outside the
  // frame. It must come before the base class tears down. A test that never calls Crea is what the
  // check on marco_ is for.
  void TearDown() override {
    MarcoDatos = nullptr;
    if (marco_) marco_->TraducirMarco();  // the platform's texts back to the defaults
    MarcoDatosTest::TearDown();
  }
};

TEST_F(TraducirTest, UnArchivoDeIdiomaLlegaATitulosEtiquetasYDialogos) {
  // Both settings are fixed before the frame is made, because the labels expected below depend on
  // them: with alternative rooms off, AULA0 is "Sala" and not "Sala1".
  gAulasAlter = 0;
  gConexFlex = 1;
  const Idioma idioma(
      "[Otros]\nSNum=Num\nSSesiones=Sess\nSConexion=Link\nSFlex=Flx\nSAula=Sala\nSListaProf=Docentes\n"
      "SAbrev=Sigla\nSwwBuscarPor=Buscar por\nSwwCoincExacta=exacta\nSwwBorrarRegistro=Borrar?\n");
  TMarcoDatos& m = Crea();
  m.TraducirMarco();
  // The three grids share these columns. "~" parts the lines of a title, and each half comes from
  // its own text: SSesiones and SConexion make "Sess~Link", while in "Conex~Flx" only the second
  // half has a key in the file and the first stays built in.
  for (const char* rejilla : {"DBGridAsig", "DBGridAsigProf", "DBGridConex"}) {
    SCOPED_TRACE(rejilla);
    EXPECT_EQ(Titulo(Rejilla(rejilla), "SESICON"), "Sess~Link");
    EXPECT_EQ(Titulo(Rejilla(rejilla), "NCONFLEX"), "Conex~Flx");
    EXPECT_EQ(Titulo(Rejilla(rejilla), "NIVELCON"), "Nivel~ConFlx");
    EXPECT_EQ(Titulo(Rejilla(rejilla), "N"), "Num");
    EXPECT_EQ(Rejilla(rejilla).deleteQuestion(), QStringLiteral("Borrar?"));
  }
  EXPECT_EQ(Titulo(Rejilla("DBGridNomAsg"), "N"), "Num");
  EXPECT_EQ(Titulo(Rejilla("DBGridNomAsg"), "ABREV"), "Sigla");
  // Alternative rooms off: the first room's label is the bare word.
  for (Table* t : {&datos->TablaAsig, &datos->TablaAsigEstruct}) {
    EXPECT_EQ(m.EtiquetaCampo(*t, "AULA0"), "Sala");
    EXPECT_EQ(m.EtiquetaCampo(*t, "SESICON"), "Sess~Link");
  }
  // The grid's column keeps its number even with alternative rooms off; only the field's label
  // drops it.
  EXPECT_EQ(Titulo(Rejilla("DBGridAsig"), "AULA0"), "Sala1");
  EXPECT_EQ(m.EtiquetaCampo(datos->TablaProfList, "ABREV"), "Sigla");
  // For this field the frame has no label to give, and the answer is an empty text.
  EXPECT_EQ(m.EtiquetaCampo(datos->TablaGrupList, "NOMBRE"), "");
  auto* busqueda = m.findChild<QDialog*>("wwSearchDialogProf");
  ASSERT_NE(busqueda, nullptr);
  EXPECT_EQ(busqueda->windowTitle(), QStringLiteral("Docentes"));
  // SListaProf titles both the teachers' search dialog and their look-up dialog. The file has no
  // key for the groups' list, so the next check gets the built-in title.
  EXPECT_EQ(TMarcoDatos::TituloDialogo("wwDBLookupComboDlgProfes"), QStringLiteral("Docentes"));
  EXPECT_EQ(TMarcoDatos::TituloDialogo("wwSearchDialogGrup"), QStringLiteral("Lista de grupos"));
  EXPECT_EQ(platform::widgets::filterTexts().exact, QStringLiteral("exacta"));
  EXPECT_EQ(platform::widgets::searchTexts().searchBy, QStringLiteral("Buscar por"));

  // The frame is translated again after the setting changes. Fields count rooms from 0 and
  // captions from 1, so AULA0 becomes "Sala1" and AULA1 "Sala2".
  gAulasAlter = 1;
  m.TraducirMarco();
  EXPECT_EQ(m.EtiquetaCampo(datos->TablaAsig, "AULA0"), "Sala1");
  EXPECT_EQ(Titulo(Rejilla("DBGridAsig"), "AULA1"), "Sala2");
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

// The search and filter dialogs say what they did not find, and list the
// fields, by the language file's texts.
TEST_F(TraducirTest, BusquedaYFiltroHablanConLosTextosDelIdioma) {
  const Idioma idioma(
      "[Otros]\nSAsig=Materia\nSwwBuscarCar=Teclee\nSwwBuscarPor=Por\nSwwVerResumen=Resumen\n"
      "SwwNoCriterio=Sin criterios\nSwwNoCoinciden=Nada\nSwwNoMasCoinciden=Nada mas\nSwwTodos=Todas\n"
      "SwwVaciar=Borrar\n");
  TMarcoDatos& m = Crea();
  m.TraducirMarco();

  auto* filtro = m.findChild<platform::widgets::wwFilterDialog*>("wwFilterDialogAsig");
  ASSERT_NE(filtro, nullptr);
  filtro->setTable(&datos->TablaAsig);
  bool visto = false;
  // execute() does not return until the dialog closes, so the checks are queued beforehand and run
  // inside its event loop. They must end in reject(), or the test would hang.
  QTimer::singleShot(0, [&] {
    auto* campos = filtro->findChild<QListWidget*>("ListaCampos");
    // The list shows the translated label, while the item's user data keeps the real field name,
    // which no language changes.
    EXPECT_EQ(campos->currentItem()->text(), QStringLiteral("Materia"));
    EXPECT_EQ(campos->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("ASIG"));
    EXPECT_EQ(filtro->findChild<QRadioButton*>("RBTodos")->text(), QStringLiteral("Todas"));
    EXPECT_EQ(filtro->findChild<QPushButton*>("BVaciarMax")->text(), QStringLiteral("Borrar"));
    auto* resumen = filtro->findChild<QPushButton*>("BVerResumen");
    EXPECT_EQ(resumen->text(), QStringLiteral("Resumen"));
    EXPECT_EQ(resumen->toolTip(), QStringLiteral("Resumen"));
    // Pressed twice: with no value yet the summary is "Sin criterios", and after "MAT" is typed it
    // is "Materia: MAT". Both messages are checked in that order once the dialog has closed.
    resumen->click();
    filtro->findChild<QLineEdit*>("EditValor")->setText(QStringLiteral("MAT"));
    resumen->click();
    visto = true;
    filtro->reject();
  });
  EXPECT_FALSE(filtro->execute());
  EXPECT_TRUE(visto);
  EXPECT_EQ(Mensajes(), "Sin criterios\nMateria: MAT\n");
  // Cancelling drops the "MAT" that was typed: no criterion is left behind.
  EXPECT_TRUE(filtro->criteria().empty());

  // The teachers whose abbreviation starts as the first one's, in key order:
  // Down walks them, then says there are no more.
  std::vector<std::string> abrevs;
  // The expected walk is worked out from the teachers in memory, apart from the table that the
  // dialog searches.
  for (int p = 0; p < gNumProfes; ++p) abrevs.emplace_back(gProfes[p].ABREV);
  std::sort(abrevs.begin(), abrevs.end());
  const std::string inicial = abrevs.front().substr(0, 1);
  // Keeps the abbreviations with the first one's initial: from P1, P2 and Q1, P1 and P2 would
  // stay.
  std::erase_if(abrevs, [&](const std::string& a) { return a.compare(0, 1, inicial) != 0; });
  auto* busqueda = m.findChild<platform::widgets::wwSearchDialog*>("wwSearchDialogProf");
  ASSERT_NE(busqueda, nullptr);
  visto = false;
  QTimer::singleShot(0, [&] {
    QLineEdit* edicion = busqueda->searchEdit();
    auto* aviso = busqueda->findChild<QLabel*>("LabelAviso");
    EXPECT_EQ(busqueda->findChild<QLabel*>("LabelBuscar")->text(), QStringLiteral("Teclee"));
    EXPECT_EQ(busqueda->findChild<QLabel*>("LabelBuscarPor")->text(), QStringLiteral("Por: Abrev"));
    // No teacher's abbreviation starts with this character, so the search fails at the first key.
    QTest::keyClicks(edicion, QStringLiteral("~"));
    EXPECT_EQ(aviso->text(), QStringLiteral("Nada"));
    edicion->clear();
    QTest::keyClicks(edicion, QString::fromLatin1(inicial.c_str()));
    EXPECT_EQ(aviso->text(), QString());
    // Typing the initial already lands on the first match, so it is noted before any Down. The
    // loop starts at 1 for that reason: n matches take n - 1 presses.
    std::vector<std::string> recorridos = {datos->TablaProfList.record().asString("ABREV")};
    for (std::size_t i = 1; i < abrevs.size(); ++i) {
      QTest::keyClick(edicion, Qt::Key_Down);
      EXPECT_EQ(aviso->text(), QString());
      recorridos.push_back(datos->TablaProfList.record().asString("ABREV"));
    }
    EXPECT_EQ(recorridos, abrevs);
    // One press beyond the last match changes only the notice; the table stays on the last
    // teacher.
    QTest::keyClick(edicion, Qt::Key_Down);
    EXPECT_EQ(aviso->text(), QStringLiteral("Nada mas"));
    EXPECT_EQ(datos->TablaProfList.record().asString("ABREV"), abrevs.back());
    visto = true;
    busqueda->reject();
  });
  m.findChild<QToolButton*>("wwNavButtonBuscarProf")->click();
  EXPECT_TRUE(visto);
}

// ---- the wizard ----

std::vector<int> PaginasVisibles(QTabWidget& paginas) {
  // The indexes are gathered in tab order, so two results are equal only when the same pages show.
  std::vector<int> visibles;
  for (int i = 0; i < paginas.count(); ++i)
    if (paginas.isTabVisible(i)) visibles.push_back(i);
  return visibles;
}

TEST_F(TraducirTest, ElAsistenteMuestraUnaPaginaPorPasoYLasDevuelveAlCerrar) {
  // With this setting at 0 the Pr/Gr/As page is hidden from the start, which the last checks rely
  // on.
  gVistaPrGrAs = 0;
  gProfIndet = 1;
  TMarcoDatos& m = Crea();
  // The wizard is handed no frame when it is built; it finds the one whose pages it turns through
  // this global.
  MarcoDatos = &m;
  // Taken before the wizard opens, as the state that closing it has to bring back.
  const std::vector<int> todas = PaginasVisibles(Paginas());
  struct Caso {
    void (TFormAsistenteEntrarDatos::*boton)();
    int veces;
    int paso;
    TMarcoDatos::Pagina pagina;
  };
  // The cases run on from one another, starting at step 1. Back at step 1 stays there; four times
  // Next gives 5, and one more 6. Five more would make 11 but stop at 10, the last step, and three
  // times Back leads to 7.
  const Caso casos[] = {
      {&TFormAsistenteEntrarDatos::BAnteriorClick, 1, 1, TMarcoDatos::kNomAsg},
      {&TFormAsistenteEntrarDatos::BSiguienteClick, 4, 5, TMarcoDatos::kDepart},
      {&TFormAsistenteEntrarDatos::BSiguienteClick, 1, 6, TMarcoDatos::kAsig},
      {&TFormAsistenteEntrarDatos::BSiguienteClick, 5, 10, TMarcoDatos::kAulas},
      {&TFormAsistenteEntrarDatos::BAnteriorClick, 3, 7, TMarcoDatos::kConex},
  };
  auto asistente = std::make_unique<TFormAsistenteEntrarDatos>(nullptr);
  asistente->show();
  EXPECT_EQ(PaginasVisibles(Paginas()), std::vector<int>{TMarcoDatos::kNomAsg});
  for (const Caso& c : casos) {
    for (int i = 0; i < c.veces; ++i) (asistente.get()->*c.boton)();
    EXPECT_EQ(asistente->Paso, c.paso);
    EXPECT_EQ(PaginasVisibles(Paginas()), std::vector<int>{c.pagina}) << c.paso;
    EXPECT_EQ(Paginas().currentIndex(), c.pagina);
  }
  // Escape only hides the wizard and the object lives on, so the pages come back on closing and
  // not on destruction.
  QTest::keyClick(asistente.get(), Qt::Key_Escape);
  EXPECT_FALSE(asistente->isVisible());
  EXPECT_EQ(PaginasVisibles(Paginas()), todas);
  // Giving the pages back must not reveal one that the settings had hidden before.
  EXPECT_FALSE(Paginas().isTabVisible(TMarcoDatos::kPGA));
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

// The text is looked up step by step: the file has no key for step 1, which shows the built-in
// sentence, but has LTextoProfes for step 2. No frame is made here, so the wizard also has to work
// without one.
TEST_F(TraducirTest, ElTextoDeCadaPasoEsElDelArchivoOElDeFabrica) {
  const Idioma idioma("[AsistenteEntrarDatos]\nLTextoProfes=Los profesores primero.\n");
  TFormAsistenteEntrarDatos asistente(nullptr);
  auto* texto = asistente.findChild<QLabel*>("LTexto");
  EXPECT_EQ(texto->text(),
            QStringLiteral("Escriba las abreviaturas y los nombres de todas las asignaturas que vaya a usar."));
  asistente.BSiguienteClick();
  EXPECT_EQ(texto->text(), QStringLiteral("Los profesores primero."));
}

TEST(AjustaAPantalla, UnArrastreNoPasaDeNingunBorde) {
  const QRect area(0, 0, 1000, 700);
  struct Caso {
    QPoint donde;
    QPoint queda;
  };
  // A window of 507 by 58 in an area of 1000 by 700 can have its corner at most at 1000 - 507 =
  // 493 across and 700 - 58 = 642 down. Each axis is limited by itself, so (-10, 800) ends at (0,
  // 642).
  const Caso casos[] = {
      {{100, 100}, {100, 100}},  {{-40, 100}, {0, 100}},    {{100, -5}, {100, 0}},
      {{900, 100}, {493, 100}},  {{100, 690}, {100, 642}},  {{-10, 800}, {0, 642}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(AjustaAPantalla(QRect(c.donde, QSize(507, 58)), area), c.queda) << c.donde.x() << "," << c.donde.y();
}

}  // namespace
}  // namespace dataentry
