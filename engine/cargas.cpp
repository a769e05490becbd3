#include "engine/cargas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "engine/ambito.h"
#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/patrones.h"

int* gCargaGrupos = nullptr;
int* gCargaProfes = nullptr;
int* gCargaAulas = nullptr;
std::uint8_t* gPonderacionGrupos = nullptr;

namespace {

constexpr int kDiasSemanaMaxCargas = 7;
constexpr int kHorasDiaMaxCargas = 20;
constexpr int kMediasDiaMax = 2 * kHorasDiaMaxCargas;
constexpr int kLongItemCargas = 4;
constexpr int kLongNivelComparadoCargas = 5;
constexpr int kLongNivelGrupo = TEntidad::kLongNivel;
constexpr int kLongCursoGrupo = TEntidad::kLongCurso;
constexpr std::string_view kProfeComodin = "*";
constexpr char kSelectorAlternanciaCargas = 'T';
constexpr char kTipoSinAlternancia = 'G';
constexpr char kCeroHorasCargas = '0';  // condition bounds are '0' + half-hours
constexpr int kCapasAlternancia = 2;
constexpr int kSinConexion = kVacio;

// ---- the shape of the week ----

int DiasSemanaCargas() { return std::clamp(gNumDias, 0, kDiasSemanaMaxCargas); }
int MediasDiaCargas() { return 2 * std::clamp(gHorasDia, 0, kHorasDiaMaxCargas); }
int CeldasUsadasCargas() { return DiasSemanaCargas() * MediasDiaCargas(); }
bool EsDiaSemanaCargas(int dia) { return dia >= 0 && dia < DiasSemanaCargas(); }
int CeldaCargas(int dia, int media) { return dia * MediasDiaCargas() + media; }

bool EsIndiceCargas(int valor, int capacidad) { return valor >= 0 && valor < capacidad; }

int NumLineasCargas() { return gLineas ? std::clamp(gNumLineas, 0, gMaxLineas) : 0; }
int NumGrupos() { return gGrupos ? std::clamp(gNumGrupos, 0, gMaxGrupos) : 0; }
int NumAsigProf() { return gAsigProf ? std::clamp(gNumAsigProf, 0, gMaxAsigProf) : 0; }
bool EnUso(const TLineaAsig& l) { return l.ID != kVacio; }

// The text of a field of n bytes that may lack its NUL; a null text is empty.
std::string_view Campo(const char* texto, std::size_t n) {
  return texto ? std::string_view(texto, strnlen(texto, n)) : std::string_view();
}

// ---- session patterns ----

bool EsSignoCargas(int elemento) { return elemento == '(' || elemento == ')' || elemento == '.'; }

// Sum of the lengths of a pattern; '(' ')' and '.' count nothing.
int SumaPatron(const char (&patron)[kLongPatron]) {
  char texto[kLongPatron + 1] = {};
  CopiaTexto(texto, TextoCampo(patron));
  int suma = 0;
  for (int n = 0; n < kLongPatron; ++n) {
    const int elemento = ElementoPatron(texto, n);
    if (elemento > 0 && !EsSignoCargas(elemento)) suma += elemento;
  }
  return suma;
}

// ---- loads ----

// Which field of a line names the entity of a kind, and the size of that kind's array.
struct ClaseCargas {
  std::int32_t TLineaAsig::*indice;
  int capacidad;
};

constexpr ClaseCargas kClaseGrupo{&TLineaAsig::IdGrupo, gMaxGrupos};
constexpr ClaseCargas kClaseProfe{&TLineaAsig::IdProfe, gMaxProfes};
constexpr ClaseCargas kClaseAula{&TLineaAsig::IdAula, gMaxAulas};

// The connection a line's load is counted in: its flexible one, else its normal one.
int ConexionDe(const TLineaAsig& l) {
  if (ConexionValida(l.NCONFLEX)) return l.NCONFLEX;
  if (ConexionValida(l.NCON)) return l.NCON;
  return kSinConexion;
}

bool LineaDeEntidad(int linea, const ClaseCargas& clase, int e) {
  return EsIndiceCargas(linea, gMaxLineas) && EnUso(gLineas[linea]) && gLineas[linea].*clase.indice == e;
}

int MayorCeldaColumna(int c, int columna, const ClaseCargas& clase, int e) {
  int mayor = 0;
  for (int fila = 0; fila < gConexiones[c].filas; ++fila) {
    const TCeldaConex* celda = DameCeldaConex(c, fila, columna);
    if (!celda || celda->longitud == kByteSinFijar) continue;
    if (LineaDeEntidad(celda->linea, clase, e)) mayor = std::max<int>(mayor, celda->longitud);
  }
  return mayor;
}

// What connection c adds to the entity: per column, its longest cell of a line of the entity.
int CargaConexion(int c, const ClaseCargas& clase, int e) {
  if (!gConexiones || !gConexiones[c].matriz) return 0;
  int carga = 0;
  for (int columna = 0; columna < gConexiones[c].columnas; ++columna)
    carga += MayorCeldaColumna(c, columna, clase, e);
  return carga;
}

// A connection is counted once per entity, whatever the number of its lines in it.
int CargaLineas(const ClaseCargas& clase, int e) {
  if (!EsIndiceCargas(e, clase.capacidad)) return 0;
  std::array<bool, gMaxConexiones> contadas{};
  int carga = 0;
  for (int i = 0; i < NumLineasCargas(); ++i) {
    const TLineaAsig& l = gLineas[i];
    if (!EnUso(l) || l.*clase.indice != e) continue;
    const int c = ConexionDe(l);
    if (c == kSinConexion) {
      carga += LeeHoras(l.NHORAS);
      continue;
    }
    carga += std::max(0, SumaPatron(l.SESI) - SumaPatron(l.SESICON));
    if (contadas[c]) continue;
    contadas[c] = true;
    carga += CargaConexion(c, clase, e);
  }
  return carga;
}

// Groups the teacher takes in one allocation row: the columns that name it.
int GruposDeProfesor(const TAsigProf& fila, std::string_view abrev) {
  int grupos = 0;
  for (int k = 0; k < kColumnasAsigProf; ++k)
    if (TextoCampo(fila.PR[k]) == abrev) grupos += fila.NGR[k];
  return grupos;
}

int HorasIndet(std::string_view asig, std::string_view nivel, std::string_view curso);

// The '*' lines that the teacher-allocation rows give the teacher.
int CargaAsigProf(int p) {
  if (!gProfes || !EsIndiceCargas(p, gMaxProfes)) return 0;
  const std::string_view abrev = TextoCampo(gProfes[p].ABREV);
  if (abrev.empty()) return 0;
  int carga = 0;
  for (int r = 0; r < NumAsigProf(); ++r) {
    const TAsigProf& fila = gAsigProf[r];
    if (fila.ID == kVacio) continue;
    const int grupos = GruposDeProfesor(fila, abrev);
    if (grupos == 0) continue;
    carga += HorasIndet(TextoCampo(fila.ASIG), TextoCampo(fila.NIVEL), TextoCampo(fila.CURSO)) *
             grupos;
  }
  return carga;
}

// ---- '*' lines and weightings ----

bool GrupoDeNivelYCurso(TEntidad& g, std::string_view nivel, std::string_view curso) {
  return Campo(g.NIVEL(), kLongNivelGrupo).substr(0, kLongNivelComparadoCargas) ==
             nivel.substr(0, kLongNivelComparadoCargas) &&
         Campo(g.CURSO(), kLongCursoGrupo) == curso;
}

// The first line in use with teacher "*", that subject and that group abbreviation.
const TLineaAsig* LineaIndet(std::string_view asig, std::string_view grupo) {
  for (int i = 0; i < NumLineasCargas(); ++i) {
    const TLineaAsig& l = gLineas[i];
    if (EnUso(l) && TextoCampo(l.PROF) == kProfeComodin && TextoCampo(l.ASIG) == asig &&
        TextoCampo(l.GRUP) == grupo)
      return &l;
  }
  return nullptr;
}

int HorasIndet(std::string_view asig, std::string_view nivel, std::string_view curso) {
  for (int g = 0; g < NumGrupos(); ++g) {
    TEntidad& grupo = gGrupos[g];
    if (grupo.ID == kVacio || !GrupoDeNivelYCurso(grupo, nivel, curso)) continue;
    if (const TLineaAsig* l = LineaIndet(asig, TextoCampo(grupo.ABREV))) return LeeHoras(l->NHORAS);
  }
  return 0;
}

bool AsignaturaEnUso(const TLineaAsig& l) {
  return gNomAsig && EsIndiceCargas(l.IdAsig, gMaxNomAsig) && gNomAsig[l.IdAsig].ID != kVacio;
}

// Weighted hours of a group; the lines of one normal connection share their time, so only
// the first one met counts.
int HorasPonderadas(int g) {
  if (!EsIndiceCargas(g, gMaxGrupos)) return 0;
  std::array<bool, gMaxConexiones> contadas{};
  int suma = 0;
  for (int i = 0; i < NumLineasCargas(); ++i) {
    const TLineaAsig& l = gLineas[i];
    if (!EnUso(l) || l.IdGrupo != g || !AsignaturaEnUso(l)) continue;
    if (ConexionValida(l.NCON)) {
      if (contadas[l.NCON]) continue;
      contadas[l.NCON] = true;
    }
    suma += gNomAsig[l.IdAsig].POND * LeeHoras(l.NHORAS);
  }
  return suma;
}

// ---- usable half-slots ----

int ValorUsable(char codigo) {
  if (codigo >= '1' && codigo <= '9') return codigo - '0';
  return std::string_view(".poad").find(codigo) != std::string_view::npos ? 1 : 0;
}

bool EsProhibido(char codigo) { return codigo == 'x' || codigo == 'z'; }
bool EsNoPreferido(char codigo) { return codigo == 'p' || EsProhibido(codigo); }

int CuentaUsables(const TCuadroPref& cuadro) {
  int n = 0;
  for (int c = 0; c < CeldasUsadasCargas(); ++c) n += ValorUsable(cuadro[c]);
  return n;
}

struct ItemCargas {
  char dia, codigo, desde, hasta;
};

ItemCargas LeeItemCargas(const TCondicionesPref& codigos, int i) {
  const char* p = codigos + i * kLongItemCargas;
  return {p[0], p[1], p[2], p[3]};
}

// A digit condition: that many days free in a range. Pair and block items may carry a
// digit day too; their code tells them apart.
bool EsCondicionDigito(const ItemCargas& item) {
  const bool macroConDia = item.codigo == 'B' || item.codigo == 'I' || item.codigo == 'i';
  return item.dia >= '1' && item.dia <= '9' && !macroConDia;
}

// Half-slots [desde, hasta) of the day, inside the day; reversed bounds give an empty range.
struct RangoCargas {
  int desde, hasta;
};

RangoCargas RangoDeCargas(const ItemCargas& item) {
  const int fin = MediasDiaCargas();
  const int desde = std::clamp(static_cast<unsigned char>(item.desde) - kCeroHorasCargas, 0, fin);
  const int hasta = std::clamp(static_cast<unsigned char>(item.hasta) - kCeroHorasCargas, 0, fin);
  return {desde, std::max(desde, hasta)};
}

int ProhibidasEnRango(const TCuadroPref& cuadro, RangoCargas rango) {
  int n = 0;
  for (int d = 0; d < DiasSemanaCargas(); ++d)
    for (int m = rango.desde; m < rango.hasta; ++m) n += EsProhibido(cuadro[CeldaCargas(d, m)]) ? 1 : 0;
  return n;
}

// What a digit condition keeps free, less the cells of its range that are not usable anyway.
int ReservaDigito(const TCuadroPref& cuadro, const ItemCargas& item) {
  if (!EsCondicionDigito(item)) return 0;
  const RangoCargas rango = RangoDeCargas(item);
  const int dias = std::min(item.dia - '0', DiasSemanaCargas());
  const int reserva = (rango.hasta - rango.desde) * dias;
  return reserva - std::min(ProhibidasEnRango(cuadro, rango), reserva);
}

// ---- gaps ----

int CapacidadDeCargas(const TEntidad* array) {
  if (array == nullptr) return 0;
  if (array == gGrupos) return gMaxGrupos;
  if (array == gProfes) return gMaxProfes;
  if (array == gAulas) return gMaxAulas;
  return 0;
}

// Where the bands of a day start and end: at the day's bounds and at every break inside it.
struct Bandas {
  std::array<bool, kMediasDiaMax> empieza{}, acaba{};
};

Bandas BandasDelDia() {
  Bandas b;
  const int medias = MediasDiaCargas();
  if (medias == 0) return b;
  b.empieza[0] = true;
  b.acaba[medias - 1] = true;
  for (int corte : gCortes) {
    if (corte <= 0 || corte >= medias / 2) continue;
    b.empieza[2 * corte] = true;
    b.acaba[2 * corte - 1] = true;
  }
  return b;
}

struct Huecos {
  int huecos = 0, prohibidas = 0, noPreferidas = 0;
};

struct Banda {
  int primera = -1, ultima = -1, ocupadas = 0;
};

void CuentaDia(const std::int32_t* capa0, const TCuadroPref& cuadro, int dia,
               const Bandas& bandas, Huecos& h) {
  Banda banda;
  for (int m = 0; m < MediasDiaCargas(); ++m) {
    if (bandas.empieza[m]) banda = Banda{};
    const int c = CeldaCargas(dia, m);
    if (capa0[c] >= 0) {
      ++banda.ocupadas;
      if (banda.primera < 0) banda.primera = m;
      banda.ultima = m;
      h.prohibidas += EsProhibido(cuadro[c]) ? 1 : 0;
      h.noPreferidas += EsNoPreferido(cuadro[c]) ? 1 : 0;
    }
    if (bandas.acaba[m] && banda.ocupadas > 0)
      h.huecos += banda.ultima - banda.primera + 1 - banda.ocupadas;
  }
}

// ---- day alternation ----

bool TieneAlternancia(const TCondicionesPref& codigos) {
  for (int i = 0; i < kNumCondiciones; ++i)
    if (LeeItemCargas(codigos, i).dia == kSelectorAlternanciaCargas) return true;
  return false;
}

// The occupancy the alternation looks in: the group's (reassigned, else assigned), else the
// teacher's or the room's (reassigned, else assigned, else chosen); null when none is usable.
const std::int32_t* OcupacionAlternancia(const TSesion& s) {
  struct Opcion {
    const TEntidad* array;
    int capacidad;
    std::array<int, 3> campos;
  };
  const Opcion opciones[] = {
      {gGrupos, gMaxGrupos, {s.grupoReasig, s.grupo, kVacio}},
      {gProfes, gMaxProfes, {s.profeReasig, s.profe, s.profeElegido}},
      {gAulas, gMaxAulas, {s.aulaReasig, s.aula, s.aulaElegida}},
  };
  for (const Opcion& o : opciones) {
    if (!o.array) continue;
    for (int v : o.campos)
      if (EsIndiceCargas(v, o.capacidad) && o.array[v].ocupacion) return o.array[v].ocupacion;
  }
  return nullptr;
}

// Weekly sessions of the line's subject for its group.
int SesionesSemana(int linea) {
  const TDatosLinea* datos = DameDatosLinea(linea);
  return datos ? datos->sesionesAsigGrupo : 0;
}

// Lines and weeks for which alternation is no concern.
bool SinAlternancia(const TLineaAsig& l, bool alternancia, int nivel, int n) {
  const int dias = DiasSemanaCargas();
  return l.TIPO == kTipoSinAlternancia || (nivel == 0 && !alternancia) || n <= 1 || dias <= 2 ||
         (dias == 3 && n != 2) || (dias > 3 && dias - n < 2);
}

// Whether a real member of the ring of a has p's subject and group. A broken ring (a link
// out of range, or one that never comes back) ends the walk.
bool AnilloDeMismaAsignatura(int a, const TSesion& p) {
  int s = a;
  for (int pasos = 0; pasos < gMaxSesiones + kRegistrosReserva; ++pasos) {
    const TSesion* m = DameSesion(s);
    if (!m) return false;
    if (EsMiembroReal(*m) && m->asig == p.asig && m->grupo == p.grupo) return true;
    s = m->siguiente;
    if (s == a) return false;
  }
  return false;
}

// Whether a day holds a ring of a subject and group in an occupancy (both
// layers), as the search asks for every member at every candidate slot:
// inside a search scope the days found are kept while the occupancy stays
// as it was.
struct ClaveDias {
  const std::int32_t* ocupacion = nullptr;
  int asig = 0, grupo = 0;
  bool operator==(const ClaveDias&) const = default;
};
struct DiasVistos {
  std::uint8_t vistos = 0, ocupados = 0;  // one bit per day
};
static_assert(kDiasSemanaMaxCargas <= 8);
constinit thread_local RecuerdoOcupacion<ClaveDias, DiasVistos> gDiasRecordados;

// p's subject and group on the days around the slot's day.
struct Vecindad {
  const std::int32_t* ocupacion;
  int dia;
  const TSesion& p;
  DiasVistos* recuerdo;  // null outside a search scope

