// Regeneration after data changes: what it keeps, what it drops, and when
// it says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/apila.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/numerar.h"
#include "engine/ocupacion.h"
#include "engine/pruebas.h"
#include "engine/regenera.h"
#include "engine/textoclave.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "platform/ini/inifile.h"
#include "platform/ui/recordingui.h"
#include "test_validacion_soporte.h"
#include "platform/text/literal_cp1252.h"

namespace {

using namespace validacion_prueba;
using fixtures::Escuela;

const std::string kAvisoQuitadas =
    "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n";
const std::string kAvisoAutomatica = "Tenga en cuenta que est\xE1 activada la reorganizaci\xF3n autom\xE1tica.";

// ---- the grids, read independently of the engine's placement code ----

int SemanaRegenera() { return gNumDias * 2 * gHorasDia; }

bool EsRealRegenera(const TSesion& s) { return s.linea >= 0 && s.linea < gMaxLineas; }

// Every real member of the ring of a is placed, and its ring holds the
// member's group and teacher cells over its span, and one room layer where
// it has a room (members of one block may share a group or a room).
bool AnilloEnRejillas(int a) {
  int i = a;
  for (int pasos = 0; pasos < 1000; ++pasos) {
    const TSesion& s = gSesiones[i];
    if (EsRealRegenera(s)) {
      if (s.posicion < 0 || s.posicion + s.longitud > SemanaRegenera()) return false;
      for (int c = s.posicion; c < s.posicion + s.longitud; ++c) {
        const int capa = s.marco * gRanurasMax + c;
        if (!MismoAnillo(gGrupos[s.grupo].ocupacion[capa], a)) return false;
        if (s.profe < kIndeterminado && !MismoAnillo(gProfes[s.profe].ocupacion[capa], a)) return false;
        if (s.aula < kIndeterminado) {
          bool hallada = false;
          for (int k = 0; k < kCapasAula; ++k) hallada |= MismoAnillo(gAulas[s.aula].ocupacion[k * gRanurasMax + c], a);
          if (!hallada) return false;
        }
      }
    }
    i = s.siguiente;
    if (i == a) return true;
  }
  return false;
}

// A first-fit placement of every ring, hardest first, keeping only rings that
// land whole in the grids and that, across the time frames, meet no ring of
// their groups, teachers or rooms in clock time: the old timetable the tests
// regenerate.
void ColocaVoraz() {
  std::vector<int> primeras;
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (gSesiones[i].siguiente >= i) primeras.push_back(i);
  for (auto it = primeras.rbegin(); it != primeras.rend(); ++it) {
    for (int s = 0; s < SemanaRegenera(); s += Paso()) {
      ColocaAnillo(*it, s);
      if (AnilloEnRejillas(*it) && !fixtures::ChocaEntreMarcos(*it)) break;
      QuitaAnillo(*it);
    }
  }
}

// Every placement of a line: its placed (segment offset, position) pairs.
using ColocacionesRegenera = std::map<int, std::vector<std::pair<int, int>>>;
ColocacionesRegenera PorLinea() {
  ColocacionesRegenera c;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (EsRealRegenera(s) && s.posicion >= 0) c[s.linea].push_back({s.desplSegmento, s.posicion});
  }
  for (auto& [linea, v] : c) std::sort(v.begin(), v.end());
  return c;
}

int NoColocadasRegenera() {
  int n = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) n += EsRealRegenera(gSesiones[i]) && gSesiones[i].posicion < 0;
  return n;
}

// No group or teacher has two rings at one time, and every placed ring stands
// in the grids.
void CompruebaSinDobleReserva() {
  for (int a = 0; a <= gUltimaSesion; ++a) {
    const TSesion& sa = gSesiones[a];
    if (!EsRealRegenera(sa) || sa.posicion < 0) continue;
    EXPECT_TRUE(AnilloEnRejillas(a)) << a;
    for (int b = a + 1; b <= gUltimaSesion; ++b) {
      const TSesion& sb = gSesiones[b];
      if (!EsRealRegenera(sb) || !MismaHora(a, b) || MismoAnillo(a, b)) continue;
      EXPECT_NE(sa.grupo, sb.grupo) << a << ' ' << b;
      if (sa.profe < kIndeterminado) {
        EXPECT_NE(sa.profe, sb.profe) << a << ' ' << b;
      }
    }
  }
}

