#include "engine/disponibilidad.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/ambito.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "platform/ui/uihooks.h"

// The blocks of the default day, without breaks: one block, the whole day.
int gNumBloques = 1;
int gLimitesBloques[kMaxLimitesBloques] = {0,  2 * kHorasDiaPorDefecto, -1, -1, -1,
                                           -1, -1, -1, -1, -1};

namespace {

constexpr int kDiasSemanaMax = 7;
constexpr int kHorasDiaMax = 20;
constexpr int kLongItemDisponibilidad = 4;
constexpr int kSinLimite = -1;  // an unused block bound

constexpr char kCodigoLibre = '.';
constexpr char kTodosLosDias = '@';
constexpr char kPrimerDiaDisponibilidad = 'A';       // Monday in the ordinary conditions
constexpr char kPrimerDiaDigito = '0'; // Monday as macro items may also write it
constexpr char kCodigoBloqueDisponibilidad = 'B';
constexpr char kCodigoIntervaloDisponibilidad = 'I';
constexpr char kCodigoIntervalo2Disponibilidad = 'i';
constexpr char kCeroHoras = '0';       // bounds are '0' + half-hours

// ---- the shape of the week ----

int DiasSemana() { return std::clamp(gNumDias, 0, kDiasSemanaMax); }
int MediasDia() { return 2 * std::clamp(gHorasDia, 0, kHorasDiaMax); }
int CeldasUsadas() { return DiasSemana() * MediasDia(); }
bool EsDiaSemana(int dia) { return dia >= 0 && dia < DiasSemana(); }
int CeldaDisponibilidad(int dia, int media) { return dia * MediasDia() + media; }

int Valor(char c) { return static_cast<unsigned char>(c); }
// The strength order compares codes as signed characters.
constexpr int Fuerza(char c) { return static_cast<signed char>(c); }

// ---- the codes ----

enum class Entrada { Permitida, Prohibida };

struct PropiedadesCodigo {
  char codigo;
  int capacidad;  // sessions a room takes at once
  Entrada entrada;
};

// The letter codes of a grid; the digits '1'..'9' are room capacities.
constexpr PropiedadesCodigo kCodigos[] = {
    {'.', 1, Entrada::Permitida}, {'p', 1, Entrada::Permitida}, {'x', 1, Entrada::Prohibida},
    {'z', 0, Entrada::Prohibida}, {'a', 1, Entrada::Permitida}, {'d', 1, Entrada::Permitida},
    {'o', 1, Entrada::Permitida},
};
constexpr int kCapacidadSinLimite = 9;

// A table of the entries of a list of codes by the code's byte: grids are
// merged and expanded cell by cell for every grid the search builds.
template <typename T, std::size_t N>
constexpr std::array<const T*, 256> PorCodigo(const T (&lista)[N]) {
  std::array<const T*, 256> tabla{};
  for (const T& entrada : lista) tabla[static_cast<unsigned char>(entrada.codigo)] = &entrada;
  return tabla;
}

constexpr std::array<const PropiedadesCodigo*, 256> kPropiedades = PorCodigo(kCodigos);

constexpr const PropiedadesCodigo* Propiedades(char c) { return kPropiedades[static_cast<unsigned char>(c)]; }

constexpr bool EsDigitoDisponibilidad(char c) { return c >= '0' && c <= '9'; }
bool EsCodigoCuadro(char c) { return Propiedades(c) != nullptr || (c >= '1' && c <= '9'); }
bool EsColocacion(char c) { return c == 'a' || c == 'd' || c == 'o'; }

constexpr int CapacidadCodigo(char c) {
  if (EsDigitoDisponibilidad(c)) return c - '0';
  const PropiedadesCodigo* p = Propiedades(c);
  return p ? p->capacidad : kCapacidadSinLimite;
}

// CapacidadCodigo by the code's byte: a room's capacity is read for every
// member the search places.
constexpr std::array<int, 256> kCapacidadPorCodigo = [] {
  std::array<int, 256> tabla{};
  for (int b = 0; b < 256; ++b) tabla[static_cast<std::size_t>(b)] = CapacidadCodigo(static_cast<char>(b));
  return tabla;
}();

// ---- merging ----

enum Clase : unsigned { kFuerza = 1, kColocacion = 2 };

// What each merge mode takes from the source, by mode number.
constexpr unsigned kClasesDeModo[] = {kFuerza, kColocacion, kFuerza | kColocacion};

struct ReglaFusion {
  char codigo;
  Clase clase;
  std::string_view sustituye;  // placement codes: the target codes they replace
};

// Strength codes replace any weaker target; placement codes only the ones listed.
constexpr ReglaFusion kReglasFusion[] = {
    {'.', kFuerza, {}},         {'p', kFuerza, {}},         {'x', kFuerza, {}},
    {'z', kFuerza, {}},         {'a', kColocacion, ".d"},   {'d', kColocacion, "."},
    {'o', kColocacion, ".pad"},
};

constexpr std::array<const ReglaFusion*, 256> kReglas = PorCodigo(kReglasFusion);

constexpr const ReglaFusion* Regla(char origen) { return kReglas[static_cast<unsigned char>(origen)]; }

constexpr char FundeCelda(char destino, char origen, unsigned clases) {
  const ReglaFusion* regla = Regla(origen);
  if (regla == nullptr || (regla->clase & clases) == 0) return destino;
  if (regla->clase == kFuerza) return Fuerza(destino) < Fuerza(origen) ? origen : destino;
  return regla->sustituye.find(destino) != std::string_view::npos ? origen : destino;
}

// FundeCelda of every pair of bytes in one mode, by source and then target:
// grids are merged cell by cell for every grid the search builds, and one
// look-up replaces the rule's walk.
using TablaFusion = std::array<std::array<char, 256>, 256>;

constexpr TablaFusion TablaDeFusion(unsigned clases) {
  TablaFusion tabla{};
  for (int o = 0; o < 256; ++o)
    for (int d = 0; d < 256; ++d)
      tabla[o][d] = FundeCelda(static_cast<char>(d), static_cast<char>(o), clases);
  return tabla;
}

constexpr TablaFusion kFusionFuerza = TablaDeFusion(kClasesDeModo[kFundeFuerza]);
constexpr TablaFusion kFusionColocacion = TablaDeFusion(kClasesDeModo[kFundeColocacion]);
constexpr TablaFusion kFusionTodo = TablaDeFusion(kClasesDeModo[kFundeTodo]);
constexpr const TablaFusion* kTablasFusion[] = {&kFusionFuerza, &kFusionColocacion, &kFusionTodo};
static_assert(std::size(kTablasFusion) == std::size(kClasesDeModo));

void LlenaCuadro(TCuadroPref& cuadro, char codigo) { std::memset(cuadro, codigo, sizeof cuadro); }

// ---- condition items ----

struct ItemDisponibilidad {
  char dia, codigo, desde, hasta;
};

ItemDisponibilidad LeeItemDisponibilidad(const TCondicionesPref& codigos, int i) {
  const char* p = codigos + i * kLongItemDisponibilidad;
  return {p[0], p[1], p[2], p[3]};
}

// Half-slots [desde, hasta) of a day, always inside the day; reversed bounds give an empty
// range.
struct Rango {
  int desde, hasta;
};

Rango RangoDe(const ItemDisponibilidad& item) {
  const int fin = MediasDia();
  const int desde = std::clamp(Valor(item.desde) - kCeroHoras, 0, fin);
  const int hasta = std::clamp(Valor(item.hasta) - kCeroHoras, 0, fin);
  return {desde, std::max(desde, hasta)};
}

// The day of an ordinary condition: 'A' + day index, or every day.
constexpr int kCadaDia = -1;
constexpr int kNingunDia = -2;

int DiaOrdinario(char c) {
  if (c == kTodosLosDias) return kCadaDia;
  const int dia = Valor(c) - kPrimerDiaDisponibilidad;
  return EsDiaSemana(dia) ? dia : kNingunDia;
}

// The day of a pair or block item. The condition text writes the day as a letter and the
// older files as a digit; both name the same day, so both are read.
int DiaMacro(char c) {
  if (c == kTodosLosDias) return kCadaDia;
  const int letra = Valor(c) - kPrimerDiaDisponibilidad;
  if (letra >= 0 && letra < kDiasSemanaMax) return letra;
  const int digito = Valor(c) - kPrimerDiaDigito;
  if (digito >= 0 && digito < kDiasSemanaMax) return digito;
  return kNingunDia;
}

// The day a range of a macro item is looked at when the item is examined for day contexto
// (every-day items take the day of the context); kNingunDia when it names no day in use.
int DiaEn(int dia, int contexto) {
  const int efectivo = dia == kCadaDia ? contexto : dia;
  return EsDiaSemana(efectivo) ? efectivo : kNingunDia;
}

void EscribeRango(TCuadroPref& destino, int dia, Rango rango, char codigo) {
  for (int m = rango.desde; m < rango.hasta; ++m) destino[CeldaDisponibilidad(dia, m)] = codigo;
}

bool EsMacro(char codigo) {
  return codigo == kCodigoBloqueDisponibilidad || codigo == kCodigoIntervaloDisponibilidad || codigo == kCodigoIntervalo2Disponibilidad;
}

// False when the item writes no cell.
bool ExpandeItem(TCuadroPref& destino, const ItemDisponibilidad& item, bool todos) {
  if (EsMacro(item.codigo) || !EsCodigoCuadro(item.codigo)) return false;
  if (!todos && EsColocacion(item.codigo)) return false;
  const int dia = DiaOrdinario(item.dia);
  if (dia == kNingunDia) return false;
  const Rango rango = RangoDe(item);
  for (int d = 0; d < DiasSemana(); ++d)
    if (dia == kCadaDia || dia == d) EscribeRango(destino, d, rango, item.codigo);
  return true;
}

// ---- entities of a line ----

const TEntidad* Entidad(const TEntidad* array, int capacidad, int indice) {
  if (array == nullptr || indice < 0 || indice >= capacidad) return nullptr;
  return &array[indice];
}

// Teacher, group and room, in the order their grids are merged.
std::array<const TEntidad*, 3> EntidadesDe(const TLineaAsig& linea) {
  return {Entidad(gProfes, gMaxProfes, linea.IdProfe), Entidad(gGrupos, gMaxGrupos, linea.IdGrupo),
          Entidad(gAulas, gMaxAulas, linea.IdAula)};
}

int NumLineas() { return gLineas ? std::clamp(gNumLineas, 0, gMaxLineas) : 0; }
bool LineaEnUso(int i) { return gLineas[i].ID != kVacio; }

// Calls f(j) for every line j in use of connection n, in index order.
template <typename F>
void ParaLineasConexion(int n, F f) {
  for (int j = 0; j < NumLineas(); ++j)
    if (LineaEnUso(j) && gLineas[j].NCON == n) f(j);
}

// In the strength and the placement modes a merge raises every cell to the
// stronger of its code and the source's, each mode by one fixed order ('.' <
// 'p' < 'x' < 'z'; '.' < 'd' < 'a' < 'o', with 'o' also over 'p'), so
// merging a source again, or the sources in another order, changes nothing.
// Only kFundeTodo, where 'p' and 'o' replace each other, depends on order.
bool FusionSinOrden(int modo) { return modo == kFundeFuerza || modo == kFundeColocacion; }

// The teachers, groups and rooms one merge has taken so far. Where the
// order does not count, the lines of a connection that share one (a group
// taking several options of a block) merge it once.
class EntidadesFundidas {
 public:
  explicit EntidadesFundidas(int modo) : sinOrden_(FusionSinOrden(modo)) {}

