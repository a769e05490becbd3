// The cross table page's side facing the data frame: its creation, entering
// it, and the frame's edit commands on its active cell.

#include <QMenu>
#include <QTableView>
#include <optional>

#include "database/datamod.h"
#include "dataentry/datos/ranuras.h"
#include "dataentry/marcodatos.h"
#include "dataentry/pagina_pga.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"

using platform::dbase::Table;

namespace dataentry {

namespace {

// The IDs of a working table's rows in their order, those below capacidad.
std::vector<int> IdsEnOrden(const Table& tabla, int capacidad) {
  // The result follows the rows' order in the table, not the ID order, and that order is what the
  // cross table's rows and columns are built from. An inactive table gives an empty list.
  std::vector<int> ids;
  if (!tabla.active()) return ids;
  for (int fila = 0; fila < tabla.recordCount(); ++fila) {
    const int id = tabla.recordAt(fila).asInteger("ID");
    // An ID outside 0..capacidad-1 is left out, because capacidad is the engine's limit for that
    // kind of record.
    if (id >= 0 && id < capacidad) ids.push_back(id);
  }
  return ids;
}

}  // namespace

// Construye must run before EnlazaListas and ConstruyePopupMenu2: the box and table pointers start
// as null, and both methods dereference them.
PaginaPGA::PaginaPGA(TMarcoDatos& marco, TDataMod& datos, QWidget* padre)
    : QWidget(padre), PaginaMarco(marco, datos) {
  setObjectName(QStringLiteral("TabPGA"));
  // New lines take their slot as the line editing commands do: a free record
  // no row of asig.dbf holds.
  toma_ = [this]() {
    // The slots are looked up afresh on each call, so a record taken since the last one is seen as
    // taken. The result is -1 when no RanurasDeTabla can be made.
    std::optional<dataentry::RanurasDeTabla> ranuras = dataentry::RanurasDeTabla::De(datos_, datos_.TablaAsig);
    return ranuras ? ranuras->Toma() : -1;
  };
  Construye();
  EnlazaListas();
  alCambiarCelda = [this](bool hayLinea) {
    // Paste is not in this list: it depends on the held line, not on what the cell contains.
    marco_.HabilitaEdicion({"MCortar", "MCopiar", "MBorrar"}, hayLinea);
    marco_.ActualizarVentanaPref();
  };
  ConstruyePopupMenu2();
}

void PaginaPGA::EnlazaListas() {
  for (CajaLista* caja : {wwDBLookupComboDlgAsig2, wwDBLookupComboDlgProf2, wwDBLookupComboDlgGrup2,
                          wwDBLookupComboDlgAulas2, wwDBLookupComboDlgNomActiv2})
    caja->alDesplegar = [this, caja] { EligeEnLista(*caja); };
}

void PaginaPGA::EligeEnLista(QComboBox& caja) {
  const std::optional<std::string> elegida =
      marco_.EligeEnListaPGA(caja.objectName().toStdString(), ACp1252(caja.currentText().trimmed()));
  if (!elegida) return;
  caja.setEditText(DeCp1252(*elegida));
  // Setting the text from code does not count as finishing an edit in Qt, so the edit is closed
  // here explicitly.
  OvcTablePGADoneEdit();
}

// The cross table's own popup menu: Cut, Copy, Paste and Delete on the
// active cell, enabled as the cell and the held line allow.
void PaginaPGA::ConstruyePopupMenu2() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenu2"));
  struct Item {
    const char* nombre;
    const char* texto;
    void (TMarcoDatos::*orden)();
  };
  const Item items[] = {{"MCortar0", "Cor&tar", &TMarcoDatos::Cortar},
                        {"MCopiar0", "&Copiar", &TMarcoDatos::Copiar},
                        {"MPegar0", "&Pegar", &TMarcoDatos::Pegar},
                        {"MBorrar0", "&Borrar", &TMarcoDatos::Borrar}};
  for (const Item& item : items) {
    QAction* a = menu->addAction(QString::fromUtf8(item.texto));
    a->setObjectName(QLatin1String(item.nombre));
    // The member pointer is copied into the lambda, since the items array is gone by the time an
    // action is triggered.
    connect(a, &QAction::triggered, this, [this, orden = item.orden] { (marco_.*orden)(); });
  }
  auto* tabla = OvcTablePGA;
  tabla->setContextMenuPolicy(Qt::CustomContextMenu);
  // The state is worked out each time the menu opens and describes the active cell; punto only
  // places the menu, and it comes in viewport coordinates.
  connect(tabla, &QTableView::customContextMenuRequested, this, [this, menu, tabla](const QPoint& punto) {
    const auto [fila, columna] = CeldaActiva();
    const bool hayLinea = LineaCeldaPGA(fila, columna) != kVacio;
    for (const char* nombre : {"MCortar0", "MCopiar0", "MBorrar0"})
      menu->findChild<QAction*>(QLatin1String(nombre))->setEnabled(hayLinea);
    menu->findChild<QAction*>(QStringLiteral("MPegar0"))->setEnabled(LineaDeposito.ASIG[0] != '\0');
    menu->popup(tabla->viewport()->mapToGlobal(punto));
  });
}

void PaginaPGA::TabPGAShow() {
  marco_.GridActual = nullptr;
  marco_.TablaActual = nullptr;
  // CargarPref returns early while this points to TablaDepart, so a value left from another page
  // would keep the preferences window from loading the cell's line.
  marco_.TablaEntidad = nullptr;
  marco_.DesactivarEdicion();
  // The four lists are matched by position with the fields of pga::Listas: subject names,
  // teachers, groups, rooms.
  TabPGAShow({IdsEnOrden(datos_.TablaNomAsg, gMaxNomAsig), IdsEnOrden(datos_.TablaProf, gMaxProfes),
              IdsEnOrden(datos_.TablaGrup, gMaxGrupos), IdsEnOrden(datos_.TablaAula, gMaxAulas)});
  // The held line outlives a visit to the page, so Paste can be available on entry. This comes
  // after DesactivarEdicion so that it has the last word.
  marco_.HabilitaEdicion({"MPegar"}, LineaDeposito.ASIG[0] != '\0');
}

void PaginaPGA::EdicionCeldaPGA(OrdenCelda orden) {
  pga::Cruce& cruce = Cruce();
  const auto [fila, columna] = CeldaActiva();
  if (fila < 1 || columna < 1) return;
  switch (orden) {
    case OrdenCelda::Cortar:
      cruce.Cortar(fila, columna, LineaDeposito);
      gEstadoDocumento.CambioDeDatos();
      break;
    case OrdenCelda::Copiar:
      cruce.Copiar(fila, columna, LineaDeposito);
      break;
    case OrdenCelda::Pegar:
      // A negative result means that no line was pasted, and the document is then not marked as
      // changed.
      if (cruce.Pegar(fila, columna, LineaDeposito, Toma()) >= 0) gEstadoDocumento.CambioDeDatos();
      break;
    case OrdenCelda::Borrar:
      cruce.Borrar(fila, columna, LineaDeposito);
      gEstadoDocumento.CambioDeDatos();
      break;
  }
  marco_.HabilitaEdicion({"MPegar"}, LineaDeposito.ASIG[0] != '\0');
  // The active cell has not moved but its line may have changed, so the cell change is run again
  // on the same position to bring the panel and the commands up to date.
  OvcTablePGAActiveCellChanged(fila, columna);
}

}  // namespace dataentry
