#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anillos.h"
#include "engine/busqueda.h"
#include "engine/claves.h"
#include "engine/ocupacion.h"
#include "engine/patrones.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "modelo_fixture.h"

namespace {

using fixtures::Escuela;

class EscuelasTest : public ModeloTest, public ::testing::WithParamInterface<Escuela> {};

int BuscaEn(const TEntidad* array, int cuenta, const char* abrev) {
  return BuscaEntidad(array, cuenta, abrev, -1);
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
    EXPECT_LT(BuscaEn(gGrupos, gNumGrupos, l.GRUP), gMaxGrupos) << i;
    EXPECT_LT(BuscaEn(gProfes, gNumProfes, l.PROF), gMaxProfes) << i;
    for (const char* aula : l.AULA)
      if (aula[0]) {
        EXPECT_LT(BuscaEn(gAulas, gNumAulas, aula), gMaxAulas) << i << aula;
      }
  }
}

// The schools written from a study plan (all but Anillos, whose own checks
// stand at the end).
class PlanEstudiosTest : public EscuelasTest {};

// Every group has thirty hours a week (connected lines count once) and no
// teacher more than eighteen: a school the generator can place.
TEST_P(PlanEstudiosTest, CargasRealistas) {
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
  constexpr const char* kNombres[] = {"Pequena", "Mediana", "Grande", "Anillos"};
  return kNombres[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Todas, EscuelasTest,
                         ::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande,
                                           Escuela::Anillos),
                         NombrePrueba);
INSTANTIATE_TEST_SUITE_P(Todas, PlanEstudiosTest,
                         ::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande),
                         NombrePrueba);

// ---- The ring-heavy school ----

// The Anillos school with its session list built in line order.
class EscuelaAnillosTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    datos_ = fixtures::LlenaEscuela(Escuela::Anillos);
    ASSERT_TRUE(fixtures::ConstruyeSesiones()) << "Numerar or Apila failed";
  }

  fixtures::DatosEscuela datos_{};
};

int MiembrosReales(int asa) {
  int n = 0;
  RecorreAnillo(asa, [&](int, const TSesion& s) {
    n += EsMiembroReal(s) ? 1 : 0;
    return true;
  });
  return n;
}

// Cells of a line's grid below 'x'.
int CeldasPermitidas(const TLineaAsig& l) {
  const int celdas = gNumDias * gHorasDia * 2;
  return static_cast<int>(std::count_if(l.cuadro, l.cuadro + celdas, [](char c) { return c < 'x'; }));
}

