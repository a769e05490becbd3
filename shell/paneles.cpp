#include "shell/paneles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <optional>

#include "database/datamod.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "shell/config/configuracion.h"
#include "shell/deshacer.h"
#include "shell/marcos.h"

namespace {

constexpr int kAnchoDivisor = 6;           // SplitHor and SplitVert
constexpr int kAnchoMinPanelInfo = 50;     // narrowest the user may drag PanelInfo
constexpr int kMargenSoloSolucion = 80;    // "Ver solo Solución" leaves this much to the data
constexpr int kMargenAnchoPanelInfo = 500; // PanelInfo leaves this much to the frames
constexpr int kMinimoMarco = 100;          // a frame restored from the settings is never smaller
constexpr int kMinimoPanelInfo = 1;        // the side panel holds no frame: a strip of it is a size

// The solution frame's timetable pages: its edit and copy commands act on
// the selected cell there, and on the current list row elsewhere.
constexpr const char* kPaginasHorario[] = {"TabProfe", "TabProfes", "TabGrupo", "TabGrupos", "TabAula", "TabAulas"};

// Which data page goes with which single-entity page of a solution frame.
struct ParSincro {
  const char* paginaDatos;
  const char* paginaSoluc;
  EntidadSincro entidad;
};
constexpr ParSincro kParesSincro[] = {
    {"TabProfes", "TabProfe", EntidadSincro::Profe},
    {"TabGrupos", "TabGrupo", EntidadSincro::Grupo},
    {"TabAulas", "TabAula", EntidadSincro::Aula},
};

struct EstiloQt {
  EstiloFuente bit;
  void (QFont::*fija)(bool);
  bool (QFont::*lee)() const;
};
constexpr EstiloQt kEstilos[] = {
    {kNegrita, &QFont::setBold, &QFont::bold},
    {kCursiva, &QFont::setItalic, &QFont::italic},
    {kSubrayada, &QFont::setUnderline, &QFont::underline},
    {kTachada, &QFont::setStrikeOut, &QFont::strikeOut},
};

// The layout buttons: the height of PanelSol from the height below the tool
// strip, or none when the button does nothing now.
struct DisposicionPanel {
  const char* boton;
  std::optional<int> (*altoPanelSol)(int bajoBarra);
};
constexpr DisposicionPanel kDisposiciones[] = {
    {"SBLayout1", [](int bajoBarra) -> std::optional<int> { return bajoBarra / 2; }},
    {"SBLayout2", [](int) -> std::optional<int> { return 0; }},
    {"SBLayout3",
     [](int bajoBarra) -> std::optional<int> {
       if (gHayErrores != 0) return std::nullopt;  // the errors list keeps the data in view
       return bajoBarra - kMargenSoloSolucion;
     }},
};

bool EsPaginaHorario(const QString& pagina) {
  return std::any_of(std::begin(kPaginasHorario), std::end(kPaginasHorario),
                     [&](const char* nombre) { return pagina == QLatin1String(nombre); });
}

bool Contiene(const QWidget* contenedor, const QWidget* w) {
  return w != nullptr && (w == contenedor || contenedor->isAncestorOf(w));
}

// The platform colour value 0x00BBGGRR.
QColor ColorDe(std::int32_t color) {
  const auto v = static_cast<std::uint32_t>(color);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// Font and text colour of one grid, its column titles included.
void PonFuente(QWidget* control, const QFont& qfont, const QColor& color) {
  control->setFont(qfont);
  QPalette paleta = control->palette();
  paleta.setColor(QPalette::Text, color);
  paleta.setColor(QPalette::WindowText, color);
  control->setPalette(paleta);
  auto* tabla = qobject_cast<QTableView*>(control);
  if (tabla == nullptr) return;
  tabla->horizontalHeader()->setFont(qfont);
  tabla->verticalHeader()->setFont(qfont);
}

void PonFuente(const QList<QWidget*>& controles) {
  const QFont qfont = QFontDe(gFuente);
  const QColor color = gFuente.porDefecto ? QApplication::palette().color(QPalette::Text) : ColorDe(gFuente.color);
  for (QWidget* control : controles)
    if (control != nullptr) PonFuente(control, qfont, color);
}

// gFuente as a font of its own, so that one part of it can change: the
// platform's default font first becomes that font, named and sized.
Fuente& FuenteEditable() {
  if (gFuente.porDefecto) FijaFuente(gFuente, QApplication::font());
  return gFuente;
}

QFont DialogoFuente(const QFont& inicial, QWidget* padre) {
  bool aceptada = false;
  return QFontDialog::getFont(&aceptada, inicial, padre);
}

// Keeps Sincronizando raised while a solution frame moves to an entity, so
// that the data frame does not answer the move with one of its own.
class Sincronizando {
 public:
  Sincronizando() {
    if (DataMod != nullptr) DataMod->Sincronizando = 1;
  }
  ~Sincronizando() {
    if (DataMod != nullptr) DataMod->Sincronizando = 0;
  }
  Sincronizando(const Sincronizando&) = delete;
  Sincronizando& operator=(const Sincronizando&) = delete;
};

QWidget* CreaPanel(const char* nombre, QWidget* padre) {
  auto* panel = new QWidget(padre);
  panel->setObjectName(QString::fromUtf8(nombre));
  // The splitters give these panels exactly the sizes set, never the sizes
  // their contents would like.
  panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  auto* capa = new QVBoxLayout(panel);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->setSpacing(0);
  return panel;
}

// A panel's frameless holder that scrolls it once it is shorter than its
// contents need, and lets it fill the holder otherwise.
QScrollArea* CreaDesplazable(const char* nombre, QWidget* padre) {
  auto* desplazable = new QScrollArea(padre);
  desplazable->setObjectName(QString::fromUtf8(nombre));
  desplazable->setFrameShape(QFrame::NoFrame);
  desplazable->setWidgetResizable(true);
  desplazable->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  return desplazable;
}

QSplitter* CreaDivisor(const char* nombre, Qt::Orientation orientacion, QWidget* padre) {
  auto* divisor = new QSplitter(orientacion, padre);
  divisor->setObjectName(QString::fromUtf8(nombre));
  divisor->setHandleWidth(kAnchoDivisor);
  divisor->setChildrenCollapsible(false);
  return divisor;
}

// The size of the last widget of a splitter; the first takes what is left.
int TamanoUltimo(const QSplitter* divisor) { return divisor->sizes().value(1); }

// The room of a splitter's two panels: what it has once laid out, else
// what the window has.
int Disponible(const QSplitter* divisor, int ventana) {
  const QList<int> tamanos = divisor->sizes();
  const int total = tamanos.value(0) + tamanos.value(1);
  return total > 0 ? total : ventana;
}

// A stored size of a splitter's last panel, when it is at least minimo and
// leaves the first panel at least kMinimoMarco; otherwise the default.
int TamanoRestaurado(int guardado, int disponible, int minimo, int defecto) {
  if (guardado < minimo || guardado > disponible - kMinimoMarco) return defecto;
  return guardado;
}

void FijaTamanoUltimo(QSplitter* divisor, int tamano) {
  const QList<int> actuales = divisor->sizes();
  const int total = actuales.value(0) + actuales.value(1);
  const int ultimo = std::max(tamano, 0);
  divisor->setSizes({std::max(total - ultimo, 0), ultimo});
}

}  // namespace

QFont QFontDe(const Fuente& fuente) {
  if (fuente.porDefecto) return QApplication::font();
  QFont qfont(DeCp1252(fuente.nombre));
  if (fuente.puntos > 0) qfont.setPointSize(fuente.puntos);
  for (const EstiloQt& estilo : kEstilos) (qfont.*estilo.fija)((fuente.estilo & estilo.bit) != 0);
  return qfont;
}

void FijaFuente(Fuente& fuente, const QFont& qfont) {
  const std::string nombre = ACp1252(qfont.family());
  if (nombre.empty() || nombre.size() >= kLongNombreFuente) return;
  // A font given in pixels has no point size of its own: the one it shows at.
  const int puntos = qfont.pointSize() > 0 ? qfont.pointSize() : QFontInfo(qfont).pointSize();
  fuente.porDefecto = false;
  std::memset(fuente.nombre, 0, sizeof fuente.nombre);
  std::memcpy(fuente.nombre, nombre.data(), nombre.size());
  fuente.puntos = std::clamp(puntos, 1, kMaxPuntosFuente);
  fuente.estilo = 0;
  for (const EstiloQt& estilo : kEstilos)
    if ((qfont.*estilo.lee)()) fuente.estilo |= estilo.bit;
}

int LeeTamanoFuente(const QString& texto) {
  int tamano = 0;
  for (const QChar c : texto) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    tamano = std::min(tamano * 10 + (c.unicode() - '0'), kMaxPuntosFuente);
  }
  return tamano;
}

