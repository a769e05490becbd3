/*
 * Turns the font settings of a timetable layout into Qt fonts and fetches the logo from the
 * program folder; a slot lookup ends in the same conversion as a single font.
 */
#include "printing/estilo/estilo.h"

#include "platform/files/files.h"
#include "platform/qt/texto_qt.h"
#include "printing/report/fonts.h"
#include "printing/report/logo.h"
#include "shell/archivos/programa.h"

// The layouts keep the style bits the report fonts take.
static_assert(kNegrita == report::kBold && kCursiva == report::kItalic && kSubrayada == report::kUnderline &&
              kTachada == report::kStrikeOut);

namespace report {

QFont reportFont(const Fuente& fuente) {
  // An empty name counts as the default font too, whatever size and style are stored with it.
  if (fuente.porDefecto || fuente.nombre[0] == '\0') return reportFont(QStringLiteral("Arial"), kDefaultPoints);
  return reportFont(DeCp1252(fuente.nombre), fuente.puntos, fuente.estilo);
}

QFont reportFont(const TFormatoHorario& formato, int slot) {
  if (slot < 0 || slot >= kRanurasFuente) return reportFont(Fuente{});
  return reportFont(formato.Fuentes[slot]);
}

}  // namespace report

QImage LogoPrograma() { return LogoInforme(platform::pathFromCp1252(gCarpetaPrograma)); }
