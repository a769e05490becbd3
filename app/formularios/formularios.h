// Every form of Palvex, built as the language files and the text checks read
// them: each one offscreen or on the screen of the caller, in an empty
// temporary program folder (no language file changes a caption, no settings
// file is read), with a data module and the generation's data installed.
//
// Guarantees: each reading builds its form (a form that changes its
// components, the main window with its two menus, is handed over in each
// state; a frame with the side windows its pages open), hands it to the
// reader, and destroys it before the next reading; what a form needs of the
// model is reserved and freed around it.
// Expects: a QApplication, and a CarpetaFormularios alive while the forms are
// read. Never: writes outside the temporary folder.
#pragma once

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>


class QWidget;
class DatosGeneracionInstalados;
class TDataMod;

// The reader a form is handed to, once per state.
using LeeForm = std::function<void(QWidget* form)>;
// One form to read.
using LecturaForm = std::function<void(const LeeForm& lee)>;

// Every form of the program, in a fixed order.
const std::vector<LecturaForm>& FormulariosPalvex();

// The empty program folder (the current directory while it lives) with the
// data module (DataMod) and the generation's data the forms use.
class CarpetaFormularios {
 public:
  CarpetaFormularios();
  ~CarpetaFormularios();
  CarpetaFormularios(const CarpetaFormularios&) = delete;
  CarpetaFormularios& operator=(const CarpetaFormularios&) = delete;

  bool Valida() const { return carpeta_.isValid(); }

 private:
  QTemporaryDir carpeta_;
  // Made once the folder is the current directory.
  std::unique_ptr<TDataMod> datos_;
  std::unique_ptr<DatosGeneracionInstalados> generacion_;
};
