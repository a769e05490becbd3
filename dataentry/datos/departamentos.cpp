/*
 * Keeps the department table in step with the names used in the model. The teachers and the
 * department lines pass their names through Nombre and then ListaDepartamentos, which adds a row
 * only for a name whose key is not found. Abierta surrounds each use of the table, and database
 * errors end as a message in the two public functions.
 */
#include "dataentry/datos/departamentos.h"

#include <algorithm>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/reglas_comun.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "platform/dbase/dbase.h"

using platform::dbase::KeyValue;
using platform::dbase::Table;

namespace dataentry {
namespace {

// Opens the component for its lifetime when it was closed.
class Abierta {
 public:
  explicit Abierta(Table& t) : t_(t), cerrar_(!t.active()) {
    // Opens only a closed table and remembers it, so that the destructor leaves a table open if it
    // was open before.
    if (cerrar_) t_.open();
  }
  ~Abierta() {
    if (cerrar_) t_.close();
  }
  Abierta(const Abierta&) = delete;
  Abierta& operator=(const Abierta&) = delete;

 private:
  Table& t_;
  bool cerrar_;
};

std::string Nombre(const std::string& texto) {
  const std::string recortado = database::Recortado(texto);
  return recortado.empty() ? kSinDepartamento : recortado;
}

void ListaDepartamentos(Table& departamentos, const std::string& nombre) {
  if (departamentos.findKey(KeyValue(nombre))) return;
  departamentos.append();
  departamentos.field("DEP").setString(nombre);
  departamentos.post();
}

void ListaProfesores(Table& departamentos) {
  for (int i = 0; i < std::min(gNumProfes, gMaxProfes); ++i) {
    TEntidad& p = gProfes[i];
    if (p.ID == kVacio) continue;
    const std::string nombre = Nombre(std::string(TextoCampo(p.DESCRIP)));
    // The normalised name goes back into the teacher's record, so that it equals the listed one.
    CopiaTexto(p.DEPART(), kLongNombre, nombre);
    ListaDepartamentos(departamentos, nombre);
  }
}

void ListaLineasDepartamento(Table& departamentos) {
  if (!gAsigDepart) return;
  for (int i = 0; i < std::min(gNumAsigDepart, gMaxAsigDepart); ++i) {
    const TAsigDepart& a = gAsigDepart[i];
    if (a.ID == kVacio) continue;
    ListaDepartamentos(departamentos, Nombre(std::string(TextoCampo(a.DEPART))));
  }
}

}  // namespace

int ReconstruyeDepartamentos(TDataMod& datos) {
  // Without teachers allocated the result is 0, with no message.
  if (!gProfes) return 0;
  try {
    const Abierta abierta(datos.TablaDepart);
    ListaProfesores(datos.TablaDepart);
    ListaLineasDepartamento(datos.TablaDepart);
    // Reached with an empty table when no teacher or line is in use; the "-" row keeps the look-up
    // from being empty.
    if (datos.TablaDepart.isEmpty()) ListaDepartamentos(datos.TablaDepart, kSinDepartamento);
    return 1;
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
}

std::string AnadeDepartamento(TDataMod& datos, const std::string& texto) {
  const std::string nombre = Nombre(texto);
  try {
    const Abierta abierta(datos.TablaDepart);
    ListaDepartamentos(datos.TablaDepart, nombre);
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
  }
  // The name is returned even when the table refused it, after the message.
  return nombre;
}

}  // namespace dataentry
