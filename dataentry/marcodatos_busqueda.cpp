// The data frame's search aids: the advanced filter of the Asignaturas
// lines and the find-and-replace window over the grid of the active page.

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "database/datamod.h"
#include "dataentry/buscar.h"
#include "dataentry/datos/lineas.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_asig.h"
#include "engine/validacion.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwfilterdialog.h"
#include "shell/mainform.h"
#include "shell/traducir.h"

using platform::dbase::Table;
using platform::widgets::wwFilterDialog;

namespace {

constexpr char kPrimerCampoFiltro[] = "ASIG";
constexpr int kLadoBotonFiltro = 16;

// The grids whose columns take only the keys of the lines.
bool EsRejillaDeLineas(const std::string& nombre) {
  // Matched by object name, so a lines grid that is renamed, or missing here, drops silently out
  // of the replacement check.
  return nombre == "DBGridAsig" || nombre == "DBGridAsigProf" || nombre == "DBGridAsigGrup" ||
         nombre == "DBGridAsigAula" || nombre == "DBGridConex";
}

// A value the keys of a lines column could not have typed.
std::optional<QString> RechazoDeTeclas(const std::string& campo, const std::string& valor) {
  // A character passes only if the typing rule hands it back unchanged. One that the rule would
  // convert to another is refused as well, and a single refusal rejects the whole value. An empty
  // value runs no check and is accepted.
  for (char c : valor)
    if (dataentry::TeclaEnColumnaLinea(campo, c) != c)
      return marcodatos::Texto("SNoCabeReemplazo", "El texto de reemplazo no es válido para esta columna");
  return std::nullopt;
}

}  // namespace

// The filter button in the corner of the Asignaturas grid, and the frame's
// own menu items of both commands.
void TMarcoDatos::EnlazaBusqueda() {
  // The Asignaturas page and PopupMenu1 must already exist, since both are dereferenced below
  // without a check.
  wwFilterDialogAsig = new wwFilterDialog(this);
  wwFilterDialogAsig->setObjectName(QStringLiteral("wwFilterDialogAsig"));
  wwFilterDialogAsig->setDefaultField(kPrimerCampoFiltro);
  wwFilterDialogAsig->fieldLabel = [this](const std::string& campo) { return EtiquetaCampo(datos_.TablaAsig, campo); };
  auto* boton = new QToolButton(paginaAsig_->Rejilla());
  boton->setObjectName(QStringLiteral("DBGridAsigIButton"));
  boton->setText(QStringLiteral("F"));
  MarcaTextoPropio(boton);
  boton->setGeometry(1, 1, kLadoBotonFiltro, kLadoBotonFiltro);
  // Stays disabled until FiltrarAsig finds criteria, so the first filter is opened from a command
  // and not from this button.
  boton->setEnabled(false);
  boton->setToolTip(marcodatos::Texto("SFiltDesAct", "Filtro desactivado"));
  connect(boton, &QToolButton::clicked, this, [this] { MFiltroClick(); });
  // Menu items are found by object name; if one is absent, its command is just left unconnected
  // here.
  if (QAction* filtro = PopupMenu1->findChild<QAction*>(QStringLiteral("MFiltro")))
    connect(filtro, &QAction::triggered, this, [this] { MFiltroClick(); });
  if (QAction* buscar = PopupMenu1->findChild<QAction*>(QStringLiteral("MBuscar")))
    connect(buscar, &QAction::triggered, this, [this] { MBuscarClick(this); });
}

// ---- the advanced filter ----

void TMarcoDatos::MFiltroClick() { FiltrarAsig(); }

// False also before EnlazaBusqueda has created the dialog.
bool TMarcoDatos::HayCriteriosFiltro() const { return wwFilterDialogAsig && !wwFilterDialogAsig->criteria().empty(); }

