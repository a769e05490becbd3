// The calendars read back as a calendar program reads them: every file
// parsed by python3-icalendar and its rules expanded by dateutil
// (lee_ics.py), then compared line by line with what the publication says,
// computed here on its own: the large school over two weeks around the
// change to summer time, a small publication made by hand for holidays,
// ranges and the texts, and the refusals.
#include "publishing/datos/calendario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo_fixture.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/tempfolder.h"

namespace {

namespace fs = std::filesystem;
namespace cr = std::chrono;
using platform::test_support::readRaw;
using platform::test_support::TempFolder;
using platform::test_support::writeRaw;

constexpr const char* kFechaPublicacion = "2026-12-14";
// The publication's day at midnight UTC, derived from kFechaPublicacion; the two have to be
// changed together.
constexpr const char* kSello = "DTSTAMP:20261214T000000Z";
// The iCalendar limit for one physical line, counted in bytes without the closing CRLF, so an
// accented letter in UTF-8 takes two.
constexpr std::size_t kOctetosPorLinea = 75;

// ---------------------------------------------------------------- reading back

struct Salida {
  // Stays at -1 when the command cannot even be started, so a caller expecting 0 sees the failure.
  int estado = -1;
  std::vector<std::string> lineas;
};

Salida Ejecuta(const std::string& orden) {
  Salida s;
  FILE* tubo = ::popen(orden.c_str(), "r");
  if (!tubo) return s;
  std::string texto;
  char bloque[4096];
  // Reads until the pipe gives no more bytes, appending by count. The output has to be drained
  // before pclose, which waits for the program to finish and returns its status.
  for (std::size_t n; (n = std::fread(bloque, 1, sizeof bloque, tubo)) > 0;) texto.append(bloque, n);
  s.estado = ::pclose(tubo);
  std::istringstream lector(texto);
  for (std::string linea; std::getline(lector, linea);) s.lineas.push_back(linea);
  return s;
}

// What lee_ics.py reads in the folder, with the sessions of the window.
std::vector<std::string> LeeIcs(const fs::path& carpeta, const Fecha& desde, const Fecha& hasta) {
  // The quotes keep folders with blanks in one argument. Error output is joined to the normal one,
  // so that when the script fails its last line can be shown as the reason.
  const Salida s = Ejecuta("/usr/bin/python3 '" LEE_ICS_SCRIPT "' '" + carpeta.native() + "' " + TextoFecha(desde) +
                           " " + TextoFecha(hasta) + " 2>&1");
  // An EXPECT and not an ASSERT, because an ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_EQ(s.estado, 0) << (s.lineas.empty() ? std::string() : s.lineas.back());
  return s.lineas;
}

// Picks the lines whose first tab-separated field is tipo, keeping their order and the field
// itself. The tab in the comparison stops one kind from matching a longer one that begins alike.
std::vector<std::string> Registros(const std::vector<std::string>& lineas, const std::string& tipo) {
  std::vector<std::string> elegidas;
  for (const std::string& l : lineas)
    if (l.rfind(tipo + "\t", 0) == 0) elegidas.push_back(l);
  return elegidas;
}

std::vector<std::string> Archivos(const fs::path& carpeta) {
  std::vector<std::string> nombres;
  std::error_code error;
  // With the error code, a folder that does not exist yields an empty list instead of an
  // exception. The iterator's order is unspecified, hence the sort before any comparison.
  for (const auto& e : fs::directory_iterator(carpeta, error)) nombres.push_back(e.path().filename().string());
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

// ---------------------------------------------------------------- what the publication says

cr::sys_days Dia(const Fecha& f) {
  // Expects a date that exists, as nothing is checked here; in return the result can be compared
  // and stepped day by day.
  return cr::sys_days{cr::year{f.anio} / cr::month{static_cast<unsigned>(f.mes)} / cr::day{static_cast<unsigned>(f.dia)}};
}

std::string Iso(cr::sys_days d) {
  const cr::year_month_day f{d};
  // Month and day convert only to unsigned in chrono, which explains the double casts down to the
  // int fields of Fecha.
  return TextoFecha({static_cast<int>(f.year()), static_cast<int>(static_cast<unsigned>(f.month())),
                     static_cast<int>(static_cast<unsigned>(f.day()))});
}

// Falls back to the abbreviation where there is no name: the PE subject of the small publication
// is shown as "EF".
std::string Nombre(const std::string& nombre, const std::string& abrev) { return nombre.empty() ? abrev : nombre; }

std::string NombreDe(const Publicacion& p, RefEntidad ref) {
  const EntidadPublicada* e = p.Entidad(ref);
  // A reference to no entity, such as the room index -1 of a class without a room, gives an empty
  // text and so an empty field in the compared line.
  return e ? Nombre(e->nombre, e->abrev) : "";
}

std::string AbrevDe(const Publicacion& p, RefEntidad ref) {
  const EntidadPublicada* e = p.Entidad(ref);
  return e ? e->abrev : "";
}

// Builds the title of a class from the subject's name and the group's abbreviation, for example
// "Matemáticas – 1A". A negative subject index means there is none.
std::string Resumen(const Publicacion& p, const SesionPublicada& s) {
  std::string asig;
  if (s.asig >= 0) {
    const AsignaturaPublicada& a = p.asignaturas.at(static_cast<std::size_t>(s.asig));
    asig = Nombre(a.nombre, a.abrev);
  }
  const std::string grupo = AbrevDe(p, s.grupo);
  // If either part is empty, joining the two yields just the other one, with no stray dash.
  return asig.empty() || grupo.empty() ? asig + grupo : asig + " – " + grupo;
}

// Madrid's clocks go forward on the last Sunday of March.
std::string Desfase(cr::sys_days d) {
  const cr::year y = cr::year_month_day{d}.year();
  const cr::sys_days verano{cr::year_month_weekday_last{y, cr::March, cr::weekday_last{cr::Sunday}}};
  const cr::sys_days invierno{cr::year_month_weekday_last{y, cr::October, cr::weekday_last{cr::Sunday}}};
  // Whole days are enough because the clocks change in the small hours of the Sunday: 28 March
  // 2027 already counts as +02:00, and the last Sunday of October as +01:00 again.
  return d >= verano && d < invierno ? "+02:00" : "+01:00";
}

struct Esperado {
  // One list for each kind of record the reader prints, with lines in the same tab-separated form,
  // so that both sides compare as plain text.
  std::vector<std::string> calendarios, eventos, sesiones;
};

std::string Une(std::initializer_list<std::string> campos) {
  std::string linea;
  // A tab goes in only once the line has some text, so the first field must not be empty. Later
  // empty fields keep their tab, and a missing room shows as two tabs in a row.
  for (const std::string& c : campos) linea += (linea.empty() ? "" : "\t") + c;
  return linea;
}

// Walks the course day by day: the independent reading of the rules.
Esperado Espera(const Publicacion& p, const OpcionesCalendario& o, const Fecha& desde, const Fecha& hasta) {
  Esperado r;
  // A set, so a holiday named twice still counts once and each day is looked up quickly.
  std::set<cr::sys_days> festivos;
  for (const Fecha& f : o.festivos) festivos.insert(Dia(f));
  for (const auto& lista : p.entidades)
    for (const EntidadPublicada& e : lista) {
      if (!e.publicada) continue;
      const std::string archivo = e.archivo + ".ics";
      int eventos = 0;
      for (const int i : e.sesiones) {
        const SesionPublicada& s = p.sesiones.at(static_cast<std::size_t>(i));
        std::vector<cr::sys_days> dias;
        int excluidos = 0;
        for (cr::sys_days d = Dia(o.desde); d <= Dia(o.hasta); d += cr::days{1}) {
          // The session's day counts from 0 for Monday while ISO weekdays count from 1, hence the
          // added one.
          if (cr::weekday{d}.iso_encoding() != static_cast<unsigned>(s.dia + 1)) continue;
          if (festivos.count(d)) {
            // Only a holiday on this session's own weekday and inside the course gets this far, so
            // the count is that of the dates taken out of its weekly series.
            ++excluidos;
            continue;
          }
          dias.push_back(d);
        }
        // With no day left there is no event at all, so none is counted for the calendar line
        // either.
        if (dias.empty()) continue;
        ++eventos;
        // The identifier joins the session's key and the entity's file name, so the same class has
        // a different one in the teacher's, the group's and the room's calendar.
        r.eventos.push_back(Une({"EVENTO", archivo, s.clave + "-" + e.archivo + "@velmarin", Iso(dias.front()),
                                 Iso(dias.back()), std::to_string(dias.size()), std::to_string(excluidos)}));
        for (const cr::sys_days d : dias) {
          // The window narrows only the listed occurrences; the event lines above describe the
          // whole run of the course.
          if (d < Dia(desde) || d > Dia(hasta)) continue;
          r.sesiones.push_back(Une({"SESION", archivo, Iso(d), HoraTexto(s.inicio), HoraTexto(s.fin), Desfase(d),
                                    Resumen(p, s), NombreDe(p, s.aula), NombreDe(p, s.profe)}));
        }
      }
      // Written for every published entity, even one with no events, since its file is expected to
      // exist as an empty calendar.
      r.calendarios.push_back(Une({"CALENDARIO", archivo, "-//Velmarin//Palvex//ES", "2.0",
                                   "Horario de " + Nombre(e.nombre, e.abrev), std::to_string(eventos), "1"}));
    }
  // Sorted because the comparison takes the reader's lines in the order they came, without sorting
  // them again.
  for (auto* v : {&r.calendarios, &r.eventos, &r.sesiones}) std::sort(v->begin(), v->end());
  return r;
}

void ComparaConLoLeido(const Publicacion& p, const OpcionesCalendario& o, const fs::path& carpeta,
                       const Fecha& desde, const Fecha& hasta) {
  const std::vector<std::string> leido = LeeIcs(carpeta, desde, hasta);
  const Esperado esperado = Espera(p, o, desde, hasta);
  EXPECT_EQ(Registros(leido, "CALENDARIO"), esperado.calendarios);
  EXPECT_EQ(Registros(leido, "EVENTO"), esperado.eventos);
  EXPECT_EQ(Registros(leido, "SESION"), esperado.sesiones);
  // The three comparisons look only at lines of known kinds. The total catches anything else the
  // reader printed, such as a warning.
  EXPECT_EQ(leido.size(), esperado.calendarios.size() + esperado.eventos.size() + esperado.sesiones.size());
}

// ---------------------------------------------------------------- a publication by hand

constexpr int kLunes = 0, kMartes = 1;

// One teacher, one group, one room; mathematics on Monday 08:30-09:25 in
// the room, PE (no name, only its abbreviation) on Tuesday 10:00-11:00
// without one.
Publicacion Pequena() {
  Publicacion p;
  p.fecha = kFechaPublicacion;
  p.dias = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes"};
  p.asignaturas = {{"MAT", "Matemáticas"}, {"EF", ""}};
  // Adds one entity as the only one of its type, at index 0. The file name joins the type's word
  // and the abbreviation, as in "profesor-MAT01", and the integers are positions in p.sesiones.
  const auto entidad = [&](TipoPublicado tipo, const char* abrev, const char* nombre, std::vector<int> sesiones) {
    EntidadPublicada e;
    e.tipo = tipo;
    e.indice = 0;
    e.abrev = abrev;
    e.nombre = nombre;
    e.archivo = std::string(PalabraTipo(tipo)) + "-" + abrev;
    e.publicada = true;
    e.sesiones = std::move(sesiones);
    p.entidades[static_cast<std::size_t>(tipo)].push_back(e);
    p.posiciones[static_cast<std::size_t>(tipo)] = {0};
  };
  entidad(TipoPublicado::Profe, "MAT01", "Ana Pérez", {0, 1});
  entidad(TipoPublicado::Grupo, "1A", "1º ESO A", {0, 1});
  // The room lists only session 0, matching session 1 below, which has no room; both sides of the
  // link have to agree.
  entidad(TipoPublicado::Aula, "A1", "Aula 1", {0});
  const RefEntidad grupo{TipoPublicado::Grupo, 0}, profe{TipoPublicado::Profe, 0}, aula{TipoPublicado::Aula, 0};
  // Times are minutes from midnight: 8 * 60 + 30 is 510 for 08:30, and 9 * 60 + 25 is 565 for
  // 09:25.
  p.sesiones.push_back({0, "L7-0", kLunes, 0, 1, 1, 8 * 60 + 30, 9 * 60 + 25, 0, grupo, profe, aula});
  p.sesiones.push_back({1, "L8-0", kMartes, 0, 3, 1, 10 * 60, 11 * 60, 1, grupo, profe, {TipoPublicado::Aula, -1}});
  return p;
}

OpcionesCalendario Opciones(const char* desde, const char* hasta, std::vector<const char*> festivos = {}) {
  OpcionesCalendario o;
  // The results are dereferenced unchecked, so only dates that exist may be passed. Tests that
  // need an impossible date build the options from numbers instead.
  o.desde = *LeeFecha(desde);
  o.hasta = *LeeFecha(hasta);
  for (const char* f : festivos) o.festivos.push_back(*LeeFecha(f));
  return o;
}

int Cuenta(const std::string& texto, const std::string& que) {
  int n = 0;
  for (std::size_t i = texto.find(que); i != std::string::npos; i = texto.find(que, i + 1)) ++n;
  return n;
}

// ---------------------------------------------------------------- the large school

class CalendarioEscuela : public ModeloTest {
 protected:
  // The order matters: the school is filled first, then its sessions are built and placed, and
  // only then is the publication collected from the model that results.
  Publicacion Llena(fixtures::Escuela escuela) {
    fixtures::LlenaEscuela(escuela);
    EXPECT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
    OpcionesPublicacion o;
    o.curso = "2026-2027";
    o.fecha = kFechaPublicacion;
    return RecogePublicacion(o);
  }
};

// Every entity's two weeks around the change to summer time (Sunday 28
// March 2027), with Saint Joseph's day before them and Holy Thursday inside
// them off: the dates, clock times, offsets, texts of every occurrence, and
// each event's whole run.
TEST_F(CalendarioEscuela, CadaEntidadTieneSusSesionesEnLasDosSemanas) {
  const Publicacion p = Llena(fixtures::EscuelaEntera(fixtures::Escuela::Grande));
  // An empty timetable would make every comparison below agree on nothing, so the test stops here
  // in that case.
  ASSERT_FALSE(p.sesiones.empty());
  // 3 May lies past the last day of the course, 21 April, and must have no effect.
  const OpcionesCalendario o = Opciones("2027-03-17", "2027-04-21", {"2027-03-19", "2027-04-01", "2027-05-03"});
  TempFolder tmp;
  const ResultadoPublicar r = ExportaCalendarios(p, o, tmp / "calendarios");
  ASSERT_TRUE(r.bien) << r.error;
  int publicadas = 0;
  // Counts whole lists without looking at the publicada flag: every entity collected here is
  // expected to get its file.
  for (const auto& lista : p.entidades) publicadas += static_cast<int>(lista.size());
  EXPECT_EQ(r.archivos, publicadas);
  EXPECT_EQ(static_cast<int>(Archivos(tmp / "calendarios").size()), publicadas);
  // The window runs from 22 March to 4 April, one week on each side of the change, so the same
  // clock times must appear first with +01:00 and then with +02:00.
  ComparaConLoLeido(p, o, tmp / "calendarios", *LeeFecha("2027-03-22"), *LeeFecha("2027-04-04"));
}

// The same publication twice: the same bytes, so the same UIDs, one per
// event and no two alike across the files; DTSTAMP is the publication's day.
TEST_F(CalendarioEscuela, DosExportacionesDanLosMismosArchivos) {
  const Publicacion p = Llena(fixtures::Escuela::Mediana);
  const OpcionesCalendario o = CalendarioPorDefecto(p.curso);
  TempFolder tmp;
  ASSERT_TRUE(ExportaCalendarios(p, o, tmp / "uno").bien);
  // The publication is collected again from the model instead of reusing p, so keys and file names
  // have to come out the same from a second collection as well.
  ASSERT_TRUE(ExportaCalendarios(RecogePublicacion({{true, true, true}, "", "", "2026-2027", kFechaPublicacion}), o,
                                 tmp / "dos")
                  .bien);
  const std::vector<std::string> archivos = Archivos(tmp / "uno");
  ASSERT_EQ(Archivos(tmp / "dos"), archivos);
  std::set<std::string> uids;
  int eventos = 0;
  for (const std::string& a : archivos) {
    const std::string texto = readRaw(tmp / "uno" / a);
    EXPECT_EQ(readRaw(tmp / "dos" / a), texto) << a;
    std::istringstream lector(texto);
    for (std::string linea; std::getline(lector, linea);)
      if (linea.rfind("UID:", 0) == 0) uids.insert(linea);
    eventos += Cuenta(texto, "BEGIN:VEVENT");
    // One stamp for each event, and all of them the publication's day; a stamp taken from the
    // clock would break this and the equality of the two exports.
    EXPECT_EQ(Cuenta(texto, kSello), Cuenta(texto, "BEGIN:VEVENT")) << a;
  }
  EXPECT_GT(eventos, 0);
  // The set drops repeated identifiers, so having as many as there are events means that no two
  // events share one, even across files.
  EXPECT_EQ(static_cast<int>(uids.size()), eventos);
}

// In half-hour mode a session is a ring of one-slot pieces: each session is
// one event from its first piece's start to its last piece's end, read here
// from the model and the hour table themselves, over one week of classes.
TEST_F(CalendarioEscuela, UnEventoPorSesionDeVariasMediasHoras) {
  const Publicacion p = Llena(fixtures::Escuela::Mediana);
  // The slot arithmetic below holds only for steps of one half hour, so any other step ends the
  // test.
  ASSERT_EQ(Paso(), 1);
  // Two half-hour slots for each hour of the day.
  const int porDia = gHorasDia * 2;
  std::vector<std::string> esperadas;
  int largas = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    // Keeps only real, placed sessions and only the first piece of each ring (offset 0); counting
    // every piece would expect a separate event for each half hour.
    if (s.linea < 0 || s.linea >= gMaxLineas || s.posicion < 0 || s.desplSegmento != 0) continue;
    const EntidadPublicada* profe = p.Entidad({TipoPublicado::Profe, ProfSesion(s)});
    if (!profe) continue;
    // Positions run through the week day by day: with 24 slots a day, position 27 would be day 1,
    // slot 3.
    const int dia = s.posicion / porDia, media = s.posicion % porDia;
    // The last slot of the session, held inside its day: a start at slot 3 with 2 pieces ends at
    // slot 4.
    const int ultima = std::min(media + s.segmentos, porDia) - 1;
    // Only the value 1 selects the second hour table; any other one reads the first.
    const int marco = s.marco == 1 ? 1 : 0;
    const TFilaHoras& a = gTablaHoras[marco][media];
    const TFilaHoras& b = gTablaHoras[marco][ultima];
    largas += ultima > media ? 1 : 0;
    // Day 0 is Monday 7 September 2026, the first day of the exported week. The end is the last
    // slot's start plus its own length, so breaks between the pieces are covered too.
    esperadas.push_back(Une({profe->archivo + ".ics", Iso(Dia({2026, 9, 7}) + cr::days{dia}),
                             HoraTexto(a.minutoInicio), HoraTexto(b.minutoInicio + b.minutosDuracion)}));
  }
  // Without at least one session longer than a slot, joining the pieces would go untested.
  ASSERT_GT(largas, 0);
  std::sort(esperadas.begin(), esperadas.end());
  const OpcionesCalendario o = Opciones("2026-09-07", "2026-09-11");
  TempFolder tmp;
  OpcionesPublicacion soloProfes;
  // Teachers only, to match the expected lines, which are built from each session's teacher; group
  // and room files would repeat the same classes.
  soloProfes.tipos = {true, false, false};
  soloProfes.fecha = kFechaPublicacion;
  ASSERT_TRUE(ExportaCalendarios(RecogePublicacion(soloProfes), o, tmp.path()).bien);
  std::vector<std::string> leidas;
  for (const std::string& l : Registros(LeeIcs(tmp.path(), o.desde, o.hasta), "SESION")) {
    std::vector<std::string> campos;
    std::istringstream lector(l);
    for (std::string campo; std::getline(lector, campo, '\t');) campos.push_back(campo);
    // Field 0 is the record kind; the next four are file, date, start and end, the same four that
    // the expected lines hold.
    leidas.push_back(Une({campos.at(1), campos.at(2), campos.at(3), campos.at(4)}));
  }
  std::sort(leidas.begin(), leidas.end());
  EXPECT_EQ(leidas, esperadas);
  // In a single week each session occurs once, so there must be as many events as expected lines.
  // A session split into several events would show here.
  EXPECT_EQ(Registros(LeeIcs(tmp.path(), o.desde, o.hasta), "EVENTO").size(), esperadas.size());
}

// ---------------------------------------------------------------- by hand

// A holiday on a Monday leaves out that Monday's class and nothing else: the
// Tuesday class keeps every Tuesday, a holiday past the course changes
// nothing, and the file names the holiday once.
TEST(Calendario, UnFestivoQuitaSoloEseDia) {
  const Publicacion p = Pequena();
  // 14 September is a Monday inside the course; 5 October is a Monday after its end.
  const OpcionesCalendario o = Opciones("2026-09-01", "2026-09-30", {"2026-09-14", "2026-10-05"});
  TempFolder tmp;
  ASSERT_TRUE(ExportaCalendarios(p, o, tmp.path()).bien);
  const std::vector<std::string> leido = LeeIcs(tmp.path(), o.desde, o.hasta);
  const std::vector<std::string> lunes = {
      "SESION\tprofesor-MAT01.ics\t2026-09-07\t08:30\t09:25\t+02:00\tMatemáticas – 1A\tAula 1\tAna Pérez",
      "SESION\tprofesor-MAT01.ics\t2026-09-21\t08:30\t09:25\t+02:00\tMatemáticas – 1A\tAula 1\tAna Pérez",
      "SESION\tprofesor-MAT01.ics\t2026-09-28\t08:30\t09:25\t+02:00\tMatemáticas – 1A\tAula 1\tAna Pérez",
  };
  std::vector<std::string> delProfesor;
  for (const std::string& l : Registros(leido, "SESION"))
    if (l.find("profesor-MAT01.ics") != std::string::npos) delProfesor.push_back(l);
  std::vector<std::string> esperado = lunes;
  // Five Tuesdays, with "EF" in place of the missing name and an empty field for the missing room.
  for (const char* martes : {"01", "08", "15", "22", "29"})
    esperado.push_back(std::string("SESION\tprofesor-MAT01.ics\t2026-09-") + martes +
                       "\t10:00\t11:00\t+02:00\tEF – 1A\t\tAna Pérez");
  std::sort(esperado.begin(), esperado.end());
  EXPECT_EQ(delProfesor, esperado);
  // The Monday series loses one date, so it has 3 classes and 1 exclusion between 7 and 28
  // September; the Tuesday series keeps its 5 and has no exclusion.
  EXPECT_EQ(Registros(leido, "EVENTO"),
            (std::vector<std::string>{
                "EVENTO\taula-A1.ics\tL7-0-aula-A1@velmarin\t2026-09-07\t2026-09-28\t3\t1",
                "EVENTO\tgrupo-1A.ics\tL7-0-grupo-1A@velmarin\t2026-09-07\t2026-09-28\t3\t1",
                "EVENTO\tgrupo-1A.ics\tL8-0-grupo-1A@velmarin\t2026-09-01\t2026-09-29\t5\t0",
                "EVENTO\tprofesor-MAT01.ics\tL7-0-profesor-MAT01@velmarin\t2026-09-07\t2026-09-28\t3\t1",
                "EVENTO\tprofesor-MAT01.ics\tL8-0-profesor-MAT01@velmarin\t2026-09-01\t2026-09-29\t5\t0",
            }));
  const std::string texto = readRaw(tmp / "profesor-MAT01.ics");
  EXPECT_EQ(Cuenta(texto, "EXDATE"), 1);
  // The excluded moment repeats the class's own local start and time zone, as a calendar program
  // removes an occurrence only when it matches exactly.
  EXPECT_EQ(Cuenta(texto, "EXDATE;TZID=Europe/Madrid:20260914T083000\r\n"), 1);
  // The end of the rule is given in UTC, as iCalendar asks when the start has a time zone: the
  // last class, on 28 September at 08:30 in summer time, is 06:30Z.
  EXPECT_EQ(Cuenta(texto, "RRULE:FREQ=WEEKLY;UNTIL=20260928T063000Z\r\n"), 1);
  ComparaConLoLeido(p, o, tmp.path(), o.desde, o.hasta);
}

// Ranges that cut the weeks short: each session runs from the first of its
// weekdays on or after the first day to the last on or before the last; a
// session whose weekday never falls inside (or only on holidays) has no
// event, and the file is still a calendar.
TEST(Calendario, ElRangoDecideLaPrimeraYLaUltimaSemana) {
  struct Caso {
    const char* desde;
    const char* hasta;
    std::vector<const char*> festivos;
    int eventosProfesor;
  };
  // In the fourth case the holidays remove the first two Mondays and Tuesdays, so the events start
  // on 4 and 5 January, in the next year, and still number two.
  const Caso casos[] = {
      {"2026-09-01", "2026-09-01", {}, 1},              // one Tuesday, no Monday
      {"2026-09-07", "2026-09-07", {"2026-09-07"}, 0},  // its only Monday a holiday
      {"2026-09-06", "2026-09-08", {}, 2},              // a Sunday to a Tuesday
      {"2026-12-20", "2027-01-12", {"2026-12-21", "2026-12-22", "2026-12-28", "2026-12-29"}, 2},
      {"2027-06-01", "2027-06-30", {}, 2},
  };
  const Publicacion p = Pequena();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.desde) + " .. " + c.hasta);
    const OpcionesCalendario o = Opciones(c.desde, c.hasta, c.festivos);
    TempFolder tmp;
    ASSERT_TRUE(ExportaCalendarios(p, o, tmp.path()).bien);
    // The raw count is checked against a number written by hand, besides the comparison with
    // Espera, so that a mistake shared by the export and Espera would still show.
    EXPECT_EQ(Cuenta(readRaw(tmp / "profesor-MAT01.ics"), "BEGIN:VEVENT"), c.eventosProfesor);
    ComparaConLoLeido(p, o, tmp.path(), o.desde, o.hasta);
  }
}

