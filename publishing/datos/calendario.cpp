/*
 * Turns a publication's sessions into iCalendar text, one file per entity. ErrorCalendario checks
 * the options first, because the date arithmetic after it takes real, ordered dates for granted.
 * Escritor then holds what the files share (course dates, time zone, stamp) and builds a libical
 * tree for each entity: header, zone, and one event for each session that RecurrenciaDe gives
 * weeks to. The tree is serialised and its calendar name line swapped for one made here.
 * ExportaCalendarios hands the finished bytes to EscrituraCarpeta and calls Confirma after the
 * last one.
 */
#include "publishing/datos/calendario.h"

#include <libical/ical.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>

#include "publishing/datos/escritura_carpeta.h"
#include "publishing/datos/textos.h"

namespace {

namespace cr = std::chrono;

// Goes into the VTIMEZONE, the TZID of the event times and X-WR-TIMEZONE. They must stay the same
// string, or the events would name a zone that the file does not define.
constexpr const char* kZona = "Europe/Madrid";
constexpr const char* kProdId = "-//Velmarin//Palvex//ES";
constexpr const char* kDominio = "velmarin";
constexpr const char* kSeparadorResumen = " – ";
constexpr const char* kExtension = ".ics";
constexpr int kDiasDeLaSemana = 7;
constexpr int kMesInicioCurso = 9, kDiaInicioCurso = 1;
constexpr int kMesFinCurso = 6, kDiaFinCurso = 30;
constexpr int kSegundosHora = 3600;
constexpr int kMinutosDelDia = 24 * 60;
constexpr int kMaxDiasCurso = 2 * 366;  // two school years: a longer course is a typing slip
// Octets of one line without its CRLF; the blank that opens a continued line counts.
constexpr std::size_t kOctetosPorLinea = 75;
constexpr const char* kNombreCalendario = "X-WR-CALNAME";
// libical leaves the ';' and ',' of an X- property's value bare, which TEXT
// must escape: the name goes in as this mark, and its line is replaced by
// one of ours.
constexpr const char* kMarcaNombre = "NOMBRE-DEL-CALENDARIO";

// ---------------------------------------------------------------- dates


// The weekday of a day of the published week, Monday first.
cr::weekday DiaSemana(int dia) { return cr::weekday{static_cast<unsigned>(dia + 1)}; }

// ---------------------------------------------------------------- libical, owned

struct LiberaComponente {
  // Frees the component with all its children, so a Componente may own only the root of a tree,
  // never a component already added to another.
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Componente = std::unique_ptr<icalcomponent, LiberaComponente>;

struct LiberaZona {
  // The 1 makes libical free the struct itself as well as what it holds.
  void operator()(icaltimezone* z) const { icaltimezone_free(z, 1); }
};
using Zona = std::unique_ptr<icaltimezone, LiberaZona>;

struct LiberaTexto {
  // The "_r" functions of libical give their buffer to the caller, who must return it this way.
  void operator()(char* s) const { icalmemory_free_buffer(s); }
};

// The Madrid zone, as the VTIMEZONE every file carries. libical's builtin
// zone would be read from the system's zoneinfo: on Debian it comes with a
// TZID prefixed by libical's own namespace (which calendar programs do not
// map to the Olson name) and two hundred lines of the zone's history since
// 1900, and its text changes with each tzdata release. A school year needs
// only today's rule, the European one, so the component is built here from
// that rule: summer time from the last Sunday of March at 02:00 to the last
// Sunday of October at 03:00.
struct Observancia {
  icalcomponent_kind tipo;
  const char* nombre;
  int desde, hacia;  // offsets from UTC, in hours
  const char* inicio;
  const char* regla;
};
// Each start satisfies its own rule: 29 March and 25 October 1970 were the last Sundays of their
// months. The hours are local time before the change, so 02:00 is winter time and 03:00 summer
// time.
constexpr Observancia kObservancias[] = {
    {ICAL_XDAYLIGHT_COMPONENT, "CEST", 1, 2, "19700329T020000", "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU"},
    {ICAL_XSTANDARD_COMPONENT, "CET", 2, 1, "19701025T030000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU"},
};

Componente ComponenteZona() {
  Componente zona(icalcomponent_new(ICAL_VTIMEZONE_COMPONENT));
  icalcomponent_add_property(zona.get(), icalproperty_new_tzid(kZona));
  for (const Observancia& o : kObservancias) {
    // Held by a raw pointer because the zone takes it over below and frees it with itself.
    icalcomponent* c = icalcomponent_new(o.tipo);
    icalcomponent_add_property(c, icalproperty_new_tzname(o.nombre));
    // libical wants the offsets in seconds: 1 hour becomes 3600, written as +0100.
    icalcomponent_add_property(c, icalproperty_new_tzoffsetfrom(o.desde * kSegundosHora));
    icalcomponent_add_property(c, icalproperty_new_tzoffsetto(o.hacia * kSegundosHora));
    icalcomponent_add_property(c, icalproperty_new_dtstart(icaltime_from_string(o.inicio)));
    icalcomponent_add_property(c, icalproperty_new_rrule(icalrecurrencetype_from_string(o.regla)));
    icalcomponent_add_component(zona.get(), c);
  }
  return zona;
}

// ---------------------------------------------------------------- texts

const std::string& NombreOAbrev(const std::string& nombre, const std::string& abrev) {
  // The result refers to one of the two arguments, so it must be copied before they go away.
  return nombre.empty() ? abrev : nombre;
}

// An entity that the publication does not find gives an empty text, which makes AnadeTexto leave
// the property out.
std::string NombreEntidad(const Publicacion& p, RefEntidad ref) {
  const EntidadPublicada* e = p.Entidad(ref);
  return e ? NombreOAbrev(e->nombre, e->abrev) : std::string();
}

// Joins subject and group, with the separator only when both are there. The subject prefers its
// full name, while the group uses its abbreviation: "Matemáticas – 1A". An index outside the
// subjects counts as no subject.
std::string Resumen(const Publicacion& p, const SesionPublicada& s) {
  std::string asignatura;
  if (s.asig >= 0 && s.asig < static_cast<int>(p.asignaturas.size())) {
    const AsignaturaPublicada& a = p.asignaturas[static_cast<std::size_t>(s.asig)];
    asignatura = NombreOAbrev(a.nombre, a.abrev);
  }
  const EntidadPublicada* grupo = p.Entidad(s.grupo);
  const std::string deGrupo = grupo ? grupo->abrev : std::string();
  if (asignatura.empty() || deGrupo.empty()) return asignatura + deGrupo;
  return asignatura + kSeparadorResumen + deGrupo;
}

// A TEXT value as RFC 5545 writes it: backslash, semicolon, comma and line
// end escaped, other control characters (tab aside) as blanks.
std::string EscapaTexto(std::string_view texto) {
  std::string escapado;
  for (const char c : texto) {
    // The added backslash keeps these characters from being read as syntax of the content line.
    if (c == '\\' || c == ';' || c == ',') {
      escapado += '\\';
      escapado += c;
    } else if (c == '\n') {
      escapado += "\\n";
    } else if (c == '\r') {
      // Dropped, so that a CRLF gives one "\n" and not a blank before it.
      continue;
    } else {
      // Without the cast, a platform with signed char would see the octets of accented letters as
      // negative, below 0x20, and blank them.
      escapado += static_cast<unsigned char>(c) < 0x20 && c != '\t' ? ' ' : c;
    }
  }
  return escapado;
}

// How many octets the UTF-8 character that starts with c takes.
std::size_t OctetosCaracter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0xF0) return 4;
  if (u >= 0xE0) return 3;
  if (u >= 0xC0) return 2;
  // A stray continuation octet also lands here, so malformed UTF-8 still moves the caller's loop
  // forward.
  return 1;
}

