// The "Asignaturas" page: entering it, its quick filter, the lines that
// reach their records and the rules that finish a half-typed row.

#include "dataentry/pagina_asig.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <iterator>

#include "database/datamod.h"
#include "database/estado.h"
#include "dataentry/controles_deseos.h"
#include "dataentry/datos/filtros.h"
#include "dataentry/datos/lineas.h"
#include "dataentry/datos/nivcur.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dialogs/controles.h"
#include "engine/modelo.h"
#include "engine/preferencias.h"
#include "engine/validacion.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/tdraw3d.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/mainform.h"

using marcodatos::IdDeFila;
using marcodatos::ReglaMarcador;
using marcodatos::ReglaSesiones;
using marcodatos::SinFallos;
using platform::dbase::Table;
using platform::widgets::TDraw3D;
using platform::widgets::wwDBGrid;

namespace {

// A combo's text as the quick filter reads it, in the order of TextosFiltroRapido.
constexpr std::string dataentry::TextosFiltroRapido::*kCampoDeCombo[] = {
    &dataentry::TextosFiltroRapido::asig, &dataentry::TextosFiltroRapido::prof,
    &dataentry::TextosFiltroRapido::grup, &dataentry::TextosFiltroRapido::aula,
    &dataentry::TextosFiltroRapido::conex};


}  // namespace

