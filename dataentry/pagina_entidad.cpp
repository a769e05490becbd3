// An entity page of the data frame: its header, its lines grid, the lines of
// the entity under the cursor, the new name carried everywhere it is named,
// the "Ordenar por:" row and the "Añadir..." button.

#include "dataentry/pagina_entidad.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <span>
#include <optional>
#include <string>

#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "dataentry/anadir_grupo.h"
#include "dataentry/controles_deseos.h"
#include "dataentry/datos/controles_apagados.h"
#include "dataentry/datos/departamentos.h"
#include "dataentry/datos/filtros.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/datos/propagacion.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/regla_abrev.h"
#include "dialogs/controles.h"
#include "dialogs/formanadir.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/preferencias.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/tdraw3d.h"
#include "platform/widgets/wwdbedits.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "platform/widgets/wwsearchdialog.h"
#include "shell/deshacer.h"
#include "shell/mainform.h"
#include "shell/paneles.h"
#include "shell/traducir.h"

using marcodatos::ConAbreviatura;
using marcodatos::ConCambios;
using marcodatos::IdDeFila;
using marcodatos::RaiseCambios;
using platform::dbase::DataSource;
using platform::dbase::Table;
using platform::widgets::TDraw3D;
using platform::widgets::wwDBComboBox;
using platform::widgets::wwDBEdit;
using platform::widgets::wwDBLookupCombo;
using platform::widgets::wwDBNavigator;

// A radio button of a page's "Ordenar por:" row; its Tag chooses the index.
// Not file-local: PaginaDeEntidad::OrdenEntidad, of the header's class,
// holds it.
struct BotonOrdenEntidad {
  const char* nombre;
  const char* titulo;  // UTF-8
  int tag;
  const char* indice;
};

namespace {

constexpr char kComodin[] = "*";
constexpr const char* kPropiedadTag = "Tag";

// The time frames a group may belong to.
const QStringList kMarcosHorarios = {QStringLiteral("0"), QStringLiteral("1")};

constexpr BotonOrdenEntidad kOrdenProf[] = {{"BNumProf", "Número", 1, "N"},
                                            {"BAbrevProf", "Abrev.", 2, "ABREV"},
                                            {"BNombreProf", "Nombre", 3, "NOMBRE"},
                                            {"BDepartProf", "Depart.", 4, "DEPART"}};
constexpr BotonOrdenEntidad kOrdenGrup[] = {
    {"BNumGrup", "Número", 1, "N"}, {"BAbrevGrup", "Abrev.", 2, "ABREV"}, {"BGrupGrup", "Grupo", 3, "TNCG"}};
// On the rooms page the name comes before the abbreviation.
constexpr BotonOrdenEntidad kOrdenAula[] = {{"BNumAula", "Número", 1, "N"},
                                            {"BNomAula", "Nombre", 2, "NOMBRE"},
                                            {"BAbrevAula", "Abrev.", 3, "ABREV"},
                                            {"BEdifAula", "Edificio", 4, "EDIFICIO"}};

// Marks the data changed, as any addition does, whether or not it added.
void MarcaModificados() {
  gEstadoDocumento.CambioDeTablas();
}

// Holds the data module's Sincronizando while the tables change order, so
// that the solution frame does not chase the rows that move.
class Sincronizando {
 public:
  explicit Sincronizando(TDataMod& datos) : datos_(datos) { datos_.Sincronizando = 1; }
  ~Sincronizando() { datos_.Sincronizando = 0; }
  Sincronizando(const Sincronizando&) = delete;
  Sincronizando& operator=(const Sincronizando&) = delete;

