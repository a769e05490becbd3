/*
 * Asks in two panels what to place or move and how hard to search, then starts the run. The page
 * number drives it all: the buttons change it, MostrarPagina shows the matching panel, and page 3
 * calls Lanza. Constant tables give the radio buttons their captions and each step-1 choice its
 * mode and session copy. During the run the generation dialog reads step 2 back through the global
 * wizard pointer, so the wizard must outlive the call to LanzaGeneracion.
 */
#include "generation/dialogos/formasistentegenerar.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "engine/modelo.h"
#include "engine/registros.h"
#include "engine/sesiones_horario.h"
#include "generation/descripcion.h"
#include "platform/ayuda/ayuda.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/arrastreventana.h"
#include "platform/widgets/nombrado.h"

TFormAsistenteGenerar* FormAsistenteGenerar = nullptr;

namespace {

constexpr char kPropiedadTag[] = "Tag";
constexpr int kTagPoner = 2, kTagMover = 3;
// Page 3 has no panel of its own: reaching it starts the run.
constexpr int kPrimeraPagina = 1, kPaginaFuerza = 2, kPaginaLanza = 3, kUltimaPagina = 9;

// Which session a choice works on, when it names one: the placing mode takes
// gSesionActual and the moving mode gSesionEditada, so the other one is
// copied over first.
enum class Copia { Ninguna, ActualDeEditada, EditadaDeActual };

// The step-1 choices in their order: the first checked one decides.
struct Opcion {
  const char* nombre;
  const char* texto;
  // Passed to LanzaGeneracion, where the dialog looks it up by exact spelling; a name it does not
  // know runs no search.
  const char* modo;
  Copia copia;
};
// These values index kOpciones, opciones_ and bases_ alike, so a new choice goes in the same place
// here and in the table.
enum Indice {
  kPonerTodas,
  kPonerNoColocadas,
  kPonerEditada,
  kPonerActual,
  kMoverNoCondic,
  kMoverMarcadas,
  kMoverEditada,
  kMoverActual,
};
// Two pairs of rows share a mode and differ only in the copy made first: "PonerEditada" serves
// both single-session placings, "MoverEditada" both single-session moves.
constexpr Opcion kOpciones[TFormAsistenteGenerar::kNumOpciones] = {
    {"RBPonerTodas", "Poner todas las sesiones.", "PonerTodas", Copia::Ninguna},
    {"RBPonerNoColocadas", "Poner las sesiones no colocadas.", "PonerNoColocadas", Copia::Ninguna},
    {"RBPonerEditada", "Poner sesión editada.", "PonerEditada", Copia::Ninguna},
    {"RBPonerActual", "Poner sesión actual (de lista de no colocadas)", "PonerEditada", Copia::ActualDeEditada},
    {"RBMoverNoCondic", "Mover las sesiones que no cumplen las condiciones.", "MoverNoCondic", Copia::Ninguna},
    {"RBMoverMarcadas", "Mover las sesiones marcadas.", "MoverMarcadas", Copia::Ninguna},
    {"RBMoverEditada", "Mover sesión editada.", "MoverEditada", Copia::EditadaDeActual},
    {"RBMoverActual", "Mover sesión actual.", "MoverEditada", Copia::ActualDeEditada},
};

// The strength choices, in the order of EleccionAsistente::Fuerza.
struct Fuerza {
  const char* nombre;
  const char* texto;
};
constexpr Fuerza kFuerzas[TFormAsistenteGenerar::kNumFuerzas] = {
    {"RBPrueba", "Hacer un generación rápida para comprobar incompatibilidades."},
    {"RBMedia1", "Generar a potencia media y condiciones normales."},
    {"RBMedia2", "Generar a potencia media y condiciones fuertes."},
    {"RBAlta", "Generar a potencia alta y condiciones fuertes."},
};
constexpr int kPrueba = 0, kMedia1 = 1;

using platform::widgets::Nombrado;

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = Nombrado(new QPushButton(QString::fromUtf8(texto), padre), nombre);
  // Qt makes push buttons in a dialog auto-default; turned off, Enter does not press one by
  // accident.
  b->setAutoDefault(false);
  return b;
}

// ---- what the current solution holds ----

bool Colocada(const TSesion& s) { return s.posicion >= 0; }

