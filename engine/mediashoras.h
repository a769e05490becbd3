// Whether the half-hour option may be switched off.
//
// CompruebaMediasHoras reads the lines, the session list and the free texts
// and answers which of them still uses a half hour. It changes nothing but
// what DepuraTextosLibres drops on the way (free texts that no longer fit),
// and reads no record past its array's capacity.
#pragma once

inline constexpr int kSinMediasHoras = 0;
inline constexpr int kMediasHorasEnLinea = 1;   // '½' in NHORAS, SESI or SESICON
inline constexpr int kMediasHorasEnSesion = 2;  // a placed session on a half-hour row
inline constexpr int kMediasHorasEnTexto = 3;   // a placed free text on a half-hour row

// The first use found, in the order above; kSinMediasHoras when none.
int CompruebaMediasHoras();
