// The real palvex-publicar, started as a batch job starts it, in a folder of
// its own: a table of bad command lines and inputs (exit 2, one Spanish
// sentence, nothing written), a whole publication of the small school (web
// and calendars, every entity, its summary lines, the unplaced sessions
// warned about), a folder that cannot be written (exit 3, nothing left of
// it), and the reading of the options themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orden_externa.h"
#include "app/publicar/opciones.h"
#include "app/publicar/publicar.h"
#include "engine/modelo.h"
#include "fixtures/archivo_escuela.h"
#include "platform/tempfolder.h"
#include "publishing/datos/publicacion.h"

namespace {

namespace fs = std::filesystem;
using platform::test_support::TempFolder;
using platform::test_support::writeRaw;
using test_support::Ejecucion;

constexpr char kEscuela[] = "ESCUELA.DAT";
constexpr char kUso[] = "Use «palvex-publicar --ayuda» para ver las opciones.";

std::vector<std::string> Archivos(const fs::path& carpeta, std::string_view extension) {
  std::vector<std::string> nombres;
  if (!fs::is_directory(carpeta)) return nombres;
  for (const auto& e : fs::directory_iterator(carpeta))
    if (e.path().extension() == extension) nombres.push_back(e.path().filename().string());
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

class PalvexPublicarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReservaModelo());
    ASSERT_TRUE(fixtures::EscribeEscuelaColocada(fixtures::Escuela::Pequena, carpeta_ / kEscuela));
    publicacion_ = RecogePublicacion({});
    LiberaModelo();
  }

  Ejecucion Corre(const std::vector<std::string>& argumentos) {
    return test_support::EjecutaEn(PALVEX_PUBLICAR, carpeta_.path(), argumentos);
  }

  // The stems every entity of the school gets, sorted, with an extension.
  std::vector<std::string> Esperados(std::string_view extension) const {
    std::vector<std::string> nombres;
    for (const auto& lista : publicacion_.entidades)
      for (const EntidadPublicada& e : lista) nombres.push_back(e.archivo + std::string(extension));
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  }

  TempFolder carpeta_;
  Publicacion publicacion_;
};

TEST_F(PalvexPublicarTest, PublicaLaWebYLosCalendariosDeCadaHorario) {
  const Ejecucion e = Corre({kEscuela, "--web", "web", "--calendario", "ics", "--centro", "IES Río Turia",
                             "--curso", "2026-2027", "--festivo", "12/10/2026"});
  ASSERT_EQ(e.estado, kPublicado) << e.errores;
  std::vector<std::string> paginas = Esperados(".html");
  paginas.push_back("index.html");
  std::sort(paginas.begin(), paginas.end());
  EXPECT_EQ(Archivos(carpeta_ / "web", ".html"), paginas);
  EXPECT_EQ(Archivos(carpeta_ / "ics", ".ics"), Esperados(".ics"));
  const int entidades = static_cast<int>(Esperados("").size());
  EXPECT_NE(e.salida.find("calendario=\"ics\" archivos=" + std::to_string(entidades) + "\n"), std::string::npos)
      << e.salida;
  EXPECT_NE(e.salida.find("web=\"web\" archivos="), std::string::npos) << e.salida;
  const std::string aviso = "palvex-publicar: " + std::to_string(publicacion_.sinColocar.size()) + " sesiones están sin colocar";
  ASSERT_FALSE(publicacion_.sinColocar.empty());  // the quick placing leaves a few out
  EXPECT_NE(e.errores.find(aviso), std::string::npos) << e.errores;
}

struct CasoMalo {
  const char* nombre;
  std::vector<std::string> argumentos;
  const char* mensaje;
};

