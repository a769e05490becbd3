#include "shell/archivos/archivo_horario.h"

#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/cadenas.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/cp1252.h"
#include "platform/text/literal_cp1252.h"
#include "platform/ui/uihooks.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/lectura_antigua.h"
#include "shell/archivos/lectura_horario.h"

namespace {

using F = FalloLectura;

constexpr std::string_view kNombreAnonimo = "anonimo.dat";
constexpr int kPorcentajeArchivoHorario = 100;

DestinoFilasArchivo* gDestinoFilas = nullptr;

std::function<void()>& AntesDeSalvar() {
  static std::function<void()> antes;
  return antes;
}

std::function<void()>& TrasSalvar() {
  static std::function<void()> tras;
  return tras;
}

// ---- messages ----

struct MensajeFallo {
  FalloLectura fallo;
  const char* clave;
  const char* defecto;
};

constexpr MensajeFallo kMensajesFallo[] = {
    {F::Incompatible, "SArchivNoComp", "Archivo incompatible."},
    {F::NoCabe, "SArchivNoCabe", "Este archivo no cabe en la memoria."},
    {F::Danado, "SArchivDanado", platform::cp1252("Archivo dañado o incompleto.")},
};

void AvisaError(const char* clave, const char* defecto) {
  Avisa(TextoDe(clave, defecto), gTituloAtencion, platform::Icon::Error);
}

void AvisaNoAbre() { AvisaError("SImposibleAbrir", "Imposible abrir archivo."); }

void AvisaDemasiadoGrande() {
  AvisaError("SArchivoDemasiadoGrande", "El archivo es demasiado grande para ser un horario.");
}

// Why a data file could not be read: too large for any timetable, or not
// to be opened at all.
void AvisaNoLeido(const std::error_code& error) {
  if (error == std::errc::file_too_large)
    AvisaDemasiadoGrande();
  else
    AvisaNoAbre();
}

void AvisaFallo(FalloLectura fallo) {
  if (fallo == F::SinMemoria) {
    AvisoMemoria("EN LEERFORMATONUEVO");
    return;
  }
  for (const MensajeFallo& m : kMensajesFallo)
    if (m.fallo == fallo) AvisaError(m.clave, m.defecto);
}

// Texts that name a file as the system gives it go to the user in UTF-8:
// the name may hold characters that CP1252 lacks.
platform::Answer MensajeUtf8(const char* titulo, const std::string& texto, platform::Icon icono,
                             platform::Buttons botones) {
  return platform::ui().messageBoxUtf8(platform::cp1252ToUtf8(titulo), texto, icono, botones);
}

platform::Answer Pregunta(const char* clave, const char* defecto, platform::Buttons botones) {
  const std::string plantilla = platform::cp1252ToUtf8(TextoDe(clave, defecto));
  return MensajeUtf8(gTituloAdvertencia, ConArgumento(plantilla, NombreArchivoUtf8()), platform::Icon::Question,
                     botones);
}

// Why a write failed, as the planner reads it; the system's own text for
// the reasons not listed.
struct MotivoFallo {
  int error;
  const char* clave;
  const char* defecto;
};

constexpr MotivoFallo kMotivosFallo[] = {
    {ENOSPC, "SDiscoLleno", "No queda espacio en el disco."},
    {EDQUOT, "SCuotaDisco", "Se ha agotado la cuota de disco."},
    {EFBIG, "SArchivoGrande", platform::cp1252("El archivo supera el tamaño que el sistema permite.")},
    {EACCES, "SSinPermiso", "No hay permiso para escribir en esa carpeta."},
    {EPERM, "SSinPermiso", "No hay permiso para escribir en esa carpeta."},
    {EROFS, "SSoloLectura", "El disco es de solo lectura."},
    {ENOENT, "SCarpetaNoExiste", "La carpeta no existe."},
    {ENOTDIR, "SNoEsCarpeta", "Una parte de la ruta no es una carpeta."},
    {EISDIR, "SEsCarpeta", "Ya hay una carpeta con ese nombre."},
    {ENAMETOOLONG, "SNombreLargo", "El nombre es demasiado largo."},
    {ELOOP, "SEnlacesBucle", "Los enlaces de la ruta forman un bucle."},
    {EIO, "SErrorDisco", "Error de lectura o escritura en el disco."},
    {EINVAL, "SNombreNoValido", platform::cp1252("El nombre del archivo no es válido.")},
};

std::string Motivo(const std::error_code& error) {
  if (error == platform::FileError::notRegularFile)
    return platform::cp1252ToUtf8(TextoDe(
        "SNoEsArchivo", platform::cp1252("Ese nombre es de un dispositivo o una tubería, no de un archivo.")));
  for (const MotivoFallo& m : kMotivosFallo)
    if (error == std::error_condition(m.error, std::generic_category()))
      return platform::cp1252ToUtf8(TextoDe(m.clave, m.defecto));
  return error.message();
}

// A save that failed: what was not saved (CP1252), the file that could not
// be written and why.
void AvisaNoEscrito(const std::string& que, const std::filesystem::path& archivo, const std::error_code& error) {
  std::string texto = platform::cp1252ToUtf8(que) + "\n" + archivo.string();
  if (error) texto += "\n" + Motivo(error);
  MensajeUtf8(gTituloAtencion, texto, platform::Icon::Error, platform::Buttons::Ok);
}

// The file written with the timetable failed: the timetable was not saved
// either, which the planner must not miss.
void AvisaJuntoNoEscrito(const std::filesystem::path& archivo, const std::error_code& error) {
  AvisaNoEscrito(TextoDe("SJuntoNoSalvado",
                         platform::cp1252("No se ha salvado el horario: no se ha podido escribir junto a él el archivo:")),
                 archivo, error);
}

// Shows the work on a file in the status bar for its lifetime, with the
// hourglass.
class AvisoTrabajando {
 public:
  explicit AvisoTrabajando(const std::filesystem::path& ruta) {
    platform::ui().setStatusText(TextoDe("STrabajando", " - Trabajando . . .") + ": " +
                                 platform::cp1252FromPath(ruta));
  }
  ~AvisoTrabajando() { platform::ui().setStatusText(""); }
  AvisoTrabajando(const AvisoTrabajando&) = delete;
  AvisoTrabajando& operator=(const AvisoTrabajando&) = delete;

