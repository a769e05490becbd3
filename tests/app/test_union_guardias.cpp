// The join of the daily cover's halves as pure functions, and the reading of
// palvex-guardias' command line: periods and half-slot rows in both grid
// modes, the school year's terms from the settings, the history's counts
// less the day's own covers, the proposals turned into the stored day, the
// options accepted and refused, and the JSON escaping.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/guardias/franjas.h"
#include "app/guardias/opciones.h"
#include "app/guardias/periodos.h"
#include "app/guardias/salida.h"
#include "app/guardias/union.h"

namespace {

using namespace cobertura;

// These two values are the paso every conversion below takes: how many grid rows one period fills.
// Running the same data through both shows that nothing depends on a fixed row count.
constexpr int kHoras = 2;   // half-slots per period in whole-hour mode
constexpr int kMedias = 1;  // in half-hour mode

// Periods count from 1 and rows from 0, so a period starts at row (periodo - 1) * paso: period 6
// at step 2 gives row 10, and period 13 at step 1 gives row 12.
TEST(FranjasGuardias, UnPeriodoEmpiezaEnSuFilaYVuelveASuPeriodo) {
  const struct {
    int periodo, paso, franja;
  } casos[] = {{1, kHoras, 0}, {2, kHoras, 2}, {6, kHoras, 10}, {1, kMedias, 0}, {2, kMedias, 1}, {13, kMedias, 12}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.periodo) + " paso " + std::to_string(c.paso));
    EXPECT_EQ(FranjaDePeriodo(c.periodo, c.paso), c.franja);
    // The way back must hold from the first row of the period as well as from its last, which is
    // checked next. With step 2, rows 10 and 11 both give period 6.
    EXPECT_EQ(PeriodoDeFranja(c.franja, c.paso), c.periodo);
    // The second half of an hour falls in the same period.
    EXPECT_EQ(PeriodoDeFranja(c.franja + c.paso - 1, c.paso), c.periodo);
  }
  // This converts a length and not a position, so nothing is subtracted: one whole-hour period is
  // 2 half-slots, and three half-hour periods are 3.
  EXPECT_EQ(MediasDePeriodos(1, kHoras), 2);
  EXPECT_EQ(MediasDePeriodos(3, kMedias), 3);
}

// The input is out of order and repeats a period on purpose. The result is sorted and holds each
// row once: {3, 1, 3} at step 2 gives rows 0 and 1 for period 1, then 4 and 5 for period 3.
TEST(FranjasGuardias, LasHorasDeUnaAusenciaSonTodasSusMediasHoras) {
  EXPECT_EQ(FranjasDePeriodos({3, 1, 3}, kHoras), (std::vector<int>{0, 1, 4, 5}));
  EXPECT_EQ(FranjasDePeriodos({3, 1}, kMedias), (std::vector<int>{0, 2}));
  // Rows fold back the same way: 0 and 1 become period 1, 4 and 5 become period 3, each listed
  // once.
  EXPECT_EQ(PeriodosDeFranjas({5, 0, 1, 4}, kHoras), (std::vector<int>{1, 3}));
  EXPECT_EQ(PeriodosDeFranjas(FranjasDePeriodos({2, 4, 5}, kHoras), kHoras), (std::vector<int>{2, 4, 5}));
}

