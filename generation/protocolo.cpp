#include "generation/protocolo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/anillos.h"
#include "engine/modelo.h"
#include "engine/pruebas.h"
#include "generation/ajustes.h"
#include "generation/asistente_presets.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/completar.h"
#include "generation/completar_busquedas.h"
#include "generation/descripcion.h"
#include "generation/dialogo.h"
#include "generation/evaluacion.h"
#include "generation/mejorar.h"
#include "generation/paralelo.h"
#include "generation/pesos_mejorar.h"
#include "generation/tablas_generador.h"

namespace {

using Fuerza = EleccionAsistente::Fuerza;

constexpr double kMsPorSegundoProtocolo = 1000;
constexpr double kMsPorDia = 86400 * kMsPorSegundoProtocolo;
constexpr std::int64_t kMsPorMinuto = 60 * 1000;
constexpr std::int64_t kRelojParado = -1;
constexpr std::int64_t kMsSinLimite = std::numeric_limits<std::int64_t>::max();
// Every pause of a run is at a lower ring than the one before, so a run
// never needs more resumptions than there are sessions.
constexpr int kMaxReanudaciones = gMaxSesiones;
constexpr const char* kPonerTodas = "PonerTodas";
constexpr const char* kPonerNoColocadas = "PonerNoColocadas";
constexpr const char* kCompletar = "Completar";
constexpr const char* kDeseos = "Deseos";
// The first cycle of the wizard's choices, then the strongest alone.
constexpr Fuerza kPrimerCiclo[] = {Fuerza::Media1, Fuerza::Media2, Fuerza::Alta};
constexpr Fuerza kCiclosSiguientes[] = {Fuerza::Alta};

// ---- the search settings ----

// The settings that the dialog and the wizard set, as one tuple of the
// globals (the weights apart: an array).
auto Ajustes() {
  return std::tie(gPotencia, gPonderacionDesde, gPonderacionHasta, gAlternanciaDesde, gAlternanciaHasta,
                  gContiguidadDesde, gContiguidadHasta, gPreferenciasDesde, gPreferenciasHasta, gProhibiciones,
                  gMostrarCambios, gPonderacionAlta, gCambioEdificioCortes, gMinimoSesiones, gMinutosPorSesion,
                  gSegundosParada, gGeneracionAvanzada);
}
using ValoresAjustes = decltype(std::apply([](auto&... v) { return std::tuple(v...); }, Ajustes()));

// The settings the program starts with. The globals are constant-initialised,
// so they hold their initial values while this is read, during the dynamic
// initialisation of this file.
const ValoresAjustes kAjustesIniciales = Ajustes();

void FijaPesos(const std::array<int, kNumPesosGen>& pesos) { std::copy(pesos.begin(), pesos.end(), gPesosGen); }

// Puts the settings back as they were when it was made.
class AjustesGuardados {
 public:
  AjustesGuardados() { std::copy(std::begin(gPesosGen), std::end(gPesosGen), pesos_.begin()); }
  ~AjustesGuardados() {
    Ajustes() = valores_;
    FijaPesos(pesos_);
    gIniciosMediaHora = mediaHora_;
  }
  AjustesGuardados(const AjustesGuardados&) = delete;
  AjustesGuardados& operator=(const AjustesGuardados&) = delete;

