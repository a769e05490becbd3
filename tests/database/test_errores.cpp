// Validation over the working tables: the example schools written into the
// tables validate with no error rows, and each one-defect variant of the
// small school leaves exactly its rows in errores.dbf, read back by dbfread
// with every message replaced by its key.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "database/tablas_trabajo.h"
#include "engine/cadenas.h"
#include "engine/disponibilidad.h"
#include "engine/pruebas.h"
#include "fixtures/escuelas.h"
#include "soporte.h"
#include "soporte_validacion.h"

namespace database::test {
namespace {

using validacion_tablas::FilaLeida;
using V = std::vector<FilaLeida>;
using platform::dbase::Table;

// Every key the validators may write, so that no Spanish text slips through.
const std::initializer_list<std::string_view> kClaves = {
    "SErrNomAsig", "SErrProf", "SErrGrup", "SErrAula", "SErrAsig", "SErrAsigProf", "SErrMarcos",
    "SErrSinNomAsig", "SErrAbrevRep", "SErrPond", "SErrSinAbrev", "SErrGrupSinNivel", "SErrGrupSinCurso",
    "SErrGrupSinGrupo", "SErrCaracIncorr", "SErrSinAsig", "SErrSinNivel", "SErrSinCurso", "SErrNoExistAsig",
    "SErrNoExistNivCur", "SErrSinNGrup", "SErrSinProf", "SNoSufProfes", "SErrSinProfCol", "SErrProfDescCol",
    "SErrSimGrupIncorr", "SErr2Marco", "SErr1Marco", "SErrAsigDesc", "SErrActivDesc", "SErrGrupDesc",
    "SErrProfDesc", "SErrProfIndet", "SErrProfIndet2", "SErrGrupIndet", "SErrAulaDesc", "SErrNHIncorr",
    "SErrAntesDe", "SErrCaracSesi", "SErrTotSes", "SErrDemaSes", "SErrTipoIncorr", "SErrNConIncorr",
    "SErrNConFlexIncorr", "SErrNivConIncorr", "SErrNivSinNconF", "SErrConFSinNiv", "SErrNoPtosFlex",
    "SErrDifMarcoEnConex", "SErrIgualNivCon", "SErrDemasHorasNiv", "SErrProfIndetConF", "SErrAulaindetConF",
    "SErrNUsaConConF", "SErr2AsigNivelCon", "SErrAsigIgualNSes", "SErrNConFlexNoFlex", "SErrConexSinSes",
    "SErrSesSinConex", "SErrTotSesDif", "SErrSesConexIncorr", "SErrProfNoDef", "SErrFaltParent",
    "SErrParentVac"};

// The heading of every validator of the full check, in its order.
V Cabeceras(bool conAsigProf) {
  // The blank after the headings of the entities is padding to dbfread.
  V filas = {{"SErrNomAsig", "NOMASG", -1, -1}, {"SErrProf", "PROFES", -1, -1}, {"SErrGrup", "GRUPOS", -1, -1},
             {"SErrAula", "AULAS", -1, -1},     {"SErrAsig", "ASIG", -1, -1}};
  if (conAsigProf) filas.push_back({"SErrAsigProf", "ASIGPROF", -1, -1});
  filas.push_back({"SErrMarcos", "", -1, -1});
  return filas;
}

bool EsCabecera(const FilaLeida& f) { return f.linea < 0 && f.item < 0 && f.tabla != "MARCOSHORARIOS"; }

V Problemas(const V& filas) {
  V r;
  for (const FilaLeida& f : filas)
    if (!EsCabecera(f)) r.push_back(f);
  return r;
}

class ValidacionTablasTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
  }
  void TearDown() override {
    gEstadoDocumento.ErroresVaciados();
    BaseDatosTest::TearDown();
  }

  // The model into the tables, the full check, the errors table read back.
  V Valida(int& errores) {
    validacion_tablas::EscribeTablas(*datos);
    const validacion_tablas::ValidacionEnTablas enlace(*datos);
    const validacion_tablas::TextosSonClaves claves(dir.path(), kClaves);
    errores = validacion_tablas::ComprobarDatos(*datos);
    return validacion_tablas::LeeErrores(dir.path());
  }

