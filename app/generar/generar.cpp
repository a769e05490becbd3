#include "app/generar/busquedas.h"
#include "app/generar/generar.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/calidad_horario.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/sesiones_horario.h"
#include "generation/bucles.h"
#include "generation/mejorar.h"
#include "generation/paralelo.h"
#include "generation/pesos_mejorar.h"
#include "generation/protocolo.h"
#include "generation/tablas_generador.h"
#include "generation/ventana_completar.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"
#include "platform/ui/consola.h"
#include "platform/ui/linea_orden.h"
#include "platform/ui/uihooks.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/config/carga_horario.h"
#include "shell/config/configuracion.h"

namespace {

using Reloj = std::chrono::steady_clock;

constexpr char kPrograma[] = "palvex-generar";
// The end-game reports every kMsEntreBombeos; the terminal gets a line a second.
constexpr std::chrono::seconds kEntreAvisos{1};
constexpr double kMsPorSegundo = 1000;

void Dice(const std::string& utf8) { linea_orden::Dice(kPrograma, utf8); }

// One field of the summary line: a blank, the prefix and the name, '=' and
// the value.
std::string CampoResumen(const std::string& prefijo, const char* nombre, int valor) {
  return " " + prefijo + nombre + "=" + std::to_string(valor);
}

// The figures of the wishes on the shape of the week, only when some wish is
// in force, so that a timetable without them keeps the line it had.
std::string CamposDeseos(const CalidadHorario& c, const std::string& prefijo) {
  if (!c.conDeseos) return {};
  const auto campo = [&prefijo](const char* nombre, int valor) { return CampoResumen(prefijo, nombre, valor); };
  return campo("sesiones_mismo_dia", c.sesionesMismoDia) + campo("penalizacion_reparto", c.penalizacionReparto) +
         campo("profes_sobre_deseo_semana", c.profesSobreDeseoSemana) +
         campo("profes_sobre_deseo_dia", c.profesSobreDeseoDia) + campo("penalizacion_huecos", c.penalizacionHuecos) +
         campo("deseos_huecos_incumplidos", c.deseosHuecosIncumplidos);
}

// The quality figures of a timetable as fields of the summary line, each
// name after the prefix.
std::string CamposCalidad(const CalidadHorario& c, const std::string& prefijo = "") {
  const auto campo = [&prefijo](const char* nombre, int valor) { return CampoResumen(prefijo, nombre, valor); };
  return campo("huecos_profes", c.huecosProfes) + " " + prefijo + "profes_con_mas_de_" + std::to_string(c.umbralHuecos) + "=" +
         std::to_string(c.profesSobreUmbral) + "/" + std::to_string(c.profesConClase) +
         campo("huecos_grupos", c.huecosGrupos) + campo("repeticiones_dia", c.repeticionesDia) +
         campo("dias_una_clase", c.diasUnaClase) + campo("ultima_hora", c.ultimaHora) +
         campo("horas_no_preferidas", c.horasNoPreferidas) + campo("horas_prohibidas", c.horasProhibidas) +
         CamposDeseos(c, prefijo);
}

std::string Utf8(const std::filesystem::path& ruta) { return ruta.string(); }

// A sentence of the command, then the reason the program gave, when it gave one.
std::string ConMotivo(const std::string& frase, const std::string& motivo) {
  return motivo.empty() ? frase : frase + " " + motivo;
}

// The model for the command's life, with the generator's tables.
struct Modelo : ModeloDeOrden {
  Modelo() { InstalaTablasGenerador(); }
  ~Modelo() {
    LiberaArraysNumerar();
    FijaTablasGenerador({});
  }
  Modelo(const Modelo&) = delete;
  Modelo& operator=(const Modelo&) = delete;
};

// ---- the files ----

bool MismoArchivo(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(platform::resolveNoCase(a), platform::resolveNoCase(b), error);
}

std::filesystem::path ConExtension(std::filesystem::path ruta, const char* extension) {
  return ruta.replace_extension(extension);
}

// Why an output could not be written, found before any work: the system's
// error (or the file layer's, for what is no file to replace), or none.
std::error_code ProblemaSalida(const std::filesystem::path& salida) {
  const std::filesystem::path destino = platform::resolveNoCase(salida);
  std::error_code error;
  if (std::filesystem::is_directory(destino, error)) return std::make_error_code(std::errc::is_a_directory);
  if (const std::error_code problema = platform::saveTargetProblem(destino)) return problema;
  const std::filesystem::path carpeta = destino.has_parent_path() ? destino.parent_path() : ".";
  if (!std::filesystem::exists(carpeta, error)) return std::make_error_code(std::errc::no_such_file_or_directory);
  if (!std::filesystem::is_directory(carpeta, error)) return std::make_error_code(std::errc::not_a_directory);
  if (::access(carpeta.c_str(), W_OK) != 0) return {errno, std::generic_category()};
  return {};
}

// ---- one search, in its child ----

class Busqueda {
 public:
  explicit Busqueda(const OpcionesGenerar& o) : o_(o) {}

