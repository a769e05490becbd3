#include "engine/calidad_horario.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/disponibilidad.h"
#include "engine/duracion_sesion.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "engine/preferencias.h"
#include "engine/sesiones_horario.h"
#include "engine/validacion_comun.h"
#include "platform/text/literal_cp1252.h"

// Named, so that the unity build keeps these apart from the other units',
// and not anonymous: the measurer keeps the data-only part between calls.
namespace calidad_horario {

constexpr int kDiasMax = 7;
constexpr int kHorasMax = 20;
constexpr char kProhibicionAbsoluta = 'z';
constexpr char kProhibicionRelajable = 'x';
constexpr char kNoPreferida = 'p';
constexpr int kNinguna = -1;

// One bit a half-slot of a day: a day holds at most 40.
using MascaraDia = std::uint64_t;
using MascarasSemana = std::array<MascaraDia, kDiasMax>;

constexpr int kMediasPorHora = 2;

struct Semana {
  int dias = std::clamp(gNumDias, 0, kDiasMax);
  int medias = kMediasPorHora * std::clamp(gHorasDia, 0, kHorasMax);
};

// The half-slots [desde, hasta) of a day.
MascaraDia Celdas(int desde, int hasta) {
  if (hasta <= desde) return 0;
  return ((MascaraDia{1} << (hasta - desde)) - 1) << desde;
}

// One placed session of the timetable, clipped to its day. leccion and
// reparto number its lesson's key and its spread wish's key (ClavesSesiones).
struct Tramo {
  int sesion;
  int linea, asig, profe, grupo;
  int dia, desde, hasta;
  int leccion = kNinguna;
  int reparto = kNinguna;  // kNinguna: under no spread wish
  int peso = 0;            // the wish's weight, in %
  bool primera = false;    // the first session of its lesson (LeccionesDeGrupos)
};

int EnRango(int indice, int cuenta) { return indice >= 0 && indice < cuenta ? indice : kNinguna; }

// A session under a wish to spread, and the sessions it is compared with:
// those of its line, or for a subject's wish those of the subject for its
// group.
struct Reparto {
  int peso = 0;
  std::tuple<int, int, int> clave{kNinguna, kNinguna, kNinguna};  // line, group, subject
};

Reparto RepartoDe(int lineaIndice, int asig, int grupo) {
  const TLineaAsig* linea = DameLinea(lineaIndice);
  if (!linea) return {};
  if (const int peso = PesoRepartoDias(*linea)) return {peso, {lineaIndice, kNinguna, kNinguna}};
  if (asig == kNinguna || !gNomAsig) return {};
  const int peso = PesoRepartoDias(gNomAsig[asig]);
  if (grupo == kNinguna) return {peso, {lineaIndice, kNinguna, kNinguna}};
  return {peso, {kNinguna, grupo, asig}};
}

// Small consecutive numbers for the keys that the figures group sessions
// by: a lesson's (group or line, subject) and a spread wish's (line, group,
// subject). With them a measure counts in arrays, once through the
// sessions, where sorting them all would cost "Mejorar" most of each step.
// A session's numbers are remembered by its index while its line, subject
// and group stay what they were, so measuring again looks nothing up.
class ClavesSesiones {
 public:
  struct Numeros {
    int leccion = kNinguna, reparto = kNinguna, peso = 0;
  };

  Numeros De(int sesion, int linea, int asig, int grupo) {
    if (static_cast<std::size_t>(sesion) >= porSesion_.size()) porSesion_.resize(static_cast<std::size_t>(sesion) + 1);
    Recuerdo& r = porSesion_[static_cast<std::size_t>(sesion)];
    const std::tuple<int, int, int> datos{linea, asig, grupo};
    if (r.valido && r.datos == datos) return r.numeros;
    r = {true, datos, Calcula(linea, asig, grupo)};
    return r.numeros;
  }

  int Lecciones() const { return static_cast<int>(lecciones_.size()); }
  // The lesson key number a session had when it was last measured.
  int LeccionDe(int sesion) const {
    if (sesion < 0 || static_cast<std::size_t>(sesion) >= porSesion_.size()) return kNinguna;
    const Recuerdo& r = porSesion_[static_cast<std::size_t>(sesion)];
    return r.valido ? r.numeros.leccion : kNinguna;
  }
  int Repartos() const { return static_cast<int>(repartos_.size()); }