// Commas, semicolons, backslashes, quotes and long accented names come back
// exactly as they were; no line of the file is longer than 75 octets, and
// each ends in CRLF.
TEST(Calendario, LosTextosVuelvenIntactos) {
  Publicacion p = Pequena();
  p.asignaturas[0].nombre = "Lengua, Literatura; y \"Comunicación\" \\ ñandú ñandú ñandú ñandú ñandú ñandú ñandú";
  p.entidades[static_cast<std::size_t>(TipoPublicado::Aula)][0].nombre = "Laboratorio de Física y Química: €, ñ, ü";
  p.entidades[static_cast<std::size_t>(TipoPublicado::Profe)][0].nombre = std::string(60, 'x') + "ññññññññññ";
  p.entidades[static_cast<std::size_t>(TipoPublicado::Grupo)][0].nombre = "1º A; B, C \\ D";
  // A single Monday keeps just the mathematics class, the one whose subject, room and teacher were
  // renamed above.
  const OpcionesCalendario o = Opciones("2026-09-07", "2026-09-07");
  TempFolder tmp;
  ASSERT_TRUE(ExportaCalendarios(p, o, tmp.path()).bien);
  // The calendar's name is TEXT: ';', ',' and '\\' escaped, folded between
  // characters, read back whole.
  EXPECT_EQ(Cuenta(readRaw(tmp / "grupo-1A.ics"), "\r\nX-WR-CALNAME:Horario de 1º A\\; B\\, C \\\\ D\r\n"), 1);
  // The property name with its colon takes 13 octets and "Horario de " 11, which leaves 51 of the
  // 75 for the name. The other 9 letters go to the next line after the blank that marks a
  // continuation.
  EXPECT_EQ(Cuenta(readRaw(tmp / "profesor-MAT01.ics"),
                   "\r\nX-WR-CALNAME:Horario de " + std::string(51, 'x') + "\r\n " + std::string(9, 'x') +
                       "ññññññññññ\r\n"),
            1);
  std::vector<std::string> nombres;
  for (const std::string& l : Registros(LeeIcs(tmp.path(), o.desde, o.hasta), "CALENDARIO"))
    nombres.push_back(l.substr(0, l.find("\t1\t")));
  EXPECT_EQ(nombres, (std::vector<std::string>{
                         "CALENDARIO\taula-A1.ics\t-//Velmarin//Palvex//ES\t2.0\tHorario de Laboratorio de Física "
                         "y Química: €, ñ, ü",
                         "CALENDARIO\tgrupo-1A.ics\t-//Velmarin//Palvex//ES\t2.0\tHorario de 1º A; B, C \\ D",
                         "CALENDARIO\tprofesor-MAT01.ics\t-//Velmarin//Palvex//ES\t2.0\tHorario de " +
                             std::string(60, 'x') + "ññññññññññ",
                     }));
  // The renamed group does not appear in these titles, which keep its abbreviation 1A.
  EXPECT_EQ(Registros(LeeIcs(tmp.path(), o.desde, o.hasta), "SESION"),
            (std::vector<std::string>{
                "SESION\taula-A1.ics\t2026-09-07\t08:30\t09:25\t+02:00\t" + p.asignaturas[0].nombre + " – 1A\t" +
                    "Laboratorio de Física y Química: €, ñ, ü\t" + std::string(60, 'x') + "ññññññññññ",
                "SESION\tgrupo-1A.ics\t2026-09-07\t08:30\t09:25\t+02:00\t" + p.asignaturas[0].nombre + " – 1A\t" +
                    "Laboratorio de Física y Química: €, ñ, ü\t" + std::string(60, 'x') + "ññññññññññ",
                "SESION\tprofesor-MAT01.ics\t2026-09-07\t08:30\t09:25\t+02:00\t" + p.asignaturas[0].nombre +
                    " – 1A\t" + "Laboratorio de Física y Química: €, ñ, ü\t" + std::string(60, 'x') + "ññññññññññ",
            }));
  for (const std::string& a : Archivos(tmp.path())) {
    const std::string texto = readRaw(tmp / a);
    ASSERT_GE(texto.size(), 2u);
    EXPECT_EQ(texto.substr(texto.size() - 2), "\r\n") << a;
    // Walks the file from one CRLF to the next, skipping the two characters of each ending; the
    // check above ensures that nothing is left after the last one.
    for (std::size_t inicio = 0, fin; (fin = texto.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2) {
      // std::string counts bytes, so a line of accented letters is measured in octets, as the
      // limit requires.
      EXPECT_LE(fin - inicio, kOctetosPorLinea) << a << ": " << texto.substr(inicio, fin - inicio);
      // A line feed without its carriage return would be hidden inside a piece, so each piece is
      // searched for one.
      EXPECT_EQ(texto.substr(inicio, fin - inicio).find('\n'), std::string::npos) << a;
    }
  }
}

// The files' bytes without the disk: one entity's, and every published
// one's in the publication's order, are those the export writes.
TEST(Calendario, LosBytesSinDiscoSonLosDelArchivo) {
  Publicacion p = Pequena();
  // An unpublished group gets neither a file nor an entry among the calendars built in memory.
  p.entidades[static_cast<std::size_t>(TipoPublicado::Grupo)][0].publicada = false;
  const OpcionesCalendario o = Opciones("2026-09-01", "2026-09-30");
  TempFolder tmp;
  ASSERT_TRUE(ExportaCalendarios(p, o, tmp.path()).bien);
  EXPECT_EQ(Archivos(tmp.path()), (std::vector<std::string>{"aula-A1.ics", "profesor-MAT01.ics"}));
  const std::vector<ArchivoCalendario> archivos = CalendariosPublicados(p, o);
  ASSERT_EQ(archivos.size(), 2u);
  // Memory follows the publication's order, teachers before rooms, while the folder listing above
  // is alphabetical and puts the room first.
  EXPECT_EQ(archivos[0].nombre, "profesor-MAT01.ics");
  EXPECT_EQ(archivos[1].nombre, "aula-A1.ics");
  for (const ArchivoCalendario& a : archivos) EXPECT_EQ(a.bytes, readRaw(tmp / a.nombre)) << a.nombre;
  EXPECT_EQ(CalendarioEntidad(p, p.entidades[0][0], o), archivos[0].bytes);
  const OpcionesCalendario alReves = Opciones("2026-09-30", "2026-09-01");
  // These two functions have no place for an error text: dates that ErrorCalendario would refuse
  // give empty bytes and an empty list.
  EXPECT_EQ(CalendarioEntidad(p, p.entidades[0][0], alReves), "");
  EXPECT_TRUE(CalendariosPublicados(p, alReves).empty());
}

// A class that ends at midnight ends at the next day's 00:00 (24:00 is no
// time of a calendar), and a publication without a date is stamped with
// the course's first day.
TEST(Calendario, UnaClaseHastaLaMedianocheYSinFechaDePublicacion) {
  Publicacion p = Pequena();
  p.fecha.clear();
  p.sesiones[1].inicio = 23 * 60;
  // 24 * 60 is 1440 minutes, one past the last minute of the day, so the end has to carry over
  // into the next date.
  p.sesiones[1].fin = 24 * 60;
  const OpcionesCalendario o = Opciones("2026-09-01", "2026-09-08");
  TempFolder tmp;
  ASSERT_TRUE(ExportaCalendarios(p, o, tmp.path()).bien);
  const std::string texto = readRaw(tmp / "grupo-1A.ics");
  EXPECT_EQ(Cuenta(texto, "DTSTART;TZID=Europe/Madrid:20260901T230000\r\n"), 1);
  EXPECT_EQ(Cuenta(texto, "DTEND;TZID=Europe/Madrid:20260902T000000\r\n"), 1);
  // Two events, Monday's and Tuesday's, each stamped with the first day of the course because the
  // publication has no date.
  EXPECT_EQ(Cuenta(texto, "DTSTAMP:20260901T000000Z\r\n"), 2);
  std::vector<std::string> martes;
  for (const std::string& l : Registros(LeeIcs(tmp.path(), o.desde, o.hasta), "SESION"))
    if (l.find("grupo-1A.ics") != std::string::npos && l.find("EF") != std::string::npos) martes.push_back(l);
  // The reader gives the date on which each class starts, so both lines keep their Tuesday
  // although the end reads 00:00.
  EXPECT_EQ(martes, (std::vector<std::string>{
                        "SESION\tgrupo-1A.ics\t2026-09-01\t23:00\t00:00\t+02:00\tEF – 1A\t\tAna Pérez",
                        "SESION\tgrupo-1A.ics\t2026-09-08\t23:00\t00:00\t+02:00\tEF – 1A\t\tAna Pérez",
                    }));
}

// ---------------------------------------------------------------- refusals

// Dates that make no course are refused before anything is written.
TEST(Calendario, UnRangoImposibleNoEscribeNada) {
  struct Caso {
    OpcionesCalendario opciones;
    std::string error;
  };
  // Impossible dates are built field by field, because Opciones takes only those that LeeFecha
  // accepts. The last case is one day over two years, which fixes the limit together with the
  // two-year course that is exported further down.
  const Caso casos[] = {
      {Opciones("2027-06-30", "2026-09-01"),
       "La última fecha del curso (2026-09-01) es anterior a la primera (2027-06-30)."},
      {{{2026, 2, 30}, {2027, 6, 30}, {}}, "La primera fecha del curso no es válida."},
      {{{2026, 9, 1}, {2027, 13, 1}, {}}, "La última fecha del curso no es válida."},
      {{{2026, 9, 1}, {2027, 6, 30}, {{2026, 11, 31}}}, "El festivo 2026-11-31 no es una fecha válida."},
      {CalendarioPorDefecto(""), "La primera fecha del curso no es válida."},
      {CalendarioPorDefecto("curso"), "La primera fecha del curso no es válida."},
      {Opciones("1970-01-01", "9999-12-31"),
       "El curso del 1970-01-01 al 9999-12-31 dura más de dos años: revise la primera y la última fecha."},
      {Opciones("2026-09-01", "2028-09-02"),
       "El curso del 2026-09-01 al 2028-09-02 dura más de dos años: revise la primera y la última fecha."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.error);
    TempFolder tmp;
    const ResultadoPublicar r = ExportaCalendarios(Pequena(), c.opciones, tmp / "calendarios");
    EXPECT_FALSE(r.bien);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.archivos, 0);
    // The check by itself must give the same text as the export, so a caller can show the reason
    // before trying to write.
    EXPECT_EQ(ErrorCalendario(c.opciones), c.error);
    // Even the folder must be missing, which shows that the dates are checked before it is
    // created.
    EXPECT_FALSE(fs::exists(tmp / "calendarios"));
  }
}

