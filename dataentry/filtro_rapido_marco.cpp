// The filter command's state on the entity pages: entering the header of an
// entity page (or of Depart.) switches the advanced filter off. The quick
// filter of the lines is the Asignaturas page's own (pagina_asig.h).

#include <QApplication>
#include <QTabWidget>

#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_asig.h"
#include "engine/validacion.h"

namespace {

// The header panels of the entity pages (Profes., Grupos, Aulas, Depart.).
constexpr const char* kCabecerasEntidad[] = {"Draw3D1", "Draw3D2", "Draw3D3", "Draw3D7"};

}  // namespace

void TMarcoDatos::ApagaFiltro() {
  HabilitaEdicion({"MFiltro"}, false);
  if (VentanaValidacion* ventana = VentanaActual()) ventana->HabilitaFiltro(false);
}

void TMarcoDatos::ConectaFiltroRapido() {
  connect(qApp, &QApplication::focusChanged, this, &TMarcoDatos::AlEntrarCabecera);
}

void TMarcoDatos::CBFiltroChange() { paginaAsig_->CBFiltroChange(); }

void TMarcoDatos::Draw3D1Enter() {
  ApagaFiltro();
  if (!GridActual) PageControlChange();
}

void TMarcoDatos::AlEntrarCabecera(QWidget* antes, QWidget* ahora) {
  for (const char* nombre : kCabecerasEntidad) {
    const QWidget* cabecera = PageControl->findChild<QWidget*>(QString::fromLatin1(nombre));
    if (Contiene(cabecera, ahora) && !Contiene(cabecera, antes)) Draw3D1Enter();
  }
}
