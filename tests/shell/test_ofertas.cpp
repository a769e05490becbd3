// The rule by which the main window enables a command: what the frame in
// charge and the data frame offer, and the main window's own state.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/ordenes/ofertas.h"

namespace {

// Nothing: the frame never named the command.
using Dice = std::optional<bool>;
constexpr Dice kCalla = std::nullopt;

struct Caso {
  const char* nota;
  const char* orden;
  Dice alMando;  // what the frame in charge says of the command
  Dice datos;    // what the data frame says of it
  bool conGanchos;
  bool solucionesAbiertas;
  bool filtroPermitido;
  bool habilitada;
};

const Caso kCasos[] = {
    {"no frame governs it", "MNuevosDatos", kCalla, kCalla, true, false, true, true},
    {"its hooks unset", "MNuevosDatos", kCalla, kCalla, false, true, true, false},
    {"offered, but its hooks unset", "MCortar", true, true, false, true, true, false},
    {"the frame in charge withholds it", "MImprimir", false, kCalla, true, true, true, false},
    {"the frame in charge offers it over the data frame", "MPonerTodas", true, false, true, true, true, true},
    {"the frame in charge withholds it over the data frame", "MImprimir", false, true, true, true, true, false},
    {"under a frame silent on it, the data frame withholds it", "MCortar", kCalla, false, true, true, true, false},
    {"under a frame silent on it, the data frame offers it", "MPegar", kCalla, true, true, true, true, true},
    {"waits for the first solution frame", "MSoluciones", kCalla, kCalla, true, false, true, false},
    {"waits, though offered", "MExportar", true, kCalla, true, false, true, false},
    {"the first solution frame opened", "MMarcoSoluciones", kCalla, kCalla, true, true, true, true},
    {"the filter offered, the checks switch it off", "MFiltro", kCalla, true, true, true, false, false},
    {"the filter offered and allowed", "MFiltro", kCalla, true, true, true, true, true},
    {"the filter allowed but withheld", "MFiltro", kCalla, false, true, true, true, false},
    {"the checks' switch reaches only the filter", "MBuscar", kCalla, true, true, true, false, true},
};

void Di(OfertaOrdenes& oferta, const char* orden, Dice dice) {
  if (dice) oferta.Fija(orden, *dice);
}

TEST(OfertasTest, CadaOrdenSeHabilitaPorLaOfertaDeLosMarcosYElEstadoDeLaVentana) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(std::string(c.orden) + ": " + c.nota);
    OfertasEnVigor ofertas;
    Di(ofertas.alMando, c.orden, c.alMando);
    Di(ofertas.datos, c.orden, c.datos);
    const EstadoVentana ventana{.solucionesAbiertas = c.solucionesAbiertas, .filtroPermitido = c.filtroPermitido};
    EXPECT_EQ(OrdenHabilitada(c.orden, c.conGanchos, ofertas, ventana), c.habilitada);
  }
}

// A frame's offer of one command says nothing of the others, and the last
// word on a command is the one that counts.
// Undo and redo follow the history alone, whatever a frame says of them.
TEST(OfertasTest, DeshacerYRehacerSiguenALaHistoria) {
  OfertasEnVigor ofertas;
  ofertas.alMando.Fija("MDeshacer", true);
  ofertas.datos.Fija("MRehacer", false);
  for (const bool deshacer : {false, true}) {
    for (const bool rehacer : {false, true}) {
      const EstadoVentana ventana{.puedeDeshacer = deshacer, .puedeRehacer = rehacer};
      EXPECT_EQ(OrdenHabilitada("MDeshacer", true, ofertas, ventana), deshacer);
      EXPECT_EQ(OrdenHabilitada("MRehacer", true, ofertas, ventana), rehacer);
      EXPECT_FALSE(OrdenHabilitada("MDeshacer", false, ofertas, ventana)) << "its hooks unset";
    }
  }
}

TEST(OfertasTest, LaUltimaPalabraSobreUnaOrdenEsLaQueCuenta) {
  OfertaOrdenes oferta;
  EXPECT_EQ(oferta.De("MCortar"), kCalla);
  EXPECT_TRUE(oferta.Fija("MCortar", false)) << "first said";
  EXPECT_FALSE(oferta.Fija("MCortar", false)) << "said again";
  EXPECT_EQ(oferta.De("MCortar"), Dice(false));
  EXPECT_TRUE(oferta.Fija("MCortar", true));
  EXPECT_EQ(oferta.De("MCortar"), Dice(true));
  EXPECT_EQ(oferta.De("MCopiar"), kCalla);
}

}  // namespace