  // Whether e still has to be merged; from then on it counts as merged.
  bool Toma(const TEntidad* e) {
    if (!sinOrden_) return true;
    if (std::find(fundidas_.begin(), fundidas_.end(), e) != fundidas_.end()) return false;
    fundidas_.push_back(e);
    return true;
  }

 private:
  bool sinOrden_;
  std::vector<const TEntidad*> fundidas_;
};

void FundeLinea(const TLineaAsig& linea, TCuadroPref& destino, int modo, EntidadesFundidas& fundidas) {
  FundeCuadro(destino, linea.cuadro, modo);
  AplicaCondiciones(destino, linea.condiciones, modo);
  for (const TEntidad* e : EntidadesDe(linea)) {
    if (e == nullptr || !fundidas.Toma(e)) continue;
    FundeCuadro(destino, e->cuadro, modo);
    AplicaCondiciones(destino, e->condiciones, modo);
  }
  // The line's own conditions have the last word over its entities' (a
  // second merge that changes nothing where the order does not count).
  if (!FusionSinOrden(modo)) AplicaCondiciones(destino, linea.condiciones, modo);
}

// The grids a line's merge gives, kept inside a search scope or a run's
// walk (AmbitoCuadros): the grids and conditions it reads do not change
// there, and the candidate list of every ring the search places merges its
// line into the same all-'.' grid.
// Every line of a connection merges the whole connection, so those lines
// share one entry: kept by line, or by connection, and mode, with the grid
// merged into, which must match.
struct FuenteCuadro {
  const TLineaAsig* linea = nullptr;  // null for a connection
  int conexion = 0;
  int modo = 0;
  bool operator==(const FuenteCuadro&) const = default;
};
struct CuadroLineaGuardado {
  std::uint64_t ambito = 0;
  FuenteCuadro fuente;
  bool hecho = false;
  TCuadroPref entrada;
  TCuadroPref salida;
};
CuadroLineaGuardado gCuadrosLinea[kRecordadosPorAmbito];

FuenteCuadro FuenteDe(const TLineaAsig* linea, int modo) {
  if (EsConexion(linea->NCON)) return {nullptr, linea->NCON, modo};
  return {linea, 0, modo};
}

// The place of (fuente, destino) in the scope's table, taken for it when
// another held it; null outside a scope.
CuadroLineaGuardado* CuadroLineaEnAmbito(const FuenteCuadro& fuente, const TCuadroPref& destino) {
  const std::uint64_t ambito = AmbitoCuadros();
  if (ambito == 0) return nullptr;
  const std::uint64_t hash = (reinterpret_cast<std::uintptr_t>(fuente.linea) ^
                              static_cast<std::uint64_t>(fuente.conexion) << 40) *
                                 3 +
                             static_cast<std::uint64_t>(fuente.modo);
  CuadroLineaGuardado& g = gCuadrosLinea[CasillaDe(hash, kRecordadosPorAmbito)];
  if (g.ambito == ambito && g.fuente == fuente && std::memcmp(g.entrada, destino, sizeof(TCuadroPref)) == 0)
    return &g;
  g.ambito = ambito;
  g.fuente = fuente;
  g.hecho = false;
  std::memcpy(g.entrada, destino, sizeof(TCuadroPref));
  return &g;
}

// ---- preference summary ----

struct Patrones {
  const char* asig;
  const char* grupo;
  const char* profe;
  const char* aula;
};

bool CoincideDisponibilidad(const char* patron, const char* texto) {
  return ComparaComodin(patron, texto, 0) != 0;
}

bool LineaCoincide(const TLineaAsig& l, const Patrones& p) {
  if (!CoincideDisponibilidad(p.asig, l.ASIG) || !CoincideDisponibilidad(p.profe, l.PROF) || !CoincideDisponibilidad(p.grupo, l.GRUP))
    return false;
  return std::any_of(std::begin(l.AULA), std::end(l.AULA),
                     [&](const char(&aula)[kLongAbrev]) { return CoincideDisponibilidad(p.aula, aula); });
}

// A line of a connection is counted with it when its teacher, group and room match the
// patterns; an entity it lacks does not stand in the way.
bool EntidadesCoinciden(const TLineaAsig& l, const Patrones& p) {
  const std::array<const TEntidad*, 3> entidades = EntidadesDe(l);
  const std::array<const char*, 3> patrones = {p.profe, p.grupo, p.aula};
  for (std::size_t k = 0; k < entidades.size(); ++k)
    if (entidades[k] && !CoincideDisponibilidad(patrones[k], entidades[k]->ABREV)) return false;
  return true;
}

// The summary's grid of a line: its entities' grids and its conditions, by strength only.
void FundeResumenLinea(const TLineaAsig& linea, TCuadroPref& destino) {
  for (const TEntidad* e : EntidadesDe(linea))
    if (e) FundeCuadro(destino, e->cuadro, kFundeFuerza);
  AplicaCondiciones(destino, linea.condiciones, kFundeFuerza);
}

void SumaCelda(char codigo, std::int32_t& permitidas, std::int32_t& prohibidas) {
  const PropiedadesCodigo* p = Propiedades(codigo);
  if (p == nullptr) return;
  ++(p->entrada == Entrada::Permitida ? permitidas : prohibidas);
}

void SumaCuadro(const TCuadroPref& cuadro, TResumenPref* resumen) {
  const int horas = MediasDia() / 2;
  for (int d = 0; d < DiasSemana(); ++d) {
    for (int h = 0; h < horas; ++h) {
      TResumenPref& r = resumen[d * horas + h];
      SumaCelda(cuadro[CeldaDisponibilidad(d, 2 * h)], r.permitidas1, r.prohibidas1);
      SumaCelda(cuadro[CeldaDisponibilidad(d, 2 * h + 1)], r.permitidas2, r.prohibidas2);
    }
  }
}

void ResumeLinea(int i, const Patrones& p, std::vector<std::uint8_t>& contadas,
                 TResumenPref* resumen) {
  const TLineaAsig& linea = gLineas[i];
  TCuadroPref cuadro;
  LlenaCuadro(cuadro, kCodigoLibre);
  if (!EsConexion(linea.NCON)) {
    FundeResumenLinea(linea, cuadro);
    contadas[i] = 1;
  } else {
    ParaLineasConexion(linea.NCON, [&](int j) {
      FundeResumenLinea(gLineas[j], cuadro);
      if (EntidadesCoinciden(gLineas[j], p)) contadas[j] = 1;
    });
  }
  SumaCuadro(cuadro, resumen);
}

void ResumeLineas(const Patrones& p, TResumenPref* resumen) {
  std::vector<std::uint8_t> contadas(gMaxLineas, 0);
  for (int i = 0; i < NumLineas(); ++i) {
    if (!LineaEnUso(i) || contadas[i] || !LineaCoincide(gLineas[i], p)) continue;
    ResumeLinea(i, p, contadas, resumen);
  }
}

void ResumeEntidades(const TEntidad* array, int cuenta, const char* patron,
                     TResumenPref* resumen) {
  if (array == nullptr) return;
  for (int i = 0; i < cuenta; ++i)
    if (array[i].ID != kVacio && CoincideDisponibilidad(patron, array[i].ABREV))
      SumaCuadro(array[i].cuadro, resumen);
}

// ---- macro conditions ----

// How the macros see an occupancy: a cell is occupied when layer 0 or 1 holds a session,
// and, for a line's own macros, a session of that line.
constexpr int kCapasMacros = 2;
constexpr int kCualquierLinea = -1;

struct Vista {
  const std::int32_t* celdas;
  int linea;

