/*
 * Turns the XML tree of a .fet file into an EscuelaFet, or into one Spanish refusal sentence.
 * Lector runs a fixed series of steps over the tree: each step adds its lists to the school being
 * built and returns an error string, and the first one that is not empty ends the reading. Later
 * steps look names up in what earlier ones stored, so the order of the steps matters. The
 * constraints keep pointers into the tree, and Dia and Hora search the finished school by name.
 */
#include "exchange/fet/escuela_fet.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace fet {
namespace {

constexpr int kMaxDias = 7;
constexpr int kMaxHoras = 20;
constexpr int kMaxDuracion = 9;  // one digit of a session pattern

// The modes FET has and our model does not, by FET 6's <Mode> and by the
// version suffix of the FET 5 builds that had them.
struct ModoAjeno {
  std::string_view modo;
  std::string_view sufijo;
  // Spanish name that goes into the refusal sentence.
  std::string_view nombre;
};
// "-mathmake" before "-ma", which it contains.
constexpr std::array kModosAjenos = {
    ModoAjeno{"Terms", "-mathmake", "trimestres"},
    ModoAjeno{"Mornings_Afternoons", "-ma", "mañanas y tardes"},
    ModoAjeno{"Mornings_Afternoons", "-algeria", "mañanas y tardes"},
    ModoAjeno{"Mornings_Afternoons", "-morocco", "mañanas y tardes"},
    ModoAjeno{"Block_Planning", "-bp", "planificación por bloques"},
};

std::string RechazoModo(std::string_view nombre) {
  return "El archivo usa el modo de FET «" + std::string(nombre) +
         "», que este programa no tiene; solo se importan archivos del modo oficial.";
}

// Gives the refusal sentence, or an empty string when the mode is accepted. Mode and version are
// both tested against each entry, so a version with one of the suffixes is refused even when
// <Mode> says Official. A <Mode> outside the table other than Official is refused under its own
// text.
std::string ModoNoAdmitido(const NodoXml& raiz) {
  const std::string modo = raiz.Texto("Mode");
  const std::string version = raiz.Atributo("version");
  for (const ModoAjeno& m : kModosAjenos) {
    if (!modo.empty() && modo == m.modo) return RechazoModo(m.nombre);
    if (version.find(m.sufijo) != std::string::npos) return RechazoModo(m.nombre);
  }
  if (!modo.empty() && modo != "Official") return RechazoModo(modo);
  return {};
}

// Only the exact texts "false" and "0" are false. An empty text counts as true, so <Active> has to
// say otherwise to switch an item off.
bool Verdadero(const std::string& texto) { return texto != "false" && texto != "0"; }

int Entero(const std::string& texto, int defecto) {
  if (texto.empty()) return defecto;
  char* fin = nullptr;
  const long v = std::strtol(texto.c_str(), &fin, 10);
  // Trailing characters make the whole text invalid: "12x" gives defecto, not 12. The limits keep
  // the value inside int and also catch the extreme values strtol returns on overflow.
  if (*fin != '\0' || v < -1000000000L || v > 1000000000L) return defecto;
  return static_cast<int>(v);
}

std::vector<std::string> Nombres(const NodoXml* lista, std::string_view elemento) {
  std::vector<std::string> r;
  if (!lista) return r;
  for (const NodoXml* n : lista->Hijos(elemento)) r.push_back(n->Texto("Name"));
  return r;
}

std::string Falta(std::string_view elemento) {
  return "Al archivo le falta el elemento <" + std::string(elemento) + ">, que todo archivo de FET lleva.";
}

class Lector {
 public:
  explicit Lector(const NodoXml& raiz) : raiz_(raiz) {}

  LecturaEscuela Lee() {
    LecturaEscuela r;
    r.error = LeeTodo();
    // The school is moved out, so a Lector can read only once. On an error the result keeps an
    // empty school and what was half read is dropped.
    if (r.error.empty()) r.escuela = std::move(e_);
    return r;
  }

 private:
  using Paso = std::string (Lector::*)();

  std::string LeeTodo() {
    if (raiz_.nombre != "fet") return "El archivo no es de FET: su elemento raíz no es <fet>.";
    if (std::string m = ModoNoAdmitido(raiz_); !m.empty()) return m;
    e_.institucion = raiz_.Texto("Institution_Name");
    static constexpr Paso kPasos[] = {&Lector::LeeListas, &Lector::LeeAulas, &Lector::LeeAlumnos,
                                      &Lector::LeeActividades, &Lector::LeeRestricciones};
    for (const Paso paso : kPasos)
      if (std::string error = (this->*paso)(); !error.empty()) return error;
    return {};
  }



