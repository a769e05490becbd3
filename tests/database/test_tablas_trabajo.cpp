// Re-creating the working tables, read back by an independent reader.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "database/componentes.h"
#include "soporte.h"

namespace database::test {
namespace {

using platform::dbase::FieldDef;
using platform::dbase::Session;
using platform::dbase::Table;

// One table made by the procedure: its layout and the name it is made under.
struct TablaHecha {
  // Points at the layout that Definicion hands out by reference, so the entry owns nothing and
  // relies on that layout outliving TablasHechas.
  const DefTabla* def;
  // File name with its extension already added by ConDbf, in the exact spelling the tests expect
  // on disk.
  std::string archivo;
  // True when the creation step gave a name of its own; such a table is expected in the exchange
  // folder as well.
  bool clon;
};

// The ending is compared with regard to case: "Asig" becomes "Asig.dbf" and "grup.dbf" stays, but
// "X.DBF" would get a second extension. A bare ".dbf" has four characters, so it counts as a name
// without one.
std::string ConDbf(const std::string& nombre) {
  const bool tiene = nombre.size() > 4 && nombre.substr(nombre.size() - 4) == ".dbf";
  return tiene ? nombre : nombre + ".dbf";
}

// Derives the expected tables from the procedure's own step list, so a step added there is covered
// by the tests that loop over this result. A clone step takes the layout of the table it names but
// its own file name, so one layout can appear more than once.
std::vector<TablaHecha> TablasHechas() {
  std::vector<TablaHecha> tablas;
  for (const PasoCreacion& paso : CreationOrder()) {
    const DefTabla& def = Definicion(paso.tabla);
    tablas.push_back({&def, ConDbf(paso.clon ? paso.clon : def.nombre), paso.clon != nullptr});
  }
  return tablas;
}

// Rewrites the definitions in the reader's terms, the type code becoming a one-letter string, so
// that a whole field list can be compared at once, order included.
std::vector<ReaderField> ComoCampos(const std::vector<FieldDef>& campos) {
  std::vector<ReaderField> vistos;
  for (const FieldDef& f : campos) {
    vistos.push_back({f.name, std::string(1, static_cast<char>(f.type)), f.length, f.decimals});
  }
  return vistos;
}

// The lambda takes unsigned char because toupper is undefined for negative values, which accented
// bytes are where char is signed. Both sides of a comparison go through here.
std::string Mayusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The files of the folder whose name equals nombre without regard to case.
std::vector<std::string> MismoNombre(const fs::path& carpeta, const std::string& nombre) {
  std::vector<std::string> hallados;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    // The name is returned as the disk spells it. Comparing the result with a list of one name
    // therefore checks two things: the exact spelling, and that no second file differs from it in
    // case alone.
    if (Mayusculas(e.path().filename().string()) == Mayusculas(nombre)) hallados.push_back(e.path().filename().string());
  }
  return hallados;
}

// Folder, name and index are set before open, so an index tag the table does not have shows up as
// an exception from this call. The table refers to the session, which must outlive the returned
// pointer.
std::unique_ptr<Table> Abierta(Session& sesion, const std::string& base, const std::string& nombre,
                               const std::string& indice = "") {
  auto t = std::make_unique<Table>(sesion);
  t->setDatabaseName(base);
  t->setTableName(nombre);
  t->setIndexName(indice);
  t->open();
  return t;
}

using Valores = std::vector<std::pair<std::string, std::string>>;

// A failed ASSERT leaves this helper but not the test that called it, so later checks may then
// fail as a consequence. Values go in as CP1252 text; accented ones must pass through cp first.
void AnadeFila(Table& t, const Valores& valores) {
  ASSERT_TRUE(t.append());
  for (const auto& [campo, valor] : valores) t.field(campo).setString(valor);
  ASSERT_TRUE(t.post());
}

// Rows 1..filas of a layout, every field filled.
void LlenaFilas(Table& t, const DefTabla& def, int filas) {
  // Rows count from 1 because the number feeds ValorDePrueba; a test that reads them back must ask
  // for the same number to get the same value.
  for (int fila = 1; fila <= filas; ++fila) {
    Valores valores;
    for (const FieldDef& f : def.campos) valores.emplace_back(f.name, ValorDePrueba(f, fila));
    AnadeFila(t, valores);
  }
}

std::vector<std::string> ColumnaDe(Table& t, const char* campo) {
  std::vector<std::string> valores;
  // Walks in the order of the active index, which is how the tests observe sorting, and leaves the
  // cursor at the end of the table. Values are turned into UTF-8 to match the literals in this
  // source.
  for (t.first(); !t.eof(); t.next()) valores.push_back(utf8(t.field(campo).asString()));
  return valores;
}

// A table of layout tabla with one row, made in carpeta under nombre.
void CreaConFila(const fs::path& carpeta, const std::string& nombre, Tabla tabla, const Valores& fila) {
  // The session is local and declared before the table, so on return the table is destroyed first
  // and then the session. The file is thus released before the caller reads, damages or replaces
  // it.
  Session sesion;
  const DefTabla& def = Definicion(tabla);
  Table t(sesion);
  t.setDatabaseName(platform::cp1252FromPath(carpeta));
  t.setTableName(nombre);
  t.createTable(def.campos, def.indices);
  t.open();
  AnadeFila(t, fila);
}

class TablasTrabajoTest : public BaseDatosTest {
 protected:
  // Only a path: a test that puts files here before the procedure has run must create the folder
  // itself.
  fs::path Import() const { return dir / kCarpetaImport; }
};

TEST_F(TablasTrabajoTest, CreaCadaTablaVaciaConSusCamposYEtiquetasYSinArchivoDeIndices) {
  CreaTablas();
  for (const TablaHecha& t : TablasHechas()) {
    SCOPED_TRACE(t.archivo);
    ASSERT_EQ(MismoNombre(dir.path(), t.archivo), std::vector<std::string>{t.archivo});
    const ReaderView r = readWithDbfread(dir / t.archivo);
    EXPECT_EQ(r.fields, ComoCampos(t.def->campos));
    EXPECT_TRUE(r.records.empty());
    // The header announces no index file, yet the next check finds the layout's tags, so they have
    // to come from somewhere other than the table's folder.
    EXPECT_EQ(r.mdxFlag, 0);
    EXPECT_EQ(Abierta(datos->Sesion(), kAliasPalvex, t.archivo)->indexDefs(), t.def->indices);
    if (t.clon) {
      EXPECT_EQ(MismoNombre(Ptemp(), t.archivo), std::vector<std::string>{t.archivo});
    }
  }
  // The walk goes down into subfolders, so an index file left in "Import" would be caught too.
  for (const auto& e : fs::recursive_directory_iterator(dir.path())) EXPECT_NE(e.path().extension(), ".mdx");
  // The copies in the exchange folder stand under the clones' names only.
  EXPECT_TRUE(MismoNombre(Ptemp(), "asig.dbf").empty());
}

TEST_F(TablasTrabajoTest, CadaTablaGuardaSusFilasComoLasLeeDbfreadAcentosIncluidos) {
  CreaTablas();
  // The opened table is a temporary that is destroyed at the end of the statement, so each file is
  // closed before the next one is filled.
  for (const TablaHecha& t : TablasHechas()) LlenaFilas(*Abierta(datos->Sesion(), kAliasPalvex, t.archivo), *t.def, 2);

  // The new module is built before the assignment destroys the old one. No table of the old
  // session may still be held here, and the temporaries above are already gone.
  datos = std::make_unique<TDataMod>(dir.path());  // a new session reads the files from disk
  for (const TablaHecha& t : TablasHechas()) {
    SCOPED_TRACE(t.archivo);
    const ReaderView r = readWithDbfread(dir / t.archivo);
    ASSERT_EQ(r.fields, ComoCampos(t.def->campos));
    ASSERT_EQ(r.records.size(), 2u);
    auto leida = Abierta(datos->Sesion(), kAliasPalvex, t.archivo);
    for (int fila = 1; fila <= 2; ++fila) {
      // Test rows count from 1 and table rows from 0, so row 2 is read at position 1.
      leida->goToRow(fila - 1);
      for (std::size_t i = 0; i < t.def->campos.size(); ++i) {
        const FieldDef& f = t.def->campos[i];
        const std::string valor = ValorDePrueba(f, fila);
        // Each value is checked twice: as dbfread sees the stored bytes, in its own notation, and
        // as the library gives back the text that was typed.
        EXPECT_EQ(r.records[fila - 1][i], ComoLoLeeDbfread(f, valor)) << f.name;
        EXPECT_EQ(leida->field(f.name).asString(), valor) << f.name;
      }
    }
  }
}

TEST_F(TablasTrabajoTest, LasTablasDe143CamposMarcanCualquierDiaYHora) {
  CreaTablas();
  auto disp = Abierta(datos->Sesion(), kAliasPalvex, "profdisp");
  AnadeFila(*disp, {{"NUM", "1"}, {"PROF", cp("ÁLV")}, {"S9", "D"}, {"D20", "D"}, {"L1", "D"}});
  const ReaderView r = readWithDbfread(dir / "profdisp.dbf");
  ASSERT_EQ(r.fields.size(), 143u);
  EXPECT_EQ(r.fields[142], (ReaderField{"D20", "C", 1, 0}));
  // The name must exist: for a missing one the result would be the field count, 143, one past the
  // last value of the record.
  const auto posicion = [&](const std::string& campo) {
    return std::find_if(r.fields.begin(), r.fields.end(), [&](const ReaderField& f) { return f.name == campo; }) -
           r.fields.begin();
  };
  // The reader puts a type letter before each value, so "sD" is the text D and a bare "s" is an
  // empty text field.
  for (const char* marca : {"S9", "D20", "L1"}) EXPECT_EQ(r.records[0][posicion(marca)], "sD") << marca;
  EXPECT_EQ(r.records[0][posicion("PROF")], "sÁLV");
  EXPECT_EQ(r.records[0][posicion("L2")], "s");
}

TEST_F(TablasTrabajoTest, LosComponentesAbrenSuArchivoConSuIndiceYSusCamposPersistentesExisten) {
  CreaTablas();
  // Pins the number of components, so that one added or lost cannot slip past the loop unnoticed.
  ASSERT_EQ(Componentes().size(), 41u);
  for (const DefComponente& c : Componentes()) {
    if (std::string(c.nombre) == "TablaNivCur") continue;  // the data frame makes NivCur.DBF
    SCOPED_TRACE(c.nombre);
    Table& t = datos.get()->*c.tabla;
    ASSERT_NO_THROW(t.open());
    EXPECT_EQ(t.indexName(), c.indice);
    for (const Columna& col : c.columnas) {
      // A lookup column takes its value from another table and has no field in the file, so it is
      // accepted by its name in busquedas. Masks get no such exception below.
      const bool calculado = std::any_of(c.busquedas.begin(), c.busquedas.end(),
                                         [&](const CampoBusqueda& b) { return b.campo == col.campo; });
      EXPECT_TRUE(calculado || t.findField(col.campo)) << col.campo;
    }
    for (const Mascara& m : c.mascaras) EXPECT_TRUE(t.findField(m.campo)) << m.campo;
  }
  // The components opened in the loop are still open here. The procedure must close them itself
  // before it makes the files again, which the next line checks.
  ASSERT_EQ(CrearTablasTrabajo(*datos), 1) << Mensajes();
  for (const DefComponente& c : Componentes()) EXPECT_FALSE((datos.get()->*c.tabla).active()) << c.nombre;
}

TEST_F(TablasTrabajoTest, DosComponentesSobreUnArchivoVenLasMismasFilasEnSuOrden) {
  CreaTablas();
  Table& porNumero = datos->TablaProf;
  Table& porAbrev = datos->TablaProfList;
  porNumero.open();
  porAbrev.open();
  datos->CargaMasiva = 1;  // rows written as they are, without the new-row rule
  AnadeFila(porNumero, {{"N", "10"}, {"ID", "0"}, {"ABREV", "ZZ"}});
  AnadeFila(porNumero, {{"N", "20"}, {"ID", "1"}, {"ABREV", "AA"}});
  datos->CargaMasiva = 0;
  EXPECT_EQ(ColumnaDe(porNumero, "ABREV"), (std::vector<std::string>{"ZZ", "AA"}));
  // Same two rows, two orders: by N it is 10 then 20, hence ZZ, AA; by ABREV it is AA, ZZ.
  EXPECT_EQ(ColumnaDe(porAbrev, "ABREV"), (std::vector<std::string>{"AA", "ZZ"}));

  ASSERT_TRUE(porAbrev.findKey("AA"));
  ASSERT_TRUE(porAbrev.edit());
  // Changing the key of the current row moves it within this component's index, from first to
  // last, while its N of 20 keeps it second in the other component.
  porAbrev.field("ABREV").setString(cp("ÑA"));
  ASSERT_TRUE(porAbrev.post());
  EXPECT_EQ(ColumnaDe(porNumero, "ABREV"), (std::vector<std::string>{"ZZ", "ÑA"}));
  EXPECT_EQ(ColumnaDe(porAbrev, "ABREV"), (std::vector<std::string>{"ZZ", "ÑA"}));  // 0xD1 sorts after 'Z'
}

TEST_F(TablasTrabajoTest, LeeACadaIndiceActivoElDeExpresionYLosDescendentes) {
  CreaTablas();
  auto grup = Abierta(datos->Sesion(), kAliasPalvex, "grup.dbf");
  AnadeFila(*grup, {{"N", "30"}, {"ABREV", "1A"}, {"TURNO", "M"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "A"}});
  AnadeFila(*grup, {{"N", "10"}, {"ABREV", "2B"}, {"TURNO", "M"}, {"NIVEL", "ESO"}, {"CURSO", "2"}, {"GRUPO", "B"}});
  AnadeFila(*grup, {{"N", "20"}, {"ABREV", "1B"}, {"TURNO", "T"}, {"NIVEL", "BACH"}, {"CURSO", "1"}, {"GRUPO", "B"}});
  datos->TablaGrup.open();
  // The index the component opens with sorts by N: 10, 20, 30 gives 2B, 1B, 1A, unlike the order
  // in which the rows were added.
  EXPECT_EQ(ColumnaDe(datos->TablaGrup, "ABREV"), (std::vector<std::string>{"2B", "1B", "1A"}));
  datos->TablaGrup.setIndexName("TNCG");
  // The key joins TURNO, NIVEL, CURSO and GRUPO. Both M rows come before the T row although BACH
  // sorts before ESO, and within M ESO course 1 precedes course 2.
  EXPECT_EQ(ColumnaDe(datos->TablaGrup, "ABREV"), (std::vector<std::string>{"1A", "2B", "1B"}));
  ASSERT_TRUE(datos->TablaGrup.findKey("MESO  2  B"));  // each field padded to its width
  EXPECT_EQ(datos->TablaGrup.field("ABREV").asString(), "2B");
  EXPECT_FALSE(datos->TablaGrup.findKey("MESO2B"));

  auto info = Abierta(datos->Sesion(), kAliasPalvex, "infoprof");
  AnadeFila(*info, {{"NUM", "1"}, {"PROF", "A"}, {"PUESTAS", "3.5"}, {"MAXMIN", "Si"}});
  AnadeFila(*info, {{"NUM", "2"}, {"PROF", "B"}, {"PUESTAS", "10"}, {"MAXMIN", "No"}});
  AnadeFila(*info, {{"NUM", "3"}, {"PROF", "C"}, {"PUESTAS", "0.5"}, {"MAXMIN", "Si"}});
  datos->TablaInfoProf.open();
  EXPECT_EQ(ColumnaDe(datos->TablaInfoProf, "PROF"), (std::vector<std::string>{"A", "B", "C"}));
  datos->TablaInfoProf.setIndexName("PUESTAS");
  // Descending by number: 10, 3.5, 0.5. Compared as text, "3.5" would come before "10", so this
  // order also shows that the values are not sorted as text.
  EXPECT_EQ(ColumnaDe(datos->TablaInfoProf, "PROF"), (std::vector<std::string>{"B", "A", "C"}));
  datos->TablaInfoProf.setIndexName("MAXMIN");
  // Descending puts "Si" before "No"; the two rows with equal keys, A and C, keep the order in
  // which they were added.
  EXPECT_EQ(ColumnaDe(datos->TablaInfoProf, "PROF"), (std::vector<std::string>{"A", "C", "B"}));

  auto disp = Abierta(datos->Sesion(), kAliasPalvex, "aulasdisp");
  AnadeFila(*disp, {{"NUM", "1"}, {"AULA", "A1"}});
  AnadeFila(*disp, {{"NUM", "2"}, {"AULA", "A2"}, {"V8", "D"}});
  datos->TablaAulasDisp.open();
  datos->TablaAulasDisp.setIndexName("V8");
  // Descending again, so the marked row comes before the one whose V8 is blank.
  EXPECT_EQ(ColumnaDe(datos->TablaAulasDisp, "AULA"), (std::vector<std::string>{"A2", "A1"}));
}

TEST_F(TablasTrabajoTest, VaciaTablaDejaElArchivoVacioQueSeReabreConSusIndices) {
  CreaTablas();
  datos->TablaAsig.open();
  datos->TablaAsigEstruct.open();
  datos->CargaMasiva = 1;
  AnadeFila(datos->TablaAsig, {{"N", "1"}, {"ID", "0"}, {"ASIG", "MAT"}, {"PROF", "P1"}});
  AnadeFila(datos->TablaAsig, {{"N", "2"}, {"ID", "1"}, {"ASIG", "LEN"}, {"PROF", "P2"}});
  datos->CargaMasiva = 0;
  // The second component never wrote anything; its count of 2 shows that both work on the same
  // file before it is emptied.
  ASSERT_EQ(datos->TablaAsigEstruct.recordCount(), 2);

  // Called with both components open, and both must see no rows afterwards without being reopened.
  ASSERT_EQ(datos->VaciaTabla(datos->TablaAsig), 1);

  EXPECT_EQ(datos->TablaAsig.recordCount(), 0);
  EXPECT_EQ(datos->TablaAsigEstruct.recordCount(), 0);
  const ReaderView r = readWithDbfread(dir / "Asig.dbf");
  EXPECT_TRUE(r.records.empty());
  // No rows marked as deleted either: they are gone from the file, not merely flagged.
  EXPECT_TRUE(r.deleted.empty());
  EXPECT_EQ(r.fields, ComoCampos(Definicion(Tabla::Asig).campos));

  datos->TablaAsig.close();
  datos->TablaAsig.open();
  EXPECT_EQ(datos->TablaAsig.indexDefs(), Definicion(Tabla::Asig).indices);
  datos->CargaMasiva = 1;
  AnadeFila(datos->TablaAsig, {{"N", "1"}, {"ASIG", "ZZ"}});
  AnadeFila(datos->TablaAsig, {{"N", "2"}, {"ASIG", "AA"}});
  datos->CargaMasiva = 0;
  // ZZ was added first and has the lower N, so AA coming first can only be due to the index
  // restored on reopening.
  EXPECT_EQ(ColumnaDe(datos->TablaAsig, "ASIG"), (std::vector<std::string>{"AA", "ZZ"}));
}

TEST_F(TablasTrabajoTest, DosVecesSeguidasDejaLasMismasTablasVaciasYNoTocaImport) {
  CreaTablas();
  LlenaFilas(*Abierta(datos->Sesion(), kAliasPalvex, "prof"), Definicion(Tabla::Prof), 3);
  // Run after the first creation because the "Import" table must already exist; its row is what
  // makes it worth keeping the second time.
  LlenaFilas(*Abierta(datos->Sesion(), platform::cp1252FromPath(Import()), "nomasg"), Definicion(Tabla::NomAsg), 1);
  const std::string antes = readRaw(Import() / "NomAsg.dbf");

  CreaTablas();

  for (const TablaHecha& t : TablasHechas()) EXPECT_TRUE(readWithDbfread(dir / t.archivo).records.empty()) << t.archivo;
  // Compared byte by byte, so even a rewrite with the same rows but a different header would be
  // noticed.
  EXPECT_EQ(readRaw(Import() / "NomAsg.dbf"), antes);
}

// --- The folder "Import" -------------------------------------------------------------------

TEST_F(TablasTrabajoTest, ImportRecibeLasCincoTablasYAsigEnElFormatoAntiguo) {
  CreaTablas();
  const struct {
    const char* archivo;
    Tabla formato;
    // A tag to open the table with; an unknown one would make Abierta throw.
    const char* indice;
  } esperadas[] = {{"NomAsg.dbf", Tabla::NomAsg, "ABREV8"},
                   {"Prof.dbf", Tabla::Prof, "DEPART"},
                   {"Grup.dbf", Tabla::Grup, "TNCG"},
                   {"Aula.dbf", Tabla::Aula, "EDIFICIO"},
                   {"Asig.dbf", Tabla::AsigImport, "AULA"}};
  for (const auto& e : esperadas) {
    SCOPED_TRACE(e.archivo);
    ASSERT_EQ(MismoNombre(Import(), e.archivo), std::vector<std::string>{e.archivo});
    EXPECT_EQ(readWithDbfread(Import() / e.archivo).fields, ComoCampos(Definicion(e.formato).campos));
    // Their tags are known, though no index file lies beside them.
    EXPECT_NO_THROW(Abierta(datos->Sesion(), platform::cp1252FromPath(Import()), e.archivo, e.indice));
  }
}

TEST_F(TablasTrabajoTest, ImportConservaSusTablasConFilasYSustituyeElAsigSinTipocon) {
  struct Caso {
    const char* nombre;
    const char* archivo;
    Tabla formato;
    // Whether the file must survive byte for byte; otherwise it must come out empty in the
    // AsigImport layout.
    bool conservada;
  };
  const Caso casos[] = {
      {"nombres de asignaturas en mayúsculas", "NOMASG.DBF", Tabla::NomAsg, true},
      {"asig con TIPOCON", "asig.dbf", Tabla::AsigImport, true},
      {"asig de trabajo, sin TIPOCON", "asig.dbf", Tabla::Asig, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Starts each case with an empty folder, since the tables made in the previous round would
    // otherwise count as already there.
    fs::remove_all(Import());
    fs::create_directories(Import());
    CreaConFila(Import(), c.archivo, c.formato, {{"N", "7"}});
    const std::string antes = readRaw(Import() / c.archivo);

    CreaTablas();

    const std::string archivo = c.archivo;
    // Holds for the replaced table too: it keeps the spelling it was found under, "asig.dbf",
    // whereas one made in an empty folder is "Asig.dbf".
    ASSERT_EQ(MismoNombre(Import(), archivo), std::vector<std::string>{archivo});
    const ReaderView r = readWithDbfread(Import() / archivo);
    if (c.conservada) {
      EXPECT_EQ(readRaw(Import() / archivo), antes);
      EXPECT_EQ(r.records.size(), 1u);
    } else {
      EXPECT_EQ(r.fields, ComoCampos(Definicion(Tabla::AsigImport).campos));
      EXPECT_TRUE(r.records.empty());
    }
  }
}

TEST_F(TablasTrabajoTest, UnaTablaAntiguaDeImportLlevaSoloLasEtiquetasDeLosCamposQueTiene) {
  fs::create_directories(Import());
  {
    // The inner block ends the session and closes the table before the procedure looks at the
    // folder.
    Session sesion;
    Table t(sesion);
    t.setDatabaseName(platform::cp1252FromPath(Import()));
    t.setTableName("prof");
    // Just two fields and no tags: the procedure finds this table present and must work out its
    // tags from the fields.
    t.createTable({platform::dbase::smallIntegerField("N"), platform::dbase::characterField("ABREV", 10)}, {});
  }
  CreaTablas();
  const std::string import = platform::cp1252FromPath(Import());
  EXPECT_NO_THROW(Abierta(datos->Sesion(), import, "prof", "ABREV"));
  // DEPART is a tag of the current layout, but this table lacks the field, so opening with it must
  // fail instead of showing unsorted rows.
  EXPECT_THROW(Abierta(datos->Sesion(), import, "prof", "DEPART"), platform::dbase::Error);
}

// --- Copies and the exchange folder ----------------------------------------------------------

TEST_F(TablasTrabajoTest, CopiarArchivoCopiaByteAByteYSustituyeElDestino) {
  std::string binario;
  // Runs through each byte value, 1000 bytes being three full rounds of 256 and 232 more, so
  // zeros, line ends and 0x1A all occur inside the content.
  for (int i = 0; i < 1000; ++i) binario += static_cast<char>(i % 256);
  for (const std::string& contenido : {std::string(), std::string("\x1A"), binario}) {
    writeRaw(dir / "origen.dbf", contenido);
    // The old target is longer than any of the contents, so a copy that wrote over it without
    // cutting it short would leave a tail of x.
    writeRaw(dir / "destino.dbf", std::string(5000, 'x'));
    ASSERT_EQ(CopiarArchivo(dir / "destino.dbf", dir / "origen.dbf"), 1);
    EXPECT_EQ(readRaw(dir / "destino.dbf"), contenido);
    EXPECT_EQ(fs::file_size(dir / "destino.dbf"), contenido.size());
  }
  EXPECT_TRUE(ui.messages().empty());

  // The C-string form takes CP1252 names, as the engine holds them.
  ASSERT_EQ(CopiarArchivo(cp((dir / "Año €.dbf").string()).c_str(), cp((dir / "origen.dbf").string()).c_str()), 1);
  // The source still holds the last content of the loop above.
  EXPECT_EQ(readRaw(dir / "Año €.dbf"), binario);
}

TEST_F(TablasTrabajoTest, CopiarArchivoQueFallaDevuelveCeroYLoDice) {
  writeRaw(dir / "destino.dbf", "anterior");
  const struct {
    fs::path destino, origen;
  } fallos[] = {{dir / "destino.dbf", dir / "no-existe.dbf"}, {dir / "sin-carpeta" / "destino.dbf", dir / "destino.dbf"}};
  for (const auto& f : fallos) {
    // Each case expects exactly one message, so the earlier one must be cleared first.
    ui.clear();
    EXPECT_EQ(CopiarArchivo(f.destino, f.origen), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    const std::string texto = utf8(ui.messages()[0].text);
    EXPECT_NE(texto.find(f.origen.filename().string()), std::string::npos) << texto;
    EXPECT_NE(texto.find(f.destino.filename().string()), std::string::npos) << texto;
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
  }
  // This file is the target of the first failure and the source of the second; a copy that emptied
  // the target before opening the source would have lost it.
  EXPECT_EQ(readRaw(dir / "destino.dbf"), "anterior");
}

// The copy that must never replace: whatever stands at the target (a file,
// a link to one, a folder) stays as it was, and a free name gets the bytes.
TEST_F(TablasTrabajoTest, CopiarArchivoNuevoNoSustituyeNadaDeLoQueHay) {
  writeRaw(dir / "origen.dbf", "nuevo");
  writeRaw(dir / "existe.dbf", "anterior");
  // A copy that followed the link would write into existe.dbf, which the content check after the
  // loop would reveal.
  fs::create_symlink(dir / "existe.dbf", dir / "enlace.dbf");
  fs::create_directories(dir / "carpeta.dbf");
  for (const char* ocupado : {"existe.dbf", "enlace.dbf", "carpeta.dbf"}) {
    ui.clear();
    EXPECT_EQ(CopiarArchivoNuevo(dir / ocupado, dir / "origen.dbf"), 0) << ocupado;
    ASSERT_EQ(ui.messages().size(), 1u) << ocupado;
    EXPECT_NE(utf8(ui.messages()[0].text).find(ocupado), std::string::npos);
  }
  EXPECT_EQ(readRaw(dir / "existe.dbf"), "anterior");
  EXPECT_TRUE(fs::is_directory(dir / "carpeta.dbf"));

  ui.clear();
  ASSERT_EQ(CopiarArchivoNuevo(dir / "libre.dbf", dir / "origen.dbf"), 1);
  EXPECT_EQ(readRaw(dir / "libre.dbf"), "nuevo");
  EXPECT_EQ(CopiarArchivoNuevo(dir / "otro.dbf", dir / "no-existe.dbf"), 0);
  // A missing source must not leave an empty file behind at the free name.
  EXPECT_FALSE(fs::exists(dir / "otro.dbf"));
}

TEST_F(TablasTrabajoTest, SinCarpetaDeIntercambioLaCreaYDejaAllíLosClones) {
  // The folder must be absent beforehand, or the test would not show that the procedure creates
  // it.
  ASSERT_FALSE(fs::exists(Ptemp()));
  CreaTablas();
  for (const char* clon : {"AsigTemp.dbf", "profTemp.dbf", "grupTemp.dbf", "aulaTemp.dbf"}) {
    EXPECT_TRUE(fs::exists(Ptemp() / clon)) << clon;
  }
}

TEST_F(TablasTrabajoTest, SiNoPuedeCrearLaCarpetaDeIntercambioSeDetieneEnEsePasoYLoDice) {
  writeRaw(dir / "archivo", "no es una carpeta");
  // A path below a regular file cannot be created whatever the user's permissions, so the step
  // fails on any account.
  const VariableEntorno imposible("PALVEX_PTEMP", (dir / "archivo" / "PTEMP").native());

  EXPECT_EQ(CrearTablasTrabajo(*datos), 0);

  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(utf8(ui.messages()[0].text).find("PTEMP"), std::string::npos);
  // These checks fix the order of the steps: NomAsg and Asig are made first and stay, the clone
  // AsigTemp is where it stops, and Prof comes later and is not reached. Nothing already made is
  // undone.
  EXPECT_TRUE(fs::exists(dir / "NomAsg.dbf"));
  EXPECT_TRUE(fs::exists(dir / "Asig.dbf"));
  EXPECT_FALSE(fs::exists(dir / "AsigTemp.dbf"));
  EXPECT_FALSE(fs::exists(dir / "Prof.dbf"));
}

TEST_F(TablasTrabajoTest, NombresQueSoloDifierenEnMayusculasSonLaMismaTabla) {
  CreaConFila(dir.path(), "NOMASG.DBF", Tabla::NomAsg, {{"ABREV", "MAT"}});
  CreaConFila(dir.path(), "asigtemp.DBF", Tabla::Asig, {{"ASIG", "MAT"}});
  CreaTablas();
  // One file is left, in the procedure's spelling. Where file names are sensitive to case, a
  // leftover NOMASG.DBF would otherwise stand beside the new one.
  EXPECT_EQ(MismoNombre(dir.path(), "nomasg.dbf"), std::vector<std::string>{"NomAsg.dbf"});
  EXPECT_EQ(MismoNombre(dir.path(), "asigtemp.dbf"), std::vector<std::string>{"AsigTemp.dbf"});
  EXPECT_TRUE(readWithDbfread(dir / "NomAsg.dbf").records.empty());
  datos->TablaNomAsg.open();  // the component spells it "Nomasg.dbf"
  EXPECT_EQ(datos->TablaNomAsg.recordCount(), 0);
}

TEST_F(TablasTrabajoTest, CrearTablaAsigRehaceLaTablaVaciaYSeNiegaMientrasEstaAbierta) {
  CreaTablas();
  datos->TablaAsig.open();
  datos->CargaMasiva = 1;
  AnadeFila(datos->TablaAsig, {{"N", "1"}, {"ASIG", "MAT"}});
  datos->CargaMasiva = 0;

  // With the table open the call returns 0 with one message, and the row stays. Closing is the
  // caller's job here, unlike in CrearTablasTrabajo.
  EXPECT_EQ(CrearTablaAsig(*datos), 0);
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(datos->TablaAsig.recordCount(), 1);

  datos->TablaAsig.close();
  EXPECT_EQ(CrearTablaAsig(*datos), 1);
  EXPECT_TRUE(readWithDbfread(dir / "Asig.dbf").records.empty());
}

// --- Damaged files ---------------------------------------------------------------------------

void PonU16(std::string& bytes, std::size_t en, unsigned valor) {
  // Writes the low byte first, as dBase headers store numbers: 0xFFF0 becomes F0 FF. Both en and
  // en + 1 must lie inside the string.
  bytes[en] = static_cast<char>(valor & 0xFF);
  bytes[en + 1] = static_cast<char>(valor >> 8);
}

struct Danio {
  const char* nombre;
  // Changes the bytes of a whole file in place and may shorten them.
  std::function<void(std::string&)> aplica;
};

// Offsets follow the dBase header: record count from byte 4, header length at 8, record length at
// 10, and field descriptors from byte 32 with the type at their offset 11. Each case breaks one of
// these; "faltan registros", for example, claims 9 records where the file holds one, and the cut
// to 20 bytes ends inside the first 32.
const Danio kDanios[] = {
    {"cabecera cortada", [](std::string& b) { b.resize(20); }},
    {"cabecera más larga que el archivo", [](std::string& b) { PonU16(b, 8, 0xFFF0); }},
    {"registro que no suma sus campos", [](std::string& b) { PonU16(b, 10, 7); }},
    {"faltan registros", [](std::string& b) { b[4] = 9; }},
    {"tipo de campo desconocido", [](std::string& b) { b[32 + 11] = 'X'; }},
};

// A sound table of the old exchange layout with one row, damaged.
std::string Danado(const Danio& danio, const fs::path& carpeta) {
  CreaConFila(carpeta, "muestra", Tabla::AsigImport, {{"ASIG", "MAT"}, {"TIPOCON", "F"}});
  std::string bytes = readRaw(carpeta / "muestra.dbf");
  // The sample is removed so that the folder holds just what the test writes from the returned
  // bytes.
  fs::remove(carpeta / "muestra.dbf");
  danio.aplica(bytes);
  return bytes;
}

TEST_F(TablasTrabajoTest, UnArchivoDanadoSeRechazaSinTocarloOSeRehaceSiEsDeTrabajo) {
  for (const Danio& d : kDanios) {
    SCOPED_TRACE(d.nombre);
    const std::string bytes = Danado(d, dir.path());

    // A working table is thrown away and made again.
    fs::remove(dir / "Prof.dbf");
    // Written in lower case on purpose: the damaged file must give way to "Prof.dbf" and not
    // remain beside it.
    writeRaw(dir / "prof.dbf", bytes);
    CreaTablas();
    EXPECT_EQ(MismoNombre(dir.path(), "prof.dbf"), std::vector<std::string>{"Prof.dbf"});
    EXPECT_TRUE(readWithDbfread(dir / "Prof.dbf").records.empty());

    // An exchange table of "Import" that cannot be read stops the procedure.
    fs::remove(Import() / "Asig.dbf");
    writeRaw(Import() / "asig.dbf", bytes);
    // Called directly because here a result of 0 is what is expected.
    EXPECT_EQ(CrearTablasTrabajo(*datos), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(utf8(ui.messages()[0].text).find("asig.dbf"), std::string::npos) << utf8(ui.messages()[0].text);
    // The refused file keeps its bytes, since it may hold the user's own data.
    EXPECT_EQ(readRaw(Import() / "asig.dbf"), bytes);
    ui.clear();
    // Without this the next round would stop at its first creation, because a damaged exchange
    // table makes the procedure return 0.
    fs::remove(Import() / "asig.dbf");

    // The weights table is read, never made: the component refuses it.
    writeRaw(dir / "confgen.DBF", bytes);
    EXPECT_THROW(datos->TablaConfGen.open(), platform::dbase::Error);
    // After the failed open the component must count as closed, not half open.
    EXPECT_FALSE(datos->TablaConfGen.active());
  }
}

}  // namespace
}  // namespace database::test
