// Palvex's wiring, right after start-up and before any window or frame: every
// hook a menu item needs is set, and so is every service that the solution
// frames, the editing core and the generation dialog ask for, so that no
// command or description depends on which frame happened to open first.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/cableado.h"
#include "campos_agregado.h"
#include "engine/regenera.h"
#include "generation/dialogos/formgenerar.h"
#include "generation/dialogos/formvercambios.h"
#include "shell/ganchos.h"
#include "shell/marcos.h"
#include "shell/menus.h"
#include "solutions/datos/listas_sesiones.h"
#include "solutions/edicion/intercambiar.h"
#include "solutions/edicion/sesion_escrita.h"
#include "solutions/servicios.h"

namespace {

// A member of a hook structure, or one element of a member that holds a
// table of them, is set when it holds a callable.
template <class F>
void AnotaSiVacio(const std::function<F>& gancho, const std::string& nombre, std::vector<std::string>& vacios) {
  if (!gancho) vacios.push_back(nombre);
}
template <class E, std::size_t N>
void AnotaSiVacio(const std::array<E, N>& tabla, const std::string& nombre, std::vector<std::string>& vacios) {
  for (std::size_t j = 0; j < N; ++j) AnotaSiVacio(tabla[j], nombre + "[" + std::to_string(j) + "]", vacios);
}

// Every member of a hook structure left unset, by its place in the
// declaration ("3", or "2[5]" for the sixth of the third member's table).
// The members are walked from the structure itself, so a hook added to it
// is checked without touching this test.
template <class Estructura>
std::vector<std::string> SinPoner(Estructura& ganchos) {
  std::vector<std::string> vacios;
  std::size_t i = 0;
  std::apply([&](const auto&... miembro) { (AnotaSiVacio(miembro, std::to_string(i++), vacios), ...); },
             campos::Campos(ganchos));
  return vacios;
}

// The walk misses no member: the members it sees fill the whole structure
// (every member is a callable or a table of them, so nothing pads them).
template <class Estructura>
std::size_t BytesVistos(Estructura& ganchos) {
  return std::apply([](const auto&... miembro) { return (sizeof miembro + ... + std::size_t{0}); },
                    campos::Campos(ganchos));
}

// The hooks that live alone, outside a structure: one row each, which both
// empties it and tells whether it is set.
struct GanchoSuelto {
  const char* nombre;
  void (*olvida)();
  bool (*puesto)();
};

template <auto& gancho>
constexpr GanchoSuelto Suelto(const char* nombre) {
  return {nombre, [] { gancho = {}; }, [] { return static_cast<bool>(gancho); }};
}

const GanchoSuelto kSueltos[] = {
    Suelto<gMuestraDescripcion>("gMuestraDescripcion"),
    Suelto<gCompruebaPrefSesion>("gCompruebaPrefSesion"),
    Suelto<gAlRehacerSesiones>("gAlRehacerSesiones"),
    Suelto<gGrabaLineasAsig>("gGrabaLineasAsig"),
    Suelto<gSalvarEstadoActual>("gSalvarEstadoActual"),
};

// Every global hook the wiring fills, emptied so that only the wiring can
// set it.
void Olvida() {
  gServiciosSoluc = {};
  gGanchosGenerar = {};
  for (const GanchoSuelto& g : kSueltos) g.olvida();
}

class CableadoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Olvida();
    ASSERT_EQ(MarcoSoluc, nullptr);
    ASSERT_EQ(MarcoDatos, nullptr);
    ganchos_ = GanchosPalvex();
  }
  void TearDown() override { Olvida(); }

  Ganchos ganchos_;
};

const std::vector<std::string> kNinguno;

TEST_F(CableadoTest, CadaElementoDeLosMenusTieneLoQueNecesita) {
  int conGancho = 0;
  for (const auto tabla : {TablaMenuInicio(), TablaMenuDatos()}) {
    for (const ElementoMenu& e : tabla) {
      if (!e.disponible) continue;
      ++conGancho;
      EXPECT_TRUE(e.disponible(ganchos_)) << e.nombre;
    }
  }
  EXPECT_GT(conGancho, 0);
}

TEST_F(CableadoTest, CadaOrdenYCadaDialogoDeLaVentanaEstaPuesto) {
  EXPECT_EQ(SinPoner(ganchos_), kNinguno);
}

// Before the wiring filled these, the first solution frame did, each only
// where still unset; the description of the status bar was then wrapped by
// the panel's, so the order of two calls decided whether it showed at all.
TEST_F(CableadoTest, LosServiciosDeLasSolucionesEstanPuestosSinNingunMarco) {
  EXPECT_EQ(SinPoner(gServiciosSoluc), kNinguno);
}

TEST_F(CableadoTest, LosGanchosDeLaGeneracionEstanPuestos) {
  EXPECT_EQ(SinPoner(gGanchosGenerar), kNinguno);
}

TEST_F(CableadoTest, LosGanchosSueltosEstanPuestos) {
  std::vector<std::string> vacios;
  for (const GanchoSuelto& g : kSueltos)
    if (!g.puesto()) vacios.emplace_back(g.nombre);
  EXPECT_EQ(vacios, kNinguno);
}

// The checks above see every member: the walk covers each structure whole,
// and an empty structure has every one of its hooks reported.
TEST(CamposDeGanchos, ElRecorridoVeCadaMiembro) {
  Ganchos ventana;
  ServiciosSoluc soluciones;
  GanchosGenerar generacion;
  EXPECT_EQ(BytesVistos(ventana), sizeof ventana);
  EXPECT_EQ(BytesVistos(soluciones), sizeof soluciones);
  EXPECT_EQ(BytesVistos(generacion), sizeof generacion);
  const std::size_t tablas = kNumOrdenes + kNumDialogos;
  EXPECT_EQ(SinPoner(ventana).size(), campos::CuentaCampos<Ganchos>() - 2 + tablas);
  EXPECT_EQ(SinPoner(soluciones).size(), campos::CuentaCampos<ServiciosSoluc>());
  EXPECT_EQ(SinPoner(generacion).size(), campos::CuentaCampos<GanchosGenerar>());
}

}  // namespace
