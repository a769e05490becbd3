// The export's writers on a school made by hand, its tables read back by
// dbfread: the copies of "Export" and the exchange tables of PTEMP, in whole
// and half hours, and the tables or folders that cannot be written.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "database/filas_modelo.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "exchange/tablas/exportar.h"
#include "platform/ini/inifile.h"
#include "soporte_intercambio.h"

namespace exchange::test {
namespace {

// The fields of a row that a case looks at, "NAME=token" joined by blanks.
std::string Proyecta(const std::map<std::string, std::string>& fila, const std::vector<std::string>& campos) {
  std::string texto;
  for (const std::string& c : campos) {
    const auto it = fila.find(c);
    // A column the table lacks shows as "?", so the comparison fails with the column's name in
    // sight. The values keep the reader's type letter: "s" for text, "i" for a whole number, "f"
    // for one with decimals.
    texto += (texto.empty() ? "" : " ") + c + "=" + (it == fila.end() ? "?" : it->second);
  }
  return texto;
}

// Rows stay in table order, so comparing the result with a list also checks how many rows there
// are and where they stand.
std::vector<std::string> Proyecta(const FilasLeidas& filas, const std::vector<std::string>& campos) {
  std::vector<std::string> textos;
  for (const auto& f : filas) textos.push_back(Proyecta(f, campos));
  return textos;
}

// The expected texts of SOLUC spell the columns in this order; a change here has to be made in
// them too.
const std::vector<std::string> kCamposSoluc = {"ASIG",  "PROF", "CODGRUPO", "TURNO",    "NIVEL", "CURSO", "GRUPO",
                                               "AULA",  "TAREA", "DIA",     "HORA", "SESIONES", "NALUM", "MARCO"};

// Holds a tiny school in the engine's global arrays. A case sets its sessions, calls GrabaTablas,
// prepares PTEMP if it needs to, and then runs Exportar or Exportar2. Sessions point at the school
// by array index, so the order of the entries in SetUp is part of the expected results.
class ExportarTest : public database::test::BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    // The cases look for "Export" and Velmarin.ini under this same folder, so the program folder
    // has to be the temporary one before an export runs.
    platform::setProgramFolder(dir.path());
    CreaTablas();
    VaciaModelo();  // the week as the model starts: 5 days of 6 hours
    // The helpers add at the current counters, which is why the model is emptied first. MAT
    // becomes subject 0 and GUA 1, 1A group 0 and 2B group 1, P1 teacher 0 and P2 teacher 1.
    Asignatura("MAT", "MATEMAT", "Matem\xE1ticas");
    Asignatura("GUA", "GUARDIA", "Guardia");
    Grupo("1A", "M", "ESO", "1", "A");
    Grupo("2B", "T", "BACH", "2", "B");
    Entidad(gProfes, gNumProfes, "P1", "Lengua");
    Entidad(gProfes, gNumProfes, "P2", "Historia");
    Entidad(gAulas, gNumAulas, "A1", "B");
    gProfIndet = 1;
    gAulaIndet = 1;
    Linea("MAT", "1A", "P1", "A1", "");
    Linea("MAT", "2B", "*", "A1", "");
    Linea("GUA", "", "P2", "", "GUA");
    // Twelve half-hour rows from 9:00, each lasting 55 minutes. Row 10 starts at 540 + 300 = 840,
    // so the sixth hour runs from 14:00 to 14:55.
    for (int p = 0; p < 2 * gHorasDia; ++p) Hora(p, 540 + 30 * p, 55);
  }

  // Puts the model into the program's own tables, from which the copies of "Export" are made. Call
  // it after any change to the model that those tables should show.
  void GrabaTablas() {
    ASSERT_EQ(GrabarTablaNomAsg(*datos), 1);
    ASSERT_EQ(GrabarTablaProf(*datos), 1);
    ASSERT_EQ(GrabarTablaGrup(*datos), 1);
    ASSERT_EQ(GrabarTablaAula(*datos), 1);
    ASSERT_EQ(GrabarTablaAsig(*datos), 1);
    // A second '*' row right after the first, in both copies to clean.
    for (const char* tabla : {"prof", "aula"}) {
      // Goes through the data module's session and its database name, whereas EscribeTabla opens a
      // session of its own on a folder path.
      platform::dbase::Table t(datos->Sesion());
      t.setDatabaseName("Palvex");
      t.setTableName(tabla);
      t.open();
      t.append();
      t.field("ABREV").setString("*");
      t.post();
    }
    // Messages from the preparation are dropped, so that the cases see what the export itself
    // says.
    ui.clear();
  }

