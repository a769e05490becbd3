// Merging two timetables into one longer day, headless: the small example
// school placed and written by the data-file writer, read back as the
// program reads it, merged with itself or with a variant of itself, and the
// merged content installed, checked and written again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "exchange/fundir/fundir_horarios.h"
#include "faltas_fundir.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "platform/ui/recordingui.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/formato_horario.h"
#include "shell/archivos/lectura_horario.h"

namespace exchange::test {
namespace {

using fixtures::Escuela;
using F = FalloLectura;
constexpr int kHorasPequena = 6;
constexpr int kMediasPequena = 2 * kHorasPequena;

class FundirTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    platform::installUi(&ui_);
  }
  void TearDown() override {
    platform::installUi(nullptr);
    ModeloTest::TearDown();
  }

  // A school with every ring placed, as the data-file writer writes it.
  static std::string EscuelaColocada(Escuela escuela = Escuela::Pequena) {
    fixtures::LlenaEscuela(escuela);
    EXPECT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
    return ComponeArchivoHorario();
  }

  static std::unique_ptr<ContenidoHorario> Lee(const std::string& datos) {
    auto c = std::make_unique<ContenidoHorario>();
    EXPECT_EQ(LeeContenidoHorario(datos, *c), F::Ninguno);
    return c;
  }

  static std::unique_ptr<ContenidoHorario> Funde(const ContenidoHorario& uno, const ContenidoHorario& dos,
                                                 ComienzosFusion comienzos, InformeFusion* informe = nullptr) {
    auto r = std::make_unique<ContenidoHorario>();
    const InformeFusion i = FundeHorarios(uno, dos, comienzos, *r);
    if (informe) *informe = i;
    return r;
  }

  static int Colocadas(const ContenidoHorario& c, std::size_t desde, std::size_t hasta) {
    return static_cast<int>(std::count_if(c.sesiones.begin() + desde, c.sesiones.begin() + hasta,
                                          [](const TSesion& s) { return s.posicion >= 0; }));
  }

  platform::RecordingUi ui_;
};

// The merged timetable reads back as it was written, and its placements
// break no rule.
void CompruebaIdaYVuelta(ContenidoHorario& fundido) {
  const std::string escrito = [&] {
    InstalaContenido(fundido, nullptr);
    gResolverClaves = 1;
    EXPECT_EQ(AsignaClav(), 1);
    return ComponeArchivoHorario();
  }();
  EXPECT_EQ(FaltasSalvoRelajables(), "");
  ContenidoHorario leido;
  ASSERT_EQ(LeeContenidoHorario(escrito, leido), F::Ninguno);
  InstalaContenido(leido, nullptr);
  gResolverClaves = 1;
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(ComponeArchivoHorario(), escrito);
}

struct CasoDia {
  const char* nombre;
  int comienzo2;
  int horas;           // of the merged day
  bool lineasDobles;   // the second file's lines appended, else taken as the first's
};

// The second timetable after the first, over it, and past hour 20.
TEST_F(FundirTest, ElSegundoHorarioSeColocaEnSusHorasDelDiaFundido) {
  const std::string datos = EscuelaColocada();
  const auto uno = Lee(datos);
  const int lineas = static_cast<int>(uno->lineas.size());
  const std::size_t sesiones = uno->sesiones.size();
  const CasoDia casos[] = {
      {"despues", kHorasPequena + 1, 2 * kHorasPequena, true},
      {"encima", 1, kHorasPequena, false},
      {"pasadas las 20", 17, kHorasFusionMax, true},
  };
  for (const CasoDia& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    InformeFusion informe;
    auto fundido = Funde(*uno, *uno, {1, caso.comienzo2}, &informe);
    ASSERT_EQ(informe.fallo, F::Ninguno);
    EXPECT_EQ(fundido->cabecera.campos[kCabHorasDia], caso.horas);
    EXPECT_EQ(fundido->cabecera.campos[kCabDias], uno->cabecera.campos[kCabDias]);
    EXPECT_EQ(fundido->grupos.size(), uno->grupos.size());
    EXPECT_EQ(fundido->profes.size(), uno->profes.size());
    EXPECT_EQ(fundido->nomAsig.size(), uno->nomAsig.size());
    EXPECT_EQ(static_cast<int>(fundido->lineas.size()), caso.lineasDobles ? 2 * lineas : lineas);
    EXPECT_EQ(fundido->sesiones.size(), caso.lineasDobles ? 2 * sesiones : sesiones);
    const int medias = 2 * caso.horas;
    const int desplazamiento = 2 * (caso.comienzo2 - 1);
    // The first file's sessions keep their hour; the second's move by its
    // start, unplaced where they would not end inside the merged day.
    for (std::size_t i = 0; i < sesiones; ++i) {
      const TSesion& original = uno->sesiones[i];
      const int dia = original.posicion / kMediasPequena, columna = original.posicion % kMediasPequena;
      EXPECT_EQ(fundido->sesiones[i].posicion, dia * medias + columna) << i;
      if (!caso.lineasDobles) continue;
      const TSesion& movida = fundido->sesiones[sesiones + i];
      const bool cabe = columna + desplazamiento + original.longitud <= medias;
      if (movida.posicion >= 0) {
        EXPECT_EQ(movida.posicion, dia * medias + columna + desplazamiento) << i;
      }
      if (!cabe) {
        EXPECT_EQ(movida.posicion, kSinPosicion) << i;
      }
      EXPECT_EQ(movida.linea, original.linea + lineas);
    }
    if (caso.lineasDobles) {
      EXPECT_GT(Colocadas(*fundido, sesiones, 2 * sesiones), 0);
    }
    CompruebaIdaYVuelta(*fundido);
  }
}

