// TFormExportarQuorvestriel: the dialog that exports the chosen teachers of
// the open timetable, their groups and subjects, and every placed session
// to Quorvestriel (the file, its upload and the announcement of
// exchange/nube/quorvestriel.h).
//
// Guarantees: the teachers show from the working teacher table in record
// order, numbered by record and marked from the dialog's own marks (all
// marked when the dialog opens); the grid edits only the marks, never the table. A
// teacher marked but abbreviated "*" is never exported. With the settings
// of Quorvestriel or the teachers' initial password missing nothing is
// written or tried and the user is told; every failure has its Spanish
// message; the count of teachers is announced only after the web server
// confirmed the upload. While the servers work the buttons are off, the
// grid is frozen and events keep running.
// Expects: a timetable is open (the model and its working tables, prof.dbf
// and asig.dbf under the alias Palvex); the session outlives the dialog.
// GUI thread.
#pragma once

#include <QDialog>
#include <array>

#include "engine/modelo.h"
#include "platform/dbase/datasource.h"
#include "platform/dbase/table.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform::widgets {
class wwDBGrid;
}

class TFormExportarQuorvestriel : public QDialog {
  Q_OBJECT
 public:
  TFormExportarQuorvestriel(QWidget* owner, platform::dbase::Session& sesion);
  ~TFormExportarQuorvestriel() override;

  void BMarcarTodosClick();
  void BDesmarcarTodosClick();
  void BExportarClick();

  // The export mark of record registro of prof.dbf (1-based); false outside
  // the table's capacity.
  bool ProfeMarcado(platform::dbase::Bookmark registro) const;

  platform::dbase::Table TProfes;
  platform::dbase::Table TAsigs;
  platform::dbase::DataSource DataSourceProfList;
  platform::widgets::wwDBGrid* gridProfes = nullptr;
  QPushButton* BMarcarTodos = nullptr;
  QPushButton* BDesmarcarTodos = nullptr;
  QLabel* LabCurso = nullptr;
  QLineEdit* EdCurso = nullptr;
  QCheckBox* CBBorrarAntiguo = nullptr;
  QPushButton* BExportar = nullptr;
  QPushButton* BCancelar = nullptr;

 private:
  void Construye();
  void ConstruyeRejilla();
  void FormCreate();
  void MarcaTodos(bool marca);
  void TProfesCheckChange(platform::dbase::Bookmark registro, bool marca);

  // One export mark per record of prof.dbf, at its record number minus 1.
  std::array<bool, gMaxProfes> marcas_{};
};
