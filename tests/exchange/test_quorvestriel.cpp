// The export to Quorvestriel without its window: the XML file, parsed back
// with QXmlStreamReader, and its upload and announcement against the test's
// own servers on 127.0.0.1 (FTP over TLS and HTTPS).
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "exchange/nube/quorvestriel.h"
#include "platform/tempfolder.h"
#include "servidores_nube.h"

namespace {

namespace fs = std::filesystem;
using platform::test_support::readRaw;
using platform::test_support::TempFolder;
using velmarin::test::Certificado;
using velmarin::test::OpcionesServidores;
using velmarin::test::ServidoresNube;

// One element's path ("qvexport/profe/nombre") and text, in file order.
using Elementos = std::vector<std::pair<std::string, std::string>>;

// Walks the XML token by token, keeping the names of the open elements in camino. Each start tag
// adds an entry with its full path and empty text, so a parent comes before its children and
// repeated elements keep their own entries.
Elementos Lee(const std::string& xml) {
  QXmlStreamReader lector(QByteArray::fromStdString(xml));
  Elementos elementos;
  std::vector<std::string> camino;
  while (!lector.atEnd()) {
    lector.readNext();
    if (lector.isStartElement()) camino.push_back(lector.name().toString().toStdString());
    // Text goes to the element started last, not to the innermost open one, so this relies on text
    // sitting only in elements without children. It is appended because the reader may deliver one
    // text in several pieces. A non-empty camino guarantees that elementos has an entry.
    if (lector.isCharacters() && !camino.empty()) elementos.back().second += lector.text().toString().toStdString();
    if (lector.isStartElement()) {
      std::string ruta;
      for (const std::string& c : camino) ruta += (ruta.empty() ? "" : "/") + c;
      elementos.push_back({ruta, ""});
    }
    if (lector.isEndElement()) camino.pop_back();
  }
  // A parse error also ends the loop, so without this check a broken file would pass for a short
  // one.
  EXPECT_FALSE(lector.hasError()) << lector.errorString().toStdString();
  return elementos;
}

// Matches the whole path, never a prefix, and keeps duplicates in file order; a path that does not
// occur gives an empty vector.
std::vector<std::string> Textos(const Elementos& e, const std::string& ruta) {
  std::vector<std::string> textos;
  for (const auto& [r, t] : e)
    if (r == ruta) textos.push_back(t);
  return textos;
}

// The model's week as it starts: 5 days of 6 hours.
class Quorvestriel : public ModeloInicialTest {
 protected:
  void SetUp() override {
    ModeloInicialTest::SetUp();
    ASSERT_EQ(ReservaModelo(), 1);
    // The "&" and "<" in these abbreviations must be escaped in the XML. The order of the calls
    // fixes the indices that Sesion uses: P&1 is teacher 0, P2 teacher 1.
    Entidad(gProfes, gNumProfes, "P&1");
    Entidad(gProfes, gNumProfes, "P2");
    Entidad(gGrupos, gNumGrupos, "1<A");
    Entidad(gAulas, gNumAulas, "AULA");
    gNomAsig[0].ID = 0;
    CopiaTexto(gNomAsig[0].ABREV, "MAT");
    // Windows-1252 bytes: \xE1 is "á" and \x80 the euro sign, which the ISO-8859-1 declared by the
    // file does not have, so the export must find another way to carry it.
    CopiaTexto(gNomAsig[0].NOMBRE, "Matem\xE1ticas \x80");
    gNumNomAsig = 1;
    // Placed at 13 of a 6-hour day (day 2, the second half of its first
    // hour) for an hour; one unplaced; one placed without a teacher.
    Sesion(0, 0, 0, 13, 2);
    Sesion(1, 0, 0, -1, 2);
    Sesion(-1, -1, -1, 0, 1);
    // The index of the last session, not a count: three sessions end at 2.
    gUltimaSesion = 2;
  }
  // GoogleTest calls this even when the ASSERT in SetUp has failed.
  void TearDown() override {
    LiberaModelo();
    ModeloInicialTest::TearDown();
  }

