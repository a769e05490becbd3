// The covers each teacher made in the term and the school year of a date,
// counted and weighed by their length, across the terms' boundaries.
#include <gtest/gtest.h>

#include "guardias/historial_comun.h"

namespace {

using namespace guardias;
using pruebas_guardias::AbreBien;
using pruebas_guardias::CarpetaHistorial;
using pruebas_guardias::Claustro;

const CursoEscolar kCurso{{"2026-09-10", "2027-01-08", "2027-04-05"}, "2027-06-22"};

// One cover of ALV's sessions: its date, its length and who covered it.
struct CoberturaFechada {
  const char* fecha;
  int duracion;
  Eleccion eleccion;
  const char* cubridor;
};

const CoberturaFechada kCoberturas[] = {
    {"2026-09-09", 2, Eleccion::Propuesta, "BEN"},  // the day before the year starts
    {"2026-09-10", 2, Eleccion::Propuesta, "BEN"},  // the first day of the year
    {"2026-11-20", 3, Eleccion::AMano, "BEN"},
    {"2026-11-20", 2, Eleccion::Propuesta, "CAS"},
    {"2026-11-20", 2, Eleccion::SinCubrir, ""},     // counts for nobody
    {"2027-01-07", 1, Eleccion::Propuesta, "BEN"},  // the last day of the first term
    {"2027-01-08", 4, Eleccion::Propuesta, "BEN"},  // the first day of the second
    {"2027-04-04", 2, Eleccion::AMano, "CAS"},
    {"2027-04-05", 2, Eleccion::Propuesta, "CAS"},
    {"2027-06-22", 1, Eleccion::Propuesta, "DÍAZ"},  // the last day of the year
    {"2027-06-23", 2, Eleccion::Propuesta, "BEN"},   // after it
};

class RecuentoHistorial : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(h_, nullptr);
    std::map<std::string, DiaGuardias> dias;
    for (const CoberturaFechada& c : kCoberturas) {
      DiaGuardias& d = dias[c.fecha];
      d.fecha = c.fecha;
      d.ausencias = {{"ALV", true, {}, ""}};
      const int franja = 2 * static_cast<int>(d.coberturas.size());
      d.coberturas.push_back({franja, 10 + franja, 0, "1ºA", "Lengua", "ALV", c.duracion, c.eleccion, c.cubridor});
    }
    for (auto& [fecha, d] : dias) ASSERT_EQ(h_->GuardaDia(d, Claustro()).error, "");
  }

  CarpetaHistorial carpeta_;
  std::unique_ptr<HistorialGuardias> h_ = AbreBien(carpeta_.Archivo("h.sqlite"));
};

struct CasoRecuento {
  const char* fecha;
  std::vector<RecuentoProfesor> esperado;
};

void PrintTo(const CasoRecuento& caso, std::ostream* os) { *os << caso.fecha; }

// The year for everyone: BEN 2026-09-10, 11-20, 01-07, 01-08 (4, weight 10);
// CAS 11-20, 04-04, 04-05 (3, weight 6); DÍAZ 06-22 (1, weight 1).
const CasoRecuento kCasosRecuento[] = {
    {"2026-09-10", {{"BEN", 3, 6, 4, 10}, {"CAS", 1, 2, 3, 6}, {"DÍAZ", 0, 0, 1, 1}}},
    {"2027-01-07", {{"BEN", 3, 6, 4, 10}, {"CAS", 1, 2, 3, 6}, {"DÍAZ", 0, 0, 1, 1}}},
    {"2027-01-08", {{"BEN", 1, 4, 4, 10}, {"CAS", 1, 2, 3, 6}, {"DÍAZ", 0, 0, 1, 1}}},
    {"2027-04-04", {{"BEN", 1, 4, 4, 10}, {"CAS", 1, 2, 3, 6}, {"DÍAZ", 0, 0, 1, 1}}},
    {"2027-04-05", {{"BEN", 0, 0, 4, 10}, {"CAS", 1, 2, 3, 6}, {"DÍAZ", 1, 1, 1, 1}}},
    {"2027-06-22", {{"BEN", 0, 0, 4, 10}, {"CAS", 1, 2, 3, 6}, {"DÍAZ", 1, 1, 1, 1}}},
};

class RecuentoPorFecha : public RecuentoHistorial, public ::testing::WithParamInterface<CasoRecuento> {};

TEST_P(RecuentoPorFecha, CuentaElTrimestreYElCursoDeLaFecha) {
  std::vector<RecuentoProfesor> recuento;
  ASSERT_EQ(h_->Recuento(kCurso, GetParam().fecha, recuento).error, "");
  EXPECT_EQ(recuento, GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Fechas, RecuentoPorFecha, ::testing::ValuesIn(kCasosRecuento),
                         [](const auto& info) { return "fecha" + std::to_string(info.index); });

struct CursoMalo {
  CursoEscolar curso;
  const char* fecha;
  const char* mensaje;
};

const char* const kCursoMal =
    "El calendario del curso no es válido: hacen falta los inicios de los trimestres en orden y el último día del "
    "curso, después de ellos.";

const CursoMalo kCursosMalos[] = {
    {{{}, "2027-06-22"}, "2027-01-08", kCursoMal},
    {{{"2027-01-08", "2026-09-10"}, "2027-06-22"}, "2027-01-08", kCursoMal},
    {{{"2026-09-10", "2026-13-01"}, "2027-06-22"}, "2027-01-08", kCursoMal},
    {{{"2026-09-10"}, "2026-06-22"}, "2026-09-10", kCursoMal},
    {kCurso, "2027-06-23", "El 23/06/2027 no es un día del curso (del 10/09/2026 al 22/06/2027)."},
    {kCurso, "2027-02-29", "La fecha «2027-02-29» no es válida: escríbala como aaaa-mm-dd, entre 2000 y 2099."},
};

TEST_F(RecuentoHistorial, UnCalendarioMaloSeRechaza) {
  for (const CursoMalo& c : kCursosMalos) {
    std::vector<RecuentoProfesor> recuento{{"X", 1, 1, 1, 1}};
    EXPECT_EQ(h_->Recuento(c.curso, c.fecha, recuento).error, c.mensaje) << c.fecha;
    EXPECT_EQ(recuento, (std::vector<RecuentoProfesor>{{"X", 1, 1, 1, 1}}));
  }
}

}  // namespace