TPaneles::TPaneles(QMainWindow* ventana, const int* marcoSolucAbierto)
    : ventana_(ventana), marcoSolucAbierto_(marcoSolucAbierto) {
  PideFuente = DialogoFuente;
  SalvaConfiguracionHorario = [this] {
    gSincro = CBSincro->isChecked() ? 1 : 0;
    SalvarConfiguracion(kConfigHorario);
  };
  CreaAreaCliente();
  const BarraEstado estado = CreaStatusLine(ventana_);
  StatusLine = estado.StatusLine;
  TextoEstado = estado.texto;
  OvcMeter1 = estado.OvcMeter1;
  AvisoEstado = estado.aviso;
  ConectaOrdenes();
}

TPaneles::~TPaneles() = default;

void TPaneles::CreaAreaCliente() {
  auto* cliente = new QWidget(ventana_);
  cliente->setObjectName(QStringLiteral("AreaCliente"));
  auto* capa = new QVBoxLayout(cliente);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->setSpacing(0);

  const BarraInicio barra = CreaSpeedBarInicio(cliente);
  SpeedBarInicio = barra.SpeedBarInicio;
  PanelSBAbrir = barra.paneles[kPanelSBAbrir];
  PanelSBGuardar = barra.paneles[kPanelSBGuardar];
  PanelSBDatos = barra.paneles[kPanelSBDatos];
  PanelSBSoluc = barra.paneles[kPanelSBSoluc];
  CBSincro = barra.CBSincro;
  OvcFontComboBox = barra.OvcFontComboBox;
  OvcComboSizeFontBox = barra.OvcComboSizeFontBox;
  capa->addWidget(SpeedBarInicio);

  SplitVert = CreaDivisor("SplitVert", Qt::Horizontal, cliente);
  Panel1 = CreaPanel("Panel1", SplitVert);
  SplitHor = CreaDivisor("SplitHor", Qt::Vertical, Panel1);
  Panel1->layout()->addWidget(SplitHor);
  PanelDat = CreaPanel("PanelDat", SplitHor);
  PanelSol = CreaPanel("PanelSol", SplitHor);
  SplitHor->addWidget(PanelDat);
  SplitHor->addWidget(PanelSol);
  PanelInfoDesplazable = CreaDesplazable("PanelInfoDesplazable", SplitVert);
  PanelInfo = CreaPanel("PanelInfo", PanelInfoDesplazable);
  // Inside its holder the panel asks for what its window needs, which the
  // holder gives it by scrolling.
  PanelInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  PanelInfoDesplazable->setWidget(PanelInfo);
  SplitVert->addWidget(Panel1);
  SplitVert->addWidget(PanelInfoDesplazable);
  // The first panel of each splitter takes every change of the window's size.
  for (QSplitter* divisor : {SplitHor, SplitVert}) {
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 0);
  }
  capa->addWidget(SplitVert, 1);
  ventana_->setCentralWidget(cliente);
}

