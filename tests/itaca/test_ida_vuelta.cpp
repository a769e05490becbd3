// The whole round trip of a school between ITACA and Palvex, headless: an
// ITACA file the test writes, converted into the exchange tables, imported
// into the working tables and the model, every session placed by the
// generator, exported to PTEMP, and taken back to ITACA; the file that comes
// back, read by Python's xml.etree, compared element by element with what
// the placed timetable says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "database/soporte.h"
#include "engine/anillos.h"
#include "engine/disponibilidad.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "exchange/tablas/exportar.h"
#include "exchange/tablas/lectores.h"
#include "fixtures/protocolo.h"
#include "generation/tablas_generador.h"
#include "itaca/nucleo/hacia_itaca.h"
#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "soporte_itaca.h"
#include "vuelta_esperada.h"

namespace itaca::test {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

constexpr char kPlantilla[] = "P1";
constexpr const char* kDias[] = {"L", "M", "X", "J", "V"};
constexpr int kPeriodos = 3;
constexpr const char* kDesde[kPeriodos] = {"08:00", "09:00", "10:00"};
constexpr const char* kHasta[kPeriodos] = {"08:55", "09:55", "10:55"};

// One weekly hour of a group, as ITACA lists it.
struct HoraGrupo {
  const char *grupo, *contenido, *docente, *aula;
  int veces;
};
constexpr HoraGrupo kHorasGrupo[] = {
    {"1ESOA", "MAT1", "D1", "A101", 3},
    {"1ESOA", "LEN1", "D2", "A101", 2},
    {"1ESOB", "MAT1", "D1", "LAB", 2},
    {"1ESOB", "LEN1", "D2", "LAB", 2},
};
constexpr int kGuardias = 2;

ConstructorItaca Escuela() {
  ConstructorItaca c;
  c.Raiz({{"codigo", "46000001"}, {"denominacion", "IES Alcàntara"}, {"curso", "2024"}, {"version", "3"}})
      .Ensenanza("E1", "ESO")
      .Docente("García", "López", "Ana", "D1")
      .Docente("Martí", "Soler", "Pau", "D2")
      .Docente("Pérez", "Ruiz", "Eva", "D3")
      .Curso("C1", "1ESO", "E1")
      .Grupo("1ESOA", "C1", "E1", "D1")
      .Grupo("1ESOB", "C1", "E1", "D2")
      .Aula("A101", "Aula 101")
      .Aula("LAB", "Laboratorio")
      .Contenido("MAT1", "C1", "Matemàtiques", "Matemáticas")
      .Contenido("LEN1", "C1", "Valencià", "Valenciano")
      .Ocupacion("10234", "Guàrdia", "Guardia")
      // The teaching hours' own task, which every class line names as its activity.
      .Ocupacion("10479", "Docència", "Docencia")
      .Plantilla(kPlantilla, "M", "Mañana");
  for (const char* dia : kDias)
    for (int p = 0; p < kPeriodos; ++p) c.Sesion(kPlantilla, dia, p + 1, kDesde[p], kHasta[p]);
  for (const HoraGrupo& h : kHorasGrupo)
    for (int i = 0; i < h.veces; ++i) c.HorarioGrupo(kPlantilla, h.grupo, "C1", h.contenido, h.docente, h.aula);
  for (int i = 0; i < kGuardias; ++i) c.HorarioOcupacion(kPlantilla, "10234", "D3");
  return c;
}

class IdaVueltaTest : public ItacaTest {
 protected:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    ::setenv("PALVEX_PTEMP", ptemp.c_str(), 1);
    platform::setProgramFolder(carpeta.path());
    database::test::EscribeTablasPrograma(carpeta.path());
    ASSERT_EQ(ReservaModelo(), 1);
  }
  void TearDown() override {
    datos_.reset();
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    LiberaModelo();
    ::unsetenv("PALVEX_PTEMP");
  }