TEST_F(PalvexPublicarTest, LasEntradasMalasNoEscribenNada) {
  writeRaw(carpeta_ / "ROTO.DAT", "no es un horario");
  const CasoMalo casos[] = {
      {"sin archivo", {"--web", "web"}, "Falta el archivo de horario que publicar (ARCHIVO.DAT)."},
      {"sin destino", {kEscuela}, "Diga qué publicar: --web CARPETA, --calendario CARPETA o ambas."},
      {"opción desconocida", {kEscuela, "--web", "web", "--html"}, "Opción desconocida: --html."},
      {"sin valor", {kEscuela, "--web"}, "Falta el valor de --web."},
      {"tipo desconocido", {kEscuela, "--web", "web", "--solo", "alumnos"},
       "--solo espera profesores, grupos o aulas, separados por comas, no «alumnos»."},
      {"fecha imposible", {kEscuela, "--calendario", "ics", "--desde", "31/02/2027"},
       "--desde espera una fecha (2026-09-08 o 08/09/2026), no «31/02/2027»."},
      {"al revés", {kEscuela, "--calendario", "ics", "--desde", "2027-06-30", "--hasta", "2026-09-01"},
       "--hasta (2026-09-01) es anterior a --desde (2027-06-30)."},
      {"festivo malo", {kEscuela, "--calendario", "ics", "--festivo", "Navidad"}, "--festivo: «Navidad» no es una fecha"},
      {"dos archivos", {kEscuela, "OTRO.DAT", "--web", "web"}, "Sobra el argumento «OTRO.DAT»"},
      {"no existe", {"NADA.DAT", "--web", "web"}, "no existe el archivo «NADA.DAT»."},
      {"no es un horario", {"ROTO.DAT", "--web", "web"}, "«ROTO.DAT» no es un archivo de horario que se pueda leer."},
      {"abreviatura de nadie", {kEscuela, "--web", "web", "--calendario", "ics", "--abreviaturas", "NADIE"},
       "palvex-publicar: Ningún profesor, grupo ni aula de los elegidos tiene la abreviatura «NADIE».\n"},
      {"abreviaturas de otro tipo", {kEscuela, "--web", "web", "--solo", "aulas", "--abreviaturas", "1A,NADIE"},
       "palvex-publicar: Ningún profesor, grupo ni aula de los elegidos tiene estas abreviaturas: «1A», «NADIE».\n"},
      {"curso de ocho mil años",
       {kEscuela, "--web", "web", "--calendario", "ics", "--desde", "1970-01-01", "--hasta", "9999-12-31"},
       "palvex-publicar: El curso del 1970-01-01 al 9999-12-31 dura más de dos años: revise la primera y la última "
       "fecha.\n"},
      {"curso sin final", {kEscuela, "--calendario", "ics", "--curso", "2026-2027", "--desde", "2020-09-01"},
       "palvex-publicar: El curso del 2020-09-01 al 2027-06-30 dura más de dos años: revise la primera y la última "
       "fecha.\n"},
      {"festivo largo", {kEscuela, "--calendario", "ics", "--festivo", "01/09/2026 - 30/06/2028"},
       "--festivo: El intervalo «01/09/2026 - 30/06/2028» es demasiado largo: abarca 669 días, y un periodo sin "
       "clase no pasa de 400."},
  };
  for (const CasoMalo& c : casos) {
    const Ejecucion e = Corre(c.argumentos);
    EXPECT_EQ(e.estado, kArgumentosMalos) << c.nombre << "\n" << e.errores;
    EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << c.nombre << "\n" << e.errores;
    EXPECT_EQ(e.salida, "") << c.nombre;
    EXPECT_FALSE(fs::exists(carpeta_ / "web")) << c.nombre;
    EXPECT_FALSE(fs::exists(carpeta_ / "ics")) << c.nombre;
  }
  EXPECT_NE(Corre({"--web"}).errores.find(kUso), std::string::npos);
}

// An input that cannot be published is said once, in the command's words
// with the reader's reason, and is the whole of stderr: a file of another
// kind, a folder, a file far too large for a timetable (sparse: no disk
// taken) and one that is not there.
TEST_F(PalvexPublicarTest, CadaEntradaMalaSeDiceUnaVez) {
  writeRaw(carpeta_ / "ROTO.DAT", "no es un horario");
  writeRaw(carpeta_ / "GRANDE.DAT", "");
  fs::resize_file(carpeta_ / "GRANDE.DAT", std::uintmax_t{10} << 30);
  fs::create_directory(carpeta_ / "CARPETA.DAT");
  const std::pair<const char*, std::string> casos[] = {
      {"ROTO.DAT", "«ROTO.DAT» no es un archivo de horario que se pueda leer. Archivo incompatible."},
      {"CARPETA.DAT", "«CARPETA.DAT» no es un archivo de horario que se pueda leer. Imposible abrir archivo."},
      {"GRANDE.DAT",
       "«GRANDE.DAT» no es un archivo de horario que se pueda leer. El archivo es demasiado grande para ser un "
       "horario."},
      {"NADA.DAT", "no existe el archivo «NADA.DAT»."},
  };
  for (const auto& [entrada, mensaje] : casos) {
    const Ejecucion e = Corre({entrada, "--web", "web"});
    EXPECT_EQ(e.estado, kArgumentosMalos) << entrada;
    EXPECT_EQ(e.errores, "palvex-publicar: " + mensaje + "\n");
    EXPECT_EQ(e.salida, "") << entrada;
    EXPECT_FALSE(fs::exists(carpeta_ / "web")) << entrada;
  }
}

// A folder that cannot be made: exit 3, the reason in Spanish, nothing of it
// on the disk; the other folder asked for is still written.
TEST_F(PalvexPublicarTest, UnaCarpetaImposibleSaleConTres) {
  writeRaw(carpeta_ / "archivo", "x");
  const Ejecucion e = Corre({kEscuela, "--web", "archivo/web", "--calendario", "ics"});
  EXPECT_EQ(e.estado, kSinEscribir) << e.errores;
  EXPECT_NE(e.errores.find("No se puede crear la carpeta «archivo/web»: no es una carpeta."), std::string::npos)
      << e.errores;
  EXPECT_EQ(Archivos(carpeta_ / "ics", ".ics"), Esperados(".ics"));
}

