#include "solutions/datos/elementos.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/entidades_sesion.h"
#include "engine/nombresdias.h"
#include "engine/ocupacion.h"
#include "platform/text/literal_cp1252.h"
#include "shell/config/configuracion.h"

int gPrimeraMedia = 1;

namespace {

using TextoElementos = std::optional<std::string>;

constexpr int kSinResultado = -1;
constexpr int kParar = -2;

// ---- the kinds of view ----

// How a kind of view reads its entities: the array and its count, the
// entity in force of a session, and how many occupancy layers the clipboard
// reads (a teacher's or group's first time frame; every use of a room).
struct TipoVista {
  TEntidad* const* array;
  const int* cuenta;
  int capacidad;
  int (*enVigor)(const TSesion&);
  int capasClip;
};

const TipoVista kTipos[] = {
    {&gProfes, &gNumProfes, gMaxProfes, ProfSesion, 1},
    {&gGrupos, &gNumGrupos, gMaxGrupos, GrupSesion, 1},
    {&gAulas, &gNumAulas, gMaxAulas, AulaSesion, kCapasAula},
};

const TipoVista* TipoDe(const VistaCelda& vista) {
  if (vista.entidades == nullptr) return nullptr;
  for (const TipoVista& t : kTipos)
    if (vista.entidades == *t.array) return &t;
  return nullptr;
}

// Record i of an array when i lies inside its count.
TEntidad* EnCuenta(TEntidad* array, int cuenta, int capacidad, int i) {
  if (array == nullptr || i < 0 || i >= cuenta || i >= capacidad) return nullptr;
  return array + i;
}

TEntidad* EntidadMostrada(const VistaCelda& vista) {
  const TipoVista* tipo = TipoDe(vista);
  return tipo ? EnCuenta(*tipo->array, *tipo->cuenta, tipo->capacidad, vista.entidad) : nullptr;
}

// ---- what a cell's session names ----

bool SesionEnListaElementos(int s) { return s >= 0 && s <= gUltimaSesion && s < gMaxSesiones; }

const TSesion* SesionElementos(int s) { return SesionEnListaElementos(s) ? DameSesion(s) : nullptr; }

const TSesion* SesionElementos(const CeldaElemento& c) { return SesionElementos(c.sesion); }

const TLineaAsig* Linea(const TSesion& s) {
  return s.linea >= 0 && s.linea < gNumLineas ? DameLinea(s.linea) : nullptr;
}

const TLineaAsig* Linea(const CeldaElemento& c) {
  const TSesion* s = SesionElementos(c);
  return s ? Linea(*s) : nullptr;
}

const TNomAsig* Asignatura(const CeldaElemento& c) {
  const TSesion* s = SesionElementos(c);
  if (!s || !gNomAsig || s->asig < 0 || s->asig >= gNumNomAsig || s->asig >= gMaxNomAsig) return nullptr;
  return gNomAsig + s->asig;
}

TEntidad* Profe(const CeldaElemento& c) {
  const TSesion* s = SesionElementos(c);
  return s ? EnCuenta(gProfes, gNumProfes, gMaxProfes, ProfSesion(*s)) : nullptr;
}

TEntidad* GrupoElementos(const CeldaElemento& c) {
  const TSesion* s = SesionElementos(c);
  return s ? EnCuenta(gGrupos, gNumGrupos, gMaxGrupos, GrupSesion(*s)) : nullptr;
}

TEntidad* AulaElementos(const CeldaElemento& c) {
  const TSesion* s = SesionElementos(c);
  return s ? EnCuenta(gAulas, gNumAulas, gMaxAulas, AulaSesion(*s)) : nullptr;
}

// ---- texts of fields ----

// The characters of a fixed field up to its NUL, never past its end.
std::string EnCampo(const char* campo, std::size_t tam) {
  return std::string(campo, std::find(campo, campo + tam, '\0'));
}

template <std::size_t N>
std::string EnCampo(const char (&campo)[N]) {
  return EnCampo(campo, N);
}

// A text field of a record, or nothing without the record.
template <typename R, std::size_t N>
TextoElementos CampoDe(const R* registro, char (R::*campo)[N]) {
  if (registro == nullptr) return std::nullopt;
  return EnCampo(registro->*campo);
}

// One of the group's packed fields (TURNO, NIVEL, ...), or nothing.
TextoElementos CampoGrupo(TEntidad* grupo, char* (TEntidad::*campo)(), std::size_t tam) {
  if (grupo == nullptr) return std::nullopt;
  return EnCampo((grupo->*campo)(), tam);
}

std::string Numero(int n) { return std::to_string(n); }

// A row of the first time frame's hour table, or null.
const TFilaHoras* FilaHoras(const CeldaElemento& c) {
  if (c.media < 0 || c.media >= kFilasHoras) return nullptr;
  return &gTablaHoras[0][c.media];
}

// The duration text of an hour row read as a number of minutes: leading
// blanks skipped, digits up to the first other character; 0 when none.
int Minutos(const TFilaHoras& fila) {
  const std::string_view texto = TextoCampo(fila.duracion);
  const std::size_t inicio = std::min(texto.find_first_not_of(' '), texto.size());
  int minutos = 0;
  std::from_chars(texto.data() + inicio, texto.data() + texto.size(), minutos);
  return minutos;
}

// The occupancy cell of layer capa at half-slot media of day dia, or null.
const std::int32_t* Ocupante(const TEntidad& e, int capa, int dia, int media) {
  const int porDia = gHorasDia * 2;
  if (e.ocupacion == nullptr || dia < 0 || dia >= gNumDias || media < 0 || media >= porDia) return nullptr;
  const int posicion = dia * porDia + media;
  if (posicion >= gRanurasMax) return nullptr;
  return e.ocupacion + capa * gRanurasMax + posicion;
}

// ---- accumulated groups and pupils ----

// Calls suma(member) on every member of the session's ring that has a real
// group and the session's own teacher field.
template <typename F>
void MiembrosDelProfesor(int sesion, F suma) {
  const TSesion* s = SesionElementos(sesion);
  if (!s) return;
  const int profe = s->profe;
  RecorreAnillo(sesion, [&](int, const TSesion& m) {
    if (m.grupo >= 0 && m.grupo < kIndeterminado && m.profe == profe) suma(m);
    return true;
  });
}

TextoElementos GruposAcumulados(const CeldaElemento& c) {
  std::string grupos;
  MiembrosDelProfesor(c.sesion, [&](const TSesion& m) {
    TEntidad* g = EnCuenta(gGrupos, gNumGrupos, gMaxGrupos, m.grupo);
    if (!g) return;
    grupos += EnCampo(g->GRUPO(), TEntidad::kLongGrupo);
    grupos += ',';
  });
  if (grupos.empty()) return std::nullopt;
  grupos.pop_back();
  return grupos;
}

TextoElementos AlumnosAcumulados(const CeldaElemento& c) {
  int alumnos = 0;
  MiembrosDelProfesor(c.sesion, [&](const TSesion& m) {
    if (const TLineaAsig* l = Linea(m)) alumnos += l->NALUM;
  });
  if (alumnos == 0) return std::nullopt;
  return Numero(alumnos);
}

// ---- the texts of the elements ----

// The preference code of the shown entity at the cell: its condition codes
// expanded over an all-'.' grid, its own grid wherever they leave '.'.
TextoElementos CodigoPreferencia(const CeldaElemento& c) {
  const TEntidad* e = EntidadMostrada(c.vista);
  const int porDia = gHorasDia * 2;
  if (!e || c.dia < 0 || c.dia >= gNumDias || c.media < 0 || c.media >= porDia) return std::nullopt;
  const int posicion = c.dia * porDia + c.media;
  if (posicion >= gRanurasMax) return std::nullopt;
  TCuadroPref cuadro;
  std::fill(std::begin(cuadro), std::end(cuadro), '.');
  ExpandeCondiciones(cuadro, e->condiciones, 1);
  const char codigo = cuadro[posicion] == '.' ? e->cuadro[posicion] : cuadro[posicion];
  return std::string(1, codigo);
}

TextoElementos LetraGrupo(const CeldaElemento& c) {
  if (AcumulaGrupos(c.vista)) return GruposAcumulados(c);
  return CampoGrupo(GrupoElementos(c), &TEntidad::GRUPO, TEntidad::kLongGrupo);
}

bool SinEdificio(char letra) { return letra == '\0' || letra == ' '; }

// The line's building, else the first letter of the room's.
TextoElementos Edificio(const CeldaElemento& c) {
  const TLineaAsig* l = Linea(c);
  if (l && !SinEdificio(l->EDIFICIO)) return std::string(1, l->EDIFICIO);
  TEntidad* aula = AulaElementos(c);
  if (!aula || SinEdificio(aula->EDIFICIO()[0])) return std::nullopt;
  return std::string(1, aula->EDIFICIO()[0]);
}

TextoElementos ConexionElementos(const CeldaElemento& c) {
  const TLineaAsig* l = Linea(c);
  if (!l || l->NCON <= 0 || !ConexionValida(l->NCON)) return std::nullopt;
  return Numero(l->NCON);
}

TextoElementos Alumnos(const CeldaElemento& c) {
  if (AcumulaGrupos(c.vista)) return AlumnosAcumulados(c);
  const TLineaAsig* l = Linea(c);
  if (!l || l->NALUM == 0) return std::nullopt;
  return Numero(l->NALUM);
}

TextoElementos HoraInicio(const CeldaElemento& c) {
  if (!SesionElementos(c)) return std::nullopt;
  const TFilaHoras* fila = FilaHoras(c);
  if (!fila) return std::nullopt;
  return EnCampo(fila->inicio);
}

// On screen: the minutes of the rows from the cell on that the entity's
// first layer fills with the same placement, stepping by the session's step
// to the end of the day; from the next row when that layer holds another
// session at the cell.
int MinutosColocacion(const CeldaElemento& c, const TSesion& s) {
  const TEntidad* e = EntidadMostrada(c.vista);
  if (!e) return 0;
  const std::int32_t* primera = Ocupante(*e, 0, c.dia, c.media);
  int media = primera && *primera == c.sesion ? c.media : c.media + 1;
  const int paso = std::max(Paso(), 1);
  int minutos = 0;
  for (; media < gHorasDia * 2 && media < kFilasHoras; media += paso) {
    const std::int32_t* o = Ocupante(*e, 0, c.dia, media);
    const TSesion* otra = o ? SesionElementos(*o) : nullptr;
    if (!otra || !MismasSesionesEntidad(c.sesion, *o, s.posicion, otra->posicion, c.vista.entidades,
                                        c.vista.entidad))
      break;
    minutos += Minutos(gTablaHoras[0][media]);
  }
  return minutos;
}

TextoElementos Duracion(const CeldaElemento& c) {
  const TSesion* s = SesionElementos(c);
  if (!s) return std::nullopt;
  if (c.destino == DestinoElemento::Pantalla) return "[" + Numero(MinutosColocacion(c, *s)) + "m]";
  const TFilaHoras* fila = FilaHoras(c);
  if (!fila) return std::nullopt;
  return "[" + EnCampo(fila->duracion) + "m]";
}

// The day-and-hour text of the cell in the session's time frame.
TextoElementos DiaHora(const CeldaElemento& c) {
  const TSesion* s = SesionElementos(c);
  if (!s || s->marco < 0 || s->marco >= gCapasOcupacion) return std::nullopt;
  if (c.dia < 0 || c.dia >= kDiasSemana || c.media < 0 || c.media >= kFilasHoras) return std::nullopt;
  return EnCampo(gTextosDiaHora[static_cast<int>(s->marco)][c.dia][c.media]);
}

}  // namespace

