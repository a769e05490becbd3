// The join of the daily cover over a history file, on the small school with
// guard duty added and placed: the settings the history holds (and a value
// refused, with its warning), and a teacher renamed in the timetable whose
// covers the next day's proposals still count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/guardias/franjas.h"
#include "app/guardias/jornada.h"
#include "app/guardias/salida.h"
#include "guardias/historial/validacion.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/guardias_escuela.h"
#include "fixtures/sesiones.h"
#include "platform/tempfolder.h"

namespace {

using namespace cobertura;
using platform::test_support::TempFolder;

constexpr int kMinimoLibres = 6;
constexpr char kLunes[] = "2027-01-11";
constexpr char kMartes[] = "2027-01-12";
constexpr char kNuevaAbrev[] = "NUEVO1";

class JornadaGuardiasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReservaModelo());
    fixtures::LlenaEscuela(Escuela());
    ASSERT_GT(fixtures::AnadeLineasGuardia(kMinimoLibres), 0);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
    ASSERT_GT(fixtures::ReparteGuardias(), 0);
  }
  void TearDown() override { LiberaModelo(); }
  virtual fixtures::Escuela Escuela() const { return fixtures::Escuela::Pequena; }

  std::unique_ptr<JornadaGuardias> Abre() {
    std::string error;
    auto j = JornadaGuardias::Abre(historial_, error);
    EXPECT_TRUE(j) << error;
    return j;
  }

  // The first three teachers of the staff absent the whole day.
  static PeticionDia Peticion(const SemanaGuardias& semana, const char* fecha) {
    PeticionDia p{fecha, {}, {}, {}};
    for (std::size_t k = 0; k < 3 && k < semana.profes.size(); ++k) p.ausencias.push_back({semana.profes[k], {}, "", {}});
    return p;
  }

  TempFolder carpeta_;
  const std::string historial_ = (carpeta_ / "PEQUENA.guardias.sqlite").string();
};

TEST_F(JornadaGuardiasTest, LosAjustesSeLeenDelHistorialYUnValorMaloSeAvisa) {
  {
    std::string error;
    const auto h = guardias::HistorialGuardias::Abre(historial_, error);
    ASSERT_TRUE(h) << error;
    ASSERT_TRUE(h->GuardaAjuste(kClaveLibresPresentes, "0").Ok());
    ASSERT_TRUE(h->GuardaAjuste(kClaveMaximoDiario, "muchos").Ok());
  }
  const auto j = Abre();
  ASSERT_TRUE(j);
  EXPECT_FALSE(j->Ajustes().libresPresentes);
  EXPECT_EQ(j->Ajustes().maximoDiario, AjustesGuardias{}.maximoDiario);
  EXPECT_EQ(j->Avisos(), std::vector<std::string>{
                             "El valor «muchos» del ajuste «guardias.maximo_diario» no es válido; se usa el de siempre."});
  // Without free teachers, every proposal is someone on guard.
  const DiaResuelto r = j->Propone(Peticion(j->Semana(), kLunes));
  ASSERT_EQ(r.fallo, Fallo::Ninguno) << r.error;
  ASSERT_FALSE(r.propuesta.sesiones.empty());
  for (const SesionSinCubrir& s : r.propuesta.sesiones)
    for (const Candidato& c : s.candidatos) EXPECT_TRUE(c.deGuardia) << s.periodo << " " << c.profe;
}

