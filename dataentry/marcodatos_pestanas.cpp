// The tabs as the data-entry wizard shows them: one at a time, then all of
// them again.

#include <QTabWidget>
#include <optional>

#include "database/datamod.h"
#include "dataentry/marcodatos.h"

void TMarcoDatos::OcultaPaginasSalvo(std::optional<Pagina> visible) {
  const CargaMasiva carga(datos_);
  if (visible) {
    PageControl->setTabVisible(*visible, true);
    PageControl->setCurrentIndex(*visible);
  }
  for (int i = 0; i < kNumPaginas; ++i)
    if (!visible || i != *visible) PageControl->setTabVisible(i, false);
}

void TMarcoDatos::MuestraTodasLasPaginas() {
  const CargaMasiva carga(datos_);  // TraducirMarco raises it as well
  for (int i = 0; i < kNumPaginas; ++i) PageControl->setTabVisible(i, true);
  TraducirMarco();
}
