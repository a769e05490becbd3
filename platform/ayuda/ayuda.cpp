#include "platform/ayuda/ayuda.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ayuda/formayuda.h"
#include "platform/ayuda/secciones.h"

namespace platform::ayuda {
namespace {

ServicioAyuda* gServicio = nullptr;

QString DeVista(std::string_view texto) { return QString::fromUtf8(texto.data(), qsizetype(texto.size())); }

// Over a modal dialog the help is modal too, and kept above whatever the
// dialog is kept above (a wizard that stays on top would hide it otherwise).
// Modality and flags are set only while the window is hidden, as Qt requires.
void PonModalidad(QWidget& ventana) {
  const QWidget* modal = QApplication::activeModalWidget();
  const bool sobreModal = modal && modal != &ventana;
  const Qt::WindowModality buscada = sobreModal ? Qt::ApplicationModal : Qt::NonModal;
  const bool encima = sobreModal && modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (ventana.windowModality() == buscada && ventana.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == encima)
    return;
  ventana.hide();
  ventana.setWindowModality(buscada);
  ventana.setWindowFlag(Qt::WindowStaysOnTopHint, encima);
}

}  // namespace

QString SeccionDe(const QWidget* desde) {
  for (const QWidget* w = desde; w; w = w->parentWidget()) {
    const QString propia = w->property(kPropiedadSeccion).toString();
    if (!propia.isEmpty()) return propia;
    const std::string_view ancla = AnclaDeVentana(w->objectName().toStdString());
    if (!ancla.empty()) return DeVista(ancla);
  }
  return {};
}

ServicioAyuda::ServicioAyuda(std::filesystem::path guia) : guia_(std::move(guia)) {
  gServicio = this;
  qApp->installEventFilter(this);
}

ServicioAyuda::~ServicioAyuda() {
  qApp->removeEventFilter(this);
  if (gServicio == this) gServicio = nullptr;
}

TFormAyuda* ServicioAyuda::Ventana() const { return ventana_.get(); }

bool ServicioAyuda::Prepara() {
  if (ventana_) return true;
  auto ventana = std::make_unique<TFormAyuda>();
  if (!ventana->Carga(guia_)) return false;
  ventana_ = std::move(ventana);
  return true;
}

bool ServicioAyuda::MuestraSeccion(const QString& ancla) {
  if (!Prepara()) return false;
  PonModalidad(*ventana_);
  // A search left from before would hide the section asked for.
  ventana_->QuitaBusqueda();
  ventana_->MuestraSeccion(ancla);
  ventana_->show();
  ventana_->raise();
  ventana_->activateWindow();
  return true;
}

bool ServicioAyuda::MuestraAyudaDe(const QWidget* desde) { return MuestraSeccion(SeccionDe(desde)); }

bool ServicioAyuda::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress) return false;
  const auto* tecla = static_cast<QKeyEvent*>(evento);
  if (tecla->key() != Qt::Key_F1 || tecla->modifiers() != Qt::NoModifier) return false;
  // The widget the key went to; a key that reaches a window's surface
  // first is the focus widget's.
  const QWidget* desde = qobject_cast<const QWidget*>(objeto);
  if (!desde) desde = QApplication::focusWidget();
  MuestraAyudaDe(desde);
  return true;
}

bool MuestraAyudaDe(const QWidget* desde) { return gServicio && gServicio->MuestraAyudaDe(desde); }
bool MuestraInicio() { return gServicio && gServicio->MuestraSeccion({}); }
bool MuestraComoUsar() { return gServicio && gServicio->MuestraSeccion(DeVista(kAnclaComoUsar)); }
ServicioAyuda* ServicioActual() { return gServicio; }

}  // namespace platform::ayuda
