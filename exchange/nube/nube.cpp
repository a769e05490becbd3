/*
 * Keeps timetables in the cloud as zip archives in the centre's folder of an FTP server, and reads
 * the servers' settings that this needs. PreparaServidores turns the registry into a
 * ConfigServidores, with which a SesionNube is built; its Lista fills listado_, and Abre and Borra
 * find their archive there, so they need a listing first. Salva writes the files locally, packs
 * them and uploads them under a temporary name, while Abre downloads into a temporary folder and
 * replaces the local files only after the contents have been checked. Failures travel as FalloNube
 * values, which MensajeFalloNube turns into texts.
 */
#include "exchange/nube/nube.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "engine/cadenas.h"
#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "platform/files/files.h"
#include "platform/ini/registry.h"
#include "platform/ini/secrets.h"
#include "platform/net/http.h"
#include "platform/text/ansi.h"
#include "platform/ui/uihooks.h"
#include "platform/zip/archive.h"
#include "shell/archivos/formato_horario.h"
#include "shell/config/configuracion.h"

namespace {

using platform::net::Failure;
using platform::net::FtpEntry;

constexpr char kCarpetaLocal[] = "nube";
constexpr char kCarpetaTemporal[] = ".descarga";
constexpr char kExtensionZip[] = ".zip";
constexpr char kExtensionDat[] = ".dat";
constexpr char kExtensionCfg[] = ".cfg";
// Added after ".zip", so an upload in progress or cut short no longer ends in ".zip" and BaseZip
// leaves it out of the list.
constexpr char kSufijoSubida[] = ".subiendo";
// An archive never holds more than its two files and their headers.
constexpr std::size_t kHolguraZip = 64 * 1024;

// ---- settings ----

struct Valor {
  const char* nombre;
  std::string platform::net::Server::*campo;
  bool obligatorio;
  bool secreto;  // a password: from the secret store, asked where none runs
};

// For a password, obligatorio also decides whether the planner may be asked for it: the FTP one
// may be, the web one may not.
std::string LeeValor(std::string_view subclave, const Valor& v) {
  if (v.secreto) return platform::secrets::read(subclave, v.nombre, v.obligatorio);
  return platform::registry::readValue(subclave, v.nombre);
}

// Stops at the first required value that is empty, so the order of the table matters: with the
// password last, nobody is asked for it while the host or the user is missing. On false, servidor
// may be half filled and must not be used.
bool LeeServidor(std::string_view subclave, const Valor (&valores)[3], const char* puerto,
                 platform::net::Server& servidor) {
  for (const Valor& v : valores) {
    servidor.*v.campo = LeeValor(subclave, v);
    if (v.obligatorio && (servidor.*v.campo).empty()) return false;
  }
  const std::optional<int> numero = PuertoServidor(platform::registry::readValue(subclave, puerto));
  if (!numero) return false;
  servidor.port = *numero;
  return true;
}

constexpr Valor kValoresFtp[] = {{"ServidorFTP", &platform::net::Server::host, true, false},
                                 {"UsuarioFTP", &platform::net::Server::user, true, false},
                                 {"ClaveFTP", &platform::net::Server::password, true, true}};
// Only the host is required: a web server without user or password is accepted with both left
// empty.
constexpr Valor kValoresWeb[] = {{"ServidorWeb", &platform::net::Server::host, true, false},
                                 {"UsuarioWeb", &platform::net::Server::user, false, false},
                                 {"ClaveWeb", &platform::net::Server::password, false, true}};

// The warning about a registry file others can read is given once a run.
bool gRegistroAvisado = false;

// ---- messages ----

constexpr FalloMensaje kMensajesNube[] = {
    {FalloNube::NoConfigurada, {"SNubeNoConfigurada", "La nube no está configurada."}},
    {FalloNube::IdCentro,
     {"SNubeIdCentro", "El identificador del centro (IdCentro) falta o lleva caracteres que no se admiten."}},
    {FalloNube::Conexion, {"SNoConectaNube", "No se puede conectar con la nube"}},
    {FalloNube::Tls,
     {"SNubeTls", "No se ha podido establecer una conexión segura con la nube: el servidor no la ofrece o su "
                  "certificado no es de confianza. No se ha enviado la contraseña."}},
    {FalloNube::Login, {"SNubeLogin", "La nube no acepta el usuario o la contraseña."}},
    {FalloNube::Carpeta, {"SNubeCarpeta", "No se puede entrar en la carpeta del centro en la nube."}},
    {FalloNube::Listado, {"SNubeListado", "No se puede leer la lista de archivos de la nube."}},
    {FalloNube::Maximo, {"SMaxArchivosNube", "El número máximo de archivos es 20."}},
    {FalloNube::Escritura, {"SNubeEscritura", "No se pueden escribir los archivos en la carpeta \"nube\"."}},
    {FalloNube::Zip, {"SNubeZip", "El archivo de la nube está dañado o no contiene un horario. No se ha abierto."}},
    {FalloNube::Transferencia,
     {"SNubeTransferencia", "La transferencia con la nube se ha interrumpido. No se ha cambiado nada."}},
    {FalloNube::Borrado, {"SNubeBorrado", "La nube no ha borrado el archivo."}},
};

// ---- names ----

bool TerminaEn(std::string_view texto, std::string_view fin) {
  return texto.size() >= fin.size() && texto.substr(texto.size() - fin.size()) == fin;
}

// Names go about in two encodings: CP1252 where they are compared or shown, UTF-8 where they
// become paths or names on the server. This function and Cp1252 are the only crossing points for
// names here.
std::string Utf8(std::string_view cp1252) { return platform::pathFromCp1252(cp1252).string(); }

std::string Cp1252(const std::string& utf8) { return platform::cp1252FromPath(std::filesystem::path(utf8)); }

// The entry's name without ".zip", CP1252; empty for a folder or another file.
std::string BaseZip(const FtpEntry& entrada) {
  // The ending is compared with its case, so "curso.ZIP" is not taken as an archive. A file called
  // just ".zip" gives an empty base and is passed over too.
  if (entrada.folder || !TerminaEn(entrada.name, kExtensionZip)) return {};
  return Cp1252(entrada.name.substr(0, entrada.name.size() - (sizeof kExtensionZip - 1)));
}

// A typed name's characters as the store keeps them: accents removed, lower
// case, blanks as '_'.
std::string CaracteresNube(std::string_view texto) {
  std::string nombre = platform::ansiLower(QuitaAcentos(texto));
  std::replace(nombre.begin(), nombre.end(), ' ', '_');
  return nombre;
}

// The name without one extension of the timetable's own files, which a
// planner may type after it; any other dot is part of the name
// ("horario_2026.v2", "1.a.b"), so that what is saved opens again.
std::string SinExtensionHorario(std::string nombre) {
  // At most one extension goes: "curso.zip.dat" becomes "curso.zip". A name that is nothing but an
  // extension, such as ".dat", is left whole by the size test.
  for (const char* extension : {kExtensionDat, kExtensionCfg, kExtensionZip}) {
    const std::size_t largo = std::char_traits<char>::length(extension);
    if (nombre.size() > largo && TerminaEn(nombre, extension)) {
      nombre.erase(nombre.size() - largo);
      break;
    }
  }
  return nombre;
}

// Which of the timetable's files an entry of the archive is, by its name in
// any case.
enum class Miembro { Otro, Dat, Cfg };

// base has to be CP1252, as ansiEqualNoCase compares in that encoding; Extrae converts it before
// calling.
Miembro MiembroDe(std::string_view entrada, const std::string& base) {
  if (platform::ansiEqualNoCase(entrada, base + kExtensionDat)) return Miembro::Dat;
  if (platform::ansiEqualNoCase(entrada, base + kExtensionCfg)) return Miembro::Cfg;
  return Miembro::Otro;
}

// Accepts only a plain file name: no separator of either kind, no drive colon, and neither "." nor
// "..". Extrae refuses the whole archive for one such entry, even one it would not have extracted.
bool EntradaSegura(std::string_view nombre) {
  if (nombre.empty() || nombre.front() == '/' || nombre.front() == '\\') return false;
  if (nombre.find('/') != std::string_view::npos || nombre.find('\\') != std::string_view::npos) return false;
  return nombre != "." && nombre != ".." && nombre.find(':') == std::string_view::npos;
}

// Names are compared in upper case because MiembroDe ignores case as well: "A.dat" and "a.DAT"
// would both count as the timetable, and the second would overwrite the first. Sorting brings
// equal names together for adjacent_find.
bool SinRepetidos(const std::vector<std::string>& nombres) {
  std::vector<std::string> mayusculas;
  for (const std::string& n : nombres) mayusculas.push_back(platform::ansiUpper(n));
  std::sort(mayusculas.begin(), mayusculas.end());
  return std::adjacent_find(mayusculas.begin(), mayusculas.end()) == mayusculas.end();
}

// A temporary folder under the local folder, removed with what is left in it.
class CarpetaTemporal {
 public:
  explicit CarpetaTemporal(std::filesystem::path ruta) : ruta_(std::move(ruta)) {
    std::error_code e;
    // Clears what an interrupted run may have left. create_directories returns true only when it
    // really creates the folder, so ok_ stays false if the old one could not be removed. Two
    // objects with the same path must not live at once, as the second would empty the first's
    // folder.
    std::filesystem::remove_all(ruta_, e);
    ok_ = std::filesystem::create_directories(ruta_, e) && !e;
  }
  ~CarpetaTemporal() {
    std::error_code e;
    std::filesystem::remove_all(ruta_, e);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  bool ok() const { return ok_; }
  const std::filesystem::path& ruta() const { return ruta_; }
  std::filesystem::path operator/(const std::string& nombre) const { return ruta_ / nombre; }

 private:
  std::filesystem::path ruta_;
  bool ok_ = false;
};

// A rename does not copy between file systems, which is why the temporary folder lies inside the
// local one.
bool Mueve(const std::filesystem::path& de, const std::filesystem::path& a) {
  std::error_code e;
  std::filesystem::rename(de, a, e);
  return !e;
}

}  // namespace

std::optional<int> PuertoServidor(std::string_view texto) {
  // 0 stands for the protocol's own port and comes only from an empty text. Otherwise the whole
  // text must be a number from 1 to 65535: "2121" gives 2121, while "21x" stops from_chars before
  // the end and " 21" does not start with a digit, so both give nullopt.
  if (texto.empty()) return 0;
  int puerto = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), puerto);
  if (error != std::errc() || fin != texto.data() + texto.size() || puerto < 1 || puerto > 65535) return std::nullopt;
  return puerto;
}