// A whole-hour timetable after one of half hours: the merged timetable
// steps by half hours, so the second's rings keep their shape at twice the
// steps. (The medium school's quick placement leaves faults of its own in
// the first file's rings; only the second's are judged.)
TEST_F(FundirTest, UnHorarioDeHorasEnterasTrasUnoDeMediasHorasConservaSusAnillos) {
  const auto uno = Lee(EscuelaColocada(Escuela::Mediana));
  const auto dos = Lee(EscuelaColocada(Escuela::Pequena));
  ASSERT_EQ(dos->mediasHoras, 0);
  InformeFusion informe;
  auto fundido = Funde(*uno, *dos, {1, uno->cabecera.campos[kCabHorasDia] + 1}, &informe);
  ASSERT_EQ(informe.fallo, F::Ninguno);
  EXPECT_EQ(fundido->cabecera.campos[kCabMediasHoras], 1);
  const std::size_t desde = uno->sesiones.size();
  EXPECT_EQ(Colocadas(*fundido, desde, fundido->sesiones.size()), Colocadas(*dos, 0, dos->sesiones.size()));
  InstalaContenido(*fundido, nullptr);
  gResolverClaves = 1;
  ASSERT_EQ(AsignaClav(), 1);
  int delSegundo = 0;
  for (const fixtures::Violacion& v : fixtures::VerificaHorario()) {
    const std::size_t nombrada = v.texto.find("session ");
    if (v.falta != fixtures::Falta::Anillo || nombrada == std::string::npos) continue;
    if (std::stoul(v.texto.substr(nombrada + 8)) >= desde) {
      ++delSegundo;
      ADD_FAILURE() << v.texto;
    }
  }
  EXPECT_EQ(delSegundo, 0);
}

TEST_F(FundirTest, ElDiaFundidoVaDelPrimerComienzoALaUltimaHora) {
  const struct {
    int c1, h1, c2, h2, primera, ultima;
  } casos[] = {
      {1, 6, 7, 6, 1, 12}, {1, 6, 1, 6, 1, 6}, {3, 5, 1, 4, 1, 7}, {1, 6, 0, 6, 1, 6}, {1, 8, 18, 6, 1, 23},
  };
  for (const auto& c : casos) {
    const DiaFusionado dia = DiaDeFusion(c.c1, c.h1, c.c2, c.h2);
    EXPECT_EQ(dia.primera, c.primera) << c.c1 << " " << c.c2;
    EXPECT_EQ(dia.ultima, c.ultima) << c.c1 << " " << c.c2;
  }
}

