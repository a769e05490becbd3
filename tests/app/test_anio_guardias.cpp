// A simulated school year of daily cover through the join, on the large
// school with guard duty added (fixtures/guardias_escuela.h) and placed:
// 175 school days from 14 September, 0 to 12 absences a day drawn from a
// fixed seed, each day proposed, accepted and saved. Every proposal must be
// someone on guard at that period (or free and present, as the settings
// allow), not absent, and proposed once at a period; over the year, teachers
// with the same guard load must have covered within 2 of each other; and the
// history, read back by Python's sqlite3, must hold exactly the covers
// accepted. The time per day is printed; the speed target is a benchmark's.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/guardias/franjas.h"
#include "app/guardias/jornada.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/guardias_escuela.h"
#include "fixtures/sesiones.h"
#include "orden_externa.h"
#include "platform/tempfolder.h"

namespace {

using namespace cobertura;
using platform::test_support::TempFolder;
using test_support::Lineas;

constexpr int kDiasLectivos = 175;
constexpr int kMaxAusentes = 12;
constexpr int kMinimoLibres = 6;  // free periods of the week that give a teacher guard duty
constexpr int kDiferenciaMaxima = 2;
constexpr unsigned kSemilla = 20260914;
constexpr Fecha kPrimerDia{2026, 9, 14};
constexpr Fecha kNavidad{2026, 12, 21};  // the Christmas fortnight, both ends included
constexpr Fecha kReyes{2027, 1, 6};

std::vector<std::string> DiasLectivos() {
  std::vector<std::string> dias;
  for (auto d = DiasDe(kPrimerDia); static_cast<int>(dias.size()) < kDiasLectivos; d += std::chrono::days(1)) {
    const Fecha f = FechaDe(d);
    const unsigned semana = std::chrono::weekday(d).iso_encoding();
    if (semana >= 6 || (kNavidad <= f && f <= kReyes)) continue;
    dias.push_back(TextoFecha(f));
  }
  return dias;
}

// The day's absences: distinct teachers, two in three the whole day, the
// rest a run of one to three periods.
std::vector<Ausencia> Ausencias(const SemanaGuardias& semana, std::mt19937& azar) {
  std::vector<std::string> profes = semana.profes;
  std::shuffle(profes.begin(), profes.end(), azar);
  const int cuantos = std::uniform_int_distribution<int>(0, kMaxAusentes)(azar);
  std::vector<Ausencia> ausencias;
  for (int k = 0; k < cuantos && k < static_cast<int>(profes.size()); ++k) {
    Ausencia a{profes[static_cast<std::size_t>(k)], {}, "", {}};
    if (std::uniform_int_distribution<int>(0, 2)(azar) == 0) {
      const int largo = std::uniform_int_distribution<int>(1, 3)(azar);
      const int desde = std::uniform_int_distribution<int>(1, std::max(semana.periodos - largo + 1, 1))(azar);
      for (int p = desde; p < desde + largo && p <= semana.periodos; ++p) a.periodos.push_back(p);
    }
    ausencias.push_back(std::move(a));
  }
  return ausencias;
}

bool Ausente(const std::vector<Ausencia>& ausencias, const std::string& profe, int periodo) {
  for (const Ausencia& a : ausencias)
    if (a.profe == profe)
      return a.periodos.empty() || std::count(a.periodos.begin(), a.periodos.end(), periodo) > 0;
  return false;
}

// A lesson at a period on the side `paso` of `periodo` (from 0), at which
// the teacher is not absent.
bool ClaseAlLado(const SemanaGuardias& semana, const std::vector<Ausencia>& ausencias, int profe, int dia,
                 int periodo, int paso) {
  for (int p = periodo + paso; p >= 0 && p < semana.periodos; p += paso)
    if (semana.De(profe, dia, p) == Ocupacion::Clase &&
        !Ausente(ausencias, semana.profes[static_cast<std::size_t>(profe)], p + 1))
      return true;
  return false;
}

int CargaDeGuardia(const SemanaGuardias& semana, int profe) {
  const auto& suya = semana.ocupacion[static_cast<std::size_t>(profe)];
  return static_cast<int>(std::count(suya.begin(), suya.end(), Ocupacion::Guardia));
}

std::string FilaGuardada(const std::string& fecha, const guardias::Cobertura& c) {
  const bool cubierta = c.eleccion != guardias::Eleccion::SinCubrir;
  return fecha + " " + std::to_string(c.franja) + " " + std::to_string(c.linea) + " " + std::to_string(c.segmento) +
         " " + c.grupo + " " + c.asignatura + " " + c.ausente + " " + std::to_string(c.duracion) + " " +
         (cubierta ? "propuesta " + c.cubridor : std::string("sin_cubrir -"));
}

class AnioSimuladoGuardias : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReservaModelo());
    escuela_ = fixtures::EscuelaEntera(fixtures::Escuela::Grande);
    fixtures::LlenaEscuela(escuela_);
    ASSERT_GT(fixtures::AnadeLineasGuardia(kMinimoLibres), 0);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
    ASSERT_GT(fixtures::ReparteGuardias(), 0);
  }
  void TearDown() override { LiberaModelo(); }

  // Each proposal of the day against the week and the day's absences: one
  // teacher for the whole class, at none of its periods absent, teaching or
  // covering another class; on guard at all of them, or (where the settings
  // allow) otherwise not busy and present, with a lesson before the class
  // and one after it.
  void CompruebaPropuestas(const SemanaGuardias& semana, const AjustesGuardias& ajustes, const PeticionDia& peticion,
                           const DiaResuelto& r) {
    std::set<std::pair<int, std::string>> propuestos;
    for (const SesionSinCubrir& s : r.propuesta.sesiones) {
      if (s.candidatos.empty()) continue;
      const std::string& profe = s.candidatos.front().profe;
      SCOPED_TRACE(peticion.fecha + " " + s.hora + " " + s.grupo + " → " + profe);
      const int t = semana.Profe(profe);
      ASSERT_GE(t, 0);
      const int dia = r.propuesta.dia, primero = s.periodo - 1, ultimo = primero + s.periodos - 1;
      int guardias = 0;
      for (int p = primero; p <= ultimo; ++p) {
        EXPECT_FALSE(Ausente(peticion.ausencias, profe, p + 1));
        EXPECT_TRUE(propuestos.insert({p, profe}).second) << "proposed twice at one period";
        const Ocupacion o = semana.De(t, dia, p);
        EXPECT_NE(o, Ocupacion::Clase);
        guardias += o == Ocupacion::Guardia;
      }
      const bool deGuardia = guardias == s.periodos;
      const bool presente = ajustes.libresPresentes && ClaseAlLado(semana, peticion.ausencias, t, dia, primero, -1) &&
                            ClaseAlLado(semana, peticion.ausencias, t, dia, ultimo, 1);
      EXPECT_TRUE(deGuardia || presente);
      EXPECT_EQ(s.candidatos.front().deGuardia, deGuardia);
      coberturas_[profe] += s.periodos;  // by length, as the ranking weighs a term
      if (deGuardia) ++deGuardia_;
    }
  }

  // Teachers by guard load (guard periods a week), each with the covers
  // they made, fewest first; printed.
  std::map<int, std::vector<std::pair<int, std::string>>> PorCarga(const SemanaGuardias& semana) {
    std::map<int, std::vector<std::pair<int, std::string>>> porCarga;
    for (int t = 0; t < static_cast<int>(semana.profes.size()); ++t) {
      const int carga = CargaDeGuardia(semana, t);
      const std::string& profe = semana.profes[static_cast<std::size_t>(t)];
      if (carga > 0) porCarga[carga].push_back({coberturas_[profe], profe});
    }
    for (auto& [carga, lista] : porCarga) {
      std::sort(lista.begin(), lista.end());
      std::printf("[ carga %d ] %zu profesores, coberturas de %d (%s) a %d (%s)\n", carga, lista.size(),
                  lista.front().first, lista.front().second.c_str(), lista.back().first, lista.back().second.c_str());
    }
    return porCarga;
  }

  // The whole year through the join, each day checked; the covers accepted
  // as the history's rows, sorted.
  void Simula(const std::string& historial) {
    std::string error;
    jornada_ = JornadaGuardias::Abre(historial, error);
    ASSERT_TRUE(jornada_) << error;
    const SemanaGuardias& semana = jornada_->Semana();
    std::mt19937 azar(kSemilla);
    std::vector<double> milisegundos;
    int sinCubrir = 0;
    for (const std::string& fecha : DiasLectivos()) {
      const PeticionDia peticion{fecha, Ausencias(semana, azar), {}, {}};
      const auto inicio = std::chrono::steady_clock::now();
      const DiaResuelto r = jornada_->Acepta(peticion);
      milisegundos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
      ASSERT_EQ(r.fallo, Fallo::Ninguno) << fecha << ": " << r.error;
      ASSERT_TRUE(r.guardado);
      CompruebaPropuestas(semana, jornada_->Ajustes(), peticion, r);
      for (const guardias::Cobertura& c : r.aGuardar.coberturas) {
        aceptadas_.push_back(FilaGuardada(fecha, c));
        sinCubrir += c.eleccion == guardias::Eleccion::SinCubrir;
      }
    }
    std::sort(aceptadas_.begin(), aceptadas_.end());
    std::sort(milisegundos.begin(), milisegundos.end());
    std::printf("[ año ] %d días, %zu clases sin su profesor, %d sin cubrir, %d cubiertas de guardia; "
                "ms por día: mediana %.2f, máximo %.2f\n",
                kDiasLectivos, aceptadas_.size(), sinCubrir, deGuardia_, milisegundos[milisegundos.size() / 2],
                milisegundos.back());
  }

  fixtures::Escuela escuela_ = fixtures::Escuela::Grande;
  std::unique_ptr<JornadaGuardias> jornada_;
  std::vector<std::string> aceptadas_;
  std::map<std::string, int> coberturas_;
  int deGuardia_ = 0;
};