  int FilaDeLinea(int id) const { return validacion_tablas::FilaDeLinea(dir.path(), id); }
};

TEST_F(ValidacionTablasTest, LasEscuelasDeEjemploNoDanErrores) {
  for (fixtures::Escuela e : {fixtures::Escuela::Pequena, fixtures::Escuela::Mediana, fixtures::Escuela::Grande,
                              fixtures::Escuela::Anillos}) {
    SCOPED_TRACE(fixtures::NombreEscuela(e));
    CreaTablas();
    fixtures::LlenaEscuela(e);
    int errores = -1;
    EXPECT_EQ(Valida(errores), Cabeceras(false));
    EXPECT_EQ(errores, 0);
  }
}

// The small school: 13 subjects (MAT LEN ING HIS BIO FQ EF TEC MUS PLA TUT
// REL VAL), 4 groups, one teacher a subject (MAT01, LEN01, ...), rooms A01 to
// A04 and the special rooms; line 13 g + m is subject m of group g; REL and
// VAL of each group are connected.
constexpr int kMaterias = 13;
int LineaDe(int grupo, int materia) { return grupo * kMaterias + materia; }
enum Materia { MAT, LEN, ING, HIS, BIO, FQ, EF, TEC, MUS, PLA, TUT, REL, VAL };

// A row whose LINEA is the grid row of a line, found after the tables are written.
struct Esperada {
  const char* clave;
  const char* tabla;
  int linea;  // grid row, or the line's slot when deLinea
  int item;
  bool deLinea = false;
};

Esperada EnLinea(const char* clave, int slot, int item) { return {clave, "ASIG", slot, item, true}; }