void TPaneles::ConectaOrdenes() {
  using Orden = void (TPaneles::*)(QObject*);
  struct BotonOrden {
    const char* boton;
    Orden orden;
  };
  static constexpr BotonOrden kOrdenes[] = {
      {"SBLayout1", &TPaneles::LayoutClick},
      {"SBLayout2", &TPaneles::LayoutClick},
      {"SBLayout3", &TPaneles::LayoutClick},
      {"SpeedButtonCopiar", &TPaneles::SpeedButtonCopiarClick},
      {"SpeedButtonQuitar", &TPaneles::SpeedButtonQuitarClick},
      {"SpeedButtonPoner", &TPaneles::SpeedButtonPonerClick},
      {"SpeedButtonConfCelda", &TPaneles::ConfigurarceldaClick},
      {"SpeedButtonEditar", &TPaneles::SpeedButtonEditarClick},
      {"SpeedButtonFijar", &TPaneles::SpeedButtonFijarClick},
      {"SpeedButtonfijartodo", &TPaneles::SpeedButtonfijartodoClick},
      {"SpeedButtonFijarhorario", &TPaneles::SpeedButtonFijarhorarioClick},
      {"SpeedButtonMarcar", &TPaneles::SpeedButtonMarcarClick},
      {"SpeedButtonMarcartodo", &TPaneles::SpeedButtonMarcartodoClick},
      {"SpeedButtonPermutar", &TPaneles::SpeedButtonPermutarClick},
      {"SpeedButtonIntercambiar", &TPaneles::SpeedButtonIntercambiarClick},
      {"SpeedButtonCopiaClip", &TPaneles::SpeedButtonCopiaClipClick},
  };
  // What a button's command changes is a step named as its hint names it.
  for (const BotonOrden& o : kOrdenes) {
    QAbstractButton* boton = Boton(QString::fromUtf8(o.boton));
    connect(boton, &QAbstractButton::clicked, this, [this, boton, orden = o.orden] {
      THistoriaCambios* historia = HistoriaCambios();
      if (!historia) return (this->*orden)(boton);
      historia->RegistraOrden(NombreDeOrden(boton->toolTip()), [this, boton, orden] { (this->*orden)(boton); });
    });
  }
  // Only what the user does counts: showing gSincro or gFuente in these
  // controls runs no command.
  connect(CBSincro, &QCheckBox::clicked, this, [this] { CBSincroClick(CBSincro); });
  connect(OvcFontComboBox, &QComboBox::activated, this, [this] { OvcFontComboBoxChange(OvcFontComboBox); });
  connect(OvcComboSizeFontBox, &QComboBox::activated, this,
          [this] { OvcComboSizeFontBoxChange(OvcComboSizeFontBox); });
  connect(OvcComboSizeFontBox->lineEdit(), &QLineEdit::textEdited, this,
          [this] { OvcComboSizeFontBoxChange(OvcComboSizeFontBox); });
  connect(SplitHor, &QSplitter::splitterMoved, this, [this] { SplitHorMoved(SplitHor); });
  connect(SplitVert, &QSplitter::splitterMoved, this, [this] {
    if (AnchoPanelInfo() < kAnchoMinPanelInfo) FijaAnchoPanelInfo(kAnchoMinPanelInfo);
    SplitVertMoved(SplitVert);
  });
  connect(qApp, &QApplication::focusChanged, this, &TPaneles::AlCambiarFoco);
}