  // The lists of plain names, in the order FET writes them, with the
  // bounds of our model where it has them.
  struct ListaNombres {
    std::string_view lista;
    std::vector<std::string> EscuelaFet::*destino;
    std::string_view elemento;
    int maximo;              // 0: no bound
    std::string_view cosas;  // what the count counts, for the refusal
  };

  std::string LeeListas() {
    static constexpr ListaNombres kListas[] = {
        {"Days_List", &EscuelaFet::dias, "Day", kMaxDias, "días"},
        {"Hours_List", &EscuelaFet::horas, "Hour", kMaxHoras, "horas por día"},
        {"Subjects_List", &EscuelaFet::asignaturas, "Subject", 0, ""},
        {"Teachers_List", &EscuelaFet::profesores, "Teacher", 0, ""},
    };
    for (const ListaNombres& l : kListas) {
      const NodoXml* lista = raiz_.Hijo(l.lista);
      if (!lista) return Falta(l.lista);
      const std::vector<std::string>& nombres = e_.*l.destino = Nombres(lista, l.elemento);
      const int n = static_cast<int>(nombres.size());
      // A maximo of 0 skips the check, so the subject and teacher lists may be empty, while 0 or 8
      // days are refused.
      if (l.maximo > 0 && (n < 1 || n > l.maximo))
        return "El archivo tiene " + std::to_string(n) + " " + std::string(l.cosas) + "; se admiten de 1 a " +
               std::to_string(l.maximo) + ".";
    }
    return {};
  }

  std::string LeeAulas() {
    const NodoXml* lista = raiz_.Hijo("Rooms_List");
    if (!lista) return {};  // a school without rooms
    // Only the exact text "true" makes a room virtual, and a capacity that is not a number becomes
    // 0.
    for (const NodoXml* n : lista->Hijos("Room"))
      e_.aulas.push_back({n->Texto("Name"), n->Texto("Building"), Entero(n->Texto("Capacity"), 0),
                          n->Texto("Virtual") == "true"});
    return {};
  }

  // Adds the unit once per name and puts its index under each set in conjuntos. A subgroup S
  // listed under groups G1 and G2 is stored at its first appearance, say at index 0; the second
  // time emplace finds it, and G2 gets index 0 too. The groups then share one busy unit. The first
  // appearance also decides the stored year, group and student count.
  void AnadeUnidad(UnidadAlumnos u, const std::vector<std::string>& conjuntos) {
    const std::string nombre = u.Nombre();
    auto [it, nueva] = unidadPorNombre_.emplace(nombre, static_cast<int>(e_.unidades.size()));
    if (nueva) e_.unidades.push_back(std::move(u));
    for (const std::string& c : conjuntos) e_.conjuntos[c].insert(it->second);
  }

  // Makes units at the deepest level each branch has. If year 1 has group 1A with subgroups 1A1
  // and 1A2, and group 1B with none, the units are 1A1, 1A2 and 1B; conjuntos maps "1" to all
  // three, "1A" to the first two and "1B" to the last.
  std::string LeeAlumnos() {
    const NodoXml* lista = raiz_.Hijo("Students_List");
    if (!lista) return Falta("Students_List");
    for (const NodoXml* anio : lista->Hijos("Year")) {
      const std::string a = anio->Texto("Name");
      e_.conjuntos[a];
      const std::vector<const NodoXml*> grupos = anio->Hijos("Group");
      if (grupos.empty()) AnadeUnidad({a, "", "", Entero(anio->Texto("Number_of_Students"), 0)}, {a});
      for (const NodoXml* grupo : grupos) {
        const std::string g = grupo->Texto("Name");
        e_.conjuntos[g];
        const std::vector<const NodoXml*> subgrupos = grupo->Hijos("Subgroup");
        if (subgrupos.empty()) AnadeUnidad({a, g, "", Entero(grupo->Texto("Number_of_Students"), 0)}, {a, g});
        for (const NodoXml* s : subgrupos)
          AnadeUnidad({a, g, s->Texto("Name"), Entero(s->Texto("Number_of_Students"), 0)},
                      {a, g, s->Texto("Name")});
      }
    }
    return {};
  }

  std::string Desconocido(std::string_view clase, const std::string& nombre, int id) {
    return "La actividad " + std::to_string(id) + " nombra " + std::string(clase) + " «" + nombre +
           "», que el archivo no declara.";
  }

