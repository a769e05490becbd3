// The command line of palvex-generar, read into its options.
//
// LeeOpciones reads the arguments after the program's name: one timetable
// file and the options of kAyuda, each either as "--opcion VALOR" or as
// "--opcion=VALOR"; an option given twice takes its last value. It checks
// every value (a seed is a whole number, a limit or the time of --mejorar a
// number of seconds above 0 and at most kMaxLimiteSegundos, the searches 1 to kMaxBusquedas, a
// strategy one of the names of kAyuda, the weights of --pesos names of
// generation/pesos_mejorar.h with whole numbers 0 to kMaxPesoMejorar)
// and refuses with one Spanish sentence (UTF-8) that names what is wrong.
// It never looks at the disk: whether the files can be read and written is
// the run's to find out.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "generation/asistente_presets.h"
#include "generation/pesos_mejorar.h"

enum class Estrategia {
  PonerTodasYCompletar,  // "PonerTodas", then the end-game in the time left
  Protocolo,         // "PonerTodas", the wizard's choices, then the end-game
  PonerTodas,        // "PonerTodas" at the settings the program starts with
  PonerNoColocadas,  // "PonerNoColocadas" once at a choice of the wizard
  Completar,         // the end-game alone, on the placements the file holds
};

inline constexpr double kLimitePorDefecto = 120;
// A week: a run left over a long weekend fits, and a number typed with too
// many digits is refused rather than read as a limit the clock cannot count.
inline constexpr int kMaxLimiteSegundos = 7 * 24 * 60 * 60;

struct OpcionesGenerar {
  std::filesystem::path entrada;
  std::optional<std::filesystem::path> salida;  // none: SalidaPorDefecto(entrada)
  std::uint64_t semilla = 1;
  double limiteSegundos = kLimitePorDefecto;
  int busquedas = 0;  // 0: one per core (generation/paralelo.h)
  // Without --protocolo or --estrategia: "PonerTodas" and the end-game,
  // which on tight schools completes far sooner than the wizard's choices.
  Estrategia estrategia = Estrategia::PonerTodasYCompletar;
  // The choice of "PonerNoColocadas": by default the wizard's own.
  EleccionAsistente::Fuerza fuerza = EleccionAsistente{}.fuerza;
  std::string nombreEstrategia = "PonerTodasYCompletar";  // as given, for the messages and the summary
  // Seconds of "Mejorar" on a complete result before it is written; 0: none.
  double mejorarSegundos = 0;
  // The weights of "Mejorar" that --pesos names, in the order of
  // kPesosEditables; the others are those of the timetable's settings file.
  std::array<std::optional<int>, kNumPesosEditables> pesos{};
  bool ayuda = false;  // --ayuda: print kAyuda and do nothing else
};

struct LecturaOpciones {
  std::optional<OpcionesGenerar> opciones;
  std::string error;  // when there are none
};

LecturaOpciones LeeOpciones(std::span<const std::string_view> argumentos);

// ARCHIVO.DAT gives ARCHIVO-generado.DAT beside it (the extension as given;
// ".DAT" when it has none).
std::filesystem::path SalidaPorDefecto(const std::filesystem::path& entrada);

// The usage text of --ayuda (UTF-8).
extern const char kAyuda[];
