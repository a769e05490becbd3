// Editing a timetable by hand in a solution frame: the grid popup's
// commands, the mouse press, drag and release, the double click, the hover
// marker and the arrow keys. The work itself is the Qt-free core
// (poner_mano.h, fijar.h, prueba_colocacion.h); this unit reads the cell
// and answers the core's questions with the room dialog and the change
// review.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>
#include <memory>
#include <utility>

#include "engine/anillos.h"
#include "engine/grupos_usados.h"
#include "engine/ocupacion.h"
#include "engine/regenera.h"
#include "engine/textoslibres.h"
#include "generation/avanzada.h"
#include "generation/combinaciones.h"
#include "generation/dialogos/formgenerar.h"
#include "generation/dialogos/formvercambios.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/ancho_titulo.h"
#include "shell/deshacer.h"
#include "shell/mainform.h"
#include "shell/traducir.h"
#include "solutions/datos/vista.h"
#include "solutions/drawgrid.h"
#include "solutions/edicion/arrastre.h"
#include "solutions/edicion/celda_sesion.h"
#include "solutions/edicion/edicion_comun.h"
#include "solutions/edicion/fijar.h"
#include "solutions/edicion/intercambiar.h"
#include "solutions/edicion/permutar.h"
#include "solutions/edicion/poner_mano.h"
#include "solutions/edicion/sesion_escrita.h"
#include "solutions/editarsesion.h"
#include "solutions/formintercambiar.h"
#include "solutions/formpermutar.h"
#include "solutions/formselecaula.h"
#include "solutions/marcas_celda.h"
#include "solutions/marcosoluc.h"
#include "solutions/marcosoluc_interno.h"
#include "solutions/revision_dialogo.h"

namespace {

// The permutation window's gap to the grid's right edge.
constexpr int kMargenVentanaPermutar = 8;

struct ItemMenu {
  const char* nombre;
  const char* texto;  // UTF-8
  const char* atajo;
  void (TMarcoSoluc::*orden)(QObject*);
};

// PopupMenuSol. Its short cuts act while the frame has the focus only.
const ItemMenu kMenuEdicion[] = {
    {"MEditar", "&Editar", nullptr, &TMarcoSoluc::MEditarClick},
    {"MCopiar", "C&opiar", nullptr, &TMarcoSoluc::MCopiarClick},
    {"MQuitar", "&Cortar (Quitar)", nullptr, &TMarcoSoluc::MQuitarClick},
    {"MPoner", "&Pegar (Poner)", nullptr, &TMarcoSoluc::MPonerClick},
    {nullptr, nullptr, nullptr, nullptr},
    {"MFijar", "&Fijar", "Ctrl+F", &TMarcoSoluc::MFijarClick},
    {"MFijarTodo", "Fijar &todo", "Ctrl+T", &TMarcoSoluc::MFijartodoClick},
    {"MFijarHorario", "Fijar &horario", "Ctrl+H", &TMarcoSoluc::MFijarhorarioClick},
    {"MMarcar", "&Marcar", "Ctrl+M", &TMarcoSoluc::MMarcarClick},
    {"MMarcarTodo", "Marcar t&odo", "Ctrl+O", &TMarcoSoluc::MMarcartodoClick},
    {nullptr, nullptr, nullptr, nullptr},
    {"MPermutar", "Perm&utar", "Ctrl+U", &TMarcoSoluc::MPermutarClick},
    {"MIntercambiar", "&Intercambiar", "Ctrl+I", &TMarcoSoluc::MIntercambiarClick},
    {nullptr, nullptr, nullptr, nullptr},
    {"MConfigurarcelda", "Conf. &celda", nullptr, &TMarcoSoluc::MConfCeldaClick},
};

// The room dialog and the change review that a command of the frame asks.
struct DialogosEdicion {
  explicit DialogosEdicion(QWidget* marco) : aula(MainForm), revision(marco) {}
  DialogosEdicion(const DialogosEdicion&) = delete;
  DialogosEdicion& operator=(const DialogosEdicion&) = delete;
  EleccionAulaDialogo aula;
  RevisionDialogo revision;
  PreguntasEdicion preguntas{&aula, &revision};
};

void Describe() {
  if (gSesionActual >= 0) MostrarSesion(gSesionActual);
  else if (gTextoActual >= 0) MostrarTexto(gTextoActual);
  else MostrarSesion(-1);
}

}  // namespace

