#include "shell/deshacer.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QUndoCommand>
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/cambios.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "platform/qt/texto_qt.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/lectura_horario.h"
#include "shell/comandos_archivo.h"
#include "shell/config/formato_impresion.h"
#include "shell/mainform.h"
#include "shell/marcos.h"

namespace {

THistoriaCambios* gHistoriaCambios = nullptr;

constexpr char kCambioSinNombre[] = "cambio";

using EstadoCompartido = THistoriaCambios::EstadoCompartido;

// One change: undone, the timetable goes back to the state before it.
class PasoCambio : public QUndoCommand {
 public:
  // datos, solucion: the modified flags the change left raised.
  PasoCambio(THistoriaCambios& historia, const QString& nombre, EstadoCompartido antes, EstadoCompartido despues,
             bool datos, bool solucion)
      : QUndoCommand(nombre),
        historia_(historia),
        antes_(std::move(antes)),
        despues_(std::move(despues)),
        datos_(datos),
        solucion_(solucion) {}

  void undo() override { historia_.Aplica(antes_); }
  // The change was already made when the step was pushed.
  void redo() override {
    if (std::exchange(hecho_, false)) return;
    historia_.Aplica(despues_);
  }

  // The modified flags the change left raised.
  bool Datos() const { return datos_; }
  bool Solucion() const { return solucion_; }
  const EstadoCompartido& Antes() const { return antes_; }
  const EstadoCompartido& Despues() const { return despues_; }

