#include "solutions/servicios_edicion.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "platform/qt/texto_qt.h"
#include "shell/barras.h"
#include "shell/mainform.h"
#include "shell/paneles.h"
#include "solutions/servicios.h"
#include "solutions/listas_sesiones.h"
#include "solutions/prueba_colocacion.h"
#include "solutions/sesion_escrita.h"

namespace {

constexpr int kMargenPanel = 12;

void MuestraEnBarra(const std::string& estado, const std::string& /*panel*/) {
  if (!MainForm) return;
  QLabel* aviso = MainForm->Paneles().AvisoEstado;
  if (!aviso) return;
  const QString texto = DeCp1252(estado);
  aviso->setText(texto);
  // The panel grows to the description and goes back to its width after.
  const int ancho = QFontMetrics(aviso->font()).horizontalAdvance(texto) + kMargenPanel;
  aviso->setFixedWidth(std::max(kAnchoEstadoAviso, ancho));
  aviso->repaint();
}

}  // namespace

void InstalaServiciosEdicion() {
  if (!gMuestraDescripcion) gMuestraDescripcion = MuestraEnBarra;
  if (!gServiciosSoluc.MostrarSesion) gServiciosSoluc.MostrarSesion = [](int sesion) { MostrarSesion(sesion); };
  // The lists of sessions that break a prohibition or a preference judge
  // each cell as a hand placement would.
  if (!gCompruebaPrefSesion) gCompruebaPrefSesion = [](int sesion, int ranura) { return CompruebaPrefSesion(sesion, ranura); };
}
