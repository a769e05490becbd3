#include "generation/candidatos.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/ambito.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "generation/acceso_modelo.h"
#include "generation/azar.h"
#include "generation/evaluacion.h"

namespace {

using namespace gen;

constexpr char kOfrecida = ' ';  // a cell already met, offered or not

// Weekly sessions of a subject for a group that, in a week of that many days,
// make the search start on the first day.
struct PrimerDia {
  int dias, sesiones;
};
constexpr std::array<PrimerDia, 3> kEmpiezaEnLunes{{{3, 2}, {5, 3}, {7, 4}}};

bool EmpiezaEnPrimerDia(const TSesion& s) {
  const TDatosLinea* d = gDatosLineas ? DameDatosLinea(s.linea) : nullptr;
  if (!d) return false;
  return std::any_of(kEmpiezaEnLunes.begin(), kEmpiezaEnLunes.end(), [&](const PrimerDia& p) {
    return p.dias == gNumDias && p.sesiones == d->sesionesAsigGrupo;
  });
}

int PasoCandidatos(const TSesion& s) {
  if (!gMediasHoras) return 2;
  if (gIniciosMediaHora) return 1;
  return Tramo(s) % 2 == 0 ? 2 : 1;
}

struct ListaEnCurso {
  int* salida;
  int cuenta;
  int capacidad;
  int ultimaMedia;  // the ring's last start within a day (UltimaMediaAnillo)
  TCuadroPref& cuadro;
};

// The last half of any day member s may start from and still end within
// the day.
int UltimaMedia(const TSesion& s) {
  if (s.numBloque == kVacio) return MediasDia() - s.longitud;
  return MediasDia() - (s.segmentos + s.desplBloque) * Paso();
}

// The last half of any day the whole ring of sesion may start from. A member
// that ends within the day from one half does so from every earlier one, so
// the ring fits from a half exactly when no real member's last start lies
// before it: one walk of the ring answers every slot of the week.
int UltimaMediaAnillo(int sesion) {
  int ultima = MediasDia();
  RecorreAnillo(sesion, [&](int, const TSesion& m) {
    if (EsReal(m)) ultima = std::min(ultima, UltimaMedia(m));
    return true;
  });
  return ultima;
}

void AnadeCandidato(ListaEnCurso& l, int dia, int media, char codigo) {
  const int s = dia * MediasDia() + media;
  if (l.cuadro[s] != codigo) return;
  if (media <= l.ultimaMedia && l.cuenta < l.capacidad) l.salida[l.cuenta++] = s;
  l.cuadro[s] = kOfrecida;
}

// A code's bit in a set of codes: its low six bits, so two codes may share
// one, and a set may say a code is there when it is not, never the reverse.
std::uint64_t BitCodigo(char codigo) { return std::uint64_t{1} << (static_cast<unsigned char>(codigo) & 63); }

// The codes of a day's cells. A pass for a code the day lacks would offer
// nothing and mark nothing, so it is left out; passes only blank cells, so
// the set stays true for the whole day.
std::uint64_t CodigosDelDia(const ListaEnCurso& l, int dia) {
  const int medias = MediasDia();
  std::uint64_t codigos = 0;
  for (int h = 0; h < medias; ++h) codigos |= BitCodigo(l.cuadro[dia * medias + h]);
  return codigos;
}

void RecorreDia(ListaEnCurso& l, int dia, int c) {
  const int medias = MediasDia();
  const std::uint64_t hay = CodigosDelDia(l, dia);
  const auto tiene = [hay](char codigo) { return (hay & BitCodigo(codigo)) != 0; };
  const auto pasada = [&](char codigo) {
    if (!tiene(codigo)) return;
    for (int h = 0; h < medias; h += c) AnadeCandidato(l, dia, h, codigo);
  };
  pasada('o');
  // Drawn for every day, free cells or not: the search's random sequence
  // must not depend on the grid.
  int inicio = AzarGeneracion().Menor(medias);
  if (inicio % 2 == 1) --inicio;
  if (tiene('.'))
    for (int i = 0; i * c < medias; ++i) AnadeCandidato(l, dia, (inicio + i * c) % medias, '.');
  pasada('a');
  if (tiene('d'))
    for (int h = medias - c; h >= 0; h -= c) AnadeCandidato(l, dia, h, 'd');
  pasada('p');
  pasada('x');
}

// The grid a ring's candidates are read from: everything that constrains
// its line, merged by strength and then by the placement codes into an
// all-'.' grid. Its sources are data a run's walk never writes, so it is
// kept for the walk or the search (AmbitoCuadros), by connection or by line,
// in a table large enough for the lines a deep search displaces (hundreds on
// a school of large connection rings). A place is touched only once taken.
struct CuadroCandidatos {
  std::uint64_t ambito = 0;
  const TLineaAsig* linea = nullptr;  // null for a connection
  int conexion = 0;
  TCuadroPref cuadro{};
};
constexpr std::size_t kCuadrosCandidatos = 2048;
CuadroCandidatos gCuadrosCandidatos[kCuadrosCandidatos];

void FundeCandidatos(const TLineaAsig& linea, TCuadroPref& cuadro) {
  std::memset(cuadro, '.', sizeof cuadro);
  CuadroLinea(&linea, cuadro, kFundeFuerza);
  CuadroLinea(&linea, cuadro, kFundeColocacion);
}

void CuadroDeCandidatos(const TLineaAsig& linea, TCuadroPref& cuadro) {
  const std::uint64_t ambito = AmbitoCuadros();
  if (ambito == 0) return FundeCandidatos(linea, cuadro);
  const bool conexion = FundeConexion(linea);
  const TLineaAsig* fuente = conexion ? nullptr : &linea;
  const int numero = conexion ? linea.NCON : 0;
  const std::uint64_t hash = conexion ? static_cast<std::uint64_t>(numero) : reinterpret_cast<std::uintptr_t>(fuente);
  CuadroCandidatos& g = gCuadrosCandidatos[CasillaDe(hash, kCuadrosCandidatos)];
  if (g.ambito != ambito || g.linea != fuente || g.conexion != numero) {
    g.ambito = ambito;
    g.linea = fuente;
    g.conexion = numero;
    FundeCandidatos(linea, g.cuadro);
  }
  std::memcpy(cuadro, g.cuadro, sizeof cuadro);
}

}  // namespace

