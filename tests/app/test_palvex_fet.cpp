// The real palvex-fet, started as a batch job starts it, in a folder of its
// own: a table of bad command lines and inputs (exit 2, one Spanish
// sentence, nothing written), the help, an import of one of FET's example
// schools beside it and under another name (exit 0, the report printed and
// written), and an output that cannot be written (exit 3).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/fet/fet.h"
#include "app/fet/opciones.h"
#include "exportar_fet_juez.h"
#include "orden_externa.h"
#include "platform/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using platform::test_support::TempFolder;
using test_support::Ejecucion;

// The example must be installed at this path: SetUp's copy throws without it and every
// PalvexFetTest case fails. The counts expected below (112 lines, 9 teachers and so on) belong to
// this one school, so another example would need new figures.
constexpr char kEjemplo[] = "/usr/share/doc/fet-data/examples/FET-5-official/Denmark/small-school.fet";
constexpr char kUso[] = "Use «palvex-fet --ayuda» para ver las opciones.\n";

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened comes back
// as an empty string, not as an error.
std::string Lee(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class PalvexFetTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each one starts from a new folder holding just
  // this copy, and the installed example is never written to.
  void SetUp() override { fs::copy_file(kEjemplo, carpeta_ / "escuela.fet"); }

  // The program runs inside the test's folder, so the cases can pass bare names such as
  // "escuela.fet" and expect the same bare names in the messages.
  Ejecucion Corre(const std::vector<std::string>& argumentos) {
    return test_support::EjecutaEn(PALVEX_FET, carpeta_.path(), argumentos);
  }

  // Directory order is unspecified, hence the sort. It goes by byte value, which the expected
  // lists must follow: capitals before small letters ("OTRO.DAT", "escuela.fet") and "-" before
  // "." ("escuela-fet.txt", "escuela.CFG"). Subfolders are listed by name but not entered.
  std::vector<std::string> Archivos() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta_.path())) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }

  TempFolder carpeta_;
};

struct LineaMala {
  std::vector<std::string> argumentos;
  std::string errores;  // the whole standard error
};

TEST_F(PalvexFetTest, LasLineasYEntradasMalasSalenCon2SinEscribirNada) {
  // The first eight rows fail on the command line itself and end with the usage hint. The last two
  // are well formed and fail on the missing file, so they carry no hint.
  const LineaMala casos[] = {
      {{}, "palvex-fet: Diga qué hacer: importar ESCUELA.fet o exportar ARCHIVO.DAT.\n" + std::string(kUso)},
      {{"convertir", "escuela.fet"}, "palvex-fet: La orden es importar o exportar, no «convertir».\n" + std::string(kUso)},
      {{"importar"}, "palvex-fet: Falta el archivo de FET que importar (ESCUELA.fet).\n" + std::string(kUso)},
      {{"importar", "escuela.fet", "otra.fet"},
       "palvex-fet: Sobra el argumento «otra.fet»: se convierte un archivo cada vez.\n" + std::string(kUso)},
      {{"importar", "escuela.fet", "--fijar"}, "palvex-fet: --fijar solo vale para exportar.\n" + std::string(kUso)},
      {{"importar", "escuela.fet", "--salida"}, "palvex-fet: Falta el valor de --salida.\n" + std::string(kUso)},
      {{"importar", "escuela.fet", "--salida", "escuela.fet"},
       "palvex-fet: La salida no puede ser el mismo archivo que la entrada.\n" + std::string(kUso)},
      {{"importar", "escuela.fet", "--bonito"}, "palvex-fet: Opción desconocida: --bonito.\n" + std::string(kUso)},
      {{"importar", "nada.fet"}, "palvex-fet: No se pudo leer «nada.fet»: No such file or directory.\n"},
      {{"exportar", "nada.DAT", "--fijar"}, "palvex-fet: no existe el archivo «nada.DAT».\n"},
  };
  for (const LineaMala& caso : casos) {
    // All rows share the checks below; the trace tells which one failed.
    SCOPED_TRACE(caso.errores);
    const Ejecucion e = Corre(caso.argumentos);
    EXPECT_EQ(e.estado, kFetEntradaMala);
    EXPECT_EQ(e.errores, caso.errores);
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(Archivos(), std::vector<std::string>{"escuela.fet"});
  }
}

