// Qt's own texts in the program's language whatever the system's: this
// program runs with LANG=C and LC_ALL=C (its ctest entry sets them), and what
// the program installs at start-up makes a message box's standard buttons
// and the program's file dialog Spanish, the types, sizes and dates of its
// list included.
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/tempfolder.h"
#include "platform/widgets/dialogo_archivo.h"
#include "platform/qt/traducciones_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;

// The system speaks no Spanish here: what is Spanish below comes from the
// program.
TEST(IdiomaQt, ElSistemaNoHablaEspanol) {
  EXPECT_EQ(QLocale::system().name().toStdString(), "C");
  const QMessageBox caja(QMessageBox::Information, QString(), QString(), QMessageBox::Ok);
  EXPECT_EQ(caja.button(QMessageBox::Ok)->text().toStdString(), "OK");
}

TEST(IdiomaQt, LosBotonesDeUnMensajeEnEspanol) {
  const TraduccionesQt traducciones;
  ASSERT_TRUE(traducciones.Instaladas());
  const QMessageBox caja(QMessageBox::Question, QString(), QString(),
                         QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  const std::map<QMessageBox::StandardButton, std::string> esperados = {
      {QMessageBox::Ok, "Aceptar"}, {QMessageBox::Yes, "&Sí"}, {QMessageBox::No, "&No"},
      {QMessageBox::Cancel, "Cancelar"}};
  for (const auto& [boton, texto] : esperados) EXPECT_EQ(caja.button(boton)->text().toStdString(), texto);
}

// A folder with a subfolder and a file whose size and date are known.
class DialogoArchivoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(carpeta_ / "Horarios");
    platform::test_support::writeRaw(carpeta_ / "notas.txt", std::string(kBytes, 'a'));
    FijaFecha(carpeta_ / "Horarios");
    FijaFecha(carpeta_ / "notas.txt");
  }

  static void FijaFecha(const fs::path& ruta) {
    const std::chrono::sys_seconds segundos{std::chrono::seconds(kFecha.toSecsSinceEpoch())};
    fs::last_write_time(ruta, std::chrono::file_clock::from_sys(segundos));
  }

  // The texts of the dialog's list, row by row under the folder, once it
  // has been read.
  static std::vector<std::vector<std::string>> Filas(QFileDialog& dialogo) {
    auto* vista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!vista) return {};
    const QAbstractItemModel* modelo = vista->model();
    EXPECT_TRUE(QTest::qWaitFor([&] { return modelo->rowCount(vista->rootIndex()) == 2; }, kEsperaMs));
    QTest::qWait(100);  // the sizes and types come just after the names
    std::vector<std::vector<std::string>> filas;
    for (int f = 0; f < modelo->rowCount(vista->rootIndex()); ++f) {
      std::vector<std::string> fila;
      for (int c = 0; c < modelo->columnCount(vista->rootIndex()); ++c)
        fila.push_back(modelo->index(f, c, vista->rootIndex()).data().toString().toStdString());
      filas.push_back(fila);
    }
    return filas;
  }

  static std::vector<std::string> Titulos(const QFileDialog& dialogo) {
    const QAbstractItemModel* modelo = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))->model();
    std::vector<std::string> titulos;
    for (int c = 0; c < modelo->columnCount(); ++c)
      titulos.push_back(modelo->headerData(c, Qt::Horizontal).toString().toStdString());
    return titulos;
  }

  static std::string Etiqueta(const QFileDialog& dialogo, const char* nombre) {
    const auto* etiqueta = dialogo.findChild<QLabel*>(QString::fromLatin1(nombre));
    return etiqueta ? etiqueta->text().toStdString() : std::string("(falta ") + nombre + ")";
  }

  static constexpr int kBytes = 3000;
  inline static const QDateTime kFecha{QDate(2026, 3, 9), QTime(8, 55)};
  platform::test_support::TempFolder carpeta_;
};

TEST_F(DialogoArchivoTest, ElDialogoDelProgramaEnEspanolConTiposTamanosYFechas) {
  const TraduccionesQt traducciones;
  QFileDialog dialogo(nullptr, QString(), QString::fromStdString(carpeta_.path().native()));
  platform::widgets::PreparaDialogoArchivo(dialogo);
  dialogo.setViewMode(QFileDialog::Detail);
  dialogo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
  const std::vector<std::vector<std::string>> esperadas = {
      {"Horarios", "", "Carpeta", "9/3/26 8:55"},
      {"notas.txt", "2,93 KiB", "documento de texto sencillo", "9/3/26 8:55"},
  };
  EXPECT_EQ(Filas(dialogo), esperadas);
  EXPECT_EQ(Titulos(dialogo), (std::vector<std::string>{"Nombre", "Tamaño", "Tipo", "Última modificación"}));
  EXPECT_EQ(Etiqueta(dialogo, "lookInLabel"), "Ver en:");
  EXPECT_EQ(Etiqueta(dialogo, "fileNameLabel"), "&Nombre de fichero:");
  EXPECT_EQ(Etiqueta(dialogo, "fileTypeLabel"), "Ficheros de tipo:");
  const auto* botones = dialogo.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  ASSERT_NE(botones, nullptr);
  EXPECT_EQ(botones->button(QDialogButtonBox::Open)->text().toStdString(), "&Abrir");
  EXPECT_EQ(botones->button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancelar");
}

// Once the program's objects are gone, Qt speaks as the system does again.
TEST_F(DialogoArchivoTest, SinLasTraduccionesVuelveElIdiomaDelSistema) {
  { const TraduccionesQt traducciones; }
  EXPECT_EQ(QLocale().name().toStdString(), "C");
  const QMessageBox caja(QMessageBox::Information, QString(), QString(), QMessageBox::Ok);
  EXPECT_EQ(caja.button(QMessageBox::Ok)->text().toStdString(), "OK");
}

}  // namespace