TEST(CursoGuardias, ElCursoVaDeSeptiembreAAgostoConLosTrimestresDeLosAjustes) {
  AjustesGuardias propios;
  // The pair is month, then day: {12, 9} comes out below as 2026-12-09. No year is stored in the
  // settings, so CursoDe has to work it out from the date.
  propios.inicioSegundo = {12, 9};
  propios.inicioTercero = {3, 20};
  const struct {
    Fecha fecha;
    AjustesGuardias ajustes;
    std::vector<std::string> inicios;
    std::string fin;
  } casos[] = {
      {{2027, 1, 12}, {}, {"2026-09-01", "2027-01-07", "2027-04-01"}, "2027-08-31"},
      {{2026, 9, 1}, {}, {"2026-09-01", "2027-01-07", "2027-04-01"}, "2027-08-31"},
      {{2027, 8, 31}, {}, {"2026-09-01", "2027-01-07", "2027-04-01"}, "2027-08-31"},
      {{2027, 9, 14}, {}, {"2027-09-01", "2028-01-07", "2028-04-01"}, "2028-08-31"},
      // A second term that starts before the new year stays in the course's first year.
      {{2026, 12, 14}, propios, {"2026-09-01", "2026-12-09", "2027-03-20"}, "2027-08-31"},
  };
  // The dates sit on both edges of the course. 1 September 2026 and 31 August 2027 fall in the
  // same one, while 14 September 2027 already opens the next and moves every term start on by a
  // year.
  for (const auto& c : casos) {
    SCOPED_TRACE(TextoFecha(c.fecha));
    const guardias::CursoEscolar curso = CursoDe(c.fecha, c.ajustes);
    EXPECT_EQ(curso.iniciosTrimestre, c.inicios);
    EXPECT_EQ(curso.fin, c.fin);
  }
}

// Builds a stored cover with only the fields the history test needs. An empty cubridor makes it an
// uncovered class, any other text a proposal; the pointer is dereferenced, so it must not be null.
// The duration is in half-slots.
guardias::Cobertura Cubierta(int franja, const char* cubridor, int duracion) {
  guardias::Cobertura c;
  c.franja = franja;
  c.ausente = "AUS";
  c.duracion = duracion;
  c.eleccion = *cubridor ? guardias::Eleccion::Propuesta : guardias::Eleccion::SinCubrir;
  c.cubridor = cubridor;
  return c;
}

TEST(HistorialPrevioGuardias, LasCoberturasDelPropioDiaNoCuentan) {
  // G1 covered 5 periods (10 half-slots) this term and 9 this year, two of
  // them on the stored day; G2 only on the stored day; G3 never on it.
  const std::vector<guardias::RecuentoProfesor> recuento = {
      {"G1", 5, 10, 9, 18}, {"G2", 1, 2, 1, 2}, {"G3", 3, 6, 4, 8}};
  // The stored day gives G1 two covers of one period, G2 one, and nobody the class at row 6, whose
  // empty name must not become an entry of the history.
  guardias::DiaGuardias guardado;
  guardado.coberturas = {Cubierta(0, "G1", kHoras), Cubierta(2, "G1", kHoras), Cubierta(4, "G2", kHoras),
                         Cubierta(6, "", kHoras)};
  const std::map<std::string, HistorialProfe> previo = HistorialPrevio(recuento, guardado, kHoras);
  // G1 keeps 5 - 2 = 3 periods for the term and 9 - 2 = 7 for the year. G2 falls to 1 - 1 = 0 and
  // drops out of the map, so only G1 and G3 remain.
  ASSERT_EQ(previo.size(), 2u);
  EXPECT_EQ(previo.at("G1").trimestre, 3.0);
  EXPECT_EQ(previo.at("G1").curso, 7);
  // The covers taken off the term and the year are not moved to today's count, which starts at
  // zero.
  EXPECT_EQ(previo.at("G1").hoy, 0);
  EXPECT_EQ(previo.at("G3").trimestre, 3.0);
  EXPECT_EQ(previo.at("G3").curso, 4);
  EXPECT_EQ(previo.count("G2"), 0u);
  // In half-hour mode a period is one half-slot.
  const std::map<std::string, HistorialProfe> medias = HistorialPrevio({{"G3", 3, 3, 4, 4}}, {}, kMedias);
  // With step 1 the 3 half-slots are 3 periods, where whole-hour mode needs 6 half-slots for the
  // same figure.
  EXPECT_EQ(medias.at("G3").trimestre, 3.0);
}

