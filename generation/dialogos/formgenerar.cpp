#include "generation/dialogos/formgenerar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/pruebas.h"
#include "engine/regenera.h"
#include "engine/sesiones_horario.h"
#include "engine/textoclave.h"
#include "generation/adelanto.h"
#include "generation/ajustes.h"
#include "generation/asistente_presets.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/completar_busquedas.h"
#include "generation/descripcion.h"
#include "generation/dialogos/arbolcondiciones.h"
#include "generation/dialogos/datos_generacion.h"
#include "generation/dialogos/formpesos.h"
#include "generation/dialogos/pesosmejorar.h"
#include "generation/pesos_mejorar.h"
#include "generation/tablas_generador.h"
#include "generation/ventana_completar.h"
#include "generation/ventana_pausa.h"
#include "generation/ventana_mejorar.h"
#include "platform/dbase/errors.h"
#include "platform/dbase/table.h"
#include "platform/ini/registry.h"
#include "platform/qt/color_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/nombrado.h"

GanchosGenerar gGanchosGenerar;
TFormGenerar* FormGenerar = nullptr;

namespace {

using Etiqueta = DialogoGeneracion::Etiqueta;

// The fake end-game a test put in the place of Completa, or none.
FuncionCompletar gCompletarDeLaPrueba;

// The registry value that holds how many threads evaluate slots.
constexpr const char* kValorHilosGeneracion = "HilosGeneracion";
constexpr int kMsPorSegundo = 1000;
constexpr double kMsPorDia = 86400.0 * kMsPorSegundo;
constexpr int kIntervaloTimer = 1000;
// The time fields are minutes and seconds of one clock reading.
constexpr int kMaxMinutos = 59;
constexpr int kMaxSegundos = 59;
constexpr int kMinEdicion = -9, kMaxEdicion = 99;  // what two digits can hold
constexpr int kPotenciaMin = 1, kPotenciaMax = 6, kPotenciaDiseno = 2;
constexpr int kParadaDiseno = 10;
constexpr int kParadaMoviendo = 1;  // seconds before a moving run resumes
// The progress grid: 3-pixel cells in a box of 210 x 141.
constexpr int kLadoCelda = 3;
constexpr int kAnchoCaja = 210, kAltoCaja = 141;
constexpr std::uint32_t kColorRejilla = 14008331;
constexpr int kAltoArbolAvanzado = 144, kAltoArbolNormal = 177;
constexpr const char* kModoPonerTodas = "PonerTodas";
constexpr const char* kModoMover = "Mover";
const QString kTituloDecorativo = QStringLiteral("VELMARIN O-15");

// The labels of the dialog, in the order of DialogoGeneracion::Etiqueta.
constexpr std::array<const char*, 12> kNombresEtiquetas{
    "labTextoGen", "labMemDisp", "labTotSes", "labActSes", "labSinColSes", "labCombEncontradas",
    "labPond",     "labAlter",   "labContig", "labPrefer", "labProhib",    "labPot"};

// Only what LeeSemilla reads is ever typed into the seed's field.
class ValidadorSemilla : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texto, int&) const override {
    return LeeSemilla(texto.toStdString()) ? Acceptable : Invalid;
  }
};

// A CP1252 text by key, from a UTF-8 default.
std::string TextoCp(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  TextoClave(clave, ACp1252(QString::fromUtf8(defecto)).c_str(), buffer);
  return buffer;
}

template <typename F, typename... A>
auto Llama(const F& gancho, A&&... args) {
  using R = decltype(gancho(std::forward<A>(args)...));
  if constexpr (std::is_void_v<R>) {
    if (gancho) gancho(std::forward<A>(args)...);
  } else {
    return gancho ? gancho(std::forward<A>(args)...) : R{};
  }
}

// Counts a run in progress for as long as it lives.
class EnMarcha {
 public:
  explicit EnMarcha(int& contador) : contador_(contador) { ++contador_; }
  ~EnMarcha() { --contador_; }
  EnMarcha(const EnMarcha&) = delete;
  EnMarcha& operator=(const EnMarcha&) = delete;

 private:
  int& contador_;
  const PausaCambios pausa_;  // the undo history waits for the run's result
};

QPushButton* BotonFormgenerar(QWidget* padre, const char* nombre, const QString& texto) {
  auto* b = new QPushButton(texto, padre);
  b->setObjectName(nombre);
  b->setAutoDefault(false);
  return b;
}

using platform::widgets::Nombrado;

QLabel* Etiquetado(QWidget* padre, const char* nombre, const QString& texto) {
  return Nombrado(new QLabel(texto, padre), nombre);
}

int Limita(int valor, int maximo) { return std::clamp(valor, 0, maximo); }

// The progress and failure texts: four lines at most (a heading, the
// session's description between asterisks), each read whole, so never
// wrapped. Their room is kept in the grid from the start, so that the dialog
// keeps its size as they come; a longer line still widens it, as the label
// asks for its whole text.
constexpr int kLineasTextoGen = 4;
constexpr int kMarcoDescripcion = 5;  // "*  " before the description, " *" after
constexpr int kColumnasTextos = 2;    // of the progress grid: titles and values
void ReservaTextoGen(QGridLayout& rejilla, QLabel& texto, int fila, int columnas) {
  texto.setWordWrap(false);
  texto.setAlignment(Qt::AlignCenter);
  rejilla.addWidget(&texto, fila, 0, 1, columnas);
  const QFontMetrics medidas(texto.font());
  const QString lineaTipo(static_cast<int>(kLongDescripcion) + kMarcoDescripcion, QLatin1Char('0'));
  rejilla.setColumnMinimumWidth(0, medidas.horizontalAdvance(lineaTipo));
  rejilla.setRowMinimumHeight(fila, kLineasTextoGen * medidas.lineSpacing());
}

// The mode's loop, by mode name; for "PonerTodas" only the resumption. A
// mode no command of a menu starts names its result in the undo history.
struct Modo {
  const char* nombre;
  void (*bucle)();
  const char* clavePaso;
  const char* paso;
};
void PonerEditada() { BuclePonerEditada(gSesionActualGen); }
void MoverEditada() { BucleMoverEditada(gSesionEditadaGen); }
constexpr Modo kModos[] = {
    {"PonerTodas", BuclePonerTodas, nullptr, nullptr},
    {"PonerNoColocadas", BuclePonerNoColocadas, nullptr, nullptr},
    {"PonerEditada", PonerEditada, nullptr, nullptr},
    {"PonerDesplazadas", BuclePonerDesplazadas, "SPasoPonerDesplazadas", "Poner desplazadas"},
    {"MoverNoCondic", BucleMoverNoCondic, nullptr, nullptr},
    {"MoverMarcadas", BucleMoverMarcadas, nullptr, nullptr},
    {"MoverEditada", MoverEditada, nullptr, nullptr},
};

const Modo* BuscaModo(const std::string& nombre) {
  for (const Modo& m : kModos)
    if (nombre == m.nombre) return &m;
  return nullptr;
}

}  // namespace

void FijaCompletar(FuncionCompletar completar) { gCompletarDeLaPrueba = std::move(completar); }

// ---- the progress grid and the clocks ----