// "NOMBRE:valor" as one content line: the value escaped, the line folded
// every 75 octets (a fold goes between characters, never inside one).
std::string LineaDeTexto(std::string_view nombre, std::string_view valor) {
  const std::string linea = std::string(nombre) + ":" + EscapaTexto(valor);
  std::string plegada;
  std::size_t enLinea = 0;
  for (std::size_t i = 0; i < linea.size();) {
    // A character cut off at the end of the text claims more octets than are left; the minimum
    // keeps i from passing the end.
    const std::size_t largo = std::min(OctetosCaracter(linea[i]), linea.size() - i);
    // With 74 octets on the line, a two-octet "ñ" would make 76, so the fold goes before it.
    if (enLinea + largo > kOctetosPorLinea) {
      plegada += "\r\n ";
      // The blank after the line break is the first octet of the new line, which leaves 74 for
      // text: 200 ASCII octets fold into 75, 74 and 51.
      enLinea = 1;
    }
    plegada.append(linea, i, largo);
    enLinea += largo;
    i += largo;
  }
  return plegada + "\r\n";
}

// ---------------------------------------------------------------- the writer

// The course's dates as the events need them: the first and last day, and
// the holidays within them by weekday, sorted.
struct Curso {
  // Declared before the holidays, and set before the constructor's body, which filters against
  // them.
  cr::sys_days desde, hasta;
  std::array<std::vector<cr::sys_days>, kDiasDeLaSemana> festivos;

