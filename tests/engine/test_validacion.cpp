// The errors table writer, the messages, and the validators of subject
// names, groups, teachers, rooms, allocation rows and time frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "engine/nombresdias.h"
#include "engine/validacion.h"
#include "engine/validacion_comun.h"
#include "test_validacion_soporte.h"
#include "platform/text/literal_cp1252.h"

namespace {

using namespace validacion_prueba;
using V = std::vector<FilaError>;

// Start and length are in minutes, the start counted from midnight, so 8 * 60 is eight o'clock. A
// row is one half-slot: hour 1 begins at row 0 and hour 2 at row 2.
void PonHoraValidacion(int marco, int fila, int inicio, int duracion) {
  gTablaHoras[marco][fila].minutoInicio = inicio;
  gTablaHoras[marco][fila].minutosDuracion = duracion;
}

// Fills the frame with half hours that touch without overlapping: from 480, row 0 runs from 480 to
// 510 and row 1 from 510 to 540. The cases then spoil a single row.
void HorasSeguidas(int marco, int desde) {
  for (int fila = 0; fila < kFilasHoras; ++fila) PonHoraValidacion(marco, fila, desde + 30 * fila, 30);
}

// ---- AnadeError and the messages ----

TEST_F(ValidacionTest, AnadeErrorEscribeLaFilaYLevantaLasMarcasQueTocan) {
  // The two marks follow different rules. gHayErrores rises when the error has a row, that is,
  // linea is not -1. gErroresAsig rises for table ASIG when there is a row or an item, so a
  // heading with -1 in both raises neither.
  struct Caso {
    const char* texto;
    const char* tabla;
    int linea, item;
    int hayErrores, erroresAsig;
  };
  const Caso casos[] = {
      {"EN ASIGNATURAS", "ASIG", -1, -1, 0, 0},  // the heading of the lines
      {"x", "ASIG", -1, 8, 0, 1},                // a line without a row still marks the lines
      {"x", "ASIG", 4, 8, 1, 1},
      {"x", "PROFES", 0, -1, 1, 0},
      {"EN PROFESORES: ", "PROFES", -1, -1, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto + std::string(" ") + c.tabla);
    destino.filas.clear();
    // AnadeError raises the marks and does not lower them, so both are put down before each case.
    gErroresAsig = 0;
    gEstadoDocumento.ErroresVaciados();
    AnadeError(c.texto, c.tabla, c.linea, c.item);
    EXPECT_EQ(destino.filas, (V{{c.texto, c.tabla, c.linea, c.item}}));
    EXPECT_EQ(gHayErrores, c.hayErrores);
    EXPECT_EQ(gErroresAsig, c.erroresAsig);
  }
}

TEST_F(ValidacionTest, SinDestinoLasMarcasSeLevantanIgual) {
  // With no destination the row has nowhere to go, but the marks must still tell the rest of the
  // program that errors exist.
  FijaDestinoErrores(nullptr);
  AnadeError("x", "ASIG", 2, 0);
  EXPECT_EQ(gHayErrores, 1);
  EXPECT_EQ(gErroresAsig, 1);
}

TEST(FormateaMensaje, UnTextoTraducidoEsDatoNuncaUnFormato) {
  struct Caso {
    const char* plantilla;
    // An initializer_list does not own its values. Here they live as long as casos, because the
    // array is initialised directly from the braces.
    std::initializer_list<ValorMensaje> valores;
    const char* esperado;
  };
  // The value's own type decides how it is written, not the letter after the %: %s with 9 gives
  // "9", and %n, %p and %x print 1, 2 and 3. Width and decimals are obeyed, so %6.2f with 2.5
  // gives two spaces and "2.50". A mark without a value stays in the text, a value without a mark
  // is dropped, and %f without decimals gives "1.0".
  const Caso casos[] = {
      {platform::cp1252("línea nº %d"), {7}, platform::cp1252("línea nº 7")},
      {"%d y %d", {1, 2}, "1 y 2"},
      {"hora: %2.1f es %d", {3.0, 4}, "hora: 3.0 es 4"},
      {platform::cp1252("sesión de %s horas"), {std::string_view("1.5")}, platform::cp1252("sesión de 1.5 horas")},
      {platform::cp1252("sin número"), {5}, platform::cp1252("sin número")},
      {"faltan %d y %d", {5}, "faltan 5 y %d"},
      {platform::cp1252("%s cambiado por un número"), {9}, platform::cp1252("9 cambiado por un número")},
      {"100%% de %d", {3}, "100% de 3"},
      {"acaba en %", {1}, "acaba en %"},
      {"%n %p %x", {1, 2, 3}, "1 2 3"},
      {"[%6.2f]", {2.5}, "[  2.50]"},
      {"[%f]", {1.0}, "[1.0]"},
  };
  for (const Caso& c : casos) EXPECT_EQ(FormateaMensaje(c.plantilla, c.valores), c.esperado) << c.plantilla;
}

// ---- subject names ----

TEST_F(ValidacionTest, NombresDeAsignaturas) {
  Asignatura(0, "MAT");
  Asignatura(1, "LEN");
  // Weights 0 here and 6 in record 5 lie just outside the range 1 to 5, one on either side.
  Asignatura(2, "ING", 0);
  Asignatura(3, "LEN");
  Asignatura(4, "");
  Asignatura(5, "HIS", 6);
  // A free record is passed over and takes no number: records 0 to 5 are numbers 1 to 6, so record
  // 7 becomes number 7.
  gNomAsig[6].ID = kVacio;  // a free record in the middle
  Asignatura(7, "FQ");
  CompruebaNomAsg();
  // The heading comes first, then the problems in row order. The number in the text starts at 1
  // and the row field at 0, so record 1 gives "nº 2" and row 1. Both records named LEN are
  // reported, not just the second. The last field is 0 for the abbreviation and 2 for the weight.
  EXPECT_EQ(destino.filas, (V{
                               {"EN NOMBRES DE ASIGNATURAS", "NOMASG", -1, -1},
                               {platform::cp1252("Abreviatura repetida en nº 2"), "NOMASG", 1, 0},
                               {platform::cp1252("Ponderación errónea en línea nº 3 (entre 1 y 5)"), "NOMASG", 2, 2},
                               {platform::cp1252("Abreviatura repetida en nº 4"), "NOMASG", 3, 0},
                               {platform::cp1252("Sin abreviatura en línea nº 5"), "NOMASG", 4, 0},
                               {platform::cp1252("Ponderación errónea en línea nº 6 (entre 1 y 5)"), "NOMASG", 5, 2},
                           }));
  EXPECT_EQ(gNumeroNomAsig[7], 7);
}

TEST_F(ValidacionTest, ElOrdenDeLaTablaDaLaFilaYLosBlancosFinalesSeQuitan) {
  Asignatura(0, "MAT");
  Asignatura(1, "LEN  ");
  Asignatura(2, "ING", 9);
  RecorridoDado recorrido;
  // The table shows the records in the order 1, 2, 0. Record 2, with the wrong weight, is second,
  // so its message says 2 and its row is 1; record 0 is third and gets number 3.
  recorrido.ordenes = {{TablaTrabajo::NomAsg, {1, 2, 0}}};
  FijaRecorridoTablas(&recorrido);
  CompruebaNomAsg();
  EXPECT_EQ(destino.Problemas(), (V{{platform::cp1252("Ponderación errónea en línea nº 2 (entre 1 y 5)"), "NOMASG", 1, 2}}));
  // The check writes to the model: the trailing blanks are gone from the record itself.
  EXPECT_STREQ(gNomAsig[1].ABREV, "LEN");
  EXPECT_EQ(gNumeroNomAsig[0], 3);
}

TEST_F(ValidacionTest, SinValidarDatosNadaSeEscribeSalvoLosMarcos) {
  // With this option off, the checks of names, entities and lines return without writing even a
  // heading, although the data below contain errors. The check of time frames does not depend on
  // it and still writes its heading.
  gValidarDatos = 0;
  HorasSeguidas(0, 8 * 60);
  Asignatura(0, "", 0);
  Profe(0, "");
  CompruebaNomAsg();
  EXPECT_EQ(CompruebaEntidades("Prof", -1), 0);
  CompruebaAsig();
  EXPECT_TRUE(destino.filas.empty());
  CompruebaMarcosHorarios();
  EXPECT_EQ(destino.filas, (V{{"EN MARCOS HORARIOS", "", -1, -1}}));
}

// ---- groups, teachers and rooms ----

TEST_F(ValidacionTest, EntidadesConSusErrores) {
  struct Caso {
    const char* nombre;
    // Runs after the model and the options have been cleared, so a case sets up just what it
    // needs.
    void (*prepara)();
    const char* tipo;
    V esperadas;
  };
  const Caso casos[] = {
      {"profesor sin abreviatura",
       [] {
         Profe(0, "P0");
         Profe(1, "");
       },
       "Prof",
       {{platform::cp1252("Nº 2 sin abreviatura"), "PROFES", 1, -1}}},
      {"dos profesores con la misma abreviatura",
       [] {
         Profe(0, "P0");
         Profe(1, "P1");
         // Records 0 and 2 share the abbreviation, and both are reported, the first one included.
         Profe(2, "P0");
       },
       "Prof",
       {{platform::cp1252("Abreviatura repetida en nº 1"), "PROFES", 0, -1}, {platform::cp1252("Abreviatura repetida en nº 3"), "PROFES", 2, -1}}},
      {"un profesor llamado '*'",
       [] {
         Profe(0, "P0");
         // No other record is called "*", yet this one is reported as repeated, because "*" is
         // kept for the teacher still to be decided.
         Profe(1, "*");
       },
       "Prof",
       {{platform::cp1252("Abreviatura repetida en nº 2"), "PROFES", 1, -1}}},
      {"grupo sin nivel, curso ni letra",
       [] {
         Grupo(0, "1A");
         // The abbreviation is present but level, course and letter are blank, and each missing
         // part gives a message of its own.
         Grupo(1, "1B", "", "", "");
       },
       "Grup",
       {{platform::cp1252("Grupo nº 2 sin nivel"), "GRUPOS", 1, -1},
        {platform::cp1252("Grupo nº 2 sin curso"), "GRUPOS", 1, -1},
        {platform::cp1252("Grupo nº 2 sin grupo"), "GRUPOS", 1, -1}}},
      {"un aula admite su capacidad en el cuadro",
       [] { Aula(0, "A1").cuadro[3] = '5'; }, "Aula", {}},
      {"un profesor no",
       [] {
         // A digit is accepted in a room's grid but not in a teacher's. The bad cells 3 and 7 give
         // one message each, with the same text because it names the teacher and not the cell.
         Profe(0, "P0").cuadro[3] = '5';
         gProfes[0].cuadro[7] = 'q';
       },
       "Prof",
       {{platform::cp1252("Caracter incorrecto en el cuadro horario Nº 1"), "PROFES", 0, -1},
        {platform::cp1252("Caracter incorrecto en el cuadro horario Nº 1"), "PROFES", 0, -1}}},
      {"con profesores '*' su fila va primero",
       [] {
         // The '*' row takes place 0 and pushes the records down by one: record 2 lands on row 3
         // and its message says 4.
         gProfIndet = 1;
         Profe(0, "P0");
         Profe(1, "P1");
         Profe(2, "");
       },
       "Prof",
       {{platform::cp1252("Nº 4 sin abreviatura"), "PROFES", 3, -1}}},
      {"los grupos no tienen fila '*'",
       [] {
         // Both options are on, but the groups table has no '*' row, so record 2 stays on row 2
         // with number 3.
         gProfIndet = gAulaIndet = 1;
         Grupo(0, "1A");
         Grupo(1, "1B");
         Grupo(2, "", "ESO", "1", "C");
       },
       "Grup",
       {{platform::cp1252("Nº 3 sin abreviatura"), "GRUPOS", 2, -1}}},
      {"con aulas indeterminadas la fila '*' de aulas va primero",
       [] {
         // The '*' row of rooms moves record 1 from row 1 to row 2, and its message says 3.
         gAulaIndet = 1;
         Aula(0, "A0");
         Aula(1, "");
       },
       "Aula",
       {{platform::cp1252("Nº 3 sin abreviatura"), "AULAS", 2, -1}}},
      {"solo con aulas alternativas no",
       [] {
         // Alternative rooms alone add no '*' row, so record 1 stays on row 1 with number 2.
         gAulasAlter = 1;
         Aula(0, "A0");
         Aula(1, "");
       },
       "Aula",
       {{platform::cp1252("Nº 2 sin abreviatura"), "AULAS", 1, -1}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    // The options decide whether a '*' row comes first, so a case must not inherit them from the
    // one before.
    gProfIndet = gAulaIndet = gAulasAlter = 0;
    destino.filas.clear();
    c.prepara();
    // -1 asks for the whole table; a record number would limit the check to that record.
    const int resultado = CompruebaEntidades(c.tipo, -1);
    EXPECT_EQ(destino.Problemas(), c.esperadas);
    EXPECT_EQ(resultado, c.esperadas.empty() ? 0 : 1);
    ASSERT_FALSE(destino.filas.empty());
    // Row -1 marks a heading, which Problemas leaves out of the comparison above. It is written
    // even when the case has no problem.
    EXPECT_EQ(destino.filas.front().linea, -1);
  }
}

TEST_F(ValidacionTest, UnCodigoIncorrectoDelCuadroQuedaComoPunto) {
  TEntidad& p = Profe(0, "P0");
  p.cuadro[3] = '5';
  // A NUL inside the grid is a wrong code like another, not the end of a text, so the cells after
  // it are still checked.
  p.cuadro[4] = '\0';
  // Cell 59 is the last one of 5 x 6 x 2 = 60 half-slots, and 'x' is a valid code, so it must
  // stay.
  p.cuadro[59] = 'x';
  p.cuadro[60] = 'q';  // beyond the 5 x 6 hours: not looked at
  CompruebaEntidades("Prof", -1);
  EXPECT_EQ(destino.Problemas().size(), 2u);
  // Built with a length, the string would show a NUL left in cell 4 instead of ending there.
  EXPECT_EQ(std::string(p.cuadro, 5), ".....");
  EXPECT_EQ(p.cuadro[59], 'x');
  EXPECT_EQ(p.cuadro[60], 'q');
}

TEST_F(ValidacionTest, EntidadesSinFilasOTipoDesconocido) {
  // An empty table gives 0 without a heading, while an unknown type gives 1.
  EXPECT_EQ(CompruebaEntidades("Prof", -1), 0);
  EXPECT_TRUE(destino.filas.empty());
  EXPECT_EQ(CompruebaEntidades("Otro", -1), 1);
  Profe(0, "P0");
  Profe(1, "");
  // The mark is raised on purpose so that the 0 expected below shows that the check lowers it when
  // it finds nothing.
  gEstadoDocumento.ErrorAnotado();
  EXPECT_EQ(CompruebaEntidades("Prof", 0), 0);  // only the record given
  EXPECT_EQ(gHayErrores, 0);
  EXPECT_EQ(destino.filas, (V{{"EN PROFESORES: ", "PROFES", -1, -1}}));
}

TEST_F(ValidacionTest, LaFilaDeUnaEntidadEsSuPosicionEnLaTabla) {
  Profe(0, "P0");
  Profe(1, "");
  Profe(2, "P2");
  RecorridoDado recorrido;
  // The rows are teacher 2, the '*' row, teacher 1 and teacher 0. Teacher 1 is on row 2, counted
  // from 0, so the message says 3, while FilaDe gives 3 for teacher 0.
  recorrido.ordenes = {{TablaTrabajo::Prof, {2, kIndeterminado, 1, 0}}};
  FijaRecorridoTablas(&recorrido);
  CompruebaEntidades("Prof", -1);
  EXPECT_EQ(destino.Problemas(), (V{{platform::cp1252("Nº 3 sin abreviatura"), "PROFES", 2, -1}}));
  // The '*' row is not counted in gNumeroProfe: teacher 2 is the first and teacher 1 the second.
  EXPECT_EQ(gNumeroProfe[1], 2);  // among the records, the '*' row aside
  EXPECT_EQ(FilaDe(TablaTrabajo::Prof, 0), 3);
}

TEST_F(ValidacionTest, UnaAbreviaturaQueLlenaSuCampoNoSeLeeMasAlla) {
  TEntidad& p = Profe(0, "");
  // The whole field is filled, with no room left for a NUL, so reading it as a plain C string
  // would run into the next field.
  std::fill(std::begin(p.ABREV), std::end(p.ABREV), 'Z');
  Profe(1, "ZZZZZZZZZZ");
  CompruebaEntidades("Prof", -1);
  // The check cuts the text to ten letters and ends it inside the field. It then equals teacher
  // 1's abbreviation, and both are reported as repeated.
  EXPECT_STREQ(gProfes[0].ABREV, "ZZZZZZZZZZ");
  EXPECT_EQ(destino.Problemas(), (V{{platform::cp1252("Abreviatura repetida en nº 1"), "PROFES", 0, -1},
                                    {platform::cp1252("Abreviatura repetida en nº 2"), "PROFES", 1, -1}}));
}

TEST_F(ValidacionTest, UnaEstructuraDesmesuradaNoHaceLeerFueraDelCuadro) {
  // 2 x 2^20 x 2^20 is 2^41, far beyond a 32-bit int. The number of cells must be bounded by the
  // grid's real size without overflowing on the way.
  gNumDias = gHorasDia = 1 << 20;  // 2 x days x hours does not fit an int
  TEntidad& p = Profe(0, "P0");
  // The last cell that exists holds a wrong code, which shows that the bounded check still reaches
  // the end of the grid.
  p.cuadro[kRanurasMax - 1] = 'q';
  // The count is past the capacity, so a loop that trusted it would leave the array.
  gNumProfes = gMaxProfes + 50;
  Asignatura(0, "MAT");
  Grupo(0, "1A");
  // A complete line with known subject, group and teacher, so that CompruebaAsig has something to
  // walk through and nothing to report.
  Linea(0, "MAT", "1A", "P0", "2", "11");
  EXPECT_EQ(CompruebaEntidades("Prof", -1), 1);
  EXPECT_EQ(destino.Problemas(), (V{{platform::cp1252("Caracter incorrecto en el cuadro horario Nº 1"), "PROFES", 0, -1}}));
  destino.filas.clear();
  CompruebaAsig();
  CompruebaMarcosHorarios();
  EXPECT_EQ(destino.Problemas(), V{});
}

// ---- day names ----

TEST(NombreDia, DentroDeLaSemanaYDeSuBuffer) {
  EXPECT_EQ(NombreDia(0), "LUNES");
  EXPECT_EQ(NombreDia(6), "DOMINGO");
  EXPECT_EQ(NombreDia(-1), "");
  EXPECT_EQ(NombreDia(kDiasSemana), "");
  // gNombresDias is global, so the name is saved here and put back at the end for the tests that
  // follow.
  char antes[kLongNombreDia];
  std::copy(std::begin(gNombresDias[2]), std::end(gNombresDias[2]), antes);
  std::fill(std::begin(gNombresDias[2]), std::end(gNombresDias[2]), 'M');  // no NUL inside
  // Without a NUL the length must stop at the size of the field.
  EXPECT_EQ(NombreDia(2).size(), static_cast<std::size_t>(kLongNombreDia));
  std::copy(std::begin(antes), std::end(antes), gNombresDias[2]);
}

// ---- time frames ----

TEST_F(ValidacionTest, MarcosHorarios) {
  struct Caso {
    const char* nombre;
    void (*prepara)();
    V esperadas;
  };
  const Caso casos[] = {
      {"horas seguidas", [] {}, {}},
      {"la segunda hora empieza antes de acabar la primera",
       [] {
         PonHoraValidacion(0, 0, 8 * 60, 60);
         // The first hour runs from 480 to 540 and the second starts at 510. With whole hours the
         // rows compared are the even ones, so row 2 is hour 2.
         PonHoraValidacion(0, 2, 8 * 60 + 30, 60);
       },
       {{platform::cp1252("Superposición de hora 1 con hora 2 en marco 0"), "MARCOSHORARIOS", -1, -1}}},
      {"en medias horas cuenta cada media",
       [] {
         gMediasHoras = 1;
         // Row 3 starts at 560, but row 2 runs from 540 to 570. With half hours on, a row counts
         // as an hour of its own, so rows 2 and 3 are called 3 and 4.
         PonHoraValidacion(0, 3, 8 * 60 + 80, 30);
       },
       {{platform::cp1252("Superposición de hora 3 con hora 4 en marco 0"), "MARCOSHORARIOS", -1, -1}}},
      {"el marco 1 empieza antes que el 0",
       [] {
         gDosMarcos = 1;
         gMarcosUsados[0] = gMarcosUsados[1] = 1;
         // Frame 1 starts at 420, before frame 0 at 480. Both frames are marked as used, or the
         // comparison would not be made.
         HorasSeguidas(1, 7 * 60);
       },
       {{"La primera hora del marco 1 empieza antes que la primera hora del marco 0", "MARCOSHORARIOS", -1, -1}}},
      {"un marco sin grupos no se mira",
       [] {
         gDosMarcos = 1;
         gMarcosUsados[0] = 1;
         gMarcosUsados[1] = 0;
         // This row would overlap others if frame 1 were looked at. The frame has no groups, so
         // nothing may be reported.
         PonHoraValidacion(1, 4, 0, 600);
       },
       {}},
      {"sin dos marcos solo el primero",
       [] {
         gMarcosUsados[1] = 1;
         // The same bad row, now in a frame that is marked as used while the option of two frames
         // is off.
         PonHoraValidacion(1, 4, 0, 600);
       },
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    gMediasHoras = gDosMarcos = 0;
    gMarcosUsados[0] = 1;
    gMarcosUsados[1] = 0;
    HorasSeguidas(0, 8 * 60);
    // By default frame 1 starts half an hour after frame 0, so its start is no error unless a case
    // changes it.
    HorasSeguidas(1, 8 * 60 + 30);
    destino.filas.clear();
    // Raised beforehand so that the cases without problems also prove that the check lowers the
    // mark.
    gEstadoDocumento.ErrorAnotado();
    c.prepara();
    CompruebaMarcosHorarios();
    EXPECT_EQ(destino.Problemas(), c.esperadas);
    EXPECT_EQ(destino.filas.front(), (FilaError{"EN MARCOS HORARIOS", "", -1, -1}));
    EXPECT_EQ(gHayErrores, c.esperadas.empty() ? 0 : 1);
  }
}

// ---- teacher-allocation rows ----

// Group 1A of ESO 1, subject MAT, teachers P0 and P1.
void EscuelaConAsigProf() {
  Asignatura(0, "MAT");
  Grupo(0, "1A", "ESO", "1");
  Grupo(1, "1B", "ESO", "1", "B");
  Profe(0, "P0");
  Profe(1, "P1");
  // The check of these rows does nothing while gProfIndet is 0.
  gProfIndet = 1;
}

// Gives a row with a known subject, level and course, and teacher P0 with one group in the first
// column. The reference lets a case spoil a single field. The row still needs one matching '*'
// line for its sum of groups to be right.
TAsigProf& FilaCompleta(int r) {
  TAsigProf& f = FilaAsigProf(r, "MAT", "ESO", "1");
  CopiaTexto(f.PR[0], "P0");
  f.NGR[0] = 1;
  return f;
}

TEST_F(ValidacionTest, FilasDeAsignaturasDeProfesores) {
  struct Caso {
    const char* nombre;
    void (*prepara)();
    V esperadas;
  };
  const Caso casos[] = {
      {platform::cp1252("fila completa y una línea '*'"),
       [] {
         FilaCompleta(0);
         // The row gives out 1 group and there is 1 line with an open teacher for MAT in ESO 1, so
         // the sums agree.
         Linea(0, "MAT", "1A", "*", "2", "11");
       },
       {}},
      {platform::cp1252("fila vacía"),
       [] { FilaAsigProf(0, "", "", ""); },
       {{platform::cp1252("Sin asignatura en línea nº 1"), "ASIGPROF", 0, 0},
        {platform::cp1252("Sin nivel en línea nº 1"), "ASIGPROF", 0, 1},
        {platform::cp1252("Sin curso en línea nº 1"), "ASIGPROF", 0, 2},
        {platform::cp1252("No existe Nivel/Curso de línea nº 1"), "ASIGPROF", 0, 1},
        {platform::cp1252("No se ha asignado ningún Nº de grupos en línea nº 1"), "ASIGPROF", 0, 0},
        {platform::cp1252("No se ha asignado ningún profesor en línea nº 1"), "ASIGPROF", 0, 0}}},
      {"asignatura y nivel desconocidos",
       [] {
         TAsigProf& f = FilaCompleta(0);
         // With neither subject nor level and course known, no line can match the row: it gives
         // out 1 group against 0 lines, hence the third message.
         CopiaTexto(f.ASIG, "XX");
         CopiaTexto(f.CURSO, "2");
       },
       {{platform::cp1252("No existe asignatura de línea nº 1"), "ASIGPROF", 0, 0},
        {platform::cp1252("No existe Nivel/Curso de línea nº 1"), "ASIGPROF", 0, 1},
        {platform::cp1252("Suma de grupos en línea 1 incorrecto (puestos: 1; en asignaturas:0)"), "ASIGPROF", 0, 0}}},
      {"columnas con grupos sin profesor o con uno desconocido",
       [] {
         TAsigProf& f = FilaCompleta(0);
         // A group count in a column without a teacher is an error. Columns are counted from 1 in
         // the messages, so index 2 is column 3.
         f.NGR[2] = 1;
         CopiaTexto(f.PR[4], "P9");
         f.NGR[4] = 1;
         // "*" is not a teacher who can take groups here, so it is reported as unknown, just like
         // P9.
         CopiaTexto(f.PR[5], "*");
         f.NGR[5] = 1;
         // Columns 0, 2, 4 and 5 add up to 4 groups, so four open lines are needed to keep a
         // message about the sum out of the result.
         Linea(0, "MAT", "1A", "*", "2", "11");
         Linea(1, "MAT", "1B", "*", "2", "11");
         Linea(2, "MAT", "1A", "*", "2", "11");
         Linea(3, "MAT", "1B", "*", "2", "11");
       },
       {{platform::cp1252("Sin profesor en columna 3, línea 1."), "ASIGPROF", 0, 0},
        {platform::cp1252("Profesor desconocido en columna 5 línea 1."), "ASIGPROF", 0, 1},
        {platform::cp1252("Profesor desconocido en columna 6 línea 1."), "ASIGPROF", 0, 1}}},
      {platform::cp1252("más líneas '*' a la vez que profesores"),
       [] {
         // The sum is right, 2 groups for 2 open lines, but both lines belong to connection 7 and
         // share session 1. They happen at once and need two different teachers, while the row
         // names just P0.
         FilaCompleta(0).NGR[0] = 2;
         Linea(0, "MAT", "1A", "*", "2", "11").NCON = 7;
         Linea(1, "MAT", "1B", "*", "2", "11").NCON = 7;
         CopiaTexto(gLineas[0].SESICON, "1");
         CopiaTexto(gLineas[1].SESICON, "1");
       },
       {{platform::cp1252("No hay suficientes profesores para la conexión 7."), "ASIGPROF", 0, 0}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The shared school is built again for each case before its own preparation, since the cases
    // change rows and lines.
    VaciaTodo();
    EscuelaConAsigProf();
    destino.filas.clear();
    c.prepara();
    CompruebaAsigProf();
    EXPECT_EQ(destino.Problemas(), c.esperadas);
    EXPECT_EQ(destino.filas.front(), (FilaError{"EN ASIGNATURAS DE PROFESORES", "ASIGPROF", -1, -1}));
  }
}

// A message names the record by the Nº its row shows, which the planner
// typed and reads, not by the row's place; LINEA keeps the place, which the
// double click counts. The '*' row of the teachers shows N 0.
TEST_F(ValidacionTest, ElMensajeDaElNumeroQueMuestraLaFila) {
  struct Caso {
    const char* nombre;
    void (*prepara)();
    TablaTrabajo tabla;
    std::vector<int> ids;
    // Runs in step with ids: the number at a place is the one shown by the record at that same
    // place.
    std::vector<int> numeros;
    void (*valida)();
    V esperadas;
  };
  const Caso casos[] = {
      {"una abreviatura de profesor repetida",
       [] {
         Profe(0, "ANA");
         // Teachers 0 and 2 are on places 2 and 3 and show 44 and 54. The messages use those
         // numbers, while the row fields keep 2 and 3.
         Profe(1, "LUIS");
         Profe(2, "ANA");
         gProfIndet = 1;
       },
       TablaTrabajo::Prof,
       {kIndeterminado, 1, 0, 2},
       {0, 12, 44, 54},
       [] { CompruebaEntidades("Prof", -1); },
       {{platform::cp1252("Abreviatura repetida en nº 44"), "PROFES", 2, -1}, {platform::cp1252("Abreviatura repetida en nº 54"), "PROFES", 3, -1}}},
      {"un grupo sin nivel",
       [] {
         Grupo(0, "1A");
         Grupo(1, "1B", "", "1", "B");
       },
       TablaTrabajo::Grup,
       {1, 0},
       {20, 30},
       [] { CompruebaEntidades("Grup", -1); },
       {{platform::cp1252("Grupo nº 20 sin nivel"), "GRUPOS", 0, -1}}},
      {platform::cp1252("un aula sin abreviatura y con un código que no vale"),
       [] {
         Aula(0, "A0");
         // One room with two faults: both messages carry the shown number 31 and row 1.
         Aula(1, "").cuadro[0] = 'q';
       },
       TablaTrabajo::Aula,
       {0, 1},
       {5, 31},
       [] { CompruebaEntidades("Aula", -1); },
       {{platform::cp1252("Nº 31 sin abreviatura"), "AULAS", 1, -1}, {platform::cp1252("Caracter incorrecto en el cuadro horario Nº 31"), "AULAS", 1, -1}}},
      {platform::cp1252("un nombre de asignatura con ponderación errónea"),
       [] {
         Asignatura(0, "MAT");
         Asignatura(1, "LEN", 9);
       },
       TablaTrabajo::NomAsg,
       {1, 0},
       {41, 2},
       CompruebaNomAsg,
       {{platform::cp1252("Ponderación errónea en línea nº 41 (entre 1 y 5)"), "NOMASG", 0, 2}}},
      {"una fila de asignaturas de profesores sin profesor",
       [] {
         EscuelaConAsigProf();
         FilaCompleta(0);
         // Record 1 is on place 0 and shows 8; record 0 is on place 1 and shows 3. The missing
         // teacher is reported first; after that, the column and sum checks go by record, so the
         // messages of 3 come before the last two of 8.
         FilaAsigProf(1, "MAT", "ESO", "1").NGR[0] = 1;
       },
       TablaTrabajo::AsigProf,
       {1, 0},
       {8, 3},
       CompruebaAsigProf,
       {{platform::cp1252("No se ha asignado ningún profesor en línea nº 8"), "ASIGPROF", 0, 0},
        {platform::cp1252("Suma de grupos en línea 3 incorrecto (puestos: 1; en asignaturas:0)"), "ASIGPROF", 1, 0},
        {platform::cp1252("Sin profesor en columna 1, línea 8."), "ASIGPROF", 0, 0},
        {platform::cp1252("Suma de grupos en línea 8 incorrecto (puestos: 1; en asignaturas:0)"), "ASIGPROF", 0, 0}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    gProfIndet = gAulaIndet = 0;
    destino.filas.clear();
    c.prepara();
    RecorridoDado recorrido;
    recorrido.ordenes = {{c.tabla, c.ids}};
    recorrido.numeros = {{c.tabla, c.numeros}};
    FijaRecorridoTablas(&recorrido);
    c.valida();
    // recorrido dies at the end of this round of the loop, so it is uninstalled before that.
    FijaRecorridoTablas(nullptr);
    EXPECT_EQ(destino.Problemas(), c.esperadas);
  }
}

TEST_F(ValidacionTest, AsigProfSoloConProfesoresIndeterminadosYMuestraSuPestana) {
  MarcoGrabado marco;
  FijaMarcoDatosValidacion(&marco);
  EscuelaConAsigProf();
  FilaCompleta(0);
  Linea(0, "MAT", "1A", "*", "2", "11");
  // With the option at 0 the check leaves without writing even the heading.
  gProfIndet = 0;
  CompruebaAsigProf();
  EXPECT_TRUE(destino.filas.empty());
  // A value of 2 also runs the check, but a correct row neither changes the option nor calls the
  // frame.
  gProfIndet = 2;
  CompruebaAsigProf();
  EXPECT_TRUE(marco.llamadas.empty());
  gAsigProf[0].NGR[0] = 0;  // a row with errors sets the option to 1, which shows the tab
  CompruebaAsigProf();
  EXPECT_EQ(gProfIndet, 1);
  EXPECT_EQ(marco.llamadas, (std::vector<std::string>{"TabAsigProf"}));
}

TEST_F(ValidacionTest, CompletarAsigProfAnadeUnaFilaPorAsignaturaNivelYCurso) {
  EscuelaConAsigProf();
  Grupo(2, "2A", "ESO", "2");
  Asignatura(1, "LEN");
  Linea(0, "MAT", "1A", "*", "2", "11");
  Linea(1, "MAT", "1B", "*", "2", "11");  // same level and course as 1A
  Linea(2, "MAT", "2A", "*", "2", "11");
  Linea(3, "LEN", "2A", "P0", "2", "11");  // a teacher of its own
  Linea(4, "LEN", "9Z", "*", "2", "11");   // no such group
  Linea(5, "XXX", "2A", "*", "2", "11");   // unknown subject: the row says so later
  Grupo(3, "3A", "ESO", "3");
  Linea(6, "MAT", "3A", "*X", "2", "11");  // any teacher text starting with '*' is open
  FilaAsigProf(0, "MAT", "ESO", "1");
  // Record 1 is marked free, so the first new row goes there.
  gAsigProf[1].ID = kVacio;
  gNumAsigProf = 1;
  EXPECT_EQ(CompletarAsigProf(), 3);
  EXPECT_EQ(gNumAsigProf, 4);
  EXPECT_STREQ(gAsigProf[3].CURSO, "3");
  EXPECT_STREQ(gAsigProf[1].ASIG, "MAT");
  EXPECT_STREQ(gAsigProf[1].NIVEL, "ESO");
  EXPECT_STREQ(gAsigProf[1].CURSO, "2");
  EXPECT_EQ(gAsigProf[1].IdAsig, 0);
  // A new row names no teachers; the planner has still to fill its columns.
  EXPECT_EQ(gAsigProf[1].IdProfes[9], kVacio);
  EXPECT_STREQ(gAsigProf[2].ASIG, "XXX");
  // The unknown subject is copied as text, but its identifier stays empty because no record
  // matches.
  EXPECT_EQ(gAsigProf[2].IdAsig, kVacio);
  // A second call finds a row for every open line with a known group and adds nothing.
  EXPECT_EQ(CompletarAsigProf(), 0);
}

TEST_F(ValidacionTest, CompletarAsigProfNoPasaDeLaCapacidad) {
  EscuelaConAsigProf();
  for (int r = 0; r < gMaxAsigProf; ++r) FilaAsigProf(r, "LEN", "ESO", "1");
  // One record is left free while two rows are wanted, for MAT in course 1 and in course 2. The
  // first line gets it, the other is dropped, and the result counts just the row that was added.
  gAsigProf[gMaxAsigProf - 1].ID = kVacio;
  Grupo(2, "2A", "ESO", "2");
  Linea(0, "MAT", "1A", "*", "2", "11");
  Linea(1, "MAT", "2A", "*", "2", "11");
  EXPECT_EQ(CompletarAsigProf(), 1);
  EXPECT_EQ(gNumAsigProf, gMaxAsigProf);
  EXPECT_STREQ(gAsigProf[gMaxAsigProf - 1].CURSO, "1");
}

// ---- the memory walker ----

TEST_F(ValidacionTest, SinTablasSeRecorreLaMemoriaComoLaEscribeElMarcoDeDatos) {
  Profe(0, "P0");
  Profe(1, "P1");
  Profe(2, "P2");
  // Teacher 1 is now a free record and must not appear among the rows.
  gProfes[1].ID = kVacio;
  // The order in memory, 0 and then 2, is the reverse of the order wanted. Both the row number and
  // N put teacher 2 before teacher 0.
  gNumeroProfe[0] = 5;
  gNumeroProfe[2] = 1;
  gProfIndet = 1;
  gProfes[0].N = 50;
  gProfes[2].N = 10;
  RecorridoMemoria memoria;
  // The '*' row comes first with number 0, because gProfIndet is on; the others carry their N, 10
  // and 50.
  EXPECT_EQ(memoria.FilasEnOrden(TablaTrabajo::Prof),
            (std::vector<FilaTabla>{{kIndeterminado, 0}, {2, 10}, {0, 50}}));
  Linea(0, "MAT", "1A", "P0", "1", "1");
  Linea(3, "MAT", "1A", "P0", "1", "1");
  EXPECT_EQ(memoria.FilasEnOrden(TablaTrabajo::Asig), (std::vector<FilaTabla>{{0, 0}, {3, 0}}));
  EXPECT_EQ(memoria.FilasEnOrden(TablaTrabajo::Grup), (std::vector<FilaTabla>{}));
}

}  // namespace
