// The export's care of PTEMP's days and hours and the half-hour rule,
// read back by dbfread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/tablas/dias_horas_export.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "platform/dbase/session.h"
#include "platform/dbase/support.h"
#include "platform/dbase/table.h"
#include "platform/files/files.h"
#include "platform/tempfolder.h"

namespace exchange {
namespace {

// Writes a small days-and-hours table into a temporary folder, lets ActualizaDiasHoras change it
// there and compares what dbfread reads back, so the result is not judged by the library that
// wrote it. A starting row gives four columns as text, and the update has to work around what it
// finds in them. The half-hour rule is checked apart, with plain numbers and no table.
struct FilaDH {
  std::string dia, hora, marco, desde;
};

// Columns that FilaDH does not name stay unset here, so a text, end time or length found in them
// later was put there by the update.
void CreaDiasHoras(const std::filesystem::path& carpeta, const std::vector<FilaDH>& filas) {
  platform::dbase::Session sesion;
  platform::dbase::Table t(sesion);
  t.setDatabaseName(platform::cp1252FromPath(carpeta));
  t.setTableName(Definicion(TablaIntercambio::DiasHorasT).nombre);
  t.createTable(Definicion(TablaIntercambio::DiasHorasT).campos, {});
  t.open();
  for (const FilaDH& f : filas) {
    t.append();
    t.field("DIA").setString(f.dia);
    t.field("HORA").setString(f.hora);
    t.field("MARCO").setString(f.marco);
    t.field("HORADESDE").setString(f.desde);
    t.post();
  }
  t.close();
}

TEST(DiasHorasExportTest, SoloElPrimerMarcoSeActualizaYLoQueFaltaSeAnadeConMarcoCero) {
  platform::test_support::TempFolder carpeta;
  // One row of frame 0, one of frame 1 for the same hour, and one without a frame, which is
  // treated as frame 0: it gets its times, but its MARCO stays blank.
  CreaDiasHoras(carpeta.path(), {{"1", "1", "0", ""}, {"1", "1", "1", "15:00"}, {"1", "2", "", ""}});
  // Whole hours take their times from the "a" rows: 540 + 55 = 595, that is 9:55. The "b" rows
  // must leave no trace in the table.
  const std::vector<HoraExportada> horas = {{"1a", "09:00", "55", 540, 55},
                                            {"1b", "09:30", "30", 570, 30},
                                            {"2a", "10:00", "55", 600, 55},
                                            {"2b", "10:30", "30", 630, 30}};
  ActualizaDiasHoras(carpeta.path(), horas, {"Lunes", "Martes"}, false);

  const auto vista = platform::dbase::test::readWithDbfread(*ArchivoTabla(carpeta.path(), "DIASHORAST"));
  std::vector<std::string> filas;
  for (const auto& registro : vista.records) {
    std::string fila;
    for (std::size_t i = 0; i < registro.size(); ++i) {
      const std::string& campo = vista.fields[i].name;
      // The comparison follows the table's column order, not the order of these names; substr
      // drops the type letter before the value.
      if (campo == "DIHO" || campo == "DIA" || campo == "HORA" || campo == "TEXTODIA" || campo == "TEXTOHOR" ||
          campo == "HORADESDE" || campo == "HORAHASTA" || campo == "MINUTOS" || campo == "MARCO")
        fila += campo + "=" + registro[i].substr(1) + " ";
    }
    filas.push_back(fila);
  }
  const std::vector<std::string> esperado = {
      "DIHO= DIA=1 TEXTODIA=Lunes HORA=1 TEXTOHOR=1a HORADESDE=09:00 HORAHASTA=09:55 MINUTOS=55 MARCO=0 ",
      "DIHO= DIA=1 TEXTODIA= HORA=1 TEXTOHOR= HORADESDE=15:00 HORAHASTA= MINUTOS= MARCO=1 ",
      "DIHO= DIA=1 TEXTODIA=Lunes HORA=2 TEXTOHOR=2a HORADESDE=10:00 HORAHASTA=10:55 MINUTOS=55 MARCO= ",
      "DIHO=21 DIA=2 TEXTODIA=Martes HORA=1 TEXTOHOR= HORADESDE=09:00 HORAHASTA=9:55 MINUTOS=55 MARCO=0 ",
      "DIHO=22 DIA=2 TEXTODIA=Martes HORA=2 TEXTOHOR= HORADESDE=10:00 HORAHASTA=10:55 MINUTOS=55 MARCO=0 ",
  };
  EXPECT_EQ(filas, esperado);
}

TEST(DiasHorasExportTest, LaReglaDeMediasHorasDaUnaFilaPorHoraLlena) {
  struct Caso {
    int k, p, n, sesiones;
  };
  // Each case is the half-hour row, the piece's index, the number of pieces and the expected
  // count. Row 4 opens an hour and also counts row 5, so it gives 2 and row 5 gives 0; row 6 has
  // no piece after it and gives 1.
  const Caso casos[] = {
      {4, 0, 3, 2}, {5, 1, 3, 0}, {6, 2, 3, 1},  // three pieces from the first half of period 2
      {3, 0, 2, 1}, {4, 1, 2, 1},                // two pieces from the second half of period 1
      {2, 0, 1, 1},                              // a lone piece
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.k) + " " + std::to_string(c.p) + " " + std::to_string(c.n));
    EXPECT_EQ(SesionesMediaHora(c.k, c.p, c.n), c.sesiones);
  }
}

}  // namespace
}  // namespace exchange