 private:
  ValoresAjustes valores_ = Ajustes();
  std::array<int, kNumPesosGen> pesos_{};
  int mediaHora_ = gIniciosMediaHora;
};

void FijaAjustesIniciales() {
  Ajustes() = kAjustesIniciales;
  FijaPesos(kPesosGenPorDefecto);
}

// What the wizard's choice, applied to the generation dialog, leaves in the
// settings once the dialog is read: the options it checks whatever the
// choice ("Mostrar cambios." unchecked), then the choice's own preset. The
// conditions stay as they were unless the choice sets them all to No.
void FijaEleccion(Fuerza fuerza) {
  gMostrarCambios = 0;
  gPonderacionAlta = kPonderacionCualquiera;
  gIniciosMediaHora = 0;
  gCambioEdificioCortes = 0;
  gMinimoSesiones = 1;
  const PresetAsistente& preset = Preset(fuerza);
  if (preset.condicionesNo) {
    for (std::int8_t* nivel : {&gPonderacionDesde, &gPonderacionHasta, &gAlternanciaDesde, &gAlternanciaHasta,
                               &gContiguidadDesde, &gContiguidadHasta, &gPreferenciasDesde, &gPreferenciasHasta})
      *nivel = 0;
    gProhibiciones = 0;
  }
  gMinutosPorSesion = preset.minutosPorSesion;
  gSegundosParada = preset.segundosParada;
  gPotencia = static_cast<std::int8_t>(preset.potencia);
  gGeneracionAvanzada = preset.avanzada ? 1 : 0;
  FijaPesos(preset.pesos);
}

// ---- the timetable ----

int Ultima() { return gSesiones ? std::min(gUltimaSesion, gMaxSesiones - 1) : -1; }

// Visits every ring once, at its lowest index: the member that links forward
// to the ring's last in the session list's layout. (The first member by
// segment offset is no ring id: members of a connected ring tie there, and
// each may answer itself.) visita(index, placed, real members).
template <typename F>
void CadaAnillo(F visita) {
  for (int i = 0; i <= Ultima(); ++i) {
    if (gSesiones[i].siguiente < i) continue;
    bool colocado = false;
    int miembros = 0;
    RecorreAnillo(i, [&](int, const TSesion& m) {
      if (!EsMiembroReal(m)) return true;
      ++miembros;
      colocado = colocado || m.posicion >= 0;
      return true;
    });
    if (miembros > 0) visita(i, colocado, miembros);
  }
}

// Rings with a placed real member.
int AnillosColocados() {
  int n = 0;
  CadaAnillo([&n](int, bool colocado, int) { n += colocado ? 1 : 0; });
  return n;
}

std::string NombreAnillo(int i, int miembros) {
  char texto[kTamDescripcion];
  return std::string(DescribeSesion(gSesiones[i], texto)) + " (" + std::to_string(miembros) + " miembros)";
}

std::vector<std::string> AnillosSinColocar() {
  std::vector<std::string> nombres;
  CadaAnillo([&nombres](int i, bool colocado, int miembros) {
    if (!colocado) nombres.push_back(NombreAnillo(i, miembros));
  });
  return nombres;
}

long VecesSinColocar(const FaseProtocolo& fase, const std::string& nombre) {
  return std::count(fase.anillosSinColocar.begin(), fase.anillosSinColocar.end(), nombre);
}

// The rings unplaced at the end, each with the first phase from which as
// many rings of its name stayed unplaced after every phase.
std::vector<AnilloSinColocar> SinColocarAlFinal(const std::vector<FaseProtocolo>& fases) {
  if (fases.empty()) return {};
  std::map<std::string, long> finales;
  for (const std::string& nombre : fases.back().anillosSinColocar) ++finales[nombre];
  std::vector<AnilloSinColocar> anillos;
  for (const auto& [nombre, cuantos] : finales) {
    std::size_t desde = fases.size() - 1;
    while (desde > 0 && VecesSinColocar(fases[desde - 1], nombre) >= cuantos) --desde;
    anillos.insert(anillos.end(), static_cast<std::size_t>(cuantos), {nombre, fases[desde].nombre});
  }
  return anillos;
}

// ---- the dialog ----

// The computing time in milliseconds of the generation clock. A limit the
// clock cannot count is as good as none; one that is no number of seconds
// above 0 leaves no time.
std::int64_t MsDeLimite(double segundos) {
  const double ms = segundos * kMsPorSegundoProtocolo;
  if (!(ms > 0)) return 0;
  if (ms >= static_cast<double>(kMsSinLimite)) return kMsSinLimite;
  return static_cast<std::int64_t>(ms);
}

// The generation dialog without a window: it notes the end of a run and does,
// at every pump of events, what the dialog's timer does while a ring is
// searched: Parar when the computing time is over or the caller asks to
// stop, Saltar when the session has passed its time limit.
class DialogoProtocolo : public DialogoSinVentana {
 public:
  DialogoProtocolo(double limiteSegundos, std::function<bool()> parar)
      : inicio_(RelojGeneracion()),
        limite_(MsDeLimite(limiteSegundos)),
        parar_(std::move(parar)) {}

