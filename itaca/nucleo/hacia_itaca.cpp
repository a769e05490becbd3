/*
 * Turns the placed rows of SOLUC into the timetable entries of a new ITACA file, reusing the
 * document the user picks as its frame. ExportaAItaca asks for file, template and course and
 * stores the choices in the import state; Escribe then rebuilds the hours table, loads the
 * exchange tables and hangs a fresh root on the parsed tree. The order matters: the hours table
 * must exist before Tablas indexes it, and the old root must be read before it is replaced. Rows
 * that cannot be translated collect in the writer as text and are shown at the end.
 */
#include "itaca/nucleo/hacia_itaca.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>

#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/pasos.h"
#include "itaca/nucleo/preguntas.h"
#include "platform/dbase/errors.h"
#include "platform/dbase/fieldcodec.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"
#include "platform/text/literal_cp1252.h"
#include "platform/ui/uihooks.h"

namespace fs = std::filesystem;

namespace itaca {
namespace {

constexpr char kPrefijoResultado[] = "ResultadoPalvex";
constexpr char kSinPlantilla[] = "Seleccione una plantilla horaria.";
// A SOLUC row whose MARCO starts with another character gets no periods; an empty MARCO counts as
// this one.
constexpr char kMarcoPrincipalHaciaItaca = '0';
constexpr std::array<const char*, 7> kLetrasDia = {"L", "M", "X", "J", "V", "S", "D"};

// Why a placed session does not reach the output.
constexpr char kSinGrupo[] = "su grupo no tiene clave de ITACA";
constexpr char kSinAsignatura[] = "su asignatura no tiene clave de ITACA";
constexpr char kSinTarea[] = "su tarea no tiene clave de ITACA";
constexpr const char* kSinProfesor = platform::cp1252("una ocupación necesita un profesor conocido");
constexpr const char* kSinHora = platform::cp1252("su hora no está en la plantilla (media hora u otro marco)");

// One deleter for both libxml2 types, the overload chosen by the pointer. Freeing a node also
// frees its attributes and children.
struct Libera {
  void operator()(xmlNode* n) const { xmlFreeNode(n); }
  void operator()(xmlBuffer* b) const { xmlBufferFree(b); }
};

// Day "3" reads index 2 and gives "X". Text that is no number reads as 0, and it, like "8", gives
// an empty string instead of an index outside the array.
std::string LetraDia(const std::string& dia) {
  const long d = std::strtol(dia.c_str(), nullptr, 10);
  if (d < 1 || d > static_cast<long>(kLetrasDia.size())) return "";
  return kLetrasDia[static_cast<std::size_t>(d - 1)];
}

// Empty or non-numeric text gives 0, which Colocada takes as not placed and HorasDeSesion raises
// to one period.
double Numero(const std::string& texto) { return std::strtod(texto.c_str(), nullptr); }

// SOLUC's HORA is a number with decimals; the table of days and hours
// holds the period as a whole number's text ("3", never "3.0000").
std::string HoraFormateada(double hora) { return platform::dbase::codec::formatNumber(hora); }

// The program's strings are CP1252 while libxml2 works in UTF-8, so each value is converted here.
// libxml2 copies the value, so the local string may die. Attributes are appended, so the order of
// the calls is their order in the file.
void PonHaciaItaca(xmlNode* nodo, const char* nombre, const std::string& valorCp1252) {
  const std::string utf8 = platform::cp1252ToUtf8(valorCp1252);
  xmlNewProp(nodo, reinterpret_cast<const xmlChar*>(nombre), reinterpret_cast<const xmlChar*>(utf8.c_str()));
}

// The parent owns the node returned; callers fill it in but must not free it.
xmlNode* Hijo(xmlNode* padre, const char* nombre) {
  return xmlNewChild(padre, nullptr, reinterpret_cast<const xmlChar*>(nombre), nullptr);
}

// "dd/MM/yyyy H:mm:ss" in local time.
std::string FechaExportacion(std::chrono::system_clock::time_point momento) {
  const std::time_t t = std::chrono::system_clock::to_time_t(momento);
  std::tm local{};
  localtime_r(&t, &local);
  char fecha[16];
  char minutos[8];
  std::strftime(fecha, sizeof fecha, "%d/%m/%Y", &local);
  std::strftime(minutos, sizeof minutos, "%M:%S", &local);
  // The hour is joined by hand because strftime's standard hour fields are padded: this gives
  // 9:05:07, not 09:05:07.
  return std::string(fecha) + " " + std::to_string(local.tm_hour) + ":" + minutos;
}

// The exchange tables the way back reads, with their lookups built once.
struct Tablas {
  // The tables are declared before the maps because members are built in declaration order and the
  // maps are built from these rows. The maps hold row positions, so the rows must not be reordered
  // or removed afterwards.
  TablaLeida soluc, grupos, asignaturas, profesores, aulas, diasHoras;
  std::unordered_map<std::string, std::size_t> grupoPorAbrev, asigPorCod, profPorAbrev, aulaPorAbrev, horaPorClave;

