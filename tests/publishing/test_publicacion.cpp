// The timetable read for publishing, checked against the grids' own reading
// of the occupancy on the example schools (whole hours, half hours, two time
// frames), with unplaced sessions and the planner's choice of entities.
#include "publishing/datos/publicacion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anillos.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "solutions/datos/sesiones_dia.h"

namespace {

using fixtures::Escuela;

constexpr std::pair<TipoPublicado, TTipoVista> kTipos[] = {
    {TipoPublicado::Profe, kVistaProfe}, {TipoPublicado::Grupo, kVistaGrupo}, {TipoPublicado::Aula, kVistaAula}};

class PublicacionTest : public ModeloTest {
 protected:
  void Llena(Escuela escuela) {
    fixtures::LlenaEscuela(escuela);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
  }
};

// Each (day, row) the grid shows a session of the entity in, by session.
using Celdas = std::map<int, std::set<std::pair<int, int>>>;

Celdas CeldasDeLaRejilla(TTipoVista vista, int entidad) {
  Celdas celdas;
  for (int dia = 0; dia < gNumDias; ++dia) {
    const TSesionesCelda s = RecogeSesionesDia(vista, entidad, dia);
    for (int capa = 0; capa < kCapasCelda; ++capa)
      for (int media = 0; media < gHorasDia * 2; ++media) {
        const int sesion = s.En(capa, media);
        const TSesion* r = SesionEnLista(sesion);
        if (r && EsMiembroReal(*r)) celdas[sesion].insert({dia, media / Paso()});
      }
  }
  return celdas;
}

Celdas CeldasPublicadas(const Publicacion& p, const EntidadPublicada& e) {
  Celdas celdas;
  for (const int i : e.sesiones) {
    const SesionPublicada& s = p.sesiones[static_cast<std::size_t>(i)];
    for (int fila = s.fila; fila < s.fila + s.filas; ++fila) celdas[s.sesion].insert({s.dia, fila});
  }
  return celdas;
}

class PorEscuela : public PublicacionTest, public ::testing::WithParamInterface<Escuela> {};

std::set<std::pair<int, int>> Ocupadas(const Celdas& celdas) {
  std::set<std::pair<int, int>> todas;
  for (const auto& [sesion, suyas] : celdas) todas.insert(suyas.begin(), suyas.end());
  return todas;
}

// Every entity's published week fills the cells its grid fills, and each
// session the grid shows is published in exactly its cells. The grid shows
// one session of a connection block per cell; the publication lists them
// all (a group's options side by side), so it may hold more sessions there.
TEST_P(PorEscuela, CadaEntidadPublicaLoQueMuestraSuRejilla) {
  Llena(GetParam());
  const Publicacion p = RecogePublicacion({});
  int comparadas = 0;
  for (const auto& [tipo, vista] : kTipos)
    for (const EntidadPublicada& e : p.De(tipo)) {
      EXPECT_TRUE(e.publicada);
      const Celdas rejilla = CeldasDeLaRejilla(vista, e.indice);
      Celdas publicadas = CeldasPublicadas(p, e);
      EXPECT_EQ(Ocupadas(publicadas), Ocupadas(rejilla)) << PalabraTipo(tipo) << " " << e.abrev;
      for (const auto& [sesion, celdas] : rejilla)
        EXPECT_EQ(publicadas[sesion], celdas) << PalabraTipo(tipo) << " " << e.abrev << " sesión " << sesion;
      comparadas += static_cast<int>(rejilla.size());
    }
  EXPECT_GT(comparadas, 0);
  EXPECT_EQ(p.dias.size(), static_cast<std::size_t>(gNumDias));
  EXPECT_EQ(p.periodos[0].size(), static_cast<std::size_t>(gHorasDia * 2 / Paso()));
}

// The clock times of a session are those of its rows in its own frame.
TEST_P(PorEscuela, LasHorasSonLasDeSusFilasEnSuMarco) {
  Llena(GetParam());
  const Publicacion p = RecogePublicacion({});
  ASSERT_FALSE(p.sesiones.empty());
  for (const SesionPublicada& s : p.sesiones) {
    const auto& filas = p.periodos[static_cast<std::size_t>(s.marco)];
    ASSERT_LE(s.fila + s.filas, static_cast<int>(filas.size()));
    EXPECT_EQ(s.inicio, filas[static_cast<std::size_t>(s.fila)].inicio) << s.clave;
    EXPECT_EQ(s.fin, filas[static_cast<std::size_t>(s.fila + s.filas - 1)].fin) << s.clave;
    EXPECT_EQ(s.marco, gSesiones[s.sesion].marco == 1 ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Escuelas, PorEscuela, ::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande),
                         [](const auto& info) {
                           for (const auto& e : fixtures::EscuelasDeEjemplo())
                             if (e.escuela == info.param) return std::string(e.nombre);
                           return std::string("Otra");
                         });

TEST_F(PublicacionTest, DosFrancasHorariasDanDosRelojes) {
  Llena(Escuela::Grande);
  const Publicacion p = RecogePublicacion({});
  ASSERT_EQ(p.periodos[1].size(), p.periodos[0].size());
  EXPECT_NE(p.periodos[0][0].inicio, p.periodos[1][0].inicio);
  const bool ambos = std::any_of(p.sesiones.begin(), p.sesiones.end(), [](const auto& s) { return s.marco == 1; }) &&
                     std::any_of(p.sesiones.begin(), p.sesiones.end(), [](const auto& s) { return s.marco == 0; });
  EXPECT_TRUE(ambos);
}

// Rings taken out are listed apart, once each, and published nowhere.
TEST_F(PublicacionTest, LasSesionesSinColocarSeListanAparte) {
  Llena(Escuela::Pequena);
  const std::vector<int> anillos = fixtures::Anillos();
  ASSERT_GE(anillos.size(), 3u);
  std::set<int> quitadas;
  for (const int a : {anillos[0], anillos[2]}) {
    RecorreAnillo(a, [&](int i, const TSesion& s) {
      if (EsMiembroReal(s) && s.desplSegmento <= 0) quitadas.insert(i);
      return true;
    });
    QuitaAnillo(a);
  }
  std::set<int> sinColocar;  // the ones the quick placing left out, too
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (EsMiembroReal(gSesiones[i]) && gSesiones[i].posicion < 0 && gSesiones[i].desplSegmento <= 0)
      sinColocar.insert(i);
  ASSERT_TRUE(std::includes(sinColocar.begin(), sinColocar.end(), quitadas.begin(), quitadas.end()));
  const Publicacion p = RecogePublicacion({});
  std::set<int> listadas;
  for (const SesionSinColocar& s : p.sinColocar) listadas.insert(s.sesion);
  EXPECT_EQ(listadas, sinColocar);
  EXPECT_EQ(p.sinColocar.size(), sinColocar.size());
  for (const SesionPublicada& s : p.sesiones) EXPECT_EQ(quitadas.count(s.sesion), 0u);
  for (const SesionSinColocar& s : p.sinColocar) {
    EXPECT_TRUE(p.Entidad(s.grupo)) << s.sesion;
    EXPECT_GE(s.asig, 0);
  }
}

// The planner's choice: kinds and abbreviations; the rest stay known, for
// names, but get no page.
TEST_F(PublicacionTest, SoloSePublicaLoElegido) {
  Llena(Escuela::Pequena);
  OpcionesPublicacion o;
  o.tipos = {false, true, false};
  const std::string g0 = RecogePublicacion({}).De(TipoPublicado::Grupo).at(0).abrev;
  const std::string g1 = RecogePublicacion({}).De(TipoPublicado::Grupo).at(1).abrev;
  o.abreviaturas = " " + g0 + ", " + g1 + ";NOEXISTE";
  const Publicacion p = RecogePublicacion(o);
  std::vector<std::string> publicadas;
  for (const auto& lista : p.entidades)
    for (const EntidadPublicada& e : lista)
      if (e.publicada) publicadas.push_back(e.abrev);
  EXPECT_EQ(publicadas, (std::vector<std::string>{g0, g1}));
  EXPECT_FALSE(p.De(TipoPublicado::Profe).empty());
}

// Stems are distinct even where a disk ignores case, and keys name the line.
TEST_F(PublicacionTest, ArchivosYClavesDistintos) {
  Llena(Escuela::Grande);
  const Publicacion p = RecogePublicacion({});
  std::set<std::string> stems;
  for (const auto& lista : p.entidades)
    for (const EntidadPublicada& e : lista) {
      std::string mayus = e.archivo;
      for (char& c : mayus) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_TRUE(stems.insert(mayus).second) << e.archivo;
      EXPECT_EQ(e.archivo.rfind(PalabraTipo(e.tipo), 0), 0u) << e.archivo;
    }
  std::set<std::string> claves;
  for (const SesionPublicada& s : p.sesiones) EXPECT_TRUE(claves.insert(s.clave).second) << s.clave;
  const Publicacion otra = RecogePublicacion({});
  ASSERT_EQ(otra.sesiones.size(), p.sesiones.size());
  for (std::size_t i = 0; i < p.sesiones.size(); ++i) EXPECT_EQ(otra.sesiones[i].clave, p.sesiones[i].clave);
}

// A group's name area packs its shift, level and course: pages call it by
// its description; anything without a name, by its abbreviation.
TEST_F(PublicacionTest, CadaEntidadSeLlamaComoLaConoceElCentro) {
  Llena(Escuela::Pequena);
  std::strcpy(gGrupos[0].DESCRIP, "1\xBA ESO A");  // CP1252
  gGrupos[1].DESCRIP[0] = '\0';
  gAulas[0].NOMBRE[0] = '\0';
  const Publicacion p = RecogePublicacion({});
  EXPECT_EQ(p.De(TipoPublicado::Grupo).at(0).nombre, "1º ESO A");
  EXPECT_EQ(p.De(TipoPublicado::Grupo).at(1).nombre, p.De(TipoPublicado::Grupo).at(1).abrev);
  EXPECT_EQ(p.De(TipoPublicado::Aula).at(0).nombre, p.De(TipoPublicado::Aula).at(0).abrev);
  EXPECT_EQ(p.De(TipoPublicado::Profe).at(0).nombre, "Matem\xC3\xA1ticas 1");
}

TEST(CursoEscolar, EmpiezaEnSeptiembre) {
  EXPECT_EQ(CursoEscolar(2026, 12), "2026-2027");
  EXPECT_EQ(CursoEscolar(2026, 9), "2026-2027");
  EXPECT_EQ(CursoEscolar(2027, 8), "2026-2027");
  EXPECT_EQ(CursoEscolar(2027, 1), "2026-2027");
}

}  // namespace