TEST_F(PalvexFetTest, UnArchivoQueNoEsXmlSale2) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program reads it.
  std::ofstream(carpeta_ / "roto.fet") << "<fet><Days_List>";
  const Ejecucion e = Corre({"importar", "roto.fet"});
  EXPECT_EQ(e.estado, kFetEntradaMala);
  EXPECT_EQ(e.errores, "palvex-fet: El archivo no es un XML bien formado o está cortado (línea 1).\n");
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(Archivos(), (std::vector<std::string>{"escuela.fet", "roto.fet"}));
}

TEST_F(PalvexFetTest, LaAyudaDiceLasDosOrdenes) {
  const Ejecucion e = Corre({"--ayuda"});
  EXPECT_EQ(e.estado, kFetHecho);
  EXPECT_EQ(e.salida, kAyudaFet);
  EXPECT_EQ(e.errores, "");
}

TEST_F(PalvexFetTest, ImportaJuntoAlFetYMuestraElInforme) {
  const Ejecucion e = Corre({"importar", "escuela.fet"});
  ASSERT_EQ(e.estado, kFetHecho) << e.errores;
  EXPECT_EQ(e.errores, "");
  EXPECT_EQ(Archivos(), (std::vector<std::string>{"escuela-fet.txt", "escuela.CFG", "escuela.DAT", "escuela.fet"}));
  EXPECT_EQ(e.salida, Lee(carpeta_ / "escuela-fet.txt"));
  // Compares just the first paragraph, up to the first blank line. The rest of the report is
  // checked only as being the same on screen and on disk.
  EXPECT_EQ(e.salida.substr(0, e.salida.find("\n\n")),
            "Importación de FET: escuela.fet\n"
            "Centro: Default institution\n"
            "Días: 1, horas por día: 4\n"
            "Asignaturas: 17, profesores: 9, aulas: 0, grupos: 56\n"
            "Líneas: 112, conexiones: 24, actividades inactivas omitidas: 0");
}

TEST_F(PalvexFetTest, ImportaConOtroNombre) {
  // The name given to --salida sets the stem of all three outputs: OTRO.DAT brings OTRO.CFG and
  // OTRO-fet.txt, and nothing new is named after the input.
  const Ejecucion e = Corre({"importar", "escuela.fet", "--salida", "OTRO.DAT"});
  ASSERT_EQ(e.estado, kFetHecho) << e.errores;
  EXPECT_EQ(Archivos(), (std::vector<std::string>{"OTRO-fet.txt", "OTRO.CFG", "OTRO.DAT", "escuela.fet"}));
}

TEST_F(PalvexFetTest, UnaSalidaQueNoSePuedeEscribirSale3) {
  // The input is good and only the output's parent folder is missing, so the failure belongs to
  // writing: exit 3, not 2. No report is printed for an import that was not saved.
  const Ejecucion e = Corre({"importar", "escuela.fet", "--salida", "no/existe/E.DAT"});
  EXPECT_EQ(e.estado, kFetSinEscribir);
  EXPECT_EQ(e.errores, "palvex-fet: No se pudo escribir «no/existe/E.DAT»: No such file or directory.\n");
  EXPECT_EQ(e.salida, "");
  EXPECT_EQ(Archivos(), std::vector<std::string>{"escuela.fet"});
}