TEST_F(ValidacionTablasTest, CadaDefectoDejaSusFilas) {
  struct Caso {
    const char* nombre;
    std::function<void()> estropea;
    std::vector<Esperada> esperadas;
  };
  const Caso casos[] = {
      {"profesor desconocido", [] { CopiaTexto(gLineas[LineaDe(1, LEN)].PROF, "ZZ01"); },
       {EnLinea("SErrProfDesc", LineaDe(1, LEN), 2)}},
      {"grupo desconocido", [] { CopiaTexto(gLineas[LineaDe(0, ING)].GRUP, "9Z"); },
       {EnLinea("SErrGrupDesc", LineaDe(0, ING), 1)}},
      {"aula desconocida", [] { CopiaTexto(gLineas[LineaDe(2, MAT)].AULA[0], "X1"); },
       {EnLinea("SErrAulaDesc", LineaDe(2, MAT), 3)}},
      {"horas que no caben en la semana de 5 x 6",
       [] {
         TLineaAsig& l = gLineas[LineaDe(3, HIS)];
         CopiaTexto(l.NHORAS, "31");
         CopiaTexto(l.SESI, "9994");
       },
       {EnLinea("SErrNHIncorr", LineaDe(3, HIS), 4)}},
      {"sesiones que no suman las horas", [] { CopiaTexto(gLineas[LineaDe(0, FQ)].SESI, "1111"); },
       {EnLinea("SErrTotSes", LineaDe(0, FQ), 5)}},
      {"un punto en las sesiones, aunque sume las horas",
       [] { CopiaTexto(gLineas[LineaDe(1, LEN)].SESI, "222."); },
       {EnLinea("SErrCaracSesi", LineaDe(1, LEN), 4)}},
      {"½ sin número delante",
       [] {
         TLineaAsig& l = gLineas[LineaDe(0, TUT)];
         CopiaTexto(l.SESI, cp("½½"));
       },
       {EnLinea("SErrAntesDe", LineaDe(0, TUT), 4)}},
      {"una conexión cuyas horas no casan", [] { CopiaTexto(gLineas[LineaDe(2, REL)].SESICON, "2"); },
       {EnLinea("SErrSesConexIncorr", LineaDe(2, REL), 8)}},
      {"una conexión sin sesiones conectadas", [] { CopiaTexto(gLineas[LineaDe(3, VAL)].SESICON, ""); },
       {EnLinea("SErrConexSinSes", LineaDe(3, VAL), 8)}},
      {"abreviatura de profesor repetida",
       [] {
         TEntidad& otro = gProfes[gNumProfes];
         otro.ID = gNumProfes++;
         CopiaTexto(otro.ABREV, gProfes[0].ABREV);
       },
       {{"SErrAbrevRep", "PROFES", 0, -1}, {"SErrAbrevRep", "PROFES", 13, -1}}},
      {"abreviatura de asignatura repetida y ponderación fuera de rango",
       [] {
         gNomAsig[kMaterias] = gNomAsig[MAT];
         gNomAsig[kMaterias].ID = kMaterias;
         gNumNomAsig = kMaterias + 1;
         gNomAsig[ING].POND = 0;
       },
       {{"SErrAbrevRep", "NOMASG", 0, 0}, {"SErrPond", "NOMASG", 2, 2}, {"SErrAbrevRep", "NOMASG", 13, 0}}},
      {"grupo sin curso", [] { gGrupos[3].CURSO()[0] = '\0'; }, {{"SErrGrupSinCurso", "GRUPOS", 3, -1}}},
      {"código incorrecto en el cuadro de un profesor", [] { gProfes[2].cuadro[5] = '7'; },
       {{"SErrCaracIncorr", "PROFES", 2, -1}}},
      {"la segunda hora empieza antes de acabar la primera",
       [] {
         TFilaHoras& h = gTablaHoras[0][2];
         CopiaTexto(h.inicio, "08:15");
         h.longInicio = 5;
       },
       {{"SErr1Marco", "MARCOSHORARIOS", -1, -1}}},
      // The completion adds the row the line needs, empty: the line and
      // the new row are both reported.
      {"profesor '*' sin fila de asignación", [] { CopiaTexto(gLineas[LineaDe(0, PLA)].PROF, "*"); },
       {EnLinea("SErrProfNoDef", LineaDe(0, PLA), 8),
        {"SErrSinNGrup", "ASIGPROF", 0, 0},
        {"SErrSinProf", "ASIGPROF", 0, 0},
        {"SErrSimGrupIncorr", "ASIGPROF", 0, 0}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CreaTablas();
    gProfIndet = 0;
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    c.estropea();
    int errores = 0;
    const V filas = Valida(errores);
    V esperadas;
    for (const Esperada& e : c.esperadas)
      esperadas.push_back({e.clave, e.tabla, e.deLinea ? FilaDeLinea(e.linea) : e.linea, e.item});
    EXPECT_EQ(Problemas(filas), esperadas);
    EXPECT_EQ(filas.size() - esperadas.size(), Cabeceras(gProfIndet != 0).size());
    EXPECT_GE(errores, 1);
  }
}

// A room's load beyond its usable half-slots is found by the checks before
// a generation, which write through the same tables.
TEST_F(ValidacionTablasTest, UnAulaConMasHorasQueHuecosSeAvisaAntesDeGenerar) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  ReconstruyeBloques();
  // A01, the room of 1A, open only on Monday's first hour.
  std::fill(gAulas[0].cuadro, gAulas[0].cuadro + kRanurasMax, '0');
  std::fill(gAulas[0].cuadro, gAulas[0].cuadro + 2, '.');
  validacion_tablas::EscribeTablas(*datos);
  const validacion_tablas::ValidacionEnTablas enlace(*datos);
  const validacion_tablas::TextosSonClaves claves(dir.path(), {"SHueHorAula"});
  gPruebasCompletas = 1;
  ui.queueAnswer(platform::Answer::Yes);
  EXPECT_EQ(Pruebas(), 0);
  gPruebasCompletas = 0;
  LiberaArraysPruebas();
  V filas;
  for (const FilaLeida& f : validacion_tablas::LeeErrores(dir.path()))
    if (f.texto.starts_with("SHueHorAula")) filas.push_back(f);
  EXPECT_EQ(filas, (V{{"SHueHorAula A01", "AULAS", 0, -1}}));
}

// ---- the tables as the validators walk and write them ----

// Every row of a table as dbfread reads it: the tokens of the fields named.
std::vector<std::vector<std::string>> Columnas(const fs::path& archivo, std::initializer_list<std::string> campos) {
  const ReaderView r = readWithDbfread(archivo);
  std::vector<std::vector<std::string>> filas;
  for (const auto& registro : r.records) {
    std::vector<std::string> fila;
    for (const std::string& campo : campos)
      for (std::size_t k = 0; k < r.fields.size(); ++k)
        if (r.fields[k].name == campo) fila.push_back(registro[k]);
    filas.push_back(fila);
  }
  return filas;
}

TEST_F(ValidacionTablasTest, RenumerarLasLineasLasNumeraEnOrdenDeAsignatura) {
  const char* asignaturas[] = {"MAT", "ING", "BIO", "MAT"};
  for (int i = 0; i < 4; ++i) {
    gLineas[i].ID = i;
    CopiaTexto(gLineas[i].ASIG, asignaturas[i]);
  }
  gNumLineas = 4;
  ASSERT_EQ(GrabarTablaAsig(*datos), 1);
  TablasValidacion tablas(*datos);
  EXPECT_EQ(tablas.RenumeraLineas(), (std::vector<int>{2, 1, 0, 3}));
  EXPECT_EQ(Columnas(dir / "asig.dbf", {"ID", "N", "N2"}),
            (std::vector<std::vector<std::string>>{
                {"i0", "i3", "i3"}, {"i1", "i2", "i2"}, {"i2", "i1", "i1"}, {"i3", "i4", "i4"}}));
  EXPECT_EQ(datos->Validando, 0);
}

// The teachers' grid shows the '*' row where its N puts it; the rows of the
// others count it.
TEST_F(ValidacionTablasTest, LaFilaEstrellaCuentaDondeEsta) {
  gProfIndet = 1;
  for (int i = 0; i < 3; ++i) gProfes[i].ID = i;
  CopiaTexto(gProfes[0].ABREV, "P0");
  CopiaTexto(gProfes[2].ABREV, "P2");
  gNumProfes = 3;
  {
    Table t(datos->Sesion());
    validacion_tablas::AbrePrivada(t, datos->TablaProf);
    const struct {
      int n, id;
      const char* abrev;
    } filas[] = {{3, 0, "P0"}, {1, kIndeterminado, "*"}, {4, 2, "P2"}, {2, 1, ""}};
    for (const auto& f : filas) {
      ASSERT_TRUE(t.append());
      t.field("N").setInteger(f.n);
      t.field("ID").setInteger(f.id);
      t.field("ABREV").setString(f.abrev);
      ASSERT_TRUE(t.post());
    }
  }
  TablasValidacion tablas(*datos);
  EXPECT_EQ(tablas.FilasEnOrden(TablaTrabajo::Prof),
            (std::vector<FilaTabla>{{kIndeterminado, 1}, {1, 2}, {0, 3}, {2, 4}}));
  const validacion_tablas::ValidacionEnTablas enlace(*datos);
  const validacion_tablas::TextosSonClaves claves(dir.path(), kClaves);
  EXPECT_EQ(CompruebaEntidades("Prof", -1), 1);
  EXPECT_EQ(validacion_tablas::LeeErrores(dir.path()),
            (V{{"SErrProf", "PROFES", -1, -1}, {"SErrSinAbrev", "PROFES", 1, -1}}));
}

TEST_F(ValidacionTablasTest, LasFilasLleganALaTablaAbiertaYVaciarlaLaDejaVacia) {
  const validacion_tablas::ValidacionEnTablas enlace(*datos);
  datos->TablaErrores.open();
  AnadeError("uno", "ASIG", 3, 8);
  AnadeError(std::string(150, 'x'), "AULAS", -1, -1);
  EXPECT_EQ(datos->TablaErrores.recordCount(), 2);
  EXPECT_EQ(datos->TablaErrores.state(), Table::State::Browse);
  EXPECT_EQ(validacion_tablas::LeeErrores(dir.path()),
            (V{{"uno", "ASIG", 3, 8}, {std::string(100, 'x'), "AULAS", -1, -1}}));
  LimpiarErrores();
  EXPECT_EQ(datos->TablaErrores.recordCount(), 0);
  EXPECT_TRUE(validacion_tablas::LeeErrores(dir.path()).empty());
  EXPECT_EQ(datos->Validando, 0);
}

}  // namespace
}  // namespace database::test
