// The line editing commands of the data frame: Cut, Copy, Paste, Delete,
// Insert, Suppress, Recover, Duplicate and Replicate on the grid of the
// active page, with the holding table between them, and the commands each
// leaves switched on or off.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTableWidget>
#include <string>
#include <vector>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/estado.h"
#include "dataentry/datos/deposito.h"
#include "dataentry/datos/ranuras.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_pga.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "platform/dbase/errors.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/wwdbgrid.h"

using dataentry::RanurasDeTabla;
using platform::dbase::Bookmark;
using platform::dbase::Table;

namespace {

constexpr char kCampoN[] = "N";
constexpr char kCampoId[] = "ID";
// These two values are also the modo that OtrasEntidades expects, so they must change together
// with it.
constexpr int kReplicarProfes = 1;
constexpr int kReplicarGrupos = 2;

// The frame's own items: shortcut and command.
struct OrdenMenu {
  const char* nombre;
  const char* atajo;
  void (TMarcoDatos::*orden)();
  bool enCeldas;  // also an item of the cross table's menu, named with a trailing 0
};

// The grids of a table hear nothing while many rows go in; they show the
// table anew at the end.
class ControlesQuietos {
 public:
  // Works by scope: the destructor turns the controls on again even when a step between throws, so
  // the grids are not left deaf. Copying is forbidden because a copy would enable the controls a
  // second time for one disable.
  explicit ControlesQuietos(Table& tabla) : tabla_(tabla) { tabla_.disableControls(); }
  ~ControlesQuietos() { tabla_.enableControls(); }
  ControlesQuietos(const ControlesQuietos&) = delete;
  ControlesQuietos& operator=(const ControlesQuietos&) = delete;

 private:
  Table& tabla_;
};

// Gives an empty text when the table has no rows or no N column. The value stays text because PonN
// writes it back as text.
std::string NDeFilaActual(const Table& tabla) {
  if (tabla.isEmpty() || !tabla.findField(kCampoN)) return {};
  return tabla.record().asString(kCampoN);
}

// The holding row takes the N of the row the rows go beside.
void PonN(Table& deposito, const std::string& n) {
  // When the holding table has no N, or refuses the edit, its row keeps the N it had and the
  // command goes on.
  if (!deposito.findField(kCampoN) || !deposito.edit()) return;
  deposito.field(kCampoN).setString(n);
  deposito.post();
}

std::string Cp1252(const char* utf8) { return ACp1252(QString::fromUtf8(utf8)); }

constexpr char kTextoSinHuecos[] =
    "No caben más filas en esta tabla: harían falta %s huecos libres y quedan %s. No se ha cambiado nada.";

// The values are passed in the order of the two marks in the text: 5 rows to bring in with 3 slots
// left gives necesarios 5 and libres 3.
void AvisaSinHuecos(int necesarios, int libres) {
  const std::string texto = database::TextoConValores("SSinHuecosEdicion", Cp1252(kTextoSinHuecos).c_str(),
                                                      {std::to_string(necesarios), std::to_string(libres)});
  platform::ui().messageBox(marcodatos::TextoCp1252("SAtencion", "Atención"), texto, platform::Icon::Warning,
                            platform::Buttons::Ok);
}

// The question before a subject name in use goes; its caption is fixed.
bool ConfirmaSuprimirNombre() {
  const std::string texto = marcodatos::TextoCp1252(
      "SAsigUsada",
      "Hay asignaturas que usan este nombre. Si lo borra, será eliminado de ellas. Puede cambiar la abreviatura. "
      "¿Borrar?");
  return platform::ui().messageBox(Cp1252("Atención"), texto, platform::Icon::Question,
                                   platform::Buttons::YesNo) == platform::Answer::Yes;
}

// A table that refuses a step is reported; the command stops there.
using marcodatos::SinFallos;

// A grid that only shows its rows (the department lines, until their page
// edits them): Cut and Delete would take rows that no Paste brings back.
bool SoloLectura(const wwDBGrid& rejilla) {
  // Either the grid or its model can be the one marked read-only, and one of them is enough. A
  // grid may have no model, so the pointer is tested first.
  return rejilla.readOnly() || (rejilla.tableModel() && rejilla.tableModel()->readOnly());
}

}  // namespace

