// The validator of the assignment lines.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/validacion.h"
#include "test_validacion_soporte.h"
#include "platform/text/literal_cp1252.h"

namespace {

using namespace validacion_prueba;
using V = std::vector<FilaError>;

// Builds the row a check should have reported. linea is the zero-based place of the line, while
// the number inside texto starts at 1, so "línea nº 1" goes with linea 0. item tells which part of
// the line is at fault: in the cases below 0 goes with subject or activity, 3 with rooms, 6 with
// the type and 8 with connections.
FilaError FilaValidacionLineas(const char* texto, int item, int linea = 0) { return {texto, "ASIG", linea, item}; }

// The tables these tests fill are globals, so the helpers that write them are static. That lets
// the captureless lambdas in the case tables call LineaSana and Conexion without a fixture object.
class LineasTest : public ValidacionTest {
 protected:
  // Subjects MAT, LEN and the activity TUT; groups 1A and 1B of ESO 1 and
  // 2A of ESO 2; teachers P0 and P1; rooms A0 and A1; an allocation row of
  // MAT for ESO 1. Line 0 is sound: MAT 1A P0 A0, 2 hours as 1 + 1.
  static void Escuela() {
    Asignatura(0, "MAT");
    Asignatura(1, "LEN");
    // ACTIV is what makes TUT acceptable in a line's ACTIV field. LEN lacks it and is refused
    // there, although it is a known subject.
    Asignatura(2, "TUT").ACTIV = 1;
    Grupo(0, "1A", "ESO", "1", "A");
    Grupo(1, "1B", "ESO", "1", "B");
    Grupo(2, "2A", "ESO", "2", "A");
    Profe(0, "P0");
    Profe(1, "P1");
    Aula(0, "A0");
    Aula(1, "A1");
    // Lines with teacher "*" are looked up by subject, level and course. This row covers MAT for
    // 1A and 1B, both ESO 1, but not for 2A, which is ESO 2, and the "*" cases below depend on
    // that gap.
    TAsigProf& f = FilaAsigProf(0, "MAT", "ESO", "1");
    CopiaTexto(f.PR[0], "P0");
    f.NGR[0] = 2;
    LineaSana(0);
  }

  // Fills line i so that it passes on its own. The hours "2" agree with the sessions "11" (1 + 1),
  // so a test that changes one of the two must change the other as well or expect the error about
  // totals. The returned reference lets a caller hand the new line straight to Conexion.
  static TLineaAsig& LineaSana(int i, const char* grupo = "1A") {
    TLineaAsig& l = Linea(i, "MAT", grupo, "P0", "2", "11");
    CopiaTexto(l.AULA[0], "A0");
    return l;
  }

  // Sets the four connection fields together. A number passed as kVacio counts as not filled in,
  // which is different from 0: a connection number 0 is reported as out of range. The arguments
  // are int and are narrowed to 16 bits, so they must fit in that range.
  static void Conexion(TLineaAsig& l, int ncon, int nconflex, int nivel, const char* sesicon) {
    l.NCON = static_cast<std::int16_t>(ncon);
    l.NCONFLEX = static_cast<std::int16_t>(nconflex);
    l.NIVELCON = static_cast<std::int16_t>(nivel);
    CopiaTexto(l.SESICON, sesicon);
  }

