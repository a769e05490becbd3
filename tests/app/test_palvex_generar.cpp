// The real palvex-generar, started as a batch user starts it, in a folder of
// its own: its exit status and messages on bad input (a table of cases),
// a run on the small example school that comes back whole and clean, each
// way of choosing the strategy (a table), the default strategy finishing a
// tight school that "PonerTodas" leaves short, the
// input left as it was, the winning seed that gives the same file alone,
// the input written only when --salida names it, and a school that cannot
// be completed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/cadenas.h"
#include "engine/calidad_horario.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/preferencias.h"
#include "engine/anillos.h"
#include "engine/disponibilidad.h"
#include "engine/sesiones_horario.h"
#include "orden_externa.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/catalogo.h"
#include "fixtures/escuelas.h"
#include "fixtures/verificador.h"
#include "generation/bucles.h"
#include "generation/completar_busquedas.h"
#include "generation/mejorar.h"
#include "generation/pesos_mejorar.h"
#include "generation/protocolo.h"
#include "generation/tablas_generador.h"
#include "platform/tempfolder.h"
#include "shell/config/configuracion.h"
#include "platform/ui/recordingui.h"

namespace {

namespace fs = std::filesystem;
using platform::test_support::readRaw;
using platform::test_support::TempFolder;
using platform::test_support::writeRaw;

constexpr char kEscuela[] = "ESCUELA.DAT";
constexpr char kGenerado[] = "ESCUELA-generado.DAT";
constexpr char kAjustada[] = "AJUSTADA.DAT";
constexpr char kCorta[] = "CORTA.DAT";  // what "PonerTodas" leaves of AJUSTADA.DAT
constexpr char kLimite[] = "60";
constexpr int kCompleto = 0, kIncompleto = 1, kEntradaMala = 2;
constexpr char kUso[] = "Use «palvex-generar --ayuda» para ver las opciones.";

using test_support::Ejecucion;

Ejecucion Ejecuta(const fs::path& carpeta, const std::vector<std::string>& argumentos) {
  return test_support::EjecutaEn(PALVEX_GENERAR, carpeta, argumentos);
}

constexpr std::uintmax_t kDiezGiB = std::uintmax_t{10} << 30;

// The files of a folder, by name, with their bytes; what is no regular file
// by what it is, and a file too large to read by its size.
std::vector<std::pair<std::string, std::string>> Contenido(const fs::path& carpeta) {
  std::vector<std::pair<std::string, std::string>> archivos;
  for (const fs::directory_entry& e : fs::directory_iterator(carpeta)) {
    std::string que;
    if (e.is_symlink())
      que = "<enlace a " + fs::read_symlink(e.path()).string() + ">";
    else if (e.is_directory())
      que = "<carpeta>";
    else if (!e.is_regular_file())
      que = "<otro>";
    else if (e.file_size() >= kDiezGiB)
      que = "<" + std::to_string(e.file_size()) + " bytes>";
    else
      que = readRaw(e.path());
    archivos.emplace_back(e.path().filename().string(), std::move(que));
  }
  std::sort(archivos.begin(), archivos.end());
  return archivos;
}

// The last line of a text, with its end.
std::string UltimaLinea(const std::string& texto) {
  const std::size_t fin = texto.size() < 2 ? std::string::npos : texto.rfind('\n', texto.size() - 2);
  return fin == std::string::npos ? texto : texto.substr(fin + 1);
}

// The summary line, its parts.
struct Resumen {
  int colocadas = -1, sesiones = -1;
  std::string fase, fin;
  std::uint64_t semilla = 0;
  int busquedas = 0;
  std::string estrategia;
  std::string salida;
  CalidadHorario calidad;  // the teacher rows stay empty: the line has none
  // With --mejorar: its steps and the figures it started from.
  long long pasosMejora = -1;
  std::optional<CalidadHorario> antes;
};

// The quality fields in the order of the line's groups; the wishes' fields
// follow in a group of their own, present only when some wish is in force.
using CampoCalidad = int CalidadHorario::*;
constexpr CampoCalidad kCamposCalidad[] = {
    &CalidadHorario::huecosProfes, &CalidadHorario::umbralHuecos,   &CalidadHorario::profesSobreUmbral,
    &CalidadHorario::profesConClase, &CalidadHorario::huecosGrupos, &CalidadHorario::repeticionesDia,
    &CalidadHorario::diasUnaClase,  &CalidadHorario::ultimaHora,    &CalidadHorario::horasNoPreferidas,
    &CalidadHorario::horasProhibidas};
constexpr CampoCalidad kCamposDeseos[] = {
    &CalidadHorario::sesionesMismoDia,      &CalidadHorario::penalizacionReparto,
    &CalidadHorario::profesSobreDeseoSemana, &CalidadHorario::profesSobreDeseoDia,
    &CalidadHorario::penalizacionHuecos,    &CalidadHorario::deseosHuecosIncumplidos};

CalidadHorario LeeCalidad(const std::smatch& m, std::size_t primero) {
  CalidadHorario c;
  std::size_t k = primero;
  for (const CampoCalidad campo : kCamposCalidad) c.*campo = std::stoi(m[k++]);
  c.conDeseos = m[k++].matched;
  if (c.conDeseos)
    for (const CampoCalidad campo : kCamposDeseos) c.*campo = std::stoi(m[k++]);
  return c;
}

// The quality fields, each name after the prefix, then the wishes' group.
std::string CamposCalidad(const std::string& prefijo) {
  return prefijo + "huecos_profes=(\\d+) " + prefijo + "profes_con_mas_de_(\\d+)=(\\d+)/(\\d+) " + prefijo +
         "huecos_grupos=(\\d+) " + prefijo + "repeticiones_dia=(\\d+) " + prefijo + "dias_una_clase=(\\d+) " +
         prefijo + "ultima_hora=(\\d+) " + prefijo + "horas_no_preferidas=(\\d+) " + prefijo +
         "horas_prohibidas=(\\d+)( " + prefijo + "sesiones_mismo_dia=(\\d+) " + prefijo + "penalizacion_reparto=(\\d+) " +
         prefijo + "profes_sobre_deseo_semana=(\\d+) " + prefijo + "profes_sobre_deseo_dia=(\\d+) " + prefijo +
         "penalizacion_huecos=(\\d+) " + prefijo + "deseos_huecos_incumplidos=(\\d+))?";
}

std::optional<Resumen> LeeResumen(const std::string& linea) {
  static const std::regex kLinea(
      "colocadas=(\\d+)/(\\d+) fase=\"([^\"]*)\" fin=(\\w+) segundos=\\d+\\.\\d\\d semilla=(\\d+) "
      "busquedas=(\\d+) estrategia=([\\w:]+) salida=\"([^\"]*)\" " +
      CamposCalidad("") + "(?: mejora_segundos=[0-9.e+]+ mejora_pasos=(\\d+) " + CamposCalidad("antes_") + ")?\n");
  // Each quality block: its ten fields, the wishes' group and their six.
  constexpr std::size_t kPrimerCampoCalidad = 9, kPasosMejora = 26, kPrimerCampoAntes = 27;
  std::smatch m;
  if (!std::regex_match(linea, m, kLinea)) return std::nullopt;
  Resumen r{std::stoi(m[1]), std::stoi(m[2]), m[3], m[4], std::stoull(m[5]), std::stoi(m[6]), m[7], m[8],
            LeeCalidad(m, kPrimerCampoCalidad), -1, std::nullopt};
  if (m[kPasosMejora].matched) {
    r.pasosMejora = std::stoll(m[kPasosMejora]);
    r.antes = LeeCalidad(m, kPrimerCampoAntes);
  }
  return r;
}

// The figures the summary line holds: all but the teacher rows.
CalidadHorario SinFilas(CalidadHorario c) {
  c.profes.clear();
  return c;
}

class PalvexGenerarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReservaModelo());
    InstalaTablasGenerador();
    ASSERT_TRUE(fixtures::EscribeEscuela(fixtures::Escuela::Pequena, carpeta_ / kEscuela));
    escuela_ = readRaw(carpeta_ / kEscuela);
  }
  void TearDown() override {
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    LiberaModelo();
    gPesosMejorar = PesosMejorar{};  // a timetable read may have set them
  }

  // Reads a timetable the command wrote as the program would open it.
  void Lee(const fs::path& archivo) {
    ASSERT_TRUE(fixtures::CargaArchivoHorario(archivo)) << archivo;
    ASSERT_TRUE(ui_.messages().empty());
  }

  // A tight synthetic school (kAjustada) and what "PonerTodas" with the third
  // seed leaves of it (kCorta): that run's summary.
  Resumen EscribeAjustadaYCorta() {
    const std::optional<fixtures::EscuelaConNombre> ajustada = fixtures::EscuelaDelCatalogo("Sintetica250Ajustada");
    EXPECT_TRUE(ajustada.has_value());
    if (!ajustada) return {};
    EXPECT_TRUE(fixtures::EscribeEscuela(*ajustada, carpeta_ / kAjustada));
    return Corre({kAjustada, "--estrategia", "PonerTodas", "--busquedas", "1", "--semilla", "3", "--limite",
                  kLimite, "--salida", kCorta},
                 kIncompleto);
  }

  // Every session of the file placed and the checker clean.
  void EsperaCompleto(const fs::path& archivo, int sesiones) {
    Lee(archivo);
    EXPECT_EQ(CuentaSesionesHorario(), (SesionesHorario{sesiones, 0}));
    const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
    EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
  }

  Resumen Corre(const std::vector<std::string>& argumentos, int estado) {
    const Ejecucion e = Ejecuta(carpeta_.path(), argumentos);
    EXPECT_EQ(e.estado, estado) << e.errores;
    const std::optional<Resumen> r = LeeResumen(e.salida);
    EXPECT_TRUE(r.has_value()) << "stdout: " << e.salida << "\nstderr: " << e.errores;
    return r.value_or(Resumen{});
  }

  TempFolder carpeta_;
  std::string escuela_;
  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
};