// Widths and first-only flags as the clipboard and the screen use them.
const std::array<ElementoCelda, kNumElementosCelda> kElementosCelda = {{
    {1, "Pref", "Preferencias", 1, 1, true, CodigoPreferencia},
    {2, "As4", "Asignatura (Abrev)", 4, 4, false,
     [](const CeldaElemento& c) { return CampoDe(Asignatura(c), &TNomAsig::ABREV); }},
    {3, "As8", "Asignatura (Abrev. larga)", 8, 8, false,
     [](const CeldaElemento& c) { return CampoDe(Asignatura(c), &TNomAsig::ABREV8); }},
    {4, "As40", "Asignatura (nombre)", 40, 40, false,
     [](const CeldaElemento& c) { return CampoDe(Asignatura(c), &TNomAsig::NOMBRE); }},
    {5, "Pr4", "Profesor (Abrev)", 4, 4, false,
     [](const CeldaElemento& c) { return CampoDe<TEntidad>(Profe(c), &TEntidad::ABREV); }},
    {6, "Pr40", "Profesor (Nombre)", 40, 40, false,
     [](const CeldaElemento& c) { return CampoDe<TEntidad>(Profe(c), &TEntidad::NOMBRE); }},
    {7, "Dep", "Departamento", 40, 40, false,
     [](const CeldaElemento& c) { return CampoDe<TEntidad>(Profe(c), &TEntidad::DESCRIP); }},
    {8, "Gr", "Grupo (Nombre interno)", 4, 4, false,
     [](const CeldaElemento& c) { return CampoDe<TEntidad>(GrupoElementos(c), &TEntidad::ABREV); }},
    {9, "Tur", "Turno", 1, 1, false,
     [](const CeldaElemento& c) { return CampoGrupo(GrupoElementos(c), &TEntidad::TURNO, TEntidad::kLongTurno); }},
    {10, "Niv", "Nivel", 5, 5, false,
     [](const CeldaElemento& c) { return CampoGrupo(GrupoElementos(c), &TEntidad::NIVEL, TEntidad::kLongNivel); }},
    {11, "Cur", "Curso", 3, 3, false,
     [](const CeldaElemento& c) { return CampoGrupo(GrupoElementos(c), &TEntidad::CURSO, TEntidad::kLongCurso); }},
    {12, "Gru", "Grupo", 2, 10, false, LetraGrupo},
    {13, "Au4", "Aula (Abrev)", 4, 4, false,
     [](const CeldaElemento& c) { return CampoDe<TEntidad>(AulaElementos(c), &TEntidad::ABREV); }},
    {14, "Au40", "Aula (Nombre)", 40, 40, false,
     [](const CeldaElemento& c) { return CampoDe<TEntidad>(AulaElementos(c), &TEntidad::NOMBRE); }},
    {15, "Edif", "Edificio", 2, 2, false, Edificio},
    {16, "Con", platform::cp1252("Conexión"), 3, 3, false, ConexionElementos},
    {17, "Hora", "Hora de inicio", 5, 5, true, HoraInicio},
    {18, "Dura", platform::cp1252("Duración de la sesión"), kAnchoTextoEntero, kAnchoTextoEntero, true, Duracion},
    {19, "NAI", platform::cp1252("Número de alumnos"), 3, 3, false, Alumnos},
    {20, "DG", platform::cp1252("Descripción del grupo"), 40, 40, false,
     [](const CeldaElemento& c) { return CampoDe<TEntidad>(GrupoElementos(c), &TEntidad::DESCRIP); }},
    {21, "HorD", "Hora", kNoSeCopia, kNoSeCopia, true, DiaHora},
}};

