#pragma once
// The summary line a one-teacher grid page shows under the session panel
// ("labHoras"), worked out again from the placed sessions alone: each
// session covers its half-slots from its position, a band of a day runs
// between breaks, and a free half-slot inside a band's first-to-last span is
// a gap. One time frame only (the caller checks gDosMarcos); names are read
// as Latin-1, which the test schools' names are.
#include <QString>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "engine/modelo.h"

namespace resumen_esperado {

inline bool Real(int indice) { return indice >= 0 && indice < kIndeterminado; }

// The teacher a session works with: reassigned, else assigned, else chosen.
inline int ProfeEnVigor(const TSesion& s) {
  if (Real(s.profeReasig)) return s.profeReasig;
  return Real(s.profe) ? s.profe : s.profeElegido;
}

inline std::string Horas(double horas) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.1f", horas);
  return texto;
}

inline bool EsCorte(int media) {
  return std::any_of(std::begin(gCortes), std::end(gCortes), [media](int c) { return c > 0 && media == 2 * c; });
}

struct Totales {
  int colocadas = 0, huecos = 0, permanencia = 0, reasignadas = 0;
};

inline Totales TotalesProfe(int profe) {
  const int porDia = gHorasDia * 2;
  std::vector<bool> ocupada(static_cast<std::size_t>(gNumDias * porDia), false);
  Totales t;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (s.linea < 0) continue;
    t.reasignadas += (s.profe == profe || s.profeElegido == profe) && Real(s.profeReasig) ? 1 : 0;
    if (s.posicion < 0 || ProfeEnVigor(s) != profe) continue;
    for (int k = s.posicion; k < s.posicion + s.longitud && k < gNumDias * porDia; ++k)
      ocupada[static_cast<std::size_t>(k)] = true;
  }
  for (int dia = 0; dia < gNumDias; ++dia) {
    int primera = -1, ultima = -1, ocupadas = 0;
    for (int k = 0; k <= porDia; ++k) {
      if (k == porDia || (k > 0 && EsCorte(k))) {  // a band ends
        if (ultima >= 0) {
          t.permanencia += ultima - primera + 1;
          t.huecos += ultima - primera + 1 - ocupadas;
        }
        primera = ultima = -1;
        ocupadas = 0;
      }
      if (k == porDia || !ocupada[static_cast<std::size_t>(dia * porDia + k)]) continue;
      if (primera < 0) primera = k;
      ultima = k;
      ++ocupadas;
      ++t.colocadas;
    }
  }
  return t;
}

// The whole text, every session of the teacher placed ("Sin poner: 0.0").
inline QString ResumenProfe(int profe) {
  const Totales t = TotalesProfe(profe);
  const auto medias = [](int n) { return Horas(n * 0.5); };
  const std::string texto = "Profesor: " + std::string(TextoCampo(gProfes[profe].NOMBRE)) + "\n" +
                            "Puestas: " + medias(t.colocadas) + "    Sin poner: 0.0 \n" +
                            "Huecos: " + medias(t.huecos) + "    Reasig : " + Horas(t.reasignadas) + " \n" +
                            "Permanencia: " + medias(t.permanencia) + " ";
  return QString::fromLatin1(texto);
}

}  // namespace resumen_esperado
