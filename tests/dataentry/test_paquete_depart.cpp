// The department exchange package: the four tables as an independent
// reader sees them, the import of a package back into the model, and the
// copies to and from the planner's folder.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/filas_modelo.h"
#include "database/soporte.h"
#include "dataentry/datos/paquete_depart.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"

namespace dataentry {
namespace {

using database::test::BaseDatosTest;
using database::test::cp;
using database::test::ReaderField;
using database::test::readWithDbfread;
namespace fs = std::filesystem;

// Fills the model's global arrays with four teachers and a few department lines, then drives the
// package both ways: EscribePaquete and CopiaPaquete outwards, TraePaquete, LeePaquete and
// ImportaPaquete back. Written tables are compared as text rows, while the import cases mostly
// build a Paquete by hand and look at gAsigDepart and gProfes afterwards. The fixtures stack:
// ImportPaqueteTest and CuadroPaqueteTest start from the data of PaqueteDepartTest, whose folder
// is where the kAliasDepartamentos alias leads. As the model is global, the base SetUp has to run
// before a fixture or test adds its own data.
constexpr char kCiencias[] = "Ciencias";

// The index doubles as the ID, which is what the import reports in its list of teachers.
// gNumProfes only grows here, so slots can be filled in any order.
void ProfesorPaqueteDepart(int i, const char* abrev, const std::string& nombre, const char* depart) {
  TEntidad& p = gProfes[i];
  p.ID = i;
  CopiaTexto(p.ABREV, abrev);
  CopiaTexto(p.NOMBRE, nombre);
  CopiaTexto(p.DEPART(), kLongNombre, depart);
  gNumProfes = std::max(gNumProfes, i + 1);
}

// Sets the descriptive fields and leaves the teacher columns PR and NGR alone; the returned
// reference lets a caller fill those. Only the hours go through cp, so they may hold "½" while the
// other texts are expected in plain ASCII.
TAsigDepart& LineaPaqueteDepart(int slot, const char* depart, bool activa, const char* asig, const char* nivel, const char* curso,
                   const char* horas, int grupos) {
  TAsigDepart& a = gAsigDepart[slot];
  a.ID = slot;
  a.MARCA = activa ? 1 : 0;
  CopiaTexto(a.DEPART, depart);
  CopiaTexto(a.ASIG, asig);
  CopiaTexto(a.NIVEL, nivel);
  CopiaTexto(a.CURSO, curso);
  CopiaTexto(a.NHORAS, cp(horas));
  a.NGRUPOS = grupos;
  gNumAsigDepart = std::max(gNumAsigDepart, slot + 1);
  return a;
}

// Each value arrives with a type letter in front, so an empty text is "s" and still gets its
// separator: {"sCiencias", "i5"} gives "sCiencias|i5".
std::string Valores(const std::vector<std::string>& fila) {
  std::string texto;
  for (const std::string& v : fila) texto += (texto.empty() ? "" : "|") + v;
  return texto;
}

// Keeps the records in file order, so comparing with a list also checks the order in which the
// export wrote them.
std::vector<std::string> Filas(const fs::path& archivo) {
  std::vector<std::string> filas;
  for (const auto& r : readWithDbfread(archivo).records) filas.push_back(Valores(r));
  return filas;
}

// Describes a column as name, type, length and decimals, for example "NHORAS N 20.4".
std::vector<std::string> Campos(const fs::path& archivo) {
  std::vector<std::string> campos;
  for (const ReaderField& f : readWithDbfread(archivo).fields) {
    campos.push_back(f.name + " " + f.type + " " + std::to_string(f.length) + "." + std::to_string(f.decimals));
  }
  return campos;
}

// A directory iterator gives no fixed order, hence the sort. It compares bytes, which puts
// capitals before small letters.
std::vector<std::string> NombresEn(const fs::path& carpeta) {
  std::vector<std::string> nombres;
  for (const auto& e : fs::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

class PaqueteDepartTest : public BaseDatosTest {
 protected:
  // The base SetUp goes first because the package folder hangs from its dir. The folder must exist
  // before a test drops old files in it.
  void SetUp() override {
    BaseDatosTest::SetUp();
    fs::create_directories(CarpetaPaquete());
    gMediasHoras = 1;
    // Every row is labelled with its own index, so an exported label tells which row it was taken
    // from.
    for (int h = 0; h < kFilasHoras; ++h) CopiaTexto(gTablaHoras[0][h].etiqueta, "h" + std::to_string(h));
    gNomAsig[0].ID = 0;
    CopiaTexto(gNomAsig[0].ABREV, "MAT");
    CopiaTexto(gNomAsig[0].NOMBRE, cp("Matemáticas"));
    gNumNomAsig = 1;
    // Three teachers belong to Ciencias and PX does not. Their IDs run against the alphabet: by
    // name the order is Álvaro (1), Beatriz (3), Carmen (0), so an export in ID order would be
    // noticed.
    ProfesorPaqueteDepart(0, "PC", "Carmen", kCiencias);
    ProfesorPaqueteDepart(1, "PA", cp("Álvaro Núñez de Arce y Martínez de la Rosa del Río"), kCiencias);
    ProfesorPaqueteDepart(2, "PX", "Xavier", "Lenguas");
    ProfesorPaqueteDepart(3, "PB", "Beatriz", kCiencias);
  }

  fs::path CarpetaPaquete() const { return dir / "Departamentos"; }
  // The vector gives both the candidate lines and their order; the export still drops those that
  // are inactive or of another department.
  void Escribe(std::vector<int> lineas) { EscribePaquete(datos->Sesion(), kAliasDepartamentos, kCiencias, lineas); }
};

TEST_F(PaqueteDepartTest, LasCuatroTablasLlevanLosCamposYValoresDelDepartamento) {
  LineaPaqueteDepart(0, kCiencias, true, "MAT", "ESO", "1", "2½", 3);
  LineaPaqueteDepart(1, kCiencias, true, "FQ", "BACH", "2", "4", 2);
  LineaPaqueteDepart(2, kCiencias, false, "BIO", "ESO", "3", "3", 1);  // inactive
  LineaPaqueteDepart(3, "Lenguas", true, "LEN", "ESO", "1", "4", 2);   // another department
  LineaPaqueteDepart(4, kCiencias, true, "MAT", "ESO", "2", "½", 1);
  LineaPaqueteDepart(5, kCiencias, true, "TEC", "ESO", "4", "", 0);
  // Going from slot 5 down to 0 and dropping 3 (Lenguas) and 2 (inactive), the rows expected below
  // are those of slots 5, 4, 1 and 0.
  Escribe({5, 4, 3, 2, 1, 0});  // the grid's order

  std::vector<std::string> depart = {"DEPART C 40.0", "NDIAS N 6.0", "NHORAS N 6.0", "USARMH N 6.0"};
  std::string fila = "sCiencias|i5|i6|i1";
  // With half hours on, each hour takes two rows of gTablaHoras and the export uses the first:
  // HORA1 is "h0", HORA2 is "h2" and HORA20 is "h38".
  for (int h = 1; h <= 20; ++h) {
    depart.push_back("HORA" + std::to_string(h) + " C 20.0");
    fila += "|sh" + std::to_string(2 * (h - 1));
  }
  EXPECT_EQ(Campos(CarpetaPaquete() / "depart.dbf"), depart);
  EXPECT_EQ(Filas(CarpetaPaquete() / "depart.dbf"), std::vector<std::string>{fila});

  EXPECT_EQ(Campos(CarpetaPaquete() / "profe.dbf"),
            (std::vector<std::string>{"NOMBRE C 40.0", "ABREV C 10.0", "THORAS N 20.4", "DEPART C 40.0",
                                      "CUAD1 C 200.0", "CUAD2 C 200.0"}));
  // CUAD1 comes out as 200 dots although a week of 5 days and 6 hours uses just 5 x 6 x 2 = 60
  // cells, and CUAD2 comes out empty.
  const std::string libre = "|s" + std::string(200, '.') + "|s";
  // Rows go by name, with the accented Á ahead of B, and the long name stops at the 40 characters
  // of its field.
  EXPECT_EQ(Filas(CarpetaPaquete() / "profe.dbf"),
            (std::vector<std::string>{"sÁlvaro Núñez de Arce y Martínez de la Ro|sPA|f0.0|sCiencias" + libre,
                                      "sBeatriz|sPB|f0.0|sCiencias" + libre, "sCarmen|sPC|f0.0|sCiencias" + libre}));

  EXPECT_EQ(Campos(CarpetaPaquete() / "asigdepart.dbf"),
            (std::vector<std::string>{"ASIG C 10.0", "ASIGTEXT C 100.0", "NIVEL C 5.0", "CURSO C 3.0", "NGRUPOS N 6.0",
                                      "NHORAS N 20.4", "NGRUPOSUSA N 6.0", "THORAS N 20.4"}));
  // THORAS is hours times groups: "2½" is read as 2.5 and 2.5 x 3 = 7.5, while blank hours count
  // as 0. Only MAT has an entry in gNomAsig; FQ and TEC show their abbreviation in place of the
  // full name.
  EXPECT_EQ(
      Filas(CarpetaPaquete() / "asigdepart.dbf"),
      (std::vector<std::string>{
          "sTEC|sTEC (ESO - 4 )|sESO|s4|i0|f0.0|i0|f0.0", "sMAT|sMatemáticas (ESO - 2 )|sESO|s2|i1|f0.5|i0|f0.5",
          "sFQ|sFQ (BACH - 2 )|sBACH|s2|i2|f4.0|i0|f8.0", "sMAT|sMatemáticas (ESO - 1 )|sESO|s1|i3|f2.5|i0|f7.5"}));

  EXPECT_EQ(Campos(CarpetaPaquete() / "asigdeprof.dbf"),
            (std::vector<std::string>{"PROF C 10.0", "ASIG C 10.0", "ASIGTEXT C 100.0", "NIVEL C 5.0", "CURSO C 3.0",
                                      "NGRUPOSPRO N 6.0", "THORASPROF N 20.4", "NGRUPOSSIN N 6.0"}));
  // One row for each pair of teacher and exported line, teachers outermost: 3 x 4 = 12 rows, all
  // with zero counts for the department to fill in.
  std::vector<std::string> asignaciones;
  for (const char* prof : {"PA", "PB", "PC"}) {
    for (const char* linea : {"sTEC|sTEC (ESO - 4 )|sESO|s4", "sMAT|sMatemáticas (ESO - 2 )|sESO|s2",
                              "sFQ|sFQ (BACH - 2 )|sBACH|s2", "sMAT|sMatemáticas (ESO - 1 )|sESO|s1"}) {
      asignaciones.push_back(std::string("s") + prof + "|" + linea + "|i0|f0.0|i0");
    }
  }
  EXPECT_EQ(Filas(CarpetaPaquete() / "asigdeprof.dbf"), asignaciones);
  EXPECT_EQ(NombresEn(CarpetaPaquete()),
            (std::vector<std::string>{"asigdepart.dbf", "asigdeprof.dbf", "depart.dbf", "profe.dbf"}));
}

// Pairs need an active line, so both line tables end up empty while the three teachers are still
// listed.
TEST_F(PaqueteDepartTest, SinLineasActivasLosProfesoresVanIgualYLosNombresViejosSeSustituyen) {
  LineaPaqueteDepart(0, kCiencias, false, "MAT", "ESO", "1", "2", 1);
  // Where file names are case sensitive, these would stay beside the new lower-case tables. Each
  // temporary stream closes at the end of its statement, so the files are complete before the
  // export runs.
  std::ofstream(CarpetaPaquete() / "Depart.DBF") << "viejo";
  std::ofstream(CarpetaPaquete() / "Profe.MDX") << "viejo";
  std::ofstream(CarpetaPaquete() / "ASIGDEPROF.dbf") << "viejo";
  Escribe({0});

  EXPECT_EQ(NombresEn(CarpetaPaquete()),
            (std::vector<std::string>{"asigdepart.dbf", "asigdeprof.dbf", "depart.dbf", "profe.dbf"}));
  EXPECT_TRUE(Filas(CarpetaPaquete() / "asigdepart.dbf").empty());
  EXPECT_TRUE(Filas(CarpetaPaquete() / "asigdeprof.dbf").empty());
  EXPECT_EQ(Filas(CarpetaPaquete() / "profe.dbf").size(), 3u);
}

}  // namespace
}  // namespace dataentry

namespace dataentry {
namespace {

// The teacher columns of a line as "PR=NGR" items.
std::string Columnas(int slot) {
  std::string texto;
  const TAsigDepart& a = gAsigDepart[slot];
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    // Free columns are skipped rather than ending the loop, so the text gives the teachers' order
    // but not their column numbers.
    if (a.PR[k][0] == '\0') continue;
    texto += (texto.empty() ? "" : " ") + std::string(TextoCampo(a.PR[k])) + "=" + std::to_string(a.NGR[k]);
  }
  return texto;
}

// The expected text for the full line, "T0=0 T1=0" and so on: the fixture names the teachers and
// leaves their counts at 0.
std::string DiezProfesores() {
  std::string texto;
  for (int k = 0; k < kColumnasAsigProf; ++k) texto += (k ? " T" : "T") + std::to_string(k) + "=0";
  return texto;
}

// The expected count in encontrados is compared only when error is false.
struct CasoImport {
  const char* caso;
  std::vector<AsignacionPaquete> asignaciones;
  const char* linea1;  // the columns of slot 1 and slot 4 afterwards
  const char* linea4;
  int encontrados;
  bool error;
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const CasoImport& c, std::ostream* os) { *os << c.caso; }

// The found count is of matching lines, not of groups: for MAT ESO 1 both slot 0, which is full,
// and slot 1 match, giving 2. In the case with two assignments the first is valid by itself, 1
// group for the 2 of slot 4, yet slot 4 must stay empty because PA then asks for 4 groups where
// slot 1 has 3.
const CasoImport kCasosImport[] = {
    {"diez columnas ocupadas: la siguiente línea, que ya lo nombra",
     {{"PA", "MAT", "ESO", "1", 2}},
     "PA=2",
     "",
     2,
     false},
    {"un profesor nuevo toma la primera columna libre", {{"PB", "MAT", "ESO", "1", 1}}, "PA=1 PB=1", "", 2, false},
    {"NGRUPOSPROF 0 deja NGRk", {{"PA", "MAT", "ESO", "1", 0}}, "PA=1", "", 0, false},
    {"sin profesor no cuenta", {{"", "MAT", "ESO", "1", 1}}, "PA=1", "", 0, false},
    {"inactiva y de otro departamento se saltan", {{"PB", "MAT", "ESO", "2", 2}}, "PA=1", "PB=2", 1, false},
    {"sin línea de esa asignatura, nivel y curso", {{"PB", "MAT", "BACH", "1", 1}}, "PA=1", "", 0, false},
    {"más grupos que la línea: nada cambia",
     {{"PB", "MAT", "ESO", "2", 1}, {"PA", "MAT", "ESO", "1", 4}},
     "PA=1",
     "",
     0,
     true},
    {"grupos negativos: nada cambia", {{"PA", "MAT", "ESO", "1", -1}}, "PA=1", "", 0, true},
};

// The fixture serves TEST_P and TEST_F tests alike; those declared with TEST_F have no parameter
// and must not call GetParam.
class ImportPaqueteTest : public PaqueteDepartTest, public ::testing::WithParamInterface<CasoImport> {
 protected:
  void SetUp() override {
    PaqueteDepartTest::SetUp();
    // Slots 0 and 1 share subject, level and course, so the import has to pass over the full one
    // to reach the other. Slots 2 and 3 match slot 4 except for being inactive or of another
    // department.
    TAsigDepart& llena = LineaPaqueteDepart(0, kCiencias, true, "MAT", "ESO", "1", "2", 3);
    for (int k = 0; k < kColumnasAsigProf; ++k) CopiaTexto(llena.PR[k], "T" + std::to_string(k));
    TAsigDepart& conPa = LineaPaqueteDepart(1, kCiencias, true, "MAT", "ESO", "1", "2", 3);
    CopiaTexto(conPa.PR[0], "PA");
    conPa.NGR[0] = 1;
    LineaPaqueteDepart(2, kCiencias, false, "MAT", "ESO", "2", "2", 3);
    LineaPaqueteDepart(3, "Lenguas", true, "MAT", "ESO", "2", "2", 3);
    LineaPaqueteDepart(4, kCiencias, true, "MAT", "ESO", "2", "2", 2);
  }
  const std::vector<int> orden_{0, 1, 2, 3, 4};
};

TEST_P(ImportPaqueteTest, CadaCuentaVaALaPrimeraLineaQueTomaAlProfesor) {
  const CasoImport& c = GetParam();
  Paquete paquete;
  paquete.asignaciones = c.asignaciones;
  const ResultadoImport r = ImportaPaquete(paquete, kCiencias, orden_);

  EXPECT_EQ(r.error.empty(), !c.error) << r.error;
  if (!c.error) {
    EXPECT_EQ(r.encontrados, c.encontrados);
  }
  // Slots 0, 2 and 3 must come out untouched in every case, whatever the package holds.
  EXPECT_EQ(Columnas(0), DiezProfesores());
  EXPECT_EQ(Columnas(1), c.linea1);
  EXPECT_EQ(Columnas(2), "");
  EXPECT_EQ(Columnas(3), "");
  EXPECT_EQ(Columnas(4), c.linea4);
  // The flag must follow real changes: "PA=1" and "" are the columns SetUp leaves, so a case that
  // ends with them has to report false.
  EXPECT_EQ(r.lineasCambiadas, std::string(c.linea1) != "PA=1" || std::string(c.linea4) != "");
}

INSTANTIATE_TEST_SUITE_P(Casos, ImportPaqueteTest, ::testing::ValuesIn(kCasosImport));

// PB goes to column 1, as PA holds column 0, and resolves to ID 3. An abbreviation without a
// teacher is still written with its groups, but its ID is kVacio.
TEST_F(ImportPaqueteTest, UnProfesorNuevoEnLaLineaSeResuelveYUnoDesconocidoQuedaSinId) {
  Paquete paquete;
  paquete.asignaciones = {{"PB", "MAT", "ESO", "1", 1}, {"NUEVO", "MAT", "ESO", "2", 1}};
  const ResultadoImport r = ImportaPaquete(paquete, kCiencias, orden_);
  ASSERT_TRUE(r.error.empty());
  EXPECT_EQ(gAsigDepart[1].IdProfes[1], 3);
  EXPECT_EQ(gAsigDepart[4].IdProfes[0], kVacio);
  EXPECT_EQ(Columnas(4), "NUEVO=1");
}

TEST_F(ImportPaqueteTest, MasGruposQueLaLineaLoDiceConSusDatos) {
  Paquete paquete;
  paquete.asignaciones = {{"PA", "MAT", "ESO", "1", 4}};
  EXPECT_EQ(database::test::utf8(ImportaPaquete(paquete, kCiencias, orden_).error),
            "El paquete da a PA 4 grupos de MAT (ESO - 1), y la línea tiene 3: no se ha importado nada.");
}

// ---- the teachers' grids ----

struct CasoCuadro {
  const char* caso;
  int dias, horas;                // this timetable
  int diasPaquete, horasPaquete;  // the package's
  const char* abrev;
  // CUAD1 holds the first 200 cells and CUAD2 those that follow, so a week of 6 x 20 x 2 = 240
  // cells takes 40 from CUAD2.
  std::string cuad1, cuad2;
  std::string esperado;  // the teacher's used cells afterwards
};

void PrintTo(const CasoCuadro& c, std::ostream* os) { *os << c.caso; }

std::string Celdas(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// In the rows where nothing is taken, the expected text is the 'o' the test puts in beforehand. A
// '.' instead means the grid was taken but that cell had no valid code or no text to read.
const CasoCuadro kCasosCuadro[] = {
    {"5 x 20: 200 celdas de CUAD1", 5, 20, 5, 20, "PB", Celdas(199, 'p') + "x", Celdas(40, 'z'),
     Celdas(199, 'p') + "x"},
    {"6 x 20: las 40 últimas de CUAD2", 6, 20, 6, 20, "PB", Celdas(200, 'x'), Celdas(40, 'o') + "zz",
     Celdas(200, 'x') + Celdas(40, 'o')},
    {"CUAD2 vacío o corto deja '.'", 6, 20, 6, 20, "PB", Celdas(200, 'a'), "dd",
     Celdas(200, 'a') + "dd" + Celdas(38, '.')},
    {"un código que no es de profesor queda '.'", 5, 6, 5, 6, "PB", "p?x7Z" + Celdas(55, 'd'), "",
     "p.x.." + Celdas(55, 'd')},
    {"otra forma de semana: no se toma", 5, 7, 5, 6, "PB", Celdas(70, 'x'), "", Celdas(70, 'o')},
    {"un profesor que no está en memoria", 5, 6, 5, 6, "*", Celdas(60, 'x'), "", Celdas(60, 'o')},
    {"un profesor que no está en prof.dbf", 5, 6, 5, 6, "PZ", Celdas(60, 'x'), "", Celdas(60, 'o')},
};

class CuadroPaqueteTest : public PaqueteDepartTest, public ::testing::WithParamInterface<CasoCuadro> {};

TEST_P(CuadroPaqueteTest, ElCuadroDelProfesorSoloTomaCodigosValidosDeSuSemana) {
  const CasoCuadro& c = GetParam();
  gNumDias = c.dias;
  gHorasDia = c.horas;
  const int celdas = c.dias * c.horas * 2;
  // The whole grid is filled, beyond the used cells too, with a code different from '.', so a cell
  // left alone can be told from one the import cleared.
  std::fill(gProfes[3].cuadro, gProfes[3].cuadro + kRanurasMax, 'o');
  Paquete paquete;
  paquete.conSemana = true;
  paquete.dias = c.diasPaquete;
  paquete.horas = c.horasPaquete;
  // The second entry has the same abbreviation under another department. It comes last, so its 'z'
  // cells would overwrite the right grid if the department were not checked.
  paquete.profes = {{c.abrev, kCiencias, c.cuad1, c.cuad2}, {"PB", "Lenguas", Celdas(280, 'z'), ""}};

  const ResultadoImport r = ImportaPaquete(paquete, kCiencias, {});

  EXPECT_EQ(std::string(gProfes[3].cuadro, static_cast<std::size_t>(celdas)), c.esperado);
  const bool tomado = std::string(c.abrev) == "PB" && c.dias == c.diasPaquete && c.horas == c.horasPaquete;
  EXPECT_EQ(r.profes, tomado ? std::vector<int>{3} : std::vector<int>{});
  // A teacher counts as found even when the week differs and the grid is refused; the notice about
  // the week is expected in just that situation.
  EXPECT_EQ(r.encontrados, std::string(c.abrev) == "PB" ? 1 : 0);
  EXPECT_EQ(r.avisoSemana.empty(), tomado || std::string(c.abrev) != "PB");
}

INSTANTIATE_TEST_SUITE_P(Casos, CuadroPaqueteTest, ::testing::ValuesIn(kCasosCuadro));

// The shape of the week affects the grids alone: group counts do not depend on it, so PB still
// gets the 2 groups.
TEST_F(PaqueteDepartTest, OtraSemanaNoTomaCuadrosPeroSiGruposYDiceLaRazon) {
  LineaPaqueteDepart(0, kCiencias, true, "MAT", "ESO", "1", "2", 3);
  gHorasDia = 7;
  Paquete paquete;
  paquete.conSemana = true;
  paquete.dias = 5;
  paquete.horas = 6;
  paquete.asignaciones = {{"PB", "MAT", "ESO", "1", 2}};
  paquete.profes = {{"PB", kCiencias, Celdas(60, 'x'), ""}};
  const ResultadoImport r = ImportaPaquete(paquete, kCiencias, std::vector<int>{0});
  EXPECT_EQ(Columnas(0), "PB=2");
  EXPECT_TRUE(r.profes.empty());
  EXPECT_EQ(database::test::utf8(r.avisoSemana),
            "Las disponibilidades de los profesores no se han importado: el paquete es de 5 días de 6 horas, y el "
            "horario de 5 días de 7 horas.");
}

}  // namespace
}  // namespace dataentry

namespace dataentry {
namespace {

using platform::dbase::Table;

// The other side's answer: a count for one teacher's row and a grid.
void Responde(Table& t, const char* prof, const char* asig, int grupos) {
  t.open();
  // A fatal assertion returns from the function it stands in, which is why this helper has to be
  // void.
  ASSERT_TRUE(t.locate(
      [&](const platform::dbase::RecordView& r) { return r.asString("PROF") == prof && r.asString("ASIG") == asig; }));
  t.edit();
  t.field("NGRUPOSPRO").setInteger(grupos);
  t.post();
  t.close();
}

// Full round trip: export, answer written through the table layer, read, import, save. The
// teachers must be in prof.dbf before GrabaCuadrosProf, which is checked on their existing rows.
TEST_F(PaqueteDepartTest, UnPaqueteContestadoVuelveALasLineasYAProfDbf) {
  CreaTablas();
  LineaPaqueteDepart(0, kCiencias, true, "MAT", "ESO", "1", "2", 3);
  LineaPaqueteDepart(1, kCiencias, true, "FQ", "ESO", "1", "2", 2);
  ASSERT_EQ(GrabarTablaProf(*datos), 1) << Mensajes();
  Escribe({0, 1});

  Table asigDeProf(datos->Sesion());
  asigDeProf.setDatabaseName(kAliasDepartamentos);
  asigDeProf.setTableName("AsigDeProf");
  Responde(asigDeProf, "PB", "MAT", 2);
  Responde(asigDeProf, "PC", "MAT", 1);
  Responde(asigDeProf, "PC", "FQ", 2);
  Table profe(datos->Sesion());
  profe.setDatabaseName(kAliasDepartamentos);
  profe.setTableName("PROFE");
  profe.open();
  ASSERT_TRUE(profe.locate([](const platform::dbase::RecordView& r) { return r.asString("ABREV") == "PC"; }));
  profe.edit();
  // Four codes and 196 more fill the 200 characters of CUAD1, but the import should keep just the
  // 60 cells of this week: "xxpp" and 56 'z'.
  profe.field("CUAD1").setString("xxpp" + Celdas(196, 'z'));
  profe.post();
  profe.close();

  const Paquete paquete = LeePaquete(datos->Sesion(), kAliasDepartamentos);
  const ResultadoImport r = ImportaPaquete(paquete, kCiencias, std::vector<int>{0, 1});
  ASSERT_TRUE(r.error.empty()) << r.error;
  GrabaCuadrosProf(*datos, r.profes);

  EXPECT_EQ(Columnas(0), "PB=2 PC=1");
  EXPECT_EQ(Columnas(1), "PC=2");
  // Three answered rows find a line each and three teachers are found in memory; the three rows
  // still at 0 add nothing.
  EXPECT_EQ(r.encontrados, 3 + 3);
  EXPECT_EQ(r.profes, (std::vector<int>{1, 3, 0}));  // PA, PB, PC as Profe lists them
  const std::string cuadro = "xxpp" + Celdas(56, 'z');
  EXPECT_EQ(std::string(gProfes[0].cuadro, 60), cuadro);
  std::vector<std::string> cuad1;
  for (const auto& fila : readWithDbfread(dir / "prof.dbf").records) {
    // Columns are taken by position, 3 for the abbreviation and 8 for the grid, so a change in the
    // layout of prof.dbf has to be carried here.
    if (fila[3] != "sPX") cuad1.push_back(fila[3] + "|" + fila[8]);
  }
  EXPECT_EQ(cuad1, (std::vector<std::string>{"sPC|s" + cuadro, "sPA|s" + Celdas(60, '.'), "sPB|s" + Celdas(60, '.')}));
}

TEST_F(PaqueteDepartTest, UnaTablaDanadaOSinColumnaSeRechazaConSuNombre) {
  Escribe({});
  const fs::path archivo = CarpetaPaquete() / "asigdeprof.dbf";
  std::string bytes = database::test::readRaw(archivo);
  // A dBase header starts with 32 bytes followed by 32 for each field, so 40 bytes end inside the
  // first field's description.
  database::test::writeRaw(archivo, bytes.substr(0, 40));
  EXPECT_THROW(LeePaquete(datos->Sesion(), kAliasDepartamentos), platform::dbase::Error);

  fs::remove(archivo);
  Table sinColumna(datos->Sesion());
  sinColumna.setDatabaseName(kAliasDepartamentos);
  sinColumna.setTableName("asigdeprof");
  // This time the table is well formed and has a record, but lacks every column except PROF, so
  // the refusal must come from the missing columns.
  sinColumna.createTable({platform::dbase::characterField("PROF", 10)}, {});
  sinColumna.open();
  sinColumna.append();
  sinColumna.field("PROF").setString("PB");
  sinColumna.post();
  sinColumna.close();
  EXPECT_THROW(LeePaquete(datos->Sesion(), kAliasDepartamentos), platform::dbase::Error);
}

// A number the other side wrote as no number of its field refuses the whole
// package, naming the table, the record and the field: never taken as 0,
// never rounded.
TEST_F(PaqueteDepartTest, UnNumeroIlegibleRechazaElPaqueteConTablaRegistroYCampo) {
  LineaPaqueteDepart(0, kCiencias, true, "MAT", "ESO", "1", "2", 3);
  struct Caso {
    const char* tabla;
    std::size_t registro;  // from 0; PA, PB and PC in asigdeprof
    const char* campo;
    const char* texto;
  };
  const Caso casos[] = {
      {"asigdeprof", 1, "NGRUPOSPRO", "ab"},
      {"asigdeprof", 2, "NGRUPOSPRO", "2.5"},
      {"asigdeprof", 0, "NGRUPOSPRO", "******"},
      {"depart", 0, "NHORAS", "seis"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    // Writing the package again wipes the damage of the previous case, so each message can only
    // come from its own bad value.
    Escribe({0});
    // The bytes go straight into the file, since setting the field as a number could not leave
    // such text there.
    platform::dbase::test::writeFieldBytes(CarpetaPaquete() / (std::string(caso.tabla) + ".dbf"), caso.registro,
                                           caso.campo, caso.texto);
    // Stays empty if nothing is thrown, and the comparison then fails. The record number in the
    // message counts from 1, so record 1 of the case is reported as 2.
    std::string mensaje;
    try {
      (void)LeePaquete(datos->Sesion(), kAliasDepartamentos);
    } catch (const platform::dbase::Error& e) {
      mensaje = database::test::utf8(e.what());
    }
    EXPECT_EQ(mensaje, "La tabla " + std::string(caso.tabla) + ".dbf no se puede leer: el registro " +
                           std::to_string(caso.registro + 1) + " tiene en el campo " + caso.campo + " el valor '" +
                           caso.texto + "', que no es un número válido para ese campo.");
  }
}

// ---- the copies ----

TEST_F(PaqueteDepartTest, LaCopiaDeExportacionPoneMinusculasYNoEscribeEncimaDeLoQueNoSeBorra) {
  Escribe({});
  std::ofstream(CarpetaPaquete() / "Notas.TXT") << "notas";
  std::ofstream(CarpetaPaquete() / ".oculto") << "no";
  const fs::path destino = dir / "destino";
  // The inner folder keeps profe.dbf from being empty, so a plain remove fails on it. The
  // remaining files must still be copied, and the failure reported in a single message.
  fs::create_directories(destino / "profe.dbf" / "dentro");  // a folder in the way cannot go
  std::ofstream(destino / "DEPART.DBF") << "viejo";

  const std::vector<std::string> fallidos = CopiaPaquete(CarpetaPaquete(), destino);

  EXPECT_EQ(fallidos, std::vector<std::string>{"profe.dbf"});
  EXPECT_EQ(NombresEn(destino),
            (std::vector<std::string>{"asigdepart.dbf", "asigdeprof.dbf", "depart.dbf", "notas.txt", "profe.dbf"}));
  EXPECT_TRUE(fs::is_directory(destino / "profe.dbf" / "dentro"));
  EXPECT_EQ(database::test::readRaw(destino / "depart.dbf"), database::test::readRaw(CarpetaPaquete() / "depart.dbf"));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("profe.dbf"), std::string::npos);
}

// Unlike the export copy, which also takes notas.txt, this one leaves leeme.txt behind. A table
// already present under another spelling is overwritten and keeps its name, so there are never two
// files for one table.
TEST_F(PaqueteDepartTest, LaCopiaDeImportacionTraeTablasEIndicesEnMinusculas) {
  const fs::path origen = dir / "origen";
  fs::create_directories(origen);
  std::ofstream(origen / "AsigDeProf.DBF") << "tabla";
  std::ofstream(origen / "Profe.MDX") << "indice";
  std::ofstream(origen / "leeme.txt") << "no";
  std::ofstream(CarpetaPaquete() / "ASIGDEPROF.dbf") << "viejo";

  ASSERT_TRUE(TraePaquete(origen, CarpetaPaquete()));

  EXPECT_EQ(NombresEn(CarpetaPaquete()), (std::vector<std::string>{"ASIGDEPROF.dbf", "profe.mdx"}));
  EXPECT_EQ(database::test::readRaw(CarpetaPaquete() / "ASIGDEPROF.dbf"), "tabla");
  EXPECT_TRUE(HayPaquete(CarpetaPaquete()));
  // A folder that does not exist must answer false instead of throwing.
  EXPECT_FALSE(HayPaquete(origen / "falta"));
}

}  // namespace
}  // namespace dataentry