namespace {

// Codes are letters; they match whatever the case of each.
char Mayuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool MismoCodigo(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Mayuscula(x) == Mayuscula(y); });
}

constexpr std::size_t kMinLongCodigo = 2;

// ---- locating the session of a clipboard cell ----

// The sessions the clipboard finds in a cell of the view's entity, in layer
// order, one per ring.
std::vector<int> OcupantesClip(const VistaCelda& vista, int dia, int media) {
  std::vector<int> ocupantes;
  const TipoVista* tipo = TipoDe(vista);
  const TEntidad* e = EntidadMostrada(vista);
  if (!tipo || !e) return ocupantes;
  for (int capa = 0; capa < tipo->capasClip; ++capa) {
    const std::int32_t* o = Ocupante(*e, capa, dia, media);
    if (!o || !SesionEnListaElementos(*o)) continue;
    const bool repetido = std::any_of(ocupantes.begin(), ocupantes.end(),
                                      [&](int otro) { return MismoAnillo(otro, *o) != 0; });
    if (!repetido) ocupantes.push_back(*o);
  }
  return ocupantes;
}

// The member that the ordinal names among the real members of the
// occupants' rings that lie at their occupant's position and belong to the
// entity; -1 when there are fewer.
int MiembroDeCelda(const VistaCelda& vista, int dia, int media, int ordinal) {
  int vistos = 0, hallado = kSinResultado;
  for (int ocupante : OcupantesClip(vista, dia, media)) {
    const int posicion = gSesiones[ocupante].posicion;
    RecorreAnillo(ocupante, [&](int m, const TSesion& s) {
      if (!SesionEnListaElementos(m) || !EsMiembroReal(s) || s.posicion != posicion || !SesionDeVista(s, vista))
        return true;
      if (vistos++ == ordinal) hallado = m;
      return hallado == kSinResultado;
    });
    if (hallado != kSinResultado) return hallado;
  }
  return kSinResultado;
}

