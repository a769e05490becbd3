// The teacher, group and room a session occupies, on a session of the small
// example school changed case by case.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "modelo_fixture.h"

namespace {

class EntidadesSesionTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    // The loop ends at the first match because it also requires sesion_ to be still negative.
    for (int s = 0; s <= gUltimaSesion && sesion_ < 0; ++s)
      if (gSesiones[s].linea == 0) sesion_ = s;
    // A fatal failure during setup keeps the test body from running, so gSesiones is never indexed
    // with -1.
    ASSERT_GE(sesion_, 0);
  }

  int sesion_ = -1;
};

struct CasoEntidadesSesion {
  const char* que;
  std::function<void(TSesion&)> cambia;
  // An expected -1 means that the session names no entity of that kind.
  int profe, grupo, aula;  // kLinea: the line's own one
};

// Stands for the line's own entity in the table below.
constexpr int kLinea = -100;
// Entities other than the line's, all in use in the small school.
constexpr int kOtro = 2, kElegido = 3, kReasignado = 1;

TEST_F(EntidadesSesionTest, ReasignadaAntesQueLaDeLaLineaYLaElegidaSoloParaUnComodin) {
  const std::vector<CasoEntidadesSesion> casos = {
      {"as the session list leaves it", [](TSesion&) {}, kLinea, kLinea, kLinea},
      {"reassigned over the line's own",
       [](TSesion& s) { s.profeReasig = s.grupoReasig = s.aulaReasig = kReasignado; },
       kReasignado, kReasignado, kReasignado},
      {"'*' teacher and room to choose, both chosen",
       [](TSesion& s) {
         s.profe = s.aula = kIndeterminado;
         s.profeElegido = s.aulaElegida = kElegido;
       },
       kElegido, kLinea, kElegido},
      {"'*' teacher and room to choose, none chosen",
       [](TSesion& s) { s.profe = s.aula = kIndeterminado; }, -1, kLinea, -1},
      {"'*' chosen, and reassigned besides",
       [](TSesion& s) {
         // All three sources differ here: '*' in the session, 3 chosen, 1 reassigned. The result 1
         // therefore shows that reassignment is looked at before the choice.
         s.profe = s.aula = kIndeterminado;
         s.profeElegido = s.aulaElegida = kElegido;
         s.profeReasig = s.aulaReasig = kReasignado;
       },
       kReasignado, kLinea, kReasignado},
      {"a choice counts only for '*'",
       [](TSesion& s) { s.profeElegido = s.aulaElegida = kElegido; }, kLinea, kLinea, kLinea},
      {"no teacher or room with a choice left over",
       [](TSesion& s) {
         // kVacio is not '*', so the leftover choice 3 must be ignored and the answer is -1.
         s.profe = s.aula = kVacio;
         s.profeElegido = s.aulaElegida = kElegido;
       },
       -1, kLinea, -1},
      {"a '*' group names none", [](TSesion& s) { s.grupo = kIndeterminado; }, kLinea, -1, kLinea},
      {"a reassigned group over a '*' group",
       [](TSesion& s) {
         s.grupo = kIndeterminado;
         s.grupoReasig = kOtro;
       },
       kLinea, kOtro, kLinea},
      {"reassigned '*' or negative values are not set",
       [](TSesion& s) {
         s.profeReasig = kIndeterminado;
         s.grupoReasig = -1;
         s.aulaReasig = -7;
       },
       kLinea, kLinea, kLinea},
      {"negative values everywhere",
       [](TSesion& s) { s.profe = s.grupo = s.aula = s.profeElegido = s.aulaElegida = -3; }, -1, -1, -1},
  };
  const TSesion original = gSesiones[sesion_];
  const TLineaAsig& linea = gLineas[original.linea];
  // With kReasignado at 1, these checks admit only id 0. A larger id could equal a 1, 2 or 3 set
  // by a case, which would then pass even if the wrong source were read.
  for (int id : {linea.IdProfe, linea.IdGrupo, linea.IdAula}) {
    ASSERT_GE(id, 0);
    ASSERT_LT(id, kReasignado) << "the line's own entities must differ from the ones the cases set";
  }
  // Only kLinea is replaced by the line's id; -1 and the real ids pass through unchanged.
  const auto esperado = [](int valor, int deLinea) { return valor == kLinea ? deLinea : valor; };
  for (const CasoEntidadesSesion& c : casos) {
    SCOPED_TRACE(c.que);
    TSesion s = original;
    c.cambia(s);
    EXPECT_EQ(ProfSesion(s), esperado(c.profe, linea.IdProfe));
    EXPECT_EQ(GrupSesion(s), esperado(c.grupo, linea.IdGrupo));
    EXPECT_EQ(AulaSesion(s), esperado(c.aula, linea.IdAula));
  }
}

}  // namespace
