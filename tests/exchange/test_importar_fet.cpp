// Import of FET's .fet files, headless: small schools written here, each
// showing one mapping, imported, read back as the program reads the file
// and checked in the model; hostile files refused with nothing written; and
// real schools of Debian's fet-data imported and completed by the real
// palvex-generar.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/anillos.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "engine/nombresdias.h"
#include "engine/preferencias.h"
#include "engine/pruebas.h"
#include "engine/validacion_enlaces.h"
#include "exchange/fet/importar.h"
#include "orden_externa.h"
#include "platform/text/cp1252.h"
#include "platform/ui/recordingui.h"
#include "shell/config/carga_horario.h"

namespace fet::test {
namespace {

namespace fs = std::filesystem;

// Tied to the four hours of kCabecera. An hour fills two cells of the grid, so a day starts at a
// multiple of 8: Tuesday at 8, Friday at 32. Changing the hours of the header without this
// constant would shift the expected grids.
constexpr int kMediasDia = 8;  // 4 hours of 2 half-slots
// The five days of kCabecera times eight half-slots, 40 cells in all. Semana reads exactly this
// many, and SemanaCon and SemanaSalvo build strings of the same length, so the two sides of a
// comparison always cover the same week.
constexpr int kCeldasSemana = 5 * kMediasDia;

// ---- the school of the cases ----

constexpr char kCabecera[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<fet version="5.41.0">
<Institution_Name>IES Las Dunas</Institution_Name>
<Days_List><Number_of_Days>5</Number_of_Days>
<Day><Name>Lunes</Name></Day><Day><Name>Martes</Name></Day><Day><Name>Miércoles</Name></Day>
<Day><Name>Jueves</Name></Day><Day><Name>Viernes</Name></Day></Days_List>
<Hours_List><Number_of_Hours>4</Number_of_Hours>
<Hour><Name>08:00-08:55</Name></Hour><Hour><Name>08:55-09:50</Name></Hour>
<Hour><Name>10:10-11:05</Name></Hour><Hour><Name>11:05-12:00</Name></Hour></Hours_List>
<Subjects_List><Subject><Name>Matemáticas</Name></Subject><Subject><Name>Lengua</Name></Subject>
<Subject><Name>Física</Name></Subject></Subjects_List>
<Activity_Tags_List></Activity_Tags_List>
<Teachers_List><Teacher><Name>Ana Pérez</Name></Teacher><Teacher><Name>Luis Gómez</Name></Teacher>
<Teacher><Name>Eva</Name></Teacher></Teachers_List>
<Students_List><Year><Name>1ESO</Name><Number_of_Students>30</Number_of_Students>
<Group><Name>1A</Name><Number_of_Students>20</Number_of_Students>
<Subgroup><Name>1A-fr</Name><Number_of_Students>10</Number_of_Students></Subgroup>
<Subgroup><Name>1A-de</Name><Number_of_Students>10</Number_of_Students></Subgroup></Group>
<Group><Name>1B</Name><Number_of_Students>10</Number_of_Students></Group></Year></Students_List>
)";

// Kept out of kCabecera so that a test can build a school without rooms. The names exercise the
// abbreviations: "Aula 1" is looked up as "Aula1", without its space, and "Laboratorio", with
// eleven letters, as the ten of "Laboratori". Two rooms share the building Norte, so a building's
// letter can be told from a room's position.
constexpr char kAulas[] = R"(<Buildings_List></Buildings_List>
<Rooms_List>
<Room><Name>Aula 1</Name><Building>Norte</Building><Capacity>30</Capacity><Virtual>false</Virtual></Room>
<Room><Name>Aula 2</Name><Building>Sur</Building><Capacity>25</Capacity><Virtual>false</Virtual></Room>
<Room><Name>Laboratorio</Name><Building>Norte</Building><Capacity>20</Capacity><Virtual>false</Virtual></Room>
</Rooms_List>
)";

// Writes one activity as FET does. A grupo of 0 leaves it on its own; activities given the same
// other number are sub-activities of one, which the import joins in a line. Both profes and
// alumnos may be empty. Names go into the XML as they are, so they must not hold characters such
// as & or <.
std::string Actividad(int id, const std::vector<std::string>& profes, const std::string& asig,
                      const std::vector<std::string>& alumnos, int duracion, int grupo = 0, bool activa = true) {
  std::string a = "<Activity>";
  for (const std::string& p : profes) a += "<Teacher>" + p + "</Teacher>";
  a += "<Subject>" + asig + "</Subject>";
  for (const std::string& s : alumnos) a += "<Students>" + s + "</Students>";
  a += "<Duration>" + std::to_string(duracion) + "</Duration><Id>" + std::to_string(id) +
       "</Id><Activity_Group_Id>" + std::to_string(grupo) + "</Activity_Group_Id><Active>" +
       (activa ? "true" : "false") + "</Active></Activity>\n";
  return a;
}

// Matemáticas for 1A, Lengua for 1B, and Física apart for each subgroup of
// 1A, so that the two subgroups stay two groups.
std::string ActividadesBase() {
  // These four activities make five lines: Matemáticas for 1A is split between 1A-fr and 1A-de.
  // Several cases index the lines of a subject counting on these coming first, so an activity
  // added here moves the positions those cases use.
  return Actividad(1, {"Ana Pérez"}, "Matemáticas", {"1A"}, 1) + Actividad(2, {"Luis Gómez"}, "Lengua", {"1B"}, 1) +
         Actividad(3, {"Eva"}, "Física", {"1A-fr"}, 1) + Actividad(4, {"Eva"}, "Física", {"1A-de"}, 1);
}

// Closes the <fet> element that kCabecera leaves open. The basic compulsory constraint is always
// written, which is why the report test counts one converted constraint it never asked for. Tests
// that need more rooms, teachers or subjects insert them before the closing tags composed here and
// in the header.
std::string Escuela(const std::string& actividades, const std::string& tiempo = "", const std::string& espacio = "") {
  return std::string(kCabecera) + kAulas + "<Activities_List>\n" + actividades +
         "</Activities_List>\n<Time_Constraints_List>\n"
         "<ConstraintBasicCompulsoryTime><Weight_Percentage>100</Weight_Percentage></ConstraintBasicCompulsoryTime>\n" +
         tiempo + "</Time_Constraints_List>\n<Space_Constraints_List>\n" + espacio +
         "</Space_Constraints_List>\n</fet>\n";
}

// The %g format drops needless zeros, so 100 is written "100", 99.5 stays "99.5" and 0.2 stays
// "0.2". The tests of soft weights need those decimals to reach the import unrounded.
std::string Peso(double peso) {
  char texto[16];
  std::snprintf(texto, sizeof texto, "%g", peso);
  return std::string("<Weight_Percentage>") + texto + "</Weight_Percentage>";
}

// The argument quien is the element's name and quien2 the text inside it: "Teacher" and "Eva" give
// <Teacher>Eva</Teacher>. Only one hour is marked, and it must be spelled as in the header's
// lists, since the import finds days and hours by name.
std::string NoDisponible(const std::string& tipo, const std::string& quien, const std::string& quien2, double peso,
                         const std::string& dia, const std::string& hora) {
  return "<" + tipo + ">" + Peso(peso) + "<" + quien + ">" + quien2 + "</" + quien +
         "><Not_Available_Time><Day>" + dia + "</Day><Hour>" + hora + "</Hour></Not_Available_Time><Active>true</Active></" +
         tipo + ">\n";
}

// Wraps cuerpo between the weight and an Active element that is always true. An inactive
// constraint therefore has to be written out by hand, as the report test does with
// ConstraintTeacherMaxHoursDaily.
std::string Restriccion(const std::string& tipo, double peso, const std::string& cuerpo) {
  return "<" + tipo + ">" + Peso(peso) + cuerpo + "<Active>true</Active></" + tipo + ">\n";
}

// The count is taken from the list itself, so the number announced and the ids that follow cannot
// disagree.
std::string Ids(const std::vector<int>& ids) {
  std::string t = "<Number_of_Activities>" + std::to_string(ids.size()) + "</Number_of_Activities>";
  for (int id : ids) t += "<Activity_Id>" + std::to_string(id) + "</Activity_Id>";
  return t;
}

// ---- reading the model back ----

std::string Texto(const char* cp1252) { return platform::cp1252ToUtf8(cp1252); }

// Compares in UTF-8, because the model keeps its texts in CP1252 while this source is UTF-8;
// comparing the raw bytes would fail on "AnaPérez". Gives the first match as a pointer into the
// model's own array, or null when there is none.
TEntidad* Busca(TEntidad* array, int cuenta, const std::string& abrev) {
  for (int i = 0; i < cuenta; ++i)
    if (Texto(array[i].ABREV) == abrev) return &array[i];
  return nullptr;
}
// For this and the two below, the abbreviation must exist in the model, since Busca's result is
// dereferenced at once. It is the abbreviation the import makes, "LuisGómez", not the full name
// "Luis Gómez".
TEntidad& Profe(const std::string& a) { return *Busca(gProfes, gNumProfes, a); }
TEntidad& Grupo(const std::string& a) { return *Busca(gGrupos, gNumGrupos, a); }
TEntidad& Aula(const std::string& a) { return *Busca(gAulas, gNumAulas, a); }

// Searches by the abbreviation, so Matemáticas is asked for as "Matemática". The result keeps the
// order of the model's lines, and the cases rely on it: index 0 is a line of the base activities
// and the lines of added activities follow. The pointers go stale once the model is emptied.
std::vector<TLineaAsig*> Lineas(const std::string& asig) {
  std::vector<TLineaAsig*> r;
  for (int i = 0; i < gNumLineas; ++i)
    if (Texto(gLineas[i].ASIG) == asig) r.push_back(&gLineas[i]);
  return r;
}

// The lines of a subject by its full name, those of the activities the
// import gave subjects of their own (Lengua2, ...) among them.
std::vector<TLineaAsig*> LineasDeNombre(const std::string& nombre) {
  // The outer loop runs over the lines, so the result is in line order, as in Lineas, whatever
  // subject each line ended up under. With activity 2 under Lengua and another under Lengua2, the
  // first is still at index 0 and the second at index 1.
  std::vector<TLineaAsig*> r;
  for (int i = 0; i < gNumLineas; ++i)
    for (int a = 0; a < gNumNomAsig; ++a)
      if (Texto(gNomAsig[a].ABREV) == Texto(gLineas[i].ASIG) && Texto(gNomAsig[a].NOMBRE) == nombre)
        r.push_back(&gLineas[i]);
  return r;
}

// The week's cells of a grid, '.' where nothing is said.
std::string Semana(const TCuadroPref& cuadro) { return std::string(cuadro, kCeldasSemana); }

// A week of '.' with `codigo` at the given half-slots.
std::string SemanaCon(std::initializer_list<int> celdas, char codigo) {
  // Starts from a full week of '.', so the comparison also proves that nothing was marked outside
  // celdas. An empty list gives the untouched week. The positions must be below kCeldasSemana, as
  // they index the string directly.
  std::string s(kCeldasSemana, '.');
  for (int c : celdas) s[static_cast<std::size_t>(c)] = codigo;
  return s;
}

// A week all `codigo` but '.' at the given half-slots.
std::string SemanaSalvo(std::initializer_list<int> celdas, char codigo) {
  std::string s(kCeldasSemana, codigo);
  for (int c : celdas) s[static_cast<std::size_t>(c)] = '.';
  return s;
}

// The first of the two cells of an hour, with day and hour counted from 0. Friday's last hour is
// Celda(4, 3) = 4 * 8 + 3 * 2 = 38, and its second half is cell 39, the last of the week. Marking
// a whole hour takes both Celda and Celda + 1.
int Celda(int dia, int hora) { return dia * kMediasDia + hora * 2; }

// The rows the pre-generation checks write.
class Errores : public DestinoErrores {
 public:
  // Rows with a negative linea are dropped, so they do not count as problems. The rest are kept in
  // UTF-8, which makes a failed comparison readable in the test's output.
  void AnadeFila(std::string_view texto, std::string_view, int linea, int) override {
    if (linea >= 0) filas.push_back(platform::cp1252ToUtf8(texto));
  }
  void Vacia() override { filas.clear(); }
  std::vector<std::string> filas;
};

// Gives each test a folder of its own, a recorder in place of the user interface, and the model
// handling of ModeloTest. The usual path is text to .fet file, ImportaFet to the .DAT, and
// CargaHorario back to the model, so the checks see what was really written rather than what the
// import held in memory.
class ImportarFetTest : public ModeloTest {
 protected:
  void SetUp() override {
    // The base goes first here and last in TearDown, so the folder and the recorder exist only
    // while the model's fixture is set up.
    ModeloTest::SetUp();
    platform::installUi(&ui_);
    // The process id keeps test processes running at the same time from sharing a folder, which
    // matters because Archivos compares the whole of its contents.
    carpeta_ = fs::temp_directory_path() / ("importar_fet_" + std::to_string(::getpid()));
    // A process that died before its TearDown may have left a folder under the same id. Its files
    // would show up in Archivos and break the checks that nothing was written.
    fs::remove_all(carpeta_);
    fs::create_directories(carpeta_);
  }
  void TearDown() override {
    // The platform was given the address of ui_, a member that is destroyed right after TearDown,
    // so it has to be withdrawn here.
    platform::installUi(nullptr);
    fs::remove_all(carpeta_);
    ModeloTest::TearDown();
  }

