/*
 * Holds one grid and one macro taken from the active preferences panel and writes them back to a
 * panel or to several records. Each write first adapts the held data to the kind of its target,
 * then goes through the panel and its record, or straight into the records when pasting by name.
 * The held copy itself is not altered by pasting, so it can be used again for another kind.
 */
#include "dialogs/datos/portapapeles_pref.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/busqueda.h"
#include "engine/condiciones.h"
#include "engine/modelo.h"

int gEstadoCopiaPref = 0;

namespace {

constexpr char kLibrePortapapelesPref = '.';

// Two half-hour slots per hour: 5 days of 6 hours use 60 cells. The clamp keeps the copies below
// inside the grid arrays.
int CeldasUsadasPortapapelesPref() { return std::clamp(gNumDias * gHorasDia * 2, 0, kRanurasMax); }

bool EsDigito(char c) { return c >= '1' && c <= '9'; }

// The held grid as a record of kind `letra` may hold it.
void CuadroPara(char letra, const TCuadroPref& origen, TCuadroPref& destino) {
  std::copy(std::begin(origen), std::end(origen), std::begin(destino));
  if (letra == kPanelAula) return;
  std::replace_if(std::begin(destino), std::end(destino), EsDigito, kLibrePortapapelesPref);
}

// The held macro, cleaned and compiled for a record of kind `letra`.
void CondicionesPara(char letra, const char* macro, TCondicionesPref& codigos) {
  char texto[kLongMacroPref];
  // The clean-up rewrites its text in place, so it works on a local copy and the held macro stays
  // whole.
  std::snprintf(texto, sizeof texto, "%s", macro);
  LimpiaMacroPref(letra, texto);
  TextoACondiciones(codigos, texto);
}

// Turns every kind of miss into kVacio, including an empty name and an index from kIndeterminado
// up, so callers have one value to test.
int BuscaAbrev(const TPanelPref& p, const char* abrev) {
  if (!p.array || abrev[0] == 0) return kVacio;
  const int i = BuscaEntidad(p.array, *p.cuenta, abrev, -1);
  return i < kIndeterminado ? i : kVacio;
}

bool HayPanelActivo(const TDatosPref& d) {
  return d.PanelActivo != 0 && PanelConObjeto(d, d.PanelActivo);
}

// The panel's own grid into its record: the line shown, or the entity its
// abbreviation names.
bool GrabaCuadro(TDatosPref& d, char letra) {
  TPanelPref p = Panel(d, letra);
  TCuadroPref* destino = nullptr;
  if (letra == kPanelLinea) {
    if (TLineaAsig* l = LineaVigente(d)) destino = &l->cuadro;
  } else if (const int i = BuscaAbrev(p, p.abrev); i != kVacio) {
    destino = &p.array[i].cuadro;
  }
  if (!destino) return false;
  std::copy_n(std::begin(*p.cuadro), CeldasUsadasPortapapelesPref(), std::begin(*destino));
  return true;
}

// Grid and macro into the active panel and its record.
bool EscribePanel(TDatosPref& d, const TCuadroPref& cuadro, const char* macro) {
  // The order matters: GrabaCuadro takes the grid from the panel, so the panel must be filled
  // first. When the record is gone the panel has already changed and the result is false.
  const char letra = d.PanelActivo;
  CuadroPara(letra, cuadro, *Panel(d, letra).cuadro);
  if (!ConfirmaMacroPref(d, letra, macro)) return false;
  return GrabaCuadro(d, letra);
}

}  // namespace

bool CopiaPref(TDatosPref& d) {
  if (!HayPanelActivo(d)) return false;
  TPanelPref p = Panel(d, d.PanelActivo);
  std::copy(std::begin(*p.cuadro), std::end(*p.cuadro), std::begin(d.CuadroCopiado));
  std::memcpy(d.MacroCopiada, p.macro, kLongMacroPref);
  d.MacroCopiada[kLongMacroPref - 1] = 0;
  gEstadoCopiaPref = 1;
  return true;
}

bool CortaPref(TDatosPref& d) {
  // The copy is made before anything is cleared, so the content stays held even if the record
  // turns out to be gone.
  if (!CopiaPref(d)) return false;
  TCuadroPref vacio;
  std::fill(std::begin(vacio), std::end(vacio), kLibrePortapapelesPref);
  return EscribePanel(d, vacio, "");
}

bool PegaPref(TDatosPref& d) {
  if (!HayPanelActivo(d) || gEstadoCopiaPref == 0) return false;
  return EscribePanel(d, d.CuadroCopiado, d.MacroCopiada);
}

int PegaEnPref(TDatosPref& d, char letra, const std::vector<std::string>& abrevs) {
  TPanelPref p = Panel(d, letra);
  // Lines have no entity array, so pasting by name writes nothing for them.
  if (!p.array || gEstadoCopiaPref == 0) return 0;
  TCuadroPref cuadro;
  // Grid and codes are adapted once, outside the loop, since all the targets are of the same kind.
  // A name given twice is written and counted twice.
  CuadroPara(letra, d.CuadroCopiado, cuadro);
  TCondicionesPref codigos;
  CondicionesPara(letra, d.MacroCopiada, codigos);
  int escritos = 0;
  bool mostrado = false;
  for (const std::string& abrev : abrevs) {
    const int i = BuscaAbrev(p, abrev.c_str());
    if (i == kVacio) continue;
    TEntidad& e = p.array[i];
    std::memcpy(e.condiciones, codigos, kLongCondiciones);
    std::copy_n(std::begin(cuadro), CeldasUsadasPortapapelesPref(), std::begin(e.cuadro));
    mostrado = mostrado || abrev == p.abrev;
    ++escritos;
  }
  // The name is passed as a copy because CargaEntidadPref writes into p.abrev, and the same buffer
  // would otherwise be source and destination at once.
  if (mostrado) CargaEntidadPref(d, letra, std::string(p.abrev).c_str());
  return escritos;
}

BotonesPref EstadoBotonesPref(char letra) {
  BotonesPref b;
  const bool enPanel = letra != 0;
  b.cortar = b.copiar = b.asistente = enPanel;
  b.pegar = gEstadoCopiaPref != 0;
  b.pegarEn = b.pegar && enPanel && letra != kPanelLinea;
  return b;
}