  bool Ocupado(int desplazamiento) const {
    const int d = dia + desplazamiento;
    if (!EsDiaSemanaCargas(d)) return false;
    if (!recuerdo) return Busca(d);
    const auto bit = static_cast<std::uint8_t>(1u << d);
    if (!(recuerdo->vistos & bit)) {
      recuerdo->vistos |= bit;
      if (Busca(d)) recuerdo->ocupados |= bit;
    }
    return (recuerdo->ocupados & bit) != 0;
  }

  bool Busca(int d) const {
    const int medias = MediasDiaCargas();
    for (int capa = 0; capa < kCapasAlternancia; ++capa) {
      const std::int32_t* celdas = ocupacion + capa * gRanurasMax + CeldaCargas(d, 0);
      int anterior = kSinPosicion;
      for (int m = 0; m < medias; ++m) {
        const std::int32_t s = celdas[m];
        if (s >= 0 && s != anterior && AnilloDeMismaAsignatura(s, p)) return true;
        anterior = s;
      }
    }
    return false;
  }
};

// A 'T' line whose sessions leave two days of an odd week free takes the days 1, 3, 5...
int CodigoConAlternancia(const Vecindad& v, int n) {
  const int dias = DiasSemanaCargas();
  if (dias - n == 2 && dias % 2 == 1)
    return v.dia % 2 == 0 ? kAlternanciaOcupada : kAlternanciaNoCumple;
  return v.Ocupado(-1) || v.Ocupado(1) ? kAlternanciaNoCumple : kAlternanciaCumple;
}

int CodigoSinAlternancia(const Vecindad& v, int nivel) {
  if (nivel >= 2) return v.Ocupado(-1) || v.Ocupado(1) ? kAlternanciaOcupada : kAlternanciaLibre;
  if (nivel != 1) return kAlternanciaLibre;
  const bool antes1 = v.Ocupado(-1), antes2 = v.Ocupado(-2);
  const bool despues1 = v.Ocupado(1), despues2 = v.Ocupado(2);
  const bool tresSeguidos = (antes1 && antes2) || (despues1 && despues2) || (antes1 && despues1);
  return tresSeguidos ? kAlternanciaOcupada : kAlternanciaNivel1;
}

// The code of session p, whose alternation looks in ocupacion, on a day.
int CodigoAlternancia(const TSesion& p, const std::int32_t* ocupacion, int dia, int nivel) {
  const TLineaAsig& linea = gLineas[p.linea];
  const bool alternancia = TieneAlternancia(linea.condiciones);
  const int n = SesionesSemana(p.linea);
  if (SinAlternancia(linea, alternancia, nivel, n)) return kAlternanciaLibre;
  const ClaveDias clave{ocupacion, p.asig, p.grupo};
  const auto hash = reinterpret_cast<std::uintptr_t>(ocupacion) / sizeof(std::int32_t) +
                    static_cast<std::size_t>(p.asig) * 7 + static_cast<std::size_t>(p.grupo) * 131;
  const Vecindad vecindad{ocupacion, dia, p, gDiasRecordados.Para(clave, hash)};
  return alternancia ? CodigoConAlternancia(vecindad, n) : CodigoSinAlternancia(vecindad, nivel);
}

// Inside a search scope each member's code on each day is kept, by member,
// occupancy and level, while the occupancy stays as it was: the search asks
// it for every member at every candidate slot of a ring.
struct ClaveCodigos {
  int p = 0;
  const std::int32_t* ocupacion = nullptr;
  int nivel = 0;
  bool operator==(const ClaveCodigos&) const = default;
};
struct CodigosPorDia {
  std::uint8_t vistos = 0;  // one bit per day
  std::array<int, kDiasSemanaMaxCargas> codigo{};
};
constinit thread_local RecuerdoOcupacion<ClaveCodigos, CodigosPorDia> gCodigosRecordados;

}  // namespace