  // The stream is a temporary that closes at the end of its statement, so the text is complete on
  // disk when the path is returned. An existing file of the same name is replaced, which lets a
  // loop of cases reuse "escuela.fet".
  fs::path Escribe(const std::string& nombre, const std::string& texto) {
    const fs::path ruta = carpeta_ / nombre;
    std::ofstream(ruta, std::ios::binary) << texto;
    return ruta;
  }

  // The target of the imports. The import puts two more files beside it, named after it:
  // ESCUELA.CFG and the report ESCUELA-fet.txt.
  fs::path Dat() const { return carpeta_ / "ESCUELA.DAT"; }

  // Imports the school and reads the file written back into an emptied
  // model, as the program opens it.
  ResultadoImportacion ImportaYLee(const std::string& fet) {
    // These checks are EXPECT and not ASSERT because an ASSERT can only stand in a function that
    // returns void. After a failed import the function therefore still goes on to read the file
    // and return.
    const ResultadoImportacion r = ImportaFet(Escribe("escuela.fet", fet), Dat());
    EXPECT_TRUE(r.escrito) << r.error;
    // Without emptying the model here, values left by the import itself could pass for values read
    // from the file, and an error in the writing would go unseen.
    VaciaTodo();
    EXPECT_TRUE(CargaHorario(Dat()));
    return r;
  }

  // The problems the checks of a generation find in the model.
  static std::vector<std::string> FilasDePruebas() {
    // Pruebas reports through a global destination, so a local collector is put in its place for
    // the length of the call. An empty result means that the imported school raised no row with a
    // line number.
    Errores errores;
    FijaDestinoErrores(&errores);
    gPruebasCompletas = 0;
    Pruebas();
    // The collector is about to go out of scope, so the destination is cleared before returning; a
    // row added later would otherwise go to a dead object.
    FijaDestinoErrores(nullptr);
    return errores.filas;
  }

  std::vector<std::string> Archivos() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta_)) r.push_back(e.path().filename().string());
    // A directory is listed in no fixed order. The sort is by bytes, so capitals come before small
    // letters and '-' before '.', which is why the expected lists start with "ESCUELA-fet.txt",
    // then "ESCUELA.CFG", and end with "escuela.fet".
    std::sort(r.begin(), r.end());
    return r;
  }

  platform::RecordingUi ui_;
  fs::path carpeta_;
};

// ---- each mapping on its own small school ----

struct Caso {
  const char* nombre;
  // A function rather than a text, so that a school is composed only when its case runs.
  std::function<std::string()> fet;
  // Runs after the school has been imported and read back, and looks only at the global model. An
  // ASSERT in it leaves just this function: the test goes on with its own check and with the
  // remaining cases.
  std::function<void()> comprueba;
};

