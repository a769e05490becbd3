// The cover history's table on a hand-made week and history: the term and
// year windows and their school days, covers counted by length, the ratio
// and its absence without guard periods, a teacher who left the timetable;
// and the CSV and .xlsx exports read back by Python's csv module and by
// openpyxl, every row and figure equal to the table's.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/guardias/exporta_curso.h"
#include "app/guardias/tabla_curso.h"
#include "platform/tempfolder.h"

namespace {

using namespace cobertura;
using platform::test_support::TempFolder;

constexpr int kHoras = 2;   // half-slots per period in whole-hour mode
constexpr int kMedias = 1;  // in half-hour mode
const guardias::CursoEscolar kCurso{{"2026-09-01", "2027-01-07", "2027-04-01"}, "2027-08-31"};

// Five days of six periods. ANA is on guard on Monday at the 1st period and
// on Wednesday at the 1st and 2nd; BEA on Tuesday at the 4th; DAN on Friday
// at the 1st; CIR and FER only teach.
SemanaGuardias Semana() {
  SemanaGuardias s;
  s.dias = 5;
  s.periodos = 6;
  s.profes = {"ANA", "BEA", "CIR", "DAN", "FER"};
  s.ocupacion.assign(s.profes.size(), std::vector<Ocupacion>(30, Ocupacion::Libre));
  const auto pon = [&](int profe, int dia, int periodo, Ocupacion o) {
    s.ocupacion[static_cast<std::size_t>(profe)][static_cast<std::size_t>(dia * s.periodos + periodo)] = o;
  };
  pon(0, 0, 0, Ocupacion::Guardia);
  pon(0, 2, 0, Ocupacion::Guardia);
  pon(0, 2, 1, Ocupacion::Guardia);
  pon(0, 1, 0, Ocupacion::Clase);
  pon(1, 1, 3, Ocupacion::Guardia);
  pon(2, 0, 0, Ocupacion::Clase);
  pon(3, 4, 0, Ocupacion::Guardia);
  pon(4, 3, 2, Ocupacion::Clase);
  return s;
}

// ANA covered a two-period session and one of one this term, and two more
// before; CIR, with no guard duty, covered half an hour; ELI, gone from the
// timetable, covered two periods last term.
const std::vector<guardias::RecuentoProfesor> kRecuento{
    {"ANA", 2, 6, 4, 10},
    {"CIR", 1, 1, 1, 1},
    {"ELI", 0, 0, 2, 4},
};

struct Guardias {
  int trimestre, curso;
};

TEST(TablaCurso, LasGuardiasSonLasDeCadaDiaPorLosDiasLectivosHastaLaFecha) {
  const struct {
    const char* fecha;
    int trimestre, diasTrimestre, diasCurso;
    Guardias ana, bea, dan;
  } casos[] = {
      // The course's first day, a Tuesday.
      {"2026-09-01", 1, 1, 1, {0, 0}, {1, 1}, {0, 0}},
      {"2026-09-07", 1, 5, 5, {3, 3}, {1, 1}, {1, 1}},
      // The first term's last day, and the second's first: the term starts afresh.
      {"2027-01-06", 1, 92, 92, {56, 56}, {19, 19}, {18, 18}},
      {"2027-01-07", 2, 1, 93, {0, 56}, {0, 19}, {0, 18}},
      // A Saturday counts no school day.
      {"2027-01-09", 2, 2, 94, {0, 56}, {0, 19}, {1, 19}},
      {"2027-08-31", 3, 109, 261, {64, 156}, {22, 53}, {22, 52}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fecha);
    const TablaCurso t = CalculaTablaCurso(Semana(), {}, kCurso, c.fecha, kHoras);
    EXPECT_EQ(t.trimestre, c.trimestre);
    EXPECT_EQ(t.diasTrimestre, c.diasTrimestre);
    EXPECT_EQ(t.diasCurso, c.diasCurso);
    // Without history, only the teachers on guard are listed.
    ASSERT_EQ(t.filas.size(), 3u);
    const Guardias esperadas[] = {c.ana, c.bea, c.dan};
    const char* nombres[] = {"ANA", "BEA", "DAN"};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(t.filas[i], (FilaCurso{nombres[i], true, 0, esperadas[i].trimestre, 0, esperadas[i].curso}));
    }
  }
}

TEST(TablaCurso, LasVentanasSonLasDelTrimestreYElCursoDeLaFecha) {
  const TablaCurso t = CalculaTablaCurso(Semana(), {}, kCurso, "2027-02-15", kHoras);
  EXPECT_EQ(t.ventanas.desdeTrimestre, "2027-01-07");
  EXPECT_EQ(t.ventanas.hastaTrimestre, "2027-03-31");
  EXPECT_EQ(t.ventanas.desdeCurso, "2026-09-01");
  EXPECT_EQ(t.ventanas.hastaCurso, "2027-08-31");
  EXPECT_EQ(ResumenTablaCurso(t),
            "2.º trimestre: del 07/01/2027 al 31/03/2027, 28 días lectivos hasta la fecha; curso: desde el "
            "01/09/2026, 120 días lectivos.");
  EXPECT_EQ(TituloTablaCurso(t), "Historial de guardias a 15/02/2027");
}

