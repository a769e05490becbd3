/*
 * Chooses a report from the state of the windows and runs it. ContextoActual gathers that state,
 * EligeInforme turns it into a report by searching constant tables of page names, and Corre calls
 * the function registered for it. The functions registered here take no arguments, so they look at
 * the windows again to find their table. On the data page TabProfes, for example, the choice is a
 * question: Yes runs the report with lines, No runs ImprimeListas, which finds TablaProf by the
 * same page name.
 */
#include "printing/orden/orden_imprimir.h"

#include <QApplication>
#include <QFrame>
#include <algorithm>
#include <iterator>
#include <utility>

#include "database/datamod.h"
#include "engine/textoclave.h"
#include "generation/dialogos/formincidencias.h"
#include "platform/ui/uihooks.h"
#include "printing/listas/formlistados.h"
#include "printing/orden/imprimir_datos.h"
#include "printing/orden/imprimir_horarios.h"
#include "printing/orden/protocolo_informe.h"
#include "shell/config/configuracion.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/marcosoluc.h"

namespace {

using I = InformeImprimir;

// One rule: the object name of a page and the report it prints. The names must match those of the
// widgets exactly, or the page prints nothing.
struct PaginaInforme {
  const char* pagina;
  InformeImprimir informe;
};

// Kept apart from the solution pages because names repeat: TabProfes asks a question here but
// prints the grid of all teachers in a solution frame.
constexpr PaginaInforme kPaginasDatos[] = {
    {"TabConex", I::ConexPrint},  {"TabNomAsg", I::Listas},         {"TabAsig", I::Listas},
    {"TabAsigProf", I::Listas},   {"TabProfes", I::PreguntaListaAsig}, {"TabGrupos", I::PreguntaListaAsig},
    {"TabAulas", I::PreguntaListaAsig}, {"TabResPref", I::Listasb},   {"TabPGA", I::Listasc},
};

constexpr PaginaInforme kPaginasSoluc[] = {
    {"TabProfe", I::Horario},       {"TabGrupo", I::Horario},     {"TabAula", I::Horario},
    {"TabProfes", I::Horarios},     {"TabGrupos", I::Horarios},   {"TabAulas", I::Horarios},
    {"TabSinColocar", I::Listasd},  {"TabColocadas", I::Listasd},
};

// The inner page control decides on every other page of a solution frame.
constexpr PaginaInforme kPaginasOtros[] = {
    {"TabFijas", I::Listasd},      {"TabMarcadas", I::Listasd},  {"TabLibres", I::Listasd},
    {"TabNoProhib", I::Listasd},   {"TabNoPrefer", I::Listasd},  {"TabNoAlter", I::Listasd},
    {"TabInfHorProf", I::ListasE}, {"TabProfDisp", I::ListasE},  {"TabAulasDisp", I::ListasE},
};

// The array is taken by reference so that its length N is deduced and tables of different sizes
// share one search. The result points into the constant table, or is null when no name matches.
template <std::size_t N>
const PaginaInforme* Busca(const PaginaInforme (&tabla)[N], const QString& pagina) {
  const auto it = std::find_if(std::begin(tabla), std::end(tabla),
                               [&](const PaginaInforme& p) { return pagina == QLatin1String(p.pagina); });
  return it == std::end(tabla) ? nullptr : it;
}

template <std::size_t N>
InformeImprimir InformeDe(const PaginaInforme (&tabla)[N], const QString& pagina) {
  const PaginaInforme* p = Busca(tabla, pagina);
  return p ? p->informe : I::Ninguno;
}

// The outer page wins: TabColocadas is found at once, whatever the inner page. Only an outer page
// without a rule lets the inner one decide, as with TabFijas.
InformeImprimir InformeSoluciones(const ContextoImprimir& c) {
  if (const PaginaInforme* p = Busca(kPaginasSoluc, c.pagina)) return p->informe;
  return InformeDe(kPaginasOtros, c.paginaOtros);
}

// isHidden tells whether the widget itself was hidden, not whether it can be seen now, so a panel
// inside a window that is not on screen still counts as visible.
bool Visible(const QWidget* w) { return w && !w->isHidden(); }

MarcoActivo MarcoDeLaVentana() {
  if (!MainForm) return MarcoActivo::Ninguno;
  const TPaneles& paneles = MainForm->Paneles();
  // The data frame is tested first and wins if both panels are showing. A result of Datos or
  // Soluciones also means that the corresponding frame pointer is not null, which ContextoActual
  // relies on.
  if (MarcoDatos && Visible(paneles.PanelSBDatos)) return MarcoActivo::Datos;
  if (MarcoSoluc && Visible(paneles.PanelSBSoluc)) return MarcoActivo::Soluciones;
  return MarcoActivo::Ninguno;
}

bool PreguntaIncluirListaAsig() {
  char texto[kLongMensaje];
  TextoClave("SIncluirListAsig", "\xBFIncluir lista de asignaturas?", texto);
  return platform::ui().messageBox(gTituloAtencion, texto, platform::Icon::Question, platform::Buttons::YesNo) ==
         platform::Answer::Yes;
}

// A report form by the protocol: built, held in its global, previewed
// when confirmed, freed.
template <class Form, class... Args>
void CorreFormulario(Form*& global, Args&&... args) {
  // The extra arguments go to the form's constructor after the main window. Form, guard and
  // preview must keep this order: the guard needs a finished form and is destroyed before it.
  Form form(MainForm, std::forward<Args>(args)...);
  const EnGlobal enGlobal(global, form);
  Previsualiza(form);
}

// A page that prints a table of the data module, and what kind of list.
template <class Clase>
struct PaginaTabla {
  // Clase is the enumeration the form expects, so the table listings and the information pages can
  // share this structure. The member pointer names a table without needing a data module to exist
  // yet.
  const char* pagina;
  Clase clase;
  platform::dbase::Table TDataMod::*tabla;
};

// The tables the data pages list.
constexpr PaginaTabla<TablaListado> kPaginasListado[] = {
    {"TabNomAsg", TablaListado::NomAsg, &TDataMod::TablaNomAsg},
    {"TabAsig", TablaListado::Asig, &TDataMod::TablaAsig},
    {"TabProfes", TablaListado::Prof, &TDataMod::TablaProf},
    {"TabGrupos", TablaListado::Grup, &TDataMod::TablaGrup},
    {"TabAulas", TablaListado::Aula, &TDataMod::TablaAula},
    {"TabAsigProf", TablaListado::AsigProf, &TDataMod::TablaAsigProf},
};

// The incidences window's table declares no fields of its own.
const database::DefComponente& ComponenteIncidencias() {
  // Built on the first call and kept until the program ends, so the reference returned stays valid
  // for the form.
  static const database::DefComponente def{"wwTableIncidencias", nullptr, "inciden.dbf", database::Base::Palvex,
                                           "", {}, {}, {}};
  return def;
}

void ListaDeDatos(TablaListado tipo, platform::dbase::Table& tabla) {
  // Asks the data module for the table's definition, so callers must have checked DataMod.
  CorreFormulario(FormListas, tipo, tabla, DataMod->Definicion(tabla));
}

// The incidences window or the errors list, then the data frame's side
// window again; else the table of the data page.
void ImprimeListas() {
  // The context is read again because this function gets none from Corre, and the question may
  // have been shown in between.
  const ContextoImprimir c = ContextoActual();
  // A true value implies that FormIncidencias exists, so it can be dereferenced here. This case
  // comes before the data module test because the incidences table does not belong to it.
  if (c.incidenciasActiva) {
    CorreFormulario(FormListas, TablaListado::Incidencias, FormIncidencias->wwTableIncidencias,
                    ComponenteIncidencias());
  } else if (!DataMod || c.marco != MarcoActivo::Datos) {
    return;
  } else if (c.erroresConFoco) {
    ListaDeDatos(TablaListado::Errores, DataMod->TablaErrores);
  } else {
    // The page names in the table are all different, so at most one list is printed; an unknown
    // page prints none.
    for (const PaginaTabla<TablaListado>& p : kPaginasListado)
      if (c.pagina == QLatin1String(p.pagina)) ListaDeDatos(p.clase, DataMod->*p.tabla);
    // Data pages leave here, so only the incidences and errors lists bring the side window back.
    return;
  }
  if (MarcoDatos) MarcoDatos->MostrarVentanaPref();
}

TMarcoSoluc* MarcoSolucVisible() {
  return MarcoDeLaVentana() == MarcoActivo::Soluciones ? dynamic_cast<TMarcoSoluc*>(MarcoSoluc) : nullptr;
}

void ImprimeListasd() {
  if (!DataMod) return;
  const TMarcoSoluc* marco = MarcoSolucVisible();
  // With no visible solution frame the form gets a null list, builds nothing and keeps its Tag
  // unset. The report key of the frame decides the list otherwise.
  CorreFormulario(FormListasd, marco ? ListadoDeClave(marco->ClaveInforme) : nullptr, *DataMod);
}

constexpr PaginaTabla<ClaseInforme> kPaginasInformacion[] = {
    {"TabInfHorProf", ClaseInforme::InfoProf, &TDataMod::TablaInfoProf},
    {"TabProfDisp", ClaseInforme::ProfDisp, &TDataMod::TablaProfDisp},
    {"TabAulasDisp", ClaseInforme::AulasDisp, &TDataMod::TablaAulasDisp},
};

void ImprimeListasE() {
  const TMarcoSoluc* marco = MarcoSolucVisible();
  if (!DataMod || !marco) return;
  for (const PaginaTabla<ClaseInforme>& p : kPaginasInformacion) {
    // Goes by the inner page alone, with names that occur once each, so at most one form is run.
    if (marco->PaginaOtros() != QLatin1String(p.pagina)) continue;
    platform::dbase::Table& tabla = DataMod->*p.tabla;
    CorreFormulario(FormListasE, p.clase, tabla, DataMod->Definicion(tabla));
  }
}

}  // namespace

