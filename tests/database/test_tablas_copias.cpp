// The whole-table copies of subject names, teachers, groups and rooms
// between the working tables and the model, checked on real files with
// dbfread and by reading them back.

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "database/filas_modelo.h"
#include "engine/cadenas.h"
#include "engine/validacion.h"
#include "fixtures/escuelas.h"
#include "soporte.h"

namespace database::test {
namespace {

using platform::dbase::Table;
using Fila = std::map<std::string, std::string>;

// Files are checked with an outside reader, so an error shared by our writer and our reader cannot
// hide itself.
class TablasCopiasTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
  }

  // Gives each row as a map from field name to value. The values start with a type letter, "i" for
  // integers and "s" for text, so the checks also cover the type.
  std::vector<Fila> Filas(const char* archivo) {
    const ReaderView r = readWithDbfread(dir / archivo);
    std::vector<Fila> filas;
    for (const auto& registro : r.records) {
      Fila fila;
      for (std::size_t i = 0; i < r.fields.size(); ++i) fila[r.fields[i].name] = registro[i];
      filas.push_back(fila);
    }
    return filas;
  }

  // Rows typed straight into a file, as another program or a planner leaves them.
  void EscribeFilas(Table& componente, const std::vector<Fila>& filas) {
    datos->VaciaTabla(componente);
    // A second Table over the same file, with no events attached here, so the new-row rules of the
    // working table do not fill or change what is typed. It shares the session and the database
    // name of the original.
    Table t(datos->Sesion());
    t.setDatabaseName(componente.databaseName());
    t.setTableName(componente.tableName());
    t.open();
    for (const Fila& f : filas) {
      ASSERT_TRUE(t.append());
      for (const auto& [campo, valor] : f) t.field(campo).setString(valor);
      ASSERT_TRUE(t.post());
    }
  }
};

// Colour and style start as valid values, so a later difference comes from what the test changes
// on purpose.
void NomAsig(int i, const char* abrev) {
  TNomAsig& a = gNomAsig[i];
  a.ID = i;
  CopiaTexto(a.ABREV, abrev);
  a.POND = 2;
  a.COLORFONDO = 0x123456;
  a.ESTILOFOND = 3;
}