// ---- the menus ----

void TMarcoDatos::ConstruyeOrdenesEdicion() {
  static const OrdenMenu kOrdenesMenu[] = {
      {"MCortar", "Ctrl+X", &TMarcoDatos::Cortar, true},
      {"MCopiar", "Ctrl+C", &TMarcoDatos::Copiar, true},
      {"MPegar", "Ctrl+V", &TMarcoDatos::Pegar, true},
      {"MBorrar", "Ctrl+Del", &TMarcoDatos::Borrar, true},
      {"MInsertar", "Ins", &TMarcoDatos::Insertar, false},
      {"MRecuperarLinea", "Ctrl+R", &TMarcoDatos::RecuperarLinea, false},
      {"MSuprimirLinea", "Ctrl+S", &TMarcoDatos::MSuprimirLineaClick, false},
      {"MDuplicarLinea", "Ctrl+D", &TMarcoDatos::MDuplicarLineaClick, false},
  };
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  for (const OrdenMenu& o : kOrdenesMenu) {
    // Items are found by object name. One that the menu does not have is skipped, and then its
    // twin in PopupMenu2 is not made either.
    QAction* accion = PopupMenu1->findChild<QAction*>(QString::fromLatin1(o.nombre));
    if (!accion) continue;
    // The main window's items carry the same keys; the frame's only while its menu shows.
    accion->setShortcut(QKeySequence(QString::fromLatin1(o.atajo)));
    accion->setShortcutContext(Qt::WidgetShortcut);
    const auto orden = o.orden;
    connect(accion, &QAction::triggered, this, [this, orden] { (this->*orden)(); });
    if (!o.enCeldas) continue;
    // The twin runs the same command as the original: each of these four commands looks at the
    // active page itself and goes to the cell version on the kPGA page. "MCortar" gives
    // "MCortar0".
    QAction* gemela = PopupMenu2->addAction(accion->text());
    gemela->setObjectName(QString::fromLatin1(o.nombre) + QLatin1Char('0'));
    gemela->setShortcut(accion->shortcut());
    gemela->setShortcutContext(Qt::WidgetShortcut);
    connect(gemela, &QAction::triggered, this, [this, orden] { (this->*orden)(); });
  }
  // Duplicate has no item in the main window's keys: Ctrl+D works in the grids.
  if (QAction* duplicar = PopupMenu1->findChild<QAction*>(QStringLiteral("MDuplicarLinea"))) {
    duplicar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut of this context works only in widgets that hold the action and in their children,
    // so the action is added to every grid; without this, Ctrl+D would not reach them.
    for (wwDBGrid* rejilla : Rejillas()) rejilla->addAction(duplicar);
  }
  if (QAction* replicar = PopupMenu1->findChild<QAction*>(QStringLiteral("MReplicarLinea"))) {
    struct ModoReplica {
      const char* nombre;
      const char* titulo;
      int modo;
    };
    static constexpr ModoReplica kModos[] = {{"MReplicarLineaProfes", "En todos los profesores", kReplicarProfes},
                                             {"MReplicarLineaGrupos", "En todos los grupos", kReplicarGrupos}};
    auto* submenu = new QMenu(PopupMenu1);
    for (const ModoReplica& m : kModos) {
      QAction* modo = submenu->addAction(QString::fromUtf8(m.titulo));
      modo->setObjectName(QString::fromLatin1(m.nombre));
      // Inside the lambda modo is the number from the table, captured by value; it hides the
      // QAction of the same name outside.
      connect(modo, &QAction::triggered, this, [this, modo = m.modo] { ReplicarLinea(modo); });
    }
    replicar->setMenu(submenu);
  }
  if (auto* pga = findChild<QTableWidget*>(QStringLiteral("OvcTablePGA"))) {
    pga->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the point in the coordinates of its viewport, so the viewport maps it
    // to the screen. Mapping from the table itself would shift the menu by the headers.
    connect(pga, &QWidget::customContextMenuRequested, this,
            [this, pga](const QPoint& punto) { PopupMenu2->popup(pga->viewport()->mapToGlobal(punto)); });
  }
}