// One row per group, one column per time step.
class RejillaCuadritos : public QWidget {
 public:
  using QWidget::QWidget;
  int filas = 0, columnas = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter pintor(this);
    QColor pincel = ColorDelphi(kColorRejilla);
    for (int f = 0; f < filas; ++f)
      for (int c = 0; c < columnas; ++c) {
        if (const auto color = TFormGenerar::DGCuadritosDrawCell(c, f)) pincel = ColorDelphi(*color);
        pintor.fillRect(c * kLadoCelda, f * kLadoCelda, kLadoCelda, kLadoCelda, pincel);
      }
  }
};

// A clock face with hour, minute and second hands showing an elapsed time.
class RelojAnalogico : public QWidget {
 public:
  explicit RelojAnalogico(QWidget* padre) : QWidget(padre) { setFixedSize(kLado, kLado); }
  void Pon(std::int64_t ms) {
    if (ms / kMsPorSegundo == ms_ / kMsPorSegundo) return;
    ms_ = ms;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.translate(kLado / 2.0, kLado / 2.0);
    pintor.setPen(Qt::darkGray);
    pintor.setBrush(Qt::white);
    pintor.drawEllipse(QPointF(0, 0), kRadio, kRadio);
    const double segundos = static_cast<double>(ms_ / kMsPorSegundo);
    struct Aguja {
      double vuelta;  // seconds per turn
      double largo;
      int grosor;
    };
    static constexpr Aguja kAgujas[] = {{12 * 3600.0, 0.5, 3}, {3600.0, 0.8, 2}, {60.0, 0.9, 1}};
    for (const Aguja& a : kAgujas) {
      pintor.save();
      pintor.rotate(360.0 * std::fmod(segundos, a.vuelta) / a.vuelta);
      pintor.setPen(QPen(Qt::black, a.grosor));
      pintor.drawLine(QPointF(0, 0), QPointF(0, -kRadio * a.largo));
      pintor.restore();
    }
  }

 private:
  static constexpr int kLado = 60;
  static constexpr double kRadio = kLado / 2.0 - 2;
  std::int64_t ms_ = -kMsPorSegundo;
};

// ---- RelojGen ----

void RelojGen::Activa() {
  inicio_ = RelojGeneracion();
  enMarcha_ = true;
}

void RelojGen::Para() {
  if (!enMarcha_) return;
  parado_ = RelojGeneracion() - inicio_;
  enMarcha_ = false;
}

void RelojGen::Sigue() {
  if (enMarcha_) return;
  inicio_ = RelojGeneracion() - parado_;
  enMarcha_ = true;
}

std::int64_t RelojGen::Ms() const { return enMarcha_ ? RelojGeneracion() - inicio_ : parado_; }

// ---- FormCreate ----

TFormGenerar::TFormGenerar(QWidget* propietario) : QDialog(propietario) {
  FormGenerar = this;
  Construye();
  FormCreate();
}

TFormGenerar::~TFormGenerar() {
  if (incidencias_) incidencias_->close();
  if (FormGenerar == this) FormGenerar = nullptr;
}

void TFormGenerar::Construye() {
  setObjectName("FormGenerar");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Etiquetado(this, "LTitulo", kTituloDecorativo));
  TreeCondiciones = Nombrado(new QTreeWidget(this), "TreeCondiciones");
  TreeCondiciones->setHeaderHidden(true);
  principal->addWidget(TreeCondiciones);
  // The planner's weights are a setting: a change holds from then on. They
  // stand beside the run's settings, which keeps the dialog's height.
  GBPesosMejorar = new GrupoPesosMejorar(this, [](const PesosMejorar& pesos) { gPesosMejorar = pesos; });
  auto* ajustes = new QHBoxLayout;
  ajustes->addLayout(ConstruyeAjustes(), 1);
  ajustes->addWidget(GBPesosMejorar, 0, Qt::AlignTop);
  principal->addLayout(ajustes);
  principal->addLayout(ConstruyeConfGen());
  principal->addLayout(ConstruyeProgreso());
  principal->addWidget(ConstruyePausa());
  principal->addLayout(ConstruyeBotones());
  Timer1 = Nombrado(new QTimer(this), "Timer1");
  Timer1->setInterval(kIntervaloTimer);
  Conecta();
}

QLayout* TFormGenerar::ConstruyeAjustes() {
  auto* ajustes = new QGridLayout;
  TrackBarPotencia = Nombrado(new QSlider(Qt::Horizontal, this), "TrackBarPotencia");
  TrackBarPotencia->setRange(kPotenciaMin, kPotenciaMax);
  TrackBarPotencia->setSingleStep(1);
  TrackBarPotencia->setTickPosition(QSlider::TicksBelow);
  TrackBarPotencia->setValue(kPotenciaDiseno);
  EdTiempoMaxSesion = Nombrado(new QSpinBox(this), "EdTiempoMaxSesion");
  EdTiempoMaxSesion->setRange(kMinEdicion, kMaxEdicion);
  EdTiempoParada = Nombrado(new QSpinBox(this), "EdTiempoParada");
  EdTiempoParada->setRange(kMinEdicion, kMaxEdicion);
  EdTiempoParada->setValue(kParadaDiseno);
  EdSemilla = Nombrado(new QLineEdit(this), "EdSemilla");
  EdSemilla->setValidator(new ValidadorSemilla(EdSemilla));
  // The largest seed shows whole, however narrow the weights beside leave
  // the settings: its digits, the edit's frame and margins.
  constexpr int kMarcoSemilla = 20;
  EdSemilla->setMinimumWidth(QFontMetrics(EdSemilla->font())
                                 .horizontalAdvance(QString::number(std::numeric_limits<std::uint64_t>::max())) +
                             kMarcoSemilla);
  EdLimiteCompletar = Nombrado(new QSpinBox(this), "EdLimiteCompletar");
  EdLimiteCompletar->setRange(kSegundosCompletarMin, kSegundosCompletarMax);
  EdLimiteCompletar->setValue(kSegundosCompletarInicial);
  EdLimiteMejorar = Nombrado(new QSpinBox(this), "EdLimiteMejorar");
  EdLimiteMejorar->setRange(kSegundosMejorarMin, kSegundosMejorarMax);
  EdLimiteMejorar->setValue(kSegundosMejorarInicial);
  EdBusquedas = Nombrado(new QSpinBox(this), "EdBusquedas");
  EdBusquedas->setRange(1, kMaxBusquedas);
  EdBusquedas->setValue(BusquedasPorDefecto());
  // Every caption carries a name, so that the language file reaches it.
  struct Fila {
    const char* nombre;  // of the title label; null for none
    QString texto;
    QWidget* control;
  };
  const Fila filas[] = {
      {"LPotencia", QStringLiteral("Potencia:"), TrackBarPotencia},
      {nullptr, QString(), Etiquetado(this, "LMarcasPotencia", QStringLiteral("1   2   3   4   5   6"))},
      {"LTiempoMaxSesion", QStringLiteral("Tiempo máximo por sesión (en minutos):"), EdTiempoMaxSesion},
      {nullptr, QString(), Etiquetado(this, "LSinLimite", QStringLiteral("( 0 - Sin límite de tiempo)"))},
      {"LTiempoParada", QStringLiteral("Tiempo de parada (en segundos):"), EdTiempoParada},
      {"LSemilla", QStringLiteral("Semilla:"), EdSemilla},
      {"LLimiteCompletar", QStringLiteral("Límite de Completar (en segundos):"), EdLimiteCompletar},
      {"LLimiteMejorar", QStringLiteral("Límite de Mejorar (en segundos):"), EdLimiteMejorar},
      {"LBusquedas", QStringLiteral("Búsquedas a la vez:"), EdBusquedas},
  };
  for (int f = 0; f < static_cast<int>(std::size(filas)); ++f) {
    if (filas[f].nombre) ajustes->addWidget(Etiquetado(this, filas[f].nombre, filas[f].texto), f, 0);
    ajustes->addWidget(filas[f].control, f, 1);
  }
  return ajustes;
}