// Every day has the same halves, so the day does not change the answer.
int CabeEnDia(int m, int /*dia*/, int media) {
  const TSesion* s = Sesion(m);
  if (!s) return 0;
  return media <= UltimaMedia(*s) ? 1 : 0;
}

int ListaCandidatos(int sesion, int* lista) {
  const int total = RanurasSemana();
  std::fill(lista, lista + total, kSinPosicion);
  const TSesion* s = Sesion(sesion);
  const TLineaAsig* linea = s ? DameLinea(s->linea) : nullptr;
  const int dias = Dias();
  if (!linea || dias <= 0 || MediasDia() <= 0) return 0;
  TCuadroPref cuadro;
  CuadroDeCandidatos(*linea, cuadro);
  const int d0 = EmpiezaEnPrimerDia(*s) ? 0 : DiaMenosOcupado(sesion);
  const int c = PasoCandidatos(*s);
  ListaEnCurso l{lista, 0, total, UltimaMediaAnillo(sesion), cuadro};
  const int barridos = dias % 2 == 0 ? 2 : 1;
  for (int b = 0; b < barridos; ++b)
    for (int k = 0; k < dias; ++k) RecorreDia(l, (d0 + b + 2 * k) % dias, c);
  return l.cuenta;
}

void QuitaCandidato(int* lista, int origen) {
  if (origen < 0) return;
  const int total = RanurasSemana();
  std::replace(lista, lista + total, origen, static_cast<int>(kSinPosicion));
}
