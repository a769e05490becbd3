// The slots of the engine arrays handed out by the line editing commands.

#include "dataentry/datos/ranuras.h"

#include <algorithm>

#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"

using platform::dbase::Table;

namespace dataentry {

namespace {

// The lambda refers to the pointer variable itself, not to its present value, so an array
// allocated or released later is seen at each call. The variable must outlive the function
// returned; the engine's globals do, a local pointer would not.
template <typename T>
std::function<bool(int)> Libre(T* const& array) {
  return [&array](int i) { return array != nullptr && array[i].ID == kVacio; };
}

}  // namespace

std::optional<RanurasDeTabla> RanurasDeTabla::De(TDataMod& datos, const Table& tabla) {
  // The component's address decides, not its file name, so another Table opened on the same file
  // gets nullopt.
  if (&tabla == &datos.TablaNomAsg) return RanurasDeTabla(Libre(gNomAsig), gMaxNomAsig, nullptr, LeerRegistroNomAsg);
  if (&tabla == &datos.TablaAsig || &tabla == &datos.TablaAsigEstruct)
    return RanurasDeTabla(Libre(gLineas), gMaxLineas, &datos.LineasReservadas, LeerRegistroAsig);
  if (&tabla == &datos.TablaAsigProf)
    return RanurasDeTabla(Libre(gAsigProf), gMaxAsigProf, &datos.AsigProfReservadas, LeerRegistroAsigProf);
  if (&tabla == &datos.TablaAsigDepart)
    return RanurasDeTabla(Libre(gAsigDepart), gMaxAsigDepart, &datos.AsigDepartReservadas, LeerRegistroAsigDepart);
  return std::nullopt;
}

bool RanurasDeTabla::Disponible(int i) const {
  if (!libre_(i) || tomadas_.count(i)) return false;
  return !reservadas_ || !reservadas_->count(i);
}

int RanurasDeTabla::Libres() const {
  int libres = 0;
  for (int i = 0; i < capacidad_; ++i) libres += Disponible(i) ? 1 : 0;
  return libres;
}

int RanurasDeTabla::Toma() {
  for (int i = 0; i < capacidad_; ++i) {
    if (!Disponible(i)) continue;
    // tomadas_ lasts as long as this object; the entry in reservadas_ stays in the data module
    // after the command ends.
    tomadas_.insert(i);
    if (reservadas_) reservadas_->insert(i);
    return i;
  }
  return -1;
}

bool NombreAsigEnUso(int id) {
  // gUltimaSesion is the last index, not a count, hence the <=.
  for (int s = 0; s <= gUltimaSesion; ++s) {
    const TSesion* sesion = DameSesion(s);
    if (sesion && sesion->asig == id) return true;
  }
  for (int i = 0; i < gNumLineas; ++i) {
    const TLineaAsig* l = DameLinea(i);
    if (l && (l->IdAsig == id || l->IdActiv == id)) return true;
  }
  for (int i = 0; gAsigProf && i < std::min(gNumAsigProf, gMaxAsigProf); ++i)
    if (gAsigProf[i].IdAsig == id) return true;
  return false;
}

std::vector<std::string> OtrasEntidades(int modo, const std::string& excepto) {
  // Any modo other than 1 reads as groups. The count is held to the array's capacity.
  const TEntidad* entidades = modo == 1 ? gProfes : gGrupos;
  const int cuantas = std::min(modo == 1 ? gNumProfes : gNumGrupos, modo == 1 ? gMaxProfes : gMaxGrupos);
  std::vector<std::string> abrevs;
  for (int i = 0; entidades && i < cuantas; ++i) {
    if (entidades[i].ID >= kIndeterminado) continue;  // free, or the '*' record
    const std::string abrev(::TextoCampo(entidades[i].ABREV));
    if (abrev != excepto) abrevs.push_back(abrev);
  }
  return abrevs;
}

}  // namespace dataentry
