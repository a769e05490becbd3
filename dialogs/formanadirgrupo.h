#pragma once
// TFormAnadirGrupo: a group and its lines from a curriculum template. The
// planner picks a level and course, types the turno and the letter, and
// gets the template's common subjects as the group's lines (the right list,
// asigtemp.dbf) and its optional ones beside them (the left list); arrows
// move subjects between the lists, "3 - Crear grupo" writes the group
// (grupo_plantilla.h), and the created-groups list takes a group up again or
// removes it with its lines.
//
// Guarantees: the left list holds every subject it is given (at least 100
// rows show); each arrow moves a row once; a subject moved right takes the
// hours of the selected level and course first. Choosing another template
// points the template database at it and rebuilds the boxes and lists. The
// dialog never writes gPlantillaActual. A row loaded from an existing line
// carries that line's ID, so that a re-creation keeps it.
// Expects: the global DataMod with the working tables made, and the engine
// model matching them; at least one template (AnadirGrupo checks). GUI
// thread.

#include <QDialog>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "platform/dbase/datasource.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDataMod;
namespace platform::widgets {
class wwDBGrid;
class wwDBNavigator;
}  // namespace platform::widgets

// The group in hand and its level and course (NIVEL + CURSO), CP1252; they
// outlive the dialog and are overwritten by the next change rule.
extern std::string gGrupoAnadir;
extern std::string gNivCurAnadir;

class TFormAnadirGrupo : public QDialog {
  Q_OBJECT
 public:
  using Table = platform::dbase::Table;

  explicit TFormAnadirGrupo(QWidget* owner);
  ~TFormAnadirGrupo() override;

  // An entry of the left list, CP1252.
  struct Optativa {
    std::string abrev;
    std::string nombre;
  };
  const std::vector<Optativa>& Optativas() const { return optativas_; }

  void cbPlantillasChange();
  void wwDBLookupComboNivCurChange();
  void EdGrupoChange();
  void EdAbrevChange();
  void MostrarAsignaturasGrupo();
  void ProponerDesdePlantilla();
  void VaciarListas();
  void SBDerClick();
  void SBDerTodoClick();
  void SBIzqClick();
  void SIzqTodoClick();
  void wwDBGridGruposRowChanged();
  void TraducirRejillas();
  void BCrearGrupoClick();
  void TablaGrup2BeforeDelete(Table& DataSet);

  Table& TablaGrup2() { return *tablaGrup2_; }

 private:
  void Construye();
  QWidget* ConstruyeListas();
  void Apunta(const std::string& plantilla);
  void LlenaNivCur();
  std::string NivelActual() const;
  std::string CursoActual() const;
  void AnadeDerecha(const std::string& asig, const std::string& nhoras, const std::string& sesi,
                    const std::string& grup);
  void CargaGrupoExistente();
  void AnadeIzquierda(const std::string& abrev);
  std::string NombrePlantilla(const std::string& abrev) const;
  void PintaOptativas();

  TDataMod& datos_;
  std::unique_ptr<Table> tablaGrup2_;
  std::unique_ptr<Table> nivCur_;
  std::unique_ptr<Table> asigCur_;
  std::unique_ptr<Table> nomAsgPl_;
  platform::dbase::DataSource DataSourceAsigTemp;
  platform::dbase::DataSource DataSourceGrup2;
  platform::dbase::Bookmark filaGrupos_ = 0;
  std::vector<Optativa> optativas_;

  QComboBox* cbPlantillas;
  QComboBox* wwDBLookupComboNivCur;
  QLabel* lnivelcur;
  QLabel* LExplica;
  QLineEdit* EdTurno;
  QLineEdit* EdGrupo;
  QLineEdit* EdAbrev;
  QTableWidget* SGOptativas;
  platform::widgets::wwDBGrid* DBGridAsigGrup;
  platform::widgets::wwDBGrid* wwDBGridGrupos;
  platform::widgets::wwDBNavigator* wwDBNavigator1;
  platform::widgets::wwDBNavigator* wwDBNavigator2;
  QPushButton* BCrearGrupo;
  QPushButton* BSalir;
};

extern QPointer<TFormAnadirGrupo> FormAnadirGrupo;

// TMarcoDatos::BAnadirGrupoClick's dialog: runs TFormAnadirGrupo modally
// (translated, owner dueno) and frees it; false, after saying so, when there
// is no template to build from. The caller re-reads subject names, lines
// and groups afterwards.
bool AnadirGrupo(QWidget* dueno);