  explicit Curso(const OpcionesCalendario& o) : desde(DiasDe(o.desde)), hasta(DiasDe(o.hasta)) {
    for (const Fecha& f : o.festivos) {
      const cr::sys_days d = DiasDe(f);
      if (d < desde || d > hasta) continue;
      // iso_encoding counts Monday as 1 and Sunday as 7; less one, it is the same index that a
      // session's day uses.
      auto& lista = festivos[cr::weekday{d}.iso_encoding() - 1];
      // A repeated holiday would be counted twice by RecurrenciaDe, which compares the size of
      // this list with the number of weeks.
      if (std::find(lista.begin(), lista.end(), d) == lista.end()) lista.push_back(d);
    }
    for (auto& lista : festivos) std::sort(lista.begin(), lista.end());
  }
};

// The weeks a session recurs in: its first and last day, the holidays that
// fall on its weekday in between.
struct Recurrencia {
  cr::sys_days primero, ultimo;
  // Points into the Curso it was made from, which must outlive it.
  const std::vector<cr::sys_days>* festivos = nullptr;
};

std::optional<Recurrencia> RecurrenciaDe(const Curso& curso, int dia) {
  // Checked before the day serves as an index into the holidays.
  if (dia < 0 || dia >= kDiasDeLaSemana) return std::nullopt;
  const cr::weekday semana = DiaSemana(dia);
  // The difference of two weekdays is always 0 to 6 days, so this moves forward to the first such
  // day. From Tuesday 1 September 2026, Monday is 6 days ahead: 7 September.
  const cr::sys_days primero = curso.desde + (semana - cr::weekday{curso.desde});
  // The same step backwards: from Wednesday 30 June 2027, Monday is 2 days behind, 28 June.
  const cr::sys_days ultimo = curso.hasta - (cr::weekday{curso.hasta} - semana);
  // A course shorter than a week may miss the weekday: from Tuesday to Thursday there is no
  // Monday, and the first one falls after the end.
  if (primero > curso.hasta) return std::nullopt;
  const auto& festivos = curso.festivos[static_cast<std::size_t>(dia)];
  // Both ends count: 7 September 2026 to 28 June 2027 is 294 days, so 42 + 1 = 43 weeks.
  const auto semanas = static_cast<std::size_t>((ultimo - primero).count() / kDiasDeLaSemana + 1);
  // The holidays in the list are distinct, inside the course and on this weekday, so comparing the
  // counts is enough.
  if (semanas <= festivos.size()) return std::nullopt;  // every one a holiday
  return Recurrencia{primero, ultimo, &festivos};
}