TEST_F(JornadaGuardiasTest, UnProfesorRenombradoConservaSusCoberturas) {
  std::string cubridor;
  int cubiertas = 0;
  {
    const auto j = Abre();
    ASSERT_TRUE(j);
    const DiaResuelto lunes = j->Acepta(Peticion(j->Semana(), kLunes));
    ASSERT_TRUE(lunes.guardado) << lunes.error;
    for (const guardias::Cobertura& c : lunes.aGuardar.coberturas)
      if (!c.cubridor.empty() && (cubridor.empty() || c.cubridor == cubridor)) cubridor = c.cubridor, ++cubiertas;
    ASSERT_GT(cubiertas, 0);
  }
  // The teacher renamed in the timetable, as the data entry would.
  int indice = -1;
  for (int i = 0; i < gNumProfes; ++i)
    if (cubridor == gProfes[i].ABREV) indice = i;
  ASSERT_GE(indice, 0);
  CopiaTexto(gProfes[indice].ABREV, kNuevaAbrev);

  const auto j = Abre();
  ASSERT_TRUE(j);
  const DiaResuelto martes = j->Propone(Peticion(j->Semana(), kMartes));
  ASSERT_EQ(martes.fallo, Fallo::Ninguno) << martes.error;
  EXPECT_EQ(martes.renombres, (std::vector<guardias::Renombre>{{cubridor, kNuevaAbrev}}));
  // Wherever the renamed teacher is a candidate, Monday's covers count, with
  // those proposed to them earlier on Tuesday.
  int hoy = 0, vistos = 0;
  for (const SesionSinCubrir& s : martes.propuesta.sesiones) {
    for (const Candidato& c : s.candidatos)
      if (c.profe == kNuevaAbrev) {
        EXPECT_EQ(c.curso, cubiertas + hoy) << Ordinal(s.periodo);
        ++vistos;
      }
    if (!s.candidatos.empty() && s.candidatos.front().profe == kNuevaAbrev) ++hoy;
  }
  EXPECT_GT(vistos, 0);
}

// The choices need sessions with several candidates, which the small
// school, one guard a period, has not.
class EleccionesGuardiasTest : public JornadaGuardiasTest {
 protected:
  fixtures::Escuela Escuela() const override { return fixtures::Escuela::Mediana; }
};

// The first session whose ranked list has at least `n` candidates.
const SesionSinCubrir* ConCandidatos(const DiaResuelto& r, std::size_t n, const SesionSinCubrir* salvo = nullptr) {
  for (const SesionSinCubrir& s : r.propuesta.sesiones)
    if (s.candidatos.size() >= n && &s != salvo) return &s;
  return nullptr;
}

EleccionSesion Eleccion(const SesionSinCubrir& s, guardias::Eleccion e, std::string cubridor = {}) {
  return {s.periodo, s.linea, s.segmento, e, std::move(cubridor)};
}

