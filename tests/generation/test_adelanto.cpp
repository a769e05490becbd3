// The evaluation of a ring's slots ahead on several threads: every answer,
// displacement list, evaluation count, clock reading, event pump and
// incidence is the one a single thread gives, in the same order; and the
// thread count read from the settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ambito.h"
#include "engine/anillos.h"
#include "engine/apila.h"
#include "engine/numerar.h"
#include "engine/ocupacion.h"
#include "escuela_prueba.h"
#include "fixtures/escuelas.h"
#include "generation/acceso_modelo.h"
#include "generation/adelanto.h"
#include "generation/candidatos.h"

namespace {

using fixtures::Escuela;

constexpr int kHilos = 4;
constexpr std::uint64_t kSemilla = 9;
constexpr std::int64_t kMsPorLectura = 7;  // a pump every few evaluations
constexpr std::size_t kCadaCuantosColocados = 3;  // rings placed before the test
constexpr int kSinDetener = 0;

// ---- the thread count from the settings ----

TEST(HilosBusquedaDe, SoloUnNumeroEnteroDeUnoADieciseisCuenta) {
  struct Caso {
    const char* texto;
    int hilos;
  };
  const Caso casos[] = {
      {nullptr, 1}, {"", 1},    {"1", 1},   {"4", 4},  {"16", 16}, {"17", 1}, {"0", 1},
      {"-2", 1},    {"3x", 1},  {" 4", 1},  {"4 ", 1}, {"+4", 1},  {"x", 1},  {"99999999999", 1},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(HilosBusquedaDe(caso.texto), caso.hilos) << (caso.texto ? caso.texto : "(null)");
}

// ---- answers on one thread and on several ----

// What the search sees of one candidate evaluation.
struct Respuesta {
  int c = 0;
  int r = 0;
  std::vector<int> lista;
  long long evaluaciones = 0;  // gEvaluacionesCasilla grew by
  int lecturas = 0;            // clock readings it made
  std::size_t eventos = 0;     // dialog calls so far (pumps, incidences)

  bool operator==(const Respuesta&) const = default;
};

void PrintTo(const Respuesta& a, std::ostream* os) {
  *os << "{c=" << a.c << " r=" << a.r << " evaluaciones=" << a.evaluaciones << " lecturas=" << a.lecturas
      << " eventos=" << a.eventos << "}";
}

// The ordered small or medium school with every third ring placed at its
// first free slot, so that the others meet displacements; a recording
// dialog and a clock that counts its readings.
class AdelantoTest : public EscuelaTest, public ::testing::WithParamInterface<Escuela> {
 protected:
  void SetUp() override {
    EscuelaTest::SetUp();
    UsaHilosDePrueba(kHilos);
    FijaRelojGeneracion([this] {
      ++lecturas_;
      return ms_ += kMsPorLectura;
    });
  }
  void TearDown() override {
    FijaRelojGeneracion(nullptr);
    VuelveAUnHilo();
    EscuelaTest::TearDown();
  }

  void Ordena(Escuela escuela) {
    fixtures::LlenaEscuela(fixtures::EscuelaEntera(escuela));
    ASSERT_EQ(Numerar(), 1);
    ASSERT_EQ(Apila(), 1);
    NivelesEstrictos(kSemilla);
    for (int a = gUltimaSesion; a >= 0; a = PrimeraSesionAnillo(a) - 1) anillos_.push_back(a = PrimeraSesionAnillo(a));
    int lista[kMaxDesplazados];
    std::vector<int> candidatos(gRanurasMax);
    for (std::size_t k = 0; k < anillos_.size(); k += kCadaCuantosColocados) {
      ListaCandidatos(anillos_[k], candidatos.data());
      for (int s : candidatos)
        if (s >= 0 && EvaluaCasilla(anillos_[k], s, 0, 0, 0, 0, lista) == 0) {
          ColocaAnillo(anillos_[k], s);
          break;
        }
    }
  }

  // Every candidate of a ring, in the search's order, evaluated by evalua
  // (c, lista) with the search's levels inside a search scope.
  template <typename F>
  std::vector<Respuesta> Recorre(const std::vector<int>& candidatos, F evalua) {
    SiembraAzar(kSemilla);
    ReiniciaBombeo();
    const AmbitoBusqueda ambito;
    std::vector<Respuesta> respuestas;
    for (int c = 0; c < static_cast<int>(candidatos.size()); ++c) {
      if (candidatos[static_cast<std::size_t>(c)] < 0) continue;
      int lista[kMaxDesplazados];
      std::fill(std::begin(lista), std::end(lista), -7);
      const long long antes = gEvaluacionesCasilla;
      const int lecturas = lecturas_;
      Respuesta a;
      a.c = c;
      a.r = evalua(c, lista);
      a.lista.assign(std::begin(lista), std::end(lista));
      a.evaluaciones = gEvaluacionesCasilla - antes;
      a.lecturas = lecturas_ - lecturas;
      a.eventos = dialogo_.eventos.size();
      respuestas.push_back(a);
    }
    return respuestas;
  }

  // Ring a's answers on one thread straight from EvaluaCasilla, and through
  // EvaluacionAdelantada with kHilos threads, stopped after every detenCada-th
  // candidate as the search stops it to place or displace (kSinDetener:
  // never); the dialog's events of each.
  struct Comparacion {
    std::vector<Respuesta> uno, varios;
    std::vector<DialogoGrabador::Evento> eventosUno, eventosVarios;
  };
  Comparacion Compara(int a, int detenCada = kSinDetener) {
    std::vector<int> candidatos(static_cast<std::size_t>(std::min(gen::RanurasSemana(), gRanurasMax)));
    ListaCandidatos(a, candidatos.data());
    Comparacion k;
    const int total = static_cast<int>(candidatos.size());
    dialogo_.eventos.clear();
    dialogo_.incidencias.clear();
    gHilosBusqueda = 1;
    k.uno = Recorre(candidatos, [&](int c, int* lista) {
      return EvaluaCasilla(a, candidatos[static_cast<std::size_t>(c)], 0, 1, 1, 1, lista);
    });
    k.eventosUno = dialogo_.eventos;
    dialogo_.eventos.clear();
    dialogo_.incidencias.clear();
    gHilosBusqueda = kHilos;
    {
      EvaluacionAdelantada evaluacion(a, candidatos.data(), total, 0, 1, 1, 1, Alcance::Completo);
      k.varios = Recorre(candidatos, [&](int c, int* lista) {
        const int r = evaluacion.Evalua(c, lista);
        if (detenCada != kSinDetener && c % detenCada == 0) evaluacion.Detiene();
        return r;
      });
    }
    k.eventosVarios = dialogo_.eventos;
    gHilosBusqueda = 1;
    return k;
  }

  static int MiembrosReales(int a) {
    int n = 0;
    RecorreAnillo(a, [&](int, const TSesion& m) {
      n += gen::EsReal(m) ? 1 : 0;
      return true;
    });
    return n;
  }

  // The unplaced rings the threads evaluate ahead: big enough, and their
  // evaluation writes nothing but scratch.
  std::vector<int> AnillosAdelantables() const {
    std::vector<int> grandes;
    for (int a : anillos_)
      if (gSesiones[a].posicion < 0 && EvaluacionSinEfectos(a) && MiembrosReales(a) >= gMiembrosParaAdelantar)
        grandes.push_back(a);
    return grandes;
  }

  static bool Iguales(const std::vector<DialogoGrabador::Evento>& x, const std::vector<DialogoGrabador::Evento>& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                      [](const auto& p, const auto& q) { return p.que == q.que && p.texto == q.texto; });
  }

  void EsperaIguales(int a, const Comparacion& k) {
    ASSERT_FALSE(k.uno.empty()) << "ring " << a;
    EXPECT_EQ(k.varios, k.uno) << "ring " << a;
    EXPECT_TRUE(Iguales(k.eventosVarios, k.eventosUno)) << "ring " << a;
  }

  std::vector<int> anillos_;  // first member of each ring, top of the list first
  std::int64_t ms_ = 0;
  int lecturas_ = 0;
  DialogoGrabador dialogo_;
  DialogoInstalado instalado_{dialogo_};
};

TEST_P(AdelantoTest, CadaCandidatoRespondeComoEnUnSoloHilo) {
  Ordena(GetParam());
  if (HasFatalFailure()) return;
  const std::vector<int> grandes = AnillosAdelantables();
  ASSERT_GE(grandes.size(), 3u);
  int desplazando = 0, bombeos = 0;
  constexpr int kDetenCada = 3;
  const std::size_t salto = std::max<std::size_t>(1, grandes.size() / 6);
  for (std::size_t k = 0; k < grandes.size(); k += salto) {
    // Every other ring is stopped and started again along its candidates.
    const bool detenido = k / salto % 2 == 1;
    const Comparacion comparacion = Compara(grandes[k], detenido ? kDetenCada : kSinDetener);
    EsperaIguales(grandes[k], comparacion);
    for (const Respuesta& r : comparacion.uno) desplazando += r.r > 0 && r.r <= kMaxAnillosDesplazar ? 1 : 0;
    for (const auto& e : comparacion.eventosUno) bombeos += e.que == "ProcesaMensajes" ? 1 : 0;
  }
  EXPECT_GT(desplazando, 0) << "no candidate had rings to displace";
  EXPECT_GT(bombeos, 0) << "the clock never called for a pump";
}

// Asked only whether a slot is free, an evaluation tells a free slot from a
// taken one as the whole evaluation does, lists the same (nothing) for a free
// one, and counts and pumps the same; for a taken one it lists at least one
// ring or answers that the slot is impossible.
TEST_P(AdelantoTest, SoloLibreDistingueLasCasillasLibresComoLaEvaluacionEntera) {
  Ordena(GetParam());
  if (HasFatalFailure()) return;
  int libres = 0, ocupadas = 0;
  for (int a : AnillosAdelantables()) {
    std::vector<int> candidatos(static_cast<std::size_t>(std::min(gen::RanurasSemana(), gRanurasMax)));
    ListaCandidatos(a, candidatos.data());
    const auto conAlcance = [&](Alcance alcance) {
      return Recorre(candidatos, [&](int c, int* lista) {
        // The loosest levels, where slots are free now and then.
        return EvaluaCasilla(a, candidatos[static_cast<std::size_t>(c)], 0, 0, 0, 0, lista, alcance);
      });
    };
    const std::vector<Respuesta> entera = conAlcance(Alcance::Completo);
    const std::vector<Respuesta> soloLibre = conAlcance(Alcance::SoloLibre);
    ASSERT_EQ(soloLibre.size(), entera.size()) << "ring " << a;
    for (std::size_t i = 0; i < entera.size(); ++i) {
      const Respuesta& x = entera[i];
      const Respuesta& y = soloLibre[i];
      EXPECT_EQ(y.r == 0, x.r == 0) << "ring " << a << " candidate " << x.c;
      EXPECT_TRUE(y.r == kImposible || (y.r >= 1 && y.r <= x.r) || x.r == 0) << "ring " << a;
      if (x.r == 0) {
        EXPECT_EQ(y.lista, x.lista) << "ring " << a;
      }
      EXPECT_EQ(y.evaluaciones, x.evaluaciones);
      EXPECT_EQ(y.lecturas, x.lecturas);
      (x.r == 0 ? libres : ocupadas) += 1;
    }
  }
  EXPECT_GT(libres, 0) << "no free slot was met";
  EXPECT_GT(ocupadas, 0) << "no taken slot was met";
}

// A ring with a room to choose is evaluated on the GUI thread, as before.
TEST_P(AdelantoTest, UnAnilloConAulaQueElegirRespondeComoEnUnSoloHilo) {
  Ordena(GetParam());
  if (HasFatalFailure()) return;
  const std::vector<int> grandes = AnillosAdelantables();
  ASSERT_FALSE(grandes.empty());
  const int a = grandes.front();
  gSesiones[a].aula = kIndeterminado;
  gSesiones[a].aulaElegida = kVacio;
  EsperaIguales(a, Compara(a));
}

// A member whose '*' teacher was never chosen: the ring is evaluated on the
// GUI thread, and each ring's incidence is noted once, as on one thread.
TEST_P(AdelantoTest, LasIncidenciasSeAnotanUnaVezYEnOrden) {
  Ordena(GetParam());
  if (HasFatalFailure()) return;
  const std::vector<int> grandes = AnillosAdelantables();
  ASSERT_GE(grandes.size(), 2u);
  std::vector<int> conIncidencia;
  for (int a : grandes) {
    if (std::any_of(conIncidencia.begin(), conIncidencia.end(),
                    [a](int b) { return gSesiones[b].linea == gSesiones[a].linea; }))
      continue;
    conIncidencia.push_back(a);
    if (conIncidencia.size() == 2) break;
  }
  ASSERT_EQ(conIncidencia.size(), 2u);
  for (int a : conIncidencia) {
    // The last member, so that the others are walked first.
    int ultimo = a;
    RecorreAnillo(a, [&](int i, const TSesion& m) {
      if (gen::EsReal(m)) ultimo = i;
      return true;
    });
    gSesiones[ultimo].profe = kIndeterminado;
    gSesiones[ultimo].profeElegido = kVacio;
  }
  std::vector<std::string> anotadas;
  for (int a : conIncidencia) {
    const Comparacion k = Compara(a);
    EsperaIguales(a, k);
    const auto anota = [](const auto& e) { return e.que == "AnadeIncidencia"; };
    EXPECT_EQ(std::count_if(k.eventosUno.begin(), k.eventosUno.end(), anota), 1) << "ring " << a;
    for (const auto& e : k.eventosVarios)
      if (anota(e)) anotadas.push_back(e.texto);
  }
  EXPECT_EQ(anotadas.size(), 2u);
}

std::string NombreEscuela(const ::testing::TestParamInfo<Escuela>& info) {
  return info.param == Escuela::Pequena ? "Pequena" : "Mediana";
}

INSTANTIATE_TEST_SUITE_P(Escuelas, AdelantoTest, ::testing::Values(Escuela::Pequena, Escuela::Mediana),
                         NombreEscuela);

}  // namespace