// The first file's numbers stay; the second's take the lowest free number
// when the first uses theirs, decided by the first line that meets them and
// kept by every later line and session.
TEST_F(FundirTest, LasConexionesDelSegundoQueChocanTomanElPrimerNumeroLibre) {
  const std::string datos = EscuelaColocada();
  const auto base = Lee(datos);
  const auto conConexiones = [&](const std::vector<int>& numeros, std::int32_t color) {
    auto c = Lee(datos);
    for (TLineaAsig& l : c->lineas) l.NCON = l.NCONFLEX = kVacio;
    int i = 0;
    for (const int n : numeros) {
      c->lineas[i++].NCON = static_cast<std::int16_t>(n);
      c->conexiones[n].COLORFONDO = color + n;
    }
    for (TSesion& s : c->sesiones) {
      const bool real = s.linea >= 0 && s.linea < static_cast<int>(c->lineas.size());
      s.NCON = real ? c->lineas[s.linea].NCON : static_cast<std::int16_t>(kVacio);
      s.NCONFLEX = kVacio;
    }
    return c;
  };
  const auto uno = conConexiones({1, 2}, 100);
  const struct {
    std::vector<int> delSegundo;
    std::vector<int> esperados;
  } casos[] = {{{3, 1}, {3, 4}}, {{1, 3}, {3, 4}}, {{5, 2, 5}, {5, 3, 5}}};
  for (const auto& caso : casos) {
    const auto dos = conConexiones(caso.delSegundo, 200);
    auto fundido = Funde(*uno, *dos, {1, kHorasPequena + 1});
    const int desde = static_cast<int>(uno->lineas.size());
    std::vector<int> numeros;
    for (std::size_t k = 0; k < caso.esperados.size(); ++k) numeros.push_back(fundido->lineas[desde + k].NCON);
    EXPECT_EQ(numeros, caso.esperados);
    EXPECT_EQ(fundido->lineas[0].NCON, 1);
    EXPECT_EQ(fundido->lineas[1].NCON, 2);
    for (std::size_t k = 0; k < caso.esperados.size(); ++k) {
      const int original = caso.delSegundo[k];
      EXPECT_EQ(fundido->conexiones[caso.esperados[k]].COLORFONDO, 200 + original);
    }
    EXPECT_EQ(fundido->conexiones[1].COLORFONDO, 101);
    for (std::size_t s = uno->sesiones.size(); s < fundido->sesiones.size(); ++s) {
      const TSesion& sesion = fundido->sesiones[s];
      if (sesion.linea < kIndeterminado) {
        EXPECT_EQ(sesion.NCON, fundido->lineas[sesion.linea].NCON) << s;
      }
    }
  }
}

// Under overlap only the second file's lines are compared with the first's:
// two equal lines of the first both stay.
TEST_F(FundirTest, DosLineasIgualesDelPrimeroSeQuedanAmbasAlSolapar) {
  const std::string datos = EscuelaColocada();
  const auto dos = Lee(datos);
  auto uno = Lee(datos);
  uno->lineas[1] = uno->lineas[0];
  uno->lineas[1].ID = 1;
  auto fundido = Funde(*uno, *dos, {1, 1});
  ASSERT_EQ(fundido->lineas.size(), dos->lineas.size() + 1) << "the second's line 1 has no equal in the first";
  EXPECT_EQ(std::string(fundido->lineas[1].ASIG) + fundido->lineas[1].GRUP + fundido->lineas[1].PROF,
            std::string(fundido->lineas[0].ASIG) + fundido->lineas[0].GRUP + fundido->lineas[0].PROF);
  EXPECT_EQ(fundido->lineas.back().ID, static_cast<int>(dos->lineas.size()));
  EXPECT_STREQ(fundido->lineas.back().GRUP, dos->lineas[1].GRUP);
  EXPECT_STREQ(fundido->lineas.back().ASIG, dos->lineas[1].ASIG);
}

TEST_F(FundirTest, UnaFusionQueNoCabeSeRechazaComoNoCabe) {
  const std::string datos = EscuelaColocada();
  const auto base = Lee(datos);
  const auto conGrupos = [&](char letra) {
    auto c = Lee(datos);
    for (int i = 0; i < gMaxGrupos / 2 + 10; ++i) {
      TEntidad e = EntidadVacia();
      e.ID = static_cast<int>(c->grupos.size());
      CopiaTexto(e.ABREV, std::string(1, letra) + std::to_string(i));
      c->grupos.push_back(e);
    }
    return c;
  };
  InformeFusion informe;
  Funde(*conGrupos('X'), *conGrupos('Y'), {1, kHorasPequena + 1}, &informe);
  EXPECT_EQ(informe.fallo, F::NoCabe);
  // Equal names count once: the same two files fit together.
  Funde(*conGrupos('X'), *conGrupos('X'), {1, kHorasPequena + 1}, &informe);
  EXPECT_EQ(informe.fallo, F::Ninguno);
}

