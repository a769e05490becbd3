#pragma once
// The hour templates of an ITACA file as the template chooser offers them:
// their codes, and the session lines of a template's Monday, which the
// import turns into the table of days and hours.
//
// Guarantees: a session line is the period number right-aligned in two
// characters, " de ", the start, " a ", the end, the times with two-digit
// hours ("08:00"); LeeLineaSesion reads such a line back, accepting the
// hours with one digit or two ("8:00", "08:00") and nothing else. Texts are
// CP1252. Expects a document read by DocumentoItaca::Lee. Never writes.

#include <optional>
#include <string>
#include <vector>

#include "itaca/nucleo/conversion_estado.h"

namespace itaca {

struct SesionPlantilla {
  int orden = 0;
  std::string desde, hasta;  // "HH:MM"
  int minutosDesde = 0, minutosHasta = 0;
};

std::vector<std::string> CodigosPlantillas(const DocumentoItaca& doc);
// The Monday session lines of a template, sorted.
std::vector<std::string> LineasSesion(const DocumentoItaca& doc, const std::string& plantilla);
std::optional<SesionPlantilla> LeeLineaSesion(const std::string& linea);
// "HH:MM" of "H:MM" or "HH:MM"; nullopt for any other text.
std::optional<std::string> HoraDosCifras(const std::string& hora);

// A template's description in the language chosen (descripcion_val for
// "VALENCIÁ", descripcion_cas for any other text) and its shift; "-" for
// both when no template has that code.
struct DatosPlantilla {
  std::string nombre = "-";
  std::string turno = "-";
};
DatosPlantilla DescribePlantilla(const DocumentoItaca& doc, const std::string& codigo, const std::string& idioma);

// The school years the year chooser offers: from 2010 to the year after
// anioActual, as text.
std::vector<std::string> CursosOfrecidos(int anioActual);

// What the chooser hands over when closed as it opens in the import use:
// the first template, its shift ("-" without templates) and its lines.
EleccionPlantilla PlantillaInicial(const DocumentoItaca& doc, const std::string& idioma);

}  // namespace itaca