// A folder that cannot be made (its parent is a file) gives the reason and
// leaves everything as it was.
TEST(Calendario, UnaCarpetaImposibleNoEscribeNada) {
  TempFolder tmp;
  // A plain file stands where the parent folder should be, so creating the folder beneath it has
  // to fail.
  writeRaw(tmp / "archivo", "no es una carpeta");
  const fs::path carpeta = tmp / "archivo" / "calendarios";
  const ResultadoPublicar r = ExportaCalendarios(Pequena(), Opciones("2026-09-01", "2027-06-30"), carpeta);
  EXPECT_FALSE(r.bien);
  EXPECT_EQ(r.error, "No se puede crear la carpeta «" + carpeta.string() + "»: no es una carpeta.");
  EXPECT_EQ(r.archivos, 0);
  EXPECT_EQ(Archivos(tmp.path()), std::vector<std::string>{"archivo"});
  EXPECT_EQ(readRaw(tmp / "archivo"), "no es una carpeta");
}

TEST(Calendario, SinEntidadesElegidasNoSeExportaNada) {
  Publicacion p = Pequena();
  // The entities stay in the lists with their sessions; only the flag is cleared, so the refusal
  // depends on what was chosen and not on empty lists.
  for (auto& lista : p.entidades)
    for (EntidadPublicada& e : lista) e.publicada = false;
  TempFolder tmp;
  const ResultadoPublicar r = ExportaCalendarios(p, Opciones("2026-09-01", "2027-06-30"), tmp / "calendarios");
  EXPECT_FALSE(r.bien);
  EXPECT_EQ(r.error, "No hay ningún profesor, grupo ni aula elegido para exportar.");
  EXPECT_FALSE(fs::exists(tmp / "calendarios"));
}