TEST(TablaCurso, LasCubiertasCuentanPorDuracionYLaProporcionFaltaSinGuardias) {
  const TablaCurso t = CalculaTablaCurso(Semana(), kRecuento, kCurso, "2026-09-07", kHoras);
  const std::vector<FilaCurso> esperadas{
      {"ANA", true, 3, 3, 5, 3},
      {"BEA", true, 0, 1, 0, 1},
      {"CIR", true, 0.5, 0, 0.5, 0},
      {"DAN", true, 0, 1, 0, 1},
      {"ELI", false, 0, 0, 2, 0},
  };
  EXPECT_EQ(t.filas, esperadas);
  const std::vector<std::vector<std::string>> textos{
      {"ANA", "3", "3", "1,00", "5", "3", "1,67", ""},
      {"BEA", "0", "1", "0,00", "0", "1", "0,00", ""},
      {"CIR", "0,5", "0", "—", "0,5", "0", "—", ""},
      {"DAN", "0", "1", "0,00", "0", "1", "0,00", ""},
      {"ELI", "0", "0", "—", "2", "0", "—", "Ya no está en el horario"},
  };
  for (std::size_t f = 0; f < textos.size(); ++f)
    for (int c = 0; c < kColumnasCurso; ++c)
      EXPECT_EQ(TextoCelda(t.filas[f], static_cast<ColumnaCurso>(c)), textos[f][static_cast<std::size_t>(c)])
          << f << "," << c;
  EXPECT_FALSE(ValorCelda(t.filas[2], ColumnaCurso::ProporcionCurso).has_value());
  EXPECT_DOUBLE_EQ(*ValorCelda(t.filas[0], ColumnaCurso::ProporcionCurso), 5.0 / 3);
}