  // Palvex's import of the exchange tables, as the import command reads
  // them, then the tables into the model as the data frame reads them.
  void ImportaEnPalvex() {
    datos_ = std::make_unique<TDataMod>(carpeta.path());
    ASSERT_EQ(CrearTablasTrabajo(*datos_), 1);
    VaciaModelo();
    gMediasHoras = 0;
    exchange::ImportardatosGestion(datos_->Sesion(), ptemp);
    gNumDias = static_cast<int>(std::size(kDias));
    ASSERT_EQ(LeerTablaNomAsg(*datos_), 1);
    ASSERT_EQ(LeerTablaProf(*datos_), 1);
    ASSERT_EQ(LeerTablaGrup(*datos_), 1);
    ASSERT_EQ(LeerTablaAula(*datos_), 1);
    ASSERT_EQ(LeerTablaAsig(*datos_), 1);
  }

  void Genera() {
    ReconstruyeBloques();
    InstalaTablasGenerador();
    fixtures::OpcionesProtocolo opciones;
    opciones.soloPonerTodas = true;
    const fixtures::ResultadoProtocolo r = fixtures::EjecutaProtocolo(opciones);
    ASSERT_EQ(r.fin, fixtures::FinProtocolo::PrimeraFase);
    ASSERT_EQ(r.SinColocar(), 0);
    ASSERT_GT(r.sesiones, 0);
    ASSERT_TRUE(r.fases.back().faltas.empty()) << fixtures::Describe(r.fases.back().faltas);
  }

  // What the way back must write: one entry per placed hour, in session
  // order, its keys those the import gave the names it made.
  std::vector<std::string> Esperado() const {
    const PlantillaVuelta plantilla{kPlantilla,
                                    {std::begin(kDias), std::end(kDias)},
                                    {std::begin(kDesde), std::end(kDesde)},
                                    {std::begin(kHasta), std::end(kHasta)}};
    return VueltaEsperada({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                           "centro\tcodigo=46000001\tdenominacion=IES Alcàntara\tcurso=2025\tfecha_exportacion=20/06/2024 "
                           "8:00:00\tversion=3"},
                          EntradasEsperadas([this](const std::string& t) { return Tabla(t); }, plantilla));
  }

  std::unique_ptr<TDataMod> datos_;
};

TEST_F(IdaVueltaTest, LaEscuelaVaAPalvexSeGeneraYVuelveAItacaEntrada) {
  ui.queueAnswer(Answer::No);
  ui.queueAnswer(Answer::No);
  elecciones.plantilla = kPlantilla;
  ASSERT_EQ(Importa(Escuela()), FinImportacion::Hecha);
  ImportaEnPalvex();
  ASSERT_EQ(gNumLineas, 5) << "four group lines and the duty";
  ASSERT_NO_FATAL_FAILURE(Genera());

  ui.clear();
  ASSERT_EQ(exchange::Exportar(*datos_), 1);
  ASSERT_EQ(exchange::Exportar2(*datos_), 1);
  EXPECT_TRUE(ui.messages().empty());

  OpcionesHaciaItaca opciones;
  opciones.mediasHoras =
      platform::IniFile(carpeta / "Velmarin.ini").readInteger("Transformadores", "MediasHoras", -1) == 1;
  opciones.reloj = [] { return std::chrono::system_clock::from_time_t(1718870400); };  // 2024-06-20 08:00 UTC
  elecciones.curso = "2025";
  ASSERT_EQ(ExportaAItaca(estado, elecciones, ptemp, opciones), FinImportacion::Hecha);
  const fs::path salida = carpeta / "ResultadoPalvexcentro.xml";
  const std::vector<std::string> leida = LeeXml(salida);
  EXPECT_EQ(leida, Esperado());

  // Every weekly hour of the input came back once, under its own keys.
  std::multiset<std::string> ida, vuelta;
  for (const HoraGrupo& h : kHorasGrupo)
    for (int i = 0; i < h.veces; ++i)
      ida.insert(std::string(h.grupo) + "/" + h.contenido + "/" + h.docente + "/" + h.aula);
  for (const std::string& linea : leida) {
    if (linea.rfind("horario_grupo\t", 0) != 0) continue;
    std::map<std::string, std::string> a = AtributosLeidos(linea);
    vuelta.insert(a["grupo"] + "/" + a["contenido"] + "/" + a["docente"] + "/" + a["aula"]);
  }
  EXPECT_EQ(vuelta, ida);
  EXPECT_EQ(std::count_if(leida.begin(), leida.end(),
                          [](const std::string& l) { return l.rfind("horario_ocupacion\t", 0) == 0; }),
            kGuardias);
}

}  // namespace
}  // namespace itaca::test
