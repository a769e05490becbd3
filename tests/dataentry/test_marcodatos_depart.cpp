// The Depart. tab offscreen, by the names of its widgets: the department
// shown, its counters and totals, the lines typed reaching memory and the
// file, read back by dbfread.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "database/filas_modelo.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "marco_soporte.h"
#include "platform/dbase/support.h"

namespace dataentry {
namespace {

using platform::dbase::Table;

void NombreAsig(int i, const char* abrev) {
  gNomAsig[i].ID = i;
  CopiaTexto(gNomAsig[i].ABREV, abrev);
  gNumNomAsig = std::max(gNumNomAsig, i + 1);
}

void Profesor(int i, const char* abrev, const char* depart) {
  gProfes[i].ID = i;
  gProfes[i].N = i + 1;
  CopiaTexto(gProfes[i].ABREV, abrev);
  CopiaTexto(gProfes[i].NOMBRE, std::string("Nombre ") + abrev);
  CopiaTexto(gProfes[i].DEPART(), kLongNombre, depart);
  gNumProfes = std::max(gNumProfes, i + 1);
}

void Grupo(int i, const char* abrev, const char* nivel, const char* curso, const char* letra) {
  TEntidad& g = gGrupos[i];
  g.ID = i;
  g.N = i + 1;
  CopiaTexto(g.ABREV, abrev);
  CopiaTexto(g.NIVEL(), TEntidad::kLongNivel, nivel);
  CopiaTexto(g.CURSO(), TEntidad::kLongCurso, curso);
  CopiaTexto(g.GRUPO(), TEntidad::kLongGrupo, letra);
  gNumGrupos = std::max(gNumGrupos, i + 1);
}

// A department line of the department "Ciencias", active, for level ESO
// course 1, 2 hours a week in two sessions.
TAsigDepart& LineaDepart(int i, const char* asig, int grupos, const char* lista = "") {
  TAsigDepart& a = gAsigDepart[i];
  a.ID = i;
  a.MARCA = 1;
  CopiaTexto(a.DEPART, "Ciencias");
  CopiaTexto(a.ASIG, asig);
  CopiaTexto(a.NIVEL, "ESO");
  CopiaTexto(a.CURSO, "1");
  CopiaTexto(a.NHORAS, "2");
  CopiaTexto(a.SESI, "11");
  a.NGRUPOS = grupos;
  CopiaTexto(a.GRUPOS, lista);
  gNumAsigDepart = std::max(gNumAsigDepart, i + 1);
  return a;
}

TAsigDepart& Docente(TAsigDepart& a, int k, const char* abrev, int grupos, const char* lista = "") {
  CopiaTexto(a.PR[k], abrev);
  a.NGR[k] = grupos;
  CopiaTexto(a.GR[k], lista);
  return a;
}

class DepartTest : public MarcoDatosTest {
 protected:
  // Groups a, b, c of ESO 1 in that slot order and x of ESO 2; teachers P1
  // and P2 of "Ciencias", P3 of "Letras"; subjects MAT and FIS.
  void Escuela() {
    gNumDias = 5;
    gHorasDia = 6;
    NombreAsig(0, "MAT");
    NombreAsig(1, "FIS");
    Profesor(0, "P1", "Ciencias");
    Profesor(1, "P2", "Ciencias");
    Profesor(2, "P3", "Letras");
    Grupo(0, "1A", "ESO", "1", "a");
    Grupo(1, "1B", "ESO", "1", "b");
    Grupo(2, "1C", "ESO", "1", "c");
    Grupo(3, "2X", "ESO", "2", "x");
  }

  void Abre() {
    ASSERT_EQ(AsignaClav(), 1);
    Crea();
    Pulsa(TMarcoDatos::kDepart);
    ASSERT_EQ(marco_->PaginaActiva(), TMarcoDatos::kDepart);
  }

  QString Etiqueta(const char* nombre) { return marco_->findChild<QLabel*>(nombre)->text(); }
  void Boton(const char* nombre) {
    auto* b = marco_->findChild<QPushButton*>(nombre);
    ASSERT_NE(b, nullptr) << nombre;
    b->click();
  }

