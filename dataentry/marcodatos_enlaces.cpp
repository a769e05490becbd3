// What the record rules and the validators ask of the data frame, and the
// frame's reach into the main window.

#include "dataentry/marcodatos_enlaces.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>

#include "database/datamod.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_asig.h"
#include "engine/textoclave.h"
#include "engine/validacion.h"
#include "engine/validacion_enlaces.h"
#include "platform/qt/texto_qt.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

using platform::dbase::Table;

namespace {


}  // namespace

// Pages with no tab of their own in the hooks, such as kAsig, kPGA or kDepart, come out as Otra.
database::DataFrameHooks::Pestana TMarcoDatos::Enlaces::PestanaActiva() const {
  switch (marco_.PaginaActiva()) {
    case kProfes:
      return DataFrameHooks::Pestana::Profes;
    case kGrupos:
      return DataFrameHooks::Pestana::Grupos;
    case kAulas:
      return DataFrameHooks::Pestana::Aulas;
    case kConex:
      return DataFrameHooks::Pestana::Conex;
    default:
      return DataFrameHooks::Pestana::Otra;
  }
}

// The filter's enum value goes to the page as a plain number, so the order of Filtro matters:
// kCombosFiltro is kept in that same order.
std::string TMarcoDatos::Enlaces::TextoFiltro(Filtro filtro) const {
  return marco_.paginaAsig_->TextoFiltro(static_cast<int>(filtro));
}

// Tables are told apart by address, so a null TablaActual gives Otra.
MarcoDatosValidacion::Tabla TMarcoDatos::Enlaces::TablaActual() const {
  if (marco_.TablaActual == &datos_.TablaAsig) return Tabla::Asig;
  if (marco_.TablaActual == &datos_.TablaAsigEstruct) return Tabla::AsigEstruct;
  return Tabla::Otra;
}

// AsigProf only gets its tab made visible, and the page shown stays; any other value brings the
// lines page forward.
void TMarcoDatos::Enlaces::MuestraPestana(MarcoDatosValidacion::Pestana pestana) {
  if (pestana == MarcoDatosValidacion::Pestana::AsigProf) {
    marco_.PageControl->setTabVisible(kAsigProf, true);
    return;
  }
  marco_.TraePagina(kAsig);
}

void TMarcoDatos::Enlaces::MuestraFiltroRapido() {
  marco_.paginaAsig_->Cabecera()->show();
  marco_.HabilitaEdicion({"MFiltro"}, true);
}

// The quick filter is emptied even when the result is false. True tells the caller that the rows
// were unfiltered, sorted and renumbered, so a row position held from before may no longer fit.
bool TMarcoDatos::Enlaces::QuitaFiltroRapido() {
  marco_.paginaAsig_->VaciaFiltroRapido();
  Table& lineas = datos_.TablaAsig;
  if (marco_.TablaActual != &lineas || !lineas.filtered()) return false;
  marco_.HabilitaEdicion({"MFiltro"}, false);
  lineas.clearFilter();
  // Both calls work on TablaActual, which the test above has shown to be lines. Sorting comes
  // first because the numbers follow the row order.
  marco_.OrdenaTablaActual("ASIG");
  marco_.Renumerar();
  return true;
}

namespace marcodatos {

QString Texto(const char* clave, const char* defecto) { return DeCp1252(TextoCp1252(clave, defecto)); }

// The default is turned into CP1252 first, so that either text reaches the caller in one encoding.
// The result is a std::string, built before buffer goes out of scope.
std::string TextoCp1252(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  return TextoClave(clave, ACp1252(QString::fromUtf8(defecto)).c_str(), buffer, sizeof buffer);
}

QAbstractButton* BotonPrincipal(const char* nombre) {
  return MainForm ? MainForm->Paneles().Boton(QString::fromLatin1(nombre)) : nullptr;
}

// The leading :: is needed: without it the function would call itself.
void LimpiarErrores() { ::LimpiarErrores(); }

void AjustarPanelSol() {
  if (VentanaValidacion* ventana = VentanaActual()) ventana->AjustarPanelSol();
}

void ActualizarTitulo() {
  if (MainForm) MainForm->ActualizarTitulo();
}

void TextoEstado(const QString& texto) {
  if (MainForm) MainForm->Paneles().MuestraPista(texto);
}

// The print command is offered before the test, so it does not depend on a main window; only the
// font combos do.
void HabilitaImprimir(TMarcoBase& marco) {
  marco.Ofrece({"MImprimir"}, true);
  if (!MainForm) return;
  TPaneles& paneles = MainForm->Paneles();
  paneles.OvcFontComboBox->show();
  paneles.OvcComboSizeFontBox->show();
}

void SincronizarMarcos() {
  if (MainForm) MainForm->Paneles().SincronizarMarcos();
}

// PageControlChanging passes gHayErrores == 0, so one listed error is enough to disable the
// button.
void HabilitaSoloSolucion(bool habilitado) {
  if (QAbstractButton* boton = BotonPrincipal("SBLayout3")) boton->setEnabled(habilitado);
}

}  // namespace marcodatos