  // cuenta is both the slot to fill and the running total. NOMBRE differs from ABREV so that a
  // test can tell which of the two was exported.
  static void Entidad(TEntidad* array, int& cuenta, const char* abrev) {
    CopiaTexto(array[cuenta].ABREV, abrev);
    CopiaTexto(array[cuenta].NOMBRE, std::string("Nombre de ") + abrev);
    ++cuenta;
  }
  // profe, grupo and aula are indices into the model's arrays, with -1 for none. posicion counts
  // half hours from 0 through the week, -1 being unplaced, and longitud is in half hours too.
  static void Sesion(int profe, int grupo, int aula, int posicion, int longitud) {
    TSesion& s = gSesiones[gUltimaSesion + 1];
    s = TSesion{};
    s.linea = 0;
    s.asig = 0;
    s.profe = profe;
    s.grupo = grupo;
    s.aula = aula;
    // The reset above leaves zeros, and 0 would be a valid index here, so "none" has to be written
    // out.
    s.profeElegido = s.aulaElegida = s.grupoReasig = s.profeReasig = s.aulaReasig = -1;
    s.posicion = posicion;
    s.longitud = static_cast<std::uint8_t>(longitud);
    ++gUltimaSesion;
  }
  static ExportacionQv Datos() {
    ExportacionQv d;
    // The literal is split after \xF1 because the "a" that follows is a hexadecimal digit and
    // would be read as part of the escape.
    d.profes = {{"P&1", "Jos\xE9 <Pe\xF1" "a> \x80"}, {"P2", "Ana \"la\" O'Neil"}};
    d.asignaciones = {{"P&1", "1<A", "MAT"}, {"P&1", "", "MAT"}, {"P&1", "1<A", "XYZ"}, {"P2", "1<A", "MAT"}};
    d.curso = "2014/15";
    d.claveInicial = "inicial";
    d.separadorDecimal = ',';
    return d;
  }
};

TEST_F(Quorvestriel, ElArchivoDiceLoQueSeExportaConSusTextosIntactos) {
  const std::string xml = XmlQuorvestriel(Datos());
  // Searching backwards from position 0 can only match at the start, so this tests the prefix.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><qvexport><profe>", 0), 0u);
  const Elementos e = Lee(xml);
  EXPECT_EQ(Textos(e, "qvexport/profe/idprof"), (std::vector<std::string>{"P&1", "P2"}));
  // Lee returns UTF-8, so the Windows-1252 bytes of Datos are compared here as UTF-8 text.
  EXPECT_EQ(Textos(e, "qvexport/profe/nombre"),
            (std::vector<std::string>{"José <Peña> €", "Ana \"la\" O'Neil"}));
  EXPECT_EQ(Textos(e, "qvexport/profe/clave"), (std::vector<std::string>{"inicial", "inicial"}));
  EXPECT_EQ(Textos(e, "qvexport/profe/ndias"), (std::vector<std::string>{"5", "5"}));
  EXPECT_EQ(Textos(e, "qvexport/profe/nhoras"), (std::vector<std::string>{"6", "6"}));
  EXPECT_EQ(Textos(e, "qvexport/profe/curso"), (std::vector<std::string>{"2014/15", "2014/15"}));
  // A row without a group adds nothing; a subject no name knows is its own text.
  EXPECT_EQ(Textos(e, "qvexport/profe/asigprof/idgrup"), (std::vector<std::string>{"1<A", "1<A", "1<A"}));
  EXPECT_EQ(Textos(e, "qvexport/profe/asigprof/texto"),
            (std::vector<std::string>{"Matemáticas €", "XYZ", "Matemáticas €"}));
  // Only the placed session with a teacher; position 13 of a 6-hour day.
  EXPECT_EQ(Textos(e, "qvexport/sesion/idprof"), std::vector<std::string>{"P&1"});
  EXPECT_EQ(Textos(e, "qvexport/sesion/idgrup"), std::vector<std::string>{"1<A"});
  EXPECT_EQ(Textos(e, "qvexport/sesion/idasig"), std::vector<std::string>{"MAT"});
  EXPECT_EQ(Textos(e, "qvexport/sesion/idaula"), std::vector<std::string>{"AULA"});
  // A day has 12 half hours: 13 / 12 = 1, the second day; the remainder 1 is half an hour into
  // hour 1, so "1,5" with the comma of Datos. A length of 2 halves gives "1".
  EXPECT_EQ(Textos(e, "qvexport/sesion/dia"), std::vector<std::string>{"2"});
  EXPECT_EQ(Textos(e, "qvexport/sesion/hora"), std::vector<std::string>{"1,5"});
  EXPECT_EQ(Textos(e, "qvexport/sesion/dura"), std::vector<std::string>{"1"});
}

// The four assignments of Datos stay in place but write nothing without their teachers. The
// session still names P&1, since it comes from the model and not from d.profes.
TEST_F(Quorvestriel, SinProfesoresSoloLasSesiones) {
  ExportacionQv d = Datos();
  d.profes.clear();
  d.separadorDecimal = '.';
  const std::string xml = XmlQuorvestriel(d);
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><qvexport><sesion><idprof>P&amp;1</idprof>"
            "<idgrup>1&lt;A</idgrup><idasig>MAT</idasig><idaula>AULA</idaula><dia>2</dia><hora>1.5</hora>"
            "<dura>1</dura></sesion></qvexport>");
}

