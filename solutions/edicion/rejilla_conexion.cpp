/*
 * Works out, cell by cell, what the connection grid shows and which session a click on it picks.
 * PreparaRejillaConex has to run first: it writes session positions and indices into the matrix
 * cells and chooses gConexionVista, which the drawing and click functions then read. With no
 * connection in view, those functions take their cells from the session list by line. Otherwise
 * row 0 comes from the matrix header and the other rows from its data cells.
 */
#include "solutions/edicion/rejilla_conexion.h"

#include <algorithm>

#include "engine/modelo.h"
#include "engine/patrones.h"
#include "solutions/edicion/edicion_comun.h"

int gConexionVista = kVacio;

namespace {

bool LineaRealRejillaConexion(int linea) { return linea >= 0 && linea < gMaxLineas; }

const TConexion* Conexion(int n) { return EsConexion(n) && gConexiones ? &gConexiones[n] : nullptr; }

// Row 0 of the grid is the matrix's header row, stored after its data rows.
TCeldaConex* CeldaCabecera(int n, int c) {
  const TConexion* cx = Conexion(n);
  return cx ? DameCeldaConex(n, cx->filas, c) : nullptr;
}

TCeldaConex* CeldaDatos(int n, int r, int c) {
  const TConexion* cx = Conexion(n);
  // With filas 4, grid rows 1 to 4 read matrix rows 0 to 3. The upper bound keeps the header,
  // stored at row filas, from being taken for data.
  return cx && r >= 1 && r <= cx->filas ? DameCeldaConex(n, r - 1, c) : nullptr;
}

// Each session of connection n (by the field given) writes where it is
// into its matrix cell.
void AnotaCeldas(std::int16_t TSesion::*campo, int n) {
  if (!EsConexion(n)) return;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (s.*campo != n) continue;
    // A session without a valid cell is skipped. If two sessions point at the same cell, the later
    // one in the list stays recorded.
    if (TCeldaConex* celda = DameCeldaConex(n, s.filaMatriz, s.columnaMatriz)) {
      celda->posicion = s.posicion;
      celda->sesion = i;
    }
  }
}

// One past the last column that holds a real line in some data row: trailing empty columns are
// dropped, inner gaps stay. Columns 0 and 3 in use give 4, and none gives 0.
int ColumnasConLinea(int n) {
  const TConexion* cx = Conexion(n);
  if (!cx) return 0;
  int ultima = -1;
  for (int f = 0; f < cx->filas; ++f)
    for (int c = 0; c < cx->columnas; ++c)
      if (const TCeldaConex* celda = DameCeldaConex(n, f, c); celda && LineaRealRejillaConexion(celda->linea)) ultima = std::max(ultima, c);
  return ultima + 1;
}

// The c-th session of the list with that line, -1 none.
int EnesimaDeLinea(int linea, int c) {
  // c is decremented only on a session of this line, because the line test comes first in the
  // condition; c = 2 therefore returns the third match.
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (gSesiones[i].linea == linea && c-- == 0) return i;
  return -1;
}

// The subject of a real line, or null.
const TNomAsig* AsigDeLinea(int linea) {
  const TLineaAsig* l = LineaRealRejillaConexion(linea) ? DameLinea(linea) : nullptr;
  if (!l || !gNomAsig || l->IdAsig < 0 || l->IdAsig >= gMaxNomAsig) return nullptr;
  return &gNomAsig[l->IdAsig];
}

void ColoresDeAsig(int linea, DibujoCeldaConex& d) {
  const TNomAsig* a = AsigDeLinea(linea);
  if (!a) return;
  d.fondo = static_cast<std::uint32_t>(a->COLORFONDO);
  d.fuente = static_cast<std::uint32_t>(a->COLORFUENT);
  d.texto = std::string(TextoCampo(a->ABREV)).substr(0, 2);
}

const TSesion* SesionDePanel(int panel) {
  const TSesion* s = edicion::SesionEnUso(panel);
  return s && s->linea != kVacio ? s : nullptr;
}

