// "Guardias del día": the window the head of studies opens every morning.
//
// A date (today when it opens) and the day's absences (teacher, periods
// written as "1-3,5" or left empty for the whole day, reason); "Proponer"
// lists the sessions they leave without a teacher (period, group, subject,
// room, the absent teacher, the work left for that group, typed in place)
// and, for each, who covers it: the proposal first, every other ranked
// candidate with its reason in words, and "Sin cubrir". "Guardar" keeps the
// day in the history beside the timetable (cobertura::JornadaGuardias), the
// planner's choices included, at the revision the day was loaded at; the
// sheet is printed through the report layer's preview and published as one
// web page into the web publication's folder.
//
// Guarantees: a date that already has a stored day shows it (absences,
// periods, reasons, work left, choices), when chosen and on "Cargar el día". A refusal (bad periods, an unknown
// teacher, a day saved by another window meanwhile) is said in one Spanish
// sentence and changes nothing the planner typed. Nothing typed is dropped
// unasked: another date, "Cargar el día" and closing the window first ask
// whether to discard what was not saved. Changing the absences
// after proposing is never saved unseen: "Guardar" proposes again and asks
// for a second look. Re-proposing keeps each session's choice while it can.
// "Ajustes..." edits the cover's settings; the day shown is then proposed
// again under them.
// Expects: the GUI thread; the engine model holding the placed timetable,
// unchanged while the window is open.
// Never: writes to the model.
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/guardias/jornada.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormGuardias : public QDialog {
 public:
  // The columns of TAusencias and TSesiones.
  enum ColumnaAusencia { CAProfesor, CAHoras, CAMotivo, kColumnasAusencia };
  enum ColumnaSesion { CSHora, CSGrupo, CSAsignatura, CSAula, CSAusente, CSTarea, CSCubre, kColumnasSesion };

  explicit TFormGuardias(QWidget* owner);
  ~TFormGuardias() override;

  // Closes unless the planner keeps the changes not saved yet.
  void reject() override;

  // Opens the history at ruta and shows the day of DEFecha; false with
  // `error` (UTF-8) when the history or the timetable is refused.
  bool AbreHistorial(const std::string& ruta, std::string& error);

  // What the buttons do; false when refused (the reason already said).
  bool Propone();
  bool Guarda();
  bool Publica();
  void Imprime();
  void MuestraHistorial();
  // "Ajustes de guardias"; once accepted, the proposals follow the new
  // settings, the day shown proposed again with nothing typed lost.
  void EditaAjustes();
  // Adds an absence row for the teacher (the first of the staff when empty).
  void AnadeAusencia(const QString& profesor = {}, const QString& horas = {}, const QString& motivo = {});

  // The day as it stands: the request typed, with the choices, and the
  // proposal shown with those choices applied (aGuardar).
  std::optional<cobertura::PeticionDia> PeticionActual() const;
  const cobertura::DiaResuelto& DiaMostrado() const { return dia_; }
  std::optional<cobertura::DiaResuelto> DiaConElecciones() const;

  QDateEdit* DEFecha = nullptr;
  QPushButton* BCargar = nullptr;  // the day again as stored, after another window saved it
  QTableWidget* TAusencias = nullptr;
  QLabel* LFilas = nullptr;  // the rows absences are typed in, with their clock times
  QPushButton* BAnadirAusencia = nullptr;
  QPushButton* BQuitarAusencia = nullptr;
  QPushButton* BProponer = nullptr;
  QTableWidget* TSesiones = nullptr;
  QLabel* LEstado = nullptr;
  QLineEdit* EdCarpetaWeb = nullptr;
  QPushButton* BGuardar = nullptr;
  QPushButton* BImprimir = nullptr;
  QPushButton* BPublicar = nullptr;
  QPushButton* BHistorial = nullptr;  // "Historial de guardias", at the date shown
  QPushButton* BAjustes = nullptr;    // "Ajustes de guardias"
  QPushButton* BCerrar = nullptr;

 private:
  using Clave = std::pair<std::string, std::string>;  // absent teacher, group

  void Construye();
  bool AbreJornada(std::string& error);
  void FechaElegida();
  void Recarga();
  void CargaDia();
  void MuestraDiaGuardado();
  QString Firma() const;
  bool DescartaCambios();
  void MuestraAusencias(const std::vector<Ausencia>& ausencias);
  void MuestraSesiones(const std::vector<cobertura::EleccionSesion>& elecciones);
  void FilaSesion(int fila, const SesionSinCubrir& s);
  QComboBox* CombinadoCubre(const SesionSinCubrir& s);
  void Elige(int fila, const cobertura::EleccionSesion& e);
  std::vector<cobertura::EleccionSesion> Elecciones() const;
  void TareaEditada(const Clave& clave, const QString& texto);
  bool MismasAusencias(const cobertura::PeticionDia& peticion) const;
  void Avisa(const std::string& texto) const;
  void Estado(const std::string& texto);

  std::string ruta_;  // of the history
  std::unique_ptr<cobertura::JornadaGuardias> jornada_;
  cobertura::PeticionDia propuesta_;  // the request of the proposal shown
  cobertura::DiaResuelto dia_;
  std::int64_t revision_ = 0;  // of the day as loaded or last saved
  std::map<Clave, std::string> tareas_;
  QString firmaGuardada_;  // Firma() of the day as loaded or last saved
  QDate fechaMostrada_;
};

// The factory the main window's hook takes: the window over the open
// timetable's history, or nothing after saying why not.
std::unique_ptr<QDialog> CreaFormGuardias(QWidget* owner);