// What each command leaves on and off, in the frame's menu and the main
// window's (items and tool buttons).
void TMarcoDatos::EstadoTras(TrasOrden orden) {
  struct EstadoTrasOrden {
    TrasOrden orden;
    std::vector<const char*> enciende;
    std::vector<const char*> apaga;
  };
  // Items that a row does not name keep the state they had. Pegar leaves MPegar on because pasting
  // does not empty the holding table, so the same rows can be pasted again.
  static const std::vector<EstadoTrasOrden> kEstados = {
      {TrasOrden::Cortar, {"MPegar"}, {"MCortar", "MCopiar", "MRecuperarLinea", "MEnviaraDepart"}},
      {TrasOrden::Copiar, {"MPegar"}, {"MRecuperarLinea"}},
      {TrasOrden::Pegar, {"MPegar"}, {}},
      {TrasOrden::Borrar, {}, {"MCortar", "MCopiar", "MPegar", "MRecuperarLinea", "MEnviaraDepart"}},
      {TrasOrden::Suprimir, {"MRecuperarLinea"}, {}},
  };
  for (const EstadoTrasOrden& e : kEstados) {
    if (e.orden != orden) continue;
    for (const char* nombre : e.enciende) HabilitaEdicion({nombre}, true);
    for (const char* nombre : e.apaga) HabilitaEdicion({nombre}, false);
  }
}

// ---- the holding table ----

void TMarcoDatos::PrepararDeposito() {
  if (TablaActual) dataentry::PrepararDeposito(TablaDeposito, datos_, *TablaActual);
}

int TMarcoDatos::DepositoDistinto() const {
  // Without a current table the answer is 0, the same as for a match, so callers test TablaActual
  // before they rely on it.
  return TablaActual ? dataentry::DepositoDistinto(TablaDeposito.get(), *TablaActual) : 0;
}

void TMarcoDatos::GuardaFilaEnDeposito() {
  Table& deposito = *TablaDeposito;
  if (!deposito.append()) return;
  // Copies from the current row of TablaActual, so the caller has to place the cursor first, and
  // has to call this before deleting the row.
  dataentry::CopiaCampos(*TablaActual, deposito, TablaActual->fieldCount());
  deposito.post();
}

bool TMarcoDatos::EsTablaDeLineas(const Table* tabla) const {
  return tabla == &datos_.TablaAsig || tabla == &datos_.TablaAsigEstruct;
}

bool TMarcoDatos::CabenFilas(const RanurasDeTabla& ranuras, int filas) const {
  // Asked before a command changes anything. An exact fit is enough, and a request for 0 rows
  // passes even with no free slot.
  const int libres = ranuras.Libres();
  if (libres >= filas) return true;
  AvisaSinHuecos(filas, libres);
  return false;
}

void TMarcoDatos::InsertaCopia(const Table& origen, RanurasDeTabla& ranuras, const char* campo,
                               const std::string& valor) {
  // Adds one row to the current table from the current row of origen. Toma gives -1 when no slot
  // is left, so the callers ask CabenFilas for the whole number of rows beforehand.
  if (!TablaActual->insert()) return;
  // The smaller of the two field counts, so that neither table is asked for a field it does not
  // have.
  dataentry::CopiaCampos(origen, *TablaActual, std::min(origen.fieldCount(), TablaActual->fieldCount()));
  // Set after the copy, which would otherwise put the source's value back over it.
  if (campo) TablaActual->field(campo).setString(valor);
  // The copy brought the source row's ID along; the new slot replaces it. Only then is the model
  // record read, so that it is filled from the row with its final ID and campo, just before the
  // row is posted.
  const int id = ranuras.Toma();
  TablaActual->field(kCampoId).setInteger(id);
  ranuras.Lee(TablaActual->record(), id);
  TablaActual->post();
}