 private:
  struct Recuerdo {
    bool valido = false;
    std::tuple<int, int, int> datos;
    Numeros numeros;
  };

  // What makes two sessions one lesson for the group, the day and start
  // aside: the same group (or, without one, the same line) and subject. The
  // option classes of a split group sit at one time in one block, and the
  // group has one lesson then, not one per option.
  Numeros Calcula(int linea, int asig, int grupo) {
    const int quien = grupo != kNinguna ? grupo : -2 - linea;
    Numeros n;
    n.leccion = Numero(lecciones_, {quien, asig, 0});
    const Reparto r = RepartoDe(linea, asig, grupo);
    if (r.peso == 0) return n;
    n.reparto = Numero(repartos_, r.clave);
    n.peso = r.peso;
    return n;
  }

  static int Numero(std::map<std::tuple<int, int, int>, int>& numeros, const std::tuple<int, int, int>& clave) {
    return numeros.try_emplace(clave, static_cast<int>(numeros.size())).first->second;
  }

  std::vector<Recuerdo> porSesion_;
  std::map<std::tuple<int, int, int>, int> lecciones_, repartos_;
};

// The placed sessions, into tramos (whose room is kept from one measure to
// the next).
void TramosColocados(const Semana& w, ClavesSesiones& claves, std::vector<Tramo>& tramos) {
  tramos.clear();
  if (!gSesiones || w.medias == 0) return;
  for (int i = 0; i <= UltimaSesionValida(); ++i) {
    const TSesion& s = gSesiones[i];
    if (!EsSesionDelHorario(s) || s.posicion < 0) continue;
    const int dia = s.posicion / w.medias;
    const int desde = s.posicion % w.medias;
    const int hasta = std::min(desde + DuracionSesion(s), w.medias);
    if (dia >= w.dias || hasta <= desde) continue;
    const int asig = EnRango(s.asig, gMaxNomAsig);
    const int grupo = EnRango(GrupSesion(s), std::min(gNumGrupos, gMaxGrupos));
    const ClavesSesiones::Numeros n = claves.De(i, s.linea, asig, grupo);
    tramos.push_back({i, s.linea, asig, EnRango(ProfSesion(s), std::min(gNumProfes, gMaxProfes)), grupo, dia, desde,
                      hasta, n.leccion, n.reparto, n.peso});
  }
}

std::vector<Tramo> TramosColocados(const Semana& w, ClavesSesiones& claves) {
  std::vector<Tramo> tramos;
  TramosColocados(w, claves, tramos);
  return tramos;
}

// The grid that constrains each line with a placed session, made once.
class CuadrosDeLineas {
 public:
  explicit CuadrosDeLineas(const std::vector<Tramo>& tramos) {
    if (!gLineas) return;
    for (const Tramo& t : tramos) {
      if (t.linea < 0) continue;
      if (static_cast<std::size_t>(t.linea) >= indice_.size()) indice_.resize(static_cast<std::size_t>(t.linea) + 1, kNinguna);
      int& indice = indice_[static_cast<std::size_t>(t.linea)];
      if (indice != kNinguna) continue;
      indice = static_cast<int>(cuadros_.size());
      Cuadro& c = cuadros_.emplace_back();
      std::memset(c.celdas, '.', sizeof c.celdas);
      CuadroLinea(DameLinea(t.linea), c.celdas, kFundeFuerza);
    }
  }

  // The code of a half-slot of the week in the line's grid; '.' for a line
  // without one.
  char Codigo(int linea, int celda) const {
    if (linea < 0 || static_cast<std::size_t>(linea) >= indice_.size() || celda < 0 || celda >= kRanurasMax) return '.';
    const int indice = indice_[static_cast<std::size_t>(linea)];
    return indice == kNinguna ? '.' : cuadros_[static_cast<std::size_t>(indice)].celdas[celda];
  }

  // The half-slots of each day that every line prohibits absolutely.
  MascarasSemana Descansos(const Semana& w) const {
    MascarasSemana descansos{};
    if (cuadros_.empty()) return descansos;
    for (int d = 0; d < w.dias; ++d) descansos[d] = Celdas(0, w.medias);
    for (const Cuadro& cuadro : cuadros_)
      for (int d = 0; d < w.dias; ++d)
        for (int h = 0; h < w.medias; ++h)
          if (cuadro.celdas[d * w.medias + h] != kProhibicionAbsoluta) descansos[d] &= ~Celdas(h, h + 1);
    return descansos;
  }

