#include "generation/mejorar.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ambito.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "engine/preferencias.h"
#include "engine/sesiones_horario.h"
#include "generation/acceso_modelo.h"
#include "generation/ajustes.h"
#include "generation/anillos_horario.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/candidatos.h"
#include "generation/coloca.h"
#include "generation/completar.h"
#include "generation/evaluacion.h"
#include "generation/insercion_dia.h"
#include "platform/text/literal_cp1252.h"

namespace {
namespace mejorar {

// The wishes' figures are sums of weights in per cent: they are added in
// hundredths, with the other figures, and the sum is cut to whole units once.
constexpr long long kCentesimas = 100;

// One step in this many is an insertion within the day.
constexpr int kPasosPorInsercion = 4;

// A descent (the run from its start, or from its last remaking) whose own
// best has not bettered for this many steps, and at least this many per
// movable ring, walks a plateau it cannot leave: where the groups fill the
// week, every exchange drawn keeps the sum or breaks a rule (the day rule,
// a teacher's free period) on the way. It then remakes a part of its best
// state. On such a small school of the peer's examples the search stood
// still from its first 0.1 s to its 60th; with remade parts it reached the
// peer's figures within seconds. The descent's own best, not the sum, says
// when: late acceptance keeps the sum wandering on a plateau, and a rule
// that waited for the sum to stand still remade once late in the minute, or
// never, on FET's large German files. A third of the school taken out is
// nearly a new start, worth it only after a long plateau (remade every
// second, the example schools without repeats ended with more gaps); the
// days of a few repeats are a small push, worth it after a short one.
struct Estancamiento {
  long long pasos, pasosPorAnillo;
};
constexpr Estancamiento kEstancadoAlAzar = {50000, 500};
constexpr Estancamiento kEstancadoConRepeticiones = {20000, 100};
// The share of the movable rings a remaking takes out, in per cent, and
// the end-game's steps per ring to put them back. A tenth put every ring
// back where it was; a third let them find new places.
constexpr int kRehechosPorCien = 30;
// Rings drawn at random that a remaking aimed at repeats takes out too.
constexpr int kRehechosAlAzarJuntoARepeticiones = 2;
constexpr long long kPasosRehacerPorAnillo = 200;
// The end-game's seeds are drawn from this search's own sequence.
constexpr int kSemillasRehacer = 1 << 30;

class BusquedaMejora {
 public:
  BusquedaMejora(const OpcionesMejorar& opciones, const AvisoMejorar& aviso)
      : opciones_(opciones),
        aviso_(aviso),
        azar_(opciones.semilla),
        kempe_(anillos_, niveles_),
        insercion_(anillos_, niveles_) {}

  ResultadoMejorar Ejecuta();

 private:
  bool Prepara();
  void Paso();
  bool Estancada() const;
  // The next remaking aims at the best state's repeats: some of them may
  // go to a day without their subject.
  bool RehaceRepeticiones() const { return opciones_.repeticionesRehechas > 0 && evitablesMejor_ > 0; }
  void RepeticionesEvitables(std::vector<int>& evitables) const;
  void RehaceUnaParte();
  bool QuitaUnaParte();
  void EligeUnaParte(std::vector<int>& parte);
  void ParteDeRepeticiones(std::vector<int>& parte);
  void AnillosDelGrupoEnElDia(int grupo, int dia, std::vector<int>& parte) const;
  void VuelveAlMejor();
  int CandidatosDelDia(int b, int n);
  int AnilloRepetido();
  int CandidatosSinLaAsignatura(int sesion, int n);
  void Juzga();
  void CuentaFallo(FinIntercambio fin);
  bool Acepta(long long penalizacion);
  void AnotaEstado(CalidadHorario calidad, long long penalizacion);
  bool DebeParar();
  bool FueraDeLimite() const;
  void Avisa(bool siempre);
  bool DeseosCumplidos() const {
    return opciones_.hastaCumplirDeseos && progreso_.actual.deseosHuecosIncumplidos == 0;
  }
  // Where a state stands: fewer hard gap limits broken is better whatever
  // the weighted sum, since a hard wish is a rule here.
  static std::pair<int, long long> Orden(const CalidadHorario& calidad, long long penalizacion) {
    return {calidad.deseosHuecosIncumplidos, penalizacion};
  }
  FinMejorar Fin() const {
    if (DeseosCumplidos()) return FinMejorar::DeseosCumplidos;
    return parado_ ? FinMejorar::Parado : FinMejorar::Limite;
  }