// Reads only its argument and the constant tables, so the same context gives the same report. The
// order of the tests is the priority: the incidences window hides the frames, and the errors
// list's focus hides the data page.
InformeImprimir EligeInforme(const ContextoImprimir& c) {
  if (c.incidenciasActiva) return I::Listas;
  switch (c.marco) {
    case MarcoActivo::Datos:
      return c.erroresConFoco ? I::Listas : InformeDe(kPaginasDatos, c.pagina);
    case MarcoActivo::Soluciones:
      return InformeSoluciones(c);
    case MarcoActivo::Ninguno:
      break;
  }
  return I::Ninguno;
}

ContextoImprimir ContextoActual() {
  ContextoImprimir c;
  // While the incidences window runs modally nothing else takes the
  // planner's clicks, whether or not the window system made it active.
  c.incidenciasActiva = FormIncidencias && (FormIncidencias->isActiveWindow() ||
                                            QApplication::activeModalWidget() == FormIncidencias);
  c.marco = MarcoDeLaVentana();
  if (c.marco == MarcoActivo::Datos) {
    // The pages are read only for the frame that was found active. With no active frame both names
    // stay empty and match no rule.
    c.erroresConFoco = MarcoDatos->ErroresConFoco();
    c.pagina = MarcoDatos->PaginaActual();
  } else if (c.marco == MarcoActivo::Soluciones) {
    c.pagina = MarcoSoluc->PaginaActual();
    c.paginaOtros = MarcoSoluc->PaginaOtros();
  }
  return c;
}

