#include "exchange/fet/exportar_escuela.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "exchange/fet/exportar.h"
#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/preferencias.h"
#include "exchange/fet/exportar_aulas.h"
#include "exchange/fet/exportar_textos.h"
#include "platform/text/cp1252.h"

namespace fet {
namespace {

constexpr int kNumAbrevAula = 5;
constexpr char kComodin[] = "*";
// A placed session whose pieces sit in different rooms.
constexpr int kCambiaDeAula = -2;

std::string Utf8(const char* cp1252, std::size_t tope) {
  return platform::cp1252ToUtf8(std::string_view(cp1252, strnlen(cp1252, tope)));
}

template <std::size_t N>
std::string Utf8(const char (&cp1252)[N]) {
  return Utf8(cp1252, N);
}

bool EsClave(int indice, int tope) { return indice >= 0 && indice < tope && indice < kIndeterminado; }

// ---- the time grid ----

// How FET's grid lies over ours: a FET hour is one of our steps, two
// half-slots, or one half-slot when sessions start on half hours.
class Rejilla {
 public:
  Rejilla() : medias_(gMediasHoras || gIniciosMediaHora ? 1 : 2) {}

  int Medias() const { return medias_; }
  int HorasFet() const { return gHorasDia * 2 / medias_; }
  int FetDeMedias(int medias) const { return medias / medias_; }
  Franja FranjaDe(int posicion) const {
    const int porDia = gHorasDia * 2;
    return {posicion / porDia, (posicion % porDia) / medias_};
  }
  // The FET slots whose half-slots include a prohibited code.
  std::vector<Franja> Prohibidas(const TCuadroPref& cuadro) const {
    std::vector<Franja> franjas;
    for (int d = 0; d < gNumDias; ++d)
      for (int h = 0; h < HorasFet(); ++h)
        if (Prohibida(cuadro, d, h)) franjas.push_back({d, h});
    return franjas;
  }
  // The most sessions a room's grid takes at once.
  int CapacidadMaxima(const TCuadroPref& cuadro) const {
    int maxima = 0;
    for (int k = 0; k < gNumDias * gHorasDia * 2; ++k) maxima = std::max(maxima, Capacidad(cuadro[k]));
    return maxima;
  }
  // The slots where a room takes fewer than n sessions at some half-slot.
  std::vector<Franja> CapacidadMenor(const TCuadroPref& cuadro, int n) const {
    std::vector<Franja> franjas;
    for (int d = 0; d < gNumDias; ++d)
      for (int h = 0; h < HorasFet(); ++h) {
        const int primera = d * gHorasDia * 2 + h * medias_;
        for (int k = primera; k < primera + medias_; ++k)
          if (Capacidad(cuadro[k]) < n) {
            franjas.push_back({d, h});
            break;
          }
      }
    return franjas;
  }
  std::vector<Franja> Permitidas(const TCuadroPref& cuadro) const {
    std::vector<Franja> franjas;
    for (int d = 0; d < gNumDias; ++d)
      for (int h = 0; h < HorasFet(); ++h)
        if (!Prohibida(cuadro, d, h)) franjas.push_back({d, h});
    return franjas;
  }

 private:
  bool Prohibida(const TCuadroPref& cuadro, int dia, int hora) const {
    const int primera = dia * gHorasDia * 2 + hora * medias_;
    for (int k = primera; k < primera + medias_; ++k)
      if (cuadro[k] == 'x' || cuadro[k] == 'z') return true;
    return false;
  }

  // Sessions a room takes at once by its grid code: the digit, none where
  // it is closed outright, else one.
  static int Capacidad(char codigo) {
    if (codigo >= '1' && codigo <= '9') return codigo - '0';
    return codigo == 'z' ? 0 : 1;
  }

