// Autosave: the clock that writes a copy of the open timetable every few
// minutes to gNombreRespaldo + ".DAT" in the current directory.
//
// Guarantees: Comprobar does its work at most once per second of the clock
// it was given. A copy is due when more than gIntervaloRespaldo minutes have
// passed since the last one (or since the clock was built); the interval is
// then consumed whether or not a copy is written, so a failing write shows
// the writer's message once per interval and an interval that ends while
// the generation dialog is open passes without a copy. While the program is
// busy (a modal dialog open, a command running) the copy waits, unconsumed,
// for the next idle moment. The copy goes through the timetable writer with
// a path: it replaces its target atomically and leaves the open file, its
// name and its flags as they are. When the copy's path is the open file
// itself the copy is skipped and the status bar says so.
// Expects: the GUI thread; an allocated engine model. Texts are CP1252.
// Never: shows a window of its own; it asks the environment it was given.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the clock asks of the program around it.
struct EntornoRespaldo {
  // Seconds of calendar time.
  std::function<std::int64_t()> ahora;
  // The generation dialog is open.
  std::function<bool()> generando;
  // A modal dialog is open or a command is running.
  std::function<bool()> ocupado;
};

class TRelojRespaldo {
 public:
  // Both time stamps start at now.
  explicit TRelojRespaldo(EntornoRespaldo entorno);
  void Comprobar();

 private:
  bool Vencido(std::int64_t ahora) const;

  EntornoRespaldo entorno_;
  std::int64_t ultimoTic_;
  std::int64_t ultimoRespaldo_;
};

// The seconds of the system's calendar clock.
std::int64_t AhoraSistema();

// The copy's path: the current directory, gNombreRespaldo and ".DAT".
std::string RutaRespaldo();

// A name the copy may take: not empty, at most 255 characters, no '/'.
bool NombreRespaldoValido(std::string_view nombre);

// Writes the copy now, as the clock does when it is due: 1 written; 0
// skipped or failed, after its message.
int EscribeRespaldo();
