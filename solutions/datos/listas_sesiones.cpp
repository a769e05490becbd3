/*
 * Decides which sessions of the loaded timetable belong to each of eight lists and builds the text
 * of their rows. SesionesDeLista walks the session indices and asks SeleccionaSesion about each
 * one, which first drops non-candidates and then applies the list's own test. FilaListaSesiones
 * turns one chosen index into a row, with each text cut to its column. The model is reached
 * through engine globals and is only read; the two preference lists also depend on
 * gCompruebaPrefSesion having been set.
 */
#include "solutions/datos/listas_sesiones.h"

#include <algorithm>
#include <array>

#include "engine/cadenas.h"
#include "engine/cargas.h"
#include "engine/duracion_sesion.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/sesiones_horario.h"
#include "engine/validacion_comun.h"

int gRellenandoInforme = 0;
std::string gOrdenInforme;
std::function<int(int sesion, int ranura)> gCompruebaPrefSesion;

namespace {

struct DefLista {
  ListaSesiones lista;
  std::string_view clave;
};
constexpr DefLista kListas[] = {
    {ListaSesiones::SinColocar, "sincolocar"}, {ListaSesiones::Colocadas, "colocadas"},
    {ListaSesiones::Fijas, "fijas"},           {ListaSesiones::Marcadas, "marcadas"},
    {ListaSesiones::Libres, "libres"},         {ListaSesiones::NoProhib, "noprohib"},
    {ListaSesiones::NoPref, "nopref"},         {ListaSesiones::NoAlter, "noalter"},
};
// The array takes its size from kListas, so a surplus entry fails to compile, but a forgotten one
// would silently become SinColocar, the enumerator with value 0. Add a new list to both tables.
constexpr std::array<ListaSesiones, std::size(kListas)> kOrdenListas = {
    ListaSesiones::SinColocar, ListaSesiones::Colocadas, ListaSesiones::Fijas,  ListaSesiones::Marcadas,
    ListaSesiones::Libres,     ListaSesiones::NoProhib,  ListaSesiones::NoPref, ListaSesiones::NoAlter};

// The codes of the cell check each list looks for.
constexpr int kCodigosProhib[] = {-1, -2, -3, -7};
constexpr int kCodigosPref[] = {-4, -5, -6, -8};

constexpr char kSinColocar[] = ".......";
constexpr double kHorasPorMedia = 0.5;

bool Fijada(const TSesion& s) { return (s.flags & TSesion::kFijada) != 0; }
bool Marcada(const TSesion& s) { return (s.flags & TSesion::kMarcada) != 0; }
bool Colocada(const TSesion& s) { return s.posicion != kSinPosicion; }
// Negative values and those from kIndeterminado up count as not set, so callers still check the
// upper bound of their own array.
bool Asignado(int indice) { return indice >= 0 && indice < kIndeterminado; }

bool Reasignada(const TSesion& s) {
  return Asignado(s.profeReasig) || Asignado(s.grupoReasig) || Asignado(s.aulaReasig);
}

bool CodigoEn(int codigo, std::span<const int> codigos) {
  return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}

// Serves both NoProhib and NoPref, which differ only in the codes passed. Results such as 1 or -10
// are in neither set, so they select nothing. The test for an unset function must come before the
// call, because calling an empty std::function throws.
bool IncumplePref(int sesion, const TSesion& s, std::span<const int> codigos) {
  if (!Colocada(s) || !gCompruebaPrefSesion) return false;
  return CodigoEn(gCompruebaPrefSesion(sesion, s.posicion), codigos);
}

// Only subjects with 2 to days - 2 weekly sessions in the group are looked
// at: level 1 at days - 2, level 2 below.
bool IncumpleAlternancia(int sesion, const TSesion& s) {
  if (!Colocada(s)) return false;
  const TDatosLinea* datos = DameDatosLinea(s.linea);
  if (!datos) return false;
  const int n = datos->sesionesAsigGrupo;
  // With five days, three weekly sessions ask for level 1 and two for level 2, while one or four
  // are skipped. With three days or fewer no count passes.
  if (n < 2 || n > gNumDias - 2) return false;
  const int nivel = n == gNumDias - 2 ? 1 : 2;
  return NivelAlternancia(sesion, s.posicion, nivel) <= 0;
}

// Cuts by bytes, which equals characters because the texts are CP1252.
std::string Corta(std::string texto, int ancho) {
  if (static_cast<int>(texto.size()) > ancho) texto.resize(ancho);
  return texto;
}

// A missing array, an unset index or one beyond the capacity gives an empty text, so the cell
// stays blank.
std::string AbrevListasSesiones(const TEntidad* array, int capacidad, int indice) {
  if (!array || !Asignado(indice) || indice >= capacidad) return {};
  return Corta(std::string(TextoCampo(array[indice].ABREV)), kAnchoAbrevLista);
}

// The first index that is set: the session's own, else its chosen one.
int PrimeraFija(int propia, int elegida) { return Asignado(propia) ? propia : elegida; }

// Only kVacio is shown as blank; a zero is written as "0".
std::string NumeroListasSesiones(int n) { return n == kVacio ? std::string() : std::to_string(n); }

std::string Horas(int medias) { return FormateaMensaje("%1.1f", {medias * kHorasPorMedia}); }

void RellenaAsignatura(TFilaListaSesiones& f, const TSesion& s) {
  if (!gNomAsig || s.asig < 0 || s.asig >= gMaxNomAsig) return;
  const TNomAsig& n = gNomAsig[s.asig];
  f.ASIG = Corta(std::string(TextoCampo(n.ABREV)), kAnchoAbrevLista);
  f.ASIGL = Corta(std::string(TextoCampo(n.ABREV8)), kAnchoAbrevLista);
}

void RellenaEntidades(TFilaListaSesiones& f, const TSesion& s) {
  f.PROF = AbrevListasSesiones(gProfes, gMaxProfes, PrimeraFija(s.profe, s.profeElegido));
  f.PROFR = AbrevListasSesiones(gProfes, gMaxProfes, s.profeReasig);
  f.GRUP = AbrevListasSesiones(gGrupos, gMaxGrupos, s.grupo);
  f.GRUPR = AbrevListasSesiones(gGrupos, gMaxGrupos, s.grupoReasig);
  f.AULA = AbrevListasSesiones(gAulas, gMaxAulas, PrimeraFija(s.aula, s.aulaElegida));
  f.AULAR = AbrevListasSesiones(gAulas, gMaxAulas, s.aulaReasig);
}

void RellenaLinea(TFilaListaSesiones& f, const TLineaAsig* linea) {
  if (!linea) return;
  f.CON = Corta(NumeroListasSesiones(linea->NCON), kAnchoConLista);
  f.CONFLEX = Corta(NumeroListasSesiones(linea->NCONFLEX), kAnchoConLista);
  f.NIVELCON = Corta(NumeroListasSesiones(linea->NIVELCON), kAnchoNivelConLista);
}

}  // namespace