// Builds a class left without its teacher, always in segment 1, subject MAT and absent teacher
// AUS. The order of the candidates matters: the tests below expect the first one to be the
// proposal, and an empty list to leave the class uncovered.
SesionSinCubrir Sesion(int periodo, int linea, const char* grupo, std::vector<const char*> candidatos) {
  SesionSinCubrir s;
  s.periodo = periodo;
  s.linea = linea;
  s.segmento = 1;
  s.grupo = grupo;
  s.asignatura = "MAT";
  s.ausente = "AUS";
  for (const char* c : candidatos) s.candidatos.push_back({c, true, 0, 0, 0, false, ""});
  return s;
}

TEST(DiaAGuardarGuardias, LasAusenciasLasTareasYUnaCoberturaPorHora) {
  EntradaDia entrada;
  entrada.fecha = "2027-01-12";
  // Each absence holds teacher, periods, reason and work per group. An empty period list means the
  // whole day and is stored as a true flag with no rows, while {2, 3} becomes rows 2 to 5 at step
  // 2.
  entrada.ausencias = {{"AUS", {}, "Médico", {{"1A", "Ficha 3"}, {"2B", "Leer"}}}, {"OTR", {2, 3}, "", {}}};
  ::DiaGuardias calculado;
  calculado.sesiones = {Sesion(1, 7, "1A", {"G1", "G2"}), Sesion(3, 9, "2B", {})};
  // The last argument is the revision, which reaches the stored day unchanged.
  const guardias::DiaGuardias dia = DiaAGuardar(calculado, entrada, kHoras, 4);
  EXPECT_EQ(dia.fecha, "2027-01-12");
  EXPECT_EQ(dia.revision, 4);
  EXPECT_EQ(dia.ausencias, (std::vector<guardias::Ausencia>{{"AUS", true, {}, "Médico"}, {"OTR", false, {2, 3, 4, 5}, ""}}));
  // The work given inside each absence is stored as one flat list, every entry carrying its
  // teacher and group.
  EXPECT_EQ(dia.tareas, (std::vector<guardias::Tarea>{{"AUS", "1A", "Ficha 3"}, {"AUS", "2B", "Leer"}}));
  guardias::Cobertura primera{0, 7, 1, "1A", "MAT", "AUS", kHoras, guardias::Eleccion::Propuesta, "G1"};
  // Period 3 starts at row (3 - 1) * 2 = 4. With no candidates the cover is still stored, marked
  // uncovered and with no name, so the class is not lost from the day.
  guardias::Cobertura segunda{4, 9, 1, "2B", "MAT", "AUS", kHoras, guardias::Eleccion::SinCubrir, ""};
  EXPECT_EQ(dia.coberturas, (std::vector<guardias::Cobertura>{primera, segunda}));
}

// A class of two periods is one cover as long as both; a teacher picked by
// hand for it and for a class that shares one of its periods is refused, in
// whole hours and in half hours, and one picked for the class right after
// it is not.
TEST(DiaAGuardarGuardias, UnaClaseDeDosPeriodosEsUnaCoberturaYNadieCubreDosALaVez) {
  EntradaDia entrada;
  entrada.fecha = "2027-01-12";
  entrada.ausencias = {{"AUS", {}, "", {}}};
  ::DiaGuardias calculado;
  // The double class fills periods 3 and 4, the next one shares period 4, and the last starts at
  // 5. First candidates are G1, G2 and G2, so the proposals themselves do not clash and only the
  // choices made by hand can cause one.
  SesionSinCubrir doble = Sesion(3, 7, "1A", {"G1", "G2"});
  doble.periodos = 2;
  doble.hora = "09:00–10:00";
  SesionSinCubrir solapa = Sesion(4, 8, "2B", {"G2", "G1"});
  solapa.hora = "09:30–10:00";
  SesionSinCubrir despues = Sesion(5, 9, "3C", {"G2", "G1"});
  despues.hora = "10:00–10:30";
  calculado.sesiones = {doble, solapa, despues};
  for (const int paso : {kHoras, kMedias}) {
    SCOPED_TRACE(paso);
    const guardias::DiaGuardias dia = DiaAGuardar(calculado, entrada, paso, 0);
    ASSERT_EQ(dia.coberturas.size(), 3u);
    EXPECT_EQ(dia.coberturas[0].franja, FranjaDePeriodo(3, paso));
    EXPECT_EQ(dia.coberturas[0].duracion, 2 * paso);
    EXPECT_EQ(dia.coberturas[1].duracion, paso);
    // The choices are applied to a copy, so that the day can be compared with its state before the
    // refused one.
    guardias::DiaGuardias conDoble = dia;
    // At step 2 the double class holds rows 4 to 7 and the other rows 6 and 7; at step 1 they are
    // rows 2 and 3 against row 3. The refusal comes back as a sentence quoting the hora text of
    // both classes.
    EXPECT_EQ(AplicaElecciones(calculado, {{4, 8, 1, guardias::Eleccion::AMano, "G1"}}, conDoble),
              "«G1» no puede cubrir dos clases a la vez (09:00–10:00 y 09:30–10:00).");
    // A refused choice must leave the day as it was; the next call relies on this, as it goes on
    // with the same copy.
    EXPECT_EQ(conDoble, dia);
    // The third class begins at row 8 at step 2, or 4 at step 1, just past the double class's last
    // row. Touching is not overlapping, and an empty string means the choice was accepted.
    EXPECT_EQ(AplicaElecciones(calculado, {{5, 9, 1, guardias::Eleccion::AMano, "G1"}}, conDoble), "");
    EXPECT_EQ(conDoble.coberturas[2].cubridor, "G1");
  }
}

