// The quick filter above the Asignaturas grid, the filter command's state on
// the entity pages and the column visibility of the lines grids.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <iterator>

#include "database/datamod.h"
#include "dataentry/filtro_rapido.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_enlaces.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/ordenes.h"
#include "engine/validacion.h"
#include "platform/qt/texto_qt.h"

using dataentry::TextosFiltroRapido;
using Filtro = database::DataFrameHooks::Filtro;

namespace {

// The header panels of the entity pages (Profes., Grupos, Aulas, Depart.).
constexpr const char* kCabecerasEntidad[] = {"Draw3D1", "Draw3D2", "Draw3D3", "Draw3D7"};

// A combo's text as the quick filter reads it, in the order of TextosFiltroRapido.
constexpr std::string TextosFiltroRapido::*kCampoDeCombo[] = {
    &TextosFiltroRapido::asig, &TextosFiltroRapido::prof, &TextosFiltroRapido::grup, &TextosFiltroRapido::aula,
    &TextosFiltroRapido::conex};

}  // namespace

TextosFiltroRapido TMarcoDatos::TextosCombos() const {
  TextosFiltroRapido textos;
  for (int i = 0; i < static_cast<int>(std::size(marcodatos::kCombosFiltro)); ++i)
    textos.*kCampoDeCombo[i] = enlaces_->TextoFiltro(static_cast<Filtro>(i));
  return textos;
}

void TMarcoDatos::PonTextosCombos(const TextosFiltroRapido& textos) {
  for (int i = 0; i < static_cast<int>(std::size(marcodatos::kCombosFiltro)); ++i) {
    auto* combo = findChild<QComboBox*>(QString::fromLatin1(marcodatos::kCombosFiltro[i].first));
    if (!combo) continue;
    const QSignalBlocker silencio(combo);
    combo->setCurrentText(DeCp1252(textos.*kCampoDeCombo[i]));
  }
}

void TMarcoDatos::ApagaFiltro() {
  HabilitaEdicion({"MFiltro"}, false);
  if (VentanaValidacion* ventana = VentanaActual()) ventana->HabilitaFiltro(false);
}

// A text picked from a list, or typed and confirmed (Enter or leaving the
// combo), changes the filter; each keystroke does not, so that a long table
// is not committed and filtered at every letter.
void TMarcoDatos::ConectaFiltroRapido() {
  for (const auto& [nombre, etiqueta] : marcodatos::kCombosFiltro) {
    auto* combo = findChild<QComboBox*>(QString::fromLatin1(nombre));
    if (!combo) continue;
    connect(combo, &QComboBox::textActivated, this, [this] { CBFiltroChange(); });
    if (QLineEdit* linea = combo->lineEdit())
      connect(linea, &QLineEdit::editingFinished, this, [this] { CBFiltroChange(); });
  }
  connect(qApp, &QApplication::focusChanged, this, &TMarcoDatos::AlEntrarCabecera);
}

void TMarcoDatos::FiltroRapidoAsig() {
  if (!TablaActual || !TablaActual->active()) return;
  const TextosFiltroRapido textos = TextosCombos();
  const dataentry::Conjuncion terminos = dataentry::TerminosFiltroRapido(textos);
  TablaActual->clearFilter();
  filtroAplicado_ = {};
  if (terminos.empty()) return;
  ApagaFiltro();
  TablaActual->setFilter(dataentry::FiltroY(terminos));
  filtroAplicado_ = textos;
}

// While lines have errors the filter stays as it is, and so do the combos:
// they show the texts that filter, and the errors pane says why.
void TMarcoDatos::CBFiltroChange() {
  if (TextosCombos() == filtroAplicado_) return;
  PaginaAMemoria();
  if (gErroresAsig) {
    PonTextosCombos(filtroAplicado_);
    return;
  }
  TablaActual = &datos_.TablaAsig;
  FiltroRapidoAsig();
  OrdenaTablaActual(gOrdenAsig);
  Renumerar();
  if (datos_.TablaAsig.filtered()) ApagaFiltro();
}

void TMarcoDatos::Draw3D1Enter() {
  ApagaFiltro();
  if (!GridActual) PageControlChange();
}

void TMarcoDatos::AlEntrarCabecera(QWidget* antes, QWidget* ahora) {
  for (const char* nombre : kCabecerasEntidad) {
    const QWidget* cabecera = PageControl->findChild<QWidget*>(QString::fromLatin1(nombre));
    if (Contiene(cabecera, ahora) && !Contiene(cabecera, antes)) Draw3D1Enter();
  }
}