  void Empieza() { termino_ = false; }
  bool Termino() const { return termino_; }
  bool SinTiempo() const { return MsRestantes() <= 0; }
  std::int64_t MsRestantes() const { return limite_ - (RelojGeneracion() - inicio_); }
  // Once asked to stop, it stays stopped.
  bool Parado() {
    parado_ = parado_ || (parar_ && parar_());
    return parado_;
  }
  bool Detenido() { return Parado() || SinTiempo(); }

  void MuestraBotones(Botones botones) override { termino_ = termino_ || botones == Botones::Fin; }
  void RelojSesion(bool enMarcha) override { sesionDesde_ = enMarcha ? RelojGeneracion() : kRelojParado; }
  // Never 0, which would mean that no failure pause is pending.
  double RelojTotal() override { return static_cast<double>(RelojGeneracion() - inicio_ + 1) / kMsPorDia; }
  void ProcesaMensajes() override {
    if (Detenido()) {
      ParaGeneracion();
      return;
    }
    if (gMinutosPorSesion > 0 && sesionDesde_ != kRelojParado &&
        RelojGeneracion() - sesionDesde_ > gMinutosPorSesion * kMsPorMinuto)
      gEstadoGeneracion = kSaltar;
  }

 private:
  std::int64_t inicio_, limite_;
  std::function<bool()> parar_;
  bool parado_ = false;
  std::int64_t sesionDesde_ = kRelojParado;
  bool termino_ = false;
};

// ---- the protocol ----

class Protocolo {
 public:
  Protocolo(const OpcionesProtocolo& opciones, const TrasFase& trasFase)
      : opciones_(opciones), trasFase_(trasFase), dialogo_(opciones.limiteSegundos, opciones.parar) {
    SiembraAzar(opciones.semilla);
    ReiniciaBombeo();
    resultado_.semilla = opciones.semilla;
  }

  ResultadoProtocolo Ejecuta() {
    if (!Fase(kPonerTodas, [this] { return PonerTodas(); })) return Termina(FinProtocolo::Rechazado);
    if (opciones_.soloPonerTodas) return Termina(FinProtocolo::PrimeraFase);
    for (bool primero = true;; primero = false) {
      if (const std::optional<FinProtocolo> fin = Acabado()) return Termina(*fin);
      if (!primero && opciones_.completar) return UnaFase(kCompletar, [this] { return Completar(); });
      const int antes = SinColocar();
      if (!Ciclo(primero)) return Termina(FinProtocolo::Rechazado);
      if (!Completo() && FasesHechas()) return Termina(FinProtocolo::Fases);
      if (!Completo() && !dialogo_.Detenido() && SinColocar() >= antes && !opciones_.completar)
        return Termina(FinProtocolo::SinProgreso);
    }
  }

  ResultadoProtocolo SoloPonerNoColocadas(Fuerza fuerza) {
    return UnaFase(NombreEleccion(fuerza), [this, fuerza] { return PonerNoColocadas(fuerza); });
  }

  ResultadoProtocolo SoloCompletar() {
    return UnaFase(kCompletar, [this] { return Completar(); });
  }

  ResultadoProtocolo PonerTodasYCompletar() {
    if (!Fase(kPonerTodas, [this] { return PonerTodas(); })) return Termina(FinProtocolo::Rechazado);
    if (const std::optional<FinProtocolo> fin = Acabado()) return Termina(*fin);
    return SoloCompletar();
  }

 private:
  bool Completo() const { return SinColocar() == 0; }
  bool FasesHechas() const {
    return opciones_.fases > 0 && resultado_.fases.size() >= static_cast<std::size_t>(opciones_.fases);
  }
  int SinColocar() const { return resultado_.SinColocar(); }

  // How the run has ended, when it has.
  std::optional<FinProtocolo> Acabado() {
    if (Completo()) return FinProtocolo::Completo;
    if (dialogo_.Parado()) return FinProtocolo::Parado;
    if (dialogo_.SinTiempo()) return FinProtocolo::Limite;
    if (FasesHechas()) return FinProtocolo::Fases;
    return std::nullopt;
  }