QLayout* TFormGenerar::ConstruyeConfGen() {
  CBGenAvanzada = Nombrado(new QCheckBox(QStringLiteral("Generación avanzada"), this), "CBGenAvanzada");
  CBGenAvanzada->setChecked(true);
  BConfGenAv = BotonFormgenerar(this, "BConfGenAv", QStringLiteral("Modificar &configuraciones"));
  wwDBEditConfGen = Nombrado(new QLineEdit(this), "wwDBEditConfGen");
  wwDBEditConfGen->setReadOnly(true);
  wwDBNavigatorConfGen = Nombrado(new QWidget(this), "wwDBNavigatorConfGen");
  auto* navegador = new QHBoxLayout(wwDBNavigatorConfGen);
  navegador->setContentsMargins(0, 0, 0, 0);
  using Table = platform::dbase::Table;
  struct Movimiento {
    const char* nombre;
    const char* flecha;
    void (Table::*mover)();
  };
  const Movimiento kMovimientos[] = {{"BPrimero", "|<", &Table::first},
                                     {"BAnterior", "<", &Table::prior},
                                     {"BSiguiente", ">", &Table::next},
                                     {"BUltimo", ">|", &Table::last}};
  for (const Movimiento& m : kMovimientos) {
    auto* b = Nombrado(new QToolButton(wwDBNavigatorConfGen), m.nombre);
    b->setText(QString::fromLatin1(m.flecha));
    navegador->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, mover = m.mover] { MueveConfGen(mover); });
  }
  auto* confGen = new QGridLayout;
  confGen->addWidget(CBGenAvanzada, 0, 0);
  confGen->addWidget(BConfGenAv, 0, 1);
  confGen->addWidget(wwDBEditConfGen, 1, 0);
  confGen->addWidget(wwDBNavigatorConfGen, 1, 1);
  return confGen;
}

QLayout* TFormGenerar::ConstruyeProgreso() {
  auto* progreso = new QGridLayout;
  LCombEncontradas = Nombrado(new QLabel(QStringLiteral("Combinaciones encontradas:"), this), "LCombEncontradas");
  progreso->addWidget(LCombEncontradas, 0, 0);
  // Titles of the first labels, in the order of kNombresEtiquetas.
  struct Titulo {
    const char* nombre;
    QString texto;
  };
  const Titulo kTitulos[] = {{nullptr, QString()},
                             {"LMemDisp", QStringLiteral("Memoria ocupada:")},
                             {"LTotSes", QStringLiteral("SESIONES: Total:")},
                             {"LActSes", QStringLiteral("Actual:")},
                             {"LSinColSes", QStringLiteral("Sin colocar:")}};
  for (std::size_t k = 0; k < kNombresEtiquetas.size(); ++k) {
    auto* l = Nombrado(new QLabel(this), kNombresEtiquetas[k]);
    const bool combinaciones = static_cast<Etiqueta>(k) == Etiqueta::labCombEncontradas;
    const int fila = combinaciones ? 0 : static_cast<int>(k) + 1;
    if (k < std::size(kTitulos) && kTitulos[k].nombre)
      progreso->addWidget(Etiquetado(this, kTitulos[k].nombre, kTitulos[k].texto), fila, 0);
    if (static_cast<Etiqueta>(k) == Etiqueta::labTextoGen)
      ReservaTextoGen(*progreso, *l, fila, kColumnasTextos);
    else
      progreso->addWidget(l, fila, 1);
  }
  OvcClockTotal = Nombrado(new RelojAnalogico(this), "OvcClockTotal");
  OvcClockSesion = Nombrado(new RelojAnalogico(this), "OvcClockSesion");
  progreso->addWidget(Etiquetado(this, "LTiempoTotal", QStringLiteral("Tiempo total")), 0, 2);
  progreso->addWidget(OvcClockTotal, 1, 2, 3, 1);
  progreso->addWidget(Etiquetado(this, "LTiempoSesion", QStringLiteral("Tiempo sesión actual")), 0, 3);
  progreso->addWidget(OvcClockSesion, 1, 3, 3, 1);
  auto* caja = new QWidget(this);
  caja->setFixedSize(kAnchoCaja, kAltoCaja);
  DGCuadritos = Nombrado(new RejillaCuadritos(caja), "DGCuadritos");
  progreso->addWidget(caja, 4, 2, 8, 2);
  // The end-game's figures, on a line of their own under the others.
  labCompletar = Nombrado(new QLabel(this), "labCompletar");
  labCompletar->setWordWrap(false);
  progreso->addWidget(labCompletar, static_cast<int>(kNombresEtiquetas.size()) + 1, 0, 1, 4);
  labMejorar = Nombrado(new QLabel(this), "labMejorar");
  // Its figures are longer than the end-game's: wrapped, they keep the
  // dialog's width.
  labMejorar->setWordWrap(true);
  progreso->addWidget(labMejorar, static_cast<int>(kNombresEtiquetas.size()) + 2, 0, 1, 4);
  return progreso;
}

QLayout* TFormGenerar::ConstruyeBotones() {
  BGenerar = BotonFormgenerar(this, "BGenerar", QStringLiteral("&Generar"));
  BParar = BotonFormgenerar(this, "BParar", QStringLiteral("&Parar"));
  BSigSes = BotonFormgenerar(this, "BSigSes", QStringLiteral("S&altar Sesión"));
  BSalir = BotonFormgenerar(this, "BSalir", QStringLiteral("&Salir"));
  BCompletar = BotonFormgenerar(this, "BCompletar", QStringLiteral("Co&mpletar"));
  BMejorar = BotonFormgenerar(this, "BMejorar", QStringLiteral("M&ejorar"));
  auto* botones = new QHBoxLayout;
  for (QPushButton* b : {BGenerar, BCompletar, BMejorar, BParar, BSigSes, BSalir}) botones->addWidget(b);
  return botones;
}

// The wait after a failure: its countdown and "Seguir ya" on one line, the
// suggestion of "Completar" under them, each line read whole; hidden until a
// run waits, its room kept from the start, so that the dialog keeps its size
// as waits come and go.
QWidget* TFormGenerar::ConstruyePausa() {
  PanelPausa = Nombrado(new QWidget(this), "PanelPausa");
  labPausa = Nombrado(new QLabel(PanelPausa), "labPausa");
  BSeguirYa = BotonFormgenerar(PanelPausa, "BSeguirYa", QStringLiteral("Seguir &ya"));
  labConsejoPausa = Nombrado(new QLabel(PanelPausa), "labConsejoPausa");
  const QFontMetrics medidas(labPausa->font());
  labPausa->setMinimumWidth(medidas.horizontalAdvance(DeCp1252(TextoCuentaAtras(kMaxSegundos))));
  labConsejoPausa->setMinimumSize(medidas.horizontalAdvance(DeCp1252(ConsejoCompletarEnPausa(kPausaConsejoCompletar))),
                                  medidas.lineSpacing());
  QSizePolicy reservado = PanelPausa->sizePolicy();
  reservado.setRetainSizeWhenHidden(true);
  PanelPausa->setSizePolicy(reservado);
  auto* cuenta = new QHBoxLayout;
  cuenta->addWidget(labPausa, 1);
  cuenta->addWidget(BSeguirYa);
  auto* panel = new QVBoxLayout(PanelPausa);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addLayout(cuenta);
  panel->addWidget(labConsejoPausa);
  PanelPausa->hide();
  return PanelPausa;
}

