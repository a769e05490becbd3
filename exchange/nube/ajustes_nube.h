// The cloud's settings as the planner edits them in the settings window:
// read from the registry, checked, written back, and tried.
//
// Guarantees: the password is never read into the settings shown (only
// whether one is kept) and never written into the registry file: it goes
// through platform::secrets, to the secret store or, where none runs, to
// this run alone. Nothing is written when a check fails. A trial connects
// with the settings as typed, not as saved, and changes nothing on the
// server: it asks the web server, logs into the FTP server and lists the
// centre's folder, through the same client as the cloud dialog.
// Expects: texts are CP1252, as the registry's; the caller asks the
// confirmation of a connection in clear (ConfirmaSinCifrar) before a trial.
// Never: touches a window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exchange/nube/nube.h"
#include "platform/ini/secrets.h"

inline constexpr char kSubclaveNube[] = "Nube";
inline constexpr char kValorIdCentro[] = "IdCentro";
inline constexpr char kValorClaveFtp[] = "ClaveFTP";
inline constexpr char kValorClaveWeb[] = "ClaveWeb";

struct AjustesNube {
  std::string servidorFtp;
  std::string puertoFtp;  // empty: the protocol's own
  std::string usuarioFtp;
  std::string clave;      // typed; empty keeps the one kept
  std::string servidorWeb;
  std::string puertoWeb;
  std::string idCentro;   // the centre's folder in the cloud
  std::string certificados;
  bool tls = true;
};

// The settings of the registry, the password left out.
AjustesNube LeeAjustesNube();
// Whether a password is kept for the cloud (in the file, the secret store or
// this run), without asking the planner.
bool ClaveNubeGuardada();

// Where the cloud's passwords are kept, as the settings window tells the
// planner: the secret store, this run alone (no store runs), or, left by
// hand or by an older version, as plain text in registry.ini.
enum class LugarClavesNube { Almacen, Sesion, Registro };
// Hands a plain copy to the store first where one runs, as reading does;
// Registro while either password is still in the file.
LugarClavesNube DondeEstanClavesNube();
// The note of the settings window that says where the passwords are kept
// (CP1252; Registro names the file).
std::string NotaClavesNube(LugarClavesNube lugar);
// Takes the cloud's passwords out of registry.ini, kept by the store or for
// this run instead; false when the file could not be rewritten.
bool QuitaClavesNubeDelRegistro();

// The first thing wrong with the settings, as a message; a null key when
// they can be saved. claveGuardada: a password is kept, so the field may
// stay empty.
MensajeNube ProblemaAjustes(const AjustesNube& ajustes, bool claveGuardada);

// Writes the settings (not the password) into the registry and keeps a typed
// password; nullopt when the registry file cannot be written (then the
// password is not kept either), else where the password went (Store when
// none was typed).
std::optional<platform::secrets::Kept> GuardaAjustesNube(const AjustesNube& ajustes);

// The servers the settings name; clave is the password to log in with.
// Checked settings expected (ProblemaAjustes).
ConfigServidores ServidoresDeAjustes(const AjustesNube& ajustes, const std::string& clave);

// Tries the servers: the web server's answer, the FTP login and the listing
// of the centre's folder. Ninguno when all worked.
FalloNube PruebaConexion(const ConfigServidores& config, const std::string& idCentro,
                         platform::net::Progress progreso = {});

// The text that tells a trial's result: success, or the failure's message.
MensajeNube MensajePrueba(FalloNube fallo);

// Asks the planner, through platform::ui(), for the password of a registry
// value where no secret store runs (the desktop program installs it as
// platform::secrets' prompt); nullopt when declined.
std::optional<std::string> PideClaveServidor(std::string_view subclave, std::string_view nombre);
