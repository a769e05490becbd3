/*
 * Builds the main window's tool strip and status bar from constant tables and hands back plain
 * structs of pointers to the widgets. CreaSpeedBarInicio lays out the empty panels first, then
 * sends each row of kBotones to the panel it names, and finally appends the check box and the two
 * font combos to the data panel; that order fixes what stands left of what. IconoBarra supplies
 * the pictures from the compiled-in resources and registers them on first use. CreaStatusLine
 * works alone and shares only the namespace's label helper and the header's sizes.
 */
#include "shell/barras.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
#include <array>

// The icons live in a static library: the resource is registered by hand,
// once, before the first icon is looked up (outside any namespace, as
// Qt's macro requires).
static void IniciaIconos() {
  // A function-local static runs its initializer once, so IconoBarra can call this for every icon
  // at no further cost.
  static const bool iniciados = [] {
    Q_INIT_RESOURCE(iconos);
    return true;
  }();
  (void)iniciados;
}

namespace {

// The sizes shipped of each icon: the strip's own, and the one a scale
// factor above 1 draws from.
constexpr int kLadosIcono[] = {24, 48};

// Within a panel, row order is the left-to-right order on screen, since each button is appended to
// its panel's layout. The second field becomes the objectName, so renaming one breaks any lookup
// by that name. The texts hold UTF-8 accents and must go through fromUtf8.
constexpr DefBoton kBotones[] = {
    {kPanelSBAbrir, "SpeedButton4", "Nuevo horario", "Nuevo horario", "document-new-symbolic"},
    {kPanelSBAbrir, "SpeedButton8", "Abrir horario", "Abrir horario", "document-open-symbolic"},
    {kPanelSBGuardar, "SpeedButton3", "Salvar horario (Ctrl+G)", "Salvar horario", "document-save-symbolic"},
    {kPanelSBGuardar, "SpeedButton5", "Solución nueva", "Solución nueva", "window-new-symbolic"},
    {kPanelSBGuardar, "SpeedButton9", "Imprimir", "Imprimir", "document-print-symbolic"},
    {kPanelSBGuardar, "SpeedButtonDeshacer", "Deshacer", "Deshace el último cambio", "edit-undo-symbolic"},
    {kPanelSBGuardar, "SpeedButtonRehacer", "Rehacer", "Rehace el último cambio deshecho", "edit-redo-symbolic"},
    {kPanelSBGuardar, "SBLayout1", "Ver Datos y Solución", "Ver Datos y Solución", "view-dual-symbolic"},
    {kPanelSBGuardar, "SBLayout2", "Ver solo Datos", "Ver solo Datos", "view-list-symbolic"},
    {kPanelSBGuardar, "SBLayout3", "Ver solo Solución", "Ver solo Solución", "view-grid-symbolic"},
    {kPanelSBDatos, "SpeedButtonCorta", "Cortar", "Cortar", "edit-cut-symbolic"},
    {kPanelSBDatos, "SpeedButtonCopia", "Copiar", "Copiar", "edit-copy-symbolic"},
    {kPanelSBDatos, "SpeedButtonPega", "Pegar", "Pegar", "edit-paste-symbolic"},
    {kPanelSBDatos, "SpeedButtonBusca", "Buscar", "Buscar y/o reemplazar", "edit-find-replace-symbolic"},
    {kPanelSBDatos, "SpeedButtonFiltro", "Filtrar", "Filtrar", "view-conceal-symbolic"},
    {kPanelSBSoluc, "SpeedButtonCopiar", "Copiar sesión", "Copiar", "edit-copy-symbolic"},
    {kPanelSBSoluc, "SpeedButtonQuitar", "Quitar sesión (cortar)", "Quitar(cortar)|", "edit-cut-symbolic"},
    {kPanelSBSoluc, "SpeedButtonPoner", "Poner sesión(Pegar)", "Poner(Pegar)", "edit-paste-symbolic"},
    {kPanelSBSoluc, "SpeedButtonConfCelda", "Configurar celda", "Configurar celda", "emblem-system-symbolic"},
    {kPanelSBSoluc, "SpeedButtonEditar", "Editar sesión", "Editar", "document-edit-symbolic"},
    {kPanelSBSoluc, "SpeedButtonFijar", "Fijar sesión", "Fijar sesión", "view-pin-symbolic"},
    {kPanelSBSoluc, "SpeedButtonfijartodo", "Fijar todo", "Fijar todo", "changes-prevent-symbolic"},
    {kPanelSBSoluc, "SpeedButtonFijarhorario", "Fijar horario completo", "Fijar horario completo",
     "x-office-calendar-symbolic"},
    {kPanelSBSoluc, "SpeedButtonMarcar", "Marcar sesión", "Marcar", "starred-symbolic"},
    {kPanelSBSoluc, "SpeedButtonMarcartodo", "Marcar todo", "Marcar todo", "edit-select-all-symbolic"},
    {kPanelSBSoluc, "SpeedButtonPermutar", "Permutar", "Permutar", "media-playlist-shuffle-symbolic"},
    {kPanelSBSoluc, "SpeedButtonIntercambiar", "Intercambiar", "Intercambiar", "object-flip-horizontal-symbolic"},
    {kPanelSBSoluc, "SpeedButtonCopiaClip", "Copiar horarios al portapapeles",
     "Copiar horarios en el prortapapeles de Windows", "x-office-spreadsheet-symbolic"},
};

// Indexed by PanelBarra, so the order must follow the enum. A surplus name does not compile, but a
// missing one leaves a null pointer at the end.
constexpr const char* kNombresPaneles[kPanelesBarra] = {"PanelSBAbrir", "PanelSBGuardar", "PanelSBDatos",
                                                         "PanelSBSoluc"};

constexpr int kTamanos[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// A minimum: the font combo grows beyond it when its size hint is wider. The size combo's width
// below is exact.
constexpr int kAnchoComboFuente = 150;
constexpr int kAnchoComboTamano = 50;

// The button is returned without a place: the caller adds it to the panel's layout. def's strings
// are copied into QStrings here.
QToolButton* CreaBoton(const DefBoton& def, QWidget* panel) {
  auto* boton = new QToolButton(panel);
  boton->setObjectName(QString::fromUtf8(def.nombre));
  boton->setToolTip(QString::fromUtf8(def.pista));
  boton->setStatusTip(QString::fromUtf8(def.textoEstado));
  // The picture is the caption (the button has no text to translate); a
  // screen reader reads the hint.
  boton->setAccessibleName(boton->toolTip());
  boton->setAutoRaise(true);
  // 35 pixels fit the 36 of the panel's height, and the 24-pixel icon leaves about 5 on each side.
  boton->setFixedSize(kLadoBoton, kLadoBoton);
  boton->setIconSize(QSize(kLadoIcono, kLadoIcono));
  boton->setIcon(IconoBarra(def.icono));
  return boton;
}

// Makes one empty panel with a horizontal layout already installed; the later steps reach it
// through panel->layout(), which would be null without it. cual indexes kNombresPaneles, so it
// must be below kPanelesBarra.
QFrame* CreaPanel(PanelBarra cual, QWidget* padre) {
  auto* panel = new QFrame(padre);
  panel->setObjectName(QString::fromUtf8(kNombresPaneles[cual]));
  panel->setFixedHeight(kAltoPanelBotones);
  auto* fila = new QHBoxLayout(panel);
  fila->setContentsMargins(0, 0, 0, 0);
  fila->setSpacing(0);
  // An explicit hide outlasts the showing of the strip: the other panels stay hidden until
  // something shows them by name.
  panel->setVisible(cual == kPanelSBAbrir);
  return panel;
}

// The data panel's own controls after its buttons: Sincro and the grid font.
void CreaControlesDatos(BarraInicio& barra) {
  // The panel must already exist and hold its buttons, because addWidget below only appends.
  QFrame* panel = barra.paneles[kPanelSBDatos];
  barra.CBSincro = new QCheckBox(QStringLiteral("Sincro"), panel);
  barra.CBSincro->setObjectName(QStringLiteral("CBSincro"));

  barra.OvcFontComboBox = new QFontComboBox(panel);
  barra.OvcFontComboBox->setObjectName(QStringLiteral("OvcFontComboBox"));
  barra.OvcFontComboBox->setToolTip(QStringLiteral("Fuentes"));
  barra.OvcFontComboBox->setStatusTip(QStringLiteral("Seleccionar fuente"));
  // Wide enough for the names the style expects it to show whole.
  barra.OvcFontComboBox->setFixedWidth(std::max(kAnchoComboFuente, barra.OvcFontComboBox->sizeHint().width()));

  barra.OvcComboSizeFontBox = new QComboBox(panel);
  barra.OvcComboSizeFontBox->setObjectName(QStringLiteral("OvcComboSizeFontBox"));
  barra.OvcComboSizeFontBox->setToolTip(QStringLiteral("Tamaño"));
  barra.OvcComboSizeFontBox->setStatusTip(QStringLiteral("Seleccionar tamaño de fuente"));
  barra.OvcComboSizeFontBox->setEditable(true);
  // The combo is editable, so a size outside kTamanos can be typed; NoInsert keeps such a size
  // from being added to the list.
  barra.OvcComboSizeFontBox->setInsertPolicy(QComboBox::NoInsert);
  barra.OvcComboSizeFontBox->setFixedWidth(kAnchoComboTamano);
  for (int tamano : kTamanos) barra.OvcComboSizeFontBox->addItem(QString::number(tamano));

  // The casts give the braced list a single element type, without which the loop would not
  // compile. Its order is the order on screen.
  for (QWidget* control : {static_cast<QWidget*>(barra.CBSincro), static_cast<QWidget*>(barra.OvcFontComboBox),
                           static_cast<QWidget*>(barra.OvcComboSizeFontBox)})
    panel->layout()->addWidget(control);
}

// addWidget places labels from left to right in call order, in the part of the bar that a
// temporary showMessage text covers.
QLabel* CreaPanelEstado(QStatusBar* barra, const char* nombre, int ancho) {
  auto* panel = new QLabel(barra);
  panel->setObjectName(QString::fromUtf8(nombre));
  panel->setFixedWidth(ancho);
  barra->addWidget(panel);
  return panel;
}

}  // namespace

// The span views a constant static array, so it stays valid for the whole run.
std::span<const DefBoton> BotonesBarra() { return kBotones; }

// "document-new-symbolic" is looked up as ":/iconos/24/document-new-symbolic.png" and again under
// 48. Testing for the file first means a name with no picture adds nothing and the icon stays
// null.
QIcon IconoBarra(const char* nombre) {
  // Must come before QFile::exists, which finds nothing under ":/iconos" until the resource is
  // registered.
  IniciaIconos();
  QIcon icono;
  for (const int lado : kLadosIcono) {
    const QString archivo = QStringLiteral(":/iconos/%1/%2.png").arg(lado).arg(QString::fromUtf8(nombre));
    if (QFile::exists(archivo)) icono.addFile(archivo, QSize(lado, lado));
  }
  return icono;
}

// No range check: kPanelesBarra itself is a count, not a valid argument.
const char* NombrePanelBarra(PanelBarra panel) { return kNombresPaneles[panel]; }

std::span<const int> TamanosFuente() { return kTamanos; }

BarraInicio CreaSpeedBarInicio(QWidget* padre) {
  BarraInicio barra;
  barra.SpeedBarInicio = new QFrame(padre);
  barra.SpeedBarInicio->setObjectName(QStringLiteral("SpeedBarInicio"));
  barra.SpeedBarInicio->setFixedHeight(kAltoSpeedBarInicio);
  auto* fila = new QHBoxLayout(barra.SpeedBarInicio);
  // One pixel above and below: 38 - 2 leaves the 36 of kAltoPanelBotones.
  fila->setContentsMargins(1, 1, 1, 1);
  fila->setSpacing(0);
  for (int i = 0; i < kPanelesBarra; ++i) {
    barra.paneles[i] = CreaPanel(static_cast<PanelBarra>(i), barra.SpeedBarInicio);
    fila->addWidget(barra.paneles[i]);
  }
  // The stretch takes the spare width, so the visible panels stay packed to the left.
  fila->addStretch(1);
  for (const DefBoton& def : kBotones) {
    QFrame* panel = barra.paneles[def.panel];
    panel->layout()->addWidget(CreaBoton(def, panel));
  }
  // Runs after the button loop so that these controls stand to the right of SpeedButtonFiltro.
  CreaControlesDatos(barra);
  return barra;
}

// The creation order text, meter, notice is the order of the panels on the bar.
BarraEstado CreaStatusLine(QMainWindow* ventana) {
  BarraEstado estado;
  estado.StatusLine = new QStatusBar(ventana);
  estado.StatusLine->setObjectName(QStringLiteral("StatusLine"));
  estado.StatusLine->setSizeGripEnabled(false);
  estado.texto = CreaPanelEstado(estado.StatusLine, "StatusLineTexto", kAnchoEstadoTexto);

  estado.OvcMeter1 = new QProgressBar(estado.StatusLine);
  estado.OvcMeter1->setObjectName(QStringLiteral("OvcMeter1"));
  estado.OvcMeter1->setFixedWidth(kAnchoEstadoMedidor);
  // The meter's values are therefore percentages, from 0 to 100.
  estado.OvcMeter1->setRange(0, 100);
  estado.OvcMeter1->setValue(0);
  estado.OvcMeter1->setTextVisible(false);
  estado.StatusLine->addWidget(estado.OvcMeter1);

  estado.aviso = CreaPanelEstado(estado.StatusLine, "StatusLineAviso", kAnchoEstadoAviso);
  // Font and palette are copied from the label and changed in one property each, so the rest keeps
  // the style's look.
  QFont negrita = estado.aviso->font();
  negrita.setBold(true);
  estado.aviso->setFont(negrita);
  QPalette rojo = estado.aviso->palette();
  rojo.setColor(QPalette::WindowText, Qt::red);
  estado.aviso->setPalette(rojo);

  // The window takes ownership and discards any status bar it had, so a second call would leave
  // the pointers of an earlier BarraEstado dangling.
  ventana->setStatusBar(estado.StatusLine);
  return estado;
}
