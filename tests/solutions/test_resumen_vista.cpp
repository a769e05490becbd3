// The summary line of the shown teacher, group or room, byte for byte.
#include "solutions/datos/resumen_vista.h"

#include <gtest/gtest.h>

#include "listas_fixture.h"

namespace {

// Every case starts from index 0 in use for a teacher, a group and a room; the expected lines
// carry their names, so ANA shows her full name while the group and the room show the
// abbreviation.
class ResumenTest : public ListasTest {
 protected:
  void SetUp() override {
    ListasTest::SetUp();
    Profe(0, "ANA", "ANA PEREZ");
    Grupo(0, "1A");
    Aula(0, "A1");
  }
};

// 20 placed, 2 unplaced, 3 gap and 28 permanence half-slots, one session
// reassigned: 10.0, 1.0, 1.5, 1.0 and 14.0.
TEST_F(ResumenTest, CadaClaseDePagina) {
  // In order: permanence, gaps, unplaced and placed, all in half-slots and halved when shown, so 3
  // gives "1.5". The reassigned count goes in apart and is not halved: 1 gives "1.0".
  const TTotalesEntidad t{28, 3, 2, 20};
  struct Caso {
    TTipoVista vista;
    TEntidad* entidad;
    const char* texto;
  };
  // The two teacher views differ only in the blanks around two colons and in the final newline, so
  // one text cannot serve both.
  const Caso casos[] = {
      {kVistaProfe, &gProfes[0],
       "Profesor: ANA PEREZ\nPuestas: 10.0    Sin poner: 1.0 \nHuecos: 1.5    Reasig : 1.0 \nPermanencia: 14.0 "},
      {kVistaProfes, &gProfes[0],
       "Profesor: ANA PEREZ\nPuestas: 10.0    Sin poner :1.0 \nHuecos: 1.5    Reasig : 1.0 \nPermanencia :14.0 \n"},
      {kVistaGrupo, &gGrupos[0], "Grupo: 1A\nPuestas: 10.0 \nSin poner: 1.0 \nReasig: 1.0 "},
      {kVistaGrupos, &gGrupos[0], "Grupo: 1A\nPuestas: 10.0 \nSin poner: 1.0 \nReasig: 1.0 "},
      {kVistaAula, &gAulas[0], "Aula: A1\nPuestas: 10.0 \nSin poner: 1.0 \nReasig: 1.0 "},
      {kVistaAulas, &gAulas[0], "Aula: A1\nPuestas: 10.0 \nSin poner: 1.0 \nReasig: 1.0 "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.vista);
    EXPECT_EQ(TextoResumen(c.vista, *c.entidad, t, 1), c.texto);
  }
}

TEST_F(ResumenTest, ReasignadasDeCadaClase) {
  Profe(1, "LUIS");
  Grupo(1, "1B");
  Aula(1, "LAB");
  Linea(0, 0, 0, 0, 0);
  Sesion(0, 0).profeReasig = 1;       // counts for ANA
  Sesion(1, 0).profe = kIndeterminado;
  gSesiones[1].profeElegido = 0;      // ANA chosen for '*'
  gSesiones[1].profeReasig = 1;       // counts for ANA
  Sesion(2, 0).grupoReasig = 1;       // counts for 1A
  Sesion(3, 0).aula = kIndeterminado;
  gSesiones[3].aulaElegida = 0;
  gSesiones[3].aulaReasig = 1;        // counts for A1
  Sesion(4, 0).profeReasig = kIndeterminado;  // not set
  // Sessions 0 and 1 make ANA's 2. LUIS gets 0 although he is the substitute in both: a
  // reassignment counts for the entity replaced.
  EXPECT_EQ(SesionesReasignadas(gProfes, 0), 2);
  EXPECT_EQ(SesionesReasignadas(gProfes, 1), 0);
  EXPECT_EQ(SesionesReasignadas(gGrupos, 0), 1);
  EXPECT_EQ(SesionesReasignadas(gAulas, 0), 1);
}

TEST_F(ResumenTest, DelModeloSinEntidadesNoHayTexto) {
  Linea(0, 0, 0, 0, 0, "2");
  Sesion(0, 0);
  Coloca(0, 0, 0);
  EXPECT_EQ(ResumenVista(kVistaGrupo, 0), "Grupo: 1A\nPuestas: 1.0 \nSin poner: 1.0 \nReasig: 0.0 ");
  EXPECT_EQ(ResumenVista(kVistaGrupo, 3), "");
  // The room's record stays filled in; lowering the count alone must empty the text.
  gNumAulas = 0;
  EXPECT_EQ(ResumenVista(kVistaAula, 0), "");
}

}  // namespace
