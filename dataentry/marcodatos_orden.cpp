// The "Ordenar por:" row and the "Añadir..." button of the three entity
// pages, and the tabs as the data-entry wizard shows them: a sort changes the order of the entity's working tables (and of the
// solution frame's) and reads the table again, so that the display numbers
// follow; an addition runs its dialog and reads back what it wrote.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "dataentry/anadir_grupo.h"
#include "dataentry/controles_apagados.h"
#include "dataentry/departamentos.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dialogs/controles.h"
#include "dialogs/formanadir.h"
#include "engine/modelo.h"
#include "platform/widgets/dbnavigator.h"
#include "platform/widgets/searchdialog.h"
#include "shell/traducir.h"

using platform::dbase::Table;

namespace {

// A radio button of a page's "Ordenar por:" row; its Tag chooses the index.
struct BotonOrden {
  const char* nombre;
  const char* titulo;  // UTF-8
  int tag;
  const char* indice;
};

constexpr BotonOrden kOrdenProf[] = {{"BNumProf", "Número", 1, "N"},
                                     {"BAbrevProf", "Abrev.", 2, "ABREV"},
                                     {"BNombreProf", "Nombre", 3, "NOMBRE"},
                                     {"BDepartProf", "Depart.", 4, "DEPART"}};
constexpr BotonOrden kOrdenGrup[] = {
    {"BNumGrup", "Número", 1, "N"}, {"BAbrevGrup", "Abrev.", 2, "ABREV"}, {"BGrupGrup", "Grupo", 3, "TNCG"}};
// On the rooms page the name comes before the abbreviation.
constexpr BotonOrden kOrdenAula[] = {{"BNumAula", "Número", 1, "N"},
                                     {"BNomAula", "Nombre", 2, "NOMBRE"},
                                     {"BAbrevAula", "Abrev.", 3, "ABREV"},
                                     {"BEdifAula", "Edificio", 4, "EDIFICIO"}};

constexpr char kComodin[] = "*";
constexpr const char* kPropiedadTag = "Tag";

// Marks the data changed, as any addition does, whether or not it added.
void MarcaModificados() {
  gDatosModificados = 1;
  gTablasModificadas = 1;
  gDatosSinComprobar = 1;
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

}  // namespace

// What sorting and adding need of each entity page, as data.
struct TMarcoDatos::OrdenEntidad {
  Pagina pagina;
  const char* etiqueta;  // the "Ordenar por:" label
  std::span<const BotonOrden> botones;
  Table TDataMod::*tabla;
  Table TDataMod::*lista;
  Table TDataMod::*temp;
  EntidadSincro entidad;
  int (*leer)(TDataMod&);
  const char* numero;  // the number edit that takes the focus
  bool focoEnComodin;  // it takes it on the "*" row too
  const char* tituloAnadir;
  void (TMarcoDatos::*anadir)();
  const char* busqueda;       // the search dialog of the navigator's "?"
  const char* botonBusqueda;
};

const TMarcoDatos::OrdenEntidad& TMarcoDatos::OrdenDe(Pagina pagina) {
  using M = TMarcoDatos;
  using T = TDataMod;
  static const OrdenEntidad ordenes[] = {
      {kProfes, "LOrdenarProf", kOrdenProf, &T::TablaProf, &T::TablaProfList, &T::TablaProfTemp, EntidadSincro::Profe,
       LeerTablaProf, "wwDBEditNumProf", false, "Añadir profesores (desde plantilla)", &M::BAnadirProfesClick,
       "wwSearchDialogProf", "wwNavButtonBuscarProf"},
      {kGrupos, "LOrdenarGrup", kOrdenGrup, &T::TablaGrup, &T::TablaGrupList, &T::TablaGrupTemp, EntidadSincro::Grupo,
       LeerTablaGrup, "wwDBEditNumGrup", true, "Añadir Grupo (desde plantilla)", &M::BAnadirGrupoClick,
       "wwSearchDialogGrup", "wwNavButtonBuscarGrup"},
      {kAulas, "LOrdenarAula", kOrdenAula, &T::TablaAula, &T::TablaAulaList, &T::TablaAulaTemp, EntidadSincro::Aula,
       LeerTablaAula, "wwDBEditNumAula", false, "Añadir aulas (desde plantilla)", &M::BAnadirAulasClick,
       "wwSearchDialogAula", "wwNavButtonBuscarAula"},
  };
  return *std::find_if(std::begin(ordenes), std::end(ordenes),
                       [pagina](const OrdenEntidad& o) { return o.pagina == pagina; });
}

// The sort row and the addition button at the foot of an entity page's header.
void TMarcoDatos::ConstruyeOrden(const PaginaEntidad& p, QWidget* cabecera, QHBoxLayout* abajo) {
  const OrdenEntidad& o = OrdenDe(p.pagina);
  ConstruyeBusquedaEntidad(p, o, cabecera);
  abajo->addWidget(Nombrado(new QLabel(QStringLiteral("Ordenar por:"), cabecera), o.etiqueta));
  for (const BotonOrden& b : o.botones) {
    auto* boton = Nombrado(new QRadioButton(QString::fromUtf8(b.titulo), cabecera), b.nombre);
    boton->setProperty(kPropiedadTag, b.tag);
    boton->setChecked(b.tag == 1);  // the tables start in number order
    abajo->addWidget(boton);
    connect(boton, &QRadioButton::clicked, this, [this, &o, boton] { OrdenaEntidad(o, boton->property(kPropiedadTag).toInt()); });
  }
  abajo->addStretch(1);
  auto* anadir = Nombrado(new QPushButton(QString::fromUtf8(o.tituloAnadir), cabecera), p.botonAnadir);
  abajo->addWidget(anadir);
  connect(anadir, &QPushButton::clicked, this, [this, &o] { (this->*o.anadir)(); });
}

// At the end of the page's navigator, the search of an entity by its
// abbreviation, as the connections page has for its numbers.
void TMarcoDatos::ConstruyeBusquedaEntidad(const PaginaEntidad& p, const OrdenEntidad& o, QWidget* cabecera) {
  auto* navegador = cabecera->findChild<platform::widgets::wwDBNavigator*>(QString::fromLatin1(p.navegador));
  if (!navegador) return;
  auto* buscar = Nombrado(new QToolButton(navegador), o.botonBusqueda);
  buscar->setText(QStringLiteral("?"));
  MarcaTextoPropio(buscar);  // a glyph, as the navigator's own buttons
  navegador->layout()->addWidget(buscar);
  // The list table is in abbreviation order whatever order the page shows;
  // the row found there is then found in the page's table.
  auto lista = std::make_shared<platform::dbase::DataSource>();
  lista->setTable(&(datos_.*o.lista));
  auto* dialogo = Nombrado(new platform::widgets::wwSearchDialog(this), o.busqueda);
  dialogo->setWindowTitle(TituloDialogo(o.busqueda));
  dialogo->setDataSource(lista.get());
  dialogo->setSearchField("ABREV", marcodatos::Texto("SAbrev", "Abrev"));
  connect(buscar, &QToolButton::clicked, this, [this, dialogo, lista, &o] {
    Table& t = datos_.*o.lista;
    AbreTablas({&t});
    if (!dialogo->execute() || t.isEmpty()) return;
    const std::string abrev = t.record().asString("ABREV");
    marcodatos::SinFallos([&] {
      (datos_.*o.tabla).locate([&abrev](const platform::dbase::RecordView& r) { return r.asString("ABREV") == abrev; });
    });
  });
}

void TMarcoDatos::BOrdenarProfClick(QObject* Sender) {
  OrdenaEntidad(OrdenDe(kProfes), Sender ? Sender->property(kPropiedadTag).toInt() : 0);
}

void TMarcoDatos::BOrdenarGruposClick(QObject* Sender) {
  OrdenaEntidad(OrdenDe(kGrupos), Sender ? Sender->property(kPropiedadTag).toInt() : 0);
}

void TMarcoDatos::BOrdenarAulasClick(QObject* Sender) {
  OrdenaEntidad(OrdenDe(kAulas), Sender ? Sender->property(kPropiedadTag).toInt() : 0);
}

// A Tag the page has no button for changes no order; the table is read
// again all the same.
void TMarcoDatos::OrdenaEntidad(const OrdenEntidad& o, int tag) {
  const auto boton = std::find_if(o.botones.begin(), o.botones.end(), [tag](const BotonOrden& b) { return b.tag == tag; });
  if (boton != o.botones.end()) {
    const Sincronizando sincronizando(datos_);
    for (Table TDataMod::*tabla : {o.tabla, o.lista, o.temp})
      marcodatos::SinFallos([&] { (datos_.*tabla).setIndexName(boton->indice); });
    if (MarcoSoluc) MarcoSoluc->OrdenaTablaEntidad(o.entidad, boton->indice);
  }
  marcodatos::LimpiarErrores();
  o.leer(datos_);
  marcodatos::AjustarPanelSol();
  MostrarVentanaPref();
  if (!TablaEntidad) return;
  const bool comodin = AbrevActual(o.entidad) == kComodin;
  if (comodin && !o.focoEnComodin) return;
  if (auto* numero = findChild<QWidget*>(QString::fromLatin1(o.numero))) numero->setFocus();
}

void TMarcoDatos::OcultaPaginasSalvo(std::optional<Pagina> visible) {
  const CargaMasiva carga(datos_);
  if (visible) {
    PageControl->setTabVisible(*visible, true);
    PageControl->setCurrentIndex(*visible);
  }
  for (int i = 0; i < kNumPaginas; ++i)
    if (!visible || i != *visible) PageControl->setTabVisible(i, false);
}

void TMarcoDatos::MuestraTodasLasPaginas() {
  const CargaMasiva carga(datos_);  // TraducirMarco raises it as well
  for (int i = 0; i < kNumPaginas; ++i) PageControl->setTabVisible(i, true);
  TraducirMarco();
}

// Teachers are read before the dialog so that it sees every slot in use; so
// are rooms, for the same reason.
void TMarcoDatos::AnadeEntidades(const OrdenEntidad& o, const std::function<void()>& ejecuta) {
  Table& tabla = datos_.*o.tabla;
  {
    const dataentry::ControlesApagados apagados(tabla);
    o.leer(datos_);
    ejecuta();
  }
  MarcaModificados();
  o.leer(datos_);
}

void TMarcoDatos::BAnadirProfesClick() {
  AnadeEntidades(OrdenDe(kProfes), [this] {
    TFormAnadirProfes dialogo(this, datos_,
                              [this](const std::string& texto) { return dataentry::AnadeDepartamento(datos_, texto); });
    FormAnadirProfes = &dialogo;
    TraducirForm(&dialogo);
    dialogo.exec();
    FormAnadirProfes = nullptr;
  });
}

void TMarcoDatos::BAnadirAulasClick() {
  AnadeEntidades(OrdenDe(kAulas), [this] {
    TFormAnadirAulas dialogo(this, datos_);
    FormAnadirAulas = &dialogo;
    TraducirForm(&dialogo);
    dialogo.exec();
    FormAnadirAulas = nullptr;
  });
}

// The dialog may add subject names and lines besides the group, and may
// leave the lines table on another order.
void TMarcoDatos::BAnadirGrupoClick() {
  {
    const dataentry::ControlesApagados apagados(datos_.TablaGrup);
    dataentry::EjecutaAnadirGrupo(this, datos_);
  }
  MarcaModificados();
  LeerTablaNomAsg(datos_);
  marcodatos::SinFallos([this] { datos_.TablaAsig.setIndexName("N"); });
  LeerTablaAsig();
  LeerTablaGrup(datos_);
}
