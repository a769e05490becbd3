// The teacher-group-subject cross table over lines in memory: which line a
// cell shows, the cycling through the lines of one cell, the colours, new
// lines and dragging.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dataentry/datos/cruce_pga.h"
#include "engine/modelo_fixture.h"

namespace {

using pga::Cruce;

// Five lines over two teachers, two groups and two subjects, shared by the tests below. Cells are
// counted from 1 because row 0 and column 0 are headers, so with teachers down and groups across,
// id 0 sits at 1 and cell (2, 1) is PB with 1A.
class CrucePgaTest : public ModeloTest {
 protected:
  // The order matters: Linea copies the abbreviations of the subject, group and teacher it is
  // given, so those must be filled first.
  void SetUp() override {
    ModeloTest::SetUp();
    Entidad(gProfes, 0, "PA");
    Entidad(gProfes, 1, "PB");
    Entidad(gGrupos, 0, "1A");
    Entidad(gGrupos, 1, "2A");
    Asig(0, "MAT", 0x0000FF);
    Asig(1, "LEN", 0x00FF00);
    gNumProfes = gNumGrupos = gNumNomAsig = 2;
    Linea(0, 0, 0, 0);                      // MAT 1A PA
    Linea(1, 1, 0, 0);                      // LEN 1A PA: same cell, later
    Linea(2, 0, 1, 1).NCON = 12;            // MAT 2A PB
    Linea(3, 1, 1, kIndeterminado);         // LEN 2A *
    Linea(4, 1, 0, 1).NCON = 12;            // LEN 1A PB
    std::strcpy(gLineas[0].NHORAS, "3");
  }

  static void Entidad(TEntidad* array, int id, const char* abrev) {
    array[id].ID = id;
    std::strcpy(array[id].ABREV, abrev);
  }
  static void Asig(int id, const char* abrev, std::int32_t fondo) {
    gNomAsig[id].ID = id;
    std::strcpy(gNomAsig[id].ABREV, abrev);
    gNomAsig[id].COLORFONDO = fondo;
    gNomAsig[id].COLORFUENT = 0x111111;
  }
  // Writes slot i with both the ids and their texts, and returns a reference so the caller can set
  // NCON after it has been reset to kVacio. An existing slot is overwritten.
  static TLineaAsig& Linea(int i, int asig, int grupo, int profe) {
    TLineaAsig& l = gLineas[i];
    l.ID = i;
    l.IdAsig = asig;
    l.IdGrupo = grupo;
    l.IdProfe = profe;
    std::strcpy(l.ASIG, gNomAsig[asig].ABREV);
    std::strcpy(l.GRUP, gGrupos[grupo].ABREV);
    // kIndeterminado stands for no particular teacher, so it must not be used as an index into
    // gProfes.
    std::strcpy(l.PROF, profe == kIndeterminado ? "*" : gProfes[profe].ABREV);
    l.NCON = kVacio;
    // The count only grows: it covers the highest slot written, whatever order the slots are
    // filled in.
    gNumLineas = std::max(gNumLineas, i + 1);
    return l;
  }
  static pga::Listas Listas() { return {{0, 1}, {0, 1}, {0, 1}, {}}; }

