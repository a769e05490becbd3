// Hostile and damaged ITACA files: each refused with its reason and place,
// before any table is touched, whatever it asks the parser to do.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>

#include "fixtures/mutacion.h"
#include "fixtures/pasada.h"
#include "itaca/nucleo/documento.h"
#include "soporte_itaca.h"

namespace itaca::test {
namespace {

namespace fs = std::filesystem;
using platform::test_support::readRaw;
using platform::test_support::writeRaw;

// Every file of a folder with its bytes.
std::map<std::string, std::string> Huella(const fs::path& carpeta) {
  // Keyed by relative path in a sorted map, so two snapshots compare equal whatever order the
  // folder is walked in. Subfolders get an entry too, so that even a new empty one shows as a
  // difference.
  std::map<std::string, std::string> huella;
  for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
    huella[e.path().lexically_relative(carpeta).string()] = e.is_regular_file() ? readRaw(e.path()) : "<carpeta>";
  }
  return huella;
}

// A small well-formed school with a single teacher, which the tests then cut, redeclare, pad or
// mutate.
ConstructorItaca EscuelaHostil() {
  ConstructorItaca c;
  c.Docente("García", "López", "Ana", "11111111A").Ensenanza("ESO", "ESO").Curso("C1", "1ESO", "ESO");
  return c;
}

std::string BillonDeRisas() {
  std::string dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE centro [\n  <!ENTITY r0 \"ja\">\n";
  for (int i = 1; i <= 10; ++i) {
    dtd += "  <!ENTITY r" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) dtd += "&r" + std::to_string(i - 1) + ";";
    dtd += "\">\n";
  }
  return dtd + "]>\n<centro><docentes><docente apellido1=\"&r10;\"/></docentes></centro>\n";
}

class DocumentoHostilTest : public ItacaTest {
 protected:
  // The contents are not real tables; they only have to be found unchanged afterwards. A
  // conversion that wrote, removed or renamed either one would alter the snapshot.
  void SetUp() override {
    fs::create_directories(ptemp);
    writeRaw(ptemp / "PROFT.DBF", "tabla anterior");
    writeRaw(ptemp / "AsigT.dbf", "otra tabla anterior");
  }

