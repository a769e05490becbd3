/*
 * Moves whole tables between their files and the model, with the text and number conversions the
 * writers and readers share. LeeFilas works in two passes over remembered bookmarks: the first
 * settles which record each row owns and writes missing IDs back, the second hands each row to the
 * caller's leer. The tomado marks link the passes, so no record is given to two rows.
 * EscrituraMasiva spans both passes and ends before an error message is shown.
 */
#include "database/filas_comun.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "database/avisos.h"
#include "database/filas_modelo.h"
#include "database/reglas_comun.h"
#include "engine/condiciones.h"
#include "engine/modelo.h"
#include "engine/validacion_enlaces.h"
#include "platform/text/literal_cp1252.h"

using platform::dbase::RecordView;
using platform::dbase::Table;

namespace database {
namespace {

constexpr int kCeldasCuad1 = 200;

}  // namespace

// The pointers are copied into a vector because the array behind an initializer_list may be gone
// once the constructor's call ends.
EscrituraMasiva::EscrituraMasiva(TDataMod& datos, std::initializer_list<Table*> tablas)
    : carga_(datos), tablas_(tablas) {
  for (Table* t : tablas_) t->disableControls();
}

// Members are destroyed after this body, so carga_ still holds while the grids are switched on
// again.
EscrituraMasiva::~EscrituraMasiva() {
  for (Table* t : tablas_) t->enableControls();
}

// The whole text has to be the number: "12" gives 12 and "-3" gives -3, but "12a", " 12", "+5", an
// empty text and a value too large for int give 0.
int EnteroDeTexto(std::string_view texto) {
  int valor = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return error == std::errc() && fin == texto.data() + texto.size() ? valor : 0;
}

int Entero(const RecordView& fila, const char* campo) {
  const int i = fila.fieldIndex(campo);
  if (fila.structure().field(i).type == platform::dbase::FieldType::Character) {
    return EnteroDeTexto(fila.asString(i));
  }
  return fila.asInteger(i);
}

void PonTexto(Table& t, const char* campo, std::string_view valor) { t.field(campo).setString(valor); }

// Takes cells by length, not up to a null, so cuadro must hold at least celdas characters. If
// kRanurasMax allows it, 6 days of 20 give 240 cells: 200 in CUAD1 and 40 in CUAD2. With 80 cells
// CUAD2 is written empty.
void PonCuadro(Table& t, const char* cuadro) {
  const int celdas = std::clamp(gNumDias * gHorasDia * 2, 0, kRanurasMax);
  const int primeras = std::min(celdas, kCeldasCuad1);
  PonTexto(t, "CUAD1", std::string_view(cuadro, static_cast<std::size_t>(primeras)));
  PonTexto(t, "CUAD2", std::string_view(cuadro + primeras, static_cast<std::size_t>(celdas - primeras)));
}

void PonCondiciones(Table& t, const char* codigos) {
  char texto[kLongTextoCondiciones];
  CondicionesATexto(codigos, texto);
  PonTexto(t, "PREF", texto);
}

void AbreComo(Table& privada, const Table& componente) {
  privada.setDatabaseName(componente.databaseName());
  privada.setTableName(componente.tableName());
  privada.open();
}

}  // namespace database

namespace database {
namespace {

using platform::dbase::Bookmark;

struct FilaLeida {
  Bookmark marca;
  int id;
  bool propia;  // its ID names a record no earlier row took
};

// With a capacity of 10 and IDs 3, 3 and 12, only the first row is propia. The others wait for a
// free record, which LeeFilas looks for once all rows have been seen.
std::vector<FilaLeida> Filas(Table& t, int capacidad, std::vector<char>& tomado) {
  std::vector<FilaLeida> filas;
  for (t.first(); !t.eof(); t.next()) {
    const int id = IdDeFila(t);
    const bool propia = id >= 0 && id < capacidad && !tomado[static_cast<std::size_t>(id)];
    if (propia) tomado[static_cast<std::size_t>(id)] = 1;
    filas.push_back({t.bookmark(), id, propia});
  }
  return filas;
}

// Returns the lowest record neither taken nor refused by libre, and marks it at once so that the
// next row cannot get it too.
int HuecoLibre(const LecturaFilas& lectura, std::vector<char>& tomado) {
  for (int i = 0; i < lectura.capacidad; ++i) {
    if (!tomado[static_cast<std::size_t>(i)] && lectura.libre(i)) {
      tomado[static_cast<std::size_t>(i)] = 1;
      return i;
    }
  }
  return -1;
}

void AvisaSinHueco(const LecturaFilas& lectura, std::size_t fila) {
  AvisaError(TextoConValores("SFilaSinRegistro",
                             platform::cp1252("La fila %s de %s no se ha leído: no queda ningún registro libre para ella."),
                             {std::to_string(fila + 1), lectura.tabla}));
}

}  // namespace

// Every row is first given a record of its own (its ID written back where
// it had none), and only then is the model touched: a file that refuses a
// write leaves the model as it was.
int LeeFilas(TDataMod& datos, Table& t, const LecturaFilas& lectura) {
  try {
    if (!t.active()) t.open();
    ::TerminaEdicion(t);
    t.flushBuffers();
    // Taken before the walk, which moves the component's own cursor.
    const Bookmark volver = t.bookmark();
    const EscrituraMasiva masiva(datos, {&t});
    std::vector<char> tomado(static_cast<std::size_t>(lectura.capacidad), 0);
    std::vector<FilaLeida> filas = Filas(t, lectura.capacidad, tomado);
    for (std::size_t i = 0; i < filas.size(); ++i) {
      FilaLeida& f = filas[i];
      // A '*' row keeps its ID here; the second pass drops it as long as that ID is not below
      // capacidad.
      if (f.propia || (lectura.saltaComodin && f.id == kIndeterminado)) continue;
      f.id = HuecoLibre(lectura, tomado);
      if (f.id < 0) {
        AvisaSinHueco(lectura, i);
        // The ID stays negative, which makes the second pass skip this row.
        continue;
      }
      t.goToBookmark(f.marca);
      t.edit();
      t.field("ID").setInteger(f.id);
      t.post();
    }
    if (lectura.antes) lectura.antes();
    int orden = 1;
    for (const FilaLeida& f : filas) {
      if (f.id < 0 || f.id >= lectura.capacidad) continue;
      t.goToBookmark(f.marca);
      // orden advances only for rows really read, so skipped ones leave no gap in the count.
      lectura.leer(t, f.id, orden++);
    }
    if (volver) t.goToBookmark(volver);
    return 1;
  } catch (const platform::dbase::Error& e) {
    AvisaError(e.what());
    return 0;
  }
}

void ActualizaPaneles() {
  if (VentanaValidacion* ventana = VentanaActual()) ventana->AjustarPanelSol();
}

}  // namespace database

void TerminaEdicion(Table& t) {
  if (!t.active() || t.state() == Table::State::Browse) return;
  try {
    if (!t.checkBrowseMode()) t.cancel();
  } catch (const platform::dbase::Error& e) {
    // The edit is dropped before the message, so it is no longer pending while the user reads it.
    t.cancel();
    database::AvisaError(e.what());
  }
}
