#pragma once
// TFormAnadirProfes and TFormAnadirAulas: the modal bulk additions of
// teachers and rooms. One form shows the working copy of the table in a grid
// where new rows are typed one by one, appends numbered blocks to it
// ("Añadir este bloque") and on "&OK" merges the new rows into the table;
// "&Cancelar" merges nothing. The two differ only in the data of
// anadir_bloques.h and in their block settings.
//
// Guarantees: what anadir_bloques.h guarantees; a merge that is refused keeps
// the dialog open with everything typed. The opener reads the table into the
// model afterwards, whatever the result. Expects: the working tables exist;
// the data module outlives the dialog. GUI thread.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/anadir_bloques.h"
#include "platform/dbase/datasource.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class TDataMod;
namespace platform::widgets {
class wwDBGrid;
}

class TFormAnadir : public QDialog {
  Q_OBJECT
 public:
  // One of the two dialogs, as data (formanadir.cpp).
  struct Forma;

  // registra: lists a department (CP1252) and returns the text that stands
  // for it; the teachers' dialog needs it, the rooms' ignores it.
  TFormAnadir(QWidget* owner, TDataMod& datos, const Forma& forma,
              std::function<std::string(const std::string&)> registra);
  ~TFormAnadir() override;

  void BAnadirBloqueClick();
  void BOKClick();
  void wwDBLookupDepartProfChange();
  // The grid's column titles from the language file.
  void TraducirRejilla();

  dialogs::AnadirBloques& Reglas() { return reglas_; }

 private:
  void Construye();
  QWidget* ConstruyeBloque();
  void ConstruyeRejilla();
  dialogs::Bloque BloqueElegido() const;

  TDataMod& datos_;
  const Forma& forma_;
  dialogs::AnadirBloques reglas_;
  platform::dbase::DataSource fuente_;
  platform::widgets::wwDBGrid* rejilla_ = nullptr;
  QSpinBox* EdNumProf = nullptr;
  QLineEdit* EdAbrevEmpieza = nullptr;
  QLineEdit* EdNombreEmpieza = nullptr;
  QComboBox* wwDBLookupDepartProf = nullptr;  // teachers only
  QLineEdit* EdEdificio = nullptr;            // rooms only
  QSpinBox* EdMaxAlumAula = nullptr;          // rooms only
};

class TFormAnadirProfes : public TFormAnadir {
  Q_OBJECT
 public:
  TFormAnadirProfes(QWidget* owner, TDataMod& datos, std::function<std::string(const std::string&)> registra);
};

class TFormAnadirAulas : public TFormAnadir {
  Q_OBJECT
 public:
  TFormAnadirAulas(QWidget* owner, TDataMod& datos);
};

// The dialogs while they run modally; null otherwise.
extern QPointer<TFormAnadirProfes> FormAnadirProfes;
extern QPointer<TFormAnadirAulas> FormAnadirAulas;