void TMarcoDatos::FiltrarAsig() {
  // Does nothing unless the Asignaturas grid is the current one, whichever command led here.
  if (GridActual != paginaAsig_->Rejilla()) return;
  wwFilterDialogAsig->setTable(&datos_.TablaAsig);
  wwFilterDialogAsig->setWindowTitle(marcodatos::Texto("SFiltrarAsig", "Filtrar asignaturas"));
  wwFilterDialogAsig->execute();
  // The state comes from the criteria the dialog holds after it closes, not from how it was
  // closed.
  const bool activo = HayCriteriosFiltro();
  const QString texto =
      activo ? marcodatos::Texto("SFiltAct", "Filtro activado") : marcodatos::Texto("SFiltDesAct", "Filtro desactivado");
  if (auto* boton = paginaAsig_->Rejilla()->findChild<QToolButton*>(QStringLiteral("DBGridAsigIButton"))) {
    boton->setToolTip(texto);
    boton->setEnabled(activo);
  }
  // The advanced filter takes the place of the quick one while it holds criteria.
  paginaAsig_->Cabecera()->setVisible(!activo);
  platform::ui().messageBox(marcodatos::TextoCp1252("SAtencion", "Atención"), ACp1252(texto),
                            platform::Icon::Warning, platform::Buttons::Ok);
  // TablaActual is pointed at the lines table just for the renumbering, then put back for the rest
  // of the frame.
  Table* const actual = TablaActual;
  TablaActual = &datos_.TablaAsig;
  Renumerar();
  TablaActual = actual;
}

// Clears the filter without dialog or message. The quick filter header and the row numbers are not
// touched here.
void TMarcoDatos::QuitaCriteriosFiltro() {
  if (!wwFilterDialogAsig) return;
  wwFilterDialogAsig->setCriteria({});
  // The table is set again because this can run before FiltrarAsig has ever given the dialog one.
  wwFilterDialogAsig->setTable(&datos_.TablaAsig);
  wwFilterDialogAsig->applyFilter();
  if (auto* boton = paginaAsig_->Rejilla()->findChild<QToolButton*>(QStringLiteral("DBGridAsigIButton"))) {
    boton->setToolTip(marcodatos::Texto("SFiltDesAct", "Filtro desactivado"));
    boton->setEnabled(false);
  }
}

// ---- find and replace ----

void TMarcoDatos::MBuscarClick(QObject*) {
  // Built on first use and kept; later calls only show it again. Its parent is the main window
  // when there is one, so it would otherwise outlive the frame.
  if (!FormBuscar) {
    FormBuscar = new TFormBuscar(MainForm ? static_cast<QWidget*>(MainForm) : this);
    // Asked at each call, so the window follows the grid of whichever page is active.
    FormBuscar->RejillaActual = [this] { return GridActual; };
    FormBuscar->RechazoColumna = [this](const std::string& campo, const std::string& valor) -> std::optional<QString> {
      // No value means no objection: grids other than the lines grids accept any replacement at
      // this point.
      if (!GridActual || !EsRejillaDeLineas(GridActual->objectName().toStdString())) return std::nullopt;
      return RechazoDeTeclas(campo, valor);
    };
    // The window goes with the frame, and asks nothing of it meanwhile.
    connect(this, &QObject::destroyed, FormBuscar.data(), [] {
      if (!FormBuscar) return;
      // deleteLater waits for the event loop, and both callbacks capture the frame, so they are
      // emptied first.
      FormBuscar->RejillaActual = nullptr;
      FormBuscar->RechazoColumna = nullptr;
      FormBuscar->deleteLater();
    });
    if (MainForm) MainForm->TraducirForm(FormBuscar);
  }
  // Must come before PrepararBuscar, which returns at once while the window is hidden.
  FormBuscar->show();
  FormBuscar->raise();
  PrepararBuscar();
}

void TMarcoDatos::PrepararBuscar() {
  if (!FormBuscar || !FormBuscar->isVisible()) return;
  QString titulo;
  if (GridActual && GridActual->tableModel()) {
    platform::widgets::TableModel* modelo = GridActual->tableModel();
    const int columna = modelo->columnOf(GridActual->currentField());
    // Headers may span two lines: "A\nB" becomes "A B", giving the title "Buscar A B" with the
    // default text. With no grid, model or matching column, the column part stays empty.
    if (columna >= 0) titulo = modelo->headerData(columna, Qt::Horizontal).toString().replace('\n', ' ');
  }
  FormBuscar->setWindowTitle(marcodatos::Texto("SBuscar", "Buscar") + QLatin1Char(' ') + titulo);
}

void TMarcoDatos::OcultarBuscar() {
  // Only hidden: the window and its callbacks remain for the next MBuscarClick.
  if (FormBuscar && FormBuscar->isVisible()) FormBuscar->hide();
}
