// The start of the program when the engine model cannot be allocated.
#include <filesystem>

#include "app/arranque.h"
#include "engine/modelo.h"
#include "engine/validacion_enlaces.h"
#include "database/datamod.h"
#include "shell/mainform.h"
#include "test_ventana_comun.h"

namespace {

// Which forms exist when the main window asks for the model's memory.
bool gDataModAntes = false;
bool gVentanaAntes = false;
void* SinMemoria(std::size_t) {
  gDataModAntes = DataMod != nullptr;
  gVentanaAntes = MainForm != nullptr;
  return nullptr;
}

TEST_F(VentanaTest, SinMemoriaAlArrancarAvisaYTerminaSinEscribirNada) {
  FijaAsignadorModelo(SinMemoria);
  EXPECT_NE(EjecutaPalvex(&ui_), 0);
  // The data module first, then the main window, whose constructor allocates.
  EXPECT_TRUE(gDataModAntes);
  EXPECT_TRUE(gVentanaAntes);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "MEMORIA INSUFICIENTE EN RESERVAMODELO");
  EXPECT_EQ(MainForm, nullptr);
  EXPECT_EQ(DataMod, nullptr);
  EXPECT_FALSE(std::filesystem::exists(carpeta_ / "VELMARIN.CFG"));
  EXPECT_EQ(DestinoErroresActual(), nullptr);
  EXPECT_EQ(VentanaActual(), nullptr);
}

}  // namespace
