/*
 * Walks the user through data entry in ten steps, from a small frameless window kept on top of the
 * others. A fixed table gives each step its advice, its page of the data frame and its help, and
 * the current step number selects the entry. Showing a step hides every page and the main window's
 * menu, then brings back the one page the step needs. However the wizard ends, the pages, layout,
 * bar and menu are put back once. The window has no title bar, so an event filter on its surface
 * and labels lets the mouse move it.
 */
#include "dataentry/asistente_datos.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "dataentry/marcodatos.h"
#include "dialogs/controles.h"
#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "platform/ayuda/secciones.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/tdraw3d.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "shell/traducir.h"

namespace {

// One step: its advice (key in the wizard's section, Spanish default), the
// page it shows, the help topic it would open and the guide's section that
// its help and F1 open.
struct PasoAsistente {
  const char* clave;
  const char* defecto;  // UTF-8
  TMarcoDatos::Pagina pagina;
  int contexto;
  const char* seccion;  // UTF-8
};

constexpr char kSeccionNomAsg[] = "nombres-de-asignaturas";
constexpr char kSeccionEntidades[] = "profesores-grupos-y-aulas";

// In order of use. The teacher, group and class-room pages come twice, first to fill in the
// records and again near the end to check their hours. The table needs exactly kPasos entries: a
// missing one would be zero-filled and hand TextoPaso null texts.
constexpr PasoAsistente kPasosAsistente[TFormAsistenteEntrarDatos::kPasos] = {
    {"LTextoNomAsg", "Escriba las abreviaturas y los nombres de todas las asignaturas que vaya a usar.",
     TMarcoDatos::kNomAsg, 1032, kSeccionNomAsg},
    {"LTextoProfes", "Complete la ficha de todos los profesores, incluyendo las preferencias.", TMarcoDatos::kProfes,
     1033, kSeccionEntidades},
    {"LTextoGrupos", "Complete la ficha de todos los grupos, incluyendo las preferencias.", TMarcoDatos::kGrupos,
     1034, kSeccionEntidades},
    {"LTextoAulas", "Complete la ficha de todas las aulas, incluyendo las preferencias.", TMarcoDatos::kAulas, 1035,
     kSeccionEntidades},
    {"LTextoDepart",
     "Escriba asignaturas de los departamentos. Consulte la ayuda para elegir entre las distintas vías posibles",
     TMarcoDatos::kDepart, 1036, "tres-vías-para-escribir-las-asignaciones"},
    {"LTextoAsig", "Escriba una línea para cada asignatura de cada grupo.", TMarcoDatos::kAsig, 1038,
     "las-líneas-de-asignación"},
    {"LTextoConex", "Revise las conexiones.", TMarcoDatos::kConex, 1040, "conexiones"},
    {"LTextoProfes2", "Revise las horas de todos los profesores, comprobando las sumas.", TMarcoDatos::kProfes, 1033,
     kSeccionEntidades},
    {"LTextoGrupos2", "Revise las horas de todos los grupos, comprobando las sumas.", TMarcoDatos::kGrupos, 1034,
     kSeccionEntidades},
    {"LTextoAulas2", "Revise las horas de todas las aulas, comprobando las sumas.", TMarcoDatos::kAulas, 1035,
     kSeccionEntidades},
};

constexpr char kSeccion[] = "AsistenteEntrarDatos";
// Smallest size of the window, which grows when its contents ask for more.
constexpr int kAncho = 507;
constexpr int kAlto = 58;
constexpr int kAltoTexto = 33;
// From the bottom right corner of the screen.
constexpr int kDesdeAbajo = 150;
// The gap left beside the window's right edge, whereas kDesdeAbajo is measured up to its top edge.
constexpr int kDesdeDerecha = 10;

// Null when there is no data frame or it is of another class, so callers test it.
TMarcoDatos* Marco() { return dynamic_cast<TMarcoDatos*>(MarcoDatos); }

// The lookup works in CP1252, so the UTF-8 default is converted on the way in and the result on
// the way out, while buffer still exists.
QString TextoPaso(const PasoAsistente& p) {
  char buffer[kLongMensaje];
  return DeCp1252(TextoClaveSeccion(kSeccion, p.clave, ACp1252(QString::fromUtf8(p.defecto)).c_str(), buffer));
}

// The main window's layout button of that name, as if it were pressed.
void Disposicion(const char* boton) {
  if (!MainForm) return;
  if (QObject* sb = MainForm->findChild<QObject*>(QLatin1String(boton))) MainForm->Paneles().LayoutClick(sb);
}

}  // namespace

