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

// "a 2.ª hora", "a 2.ª hora y a 5.ª hora", "de 08:00 a 09:00, de 10:00 a 11:00 y de 12:00 a 13:00".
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
// The needs are indexed as `sesiones` has them.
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
    sesiones_ = &sesiones;
    elegidos_ = Asigna(sesiones);
    for (std::size_t i = 0; i < sesiones.size(); ++i) Propone(sesiones[i], elegidos_[i]);
  }

 private:
  // The ranking's keys, then the abbreviation.
  static auto Clave(const Candidato& c) { return std::make_tuple(c.alMaximo, !c.deGuardia, c.trimestre, c.curso); }
  static bool VaAntes(const Candidato& x, const Candidato& y) {
    return Clave(x) < Clave(y) || (Clave(x) == Clave(y) && x.profe < y.profe);
  }

  // The need's candidates with the figures the day's proposals before it
  // left, ranked, the assignment's choice (`elegido`, -1: none) first. When
  // a better ranked one was kept for another need, the reason says when.
  void Propone(SesionSinCubrir& s, int elegido) {
    const Tramo tramo = TramoDe(s);
    const double media = MediaDeGuardias();
    for (int t = 0; t < static_cast<int>(cifras_.size()); ++t)
      if (std::optional<Candidato> c = CandidatoA(t, tramo, media)) s.candidatos.push_back(std::move(*c));
    std::sort(s.candidatos.begin(), s.candidatos.end(), VaAntes);
    if (s.candidatos.empty()) {
      s.motivo = Nadie(tramo);
      return;
    }
    const std::string antes = s.candidatos.front().profe;
    const bool adelantado = AdelantaAlElegido(s.candidatos, elegido);
    Candidato& primero = s.candidatos.front();
    if (adelantado)
      primero.motivo += CubreOtra(antes);
    else if (primero.alMaximo)
      primero.motivo += SobreMaximo();
    s.motivo = primero.motivo;
    Cubre(d_.semana.Profe(primero.profe), tramo);
  }

  // Moves the assignment's choice to the front, if it is still a candidate;
  // whether that put them ahead of someone.
  bool AdelantaAlElegido(std::vector<Candidato>& candidatos, int elegido) const {
    if (elegido < 0) return false;
    const auto it = std::find_if(candidatos.begin(), candidatos.end(),
                                 [&](const Candidato& c) { return c.profe == NombreDe(elegido); });
    if (it == candidatos.end()) return false;
    std::rotate(candidatos.begin(), it, it + 1);
    return it != candidatos.begin();
  }

  // A need's periods: the first from 0, and how many.
  struct Tramo {
    int fila = 0;
    int filas = 1;
    int Fin() const { return fila + filas; }
  };
  static Tramo TramoDe(const SesionSinCubrir& s) { return {s.periodo - 1, std::max(s.periodos, 1)}; }

  // How t may cover a stretch: on guard at all of it, or else free (or on
  // guard at part of it, `enParte`) and present where the settings allow
  // (the nearest lessons before and after); none: not at all.
  struct Modo {
    bool deGuardia = false;
    bool enParte = false;
    int antes = -1, despues = -1;
  };
  std::optional<Modo> ModoDe(int t, const Tramo& tramo) const {
    int guardias = 0;
    for (int p = tramo.fila; p < tramo.Fin(); ++p) {
      const Ocupacion o = d_.semana.De(t, d_.dia, p);
      if (Ausente(t, p) || o == Ocupacion::Clase) return std::nullopt;
      if (o == Ocupacion::Guardia) ++guardias;
    }
    if (guardias == tramo.filas) return Modo{true};
    if (!d_.ajustes.libresPresentes) return std::nullopt;
    const Modo m{false, guardias > 0, ClaseCercana(t, tramo.fila, -1), ClaseCercana(t, tramo.Fin() - 1, 1)};
    if (m.antes < 0 || m.despues < 0) return std::nullopt;
    return m;
  }

  // The day's covers as one minimum-cost flow: each need is one unit from
  // the source, sent to a teacher who may cover it, each teacher to the sink
  // through one arc per cover of the day, the k-th costing the figures that
  // cover would be ranked by. Needs whose stretches overlap form a block
  // (Bloques), and a teacher takes at most one need of a block: no one is
  // ever booked twice at a period. On a grid whose lessons start together
  // the blocks are exactly the periods that clash. So as many needs as can
  // be are covered; then, in the ranking's order of keys, the fewest covers
  // over the daily cap, the fewest by free teachers, the least sum of this
  // term's figures and of this year's: a cover goes to whoever ranks first
  // unless that teacher is better used elsewhere that day. The teacher
  // chosen for each need, -1: none.
  std::vector<int> Asigna(const std::vector<SesionSinCubrir>& sesiones) const {
    RedDia red = RedDelDia(sesiones);
    const int profes = static_cast<int>(cifras_.size());
    const int necesidades = static_cast<int>(sesiones.size());
    const std::vector<int> rangos = RangosPorAbreviatura();
    for (int t = 0; t < profes; ++t)
      for (int k = 0; k < red.bloquesPosibles[static_cast<std::size_t>(t)]; ++k)
        red.red.AnadeArco(red.NodoProfe(t), kSumidero, 1, CosteDeCobertura(t, k, rangos[static_cast<std::size_t>(t)]));
    red.red.Resuelve(kFuente, kSumidero, necesidades);
    std::vector<int> elegidos(sesiones.size(), -1);
    for (const auto& [arco, n] : red.aProfes)
      if (red.red.Flujo(arco) > 0) elegidos[static_cast<std::size_t>(n)] = red.ProfeDeNodo(red.red.Destino(arco));
    return elegidos;
  }

  // The day's network: the source, the sink, one node per need, one per
  // teacher and block, one per teacher.
  static constexpr int kFuente = 0, kSumidero = 1, kPrimeraNecesidad = 2;
  struct RedDia {
    flujo::Red red{0};
    int necesidades = 0, bloques = 0;
    std::vector<std::pair<int, int>> aProfes;  // (arc, need): to a teacher who may cover it
    std::vector<int> bloquesPosibles;          // by teacher, the blocks they may cover in
    int NodoBloque(int t, int b) const { return kPrimeraNecesidad + necesidades + t * bloques + b; }
    int ProfeDeNodo(int nodo) const { return (nodo - kPrimeraNecesidad - necesidades) / bloques; }
    int NodoProfe(int t) const { return NodoBloque(static_cast<int>(bloquesPosibles.size()), 0) + t; }
  };

  // The block of each need: needs whose stretches overlap, directly or
  // through others, share one.
  static std::vector<int> Bloques(const std::vector<SesionSinCubrir>& sesiones) {
    std::vector<int> orden(sesiones.size());
    for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = static_cast<int>(i);
    const auto tramo = [&](int i) { return TramoDe(sesiones[static_cast<std::size_t>(i)]); };
    std::stable_sort(orden.begin(), orden.end(), [&](int x, int y) { return tramo(x).fila < tramo(y).fila; });
    std::vector<int> bloque(sesiones.size(), 0);
    int actual = -1, fin = -1;
    for (const int i : orden) {
      if (tramo(i).fila >= fin) ++actual;
      fin = std::max(fin, tramo(i).Fin());
      bloque[static_cast<std::size_t>(i)] = actual;
    }
    return bloque;
  }

  // From the source to each need, one unit; from each need to each teacher
  // who may cover it, through the teacher's node of its block, costing a
  // free teacher more than one on guard; from that node to the teacher, one.
  RedDia RedDelDia(const std::vector<SesionSinCubrir>& sesiones) const {
    const int profes = static_cast<int>(cifras_.size());
    const std::vector<int> bloque = Bloques(sesiones);
    RedDia r;
    r.necesidades = static_cast<int>(sesiones.size());
    r.bloques = bloque.empty() ? 1 : *std::max_element(bloque.begin(), bloque.end()) + 1;
    r.bloquesPosibles.assign(cifras_.size(), 0);
    r.red = flujo::Red(r.NodoProfe(profes));
    std::vector<bool> unido(static_cast<std::size_t>(profes * r.bloques), false);
    for (int n = 0; n < r.necesidades; ++n) {
      r.red.AnadeArco(kFuente, kPrimeraNecesidad + n, 1, {});
      const int b = bloque[static_cast<std::size_t>(n)];
      for (int t = 0; t < profes; ++t) {
        const std::optional<Modo> m = ModoDe(t, TramoDe(sesiones[static_cast<std::size_t>(n)]));
        if (!m) continue;
        r.aProfes.push_back({r.red.AnadeArco(kPrimeraNecesidad + n, r.NodoBloque(t, b), 1, {{0, m->deGuardia ? 0 : 1}}), n});
        if (unido[static_cast<std::size_t>(t * r.bloques + b)]) continue;
        unido[static_cast<std::size_t>(t * r.bloques + b)] = true;
        r.red.AnadeArco(r.NodoBloque(t, b), r.NodoProfe(t), 1, {});
        ++r.bloquesPosibles[static_cast<std::size_t>(t)];
      }
    }
    return r;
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

  // The first period of the teacher's lesson that holds `periodo`: a lesson
  // of two rows before a need is named by when it starts.
  int InicioDeClase(const std::string& profe, int periodo) const {
    const int t = d_.semana.Profe(profe);
    for (const SesionSemana& s : d_.semana.sesiones)
      if (s.profe == t && s.dia == d_.dia && !s.guardia && s.periodo <= periodo && periodo < s.periodo + s.periodos)
        return s.periodo;
    return periodo;
  }

  bool CubreYa(int t, const Tramo& tramo) const {
    const auto& suyos = cubriendo_[static_cast<std::size_t>(t)];
    return std::any_of(suyos.begin() + tramo.fila, suyos.begin() + tramo.Fin(), [](bool b) { return b; });
  }

  // "G1: de guardia de 09:00 a 10:00", "L1: libre de 09:00 a 10:00 y
  // presente (clase a las 08:00 y a las 10:00)".
  std::string Como(const std::string& profe, const Modo& m, const Tramo& tramo) const {
    const std::string durante = DuranteTramo(d_.semana, tramo.fila, tramo.filas);
    if (m.deGuardia) return ConArgumentos(TextoGuardias("SGuaDeGuardia", "%s: de guardia %s"), {profe, durante});
    const std::string antes = ALaFila(d_.semana, InicioDeClase(profe, m.antes));
    const std::string despues = ALaFila(d_.semana, m.despues);
    if (m.enParte)
      return ConArgumentos(TextoGuardias("SGuaEnParte", "%s: de guardia solo en parte y libre el resto, %s, y "
                                                        "presente (clase %s y %s)"),
                           {profe, durante, antes, despues});
    return ConArgumentos(TextoGuardias("SGuaLibre", "%s: libre %s y presente (clase %s y %s)"),
                         {profe, durante, antes, despues});
  }

  std::optional<Candidato> CandidatoA(int t, const Tramo& tramo, double media) const {
    if (CubreYa(t, tramo)) return std::nullopt;
    const std::optional<Modo> m = ModoDe(t, tramo);
    if (!m) return std::nullopt;
    Candidato c;
    c.profe = d_.semana.profes[static_cast<std::size_t>(t)];
    c.deGuardia = m->deGuardia;
    c.motivo = Como(c.profe, *m, tramo);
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

  // "; MAT03 iría antes, pero cubre de 10:00 a 11:00": the better ranked
  // teacher that the day's assignment uses elsewhere.
  std::string CubreOtra(const std::string& profe) const {
    const int t = d_.semana.Profe(profe);
    std::vector<std::string> cuando;
    for (std::size_t n = 0; n < elegidos_.size(); ++n)
      if (elegidos_[n] == t) {
        const Tramo tramo = TramoDe((*sesiones_)[n]);
        cuando.push_back(DuranteTramo(d_.semana, tramo.fila, tramo.filas));
      }
    if (cuando.empty()) return {};  // not used elsewhere: the assignment never leaves such a one out
    return ConArgumentos(TextoGuardias("SGuaCubreOtra", "; %s iría antes, pero cubre %s"),
                         {profe, Enumeracion(cuando)});
  }

  std::string SobreMaximo() const {
    return ConArgumento(TextoGuardias("SGuaSobreMaximo", "; se propone por encima del máximo de %s al día porque no hay nadie más"),
                        std::to_string(d_.ajustes.maximoDiario));
  }

  std::string Nadie(const Tramo& tramo) const {
    const std::string durante = DuranteTramo(d_.semana, tramo.fila, tramo.filas);
    return d_.ajustes.libresPresentes
               ? ConArgumento(TextoGuardias("SGuaNadie", "Nadie de guardia ni libre %s"), durante)
               : ConArgumento(TextoGuardias("SGuaNadieDeGuardia", "Nadie de guardia %s"), durante);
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

  void Cubre(int t, const Tramo& tramo) {
    auto& suyos = cubriendo_[static_cast<std::size_t>(t)];
    std::fill(suyos.begin() + tramo.fila, suyos.begin() + tramo.Fin(), true);
    HistorialProfe& h = cifras_[static_cast<std::size_t>(t)];
    h.trimestre += tramo.filas;  // this term's figure is weighted by length, as the history keeps it
    h.curso += 1;
    h.hoy += 1;
  }

  const DatosPropuesta& d_;
  std::vector<HistorialProfe> cifras_;
  const std::vector<SesionSinCubrir>* sesiones_ = nullptr;
  std::vector<int> elegidos_;  // by need, the teacher the day's assignment chose, -1: none
  std::vector<std::vector<bool>> cubriendo_;
};

}  // namespace

void ProponeCoberturas(const DatosPropuesta& datos, std::vector<SesionSinCubrir>& sesiones) {
  Propuesta(datos).ProponeDia(sesiones);
}
