// The start of the program when the engine model cannot be allocated.
#include <filesystem>

#include "app/arranque.h"
#include "engine/modelo.h"
#include "database/datamod.h"
#include "shell/mainform.h"
#include "test_ventana_comun.h"

namespace {

void* SinMemoria(std::size_t) { return nullptr; }

TEST_F(VentanaTest, SinMemoriaAlArrancarAvisaYTerminaSinEscribirNada) {
  FijaAsignadorModelo(SinMemoria);
  EXPECT_NE(EjecutaPalvex(&ui_), 0);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "MEMORIA INSUFICIENTE EN RESERVAMODELO");
  EXPECT_EQ(MainForm, nullptr);
  EXPECT_EQ(DataMod, nullptr);
  EXPECT_FALSE(std::filesystem::exists(carpeta_ / "VELMARIN.CFG"));
}

}  // namespace
