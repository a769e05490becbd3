// The real palvex-guardias, started as a batch job starts it, on the shipped
// example school generated first by palvex-generar: a day proposed, then
// accepted and read back from the history by Python's sqlite3, proposed
// again unchanged (the day's own covers are not counted twice), the JSON
// read back by Python's json module, the sheet validated by html5lib, and a
// table of refusals, each one sentence and its exit status with the history
// left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/guardias/franjas.h"
#include "app/guardias/orden.h"
#include "engine/modelo.h"
#include "fixtures/archivo_escuela.h"
#include "guardias/propuestas/horas.h"
#include "guardias/propuestas/semana.h"
#include "orden_externa.h"
#include "platform/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using platform::test_support::TempFolder;
using platform::test_support::readRaw;
using platform::test_support::writeRaw;
using test_support::Ejecucion;
using test_support::Lineas;

constexpr char kHorario[] = "EJEMPLO-generado.DAT";
constexpr char kHistorial[] = "EJEMPLO-generado.guardias.sqlite";
constexpr char kFecha[] = "2027-01-12";  // a Tuesday
constexpr char kUso[] = "Use «palvex-guardias --ayuda» para ver las opciones.\n";

// What the tests need of the generated timetable: half-slots per period and
// periods per day.
struct Rejilla {
  int paso = 0, periodos = 0;
};

// The two absences of the day: MAT01 the whole day, LEN03 at four periods,
// with a reason and work left for a group.
const std::vector<std::string> kDosAusencias = {
    kHorario,  "--fecha", kFecha, "--ausente", "MAT01", "--ausente", "LEN03:1-2,5,7",
    "--motivo", "MAT01=Médico", "--tarea", "MAT01:1A=Ejercicios 3 y 4 <pág. 20>"};

class PalvexGuardiasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* archivo : {"EJEMPLO.DAT", "EJEMPLO.CFG"})
      fs::copy_file(fs::path(DATOS) / archivo, carpeta_ / archivo);
    const Ejecucion generada = test_support::EjecutaEn(PALVEX_GENERAR, carpeta_.path(), {"EJEMPLO.DAT", "--busquedas", "1"});
    ASSERT_EQ(generada.estado, 0) << generada.errores;
    ASSERT_TRUE(ReservaModelo());
    ASSERT_TRUE(fixtures::CargaArchivoHorario(carpeta_ / kHorario));
    rejilla_ = {Paso(), LeeSemanaGuardias({}).periodos};
    LiberaModelo();
  }

  Ejecucion Corre(const std::vector<std::string>& argumentos) {
    return test_support::EjecutaEn(PALVEX_GUARDIAS, carpeta_.path(), argumentos);
  }

  static std::vector<std::string> Mas(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  // The output of a Python reader on a file of the folder.
  std::vector<std::string> Python(const char* guion, const std::vector<std::string>& argumentos) {
    const Ejecucion e = test_support::EjecutaEn(PYTHON3, carpeta_.path(), Mas({guion}, argumentos));
    EXPECT_EQ(e.estado, 0) << e.salida << e.errores;
    return Lineas(e.salida);
  }

  // The JSON of a run, as Python's json module reads it back.
  std::vector<std::string> Json(const std::string& salida) {
    writeRaw(carpeta_ / "dia.json", salida);
    return Python(COMPRUEBA_GUARDIAS, {"json", "dia.json"});
  }

  // The history's covers, as the store's rows should hold the proposals read
  // back from JSON ("period periods name group subject room absent cover
  // candidates"): one cover per class, as long as the class is left alone.
  std::vector<std::string> CoberturasEsperadas(const std::vector<std::string>& json) const {
    std::vector<std::string> filas;
    for (const std::string& linea : json) {
      if (linea.starts_with("ausencia ")) continue;
      std::istringstream campos(linea);
      int periodo = 0, periodos = 0;
      std::string hora, grupo, asignatura, aula, ausente, cubre;
      campos >> periodo >> periodos >> hora >> grupo >> asignatura >> aula >> ausente >> cubre;
      filas.push_back(std::string(kFecha) + " " + std::to_string(cobertura::FranjaDePeriodo(periodo, rejilla_.paso)) +
                      " " + grupo + " " + asignatura + " " + ausente + " " +
                      std::to_string(cobertura::MediasDePeriodos(periodos, rejilla_.paso)) + " " +
                      (cubre == "-" ? "sin_cubrir -" : "propuesta " + cubre));
    }
    return filas;
  }

  // The store's covers without their line and segment, which the JSON
  // proposals' lines do not carry.
  std::vector<std::string> CoberturasGuardadas() {
    std::vector<std::string> filas;
    for (const std::string& linea : Python(LEE_GUARDIAS, {"coberturas", kHistorial})) {
      std::istringstream campos(linea);
      std::string fecha, franja, linea_, segmento, grupo, asignatura, ausente, duracion, eleccion, cubre;
      campos >> fecha >> franja >> linea_ >> segmento >> grupo >> asignatura >> ausente >> duracion >> eleccion >> cubre;
      filas.push_back(fecha + " " + franja + " " + grupo + " " + asignatura + " " + ausente + " " + duracion + " " +
                      eleccion + " " + cubre);
    }
    return filas;
  }

  TempFolder carpeta_;
  Rejilla rejilla_;
};

