// Sessions: every ASIGT row's sessions text derived from its hours, one
// digit per weekly session giving its length in hours.
#include <algorithm>
#include <cmath>

#include "itaca/nucleo/pasos.h"
#include "platform/dbase/fieldcodec.h"
#include "platform/text/literal_cp1252.h"

namespace itaca {
namespace {

constexpr int kMaxSesiones = 14;
constexpr int kSesionesUnaHora = 14;      // up to here, one hour each
constexpr int kHastaCabezaUnaCifra = 22;  // up to here, a longer first one
constexpr int kDigitoMaximo = 9;
// Up to here the rows as they have always been written add up; past it
// the hours are spread evenly over 14 sessions.
constexpr int kHastaFormaAntigua = 54;

int SumaDigitos(const std::string& sesiones) {
  int suma = 0;
  for (const char d : sesiones) suma += d - '0';
  return suma;
}

std::string FormaAntigua(int n) {
  const int m = n / kSesionesUnaHora;
  const std::string textoM = std::to_string(m);
  if (n == kSesionesUnaHora * m) return textoM + std::string(kMaxSesiones - 1, textoM.front());
  const int e = n - (kMaxSesiones - 1) * m;
  std::string cabeza =
      e <= kDigitoMaximo ? std::to_string(e) : std::to_string(kDigitoMaximo) + std::to_string(e - kDigitoMaximo + m);
  for (int i = 0; i < kMaxSesiones - 1; ++i) cabeza += textoM;
  return cabeza.substr(0, kMaxSesiones);
}

std::string Repartidas(int n) {
  const int total = std::min(n, kMaxSesiones * kDigitoMaximo);
  const int base = total / kMaxSesiones;
  const int largas = total % kMaxSesiones;
  return std::string(static_cast<std::size_t>(largas), static_cast<char>('0' + base + 1)) +
         std::string(static_cast<std::size_t>(kMaxSesiones - largas), static_cast<char>('0' + base));
}

}  // namespace

std::string SesionesDesdeHoras(int n) {
  if (n <= kSesionesUnaHora) return std::string(static_cast<std::size_t>(std::max(n, 0)), '1');
  if (n <= kHastaCabezaUnaCifra) return std::to_string(n - (kMaxSesiones - 1)) + std::string(kMaxSesiones - 1, '1');
  if (n <= kHastaFormaAntigua) return FormaAntigua(n);
  return Repartidas(n);
}

// Every row, whatever step last counted its hours: a row whose hours changed
// without its sessions would give the timetable sessions it does not have.
void DerivarSesiones(Conversion& c) {
  TablaLeida asignaciones = LeeTabla(c, TablaIntercambio::AsigT);
  for (Fila& fila : asignaciones.filas) {
    const double horas = std::max(HorasDe(fila), 1.0);
    const int n = static_cast<int>(std::ceil(horas));
    fila["HORAS"] = platform::dbase::codec::formatNumber(horas);
    fila["SESIONES"] = SesionesDesdeHoras(n);
    const int puestas = SumaDigitos(fila["SESIONES"]);
    if (puestas < n) {
      c.avisos.push_back(platform::cp1252("La asignación de ") + Valor(fila, "CASIG") + " del grupo " + Valor(fila, "CGRUP") +
                         " y el profesor " + Valor(fila, "CPROF") + " tiene " + std::to_string(n) +
                         " horas: sus sesiones solo suman " + std::to_string(puestas) + ".");
    }
  }
  GuardaTabla(c, TablaIntercambio::AsigT, asignaciones);
}

}  // namespace itaca
