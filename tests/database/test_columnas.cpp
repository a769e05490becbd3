// The label and display width each field of a table shows with: what the
// component declares, else the field's name and the width of its type.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "database/componentes.h"
#include "componente_prueba.h"
#include "database/tablas.h"

namespace {

using database::Tabla;

const database::DefComponente& Componente(const std::string& nombre) { return ComponentePorNombre(nombre); }

const platform::dbase::FieldDef& Campo(Tabla tabla, const std::string& nombre) {
  for (const platform::dbase::FieldDef& f : database::Definicion(tabla).campos)
    if (f.name == nombre) return f;
  throw std::runtime_error("no field " + nombre);
}

struct Caso {
  const char* componente;
  Tabla tabla;
  const char* campo;
  const char* titulo;  // CP1252
  int ancho;
  bool visible;
};

const Caso kCasos[] = {
    // The subject-names grid's own captions and its narrow number.
    {"TablaNomAsg", Tabla::NomAsg, "N", "N\xBA", 4, true},
    {"TablaNomAsg", Tabla::NomAsg, "ABREV8", "Abrev. 2", 10, true},
    {"TablaNomAsg", Tabla::NomAsg, "DENIVEL", "de Nivel", 5, true},
    {"TablaNomAsg", Tabla::NomAsg, "COLORFUENT", "COLORFUENT", 10, false},
    {"TablaNomAsg", Tabla::NomAsg, "POND", "Pond.", 6, true},
    // Tables that declare no fields: the name and the type's width.
    {"TablaProf", Tabla::Prof, "NOMBRE", "NOMBRE", 80, true},
    {"TablaProf", Tabla::Prof, "MAXHDIA", "MAXHDIA", 6, true},
    {"TablaGrup", Tabla::Grup, "ABREV", "ABREV", 10, true},
    {"TablaErrores", Tabla::Errores, "LINEA", "LINEA", 6, true},
    // Teacher information and availability.
    {"TablaInfoProf", Tabla::InfoProf, "NUM", "Num", 5, true},
    {"TablaInfoProf", Tabla::InfoProf, "PROF", "Prof", 14, true},
    {"TablaInfoProf", Tabla::InfoProf, "NOMPROF", "Nombre", 50, true},
    {"TablaInfoProf", Tabla::InfoProf, "PUESTAS", "Puestas", 10, true},
    {"TablaInfoProf", Tabla::InfoProf, "SINPONER", "Sin~Poner", 10, true},
    {"TablaProfDisp", Tabla::ProfDisp, "NUM", "Num", 4, true},
    {"TablaProfDisp", Tabla::ProfDisp, "NOMPROF", "Nombre", 20, true},
    {"TablaProfDisp", Tabla::ProfDisp, "J7", "J~7", 1, true},
    {"TablaAulasDisp", Tabla::AulasDisp, "AULA", "Aula", 14, true},
    {"TablaAulasDisp", Tabla::AulasDisp, "NOMAULA", "Nombre", 20, true},
};

TEST(ColumnasTest, LabelAndWidthOfEveryKindOfField) {
  for (const Caso& c : kCasos) {
    const database::Columna col = database::ColumnaDe(Componente(c.componente), Campo(c.tabla, c.campo));
    EXPECT_EQ(col.campo, c.campo);
    EXPECT_EQ(col.titulo, c.titulo) << c.componente << "." << c.campo;
    EXPECT_EQ(col.ancho, c.ancho) << c.componente << "." << c.campo;
    EXPECT_EQ(col.visible, c.visible) << c.componente << "." << c.campo;
  }
}

TEST(ColumnasTest, WidthOfEachFieldType) {
  EXPECT_EQ(database::AnchoPropio(platform::dbase::smallIntegerField("A")), 6);
  EXPECT_EQ(database::AnchoPropio(platform::dbase::integerField("A")), 11);
  EXPECT_EQ(database::AnchoPropio(platform::dbase::floatField("A")), 10);
  EXPECT_EQ(database::AnchoPropio(platform::dbase::logicalField("A")), 5);
  EXPECT_EQ(database::AnchoPropio(platform::dbase::characterField("A", 37)), 37);
}

// The grid shows the subject names in the order the component declares them.
TEST(ColumnasTest, SubjectNamesGridShowsItsEightFieldsInOrder) {
  std::string visibles;
  for (const database::Columna& c : Componente("TablaNomAsg").columnas)
    if (c.visible) visibles += c.campo + " ";
  EXPECT_EQ(visibles, "N ABREV ABREV8 NOMBRE POND ACTIV DENIVEL DECURSO ");
}

// A table's fields in the order its component presents them: the declared
// ones first, in their order, then the rest as the file has them.
TEST(ColumnasTest, FieldsInTheComponentsOrder) {
  std::string orden;
  for (const database::Columna& c :
       database::ColumnasDeTabla(Componente("TablaAsig"), database::Definicion(Tabla::Asig).campos))
    orden += c.campo + " ";
  EXPECT_EQ(orden,
            "N ASIG GRUP PROF AULA0 AULA1 AULA2 AULA3 AULA4 ACTIV EDIFICIO NALUM NHORAS SESI TIPO NCON SESICON "
            "NCONFLEX NIVELCON AULAN N2 ID PREF PROFN GRUPN CUAD1 CUAD2 ");
  std::string prof;
  for (const database::Columna& c :
       database::ColumnasDeTabla(Componente("TablaProf"), database::Definicion(Tabla::Prof).campos))
    prof += c.campo + " ";
  EXPECT_EQ(prof, "N ID NOMBRE ABREV MAXHDIA MINHDIA DEPART PREF CUAD1 CUAD2 ");
}

}  // namespace
