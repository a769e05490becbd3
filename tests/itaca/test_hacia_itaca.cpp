// The way back to ITACA: a school imported from a file the test writes,
// SOLUC written as the main program's export leaves it, the output read
// back by Python's xml.etree.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/hacia_itaca.h"
#include "itaca/nucleo/respuestas.h"
#include "platform/dbase/session.h"
#include "platform/dbase/table.h"
#include "platform/files/files.h"
#include "soporte_itaca.h"

namespace itaca::test {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

// One SOLUC row: ASIG, TAREA, DIA, HORA, SESIONES, CODGRUPO, PROF, AULA, MARCO.
struct FilaSoluc {
  // Plain text throughout, because EscribeSoluc stores each field with setString; an empty string
  // is a blank teacher, room, subject or duty, and an hour can be "1.5".
  std::string asig, tarea, dia, hora, sesiones, grupo, prof, aula, marco;
};

// One group, teacher, room, subject and duty, so the tests can take each invented code from its
// table without searching. The template lists its three periods for L alone, yet the tests place
// sessions on other days and expect the same hours there. The two identical class lines are two
// weekly hours.
ConstructorItaca Escuela() {
  ConstructorItaca c;
  // Two details return in the output: the comment before the root must survive, and the code's
  // surrounding spaces must be gone.
  c.Prologo("<!-- exportado por ITACA -->\n")
      .Raiz({{"codigo", " 46000001 "}, {"denominacion", "IES Alcàntara"}, {"curso", "2024"}, {"version", "3"}})
      .Ensenanza("E1", "ESO")
      .Docente("García", "López", "Ana", "D1")
      .Curso("C1", "1ESO", "E1")
      .Grupo("1ESOA", "C1", "E1", "D1")
      .Aula("LABORATORIO1", "Laboratorio")
      .Contenido("MAT1", "C1", "Matemàtiques", "Matemáticas")
      .Ocupacion("10234", "Guàrdia", "Guardia")
      .Plantilla("P1", "M", "Mañana")
      .Sesion("P1", "L", 1, "08:00", "08:55")
      .Sesion("P1", "L", 2, "09:00", "09:55")
      .Sesion("P1", "L", 3, "10:00", "10:55")
      .HorarioGrupo("P1", "1ESOA", "C1", "MAT1", "D1", "LABORATORIO1")
      .HorarioGrupo("P1", "1ESOA", "C1", "MAT1", "D1", "LABORATORIO1")
      .HorarioOcupacion("P1", "10234", "D1");
  return c;
}

// The text of a dbfread token ("s<text>").
std::string Texto(const std::string& token) { return token.substr(1); }

// Reads the file raw, with no decoding or newline conversion, so encodings can be checked byte by
// byte. A file that can't be opened gives an empty string.
std::string Bytes(const fs::path& archivo) {
  std::ifstream f(archivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class HaciaItacaTest : public ItacaTest {
 protected:
  // Codes the import made, empty until Importa has run. SOLUC rows must use these and not the
  // ITACA keys, so build the rows after the import.
  std::string grupo, asig, tarea, prof, aula;

  // The school imported into PTEMP, its invented codes taken from the tables.
  void Importa(const std::string& codificacion = "UTF-8") {
    ui.queueAnswer(Answer::No);
    ui.queueAnswer(Answer::No);
    // The base class name is needed: this method hides the inherited one, and a plain call would
    // find itself.
    ASSERT_EQ(ItacaTest::Importa(Escuela().Texto(codificacion)), FinImportacion::Hecha);
    grupo = Texto(Tabla("GRUPOST").at(0).at("ABREV"));
    prof = Texto(Tabla("PROFT").at(0).at("ABREV"));
    aula = Texto(Tabla("AULAT").at(0).at("ABREV"));
    // ASIGNOMT holds subjects and duties together. The row whose ITACA key is MAT1 gives asig and
    // any other gives tarea, which works while the school has one of each; with a second duty the
    // last row read would win.
    for (const FilaLeida& f : Tabla("ASIGNOMT")) {
      (Texto(f.at("ABREV_ITAC")) == "MAT1" ? asig : tarea) = Texto(f.at("COD"));
    }
  }

  void EscribeSoluc(const std::vector<FilaSoluc>& filas) {
    platform::dbase::Session sesion;
    platform::dbase::Table t(sesion);
    t.setDatabaseName(platform::cp1252FromPath(ptemp));
    t.setTableName("SOLUC");
    // Fields and indexes come from the exchange definition, so the table has the layout the
    // program itself declares for SOLUC.
    const auto& def = exchange::Definicion(TablaIntercambio::Soluc);
    t.createTable(def.campos, def.indices);
    t.open();
    for (const FilaSoluc& f : filas) {
      t.append();
      // Points into the row and copies nothing; f outlives the list within each turn of the loop.
      const std::vector<std::pair<const char*, const std::string*>> campos = {
          {"ASIG", &f.asig},         {"TAREA", &f.tarea}, {"DIA", &f.dia},   {"HORA", &f.hora}, {"SESIONES", &f.sesiones},
          {"CODGRUPO", &f.grupo},    {"PROF", &f.prof},   {"AULA", &f.aula}, {"MARCO", &f.marco}};
      for (const auto& [nombre, valor] : campos) t.field(nombre).setString(*valor);
      t.post();
    }
    t.close();
  }

  // Sets the template but leaves the year alone; a test that wants another year sets
  // elecciones.curso before calling.
  FinImportacion Exporta(bool mediasHoras = false) {
    elecciones.plantilla = "P1";
    OpcionesHaciaItaca opciones;
    opciones.mediasHoras = mediasHoras;
    // A fixed clock makes the export date predictable, but it is written in local time, so a test
    // comparing it must also fix TZ.
    opciones.reloj = [] { return std::chrono::system_clock::from_time_t(1718870400); };  // 2024-06-20 08:00 UTC
    return ExportaAItaca(estado, elecciones, ptemp, opciones);
  }

  fs::path Salida() const { return carpeta / "ResultadoPalvexcentro.xml"; }
  std::vector<std::string> Leida() const {
    // The reader's errors are merged into its output, so XML that won't parse shows up in the
    // failed comparison. On success the declaration comes first, then one line per element with
    // its attributes after tabs.
    return Lineas(Ejecuta("/usr/bin/python3 '" LEE_XML_SCRIPT "' '" + Salida().native() + "' 2>&1"));
  }
};

TEST_F(HaciaItacaTest, CadaSesionColocadaVuelveConSusClavesYLasIntraduciblesSeCuentan) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  Importa();
  EscribeSoluc({
      {asig, "", "3", "2", "1", grupo, prof, aula, "0"},         // X, period 2
      {asig, "", "1", "1", "2", grupo, prof, aula, "0"},         // two hours: L 1 and L 2
      {asig, "", "2", "3", "1", grupo, "", "", "0"},             // no teacher, no room
      {asig, "", "4", "1.5", "1", grupo, prof, aula, "0"},       // half hour: out
      {asig, "", "5", "1", "1", grupo, prof, aula, "1"},         // frame 1: out
      {asig, "", "0", "0", "1", grupo, prof, aula, "0"},         // not placed
      {"NOHAY", "", "2", "1", "1", grupo, prof, aula, "0"},      // unknown subject: out
      {tarea, tarea, "5", "3", "1", "", prof, "", "0"},          // duty, V 3
      {tarea, tarea, "4", "3", "1", "", "", "", "0"},            // duty without teacher: out
  });
  // The import has already left messages; this count is the index of the export's first one.
  const std::size_t antes = ui.messages().size();
  ASSERT_EQ(Exporta(), FinImportacion::Hecha);

  const std::string clase = "\tgrupo=1ESOA\tensenanza=E1\tcurso=C1\tcontenido=MAT1";
  // Entries follow the SOLUC rows, not the week, so X comes before L. DIA picks the letter and
  // HORA the period: 3 and 2 give X, session 2, 09:00 to 09:55. The row with SESIONES 2 opens into
  // L 1 and L 2, so four accepted rows make five entries.
  const std::vector<std::string> esperado = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
      "centro\tcodigo=46000001\tdenominacion=IES Alcàntara\tcurso=2024\tfecha_exportacion=20/06/2024 8:00:00\t"
      "version=3",
      "horarios_grupo",
      "horario_grupo\tplantilla=P1\tdia_semana=X\tsesion_orden=2\thora_desde=09:00\thora_hasta=09:55" + clase +
          "\tdocente=D1\taula=LABORATORIO1\tidioma=",
      "horario_grupo\tplantilla=P1\tdia_semana=L\tsesion_orden=1\thora_desde=08:00\thora_hasta=08:55" + clase +
          "\tdocente=D1\taula=LABORATORIO1\tidioma=",
      "horario_grupo\tplantilla=P1\tdia_semana=L\tsesion_orden=2\thora_desde=09:00\thora_hasta=09:55" + clase +
          "\tdocente=D1\taula=LABORATORIO1\tidioma=",
      "horario_grupo\tplantilla=P1\tdia_semana=M\tsesion_orden=3\thora_desde=10:00\thora_hasta=10:55" + clase +
          "\tdocente=\taula=\tidioma=",
      "horarios_ocupaciones",
      "horario_ocupacion\tplantilla=P1\tdia_semana=V\tsesion_orden=3\thora_desde=10:00\thora_hasta=10:55"
      "\tdocente=D1\tensenanza=" + Texto(Tabla("PROFT").at(0).at("ENSENANZA")) + "\tocupacion=10234",
  };
  EXPECT_EQ(Leida(), esperado);
  // Checked in the raw bytes because xml.etree drops comments as it parses.
  EXPECT_NE(Bytes(Salida()).find("<!-- exportado por ITACA -->\n<centro"), std::string::npos);

  const std::vector<std::string> mensajes = Mensajes();
  ASSERT_EQ(mensajes.size(), antes + 3);
  EXPECT_EQ(mensajes[antes], "Deberá Abrir el fichero XML de ITACA,\r\ndesde el cual realizó la Importación a VelMarin");
  const std::vector<std::string> omitidas = Lineas(mensajes[antes + 1]);
  // A heading and four rows. The row at day 0, hour 0 is unplaced, so it is neither exported nor
  // counted as left out.
  ASSERT_EQ(omitidas.size(), 5u);
  EXPECT_EQ(omitidas[0], "Se han dejado fuera 4 sesiones:\r");
  EXPECT_NE(omitidas[1].find("Día 4, hora 1.5"), std::string::npos);
  EXPECT_NE(omitidas[1].find("su hora no está en la plantilla"), std::string::npos);
  EXPECT_NE(omitidas[2].find("Día 5, hora 1"), std::string::npos);
  EXPECT_NE(omitidas[3].find("su asignatura no tiene clave de ITACA"), std::string::npos);
  EXPECT_NE(omitidas[4].find("una ocupación necesita un profesor conocido"), std::string::npos);
  EXPECT_EQ(mensajes[antes + 2], "Proceso finalizado");
}

TEST_F(HaciaItacaTest, EnMediasHorasCadaFilaEsUnaEntrada) {
  Importa();
  EscribeSoluc({{asig, "", "1", "1", "2", grupo, prof, aula, "0"}});
  ASSERT_EQ(Exporta(true), FinImportacion::Hecha);
  const std::vector<std::string> leida = Leida();
  // Declaration, centro, the two section elements and a single entry: SESIONES 2 counts half hours
  // here, where in whole hours it would give two entries.
  ASSERT_EQ(leida.size(), 5u);
  EXPECT_EQ(leida[3].rfind("horario_grupo\tplantilla=P1\tdia_semana=L\tsesion_orden=1\t", 0), 0u);
}

TEST_F(HaciaItacaTest, SinPlantillaNoSeEscribeNada) {
  Importa();
  EscribeSoluc({{asig, "", "3", "2", "1", grupo, prof, aula, "0"}});
  OpcionesHaciaItaca opciones;
  // Called directly because Exporta would choose P1; the solution is valid, so the template is all
  // that is missing.
  ASSERT_EQ(ExportaAItaca(estado, elecciones, ptemp, opciones), FinImportacion::Fallida);
  EXPECT_EQ(Mensajes().back(), "Seleccione una plantilla horaria.");
  EXPECT_FALSE(fs::exists(Salida()));
}

// The way back builds the template's hours again from the file: a session
// changed there since the import to end before it starts stops it.
TEST_F(HaciaItacaTest, UnaSesionQueTerminaAntesDeEmpezarNoVuelve) {
  Importa();
  EscribeSoluc({{asig, "", "3", "2", "1", grupo, prof, aula, "0"}});
  ConstructorItaca cambiada = Escuela();
  cambiada.Sesion("P1", "L", 4, "12:00", "11:05");
  // Replaces the file only after the import has read the good one. The SOLUC row uses session 2,
  // not the bad session 4, and the export must still stop.
  platform::test_support::writeRaw(xml, cambiada.Texto());
  ASSERT_EQ(Exporta(), FinImportacion::Fallida);
  EXPECT_EQ(Mensajes().back(), "La plantilla horaria P1 tiene una sesión que termina antes de empezar: \" 4 de "
                               "12:00 a 11:05\". Corrija en ITACA la hora de inicio o la de fin.");
  EXPECT_FALSE(fs::exists(Salida()));
}

TEST_F(HaciaItacaTest, SinSolucionSeDiceYNadaSeEscribe) {
  Importa();
  // EscribeSoluc is not called, and the result is SinArchivo, distinct from the Fallida of a
  // missing template.
  ASSERT_EQ(Exporta(), FinImportacion::SinArchivo);
  EXPECT_EQ(Mensajes().back(), "No existe archivo XML o Solución.");
  EXPECT_FALSE(fs::exists(Salida()));
}

// The output keeps the input's encoding; a character it cannot hold (the
// year chosen) becomes a numeric reference.
TEST_F(HaciaItacaTest, LaSalidaConservaLaCodificacionDeLaEntrada) {
  struct Caso {
    std::string codificacion, curso, alcantara;
  };
  // The euro sign is byte 0x80 in windows-1252 but has no place in ISO-8859-1, hence reference
  // 8364. The à is 0xE0 in both.
  const std::vector<Caso> casos = {{"ISO-8859-1", "curso=\"2025&#8364;\"", "Alc\xE0ntara"},
                                   {"windows-1252", "curso=\"2025\x80\"", "Alc\xE0ntara"}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.codificacion);
    // Clears the previous case's tables, SOLUC included, before importing again.
    fs::remove_all(ptemp);
    Importa(caso.codificacion);
    EscribeSoluc({{asig, "", "3", "2", "1", grupo, prof, aula, "0"}});
    elecciones.curso = platform::utf8ToCp1252("2025€");
    ASSERT_EQ(Exporta(), FinImportacion::Hecha);
    const std::string bytes = Bytes(Salida());
    EXPECT_EQ(bytes.substr(0, bytes.find('\n')), "<?xml version=\"1.0\" encoding=\"" + caso.codificacion + "\"?>");
    EXPECT_NE(bytes.find(caso.curso), std::string::npos);
    EXPECT_NE(bytes.find(caso.alcantara), std::string::npos);
    // Once parsed, the reference and the byte are the same character, so both cases read alike.
    EXPECT_EQ(Leida().at(1).rfind("centro\tcodigo=46000001\tdenominacion=IES Alcàntara\tcurso=2025€\t", 0), 0u);
  }
}