  // One phase, the last of the run.
  template <typename Corre>
  ResultadoProtocolo UnaFase(std::string nombre, Corre corre) {
    if (!Fase(std::move(nombre), corre)) return Termina(FinProtocolo::Rechazado);
    return Termina(Acabado().value_or(opciones_.completar ? FinProtocolo::SinProgreso : FinProtocolo::Fases));
  }

  // One cycle of the wizard's choices; false when a phase could not start.
  bool Ciclo(bool primero) {
    const std::span<const Fuerza> fuerzas = primero ? std::span<const Fuerza>(kPrimerCiclo) : kCiclosSiguientes;
    ++vueltas_;
    for (Fuerza f : fuerzas) {
      if (Completo() || dialogo_.Detenido() || FasesHechas()) return true;
      std::string nombre = NombreEleccion(f);
      if (!primero) nombre += " " + std::to_string(vueltas_);
      if (!Fase(std::move(nombre), [this, f] { return PonerNoColocadas(f); })) return false;
    }
    return true;
  }

  // Runs one phase and notes what it did; false when it could not start.
  template <typename Corre>
  bool Fase(std::string nombre, Corre corre) {
    const int anillos = AnillosColocados();
    const long long evaluaciones = gEvaluacionesCasilla;
    const std::int64_t desde = RelojGeneracion();
    const bool empezo = corre();
    FaseProtocolo fase;
    fase.nombre = std::move(nombre);
    fase.segundos = static_cast<double>(RelojGeneracion() - desde) / kMsPorSegundoProtocolo;
    fase.evaluaciones = gEvaluacionesCasilla - evaluaciones;
    fase.anillosColocados = AnillosColocados() - anillos;
    resultado_.sesiones = SesionesReales();
    fase.sinColocar = CuentaSinColocar();
    fase.anillosSinColocar = AnillosSinColocar();
    resultado_.fases.push_back(std::move(fase));
    if (trasFase_) trasFase_(resultado_.fases.back());
    return empezo;
  }

  // What the generation entry, the dialog's creation and Generar do before
  // a fresh run. The feasibility warnings of "PonerTodas" ask first whether
  // to make them (OpcionesProtocolo::comprobaciones).
  void Prepara(const char* modo) {
    ReiniciaCachesMinimo();
    gModoGeneracion = modo;
    gSesionEnCurso = kSinPosicion;
    gPruebasCompletas = opciones_.comprobaciones && gModoGeneracion == kPonerTodas ? 1 : 0;
    gEstadoGeneracion = kEnMarcha;
    gMemoriaBusqueda = 0;
    gPasadaRepaso = 0;
    gCursorSesion = gCursorInicio = gUltimaSesion;
    gTiempoFallo = 0;
    gParadoPorUsuario = 0;
    dialogo_.Empieza();
  }

  bool PonerTodas() {
    FijaAjustesIniciales();
    Prepara(kPonerTodas);
    if (IniciaPonerTodas() != InicioPonerTodas::kHecho) return false;
    Reanuda(BuclePonerTodas);
    return true;
  }

  bool PonerNoColocadas(Fuerza fuerza) {
    FijaEleccion(fuerza);
    Prepara(kPonerNoColocadas);
    if (!ReorganizaSistema()) return false;
    BuclePonerNoColocadas();
    Reanuda(BuclePonerNoColocadas);
    return true;
  }

  // The end-game at the strongest choice's settings, which the protocol's
  // last phase leaves in force, in the time left.
  bool Completar() {
    FijaEleccion(Fuerza::Alta);
    Prepara(kPonerNoColocadas);
    if (!ReorganizaSistema()) return false;
    if (dialogo_.Detenido()) return true;
    OpcionesCompletar completar;
    completar.semilla = opciones_.semilla;
    completar.limiteMs = dialogo_.MsRestantes();
    const int busquedas = opciones_.busquedasCompletar;
    if (busquedas <= 1) {
      // In a search of several, its steps go to the parent, which takes of
      // the complete searches the one of fewest steps (paralelo.h).
      Completa(completar, [this](const ProgresoCompletar& p) {
        PublicaAvance(p.pasos);
        if (opciones_.avisoCompletar) opciones_.avisoCompletar(p);
      });
      return true;
    }
    const ResultadoCompletarBusquedas r = CompletaEnBusquedas(
        completar, busquedas, [this] { return !dialogo_.Parado(); }, opciones_.avisoCompletar,
        opciones_.alBajarCompletar);
    if (r.busquedas.hay) resultado_.semilla = SemillaQueRepite(r, completar.semilla);
    return true;
  }

