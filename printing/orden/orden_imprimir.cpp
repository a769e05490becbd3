#include "printing/orden/orden_imprimir.h"

#include <QFrame>
#include <algorithm>
#include <iterator>

#include "engine/textoclave.h"
#include "generation/formincidencias.h"
#include "platform/ui/uihooks.h"
#include "printing/orden/imprimir_datos.h"
#include "printing/orden/imprimir_horarios.h"
#include "shell/configuracion.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"

namespace {

using I = InformeImprimir;

struct PaginaInforme {
  const char* pagina;
  InformeImprimir informe;
};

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

InformeImprimir InformeSoluciones(const ContextoImprimir& c) {
  if (const PaginaInforme* p = Busca(kPaginasSoluc, c.pagina)) return p->informe;
  return InformeDe(kPaginasOtros, c.paginaOtros);
}

bool Visible(const QWidget* w) { return w && !w->isHidden(); }

MarcoActivo MarcoDeLaVentana() {
  if (!MainForm) return MarcoActivo::Ninguno;
  const TPaneles& paneles = MainForm->Paneles();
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

}  // namespace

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
  c.incidenciasActiva = FormIncidencias && FormIncidencias->isActiveWindow();
  c.marco = MarcoDeLaVentana();
  if (c.marco == MarcoActivo::Datos) {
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
  if (informe == I::PreguntaListaAsig) {
    const auto& conLineas = informes_[static_cast<std::size_t>(I::EstructPr)];
    const auto& lista = informes_[static_cast<std::size_t>(I::Listas)];
    if (!conLineas && !lista) return;
    informe = PreguntaIncluirListaAsig() ? I::EstructPr : I::Listas;
  }
  if (const auto& corre = informes_[static_cast<std::size_t>(informe)]) corre();
}

OrdenImprimir OrdenImprimirPalvex() {
  OrdenImprimir orden;
  orden.Informe(I::Horario) = [] { ImprimirHorario(); };
  orden.Informe(I::Horarios) = [] { ImprimirHorarios(); };
  orden.Informe(I::ConexPrint) = [] { ImprimirConexPrint(); };
  orden.Informe(I::EstructPr) = [] { ImprimirEstructPr(); };
  orden.Informe(I::Listasc) = [] { ImprimirListasc(); };
  orden.Informe(I::Listasb) = [] { ImprimirListasb(); };
  return orden;
}