  int medias_;
};

// The grid of an entity or line with its own conditions over it.
void CuadroConCondiciones(const TCuadroPref& cuadro, const TCondicionesPref& condiciones, TCuadroPref& salida) {
  std::memcpy(salida, cuadro, sizeof(TCuadroPref));
  AplicaCondiciones(salida, condiciones, kFundeFuerza);
}

// The days a condition item asks to stay wholly free, when it is hard ('x'
// or 'z') and its range covers the whole day: at least n days with nothing,
// FET's most days a week of n fewer than the week. 0 for any other item.
int DiasLibresEnteros(const char* item) {
  constexpr char kCeroMedias = '0';  // range bounds are '0' + half-slots of the day
  const char dias = item[0], codigo = item[1];
  if (dias < '1' || dias > '9' || (codigo != 'x' && codigo != 'z')) return 0;
  const int desde = static_cast<unsigned char>(item[2]) - kCeroMedias;
  const int hasta = static_cast<unsigned char>(item[3]) - kCeroMedias;
  return desde <= 0 && hasta >= gHorasDia * 2 ? dias - '0' : 0;
}

// The conditions of one kind of entity that go to FET as a constraint of
// their own, and so are no rule left out.
using CondicionExportada = bool (*)(const char* item);
bool NingunaExportada(const char*) { return false; }
// A teacher's whole free days, while they leave a day to teach.
bool DiasDeProfeExportados(const char* item) {
  const int libres = DiasLibresEnteros(item);
  return libres > 0 && libres < gNumDias;
}

// Whether the grid or the conditions hold a rule the FET export leaves out:
// a soft or placement code, or a macro condition that does not go out.
bool TieneReglasBlandas(const TCuadroPref& cuadro, const TCondicionesPref& condiciones,
                        CondicionExportada exportada = NingunaExportada) {
  constexpr std::string_view kBlandos = "poad";
  const int usadas = gNumDias * gHorasDia * 2;
  for (int k = 0; k < usadas; ++k)
    if (kBlandos.find(cuadro[k]) != std::string_view::npos) return true;
  for (int i = 0; i < kNumCondiciones && condiciones[i * 4] != '\0'; ++i) {
    if (exportada(condiciones + i * 4)) continue;
    const char dia = condiciones[i * 4];
    const char codigo = condiciones[i * 4 + 1];
    if (dia < '@' || codigo == 'B' || codigo == 'I' || codigo == 'i') return true;
    if (kBlandos.find(codigo) != std::string_view::npos) return true;
  }
  return false;
}

// ---- names ----

// Unique names per kind: the abbreviation, or it with " (n)" when it is
// empty or already taken.
class NombresUnicos {
 public:
  std::string Unico(std::string nombre, int numero) {
    if (nombre.empty() || usados_.count(nombre)) nombre += " (" + std::to_string(numero) + ")";
    usados_.insert(nombre);
    return nombre;
  }

 private:
  std::set<std::string> usados_;
};

// Entities in use by index: their FET name, or "" for one that is not exported.
using NombresPorIndice = std::vector<std::string>;

bool EnUso(const TEntidad& e, int i) { return e.ID == i && std::strcmp(e.ABREV, kComodin) != 0; }

// ---- the reader ----

class LectorModelo {
 public:
  explicit LectorModelo(const std::string& nombre) { e_.nombre = nombre; }

  LecturaEscuelaExportada Lee() {
    if (const std::string error = MotivoRechazo(); !error.empty()) return {std::nullopt, error};
    LeeTiempo();
    LeeAsignaturas();
    LeeProfesores();
    LeeGrupos();
    LeeAulas();
    LeeActividades();
    LeeMismoComienzo();
    RepartePorCopias();
    LeeDiasDistintos();
    LeeRepartos();
    LeeMaximosDiarios();
    return {std::move(e_), ""};
  }