// A stored day read back gives the absences and the choices that made it,
// in whole hours and in half hours.
TEST(DiaGuardadoGuardias, LasAusenciasYLasEleccionesVuelvenComoSeEscribieron) {
  EntradaDia entrada;
  entrada.fecha = "2027-01-12";
  // The second absence has a run and a gap, so at step 2 it passes through rows 2 to 5, 10 and 11
  // before coming back as {2, 3, 6}. The first must return with its list still empty, not filled
  // with every period.
  entrada.ausencias = {{"AUS", {}, "Médico", {{"1A", "Ficha 3"}, {"2B", "Leer"}}}, {"OTR", {2, 3, 6}, "", {}}};
  ::DiaGuardias calculado;
  calculado.sesiones = {Sesion(1, 7, "1A", {"G1", "G2"}), Sesion(3, 9, "2B", {"G3"}), Sesion(4, 9, "2B", {})};
  for (const int paso : {kHoras, kMedias}) {
    guardias::DiaGuardias dia = DiaAGuardar(calculado, entrada, paso, 0);
    // One choice replaces the proposed G1 by G2, and the other removes the proposal of G3 and
    // leaves that class uncovered.
    const std::vector<EleccionSesion> elecciones = {{1, 7, 1, guardias::Eleccion::AMano, "G2"},
                                                    {3, 9, 1, guardias::Eleccion::SinCubrir, ""}};
    ASSERT_EQ(AplicaElecciones(calculado, elecciones, dia), "");
    const std::vector<::Ausencia> ausencias = AusenciasGuardadas(dia, paso);
    // The sizes must match before the loop indexes both lists side by side.
    ASSERT_EQ(ausencias.size(), entrada.ausencias.size());
    for (std::size_t k = 0; k < ausencias.size(); ++k) {
      EXPECT_EQ(ausencias[k].profe, entrada.ausencias[k].profe);
      EXPECT_EQ(ausencias[k].periodos, entrada.ausencias[k].periodos) << paso;
      EXPECT_EQ(ausencias[k].motivo, entrada.ausencias[k].motivo);
      EXPECT_EQ(ausencias[k].tareas, entrada.ausencias[k].tareas);
    }
    // A third choice comes back that nobody made: the class with no candidates was stored as
    // uncovered, and it reads the same as one left uncovered by hand.
    EXPECT_EQ(EleccionesGuardadas(dia, paso),
              (std::vector<EleccionSesion>{elecciones[0], elecciones[1],
                                           {4, 9, 1, guardias::Eleccion::SinCubrir, ""}}))
        << paso;
  }
}

