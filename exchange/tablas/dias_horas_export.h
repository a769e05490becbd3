#pragma once
// The export's care of PTEMP's table of days and hours: each row of the
// first time frame brought in line with the hour table, a missing one
// appended; and the half-hour rule that splits a session into SOLUC rows.
//
// Guarantees: only rows whose MARCO is "0" or empty are updated (the
// second frame's rows keep their own times); an appended row has MARCO
// "0". Times come from the hour rows' minute counts, never from their
// texts: an updated row gets "HH:MM" (a "0" put in front), an appended one
// the start as stored and the end unpadded ("9:55"). A start at minute 0
// leaves the end as it was. No table file: nothing happens. Throws
// platform::dbase::Error naming the table when it cannot be written.
// Expects: one dBASE session a thread. Never: touches another table.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace exchange {

// One half-hour row of the first frame as the export needs it.
struct HoraExportada {
  std::string etiqueta;      // TEXTOHOR
  std::string inicio;        // as stored, "09:00"
  std::string duracion;      // minutes, as text
  std::int32_t minutoInicio = 0;
  std::int32_t minutosDuracion = 0;
};

// horas: the half-hour rows 0 .. 2 x horasDia - 1; nombresDias: day 1 first.
void ActualizaDiasHoras(const std::filesystem::path& ptemp, const std::vector<HoraExportada>& horas,
                        const std::vector<std::string>& nombresDias, bool mediasHoras);

// SESIONES of a half-hour piece: k = slot mod (2 x horasDia) + 2, p its place
// in its session of n pieces.
int SesionesMediaHora(int k, int p, int n);

}  // namespace exchange
