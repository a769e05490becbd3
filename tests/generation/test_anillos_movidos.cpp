// A ring a move takes out goes back with the room it had, even when a move
// made and undone in between (as the searches nest them: a displacement
// search after the end-game's own moves) took the same ring out of the slot
// it stood at meanwhile, with another room.
//
// One day of two hours and two rooms. Lesson A (1A) may take LAB1 or LAB2
// and stands at the first hour in LAB1; at that hour LAB2 is C's (1C), at
// the second LAB1 is B's (1B). So A takes LAB2 wherever it moves to, and
// only LAB1 lets it back.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "horario_entero_prueba.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "fixtures/llenado.h"
#include "fixtures/sesiones.h"
#include "generation/anillos_horario.h"
#include "generation/tablas_generador.h"

namespace anillos_movidos {

constexpr int kPrimera = 0, kSegunda = 2;  // half-slots of the two hours
constexpr int kLab1 = 0, kLab2 = 1;        // room indices
enum Linea { kA, kB, kC };

void AnadeLinea(const char* grupo, const char* profe, const char* aula, const char* alternativa = "") {
  TLineaAsig& t = gLineas[gNumLineas];
  t.ID = gNumLineas++;
  std::strcpy(t.ASIG, "LAB");
  std::strcpy(t.GRUP, grupo);
  std::strcpy(t.PROF, profe);
  std::strcpy(t.AULA[0], aula);
  std::strcpy(t.AULA[1], alternativa);
  std::strcpy(t.SESI, "1");
  std::strcpy(t.NHORAS, "1");
}

void LlenaEscuela() {
  fixtures::EmpiezaSemanaDeHoras(1, 2);
  fixtures::NuevaMateria("LAB", "Laboratorio");
  for (char letra : {'A', 'B', 'C'}) fixtures::NuevoGrupo(1, letra);
  for (const char* profe : {"PA", "PB", "PC"}) fixtures::NuevoProfe(profe, profe, "Ciencias");
  for (const char* aula : {"LAB1", "LAB2"}) fixtures::NuevaEntidad(gAulas, gNumAulas, gNumeroAula, aula);
  AnadeLinea("1A", "PA", "LAB1", "LAB2");
  AnadeLinea("1B", "PB", "LAB1");
  AnadeLinea("1C", "PC", "LAB2");
}

int SesionDe(int linea) {
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (gSesiones[i].linea == linea) return i;
  return -1;
}

class AnillosMovidosTest : public HorarioEnteroTest {
 protected:
  void SetUp() override {
    HorarioEnteroTest::SetUp();
    LlenaEscuela();
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    ReconstruyeBloques();
    InstalaTablasGenerador();
    fixtures::ColocaHorario([](int linea, int) { return linea == kB ? kSegunda : kPrimera; },
                            [](int) { return kLab1; });
    ASSERT_EQ(horario_entero::SinColocar(), 0);
    anillos_.Reune();
    a_ = SesionDe(kA);
    ASSERT_EQ(gSesiones[a_].aulaElegida, kLab1);
  }

  // A out of its slot into the second hour, in LAB2, the room free there.
  void MueveA(AnillosMovidos& movidos) {
    const int lista[] = {a_, -1};
    anillos_.Expulsa(lista, 1, movidos);
    ASSERT_EQ(movidos.size(), 1U);
    gSesiones[a_].aulaElegida = kLab2;
    ASSERT_EQ(ColocaAnillo(a_, kSegunda), 1);
  }

  AnillosHorario anillos_;
  int a_ = -1;
};

TEST_F(AnillosMovidosTest, UnMovimientoDeshechoEnMedioNoCambiaElAulaALaQueVuelve) {
  AnillosMovidos fuera;
  MueveA(fuera);
  // A move of A made and undone while it stands at the second hour.
  AnillosMovidos dentro;
  const int lista[] = {a_, -1};
  anillos_.Expulsa(lista, 1, dentro);
  EXPECT_TRUE(anillos_.Recupera(dentro));
  EXPECT_EQ(gSesiones[a_].posicion, kSegunda);
  EXPECT_EQ(gSesiones[a_].aulaElegida, kLab2);

  EXPECT_TRUE(anillos_.Deshace(fuera, 1));
  EXPECT_EQ(gSesiones[a_].posicion, kPrimera);
  EXPECT_EQ(gSesiones[a_].aulaElegida, kLab1);
  EXPECT_EQ(horario_entero::SinColocar(), 0);
  EsperaLimpio();
}

// A ring whose slot another ring took while it was out does not go back,
// and the undo says so instead of leaving it out silently.
TEST_F(AnillosMovidosTest, LaVueltaDiceSiUnAnilloNoCabeYa) {
  AnillosMovidos fuera;
  const int lista[] = {a_, -1};
  anillos_.Expulsa(lista, 1, fuera);
  const int b = SesionDe(kB);
  QuitaAnillo(b);
  ASSERT_EQ(ColocaAnillo(b, kPrimera), 1);  // B in LAB1 at the first hour
  EXPECT_FALSE(anillos_.Recupera(fuera));
  EXPECT_LT(gSesiones[a_].posicion, 0);
}

}  // namespace anillos_movidos
