// The text of timetables copied to the clipboard, byte for byte, on the
// small example school with a few sessions and a free text placed by hand;
// and a copy of every teacher of the large school far beyond the old
// 100000-byte buffer.
#include "solutions/datos/copia_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo_fixture.h"
#include "engine/nombresdias.h"
#include "engine/ocupacion.h"
#include "engine/textoslibres.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/text/literal_cp1252.h"
#include "shell/config/configuracion.h"

namespace {

// Lines of the small school: subject m of group g is line g * 13 + m.
constexpr int kMateriasPorGrupo = 13;
constexpr int kMat = 0;
constexpr int k1A = 0, k1B = 1;  // groups 0 and 1, renamed 1A and 1B here
constexpr int kMat01 = 0;        // the teacher of mathematics in every group
constexpr int kDias = 5;

int Linea(int grupo, int materia) { return grupo * kMateriasPorGrupo + materia; }

// Whole-hour mode with six hours a day: slot of day d, hour h (from 1).
int Ranura(int d, int h) { return d * 12 + 2 * (h - 1); }

// A line of empty cells, one for each day.
std::string Vacia(int dias = kDias) { return std::string(static_cast<std::size_t>(dias - 1), '\t') + "\n"; }

// Gives each test the small school with two mathematics sessions and one free text of teacher 0 in
// known slots, so that the expected texts can be written out by hand.
class CopiaClipTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    TextosHorarioPorDefecto();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    // The expected texts are written for five cells a line, so another number of days stops the
    // test here; a fatal failure in SetUp keeps the test body from running.
    ASSERT_EQ(gNumDias, kDias);
    const char* dias[] = {"Lunes", "Martes", platform::cp1252("Miércoles"), "Jueves", "Viernes"};
    for (int d = 0; d < kDias; ++d) CopiaTexto(gNombresDias[d], dias[d]);
    CopiaTexto(gProfes[kMat01].NOMBRE, "Ana Ruiz");
    CopiaTexto(gGrupos[k1B].ABREV, "1B");
    // The hour table has two entries for each hour, one for each half; the label goes on the
    // first, so H1 is entry 0 and H2 entry 2.
    for (int h = 1; h <= gHorasDia; ++h) CopiaTexto(gTablaHoras[0][2 * (h - 1)].etiqueta, "H" + std::to_string(h));
    // The three slots are 0, 1 * 12 + 2 = 14 and 2 * 12 = 24, all first halves of an hour.
    Coloca(Linea(k1A, kMat), Ranura(0, 1));  // Monday, first hour
    Coloca(Linea(k1B, kMat), Ranura(1, 2));  // Tuesday, second hour
    TextoLibre(kMat01, Ranura(2, 1), {"Guardia", "Patio"});  // Wednesday, first hour
    // Every code is first set to "." and then two are replaced. A session cell thus reads "MAT "
    // and a blank, then "1A  " and the tab that ends the cell.
    for (auto& c : formato_.CodigosCelda) CopiaTexto(c, ".");
    CopiaTexto(formato_.CodigosCelda[0], "As4");
    CopiaTexto(formato_.CodigosCelda[1], "Gr");
    formato_.NumLineas = 1;
    formato_.HoraDesde = 1;
    formato_.HoraHasta = 2;
  }

  // Places the first session of the line that is still unplaced (posicion below 0) and has
  // desplSegmento 0. A second call for the same line takes another such session, or fails if none
  // is left.
  static void Coloca(int linea, int ranura) {
    for (int s = 0; s <= gUltimaSesion; ++s)
      if (gSesiones[s].linea == linea && gSesiones[s].desplSegmento == 0 && gSesiones[s].posicion < 0) {
        ASSERT_EQ(ColocaAnillo(s, ranura), 1);
        return;
      }
    FAIL() << "no session of line " << linea;
  }

  // Fills a new free text for one teacher and one slot. The caller must pass no more lines than
  // the record holds, since the loop follows the size of the vector.
  static void TextoLibre(int profe, int ranura, std::vector<std::string> lineas) {
    const int t = NuevoTextoLibre();
    ASSERT_GE(t, 0);
    TTextoLibre& texto = gTextosLibres[t];
    texto.posicion = static_cast<std::int16_t>(ranura);
    texto.profe = profe;
    for (std::size_t k = 0; k < lineas.size(); ++k) CopiaTexto(texto.lineas[k], lineas[k]);
    // Called last, when slot, teacher and lines are all in the record.
    TextosLibresCambiados();
  }

  // The IDs of the first n entities of the view, in index order.
  static std::vector<int> Ids(TTipoVista vista, int n) {
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(ArrayVista(vista)[i].ID);
    return ids;
  }

  // Starts zeroed and is filled by SetUp; the case table changes only its NumLineas.
  TFormatoHorario formato_{};
};