// Writes the files of one publication under one set of options. The constructor does the shared
// work once and Texto changes no member, so one writer serves any number of entities. The options
// must have passed ErrorCalendario.
class Escritor {
 public:
  Escritor(const Publicacion& p, const OpcionesCalendario& o) : p_(p), curso_(o), zonaComponente_(ComponenteZona()) {
    zona_.reset(icaltimezone_new());
    // The zone takes ownership of the component it is given, so it gets a clone; the original
    // remains to be cloned into each file.
    icaltimezone_set_component(zona_.get(), icalcomponent_new_clone(zonaComponente_.get()));
    // A date that is not a valid YYYY-MM-DD counts as missing.
    const std::optional<Fecha> publicada = LeeFecha(p.fecha);
    sello_ = Hora(DiasDe(publicada ? *publicada : o.desde), 0);
    // Relabels the time without converting it: the stamp is 00:00 UTC of that date, as DTSTAMP
    // must be in UTC.
    sello_.zone = icaltimezone_get_utc_timezone();
  }

  std::string Texto(const EntidadPublicada& e) const {
    Componente cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    AnadeCabecera(cal.get());
    icalcomponent_add_component(cal.get(), icalcomponent_new_clone(zonaComponente_.get()));
    for (const int i : e.sesiones) {
      // Skips an index that points to no session, instead of reading outside the list.
      if (i < 0 || i >= static_cast<int>(p_.sesiones.size())) continue;
      AnadeEvento(cal.get(), e, p_.sesiones[static_cast<std::size_t>(i)]);
    }
    const std::unique_ptr<char, LiberaTexto> texto(icalcomponent_as_ical_string_r(cal.get()));
    if (!texto) return {};
    std::string ics(texto.get());
    // The mark is matched as a whole line with its CRLF, since LineaDeTexto brings its own. At 34
    // octets it is too short to be folded, which would hide it from the search.
    const std::string marca = std::string(kNombreCalendario) + ":" + kMarcaNombre + "\r\n";
    const std::size_t donde = ics.find(marca);
    if (donde != std::string::npos)
      ics.replace(donde, marca.size(),
                  LineaDeTexto(kNombreCalendario, "Horario de " + NombreOAbrev(e.nombre, e.abrev)));
    return ics;
  }

 private:
  // A local time of the zone on a day, `minutos` after midnight: a class
  // that ends at 24:00 ends at the next day's 00:00, the only way a
  // calendar can say it.
  icaltimetype Hora(cr::sys_days dia, int minutos) const {
    // Whole days are carried before the remainder is taken: 1440 minutes give the next day at
    // 00:00, and 830 stay on the day at 13:50.
    const Fecha f = FechaDe(dia + cr::days{minutos / kMinutosDelDia});
    minutos %= kMinutosDelDia;
    // Starts from a cleared value, so that the fields not set below, such as the seconds, hold no
    // garbage.
    icaltimetype t = icaltime_null_time();
    t.year = f.anio;
    t.month = f.mes;
    t.day = f.dia;
    t.hour = minutos / 60;
    t.minute = minutos % 60;
    // A borrowed pointer: zona_ must live as long as the time is used. The conversion of UNTIL to
    // UTC depends on it.
    t.zone = zona_.get();
    return t;
  }

  // Adds the TZID that ties a local time to the file's VTIMEZONE, and returns the same property so
  // that the call can be nested.
  static icalproperty* ConZona(icalproperty* p) {
    icalproperty_add_parameter(p, icalparameter_new_tzid(kZona));
    return p;
  }

  // Takes libical's constructor for the property, so one function serves several. The text goes in
  // unescaped, because libical escapes these TEXT values itself; EscapaTexto here would escape
  // them twice.
  static void AnadeTexto(icalcomponent* c, icalproperty* (*nuevo)(const char*), const std::string& texto) {
    if (!texto.empty()) icalcomponent_add_property(c, nuevo(texto.c_str()));
  }

  // The value is written as it is, so it must hold nothing that needs escaping, as is true of the
  // mark and the zone's name.
  static void AnadeX(icalcomponent* c, const char* nombre, const std::string& valor) {
    icalproperty* p = icalproperty_new_x(valor.c_str());
    icalproperty_set_x_name(p, nombre);
    icalcomponent_add_property(c, p);
  }