// The periods of an absence as the planner writes them, read and written
// back in the shortest form.
TEST(PeriodosGuardias, SeLeenYSeEscribenConSusTramos) {
  // Reading sorts the periods and drops repeats; writing joins neighbours, even just two, into a
  // range. So "5,1-2" comes back as "1-2,5", and "4-4" as plain "4".
  const struct {
    const char* texto;
    std::vector<int> periodos;
    const char* escrito;
  } kBuenos[] = {
      {"3", {3}, "3"},
      {"1-3", {1, 2, 3}, "1-3"},
      {"5,1-2", {1, 2, 5}, "1-2,5"},
      {"2,4,4,6-7", {2, 4, 6, 7}, "2,4,6-7"},
      {"1,3-5,7", {1, 3, 4, 5, 7}, "1,3-5,7"},
      {"4-4", {4}, "4"},
  };
  for (const auto& caso : kBuenos) {
    EXPECT_EQ(LeePeriodos(caso.texto), caso.periodos) << caso.texto;
    EXPECT_EQ(EscribePeriodos(caso.periodos), caso.escrito) << caso.texto;
  }
  // Refused text gives no value at all, not an empty list. Zero, a descending range, an open
  // range, an empty item and a space after the comma are all refused.
  for (const char* malo : {"", "0", "3-1", "a", "1,,2", "-2", "2-", "1, 2", "1.5"})
    EXPECT_EQ(LeePeriodos(malo), std::nullopt) << malo;
  // An empty list is written as empty text, which LeePeriodos refuses, so this one case does not
  // make the round trip.
  EXPECT_EQ(EscribePeriodos({}), "");
}

LecturaGuardias Lee(std::vector<std::string_view> argumentos) { return LeeOpcionesGuardias(argumentos); }

TEST(OpcionesGuardias, LeeLasAusenciasConSusHorasMotivosYTareas) {
  // Values may follow their option as the next argument or after an equals sign, and the date is
  // given day first. The reason and the work name their teacher, which ties them to the right
  // absence.
  const LecturaGuardias l = Lee({"E.DAT", "--fecha", "12/01/2027", "--ausente", "MAT01:1-3", "--ausente=FIS02:2,4,4",
                                 "--motivo", "FIS02=Curso de formación", "--tarea", "MAT01:1ESOA=Tema 4: a=b",
                                 "--aceptar", "--json", "--hoja", "hojas"});
  // The check must stop the test here, since the next line dereferences the options.
  ASSERT_TRUE(l.opciones) << l.error;
  const OpcionesGuardias& o = *l.opciones;
  EXPECT_EQ(o.entrada, "E.DAT");
  EXPECT_EQ(o.peticion.fecha, "2027-01-12");
  ASSERT_EQ(o.peticion.ausencias.size(), 2u);
  EXPECT_EQ(o.peticion.ausencias[0].profe, "MAT01");
  EXPECT_EQ(o.peticion.ausencias[0].periodos, (std::vector<int>{1, 2, 3}));
  // Only the first equals sign separates the group from its text, so the later one and the colon
  // stay in the text.
  EXPECT_EQ(o.peticion.ausencias[0].tareas, (std::map<std::string, std::string>{{"1ESOA", "Tema 4: a=b"}}));
  EXPECT_EQ(o.peticion.ausencias[1].periodos, (std::vector<int>{2, 4}));
  EXPECT_EQ(o.peticion.ausencias[1].motivo, "Curso de formación");
  EXPECT_TRUE(o.aceptar);
  EXPECT_TRUE(o.json);
  EXPECT_EQ(o.hoja, std::filesystem::path("hojas"));
}

