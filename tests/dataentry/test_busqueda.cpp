// Find and replace in a column: the match test, a search step in both
// directions, the replaced text and the rows a replace-all will touch.

#include <string>
#include <vector>

#include "database/soporte.h"
#include "dataentry/datos/busqueda.h"

namespace dataentry {
namespace {

using database::test::BaseDatosTest;
using platform::dbase::Table;

struct CasoCoincide {
  const char* celda;
  const char* busca;
  bool palabraCompleta;
  bool mayusMinus;
  bool coincide;
};

// Texts are CP1252: "\xE1" is á, "\xC1" Á.
constexpr CasoCoincide kCasos[] = {
    {"MAT1", "mat", false, true, true},
    {"Matem.", "mat", false, true, true},
    {"MAT1", "mat", false, false, false},
    {"mat", "mat", true, true, true},
    {"MAT", "mat", true, true, true},
    {"MAT1", "mat", true, true, false},
    {"M\xE1s", "M\xC1S", true, true, true},
    {"", "", false, true, false},   // an empty text matches nothing ...
    {"LEN", "", false, true, false},
    {"", "", true, true, true},     // ... but the empty cell, as a whole word
    {"LEN", "", true, true, false},
};

TEST(Coincide, CasosDeLaBusqueda) {
  for (const CasoCoincide& c : kCasos) {
    const OpcionesBusqueda o{c.busca, c.palabraCompleta, c.mayusMinus, false};
    EXPECT_EQ(Coincide(c.celda, o), c.coincide)
        << "'" << c.celda << "' / '" << c.busca << "' completa " << c.palabraCompleta << " may " << c.mayusMinus;
  }
}

struct CasoReemplazo {
  const char* celda;
  const char* busca;
  bool palabraCompleta;
  const char* reemplazo;
  const char* resultado;
};

constexpr CasoReemplazo kReemplazos[] = {
    {"MATE1", "mat", false, "FIS", "FISE1"},
    {"Mat-mat", "MAT", false, "X", "X-X"},
    {"MAT1", "mat1", true, "LEN", "LEN"},
};

TEST(Reemplazado, SoloLasApariciones_OTodoConPalabraCompleta) {
  for (const CasoReemplazo& c : kReemplazos) {
    const OpcionesBusqueda o{c.busca, c.palabraCompleta, true, false};
    EXPECT_EQ(Reemplazado(c.celda, o, c.reemplazo), c.resultado) << c.celda;
  }
}

class BusquedaTablaTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
    Table& t = datos->TablaAsig;
    t.open();
    datos->CargaMasiva = 1;
    int n = 1;
    for (const char* asig : {"MAT1", "LEN", "Matem.", "FIS", "MAT2"}) {
      t.append();
      t.field("N").setInteger(n++);
      t.field("ASIG").setString(asig);
      t.post();
    }
    datos->CargaMasiva = 0;
    t.setIndexName("N");
    t.first();
  }

  std::string Actual() { return TextoCelda(datos->TablaAsig.record(), "ASIG"); }
};

TEST_F(BusquedaTablaTest, CadaPasoSaltaLaFilaActualYSinCoincidenciaQuedaEnElExtremo) {
  Table& t = datos->TablaAsig;
  OpcionesBusqueda o{"mat", false, true, false};
  ASSERT_EQ(Actual(), "MAT1");
  EXPECT_TRUE(BuscarSiguiente(t, "ASIG", o));
  EXPECT_EQ(Actual(), "Matem.");
  EXPECT_TRUE(BuscarSiguiente(t, "ASIG", o));
  EXPECT_EQ(Actual(), "MAT2");
  EXPECT_FALSE(BuscarSiguiente(t, "ASIG", o));  // on the last row
  EXPECT_EQ(Actual(), "MAT2");

  o.atras = true;
  t.goToRow(1);
  EXPECT_TRUE(BuscarSiguiente(t, "ASIG", o));
  EXPECT_EQ(Actual(), "MAT1");
  EXPECT_FALSE(BuscarSiguiente(t, "ASIG", o));
  EXPECT_EQ(t.currentRow(), 0);
}

// Collected before anything changes: ordered by the very column replaced,
// a replaced row moves ahead and is not met again.
TEST_F(BusquedaTablaTest, ReemplazarTodoTocaCadaFilaUnaVezAunqueSeMueva) {
  Table& t = datos->TablaAsig;
  t.setIndexName("ASIG");
  t.first();  // FIS
  const OpcionesBusqueda o{"MAT", false, true, false};
  const std::vector<platform::dbase::Bookmark> filas = FilasCoincidentes(t, "ASIG", o);
  ASSERT_EQ(filas.size(), 3u);
  for (platform::dbase::Bookmark fila : filas) {
    ASSERT_TRUE(t.goToBookmark(fila));
    ASSERT_TRUE(t.edit());
    t.field("ASIG").setString(Reemplazado(Actual(), o, "ZMAT"));
    ASSERT_TRUE(t.post());
  }
  std::vector<std::string> asig;
  for (int i = 0; i < t.recordCount(); ++i) asig.push_back(TextoCelda(t.recordAt(i), "ASIG"));
  EXPECT_EQ(asig, (std::vector<std::string>{"FIS", "LEN", "ZMAT1", "ZMAT2", "ZMATem."}));
}

}  // namespace
}  // namespace dataentry