  explicit Tablas(Conversion& c)
      : soluc(LeeTabla(c, TablaIntercambio::Soluc)),
        grupos(LeeTabla(c, TablaIntercambio::GruposT)),
        asignaturas(LeeTabla(c, TablaIntercambio::AsigNomt)),
        profesores(LeeTabla(c, TablaIntercambio::ProfT)),
        aulas(LeeTabla(c, TablaIntercambio::AulaT)),
        diasHoras(LeeTabla(c, TablaIntercambio::DiasHorasT)),
        grupoPorAbrev(IndicePrimera(grupos.filas, "ABREV")),
        asigPorCod(IndicePrimera(asignaturas.filas, "COD")),
        profPorAbrev(IndicePrimera(profesores.filas, "ABREV")),
        aulaPorAbrev(IndicePrimera(aulas.filas, "ABREV")),
        horaPorClave(IndicePrimeraPor(diasHoras.filas, [](const Fila& f) {
          // The key must have the same parts in the same order as the one Hora() builds, or no
          // period would be found.
          return ClaveCompuesta({Valor(f, "HORA"), Valor(f, "MARCO")});
        })) {}

  // Null means the key is unknown, and each caller decides whether that drops the session. A
  // pointer returned points into the table's rows and lives only as long as they do.
  static const Fila* Busca(const TablaLeida& t, const std::unordered_map<std::string, std::size_t>& indice,
                           const std::string& clave) {
    const auto it = indice.find(clave);
    return it == indice.end() ? nullptr : &t.filas[it->second];
  }
  const Fila* Grupo(const std::string& abrev) const { return Busca(grupos, grupoPorAbrev, abrev); }
  const Fila* Asignatura(const std::string& cod) const { return Busca(asignaturas, asigPorCod, cod); }
  const Fila* Profesor(const std::string& abrev) const { return Busca(profesores, profPorAbrev, abrev); }
  const Fila* Aula(const std::string& abrev) const { return Busca(aulas, aulaPorAbrev, abrev); }
  const Fila* Hora(double hora, const std::string& marco) const {
    return Busca(diasHoras, horaPorClave, ClaveCompuesta({HoraFormateada(hora), marco.substr(0, 1)}));
  }
};

// The periods one SOLUC row covers: its own in half-hour mode (a row is an
// entry), one a period of its length in whole-hour mode. Empty when one of
// them is not in the template.
std::vector<const Fila*> HorasDeSesion(const Tablas& t, const Fila& fila, bool mediasHoras) {
  const double hora = Numero(Valor(fila, "HORA"));
  // With HORA 3 and SESIONES 2, whole-hour mode looks up periods 3 and 4. An empty or zero
  // SESIONES still counts as one period, so a successful result is never empty and callers can
  // read empty as failure.
  const long periodos = mediasHoras ? 1 : std::max(1L, std::lround(Numero(Valor(fila, "SESIONES"))));
  std::vector<const Fila*> horas;
  const std::string& marco = Valor(fila, "MARCO");
  if (!marco.empty() && marco[0] != kMarcoPrincipalHaciaItaca) return horas;
  for (long i = 0; i < periodos; ++i) {
    const Fila* h = t.Hora(hora + static_cast<double>(i), marco.empty() ? std::string(1, kMarcoPrincipalHaciaItaca) : marco);
    // One missing period discards those already found, so a session is exported whole or not at
    // all.
    if (!h) return {};
    horas.push_back(h);
  }
  return horas;
}

// Walks SOLUC and adds the entries below the root it is given, noting each row it has to leave
// out. It keeps references to the tables and the state, which must outlive it.
class Escritor {
 public:
  Escritor(const Tablas& t, const EstadoImportacion& estado, bool mediasHoras)
      : t_(t), estado_(estado), mediasHoras_(mediasHoras) {}