QAbstractButton* TPaneles::Boton(const QString& nombre) const {
  return SpeedBarInicio->findChild<QAbstractButton*>(nombre);
}

// --- Sizes -----------------------------------------------------------------------

int TPaneles::AltoPanelSol() const { return TamanoUltimo(SplitHor); }

void TPaneles::FijaAltoPanelSol(int alto) {
  FijaTamanoUltimo(SplitHor, alto);
  PanelSol->update();
}

int TPaneles::AnchoPanelInfo() const { return TamanoUltimo(SplitVert); }

void TPaneles::FijaAnchoPanelInfo(int ancho) {
  FijaTamanoUltimo(SplitVert, ancho);
  PanelInfo->update();
}

void TPaneles::AbrePanelInfoPara(const QWidget& ventana) {
  int ancho = std::max(ventana.sizeHint().width(), ventana.minimumSizeHint().width());
  // A window taller than the panel scrolls, beside the bar that scrolls it.
  if (PanelInfo->minimumSizeHint().height() > PanelInfoDesplazable->viewport()->height())
    ancho += PanelInfoDesplazable->verticalScrollBar()->sizeHint().width();
  if (AnchoPanelInfo() < ancho) FijaAnchoPanelInfo(ancho);
}

void TPaneles::FijaAltoPanelSolRecordado(int alto) {
  gAltoPanelSol = alto;
  gAltoPanelSolUsuario = alto;
  FijaAltoPanelSol(alto);
}

void TPaneles::AplicarTamanosGuardados() {
  CBSincro->setChecked(gSincro != 0);
  // Measured against a window not shown yet, a size would be judged by a
  // size the window will not have: the stored ones wait until it shows.
  if (!ventana_->isVisible()) return;
  const int ancho = ventana_->width();
  gAnchoPanelInfo = TamanoRestaurado(gAnchoPanelInfo, Disponible(SplitVert, ancho), kMinimoPanelInfo,
                                     ancho - kMargenAnchoPanelInfo);
  FijaAnchoPanelInfo(gAnchoPanelInfo);
  // The height the user chose, unless it would hide either frame.
  const int alto = ventana_->height();
  gAltoPanelSol = TamanoRestaurado(gAltoPanelSolUsuario, Disponible(SplitHor, alto), kMinimoMarco, alto / 2);
  gAltoPanelSolUsuario = gAltoPanelSol;
  FijaAltoPanelSol(gAltoPanelSol);
}