// Placed and unplaced sessions of the timetable, as the generation window
// counts them; marked records of the session list.
struct Recuento {
  int colocadas = 0, sinColocar = 0, marcadas = 0;
};

Recuento Cuenta() {
  const SesionesHorario sesiones = CuentaSesionesHorario();
  Recuento r{sesiones.Colocadas(), sesiones.sinColocar, 0};
  // gUltimaSesion is the last valid index, not a count, hence the inclusive bound; without a
  // session list no mark is counted.
  for (int i = 0; gSesiones && i <= gUltimaSesion; ++i)
    if (gSesiones[i].flags & TSesion::kMarcada) ++r.marcadas;
  return r;
}

// The description of a session that exists and is (or is not) placed.
std::optional<QString> Describe(int sesion, bool colocada) {
  if (!gSesiones || sesion < 0 || sesion > gUltimaSesion) return std::nullopt;
  // A session in the wrong state gives nullopt like a missing one, which is how Pon comes to
  // disable its choice.
  if (Colocada(gSesiones[sesion]) != colocada) return std::nullopt;
  char texto[kTamDescripcion];
  return DeCp1252(DescribeSesion(gSesiones[sesion], texto));
}

// Zero becomes nullopt, so a choice with nothing to work on is disabled instead of reading "(0)".
std::optional<QString> Numero(int n) { return n > 0 ? std::optional<QString>(QString::number(n)) : std::nullopt; }

}  // namespace

TFormAsistenteGenerar::TFormAsistenteGenerar(QWidget* propietario) : QDialog(propietario) {
  FormAsistenteGenerar = this;
  Construye();
}

TFormAsistenteGenerar::~TFormAsistenteGenerar() {
  // Another wizard may have registered itself since; its pointer must survive this destructor.
  if (FormAsistenteGenerar == this) FormAsistenteGenerar = nullptr;
}

