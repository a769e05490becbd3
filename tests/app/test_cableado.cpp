// Palvex's wiring, right after start-up and before any window or frame: every
// hook a menu item needs is set, and so is every service that the solution
// frames, the editing core and the generation dialog ask for, so that no
// command or description depends on which frame happened to open first.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

#include "app/cableado.h"
#include "engine/regenera.h"
#include "generation/formgenerar.h"
#include "generation/formvercambios.h"
#include "shell/ganchos.h"
#include "shell/marcos.h"
#include "shell/menus.h"
#include "solutions/datos/listas_sesiones.h"
#include "solutions/edicion/intercambiar.h"
#include "solutions/edicion/sesion_escrita.h"
#include "solutions/servicios.h"

namespace {

// Every global hook the wiring fills, emptied so that only the wiring can
// set it.
void Olvida() {
  gServiciosSoluc = {};
  gMuestraDescripcion = nullptr;
  gCompruebaPrefSesion = nullptr;
  gAlRehacerSesiones = nullptr;
  gGrabaLineasAsig = nullptr;
  gGanchosGenerar = {};
  gSalvarEstadoActual = nullptr;
}

using Puestos = std::pair<const char*, bool>;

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
  for (std::size_t i = 0; i < kNumOrdenes; ++i) EXPECT_TRUE(ganchos_.ordenes[i]) << "Orden " << i;
  for (std::size_t i = 0; i < kNumDialogos; ++i) EXPECT_TRUE(ganchos_.dialogos[i]) << "Dialogo " << i;
  const Puestos resto[] = {
      {"CrearMarcoDatos", static_cast<bool>(ganchos_.CrearMarcoDatos)},
      {"CrearMarcoSoluc", static_cast<bool>(ganchos_.CrearMarcoSoluc)},
      {"MHistClick", static_cast<bool>(ganchos_.MHistClick)},
      {"SalvarArchivoHorario", static_cast<bool>(ganchos_.SalvarArchivoHorario)},
      {"LanzaGeneracion", static_cast<bool>(ganchos_.LanzaGeneracion)},
      {"ComprobarReloj", static_cast<bool>(ganchos_.ComprobarReloj)},
  };
  for (const auto& [nombre, puesto] : resto) EXPECT_TRUE(puesto) << nombre;
}

// Before the wiring filled these, the first solution frame did, each only
// where still unset; the description of the status bar was then wrapped by
// the panel's, so the order of two calls decided whether it showed at all.
TEST_F(CableadoTest, LosServiciosDeLasSolucionesEstanPuestosSinNingunMarco) {
  const Puestos servicios[] = {
      {"MostrarSesion", static_cast<bool>(gServiciosSoluc.MostrarSesion)},
      {"MuestraPanelSesion", static_cast<bool>(gServiciosSoluc.MuestraPanelSesion)},
      {"LimpiaPermutacion", static_cast<bool>(gServiciosSoluc.LimpiaPermutacion)},
      {"ConfigurarCelda", static_cast<bool>(gServiciosSoluc.ConfigurarCelda)},
      {"gMuestraDescripcion", static_cast<bool>(gMuestraDescripcion)},
      {"gCompruebaPrefSesion", static_cast<bool>(gCompruebaPrefSesion)},
      {"gAlRehacerSesiones", gAlRehacerSesiones != nullptr},
      {"gGrabaLineasAsig", static_cast<bool>(gGrabaLineasAsig)},
  };
  for (const auto& [nombre, puesto] : servicios) EXPECT_TRUE(puesto) << nombre;
}

TEST_F(CableadoTest, LosGanchosDeLaGeneracionEstanPuestos) {
  const GanchosGenerar& g = gGanchosGenerar;
  const Puestos ganchos[] = {
      {"TablasAMemoria", static_cast<bool>(g.TablasAMemoria)},
      {"ComprobarDatos", static_cast<bool>(g.ComprobarDatos)},
      {"MuestraTabNomAsg", static_cast<bool>(g.MuestraTabNomAsg)},
      {"TraducirForm", static_cast<bool>(g.TraducirForm)},
      {"Asistente", static_cast<bool>(g.Asistente)},
      {"OcultaAsistente", static_cast<bool>(g.OcultaAsistente)},
      {"HayMarcoSoluciones", static_cast<bool>(g.HayMarcoSoluciones)},
      {"NuevoMarcoSoluciones", static_cast<bool>(g.NuevoMarcoSoluciones)},
      {"MuestraIncidencias", static_cast<bool>(g.MuestraIncidencias)},
      {"ActualizarVista", static_cast<bool>(g.ActualizarVista)},
      {"SalvarDatos", static_cast<bool>(g.SalvarDatos)},
      {"ActualizarTitulo", static_cast<bool>(g.ActualizarTitulo)},
      {"MostrarMarcoDatos", static_cast<bool>(g.MostrarMarcoDatos)},
      {"EscribeCopiaFinal", static_cast<bool>(g.EscribeCopiaFinal)},
      {"MuestraCambios", static_cast<bool>(g.MuestraCambios)},
      {"ConfGenAv", static_cast<bool>(g.ConfGenAv)},
      {"Imprimir", static_cast<bool>(g.Imprimir)},
      {"gSalvarEstadoActual", static_cast<bool>(gSalvarEstadoActual)},
  };
  for (const auto& [nombre, puesto] : ganchos) EXPECT_TRUE(puesto) << nombre;
}

}  // namespace
