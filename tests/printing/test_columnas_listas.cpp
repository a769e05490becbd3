// Which columns the list reports generate from a table's fields, under
// which heading and how wide, without a page.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "database/componente_prueba.h"
#include "database/componentes.h"
#include "database/tablas.h"
#include "printing/listas/datos/columnas_listas.h"

namespace {

using database::Tabla;

const database::DefComponente& Componente(const std::string& nombre) { return ComponentePorNombre(nombre); }

const std::vector<platform::dbase::FieldDef>& Campos(Tabla tabla) { return database::Definicion(tabla).campos; }

// Puts a '|' after each heading, the last included, so one string comparison checks the texts,
// their number and their order. An empty heading would still show, as two bars in a row.
std::string Titulos(const std::vector<ColumnaListado>& columnas) {
  std::string t;
  for (const ColumnaListado& c : columnas) t += c.titulo + "|";
  return t;
}

// Each name is followed by a space, so the expected strings end in one too. Dropping that last
// space from an entry of kCasos would make its comparison fail.
std::string Nombres(const std::vector<ColumnaListado>& columnas) {
  std::string t;
  for (const ColumnaListado& c : columnas) t += c.campo + " ";
  return t;
}

// Gives the width of the first column with that field name. A field that produced no column gives
// -1, which none of the expected widths equals, so a missing column fails the width check as well.
int Ancho(const std::vector<ColumnaListado>& columnas, const std::string& campo) {
  for (const ColumnaListado& c : columnas)
    if (c.campo == campo) return c.ancho;
  return -1;
}

// One listing to generate: the component and table that supply its columns, and the field names
// expected back in the form Nombres builds. aulasAlter is what separates the two TablaAsig rows:
// false leaves only AULA0, true brings in AULA1 to AULA4.
struct Caso {
  const char* componente;
  Tabla tabla;
  TablaListado tipo;
  bool aulasAlter;
  const char* campos;
};

// Every listing's fields in the table's order, the left-out ones skipped.
const Caso kCasos[] = {
    {"TablaNomAsg", Tabla::NomAsg, TablaListado::NomAsg, false, "N ABREV ABREV8 NOMBRE POND ACTIV DENIVEL DECURSO "},
    {"TablaAsig", Tabla::Asig, TablaListado::Asig, false,
     "N ASIG GRUP PROF AULA0 ACTIV EDIFICIO NALUM NHORAS SESI TIPO NCON SESICON NCONFLEX NIVELCON "},
    {"TablaAsig", Tabla::Asig, TablaListado::Asig, true,
     "N ASIG GRUP PROF AULA0 AULA1 AULA2 AULA3 AULA4 ACTIV EDIFICIO NALUM NHORAS SESI TIPO NCON SESICON NCONFLEX "
     "NIVELCON "},
    {"TablaProf", Tabla::Prof, TablaListado::Prof, false, "NOMBRE ABREV MAXHDIA MINHDIA DEPART "},
    {"TablaGrup", Tabla::Grup, TablaListado::Grup, false, "ABREV TURNO NIVEL CURSO GRUPO MAXALUM DESCRIP TUTOR BANDAH "},
    {"TablaAula", Tabla::Aula, TablaListado::Aula, false, "ABREV NOMBRE MAXALUM EDIFICIO "},
    {"TablaErrores", Tabla::Errores, TablaListado::Errores, false, "TEXTO TABLA LINEA ITEM "},
};

TEST(ColumnasListasTest, EachListingPrintsItsFieldsInTableOrder) {
  for (const Caso& c : kCasos) {
    // The message carries aulasAlter as well as the component, because TablaAsig is run twice and
    // its name alone would not tell which run failed.
    EXPECT_EQ(Nombres(ColumnasListado(c.tipo, Componente(c.componente), Campos(c.tabla), c.aulasAlter)), c.campos)
        << c.componente << " aulasAlter " << c.aulasAlter;
  }
}

TEST(ColumnasListasTest, TeacherAllocationPrintsAllItsTwentySixFields) {
  const auto columnas = ColumnasListado(TablaListado::AsigProf, Componente("TablaAsigProf"), Campos(Tabla::AsigProf), false);
  // This has to be an ASSERT: front(), back() and columnas[1] below are undefined on a vector too
  // short for them, so the test must stop here if the count is wrong.
  ASSERT_EQ(columnas.size(), 26u);
  EXPECT_EQ(columnas.front().campo, "N");
  EXPECT_EQ(columnas.back().campo, "NGR10");
  EXPECT_EQ(columnas[1].titulo, "N2");  // no title of its own: its name
}

TEST(ColumnasListasTest, RoomColumnsAreNumberedFromOne) {
  const auto una = ColumnasListado(TablaListado::Asig, Componente("TablaAsig"), Campos(Tabla::Asig), false);
  // The heading number is one more than the digit in the field name: AULA0 prints as Aula1, and in
  // the five-room list AULA4 prints as Aula5. "\xBA" is the single code page 1252 byte of the
  // ordinal sign; the '|' after it is no hex digit, so the escape ends there.
  EXPECT_EQ(Titulos(una),
            "N\xBA|Asig.|Grupo|Prof.|Aula1|Activ|Edif|Alum|Horas|Sesiones|Tipo|Conex|SesionesCon|ConexFlex|NivelConFlex|");
  const auto cinco = ColumnasListado(TablaListado::Asig, Componente("TablaAsig"), Campos(Tabla::Asig), true);
  const std::string salas = "N\xBA|Asig.|Grupo|Prof.|Aula1|Aula2|Aula3|Aula4|Aula5|Activ|";
  // Only the beginning is compared, up to Activ, which must follow straight after the fifth room.
  // If the headings came out shorter than salas, substr would return what there is and the
  // comparison would fail without throwing.
  EXPECT_EQ(Titulos(cinco).substr(0, salas.size()), salas);
}

TEST(ColumnasListasTest, EntityAbbreviationAndLevelTakeTheirOwnWidths) {
  const auto grupos = ColumnasListado(TablaListado::Grup, Componente("TablaGrup"), Campos(Tabla::Grup), false);
  EXPECT_EQ(Ancho(grupos, "ABREV"), 12);
  EXPECT_EQ(Ancho(grupos, "NIVEL"), 7);
  EXPECT_EQ(Ancho(grupos, "TURNO"), 3);  // one character, at least three
  EXPECT_EQ(Ancho(grupos, "DESCRIP"), 80);
  const auto profes = ColumnasListado(TablaListado::Prof, Componente("TablaProf"), Campos(Tabla::Prof), false);
  EXPECT_EQ(Ancho(profes, "ABREV"), 12);
  // The teacher allocation keeps its level's own width.
  const auto asigProf =
      ColumnasListado(TablaListado::AsigProf, Componente("TablaAsigProf"), Campos(Tabla::AsigProf), false);
  EXPECT_EQ(Ancho(asigProf, "NIVEL"), 5);
  // The subject names' number keeps the grid's width 4.
  const auto nombres = ColumnasListado(TablaListado::NomAsg, Componente("TablaNomAsg"), Campos(Tabla::NomAsg), false);
  EXPECT_EQ(Ancho(nombres, "N"), 4);
  EXPECT_EQ(Titulos(nombres), "N\xBA|Abrev|Abrev.2|Nombre|Pond.|Activ|de Nivel|de Curso|");
}

// A label outside the listings' own titles loses its first '~' only.
TEST(ColumnasListasTest, OnlyTheFirstTildeOfALabelIsDropped) {
  // A component made by hand with a single column, so the label can hold two '~'. "Max~Alum~nos"
  // must come out as "MaxAlum~nos". The width of 6 matches neither the 7 letters of the field name
  // nor the 11 characters of the heading.
  const database::DefComponente def{"Prueba", nullptr, "prueba.dbf", database::Base::Palvex, "",
                                    {{"MAXALUM", "Max~Alum~nos", true, 0}}, {}, {}};
  const std::vector<platform::dbase::FieldDef> campos = {platform::dbase::smallIntegerField("MAXALUM")};
  const auto columnas = ColumnasListado(TablaListado::AsigProf, def, campos, false);
  ASSERT_EQ(columnas.size(), 1u);
  EXPECT_EQ(columnas[0].titulo, "MaxAlum~nos");
  EXPECT_EQ(columnas[0].ancho, 6);
}

// The same joined form as Titulos, for the separate column type that ColumnasListadoE returns.
std::string TitulosE(const std::vector<ColumnaE>& columnas) {
  std::string t;
  for (const ColumnaE& c : columnas) t += c.titulo + "|";
  return t;
}

TEST(ColumnasListasTest, AvailabilityOfAFiveDaySixHourWeekHasThirtyDayHourColumns) {
  const auto columnas = ColumnasListadoE(ClaseInforme::ProfDisp, Componente("TablaProfDisp"), Campos(Tabla::ProfDisp), 5, 6);
  // Three leading columns plus 5 days of 6 hours: 3 + 30 = 33. The count is asserted because the
  // fixed indexes below reach 32, the last column.
  ASSERT_EQ(columnas.size(), 33u);
  EXPECT_EQ(columnas[0].campo, "NUM");
  EXPECT_EQ(columnas[0].ancho, 4);
  EXPECT_EQ(columnas[1].ancho, 14);
  EXPECT_EQ(columnas[2].titulo, "Nombre");
  EXPECT_EQ(columnas[2].ancho, 20);
  EXPECT_EQ(columnas[3].campo, "L1");
  EXPECT_EQ(columnas[32].campo, "V6");
  std::string campos;
  // Starts at 3 to pass over the leading columns. substr(1) drops the day letter, so "L1" leaves
  // "1" and must be a first hour, while "L2" leaves "2" and must be one of the others.
  for (std::size_t i = 3; i < columnas.size(); ++i) {
    campos += columnas[i].campo + " ";
    EXPECT_EQ(columnas[i].ancho, 10);
    EXPECT_EQ(columnas[i].tipo, columnas[i].campo.substr(1) == "1" ? TipoColumnaE::PrimeraHora : TipoColumnaE::OtraHora);
  }
  EXPECT_EQ(campos,
            "L1 L2 L3 L4 L5 L6 M1 M2 M3 M4 M5 M6 X1 X2 X3 X4 X5 X6 J1 J2 J3 J4 J5 J6 V1 V2 V3 V4 V5 V6 ");
  // Day d begins at index 3 + 6d, so Monday's first hour is column 3 and Friday's is 3 + 24 = 27.
  // Only those first hours carry the day name, on a line of its own above the number; column 4 is
  // just "2".
  EXPECT_EQ(columnas[3].titulo, "LUNES\r\n1");
  EXPECT_EQ(columnas[4].titulo, "2");
  EXPECT_EQ(columnas[27].titulo, "VIERNES\r\n1");
}

TEST(ColumnasListasTest, SevenDaysOfEightHoursNameEveryDayOverHourOne) {
  const auto columnas =
      ColumnasListadoE(ClaseInforme::AulasDisp, Componente("TablaAulasDisp"), Campos(Tabla::AulasDisp), 7, 8);
  ASSERT_EQ(columnas.size(), 3u + 56u);
  EXPECT_EQ(columnas[2].titulo, "Nombre");
  const char* const dias[] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};
  // With 8 hours, day d runs from 3 + 8d to 3 + 8d + 7. For Sunday, d = 6, that is 51 to 58, the
  // last of the 59 columns.
  for (int d = 0; d < 7; ++d) {
    EXPECT_EQ(columnas[3 + d * 8].titulo, std::string(dias[d]) + "\r\n1");
    EXPECT_EQ(columnas[3 + d * 8 + 7].titulo, "8");
  }
}