// The right and bottom limits go first and the left and top last, so a window larger than the area
// keeps its top left corner visible. With an area of 1920x1040 at 0,0, a 507x58 window at 1800,-20
// ends at 1413,0.
QPoint AjustaAPantalla(const QRect& ventana, const QRect& area) {
  int x = std::min(ventana.x(), area.x() + area.width() - ventana.width());
  int y = std::min(ventana.y(), area.y() + area.height() - ventana.height());
  x = std::max(x, area.x());
  y = std::max(y, area.y());
  return {x, y};
}

TFormAsistenteEntrarDatos::TFormAsistenteEntrarDatos(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormAsistenteEntrarDatos"));
  setWindowTitle(QStringLiteral("Asistente entrar datos"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  // Must come before the move, which uses the final width, and before MostrarPaso, which writes
  // into LTexto.
  Construye();
  const QRect area = AreaPantalla();
  move(area.x() + area.width() - width() - kDesdeDerecha, area.y() + area.height() - kDesdeAbajo);
  MostrarPaso();
}

// Covers a wizard destroyed without being closed; after a normal close Restaura does nothing.
TFormAsistenteEntrarDatos::~TFormAsistenteEntrarDatos() { Restaura(); }

void TFormAsistenteEntrarDatos::Construye() {
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  Draw3D1 = Nombrado(new platform::widgets::TDraw3D(this), "Draw3D1");
  capa->addWidget(Draw3D1);
  auto* dentro = new QVBoxLayout(Draw3D1);
  dentro->setContentsMargins(3, 2, 3, 2);
  LTexto = Nombrado(new QLabel(Draw3D1), "LTexto");
  LTexto->setWordWrap(true);
  LTexto->setMinimumHeight(kAltoTexto);
  LTexto->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
  MarcaTextoPropio(LTexto);  // the step's text, from the wizard's own keys
  dentro->addWidget(LTexto);
  auto* abajo = new QHBoxLayout;
  struct DefBoton {
    const char* nombre;
    const char* texto;
    void (TFormAsistenteEntrarDatos::*accion)();
  };
  // Buttons line up in the order of the calls; the title, added between them with the stretch,
  // takes the spare width.
  const auto anade = [this, abajo](const DefBoton& b) {
    QPushButton* boton = Boton(Draw3D1, b.nombre, b.texto);
    connect(boton, &QPushButton::clicked, this, b.accion);
    abajo->addWidget(boton);
  };
  anade({"BAnterior", "&Anterior", &TFormAsistenteEntrarDatos::BAnteriorClick});
  anade({"BSiguiente", "&Siguiente", &TFormAsistenteEntrarDatos::BSiguienteClick});
  LTitulo = Nombrado(new QLabel(QStringLiteral("Asistente para entrada de datos"), Draw3D1), "LTitulo");
  LTitulo->setAlignment(Qt::AlignCenter);
  LTitulo->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
  abajo->addWidget(LTitulo, 1);
  anade({"BAyuda", "A&yuda", &TFormAsistenteEntrarDatos::BAyudaClick});
  anade({"BCerrar", "&Cerrar", &TFormAsistenteEntrarDatos::BCerrarClick});
  dentro->addLayout(abajo);
  // The buttons are left out, so pressing one doesn't start a drag.
  for (QWidget* w : {Draw3D1, static_cast<QWidget*>(LTexto), static_cast<QWidget*>(LTitulo)}) w->installEventFilter(this);
  resize(std::max(kAncho, sizeHint().width()), std::max(kAlto, sizeHint().height()));
}

QRect TFormAsistenteEntrarDatos::AreaPantalla() const {
  const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
  return pantalla ? pantalla->availableGeometry() : QRect(0, 0, kAncho, kAlto);
}

// ---- the pages ----

void TFormAsistenteEntrarDatos::OcultarPaginas() {
  if (TMarcoDatos* marco = Marco()) marco->OcultaPaginasSalvo(std::nullopt);
  if (!MainForm) return;
  Disposicion("SBLayout2");
  MainForm->Paneles().SpeedBarInicio->hide();
  MainForm->QuitarMenu();
}

void TFormAsistenteEntrarDatos::MostrarPaginas() {
  TMarcoDatos* marco = Marco();
  if (!marco) return;
  marco->MuestraTodasLasPaginas();
  if (!MainForm) return;
  Disposicion("SBLayout1");
  MainForm->Paneles().SpeedBarInicio->show();
  MainForm->PonerMenuDatos();
}

// The step's page alone; the Pr/Gr/As and Asig. de prof. pages stay hidden
// with the others.
void TFormAsistenteEntrarDatos::MostrarPaso() {
  OcultarPaginas();
  // Paso counts from 1, so step 1 reads entry 0; the two step buttons stop at the ends and keep
  // the index inside the table.
  const PasoAsistente& p = kPasosAsistente[Paso - 1];
  LTexto->setText(TextoPaso(p));
  setProperty("HelpContext", p.contexto);
  setProperty(platform::ayuda::kPropiedadSeccion, QString::fromUtf8(p.seccion));
  if (TMarcoDatos* marco = Marco()) marco->OcultaPaginasSalvo(p.pagina);
}

// ---- the buttons ----

void TFormAsistenteEntrarDatos::BAnteriorClick() {
  if (Paso <= 1) return;
  --Paso;
  MostrarPaso();
}

void TFormAsistenteEntrarDatos::BSiguienteClick() {
  if (Paso >= kPasos) return;
  ++Paso;
  MostrarPaso();
}

void TFormAsistenteEntrarDatos::BCerrarClick() { close(); }

// The section of the step shown (MostrarPaso names it).
void TFormAsistenteEntrarDatos::BAyudaClick() { MuestraAyudaDe(this); }

// ---- closing ----

void TFormAsistenteEntrarDatos::Restaura() {
  // One closing can pass through closeEvent, done and the destructor; the flag lets just the first
  // of them restore the main window.
  if (restaurado_) return;
  restaurado_ = true;
  if (MainForm) MainForm->ActualizarTitulo();
  MostrarPaginas();
}

// Escape arrives here through reject, without a close event of its own.
void TFormAsistenteEntrarDatos::done(int resultado) {
  Restaura();
  QDialog::done(resultado);
}

void TFormAsistenteEntrarDatos::closeEvent(QCloseEvent* evento) {
  Restaura();
  QDialog::closeEvent(evento);
}

// ---- dragging ----

void TFormAsistenteEntrarDatos::Draw3D1MouseDown(const QPoint& punto) { origen_ = punto; }

// The window stays put until the release, so both points are relative to the same corner and their
// difference is the displacement. At 1403,890, pressed at 100,10 and released at 60,-30, it goes
// to 1363,850.
void TFormAsistenteEntrarDatos::Draw3D1MouseUp(const QPoint& punto) {
  const QPoint destino = pos() + punto - origen_;
  move(AjustaAPantalla(QRect(destino, size()), AreaPantalla()));
}

bool TFormAsistenteEntrarDatos::eventFilter(QObject* objeto, QEvent* evento) {
  const auto tipo = evento->type();
  if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease) {
    auto* raton = static_cast<QMouseEvent*>(evento);
    // Positions arrive relative to whichever widget was hit; in the wizard's coordinates press and
    // release can be subtracted.
    const QPoint punto = static_cast<QWidget*>(objeto)->mapTo(this, raton->position().toPoint());
    if (tipo == QEvent::MouseButtonPress) {
      Draw3D1MouseDown(punto);
    } else {
      Draw3D1MouseUp(punto);
    }
  }
  // The event isn't consumed here, so the widget still receives it.
  return QDialog::eventFilter(objeto, evento);
}
