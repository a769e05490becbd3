// An editable box that offers the values of one field of a working table,
// refilled each time its list drops down. It is bound to no field: what the
// user types or picks is read back with text().
#pragma once

#include <QComboBox>
#include <functional>
#include <string>

#include "platform/dbase/table.h"

class wwDBLookupComboDlg : public QComboBox {
  Q_OBJECT

 public:
  wwDBLookupComboDlg(QWidget* parent, platform::dbase::Table* lista, std::string campo);
  // The title of the list (the original showed it on its list dialog).
  void setTitulo(const QString& titulo) { setToolTip(titulo); }
  QString texto() const { return currentText(); }
  void setTexto(const QString& texto) { setEditText(texto); }
  // Runs before the list is filled (the room box refills its table).
  std::function<void()> antesDeLista;
  void showPopup() override;

 signals:
  void salida();

 protected:
  void focusOutEvent(QFocusEvent* evento) override;

 private:
  void Rellena();
  platform::dbase::Table* lista_;
  std::string campo_;
};