 private:
  THistoriaCambios& historia_;
  EstadoCompartido antes_;
  EstadoCompartido despues_;
  bool datos_;
  bool solucion_;
  bool hecho_ = true;
};

// What the frames showed, so that a state applied shows the same pages.
struct VistaMarcos {
  QString paginaDatos;
  struct Solucion {
    QString pagina;
    QByteArray geometria;  // of a floating frame; empty for the docked one
  };
  std::vector<Solucion> soluciones;
};

QString PaginaDe(const QWidget* marco) {
  const auto* paginas = marco->findChild<QTabWidget*>(QStringLiteral("PageControl"));
  const QWidget* pagina = paginas ? paginas->currentWidget() : nullptr;
  return pagina ? pagina->objectName() : QString();
}

void MuestraPagina(QWidget* marco, const QString& nombre) {
  auto* paginas = marco ? marco->findChild<QTabWidget*>(QStringLiteral("PageControl")) : nullptr;
  QWidget* pagina = paginas ? paginas->findChild<QWidget*>(nombre) : nullptr;
  if (pagina && paginas->indexOf(pagina) >= 0) paginas->setCurrentWidget(pagina);
}

VistaMarcos GuardaVista() {
  VistaMarcos vista;
  if (MarcoDatos) vista.paginaDatos = PaginaDe(MarcoDatos);
  for (TMarcoSolucBase* marco : ListaMarcoSoluc) {
    if (!marco) continue;
    vista.soluciones.push_back({PaginaDe(marco), marco->isWindow() ? marco->saveGeometry() : QByteArray()});
  }
  return vista;
}

void MuestraVista(const VistaMarcos& vista, bool sesionesAlDia) {
  if (!MainForm) return;
  MainForm->MostrarMarcoDatos(0);
  gEstadoDocumento.RestauraSesionesAlDia(sesionesAlDia);  // writing the working tables again cleared it
  for (const VistaMarcos::Solucion& s : vista.soluciones) {
    MainForm->NuevoMarcoSoluciones();
    if (!MarcoSoluc) break;
    if (!s.geometria.isEmpty()) MarcoSoluc->restoreGeometry(s.geometria);
    MuestraPagina(MarcoSoluc, s.pagina);
    MarcoSoluc->ActualizarVista();
  }
  MuestraPagina(MarcoDatos, vista.paginaDatos);
  MainForm->ActualizarTitulo();
}

// A change no one named, made while the data frame has the focus, is named
// after the page shown and what was written there: "cambio en Profes.",
// "Departamento de JPR en Profes.".
QString NombreDeLaPagina() {
  if (!MarcoDatos || !MarcoDatos->isAncestorOf(QApplication::focusWidget())) return {};
  return MarcoDatos->TomaNombreDeCambio();
}

// The captions written, each once, in the order first written: "Nombre",
// "Nombre y Departamento", "Abrev., Nombre y Departamento".
QString ListaDeTitulos(const std::vector<CampoEscrito>& campos) {
  QStringList titulos;
  for (const CampoEscrito& c : campos)
    if (!titulos.contains(c.titulo)) titulos.append(c.titulo);
  const QString ultimo = titulos.takeLast();
  if (titulos.isEmpty()) return ultimo;
  return titulos.join(QStringLiteral(", ")) + QLatin1Char(' ') + DeCp1252(TextoDeUtf8("SCamposY", "y")) +
         QLatin1Char(' ') + ultimo;
}

// The key every field written shares; empty when one has none or they differ.
QString ClaveComun(const std::vector<CampoEscrito>& campos) {
  const QString& clave = campos.front().clave;
  const bool comun =
      std::all_of(campos.begin(), campos.end(), [&clave](const CampoEscrito& c) { return c.clave == clave; });
  return comun ? clave : QString();
}

const PasoCambio* Paso(const QUndoStack& pila, int indice) {
  return dynamic_cast<const PasoCambio*>(pila.command(indice));
}

// A step as it stands, to push it again into a stack rebuilt without the
// oldest.
struct CopiaPaso {
  QString nombre;
  EstadoCompartido antes;
  EstadoCompartido despues;
  bool datos;
  bool solucion;
};

bool EsEntrada(QEvent::Type tipo) {
  switch (tipo) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// The frames closed, the state installed as an open installs one, and the
// frames shown again as they were.
// A day of another length shows whole, as the change of structure that made
// it did; the layouts' hours would otherwise be cut to the shorter day.
void InstalaEnVentana(ContenidoHorario& contenido, bool sesionesAlDia) {
  const VistaMarcos vista = GuardaVista();
  const int horasDia = gHorasDia;
  comandos_archivo::RestauraContenido(contenido);
  if (gHorasDia != horasDia) FormatosDiaEntero();
  gEstadoDocumento.RestauraSesionesAlDia(sesionesAlDia);
  MuestraVista(vista, sesionesAlDia);
}

}  // namespace

THistoriaCambios* HistoriaCambios() { return gHistoriaCambios; }

QString NombreCambioEnPagina(QString tituloPestana, const std::vector<CampoEscrito>& campos) {
  tituloPestana.remove(QLatin1Char('&'));
  if (campos.empty()) return DeCp1252(TextoDeUtf8("SCambioEn", "cambio en")) + QLatin1Char(' ') + tituloPestana;
  const QString clave = ClaveComun(campos);
  if (clave.isEmpty())
    return DeCp1252(TextoDeUtf8("SCambioDeCampoEn", "cambio de %1 en %2")).arg(ListaDeTitulos(campos), tituloPestana);
  return DeCp1252(TextoDeUtf8("SCampoDeClaveEn", "%1 de %2 en %3")).arg(ListaDeTitulos(campos), clave, tituloPestana);
}

QString NombreDeOrden(QString caption) {
  caption.remove(QLatin1Char('&'));
  while (caption.endsWith(QLatin1Char('.'))) caption.chop(1);
  return caption.trimmed();
}

THistoriaCambios::THistoriaCambios(Instalador instala, QObject* padre)
    : QObject(padre), instala_(instala ? std::move(instala) : Instalador(InstalaEnVentana)) {
  gHistoriaCambios = this;
  PausaCambios::FijaAvisos([this] { Registra(false); }, [this] { Programa(); });
  ReconstruccionCambios::FijaAvisos([this] { AntesDeReconstruir(); }, [this] { Reasienta(); });
  // The frames that close and open again while a state is put back would
  // rebuild a session list the state holds up to date.
  ReconstruccionCambios::FijaSobra([this] { return aplicando_ && actual_ && actual_->sesionesAlDia; });
}

THistoriaCambios::~THistoriaCambios() {
  PausaCambios::FijaAvisos({}, {});
  ReconstruccionCambios::FijaAvisos({}, {});
  ReconstruccionCambios::FijaSobra({});
  if (gHistoriaCambios == this) gHistoriaCambios = nullptr;
}

THistoriaCambios::EstadoCompartido THistoriaCambios::EstadoDelModelo() {
  return std::make_shared<Estado>(
      Estado{ComponeArchivoHorario(), gSesionesAlDia != 0, gHaySolucion != 0, RutaArchivoActual()});
}

void THistoriaCambios::Reinicia() {
  pila_.clear();
  actual_ = EstadoDelModelo();
  pila_.setUndoLimit(kPasosMaximos);
  pila_.setClean();
  version_ = gVersionCambios;
  TomaNombreCambio();
  nombrePorDefecto_.clear();
  nombrePagina_.clear();
  activa_ = true;
}

void THistoriaCambios::Olvida() {
  activa_ = false;
  pila_.clear();
  actual_.reset();
}

void THistoriaCambios::Programa() {
  if (programada_ || !activa_) return;
  programada_ = true;
  QTimer::singleShot(0, this, [this] {
    programada_ = false;
    Registra();
  });
}

void THistoriaCambios::Registra(bool porDefecto) {
  if (!activa_ || aplicando_ || PausaCambios::Activa() || !gHorarioCargado) return;
  if (gVersionCambios == version_) return;
  version_ = gVersionCambios;
  EstadoCompartido ahora = EstadoDelModelo();
  if (ahora->bytes == actual_->bytes) {
    *actual_ = std::move(*ahora);
    return;
  }
  const QString nombre = NombreDelPaso(porDefecto);
  pila_.push(new PasoCambio(*this, nombre, actual_, ahora, gDatosModificados != 0, gSolucionModificada != 0));
  actual_ = std::move(ahora);
  Recorta();
}

// The change's own name, else the command's, else the page's, else "cambio".
// A name given to a change is taken with its step; one given when nothing
// changed waits for the change it names.
QString THistoriaCambios::NombreDelPaso(bool porDefecto) {
  QString nombre = QString::fromStdString(TomaNombreCambio());
  if (nombre.isEmpty() && porDefecto) nombre = nombrePorDefecto_;
  if (nombre.isEmpty()) nombre = nombrePagina_;
  if (nombre.isEmpty()) nombre = NombreDeLaPagina();
  if (nombre.isEmpty()) nombre = DeCp1252(TextoDeUtf8("SCambioSinNombre", kCambioSinNombre));
  return nombre;
}

std::size_t THistoriaCambios::BytesGuardados() const {
  std::unordered_set<const Estado*> vistos;
  std::size_t bytes = 0;
  const auto cuenta = [&](const EstadoCompartido& e) {
    if (e && vistos.insert(e.get()).second) bytes += e->bytes.size();
  };
  cuenta(actual_);
  for (int i = 0; i < pila_.count(); ++i) {
    if (const PasoCambio* paso = Paso(pila_, i)) {
      cuenta(paso->Antes());
      cuenta(paso->Despues());
    }
  }
  return bytes;
}

void THistoriaCambios::FijaLimiteBytes(std::size_t limite) {
  limiteBytes_ = limite;
  Recorta();
}

// Only with no step to redo: a step is recorded, or the next one will be.
void THistoriaCambios::Recorta() {
  if (pila_.index() != pila_.count()) return;
  bool recortada = false;
  {
    const QSignalBlocker callada(&pila_);
    while (pila_.count() > 1 && BytesGuardados() > limiteBytes_) {
      QuitaPrimerPaso();
      recortada = true;
    }
  }
  if (recortada) emit pila_.indexChanged(pila_.index());
}

// A QUndoStack drops its oldest commands only by their count: the stack is
// built again without the oldest step, the saved state where it was.
void THistoriaCambios::QuitaPrimerPaso() {
  std::vector<CopiaPaso> pasos;
  for (int i = 1; i < pila_.count(); ++i) {
    if (const PasoCambio* paso = Paso(pila_, i))
      pasos.push_back({paso->text(), paso->Antes(), paso->Despues(), paso->Datos(), paso->Solucion()});
  }
  const int limpio = pila_.cleanIndex() - 1;
  pila_.clear();
  for (std::size_t i = 0; i < pasos.size(); ++i) {
    if (static_cast<int>(i) == limpio) pila_.setClean();
    const CopiaPaso& p = pasos[i];
    pila_.push(new PasoCambio(*this, p.nombre, p.antes, p.despues, p.datos, p.solucion));
  }
  if (limpio == static_cast<int>(pasos.size())) pila_.setClean();
  if (limpio < 0) pila_.resetClean();
}

void THistoriaCambios::AntesDeReconstruir() {
  Registra();
  // A state being put back is what its bytes read back give.
  asentada_ = activa_ && actual_ && (aplicando_ || ComponeArchivoHorario() == actual_->bytes);
}

// Only a rebuild of the state the history stands at is taken into it; a
// rebuild in the middle of a change (a move whose review takes the focus)
// is left to the next look, which makes a step of it.
void THistoriaCambios::Reasienta() {
  if (!std::exchange(asentada_, false)) {
    AnotaCambio();
    Programa();
    return;
  }
  if (!activa_ || PausaCambios::Activa() || !gHorarioCargado) return;
  *actual_ = std::move(*EstadoDelModelo());
  version_ = gVersionCambios;
}

void THistoriaCambios::MarcaSalvado() {
  Registra();
  pila_.setClean();
  RenombraArchivo();
}

// The timetable saved under another name keeps it whatever step is taken
// back: the file it came from is no longer the one the planner works on.
void THistoriaCambios::RenombraArchivo() {
  if (!actual_) return;
  const std::filesystem::path archivo = RutaArchivoActual();
  actual_->archivo = archivo;
  for (int i = 0; i < pila_.count(); ++i) {
    if (const PasoCambio* paso = Paso(pila_, i)) {
      paso->Antes()->archivo = archivo;
      paso->Despues()->archivo = archivo;
    }
  }
}

bool THistoriaCambios::RegistraCommit(const QString& tituloPestana, const std::vector<CampoEscrito>& campos) {
  const QUndoCommand* ultimo = pila_.count() > 0 ? pila_.command(pila_.count() - 1) : nullptr;
  const int pasos = pila_.count();
  nombrePagina_ = NombreCambioEnPagina(tituloPestana, campos);
  Registra();
  nombrePagina_.clear();
  return pila_.count() != pasos || (pasos > 0 && pila_.command(pasos - 1) != ultimo);
}

// The command's name holds while it runs and goes with it: a command that
// changed nothing (a save) leaves no name to the next change.
void THistoriaCambios::RegistraOrden(const QString& nombre, const std::function<void()>& orden) {
  const QPointer<THistoriaCambios> viva(this);  // the command may close the window
  const QString fuera = std::exchange(nombrePorDefecto_, nombre);
  orden();
  if (!viva) return;
  AnotaCambio();
  Registra();
  nombrePorDefecto_ = fuera;
}

void THistoriaCambios::Deshacer() {
  Registra();  // what is pending is the step to take back
  if (!pila_.canUndo()) return;
  pila_.undo();
  AjustaBanderas();
}

void THistoriaCambios::Rehacer() {
  Registra();  // a change made after an undo drops the steps to redo
  if (!pila_.canRedo()) return;
  pila_.redo();
  AjustaBanderas();
}

void THistoriaCambios::Aplica(const EstadoCompartido& estado) {
  auto contenido = std::make_unique<ContenidoHorario>();
  if (LeeContenidoHorario(estado->bytes, *contenido) != FalloLectura::Ninguno) return;  // bytes the writer made
  // The frames shown again bring a stale session list up to date: the state
  // takes the rebuilt list (Reasienta), as it would have then. A list that
  // was up to date stays as it was.
  actual_ = estado;
  aplicando_ = true;
  FijaArchivoActual(estado->archivo);  // before the frames show it in the title
  gEstadoDocumento.RestauraSesionesAlDia(estado->sesionesAlDia);  // for the frames that close on the new model
  instala_(*contenido, estado->sesionesAlDia);
  gEstadoDocumento.RestauraSesionesAlDia(actual_->sesionesAlDia);
  gHaySolucion = actual_->haySolucion ? 1 : 0;
  aplicando_ = false;
}

// Both flags clear at the saved state; elsewhere raised as the steps
// between it and the saved state raised them.
void THistoriaCambios::AjustaBanderas() {
  const int limpio = pila_.cleanIndex();
  const int indice = pila_.index();
  bool datos = false;
  bool solucion = false;
  const int desde = limpio < 0 ? 0 : std::min(limpio, indice);
  const int hasta = limpio < 0 ? pila_.count() : std::max(limpio, indice);
  for (int i = desde; i < hasta; ++i) {
    if (const PasoCambio* paso = Paso(pila_, i)) {
      datos = datos || paso->Datos();
      solucion = solucion || paso->Solucion();
    }
  }
  if (limpio < 0 && !datos && !solucion) datos = true;  // the saved state is gone
  gEstadoDocumento.RestauraModificados(datos, solucion);
  version_ = gVersionCambios;
}

bool THistoriaCambios::eventFilter(QObject* objeto, QEvent* evento) {
  if (activa_ && EsEntrada(evento->type())) Programa();
  return QObject::eventFilter(objeto, evento);
}
