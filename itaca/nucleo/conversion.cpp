/*
 * Takes an ITACA XML file to a set of dBASE tables in the exchange folder ptemp. ImportaDesdeItaca
 * asks for the file and, if the document has templates, for one of them, keeping the answers in
 * estado. Convierte runs the steps over one Conversion set in a scratch folder inside ptemp, and
 * EntregaTablas then moves the results out. The steps and the delivery report trouble by throwing;
 * SinFallos turns the two expected exception types into an error box and false.
 */
#include "itaca/nucleo/conversion.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <variant>

#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/pasos.h"
#include "itaca/nucleo/preguntas.h"
#include "platform/dbase/errors.h"
#include "platform/files/files.h"
#include "platform/text/literal_cp1252.h"
#include "platform/ui/uihooks.h"

namespace fs = std::filesystem;

namespace itaca {

// The process id follows the prefix, as in .conversion_itaca_4321; QuitaTemporalesHuerfanos reads
// it back from the name, so both must change together.
const char kPrefijoTemporal[] = ".conversion_itaca_";

namespace {

constexpr char kRutaPlantillas[] = "/centro/plantillas_horario/plantilla_horario";
constexpr std::size_t kAvisosMostrados = 40;

// Signal 0 sends nothing and just tests whether the process exists; EPERM means it does but
// belongs to another user. Zero and negatives are refused because kill takes them as process
// groups, and 12a fails the *fin test.
bool ProcesoVivo(const std::string& pid) {
  char* fin = nullptr;
  const long numero = std::strtol(pid.c_str(), &fin, 10);
  if (pid.empty() || *fin != '\0' || numero <= 0) return false;
  return ::kill(static_cast<pid_t>(numero), 0) == 0 || errno == EPERM;
}

// What a killed conversion left behind.
void QuitaTemporalesHuerfanos(const fs::path& ptemp) {
  std::error_code error;
  for (const fs::directory_entry& entrada : fs::directory_iterator(ptemp, error)) {
    const std::string nombre = entrada.path().filename().string();
    if (nombre.rfind(kPrefijoTemporal, 0) != 0) continue;
    // A suffix that is no process id counts as dead, so that folder goes too. One with this
    // process's own id is kept here and cleared by CarpetaTemporal.
    if (ProcesoVivo(nombre.substr(std::string(kPrefijoTemporal).size()))) continue;
    fs::remove_all(entrada.path(), error);
  }
}

// The scratch folder of this run, removed with what it holds when it goes.
class CarpetaTemporal {
 public:
  explicit CarpetaTemporal(const fs::path& ptemp) : ruta_(ptemp / (kPrefijoTemporal + std::to_string(::getpid()))) {
    std::error_code error;
    fs::remove_all(ruta_, error);
    // create_directory also gives false when the folder is already there, so a leftover that could
    // not be removed stops the run.
    if (!fs::create_directory(ruta_, error)) {
      throw ErrorConversion("No se puede crear la carpeta de trabajo " + platform::cp1252FromPath(ruta_) + ".");
    }
  }
  ~CarpetaTemporal() {
    std::error_code error;
    fs::remove_all(ruta_, error);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  const fs::path& Ruta() const { return ruta_; }

 private:
  fs::path ruta_;
};

// An old proft.dbf and a new PROFT.DBF differ, so the old one goes, else both would stay where
// case counts; with equal names the later rename replaces it.
void QuitaSiEsOtro(const std::optional<fs::path>& viejo, const fs::path& nuevo) {
  std::error_code error;
  if (viejo && viejo->filename() != nuevo.filename()) fs::remove(*viejo, error);
}

// Each table moved over PTEMP's, whatever the case of the old file's name;
// an old index file beside it goes, as the steps always removed it.
void EntregaTablas(const fs::path& temporal, const fs::path& ptemp) {
  for (const TablaIntercambio tabla : TablasDesdeItaca()) {
    const std::string& nombre = exchange::Definicion(tabla).nombre;
    const std::optional<fs::path> nueva = exchange::ArchivoTabla(temporal, nombre);
    if (!nueva) throw ErrorConversion("Falta la tabla " + nombre + platform::cp1252(" al terminar la conversión."));
    const fs::path destino = ptemp / nueva->filename();
    QuitaSiEsOtro(exchange::ArchivoTabla(ptemp, nombre), destino);
    std::error_code error;
    if (const auto indice = platform::findNoCase(ptemp / platform::pathFromCp1252(nombre + ".MDX"))) {
      fs::remove(*indice, error);
    }
    // error is reused: a successful rename clears it, so a failed index removal above does not
    // count as a failed delivery.
    fs::rename(*nueva, destino, error);
    if (error)
      throw ErrorConversion("No se puede dejar la tabla " + nombre + " en " + platform::cp1252FromPath(ptemp) + ".");
  }
}

std::vector<std::string> Convierte(const DocumentoItaca& doc, const EstadoImportacion& estado, const fs::path& ptemp) {
  if (!exchange::CreaCarpeta(ptemp)) {
    throw ErrorConversion("No se puede crear la carpeta " + platform::cp1252FromPath(ptemp) + ".");
  }
  QuitaTemporalesHuerfanos(ptemp);
  const CarpetaTemporal temporal(ptemp);
  std::vector<std::string> avisos;
  {
    // The block destroys the Conversion and its session before EntregaTablas moves the files they
    // worked on. An exception from a step skips the delivery, and temporal's destructor removes
    // the folder.
    platform::dbase::Session sesion;
    Conversion c(doc, sesion, temporal.Ruta());
    c.idioma = estado.idioma;
    c.plantillaElegida = estado.plantillaElegida;
    c.turnoPlantilla = estado.turnoPlantilla;
    c.lineasPlantilla = estado.lineasPlantilla;
    for (const PasoNombrado& paso : PasosDesdeItaca()) paso.paso(c);
    avisos = std::move(c.avisos);
  }
  EntregaTablas(temporal.Ruta(), ptemp);
  return avisos;
}

}  // namespace

// With 45 notes the box lists 40 and closes by counting 5 more; with exactly 40 there is no
// closing line.
void MuestraAvisos(const std::string& cabecera, const std::vector<std::string>& avisos) {
  if (avisos.empty()) return;
  std::string texto = cabecera;
  for (std::size_t i = 0; i < avisos.size() && i < kAvisosMostrados; ++i) texto += "\r\n" + avisos[i];
  if (avisos.size() > kAvisosMostrados) {
    texto += "\r\n... y " + std::to_string(avisos.size() - kAvisosMostrados) + platform::cp1252(" avisos más.");
  }
  platform::ui().messageBox(kTituloConversor, texto, platform::Icon::Warning, platform::Buttons::Ok);
}

void Falla(const std::string& texto) {
  platform::ui().messageBox(kTituloConversor, texto, platform::Icon::Error, platform::Buttons::Ok);
}

// EntregaTablas moves just these tables: one that a step writes but this list lacks is lost with
// the scratch folder, and one listed but not written stops the delivery.
const std::vector<TablaIntercambio>& TablasDesdeItaca() {
  using T = TablaIntercambio;
  static const std::vector<T> tablas = {T::ProfT, T::CursosT, T::GruposT,   T::AsigNomt,
                                        T::AulaT, T::AsigT,   T::DiasHorasT};
  return tablas;
}

FinImportacion ImportaDesdeItaca(EstadoImportacion& estado, EleccionesItaca& elecciones, const fs::path& ptemp) {
  if (!EligeArchivo(estado, elecciones)) {
    Aviso("No existe archivo");
    return FinImportacion::SinArchivo;
  }
  const std::unique_ptr<DocumentoItaca> leido = LeeOMuestraRechazo(estado.archivoXml);
  if (!leido) return FinImportacion::Fallida;
  const DocumentoItaca& doc = *leido;
  // Without templates in the file nothing is asked, and the values already in estado go to the
  // steps as they are.
  if (doc.Tiene(kRutaPlantillas)) {
    estado.plantillaElegida.clear();
    EleccionPlantilla eleccion = elecciones.Plantilla(doc, estado.idioma);
    estado.plantillaElegida = std::move(eleccion.plantilla);
    estado.idioma = std::move(eleccion.idioma);
    estado.turnoPlantilla = std::move(eleccion.turno);
    estado.lineasPlantilla = std::move(eleccion.lineas);
  }
  std::vector<std::string> avisos;
  if (!SinFallos(platform::cp1252("La conversión se ha detenido: "), [&] { avisos = Convierte(doc, estado, ptemp); })) {
    return FinImportacion::Fallida;
  }
  MuestraAvisos(platform::cp1252("La conversión ha dejado fuera lo siguiente:"), avisos);
  Aviso("Proceso finalizado");
  return FinImportacion::Hecha;
}

bool EligeArchivo(EstadoImportacion& estado, EleccionesItaca& elecciones) {
  if (std::optional<fs::path> elegido = elecciones.ArchivoXml()) estado.archivoXml = std::move(*elegido);
  std::error_code error;
  return !estado.archivoXml.empty() && fs::exists(estado.archivoXml, error);
}

std::unique_ptr<DocumentoItaca> LeeOMuestraRechazo(const fs::path& archivo) {
  LecturaXml lectura = DocumentoItaca::Lee(archivo);
  if (const RechazoXml* rechazo = std::get_if<RechazoXml>(&lectura)) {
    Falla(rechazo->mensaje);
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<DocumentoItaca>>(lectura));
}

// reloj lives inside the try block, so it is destroyed before a handler opens its box. Exceptions
// of other types pass through to the caller.
bool SinFallos(const std::string& detenido, const std::function<void()>& trabajo) {
  try {
    const platform::BusyCursor reloj;
    trabajo();
    return true;
  } catch (const platform::dbase::Error& e) {
    Falla(detenido + e.what());
  } catch (const ErrorConversion& e) {
    Falla(e.what());
  }
  return false;
}

}  // namespace itaca