  // Refused with this reason: the message shown, PTEMP as it was, nothing
  // converted.
  void EsperaRechazo(MotivoRechazo motivo, const std::string& razon, bool conLugar) {
    const auto antes = Huella(ptemp);
    // The path is set directly instead of through Importa, which would write the file anew and so
    // spoil the pipe or the oversized file a test has prepared.
    elecciones.archivo = xml;
    EXPECT_EQ(ImportaDesdeItaca(estado, elecciones, ptemp), FinImportacion::Fallida);
    EXPECT_EQ(Huella(ptemp), antes);
    // Exactly one box is expected, so a test that calls this repeatedly must clear the ui in
    // between. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(Mensajes().size(), 1u);
    const std::string esperado = "No se puede convertir el archivo XML \"" + xml.string() + "\": " + razon;
    // Only the beginning is compared, because the place and other detail may follow the reason.
    EXPECT_EQ(Mensajes()[0].substr(0, esperado.size()), esperado);
    EXPECT_EQ(Mensajes()[0].find("(línea ") != std::string::npos, conLugar) << Mensajes()[0];
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    // The refusal must come before the user is asked for a template.
    EXPECT_EQ(elecciones.preguntasPlantilla, 0);
    // Read again directly, since the import gives only a failure and a text, not the reason as a
    // value.
    const LecturaXml lectura = DocumentoItaca::Lee(xml);
    ASSERT_TRUE(std::holds_alternative<RechazoXml>(lectura));
    EXPECT_EQ(std::get<RechazoXml>(lectura).motivo, motivo);
  }
};

struct CasoHostil {
  const char* nombre;
  std::string bytes;
  MotivoRechazo motivo;
  const char* razon;
  bool lugar;  // whether the message gives line and column
  int linea;   // where the parser stops; 0: not checked
};

TEST_F(DocumentoHostilTest, CadaArchivoHostilSeRechazaConSuMotivoYSuLugar) {
  const std::string bien = EscuelaHostil().Texto();
  const CasoHostil casos[] = {
      {"billón de risas", BillonDeRisas(), MotivoRechazo::Entidades, "declara entidades, que no se admiten", true, 3},
      {"cortado", bien.substr(0, bien.size() / 2), MotivoRechazo::Malformado,
       "no es un XML bien formado o está cortado", true, 0},
      {"mal formado", "<?xml version=\"1.0\"?>\n<centro>\n<docentes>\n</centro>\n", MotivoRechazo::Malformado,
       "no es un XML bien formado o está cortado", true, 4},
      {"otra raíz", "<?xml version=\"1.0\"?>\n\n<escuela><docentes/></escuela>\n", MotivoRechazo::Raiz,
       "su elemento raíz no es centro", true, 3},
      {"UTF-8 sobre Latin-1", ConstructorItaca().Docente("Núñez", "Peña", "Inés", "1").Bytes("UTF-8", "ISO-8859-1"),
       MotivoRechazo::Codificacion, "sus bytes no corresponden a la codificación que declara", true, 4},
      {"codificación desconocida", EscuelaHostil().Texto("X-NINGUNA"), MotivoRechazo::Codificacion,
       "sus bytes no corresponden a la codificación que declara", true, 1},
      {"vacío", "", MotivoRechazo::Malformado, "no es un XML bien formado o está cortado", false, 0},
  };
  for (const CasoHostil& c : casos) {
    SCOPED_TRACE(c.nombre);
    ui.clear();
    writeRaw(xml, c.bytes);
    EsperaRechazo(c.motivo, c.razon, c.lugar);
    const LecturaXml lectura = DocumentoItaca::Lee(xml);
    if (c.linea > 0) {
      EXPECT_EQ(std::get<RechazoXml>(lectura).linea, c.linea);
    }
  }
}

TEST_F(DocumentoHostilTest, UnaEntidadExternaNoSeLeeNiAsomaEnNada) {
  // Kept outside PTEMP, so that the search through the tables cannot find the secret file itself.
  const fs::path secreto = carpeta / "secreto.txt";
  writeRaw(secreto, "CLAVE-SECRETA-4711");
  writeRaw(xml, "<?xml version=\"1.0\"?>\n<!DOCTYPE centro [\n<!ENTITY s SYSTEM \"file://" + secreto.string() +
                    "\">\n]>\n<centro><docentes><docente apellido1=\"a\" nombre=\"&s;\" documento=\"1\"/>"
                    "</docentes></centro>\n");
  EsperaRechazo(MotivoRechazo::Entidades, "declara entidades, que no se admiten", true);
  // The path, which messages may quote, has "secreto" in lower case, so only the file's content
  // can match.
  for (const std::string& m : Mensajes()) EXPECT_EQ(m.find("SECRETA"), std::string::npos);
  for (const auto& [nombre, bytes] : Huella(ptemp)) EXPECT_EQ(bytes.find("SECRETA"), std::string::npos) << nombre;
}

TEST_F(DocumentoHostilTest, UnaTuberiaSeRechazaSinEsperarAQuienEscriba) {
  // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
  // here: a reader that opened it that way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(xml.c_str(), 0600), 0);
  EsperaRechazo(MotivoRechazo::NoArchivo, "no es un archivo normal que se pueda leer", false);
}

TEST_F(DocumentoHostilTest, UnArchivoDeUnByteMasQueElTopeSeRechazaSinLeerlo) {
  { std::ofstream(xml) << "<centro/>"; }
  // One byte over the limit, the counterpart of the next test, which sits exactly on it. The added
  // bytes are zeros, so a reader that went by content would give another reason than the size.
  fs::resize_file(xml, kTopeXml + 1);  // sparse: nothing of it is on disk
  EsperaRechazo(MotivoRechazo::Tamano, "pasa de 32 MiB", false);
}

TEST_F(DocumentoHostilTest, ElArchivoEnElTopeJustoSeLee) {
  // Many small elements, as a large school's file holds, up to the byte.
  const std::string cierre = "</centro>\n";
  std::string bytes = EscuelaHostil().Texto();
  // Takes off the closing tag so that the filler goes inside the root.
  bytes.resize(bytes.size() - cierre.size());
  const std::string relleno = "<relleno a=\"0123456789\"/>\n";
  while (bytes.size() + relleno.size() + cierre.size() <= kTopeXml) bytes += relleno;
  // The loop stops when another 26-byte filler would not fit, so 0 to 25 bytes remain, made up
  // with spaces before the closing tag. Its condition also keeps this unsigned subtraction from
  // wrapping.
  bytes += std::string(kTopeXml - bytes.size() - cierre.size(), ' ') + cierre;
  ASSERT_EQ(bytes.size(), kTopeXml);
  writeRaw(xml, bytes);
  const LecturaXml lectura = DocumentoItaca::Lee(xml);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<DocumentoItaca>>(lectura))
      << std::get<RechazoXml>(lectura).mensaje;
  // The filler must not disturb the rest: the one teacher is still found.
  EXPECT_EQ(std::get<std::unique_ptr<DocumentoItaca>>(lectura)->Elementos("/centro/docentes/docente").size(), 1u);
}