void TFormGenerar::Conecta() {
  connect(BGenerar, &QPushButton::clicked, this, &TFormGenerar::BGenerarClick);
  connect(BParar, &QPushButton::clicked, this, &TFormGenerar::BPararClick);
  connect(BSigSes, &QPushButton::clicked, this, &TFormGenerar::BSigSesClick);
  connect(BSalir, &QPushButton::clicked, this, &TFormGenerar::BSalirClick);
  connect(BCompletar, &QPushButton::clicked, this, &TFormGenerar::BCompletarClick);
  connect(BSeguirYa, &QPushButton::clicked, this, &TFormGenerar::BSeguirYaClick);
  connect(BMejorar, &QPushButton::clicked, this, &TFormGenerar::BMejorarClick);
  connect(BConfGenAv, &QPushButton::clicked, this, &TFormGenerar::BConfGenAvClick);
  // Mejorar's limit is a setting, kept with its weights: a change holds at once.
  connect(EdLimiteMejorar, &QSpinBox::valueChanged, this, [](int segundos) { gSegundosMejorar = segundos; });
  connect(Timer1, &QTimer::timeout, this, &TFormGenerar::Timer1Timer);
  connect(CBGenAvanzada, &QCheckBox::toggled, this, &TFormGenerar::CBGenAvanzadaClick);
  connect(TreeCondiciones, &QTreeWidget::itemChanged, this, &TFormGenerar::TreeCondicionesToggleCheckbox);
}

void TFormGenerar::FormCreate() {
  for (const char* nombre : kNombresEtiquetas) findChild<QLabel*>(nombre)->clear();
  labCompletar->clear();
  TrackBarPotencia->setValue(gPotencia);
  LlenaCondiciones();
  EdTiempoMaxSesion->setValue(gMinutosPorSesion);
  EdTiempoParada->setValue(gSegundosParada);
  EdLimiteCompletar->setValue(gSegundosCompletar);
  GBPesosMejorar->Muestra(gPesosMejorar);
  EdLimiteMejorar->setValue(gSegundosMejorar);
  EdBusquedas->setValue(gBusquedasCompletar > 0 ? gBusquedasCompletar : BusquedasPorDefecto());
  CBGenAvanzada->setChecked(gGeneracionAvanzada != 0);
  const std::uint64_t ultima = UltimaSemillaEjecucion();
  EdSemilla->setPlaceholderText(ultima == kSemillaNueva ? QString() : QString::number(ultima));

  Disponer(Disposicion::Inicio);
  gEstadoGeneracion = kEnMarcha;
  gMemoriaBusqueda = 0;
  gPasadaRepaso = 0;
  gCursorSesion = gCursorInicio = gUltimaSesion;
  gSesionActualGen = gSesionActual;
  gSesionEditadaGen = gSesionEditada;

  Timer1->start();
  relojTotal_.Activa();
  relojSesion_.Activa();
  MuestraRelojes();
  OrdenaGrupos();
  AbreConfGen();
  DimensionaCuadritos();
}

// The groups in the row order of the groups table; the model's order when
// there is no working database.
void TFormGenerar::OrdenaGrupos() {
  std::fill(std::begin(gOrdenGrupos), std::end(gOrdenGrupos), -1);
  gNumOrdenGrupos = 0;
  const auto anade = [](int id) {
    if (id >= 0 && id < gMaxGrupos && gNumOrdenGrupos < gMaxGrupos) gOrdenGrupos[gNumOrdenGrupos++] = id;
  };
  DatosGeneracion* datos = DatosGen();
  if (!datos) {
    for (int g = 0; gGrupos && g < gNumGrupos; ++g)
      if (gGrupos[g].ID != kVacio) anade(g);
    return;
  }
  platform::dbase::Table& grupos = datos->TablaGrup();
  try {
    platform::dbase::Table privada(datos->Sesion());
    platform::dbase::Table* tabla = &grupos;
    if (!grupos.active()) {
      privada.setDatabaseName(grupos.databaseName());
      privada.setTableName(grupos.tableName());
      privada.open();
      tabla = &privada;
    }
    for (int fila = 0; fila < tabla->recordCount(); ++fila) anade(tabla->recordAt(fila).asInteger("ID"));
  } catch (const platform::dbase::Error&) {
    // No groups table: the grid has no rows.
  }
}

void TFormGenerar::DimensionaCuadritos() {
  RejillaCuadritos* rejilla = DGCuadritos;
  rejilla->filas = gNumOrdenGrupos;
  rejilla->columnas = gNumDias * gHorasDia * (gMediasHoras ? 2 : 1);
  const int ancho = std::min(rejilla->columnas * kLadoCelda, kAnchoCaja);
  const int alto = std::min(rejilla->filas * kLadoCelda, kAltoCaja);
  rejilla->setGeometry((kAnchoCaja - ancho) / 2, (kAltoCaja - alto) / 2, ancho, alto);
}

std::optional<std::uint32_t> TFormGenerar::DGCuadritosDrawCell(int columna, int fila) {
  if (fila < 0 || fila >= gNumOrdenGrupos || columna < 0) return kColorRejilla;
  const int g = gOrdenGrupos[fila];
  const int ranura = gMediasHoras ? columna : 2 * columna;
  if (g < 0 || g >= gMaxGrupos || !gGrupos || !gGrupos[g].ocupacion || ranura >= gRanurasMax) return kColorRejilla;
  for (int capa = 0; capa < gCapasOcupacion; ++capa) {
    const int s = gGrupos[g].ocupacion[capa * gRanurasMax + ranura];
    if (s < 0 || s > gUltimaSesion || !gSesiones) continue;
    const int asig = gSesiones[s].asig;
    if (asig < 0 || asig >= gMaxNomAsig || !gNomAsig) return std::nullopt;
    return static_cast<std::uint32_t>(gNomAsig[asig].COLORFONDO);
  }
  return kColorRejilla;
}

// ---- the weight sets ----

namespace {

// The weight sets while they are open, else null.
platform::dbase::Table* ConfGenAbierta() {
  DatosGeneracion* datos = DatosGen();
  if (!datos || !datos->TablaConfGen().active()) return nullptr;
  return &datos->TablaConfGen();
}

}  // namespace

void TFormGenerar::AbreConfGen() {
  DatosGeneracion* datos = DatosGen();
  if (!datos) return;
  try {
    if (!datos->TablaConfGen().active()) datos->TablaConfGen().open();
  } catch (const platform::dbase::Error& e) {
    datos->AvisaError(e.what());
  }
  MuestraConfGen();
}

void TFormGenerar::MuestraConfGen() {
  platform::dbase::Table* tabla = ConfGenAbierta();
  const bool hay = tabla && !tabla->isEmpty();
  const QString descripcion = hay ? DeCp1252(tabla->field("DESCRIP").asString()) : QString();
  wwDBEditConfGen->setText(descripcion);
  // Read from its beginning; a description longer than the edit is whole in
  // its tip.
  wwDBEditConfGen->setCursorPosition(0);
  wwDBEditConfGen->setToolTip(descripcion);
}