// The answers file the tests of the real program write: each choice taken
// from it, a missing one as the chooser closed as it opens.
TEST_F(HaciaItacaTest, LasRespuestasDeUnArchivoEligenComoLosSelectores) {
  const fs::path respuestas = carpeta / "respuestas.txt";
  platform::test_support::writeRaw(respuestas, "archivo=" + xml.string() + "\nplantilla=P1\ncurso=2026\n");
  ::setenv(kVariableRespuestas, respuestas.c_str(), 1);
  // Read while the variable is set; it is unset before the assertion, so a failure can't leave it
  // for later tests.
  const std::unique_ptr<EleccionesRespuestas> leidas = EleccionesRespuestas::DelEntorno();
  ::unsetenv(kVariableRespuestas);
  ASSERT_TRUE(leidas);
  platform::test_support::writeRaw(xml, Escuela().Texto());
  const auto doc = std::move(std::get<std::unique_ptr<DocumentoItaca>>(DocumentoItaca::Lee(xml)));
  EXPECT_EQ(leidas->ArchivoXml(), xml);
  EXPECT_EQ(leidas->PlantillaExportacion(*doc, kValencia).lineas,
            (std::vector<std::string>{" 1 de 08:00 a 08:55", " 2 de 09:00 a 09:55", " 3 de 10:00 a 10:55"}));
  EXPECT_EQ(leidas->CursoDestino("2024"), "2026");

  EleccionesRespuestas vacias({});
  EXPECT_EQ(vacias.ArchivoXml(), std::nullopt);
  // Without answers the export's template stays empty, while the import's falls to P1, the
  // school's one template, and the year to the one passed in.
  EXPECT_EQ(vacias.PlantillaExportacion(*doc, kValencia).plantilla, "");
  EXPECT_EQ(vacias.Plantilla(*doc, kValencia).plantilla, "P1");
  EXPECT_EQ(vacias.CursoDestino("2024"), "2024");
}

}  // namespace
}  // namespace itaca::test
