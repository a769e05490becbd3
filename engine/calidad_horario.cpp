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
// reparto number its lesson's key and its spread wish's key (SesionesFijas).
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

// What the figures read of each session of the timetable besides its
// position and its teacher (which a move may choose anew): its line,
// subject, group and length, and small consecutive numbers for the keys the
// figures group sessions by, a lesson's (group or line, subject) and a
// spread wish's (line, group, subject). Read once, so that a measure goes
// once through the timetable's sessions and counts in arrays, where sorting
// them all would cost "Mejorar" most of each step.
struct SesionFija {
  int sesion;
  int linea, asig, grupo, duracion;
  int leccion, reparto, peso;  // reparto kNinguna: under no spread wish
};

class SesionesFijas {
 public:
  SesionesFijas() {
    if (!gSesiones) return;
    for (int i = 0; i <= UltimaSesionValida(); ++i) {
      const TSesion& s = gSesiones[i];
      if (!EsSesionDelHorario(s)) continue;
      const int asig = EnRango(s.asig, gMaxNomAsig);
      const int grupo = EnRango(GrupSesion(s), std::min(gNumGrupos, gMaxGrupos));
      SesionFija f{i, s.linea, asig, grupo, DuracionSesion(s), Numero(lecciones_, ClaveLeccion(s.linea, asig, grupo)),
                   kNinguna, 0};
      const Reparto r = RepartoDe(s.linea, asig, grupo);
      if (r.peso != 0) {
        f.reparto = Numero(repartos_, r.clave);
        f.peso = r.peso;
      }
      lista_.push_back(f);
    }
    leccionDe_.assign(lista_.empty() ? 0 : static_cast<std::size_t>(lista_.back().sesion) + 1, kNinguna);
    for (const SesionFija& f : lista_) leccionDe_[static_cast<std::size_t>(f.sesion)] = f.leccion;
  }

  const std::vector<SesionFija>& Lista() const { return lista_; }
  int Lecciones() const { return static_cast<int>(lecciones_.size()); }
  int Repartos() const { return static_cast<int>(repartos_.size()); }
  // The lesson key number of a session index; kNinguna for none.
  int LeccionDe(int sesion) const {
    if (sesion < 0 || static_cast<std::size_t>(sesion) >= leccionDe_.size()) return kNinguna;
    return leccionDe_[static_cast<std::size_t>(sesion)];
  }

 private:
  using Clave = std::tuple<int, int, int>;

  // What makes two sessions one lesson for the group, the day and start
  // aside: the same group (or, without one, the same line) and subject. The
  // option classes of a split group sit at one time in one block, and the
  // group has one lesson then, not one per option.
  static Clave ClaveLeccion(int linea, int asig, int grupo) {
    return {grupo != kNinguna ? grupo : -2 - linea, asig, 0};
  }

  static int Numero(std::map<Clave, int>& numeros, const Clave& clave) {
    return numeros.try_emplace(clave, static_cast<int>(numeros.size())).first->second;
  }

  std::vector<SesionFija> lista_;
  std::vector<int> leccionDe_;  // by session index
  std::map<Clave, int> lecciones_, repartos_;
};

// The placed sessions, into tramos (whose room is kept from one measure to
// the next).
void TramosColocados(const Semana& w, const SesionesFijas& sesiones, std::vector<Tramo>& tramos) {
  tramos.clear();
  if (w.medias == 0) return;
  for (const SesionFija& f : sesiones.Lista()) {
    const TSesion& s = gSesiones[f.sesion];
    if (s.posicion < 0) continue;
    const int dia = s.posicion / w.medias;
    const int desde = s.posicion % w.medias;
    const int hasta = std::min(desde + f.duracion, w.medias);
    if (dia >= w.dias || hasta <= desde) continue;
    tramos.push_back({f.sesion, f.linea, f.asig, EnRango(ProfSesion(s), std::min(gNumProfes, gMaxProfes)), f.grupo,
                      dia, desde, hasta, f.leccion, f.reparto, f.peso});
  }
}

std::vector<Tramo> TramosColocados(const Semana& w, const SesionesFijas& sesiones) {
  std::vector<Tramo> tramos;
  TramosColocados(w, sesiones, tramos);
  return tramos;
}