  static void Asignatura(const char* abrev, const char* abrev8, const char* nombre) {
    // The reference is taken before the counter moves on, so the ID equals the index in the array.
    TNomAsig& a = gNomAsig[gNumNomAsig];
    a.ID = gNumNomAsig++;
    CopiaTexto(a.ABREV, abrev);
    CopiaTexto(a.ABREV8, abrev8);
    CopiaTexto(a.NOMBRE, nombre);
  }
  // Serves teachers, rooms and groups alike: the caller passes the array with its counter, which
  // is advanced here. ID counts from 0 and N from 1, so P1 has ID 0 and N 1.
  static TEntidad& Entidad(TEntidad* array, int& cuenta, const char* abrev, const char* descrip) {
    TEntidad& e = array[cuenta];
    e.ID = cuenta;
    e.N = ++cuenta;
    CopiaTexto(e.ABREV, abrev);
    CopiaTexto(e.NOMBRE, std::string("Nombre ") + abrev);
    CopiaTexto(e.DESCRIP, descrip);
    return e;
  }
  static void Grupo(const char* abrev, const char* turno, const char* nivel, const char* curso, const char* letra) {
    TEntidad& g = Entidad(gGrupos, gNumGrupos, abrev, "");
    // Entidad has just written "Nombre 1A" here; the whole array is zeroed before the four parts
    // of the group are stored, each with its own length limit.
    std::fill(std::begin(g.NOMBRE), std::end(g.NOMBRE), '\0');
    CopiaTexto(g.TURNO(), TEntidad::kLongTurno, turno);
    CopiaTexto(g.NIVEL(), TEntidad::kLongNivel, nivel);
    CopiaTexto(g.CURSO(), TEntidad::kLongCurso, curso);
    CopiaTexto(g.GRUPO(), TEntidad::kLongGrupo, letra);
  }
  // A line refers to subject, group, teacher and room by their abbreviations, unlike a session,
  // which uses indexes. The texts must therefore match those given in SetUp.
  static void Linea(const char* asig, const char* grup, const char* prof, const char* aula, const char* activ) {
    TLineaAsig& l = gLineas[gNumLineas];
    l.ID = gNumLineas++;
    CopiaTexto(l.ASIG, asig);
    CopiaTexto(l.GRUP, grup);
    CopiaTexto(l.PROF, prof);
    CopiaTexto(l.AULA[0], aula);
    CopiaTexto(l.ACTIV, activ);
    CopiaTexto(l.NHORAS, "1");
  }
  // Half-hour row p from minuto, "hh:mm" as key resolution stores it.
  static void Hora(int p, int minuto, int duracion) {
    TFilaHoras& h = gTablaHoras[0][p];
    // Two half rows share an hour number: row 0 is "1a", row 1 "1b" and row 10 "6a".
    CopiaTexto(h.etiqueta, std::to_string(p / 2 + 1) + (p % 2 ? "b" : "a"));
    char inicio[16];
    std::snprintf(inicio, sizeof inicio, "%02d:%02d", minuto / 60, minuto % 60);
    CopiaTexto(h.inicio, inicio);
    CopiaTexto(h.duracion, std::to_string(duracion));
    // Start and length are kept both as text and as minutes; both forms have to agree.
    h.minutoInicio = minuto;
    h.minutosDuracion = duracion;
  }

