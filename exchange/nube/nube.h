// The cloud store of timetables without a window: the settings of its
// servers, the rows of the list, and saving, opening and deleting one
// timetable's archive in the centre's folder.
//
// Guarantees: nothing is tried without complete settings and a valid centre
// identifier (letters, digits, '-' and '_'). A save writes a copy of the
// open timetable (its name and flags untouched), zips it, uploads it under a
// temporary name and renames it to N.zip only once it is on the server
// whole, so a cut upload never replaces the previous archive. An open
// downloads the listed name into a temporary folder under the local folder,
// at most a timetable's size, and keeps it only when it ended at the listed
// size; the archive must hold N.dat (once) and may hold N.cfg (once), and
// is refused whole when any entry has a folder part, "..", an absolute path
// or a repeated name; each entry is read under its cap and N.dat is checked
// before both are renamed into the local folder. A failure leaves the local
// folder's files and the open timetable as they were.
// Expects: names are CP1252, as the engine keeps them; the caller shows the
// messages (MensajeFalloNube) and runs the open itself.
// Never: touches a window or the model.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ftp.h"
#include "platform/net/net.h"

// The servers of one registry subkey ("Nube", "Quorvestriel").
struct ConfigServidores {
  platform::net::Server ftp;
  platform::net::Server web;
};

// A port as typed: 0 for none (the protocol's own), nullopt for anything
// but a number from 1 to 65535.
std::optional<int> PuertoServidor(std::string_view texto);

// Values under SOFTWARE\Qumbra15\<subclave>: ServidorFTP, UsuarioFTP,
// ClaveFTP and ServidorWeb are required; PuertoFTP, PuertoWeb (1 to 65535),
// UsuarioWeb, ClaveWeb and CertificadosCA optional; TLS on unless "0".
// The passwords ClaveFTP and ClaveWeb come through platform::secrets (a
// password left in the file moves into the secret store; ClaveFTP is asked
// for where no store runs). nullopt when a required value is missing or a
// port is no port.
std::optional<ConfigServidores> LeeConfigServidores(std::string_view subclave);

// Warns, once a run, when users other than the owner may read the registry
// file.
void AvisaRegistroLegible();
// With TLS off, asks the planner, each time, to confirm that the user and
// password will travel in clear; true with TLS on or after "Sí".
bool ConfirmaSinCifrar(const ConfigServidores& config);

// A centre identifier that may name a folder and a file.
bool IdCentroValido(std::string_view id);

// The local cloud folder: "nube" in the program folder.
std::filesystem::path CarpetaNube();

enum class FalloNube {
  Ninguno,
  NoConfigurada,  // settings missing
  IdCentro,       // IdCentro empty or with other characters
  Conexion,
  Tls,
  Login,
  Carpeta,
  Listado,
  Maximo,         // the folder holds the most the store allows
  NombreVacio,    // nothing to save (no message)
  NoEncontrado,   // not in the list (no message)
  Escritura,      // the local files could not be written
  YaAvisado,      // the timetable's own writer or checker said why
  Zip,            // the archive could not be made, or is damaged or unsafe
  Transferencia,  // a transfer broke off or ended at another size
  Borrado,        // the server refused to delete
  Respuesta,      // the web server answered the announcement with a failure
};

// What precedes every connection: the registry file's warning, the settings
// read, the confirmation of a connection in clear. Ninguno with config
// filled; NoConfigurada; YaAvisado when the planner refused to send in clear.
FalloNube PreparaServidores(std::string_view subclave, ConfigServidores& config);

// The key and Spanish default of the message of a failure; null key for
// those that show nothing.
struct MensajeNube {
  const char* clave;
  const char* defecto;
};
MensajeNube MensajeFalloNube(FalloNube fallo);
// A table of messages, one per failure, and the lookup in one.
struct FalloMensaje {
  FalloNube fallo;
  MensajeNube mensaje;
};
MensajeNube BuscaMensaje(std::span<const FalloMensaje> tabla, FalloNube fallo);

// The most lines a centre's folder may hold before a save is refused.
inline constexpr std::size_t kMaxArchivosNube = 20;

// A row of the list: the entry's position in the listing (from 1, folders
// counted), its name without ".zip" (CP1252) and its date.
struct FilaNube {
  int numero = 0;
  std::string nombre;
  std::string fecha;
};
std::vector<FilaNube> FilasNube(const std::vector<platform::net::FtpEntry>& listado);

// The name a typed text is stored under: accents removed, lower case,
// blanks as '_', no folder, and without a trailing ".dat", ".cfg" or ".zip"
// (any case); other dots stay, so a name with dots opens again.
std::string NombreNube(std::string_view tecleado);
// Whether a listed archive's name (without ".zip", CP1252) is one the store
// writes and reads: in any case, the characters of a saved name, no folder
// part; also the names earlier saves made, whatever their dots.
bool NombreNubeLegible(std::string_view base);

// Writes the open timetable's copy (data file and settings file) at the
// two paths; false after its own message.
using EscribeCopiaHorario = std::function<bool(const std::filesystem::path& dat, const std::filesystem::path& cfg)>;
// Checks a data file as the open command would; false after its message.
using CompruebaHorario = std::function<bool(const std::filesystem::path& dat)>;

class SesionNube {
 public:
  SesionNube(const ConfigServidores& config, std::string idCentro, std::filesystem::path carpetaLocal,
             platform::net::Progress progreso = {});

  // The centre's folder, listed into listado().
  FalloNube Lista();
  const std::vector<platform::net::FtpEntry>& listado() const { return listado_; }

  // Saves the open timetable as NombreNube(tecleado) through escribe.
  FalloNube Salva(std::string_view tecleado, const EscribeCopiaHorario& escribe);
  // Fetches the archive listed under the name (any case) and leaves its
  // N.dat and N.cfg in the local folder; dat is N.dat's path.
  FalloNube Abre(std::string_view nombre, const CompruebaHorario& comprueba, std::filesystem::path& dat);
  // Whether the listing holds the archive of the name: exactly as written,
  // or in any case.
  bool EnListado(std::string_view nombre, bool exacto) const;
  // Deletes the archive listed under exactly that name, then lists again.
  FalloNube Borra(std::string_view nombre);

 private:
  FalloNube Conecta();
  FalloNube Sube(const std::filesystem::path& zip, const std::string& remoto);
  FalloNube Extrae(const std::filesystem::path& zip, const std::string& base, const std::filesystem::path& destino,
                   bool& conConfig);
  const platform::net::FtpEntry* Busca(std::string_view nombre, bool sinMayusculas) const;

  std::string idCentro_;
  std::filesystem::path carpetaLocal_;
  platform::net::FtpClient ftp_;
  std::vector<platform::net::FtpEntry> listado_;
};

// Whether the web server answers at all (any HTTP answer counts).
bool WebAlcanzable(const platform::net::Server& web);

// The failure of a client's call as the store reports it.
FalloNube FalloDeRed(platform::net::Failure fallo);
