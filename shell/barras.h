// The main window's tool strip and status bar, as widgets.
//
// The tool strip SpeedBarInicio holds four button panels side by side; which
// of them shows tells which frame is active (the data frame shows
// PanelSBDatos, a solution frame PanelSBSoluc). Every button carries its
// name as objectName, its short hint as tooltip and its long hint as status
// tip. The status bar StatusLine has three fixed panels: a text, the progress
// meter OvcMeter1 and a red bold text. This unit only builds and describes
// the widgets; what the buttons do is connected by paneles.
// GUI thread only; every widget belongs to the parent it is built in.
#pragma once

#include <QStyle>
#include <span>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QMainWindow;
class QProgressBar;
class QStatusBar;
class QToolButton;
class QWidget;

inline constexpr int kAltoSpeedBarInicio = 38;
inline constexpr int kAltoPanelBotones = 36;  // the button panels inside the strip
inline constexpr int kLadoBoton = 35;
inline constexpr int kAnchoEstadoTexto = 250;
inline constexpr int kAnchoEstadoMedidor = 100;
inline constexpr int kAnchoEstadoAviso = 50;

enum PanelBarra { kPanelSBAbrir, kPanelSBGuardar, kPanelSBDatos, kPanelSBSoluc, kPanelesBarra };

// One button of the strip. glifo: the picture (a standard icon of the style);
// textoGlifo: what the button shows where the style has no such icon.
struct DefBoton {
  PanelBarra panel;
  const char* nombre;
  const char* pista;        // tooltip
  const char* textoEstado;  // status tip
  QStyle::StandardPixmap glifo;
  const char* textoGlifo;
};

// The buttons in strip order, panel by panel.
std::span<const DefBoton> BotonesBarra();
// The objectNames of the four panels, indexed by PanelBarra.
const char* NombrePanelBarra(PanelBarra panel);
// The sizes the size combo offers.
std::span<const int> TamanosFuente();

struct BarraInicio {
  QFrame* SpeedBarInicio = nullptr;
  QFrame* paneles[kPanelesBarra] = {};
  QCheckBox* CBSincro = nullptr;
  QFontComboBox* OvcFontComboBox = nullptr;
  QComboBox* OvcComboSizeFontBox = nullptr;
};

// Builds the strip in padre: only PanelSBAbrir shows.
BarraInicio CreaSpeedBarInicio(QWidget* padre);

struct BarraEstado {
  QStatusBar* StatusLine = nullptr;
  QLabel* texto = nullptr;       // panel 0: hints and progress texts
  QProgressBar* OvcMeter1 = nullptr;  // panel 1
  QLabel* aviso = nullptr;       // panel 2: red bold text
};

// Builds StatusLine and makes it the window's status bar.
BarraEstado CreaStatusLine(QMainWindow* ventana);