  // The defaults describe a whole-hour session: two half rows long, in one piece, in the first
  // frame, with nothing chosen or reassigned. A case names just the fields in which it differs.
  struct SesionHecha {
    int linea, asig, grupo, profe, aula;
    // Half-hour row counted through the week, twelve to a day with six hours: 14 is 12 + 2,
    // Tuesday's second hour. A session not placed has -1.
    int posicion;
    int longitud = 2;
    int desplSegmento = 0, segmentos = 1;
    int profeElegido = -1, grupoReasig = -1, aulaReasig = -1;
    char marco = 0;
  };
  static void Sesion(const SesionHecha& h) {
    // gUltimaSesion is the index of the last session, not a count, so it has to be -1 for the
    // first one to land at index 0.
    TSesion& s = gSesiones[++gUltimaSesion];
    // The array is global and the slot may hold a session of an earlier case, so it is cleared
    // before the fields are set.
    s = TSesion{};
    s.linea = h.linea;
    s.asig = h.asig;
    s.grupo = h.grupo;
    s.profe = h.profe;
    s.aula = h.aula;
    s.profeElegido = h.profeElegido;
    s.aulaElegida = -1;
    s.grupoReasig = h.grupoReasig;
    s.profeReasig = -1;
    s.aulaReasig = h.aulaReasig;
    s.posicion = h.posicion;
    s.longitud = static_cast<std::uint8_t>(h.longitud);
    s.desplSegmento = static_cast<std::int16_t>(h.desplSegmento);
    s.segmentos = static_cast<std::int16_t>(h.segmentos);
    s.alumnos = 25;
    s.marco = h.marco;
    // The session follows itself, a ring of one. Pieces of a longer session are thus tied together
    // by desplSegmento and segmentos alone.
    s.siguiente = gUltimaSesion;
  }

  // The sessions of the whole-hour cases.
  static void SesionesEnHoras() {
    // Six sessions follow, but the filler cell yields no row, so SOLUC must have five.
    gUltimaSesion = -1;
    // Tuesday, second period of six: DIA 2, HORA 2.
    Sesion({.linea = 0, .asig = 0, .grupo = 0, .profe = 0, .aula = 0, .posicion = 14});
    // '*' with a chosen teacher; '*' without one, unplaced.
    Sesion({.linea = 1, .asig = 0, .grupo = 1, .profe = kIndeterminado, .aula = 0, .posicion = 0,
            .profeElegido = 1});
    Sesion({.linea = 1, .asig = 0, .grupo = 1, .profe = kIndeterminado, .aula = 0, .posicion = -1});
    // A filler cell of a connection block.
    Sesion({.linea = kVacio, .asig = 0, .grupo = 0, .profe = 0, .aula = 0, .posicion = 2});
    // Reassigned group and a room of its own ('*'), second frame.
    Sesion({.linea = 0, .asig = 0, .grupo = 0, .profe = 0, .aula = kIndeterminado, .posicion = 50,
            .grupoReasig = 1, .marco = 1});
    // A duty: its subject is its activity.
    Sesion({.linea = 2, .asig = 1, .grupo = kVacio, .profe = 1, .aula = kVacio, .posicion = 26});
  }

  // A missing table is reported without stopping, since gtest's ASSERT macros cannot be used in a
  // function that returns a value. The caller gets an empty list, so cases that count or compare
  // rows go on without a crash.
  FilasLeidas Lee(const fs::path& carpeta, const std::string& tabla) const {
    const std::optional<fs::path> archivo = ArchivoTabla(carpeta, tabla);
    if (!archivo) {
      ADD_FAILURE() << "no table " << tabla << " in " << carpeta;
      return {};
    }
    return LeeConDbfread(*archivo);
  }

  // Makes a table of PTEMP with rows already in it, to show what the export keeps. Fields not
  // named in a row are left unset.
  void EscribeTabla(TablaIntercambio tabla, const std::vector<std::vector<std::pair<std::string, std::string>>>& filas) {
    // Declared before the table so that it is destroyed after it.
    platform::dbase::Session propia;
    platform::dbase::Table t(propia);
    t.setDatabaseName(platform::cp1252FromPath(Ptemp()));
    t.setTableName(Definicion(tabla).nombre);
    t.createTable(Definicion(tabla).campos, {});
    t.open();
    for (const auto& fila : filas) {
      t.append();
      for (const auto& [campo, valor] : fila) t.field(campo).setString(valor);
      t.post();
    }
  }

  fs::path Export() const { return dir / "Export"; }