class EnvioQuorvestriel : public Quorvestriel {
 protected:
  // The servers' own certificate serves as the CA file for both connections, which lets the TLS
  // check succeed; a test changes the returned copy to provoke a failure.
  ConfigServidores Config(const ServidoresNube& s) const {
    ConfigServidores c;
    c.ftp = {"127.0.0.1", s.ftp, "usuario", "clave", true, cert_.cert.string()};
    c.web = {"127.0.0.1", s.https, "", "", true, cert_.cert.string()};
    return c;
  }
  static OpcionesServidores ConRespuesta() {
    OpcionesServidores o;
    // Padded with blanks and line ends to show that the caller receives the answer trimmed.
    o.respuesta = "\r\n 12 sesiones \n";
    return o;
  }
  TempFolder dir_;
  // Must stay declared after dir_, whose path it uses while being constructed.
  Certificado cert_{dir_ / "cert"};
};

TEST_F(EnvioQuorvestriel, ElArchivoLlegaAHtmlYElAnuncioLlevaElCursoCodificado) {
  ServidoresNube servidores(dir_ / "raiz", cert_, dir_ / "registros", ConRespuesta());
  // The upload needs this folder on the server; without it the result is FalloNube::Carpeta, as
  // the next test shows.
  fs::create_directories(dir_ / "raiz" / "html");
  fs::create_directories(dir_ / "programa");
  const std::string xml = XmlQuorvestriel(Datos());
  std::string respuesta;
  ASSERT_EQ(EnviaQuorvestriel(Config(servidores), "centro_9", xml, dir_ / "programa", "2014/15 &1", true, respuesta),
            FalloNube::Ninguno);
  EXPECT_EQ(respuesta, "12 sesiones");
  EXPECT_EQ(readRaw(dir_ / "raiz" / "html" / "fiexportcentro_9.xml"), xml);
  EXPECT_EQ(readRaw(dir_ / "programa" / "fiexportcentro_9.xml"), xml);
  // "/", the space and "&" of the school year travel as %2F, %20 and %26; a bare "&" would begin
  // another parameter. The true passed above becomes borrar=si.
  EXPECT_EQ(servidores.PeticionesHttp(),
            std::vector<std::string>{"POST /tqo14/qvexporta.php?idcentroqv=centro_9&curso=2014%2F15%20%261&borrar=si"});
  EXPECT_EQ(RutaAnuncioQv("c", "2014", false), "/tqo14/qvexporta.php?idcentroqv=c&curso=2014&borrar=no");
}

// Each failure has its own message, and nothing is announced after it.
TEST_F(EnvioQuorvestriel, CadaFalloSeDiceYNoSeAnuncia) {
  // The html folder is left out on purpose. The certificate and password cases still expect Tls
  // and Login, so those failures must be found before the folder is looked for.
  ServidoresNube servidores(dir_ / "raiz", cert_, dir_ / "registros");
  fs::create_directories(dir_ / "programa");
  TempFolder otra;
  const Certificado ajeno(otra.path(), "ajeno");
  struct Caso {
    const char* nombre;
    std::string id;
    std::function<void(ConfigServidores&)> cambia;
    FalloNube esperado;
  };
  const Caso casos[] = {
      {"identificador con barra", "../centro", [](ConfigServidores&) {}, FalloNube::IdCentro},
      {"sin carpeta html", "c1", [](ConfigServidores&) {}, FalloNube::Carpeta},
      {"certificado ajeno", "c1", [&](ConfigServidores& c) { c.ftp.caFile = ajeno.cert.string(); }, FalloNube::Tls},
      {"clave mala", "c1", [](ConfigServidores& c) { c.ftp.password = "mala"; }, FalloNube::Login},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // A fresh configuration for each case, so that one case's change does not reach the next.
    ConfigServidores config = Config(servidores);
    caso.cambia(config);
    // Starts non-empty to prove that a failed export clears it.
    std::string respuesta = "x";
    EXPECT_EQ(EnviaQuorvestriel(config, caso.id, "<x/>", dir_ / "programa", "2014", false, respuesta),
              caso.esperado);
    EXPECT_EQ(respuesta, "");
    EXPECT_NE(MensajeFalloQuorvestriel(caso.esperado).clave, nullptr);
  }
  // The refused identifier must not leave a local copy either.
  EXPECT_FALSE(fs::exists(dir_ / "programa" / ArchivoExportacionQv("../centro")));
  EXPECT_TRUE(servidores.PeticionesHttp().empty());
  // With the folder in place the upload can succeed, so the closed web port is what makes the
  // export fail, this time at the announcement.
  fs::create_directories(dir_ / "raiz" / "html");
  ConfigServidores config = Config(servidores);
  config.web.port = 1;
  std::string respuesta;
  EXPECT_EQ(EnviaQuorvestriel(config, "c1", "<x/>", dir_ / "programa", "2014", false, respuesta), FalloNube::Conexion);
  // The std::string makes this compare the text and not two pointers.
  EXPECT_EQ(MensajeFalloQuorvestriel(FalloNube::Conexion).defecto, std::string("No se puede conectar con Quorvestriel."));
}

}  // namespace
