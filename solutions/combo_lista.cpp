/*
 * Dropping the list down runs the caller's hook, reloads the items from the table and then opens
 * the popup; losing focus emits a signal.
 */
#include "solutions/combo_lista.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/dbase/errors.h"
#include "platform/qt/texto_qt.h"

wwDBLookupComboDlg::wwDBLookupComboDlg(QWidget* parent, platform::dbase::Table* lista, std::string campo)
    : QComboBox(parent), lista_(lista), campo_(std::move(campo)) {
  setEditable(true);
  setInsertPolicy(NoInsert);
}

void wwDBLookupComboDlg::Rellena() {
  // Emptying and refilling change the current text, which the box's listeners must not take for
  // user input.
  const QSignalBlocker bloqueo(this);
  const QString escrito = currentText();
  clear();
  try {
    if (lista_ && lista_->active()) {
      // A missing field becomes -1, so the loop adds nothing.
      const int campo = lista_->findField(campo_).value_or(-1);
      for (int fila = 0; campo >= 0 && fila < lista_->recordCount(); ++fila)
        addItem(DeCp1252(lista_->recordAt(fila).asString(campo)));
    }
  } catch (const platform::dbase::Error&) {
    // A list that cannot be read offers nothing; the box still takes text.
  }
  // Adding the first item to an empty box selects it, so the typed text goes back last.
  setEditText(escrito);
}

void wwDBLookupComboDlg::showPopup() {
  if (antesDeLista) antesDeLista();
  Rellena();
  QComboBox::showPopup();
}

void wwDBLookupComboDlg::focusOutEvent(QFocusEvent* evento) {
  QComboBox::focusOutEvent(evento);
  emit salida();
}
