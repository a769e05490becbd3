/*
 * Builds the export as one string in memory and delivers it. XmlQuorvestriel walks the caller's
 * teachers first and the engine's session table second, handing each to a helper that appends its
 * elements to the same string. EnviaQuorvestriel receives that finished string and runs the steps
 * in a fixed order, each returning at its first failure: check the identifier, write the file,
 * upload it, announce it. The engine's global tables are read directly, so they must not change
 * while the XML is being built.
 */
#include "exchange/nube/quorvestriel.h"

#include <cstdio>

#include "engine/anillos.h"
#include "engine/busqueda.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "platform/files/files.h"
#include "platform/net/ftp.h"
#include "platform/net/http.h"
#include "platform/text/cp1252.h"

namespace {

constexpr char kCarpetaQv[] = "html";
constexpr char kCabeceraPost[] = "Content-Type: application/x-www-form-urlencoded";

struct Entidad {
  const char* texto;
  const char* entidad;
};
// Each key must be a single byte, because Escapa compares only texto[0]; a longer key would match
// on its first byte alone.
constexpr Entidad kEntidades[] = {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&apos;"}};

// A CP1252 text as ISO-8859-1 XML character data.
std::string Escapa(std::string_view cp1252) {
  std::string salida;
  // One pass over the input, appending to a separate string, so the '&' of an entity just written
  // is never escaped again: "A&B" gives "A&amp;B".
  for (const char c : cp1252) {
    // Where char is signed, the bytes from 0x80 up are negative; the cast gives the code page
    // lookup a value from 0 to 255.
    const auto byte = static_cast<unsigned char>(c);
    bool hecho = false;
    for (const Entidad& e : kEntidades)
      if (c == e.texto[0]) {
        salida += e.entidad;
        hecho = true;
      }
    if (hecho) continue;
    const char32_t codigo = platform::cp1252ToUnicode(byte);
    // Codes up to 0xFF are the same single byte in ISO-8859-1 and go out directly. The euro sign
    // is byte 0x80 in CP1252 but U+20AC in Unicode, so it leaves as "&#8364;".
    if (codigo > 0xFF)
      salida += "&#" + std::to_string(static_cast<unsigned long>(codigo)) + ";";
    else
      salida += static_cast<char>(codigo);
  }
  return salida;
}

// Appends texto as it comes, so any free text must go through Escapa before it gets here.
void Elemento(std::string& xml, const char* nombre, std::string_view texto) {
  xml.append("<").append(nombre).append(">").append(texto).append("</").append(nombre).append(">");
}

// n half hours as hours, "1", "1.5" (with the separator given).
std::string MediasHoras(int medias, char separador) {
  // Integer division gives the whole hours and the remainder the half: 3 with '.' gives "1.5", and
  // 2 gives "1".
  std::string texto = std::to_string(medias / 2);
  if (medias % 2) texto.append(1, separador).append("5");
  return texto;
}

// An index outside the table, such as -1 for no room, gives an empty text, so the element is still
// written, but empty.
std::string Abrev(const TEntidad* entidades, int cuenta, int i) {
  return i >= 0 && i < cuenta ? Escapa(entidades[i].ABREV) : std::string();
}

// Falls back to the abbreviation itself when the subject is not in the table. The result is not
// escaped; the caller does that.
std::string NombreAsignatura(const std::string& asig) {
  const int i = BuscaNomAsig(asig.c_str(), -1);
  return i >= 0 && i < gNumNomAsig ? std::string(gNomAsig[i].NOMBRE) : asig;
}

void Profe(std::string& xml, const ProfeQv& profe, const ExportacionQv& datos) {
  xml += "<profe>";
  Elemento(xml, "idprof", Escapa(profe.abrev));
  Elemento(xml, "nombre", Escapa(profe.nombre));
  Elemento(xml, "clave", Escapa(datos.claveInicial));
  Elemento(xml, "ndias", std::to_string(gNumDias));
  Elemento(xml, "nhoras", std::to_string(gHorasDia));
  Elemento(xml, "curso", Escapa(datos.curso));
  // The whole assignment list is scanned again for each teacher and matched on the exact
  // abbreviation. Repeated rows are written as often as they appear.
  for (const AsignacionQv& a : datos.asignaciones) {
    if (a.prof != profe.abrev || a.grup.empty()) continue;
    xml += "<asigprof>";
    Elemento(xml, "idgrup", Escapa(a.grup));
    Elemento(xml, "idasig", Escapa(a.asig));
    Elemento(xml, "texto", Escapa(NombreAsignatura(a.asig)));
    xml += "</asigprof>";
  }
  xml += "</profe>";
}

void Sesion(std::string& xml, const TSesion& s, char separador) {
  // Positions count half hours from the start of the first day. With gHorasDia at 6, porDia is 12,
  // so position 15 falls on day 15 / 12 + 1 = 2, and its hour is 15 % 12 + 2 = 5 halves, "2.5".
  // Adding 2 halves makes the first hour of a day 1 rather than 0. The position must not be
  // negative, which XmlQuorvestriel checks first.
  const int porDia = 2 * gHorasDia;
  xml += "<sesion>";
  Elemento(xml, "idprof", Abrev(gProfes, gNumProfes, ProfSesion(s)));
  Elemento(xml, "idgrup", Abrev(gGrupos, gNumGrupos, GrupSesion(s)));
  Elemento(xml, "idasig", s.asig >= 0 && s.asig < gNumNomAsig ? Escapa(gNomAsig[s.asig].ABREV) : std::string());
  Elemento(xml, "idaula", Abrev(gAulas, gNumAulas, AulaSesion(s)));
  Elemento(xml, "dia", std::to_string(s.posicion / porDia + 1));
  Elemento(xml, "hora", MediasHoras(s.posicion % porDia + 2, separador));
  Elemento(xml, "dura", MediasHoras(s.longitud, separador));
  xml += "</sesion>";
}

constexpr FalloMensaje kMensajesQv[] = {
    {FalloNube::NoConfigurada, {"SQvNoConfigurado", "Quorvestriel no está configurado."}},
    {FalloNube::IdCentro,
     {"SQvIdCentro", "El identificador del centro en Quorvestriel (IdCentroQV) falta o lleva caracteres que no "
                     "se admiten."}},
    {FalloNube::Conexion, {"SQvConexion", "No se puede conectar con Quorvestriel."}},
    {FalloNube::Tls,
     {"SQvTls", "No se ha podido establecer una conexión segura con Quorvestriel: el servidor no la ofrece o su "
                "certificado no es de confianza. No se ha enviado la contraseña."}},
    {FalloNube::Login, {"SQvLogin", "Quorvestriel no acepta el usuario o la contraseña."}},
    {FalloNube::Carpeta, {"SQvCarpeta", "No se puede entrar en la carpeta \"html\" de Quorvestriel."}},
    {FalloNube::Escritura, {"SQvEscritura", "No se puede escribir el archivo de exportación."}},
    {FalloNube::Transferencia, {"SQvTransferencia", "El envío a Quorvestriel se ha interrumpido."}},
    {FalloNube::Respuesta, {"SQvRespuesta", "Quorvestriel no ha confirmado el envío."}},
};

}  // namespace

std::string XmlQuorvestriel(const ExportacionQv& datos) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><qvexport>";
  for (const ProfeQv& profe : datos.profes) Profe(xml, profe, datos);
  // gUltimaSesion is the index of the last session, not a count, hence the "<=".
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (EsMiembroReal(s) && ProfSesion(s) >= 0 && s.posicion >= 0) Sesion(xml, s, datos.separadorDecimal);
  }
  return xml + "</qvexport>";
}