int CargaEntidad(int tipo, int indice) {
  struct Carga {
    int tipo;
    int (*funcion)(int);
  };
  static constexpr Carga kCargas[] = {
      {kEntidadGrupo, CargaGrupo}, {kEntidadProfe, CargaProfesor}, {kEntidadAula, CargaAula}};
  for (const Carga& c : kCargas)
    if (c.tipo == tipo) return c.funcion(indice);
  return 0;
}

int CargaGrupo(int g) { return CargaLineas(kClaseGrupo, g); }
int CargaProfesor(int p) { return CargaLineas(kClaseProfe, p) + CargaAsigProf(p); }
int CargaAula(int a) { return CargaLineas(kClaseAula, a); }

int PonderacionGrupo(int g, int carga) {
  if (carga <= 0) return 1;
  return 1 + HorasPonderadas(g) / carga;
}

int HorasAsigProfIndet(const char* asig, const char* nivel, const char* curso) {
  return HorasIndet(Campo(asig, kLongAbrev), Campo(nivel, kLongNivelGrupo),
                    Campo(curso, kLongCursoGrupo));
}

int HorasPermitidas(const TCuadroPref& cuadro, const TCondicionesPref* condiciones) {
  TCuadroPref copia;
  std::memcpy(copia, cuadro, sizeof copia);
  if (condiciones) AplicaCondiciones(copia, *condiciones, kFundeFuerza);
  int horas = CuentaUsables(copia);
  if (!condiciones) return horas;
  for (int i = 0; i < kNumCondiciones; ++i) horas -= ReservaDigito(copia, LeeItemCargas(*condiciones, i));
  return horas;
}