void TFormGenerar::MueveConfGen(void (platform::dbase::Table::*mover)()) {
  platform::dbase::Table* tabla = ConfGenAbierta();
  if (!tabla) return;
  (tabla->*mover)();
  MuestraConfGen();
}

void TFormGenerar::LeePesos() {
  platform::dbase::Table* abierta = ConfGenAbierta();
  if (!abierta) return;
  platform::dbase::Table& tabla = *abierta;
  for (std::size_t k = 0; k < kCamposPesos.size(); ++k) {
    try {
      gPesosGen[k] = tabla.isEmpty() ? 0 : tabla.field(kCamposPesos[k]).asInteger();
    } catch (const platform::dbase::Error&) {
      gPesosGen[k] = 0;
    }
  }
}

// ---- the condition tree ----

void TFormGenerar::LlenaCondiciones() {
  const bool avanzada = CBGenAvanzada->isChecked();
  const char* archivo = avanzada ? arbol::kArchivoAvanzado : arbol::kArchivoNormal;
  auto nodos = arbol::CargaArbol(platform::programFolder() / archivo);
  if (!nodos) {
    const std::string texto =
        ConArgumento(TextoDe("SNoArbolCondic", ACp1252(QStringLiteral("No se puede leer el archivo de condiciones %s. "
                                                                       "Se usan las condiciones incorporadas."))
                                                   .c_str()),
                     archivo);
    platform::ui().messageBox(gTituloAtencion, texto, platform::Icon::Warning, platform::Buttons::Ok);
    nodos = arbol::ArbolIncorporado();
  }
  arbol::PonArbol(*TreeCondiciones, *nodos);
  TreeCondiciones->setFixedHeight(avanzada ? kAltoArbolAvanzado : kAltoArbolNormal);
  for (QWidget* w : std::initializer_list<QWidget*>{BConfGenAv, LCombEncontradas, findChild<QLabel*>("labCombEncontradas"),
                                                    wwDBEditConfGen, wwDBNavigatorConfGen})
    w->setVisible(avanzada);
  arbol::LlenaCondiciones(*TreeCondiciones);
}

// Options behave as radio buttons: a click on the checked one keeps it.
void TFormGenerar::TreeCondicionesToggleCheckbox(QTreeWidgetItem* item) {
  if (item && item->parent()) arbol::MarcaOpcion(*item);
}

void TFormGenerar::CBGenAvanzadaClick() {
  if (!CBGenAvanzada->isChecked()) gMostrarCambios = 0;
  LlenaCondiciones();
}

void TFormGenerar::LeeCondiciones() {
  gPotencia = static_cast<std::int8_t>(gPasadaRepaso ? 1 : TrackBarPotencia->value());
  arbol::LeeCondiciones(*TreeCondiciones, {gModoGeneracion.find(kModoMover) != std::string::npos, gPasadaRepaso});
  gMinutosPorSesion = Limita(EdTiempoMaxSesion->value(), kMaxMinutos);
  EdTiempoMaxSesion->setValue(gMinutosPorSesion);
  // Values past 59 do not fit the seconds of a clock reading.
  gSegundosParada = Limita(EdTiempoParada->value(), kMaxSegundos);
  EdTiempoParada->setValue(gSegundosParada);
  gSegundosCompletar = std::clamp(EdLimiteCompletar->value(), kSegundosCompletarMin, kSegundosCompletarMax);
  gBusquedasCompletar = std::clamp(EdBusquedas->value(), 1, kMaxBusquedas);
  if (gMostrarCambios) {
    CBGenAvanzada->setChecked(true);
    CBGenAvanzada->repaint();
  }
  gGeneracionAvanzada = CBGenAvanzada->isChecked() ? 1 : 0;
  LeePesos();
}

void TFormGenerar::BConfGenAvClick() {
  Llama(gGanchosGenerar.ConfGenAv, *this);
  LeePesos();
  MuestraConfGen();
}

// ---- buttons and timer ----

void TFormGenerar::Disponer(Disposicion d) {
  // completar: offered in that layout when sessions are left unplaced.
  struct Visibles {
    bool parar, saltar, generar, salir, completar;
  };
  static constexpr Visibles kDisposiciones[] = {
      {false, false, true, true, true},    // Inicio
      {true, true, false, false, false},   // Marcha
      {false, false, true, true, true},    // Pausa
      {true, false, false, false, false},  // Repaso
      {false, false, false, true, true},   // Fin
      {true, false, false, false, false},  // Completando
  };
  const Visibles& v = kDisposiciones[static_cast<int>(d)];
  BParar->setVisible(v.parar);
  BSigSes->setVisible(v.saltar);
  BGenerar->setVisible(v.generar);
  BSalir->setVisible(v.salir);
  BCompletar->setVisible(v.completar && OfreceCompletar());
  MuestraPausa();
  BMejorar->setVisible(v.completar && OfreceMejorar());
  // A run keeps the weights it started with.
  GBPesosMejorar->setEnabled(v.salir);
}

void TFormGenerar::BGenerarClick() {
  if (EnCurso()) return;  // a resumption never starts a run inside a run
  gTiempoFallo = 0;
  gParadoPorUsuario = 0;
  finDeEjecucion_ = false;
  Disponer(Disposicion::Marcha);
  gCursorSesion = gCursorInicio;
  RepintaCuadritos();
  const bool nuevo = gEstadoGeneracion == kEnMarcha;
  if (nuevo) {
    gCursorSesion = gUltimaSesion;
    AplicaSemilla();
    pausasDeLaEjecucion_ = 0;
  }
  if (!Despacha(nuevo)) {
    done(QDialog::Rejected);
    return;
  }
  if (PausaPendiente()) ++pausasDeLaEjecucion_;
  MuestraPausa();
  if (CompletaTrasAsistente()) BCompletarClick();
  if (MejoraTrasAsistente()) BMejorarClick();
}

bool TFormGenerar::CompletaTrasAsistente() const {
  return completarTrasAsistente_ && finDeEjecucion_ && CompletarTrasModo(gModoGeneracion) && OfreceCompletar();
}

bool TFormGenerar::MejoraTrasAsistente() const {
  return mejorarTrasAsistente_ && finDeEjecucion_ && OfreceMejorar();
}

void TFormGenerar::AplicaSemilla() {
  const std::uint64_t pedida = LeeSemilla(EdSemilla->text().toStdString()).value_or(kSemillaNueva);
  EdSemilla->setText(QString::number(SiembraEjecucion(pedida)));
  // Resumptions go on from this seed: a seed typed now would count for nothing.
  EdSemilla->setReadOnly(true);
}

bool TFormGenerar::Despacha(bool nuevo) {
  const Modo* modo = BuscaModo(gModoGeneracion);
  if (!modo) {
    Disponer(Disposicion::Pausa);
    return true;
  }
  const bool ponerTodas = gModoGeneracion == kModoPonerTodas;
  if (ponerTodas && nuevo) {
    RepintaCuadritos();
    return IniciaPonerTodas();
  }
  if (!ponerTodas && nuevo && !ReorganizaSistema()) return false;
  EmpiezaEjecucion();
  {
    const EnMarcha enMarcha(enCurso_);
    modo->bucle();
  }
  if (modo->paso) NombraCambio(platform::cp1252ToUtf8(TextoCp(modo->clavePaso, modo->paso)));
  return true;
}