// Both files' cuts, moved with their hours, in order; beyond six they are
// dropped and counted.
TEST_F(FundirTest, LosCortesDeAmbosSeSumanHastaSeis) {
  const std::string datos = EscuelaColocada();
  const auto base = Lee(datos);
  const auto conCortes = [&](const std::vector<int>& cortes) {
    auto c = Lee(datos);
    int k = kCabCorte0;
    for (int& campo : std::span(c->cabecera.campos).subspan(kCabCorte0, kNumCortes)) campo = 0;
    for (const int corte : cortes) c->cabecera.campos[k++] = corte;
    return c;
  };
  const struct {
    std::vector<int> uno, dos;
    std::vector<int> esperados;
    int descartados;
  } casos[] = {
      {{3}, {2, 4}, {3, 8, 10, 0, 0, 0}, 0},
      {{1, 2, 3, 4, 5}, {1, 2, 3}, {1, 2, 3, 4, 5, 7}, 2},
      {{}, {3}, {9, 0, 0, 0, 0, 0}, 0},
  };
  for (const auto& caso : casos) {
    InformeFusion informe;
    auto fundido = Funde(*conCortes(caso.uno), *conCortes(caso.dos), {1, kHorasPequena + 1}, &informe);
    ASSERT_EQ(informe.fallo, F::Ninguno);
    const auto& campos = fundido->cabecera.campos;
    EXPECT_EQ(std::vector<int>(campos.begin() + kCabCorte0, campos.begin() + kCabCorte0 + kNumCortes), caso.esperados);
    EXPECT_EQ(informe.cortesDescartados, caso.descartados);
  }
}

TEST_F(FundirTest, LosComentariosGeneralesSeUnenHasta1199Caracteres) {
  const std::string datos = EscuelaColocada();
  const auto base = Lee(datos);
  auto uno = Lee(datos);
  auto dos = Lee(datos);
  uno->comentarioGeneral.fill('\0');
  dos->comentarioGeneral.fill('\0');
  std::fill_n(uno->comentarioGeneral.begin(), 800, 'a');
  std::fill_n(dos->comentarioGeneral.begin(), 600, 'b');
  auto fundido = Funde(*uno, *dos, {1, kHorasPequena + 1});
  const std::string comentario(fundido->comentarioGeneral.data());
  EXPECT_EQ(comentario, std::string(800, 'a') + std::string(399, 'b'));
}

// A teacher's comment goes with the teacher; for a teacher of both files
// the first file's stays.
TEST_F(FundirTest, LosComentariosDeLosProfesoresLosSiguen) {
  const std::string datos = EscuelaColocada();
  const auto base = Lee(datos);
  const auto comentario = [](int profe, const char* texto) {
    TComentario c{};
    c.tipo = 'P';
    c.entidad = profe;
    CopiaTexto(c.texto, texto);
    return c;
  };
  auto uno = Lee(datos);
  auto dos = Lee(datos);
  uno->comentarios = {comentario(0, "del primero")};
  const int ultimo = static_cast<int>(dos->profes.size()) - 1;
  CopiaTexto(dos->profes[ultimo].ABREV, "NUEVO");
  dos->comentarios = {comentario(0, "del segundo"), comentario(ultimo, "del nuevo")};
  auto fundido = Funde(*uno, *dos, {1, kHorasPequena + 1});
  ASSERT_EQ(fundido->profes.size(), base->profes.size() + 1);
  ASSERT_EQ(fundido->comentarios.size(), 2u);
  EXPECT_EQ(fundido->comentarios[0].entidad, 0);
  EXPECT_STREQ(fundido->comentarios[0].texto, "del primero");
  EXPECT_EQ(fundido->comentarios[1].entidad, static_cast<int>(base->profes.size()));
  EXPECT_STREQ(fundido->comentarios[1].texto, "del nuevo");
  EXPECT_STREQ(fundido->profes.back().ABREV, "NUEVO");
}