  // Runs the check over all the lines, after dropping the rows and the error flag of an earlier
  // run so that the expectations see this run alone. The tables and the other globals stay as the
  // test left them.
  void Valida() {
    destino.filas.clear();
    gErroresAsig = 0;
    CompruebaAsig();
  }
};

// One defect each on the sound line 0.
TEST_F(LineasTest, UnDefectoPorLinea) {
  struct Caso {
    const char* nombre;
    std::function<void(TLineaAsig&)> cambia;
    V esperadas;
  };
  // Most cases keep hours and sessions in step so that a single rule fires. With NHORAS "31" the
  // sessions still add up to 2, hence the second row about the total. "22." comes to 2 + 2 - 2 =
  // 2, which equals the hours, so just the invalid character is reported.
  const Caso casos[] = {
      {platform::cp1252("la línea sana"), [](TLineaAsig&) {}, {}},
      {"asignatura desconocida", [](TLineaAsig& l) { CopiaTexto(l.ASIG, "XX"); },
       {FilaValidacionLineas(platform::cp1252("Asignatura desconocida en línea nº 1"), 0)}},
      {"actividad que no es actividad", [](TLineaAsig& l) { CopiaTexto(l.ACTIV, "LEN"); },
       {FilaValidacionLineas(platform::cp1252("Actividad desconocida en línea nº 1"), 0)}},
      {"actividad", [](TLineaAsig& l) { CopiaTexto(l.ACTIV, "TUT"); }, {}},
      {"actividad desconocida", [](TLineaAsig& l) { CopiaTexto(l.ACTIV, "ZZ"); },
       {FilaValidacionLineas(platform::cp1252("Actividad desconocida en línea nº 1"), 0)}},
      {"grupo desconocido", [](TLineaAsig& l) { CopiaTexto(l.GRUP, "9Z"); },
       {FilaValidacionLineas(platform::cp1252("Grupo desconocido en línea nº 1"), 1)}},
      {"profesor desconocido", [](TLineaAsig& l) { CopiaTexto(l.PROF, "P9"); },
       {FilaValidacionLineas(platform::cp1252("Profesor desconocido en línea nº 1"), 2)}},
      {"profesor P*", [](TLineaAsig& l) { CopiaTexto(l.PROF, "P*"); },
       {FilaValidacionLineas(platform::cp1252("Profesor indeterminado (prohibido 'P*' p.ej.) en línea nº 1"), 2)}},
      {"profesor * sin grupo",
       [](TLineaAsig& l) {
         // Both changes are needed: "*" with group 1A is accepted in a later case, because the
         // group leads to the allocation row. Without a group there is nothing to look the teacher
         // up by.
         CopiaTexto(l.PROF, "*");
         CopiaTexto(l.GRUP, "");
       },
       {FilaValidacionLineas(platform::cp1252("Profesor indeterminado y sin grupo en línea nº 1"), 2)}},
      {"grupo 1*", [](TLineaAsig& l) { CopiaTexto(l.GRUP, "1*"); },
       {FilaValidacionLineas(platform::cp1252("Grupo indeterminado (prohibido 'G*' p.ej.) en línea nº 1"), 2)}},
      {"dos aulas desconocidas",
       [](TLineaAsig& l) {
         // Slots 1 and 3 are filled and slot 2 stays empty, so the search must go on past a gap.
         // Each unknown room gives its own row, even though the two rows are identical.
         CopiaTexto(l.AULA[1], "A9");
         CopiaTexto(l.AULA[3], "B9");
       },
       {FilaValidacionLineas(platform::cp1252("Aula desconocida en línea nº 1"), 3), FilaValidacionLineas(platform::cp1252("Aula desconocida en línea nº 1"), 3)}},
      {"horas que no caben en la semana", [](TLineaAsig& l) { CopiaTexto(l.NHORAS, "31"); },
       {FilaValidacionLineas(platform::cp1252("Nº de horas incorrecto en línea nº 1"), 4),
        FilaValidacionLineas(platform::cp1252("Total de sesiones diferente de nº de horas. Línea nº 1"), 5)}},
      {platform::cp1252("½ al principio"),
       [](TLineaAsig& l) {
         // "½1" adds up to 1½, the same as the hours, so the total is right and the error is just
         // the missing digit before the "½".
         CopiaTexto(l.NHORAS, platform::cp1252("1½"));
         CopiaTexto(l.SESI, platform::cp1252("½1"));
       },
       {FilaValidacionLineas(platform::cp1252("En sesiones. Antes del '½' debe haber un número (0,1,2..)"), 4)}},
      {platform::cp1252("dos ½ seguidos"),
       [](TLineaAsig& l) {
         // Two halves make the 1 hour declared, which again leaves the total out of the result.
         // One row is expected, not one for each "½".
         CopiaTexto(l.NHORAS, "1");
         CopiaTexto(l.SESI, platform::cp1252("½½"));
       },
       {FilaValidacionLineas(platform::cp1252("En sesiones. Antes del '½' debe haber un número (0,1,2..)"), 4)}},
      {platform::cp1252("una sesión de más"), [](TLineaAsig& l) { CopiaTexto(l.SESI, "111"); },
       {FilaValidacionLineas(platform::cp1252("Total de sesiones diferente de nº de horas. Línea nº 1"), 5)}},
      // A '.' counts minus two hours in the total: "2." totals nothing.
      {"un punto en las sesiones", [](TLineaAsig& l) { CopiaTexto(l.SESI, "2."); },
       {FilaValidacionLineas(platform::cp1252("Carácter no válido en sesiones (solo números y '½') en línea nº 1"), 4),
        FilaValidacionLineas(platform::cp1252("Total de sesiones diferente de nº de horas. Línea nº 1"), 5)}},
      {platform::cp1252("22. suma 2 horas pero no es un patrón de sesiones"),
       [](TLineaAsig& l) { CopiaTexto(l.SESI, "22."); },
       {FilaValidacionLineas(platform::cp1252("Carácter no válido en sesiones (solo números y '½') en línea nº 1"), 4)}},
      {platform::cp1252("un 0 suelto acabaría el patrón"), [](TLineaAsig& l) { CopiaTexto(l.SESI, "101"); },
       {FilaValidacionLineas(platform::cp1252("Carácter no válido en sesiones (solo números y '½') en línea nº 1"), 4)}},
      {platform::cp1252("0½ es media hora"),
       [](TLineaAsig& l) {
         // A 0 is valid when a "½" follows it: "10½" reads as 1 and 0½, which is 1½ hours. In the
         // case above, "101" also adds up to the right hours but is refused for its loose 0.
         CopiaTexto(l.NHORAS, platform::cp1252("1½"));
         CopiaTexto(l.SESI, platform::cp1252("10½"));
       },
       {}},
      {"quince sesiones",
       [](TLineaAsig& l) {
         // Fifteen sessions of 1 hour match the 15 hours, so the limit of 14 sessions is the one
         // rule broken.
         CopiaTexto(l.NHORAS, "15");
         CopiaTexto(l.SESI, "111111111111111");
       },
       {FilaValidacionLineas(platform::cp1252("Demasiadas sesiones (más de 14) en línea nº 1"), 5)}},
      {"tipo incorrecto", [](TLineaAsig& l) { l.TIPO = 'X'; },
       {FilaValidacionLineas(platform::cp1252("Tipo incorrecto (' ' o 'G' o 'B') en línea nº 1"), 6)}},
      {"tipo B", [](TLineaAsig& l) { l.TIPO = 'B'; }, {}},
      {platform::cp1252("conexión 0"), [](TLineaAsig& l) { Conexion(l, 0, kVacio, kVacio, "1"); },
       {FilaValidacionLineas(platform::cp1252("Nº de conexión incorrecto (nº con<1 o nº con>999) en línea nº 1"), 8)}},
      {platform::cp1252("conexión flexible 1000"), [](TLineaAsig& l) { Conexion(l, kVacio, 1000, 1, "1"); },
       {FilaValidacionLineas(platform::cp1252("Nº de conexión flexible incorrecto (nº con<1 o nº con>999) en línea nº 1"), 8)}},
      {platform::cp1252("números negativos"), [](TLineaAsig& l) { Conexion(l, -5, -7, 1, "1"); },
       {FilaValidacionLineas(platform::cp1252("Nº de conexión incorrecto (nº con<1 o nº con>999) en línea nº 1"), 8),
        FilaValidacionLineas(platform::cp1252("Nº de conexión flexible incorrecto (nº con<1 o nº con>999) en línea nº 1"), 8)}},
      {"nivel 0", [](TLineaAsig& l) { Conexion(l, kVacio, 3, 0, "1"); }, {}},
      {"nivel 21", [](TLineaAsig& l) { Conexion(l, kVacio, 3, 21, "1"); },
       {FilaValidacionLineas(platform::cp1252("Nivel de conexión incorrecto (nivel<1 o nivel>5) en línea nº 1"), 8)}},
      {platform::cp1252("nivel sin conexión flexible"), [](TLineaAsig& l) { l.NIVELCON = 2; },
       {FilaValidacionLineas(platform::cp1252("Hay nivel de conexión sin nº de conexión flexible en línea nº 1"), 8)}},
      {platform::cp1252("conexión flexible sin nivel"), [](TLineaAsig& l) { Conexion(l, kVacio, 3, kVacio, "1"); },
       {FilaValidacionLineas(platform::cp1252("Nº de conexión flexible sin nivel en línea nº 1"), 8)}},
      {"puntos en una flexible", [](TLineaAsig& l) { Conexion(l, kVacio, 3, 1, "1."); },
       {FilaValidacionLineas(platform::cp1252("No se puede poner puntos en conexión flexible - línea nº 1"), 8)}},
      {"profesor * en una flexible",
       [](TLineaAsig& l) {
         // The connected sessions "11" equal the 2 hours of the line, so the rule that a "*"
         // teacher must connect all the hours has nothing to add.
         CopiaTexto(l.PROF, "*");
         Conexion(l, kVacio, 3, 1, "11");
       },
       {FilaValidacionLineas(platform::cp1252("Profesor indeterminado usado en conexión flexible en línea nº 1"), 8)}},
      {"aulas alternativas en una flexible",
       [](TLineaAsig& l) {
         // A1 is a known room, so it is not reported as unknown. The error comes from its being a
         // second choice beside the A0 that the sound line already has.
         CopiaTexto(l.AULA[4], "A1");
         Conexion(l, kVacio, 3, 1, "1");
       },
       {FilaValidacionLineas(platform::cp1252("Aula indeterminada o alternativa usada en Conexión Flexible en línea nº 1."), 8)}},
      {platform::cp1252("conexión sin sesiones conectadas"), [](TLineaAsig& l) { Conexion(l, 4, kVacio, kVacio, ""); },
       {FilaValidacionLineas(platform::cp1252("Hay nº de conexión y no hay sesiones conectadas en línea nº 1"), 8)}},
      {platform::cp1252("sesiones conectadas sin conexión"), [](TLineaAsig& l) { CopiaTexto(l.SESICON, "1"); },
       {FilaValidacionLineas(platform::cp1252("Hay sesiones conectadas y no hay nº de conexión en línea nº 1"), 8)}},
      {"profesor * y total conectado distinto",
       [](TLineaAsig& l) {
         // One of the two hours is connected. With a named teacher that is accepted, as the pairs
         // of lines in the next test show; with "*" the connected total must equal the hours.
         CopiaTexto(l.PROF, "*");
         Conexion(l, 4, kVacio, kVacio, "1");
       },
       {FilaValidacionLineas(platform::cp1252("Total de sesiones conectadas diferente de nº de horas (y profesor *). Línea nº 1"), 5)}},
      {"(22) con 22",
       [](TLineaAsig& l) {
         // The sessions inside the parentheses are matched with those of the line: both 2s of
         // "(22)" find their pair in "22".
         CopiaTexto(l.NHORAS, "4");
         CopiaTexto(l.SESI, "22");
         Conexion(l, 4, kVacio, kVacio, "(22)");
       },
       {}},
      {"(23) con 22",
       [](TLineaAsig& l) {
         // The 2 finds its pair but no session of 3 hours exists, so the connection is refused.
         CopiaTexto(l.NHORAS, "4");
         CopiaTexto(l.SESI, "22");
         Conexion(l, 4, kVacio, kVacio, "(23)");
       },
       {FilaValidacionLineas(platform::cp1252("Sesiones de conexión incorrectas en línea nº 1"), 8)}},
      {platform::cp1252("1½ conectada con 1½ y 1"),
       [](TLineaAsig& l) {
         // "11½" holds a session of 1 and one of 1½. The connected "1½" pairs with the second, and
         // the session of 1 may stay unconnected.
         CopiaTexto(l.NHORAS, platform::cp1252("2½"));
         CopiaTexto(l.SESI, platform::cp1252("11½"));
         Conexion(l, 4, kVacio, kVacio, platform::cp1252("1½"));
       },
       {}},
      {platform::cp1252("½ conectado sin pareja"),
       [](TLineaAsig& l) {
         // The connected "2½" equals the total hours of the line but not one of its sessions, 1
         // and 1½. Pairing goes session by session, so an equal total is not enough.
         CopiaTexto(l.NHORAS, platform::cp1252("2½"));
         CopiaTexto(l.SESI, platform::cp1252("11½"));
         Conexion(l, 4, kVacio, kVacio, platform::cp1252("2½"));
       },
       {FilaValidacionLineas(platform::cp1252("Sesiones de conexión incorrectas en línea nº 1"), 8)}},
      {"solo puntos conectados", [](TLineaAsig& l) { Conexion(l, 4, kVacio, kVacio, ".."); },
       {FilaValidacionLineas(platform::cp1252("Sesiones de conexión incorrectas en línea nº 1"), 8)}},
      {"profesor * sin fila de su nivel y curso",
       [](TLineaAsig& l) {
         // 2A belongs to ESO 2 and the allocation row is for ESO 1, so "*" has no row to take its
         // teacher from.
         CopiaTexto(l.PROF, "*");
         CopiaTexto(l.GRUP, "2A");
       },
       {FilaValidacionLineas(platform::cp1252("Profesor '*' no definido en asig. de profesores en línea nº 1"), 8)}},
      {"profesor * con su fila", [](TLineaAsig& l) { CopiaTexto(l.PROF, "*"); }, {}},
      {platform::cp1252("falta el paréntesis de cierre"), [](TLineaAsig& l) { Conexion(l, 4, kVacio, kVacio, "("); },
       {FilaValidacionLineas(platform::cp1252("Falta cierre de paréntesis en línea nº 1"), 2)}},
      {platform::cp1252("paréntesis vacío"), [](TLineaAsig& l) { Conexion(l, 4, kVacio, kVacio, "()"); },
       {FilaValidacionLineas(platform::cp1252("Paréntesis vacío en línea nº 1"), 2)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    Escuela();
    c.cambia(gLineas[0]);
    Valida();
    // Compares whole vectors, so the order of the rows and any repeated ones count too.
    EXPECT_EQ(destino.Problemas(), c.esperadas);
    // The heading comes first even when the line is sound, and its two -1 values point at no line
    // and no item. Problemas leaves it out, which is why the sound cases can expect an empty list.
    EXPECT_EQ(destino.filas.front(), (FilaError{"EN ASIGNATURAS", "ASIG", -1, -1}));
    // A flag and not a count: the cases that expect two rows still leave it at 1.
    EXPECT_EQ(gErroresAsig, c.esperadas.empty() ? 0 : 1);
  }
}

// Two or three lines that are each sound but wrong together.
TEST_F(LineasTest, ConexionesEntreLineas) {
  // prepara takes no line because a case may touch several lines, the groups and the shape of the
  // week.
  struct Caso {
    const char* nombre;
    std::function<void()> prepara;
    V esperadas;
  };
  const Caso casos[] = {
      {platform::cp1252("marcos distintos en una conexión"),
       [] {
         // Moves 2A to the second time frame while 1A stays in the first. Both lines of connection
         // 5 are reported, each at its own place.
         gDosMarcos = 1;
         gGrupos[2].BANDAH = 1;
         Conexion(gLineas[0], 5, kVacio, kVacio, "1");
         Conexion(LineaSana(1, "2A"), 5, kVacio, kVacio, "1");
       },
       {FilaValidacionLineas(platform::cp1252("Marco horario diferente dentro de conexión 5 en línea nº 1"), 8),
        FilaValidacionLineas(platform::cp1252("Marco horario diferente dentro de conexión 5 en línea nº 2"), 8, 1)}},
      {platform::cp1252("marcos distintos en una conexión flexible"),
       [] {
         // The lines are on different levels and still clash, so the frame is compared over the
         // whole flexible connection and not level by level.
         gDosMarcos = 1;
         gGrupos[2].BANDAH = 1;
         Conexion(gLineas[0], kVacio, 6, 1, "1");
         Conexion(LineaSana(1, "2A"), kVacio, 6, 2, "1");
       },
       {FilaValidacionLineas(platform::cp1252("Marco horario diferente dentro de conexión 6 en línea nº 1"), 8),
        FilaValidacionLineas(platform::cp1252("Marco horario diferente dentro de conexión 6 en línea nº 2"), 8, 1)}},
      {"un marco fuera de los dos cuenta como el primero",
       [] {
         // BANDAH 77 is read as the first frame, the one 1A is in, so the two lines agree.
         gDosMarcos = 1;
         gGrupos[2].BANDAH = 77;
         Conexion(gLineas[0], 5, kVacio, kVacio, "1");
         Conexion(LineaSana(1, "2A"), 5, kVacio, kVacio, "1");
       },
       {}},
      {platform::cp1252("un nivel que no cabe en la semana, desde la línea en que se pasa"),
       [] {
         gNumDias = 1;
         gHorasDia = 3;
         Conexion(gLineas[0], kVacio, 6, 1, "11");
         Conexion(LineaSana(1, "1B"), kVacio, 6, 1, "11");
         Conexion(LineaSana(2, "2A"), kVacio, 6, 2, "11");
       },
       {FilaValidacionLineas(platform::cp1252("Demasiadas horas en el nivel 1 de la conexión flexible 6 en línea nº 2"), 8, 1)}},
      {platform::cp1252("número normal usado como flexible"),
       [] {
         Conexion(gLineas[0], 7, 8, 1, "1");
         Conexion(LineaSana(1, "1B"), 9, 7, 1, "1");
       },
       {FilaValidacionLineas(platform::cp1252("Conexión 7 usada como conexión normal y como conexión flexible en línea nº 1"), 8),
        FilaValidacionLineas(platform::cp1252("Conexión 7 usada como conexión normal y como conexión flexible en línea nº 2"), 8, 1)}},
      {"mismo nivel dentro de una normal",
       [] {
         Conexion(gLineas[0], 7, 8, 1, "1");
         Conexion(LineaSana(1, "1B"), 7, 8, 1, "1");
       },
       {FilaValidacionLineas(platform::cp1252("Dos asignaturas del mismo nivel conectadas en conexión flexible 8 en línea nº 1"), 8),
        FilaValidacionLineas(platform::cp1252("Dos asignaturas del mismo nivel conectadas en conexión flexible 8 en línea nº 2"), 8, 1)}},
      {"distintas sesiones dentro de una normal",
       [] {
         // Levels 1 and 2 keep the rule of the previous case quiet, leaving just the difference
         // between one connected session and two.
         Conexion(gLineas[0], 7, 8, 1, "1");
         Conexion(LineaSana(1, "1B"), 7, 8, 2, "11");
       },
       {FilaValidacionLineas(platform::cp1252("Dos asig. conectadas en conex. flexible deben tener el mismo nº de sesiones. Línea nº 1"), 8),
        FilaValidacionLineas(platform::cp1252("Dos asig. conectadas en conex. flexible deben tener el mismo nº de sesiones. Línea nº 2"), 8, 1)}},
      {"una normal dentro y fuera de una flexible",
       [] {
         Conexion(gLineas[0], 7, 8, 1, "1");
         Conexion(LineaSana(1, "1B"), 7, kVacio, kVacio, "1");
       },
       {FilaValidacionLineas(platform::cp1252("Conex. normal 7 usada dentro y fuera de conex. flexible 8. Línea nº 1"), 8),
        FilaValidacionLineas(platform::cp1252("Conex. normal 7 usada dentro y fuera de conex. flexible 8. Línea nº 1"), 8)}},
      {platform::cp1252("el mismo número como normal y flexible, y el mismo nivel"),
       [] {
         Conexion(gLineas[0], 7, 7, 1, "1");
         Conexion(LineaSana(1, "1B"), 7, 7, 1, "1");
       },
       {FilaValidacionLineas(platform::cp1252("Igual nivel en la conexión 7 dentro de conexión flexible 7 en línea nº 1"), 8),
        FilaValidacionLineas(platform::cp1252("Conexión 7 usada como conexión normal y como conexión flexible en línea nº 1"), 8),
        FilaValidacionLineas(platform::cp1252("Dos asignaturas del mismo nivel conectadas en conexión flexible 7 en línea nº 1"), 8),
        FilaValidacionLineas(platform::cp1252("Conexión 7 usada como conexión normal y como conexión flexible en línea nº 1"), 8),
        FilaValidacionLineas(platform::cp1252("Igual nivel en la conexión 7 dentro de conexión flexible 7 en línea nº 2"), 8, 1),
        FilaValidacionLineas(platform::cp1252("Conexión 7 usada como conexión normal y como conexión flexible en línea nº 2"), 8, 1),
        FilaValidacionLineas(platform::cp1252("Dos asignaturas del mismo nivel conectadas en conexión flexible 7 en línea nº 2"), 8, 1),
        FilaValidacionLineas(platform::cp1252("Conexión 7 usada como conexión normal y como conexión flexible en línea nº 2"), 8, 1)}},
      {platform::cp1252("número flexible usado como normal"),
       [] {
         Conexion(gLineas[0], kVacio, 8, 1, "1");
         Conexion(LineaSana(1, "1B"), 8, kVacio, kVacio, "1");
       },
       {FilaValidacionLineas(platform::cp1252("Conexión 8 usada como conexión normal y como conexión flexible en línea nº 1"), 8)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    Escuela();
    c.prepara();
    Valida();
    EXPECT_EQ(destino.Problemas(), c.esperadas);
  }
}

// The hours "2½" match the sessions 1 + 1½, so the unknown subject is the one error. gMediasHoras
// must be set all the same, which means an error in the line does not cut the check short before
// the hours are read.
TEST_F(LineasTest, UnMedioEnLasHorasPoneMediasHorasAunqueHayaErrores) {
  Escuela();
  CopiaTexto(gLineas[0].ASIG, "XX");
  CopiaTexto(gLineas[0].NHORAS, platform::cp1252("2½"));
  CopiaTexto(gLineas[0].SESI, platform::cp1252("11½"));
  Valida();
  EXPECT_EQ(gMediasHoras, 1);
  EXPECT_EQ(destino.Problemas(), (V{FilaValidacionLineas(platform::cp1252("Asignatura desconocida en línea nº 1"), 0)}));
}

TEST_F(LineasTest, LaFilaEsLaPosicionDeLaLineaEnSuTabla) {
  Escuela();
  LineaSana(1);
  LineaSana(2);
  CopiaTexto(gLineas[1].PROF, "P9");
  RecorridoDado recorrido;
  recorrido.ordenes = {{TablaTrabajo::Asig, {2, 0, 1}}};
  FijaRecorridoTablas(&recorrido);
  Valida();
  EXPECT_EQ(destino.Problemas(), (V{FilaValidacionLineas(platform::cp1252("Profesor desconocido en línea nº 3"), 2, 2)}));
  // gDatosLineas is indexed by the stored line, while numero holds its place in the table counted
  // from 1.
  EXPECT_EQ(gDatosLineas[2].numero, 1);
}

// The message gives the N the line's row shows; LINEA its place.
TEST_F(LineasTest, ElMensajeDaElNumeroQueMuestraLaLinea) {
  Escuela();
  LineaSana(1);
  LineaSana(2);
  CopiaTexto(gLineas[1].PROF, "P9");
  CopiaTexto(gLineas[2].SESI, "1");
  RecorridoDado recorrido;
  recorrido.ordenes = {{TablaTrabajo::Asig, {2, 0, 1}}};
  recorrido.numeros = {{TablaTrabajo::Asig, {17, 4, 9}}};
  FijaRecorridoTablas(&recorrido);
  Valida();
  EXPECT_EQ(destino.Problemas(), (V{FilaValidacionLineas(platform::cp1252("Profesor desconocido en línea nº 9"), 2, 2),
                                    FilaValidacionLineas(platform::cp1252("Total de sesiones diferente de nº de horas. Línea nº 17"), 5, 0)}));
}

TEST_F(LineasTest, LasLineasSeCuentanHastaLaUltimaEnUso) {
  Escuela();
  LineaSana(7);
  CopiaTexto(gLineas[7].ASIG, "XX");
  gNumLineas = 1;
  Valida();
  EXPECT_EQ(gNumLineas, 8);
  EXPECT_EQ(destino.Problemas(), (V{FilaValidacionLineas(platform::cp1252("Asignatura desconocida en línea nº 2"), 0, 1)}));
}

// The check over all the lines must allocate gDatosLineas itself when it has been released, and
// number the lines before reporting on them.
TEST_F(LineasTest, SinDatosDerivadosSeReservanAntesDeLeerlos) {
  Escuela();
  CopiaTexto(gLineas[0].PROF, "P9");
  LiberaDatosLineas();
  Valida();
  ASSERT_NE(gDatosLineas, nullptr);
  EXPECT_EQ(destino.Problemas(), (V{FilaValidacionLineas(platform::cp1252("Profesor desconocido en línea nº 1"), 2)}));

  // One line checked alone, before the lines were ever numbered: no row to
  // point at, but an error all the same.
  LiberaDatosLineas();
  destino.filas.clear();
  gEstadoDocumento.ErroresVaciados();
  CompruebaLineaAsig(0);
  // Without that numbering the message says 0 and LINEA is -1, yet the row is still written.
  EXPECT_EQ(destino.Problemas(), (V{FilaValidacionLineas(platform::cp1252("Profesor desconocido en línea nº 0"), 2, -1)}));
  EXPECT_EQ(gHayErrores, 1);
}

// The three texts fill their arrays with no terminating zero, and the numbers lie far outside
// their ranges, two of them at the ends of 16 bits. The check has to finish without relying on a
// terminator.
TEST_F(LineasTest, TextosQueLlenanSuCampoYNumerosFueraDeRango) {
  Escuela();
  TLineaAsig& l = gLineas[0];
  std::memset(l.SESI, '1', sizeof l.SESI);
  std::memset(l.SESICON, '(', sizeof l.SESICON);
  std::memset(l.PROF, 'P', sizeof l.PROF);
  l.NCONFLEX = 30000;
  l.NCON = -32768;
  l.NIVELCON = 32767;
  Valida();
  // The text is one character shorter than the array, so the last byte does not count as text.
  EXPECT_EQ(TextoCampo(l.SESI).size(), sizeof l.SESI - 1);
  const V filas = destino.Problemas();
  ASSERT_FALSE(filas.empty());
  // Only the first row is fixed: the teacher is checked before the sessions and the connections,
  // whose errors are left open here.
  EXPECT_EQ(filas.front(), FilaValidacionLineas(platform::cp1252("Profesor desconocido en línea nº 1"), 2));
}

// Covers what the check asks of the screen. Every case expects the filter to be shown; an error
// also asks for it to be removed and for the TabAsig tab. The window gets "Filtro-" just when a
// filter was on, and the lines are sorted by subject just when AsigEstruct is the current table.
TEST_F(LineasTest, ConErroresSeQuitaElFiltroYSeMuestraLaPestana) {
  struct Caso {
    const char* nombre;
    bool error;
    bool filtrada;
    MarcoDatosValidacion::Tabla actual;
    std::vector<std::string> marco, ventana;
    int ordenadas;
  };
  const Caso casos[] = {
      {"sin errores", false, true, MarcoDatosValidacion::Tabla::Asig, {"MuestraFiltro"}, {"Filtro+"}, 0},
      {"con errores y filtro", true, true, MarcoDatosValidacion::Tabla::Asig,
       {"MuestraFiltro", "QuitaFiltro", "TabAsig"}, {"Filtro+", "Filtro-"}, 0},
      {"con errores sin filtro", true, false, MarcoDatosValidacion::Tabla::Otra,
       {"MuestraFiltro", "QuitaFiltro", "TabAsig"}, {"Filtro+"}, 0},
      {platform::cp1252("desde las líneas de un profesor"), false, false, MarcoDatosValidacion::Tabla::AsigEstruct,
       {"MuestraFiltro"}, {"Filtro+"}, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    Escuela();
    if (c.error) CopiaTexto(gLineas[0].GRUP, "9Z");
    MarcoGrabado marco;
    marco.filtrada = c.filtrada;
    marco.tabla = c.actual;
    VentanaGrabada ventana;
    RecorridoDado recorrido;
    // The recorders are local to each turn of the loop, so their lists of calls start empty. They
    // must be in place before Valida, which is what calls them.
    FijaMarcoDatosValidacion(&marco);
    FijaVentanaValidacion(&ventana);
    FijaRecorridoTablas(&recorrido);
    Valida();
    EXPECT_EQ(marco.llamadas, c.marco);
    EXPECT_EQ(ventana.llamadas, c.ventana);
    EXPECT_EQ(recorrido.ordenadasPorAsignatura, c.ordenadas);
    // The globals hold pointers to objects that die at the end of this turn, so they are cleared
    // before then.
    FijaMarcoDatosValidacion(nullptr);
    FijaVentanaValidacion(nullptr);
    FijaRecorridoTablas(nullptr);
  }
}

}  // namespace
