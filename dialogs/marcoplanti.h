#pragma once
// TMarcoPlanti: the modal editor of the curriculum templates. It lists the
// templates (plantillas.h), points the data module's template database at
// the one chosen and edits its three tables: the subject names with their
// colours, and per level and course the subjects with their hours and
// sessions. Rows are written as they are posted; there is no undo.
//
// A row is posted when the planner leaves it for another, as in every grid.
// Leaving the editor ("&Salir", Escape, closing the window) with a row typed
// and not posted asks first: Yes posts it (a row its rules refuse keeps the
// editor open on it), No drops it, Cancel goes back to it.
//
// Guarantees: the template database is pointed only at a listed template,
// never at the model tables of "plantillas": without any template the
// editor says so and offers only "&Crear Plantilla". A name that could leave
// "plantillas", hide itself or not fit in gPlantillaActual is refused with a
// message and creates nothing. gPlantillaActual changes only when a template
// is chosen or created. The splitter positions are kept at close, and the
// template tables are closed then.
// Expects: the global DataMod; GUI thread.

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbase/datasource.h"

class QComboBox;
class QLayout;
class QPushButton;
class QSplitter;
class QTabWidget;
class QWidget;
class TDataMod;
class TMuestraColor;
struct ColoresFila;
namespace platform::widgets {
class wwDBEdit;
class wwDBGrid;
class wwDBNavigator;
class wwSearchDialog;
}  // namespace platform::widgets

class TMarcoPlanti : public QDialog {
  Q_OBJECT
 public:
  using Table = platform::dbase::Table;

  explicit TMarcoPlanti(QWidget* owner);
  ~TMarcoPlanti() override;

  // The name box of "&Crear Plantilla": the planner's answer, or nullopt
  // when he cancels. Tests put their own answer here.
  static std::function<std::optional<QString>(QWidget* padre, const QString& titulo)> PideNombre;

  void cbPlantillasChange();
  void BCrearPlantillaClick();
  void BColorAsigClick();
  void TabNomAsgEnter();
  void TabCursosEnter();
  void TabsShow();
  void DataSourceNomAsgPlDataChange();
  void DatSourceNivCurPlDataChange();
  void DBGridPlTitleButtonClick(Table& tabla, const std::string& campo);
  void DBGridPlCellChanged();
  void DBGridAsigCurPlEnter();
  void MInsertarClick();
  void MSuprimirLineaClick();
  void RenumerarPl();
  // Every way out passes here: a row typed and not posted is asked about.
  void done(int resultado) override;

  // The table the grid commands act on; null before a template opens.
  Table* TablaActual() const { return tablaActual_; }
  // The table's name followed by the field of the last title sorted by.
  const std::string& ClaveOrden() const { return claveOrden_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void FormCreate();
  void ColocaSplits();
  QLayout* ConstruyeCabecera();
  QWidget* ConstruyePaginaNomAsg();
  QWidget* ConstruyePaginaCursos();
  void ConectaRejilla(platform::widgets::wwDBGrid* rejilla, Table& tabla);
  void Apunta(const std::string& nombre);
  void AbreTablas();
  void MuestraSinPlantilla();
  void FiltraCurso();
  void MuestraColores(const ColoresFila& colores);
  void TraducirTitulos();
  std::optional<std::string> EligeAsignatura(const std::string& actual);
  std::vector<Table*> FilasSinGuardar();
  bool DejaFilas();

  TDataMod& datos_;
  platform::dbase::DataSource DataSourceNomAsgPl;
  platform::dbase::DataSource DatSourceNivCurPl;
  platform::dbase::DataSource DataSourceAsigCurPl;

  QComboBox* cbPlantillas;
  QPushButton* BCrearPlantilla;
  QPushButton* BSalir;
  QTabWidget* PageControl;
  QWidget* TabNomAsg;
  QWidget* TabCursos;
  QSplitter* SplitNomAsgPl;
  QSplitter* SplitCursosPl;
  platform::widgets::wwDBGrid* DBGridNomAsgPl;
  platform::widgets::wwDBGrid* DBGridAsigCurPl;
  QPushButton* BColorAsig;
  TMuestraColor* ShapeMuestra;
  TMuestraColor* ShapeMuestraSolido;
  platform::widgets::wwDBNavigator* wwDBNavigatorNivCur;
  platform::widgets::wwSearchDialog* wwSearchDialogNivCur;
  platform::widgets::wwDBEdit* EditNivel;
  platform::widgets::wwDBEdit* EditCurso;

  Table* tablaActual_ = nullptr;
  std::string claveOrden_;
  bool hayPlantilla_ = false;
  bool splitNomAsgPuesto_ = false;
  bool splitCursosPuesto_ = false;
  // ABREV -> NOMBRE of the template's subject names, read on entering "Cursos".
  std::map<std::string, std::string> nombres_;
};