TEST_F(PalvexGuardiasTest, ProponeAceptaYAlProponerDeNuevoNoCuentaDosVecesLoSuyo) {
  const Ejecucion propuesta = Corre(Mas(kDosAusencias, {"--json"}));
  ASSERT_EQ(propuesta.estado, kGuardiasHechas) << propuesta.errores;
  EXPECT_EQ(propuesta.errores, "");
  EXPECT_FALSE(fs::exists(carpeta_ / kHistorial)) << "proposing alone creates no history";
  const std::vector<std::string> json = Json(propuesta.salida);

  const Ejecucion aceptada = Corre(Mas(kDosAusencias, {"--aceptar"}));
  ASSERT_EQ(aceptada.estado, kGuardiasHechas) << aceptada.errores;
  std::vector<std::string> lineas = Lineas(aceptada.salida);
  ASSERT_FALSE(lineas.empty());
  const std::string resumen = lineas.back();
  lineas.pop_back();
  const std::vector<std::string> esperadas = CoberturasEsperadas(json);
  ASSERT_EQ(lineas.size(), esperadas.size());
  EXPECT_EQ(resumen, "Guardado el 12/01/2027 en «" + std::string(kHistorial) + "» (" +
                         std::to_string(esperadas.size()) + " horas, revisión 1).");

  EXPECT_EQ(CoberturasGuardadas(), esperadas);
  std::string franjasLen03;
  for (const int f : cobertura::FranjasDePeriodos({1, 2, 5, 7}, rejilla_.paso))
    franjasLen03 += (franjasLen03.empty() ? "" : ",") + std::to_string(f);
  EXPECT_EQ(Python(LEE_GUARDIAS, {"ausencias", kHistorial}),
            (std::vector<std::string>{"2027-01-12 LEN03 " + franjasLen03 + " ", "2027-01-12 MAT01 entero Médico"}));
  EXPECT_EQ(Python(LEE_GUARDIAS, {"tareas", kHistorial}),
            std::vector<std::string>{"2027-01-12 MAT01 1A Ejercicios 3 y 4 <pág. 20>"});
  EXPECT_EQ(Python(LEE_GUARDIAS, {"dias", kHistorial}), std::vector<std::string>{"2027-01-12 1"});

  // The day proposed again, its covers now stored: the same proposals and
  // reasons, word for word.
  const Ejecucion otraVez = Corre(Mas(kDosAusencias, {"--json"}));
  ASSERT_EQ(otraVez.estado, kGuardiasHechas) << otraVez.errores;
  EXPECT_EQ(Json(otraVez.salida), json);
  EXPECT_EQ(otraVez.salida.substr(otraVez.salida.find("\"ausencias\"")),
            propuesta.salida.substr(propuesta.salida.find("\"ausencias\"")));
}