namespace dataentry {

PaginaAsig::PaginaAsig(TMarcoDatos& marco, TDataMod& datos) : PaginaMarco(marco, datos) {}

QWidget* PaginaAsig::Construye() {
  auto* pagina = Nombrado(new QWidget, "TabAsig");
  auto* capa = new QVBoxLayout(pagina);
  Draw3D8 = Nombrado(new TDraw3D(pagina), "Draw3D8");
  auto* filtros = new QHBoxLayout(Draw3D8);
  filtros->addWidget(Nombrado(new QLabel(QStringLiteral("Filtro-->"), Draw3D8), "LabelFiltro"));
  for (const auto& [nombre, etiqueta] : marcodatos::kCombosFiltro) {
    filtros->addWidget(new QLabel(QString::fromUtf8(etiqueta), Draw3D8));
    auto* combo = Nombrado(new QComboBox(Draw3D8), nombre);
    combo->setEditable(true);
    filtros->addWidget(combo, 1);
  }
  capa->addWidget(Draw3D8);
  DBGridAsig = Nombrado(new wwDBGrid(pagina), "DBGridAsig");
  capa->addWidget(DBGridAsig, 1);
  RepartoDiasLinea = Nombrado(
      new ControlRepartoDias(QStringLiteral("Preferir que las sesiones de esta línea caigan en días distintos"),
                             "CBRepartoDiasLinea", pagina),
      "RepartoDiasLinea");
  capa->addWidget(RepartoDiasLinea);
  return pagina;
}

// A text picked from a list, or typed and confirmed (Enter or leaving the
// combo), changes the filter; each keystroke does not, so that a long table
// is not committed and filtered at every letter.
void PaginaAsig::Conecta() {
  for (const auto& [nombre, etiqueta] : marcodatos::kCombosFiltro) {
    auto* combo = Draw3D8->findChild<QComboBox*>(QString::fromLatin1(nombre));
    if (!combo) continue;
    QObject::connect(combo, &QComboBox::textActivated, &marco_, [this] { CBFiltroChange(); });
    if (QLineEdit* linea = combo->lineEdit())
      QObject::connect(linea, &QLineEdit::editingFinished, &marco_, [this] { CBFiltroChange(); });
  }
  DBGridAsig->onCellChanged = [this] { DBGridAsigCellChanged(); };
  DataSourceAsig.onDataChange = [this](Table& t, int) {
    MuestraRepartoDias(t);
    DataSourceAsigDataChange(t);
  };
  RepartoDiasLinea->alCambiar = [this](int peso) {
    TLineaAsig* linea = DameLinea(IdDeFila(datos_.TablaAsig));
    if (!linea || linea->ID == kVacio) return;
    PonPesoRepartoDias(*linea, peso);
    gEstadoDocumento.CambioDeDatos();
  };
}

// ---- entering the page ----

// The Asignaturas page: every line, in the page's order, the quick-filter
// combos offering what the lines may name.
void PaginaAsig::TabAsigShow() {
  if (marco_.GridActual == DBGridAsig) return;
  marco_.CrearTablaNivCur(dataentry::kConNiveles);
  marco_.DesactivarEdicion();
  marco_.TablaEntidad = nullptr;
  marco_.TablaActual = &datos_.TablaAsig;
  marco_.GridActual = DBGridAsig;
  marco_.AbreTablas({marco_.TablaActual});
  marco_.HabilitaEdicion({"MBuscar"}, true);
  marco_.OcultarColumnas();
  marco_.HabilitaEdicion({"MSuprimirLinea", "MInsertar", "MDuplicarLinea", "MReplicarLinea"}, true);
  if (gNumLineas == 0 && marco_.TablaActual->active() && marco_.TablaActual->isEmpty() &&
      !gNoNuevosNomasgProfGrupAula) {
    marco_.TablaActual->append();
  } else {
    FiltroRapidoAsig();
    marco_.OrdenaTablaActual(gOrdenAsig);
    marco_.Renumerar();
  }
  RellenaCombosFiltro();
  for (QPointer<QWidget>* lateral : {&FormDistriConex, &FormColorNomAsg, &FormInfoSesion, &FormPref})
    if (*lateral) (*lateral)->hide();
  DBGridAsig->goToFirstColumn();
}

// Each combo: an empty item, then what the list table holds, in its order
// (connections: those with lines), and the text it showed before.
void PaginaAsig::RellenaCombosFiltro() {
  const std::pair<const char*, Table TDataMod::*> listas[] = {{"CBAsigFiltro", &TDataMod::TablaNomAsgList},
                                                               {"CBProfFiltro", &TDataMod::TablaProfList},
                                                               {"CBGrupFiltro", &TDataMod::TablaGrupList},
                                                               {"CBAulaFiltro", &TDataMod::TablaAulaList}};
  for (auto [nombre, lista] : listas) {
    Table& t = datos_.*lista;
    marco_.AbreTablas({&t});
    QStringList abrevs;
    for (int i = 0; t.active() && i < t.recordCount(); ++i) abrevs << DeCp1252(t.recordAt(i).asString("ABREV"));
    RellenaCombo(nombre, abrevs);
  }
  QStringList conexiones;
  for (const int n : dataentry::ConexionesConLineas())
    conexiones << QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
  RellenaCombo("CBConexFiltro", conexiones);
}

void PaginaAsig::RellenaCombo(const char* nombre, const QStringList& elementos) {
  auto* combo = Draw3D8->findChild<QComboBox*>(QString::fromLatin1(nombre));
  if (!combo) return;
  const QString texto = combo->currentText();
  const QSignalBlocker silencio(combo);
  combo->clear();
  combo->addItem(QString());
  combo->addItems(elementos);
  combo->setCurrentText(texto);
}

// The Asignaturas grid takes the focus: the cursor on its first column, the
// quick filter in sight unless lines have errors.
void PaginaAsig::DBGridAsigEnter() {
  DBGridAsig->goToFirstColumn();
  MuestraFiltroAsig();
}

// Away from the Asignaturas grid there is no line to filter or replicate.
void PaginaAsig::DBGridAsigExit() { marco_.HabilitaEdicion({"MFiltro", "MReplicarLinea"}, false); }

// The quick filter stays in sight unless lines have errors (their check
// removes any filter); the advanced filter command comes with its dialog.
void PaginaAsig::MuestraFiltroAsig() {
  marco_.HabilitaEdicion({"MReplicarLinea", "MBuscar"}, true);
  const bool avanzado = marco_.HayCriteriosFiltro();
  marco_.HabilitaEdicion({"MFiltro"}, !gErroresAsig && (avanzado || !datos_.TablaAsig.filtered()));
  Draw3D8->setVisible(!gErroresAsig && !avanzado);
}

// ---- rows ----

void PaginaAsig::DataSourceAsigDataChange(Table& tabla) { marco_.LineaCambiada(tabla, {DBGridAsig}); }

void PaginaAsig::MuestraRepartoDias(Table& tabla) {
  const TLineaAsig* linea = tabla.active() ? DameLinea(IdDeFila(tabla)) : nullptr;
  const bool conLinea = linea && linea->ID != kVacio;
  RepartoDiasLinea->Muestra(conLinea ? PesoRepartoDias(*linea) : 0, conLinea);
}

void PaginaAsig::DBGridAsigCellChanged() {
  if (marco_.ReglasCeldaCalladas()) return;
  Table*& TablaActual = marco_.TablaActual;
  SinFallos([&] {
    if (TablaActual == &datos_.TablaAsig) {
      marco_.ActualizarVentanaPref();
      if (ReglaMarcador(*TablaActual)) return;
      ReglaSesiones(*TablaActual);
    }
    if (TablaActual && !marcodatos::Vacia(*TablaActual)) datos_.NActual = TablaActual->record().asInteger("N");
  });
}

// ---- the quick filter ----

std::string PaginaAsig::TextoFiltro(int i) const {
  const char* nombre = marcodatos::kCombosFiltro[i].first;
  const auto* combo = Draw3D8->findChild<QComboBox*>(QString::fromLatin1(nombre));
  return combo ? ACp1252(combo->currentText()) : std::string();
}

TextosFiltroRapido PaginaAsig::TextosCombos() const {
  TextosFiltroRapido textos;
  for (int i = 0; i < static_cast<int>(std::size(marcodatos::kCombosFiltro)); ++i)
    textos.*kCampoDeCombo[i] = TextoFiltro(i);
  return textos;
}

void PaginaAsig::PonTextosCombos(const TextosFiltroRapido& textos) {
  for (int i = 0; i < static_cast<int>(std::size(marcodatos::kCombosFiltro)); ++i) {
    auto* combo = Draw3D8->findChild<QComboBox*>(QString::fromLatin1(marcodatos::kCombosFiltro[i].first));
    if (!combo) continue;
    const QSignalBlocker silencio(combo);
    combo->setCurrentText(DeCp1252(textos.*kCampoDeCombo[i]));
  }
}

void PaginaAsig::VaciaFiltroRapido() {
  for (const auto& [nombre, etiqueta] : marcodatos::kCombosFiltro)
    if (auto* combo = Draw3D8->findChild<QComboBox*>(QString::fromLatin1(nombre))) combo->setCurrentText(QString());
  Draw3D8->hide();
  filtroAplicado_ = {};
}

void PaginaAsig::FiltroRapidoAsig() {
  Table* const TablaActual = marco_.TablaActual;
  if (!TablaActual || !TablaActual->active()) return;
  const TextosFiltroRapido textos = TextosCombos();
  const dataentry::Conjuncion terminos = dataentry::TerminosFiltroRapido(textos);
  TablaActual->clearFilter();
  filtroAplicado_ = {};
  if (terminos.empty()) return;
  marco_.ApagaFiltro();
  TablaActual->setFilter(dataentry::FiltroY(terminos));
  filtroAplicado_ = textos;
}

// While lines have errors the filter stays as it is, and so do the combos:
// they show the texts that filter, and the errors pane says why.
void PaginaAsig::CBFiltroChange() {
  if (TextosCombos() == filtroAplicado_) return;
  marco_.PaginaAMemoria();
  if (gErroresAsig) {
    PonTextosCombos(filtroAplicado_);
    return;
  }
  marco_.TablaActual = &datos_.TablaAsig;
  FiltroRapidoAsig();
  marco_.OrdenaTablaActual(gOrdenAsig);
  marco_.Renumerar();
  if (datos_.TablaAsig.filtered()) marco_.ApagaFiltro();
}

}  // namespace dataentry