bool TFormGenerar::IniciaPonerTodas() {
  if (gSolucionModificada) {
    const std::string texto = TextoCp("SSolucActModif", "Solución actual han sido modificada. ¿Salvar?");
    const platform::Answer r = platform::ui().messageBox(gTituloAdvertencia, texto, platform::Icon::Warning,
                                                         platform::Buttons::YesNoCancel);
    // A save that fails stops the run as Cancel does: nothing is lost.
    if (r == platform::Answer::Cancel || (r == platform::Answer::Yes && !Llama(gGanchosGenerar.SalvarDatos))) {
      Disponer(Disposicion::Pausa);
      return true;
    }
  }
  gHaySolucion = 1;
  Llama(gGanchosGenerar.ActualizarTitulo);
  InicioPonerTodas resultado;
  EmpiezaEjecucion();
  {
    const EnMarcha enMarcha(enCurso_);
    resultado = ::IniciaPonerTodas();
  }
  if (resultado == InicioPonerTodas::kFallaOrden) Llama(gGanchosGenerar.MostrarMarcoDatos);
  return resultado != InicioPonerTodas::kFallaOrden && resultado != InicioPonerTodas::kFallaLista;
}

void TFormGenerar::BPararClick() { ParaGeneracion(); }

void TFormGenerar::BSigSesClick() {
  Disponer(Disposicion::Pausa);
  gEstadoGeneracion = kSaltar;
}

void TFormGenerar::BSalirClick() {
  gSesionActualGen = gSesionEditadaGen = -1;
  done(QDialog::Rejected);
}

// ---- the end-game ----

// The seed of the run in hand, or, for an end-game started on its own, the
// one in the field "Semilla" (a new one from the clock when it is empty):
// typed again, it replays the end-game from the same timetable.
std::uint64_t TFormGenerar::SemillaDeLaEjecucion() {
  if (!EdSemilla->isReadOnly()) AplicaSemilla();
  return UltimaSemillaEjecucion();
}

// A session list older than the data is rebuilt first, as a fresh run of
// the other modes does; a refused rebuild closes the dialog as there.
bool TFormGenerar::SesionesAlDia() {
  if (gSesionesAlDia || ReorganizaSistema()) return true;
  done(QDialog::Rejected);
  return false;
}

void TFormGenerar::BCompletarClick() {
  if (EnCurso() || !OfreceCompletar()) return;
  completarTrasAsistente_ = false;
  // A pending resumption gives way: the end-game ends the run.
  gTiempoFallo = 0;
  gParadoPorUsuario = 0;
  if (!SesionesAlDia()) return;
  LeeCondiciones();
  // "Completar" after the end of a run goes on with the run's time.
  relojTotal_.Sigue();
  const int antes = SesionesSinColocar();
  MuestraInicioCompletar(antes);
  ResultadoCompletar resultado;
  std::uint64_t semilla = 0;
  {
    const EnMarcha enMarcha(enCurso_);
    resultado = gBusquedasCompletar > 1 && !gCompletarDeLaPrueba ? CompletaEnVarias(OpcionesDeCompletar(), &semilla)
                                                                 : EjecutaCompletar();
  }
  ultimoCompletar_ = resultado;
  ReparaDeseos();
  NombraCambio(platform::cp1252ToUtf8(TextoCp("SPasoCompletar", "Completar")));
  FinGeneracion();
  RepintaCuadritos();
  const int ahora = SesionesSinColocar();
  labCompletar->setText(DeCp1252(semilla ? LineaFinCompletarBusquedas(resultado.fin, resultado.progreso, antes, ahora, semilla)
                                         : LineaFinCompletar(resultado.fin, resultado.progreso, antes, ahora)));
  if (MejoraTrasAsistente()) BMejorarClick();
}

void TFormGenerar::BMejorarClick() {
  if (EnCurso() || !OfreceMejorar()) return;
  mejorarTrasAsistente_ = false;
  gTiempoFallo = 0;
  gParadoPorUsuario = 0;
  if (!SesionesAlDia()) return;
  LeeCondiciones();
  relojTotal_.Sigue();
  Disponer(Disposicion::Completando);
  RelojSesion(false);
  MuestraEtiqueta(Etiqueta::labTextoGen, EncabezadoMejorar());
  ResultadoMejorar resultado;
  {
    const EnMarcha enMarcha(enCurso_);
    resultado = EjecutaMejorar();
  }
  NombraCambio(platform::cp1252ToUtf8(TextoCp("SPasoMejorar", "Mejorar")));
  FinGeneracion();
  RepintaCuadritos();
  labMejorar->setText(DeCp1252(LineaFinMejorar(resultado.fin, resultado.progreso)));
}

// The placement does not keep the teachers' hard gap limits: an end-game
// that places every session but breaks one goes on into Mejorar, within
// its limit, until they hold; one step with the end-game for Deshacer.
void TFormGenerar::ReparaDeseos() {
  if (!IncumpleDeseosObligatorios()) return;
  MuestraEtiqueta(Etiqueta::labTextoGen, EncabezadoMejorar());
  ResultadoMejorar resultado;
  {
    const EnMarcha enMarcha(enCurso_);
    gEstadoGeneracion = kEnMarcha;
    resultado = ReparaDeseosObligatorios(SemillaDeLaEjecucion(), static_cast<std::int64_t>(gSegundosMejorar) * kMsPorSegundo,
                                         gPesosMejorar, [this](const ProgresoMejorar& p) { MuestraProgresoMejorar(p); });
  }
  labMejorar->setText(DeCp1252(LineaFinMejorar(resultado.fin, resultado.progreso)));
}

ResultadoMejorar TFormGenerar::EjecutaMejorar() {
  OpcionesMejorar opciones;
  opciones.semilla = SemillaDeLaEjecucion();
  opciones.pesos = gPesosMejorar;
  opciones.limiteMs = static_cast<std::int64_t>(gSegundosMejorar) * kMsPorSegundo;
  gEstadoGeneracion = kEnMarcha;
  return Mejora(opciones, [this](const ProgresoMejorar& p) { MuestraProgresoMejorar(p); });
}

void TFormGenerar::MuestraProgresoMejorar(const ProgresoMejorar& progreso) {
  labMejorar->setText(DeCp1252(LineaProgresoMejorar(progreso)));
  RepintaCuadritos();
  MuestraRelojes();
}

void TFormGenerar::MuestraInicioCompletar(int sinColocar) {
  Disponer(Disposicion::Completando);
  // The session clock stands still: no session's time limit skips anything
  // in the end-game.
  RelojSesion(false);
  MuestraEtiqueta(Etiqueta::labTotSes, std::to_string(CuentaSesionesHorario().total));
  MuestraEtiqueta(Etiqueta::labActSes, "0");
  MuestraEtiqueta(Etiqueta::labTextoGen, EncabezadoCompletar());
  cuentaCompletar_ = CuentaCompletar(sinColocar);
  MuestraProgresoCompletar(ProgresoCompletar{});
}

OpcionesCompletar TFormGenerar::OpcionesDeCompletar() {
  OpcionesCompletar opciones;
  opciones.semilla = SemillaDeLaEjecucion();
  opciones.limiteMs = static_cast<std::int64_t>(gSegundosCompletar) * kMsPorSegundo;
  return opciones;
}