// Read without its settings file, the timetable's hour table holds no
// clock times: the web is published with its rows numbered and no time, and
// says so; a calendar, which needs them, is refused before anything is
// written, even a web asked for with it.
TEST_F(PalvexPublicarTest, SinSuCfgNoSeInventanHoras) {
  fs::remove(carpeta_ / "ESCUELA.CFG");
  const std::string sinHoras =
      "palvex-publicar: La tabla de horas de este horario no tiene horas de reloj (se ha leído sin su archivo de "
      "configuración .CFG, o nadie las escribió en «Parámetros generales»): se publican los periodos sin horas.\n";
  const std::string sinCalendario =
      "palvex-publicar: Los calendarios necesitan la hora de cada clase, y la tabla de horas de este horario no "
      "tiene horas de reloj (se ha leído sin su archivo de configuración .CFG, o nadie las escribió en «Parámetros "
      "generales»). No se escribe ningún calendario.\n";
  for (const std::vector<std::string>& argumentos :
       {std::vector<std::string>{kEscuela, "--calendario", "ics"},
        std::vector<std::string>{kEscuela, "--web", "web", "--calendario", "ics"}}) {
    const Ejecucion e = Corre(argumentos);
    EXPECT_EQ(e.estado, kArgumentosMalos);
    EXPECT_EQ(e.errores, sinCalendario);
    EXPECT_EQ(e.salida, "");
    EXPECT_FALSE(fs::exists(carpeta_ / "web"));
    EXPECT_FALSE(fs::exists(carpeta_ / "ics"));
  }
  const Ejecucion e = Corre({kEscuela, "--web", "web"});
  ASSERT_EQ(e.estado, kPublicado) << e.errores;
  EXPECT_NE(e.errores.find(sinHoras), std::string::npos) << e.errores;
  const std::string pagina = platform::test_support::readRaw(carpeta_ / "web" / (publicacion_.De(TipoPublicado::Grupo).at(0).archivo + ".html"));
  EXPECT_EQ(pagina.find("class=\"hora\""), std::string::npos);
  EXPECT_EQ(pagina.find(":00"), std::string::npos);
  EXPECT_NE(pagina.find("<th scope=\"row\"><span class=\"periodo\">1</span></th>"), std::string::npos);
}

// Holidays that cover every class day write calendars without a class, and
// the command says so; the unplaced sessions are said to be missing from
// the calendars, as no web lists them.
TEST_F(PalvexPublicarTest, UnCursoTodoFestivoAvisa) {
  const Ejecucion e = Corre({kEscuela, "--calendario", "ics", "--desde", "2026-12-21", "--hasta", "2026-12-27",
                             "--festivo", "21/12/2026 - 25/12/2026"});
  ASSERT_EQ(e.estado, kPublicado) << e.errores;
  const std::size_t n = publicacion_.sinColocar.size();
  EXPECT_EQ(e.errores, "palvex-publicar: " + std::to_string(n) +
                           " sesiones están sin colocar: se publica lo colocado; no están en los calendarios.\n"
                           "palvex-publicar: Del 2026-12-21 al 2026-12-27 no queda ningún día de clase: todos son "
                           "festivos o no son días de la semana del horario. Los calendarios no tienen ninguna clase.\n");
  EXPECT_EQ(Archivos(carpeta_ / "ics", ".ics"), Esperados(".ics"));
}

TEST_F(PalvexPublicarTest, LaAyudaSaleConCero) {
  const Ejecucion e = Corre({"--ayuda"});
  EXPECT_EQ(e.estado, kPublicado);
  EXPECT_EQ(e.salida, kAyudaPublicar);
}

TEST(OpcionesPublicar, LeenLoQueSeEscribe) {
  const std::vector<std::string_view> args = {"H.DAT",        "--web=w",       "--solo", "grupos,aulas",
                                              "--abreviaturas", "1A,1B",       "--nombres", "--desde",
                                              "08/09/2026",   "--festivo",     "23/12/2026 - 25/12/2026",
                                              "--festivo=2026-10-12"};
  const LecturaPublicar l = LeeOpcionesPublicar(args);
  ASSERT_TRUE(l.opciones) << l.error;
  const OpcionesPublicar& o = *l.opciones;
  EXPECT_EQ(o.entrada, "H.DAT");
  EXPECT_EQ(o.web, fs::path("w"));
  EXPECT_FALSE(o.calendario);
  EXPECT_EQ(o.publicacion.tipos, (std::array<bool, kTiposPublicados>{false, true, true}));
  EXPECT_EQ(o.publicacion.abreviaturas, "1A,1B");
  EXPECT_TRUE(o.nombres);
  EXPECT_EQ(o.desde, (Fecha{2026, 9, 8}));
  EXPECT_EQ(o.festivos, (std::vector<Fecha>{{2026, 12, 23}, {2026, 12, 24}, {2026, 12, 25}, {2026, 10, 12}}));
}

}  // namespace
