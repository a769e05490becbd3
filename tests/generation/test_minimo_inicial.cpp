// The minimum-sessions test in a program where nothing has run before: the
// teachers' cached loads start "not computed", so the very first search
// already applies the minimum (a cached load of 0 would pass every slot).

#include <gtest/gtest.h>

#include <cstring>

#include "engine/disponibilidad.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "generation/comprueba.h"
#include "generation/tablas_generador.h"
#include "sesion_prueba.h"

namespace {

constexpr int kProfe = 3;
constexpr int kDia0 = 0;
constexpr int kNivel = 1;

// Teacher 3 teaches at least 2 hours a day, 10 hours a week (line 0, which
// the ring under test belongs to). Three of its classes already fill the
// morning of day 0 (sessions 1-3); session 0 is its fourth class of the week.
class MinimoInicialTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    prueba::PonEntidadesBase();
    prueba::Activa(gGrupos, 1);
    prueba::Activa(gProfes, kProfe);
    prueba::Activa(gAulas, 6);
    gProfes[kProfe].MAXHDIA() = 6;
    gProfes[kProfe].MINHDIA = 2;
    gNumGrupos = 2;
    gNumProfes = kProfe + 1;
    gNumAulas = 7;
    gLineas[0].ID = 0;
    gLineas[0].IdProfe = kProfe;
    prueba::Pon(gLineas[0].NHORAS, kHorasSemana);
    std::memset(gLineas[0].cuadro, '.', sizeof(TCuadroPref));
    gNumLineas = 1;
    for (int i = 0; i <= 3; ++i) {
      gSesiones[i] = prueba::SesionBase();
      gSesiones[i].siguiente = i;
      if (i > 0) gSesiones[i].grupo = kVacio;
    }
    gUltimaSesion = 3;
    ASSERT_EQ(ReservaTablasGenerador(), 1);
    ReconstruyeBloques();
    for (int i = 1; i <= 3; ++i) ColocaAnillo(i, kDia0 + 2 * (i - 1));
  }
  void TearDown() override {
    LiberaTablasGenerador();
    ModeloTest::TearDown();
  }
  static constexpr const char* kHorasSemana = "10";
  static constexpr int kCuartaClase = kDia0 + 6;  // after the three of day 0
};

// A fourth class on day 0 would leave too few hours for the other days to
// reach their minimum. The caches are not reset first: this is the first
// check of the program.
TEST_F(MinimoInicialTest, ElMinimoSeAplicaDesdeLaPrimeraBusqueda) {
  EXPECT_EQ(CompruebaMinimoSesiones(-1, 0, kCuartaClase, kNivel), 0);
  ReiniciaCachesMinimo();
  EXPECT_EQ(CompruebaMinimoSesiones(-1, 0, kCuartaClase, kNivel), 0) << "after a reset";
}

}  // namespace