 private:
  TDataMod& datos_;
};

// What differs between the three entity pages once their lines are shown.
struct SeguimientoEntidad {
  TMarcoDatos::Pagina pagina;
  int* ultimoRegistro;            // the record the refresh last ran for
  const char* paginaSoluc;        // the solution frame's page of the entity
  EntidadSincro entidad;
  bool comodinSinSincro;          // the '*' row moves no solution frame
  bool conEdiciones;              // the '*' row hides the side window and locks the edits
  bool abrevBloqueable;           // the abbreviation edit follows gNoNuevosNomasgProfGrupAula
};

constexpr SeguimientoEntidad kSeguimientos[] = {
    {TMarcoDatos::kProfes, &gUltimoRegProf, "TabProfe", EntidadSincro::Profe, true, true, true},
    {TMarcoDatos::kGrupos, &gUltimoRegGrup, "TabGrupo", EntidadSincro::Grupo, false, false, false},
    {TMarcoDatos::kAulas, &gUltimoRegAula, "TabAula", EntidadSincro::Aula, true, true, false},
};

const SeguimientoEntidad& SeguimientoDe(TMarcoDatos::Pagina pagina) {
  for (const SeguimientoEntidad& s : kSeguimientos)
    if (s.pagina == pagina) return s;
  return kSeguimientos[0];
}


dataentry::ClaseAbrev ClaseDe(dataentry::TipoEntidad tipo) {
  using dataentry::ClaseAbrev;
  switch (tipo) {
    case dataentry::TipoEntidad::Grupo:
      return ClaseAbrev::Grupo;
    case dataentry::TipoEntidad::Aula:
      return ClaseAbrev::Aula;
    case dataentry::TipoEntidad::Profe:
      break;
  }
  return ClaseAbrev::Profe;
}

bool SincroMarcado() {
  if (!MainForm) return false;
  const QCheckBox* sincro = MainForm->Paneles().CBSincro;
  return sincro && sincro->isChecked();
}

}  // namespace

