#pragma once
// The converter's window, TMForm: the panel from ITACA to the exchange
// tables (Draw3D2) and the panel back to ITACA (Draw3D3) side by side above
// the band with "&Salir" and "F1 Ayuda" (Draw3D1).
//
// Guarantees: started embedded (Arranque), only the verb's panel shows and
// fills the window; closing then writes gResultado (0 nothing converted, 1
// converted, -1 no input file) to [Transformadores] Transformado of the INI
// file given, and started by hand closing writes nothing. One conversion a
// run: after it both OK buttons stay disabled. The work runs in the Qt-free
// core (conversion.h); messages go through platform::ui(), choices through
// the EleccionesItaca given. The way back to ITACA is a hook: BImportar
// stays disabled until one is set (FijaHaciaItaca).
// Expects: a QApplication; the choices and the hooks outlive the window.
// Never: writes the INI file when started by hand.

#include <QDialog>
#include <filesystem>
#include <functional>

#include "itaca/nucleo/arranque.h"
#include "itaca/nucleo/conversion.h"

class QComboBox;
class QFrame;
class QListWidget;
class QPushButton;

namespace itaca {

class TMForm : public QDialog {
  Q_OBJECT

 public:
  TMForm(const Arranque& arranque, EleccionesItaca& elecciones, std::filesystem::path ini, std::filesystem::path ptemp,
         QWidget* parent = nullptr);

  // The direction back to ITACA.
  void FijaHaciaItaca(std::function<FinImportacion(EstadoImportacion&)> haciaItaca);

  int Resultado() const { return gResultado_; }
  const EstadoImportacion& Estado() const { return estado_; }

  void BExportarClick();
  void BImportarClick();
  void Button1Click();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void Construye();
  QFrame* PanelDesdeItaca();
  QFrame* PanelHaciaItaca();
  QFrame* BandaInferior();
  void Termina();
  void Acaba(FinImportacion fin);
  void EscribeResultado();

  Arranque arranque_;
  EleccionesItaca& elecciones_;
  std::filesystem::path ini_;
  std::filesystem::path ptemp_;
  std::function<FinImportacion(EstadoImportacion&)> haciaItaca_;
  EstadoImportacion estado_;
  int gResultado_ = 0;
  bool resultadoEscrito_ = false;

  QFrame* draw3D2_ = nullptr;
  QFrame* draw3D3_ = nullptr;
  QComboBox* comboBoxValCast_ = nullptr;
  QPushButton* bExportar_ = nullptr;
  QPushButton* bImportar_ = nullptr;
  QListWidget* listBoxPlanti_ = nullptr;
};

// The choices as the window makes them: the file-open dialog OpenDialogXML
// and, until the template chooser comes, the template it opens on.
class EleccionesDialogo : public EleccionesItaca {
 public:
  explicit EleccionesDialogo(QWidget* ventana) : ventana_(ventana) {}
  std::optional<std::filesystem::path> ArchivoXml() override;
  EleccionPlantilla Plantilla(const DocumentoItaca& doc, const std::string& idioma) override;
  EleccionPlantilla PlantillaExportacion(const DocumentoItaca& doc, const std::string& idioma) override;
  std::string CursoDestino(const std::string& actual) override;

 private:
  QWidget* ventana_;
};

}  // namespace itaca