// ---- the commands ----

void TMarcoDatos::Cortar() {
  // On the kPGA page the command works on cells, so it is handed over before the grid and the
  // current table are looked at.
  if (PaginaActiva() == kPGA) return PaginaPGA->EdicionCeldaPGA(dataentry::PaginaPGA::OrdenCelda::Cortar);
  if (!GridActual || SoloLectura(*GridActual) || !TablaActual || !TablaActual->active()) return;
  if (TablaActual->isEmpty()) {
    DesactivarEdicion();
    HabilitaEdicion({"MPegar"}, false);
    return;
  }
  PrepararDeposito();
  if (!TablaDeposito || !TablaDeposito->active()) return;
  SinFallos([&] {
    const Bookmark actual = TablaActual->bookmark();
    for (const Bookmark fila : GridActual->selectedList()) {
      if (!TablaActual->goToBookmark(fila)) continue;
      GridActual->unselectRecord();
      // The copy comes first because it reads the current row, which deleteRecord takes away.
      GuardaFilaEnDeposito();
      TablaActual->deleteRecord();
    }
    GridActual->unselectAll();
    // The row that was current may be among those cut. Its bookmark then leads nowhere and the
    // cursor goes to the first row left.
    if (!TablaActual->isEmpty() && !TablaActual->goToBookmark(actual)) TablaActual->first();
  });
  EstadoTras(TrasOrden::Cortar);
  gEstadoDocumento.CambioDeDatos();
}

void TMarcoDatos::Copiar() {
  if (PaginaActiva() == kPGA) return PaginaPGA->EdicionCeldaPGA(dataentry::PaginaPGA::OrdenCelda::Copiar);
  if (!GridActual || !TablaActual || !TablaActual->active()) return;
  PrepararDeposito();
  if (!TablaDeposito || !TablaDeposito->active()) return;
  SinFallos([&] {
    const Bookmark actual = TablaActual->bookmark();
    for (const Bookmark fila : GridActual->selectedList())
      if (TablaActual->goToBookmark(fila)) GuardaFilaEnDeposito();
    TablaActual->goToBookmark(actual);
  });
  EstadoTras(TrasOrden::Copiar);
}

void TMarcoDatos::Pegar() {
  if (PaginaActiva() == kPGA) return PaginaPGA->EdicionCeldaPGA(dataentry::PaginaPGA::OrdenCelda::Pegar);
  if (!GridActual || !TablaActual || !TablaActual->active() || !TablaDeposito || DepositoDistinto()) return;
  std::optional<RanurasDeTabla> ranuras = RanurasDeTabla::De(datos_, *TablaActual);
  if (!ranuras) return;
  Table& deposito = *TablaDeposito;
  SinFallos([&] {
    if (!deposito.active()) deposito.open();
    // Checked against all the holding rows before the first goes in: with 5 rows and 3 free slots
    // the paste stops here, not after three rows.
    if (!CabenFilas(*ranuras, deposito.recordCount())) return;
    // Read before the insertions move the cursor. If the current row has N 4, every pasted row
    // gets 4 and sorts beside it.
    const std::string n = NDeFilaActual(*TablaActual);
    const CargaMasiva masiva(datos_);
    // Declared after masiva and so destroyed first: the grids come back while CargaMasiva is still
    // raised.
    const ControlesQuietos quietos(*TablaActual);
    for (deposito.first(); !deposito.eof(); deposito.next()) {
      PonN(deposito, n);
      InsertaCopia(deposito, *ranuras);
    }
    EstadoTras(TrasOrden::Pegar);
    GridActual->viewport()->update();
    gEstadoDocumento.CambioDeDatos();
  });
}

