#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/busqueda.h"
#include "engine/ocupacion.h"
#include "engine/patrones.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "modelo_fixture.h"

namespace {

using fixtures::Escuela;

class EscuelasTest : public ModeloTest, public ::testing::WithParamInterface<Escuela> {};

int BuscaEn(TEntidad* array, int* cuenta, const char* abrev) {
  gPNumBusqueda = cuenta;
  return BuscaEntidad(array, abrev, -1);
}

// Half-hours of a session pattern.
int MediasHoras(const char* patron) {
  int total = 0;
  for (int e = 0; int longitud = ElementoPatron(patron, e); ++e) total += longitud;
  return total;
}

TEST_P(EscuelasTest, CadaLineaNombraEntidadesExistentes) {
  const fixtures::DatosEscuela datos = fixtures::LlenaEscuela(fixtures::EscuelaEntera(GetParam()));
  EXPECT_EQ(datos.lineas, gNumLineas);
  for (int i = 0; i < gNumLineas; ++i) {
    const TLineaAsig& l = gLineas[i];
    ASSERT_EQ(l.ID, i);
    EXPECT_LT(BuscaNomAsig(l.ASIG, -1), gMaxNomAsig) << i;
    EXPECT_LT(BuscaEn(gGrupos, &gNumGrupos, l.GRUP), gMaxGrupos) << i;
    EXPECT_LT(BuscaEn(gProfes, &gNumProfes, l.PROF), gMaxProfes) << i;
    for (const char* aula : l.AULA)
      if (aula[0]) {
        EXPECT_LT(BuscaEn(gAulas, &gNumAulas, aula), gMaxAulas) << i << aula;
      }
  }
}

// Every group has thirty hours a week (connected lines count once) and no
// teacher more than eighteen: a school the generator can place.
TEST_P(EscuelasTest, CargasRealistas) {
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(GetParam()));
  std::map<std::string, int> porGrupo, porProfe;
  for (int i = 0; i < gNumLineas; ++i) {
    const TLineaAsig& l = gLineas[i];
    const int medias = MediasHoras(l.SESI);
    porProfe[l.PROF] += medias;
    if (l.NCON != kVacio && std::strcmp(l.ASIG, "VAL") == 0) continue;
    porGrupo[l.GRUP] += medias;
  }
  EXPECT_EQ(static_cast<int>(porGrupo.size()), gNumGrupos);
  for (const auto& [grupo, medias] : porGrupo) EXPECT_EQ(medias, 60) << grupo;
  for (const auto& [profe, medias] : porProfe) EXPECT_LE(medias, 36) << profe;
  EXPECT_LE(gNumGrupos * 13, gMaxLineas);
}

// The sessions cover exactly the hours of the lines, and every ring closes.
TEST_P(EscuelasTest, SesionesCubrenLasHorasYLosAnillosCierran) {
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(GetParam()));
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  int pedidas = 0, colocables = 0;
  for (int i = 0; i < gNumLineas; ++i) pedidas += MediasHoras(gLineas[i].SESI);
  for (int s = 0; s <= gUltimaSesion; ++s)
    if (gSesiones[s].linea < gMaxLineas) colocables += gSesiones[s].longitud;
  EXPECT_EQ(colocables, pedidas);

  int miembros = 0;
  for (int asa : fixtures::Anillos()) {
    int s = asa, pasos = 0;
    do {
      ASSERT_GE(s, 0);
      ASSERT_LE(s, gUltimaSesion);
      s = gSesiones[s].siguiente;
      ++pasos;
    } while (s != asa && pasos <= gUltimaSesion + 1);
    ASSERT_EQ(s, asa) << "ring of " << asa << " does not close";
    miembros += pasos;
  }
  EXPECT_EQ(miembros, gUltimaSesion + 1) << "every session belongs to exactly one ring";
}

// Every occupancy cell of the entities in use and every session's position.
std::vector<std::int32_t> Estado() {
  std::vector<std::int32_t> estado;
  const struct {
    TEntidad* array;
    int cuenta, celdas;
  } kinds[] = {{gGrupos, gNumGrupos, kCeldasPersona},
               {gProfes, gNumProfes, kCeldasPersona},
               {gAulas, gNumAulas, kCeldasAula}};
  for (const auto& k : kinds)
    for (int i = 0; i < k.cuenta; ++i)
      estado.insert(estado.end(), k.array[i].ocupacion, k.array[i].ocupacion + k.celdas);
  for (int s = 0; s <= gUltimaSesion; ++s) estado.push_back(gSesiones[s].posicion);
  return estado;
}

// Over a half-filled timetable, placing any ring anywhere and removing it
// again gives back the same grids, byte for byte.
TEST_P(EscuelasTest, ColocarYQuitarDejaTodoComoEstaba) {
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(GetParam()));
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  const std::vector<int> anillos = fixtures::Anillos();
  const int ranuras = gNumDias * gHorasDia * 2;
  const int paso = Paso();
  // Fill every other ring into the first slot that takes it.
  for (std::size_t k = 0; k < anillos.size(); k += 2) {
    for (int s = 0; s < ranuras && gSesiones[anillos[k]].posicion < 0; s += paso)
      ColocaAnillo(anillos[k], s);
  }
  std::size_t colocados = 0;
  for (std::size_t k = 0; k < anillos.size(); k += 2) colocados += gSesiones[anillos[k]].posicion >= 0;
  EXPECT_GT(colocados * 4, anillos.size()) << "the fill should place most of its rings";
  const std::vector<std::int32_t> antes = Estado();
  constexpr int kRanurasPorAnillo = 3;
  for (std::size_t k = 1; k < anillos.size(); k += 2) {
    for (int j = 0; j < kRanurasPorAnillo; ++j) {
      const int s = static_cast<int>((k * 7 + j * 13) % static_cast<std::size_t>(ranuras / paso)) * paso;
      ColocaAnillo(anillos[k], s);
      QuitaAnillo(anillos[k]);
      ASSERT_EQ(Estado(), antes) << "ring " << anillos[k] << " at slot " << s;
    }
  }
}

std::string NombrePrueba(const ::testing::TestParamInfo<Escuela>& info) {
  constexpr const char* kNombres[] = {"Pequena", "Mediana", "Grande"};
  return kNombres[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Todas, EscuelasTest,
                         ::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande),
                         NombrePrueba);

}  // namespace