std::string RutaAnuncioQv(const std::string& id, const std::string& curso, bool borrar) {
  return "/tqo14/qvexporta.php?idcentroqv=" + platform::net::percentEncode(id) +
         "&curso=" + platform::net::percentEncode(curso) + "&borrar=" + (borrar ? "si" : "no");
}

std::string ArchivoExportacionQv(const std::string& id) { return "fiexport" + id + ".xml"; }

MensajeNube MensajeFalloQuorvestriel(FalloNube fallo) { return BuscaMensaje(kMensajesQv, fallo); }

FalloNube EnviaQuorvestriel(const ConfigServidores& config, const std::string& id, const std::string& xml,
                            const std::filesystem::path& carpeta, const std::string& curso, bool borrar,
                            std::string& respuesta, const platform::net::Progress& progreso) {
  // Cleared before any step can fail, so an early return never leaves the reply of a previous
  // export in the caller's string.
  respuesta.clear();
  // Must come before ArchivoExportacionQv, since the identifier becomes part of a file name both
  // on disk and on the server.
  if (!IdCentroValido(id)) return FalloNube::IdCentro;
  const std::string nombre = ArchivoExportacionQv(id);
  const std::filesystem::path archivo = carpeta / nombre;
  // The local copy is what gets uploaded, and it stays in carpeta whether or not the later steps
  // succeed.
  if (!platform::writeFileAtomically(archivo, xml)) return FalloNube::Escritura;
  platform::net::FtpClient ftp(config.ftp, kCarpetaQv, progreso);
  if (const platform::net::Result r = ftp.connect(); !r) return FalloDeRed(r.failure);
  if (const platform::net::Result r = ftp.put(archivo, nombre); !r) return FalloDeRed(r.failure);
  platform::net::HttpReply reply;
  const platform::net::Result r =
      platform::net::httpRequest(config.web, "POST", RutaAnuncioQv(id, curso, borrar), {kCabeceraPost},
                                 kMaxRespuestaQv, reply, progreso);
  // Tested before the general case so that a failed answer gets this export's own message instead
  // of the one FalloDeRed would choose.
  if (r.failure == platform::net::Failure::Reply) return FalloNube::Respuesta;
  if (!r) return FalloDeRed(r.failure);
  // For "  OK\r\n", desde is 2 and hasta is 3, so two characters are kept. A body that is empty or
  // all blanks gives npos and leaves respuesta empty, which still counts as success.
  const std::size_t desde = reply.body.find_first_not_of(" \t\r\n");
  const std::size_t hasta = reply.body.find_last_not_of(" \t\r\n");
  if (desde != std::string::npos) respuesta = reply.body.substr(desde, hasta - desde + 1);
  return FalloNube::Ninguno;
}