namespace dataentry {

struct PaginaDeEntidad::OrdenEntidad {
  TMarcoDatos::Pagina pagina;
  const char* etiqueta;  // the "Ordenar por:" label
  std::span<const BotonOrdenEntidad> botones;
  Table TDataMod::*tabla;
  Table TDataMod::*lista;
  Table TDataMod::*temp;
  EntidadSincro entidad;
  int (*leer)(TDataMod&);
  const char* numero;  // the number edit that takes the focus
  bool focoEnComodin;  // it takes it on the "*" row too
  const char* tituloAnadir;
  void (PaginaDeEntidad::*anadir)();
  void (PaginaDeEntidad::*alInsertar)();  // the navigator's Insert
  const char* busqueda;       // the search dialog of the navigator's "?"
  const char* botonBusqueda;
};

namespace {

const PaginaDeEntidad::OrdenEntidad& OrdenDe(TMarcoDatos::Pagina pagina) {
  using M = PaginaDeEntidad;
  using T = TDataMod;
  static const PaginaDeEntidad::OrdenEntidad ordenes[] = {
      {TMarcoDatos::kProfes, "LOrdenarProf", kOrdenProf, &T::TablaProf, &T::TablaProfList, &T::TablaProfTemp,
       EntidadSincro::Profe, LeerTablaProf, "wwDBEditNumProf", false, "Añadir profesores (desde plantilla)",
       &M::BAnadirProfesClick, &M::wwDBNavigator1InsertClick, "wwSearchDialogProf", "wwNavButtonBuscarProf"},
      {TMarcoDatos::kGrupos, "LOrdenarGrup", kOrdenGrup, &T::TablaGrup, &T::TablaGrupList, &T::TablaGrupTemp,
       EntidadSincro::Grupo, LeerTablaGrup, "wwDBEditNumGrup", true, "Añadir Grupo (desde plantilla)",
       &M::BAnadirGrupoClick, &M::wwNavButton7Click, "wwSearchDialogGrup", "wwNavButtonBuscarGrup"},
      {TMarcoDatos::kAulas, "LOrdenarAula", kOrdenAula, &T::TablaAula, &T::TablaAulaList, &T::TablaAulaTemp,
       EntidadSincro::Aula, LeerTablaAula, "wwDBEditNumAula", false, "Añadir aulas (desde plantilla)",
       &M::BAnadirAulasClick, &M::wwNavButton21Click, "wwSearchDialogAula", "wwNavButtonBuscarAula"},
  };
  return *std::find_if(std::begin(ordenes), std::end(ordenes),
                       [pagina](const PaginaDeEntidad::OrdenEntidad& o) { return o.pagina == pagina; });
}

}  // namespace

PaginaDeEntidad::PaginaDeEntidad(TMarcoDatos& marco, TDataMod& datos, const Descripcion& p)
    : PaginaMarco(marco, datos), p_(p), o_(OrdenDe(p.pagina)) {}

// ---- construction ----

QWidget* PaginaDeEntidad::Construye() {
  const Descripcion& p = p_;
  auto* pagina = Nombrado(new QWidget, p.tab);
  auto* capa = new QVBoxLayout(pagina);
  auto* cabecera = Nombrado(new TDraw3D(pagina), p.panel);
  auto* filas = new QGridLayout(cabecera);
  int fila = 0;
  for (const EdicionEntidad& e : p.ediciones) {
    auto* etiqueta = new QLabel(QString::fromUtf8(e.etiqueta), cabecera);
    etiqueta->setObjectName(QStringLiteral("Label") + QString::fromLatin1(e.nombre));
    filas->addWidget(etiqueta, fila / 2, (fila % 2) * 2);
    QWidget* edicion = Nombrado(CreaEdicion(e, cabecera), e.nombre);
    etiqueta->setBuddy(edicion);
    filas->addWidget(edicion, fila / 2, (fila % 2) * 2 + 1);
    ++fila;
  }
  auto* navegacion = new QHBoxLayout;
  navegacion->addWidget(marcodatos::Navegador(cabecera, p.navegador));
  navegacion->addStretch(1);
  filas->addLayout(navegacion, (fila + 1) / 2, 0, 1, 4);
  // The sort choices and the addition on a row of their own: beside the
  // navigator they made the page wider than a window of 1280 pixels leaves
  // the data frame, and cut the addition's caption.
  auto* abajo = new QHBoxLayout;
  ConstruyeOrden(cabecera, abajo);
  filas->addLayout(abajo, (fila + 1) / 2 + 1, 0, 1, 4);
  capa->addWidget(cabecera);
  if (p.pagina == TMarcoDatos::kProfes) {
    LBAsigProf = Nombrado(new QListWidget(pagina), "LBAsigProf");
    LBAsigProf->setMaximumHeight(LBAsigProf->fontMetrics().height() * 4);
    capa->addWidget(LBAsigProf);
    capa->addWidget(ConstruyeDeseosHuecos(pagina));
  }
  wwDBGrid*& rejilla = rejilla_;
  rejilla = Nombrado(new wwDBGrid(pagina), p.nombreRejilla);
  capa->addWidget(rejilla, 1);
  pestana_ = pagina;
  return pagina;
}

QWidget* PaginaDeEntidad::CreaEdicion(const EdicionEntidad& e, QWidget* padre) {
  switch (e.tipo) {
    case EdicionEntidad::Tipo::Busqueda: {
      auto* busqueda = new wwDBLookupCombo(padre);
      busqueda->setLookup(&(datos_.*e.lista), e.campoLista);
      return busqueda;
    }
    case EdicionEntidad::Tipo::Lista: {
      auto* lista = new wwDBComboBox(padre);
      lista->addItems(kMarcosHorarios);
      return lista;
    }
    case EdicionEntidad::Tipo::Texto:
      break;
  }
  return new wwDBEdit(padre);
}

// The sort row and the addition button at the foot of an entity page's header.
void PaginaDeEntidad::ConstruyeOrden(QWidget* cabecera, QHBoxLayout* abajo) {
  const OrdenEntidad& o = o_;
  ConstruyeBusquedaEntidad(cabecera);
  abajo->addWidget(Nombrado(new QLabel(QStringLiteral("Ordenar por:"), cabecera), o.etiqueta));
  for (const BotonOrdenEntidad& b : o.botones) {
    auto* boton = Nombrado(new QRadioButton(QString::fromUtf8(b.titulo), cabecera), b.nombre);
    boton->setProperty(::kPropiedadTag, b.tag);
    boton->setChecked(b.tag == 1);  // the tables start in number order
    abajo->addWidget(boton);
    QObject::connect(boton, &QRadioButton::clicked, &marco_, [this, boton] { BOrdenarClick(boton); });
  }
  abajo->addStretch(1);
  auto* anadir = Nombrado(new QPushButton(QString::fromUtf8(o.tituloAnadir), cabecera), p_.botonAnadir);
  abajo->addWidget(anadir);
  // What the addition commits is a step named after the button.
  QObject::connect(anadir, &QPushButton::clicked, &marco_, [this, &o, anadir] {
    THistoriaCambios* historia = HistoriaCambios();
    if (!historia) return (this->*o.anadir)();
    historia->RegistraOrden(NombreDeOrden(anadir->text()), [this, &o] { (this->*o.anadir)(); });
  });
}

// At the end of the page's navigator, the search of an entity by its
// abbreviation, as the connections page has for its numbers.
void PaginaDeEntidad::ConstruyeBusquedaEntidad(QWidget* cabecera) {
  const OrdenEntidad& o = o_;
  auto* navegador = cabecera->findChild<platform::widgets::wwDBNavigator*>(QString::fromLatin1(p_.navegador));
  if (!navegador) return;
  auto* buscar = Nombrado(new QToolButton(navegador), o.botonBusqueda);
  buscar->setText(QStringLiteral("?"));
  MarcaTextoPropio(buscar);  // a glyph, as the navigator's own buttons
  navegador->layout()->addWidget(buscar);
  // The list table is in abbreviation order whatever order the page shows;
  // the row found there is then found in the page's table.
  auto lista = std::make_shared<platform::dbase::DataSource>();
  lista->setTable(&(datos_.*o.lista));
  auto* dialogo = Nombrado(new platform::widgets::wwSearchDialog(&marco_), o.busqueda);
  dialogo->setWindowTitle(TMarcoDatos::TituloDialogo(o.busqueda));
  dialogo->setDataSource(lista.get());
  dialogo->setSearchField("ABREV", marcodatos::Texto("SAbrev", "Abrev"));
  QObject::connect(buscar, &QToolButton::clicked, &marco_, [this, dialogo, lista, &o] {
    Table& t = datos_.*o.lista;
    marco_.AbreTablas({&t});
    if (!dialogo->execute() || t.isEmpty()) return;
    const std::string abrev = t.record().asString("ABREV");
    marcodatos::SinFallos([&] {
      (datos_.*o.tabla).locate([&abrev](const platform::dbase::RecordView& r) { return r.asString("ABREV") == abrev; });
    });
  });
}

void PaginaDeEntidad::Enlaza() {
  const Descripcion& p = p_;
  fuente_.setTable(&(datos_.*p.tabla));
  reglaAbrev_.emplace(datos_.*p.tabla, dataentry::ReglaDeAbrev(datos_, ClaseDe(p.tipo)));
  DataSource* fuente = &fuente_;
  QWidget* pagina = pestana_;
  for (const EdicionEntidad& e : p.ediciones) {
    QWidget* control = pagina->findChild<QWidget*>(QString::fromLatin1(e.nombre));
    if (auto* edit = qobject_cast<wwDBEdit*>(control)) edit->bind(fuente, e.campo);
    if (auto* busqueda = qobject_cast<wwDBLookupCombo*>(control)) busqueda->bind(fuente, e.campo);
    if (auto* lista = qobject_cast<wwDBComboBox*>(control)) lista->bind(fuente, e.campo);
  }
  if (auto* navegador = pagina->findChild<wwDBNavigator*>(QString::fromLatin1(p.navegador))) {
    navegador->setDataSource(fuente);
    navegador->setDeleteQuestion(marcodatos::Texto("SwwBorrarRegistro", "¿Borrar registro actual?"));
    using Boton = wwDBNavigator::Button;
    navegador->onClick = [this, alInsertar = o_.alInsertar](Boton boton) {
      if (boton == Boton::Insert) (this->*alInsertar)();
      if (boton <= Boton::Last) wwDBNavigatorClick();
    };
  }
  fuente_.onDataChange = [this](Table& t, int) {
    MuestraDeseosHuecos(t);
    DataSourceEntidadDataChange(t);
  };
  EnlazaDeseosHuecos();
}

// ---- the teachers' wishes on gaps ----

// Two compact rows under the allocations: the page has little height to spare.
QWidget* PaginaDeEntidad::ConstruyeDeseosHuecos(QWidget* pagina) {
  auto* panel = Nombrado(new QWidget(pagina), "PanelDeseosHuecos");
  auto* filas = new QVBoxLayout(panel);
  filas->setContentsMargins(0, 0, 0, 0);
  filas->setSpacing(0);
  DeseoHuecosProf =
      Nombrado(new ControlDeseoHuecos(QStringLiteral("Máx. huecos del profesor"), panel), "DeseoHuecosProf");
  DeseoHuecosProf->setToolTip(QStringLiteral("Los huecos que este profesor admite; sin límites vale el de todos"));
  DeseoHuecosTodos =
      Nombrado(new ControlDeseoHuecos(QStringLiteral("Máx. huecos de todos"), panel), "DeseoHuecosTodos");
  DeseoHuecosTodos->setToolTip(QStringLiteral("Los huecos que admite cada profesor que no tiene los suyos"));
  const int ancho = std::max(DeseoHuecosProf->AnchoTitulo(), DeseoHuecosTodos->AnchoTitulo());
  for (ControlDeseoHuecos* fila : {DeseoHuecosProf, DeseoHuecosTodos}) {
    fila->PonAnchoTitulo(ancho);
    filas->addWidget(fila);
  }
  return panel;
}

void PaginaDeEntidad::EnlazaDeseosHuecos() {
  if (!DeseoHuecosProf) return;
  DeseoHuecosProf->alCambiar = [this](const DeseoHuecos& deseo) {
    const int profe = ProfeDeFila();
    if (profe < 0) return;
    PonDeseoHuecosPropio(profe, deseo);
    gEstadoDocumento.CambioDeDatos();
  };
  DeseoHuecosTodos->alCambiar = [](const DeseoHuecos& deseo) {
    gDeseoHuecosGeneral = CodificaDeseoHuecos(deseo);
    gEstadoDocumento.CambioDeDatos();
  };
}

// The teacher of the row under the cursor; -1 for the '*' row, a row not
// posted yet or a closed table.
int PaginaDeEntidad::ProfeDeFila() const {
  const Table& tabla = datos_.*p_.tabla;
  const int id = tabla.active() ? IdDeFila(tabla) : -1;
  return gProfes && id >= 0 && id < gNumProfes && gProfes[id].ID == id ? id : -1;
}

void PaginaDeEntidad::MuestraDeseosHuecos(Table& tabla) {
  if (!DeseoHuecosProf || &tabla != &(datos_.*p_.tabla)) return;
  const int profe = ProfeDeFila();
  DeseoHuecosProf->Muestra(profe >= 0 ? DeseoHuecosPropio(profe) : DeseoHuecos{}, profe >= 0);
  DeseoHuecosTodos->Muestra(DecodificaDeseoHuecos(gDeseoHuecosGeneral), true);
}

// ---- showing the page ----

void PaginaDeEntidad::MuestraEntidad() {
  const Descripcion& p = p_;
  wwDBGrid* rejilla = rejilla_;
  if (marco_.GridActual == rejilla) return;
  marco_.DesactivarEdicion();
  Table& lineas = datos_.TablaAsigEstruct;
  lineas.clearFilter();
  marco_.AbreTablas({&lineas, &(datos_.*p.tabla)});
  marco_.TablaActual = &lineas;
  marco_.TablaEntidad = &(datos_.*p.tabla);
  marco_.OcultarColumnas();
  marco_.GridActual = rejilla;
  marco_.EntidadesVista = *p.vista;
  FiltraLineas();
  rejilla->goToFirstColumn();
}

// The lines grid shows the lines of the entity under the cursor, in the
// page's order, numbered from 1.
void PaginaDeEntidad::FiltraLineas() {
  const Descripcion& p = p_;
  Table& lineas = datos_.TablaAsigEstruct;
  Table& entidad = datos_.*p.tabla;
  if (!lineas.active() || !entidad.active()) return;
  const std::string abrev = entidad.isEmpty() ? std::string() : entidad.record().asString("ABREV");
  lineas.setFilter(dataentry::FiltroLineasEntidad(p.tipo, abrev, !entidad.isEmpty()));
  Table* const actual = marco_.TablaActual;
  marco_.TablaActual = &lineas;
  marco_.OrdenaTablaActual(*p.orden);
  if (!lineas.isEmpty()) marco_.Renumerar();
  marco_.TablaActual = actual;
}

// ---- changes carried while the planner types ----

void PaginaDeEntidad::DataSourceEntidadDataChange(Table& tabla) {
  const Descripcion* p = &p_;
  if (!marco_.EntidadesVista || marco_.EntidadesVista != *p->vista || marco_.TablaEntidad != &tabla) return;
  if (marco_.GuardaEstandar()) return;
  const int id = IdDeFila(tabla);
  if (marco_.InsertandoOtra(tabla, id)) return;
  FiltraLineas();
  if (datos_.Sincronizando) return;
  const SeguimientoEntidad& s = SeguimientoDe(p->pagina);
  SincronizaSolucion(s.paginaSoluc, s.entidad, s.comodinSinSincro);
  AsignaClav();
  if (ConCambios(tabla) && id >= 0 && ConAbreviatura(tabla)) PropagaNombre(tabla, id);
  RefrescaRegistro(tabla);
}

void PaginaDeEntidad::SincronizaSolucion(const char* paginaSoluc, EntidadSincro entidad, bool comodinSinSincro) {
  if (!MarcoSoluc || MarcoSoluc->PaginaActual() != QLatin1String(paginaSoluc)) return;
  if (!SincroMarcado() || marcodatos::HayMarcoFlotante()) return;
  const std::string abrev = marco_.AbrevActual(entidad);
  if (comodinSinSincro && abrev == kComodin) return;
  datos_.Sincronizando = 1;
  MarcoSoluc->LocalizaEntidad(entidad, abrev);
  datos_.Sincronizando = 0;
}

// The new abbreviation reaches every line, allocation and department row
// that names the entity, before the row is posted. However the row got its
// text, the rename never hands the entity's lines to a text another entity
// holds, nor takes the lines of a text two entities share (propagacion.h).
void PaginaDeEntidad::PropagaNombre(Table& tabla, int id) {
  const Descripcion& p = p_;
  std::optional<CargaMasiva> carga(std::in_place, datos_);
  RaiseCambios(false);
  const platform::dbase::RecordView fila = tabla.record();
  dataentry::CambiosNombre cambios;
  switch (p.tipo) {
    case dataentry::TipoEntidad::Profe:
      LeerRegistroProf(fila, id);
      cambios = dataentry::RenombraProfe(id);
      break;
    case dataentry::TipoEntidad::Grupo:
      LeerRegistroGrup(fila, id);
      cambios = dataentry::RenombraGrupo(id);
      break;
    case dataentry::TipoEntidad::Aula: {
      const std::string viejo = gAulas && id < gMaxAulas ? std::string(TextoCampo(gAulas[id].ABREV)) : std::string();
      LeerRegistroAula(fila, id);
      cambios = dataentry::RenombraAula(id, viejo);
      break;
    }
  }
  dataentry::GrabaCambios(datos_, cambios);
  if (!cambios.asignaciones.empty() || !cambios.departamentos.empty()) marco_.GrabarTablaAsigDepart();
  if (!cambios.Vacio()) AsignaClav();
  carga.reset();
  marco_.Renumerar();
}

// Once per record: the side window and the header's edits follow the row,
// the lines grid lets go of its line, the teacher's allocations are listed.
void PaginaDeEntidad::RefrescaRegistro(Table& tabla) {
  const Descripcion& p = p_;
  const SeguimientoEntidad& s = SeguimientoDe(p.pagina);
  const int registro = static_cast<int>(tabla.recordNumber());
  if (registro == *s.ultimoRegistro) return;
  *s.ultimoRegistro = registro;
  if (s.conEdiciones) MuestraEdicionesEntidad(tabla.record().asString("ABREV") != kComodin, s.abrevBloqueable);
  marco_.SueltaLinea();
  marco_.RefrescaVentanaPref();
  if (p.pagina == TMarcoDatos::kProfes) ListarAsigProf();
  if (auto* navegador = marco_.findChild<QWidget*>(QString::fromLatin1(p.navegador))) navegador->update();
}

// The '*' row is no entity of its own: its header cannot be edited and it
// has no preferences.
void PaginaDeEntidad::MuestraEdicionesEntidad(bool entidadPropia, bool abrevBloqueable) {
  const Descripcion& p = p_;
  if (!FormPref) return;
  FormPref->setVisible(entidadPropia);
  for (const EdicionEntidad& e : p.ediciones) {
    auto* control = marco_.findChild<QWidget*>(QString::fromLatin1(e.nombre));
    if (!control) continue;
    const bool esAbrev = std::string_view(e.campo) == "ABREV";
    control->setEnabled(entidadPropia && !(esAbrev && abrevBloqueable && gNoNuevosNomasgProfGrupAula));
  }
}

void PaginaDeEntidad::ListarAsigProf() {
  if (!LBAsigProf) return;
  LBAsigProf->clear();
  const Table& profes = datos_.TablaProf;
  if (!profes.active() || profes.isEmpty()) return;
  for (const std::string& item : dataentry::ResumenAsigProf(profes.record().asString("ABREV")))
    LBAsigProf->addItem(DeCp1252(item));
}

// ---- the navigator ----

void PaginaDeEntidad::wwDBNavigator1InsertClick() {
  auto* abrev = marco_.findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevProf"));
  if (abrev && abrev->text() == QLatin1String(kComodin)) return;
  if (auto* numero = marco_.findChild<QWidget*>(QStringLiteral("wwDBEditNumProf"))) numero->setFocus();
}

void PaginaDeEntidad::wwNavButton7Click() {
  if (auto* numero = marco_.findChild<QWidget*>(QStringLiteral("wwDBEditNumGrup"))) numero->setFocus();
}

void PaginaDeEntidad::wwNavButton21Click() {
  auto* abrev = marco_.findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevAula"));
  if (abrev && abrev->text() == QLatin1String(kComodin)) return;
  if (auto* numero = marco_.findChild<QWidget*>(QStringLiteral("wwDBEditNumAula"))) numero->setFocus();
}

// After a move: the header of a real entity may be edited and takes the
// focus; the '*' row has no preferences.
void PaginaDeEntidad::wwDBNavigatorClick() {
  Table* const TablaEntidad = marco_.TablaEntidad;
  if (!TablaEntidad || !TablaEntidad->active() || !TablaEntidad->findField("ABREV")) return;
  const Descripcion* p = marco_.EntidadDeTabla(*TablaEntidad);
  if (!p) return;
  const bool comodin = TablaEntidad->record().asString("ABREV") == kComodin;
  const bool bloqueado = gNoNuevosNomasgProfGrupAula != 0;
  const bool conComodin = p->pagina != TMarcoDatos::kGrupos;
  if (!(conComodin && comodin)) {
    if (!bloqueado && conComodin)
      for (const EdicionEntidad& e : p->ediciones)
        if (auto* w = marco_.findChild<QWidget*>(QString::fromLatin1(e.nombre))) w->setEnabled(true);
    const char* foco = p->ediciones[bloqueado ? 1 : 0].nombre;  // the number, or the abbreviation
    if (auto* w = marco_.findChild<QWidget*>(QString::fromLatin1(foco))) w->setFocus();
  }
  if (FormPref) FormPref->setVisible(!comodin);
}

// ---- sort orders and additions ----

void PaginaDeEntidad::BOrdenarClick(QObject* Sender) {
  OrdenaEntidad(Sender ? Sender->property(::kPropiedadTag).toInt() : 0);
}

// A Tag the page has no button for changes no order; the table is read
// again all the same.
void PaginaDeEntidad::OrdenaEntidad(int tag) {
  const OrdenEntidad& o = o_;
  const auto boton =
      std::find_if(o.botones.begin(), o.botones.end(), [tag](const BotonOrdenEntidad& b) { return b.tag == tag; });
  if (boton != o.botones.end()) {
    const Sincronizando sincronizando(datos_);
    for (Table TDataMod::*tabla : {o.tabla, o.lista, o.temp})
      marcodatos::SinFallos([&] { (datos_.*tabla).setIndexName(boton->indice); });
    if (MarcoSoluc) MarcoSoluc->OrdenaTablaEntidad(o.entidad, boton->indice);
  }
  marcodatos::LimpiarErrores();
  o.leer(datos_);
  marcodatos::AjustarPanelSol();
  marco_.MostrarVentanaPref();
  if (!marco_.TablaEntidad) return;
  const bool comodin = marco_.AbrevActual(o.entidad) == kComodin;
  if (comodin && !o.focoEnComodin) return;
  if (auto* numero = marco_.findChild<QWidget*>(QString::fromLatin1(o.numero))) numero->setFocus();
}

// Teachers are read before the dialog so that it sees every slot in use; so
// are rooms, for the same reason.
void PaginaDeEntidad::AnadeEntidades(const std::function<void()>& ejecuta) {
  const OrdenEntidad& o = o_;
  Table& tabla = datos_.*o.tabla;
  {
    const dataentry::ControlesApagados apagados(tabla);
    o.leer(datos_);
    ejecuta();
  }
  MarcaModificados();
  o.leer(datos_);
}

void PaginaDeEntidad::BAnadirProfesClick() {
  AnadeEntidades([this] {
    TFormAnadirProfes dialogo(&marco_, datos_,
                              [this](const std::string& texto) { return dataentry::AnadeDepartamento(datos_, texto); });
    FormAnadirProfes = &dialogo;
    TraducirForm(&dialogo);
    dialogo.exec();
    FormAnadirProfes = nullptr;
  });
}

void PaginaDeEntidad::BAnadirAulasClick() {
  AnadeEntidades([this] {
    TFormAnadirAulas dialogo(&marco_, datos_);
    FormAnadirAulas = &dialogo;
    TraducirForm(&dialogo);
    dialogo.exec();
    FormAnadirAulas = nullptr;
  });
}

// The dialog may add subject names and lines besides the group, and may
// leave the lines table on another order. Reading the lines makes the whole
// line table the frame's current one; the page's filtered lines take over
// again, or the next renumbering (a title click, the layout buttons, the
// splitter) would number the group's lines by their place among all lines.
void PaginaDeEntidad::BAnadirGrupoClick() {
  {
    const dataentry::ControlesApagados apagados(datos_.TablaGrup);
    dataentry::EjecutaAnadirGrupo(&marco_, datos_);
  }
  MarcaModificados();
  LeerTablaNomAsg(datos_);
  marcodatos::SinFallos([this] { datos_.TablaAsig.setIndexName("N"); });
  Table* const actual = marco_.TablaActual;
  marco_.LeerTablaAsig();
  marco_.TablaActual = actual;
  LeerTablaGrup(datos_);
  FiltraLineas();
}

}  // namespace dataentry
