#pragma once
// The parts the readers share: the name tables of the exchange folder,
// opened and checked apart from their writing, so that a reader that reads
// them with tables of its own checks every source before it writes.

#include <cstddef>
#include <filesystem>
#include <string>

#include "exchange/tablas/lectura_comun.h"

namespace exchange {

// The name tables of the exchange folder, as the readers spell them.
inline constexpr const char* kAsigNomt = "AsigNomt";
inline constexpr const char* kGruposT = "GRUPOST";
inline constexpr const char* kProfT = "proft";
inline constexpr const char* kAulaT = "AULAT";

// Whether a name table of the exchange folder holds a row (AlgunaConFilas).
bool HayNombres(const std::filesystem::path& ptemp);

class FuentesNombres {
 public:
  FuentesNombres(platform::dbase::Session& sesion, const std::filesystem::path& ptemp);
  // Throws ErrorImportacion for a present table that lacks a field it needs.
  void Comprueba() const;
  void Escribe();

 private:
  platform::dbase::Session& sesion_;
  Fuente asignomt_;
  Fuente grupost_;
  Fuente proft_;
  Fuente aulat_;
};

// A new line row k with its display order and slot.
void EmpiezaLinea(Destino& destino, int k);

// A new subject-name row k with its display order, slot and the default
// colours, style and weight.
void EmpiezaNombreAsig(Destino& destino, int k);

// The fields every group, teacher and room row of a reader gets: display
// order, slot and the empty availability grids.
void EmpiezaEntidad(Destino& destino, int k);

// NHORAS and SESI of a line from its weekly hours and sessions text: the
// whole hours when there is at least one, with the text's first 14
// characters; otherwise one hour of one session.
// The sessions text written is returned.
std::string PonHorasLinea(Destino& destino, long long horas, const std::string& sesiones);

// Sessions texts hold one digit per session, 14 sessions at most.
inline constexpr std::size_t kMaxSesionesTexto = 14;

}  // namespace exchange
