// An abbreviation another record holds is refused where the planner types
// it (the header edits of Profes., Grupos and Aulas, the grid of Nombres de
// asig), with a message naming the record that holds it; the lines of the two
// records never mix, whatever is typed next. And the rename itself, whatever
// path reaches it, never carries a record's lines to a text another record
// holds, nor takes the lines of a text two records share.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dataentry/datos/propagacion.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "columna_dbf.h"
#include "marco_soporte.h"

namespace dataentry {
namespace {

using platform::dbase::RecordView;
using platform::dbase::Table;

using test::ColumnaDbf;

// One kind of record with an abbreviation: where the planner types it, and
// the field of the lines that names it.
using Abreviatura = char[kLongAbrev];

struct Clase {
  const char* nombre;  // of the test
  TMarcoDatos::Pagina pagina;
  const char* edicion;  // the header's edit; null: the page's grid
  const char* rejilla;
  Table TDataMod::*tabla;
  const char* campoLinea;  // of asig.dbf
  Abreviatura& (*abrev)(int registro);
  Abreviatura& (*deLinea)(TLineaAsig& l);
  const char* palabra;  // how the message names a record of the kind (CP1252)
  std::string (*nombreFila)(const RecordView& fila);
};

std::string Campo(const RecordView& f, const char* campo) { return f.asString(campo); }
std::string NombreDeFila(const RecordView& f) { return Campo(f, "NOMBRE"); }
std::string NombreDeGrupo(const RecordView& f) {
  return Campo(f, "NIVEL") + " " + Campo(f, "CURSO") + " " + Campo(f, "GRUPO");
}

const Clase kClases[] = {
    {"Profesores", TMarcoDatos::kProfes, "wwDBEditAbrevProf", nullptr, &TDataMod::TablaProf, "PROF",
     [](int r) -> Abreviatura& { return gProfes[r].ABREV; }, [](TLineaAsig& l) -> Abreviatura& { return l.PROF; },
     "el profesor", NombreDeFila},
    {"Grupos", TMarcoDatos::kGrupos, "wwDBEditAbrevGrup", nullptr, &TDataMod::TablaGrup, "GRUP",
     [](int r) -> Abreviatura& { return gGrupos[r].ABREV; }, [](TLineaAsig& l) -> Abreviatura& { return l.GRUP; },
     "el grupo", NombreDeGrupo},
    {"Aulas", TMarcoDatos::kAulas, "wwDBEditAbrevAula", nullptr, &TDataMod::TablaAula, "AULA0",
     [](int r) -> Abreviatura& { return gAulas[r].ABREV; }, [](TLineaAsig& l) -> Abreviatura& { return l.AULA[0]; },
     "el aula", NombreDeFila},
    {"NombresDeAsignatura", TMarcoDatos::kNomAsg, nullptr, "DBGridNomAsg", &TDataMod::TablaNomAsg, "ASIG",
     [](int r) -> Abreviatura& { return gNomAsig[r].ABREV; }, [](TLineaAsig& l) -> Abreviatura& { return l.ASIG; },
     "la asignatura", NombreDeFila},
};

class AbrevRepetidaTest : public MarcoDatosTest {
 protected:
  void SetUp() override {
    MarcoDatosTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gUltimoRegProf = gUltimoRegGrup = gUltimoRegAula = -1;
  }

  // Records 0 and 1 of the kind each name some lines: the small school
  // spreads its subjects and groups; three lines get teacher (room) 0, the
  // others teacher (room) 1, each line one room.
  static void LineasDeDosRegistros(const Clase& c) {
    if (c.pagina == TMarcoDatos::kAulas || c.pagina == TMarcoDatos::kProfes) {
      const std::string primero = Abrev(c, 0), segundo = Abrev(c, 1);
      for (int i = 0; i < gNumLineas; ++i) {
        TLineaAsig& l = *DameLinea(i);
        CopiaTexto(c.deLinea(l), i < 3 ? primero : segundo);
        if (c.pagina == TMarcoDatos::kAulas)
          for (int k = 1; k < 5; ++k) l.AULA[k][0] = '\0';
      }
    }
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_GT(Cuenta(c, 0), 0);
    ASSERT_GT(Cuenta(c, 1), 0);
  }

  static std::string Abrev(const Clase& c, int registro) { return std::string(TextoCampo(c.abrev(registro))); }
  static std::string DeLinea(const Clase& c, int linea) { return std::string(TextoCampo(c.deLinea(*DameLinea(linea)))); }
  static int Cuenta(const Clase& c, int registro) {
    int n = 0;
    for (int i = 0; i < gNumLineas; ++i) n += DeLinea(c, i) == Abrev(c, registro) ? 1 : 0;
    return n;
  }
  // What every line names, in the model.
  static std::vector<std::string> Lineas(const Clase& c) {
    std::vector<std::string> textos;
    for (int i = 0; i < gNumLineas; ++i) textos.push_back(DeLinea(c, i));
    return textos;
  }

