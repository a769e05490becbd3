/*
 * Carries the cloud's settings between the registry, the AjustesNube the window edits and the
 * ConfigServidores a session connects with. One table of names and member pointers drives both
 * reading and saving, so the two stay in step. GuardaAjustesNube checks nothing itself, so
 * ProblemaAjustes has to be asked before it. A trial goes from ServidoresDeAjustes to
 * PruebaConexion and works on the values it is given, while passwords take their own way through
 * platform::secrets.
 */
#include "exchange/nube/ajustes_nube.h"

#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "platform/files/files.h"
#include "platform/ini/registry.h"
#include "platform/ui/uihooks.h"

namespace {

// The settings kept as plain registry values of the subkey, in the order the
// window shows them.
struct ValorAjuste {
  const char* nombre;
  std::string AjustesNube::*campo;
};
// LeeAjustesNube and GuardaAjustesNube both walk this table, so a text setting added here is read
// and saved with no other change. IdCentro stays out because it lives outside the subkey, and TLS
// because its field is a bool.
constexpr ValorAjuste kValores[] = {
    {"ServidorFTP", &AjustesNube::servidorFtp}, {"PuertoFTP", &AjustesNube::puertoFtp},
    {"UsuarioFTP", &AjustesNube::usuarioFtp},   {"ServidorWeb", &AjustesNube::servidorWeb},
    {"PuertoWeb", &AjustesNube::puertoWeb},     {"CertificadosCA", &AjustesNube::certificados},
};
constexpr char kValorTls[] = "TLS";
constexpr char kTlsNo[] = "0";
constexpr char kTlsSi[] = "1";

// A required value left empty, and its message.
struct Requerido {
  std::string AjustesNube::*campo;
  MensajeNube mensaje;
};
// Checked in this order: with several values missing, the planner is told of the first one alone.
constexpr Requerido kRequeridos[] = {
    {&AjustesNube::servidorFtp, {"SNubeFaltaServidorFtp", "Falta el servidor FTP."}},
    {&AjustesNube::usuarioFtp, {"SNubeFaltaUsuario", "Falta el usuario."}},
    {&AjustesNube::servidorWeb, {"SNubeFaltaServidorWeb", "Falta el servidor web."}},
};
// The cloud's passwords: the FTP server's, which the window edits, and the
// web server's, which only the file sets.
constexpr const char* kClavesNube[] = {kValorClaveFtp, kValorClaveWeb};

constexpr MensajeNube kFaltaClave = {"SNubeFaltaClave", "Falta la contraseña."};
constexpr MensajeNube kPuertoMalo = {"SNubePuerto", "Un puerto debe ser un número del 1 al 65535, o quedar vacío."};
constexpr MensajeNube kPruebaBien = {"SNubePruebaBien",
                                     "La conexión funciona: el servidor web responde y la carpeta del centro se "
                                     "puede leer en el servidor FTP."};

}  // namespace

AjustesNube LeeAjustesNube() {
  AjustesNube ajustes;
  for (const ValorAjuste& v : kValores) ajustes.*v.campo = platform::registry::readValue(kSubclaveNube, v.nombre);
  ajustes.idCentro = platform::registry::readValue(kValorIdCentro);
  // Only the exact text "0" turns encryption off; an empty text or any other value leaves it on.
  ajustes.tls = platform::registry::readValue(kSubclaveNube, kValorTls) != kTlsNo;
  return ajustes;
}

LugarClavesNube DondeEstanClavesNube() {
  bool enRegistro = false;
  for (const char* clave : kClavesNube) {
    // The value read is thrown away: the call is made for its effect, since reading can hand a
    // plain copy to the store, and inRegistryFile has to look after that. The false keeps it from
    // asking the planner for a password.
    platform::secrets::read(kSubclaveNube, clave, false);
    enRegistro = enRegistro || platform::secrets::inRegistryFile(kSubclaveNube, clave);
  }
  // One password still in the file is enough for Registro, even when the other is held elsewhere.
  if (enRegistro) return LugarClavesNube::Registro;
  return platform::secrets::storeRuns() ? LugarClavesNube::Almacen : LugarClavesNube::Sesion;
}

std::string NotaClavesNube(LugarClavesNube lugar) {
  switch (lugar) {
    case LugarClavesNube::Almacen:
      return TextoDeUtf8("SNubeNotaClave",
                         "La contraseña se guarda en el almacén de contraseñas del escritorio, nunca en registry.ini.");
    case LugarClavesNube::Sesion:
      return TextoDeUtf8("SNubeNotaClaveSesion",
                         "No hay un almacén de contraseñas en el escritorio: la contraseña se recordará solo hasta "
                         "que cierre el programa, y no se guarda en registry.ini.");
    case LugarClavesNube::Registro:
      break;
  }
  return ConArgumento(TextoDeUtf8("SNubeNotaClaveRegistro",
                                  "La contraseña está guardada sin cifrar en %s. Si la quita de ahí, se recordará "
                                  "solo hasta que cierre el programa."),
                      platform::cp1252FromPath(platform::registry::file()));
}