// The round trip: a school of FET imported, generated by palvex-generar,
// exported with every session locked, and accepted by fet-cl as it stands;
// the school's own .fet is never replaced by the export.
TEST_F(PalvexFetTest, ElHorarioGeneradoVuelveAFetFijadoYFetLoAcepta) {
  const std::string original = Lee(carpeta_ / "escuela.fet");
  ASSERT_EQ(Corre({"importar", "escuela.fet"}).estado, kFetHecho);
  // The generator leaves its result in escuela-generado.DAT, the input of the export below, so the
  // order of these steps matters.
  const Ejecucion generada = test_support::EjecutaEn(PALVEX_GENERAR, carpeta_.path(), {"escuela.DAT", "--busquedas", "1"});
  ASSERT_EQ(generada.estado, 0) << generada.errores;
  const Ejecucion e = Corre({"exportar", "escuela-generado.DAT", "--fijar"});
  ASSERT_EQ(e.estado, kFetHecho) << e.errores;
  EXPECT_EQ(e.salida, "");
  EXPECT_EQ(Lee(carpeta_ / "escuela.fet"), original);
  const fet::prueba::VeredictoFet veredicto =
      fet::prueba::JuzgaConFet(carpeta_ / "escuela-generado-exportado.fet", carpeta_ / "juicio");
  EXPECT_EQ(veredicto.fin, fet::prueba::FinFet::Aceptado) << veredicto.salida;
  EXPECT_EQ(veredicto.colocadas.size(), 112u);
  // The path selects only constraints marked as permanently locked. With 112 activities placed,
  // 112 matches are needed; a start time written without the lock would lower the count.
  EXPECT_EQ(fet::prueba::Textos(carpeta_ / "escuela-generado-exportado.fet",
                                "//ConstraintActivityPreferredStartingTime[Permanently_Locked='true']")
                .size(),
            112u);
}

// A school just imported, never generated, goes to FET unplaced for FET to
// lay out; an output that is not a file is refused with exit 3.
TEST_F(PalvexFetTest, UnHorarioSinGenerarSeExportaParaQueFetLoHaga) {
  ASSERT_EQ(Corre({"importar", "escuela.fet"}).estado, kFetHecho);
  const Ejecucion e = Corre({"exportar", "escuela.DAT"});
  ASSERT_EQ(e.estado, kFetHecho) << e.errores;
  const fet::prueba::VeredictoFet veredicto =
      fet::prueba::JuzgaConFet(carpeta_ / "escuela-exportado.fet", carpeta_ / "juicio");
  EXPECT_EQ(veredicto.fin, fet::prueba::FinFet::Aceptado) << veredicto.salida;
  EXPECT_EQ(veredicto.colocadas.size(), 112u);
  // A folder already bearing the output's name makes the write fail whatever permissions the user
  // running the test has.
  fs::create_directory(carpeta_ / "carpeta.fet");
  const Ejecucion carpeta = Corre({"exportar", "escuela.DAT", "--salida", "carpeta.fet"});
  EXPECT_EQ(carpeta.estado, kFetSinEscribir);
  // Looks for the sentence anywhere in the errors, leaving the text around it free to change.
  EXPECT_NE(carpeta.errores.find("No se ha podido escribir el archivo de FET «carpeta.fet»"), std::string::npos)
      << carpeta.errores;
}

// Calls the parser directly, without the fixture. Neither input exists, so the default names must
// come from the text of the arguments alone.
TEST(OpcionesFet, LaSalidaPorOmisionVaJuntoALaEntradaConLaOtraExtension) {
  const std::vector<std::string_view> importar = {"importar", "dir/ESCUELA.fet"};
  const std::vector<std::string_view> exportar = {"exportar", "dir/HORARIO.DAT", "--fijar"};
  const LecturaFet i = LeeOpcionesFet(importar), x = LeeOpcionesFet(exportar);
  ASSERT_TRUE(i.opciones && x.opciones);
  EXPECT_EQ(i.opciones->salida, fs::path("dir/ESCUELA.DAT"));
  // Export adds "-exportado" to the stem as well as changing the extension. With the extension
  // alone, HORARIO.DAT would become HORARIO.fet, which could be the school it was imported from.
  EXPECT_EQ(x.opciones->salida, fs::path("dir/HORARIO-exportado.fet"));
  EXPECT_TRUE(x.opciones->fijar);
  EXPECT_EQ(x.opciones->verbo, VerboFet::Exportar);
}

}  // namespace