 private:
  struct Cuadro {
    TCuadroPref celdas;
  };
  std::vector<int> indice_;  // by line: its grid in cuadros_, or kNinguna
  std::vector<Cuadro> cuadros_;
};

// The free half-slots between the first and the last occupied one, breaks
// aside.
int MediasLibresDia(MascaraDia ocupadas, MascaraDia descanso) {
  if (ocupadas == 0) return 0;
  const int primera = std::countr_zero(ocupadas);
  const int ultima = 63 - std::countl_zero(ocupadas);
  return std::popcount(Celdas(primera, ultima + 1) & ~ocupadas & ~descanso);
}

// The week's gaps in whole hours.
int HuecosSemana(const MascarasSemana& ocupadas, const MascarasSemana& descansos, const Semana& w) {
  int medias = 0;
  for (int d = 0; d < w.dias; ++d) medias += MediasLibresDia(ocupadas[d], descansos[d]);
  return medias / kMediasPorHora;
}

// What a teacher's week holds. Its lessons are its distinct starting
// half-slots: groups joined under one teacher at one time are one lesson.
struct SemanaProfe {
  MascarasSemana ocupadas{};
  MascarasSemana inicios{};
  MascarasSemana iniciosUltimaHora{};

  int Lecciones(int dia) const { return std::popcount(inicios[dia]); }
  int UltimaHora() const {
    int total = 0;
    for (const MascaraDia m : iniciosUltimaHora) total += std::popcount(m);
    return total;
  }
};

// The lessons of the groups: the first session of each in the order of the
// list is marked, and the repeats in the day among them counted (for each
// group, day and subject, the lessons beyond the first). A lesson is its
// key's start on its day: the bits of a day's starts, by key and day, tell
// a session that joins a lesson already counted from a new one, and a new
// one on a day that already has one is a repeat. The bits and the repeats'
// sessions are left in what the measure saw.
struct VistoAlMedir {
  int dias = 0;
  std::vector<MascaraDia> inicios;  // by lesson key and day: the lessons' starts
  std::vector<int> repetidas;       // the first session of each lesson beyond the first of its day
  std::vector<Tramo> tramos;        // the placed sessions, kept for their room
};

int LeccionesDeGrupos(std::vector<Tramo>& tramos, int claves, const Semana& w, VistoAlMedir& visto) {
  visto.dias = w.dias;
  visto.inicios.assign(static_cast<std::size_t>(claves) * static_cast<std::size_t>(w.dias), 0);
  visto.repetidas.clear();
  for (Tramo& t : tramos) {
    MascaraDia& delDia = visto.inicios[static_cast<std::size_t>(t.leccion) * static_cast<std::size_t>(w.dias) +
                                       static_cast<std::size_t>(t.dia)];
    const MascaraDia inicio = Celdas(t.desde, t.desde + 1);
    t.primera = (delDia & inicio) == 0;
    if (!t.primera) continue;
    const bool deGrupo = t.grupo != kNinguna && t.asig != kNinguna;
    if (deGrupo && delDia != 0) visto.repetidas.push_back(t.sesion);
    delDia |= inicio;
  }
  return static_cast<int>(visto.repetidas.size());
}

// What the figures read of the data alone, not of the positions: the week,
// the grid of each line with a placed session, and the breaks they make.
struct DatosFijos {
  explicit DatosFijos(ClavesSesiones& claves) : DatosFijos(Semana{}, claves) {}

  const Semana w;
  const CuadrosDeLineas cuadros;
  const MascarasSemana descansos;

 private:
  DatosFijos(const Semana& semana, ClavesSesiones& claves)
      : w(semana), cuadros(TramosColocados(semana, claves)), descansos(cuadros.Descansos(semana)) {}
};

class Medicion {
 public:
  // The keys of sessions placed anew are numbered while the sessions are
  // read: the counts of keys are taken after.
  Medicion(const DatosFijos& fijos, ClavesSesiones& claves, VistoAlMedir& visto, int umbral)
      : w_(fijos.w), tramos_(visto.tramos), cuadros_(fijos.cuadros), descansos_(fijos.descansos) {
    TramosColocados(w_, claves, tramos_);
    repeticiones_ = LeccionesDeGrupos(tramos_, claves.Lecciones(), w_, visto);
    repartos_ = claves.Repartos();
    c_.umbralHuecos = umbral;
  }