  static std::string MotivoRechazo() {
    if (!gSesiones || !gLineas) return TextoFet("SFetSinHorario", "No hay ningún horario que exportar a FET.");
    bool marco[gCapasOcupacion] = {};
    for (int i = 0; i <= UltimaSesionValida(); ++i)
      if (EsMiembroReal(gSesiones[i]) && gSesiones[i].marco >= 0 && gSesiones[i].marco < gCapasOcupacion)
        marco[static_cast<int>(gSesiones[i].marco)] = true;
    if (marco[0] && marco[1])
      return TextoFet("SFetDosMarcos",
                      "FET no admite dos marcos horarios: el horario tiene sesiones en los dos y no se puede exportar.");
    if (gNumLineas > 0 && (!gHaySolucion || gUltimaSesion < 0))
      return TextoFet("SFetSinSesiones",
                      "El horario no tiene lista de sesiones: genérelo antes de exportarlo a FET.");
    return "";
  }

 private:
  void LeeTiempo() {
    NombresUnicos nombres;
    for (int d = 0; d < gNumDias; ++d)
      e_.dias.push_back(nombres.Unico(platform::cp1252ToUtf8(NombreDia(d)), d + 1));
    for (int h = 0; h < rejilla_.HorasFet(); ++h) e_.horas.push_back(NombreHora(h));
  }

  // "1", "2", ...; with half hours "1", "1½", "2", ...
  std::string NombreHora(int h) const {
    if (rejilla_.Medias() == 2) return std::to_string(h + 1);
    return std::to_string(h / 2 + 1) + (h % 2 ? "\u00BD" : "");
  }

  void LeeAsignaturas() {
    NombresUnicos nombres;
    asignaturas_.assign(static_cast<std::size_t>(std::max(gNumNomAsig, 0)), "");
    for (int i = 0; i < gNumNomAsig && i < gMaxNomAsig; ++i) {
      const TNomAsig& a = gNomAsig[i];
      if (a.ID != i) continue;
      EntidadExportada fet;
      fet.nombre = nombres.Unico(Utf8(a.ABREV), i + 1);
      fet.comentario = Utf8(a.NOMBRE);
      asignaturas_[static_cast<std::size_t>(i)] = fet.nombre;
      e_.asignaturas.push_back(std::move(fet));
    }
  }

  // The entities of one array as FET entities, their names by index.
  NombresPorIndice LeeEntidades(TEntidad* array, int cuenta, int tope, std::vector<EntidadExportada>& salida,
                                CondicionExportada exportada = NingunaExportada) {
    NombresUnicos nombres;
    NombresPorIndice porIndice(static_cast<std::size_t>(std::max(cuenta, 0)));
    for (int i = 0; i < cuenta && i < tope; ++i) {
      const TEntidad& e = array[i];
      if (!EnUso(e, i)) continue;
      TCuadroPref cuadro;
      CuadroConCondiciones(e.cuadro, e.condiciones, cuadro);
      if (TieneReglasBlandas(e.cuadro, e.condiciones, exportada)) ++e_.omitidas.preferencias;
      EntidadExportada fet;
      fet.nombre = nombres.Unico(Utf8(e.ABREV), i + 1);
      fet.comentario = Utf8(e.NOMBRE);
      fet.noDisponible = rejilla_.Prohibidas(cuadro);
      porIndice[static_cast<std::size_t>(i)] = fet.nombre;
      salida.push_back(std::move(fet));
    }
    return porIndice;
  }

  void LeeProfesores() {
    profesores_ = LeeEntidades(gProfes, gNumProfes, gMaxProfes, e_.profesores, DiasDeProfeExportados);
    auto fet = e_.profesores.begin();
    for (int i = 0; i < gNumProfes && i < gMaxProfes; ++i) {
      if (!EnUso(gProfes[i], i)) continue;
      if (gProfes[i].MINHDIA > 0) ++e_.omitidas.minimoHoras;
      if (DeseoHuecosDe(i).Vale()) ++e_.omitidas.huecos;
      (fet++)->maxDiasSemana = MaximoDeDias(gProfes[i].condiciones);
    }
  }