  ResultadoProtocolo operator()(const OpcionesProtocolo& opciones) {
    prefijo_ = Prefijo(opciones);
    desde_ = Reloj::now();
    UiConsola ui(prefijo_);
    const platform::ScopedUi instalada(ui);
    OpcionesProtocolo p = opciones;
    p.avisoCompletar = [this](const ProgresoCompletar& progreso) { AvisaCompletar(progreso); };
    if (opciones.busquedasCompletar > 1)
      p.alBajarCompletar = [this, k = opciones.busquedasCompletar](int sinColocar) { AvisaBusquedas(k, sinColocar); };
    const TrasFase tras = [this](const FaseProtocolo& f) { AvisaFase(f); };
    return Corre(p, tras);
  }

 private:
  ResultadoProtocolo Corre(const OpcionesProtocolo& p, const TrasFase& tras) const {
    switch (o_.estrategia) {
      case Estrategia::PonerTodas: {
        OpcionesProtocolo primera = p;
        primera.soloPonerTodas = true;
        return EjecutaProtocolo(primera, tras);
      }
      case Estrategia::PonerNoColocadas:
        return EjecutaPonerNoColocadas(o_.fuerza, p, tras);
      case Estrategia::Completar:
        return EjecutaCompletar(p, tras);
      case Estrategia::PonerTodasYCompletar:
        return EjecutaPonerTodasYCompletar(p, tras);
      case Estrategia::Protocolo:
        break;
    }
    return EjecutaProtocolo(p, tras);
  }

  // Called as the phase ends, with the timetable it left.
  void AvisaFase(const FaseProtocolo& f) {
    cuentaCompletar_.reset();
    const SesionesHorario sesiones = CuentaSesionesHorario();
    std::fprintf(stderr, "%s%s: %d/%d colocadas (%.2f s)\n", prefijo_.c_str(), f.nombre.c_str(),
                 sesiones.Colocadas(), sesiones.total, f.segundos);
  }

  // In sessions of the timetable, as the window shows them; the count at the
  // first report of a phase stands for its start.
  void AvisaCompletar(const ProgresoCompletar& progreso) {
    if (!cuentaCompletar_) cuentaCompletar_.emplace(SesionesSinColocar());
    const ProgresoCompletar p = cuentaCompletar_->EnSesiones(progreso);
    if (Reloj::now() - ultimoAviso_ < kEntreAvisos) return;
    ultimoAviso_ = Reloj::now();
    std::fprintf(stderr, "%sCompletar: faltan %d (mejor %d), cadena %d, %.1f s\n", prefijo_.c_str(), p.sinColocar,
                 p.mejor, p.cadena, static_cast<double>(p.ms) / 1000);
  }

  // With several searches, while they run: the fewest sessions any has
  // left, as it falls (the first always, then at most once a second).
  void AvisaBusquedas(int busquedas, int sinColocar) {
    const Reloj::time_point ahora = Reloj::now();
    if (avisosBusquedas_++ > 0 && ahora - ultimoAviso_ < kEntreAvisos) return;
    ultimoAviso_ = ahora;
    std::fprintf(stderr, "%sCompletar: %d búsquedas a la vez, mejor: quedan %d, %.1f s\n", prefijo_.c_str(),
                 busquedas, sinColocar, std::chrono::duration<double>(ahora - desde_).count());
  }

  // The seeds whose work the lines report.
  static std::string Prefijo(const OpcionesProtocolo& o) {
    const std::string primera = std::to_string(o.semilla);
    if (o.busquedasCompletar <= 1) return "[semilla " + primera + "] ";
    return "[semillas " + primera + "-" + std::to_string(o.semilla + o.busquedasCompletar - 1) + "] ";
  }

  const OpcionesGenerar& o_;
  std::string prefijo_;
  Reloj::time_point desde_{};
  Reloj::time_point ultimoAviso_{};
  int avisosBusquedas_ = 0;
  std::optional<CuentaCompletar> cuentaCompletar_;
};

// ---- the run ----

class Generacion {
 public:
  explicit Generacion(const OpcionesGenerar& o) : o_(o), salida_(o.salida.value_or(SalidaPorDefecto(o.entrada))) {}