  CalidadHorario Mide() {
    MideProfes();
    MideGrupos();
    c_.repeticionesDia = repeticiones_;
    MideCondiciones();
    MideReparto();
    for (const Tramo& t : tramos_) c_.ultimaHora += t.primera && EnUltimaHora(t) ? 1 : 0;
    return std::move(c_);
  }

 private:
  bool EnUltimaHora(const Tramo& t) const { return t.hasta == w_.medias; }

  void MideProfes() {
    std::vector<SemanaProfe> profes(static_cast<std::size_t>(std::clamp(gNumProfes, 0, gMaxProfes)));
    std::vector<bool> conClase(profes.size(), false);
    for (const Tramo& t : tramos_) {
      if (t.profe == kNinguna) continue;
      SemanaProfe& p = profes[static_cast<std::size_t>(t.profe)];
      p.ocupadas[t.dia] |= Celdas(t.desde, t.hasta);
      p.inicios[t.dia] |= Celdas(t.desde, t.desde + 1);
      if (EnUltimaHora(t)) p.iniciosUltimaHora[t.dia] |= Celdas(t.desde, t.desde + 1);
      conClase[static_cast<std::size_t>(t.profe)] = true;
    }
    for (std::size_t i = 0; i < profes.size(); ++i)
      if (conClase[i]) AnadeProfe(static_cast<int>(i), profes[i]);
  }

  void AnadeProfe(int indice, const SemanaProfe& p) {
    CalidadProfe fila{indice, HuecosSemana(p.ocupadas, descansos_, w_), 0, p.UltimaHora()};
    for (int d = 0; d < w_.dias; ++d) fila.diasUnaClase += p.Lecciones(d) == 1 ? 1 : 0;
    ++c_.profesConClase;
    c_.huecosProfes += fila.huecos;
    c_.profesSobreUmbral += fila.huecos > c_.umbralHuecos ? 1 : 0;
    c_.diasUnaClase += fila.diasUnaClase;
    MideDeseoHuecos(fila, p);
    c_.profes.push_back(fila);
  }

  void MideDeseoHuecos(CalidadProfe& fila, const SemanaProfe& p) {
    const DeseoHuecos deseo = DeseoHuecosDe(fila.profe);
    if (!deseo.Vale()) return;
    c_.conDeseos = true;
    if (deseo.maxSemana != kSinLimiteHuecos) fila.excesoSemana = std::max(0, fila.huecos - deseo.maxSemana);
    int excesoDias = 0;
    for (int d = 0; d < w_.dias && deseo.maxDia != kSinLimiteHuecos; ++d) {
      const int exceso = MediasLibresDia(p.ocupadas[d], descansos_[d]) / kMediasPorHora - deseo.maxDia;
      if (exceso <= 0) continue;
      ++fila.diasSobreDeseo;
      excesoDias += exceso;
    }
    c_.profesSobreDeseoSemana += fila.excesoSemana > 0 ? 1 : 0;
    c_.profesSobreDeseoDia += fila.diasSobreDeseo > 0 ? 1 : 0;
    if (deseo.obligatorio) {
      fila.incumplidos = (fila.excesoSemana > 0 ? 1 : 0) + fila.diasSobreDeseo;
      c_.deseosHuecosIncumplidos += fila.incumplidos;
    } else {
      c_.penalizacionHuecos += deseo.peso * (fila.excesoSemana + excesoDias);
    }
  }

  void MideGrupos() {
    std::vector<MascarasSemana> grupos(static_cast<std::size_t>(std::clamp(gNumGrupos, 0, gMaxGrupos)));
    for (const Tramo& t : tramos_)
      if (t.grupo != kNinguna) grupos[static_cast<std::size_t>(t.grupo)][t.dia] |= Celdas(t.desde, t.hasta);
    for (const MascarasSemana& g : grupos) c_.huecosGrupos += HuecosSemana(g, descansos_, w_);
  }

  void MideCondiciones() {
    int noPreferidas = 0, prohibidas = 0;
    for (const Tramo& t : tramos_) {
      for (int h = t.desde; h < t.hasta; ++h) {
        const char codigo = cuadros_.Codigo(t.linea, t.dia * w_.medias + h);
        noPreferidas += codigo == kNoPreferida ? 1 : 0;
        prohibidas += codigo == kProhibicionRelajable || codigo == kProhibicionAbsoluta ? 1 : 0;
      }
    }
    c_.horasNoPreferidas = noPreferidas / kMediasPorHora;
    c_.horasProhibidas = prohibidas / kMediasPorHora;
  }