void TFormAsistenteGenerar::Construye() {
  setObjectName("FormAsistenteGenerar");
  setWindowTitle(QStringLiteral("Asistente para generar horarios"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  // Without a title bar, the planner moves it by its background.
  platform::widgets::ArrastreVentana::Instala(*this);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(ConstruyePaso1(), 1);
  principal->addWidget(ConstruyePaso2(), 1);
  principal->addWidget(ConstruyeBarra());
}

namespace {

// A step's panel: its choices one under another, from their table.
template <std::size_t N, typename Def>
QFrame* PanelDeOpciones(QWidget* padre, const char* nombre, const Def (&defs)[N],
                        std::array<QRadioButton*, N>& botones) {
  auto* panel = Nombrado(new QFrame(padre), nombre);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* columna = new QVBoxLayout(panel);
  for (std::size_t k = 0; k < N; ++k) {
    // Radio buttons exclude each other within one parent, so making the panel the parent keeps the
    // choices of step 1 and step 2 independent.
    botones[k] = Nombrado(new QRadioButton(QString::fromUtf8(defs[k].texto), panel), defs[k].nombre);
    columna->addWidget(botones[k]);
  }
  return panel;
}

}  // namespace

QFrame* TFormAsistenteGenerar::ConstruyePaso1() {
  Draw3D1 = PanelDeOpciones(this, "Draw3D1", kOpciones, opciones_);
  opciones_[kPonerNoColocadas]->setChecked(true);
  return Draw3D1;
}

QFrame* TFormAsistenteGenerar::ConstruyePaso2() {
  Draw3D2 = PanelDeOpciones(this, "Draw3D2", kFuerzas, fuerzas_);
  fuerzas_[kMedia1]->setChecked(true);
  CBMostrarCambios = Nombrado(new QCheckBox(QStringLiteral("Mostrar cambios."), Draw3D2), "CBMostrarCambios");
  Draw3D2->layout()->addWidget(CBMostrarCambios);
  CBMejorarAlFinal =
      Nombrado(new QCheckBox(QStringLiteral("Mejorar el horario al terminar."), Draw3D2), "CBMejorarAlFinal");
  Draw3D2->layout()->addWidget(CBMejorarAlFinal);
  // Hidden explicitly, or it would appear together with step 1 when the dialog is shown.
  Draw3D2->hide();
  return Draw3D2;
}

QFrame* TFormAsistenteGenerar::ConstruyeBarra() {
  auto* barra = Nombrado(new QFrame(this), "Draw3Dbajo");
  barra->setFrameShape(QFrame::StyledPanel);
  auto* fila = new QHBoxLayout(barra);
  fila->addWidget(Nombrado(new QLabel(QStringLiteral("Asistente para generar horarios"), barra), "LTitulo"), 1);
  struct DefBoton {
    const char* nombre;
    const char* texto;
    void (TFormAsistenteGenerar::*clic)();
  };
  // Left to right as they stand in the bar. The shortcut letters must differ: "Ayuda" takes y
  // because "Anterior" already has A.
  const DefBoton botones[] = {
      {"BAnterior", "&Anterior", &TFormAsistenteGenerar::BAnteriorClick},
      {"BSiguiente", "&Siguiente", &TFormAsistenteGenerar::BSiguienteClick},
      {"BAyuda", "A&yuda", &TFormAsistenteGenerar::BAyudaClick},
      {"BCerrar", "&Cerrar", &TFormAsistenteGenerar::BCerrarClick},
  };
  for (const DefBoton& d : botones) {
    QPushButton* b = Boton(barra, d.nombre, d.texto);
    fila->addWidget(b);
    connect(b, &QPushButton::clicked, this, d.clic);
  }
  return barra;
}

// ---- activation and paging ----

void TFormAsistenteGenerar::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Spontaneous show events come from the window system, as when a minimised window is restored;
  // they must not send the planner back to step 1.
  if (evento->spontaneous()) return;
  // On a 1920 x 1080 area at the origin, a 400 x 300 wizard goes to (959, 539) - (199, 149) =
  // (760, 390).
  if (const QScreen* pantalla = screen()) move(pantalla->availableGeometry().center() - rect().center());
  FormActivate();
}

// The captions as the opener left them, translated: counts and sessions are
// appended to these.
void TFormAsistenteGenerar::TomaBases() {
  // Taken once only: on a second show the buttons may already read "... (5)", and a new count
  // would be added after the old one.
  if (basesTomadas_) return;
  for (int k = 0; k < kNumOpciones; ++k) bases_[k] = opciones_[k]->text();
  basesTomadas_ = true;
}

void TFormAsistenteGenerar::FormActivate() {
  TomaBases();
  // An unset property reads as 0, which, like the general value 1, leaves the checked choice
  // alone.
  const int tag = property(kPropiedadTag).toInt();
  if (tag == kTagPoner) opciones_[kPonerActual]->setChecked(true);
  if (tag == kTagMover) opciones_[kMoverActual]->setChecked(true);
  pagina_ = kPrimeraPagina;
  MostrarPagina();
}

void TFormAsistenteGenerar::BSiguienteClick() {
  if (pagina_ >= kUltimaPagina) return;
  ++pagina_;
  MostrarPagina();
}

void TFormAsistenteGenerar::BAnteriorClick() {
  if (pagina_ <= kPrimeraPagina) return;
  // With nothing placed, going back from step 2 has no effect: the page becomes 1, MuestraPaso1
  // refuses it, and MostrarPagina sets it to 2 again.
  --pagina_;
  MostrarPagina();
}

void TFormAsistenteGenerar::BCerrarClick() { close(); }

// The wizard's section of the guide; without the help, nothing.
void TFormAsistenteGenerar::BAyudaClick() { platform::ayuda::MuestraAyudaDe(this); }

void TFormAsistenteGenerar::MostrarPagina() {
  Draw3D1->hide();
  Draw3D2->hide();
  // The tests run in this order and without else, because a refused step 1 must fall through to
  // the step 2 test below.
  if (pagina_ == kPrimeraPagina && !MuestraPaso1()) pagina_ = kPaginaFuerza;
  if (pagina_ == kPaginaFuerza) MuestraPaso2();
  if (pagina_ == kPaginaLanza) Lanza();
}

void TFormAsistenteGenerar::Pon(int opcion, const std::optional<QString>& detalle) {
  QRadioButton* b = opciones_[opcion];
  // Built from the base caption each time, so details never pile up: "Mover las sesiones
  // marcadas." with 3 reads "Mover las sesiones marcadas. (3)".
  b->setText(detalle ? bases_[opcion] + QStringLiteral(" (") + *detalle + QLatin1Char(')') : bases_[opcion]);
  b->setEnabled(detalle.has_value());
}

// False when nothing is placed: then only "place all" makes sense, and the
// wizard goes straight to step 2.
bool TFormAsistenteGenerar::MuestraPaso1() {
  const Recuento r = Cuenta();
  if (r.colocadas == 0) {
    opciones_[kPonerTodas]->setChecked(true);
    return false;
  }
  Draw3D1->show();
  // kPonerTodas and kMoverNoCondic get no detail, so they keep their plain captions and stay
  // enabled.
  Pon(kPonerNoColocadas, Numero(r.sinColocar));
  // The global named here is the one the run will really use, after the copy in kOpciones. This
  // choice copies gSesionEditada over gSesionActual, so it describes gSesionEditada, while "Poner
  // sesión editada" copies nothing and describes gSesionActual. A change to the copies must be
  // matched here.
  Pon(kPonerActual, Describe(gSesionEditada, false));
  Pon(kPonerEditada, Describe(gSesionActual, false));
  Pon(kMoverMarcadas, Numero(r.marcadas));
  Pon(kMoverEditada, Describe(gSesionActual, true));
  Pon(kMoverActual, Describe(gSesionEditada, true));
  return true;
}

// The quick test runs without conditions: it is offered with "place all"
// only, and a quick test chosen before gives way to the default strength.
void TFormAsistenteGenerar::MuestraPaso2() {
  Draw3D2->show();
  if (opciones_[kPonerTodas]->isChecked()) return;
  fuerzas_[kPrueba]->setEnabled(false);
  // Disabling a radio button does not uncheck it, so the choice has to be moved explicitly.
  if (fuerzas_[kPrueba]->isChecked()) fuerzas_[kMedia1]->setChecked(true);
}

void TFormAsistenteGenerar::Lanza() {
  for (int k = 0; k < kNumOpciones; ++k) {
    if (!opciones_[k]->isChecked()) continue;
    const Copia copia = kOpciones[k].copia;
    // Saved before either copy, for the restore after the run.
    const int editada = gSesionEditada;
    // The copies must come before LanzaGeneracion: the generation dialog takes both globals into
    // its own variables while it is being constructed.
    if (copia == Copia::ActualDeEditada) gSesionActual = gSesionEditada;
    // The session being edited is the solution frames' to keep: it is lent
    // to the run only.
    if (copia == Copia::EditadaDeActual) gSesionEditada = gSesionActual;
    // Blocks until the generation dialog has closed. The owner passed is the wizard's parent, as
    // the wizard itself gets hidden during the call.
    LanzaGeneracion(kOpciones[k].modo, parentWidget());
    if (copia == Copia::EditadaDeActual) gSesionEditada = editada;
    break;
  }
  // Also reached when LanzaGeneracion returns early, for instance because there are no subjects to
  // place.
  close();
}

EleccionAsistente TFormAsistenteGenerar::Eleccion() const {
  EleccionAsistente eleccion;
  for (int k = 0; k < kNumFuerzas; ++k) {
    if (!fuerzas_[k]->isChecked()) continue;
    // The index is cast straight to the enum, so reordering kFuerzas alone would silently change
    // the strength of a run.
    eleccion.fuerza = static_cast<EleccionAsistente::Fuerza>(k);
    break;
  }
  eleccion.mostrarCambios = CBMostrarCambios->isChecked();
  eleccion.mejorarAlFinal = CBMejorarAlFinal->isChecked();
  return eleccion;
}

// ---- hooks ----

std::unique_ptr<QDialog> CreaAsistenteGenerar(QWidget* propietario) {
  return std::make_unique<TFormAsistenteGenerar>(propietario);
}

std::optional<EleccionAsistente> EleccionAsistenteGenerar() {
  // Without a wizard LanzaGeneracion applies no preset, and the generation dialog keeps the
  // settings it was created with.
  if (!FormAsistenteGenerar) return std::nullopt;
  return FormAsistenteGenerar->Eleccion();
}

void OcultaAsistenteGenerar() {
  // Only hidden, not closed or destroyed: Lanza is still on the call stack and goes on using the
  // wizard once the run returns.
  if (FormAsistenteGenerar) FormAsistenteGenerar->hide();
}
