// The synthetic secondary schools (fixtures/escuela_sintetica.h), family by
// family: the same arguments give the same file, the session list has the
// rings asked for, and the timetable the school was written from, placed
// through the engine, is whole and clean by the independent checker and by
// the rules the search keeps that the checker does not read: that is the
// proof that every family can be completed.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/modelo.h"
#include "escuela_construida.h"
#include "fixtures/catalogo.h"
#include "fixtures/escuela_sintetica.h"

namespace {

using fixtures::Estrechez;
using fixtures::FamiliaSintetica;

constexpr int kHorasSemana = 30;

class EscuelaSinteticaTest : public EscuelaConstruidaTest, public ::testing::WithParamInterface<FamiliaSintetica> {
 protected:
  // The family of the case, the smallest size of its level in the
  // sanitizer pass (fixtures::EscuelaEntera).
  static FamiliaSintetica Familia() { return fixtures::FamiliaEntera(GetParam()); }

  static fixtures::HorarioSintetico Horario(const FamiliaSintetica& f) {
    return fixtures::HorarioDeEscuelaSintetica(f.anillos, f.estrechez, f.variante, f.periodosDia);
  }
};

// The timetable file and its settings file, written twice, are the same
// bytes; another variant of the family is another school.
TEST_P(EscuelaSinteticaTest, LosMismosArgumentosDanLosMismosBytes) {
  const FamiliaSintetica f = Familia();
  FamiliaSintetica variante = f;
  variante.variante = 2;
  EsperaLosMismosBytes(fixtures::NombreFamilia(f), fixtures::NombreFamilia(variante));
}

// Written as a timetable file, the school opens as the program opens one,
// with every group, teacher, room and line.
TEST_P(EscuelaSinteticaTest, SeAbreDesdeSuArchivo) {
  const FamiliaSintetica f = Familia();
  EsperaQueSeAbraEntera(fixtures::NombreFamilia(f), fixtures::LlenaFamilia(f));
}

// The session list the engine builds has the family's ring count, and the
// timetable the school was written from places every session of it with no
// fault the checker knows.
TEST_P(EscuelaSinteticaTest, ElHorarioConstruidoEsCompletoYLimpio) {
  const FamiliaSintetica f = Familia();
  const fixtures::DatosEscuela datos = fixtures::LlenaFamilia(f);
  EsperaCompletoYLimpio(Horario(f), f.anillos, datos);
}

// The rules the search keeps beyond the checker.
TEST_P(EscuelaSinteticaTest, ElHorarioConstruidoCumpleLasReglasDeLaBusqueda) {
  const FamiliaSintetica f = Familia();
  fixtures::LlenaFamilia(f);
  EsperaReglasDeLaBusqueda(Horario(f));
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
    prohibidas += static_cast<int>(std::count(gProfes[p].cuadro, gProfes[p].cuadro + 2 * gNumDias * gHorasDia, 'z'));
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

// The large school on a day of nine periods, as a file of a real school
// with a long day has it.
constexpr int kPeriodosDiaLargo = 9;
INSTANTIATE_TEST_SUITE_P(DiaLargo, EscuelaSinteticaTest,
                         ::testing::Values(FamiliaSintetica{1200, Estrechez::Ajustada, 1, kPeriodosDiaLargo}),
                         NombreCaso);

// On the long day the file has the day's periods, and every group is
// prohibited exactly the periods after its six taught hours, day by day.
TEST(DiaLargoTest, LosGruposTienenProhibidosLosPeriodosTrasSusSeisHoras) {
  const FamiliaSintetica f = fixtures::FamiliaEntera({1200, Estrechez::Ajustada, 1, kPeriodosDiaLargo});
  ReservaModelo();
  fixtures::LlenaFamilia(f);
  EXPECT_EQ(gHorasDia, kPeriodosDiaLargo);
  EXPECT_EQ(gNumDias, 5);
  std::string esperado;
  for (int dia = 0; dia < gNumDias; ++dia)
    for (int periodo = 0; periodo < kPeriodosDiaLargo; ++periodo)
      esperado += periodo < fixtures::kPeriodosDiaSinteticos ? ".." : "zz";
  ASSERT_GT(gNumGrupos, 0);
  for (int g = 0; g < gNumGrupos; ++g) {
    std::string cuadro(gGrupos[g].cuadro, gGrupos[g].cuadro + esperado.size());
    for (char& c : cuadro) c = c == 'z' ? 'z' : '.';
    EXPECT_EQ(cuadro, esperado) << gGrupos[g].ABREV;
  }
  LiberaModelo();
}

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

TEST(NombresFamiliaTest, UnDiaLargoSeNombraYSeLee) {
  struct Caso {
    const char* nombre;
    std::optional<FamiliaSintetica> familia;
  };
  const Caso casos[] = {
      {"Sintetica1200AjustadaP9", FamiliaSintetica{1200, Estrechez::Ajustada, 1, 9}},
      {"Sintetica450HolgadaP12V3", FamiliaSintetica{450, Estrechez::Holgada, 3, 12}},
      {"Sintetica1200AjustadaP6", std::nullopt},
      {"Sintetica1200AjustadaP13", std::nullopt},
      {"Sintetica1200AjustadaP", std::nullopt},
      {"Sintetica1200AjustadaP9X", std::nullopt},
  };
  for (const Caso& c : casos) {
    const std::optional<FamiliaSintetica> leida = fixtures::FamiliaPorNombre(c.nombre);
    ASSERT_EQ(leida.has_value(), c.familia.has_value()) << c.nombre;
    if (!leida) continue;
    EXPECT_EQ(leida->anillos, c.familia->anillos) << c.nombre;
    EXPECT_EQ(leida->estrechez, c.familia->estrechez) << c.nombre;
    EXPECT_EQ(leida->variante, c.familia->variante) << c.nombre;
    EXPECT_EQ(leida->periodosDia, c.familia->periodosDia) << c.nombre;
    EXPECT_EQ(fixtures::NombreFamilia(*leida), c.nombre);
  }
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