TEST(ColumnasListasTest, TeacherInformationColumns) {
  // The same 5 days and 6 hours are passed as for the teachers' availability, yet this report gets
  // no day and hour columns: its nine headings are fixed.
  const auto columnas =
      ColumnasListadoE(ClaseInforme::InfoProf, Componente("TablaInfoProf"), Campos(Tabla::InfoProf), 5, 6);
  EXPECT_EQ(TitulosE(columnas),
            "N\xBA|Prof.|Nombre|Puestas|Sin poner|Huecos|Permanencia|H.Disp.Exteriores|Cumple Max/Min.Ses.Prof|");
  std::vector<int> anchos;
  for (const ColumnaE& c : columnas) anchos.push_back(c.ancho);
  // Comparing whole vectors checks the number of columns along with the widths. The parentheses
  // are needed because the macro would otherwise split the braced list at its commas.
  EXPECT_EQ(anchos, (std::vector<int>{5, 14, 20, 8, 8, 8, 8, 8, 8}));
}

// Composed headings of the session lists keep their '~'.
TEST(ColumnasListasTest, SessionListHeadings) {
  std::string titulos;
  for (const ColumnaSesiones& c : ColumnasSesiones()) titulos += TituloColumna(c) + "|";
  EXPECT_EQ(titulos,
            "N\xBA|Asig.|Prof.|Prof.~Reasig|Grup.|Grup.~Reasig|Aula|Aula~Reasig|Sesiones|Tipo|Conexi\xF3n|ConFlex|Nivel|"
            "Dia (Hora)|");
  // Stops the test on a null result, since the next line dereferences it. An unknown key gives a
  // null pointer, and "infoprof" is one such key although that report has columns of its own in
  // the test above.
  ASSERT_NE(ListadoDeClave("libres"), nullptr);
  EXPECT_EQ(std::string(ListadoDeClave("libres")->titulo.defecto), "Sesiones reasignadas");
  EXPECT_EQ(ListadoDeClave("infoprof"), nullptr);
}

}  // namespace