// The longest course taken: two years to the day, the last one leap.
TEST(Calendario, UnCursoDeDosAnosSeExporta) {
  const OpcionesCalendario o = Opciones("2026-09-01", "2028-09-01");
  EXPECT_EQ(ErrorCalendario(o), "");
  TempFolder tmp;
  ASSERT_TRUE(ExportaCalendarios(Pequena(), o, tmp.path()).bien);
  // The reader's window is only the first day, which limits the occurrences but not the event
  // lines. From 1 September 2026 to 29 August 2028 there are 728 days, 104 weeks, hence 105
  // Tuesdays; the Mondays start six days later and end one day earlier, hence 104.
  EXPECT_EQ(Registros(LeeIcs(tmp.path(), o.desde, o.desde), "EVENTO"),
            (std::vector<std::string>{
                "EVENTO\taula-A1.ics\tL7-0-aula-A1@velmarin\t2026-09-07\t2028-08-28\t104\t0",
                "EVENTO\tgrupo-1A.ics\tL7-0-grupo-1A@velmarin\t2026-09-07\t2028-08-28\t104\t0",
                "EVENTO\tgrupo-1A.ics\tL8-0-grupo-1A@velmarin\t2026-09-01\t2028-08-29\t105\t0",
                "EVENTO\tprofesor-MAT01.ics\tL7-0-profesor-MAT01@velmarin\t2026-09-07\t2028-08-28\t104\t0",
                "EVENTO\tprofesor-MAT01.ics\tL8-0-profesor-MAT01@velmarin\t2026-09-01\t2028-08-29\t105\t0",
            }));
}

