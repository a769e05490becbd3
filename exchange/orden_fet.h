#pragma once
// The FET item of the import and export wizards: a school kept as a FET file
// (.fet) brought in as a timetable, and the open timetable handed to FET.
//
// Importing runs the command palvex-fet (found as the converters are: the
// program folder, Palvex's own folder, then PATH), so that a file it refuses
// leaves the open timetable, its windows and its settings exactly as they
// were. Only when the command has written the timetable file and its .CFG is
// its report shown and the new file opened as "Abrir" opens one.
// Exporting writes the open timetable, as the windows show it (saved or not),
// through the exporter in this process; nothing of the model changes.
// Expects: the main window exists; GUI thread only.

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class TMainForm;

namespace exchange {

// After the import wizard closed on "FET (.fet)": asks for the .fet file and
// the name of the timetable to write, imports, shows the report and opens
// the timetable. A cancelled dialog changes nothing.
void ImportarFet(TMainForm& ventana);

// After the export wizard closed on "FET (.fet)": asks for the file to
// write and whether the placed sessions go locked, and writes it.
void ExportarFet(TMainForm& ventana);

// The report of an import: what became of each kind of FET data, and where
// the same text was written beside the timetable.
class TFormInformeFet : public QDialog {
  Q_OBJECT
 public:
  TFormInformeFet(QWidget* dueno, const QString& informe, const QString& archivoInforme);
  QString Informe() const;

 private:
  QPlainTextEdit* MemoInforme = nullptr;
};

}  // namespace exchange