// The table is built on the first call and kept for the whole run, so its functions must not
// capture local variables by reference; they reach the model through the globals when they are
// called.
const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos = {
      {"profesor no disponible al 100 %: prohibición absoluta",
       [] { return Escuela(ActividadesBase(), NoDisponible("ConstraintTeacherNotAvailableTimes", "Teacher", "Ana Pérez", 100, "Lunes", "08:00-08:55")); },
       [] { EXPECT_EQ(Semana(Profe("AnaPérez").cuadro), SemanaCon({0, 1}, 'z')); }},
      // FET may break a soft rule to complete: it only asks, whatever its weight.
      {"profesor no disponible al 99,5 %: no usar si es posible",
       [] { return Escuela(ActividadesBase(), NoDisponible("ConstraintTeacherNotAvailableTimes", "Teacher", "Luis Gómez", 99.5, "Jueves", "11:05-12:00")); },
       [] { EXPECT_EQ(Semana(Profe("LuisGómez").cuadro), SemanaCon({Celda(3, 3), Celda(3, 3) + 1}, 'p')); }},
      {"profesor no disponible al 30 %: no usar si es posible",
       [] { return Escuela(ActividadesBase(), NoDisponible("ConstraintTeacherNotAvailableTimes", "Teacher", "Eva", 30, "Martes", "08:55-09:50")); },
       [] { EXPECT_EQ(Semana(Profe("Eva").cuadro), SemanaCon({Celda(1, 1), Celda(1, 1) + 1}, 'p')); }},
      {"grupo no disponible: cada subgrupo suyo",
       [] { return Escuela(ActividadesBase(), NoDisponible("ConstraintStudentsSetNotAvailableTimes", "Students", "1A", 100, "Martes", "08:55-09:50")); },
       [] {
         // The model has no group 1A in this school, since its two subgroups have different
         // activities. The prohibition on 1A must therefore land on both, in Tuesday's second
         // hour, cells 10 and 11, while 1B beside them keeps a clean week.
         EXPECT_EQ(Semana(Grupo("1A-fr").cuadro), SemanaCon({Celda(1, 1), Celda(1, 1) + 1}, 'z'));
         EXPECT_EQ(Semana(Grupo("1A-de").cuadro), SemanaCon({Celda(1, 1), Celda(1, 1) + 1}, 'z'));
         EXPECT_EQ(Semana(Grupo("1B").cuadro), SemanaCon({}, 'z'));
       }},
      {"aula no disponible",
       [] { return Escuela(ActividadesBase(), NoDisponible("ConstraintRoomNotAvailableTimes", "Room", "Aula 2", 100, "Viernes", "11:05-12:00")); },
       [] { EXPECT_EQ(Semana(Aula("Aula2").cuadro), SemanaCon({Celda(4, 3), Celda(4, 3) + 1}, 'z')); }},
      {"descanso: ninguna línea a esa hora",
       [] {
         return Escuela(ActividadesBase(), Restriccion("ConstraintBreakTimes", 100,
                                                      "<Number_of_Break_Times>1</Number_of_Break_Times><Break_Time>"
                                                      "<Day>Miércoles</Day><Hour>10:10-11:05</Hour></Break_Time>"));
       },
       [] {
         // The count is asserted first, so that the loop cannot pass over an empty model. The five
         // lines are two of Matemáticas, one of Lengua and two of Física. Wednesday's third hour
         // is Celda(2, 2) = 20, so cells 20 and 21 are closed in all of them.
         ASSERT_EQ(gNumLineas, 5);
         for (int i = 0; i < gNumLineas; ++i) EXPECT_EQ(Semana(gLineas[i].cuadro), SemanaCon({Celda(2, 2), Celda(2, 2) + 1}, 'z'));
       }},
      {"hora de inicio fija: la sesión solo cabe allí",
       [] {
         return Escuela(ActividadesBase() + Actividad(5, {"Eva"}, "Lengua", {"1B"}, 2),
                        Restriccion("ConstraintActivityPreferredStartingTime", 100,
                                    "<Activity_Id>5</Activity_Id><Preferred_Day>Martes</Preferred_Day>"
                                    "<Preferred_Hour>08:55-09:50</Preferred_Hour><Permanently_Locked>true</Permanently_Locked>"));
       },
       [] {
         const auto l = Lineas("Lengua");
         ASSERT_EQ(l.size(), 2u);
         // The activity lasts two hours from Tuesday's second, so it needs four open cells, 10 to
         // 13. Leaving open only the hour it starts in would give the session no room for its
         // second hour.
         EXPECT_EQ(Semana(l[1]->cuadro), SemanaSalvo({Celda(1, 1), Celda(1, 1) + 1, Celda(1, 2), Celda(1, 2) + 1}, 'z'));
         // Activity 2 has the same subject and group but is not the one the constraint names, so
         // its line must stay free.
         EXPECT_EQ(Semana(l[0]->cuadro), SemanaCon({}, 'z'));
         // Its session stands there, fixed; every other one waits.
         std::vector<std::string> sesiones;
         // The last session index is itself a session, hence the <=. EsMiembroReal leaves out the
         // entries that do not stand for a real session hour. A position of -1 means not placed
         // yet.
         for (int s = 0; s <= gUltimaSesion; ++s)
           if (EsMiembroReal(gSesiones[s]))
             sesiones.push_back(Texto(gLineas[gSesiones[s].linea].ASIG) + "@" + std::to_string(gSesiones[s].posicion) +
                                (gSesiones[s].flags & TSesion::kFijada ? " fija" : ""));
         std::sort(sesiones.begin(), sesiones.end());
         // The two-hour session appears as two members, at cells 10 and 12, one for each hour, and
         // both must be fixed. The other five, those of the base activities, are still to be
         // placed.
         EXPECT_EQ(sesiones, (std::vector<std::string>{"Física@-1", "Física@-1", "Lengua@-1", "Lengua@10 fija",
                                                       "Lengua@12 fija", "Matemática@-1", "Matemática@-1"}));
       }},
      {"franjas preferidas: las demás prohibidas",
       [] {
         return Escuela(ActividadesBase(), Restriccion("ConstraintActivityPreferredTimeSlots", 100,
                                                      "<Activity_Id>2</Activity_Id><Number_of_Preferred_Time_Slots>2</Number_of_Preferred_Time_Slots>"
                                                      "<Preferred_Time_Slot><Preferred_Day>Lunes</Preferred_Day><Preferred_Hour>08:00-08:55</Preferred_Hour></Preferred_Time_Slot>"
                                                      "<Preferred_Time_Slot><Preferred_Day>Viernes</Preferred_Day><Preferred_Hour>11:05-12:00</Preferred_Hour></Preferred_Time_Slot>"));
       },
       [] { EXPECT_EQ(Semana(Lineas("Lengua")[0]->cuadro), SemanaSalvo({0, 1, Celda(4, 3), Celda(4, 3) + 1}, 'z')); }},
      {"franjas preferidas al 100 % y al 95 %: fuera de las primeras prohibido, fuera de las segundas solo evitado",
       [] {
         // The part both constraints share: two of the three slots that the count announces. Each
         // constraint adds its own third slot, Tuesday's first hour for the one at 100 and
         // Friday's first hour for the one at 95.
         const std::string franjas =
             "<Activity_Tag_Name></Activity_Tag_Name><Subject_Name>Lengua</Subject_Name><Number_of_Preferred_Time_Slots>3</Number_of_Preferred_Time_Slots>"
             "<Preferred_Time_Slot><Preferred_Day>Lunes</Preferred_Day><Preferred_Hour>08:00-08:55</Preferred_Hour></Preferred_Time_Slot>"
             "<Preferred_Time_Slot><Preferred_Day>Lunes</Preferred_Day><Preferred_Hour>08:55-09:50</Preferred_Hour></Preferred_Time_Slot>";
         return Escuela(ActividadesBase(),
                        Restriccion("ConstraintActivitiesPreferredTimeSlots", 100,
                                    franjas + "<Preferred_Time_Slot><Preferred_Day>Martes</Preferred_Day><Preferred_Hour>08:00-08:55</Preferred_Hour></Preferred_Time_Slot>") +
                            Restriccion("ConstraintActivitiesPreferredTimeSlots", 95,
                                        franjas + "<Preferred_Time_Slot><Preferred_Day>Viernes</Preferred_Day><Preferred_Hour>08:00-08:55</Preferred_Hour></Preferred_Time_Slot>"));
       },
       [] {
         // Monday's first two hours are in both lists and stay open. Tuesday's first, cells 8 and
         // 9, is only in the strict list, so it is allowed but to be avoided, 'p'. Friday's first,
         // cells 32 and 33, is only in the soft list and stays 'z': a wish does not lift a
         // prohibition.
         std::string esperada = SemanaSalvo({0, 1, 2, 3, Celda(1, 0), Celda(1, 0) + 1}, 'z');
         esperada.replace(static_cast<std::size_t>(Celda(1, 0)), 2, "pp");
         EXPECT_EQ(Semana(Lineas("Lengua")[0]->cuadro), esperada);
       }},
      {"mismo inicio: una conexión",
       [] { return Escuela(ActividadesBase(), Restriccion("ConstraintActivitiesSameStartingTime", 100, Ids({1, 2}))); },
       [] {
         const auto mat = Lineas("Matemática");
         const auto len = Lineas("Lengua");
         ASSERT_EQ(mat.size(), 2u);  // 1A is two groups: its subgroups
         ASSERT_EQ(len.size(), 1u);
         EXPECT_NE(mat[0]->NCON, kVacio);
         // The three lines must share one connection number, or the two activities could start at
         // different hours. The comparison is with the first line's number because the actual
         // value given by the import does not matter, only that there is one.
         for (const TLineaAsig* l : {mat[0], mat[1], len[0]}) {
           EXPECT_EQ(l->NCON, mat[0]->NCON);
           EXPECT_STREQ(l->SESICON, "1");
         }
         EXPECT_EQ(Lineas("Física")[0]->NCON, kVacio);
       }},
      {"subactividades: una línea con sus sesiones",
       [] {
         return Escuela(ActividadesBase() + Actividad(5, {"Eva"}, "Lengua", {"1B"}, 2, 5) +
                        Actividad(6, {"Eva"}, "Lengua", {"1B"}, 1, 5) + Actividad(7, {"Eva"}, "Lengua", {"1B"}, 1, 5));
       },
       [] {
         const auto l = Lineas("Lengua");
         ASSERT_EQ(l.size(), 2u);
         // The digits are the hours of each session: the sub-activities of 2, 1 and 1 hours become
         // "211", and their sum gives the 4 of NHORAS. One teacher and one group need a single
         // line, hence no connection below.
         EXPECT_STREQ(l[1]->SESI, "211");
         EXPECT_STREQ(l[1]->NHORAS, "4");
         EXPECT_EQ(Texto(l[1]->PROF), "Eva");
         EXPECT_EQ(Texto(l[1]->GRUP), "1B");
         EXPECT_EQ(l[1]->NCON, kVacio);
         // In these cases 'B' marks a line without the day rule and '\0' one that has it. No
         // constraint asks for days between these sessions, so the rule must not appear by itself.
         EXPECT_EQ(l[1]->TIPO, 'B');
       }},
      {"dos profesores: dos líneas conectadas, el aula en la primera",
       [] {
         return Escuela(ActividadesBase() + Actividad(5, {"Ana Pérez", "Luis Gómez"}, "Física", {"1B"}, 1), "",
                        Restriccion("ConstraintActivityPreferredRoom", 100, "<Activity_Id>5</Activity_Id><Room>Laboratorio</Room>"));
       },
       [] {
         // Indices 0 and 1 are the Física lines of the two subgroups in the base; 2 and 3 are
         // those of the new activity, one for each teacher.
         const auto f = Lineas("Física");
         ASSERT_EQ(f.size(), 4u);
         EXPECT_EQ(Texto(f[2]->PROF), "AnaPérez");
         EXPECT_EQ(Texto(f[3]->PROF), "LuisGómez");
         EXPECT_EQ(Texto(f[2]->GRUP), "1B");
         // Group and room are written only on the first line of the connection. The second carries
         // just the other teacher, so neither the group nor the laboratory appears twice at the
         // same hour.
         EXPECT_EQ(Texto(f[3]->GRUP), "");
         EXPECT_EQ(Texto(f[2]->AULA[0]), "Laboratori");
         EXPECT_EQ(Texto(f[3]->AULA[0]), "");
         EXPECT_NE(f[2]->NCON, kVacio);
         EXPECT_EQ(f[2]->NCON, f[3]->NCON);
       }},
      {"todo el curso: una línea por grupo, conectadas",
       [] { return Escuela(ActividadesBase() + Actividad(5, {"Eva"}, "Lengua", {"1ESO"}, 1)); },
       [] {
         const auto l = Lineas("Lengua");
         ASSERT_EQ(l.size(), 4u);
         // The year 1ESO is taken down to the three groups the model has, the two subgroups of 1A
         // and then 1B, in the order of the file. Eva is named only on the first line, and the
         // shared connection number ties the other two to hers.
         EXPECT_EQ(Texto(l[1]->GRUP) + " " + Texto(l[2]->GRUP) + " " + Texto(l[3]->GRUP), "1A-fr 1A-de 1B");
         EXPECT_EQ(Texto(l[1]->PROF) + "|" + Texto(l[2]->PROF) + "|" + Texto(l[3]->PROF), "Eva||");
         EXPECT_EQ(l[1]->NCON, l[3]->NCON);
         EXPECT_EQ(l[2]->NCON, l[3]->NCON);
       }},
      {"días entre actividades al 100 %: la regla del día",
       [] {
         return Escuela(ActividadesBase() + Actividad(5, {"Eva"}, "Lengua", {"1B"}, 1, 5) + Actividad(6, {"Eva"}, "Lengua", {"1B"}, 1, 5),
                        Restriccion("ConstraintMinDaysBetweenActivities", 100, Ids({5, 6}) + "<MinDays>1</MinDays>"));
       },
       [] {
         // Activity 2 is Lengua for 1B too: the rule's activity takes a subject of its own.
         ASSERT_EQ(Lineas("Lengua2").size(), 1u);
         // The '\0' puts the day rule on Lengua2 alone. Activity 2 stays in plain Lengua with 'B',
         // so its session may share a day with those of the activity that asked for the rule.
         EXPECT_EQ(Lineas("Lengua2")[0]->TIPO, '\0');
         EXPECT_EQ(Lineas("Lengua")[0]->TIPO, 'B');
       }},
      {"días entre actividades al 95 %: sin regla",
       [] {
         return Escuela(ActividadesBase() + Actividad(5, {"Eva"}, "Lengua", {"1B"}, 1, 5) + Actividad(6, {"Eva"}, "Lengua", {"1B"}, 1, 5),
                        Restriccion("ConstraintMinDaysBetweenActivities", 95, Ids({5, 6}) + "<MinDays>1</MinDays>"));
       },
       [] { EXPECT_EQ(Lineas("Lengua")[1]->TIPO, 'B'); }},
      // Our day rule holds between every session of a subject and group,
      // FET's between the sub-activities of one activity: two activities of
      // a subject for one group, each of two on different days, may share
      // days in FET. Kept under one subject they would need four days.
      {"dos actividades de una asignatura y grupo con días entre sesiones: una asignatura propia cada una",
       [] {
         return Escuela(ActividadesBase() + Actividad(5, {"Eva"}, "Lengua", {"1B"}, 1, 5) + Actividad(6, {"Eva"}, "Lengua", {"1B"}, 1, 5) +
                            Actividad(7, {"Luis Gómez"}, "Lengua", {"1B"}, 1, 7) + Actividad(8, {"Luis Gómez"}, "Lengua", {"1B"}, 1, 7),
                        Restriccion("ConstraintMinDaysBetweenActivities", 100, Ids({5, 6}) + "<MinDays>1</MinDays>") +
                            Restriccion("ConstraintMinDaysBetweenActivities", 100, Ids({7, 8}) + "<MinDays>1</MinDays>"));
       },
       [] {
         std::vector<std::string> lineas;
         for (int i = 0; i < gNumLineas; ++i)
           if (Texto(gLineas[i].GRUP) == "1B")
             lineas.push_back(Texto(gLineas[i].ASIG) + " " + Texto(gLineas[i].PROF) + " " + gLineas[i].SESI + " " +
                              (gLineas[i].TIPO == 'B' ? "sin regla" : "regla"));
         // In "11" each digit is a session of one hour, so each of the two activities keeps its
         // two sessions. Activity 2, which no constraint names, keeps the plain subject and goes
         // free of the rule.
         EXPECT_EQ(lineas, (std::vector<std::string>{"Lengua LuisGómez 1 sin regla", "Lengua2 Eva 11 regla",
                                                     "Lengua3 LuisGómez 11 regla"}));
         std::vector<std::string> asignaturas;
         for (int i = 0; i < gNumNomAsig; ++i) asignaturas.push_back(Texto(gNomAsig[i].ABREV) + "=" + Texto(gNomAsig[i].NOMBRE));
         // The subjects created by the import come after those of the file and repeat the full
         // name "Lengua"; only the abbreviation differs. LineasDeNombre depends on that to gather
         // their lines.
         EXPECT_EQ(asignaturas, (std::vector<std::string>{"Matemática=Matemáticas", "Lengua=Lengua", "Física=Física",
                                                          "Lengua2=Lengua", "Lengua3=Lengua"}));
       }},
      {"máximo de horas diarias de un profesor",
       [] { return Escuela(ActividadesBase(), Restriccion("ConstraintTeacherMaxHoursDaily", 100, "<Teacher_Name>Luis Gómez</Teacher_Name><Maximum_Hours_Daily>3</Maximum_Hours_Daily>")); },
       [] {
         EXPECT_EQ(Profe("LuisGómez").MAXHDIA(), 3);
         // A teacher no constraint names gets the length of the day, 4 hours.
         EXPECT_EQ(Profe("Eva").MAXHDIA(), 4);
       }},
      {"máximo de días de un profesor: días libres",
       [] { return Escuela(ActividadesBase(), Restriccion("ConstraintTeacherMaxDaysPerWeek", 100, "<Teacher_Name>Eva</Teacher_Name><Max_Days_Per_Week>3</Max_Days_Per_Week>")); },
       [] {
         // The constraint limits the days worked and the condition asks for days off: 5 days less
         // 3 gives the leading 2. The 'z' comes from the weight of 100; the next case has 90 and
         // expects 'p' in its place, with the rest unchanged.
         EXPECT_STREQ(Profe("Eva").condiciones, "2z08");
         EXPECT_STREQ(Profe("AnaPérez").condiciones, "");
       }},
      {"máximo de días de un profesor al 90 %: días libres si es posible",
       [] { return Escuela(ActividadesBase(), Restriccion("ConstraintTeacherMaxDaysPerWeek", 90, "<Teacher_Name>Eva</Teacher_Name><Max_Days_Per_Week>3</Max_Days_Per_Week>")); },
       [] { EXPECT_STREQ(Profe("Eva").condiciones, "2p08"); }},
      {"aulas preferidas: alternativas",
       [] {
         return Escuela(ActividadesBase(), "",
                        Restriccion("ConstraintActivityPreferredRooms", 100,
                                    "<Activity_Id>2</Activity_Id><Preferred_Room>Aula 1</Preferred_Room><Preferred_Room>Aula 2</Preferred_Room>"));
       },
       [] {
         const TLineaAsig& l = *Lineas("Lengua")[0];
         // Alternatives fill the line's room slots in the order of the file, and the first empty
         // slot shows that nothing else was added.
         EXPECT_EQ(Texto(l.AULA[0]) + "," + Texto(l.AULA[1]) + "," + Texto(l.AULA[2]), "Aula1,Aula2,");
       }},
      {"aulas de la asignatura y de la actividad: las comunes",
       [] {
         return Escuela(ActividadesBase(), "",
                        Restriccion("ConstraintActivityPreferredRooms", 100,
                                    "<Activity_Id>2</Activity_Id><Preferred_Room>Aula 1</Preferred_Room><Preferred_Room>Aula 2</Preferred_Room>") +
                            Restriccion("ConstraintSubjectPreferredRooms", 100,
                                        "<Subject>Lengua</Subject><Preferred_Room>Laboratorio</Preferred_Room><Preferred_Room>Aula 1</Preferred_Room>"));
       },
       [] {
         const TLineaAsig& l = *Lineas("Lengua")[0];
         // A room has to satisfy both constraints. Aula 2 is only in the activity's list and
         // Laboratorio only in the subject's, so Aula 1 alone remains.
         EXPECT_EQ(Texto(l.AULA[0]) + "," + Texto(l.AULA[1]), "Aula1,");
       }},
      {"aula de casa: cede ante el aula de la asignatura",
       [] {
         return Escuela(ActividadesBase() + Actividad(5, {"Eva"}, "Física", {"1B"}, 1), "",
                        Restriccion("ConstraintStudentsSetHomeRoom", 100, "<Students>1B</Students><Room>Aula 2</Room>") +
                            Restriccion("ConstraintSubjectPreferredRoom", 100, "<Subject>Lengua</Subject><Room>Laboratorio</Room>"));
       },
       [] {
         // Both activities are for 1B, whose home room is Aula 2. Lengua has a room of its own by
         // subject and takes that one; Física has none and falls back to the home room. The last
         // check is of a line of 1A, which the home room of 1B must not reach.
         EXPECT_EQ(Texto(Lineas("Lengua")[0]->AULA[0]), "Laboratori");
         EXPECT_EQ(Texto(Lineas("Física")[2]->AULA[0]), "Aula2");
         EXPECT_EQ(Texto(Lineas("Física")[0]->AULA[0]), "");
       }},
      {"subgrupos con las mismas actividades: un grupo con el nombre del centro",
       [] { return Escuela(Actividad(1, {"Ana Pérez"}, "Matemáticas", {"1A"}, 1) + Actividad(2, {"Luis Gómez"}, "Lengua", {"1B"}, 1)); },
       [] {
         // Here the subgroups 1A-fr and 1A-de have exactly the same activities, so nothing tells
         // them apart and they become one group under the name 1A. This is why ActividadesBase
         // gives each of them a Física of its own.
         ASSERT_EQ(gNumGrupos, 2);
         const TEntidad& g = gGrupos[0];
         EXPECT_EQ(Texto(g.ABREV), "1A");
         EXPECT_EQ(Texto(g.DESCRIP), "1ESO / 1A");
         EXPECT_EQ(std::string(const_cast<TEntidad&>(g).NIVEL()), "1ESO");
         EXPECT_EQ(std::string(const_cast<TEntidad&>(g).CURSO()), "1A");
         EXPECT_EQ(std::string(const_cast<TEntidad&>(g).GRUPO()), "A");
         EXPECT_EQ(g.MAXALUM, 20);
       }},
      {"actividad inactiva: fuera",
       [] { return Escuela(ActividadesBase() + Actividad(5, {"Eva"}, "Lengua", {"1B"}, 1, 0, false)); },
       [] { EXPECT_EQ(Lineas("Lengua").size(), 1u); }},
      {"días, horas y aulas con sus nombres, horas de reloj y edificios",
       [] { return Escuela(ActividadesBase()); },
       [] {
         EXPECT_EQ(Texto(gNombresDias[2]), "Miércoles");
         EXPECT_EQ(Texto(gTablaHoras[0][0].etiqueta), "08:00-08:55");
         EXPECT_STREQ(gTablaHoras[0][0].inicio, "08:00");
         EXPECT_STREQ(gTablaHoras[0][0].duracion, "55");
         // The table of hours is indexed by half-slot, so the third hour of the day is at 4. Its
         // start comes from the name "10:10-11:05", just as the duration of 55 above is the
         // difference between 08:00 and 08:55.
         EXPECT_STREQ(gTablaHoras[0][4].inicio, "10:10");
         EXPECT_EQ(Texto(Aula("Laboratori").NOMBRE), "Laboratorio");
         // The letter stands for the building and not for the room: Laboratorio is the third room
         // of the file but is in Norte, the building of Aula 1, and so gets A.
         EXPECT_EQ(Texto(Aula("Laboratori").DESCRIP), "A Norte");
         EXPECT_EQ(Texto(Aula("Aula2").DESCRIP), "B Sur");
         EXPECT_EQ(Aula("Aula2").MAXALUM, 25);
         EXPECT_EQ(Texto(Profe("AnaPérez").NOMBRE), "Ana Pérez");
         EXPECT_EQ(Texto(gNomAsig[0].NOMBRE), "Matemáticas");
         EXPECT_EQ(Texto(gNomAsig[0].ABREV), "Matemática");
       }},
  };
  return casos;
}

