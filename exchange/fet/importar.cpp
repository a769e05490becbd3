/*
 * Turns a FET school into the engine's global model and saves it as a timetable file. ImportaFet
 * passes the bytes through the XML reader, the school reader and the planner, and stops at the
 * first stage that returns an error, so the model is replaced only once a complete plan exists.
 * LlenaModelo then copies the plan into the global arrays, FijaSesiones places the fixed sessions,
 * and Escribe saves the result. The order matters, because each of these steps reads the globals
 * the previous one left. Texts arrive as UTF-8 and enter the model as CP1252.
 */
#include "exchange/fet/importar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <system_error>
#include <vector>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/anillos.h"
#include "engine/apila.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/ocupacion.h"
#include "engine/preferencias.h"
#include "engine/pruebas.h"
#include "engine/nombresdias.h"
#include "exchange/fet/escuela_fet.h"
#include "exchange/fet/plan_fet.h"
#include "exchange/fet/xml_fet.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/config/configuracion.h"
#include "shell/config/formato_impresion.h"

namespace fet {
namespace {

// Six times the largest school FET ships; a bigger file is no school.
constexpr std::size_t kTopeArchivo = 32u << 20;
// The plan's subjects carry no weight that is read here, so all of them get this one.
constexpr int kPonderacion = 3;

std::string Cp(const std::string& utf8) { return platform::utf8ToCp1252(utf8); }

// Copies kRanurasMax bytes without looking at the vector's size, so the grid must hold at least
// that many cells.
void CopiaCuadro(TCuadroPref& cuadro, const Rejilla& r) { std::memcpy(cuadro, r.data(), kRanurasMax); }

void LlenaEstructura(const PlanHorario& p) {
  gNumDias = static_cast<int>(p.dias.size());
  gHorasDia = static_cast<int>(p.horas.size());
  gMediasHoras = 0;
  gDosMarcos = 0;
  gMaxHorasDia = gHorasDia;
  gMinHorasDia = 0;
  ReconstruyeBloques();
  for (std::size_t d = 0; d < p.dias.size(); ++d) CopiaTexto(gNombresDias[d], Cp(p.dias[d]));
  for (std::size_t h = 0; h < p.horas.size(); ++h) {
    const HoraPlan& hora = p.horas[h];
    // The table has two rows per hour, one for each half: hour h uses rows 2h and 2h + 1, and only
    // the first takes the label.
    TFilaHoras& fila = gTablaHoras[0][h * 2];
    CopiaTexto(fila.etiqueta, Cp(hora.nombre));
    // A negative start means no known clock time; the hour then keeps just its name.
    if (hora.inicio < 0) continue;
    // The second half takes the odd minute: 55 minutes from 08:00 (480) split into 27 from 08:00
    // and 28 from 08:27.
    const int mitad = hora.duracion / 2;
    const int inicios[2] = {hora.inicio, hora.inicio + mitad}, duraciones[2] = {mitad, hora.duracion - mitad};
    for (int media = 0; media < 2; ++media) {
      TFilaHoras& f = gTablaHoras[0][h * 2 + static_cast<std::size_t>(media)];
      char inicio[8];
      // The modulo wraps a half that begins after midnight: 60 minutes from 23:50 put the second
      // half at 1460, written 00:20.
      std::snprintf(inicio, sizeof inicio, "%02d:%02d", inicios[media] / 60 % 24, inicios[media] % 60);
      CopiaTexto(f.inicio, inicio);
      // The first row holds the whole hour's length, not its half's: 55 and 28 in the example
      // above.
      CopiaTexto(f.duracion, std::to_string(media == 0 ? hora.duracion : duraciones[media]));
      // Measured on the stored text, so the length agrees with what the field really holds.
      f.longInicio = static_cast<std::uint8_t>(std::strlen(f.inicio));
      f.longDuracion = static_cast<std::uint8_t>(std::strlen(f.duracion));
    }
  }
  for (TFormatoHorario& formato : gFormatosHorario) formato.HoraHasta = gHorasDia;
}

// IDs count from 0 and the numbers in gNumeroNomAsig from 1. Nothing is checked against the
// array's size here; the planner has already capped the list.
void LlenaAsignaturas(const PlanHorario& p) {
  for (const EntidadPlan& a : p.asignaturas) {
    const int i = gNumNomAsig++;
    TNomAsig& n = gNomAsig[i];
    n.ID = i;
    CopiaTexto(n.NOMBRE, Cp(a.nombre));
    CopiaTexto(n.ABREV, Cp(a.abrev));
    CopiaTexto(n.ABREV8, Cp(a.nombre));
    n.POND = kPonderacion;
    n.COLORFONDO = ColorConexion(i);
    gNumeroNomAsig[i] = i + 1;
  }
}

// Appends the part that groups, teachers and rooms share and returns the slot in the array for the
// caller to complete. The planner's caps keep the count within bounds. The conditions skip Cp
// because the planner builds them from ASCII codes alone.
TEntidad& NuevaEntidad(TEntidad* array, int& cuenta, int* numeros, const EntidadPlan& e) {
  TEntidad& t = array[cuenta];
  t.ID = cuenta;
  t.N = cuenta + 1;
  numeros[cuenta] = t.N;
  CopiaTexto(t.ABREV, Cp(e.abrev));
  CopiaCuadro(t.cuadro, e.rejilla);
  CopiaTexto(t.condiciones, e.condiciones);
  ++cuenta;
  return t;
}

// A group's level, course and letter must not be empty: the year, the group
// (or the year again) and the last character of the unit's own name, as far
// as they fit; the full names stay in its description.
std::string NoVacio(const std::string& cp1252) { return cp1252.empty() ? "-" : cp1252; }

void LlenaGrupo(TEntidad& t, const EntidadPlan& g) {
  const std::string anio = NoVacio(Cp(g.anio));
  const std::string curso = g.grupo.empty() ? anio : Cp(g.grupo);
  const std::string propio = NoVacio(Cp(g.subgrupo.empty() ? g.nombre : g.subgrupo));
  CopiaTexto(t.NIVEL(), TEntidad::kLongNivel, anio);
  CopiaTexto(t.CURSO(), TEntidad::kLongCurso, curso);
  // NoVacio guarantees at least one character, so size() - 1 cannot wrap, and in CP1252 the last
  // byte is a whole character, which UTF-8 would not ensure.
  CopiaTexto(t.GRUPO(), TEntidad::kLongGrupo, propio.substr(propio.size() - 1));
}

// The plan's numero changes meaning by kind: students in a group, most hours a day for a teacher,
// capacity of a room. Likewise descripcion is a group's path of year and group, but a room's
// building.
void LlenaEntidades(const PlanHorario& p) {
  for (const EntidadPlan& g : p.grupos) {
    TEntidad& t = NuevaEntidad(gGrupos, gNumGrupos, gNumeroGrupo, g);
    LlenaGrupo(t, g);
    CopiaTexto(t.DESCRIP, Cp(g.descripcion));
    t.MAXALUM = g.numero;
  }
  for (const EntidadPlan& pr : p.profesores) {
    TEntidad& t = NuevaEntidad(gProfes, gNumProfes, gNumeroProfe, pr);
    CopiaTexto(t.NOMBRE, Cp(pr.nombre));
    t.MAXHDIA() = pr.numero;
    t.MINHDIA = 0;
    PonDeseoHuecosPropio(t.ID, pr.huecos);
    // One teacher with conditions is enough to switch this on; LlenaModelo clears it beforehand.
    if (!pr.condiciones.empty()) gMacrosPref = 1;
  }
  for (const EntidadPlan& a : p.aulas) {
    TEntidad& t = NuevaEntidad(gAulas, gNumAulas, gNumeroAula, a);
    CopiaTexto(t.NOMBRE, Cp(a.nombre));
    CopiaTexto(t.EDIFICIO(), kLongNombre, Cp(a.descripcion));
    t.MAXALUM = a.numero;
  }
}

// Lines name their subject, group, teacher and rooms by abbreviation, so these must pass through
// the same conversion as the entities' own. Lines keep the plan's order, which FijaSesiones relies
// on to find a session's plan line by index.
void LlenaLineas(const PlanHorario& p) {
  for (const LineaPlan& l : p.lineas) {
    const int i = gNumLineas++;
    TLineaAsig& t = gLineas[i];
    t.ID = i;
    CopiaTexto(t.ASIG, Cp(l.asig));
    CopiaTexto(t.GRUP, Cp(l.grup));
    CopiaTexto(t.PROF, Cp(l.prof));
    for (std::size_t k = 0; k < l.aulas.size() && k < 5; ++k) CopiaTexto(t.AULA[k], Cp(l.aulas[k]));
    std::string sesiones;
    // One digit per session, which works because a session has at most 9 hours: durations 2, 1, 1
    // give "211" here and "4" in NHORAS.
    for (int d : l.duraciones) sesiones += static_cast<char>('0' + d);
    CopiaTexto(t.NHORAS, std::to_string(std::accumulate(l.duraciones.begin(), l.duraciones.end(), 0)));
    CopiaTexto(t.SESI, sesiones);
    // Capped so that the number fits in 16 signed bits.
    t.NALUM = static_cast<std::int16_t>(std::min(l.alumnos, 30000));
    // The planner's blank marks a line under the day rule; the model stores it as a zero
    // character.
    t.TIPO = l.tipo == ' ' ? '\0' : l.tipo;
    // Connections are numbered from 1, so 0 in the plan means an unconnected line.
    t.NCON = static_cast<std::int16_t>(l.conexion > 0 ? l.conexion : kVacio);
    if (l.conexion > 0) CopiaTexto(t.SESICON, sesiones);
    CopiaCuadro(t.cuadro, l.rejilla);
    PonPesoRepartoDias(t, l.pesoReparto);
  }
}

// Defaults are loaded and the old model emptied before anything is filled, since the fillers
// append at the current counts. gMacrosPref must be cleared before LlenaEntidades, which may set
// it.
void LlenaModelo(const PlanHorario& p) {
  LeerConfiguracion(kConfigDefectos);
  VaciaModelo();
  VaciaSesiones(1);
  gMacrosPref = 0;
  LlenaEstructura(p);
  LlenaAsignaturas(p);
  LlenaEntidades(p);
  gDeseoHuecosGeneral = CodificaDeseoHuecos(p.huecosGeneral);
  LlenaLineas(p);
  // Cut after the conversion, where one byte is one character, so the limit cannot split an
  // accented letter.
  CopiaTexto(gComentarioGeneral, Cp("Importado de FET. Centro: " + p.institucion).substr(0, kMaxTextoComentarioGeneral));
}

// The sessions FET fixes, placed and fixed in a session list built as a
// generation builds it, so that the timetable opens with them in place (the
// line's grid holds them there in every generation too). Without them, or
// when the list cannot be built, the file keeps no session list and the
// first generation builds it. Returns how many lines' sessions were placed.
int FijaSesiones(const PlanHorario& p) {
  const auto fija = [](const LineaPlan& l) { return l.inicioFijo >= 0; };
  gUltimaSesion = -1;
  gHaySolucion = 0;
  if (std::none_of(p.lineas.begin(), p.lineas.end(), fija)) return 0;
  VaciaSesiones(0);
  gResolverClaves = 1;
  gPruebasCompletas = 0;
  // Apila runs only if Numerar succeeded; the numbering arrays are released either way.
  const bool lista = Numerar() && Apila();
  LiberaArraysNumerar();
  if (!lista) {
    VaciaSesiones(0);
    gUltimaSesion = -1;
    gHaySolucion = 0;
    return 0;
  }
  // The members of a ring, walked once from any of them.
  const auto miembros = [](int s) {
    std::vector<int> r{s};
    for (int m = gSesiones[s].siguiente; m != s; m = gSesiones[m].siguiente) r.push_back(m);
    return r;
  };
  // The start its plan line is fixed at, or -1. The check for a real member comes first because
  // only then is linea used as an index into the plan.
  const auto fijo = [&p](const TSesion& m) {
    return EsMiembroReal(m) ? p.lineas[static_cast<std::size_t>(m.linea)].inicioFijo : -1;
  };
  int colocadas = 0;
  for (int s = 0; s <= gUltimaSesion; ++s) {
    // Starting only from a ring's first session handles each ring once; those already placed are
    // left alone.
    if (!EsMiembroReal(gSesiones[s]) || gSesiones[s].posicion >= 0 || PrimeraSesionAnillo(s) != s) continue;
    const std::vector<int> anillo = miembros(s);
    // The ring starts where its first fixed member's start puts it.
    const auto guia = std::find_if(anillo.begin(), anillo.end(), [&](int m) { return fijo(gSesiones[m]) >= 0; });
    if (guia == anillo.end()) continue;
    const TSesion& g = gSesiones[*guia];
    // Counts back from the fixed start to the ring's own. Day 1, hour 2 of an 8-hour day is
    // half-slot 1*16 + 4 = 20; with offsets adding up to 1 and a step of 2 the ring goes to 18. A
    // ring that cannot be placed stays free and uncounted, which the report shows as fewer placed
    // than fixed.
    if (!ColocaAnillo(s, fijo(g) - (g.desplBloque + g.desplSegmento) * Paso())) continue;
    for (int m : anillo) {
      gSesiones[m].flags |= TSesion::kFijada;
      // Every member of the ring is fixed, even those of lines without a start of their own, but
      // only first segments of fixed lines count, so a session of several segments adds one.
      colocadas += fijo(gSesiones[m]) >= 0 && gSesiones[m].desplSegmento == 0 ? 1 : 0;
    }
  }
  return colocadas;
}

// The data file and its settings file as one save, then the report.
std::string Escribe(const std::filesystem::path& destino, const std::string& informe) {
  FijaArchivoActual(destino);
  const std::string datos = ComponeArchivoHorario();
  // Composed before any write, so a failure here leaves the disk untouched.
  const std::optional<ArchivoJunto> junto = ConfiguracionJunto(destino);
  if (!junto) return "No se pudo componer el archivo de configuración.";
  const platform::FileToWrite archivos[] = {{destino, datos}, {junto->ruta, junto->bytes}};
  if (const auto fallo = platform::writeFilesAtomically(archivos))
    return "No se pudo escribir «" + platform::cp1252ToUtf8(platform::cp1252FromPath(archivos[fallo->file].target)) +
           "»: " + fallo->error.message() + ".";
  std::error_code error;
  if (!platform::writeFileAtomically(RutaInforme(destino), informe, error))
    return "No se pudo escribir el informe «" + RutaInforme(destino).string() + "»: " + error.message() + ".";
  return {};
}

// Fills bytes and returns an empty string, or returns the error sentence and leaves bytes as it
// was.
std::string LeeBytes(const std::filesystem::path& origen, std::string& bytes) {
  std::error_code error;
  std::optional<std::string> leidos = platform::readWholeFile(origen, kTopeArchivo, error);
  if (leidos) {
    bytes = std::move(*leidos);
    return {};
  }
  // The size in this sentence repeats kTopeArchivo; change both together.
  if (error == std::errc::file_too_large)
    return "El archivo «" + origen.string() + "» pasa de 32 MiB: no es un horario de FET.";
  return "No se pudo leer «" + origen.string() + "»: " + error.message() + ".";
}

}  // namespace

std::filesystem::path RutaInforme(const std::filesystem::path& destino) {
  std::filesystem::path r = destino;
  // Only the last extension goes: "curso.1.DAT" gives "curso.1-fet.txt".
  r.replace_filename(destino.stem().string() + "-fet.txt");
  return r;
}

ResultadoImportacion ImportaFet(const std::filesystem::path& origen, const std::filesystem::path& destino) {
  ResultadoImportacion r;
  std::string bytes;
  if ((r.error = LeeBytes(origen, bytes)).size()) return r;
  // The planner still reads constraints through their XML nodes, so this tree must outlive the
  // call to PlanificaFet.
  const LecturaXml xml = LeeXmlFet(bytes);
  if ((r.error = xml.error).size()) return r;
  const LecturaEscuela escuela = LeeEscuelaFet(xml.raiz);
  if ((r.error = escuela.error).size()) return r;
  const PlanHorario plan = PlanificaFet(escuela.escuela);
  if ((r.error = plan.error).size()) return r;
  LlenaModelo(plan);
  // The sessions are placed while the report is composed, and before Escribe, so that the saved
  // data includes them.
  r.informe = ComponeInforme(plan, origen.filename().string(), FijaSesiones(plan));
  if ((r.error = Escribe(destino, r.informe)).size()) return r;
  r.escrito = true;
  return r;
}

}  // namespace fet
