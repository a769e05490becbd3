// What the tests of the searches over a whole timetable (the end-game, the
// improvement search) share: an example school placed whole by "PonerTodas"
// with the golden settings, the unplaced count, the state of chosen rings,
// and the independent checker's verdict.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "escuela_prueba.h"
#include "engine/anillos.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/verificador.h"

namespace horario_entero {

inline bool EsReal(const TSesion& s) { return s.linea >= 0 && s.linea < gMaxLineas; }

// Sessions of real lines unplaced.
inline int SinColocar() {
  int n = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) n += EsReal(gSesiones[i]) && gSesiones[i].posicion < 0 ? 1 : 0;
  return n;
}

// The positions and flags of the rings' members, in walk order.
inline std::vector<std::pair<int, int>> EstadoDe(const std::vector<int>& anillos) {
  std::vector<std::pair<int, int>> estado;
  for (int a : anillos)
    RecorreAnillo(a, [&](int, const TSesion& m) {
      estado.emplace_back(m.posicion, m.flags);
      return true;
    });
  return estado;
}

}  // namespace horario_entero

class HorarioEnteroTest : public CorridaTest {
 protected:
  // The school placed whole by "PonerTodas" with the golden settings.
  void Coloca(fixtures::Escuela escuela) {
    fixtures::LlenaEscuela(fixtures::EscuelaEntera(escuela));
    ReconstruyeBloques();
    InstalaTablasGenerador();
    PonerTodas();
    ASSERT_EQ(horario_entero::SinColocar(), 0);
    gEstadoGeneracion = kEnMarcha;
  }

  static void EsperaLimpio() {
    const auto faltas = fixtures::VerificaHorario();
    EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
  }
};