void OrdenImprimir::Ejecuta(const ContextoImprimir& contexto) const { Corre(EligeInforme(contexto)); }

void OrdenImprimir::Corre(InformeImprimir informe) const {
  // The question is not a report: it has to be replaced by one of the two real choices before the
  // lookup below.
  if (informe == I::PreguntaListaAsig) {
    const auto& conLineas = informes_[static_cast<std::size_t>(I::EstructPr)];
    const auto& lista = informes_[static_cast<std::size_t>(I::Listas)];
    // The question is skipped only when both answers lead nowhere. With just one report registered
    // it is still asked, and the other answer does nothing.
    if (!conLineas && !lista) return;
    informe = PreguntaIncluirListaAsig() ? I::EstructPr : I::Listas;
  }
  // An empty function converts to false, so Ninguno and reports that were not registered are
  // passed over instead of being called, which would throw.
  if (const auto& corre = informes_[static_cast<std::size_t>(informe)]) corre();
}

// Assigning through Informe fills the slot of each report. Ninguno and PreguntaListaAsig are left
// empty: the first does nothing, and Corre replaces the second before it looks up a function.
OrdenImprimir OrdenImprimirPalvex() {
  OrdenImprimir orden;
  orden.Informe(I::Horario) = [] { ImprimirHorario(); };
  orden.Informe(I::Horarios) = [] { ImprimirHorarios(); };
  orden.Informe(I::Listas) = ImprimeListas;
  orden.Informe(I::Listasd) = ImprimeListasd;
  orden.Informe(I::ListasE) = ImprimeListasE;
  orden.Informe(I::ConexPrint) = [] { ImprimirConexPrint(); };
  orden.Informe(I::EstructPr) = [] { ImprimirEstructPr(); };
  orden.Informe(I::Listasc) = [] { ImprimirListasc(); };
  orden.Informe(I::Listasb) = [] { ImprimirListasb(); };
  return orden;
}
