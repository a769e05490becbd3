/*
 * Turns a computed course table into CSV text or an Excel workbook and puts the bytes at the path
 * asked for. Both formats take their headings and cell texts from the same column functions and
 * end in EscribeBytes, which replaces the target atomically. The workbook takes a longer way: it
 * is built in a temporary folder, closed, read back and only then handed to EscribeBytes. A
 * failure at any step comes back as the one message naming the user's path.
 */
#include "app/guardias/exporta_curso.h"

#include <xlsxwriter.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/mensajes.h"
#include "guardias/historial/validacion.h"
#include "guardias/propuestas/textos.h"
#include "platform/files/files.h"

namespace cobertura {

namespace {

namespace fs = std::filesystem;

constexpr char kMarcaUtf8Csv[] = "\xEF\xBB\xBF";  // spreadsheets read the file as UTF-8 by it
constexpr char kSeparadorCsv = ';';                // a Spanish spreadsheet's list separator
constexpr char kFinLineaCsv[] = "\r\n";
constexpr char kHojaHistorial[] = "Guardias";
constexpr char kFormatoProporcion[] = "0.00";
// Sheet rows count from 0: the title is in 0, the summary in 1, row 2 stays empty and the teachers
// start at 4.
constexpr lxw_row_t kFilaCabecera = 3;  // below the title, the summary and an empty row
constexpr double kAnchoProfesor = 12;
constexpr double kAnchoCifra = 22;
constexpr double kAnchoObservaciones = 26;

// Quotes a field only when it holds a separator, a quote or a line break, and doubles the quotes
// inside: a;"b" becomes "a;""b""".
std::string CampoCsv(const std::string& texto) {
  if (texto.find_first_of(";\"\r\n") == std::string::npos) return texto;
  std::string campo = "\"";
  for (const char c : texto) campo += c == '"' ? std::string("\"\"") : std::string(1, c);
  return campo + '"';
}

std::string LineaCsv(const std::vector<std::string>& campos) {
  std::string linea;
  for (std::size_t i = 0; i < campos.size(); ++i) linea += (i ? std::string(1, kSeparadorCsv) : "") + CampoCsv(campos[i]);
  return linea + kFinLineaCsv;
}

// The cast relies on the values of ColumnaCurso running from 0 to kColumnasCurso - 1 without gaps;
// the loops over columns further down do too.
std::vector<std::string> Cabeceras() {
  std::vector<std::string> campos;
  for (int c = 0; c < kColumnasCurso; ++c) campos.push_back(TituloColumna(static_cast<ColumnaCurso>(c)));
  return campos;
}

std::string MensajeNoEscrito(const fs::path& ruta) {
  return ConArgumentos(TextoGuardias("SHistNoEscrito", "No se pudo escribir el archivo %s."), {ruta.string()});
}

// Gives an empty string on success, which the public writers pass on as their own result.
std::string EscribeBytes(const fs::path& ruta, std::string_view bytes) {
  std::error_code error;
  return platform::writeFileAtomically(ruta, bytes, error) ? std::string() : MensajeNoEscrito(ruta);
}

// A folder of its own under the system's temporary one, removed with
// everything in it: libxlsxwriter writes only to a named file.
class CarpetaTemporal {
 public:
  // mkdtemp replaces the six X in the string's own buffer, so the template must be a writable
  // copy. When either call fails ruta_ stays empty, and that is how the caller learns there is no
  // folder.
  CarpetaTemporal() {
    std::error_code error;
    std::string plantilla = (fs::temp_directory_path(error) / "velmarin-historial-XXXXXX").string();
    if (!error && ::mkdtemp(plantilla.data()) != nullptr) ruta_ = plantilla;
  }
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  ~CarpetaTemporal() {
    std::error_code error;
    if (!ruta_.empty()) fs::remove_all(ruta_, error);
  }
  // Two copies would own one folder, and the first destroyed would delete it under the other.
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  const fs::path& Ruta() const { return ruta_; }