  template <typename Lista>
  static bool Declarado(const Lista& lista, const std::string& nombre) {
    return std::find(lista.begin(), lista.end(), nombre) != lista.end();
  }

  // Returns the first problem found, before the activity is stored. A students name may be a year,
  // a group or a subgroup, because conjuntos has all of them as keys.
  std::string CompruebaNombres(const ActividadFet& a) {
    for (const std::string& p : a.profesores)
      if (!Declarado(e_.profesores, p)) return Desconocido("al profesor", p, a.id);
    if (!Declarado(e_.asignaturas, a.asignatura)) return Desconocido("la asignatura", a.asignatura, a.id);
    for (const std::string& s : a.alumnos)
      if (!e_.conjuntos.count(s)) return Desconocido("al grupo de alumnos", s, a.id);
    if (a.duracion < 1 || a.duracion > kMaxDuracion)
      return "La actividad " + std::to_string(a.id) + " dura " + std::to_string(a.duracion) +
             " horas; se admiten de 1 a 9.";
    return {};
  }

  std::string LeeActividades() {
    const NodoXml* lista = raiz_.Hijo("Activities_List");
    if (!lista) return Falta("Activities_List");
    std::set<int> ids;
    for (const NodoXml* n : lista->Hijos("Activity")) {
      ActividadFet a;
      a.id = Entero(n->Texto("Id"), -1);
      // An Id that is missing, negative or not a number ends up below 0 and stops here. A Duration
      // with text that is not a number passes this test, becomes 0 in Entero and is refused by the
      // range check in CompruebaNombres.
      if (a.id < 0 || !n->Hijo("Subject") || n->Texto("Duration").empty())
        return "Una actividad del archivo no tiene Id, asignatura o duración (línea " + std::to_string(n->linea) + ").";
      if (!ids.insert(a.id).second) return "El archivo tiene dos actividades con el Id " + std::to_string(a.id) + ".";
      a.grupoActividad = Entero(n->Texto("Activity_Group_Id"), 0);
      // A group id of 0 means no group, so the activity becomes its own: Id 7 with group 0 gets
      // group 7.
      if (a.grupoActividad == 0) a.grupoActividad = a.id;
      for (const NodoXml* p : n->Hijos("Teacher")) a.profesores.push_back(p->texto);
      a.asignatura = n->Texto("Subject");
      for (const NodoXml* t : n->Hijos("Activity_Tag")) a.etiquetas.push_back(t->texto);
      for (const NodoXml* s : n->Hijos("Students")) a.alumnos.push_back(s->texto);
      a.duracion = Entero(n->Texto("Duration"), 0);
      a.alumnosNumero = Entero(n->Texto("Number_Of_Students"), -1);
      a.activa = Verdadero(n->Texto("Active"));
      if (std::string error = CompruebaNombres(a); !error.empty()) return error;
      e_.actividades.push_back(std::move(a));
    }
    return {};
  }

  void LeeLista(const char* elemento) {
    const NodoXml* lista = raiz_.Hijo(elemento);
    if (!lista) return;
    // Takes each child whatever its name. The loop variable must stay a reference, since &n has to
    // point at the node in the tree and not at a local copy.
    for (const NodoXml& n : lista->hijos) {
      const std::string peso = n.Texto("Weight_Percentage");
      e_.restricciones.push_back(
          {n.nombre, peso.empty() ? 100.0 : std::strtod(peso.c_str(), nullptr), Verdadero(n.Texto("Active")), &n});
    }
  }

  std::string LeeRestricciones() {
    LeeLista("Time_Constraints_List");
    LeeLista("Space_Constraints_List");
    return {};
  }

  const NodoXml& raiz_;
  EscuelaFet e_;
  // Unit name to its index in e_.unidades; AnadeUnidad updates both together.
  std::map<std::string, int> unidadPorNombre_;
};

}  // namespace

// Counts from 0 in file order. A name listed twice gives its first position, as reading does not
// refuse duplicates.
int EscuelaFet::Dia(const std::string& nombre) const {
  const auto it = std::find(dias.begin(), dias.end(), nombre);
  return it == dias.end() ? -1 : static_cast<int>(it - dias.begin());
}

int EscuelaFet::Hora(const std::string& nombre) const {
  const auto it = std::find(horas.begin(), horas.end(), nombre);
  return it == horas.end() ? -1 : static_cast<int>(it - horas.begin());
}

LecturaEscuela LeeEscuelaFet(const NodoXml& raiz) { return Lector(raiz).Lee(); }

}  // namespace fet
