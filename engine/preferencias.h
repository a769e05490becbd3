// The planner's wishes on the shape of a timetable that no placement rule
// enforces: a line's or a subject's sessions on different days, and a
// teacher's gaps, each with a weight; the quality summary measures them
// (calidad_horario.h).
//
// Where they live: in spare room of the timetable data file's records, so
// that they travel with the timetable, its snapshots and its copies.
// - Spreading over days: the weight (1 to 100 %) and a mark in two spare
//   bytes of the line's or the subject's record (repartoDias). Without the
//   mark the bytes mean nothing: files written by other programs may hold
//   anything there.
// - Gaps: one int32 that packs the limits, the weight or the hard mark and a
//   tag; a teacher's own wish in its record's reserved word, the one for all
//   teachers in the data file's last header value (gDeseoHuecosGeneral). A
//   value without the tag is no wish; a file that holds none reads as 0.
// Guarantees: decoding never trusts a byte it did not write; encoding the
// absence of a wish gives zeros, so a timetable without wishes is stored
// exactly as before they existed.
// Never: touches a session, the occupancy or the search.
#pragma once

#include <cstdint>

struct TLineaAsig;
struct TNomAsig;

inline constexpr int kPesoPreferenciaMax = 100;  // a weight in %

// --- Sessions on different days -------------------------------------------------------

// The weight of the wish, 0 (none) to 100.
int PesoRepartoDias(const TLineaAsig& linea);
int PesoRepartoDias(const TNomAsig& asig);
// A weight outside 1..100 clears the wish.
void PonPesoRepartoDias(TLineaAsig& linea, int peso);
void PonPesoRepartoDias(TNomAsig& asig, int peso);

// --- Gaps of a teacher ----------------------------------------------------------------

inline constexpr int kSinLimiteHuecos = -1;
inline constexpr int kMaxLimiteHuecos = 99;  // hours: more than any week holds

struct DeseoHuecos {
  int maxSemana = kSinLimiteHuecos;  // gaps of the week, in hours
  int maxDia = kSinLimiteHuecos;     // gaps of any one day, in hours
  int peso = 0;                      // 1..100 when not hard
  bool obligatorio = false;          // hard: breaking it is a violation
  // Some limit, and hard or weighed.
  bool Vale() const;
  bool operator==(const DeseoHuecos&) const = default;
};

// 0 for a wish that is not valid.
std::int32_t CodificaDeseoHuecos(const DeseoHuecos& deseo);
// No wish (the default DeseoHuecos) for anything CodificaDeseoHuecos does not
// give.
DeseoHuecos DecodificaDeseoHuecos(std::int32_t valor);

// The wish for all teachers, as the data file stores it (0: none).
extern std::int32_t gDeseoHuecosGeneral;

// A teacher's own wish, as its record stores it.
DeseoHuecos DeseoHuecosPropio(int profe);
void PonDeseoHuecosPropio(int profe, const DeseoHuecos& deseo);
// The wish in force for a teacher: its own, else the one for all.
DeseoHuecos DeseoHuecosDe(int profe);
// Some teacher of the model has a hard wish in force.
bool HayDeseoObligatorio();