void TPaneles::MuestraFuenteEnCombos() {
  const QFont qfont = QFontDe(gFuente);
  OvcFontComboBox->setCurrentFont(qfont);
  OvcComboSizeFontBox->setEditText(QString::number(gFuente.porDefecto ? qfont.pointSize() : gFuente.puntos));
}

// The panel keeps its fixed width; a text longer than it is read whole on
// hover.
void TPaneles::MuestraPista(const QString& texto) {
  TextoEstado->setText(texto);
  TextoEstado->setToolTip(texto);
}

bool TPaneles::HayMarcoFlotante() const {
  return marcoSolucAbierto_ != nullptr &&
         std::any_of(marcoSolucAbierto_ + 1, marcoSolucAbierto_ + kMaxMarcosSoluc,
                     [](int abierto) { return abierto != 0; });
}

// --- Layout ----------------------------------------------------------------------

void TPaneles::LayoutClick(QObject* Sender) {
  const QString nombre = Sender != nullptr ? Sender->objectName() : QString();
  const int bajoBarra = ventana_->height() - PanelSBAbrir->height();
  for (const DisposicionPanel& d : kDisposiciones) {
    if (nombre != QLatin1String(d.boton)) continue;
    if (const std::optional<int> alto = d.altoPanelSol(bajoBarra)) FijaAltoPanelSolRecordado(*alto);
  }
  if (MarcoDatos != nullptr) MarcoDatos->Renumerar();
}

void TPaneles::MMarcoDatosClick(QObject*) {
  gAnchoPanelInfo = ventana_->width() - kMargenAnchoPanelInfo;
  FijaAnchoPanelInfo(gAnchoPanelInfo);
  FijaAltoPanelSolRecordado(0);
}

void TPaneles::SplitHorMoved(QObject*) {
  gAltoPanelSol = AltoPanelSol();
  if (gHayErrores == 0) gAltoPanelSolUsuario = gAltoPanelSol;
  if (MarcoDatos != nullptr) MarcoDatos->Renumerar();
}

void TPaneles::SplitVertMoved(QObject*) { gAnchoPanelInfo = AnchoPanelInfo(); }

void TPaneles::AjustarPanelSol() {
  if (MarcoDatos == nullptr || HayMarcoFlotante()) return;
  if (gHayErrores != 0) {
    gAltoPanelSol = 0;
    FijaAltoPanelSol(0);
    const int alto = MarcoDatos->height();
    if (MarcoDatos->PosicionSplitErrores() > alto - TMarcoDatosBase::kHolguraErrores)
      MarcoDatos->FijaPosicionSplitErrores(std::max(alto - MarcoDatos->AltoPanelErrores(), 0));
    return;
  }
  gAltoPanelSol = gAltoPanelSolUsuario;
  FijaAltoPanelSol(gAltoPanelSol);
  MarcoDatos->FijaPosicionSplitErrores(MarcoDatos->height());
}

void TPaneles::PanelSolEnter(QObject*) {
  if (MarcoDatos != nullptr) MarcoDatos->ComprobarDatos();
}

// Only a move of the focus inside the main window enters PanelSol: the
// window regaining activation, or a dialog closing, gives the focus back to
// where it was.
void TPaneles::AlCambiarFoco(QWidget* antes, QWidget* ahora) {
  if (antes == nullptr || antes->window() != ventana_) return;
  if (Contiene(PanelSol, ahora) && !Contiene(PanelSol, antes)) PanelSolEnter(PanelSol);
}

// --- Grid font -------------------------------------------------------------------

void TPaneles::AplicarFuente() {
  if (MarcoDatos != nullptr) PonFuente(MarcoDatos->ControlesFuente());
  if (MarcoSoluc != nullptr) PonFuente(MarcoSoluc->ControlesFuente());
}

void TPaneles::OvcFontComboBoxChange(QObject*) {
  Fuente& fuente = FuenteEditable();
  QFont elegida = QFontDe(fuente);
  elegida.setFamily(OvcFontComboBox->currentFont().family());
  FijaFuente(fuente, elegida);
  AplicarFuente();
}