TEST_F(TablasCopiasTest, NombresDeAsignaturaSeNumeranSeguidosYSeReparanSusColores) {
  NomAsig(0, "MAT");
  NomAsig(1, "LEN");
  // Slot 2 is left free to show that IDs keep the gap while the numbers do not.
  NomAsig(3, "\xC1LG");  // "ÁLG"
  // The bytes are those of the table's code page. Each escape ends where it should because the
  // letter after it, l or g, is not a hexadecimal digit.
  CopiaTexto(gNomAsig[3].NOMBRE, "\xC1lgebra y l\xF3gica");
  // 16777215 is 0xFFFFFF, white. Slot 1 gets it for both background and text, along with a style
  // that is too high; slot 3 gets a negative style.
  gNomAsig[1].COLORFONDO = 16777215;
  gNomAsig[1].COLORFUENT = 16777215;
  gNomAsig[1].ESTILOFOND = 9;
  gNomAsig[3].ESTILOFOND = -2;
  // Highest used slot plus one, although there are only three names.
  gNumNomAsig = 4;

  ASSERT_EQ(GrabarTablaNomAsg(*datos), 1) << Mensajes();

  const auto filas = Filas("NomAsg.dbf");
  ASSERT_EQ(filas.size(), 3u);
  const char* ids[] = {"i0", "i1", "i3"};
  for (std::size_t k = 0; k < filas.size(); ++k) {
    // N runs 1, 2, 3 without a gap and ID keeps the slot, so the name in slot 3 is row 3 with ID
    // 3.
    EXPECT_EQ(filas[k].at("N"), "i" + std::to_string(k + 1));
    EXPECT_EQ(filas[k].at("ID"), ids[k]);
  }
  EXPECT_EQ(filas[2].at("ABREV"), "sÁLG");
  EXPECT_EQ(filas[2].at("NOMBRE"), "sÁlgebra y lógica");
  EXPECT_EQ(gNumeroNomAsig[0], 1);
  EXPECT_EQ(gNumeroNomAsig[1], 2);
  // After writing, this array holds the slot plus one, 4 here, and not the 3 stored in N. Reading
  // the table back replaces it with 3.
  EXPECT_EQ(gNumeroNomAsig[3], 4);
  // White (no colour chosen) becomes the slot's connection colour, in memory too.
  EXPECT_EQ(gNomAsig[1].COLORFONDO, ColorConexion(1));
  EXPECT_EQ(filas[1].at("COLORFONDO"), "s" + std::to_string(ColorConexion(1)));
  EXPECT_EQ(filas[1].at("COLORFUENT"), "s0");
  EXPECT_EQ(filas[1].at("ESTILOFOND"), "i0");
  EXPECT_EQ(gNomAsig[1].ESTILOFOND, 0);
  EXPECT_EQ(filas[2].at("ESTILOFOND"), "i0");  // a negative style indexes no brush either
  EXPECT_EQ(filas[0].at("COLORFONDO"), "s" + std::to_string(0x123456));
  // The writer must leave the bulk flag down, or later rows would get no defaults.
  EXPECT_EQ(datos->CargaMasiva, 0);

  // Reading it back keeps the free slot 2.
  VaciaModelo();
  // ACTIV is not taken from the row alone: the reader sets it for a subject that some line uses as
  // its activity, so the line has to be in memory before reading.
  gLineas[0].ID = 0;
  gLineas[0].IdActiv = 1;  // LEN is some line's activity
  gNumLineas = 1;
  ASSERT_EQ(LeerTablaNomAsg(*datos), 1) << Mensajes();
  EXPECT_EQ(gNumNomAsig, 4);
  EXPECT_EQ(gNomAsig[2].ID, kVacio);
  EXPECT_EQ(TextoCampo(gNomAsig[3].ABREV), "\xC1LG");
  EXPECT_EQ(gNomAsig[1].ACTIV, 1);
  EXPECT_EQ(gNomAsig[0].ACTIV, 0);
  EXPECT_EQ(gNumeroNomAsig[3], 3);  // N as the table holds it
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

struct CasoCuadro {
  int dias, horas;
  // Expected lengths of the two fields, which together hold the whole grid.
  std::size_t cuad1, cuad2;
};

TEST_F(TablasCopiasTest, ElCuadroDeUnProfesorOcupaCuad1YSigueEnCuad2) {
  // Two characters for each hour: 5 x 6 x 2 is 60 and fits in CUAD1; 7 x 20 x 2 is 280, which
  // fills its 200 and leaves 80 for CUAD2.
  const CasoCuadro casos[] = {{5, 6, 60, 0}, {7, 20, 200, 80}};
  for (const CasoCuadro& c : casos) {
    SCOPED_TRACE(std::to_string(c.dias) + "x" + std::to_string(c.horas));
    gNumDias = c.dias;
    gHorasDia = c.horas;
    gProfes[0].ID = 0;
    CopiaTexto(gProfes[0].ABREV, "P0");
    std::memset(gProfes[0].cuadro, '.', sizeof gProfes[0].cuadro);
    gProfes[0].cuadro[0] = 'x';
    // Marks the last character in use, index 59 or 279, so a grid cut short or shifted between the
    // fields is noticed.
    gProfes[0].cuadro[c.cuad1 + c.cuad2 - 1] = 'p';
    gNumProfes = 1;
    ASSERT_EQ(GrabarTablaProf(*datos), 1) << Mensajes();
    const auto filas = Filas("Prof.dbf");
    ASSERT_EQ(filas.size(), 1u);
    // Drops the type letter, which would otherwise add one to the length.
    const std::string cuad1 = filas[0].at("CUAD1").substr(1);
    const std::string cuad2 = filas[0].at("CUAD2").substr(1);
    EXPECT_EQ(cuad1.size(), c.cuad1);
    EXPECT_EQ(cuad2.size(), c.cuad2);
    EXPECT_EQ(cuad1.front(), 'x');
    // The mark is at the end of CUAD2, or of CUAD1 when nothing spills over.
    EXPECT_EQ((cuad2.empty() ? cuad1 : cuad2).back(), 'p');
  }
}

TEST_F(TablasCopiasTest, LasFilasComodinVanAlFinalYNoSeLeenComoRegistros) {
  // Both options are on, and each file is then expected to end in a wildcard row.
  gProfIndet = 1;
  gAulasAlter = 1;
  for (TEntidad* array : {gProfes, gAulas}) {
    array[0].ID = 0;
    array[0].N = 5;
    CopiaTexto(array[0].ABREV, "X0");
  }
  gNumProfes = gNumAulas = 1;
  ASSERT_EQ(GrabarTablaProf(*datos), 1);
  ASSERT_EQ(GrabarTablaAula(*datos), 1);

  const struct {
    const char* archivo;
    const char* nombre;
  } comodines[] = {{"Prof.dbf", "s***Asig. con Prof. indeterminado***"},
                   {"Aula.dbf", "s***Asig. con Aula indeterminada***"}};
  for (const auto& c : comodines) {
    SCOPED_TRACE(c.archivo);
    const auto filas = Filas(c.archivo);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].at("N"), "i5");
    // The wildcard row has the lowest number and still comes last, so the order here is not that
    // of N.
    EXPECT_EQ(filas[1].at("N"), "i0");
    EXPECT_EQ(filas[1].at("ID"), "i29998");
    EXPECT_EQ(filas[1].at("ABREV"), "s*");
    EXPECT_EQ(filas[1].at("NOMBRE"), c.nombre);
  }

  ASSERT_EQ(LeerTablaProf(*datos), 1);
  ASSERT_EQ(LeerTablaAula(*datos), 1);
  // Still 1: ID 29998 is far outside the arrays, and the reader has to skip that row instead of
  // storing it.
  EXPECT_EQ(gNumProfes, 1);
  EXPECT_EQ(gNumAulas, 1);
  EXPECT_EQ(gNumeroProfe[0], 1);
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