// The planner's choices are what the history keeps, and reading the day back
// gives the request that made it.
TEST_F(EleccionesGuardiasTest, LasEleccionesDelJefeDeEstudiosSeGuardanYSeLeen) {
  const auto j = Abre();
  ASSERT_TRUE(j);
  PeticionDia p = Peticion(j->Semana(), kLunes);
  p.ausencias.front().motivo = "Médico";
  p.ausencias.front().tareas = {{"1A", "Ejercicios 3 y 4"}};
  const DiaResuelto propuesto = j->Propone(p);
  ASSERT_EQ(propuesto.fallo, Fallo::Ninguno) << propuesto.error;
  const SesionSinCubrir* otra = ConCandidatos(propuesto, 2);
  const SesionSinCubrir* vacia = ConCandidatos(propuesto, 1, otra);
  ASSERT_TRUE(otra && vacia);
  p.elecciones = {Eleccion(*otra, guardias::Eleccion::AMano, otra->candidatos[1].profe),
                  Eleccion(*vacia, guardias::Eleccion::SinCubrir)};
  p.revision = propuesto.aGuardar.revision;

  const DiaResuelto aceptado = j->Acepta(p);
  ASSERT_TRUE(aceptado.guardado) << aceptado.error;
  guardias::DiaGuardias esperado = propuesto.aGuardar;
  const auto esDe = [&](const guardias::Cobertura& c, const SesionSinCubrir& x) {
    return c.linea == x.linea && c.segmento == x.segmento && c.franja == FranjaDePeriodo(x.periodo, j->Paso());
  };
  for (guardias::Cobertura& c : esperado.coberturas) {
    if (esDe(c, *otra)) c.eleccion = guardias::Eleccion::AMano, c.cubridor = otra->candidatos[1].profe;
    if (esDe(c, *vacia)) c.eleccion = guardias::Eleccion::SinCubrir, c.cubridor.clear();
  }
  std::string error;
  const auto h = guardias::HistorialGuardias::Abre(historial_, error);
  ASSERT_TRUE(h) << error;
  guardias::DiaGuardias leido;
  ASSERT_TRUE(h->LeeDia(kLunes, leido).Ok());
  esperado.revision = leido.revision;
  EXPECT_EQ(leido, esperado);
  EXPECT_EQ(leido.revision, aceptado.aGuardar.revision);

  PeticionDia vuelta;
  ASSERT_TRUE(j->LeeGuardado(kLunes, vuelta, error)) << error;
  EXPECT_EQ(vuelta.fecha, kLunes);
  EXPECT_EQ(vuelta.revision, leido.revision);
  ASSERT_EQ(vuelta.ausencias.size(), p.ausencias.size());
  for (std::size_t k = 0; k < p.ausencias.size(); ++k) {
    EXPECT_EQ(vuelta.ausencias[k].profe, p.ausencias[k].profe);
    EXPECT_EQ(vuelta.ausencias[k].periodos, p.ausencias[k].periodos);
    EXPECT_EQ(vuelta.ausencias[k].motivo, p.ausencias[k].motivo);
    EXPECT_EQ(vuelta.ausencias[k].tareas, p.ausencias[k].tareas);
  }
  ASSERT_EQ(vuelta.elecciones.size(), leido.coberturas.size());
  for (std::size_t k = 0; k < leido.coberturas.size(); ++k) {
    EXPECT_EQ(vuelta.elecciones[k].eleccion, leido.coberturas[k].eleccion);
    EXPECT_EQ(vuelta.elecciones[k].cubridor, leido.coberturas[k].cubridor);
  }
  // The sheet says the cover chosen, not the proposal.
  EXPECT_EQ(CubreSesion(aceptado, static_cast<std::size_t>(otra - propuesto.propuesta.sesiones.data())),
            otra->candidatos[1].profe);
  EXPECT_EQ(CubreSesion(aceptado, static_cast<std::size_t>(vacia - propuesto.propuesta.sesiones.data())),
            "sin cubrir");
}