TEST(TablaCurso, ElCalendarioCortadoEnLaFechaCuentaHastaElla) {
  const struct {
    const char* fecha;
    guardias::CursoEscolar cortado;
  } casos[] = {
      {"2026-09-01", {{"2026-09-01"}, "2026-09-01"}},
      {"2027-01-06", {{"2026-09-01"}, "2027-01-06"}},
      {"2027-01-07", {{"2026-09-01", "2027-01-07"}, "2027-01-07"}},
      {"2027-08-31", {{"2026-09-01", "2027-01-07", "2027-04-01"}, "2027-08-31"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fecha);
    const guardias::CursoEscolar cortado = CursoHastaFecha(kCurso, c.fecha);
    EXPECT_EQ(cortado.iniciosTrimestre, c.cortado.iniciosTrimestre);
    EXPECT_EQ(cortado.fin, c.cortado.fin);
    // The term of the date starts where it did, and ends on the date.
    EXPECT_EQ(guardias::ProblemaCurso(cortado, c.fecha), "");
    const guardias::VentanasCurso completo = guardias::VentanasDe(kCurso, c.fecha);
    const guardias::VentanasCurso hasta = guardias::VentanasDe(cortado, c.fecha);
    EXPECT_EQ(hasta.desdeTrimestre, completo.desdeTrimestre);
    EXPECT_EQ(hasta.desdeCurso, completo.desdeCurso);
    EXPECT_EQ(hasta.hastaTrimestre, c.fecha);
    EXPECT_EQ(hasta.hastaCurso, c.fecha);
  }
}

TEST(TablaCurso, EnMediasHorasCadaMediaHoraEsUnPeriodo) {
  const TablaCurso t = CalculaTablaCurso(Semana(), kRecuento, kCurso, "2026-09-07", kMedias);
  ASSERT_EQ(t.filas.size(), 5u);
  EXPECT_EQ(t.filas[0].cubiertasTrimestre, 6);
  EXPECT_EQ(t.filas[0].cubiertasCurso, 10);
  EXPECT_EQ(t.filas[2].cubiertasTrimestre, 1);
}

TEST(TablaCurso, LosDiasDeCadaDiaDeLaSemanaCuentanAmbosExtremos) {
  EXPECT_EQ(DiasPorDiaSemana("2027-01-11", "2027-01-11"), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(DiasPorDiaSemana("2027-01-11", "2027-01-24"), (std::vector<int>{2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(DiasPorDiaSemana("2027-01-12", "2027-01-11"), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
}

// What lee_tabla_curso.py prints of a file.
std::string Lectura(const char* formato, const std::filesystem::path& ruta) {
  const std::string orden = std::string(PYTHON3) + " " + LEE_TABLA_CURSO + " " + formato + " '" + ruta.string() + "'";
  std::string salida;
  FILE* tubo = ::popen(orden.c_str(), "r");
  if (tubo == nullptr) return salida;
  char trozo[4096];
  for (std::size_t n; (n = std::fread(trozo, 1, sizeof trozo, tubo)) > 0;) salida.append(trozo, n);
  EXPECT_EQ(::pclose(tubo), 0) << salida;
  return salida;
}

std::string Junta(const std::vector<std::string>& campos) {
  std::string linea;
  for (std::size_t i = 0; i < campos.size(); ++i) linea += (i ? "\t" : "") + campos[i];
  return linea + "\n";
}

std::vector<std::string> Cabeceras() {
  std::vector<std::string> campos;
  for (int c = 0; c < kColumnasCurso; ++c) campos.push_back(TituloColumna(static_cast<ColumnaCurso>(c)));
  return campos;
}

// A teacher's abbreviation with the separator and a quote in it, as a CSV
// field must survive them.
TablaCurso TablaDePrueba() {
  std::vector<guardias::RecuentoProfesor> recuento = kRecuento;
  recuento.push_back({"Ñ;\"O\"", 1, 2, 1, 2});
  return CalculaTablaCurso(Semana(), recuento, kCurso, "2026-09-07", kHoras);
}

TEST(ExportaCurso, ElCsvSeLeeConLasMismasFilasYTextosQueLaTabla) {
  const TablaCurso t = TablaDePrueba();
  TempFolder carpeta;
  const auto ruta = carpeta / "historial.csv";
  ASSERT_EQ(EscribeCsvTablaCurso(t, ruta), "");
  std::string esperada = "bom\n" + Junta(Cabeceras());
  for (const FilaCurso& f : t.filas) {
    std::vector<std::string> campos;
    for (int c = 0; c < kColumnasCurso; ++c) campos.push_back(TextoCelda(f, static_cast<ColumnaCurso>(c)));
    esperada += Junta(campos);
  }
  EXPECT_EQ(Lectura("csv", ruta), esperada);
  EXPECT_NE(esperada.find("Ñ;\"O\"\t1\t0\t—\t1\t0\t—\tYa no está en el horario\n"), std::string::npos);
}

std::string CeldaXlsx(const FilaCurso& f, ColumnaCurso c) {
  const std::optional<double> v = ValorCelda(f, c);
  if (!v) {
    const std::string texto = TextoCelda(f, c);
    return texto.empty() ? "-" : "t:" + texto;
  }
  char numero[64];
  std::snprintf(numero, sizeof numero, "n:%.6f", *v);
  const bool proporcion = c == ColumnaCurso::ProporcionTrimestre || c == ColumnaCurso::ProporcionCurso;
  return std::string(numero) + (proporcion ? "@0.00" : "");
}

TEST(ExportaCurso, ElLibroSeLeeConLasMismasFilasYCifrasQueLaTabla) {
  const TablaCurso t = TablaDePrueba();
  TempFolder carpeta;
  const auto ruta = carpeta / "historial.xlsx";
  ASSERT_EQ(EscribeXlsxTablaCurso(t, ruta), "");
  std::string esperada = "Guardias\n";
  esperada += Junta({"t:" + TituloTablaCurso(t), "-", "-", "-", "-", "-", "-", "-"});
  esperada += Junta({"t:" + ResumenTablaCurso(t), "-", "-", "-", "-", "-", "-", "-"});
  esperada += Junta({"-", "-", "-", "-", "-", "-", "-", "-"});
  std::vector<std::string> cabeceras;
  for (const std::string& c : Cabeceras()) cabeceras.push_back("t:" + c);
  esperada += Junta(cabeceras);
  for (const FilaCurso& f : t.filas) {
    std::vector<std::string> celdas;
    for (int c = 0; c < kColumnasCurso; ++c) celdas.push_back(CeldaXlsx(f, static_cast<ColumnaCurso>(c)));
    esperada += Junta(celdas);
  }
  EXPECT_EQ(Lectura("xlsx", ruta), esperada);
}

TEST(ExportaCurso, UnaCarpetaQueNoExisteNoSeEscribeYLoDice) {
  const TablaCurso t = TablaDePrueba();
  TempFolder carpeta;
  const auto ruta = carpeta / "no-existe" / "historial.xlsx";
  EXPECT_EQ(EscribeXlsxTablaCurso(t, ruta), "No se pudo escribir el archivo " + ruta.string() + ".");
  EXPECT_EQ(EscribeCsvTablaCurso(t, ruta.parent_path() / "h.csv"),
            "No se pudo escribir el archivo " + (ruta.parent_path() / "h.csv").string() + ".");
  EXPECT_FALSE(std::filesystem::exists(ruta.parent_path()));
}

}  // namespace