void HuecosEntidad(const TEntidad* array, int i, int& huecos, int& prohibidas,
                   int& noPreferidas) {
  Huecos h;
  if (EsIndiceCargas(i, CapacidadDeCargas(array)) && array[i].ocupacion) {
    const TEntidad& e = array[i];
    TCuadroPref cuadro;
    std::memcpy(cuadro, e.cuadro, sizeof cuadro);
    ExpandeCondiciones(cuadro, e.condiciones, 1);
    const Bandas bandas = BandasDelDia();
    for (int d = 0; d < DiasSemanaCargas(); ++d) CuentaDia(e.ocupacion, cuadro, d, bandas, h);
  }
  huecos = h.huecos;
  prohibidas = h.prohibidas;
  noPreferidas = h.noPreferidas;
}

int NivelAlternancia(int p, int ranura, int nivel) {
  const TSesion* sesion = DameSesion(p);
  if (!sesion || !gLineas || !EsMiembroReal(*sesion)) return kAlternanciaLibre;
  const std::int32_t* ocupacion = OcupacionAlternancia(*sesion);
  if (!ocupacion || !EsIndiceCargas(ranura, CeldasUsadasCargas())) return kAlternanciaLibre;
  const int dia = ranura / MediasDiaCargas();
  CodigosPorDia* recuerdo = gCodigosRecordados.Para({p, ocupacion, nivel}, static_cast<std::size_t>(p) * 3 +
                                                                              static_cast<std::size_t>(nivel));
  const auto bit = static_cast<std::uint8_t>(1u << dia);
  if (recuerdo && (recuerdo->vistos & bit)) return recuerdo->codigo[static_cast<std::size_t>(dia)];
  const int codigo = CodigoAlternancia(*sesion, ocupacion, dia, nivel);
  if (recuerdo) {
    recuerdo->codigo[static_cast<std::size_t>(dia)] = codigo;
    recuerdo->vistos |= bit;
  }
  return codigo;
}