  bool Ocupada(int celda) const {
    for (int capa = 0; capa < kCapasMacros; ++capa) {
      const std::int32_t s = celdas[capa * gRanurasMax + celda];
      if (s >= 0 && DeLaLinea(s)) return true;
    }
    return false;
  }
  bool DeLaLinea(std::int32_t s) const {
    if (linea == kCualquierLinea) return true;
    return gSesiones != nullptr && s < gMaxSesiones && gSesiones[s].linea == linea;
  }
  // Whether any cell of the range on that day is occupied; a day not in use holds nothing.
  bool RangoOcupado(int dia, Rango rango) const {
    if (!EsDiaSemana(dia)) return false;
    for (int m = rango.desde; m < rango.hasta; ++m)
      if (Ocupada(CeldaDisponibilidad(dia, m))) return true;
    return false;
  }
};

// The slot being taken, as day and half-slot of the day; a slot outside the grid in use
// lies on no day.
struct Ranura {
  int dia = kNingunDia, media = 0;

  explicit Ranura(int ranura) {
    if (ranura < 0 || ranura >= CeldasUsadas()) return;
    dia = ranura / MediasDia();
    media = ranura % MediasDia();
  }
  bool En(int d, Rango r) const {
    return dia != kNingunDia && d == dia && media >= r.desde && media < r.hasta;
  }
};

int NumBloques() { return std::clamp(gNumBloques, 0, kMaxLimitesBloques - 1); }

// The last block always runs to the end of the day, whatever bound was left after it.
Rango BloqueDisponibilidad(int k) {
  const int fin = MediasDia();
  const int desde = std::clamp(gLimitesBloques[k], 0, fin);
  const int hasta = k == NumBloques() - 1 ? fin : std::clamp(gLimitesBloques[k + 1], 0, fin);
  return {desde, std::max(desde, hasta)};
}

int BloquesOcupados(const Vista& v, int dia) {
  int n = 0;
  for (int k = 0; k < NumBloques(); ++k) n += v.RangoOcupado(dia, BloqueDisponibilidad(k)) ? 1 : 0;
  return n;
}

enum class Macro { Ninguna, Digito, Par, Bloques };

// Pair and block items are known by their code; digit conditions by their day character.
// The second half of a pair is read with its first half.
Macro TipoMacro(const ItemDisponibilidad& item) {
  if (item.codigo == kCodigoBloqueDisponibilidad) return Macro::Bloques;
  if (item.codigo == kCodigoIntervaloDisponibilidad) return Macro::Par;
  if (item.codigo == kCodigoIntervalo2Disponibilidad) return Macro::Ninguna;
  if (item.dia >= '1' && item.dia <= '9') return Macro::Digito;
  return Macro::Ninguna;
}

int DiasPedidos(const ItemDisponibilidad& item) { return item.dia - '0'; }
int BloquesPedidos(const ItemDisponibilidad& item) { return Valor(item.desde) - '0'; }

struct Par {
  ItemDisponibilidad primera, segunda;
};

// The pair that starts at item i; false when its second half is missing.
bool LeePar(const TCondicionesPref& codigos, int i, Par& par) {
  if (i + 1 >= kNumCondiciones) return false;
  par = {LeeItemDisponibilidad(codigos, i), LeeItemDisponibilidad(codigos, i + 1)};
  return par.segunda.codigo == kCodigoIntervalo2Disponibilidad;
}

bool DiasDados(const Par& par) {
  return DiaMacro(par.primera.dia) != kCadaDia && DiaMacro(par.segunda.dia) != kCadaDia;
}

// Free days asked for in a range, and how many fall short with the slot taken.
int FaltaDigito(const Vista& v, const ItemDisponibilidad& item, const Ranura& r) {
  const Rango rango = RangoDe(item);
  int libres = 0;
  for (int d = 0; d < DiasSemana(); ++d)
    if (!v.RangoOcupado(d, rango) && !r.En(d, rango)) ++libres;
  const int pedidos = DiasPedidos(item);
  return libres < pedidos ? pedidos - libres : 0;
}

// Whether the slot lies in a half of the pair, on that half's day.
bool ParTocado(const Par& par, const Ranura& r) {
  for (const ItemDisponibilidad& mitad : {par.primera, par.segunda})
    if (r.En(DiaEn(DiaMacro(mitad.dia), r.dia), RangoDe(mitad))) return true;
  return false;
}

// Whether the slot lies on a day of the pair, whatever its half-slot.
bool ParEnDia(const Par& par, const Ranura& r) {
  if (r.dia == kNingunDia) return false;
  for (const ItemDisponibilidad& mitad : {par.primera, par.segunda})
    if (DiaEn(DiaMacro(mitad.dia), r.dia) == r.dia) return true;
  return false;
}

// Each half that is occupied (or, with a slot, holds it) takes one off 2.
int ContadorPar(const Vista& v, const Par& par, int contexto, const Ranura* r) {
  int contador = 2;
  for (const ItemDisponibilidad& mitad : {par.primera, par.segunda}) {
    const int dia = DiaEn(DiaMacro(mitad.dia), contexto);
    const Rango rango = RangoDe(mitad);
    if (v.RangoOcupado(dia, rango) || (r && r->En(dia, rango))) --contador;
  }
  return contador;
}

int FaltaPar(const Vista& v, const Par& par, const Ranura& r, bool examinaDiaEntero) {
  const bool examinado = examinaDiaEntero ? ParEnDia(par, r) : ParTocado(par, r);
  if (!examinado) return 0;
  const int contador = ContadorPar(v, par, r.dia, &r);
  return contador < 1 ? 2 - contador : 0;
}

int FaltaBloques(const Vista& v, const ItemDisponibilidad& item, const Ranura& r) {
  const int dia = DiaMacro(item.dia);
  if (r.dia == kNingunDia || (dia != kCadaDia && dia != r.dia)) return 0;
  const int bloques = NumBloques();
  int pedidos = BloquesPedidos(item);
  if (pedidos > bloques) pedidos = bloques - 1;
  int libres = 0;
  for (int k = 0; k < bloques; ++k) {
    const Rango bloque = BloqueDisponibilidad(k);
    if (!v.RangoOcupado(r.dia, bloque) && !r.En(r.dia, bloque)) ++libres;
  }
  return libres < pedidos ? pedidos - libres : 0;
}

int EvaluaMacros(const Vista& v, const TCondicionesPref& codigos, int ranura, char minima,
                 bool examinaDiaEntero) {
  if (codigos[0] == '\0') return 0;
  const Ranura r(ranura);
  for (int i = 0; i < kNumCondiciones; ++i) {
    const ItemDisponibilidad item = LeeItemDisponibilidad(codigos, i);
    int falta = 0;
    Par par;
    switch (TipoMacro(item)) {
      case Macro::Digito:
        if (Fuerza(item.codigo) >= Fuerza(minima)) falta = FaltaDigito(v, item, r);
        break;
      case Macro::Par:
        if (LeePar(codigos, i, par)) falta = FaltaPar(v, par, r, examinaDiaEntero);
        break;
      case Macro::Bloques:
        falta = FaltaBloques(v, item, r);
        break;
      case Macro::Ninguna:
        break;
    }
    if (falta > 0) return falta;
  }
  return 0;
}

// ---- the occupancy of a session ----

// The first usable field of a kind: the reassigned one, then the assigned one, then (for a
// '*' teacher or a choice of rooms) the chosen one; each only when it indexes the array.
int IndiceDisponibilidad(int reasignado, int asignado, int elegido, int capacidad) {
  for (int v : {reasignado, asignado}) {
    if (v >= 0 && v < capacidad) return v;
  }
  if (asignado == kIndeterminado && elegido >= 0 && elegido < capacidad) return elegido;
  return -1;
}

const std::int32_t* OcupacionDeSesion(const TSesion& s) {
  struct Opcion {
    const TEntidad* array;
    int indice;
  };
  const Opcion opciones[] = {
      {gGrupos, IndiceDisponibilidad(s.grupoReasig, s.grupo, kVacio, gMaxGrupos)},
      {gProfes, IndiceDisponibilidad(s.profeReasig, s.profe, s.profeElegido, gMaxProfes)},
      {gAulas, IndiceDisponibilidad(s.aulaReasig, s.aula, s.aulaElegida, gMaxAulas)},
  };
  for (const Opcion& o : opciones)
    if (o.array && o.indice >= 0) return o.array[o.indice].ocupacion;
  return nullptr;
}

// ---- shortfall over the whole week ----

int DeficitDigito(const Vista& v, const ItemDisponibilidad& item) {
  const Rango rango = RangoDe(item);
  int libres = 0;
  for (int d = 0; d < DiasSemana(); ++d) libres += v.RangoOcupado(d, rango) ? 0 : 1;
  return DiasPedidos(item) - libres;
}

// One counter for a pair on given days, one per day of the week otherwise; the counters of
// the days not in use stay at 2 and add nothing.
int DeficitPar(const Vista& v, const Par& par) {
  if (DiasDados(par)) return 2 - ContadorPar(v, par, kNingunDia, nullptr);
  int suma = 0;
  for (int d = 0; d < DiasSemana(); ++d) suma += 2 - ContadorPar(v, par, d, nullptr);
  return suma;
}

// Seven day counters start at the number of blocks; each occupied block of an examined day
// takes one off; every counter adds what is asked minus what it kept.
int DeficitBloques(const Vista& v, const ItemDisponibilidad& item) {
  const int dia = DiaMacro(item.dia);
  int suma = 0;
  for (int d = 0; d < kDiasSemanaMax; ++d) {
    int contador = NumBloques();
    if (EsDiaSemana(d) && (dia == kCadaDia || dia == d)) contador -= BloquesOcupados(v, d);
    suma += BloquesPedidos(item) - contador;
  }
  return suma;
}

}  // namespace

