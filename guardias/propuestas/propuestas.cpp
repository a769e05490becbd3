#include "guardias/propuestas/propuestas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <tuple>

#include "engine/mensajes.h"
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

  void Propone(SesionSinCubrir& s) {
    const int periodo = s.periodo - 1;
    const double media = MediaDeGuardias();
    for (int t = 0; t < static_cast<int>(cifras_.size()); ++t)
      if (std::optional<Candidato> c = CandidatoA(t, periodo, media)) s.candidatos.push_back(std::move(*c));
    std::sort(s.candidatos.begin(), s.candidatos.end(), [](const Candidato& x, const Candidato& y) {
      return std::tie(x.alMaximo, y.deGuardia, x.trimestre, x.curso, x.profe) <
             std::tie(y.alMaximo, x.deGuardia, y.trimestre, y.curso, y.profe);
    });
    if (s.candidatos.empty()) {
      s.motivo = Nadie(s.periodo);
      return;
    }
    Candidato& elegido = s.candidatos.front();
    if (elegido.alMaximo) elegido.motivo += SobreMaximo();
    s.motivo = elegido.motivo;
    Cubre(d_.semana.Profe(elegido.profe), periodo);
  }

 private:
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
    if (Ausente(t, periodo) || cubriendo_[static_cast<std::size_t>(t)][static_cast<std::size_t>(periodo)])
      return std::nullopt;
    const Ocupacion o = d_.semana.De(t, d_.dia, periodo);
    Candidato c;
    c.profe = d_.semana.profes[static_cast<std::size_t>(t)];
    c.deGuardia = o == Ocupacion::Guardia;
    if (c.deGuardia) {
      c.motivo = ConArgumentos(TextoGuardias("SGuaDeGuardia", "%s: de guardia a %s hora"), {c.profe, Ordinal(periodo + 1)});
    } else {
      if (o != Ocupacion::Libre || !d_.ajustes.libresPresentes) return std::nullopt;
      const int antes = ClaseCercana(t, periodo, -1);
      const int despues = ClaseCercana(t, periodo, 1);
      if (antes < 0 || despues < 0) return std::nullopt;
      c.motivo = ConArgumentos(TextoGuardias("SGuaLibre", "%s: libre a %s hora y presente (clase a %s y %s)"),
                               {c.profe, Ordinal(periodo + 1), Ordinal(antes + 1), Ordinal(despues + 1)});
    }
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
  std::vector<std::vector<bool>> cubriendo_;
};

}  // namespace

void ProponeCoberturas(const DatosPropuesta& datos, std::vector<SesionSinCubrir>& sesiones) {
  Propuesta propuesta(datos);
  for (SesionSinCubrir& s : sesiones) propuesta.Propone(s);
}