// The searches run in processes of their own; meanwhile the dialog shows
// their time and the fewest unplaced sessions any of them has reached, and
// keeps answering, and Parar stops them.
ResultadoCompletar TFormGenerar::CompletaEnVarias(const OpcionesCompletar& opciones, std::uint64_t* semilla) {
  const std::int64_t desde = RelojGeneracion();
  gEstadoGeneracion = kEnMarcha;
  // "Sin colocar" only falls over the run: a round after a dead end starts
  // again from the timetable the run was given.
  int menor = SesionesSinColocar();
  const auto muestraMenor = [&](int sinColocar) {
    menor = std::min(menor, sinColocar);
    MuestraEtiqueta(Etiqueta::labSinColSes, std::to_string(menor));
  };
  const auto sigue = [&] {
    labCompletar->setText(DeCp1252(LineaBusquedasCompletar(gBusquedasCompletar, menor, RelojGeneracion() - desde)));
    ProcesaMensajes();
    return gEstadoGeneracion == kEnMarcha;
  };
  // After each round the timetable holds that round's best.
  const AvisoCompletar trasRonda = [&](const ProgresoCompletar&) {
    muestraMenor(SesionesSinColocar());
    RepintaCuadritos();
  };
  const ResultadoCompletarBusquedas r =
      CompletaEnBusquedas(opciones, gBusquedasCompletar, sigue, trasRonda, muestraMenor);
  *semilla = r.busquedas.hay ? SemillaQueRepite(r, opciones.semilla) : 0;
  return r.completar;
}

ResultadoCompletar TFormGenerar::EjecutaCompletar() {
  const OpcionesCompletar opciones = OpcionesDeCompletar();
  const AvisoCompletar aviso = [this](const ProgresoCompletar& p) { MuestraProgresoCompletar(p); };
  gEstadoGeneracion = kEnMarcha;
  return gCompletarDeLaPrueba ? gCompletarDeLaPrueba(opciones, aviso) : Completa(opciones, aviso);
}

// "Sin colocar" follows the best count so far, which only falls: the
// timetable the end-game is changing loses and regains sessions along its
// chains, and it ends in its best state.
void TFormGenerar::MuestraProgresoCompletar(const ProgresoCompletar& progreso) {
  const ProgresoCompletar visto = cuentaCompletar_.EnSesiones(progreso);
  MuestraEtiqueta(Etiqueta::labSinColSes, std::to_string(visto.mejor));
  labCompletar->setText(DeCp1252(LineaProgresoCompletar(visto)));
  RepintaCuadritos();
  MuestraRelojes();
}

void TFormGenerar::Timer1Timer() {
  MuestraRelojes();
  // Only a session being searched can pass its time limit.
  if (gMinutosPorSesion > 0 && relojSesion_.EnMarcha() &&
      relojSesion_.Ms() > static_cast<std::int64_t>(gMinutosPorSesion) * 60 * kMsPorSegundo)
    BSigSesClick();
  if (!PausaPendiente()) return;
  if (MsEnPausa() > MsDeParada()) {
    Reanuda();
    return;
  }
  MuestraPausa();
}

// ---- the wait after a failure ----

bool TFormGenerar::PausaPendiente() const { return !gParadoPorUsuario && gTiempoFallo != 0 && !EnCurso(); }

std::int64_t TFormGenerar::MsDeParada() const {
  return static_cast<std::int64_t>(gModoPoner ? gSegundosParada : kParadaMoviendo) * kMsPorSegundo;
}

std::int64_t TFormGenerar::MsEnPausa() { return std::llround((RelojTotal() - gTiempoFallo) * kMsPorDia); }

void TFormGenerar::Reanuda() {
  gTiempoFallo = 0;
  gEstadoGeneracion = kParar;
  BGenerarClick();
}

void TFormGenerar::BSeguirYaClick() {
  if (PausaPendiente()) Reanuda();
}

void TFormGenerar::MuestraPausa() {
  const bool pendiente = PausaPendiente();
  PanelPausa->setVisible(pendiente);
  if (!pendiente) return;
  labPausa->setText(DeCp1252(TextoCuentaAtras(SegundosRestantesPausa(MsDeParada(), MsEnPausa()))));
  // The suggestion only beside the button it speaks of; its line stays.
  const bool consejo = BCompletar->isVisibleTo(this);
  labConsejoPausa->setText(consejo ? DeCp1252(ConsejoCompletarEnPausa(pausasDeLaEjecucion_)) : QString());
}

// While a run is in hand the model passes through states no planner asked
// for (the timetable at each wait); the history takes the run as one change
// when it ends, so that a run that waits often keeps one state, not one a
// wait. It begins where the search begins, after the questions and the
// rebuild of the session list that the history records on their own.
void TFormGenerar::EmpiezaEjecucion() {
  if (!cambiosDeLaEjecucion_) cambiosDeLaEjecucion_.emplace();
}

void TFormGenerar::TerminaEjecucion() { cambiosDeLaEjecucion_.reset(); }

void TFormGenerar::MuestraRelojes() {
  OvcClockTotal->Pon(relojTotal_.Ms());
  OvcClockSesion->Pon(relojSesion_.Ms());
}

// ---- closing ----

void TFormGenerar::done(int resultado) {
  // Esc and the window's close during a run stop the run; the dialog stays
  // until the run has unwound.
  if (EnCurso()) {
    BPararClick();
    return;
  }
  FormClose();
  QDialog::done(resultado);
}