void ReconstruyeBloques() {
  std::fill(std::begin(gLimitesBloques), std::end(gLimitesBloques), kSinLimite);
  gNumBloques = 1;
  gLimitesBloques[0] = 0;
  for (int corte : gCortes) {
    if (corte <= 0) continue;
    gLimitesBloques[gNumBloques++] = 2 * corte;
  }
  gLimitesBloques[gNumBloques] = 2 * gHorasDia;
}

void FundeCuadro(TCuadroPref& destino, const TCuadroPref& origen, int modo) {
  if (modo < 0 || modo >= static_cast<int>(std::size(kClasesDeModo))) return;
  const TablaFusion& tabla = *kTablasFusion[modo];
  const int n = CeldasUsadas();
  for (int c = 0; c < n; ++c) destino[c] = tabla[static_cast<unsigned char>(origen[c])][static_cast<unsigned char>(destino[c])];
}

namespace {

// False when no item writes a cell.
bool ExpandeItems(TCuadroPref& destino, const TCondicionesPref& codigos, bool todos) {
  bool escrito = false;
  for (int i = 0; i < kNumCondiciones; ++i) escrito |= ExpandeItem(destino, LeeItemDisponibilidad(codigos, i), todos);
  return escrito;
}

// Whether merging an all-'.' grid into destino changes it: only where
// strength codes are merged, and only a cell weaker than '.'.
bool LibreCambia(const TCuadroPref& destino, int modo) {
  if (modo < 0 || modo >= static_cast<int>(std::size(kClasesDeModo))) return false;
  if ((kClasesDeModo[modo] & kFuerza) == 0) return false;
  bool debil = false;
  const int n = CeldasUsadas();
  for (int c = 0; c < n; ++c) debil |= Fuerza(destino[c]) < Fuerza(kCodigoLibre);
  return debil;
}

}  // namespace

