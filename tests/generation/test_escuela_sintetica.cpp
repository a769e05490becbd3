// The synthetic secondary schools (fixtures/escuela_sintetica.h), family by
// family: the same arguments give the same file, the session list has the
// rings asked for, and the timetable the school was written from, placed
// through the engine, is whole and clean by the independent checker and by
// the rules the search keeps that the checker does not read: that is the
// proof that every family can be completed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/anillos.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "engine/numerar.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/catalogo.h"
#include "fixtures/escuela_sintetica.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"

namespace {

using fixtures::Estrechez;
using fixtures::FamiliaSintetica;
using platform::test_support::TempFolder;

constexpr int kHorasSemana = 30;
constexpr int kMediasDia = 12;

class EscuelaSinteticaTest : public ModeloTest, public ::testing::WithParamInterface<FamiliaSintetica> {
 protected:
  void TearDown() override {
    LiberaArraysNumerar();
    ModeloTest::TearDown();
  }

  // The family of the case, the smallest size of its level in the
  // sanitizer pass (fixtures::EscuelaEntera).
  static FamiliaSintetica Familia() { return fixtures::FamiliaEntera(GetParam()); }

  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
};

std::string Bytes(const FamiliaSintetica& f, const TempFolder& carpeta, const char* nombre) {
  const auto ruta = carpeta / nombre;
  EXPECT_TRUE(fixtures::EscribeEscuela(*fixtures::EscuelaDelCatalogo(fixtures::NombreFamilia(f)), ruta));
  return platform::test_support::readRaw(ruta) + platform::test_support::readRaw(ruta.parent_path() / (ruta.stem().native() + ".CFG"));
}

// The timetable file and its settings file, written twice, are the same
// bytes; another variant of the family is another school.
TEST_P(EscuelaSinteticaTest, LosMismosArgumentosDanLosMismosBytes) {
  const TempFolder carpeta;
  const FamiliaSintetica f = Familia();
  const std::string uno = Bytes(f, carpeta, "UNO.DAT");
  const std::string otro = Bytes(f, carpeta, "OTRO.DAT");
  FamiliaSintetica variante = f;
  variante.variante = 2;
  const std::string distinta = Bytes(variante, carpeta, "VARIANTE.DAT");
  ASSERT_GT(uno.size(), 0u);
  EXPECT_TRUE(uno == otro) << "two writes of " << fixtures::NombreFamilia(f) << " differ";
  EXPECT_FALSE(uno == distinta) << "variant 2 of " << fixtures::NombreFamilia(f) << " is the same school";
}

// Written as a timetable file, the school opens as the program opens one,
// with every group, teacher, room and line.
TEST_P(EscuelaSinteticaTest, SeAbreDesdeSuArchivo) {
  const TempFolder carpeta;
  const FamiliaSintetica f = Familia();
  const fixtures::DatosEscuela datos = fixtures::LlenaFamilia(f);
  const auto ruta = carpeta / "SINTETICA.DAT";
  ASSERT_TRUE(fixtures::EscribeEscuela(*fixtures::EscuelaDelCatalogo(fixtures::NombreFamilia(f)), ruta));
  VaciaTodo();
  ASSERT_TRUE(fixtures::CargaArchivoHorario(ruta));
  EXPECT_EQ(gNumGrupos, datos.grupos);
  EXPECT_EQ(gNumProfes, datos.profes);
  EXPECT_EQ(gNumAulas, datos.aulas);
  EXPECT_EQ(gNumLineas, datos.lineas);
  const auto mensajes = ui_.messages();
  EXPECT_TRUE(mensajes.empty()) << mensajes.front().textUtf8;
}

// The session list the engine builds has the family's ring count, and the
// timetable the school was written from places every session of it with no
// fault the checker knows.
TEST_P(EscuelaSinteticaTest, ElHorarioConstruidoEsCompletoYLimpio) {
  const FamiliaSintetica f = Familia();
  const fixtures::DatosEscuela datos = fixtures::LlenaFamilia(f);
  ASSERT_TRUE(fixtures::ConstruyeSesiones()) << "Numerar or Apila failed";
  const std::vector<int> anillos = fixtures::Anillos();
  EXPECT_EQ(static_cast<int>(anillos.size()), f.anillos);
  RecordProperty("anillos", static_cast<int>(anillos.size()));
  RecordProperty("grupos", datos.grupos);
  RecordProperty("profesores", datos.profes);
  RecordProperty("aulas", datos.aulas);
  RecordProperty("lineas", datos.lineas);
  RecordProperty("conexiones", datos.conexiones);

  const fixtures::HorarioSintetico horario = fixtures::HorarioDeEscuelaSintetica(f.anillos, f.estrechez, f.variante);
  ASSERT_EQ(static_cast<int>(horario.ranuras.size()), gNumLineas);
  EXPECT_EQ(fixtures::ColocaHorarioSintetico(horario), 0);
  int sesiones = 0;
  for (int s = 0; s <= gUltimaSesion; ++s) {
    if (!EsMiembroReal(gSesiones[s])) continue;
    ++sesiones;
    EXPECT_GE(gSesiones[s].posicion, 0) << "session " << s << " of line " << gSesiones[s].linea;
  }
  RecordProperty("sesiones", sesiones);
  const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
}

// ---- the rules the search keeps beyond the checker ----

// Half-slots of a day an occupancy's first layer holds.
int OcupadasEnElDia(const TEntidad& e, int dia) {
  return static_cast<int>(std::count_if(e.ocupacion + dia * kMediasDia, e.ocupacion + (dia + 1) * kMediasDia,
                                        [](std::int32_t c) { return c >= 0; }));
}

// Every group is taught every hour; no teacher teaches more hours a day
// than its maximum; no subject of a group comes twice in a day (the search
// never puts it so); no room holds more pupils than its seats.
TEST_P(EscuelaSinteticaTest, ElHorarioConstruidoCumpleLasReglasDeLaBusqueda) {
  const FamiliaSintetica f = Familia();
  fixtures::LlenaFamilia(f);
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  ASSERT_EQ(fixtures::ColocaHorarioSintetico(fixtures::HorarioDeEscuelaSintetica(f.anillos, f.estrechez, f.variante)), 0);
  for (int g = 0; g < gNumGrupos; ++g) {
    int ocupadas = 0;
    for (int d = 0; d < gNumDias; ++d) ocupadas += OcupadasEnElDia(gGrupos[g], d);
    EXPECT_EQ(ocupadas, 2 * kHorasSemana) << gGrupos[g].ABREV;
  }
  for (int p = 0; p < gNumProfes; ++p)
    for (int d = 0; d < gNumDias; ++d)
      EXPECT_LE(OcupadasEnElDia(gProfes[p], d), 2 * gProfes[p].MAXHDIA()) << gProfes[p].ABREV << " day " << d;

  std::map<std::tuple<int, int, int>, std::set<int>> ringsOfSubjectOnDay;  // (group, subject, day) -> rings
  for (int asa : fixtures::Anillos()) {
    std::map<std::pair<int, int>, int> alumnos;  // by room and half-slot
    RecorreAnillo(asa, [&](int, const TSesion& s) {
      if (!EsMiembroReal(s)) return true;
      alumnos[{s.aula == kIndeterminado ? s.aulaElegida : s.aula, s.posicion}] += s.alumnos;
      ringsOfSubjectOnDay[{s.grupo, s.asig, s.posicion / kMediasDia}].insert(asa);
      return true;
    });
    for (const auto& [donde, cuantos] : alumnos)
      EXPECT_LE(cuantos, gAulas[donde.first].MAXALUM) << gAulas[donde.first].ABREV << " ring " << asa;
  }
  for (const auto& [clave, anillos] : ringsOfSubjectOnDay)
    EXPECT_EQ(anillos.size(), 1u) << gNomAsig[std::get<1>(clave)].ABREV << " of " << gGrupos[std::get<0>(clave)].ABREV
                                  << " twice on day " << std::get<2>(clave);
}

// ---- what makes the school hard ----

// The lines of connection n, by group.
std::map<std::string, int> LineasPorGrupo(int n) {
  std::map<std::string, int> lineas;
  for (int i = 0; i < gNumLineas; ++i)
    if (gLineas[i].NCON == n) ++lineas[gLineas[i].GRUP];
  return lineas;
}

// Split groups: in every option block each group's pupils go to two option
// classes or more (two lines of the group in the block's rings at least),
// and a block takes several groups wherever its year has them.
// Prohibitions: about the level's share of the teachers' week, all of them
// absolute. Laboratories: a few of each kind.
TEST_P(EscuelaSinteticaTest, TieneBloquesProhibicionesYLaboratoriosEscasos) {
  const FamiliaSintetica f = Familia();
  const fixtures::DatosEscuela datos = fixtures::LlenaFamilia(f);
  int variosGrupos = 0;
  for (int n = 1; n <= datos.conexiones; ++n) {
    const std::map<std::string, int> lineas = LineasPorGrupo(n);
    ASSERT_FALSE(lineas.empty()) << "connection " << n;
    for (const auto& [grupo, cuantas] : lineas) EXPECT_GE(cuantas, 2) << grupo << " in connection " << n;
    variosGrupos += lineas.size() >= 2 ? 1 : 0;
  }
  // From 450 rings on every year has two groups or more, and so has every
  // band of a year.
  constexpr int kAnillosConVariosGrupos = 450;
  EXPECT_GT(variosGrupos, 0);
  if (f.anillos >= kAnillosConVariosGrupos) {
    EXPECT_EQ(variosGrupos, datos.conexiones);
  }

  int prohibidas = 0;
  for (int p = 0; p < gNumProfes; ++p)
    prohibidas += static_cast<int>(std::count(gProfes[p].cuadro, gProfes[p].cuadro + 2 * kHorasSemana, 'z'));
  const double parte = static_cast<double>(prohibidas) / (2.0 * kHorasSemana * gNumProfes);
  constexpr double kPartes[] = {0.06, 0.10, 0.13};
  EXPECT_NEAR(parte, kPartes[static_cast<int>(f.estrechez)], 0.02);
  RecordProperty("parte_prohibida", std::to_string(parte));

  // One laboratory of each kind for every ten groups at the most, and lines
  // that may take another room than their first except at the tightest level.
  int laboratorios = 0, conAlternativas = 0;
  for (int a = 0; a < gNumAulas; ++a) laboratorios += gAulas[a].ABREV[0] == 'L' ? 1 : 0;
  for (int i = 0; i < gNumLineas; ++i) conAlternativas += gLineas[i].AULA[1][0] != '\0' ? 1 : 0;
  constexpr int kGruposPorLaboratorio = 10;
  constexpr int kTiposLaboratorio = 2;
  EXPECT_GE(laboratorios, kTiposLaboratorio);
  EXPECT_LE(laboratorios, kTiposLaboratorio * std::max(1, gNumGrupos / kGruposPorLaboratorio));
  EXPECT_EQ(conAlternativas > 0, f.estrechez != Estrechez::Ajustada) << conAlternativas;
  RecordProperty("laboratorios", laboratorios);
  RecordProperty("lineas_con_alternativas", conAlternativas);
}

std::string NombreCaso(const ::testing::TestParamInfo<FamiliaSintetica>& info) {
  return fixtures::NombreFamilia(info.param);
}

INSTANTIATE_TEST_SUITE_P(Familias, EscuelaSinteticaTest, ::testing::ValuesIn(fixtures::FamiliasSinteticas()),
                         NombreCaso);

// ---- names ----

TEST(NombresFamiliaTest, CadaFamiliaSeEncuentraPorSuNombre) {
  for (const FamiliaSintetica& f : fixtures::FamiliasSinteticas()) {
    const std::optional<FamiliaSintetica> leida = fixtures::FamiliaPorNombre(fixtures::NombreFamilia(f));
    ASSERT_TRUE(leida.has_value()) << fixtures::NombreFamilia(f);
    EXPECT_EQ(leida->anillos, f.anillos);
    EXPECT_EQ(leida->estrechez, f.estrechez);
    EXPECT_EQ(leida->variante, 1u);
  }
  const std::optional<FamiliaSintetica> variante = fixtures::FamiliaPorNombre("Sintetica300MediaV7");
  ASSERT_TRUE(variante.has_value());
  EXPECT_EQ(variante->anillos, 300);
  EXPECT_EQ(variante->estrechez, Estrechez::Media);
  EXPECT_EQ(variante->variante, 7u);
  EXPECT_EQ(fixtures::NombreFamilia(*variante), "Sintetica300MediaV7");
}

TEST(NombresFamiliaTest, OtrosNombresNoSonFamilias) {
  for (const char* nombre : {"", "Sintetica", "Sintetica450", "Sintetica450Estrecha", "Sintetica0Media",
                             "Sintetica-5Media", "Sintetica450MediaV", "Sintetica450MediaV0", "Sintetica450MediaX2",
                             "Sintetica450MediaV2x", "Sintetica99999Media", "sintetica450Media", "Mediana"})
    EXPECT_FALSE(fixtures::FamiliaPorNombre(nombre).has_value()) << nombre;
  EXPECT_TRUE(fixtures::EscuelaDelCatalogo("Mediana").has_value());
  EXPECT_TRUE(fixtures::EscuelaDelCatalogo("Sintetica1200Ajustada").has_value());
  EXPECT_FALSE(fixtures::EscuelaDelCatalogo("Grandisima").has_value());
}

}  // namespace
