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
#include "engine/claves.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "solutions/datos/listas_sesiones.h"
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

// The first piece of piece i's session: the member of its ring of the same
// line and block with piece offset 0.
int Cabeza(int i) {
  const TSesion& p = gSesiones[i];
  int cabeza = i;
  RecorreAnillo(i, [&](int m, const TSesion& q) {
    if (q.linea != p.linea || q.desplBloque != p.desplBloque || q.desplSegmento != 0) return true;
    cabeza = m;
    return false;
  });
  return cabeza;
}

// The grid shows each piece of a session by its own index; the publication
// names a session by its first piece.
Celdas CeldasDeLaRejilla(TTipoVista vista, int entidad) {
  Celdas celdas;
  for (int dia = 0; dia < gNumDias; ++dia) {
    const TSesionesCelda s = RecogeSesionesDia(vista, entidad, dia);
    for (int capa = 0; capa < kCapasCelda; ++capa)
      for (int media = 0; media < gHorasDia * 2; ++media) {
        const int sesion = s.En(capa, media);
        const TSesion* r = SesionEnLista(sesion);
        if (r && EsMiembroReal(*r)) celdas[Cabeza(sesion)].insert({dia, media / Paso()});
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
// session the grid shows is published in the cells it shows it in. The grid
// shows one session of a connection block, or of sessions that overlap, per
// cell; the publication lists them all (a group's options side by side), so
// a session may hold cells where the grid shows another.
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
        EXPECT_TRUE(std::includes(publicadas[sesion].begin(), publicadas[sesion].end(), celdas.begin(), celdas.end()))
            << PalabraTipo(tipo) << " " << e.abrev << " sesión " << sesion;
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

// A session of several pieces is published once, from its first piece over
// the rows of all of them: as many published sessions as placed sessions,
// each spanning its whole length in rows, up to the end of its day (the
// grids show nothing past it). The half-hour school has sessions of two,
// three and four pieces.
TEST_P(PorEscuela, CadaSesionSePublicaUnaVezConTodasSusFilas) {
  Llena(GetParam());
  const int porDia = gHorasDia * 2;
  std::map<int, int> filasPorCabeza;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (!EsMiembroReal(s) || s.posicion < 0 || s.desplSegmento != 0) continue;
    const int media = s.posicion % porDia;
    const int fin = std::min(media + std::max<int>(s.longitud, s.segmentos * Paso()), porDia);
    filasPorCabeza[i] = (fin - media + Paso() - 1) / Paso();
  }
  const Publicacion p = RecogePublicacion({});
  std::map<int, int> publicadas;
  for (const SesionPublicada& s : p.sesiones) publicadas[s.sesion] = s.filas;
  EXPECT_EQ(publicadas, filasPorCabeza);
  if (GetParam() == Escuela::Mediana) {
    EXPECT_TRUE(std::any_of(p.sesiones.begin(), p.sesiones.end(), [](const auto& s) { return s.filas > 1; }));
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

// An unplaced session is listed with the length the program's "Sin colocar"
// list gives it: the whole session, not its first piece.
TEST_F(PublicacionTest, LasSinColocarTienenLaDuracionDeLaListaDelPrograma) {
  Llena(Escuela::Mediana);
  const std::vector<int> anillos = fixtures::Anillos();
  for (std::size_t a = 0; a < anillos.size(); a += 3) QuitaAnillo(anillos[a]);
  const Publicacion p = RecogePublicacion({});
  ASSERT_FALSE(p.sinColocar.empty());
  std::set<std::string> textos;
  for (const SesionSinColocar& s : p.sinColocar) {
    const std::string lista = FilaListaSesiones(s.sesion, 0).SESION;
    EXPECT_EQ(s.medias * 5, std::stoi(lista.substr(0, lista.find('.'))) * 10 + std::stoi(lista.substr(lista.find('.') + 1)))
        << "sesión " << s.sesion << ": " << lista;
    textos.insert(lista);
  }
  EXPECT_EQ(textos, (std::set<std::string>{"1.0", "1.5", "2.0"}));
}

// Without the timetable's clock times nothing carries a time: each row goes
// by its label, else its number in the hour table ("1", "1½"…).
TEST_F(PublicacionTest, SinHorasDeRelojNingunaHora) {
  Llena(Escuela::Mediana);
  const char* numeros[] = {"1", "1\xBD", "2", "2\xBD", ""};  // CP1252, as the hour table holds them
  for (std::size_t r = 0; r < std::size(numeros); ++r) std::strcpy(gTablaHoras[0][r].numero, numeros[r]);
  std::strcpy(gTablaHoras[0][2].etiqueta, "Recreo");
  OpcionesPublicacion o;
  o.horasConocidas = false;
  const Publicacion p = RecogePublicacion(o);
  EXPECT_FALSE(p.conHoras);
  ASSERT_GE(p.periodos[0].size(), std::size(numeros));
  std::vector<std::string> etiquetas;
  for (std::size_t r = 0; r < std::size(numeros); ++r) etiquetas.push_back(p.periodos[0][r].etiqueta);
  EXPECT_EQ(etiquetas, (std::vector<std::string>{"1", "1½", "Recreo", "2½", "5"}));
  for (const auto& periodos : p.periodos)
    for (const PeriodoPublicado& f : periodos) EXPECT_EQ(std::pair(f.inicio, f.fin), std::pair(kSinHora, kSinHora));
  ASSERT_FALSE(p.sesiones.empty());
  for (const SesionPublicada& s : p.sesiones) EXPECT_EQ(std::pair(s.inicio, s.fin), std::pair(kSinHora, kSinHora));
  EXPECT_EQ(AvisoSinHoras(p),
            "La tabla de horas de este horario no tiene horas de reloj (se ha leído sin su archivo de configuración "
            ".CFG, o nadie las escribió en «Parámetros generales»): se publican los periodos sin horas.");
  const Publicacion conHoras = RecogePublicacion({});
  EXPECT_EQ(conHoras.periodos[0][0].etiqueta, "");
  EXPECT_EQ(conHoras.periodos[0][2].etiqueta, "Recreo");
  EXPECT_EQ(AvisoSinHoras(conHoras), "");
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
  EXPECT_EQ(p.desconocidas, std::vector<std::string>{"NOEXISTE"});
}

// Every abbreviation of the list that names no entity of a chosen kind is
// reported, once, in the order typed; a list that names only such ones
// would publish nothing.
TEST_F(PublicacionTest, LasAbreviaturasQueNoNombranNadaSeDicen) {
  Llena(Escuela::Pequena);
  const Publicacion todas = RecogePublicacion({});
  const std::string grupo = todas.De(TipoPublicado::Grupo).at(0).abrev;
  const std::string profe = todas.De(TipoPublicado::Profe).at(0).abrev;
  const struct {
    std::array<bool, kTiposPublicados> tipos;
    std::string lista;
    std::vector<std::string> desconocidas;
    std::string error;
  } casos[] = {
      {{true, true, true}, "", {}, ""},
      {{true, true, true}, grupo + "," + profe, {}, ""},
      {{true, true, true}, "NADIE", {"NADIE"}, "Ningún profesor, grupo ni aula de los elegidos tiene la abreviatura «NADIE»."},
      {{false, true, false}, "NADIE " + grupo + ";" + profe + ",NADIE,OTRO",
       {"NADIE", profe, "OTRO"},
       "Ningún profesor, grupo ni aula de los elegidos tiene estas abreviaturas: «NADIE», «" + profe + "», «OTRO»."},
  };
  for (const auto& c : casos) {
    OpcionesPublicacion o;
    o.tipos = c.tipos;
    o.abreviaturas = c.lista;
    const Publicacion p = RecogePublicacion(o);
    EXPECT_EQ(p.desconocidas, c.desconocidas) << c.lista;
    EXPECT_EQ(ErrorAbreviaturas(p), c.error) << c.lista;
  }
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