// A choice the day cannot take is refused with its sentence, and the day
// stays as it was stored.
TEST_F(EleccionesGuardiasTest, UnaEleccionImposibleSeRechazaSinEscribir) {
  const auto j = Abre();
  ASSERT_TRUE(j);
  const PeticionDia base = Peticion(j->Semana(), kLunes);
  const DiaResuelto propuesto = j->Propone(base);
  ASSERT_EQ(propuesto.fallo, Fallo::Ninguno) << propuesto.error;
  const SesionSinCubrir* s = ConCandidatos(propuesto, 1);
  ASSERT_TRUE(s);
  // Two sessions at one period, the first of which could take the second's
  // proposal: given it by hand, that teacher would cover both.
  const SesionSinCubrir* a = nullptr;
  const SesionSinCubrir* b = nullptr;
  for (const SesionSinCubrir& x : propuesto.propuesta.sesiones)
    for (const SesionSinCubrir& y : propuesto.propuesta.sesiones)
      if (!a && &x != &y && x.periodo == y.periodo && !y.candidatos.empty() &&
          std::any_of(x.candidatos.begin(), x.candidatos.end(),
                      [&](const Candidato& c) { return c.profe == y.candidatos.front().profe; }))
        a = &x, b = &y;
  ASSERT_TRUE(a && b);
  const std::string hora = Ordinal(s->periodo);
  EleccionSesion perdida = Eleccion(*s, guardias::Eleccion::Propuesta);
  perdida.linea = -7;
  const struct {
    std::vector<EleccionSesion> elecciones;
    std::string error;
  } kCasos[] = {
      {{Eleccion(*s, guardias::Eleccion::AMano, base.ausencias.front().profe)},
       "«" + base.ausencias.front().profe + "» no puede cubrir la clase de " + s->grupo + " (" + s->hora +
           "): no está entre quienes pueden cubrirla."},
      {{Eleccion(*s, guardias::Eleccion::AMano, "NADIE9")},
       "«NADIE9» no puede cubrir la clase de " + s->grupo + " (" + s->hora +
           "): no está entre quienes pueden cubrirla."},
      {{Eleccion(*a, guardias::Eleccion::AMano, b->candidatos.front().profe)},
       "«" + b->candidatos.front().profe + "» no puede cubrir dos clases a la vez (" +
           (a < b ? a->hora + " y " + b->hora : b->hora + " y " + a->hora) + ")."},
      {{perdida}, "El día ya no tiene la clase elegida a " + hora + " hora: vuelva a proponer."},
  };
  for (const auto& caso : kCasos) {
    PeticionDia p = base;
    p.elecciones = caso.elecciones;
    const DiaResuelto r = j->Acepta(p);
    EXPECT_EQ(r.fallo, Fallo::Entrada);
    EXPECT_EQ(r.error, caso.error);
    EXPECT_FALSE(r.guardado);
  }
  PeticionDia vuelta;
  std::string error;
  ASSERT_TRUE(j->LeeGuardado(kLunes, vuelta, error)) << error;
  EXPECT_EQ(vuelta.revision, 0);
  EXPECT_TRUE(vuelta.ausencias.empty());
}

// Two windows on one history: both propose the day, the first saves, and the
// second's save, at the revision it proposed from, is refused; the first's
// day stays.
TEST_F(JornadaGuardiasTest, LaSegundaVentanaQueGuardaElMismoDiaSeRechaza) {
  const auto primera = Abre();
  const auto segunda = Abre();
  ASSERT_TRUE(primera && segunda);
  PeticionDia p1 = Peticion(primera->Semana(), kLunes);
  PeticionDia p2 = p1;
  p2.ausencias.pop_back();
  const DiaResuelto r1 = primera->Propone(p1);
  const DiaResuelto r2 = segunda->Propone(p2);
  ASSERT_EQ(r1.fallo, Fallo::Ninguno) << r1.error;
  ASSERT_EQ(r2.fallo, Fallo::Ninguno) << r2.error;
  p1.revision = r1.aGuardar.revision;
  p2.revision = r2.aGuardar.revision;

  const DiaResuelto g1 = primera->Acepta(p1);
  ASSERT_TRUE(g1.guardado) << g1.error;
  const DiaResuelto g2 = segunda->Acepta(p2);
  EXPECT_FALSE(g2.guardado);
  EXPECT_EQ(g2.fallo, Fallo::Escritura);
  EXPECT_EQ(g2.error, "Otra ventana ha cambiado las guardias del " + guardias::FechaLegible(kLunes) +
                          " después de abrirlas; vuelva a cargar el día.");

  std::string error;
  const auto h = guardias::HistorialGuardias::Abre(historial_, error);
  ASSERT_TRUE(h) << error;
  guardias::DiaGuardias leido;
  ASSERT_TRUE(h->LeeDia(kLunes, leido).Ok());
  EXPECT_EQ(leido, g1.aGuardar);
  // Loaded again, the second window saves.
  PeticionDia recargada;
  ASSERT_TRUE(segunda->LeeGuardado(kLunes, recargada, error)) << error;
  recargada.ausencias = p2.ausencias;
  recargada.elecciones.clear();
  EXPECT_TRUE(segunda->Acepta(recargada).guardado);
}

}  // namespace