  OpcionesMejorar opciones_;
  const AvisoMejorar& aviso_;
  FuenteAzar azar_;
  AnillosHorario anillos_;
  std::int8_t niveles_[4] = {};
  IntercambioKempe kempe_;
  InsercionDia insercion_;
  bool insertado_ = false;  // the move last made was an insertion
  int repetida_ = -1;       // the session the step aims at, or -1
  bool medidoAlDia_ = false;  // the measurer's last measure is of the timetable as it stands
  std::vector<int> movibles_;    // rings that may move
  std::vector<int> candidatos_;  // the slots where the drawn ring may start
  // The weighted sums of the last steps, by step modulo their count: a step
  // that is no worse than the one so many steps ago is kept.
  std::vector<long long> historia_;
  InstantaneaHorario fotoMejor_;
  // Built once the timetable is known complete: every step measures again.
  std::optional<MedidorCalidad> medidor_;
  ProgresoMejorar progreso_;
  std::int64_t inicio_ = 0, ultimoAviso_ = 0;
  long long evaluacionesInicio_ = 0;
  // The fewest hard gap limits broken in a state the run kept: no step may
  // break more.
  int incumplidosMinimo_ = 0;
  bool parado_ = false;
  // The best state of the current descent (since the start or the last
  // remaking), and the step it was reached at.
  std::pair<int, long long> mejorBajada_{0, 0};
  long long pasoMejorBajada_ = 0;
  // The best state's repeats whose group has a day without their subject
  // (the measurer's last measure was of it when it was taken).
  int evitablesMejor_ = 0;
  std::vector<int> evitables_;
};

// The rings gathered and the timetable checked: false when a ring is
// unplaced, and nothing else is done.
bool BusquedaMejora::Prepara() {
  const std::int8_t sueltos[4] = {gPonderacionHasta, gAlternanciaHasta, gContiguidadHasta, gPreferenciasHasta};
  std::copy(std::begin(sueltos), std::end(sueltos), niveles_);
  anillos_.Reune();
  for (int k = 0; k < anillos_.Cuenta(); ++k) {
    if (!anillos_.Colocado(k)) return false;
    if (!anillos_[k].fijo) movibles_.push_back(k);
  }
  candidatos_.assign(static_cast<std::size_t>(gRanurasMax) + 1, -1);
  historia_.assign(static_cast<std::size_t>(std::max(opciones_.historia, 1)), 0);
  return true;
}

bool BusquedaMejora::DebeParar() {
  if (gEstadoGeneracion == kSaltar) gEstadoGeneracion = kEnMarcha;
  parado_ = parado_ || gEstadoGeneracion != kEnMarcha;
  return parado_;
}

bool BusquedaMejora::FueraDeLimite() const {
  if (opciones_.limitePasos > 0 && progreso_.pasos >= opciones_.limitePasos) return true;
  return opciones_.limiteMs > 0 && RelojGeneracion() - inicio_ >= opciones_.limiteMs;
}

// Equal or better than now, or than the state a history's length ago.
bool BusquedaMejora::Acepta(long long penalizacion) {
  if (penalizacion <= progreso_.penalizacion) return true;
  if (opciones_.historia <= 0) return false;
  return penalizacion <= historia_[static_cast<std::size_t>(progreso_.pasos % opciones_.historia)];
}

void BusquedaMejora::AnotaEstado(CalidadHorario calidad, long long penalizacion) {
  progreso_.penalizacion = penalizacion;
  incumplidosMinimo_ = std::min(incumplidosMinimo_, calidad.deseosHuecosIncumplidos);
  if (Orden(calidad, penalizacion) < mejorBajada_) {
    mejorBajada_ = Orden(calidad, penalizacion);
    pasoMejorBajada_ = progreso_.pasos;
  }
  if (Orden(calidad, penalizacion) < Orden(progreso_.mejor, progreso_.penalizacionMejor)) {
    progreso_.penalizacionMejor = penalizacion;
    progreso_.mejor = calidad;
    fotoMejor_ = anillos_.Toma();
    RepeticionesEvitables(evitables_);
    evitablesMejor_ = static_cast<int>(evitables_.size());
  }
  progreso_.actual = std::move(calidad);
}

// The exchange just made measured, and kept or taken back.
void BusquedaMejora::Juzga() {
  ++progreso_.intercambios;
  progreso_.inserciones += insertado_ ? 1 : 0;
  progreso_.aRepeticiones += repetida_ >= 0 ? 1 : 0;
  CalidadHorario calidad = medidor_->Mide();
  const long long penalizacion = PenalizacionCalidad(calidad, opciones_.pesos);
  const bool rompeDeseos = calidad.deseosHuecosIncumplidos > incumplidosMinimo_;
  if (!rompeDeseos && Acepta(penalizacion)) {
    ++progreso_.aceptados;
    progreso_.aRepeticionesAceptadas += repetida_ >= 0 ? 1 : 0;
    medidoAlDia_ = true;
    AnotaEstado(std::move(calidad), penalizacion);
    return;
  }
  ++(rompeDeseos ? progreso_.porDeseos : progreso_.peores);
  medidoAlDia_ = false;
  if (insertado_)
    insercion_.Deshaz();
  else
    kempe_.Deshaz();
}

void BusquedaMejora::CuentaFallo(FinIntercambio fin) {
  switch (fin) {
    case FinIntercambio::NoCierra:
      ++progreso_.sinCierre;
      return;
    case FinIntercambio::Larga:
      ++progreso_.largas;
      return;
    case FinIntercambio::Rechazado:
      ++progreso_.rechazados;
      return;
    case FinIntercambio::Hecho:
      return;
  }
}

// The candidate slots of ring b on the day it stands on, first in the list;
// how many.
int BusquedaMejora::CandidatosDelDia(int b, int n) {
  const int medias = gen::MediasDia();
  const int dia = anillos_.Ranura(b) / medias;
  const auto fin = std::partition(candidatos_.begin(), candidatos_.begin() + n,
                                  [&](int s) { return s / medias == dia; });
  return static_cast<int>(fin - candidatos_.begin());
}

// The ring of a session that repeats its subject in its group's day, for
// one step in opciones_.pasosPorRepeticion while the timetable has such repeats;
// else -1. The repeats are those of the timetable as it stands: after a
// move taken back, it is measured again first.
int BusquedaMejora::AnilloRepetido() {
  repetida_ = -1;
  if (opciones_.pasosPorRepeticion <= 0 || progreso_.actual.repeticionesDia == 0) return -1;
  if (azar_.Menor(opciones_.pasosPorRepeticion) != 0) return -1;
  if (!medidoAlDia_) medidor_->Mide();
  medidoAlDia_ = true;
  const std::vector<int>& repetidas = medidor_->Repetidas();
  if (repetidas.empty()) return -1;
  const int sesion = repetidas[static_cast<std::size_t>(azar_.Menor(static_cast<int>(repetidas.size())))];
  const int k = anillos_.De(sesion);
  if (k < 0 || anillos_[k].fijo) return -1;
  repetida_ = sesion;
  return k;
}

// The candidate slots on a day without a lesson of the session's group and
// subject, first in the list; how many. When every day has one, all n.
int BusquedaMejora::CandidatosSinLaAsignatura(int sesion, int n) {
  const int medias = gen::MediasDia();
  const auto fin = std::partition(candidatos_.begin(), candidatos_.begin() + n,
                                  [&](int s) { return medidor_->LeccionesDelDia(sesion, s / medias) == 0; });
  const int libres = static_cast<int>(fin - candidatos_.begin());
  return libres > 0 ? libres : n;
}

// One move drawn at random, kept or taken back: most often an exchange
// between two slots, else an insertion within the day; while there are
// repeats in the day, some exchanges move a repeat to another day.
void BusquedaMejora::Paso() {
  const int repetido = AnilloRepetido();
  const int b = repetido >= 0 ? repetido
                              : movibles_[static_cast<std::size_t>(azar_.Menor(static_cast<int>(movibles_.size())))];
  insertado_ = repetido < 0 && azar_.Menor(kPasosPorInsercion) == 0;
  int n = std::max(ListaCandidatos(anillos_[b].primera, candidatos_.data()), 0);
  if (insertado_) n = CandidatosDelDia(b, n);
  if (repetido >= 0) n = CandidatosSinLaAsignatura(repetida_, n);
  const int destino = n > 0 ? candidatos_[static_cast<std::size_t>(azar_.Menor(n))] : anillos_.Ranura(b);
  const int d = destino - anillos_.Ranura(b);
  const FinIntercambio fin = d == 0        ? FinIntercambio::NoCierra
                             : insertado_ ? insercion_.Inserta(b, destino)
                                          : kempe_.Intercambia(b, d);
  if (d == 0)
    ++progreso_.sinDestino;
  else if (fin == FinIntercambio::Hecho)
    Juzga();
  else
    CuentaFallo(fin);
  if (opciones_.historia > 0)
    historia_[static_cast<std::size_t>(progreso_.pasos % opciones_.historia)] = progreso_.penalizacion;
  ++progreso_.pasos;
}

bool BusquedaMejora::Estancada() const {
  const Estancamiento e = RehaceRepeticiones() ? kEstancadoConRepeticiones : kEstancadoAlAzar;
  const long long umbral = opciones_.pasosSinMejora > 0
                               ? opciones_.pasosSinMejora
                               : std::max(e.pasos, e.pasosPorAnillo * static_cast<long long>(movibles_.size()));
  return progreso_.pasos - pasoMejorBajada_ >= umbral;
}

// From the best state, a part of the movable rings taken out and put back
// by the end-game (completar.h), which judges every slot as this search
// does; then the search goes on from there, a new descent, its history
// forgotten. A part the end-game cannot put back whole in its steps, or put
// back breaking more hard gap limits than the best state, leaves the best
// state.
void BusquedaMejora::RehaceUnaParte() {
  ++progreso_.rehechos;
  pasoMejorBajada_ = progreso_.pasos;
  mejorBajada_ = {std::numeric_limits<int>::max(), std::numeric_limits<long long>::max()};
  anillos_.Restaura(fotoMejor_);
  if (!QuitaUnaParte() || parado_ || CuentaSesionesHorario().sinColocar > 0) {
    VuelveAlMejor();
    return;
  }
  CalidadHorario calidad = medidor_->Mide();
  medidoAlDia_ = true;
  if (calidad.deseosHuecosIncumplidos > incumplidosMinimo_) {
    VuelveAlMejor();
    return;
  }
  const long long penalizacion = PenalizacionCalidad(calidad, opciones_.pesos);
  AnotaEstado(std::move(calidad), penalizacion);
  std::fill(historia_.begin(), historia_.end(), penalizacion);
}

// The rings taken out and the end-game run on them; false when none was
// taken out. Parar before or during the end-game ends this search too.
bool BusquedaMejora::QuitaUnaParte() {
  std::vector<int> parte;
  EligeUnaParte(parte);
  int quitados = 0;
  for (const int b : parte) {
    if (!anillos_.Colocado(b)) continue;
    QuitaAnillo(anillos_[b].primera);
    ++quitados;
  }
  if (quitados == 0) return false;
  OpcionesCompletar completar;
  completar.semilla = static_cast<std::uint64_t>(azar_.Menor(kSemillasRehacer)) + 1;
  completar.limitePasos = kPasosRehacerPorAnillo * quitados;
  completar.limiteMs =
      opciones_.limiteMs > 0 ? std::max<std::int64_t>(1, opciones_.limiteMs - (RelojGeneracion() - inicio_)) : 0;
  // The end-game starts by setting the run going: a Parar that came while
  // the rings were taken out is heard first.
  if (DebeParar()) return true;
  const ResultadoCompletar hecho = Completa(completar);
  parado_ = parado_ || hecho.fin == FinCompletar::Parado;
  DebeParar();
  return true;
}

// The rings a remaking takes out of the best state, which the timetable is
// in (a ring may be listed twice): aimed at its repeats while it has some,
// else a share drawn at random.
void BusquedaMejora::EligeUnaParte(std::vector<int>& parte) {
  ParteDeRepeticiones(parte);
  const int alAzar = parte.empty() ? std::max(2, static_cast<int>(movibles_.size()) * kRehechosPorCien / 100)
                                   : kRehechosAlAzarJuntoARepeticiones;
  for (int k = 0; k < alAzar; ++k)
    parte.push_back(movibles_[static_cast<std::size_t>(azar_.Menor(static_cast<int>(movibles_.size())))]);
}

// For repeats drawn at random: the rings of the repeat's group on its day
// and on a day drawn among those without a lesson of its subject.
void BusquedaMejora::ParteDeRepeticiones(std::vector<int>& parte) {
  if (!RehaceRepeticiones()) return;
  medidor_->Mide();
  RepeticionesEvitables(evitables_);
  if (evitables_.empty()) return;
  const int medias = gen::MediasDia();
  std::vector<int> diasSin;
  for (int i = 0; i < opciones_.repeticionesRehechas; ++i) {
    const int sesion = evitables_[static_cast<std::size_t>(azar_.Menor(static_cast<int>(evitables_.size())))];
    const int grupo = GrupSesion(gSesiones[sesion]);
    AnillosDelGrupoEnElDia(grupo, gSesiones[sesion].posicion / medias, parte);
    diasSin.clear();
    for (int dia = 0; dia < gen::Dias(); ++dia)
      if (medidor_->LeccionesDelDia(sesion, dia) == 0) diasSin.push_back(dia);
    if (!diasSin.empty())
      AnillosDelGrupoEnElDia(grupo, diasSin[static_cast<std::size_t>(azar_.Menor(static_cast<int>(diasSin.size())))],
                             parte);
  }
}

// The repeats of the timetable the measurer last measured whose group has a
// day without a lesson of their subject: a repeat of a subject that meets
// the group every day cannot end, and remaking its days is time lost.
void BusquedaMejora::RepeticionesEvitables(std::vector<int>& evitables) const {
  evitables.clear();
  for (const int sesion : medidor_->Repetidas())
    for (int dia = 0; dia < gen::Dias(); ++dia)
      if (medidor_->LeccionesDelDia(sesion, dia) == 0) {
        evitables.push_back(sesion);
        break;
      }
}

// The rings that may move and hold the group at some half-slot of the day.
void BusquedaMejora::AnillosDelGrupoEnElDia(int grupo, int dia, std::vector<int>& parte) const {
  std::int32_t* const ocupacion = gen::Ocupacion(gen::GrupoEnUso(grupo));
  const int medias = gen::MediasDia();
  for (int capa = 0; ocupacion && capa < gCapasOcupacion; ++capa)
    for (int t = dia * medias; t < (dia + 1) * medias; ++t) {
      const int ocupante = gen::Ocupante(ocupacion, gCapasOcupacion, capa, t);
      const int k = ocupante < 0 ? -1 : anillos_.De(ocupante);
      if (k >= 0 && !anillos_[k].fijo) parte.push_back(k);
    }
}

// The best state again, as a part that could not be remade leaves it.
void BusquedaMejora::VuelveAlMejor() {
  ++progreso_.rehechosFallidos;
  anillos_.Restaura(fotoMejor_);
  medidoAlDia_ = false;
  progreso_.actual = progreso_.mejor;
  progreso_.penalizacion = progreso_.penalizacionMejor;
  std::fill(historia_.begin(), historia_.end(), progreso_.penalizacion);
}

void BusquedaMejora::Avisa(bool siempre) {
  const std::int64_t ahora = RelojGeneracion();
  progreso_.ms = ahora - inicio_;
  progreso_.evaluaciones = gEvaluacionesCasilla - evaluacionesInicio_;
  if (!aviso_ || (!siempre && ahora - ultimoAviso_ < kMsEntreBombeos)) return;
  ultimoAviso_ = ahora;
  aviso_(progreso_);
}

ResultadoMejorar BusquedaMejora::Ejecuta() {
  inicio_ = ultimoAviso_ = RelojGeneracion();
  evaluacionesInicio_ = gEvaluacionesCasilla;
  const AmbitoDatos datosQuietos;
  const AmbitoBusqueda ambito;
  const bool completo = Prepara();
  progreso_.inicio = progreso_.actual = progreso_.mejor = MideCalidadHorario();
  progreso_.penalizacionInicio = progreso_.penalizacion = progreso_.penalizacionMejor =
      PenalizacionCalidad(progreso_.inicio, opciones_.pesos);
  if (!completo) return {FinMejorar::Incompleto, progreso_};
  if (movibles_.empty()) return {FinMejorar::SinAnillos, progreso_};
  medidor_.emplace();
  std::fill(historia_.begin(), historia_.end(), progreso_.penalizacion);
  incumplidosMinimo_ = progreso_.inicio.deseosHuecosIncumplidos;
  fotoMejor_ = anillos_.Toma();
  mejorBajada_ = Orden(progreso_.inicio, progreso_.penalizacion);
  medidor_->Mide();
  RepeticionesEvitables(evitables_);
  evitablesMejor_ = static_cast<int>(evitables_.size());
  while (!DeseosCumplidos() && !DebeParar() && !FueraDeLimite()) {
    if (Estancada()) RehaceUnaParte();
    Paso();
    // The evaluations pump the dialog's events, but a run of steps whose
    // chains all stop at a fixed ring evaluates nothing.
    MuestraMemoria();
    Avisa(false);
  }
  if (Orden(progreso_.actual, progreso_.penalizacion) > Orden(progreso_.mejor, progreso_.penalizacionMejor)) {
    anillos_.Restaura(fotoMejor_);
    progreso_.actual = progreso_.mejor;
    progreso_.penalizacion = progreso_.penalizacionMejor;
  }
  LimpiaMarcasDePrueba();
  Avisa(true);
  return {Fin(), progreso_};
}

}  // namespace mejorar
}  // namespace

