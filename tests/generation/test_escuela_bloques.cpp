// The Bloques schools (fixtures/escuela_bloques.h), size by size: the
// timetable each was written from, placed through the engine, is whole and
// clean by the independent checker (the proof that every one can be
// completed); the same arguments give the same file; and the school has the
// shape that makes it hard: year-wide blocks of many lines, full subgroups,
// the day rule nearly everywhere, prohibitions and fixed sessions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anillos.h"
#include "engine/modelo.h"
#include "escuela_construida.h"
#include "fixtures/catalogo.h"
#include "fixtures/escuela_bloques.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"

namespace {

using fixtures::FamiliaBloques;

constexpr int kHorasSemana = 30;
constexpr int kAnillosPorSesionFija = 90;  // the family fixes a tutorial hour for every 90 rings

class EscuelaBloquesTest : public EscuelaConstruidaTest, public ::testing::WithParamInterface<FamiliaBloques> {
 protected:
  // The family of the case, the smaller size in the sanitizer pass.
  static FamiliaBloques Familia() { return fixtures::FamiliaBloquesEntera(GetParam()); }
};

// ---- feasible by construction ----

// The session list has the size's ring count, and the timetable the school
// was written from places all of it with no fault the checker knows.
TEST_P(EscuelaBloquesTest, ElHorarioConstruidoEsCompletoYLimpio) {
  const FamiliaBloques f = Familia();
  const fixtures::DatosEscuela datos = fixtures::LlenaFamiliaBloques(f);
  EsperaCompletoYLimpio(fixtures::HorarioDeFamiliaBloques(f), f.anillos, datos);
}

// Every subgroup taught all its 30 hours, and the other rules the search
// keeps beyond the checker.
TEST_P(EscuelaBloquesTest, ElHorarioConstruidoCumpleLasReglasDeLaBusqueda) {
  const FamiliaBloques f = Familia();
  fixtures::LlenaFamiliaBloques(f);
  EsperaReglasDeLaBusqueda(fixtures::HorarioDeFamiliaBloques(f));
}

// The fixed sessions stand where the built timetable has them, every member
// of their rings marked fixed, and the timetable around them stays clean.
TEST_P(EscuelaBloquesTest, LasSesionesFijasEstanDondeElHorarioConstruido) {
  const FamiliaBloques f = Familia();
  fixtures::LlenaFamiliaBloques(f);
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  const int fijadas = fixtures::FijaSesionesBloques(f);
  EXPECT_EQ(fijadas, f.anillos / kAnillosPorSesionFija);
  const fixtures::HorarioSintetico horario = fixtures::HorarioDeFamiliaBloques(f);
  int colocadas = 0;
  for (int asa : fixtures::Anillos()) {
    const TSesion& s = gSesiones[asa];
    if (s.posicion < 0) continue;
    ++colocadas;
    RecorreAnillo(asa, [&](int, const TSesion& m) {
      EXPECT_NE(m.flags & TSesion::kFijada, 0) << "ring " << asa;
      return true;
    });
    EXPECT_STREQ(gNomAsig[s.asig].ABREV, "TUT");
    EXPECT_EQ(s.posicion, horario.ranuras[static_cast<std::size_t>(s.linea)].front()) << "line " << s.linea;
  }
  EXPECT_EQ(colocadas, fijadas);
  const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
}

// ---- the file ----

// The timetable file and its settings file, written twice, are the same
// bytes; another variant is another school.
TEST_P(EscuelaBloquesTest, LosMismosArgumentosDanLosMismosBytes) {
  const FamiliaBloques f = Familia();
  EsperaLosMismosBytes(fixtures::NombreFamiliaBloques(f), fixtures::NombreFamiliaBloques({f.anillos, 3}));
}

// Written as a timetable file, the school opens as the program opens one,
// whole, with its fixed sessions placed: as many rings as FijaSesionesBloques
// fixes on the school's own session list.
TEST_P(EscuelaBloquesTest, SeAbreDesdeSuArchivoConSusSesionesFijas) {
  const FamiliaBloques f = Familia();
  EsperaQueSeAbraEntera(fixtures::NombreFamiliaBloques(f), fixtures::LlenaFamiliaBloques(f));
  std::set<int> anillosFijos;  // by the lowest index of their members
  for (int s = 0; s <= gUltimaSesion; ++s) {
    if (!EsMiembroReal(gSesiones[s]) || gSesiones[s].posicion < 0 || !(gSesiones[s].flags & TSesion::kFijada)) continue;
    int menor = s;
    RecorreAnillo(s, [&](int m, const TSesion&) {
      menor = std::min(menor, m);
      return true;
    });
    anillosFijos.insert(menor);
  }
  EXPECT_EQ(static_cast<int>(anillosFijos.size()), f.anillos / kAnillosPorSesionFija);
}

// ---- the shape ----

// A class's lesson is a connection of its subgroups' lines, four at most;
// a block, one of many lines over many subgroups.
constexpr int kLineasDeLeccionMax = 4;

struct Forma {
  int bloques = 0;           // connections of more lines than a lesson has
  int bloquesFuera = 0;      // of them, outside 20..100 lines or not over all of one year's 10+ subgroups
  int lineasConRegla = 0;    // with the day rule
  int celdasVedadas = 0;     // of teachers, 'x' or 'z'
  int celdasRelajables = 0;  // of them, 'x'
  int subgrupos = 0;         // groups of a class split in several
  int lineasConAula = 0;
  int aulasPropias = 0;      // home rooms ("A05")
};

Forma FormaDelModelo() {
  Forma forma;
  std::map<int, std::pair<int, std::set<std::string>>> deConexion;  // lines and groups
  for (int i = 0; i < gNumLineas; ++i) {
    forma.lineasConRegla += gLineas[i].TIPO != 'B' && gLineas[i].TIPO != 'G' ? 1 : 0;
    forma.lineasConAula += gLineas[i].AULA[0][0] != '\0' ? 1 : 0;
    if (gLineas[i].NCON <= 0 || gLineas[i].NCON >= gMaxConexiones) continue;
    auto& [lineas, grupos] = deConexion[gLineas[i].NCON];
    ++lineas;
    grupos.insert(gLineas[i].GRUP);
  }
  std::map<std::string, std::string> cursoDe;  // group -> its year ("1ESO")
  std::map<std::string, std::set<std::string>> gruposDelCurso;
  for (int g = 0; g < gNumGrupos; ++g) {
    TEntidad& e = gGrupos[g];
    const std::string curso = std::string(e.CURSO()) + e.NIVEL();
    cursoDe[e.ABREV] = curso;
    gruposDelCurso[curso].insert(e.ABREV);
  }
  constexpr int kLineasDeBloqueMin = 20;
  constexpr std::size_t kSubgruposDeBloqueMin = 10;
  for (const auto& [n, deUna] : deConexion) {
    const auto& [lineas, grupos] = deUna;
    if (lineas <= kLineasDeLeccionMax) continue;
    ++forma.bloques;
    const bool dentro = lineas >= kLineasDeBloqueMin && lineas <= gMaxLineasConexion &&
                        grupos.size() >= kSubgruposDeBloqueMin && grupos == gruposDelCurso[cursoDe[*grupos.begin()]];
    forma.bloquesFuera += dentro ? 0 : 1;
  }
  for (int p = 0; p < gNumProfes; ++p)
    for (int c = 0; c < 2 * kHorasSemana; ++c) {
      forma.celdasVedadas += gProfes[p].cuadro[c] == 'x' || gProfes[p].cuadro[c] == 'z' ? 1 : 0;
      forma.celdasRelajables += gProfes[p].cuadro[c] == 'x' ? 1 : 0;
    }
  for (int a = 0; a < gNumAulas; ++a)
    forma.aulasPropias += gAulas[a].ABREV[0] == 'A' && std::isdigit(static_cast<unsigned char>(gAulas[a].ABREV[1])) ? 1 : 0;
  // A split class's subgroups carry its name and their number ("2ESOC1").
  for (int g = 0; g < gNumGrupos; ++g) {
    const std::string abrev = gGrupos[g].ABREV;
    forma.subgrupos += std::isdigit(static_cast<unsigned char>(abrev.back())) ? 1 : 0;
  }
  return forma;
}

// One connection for each option block of the six years, each of 20 to 100
// lines over every subgroup of its year, 10 or more; the day rule on at
// least nine lines in ten but not on all; a tenth of the teachers' week
// prohibited (8 to 12 %), a part of it relaxable; most groups subgroups of
// their classes; home rooms, and a room on fewer than half of the lines.
TEST_P(EscuelaBloquesTest, TieneLaFormaDeUnaEscuelaDeBloques) {
  const FamiliaBloques f = Familia();
  const fixtures::DatosEscuela datos = fixtures::LlenaFamiliaBloques(f);
  const Forma forma = FormaDelModelo();
  constexpr int kBloquesDeLosCursos = 31;
  EXPECT_EQ(forma.bloques, kBloquesDeLosCursos);
  EXPECT_EQ(forma.bloquesFuera, 0);
  const double regla = static_cast<double>(forma.lineasConRegla) / datos.lineas;
  EXPECT_GE(regla, 0.90);
  EXPECT_LT(regla, 1.0);
  const double vedadas = static_cast<double>(forma.celdasVedadas) / (2.0 * kHorasSemana * datos.profes);
  EXPECT_GE(vedadas, 0.08);
  EXPECT_LE(vedadas, 0.12);
  EXPECT_GT(forma.celdasRelajables, 0);
  EXPECT_LT(forma.celdasRelajables, forma.celdasVedadas / 2);
  EXPECT_GT(forma.subgrupos, gNumGrupos / 2);
  EXPECT_GT(forma.aulasPropias, 0);
  EXPECT_GT(forma.lineasConAula, 0);
  EXPECT_LT(forma.lineasConAula, datos.lineas / 2);
  RecordProperty("lineas_con_aula", forma.lineasConAula);
  RecordProperty("regla_del_dia", std::to_string(regla));
  RecordProperty("parte_prohibida", std::to_string(vedadas));
}

std::string NombreCaso(const ::testing::TestParamInfo<FamiliaBloques>& info) {
  return fixtures::NombreFamiliaBloques(info.param);
}

INSTANTIATE_TEST_SUITE_P(Familias, EscuelaBloquesTest, ::testing::ValuesIn(fixtures::FamiliasBloques()), NombreCaso);

// ---- names ----

TEST(NombresFamiliaBloquesTest, CadaNombreDaSuFamilia) {
  struct Caso {
    const char* nombre;
    int anillos;
    std::uint64_t variante;
  };
  for (const Caso& c : {Caso{"Bloques600", 600, 1}, Caso{"Bloques1200", 1200, 1}, Caso{"Bloques1200V3", 1200, 3},
                        Caso{"Bloques2000V12", 2000, 12}}) {
    const std::optional<FamiliaBloques> f = fixtures::FamiliaBloquesPorNombre(c.nombre);
    ASSERT_TRUE(f.has_value()) << c.nombre;
    EXPECT_EQ(f->anillos, c.anillos) << c.nombre;
    EXPECT_EQ(f->variante, c.variante) << c.nombre;
    EXPECT_EQ(fixtures::NombreFamiliaBloques(*f), c.nombre);
    EXPECT_TRUE(fixtures::EscuelaDelCatalogo(c.nombre).has_value()) << c.nombre;
  }
  for (const char* nombre : {"", "Bloques", "Bloques0", "Bloques-5", "Bloques2001", "Bloques600V", "Bloques600V0",
                             "Bloques600X2", "Bloques600V2x", "bloques600", "Bloques600Media", "BloquesV2"})
    EXPECT_FALSE(fixtures::FamiliaBloquesPorNombre(nombre).has_value()) << nombre;
}

}  // namespace