TEST(OpcionesGuardias, CadaArgumentoMaloSeRechazaConSuFrase) {
  // Apart from the fault under test, the cases from the third on are complete command lines, so
  // the sentence expected can only come from that fault.
  const struct {
    std::vector<std::string_view> argumentos;
    const char* error;
  } casos[] = {
      {{"--fecha", "2027-01-12", "--ausente", "A"}, "Falta el archivo de horario (ARCHIVO.DAT)."},
      {{"E.DAT", "F.DAT"}, "Sobra el argumento «F.DAT»: se trata un horario cada vez."},
      {{"E.DAT", "--fecha", "2027-01-12", "--ausente", ":3"}, "--ausente espera la abreviatura de un profesor, no «:3»."},
      {{"E.DAT", "--fecha", "2027-01-12", "--ausente", "A:1-"},
       "--ausente «A:1-»: las horas se escriben como 3, 1-3 o 2,4, contando desde la 1."},
      {{"E.DAT", "--fecha", "2027-01-12", "--ausente", "A:2,,3"},
       "--ausente «A:2,,3»: las horas se escriben como 3, 1-3 o 2,4, contando desde la 1."},
      {{"E.DAT", "--fecha", "2027-01-12", "--ausente", "A", "--motivo", "A"}, "--motivo espera PROFESOR=texto, no «A»."},
      {{"E.DAT", "--fecha", "2027-01-12", "--ausente", "A", "--motivo", "A=x", "--motivo", "A=y"},
       "--motivo da dos motivos a «A»."},
      {{"E.DAT", "--fecha", "2027-01-12", "--ausente", "A", "--tarea", "A=x"}, "--tarea espera PROFESOR:GRUPO=texto, no «A=x»."},
      {{"E.DAT", "--fecha", "2027-01-12", "--ausente", "A", "--tarea", "B:1A=x"},
       "--tarea habla de «B», que no figura como ausente (--ausente B)."},
      {{"E.DAT", "--fecha", "2027-01-12", "--ausente", "A", "--tarea", "A:1A=x", "--tarea", "A:1A=y"},
       "--tarea da dos trabajos a «1A» de «A»."},
      {{"E.DAT", "--fecha", "2027-01-12", "--ausente", "A", "--json=si"}, "--json no lleva valor."},
      {{"E.DAT", "--fecha", "2027-01-12", "--ausente", "A", "--hoja"}, "Falta el valor de --hoja."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.error);
    const LecturaGuardias l = Lee(c.argumentos);
    // A refusal leaves the options empty and puts the whole sentence in error.
    EXPECT_FALSE(l.opciones);
    EXPECT_EQ(l.error, c.error);
  }
}

TEST(SalidaGuardias, CadaTextoSaleComoCadenaJsonValida) {
  const struct {
    std::string_view texto;
    const char* json;
  } casos[] = {{"MAT01", "\"MAT01\""},
               {"dice \"hola\"", "\"dice \\\"hola\\\"\""},
               {"a\\b", "\"a\\\\b\""},
               {"uno\ndos\tfin\r", "\"uno\\ndos\\tfin\\r\""},
               {std::string_view("\x01\x1f", 2), "\"\\u0001\\u001f\""},
               {"3.ª hora → Ñ", "\"3.ª hora → Ñ\""}};
  for (const auto& c : casos) EXPECT_EQ(CadenaJson(c.texto), c.json);
}

TEST(SalidaGuardias, UnaLineaPorSesionConQuienLaCubreYPorQue) {
  SesionSinCubrir s = Sesion(3, 1, "2ESOB", {"FIS02"});
  s.hora = "09:00–10:00";
  s.aula = "A12";
  s.motivo = "FIS02: de guardia de 09:00 a 10:00";
  // The teacher shown after the arrow is the first candidate, and the reason closes the line in
  // brackets.
  EXPECT_EQ(LineaSesion(s),
            "09:00–10:00  2ESOB  MAT  A12  ausente AUS  →  FIS02  (FIS02: de guardia de 09:00 a 10:00)");
  // With no room set the line shows a dash in its place, so the columns keep their order, and with
  // no candidates it says «sin cubrir» where the name would be.
  SesionSinCubrir nadie = Sesion(4, 1, "1A", {});
  nadie.hora = "4.ª";
  nadie.motivo = "Nadie de guardia a 4.ª hora";
  EXPECT_EQ(LineaSesion(nadie), "4.ª  1A  MAT  —  ausente AUS  →  sin cubrir  (Nadie de guardia a 4.ª hora)");
}

}  // namespace