bool QuitaClavesNubeDelRegistro() {
  bool quitadas = true;
  // The removal stands to the left of &&, so the second password is still taken out when the first
  // fails. With the operands swapped, one failure would skip the rest.
  for (const char* clave : kClavesNube)
    quitadas = platform::secrets::removeFromRegistryFile(kSubclaveNube, clave) && quitadas;
  return quitadas;
}

bool ClaveNubeGuardada() { return !platform::secrets::read(kSubclaveNube, kValorClaveFtp, false).empty(); }

MensajeNube ProblemaAjustes(const AjustesNube& ajustes, bool claveGuardada) {
  for (const Requerido& r : kRequeridos)
    if ((ajustes.*r.campo).empty()) return r.mensaje;
  if (ajustes.clave.empty() && !claveGuardada) return kFaltaClave;
  // An empty port passes, because PuertoServidor turns it into 0, which is a value and not
  // nullopt; a typed "0", "70000" or "21x" is refused.
  if (!PuertoServidor(ajustes.puertoFtp) || !PuertoServidor(ajustes.puertoWeb)) return kPuertoMalo;
  if (!IdCentroValido(ajustes.idCentro)) return MensajeFalloNube(FalloNube::IdCentro);
  return {nullptr, nullptr};
}

std::optional<platform::secrets::Kept> GuardaAjustesNube(const AjustesNube& ajustes) {
  // Each failed write returns at once, and the password comes last, so it is reached only when all
  // the plain values have been written.
  if (!platform::registry::writeValue(kValorIdCentro, ajustes.idCentro)) return std::nullopt;
  for (const ValorAjuste& v : kValores)
    if (!platform::registry::writeValue(kSubclaveNube, v.nombre, ajustes.*v.campo)) return std::nullopt;
  if (!platform::registry::writeValue(kSubclaveNube, kValorTls, ajustes.tls ? kTlsSi : kTlsNo)) return std::nullopt;
  if (ajustes.clave.empty()) return platform::secrets::Kept::Store;
  return platform::secrets::write(kSubclaveNube, kValorClaveFtp, ajustes.clave);
}

ConfigServidores ServidoresDeAjustes(const AjustesNube& ajustes, const std::string& clave) {
  ConfigServidores config;
  config.ftp.host = ajustes.servidorFtp;
  // A port that does not parse would become 0 here, the same as an empty one, so it has to be
  // refused earlier by ProblemaAjustes.
  config.ftp.port = PuertoServidor(ajustes.puertoFtp).value_or(0);
  config.ftp.user = ajustes.usuarioFtp;
  config.ftp.password = clave;
  config.web.host = ajustes.servidorWeb;
  config.web.port = PuertoServidor(ajustes.puertoWeb).value_or(0);
  // AjustesNube has no field for the web server's user and password, so these two come as saved,
  // while the other values are the ones in ajustes.
  config.web.user = platform::registry::readValue(kSubclaveNube, "UsuarioWeb");
  config.web.password = platform::secrets::read(kSubclaveNube, kValorClaveWeb, false);
  for (platform::net::Server* s : {&config.ftp, &config.web}) {
    s->tls = ajustes.tls;
    s->caFile = ajustes.certificados;
  }
  return config;
}

FalloNube PruebaConexion(const ConfigServidores& config, const std::string& idCentro,
                         platform::net::Progress progreso) {
  // The identifier is checked before anything goes out, and the FTP server is tried only once the
  // web server has answered. Conexion can therefore stand for either server.
  if (!IdCentroValido(idCentro)) return FalloNube::IdCentro;
  if (!WebAlcanzable(config.web)) return FalloNube::Conexion;
  SesionNube sesion(config, idCentro, CarpetaNube(), std::move(progreso));
  return sesion.Lista();
}

std::optional<std::string> PideClaveServidor(std::string_view subclave, std::string_view nombre) {
  const std::string texto = ConArgumentos(
      TextoDeUtf8("SPideClave", "No hay un almacén de contraseñas en el escritorio. Escriba la contraseña %s de "
                                "%s; se recordará hasta que cierre el programa."),
      {nombre, subclave});
  return platform::ui().askPassword(TextoDeUtf8("SContrasena", "Contraseña"), texto);
}

MensajeNube MensajePrueba(FalloNube fallo) {
  return fallo == FalloNube::Ninguno ? kPruebaBien : MensajeFalloNube(fallo);
}
