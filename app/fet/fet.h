// palvex-fet: FET's .fet files imported into timetables of ours, and our
// timetables exported to them, without windows.
//
// Guarantees: the exit status is kFetHecho when written, kFetEntradaMala on
// a bad command line or a refused input (then nothing is written), and
// kFetSinEscribir when the output could not be written. The import's report
// goes to stdout, every error to stderr as one line "palvex-fet: ..."; texts
// are UTF-8. Expects: nothing of the model; it allocates it and frees it.
#pragma once

#include <span>
#include <string_view>

inline constexpr int kFetHecho = 0;
inline constexpr int kFetEntradaMala = 2;
inline constexpr int kFetSinEscribir = 3;

// The command line after the program's name; --ayuda prints the usage.
int FetDesdeLinea(std::span<const std::string_view> argumentos);