DibujoCeldaConex CeldaDeLinea(const TSesion& s, int c) {
  DibujoCeldaConex d;
  ColoresDeAsig(s.linea, d);
  if (const TSesion* pieza = edicion::SesionEnUso(EnesimaDeLinea(s.linea, c))) {
    // A piece joins the next one unless it is the last of its session: with segmentos 3, pieces 0
    // and 1 are joined and piece 2 is not.
    d.unida = pieza->desplSegmento < pieza->segmentos - 1;
    d.colocada = pieza->posicion >= 0;
  }
  return d;
}

DibujoCeldaConex CeldaCabeceraConex(int c) {
  DibujoCeldaConex d;
  const TCeldaConex* celda = CeldaCabecera(gConexionVista, c);
  if (!celda || celda->longitud == kByteSinFijar) {
    d.fondo = kGrisConex;
    return d;
  }
  // Odd lengths are white and even ones black. Neighbouring header cells with the same value are
  // joined below, so they read as one block.
  d.fondo = celda->longitud % 2 ? kBlancoConex : kNegroConex;
  const TCeldaConex* siguiente = CeldaCabecera(gConexionVista, c + 1);
  d.unida = siguiente && siguiente->longitud == celda->longitud;
  return d;
}

DibujoCeldaConex CeldaMatriz(int c, int r) {
  DibujoCeldaConex d;
  const TCeldaConex* celda = CeldaDatos(gConexionVista, r, c);
  if (!celda) return d;
  if (AsigDeLinea(celda->linea)) ColoresDeAsig(celda->linea, d);
  d.unida = celda->desplSegmento < celda->segmentos - 1;
  d.colocada = celda->posicion >= 0;
  return d;
}

}  // namespace

bool RejillaConConexion() { return EsConexion(gConexionVista); }

FormaRejillaConex PreparaRejillaConex(int editada) {
  FormaRejillaConex forma;
  const TSesion* s = edicion::SesionEnUso(editada);
  if (!s) return forma;
  AnotaCeldas(&TSesion::NCONFLEX, s->NCONFLEX);
  AnotaCeldas(&TSesion::NCON, s->NCON);
  // The flexible connection wins when the session has both, although the cells of both were filled
  // in above.
  gConexionVista = EsConexion(s->NCONFLEX) ? s->NCONFLEX : EsConexion(s->NCON) ? s->NCON : kVacio;
  if (!RejillaConConexion()) {
    const TLineaAsig* l = LineaRealRejillaConexion(s->linea) ? DameLinea(s->linea) : nullptr;
    forma.visible = l != nullptr;
    forma.columnas = l ? std::max(1, LeeHoras(l->NHORAS) / Paso()) : 1;
    return forma;
  }
  forma.columnas = ColumnasConLinea(gConexionVista);
  forma.filas = Conexion(gConexionVista)->filas + 1;
  // Visibility is settled before the column count is raised to 1; in the other order a connection
  // without lines would show as an empty grid.
  forma.visible = forma.columnas > 0;
  forma.columnas = std::max(1, forma.columnas);
  return forma;
}

DibujoCeldaConex DibujaCeldaConex(int panel, int c, int r) {
  const TSesion* s = SesionDePanel(panel);
  if (!s) return {};
  if (!RejillaConConexion()) return r == 0 ? CeldaDeLinea(*s, c) : DibujoCeldaConex{};
  return r == 0 ? CeldaCabeceraConex(c) : CeldaMatriz(c, r);
}

int SesionCeldaConex(int panel, int c, int r) {
  const TSesion* s = SesionDePanel(panel);
  if (!s) return -1;
  if (!RejillaConConexion()) return EnesimaDeLinea(s->linea, c);
  // A click on the header row finds no data cell and so gives -1.
  const TCeldaConex* celda = CeldaDatos(gConexionVista, r, c);
  if (!celda || !AsigDeLinea(celda->linea)) return -1;
  return edicion::SesionEnUso(celda->sesion) ? celda->sesion : -1;
}

void SeleccionaCeldaConex(int panel, int c, int r) {
  if (!SesionDePanel(panel)) return;
  const int elegida = SesionCeldaConex(panel, c, r);
  // A cell that stands for no session leaves the current selection as it was.
  if (elegida < 0) return;
  gSesionEditada = elegida;
  gSesionActual = elegida;
}