  // The rows of a working file as dbfread reads them: the texts of campos, joined by '/'.
  std::vector<std::string> Filas(const char* archivo, std::initializer_list<const char*> campos) {
    const auto r = platform::dbase::test::readWithDbfread(dir / archivo);
    std::vector<std::string> filas;
    for (const auto& registro : r.records) {
      std::string fila;
      for (const char* campo : campos) {
        for (std::size_t k = 0; k < r.fields.size(); ++k)
          if (r.fields[k].name == campo) fila += (fila.empty() ? "" : "/") + registro[k].substr(1);
      }
      filas.push_back(fila);
    }
    return filas;
  }

};

// ---- the page ----

TEST_F(DepartTest, SinDepartamentosLaPaginaMuestraElGuion) {
  Abre();
  EXPECT_EQ(Etiqueta("LDepartDepart2"), "-");
  EXPECT_EQ(Etiqueta("LNumProfDepart2"), "0");
  EXPECT_EQ(Etiqueta("LTotalHorasDepart2"), "0");
  EXPECT_EQ(Filas("Depart.dbf", {"DEP"}), (std::vector<std::string>{"-"}));
}

TEST_F(DepartTest, ElGuionPrimeroSeSaltaYSeVenLosProfesoresYLasHorasDelDepartamento) {
  Escuela();
  Profesor(3, "P4", "");  // a teacher without department: "-", listed first
  TAsigDepart& a = LineaDepart(0, "MAT", 3);
  CopiaTexto(a.NHORAS, "2\xBD");  // 2½ hours for each of three groups
  LineaDepart(1, "FIS", 1);
  TAsigDepart& otra = LineaDepart(2, "MAT", 2);
  CopiaTexto(otra.DEPART, "Letras");
  Abre();

  EXPECT_EQ(Etiqueta("LDepartDepart2"), "Ciencias");
  EXPECT_EQ(Etiqueta("LNumProfDepart2"), "2");
  EXPECT_EQ(Etiqueta("LTotalHorasDepart2"), "9.5");
  const Table& lineas = datos->TablaAsigDepart;
  ASSERT_EQ(lineas.recordCount(), 2);
  auto& profes = Rejilla("DBGridProfesDepart");
  EXPECT_EQ(profes.tableModel()->rowCount(), 2);
  EXPECT_EQ(Titulo(profes, "NOMBRE"), "Profesor");
  EXPECT_EQ(Filas("AsigDepart.DBF", {"ASIG", "THORAS"}),
            (std::vector<std::string>{"MAT/7.5", "FIS/2.0", "MAT/0.0"}));  // another department's: not shown
  // The record takes whole hours once the row is read.
  marco_->TablasAMemoria();
  EXPECT_EQ(gAsigDepart[0].THORAS, 7);
}

TEST_F(DepartTest, LasColumnasLlevanSusTitulosAnchosYDiezGruposDeProfesor) {
  Escuela();
  Abre();
  auto& rejilla = Rejilla("DBGridAsigDepart");
  platform::widgets::TableModel* m = rejilla.tableModel();
  EXPECT_FALSE(m->readOnly());
  EXPECT_EQ(m->columnCount(), 12 + 3 * 10);
  EXPECT_EQ(Titulo(rejilla, "GRUPOS"), "Grupos~(separados por comas)");
  EXPECT_EQ(Titulo(rejilla, "PR7"), "Prof.");
  EXPECT_EQ(m->headerData(m->columnOf("GR10"), Qt::Horizontal, platform::widgets::TableModel::GroupRole).toString(),
            "10");
  EXPECT_TRUE(m->column(m->columnOf("MARCA")).checkBox);
  EXPECT_TRUE(m->column(m->columnOf("PROFINDET")).checkBox);
  EXPECT_FALSE(m->flags(m->index(0, m->columnOf("THORAS"))) & Qt::ItemIsEditable);
  EXPECT_GT(rejilla.columnWidth(m->columnOf("GRUPOS")), 3 * rejilla.columnWidth(m->columnOf("NGR1")));
}

TEST_F(DepartTest, DejarLaPaginaGuardaLasLineasDeOtrosDepartamentosEnMemoriaYEnElArchivo) {
  Escuela();
  LineaDepart(0, "MAT", 3);
  TAsigDepart& otra = LineaDepart(1, "FIS", 2);
  CopiaTexto(otra.DEPART, "Letras");
  Abre();
  Table& lineas = datos->TablaAsigDepart;
  ASSERT_EQ(lineas.recordCount(), 1);
  Edita(lineas, "NGRUPOS", "2");

  Pulsa(TMarcoDatos::kNomAsg);

  EXPECT_EQ(gAsigDepart[0].NGRUPOS, 2);
  EXPECT_EQ(gAsigDepart[1].ID, 1);
  EXPECT_EQ(TextoCampo(gAsigDepart[1].DEPART), "Letras");
  EXPECT_EQ(Filas("AsigDepart.DBF", {"DEPART", "ASIG", "NGRUPOS"}),
            (std::vector<std::string>{"Ciencias/MAT/2", "Letras/FIS/2"}));
}

TEST_F(DepartTest, UnProfesorDesconocidoConservaSusGruposAlLeerYEscribir) {
  Escuela();
  TAsigDepart& a = LineaDepart(0, "MAT", 3);
  Docente(a, 0, "P1", 2, "a,b");
  Docente(a, 1, "NUEVO", 1, "c");
  Abre();
  Pulsa(TMarcoDatos::kNomAsg);  // the commit reads the table
  marco_->TablasAMemoria();
  EXPECT_EQ(gAsigDepart[0].IdProfes[1], kVacio);
  EXPECT_EQ(gAsigDepart[0].NGR[1], 1);
  EXPECT_EQ(TextoCampo(gAsigDepart[0].GR[1]), "c");
  EXPECT_EQ(Filas("AsigDepart.DBF", {"PR2", "NGR2", "GR2"}), (std::vector<std::string>{"NUEVO/1/c"}));
}

TEST_F(DepartTest, ActivarYDesactivarTodasSoloTocanElDepartamentoMostrado) {
  Escuela();
  LineaDepart(0, "MAT", 3).MARCA = 0;
  LineaDepart(1, "FIS", 3).MARCA = 0;
  TAsigDepart& otra = LineaDepart(2, "FIS", 2);
  CopiaTexto(otra.DEPART, "Letras");
  otra.MARCA = 0;
  Abre();
  Boton("BMarcarDepart");
  EXPECT_EQ(std::vector<int>({gAsigDepart[0].MARCA, gAsigDepart[1].MARCA, gAsigDepart[2].MARCA}),
            (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(Filas("AsigDepart.DBF", {"MARCA"}), (std::vector<std::string>{"1", "1", "0"}));
  Boton("BDesmarcarDepart");
  EXPECT_EQ(std::vector<int>({gAsigDepart[0].MARCA, gAsigDepart[1].MARCA, gAsigDepart[2].MARCA}),
            (std::vector<int>{0, 0, 0}));
}

TEST_F(DepartTest, DosFilasNuevasUnPegarYUnDuplicarTomanRanurasDistintas) {
  Escuela();
  LineaDepart(0, "MAT", 3);
  Abre();
  Table& lineas = datos->TablaAsigDepart;
  marco_->GridActual = &Rejilla("DBGridAsigDepart");
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(lineas.append());
    lineas.field("NIVEL").setString("ESO");  // no subject yet: the slot waits for it
    ASSERT_TRUE(lineas.post());
  }
  lineas.first();
  marco_->GridActual->selectRecord();
  marco_->Copiar();
  marco_->Pegar();
  lineas.first();
  marco_->MDuplicarLineaClick();
  std::vector<int> ids;
  for (int i = 0; i < lineas.recordCount(); ++i) ids.push_back(lineas.recordAt(i).asInteger("ID"));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << ::testing::PrintToString(ids);
  EXPECT_EQ(ids.size(), 5u);
}

}  // namespace
}  // namespace dataentry
