// The language dialog "Cambio de idioma": choose the language, edit the texts
// of any section of its working copy, recover a line from the reference copy.
//
// The editor's rows are written into the section shown when another section
// or language is chosen and when the dialog closes with "&Salir"; the close
// box writes nothing. Each time it writes, every open window is translated
// again and the texts read by key are read again. Rows are CP1252 on disk.
// GUI thread only.
#pragma once

#include <QDialog>
#include <QPointer>
#include <filesystem>
#include <string>

#include "shell/formcambioidioma_comun.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The working copy being edited, and the section shown in the editor (kept
// from one opening of the dialog to the next).
extern std::filesystem::path gRutaIdioma;
extern std::string gSeccionIdioma;

class TFormCambioIdioma2 : public QDialog {
  Q_OBJECT
 public:
  TFormCambioIdioma2(QWidget* dueno, AccionesIdioma acciones);

  void FormCreate();
  void ComboBoxIdiomasChange();
  void ComboBoxSeccionesChange();
  void BRecuperarClick();
  void BSalirClick();
  void GuardarSeccion();

 private:
  void ConstruyeComponentes();
  void PonTitulosEditor();
  void LlenaSecciones();
  void EscribeFilas() const;

  AccionesIdioma acciones_;
  QLabel* labIdioma = nullptr;
  QComboBox* ComboBoxIdiomas = nullptr;
  QComboBox* ComboBoxSecciones = nullptr;
  QTableWidget* ValueListEditor1 = nullptr;
  QPushButton* BRecuperar = nullptr;
  QPushButton* BSalir = nullptr;
};

// The dialog while it runs; null otherwise.
extern QPointer<TFormCambioIdioma2> FormCambioIdioma2;

// Menu "Cambio de &idioma": builds the dialog owned by dueno, translates it,
// runs it modally and frees it.
void MCambioIdiomaClick(QWidget* dueno, const AccionesIdioma& acciones);