  int Ejecuta() {
    const platform::ScopedUi instalada(ui_);
    const Modelo modelo;
    if (!modelo.reservado) return kEntradaMala;
    if (!LeeEntrada() || !SalidaValida()) return kEntradaMala;
    ReconstruyeBloques();
    const int sesiones = CuentaSesionesHorario().total;
    const int k = o_.busquedas > 0 ? o_.busquedas : BusquedasPorDefecto();
    Dice("genera " + Utf8(o_.entrada) + " (" + std::to_string(sesiones) + " sesiones) con " + std::to_string(k) +
         (k == 1 ? " búsqueda" : " búsquedas") + " desde la semilla " + std::to_string(o_.semilla) +
         ", límite " + Numero(o_.limiteSegundos) + " s, estrategia " + o_.nombreEstrategia + ".");
    OpcionesProtocolo protocolo;
    protocolo.semilla = o_.semilla;
    protocolo.limiteSegundos = o_.limiteSegundos;
    protocolo.completar = true;
    const ProtocoloEnBusquedasHecho hecho = Genera(k, protocolo);
    for (const BusquedaFallida& f : hecho.busquedas.fallidas) Dice(platform::cp1252ToUtf8(DescribeFallo(f)));
    return Termina(hecho);
  }

 private:
  static std::string Numero(double v) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%g", v);
    return texto;
  }

  // With several searches and the end-game to run, every search runs to its
  // end, and of those that complete the one of fewest end-game steps wins:
  // the first seed and the number of searches decide the timetable. With
  // "PonerTodas" first, each search runs both phases from its own seed, so
  // that the winner's seed alone gives the same timetable; the end-game
  // alone runs from here, all its searches from the file's placements.
  ProtocoloEnBusquedasHecho Genera(int k, const OpcionesProtocolo& protocolo) const {
    if (k == 1 || o_.estrategia != Estrategia::Completar)
      return ProtocoloEnBusquedas(k, protocolo, Busqueda(o_), o_.estrategia == Estrategia::PonerTodasYCompletar);
    const Reloj::time_point desde = Reloj::now();
    OpcionesProtocolo final = protocolo;
    final.busquedasCompletar = k;
    const ResultadoProtocolo r = Busqueda(o_)(final);
    ProtocoloEnBusquedasHecho hecho;
    hecho.fin = FinDe(r);
    hecho.busquedas.hay = true;
    hecho.busquedas.semilla = r.semilla;
    hecho.busquedas.busquedas = k;
    hecho.busquedas.sinColocar = r.SinColocar();
    hecho.segundos = std::chrono::duration<double>(Reloj::now() - desde).count();
    return hecho;
  }

  bool LeeEntrada() {
    const std::string error = CargaEntradaDeComando(o_.entrada, ui_);
    if (!error.empty()) Dice(error);
    if (error.empty()) PonPesosDados();
    return error.empty();
  }

  // The weights --pesos names over those the settings file gave: Mejorar
  // uses them and the output's settings file keeps them.
  void PonPesosDados() const {
    for (std::size_t i = 0; i < kPesosEditables.size(); ++i)
      if (o_.pesos[i]) gPesosMejorar.*(kPesosEditables[i].campo) = *o_.pesos[i];
  }

  // The output's settings file, unless it is the input's own, which stays.
  std::optional<std::filesystem::path> ConfigSalida() const {
    const std::filesystem::path config = ConExtension(salida_, kExtensionConfig);
    if (MismoArchivo(config, ConExtension(o_.entrada, kExtensionConfig))) return std::nullopt;
    return config;
  }

  bool SalidaValida() const {
    for (const std::optional<std::filesystem::path>& archivo : {std::optional(salida_), ConfigSalida()}) {
      const std::error_code error = archivo ? ProblemaSalida(*archivo) : std::error_code();
      if (!error) continue;
      Dice(ConMotivo("no se puede escribir la salida «" + Utf8(*archivo) + "»; no se genera nada.",
                     MotivoNoSalvado(error)));
      return false;
    }
    return true;
  }