void TMarcoSoluc::ConstruyeMenuEdicion() {
  for (const ItemMenu& item : kMenuEdicion) {
    if (!item.nombre) {
      PopupMenuSol->addSeparator();
      continue;
    }
    auto* accion = new QAction(QString::fromUtf8(item.texto), this);
    accion->setObjectName(QString::fromLatin1(item.nombre));
    if (item.atajo) {
      accion->setShortcut(QKeySequence(QString::fromLatin1(item.atajo)));
      accion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(accion);
    }
    const auto orden = item.orden;
    connect(accion, &QAction::triggered, this, [this, orden, accion] { EjecutaOrden(*accion, orden); });
    PopupMenuSol->addAction(accion);
  }
}

// What the command changes is a step of the undo history named after it.
void TMarcoSoluc::EjecutaOrden(QAction& accion, void (TMarcoSoluc::*orden)(QObject*)) {
  THistoriaCambios* historia = HistoriaCambios();
  if (!historia) return (this->*orden)(&accion);
  historia->RegistraOrden(NombreDeOrden(accion.text()), [this, orden, &accion] { (this->*orden)(&accion); });
}

void TMarcoSoluc::ConectaRejillaEdicion(TDrawGrid& rejilla) {
  rejilla.AlPulsar = [this](int x, int y) { DrawGridMouseDown(x, y); };
  rejilla.AlSoltar = [this](int x, int y) { DrawGridMouseUp(x, y); };
  rejilla.AlMover = [this](int x, int y) { DrawGridMouseMove(x, y); };
  rejilla.AlDobleClic = [this] { DrawGridDblClick(); };
  rejilla.AlTeclaFlecha = [this](int dx, int dy) { DrawGridKeyUp(dx, dy); };
}

// ---- the selected cell ----

std::optional<TCeldaVista> TMarcoSoluc::CeldaSeleccionada() const {
  if (!Rejilla || !Formato || !PaginaHorarioActual()) return std::nullopt;
  const TGeometriaRejilla& g = Rejilla->Geometria();
  if (EsVistaIndividual(g.Vista))
    return ::CeldaSeleccionada(g, Formato->DiaSeleccionado + 1, 1, EntidadActual, gFranjaPulsada);
  const auto& filas = g.Entidades;
  const auto fila = std::find(filas.begin(), filas.end(), Formato->EntidadSeleccionada);
  if (fila == filas.end() || g.Paso <= 0) return std::nullopt;
  const int indice = Formato->DiaSeleccionado * g.NumHorasVistas * 2 + Formato->FranjaSeleccionada - g.K;
  return ::CeldaSeleccionada(g, indice / g.Paso + 1, static_cast<int>(fila - filas.begin()) + 1, EntidadActual,
                             gFranjaPulsada);
}

template <typename F>
void TMarcoSoluc::ConCelda(F orden) {
  const std::optional<TCeldaVista> celda = CeldaSeleccionada();
  if (!celda) return;
  orden(*celda);
  ActualizarVista();
}

// ---- the popup's commands ----

// The cell's session, or an unplaced stored session to put there; the grid
// takes no clicks while the editor is open.
void TMarcoSoluc::MEditarClick(QObject*) {
  const std::optional<TCeldaVista> c = CeldaSeleccionada();
  if (!c) return;
  int sesion = SesionDeCelda(ArrayEntidades, c->Entidad, c->Dia, c->Franja);
  if (sesion < 0 && edicion::SesionEnUso(gSesionActual) && gSesiones[gSesionActual].posicion < 0) sesion = gSesionActual;
  const int texto = BuscaTextoLibre(c->Dia, c->Franja, ArrayEntidades, c->Entidad);
  if (Rejilla) Rejilla->setEnabled(false);
  {
    TFormEditarSesion1 editor(this);
    if (MainForm) MainForm->TraducirForm(&editor);
    gSesionActual = sesion;
    gTextoActual = texto;
    editor.FijaCelda(ArrayEntidades, c->Entidad, c->Dia, c->Franja);
    editor.exec();
  }
  if (Rejilla) Rejilla->setEnabled(true);
  ActualizarVista();
}