// ---- bad input ----

// A bad command line, input or output: exit status 2, nothing on stdout,
// each problem said once, in the command's words with the program's reason,
// and the folder exactly as it was. Every numeric option is checked for a
// value the search could not take (a limit beyond the cap, a number past
// what its type holds).
struct CasoMalo {
  const char* nombre;
  std::vector<std::string> argumentos;
  std::vector<std::string> lineas;  // the whole of stderr, line by line
};

void PrintTo(const CasoMalo& c, std::ostream* os) { *os << c.nombre; }

std::string Limite(const char* valor) {
  return std::string("palvex-generar: --limite espera un número de segundos mayor que 0 y no mayor que 604800 (una "
                     "semana), no «") +
         valor + "».";
}

std::string NoSeLee(const char* archivo, const char* motivo) {
  return std::string("palvex-generar: «") + archivo + "» no es un archivo de horario que se pueda leer. " + motivo;
}

std::string NoSeEscribe(const char* archivo, const char* motivo) {
  return std::string("palvex-generar: no se puede escribir la salida «") + archivo + "»; no se genera nada. " + motivo;
}

constexpr char kNoEsArchivo[] = "Ese nombre es de un dispositivo o una tubería, no de un archivo.";

const CasoMalo kCasosMalos[] = {
    {"SinArchivo", {}, {"palvex-generar: Falta el archivo de horario que generar (ARCHIVO.DAT).", kUso}},
    {"NoExiste", {"NOESTA.DAT"}, {"palvex-generar: no existe el archivo «NOESTA.DAT»."}},
    {"NoEsUnHorario", {"TEXTO.DAT"}, {NoSeLee("TEXTO.DAT", "Archivo incompatible.")}},
    {"Truncado", {"CORTO.DAT"}, {NoSeLee("CORTO.DAT", "Archivo dañado o incompleto.")}},
    {"UnaCarpeta", {"CARPETA.DAT"}, {NoSeLee("CARPETA.DAT", "Imposible abrir archivo.")}},
    {"DemasiadoGrande",
     {"GRANDE.DAT"},
     {NoSeLee("GRANDE.DAT", "El archivo es demasiado grande para ser un horario.")}},
    {"OpcionDesconocida", {kEscuela, "--semila", "3"}, {"palvex-generar: Opción desconocida: --semila.", kUso}},
    {"SemillaNoNumero",
     {kEscuela, "--semilla", "tres"},
     {"palvex-generar: --semilla espera un número entero no negativo, no «tres».", kUso}},
    {"SemillaNegativa",
     {kEscuela, "--semilla=-1"},
     {"palvex-generar: --semilla espera un número entero no negativo, no «-1».", kUso}},
    {"SemillaPasaDe64Bits",
     {kEscuela, "--semilla", "18446744073709551616"},
     {"palvex-generar: --semilla espera un número entero no negativo, no «18446744073709551616».", kUso}},
    {"SemillaSinValor", {kEscuela, "--semilla"}, {"palvex-generar: Falta el valor de --semilla.", kUso}},
    {"LimiteCero", {kEscuela, "--limite=0"}, {Limite("0"), kUso}},
    {"LimiteNegativo", {kEscuela, "--limite=-5"}, {Limite("-5"), kUso}},
    {"LimiteEnorme", {kEscuela, "--limite", "1e16"}, {Limite("1e16"), kUso}},
    {"LimitePasaDelTope", {kEscuela, "--limite", "604800.5"}, {Limite("604800.5"), kUso}},
    {"LimiteInfinito", {kEscuela, "--limite", "inf"}, {Limite("inf"), kUso}},
    {"LimiteNoEsNumero", {kEscuela, "--limite", "nan"}, {Limite("nan"), kUso}},
    {"LimiteFueraDeDouble", {kEscuela, "--limite", "1e400"}, {Limite("1e400"), kUso}},
    {"NueveBusquedas",
     {kEscuela, "--busquedas", "9"},
     {"palvex-generar: --busquedas espera un número de 1 a 8, no «9».", kUso}},
    {"BusquedasPasanDe64Bits",
     {kEscuela, "--busquedas", "18446744073709551617"},
     {"palvex-generar: --busquedas espera un número de 1 a 8, no «18446744073709551617».", kUso}},
    {"EstrategiaDesconocida",
     {kEscuela, "--estrategia", "Todo"},
     {"palvex-generar: Estrategia desconocida: «Todo». Las estrategias son PonerTodasYCompletar, PonerTodas, "
      "PonerNoColocadas (o PonerNoColocadas:RBPrueba, :RBMedia1, :RBMedia2, :RBAlta) y Completar.",
      kUso}},
    {"MejorarCero",
     {kEscuela, "--mejorar=0"},
     {"palvex-generar: --mejorar espera un número de segundos mayor que 0 y no mayor que 604800 (una semana), no "
      "«0».",
      kUso}},
    {"MejorarSinValor", {kEscuela, "--mejorar"}, {"palvex-generar: Falta el valor de --mejorar.", kUso}},
    {"PesoDesconocido",
     {kEscuela, "--pesos", "huecos=5,hueco=3"},
     {"palvex-generar: --pesos no conoce el peso «hueco»; los pesos son huecos, huecos_grupos, repeticion, "
      "una_clase, ultima_hora, no_preferidas, prohibidas, reparto, sobre_deseo.",
      kUso}},
    {"PesoPasaDelTope",
     {kEscuela, "--pesos=repeticion=101"},
     {"palvex-generar: --pesos espera repeticion=N, con N un número entero de 0 a 100, no «repeticion=101».",
      kUso}},
    {"PesoNegativo",
     {kEscuela, "--pesos", "huecos=-1"},
     {"palvex-generar: --pesos espera huecos=N, con N un número entero de 0 a 100, no «huecos=-1».", kUso}},
    {"PesoSinValor",
     {kEscuela, "--pesos", "huecos"},
     {"palvex-generar: --pesos espera huecos=N, con N un número entero de 0 a 100, no «huecos».", kUso}},
    {"PesosConComaDeMas",
     {kEscuela, "--pesos", "huecos=4,"},
     {"palvex-generar: --pesos no conoce el peso «»; los pesos son huecos, huecos_grupos, repeticion, "
      "una_clase, ultima_hora, no_preferidas, prohibidas, reparto, sobre_deseo.",
      kUso}},
    {"ProtocoloYEstrategia",
     {kEscuela, "--protocolo", "--estrategia", "PonerTodas"},
     {"palvex-generar: --protocolo y --estrategia no van juntas: elija una.", kUso}},
    {"MarcaConValor", {kEscuela, "--protocolo=si"}, {"palvex-generar: --protocolo no lleva valor.", kUso}},
    {"DosArchivos",
     {kEscuela, "OTRO.DAT"},
     {"palvex-generar: Sobra el argumento «OTRO.DAT»: se genera un archivo cada vez.", kUso}},
    {"SalidaEnCarpetaQueNoExiste",
     {kEscuela, "--salida", "NOHAY/S.DAT"},
     {NoSeEscribe("NOHAY/S.DAT", "La carpeta no existe.")}},
    {"SalidaEsUnaCarpeta", {kEscuela, "--salida", "CARPETA.DAT"}, {NoSeEscribe("CARPETA.DAT", "Ya hay una carpeta con ese nombre.")}},
    {"SalidaEsUnaTuberia", {kEscuela, "--salida", "TUBERIA.DAT"}, {NoSeEscribe("TUBERIA.DAT", kNoEsArchivo)}},
    {"SalidaEnlazaAUnaTuberia", {kEscuela, "--salida", "ATUBERIA.DAT"}, {NoSeEscribe("ATUBERIA.DAT", kNoEsArchivo)}},
    {"SalidaEsUnSocket", {kEscuela, "--salida", "SOCKET.DAT"}, {NoSeEscribe("SOCKET.DAT", kNoEsArchivo)}},
    {"SuConfiguracionEsUnaCarpeta",
     {kEscuela, "--salida", "CONFIG.DAT"},
     {NoSeEscribe("CONFIG.CFG", "Ya hay una carpeta con ese nombre.")}},
    {"SuConfiguracionEsUnaTuberia",
     {kEscuela, "--salida", "TUBO.DAT"},
     {NoSeEscribe("TUBO.CFG", kNoEsArchivo)}},
};

