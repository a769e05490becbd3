/*
 * Keeps the used-group counters by reducing rings to distinct (line, chosen teacher, row) triples
 * and looking for each in the placed sessions. A counter moves when a triple gains its first
 * placed session or loses its last. Placing ignores the ring's own sessions, which are already on
 * the timetable; removing ignores none, so it must run after the ring has been taken off.
 */
#include "engine/grupos_usados.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/anillos.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"

namespace {

// A '*' line with the teacher chosen for it, and the row that counts it.
struct LineaProfe {
  int linea, profe, fila;
  bool operator==(const LineaProfe&) const = default;
};

// The range checks here let the callers index gAsigProf with the pair's row without testing it
// again.
bool Cuenta(const TSesion& s) {
  return EsMiembroReal(s) && s.profe == kIndeterminado && s.profeReasig >= kIndeterminado &&
         s.profeElegido >= 0 && s.profeElegido < gMaxProfes && s.filaAsigProf >= 0 &&
         s.filaAsigProf < gMaxAsigProf;
}

// pares accumulates over calls, so a line present in several removed rings still yields one pair
// and gives back one group.
void AnadePares(int a, std::vector<LineaProfe>& pares) {
  RecorreAnillo(a, [&pares](int, const TSesion& m) {
    const LineaProfe p{m.linea, m.profeElegido, m.filaAsigProf};
    if (Cuenta(m) && std::find(pares.begin(), pares.end(), p) == pares.end()) pares.push_back(p);
    return true;
  });
}

// Whether a placed session other than those of fuera holds the pair.
bool ColocadaGruposUsados(const LineaProfe& p, const std::vector<int>& fuera) {
  for (int i = 0; i <= UltimaSesionValida(); ++i) {
    const TSesion& s = gSesiones[i];
    if (s.posicion < 0 || s.linea != p.linea || s.profeElegido != p.profe || !Cuenta(s)) continue;
    if (std::find(fuera.begin(), fuera.end(), i) == fuera.end()) return true;
  }
  return false;
}

bool EsProfe(int profe) { return profe >= 0 && profe < gMaxProfes; }

}  // namespace

void SumaGrupoUsado(TAsigProf& fila, int profe) {
  if (!EsProfe(profe)) return;
  for (int k = 0; k < kColumnasAsigProf; ++k)
    if (fila.IdProfes[k] == profe) {
      if (fila.gruposUsados[k] < UINT8_MAX) ++fila.gruposUsados[k];
      return;
    }
}

void RestaGrupoUsado(TAsigProf& fila, int profe) {
  if (!EsProfe(profe)) return;
  for (int k = 0; k < kColumnasAsigProf; ++k)
    if (fila.IdProfes[k] == profe && fila.gruposUsados[k] > 0) {
      --fila.gruposUsados[k];
      return;
    }
}

void AnotaGruposAnillo(int a) {
  if (!gSesiones || !gAsigProf) return;
  std::vector<LineaProfe> pares;
  AnadePares(a, pares);
  if (pares.empty()) return;
  std::vector<int> miembros;
  RecorreAnillo(a, [&miembros](int m, const TSesion&) {
    miembros.push_back(m);
    return true;
  });
  // With a line split over two rings, placing the first raises the count from 0 to 1; placing the
  // second finds the first still placed and leaves it at 1.
  for (const LineaProfe& p : pares)
    if (!ColocadaGruposUsados(p, miembros)) SumaGrupoUsado(gAsigProf[p.fila], p.profe);
}

void DescuentaGruposAnillos(std::span<const int> anillos) {
  if (!gSesiones || !gAsigProf) return;
  std::vector<LineaProfe> pares;
  for (int a : anillos) AnadePares(a, pares);
  for (const LineaProfe& p : pares)
    if (!ColocadaGruposUsados(p, {})) RestaGrupoUsado(gAsigProf[p.fila], p.profe);
}

// QuitaAnillo goes first: while the ring is still placed, its own sessions would be found holding
// each pair and no group would be given back.
int SacaAnillo(int a) {
  const int ranura = QuitaAnillo(a);
  DescuentaGruposAnillo(a);
  return ranura;
}

void RecuentaGruposUsados() {
  if (!gAsigProf) return;
  for (int f = 0; f < gMaxAsigProf + kRegistrosReserva; ++f)
    std::fill(std::begin(gAsigProf[f].gruposUsados), std::end(gAsigProf[f].gruposUsados), std::uint8_t{0});
  for (int i = 0; gSesiones && i <= UltimaSesionValida(); ++i) EnlazaAsigProf(i);
}