// A publication whose hour table holds no clock times has nothing to put
// in a calendar: refused, nothing written, whatever the dates.
TEST(Calendario, SinHorasDeRelojNoSeExportaNada) {
  Publicacion p = Pequena();
  p.conHoras = false;
  // The flag and the times are cleared together, as in a timetable whose hour table was never
  // filled in.
  for (SesionPublicada& s : p.sesiones) s.inicio = s.fin = kSinHora;
  const std::string error =
      "Los calendarios necesitan la hora de cada clase, y la tabla de horas de este horario no tiene horas de reloj "
      "(se ha leído sin su archivo de configuración .CFG, o nadie las escribió en «Parámetros generales»). No se "
      "escribe ningún calendario.";
  const OpcionesCalendario o = Opciones("2026-09-01", "2027-06-30");
  EXPECT_EQ(ErrorCalendario(p, o), error);
  // Wrong dates are reported ahead of the missing hours when both apply.
  EXPECT_EQ(ErrorCalendario(p, Opciones("2027-06-30", "2026-09-01")),
            "La última fecha del curso (2026-09-01) es anterior a la primera (2027-06-30).");
  // The same dates with clock times give no error, so the refusal above comes from the hours
  // alone.
  EXPECT_EQ(ErrorCalendario(Pequena(), o), "");
  TempFolder tmp;
  const ResultadoPublicar r = ExportaCalendarios(p, o, tmp / "calendarios");
  EXPECT_FALSE(r.bien);
  EXPECT_EQ(r.error, error);
  EXPECT_EQ(r.archivos, 0);
  EXPECT_FALSE(fs::exists(tmp / "calendarios"));
  EXPECT_EQ(CalendarioEntidad(p, p.entidades[0][0], o), "");
  EXPECT_TRUE(CalendariosPublicados(p, o).empty());
}