long long PenalizacionCalidad(const CalidadHorario& c, const PesosMejorar& p) {
  using mejorar::kCentesimas;
  const std::pair<long long, long long> terminos[] = {
      {c.huecosProfes, p.huecoProfe * kCentesimas},
      {c.huecosGrupos, p.huecoGrupo * kCentesimas},
      {c.repeticionesDia, p.repeticionDia * kCentesimas},
      {c.diasUnaClase, p.diaUnaClase * kCentesimas},
      {c.ultimaHora, p.ultimaHora * kCentesimas},
      {c.horasNoPreferidas, p.horaNoPreferida * kCentesimas},
      {c.horasProhibidas, p.horaProhibida * kCentesimas},
      {c.deseosHuecosIncumplidos, p.deseoObligatorio * kCentesimas},
      {c.penalizacionReparto, p.repartoPorCien},
      {c.penalizacionHuecos, p.huecoSobreDeseoPorCien},
  };
  long long suma = 0;
  for (const auto& [cifra, peso] : terminos) suma += cifra * peso;
  return suma / kCentesimas;
}

ResultadoMejorar Mejora(const OpcionesMejorar& opciones, const AvisoMejorar& aviso) {
  const AjustesBusquedaFinal ajustes;
  gEstadoGeneracion = kEnMarcha;
  SiembraAzar(opciones.semilla);
  mejorar::BusquedaMejora busqueda(opciones, aviso);
  return busqueda.Ejecuta();
}

bool IncumpleDeseosObligatorios() {
  if (!HayDeseoObligatorio() || CuentaSesionesHorario().sinColocar > 0) return false;
  return MideCalidadHorario().deseosHuecosIncumplidos > 0;
}

ResultadoMejorar ReparaDeseosObligatorios(std::uint64_t semilla, std::int64_t limiteMs, const PesosMejorar& pesos,
                                          const AvisoMejorar& aviso) {
  OpcionesMejorar opciones;
  opciones.semilla = semilla;
  opciones.limiteMs = limiteMs;
  opciones.pesos = pesos;
  opciones.hastaCumplirDeseos = true;
  return Mejora(opciones, aviso);
}

const char* NombreFinMejorar(FinMejorar fin) {
  switch (fin) {
    case FinMejorar::Limite:
      return platform::cp1252("límite");
    case FinMejorar::Parado:
      return "parado";
    case FinMejorar::Incompleto:
      return "incompleto";
    case FinMejorar::DeseosCumplidos:
      return "deseos cumplidos";
    case FinMejorar::SinAnillos:
      break;
  }
  return "sin anillos";
}
