#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/busqueda.h"
#include "engine/modelo.h"
#include "modelo_fixture.h"

namespace {

void PonEntidad(TEntidad* array, int& cuenta, int i, const char* abrev) {
  array[i].ID = i;
  std::strcpy(array[i].ABREV, abrev);
  cuenta = std::max(cuenta, i + 1);
}

void PonNomAsig(int i, const char* abrev) {
  gNomAsig[i].ID = i;
  std::strcpy(gNomAsig[i].ABREV, abrev);
  gNumNomAsig = std::max(gNumNomAsig, i + 1);
}

struct DatosLinea {
  const char *asig, *grup, *prof;
  int idAsig, idGrupo, idProfe, ncon;
};

void PonLinea(int i, const DatosLinea& d) {
  TLineaAsig& l = gLineas[i];
  l.ID = i;
  std::strcpy(l.ASIG, d.asig);
  std::strcpy(l.GRUP, d.grup);
  std::strcpy(l.PROF, d.prof);
  l.IdAsig = d.idAsig;
  l.IdGrupo = d.idGrupo;
  l.IdProfe = d.idProfe;
  l.NCON = static_cast<std::int16_t>(d.ncon);
  gNumLineas = std::max(gNumLineas, i + 1);
}

class BusquedaTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    // Slot 3 stays empty; slot 4 repeats slot 0.
    PonEntidad(gGrupos, gNumGrupos, 0, "1ESOA");
    PonEntidad(gGrupos, gNumGrupos, 1, "1ESOB");
    PonEntidad(gGrupos, gNumGrupos, 2, "2ESOA");
    PonEntidad(gGrupos, gNumGrupos, 4, "1ESOA");
    PonEntidad(gGrupos, gNumGrupos, 5, "3*A");
    PonEntidad(gProfes, gNumProfes, 0, "ANA");
    PonEntidad(gProfes, gNumProfes, 1, "LUIS");
    PonNomAsig(0, "MAT");
    PonNomAsig(1, "LEN");
    PonNomAsig(2, "QUI");
    PonNomAsig(3, "MAT");
  }
};

TEST_F(BusquedaTest, BuscaEntidad) {
  struct Caso {
    const char* abrev;
    int salta;
    int esperado;
  } casos[] = {
      {"1ESOB", -1, 1},
      {"1ESOA", -1, 0},
      {"1ESOA", 0, 4},        // a duplicate of record 0
      {"1ESOB", 1, kVacio},   // its only record skipped: no duplicate
      {"1esob", -1, kVacio},  // case matters
      {"", -1, kVacio},
      {"4ESO", -1, kVacio},
      {"*", -1, kIndeterminado},
      {"1ESO*", -1, kIndeterminado},
      {"*ESOB", 1, kIndeterminado},  // the wildcard test skips nothing
      {"*BACH", -1, kVacio},
      {"3*A", -1, 5},         // exact match before any wildcard
      {"3*A", 5, kIndeterminado},
      {"1ESOAX", -1, kVacio},
      {"1ESOA12345X", -1, kVacio},  // longer than any abbreviation: never cut to fit
  };
  for (const Caso& c : casos)
    EXPECT_EQ(BuscaEntidad(gGrupos, gNumGrupos, c.abrev, c.salta), c.esperado) << c.abrev << " " << c.salta;
}

TEST_F(BusquedaTest, BuscaEntidadRecorreLaCuentaDada) {
  const int dos = 2;  // the groups beyond the first two are not seen
  EXPECT_EQ(BuscaEntidad(gGrupos, dos, "1ESOB", -1), 1);
  EXPECT_EQ(BuscaEntidad(gGrupos, dos, "2ESOA", -1), kVacio);
  EXPECT_EQ(BuscaEntidad(gProfes, gNumProfes, "LUIS", -1), 1);
  // Each call scans its own count: nothing is left over from the one before.
  EXPECT_EQ(BuscaEntidad(gGrupos, gNumGrupos, "2ESOA", -1), 2);

  EXPECT_EQ(BuscaEntidad(gGrupos, 0, "1ESOA", -1), kVacio);
  EXPECT_EQ(BuscaEntidad(gGrupos, 0, "*", -1), kVacio);
}

