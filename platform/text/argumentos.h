// The command line of a program without windows: positional arguments and
// options given as "--opcion VALOR" or "--opcion=VALOR", or as flags
// ("--ayuda"), read by a table of options into the program's own struct.
//
// Guarantees: every argument is read in order; an option given twice is read
// twice (a reader that keeps the last value keeps the last); the first
// problem stops the reading and is returned as one Spanish sentence (UTF-8)
// that names the argument: an unknown option, a flag with a value, an option
// without one, or whatever the option's reader answers. Never looks at the
// disk nor keeps state.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform {

template <class Opciones>
struct OpcionLinea {
  std::string_view nombre;  // without "--"
  // Reads the value into the options; answers an error, or "" when it is good.
  std::string (*lee)(std::string_view valor, Opciones& o);
  // For a flag (lee null): sets it.
  void (*marca)(Opciones& o) = nullptr;
};

// Reads the arguments; positional ones go to `posicional`, which answers an
// error or "". Returns the first error, or "".
template <class Opciones, class Posicional>
std::string LeeArgumentos(std::span<const std::string_view> args, std::span<const OpcionLinea<Opciones>> tabla,
                          Opciones& o, Posicional posicional) {
  constexpr std::string_view kPrefijo = "--";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::string error;
    if (!arg.starts_with(kPrefijo) || arg == kPrefijo) {
      error = posicional(arg);
      if (!error.empty()) return error;
      continue;
    }
    const std::string_view cuerpo = arg.substr(kPrefijo.size());
    const std::size_t igual = cuerpo.find('=');
    const std::string_view nombre = cuerpo.substr(0, igual);
    const OpcionLinea<Opciones>* op = nullptr;
    for (const auto& candidata : tabla)
      if (candidata.nombre == nombre) op = &candidata;
    if (!op) return "Opción desconocida: " + std::string(arg) + ".";
    if (!op->lee && igual != std::string_view::npos) return "--" + std::string(nombre) + " no lleva valor.";
    if (!op->lee) {
      if (op->marca) op->marca(o);
      continue;
    }
    if (igual == std::string_view::npos && i + 1 >= args.size()) return "Falta el valor de --" + std::string(nombre) + ".";
    error = op->lee(igual != std::string_view::npos ? cuerpo.substr(igual + 1) : args[++i], o);
    if (!error.empty()) return error;
  }
  return "";
}

}  // namespace platform