  void VaA(const Clase& c, const std::string& abrev) {
    Table& t = datos.get()->*c.tabla;
    ASSERT_TRUE(t.locate([&](const RecordView& r) { return r.asString("ABREV") == abrev; })) << abrev;
  }

  // The planner types texto where the kind's abbreviation is typed, and
  // presses Enter.
  void Teclea(const Clase& c, const std::string& abrev, const std::string& texto) {
    ASSERT_NO_FATAL_FAILURE(VaA(c, abrev));
    if (c.edicion) {
      auto* e = marco_->findChild<QLineEdit*>(c.edicion);
      ASSERT_NE(e, nullptr) << c.edicion;
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, QString::fromLatin1(texto.c_str()));
      QTest::keyClick(e, Qt::Key_Return);
      return;
    }
    wwDBGrid& rejilla = Rejilla(c.rejilla);
    rejilla.setFocus();
    rejilla.setCurrentField("ABREV");
    QTest::keyClick(&rejilla, texto[0]);
    QWidget* abierto = rejilla.indexWidget(rejilla.currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(abierto);
    if (!editor && abierto) editor = abierto->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), QString(QChar::fromLatin1(texto[0])));
    QTest::keyClicks(editor, QString::fromLatin1(texto.substr(1).c_str()));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }

  // What the planner sees where the abbreviation is typed.
  std::string Visto(const Clase& c) {
    if (c.edicion) return marco_->findChild<QLineEdit*>(c.edicion)->text().toStdString();
    wwDBGrid& rejilla = Rejilla(c.rejilla);
    platform::widgets::TableModel* m = rejilla.tableModel();
    return m->data(m->index(rejilla.currentIndex().row(), m->columnOf("ABREV"))).toString().toStdString();
  }

  // The message that names the holder of abrev by its row.
  std::string Rechazo(const Clase& c, const std::string& abrev) {
    Table privada(datos->Sesion());
    const Table& t = datos.get()->*c.tabla;
    privada.setDatabaseName(t.databaseName());
    privada.setTableName(t.tableName());
    privada.open();
    EXPECT_TRUE(privada.locate([&](const RecordView& r) { return r.asString("ABREV") == abrev; }));
    const RecordView fila = privada.record();
    return "La abreviatura \xAB" + abrev + "\xBB ya la tiene " + c.palabra + " n\xBA " + fila.asString("N") + " (" +
           c.nombreFila(fila) + ").";
  }
};

// The duplicate of the issue, then the rename back that merged the two
// records' lines: every line still names what it named.
class AbrevRepetidaEnCadaClase : public AbrevRepetidaTest, public ::testing::WithParamInterface<Clase> {};

TEST_P(AbrevRepetidaEnCadaClase, SeRechazaEnLaCeldaYLasLineasNoSeMezclan) {
  const Clase& c = GetParam();
  {
    ASSERT_NO_FATAL_FAILURE(LineasDeDosRegistros(c));
    const std::string mio = Abrev(c, 0), otro = Abrev(c, 1);
    const std::vector<std::string> antes = Lineas(c);
    Crea();
    Pulsa(c.pagina);
    const std::vector<std::string> enArchivo = ColumnaDbf(datos->TablaAsig.dataFilePath(), c.campoLinea);
    const std::string esperado = Rechazo(c, otro);
    ui.clear();

    Teclea(c, mio, otro);
    ASSERT_EQ(ui.messages().size(), 1u) << Mensajes();
    EXPECT_EQ(ui.messages()[0].text, esperado);
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Warning);
    EXPECT_EQ(Visto(c), mio);  // the cell shows the abbreviation it keeps
    EXPECT_EQ((datos.get()->*c.tabla).record().asString("ABREV"), mio);
    EXPECT_EQ(Abrev(c, 0), mio);
    EXPECT_EQ(Lineas(c), antes);

    // The rename back of the issue: nothing to carry, nothing mixed.
    ui.clear();
    Teclea(c, mio, mio);
    EXPECT_TRUE(ui.messages().empty()) << Mensajes();
    (datos.get()->*c.tabla).checkBrowseMode();
    ASSERT_EQ(AsignaClav(), 1);
    EXPECT_EQ(Lineas(c), antes);
    EXPECT_EQ(ColumnaDbf(datos->TablaAsig.dataFilePath(), c.campoLinea), enArchivo);
    const std::vector<std::string> abrevs = ColumnaDbf((datos.get()->*c.tabla).dataFilePath(), "ABREV");
    EXPECT_EQ(std::count(abrevs.begin(), abrevs.end(), otro), 1);
    EXPECT_EQ(std::count(abrevs.begin(), abrevs.end(), mio), 1);
  }
}