class EntradaMalaTest : public PalvexGenerarTest, public ::testing::WithParamInterface<CasoMalo> {};

TEST_P(EntradaMalaTest, SaleConDosYUnMensajeClaroSinEscribirNada) {
  writeRaw(carpeta_ / "TEXTO.DAT", "hola\n");
  writeRaw(carpeta_ / "CORTO.DAT", escuela_.substr(0, escuela_.size() / 2));
  writeRaw(carpeta_ / "GRANDE.DAT", escuela_);
  fs::resize_file(carpeta_ / "GRANDE.DAT", kDiezGiB);  // sparse: no disk taken
  fs::create_directory(carpeta_ / "CARPETA.DAT");
  fs::create_directory(carpeta_ / "CONFIG.CFG");
  for (const char* tuberia : {"TUBERIA.DAT", "TUBO.CFG"}) ASSERT_EQ(::mkfifo((carpeta_ / tuberia).c_str(), 0600), 0);
  fs::create_symlink("TUBERIA.DAT", carpeta_ / "ATUBERIA.DAT");
  ASSERT_TRUE(platform::test_support::makeSocket(carpeta_ / "SOCKET.DAT"));
  const auto antes = Contenido(carpeta_.path());
  const Ejecucion e = Ejecuta(carpeta_.path(), GetParam().argumentos);
  EXPECT_EQ(e.estado, kEntradaMala);
  EXPECT_EQ(e.salida, "");
  std::string lineas;
  for (const std::string& l : GetParam().lineas) lineas += l + "\n";
  EXPECT_EQ(e.errores, lineas);
  EXPECT_EQ(Contenido(carpeta_.path()), antes);
}