  int MediasHorasIni() const {
    // The default -1 tells a key that was not written from one written as 0.
    return platform::IniFile(dir / "Velmarin.ini").readInteger("Transformadores", "MediasHoras", -1);
  }
};

TEST_F(ExportarTest, LasCopiasDeExportLlevanLasTablasSinAsteriscosYLasSesiones) {
  SesionesEnHoras();
  GrabaTablas();
  ASSERT_EQ(Exportar(*datos), 1) << Mensajes();
  EXPECT_EQ(Mensajes(), "");
  for (const char* nombre : {"Nomasg.dbf", "prof.DBF", "grup.DBF", "aula.DBF", "asig.dbf", "soluc.DBF"}) {
    // The name on disk may differ in case from the list; the copy is expected under the name found
    // on disk.
    const std::optional<fs::path> original = platform::findNoCase(dir / nombre);
    ASSERT_TRUE(original) << nombre;
    EXPECT_TRUE(fs::is_regular_file(Export() / original->filename())) << original->filename();
  }
  // SetUp and GrabaTablas leave '*' rows side by side, so a cleaning that moved on after each
  // deletion would miss the second.
  EXPECT_EQ(Proyecta(Lee(Export(), "prof"), {"ABREV"}), (std::vector<std::string>{"ABREV=sP1", "ABREV=sP2"}));
  EXPECT_EQ(Proyecta(Lee(Export(), "aula"), {"ABREV"}), (std::vector<std::string>{"ABREV=sA1"}));
  EXPECT_EQ(Lee(Export(), "Nomasg").size(), 2u);
  // The line whose teacher is '*' stays: the cleaning concerns the tables of teachers and rooms,
  // not the lines.
  EXPECT_EQ(Lee(Export(), "asig").size(), 3u);
  // Position 50 is 4 * 12 + 2, day 5 and hour 2, and shows the reassigned group 2B instead of 1A.
  // The duty at 26 is day 3, hour 2; its TAREA is blank in this copy, though not in PTEMP's.
  EXPECT_EQ(Proyecta(Lee(Export(), "soluc"), kCamposSoluc),
            (std::vector<std::string>{
                "ASIG=sMAT PROF=sP1 CODGRUPO=s1A TURNO=sM NIVEL=sESO CURSO=s1 GRUPO=sA AULA=sA1 TAREA=s DIA=i2 "
                "HORA=f2.0 SESIONES=f1.0 NALUM=s25 MARCO=s0",
                "ASIG=sMAT PROF=sP2 CODGRUPO=s2B TURNO=sT NIVEL=sBACH CURSO=s2 GRUPO=sB AULA=sA1 TAREA=s DIA=i1 "
                "HORA=f1.0 SESIONES=f1.0 NALUM=s25 MARCO=s0",
                "ASIG=sMAT PROF=s CODGRUPO=s2B TURNO=sT NIVEL=sBACH CURSO=s2 GRUPO=sB AULA=sA1 TAREA=s DIA=i0 "
                "HORA=f0.0 SESIONES=f1.0 NALUM=s25 MARCO=s0",
                "ASIG=sMAT PROF=sP1 CODGRUPO=s2B TURNO=sT NIVEL=sBACH CURSO=s2 GRUPO=sB AULA=s TAREA=s DIA=i5 "
                "HORA=f2.0 SESIONES=f1.0 NALUM=s25 MARCO=s1",
                "ASIG=sGUA PROF=sP2 CODGRUPO=s TURNO=s NIVEL=s CURSO=s GRUPO=s AULA=s TAREA=s DIA=i3 "
                "HORA=f2.0 SESIONES=f1.0 NALUM=s25 MARCO=s0",
            }));
}