// The bytes of the session list, its occupancy and the allocation counters.
struct FotoRegenera {
  int ultima = 0;
  std::vector<unsigned char> sesiones;
  std::vector<std::int32_t> celdas;
  std::vector<std::uint8_t> usados;

  static FotoRegenera Toma() {
    FotoRegenera f;
    f.ultima = gUltimaSesion;
    const auto* p = reinterpret_cast<const unsigned char*>(gSesiones);
    f.sesiones.assign(p, p + sizeof(TSesion) * (gUltimaSesion + 1));
    for (auto [array, cuenta, celdas] : {std::tuple{gGrupos, gMaxGrupos, kCeldasPersona},
                                         std::tuple{gProfes, gMaxProfes, kCeldasPersona},
                                         std::tuple{gAulas, gMaxAulas, kCeldasAula}})
      for (int i = 0; i < cuenta; ++i)
        if (array[i].ocupacion) f.celdas.insert(f.celdas.end(), array[i].ocupacion, array[i].ocupacion + celdas);
    for (int r = 0; r < gMaxAsigProf; ++r)
      f.usados.insert(f.usados.end(), gAsigProf[r].gruposUsados, gAsigProf[r].gruposUsados + kColumnasAsigProf);
    return f;
  }
  bool operator==(const FotoRegenera&) const = default;
};

class RegeneraTest : public ValidacionTest {
 protected:
  void SetUp() override {
    ValidacionTest::SetUp();
    ReconstruyeBloques();
  }
  void TearDown() override {
    FijaAsignadorModelo(nullptr);
    LiberaArraysNumerar();
    ValidacionTest::TearDown();
  }

  // A school with its session list built and placed first fit.
  void EscuelaColocada(Escuela e) {
    fixtures::LlenaEscuela(e);
    VaciaSesiones(0);
    ASSERT_EQ(Numerar(), 1);
    ASSERT_EQ(Apila(), 1);
    ColocaVoraz();
    ASSERT_LT(NoColocadasRegenera(), gUltimaSesion + 1);
    ui.clear();
  }

  // Deletes every line left with an unplaced session and regenerates: a
  // complete timetable, where an old session left without counterpart
  // finds no unplaced session that resembles it to hand its slot to.
  void Completa() {
    for (int i = 0; i <= gUltimaSesion; ++i)
      if (EsRealRegenera(gSesiones[i]) && gSesiones[i].posicion < 0) gLineas[gSesiones[i].linea].ID = kVacio;
    ASSERT_EQ(Regenera(), 1);
    ASSERT_EQ(NoColocadasRegenera(), 0);
    ASSERT_FALSE(PorLinea().empty());
    ui.clear();
  }

  // The first line in use outside any connection whose pattern passes acepta.
  template <typename F>
  static int LineaSinConexion(F acepta) {
    for (int l = 0; l < gNumLineas; ++l) {
      const TLineaAsig& linea = gLineas[l];
      if (linea.ID == l && (linea.NCON <= 0 || linea.NCON >= gMaxConexiones) && acepta(linea.SESI)) return l;
    }
    return -1;
  }

  static bool SoloUnos(const char* sesi) {
    const std::string t = sesi;
    return t.size() >= 2 && t.find_first_not_of('1') == std::string::npos;
  }

  // A subject of the group taught by another of its teachers, like no line
  // before: a new line at the end; -1 when the school has no line to copy.
  static int AnadeLineaNueva() {
    const int nueva = gNumLineas;
    const int modelo = LineaSinConexion(SoloUnos);
    if (modelo < 0) return -1;
    gLineas[nueva] = gLineas[modelo];
    gLineas[nueva].ID = nueva;
    gNumLineas = nueva + 1;
    CopiaTexto(gLineas[nueva].ASIG, gLineas[modelo + 1].ASIG);
    return nueva;
  }

