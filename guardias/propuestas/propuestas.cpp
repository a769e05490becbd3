#include "guardias/propuestas/propuestas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <tuple>

#include "engine/mensajes.h"
#include "guardias/propuestas/flujo.h"
#include "guardias/propuestas/textos.h"

namespace {

// "4", "4,5": a figure to one decimal, with the Spanish decimal comma.
std::string Cifra(double x) {
  const double redondeada = std::round(x * 10) / 10;
  if (redondeada == std::floor(redondeada)) return std::to_string(static_cast<long long>(redondeada));
  char texto[48];
  std::snprintf(texto, sizeof texto, "%.1f", redondeada);
  std::string s = texto;
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

constexpr double kMilesimas = 1000;

// "2.ª", "2.ª y 5.ª", "1.ª, 2.ª y 5.ª".
std::string Enumeracion(const std::vector<std::string>& partes) {
  std::string texto;
  for (std::size_t i = 0; i < partes.size(); ++i) {
    if (i > 0) texto += i + 1 == partes.size() ? TextoGuardias("SGuaY", " y ") : ", ";
    texto += partes[i];
  }
  return texto;
}

// The day's state while the proposals are made: each teacher's figures with
// the day's proposals so far, and who is already covering each period.
class Propuesta {
 public:
  explicit Propuesta(const DatosPropuesta& d) : d_(d) {
    const std::size_t profes = d.semana.profes.size();
    cifras_.resize(profes);
    for (std::size_t t = 0; t < profes; ++t) {
      const auto it = d.historial.find(d.semana.profes[t]);
      if (it != d.historial.end()) cifras_[t] = it->second;
    }
    cubriendo_.assign(profes, std::vector<bool>(static_cast<std::size_t>(d.semana.periodos), false));
  }

  // The day's covers as one assignment, then each session's ranked list.
  void ProponeDia(std::vector<SesionSinCubrir>& sesiones) {
    elegidos_ = Asigna(sesiones);
    std::vector<std::vector<int>> porCubrir = elegidos_;
    for (SesionSinCubrir& s : sesiones) Propone(s, porCubrir[static_cast<std::size_t>(s.periodo - 1)]);
  }

 private:
  // The ranking's keys, then the abbreviation.
  static auto Clave(const Candidato& c) { return std::make_tuple(c.alMaximo, !c.deGuardia, c.trimestre, c.curso); }
  static bool VaAntes(const Candidato& x, const Candidato& y) {
    return Clave(x) < Clave(y) || (Clave(x) == Clave(y) && x.profe < y.profe);
  }

  // The session's candidates with the figures the day's proposals before it
  // left, ranked, the assignment's choice first. When a better ranked one was
  // kept for another period, the reason says where.
  void Propone(SesionSinCubrir& s, std::vector<int>& libres) {
    const int periodo = s.periodo - 1;
    const double media = MediaDeGuardias();
    for (int t = 0; t < static_cast<int>(cifras_.size()); ++t)
      if (std::optional<Candidato> c = CandidatoA(t, periodo, media)) s.candidatos.push_back(std::move(*c));
    std::sort(s.candidatos.begin(), s.candidatos.end(), VaAntes);
    if (s.candidatos.empty()) {
      s.motivo = Nadie(s.periodo);
      return;
    }
    const std::string antes = s.candidatos.front().profe;
    const bool adelantado = AdelantaAlElegido(s.candidatos, libres);
    Candidato& primero = s.candidatos.front();
    if (adelantado)
      primero.motivo += CubreOtra(antes);
    else if (primero.alMaximo)
      primero.motivo += SobreMaximo();
    s.motivo = primero.motivo;
    Cubre(d_.semana.Profe(primero.profe), periodo);
  }

  // Moves to the front the best ranked of the teachers the assignment chose
  // at the session's period (`libres`, each taken once); whether that put
  // them ahead of someone.
  bool AdelantaAlElegido(std::vector<Candidato>& candidatos, std::vector<int>& libres) const {
    const auto esElegido = [&](const Candidato& c) {
      return std::any_of(libres.begin(), libres.end(), [&](int t) { return NombreDe(t) == c.profe; });
    };
    const auto elegido = std::find_if(candidatos.begin(), candidatos.end(), esElegido);
    if (elegido == candidatos.end()) return false;
    libres.erase(std::find_if(libres.begin(), libres.end(), [&](int t) { return NombreDe(t) == elegido->profe; }));
    std::rotate(candidatos.begin(), elegido, elegido + 1);
    return elegido != candidatos.begin();
  }

  // How t may cover at `periodo`: on guard, or free and present where the
  // settings allow (the nearest lessons before and after); none: not at all.
  struct Modo {
    bool deGuardia = false;
    int antes = -1, despues = -1;
  };
  std::optional<Modo> ModoDe(int t, int periodo) const {
    if (Ausente(t, periodo)) return std::nullopt;
    const Ocupacion o = d_.semana.De(t, d_.dia, periodo);
    if (o == Ocupacion::Guardia) return Modo{true};
    if (o != Ocupacion::Libre || !d_.ajustes.libresPresentes) return std::nullopt;
    const Modo m{false, ClaseCercana(t, periodo, -1), ClaseCercana(t, periodo, 1)};
    if (m.antes < 0 || m.despues < 0) return std::nullopt;
    return m;
  }

  // The day's covers as one minimum-cost flow: each period sends its
  // sessions to the teachers who may cover there (one each), each teacher to
  // the sink through one arc per cover of the day, the k-th costing the
  // figures that cover would be ranked by. So as many sessions as can be are
  // covered; then, in the ranking's order of keys, the fewest covers over the
  // daily cap, the fewest by free teachers, the least sum of this term's
  // figures and of this year's: a cover goes to whoever ranks first unless
  // that teacher is better used at another period that day. The teachers
  // chosen at each period (index 0: the 1st).
  std::vector<std::vector<int>> Asigna(const std::vector<SesionSinCubrir>& sesiones) const {
    const int profes = static_cast<int>(cifras_.size());
    flujo::Red red(kPrimerPeriodo + d_.semana.periodos + profes);
    const ArcosDelDia dia = AnadePeriodos(red, sesiones);
    const std::vector<int> rangos = RangosPorAbreviatura();
    for (int t = 0; t < profes; ++t)
      for (int k = 0; k < dia.periodosPosibles[static_cast<std::size_t>(t)]; ++k)
        red.AnadeArco(NodoProfe(t), kSumidero, 1, CosteDeCobertura(t, k, rangos[static_cast<std::size_t>(t)]));
    red.Resuelve(kFuente, kSumidero, static_cast<int>(sesiones.size()));
    std::vector<std::vector<int>> elegidos(static_cast<std::size_t>(d_.semana.periodos));
    for (const auto& [arco, p] : dia.aProfes)
      if (red.Flujo(arco) > 0) elegidos[static_cast<std::size_t>(p)].push_back(red.Destino(arco) - NodoProfe(0));
    return elegidos;
  }

  // The day's network: the source, the sink, one node per period, one per
  // teacher.
  static constexpr int kFuente = 0, kSumidero = 1, kPrimerPeriodo = 2;
  int NodoProfe(int t) const { return kPrimerPeriodo + d_.semana.periodos + t; }

  struct ArcosDelDia {
    std::vector<std::pair<int, int>> aProfes;  // (arc, period): a teacher who may cover at that period
    std::vector<int> periodosPosibles;         // by teacher, the periods they may cover at
  };

  // From the source to each period, its sessions; from each period to each
  // teacher who may cover there, one, costing a free teacher more than one
  // on guard.
  ArcosDelDia AnadePeriodos(flujo::Red& red, const std::vector<SesionSinCubrir>& sesiones) const {
    std::vector<int> demanda(static_cast<std::size_t>(d_.semana.periodos), 0);
    for (const SesionSinCubrir& s : sesiones) ++demanda[static_cast<std::size_t>(s.periodo - 1)];
    ArcosDelDia dia;
    dia.periodosPosibles.assign(cifras_.size(), 0);
    for (int p = 0; p < d_.semana.periodos; ++p) {
      if (demanda[static_cast<std::size_t>(p)] == 0) continue;
      red.AnadeArco(kFuente, kPrimerPeriodo + p, demanda[static_cast<std::size_t>(p)], {});
      for (int t = 0; t < static_cast<int>(cifras_.size()); ++t) {
        const std::optional<Modo> m = ModoDe(t, p);
        if (!m) continue;
        dia.aProfes.push_back({red.AnadeArco(kPrimerPeriodo + p, NodoProfe(t), 1, {{0, m->deGuardia ? 0 : 1}}), p});
        ++dia.periodosPosibles[static_cast<std::size_t>(t)];
      }
    }
    return dia;
  }

  // The figures t's cover number k + 1 of the day would be ranked by: over
  // the cap or not, this term's (in thousandths, so that no rounding
  // decides) and this year's, then the abbreviation's place.
  flujo::Coste CosteDeCobertura(int t, int k, int rango) const {
    const HistorialProfe& h = cifras_[static_cast<std::size_t>(t)];
    const bool alMaximo = h.hoy + k >= d_.ajustes.maximoDiario;
    return {{alMaximo ? 1 : 0, 0, std::llround((h.trimestre + k) * kMilesimas), h.curso + k, rango}};
  }

  const std::string& NombreDe(int t) const { return d_.semana.profes[static_cast<std::size_t>(t)]; }

  bool Ausente(int t, int periodo) const {
    return d_.ausentes[static_cast<std::size_t>(t)][static_cast<std::size_t>(periodo)];
  }

  // The nearest period with a lesson from `periodo` on in steps of `paso`,
  // at which the teacher is not absent; -1: none.
  int ClaseCercana(int t, int periodo, int paso) const {
    for (int p = periodo + paso; p >= 0 && p < d_.semana.periodos; p += paso)
      if (d_.semana.De(t, d_.dia, p) == Ocupacion::Clase && !Ausente(t, p)) return p;
    return -1;
  }

  std::optional<Candidato> CandidatoA(int t, int periodo, double media) const {
    if (cubriendo_[static_cast<std::size_t>(t)][static_cast<std::size_t>(periodo)]) return std::nullopt;
    const std::optional<Modo> m = ModoDe(t, periodo);
    if (!m) return std::nullopt;
    Candidato c;
    c.profe = d_.semana.profes[static_cast<std::size_t>(t)];
    c.deGuardia = m->deGuardia;
    c.motivo = c.deGuardia
                   ? ConArgumentos(TextoGuardias("SGuaDeGuardia", "%s: de guardia a %s hora"),
                                   {c.profe, Ordinal(periodo + 1)})
                   : ConArgumentos(TextoGuardias("SGuaLibre", "%s: libre a %s hora y presente (clase a %s y %s)"),
                                   {c.profe, Ordinal(periodo + 1), Ordinal(m->antes + 1), Ordinal(m->despues + 1)});
    const HistorialProfe& h = cifras_[static_cast<std::size_t>(t)];
    c.trimestre = h.trimestre;
    c.curso = h.curso;
    c.hoy = h.hoy;
    c.alMaximo = h.hoy >= d_.ajustes.maximoDiario;
    c.motivo += Cifras(c, media);
    return c;
  }

  std::string Cifras(const Candidato& c, double media) const {
    const bool una = Cifra(c.trimestre) == "1";
    std::string texto = ConArgumentos(
        una ? TextoGuardias("SGuaCubiertaTrimestre", "; %s guardia cubierta este trimestre, la media es %s")
            : TextoGuardias("SGuaCubiertasTrimestre", "; %s guardias cubiertas este trimestre, la media es %s"),
        {Cifra(c.trimestre), Cifra(media)});
    texto += ConArgumento(TextoGuardias("SGuaCurso", "; %s este curso"), std::to_string(c.curso));
    if (c.alMaximo)
      texto += ConArgumento(TextoGuardias("SGuaAlMaximo", "; hoy ya cubre %s, el máximo"), std::to_string(c.hoy));
    return texto;
  }

  // The place of each teacher's abbreviation in alphabetical order: the
  // last part of a cover's cost, so that ties go as the ranked list has them.
  std::vector<int> RangosPorAbreviatura() const {
    const std::vector<std::string>& profes = d_.semana.profes;
    std::vector<int> orden(profes.size());
    for (std::size_t t = 0; t < orden.size(); ++t) orden[t] = static_cast<int>(t);
    std::sort(orden.begin(), orden.end(), [&](int x, int y) {
      return profes[static_cast<std::size_t>(x)] < profes[static_cast<std::size_t>(y)];
    });
    std::vector<int> rangos(profes.size());
    for (std::size_t r = 0; r < orden.size(); ++r) rangos[static_cast<std::size_t>(orden[r])] = static_cast<int>(r);
    return rangos;
  }

  // "; MAT03 iría antes, pero cubre a 2.ª y 5.ª hora": the better ranked
  // teacher that the day's assignment uses elsewhere.
  std::string CubreOtra(const std::string& profe) const {
    const int t = d_.semana.Profe(profe);
    std::vector<std::string> periodos;
    for (std::size_t p = 0; p < elegidos_.size(); ++p)
      if (std::find(elegidos_[p].begin(), elegidos_[p].end(), t) != elegidos_[p].end())
        periodos.push_back(Ordinal(static_cast<int>(p) + 1));
    if (periodos.empty()) return {};  // not used elsewhere: the assignment never leaves such a one out
    return ConArgumentos(TextoGuardias("SGuaCubreOtra", "; %s iría antes, pero cubre a %s hora"),
                         {profe, Enumeracion(periodos)});
  }

  std::string SobreMaximo() const {
    return ConArgumento(TextoGuardias("SGuaSobreMaximo", "; se propone por encima del máximo de %s al día porque no hay nadie más"),
                        std::to_string(d_.ajustes.maximoDiario));
  }

  std::string Nadie(int periodo) const {
    return d_.ajustes.libresPresentes
               ? ConArgumento(TextoGuardias("SGuaNadie", "Nadie de guardia ni libre a %s hora"), Ordinal(periodo))
               : ConArgumento(TextoGuardias("SGuaNadieDeGuardia", "Nadie de guardia a %s hora"), Ordinal(periodo));
  }

  // This term's mean over the teachers with guard duty in the week.
  double MediaDeGuardias() const {
    double suma = 0;
    int cuantos = 0;
    for (int t = 0; t < static_cast<int>(cifras_.size()); ++t) {
      if (!d_.semana.TieneGuardias(t)) continue;
      suma += cifras_[static_cast<std::size_t>(t)].trimestre;
      ++cuantos;
    }
    return cuantos == 0 ? 0 : suma / cuantos;
  }

  void Cubre(int t, int periodo) {
    cubriendo_[static_cast<std::size_t>(t)][static_cast<std::size_t>(periodo)] = true;
    HistorialProfe& h = cifras_[static_cast<std::size_t>(t)];
    h.trimestre += 1;
    h.curso += 1;
    h.hoy += 1;
  }

  const DatosPropuesta& d_;
  std::vector<HistorialProfe> cifras_;
  std::vector<std::vector<int>> elegidos_;  // by period, the teachers the day's assignment chose
  std::vector<std::vector<bool>> cubriendo_;
};

}  // namespace

void ProponeCoberturas(const DatosPropuesta& datos, std::vector<SesionSinCubrir>& sesiones) {
  Propuesta(datos).ProponeDia(sesiones);
}
