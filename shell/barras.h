// The main window's tool strip and status bar, as widgets.
//
// The tool strip SpeedBarInicio holds four button panels side by side; which
// of them shows tells which frame is active (the data frame shows
// PanelSBDatos, a solution frame PanelSBSoluc). Every button carries its
// name as objectName, its short hint as tooltip and its long hint as status
// tip, and shows a picture of the Adwaita icon theme that the program
// carries in its resources (shell/iconos), so that it looks the same on any
// desktop; it shows no text. The status bar StatusLine has three fixed panels: a text, the progress
// meter OvcMeter1 and a red bold text. This unit only builds and describes
// the widgets; what the buttons do is connected by paneles.
// GUI thread only; every widget belongs to the parent it is built in.
#pragma once

#include <span>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QIcon;
class QLabel;
class QMainWindow;
class QProgressBar;
class QStatusBar;
class QToolButton;
class QWidget;

inline constexpr int kAltoSpeedBarInicio = 38;
inline constexpr int kAltoPanelBotones = 36;  // the button panels inside the strip
inline constexpr int kLadoBoton = 35;
inline constexpr int kLadoIcono = 24;
inline constexpr int kAnchoEstadoTexto = 250;
inline constexpr int kAnchoEstadoMedidor = 100;
inline constexpr int kAnchoEstadoAviso = 50;

enum PanelBarra { kPanelSBAbrir, kPanelSBGuardar, kPanelSBDatos, kPanelSBSoluc, kPanelesBarra };

// One button of the strip.
struct DefBoton {
  PanelBarra panel;
  const char* nombre;
  const char* pista;        // tooltip
  const char* textoEstado;  // status tip
  const char* icono;        // the icon's name in the theme, as shell/iconos holds it
};

// The buttons in strip order, panel by panel.
std::span<const DefBoton> BotonesBarra();
// The strip's icon of that name, at every size shipped (24 and 48 pixels);
// a null icon when the program carries no such picture.
QIcon IconoBarra(const char* nombre);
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