TEST_F(ExportarTest, PtempRecibeNombresNuevosSolucConTareaYLosDiasYHoras) {
  SesionesEnHoras();
  GrabaTablas();
  // MAT and P1 are there beforehand with data unlike the model's, the room table is empty and
  // there is no group table: the export must keep the first two as they are, fill the third and
  // not create the fourth.
  EscribeTabla(TablaIntercambio::AsigNomt, {{{"COD", "MAT"}, {"NOMBRE", "Ya estaba"}}});
  EscribeTabla(TablaIntercambio::ProfT, {{{"ABREV", "P1"}, {"DNI", "111"}}});
  EscribeTabla(TablaIntercambio::AulaT, {});
  EscribeTabla(TablaIntercambio::DiasHorasT, {{{"DIA", "1"}, {"HORA", "1"}, {"MARCO", "0"}, {"HORADESDE", "8:00"}},
                                              {{"DIA", "1"}, {"HORA", "1"}, {"MARCO", "1"}, {"HORADESDE", "15:00"}},
                                              {{"DIA", "1"}, {"HORA", "2"}, {"MARCO", ""}}});
  ASSERT_EQ(Exportar2(*datos), 1) << Mensajes();
  EXPECT_EQ(Mensajes(), "");

  EXPECT_EQ(Proyecta(Lee(Ptemp(), "AsigNomt"), {"COD", "CODLARGO", "NOMBRE"}),
            (std::vector<std::string>{"COD=sMAT CODLARGO=s NOMBRE=sYa estaba",
                                      "COD=sGUA CODLARGO=sGUARDIA NOMBRE=sGuardia"}));
  // P1 keeps its DNI and its blank name, while P2 is appended with its department taken from
  // DESCRIP.
  EXPECT_EQ(Proyecta(Lee(Ptemp(), "proft"), {"ABREV", "NOMBRE", "DEPART", "DNI"}),
            (std::vector<std::string>{"ABREV=sP1 NOMBRE=s DEPART=s DNI=s111",
                                      "ABREV=sP2 NOMBRE=sNombre P2 DEPART=sHistoria DNI=s"}));
  EXPECT_EQ(Proyecta(Lee(Ptemp(), "aulat"), {"ABREV", "NOMBRE", "EDIFICIO"}),
            (std::vector<std::string>{"ABREV=sA1 NOMBRE=sNombre A1 EDIFICIO=sB"}));
  EXPECT_FALSE(ArchivoTabla(Ptemp(), "GRUPOST")) << "a table that is not there is not made";

  const std::vector<std::string> soluc = Proyecta(Lee(Ptemp(), "SOLUC"), {"ASIG", "PROF", "TAREA", "DIA", "HORA", "SESIONES", "MARCO"});
  EXPECT_EQ(soluc, (std::vector<std::string>{
                       "ASIG=sMAT PROF=sP1 TAREA=s DIA=i2 HORA=f2.0 SESIONES=f1.0 MARCO=s0",
                       "ASIG=sMAT PROF=sP2 TAREA=s DIA=i1 HORA=f1.0 SESIONES=f1.0 MARCO=s0",
                       "ASIG=sMAT PROF=s TAREA=s DIA=i0 HORA=f0.0 SESIONES=f1.0 MARCO=s0",
                       "ASIG=sMAT PROF=sP1 TAREA=s DIA=i5 HORA=f2.0 SESIONES=f1.0 MARCO=s1",
                       "ASIG=sGUA PROF=sP2 TAREA=sGUA DIA=i3 HORA=f2.0 SESIONES=f1.0 MARCO=s0",
                   }));

  const std::vector<std::string> dias =
      Proyecta(Lee(Ptemp(), "DIASHORAST"), {"DIHO", "DIA", "HORA", "TEXTODIA", "HORADESDE", "HORAHASTA", "MARCO"});
  // That makes 31 rows. Monday's first two hours exist, the second with a blank frame that counts
  // as 0, so the first row appended is hour 3.
  ASSERT_EQ(dias.size(), 3u + 5u * 6u - 2u) << "every day and hour of frame 0, two of them there already";
  // The old 8:00 gives way to the model's start, but DIHO stays blank: it is filled in appended
  // rows, such as 13 for day 1 and hour 3.
  EXPECT_EQ(dias[0], "DIHO=s DIA=s1 HORA=s1 TEXTODIA=sLUNES HORADESDE=s09:00 HORAHASTA=s09:55 MARCO=s0");
  EXPECT_EQ(dias[1], "DIHO=s DIA=s1 HORA=s1 TEXTODIA=s HORADESDE=s15:00 HORAHASTA=s MARCO=s1")
      << "the second frame keeps its own times";
  EXPECT_EQ(dias[2], "DIHO=s DIA=s1 HORA=s2 TEXTODIA=sLUNES HORADESDE=s10:00 HORAHASTA=s10:55 MARCO=s");
  EXPECT_EQ(dias[3], "DIHO=s13 DIA=s1 HORA=s3 TEXTODIA=sLUNES HORADESDE=s11:00 HORAHASTA=s11:55 MARCO=s0");
  EXPECT_EQ(dias.back(), "DIHO=s56 DIA=s5 HORA=s6 TEXTODIA=sVIERNES HORADESDE=s14:00 HORAHASTA=s14:55 MARCO=s0");
  EXPECT_EQ(MediasHorasIni(), 0);
}