  // The most days a week a teacher's conditions of whole free days leave,
  // the strictest of them; 0 when none goes to FET.
  static int MaximoDeDias(const TCondicionesPref& condiciones) {
    int libres = 0;
    for (int i = 0; i < kNumCondiciones && condiciones[i * 4] != '\0'; ++i)
      if (DiasDeProfeExportados(condiciones + i * 4)) libres = std::max(libres, DiasLibresEnteros(condiciones + i * 4));
    return libres > 0 ? gNumDias - libres : 0;
  }

  // A group's packed name fields are no name: its comment stays empty.
  void LeeGrupos() {
    grupos_ = LeeEntidades(gGrupos, gNumGrupos, gMaxGrupos, e_.alumnos);
    for (EntidadExportada& g : e_.alumnos) g.comentario.clear();
  }

  void LeeAulas() {
    aulas_ = LeeEntidades(gAulas, gNumAulas, gMaxAulas, e_.aulas);
    std::set<std::string> edificios;
    std::size_t k = 0;
    for (int i = 0; i < gNumAulas && i < gMaxAulas; ++i) {
      const TEntidad& a = gAulas[i];
      if (!EnUso(a, i)) continue;
      const char letra = a.DESCRIP[0];
      std::string edificio = letra > ' ' ? platform::cp1252ToUtf8(std::string(1, letra)) : "";
      if (!edificio.empty() && edificios.insert(edificio).second) e_.edificios.push_back(edificio);
      e_.aulas[k++].edificio = std::move(edificio);
    }
    LeeCopias();
  }

  // A room that takes several sessions at once: as many FET rooms as it
  // takes at its fullest, the j-th not available where it takes fewer than j.
  void LeeCopias() {
    NombresUnicos nombres;
    for (const EntidadExportada& a : e_.aulas) nombres.Unico(a.nombre, 0);
    std::size_t k = 0;
    for (int i = 0; i < gNumAulas && i < gMaxAulas; ++i) {
      if (!EnUso(gAulas[i], i)) continue;
      const std::size_t propia = k++;
      const int capacidad = rejilla_.CapacidadMaxima(gAulas[i].cuadro);
      if (capacidad < 2) continue;
      std::vector<std::size_t>& copias = copias_[e_.aulas[propia].nombre];
      copias.push_back(propia);
      for (int j = 2; j <= capacidad; ++j) {
        EntidadExportada copia = e_.aulas[propia];
        copia.nombre = nombres.Unico(copia.nombre + " (" + std::to_string(j) + ")", 0);
        const std::vector<Franja> menos = rejilla_.CapacidadMenor(gAulas[i].cuadro, j);
        for (const Franja& f : menos)
          if (std::find(copia.noDisponible.begin(), copia.noDisponible.end(), f) == copia.noDisponible.end())
            copia.noDisponible.push_back(f);
        std::sort(copia.noDisponible.begin(), copia.noDisponible.end(),
                  [](const Franja& a, const Franja& b) { return std::tie(a.dia, a.hora) < std::tie(b.dia, b.hora); });
        copias.push_back(e_.aulas.size());
        e_.aulas.push_back(std::move(copia));
      }
    }
  }

  // The placed sessions of each room with copies, spread over them.
  void RepartePorCopias() {
    for (const auto& [nombre, copias] : copias_) {
      std::vector<const EntidadExportada*> fet;
      for (std::size_t c : copias) fet.push_back(&e_.aulas[c]);
      std::vector<ActividadExportada*> delAula;
      for (ActividadExportada& a : e_.actividades)
        if (a.colocada && a.aulaColocada == nombre) delAula.push_back(&a);
      fet::RepartePorCopias(fet, delAula, rejilla_.HorasFet());
    }
  }

  // ---- activities ----

  // The session's group, teacher and room as the timetable has them: the one
  // set by hand, else the line's, else the one chosen when it was placed.
  static int Efectivo(int reasignado, int propio, int elegido) {
    if (reasignado < kIndeterminado) return reasignado;
    if (propio < kIndeterminado) return propio;
    return elegido;
  }