 private:
  platform::BusyCursor reloj_;
};

// ---- paths ----

bool EsAnonimo(const std::filesystem::path& ruta) {
  return platform::ansiEqualNoCase(platform::cp1252FromPath(ruta.filename()), kNombreAnonimo);
}

std::optional<std::string> LeeArchivo(const std::filesystem::path& ruta, std::error_code& error) {
  error = std::make_error_code(std::errc::no_such_file_or_directory);
  if (ruta.empty()) return std::nullopt;
  const std::optional<std::filesystem::path> hallada = platform::findNoCase(ruta);
  if (!hallada) return std::nullopt;
  return platform::readWholeFile(*hallada, kTamMaximoArchivoHorario, error);
}

std::optional<std::string> LeeArchivo(const std::filesystem::path& ruta) {
  std::error_code ignorado;
  return LeeArchivo(ruta, ignorado);
}

// A data file for reading, when its path fits the program's paths; else
// why not, said to the planner.
std::optional<std::string> LeeArchivoDeHorario(const std::filesystem::path& ruta) {
  std::error_code error;
  const std::optional<std::string> datos =
      ruta.native().size() < kLongRuta ? LeeArchivo(ruta, error) : std::nullopt;
  if (!datos) AvisaNoLeido(error);
  return datos;
}

// ---- saving ----

// The trial marks of the search never outlive a save.
void LimpiaMarcasPrueba() {
  for (int i = 0; i <= gUltimaSesion && i < gMaxSesiones; ++i)
    gSesiones[i].flags &= TSesion::kFijada | TSesion::kMarcada;
}

void CuentaTextosLibres() {
  gNumTextosLibres = 0;
  for (int k = 0; k < gMaxTextosLibres; ++k)
    if (gTextosLibres[k].posicion != kSinPosicion) ++gNumTextosLibres;
}

// Why a save failed: the file that could not be written (the data file, or
// the one written with it) and the system's reason, where it gives one.
struct FalloEscritura {
  std::filesystem::path archivo;
  std::error_code error;
  bool junto = false;
};

// The data file at destino and, with junto, that file too, as one save.
std::optional<FalloEscritura> EscribeArchivo(const std::filesystem::path& destino,
                                             const std::optional<ArchivoJunto>& junto) {
  if (destino.empty()) return FalloEscritura{destino, {}};
  AvisoTrabajando aviso(destino);
  CuentaTextosLibres();
  LimpiaMarcasPrueba();
  const std::string datos = ComponeArchivoHorario();
  std::vector<platform::FileToWrite> archivos{{platform::resolveNoCase(destino), datos}};
  if (junto) archivos.push_back({platform::resolveNoCase(junto->ruta), junto->bytes});
  const std::optional<platform::WriteFailure> fallo = platform::writeFilesAtomically(archivos);
  if (!fallo) return std::nullopt;
  if (fallo->file == 0) return FalloEscritura{destino, fallo->error};
  return FalloEscritura{junto->ruta, fallo->error, true};
}

// ---- reading ----

bool EsEtiquetaDelProducto(std::string_view etiqueta) {
  return etiqueta.size() > kLongProductoEtiqueta &&
         platform::ansiEqualNoCase(etiqueta.substr(0, kLongProductoEtiqueta), kProductoEtiqueta);
}

// Reads a whole file into a content of its layout and installs it only
// when the whole file is good.
template <typename Contenido, typename Analiza, typename Instala>
int LeeEInstala(std::string_view datos, const std::filesystem::path& origen, Analiza analiza,
                Instala instala) {
  auto contenido = std::make_unique<Contenido>();
  FalloLectura fallo;
  {
    AvisoTrabajando aviso(origen);
    fallo = analiza(datos, *contenido);
    if (fallo == F::Ninguno) instala(*contenido, gDestinoFilas);
    platform::ui().setProgress(0, kPorcentajeArchivoHorario);
  }
  if (fallo != F::Ninguno) {
    AvisaFallo(fallo);
    return 0;
  }
  return 1;
}

// Versions '2' to 'G' hold no solution; it comes from the legacy solution
// files afterwards.
int LeerFormatoAntiguo(std::string_view datos, const std::filesystem::path& origen) {
  return LeeEInstala<ContenidoAntiguo>(datos, origen, LeeContenidoAntiguo, InstalaContenidoAntiguo);
}

// The legacy comment file beside a data file: its base name with ".POM".
std::vector<ComentarioAntiguo> ComentariosAntiguosDe(std::filesystem::path origen) {
  static constexpr char kExtensionComentarios[] = ".POM";
  const std::optional<std::string> datos = LeeArchivo(origen.replace_extension(kExtensionComentarios));
  return datos ? LeeComentariosAntiguos(*datos) : std::vector<ComentarioAntiguo>{};
}

// The planner learns that sessions of lines no longer there were left out.
void AvisaSesionesQuitadas(int quitadas) {
  if (quitadas == 0) return;
  Avisa(ConArgumento(TextoDe("SSesionesSinLinea",
                             platform::cp1252("Se han quitado de la solución sesiones de líneas que ya no existen (o de su mismo "
                             "bloque): %s.")),
                     std::to_string(quitadas)),
        gTituloAdvertencia, platform::Icon::Warning);
}

int LeerFormatoNuevo(std::string_view datos, const std::filesystem::path& origen) {
  const std::vector<ComentarioAntiguo> antiguos = ComentariosAntiguosDe(origen);
  int quitadas = 0;
  const auto instala = [&quitadas](ContenidoHorario& contenido, DestinoFilasArchivo* destino) {
    quitadas = contenido.sesionesQuitadas;
    InstalaContenido(contenido, destino);
  };
  if (!LeeEInstala<ContenidoHorario>(datos, origen, LeeContenidoHorario, instala)) return 0;
  InstalaComentariosAntiguos(antiguos);
  gHaySolucion = 1;
  AvisaSesionesQuitadas(quitadas);
  return 1;
}

// Parses a whole file of a layout into a scratch content that is thrown
// away: the model is never touched.
template <typename Contenido, FalloLectura (*analiza)(std::string_view, Contenido&)>
FalloLectura CompruebaContenido(std::string_view datos) {
  auto contenido = std::make_unique<Contenido>();
  return analiza(datos, *contenido);
}

// Each range of versions has its reader and its check; letters compare by
// their codes.
struct LectorVersion {
  char desde, hasta;
  int (*lee)(std::string_view datos, const std::filesystem::path& origen);
  FalloLectura (*comprueba)(std::string_view datos);
};

constexpr LectorVersion kLectores[] = {
    {'2', '9', LeerFormatoAntiguo, CompruebaContenido<ContenidoAntiguo, LeeContenidoAntiguo>},
    {'A', kUltimaVersionAntigua, LeerFormatoAntiguo, CompruebaContenido<ContenidoAntiguo, LeeContenidoAntiguo>},
    {'H', kVersionActual, LeerFormatoNuevo, CompruebaContenido<ContenidoHorario, LeeContenidoHorario>},
};

const LectorVersion* LectorDe(std::string_view etiqueta) {
  if (!EsEtiquetaDelProducto(etiqueta)) return nullptr;
  const char version = etiqueta[kPosVersionEtiqueta];
  for (const LectorVersion& l : kLectores)
    if (version >= l.desde && version <= l.hasta) return &l;
  return nullptr;
}

int LeeDatos(std::string_view datos, const std::filesystem::path& origen) {
  char etiqueta[kLongEtiquetaArchivo];
  const LectorVersion* lector = LeeEtiqueta(datos, etiqueta) == F::Ninguno ? LectorDe(etiqueta) : nullptr;
  if (!lector) {
    AvisaFallo(F::Incompatible);
    return 0;
  }
  if (!lector->lee(datos, origen)) return 0;
  CopiaTexto(gEtiquetaArchivo, etiqueta);
  return 1;
}

void MarcaLeido(const std::filesystem::path& origen) {
  FijaArchivoActual(origen);
  CarpetaDatosDeActual();
  gHorarioCargado = 1;
  gEstadoDocumento.Cargado();
  gResolverClaves = 1;
}

// Writes a save or, with copia, a copy: see SalvarArchivoHorario.
int Salva(const std::filesystem::path& destino, bool copia, const ComponeJunto& junto) {
  if (AntesDeSalvar()) AntesDeSalvar()();
  if (EsAnonimo(destino) &&
      Pregunta("SGuardaAnonimo",
               platform::cp1252("Es recomendable guardar el archivo con un nombre distinto de ANONIMO. ¿Salvar?"),
               platform::Buttons::YesNo) != platform::Answer::Yes)
    return 0;
  if (const std::optional<FalloEscritura> fallo = EscribeArchivo(destino, junto ? junto(destino) : std::nullopt)) {
    if (fallo->junto)
      AvisaJuntoNoEscrito(fallo->archivo, fallo->error);
    else
      AvisaNoSalvado(fallo->archivo, fallo->error);
    return 0;
  }
  if (copia) return 1;
  gEstadoDocumento.Guardado();
  if (TrasSalvar()) TrasSalvar()();
  return 1;
}

}  // namespace