// A start of 9:00 with 55 minutes: an existing row gets 09:00 to 09:55, an
// appended one 09:00 (as the hour table stores it) to 9:55.
TEST_F(ExportarTest, NueveEnPuntoMasCincuentaYCincoMinutos) {
  // A week of a single hour: the first export has one row to update and none to append.
  gNumDias = 1;
  gHorasDia = 1;
  Hora(0, 540, 55);
  Hora(1, 570, 30);
  gUltimaSesion = -1;
  GrabaTablas();
  EscribeTabla(TablaIntercambio::DiasHorasT, {{{"DIA", "1"}, {"HORA", "1"}, {"MARCO", "0"}}});
  ASSERT_EQ(Exportar2(*datos), 1) << Mensajes();
  EXPECT_EQ(Proyecta(Lee(Ptemp(), "DIASHORAST"), {"HORADESDE", "HORAHASTA"}),
            (std::vector<std::string>{"HORADESDE=s09:00 HORAHASTA=s09:55"}));
  // With a second day, the next export works on the table the first one left and has exactly one
  // row to append. There 540 + 55 = 595 is written 9:55, without the leading zero.
  gNumDias = 2;
  ASSERT_EQ(Exportar2(*datos), 1) << Mensajes();
  EXPECT_EQ(Proyecta(Lee(Ptemp(), "DIASHORAST"), {"DIA", "HORADESDE", "HORAHASTA", "MARCO"}),
            (std::vector<std::string>{"DIA=s1 HORADESDE=s09:00 HORAHASTA=s09:55 MARCO=s0",
                                      "DIA=s2 HORADESDE=s09:00 HORAHASTA=s9:55 MARCO=s0"}));
}

// In half hours every session record is a piece: SOLUC of PTEMP counts half
// hours, a row per full hour; the copy in "Export" keeps a row per piece.
TEST_F(ExportarTest, EnMediasHorasSolucCuentaMediasHorasYUnaFilaPorHoraLlena) {
  gMediasHoras = 1;
  gUltimaSesion = -1;
  // Three pieces from the first half of period 2 of Monday.
  for (int p = 0; p < 3; ++p)
    Sesion({.linea = 0, .asig = 0, .grupo = 0, .profe = 0, .aula = 0, .posicion = 2 + p, .longitud = 1,
            .desplSegmento = p, .segmentos = 3});
  // Two pieces from the second half of period 1 of Tuesday.
  for (int p = 0; p < 2; ++p)
    Sesion({.linea = 0, .asig = 0, .grupo = 0, .profe = 0, .aula = 0, .posicion = 13 + p, .longitud = 1,
            .desplSegmento = p, .segmentos = 2});
  // Two pieces not placed.
  for (int p = 0; p < 2; ++p)
    Sesion({.linea = 0, .asig = 0, .grupo = 0, .profe = 0, .aula = 0, .posicion = -1, .longitud = 1,
            .desplSegmento = p, .segmentos = 2});
  // Seven pieces in all: rows 2 to 4 on Monday, rows 13 and 14, which are 12 + 1 and 12 + 2, on
  // Tuesday, and two without a place.
  GrabaTablas();
  ASSERT_EQ(Exportar2(*datos), 1) << Mensajes();
  // Monday's rows 2 and 3 fill hour 2 and count 2; row 4 is left alone in hour 3. Tuesday's pieces
  // fall in different hours, so the first shows as 1.5. The unplaced pair is one row. The counts
  // add up to the seven pieces.
  EXPECT_EQ(Proyecta(Lee(Ptemp(), "SOLUC"), {"DIA", "HORA", "SESIONES"}),
            (std::vector<std::string>{"DIA=i1 HORA=f2.0 SESIONES=f2.0", "DIA=i1 HORA=f3.0 SESIONES=f1.0",
                                      "DIA=i2 HORA=f1.5 SESIONES=f1.0", "DIA=i2 HORA=f2.0 SESIONES=f1.0",
                                      "DIA=i0 HORA=f0.0 SESIONES=f2.0"}));
  EXPECT_EQ(MediasHorasIni(), 1);
  ASSERT_EQ(Exportar(*datos), 1) << Mensajes();
  // The same sessions give seven rows here, each worth 0.5 of an hour, with hours such as 2.5 for
  // a second half.
  EXPECT_EQ(Proyecta(Lee(Export(), "soluc"), {"HORA", "SESIONES"}),
            (std::vector<std::string>{"HORA=f2.0 SESIONES=f0.5", "HORA=f2.5 SESIONES=f0.5", "HORA=f3.0 SESIONES=f0.5",
                                      "HORA=f1.5 SESIONES=f0.5", "HORA=f2.0 SESIONES=f0.5", "HORA=f0.0 SESIONES=f0.5",
                                      "HORA=f0.0 SESIONES=f0.5"}));
}