void ExpandeCondiciones(TCuadroPref& destino, const TCondicionesPref& codigos, int todos) {
  ExpandeItems(destino, codigos, todos != 0);
}

void AplicaCondiciones(TCuadroPref& destino, const TCondicionesPref& codigos, int modo) {
  TCuadroPref expandido;
  LlenaCuadro(expandido, kCodigoLibre);
  // Most entities and lines have no conditions for the grid; their all-'.'
  // grid is then merged only where it changes something.
  if (!ExpandeItems(expandido, codigos, modo != kFundeFuerza) && !LibreCambia(destino, modo)) return;
  FundeCuadro(destino, expandido, modo);
}

void CuadroLinea(const TLineaAsig* linea, TCuadroPref& destino, int modo) {
  if (linea == nullptr) return;
  CuadroLineaGuardado* g = CuadroLineaEnAmbito(FuenteDe(linea, modo), destino);
  if (g && g->hecho) {
    std::memcpy(destino, g->salida, sizeof(TCuadroPref));
    return;
  }
  EntidadesFundidas fundidas(modo);
  if (!EsConexion(linea->NCON)) {
    FundeLinea(*linea, destino, modo, fundidas);
  } else {
    ParaLineasConexion(linea->NCON, [&](int j) { FundeLinea(gLineas[j], destino, modo, fundidas); });
  }
  if (g) {
    std::memcpy(g->salida, destino, sizeof(TCuadroPref));
    g->hecho = true;
  }
}

