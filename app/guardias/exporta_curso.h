// The cover history's table written for spreadsheets: CSV and Excel (.xlsx).
//
// Guarantees: the same columns, headings and rows as the window shows, in
// the table's order. The CSV is UTF-8 with its byte-order mark, ';' between
// fields and CRLF line ends, figures with a decimal comma: what a Spanish
// spreadsheet opens into columns and numbers without asking. The workbook
// has one sheet "Guardias" whose first rows say the date, the term and the
// school days counted, then the headings and one row per teacher; figures
// are numbers (a ratio with two decimals shown), a missing ratio the text
// "—". A file is written whole or not at all (a temporary renamed over it).
// Never: touches the model; shows anything.
#pragma once

#include <filesystem>
#include <string>

#include "app/guardias/tabla_curso.h"

namespace cobertura {

std::string CsvTablaCurso(const TablaCurso& tabla);

// Empty when written, else why not (UTF-8).
std::string EscribeCsvTablaCurso(const TablaCurso& tabla, const std::filesystem::path& ruta);
std::string EscribeXlsxTablaCurso(const TablaCurso& tabla, const std::filesystem::path& ruta);

// The lines above the table: "Historial de guardias a 12/01/2027", and the
// term and year with their school days counted.
std::string TituloTablaCurso(const TablaCurso& tabla);
std::string ResumenTablaCurso(const TablaCurso& tabla);

}  // namespace cobertura