std::optional<ConfigServidores> LeeConfigServidores(std::string_view subclave) {
  ConfigServidores config;
  if (!LeeServidor(subclave, kValoresFtp, "PuertoFTP", config.ftp)) return std::nullopt;
  if (!LeeServidor(subclave, kValoresWeb, "PuertoWeb", config.web)) return std::nullopt;
  const bool tls = platform::registry::readValue(subclave, "TLS") != "0";
  const std::string certificados = platform::registry::readValue(subclave, "CertificadosCA");
  // TLS and the certificates file are single settings shared by both servers.
  for (platform::net::Server* s : {&config.ftp, &config.web}) {
    s->tls = tls;
    s->caFile = certificados;
  }
  return config;
}

void AvisaRegistroLegible() {
  // The flag is set only when the warning is really given, so a file that becomes readable later
  // in the run is still reported.
  if (gRegistroAvisado || !platform::registry::readableByOthers()) return;
  gRegistroAvisado = true;
  const std::string archivo = platform::cp1252FromPath(platform::registry::file());
  const std::string texto =
      ConArgumentos(TextoDeUtf8("SRegistroLegible",
                               "Otros usuarios de este equipo pueden leer el archivo %s, que guarda los "
                               "servidores y usuarios de la nube y de Quorvestriel. Conviene que solo lo lea "
                               "usted: chmod 600 %s"),
                    {archivo, archivo});
  platform::ui().messageBox(gTituloAdvertencia, texto, platform::Icon::Warning, platform::Buttons::Ok);
}