// A course that leaves no class day (every weekday of the week a holiday,
// or only a weekend) is written, without a class, and the result says so;
// one class day left is enough to say nothing.
TEST(Calendario, UnCursoSinDiasDeClaseAvisa) {
  struct Caso {
    const char* desde;
    const char* hasta;
    std::vector<const char*> festivos;
    std::string aviso;
  };
  const std::string sinClases = " no queda ningún día de clase: todos son festivos o no son días de la semana del "
                                "horario. Los calendarios no tienen ninguna clase.";
  // Only Friday 25 December is free in the fourth case, and the small publication has no Friday
  // class, yet there is no notice: what counts is a weekday of the timetable left open, not a
  // session on it.
  const Caso casos[] = {
      {"2026-12-21", "2026-12-25", {"2026-12-21", "2026-12-22", "2026-12-23", "2026-12-24", "2026-12-25"},
       "Del 2026-12-21 al 2026-12-25" + sinClases},
      {"2026-12-19", "2026-12-27", {"2026-12-21", "2026-12-22", "2026-12-23", "2026-12-24", "2026-12-25"},
       "Del 2026-12-19 al 2026-12-27" + sinClases},
      {"2026-12-26", "2026-12-27", {}, "Del 2026-12-26 al 2026-12-27" + sinClases},
      {"2026-12-21", "2026-12-25", {"2026-12-21", "2026-12-22", "2026-12-23", "2026-12-24"}, ""},
      {"2026-12-21", "2026-12-21", {}, ""},
  };
  const Publicacion p = Pequena();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.desde) + " .. " + c.hasta);
    const OpcionesCalendario o = Opciones(c.desde, c.hasta, c.festivos);
    EXPECT_EQ(AvisoCalendario(p, o), c.aviso);
    TempFolder tmp;
    const ResultadoPublicar r = ExportaCalendarios(p, o, tmp.path());
    ASSERT_TRUE(r.bien) << r.error;
    EXPECT_EQ(r.aviso, c.aviso);
    // The notice does not stop the export: teacher, group and room still get their files, with or
    // without events.
    EXPECT_EQ(r.archivos, 3);
    ComparaConLoLeido(p, o, tmp.path(), o.desde, o.hasta);
  }
}