  static std::string NombreDe(const NombresPorIndice& nombres, int indice) {
    if (indice < 0 || static_cast<std::size_t>(indice) >= nombres.size()) return "";
    return nombres[static_cast<std::size_t>(indice)];
  }

  // The rooms the line's abbreviations name, wildcards matched as the
  // search matches them.
  std::vector<std::string> AulasDeLinea(const TLineaAsig& l) const {
    std::vector<std::string> aulas;
    for (int r = 0; r < gNumAulas && r < gMaxAulas; ++r) {
      const std::string& nombre = aulas_[static_cast<std::size_t>(r)];
      if (nombre.empty()) continue;
      for (int k = 0; k < kNumAbrevAula; ++k)
        if (l.AULA[k][0] != '\0' && ComparaComodin(l.AULA[k], gAulas[r].ABREV, 0)) {
          AnadeConCopias(nombre, aulas);
          break;
        }
    }
    return aulas;
  }

  void AnadeConCopias(const std::string& aula, std::vector<std::string>& aulas) const {
    const auto c = copias_.find(aula);
    if (c == copias_.end()) return aulas.push_back(aula);
    for (std::size_t k : c->second) aulas.push_back(e_.aulas[k].nombre);
  }

  // The slots the line's own grid and conditions allow, when they forbid any.
  std::optional<std::vector<Franja>> FranjasDeLinea(const TLineaAsig& l) {
    TCuadroPref cuadro;
    CuadroConCondiciones(l.cuadro, l.condiciones, cuadro);
    if (TieneReglasBlandas(l.cuadro, l.condiciones)) ++e_.omitidas.preferencias;
    std::vector<Franja> permitidas = rejilla_.Permitidas(cuadro);
    if (static_cast<int>(permitidas.size()) == gNumDias * rejilla_.HorasFet()) return std::nullopt;
    return permitidas;
  }

  // Steps of one of our sessions, in FET hours.
  int Duracion(const TSesion& s) const {
    const int piezas = s.disgregada ? 1 : std::max<int>(s.segmentos, 1);
    return std::max(1, rejilla_.FetDeMedias(piezas * s.longitud));
  }

  ActividadExportada Actividad(int i) {
    const TSesion& s = gSesiones[i];
    const TLineaAsig& l = gLineas[s.linea];
    ActividadExportada a;
    a.id = static_cast<int>(e_.actividades.size()) + 1;
    a.duracion = Duracion(s);
    a.asignatura = NombreDe(asignaturas_, s.asig);
    a.alumnos = NombreDe(grupos_, Efectivo(s.grupoReasig, s.grupo, kVacio));
    const int profe = Efectivo(s.profeReasig, s.profe, s.posicion >= 0 ? s.profeElegido : kVacio);
    a.profesor = NombreDe(profesores_, profe);
    if (a.profesor.empty() && s.profe == kIndeterminado) ++e_.omitidas.profesoresSinElegir;
    a.aulas = AulasDeLinea(l);
    if (s.posicion >= 0) {
      a.colocada = rejilla_.FranjaDe(s.posicion);
      const int aula = AulaDeLaSesion(i);
      if (aula == kCambiaDeAula) {
        a.aulas.clear();
        ++e_.omitidas.cambiosDeAula;
      }
      a.aulaColocada = NombreDe(aulas_, aula);
    }
    return a;
  }

  static int AulaDePieza(const TSesion& s) { return Efectivo(s.aulaReasig, s.aula, s.aulaElegida); }