TEST_F(AnioSimuladoGuardias, CadaDiaProponeBienYElHistorialGuardaLoAceptado) {
  TempFolder carpeta;
  const std::string historial = (carpeta / "ESCUELA.guardias.sqlite").string();
  Simula(historial);
  if (HasFatalFailure()) return;
  PorCarga(jornada_->Semana());

  // The store holds exactly the covers accepted, as Python's sqlite3 reads it.
  const test_support::Ejecucion leidas =
      test_support::EjecutaEn(PYTHON3, carpeta.path(), {LEE_GUARDIAS, "coberturas", historial});
  ASSERT_EQ(leidas.estado, 0) << leidas.errores;
  std::vector<std::string> guardadas = Lineas(leidas.salida);
  std::sort(guardadas.begin(), guardadas.end());
  std::printf("[ historial ] %zu coberturas guardadas, suma %zx\n", guardadas.size(),
              std::hash<std::string>{}(leidas.salida));
  EXPECT_EQ(guardadas, aceptadas_);
}

// The ranking balances the teachers on guard at one period and, through the
// teachers shared between periods, the school; that holds within 2 when
// guard duty follows each period's lessons (ReparteGuardias), as a school
// puts more guards where more groups are in class. With guards spread
// equally over the periods, the Friday afternoons' few lessons left their
// guards far fewer covers than Tuesday's (2.5 against 15.8 a guard over the
// year) and the spread reached 5.
TEST_F(AnioSimuladoGuardias, QuienesTienenLaMismaCargaCubrenCasiLoMismo) {
  // The small school of the sanitizer pass has 13 teachers: up to 12 of them
  // absent leave most periods uncovered and no balance to speak of.
  if (escuela_ != fixtures::Escuela::Grande) GTEST_SKIP() << "the spread is measured on the large school";
  TempFolder carpeta;
  Simula((carpeta / "ESCUELA.guardias.sqlite").string());
  if (HasFatalFailure()) return;
  for (const auto& [carga, lista] : PorCarga(jornada_->Semana()))
    EXPECT_LE(lista.back().first - lista.front().first, kDiferenciaMaxima)
        << "guard load " << carga << ": " << lista.front().second << " covered " << lista.front().first << ", "
        << lista.back().second << " " << lista.back().first;
}

}  // namespace
