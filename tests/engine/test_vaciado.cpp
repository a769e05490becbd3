// Emptying the model after it has been filled in every way it is filled:
// VaciaModelo and VaciaSesiones(1) leave every array, over its whole
// capacity and byte for byte, as the first clear of a newly allocated model
// left it, the derived line data all zero and every count and cursor back
// at its start (a table of fills: a file read, a placed file read, a
// damaged file refused, a school entered record by record, a generation,
// and every byte of every array written over).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/escuelas.h"
#include "generation/protocolo.h"
#include "generation/tablas_generador.h"
#include "modelo_fixture.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"

namespace {

using fixtures::Escuela;
using platform::test_support::readRaw;
using platform::test_support::TempFolder;
using platform::test_support::writeRaw;

// One array of the model as bytes, with the size of its records, so that a
// difference names the record it falls in.
struct Zona {
  std::string nombre;
  std::string bytes;
  std::size_t registro;
};

template <typename T>
Zona ZonaDe(const char* nombre, const T* array, int n) {
  return {nombre, std::string(reinterpret_cast<const char*>(array), sizeof(T) * static_cast<std::size_t>(n)),
          sizeof(T)};
}

// The occupancy slab of an entity array: its records' blocks lie one after
// another from the first record's.
Zona OcupacionDe(const char* nombre, const TEntidad* array, int n, int celdas) {
  return ZonaDe(nombre, array[0].ocupacion, n * celdas);
}

Zona Contadores() {
  const std::vector<int> v = {gNumNomAsig,   gNumGrupos,       gNumProfes,      gNumAulas,
                              gNumAsigProf,  gNumAsigDepart,   gNumLineas,      gUltimaSesion,
                              gNumTextosLibres, gSesionActual, gTextoActual,    gSesionEditada,
                              gTextoEditado, gMarcosUsados[0], gMarcosUsados[1]};
  return ZonaDe("contadores", v.data(), static_cast<int>(v.size()));
}

std::vector<Zona> Modelo() {
  std::vector<Zona> z = {
      ZonaDe("gNomAsig", gNomAsig, gMaxNomAsig + kRegistrosReserva),
      ZonaDe("gGrupos", gGrupos, gMaxGrupos),
      ZonaDe("gProfes", gProfes, gMaxProfes),
      ZonaDe("gAulas", gAulas, gMaxAulas),
      OcupacionDe("ocupación de grupos", gGrupos, gMaxGrupos, kCeldasPersona),
      OcupacionDe("ocupación de profesores", gProfes, gMaxProfes, kCeldasPersona),
      OcupacionDe("ocupación de aulas", gAulas, gMaxAulas, kCeldasAula),
      ZonaDe("gAsigProf", gAsigProf, gMaxAsigProf + kRegistrosReserva),
      ZonaDe("gAsigDepart", gAsigDepart, gMaxAsigDepart + kRegistrosReserva),
      ZonaDe("gLineas", gLineas, gMaxLineas + kRegistrosReserva),
      ZonaDe("gSesiones", gSesiones, gMaxSesiones + kRegistrosReserva),
      ZonaDe("gTextosLibres", gTextosLibres, gMaxTextosLibres),
      ZonaDe("gConexiones", gConexiones, gMaxConexiones),
      ZonaDe("gConexionesCopia", gConexionesCopia, gMaxConexiones),
      ZonaDe("gComentarios", gComentarios, gMaxComentarios),
      ZonaDe("gEntidadVacia", gEntidadVacia, 1),
      ZonaDe("gComentarioGeneral", gComentarioGeneral, kLongComentarioGeneral),
      ZonaDe("gComentarioSolucion", gComentarioSolucion, kLongComentarioGeneral),
      ZonaDe("gPaleta", gPaleta, kNumPaleta),
      Contadores(),
  };
  // The derived line data exist once keys were resolved: then all zero.
  if (gDatosLineas) z.push_back(ZonaDe("gDatosLineas", gDatosLineas, gMaxLineas + kRegistrosReserva));
  return z;
}

Zona DatosLineasEnCeros() {
  const std::size_t bytes = sizeof(TDatosLinea) * (gMaxLineas + kRegistrosReserva);
  return {"gDatosLineas", std::string(bytes, '\0'), sizeof(TDatosLinea)};
}

// "gLineas: registro 12, byte 40" for the first record that differs.
std::string PrimeraDiferencia(const Zona& esperada, const Zona& hallada) {
  if (esperada.bytes.size() != hallada.bytes.size()) return esperada.nombre + ": otro tamaño";
  for (std::size_t i = 0; i < esperada.bytes.size(); ++i)
    if (esperada.bytes[i] != hallada.bytes[i])
      return esperada.nombre + ": registro " + std::to_string(i / esperada.registro) + ", byte " +
             std::to_string(i % esperada.registro);
  return {};
}

// ---- the fills ----

struct Entorno {
  std::filesystem::path carpeta;
};

void LeeEscuela(const Entorno& e) {
  const std::filesystem::path ruta = e.carpeta / "ESCUELA.DAT";
  ASSERT_TRUE(fixtures::EscribeEscuela(Escuela::Mediana, ruta));
  ASSERT_TRUE(fixtures::CargaArchivoHorario(ruta));
}

void LeeEscuelaColocada(const Entorno& e) {
  const std::filesystem::path ruta = e.carpeta / "COLOCADA.DAT";
  ASSERT_TRUE(fixtures::EscribeEscuelaColocada(Escuela::Grande, ruta));
  ASSERT_TRUE(fixtures::CargaArchivoHorario(ruta));
  ASSERT_GT(gUltimaSesion, 0);
}

// A placed school in the model (its writing leaves it there), then its
// file cut short and refused over it.
void RechazaArchivoDanado(const Entorno& e) {
  const std::filesystem::path ruta = e.carpeta / "DANADO.DAT";
  ASSERT_TRUE(fixtures::EscribeEscuelaColocada(Escuela::Grande, ruta));
  const std::string bytes = readRaw(ruta);
  writeRaw(ruta, bytes.substr(0, bytes.size() * 2 / 3));
  ASSERT_FALSE(fixtures::CargaArchivoHorario(ruta));
  ASSERT_GT(gUltimaSesion, 0);
}

void LlenaAMano(const Entorno&) { fixtures::LlenaEscuela(Escuela::Anillos); }

void Genera(const Entorno&) {
  fixtures::LlenaEscuela(Escuela::Mediana);
  ReconstruyeBloques();
  OpcionesProtocolo opciones;
  opciones.semilla = 3;
  opciones.limiteSegundos = 60;
  opciones.soloPonerTodas = true;
  const ResultadoProtocolo r = EjecutaProtocolo(opciones);
  ASSERT_GT(r.sesiones, 0);
  ASSERT_LT(r.SinColocar(), r.sesiones);
}

template <typename T>
void Garabatea(T* array, int n) {
  std::memset(static_cast<void*>(array), 0x5A, sizeof(T) * static_cast<std::size_t>(n));
}

// Entities keep their occupancy blocks and connections own no list, so that
// the clear has nothing to free; every other byte is written.
void GarabateaEntidades(TEntidad* array, int n, int celdas) {
  for (int i = 0; i < n; ++i) {
    std::int32_t* ocupacion = array[i].ocupacion;
    Garabatea(&array[i], 1);
    array[i].ocupacion = ocupacion;
    Garabatea(ocupacion, celdas);
  }
}

void GarabateaTodo(const Entorno&) {
  ASSERT_TRUE(ReservaDatosLineas());
  Garabatea(gNomAsig, gMaxNomAsig + kRegistrosReserva);
  GarabateaEntidades(gGrupos, gMaxGrupos, kCeldasPersona);
  GarabateaEntidades(gProfes, gMaxProfes, kCeldasPersona);
  GarabateaEntidades(gAulas, gMaxAulas, kCeldasAula);
  Garabatea(gAsigProf, gMaxAsigProf + kRegistrosReserva);
  Garabatea(gAsigDepart, gMaxAsigDepart + kRegistrosReserva);
  Garabatea(gLineas, gMaxLineas + kRegistrosReserva);
  Garabatea(gDatosLineas, gMaxLineas + kRegistrosReserva);
  Garabatea(gSesiones, gMaxSesiones + kRegistrosReserva);
  Garabatea(gTextosLibres, gMaxTextosLibres);
  Garabatea(gComentarios, gMaxComentarios);
  for (TConexion* conexiones : {gConexiones, gConexionesCopia})
    for (int n = 0; n < gMaxConexiones; ++n) {
      Garabatea(&conexiones[n], 1);
      conexiones[n].lineas = nullptr;
      conexiones[n].matriz = nullptr;
    }
  Garabatea(gComentarioGeneral, kLongComentarioGeneral);
  Garabatea(gComentarioSolucion, kLongComentarioGeneral);
  Garabatea(gPaleta, kNumPaleta);
  gNumNomAsig = gNumGrupos = gNumProfes = gNumAulas = gNumAsigProf = gNumAsigDepart = 7;
  gNumLineas = gUltimaSesion = gNumTextosLibres = 7;
  gSesionActual = gTextoActual = gSesionEditada = gTextoEditado = 7;
  gMarcosUsados[0] = gMarcosUsados[1] = 1;
}

struct CasoLlenado {
  const char* nombre;
  void (*llena)(const Entorno&);
};

void PrintTo(const CasoLlenado& c, std::ostream* os) { *os << c.nombre; }

const CasoLlenado kLlenados[] = {
    {"ArchivoLeido", LeeEscuela},
    {"ArchivoColocadoLeido", LeeEscuelaColocada},
    {"ArchivoDanadoRechazado", RechazaArchivoDanado},
    {"EscuelaEntradaAMano", LlenaAMano},
    {"Generacion", Genera},
    {"CadaByteEscrito", GarabateaTodo},
};

class VaciadoTest : public ModeloTest, public ::testing::WithParamInterface<CasoLlenado> {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    InstalaTablasGenerador();
  }
  void TearDown() override {
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    ModeloTest::TearDown();
  }

  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
  TempFolder carpeta_;
};

TEST_P(VaciadoTest, DejaCadaArrayComoElPrimerVaciado) {
  std::vector<Zona> esperado = Modelo();
  GetParam().llena({carpeta_.path()});
  if (HasFatalFailure()) return;
  VaciaModelo();
  VaciaSesiones(1);
  if (gDatosLineas) esperado.push_back(DatosLineasEnCeros());
  const std::vector<Zona> hallado = Modelo();
  ASSERT_EQ(hallado.size(), esperado.size());
  for (std::size_t i = 0; i < esperado.size(); ++i) {
    EXPECT_EQ(hallado[i].nombre, esperado[i].nombre);
    EXPECT_EQ(PrimeraDiferencia(esperado[i], hallado[i]), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Casos, VaciadoTest, ::testing::ValuesIn(kLlenados),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
