/*
 * Turns an EscuelaExportada into the text of a .fet file, built in memory with libxml2's XML
 * writer. ComponeFet owns the buffer and the writer, Escritor wraps the writer's calls and
 * remembers a failure, and Compositor walks the school and emits its sections. The lists of days,
 * subjects, teachers, students, activities and rooms come first; the time and space constraints
 * follow and refer back to them by name or activity id. With `fijar` the placed sessions are also
 * written as locked starts and rooms, and the rules that would clash with or duplicate those locks
 * are left out. A failure anywhere yields no text at all rather than a partial file.
 */
#include "exchange/fet/exportar_xml.h"

#include <libxml/xmlwriter.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "exchange/fet/exportar_textos.h"

namespace fet {
namespace {

// The version of FET whose files this writer follows.
constexpr char kVersionFet[] = "6.8.5";
// FET weights are percentages: 100 makes a constraint compulsory, less makes it a wish.
constexpr char kPeso[] = "100";
// A room's capacity when ours gives none: FET's own default.
constexpr char kCapacidadSinLimite[] = "30000";
// Element names of the form "S" and a name are constants: such a literal
// beside a text reads as a message key to the language files' scanner.
constexpr char kListaAsignaturas[] = "Subjects_List";
constexpr char kListaAlumnos[] = "Students_List";
// What FET writes between a year's name and its divisions.
constexpr char kElementoSeparador[] = "Separator";
// Written for every year, even though none of them has categories to divide it.
constexpr char kSeparador[] = " ";

// Deleters that let unique_ptr release the libxml2 objects on every return path of ComponeFet.
struct LiberaBuffer {
  void operator()(xmlBuffer* b) const { xmlBufferFree(b); }
};
struct LiberaEscritor {
  void operator()(xmlTextWriter* w) const { xmlFreeTextWriter(w); }
};

// libxml2 takes text as unsigned bytes: the cast changes the pointer's type and converts nothing,
// so the text must already be UTF-8 and end in a null.
const xmlChar* X(const char* texto) { return reinterpret_cast<const xmlChar*>(texto); }

// The writer's calls with the file's vocabulary. libxml2 reports a failure
// only for memory; the buffer then holds less, and ComponeFet says so.
class Escritor {
 public:
  // Borrows the writer; ComponeFet keeps ownership and must keep it alive meanwhile.
  explicit Escritor(xmlTextWriter* w) : w_(w) {}

  // Each Abre needs its Cierra, which closes the innermost open element; Elemento pairs them.
  void Abre(const char* nombre) { Cuenta(xmlTextWriterStartElement(w_, X(nombre))); }
  void Cierra() { Cuenta(xmlTextWriterEndElement(w_)); }
  // libxml2 escapes markup characters such as & and <, so the value is passed as plain text. An
  // empty value still writes the element.
  void Campo(const char* nombre, const std::string& valor) {
    Cuenta(xmlTextWriterWriteElement(w_, X(nombre), X(valor.c_str())));
  }
  // Two overloads, so that container sizes and the model's int fields are both written without a
  // narrowing cast.
  void Numero(const char* nombre, std::size_t valor) { Campo(nombre, std::to_string(valor)); }
  void Numero(const char* nombre, int valor) { Campo(nombre, std::to_string(valor)); }
  void Logico(const char* nombre, bool valor) { Campo(nombre, valor ? "true" : "false"); }
  // Valid only straight after Abre, before the element has any content; later, libxml2 refuses it
  // and the failure is recorded.
  void Atributo(const char* nombre, const char* valor) {
    Cuenta(xmlTextWriterWriteAttribute(w_, X(nombre), X(valor)));
  }
  // The null arguments leave the XML version at its default and omit the standalone mark.
  void Documento() { Cuenta(xmlTextWriterStartDocument(w_, nullptr, "UTF-8", nullptr)); }
  void Fin() { Cuenta(xmlTextWriterEndDocument(w_)); }
  bool Fallo() const { return fallo_; }

  // An element holding what escribe writes.
  void Elemento(const char* nombre, const std::function<void()>& escribe) {
    Abre(nombre);
    escribe();
    Cierra();
  }

 private:
  // Sticky: once a call fails, the flag stays set whatever later calls return. The calls return a
  // byte count or a negative number, so 0 is not a failure.
  void Cuenta(int resultado) { fallo_ = fallo_ || resultado < 0; }