void TMarcoDatos::Borrar() {
  if (PaginaActiva() == kPGA) return PaginaPGA->EdicionCeldaPGA(dataentry::PaginaPGA::OrdenCelda::Borrar);
  if (!GridActual || SoloLectura(*GridActual) || !TablaActual || !TablaActual->active()) return;
  if (TablaActual->isEmpty()) return DesactivarEdicion();
  // Kept as a list of its own, because the loop takes the marks off the grid one by one. Unlike
  // Cortar, nothing goes to the holding table, so these rows cannot be pasted back.
  const std::vector<Bookmark> marcadas = GridActual->selectedList();
  if (marcadas.empty()) return;
  SinFallos([&] {
    for (const Bookmark fila : marcadas) {
      if (!TablaActual->goToBookmark(fila)) continue;
      GridActual->unselectRecord();
      TablaActual->deleteRecord();
    }
    GridActual->unselectAll();
    TablaActual->first();
  });
  EstadoTras(TrasOrden::Borrar);
  if (TablaActual->isEmpty()) return DesactivarEdicion();
  gEstadoDocumento.CambioDeDatos();
}

// The new row takes the N of the row it is inserted at, and the table's
// order by N puts it beside that row.
void TMarcoDatos::Insertar() {
  if (!TablaActual || !TablaActual->active()) return;
  SinFallos([&] {
    // N is taken before the change of index and the insertion, while the cursor is still on the
    // chosen row. An empty table gives 0.
    const int n = TablaActual->isEmpty() ? 0 : TablaActual->record().asInteger(kCampoN);
    TablaActual->setIndexName(kCampoN);
    if (!TablaActual->insert()) return;
    if (GridActual && EsTablaDeLineas(TablaActual)) GridActual->goToFirstColumn();
    // The row is left open, not posted, and gets no ID here; the user goes on filling it in.
    TablaActual->field(kCampoN).setInteger(n);
  });
}

void TMarcoDatos::SuprimirLinea(int preguntar) {
  if (!GridActual || !TablaActual || !TablaActual->active()) return;
  if (TablaActual->isEmpty()) {
    DesactivarEdicion();
    HabilitaEdicion({"MRecuperarLinea"}, false);
    return;
  }
  if (EsTablaDeLineas(TablaActual)) GridActual->goToFirstColumn();
  const bool nombres = TablaActual == &datos_.TablaNomAsg;
  // The question is asked only for subject names in use. MDuplicarLineaClick passes 0 for
  // preguntar, since there the row comes back at once as two copies.
  if (nombres && preguntar && dataentry::NombreAsigEnUso(TablaActual->record().asInteger(kCampoId)) &&
      !ConfirmaSuprimirNombre())
    return;
  PrepararDeposito();
  if (!TablaDeposito || !TablaDeposito->active()) return;
  bool suprimida = false;
  SinFallos([&] {
    // The row goes to the holding table before it is deleted, because RecuperarLinea and
    // MDuplicarLineaClick take it from there.
    GuardaFilaEnDeposito();
    const CargaMasiva masiva(datos_);
    suprimida = TablaActual->deleteRecord();
  });
  GridActual->unselectAll();
  GridActual->viewport()->update();
  // Still false when deleteRecord refused or a step before it failed; then the keys, the menu
  // items and the document's state are left as they were.
  if (!suprimida) return;
  // On the connection grid the deleted line leaves its connection, so the keys are resolved again.
  if (GridActual == DBGridConex) AsignaClav();
  if (!nombres) EstadoTras(TrasOrden::Suprimir);
  gEstadoDocumento.CambioDeDatosPorComprobar();
}

// From the frame's menu the columns are laid out again after the row goes.
void TMarcoDatos::MSuprimirLineaClick() {
  SuprimirLinea(1);
  OcultarColumnas();
}

