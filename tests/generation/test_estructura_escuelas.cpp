// Inserting and deleting hours and days in every example school as the
// planner has it after the first run at the program's settings: every
// placement goes where the shift rule takes it, and the checker finds
// nothing that was not there before.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/disponibilidad.h"
#include "engine/estructura.h"
#include "engine/estructura_prueba.h"
#include "engine/regenera.h"
#include "escuela_prueba.h"
#include "fixtures/escuelas.h"
#include "fixtures/protocolo.h"
#include "platform/text/literal_cp1252.h"

namespace {

using fixtures::Escuela;
using Op = OperacionEstructura;
using namespace estructura_prueba;

struct Cambio {
  const char* nombre;
  Op op;
  int a;
};

constexpr Cambio kCambios[] = {
    {"hora insertada delante", Op::InsertarHora, 0},
    {"hora insertada tercera", Op::InsertarHora, 2},
    {"tercera hora eliminada", Op::EliminarHora, 2},
    {platform::cp1252("día insertado delante"), Op::InsertarDia, 0},
    {platform::cp1252("segundo día eliminado"), Op::EliminarDia, 1},
};

class EstructuraEscuelasTest : public EscuelaTest, public ::testing::WithParamInterface<Escuela> {
 protected:
  // The school placed by "PonerTodas" at the program's settings, its session
  // list taken as one read from a file: a structure change regenerates it.
  void Coloca(Escuela escuela) {
    constexpr double kSinLimite = 1e6;
    fixtures::LlenaEscuela(escuela);
    ReconstruyeBloques();
    const fixtures::ResultadoProtocolo r =
        fixtures::EjecutaProtocolo({.semilla = 1, .limiteSegundos = kSinLimite, .soloPonerTodas = true});
    ASSERT_EQ(r.fin, fixtures::FinProtocolo::PrimeraFase);
    if (escuela != Escuela::Anillos) {
      ASSERT_EQ(NoColocadas(), 0);
    }
    gPruebasCompletas = 0;
    gReorganizarAutomat = 1;
    gVersionArchivo = kVersionRegenerada;
    gEstadoDocumento.SesionesPorRehacer();
  }
};

// Whether every placement of a is in b.
bool Contenidas(const Colocaciones& a, const Colocaciones& b) {
  return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

// With two time frames the hours keep their clock times while the sessions
// shift, so a ring the change brings up against a ring of the other frame
// in one of its rooms is left unplaced: there every placement still goes
// where the rule takes it, and no other.
TEST_P(EstructuraEscuelasTest, CadaCambioLlevaLasSesionesASuSitio) {
  const Escuela escuela = fixtures::EscuelaEntera(GetParam());
  for (const Cambio& c : kCambios) {
    SCOPED_TRACE(c.nombre);
    Coloca(escuela);
    const bool dosMarcos = gDosMarcos != 0;
    const std::string faltas = Faltas();
    const Colocaciones esperadas = Esperadas(c.op, c.a);
    ASSERT_EQ(CambiaEstructura(c.op, c.a), ResultadoEstructura::Hecha);
    const Colocaciones colocadas = Colocadas();
    if (dosMarcos) {
      EXPECT_TRUE(Contenidas(colocadas, esperadas));
      RecordProperty(std::string("sinColocar ") + c.nombre, static_cast<int>(esperadas.size() - colocadas.size()));
    } else {
      EXPECT_EQ(colocadas, esperadas);
    }
    EXPECT_EQ(Faltas(), faltas);
  }
}

INSTANTIATE_TEST_SUITE_P(Escuelas, EstructuraEscuelasTest,
                         ::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande, Escuela::Anillos),
                         NombreCasoEscuela);

}  // namespace