// What the school is for: sixty groups in four years, each year's option
// blocks in connections of 20 to 100 lines over all its groups, rings of up
// to a hundred members, about 8,000 sessions and a few lines allowed at only
// one or two hours of the week.
TEST_F(EscuelaAnillosTest, TieneLaFormaPrevista) {
  EXPECT_EQ(datos_.grupos, 60);
  EXPECT_EQ(datos_.profes, 90);
  EXPECT_EQ(datos_.aulas, 75);
  constexpr int kMinLineasBloque = 20;
  constexpr int kGruposCurso = 15;
  int conexiones = 0, mayorConexion = 0;
  for (int n = 1; n < gMaxConexiones; ++n) {
    const int lineas = LineasConexion(n);
    if (lineas == 0) continue;
    ++conexiones;
    mayorConexion = std::max(mayorConexion, lineas);
    EXPECT_GE(lineas, kMinLineasBloque) << n;
    std::set<std::string> cursos, grupos;
    for (int k = 0; k < lineas; ++k) {
      TEntidad& grupo = gGrupos[gLineas[gConexiones[n].lineas[k]].IdGrupo];
      cursos.insert(grupo.CURSO());
      grupos.insert(grupo.ABREV);
    }
    EXPECT_EQ(cursos.size(), 1u) << "connection " << n << " is one year's block";
    EXPECT_EQ(grupos.size(), static_cast<std::size_t>(kGruposCurso)) << "connection " << n;
  }
  EXPECT_EQ(conexiones, datos_.conexiones);
  EXPECT_EQ(mayorConexion, gMaxLineasConexion);

  int sesiones = 0;
  for (int s = 0; s <= gUltimaSesion; ++s) sesiones += EsMiembroReal(gSesiones[s]) ? 1 : 0;
  const std::vector<int> anillos = fixtures::Anillos();
  std::vector<int> miembros;
  for (int asa : anillos) miembros.push_back(MiembrosReales(asa));
  constexpr int kAnilloGrande = 50;
  const auto grandes = std::count_if(miembros.begin(), miembros.end(), [](int m) { return m >= kAnilloGrande; });
  const int mayor = *std::max_element(miembros.begin(), miembros.end());
  EXPECT_NEAR(sesiones, 8000, 500);
  EXPECT_EQ(mayor, gMaxLineasConexion);
  EXPECT_GT(grandes, 50);

  int fijadas = 0;
  for (int i = 0; i < gNumLineas; ++i) fijadas += CeldasPermitidas(gLineas[i]) <= 4 ? 1 : 0;
  EXPECT_GT(fijadas, 0);

  for (const auto& [nombre, valor] :
       std::vector<std::pair<const char*, long>>{{"grupos", datos_.grupos},
                                                {"profesores", datos_.profes},
                                                {"aulas", datos_.aulas},
                                                {"lineas", datos_.lineas},
                                                {"conexiones", conexiones},
                                                {"sesiones", sesiones},
                                                {"anillos", static_cast<long>(anillos.size())},
                                                {"mayor_anillo", mayor},
                                                {"anillos_de_50_o_mas", grandes},
                                                {"lineas_de_una_o_dos_horas", fijadas}})
    RecordProperty(nombre, std::to_string(valor));
}

// Half-slots of a day a person's first layer holds.
int OcupadasEnElDia(const TEntidad& e, int dia) {
  const int medias = gHorasDia * 2;
  return static_cast<int>(std::count_if(e.ocupacion + dia * medias, e.ocupacion + (dia + 1) * medias,
                                        [](std::int32_t c) { return c >= 0; }));
}

// The timetable the school was written from, placed ring by ring through the
// engine's own placement, is whole and clean by the independent checker;
// every group is busy all week, no teacher passes its daily maximum and no
// room holds more pupils at once than its seats.
TEST_F(EscuelaAnillosTest, ElHorarioConstruidoEsCompletoYLimpio) {
  EXPECT_EQ(fixtures::ColocaHorarioConstruido(), 0);
  for (int s = 0; s <= gUltimaSesion; ++s) {
    if (EsMiembroReal(gSesiones[s])) {
      ASSERT_GE(gSesiones[s].posicion, 0) << "session " << s;
    }
  }
  const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);

  for (int g = 0; g < gNumGrupos; ++g) {
    int ocupadas = 0;
    for (int d = 0; d < gNumDias; ++d) ocupadas += OcupadasEnElDia(gGrupos[g], d);
    EXPECT_EQ(ocupadas, gNumDias * gHorasDia * 2) << gGrupos[g].ABREV;
  }
  for (int p = 0; p < gNumProfes; ++p)
    for (int d = 0; d < gNumDias; ++d)
      EXPECT_LE(OcupadasEnElDia(gProfes[p], d), gProfes[p].MAXHDIA() * 2) << gProfes[p].ABREV << " day " << d;
  for (int asa : fixtures::Anillos()) {
    std::map<std::pair<int, int>, int> alumnos;  // by room and half-slot
    RecorreAnillo(asa, [&](int, const TSesion& s) {
      if (EsMiembroReal(s)) alumnos[{s.aula, s.posicion}] += s.alumnos;
      return true;
    });
    for (const auto& [donde, cuantos] : alumnos)
      EXPECT_LE(cuantos, gAulas[donde.first].MAXALUM) << gAulas[donde.first].ABREV << " ring " << asa;
  }
}

}  // namespace