  std::vector<std::string> Avisos() const {
    std::vector<std::string> textos;
    for (const auto& m : ui.messages()) textos.push_back(m.text);
    return textos;
  }

  std::vector<std::string> Estados() const {
    std::vector<std::string> estados;
    for (const auto& e : ui.events())
      if (e.kind == platform::RecordingUi::Event::Status) estados.push_back(e.text);
    return estados;
  }

  platform::RecordingUi ui;
  platform::ScopedUi instalada{ui};
};

// Keeps lines other than the changed ones in place.
void CompruebaOtrasIntactas(const ColocacionesRegenera& antes, const ColocacionesRegenera& despues,
                            const std::vector<int>& cambiadas) {
  for (const auto& [linea, v] : antes) {
    if (std::find(cambiadas.begin(), cambiadas.end(), linea) != cambiadas.end()) continue;
    const auto it = despues.find(linea);
    ASSERT_NE(it, despues.end()) << linea;
    EXPECT_EQ(it->second, v) << linea;
  }
}

// ---- the example schools ----

class RegeneraEscuelasTest : public RegeneraTest, public ::testing::WithParamInterface<Escuela> {};

TEST_P(RegeneraEscuelasTest, SinCambiosLoConservaTodo) {
  EscuelaColocada(fixtures::EscuelaEntera(GetParam()));
  const ColocacionesRegenera antes = PorLinea();
  const int noColocadas = NoColocadasRegenera();
  gSesionPoner = gSesionActual = gSesionEditada = 3;
  gVersionArchivo = 'F';
  gEstadoDocumento.RestauraSolucionModificada(false);
  ASSERT_EQ(Regenera(), 1);
  EXPECT_EQ(gSolucionModificada, 0) << "the same placements again are no change to save";
  // Sessions of one line that agree in everything may trade places.
  EXPECT_EQ(PorLinea(), antes);
  EXPECT_EQ(NoColocadasRegenera(), noColocadas);
  CompruebaSinDobleReserva();
  EXPECT_TRUE(Avisos().empty());
  EXPECT_EQ(gSesionesAlDia, 1);
  EXPECT_EQ(gSesionPoner, -1);
  EXPECT_EQ(gSesionActual, -1) << "an index into the old list names another session in the new one";
  EXPECT_EQ(gSesionEditada, -1);
  EXPECT_EQ(gVersionArchivo, kVersionRegenerada);
  EXPECT_EQ(gPruebasCompletas, 1);
  const std::vector<std::string> estados = Estados();
  for (const char* fase : {" - Trabajando . . . 1/4", " - Trabajando . . . 2/4", " - Trabajando . . . 3/4",
                           " - Trabajando . . . 4/4"})
    EXPECT_NE(std::find(estados.begin(), estados.end(), fase), estados.end()) << fase;
  EXPECT_EQ(ui.lastStatus(), "");
}

TEST_P(RegeneraEscuelasTest, UnaHoraMenosConservaLasDemas) {
  EscuelaColocada(fixtures::EscuelaEntera(GetParam()));
  Completa();
  const int linea = LineaSinConexion(SoloUnos);
  ASSERT_GE(linea, 0);
  const ColocacionesRegenera antes = PorLinea();
  const int noColocadas = NoColocadasRegenera();
  const std::string unos(std::strlen(gLineas[linea].SESI) - 1, '1');
  CopiaTexto(gLineas[linea].NHORAS, std::to_string(unos.size()).c_str());
  CopiaTexto(gLineas[linea].SESI, unos.c_str());
  ASSERT_EQ(Regenera(), 1);
  const ColocacionesRegenera despues = PorLinea();
  CompruebaOtrasIntactas(antes, despues, {linea});
  EXPECT_LT(despues.at(linea).size(), antes.at(linea).size());
  EXPECT_EQ(despues.at(linea).size() * (unos.size() + 1), antes.at(linea).size() * unos.size());
  for (const auto& p : despues.at(linea))
    EXPECT_NE(std::find(antes.at(linea).begin(), antes.at(linea).end(), p), antes.at(linea).end());
  EXPECT_EQ(NoColocadasRegenera(), noColocadas);
  EXPECT_TRUE(Avisos().empty());
  CompruebaSinDobleReserva();
}

