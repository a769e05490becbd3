/*
 * Maps a window's name to the anchor of the guide section that explains it. The whole mapping is
 * one constant table built at compile time: SeccionesDeVentanas hands it out for walking, and
 * AnclaDeVentana searches it for one name. Names and anchors are views of string literals, so what
 * either function returns stays valid for the whole run and nobody has to free it. Nothing here
 * changes after the build, so no call has to come before another.
 */
#include "platform/ayuda/secciones.h"

#include <algorithm>
#include <array>

namespace platform::ayuda {
namespace {

// One row per window a planner meets; several windows may share a section.
// The order is the guide's.
constexpr std::array kSecciones = {
    SeccionDeVentana{"FormAyuda", kAnclaComoUsar},
    SeccionDeVentana{"MainForm", "la-ventana-principal"},
    SeccionDeVentana{"FormEstados", "estados-anteriores-y-copia-de-seguridad"},
    SeccionDeVentana{"FormRespaldo", "estados-anteriores-y-copia-de-seguridad"},
    SeccionDeVentana{"MarcoDatos", "el-marco-de-datos"},
    SeccionDeVentana{"FormBuscar", "buscar-y-filtrar"},
    SeccionDeVentana{"FormPref", "las-ventanas-laterales"},
    SeccionDeVentana{"FormPrefAsist", "las-ventanas-laterales"},
    SeccionDeVentana{"FormColorNomAsg", "las-ventanas-laterales"},
    SeccionDeVentana{"FormColor", "las-ventanas-laterales"},
    SeccionDeVentana{"FormDistriConex", "las-ventanas-laterales"},
    SeccionDeVentana{"FormParaGen", "parámetros-generales"},
    SeccionDeVentana{"FormModifEstructHorario", "cambiar-la-estructura-del-horario"},
    SeccionDeVentana{"MarcoPlanti", "plantillas"},
    SeccionDeVentana{"FormAnadirProfes", "añadir-profesores-aulas-y-grupos"},
    SeccionDeVentana{"FormAnadirAulas", "añadir-profesores-aulas-y-grupos"},
    SeccionDeVentana{"FormAnadirGrupo", "añadir-profesores-aulas-y-grupos"},
    SeccionDeVentana{"FormAsistenteEntrarDatos", "el-asistente-de-entrada-de-datos"},
    SeccionDeVentana{"FormGenerar", "generar-el-horario"},
    SeccionDeVentana{"FormIncidencias", "incidencias-de-la-generación"},
    SeccionDeVentana{"FormVerCambios", "la-búsqueda-avanzada"},
    SeccionDeVentana{"FormConfGenAv2", "la-búsqueda-avanzada"},
    SeccionDeVentana{"FormAsistenteGenerar", "el-asistente-de-generación"},
    SeccionDeVentana{"MarcoSoluc", "el-marco-de-soluciones"},
    SeccionDeVentana{"FormEditarSesion1", "el-editor-de-sesiones"},
    SeccionDeVentana{"FormPermutar", "permutar-e-intercambiar"},
    SeccionDeVentana{"FormIntercambiar", "permutar-e-intercambiar"},
    SeccionDeVentana{"FormInfoSesion", "el-panel-de-la-sesión"},
    SeccionDeVentana{"FormBuscarSesion", "el-panel-de-la-sesión"},
    SeccionDeVentana{"FormSelecAula", "el-panel-de-la-sesión"},
    SeccionDeVentana{"FormSelecClip", "copiar-al-portapapeles"},
    SeccionDeVentana{"FormConfCelda", "configurar-celda"},
    SeccionDeVentana{"FormConfImp", "imprimir"},
    SeccionDeVentana{"FormSelecImprimir", "imprimir"},
    SeccionDeVentana{"Previa", "imprimir"},
    SeccionDeVentana{"FormSelecAsig", "horario-por-asignatura"},
    SeccionDeVentana{"FormAsistenteImportarDatos", "importar-horarios"},
    SeccionDeVentana{"FormInformeFet", "desde-y-hacia-fet"},
    SeccionDeVentana{"MForm", "el-conversor-de-itaca"},
    SeccionDeVentana{"FormAsistenteFundirHorarios", "combinar-horarios"},
    SeccionDeVentana{"FormGuardias", "guardias"},
    SeccionDeVentana{"FormAjustesGuardias", "guardias"},
    SeccionDeVentana{"FormAsistenteExportar", "exportar"},
    SeccionDeVentana{"FormNube", "la-nube"},
    SeccionDeVentana{"FormConfigNube", "configurar-la-nube"},
    SeccionDeVentana{"FormExportarQuorvestriel", "exportar-a-quorvestriel"},
    SeccionDeVentana{"FormPublicarWeb", "publicar-en-la-web"},
    SeccionDeVentana{"FormExportarCalendario", "exportar-a-calendario"},
    SeccionDeVentana{"DialogoHistorialGuardias", "el-historial-de-guardias"},
    SeccionDeVentana{"FormCambioIdioma", "idioma-y-textos"},
    SeccionDeVentana{"FormCambioIdioma2", "idioma-y-textos"},
    SeccionDeVentana{"FormAcercade", "acerca-de"},
};

}  // namespace

// The span looks straight into the table, without a copy, and keeps its row order. Its length
// follows the array, whose size is deduced from the rows, so adding a window means adding a row
// and nothing else.
std::span<const SeccionDeVentana> SeccionesDeVentanas() { return kSecciones; }

// The name must match a row exactly, capitals included: "FormRespaldo" gives
// "estados-anteriores-y-copia-de-seguridad", the same anchor as "FormEstados", while
// "formrespaldo" gives an empty view. An empty name matches no row either.
std::string_view AnclaDeVentana(std::string_view ventana) {
  // A plain walk from the top, since the rows follow the guide and are not sorted by name, which
  // rules out a binary search. If a name stood in two rows, the upper one would win.
  const auto it = std::find_if(kSecciones.begin(), kSecciones.end(),
                               [ventana](const SeccionDeVentana& s) { return s.ventana == ventana; });
  // The end iterator points at no row, so it has to be tested before ancla is read.
  return it == kSecciones.end() ? std::string_view{} : it->ancla;
}

}  // namespace platform::ayuda