  xmlTextWriter* w_;
  bool fallo_ = false;
};

// Every constraint ends so.
void Activa(Escritor& x) {
  x.Logico("Active", true);
  x.Campo("Comments", "");
}

// Keeps references to the writer and the school, so both must outlive it; ComponeFet uses it as a
// temporary within one statement.
class Compositor {
 public:
  Compositor(Escritor& x, const EscuelaExportada& e, bool fijar) : x_(x), e_(e), fijar_(fijar) {}

  void Compone() {
    x_.Documento();
    x_.Elemento("fet", [&] {
      // The attribute goes before any child element, while the start tag is still open.
      x_.Atributo("version", kVersionFet);
      x_.Campo("Mode", "Official");
      x_.Campo("Institution_Name", e_.nombre);
      x_.Campo("Comments", Resumen());
      Tiempo();
      Asignaturas();
      x_.Elemento("Activity_Tags_List", [] {});
      Profesores();
      Alumnos();
      Actividades();
      Edificios();
      Aulas();
      x_.Elemento("Time_Constraints_List", [&] { RestriccionesTiempo(); });
      x_.Elemento("Space_Constraints_List", [&] { RestriccionesEspacio(); });
    });
    x_.Fin();
  }

 private:
  // What the planner reads in FET's comments: where the file comes from and
  // what of ours it could not hold.
  std::string Resumen() const {
    const Omitidas& o = e_.omitidas;
    // Counted here and not in Omitidas because it depends on `fijar`: without it Omite is false
    // for every wish and the count is 0.
    const int repartos = static_cast<int>(std::count_if(e_.repartos.begin(), e_.repartos.end(),
                                                        [&](const RepartoExportado& r) { return Omite(r); }));
    std::string texto = TextoFet("SFetExportado", "Exportado de Palvex.");
    if (o.Total() + repartos == 0) return texto;
    texto += " " + ConArgumento(TextoFet("SFetOmitidas", "Reglas que FET no puede expresar y no se han exportado: %s."),
                                std::to_string(o.Total() + repartos));
    // Holds each counter that Total() adds, plus the wishes, so the lines below sum to the
    // announced total. A new counter in Omitidas needs an entry in both places. Example: 3
    // preferences, 1 limit of gaps and 2 wishes left out announce 6 and give three lines, with 3,
    // 1 and 2.
    const std::pair<std::string, int> partes[] = {
        {TextoFet("SFetOmitePreferencias", "profesores, grupos, aulas o líneas con preferencias, condiciones de colocación o macros"), o.preferencias},
        {TextoFet("SFetOmiteMinimo", "profesores con mínimo de horas diarias"), o.minimoHoras},
        {TextoFet("SFetOmiteMaximo", "profesores con máximo de horas diarias que FET contaría de otro modo"),
         o.maximoHoras},
        {TextoFet("SFetOmiteDesfases", "sesiones de una conexión que no empiezan en su primera columna"), o.desfases},
        {TextoFet("SFetOmiteAulaCompartida", "sesiones que comparten aula con otra de su conexión"),
         o.aulasCompartidas},
        {TextoFet("SFetOmiteProfesorCompartido", "sesiones que comparten profesor con otra de su conexión"),
         o.profesoresCompartidos},
        {TextoFet("SFetOmiteCambioAula", "sesiones colocadas que cambian de aula a mitad, exportadas sin aula"),
         o.cambiosDeAula},
        {TextoFet("SFetOmiteSinProfesor", "sesiones sin colocar de profesor por determinar"), o.profesoresSinElegir},
        {TextoFet("SFetOmiteDias", "asignaturas de un grupo con más sesiones que días"), o.diasDistintos},
        {TextoFet("SFetOmiteHuecos", "profesores con un máximo de huecos"), o.huecos},
        {TextoFet("SFetOmiteRepartos", "deseos de repartir sesiones en días distintos que el horario fijado incumple"),
         repartos},
    };
    for (const auto& [que, cuantas] : partes)
      if (cuantas > 0) texto += "\n" + std::to_string(cuantas) + " " + que + ".";
    return texto;
  }

  // A list of bare names preceded by its count, as FET wants for days and hours.
  void Lista(const char* lista, const char* cuenta, const char* elemento, const std::vector<std::string>& nombres) {
    x_.Elemento(lista, [&] {
      x_.Numero(cuenta, nombres.size());
      for (const std::string& n : nombres) x_.Elemento(elemento, [&] { x_.Campo("Name", n); });
    });
  }

  // A list element holding one element per item, each written by escribe.
  template <typename T, typename F>
  void ListaDe(const char* lista, const char* elemento, const std::vector<T>& items, F escribe) {
    x_.Elemento(lista, [&] {
      for (const T& item : items) x_.Elemento(elemento, [&] { escribe(item); });
    });
  }