TEST_F(PalvexGuardiasTest, ElJsonDiceCadaSesionYCadaAusencia) {
  const Ejecucion e = Corre(Mas(kDosAusencias, {"--json"}));
  ASSERT_EQ(e.estado, kGuardiasHechas) << e.errores;
  const Ejecucion texto = Corre(kDosAusencias);
  ASSERT_EQ(texto.estado, kGuardiasHechas) << texto.errores;
  const std::vector<std::string> json = Json(e.salida);
  const std::vector<std::string> lineas = Lineas(texto.salida);
  // One class per line of the text output, in the same order, named by
  // its periods (this timetable has no clock times), and the two absences
  // at the end.
  ASSERT_EQ(json.size(), lineas.size() + 2);
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    std::istringstream campos(json[i]);
    int periodo = 0, periodos = 0;
    std::string hora, grupo, asignatura, aula, ausente, cubre;
    campos >> periodo >> periodos >> hora >> grupo >> asignatura >> aula >> ausente >> cubre;
    EXPECT_EQ(hora, periodos == 1 ? Ordinal(periodo) : Ordinal(periodo) + "–" + Ordinal(periodo + periodos - 1));
    const std::string inicio = hora + "  " + grupo + "  " + asignatura + "  " + (aula == "-" ? "—" : aula) +
                               "  ausente " + ausente + "  →  " + (cubre == "-" ? "sin cubrir" : cubre) + "  (";
    EXPECT_TRUE(lineas[i].starts_with(inicio)) << lineas[i] << "\n" << inicio;
  }
  EXPECT_EQ(json[json.size() - 2], "ausencia MAT01 entero Médico");
  EXPECT_EQ(json.back(), "ausencia LEN03 1,2,5,7 ");
}

TEST_F(PalvexGuardiasTest, LaHojaDelDiaEsHtml5ValidoConCadaSesion) {
  const Ejecucion json = Corre(Mas(kDosAusencias, {"--json"}));
  ASSERT_EQ(json.estado, kGuardiasHechas);
  writeRaw(carpeta_ / "dia.json", json.salida);
  const Ejecucion e = Corre(Mas(kDosAusencias, {"--hoja", "hojas"}));
  ASSERT_EQ(e.estado, kGuardiasHechas) << e.errores;
  EXPECT_TRUE(e.salida.ends_with("hoja=\"hojas/guardias-2027-01-12.html\"\n")) << e.salida;
  const std::vector<std::string> comprobado =
      Python(COMPRUEBA_GUARDIAS, {"hoja", "hojas/guardias-2027-01-12.html", "dia.json"});
  ASSERT_EQ(comprobado.size(), 1u);
  EXPECT_EQ(comprobado[0], "filas " + std::to_string(Json(json.salida).size() - 2));
  // The work left is escaped, never taken for markup.
  EXPECT_NE(readRaw(carpeta_ / "hojas/guardias-2027-01-12.html").find("Ejercicios 3 y 4 &lt;pág. 20&gt;"),
            std::string::npos);
}

TEST_F(PalvexGuardiasTest, UnaHojaQueNoSePuedeEscribirSale3YElDiaAceptadoQueda) {
  writeRaw(carpeta_ / "ocupado", "un archivo, no una carpeta");
  const Ejecucion e = Corre(Mas(kDosAusencias, {"--aceptar", "--hoja", "ocupado"}));
  EXPECT_EQ(e.estado, kGuardiasSinEscribir);
  EXPECT_TRUE(e.errores.starts_with("palvex-guardias: ")) << e.errores;
  EXPECT_TRUE(e.errores.ends_with(" El día sí quedó guardado en el historial.\n")) << e.errores;
  EXPECT_EQ(Python(LEE_GUARDIAS, {"dias", kHistorial}), std::vector<std::string>{"2027-01-12 1"});
}