  // Two passes, because classes and tasks go under separate parents. Both parents are created even
  // when they stay empty, and omissions are listed classes first, then tasks.
  void Escribe(xmlNode* centro) {
    xmlNode* grupos = Hijo(centro, "horarios_grupo");
    for (const Fila& fila : t_.soluc.filas) {
      if (Colocada(fila) && !EsTarea(fila)) Clase(grupos, fila);
    }
    xmlNode* ocupaciones = Hijo(centro, "horarios_ocupaciones");
    for (const Fila& fila : t_.soluc.filas) {
      if (Colocada(fila) && EsTarea(fila)) Tarea(ocupaciones, fila);
    }
  }
  const std::vector<std::string>& Omitidas() const { return omitidas_; }

 private:
  // A zero, empty or non-numeric DIA or HORA marks a session not yet placed. Such rows are skipped
  // without being listed as omitted.
  static bool Colocada(const Fila& fila) {
    return std::strtol(Valor(fila, "DIA").c_str(), nullptr, 10) != 0 && Numero(Valor(fila, "HORA")) != 0;
  }
  // A task row carries the same code in both fields; everything else is handled as a class.
  static bool EsTarea(const Fila& fila) { return Valor(fila, "ASIG") == Valor(fila, "TAREA"); }

  void Omite(const Fila& fila, const char* motivo) {
    omitidas_.push_back(platform::cp1252("Día ") + Valor(fila, "DIA") + ", hora " + HoraFormateada(Numero(Valor(fila, "HORA"))) +
                        ", grupo " + Valor(fila, "CODGRUPO") + ", asignatura " + Valor(fila, "ASIG") +
                        ", profesor " + Valor(fila, "PROF") + ": " + motivo + ".");
  }

  // Writes the five attributes both kinds of entry begin with; the caller appends its own after
  // them. The day comes from the SOLUC row, the order and times from the template period.
  xmlNode* Entrada(xmlNode* padre, const char* nombre, const Fila& fila, const Fila& hora) {
    xmlNode* n = Hijo(padre, nombre);
    PonHaciaItaca(n, "plantilla", estado_.plantillaElegida);
    PonHaciaItaca(n, "dia_semana", LetraDia(Valor(fila, "DIA")));
    PonHaciaItaca(n, "sesion_orden", Valor(hora, kSesionOrden));
    PonHaciaItaca(n, "hora_desde", Valor(hora, "HORADESDE"));
    PonHaciaItaca(n, "hora_hasta", Valor(hora, "HORAHASTA"));
    return n;
  }

  // All checks come before the first node is made, so an omitted row leaves nothing half written.
  // The first check that fails gives the reason shown.
  void Clase(xmlNode* padre, const Fila& fila) {
    const Fila* grupo = t_.Grupo(Valor(fila, "CODGRUPO"));
    if (!grupo || Valor(*grupo, "CLAVE").empty()) return Omite(fila, kSinGrupo);
    const Fila* asig = t_.Asignatura(Valor(fila, "ASIG"));
    if (!asig || Valor(*asig, kAbrevItaca).empty()) return Omite(fila, kSinAsignatura);
    const std::vector<const Fila*> horas = HorasDeSesion(t_, fila, mediasHoras_);
    if (horas.empty()) return Omite(fila, kSinHora);
    const Fila* prof = t_.Profesor(Valor(fila, "PROF"));
    const Fila* aula = t_.Aula(Valor(fila, "AULA"));
    for (const Fila* hora : horas) {
      xmlNode* n = Entrada(padre, "horario_grupo", fila, *hora);
      PonHaciaItaca(n, "grupo", Valor(*grupo, "CLAVE"));
      PonHaciaItaca(n, "ensenanza", Valor(*grupo, "ENSENANZA"));
      PonHaciaItaca(n, "curso", Valor(*grupo, "CLAVECURSO"));
      PonHaciaItaca(n, "contenido", Valor(*asig, kAbrevItaca));
      // An unknown teacher or room does not drop a class: the attribute is written empty. Tarea,
      // by contrast, requires the teacher.
      PonHaciaItaca(n, "docente", prof ? Valor(*prof, "DNI") : std::string());
      PonHaciaItaca(n, "aula", aula ? Valor(*aula, kAbrevItaca) : std::string());
      PonHaciaItaca(n, "idioma", "");
    }
  }

