#pragma once
// The state one conversion from ITACA to the exchange tables carries from
// step to step, and the tables the steps read and write.
//
// Guarantees: every table is reached in the conversion's own folder (the
// scratch folder, never PTEMP itself) through one dBASE session; a table is
// created from its exchange layout (exchange::Definicion), so its fields,
// widths and order are those every reader of the exchange tables expects.
// Rows are maps from the field names on disk (ABREV_ITAC, SESION_ORD) to
// CP1252 text; a value longer than its field is cut when stored, as every
// text but a key is. Keys that do not fit are the steps' to report (CabeClave).
// Expects: the steps to run in the order of pasos.h. Never: touches PTEMP,
// shows anything (notes gather in avisos for the caller to show).

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exchange/tablas/tablas_intercambio.h"
#include "platform/dbase/session.h"

namespace itaca {

class DocumentoItaca;
using exchange::TablaIntercambio;

// The field names of the two keys a dBASE header cannot hold whole.
inline constexpr char kAbrevItaca[] = "ABREV_ITAC";
inline constexpr char kSesionOrden[] = "SESION_ORD";

// The language combo's two items, in CP1252.
extern const char kValencia[];
extern const char kCastellano[];

// A conversion that cannot go on for a reason of its data (not of a table):
// its text, CP1252, is for the user.
class ErrorConversion : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Fila = std::map<std::string, std::string, std::less<>>;

// The template the user chose, as the template chooser hands it over.
struct EleccionPlantilla {
  std::string plantilla;            // PlantillaElegida, blanks cut
  std::string idioma = kValencia;   // text of the chooser's language combo
  std::string turno;                // TurnoPlantilla: "-" when none matched
  std::vector<std::string> lineas;  // session lines, in list order
};

struct Conversion {
  Conversion(const DocumentoItaca& d, platform::dbase::Session& s, std::filesystem::path c)
      : doc(d), sesion(s), carpeta(std::move(c)) {}

  const DocumentoItaca& doc;
  platform::dbase::Session& sesion;
  std::filesystem::path carpeta;

  std::string idioma = kValencia;            // ComboBoxValCast
  std::string plantillaElegida;              // PlantillaElegida
  std::string turnoPlantilla;                // TurnoPlantilla
  std::vector<std::string> lineasPlantilla;  // ListBoxPlanti
  bool soloPlantillaElegida = false;         // gSoloPlantillaElegida

  std::set<std::string> listaCodigos;       // gListaCodigos
  std::set<std::string> listaNombres;       // gListaNombres
  std::set<std::string> listaCodigosItaca;  // gListaCodigosItaca

  // What the user should hear of at the end: keys that do not fit, entries
  // that could not be placed. CP1252.
  std::vector<std::string> avisos;
};

// A table read whole: its rows in table order; rows added by the step go
// after the first enDisco; borrada marks rows the step removes.
struct TablaLeida {
  std::vector<Fila> filas;
  std::size_t enDisco = 0;
  std::vector<bool> borrada;
  void Agrega(Fila fila) {
    filas.push_back(std::move(fila));
    borrada.push_back(false);
  }
};

// The table deleted and created empty with its layout, then given filas.
void CreaTabla(Conversion& c, TablaIntercambio tabla, const std::vector<Fila>& filas);
TablaLeida LeeTabla(Conversion& c, TablaIntercambio tabla);
// Writes back a table read by LeeTabla: changed rows in place, new rows
// appended, removed rows deleted and the file compacted.
void GuardaTabla(Conversion& c, TablaIntercambio tabla, const TablaLeida& leida);

// The width of a character field of a table's layout.
std::size_t Ancho(TablaIntercambio tabla, std::string_view campo);
// True when valor fits its key field; else a note naming what is left out.
bool CabeClave(Conversion& c, TablaIntercambio tabla, std::string_view campo, std::string_view valor,
               std::string_view queSeOmite);

// The value of a field of a row; "" when the row lacks it.
const std::string& Valor(const Fila& fila, std::string_view campo);

// The position of the first row for each key, as the steps' "first row in
// table order" lookups need; built once a step.
template <typename Clave>
std::unordered_map<std::string, std::size_t> IndicePrimeraPor(const std::vector<Fila>& filas, Clave clave) {
  std::unordered_map<std::string, std::size_t> indice;
  for (std::size_t i = 0; i < filas.size(); ++i) indice.emplace(clave(filas[i]), i);
  return indice;
}
// By one field. An empty value names nothing: an entry without a teacher
// or a room must not take the first row that lacks its key.
inline std::unordered_map<std::string, std::size_t> IndicePrimera(const std::vector<Fila>& filas,
                                                                  std::string_view campo) {
  auto indice = IndicePrimeraPor(filas, [campo](const Fila& f) { return Valor(f, campo); });
  indice.erase(std::string());
  return indice;
}
// The weekly hours of an ASIGT row, and one more of them.
double HorasDe(const Fila& fila);
void SumaHora(Fila& fila);

// A compound key of several texts, none of which holds the separator byte.
std::string ClaveCompuesta(std::initializer_list<std::string_view> partes);

}  // namespace itaca