void TMarcoSoluc::MCopiarClick(QObject*) {
  ConCelda([this](const TCeldaVista& c) { CopiarCelda({ArrayEntidades, c.Entidad}, c.Dia, c.Franja); });
}

void TMarcoSoluc::MQuitarClick(QObject*) {
  ConCelda([this](const TCeldaVista& c) { CortarCelda({ArrayEntidades, c.Entidad}, c.Dia, c.Franja); });
}

void TMarcoSoluc::MPonerClick(QObject*) {
  const std::optional<TCeldaVista> c = CeldaSeleccionada();
  if (!c) return;
  EleccionAulaDialogo aula(MainForm);
  RevisionDialogo revision(this);
  PreguntasEdicion preguntas{&aula, &revision};
  const int r = PegarEnCelda({ArrayEntidades, c->Entidad}, c->Dia, c->Franja, preguntas);
  if (r == kRespuestaNoPoner) return;
  if (r == kRespuestaDesplazadas) LanzaGeneracion("PonerDesplazadas", this);
  ActualizarVista();
}

void TMarcoSoluc::MFijarClick(QObject*) {
  ConCelda([this](const TCeldaVista& c) { FijarSesion(ArrayEntidades, c.Entidad, c.Dia, c.Franja); });
}
void TMarcoSoluc::MFijartodoClick(QObject*) {
  ConCelda([this](const TCeldaVista& c) { FijarTodo(ArrayEntidades, c.Entidad, c.Dia, c.Franja); });
}
void TMarcoSoluc::MFijarhorarioClick(QObject*) {
  ConCelda([this](const TCeldaVista& c) { FijarHorario(ArrayEntidades, c.Entidad, c.Dia, c.Franja); });
}
void TMarcoSoluc::MMarcarClick(QObject*) {
  ConCelda([this](const TCeldaVista& c) { MarcarSesion(ArrayEntidades, c.Entidad, c.Dia, c.Franja); });
}
void TMarcoSoluc::MMarcartodoClick(QObject*) {
  ConCelda([this](const TCeldaVista& c) { MarcarTodo(ArrayEntidades, c.Entidad, c.Dia, c.Franja); });
}

// ---- permutation and exchange ----

// The window stays open while the planner marks sessions, by its
// "&Marcar" or by clicking them in the grid; the command ends with
// "&Cerrar" or with a permutation applied.
void TMarcoSoluc::MPermutarClick(QObject*) {
  if (PermutandoAqui()) {
    FormPermutar->raise();
    FormPermutar->activateWindow();
    return;
  }
  const std::optional<TCeldaVista> c = CeldaSeleccionada();
  if (!c || SesionParaPermutar(*c) < 0) return;
  if (FormPermutar) FormPermutar->reject();  // another frame's: the list is one for all
  auto* ventana = new TFormPermutar(this);
  ::TraducirForm(ventana);
  connect(ventana, &TFormPermutar::Orden, this, &TMarcoSoluc::OrdenPermutar);
  // A column of four buttons is narrower than the bar needs to show "Permutar".
  platform::widgets::AnchaParaSuTitulo(*ventana);
  ventana->adjustSize();
  const QWidget* zona = Rejilla ? Rejilla->viewport() : this;
  ventana->move(zona->mapToGlobal(QPoint(zona->width() - ventana->width() - kMargenVentanaPermutar, 0)));
  ventana->show();
}

bool TMarcoSoluc::PermutandoAqui() const { return FormPermutar && FormPermutar->parentWidget() == this; }