TEST_P(RegeneraEscuelasTest, UnaLineaNuevaQuedaSinColocarYSeAvisa) {
  EscuelaColocada(fixtures::EscuelaEntera(GetParam()));
  Completa();
  const ColocacionesRegenera antes = PorLinea();
  const int nueva = AnadeLineaNueva();
  ASSERT_GE(nueva, 0);
  ASSERT_EQ(Regenera(), 1) << (destino.Problemas().empty() ? "" : destino.Problemas()[0].texto);
  CompruebaOtrasIntactas(antes, PorLinea(), {});
  EXPECT_EQ(PorLinea().count(nueva), 0u);
  EXPECT_EQ(Avisos(), std::vector<std::string>{kAvisoQuitadas + kAvisoAutomatica});
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Warning);
  EXPECT_EQ(ui.messages()[0].caption, gTituloAtencion);
}

// The language file writes its line breaks as backslash and 'n', as the
// shipped one does: the warning shows them as breaks, never as the two
// characters.
TEST_F(RegeneraTest, ElAvisoDeQuitadasConIdiomaMuestraSaltos) {
  const std::filesystem::path ruta =
      std::filesystem::temp_directory_path() /
      ("velmarin-regenera-idioma-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".IDI");
  std::ofstream(ruta, std::ios::binary)
      << "[Otros]\nSQuitadoSes=Se han quitado sesiones.\\n\\n\nSTengaEnCuenta=Reorganiza sola.\n";
  const platform::IniFile idioma(ruta);
  FijaArchivoIdioma(&idioma);
  EscuelaColocada(Escuela::Pequena);
  Completa();
  ASSERT_GE(AnadeLineaNueva(), 0);
  ASSERT_EQ(Regenera(), 1);
  FijaArchivoIdioma(nullptr);
  std::filesystem::remove(ruta);
  EXPECT_EQ(Avisos(), std::vector<std::string>{"Se han quitado sesiones. \n \nReorganiza sola."});
}

TEST_P(RegeneraEscuelasTest, UnaLineaBorradaNoMueveLasDemas) {
  EscuelaColocada(fixtures::EscuelaEntera(GetParam()));
  Completa();
  const int borrada = LineaSinConexion([](const char*) { return true; });
  ASSERT_GE(borrada, 0);
  const ColocacionesRegenera antes = PorLinea();
  gLineas[borrada].ID = kVacio;
  ASSERT_EQ(Regenera(), 1);
  const ColocacionesRegenera despues = PorLinea();
  CompruebaOtrasIntactas(antes, despues, {borrada});
  EXPECT_EQ(despues.count(borrada), 0u);
  EXPECT_TRUE(Avisos().empty());
}

std::string NombrePruebaRegenera(const ::testing::TestParamInfo<Escuela>& info) {
  const std::string nombre = fixtures::NombreEscuela(info.param);
  return nombre == platform::cp1252("pequeña") ? "Pequena" : nombre == "mediana" ? "Mediana" : "Grande";
}

INSTANTIATE_TEST_SUITE_P(Todas, RegeneraEscuelasTest,
                         ::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande), NombrePruebaRegenera);

// ---- clashes the changes create ----

// Two placed one-session rings of unconnected lines with different teachers
// and groups at the same time: the first index of each.
struct Pareja {
  int a = -1, b = -1;
};
Pareja ParejaSimultanea() {
  for (int a = 0; a <= gUltimaSesion; ++a) {
    const TSesion& sa = gSesiones[a];
    if (!EsRealRegenera(sa) || sa.posicion < 0 || sa.siguiente != a || sa.NCON != kVacio) continue;
    for (int b = 0; b <= gUltimaSesion; ++b) {
      const TSesion& sb = gSesiones[b];
      if (b == a || !EsRealRegenera(sb) || sb.siguiente != b || sb.NCON != kVacio || !MismaHora(a, b)) continue;
      if (sa.profe != sb.profe && sa.grupo != sb.grupo && sa.linea != sb.linea) return {a, b};
    }
  }
  return {};
}