// The promises of every reader under seeded damage: a refused file leaves
// what was read last as it was; an accepted one, written again from what
// was read, reads back the same.
TEST_F(DocumentoHostilTest, ResisteLasMutaciones) {
  ConstructorItaca base = EscuelaHostil();
  // Gives each of the three routes below at least one element to damage.
  base.Grupo("1ESOA", "C1", "ESO", "11111111A")
      .Aula("A1", "Aula 1")
      .Contenido("MAT", "C1", "Matemàtiques", "Matemáticas");
  const char* const rutas[] = {"/centro/docentes/docente", "/centro/grupos/grupo", "/centro/aulas/aula"};
  // Runs parallel to rutas: the same index must name the same collection in both.
  const char* const colecciones[][2] = {{"docentes", "docente"}, {"grupos", "grupo"}, {"aulas", "aula"}};
  ConstructorItaca leido;
  std::string huella;
  fixtures::LectorMutable lector{
      "ITACA XML",
      xml,
      [&] {
        LecturaXml lectura = DocumentoItaca::Lee(xml);
        // Leaves before leido and huella are touched, which is what keeps the last accepted
        // reading intact after a refusal.
        if (std::holds_alternative<RechazoXml>(lectura)) return false;
        const auto& doc = *std::get<std::unique_ptr<DocumentoItaca>>(lectura);
        leido = ConstructorItaca();
        huella.clear();
        for (std::size_t r = 0; r < std::size(rutas); ++r) {
          for (const Elemento& e : doc.Elementos(rutas[r])) {
            // The document gives its texts in CP1252, while the builder takes UTF-8.
            const std::string codigo = platform::cp1252ToUtf8(e.Atributo("codigo"));
            const std::string apellido = platform::cp1252ToUtf8(e.Atributo("apellido1"));
            leido.Agrega(colecciones[r][0], colecciones[r][1], {{"codigo", codigo}, {"apellido1", apellido}});
            // The separator keeps "A" with "BC" apart from "AB" with "C"; XML 1.0 does not allow
            // that character, so no value can contain it.
            huella += codigo + "\x1F" + apellido + "\n";
          }
        }
        return true;
      },
      [&] { return huella; },
      [&] { return leido.Texto(); },
      nullptr,
      nullptr,
  };
  const fixtures::CifrasMutacion cifras = fixtures::PruebaLector(
      lector, base.Texto(), 44, fixtures::CasosDeLaPasada(300, 60), fixtures::CasosDeLaPasada(200, 40));
  // Without at least one refusal and one round trip, the run would have left one of the two
  // promises untested.
  EXPECT_GT(cifras.rechazos, 0);
  EXPECT_GT(cifras.idasYVueltas, 0);
}

}  // namespace
}  // namespace itaca::test