  // Builds the cross from the lines as they are at the call, so a test that needs other lines has
  // to write them first.
  Cruce Montado(char filas = 'P', char columnas = 'G') {
    Cruce c;
    c.Monta(filas, columnas, Listas());
    return c;
  }
};

TEST_F(CrucePgaTest, DosLineasEnUnaCeldaLaUltimaSeVeYOtraAsigLasRecorre) {
  Cruce c = Montado();
  EXPECT_EQ(c.LineaCelda(1, 1), 1);
  EXPECT_EQ(c.TextoCelda(1, 1), "LEN");
  EXPECT_EQ(c.Coincidentes(1, 1), 2);
  // The last two arguments are the active cell; here it is the cell asked about, and it holds more
  // than one line.
  const pga::Colores activa = c.ColoresCelda(1, 1, 1, 1);
  EXPECT_EQ(activa.fondo, pga::kGris);
  EXPECT_EQ(activa.texto, pga::kAmarillo);
  c.OtraLineaCelda(1, 1);
  EXPECT_EQ(c.LineaCelda(1, 1), 0);
  c.OtraLineaCelda(1, 1);
  EXPECT_EQ(c.LineaCelda(1, 1), 1);
}

TEST_F(CrucePgaTest, UnaSolaLineaAlternaConLaCeldaVacia) {
  Cruce c = Montado();
  ASSERT_EQ(c.LineaCelda(2, 2), 2);
  // With a single line the cycle has two stops, the line and the empty cell. The other tests use
  // this to empty a cell while its line stays in gLineas.
  c.OtraLineaCelda(2, 2);
  EXPECT_EQ(c.LineaCelda(2, 2), kVacio);
  // Empty but with a line to show: still grey and yellow.
  EXPECT_EQ(c.ColoresCelda(2, 2, 2, 2).fondo, pga::kGris);
  c.OtraLineaCelda(2, 2);
  EXPECT_EQ(c.LineaCelda(2, 2), 2);
}

TEST_F(CrucePgaTest, UnEjeNoPuedeMostrarLaClaseDelOtro) {
  Cruce c = Montado();
  EXPECT_FALSE(c.CambiaFilas('G'));
  EXPECT_EQ(c.Filas(), 'P');
  // Rows move from teachers to subjects, which leaves teachers as the third class, the one written
  // inside the cells. Columns then cannot take subjects either.
  EXPECT_TRUE(c.CambiaFilas('A'));
  EXPECT_EQ(c.Tercera(), 'P');
  EXPECT_FALSE(c.CambiaColumnas('A'));
  EXPECT_EQ(c.Columnas(), 'G');
}

TEST_F(CrucePgaTest, ElProfesorAsteriscoSoloApareceSinProfesoresEnLosEjes) {
  Cruce profesGrupos = Montado('P', 'G');
  for (int f = 1; f <= profesGrupos.NumFilas(); ++f)
    for (int col = 1; col <= profesGrupos.NumColumnas(); ++col) EXPECT_NE(profesGrupos.LineaCelda(f, col), 3);
  Cruce gruposAsig = Montado('G', 'A');
  EXPECT_EQ(gruposAsig.LineaCelda(2, 2), 3);
  EXPECT_EQ(gruposAsig.TextoCelda(2, 2), "*");
}

TEST_F(CrucePgaTest, LaConexionDeLaCeldaActivaSeIluminaYLasDemasTomanSusColores) {
  Cruce c = Montado();
  ASSERT_EQ(c.LineaCelda(2, 1), 4);  // PB 1A, NCON 12
  const pga::Colores conectada = c.ColoresCelda(2, 1, 2, 2);
  EXPECT_EQ(conectada.fondo, pga::kNegro);
  EXPECT_EQ(conectada.texto, pga::kBlanco);
  const pga::Colores otra = c.ColoresCelda(1, 1, 2, 2);
  EXPECT_EQ(otra.fondo, 0x00FF00);  // LEN's colour
}

TEST_F(CrucePgaTest, LasListasSeMidenPorLosDatos) {
  pga::Listas listas{{}, {0, 1}, {0, 1}, {}};
  for (int id = 0; id < 1200; ++id) {
    Asig(id, ("A" + std::to_string(id)).c_str(), 0);
    listas.asig.push_back(id);
  }
  gNumNomAsig = 1200;
  // Comes after the loop because it copies the abbreviation of subject 1150. Ids start at 0 and
  // rows at 1, so the line lands in row 1151.
  Linea(5, 1150, 1, 0);
  Cruce c;
  c.Monta('A', 'G', listas);
  EXPECT_EQ(c.NumFilas(), 1200);
  EXPECT_EQ(c.CabeceraFila(1151), "A1150");
  EXPECT_EQ(c.LineaCelda(1151, 2), 5);
  EXPECT_EQ(c.LineaCelda(1201, 1), kVacio);
  c.PonerLineaCelda(7, 1201, 1);  // outside: nothing
  // The write past the end must not spill into the last real row.
  EXPECT_EQ(c.LineaCelda(1200, 1), kVacio);
}

TEST_F(CrucePgaTest, UnaLineaNuevaNecesitaLaTerceraClaseYUnaRanuraLibre) {
  Cruce c = Montado();
  c.OtraLineaCelda(2, 2);  // empty the cell of PB 2A
  const auto libre = [] { return 9; };
  // The axes give teacher and group, so the text passed is the subject; without it there is no
  // line, even with a slot free.
  EXPECT_EQ(c.NuevaLinea(2, 2, "", libre), -1);
  EXPECT_EQ(c.NuevaLinea(2, 2, "LEN", [] { return -1; }), -1);
  EXPECT_EQ(c.LineaCelda(2, 2), kVacio);
  ASSERT_EQ(c.NuevaLinea(2, 2, "LEN", libre), 9);
  EXPECT_EQ(gLineas[9].ID, 9);
  EXPECT_STREQ(gLineas[9].PROF, "PB");
  EXPECT_STREQ(gLineas[9].GRUP, "2A");
  EXPECT_STREQ(gLineas[9].ASIG, "LEN");
  // The count jumps from 5 to 10 because it must reach past slot 9; the slots between stay unused.
  EXPECT_EQ(gNumLineas, 10);
  EXPECT_EQ(c.LineaCelda(2, 2), 9);
  EXPECT_EQ(c.NuevaLinea(2, 2, "MAT", libre), -1);  // the cell holds a line now
}

TEST_F(CrucePgaTest, ArrastrarLlevaLaLineaEnSuRanuraAlDestino) {
  Cruce c = Montado();
  c.OtraLineaCelda(1, 1);  // show line 0 (MAT 1A PA)
  ASSERT_EQ(c.LineaCelda(1, 1), 0);
  c.OtraLineaCelda(2, 2);  // empty the target
  // The line keeps slot 0 and takes teacher and group from the target, as text and as ids. Subject
  // and hours travel with it unchanged.
  ASSERT_TRUE(c.Arrastra(1, 1, 2, 2));
  EXPECT_EQ(c.LineaCelda(2, 2), 0);
  EXPECT_STREQ(gLineas[0].PROF, "PB");
  EXPECT_STREQ(gLineas[0].GRUP, "2A");
  EXPECT_STREQ(gLineas[0].ASIG, "MAT");
  EXPECT_STREQ(gLineas[0].NHORAS, "3");
  EXPECT_EQ(gLineas[0].IdProfe, 1);
  EXPECT_EQ(gLineas[0].IdGrupo, 1);
  // The source shows the other line of PA and 1A.
  EXPECT_EQ(c.LineaCelda(1, 1), 1);
}

TEST_F(CrucePgaTest, ArrastrarAUnaCabeceraOSobreSiMismaNoHaceNada) {
  Cruce c = Montado();
  const TLineaAsig antes = gLineas[1];
  EXPECT_FALSE(c.Arrastra(1, 1, 0, 2));
  EXPECT_FALSE(c.Arrastra(1, 1, 2, 0));
  EXPECT_FALSE(c.Arrastra(1, 1, 1, 1));
  // The whole record is compared, so a refused drag may not alter even a field the cross does not
  // show.
  EXPECT_EQ(std::memcmp(&antes, &gLineas[1], sizeof antes), 0);
  EXPECT_EQ(c.LineaCelda(1, 1), 1);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only groups the clipboard tests under a suite name of their own.
class CrucePgaEdicionTest : public CrucePgaTest {};

TEST_F(CrucePgaEdicionTest, CortarYPegarLlevanLaLineaAOtraCelda) {
  Cruce c = Montado();
  TLineaAsig deposito{};
  // Cutting copies the line out, frees its slot and lets the cell fall back to another line that
  // matches it.
  c.Cortar(1, 1, deposito);  // line 1 (LEN 1A PA)
  EXPECT_STREQ(deposito.ASIG, "LEN");
  EXPECT_EQ(gLineas[1].ID, kVacio);
  EXPECT_EQ(gLineas[1].NCON, kVacio);
  EXPECT_EQ(c.LineaCelda(1, 1), 0);  // the other line of PA and 1A
  c.OtraLineaCelda(2, 2);           // PB 2A holds line 2 alone: now empty
  // The slot offered is the one the cut has just freed. The held line still says PA and 1A, and
  // the target cell replaces both.
  const int nueva = c.Pegar(2, 2, deposito, [] { return 1; });
  ASSERT_EQ(nueva, 1);
  EXPECT_EQ(gLineas[1].ID, 1);
  EXPECT_STREQ(gLineas[1].PROF, "PB");
  EXPECT_STREQ(gLineas[1].GRUP, "2A");
  EXPECT_STREQ(gLineas[1].ASIG, "LEN");
  EXPECT_EQ(c.LineaCelda(2, 2), 1);
}

TEST_F(CrucePgaEdicionTest, CopiarDejaLaLineaYBorrarLaLiberaSinRellenar) {
  Cruce c = Montado();
  TLineaAsig deposito{};
  c.Copiar(1, 1, deposito);
  EXPECT_STREQ(deposito.ASIG, "LEN");
  EXPECT_EQ(gLineas[1].ID, 1);
  c.Borrar(1, 1, deposito);
  EXPECT_EQ(deposito.ASIG[0], '\0');
  EXPECT_EQ(gLineas[1].ID, kVacio);
  EXPECT_EQ(c.LineaCelda(1, 1), kVacio);  // not refilled with line 0
  EXPECT_EQ(c.Pegar(1, 1, deposito, [] { return 1; }), -1);  // nothing held
  c.Copiar(2, 2, deposito);
  // The holder is full this time and the cell empty, so the missing slot alone makes the paste
  // fail.
  EXPECT_EQ(c.Pegar(1, 1, deposito, [] { return -1; }), -1);  // no free slot
  EXPECT_EQ(c.LineaCelda(1, 1), kVacio);
}

}  // namespace