// The element's text as the clipboard writes it: cut or padded to its
// width, or whole, then the separator.
void AnadeElemento(std::string& texto, const ElementoCelda& e, const VistaCelda& vista, std::string valor,
                   char separador) {
  const int ancho = AnchoElemento(e, vista);
  if (ancho != kAnchoTextoEntero) valor.resize(static_cast<std::size_t>(ancho), ' ');
  texto += valor;
  texto += separador;
}

}  // namespace

const ElementoCelda* ElementoDeCodigo(const char (&codigo)[kLongCodigo]) {
  const std::string_view texto = TextoCampo(codigo);
  if (texto.size() < kMinLongCodigo) return nullptr;
  const auto it = std::find_if(kElementosCelda.begin(), kElementosCelda.end(),
                               [&](const ElementoCelda& e) { return MismoCodigo(texto, e.codigo); });
  return it != kElementosCelda.end() ? &*it : nullptr;
}

int AnchoElemento(const ElementoCelda& elemento, const VistaCelda& vista) {
  return AcumulaGrupos(vista) ? elemento.anchoAcumulado : elemento.ancho;
}

bool AcumulaGrupos(const VistaCelda& vista) {
  return vista.formato != nullptr && vista.formato->AcumularGrupos != 0 && vista.entidades != nullptr &&
         vista.entidades == gProfes;
}