bool FundeConexion(const TLineaAsig& linea) { return EsConexion(linea.NCON); }

int CapacidadAula(const TCuadroPref& cuadro, int primera, int n) {
  const long long fin = static_cast<long long>(primera) + std::max(n, 0);
  const int desde = std::max(primera, 0);
  const int hasta = static_cast<int>(std::min<long long>(fin, gRanurasMax));
  int capacidad = kCapacidadSinLimite;
  for (int c = desde; c < hasta; ++c)
    capacidad = std::min(capacidad, kCapacidadPorCodigo[static_cast<unsigned char>(cuadro[c])]);
  return capacidad;
}

void ResumenPreferencias(const char* asig, const char* grupo, const char* profe,
                         const char* aula, int tipo, TResumenPref* resumen) {
  if (resumen == nullptr) return;
  platform::ui().setStatusText(TextoClave("STrabajando", " - Trabajando . . .", gMensaje));
  platform::BusyCursor reloj;
  std::fill(resumen, resumen + DiasSemana() * (MediasDia() / 2), TResumenPref{});
  const Patrones patrones{asig, grupo, profe, aula};
  switch (tipo) {
    case kResumenLineas:
      if (gLineas) ResumeLineas(patrones, resumen);
      break;
    case kResumenGrupos:
      ResumeEntidades(gGrupos, std::clamp(gNumGrupos, 0, gMaxGrupos), grupo, resumen);
      break;
    case kResumenProfes:
      ResumeEntidades(gProfes, std::clamp(gNumProfes, 0, gMaxProfes), profe, resumen);
      break;
    case kResumenAulas:
      ResumeEntidades(gAulas, std::clamp(gNumAulas, 0, gMaxAulas), aula, resumen);
      break;
  }
  platform::ui().setStatusText(" ");
}