INSTANTIATE_TEST_SUITE_P(Casos, EntradaMalaTest, ::testing::ValuesIn(kCasosMalos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- runs ----

TEST_F(PalvexGenerarTest, LaAyudaDiceElUsoYSaleConCero) {
  const Ejecucion e = Ejecuta(carpeta_.path(), {"--ayuda"});
  EXPECT_EQ(e.estado, kCompleto);
  EXPECT_EQ(e.salida.rfind("Uso: palvex-generar ARCHIVO.DAT [opciones]\n", 0), 0u) << e.salida;
  EXPECT_EQ(e.errores, "");
}

// The small school completes: the summary says so, the file written reads
// back with every session placed and the checker clean, its settings file
// beside it, the quality figures at the end of the summary are those of the
// file written, and the input is as it was.
TEST_F(PalvexGenerarTest, LaEscuelaPequenaSeCompletaEnUnArchivoNuevo) {
  Lee(carpeta_ / kEscuela);
  const int sesiones = CuentaSesionesHorario().total;
  ASSERT_GT(sesiones, 0);
  const Resumen r = Corre({kEscuela, "--busquedas", "2", "--semilla", "5", "--limite", kLimite}, kCompleto);
  EXPECT_EQ(r.colocadas, sesiones);
  EXPECT_EQ(r.sesiones, sesiones);
  EXPECT_EQ(r.fase, "PonerTodas");
  EXPECT_EQ(r.fin, "completo");
  EXPECT_TRUE(r.semilla == 5 || r.semilla == 6) << r.semilla;
  EXPECT_EQ(r.busquedas, 2);
  EXPECT_EQ(r.estrategia, "PonerTodasYCompletar");
  EXPECT_EQ(r.salida, kGenerado);
  EXPECT_EQ(readRaw(carpeta_ / kEscuela), escuela_);
  EXPECT_TRUE(fs::is_regular_file(carpeta_ / "ESCUELA-generado.CFG"));
  EsperaCompleto(carpeta_ / kGenerado, sesiones);
  // The quality fields measure the file written, with the usual threshold.
  const CalidadHorario escrita = MideCalidadHorario();
  EXPECT_EQ(r.calidad, SinFilas(escrita));
  EXPECT_EQ(r.calidad.umbralHuecos, kUmbralHuecosProfe);
  EXPECT_EQ(static_cast<int>(escrita.profes.size()), r.calidad.profesConClase);
}

// A timetable with wishes on the shape of the week: their figures follow,
// measured on the file written.
TEST_F(PalvexGenerarTest, ConDeseosElResumenLosMide) {
  Lee(carpeta_ / kEscuela);
  gDeseoHuecosGeneral = CodificaDeseoHuecos({0, 0, 0, true});
  for (int a = 0; a < gNumNomAsig; ++a) PonPesoRepartoDias(gNomAsig[a], 80);
  ASSERT_EQ(SalvarArchivoHorario((carpeta_ / kEscuela).c_str()), 1);
  const Resumen r = Corre({kEscuela, "--busquedas", "1", "--semilla", "5", "--limite", kLimite}, kCompleto);
  Lee(carpeta_ / kGenerado);
  ASSERT_EQ(DecodificaDeseoHuecos(gDeseoHuecosGeneral), (DeseoHuecos{0, 0, 0, true}));
  const CalidadHorario escrita = MideCalidadHorario();
  ASSERT_TRUE(escrita.conDeseos);
  EXPECT_EQ(r.calidad, SinFilas(escrita));
  EXPECT_EQ(r.calidad.deseosHuecosIncumplidos, 0);  // mended before it was written
  gDeseoHuecosGeneral = 0;
}

// A teacher's hard gap wish is a rule the placement does not keep: a
// complete timetable that breaks one goes on into Mejorar until the wish
// holds (the phase "Deseos"), and ends with 0 and nothing said of it. Where
// nothing can move (every session fixed where an earlier run put it), the
// wish stays broken and the result is no success: status 1 and one
// sentence that counts the broken limits and names the teachers, the file
// written all the same and complete. The same limits weighed, or a hard
// limit the placement keeps, end with 0 and no such phase.
struct CasoDeseoObligatorio {
  const char* que;
  DeseoHuecos deseo;
  bool todoFijado;
  int estado;
  const char* fase;
};

void PrintTo(const CasoDeseoObligatorio& c, std::ostream* os) { *os << c.que; }

const CasoDeseoObligatorio kCasosDeseoObligatorio[] = {
    {"SinHuecosObligatorioSeRepara", {0, 0, 0, true}, false, kCompleto, "Deseos"},
    {"SinHuecosEnElDiaObligatorioSeRepara", {kSinLimiteHuecos, 0, 0, true}, false, kCompleto, "Deseos"},
    {"SinHuecosObligatorioConTodoFijado", {0, 0, 0, true}, true, kIncompleto, "Deseos"},
    {"SinHuecosConPeso", {0, 0, 50, false}, false, kCompleto, "PonerTodas"},
    {"ObligatorioQueSeCumple", {kMaxLimiteHuecos, kMaxLimiteHuecos, 0, true}, false, kCompleto, "PonerTodas"},
};

class DeseoObligatorioTest : public PalvexGenerarTest, public ::testing::WithParamInterface<CasoDeseoObligatorio> {
 protected:
  void TearDown() override {
    gDeseoHuecosGeneral = 0;
    PalvexGenerarTest::TearDown();
  }

  // The input replaced by a complete run's result with every session fixed.
  void FijaUnResultado(const std::vector<std::string>& argumentos) {
    ASSERT_EQ(Ejecuta(carpeta_.path(), argumentos).estado, kCompleto);
    Lee(carpeta_ / kGenerado);
    for (int i = 0; i <= gUltimaSesion; ++i)
      if (EsMiembroReal(gSesiones[i])) gSesiones[i].flags |= TSesion::kFijada;
  }
};

// The teachers a reader of the file finds above a hard wish, as the sentence
// names them.
std::string ProfesSobreElDeseo(const CalidadHorario& c) {
  std::string profes;
  for (const CalidadProfe& p : c.profes) {
    if (p.excesoSemana == 0 && p.diasSobreDeseo == 0) continue;
    std::string abrev(TextoCampo(gProfes[p.profe].ABREV));
    abrev.erase(abrev.find_last_not_of(' ') + 1);
    profes += (profes.empty() ? "" : ", ") + abrev;
  }
  return profes;
}

TEST_P(DeseoObligatorioTest, UnHorarioQueLoIncumpleNoEsUnExito) {
  const CasoDeseoObligatorio& caso = GetParam();
  std::vector<std::string> argumentos{kEscuela, "--busquedas", "1", "--semilla", "5", "--limite", kLimite};
  if (caso.todoFijado) {
    FijaUnResultado(argumentos);
    // A fresh generation starts from an empty week; the end-game alone
    // starts from the timetable the file holds.
    argumentos.insert(argumentos.end(), {"--estrategia", "Completar"});
  } else {
    Lee(carpeta_ / kEscuela);
  }
  if (HasFatalFailure()) return;
  const int sesiones = CuentaSesionesHorario().total;
  gDeseoHuecosGeneral = CodificaDeseoHuecos(caso.deseo);
  ASSERT_EQ(SalvarArchivoHorario((carpeta_ / kEscuela).c_str()), 1);
  const Ejecucion e = Ejecuta(carpeta_.path(), argumentos);
  EXPECT_EQ(e.estado, caso.estado) << e.errores;
  const std::optional<Resumen> r = LeeResumen(e.salida);
  ASSERT_TRUE(r.has_value()) << e.salida;
  EXPECT_EQ(r->fase, caso.fase);
  EsperaCompleto(carpeta_ / kGenerado, sesiones);
  const CalidadHorario escrita = MideCalidadHorario();
  const std::string frase = "palvex-generar: todas las sesiones están colocadas, pero el horario incumple " +
                            std::to_string(escrita.deseosHuecosIncumplidos) +
                            " máximos de huecos obligatorios (profesores: " + ProfesSobreElDeseo(escrita) +
                            "); pruebe «--mejorar SEGUNDOS» o relaje esos máximos.\n";
  if (caso.estado == kIncompleto) {
    EXPECT_GT(escrita.deseosHuecosIncumplidos, 0);
    EXPECT_NE(e.errores.find(frase), std::string::npos) << e.errores;
  } else {
    EXPECT_EQ(escrita.deseosHuecosIncumplidos, 0);
    EXPECT_EQ(e.errores.find("incumple"), std::string::npos) << e.errores;
  }
}

INSTANTIATE_TEST_SUITE_P(Deseos, DeseoObligatorioTest, ::testing::ValuesIn(kCasosDeseoObligatorio),
                         [](const auto& info) { return std::string(info.param.que); });

// --mejorar after the generation: the same seed without it gives the
// timetable Mejorar starts from, whose figures the summary gives after
// "antes_"; the figures after are those of the file written, which reads
// back complete and clean, and their weighted sum is lower.
TEST_F(PalvexGenerarTest, MejorarBajaLasCifrasDelHorarioGenerado) {
  Lee(carpeta_ / kEscuela);
  const int sesiones = CuentaSesionesHorario().total;
  const std::vector<std::string> argumentos{kEscuela, "--busquedas", "1", "--semilla", "4", "--limite", kLimite};
  const Resumen sin = Corre(argumentos, kCompleto);
  EXPECT_FALSE(sin.antes.has_value());
  std::vector<std::string> conMejorar = argumentos;
  conMejorar.insert(conMejorar.end(), {"--mejorar", "2", "--salida", "MEJOR.DAT"});
  const Resumen r = Corre(conMejorar, kCompleto);
  ASSERT_TRUE(r.antes.has_value());
  EXPECT_EQ(*r.antes, sin.calidad);
  EXPECT_GT(r.pasosMejora, 0);
  EXPECT_EQ(r.colocadas, sesiones);
  EXPECT_EQ(r.fin, "completo");
  EsperaCompleto(carpeta_ / "MEJOR.DAT", sesiones);
  EXPECT_EQ(r.calidad, SinFilas(MideCalidadHorario()));
  EXPECT_LT(PenalizacionCalidad(r.calidad, PesosMejorar{}), PenalizacionCalidad(sin.calidad, PesosMejorar{}));
}

// Each way of choosing what to run, on the small school that "PonerTodas"
// completes: the summary names the strategy and how it ended, and the file
// comes back whole and clean.
struct CasoEstrategia {
  const char* nombre;
  std::vector<std::string> opciones;
  const char* estrategia;  // as the summary names it
  const char* fin;
};

void PrintTo(const CasoEstrategia& c, std::ostream* os) { *os << c.nombre; }

const CasoEstrategia kCasosEstrategia[] = {
    {"PorOmision", {}, "PonerTodasYCompletar", "completo"},
    {"Nombrada", {"--estrategia", "PonerTodasYCompletar"}, "PonerTodasYCompletar", "completo"},
    {"Protocolo", {"--protocolo"}, "Protocolo", "completo"},
    {"SoloPonerTodas", {"--estrategia=PonerTodas"}, "PonerTodas", "primera_fase"},
};

class EstrategiaTest : public PalvexGenerarTest, public ::testing::WithParamInterface<CasoEstrategia> {};

TEST_P(EstrategiaTest, ElResumenLaNombraYElArchivoSaleCompleto) {
  Lee(carpeta_ / kEscuela);
  const int sesiones = CuentaSesionesHorario().total;
  std::vector<std::string> argumentos{kEscuela, "--busquedas", "1", "--semilla", "3", "--limite", kLimite};
  argumentos.insert(argumentos.end(), GetParam().opciones.begin(), GetParam().opciones.end());
  const Resumen r = Corre(argumentos, kCompleto);
  EXPECT_EQ(r.estrategia, GetParam().estrategia);
  EXPECT_EQ(r.fin, GetParam().fin);
  EXPECT_EQ(r.fase, "PonerTodas");
  EXPECT_EQ(r.colocadas, sesiones);
  EXPECT_EQ(r.semilla, 3u);
  EsperaCompleto(carpeta_ / kGenerado, sesiones);
}

INSTANTIATE_TEST_SUITE_P(Casos, EstrategiaTest, ::testing::ValuesIn(kCasosEstrategia),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A tight synthetic school that "PonerTodas" leaves short with this seed
// (the smallest family at the tightest level; the end-game completes it in
// well under a second): the default strategy goes on with the end-game and
// completes it, and the file reads back with every session placed and the
// checker clean.
TEST_F(PalvexGenerarTest, PorOmisionElFinalCompletaLoQuePonerTodasDejo) {
  constexpr char kSemilla[] = "3";
  const std::optional<fixtures::EscuelaConNombre> escuela = fixtures::EscuelaDelCatalogo("Sintetica250Ajustada");
  ASSERT_TRUE(escuela.has_value());
  ASSERT_TRUE(fixtures::EscribeEscuela(*escuela, carpeta_ / kAjustada));
  const Resumen sola = Corre({kAjustada, "--estrategia", "PonerTodas", "--busquedas", "1", "--semilla", kSemilla,
                              "--limite", kLimite, "--salida", "SOLA.DAT"},
                             kIncompleto);
  EXPECT_EQ(sola.fin, "primera_fase");
  EXPECT_LT(sola.colocadas, sola.sesiones);
  const Resumen r = Corre({kAjustada, "--busquedas", "1", "--semilla", kSemilla, "--limite", kLimite}, kCompleto);
  EXPECT_EQ(r.estrategia, "PonerTodasYCompletar");
  EXPECT_EQ(r.fase, "Completar");
  EXPECT_EQ(r.fin, "completo");
  EXPECT_EQ(r.sesiones, sola.sesiones);
  EXPECT_EQ(r.colocadas, r.sesiones);
  EXPECT_EQ(r.salida, "AJUSTADA-generado.DAT");
  EsperaCompleto(carpeta_ / "AJUSTADA-generado.DAT", r.sesiones);
}

// The result names its seed: that seed alone gives the same file, byte for
// byte, and another seed another file.
TEST_F(PalvexGenerarTest, LaSemillaGanadoraSolaDaElMismoArchivo) {
  const Resumen cuatro = Corre({kEscuela, "--busquedas", "4", "--semilla", "20", "--limite", kLimite, "--salida",
                                "CUATRO.DAT"},
                               kCompleto);
  ASSERT_GE(cuatro.semilla, 20u);
  ASSERT_LE(cuatro.semilla, 23u);
  const Resumen una = Corre({kEscuela, "--busquedas", "1", "--semilla", std::to_string(cuatro.semilla), "--limite",
                             kLimite, "--salida", "UNA.DAT"},
                            kCompleto);
  EXPECT_EQ(una.semilla, cuatro.semilla);
  const std::string bytes = readRaw(carpeta_ / "UNA.DAT");
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(bytes == readRaw(carpeta_ / "CUATRO.DAT"));
  // Not for want of the seed: the next seed alone places otherwise.
  Corre({kEscuela, "--busquedas", "1", "--semilla", std::to_string(cuatro.semilla + 1), "--limite", kLimite,
         "--salida", "OTRA.DAT"},
        kCompleto);
  EXPECT_FALSE(bytes == readRaw(carpeta_ / "OTRA.DAT"));
}

// The default strategy in several searches on a tight school: whichever
// seed wins, that seed alone makes the same timetable and settings file,
// byte for byte, with the same summary. A first phase won by one seed and an
// end-game won by another from its timetable make a timetable that no seed
// alone repeats; from these first seeds some search other than the first
// wins, so the table meets that case.
TEST_F(PalvexGenerarTest, LaSemillaGanadoraSolaRepiteLasDosFases) {
  const std::optional<fixtures::EscuelaConNombre> ajustada = fixtures::EscuelaDelCatalogo("Sintetica250Ajustada");
  ASSERT_TRUE(ajustada.has_value());
  ASSERT_TRUE(fixtures::EscribeEscuela(*ajustada, carpeta_ / kAjustada));
  const auto archivos = [&](const char* dat) {
    return std::pair(readRaw(carpeta_ / dat), readRaw((carpeta_ / dat).replace_extension(".CFG")));
  };
  bool otraGana = false;
  for (const std::uint64_t primera : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(primera);
    const Resumen varias = Corre({kAjustada, "--busquedas", "3", "--semilla", std::to_string(primera), "--limite",
                                  kLimite, "--salida", "VARIAS.DAT"},
                                 kCompleto);
    ASSERT_GE(varias.semilla, primera);
    ASSERT_LE(varias.semilla, primera + 2);
    otraGana = otraGana || varias.semilla != primera;
    const Resumen sola = Corre({kAjustada, "--busquedas", "1", "--semilla", std::to_string(varias.semilla),
                                "--limite", kLimite, "--salida", "SOLA.DAT"},
                               kCompleto);
    EXPECT_EQ(std::tie(sola.semilla, sola.colocadas, sola.sesiones, sola.fase, sola.fin, sola.estrategia),
              std::tie(varias.semilla, varias.colocadas, varias.sesiones, varias.fase, varias.fin, varias.estrategia));
    EXPECT_EQ(SinFilas(sola.calidad), SinFilas(varias.calidad));
    const auto esperados = archivos("VARIAS.DAT");
    ASSERT_FALSE(esperados.first.empty());
    EXPECT_TRUE(archivos("SOLA.DAT") == esperados);
  }
  EXPECT_TRUE(otraGana);
}

// One search runs in the command's own process, several each in a process
// of their own. The seed that won among several, run alone, gives the same
// timetable and settings file, byte for byte, and the same summary; run
// alone again, the same files once more. A table of strategies and inputs:
// a tight school that "PonerTodas" leaves short and the end-game finishes,
// the end-game alone on what "PonerTodas" left, the end-game on a complete
// timetable, and the wizard's whole protocol.
struct CasoUnaBusqueda {
  const char* nombre;
  const char* entrada;  // a file Prepara leaves in the folder
  std::vector<std::string> opciones;
  // Several searches race: the first to complete wins (the whole protocol,
  // whose searches that do not complete run to the time limit).
  bool carrera = false;
};

void PrintTo(const CasoUnaBusqueda& c, std::ostream* os) { *os << c.nombre; }

constexpr char kEntera[] = "ENTERA.DAT";  // the small school, complete

const CasoUnaBusqueda kCasosUnaBusqueda[] = {
    {"PonerTodasYCompletar", kAjustada, {}},
    {"CompletarLoQueQuedo", kCorta, {"--estrategia", "Completar"}},
    {"CompletarLoCompleto", kEntera, {"--estrategia", "Completar"}},
    {"Protocolo", kEscuela, {"--protocolo"}, true},
};

class UnaBusquedaTest : public PalvexGenerarTest, public ::testing::WithParamInterface<CasoUnaBusqueda> {
 protected:
  void Prepara() {
    const Resumen corta = EscribeAjustadaYCorta();
    ASSERT_LT(corta.colocadas, corta.sesiones);
    const Resumen entera = Corre({kEscuela, "--busquedas", "1", "--limite", kLimite, "--salida", kEntera}, kCompleto);
    ASSERT_EQ(entera.colocadas, entera.sesiones);
  }

  Resumen Genera(const std::string& busquedas, std::uint64_t semilla, const char* salida) {
    std::vector<std::string> argumentos{GetParam().entrada, "--busquedas", busquedas, "--semilla",
                                        std::to_string(semilla), "--limite", kLimite, "--salida", salida};
    argumentos.insert(argumentos.end(), GetParam().opciones.begin(), GetParam().opciones.end());
    return Corre(argumentos, kCompleto);
  }

  // The timetable and its settings file.
  std::pair<std::string, std::string> Archivos(const char* dat) const {
    return {readRaw(carpeta_ / dat), readRaw((carpeta_ / dat).replace_extension(".CFG"))};
  }
};

TEST_P(UnaBusquedaTest, DaLosMismosArchivosQueEnSuProcesoYQueOtraVez) {
  Prepara();
  if (HasFatalFailure()) return;
  const Resumen varias = Genera("3", 10, "VARIAS.DAT");
  ASSERT_GE(varias.semilla, 10u);
  ASSERT_LE(varias.semilla, 12u);
  const Resumen una = Genera("1", varias.semilla, "UNA.DAT");
  const Resumen otraVez = Genera("1", varias.semilla, "OTRAVEZ.DAT");
  for (const Resumen* r : {&una, &otraVez}) {
    EXPECT_EQ(r->semilla, varias.semilla);
    EXPECT_EQ(r->busquedas, 1);
    EXPECT_EQ(std::tie(r->colocadas, r->sesiones, r->fase, r->fin, r->estrategia),
              std::tie(varias.colocadas, varias.sesiones, varias.fase, varias.fin, varias.estrategia));
  }
  const std::pair<std::string, std::string> archivos = Archivos("VARIAS.DAT");
  ASSERT_FALSE(archivos.first.empty());
  ASSERT_FALSE(archivos.second.empty());
  EXPECT_TRUE(Archivos("UNA.DAT") == archivos);
  EXPECT_TRUE(Archivos("OTRAVEZ.DAT") == archivos);
}

// The end-game on a timetable with nothing left to place writes it back as
// it was: the same timetable and settings file, byte for byte, and a summary
// that says so.
TEST_F(PalvexGenerarTest, CompletarSobreUnHorarioCompletoLoDejaIgual) {
  const Resumen entera = Corre({kEscuela, "--busquedas", "1", "--limite", kLimite, "--salida", "ENTERA.DAT"}, kCompleto);
  ASSERT_EQ(entera.colocadas, entera.sesiones);
  const Resumen r =
      Corre({"ENTERA.DAT", "--estrategia", "Completar", "--busquedas", "1", "--salida", "OTRA.DAT"}, kCompleto);
  EXPECT_EQ(std::tie(r.colocadas, r.sesiones, r.fase, r.fin, r.semilla, r.busquedas, r.estrategia, r.salida),
            std::make_tuple(entera.sesiones, entera.sesiones, "Completar", "completo", 1u, 1, "Completar", "OTRA.DAT"));
  EXPECT_EQ(SinFilas(r.calidad), SinFilas(entera.calidad));
  EXPECT_TRUE(readRaw(carpeta_ / "OTRA.DAT") == readRaw(carpeta_ / "ENTERA.DAT"));
  EXPECT_TRUE(readRaw(carpeta_ / "OTRA.CFG") == readRaw(carpeta_ / "ENTERA.CFG"));
}

// --pesos sets the weights it names over those of the input's settings
// file; the output's settings file keeps the weights used, as the program
// reads them back.
TEST_F(PalvexGenerarTest, LosPesosDadosSeSumanALosDelArchivoYSeGuardan) {
  const Resumen entera = Corre({kEscuela, "--busquedas", "1", "--limite", kLimite, "--pesos", "huecos=3,reparto=0",
                                "--salida", "P.DAT"},
                               kCompleto);
  ASSERT_EQ(entera.colocadas, entera.sesiones);
  Corre({"P.DAT", "--estrategia", "Completar", "--busquedas", "1", "--pesos=repeticion=30,reparto=5,reparto=6",
         "--salida", "Q.DAT"},
        kCompleto);
  const struct {
    const char* archivo;
    int repeticion, reparto;
  } casos[] = {{"P.DAT", PesosMejorar{}.repeticionDia, 0}, {"Q.DAT", 30, 6}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.archivo);
    Lee(carpeta_ / c.archivo);
    EXPECT_EQ(gPesosMejorar.huecoProfe, 3);
    EXPECT_EQ(gPesosMejorar.repeticionDia, c.repeticion);
    EXPECT_EQ(gPesosMejorar.repartoPorCien, c.reparto);
    EXPECT_EQ(gPesosMejorar.huecoGrupo, PesosMejorar{}.huecoGrupo);
  }
}

// Several searches are decided by the first seed and their number: run
// again, the same files, whichever search ended first each time.
TEST_P(UnaBusquedaTest, VariasBusquedasDanLosMismosArchivosOtraVez) {
  if (GetParam().carrera) GTEST_SKIP() << "its searches race";
  Prepara();
  if (HasFatalFailure()) return;
  const Resumen primera = Genera("3", 10, "PRIMERA.DAT");
  const Resumen segunda = Genera("3", 10, "SEGUNDA.DAT");
  EXPECT_EQ(std::tie(segunda.semilla, segunda.colocadas, segunda.sesiones, segunda.fase, segunda.fin),
            std::tie(primera.semilla, primera.colocadas, primera.sesiones, primera.fase, primera.fin));
  EXPECT_EQ(primera.colocadas, primera.sesiones);
  EXPECT_TRUE(Archivos("PRIMERA.DAT") == Archivos("SEGUNDA.DAT"));
}

INSTANTIATE_TEST_SUITE_P(Casos, UnaBusquedaTest, ::testing::ValuesIn(kCasosUnaBusqueda),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- Mejorar on a school whose groups fill the week ----

// FET's example EEBLJ-Noturno, imported: three groups whose 74 lessons fill
// nearly all of their 25 periods, most lines once a day. From the timetable
// the first seed generates, the improvement search soon stands still: every
// exchange it draws keeps the weighted sum where it is or breaks a rule.
// Remaking a part of the best state once it stands still takes it lower,
// with every session placed and the checker clean; the same seed remakes
// the same parts. The start is the end-game's work, and from some of the
// timetables other seeds make the parts remade in these steps find nothing
// lower: a change of the end-game may call for another seed here.
TEST_F(PalvexGenerarTest, EnUnaEscuelaLlenaMejorarRehacePartesYBajaMas) {
  constexpr char kFet[] = "/usr/share/doc/fet-data/examples/FET-5-official/Brazil/2/EEBLJ-Noturno.fet";
  constexpr long long kPasos = 300000;
  const Ejecucion importada =
      test_support::EjecutaEn(PALVEX_FET, carpeta_.path(), {"importar", kFet, "--salida", "LLENA.DAT"});
  ASSERT_EQ(importada.estado, 0) << importada.errores;
  Corre({"LLENA.DAT", "--semilla", "1", "--busquedas", "1", "--limite", kLimite}, kCompleto);
  Lee(carpeta_ / "LLENA-generado.DAT");
  ReconstruyeBloques();
  InstalaTablasGenerador();
  const std::string inicio = ComponeColocaciones();
  const auto mejora = [&](long long pasosSinMejora) {
    EXPECT_TRUE(InstalaColocaciones(inicio));
    OpcionesMejorar o;
    o.semilla = 1;
    o.limiteMs = 0;
    o.limitePasos = kPasos;
    o.pasosSinMejora = pasosSinMejora;
    const ResultadoMejorar r = Mejora(o);
    EXPECT_EQ(CuentaSesionesHorario().sinColocar, 0);
    const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
    EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
    return std::pair(r.progreso, ComponeColocaciones());
  };
  const auto [quieta, _] = mejora(kPasos + 1);
  const auto [rehecha, horario] = mejora(0);
  RecordProperty("penalizacion", std::to_string(quieta.penalizacion) + " -> " + std::to_string(rehecha.penalizacion));
  EXPECT_EQ(quieta.rehechos, 0);
  EXPECT_GT(rehecha.rehechos, 0);
  EXPECT_LT(rehecha.penalizacion, quieta.penalizacion);
  EXPECT_LT(rehecha.mejor.repeticionesDia, quieta.mejor.repeticionesDia);
  EXPECT_EQ(mejora(0).second, horario);
}

// With several searches the end-game says while they run how many sessions
// the best of them has left: at least once, never rising, from no more than
// it was given; the run then completes.
TEST_F(PalvexGenerarTest, ConVariasBusquedasDiceCuantasQuedanMientrasBuscan) {
  const Resumen corta = EscribeAjustadaYCorta();
  const int faltaban = corta.sesiones - corta.colocadas;
  ASSERT_GT(faltaban, 0);
  const Ejecucion e = Ejecuta(carpeta_.path(), {kCorta, "--estrategia", "Completar", "--busquedas", "2", "--semilla",
                                                "3", "--limite", kLimite});
  ASSERT_EQ(e.estado, kCompleto) << e.errores;
  const std::regex aviso(R"(\[semillas 3-4\] Completar: 2 búsquedas a la vez, mejor: quedan (\d+), \d+\.\d s)");
  std::vector<int> quedan;
  std::istringstream errores(e.errores);
  for (std::string linea; std::getline(errores, linea);)
    if (std::smatch m; std::regex_match(linea, m, aviso)) quedan.push_back(std::stoi(m[1]));
  ASSERT_FALSE(quedan.empty()) << e.errores;
  EXPECT_LE(quedan.front(), faltaban) << e.errores;
  EXPECT_TRUE(std::is_sorted(quedan.begin(), quedan.end(), std::greater<>())) << e.errores;
}

// --salida through a symbolic link writes the file the link names, existing
// or not yet (as the program's own save does); the link stays a link, and
// the settings file goes beside the name given.
struct CasoEnlace {
  const char* nombre;
  bool existe;  // the file the link names is there before the run
};

void PrintTo(const CasoEnlace& c, std::ostream* os) { *os << c.nombre; }

class SalidaPorEnlaceTest : public PalvexGenerarTest, public ::testing::WithParamInterface<CasoEnlace> {};

TEST_P(SalidaPorEnlaceTest, EscribeElArchivoEnlazadoYElEnlaceSigue) {
  const fs::path real = carpeta_ / "real" / "HORARIO.DAT";
  fs::create_directory(carpeta_ / "real");
  if (GetParam().existe) writeRaw(real, "viejo");
  fs::create_symlink(fs::path("real") / "HORARIO.DAT", carpeta_ / "ENLACE.DAT");
  Lee(carpeta_ / kEscuela);
  const int sesiones = CuentaSesionesHorario().total;
  const Resumen r = Corre({kEscuela, "--busquedas", "1", "--limite", kLimite, "--salida", "ENLACE.DAT"}, kCompleto);
  EXPECT_EQ(r.salida, "ENLACE.DAT");
  EXPECT_EQ(fs::read_symlink(carpeta_ / "ENLACE.DAT"), fs::path("real") / "HORARIO.DAT");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(carpeta_ / "ENLACE.CFG")));
  EXPECT_EQ(fs::file_size(carpeta_ / "ENLACE.CFG"), kTamConfigHorario);
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta_ / "real"), fs::directory_iterator()), 1);
  EsperaCompleto(real, sesiones);
}

