// TFormParaGen ("Parámetros generales"): the shape of the week (days, hours,
// cuts, half hours, two time frames with their hour tables and day-and-hour
// texts) and the option switches of the data.
//
// The dialog edits copies: the controls and the four tables hold the values
// taken from the model when it was built, and only OK stores them, all at
// once, after every check has passed (cuts, half hours still in use, the
// time-frame check on the edited hours, then the question about sessions
// that a smaller week leaves out). Results: 1 stored; 2 cancelled, half
// hours still in use, or the question answered Cancel; 3 refused (cuts,
// time frames): the opener shows the same dialog again, its edits kept.
// Nothing but OK changes the model, except the day names, which the
// language's names replace when the dialog is built.
// Expects: a QApplication, the GUI thread, an allocated engine model.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <memory>

#include "dialogs/paragen.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class ModeloTablaHoras;
class ModeloTablaDiasHoras;

class TFormParaGen : public QDialog {
 public:
  static constexpr int kAceptado = 1;
  static constexpr int kCancelado = 2;
  static constexpr int kOtraVez = 3;

  explicit TFormParaGen(QWidget* dueno = nullptr);
  ~TFormParaGen() override;

  // ---- handlers ----
  void FormCreate();
  void BOKClick();
  void BEstructHorClick();
  void CBUsarBandasClick();

  void reject() override;

 private:
  void Construye();
  QWidget* ConstruyeMarco(int marco);
  void Conecta();
  ParametrosGenerales LeeControles() const;
  void MuestraForzadas(const ParametrosGenerales& p);
  // The first check that refuses the values, with its message; 0 when none.
  int Refusa(const ParametrosGenerales& p);

  ParametrosGenerales inicial_;
  std::unique_ptr<TablasHorario> tablas_;
  int dosMarcos_ = 0;

  QSpinBox *EdDias = nullptr, *EdHoras = nullptr, *EdMaxHoras = nullptr, *EdMinHoras = nullptr;
  std::array<QSpinBox*, kNumCortes> EdCortes{};
  QCheckBox *CBMediasHoras = nullptr, *CBPrGrAs = nullptr, *CBProfIndet = nullptr, *CBAulaIndet = nullptr,
            *CBAulasAlter = nullptr, *CBConexFlex = nullptr, *CBMacrosPref = nullptr, *CBUsarBandas = nullptr,
            *CBNoNuevosNomasgProfGrupAula = nullptr;
  QPushButton *BOK = nullptr, *BCancelar = nullptr, *BEstructHor = nullptr;
  QTabWidget* PageControlMarcos = nullptr;
  QWidget *TSMarco0 = nullptr, *TSMarco1 = nullptr;
  std::array<QTableView*, gCapasOcupacion> OvcTableHoras{}, OvcTableDiasHoras{};
  std::array<ModeloTablaHoras*, gCapasOcupacion> modelosHoras_{};
  std::array<ModeloTablaDiasHoras*, gCapasOcupacion> modelosDiasHoras_{};
  std::array<std::array<QLabel*, kDiasSemana>, gCapasOcupacion> etiquetasDias_{};
};

// The dialog while it exists, else null.
extern QPointer<TFormParaGen> FormParaGen;

// Builds the dialog owned by dueno, translates it, shows it modally again
// while its result is 3, frees it; returns its last result.
int EjecutaParaGen(QWidget* dueno);