bool ConfirmaSinCifrar(const ConfigServidores& config) {
  // Asks as soon as either server goes without TLS; with both encrypted it returns true without a
  // window.
  if (config.ftp.tls && config.web.tls) return true;
  const std::string texto =
      TextoDeUtf8("SSinTls", "La conexión no está cifrada (TLS=0): el usuario y la contraseña viajarán sin "
                             "cifrar y cualquiera en la red podrá leerlos. ¿Conectar de todos modos?");
  return platform::ui().messageBox(gTituloAdvertencia, texto, platform::Icon::Warning, platform::Buttons::YesNo) ==
         platform::Answer::Yes;
}

// config is touched only on success. Declining the connection in clear gives YaAvisado, as the
// planner has just answered the question and needs no further message.
FalloNube PreparaServidores(std::string_view subclave, ConfigServidores& config) {
  AvisaRegistroLegible();
  std::optional<ConfigServidores> leida = LeeConfigServidores(subclave);
  if (!leida) return FalloNube::NoConfigurada;
  if (!ConfirmaSinCifrar(*leida)) return FalloNube::YaAvisado;
  config = std::move(*leida);
  return FalloNube::Ninguno;
}

// Letters, digits, '-' and '_' alone: with no dot or slash, the identifier can name only a single
// folder and never a path to another one.
bool IdCentroValido(std::string_view id) {
  if (id.empty()) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::filesystem::path CarpetaNube() { return platform::programFolder() / kCarpetaLocal; }

MensajeNube BuscaMensaje(std::span<const FalloMensaje> tabla, FalloNube fallo) {
  for (const FalloMensaje& m : tabla)
    if (m.fallo == fallo) return m.mensaje;
  // A null key means the table has no text for the failure. For kMensajesNube that is the case of
  // Ninguno, YaAvisado, NoEncontrado and NombreVacio, so callers have to deal with those
  // themselves.
  return {nullptr, nullptr};
}

MensajeNube MensajeFalloNube(FalloNube fallo) { return BuscaMensaje(kMensajesNube, fallo); }

FalloNube FalloDeRed(Failure fallo) {
  switch (fallo) {
    case Failure::None: return FalloNube::Ninguno;
    case Failure::Connection: return FalloNube::Conexion;
    case Failure::Tls: return FalloNube::Tls;
    case Failure::Login: return FalloNube::Login;
    case Failure::Folder: return FalloNube::Carpeta;
    case Failure::LocalFile: return FalloNube::Escritura;
    case Failure::TooLarge: return FalloNube::Zip;
    // Refused ends up here as well, so Lista and Borra test for it before calling, to give their
    // own more exact failure.
    default: return FalloNube::Transferencia;
  }
}

std::vector<FilaNube> FilasNube(const std::vector<FtpEntry>& listado) {
  std::vector<FilaNube> filas;
  for (std::size_t i = 0; i < listado.size(); ++i) {
    const std::string base = BaseZip(listado[i]);
    // The number is the entry's place in the whole listing, counted from 1, so entries passed over
    // leave gaps: with a folder, "a.zip", "notas.txt" and "b.zip", the rows are numbered 2 and 4.
    if (!base.empty()) filas.push_back({static_cast<int>(i + 1), base, listado[i].date});
  }
  return filas;
}

std::string NombreNube(std::string_view tecleado) {
  // Lower case comes before the extension is removed, since SinExtensionHorario knows only
  // lower-case endings. "C:\Datos\Horario A.DAT" becomes "c:\datos\horario_a.dat", then
  // "horario_a.dat", then "horario_a". The result may be empty, as for a text ending in a slash,
  // and Salva then answers NombreVacio.
  std::string nombre = CaracteresNube(tecleado);
  const std::size_t barra = nombre.find_last_of("/\\");
  if (barra != std::string::npos) nombre.erase(0, barra + 1);
  nombre = SinExtensionHorario(nombre);
  return nombre == "." || nombre == ".." ? std::string() : nombre;
}

bool NombreNubeLegible(std::string_view base) {
  const std::string minusculas = platform::ansiLower(base);
  // The name must come out of CaracteresNube unchanged except for its case: "HORARIO_A" passes,
  // but "horario a" does not, because its blank would turn into '_'.
  return !base.empty() && base != "." && base != ".." && CaracteresNube(base) == minusculas &&
         minusculas.find_first_of("/\\") == std::string::npos;
}

bool WebAlcanzable(const platform::net::Server& web) {
  platform::net::HttpReply respuesta;
  const Failure fallo = platform::net::httpRequest(web, "HEAD", "/", {}, 0, respuesta).failure;
  // Failure::Reply counts as reachable too: the question is whether the server answers, not what
  // it says about "/".
  return fallo == Failure::None || fallo == Failure::Reply;
}

// ftp_ is built from the member idCentro_, because the parameter has already been moved from.
// Members are initialised in the order of their declaration, so idCentro_ must be declared before
// ftp_ in the class.
SesionNube::SesionNube(const ConfigServidores& config, std::string idCentro, std::filesystem::path carpetaLocal,
                       platform::net::Progress progreso)
    : idCentro_(std::move(idCentro)), carpetaLocal_(std::move(carpetaLocal)),
      ftp_(config.ftp, idCentro_, std::move(progreso)) {}

FalloNube SesionNube::Conecta() {
  // The constructor does not check the identifier, so this test must come before any connection.
  // Lista, Salva, Abre and Borra all go through here.
  if (!IdCentroValido(idCentro_)) return FalloNube::IdCentro;
  return FalloDeRed(ftp_.connect().failure);
}

FalloNube SesionNube::Lista() {
  if (const FalloNube f = Conecta(); f != FalloNube::Ninguno) return f;
  const platform::net::Result r = ftp_.list(listado_);
  if (r.failure == Failure::Refused) return FalloNube::Listado;
  return FalloDeRed(r.failure);
}

bool SesionNube::EnListado(std::string_view nombre, bool exacto) const { return Busca(nombre, !exacto) != nullptr; }

// Returns the first match in listing order, and a pointer into listado_ that must not be used
// after the listing is filled again. nombre is CP1252, without ".zip".
const FtpEntry* SesionNube::Busca(std::string_view nombre, bool sinMayusculas) const {
  for (const FtpEntry& entrada : listado_) {
    const std::string base = BaseZip(entrada);
    if (base.empty()) continue;
    if (sinMayusculas ? platform::ansiEqualNoCase(base, nombre) : base == nombre) return &entrada;
  }
  return nullptr;
}

// Uploads under a temporary name and renames only once the server reports the same size as the
// local file, so an upload cut short does not replace the archive already there. If 5000 bytes
// were sent and the server holds 4200, the temporary file is removed and Transferencia returned. A
// file_size that fails gives the largest value of its type, which does not match either.
FalloNube SesionNube::Sube(const std::filesystem::path& zip, const std::string& remoto) {
  const std::string temporal = remoto + kSufijoSubida;
  const platform::net::Result subida = ftp_.put(zip, temporal);
  std::uint64_t enServidor = 0;
  std::error_code e;
  const std::uint64_t local = std::filesystem::file_size(zip, e);
  const bool entero = subida && ftp_.size(temporal, enServidor) && enServidor == local;
  if (!entero) {
    ftp_.remove(temporal);  // as far as the server is still there
    return subida ? FalloNube::Transferencia : FalloDeRed(subida.failure);
  }
  if (ftp_.rename(temporal, remoto)) return FalloNube::Ninguno;
  // A server that will not rename over a file: the old archive goes first.
  if (ftp_.remove(remoto) && ftp_.rename(temporal, remoto)) return FalloNube::Ninguno;
  return FalloNube::Transferencia;
}

FalloNube SesionNube::Salva(std::string_view tecleado, const EscribeCopiaHorario& escribe) {
  if (listado_.size() > kMaxArchivosNube) return FalloNube::Maximo;
  const std::string nombre = NombreNube(tecleado);
  if (nombre.empty()) return FalloNube::NombreVacio;
  const std::string base = Utf8(nombre);
  if (!platform::net::safeName(base + kExtensionZip)) return FalloNube::NombreVacio;
  // Connecting comes before any local file is written, so a failed login leaves the local folder
  // as it was.
  if (const FalloNube f = Conecta(); f != FalloNube::Ninguno) return f;
  std::error_code e;
  std::filesystem::create_directories(carpetaLocal_, e);
  if (e) return FalloNube::Escritura;
  const std::filesystem::path dat = carpetaLocal_ / (base + kExtensionDat);
  const std::filesystem::path cfg = carpetaLocal_ / (base + kExtensionCfg);
  // escribe puts both files at the paths it is given; a false from it becomes YaAvisado, so it
  // must have told the planner itself.
  if (!escribe(dat, cfg)) return FalloNube::YaAvisado;
  const std::filesystem::path zip = carpetaLocal_ / (base + kExtensionZip);
  if (!platform::zip::writeArchive(zip, {{base + kExtensionDat, dat}, {base + kExtensionCfg, cfg}}))
    return FalloNube::Zip;
  return Sube(zip, base + kExtensionZip);
}

// Takes the timetable and, if present, its settings out of the archive into destino; other entries
// are ignored. The files are named after base and not after the entry, so their case and spelling
// are those the caller expects. An archive without the .dat gives Zip, one without the .cfg is
// accepted with conConfig false.
FalloNube SesionNube::Extrae(const std::filesystem::path& zip, const std::string& base,
                             const std::filesystem::path& destino, bool& conConfig) {
  const platform::zip::Reader archivo(zip);
  if (!archivo.ok() || !SinRepetidos(archivo.names())) return FalloNube::Zip;
  const std::string base1252 = Cp1252(base);
  bool conDatos = false;
  conConfig = false;
  for (std::size_t i = 0; i < archivo.names().size(); ++i) {
    const std::string& entrada = archivo.names()[i];
    if (!EntradaSegura(entrada)) return FalloNube::Zip;
    const Miembro miembro = MiembroDe(entrada, base1252);
    if (miembro == Miembro::Otro) continue;
    const bool esDat = miembro == Miembro::Dat;
    // Each read has a size limit according to its kind, so an entry that unpacks to more than its
    // file may hold is not accepted.
    const std::optional<std::string> bytes = archivo.read(i, esDat ? kTamMaximoArchivoHorario : kTamConfigMaximo);
    if (!bytes) return FalloNube::Zip;
    if (!platform::writeFileAtomically(destino / (base + (esDat ? kExtensionDat : kExtensionCfg)), *bytes))
      return FalloNube::Escritura;
    (esDat ? conDatos : conConfig) = true;
  }
  return conDatos ? FalloNube::Ninguno : FalloNube::Zip;
}

FalloNube SesionNube::Abre(std::string_view nombre, const CompruebaHorario& comprueba, std::filesystem::path& dat) {
  // Opening ignores the case of the name, and from here on the listed spelling is used, which is
  // the one the server knows.
  const FtpEntry* entrada = Busca(nombre, true);
  if (!entrada) return FalloNube::NoEncontrado;
  // The listed name is what the server has; it must be one a save could make.
  const std::string base1252 = BaseZip(*entrada);
  if (!NombreNubeLegible(base1252) || !platform::net::safeName(entrada->name))
    return FalloNube::Zip;
  if (const FalloNube f = Conecta(); f != FalloNube::Ninguno) return f;
  // Declared before the download so that each return below removes the folder with whatever is
  // still in it.
  const CarpetaTemporal temporal(carpetaLocal_ / kCarpetaTemporal);
  if (!temporal.ok()) return FalloNube::Escritura;
  const std::string base = Utf8(base1252);
  const std::filesystem::path zip = temporal / (base + kExtensionZip);
  const platform::net::Result bajada =
      ftp_.get(entrada->name, zip, kTamMaximoArchivoHorario + kTamConfigMaximo + kHolguraZip, entrada->size);
  if (!bajada) return FalloDeRed(bajada.failure);
  bool conConfig = false;
  if (const FalloNube f = Extrae(zip, base, temporal.ruta(), conConfig); f != FalloNube::Ninguno) return f;
  // The timetable is checked while still in the temporary folder, so one that fails leaves the
  // local files of that name untouched.
  if (!comprueba(temporal / (base + kExtensionDat))) return FalloNube::YaAvisado;
  dat = carpetaLocal_ / (base + kExtensionDat);
  const std::filesystem::path cfg = carpetaLocal_ / (base + kExtensionCfg);
  std::error_code e;
  std::filesystem::create_directories(carpetaLocal_, e);
  // A settings file of an earlier archive of the name would not belong to this one.
  if (!conConfig) std::filesystem::remove(cfg, e);
  // The chain stops at the first move that fails. dat has been set by then, so the caller should
  // use it only when the result is Ninguno.
  const bool movidos = Mueve(temporal / (base + kExtensionDat), dat) &&
                       (!conConfig || Mueve(temporal / (base + kExtensionCfg), cfg)) &&
                       Mueve(zip, carpetaLocal_ / (base + kExtensionZip));
  return movidos ? FalloNube::Ninguno : FalloNube::Escritura;
}

FalloNube SesionNube::Borra(std::string_view nombre) {
  // Unlike Abre, deleting asks for the exact case, so "Curso" does not delete "curso".
  const FtpEntry* entrada = Busca(nombre, false);
  if (!entrada) return FalloNube::NoEncontrado;
  if (const FalloNube f = Conecta(); f != FalloNube::Ninguno) return f;
  const platform::net::Result r = ftp_.remove(entrada->name);
  if (!r) return r.failure == Failure::Refused ? FalloNube::Borrado : FalloDeRed(r.failure);
  // entrada points into listado_, which this listing refills, so it has to come after the last use
  // of entrada. A failure of the listing is returned even though the file has already been
  // deleted.
  return Lista();
}