// The pane's comparison: trailing blanks do not count, case does; '*' is
// the indeterminate teacher's, never a teacher's own.
TEST_F(AbrevRepetidaTest, ComoComparaElPanelDeErrores) {
  const Clase& profes = kClases[0];
  ASSERT_NO_FATAL_FAILURE(LineasDeDosRegistros(profes));
  const std::string mio = Abrev(profes, 0), otro = Abrev(profes, 1);
  std::string minusculas = otro;
  for (char& ch : minusculas) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  ASSERT_NE(minusculas, otro);
  Crea();
  Pulsa(TMarcoDatos::kProfes);
  const std::vector<std::string> antes = Lineas(profes);
  struct Caso {
    std::string tecleado;
    std::string mensaje;  // empty: taken
  };
  const Caso casos[] = {
      {otro + " ", Rechazo(profes, otro)},
      {"*", "La abreviatura \xAB*\xBB est\xE1 reservada: elija otra."},
      {minusculas, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tecleado);
    ui.clear();
    Teclea(profes, Abrev(profes, 0), caso.tecleado);
    if (caso.mensaje.empty()) {
      EXPECT_TRUE(ui.messages().empty()) << Mensajes();
      EXPECT_EQ(Abrev(profes, 0), caso.tecleado);
      EXPECT_EQ(Cuenta(profes, 0), 3);
      continue;
    }
    ASSERT_EQ(ui.messages().size(), 1u) << Mensajes();
    EXPECT_EQ(ui.messages()[0].text, caso.mensaje);
    EXPECT_EQ(Visto(profes), mio);
    EXPECT_EQ(Lineas(profes), antes);
  }
}

// ---- the rename on its own, whatever path reaches it ----

CambiosNombre RenombraAbrevRepetida(const Clase& c, int registro, const std::string& viejo) {
  switch (c.pagina) {
    case TMarcoDatos::kProfes:
      return RenombraProfe(registro);
    case TMarcoDatos::kGrupos:
      return RenombraGrupo(registro);
    case TMarcoDatos::kAulas:
      return RenombraAula(registro, viejo);
    default:
      return RenombraNomAsig(registro);
  }
}

TEST_P(AbrevRepetidaEnCadaClase, ElRenombreSoloNuncaLlevaLineasAUnaDeOtroNiTomaLasDeUnaCompartida) {
  const Clase& c = GetParam();
  {
    ASSERT_NO_FATAL_FAILURE(LineasDeDosRegistros(c));
    const std::string mio = Abrev(c, 0), otro = Abrev(c, 1);
    const std::vector<std::string> antes = Lineas(c);
    Abreviatura* abrev0 = &c.abrev(0);

    // Record 0 now holds record 1's abbreviation, as a path past the cell
    // would leave it: its lines stay as they were.
    CopiaTexto(*abrev0, otro);
    EXPECT_TRUE(RenombraAbrevRepetida(c, 0, mio).Vacio());
    EXPECT_EQ(Lineas(c), antes);

    // Both records hold the same text and the keys gave every line of it to
    // record 0: renaming record 0 takes none of them.
    ASSERT_EQ(AsignaClav(), 1);
    CopiaTexto(*abrev0, "NUEVA");
    EXPECT_TRUE(RenombraAbrevRepetida(c, 0, otro).Vacio());
    EXPECT_EQ(Lineas(c), antes);

    // Its own text back, then a free one: its lines, and only they, follow.
    CopiaTexto(*abrev0, mio);
    ASSERT_EQ(AsignaClav(), 1);
    CopiaTexto(*abrev0, "NUEVA");
    const CambiosNombre cambios = RenombraAbrevRepetida(c, 0, mio);
    EXPECT_FALSE(cambios.lineas.empty());
    for (int i = 0; i < gNumLineas; ++i)
      EXPECT_EQ(DeLinea(c, i), antes[static_cast<std::size_t>(i)] == mio ? std::string("NUEVA")
                                                                         : antes[static_cast<std::size_t>(i)])
          << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Clases, AbrevRepetidaEnCadaClase, ::testing::ValuesIn(kClases),
                         [](const ::testing::TestParamInfo<Clase>& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace dataentry