TEST_F(ImportarFetTest, CadaRestriccionLlegaAlModelo) {
  for (const Caso& caso : Casos()) {
    SCOPED_TRACE(caso.nombre);
    // The model is global, so each case starts by emptying it; otherwise lines of the previous
    // school could satisfy or spoil the checks of this one.
    VaciaTodo();
    ImportaYLee(caso.fet());
    caso.comprueba();
    // Besides landing in the right field, each mapping must leave a school that the checks before
    // a generation accept without a single row.
    EXPECT_EQ(FilasDePruebas(), std::vector<std::string>{});
  }
}

TEST_F(ImportarFetTest, ElInformeCuentaCadaTipoConSuMotivo) {
  // Chosen so that the report shows a converted, a discarded and an inactive constraint. The
  // activity with activa false must be counted as omitted, and a discarded type must give its
  // reason. The inactive constraint is written by hand because Restriccion can only write active
  // ones.
  const std::string fet = Escuela(
      ActividadesBase() + Actividad(5, {"Eva"}, "Lengua", {"1B"}, 1, 0, false),
      NoDisponible("ConstraintTeacherNotAvailableTimes", "Teacher", "Eva", 100, "Lunes", "08:00-08:55") +
          Restriccion("ConstraintTeacherMaxHoursContinuously", 100,
                      "<Teacher_Name>Eva</Teacher_Name><Maximum_Hours_Continuously>2</Maximum_Hours_Continuously>") +
          Restriccion("ConstraintActivitiesSameStartingTime", 90, Ids({1, 2})) +
          "<ConstraintTeacherMaxHoursDaily><Weight_Percentage>100</Weight_Percentage><Teacher_Name>Eva</Teacher_Name>"
          "<Maximum_Hours_Daily>2</Maximum_Hours_Daily><Active>false</Active></ConstraintTeacherMaxHoursDaily>\n");
  const ResultadoImportacion r = ImportaYLee(fet);
  // The single connection is that of Matemáticas, whose two lines are the subgroups of 1A; the
  // same start at weight 90 is discarded and adds none. The types are listed by name, not in the
  // order of the file.
  const std::string esperado =
      "Importación de FET: escuela.fet\n"
      "Centro: IES Las Dunas\n"
      "Días: 5, horas por día: 4\n"
      "Asignaturas: 3, profesores: 3, aulas: 3, grupos: 3\n"
      "Líneas: 5, conexiones: 1, actividades inactivas omitidas: 1\n"
      "\n"
      "Restricciones por tipo (convertidas, aproximadas, descartadas, inactivas):\n"
      "  ConstraintActivitiesSameStartingTime: 0, 0, 1, 0\n"
      "    1 × restricción suave (peso menor que 100) que el modelo no expresa\n"
      "  ConstraintBasicCompulsoryTime: 1, 0, 0, 0\n"
      "  ConstraintTeacherMaxHoursContinuously: 0, 0, 1, 0\n"
      "    1 × el modelo no tiene nada equivalente\n"
      "  ConstraintTeacherMaxHoursDaily: 0, 0, 0, 1\n"
      "  ConstraintTeacherNotAvailableTimes: 1, 0, 0, 0\n";
  EXPECT_EQ(r.informe, esperado);
  std::ifstream leido(RutaInforme(Dat()), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(leido), {}), esperado);
  EXPECT_EQ(Archivos(), (std::vector<std::string>{"ESCUELA-fet.txt", "ESCUELA.CFG", "ESCUELA.DAT", "escuela.fet"}));
}