 private:
  fs::path ruta_;
};

// Frees the workbook on the paths that give up early; the result of closing is dropped because the
// export has already failed there.
struct CierraLibro {
  void operator()(lxw_workbook* libro) const { workbook_close(libro); }
};

bool EsProporcion(ColumnaCurso c) { return c == ColumnaCurso::ProporcionTrimestre || c == ColumnaCurso::ProporcionCurso; }

double AnchoDe(ColumnaCurso c) {
  if (c == ColumnaCurso::Profesor) return kAnchoProfesor;
  return c == ColumnaCurso::Observaciones ? kAnchoObservaciones : kAnchoCifra;
}

// The workbook owns both formats, so the pointers are good only until it is closed.
struct Formatos {
  lxw_format* negrita;
  lxw_format* proporcion;
};

// Writes a number where the column has a value, so the spreadsheet can calculate with it, and the
// cell's text otherwise. The column's enum value is also its position in the sheet.
bool EscribeCelda(lxw_worksheet* hoja, lxw_row_t fila, const FilaCurso& datos, ColumnaCurso c, const Formatos& f) {
  const auto col = static_cast<lxw_col_t>(c);
  if (const std::optional<double> valor = ValorCelda(datos, c))
    return worksheet_write_number(hoja, fila, col, *valor, EsProporcion(c) ? f.proporcion : nullptr) == LXW_NO_ERROR;
  return worksheet_write_string(hoja, fila, col, TextoCelda(datos, c).c_str(), nullptr) == LXW_NO_ERROR;
}

// Stops writing at the first error: every later write is guarded by bien, which is also the
// result. A table with no rows still gets its title, summary and headings.
bool LlenaHoja(lxw_workbook* libro, const TablaCurso& tabla) {
  lxw_worksheet* hoja = workbook_add_worksheet(libro, kHojaHistorial);
  if (hoja == nullptr) return false;
  Formatos f{workbook_add_format(libro), workbook_add_format(libro)};
  format_set_bold(f.negrita);
  format_set_num_format(f.proporcion, kFormatoProporcion);
  bool bien = worksheet_write_string(hoja, 0, 0, TituloTablaCurso(tabla).c_str(), f.negrita) == LXW_NO_ERROR &&
              worksheet_write_string(hoja, 1, 0, ResumenTablaCurso(tabla).c_str(), nullptr) == LXW_NO_ERROR;
  const std::vector<std::string> cabeceras = Cabeceras();
  for (int c = 0; c < kColumnasCurso && bien; ++c) {
    const auto col = static_cast<lxw_col_t>(c);
    bien = worksheet_write_string(hoja, kFilaCabecera, col, cabeceras[static_cast<std::size_t>(c)].c_str(),
                                  f.negrita) == LXW_NO_ERROR &&
           worksheet_set_column(hoja, col, col, AnchoDe(static_cast<ColumnaCurso>(c)), nullptr) == LXW_NO_ERROR;
  }
  lxw_row_t fila = kFilaCabecera + 1;
  for (const FilaCurso& datos : tabla.filas) {
    for (int c = 0; c < kColumnasCurso && bien; ++c)
      bien = EscribeCelda(hoja, fila, datos, static_cast<ColumnaCurso>(c), f);
    ++fila;
  }
  return bien;
}

// Binary mode matters because an .xlsx is a zip archive, whose bytes must arrive unchanged.
std::optional<std::string> LeeBytes(const fs::path& ruta) {
  std::ifstream entrada(ruta, std::ios::binary);
  if (!entrada) return std::nullopt;
  std::ostringstream bytes;
  bytes << entrada.rdbuf();
  return bytes.str();
}

}  // namespace

std::string TituloTablaCurso(const TablaCurso& tabla) {
  return ConArgumentos(TextoGuardias("SHistTitulo", "Historial de guardias a %s"),
                       {guardias::FechaLegible(tabla.fecha)});
}

std::string ResumenTablaCurso(const TablaCurso& tabla) {
  // The six values stand in the same order as the six %s of the text.
  return ConArgumentos(
      TextoGuardias("SHistResumen",
                    "%s.º trimestre: del %s al %s, %s días lectivos hasta la fecha; curso: desde el %s, %s días lectivos."),
      {std::to_string(tabla.trimestre), guardias::FechaLegible(tabla.ventanas.desdeTrimestre),
       guardias::FechaLegible(tabla.ventanas.hastaTrimestre), std::to_string(tabla.diasTrimestre),
       guardias::FechaLegible(tabla.ventanas.desdeCurso), std::to_string(tabla.diasCurso)});
}

// The mark goes once, before the headings; LineaCsv quotes the fields, so the cell texts are
// passed to it raw.
std::string CsvTablaCurso(const TablaCurso& tabla) {
  std::string csv = std::string(kMarcaUtf8Csv) + LineaCsv(Cabeceras());
  for (const FilaCurso& fila : tabla.filas) {
    std::vector<std::string> campos;
    for (int c = 0; c < kColumnasCurso; ++c) campos.push_back(TextoCelda(fila, static_cast<ColumnaCurso>(c)));
    csv += LineaCsv(campos);
  }
  return csv;
}

std::string EscribeCsvTablaCurso(const TablaCurso& tabla, const fs::path& ruta) {
  return EscribeBytes(ruta, CsvTablaCurso(tabla));
}

std::string EscribeXlsxTablaCurso(const TablaCurso& tabla, const fs::path& ruta) {
  // Declared before the workbook so that it is destroyed after it: on an early return the workbook
  // is closed while its folder still exists.
  const CarpetaTemporal carpeta;
  if (carpeta.Ruta().empty()) return MensajeNoEscrito(ruta);
  const fs::path temporal = carpeta.Ruta() / "historial.xlsx";
  std::unique_ptr<lxw_workbook, CierraLibro> libro(workbook_new(temporal.c_str()));
  if (!libro || !LlenaHoja(libro.get(), tabla)) return MensajeNoEscrito(ruta);
  // Closing is what writes the file, so its result must be checked before reading the bytes back.
  // release() gives up ownership first; otherwise the deleter would close the same workbook a
  // second time.
  if (workbook_close(libro.release()) != LXW_NO_ERROR) return MensajeNoEscrito(ruta);
  const std::optional<std::string> bytes = LeeBytes(temporal);
  return bytes ? EscribeBytes(ruta, *bytes) : MensajeNoEscrito(ruta);
}

}  // namespace cobertura