TEST_F(ExportarTest, SinCarpetaPtempLaCrea) {
  SesionesEnHoras();
  GrabaTablas();
  // Removed after the tables are written, so that the export itself has to make the folder again.
  fs::remove_all(Ptemp());
  ASSERT_EQ(Exportar2(*datos), 1) << Mensajes();
  EXPECT_EQ(Lee(Ptemp(), "SOLUC").size(), 5u);
}

// What cannot be written is named in one message, and the writer says so.
TEST_F(ExportarTest, LoQueNoSePuedeEscribirSeNombra) {
  // A case spoils one place with estropea, runs escritor and expects nombrado within the message.
  // Both folders are passed so that all cases share one signature.
  struct Caso {
    const char* nombre;
    std::function<void(const fs::path& programa, const fs::path& ptemp)> estropea;
    int (*escritor)(TDataMod&);
    std::string nombrado;
  };
  const Caso casos[] = {
      {"DIASHORAST dañada",
       [](const fs::path&, const fs::path& ptemp) {
         const fs::path tabla = ptemp / "DIASHORAST.DBF";
         std::ofstream(tabla, std::ios::binary) << std::string(40, '\x03');
       },
       Exportar2, "DIASHORAST"},
      {"AsigNomt dañada",
       [](const fs::path&, const fs::path& ptemp) { std::ofstream(ptemp / "AsigNomt.dbf") << "no es una tabla"; },
       Exportar2, "AsigNomt"},
      {"SOLUC es una carpeta",
       [](const fs::path&, const fs::path& ptemp) { fs::create_directories(ptemp / "SOLUC.DBF"); }, Exportar2,
       "SOLUC.DBF"},
      {"PTEMP es un archivo",
       [](const fs::path&, const fs::path& ptemp) {
         // A folder cannot be opened as a file, so it has to go before a file can take its name.
         fs::remove_all(ptemp);
         std::ofstream(ptemp) << "x";
       },
       Exportar2, "PTEMP"},
      {"Export es un archivo", [](const fs::path& programa, const fs::path&) { std::ofstream(programa / "Export") << "x"; },
       Exportar, "Export"},
  };
  SesionesEnHoras();
  GrabaTablas();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The case before may have left a plain file under either name; remove_all clears files and
    // folders alike. PTEMP is then made again because most cases write into it, while "Export"
    // stays absent so that a file can take its place.
    fs::remove_all(Ptemp());
    fs::remove_all(Export());
    fs::create_directories(Ptemp());
    c.estropea(dir.path(), Ptemp());
    // Cleared just before the writer runs, so the single message counted below is its own.
    ui.clear();
    EXPECT_EQ(c.escritor(*datos), 0);
    ASSERT_EQ(ui.messages().size(), 1u) << Mensajes();
    EXPECT_NE(Mensajes().find(c.nombrado), std::string::npos) << Mensajes();
  }
}

}  // namespace
}  // namespace exchange::test
