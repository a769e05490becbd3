// What the template dialogs' tests share: a program folder with the model
// tables and the template "general" (the data module's own tests' folder),
// the data module as the global DataMod, and the writing of a template's
// rows straight into its files, past every rule.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database/soporte.h"
#include "shell/config/configuracion.h"

namespace plantillas_prueba {

using database::test::cp;
namespace fs = std::filesystem;
using database::test::readWithDbfread;
using database::test::ReaderView;
using platform::dbase::Table;

// One subject of a template. The pointers are borrowed, so the texts must outlive the
// EscribePlantilla call that reads them.
struct AsigPl {
  const char* abrev;
  const char* nombre;
};
// Ties a subject to a course by text alone: nivcur must spell the level followed by the course, as
// EscribePlantilla joins them for a Curso. Nothing checks that the course or the subject exists,
// so a test can write rows that match neither.
struct AsigCurso {
  const char* nivcur;
  const char* abrev;
  const char* bloque;
  const char* nhoras;
  const char* sesiones;
};
struct Curso {
  const char* nivel;
  const char* curso;
};

class PlantillasTest : public database::test::BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    // DataMod only borrows the module; datos keeps ownership.
    DataMod = datos.get();
    // These globals outlive a test, so each one starts with no current template and the same
    // splitter positions.
    gPlantillaActual[0] = '\0';
    gPosSplitNomAsgPl = 450;
    gPosSplitCursosPl = 540;
  }
  void TearDown() override {
    // Cleared before the base tears down, so that nothing reaches the module through the global
    // from then on.
    DataMod = nullptr;
    BaseDatosTest::TearDown();
  }

  fs::path Plantillas() const { return dir / "plantillas"; }

  // A template folder holding its three tables with these rows (texts UTF-8).
  void EscribePlantilla(const std::string& nombre, const std::vector<AsigPl>& asignaturas,
                        const std::vector<Curso>& cursos, const std::vector<AsigCurso>& porCurso) {
    const fs::path carpeta = Plantillas() / nombre;
    // Creates missing parents too, and accepts a folder that is already there.
    fs::create_directories(carpeta);
    platform::dbase::Session sesion;
    // Creates one table from the program's own definition, so name, fields and indexes match what
    // the data module expects, then lets llena add the rows while it is open.
    const auto tabla = [&](database::Tabla t, auto&& llena) {
      const database::DefTabla& def = database::Definicion(t);
      Table tb(sesion);
      tb.setDatabaseName(platform::cp1252FromPath(carpeta));
      tb.setTableName(def.nombre);
      tb.createTable(def.campos, def.indices);
      tb.open();
      llena(tb);
      tb.close();
    };
    tabla(database::Tabla::NomAsgPl, [&](Table& t) {
      int n = 0;
      for (const AsigPl& a : asignaturas) {
        t.append();
        // Numbered from 1 in the order of the vector; the abbreviation also fills ABREV8, and
        // every subject gets the same POND.
        t.field("N").setInteger(++n);
        t.field("ABREV").setString(cp(a.abrev));
        t.field("ABREV8").setString(cp(a.abrev));
        t.field("NOMBRE").setString(cp(a.nombre));
        t.field("POND").setInteger(2);
        t.post();
      }
    });
    tabla(database::Tabla::NivCurPl, [&](Table& t) {
      for (const Curso& c : cursos) {
        t.append();
        // The key is level and course run together: "1ESO" and "1" give "1ESO1".
        t.field("NIVCUR").setString(cp(std::string(c.nivel) + c.curso));
        t.field("NIVEL").setString(cp(c.nivel));
        t.field("CURSO").setString(cp(c.curso));
        t.post();
      }
    });
    tabla(database::Tabla::AsigCurPl, [&](Table& t) {
      int n = 0;
      for (const AsigCurso& a : porCurso) {
        t.append();
        t.field("N").setInteger(++n);
        // Written as given, not built from a level and a course as in the table above.
        t.field("NIVCUR").setString(cp(a.nivcur));
        t.field("ABREV").setString(cp(a.abrev));
        t.field("BLOQUE").setString(cp(a.bloque));
        t.field("NHORAS").setString(cp(a.nhoras));
        t.field("SESIONES").setString(cp(a.sesiones));
        t.post();
      }
    });
  }

  // A column of a table as dbfread reads it, in record order.
  static std::vector<std::string> Columna(const ReaderView& v, const std::string& campo) {
    const auto it = std::find_if(v.fields.begin(), v.fields.end(), [&](const auto& f) { return f.name == campo; });
    // A function that returns a value can't use ASSERT, so a missing column is recorded here and
    // the return below keeps the end iterator from becoming an index.
    EXPECT_NE(it, v.fields.end()) << campo;
    std::vector<std::string> valores;
    if (it == v.fields.end()) return valores;
    const auto i = static_cast<std::size_t>(it - v.fields.begin());
    for (const auto& r : v.records) valores.push_back(r[i]);
    return valores;
  }

  // Searches the whole tree under raiz by object name and type. A miss fails the test but still
  // returns null, so the caller goes on with a null pointer.
  template <class W>
  static W* En(QWidget* raiz, const char* nombre) {
    W* w = raiz->findChild<W*>(QString::fromLatin1(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
  }
};

}  // namespace plantillas_prueba
