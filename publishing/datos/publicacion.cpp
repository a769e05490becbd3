/*
 * Copies the timetable out of the engine's global arrays into a Publicacion of plain UTF-8 values.
 * Recogida does the work in one pass: subjects and entities first, then the sessions, which refer
 * to both by index, and last the orders and lists derived from them. Pieces of a session that
 * touch on the grid are linked into chains, and each chain is published as one session from its
 * first piece. The functions at the end give the dates, words and messages that go with a
 * publication.
 */
#include "publishing/datos/publicacion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "engine/anillos.h"
#include "engine/claves.h"
#include "engine/duracion_sesion.h"
#include "engine/entidades_sesion.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/sesiones_horario.h"
#include "platform/text/cp1252.h"
#include "publishing/datos/nombres_archivo.h"
#include "publishing/datos/textos.h"

namespace {

constexpr std::uint32_t kMascaraSistema = 0xFF000000;  // a colour of the desktop's theme, not an RGB
constexpr int kFondoPorDefecto = 0xFFFFFF;
constexpr int kTextoPorDefecto = 0x000000;
constexpr int kMinutosDia = 24 * 60;

// A CP1252 field of the model, within its buffer, without its blanks at the
// ends, as UTF-8.
template <std::size_t N>
std::string Texto(const char (&campo)[N]) {
  // strnlen stops at the buffer's end, so a field filled to its last byte needs no terminator.
  std::string_view s(campo, strnlen(campo, N));
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return platform::cp1252ToUtf8(s);
}

struct Tipo {
  TEntidad** array;
  int* cuenta;
  int capacidad;
};

// Hands out the addresses of the array pointer and the count, not copies, so that one piece of
// code serves the three kinds.
Tipo ArrayDe(TipoPublicado tipo) {
  switch (tipo) {
    case TipoPublicado::Grupo:
      return {&gGrupos, &gNumGrupos, gMaxGrupos};
    case TipoPublicado::Aula:
      return {&gAulas, &gNumAulas, gMaxAulas};
    case TipoPublicado::Profe:
      break;
  }
  return {&gProfes, &gNumProfes, gMaxProfes};
}

// The entity at index i when it is in use: its ID equals its index and its abbreviation is neither
// empty nor "*". The index is checked against count and capacity before the array is read; null
// otherwise.
const TEntidad* EntidadModelo(TipoPublicado tipo, int i) {
  const Tipo t = ArrayDe(tipo);
  if (!*t.array || i < 0 || i >= *t.cuenta || i >= t.capacidad) return nullptr;
  const TEntidad& e = (*t.array)[i];
  if (e.ID != i || e.ABREV[0] == '\0' || std::strcmp(e.ABREV, "*") == 0) return nullptr;
  return &e;
}

// The abbreviations of the planner's list, separated by commas, semicolons
// or blanks, each once, in the order typed.
std::vector<std::string> Abreviaturas(const std::string& lista) {
  std::vector<std::string> abrevs;
  std::string actual;
  // The comma added at the end closes the last abbreviation, which may have no separator after it.
  for (const char c : lista + ",") {
    if (c != ',' && c != ' ' && c != ';') {
      actual += c;
      continue;
    }
    if (!actual.empty() && std::find(abrevs.begin(), abrevs.end(), actual) == abrevs.end()) abrevs.push_back(actual);
    actual.clear();
  }
  return abrevs;
}

// What a page calls an entity: a group's name area packs its shift, level,
// course and tutor, so a group goes by its description, else by its
// abbreviation; a teacher or room without a name by its abbreviation.
std::string NombreDe(TipoPublicado tipo, const TEntidad& e, const std::string& abrev) {
  const std::string nombre = tipo == TipoPublicado::Grupo ? Texto(e.DESCRIP) : Texto(e.NOMBRE);
  return nombre.empty() ? abrev : nombre;
}

// The stored colour has red in its low byte, so red and blue change places: 0x336699 becomes
// 0x996633. A value with any bit of the top byte set is no RGB and gives the default.
int ColorRgb(std::int32_t guardado, int porDefecto) {
  const auto bgr = static_cast<std::uint32_t>(guardado);
  if ((bgr & kMascaraSistema) != 0) return porDefecto;
  return static_cast<int>(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

// Any value other than 1 counts as frame 0, so the result can index the two time frames.
int Marco(char marco) { return marco == 1 ? 1 : 0; }

// Half-slots in a day: 7 hours give 14. The clamp keeps them within the rows of the hour table.
int MediasPorDia() { return std::clamp(gHorasDia, 0, kFilasHoras / 2) * 2; }

// Rows shown in a day: 14 half-slots make 7 rows with a step of 2, and 14 with a step of 1. The
// lower bound of 1 avoids a division by zero.
int FilasPorDia() { return MediasPorDia() / std::max(Paso(), 1); }

const TFilaHoras& FilaHoras(int marco, int media) {
  return gTablaHoras[marco][std::clamp(media, 0, kFilasHoras - 1)];
}

int InicioFila(const TFilaHoras& h) { return std::clamp(h.minutoInicio, 0, kMinutosDia); }
// The end is held between the row's start and midnight, so a period never ends before it begins.
int FinFila(const TFilaHoras& h) { return std::clamp(h.minutoInicio + h.minutosDuracion, InicioFila(h), kMinutosDia); }

// The rows of a frame: with clock times, the label typed, if any, as the
// program's grids show them; without, the label or the row's number in the
// hour table, never a time.
std::vector<PeriodoPublicado> Periodos(int marco, bool conHoras) {
  std::vector<PeriodoPublicado> periodos;
  for (int fila = 0; fila < FilasPorDia(); ++fila) {
    // The hour table has one row per half-slot, so grid row 3 with a step of 2 reads table row 6.
    const TFilaHoras& h = FilaHoras(marco, fila * Paso());
    PeriodoPublicado p;
    p.etiqueta = Texto(h.etiqueta);
    if (conHoras) {
      p.inicio = InicioFila(h);
      p.fin = FinFila(h);
    } else if (p.etiqueta.empty()) {
      p.etiqueta = Texto(h.numero);
      if (p.etiqueta.empty()) p.etiqueta = std::to_string(fila + 1);
    }
    periodos.push_back(std::move(p));
  }
  return periodos;
}

// A piece of a session that the grids show: of a real line, placed, and in
// the day its ring starts in (a later piece of a ring that starts near the
// end of a day lies past it, and the grids hold no cell of it).
bool Visible(const TSesion& s) {
  if (!EsMiembroReal(s) || s.posicion < 0) return false;
  const int porDia = std::max(MediasPorDia(), 1);
  // The offset in the ring counts steps, the position half-slots. With 14 half-slots a day and a
  // step of 2, a piece at 14 with offset 1 has its ring start at 12, the day before, so it is not
  // visible.
  const int inicioAnillo = s.posicion - DesplazamientoEnAnillo(s) * std::max(Paso(), 1);
  return inicioAnillo / porDia == s.posicion / porDia;
}

// The piece before piece i of its session (same line and block of its ring,
// the previous piece offset) when it is visible and ends where i starts, in
// the same day; else -1.
int PiezaAnterior(int i) {
  const TSesion& p = gSesiones[i];
  if (p.desplSegmento <= 0 || !Visible(p)) return -1;
  const int porDia = std::max(MediasPorDia(), 1);
  int anterior = -1;
  // The callback returns true for pieces that do not match and false at the one that does, whether
  // or not it touches piece i: a match found elsewhere leaves -1.
  RecorreAnillo(i, [&](int m, const TSesion& q) {
    if (m == i || q.linea != p.linea || q.desplBloque != p.desplBloque || q.desplSegmento != p.desplSegmento - 1)
      return true;
    // A length of 0 counts as one half-slot, as in MediasSeguidas. The day is compared as well,
    // because the last half-slot of a day and the first of the next have consecutive positions.
    const bool seguida = Visible(q) && q.posicion + std::max<int>(q.longitud, 1) == p.posicion &&
                         q.posicion / porDia == p.posicion / porDia;
    anterior = seguida ? m : -1;
    return false;
  });
  return anterior;
}

// Holds the publication while it is being filled, with the lookups that only the filling needs.
// Good for one use: Recoge moves the result out.
class Recogida {
 public:
  explicit Recogida(const OpcionesPublicacion& o)
      : o_(o), lista_(Abreviaturas(o.abreviaturas)), elegidas_(lista_.begin(), lista_.end()) {}

  // The order matters. Sessions and departments check subject indices against the list of
  // subjects, Ref and Publicada need the entities in place, and OrdenaYMarcos needs the sessions
  // already shared out among the entities.
  Publicacion Recoge() {
    p_.centro = o_.centro;
    p_.curso = o_.curso;
    p_.fecha = o_.fecha;
    p_.conHoras = o_.horasConocidas;
    for (int d = 0; d < std::clamp(gNumDias, 0, kDiasSemana); ++d) p_.dias.push_back(platform::cp1252ToUtf8(NombreDia(d)));
    for (int m = 0; m < gCapasOcupacion; ++m) p_.periodos[static_cast<std::size_t>(m)] = Periodos(m, p_.conHoras);
    RecogeAsignaturas();
    for (const TipoPublicado tipo : {TipoPublicado::Profe, TipoPublicado::Grupo, TipoPublicado::Aula})
      RecogeEntidades(tipo);
    BuscaDesconocidas();
    NombraArchivos();
    RecogeSesiones();
    OrdenaYMarcos();
    RecogeDepartamentos();
    p_.calidad = MideCalidadHorario();
    // A member is not moved by itself on return; without std::move the whole publication would be
    // copied.
    return std::move(p_);
  }

 private:
  void RecogeAsignaturas() {
    // No entry is skipped, not even an empty one, so that a subject's place in the list stays
    // equal to its index in the model.
    for (int a = 0; a < std::min(gNumNomAsig, gMaxNomAsig); ++a) {
      const TNomAsig& n = gNomAsig[a];
      p_.asignaturas.push_back({Texto(n.ABREV), Texto(n.NOMBRE), ColorRgb(n.COLORFONDO, kFondoPorDefecto),
                                ColorRgb(n.COLORFUENT, kTextoPorDefecto)});
    }
  }

  // Lists the entities of a kind that are in use, chosen or not, and records where each model
  // index ended up. With index 1 unused among three, the positions are 0, -1, 1.
  void RecogeEntidades(TipoPublicado tipo) {
    auto& lista = p_.entidades[static_cast<std::size_t>(tipo)];
    auto& posicion = p_.posiciones[static_cast<std::size_t>(tipo)];
    posicion.assign(static_cast<std::size_t>(std::max(*ArrayDe(tipo).cuenta, 0)), -1);
    for (int i = 0; i < *ArrayDe(tipo).cuenta; ++i) {
      const TEntidad* e = EntidadModelo(tipo, i);
      if (!e) continue;
      EntidadPublicada ep;
      ep.tipo = tipo;
      ep.indice = i;
      ep.abrev = Texto(e->ABREV);
      ep.nombre = NombreDe(tipo, *e, ep.abrev);
      ep.descripcion = tipo == TipoPublicado::Grupo ? std::string() : Texto(e->DESCRIP);
      // An empty list of abbreviations chooses the whole kind. The comparison is exact, letter
      // case included.
      ep.publicada = o_.tipos[static_cast<std::size_t>(tipo)] && (elegidas_.empty() || elegidas_.count(ep.abrev) > 0);
      posicion[static_cast<std::size_t>(i)] = static_cast<int>(lista.size());
      lista.push_back(std::move(ep));
    }
  }

  // Names the entities that are not chosen too, so that a different choice of kinds or
  // abbreviations does not shift the "-2" suffixes. Both loops must walk the entities in the same
  // order, since the names are matched by position alone.
  void NombraArchivos() {
    std::vector<std::string> deseados;
    for (const auto& lista : p_.entidades)
      for (const EntidadPublicada& e : lista) deseados.push_back(std::string(PalabraTipo(e.tipo)) + "-" + e.abrev);
    const std::vector<std::string> nombres = NombresUnicos(deseados);
    std::size_t n = 0;
    for (auto& lista : p_.entidades)
      for (EntidadPublicada& e : lista) e.archivo = nombres[n++];
  }

  // A reference to an entity that is not in use keeps its kind but gets index -1, so later code
  // finds either a listed entity or none.
  RefEntidad Ref(TipoPublicado tipo, int indice) const {
    return p_.Entidad({tipo, indice}) ? RefEntidad{tipo, indice} : RefEntidad{tipo, -1};
  }

  // The entity for writing, or null when the reference names none. It does not look at
  // `publicada`: entities that are not chosen collect their sessions as well.
  EntidadPublicada* Publicada(RefEntidad ref) {
    if (!p_.Entidad(ref)) return nullptr;
    const auto k = static_cast<std::size_t>(ref.tipo);
    return &p_.entidades[k][static_cast<std::size_t>(p_.posiciones[k][static_cast<std::size_t>(ref.indice)])];
  }

  // The abbreviations of the list that name no entity of a chosen kind.
  void BuscaDesconocidas() {
    // The kinds are pooled: an abbreviation counts as known when an entity of any chosen kind
    // bears it.
    std::set<std::string> publicadas;
    for (const auto& lista : p_.entidades)
      for (const EntidadPublicada& e : lista)
        if (e.publicada) publicadas.insert(e.abrev);
    for (const std::string& abrev : lista_)
      if (publicadas.count(abrev) == 0) p_.desconocidas.push_back(abrev);
  }

  // For each piece, the next piece of its session that follows it on the
  // grid (-1: none), and whether it follows another.
  void EnlazaPiezas() {
    const auto n = static_cast<std::size_t>(UltimaSesionValida() + 1);
    siguientePieza_.assign(n, -1);
    sigueAOtra_.assign(n, false);
    for (std::size_t i = 0; i < n; ++i) {
      const int anterior = PiezaAnterior(static_cast<int>(i));
      // A piece takes only one follower. A second one that claims the same place is left unlinked
      // and is published as a session of its own.
      if (anterior < 0 || siguientePieza_[static_cast<std::size_t>(anterior)] >= 0) continue;
      siguientePieza_[static_cast<std::size_t>(anterior)] = static_cast<int>(i);
      sigueAOtra_[i] = true;
    }
  }

  // The half-slots from piece i to the last piece that follows it.
  int MediasSeguidas(int i) const {
    int medias = 0;
    // The walk ends because each link leads to a piece whose offset in the session is one higher,
    // so a chain cannot close on itself.
    for (int p = i; p >= 0; p = siguientePieza_[static_cast<std::size_t>(p)])
      medias += std::max<int>(gSesiones[p].longitud, 1);
    return medias;
  }

  // Builds one published session per chain of pieces and notes its index in its group, teacher and
  // room. Unplaced sessions go to their own list.
  void RecogeSesiones() {
    EnlazaPiezas();
    std::map<int, int> piezasLinea;
    for (int i = 0; i <= UltimaSesionValida(); ++i) {
      const TSesion& s = gSesiones[i];
      if (!EsMiembroReal(s)) continue;
      const int k = piezasLinea[s.linea]++;
      const RefEntidad grupo = Ref(TipoPublicado::Grupo, GrupSesion(s));
      const RefEntidad profe = Ref(TipoPublicado::Profe, ProfSesion(s));
      const RefEntidad aula = Ref(TipoPublicado::Aula, AulaSesion(s));
      // A subject index outside the list becomes -1, so whoever reads the publication meets only
      // valid indices or none.
      const int asig = s.asig >= 0 && s.asig < static_cast<int>(p_.asignaturas.size()) ? s.asig : -1;
      if (s.posicion < 0) {
        // The length comes from DuracionSesion because unplaced pieces are never linked:
        // MediasSeguidas would count this piece alone.
        if (EsSesionDelHorario(s)) p_.sinColocar.push_back({i, asig, grupo, profe, aula, DuracionSesion(s)});
        continue;
      }
      // A piece that follows another is already counted in the length of its chain's first piece.
      if (!Visible(s) || sigueAOtra_[static_cast<std::size_t>(i)]) continue;
      SesionPublicada sp = Colocada(i, s, MediasSeguidas(i));
      sp.clave = "L" + std::to_string(gLineas[s.linea].ID) + "-" + std::to_string(k);
      sp.asig = asig;
      sp.grupo = grupo;
      sp.profe = profe;
      sp.aula = aula;
      // Taken before the session is added, when the size of the list is the index it will have.
      const int indice = static_cast<int>(p_.sesiones.size());
      for (const RefEntidad ref : {grupo, profe, aula})
        if (EntidadPublicada* e = Publicada(ref)) e->sesiones.push_back(indice);
      p_.sesiones.push_back(std::move(sp));
    }
  }

  // Where a placed session of `medias` half-slots from piece i lies in the
  // grid and, when they are known, on the clock.
  SesionPublicada Colocada(int i, const TSesion& s, int medias) const {
    SesionPublicada sp;
    sp.sesion = i;
    const int porDia = std::max(MediasPorDia(), 1);
    const int paso = std::max(Paso(), 1);
    const int media = s.posicion % porDia;
    // The last half-slot, cut at the end of the day. With 14 a day and a step of 2, position 18
    // and 4 half-slots give day 1, half-slots 4 to 7, row 2 and 2 rows.
    const int ultima = std::min(media + std::max(medias, 1), porDia) - 1;
    sp.dia = s.posicion / porDia;
    sp.marco = Marco(s.marco);
    sp.fila = media / paso;
    // Counts the rows touched, not the length divided by the step: 2 half-slots from half-slot 5,
    // with a step of 2, touch rows 2 and 3.
    sp.filas = ultima / paso - sp.fila + 1;
    if (!p_.conHoras) return sp;
    sp.inicio = FilaHoras(sp.marco, media).minutoInicio;
    // The end is read from the row where the session's last step begins, counted from its own
    // start: for half-slots 4 to 7 with a step of 2, that is table row 6, not 7.
    const TFilaHoras& fin = FilaHoras(sp.marco, media + (ultima - media) / paso * paso);
    sp.fin = std::max(fin.minutoInicio + fin.minutosDuracion, sp.inicio);
    return sp;
  }

  // Sorts each entity's sessions by day and row and works out the time frames they use. Only the
  // index lists are sorted; the sessions stay where they are, as those indices require.
  void OrdenaYMarcos() {
    const auto antes = [this](int a, int b) {
      const SesionPublicada& x = p_.sesiones[static_cast<std::size_t>(a)];
      const SesionPublicada& y = p_.sesiones[static_cast<std::size_t>(b)];
      // The session index breaks ties, since std::sort may leave equal elements in any order and
      // two readings must give the same result.
      return std::tie(x.dia, x.fila, a) < std::tie(y.dia, y.fila, b);
    };
    for (auto& lista : p_.entidades)
      for (EntidadPublicada& e : lista) {
        std::sort(e.sesiones.begin(), e.sesiones.end(), antes);
        std::set<int> marcos;
        for (const int s : e.sesiones) marcos.insert(p_.sesiones[static_cast<std::size_t>(s)].marco);
        // An entity without sessions still gets one frame, so `marcos` is never empty: a group the
        // one in its BANDAH, a teacher or room frame 0.
        if (marcos.empty()) marcos.insert(e.tipo == TipoPublicado::Grupo ? Marco(static_cast<char>(gGrupos[e.indice].BANDAH)) : 0);
        e.marcos.assign(marcos.begin(), marcos.end());
      }
  }

  void AnadeAsignaturaDepartamento(const std::string& departamento, int asig) {
    // Lines and department entries may carry no department or a subject outside the list; those
    // add nothing.
    if (departamento.empty() || asig < 0 || asig >= static_cast<int>(p_.asignaturas.size())) return;
    asignaturasDepartamento_[departamento].insert(asig);
  }

  // The subjects of each department: those its department lines plan and
  // those its teachers teach.
  void RecogeDepartamentos() {
    for (int i = 0; gAsigDepart && i < std::min(gNumAsigDepart, gMaxAsigDepart); ++i)
      AnadeAsignaturaDepartamento(Texto(gAsigDepart[i].DEPART), gAsigDepart[i].IdAsig);
    for (int l = 0; gLineas && l < std::min(gNumLineas, gMaxLineas); ++l) {
      // EntidadModelo checks the teacher's index, so a line without a teacher in use is passed
      // over. A teacher's department is its DESCRIP.
      const TEntidad* profe = EntidadModelo(TipoPublicado::Profe, gLineas[l].IdProfe);
      if (profe) AnadeAsignaturaDepartamento(Texto(profe->DESCRIP), gLineas[l].IdAsig);
    }
    // The map gives the departments by the byte order of their names, and each set its subjects
    // once, in index order.
    for (const auto& [nombre, asignaturas] : asignaturasDepartamento_)
      p_.departamentos.push_back({nombre, std::vector<int>(asignaturas.begin(), asignaturas.end())});
  }

  // A reference to the caller's options, which must outlive this object.
  const OpcionesPublicacion& o_;
  // Keeps the order typed, for reporting unknown abbreviations; elegidas_ is for lookup. Members
  // are initialised in the order declared, and elegidas_ is built from this one, so it must stay
  // first.
  const std::vector<std::string> lista_;
  const std::set<std::string> elegidas_;
  Publicacion p_;
  std::vector<int> siguientePieza_;
  std::vector<bool> sigueAOtra_;
  std::map<std::string, std::set<int>> asignaturasDepartamento_;
};

}  // namespace

// Goes from the model index to the place in the list through `posiciones`. A negative index, one
// past the end or one not in use gives null, so callers can pass a reference unchecked.
const EntidadPublicada* Publicacion::Entidad(RefEntidad ref) const {
  const auto k = static_cast<std::size_t>(ref.tipo);
  if (ref.indice < 0 || ref.indice >= static_cast<int>(posiciones[k].size())) return nullptr;
  const int posicion = posiciones[k][static_cast<std::size_t>(ref.indice)];
  return posicion < 0 ? nullptr : &entidades[k][static_cast<std::size_t>(posicion)];
}

Publicacion RecogePublicacion(const OpcionesPublicacion& opciones) { return Recogida(opciones).Recoge(); }

// Months count from 1: December 2026 and March 2027 both give "2026-2027".
std::string CursoEscolar(int anio, int mes) {
  constexpr int kSeptiembre = 9;
  const int primero = mes >= kSeptiembre ? anio : anio - 1;
  return std::to_string(primero) + "-" + std::to_string(primero + 1);
}

namespace {

std::tm Hoy() {
  const std::time_t ahora = std::time(nullptr);
  std::tm hoy{};
  localtime_r(&ahora, &hoy);
  return hoy;
}

}  // namespace

std::string FechaDeHoy() {
  const std::tm hoy = Hoy();
  char texto[40];  // room for any int, which the compiler cannot rule out
  // tm counts years from 1900 and months from 0, hence both additions.
  std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", hoy.tm_year + 1900, hoy.tm_mon + 1, hoy.tm_mday);
  return texto;
}

std::string CursoDeHoy() {
  const std::tm hoy = Hoy();
  return CursoEscolar(hoy.tm_year + 1900, hoy.tm_mon + 1);
}

const char* PalabraTipo(TipoPublicado tipo) {
  // In the order of TipoPublicado, whose value is the index: a new kind needs its word here and in
  // TituloTipo.
  static constexpr const char* kPalabras[] = {"profesor", "grupo", "aula"};
  return kPalabras[static_cast<int>(tipo)];
}

const char* TituloTipo(TipoPublicado tipo) {
  static constexpr const char* kTitulos[] = {"Profesores", "Grupos", "Aulas"};
  return kTitulos[static_cast<int>(tipo)];
}

std::string HoraTexto(int minutos) {
  char texto[8];
  // 510 gives "08:30", and 1440, the midnight that ends a day, "00:00". Meant for known times, not
  // for kSinHora.
  std::snprintf(texto, sizeof texto, "%02d:%02d", minutos / 60 % 24, minutos % 60);
  return texto;
}

std::string ErrorAbreviaturas(const Publicacion& publicacion) {
  const std::vector<std::string>& desconocidas = publicacion.desconocidas;
  if (desconocidas.empty()) return {};
  std::string lista;
  // Builds "«A», «B»" in the order typed, as the single argument of either sentence.
  for (const std::string& abrev : desconocidas) lista += (lista.empty() ? "«" : ", «") + abrev + "»";
  if (desconocidas.size() == 1)
    return ConArgumento(TextoPublicacion("SPubAbrevDesconocida",
                                         "Ningún profesor, grupo ni aula de los elegidos tiene la abreviatura %s."),
                        lista);
  return ConArgumento(TextoPublicacion("SPubAbrevDesconocidas",
                                       "Ningún profesor, grupo ni aula de los elegidos tiene estas abreviaturas: %s."),
                      lista);
}

std::string AvisoSinHoras(const Publicacion& publicacion) {
  if (publicacion.conHoras) return {};
  return TextoPublicacion("SPubSinHoras",
                          "La tabla de horas de este horario no tiene horas de reloj (se ha leído sin su archivo de "
                          "configuración .CFG, o nadie las escribió en «Parámetros generales»): se publican los "
                          "periodos sin horas.");
}