// The grid that constrains each line with a placed session, made once.
class CuadrosDeLineas {
 public:
  CuadrosDeLineas(const std::vector<Tramo>& tramos, const Semana& w) {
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
      MarcaCodigos(c, w);
    }
  }

  // The half-slots of a placed session on cells its line's grid codes 'p',
  // and on cells it codes 'x' or 'z'.
  std::pair<int, int> MediasCodificadas(const Tramo& t) const {
    if (t.linea < 0 || static_cast<std::size_t>(t.linea) >= indice_.size()) return {0, 0};
    const int indice = indice_[static_cast<std::size_t>(t.linea)];
    if (indice == kNinguna) return {0, 0};
    const Cuadro& c = cuadros_[static_cast<std::size_t>(indice)];
    const MascaraDia celdas = Celdas(t.desde, t.hasta);
    return {std::popcount(c.noPreferidas[t.dia] & celdas), std::popcount(c.prohibidas[t.dia] & celdas)};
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
  // The grid's codes that the soft conditions count, as bits of each day,
  // so that a session's cells are counted at once.
  struct Cuadro {
    TCuadroPref celdas;
    MascarasSemana noPreferidas{}, prohibidas{};
  };

  static void MarcaCodigos(Cuadro& c, const Semana& w) {
    for (int d = 0; d < w.dias; ++d) {
      for (int h = 0; h < w.medias && d * w.medias + h < kRanurasMax; ++h) {
        const char codigo = c.celdas[d * w.medias + h];
        if (codigo == kNoPreferida) c.noPreferidas[d] |= Celdas(h, h + 1);
        if (codigo == kProhibicionRelajable || codigo == kProhibicionAbsoluta) c.prohibidas[d] |= Celdas(h, h + 1);
      }
    }
  }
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

int LeccionesDeGrupos(std::vector<Tramo>& tramos, int lecciones, const Semana& w, VistoAlMedir& visto) {
  visto.dias = w.dias;
  visto.inicios.assign(static_cast<std::size_t>(lecciones) * static_cast<std::size_t>(w.dias), 0);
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
// each session of the timetable, the grid of each line with a placed
// session, and the breaks they make.
struct DatosFijos {
  DatosFijos() : DatosFijos(Semana{}) {}

  const Semana w;
  const SesionesFijas sesiones;
  const CuadrosDeLineas cuadros;
  const MascarasSemana descansos;

 private:
  explicit DatosFijos(const Semana& semana)
      : w(semana), cuadros(TramosColocados(semana, sesiones), semana), descansos(cuadros.Descansos(semana)) {}
};

class Medicion {
 public:
  Medicion(const DatosFijos& fijos, VistoAlMedir& visto, int umbral)
      : w_(fijos.w),
        tramos_(visto.tramos),
        repartos_(fijos.sesiones.Repartos()),
        cuadros_(fijos.cuadros),
        descansos_(fijos.descansos) {
    TramosColocados(w_, fijos.sesiones, tramos_);
    repeticiones_ = LeccionesDeGrupos(tramos_, fijos.sesiones.Lecciones(), w_, visto);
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
      const auto [p, x] = cuadros_.MediasCodificadas(t);
      noPreferidas += p;
      prohibidas += x;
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
  const int repartos_;
  int repeticiones_ = 0;
  const CuadrosDeLineas& cuadros_;
  const MascarasSemana& descansos_;
  CalidadHorario c_;
};

}  // namespace calidad_horario

struct MedidorCalidad::Datos {
  const calidad_horario::DatosFijos fijos;
  calidad_horario::VistoAlMedir visto;
};

MedidorCalidad::MedidorCalidad(int umbralHuecos)
    : umbralHuecos_(umbralHuecos), datos_(std::make_unique<Datos>()) {}

MedidorCalidad::~MedidorCalidad() = default;

CalidadHorario MedidorCalidad::Mide() const {
  return calidad_horario::Medicion(datos_->fijos, datos_->visto, umbralHuecos_).Mide();
}

const std::vector<int>& MedidorCalidad::Repetidas() const { return datos_->visto.repetidas; }

int MedidorCalidad::LeccionesDelDia(int sesion, int dia) const {
  const calidad_horario::VistoAlMedir& visto = datos_->visto;
  const int leccion = datos_->fijos.sesiones.LeccionDe(sesion);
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