// Brings in the first holding row and does not remove it, so a second call gives a second copy;
// MDuplicarLineaClick relies on this. The caller has already checked that a slot is free.
void TMarcoDatos::RecuperaPrimeraFila(RanurasDeTabla& ranuras) {
  Table& deposito = *TablaDeposito;
  SinFallos([&] {
    if (!deposito.active()) deposito.open();
    if (deposito.isEmpty()) return;
    const CargaMasiva masiva(datos_);
    const std::string n = NDeFilaActual(*TablaActual);
    deposito.first();
    PonN(deposito, n);
    InsertaCopia(deposito, ranuras);
  });
  if (GridActual == DBGridConex) AsignaClav();
  GridActual->viewport()->update();
  gEstadoDocumento.CambioDeDatosPorComprobar();
}

void TMarcoDatos::RecuperarLinea() {
  if (!GridActual || !TablaActual || !TablaActual->active() || !TablaDeposito || DepositoDistinto()) return;
  std::optional<RanurasDeTabla> ranuras = RanurasDeTabla::De(datos_, *TablaActual);
  if (!ranuras || !CabenFilas(*ranuras, 1)) return;
  RecuperaPrimeraFila(*ranuras);
}

// The current row gives way to two copies of itself, each in a slot other
// than the one it leaves free.
void TMarcoDatos::MDuplicarLineaClick() {
  if (!GridActual || !TablaActual || !TablaActual->active() || TablaActual->isEmpty()) return;
  std::optional<RanurasDeTabla> ranuras = RanurasDeTabla::De(datos_, *TablaActual);
  if (!ranuras) return;
  // SuprimirLinea frees this row's slot before the copies are made, and Toma could then hand it
  // out as the lowest. For a row in slot 3 with 5 and 8 the next free, the copies take 5 and 8.
  ranuras->Excluye(TablaActual->record().asInteger(kCampoId));
  // Both slots must be there before the row is deleted; otherwise it would be gone with no room
  // for its copies.
  if (!CabenFilas(*ranuras, 2)) return;
  SuprimirLinea(0);
  if (!TablaDeposito || DepositoDistinto()) return;
  RecuperaPrimeraFila(*ranuras);
  RecuperaPrimeraFila(*ranuras);
  OcultarColumnas();
}

void TMarcoDatos::ReplicarLinea(int modo) {
  if (!GridActual || TablaActual != &datos_.TablaAsig || !TablaActual->active() || TablaActual->isEmpty()) return;
  const char* campo = modo == kReplicarProfes ? "PROF" : "GRUP";
  // The current row stays in the table, so its own teacher or group is left out. With groups 1A,
  // 1B and 1C and a row of 1B, copies are made for 1A and 1C, and two slots are needed.
  const std::vector<std::string> otras = dataentry::OtrasEntidades(modo, TablaActual->record().asString(campo));
  std::optional<RanurasDeTabla> ranuras = RanurasDeTabla::De(datos_, *TablaActual);
  if (!ranuras || !CabenFilas(*ranuras, static_cast<int>(otras.size()))) return;
  PrepararDeposito();
  if (!TablaDeposito || !TablaDeposito->active()) return;
  SinFallos([&] {
    const Bookmark actual = TablaActual->bookmark();
    GuardaFilaEnDeposito();
    {
      // The inner block ends before the repaint and the return to the starting row, so the
      // controls are on again when goToBookmark moves the cursor.
      const CargaMasiva masiva(datos_);
      const ControlesQuietos quietos(*TablaActual);
      for (const std::string& abrev : otras) {
        // The same holding row is the source of every copy; the copies differ in campo and in the
        // ID of their slot.
        TablaDeposito->first();
        InsertaCopia(*TablaDeposito, *ranuras, campo, abrev);
      }
    }
    GridActual->viewport()->update();
    gEstadoDocumento.CambioDeDatosPorComprobar();
    TablaActual->goToBookmark(actual);
  });
}