// A row whose ID names no record, or a record an earlier row took, would
// write outside the array or overwrite that record: it gets a free record
// of its own, and the file learns its new ID.
TEST_F(TablasCopiasTest, UnaFilaSinRegistroPropioTomaElPrimeroLibreYLoApunta) {
  // -1 is below the array and 1000 and 4000 are past its end. Two rows share ID 0, and the
  // wildcard row must not be given a record.
  EscribeFilas(datos->TablaProf, {{{"N", "1"}, {"ID", "-1"}, {"ABREV", "MENOS"}},
                                  {{"N", "2"}, {"ID", "1000"}, {"ABREV", "MIL"}},
                                  {{"N", "3"}, {"ID", "4000"}, {"ABREV", "CUATROMIL"}},
                                  {{"N", "4"}, {"ID", "0"}, {"ABREV", "CERO"}},
                                  {{"N", "5"}, {"ID", "0"}, {"ABREV", "OTROCERO"}},
                                  {{"N", "6"}, {"ID", "29998"}, {"ABREV", "*"}}});
  ASSERT_EQ(LeerTablaProf(*datos), 1) << Mensajes();

  // Slot 0 belongs to the first row that names it; the others take 1, 2, 3, 4.
  const std::map<int, std::string> esperado = {{0, "CERO"}, {1, "MENOS"}, {2, "MIL"}, {3, "CUATROMIL"}, {4, "OTROCERO"}};
  for (const auto& [slot, abrev] : esperado) {
    EXPECT_EQ(gProfes[slot].ID, slot);
    EXPECT_EQ(TextoCampo(gProfes[slot].ABREV), abrev);
  }
  // Slots 0 to 4 are taken. CERO keeps slot 0 although three rows without a valid ID come before
  // it, so valid IDs are honoured before free slots are handed out.
  EXPECT_EQ(gNumProfes, 5);
  const auto filas = Filas("Prof.dbf");
  std::vector<std::string> ids;
  for (const Fila& f : filas) ids.push_back(f.at("ID"));
  // The new IDs are written to the file in row order, and the wildcard row keeps its own.
  EXPECT_EQ(ids, (std::vector<std::string>{"i1", "i2", "i3", "i0", "i4", "i29998"}));

  // Two subject names typed with one ID keep both.
  EscribeFilas(datos->TablaNomAsg, {{{"N", "1"}, {"ID", "7"}, {"ABREV", "UNA"}},
                                    {{"N", "2"}, {"ID", "7"}, {"ABREV", "OTRA"}},
                                    {{"N", "3"}, {"ID", "4000"}, {"ABREV", "FUERA"}}});
  ASSERT_EQ(LeerTablaNomAsg(*datos), 1) << Mensajes();
  // The first row to name slot 7 keeps it; the other two take the lowest free slots, 0 and 1.
  EXPECT_EQ(TextoCampo(gNomAsig[7].ABREV), "UNA");
  EXPECT_EQ(TextoCampo(gNomAsig[0].ABREV), "OTRA");
  EXPECT_EQ(TextoCampo(gNomAsig[1].ABREV), "FUERA");
  // Slot 7 is the highest in use, so the count is 8 with only three names.
  EXPECT_EQ(gNumNomAsig, 8);
}

