#include "engine/calidad_horario.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <unordered_map>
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

// One placed session of the timetable, clipped to its day.
struct Tramo {
  int linea, asig, profe, grupo;
  int dia, desde, hasta;
};

int EnRango(int indice, int cuenta) { return indice >= 0 && indice < cuenta ? indice : kNinguna; }

std::vector<Tramo> TramosColocados(const Semana& w) {
  std::vector<Tramo> tramos;
  if (!gSesiones || w.medias == 0) return tramos;
  for (int i = 0; i <= UltimaSesionValida(); ++i) {
    const TSesion& s = gSesiones[i];
    if (!EsSesionDelHorario(s) || s.posicion < 0) continue;
    const int dia = s.posicion / w.medias;
    const int desde = s.posicion % w.medias;
    const int hasta = std::min(desde + DuracionSesion(s), w.medias);
    if (dia >= w.dias || hasta <= desde) continue;
    tramos.push_back({s.linea, EnRango(s.asig, gMaxNomAsig), EnRango(ProfSesion(s), std::min(gNumProfes, gMaxProfes)),
                      EnRango(GrupSesion(s), std::min(gNumGrupos, gMaxGrupos)), dia, desde, hasta});
  }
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

// What makes two sessions one lesson for the group: the same group (or,
// without one, the same line), subject, day and start. The option classes
// of a split group sit at one time in one block, and the group has one
// lesson then, not one per option.
std::tuple<int, int, int, int> ClaveLeccion(const Tramo& t) {
  const int quien = t.grupo != kNinguna ? t.grupo : -2 - t.linea;
  return {quien, t.asig, t.dia, t.desde};
}

// The lessons of the groups: one session for each, in the order of the
// list, and the repeats in the day among them (for each group, day and
// subject, the lessons beyond the first). Sorting by the lesson's key puts
// a group's lessons of one subject and day side by side, so both come of
// one sort.
struct LeccionesGrupos {
  std::vector<Tramo> lista;
  int repeticiones = 0;
};

LeccionesGrupos LeccionesDeGrupos(const std::vector<Tramo>& tramos) {
  std::vector<std::pair<std::tuple<int, int, int, int>, std::size_t>> claves;
  claves.reserve(tramos.size());
  for (std::size_t i = 0; i < tramos.size(); ++i) claves.emplace_back(ClaveLeccion(tramos[i]), i);
  std::sort(claves.begin(), claves.end());
  LeccionesGrupos lecciones;
  std::vector<bool> primera(tramos.size(), false);
  for (std::size_t i = 0; i < claves.size(); ++i) {
    const auto& [clave, indice] = claves[i];
    if (i > 0 && clave == claves[i - 1].first) continue;
    primera[indice] = true;
    const Tramo& t = tramos[indice];
    const bool deGrupo = t.grupo != kNinguna && t.asig != kNinguna;
    const auto mismaClaseDelDia = [&clave](const auto& anterior) {
      return std::get<0>(anterior) == std::get<0>(clave) && std::get<1>(anterior) == std::get<1>(clave) &&
             std::get<2>(anterior) == std::get<2>(clave);
    };
    if (deGrupo && i > 0 && mismaClaseDelDia(claves[i - 1].first)) ++lecciones.repeticiones;
  }
  for (std::size_t i = 0; i < tramos.size(); ++i)
    if (primera[i]) lecciones.lista.push_back(tramos[i]);
  return lecciones;
}

// What the figures read of the data alone, not of the positions: the week,
// the grid of each line with a placed session, and the breaks they make.
struct DatosFijos {
  DatosFijos() : DatosFijos(Semana{}) {}

  const Semana w;
  const CuadrosDeLineas cuadros;
  const MascarasSemana descansos;

 private:
  explicit DatosFijos(const Semana& semana)
      : w(semana), cuadros(TramosColocados(semana)), descansos(cuadros.Descansos(semana)) {}
};

class Medicion {
 public:
  Medicion(const DatosFijos& fijos, int umbral)
      : w_(fijos.w),
        tramos_(TramosColocados(w_)),
        lecciones_(LeccionesDeGrupos(tramos_)),
        cuadros_(fijos.cuadros),
        descansos_(fijos.descansos) {
    c_.umbralHuecos = umbral;
  }

  CalidadHorario Mide() {
    MideProfes();
    MideGrupos();
    c_.repeticionesDia = lecciones_.repeticiones;
    MideCondiciones();
    MideReparto();
    for (const Tramo& t : lecciones_.lista) c_.ultimaHora += EnUltimaHora(t) ? 1 : 0;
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

  // A session under a wish to spread, and the sessions it is compared with:
  // those of its line, or for a subject's wish those of the subject for its
  // group.
  struct Reparto {
    int peso = 0;
    std::tuple<int, int, int> clave{kNinguna, kNinguna, kNinguna};  // line, group, subject
  };

  static Reparto RepartoDe(const Tramo& t) {
    const TLineaAsig* linea = DameLinea(t.linea);
    if (!linea) return {};
    if (const int peso = PesoRepartoDias(*linea)) return {peso, {t.linea, kNinguna, kNinguna}};
    if (t.asig == kNinguna || !gNomAsig) return {};
    const int peso = PesoRepartoDias(gNomAsig[t.asig]);
    if (t.grupo == kNinguna) return {peso, {t.linea, kNinguna, kNinguna}};
    return {peso, {kNinguna, t.grupo, t.asig}};
  }

  // Each session under a wish as its wish's key and its day, sorted, so
  // that the sessions of one wish on one day stand side by side: every one
  // after the first is against the wish. One sort, not a tree node a
  // session: "Mejorar" measures after every exchange.
  void MideReparto() {
    std::vector<std::pair<std::tuple<int, int, int, int>, int>> sesiones;  // line, group, subject, day; weight
    for (const Tramo& t : lecciones_.lista) {
      const Reparto r = RepartoDe(t);
      if (r.peso == 0) continue;
      const auto [linea, grupo, asig] = r.clave;
      sesiones.push_back({{linea, grupo, asig, t.dia}, r.peso});
    }
    c_.conDeseos = c_.conDeseos || !sesiones.empty();
    std::sort(sesiones.begin(), sesiones.end());
    for (std::size_t i = 1; i < sesiones.size(); ++i) {
      if (sesiones[i].first != sesiones[i - 1].first) continue;
      ++c_.sesionesMismoDia;
      c_.penalizacionReparto += sesiones[i].second;
    }
  }

  const Semana& w_;
  const std::vector<Tramo> tramos_;
  const LeccionesGrupos lecciones_;
  const CuadrosDeLineas& cuadros_;
  const MascarasSemana& descansos_;
  CalidadHorario c_;
};

}  // namespace calidad_horario

struct MedidorCalidad::Datos {
  calidad_horario::DatosFijos fijos;
};

MedidorCalidad::MedidorCalidad(int umbralHuecos)
    : umbralHuecos_(umbralHuecos), datos_(std::make_unique<const Datos>()) {}

MedidorCalidad::~MedidorCalidad() = default;

CalidadHorario MedidorCalidad::Mide() const { return calidad_horario::Medicion(datos_->fijos, umbralHuecos_).Mide(); }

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
