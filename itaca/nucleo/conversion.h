#pragma once
// The direction from ITACA to the exchange tables, as the button of its
// panel runs it, without the window: the file chosen, read and checked,
// the template chosen, the steps run, the tables handed over.
//
// Guarantees: the whole file is read and checked (DocumentoItaca) before
// any table is touched; a refusal shows its message and touches nothing.
// The steps write into a scratch folder inside PTEMP, which is moved over
// PTEMP's tables only after the last step, table by table: a failure shows
// its message (a table error names the table), removes the scratch folder
// and leaves PTEMP as it was; a killed run leaves only its scratch folder,
// which the next run removes. Messages and questions go through
// platform::ui(), choices through EleccionesItaca. Expects: the caller
// keeps the window open while it runs. Never: shows a window of its own.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "itaca/nucleo/conversion_estado.h"

namespace itaca {

class DocumentoItaca;

// The choices the user makes on the way; the window answers with its
// dialogs, the tests with their own answers.
class EleccionesItaca {
 public:
  virtual ~EleccionesItaca() = default;
  // The ITACA file; nullopt when the user cancels.
  virtual std::optional<std::filesystem::path> ArchivoXml() = 0;
  // Asked only when the file holds an hour template.
  virtual EleccionPlantilla Plantilla(const DocumentoItaca& doc, const std::string& idioma) = 0;
  // The template of the way back: the chooser opens with none chosen.
  virtual EleccionPlantilla PlantillaExportacion(const DocumentoItaca& doc, const std::string& idioma) = 0;
  // The school year written into the output; actual when left alone.
  virtual std::string CursoDestino(const std::string& actual) = 0;
};

// The main window's members this direction reads and keeps (TMForm).
struct EstadoImportacion {
  std::filesystem::path archivoXml;          // ArchivoXML
  std::string idioma = kValencia;            // text of ComboBoxValCast, CP1252
  std::string plantillaElegida;              // PlantillaElegida
  std::string turnoPlantilla;                // TurnoPlantilla
  std::vector<std::string> lineasPlantilla;  // ListBoxPlanti
};

enum class FinImportacion { Hecha, SinArchivo, Fallida };

// TMForm::BExportarClick's work into the exchange folder ptemp.
FinImportacion ImportaDesdeItaca(EstadoImportacion& estado, EleccionesItaca& elecciones,
                                 const std::filesystem::path& ptemp);

// The tables this direction writes, in the order the steps create them.
const std::vector<TablaIntercambio>& TablasDesdeItaca();

// The notes of a run in one message box under its heading, the first
// ones only when there are many. Nothing shown without notes.
void MuestraAvisos(const std::string& cabecera, const std::vector<std::string>& avisos);
// A refusal or failure of a run, in an error box.
void Falla(const std::string& texto);

// What both directions do first: the file chosen (the last one kept when
// the user cancels) and whether it exists; then the file read whole, a
// refusal shown and null returned.
bool EligeArchivo(EstadoImportacion& estado, EleccionesItaca& elecciones);
std::unique_ptr<DocumentoItaca> LeeOMuestraRechazo(const std::filesystem::path& archivo);

// Runs trabajo under the hourglass; a table error or a conversion error is
// shown (a table error after detenido) and gives false.
bool SinFallos(const std::string& detenido, const std::function<void()>& trabajo);

// The prefix of the scratch folders inside PTEMP.
extern const char kPrefijoTemporal[];

}  // namespace itaca