TEST_F(TablasCopiasTest, SinRegistroLibreLaFilaSeDejaYSeDiceCual) {
  // Every record is taken in memory before the read, so there is none to give to a row without a
  // valid ID.
  for (int i = 0; i < gMaxAulas; ++i) {
    gAulas[i].ID = i;
    CopiaTexto(gAulas[i].ABREV, std::to_string(i));
  }
  gNumAulas = gMaxAulas;
  EscribeFilas(datos->TablaAula, {{{"N", "1"}, {"ID", "0"}, {"ABREV", "A0"}},
                                  {{"N", "2"}, {"ID", "-5"}, {"ABREV", "SIN"}}});
  // A row left out does not make the read fail: it returns 1, and one message names the row and
  // the table.
  ASSERT_EQ(LeerTablaAula(*datos), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(utf8(ui.messages()[0].text),
            "La fila 2 de aula.DBF no se ha leído: no queda ningún registro libre para ella.");
  // The row with a valid ID was still read, since this record held "0" before.
  EXPECT_EQ(TextoCampo(gAulas[0].ABREV), "A0");
}

TEST_F(TablasCopiasTest, UnaTablaDeGruposVaciaNoCambiaNada) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  const int grupos = gNumGrupos;
  // A copy of the whole record, so the comparison below notices a change in any of its fields.
  const TEntidad primero = gGrupos[0];
  EscribeFilas(datos->TablaGrup, {});
  // Clears earlier errors, so the last check speaks only of this read.
  gEstadoDocumento.ErroresVaciados();
  // An empty table counts as a successful read, yet it must not wipe the groups already in memory.
  ASSERT_EQ(LeerTablaGrup(*datos), 1);
  EXPECT_EQ(gNumGrupos, grupos);
  EXPECT_EQ(std::memcmp(&primero, &gGrupos[0], sizeof primero), 0);
  EXPECT_EQ(gHayErrores, 0);
}

