// "Publicar en la web" and "Exportar a calendario": the two dialogs that
// hand the timetables out beyond the printed page.
//
// Both ask which timetables (teachers, groups, rooms; all, or those whose
// abbreviations are listed), the school's name and course as the pages and
// calendars show them, and the folder; the web adds names or abbreviations,
// the calendar the course's first and last day and the holidays. On
// "Publicar" or "Exportar" the timetable is read as it stands, written whole
// into the folder, and the outcome is said in Spanish: the files written,
// the sessions still unplaced and where they are (the web's index lists
// them, the calendars lack them), a web without clock times, a course
// without a class day; or why nothing was written (abbreviations that name
// no timetable chosen, dates that make no course, a calendar without clock
// times), and then the dialog stays open with what the planner typed.
// Guarantees: the folder starts beside the open timetable
// ("<nombre>-web", "<nombre>-calendario"); the centre's name typed is kept
// as the program's, as printing keeps it. Expects: the GUI thread and the
// engine model as the main window holds it. Never: changes the timetable.
#pragma once

#include <QDialog>
#include <filesystem>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QFormLayout;

class TFormPublicar : public QDialog {
 public:
  enum class Clase { Web, Calendario };
  TFormPublicar(Clase clase, QWidget* owner);

  // Writes as "Publicar"/"Exportar" does; true when the files were written.
  bool Publica();

  QCheckBox* CBProfesores = nullptr;
  QCheckBox* CBGrupos = nullptr;
  QCheckBox* CBAulas = nullptr;
  QLineEdit* EdAbreviaturas = nullptr;
  QLineEdit* EdCentro = nullptr;
  QLineEdit* EdCurso = nullptr;
  QLineEdit* EdCarpeta = nullptr;
  QPushButton* BCarpeta = nullptr;
  QRadioButton* RBAbreviaturas = nullptr;  // web
  QRadioButton* RBNombres = nullptr;
  QDateEdit* DEDesde = nullptr;  // calendar
  QDateEdit* DEHasta = nullptr;
  QPlainTextEdit* MFestivos = nullptr;
  QPushButton* BAceptar = nullptr;
  QPushButton* BCancelar = nullptr;

 private:
  void Construye(QFormLayout* forma);
  void ConstruyeWeb(QFormLayout* forma);
  void ConstruyeCalendario(QFormLayout* forma);
  void BCarpetaClick();
  void BAceptarClick();
  void CursoEditado();

  Clase clase_;
};

// Where "Publicar en la web" writes unless the planner picks another folder:
// "<nombre>-web" beside the open timetable (the program's folder when none
// is open). Other pages meant for the same site are written there too.
std::filesystem::path CarpetaWebPorDefecto();

// The factories the main window's hooks take.
std::unique_ptr<QDialog> CreaFormPublicarWeb(QWidget* owner);
std::unique_ptr<QDialog> CreaFormExportarCalendario(QWidget* owner);
