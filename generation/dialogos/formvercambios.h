// The change review dialog TFormVerCambios ("Cambios") and MuestraCambios.
//
// The review shows a proposed change before it is made: in mode 2 the
// combinations the advanced search stored, one at a time, with their
// valuation and their moves; in mode 1 the manual change of a solution frame
// (row 200) with the messages of its trial placement. Every teacher, group
// and room the change touches gets a mini timetable of its week as the
// change would leave it, painted from what vercambios.h computes.
//
// The caller creates the dialog (owner of its choice), stores it in
// FormVerCambios and calls MuestraCambios, which shows it modally, frees it
// and sets FormVerCambios to null. Results: "&Poner" gives -index of the
// combination shown in mode 2 and 200 in mode 1; "&No poner" and the close
// box 2; "&Alto" 3; "Poner desplazadas (&Generar)" 6.
//
// Expects: a QApplication, the GUI thread, an allocated engine model.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "generation/vercambios.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTabWidget;

// Geometry of every mini timetable, in pixels.
struct GeometriaRejilla {
  int anchoRejilla, anchoColumna, altoRejilla, altoFila;
  static constexpr int kAnchoPrimeraColumna = 18;
  static constexpr int kAltoPrimeraFila = 16;
  static GeometriaRejilla Actual();
  // The cell (columna, fila) inside the grid; columns and rows count the
  // fixed ones.
  QRect Celda(int columna, int fila) const;
};

// One mini timetable: the week of one teacher, group or room.
class RejillaCambios : public QWidget {
 public:
  RejillaCambios(TipoEntidad tipo, int entidad, const GeometriaRejilla& geometria, QWidget* padre);
  TipoEntidad Tipo() const { return tipo_; }
  int Entidad() const { return entidad_; }
  // 1000 + teacher, 2000 + group, 3000 + room.
  int Tag() const;

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  TipoEntidad tipo_;
  int entidad_;
  GeometriaRejilla geometria_;
};

class TFormVerCambios : public QDialog {
 public:
  // Modal results of the buttons.
  static constexpr int kResultadoPoner = 1, kResultadoNoPoner = 2, kResultadoAlto = 3,
                       kResultadoDesplazadas = 6;

  explicit TFormVerCambios(QWidget* propietario = nullptr);

  // The messages and the impossible flag of the trial placement.
  TRevisionCambios revision;

  // Steps of MuestraCambios before the dialog shows: mode, captions, move
  // table headings or message list.
  void Prepara(int modo);
  void Actualiza();
  void MuestraValoracion();
  void FormActivate();
  void FormResize();
  void FormShow();
  void BPrimeraClick();
  void BAnteriorClick();
  void BSiguienteClick();
  void BUltimaClick();
  void BSalvarEstadoClick();
  void PreparaRejilla(RejillaCambios& rejilla, QLabel& titulo) const;

  int Modo() const { return modo_; }
  // The mini timetables of one kind, in list order.
  const std::vector<RejillaCambios*>& Rejillas(TipoEntidad tipo) const {
    return rejillas_[static_cast<std::size_t>(tipo)];
  }

  void reject() override;

 protected:
  void showEvent(QShowEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void Construye();
  QWidget* ConstruyeCabecera();
  QWidget* ConstruyeValoracion();
  QWidget* ConstruyeCuerpo();
  void Muestra(int combinacion);
  void VaciaRejillas();
  void CreaRejillas(TipoEntidad tipo, const GeometriaRejilla& geometria);
  void ColocaRejillas(TipoEntidad tipo);
  void AjustaPanelIzquierdo();

  int modo_ = 2;
  GeometriaRejilla geometria_ = {};
  std::array<std::vector<RejillaCambios*>, 3> rejillas_;
  std::array<std::vector<QLabel*>, 3> titulos_;
  std::array<QScrollArea*, 3> cajas_ = {};
  QString baseCombinaciones_, baseActual_;
  QPushButton *BSalvarEstado = nullptr, *BPoner = nullptr, *BNoPoner = nullptr, *BAlto = nullptr,
              *BPonerDesplazadas = nullptr, *BPrimera = nullptr, *BAnterior = nullptr, *BSiguiente = nullptr,
              *BUltima = nullptr;
  QLabel *LCombinaciones = nullptr, *LActual = nullptr, *LPropuesta = nullptr;
  QTableWidget* StringGridCambios = nullptr;
  QListWidget* ListBox = nullptr;
  QTabWidget* PageControl = nullptr;
  QWidget* panelIzquierdo_ = nullptr;  // the table and the list
};

// The dialog while MuestraCambios may show it, else null.
extern TFormVerCambios* FormVerCambios;

// Shows FormVerCambios in mode 1 or 2 and frees it; 2 when there is none.
int MuestraCambios(int modo);

// The advanced search's review: creates the dialog owned by propietario and
// shows it in mode 2. Meant for the generation dialog's MuestraCambios hook.
int RevisaCombinaciones(QWidget* propietario);

// "Salvar &estado actual": the main window's command, filled at start-up;
// while unset the button stays disabled.
extern std::function<void()> gSalvarEstadoActual;