TEST_F(BusquedaTest, BuscaEntidadNoPasaDeLaCapacidad) {
  const int demasiados = gMaxGrupos + 500;
  EXPECT_EQ(BuscaEntidad(gGrupos, demasiados, "NADIE", -1), kVacio);
  PonEntidad(gGrupos, gNumGrupos, gMaxGrupos - 1, "ULTIMO");
  EXPECT_EQ(BuscaEntidad(gGrupos, demasiados, "ULTIMO", -1), gMaxGrupos - 1);
  const int negativa = -4;
  EXPECT_EQ(BuscaEntidad(gGrupos, negativa, "1ESOA", -1), kVacio);
}

TEST_F(BusquedaTest, BuscaNomAsig) {
  struct Caso {
    const char* abrev;
    int salta;
    int esperado;
  } casos[] = {
      {"MAT", -1, 0}, {"MAT", 0, 3}, {"LEN", 1, kVacio}, {"", -1, kVacio},
      {"M*", -1, kVacio},  // no wildcard for subject names
      {"*", -1, kVacio},   {"QUI", -1, 2},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(BuscaNomAsig(c.abrev, c.salta), c.esperado) << c.abrev << " " << c.salta;
  gNumNomAsig = 2;
  EXPECT_EQ(BuscaNomAsig("QUI", -1), kVacio);
}

class BusquedaLineasTest : public BusquedaTest {
 protected:
  void SetUp() override {
    BusquedaTest::SetUp();
    PonLinea(0, {"MAT", "1ESOA", "ANA", 0, 0, 0, kVacio});
    PonLinea(1, {"MAT", "1ESOA", "*", 0, 0, kIndeterminado, 5});
    PonLinea(2, {"LEN", "", "", 1, kVacio, kVacio, kVacio});
    PonLinea(3, {"MAT", "1ESOA", "ANA", 0, 0, 0, 7});
    // The resolved teacher decides, not the text the line still holds.
    PonLinea(4, {"QUI", "1ESOB", "VIEJO", 2, 1, 1, kVacio});
    PonLinea(5, {"QUI", "2ESOA", "ANA", 2, 2, gMaxProfes + 3, kVacio});
  }
};

TEST_F(BusquedaLineasTest, BuscaLinea) {
  struct Caso {
    const char *asig, *grup, *prof;
    int esperado;
  } casos[] = {
      {"MAT", "1ESOA", "ANA", 0},
      {"MAT", "1ESOA", "LUIS", 1},  // an indeterminate teacher agrees with every text
      {"MAT", "1ESOA", "", 1},
      {"LEN", "", "", 2},
      {"LEN", "1ESOA", "", kVacio},  // an unresolved group agrees only with no text
      {"FIS", "1ESOA", "ANA", kVacio},
      {"QUI", "1ESOB", "LUIS", 4},
      {"QUI", "1ESOB", "VIEJO", kVacio},
      {"QUI", "2ESOA", "ANA", kVacio},  // an index beyond the capacity agrees with nothing
  };
  for (const Caso& c : casos)
    EXPECT_EQ(BuscaLinea(c.asig, c.grup, c.prof), c.esperado)
        << c.asig << " " << c.grup << " " << c.prof;
}

TEST_F(BusquedaLineasTest, BuscaLineaConexPrefiereLaConexion) {
  struct Caso {
    const char *asig, *grup, *prof;
    int conexion;
    int esperado;
  } casos[] = {
      {"MAT", "1ESOA", "ANA", 7, 3},
      {"MAT", "1ESOA", "ANA", 9, 0},  // none in that connection: the first line that agrees
      {"MAT", "1ESOA", "ANA", 5, 1},  // the '*' line of connection 5 agrees too
      {"MAT", "1ESOA", "ANA", kVacio, 0},
      {"FIS", "1ESOA", "ANA", 7, kVacio},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(BuscaLineaConex(c.asig, c.grup, c.prof, c.conexion), c.esperado)
        << c.asig << " " << c.prof << " " << c.conexion;
}

TEST_F(BusquedaLineasTest, SoloRecorreLasLineasEnUsoYNuncaMasAllaDeLaCapacidad) {
  gNumLineas = 3;
  EXPECT_EQ(BuscaLineaConex("MAT", "1ESOA", "ANA", 7), 0);
  gNumLineas = gMaxLineas + 100;
  EXPECT_EQ(BuscaLinea("FIS", "1ESOA", "ANA"), kVacio);
}

TEST(BusquedaSinModelo, NoEncuentraNada) {
  EXPECT_EQ(BuscaEntidad(gGrupos, 1, "*", -1), kVacio);
  EXPECT_EQ(BuscaNomAsig("MAT", -1), kVacio);
  EXPECT_EQ(BuscaLinea("MAT", "1A", "ANA"), kVacio);
}

}  // namespace