void FijaDestinoFilasArchivo(DestinoFilasArchivo* destino) { gDestinoFilas = destino; }

void FijaAntesDeSalvar(std::function<void()> antes) { AntesDeSalvar() = std::move(antes); }

void FijaTrasSalvar(std::function<void()> tras) { TrasSalvar() = std::move(tras); }

DestinoFilasArchivo* DestinoFilas() { return gDestinoFilas; }

int SalvarArchivoHorario(const char* ruta, const ComponeJunto& junto) {
  return ruta ? SalvarArchivoHorarioEn(platform::pathFromCp1252(ruta), junto)
              : Salva(RutaArchivoActual(), false, junto);
}

int SalvarArchivoHorarioEn(const std::filesystem::path& ruta, const ComponeJunto& junto) {
  return Salva(ruta, true, junto);
}

int Leer(const char* ruta) { return LeerDe(ruta ? platform::pathFromCp1252(ruta) : RutaArchivoActual()); }

int LeerDe(const std::filesystem::path& origen) {
  const std::optional<std::string> datos = LeeArchivoDeHorario(origen);
  if (!datos) return 0;
  try {
    if (!LeeDatos(*datos, origen)) return 0;
  } catch (const std::bad_alloc&) {
    AvisaFallo(F::SinMemoria);
    return 0;
  }
  MarcaLeido(origen);
  return 1;
}

