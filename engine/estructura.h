// Changing the shape of the week grid of a timetable in memory: an empty
// hour or day inserted before a chosen one, or a chosen hour or day deleted,
// with every per-slot datum of the model carried to its new place and the
// solution kept where it still fits.
#pragma once

#include <optional>

enum class OperacionEstructura { InsertarHora, EliminarHora, InsertarDia, EliminarDia };

enum class ResultadoEstructura {
  Hecha,
  DemasiadasHoras,  // already the most hours a day holds
  DemasiadosDias,   // already the most days a week holds
  UnicaHora,        // deleting the only hour would leave an empty day
  UnicoDia,         // deleting the only day would leave an empty week
  FueraDeRango,     // the chosen hour or day does not exist
};

// The week shape the shift rule works on.
struct FormaSemana {
  int dias;
  int horas;
};

// Where half-slot p of the week (old shape) lands after operation op at
// index a (0-based hour or day); nothing when it is removed.
std::optional<int> NuevaPosicion(FormaSemana vieja, OperacionEstructura op, int a, int p);

// The first condition item's half-slots [desde, hasta) after an hour
// operation at hour a; nothing when the item is left empty.
struct Intervalo {
  int desde;
  int hasta;
};
std::optional<Intervalo> NuevoIntervalo(OperacionEstructura op, int a, Intervalo i);

// The cuts after an hour operation at hour a: cuts after the new or deleted
// hour move, and cuts that fall to 0 or onto another one are dropped, the
// rest kept in order.
void DesplazaCortes(OperacionEstructura op, int a, int* cortes);

// Whether op at index a can run on the current shape.
ResultadoEstructura CompruebaEstructura(OperacionEstructura op, int a);

// Runs op at index a on the model and regenerates the session list; a
// refusal changes nothing.
ResultadoEstructura CambiaEstructura(OperacionEstructura op, int a);

inline ResultadoEstructura InsertarHora(int a) { return CambiaEstructura(OperacionEstructura::InsertarHora, a); }
inline ResultadoEstructura EliminarHora(int a) { return CambiaEstructura(OperacionEstructura::EliminarHora, a); }
inline ResultadoEstructura InsertarDia(int a) { return CambiaEstructura(OperacionEstructura::InsertarDia, a); }
inline ResultadoEstructura EliminarDia(int a) { return CambiaEstructura(OperacionEstructura::EliminarDia, a); }

// The number of free-text records in use (position not -1).
int CuentaTextosLibres();
