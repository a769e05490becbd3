// The cross table page of the data frame: entering it, its cells for the
// reports, and the edit commands on its active cell.

#include <optional>

#include "database/datamod.h"
#include "dataentry/marcodatos.h"
#include "dataentry/pagina_pga.h"
#include "dataentry/ranuras.h"

using platform::dbase::Table;

namespace {

// The IDs of a working table's rows in their order, those below capacidad.
std::vector<int> IdsEnOrden(const Table& tabla, int capacidad) {
  std::vector<int> ids;
  if (!tabla.active()) return ids;
  for (int fila = 0; fila < tabla.recordCount(); ++fila) {
    const int id = tabla.recordAt(fila).asInteger("ID");
    if (id >= 0 && id < capacidad) ids.push_back(id);
  }
  return ids;
}

}  // namespace

QWidget* TMarcoDatos::ConstruyePGA() {
  // New lines take their slot as the line editing commands do: a free record
  // no row of asig.dbf holds.
  auto toma = [this]() {
    std::optional<dataentry::RanurasDeTabla> ranuras = dataentry::RanurasDeTabla::De(datos_, datos_.TablaAsig);
    return ranuras ? ranuras->Toma() : -1;
  };
  PaginaPGA = new dataentry::PaginaPGA(toma);
  PaginaPGA->alCambiarCelda = [this](bool hayLinea) {
    HabilitaEdicion({"MCortar", "MCopiar", "MBorrar"}, hayLinea);
  };
  return PaginaPGA;
}

void TMarcoDatos::TabPGAShow() {
  GridActual = nullptr;
  TablaActual = nullptr;
  TablaEntidad = nullptr;
  DesactivarEdicion();
  PaginaPGA->TabPGAShow({IdsEnOrden(datos_.TablaNomAsg, gMaxNomAsig), IdsEnOrden(datos_.TablaProf, gMaxProfes),
                         IdsEnOrden(datos_.TablaGrup, gMaxGrupos)});
  HabilitaEdicion({"MPegar"}, LineaDeposito.ASIG[0] != '\0');
}

int TMarcoDatos::LineaCeldaPGA(int fila, int columna) const { return PaginaPGA->LineaCeldaPGA(fila, columna); }

void TMarcoDatos::PonerLineaCeldaPGA(int linea, int fila, int columna) {
  PaginaPGA->PonerLineaCeldaPGA(linea, fila, columna);
}

void TMarcoDatos::EdicionCeldaPGA(OrdenCelda orden) {
  pga::Cruce& cruce = PaginaPGA->Cruce();
  const auto [fila, columna] = PaginaPGA->CeldaActiva();
  if (fila < 1 || columna < 1) return;
  switch (orden) {
    case OrdenCelda::Cortar:
      cruce.Cortar(fila, columna, LineaDeposito);
      gDatosModificados = 1;
      break;
    case OrdenCelda::Copiar:
      cruce.Copiar(fila, columna, LineaDeposito);
      break;
    case OrdenCelda::Pegar:
      if (cruce.Pegar(fila, columna, LineaDeposito, PaginaPGA->Toma()) >= 0) gDatosModificados = 1;
      break;
    case OrdenCelda::Borrar:
      cruce.Borrar(fila, columna, LineaDeposito);
      gDatosModificados = 1;
      break;
  }
  HabilitaEdicion({"MPegar"}, LineaDeposito.ASIG[0] != '\0');
  PaginaPGA->OvcTablePGAActiveCellChanged(fila, columna);
}