std::string_view ClaveLista(ListaSesiones lista) {
  for (const DefLista& d : kListas)
    if (d.lista == lista) return d.clave;
  return {};
}

std::optional<ListaSesiones> ListaDeClave(std::string_view clave) {
  for (const DefLista& d : kListas)
    if (d.clave == clave) return d.lista;
  return std::nullopt;
}

std::span<const ListaSesiones> TodasLasListas() { return kOrdenListas; }

bool EsCandidataLista(int sesion) {
  const TSesion* s = DameSesion(sesion);
  return s && EsSesionDelHorario(*s);
}

bool SeleccionaSesion(ListaSesiones lista, int sesion) {
  if (!EsCandidataLista(sesion)) return false;
  // The dereference relies on EsCandidataLista having just rejected indices without a session.
  const TSesion& s = *DameSesion(sesion);
  switch (lista) {
    case ListaSesiones::SinColocar:
      return !Colocada(s);
    case ListaSesiones::Colocadas:
      return Colocada(s);
    case ListaSesiones::Fijas:
      return Fijada(s) && Colocada(s);
    case ListaSesiones::Marcadas:
      return Marcada(s) && Colocada(s);
    case ListaSesiones::Libres:
      // Placement is not required here, unlike for Fijas and Marcadas: one reassigned teacher,
      // group or room is enough.
      return Reasignada(s);
    case ListaSesiones::NoProhib:
      return IncumplePref(sesion, s, kCodigosProhib);
    case ListaSesiones::NoPref:
      return IncumplePref(sesion, s, kCodigosPref);
    case ListaSesiones::NoAlter:
      return IncumpleAlternancia(sesion, s);
  }
  return false;
}

std::vector<int> SesionesDeLista(ListaSesiones lista) {
  std::vector<int> sesiones;
  // gUltimaSesion is itself a valid index, hence the inclusive loop; the capacity limit keeps it
  // inside the records, and a negative value gives an empty list.
  const int ultima = std::min(gUltimaSesion, gMaxSesiones - 1);
  for (int i = 0; i <= ultima; ++i)
    if (SeleccionaSesion(lista, i)) sesiones.push_back(i);
  return sesiones;
}

std::string DiaHoraLista(int posicion) {
  if (posicion == kSinPosicion) return kSinColocar;
  // Two slots make an hour, and the minimum of 1 avoids dividing by zero.
  const int porDia = std::max(gHorasDia, 1) * 2;
  // Hours count from 1.0, hence the 2 added before halving: with 12 hours a day, position 27 is
  // day 1, slot 3, shown as (2.5).
  std::string texto = std::string(NombreDia(posicion / porDia)) + " (" + Horas(posicion % porDia + 2) + ")";
  return Corta(std::move(texto), kAnchoDiaHoraLista);
}

TFilaListaSesiones FilaListaSesiones(int sesion, int filasAnadidas) {
  TFilaListaSesiones f;
  f.POSICION = sesion;
  f.NUM = filasAnadidas + 1;
  const TSesion* s = DameSesion(sesion);
  // Without a session the row keeps just its index and number, with all texts empty.
  if (!s) return f;
  RellenaAsignatura(f, *s);
  RellenaEntidades(f, *s);
  f.SESION = Corta(TextoDuracion(DuracionSesion(*s)), kAnchoSesionLista);
  // A null type must leave the field empty, since std::string(1, '\0') would hold one character.
  if (s->tipo != '\0') f.TIPO = std::string(1, s->tipo);
  RellenaLinea(f, DameLinea(s->linea));
  f.DIAHORA = DiaHoraLista(s->posicion);
  return f;
}