// ---- soft days between activities: the wish to spread a line over days ----

// Beside the base: Lengua for 1B in three sessions (one line), Física for
// 1B in two (one line), Matemáticas for 1B once, and Matemáticas for 1B in
// two sessions of two teachers (two connected lines).
std::string EscuelaDeRepartos(const std::string& restricciones) {
  // Resulting lines, counting the base: two of Lengua, three of Física and five of Matemáticas,
  // these being two for 1A, one for activity 10 and two for the teachers of 11 and 12.
  // PesosDeRepartos picks its lines by these positions, so the order of the activities must be
  // kept.
  const std::string actividades =
      ActividadesBase() + Actividad(5, {"Eva"}, "Lengua", {"1B"}, 1, 5) + Actividad(6, {"Eva"}, "Lengua", {"1B"}, 1, 5) +
      Actividad(7, {"Eva"}, "Lengua", {"1B"}, 1, 5) + Actividad(8, {"Ana Pérez"}, "Física", {"1B"}, 1, 8) +
      Actividad(9, {"Ana Pérez"}, "Física", {"1B"}, 1, 8) + Actividad(10, {"Luis Gómez"}, "Matemáticas", {"1B"}, 1) +
      Actividad(11, {"Ana Pérez", "Luis Gómez"}, "Matemáticas", {"1B"}, 1, 11) +
      Actividad(12, {"Ana Pérez", "Luis Gómez"}, "Matemáticas", {"1B"}, 1, 11);
  return Escuela(actividades, restricciones);
}

std::string DiasEntre(double peso, const std::vector<int>& ids, int dias = 1) {
  return Restriccion("ConstraintMinDaysBetweenActivities", peso,
                     "<Consecutive_If_Same_Day>true</Consecutive_If_Same_Day>" + Ids(ids) + "<MinDays>" +
                         std::to_string(dias) + "</MinDays>");
}

// The spread weights of the lines of 1B above: Lengua, Física, the single
// Matemáticas, the two connected Matemáticas.
std::vector<int> PesosDeRepartos() {
  // Lengua is looked up by full name because a constraint at 100 moves the line to a subject of
  // its own, Lengua2, where a search by abbreviation would miss it.
  const auto len = LineasDeNombre("Lengua");
  const auto fis = Lineas("Física");
  const auto mat = Lineas("Matemática");
  // With other counts the indices below would not point at the intended lines, or at any. The
  // empty vector then differs from the five weights a case expects, so the failure is reported
  // without reading out of range.
  if (len.size() != 2 || fis.size() != 3 || mat.size() != 5) return {};
  return {PesoRepartoDias(*len[1]), PesoRepartoDias(*fis[2]), PesoRepartoDias(*mat[2]), PesoRepartoDias(*mat[3]),
          PesoRepartoDias(*mat[4])};
}

// The report's lines of one constraint type: its counts and reasons.
std::string CuentaDelInforme(const std::string& informe, const std::string& tipo) {
  // The two spaces before and the colon after make the type match whole. A type the report does
  // not mention gives an empty text, which the gap test uses to join four types whether present or
  // not.
  std::size_t desde = informe.find("  " + tipo + ":");
  if (desde == std::string::npos) return "";
  // Starts at the line after the counts and takes in those indented by four spaces, the reasons.
  // The next type has only two, which ends the loop; so does the end of the report, where there is
  // nothing left to compare.
  std::size_t hasta = informe.find('\n', desde) + 1;
  while (informe.compare(hasta, 4, "    ") == 0) hasta = informe.find('\n', hasta) + 1;
  return informe.substr(desde, hasta - desde);
}