  // Each lesson under a wish to spread after the first of its wish on its
  // day is against the wish: the days seen, one bit each, by wish.
  void MideReparto() {
    std::vector<std::uint8_t> vistos(static_cast<std::size_t>(repartos_), 0);
    for (const Tramo& t : tramos_) {
      if (!t.primera || t.reparto == kNinguna) continue;
      c_.conDeseos = true;
      std::uint8_t& dias = vistos[static_cast<std::size_t>(t.reparto)];
      const auto dia = static_cast<std::uint8_t>(1U << t.dia);
      if (dias & dia) {
        ++c_.sesionesMismoDia;
        c_.penalizacionReparto += t.peso;
      }
      dias |= dia;
    }
  }

  const Semana& w_;
  std::vector<Tramo>& tramos_;
  int repeticiones_ = 0;
  int repartos_ = 0;
  const CuadrosDeLineas& cuadros_;
  const MascarasSemana& descansos_;
  CalidadHorario c_;
};

}  // namespace calidad_horario

struct MedidorCalidad::Datos {
  calidad_horario::ClavesSesiones claves;
  const calidad_horario::DatosFijos fijos{claves};
  calidad_horario::VistoAlMedir visto;
};

MedidorCalidad::MedidorCalidad(int umbralHuecos)
    : umbralHuecos_(umbralHuecos), datos_(std::make_unique<Datos>()) {}

MedidorCalidad::~MedidorCalidad() = default;

CalidadHorario MedidorCalidad::Mide() const {
  return calidad_horario::Medicion(datos_->fijos, datos_->claves, datos_->visto, umbralHuecos_).Mide();
}

const std::vector<int>& MedidorCalidad::Repetidas() const { return datos_->visto.repetidas; }

int MedidorCalidad::LeccionesDelDia(int sesion, int dia) const {
  const calidad_horario::VistoAlMedir& visto = datos_->visto;
  const int leccion = datos_->claves.LeccionDe(sesion);
  if (leccion == calidad_horario::kNinguna || dia < 0 || dia >= visto.dias) return 0;
  const std::size_t i = static_cast<std::size_t>(leccion) * static_cast<std::size_t>(visto.dias) +
                        static_cast<std::size_t>(dia);
  return i < visto.inicios.size() ? std::popcount(visto.inicios[i]) : 0;
}

CalidadHorario MideCalidadHorario(int umbralHuecos) { return MedidorCalidad(umbralHuecos).Mide(); }

namespace calidad_horario {

std::string TextoDeseos(const CalidadHorario& c) {
  if (!c.conDeseos) return {};
  return Mensaje("SCalidadDeseos",
                 platform::cp1252(" · Sesiones el mismo día contra su reparto: %d (penalización %d) · Profesores "
                                  "sobre su máximo de huecos: %d en la semana, %d en algún día (penalización %d) · "
                                  "Máximos de huecos obligatorios incumplidos: %d"),
                 {c.sesionesMismoDia, c.penalizacionReparto, c.profesSobreDeseoSemana, c.profesSobreDeseoDia,
                  c.penalizacionHuecos, c.deseosHuecosIncumplidos});
}

}  // namespace calidad_horario

std::string ProfesConDeseoIncumplido(const CalidadHorario& c) {
  std::string profes;
  for (const CalidadProfe& p : c.profes) {
    if (p.incumplidos == 0) continue;
    if (!profes.empty()) profes += ", ";
    profes += SinBlancos(gProfes[p.profe].ABREV);
  }
  return profes;
}

std::string TextoCalidadHorario(const CalidadHorario& c) {
  return Mensaje("SCalidadHorario",
                 platform::cp1252("Huecos de profesores: %d (%d con más de %d) · Huecos de grupos: %d · Repeticiones "
                                  "en el día: %d · Días con una sola clase: %d · Clases a última hora: %d · Horas no "
                                  "preferidas: %d · Horas prohibidas: %d"),
                 {c.huecosProfes, c.profesSobreUmbral, c.umbralHuecos, c.huecosGrupos, c.repeticionesDia,
                  c.diasUnaClase, c.ultimaHora, c.horasNoPreferidas, c.horasProhibidas}) +
         calidad_horario::TextoDeseos(c);
}