// The empty timetable of an entity with its identifier and its two hours.
std::string Identificado(const std::string& abrev) { return abrev + Vacia() + Vacia() + Vacia(); }

TEST_F(CopiaClipTest, CasosByteAByte) {
  // Named after the day of its session, but this is the line of the first hour across the week:
  // Monday's session, nothing on Tuesday, Wednesday's free text. Four tabs part the five cells and
  // the newline ends the last.
  const std::string mat01Lunes = "MAT  1A  \t\tGuardia\t\t\n";
  const std::string mat01Martes = "\tMAT  1B  \t\t\t\n";
  // The empty line that closes a copy of single timetables. It comes once after the last one, and
  // is the whole text when the options select nobody.
  const std::string cierre = Vacia();
  // Teachers 0 and 2 share a department; the case that asks for "ciencias " must find both in
  // spite of its small letter and trailing blank.
  CopiaTexto(gProfes[2].DESCRIP, "Ciencias");
  CopiaTexto(gProfes[kMat01].DESCRIP, "Ciencias");

  struct Caso {
    const char* que;
    TTipoVista vista;
    int lineas;         // per cell
    bool mediasHoras;
    std::vector<int> ids;
    // Decides the result only with soloActual, where 4 leaves teacher 4 alone; elsewhere the
    // current entity need not be among the ids.
    int actual;
    TOpcionesClip opciones;
    std::string esperado;
  };
  const std::vector<int> profes = Ids(kVistaProfe, 6);
  const std::vector<int> grupos = Ids(kVistaGrupo, 4);
  // Ranges count from 1 over the known entities: 3 to 5 gives teachers 2, 3 and 4, and after the
  // two skipped ids 2 to 2 gives teacher 2. In half-hour mode a session fills both halves, but
  // "Guardia" sits in slot 24 alone and is missing from the second-half line. In the views of all
  // entities a line has one cell per day and hour, and the last cell keeps its tab: 11 tabs for a
  // name and ten cells.
  const Caso casos[] = {
      {"one teacher with markers", kVistaProfe, 1, false, {0}, 0, {.marcas = true},
       "PINICIO\t\t\t\t\n" + mat01Lunes + mat01Martes + "PFIN\t\t\t\t\n" + cierre},
      {"identifier and both headings", kVistaProfe, 1, false, {0}, 0,
       {.identificador = true, .dias = true, .horas = true},
       "MAT01\t\t\t\t\n\tLunes\tMartes\tMi\xE9rcoles\tJueves\tViernes\nH1\t" + mat01Lunes + "H2\t" + mat01Martes +
           cierre},
      {"day headings alone", kVistaProfe, 1, false, {0}, 0, {.dias = true},
       "Lunes\tMartes\tMi\xE9rcoles\tJueves\tViernes\n" + mat01Lunes + mat01Martes + cierre},
      {"two lines a cell: the free text's second line", kVistaProfe, 2, false, {0}, 0, {.horas = true},
       "H1\t" + mat01Lunes + "\t\t\tPatio\t\t\n" + "H2\t" + mat01Martes + "\t\t\t\t\t\n" + cierre},
      {"half-hour mode, two lines a cell: a first-half and a second-half line", kVistaProfe, 2, true, {0}, 0,
       {.horas = true},
       "H1\t" + mat01Lunes + "\tMAT  1A  \t\t\t\t\n" + "H2\t" + mat01Martes + "\t" + mat01Martes + cierre},
      {"range 3 to 5", kVistaProfe, 1, false, profes, 0, {.desde = 3, .hasta = 5, .identificador = true},
       Identificado(gProfes[2].ABREV) + Identificado(gProfes[3].ABREV) +
           Identificado(gProfes[4].ABREV) + cierre},
      {"a range with 0 copies all", kVistaProfe, 1, false, {1, 2}, 0, {.desde = 0, .hasta = 1, .identificador = true},
       Identificado(gProfes[1].ABREV) + Identificado(gProfes[2].ABREV) + cierre},
      {"the '*' record and unknown IDs are passed over, not counted", kVistaProfe, 1, false,
       {kIndeterminado, 999, 1, 2}, 0, {.desde = 2, .hasta = 2, .identificador = true},
       Identificado(gProfes[2].ABREV) + cierre},
      {"1A,1B", kVistaGrupo, 1, false, grupos, 0, {.abreviaturas = "1A,1B", .identificador = true},
       "1A" + Vacia() + "MAT  1A  \t\t\t\t\n" + Vacia() + "1B" + Vacia() + Vacia() + "\tMAT  1B  \t\t\t\n" + cierre},
      {"1A, 1B", kVistaGrupo, 1, false, grupos, 0, {.abreviaturas = " 1A, 1B ", .identificador = true},
       "1A" + Vacia() + "MAT  1A  \t\t\t\t\n" + Vacia() + "1B" + Vacia() + Vacia() + "\tMAT  1B  \t\t\t\n" + cierre},
      {"the list counts letter case", kVistaGrupo, 1, false, grupos, 0, {.abreviaturas = "1b", .identificador = true},
       cierre},
      {"department, case ignored", kVistaProfe, 1, false, profes, 0,
       {.departamento = "ciencias ", .identificador = true},
       "MAT01" + Vacia() + mat01Lunes + mat01Martes + Identificado(gProfes[2].ABREV) + cierre},
      {"no department for groups", kVistaGrupo, 1, false, {0}, 0, {.departamento = "Lengua", .identificador = true},
       "1A" + Vacia() + "MAT  1A  \t\t\t\t\n" + Vacia() + cierre},
      {"only the current timetable", kVistaProfe, 1, false, profes, 4, {.soloActual = true, .identificador = true},
       Identificado(gProfes[4].ABREV) + cierre},
      {"all teachers with names", kVistaProfes, 1, false, {kIndeterminado, 0, 1}, 0, {.dias = true, .horas = true},
       "\tLunes\t\tMartes\t\tMi\xE9rcoles\t\tJueves\t\tViernes\t\n"
       "\tH1\tH2\tH1\tH2\tH1\tH2\tH1\tH2\tH1\tH2\n"
       "Ana Ruiz\tMAT  1A  \t\t\tMAT  1B  \tGuardia\t\t\t\t\t\t\n" +
           std::string(TextoCampo(gProfes[1].NOMBRE)) + "\t\t\t\t\t\t\t\t\t\t\t\n"},
      {"all groups, two lines: the name on the first", kVistaGrupos, 2, false, {0}, 0, {},
       "1A\tMAT  1A  \t\t\t\t\t\t\t\t\t\t\n\t\t\t\t\t\t\t\t\t\t\t\n"},
      {"all rooms in half-hour mode", kVistaAulas, 2, true, {0}, 0, {},
       "A01\tMAT  1A  \t\t\t\t\t\t\t\t\t\t\n\tMAT  1A  \t\t\t\t\t\t\t\t\t\t\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // The mode is a global of the engine, so every case sets it, as it does the line count, and
    // inherits nothing from the case before.
    gMediasHoras = c.mediasHoras ? 1 : 0;
    formato_.NumLineas = c.lineas;
    EXPECT_EQ(TextoClipHorarios(c.vista, formato_, c.ids, c.actual, c.opciones), c.esperado);
  }
}

// Every teacher of the large school, two lines of four wide elements a
// cell: far beyond the 100000 bytes the copy once had room for, and whole to
// its last teacher's closing marker and the final line.
TEST(CopiaClipGrande, NadaSeCorta) {
  // There is no fixture here, so the test reserves the model before filling it and releases it at
  // the end.
  ASSERT_EQ(ReservaModelo(), 1);
  TextosHorarioPorDefecto();
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  fixtures::ColocaSinChoques();
  TFormatoHorario ancho{};
  const char* codigos[] = {"As40", "Pr40", "Au40", "Dep"};
  for (std::size_t i = 0; i < std::size(ancho.CodigosCelda); ++i)
    CopiaTexto(ancho.CodigosCelda[i], i < std::size(codigos) ? codigos[i] : ".");
  ancho.NumLineas = 2;
  ancho.HoraDesde = 1;
  ancho.HoraHasta = gHorasDia;
  const std::vector<int> profes = fixtures::FilasProfesores();
  // profes.back() below needs at least one teacher.
  ASSERT_FALSE(profes.empty());

  const std::string texto =
      TextoClipHorarios(kVistaProfe, ancho, profes, 0, {.marcas = true, .identificador = true});
  EXPECT_GT(texto.size(), 100000u);
  // A std::string counts null bytes in its size, so the size check alone would accept a text
  // padded with them.
  EXPECT_EQ(texto.find('\0'), std::string::npos);
  std::size_t marcas = 0;
  for (std::size_t p = texto.find("PINICIO"); p != std::string::npos; p = texto.find("PINICIO", p + 1)) ++marcas;
  EXPECT_EQ(marcas, profes.size());
  // Measured with the large school's own number of days, not with kDias.
  const std::string vacia = Vacia(gNumDias);
  const std::string abrev = gProfes[profes.back()].ABREV;
  // The first empty line completes the PFIN line with its tabs and newline; the second is the
  // closing line of the copy.
  ASSERT_TRUE(texto.ends_with("PFIN" + vacia + vacia));
  const std::size_t ultimo = texto.rfind("PINICIO");
  // The slice is exactly as long as the expected start of the last block: the marker line, then
  // the abbreviation line of the last teacher.
  EXPECT_EQ(texto.substr(ultimo, std::string("PINICIO").size() + vacia.size() + abrev.size() + vacia.size()),
            "PINICIO" + vacia + abrev + vacia);
  LiberaModelo();
}

}  // namespace