  // Written in vector order, so the position of a name is the index a Franja holds in `dia` or
  // `hora`.
  void Tiempo() {
    Lista("Days_List", "Number_of_Days", "Day", e_.dias);
    Lista("Hours_List", "Number_of_Hours", "Hour", e_.horas);
  }

  void Asignaturas() {
    ListaDe(kListaAsignaturas, "Subject", e_.asignaturas, [&](const EntidadExportada& a) {
      x_.Campo("Name", a.nombre);
      x_.Campo("Comments", a.comentario);
    });
  }

  // Just the teacher's own data: unavailable slots and maximums are written later as constraints
  // that cite this name.
  void Profesores() {
    ListaDe("Teachers_List", "Teacher", e_.profesores, [&](const EntidadExportada& p) {
      x_.Campo("Name", p.nombre);
      x_.Numero("Target_Number_of_Hours", 0);
      x_.Elemento("Qualified_Subjects", [] {});
      x_.Campo("Comments", p.comentario);
    });
  }

  // Our groups share no pupils: each is a year of its own, and no year
  // counts pupils, so no room is too small for them.
  void Alumnos() {
    ListaDe(kListaAlumnos, "Year", e_.alumnos, [&](const EntidadExportada& g) {
      x_.Campo("Name", g.nombre);
      x_.Numero("Number_of_Students", 0);
      x_.Campo("Comments", g.comentario);
      x_.Numero("Number_of_Categories", 0);
      x_.Campo(kElementoSeparador, kSeparador);
      // An activity may name a subgroup as its students, so the subgroups have to be declared here
      // under their year.
      if (!g.subgrupos.empty()) Subgrupos(g);
    });
  }

  // A group or a subgroup. `dentro` writes what is nested after the set's own fields: the
  // subgroups for a group, nothing for a subgroup.
  void Conjunto(const char* elemento, const std::string& nombre, const std::function<void()>& dentro) {
    x_.Elemento(elemento, [&] {
      x_.Campo("Name", nombre);
      x_.Numero("Number_of_Students", 0);
      x_.Campo("Comments", "");
      dentro();
    });
  }

  void Subgrupos(const EntidadExportada& g) {
    Conjunto("Group", g.grupo, [&] {
      for (const std::string& s : g.subgrupos) Conjunto("Subgroup", s, [] {});
    });
  }

  // An unknown teacher or missing group leaves its element out instead of writing it empty.
  // Activities of one line share the group id: ids 5 and 6 of a two-session line both carry 5,
  // while a lone activity carries 0.
  void Actividades() {
    ListaDe("Activities_List", "Activity", e_.actividades, [&](const ActividadExportada& a) {
      if (!a.profesor.empty()) x_.Campo("Teacher", a.profesor);
      x_.Campo("Subject", a.asignatura);
      if (!a.alumnos.empty()) x_.Campo("Students", a.alumnos);
      x_.Numero("Duration", a.duracion);
      x_.Numero("Total_Duration", a.duracionTotal);
      x_.Numero("Id", a.id);
      x_.Numero("Activity_Group_Id", a.grupoId);
      Activa(x_);
    });
  }

  void Edificios() {
    ListaDe("Buildings_List", "Building", e_.edificios, [&](const std::string& b) {
      x_.Campo("Name", b);
      x_.Campo("Comments", "");
    });
  }

  void Aulas() {
    ListaDe("Rooms_List", "Room", e_.aulas, [&](const EntidadExportada& r) {
      x_.Campo("Name", r.nombre);
      // Unlike an activity's teacher, a missing building is written as an empty element.
      x_.Campo("Building", r.edificio);
      x_.Campo("Capacity", kCapacidadSinLimite);
      x_.Logico("Virtual", false);
      x_.Campo("Comments", r.comentario);
    });
  }

  // ---- constraints ----

  // A locked timetable that breaks a soft rule of days between activities
  // leaves FET retrying the locked activities until it is stopped: the rule
  // is left out of a locked file, and counted.
  bool Omite(const RepartoExportado& r) const { return fijar_ && r.incumplido; }

  // Slots are stored as indices but FET reads names. The indices are not checked here: each must
  // lie within `dias` and `horas`. The element names are parameters because unavailable and
  // preferred slots use different ones.
  void Franjas(const char* elemento, const char* dia, const char* hora, const std::vector<Franja>& franjas) {
    for (const Franja& f : franjas)
      x_.Elemento(elemento, [&] {
        x_.Campo(dia, e_.dias[static_cast<std::size_t>(f.dia)]);
        x_.Campo(hora, e_.horas[static_cast<std::size_t>(f.hora)]);
      });
  }