  // Tasks are looked up among the subjects because CrearTareas adds them to that same table. The
  // teacher is required since both docente and ensenanza are taken from that row.
  void Tarea(xmlNode* padre, const Fila& fila) {
    const Fila* tarea = t_.Asignatura(Valor(fila, "ASIG"));
    if (!tarea || Valor(*tarea, kAbrevItaca).empty()) return Omite(fila, kSinTarea);
    const Fila* prof = t_.Profesor(Valor(fila, "PROF"));
    if (!prof) return Omite(fila, kSinProfesor);
    const std::vector<const Fila*> horas = HorasDeSesion(t_, fila, mediasHoras_);
    if (horas.empty()) return Omite(fila, kSinHora);
    for (const Fila* hora : horas) {
      xmlNode* n = Entrada(padre, "horario_ocupacion", fila, *hora);
      PonHaciaItaca(n, "docente", Valor(*prof, "DNI"));
      PonHaciaItaca(n, "ensenanza", Valor(*prof, "ENSENANZA"));
      PonHaciaItaca(n, "ocupacion", Valor(*tarea, kAbrevItaca));
    }
  }

  const Tablas& t_;
  const EstadoImportacion& estado_;
  bool mediasHoras_;
  std::vector<std::string> omitidas_;
};

// The new root, its five attributes in the order ITACA reads them.
xmlNode* NuevoCentro(const DocumentoItaca& doc, const std::string& curso, const OpcionesHaciaItaca& opciones) {
  // The old root must still be in place here, as three attributes are copied from it. The new node
  // belongs to no document until the caller sets it as root.
  const Elemento viejo(xmlDocGetRootElement(doc.Arbol()));
  xmlNode* centro = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("centro"));
  PonHaciaItaca(centro, "codigo", viejo.Atributo("codigo"));
  PonHaciaItaca(centro, "denominacion", viejo.Atributo("denominacion"));
  PonHaciaItaca(centro, "curso", curso);
  PonHaciaItaca(centro, "fecha_exportacion", FechaExportacion(opciones.reloj()));
  PonHaciaItaca(centro, "version", viejo.Atributo("version"));
  return centro;
}

// The document in its own encoding, what it cannot hold as references.
std::string Guarda(const DocumentoItaca& doc) {
  const std::unique_ptr<xmlBuffer, Libera> buffer(xmlBufferCreate());
  const std::string codificacion = doc.Codificacion();
  xmlSaveCtxt* ctxt = xmlSaveToBuffer(buffer.get(), codificacion.empty() ? nullptr : codificacion.c_str(), 0);
  // A null context means the output could not be opened for that encoding, so nothing has been
  // produced yet.
  if (!ctxt) throw ErrorConversion(platform::cp1252("No se puede escribir el archivo en la codificación ") + codificacion + ".");
  const long escrito = xmlSaveDoc(ctxt, doc.Arbol());
  // Closing flushes what is pending into the buffer, so it must come before the content is read.
  // It also comes before the error check so that a failed save still releases the context.
  xmlSaveClose(ctxt);
  if (escrito < 0) throw ErrorConversion(platform::cp1252("No se puede escribir el archivo en la codificación ") + codificacion + ".");
  // The length is passed explicitly because an encoding such as UTF-16 puts zero bytes inside the
  // text.
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                     static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

std::vector<std::string> Escribe(const DocumentoItaca& doc, EstadoImportacion& estado, const std::string& curso,
                                 const fs::path& ptemp, const OpcionesHaciaItaca& opciones) {
  platform::dbase::Session sesion;
  Conversion c(doc, sesion, ptemp);
  // The choices are copied before CrearDiasHoras runs, since that step works from this object and
  // not from the state.
  c.idioma = estado.idioma;
  c.plantillaElegida = estado.plantillaElegida;
  c.lineasPlantilla = estado.lineasPlantilla;
  CrearDiasHoras(c);
  // Must follow CrearDiasHoras: the tables are read once, here, and an earlier load would index
  // the hours of the previous template.
  const Tablas tablas(c);
  Escritor escritor(tablas, estado, opciones.mediasHoras);
  // The new root is built before the call replaces the old one. libxml2 hands back the old root
  // unlinked, so it is owned here and freed on leaving. The caller's document is changed in memory
  // even though it is passed as const.
  const std::unique_ptr<xmlNode, Libera> viejo(xmlDocSetRootElement(doc.Arbol(), NuevoCentro(doc, curso, opciones)));
  escritor.Escribe(xmlDocGetRootElement(doc.Arbol()));
  const fs::path salida = ArchivoResultado(estado.archivoXml);
  std::error_code error;
  // The whole text is produced before the file is touched, so an encoding error leaves an earlier
  // result as it was.
  if (!platform::writeFileAtomically(salida, Guarda(doc), error)) {
    throw ErrorConversion("No se puede escribir el archivo " + platform::cp1252FromPath(salida) + ": " +
                          platform::utf8ToCp1252(error.message()) + ".");
  }
  return escritor.Omitidas();
}

}  // namespace

// An input path without a folder gives a bare file name, relative to the current directory.
fs::path ArchivoResultado(const fs::path& entrada) {
  return entrada.parent_path() / (kPrefijoResultado + entrada.filename().string());
}

// Each question can end the export before anything is written. SinArchivo means no input file or
// no SOLUC table, Fallida any later stop, Hecha a file written, even if sessions were left out.
FinImportacion ExportaAItaca(EstadoImportacion& estado, EleccionesItaca& elecciones, const fs::path& ptemp,
                             const OpcionesHaciaItaca& opciones) {
  Aviso(platform::cp1252("Deberá Abrir el fichero XML de ITACA,\r\ndesde el cual realizó la Importación a VelMarin"));
  if (!EligeArchivo(estado, elecciones) ||
      !exchange::ArchivoTabla(ptemp, exchange::Definicion(TablaIntercambio::Soluc).nombre)) {
    Aviso(platform::cp1252("No existe archivo XML o Solución."));
    return FinImportacion::SinArchivo;
  }
  const std::unique_ptr<DocumentoItaca> leido = LeeOMuestraRechazo(estado.archivoXml);
  if (!leido) return FinImportacion::Fallida;
  const DocumentoItaca& doc = *leido;
  EleccionPlantilla eleccion = elecciones.PlantillaExportacion(doc, estado.idioma);
  // Checked before the state is touched, so leaving without a template keeps the previous choice.
  if (eleccion.plantilla.empty()) {
    Falla(kSinPlantilla);
    return FinImportacion::Fallida;
  }
  // Must be set before Escribe, which copies both into the conversion and writes the template into
  // each entry.
  estado.plantillaElegida = std::move(eleccion.plantilla);
  estado.lineasPlantilla = std::move(eleccion.lineas);
  // The document's own course is passed to the question; the answer is what the new root carries.
  const std::string curso = elecciones.CursoDestino(Elemento(xmlDocGetRootElement(doc.Arbol())).Atributo("curso"));
  std::vector<std::string> omitidas;
  // The list is filled from inside the guarded call, so it is only used when the whole export
  // succeeded.
  if (!SinFallos(platform::cp1252("La exportación se ha detenido: "),
                 [&] { omitidas = Escribe(doc, estado, curso, ptemp, opciones); })) {
    return FinImportacion::Fallida;
  }
  // The count is of SOLUC rows, not entries: an omitted session of two periods counts once.
  MuestraAvisos("Se han dejado fuera " + std::to_string(omitidas.size()) + " sesiones:", omitidas);
  Aviso("Proceso finalizado");
  return FinImportacion::Hecha;
}

}  // namespace itaca