const CasoEnlace kCasosEnlace[] = {{"AUnArchivo", true}, {"AUnArchivoQueAunNoExiste", false}};

INSTANTIATE_TEST_SUITE_P(Casos, SalidaPorEnlaceTest, ::testing::ValuesIn(kCasosEnlace),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The settings file cannot be written once the timetable's file could: its
// name is a link to a path under a regular file, where the system refuses
// to create anything (a failure that no check before the search sees).
// Neither file is written, the exit status says the output could not be
// written, and the one message names the file that failed and why. (A disk
// that fills up at the second file is the file layer's test.)
TEST_F(PalvexGenerarTest, SiLaConfiguracionNoSePuedeEscribirNoSeEscribeNada) {
  fs::create_symlink(fs::path(kEscuela) / "dentro.CFG", carpeta_ / "ESCUELA-generado.CFG");
  const auto antes = Contenido(carpeta_.path());
  const Ejecucion e = Ejecuta(carpeta_.path(), {kEscuela, "--busquedas", "1", "--limite", kLimite});
  EXPECT_EQ(e.estado, kEntradaMala);
  EXPECT_EQ(e.salida, "");
  EXPECT_EQ(UltimaLinea(e.errores),
            "palvex-generar: no se pudo escribir el resultado en «ESCUELA-generado.DAT»; no se escribe nada. No se "
            "ha salvado el horario: no se ha podido escribir junto a él el archivo: ESCUELA-generado.CFG. Una parte "
            "de la ruta no es una carpeta.\n");
  EXPECT_EQ(Contenido(carpeta_.path()), antes);
}

// The input is written only when --salida names it, whatever the case of
// the name (the program finds files without regard to case).
TEST_F(PalvexGenerarTest, LaEntradaSoloSeEscribeSiLaSalidaLaNombra) {
  Lee(carpeta_ / kEscuela);
  const int sesiones = CuentaSesionesHorario().total;
  ASSERT_GT(CuentaSinColocar(), 0);
  const auto cfg = readRaw(carpeta_ / "ESCUELA.CFG");
  Corre({kEscuela, "--busquedas", "1", "--limite", kLimite, "--salida", "escuela.dat"}, kCompleto);
  EXPECT_FALSE(fs::exists(carpeta_ / "escuela.dat"));
  EXPECT_FALSE(fs::exists(carpeta_ / kGenerado));
  EXPECT_EQ(readRaw(carpeta_ / "ESCUELA.CFG"), cfg);
  EsperaCompleto(carpeta_ / kEscuela, sesiones);
}

// A group prohibited at every hour: its sessions can go nowhere. The best
// result is written all the same, and the exit status says it is not
// complete.
TEST_F(PalvexGenerarTest, UnaEscuelaImposibleSaleConUnoYEscribeLoQuePuso) {
  ASSERT_TRUE(fixtures::EscribeEscuela(fixtures::Escuela::Pequena, carpeta_ / kEscuela, [] {
    std::fill(std::begin(gGrupos[0].cuadro), std::begin(gGrupos[0].cuadro) + 2 * gNumDias * gHorasDia, 'z');
  }));
  const Resumen r = Corre({kEscuela, "--estrategia", "PonerTodas", "--busquedas", "2", "--limite", kLimite},
                          kIncompleto);
  EXPECT_EQ(r.fin, "primera_fase");
  EXPECT_EQ(r.fase, "PonerTodas");
  EXPECT_GT(r.colocadas, 0);
  EXPECT_LT(r.colocadas, r.sesiones);
  Lee(carpeta_ / kGenerado);
  EXPECT_EQ(CuentaSesionesHorario(), (SesionesHorario{r.sesiones, r.sesiones - r.colocadas}));
  const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
}

// The example school shipped in the program folder, guard duty included:
// each seed places every session, guard sessions without group among them,
// and the checker finds nothing wrong.
TEST_F(PalvexGenerarTest, ElEjemploConSusGuardiasSeCompletaConCadaSemilla) {
  constexpr int kSesionesEjemplo = 650;  // 540 lessons of 20 groups and 110 guard sessions
  constexpr int kSesionesGuardia = 110;
  const fs::path ejemplo(EJEMPLO_DAT);
  for (const char* semilla : {"1", "7", "13"}) {
    SCOPED_TRACE(semilla);
    fs::copy_file(ejemplo, carpeta_ / "EJEMPLO.DAT", fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(ejemplo).replace_extension(".CFG"), carpeta_ / "EJEMPLO.CFG",
                  fs::copy_options::overwrite_existing);
    const Resumen r = Corre({"EJEMPLO.DAT", "--busquedas", "1", "--semilla", semilla, "--limite", kLimite}, kCompleto);
    EXPECT_EQ(r.colocadas, kSesionesEjemplo);
    EXPECT_EQ(r.sesiones, kSesionesEjemplo);
    EsperaCompleto(carpeta_ / "EJEMPLO-generado.DAT", kSesionesEjemplo);
    int guardias = 0;
    for (int s = 0; s <= gUltimaSesion; ++s) {
      const TSesion& x = gSesiones[s];
      if (x.linea < 0 || x.linea >= gNumLineas || std::string(gLineas[x.linea].ACTIV) != "GUA" ||
          x.desplSegmento != 0)
        continue;  // a session counts once, by its first segment
      ++guardias;
      EXPECT_GE(x.posicion, 0) << "guard session " << s;
      EXPECT_FALSE(x.grupo >= 0 && x.grupo < gNumGrupos) << "guard session " << s;
    }
    EXPECT_EQ(guardias, kSesionesGuardia);
  }
}

}  // namespace