  int Termina(const ProtocoloEnBusquedasHecho& hecho) {
    const ResultadoBusquedas& r = hecho.busquedas;
    const FinDeBusqueda& fin = hecho.fin;
    if (!r.hay) {
      Dice("ninguna búsqueda dio un resultado; no se escribe nada.");
      return kIncompleto;
    }
    if (fin.fin == NombreFin(FinProtocolo::Rechazado)) {
      Dice("la generación no pudo empezar con los datos de «" + Utf8(o_.entrada) +
           "» (vea los mensajes anteriores); no se escribe nada.");
      return kEntradaMala;
    }
    const std::string mejora = MejoraResultado();
    if (!Escribe()) {
      Dice(ConMotivo("no se pudo escribir el resultado en «" + Utf8(salida_) + "»; no se escribe nada.",
                     ui_.TomaMotivo()));
      return kEntradaMala;
    }
    const SesionesHorario sesiones = CuentaSesionesHorario();
    const CalidadHorario calidad = MideCalidadHorario();
    std::printf("colocadas=%d/%d fase=\"%s\" fin=%s segundos=%.2f semilla=%llu busquedas=%d estrategia=%s "
                "salida=\"%s\"%s%s\n",
                sesiones.Colocadas(), sesiones.total, fin.fase.c_str(), fin.fin.c_str(), hecho.segundos,
                static_cast<unsigned long long>(r.semilla), r.busquedas, o_.nombreEstrategia.c_str(),
                Utf8(salida_).c_str(), CamposCalidad(calidad).c_str(), mejora.c_str());
    if (sesiones.sinColocar > 0) return kIncompleto;
    return DeseosCumplidos(calidad) ? kCompleto : kIncompleto;
  }

  // A hard gap wish is a rule that the placement does not keep: a timetable
  // that breaks one is no success, however complete.
  static bool DeseosCumplidos(const CalidadHorario& calidad) {
    if (calidad.deseosHuecosIncumplidos == 0) return true;
    Dice("todas las sesiones están colocadas, pero el horario incumple " +
         std::to_string(calidad.deseosHuecosIncumplidos) + " máximos de huecos obligatorios (profesores: " +
         platform::cp1252ToUtf8(ProfesConDeseoIncumplido(calidad)) +
         "); pruebe «--mejorar SEGUNDOS» o relaje esos máximos.");
    return false;
  }

  // "Mejorar" on a complete result, before it is written, from the first
  // seed: the fields it adds to the summary line ("" when it did not run).
  std::string MejoraResultado() const {
    if (o_.mejorarSegundos <= 0) return "";
    if (CuentaSesionesHorario().sinColocar > 0) {
      Dice("quedan sesiones sin colocar: no se mejora el horario.");
      return "";
    }
    Dice("mejora el horario durante " + Numero(o_.mejorarSegundos) + " s.");
    OpcionesMejorar opciones;
    opciones.semilla = o_.semilla;
    opciones.pesos = gPesosMejorar;
    opciones.limiteMs = std::llround(o_.mejorarSegundos * kMsPorSegundo);
    Reloj::time_point ultimo{};
    const ResultadoMejorar r = Mejora(opciones, [&ultimo](const ProgresoMejorar& p) {
      if (Reloj::now() - ultimo < kEntreAvisos) return;
      ultimo = Reloj::now();
      AvisaMejora(p);
    });
    AvisaMejora(r.progreso);
    AvisaMovimientos(r.progreso);
    return " mejora_segundos=" + Numero(static_cast<double>(r.progreso.ms) / kMsPorSegundo) +
           " mejora_pasos=" + std::to_string(r.progreso.pasos) + CamposCalidad(r.progreso.inicio, "antes_");
  }

  static void AvisaMejora(const ProgresoMejorar& p) {
    std::fprintf(stderr, "Mejorar: penalización %lld (al empezar %lld), huecos de profesores %d, repeticiones en el "
                 "día %d, %.1f s\n",
                 p.penalizacionMejor, p.penalizacionInicio, p.mejor.huecosProfes, p.mejor.repeticionesDia,
                 static_cast<double>(p.ms) / kMsPorSegundo);
  }

  // Where the run's steps went, by kind of move.
  static void AvisaMovimientos(const ProgresoMejorar& p) {
    std::fprintf(stderr, "Mejorar: %lld pasos, %lld movimientos (%lld inserciones, %lld a repeticiones), %lld "
                 "aceptados (%lld a repeticiones), %lld evaluaciones\n",
                 p.pasos, p.intercambios, p.inserciones, p.aRepeticiones, p.aceptados, p.aRepeticionesAceptadas,
                 p.evaluaciones);
  }

  // The timetable through the program's save, with its settings beside it
  // unless they are the input's own: both or neither.
  bool Escribe() {
    const bool conConfig = ConfigSalida().has_value();
    return SalvarArchivoHorarioEn(salida_, [conConfig](const std::filesystem::path& destino) {
      return conConfig ? ConfiguracionJunto(destino) : std::nullopt;
    });
  }

  const OpcionesGenerar& o_;
  std::filesystem::path salida_;
  UiComando ui_;
};

}  // namespace

int Generar(const OpcionesGenerar& opciones) { return Generacion(opciones).Ejecuta(); }

int GenerarDesdeLinea(std::span<const std::string_view> argumentos) {
  return linea_orden::Corre({kPrograma, kAyuda, kCompleto, kEntradaMala}, LeeOpciones(argumentos), Generar);
}
