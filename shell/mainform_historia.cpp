// The main window's side of the undo history: its two commands, their
// shortcuts and buttons, and captions that name the step each would take.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QUndoStack>

#include "engine/mensajes.h"
#include "platform/qt/texto_qt.h"
#include "shell/deshacer.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/menus.h"
#include "shell/paneles.h"
#include "shell/traducir.h"

namespace {

struct OrdenHistoria {
  const char* item;
  const char* boton;
  const char* clave;
  const char* caption;  // with the accelerator of the menu item
  QString (QUndoStack::*paso)() const;
};

constexpr OrdenHistoria kOrdenesHistoria[] = {
    {"MDeshacer", "SpeedButtonDeshacer", "SDeshacer", "&Deshacer", &QUndoStack::undoText},
    {"MRehacer", "SpeedButtonRehacer", "SRehacer", "Re&hacer", &QUndoStack::redoText},
};

}  // namespace

void TMainForm::ConectaHistoria() {
  historia_ = std::make_unique<THistoriaCambios>();
  qApp->installEventFilter(historia_.get());
  connect(&historia_->Pila(), &QUndoStack::indexChanged, this, &TMainForm::MuestraPasos);
  connect(&historia_->Pila(), &QUndoStack::cleanChanged, this, &TMainForm::MuestraPasos);
  if (QAction* rehacer = menus_->Accion("MRehacer"))
    rehacer->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // Their captions name the step (MuestraPasos), which the translation of
  // the window at each activation would put back to the plain word.
  for (const OrdenHistoria& o : kOrdenesHistoria)
    if (QAction* item = menus_->Accion(o.item)) MarcaTextoPropio(item);
  MuestraPasos();
}

// "Deshacer: mover MAT 1A" while there is a step to take back; the plain
// caption otherwise.
void TMainForm::MuestraPasos() {
  const QUndoStack& pila = historia_->Pila();
  for (const OrdenHistoria& o : kOrdenesHistoria) {
    const QString paso = (pila.*o.paso)();
    const QString caption = DeCp1252(TextoDeUtf8(o.clave, o.caption));
    const QString texto = paso.isEmpty() ? caption : caption + QStringLiteral(": ") + paso;
    if (QAction* item = menus_->Accion(o.item)) item->setText(texto);
    if (QAbstractButton* boton = paneles_->Boton(QString::fromLatin1(o.boton)))
      boton->setToolTip(QString(texto).remove(QLatin1Char('&')));
  }
  menus_->PermiteHistoria(pila.canUndo(), pila.canRedo());
  ActualizarComandos();
}

// A page of the data frame with changes not yet committed commits them
// first: they are the step to take back.
void TMainForm::MDeshacerClick(QObject*) {
  if (MarcoDatos) MarcoDatos->ConfirmaPagina();
  historia_->Deshacer();
}

void TMainForm::MRehacerClick(QObject*) {
  if (MarcoDatos) MarcoDatos->ConfirmaPagina();
  historia_->Rehacer();
}
