/*
 * Adds teachers or rooms in bulk through a working copy, so that nothing reaches the real table
 * before the merge. LlenaCopia goes first, filling the copy and hooking its events; AnadeBloque
 * can then append blocks, and Fusiona checks and writes the additions. The ID tells rows apart
 * throughout: set on those that came from the table, null on new ones. A TipoAnadir supplies
 * tables, columns, model array and texts, so one class serves both dialogs. Merged rows stay in
 * the copy without ID, so it needs refilling before another merge, which would otherwise find
 * their abbreviations repeated.
 */
#include "dialogs/anadir_bloques.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <span>
#include <string_view>

#include "database/datamod.h"
#include "database/filas_comun.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "platform/dbase/errors.h"

using platform::dbase::Abort;
using platform::dbase::KeyValue;
using platform::dbase::RecordView;
using platform::dbase::Table;

namespace dialogs {

namespace {

// N and ID are missing from both column lists on purpose: LlenaCopia copies them separately, while
// Fusiona has to work out fresh values for them.
constexpr ColumnaAnadir kColumnasProfes[] = {{"ABREV", false},  {"NOMBRE", false}, {"DEPART", false},
                                             {"PREF", false},   {"CUAD1", false},  {"CUAD2", false},
                                             {"MAXHDIA", true}, {"MINHDIA", true}};
constexpr ColumnaAnadir kColumnasAulas[] = {{"ABREV", false}, {"NOMBRE", false}, {"EDIFICIO", false},
                                            {"PREF", false},  {"CUAD1", false},  {"CUAD2", false},
                                            {"MAXALUM", true}};

// A new row's number: ten past the rows before it.
constexpr int kPasoNumero = 10;
// Every slot of a new row's availability grid is free.
constexpr int kCeldasCuadro = 200;
constexpr char kCeldaLibre = '.';

// Trims spaces at both ends and leaves inner ones: " Pr 01 " gives "Pr 01". A text of nothing but
// spaces gives an empty one, which is how blank names and abbreviations are recognised.
std::string Recorta(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(' ');
  if (inicio == std::string_view::npos) return {};
  const auto fin = texto.find_last_not_of(' ');
  return std::string(texto.substr(inicio, fin - inicio + 1));
}

// A row of the copy that came from the table carries the ID of its record.
bool Existente(const RecordView& fila) { return !fila.isNull("ID"); }

// Opens a private handle on the component's file for its lifetime.
class Privada {
 public:
  Privada(TDataMod& datos, const Table& componente) : t(datos.Sesion()) { database::AbreComo(t, componente); }
  Table t;
};

// The lone row without name that a new timetable starts with; -1 when the
// table holds anything else.
int FilaComodin(const Table& t) {
  // With two or more rows, even a nameless one counts as an ordinary row. Callers compare the
  // result with a row index, so -1 matches none.
  if (t.recordCount() != 1) return -1;
  return Recorta(t.recordAt(0).asString("NOMBRE")).empty() ? 0 : -1;
}

// The carried columns of a row into the row being edited of another table.
void CopiaColumnas(std::span<const ColumnaAnadir> columnas, const RecordView& de, Table& a) {
  // The caller has already put the target row into append and posts it afterwards.
  for (const ColumnaAnadir& c : columnas) {
    if (c.entero) {
      a.field(c.campo).setInteger(de.asInteger(c.campo));
    } else {
      a.field(c.campo).setString(de.asString(c.campo));
    }
  }
}

}  // namespace

// The address of the model's pointer is kept rather than its value, so Ranuras sees whatever array
// is allocated at the time of each call, or null.
const TipoAnadir kAnadirProfes{&TDataMod::TablaProf, &TDataMod::TablaProfTemp, &gProfes, gMaxProfes,
                               kColumnasProfes, "SProfe", "Profesor", "Pr", "profesores", true};
const TipoAnadir kAnadirAulas{&TDataMod::TablaAula, &TDataMod::TablaAulaTemp, &gAulas, gMaxAulas,
                              kColumnasAulas, "SAula", "Aula", "Au", "aulas", false};

std::string AbrevDeBloque(const std::string& prefijo, int n) {
  char numero[16];
  // With prefix "Pr", 7 gives "Pr07" and 123 gives "Pr123"; the digits are a minimum, so a high
  // number can outgrow the field.
  std::snprintf(numero, sizeof numero, "%02d", n);
  return prefijo + numero;
}

struct AnadirBloques::Nueva {
  std::string abrev;
  platform::dbase::Bookmark fila;
};

AnadirBloques::AnadirBloques(TDataMod& datos, const TipoAnadir& tipo,
                             std::function<std::string(const std::string&)> registra)
    : datos_(datos), tipo_(tipo), registra_(std::move(registra)) {}

// The handlers capture this object, so they have to leave the data module's table before it goes.
AnadirBloques::~AnadirBloques() { SueltaCopia(); }

Table& AnadirBloques::Copia() const { return datos_.*tipo_.copia; }

void AnadirBloques::Avisa(const char* clave, const char* defecto,
                          std::initializer_list<std::string_view> valores) const {
  ::Avisa(ConArgumentos(TextoDeUtf8(clave, defecto), valores), gTituloAtencion, platform::Icon::Warning);
}

// While the dialog lives the copy answers to its rules; before and after,
// to whatever it answered to.
void AnadirBloques::EnlazaCopia() {
  // A second LlenaCopia must not save again: antes_ would then hold this object's own handlers,
  // and the destructor would put them back.
  if (enlazada_) return;
  enlazada_ = true;
  Table& copia = Copia();
  antes_ = copia.events;
  copia.events.beforePost = [this](Table& t) { AntesDeGrabar(t); };
  copia.events.beforeDelete = [this](Table& t) { AntesDeBorrar(t); };
}

void AnadirBloques::SueltaCopia() {
  if (!enlazada_) return;
  enlazada_ = false;
  Copia().events = antes_;
}

int AnadirBloques::LlenaCopia() {
  Table& copia = Copia();
  try {
    if (copia.active()) copia.close();
    if (!datos_.VaciaTabla(copia)) return 0;
    copia.open();
    Privada tabla(datos_, datos_.*tipo_.tabla);
    const int comodin = FilaComodin(tabla.t);
    // Copied rows have an ID, so AntesDeGrabar would refuse them without this flag. It is lowered
    // on the error path too, or existing rows would stay editable.
    llenando_ = true;
    EnlazaCopia();
    for (int i = 0; i < tabla.t.recordCount() && copia.recordCount() < tipo_.capacidad; ++i) {
      if (i == comodin) continue;
      const RecordView fila = tabla.t.recordAt(i);
      copia.append();
      CopiaColumnas(tipo_.columnas, fila, copia);
      copia.field("ID").setInteger(fila.asInteger("ID"));
      copia.field("N").setInteger(fila.asInteger("N"));
      copia.post();
    }
    llenando_ = false;
    copia.first();
    return 1;
  } catch (const platform::dbase::Error& e) {
    llenando_ = false;
    ::Avisa(e.what(), gTituloAtencion, platform::Icon::Error);
    return 0;
  }
}

// A row typed over a teacher or room that exists would become a second one:
// those are changed on their own page.
void AnadirBloques::AntesDeGrabar(Table& t) {
  if (!llenando_ && Existente(t.record())) {
    t.cancel();
    Avisa("SAnadirExistente",
          "Las filas de %s que ya existen no se cambian ni se borran aquí: hágalo en su página.", {tipo_.plural});
    return;
  }
  // Rows arriving from LlenaCopia pass through here as well, so filling the copy also registers
  // the departments of existing teachers.
  RegistraGrupo(t);
}

void AnadirBloques::AntesDeBorrar(Table& t) {
  if (!Existente(t.record())) return;
  Avisa("SAnadirExistente",
        "Las filas de %s que ya existen no se cambian ni se borran aquí: hágalo en su página.", {tipo_.plural});
  // The exception is what stops the deletion; a plain return lets it go ahead, as it does for new
  // rows.
  throw Abort();
}

// The department the row names joins the list; a blank one is "-".
void AnadirBloques::RegistraGrupo(Table& t) {
  if (!tipo_.conDepartamento || !registra_) return;
  const std::string escrito = t.field("DEPART").asString();
  const std::string nombre = registra_(escrito);
  // This runs before the post, so the registered text is stored with the same record.
  if (nombre != escrito) t.field("DEPART").setString(nombre);
}

// Both sources are needed: the table may hold rows that did not fit in the copy, and the copy
// holds new rows not yet in the table. Rows present in both collapse in the set.
std::set<std::string> AnadirBloques::AbrevsUsadas() const {
  std::set<std::string> usadas;
  Privada tabla(datos_, datos_.*tipo_.tabla);
  const int comodin = FilaComodin(tabla.t);
  for (int i = 0; i < tabla.t.recordCount(); ++i)
    if (i != comodin) usadas.insert(Recorta(tabla.t.recordAt(i).asString("ABREV")));
  const Table& copia = Copia();
  for (int i = 0; i < copia.recordCount(); ++i) usadas.insert(Recorta(copia.recordAt(i).asString("ABREV")));
  return usadas;
}

bool AnadirBloques::AnadeBloque(const Bloque& bloque) {
  if (bloque.numero < 1) return true;
  Table& copia = Copia();
  try {
    std::set<std::string> usadas = AbrevsUsadas();
    std::vector<std::pair<std::string, int>> filas;
    for (int k = 0; k < bloque.numero; ++k) {
      // The search restarts at 1 for each row: with Pr01 and Pr03 taken, a block of three gets
      // Pr02, Pr04 and Pr05. Inserting each result in usadas keeps the block from repeating
      // itself.
      int n = 1;
      while (usadas.count(AbrevDeBloque(bloque.prefijoAbrev, n))) ++n;
      const std::string abrev = AbrevDeBloque(bloque.prefijoAbrev, n);
      const int ancho = copia.fieldDef(*copia.findField("ABREV")).length;
      // Checked while the names are still being gathered, so a refusal comes before the first
      // append.
      if (static_cast<int>(abrev.size()) > ancho) {
        Avisa("SAbrevDemasiadoLarga",
              "La abreviatura \"%s\" no cabe en %s caracteres: acorte el comienzo. No se añade el bloque.",
              {abrev, std::to_string(ancho)});
        return false;
      }
      usadas.insert(abrev);
      filas.emplace_back(abrev, n);
    }
    for (const auto& [abrev, n] : filas) {
      copia.append();
      copia.field("ABREV").setString(abrev);
      // The name takes the number without padding: the row Pr02 is named with a plain 2.
      copia.field("NOMBRE").setString(bloque.prefijoNombre + " " + std::to_string(n));
      copia.field("CUAD1").setString(std::string(kCeldasCuadro, kCeldaLibre));
      copia.field("CUAD2").setString(std::string(kCeldasCuadro, kCeldaLibre));
      if (tipo_.conDepartamento) {
        copia.field("DEPART").setString(bloque.grupo);
        copia.field("MAXHDIA").setInteger(gMaxHorasDia);
        copia.field("MINHDIA").setInteger(gMinHorasDia);
      } else {
        copia.field("EDIFICIO").setString(bloque.grupo);
        copia.field("MAXALUM").setInteger(bloque.maxAlum);
      }
      // Posting fires AntesDeGrabar, which lets the row through because its ID is null, and
      // registers its department.
      copia.post();
    }
    return true;
  } catch (const platform::dbase::Error& e) {
    ::Avisa(e.what(), gTituloAtencion, platform::Icon::Error);
    return false;
  }
}

std::vector<AnadirBloques::Nueva> AnadirBloques::FilasNuevas() const {
  std::vector<Nueva> nuevas;
  const Table& copia = Copia();
  for (int i = 0; i < copia.recordCount(); ++i) {
    const RecordView fila = copia.recordAt(i);
    if (!Existente(fila)) nuevas.push_back({Recorta(fila.asString("ABREV")), copia.bookmarkAt(i)});
  }
  return nuevas;
}

int AnadirBloques::NuevasEnCopia() const { return static_cast<int>(FilasNuevas().size()); }

// A new row's abbreviation must be its own: the merge finds rows by it.
bool AnadirBloques::CompruebaAbrevs(const std::vector<Nueva>& nuevas) const {
  std::map<std::string, int> veces;
  Privada tabla(datos_, datos_.*tipo_.tabla);
  const int comodin = FilaComodin(tabla.t);
  for (int i = 0; i < tabla.t.recordCount(); ++i)
    if (i != comodin) ++veces[Recorta(tabla.t.recordAt(i).asString("ABREV"))];
  // Only the copy's new rows are added to the table's count; its existing rows are in the table
  // already and would count twice. A new Pr01 beside a Pr01 in the table reaches 2 and is refused.
  for (const Nueva& n : nuevas) ++veces[n.abrev];
  for (const Nueva& n : nuevas) {
    if (n.abrev.empty()) {
      Avisa("SFilaSinAbrev", "Hay una fila nueva sin abreviatura: escríbala o borre la fila.", {});
      return false;
    }
    if (veces[n.abrev] > 1) {
      Avisa("SAbrevRepetida", "La abreviatura \"%s\" está repetida: cambie una de las filas.", {n.abrev});
      return false;
    }
  }
  return true;
}

// The lowest free slots, the placeholder's among them since it goes first.
std::vector<int> AnadirBloques::Ranuras(int necesarias, int comodin) const {
  std::vector<int> ranuras;
  const TEntidad* registros = *tipo_.registros;
  // A result shorter than necesarias means the model has run out of slots; a null array gives
  // none.
  for (int i = 0; registros && i < tipo_.capacidad && static_cast<int>(ranuras.size()) < necesarias; ++i)
    if (registros[i].ID == kVacio || i == comodin) ranuras.push_back(i);
  return ranuras;
}

// The placeholder goes through the component, so that its delete rule frees
// its record. Returns the rows the table holds afterwards.
int AnadirBloques::BorraComodin() {
  Table& tabla = datos_.*tipo_.tabla;
  // The component is left open or closed as it was found.
  const bool cerrar = !tabla.active();
  if (cerrar) tabla.open();
  if (FilaComodin(tabla) == 0) {
    tabla.first();
    tabla.deleteRecord();
  }
  const int filas = tabla.recordCount();
  if (cerrar) tabla.close();
  return filas;
}

bool AnadirBloques::Fusiona() {
  Table& copia = Copia();
  try {
    // Stores a row still being typed, so that it is checked and merged with the rest.
    if (!copia.post()) return false;
    const std::vector<Nueva> nuevas = FilasNuevas();
    if (nuevas.empty()) return true;
    if (!CompruebaAbrevs(nuevas)) return false;
    int filas = 0;
    int comodin = -1;
    {
      Privada tabla(datos_, datos_.*tipo_.tabla);
      const int fila = FilaComodin(tabla.t);
      // The placeholder is discounted because it will be gone before the new rows are written: a
      // table holding nothing else counts as 0 rows.
      filas = tabla.t.recordCount() - (fila >= 0 ? 1 : 0);
      if (fila >= 0) comodin = tabla.t.recordAt(fila).asInteger("ID");
    }
    const int cuantas = static_cast<int>(nuevas.size());
    const std::vector<int> ranuras = Ranuras(cuantas, comodin);
    // Both limits apply: with a capacity of 100, 97 rows and 5 new ones, caben is at most 3 and
    // the merge is refused. It can turn negative if the table exceeds the capacity, hence the max
    // in the message.
    const int caben = std::min(tipo_.capacidad - filas, static_cast<int>(ranuras.size()));
    if (cuantas > caben) {
      Avisa("SNoCabenAnadir", "No caben %s %s nuevos: solo queda sitio para %s. No se añade ninguno.",
            {std::to_string(cuantas), tipo_.plural, std::to_string(std::max(caben, 0))});
      return false;
    }
    // From here on the table changes, so any new check belongs above this line.
    filas = BorraComodin();
    Privada tabla(datos_, datos_.*tipo_.tabla);
    for (int k = 0; k < cuantas; ++k) {
      if (!copia.goToBookmark(nuevas[static_cast<std::size_t>(k)].fila)) continue;
      const RecordView fila = copia.record();
      tabla.t.append();
      // With 3 rows in the table, the first new row gets 40 and the second 50.
      tabla.t.field("N").setInteger(kPasoNumero * (filas + k) + kPasoNumero);
      tabla.t.field("ID").setInteger(ranuras[static_cast<std::size_t>(k)]);
      CopiaColumnas(tipo_.columnas, fila, tabla.t);
      tabla.t.post();
    }
    return true;
  } catch (const platform::dbase::Error& e) {
    ::Avisa(e.what(), gTituloAtencion, platform::Icon::Error);
    return false;
  }
}

}  // namespace dialogs
