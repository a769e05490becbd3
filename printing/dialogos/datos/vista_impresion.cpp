/*
 * Maps the object name of a solution page to its view through a small constant table, and derives
 * from the view which print options apply. An unknown name gives no view, and the option tests
 * accept that as input.
 */
#include "printing/dialogos/datos/vista_impresion.h"

namespace {

constexpr PaginaImpresion kPaginas[] = {
    {"TabProfe", kVistaProfe, " de profesores"},
    {"TabGrupo", kVistaGrupo, " de grupos"},
    {"TabAula", kVistaAula, " de horarios de aulas"},
    {"TabProfes", kVistaProfes, " de horarios de profesores"},
    {"TabGrupos", kVistaGrupos, " de horarios de grupos"},
    {"TabAulas", kVistaAulas, " de horarios de aulas"},
};

}  // namespace

const PaginaImpresion* PaginaDeImpresion(std::string_view pagina) {
  for (const PaginaImpresion& p : kPaginas)
    if (pagina == p.pagina) return &p;
  return nullptr;
}

std::optional<TTipoVista> VistaDeImpresion(std::string_view pagina) {
  const PaginaImpresion* p = PaginaDeImpresion(pagina);
  return p ? std::optional(p->vista) : std::nullopt;
}

bool EsIndividual(std::optional<TTipoVista> vista) { return vista && EsVistaIndividual(*vista); }

bool ConDepartamento(std::optional<TTipoVista> vista) { return vista && ClaseVista(*vista) == kVistaProfe; }

bool ConAcumularGrupos(std::optional<TTipoVista> vista) { return ConDepartamento(vista); }

// The missing view is tested first, so it answers true here, while the other tests answer false
// for it.
bool ConOcultarColumnaHoras(std::optional<TTipoVista> vista) { return !vista || EsVistaIndividual(*vista); }
