// A writer killed with SIGKILL in the middle of its saves: the file opens,
// is whole, and holds every day the writer reported saved, each day all of
// its rows or none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <sstream>
#include <thread>

#include "guardias/historial/sqlite.h"
#include "guardias/historial_comun.h"

namespace {

using namespace guardias;
using pruebas_guardias::CarpetaHistorial;
using pruebas_guardias::Claustro;
using pruebas_guardias::LecturaPython;

constexpr int kDiasMaximos = 100000;
constexpr auto kVidaEscritor = std::chrono::milliseconds(700);

std::string FechaNumero(int n) {
  using namespace std::chrono;
  const year_month_day d{sys_days(year(2027) / January / 1) + days(n)};
  char texto[16];
  std::snprintf(texto, sizeof texto, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return texto;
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

// The child: saves day after day and writes each day's number to the pipe
// once its save returned.
[[noreturn]] void Escritor(const std::string& ruta, int tubo) {
  std::string mensaje;
  auto h = HistorialGuardias::Abre(ruta, mensaje);
  if (h == nullptr) ::_exit(2);
  for (int n = 0; n < kDiasMaximos; ++n) {
    DiaGuardias d = DiaNumero(n);
    if (!h->GuardaDia(d, Claustro()).Ok()) ::_exit(3);
    if (::write(tubo, &n, sizeof n) != sizeof n) ::_exit(4);
  }
  ::_exit(0);
}

std::set<int> DiasInformados(int tubo) {
  std::set<int> dias;
  int n = 0;
  while (::read(tubo, &n, sizeof n) == sizeof n) dias.insert(n);
  return dias;
}

TEST(HistorialSigkill, UnEscritorMatadoDejaCadaDiaEnteroONada) {
  CarpetaHistorial carpeta;
  const std::string ruta = carpeta.Archivo("h.sqlite");
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    ::close(tubo[0]);
    Escritor(ruta, tubo[1]);
  }
  ::close(tubo[1]);
  std::this_thread::sleep_for(kVidaEscritor);
  ASSERT_EQ(::kill(hijo, SIGKILL), 0);
  int estado = 0;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFSIGNALED(estado)) << "the writer ended on its own with " << estado;
  const std::set<int> informados = DiasInformados(tubo[0]);
  ::close(tubo[0]);
  ASSERT_GT(informados.size(), 5u) << "the writer saved too few days to be a test";

  std::string mensaje;
  auto h = HistorialGuardias::Abre(ruta, mensaje);
  ASSERT_NE(h, nullptr) << mensaje;
  EXPECT_EQ(LecturaPython("integridad", ruta), "ok\n");

  std::vector<std::string> fechas;
  ASSERT_TRUE(h->FechasConDatos(fechas).Ok());
  // Every day reported is stored; at most the one being saved at the kill
  // is stored without its report reaching the pipe.
  const int guardados = static_cast<int>(fechas.size());
  EXPECT_TRUE(guardados == static_cast<int>(informados.size()) || guardados == static_cast<int>(informados.size()) + 1)
      << guardados << " days stored, " << informados.size() << " reported";
  for (int n = 0; n < guardados; ++n) {
    DiaGuardias leido;
    ASSERT_TRUE(h->LeeDia(FechaNumero(n), leido).Ok());
    DiaGuardias esperado = DiaNumero(n);
    esperado.revision = 1;
    EXPECT_EQ(leido, esperado) << FechaNumero(n);
  }
  for (int n : informados) EXPECT_LT(n, guardados) << FechaNumero(n) << " was reported but is not stored";
  // The day after the last stored one holds nothing at all.
  DiaGuardias siguiente;
  ASSERT_TRUE(h->LeeDia(FechaNumero(guardados), siguiente).Ok());
  EXPECT_EQ(siguiente, (DiaGuardias{FechaNumero(guardados), {}, {}, {}, 0}));
}

}  // namespace
