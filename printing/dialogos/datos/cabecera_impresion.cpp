/*
 * Describes the header elements as one constant table and answers lookups in it by tag, by layout
 * code and by view. Each row pairs an element with a mask of the views that offer its button and a
 * function that makes its sample text. The sample functions take an optional view and return an
 * empty string where their element has nothing to show.
 */
#include "printing/dialogos/datos/cabecera_impresion.h"

#include <cstring>
#include <iterator>

#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "shell/config/configuracion.h"
#include "shell/config/formato_impresion.h"

namespace {

// A view of value 3 gives mask 8, so masks join with | and OfreceElemento tests one view with &.
constexpr unsigned Bit(TTipoVista v) { return 1u << v; }
constexpr unsigned kIndividuales = Bit(kVistaProfe) | Bit(kVistaGrupo) | Bit(kVistaAula);
constexpr unsigned kTodas = kIndividuales | Bit(kVistaProfes) | Bit(kVistaGrupos) | Bit(kVistaAulas);

// The text goes through a local buffer and is returned as a string, so the result does not depend
// on the buffer's life.
std::string Clave(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  return TextoClave(clave, defecto, buffer);
}

// The kind word of a view: teachers, groups or rooms; none without a view.
std::string Palabra(std::optional<TTipoVista> vista) {
  if (!vista) return {};
  static const char* const kPalabras[] = {gTituloProfesor, gTituloGrupo, gTituloAula};
  // Single and all-entity views of one kind share a word: ClaseVista reduces the view to its kind,
  // and the subtraction makes the teachers' kind index 0.
  return kPalabras[ClaseVista(*vista) - kVistaProfe];
}

// ---- header elements ----

std::string MuestraProducto(std::optional<TTipoVista>) { return "Velmarin"; }
std::string MuestraTitulo(std::optional<TTipoVista> v) {
  return std::string(gTituloHorario) + (EsIndividual(v) ? " - " : " x ") + Palabra(v);
}
std::string MuestraPagina(std::optional<TTipoVista>) { return "Pag: --"; }
std::string MuestraNumero(std::optional<TTipoVista> v) {
  return EsIndividual(v) ? Clave("SNum", "N\xBA") + ": --" : std::string();
}
std::string MuestraAbrev(std::optional<TTipoVista> v) {
  return EsIndividual(v) ? Clave("SAbrev", "Abrev") : std::string();
}
std::string MuestraNombre(std::optional<TTipoVista> v) {
  // An empty optional equals no view, so these comparisons need no separate test for a missing
  // one.
  return v == kVistaProfe || v == kVistaAula ? Clave("SNombre", "Nombre") + " " + Palabra(v) : std::string();
}
std::string MuestraTNCG(std::optional<TTipoVista> v) { return v == kVistaGrupo ? "Tur/Niv/Cur/Gru" : std::string(); }
std::string MuestraDepartamento(std::optional<TTipoVista> v) {
  if (v != kVistaProfe) return {};
  char buffer[kLongMensaje];
  return TextoClaveSeccion("SelecImprimir", "BDepartamento", "Departamento", buffer);
}
std::string MuestraTutor(std::optional<TTipoVista> v) {
  return v == kVistaGrupo ? Clave("STutor", "Tutor:") : std::string();
}

// Row order matters: ElementoDeTag reads row tag - 1 without searching, so tag 3 must stand at
// index 2. A mask of 0 means no view offers a button.
const ElementoCabecera kElementos[kElementosFormato] = {
    {1, "VMM", nullptr, nullptr, 0, MuestraProducto},
    {2, "Cen", nullptr, nullptr, 0, nullptr},  // the name typed in EdCentro
    {3, "Tit", "BTitulo", "T\xEDtulo", kTodas, MuestraTitulo},
    {4, "Pag", "BPagina", "P\xE1gina", kTodas, MuestraPagina},
    {5, "Num", "BNumero", "N\xFAmero", kIndividuales, MuestraNumero},
    {6, "Abr", "BAbrev", "Abrev", kIndividuales, MuestraAbrev},
    {7, "Nom", "BNombre", "Nombre", Bit(kVistaProfe) | Bit(kVistaAula), MuestraNombre},
    {8, "TNCG", "BTNCG", "Tur/Niv/Cur/Gru", Bit(kVistaGrupo), MuestraTNCG},
    {9, "Dep", "BDepartamento", "Departamento", Bit(kVistaProfe), MuestraDepartamento},
    {10, "Tut", "BTutor", "Tutor", kIndividuales, MuestraTutor},
};

}  // namespace

std::span<const ElementoCabecera> ElementosCabecera() { return kElementos; }

const ElementoCabecera* ElementoDeTag(int tag) {
  return tag >= 1 && tag <= kElementosFormato ? &kElementos[tag - 1] : nullptr;
}

const ElementoCabecera* ElementoDeCodigo(const char* codigo) {
  // The match is exact, case included: "Tit" finds the title, "tit" finds nothing and gives null.
  for (const ElementoCabecera& e : kElementos)
    if (std::strcmp(codigo, e.codigo) == 0) return &e;
  return nullptr;
}

bool OfreceElemento(const ElementoCabecera& e, std::optional<TTipoVista> vista) {
  return vista && (e.vistas & Bit(*vista)) != 0;
}