  // The room of a placed session: its pieces may each have chosen their own,
  // and a FET activity has one room from start to end.
  static int AulaDeLaSesion(int i) {
    const TSesion& s = gSesiones[i];
    const int aula = AulaDePieza(s);
    for (int m = s.siguiente; m != i && m >= 0 && m <= UltimaSesionValida(); m = gSesiones[m].siguiente) {
      const TSesion& pieza = gSesiones[m];
      const bool suya = pieza.linea == s.linea && pieza.desplBloque == s.desplBloque && pieza.desplSegmento > 0 &&
                        pieza.numBloque == s.numBloque;
      if (suya && AulaDePieza(pieza) != aula) return kCambiaDeAula;
    }
    return aula;
  }

  // The sessions of each line, lines in index order, each line's in the order
  // of the session list.
  void LeeActividades() {
    std::map<int, std::vector<int>> porLinea;
    for (int i = 0; i <= UltimaSesionValida(); ++i)
      if (EsMiembroReal(gSesiones[i]) && gSesiones[i].desplSegmento <= 0 && EsClave(gSesiones[i].linea, gNumLineas))
        porLinea[gSesiones[i].linea].push_back(i);
    idDeSesion_.assign(static_cast<std::size_t>(UltimaSesionValida() + 1), 0);
    for (const auto& [linea, sesiones] : porLinea) {
      const std::optional<std::vector<Franja>> franjas = FranjasDeLinea(gLineas[linea]);
      const std::size_t primera = e_.actividades.size();
      int total = 0;
      for (int i : sesiones) {
        ActividadExportada a = Actividad(i);
        a.franjas = franjas;
        total += a.duracion;
        idDeSesion_[static_cast<std::size_t>(i)] = a.id;
        e_.actividades.push_back(std::move(a));
      }
      for (std::size_t k = primera; k < e_.actividades.size(); ++k) {
        e_.actividades[k].duracionTotal = total;
        e_.actividades[k].grupoId = sesiones.size() > 1 ? e_.actividades[primera].id : 0;
      }
    }
  }

  ActividadExportada& DeSesion(int i) {
    return e_.actividades[static_cast<std::size_t>(idDeSesion_[static_cast<std::size_t>(i)] - 1)];
  }

  // The sessions of one ring that stand for activities, in ring order.
  std::vector<int> SesionesDelAnillo(int asa) const {
    std::vector<int> sesiones;
    int m = asa;
    do {
      if (idDeSesion_[static_cast<std::size_t>(m)] > 0) sesiones.push_back(m);
      m = gSesiones[m].siguiente;
    } while (m != asa && m >= 0 && m <= UltimaSesionValida());
    return sesiones;
  }

  // A connection block is one ring: its sessions of the first column start
  // together; FET has no rule for a fixed distance between starts, so the
  // later columns' sessions are left to themselves. Sessions of one column
  // run side by side: those of one group take a subgroup each, and one that
  // meets an earlier one's teacher or room there (one lesson for us, two for
  // FET) goes without it.
  void LeeMismoComienzo() {
    std::vector<bool> visto(idDeSesion_.size(), false);
    for (int i = 0; i <= UltimaSesionValida(); ++i) {
      if (idDeSesion_[static_cast<std::size_t>(i)] == 0 || visto[static_cast<std::size_t>(i)]) continue;
      const std::vector<int> sesiones = SesionesDelAnillo(i);
      for (int s : sesiones) visto[static_cast<std::size_t>(s)] = true;
      if (sesiones.size() < 2) continue;
      std::map<int, std::vector<int>> porColumna;
      for (int s : sesiones) porColumna[gSesiones[s].desplBloque].push_back(s);
      e_.omitidas.desfases += static_cast<int>(sesiones.size() - porColumna.begin()->second.size());
      for (const auto& [columna, juntas] : porColumna) Juntas(juntas);
      const std::vector<int>& primeras = porColumna.begin()->second;
      if (primeras.size() < 2) continue;
      std::vector<int> ids;
      for (int s : primeras) ids.push_back(DeSesion(s).id);
      std::sort(ids.begin(), ids.end());
      e_.mismoComienzo.push_back(std::move(ids));
    }
    NombraSubgrupos();
  }