// An entity only the second file has is appended with its grid moved to its
// hours; its sessions go to it.
TEST_F(FundirTest, UnProfesorSoloDelSegundoSeAnadeConSuCuadroMovido) {
  const std::string datos = EscuelaColocada();
  const auto base = Lee(datos);
  auto dos = Lee(datos);
  const int profe = 0;
  CopiaTexto(dos->profes[profe].ABREV, "TARDE");
  for (TLineaAsig& l : dos->lineas)
    if (std::strcmp(l.PROF, base->profes[profe].ABREV) == 0) CopiaTexto(l.PROF, "TARDE");
  std::memset(dos->profes[profe].cuadro, '.', sizeof dos->profes[profe].cuadro);
  dos->profes[profe].cuadro[0] = 'z';  // Monday, first half of hour 1
  auto fundido = Funde(*base, *dos, {1, kHorasPequena + 1});
  const int nuevo = static_cast<int>(base->profes.size());
  ASSERT_EQ(static_cast<int>(fundido->profes.size()), nuevo + 1);
  EXPECT_EQ(fundido->profes[nuevo].ID, nuevo);
  EXPECT_EQ(fundido->profes[nuevo].cuadro[kMediasPequena], 'z');
  EXPECT_EQ(fundido->profes[nuevo].cuadro[0], '.');
  int suyas = 0;
  for (std::size_t s = base->sesiones.size(); s < fundido->sesiones.size(); ++s)
    if (base->sesiones[s - base->sesiones.size()].profe == profe) {
      EXPECT_EQ(fundido->sesiones[s].profe, nuevo);
      ++suyas;
    }
  EXPECT_GT(suyas, 0);
}


// ---- what either file forbids ----

// A cell of one day as a file lays it out: day, half-slot and its code.
struct CeldaCodigo {
  int dia, media;
  char codigo;
};

// Every cell of a grid '.', but the ones listed, in a day of medias half-slots.
void PonCuadro(TCuadroPref& cuadro, int medias, std::initializer_list<CeldaCodigo> celdas) {
  std::memset(cuadro, '.', sizeof cuadro);
  for (const CeldaCodigo& c : celdas) cuadro[c.dia * medias + c.media] = c.codigo;
}

std::string TextoCuadro(const TCuadroPref& cuadro) { return std::string(cuadro, sizeof cuadro); }

struct CasoCuadros {
  const char* nombre;
  int comienzo2;
  std::initializer_list<CeldaCodigo> uno, dos, fundido;  // fundido in the merged day
};

// A group, a teacher and a room of both files keep what either file
// forbids: the second's cells at their shifted place, and where both days
// cover a cell the stricter code (a prohibition over a permission, the
// lower room capacity, any code over '.').
TEST_F(FundirTest, UnaEntidadDeAmbosArchivosConservaLasProhibicionesDeLosDos) {
  const std::string datos = EscuelaColocada();
  const CasoCuadros casos[] = {
      {"después", kHorasPequena + 1,
       {{0, 0, 'x'}},
       {{0, 0, 'z'}, {1, 1, 'x'}, {4, 11, '0'}},
       {{0, 0, 'x'}, {0, 12, 'z'}, {1, 13, 'x'}, {4, 23, '0'}}},
      {"encima", 1,
       {{0, 0, 'p'}, {0, 2, 'z'}, {0, 3, '3'}, {2, 5, 'x'}},
       {{0, 0, 'x'}, {0, 1, 'p'}, {0, 3, '2'}, {0, 4, '3'}, {2, 5, 'z'}},
       {{0, 0, 'x'}, {0, 1, 'p'}, {0, 2, 'z'}, {0, 3, '2'}, {2, 5, 'z'}}},
      {"en parte", 4,
       {{0, 6, '.'}, {0, 11, 'z'}, {1, 10, '0'}},
       {{0, 0, 'x'}, {0, 5, 'p'}, {0, 11, 'x'}, {1, 4, 'x'}},
       {{0, 6, 'x'}, {0, 11, 'z'}, {0, 17, 'x'}, {1, 10, '0'}}},
  };
  using Registros = std::vector<TEntidad> ContenidoHorario::*;
  const struct {
    const char* nombre;
    Registros registros;
  } tipos[] = {{"grupo", &ContenidoHorario::grupos}, {"profesor", &ContenidoHorario::profes},
               {"aula", &ContenidoHorario::aulas}};
  for (const CasoCuadros& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto uno = Lee(datos);
    auto dos = Lee(datos);
    for (const auto& tipo : tipos) {
      PonCuadro(((*uno).*tipo.registros)[0].cuadro, kMediasPequena, caso.uno);
      PonCuadro(((*dos).*tipo.registros)[0].cuadro, kMediasPequena, caso.dos);
    }
    InformeFusion informe;
    auto fundido = Funde(*uno, *dos, {1, caso.comienzo2}, &informe);
    ASSERT_EQ(informe.fallo, F::Ninguno);
    const int medias = 2 * fundido->cabecera.campos[kCabHorasDia];
    TCuadroPref esperado;
    PonCuadro(esperado, medias, caso.fundido);
    for (const auto& tipo : tipos) {
      SCOPED_TRACE(tipo.nombre);
      ASSERT_EQ(((*fundido).*tipo.registros).size(), ((*uno).*tipo.registros).size());
      EXPECT_EQ(TextoCuadro(((*fundido).*tipo.registros)[0].cuadro), TextoCuadro(esperado));
    }
  }
}