// A line's teacher changed to one busy at one of its slots: one of the two
// rings goes, the other keeps its slot and its cells, and the warning says
// so even when the unplaced total does not grow because an unplaced line was
// deleted at the same time. Either line of the pair takes the other's
// teacher, so the ring carried over last is once the one that goes and once
// the one that stays.
class RegeneraCambioProfeTest : public RegeneraTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RegeneraCambioProfeTest, UnaSesionLlevadaYQuitadaAvisaAunqueElTotalNoCrezca) {
  {
    const bool cambiaA = GetParam();
    EscuelaColocada(Escuela::Pequena);
    const Pareja p = ParejaSimultanea();
    ASSERT_GE(p.a, 0);
    const int cambiada = gSesiones[cambiaA ? p.a : p.b].linea;
    const int otra = gSesiones[cambiaA ? p.b : p.a].linea;
    // An unplaced four-session line whose deletion lowers the unplaced total.
    int borrada = -1;
    for (int l = 0; l < gNumLineas && borrada < 0; ++l)
      if (l != cambiada && l != otra && std::strcmp(gLineas[l].SESI, "1111") == 0) borrada = l;
    ASSERT_GE(borrada, 0);
    for (int i = 0; i <= gUltimaSesion; ++i)
      if (gSesiones[i].linea == borrada && gSesiones[i].posicion >= 0) QuitaAnillo(i);
    const ColocacionesRegenera antes = PorLinea();
    const int noColocadas = NoColocadasRegenera();