// The cell's session; on an empty cell, the one the session panel's fields
// describe.
int TMarcoSoluc::SesionParaPermutar(const TCeldaVista& c) const {
  const int s = SesionDeCelda(ArrayEntidades, c.Entidad, c.Dia, c.Franja);
  const TSesionEscrita& e = gSesionEscrita;
  if (s < 0 && (e.Asig[0] || e.Grup[0] || e.Prof[0] || e.Aula[0])) return BuscarSesionEscrita(0);
  return s;
}

MarcaPermutacion TMarcoSoluc::MarcaParaPermutar(const TCeldaVista& c) {
  sesionMarcadaConClic_ = -1;
  const int s = SesionParaPermutar(c);
  if (s < 0) return MarcaPermutacion::Llena;
  const MarcaPermutacion marca = MarcaSesionPermutacion(s, c.Dia, c.Franja);
  if (Rejilla) Rejilla->viewport()->update();
  return marca;
}

// The click that selected the cell has already marked its session: the
// planner who then presses "&Marcar" means to mark it, not to take the mark
// back. Otherwise the button marks or unmarks the selected cell's session.
void TMarcoSoluc::MarcarConBoton(const TCeldaVista& c) {
  const int marcadaConClic = std::exchange(sesionMarcadaConClic_, -1);
  if (marcadaConClic >= 0 && SesionParaPermutar(c) == marcadaConClic) return;
  MarcaParaPermutar(c);
}

void TMarcoSoluc::OrdenPermutar(int codigo) {
  if (codigo == TFormPermutar::kLimpiar) {
    LimpiaPermutacion();
    ActualizarVista();
    return;
  }
  const std::optional<TCeldaVista> c = CeldaSeleccionada();
  if (codigo == TFormPermutar::kMarcar && c) return MarcarConBoton(*c);
  sesionMarcadaConClic_ = -1;
  if (codigo != TFormPermutar::kPermutar) return;
  // The window stays open after the command that opened it: the
  // permutation is a step of its own, named as that command.
  QAction* accion = findChild<QAction*>(QStringLiteral("MPermutar"));
  if (!accion) return Permutar();
  EjecutaOrden(*accion, &TMarcoSoluc::PermutarClick);
}

void TMarcoSoluc::PermutarClick(QObject*) { Permutar(); }

void TMarcoSoluc::Permutar() {
  DialogosEdicion dialogos(this);
  const int respuesta = Permuta(dialogos.preguntas);
  // Refused or impossible, the marks stay for the planner to correct.
  const bool aplicada = respuesta != kNadaQuePoner && respuesta != kRespuestaNoPoner;
  if (aplicada && PermutandoAqui()) FormPermutar->accept();
  TrasEdicion(respuesta);
}

void TMarcoSoluc::MIntercambiarClick(QObject*) {
  const std::optional<TCeldaVista> c = CeldaSeleccionada();
  if (!c) return;
  int r = QDialog::Rejected;
  {
    FormIntercambiar = new TFormIntercambiar(this, ArrayEntidades, c->Entidad);
    const std::unique_ptr<TFormIntercambiar> dialogo(FormIntercambiar);
    ::TraducirForm(FormIntercambiar);
    r = FormIntercambiar->exec();
    gPeticionIntercambio = FormIntercambiar->Peticion();
    FormIntercambiar = nullptr;
  }
  DialogosEdicion dialogos(this);
  if (r == TFormIntercambiar::kBandas) return TrasEdicion(IntercambiaBandas(gPeticionIntercambio, dialogos.preguntas));
  if (r == TFormIntercambiar::kProfesores)
    return TrasEdicion(IntercambiaProfesores(gPeticionIntercambio, dialogos.preguntas));
  DepuraTextosLibres();
  ActualizarVista();
}

// After a permutation or an exchange: the displaced sessions placed again
// when the review asked for it, the free texts that no longer fit dropped.
void TMarcoSoluc::TrasEdicion(int respuesta) {
  if (respuesta == kRespuestaDesplazadas) LanzaGeneracion("PonerDesplazadas", this);
  DepuraTextosLibres();
  ActualizarVista();
}

// ---- the mouse ----