// A line of the second file taken as one of the first, over its hours,
// brings its prohibitions to it.
TEST_F(FundirTest, UnaLineaTomadaPorLaDelPrimeroLeTraeSusProhibiciones) {
  const std::string datos = EscuelaColocada();
  auto uno = Lee(datos);
  auto dos = Lee(datos);
  PonCuadro(uno->lineas[0].cuadro, kMediasPequena, {{0, 0, 'p'}, {1, 3, 'z'}});
  PonCuadro(dos->lineas[0].cuadro, kMediasPequena, {{0, 0, 'x'}, {2, 7, 'x'}});
  auto fundido = Funde(*uno, *dos, {1, 1});
  ASSERT_EQ(fundido->lineas.size(), uno->lineas.size());
  TCuadroPref esperado;
  PonCuadro(esperado, kMediasPequena, {{0, 0, 'x'}, {1, 3, 'z'}, {2, 7, 'x'}});
  EXPECT_EQ(TextoCuadro(fundido->lineas[0].cuadro), TextoCuadro(esperado));
}

// Condition items: [selector][code][from][to], hours as '0' + half-slots.
std::string Item(char selector, char codigo, int desde, int hasta) {
  return {selector, codigo, static_cast<char>('0' + desde), static_cast<char>('0' + hasta)};
}

void PonCondiciones(TCondicionesPref& condiciones, const std::vector<std::string>& items) {
  std::memset(condiciones, 0, sizeof condiciones);
  std::string todo;
  for (const std::string& i : items) todo += i;
  std::memcpy(condiciones, todo.data(), todo.size());
}

std::vector<std::string> Items(const TCondicionesPref& condiciones) {
  std::vector<std::string> items;
  for (int i = 0; i < kNumCondiciones && condiciones[4 * i] != '\0'; ++i)
    items.emplace_back(condiciones + 4 * i, 4);
  return items;
}

struct CasoCondiciones {
  const char* nombre;
  int comienzo2;
  std::vector<std::string> uno, dos, fundido;
  int descartadas;
};

// The conditions of a record of both files are both files' items, the
// second's moved with its hours and after the first's (before them, where
// one would weaken a stricter item of the first on the same cells), an item
// already there once; what does not fit the ten items is counted, an
// interval pair kept or left whole. Block and alternation items name no
// hour and stay.
TEST_F(FundirTest, LasCondicionesDeUnaEntidadDeAmbosSonLasDeLosDos) {
  const std::string datos = EscuelaColocada();
  const std::string alternancia = "T@@@";
  const std::string bloque = {'@', 'B', '2', '@'};
  const std::vector<std::string> nueve(9, Item('C', 'x', 0, 2));
  std::vector<std::string> nueveMasUno = nueve;
  nueveMasUno.push_back(Item('A', 'z', 12, 14));
  const CasoCondiciones casos[] = {
      {"después", kHorasPequena + 1,
       {Item('A', 'x', 0, 2)},
       {Item('A', 'x', 0, 2), Item('@', 'z', 4, 6), alternancia, bloque},
       {Item('A', 'x', 0, 2), Item('A', 'x', 12, 14), Item('@', 'z', 16, 18), alternancia, bloque},
       0},
      {"encima", 1,
       {Item('A', 'x', 0, 2), alternancia},
       {Item('A', 'x', 0, 2), alternancia, Item('B', 'z', 3, 5)},
       {Item('A', 'x', 0, 2), alternancia, Item('B', 'z', 3, 5)},
       0},
      // A weaker item of the second on cells a stricter one of the first
      // writes goes before it, so as not to have the last word.
      {"encima, más débil", 1,
       {Item('A', 'x', 0, 4), Item('@', 'z', 8, 10)},
       {Item('A', 'p', 2, 6), Item('B', 'x', 0, 2), Item('C', 'p', 0, 2), Item('D', '.', 9, 12),
        Item('A', 'z', 3, 4)},
       {Item('A', 'p', 2, 6), Item('D', '.', 9, 12), Item('A', 'x', 0, 4), Item('@', 'z', 8, 10),
        Item('B', 'x', 0, 2), Item('C', 'p', 0, 2), Item('A', 'z', 3, 4)},
       0},
      {"sin sitio", kHorasPequena + 1,
       nueve,
       {Item('A', 'z', 0, 2), Item('@', 'I', 0, 2), Item('@', 'i', 6, 8)},
       nueveMasUno,
       2},
  };
  for (const CasoCondiciones& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto uno = Lee(datos);
    auto dos = Lee(datos);
    for (auto registros : {&ContenidoHorario::grupos, &ContenidoHorario::profes, &ContenidoHorario::aulas}) {
      PonCondiciones(((*uno).*registros)[0].condiciones, caso.uno);
      PonCondiciones(((*dos).*registros)[0].condiciones, caso.dos);
    }
    InformeFusion informe;
    auto fundido = Funde(*uno, *dos, {1, caso.comienzo2}, &informe);
    ASSERT_EQ(informe.fallo, F::Ninguno);
    EXPECT_EQ(informe.condicionesDescartadas, 3 * caso.descartadas);
    EXPECT_EQ(Items(fundido->grupos[0].condiciones), caso.fundido);
    EXPECT_EQ(Items(fundido->profes[0].condiciones), caso.fundido);
    EXPECT_EQ(Items(fundido->aulas[0].condiciones), caso.fundido);
  }
}