  static void AnadeCabecera(icalcomponent* cal) {
    icalcomponent_add_property(cal, icalproperty_new_prodid(kProdId));
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(cal, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    AnadeX(cal, kNombreCalendario, kMarcaNombre);
    AnadeX(cal, "X-WR-TIMEZONE", kZona);
  }

  void AnadeEvento(icalcomponent* cal, const EntidadPublicada& e, const SesionPublicada& s) const {
    const std::optional<Recurrencia> r = RecurrenciaDe(curso_, s.dia);
    if (!r) return;
    icalcomponent* ev = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    // One session can appear in the files of several entities; the entity's file name keeps their
    // events apart when they are imported into one calendar.
    const std::string uid = s.clave + "-" + e.archivo + "@" + kDominio;
    icalcomponent_add_property(ev, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(ev, icalproperty_new_dtstamp(sello_));
    // DTSTART is itself the first occurrence, so it must fall on the session's weekday and not
    // simply on the course's first day.
    icalcomponent_add_property(ev, ConZona(icalproperty_new_dtstart(Hora(r->primero, s.inicio))));
    icalcomponent_add_property(ev, ConZona(icalproperty_new_dtend(Hora(r->primero, s.fin))));
    icalrecurrencetype regla;
    // The struct's lists need libical's own "unset" values, which plain zeros are not.
    icalrecurrencetype_clear(&regla);
    // No BYDAY is given: a weekly rule takes its weekday from DTSTART.
    regla.freq = ICAL_WEEKLY_RECURRENCE;
    // UNTIL includes an occurrence that starts exactly then, so it is the start of the last class:
    // 28 June 2027 at 08:30 becomes 06:30 UTC.
    regla.until = icaltime_convert_to_zone(Hora(r->ultimo, s.inicio), icaltimezone_get_utc_timezone());
    icalcomponent_add_property(ev, icalproperty_new_rrule(regla));
    // An EXDATE removes an occurrence only if it equals its start, so each holiday carries the
    // session's starting time.
    for (const cr::sys_days festivo : *r->festivos)
      icalcomponent_add_property(ev, ConZona(icalproperty_new_exdate(Hora(festivo, s.inicio))));
    AnadeTexto(ev, icalproperty_new_summary, Resumen(p_, s));
    AnadeTexto(ev, icalproperty_new_location, NombreEntidad(p_, s.aula));
    AnadeTexto(ev, icalproperty_new_description, NombreEntidad(p_, s.profe));
    icalcomponent_add_component(cal, ev);
  }

  // Only a reference: the publication must outlive the writer.
  const Publicacion& p_;
  Curso curso_;
  Componente zonaComponente_;
  Zona zona_;
  icaltimetype sello_;
};

}  // namespace

OpcionesCalendario CalendarioPorDefecto(const std::string& curso) {
  // Taking the substring of a view keeps a short or empty course from throwing; LeeCifras then
  // refuses anything but four characters.
  const std::optional<int> anio = LeeCifras(std::string_view(curso).substr(0, 4), 4);
  if (!anio) return {};
  OpcionesCalendario o;
  o.desde = {*anio, kMesInicioCurso, kDiaInicioCurso};
  o.hasta = {*anio + 1, kMesFinCurso, kDiaFinCurso};
  return o;
}

// The order matters: DiasDe needs valid dates, so both are checked before the length is measured.
std::string ErrorCalendario(const OpcionesCalendario& opciones) {
  if (!EsFechaValida(opciones.desde)) return "La primera fecha del curso no es válida.";
  if (!EsFechaValida(opciones.hasta)) return "La última fecha del curso no es válida.";
  if (opciones.hasta < opciones.desde)
    return "La última fecha del curso (" + TextoFecha(opciones.hasta) + ") es anterior a la primera (" +
           TextoFecha(opciones.desde) + ").";
  // The difference leaves out one of the two end days: 732 days of course give 731 and pass, 733
  // give 732 and are refused.
  if ((DiasDe(opciones.hasta) - DiasDe(opciones.desde)).count() >= kMaxDiasCurso)
    return ConArgumentos(TextoPublicacion("SCalCursoLargo",
                                          "El curso del %s al %s dura más de dos años: revise la primera y la "
                                          "última fecha."),
                         {TextoFecha(opciones.desde), TextoFecha(opciones.hasta)});
  for (const Fecha& f : opciones.festivos)
    if (!EsFechaValida(f)) return "El festivo " + TextoFecha(f) + " no es una fecha válida.";
  return {};
}

std::string ErrorCalendario(const Publicacion& publicacion, const OpcionesCalendario& opciones) {
  std::string error = ErrorCalendario(opciones);
  // With clock times, this returns the empty error, which means success.
  if (!error.empty() || publicacion.conHoras) return error;
  return TextoPublicacion("SCalSinHoras",
                          "Los calendarios necesitan la hora de cada clase, y la tabla de horas de este horario no "
                          "tiene horas de reloj (se ha leído sin su archivo de configuración .CFG, o nadie las "
                          "escribió en «Parámetros generales»). No se escribe ningún calendario.");
}

std::string AvisoCalendario(const Publicacion& publicacion, const OpcionesCalendario& opciones) {
  // Curso needs valid dates; what is wrong with the options is for ErrorCalendario to tell.
  if (!ErrorCalendario(opciones).empty()) return {};
  const Curso curso(opciones);
  const int dias = std::min(static_cast<int>(publicacion.dias.size()), kDiasDeLaSemana);
  // One weekday with classes is enough. Only the publication's own days are tried, so a five-day
  // week over a range of just Saturday and Sunday gives the warning.
  for (int dia = 0; dia < dias; ++dia)
    if (RecurrenciaDe(curso, dia)) return {};
  return ConArgumentos(TextoPublicacion("SCalSinClases",
                                        "Del %s al %s no queda ningún día de clase: todos son festivos o no son "
                                        "días de la semana del horario. Los calendarios no tienen ninguna clase."),
                       {TextoFecha(opciones.desde), TextoFecha(opciones.hasta)});
}

std::string CalendarioEntidad(const Publicacion& publicacion, const EntidadPublicada& entidad,
                              const OpcionesCalendario& opciones) {
  if (!ErrorCalendario(publicacion, opciones).empty()) return {};
  // The zone is built anew on each call; for many entities, CalendariosPublicados shares one
  // writer.
  return Escritor(publicacion, opciones).Texto(entidad);
}

std::vector<ArchivoCalendario> CalendariosPublicados(const Publicacion& publicacion,
                                                     const OpcionesCalendario& opciones) {
  std::vector<ArchivoCalendario> archivos;
  if (!ErrorCalendario(publicacion, opciones).empty()) return archivos;
  const Escritor escritor(publicacion, opciones);
  for (const auto& lista : publicacion.entidades)
    for (const EntidadPublicada& e : lista)
      if (e.publicada) archivos.push_back({e.archivo + kExtension, escritor.Texto(e)});
  return archivos;
}

ResultadoPublicar ExportaCalendarios(const Publicacion& publicacion, const OpcionesCalendario& opciones,
                                     const std::filesystem::path& carpeta) {
  ResultadoPublicar r;
  // Asked here as well because CalendariosPublicados answers a refusal with an empty list, which
  // would be reported below as nothing chosen.
  r.error = ErrorCalendario(publicacion, opciones);
  if (!r.error.empty()) return r;
  const std::vector<ArchivoCalendario> archivos = CalendariosPublicados(publicacion, opciones);
  if (archivos.empty()) {
    r.error = "No hay ningún profesor, grupo ni aula elegido para exportar.";
    return r;
  }
  EscrituraCarpeta escritura(carpeta);
  // A failed Anade only ends the loop: Confirma then returns false too, so both kinds of failure
  // are reported in one place.
  for (const ArchivoCalendario& a : archivos)
    if (!escritura.Anade(a.nombre, a.bytes)) break;
  if (!escritura.Confirma()) {
    r.error = escritura.Error();
    return r;
  }
  r.bien = true;
  r.archivos = escritura.Archivos();
  // The warning does not undo the success: the files are already in place.
  r.aviso = AvisoCalendario(publicacion, opciones);
  return r;
}
