#include "solutions/servicios_edicion.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "engine/regenera.h"
#include "platform/qt/texto_qt.h"
#include "shell/barras.h"
#include "shell/mainform.h"
#include "shell/paneles.h"
#include "solutions/datos/listas_sesiones.h"
#include "solutions/edicion/intercambiar.h"
#include "solutions/edicion/permutar.h"
#include "solutions/edicion/prueba_colocacion.h"
#include "solutions/edicion/sesion_escrita.h"
#include "solutions/infosesion.h"
#include "solutions/servicios.h"

namespace {

constexpr int kMargenPanel = 12;

void MuestraEnBarra(const std::string& estado) {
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

// The status bar first, then the panel's label, as one description.
void MuestraDescripcion(const std::string& estado, const std::string& panel) {
  MuestraEnBarra(estado);
  MuestraDescripcionEnPanel(panel);
}

}  // namespace

void InstalaServiciosSoluc() {
  gMuestraDescripcion = MuestraDescripcion;
  gServiciosSoluc.MostrarSesion = [](int sesion) { MostrarSesion(sesion); };
  gServiciosSoluc.MuestraPanelSesion = MuestraPanelSesion;
  // The permutation marks name sessions: a new frame and a rebuilt session
  // list empty them.
  gServiciosSoluc.LimpiaPermutacion = LimpiaPermutacion;
  gAlRehacerSesiones = LimpiaPermutacion;
  // A teacher exchange rewrites lines, which the data frame reads back
  // from asig.dbf.
  gGrabaLineasAsig = [] {
    if (DataMod) GrabarTablaAsig(*DataMod);
  };
  // The lists of sessions that break a prohibition or a preference judge
  // each cell as a hand placement would.
  gCompruebaPrefSesion = [](int sesion, int ranura) { return CompruebaPrefSesion(sesion, ranura); };
}
