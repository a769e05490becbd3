#include "shell/barras.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>
#include <array>

namespace {

constexpr QStyle::StandardPixmap kSinIcono = QStyle::SP_CustomBase;

constexpr DefBoton kBotones[] = {
    {kPanelSBAbrir, "SpeedButton4", "Nuevo horario", "Nuevo horario", QStyle::SP_FileIcon, "Nuevo"},
    {kPanelSBAbrir, "SpeedButton8", "Abrir horario", "Abrir horario", QStyle::SP_DialogOpenButton, "Abrir"},
    {kPanelSBGuardar, "SpeedButton3", "Salvar horario", "Salvar horario", QStyle::SP_DialogSaveButton, "Salvar"},
    {kPanelSBGuardar, "SpeedButton5", "Solución nueva", "Solución nueva", kSinIcono, "Sol."},
    {kPanelSBGuardar, "SpeedButton9", "Imprimir", "Imprimir", kSinIcono, "Impr."},
    {kPanelSBGuardar, "SpeedButtonDeshacer", "Deshacer", "Deshace el último cambio", QStyle::SP_ArrowBack, "Desh."},
    {kPanelSBGuardar, "SpeedButtonRehacer", "Rehacer", "Rehace el último cambio deshecho", QStyle::SP_ArrowForward,
     "Reh."},
    {kPanelSBGuardar, "SBLayout1", "Ver Datos y Solución", "Ver Datos y Solución", kSinIcono, "D/S"},
    {kPanelSBGuardar, "SBLayout2", "Ver solo Datos", "Ver solo Datos", kSinIcono, "D"},
    {kPanelSBGuardar, "SBLayout3", "Ver solo Solución", "Ver solo Solución", kSinIcono, "S"},
    {kPanelSBDatos, "SpeedButtonCorta", "Cortar", "Cortar", kSinIcono, "Cort."},
    {kPanelSBDatos, "SpeedButtonCopia", "Copiar", "Copiar", kSinIcono, "Copi."},
    {kPanelSBDatos, "SpeedButtonPega", "Pegar", "Pegar", kSinIcono, "Peg."},
    {kPanelSBDatos, "SpeedButtonBusca", "Buscar", "Buscar y/o reemplazar", kSinIcono, "Busc."},
    {kPanelSBDatos, "SpeedButtonFiltro", "Filtrar", "Filtrar", kSinIcono, "Filt."},
    {kPanelSBSoluc, "SpeedButtonCopiar", "Copiar sesión", "Copiar", kSinIcono, "Copi."},
    {kPanelSBSoluc, "SpeedButtonQuitar", "Quitar sesión (cortar)", "Quitar(cortar)|", kSinIcono, "Quit."},
    {kPanelSBSoluc, "SpeedButtonPoner", "Poner sesión(Pegar)", "Poner(Pegar)", kSinIcono, "Pon."},
    {kPanelSBSoluc, "SpeedButtonConfCelda", "Configurar celda", "Configurar celda", kSinIcono, "Celda"},
    {kPanelSBSoluc, "SpeedButtonEditar", "Editar sesión", "Editar", kSinIcono, "Edit."},
    {kPanelSBSoluc, "SpeedButtonFijar", "Fijar sesión", "Fijar sesión", kSinIcono, "Fij."},
    {kPanelSBSoluc, "SpeedButtonfijartodo", "Fijar todo", "Fijar todo", kSinIcono, "F.T"},
    {kPanelSBSoluc, "SpeedButtonFijarhorario", "Fijar horario completo", "Fijar horario completo", kSinIcono, "F.H"},
    {kPanelSBSoluc, "SpeedButtonMarcar", "Marcar sesión", "Marcar", kSinIcono, "Marc"},
    {kPanelSBSoluc, "SpeedButtonMarcartodo", "Marcar todo", "Marcar todo", kSinIcono, "M.T"},
    {kPanelSBSoluc, "SpeedButtonPermutar", "Permutar", "Permutar", kSinIcono, "Perm"},
    {kPanelSBSoluc, "SpeedButtonIntercambiar", "Intercambiar", "Intercambiar", kSinIcono, "Int."},
    {kPanelSBSoluc, "SpeedButtonCopiaClip", "Copiar",
     "Copiar horarios en el prortapapeles de Windows", kSinIcono, "Clip"},
};

constexpr const char* kNombresPaneles[kPanelesBarra] = {"PanelSBAbrir", "PanelSBGuardar", "PanelSBDatos",
                                                         "PanelSBSoluc"};

constexpr int kTamanos[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

constexpr int kAnchoComboFuente = 150;
constexpr int kAnchoComboTamano = 50;

QToolButton* CreaBoton(const DefBoton& def, QWidget* panel) {
  auto* boton = new QToolButton(panel);
  boton->setObjectName(QString::fromUtf8(def.nombre));
  boton->setToolTip(QString::fromUtf8(def.pista));
  boton->setStatusTip(QString::fromUtf8(def.textoEstado));
  boton->setText(QString::fromUtf8(def.textoGlifo));
  boton->setAutoRaise(true);
  boton->setFixedSize(kLadoBoton, kLadoBoton);
  if (def.glifo != kSinIcono) {
    const QIcon icono = panel->style()->standardIcon(def.glifo);
    if (!icono.isNull()) boton->setIcon(icono);
  }
  return boton;
}

QFrame* CreaPanel(PanelBarra cual, QWidget* padre) {
  auto* panel = new QFrame(padre);
  panel->setObjectName(QString::fromUtf8(kNombresPaneles[cual]));
  panel->setFixedHeight(kAltoPanelBotones);
  auto* fila = new QHBoxLayout(panel);
  fila->setContentsMargins(0, 0, 0, 0);
  fila->setSpacing(0);
  panel->setVisible(cual == kPanelSBAbrir);
  return panel;
}

// The data panel's own controls after its buttons: Sincro and the grid font.
void CreaControlesDatos(BarraInicio& barra) {
  QFrame* panel = barra.paneles[kPanelSBDatos];
  barra.CBSincro = new QCheckBox(QStringLiteral("Sincro"), panel);
  barra.CBSincro->setObjectName(QStringLiteral("CBSincro"));

  barra.OvcFontComboBox = new QFontComboBox(panel);
  barra.OvcFontComboBox->setObjectName(QStringLiteral("OvcFontComboBox"));
  barra.OvcFontComboBox->setToolTip(QStringLiteral("Fuentes"));
  barra.OvcFontComboBox->setStatusTip(QStringLiteral("Seleccionar fuente"));
  barra.OvcFontComboBox->setFixedWidth(kAnchoComboFuente);

  barra.OvcComboSizeFontBox = new QComboBox(panel);
  barra.OvcComboSizeFontBox->setObjectName(QStringLiteral("OvcComboSizeFontBox"));
  barra.OvcComboSizeFontBox->setToolTip(QStringLiteral("Tamaño"));
  barra.OvcComboSizeFontBox->setStatusTip(QStringLiteral("Seleccionar tamaño de fuente"));
  barra.OvcComboSizeFontBox->setEditable(true);
  barra.OvcComboSizeFontBox->setInsertPolicy(QComboBox::NoInsert);
  barra.OvcComboSizeFontBox->setFixedWidth(kAnchoComboTamano);
  for (int tamano : kTamanos) barra.OvcComboSizeFontBox->addItem(QString::number(tamano));

  for (QWidget* control : {static_cast<QWidget*>(barra.CBSincro), static_cast<QWidget*>(barra.OvcFontComboBox),
                           static_cast<QWidget*>(barra.OvcComboSizeFontBox)})
    panel->layout()->addWidget(control);
}

QLabel* CreaPanelEstado(QStatusBar* barra, const char* nombre, int ancho) {
  auto* panel = new QLabel(barra);
  panel->setObjectName(QString::fromUtf8(nombre));
  panel->setFixedWidth(ancho);
  barra->addWidget(panel);
  return panel;
}

}  // namespace

std::span<const DefBoton> BotonesBarra() { return kBotones; }

const char* NombrePanelBarra(PanelBarra panel) { return kNombresPaneles[panel]; }

std::span<const int> TamanosFuente() { return kTamanos; }

BarraInicio CreaSpeedBarInicio(QWidget* padre) {
  BarraInicio barra;
  barra.SpeedBarInicio = new QFrame(padre);
  barra.SpeedBarInicio->setObjectName(QStringLiteral("SpeedBarInicio"));
  barra.SpeedBarInicio->setFixedHeight(kAltoSpeedBarInicio);
  auto* fila = new QHBoxLayout(barra.SpeedBarInicio);
  fila->setContentsMargins(1, 1, 1, 1);
  fila->setSpacing(0);
  for (int i = 0; i < kPanelesBarra; ++i) {
    barra.paneles[i] = CreaPanel(static_cast<PanelBarra>(i), barra.SpeedBarInicio);
    fila->addWidget(barra.paneles[i]);
  }
  fila->addStretch(1);
  for (const DefBoton& def : kBotones) {
    QFrame* panel = barra.paneles[def.panel];
    panel->layout()->addWidget(CreaBoton(def, panel));
  }
  CreaControlesDatos(barra);
  return barra;
}

BarraEstado CreaStatusLine(QMainWindow* ventana) {
  BarraEstado estado;
  estado.StatusLine = new QStatusBar(ventana);
  estado.StatusLine->setObjectName(QStringLiteral("StatusLine"));
  estado.StatusLine->setSizeGripEnabled(false);
  estado.texto = CreaPanelEstado(estado.StatusLine, "StatusLineTexto", kAnchoEstadoTexto);

  estado.OvcMeter1 = new QProgressBar(estado.StatusLine);
  estado.OvcMeter1->setObjectName(QStringLiteral("OvcMeter1"));
  estado.OvcMeter1->setFixedWidth(kAnchoEstadoMedidor);
  estado.OvcMeter1->setRange(0, 100);
  estado.OvcMeter1->setValue(0);
  estado.OvcMeter1->setTextVisible(false);
  estado.StatusLine->addWidget(estado.OvcMeter1);

  estado.aviso = CreaPanelEstado(estado.StatusLine, "StatusLineAviso", kAnchoEstadoAviso);
  QFont negrita = estado.aviso->font();
  negrita.setBold(true);
  estado.aviso->setFont(negrita);
  QPalette rojo = estado.aviso->palette();
  rojo.setColor(QPalette::WindowText, Qt::red);
  estado.aviso->setPalette(rojo);

  ventana->setStatusBar(estado.StatusLine);
  return estado;
}
