#pragma once
// The import and export wizards: the planner chooses the school-
// administration system on page 1; page 2 starts its converter, hosts the
// converter's window in PanelTransformador and waits for its answer.
//
// Guarantees: borderless, stay-on-top dialogs centred on the screen, their
// components named as the rest of the program knows them (LTexto11,
// RadioGroup1, RadioButton1, Draw3Dbajo, LTitulo, BAnterior, BSiguiente,
// BAyuda, BCerrar). Showing page 1 writes 0 to `Transformado`. A converter
// that cannot be started is named in a message and the wizard stays on
// page 2 for Cerrar or Anterior; a converter whose process ends ends the
// wait with the value it left; Lumbrate's wait and Alborán's end only with
// Cerrar. Anterior and Cerrar end a running converter. The import wizard's
// Tag is the chosen item after page 2, -1 after Cerrar (but for "IES 2000",
// whose exchange tables are then read). Expects: a QApplication, the program
// folder set. Never: reads or writes a working table.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <vector>

#include "exchange/transformador.h"

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace exchange {

// What page 2 does for an item.
enum class Accion {
  Cierra,         // the wizard closes: the tables are read as they are
  Mensaje,        // "Proceso terminado", then the wizard closes
  Transformador,  // a converter program of the program folder
  Lumbrate,       // Lumbrate, from its own folder; only Cerrar ends its wait
  Nada,           // nothing is started; only Cerrar ends the wait
  NoOfrecido,     // not listed in this wizard
  ArchivoFet,     // the wizard closes; the command then asks for the FET file
};

struct ItemAsistente {
  const char* titulo;
  Accion accion;
  const char* programa = nullptr;
};

class TAsistenteIntercambio : public QDialog {
  Q_OBJECT
 public:
  ~TAsistenteIntercambio() override;

  int ItemIndex() const;
  void SetItemIndex(int item);
  int Pagina() const { return pagina_; }
  // The converter this wizard keeps running, for the tests; null when none.
  QProcess* ProcesoTransformador() const { return transformador_.Proceso(); }

  void BAnteriorClick();
  void BSiguienteClick();
  void BCerrarClick();
  void BAyudaClick();
  void reject() override;

 protected:
  struct Textos {
    const char* caption;
    const char* texto;
    const char* titulo;
    const char* cerrar;
    const char* verbo;
    int contextoAyuda;
    int itemAlboran;
  };
  TAsistenteIntercambio(QWidget* dueno, const Textos& textos, std::vector<ItemAsistente> items);

  void MostrarPagina();
  // Page 2's own steps, after BAnterior is shown.
  virtual void MostrarPagina2() = 0;
  // Starts the item's program and waits; the wizard closes unless the wait
  // was left for page 1, or nothing could be started.
  void EjecutaItem(int item);
  bool LanzarTransformador(const ItemAsistente& item);
  virtual void AlCerrar() {}
  const std::vector<ItemAsistente>& Items() const { return items_; }
  int cancelar_ = 0;  // gCancelarImp / gCancelarExp

  void showEvent(QShowEvent* evento) override;

 private:
  void Construye(const Textos& textos);
  QGroupBox* ConstruyeGrupo(const Textos& textos);
  QWidget* ConstruyeBarra(const Textos& textos);

  std::vector<ItemAsistente> items_;
  const char* verbo_;
  int pagina_ = 1;
  TTransformador transformador_;  // gProcesoTransformadorImp / Exp
  QLabel* LTexto11 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QButtonGroup* botones_ = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QWidget* PanelTransformador = nullptr;
  QPushButton *BAnterior = nullptr, *BSiguiente = nullptr, *BAyuda = nullptr, *BCerrar = nullptr;
};

class TFormAsistenteImportarDatos : public TAsistenteIntercambio {
  Q_OBJECT
 public:
  explicit TFormAsistenteImportarDatos(QWidget* dueno);

 protected:
  void MostrarPagina2() override;
  void AlCerrar() override;
};

class TFormAsistenteExportar : public TAsistenteIntercambio {
  Q_OBJECT
 public:
  explicit TFormAsistenteExportar(QWidget* dueno);

 protected:
  void MostrarPagina2() override;
};

// The look every wizard shares: its light blue ground, and the band at the
// bottom holding its buttons (platform/widgets/banda_degradada.h).
void PintaFondoAsistente(QWidget& asistente);
// A button of the band: its name, caption, the member that keeps it and
// what its click does.
struct BotonAsistente {
  const char* nombre;
  const char* texto;
  QPushButton*& boton;
  std::function<void()> clic;
};
// The band (Draw3Dbajo) with the wizard's title (LTitulo) and its buttons.
QFrame* BandaConBotones(QDialog& asistente, const char* titulo, std::initializer_list<BotonAsistente> botones);
// A wizard shown by the program stands centred on its screen.
void CentraAlMostrar(QDialog& asistente, const QShowEvent& evento);

// The import wizard's item of "IES 2000", whose Tag survives Cerrar.
inline constexpr int kItemLumbrateImportar = 6;
// The item "FET (.fet)" of each wizard.
int ItemFetImportar();
int ItemFetExportar();

}  // namespace exchange

// The import wizard while the import command runs it, else null.
extern QPointer<exchange::TFormAsistenteImportarDatos> FormAsistenteImportarDatos;
// The export wizard while the export command runs it, else null.
extern QPointer<exchange::TFormAsistenteExportar> FormAsistenteExportar;