// A refusal: the arguments after the timetable, the one sentence, the exit
// status.
struct Rechazo {
  std::vector<std::string> argumentos;
  std::string mensaje;
  int estado;
  bool uso;  // a command-line error, followed by the pointer to --ayuda
};

std::vector<Rechazo> Rechazos(const Rejilla& r) {
  const std::string fuera = std::to_string(r.periodos + 1);
  return {
      {{"--ausente", "MAT01"}, "Falta la fecha del día: --fecha AAAA-MM-DD.", kGuardiasEntradaMala, true},
      {{"--fecha", "2027-02-30", "--ausente", "MAT01"},
       "--fecha espera una fecha (2027-01-12 o 12/01/2027), no «2027-02-30».", kGuardiasEntradaMala, true},
      {{"--fecha", "mañana", "--ausente", "MAT01"}, "--fecha espera una fecha (2027-01-12 o 12/01/2027), no «mañana».",
       kGuardiasEntradaMala, true},
      {{"--fecha", kFecha}, "Falta al menos un profesor ausente: --ausente PROFESOR.", kGuardiasEntradaMala, true},
      {{"--fecha", kFecha, "--ausente", "MAT01:3-1"},
       "--ausente «MAT01:3-1»: las horas se escriben como 3, 1-3 o 2,4, contando desde la 1.", kGuardiasEntradaMala,
       true},
      {{"--fecha", kFecha, "--ausente", "MAT01:0"},
       "--ausente «MAT01:0»: las horas se escriben como 3, 1-3 o 2,4, contando desde la 1.", kGuardiasEntradaMala, true},
      {{"--fecha", kFecha, "--ausente", "MAT01", "--motivo", "LEN03=Curso"},
       "--motivo habla de «LEN03», que no figura como ausente (--ausente LEN03).", kGuardiasEntradaMala, true},
      {{"--fecha", kFecha, "--ausente", "MAT01", "--proponer", "--aceptar"},
       "--proponer y --aceptar no van juntas: elija una.", kGuardiasEntradaMala, true},
      {{"--fecha", "2027-01-16", "--ausente", "MAT01", "--aceptar"},
       "El 2027-01-16 es sábado, y el horario no tiene ese día.", kGuardiasEntradaMala, false},
      {{"--fecha", kFecha, "--ausente", "NADIE", "--aceptar"}, "No hay ningún profesor «NADIE» en el horario.",
       kGuardiasEntradaMala, false},
      {{"--fecha", kFecha, "--ausente", "MAT01:2," + fuera, "--aceptar"},
       "La ausencia de «MAT01» pide la hora " + fuera + ", y el día tiene de la 1 a la " +
           std::to_string(r.periodos) + ".",
       kGuardiasEntradaMala, false},
      {{"--fecha", kFecha, "--ausente", "MAT01", "--ausente", "MAT01:2", "--aceptar"},
       "«MAT01» figura dos veces entre las ausencias del día.", kGuardiasEntradaMala, false},
      // Values the history would refuse are refused before anything is read or written.
      {{"--fecha", "2150-01-13", "--ausente", "MAT01", "--aceptar"},
       "La fecha «2150-01-13» no es válida: escríbala como aaaa-mm-dd, entre 2000 y 2099.", kGuardiasEntradaMala,
       false},
      {{"--fecha", kFecha, "--ausente", "MAT01", "--motivo", "MAT01=" + std::string(201, 'x'), "--aceptar"},
       "El motivo de la ausencia de MAT01 es demasiado largo: caben como mucho 200 caracteres.", kGuardiasEntradaMala,
       false},
  };
}

