// A writer killed with SIGKILL in the middle of its saves: the file opens,
// is whole, and holds every day the writer reported saved, each day all of
// its rows or none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include "guardias/historial/validacion.h"
#include "guardias/historial_comun.h"

namespace {

using namespace guardias;
using pruebas_guardias::CarpetaHistorial;
using pruebas_guardias::Claustro;
using pruebas_guardias::LecturaPython;

constexpr int kDiasMaximos = 100000;
// The writer is killed once it reported this many days, and a moment after,
// so that the kill lands inside one of the saves it goes on with however
// slow the machine is.
constexpr int kDiasAntesDeMatar = 8;
constexpr auto kRespiro = std::chrono::milliseconds(20);
constexpr int kRondas = 4;

std::string FechaNumero(int n) {
  using namespace std::chrono;
  return FechaIso(sys_days(year(2027) / January / 1) + days(n));
}

// Day n: 1 to 4 absent teachers, each with three covered sessions and work
// for one group.
DiaGuardias DiaNumero(int n) {
  DiaGuardias d{FechaNumero(n), {}, {}, {}, 0};
  const int ausentes = 1 + n % 4;
  for (int a = 0; a < ausentes; ++a) {
    const std::string& profesor = Claustro()[static_cast<std::size_t>(a)].abrev;
    d.ausencias.push_back({profesor, true, {}, "Día " + std::to_string(n)});
    d.tareas.push_back({profesor, "1ºA", std::string(300, 't')});
    for (int s = 0; s < 3; ++s)
      d.coberturas.push_back({2 * s, 100 * a + s, s, "1ºA", "Lengua", profesor, 2, Eleccion::Propuesta, "FER"});
  }
  return d;
}

// The child: saves day after day from day desde on, and writes each day's
// number to the pipe once its save returned.
[[noreturn]] void Escritor(const std::string& ruta, int tubo, int desde) {
  std::string mensaje;
  auto h = HistorialGuardias::Abre(ruta, mensaje);
  if (h == nullptr) ::_exit(2);
  for (int n = desde; n < kDiasMaximos; ++n) {
    DiaGuardias d = DiaNumero(n);
    if (!h->GuardaDia(d, Claustro()).Ok()) ::_exit(3);
    if (::write(tubo, &n, sizeof n) != sizeof n) ::_exit(4);
  }
  ::_exit(0);
}

// Runs a writer from day desde on, kills it once it saved a few days, and
// returns the days it reported saved.
std::set<int> EscritorMatado(const std::string& ruta, int desde) {
  int tubo[2];
  if (::pipe(tubo) != 0) return {};
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ::close(tubo[0]);
    Escritor(ruta, tubo[1], desde);
  }
  ::close(tubo[1]);
  std::set<int> dias;
  int n = 0;
  while (static_cast<int>(dias.size()) < kDiasAntesDeMatar && ::read(tubo[0], &n, sizeof n) == sizeof n)
    dias.insert(n);
  std::this_thread::sleep_for(kRespiro);
  EXPECT_EQ(::kill(hijo, SIGKILL), 0);
  int estado = 0;
  EXPECT_EQ(::waitpid(hijo, &estado, 0), hijo);
  EXPECT_TRUE(WIFSIGNALED(estado)) << "the writer ended on its own with " << estado;
  while (::read(tubo[0], &n, sizeof n) == sizeof n) dias.insert(n);
  ::close(tubo[0]);
  return dias;
}

// The stored days after a kill: they must be days 0 to N-1 with nothing
// after them, each whole; returns N.
int CompruebaDiasEnteros(const std::string& ruta) {
  std::string mensaje;
  auto h = HistorialGuardias::Abre(ruta, mensaje);
  EXPECT_NE(h, nullptr) << mensaje;
  if (h == nullptr) return 0;
  EXPECT_EQ(LecturaPython("integridad", ruta), "ok\n");
  std::vector<std::string> fechas;
  EXPECT_TRUE(h->FechasConDatos(fechas).Ok());
  const int guardados = static_cast<int>(fechas.size());
  for (int n = 0; n <= guardados; ++n) {
    DiaGuardias leido;
    EXPECT_TRUE(h->LeeDia(FechaNumero(n), leido).Ok());
    DiaGuardias esperado = n < guardados ? DiaNumero(n) : DiaGuardias{FechaNumero(n), {}, {}, {}, 0};
    esperado.revision = n < guardados ? 1 : 0;
    EXPECT_EQ(leido, esperado) << FechaNumero(n);
  }
  return guardados;
}

TEST(HistorialSigkill, UnEscritorMatadoDejaCadaDiaEnteroONada) {
  CarpetaHistorial carpeta;
  const std::string ruta = carpeta.Archivo("h.sqlite");
  int guardados = 0;
  for (int ronda = 0; ronda < kRondas; ++ronda) {
    const std::set<int> informados = EscritorMatado(ruta, guardados);
    ASSERT_GT(informados.size(), 5u) << "the writer saved too few days to be a test";
    const int antes = guardados;
    guardados = CompruebaDiasEnteros(ruta);
    // Every day reported is stored; at most the one being saved at the kill
    // is stored without its report reaching the pipe.
    EXPECT_EQ(*informados.begin(), antes);
    EXPECT_EQ(static_cast<int>(informados.size()), *informados.rbegin() - antes + 1);
    EXPECT_TRUE(guardados == *informados.rbegin() + 1 || guardados == *informados.rbegin() + 2)
        << guardados << " days stored, the last reported is " << *informados.rbegin();
  }
}

}  // namespace