TEST_F(TablasCopiasTest, UnaTablaQueNoSePuedeLeerDejaElModeloComoEstaba) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  const int asignaturas = gNumNomAsig;
  const std::string primera(TextoCampo(gNomAsig[0].ABREV));
  // A dBASE header has 32 bytes followed by field descriptors of 32 bytes each, so 40 bytes cut
  // the first descriptor in half.
  std::filesystem::resize_file(dir / "NomAsg.dbf", 40);  // a header cut short
  // Returns 0 with one message. The model must not have been emptied before the failure was found.
  EXPECT_EQ(LeerTablaNomAsg(*datos), 0);
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(gNumNomAsig, asignaturas);
  EXPECT_EQ(TextoCampo(gNomAsig[0].ABREV), primera);
}

// What the writers put in the tables, the readers put back.
TEST_F(TablasCopiasTest, LaEscuelaMedianaVaYVuelveIgual) {
  fixtures::LlenaEscuela(fixtures::Escuela::Mediana);
  ASSERT_EQ(GrabarTablaNomAsg(*datos), 1);
  ASSERT_EQ(GrabarTablaProf(*datos), 1);
  ASSERT_EQ(GrabarTablaGrup(*datos), 1);
  ASSERT_EQ(GrabarTablaAula(*datos), 1);
  // Copied after the writing, because the writer may repair colours and styles in memory and the
  // table holds the repaired values.
  std::vector<TNomAsig> nomAsig(gNomAsig, gNomAsig + gMaxNomAsig);
  // A dBASE text field keeps no trailing blank; the example school cuts
  // long names into ABREV8 and leaves some.
  for (TNomAsig& a : nomAsig) {
    // Trailing blanks become zero bytes, as the reader will leave them, or the byte comparison
    // would fail. strnlen keeps the search inside the array when the text fills it with no
    // terminator.
    for (std::size_t k = strnlen(a.ABREV8, sizeof a.ABREV8); k > 0 && a.ABREV8[k - 1] == ' '; --k) a.ABREV8[k - 1] = 0;
  }
  const std::vector<TEntidad> profes(gProfes, gProfes + gMaxProfes);
  const std::vector<TEntidad> grupos(gGrupos, gGrupos + gMaxGrupos);
  const std::vector<TEntidad> aulas(gAulas, gAulas + gMaxAulas);
  // Kept as values, because the readers write to the globals themselves.
  const int cuentas[] = {gNumNomAsig, gNumProfes, gNumGrupos, gNumAulas};

  ASSERT_EQ(LeerTablaNomAsg(*datos), 1);
  ASSERT_EQ(LeerTablaProf(*datos), 1);
  ASSERT_EQ(LeerTablaGrup(*datos), 1);
  ASSERT_EQ(LeerTablaAula(*datos), 1);

  EXPECT_EQ((std::vector<int>{gNumNomAsig, gNumProfes, gNumGrupos, gNumAulas}),
            std::vector<int>(std::begin(cuentas), std::end(cuentas)));
  for (int i = 0; i < gMaxNomAsig; ++i) {
    // Compares all the bytes of every slot, free ones included, so data written to the wrong
    // record is caught. It stops at the first difference to avoid a long run of failures.
    ASSERT_EQ(std::memcmp(&nomAsig[static_cast<std::size_t>(i)], &gNomAsig[i], sizeof(TNomAsig)), 0)
        << "asignatura " << i;
  }
  const struct {
    const std::vector<TEntidad>* antes;
    TEntidad* ahora;
    const char* nombre;
  } entidades[] = {{&profes, gProfes, "profesor"}, {&grupos, gGrupos, "grupo"}, {&aulas, gAulas, "aula"}};
  for (const auto& e : entidades) {
    for (std::size_t i = 0; i < e.antes->size(); ++i) {
      ASSERT_EQ(std::memcmp(&(*e.antes)[i], &e.ahora[i], sizeof(TEntidad)), 0) << e.nombre << " " << i;
    }
  }
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

}  // namespace
}  // namespace database::test
