/*
 * Tests how AsignaClav turns the text keys of timetable lines into indices, derived records,
 * connection matrices and hour tables, along with the query functions that read those results.
 * Most tests fill the global model arrays through the Pon... helpers, run AsignaClav, and then
 * compare gLineas, gDatosLineas, gConexiones or the hour tables with hand-worked values. The model
 * is global, so a test that loops over cases clears it with ReiniciaModelo where the lines differ,
 * and a second AsignaClav in one test deliberately starts from the first run's results. A
 * recording user interface captures status, cursor and message events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "modelo_fixture.h"
#include "platform/ui/recordingui.h"
#include "platform/text/literal_cp1252.h"

namespace {

// ---- building small models ----

void PonEntidadClaves(TEntidad* array, int& cuenta, int i, const char* abrev) {
  // The index doubles as the ID, so tests can compare a resolved index with the number passed
  // here. The text is copied without a length check, so abbreviations must fit ABREV.
  array[i].ID = i;
  std::strcpy(array[i].ABREV, abrev);
  // The count is a high-water mark, one past the highest index used. Filling index 2 and then 0
  // leaves it at 3, and refilling an entry does not change it.
  cuenta = std::max(cuenta, i + 1);
}

void PonGrupo(int i, const char* abrev, const char* nivel = "", const char* curso = "",
              int banda = 0) {
  // The level and course matter when a line is matched to a gAsigProf row, and banda selects the
  // time frame of the group's lines. Tests that need neither can leave the defaults.
  PonEntidadClaves(gGrupos, gNumGrupos, i, abrev);
  std::strcpy(gGrupos[i].NIVEL(), nivel);
  std::strcpy(gGrupos[i].CURSO(), curso);
  gGrupos[i].BANDAH = banda;
}

void PonNomAsigClaves(int i, const char* abrev) {
  gNomAsig[i].ID = i;
  std::strcpy(gNomAsig[i].ABREV, abrev);
  gNumNomAsig = std::max(gNumNomAsig, i + 1);
}

// Text of one line before its keys are resolved. The defaults name subject MAT, group 1A and
// teacher P0 with one session and no connection, so a test spells out just what it is about.
// Designated initialisers must follow the declaration order, so a new field's position matters to
// the calls that use it.
struct LineaClaves {
  const char* asig = "MAT";
  const char* grup = "1A";
  const char* prof = "P0";
  const char* aula0 = "";
  const char* aula1 = "";
  const char* sesi = "1";
  const char* sesicon = "";
  int ncon = kVacio;
  int nconflex = kVacio;
  int nivel = kVacio;
};

// Appends a line and returns its index.
int PonLineaClaves(const LineaClaves& d) {
  // Lines are appended, so the returned index equals the order of the calls after a reset. The
  // resolved Id fields are not written here; filling them is what AsignaClav is tested for.
  const int i = gNumLineas++;
  TLineaAsig& l = gLineas[i];
  l.ID = i;
  std::strcpy(l.ASIG, d.asig);
  std::strcpy(l.GRUP, d.grup);
  std::strcpy(l.PROF, d.prof);
  std::strcpy(l.AULA[0], d.aula0);
  std::strcpy(l.AULA[1], d.aula1);
  std::strcpy(l.SESI, d.sesi);
  std::strcpy(l.SESICON, d.sesicon);
  // The model keeps these three as 16-bit numbers. Test values such as -32768 and 32767 are the
  // ends of that range and pass through the cast unchanged.
  l.NCON = static_cast<std::int16_t>(d.ncon);
  l.NCONFLEX = static_cast<std::int16_t>(d.nconflex);
  l.NIVELCON = static_cast<std::int16_t>(d.nivel);
  return i;
}

// The cells of a row, one token per column: "." empty, "_" gap marker,
// "line:offset/segments" otherwise.
std::string DescribeFila(int n, int fila, int hasta) {
  std::string texto;
  for (int k = 0; k < hasta; ++k) {
    const TCeldaConex* c = DameCeldaConex(n, fila, k);
    if (!texto.empty()) texto += ' ';
    if (!c) return texto + "?";
    if (c->linea == kVacio)
      texto += c->longitud == 1 ? "_" : ".";
    else
      texto += std::to_string(c->linea) + ':' + std::to_string(c->desplSegmento) + '/' +
               std::to_string(c->segmentos);
  }
  return texto;
}

// The block numbers of the header row, "." when unset.
std::string DescribeCabecera(int n, int hasta) {
  // The header is stored in the same matrix, one row past the last line row, so its row index
  // equals filas. In that row longitud holds the block number, with kByteSinFijar for a column
  // without one.
  const int filas = gConexiones[n].filas;
  std::string texto;
  for (int k = 0; k < hasta; ++k) {
    const TCeldaConex* c = DameCeldaConex(n, filas, k);
    if (!texto.empty()) texto += ' ';
    texto += !c ? "?" : c->longitud == kByteSinFijar ? "." : std::to_string(c->longitud);
  }
  return texto;
}

// Returns the columns in ascending order, so an expected value such as {0, 1} also fixes the
// order. The result of DameCeldaConex is dereferenced unchecked, so the row must exist in a matrix
// that has been built.
std::vector<int> ColumnasDeLinea(int n, int fila, int linea) {
  std::vector<int> columnas;
  for (int k = 0; k < gConexiones[n].columnas; ++k)
    if (DameCeldaConex(n, fila, k)->linea == linea) columnas.push_back(k);
  return columnas;
}

// The hourglass was turned on once and is off again.
bool CursorNormal(const platform::RecordingUi& ui) {
  // Adds 1 for each busy event and subtracts 1 for each normal one. The sum is also zero when no
  // cursor event was recorded, so a test that needs proof of the hourglass must check for the busy
  // event itself.
  int encendido = 0;
  for (const auto& e : ui.events())
    if (e.kind == platform::RecordingUi::Event::Cursor) encendido += e.busy ? 1 : -1;
  return encendido == 0;
}

// Base of the tests here: it adds the recording interface and sample people to the model fixture.
class ClavesTest : public ModeloTest {
 protected:
  void TearDown() override {
    // Puts the default allocator back before the base class tears the model down, so a failing
    // allocator cannot leak into a later test.
    FijaAsignadorModelo(nullptr);
    ModeloTest::TearDown();
  }

  // Teachers P0..P9 and rooms A0..A2.
  static void PonPersonas() {
    for (int i = 0; i < 10; ++i) PonEntidadClaves(gProfes, gNumProfes, i, ("P" + std::to_string(i)).c_str());
    for (int i = 0; i < 3; ++i) PonEntidadClaves(gAulas, gNumAulas, i, ("A" + std::to_string(i)).c_str());
  }

  platform::RecordingUi ui_;
  // Must stay declared after ui_, because it refers to it: members are built in declaration order
  // and destroyed in reverse, so the recorder outlives its installation.
  platform::ScopedUi instalada_{ui_};
};

// ---- keys and derived records ----

TEST_F(ClavesTest, ResuelveIndicesYDatosDerivados) {
  PonNomAsigClaves(0, "MAT");
  PonNomAsigClaves(1, "LEN");
  PonGrupo(0, "1A", "ESO", "1");
  PonGrupo(1, "2B", "ESO", "2");
  PonPersonas();
  gAsigProf[0].ID = 0;
  gAsigProf[0].IdAsig = 1;
  std::strcpy(gAsigProf[0].NIVEL, "ESO");
  std::strcpy(gAsigProf[0].CURSO, "1");
  gNumAsigProf = 1;

  struct Caso {
    LineaClaves linea;
    int asig, grupo, profe, aula;
    int sesiones, sesionesConex, bloques, asigGrupo, filaAsigProf;
    const char* longitudes;
    float dificultad;
  } casos[] = {
      {{.asig = "MAT", .grup = "1A", .prof = "P0", .aula0 = "A0", .sesi = "21"},
       0, 0, 0, 0, 2, 0, 0, 3, kVacio, "\x04\x02", 40.4f},
      {{.asig = "XX", .grup = "9Z", .prof = "NADIE", .aula0 = "A9", .sesi = "1\xBD" "1"},
       kVacio, kVacio, kVacio, kVacio, 2, 0, 0, 0, kVacio, "\x03\x02", 304.0f},
      {{.asig = "LEN", .grup = "1A", .prof = "*", .sesi = "11", .sesicon = "(11)"},
       1, 0, kIndeterminado, kVacio, 2, 2, 1, 2, 0, "\x02\x02", 1020.0f},
      {{.asig = "LEN", .grup = "2B", .prof = "*", .aula0 = "A0", .aula1 = "A1", .sesi = "(11)"},
       1, 1, kIndeterminado, kIndeterminado, 4, 0, 0, 4, kVacio, "(\x02\x02)", 4108.0f},
      {{.asig = "", .grup = "", .prof = "", .sesi = ""},
       kVacio, kVacio, kVacio, kVacio, 0, 0, 0, 0, kVacio, "", 0.0f},
      {{.asig = "MAT", .grup = "1A", .prof = "P1", .aula0 = "*", .sesi = "3", .sesicon = "2.1"},
       0, 0, 1, kIndeterminado, 1, 2, 2, 3, kVacio, "\x06", 60.2f},
  };
  // The lines share one model, so a line's expected values can depend on the others. Adding a case
  // for an existing subject and group changes asigGrupo of the earlier ones.
  for (const Caso& c : casos) PonLineaClaves(c.linea);
  ASSERT_EQ(AsignaClav(), 1);
  for (int i = 0; i < gNumLineas; ++i) {
    SCOPED_TRACE(i);
    const Caso& c = casos[i];
    const TLineaAsig& l = gLineas[i];
    const TDatosLinea& d = gDatosLineas[i];
    EXPECT_EQ(l.IdAsig, c.asig);
    EXPECT_EQ(l.IdGrupo, c.grupo);
    EXPECT_EQ(l.IdProfe, c.profe);
    EXPECT_EQ(l.IdAula, c.aula);
    EXPECT_EQ(d.sesiones, c.sesiones);
    EXPECT_EQ(d.sesionesConex, c.sesionesConex);
    EXPECT_EQ(d.bloquesConex, c.bloques);
    EXPECT_EQ(d.sesionesAsigGrupo, c.asigGrupo);
    EXPECT_EQ(d.filaAsigProf, c.filaAsigProf);
    EXPECT_STREQ(d.longitudes, c.longitudes);
    EXPECT_EQ(d.marco, 0);
    EXPECT_FLOAT_EQ(DificultadLinea(i), c.dificultad);
  }
  // An index outside the line array yields zero difficulty instead of reading past its ends.
  EXPECT_EQ(DificultadLinea(gMaxLineas), 0.0f);
  EXPECT_EQ(DificultadLinea(-1), 0.0f);
}

// Each case starts from a reset model and checks which flags one line raises. Two rooms raise both
// gAulasAlter and gAulaIndet, while a "*" room raises just the second. A flexible connection
// number of 1000 is out of range and leaves gConexFlex at 0.
TEST_F(ClavesTest, LasOpcionesSoloSeLevantan) {
  struct Caso {
    LineaClaves linea;
    int profIndet, aulasAlter, aulaIndet, conexFlex;
  } casos[] = {
      {{.aula0 = "A0", .aula1 = "A1"}, 0, 1, 1, 0},
      {{.aula0 = "*"}, 0, 0, 1, 0},
      {{.prof = "*"}, 1, 0, 0, 0},
      {{.sesicon = "1", .nconflex = 4, .nivel = 1}, 0, 0, 0, 1},
      {{.sesicon = "1", .nconflex = 1000, .nivel = 1}, 0, 0, 0, 0},
      {{.aula0 = "A0"}, 0, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    ReiniciaModelo();
    PonNomAsigClaves(0, "MAT");
    PonGrupo(0, "1A");
    PonPersonas();
    PonLineaClaves(c.linea);
    ASSERT_EQ(AsignaClav(), 1);
    EXPECT_EQ(gProfIndet, c.profIndet) << c.linea.prof;
    EXPECT_EQ(gAulasAlter, c.aulasAlter) << c.linea.aula0;
    EXPECT_EQ(gAulaIndet, c.aulaIndet) << c.linea.aula0;
    EXPECT_EQ(gConexFlex, c.conexFlex) << c.linea.nconflex;
  }
  // The line left by the last case raises none of the four flags, so a sum of 4 after this run
  // shows that AsignaClav leaves flags that are already set alone.
  gProfIndet = gAulasAlter = gAulaIndet = gConexFlex = 1;
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(gProfIndet + gAulasAlter + gAulaIndet + gConexFlex, 4) << "never lowered";
}

TEST_F(ClavesTest, SesionesDeLaAsignaturaEnElGrupoCuentanUnaVezLasConectadas) {
  PonNomAsigClaves(0, "MAT");
  PonGrupo(0, "1A");
  PonPersonas();
  // Lines a and b share connection 1 with two connected sessions each, while c stands outside it.
  const int a = PonLineaClaves({.prof = "P0", .sesi = "111", .sesicon = "11", .ncon = 1});
  const int b = PonLineaClaves({.prof = "P1", .sesi = "11", .sesicon = "11", .ncon = 1});
  const int c = PonLineaClaves({.prof = "P2", .sesi = "1"});
  ASSERT_EQ(AsignaClav(), 1);
  // Two connected sessions taught at once, plus one unconnected of a.
  EXPECT_EQ(gDatosLineas[a].sesionesAsigGrupo, 3);
  EXPECT_EQ(gDatosLineas[b].sesionesAsigGrupo, 3);
  // For c the expected 6 is the plain total of the three lines, 3 + 2 + 1.
  EXPECT_EQ(gDatosLineas[c].sesionesAsigGrupo, 6);
}

TEST_F(ClavesTest, SinResolverClavesNoHaceNada) {
  PonNomAsigClaves(0, "MAT");
  PonLineaClaves({});
  // With the switch off AsignaClav still reports success, but it resolves no index, allocates no
  // derived records and shows nothing to the user.
  gResolverClaves = 0;
  EXPECT_EQ(AsignaClav(), 1);
  EXPECT_EQ(gLineas[0].IdAsig, kVacio);
  EXPECT_EQ(gDatosLineas, nullptr);
  EXPECT_TRUE(ui_.events().empty());
}

TEST_F(ClavesTest, AvisaQueTrabajaYLoRetira) {
  PonLineaClaves({});
  ASSERT_EQ(AsignaClav(), 1);
  const auto& eventos = ui_.events();
  // The order is part of the check: the working text comes first, then the busy cursor. At least
  // four events are needed because both the text and the cursor must also be restored.
  ASSERT_GE(eventos.size(), 4u);
  EXPECT_EQ(eventos.front().kind, platform::RecordingUi::Event::Status);
  EXPECT_EQ(eventos.front().text, " - Trabajando . . .");
  EXPECT_EQ(ui_.lastStatus(), "");
  EXPECT_EQ(eventos[1].kind, platform::RecordingUi::Event::Cursor);
  EXPECT_TRUE(eventos[1].busy);
  EXPECT_TRUE(CursorNormal(ui_));
}

// ---- connections ----

TEST_F(ClavesTest, MatrizDeUnaConexionNormal) {
  PonPersonas();
  const int a = PonLineaClaves({.prof = "P0", .sesicon = "2", .ncon = 3});
  const int b = PonLineaClaves({.prof = "P1", .sesicon = "11", .ncon = 3});
  ASSERT_EQ(AsignaClav(), 1);
  // A normal connection gets one matrix row per line, in list order, so both lines start at column
  // 0 and run at the same time. The pattern "2" gives one session over two columns, and "11" gives
  // two sessions of one column each.
  const TConexion& c = gConexiones[3];
  EXPECT_EQ(c.tipo, TConexion::kNormal);
  EXPECT_EQ(c.filas, 2);
  EXPECT_EQ(c.columnas, 30);
  EXPECT_EQ(LineasConexion(3), 2);
  EXPECT_EQ(gNumLineasConex[3], 2);
  EXPECT_EQ(c.lineas[0], a);
  EXPECT_EQ(c.lineas[1], b);
  EXPECT_EQ(DescribeFila(3, 0, 3), "0:0/2 0:1/2 .");
  EXPECT_EQ(DescribeFila(3, 1, 3), "1:0/1 1:0/1 .");
  const TCeldaConex* c00 = DameCeldaConex(3, 0, 0);
  // The two cells of a two-column session share one numBloque, which ties them together. A session
  // of one column has none.
  EXPECT_NE(c00->numBloque, kVacio);
  EXPECT_EQ(DameCeldaConex(3, 0, 1)->numBloque, c00->numBloque);
  EXPECT_EQ(DameCeldaConex(3, 1, 0)->numBloque, kVacio);
  EXPECT_EQ(c00->conexion, 3);
  EXPECT_EQ(c00->longitud, 2);
  // One block of two columns; the second column's session starts at offset 1.
  EXPECT_EQ(DescribeCabecera(3, 3), "1 1 .");
  EXPECT_EQ(DameCeldaConex(3, 0, 1)->desplBloque, 0);
  EXPECT_EQ(DameCeldaConex(3, 1, 1)->desplBloque, 1);
}

// Columns are hours, or half hours when medias is 1, so one and a half hours takes three columns
// there. A dot outside parentheses leaves an empty column, and in "2.2" the block after it is
// numbered 3. Inside parentheses a dot becomes a gap marker that belongs to the block before it,
// so "(1.1)" has header "1 1 2". "(21)" joins into a single session of three segments, while "21"
// stays two sessions.
TEST_F(ClavesTest, PatronesConectadosEnLaMatriz) {
  struct Caso {
    const char* sesicon;
    int dias, horas, medias;
    const char* fila;
    const char* cabecera;
  } casos[] = {
      {"2.2", 5, 6, 0, "0:0/2 0:1/2 . 0:0/2 0:1/2 .", "1 1 . 3 3 ."},
      {"(1.1)", 5, 6, 0, "0:0/1 _ 0:0/1 .", "1 1 2 ."},
      {"(21)", 5, 6, 0, "0:0/3 0:1/3 0:2/3 .", "1 1 1 ."},
      {"21", 5, 6, 0, "0:0/2 0:1/2 0:0/1 .", "1 1 2 ."},
      {"1\xBD" "1", 5, 6, 1, "0:0/3 0:1/3 0:2/3 0:0/2 0:1/2 .", "1 1 1 2 2 ."},
      // A block that reaches the last column stays unnumbered.
      {"2", 1, 2, 0, "0:0/2 0:1/2", ". ."},
      {"1", 1, 2, 0, "0:0/1 .", "1 ."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sesicon);
    ReiniciaModelo();
    gNumDias = c.dias;
    gHorasDia = c.horas;
    gMediasHoras = c.medias;
    PonLineaClaves({.sesicon = c.sesicon, .ncon = 1});
    ASSERT_EQ(AsignaClav(), 1);
    // The header text has one token per column, so the width is its number of spaces plus one. "1
    // 1 . 3 3 ." has five spaces and describes six columns.
    const int columnas = static_cast<int>(std::count(c.cabecera, c.cabecera + std::strlen(c.cabecera), ' ')) + 1;
    EXPECT_EQ(DescribeFila(1, 0, columnas), c.fila);
    EXPECT_EQ(DescribeCabecera(1, columnas), c.cabecera);
  }
}

TEST_F(ClavesTest, ConexionFlexiblePruebaOtroOrdenSiNoCabe) {
  PonPersonas();
  const int x = PonLineaClaves({.prof = "P5", .sesicon = "1", .nconflex = 5, .nivel = 1});
  const int y = PonLineaClaves({.prof = "P6", .sesicon = "1", .nconflex = 5, .nivel = 1});
  const int z = PonLineaClaves({.prof = "P0", .sesicon = "1", .nconflex = 5, .nivel = 1});
  // In list order a takes columns 0-1 and b, sharing P0 with z, would land in
  // column 3, wider than the widest level (3 columns): b goes first instead.
  const int a = PonLineaClaves({.prof = "P9", .sesicon = "2", .nconflex = 5, .nivel = 2});
  const int b = PonLineaClaves({.prof = "P0", .sesicon = "1", .nconflex = 5, .nivel = 2});
  ASSERT_EQ(AsignaClav(), 1);
  // In a flexible connection the rows are levels, not lines. The five lines make two rows, and
  // lines of one level sit side by side.
  const TConexion& c = gConexiones[5];
  EXPECT_EQ(c.tipo, TConexion::kFlexible);
  EXPECT_EQ(c.filas, 2);
  EXPECT_EQ(LineasConexion(5), 5);
  EXPECT_EQ(gConexFlex, 1);
  EXPECT_EQ(DescribeFila(5, 0, 4),
            std::to_string(x) + ":0/1 " + std::to_string(y) + ":0/1 " + std::to_string(z) + ":0/1 .");
  EXPECT_EQ(DescribeFila(5, 1, 4),
            std::to_string(b) + ":0/1 " + std::to_string(a) + ":0/2 " + std::to_string(a) + ":1/2 .");
  // Column 0 holds one-column sessions in both rows and forms block 1. Line a spans columns 1 and
  // 2 in the second row, which joins them into block 2 even though y and z are separate above.
  EXPECT_EQ(DescribeCabecera(5, 4), "1 2 2 .");
  for (int l : {x, y, z, a, b}) EXPECT_EQ(gDatosLineas[l].marcaDistribucion, 1) << l;
}

TEST_F(ClavesTest, ConexionFlexibleConservaLasParejasDeUnaConexionNormal) {
  PonPersonas();
  PonLineaClaves({.prof = "P1", .sesicon = "1", .nconflex = 5, .nivel = 1});
  const int p = PonLineaClaves({.prof = "P2", .sesicon = "1", .ncon = 7, .nconflex = 5, .nivel = 1});
  const int q = PonLineaClaves({.prof = "P3", .sesicon = "1", .ncon = 7, .nconflex = 5, .nivel = 2});
  ASSERT_EQ(AsignaClav(), 1);
  // Lines p and q belong to normal connection 7 as well as to flexible connection 5. The first
  // line of level 1 takes column 0, so p goes to column 1 and q has to follow it there although
  // column 0 is free in its own row.
  EXPECT_EQ(ColumnasDeLinea(5, 0, p), std::vector<int>{1});
  EXPECT_EQ(ColumnasDeLinea(5, 1, q), std::vector<int>{1}) << "under its partner, not in column 0";
  // The cell keeps the number of the normal connection, not that of the flexible one whose matrix
  // it is in. Connection 7 also keeps its own list of both lines.
  EXPECT_EQ(DameCeldaConex(5, 1, 1)->conexion, 7);
  EXPECT_EQ(gConexiones[7].tipo, TConexion::kNormal);
  EXPECT_EQ(LineasConexion(7), 2);
}

TEST_F(ClavesTest, UnNivelDeMasDeVeinteLineasLasConservaTodas) {
  // Level 1: lines q0..q21 in columns 0..21. Level 2: r0..r20, then one line
  // sharing a teacher with q21, which cannot go into column 21. No order of
  // the first twenty lines helps, so after every permutation the level is
  // taken in list order at the second strictness; the lines past the
  // twentieth are never dropped.
  constexpr int kLineasNivel = 22;
  constexpr int kConexion = 6;
  // Appends a teacher at the current end of gProfes. The count is passed twice: by reference to be
  // updated and by value as the index, which is fixed before the update.
  auto profe = [](char letra, int i) {
    const std::string abrev = letra + std::to_string(i);
    PonEntidadClaves(gProfes, gNumProfes, gNumProfes, abrev.c_str());
    return abrev;
  };
  std::vector<std::string> abrevs;
  for (int i = 0; i < kLineasNivel; ++i) abrevs.push_back(profe('Q', i));
  for (int i = 0; i + 1 < kLineasNivel; ++i) abrevs.push_back(profe('R', i));
  // Reuses the text of Q21 for the last line of level 2, so it shares a teacher with the line in
  // column 21 of level 1.
  abrevs.push_back(abrevs[kLineasNivel - 1]);
  std::vector<int> nivel1, nivel2;
  for (int i = 0; i < 2 * kLineasNivel; ++i) {
    const int nivel = i < kLineasNivel ? 1 : 2;
    const int l = PonLineaClaves(
        {.prof = abrevs[i].c_str(), .sesicon = "1", .nconflex = kConexion, .nivel = nivel});
    (nivel == 1 ? nivel1 : nivel2).push_back(l);
  }
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(gConexiones[kConexion].filas, 2);
  for (int i = 0; i < kLineasNivel; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ColumnasDeLinea(kConexion, 0, nivel1[i]), std::vector<int>{i});
    // The first 21 lines of level 2 keep their list position. The last one would take column 21,
    // meets its own teacher there, and moves on to column 22.
    const int columna = i + 1 < kLineasNivel ? i : kLineasNivel;
    EXPECT_EQ(ColumnasDeLinea(kConexion, 1, nivel2[i]), std::vector<int>{columna});
    EXPECT_EQ(gDatosLineas[nivel2[i]].marcaDistribucion, 1);
  }
}

TEST_F(ClavesTest, LaDistribucionFijadaSeConserva) {
  PonLineaClaves({.sesicon = "1", .nconflex = 5, .nivel = 1});
  // The type is set before the run, and AsignaClav must not turn it back into kFlexible even
  // though the line asks for a flexible connection.
  gConexiones[5].tipo = TConexion::kFlexibleFijada;
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(gConexiones[5].tipo, TConexion::kFlexibleFijada);
}

TEST_F(ClavesTest, NivelesFueraDeRango) {
  // Rows are counted by levels in use, not up to the highest number: levels 0 and 20 give two
  // rows. Level 21 or kVacio next to level 1 leaves the connection without a matrix.
  // LineasConexion is 2 in every case, so the list of lines is kept even when no matrix is built.
  struct Caso {
    int nivelA, nivelB;
    int filas;  // -1: no matrix
  } casos[] = {
      {1, 2, 2}, {0, 20, 2}, {1, 21, -1}, {1, kVacio, -1}, {-1, 1, 1}, {0, 0, -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.nivelA << ',' << c.nivelB);
    ReiniciaModelo();
    PonLineaClaves({.sesicon = "1", .nconflex = 2, .nivel = c.nivelA});
    PonLineaClaves({.prof = "P1", .sesicon = "1", .nconflex = 2, .nivel = c.nivelB});
    ASSERT_EQ(AsignaClav(), 1);
    EXPECT_EQ(LineasConexion(2), 2);
    if (c.filas < 0) {
      EXPECT_EQ(gConexiones[2].matriz, nullptr);
    } else {
      ASSERT_NE(gConexiones[2].matriz, nullptr);
      EXPECT_EQ(gConexiones[2].filas, c.filas);
    }
  }
}

TEST_F(ClavesTest, NumerosDeConexionFueraDeRangoNoSeUsan) {
  // Usable numbers run from 0 to 999. These lie outside on both sides, including the 16-bit
  // limits, and each is tried as a normal and as a flexible number.
  const int fuera[] = {1000, 29997, -1, -32768, 32767, kIndeterminado};
  for (int n : fuera) {
    PonLineaClaves({.sesicon = "1", .ncon = n});
    PonLineaClaves({.sesicon = "1", .nconflex = n, .nivel = 1});
  }
  const int ultima = PonLineaClaves({.sesicon = "1", .ncon = 999});
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(gConexFlex, 0);
  // Checks every slot below the last, so an out-of-range number that was wrapped or cut down into
  // a valid one would be noticed.
  for (int n = 0; n < gMaxConexiones - 1; ++n) {
    EXPECT_EQ(gConexiones[n].lineas, nullptr) << n;
    EXPECT_EQ(gConexiones[n].matriz, nullptr) << n;
  }
  ASSERT_EQ(LineasConexion(999), 1);
  EXPECT_EQ(gConexiones[999].lineas[0], ultima);
  EXPECT_EQ(LineasConexion(1000), 0);
  EXPECT_EQ(LineasConexion(-1), 0);
}

TEST_F(ClavesTest, CienLineasCabenYLaCientoUnaNo) {
  for (int i = 0; i < gMaxLineasConexion; ++i) PonLineaClaves({.sesicon = "1", .ncon = 9});
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(LineasConexion(9), 100);
  EXPECT_EQ(gConexiones[9].filas, 100);
  EXPECT_TRUE(ui_.messages().empty());

  // The extra line has two sessions, so the later check for 0 can tell a cleared record from a
  // computed one.
  const int otra = PonLineaClaves({.sesi = "11", .sesicon = "1", .ncon = 9});
  ui_.clear();
  // The failing run reports a single error and returns 0. Unlike a failure for lack of memory, it
  // leaves gDatosLineas allocated with zeroed records, and connection 9 keeps the list and matrix
  // of the successful run.
  EXPECT_EQ(AsignaClav(), 0);
  ASSERT_EQ(ui_.messages().size(), 1u);
  const platform::RecordingUi::Event aviso = ui_.messages()[0];
  EXPECT_EQ(aviso.text, platform::cp1252("Demasiadas asignaturas conectadas (mas de 100) en conexión 9"));
  EXPECT_EQ(aviso.caption, gTituloAtencion);
  EXPECT_EQ(aviso.icon, platform::Icon::Error);
  EXPECT_EQ(gDatosLineas[otra].sesiones, 0) << "derived records zeroed";
  EXPECT_EQ(LineasConexion(9), 100) << "the previous lists stay";
  EXPECT_NE(gConexiones[9].matriz, nullptr);
  EXPECT_EQ(gConexionesCopia[9].matriz, nullptr);
  EXPECT_EQ(ui_.lastStatus(), "");
}

// A flexible connection: x alone in level 1, a's two sessions in level 2.
struct ConexionConservable {
  int x, a;
  static constexpr int kConexion = 5;
  ConexionConservable() {
    x = PonLineaClaves({.prof = "P1", .sesicon = "1", .nconflex = kConexion, .nivel = 1});
    a = PonLineaClaves({.prof = "P2", .sesicon = "11", .nconflex = kConexion, .nivel = 2});
  }
  // Moves a's cell of column 0 to column 2, as another arrangement would.
  static void Reordena() {
    // Exchanges whole cells inside the live matrix, moving line a from columns 0 and 1 to columns
    // 1 and 2. It needs an earlier AsignaClav, because the cells do not exist before that.
    std::swap(*DameCeldaConex(kConexion, 1, 0), *DameCeldaConex(kConexion, 1, 2));
  }
};

TEST_F(ClavesTest, UnaDistribucionReordenadaSeConserva) {
  // The second run may keep the arrangement of the first. It does so when nothing changed, and
  // builds a new one when redistribution is asked for, the pattern differs or the old layout now
  // clashes. The teacher case skips the reordering because columns 1 and 2 are also where the
  // rebuilt layout puts line a, so a kept layout could not be told from a new one.
  struct Caso {
    const char* nombre;
    bool reordena;
    std::function<void(const ConexionConservable&)> cambia;
    std::vector<int> columnasDeA;
  } casos[] = {
      {"sin cambios", true, [](const auto&) {}, {1, 2}},
      {"a redistribuir", true, [](const auto&) { gConexionRedistribuir = 5; }, {0, 1}},
      {"otro patron", true, [](const auto& m) { std::strcpy(gLineas[m.a].SESICON, "111"); },
       {0, 1, 2}},
      // The kept arrangement would put x and a, now of one teacher, at once.
      {"mismo profesor", false, [](const auto& m) { std::strcpy(gLineas[m.a].PROF, "P1"); },
       {1, 2}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ReiniciaModelo();
    PonPersonas();
    const ConexionConservable m;
    ASSERT_EQ(AsignaClav(), 1);
    // Confirms the starting layout, so that columns 1 and 2 later can come only from the swap or
    // from a rebuild.
    ASSERT_EQ(ColumnasDeLinea(5, 1, m.a), (std::vector<int>{0, 1}));
    if (c.reordena) ConexionConservable::Reordena();
    c.cambia(m);
    ASSERT_EQ(AsignaClav(), 1);
    // Withdraws the request so the next case does not start with a redistribution pending.
    gConexionRedistribuir = kVacio;
    EXPECT_EQ(ColumnasDeLinea(5, 1, m.a), c.columnasDeA);
    EXPECT_EQ(ColumnasDeLinea(5, 0, m.x), std::vector<int>{0});
    EXPECT_EQ(gConexionesCopia[5].matriz, nullptr) << "the copy is dropped";
  }
}

TEST_F(ClavesTest, ConflictoColumnaConex) {
  struct Datos {
    int profe, aula, ncon;
  } lineas[] = {
      {1, kVacio, kVacio}, {1, kVacio, kVacio}, {2, 3, kVacio}, {9, kVacio, 7},
      {2, kVacio, 7},      {8, kVacio, 8},      {9, kVacio, 8}, {6, kVacio, 10},
      {4, 3, kVacio},      {kVacio, kVacio, kVacio}, {kVacio, kVacio, kVacio},
  };
  // Resolved indices are written straight into the lines and the connection is assembled by hand,
  // without AsignaClav. That allows clashes inside one column that the normal distribution would
  // try to avoid.
  const int n = static_cast<int>(std::size(lineas));
  for (int i = 0; i < n; ++i) {
    gLineas[i].ID = i;
    gLineas[i].IdProfe = lineas[i].profe;
    gLineas[i].IdAula = lineas[i].aula;
    gLineas[i].NCON = static_cast<std::int16_t>(lineas[i].ncon);
  }
  gNumLineas = n;
  TConexion& c = gConexiones[4];
  c.tipo = TConexion::kFlexible;
  c.filas = 1;
  c.columnas = 2;
  c.lineas = static_cast<std::int32_t*>(ReservaMemoriaModelo((n + 1) * sizeof(std::int32_t)));
  c.matriz = static_cast<TCeldaConex*>(ReservaMemoriaModelo(5 * sizeof(TCeldaConex)));
  ASSERT_TRUE(c.lineas && c.matriz);
  for (int i = 0; i < n; ++i) c.lineas[i] = i;
  // The list of lines ends in -1, which is why one more entry than n was reserved.
  c.lineas[n] = -1;
  for (int k = 0; k < 5; ++k) IniciaCeldaConex(c.matriz + k);

  struct Caso {
    int enCelda, linea, esperado;
  } casos[] = {
      {0, 1, 1},  // no normal connections: the same teacher
      {0, 2, 0},
      {2, 8, 1},  // the same room
      {9, 10, 0}, // no teacher is not a shared teacher
      {3, 2, 1},  // a partner of the cell's line (4) shares teacher 2
      {3, 0, 0},
      {2, 3, 1},  // a partner of the asked line shares teacher 2
      {3, 4, 0},  // partners of one normal connection
      {5, 3, 1},  // 6 (connection 8) and 3 (connection 7) share teacher 9
      {7, 3, 0},
      {0, 0, 0},  // a line is no conflict with itself
  };
  for (const Caso& k : casos) {
    c.matriz[0].linea = k.enCelda;
    EXPECT_EQ(ConflictoColumnaConex(4, k.linea, 0), k.esperado) << k.enCelda << " / " << k.linea;
  }
  c.matriz[0].linea = 0;
  EXPECT_EQ(ConflictoColumnaConex(4, 1, 1), 0) << "an empty column";
  EXPECT_EQ(ConflictoColumnaConex(4, 1, 2), 0) << "past the columns";
  EXPECT_EQ(ConflictoColumnaConex(4, 1, -1), 0);
  EXPECT_EQ(ConflictoColumnaConex(1000, 1, 0), 0);
  EXPECT_EQ(ConflictoColumnaConex(4, gMaxLineas, 0), 0);
}

// ---- out of memory ----

int gLlamadasHastaFalloClaves = 0;
void* FallaEnLaLlamadaNClaves(std::size_t bytes) {
  // The counter reaches zero once, so exactly one call fails. Later calls take it below zero and
  // succeed, which exercises the clean-up after a single failure.
  if (--gLlamadasHastaFalloClaves == 0) return nullptr;
  return std::calloc(1, bytes);
}

TEST_F(ClavesTest, SinMemoriaAvisaYDevuelveCero) {
  int llamadas = 0;
  // Makes the nth allocation fail, for n = 1, 2 and so on, until a run gets through. The limit of
  // 50 keeps a run that never succeeds from looping for ever.
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 50) << "key resolution should succeed long before";
    ReiniciaModelo();
    PonLineaClaves({.sesicon = "2", .ncon = 3});
    PonLineaClaves({.prof = "P1", .sesicon = "11", .ncon = 3});
    PonLineaClaves({.sesicon = "1", .nconflex = 4, .nivel = 1});
    PonLineaClaves({.prof = "P2", .sesicon = "1", .nconflex = 4, .nivel = 2});
    ASSERT_EQ(AsignaClav(), 1);  // the matrices a second run copies first
    // Drops the derived array so that the second run has to allocate it again. That makes it the
    // first allocation, the one expected to give the message ending in 1.
    LiberaDatosLineas();
    ui_.clear();
    gLlamadasHastaFalloClaves = n;
    FijaAsignadorModelo(FallaEnLaLlamadaNClaves);
    const int resultado = AsignaClav();
    FijaAsignadorModelo(nullptr);
    if (resultado == 1) {
      // The run with n succeeds because it makes fewer than n allocations. Success at n = 8
      // therefore means seven calls, which is 1 + 2 + 2 + 2.
      llamadas = n - 1;
      EXPECT_TRUE(ui_.messages().empty());
      break;
    }
    SCOPED_TRACE(n);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text,
              n == 1 ? "MEMORIA INSUFICIENTE EN ASIGNACLAV 1" : "MEMORIA INSUFICIENTE EN ASIGNACLAV 2");
    EXPECT_EQ(gDatosLineas, nullptr);
    EXPECT_EQ(gConexionesCopia[3].matriz, nullptr);
    EXPECT_EQ(gConexionesCopia[4].matriz, nullptr);
    EXPECT_EQ(ui_.lastStatus(), "");
    EXPECT_TRUE(CursorNormal(ui_));
  }
  // The derived array, two copies, two lists and two matrices.
  EXPECT_EQ(llamadas, 7);
}

// ---- hours and time frames ----

void PonHora(int marco, int fila, const char* inicio, const char* duracion) {
  // The texts are stored together with their lengths, so both must be set as a pair.
  TFilaHoras& h = gTablaHoras[marco][fila];
  std::strcpy(h.inicio, inicio);
  h.longInicio = static_cast<std::uint8_t>(std::strlen(inicio));
  std::strcpy(h.duracion, duracion);
  h.longDuracion = static_cast<std::uint8_t>(std::strlen(duracion));
}

TEST_F(ClavesTest, TablaDeHoras) {
  // Blanks in a start time are read as zeros: " 8: 5" becomes "08:05", which is 8 * 60 + 5 = 485
  // minutes. A duration that is empty, zero, negative, not a number or too large is replaced by
  // 60, in the text as well as in the value. " 30 " is valid and keeps its blanks. An unreadable
  // start keeps its text but counts as minute 0.
  struct Caso {
    const char *inicio, *duracion;
    const char* inicioLeido;
    int minuto;
    const char* duracionLeida;
    int minutos;
  } casos[] = {
      {"08:30", "45", "08:30", 510, "45", 45},
      {" 8: 5", "90", "08:05", 485, "90", 90},
      {"", "", "00:00", 0, "60", 60},
      {"09:00", "0", "09:00", 540, "60", 60},
      {"09:00", "000", "09:00", 540, "60", 60},
      {"09:00", " 30 ", "09:00", 540, " 30 ", 30},
      {"ab:cd", "x1", "ab:cd", 0, "60", 60},
      {"10:00", "-5", "10:00", 600, "60", 60},
      {"10:00", "99999999999", "10:00", 600, "60", 60},
  };
  const int n = static_cast<int>(std::size(casos));
  // Alternates between the two frames so that both halves of the hour table are read.
  for (int i = 0; i < n; ++i) PonHora(i % 2, i, casos[i].inicio, casos[i].duracion);
  ASSERT_EQ(AsignaClav(), 1);
  for (int i = 0; i < n; ++i) {
    const Caso& c = casos[i];
    const TFilaHoras& h = gTablaHoras[i % 2][i];
    SCOPED_TRACE(i);
    EXPECT_STREQ(h.inicio, c.inicioLeido);
    EXPECT_EQ(h.longInicio, std::strlen(c.inicioLeido));
    EXPECT_EQ(h.minutoInicio, c.minuto);
    EXPECT_STREQ(h.duracion, c.duracionLeida);
    EXPECT_EQ(h.longDuracion, std::strlen(c.duracionLeida));
    EXPECT_EQ(h.minutosDuracion, c.minutos);
  }
}

// Sets up two time frames, with one group in each so that both count as used. Whole hours use the
// even rows, so consecutive hours are rows 0, 2 and 4.
class DosMarcosTest : public ClavesTest {
 protected:
  void SetUp() override {
    ClavesTest::SetUp();
    gDosMarcos = 1;
    PonGrupo(0, "G0", "", "", 0);
    PonGrupo(1, "G1", "", "", 1);
    PonHora(0, 0, "08:00", "60");
    PonHora(0, 2, "09:00", "60");
    PonHora(0, 4, "10:00", "60");
    PonHora(1, 0, "08:30", "60");
    PonHora(1, 2, "09:10", "20");  // inside row 2 of frame 0
    PonHora(1, 4, "10:00", "60");
    // The remaining rows all start at 23:00, far from the morning hours under test, so they cannot
    // overlap rows 0, 2 and 4.
    for (int f = 0; f < gCapasOcupacion; ++f)
      for (int r = 6; r < kFilasHoras; ++r) PonHora(f, r, "23:00", "60");
  }
};

TEST_F(DosMarcosTest, SolapesSimetricos) {
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(gMarcosUsados[0], 1);
  EXPECT_EQ(gMarcosUsados[1], 1);
  // An overlap needs shared time: 8:00-9:00 meets 8:30-9:30, but 10:00-11:00 does not meet
  // 8:30-9:30. Row 2 of frame 0 meets two rows of frame 1, so equal row numbers are not enough to
  // decide.
  struct Caso {
    int ra, rb, solape;  // row ra of frame 0 against row rb of frame 1
  } casos[] = {
      {0, 0, 1}, {2, 0, 1}, {2, 2, 1}, {4, 4, 1}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0},
      {1, 1, 0},  // whole-hour mode: odd rows are never marked
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(gSolapeMarcos[0][1][c.ra][c.rb], c.solape) << c.ra << ',' << c.rb;
    EXPECT_EQ(gSolapeMarcos[1][0][c.rb][c.ra], c.solape) << c.rb << ',' << c.ra;
  }
  // Compares the whole table with its mirror image, including the frames against themselves, since
  // callers may pass the two sides in either order.
  for (int fa = 0; fa < 2; ++fa)
    for (int fb = 0; fb < 2; ++fb)
      for (int i = 0; i < kFilasHoras; ++i)
        for (int j = 0; j < kFilasHoras; ++j)
          ASSERT_EQ(gSolapeMarcos[fa][fb][i][j], gSolapeMarcos[fb][fa][j][i]) << fa << fb << i << j;
}

TEST_F(DosMarcosTest, MarcoDeLaLineaYMarcosUsados) {
  PonGrupo(2, "G7", "", "", 7);  // a frame out of range counts as frame 0
  const int l0 = PonLineaClaves({.grup = "G0"});
  const int l1 = PonLineaClaves({.grup = "G1"});
  const int l2 = PonLineaClaves({.grup = "G7"});
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(gDatosLineas[l0].marco, 0);
  EXPECT_EQ(gDatosLineas[l1].marco, 1);
  EXPECT_EQ(gDatosLineas[l2].marco, 0);

  // Group G7 counts as frame 0, so both it and G0 must go before that frame is unused. The overlap
  // of the two first rows, 1 while both frames are in use, is then expected to be cleared.
  gGrupos[0].ID = kVacio;  // no group in use in frame 0 any more
  gGrupos[2].ID = kVacio;
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(gMarcosUsados[0], 0);
  EXPECT_EQ(gMarcosUsados[1], 1);
  EXPECT_EQ(gSolapeMarcos[0][1][0][0], 0);
}

TEST_F(DosMarcosTest, PruebasDeMismaHora) {
  ASSERT_EQ(AsignaClav(), 1);
  // Positions run on across the days: 14 is row 2 again on another day, while -1 means not placed.
  // Sessions 0 and 3 are identical, which gives a match within one frame.
  struct Sesion {
    int marco, posicion;
  } sesiones[] = {{0, 2}, {1, 2}, {1, 14}, {0, 2}, {0, -1}, {1, 4}};
  for (int i = 0; i < static_cast<int>(std::size(sesiones)); ++i) {
    gSesiones[i].marco = static_cast<char>(sesiones[i].marco);
    gSesiones[i].posicion = sesiones[i].posicion;
  }
  // Frame 0 row 2 (9:00-10:00) against frame 1 row 2 (9:10-9:30) and row 4 (10:00).
  EXPECT_EQ(MismaHora(0, 1), 1);
  EXPECT_EQ(MismaHora(1, 0), 1);
  EXPECT_EQ(MismaHora(0, 2), 0) << "another day";
  EXPECT_EQ(MismaHora(0, 3), 1);
  EXPECT_EQ(MismaHora(0, 5), 0);
  EXPECT_EQ(MismaHora(0, 4), 0) << "unplaced";
  EXPECT_EQ(MismaHora(4, 4), 0) << "unplaced";
  EXPECT_EQ(MismaHora(0, gMaxSesiones), 0);
  // The third argument is the position tried for the first session, whose stored one is ignored.
  // The second session uses its own position, so it must be placed: session 4 works as the first
  // argument but not as the second.
  EXPECT_EQ(CoincideHora(0, 2, 2), 1) << "the day is not compared";
  EXPECT_EQ(CoincideHora(0, 3, 14), 1);
  EXPECT_EQ(CoincideHora(0, 5, 2), 0);
  EXPECT_EQ(CoincideHora(4, 1, 2), 1) << "a needs no position";
  EXPECT_EQ(CoincideHora(0, 4, 2), 0);
  EXPECT_EQ(CoincideHora(0, 1, -1), 0);
  // Takes frame and row for each side. Different frames are looked up in the overlap table, while
  // within one frame just the same row matches. A row or frame out of range gives 0.
  EXPECT_EQ(CoincidenHoras(0, 2, 1, 2), 1);
  EXPECT_EQ(CoincidenHoras(1, 0, 0, 2), 1);
  EXPECT_EQ(CoincidenHoras(0, 2, 0, 2), 1);
  EXPECT_EQ(CoincidenHoras(0, 2, 0, 3), 0);
  EXPECT_EQ(CoincidenHoras(0, 50, 1, 2), 0);
  EXPECT_EQ(CoincidenHoras(5, 2, 1, 2), 0);
  gDosMarcos = 0;
  EXPECT_EQ(CoincidenHoras(0, 2, 1, 2), 1) << "one frame: equal rows";
  EXPECT_EQ(CoincidenHoras(0, 2, 1, 4), 0);
  EXPECT_EQ(MismaHora(0, 1), 1);
  EXPECT_EQ(MismaHora(0, 5), 0);
}

// ---- teacher allocation of '*' sessions ----

TEST_F(ClavesTest, EnlazaAsigProf) {
  PonNomAsigClaves(0, "LEN");
  PonGrupo(0, "1A", "ESO", "1");
  PonLineaClaves({.asig = "LEN", .grup = "1A", .prof = "*"});
  PonLineaClaves({.asig = "LEN", .grup = "1A", .prof = "P7"});
  ASSERT_EQ(AsignaClav(), 1);
  TAsigProf& fila = gAsigProf[1];
  fila.ID = 1;
  fila.IdAsig = 0;
  std::strcpy(fila.NIVEL, "ESO");
  std::strcpy(fila.CURSO, "1");
  fila.IdProfes[0] = 5;
  fila.IdProfes[1] = 7;
  gNumAsigProf = 2;

  // The session is linked when it is placed, its teacher is "*", it has not been reassigned and
  // its line is valid and also "*". A missing chosen teacher does not stop the link to row 1, but
  // nothing is counted.
  struct Caso {
    const char* nombre;
    std::function<void(TSesion&)> ajusta;
    int filaEsperada, usados1;
  } casos[] = {
      {"enlaza y cuenta", [](TSesion&) {}, 1, 1},
      {"sin colocar", [](TSesion& s) { s.posicion = -1; }, kVacio, 0},
      {"reasignada", [](TSesion& s) { s.profeReasig = 2; }, kVacio, 0},
      {"profesor fijo", [](TSesion& s) { s.profe = 3; }, kVacio, 0},
      {"sin linea", [](TSesion& s) { s.linea = kVacio; }, kVacio, 0},
      {"linea fuera", [](TSesion& s) { s.linea = gMaxLineas; }, kVacio, 0},
      {"linea sin '*'", [](TSesion& s) { s.linea = 1; }, kVacio, 0},
      {"sin elegido", [](TSesion& s) { s.profeElegido = kVacio; }, 1, 0},
      {"grupo fuera", [](TSesion&) { gLineas[0].IdGrupo = 5000; }, kVacio, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The expected counts start from zero in every case, so this call has to clear gruposUsados
    // along with the sessions. The group index is restored separately because the last case
    // changes the line itself.
    VaciaSesiones(0);
    gLineas[0].IdGrupo = 0;
    TSesion& s = gSesiones[3];
    s.filaAsigProf = kVacio;
    s.linea = 0;
    s.profe = kIndeterminado;
    s.profeElegido = 7;
    s.posicion = 4;
    c.ajusta(s);
    EnlazaAsigProf(3);
    EXPECT_EQ(s.filaAsigProf, c.filaEsperada);
    EXPECT_EQ(fila.gruposUsados[1], c.usados1);
    EXPECT_EQ(fila.gruposUsados[0], 0);
    EXPECT_EQ(fila.gruposUsados[2], 0) << "an empty column is no teacher";
  }

  // An earlier session of the same line and teacher lends its row.
  VaciaSesiones(0);
  gSesiones[1].linea = 0;
  gSesiones[1].profeElegido = 7;
  // Row 42 is not the one a search would find, which is row 1, so getting 42 shows that it was
  // taken from session 1. The usage count stays at 0, since a borrowed row is not counted again.
  gSesiones[1].filaAsigProf = 42;
  gSesiones[3] = gSesiones[1];
  gSesiones[3].profe = kIndeterminado;
  gSesiones[3].posicion = 4;
  gSesiones[3].filaAsigProf = kVacio;
  EnlazaAsigProf(3);
  EXPECT_EQ(gSesiones[3].filaAsigProf, 42);
  EXPECT_EQ(fila.gruposUsados[1], 0);
  // Indices just outside the session array must be ignored; there is no result to compare, so
  // these calls pass by returning normally.
  EnlazaAsigProf(-1);
  EnlazaAsigProf(gMaxSesiones);
}

}  // namespace