// ---------------------------------------------------------------- dates

TEST(Fechas, LeeFechaSoloAceptaDiasQueExisten) {
  struct Caso {
    const char* texto;
    std::optional<Fecha> fecha;
  };
  // Exactly four, two and two digits with hyphens are taken, so signs, blanks and single digits
  // fail. 2000 is a leap year and 2100 is not, by the rule of the centuries, and 1 January 1970 is
  // the earliest date accepted.
  const Caso casos[] = {
      {"2026-09-08", Fecha{2026, 9, 8}},
      {"2028-02-29", Fecha{2028, 2, 29}},
      {"2000-02-29", Fecha{2000, 2, 29}},
      {"2027-12-31", Fecha{2027, 12, 31}},
      {"1970-01-01", Fecha{1970, 1, 1}},
      {"2026-02-30", std::nullopt},
      {"2027-02-29", std::nullopt},
      {"2100-02-29", std::nullopt},
      {"2026-04-31", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-09-00", std::nullopt},
      {"1969-12-31", std::nullopt},
      {"2026-9-8", std::nullopt},
      {"2026-09-08 ", std::nullopt},
      {" 2026-09-08", std::nullopt},
      {"2026/09/08", std::nullopt},
      {"2026-09-0a", std::nullopt},
      {"+026-09-08", std::nullopt},
      {"2026-+9-08", std::nullopt},
      {"2026--9-08", std::nullopt},
      {"08-09-2026", std::nullopt},
      {"texto", std::nullopt},
      {"", std::nullopt},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(LeeFecha(c.texto), c.fecha) << "«" << c.texto << "»";
    // An accepted date must also be written back as the same text, which makes reading and writing
    // exact inverses for these cases.
    if (c.fecha) {
      EXPECT_EQ(TextoFecha(*c.fecha), c.texto);
    }
  }
}

TEST(Fechas, ElCursoVaDeSeptiembreAJunio) {
  // The first year of the text gives 1 September and the second gives 30 June, with no holidays
  // until someone adds them.
  const OpcionesCalendario o = CalendarioPorDefecto("2026-2027");
  EXPECT_EQ(o.desde, (Fecha{2026, 9, 1}));
  EXPECT_EQ(o.hasta, (Fecha{2027, 6, 30}));
  EXPECT_TRUE(o.festivos.empty());
  EXPECT_EQ(ErrorCalendario(o), "");
}

}  // namespace
