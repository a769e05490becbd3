// The column titles of the data frame's grids: the title of the page's sort
// order in red, and a click on a title that sorts the grid by that column,
// renumbers it and reads it back into memory with a fresh check.

#include <QColor>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "engine/validacion.h"
#include "platform/qt/color_qt.h"
#include "platform/widgets/wwdbgrid.h"

using platform::dbase::RecordView;
using platform::dbase::Table;

namespace {

// The lines columns that name the teacher, the group and the first room, and
// the sort keys that order the lines by their abbreviation or their number.
struct TituloOrden {
  const char* campo;
  const char* clave;
  const char* defecto;
  const char* porAbrev;
  const char* porNumero;
};
constexpr TituloOrden kTitulosOrden[] = {
    {"PROF", "SProf", "Prof", "PROF", "PROFN"},
    {"GRUP", "SGrupo", "Grupo", "GRUP", "GRUPN"},
    {"AULA0", "SAula", "Aula", "AULA0", "AULAN"},
};

const TituloOrden* TituloDe(std::string_view campo) {
  for (const TituloOrden& t : kTitulosOrden)
    if (campo == t.campo) return &t;
  return nullptr;
}

constexpr std::uint32_t kRojo = 0x0000FF;  // red, as a stored colour value (0x00BBGGRR)

bool IgualesSinCaso(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::toupper(x) == std::toupper(y);
  });
}

// One more than the highest slot in use: the count below which every record
// the tables know of lies, whatever rows the grid shows.
template <typename T>
int HastaUltimoEnUso(const T* registros, int capacidad) {
  for (int i = capacidad - 1; registros && i >= 0; --i)
    if (registros[i].ID != kVacio) return i + 1;
  return 0;
}

// How the rows of a sorted table go back into memory.
struct Relectura {
  int* cuenta;
  int hasta;                                // the count never drops below it
  void (*leer)(const RecordView&, int);     // one row into the record of its ID
  void (*comprobar)();                      // the table's validator; null: none
};

}  // namespace

std::string* TMarcoDatos::OrdenRecordado() const {
  switch (PaginaActiva()) {
    case kNomAsg: return &gOrdenNomAsg;
    case kDepart: return &gOrdenDepart;
    case kAsig: return &gOrdenAsig;
    case kAsigProf: return &gOrdenAsigProf;
    case kConex: return &gOrdenConex;
    default: break;
  }
  const PaginaEntidad* p = EntidadDePagina(PaginaActiva());
  return p ? p->orden : nullptr;
}

bool TMarcoDatos::TablaDeLineas() const {
  return TablaActual && (TablaActual == &datos_.TablaAsig || TablaActual == &datos_.TablaAsigEstruct);
}

// The teacher, group and first-room titles of the lines grids say whether
// the lines are ordered by abbreviation or by number.
void TMarcoDatos::TitulosLineas() {
  if (!GridActual || !TablaDeLineas()) return;
  const std::string orden = OrdenDePagina();
  for (const TituloOrden& t : kTitulosOrden) {
    std::string titulo = marcodatos::TextoCp1252(t.clave, t.defecto);
    if (std::string_view(t.campo) == "AULA0" && gAulasAlter) titulo += "1";
    if (orden == t.porAbrev) titulo += "~(abr)";
    if (orden == t.porNumero) titulo += "~(num)";
    GridActual->tableModel()->setTitle(t.campo, titulo);
  }
}

// The numeric orders of the teacher, group and room columns are their own
// keys, so their titles are red under either order.
void TMarcoDatos::DBGridCalcTitleAttributes(const std::string& campo, QColor& color) const {
  const std::string* recordado = OrdenRecordado();
  const std::string orden = recordado ? *recordado : std::string();
  const TituloOrden* t = TablaDeLineas() ? TituloDe(campo) : nullptr;
  const bool rojo = t ? orden == t->porAbrev || orden == t->porNumero : IgualesSinCaso(campo, orden);
  if (rojo) color = ColorDelphi(kRojo);
}

void TMarcoDatos::DBGridTitleButtonClick(wwDBGrid* rejilla, const std::string& pulsado) {
  if (!TablaActual || !TablaActual->active() || pulsado == "N") return;
  std::string campo = pulsado;
  if (TablaDeLineas()) {
    if (GridActual) GridActual->goToFirstColumn();
    // A second click on the teacher, group or room column orders by number.
    const TituloOrden* t = TituloDe(campo);
    if (t && OrdenDePagina() == t->porAbrev) campo = t->porNumero;
  }
  // The check may bring another page forward; the sorted table keeps its row.
  Table& tabla = *TablaActual;
  TerminaEdicionDe(tabla);
  const platform::dbase::Bookmark fila = tabla.bookmark();
  OrdenaTablaActual(campo);
  if (std::string* recordado = OrdenRecordado()) *recordado = campo;
  TitulosLineas();
  Renumerar();
  marcodatos::LimpiarErrores();
  marcodatos::AjustarPanelSol();
  ReleeTablaOrdenada();
  if (&tabla == &datos_.TablaAsigEstruct) {
    tabla.first();
  } else if (fila != 0) {
    tabla.goToBookmark(fila);
  }
  if (rejilla && rejilla->tableModel()) rejilla->tableModel()->titlesChanged();
  gEstadoDocumento.SesionesPorRehacer();
  marcodatos::AjustarPanelSol();
}

// Every row the grid shows goes into the record of its ID. Rows outside a
// filter are still in memory from their own reading, so the count keeps
// every record in use in sight of the check and of the next save.
void TMarcoDatos::ReleeTablaOrdenada() {
  Table& t = *TablaActual;
  const Relectura lineas{&gNumLineas, HastaUltimoEnUso(gLineas, gMaxLineas), LeerRegistroAsig, CompruebaAsig};
  const Relectura nombres{&gNumNomAsig, HastaUltimoEnUso(gNomAsig, gMaxNomAsig), LeerRegistroNomAsg,
                          CompruebaNomAsg};
  const Relectura reparto{&gNumAsigProf, HastaUltimoEnUso(gAsigProf, gMaxAsigProf), LeerRegistroAsigProf,
                          CompruebaAsigProf};
  const Relectura departamento{&gNumAsigDepart, HastaUltimoEnUso(gAsigDepart, gMaxAsigDepart),
                                LeerRegistroAsigDepart, nullptr};
  const Relectura* r = nullptr;
  if (TablaDeLineas()) r = &lineas;
  if (&t == &datos_.TablaNomAsg) r = &nombres;
  if (&t == &datos_.TablaAsigProf) r = &reparto;
  if (&t == &datos_.TablaAsigDepart) r = &departamento;
  if (!r) return;
  *r->cuenta = r->hasta;
  for (int i = 0; i < t.recordCount(); ++i) {
    const RecordView fila = t.recordAt(i);
    const int campo = fila.fieldIndex("ID");
    if (!fila.isNull(campo)) r->leer(fila, fila.asInteger(campo));
  }
  if (&t == &datos_.TablaAsig && t.filtered()) HabilitaEdicion({"MFiltro"}, false);
  if (r->comprobar) r->comprobar();
}