// A group, teacher or room only the second file has brings its conditions
// at its shifted hours, as its grid.
TEST_F(FundirTest, LasCondicionesDeUnaEntidadSoloDelSegundoSeMuevenConSusHoras) {
  const std::string datos = EscuelaColocada();
  const auto uno = Lee(datos);
  auto dos = Lee(datos);
  for (auto registros : {&ContenidoHorario::grupos, &ContenidoHorario::profes, &ContenidoHorario::aulas}) {
    TEntidad& e = ((*dos).*registros).back();
    CopiaTexto(e.ABREV, "TARDE");
    PonCondiciones(e.condiciones, {Item('A', 'x', 0, 2), "T@@@"});
  }
  auto fundido = Funde(*uno, *dos, {1, kHorasPequena + 1});
  const std::vector<std::string> esperados = {Item('A', 'x', 12, 14), "T@@@"};
  for (auto registros : {&ContenidoHorario::grupos, &ContenidoHorario::profes, &ContenidoHorario::aulas}) {
    ASSERT_EQ(((*fundido).*registros).size(), ((*uno).*registros).size() + 1);
    EXPECT_STREQ(((*fundido).*registros).back().ABREV, "TARDE");
    EXPECT_EQ(Items(((*fundido).*registros).back().condiciones), esperados);
  }
}

// ---- refusals ----

// A start outside the hours of the merged day is refused before anything
// is laid out: a huge one would overflow the shift and write outside the
// grids.
TEST_F(FundirTest, UnComienzoFueraDelDiaSeRechaza) {
  const std::string datos = EscuelaColocada();
  const auto uno = Lee(datos);
  const struct {
    ComienzosFusion comienzos;
    F fallo;
  } casos[] = {
      {{1, 1073741825}, F::NoCabe},
      {{1, std::numeric_limits<int>::max()}, F::NoCabe},
      {{1, kHorasFusionMax + 1}, F::NoCabe},
      {{1, 0}, F::NoCabe},
      {{0, 7}, F::NoCabe},
      {{-4, 1}, F::NoCabe},
      {{1073741825, 1}, F::NoCabe},
      {{1, kHorasFusionMax}, F::Ninguno},
      {{kHorasFusionMax, 1}, F::Ninguno},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.comienzos.uno) + " " + std::to_string(caso.comienzos.dos));
    InformeFusion informe;
    auto fundido = Funde(*uno, *uno, caso.comienzos, &informe);
    EXPECT_EQ(informe.fallo, caso.fallo);
    EXPECT_EQ(informe.rechazo,
              caso.fallo == F::Ninguno ? RechazoFusion::Ninguno : RechazoFusion::ComienzoFuera);
    if (caso.fallo != F::Ninguno) {
      EXPECT_TRUE(fundido->sesiones.empty());
    }
  }
}