platform::Answer PreguntaArchivoModificado(platform::Buttons botones) {
  return Pregunta("SArchivActModif", platform::cp1252("Archivo actual (%s) ha sido modificado. ¿Salvar?"), botones);
}

bool PreguntaSalvarArchivo() {
  if (!gDatosModificados) return true;
  const platform::Answer respuesta = PreguntaArchivoModificado(platform::Buttons::YesNoCancel);
  if (respuesta == platform::Answer::Cancel) return false;
  if (respuesta == platform::Answer::Yes) return SalvarArchivoHorario() == 1;
  return true;
}

int CompruebaArchivoHorario(const char* ruta) {
  const std::optional<std::string> datos = LeeArchivoDeHorario(platform::pathFromCp1252(ruta ? ruta : ""));
  if (!datos) return 0;
  char etiqueta[kLongEtiquetaArchivo];
  const LectorVersion* lector = LeeEtiqueta(*datos, etiqueta) == F::Ninguno ? LectorDe(etiqueta) : nullptr;
  FalloLectura fallo = F::Incompatible;
  try {
    if (lector) fallo = lector->comprueba(*datos);
  } catch (const std::bad_alloc&) {
    fallo = F::SinMemoria;
  }
  if (fallo == F::Ninguno) return 1;
  AvisaFallo(fallo);
  return 0;
}

void AvisaFalloLectura(FalloLectura fallo) { AvisaFallo(fallo); }

void AvisaImposibleAbrir() { AvisaNoAbre(); }

void AvisaNoSalvado(const std::filesystem::path& destino, const std::error_code& error) {
  AvisaNoEscrito(TextoDe("SHorarioNoSalvado", "No se ha podido salvar el horario en el archivo:"), destino, error);
}

std::string MotivoNoSalvado(const std::error_code& error) { return Motivo(error); }

std::optional<std::string> LeeArchivoEntero(const std::string& ruta) {
  return LeeArchivo(platform::pathFromCp1252(ruta));
}
