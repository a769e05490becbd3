// The generation wizard TFormAsistenteGenerar: two steps in front of the
// generation dialog. Step 1 asks what to place or move, offering only what
// the current solution allows, with counts and the sessions concerned; step
// 2 asks for the strength of the run. "&Siguiente" on step 2 starts
// LanzaGeneracion with the mode of the step-1 choice; LanzaGeneracion asks
// the wizard for its step-2 choice (EleccionAsistenteGenerar, through
// gGanchosGenerar.Asistente) and hides it (OcultaAsistenteGenerar) so that
// the generation dialog shows. The wizard closes when LanzaGeneracion
// returns.
//
// The opener sets the int property "Tag" (1 general, 2 place, 3 move),
// translates the wizard and runs it modally; the wizard takes the captions
// it extends with counts and sessions when it is first shown, so they are
// the translated ones.
// Guarantees: the quick test is never chosen unless "place all" is; a
// choice that names a session runs on that session.
// Expects: a QApplication, the GUI thread, an allocated engine model.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "generation/dialogos/formgenerar.h"

class QCheckBox;
class QFrame;
class QRadioButton;

class TFormAsistenteGenerar : public QDialog {
 public:
  explicit TFormAsistenteGenerar(QWidget* propietario = nullptr);
  ~TFormAsistenteGenerar() override;

  void FormActivate();
  void BSiguienteClick();
  void BAnteriorClick();
  void BCerrarClick();
  void BAyudaClick();
  void MostrarPagina();

  int Pagina() const { return pagina_; }
  // The step-2 choice as the generation dialog applies it.
  EleccionAsistente Eleccion() const;

  static constexpr int kNumOpciones = 8;  // the step-1 choices
  static constexpr int kNumFuerzas = 4;   // the step-2 strength choices

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void Construye();
  QFrame* ConstruyePaso1();
  QFrame* ConstruyePaso2();
  QFrame* ConstruyeBarra();
  void TomaBases();
  bool MuestraPaso1();
  void MuestraPaso2();
  void Lanza();
  // A step-1 choice reads its base caption, with " (detalle)" when detalle
  // is given, and is enabled exactly then.
  void Pon(int opcion, const std::optional<QString>& detalle);

  int pagina_ = 1;
  QFrame* Draw3D1 = nullptr;
  QFrame* Draw3D2 = nullptr;
  std::array<QRadioButton*, kNumOpciones> opciones_{};
  std::array<QRadioButton*, kNumFuerzas> fuerzas_{};
  QCheckBox* CBMostrarCambios = nullptr;
  QCheckBox* CBMejorarAlFinal = nullptr;
  std::array<QString, kNumOpciones> bases_;
  bool basesTomadas_ = false;
};

// The wizard, untranslated, for the main window's hook: its factory of the
// generation wizard.
std::unique_ptr<QDialog> CreaAsistenteGenerar(QWidget* propietario);
// The wizard's step-2 choice while a wizard exists, else nullopt; and hiding
// it. What gGanchosGenerar.Asistente and OcultaAsistente call while the main
// window's wizard flag is set.
std::optional<EleccionAsistente> EleccionAsistenteGenerar();
void OcultaAsistenteGenerar();

// The wizard while it exists, else null.
extern TFormAsistenteGenerar* FormAsistenteGenerar;