// Room views look in the one time frame ticked under "Ver Marcos", else in
// whichever the cell holds.
int TMarcoSoluc::PistaMarco() const {
  if (Vista != kVistaAula || !CBVerMarco0Aula || !CBVerMarco1Aula) return -1;
  const bool cero = CBVerMarco0Aula->isChecked(), uno = CBVerMarco1Aula->isChecked();
  if (cero && !uno) return 0;
  if (uno && !cero) return 1;
  return -1;
}

bool TMarcoSoluc::HitTest(int X, int Y, int pista) {
  if (!Rejilla || !Formato || !PaginaHorarioActual()) return false;
  if (CeldaEnPunto(Rejilla->Geometria(), Rejilla->Ventana(), *Formato, EntidadActual, pista, Y, X) == 0) return false;
  gFranjaPulsada = Formato->FranjaSeleccionada;
  gDiaPulsado = Formato->DiaSeleccionado;
  gMarcoVisto = Formato->Marco;
  return true;
}

void TMarcoSoluc::DrawGridMouseDown(int X, int Y) {
  if (EstadoRaton == -1) {
    EstadoRaton = 0;
    return;
  }
  if (!HitTest(X, Y, PistaMarco())) {
    EstadoRaton = 0;
    return;
  }
  ActualizarVista();
  const std::optional<TCeldaVista> c = CeldaSeleccionada();
  if (!c) return;
  // While the permutation window is open, a click marks instead of dragging.
  if (PermutandoAqui()) {
    const int s = SesionParaPermutar(*c);
    if (MarcaParaPermutar(*c) == MarcaPermutacion::Anadida) sesionMarcadaConClic_ = s;
    MostrarPanelSesion(SesionDeCelda(ArrayEntidades, c->Entidad, c->Dia, c->Franja),
                       BuscaTextoLibre(c->Dia, c->Franja, ArrayEntidades, c->Entidad));
    return;
  }
  gDiaArrastre = c->Dia;
  gFranjaArrastre = c->Franja;
  gEntidadArrastre = c->Entidad;
  gSesionArrastre = SesionDeCelda(ArrayEntidades, c->Entidad, c->Dia, c->Franja);
  gTextoArrastre = BuscaTextoLibre(c->Dia, c->Franja, ArrayEntidades, c->Entidad);
  Rejilla->viewport()->setCursor(Qt::ClosedHandCursor);
  EstadoRaton = 1;
  MostrarPanelSesion(gSesionArrastre, gTextoArrastre);
}

void TMarcoSoluc::DrawGridMouseUp(int X, int Y) {
  if (Rejilla) Rejilla->viewport()->unsetCursor();
  if (EstadoRaton != 1) return;
  EstadoRaton = 0;
  if (!HitTest(X, Y, gMarcoVisto)) return;
  const std::optional<TCeldaVista> destino = CeldaSeleccionada();
  const bool mismo = destino && destino->Dia == gDiaArrastre && destino->Franja == gFranjaArrastre &&
                     destino->Entidad == gEntidadArrastre;
  if (destino && !mismo && (gSesionArrastre >= 0 || gTextoArrastre >= 0)) Suelta(*destino);
}

void TMarcoSoluc::Suelta(const TCeldaVista& destino) {
  DialogosEdicion dialogos(this);
  const int r = SoltarArrastre({ArrayEntidades, destino.Entidad}, destino.Dia, destino.Franja, dialogos.preguntas);
  if (r == kRespuestaDesplazadas) LanzaGeneracion("PonerDesplazadas", this);
  Describe();
  ActualizarVista();
}

void TMarcoSoluc::DrawGridDblClick() {
  MEditarClick(Rejilla);
  if (Rejilla) Rejilla->viewport()->unsetCursor();
  EstadoRaton = -1;
}

// The marker stands on the period under the pointer, of the time frame its
// contents belong to; the selection is not changed.
void TMarcoSoluc::DrawGridMouseMove(int X, int Y) {
  PintaMarcador(X, Y);
}

