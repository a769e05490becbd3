// Dates as the planner types them: the days without classes.
#include "publishing/datos/fechas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Caso {
  const char* texto;
  // Expected dates in ascending order without repeats, whatever the order typed: 08/12/2026
  // followed by 12/10/2026 twice gives two dates, October first. For a rejected text it is empty,
  // even when an earlier date in the list was good.
  std::vector<Fecha> dias;
  const char* error;  // a part of it; null when the text is good
};

// Interval lengths count both ends: 01/09/2026 to 06/10/2027 is 400 days apart and so covers 401,
// the first length over the limit of 400. The 2028 case crosses 29 February, while 29/02/2027 is
// refused because that year has no such day.
TEST(Festivos, FechasEIntervalos) {
  const Caso casos[] = {
      {"", {}, nullptr},
      {"12/10/2026", {{2026, 10, 12}}, nullptr},
      {"2026-10-12", {{2026, 10, 12}}, nullptr},
      {" 08/12/2026 ,\n 12/10/2026\n\n12/10/2026", {{2026, 10, 12}, {2026, 12, 8}}, nullptr},
      {"30/12/2026 - 02/01/2027", {{2026, 12, 30}, {2026, 12, 31}, {2027, 1, 1}, {2027, 1, 2}}, nullptr},
      {"28/02/2028 - 01/03/2028", {{2028, 2, 28}, {2028, 2, 29}, {2028, 3, 1}}, nullptr},
      {"29/02/2027", {}, "«29/02/2027» no es una fecha"},
      {"12/10/26", {}, "«12/10/26» no es una fecha"},
      {"Navidad", {}, "«Navidad» no es una fecha"},
      {"12/10/2026, 32/01/2027", {}, "«32/01/2027» no es una fecha"},
      {"07/01/2027 - 23/12/2026", {}, "El intervalo «07/01/2027 - 23/12/2026» termina antes de empezar."},
      {"01/09/2026 - 01/09/2028", {},
       "El intervalo «01/09/2026 - 01/09/2028» es demasiado largo: abarca 732 días, y un periodo sin clase no "
       "pasa de 400."},
      {"12/10/2026, 01/01/1970 - 31/12/9999", {},
       "El intervalo «01/01/1970 - 31/12/9999» es demasiado largo: abarca 2932897 días, y un periodo sin clase no "
       "pasa de 400."},
      {"01/09/2026 - 06/10/2027", {}, "El intervalo «01/09/2026 - 06/10/2027» es demasiado largo: abarca 401 días"},
  };
  for (const Caso& c : casos) {
    const LecturaFestivos l = LeeFestivos(c.texto);
    EXPECT_EQ(l.dias, c.dias) << c.texto;
    // A null error demands an exactly empty message. Otherwise a fragment is enough, which lets
    // the 401-day row leave out the end of the sentence.
    if (c.error)
      EXPECT_NE(l.error.find(c.error), std::string::npos) << c.texto << ": " << l.error;
    else
      EXPECT_EQ(l.error, "") << c.texto;
  }
}

}  // namespace