void TPaneles::OvcComboSizeFontBoxChange(QObject*) {
  const int tamano = LeeTamanoFuente(OvcComboSizeFontBox->currentText());
  if (tamano > 0) FuenteEditable().puntos = tamano;
  AplicarFuente();
}

void TPaneles::MFuenteClick(QObject*) {
  FijaFuente(gFuente, PideFuente(QFontDe(gFuente), ventana_));
  MuestraFuenteEnCombos();
  AplicarFuente();
}

// --- Sincro ----------------------------------------------------------------------

void TPaneles::CBSincroClick(QObject*) { SincronizarMarcos(); }

void TPaneles::SincronizarMarcos() {
  if (!CBSincro->isChecked() || MarcoDatos == nullptr || MarcoSoluc == nullptr || gHayErrores != 0) return;
  const QString paginaDatos = MarcoDatos->PaginaActual();
  const QString paginaSoluc = MarcoSoluc->PaginaActual();
  if (paginaDatos.isEmpty() || paginaSoluc.isEmpty()) return;
  for (const ParSincro& par : kParesSincro) {
    if (paginaDatos != QLatin1String(par.paginaDatos) || paginaSoluc != QLatin1String(par.paginaSoluc)) continue;
    const Sincronizando guarda;
    MarcoSoluc->LocalizaEntidad(par.entidad, MarcoDatos->AbrevActual(par.entidad));
    return;
  }
}

// --- Solution toolbar --------------------------------------------------------------

void TPaneles::EnMarcoSoluc(OrdenSoluc orden) {
  if (MarcoSoluc != nullptr) (MarcoSoluc->*orden)(ventana_);
}

void TPaneles::EnMarcoSolucPorPagina(OrdenSoluc enHorario, OrdenSoluc enLista) {
  if (MarcoSoluc == nullptr) return;
  EnMarcoSoluc(EsPaginaHorario(MarcoSoluc->PaginaActual()) ? enHorario : enLista);
}

void TPaneles::SpeedButtonEditarClick(QObject*) {
  EnMarcoSolucPorPagina(&TMarcoSolucBase::MEditarClick, &TMarcoSolucBase::MEditar2Click);
}
void TPaneles::SpeedButtonCopiarClick(QObject*) {
  EnMarcoSolucPorPagina(&TMarcoSolucBase::MCopiarClick, &TMarcoSolucBase::MCopiar1Click);
}
void TPaneles::SpeedButtonQuitarClick(QObject*) { EnMarcoSoluc(&TMarcoSolucBase::MQuitarClick); }
void TPaneles::SpeedButtonPonerClick(QObject*) { EnMarcoSoluc(&TMarcoSolucBase::MPonerClick); }
void TPaneles::SpeedButtonFijarClick(QObject*) { EnMarcoSoluc(&TMarcoSolucBase::MFijarClick); }
void TPaneles::SpeedButtonfijartodoClick(QObject*) { EnMarcoSoluc(&TMarcoSolucBase::MFijartodoClick); }
void TPaneles::SpeedButtonFijarhorarioClick(QObject*) { EnMarcoSoluc(&TMarcoSolucBase::MFijarhorarioClick); }
void TPaneles::SpeedButtonMarcarClick(QObject*) { EnMarcoSoluc(&TMarcoSolucBase::MMarcarClick); }
void TPaneles::SpeedButtonMarcartodoClick(QObject*) { EnMarcoSoluc(&TMarcoSolucBase::MMarcartodoClick); }
void TPaneles::SpeedButtonPermutarClick(QObject*) { EnMarcoSoluc(&TMarcoSolucBase::MPermutarClick); }
void TPaneles::SpeedButtonIntercambiarClick(QObject*) { EnMarcoSoluc(&TMarcoSolucBase::MIntercambiarClick); }

void TPaneles::ConfigurarceldaClick(QObject*) {
  if (MarcoSoluc == nullptr) return;
  MarcoSoluc->ConfigurarCelda();
  AplicarFuente();
  if (SalvaConfiguracionHorario) SalvaConfiguracionHorario();
}

void TPaneles::SpeedButtonCopiaClipClick(QObject*) {
  if (MarcoSoluc == nullptr) return;
  const int vista = MarcoSoluc->TTipoVista();
  if (vista >= 1 && vista <= 3) MarcoSoluc->CopiaClipHorario();
  if (vista >= 4 && vista <= 6) MarcoSoluc->CopiaClipHorarios();
}