TEST_F(ImportarFetTest, LosDiasEntreActividadesSuavesPasanAlRepartoDeLasLineas) {
  const std::string kTipo = "ConstraintMinDaysBetweenActivities";
  // The four figures are in the order of the report: converted, approximated, discarded, inactive.
  const auto cuenta = [&](const std::string& cifras, const std::string& motivos = "") {
    return "  " + kTipo + ": " + cifras + "\n" + motivos;
  };
  const std::string kVarias = "    1 × abarca varias líneas: cada una reparte sus sesiones, pero no entre ellas\n";
  const std::string kSinLinea = "    1 × no reúne todas las sesiones de ninguna línea: el modelo reparte por línea\n";
  // In each case the five weights follow the order of PesosDeRepartos, the last two being the
  // connected lines, which must agree. The figures to watch are 33.4, which gives 33, and 0.2,
  // which gives 1 and not 0: a weight of 0 would mean no wish at all.
  const struct {
    const char* nombre;
    std::string restricciones;
    std::vector<int> pesos;  // Lengua, Física, Matemáticas suelta, Matemáticas de dos profesores
    char tipoLengua;
    std::string informe;
  } casos[] = {
      {"las sesiones de una línea al 80 %", DiasEntre(80, {5, 6, 7}), {80, 0, 0, 0, 0}, 'B', cuenta("1, 0, 0, 0")},
      {"dos sobre la misma línea: la de más peso", DiasEntre(60, {5, 6, 7}) + DiasEntre(85, {7, 5, 6}),
       {85, 0, 0, 0, 0}, 'B', cuenta("2, 0, 0, 0")},
      {"peso con decimales: el entero más cercano", DiasEntre(33.4, {8, 9}) + DiasEntre(0.2, {5, 6, 7}),
       {1, 33, 0, 0, 0}, 'B', cuenta("2, 0, 0, 0")},
      {"al 100 %: la regla del día, sin deseo", DiasEntre(100, {5, 6, 7}), {0, 0, 0, 0, 0}, '\0',
       cuenta("1, 0, 0, 0")},
      {"una actividad de dos profesores: sus dos líneas", DiasEntre(95, {11, 12}), {0, 0, 0, 95, 95}, 'B',
       cuenta("1, 0, 0, 0")},
      {"dos líneas enteras: cada una, sin días entre ellas", DiasEntre(70, {5, 6, 7, 8, 9}), {70, 70, 0, 0, 0}, 'B',
       cuenta("0, 1, 0, 0", kVarias)},
      {"una línea entera y una actividad suelta: la línea", DiasEntre(90, {8, 9, 10}), {0, 90, 0, 0, 0}, 'B',
       cuenta("0, 1, 0, 0", kVarias)},
      {"más de un día: días distintos", DiasEntre(95, {8, 9}, 2), {0, 95, 0, 0, 0}, 'B',
       cuenta("0, 1, 0, 0", "    1 × más de un día entre sesiones: se pide solo que vayan en días distintos\n")},
      {"parte de una línea: descartada", DiasEntre(95, {5, 6}), {0, 0, 0, 0, 0}, 'B', cuenta("0, 0, 1, 0", kSinLinea)},
      {"actividades sueltas: descartada", DiasEntre(95, {2, 10}), {0, 0, 0, 0, 0}, 'B',
       cuenta("0, 0, 1, 0", kSinLinea)},
      {"peso 0: descartada", DiasEntre(0, {5, 6, 7}), {0, 0, 0, 0, 0}, 'B',
       cuenta("0, 0, 1, 0", "    1 × peso 0: no obliga a nada\n")},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    VaciaTodo();
    const ResultadoImportacion r = ImportaYLee(EscuelaDeRepartos(caso.restricciones));
    // A weight goes only to lines whose sessions are all in the constraint. Activities 5, 6 and 7
    // make up one line and give it 80, while 5 and 6 alone leave it at 0 and the constraint is
    // discarded. Two constraints on the same line leave the greater weight, 85 over 60.
    EXPECT_EQ(PesosDeRepartos(), caso.pesos);
    ASSERT_EQ(LineasDeNombre("Lengua").size(), 2u);
    // Separates the two ways of asking for different days: at 100 the line takes the day rule,
    // '\0', and no weight; below 100 it keeps 'B' and only has the wish.
    EXPECT_EQ(LineasDeNombre("Lengua")[1]->TIPO, caso.tipoLengua);
    EXPECT_EQ(CuentaDelInforme(r.informe, kTipo), caso.informe) << r.informe;
    EXPECT_EQ(FilasDePruebas(), std::vector<std::string>{});
  }
}

// ---- gap limits: the teachers' gap wishes ----

// A gap wish as a short text: "semana 3, día 1, peso 100", "-" for a limit
// not set, "ninguno" for no wish.
std::string TextoDeseo(const DeseoHuecos& d) {
  // An unset wish is settled first, so that its other fields are not read as limits. A limit left
  // open is shown as "-", which keeps it apart from a real limit of 0 gaps.
  if (!d.Vale()) return "ninguno";
  const auto limite = [](int n) { return n == kSinLimiteHuecos ? std::string("-") : std::to_string(n); };
  return "semana " + limite(d.maxSemana) + ", día " + limite(d.maxDia) + ", peso " + std::to_string(d.peso) +
         (d.obligatorio ? ", obligatorio" : "");
}

// The wishes of Ana Pérez, Luis Gómez, Eva and for all, in that order.
std::vector<std::string> DeseosDeHuecos() {
  std::vector<std::string> r;
  // DeseoHuecosPropio takes the teacher's position in gProfes, found here by subtracting the start
  // of the array from the address that Profe returns.
  for (const char* p : {"AnaPérez", "LuisGómez", "Eva"})
    r.push_back(TextoDeseo(DeseoHuecosPropio(static_cast<int>(&Profe(p) - gProfes))));
  r.push_back(TextoDeseo(DecodificaDeseoHuecos(gDeseoHuecosGeneral)));
  return r;
}

// An empty profe leaves out the teacher's element, as the constraints for all teachers need; their
// type is passed in tipo.
std::string MaxHuecos(const std::string& tipo, double peso, const std::string& profe, int maximo) {
  return Restriccion(tipo, peso,
                     (profe.empty() ? "" : "<Teacher_Name>" + profe + "</Teacher_Name>") + "<Max_Gaps>" +
                         std::to_string(maximo) + "</Max_Gaps>");
}