void TFormGenerar::closeEvent(QCloseEvent* evento) {
  if (EnCurso()) {
    BPararClick();
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}

void TFormGenerar::FormClose() {
  TerminaEjecucion();
  // A wait ends with its dialog: the next dialog starts no run by itself.
  gTiempoFallo = 0;
  LeeCondiciones();
  Timer1->stop();
  relojTotal_.Para();
  relojSesion_.Para();
  gResolverClaves = 1;
  if (DatosGeneracion* datos = DatosGen()) datos->TablaConfGen().close();
  if (incidencias_) incidencias_->close();
  Llama(gGanchosGenerar.ActualizarVista);
}

// ---- the wizard ----

void TFormGenerar::AplicaAsistente(const EleccionAsistente& eleccion) {
  using Fuerza = EleccionAsistente::Fuerza;
  namespace c = arbol::clave;
  TreeCondiciones->expandAll();
  CBGenAvanzada->setChecked(eleccion.fuerza != Fuerza::Prueba);
  arbol::MarcaCondicion(*TreeCondiciones, c::kMostrarCambios, 0);
  arbol::MarcaCondicion(*TreeCondiciones, c::kPonderacionAlta, 0);
  arbol::MarcaCondicion(*TreeCondiciones, c::kMitadHora, 0);
  arbol::MarcaCondicion(*TreeCondiciones, c::kCambioEdificio, 0);
  arbol::MarcaCondicion(*TreeCondiciones, c::kMinimoSesiones, 1);
  if (eleccion.mostrarCambios) arbol::MarcaCondicion(*TreeCondiciones, c::kMostrarCambios, 1);

  const PresetAsistente& preset = Preset(eleccion.fuerza);
  if (preset.condicionesNo)
    for (const QString* clave : {&c::kPonderacion, &c::kAlternancia, &c::kContiguidad, &c::kPreferencias,
                                 &c::kProhibiciones})
      arbol::MarcaCondicion(*TreeCondiciones, *clave, 0);
  EdTiempoMaxSesion->setValue(preset.minutosPorSesion);
  EdTiempoParada->setValue(preset.segundosParada);
  TrackBarPotencia->setValue(preset.potencia);
  CBGenAvanzada->setChecked(preset.avanzada);
  completarTrasAsistente_ = preset.completarAlFinal;
  mejorarTrasAsistente_ = eleccion.mejorarAlFinal;
  std::copy(preset.pesos.begin(), preset.pesos.end(), gPesosGen);
  if (platform::dbase::Table* pesos = ConfGenAbierta()) {
    try {
      BuscaOAnadePesos(*pesos, preset);
    } catch (const platform::dbase::Error& e) {
      DatosGen()->AvisaError(e.what());
    }
    MuestraConfGen();
  }
  Llama(gGanchosGenerar.OcultaAsistente);
}

// ---- DialogoGeneracion ----

QLabel* TFormGenerar::EtiquetaDe(Etiqueta etiqueta) const {
  return findChild<QLabel*>(kNombresEtiquetas[static_cast<std::size_t>(etiqueta)]);
}

void TFormGenerar::MuestraEtiqueta(Etiqueta etiqueta, std::string_view texto) {
  // The search writes the same level texts again and again; only a change
  // is worth a repaint.
  QLabel* l = EtiquetaDe(etiqueta);
  const QString nuevo = DeCp1252(texto);
  if (l->text() == nuevo) return;
  l->setText(nuevo);
  l->update();
}

void TFormGenerar::MuestraBotones(Botones botones) {
  // The end of a run stops both clocks: the time shown is the run's.
  if (botones == Botones::Fin) {
    finDeEjecucion_ = true;
    TerminaEjecucion();
    relojTotal_.Para();
    relojSesion_.Para();
    MuestraRelojes();
  }
  static constexpr Disposicion kDe[] = {Disposicion::Pausa, Disposicion::Repaso, Disposicion::Fin};
  Disponer(kDe[static_cast<int>(botones)]);
}

void TFormGenerar::RelojSesion(bool enMarcha) {
  if (enMarcha)
    relojSesion_.Activa();
  else
    relojSesion_.Para();
}

double TFormGenerar::RelojTotal() { return static_cast<double>(relojTotal_.Ms()) / kMsPorDia; }

int TFormGenerar::MuestraCambios() { return Llama(gGanchosGenerar.MuestraCambios); }

void TFormGenerar::RepintaCuadritos() {
  if (DGCuadritos->isVisible()) DGCuadritos->update();
}

void TFormGenerar::EscribeCopiaFinal() { Llama(gGanchosGenerar.EscribeCopiaFinal); }

void TFormGenerar::ProcesaMensajes() { QCoreApplication::processEvents(); }

platform::dbase::Table* TFormGenerar::Incidencias() {
  DatosGeneracion* datos = DatosGen();
  if (!datos) return nullptr;
  if (incidencias_ && incidencias_->active()) return incidencias_.get();
  try {
    incidencias_ = std::make_unique<platform::dbase::Table>(datos->Sesion());
    incidencias_->setDatabaseName(datos->Alias());
    incidencias_->setTableName("Inciden.dbf");
    incidencias_->setIndexName("NASIG");
    incidencias_->open();
    return incidencias_.get();
  } catch (const platform::dbase::Error&) {
    incidencias_.reset();
    return nullptr;
  }
}

// Both run inside the search, which must never see an exception: a table
// that fails loses the row, and the run goes on.
bool TFormGenerar::TieneIncidencia(int linea) {
  platform::dbase::Table* t = Incidencias();
  try {
    return t && t->findKey(platform::dbase::KeyValue(static_cast<double>(linea)));
  } catch (const platform::dbase::Error&) {
    return false;
  }
}

void TFormGenerar::AnadeIncidencia(int linea, std::string_view texto) {
  platform::dbase::Table* t = Incidencias();
  try {
    if (!t || !t->append()) return;
    t->field("NASIG").setInteger(linea);
    t->field("TEXTO").setString(texto);
    t->post();
  } catch (const platform::dbase::Error&) {
    t->cancel();
  }
}

// ---- LanzaGeneracion ----

namespace {

// "Inciden.dbf" emptied, or its rows counted, through a private table.
struct TablaIncidencias {
  platform::dbase::Table tabla;
  explicit TablaIncidencias(DatosGeneracion& datos) : tabla(datos.Sesion()) {
    tabla.setDatabaseName(datos.Alias());
    tabla.setTableName("Inciden.dbf");
  }
};

void VaciaIncidencias() {
  DatosGeneracion* datos = DatosGen();
  if (!datos) return;
  TablaIncidencias t(*datos);
  datos->VaciaTabla(t.tabla);
}

bool HayIncidencias() {
  DatosGeneracion* datos = DatosGen();
  if (!datos) return false;
  try {
    TablaIncidencias t(*datos);
    t.tabla.setIndexName("NASIG");
    t.tabla.open();
    return !t.tabla.isEmpty();
  } catch (const platform::dbase::Error&) {
    return false;
  }
}

// The checks a run begins with found errors, so it did not start: a dialog
// that closes without a word looks as if it had done nothing. The errors
// list comes to the front with the reason.
void AvisaErroresAlGenerar() {
  Llama(gGanchosGenerar.MostrarMarcoDatos);
  platform::ui().messageBox(gTituloAtencion,
                            TextoCp("SGeneracionConErrores",
                                    "La generación no ha empezado porque hay errores en los datos. "
                                    "Revise la lista de errores."),
                            platform::Icon::Warning, platform::Buttons::Ok);
}

}  // namespace

void LanzaGeneracion(std::string_view modo, QWidget* propietario) {
  Llama(gGanchosGenerar.TablasAMemoria);
  if (gNumLineas <= 0) {
    platform::ui().messageBox(gTituloAtencion, TextoCp("SNoHayAsig", "No hay asignaturas para colocar."),
                              platform::Icon::Error, platform::Buttons::Ok);
    return;
  }
  if (Llama(gGanchosGenerar.ComprobarDatos)) return;
  ReiniciaCachesMinimo();
  gHilosBusqueda = HilosBusquedaDe(platform::registry::readValue(kValorHilosGeneracion).c_str());
  if (DatosGeneracion* datos = DatosGen()) datos->GrabarTablaAsig();
  Llama(gGanchosGenerar.MuestraTabNomAsg);
  gModoGeneracion = std::string(modo);
  gSesionEnCurso = -1;
  gPruebasCompletas = gModoGeneracion == kModoPonerTodas ? 1 : 0;
  {
    // Freed only here, after exec has returned: every run has unwound.
    auto dialogo = std::make_unique<TFormGenerar>(propietario);
    Llama(gGanchosGenerar.TraducirForm, *dialogo);
    if (const auto eleccion = Llama(gGanchosGenerar.Asistente)) dialogo->AplicaAsistente(*eleccion);
    VaciaIncidencias();
    dialogo->exec();
  }
  if (gHayErrores) AvisaErroresAlGenerar();
  if (!gHayErrores && !Llama(gGanchosGenerar.HayMarcoSoluciones)) Llama(gGanchosGenerar.NuevoMarcoSoluciones);
  if (HayIncidencias()) Llama(gGanchosGenerar.MuestraIncidencias, propietario);
}