  // Serves teachers, students and rooms; `quien` is the element that names the entity. An entity
  // with no forbidden slot gets no constraint.
  void NoDisponible(const char* restriccion, const char* quien, const EntidadExportada& e) {
    if (e.noDisponible.empty()) return;
    x_.Elemento(restriccion, [&] {
      x_.Campo("Weight_Percentage", kPeso);
      x_.Campo(quien, e.nombre);
      x_.Numero("Number_of_Not_Available_Times", e.noDisponible.size());
      Franjas("Not_Available_Time", "Day", "Hour", e.noDisponible);
      Activa(x_);
    });
  }

  void Ids(const std::vector<int>& ids) {
    x_.Numero("Number_of_Activities", ids.size());
    for (int id : ids) x_.Numero("Activity_Id", id);
  }

  // Everything about time, also for locked files. Only the locked starts at the end depend on
  // `fijar_`; the spread wishes are filtered by Omite.
  void RestriccionesTiempo() {
    // FET's basic rule that nobody attends two activities at once; a FET timetable needs it at
    // full weight.
    x_.Elemento("ConstraintBasicCompulsoryTime", [&] {
      x_.Campo("Weight_Percentage", kPeso);
      Activa(x_);
    });
    for (const EntidadExportada& p : e_.profesores) NoDisponible("ConstraintTeacherNotAvailableTimes", "Teacher", p);
    for (const EntidadExportada& g : e_.alumnos) NoDisponible("ConstraintStudentsSetNotAvailableTimes", "Students", g);
    for (const EntidadExportada& p : e_.profesores) {
      MaximoDeProfesor("ConstraintTeacherMaxHoursDaily", "Maximum_Hours_Daily", p, p.maxHorasDia);
      MaximoDeProfesor("ConstraintTeacherMaxDaysPerWeek", "Max_Days_Per_Week", p, p.maxDiasSemana);
    }
    // The same constraint at two strengths: compulsory for `diasDistintos`, and with each wish's
    // own weight for `repartos`.
    for (const std::vector<int>& ids : e_.diasDistintos) DiasDistintos(ids, kPeso);
    for (const RepartoExportado& r : e_.repartos)
      if (!Omite(r)) DiasDistintos(r.ids, std::to_string(r.peso));
    for (const std::vector<int>& ids : e_.mismoComienzo) MismoComienzo(ids);
    for (const ActividadExportada& a : e_.actividades) FranjasPreferidas(a);
    if (fijar_)
      for (const ActividadExportada& a : e_.actividades) ComienzoFijado(a);
  }

  // A teacher's maximum (hours a day, days a week) as its hard constraint;
  // none when the teacher has no such maximum (0).
  void MaximoDeProfesor(const char* restriccion, const char* campo, const EntidadExportada& p, int maximo) {
    if (maximo <= 0) return;
    x_.Elemento(restriccion, [&] {
      x_.Campo("Weight_Percentage", kPeso);
      x_.Campo("Teacher_Name", p.nombre);
      x_.Numero(campo, maximo);
      Activa(x_);
    });
  }

  void DiasDistintos(const std::vector<int>& ids, const std::string& peso) {
    x_.Elemento("ConstraintMinDaysBetweenActivities", [&] {
      x_.Campo("Weight_Percentage", peso);
      // When a wish is not met, the activities sharing a day need not be back to back.
      x_.Logico("Consecutive_If_Same_Day", false);
      Ids(ids);
      // The distance in days: 1 accepts Monday and Tuesday and rejects Monday twice.
      x_.Numero("MinDays", 1);
      Activa(x_);
    });
  }

  void MismoComienzo(const std::vector<int>& ids) {
    x_.Elemento("ConstraintActivitiesSameStartingTime", [&] {
      x_.Campo("Weight_Percentage", kPeso);
      Ids(ids);
      Activa(x_);
    });
  }

  // No list means no restriction, which is not the same as an empty list. FET applies time slots
  // to every hour of the activity, not just its start: a two-hour session cannot begin in the last
  // allowed hour before a forbidden one.
  void FranjasPreferidas(const ActividadExportada& a) {
    if (!a.franjas) return;
    x_.Elemento("ConstraintActivityPreferredTimeSlots", [&] {
      x_.Campo("Weight_Percentage", kPeso);
      x_.Numero("Activity_Id", a.id);
      x_.Numero("Number_of_Preferred_Time_Slots", a.franjas->size());
      Franjas("Preferred_Time_Slot", "Preferred_Day", "Preferred_Hour", *a.franjas);
      Activa(x_);
    });
  }