// Each refusal twice: with no history (none is created) and with a day
// already accepted (the file's bytes stay as they were).
TEST_F(PalvexGuardiasTest, CadaValorMaloSeRechazaSinEscribirNada) {
  for (const Rechazo& r : Rechazos(rejilla_)) {
    SCOPED_TRACE(r.mensaje);
    const std::string esperado = "palvex-guardias: " + r.mensaje + "\n" + (r.uso ? kUso : "");
    const Ejecucion sin = Corre(Mas({kHorario}, r.argumentos));
    EXPECT_EQ(sin.estado, r.estado);
    EXPECT_EQ(sin.errores, esperado);
    EXPECT_EQ(sin.salida, "");
    EXPECT_FALSE(fs::exists(carpeta_ / kHistorial));
  }
  ASSERT_EQ(Corre(Mas(kDosAusencias, {"--aceptar"})).estado, kGuardiasHechas);
  const std::string antes = readRaw(carpeta_ / kHistorial);
  for (const Rechazo& r : Rechazos(rejilla_)) {
    SCOPED_TRACE(r.mensaje);
    const Ejecucion con = Corre(Mas({kHorario}, r.argumentos));
    EXPECT_EQ(con.estado, r.estado);
    EXPECT_EQ(con.errores, "palvex-guardias: " + r.mensaje + "\n" + (r.uso ? kUso : ""));
    EXPECT_EQ(readRaw(carpeta_ / kHistorial), antes);
  }
}

TEST_F(PalvexGuardiasTest, UnHorarioSinGenerarOUnHistorialMaloSeRechazan) {
  const std::vector<std::string> dia = {"--fecha", kFecha, "--ausente", "MAT01", "--aceptar"};
  const Ejecucion sinGenerar = Corre(Mas({"EJEMPLO.DAT"}, dia));
  EXPECT_EQ(sinGenerar.estado, kGuardiasEntradaMala);
  EXPECT_EQ(sinGenerar.errores,
            "palvex-guardias: El horario no tiene ninguna sesión colocada: genérelo antes de proponer guardias.\n");
  EXPECT_FALSE(fs::exists(carpeta_ / "EJEMPLO.guardias.sqlite"));

  const std::string basura = "esto no es una base de datos SQLite, sino texto";
  writeRaw(carpeta_ / kHistorial, basura);
  const Ejecucion danado = Corre(Mas({kHorario}, dia));
  EXPECT_EQ(danado.estado, kGuardiasEntradaMala);
  EXPECT_TRUE(danado.errores.starts_with("palvex-guardias: ")) << danado.errores;
  EXPECT_EQ(readRaw(carpeta_ / kHistorial), basura);

  // A history of a newer version of the program.
  fs::remove(carpeta_ / kHistorial);
  ASSERT_EQ(Corre(Mas({kHorario}, dia)).estado, kGuardiasHechas);
  const Ejecucion sube = test_support::EjecutaEn(
      PYTHON3, carpeta_.path(),
      {"-c", "import sqlite3; c = sqlite3.connect('" + std::string(kHistorial) +
                 "'); c.execute('PRAGMA journal_mode=DELETE'); c.execute('PRAGMA user_version=99'); c.commit(); c.close()"});
  ASSERT_EQ(sube.estado, 0) << sube.errores;
  const std::string nueva = readRaw(carpeta_ / kHistorial);
  const Ejecucion nuevo = Corre(Mas({kHorario}, dia));
  EXPECT_EQ(nuevo.estado, kGuardiasEntradaMala);
  EXPECT_TRUE(nuevo.errores.starts_with("palvex-guardias: ")) << nuevo.errores;
  EXPECT_EQ(std::count(nuevo.errores.begin(), nuevo.errores.end(), '\n'), 1) << nuevo.errores;
  EXPECT_EQ(readRaw(carpeta_ / kHistorial), nueva);
}

TEST_F(PalvexGuardiasTest, LaAyudaSaleConCero) {
  const Ejecucion e = Corre({"--ayuda"});
  EXPECT_EQ(e.estado, kGuardiasHechas);
  EXPECT_TRUE(e.salida.starts_with("Uso: palvex-guardias ARCHIVO.DAT --fecha AAAA-MM-DD")) << e.salida;
  EXPECT_EQ(e.errores, "");
}

}  // namespace