  void Juntas(const std::vector<int>& juntas) {
    std::set<std::string> aulas, profesores;
    std::map<std::string, std::vector<int>> porGrupo;
    for (int s : juntas) {
      ActividadExportada& a = DeSesion(s);
      const std::string aula = !a.aulaColocada.empty() ? a.aulaColocada : a.aulas.size() == 1 ? a.aulas[0] : "";
      if (!aula.empty() && !aulas.insert(aula).second) {
        a.aulas.clear();
        a.aulaColocada.clear();
        ++e_.omitidas.aulasCompartidas;
      }
      if (!a.profesor.empty() && !profesores.insert(a.profesor).second) {
        a.profesor.clear();
        ++e_.omitidas.profesoresCompartidos;
      }
      if (!a.alumnos.empty()) porGrupo[a.alumnos].push_back(a.id);
    }
    for (const auto& [grupo, ids] : porGrupo) {
      if (ids.size() < 2) continue;
      std::size_t& partes = partes_[grupo];
      partes = std::max(partes, ids.size());
      for (std::size_t k = 0; k < ids.size(); ++k) parte_[ids[k]] = static_cast<int>(k) + 1;
    }
  }

  // The subgroups of the groups with sessions side by side, and those
  // sessions in theirs. Students sets share one set of names in FET.
  void NombraSubgrupos() {
    NombresUnicos nombres;
    for (const EntidadExportada& g : e_.alumnos) nombres.Unico(g.nombre, 0);
    for (EntidadExportada& g : e_.alumnos) {
      const auto p = partes_.find(g.nombre);
      if (p == partes_.end()) continue;
      g.grupo = nombres.Unico(g.nombre + " partes", 0);
      for (std::size_t k = 1; k <= p->second; ++k)
        g.subgrupos.push_back(nombres.Unico(g.nombre + " parte " + std::to_string(k), 0));
    }
    std::map<std::string, const EntidadExportada*> porNombre;
    for (const EntidadExportada& g : e_.alumnos) porNombre[g.nombre] = &g;
    for (const auto& [id, parte] : parte_) {
      ActividadExportada& a = e_.actividades[static_cast<std::size_t>(id - 1)];
      a.alumnos = porNombre.at(a.alumnos)->subgrupos[static_cast<std::size_t>(parte - 1)];
    }
  }

  // Our search keeps two sessions of a subject for a group on different
  // days, unless a line says otherwise ('B', or 'G' between two 'G' lines);
  // the lines that say nothing get FET's rule over all their sessions.
  void LeeDiasDistintos() {
    std::map<std::pair<int, int>, std::vector<int>> porAsigGrupo;
    for (int i = 0; i < static_cast<int>(idDeSesion_.size()); ++i) {
      if (idDeSesion_[static_cast<std::size_t>(i)] == 0) continue;
      const TSesion& s = gSesiones[i];
      const char tipo = gLineas[s.linea].TIPO;
      if (tipo == 'B' || tipo == 'G' || !EsClave(s.grupo, gMaxGrupos)) continue;
      porAsigGrupo[{s.asig, s.grupo}].push_back(idDeSesion_[static_cast<std::size_t>(i)]);
    }
    for (auto& [clave, ids] : porAsigGrupo) {
      if (ids.size() < 2) continue;
      if (static_cast<int>(ids.size()) > gNumDias) {
        ++e_.omitidas.diasDistintos;
        continue;
      }
      std::sort(ids.begin(), ids.end());
      e_.diasDistintos.push_back(ids);
    }
  }

