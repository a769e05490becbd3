// The weights dialog TFormConfGenAv2: edits the weight sets of the advanced
// search, the rows of "confgen.DBF", each a description and five weights
// (0..100) with which the advanced search scores its combinations.
//
// The dialog works on the table component it is given (the working
// database's TablaConfGen, datos_generacion.h) and leaves on it the row the
// user stopped at; the generation dialog then reads the weights of that row. Opening, it stands on the first
// row whose five weights equal gPesosGen, else on the first row.
// Guarantees: a change reaches the file when it is posted: by moving to
// another row, by "&OK", or by the navigator's insert and delete; closing the
// window any other way drops a change not yet posted, so the file and the
// row left current agree. A description never gets a line break.
// Expects: a QApplication, the GUI thread; the table open (it is opened here
// when it is not, with a message when the file is missing).
#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace platform::dbase {
class Table;
}

class TFormConfGenAv2 : public QDialog {
 public:
  TFormConfGenAv2(QWidget* propietario, platform::dbase::Table& tabla);
  ~TFormConfGenAv2() override;

  void BOKClick();

  void done(int resultado) override;

 private:
  static constexpr int kNumPesos = 5;
  void Construye();
  QWidget* ConstruyeNavegador();
  void Posiciona();
  void Navega(int boton);
  void MuestraFila();
  void EscribeDescripcion();
  void EscribePeso(int peso, int valor);
  bool Edita();

  platform::dbase::Table& tabla_;
  QPlainTextEdit* Descripcion = nullptr;
  std::array<QSpinBox*, kNumPesos> pesos_{};
  bool mostrando_ = false;
};

// The dialog on the working database's TablaConfGen, untranslated; null
// while none is installed.
std::unique_ptr<TFormConfGenAv2> CreaFormConfGenAv2(QWidget* propietario);
// Creates it, translates it (gGanchosGenerar.TraducirForm), shows it modally
// and frees it: what the generation dialog's "Modificar &configuraciones"
// opens (gGanchosGenerar.ConfGenAv).
void EjecutaConfGenAv2(QWidget& propietario);

// The dialog while it exists, else null.
extern TFormConfGenAv2* FormConfGenAv2;

struct PresetAsistente;

// Stands the weights table on the first row, in table order, whose five
// weights equal the wizard's preset, or appends such a row (with the preset's
// description) and posts it; it never changes another row. 1 when
// the table stands on such a row, 0 when none could be appended (the table
// refused it). Expects the table open.
int BuscaOAnadePesos(platform::dbase::Table& tabla, const PresetAsistente& preset);