void TMarcoSoluc::PintaMarcador(int X, int Y) {
  if (!Rejilla || !Formato || !PaginaHorarioActual()) return;
  const TGeometriaRejilla& g = Rejilla->Geometria();
  const TVentanaRejilla v = Rejilla->Ventana();
  TFormatoHorario copia = *Formato;
  int entidad = EntidadActual;
  const int pista = Vista == kVistaGrupo ? MarcoPropioGrupo(EntidadActual) : gMarcoVisto;
  if (CeldaEnPunto(g, v, copia, entidad, pista, Y, X) == 0) return Rejilla->FijaMarca({});
  const int offset = OffsetRejilla(g, v);
  const int marco = copia.Marco;
  QRect marca;
  if (EsVistaIndividual(g.Vista)) {
    const int top = g.AltoFilas[0] + g.Pos(marco, copia.FranjaSeleccionada) - offset;
    const int left = g.AnchoColumnas[0] + (copia.DiaSeleccionado - v.ColumnaIzq + 1) * g.AnchoCelda;
    marca = MarcadorEnCaja(left, top);
  } else {
    // A later piece of a session shows no marker of its own.
    const TSesion* pieza = copia.SesionSeleccionada >= 0 ? DameSesion(copia.SesionSeleccionada) : nullptr;
    if (pieza && pieza->desplSegmento > 0) return Rejilla->FijaMarca({});
    const auto fila = std::find(g.Entidades.begin(), g.Entidades.end(), entidad);
    const int indice = copia.DiaSeleccionado * g.NumHorasVistas * 2 + copia.FranjaSeleccionada - g.K;
    const int left = g.AnchoColumnas[0] + g.Pos(marco, indice) - offset;
    const int top = g.AltoFilas[0] + (static_cast<int>(fila - g.Entidades.begin()) - v.FilaSup + 1) * g.AltoCelda;
    marca = MarcadorEnCaja(left, top);
  }
  Rejilla->FijaMarca(marca.top() > g.AltoFilas[0] ? marca : QRect());
}

// ---- the keys ----

void TMarcoSoluc::DrawGridKeyUp(int dx, int dy) {
  if (!Rejilla || !Formato || !PaginaHorarioActual()) return;
  const TGeometriaRejilla& g = Rejilla->Geometria();
  if (g.Paso <= 0) return;
  const std::optional<TCeldaVista> actual = CeldaSeleccionada();
  TCeldaVista c = actual ? *actual : TCeldaVista{0, g.K, EntidadActual};
  if (EsVistaIndividual(g.Vista)) {
    c.Dia = std::clamp(c.Dia + dx, 0, g.NumDias - 1);
    const int ultima = (g.HoraHasta - 1) * 2 + (2 - g.Paso);
    c.Franja = std::clamp(c.Franja + dy * g.Paso, g.K, ultima);
  } else {
    const int porDia = g.NumHorasVistas * 2;
    const int total = g.NumDias * porDia;
    const int indice = std::clamp(c.Dia * porDia + c.Franja - g.K + dx * g.Paso, 0, std::max(total - g.Paso, 0));
    c.Dia = indice / porDia;
    c.Franja = indice % porDia + g.K;
    const auto fila = std::find(g.Entidades.begin(), g.Entidades.end(), c.Entidad);
    const int n = static_cast<int>(g.Entidades.size());
    if (n == 0) return;
    const int i = std::clamp(static_cast<int>(fila - g.Entidades.begin()) + dy, 0, n - 1);
    c.Entidad = g.Entidades[static_cast<std::size_t>(i)];
    EntidadActual = c.Entidad;
  }
  const TEntidad* array = ArrayVista(g.Vista);
  if (c.Entidad < 0 || c.Entidad >= NumEntidadesVista(g.Vista) || array[c.Entidad].ID == kVacio) return;
  Formato->DiaSeleccionado = gDiaPulsado = c.Dia;
  Formato->FranjaSeleccionada = gFranjaPulsada = c.Franja;
  Formato->EntidadSeleccionada = c.Entidad;
  Formato->Marco = gMarcoVisto;
  Formato->SesionSeleccionada = SesionDeCelda(array, c.Entidad, c.Dia, c.Franja);
  ActualizarVista();
  MostrarPanelSesion(Formato->SesionSeleccionada, BuscaTextoLibre(c.Dia, c.Franja, array, c.Entidad));
}