    CopiaTexto(gLineas[cambiada].PROF, gLineas[otra].PROF);
    gLineas[borrada].ID = kVacio;
    gReorganizarAutomat = 0;
    ASSERT_EQ(Regenera(), 1);
    ASSERT_LE(NoColocadasRegenera(), noColocadas);  // the totals alone would not warn
    EXPECT_EQ(Avisos(), std::vector<std::string>{kAvisoQuitadas});
    CompruebaSinDobleReserva();
    const ColocacionesRegenera despues = PorLinea();
    const auto perdidas = [&](int linea) {
      return antes.at(linea).size() - (despues.count(linea) ? despues.at(linea).size() : 0u);
    };
    EXPECT_EQ(perdidas(cambiada) + perdidas(otra), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Ambos, RegeneraCambioProfeTest, ::testing::Bool());

// Two rings of one group that now meet at one time, one of them connected:
// the unconnected one goes, whichever comes first, and the one that stays
// keeps every cell of the grids.
TEST_F(RegeneraTest, EntreDosAnillosQueChocanSeQuitaElNoConectado) {
  EscuelaColocada(Escuela::Pequena);
  int conectada = -1;
  for (int i = 0; i <= gUltimaSesion && conectada < 0; ++i)
    if (EsRealRegenera(gSesiones[i]) && gSesiones[i].posicion >= 0 && gSesiones[i].NCON > 0 && gSesiones[i].NCON < kVacio)
      conectada = i;
  ASSERT_GE(conectada, 0);
  const TSesion& c = gSesiones[conectada];
  // A placed one-step session of the same group whose teacher is free then.
  int suelta = -1;
  for (int i = 0; i <= gUltimaSesion && suelta < 0; ++i) {
    const TSesion& s = gSesiones[i];
    if (EsRealRegenera(s) && s.posicion >= 0 && s.siguiente == i && s.NCON == kVacio && s.grupo == c.grupo &&
        gProfes[s.profe].ocupacion[c.posicion] == -1)
      suelta = i;
  }
  ASSERT_GE(suelta, 0);
  const int lineaConectada = c.linea;
  const int lineaSuelta = gSesiones[suelta].linea;
  const ColocacionesRegenera antes = PorLinea();
  gSesiones[suelta].posicion = c.posicion;  // as an old file could hold it
  gEstadoDocumento.RestauraSolucionModificada(false);
  ASSERT_EQ(Regenera(), 1);
  const ColocacionesRegenera despues = PorLinea();
  EXPECT_EQ(despues.at(lineaConectada), antes.at(lineaConectada));
  EXPECT_LT(despues.count(lineaSuelta) ? despues.at(lineaSuelta).size() : 0u, antes.at(lineaSuelta).size());
  CompruebaSinDobleReserva();
  EXPECT_EQ(Avisos(), std::vector<std::string>{kAvisoQuitadas + kAvisoAutomatica});
  EXPECT_EQ(gSolucionModificada, 1) << "a dropped placement is a change";
}

// ---- failures put the old timetable back ----

TEST_F(RegeneraTest, SiNumerarFallaVuelveLaSolucionAnterior) {
  EscuelaColocada(Escuela::Pequena);
  const FotoRegenera antes = FotoRegenera::Toma();
  const std::uint8_t haySolucion = gHaySolucion;
  CopiaTexto(gLineas[5].GRUP, "NOHAY");
  EXPECT_EQ(Regenera(), 0);
  EXPECT_TRUE(FotoRegenera::Toma() == antes);
  EXPECT_EQ(gHaySolucion, haySolucion);
  EXPECT_EQ(gSesionesAlDia, 0);
  EXPECT_EQ(gPruebasCompletas, 1);
  ASSERT_FALSE(destino.Problemas().empty());
  EXPECT_EQ(destino.Problemas()[0].linea, 5);
}

void* SinMemoria(std::size_t) { return nullptr; }

TEST_F(RegeneraTest, SinMemoriaNoCambiaNada) {
  EscuelaColocada(Escuela::Pequena);
  const FotoRegenera antes = FotoRegenera::Toma();
  FijaAsignadorModelo(SinMemoria);
  EXPECT_EQ(Regenera(), 0);
  FijaAsignadorModelo(nullptr);
  EXPECT_TRUE(FotoRegenera::Toma() == antes);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Memoria insuficiente para regenerar.");
  EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
  EXPECT_EQ(gSesionesAlDia, 0);
}

TEST_F(RegeneraTest, UnaListaVaciaNoAvisa) {
  fixtures::LlenaEscuela(Escuela::Pequena);
  ASSERT_EQ(Regenera(), 1);
  EXPECT_TRUE(Avisos().empty());
  const ColocacionesRegenera colocadas = PorLinea();
  EXPECT_TRUE(colocadas.empty());
  EXPECT_GT(NoColocadasRegenera(), 1);
  EXPECT_EQ(gSesionesAlDia, 1);
}

// ---- old layouts ----

// One group, one teacher, one room and one line, its session list built.
void EscuelaDeUnaLinea(const char* nhoras, const char* sesi) {
  Asignatura(0, "MAT");
  Grupo(0, "G1");
  Profe(0, "P0");
  Aula(0, "A0");
  TLineaAsig& l = Linea(0, "MAT", "G1", "P0", nhoras, sesi);
  CopiaTexto(l.AULA[0], "A0");
  VaciaSesiones(0);
  ASSERT_EQ(Numerar(), 1);
  ASSERT_EQ(Apila(), 1);
}

std::vector<int> CeldasGrupo() {
  return std::vector<int>(gGrupos[0].ocupacion, gGrupos[0].ocupacion + SemanaRegenera());
}

// Files before segments kept a two-hour session as one record four
// half-slots long: both new segments take its slot, one step apart.
TEST_F(RegeneraTest, UnaSesionEnteraDelFormatoAntiguoPasaASusSegmentos) {
  EscuelaDeUnaLinea("2", "2");
  ASSERT_EQ(gUltimaSesion, 1);
  TSesion vieja = gSesiones[0];
  VaciaSesiones(0);
  vieja.posicion = 6;
  vieja.longitud = 4;
  vieja.segmentos = 1;
  vieja.siguiente = 0;
  gSesiones[0] = vieja;
  gUltimaSesion = 0;
  gVersionArchivo = 'D';
  ASSERT_EQ(Regenera(), 1);
  ASSERT_EQ(gUltimaSesion, 1);
  EXPECT_EQ(gSesiones[0].posicion, 6);
  EXPECT_EQ(gSesiones[1].posicion, 8);
  std::vector<int> esperadas(SemanaRegenera(), -1);
  esperadas[6] = esperadas[7] = 0;
  esperadas[8] = esperadas[9] = 1;
  EXPECT_EQ(CeldasGrupo(), esperadas);
  EXPECT_EQ(gVersionArchivo, kVersionRegenerada);
  EXPECT_TRUE(Avisos().empty());
}

// A session the user split into independent pieces keeps each piece where
// it was, each a ring of its own.
TEST_F(RegeneraTest, UnaSesionDisgregadaConservaSusPiezas) {
  EscuelaDeUnaLinea("2", "2");
  ASSERT_EQ(gUltimaSesion, 1);
  const int posiciones[] = {6, 14};
  for (int i : {0, 1}) {
    TSesion& s = gSesiones[i];
    s.disgregada = 1;
    s.siguiente = i;
    s.segmentos = 1;
    s.desplSegmento = 0;
    ColocaSesion(&s, i, posiciones[i], 1);
  }
  ASSERT_EQ(gSesiones[1].posicion, 14);
  const std::vector<int> celdas = CeldasGrupo();
  ASSERT_EQ(Regenera(), 1);
  for (int i : {0, 1}) {
    EXPECT_EQ(gSesiones[i].posicion, posiciones[i]) << i;
    EXPECT_EQ(gSesiones[i].siguiente, i) << i;
    EXPECT_EQ(gSesiones[i].disgregada, 1) << i;
  }
  EXPECT_EQ(CeldasGrupo(), celdas);
  EXPECT_TRUE(Avisos().empty());
}

// A '*' session keeps its slot only while its chosen teacher exists.
TEST_F(RegeneraTest, UnProfesorIndeterminadoSinElegidoQuedaSinColocar) {
  Profe(1, "P1");
  EscuelaDeUnaLinea("2", "11");
  CopiaTexto(gLineas[0].PROF, "*");
  TAsigProf& fila = FilaAsigProf(0, "MAT", "ESO", "1");
  CopiaTexto(fila.PR[0], gProfes[1].ABREV);
  fila.NGR[0] = 1;
  VaciaSesiones(0);
  ASSERT_EQ(Numerar(), 1) << (destino.Problemas().empty() ? "" : destino.Problemas()[0].texto);
  ASSERT_EQ(Apila(), 1);
  ASSERT_EQ(gUltimaSesion, 1);
  ASSERT_EQ(gSesiones[0].profe, kIndeterminado);
  const int elegidos[] = {1, 7};  // teacher 7 does not exist
  for (int i : {0, 1}) {
    gSesiones[i].profeElegido = elegidos[i];
    ColocaSesion(&gSesiones[i], i, 4 * i, 1);
  }
  ASSERT_EQ(gSesiones[1].posicion, 4);
  ASSERT_EQ(Regenera(), 1);
  EXPECT_EQ(gSesiones[0].posicion, 0);
  EXPECT_EQ(gSesiones[0].profeElegido, 1);
  EXPECT_EQ(gSesiones[1].posicion, -1);
  EXPECT_EQ(Avisos(), std::vector<std::string>{kAvisoQuitadas + kAvisoAutomatica});
}

// Two lines of one subject, group, teacher and room: A ("11", every cell
// free) sits on day 4 at hours 1 and 2; B ("1", all of day 4 'z') is
// unplaced and, its grid being tighter, numbered first. B resembles A's old
// sessions as much as A's new ones do, but may not take their slot: A keeps
// both, B stays unplaced, and nobody is told of a loss that did not happen.
TEST_F(RegeneraTest, UnaSesionNoHeredaUnHuecoQueSuLineaProhibe) {
  constexpr int kDia = 4;
  gNumDias = 5;
  gHorasDia = 6;
  Asignatura(0, "MAT");
  Grupo(0, "G1");
  Profe(0, "P0");
  Aula(0, "A0");
  for (const char* sesi : {"11", "1"}) {
    const int l = gNumLineas;
    TLineaAsig& linea = Linea(l, "MAT", "G1", "P0", std::to_string(std::strlen(sesi)).c_str(), sesi);
    CopiaTexto(linea.AULA[0], "A0");
  }
  const int lineaA = 0, lineaB = 1;
  const int filasDia = 2 * gHorasDia;
  std::fill_n(gLineas[lineaB].cuadro + kDia * filasDia, filasDia, 'z');
  VaciaSesiones(0);
  ASSERT_EQ(Numerar(), 1);
  ASSERT_EQ(Apila(), 1);
  ASSERT_EQ(gUltimaSesion, 2);
  ASSERT_EQ(gSesiones[0].linea, lineaB) << "the tighter line must come first for the case to bite";
  const int horas[] = {1, 2};
  for (int k = 0; k < 2; ++k) ColocaAnillo(1 + k, kDia * filasDia + 2 * horas[k]);
  ASSERT_EQ(gSesiones[1].linea, lineaA);
  ASSERT_EQ(gSesiones[2].posicion, kDia * filasDia + 4);

  ASSERT_EQ(Regenera(), 1);
  EXPECT_TRUE(fixtures::VerificaHorario().empty()) << fixtures::VerificaHorario()[0].texto;
  const ColocacionesRegenera c = PorLinea();
  EXPECT_EQ(c.count(lineaB), 0u);
  ASSERT_EQ(c.count(lineaA), 1u);
  EXPECT_EQ(c.at(lineaA), (std::vector<std::pair<int, int>>{{0, kDia * filasDia + 2}, {0, kDia * filasDia + 4}}));
  CompruebaSinDobleReserva();
  EXPECT_TRUE(Avisos().empty());
}

// ---- the comparisons ----

TSesion SesionRegenera(int linea, int asig, int grupo, int profe, int aula) {
  TSesion s{};
  s.linea = linea;
  s.asig = asig;
  s.grupo = grupo;
  s.profe = profe;
  s.aula = aula;
  s.posicion = -1;
  s.longitud = 2;
  s.segmentos = 1;
  s.NCON = s.NCONFLEX = kVacio;
  return s;
}

TEST(ComparaSesiones, Tabla) {
  const TSesion o = SesionRegenera(1, 10, 20, 30, 40);
  const TSesion relleno = SesionRegenera(kVacio, kVacio, kVacio, kVacio, kVacio);
  struct Caso {
    const char* nombre;
    TSesion n, o;
    int regenera, disgregada, legado;
  };
  TSesion otroProfe = o;
  otroProfe.profe = 31;
  TSesion colocada = o;
  colocada.posicion = 4;
  TSesion otraConexion = o;
  otraConexion.NCON = 3;
  TSesion otroDespl = o;
  otroDespl.desplSegmento = 1;
  TSesion llevada = o;
  llevada.marcaCoincidencia = 1;
  TSesion nada = SesionRegenera(2, 11, 21, 32, 41);
  TSesion entera = o;  // an old session of two steps, stored whole
  entera.longitud = 4;
  TSesion segmento = o;
  segmento.segmentos = 2;
  const Caso casos[] = {
      {"iguales", o, o, 15, 15, 15},
      {"otro profesor", otroProfe, o, 11, 11, 11},
      {"nueva colocada", colocada, o, 0, 0, 0},
      {"otra conexion", otraConexion, o, 0, 0, 0},
      {"otro segmento", otroDespl, o, 0, 15, 15},
      {"vieja ya llevada", o, llevada, 0, 0, 0},
      {"nada en comun", nada, o, 0, 0, 0},
      {"dos rellenos", relleno, relleno, 15, 1, 1},
      {"sesion entera del formato antiguo", segmento, entera, 0, 15, 15},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(ComparaSesionRegenera(c.n, c.o), c.regenera) << c.nombre;
    EXPECT_EQ(ComparaSesionDisgregada(c.n, c.o), c.disgregada) << c.nombre;
    EXPECT_EQ(ComparaSesionLegado(c.n, c.o), c.legado) << c.nombre;
  }
}

}  // namespace
