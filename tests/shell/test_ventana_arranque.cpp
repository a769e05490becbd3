// The start of the program when the engine model cannot be allocated, and
// the language of Qt's own dialogs.
#include <QDialogButtonBox>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "app/arranque.h"
#include "engine/modelo.h"
#include "engine/validacion_enlaces.h"
#include "database/datamod.h"
#include "shell/mainform.h"
#include "platform/qt/traducciones_qt.h"
#include "test_ventana_comun.h"

namespace {

// Which forms exist when the main window asks for the model's memory.
bool gDataModAntes = false;
bool gVentanaAntes = false;
void* SinMemoriaVentanaArranque(std::size_t) {
  gDataModAntes = DataMod != nullptr;
  gVentanaAntes = MainForm != nullptr;
  return nullptr;
}

TEST_F(VentanaTest, SinMemoriaAlArrancarAvisaYTerminaSinEscribirNada) {
  FijaAsignadorModelo(SinMemoriaVentanaArranque);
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

// What Qt writes on a standard Cancel button.
std::string TextoCancelar() {
  const QDialogButtonBox botones(QDialogButtonBox::Cancel);
  return botones.button(QDialogButtonBox::Cancel)->text().toStdString();
}

std::string gCancelarAlCrearVentana;
void* SinMemoriaMiraBotones(std::size_t) {
  gCancelarAlCrearVentana = TextoCancelar();
  return nullptr;
}

TEST_F(VentanaTest, LosDialogosEstandarHablanEspanolDesdeAntesDeLaVentana) {
  FijaAsignadorModelo(SinMemoriaMiraBotones);
  EjecutaPalvex(&ui_);
  EXPECT_EQ(gCancelarAlCrearVentana, "Cancelar");
}

TEST(TraduccionesQtTest, ValenMientrasViveElObjeto) {
  const std::string ingles = TextoCancelar();
  {
    const TraduccionesQt traducciones;
    ASSERT_TRUE(traducciones.Instaladas());
    EXPECT_EQ(TextoCancelar(), "Cancelar");
  }
  EXPECT_EQ(TextoCancelar(), ingles);
  EXPECT_EQ(ingles, "Cancel");
}

}  // namespace