bool SesionDeVista(const TSesion& sesion, const VistaCelda& vista) {
  const TipoVista* tipo = TipoDe(vista);
  return tipo && vista.entidad >= 0 && tipo->enVigor(sesion) == vista.entidad;
}

int TextoCeldaClip(const VistaCelda& vista, int sesion, std::string& texto, char fin, char separador,
                   int ordinal, int hora, int dia) {
  texto.clear();
  if (sesion < 0 || (AcumulaGrupos(vista) && ordinal > 0)) return kParar;
  const int media = 2 * (hora - 1) + (gPrimeraMedia ? 0 : 1);
  const int miembro = ordinal < 0 ? kSinResultado : MiembroDeCelda(vista, dia, media, ordinal);
  if (miembro == kSinResultado) return kSinResultado;
  const CeldaElemento celda{vista, miembro, dia, media, DestinoElemento::Portapapeles};
  if (vista.formato != nullptr) {
    for (const auto& codigo : vista.formato->CodigosCelda) {
      const ElementoCelda* e = ElementoDeCodigo(codigo);
      if (!e || e->ancho == kNoSeCopia || (e->soloPrimera && ordinal > 0)) continue;
      if (TextoElementos valor = e->texto(celda)) AnadeElemento(texto, *e, vista, std::move(*valor), separador);
    }
  }
  if (texto.empty())
    texto = fin;
  else
    texto.back() = fin;
  return 1;
}