int CompruebaMacros(const std::int32_t* ocupacion, const TCondicionesPref& codigos, int ranura,
                    char minima) {
  if (ocupacion == nullptr) return 0;
  return EvaluaMacros({ocupacion, kCualquierLinea}, codigos, ranura, minima, false);
}


int CompruebaMacrosSesion(const TSesion* sesion, const TCondicionesPref& codigos, int ranura,
                          char minima) {
  if (sesion == nullptr) return 0;
  const std::int32_t* ocupacion = OcupacionDeSesion(*sesion);
  if (ocupacion == nullptr) return 0;
  return EvaluaMacros({ocupacion, sesion->linea}, codigos, ranura, minima, true);
}

int DeficitMacros(const std::int32_t* ocupacion, const TCondicionesPref& codigos) {
  if (ocupacion == nullptr) return 0;
  const Vista v{ocupacion, kCualquierLinea};
  int suma = 0;
  for (int i = 0; i < kNumCondiciones; ++i) {
    const ItemDisponibilidad item = LeeItemDisponibilidad(codigos, i);
    Par par;
    switch (TipoMacro(item)) {
      case Macro::Digito:
        suma += DeficitDigito(v, item);
        break;
      case Macro::Par:
        if (LeePar(codigos, i, par)) suma += DeficitPar(v, par);
        break;
      case Macro::Bloques:
        suma += DeficitBloques(v, item);
        break;
      case Macro::Ninguna:
        break;
    }
  }
  return std::max(suma, 0);
}