TEST_F(ImportarFetTest, LosLimitesDeHuecosPasanALosDeseosDeLosProfesores) {
  const std::string kSemana = "ConstraintTeacherMaxGapsPerWeek", kDia = "ConstraintTeacherMaxGapsPerDay",
                    kTodosSemana = "ConstraintTeachersMaxGapsPerWeek", kTodosDia = "ConstraintTeachersMaxGapsPerDay";
  const std::string kObligatorio = " × obligatoria en FET: pasa como deseo de huecos de peso 100\n";
  const std::string kNinguno = "ninguno";
  const struct {
    const char* nombre;
    std::string restricciones;
    std::vector<std::string> deseos;  // Ana Pérez, Luis Gómez, Eva, todos
    std::string informe;              // the report's lines of the gap constraints
  } casos[] = {
      {"un profesor en la semana", MaxHuecos(kSemana, 100, "Eva", 3),
       {kNinguno, kNinguno, "semana 3, día -, peso 100", kNinguno},
       "  " + kSemana + ": 0, 1, 0, 0\n    1" + kObligatorio},
      {"todos en el día", MaxHuecos(kTodosDia, 100, "", 1),
       {kNinguno, kNinguno, kNinguno, "semana -, día 1, peso 100"},
       "  " + kTodosDia + ": 0, 1, 0, 0\n    1" + kObligatorio},
      {"el de todos y el propio: el propio lleva los dos",
       MaxHuecos(kTodosSemana, 100, "", 4) + MaxHuecos(kDia, 100, "Luis Gómez", 1),
       {kNinguno, "semana 4, día 1, peso 100", kNinguno, "semana 4, día -, peso 100"},
       "  " + kDia + ": 0, 1, 0, 0\n    1" + kObligatorio + "  " + kTodosSemana + ": 0, 1, 0, 0\n    1" + kObligatorio},
      {"dos de un profesor: el límite más estrecho, el peso mayor",
       MaxHuecos(kSemana, 60, "Ana Pérez", 2) + MaxHuecos(kSemana, 80, "Ana Pérez", 5),
       {"semana 2, día -, peso 80", kNinguno, kNinguno, kNinguno}, "  " + kSemana + ": 2, 0, 0, 0\n"},
      {"un profesor que el archivo no declara: descartada", MaxHuecos(kSemana, 100, "Nadie", 2),
       {kNinguno, kNinguno, kNinguno, kNinguno},
       "  " + kSemana +
           ": 0, 0, 1, 0\n    1 × nombra una actividad, un día, una hora o un nombre que el archivo no declara\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    VaciaTodo();
    const ResultadoImportacion r = ImportaYLee(Escuela(ActividadesBase(), caso.restricciones));
    // Only what a teacher has of their own is shown for them, so a general limit appears last and
    // the others stay at "ninguno". Luis Gómez has a daily limit of 1 and the general weekly one
    // is 4, so his own wish carries both. Two weekly limits of one teacher, 2 at weight 60 and 5
    // at weight 80, join as 2 at weight 80.
    EXPECT_EQ(DeseosDeHuecos(), caso.deseos);
    // The types are joined in this fixed order, not in that of the report or of the file, so the
    // expected texts must follow it: own week, own day, all in the week, all in the day.
    EXPECT_EQ(CuentaDelInforme(r.informe, kSemana) + CuentaDelInforme(r.informe, kDia) +
                  CuentaDelInforme(r.informe, kTodosSemana) + CuentaDelInforme(r.informe, kTodosDia),
              caso.informe)
        << r.informe;
  }
}

TEST_F(ImportarFetTest, LoQueNoCabeSeNombraEnElInforme) {
  // One more than the 1000 groups that the model is expected to hold, so exactly one year, the
  // last, has to be named as left out.
  constexpr int kAnios = 1001;
  std::string fet = kCabecera;
  std::string anios, actividades;
  for (int i = 1; i <= kAnios; ++i) {
    anios += "<Year><Name>Y" + std::to_string(i) + "</Name></Year>";
    actividades += Actividad(100 + i, {}, "Lengua", {"Y" + std::to_string(i)}, 1);
  }
  fet.replace(fet.find("</Students_List>"), 0, anios);
  // Built straight on kCabecera, so this school has no rooms and no constraint lists, and the
  // import must accept that. Only Days_List is tested as missing among the refusals.
  fet += "<Activities_List>" + actividades + "</Activities_List></fet>";
  const ResultadoImportacion r = ImportaYLee(fet);
  EXPECT_EQ(gNumGrupos, 1000);
  EXPECT_NE(r.informe.find("  Grupo de alumnos omitido por capacidad: Y1001\n"), std::string::npos) << r.informe;
  // The activity of the omitted group still becomes a line: 1001 lines for 1000 groups.
  EXPECT_NE(r.informe.find("Líneas: 1001,"), std::string::npos) << r.informe;
}

TEST_F(ImportarFetTest, AulaVirtualNoSeImportaYSeDice) {
  std::string fet = Escuela(ActividadesBase());
  // Replacing zero characters at the closing tag inserts the room as the fourth of the list. The
  // count must stay at three, and the report must name the room that was not taken.
  fet.replace(fet.find("</Rooms_List>"), 0,
              "<Room><Name>Desdoble</Name><Building></Building><Capacity>60</Capacity><Virtual>true</Virtual></Room>");
  const ResultadoImportacion r = ImportaYLee(fet);
  EXPECT_EQ(gNumAulas, 3);
  EXPECT_NE(r.informe.find("  Aula virtual no importada (el modelo no tiene aulas virtuales): Desdoble\n"),
            std::string::npos)
      << r.informe;
}

// The school with `n` more teachers, T1..Tn.
std::string ConProfes(std::string fet, int n) {
  // The school is received by value, so the caller's text is untouched. The names are T1 to Tn,
  // the same that Profes writes for the activities; both have to agree or the import refuses the
  // file for an unknown teacher.
  std::string profes;
  for (int i = 1; i <= n; ++i) profes += "<Teacher><Name>T" + std::to_string(i) + "</Name></Teacher>";
  return fet.replace(fet.find("</Teachers_List>"), 0, profes);
}

std::vector<std::string> Profes(int desde, int hasta) {
  std::vector<std::string> r;
  for (int i = desde; i <= hasta; ++i) r.push_back("T" + std::to_string(i));
  return r;
}

TEST_F(ImportarFetTest, UnMismoInicioDeMasDe100LineasDejaCadaActividadConLaSuya) {
  // Each activity needs 60 connected lines, one for each teacher, which fits in a connection.
  // Starting together they would need 120, over the limit of 100.
  const std::string fet = ConProfes(
      Escuela(ActividadesBase() + Actividad(5, Profes(1, 60), "Lengua", {"1B"}, 1) +
                  Actividad(6, Profes(61, 120), "Lengua", {"1B"}, 1),
              Restriccion("ConstraintActivitiesSameStartingTime", 100, Ids({5, 6}))),
      120);
  const ResultadoImportacion r = ImportaYLee(fet);
  const auto l = Lineas("Lengua");
  // One line of the base and 60 for each activity: index 0 is the base's, 1 to 60 are activity 5
  // and 61 to 120 activity 6. The checks below compare the ends of each run, and then that the two
  // runs have different numbers.
  ASSERT_EQ(l.size(), 121u);
  EXPECT_NE(l[1]->NCON, kVacio);
  EXPECT_EQ(l[1]->NCON, l[60]->NCON);
  EXPECT_NE(l[61]->NCON, kVacio);
  EXPECT_EQ(l[61]->NCON, l[120]->NCON);
  EXPECT_NE(l[1]->NCON, l[61]->NCON);
  // A constraint that joins too much is discarded and the school is still imported. A single
  // activity that needs more than 100 lines is another matter: that file is refused, as the case
  // of ConexionDe150 shows.
  EXPECT_NE(r.informe.find("  ConstraintActivitiesSameStartingTime: 0, 0, 1, 0\n"
                           "    1 × las actividades que empiezan a la vez necesitan más de 100 líneas conectadas\n"),
            std::string::npos)
      << r.informe;
}

TEST_F(ImportarFetTest, UnaAsignaturaSinNombreTomaUnaAbreviaturaPropia) {
  // The activity names the subject by the same three spaces, so the match must work on the name as
  // written.
  std::string fet = Escuela(ActividadesBase() + Actividad(5, {"Eva"}, "   ", {"1B"}, 1));
  fet.replace(fet.find("</Subjects_List>"), 0, "<Subject><Name>   </Name></Subject>");
  ImportaYLee(fet);
  ASSERT_EQ(gNumNomAsig, 4);
  // Spaces leave nothing to abbreviate, so the subject is named by its position, the fourth. An
  // empty abbreviation would leave its line without a subject to point to.
  EXPECT_EQ(Texto(gNomAsig[3].ABREV), "A4");
  EXPECT_EQ(Lineas("A4").size(), 1u);
  EXPECT_EQ(FilasDePruebas(), std::vector<std::string>{});
}

std::string Aulas(const std::vector<std::string>& nombres) {
  std::string t;
  for (const std::string& n : nombres) t += "<Preferred_Room>" + n + "</Preferred_Room>";
  return t;
}

TEST_F(ImportarFetTest, MasDeCincoAulasDanCualquieraSiSonTodasYSiNoNinguna) {
  // The school has seven rooms, three of kAulas and four added below. Activity 1 lists the seven
  // and activity 2 only six. Neither list fits as alternatives, because both pass five.
  std::string fet = Escuela(ActividadesBase(), "",
                            Restriccion("ConstraintActivityPreferredRooms", 100,
                                        "<Activity_Id>1</Activity_Id>" +
                                            Aulas({"Aula 1", "Aula 2", "Laboratorio", "A3", "A4", "A5", "A6"})) +
                                Restriccion("ConstraintActivityPreferredRooms", 100,
                                            "<Activity_Id>2</Activity_Id>" +
                                                Aulas({"Aula 1", "Aula 2", "Laboratorio", "A3", "A4", "A5"})));
  std::string mas;
  for (const char* n : {"A3", "A4", "A5", "A6"}) mas += std::string("<Room><Name>") + n + "</Name><Capacity>30</Capacity></Room>";
  fet.replace(fet.find("</Rooms_List>"), 0, mas);
  const ResultadoImportacion r = ImportaYLee(fet);
  // All the rooms means that any will do, which a line says with "*" alone. Six of the seven
  // cannot be said: "*" would also allow the room that was left out, so the Lengua line stays
  // without a room and the report counts it.
  EXPECT_EQ(Texto(Lineas("Matemática")[0]->AULA[0]) + "," + Texto(Lineas("Matemática")[0]->AULA[1]), "*,");
  EXPECT_EQ(Texto(Lineas("Lengua")[0]->AULA[0]), "");
  EXPECT_NE(r.informe.find("  Actividades con más de cinco aulas posibles, pero no todas, que quedan sin aula: 1.\n"),
            std::string::npos)
      << r.informe;
  EXPECT_EQ(FilasDePruebas(), std::vector<std::string>{});
}

TEST_F(ImportarFetTest, UnaActividadFijaFijaLasQueEmpiezanConElla) {
  const ResultadoImportacion r = ImportaYLee(
      Escuela(ActividadesBase(), Restriccion("ConstraintActivitiesSameStartingTime", 100, Ids({1, 2})) +
                                     Restriccion("ConstraintActivityPreferredStartingTime", 100,
                                                 "<Activity_Id>2</Activity_Id><Preferred_Day>Jueves</Preferred_Day>"
                                                 "<Preferred_Hour>10:10-11:05</Preferred_Hour>")));
  std::vector<std::string> sesiones;
  for (int s = 0; s <= gUltimaSesion; ++s)
    if (EsMiembroReal(gSesiones[s]))
      sesiones.push_back(Texto(gLineas[gSesiones[s].linea].GRUP) + "@" + std::to_string(gSesiones[s].posicion) +
                         (gSesiones[s].flags & TSesion::kFijada ? " fija" : ""));
  std::sort(sesiones.begin(), sesiones.end());
  // Thursday's third hour: Celda(3, 2) = 3 * 8 + 2 * 2 = 28.
  const std::string jueves = std::to_string(Celda(3, 2));
  // Only activity 2 is given an hour, but its connection includes activity 1, whose two lines are
  // the subgroups of 1A, so three sessions stand fixed at the same cell. The two at -1 are those
  // of Física, outside the connection.
  EXPECT_EQ(sesiones, (std::vector<std::string>{"1A-de@-1", "1A-de@" + jueves + " fija", "1A-fr@-1",
                                                "1A-fr@" + jueves + " fija", "1B@" + jueves + " fija"}));
  // The report counts the connected sessions as one, so placing the three together is "1 de 1".
  EXPECT_NE(r.informe.find("Sesiones fijas colocadas: 1 de 1\n"), std::string::npos) << r.informe;
}

// ---- refused files: one sentence, nothing written ----

struct Rechazo {
  const char* nombre;
  std::function<std::string()> fet;
  // The whole sentence is compared, with its line or activity number. Editing the text of the
  // schools above can therefore change what is expected here.
  const char* error;
};

std::string ConexionDe150() {
  // Starts from a school without activities so that the one under test is the only one. With 150
  // teachers and one group it needs 150 connected lines, against the 100 that a connection admits.
  std::string fet = Escuela("");
  std::string profes, lista;
  for (int i = 1; i <= 150; ++i) {
    profes += "<Teacher><Name>P" + std::to_string(i) + "</Name></Teacher>";
    lista += "<Teacher>P" + std::to_string(i) + "</Teacher>";
  }
  fet.replace(fet.find("</Teachers_List>"), 0, profes);
  fet.replace(fet.find("</Activities_List>"), 0,
              "<Activity>" + lista + "<Subject>Lengua</Subject><Students>1B</Students><Duration>1</Duration><Id>9</Id>"
              "<Activity_Group_Id>0</Activity_Group_Id><Active>true</Active></Activity>");
  return fet;
}

std::string SinDias() {
  std::string fet = Escuela(ActividadesBase());
  // The end is taken past the closing tag, so the element disappears whole and the XML stays well
  // formed. The refusal then comes from the missing list and not from the parser.
  const std::size_t a = fet.find("<Days_List>"), b = fet.find("</Days_List>") + std::strlen("</Days_List>");
  return fet.erase(a, b - a);
}

// Changes only the first occurrence. The text de must be in t, since replace throws
// std::out_of_range when find returns npos.
std::string Reemplaza(std::string t, const std::string& de, const std::string& a) { return t.replace(t.find(de), de.size(), a); }

const std::vector<Rechazo>& Rechazos() {
  static const std::vector<Rechazo> rechazos = {
      {"no es XML", [] { return std::string("esto no es un horario"); },
       "El archivo no es un XML bien formado o está cortado (línea 1)."},
      {"XML cortado", [] { return Escuela(ActividadesBase()).substr(0, 500); },
       "El archivo no es un XML bien formado o está cortado (línea 9)."},
      {"mil millones de risas",
       [] {
         return std::string(
             "<?xml version=\"1.0\"?>\n<!DOCTYPE fet [\n<!ENTITY a \"jajajajaja\">\n<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n<fet><Institution_Name>&c;</Institution_Name></fet>\n");
       },
       "El archivo declara un DOCTYPE o entidades, que un archivo de FET no lleva y no se admiten (línea 2)."},
      {"entidad externa",
       [] {
         return std::string("<?xml version=\"1.0\"?>\n<!DOCTYPE fet [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                            "<fet><Institution_Name>&x;</Institution_Name></fet>\n");
       },
       "El archivo declara un DOCTYPE o entidades, que un archivo de FET no lleva y no se admiten (línea 2)."},
      {"otra raíz", [] { return std::string("<?xml version=\"1.0\"?><centro/>"); },
       "El archivo no es de FET: su elemento raíz no es <fet>."},
      {"sin días", SinDias, "Al archivo le falta el elemento <Days_List>, que todo archivo de FET lleva."},
      {"profesor desconocido",
       [] { return Escuela(ActividadesBase() + Actividad(5, {"Nadie"}, "Lengua", {"1B"}, 1)); },
       "La actividad 5 nombra al profesor «Nadie», que el archivo no declara."},
      {"grupo desconocido",
       [] { return Escuela(ActividadesBase() + Actividad(5, {"Eva"}, "Lengua", {"2C"}, 1)); },
       "La actividad 5 nombra al grupo de alumnos «2C», que el archivo no declara."},
      {"duración de 10 horas",
       [] { return Escuela(ActividadesBase() + Actividad(5, {"Eva"}, "Lengua", {"1B"}, 10)); },
       "La actividad 5 dura 10 horas; se admiten de 1 a 9."},
      {"ocho días",
       [] { return Reemplaza(Escuela(ActividadesBase()), "<Day><Name>Lunes</Name></Day>", "<Day><Name>L1</Name></Day><Day><Name>L2</Name></Day><Day><Name>L3</Name></Day><Day><Name>Lunes</Name></Day>"); },
       "El archivo tiene 8 días; se admiten de 1 a 7."},
      {"modo trimestres de FET 6",
       [] { return Reemplaza(Escuela(ActividadesBase()), "<Institution_Name>", "<Mode>Terms</Mode><Institution_Name>"); },
       "El archivo usa el modo de FET «trimestres», que este programa no tiene; solo se importan archivos del modo oficial."},
      {"mañanas y tardes de FET 5",
       [] { return Reemplaza(Escuela(ActividadesBase()), "5.41.0", "5.27.3-ma10"); },
       "El archivo usa el modo de FET «mañanas y tardes», que este programa no tiene; solo se importan archivos del modo oficial."},
      {"bloques de FET 6",
       [] { return Reemplaza(Escuela(ActividadesBase()), "<Institution_Name>", "<Mode>Block_Planning</Mode><Institution_Name>"); },
       "El archivo usa el modo de FET «planificación por bloques», que este programa no tiene; solo se importan archivos del modo oficial."},
      {"conexión de 150 líneas", ConexionDe150,
       "La actividad 9 (Lengua, 1B) necesita 150 líneas conectadas (una por profesor o grupo); una conexión admite como mucho 100."},
  };
  return rechazos;
}

TEST_F(ImportarFetTest, LosArchivosHostilesSeRechazanSinEscribirNada) {
  for (const Rechazo& caso : Rechazos()) {
    SCOPED_TRACE(caso.nombre);
    // Each case writes over the same "escuela.fet", so the folder holds one input throughout the
    // loop, and anything else that Archivos finds comes from the import.
    const ResultadoImportacion r = ImportaFet(Escribe("escuela.fet", caso.fet()), Dat());
    EXPECT_FALSE(r.escrito);
    EXPECT_EQ(r.error, caso.error);
    // A refusal has only its error: the report stays empty, and no ESCUELA-fet.txt is left beside
    // the input either.
    EXPECT_EQ(r.informe, "");
    EXPECT_EQ(Archivos(), std::vector<std::string>{"escuela.fet"});
  }
}

TEST_F(ImportarFetTest, UnArchivoDe50MBSeRechazaAntesDeLeerlo) {
  const fs::path ruta = carpeta_ / "enorme.fet";
  {
    // The inner block closes the stream before the import, so the file already has its full size
    // on disk.
    std::ofstream f(ruta, std::ios::binary);
    // One MiB of spaces, written 50 times to go over the limit of 32. Spaces alone are not XML
    // either, so getting the message about the size, and not the one about bad XML, shows that the
    // size is looked at first.
    const std::string bloque(1 << 20, ' ');
    for (int i = 0; i < 50; ++i) f << bloque;
  }
  const ResultadoImportacion r = ImportaFet(ruta, Dat());
  EXPECT_FALSE(r.escrito);
  EXPECT_EQ(r.error, "El archivo «" + ruta.string() + "» pasa de 32 MiB: no es un horario de FET.");
  EXPECT_EQ(Archivos(), std::vector<std::string>{"enorme.fet"});
}

// ---- real schools of FET's examples: imported, then completed ----

constexpr char kEjemplos[] = "/usr/share/doc/fet-data/examples/FET-5-official/";

struct Real {
  const char* archivo;
  // The total of sessions the school must have once imported. It is checked through the
  // generator's count, so a session lost in the import fails the test even if all the rest are
  // placed.
  int sesiones;
};

// The summary line of the real palvex-generar on the file, with the seeds
// from 1 in as many searches and the time limit given.
std::string Genera(const fs::path& dat, const char* busquedas = "2", const char* limite = "60") {
  // The generator runs in the folder of the timetable and gets only the file's name. The seed is
  // fixed at 1, so the runs begin alike; only the time limit depends on the speed of the machine.
  return test_support::EjecutaEn(PALVEX_GENERAR, dat.parent_path(),
                                 {dat.filename().string(), "--semilla", "1", "--busquedas", busquedas, "--limite", limite})
      .salida;
}

// "colocadas=N/N", the start of the summary of a timetable of N sessions
// placed whole.
std::string Completa(int sesiones) {
  // Both figures are the same number, so the text appears only when nothing is left out: for 112
  // sessions, "colocadas=112/112".
  const std::string total = std::to_string(sesiones);
  return "colocadas=" + total + "/" + total;
}

TEST_F(ImportarFetTest, EscuelasRealesSeImportanYSeCompletan) {
  const Real reales[] = {
      {"Denmark/small-school.fet", 112},
      {"Brazil/2/EEBLJ-Noturno.fet", 74},
      {"Sudan/Khartoum-2010-02-13.fet", 211},
      {"Italy/2009/liceo-scientifico.fet", 627},
      // A rule at 99.5 % asks its theory classes to keep off the sixth hour,
      // one of the six they may take: kept as a prohibition, the school
      // has no timetable.
      {"India/Chennai/Anna-University/timetable_July_Nov_09_9.fet", 197},
      // Teachers who may teach on a few days only: the end-game must empty
      // a day of a teacher's week to finish.
      {"Brazil/1/Brazil.fet", 400},
      {"Vietnam/1-Le-Qui-Don_Lam-Ha/Khoi-chieu.fet", 297},
      // Two history activities for some classes, each on three different
      // days: under one subject they would need six days of a five-day week.
      {"Namibia/by-Bobby/set-2/PutSS.fet", 1010},
  };
  for (const Real& real : reales) {
    SCOPED_TRACE(real.archivo);
    VaciaTodo();
    const ResultadoImportacion r = ImportaFet(std::string(kEjemplos) + real.archivo, Dat());
    // An ASSERT here ends the test for the schools that follow as well, because the loop is in the
    // test's own body.
    ASSERT_TRUE(r.escrito) << r.error;
    VaciaTodo();
    ASSERT_TRUE(CargaHorario(Dat()));
    // The file has been read back only for this check. The generator below is another process and
    // reads the file for itself.
    EXPECT_EQ(FilasDePruebas(), std::vector<std::string>{});
    const std::string completa = Completa(real.sesiones);
    // Comparing the start of the summary, rather than a true or false, makes a failure show how
    // many sessions were placed.
    EXPECT_EQ(Genera(Dat()).substr(0, completa.size()), completa);
  }
}

// A suite of its own, so that its minute of search is not added to the
// real schools' under one timeout.
using BusquedaFetRealTest = ImportarFetTest;

// With seed 1 the end-game on this school once took a ring a step had left
// out unlisted for placed, counted itself complete with one session out and
// stopped after a few seconds (at the same step on any machine). Now it
// searches on: complete, or at its time limit, never stopped early with a
// session out.
TEST_F(BusquedaFetRealTest, UnaBusquedaNoSeParaAntesDeTiempoConUnaSesionFuera) {
  const ResultadoImportacion r = ImportaFet(std::string(kEjemplos) + "Germany/DGS-Pro/dgspro200809.fet", Dat());
  ASSERT_TRUE(r.escrito) << r.error;
  // A single search, so that no other can complete the school and hide one that stopped too soon.
  const std::string resumen = Genera(Dat(), "1", "60");
  // The space closes the number: without it, a total that merely begins with 454 would also pass.
  const bool completa = resumen.starts_with(Completa(454) + " ");
  // Both endings are accepted because reaching the limit depends on the machine. What fails is a
  // summary with sessions out and an ending other than the time limit; it is printed whole to show
  // which.
  EXPECT_TRUE(completa || resumen.find(" fin=limite ") != std::string::npos) << resumen;
}

}  // namespace
}  // namespace fet::test
