// The main window's tool strip, panels, splitters and status bar, and the
// commands that act on them.
//
// The client area holds the data frame in PanelDat over the docked solution
// frame in PanelSol (splitter SplitHor), and the side windows in PanelInfo
// at the right (splitter SplitVert), which scrolls a window taller than it. The heights and widths the user sets
// are kept in gAltoPanelSol, gAltoPanelSolUsuario and gAnchoPanelInfo. While
// errors are listed (gHayErrores) the solution panel is kept closed so that
// the data frame shows its errors list, "Ver solo Solución" is refused, and
// the user's own height is remembered until the list closes.
// Guarantees: the panel sizes set here are exact, in pixels, whatever the
// window's size (the data panel takes what is left); every command that needs
// a frame does nothing when the frame does not exist. The toolbar commands
// of the solution frame and the grid font act on the current solution frame
// MarcoSoluc and the data frame MarcoDatos.
// Expects: built once by the main window on itself, on the GUI thread; the
// window outlives it. The main window connects the buttons whose commands are
// its own (Boton) and docks the frames into PanelDat and PanelSol.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontComboBox>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <functional>

#include "shell/barras.h"

class QMainWindow;
class TMarcoSolucBase;
struct Fuente;

// The toolkit's font of a core font value, and back. FijaFuente keeps the
// colour and leaves the value as it was for a face name that does not fit.
QFont QFontDe(const Fuente& fuente);
void FijaFuente(Fuente& fuente, const QFont& qfont);
// The size text of the size combo: a decimal number ended by the first
// non-digit; 0 when it starts with none. Sizes beyond the largest a font may
// have are brought down to it.
int LeeTamanoFuente(const QString& texto);

class TPaneles : public QObject {
  Q_OBJECT
 public:
  // marcoSolucAbierto: the main window's ten slot flags, 1 while slot i
  // holds an open solution frame; null when there are none.
  TPaneles(QMainWindow* ventana, const int* marcoSolucAbierto);
  ~TPaneles() override;
  TPaneles(const TPaneles&) = delete;
  TPaneles& operator=(const TPaneles&) = delete;

  // The tool strip and its four panels.
  QFrame* SpeedBarInicio = nullptr;
  QFrame* PanelSBAbrir = nullptr;
  QFrame* PanelSBGuardar = nullptr;
  QFrame* PanelSBDatos = nullptr;
  QFrame* PanelSBSoluc = nullptr;
  QCheckBox* CBSincro = nullptr;
  QFontComboBox* OvcFontComboBox = nullptr;
  QComboBox* OvcComboSizeFontBox = nullptr;
  // The client area.
  QWidget* Panel1 = nullptr;
  QWidget* PanelDat = nullptr;
  QSplitter* SplitHor = nullptr;
  QWidget* PanelSol = nullptr;
  QSplitter* SplitVert = nullptr;
  QWidget* PanelInfo = nullptr;
  // PanelInfo in the splitter: a side window taller than the panel scrolls
  // in it, instead of making the main window taller than a small screen.
  QScrollArea* PanelInfoDesplazable = nullptr;
  // The status bar and its three panels.
  QStatusBar* StatusLine = nullptr;
  QLabel* TextoEstado = nullptr;
  QProgressBar* OvcMeter1 = nullptr;
  QLabel* AvisoEstado = nullptr;

  // A button of the strip by objectName; null for an unknown name.
  QAbstractButton* Boton(const QString& nombre) const;

  // --- Sizes -------------------------------------------------------------------
  int AltoPanelSol() const;
  void FijaAltoPanelSol(int alto);
  int AnchoPanelInfo() const;
  void FijaAnchoPanelInfo(int ancho);
  // A side window docked in PanelInfo that the panel is too narrow for: the
  // panel opens to the width the window asks, so that no text of it is cut.
  // A wider panel stays as it is.
  void AbrePanelInfoPara(const QWidget& ventana);
  // After the settings are read: CBSincro shows gSincro; once the window
  // shows, PanelInfo takes gAnchoPanelInfo and PanelSol the height the user
  // chose (gAltoPanelSolUsuario, which gAltoPanelSol then holds too). A size
  // that would leave a frame less than a minimum (100 pixels), a stored 0
  // among them, is replaced by the default: the window's width - 500 for
  // PanelInfo, half its height for PanelSol.
  void AplicarTamanosGuardados();
  // The combos show the name and the size of gFuente.
  void MuestraFuenteEnCombos();
  // The text panel of the status bar (hints and progress texts).
  void MuestraPista(const QString& texto);

  // --- Commands ------------------------------------------------------------------
  void LayoutClick(QObject* Sender);
  void MMarcoDatosClick(QObject* Sender = nullptr);
  void SplitHorMoved(QObject* Sender = nullptr);
  void SplitVertMoved(QObject* Sender = nullptr);
  void AjustarPanelSol();
  void AplicarFuente();
  void OvcFontComboBoxChange(QObject* Sender = nullptr);
  void OvcComboSizeFontBoxChange(QObject* Sender = nullptr);
  void MFuenteClick(QObject* Sender = nullptr);
  void CBSincroClick(QObject* Sender = nullptr);
  void SincronizarMarcos();
  void PanelSolEnter(QObject* Sender = nullptr);
  void SpeedButtonEditarClick(QObject* Sender = nullptr);
  void SpeedButtonCopiarClick(QObject* Sender = nullptr);
  void SpeedButtonQuitarClick(QObject* Sender = nullptr);
  void SpeedButtonPonerClick(QObject* Sender = nullptr);
  void SpeedButtonFijarClick(QObject* Sender = nullptr);
  void SpeedButtonfijartodoClick(QObject* Sender = nullptr);
  void SpeedButtonFijarhorarioClick(QObject* Sender = nullptr);
  void SpeedButtonMarcarClick(QObject* Sender = nullptr);
  void SpeedButtonMarcartodoClick(QObject* Sender = nullptr);
  void SpeedButtonPermutarClick(QObject* Sender = nullptr);
  void SpeedButtonIntercambiarClick(QObject* Sender = nullptr);
  void ConfigurarceldaClick(QObject* Sender = nullptr);
  void SpeedButtonCopiaClipClick(QObject* Sender = nullptr);

  // The font dialog of MFuenteClick: takes the starting font, returns the
  // chosen one (the starting one when cancelled). Tests replace it.
  std::function<QFont(const QFont& inicial, QWidget* padre)> PideFuente;
  // Writes the open timetable's settings after a cell layout changed.
  std::function<void()> SalvaConfiguracionHorario;

 private:
  using OrdenSoluc = void (TMarcoSolucBase::*)(QObject*);
  // The command of the current solution frame, with the window as sender;
  // nothing when there is none.
  void EnMarcoSoluc(OrdenSoluc orden);
  // The first on a timetable page, the second on a list page.
  void EnMarcoSolucPorPagina(OrdenSoluc enHorario, OrdenSoluc enLista);
  void CreaAreaCliente();
  void ConectaOrdenes();
  bool HayMarcoFlotante() const;
  void FijaAltoPanelSolRecordado(int alto);
  void AlCambiarFoco(QWidget* antes, QWidget* ahora);

  QMainWindow* ventana_;
  const int* marcoSolucAbierto_;
};