  // Generar pressed by the dialog's timer at every failure pause, until the
  // run ends or stops in a way the timer does not resume (Parar, the
  // computing-time limit).
  void Reanuda(void (*bucle)()) {
    for (int k = 0; k < kMaxReanudaciones && !dialogo_.Termino(); ++k) {
      if (gParadoPorUsuario || gTiempoFallo == 0) return;
      gTiempoFallo = 0;
      gEstadoGeneracion = kParar;
      gCursorSesion = gCursorInicio;
      bucle();
    }
  }

  // The placement does not keep the teachers' hard gap limits: a complete
  // timetable that breaks one goes on into Mejorar until they hold, in the
  // time left and at most Mejorar's own limit.
  void ReparaDeseos() {
    if (dialogo_.Detenido() || !IncumpleDeseosObligatorios()) return;
    const std::int64_t limite =
        std::min(dialogo_.MsRestantes(), static_cast<std::int64_t>(gSegundosMejorar * kMsPorSegundoProtocolo));
    Fase(kDeseos, [this, limite] {
      ReparaDeseosObligatorios(opciones_.semilla, limite, gPesosMejorar);
      return true;
    });
  }

  ResultadoProtocolo Termina(FinProtocolo fin) {
    if (fin == FinProtocolo::Completo) ReparaDeseos();
    resultado_.fin = fin;
    resultado_.sinColocar = SinColocarAlFinal(resultado_.fases);
    return std::move(resultado_);
  }

  const OpcionesProtocolo& opciones_;
  const TrasFase& trasFase_;
  DialogoProtocolo dialogo_;
  DialogoInstalado instalado_{dialogo_};
  ResultadoProtocolo resultado_;
  int vueltas_ = 0;
};

}  // namespace

double FaseProtocolo::EvaluacionesPorSegundo() const {
  return segundos > 0 ? static_cast<double>(evaluaciones) / segundos : 0;
}

ResultadoProtocolo EjecutaProtocolo(const OpcionesProtocolo& opciones, const TrasFase& trasFase) {
  const AjustesGuardados guardados;
  return Protocolo(opciones, trasFase).Ejecuta();
}

ResultadoProtocolo EjecutaPonerNoColocadas(Fuerza fuerza, const OpcionesProtocolo& opciones,
                                           const TrasFase& trasFase) {
  const AjustesGuardados guardados;
  return Protocolo(opciones, trasFase).SoloPonerNoColocadas(fuerza);
}

ResultadoProtocolo EjecutaCompletar(const OpcionesProtocolo& opciones, const TrasFase& trasFase) {
  const AjustesGuardados guardados;
  return Protocolo(opciones, trasFase).SoloCompletar();
}

ResultadoProtocolo EjecutaPonerTodasYCompletar(const OpcionesProtocolo& opciones, const TrasFase& trasFase) {
  const AjustesGuardados guardados;
  return Protocolo(opciones, trasFase).PonerTodasYCompletar();
}

int SesionesReales() {
  int n = 0;
  for (int i = 0; i <= Ultima(); ++i) n += EsMiembroReal(gSesiones[i]) ? 1 : 0;
  return n;
}

const char* NombreFin(FinProtocolo fin) {
  static constexpr const char* kNombres[] = {"completo",     "limite", "sin_progreso", "rechazado",
                                             "primera_fase", "fases",  "parado"};
  return kNombres[static_cast<int>(fin)];
}

const char* NombreEleccion(Fuerza fuerza) {
  static constexpr const char* kNombres[] = {"RBPrueba", "RBMedia1", "RBMedia2", "RBAlta"};
  return kNombres[static_cast<int>(fuerza)];
}