  // The planner's wishes to spread sessions over days, as the quality
  // summary reads them: a line's own wish over its sessions, else its
  // subject's over the subject's sessions for the group (or over the line's,
  // when it has no group). A set the day rule already keeps apart gains
  // nothing from a weaker copy.
  void LeeRepartos() {
    std::set<int> conRegla;
    for (const std::vector<int>& ids : e_.diasDistintos) conRegla.insert(ids.begin(), ids.end());
    std::map<std::tuple<int, int, int>, RepartoExportado> porClave;  // line, group, subject
    for (int i = 0; i < static_cast<int>(idDeSesion_.size()); ++i) {
      const int id = idDeSesion_[static_cast<std::size_t>(i)];
      if (id == 0) continue;
      const TSesion& s = gSesiones[i];
      const int propio = PesoRepartoDias(gLineas[s.linea]);
      const int deAsignatura = EsClave(s.asig, gNumNomAsig) ? PesoRepartoDias(gNomAsig[s.asig]) : 0;
      if (propio == 0 && deAsignatura == 0) continue;
      const bool porLinea = propio > 0 || !EsClave(s.grupo, gMaxGrupos);
      const auto clave = porLinea ? std::make_tuple(s.linea, -1, -1) : std::make_tuple(-1, s.grupo, s.asig);
      RepartoExportado& r = porClave[clave];
      r.peso = propio > 0 ? propio : deAsignatura;
      r.ids.push_back(id);
    }
    for (auto& [clave, r] : porClave) {
      const bool yaSeparadas = std::all_of(r.ids.begin(), r.ids.end(), [&](int id) { return conRegla.count(id) > 0; });
      if (r.ids.size() < 2 || yaSeparadas) continue;
      std::sort(r.ids.begin(), r.ids.end());
      r.incumplido = CompartenDia(r.ids);
      e_.repartos.push_back(std::move(r));
    }
  }

  // Whether two of the activities are placed on one day.
  bool CompartenDia(const std::vector<int>& ids) const {
    std::set<int> dias;
    for (int id : ids) {
      const std::optional<Franja>& f = e_.actividades[static_cast<std::size_t>(id - 1)].colocada;
      if (f && !dias.insert(f->dia).second) return true;
    }
    return false;
  }

  // MAXHDIA, for teachers whose sessions FET counts as ours does: ours
  // leaves 'G' sessions out of the count and lets one long session pass.
  void LeeMaximosDiarios() {
    const int horasDia = rejilla_.HorasFet();
    std::map<std::string, int> maximos;
    for (int p = 0; p < gNumProfes && p < gMaxProfes; ++p) {
      const TEntidad& e = gProfes[p];
      const int maximo = e.MAXALUM * 2 / rejilla_.Medias();  // MAXHDIA
      if (!EnUso(e, p) || e.MAXALUM <= 0 || maximo >= horasDia) continue;
      maximos[profesores_[static_cast<std::size_t>(p)]] = maximo;
    }
    for (int i = 0; i < static_cast<int>(idDeSesion_.size()); ++i) {
      if (idDeSesion_[static_cast<std::size_t>(i)] == 0) continue;
      const ActividadExportada& a = DeSesion(i);
      const auto m = maximos.find(a.profesor);
      if (m == maximos.end()) continue;
      if (gSesiones[i].tipo == 'G' || a.duracion > m->second) {
        maximos.erase(m);
        ++e_.omitidas.maximoHoras;
      }
    }
    for (EntidadExportada& p : e_.profesores) {
      const auto m = maximos.find(p.nombre);
      if (m != maximos.end()) p.maxHorasDia = m->second;
    }
  }

  EscuelaExportada e_;
  Rejilla rejilla_;
  NombresPorIndice asignaturas_, profesores_, grupos_, aulas_;
  std::vector<int> idDeSesion_;  // by session index: its activity's id, 0 none
  std::map<std::string, std::size_t> partes_;  // groups with sessions side by side: their subgroups
  std::map<int, int> parte_;                   // activity id: its subgroup, from 1
  std::map<std::string, std::vector<std::size_t>> copias_;  // rooms that take several: their FET rooms
};

}  // namespace

LecturaEscuelaExportada LeeEscuelaExportada(const std::string& nombre) { return LectorModelo(nombre).Lee(); }

std::string MotivoNoExportable() { return LectorModelo::MotivoRechazo(); }

}  // namespace fet
