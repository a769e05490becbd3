/*
 * Brings a dBASE table of days and hours in line with a list of half-hour rows. For each pair of
 * day and hour number the table is scanned from its first record; matching rows of the first frame
 * are rewritten, and a row is appended when none matched. The last function is separate arithmetic
 * that decides how many half hours each piece of a session counts.
 */
#include "exchange/tablas/dias_horas_export.h"

#include <optional>

#include "exchange/tablas/tablas_intercambio.h"
#include "platform/dbase/session.h"
#include "platform/dbase/table.h"
#include "platform/files/files.h"

namespace exchange {
namespace {

constexpr char kMarcoPrincipal[] = "0";
constexpr int kMinutosHora = 60;
constexpr std::size_t kAnchoHora = 5;  // "HH:MM"

// The hour is not padded, the minutes are: 595 gives "9:55" and 545 gives "9:05".
std::string HoraTexto(std::int32_t minutos) {
  const std::int32_t m = minutos % kMinutosHora;
  return std::to_string(minutos / kMinutosHora) + (m < 10 ? ":0" : ":") + std::to_string(m);
}

// Puts one zero in front of a short text, so "9:55" becomes "09:55" and a five-character text
// passes unchanged.
std::string ConCero(const std::string& hora) { return hora.size() < kAnchoHora ? "0" + hora : hora; }

bool DelPrimerMarco(platform::dbase::Table& t) {
  const std::string marco = t.field("MARCO").asString();
  return marco.empty() || marco == kMarcoPrincipal;
}

void Actualiza(platform::dbase::Table& t, const HoraExportada& hora, const std::string& dia, bool conEtiqueta) {
  t.edit();
  t.field("TEXTODIA").setString(dia);
  if (conEtiqueta) t.field("TEXTOHOR").setString(hora.etiqueta);
  t.field("HORADESDE").setString(ConCero(hora.inicio));
  // The end is computed from minutes: a start of 540 lasting 55 gives 595, written as "09:55".
  if (hora.minutoInicio != 0) t.field("HORAHASTA").setString(ConCero(HoraTexto(hora.minutoInicio + hora.minutosDuracion)));
  t.field("MINUTOS").setString(hora.duracion);
  t.post();
}

void Anade(platform::dbase::Table& t, const HoraExportada& hora, const std::string& d, const std::string& h,
           const std::string& dia) {
  t.append();
  t.field("DIA").setString(d);
  t.field("HORA").setString(h);
  // DIHO joins the two numbers as text, day first: day 1 and hour 10 give "110".
  t.field("DIHO").setString(d + h);
  t.field("TEXTODIA").setString(dia);
  t.field("HORADESDE").setString(hora.inicio);
  if (hora.minutoInicio != 0) t.field("HORAHASTA").setString(HoraTexto(hora.minutoInicio + hora.minutosDuracion));
  t.field("MINUTOS").setString(hora.duracion);
  t.field("MARCO").setString(kMarcoPrincipal);
  t.post();
}

}  // namespace

void ActualizaDiasHoras(const std::filesystem::path& ptemp, const std::vector<HoraExportada>& horas,
                        const std::vector<std::string>& nombresDias, bool mediasHoras) {
  const std::string nombre = Definicion(TablaIntercambio::DiasHorasT).nombre;
  if (!ArchivoTabla(ptemp, nombre)) return;
  platform::dbase::Session sesion;
  platform::dbase::Table t(sesion);
  t.setDatabaseName(platform::cp1252FromPath(ptemp));
  t.setTableName(nombre);
  t.open();
  const bool conEtiqueta = t.findField("TEXTOHOR").has_value();
  // The list holds half hours in both modes. Whole-hour mode takes rows 0, 2, 4 as hours 1, 2, 3;
  // half-hour mode takes rows 0, 1, 2 as numbers 1, 2, 3.
  const std::size_t paso = mediasHoras ? 1 : 2;
  for (std::size_t d = 0; d < nombresDias.size(); ++d) {
    const std::string dia = std::to_string(d + 1);
    for (std::size_t p = 0; p < horas.size(); p += paso) {
      const std::string hora = std::to_string(p / paso + 1);
      bool hallada = false;
      // The scan goes on after a match, so duplicate rows for the same day and hour are all
      // updated.
      for (t.first(); !t.eof(); t.next()) {
        if (t.field("DIA").asString() != dia || t.field("HORA").asString() != hora || !DelPrimerMarco(t)) continue;
        Actualiza(t, horas[p], nombresDias[d], conEtiqueta);
        hallada = true;
      }
      if (!hallada) Anade(t, horas[p], dia, hora, nombresDias[d]);
    }
  }
  t.close();
}

// An even k is the first half of an hour. A first half followed by another piece carries the whole
// hour (2) and the piece after it gives 0, while a half with no partner in its session gives 1.
// The results add up to n: three pieces from k = 2 give 2, 0, 1, and from k = 3 they give 1, 2, 0.
int SesionesMediaHora(int k, int p, int n) {
  const bool segundaMitad = k % 2 != 0;
  if (n == 1 || (p == 0 && segundaMitad) || (p == n - 1 && !segundaMitad)) return 1;
  return segundaMitad ? 0 : 2;
}

}  // namespace exchange