// The merged day's bounds never overflow, whatever the starts.
TEST_F(FundirTest, ElDiaFundidoNoDesbordaConComienzosEnormes) {
  const int maximo = std::numeric_limits<int>::max();
  const DiaFusionado dia = DiaDeFusion(1, 6, maximo, 6);
  EXPECT_EQ(dia.primera, 1);
  EXPECT_EQ(dia.ultima, maximo);
  EXPECT_EQ(DiaDeFusion(maximo, 20, 1, 6).ultima, maximo);
}

struct CasoSinNumeros {
  const char* nombre;
  std::vector<int> libresEnUno;  // every other number 1..999 is the first file's
  std::vector<int> delSegundo;
  std::vector<int> esperados;    // empty: refused
};

// The second file's connections take the numbers the first leaves free;
// when there are not enough, the merge is refused, never a line left
// without its connection.
TEST_F(FundirTest, SinNumerosDeConexionLibresLaFusionSeRechaza) {
  const std::string datos = EscuelaColocada();
  constexpr int kUltima = gMaxConexiones - 1;
  const auto sinConexiones = [&] {
    auto c = Lee(datos);
    for (TLineaAsig& l : c->lineas) l.NCON = l.NCONFLEX = kVacio;
    for (TSesion& s : c->sesiones) s.NCON = s.NCONFLEX = kVacio;
    return c;
  };
  const CasoSinNumeros casos[] = {
      {"todos usados", {}, {1}, {}},
      {"uno libre para dos", {500}, {1, 2}, {}},
      {"dos libres para dos", {500, kUltima}, {1, 2, 1}, {500, kUltima, 500}},
      {"el segundo sin conexiones", {}, {}, {}},
  };
  for (const CasoSinNumeros& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto uno = sinConexiones();
    // The first file's lines hold every number but the free ones, two a line.
    std::vector<int> usados;
    for (int n = 1; n <= kUltima; ++n)
      if (std::find(caso.libresEnUno.begin(), caso.libresEnUno.end(), n) == caso.libresEnUno.end())
        usados.push_back(n);
    for (std::size_t k = 0; k < usados.size(); k += 2) {
      TLineaAsig l = uno->lineas[0];
      l.ID = static_cast<int>(uno->lineas.size());
      l.NCON = static_cast<std::int16_t>(usados[k]);
      l.NCONFLEX = k + 1 < usados.size() ? static_cast<std::int16_t>(usados[k + 1]) : kVacio;
      uno->lineas.push_back(l);
    }
    uno->cabecera.campos[kCabNumLineas] = static_cast<int>(uno->lineas.size());
    auto dos = sinConexiones();
    for (std::size_t k = 0; k < caso.delSegundo.size(); ++k) dos->lineas[k].NCON = static_cast<std::int16_t>(caso.delSegundo[k]);
    for (TSesion& s : dos->sesiones)
      if (s.linea >= 0 && s.linea < static_cast<int>(dos->lineas.size())) s.NCON = dos->lineas[s.linea].NCON;
    InformeFusion informe;
    auto fundido = Funde(*uno, *dos, {1, kHorasPequena + 1}, &informe);
    const bool rechazada = !caso.delSegundo.empty() && caso.esperados.empty();
    EXPECT_EQ(informe.fallo, rechazada ? F::NoCabe : F::Ninguno);
    EXPECT_EQ(informe.rechazo, rechazada ? RechazoFusion::SinNumeroConexion : RechazoFusion::Ninguno);
    if (rechazada) continue;
    const std::size_t desde = uno->lineas.size();
    ASSERT_EQ(fundido->lineas.size(), desde + dos->lineas.size());
    std::vector<int> numeros;
    for (std::size_t k = 0; k < caso.esperados.size(); ++k) numeros.push_back(fundido->lineas[desde + k].NCON);
    EXPECT_EQ(numeros, caso.esperados);
    for (std::size_t k = caso.esperados.size(); k < dos->lineas.size(); ++k)
      EXPECT_EQ(fundido->lineas[desde + k].NCON, kVacio) << k;
    for (std::size_t s = uno->sesiones.size(); s < fundido->sesiones.size(); ++s) {
      const TSesion& sesion = fundido->sesiones[s];
      if (sesion.linea < kIndeterminado) {
        EXPECT_EQ(sesion.NCON, fundido->lineas[sesion.linea].NCON) << s;
      }
    }
  }
}

}  // namespace
}  // namespace exchange::test