  // Sessions without a place are skipped, so FET is left to place them around the locked ones.
  void ComienzoFijado(const ActividadExportada& a) {
    if (!a.colocada) return;
    x_.Elemento("ConstraintActivityPreferredStartingTime", [&] {
      x_.Campo("Weight_Percentage", kPeso);
      x_.Numero("Activity_Id", a.id);
      x_.Campo("Preferred_Day", e_.dias[static_cast<std::size_t>(a.colocada->dia)]);
      x_.Campo("Preferred_Hour", e_.horas[static_cast<std::size_t>(a.colocada->hora)]);
      x_.Logico("Permanently_Locked", true);
      Activa(x_);
    });
  }

  // The counterpart of RestriccionesTiempo for rooms. An activity with several possible rooms may
  // get two constraints in a locked file: its list, and the room where it is locked.
  void RestriccionesEspacio() {
    x_.Elemento("ConstraintBasicCompulsorySpace", [&] {
      x_.Campo("Weight_Percentage", kPeso);
      Activa(x_);
    });
    for (const EntidadExportada& r : e_.aulas) NoDisponible("ConstraintRoomNotAvailableTimes", "Room", r);
    for (const ActividadExportada& a : e_.actividades) AulasPreferidas(a);
    if (fijar_)
      for (const ActividadExportada& a : e_.actividades) AulaFijada(a);
  }

  // Compulsory in both uses; `fijada` only tells a locked placement (AulaFijada) from a line's
  // single allowed room (AulasPreferidas).
  void AulaPreferida(int id, const std::string& aula, bool fijada) {
    x_.Elemento("ConstraintActivityPreferredRoom", [&] {
      x_.Campo("Weight_Percentage", kPeso);
      x_.Numero("Activity_Id", id);
      x_.Campo("Room", aula);
      x_.Logico("Permanently_Locked", fijada);
      Activa(x_);
    });
  }

  // A line's one room, locked where the session is, is one constraint for
  // FET: it refuses the second as a duplicate.
  bool FijadaEn(const ActividadExportada& a, const std::string& aula) const {
    // Must agree with AulaFijada, which writes the constraint skipped on this account. Example: a
    // session whose one room is A1, placed in A1, gets just the locked constraint when `fijar_` is
    // set, and just the unlocked one when it is not.
    return fijar_ && a.colocada && a.aulaColocada == aula;
  }

  void AulasPreferidas(const ActividadExportada& a) {
    if (a.aulas.size() == 1) {
      if (!FijadaEn(a, a.aulas[0])) AulaPreferida(a.id, a.aulas[0], false);
      return;
    }
    // A session with no rooms listed gets no room preference.
    if (a.aulas.empty()) return;
    x_.Elemento("ConstraintActivityPreferredRooms", [&] {
      x_.Campo("Weight_Percentage", kPeso);
      x_.Numero("Activity_Id", a.id);
      x_.Numero("Number_of_Preferred_Rooms", a.aulas.size());
      for (const std::string& r : a.aulas) x_.Campo("Preferred_Room", r);
      Activa(x_);
    });
  }

  void AulaFijada(const ActividadExportada& a) {
    // A placed session may have no room, for instance when it changes rooms midway; its start is
    // still locked by ComienzoFijado.
    if (a.colocada && !a.aulaColocada.empty()) AulaPreferida(a.id, a.aulaColocada, true);
  }

  Escritor& x_;
  const EscuelaExportada& e_;
  bool fijar_;
};

}  // namespace

// Returns the whole file as UTF-8, or nullopt when libxml2 could not create its objects or a write
// failed. The school is only read.
std::optional<std::string> ComponeFet(const EscuelaExportada& escuela, bool fijar) {
  const std::unique_ptr<xmlBuffer, LiberaBuffer> buffer(xmlBufferCreate());
  if (!buffer) return std::nullopt;
  // Declared after the buffer so that it is destroyed first: freeing the writer closes its output,
  // which still points to the buffer.
  const std::unique_ptr<xmlTextWriter, LiberaEscritor> w(xmlNewTextWriterMemory(buffer.get(), 0));
  if (!w) return std::nullopt;
  xmlTextWriterSetIndent(w.get(), 1);
  xmlTextWriterSetIndentString(w.get(), X("\t"));
  Escritor x(w.get());
  Compositor(x, escuela, fijar).Compone();
  // The flush moves any text the writer still holds into the buffer, so it has to come before the
  // content and length are read.
  if (x.Fallo() || xmlTextWriterFlush(w.get()) < 0) return std::nullopt;
  // Copies the bytes into the string before the buffer is freed on return.
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                     static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

}  // namespace fet
