#pragma once
// The converter's two choosers: TPlantillas, the hour template (its tag 0
// for the import, 2 for the way back), and TCurExp, the school year written
// into the way back's output.
//
// Guarantees: closing a chooser by its close box counts as a choice, as
// "Continuar" does: Eleccion() and Curso() read what the window shows when
// it closes. In the export use no template is chosen when the window opens
// on a file of several, so the user must pick one; one alone is chosen. Texts handed over are CP1252.
// Expects: a QApplication; the document outlives the chooser.
// Never: reads or writes a file.

#include <QDialog>
#include <string>

#include "itaca/nucleo/conversion_estado.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace itaca {

class TPlantillas : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kUsoImportacion = 0;
  static constexpr int kUsoExportacion = 2;

  TPlantillas(const DocumentoItaca& doc, int tag, const std::string& idioma, QWidget* parent = nullptr);
  // PlantillaElegida, TurnoPlantilla, the language and ListBox1's lines.
  EleccionPlantilla Eleccion() const;

  void ComboBoxPlantillaChange();

 private:
  const DocumentoItaca& doc_;
  QLabel* label9_ = nullptr;
  QComboBox* comboBoxValCast_ = nullptr;
  QLabel* labelPlantillas_ = nullptr;
  QComboBox* comboBoxPlantilla_ = nullptr;
  QLabel* labelNombre_ = nullptr;
  QLabel* labelTurno_ = nullptr;
  QListWidget* listBox1_ = nullptr;
};

class TCurExp : public QDialog {
  Q_OBJECT

 public:
  TCurExp(const std::string& curso, int anioActual, QWidget* parent = nullptr);
  // The year shown in LabelCurActual.
  std::string Curso() const;

 private:
  QLabel* labelCurActual_ = nullptr;
};

}  // namespace itaca
