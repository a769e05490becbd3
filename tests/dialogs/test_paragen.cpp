// The general parameters dialog, offscreen, driven by its components' names:
// what OK stores, what it refuses (storing nothing), and Cancel.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/formparagen.h"
#include "engine/disponibilidad.h"
#include "engine/nombresdias.h"
#include "engine/ocupacion.h"
#include "fixtures/cuentas_asigprof.h"
#include "platform/qt/texto_qt.h"
#include "soporte_paragen.h"

namespace dialogos_prueba {
namespace {

// Each test prepares the engine's global tables, opens a fresh dialog over them, edits widgets
// found by object name, clicks a button and then reads the globals back. The order matters:
// globals the dialog should start from are set before Abre, and queued answers before the click
// that asks for them. The tests tell three results apart: 1 when OK stores, 2 when the dialog is
// cancelled, and 3 when OK refuses but the dialog can still be used. Loops reuse the same globals,
// so each pass resets what the previous one may have stored.
class ParaGenTest : public DialogosTest {
 protected:
  std::unique_ptr<TFormParaGen> Abre() {
    auto d = std::make_unique<TFormParaGen>();
    d->show();
    return d;
  }
  // giro must be the object name of a spin box inside d. QSpinBox clamps to its own range, so a
  // value beyond it would really test the limit.
  static void Pon(QDialog& d, const char* giro, int valor) { d.findChild<QSpinBox*>(giro)->setValue(valor); }
  static QCheckBox* Casilla(QDialog& d, const char* nombre) { return d.findChild<QCheckBox*>(nombre); }
  static int Acepta(QDialog& d) {
    d.findChild<QPushButton*>("BOK")->click();
    return d.result();
  }
  static QAbstractItemModel* Modelo(QDialog& d, const char* tabla) {
    return d.findChild<QTableView*>(tabla)->model();
  }
  static void Escribe(QDialog& d, const char* tabla, int fila, int columna, const char* texto) {
    QAbstractItemModel* m = Modelo(d, tabla);
    // ASSERT_TRUE leaves only this helper, not the calling test, which carries on with the cell
    // unedited but is still marked as failed.
    ASSERT_TRUE(m->setData(m->index(fila, columna), QString::fromUtf8(texto)));
  }
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> r;
    for (const auto& m : ui_.messages()) r.push_back(m.text);
    return r;
  }
  // Expected texts are written in UTF-8 here but compared with Windows-1252 bytes, where an
  // accented letter takes one byte. Without the conversion, any text with an accent would differ.
  static std::string Cp(const char* utf8) { return ACp1252(QString::fromUtf8(utf8)); }
};

// Cuts are typed in hours, while block limits are kept in half hours. With six hours a day, cuts 3
// and 4 give limits 0, 6, 8 and 12, which makes three blocks.
TEST_F(ParaGenTest, CortesAcumuladosCrecientesYDentroDelDiaOLaVentanaVuelve) {
  struct Caso {
    std::vector<int> cortes;
    int resultado;
    const char* mensaje;  // "": none
    std::vector<int> limites;
  };
  // Zeros may only trail: {3, 0, 4} is refused for its gap, while {3, 4, 0} passes. Equal cuts
  // fail just as decreasing ones do, and 6 fails because it equals the hours in the day. All zeros
  // leave one block from 0 to 12.
  const std::vector<Caso> casos = {
      {{3, 0, 4}, 3, "Los cortes deben estar acumulados a la izquierda", {}},
      {{4, 3}, 3, "Cada corte debe ser mayor que el anterior", {}},
      {{3, 3}, 3, "Cada corte debe ser mayor que el anterior", {}},
      {{6}, 3, "Cada corte debe ser menor que el número de horas", {}},
      {{3, 4, 0}, 1, "", {0, 6, 8, 12}},
      {{0, 0, 0, 0, 0, 0}, 1, "", {0, 12}},
      {{1, 2, 3, 4, 5}, 1, "", {0, 2, 4, 6, 8, 10, 12}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.cortes));
    std::fill(std::begin(gCortes), std::end(gCortes), 0);
    ReconstruyeBloques();
    // Starting at 5 and typing 7 below lets the same global show both outcomes: still 5 after a
    // refusal, 7 after a successful OK.
    gMaxHorasDia = 5;
    ui_.clear();
    auto d = Abre();
    Pon(*d, "EdMaxHoras", 7);
    for (std::size_t k = 0; k < c.cortes.size(); ++k) Pon(*d, ("EdCorte" + std::to_string(k + 1)).c_str(), c.cortes[k]);
    EXPECT_EQ(Acepta(*d), c.resultado);
    if (*c.mensaje) {
      EXPECT_EQ(Mensajes(), std::vector<std::string>{Cp(c.mensaje)});
      EXPECT_EQ(ui_.messages()[0].icon, platform::Icon::Warning);
      EXPECT_EQ(gCortes[0], 0) << "a refusal stores nothing";
      EXPECT_EQ(gMaxHorasDia, 5);
      continue;
    }
    EXPECT_TRUE(Mensajes().empty());
    EXPECT_EQ(gMaxHorasDia, 7);
    // There is one more limit than blocks. This has to be an ASSERT, since the loop below indexes
    // by the expected size.
    ASSERT_EQ(gNumBloques + 1, static_cast<int>(c.limites.size()));
    for (std::size_t k = 0; k < c.limites.size(); ++k) EXPECT_EQ(gLimitesBloques[k], c.limites[k]) << k;
  }
}

// The dialog must turn on an option when the data already needs it, even though nobody ticks its
// box. The boxes are read after OK, so the test does not fix whether opening or accepting ticks
// them.
TEST_F(ParaGenTest, LosDatosEnciendenLasOpcionesQueUsan) {
  struct Caso {
    const char* nombre;
    void (*prepara)();
    std::vector<const char*> casillas;  // boxes ticked after OK
    std::vector<int*> globales;
  };
  const std::vector<Caso> casos = {
      {"dos aulas",
       [] {
         TLineaAsig& l = Linea(0);
         Copia(l.AULA[0], "A1");
         Copia(l.AULA[1], "A2");
       },
       {"CBAulasAlter", "CBAulaIndet"},
       {&gAulasAlter, &gAulaIndet}},
      {"profesor *", [] { Linea(1).IdProfe = kIndeterminado; }, {"CBProfIndet"}, {&gProfIndet}},
      {"conexión flexible", [] { Linea(0).NCONFLEX = 4; }, {"CBConexFlex"}, {&gConexFlex}},
      {"condición de un aula", [] { Copia(Entidad(gAulas, gNumAulas, 0).condiciones, "Ax12"); },
       {"CBMacrosPref"}, {&gMacrosPref}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    // Cleared by hand for every case, so that a 1 found after OK cannot be left over from the case
    // before.
    for (int* o : {&gAulasAlter, &gAulaIndet, &gProfIndet, &gConexFlex, &gMacrosPref}) *o = 0;
    c.prepara();
    auto d = Abre();
    EXPECT_EQ(Acepta(*d), 1);
    for (const char* casilla : c.casillas) EXPECT_TRUE(Casilla(*d, casilla)->isChecked()) << casilla;
    for (int* global : c.globales) EXPECT_EQ(*global, 1);
  }
}

TEST_F(ParaGenTest, AceptarResuelveDeNuevoElAulaDeCadaLinea) {
  Copia(Entidad(gAulas, gNumAulas, 2).ABREV, "A1");
  struct Caso {
    std::vector<const char*> aulas;  // AULA0.. as typed
    int aula;                        // the resolved room after OK
  };
  // Two rooms give kIndeterminado even with an empty slot between them, so a blank does not end
  // the list. "A1" resolves to index 2, where the room was created above; "B7" matches no room and
  // ends as kVacio, like an empty text.
  const Caso casos[] = {
      {{"A1", "", "A2"}, kIndeterminado}, {{"A1"}, 2}, {{"B7"}, kVacio}, {{""}, kVacio}, {{"*"}, kIndeterminado},
  };
  for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
    TLineaAsig& l = Linea(i);
    for (std::size_t k = 0; k < casos[i].aulas.size(); ++k) Copia(l.AULA[k], casos[i].aulas[k]);
    // A stale 0 differs from the 2 expected for "A1", so a line that OK failed to resolve again
    // would show up.
    l.IdAula = 0;
  }
  auto d = Abre();
  EXPECT_EQ(Acepta(*d), 1);
  for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) EXPECT_EQ(DameLinea(i)->IdAula, casos[i].aula) << i;
}

// Unlike a bad cut, which gives 3, this conflict ends with 2, the same result as Cancel.
TEST_F(ParaGenTest, QuitarMediasHorasEnUsoCancelaSinGuardarNada) {
  gMediasHoras = 1;
  TLineaAsig& l = Linea(0);
  // The byte BD is ½ in Windows-1252, so the line lasts one and a half hours and needs the
  // half-hour option.
  Copia(l.NHORAS, "1\xBD");
  auto d = Abre();
  Casilla(*d, "CBMediasHoras")->click();
  // An unrelated, valid change made in the same dialog; gCortes[0] staying 0 shows that it is
  // dropped along with the refused one.
  Pon(*d, "EdCorte1", 2);
  EXPECT_EQ(Acepta(*d), 2);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Cp(
                            "Se ha encontrado alguna asignatura que utiliza medias horas.\n No se puede cambiar esta opción.")});
  EXPECT_EQ(gMediasHoras, 1);
  EXPECT_EQ(gCortes[0], 0);
}

TEST_F(ParaGenTest, HorasSolapadasDanUnAvisoYCancelarDevuelveLasTablas) {
  const TablasHorario antes = TablasHorario::DelModelo();
  auto d = Abre();
  // Rows advance by half hours from row 1, so row 3 is the second hour; column 2 is its start
  // time.
  Escribe(*d, "OvcTableHoras", 3, 2, "00:30");  // the second hour starts within the first
  Escribe(*d, "OvcTableHoras", 1, 1, "Primera");
  EXPECT_EQ(Acepta(*d), 3);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_NE(ui_.messages()[0].text.find(Cp("Superposición de hora 1 con hora 2 en marco 0")), std::string::npos);
  // The valid label typed in row 1 must not be stored either. Comparing the whole table byte by
  // byte catches any partial write.
  EXPECT_EQ(std::memcmp(gTablaHoras, antes.horas, sizeof antes.horas), 0) << "a refusal stores nothing";
  d->findChild<QPushButton*>("BCancelar")->click();
  EXPECT_EQ(d->result(), 2);
  EXPECT_EQ(std::memcmp(gTablaHoras, antes.horas, sizeof antes.horas), 0);
}

TEST_F(ParaGenTest, CancelarDejaUnSoloMarcoYLosTextosComoEstaban) {
  const TablasHorario antes = TablasHorario::DelModelo();
  auto d = Abre();
  auto* pestanas = d->findChild<QTabWidget*>("PageControlMarcos");
  const int marco1 = pestanas->indexOf(d->findChild<QWidget*>("TSMarco1"));
  EXPECT_FALSE(pestanas->isTabVisible(marco1));
  // The second frame's tab appears as soon as the box is clicked, before OK, while gDosMarcos must
  // still be 0 after Cancel.
  Casilla(*d, "CBUsarBandas")->click();
  EXPECT_TRUE(pestanas->isTabVisible(marco1));
  Escribe(*d, "OvcTableHoras2", 1, 1, "Primera");
  Escribe(*d, "OvcTableDiasHoras", 1, 3, "Tutoría");
  d->findChild<QPushButton*>("BCancelar")->click();
  EXPECT_EQ(d->result(), 2);
  EXPECT_EQ(gDosMarcos, 0);
  EXPECT_EQ(std::memcmp(antes.horas, gTablaHoras, sizeof antes.horas), 0);
  EXPECT_EQ(std::memcmp(antes.textos, gTextosDiaHora, sizeof antes.textos), 0);
}

TEST_F(ParaGenTest, AceptarGuardaLasCeldasEditadasConSuFormato) {
  struct Caso {
    const char* tabla;
    int fila, columna;
    const char* tecleado;
    const char* guardado;
  };
  // Labels and day texts are cut to 15 characters. In a start time blanks become zeros in place,
  // so "8 :3 " turns into "80:30", with no check that such an hour exists; a duration is only
  // trimmed, so " 45 " becomes "45".
  const Caso casos[] = {
      {"OvcTableHoras", 1, 1, "Una etiqueta muy larga", "Una etiqueta mu"},
      {"OvcTableHoras", 1, 2, "8 :3 ", "80:30"},
      {"OvcTableHoras", 1, 3, " 45 ", "45"},
      {"OvcTableDiasHoras", 3, 2, "Tutoría de grupo", "Tutoría de grup"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    TextosHorarioPorDefecto();
    gHorasDia = 20;  // no overlap: the first hour may end late
    gNumDias = 5;
    auto d = Abre();
    Escribe(*d, c.tabla, c.fila, c.columna, c.tecleado);
    // The formatting is already visible in the cell before OK, so it happens on editing and not on
    // saving.
    EXPECT_EQ(Modelo(*d, c.tabla)->index(c.fila, c.columna).data().toString(), QString::fromUtf8(c.guardado));
    gHorasDia = 1;  // one hour: nothing to overlap
    Pon(*d, "EdHoras", 1);
    ASSERT_EQ(Acepta(*d), 1) << ::testing::PrintToString(Mensajes());
    // Grid row and column 0 are headings, hence the minus one here and in both indexes of the day
    // texts.
    const TFilaHoras& fila = gTablaHoras[0][c.fila - 1];
    const std::string esperado = Cp(c.guardado);
    if (std::string(c.tabla) == "OvcTableDiasHoras") {
      EXPECT_EQ(std::string(gTextosDiaHora[0][c.columna - 1][c.fila - 1]), esperado);
    } else if (c.columna == 1) {
      EXPECT_EQ(std::string(fila.etiqueta), esperado);
    } else if (c.columna == 2) {
      EXPECT_EQ(std::string(fila.inicio), esperado);
      // The length is stored beside the text and must match its Windows-1252 size.
      EXPECT_EQ(fila.longInicio, esperado.size());
    } else {
      EXPECT_EQ(std::string(fila.duracion), esperado);
      EXPECT_EQ(fila.longDuracion, esperado.size());
    }
  }
}

// Positions count half hours through the week, so a day shrinks from 12 slots to 10 and later days
// must move. Tuesday's first slot goes from 1 × 12 = 12 to 1 × 10 = 10.
TEST_F(ParaGenTest, DeSeisACincoHorasReponeLaSemanaYLosFormatos) {
  TEntidad& grupo = Entidad(gGrupos, gNumGrupos, 0);
  TLineaAsig& linea = Linea(0);
  std::fill(std::begin(grupo.cuadro), std::end(grupo.cuadro), '.');
  std::fill(std::begin(linea.cuadro), std::end(linea.cuadro), '.');
  grupo.cuadro[12] = 'x';
  linea.cuadro[12] = 'z';
  // The sixth hour no longer exists in a five-hour day, so this text cannot move and ends at -1,
  // off the timetable.
  DameTextoLibre(0)->posicion = 10;  // Monday, sixth hour
  auto d = Abre();
  Pon(*d, "EdHoras", 5);
  EXPECT_EQ(Acepta(*d), 1);
  EXPECT_TRUE(Mensajes().empty()) << "no session list: no question";
  EXPECT_EQ(gHorasDia, 5);
  EXPECT_EQ(grupo.cuadro[10], 'x');
  EXPECT_EQ(linea.cuadro[10], 'z');
  EXPECT_EQ(DameTextoLibre(0)->posicion, -1);
  for (const TFormatoHorario& f : gFormatosHorario) {
    EXPECT_EQ(f.HoraDesde, 1);
    EXPECT_EQ(f.HoraHasta, 5);
  }
  EXPECT_EQ(gDatosModificados, 1);
  EXPECT_EQ(gLimitesBloques[1], 10);
}

TEST_F(ParaGenTest, SesionesFueraDeLaSemanaSePreguntanAntesDeQuitarlas) {
  for (const platform::Answer respuesta : {platform::Answer::Cancel, platform::Answer::Ok}) {
    SCOPED_TRACE(respuesta == platform::Answer::Ok ? "OK" : "Cancelar");
    VaciaTodo();
    ui_.clear();
    gUltimaSesion = 0;
    TSesion& s = *DameSesion(0);
    Linea(0);
    s.linea = 0;
    s.grupo = s.profe = s.aula = kVacio;
    s.siguiente = 0;
    // Friday is day 4, so 4 × 12 + 10 = 58. Four days leave only positions 0 to 47.
    s.posicion = 58;  // Friday, sixth hour
    // Queued before OK, because the question is asked and answered inside that click.
    ui_.queueAnswer(respuesta);
    auto d = Abre();
    Pon(*d, "EdDias", 4);
    const bool ok = respuesta == platform::Answer::Ok;
    // Refusing the question closes the dialog with 2 and leaves both the week and the session
    // untouched.
    EXPECT_EQ(Acepta(*d), ok ? 1 : 2);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, Cp("Se han quitarán algunas sesiones."));
    EXPECT_EQ(ui_.messages()[0].buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(gNumDias, ok ? 4 : 5);
    EXPECT_EQ(s.posicion, ok ? -1 : 58);
  }
}

// A '*' session removed with the day it stood on gives its line's group back
// to its allocation row.
TEST_F(ParaGenTest, UnComodinQuitadoConSuDiaDevuelveSuGrupo) {
  constexpr int kProfe = 3;
  Entidad(gProfes, gNumProfes, kProfe);
  Copia(Linea(0).PROF, "*");
  TAsigProf& fila = gAsigProf[0];
  fila.ID = 0;
  std::fill(std::begin(fila.IdProfes), std::end(fila.IdProfes), kVacio);
  fila.IdProfes[0] = kProfe;
  fila.NGR[0] = 1;
  // The row's only group counts as used by the session placed below; taking that session out must
  // bring this back to 0.
  fila.gruposUsados[0] = 1;
  gNumAsigProf = 1;
  gUltimaSesion = 0;
  TSesion& s = *DameSesion(0);
  s.linea = 0;
  s.grupo = s.aula = kVacio;
  s.profe = kIndeterminado;
  s.profeElegido = kProfe;
  s.filaAsigProf = 0;
  s.siguiente = 0;
  s.longitud = 2;
  s.segmentos = 1;
  ASSERT_EQ(ColocaAnillo(0, 58), 1);  // Friday, sixth hour
  // Checks that the counts agree before the dialog runs, so a difference found at the end can only
  // come from the removal.
  ASSERT_EQ(fixtures::DiferenciasGruposUsados(), "");
  ui_.queueAnswer(platform::Answer::Ok);
  auto d = Abre();
  Pon(*d, "EdDias", 4);
  EXPECT_EQ(Acepta(*d), 1);
  EXPECT_EQ(s.posicion, -1);
  EXPECT_EQ(fila.gruposUsados[0], 0);
  EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
}

TEST_F(ParaGenTest, AbrirPoneLosDiasDelIdiomaYLasFilasDeLaSemana) {
  struct Caso {
    int medias, haySolucion;
  };
  for (const Caso c : {Caso{0, 0}, Caso{1, 1}}) {
    SCOPED_TRACE(c.medias);
    gMediasHoras = c.medias;
    gHaySolucion = static_cast<std::uint8_t>(c.haySolucion);
    // A wrong spelling planted on purpose: opening the dialog, without any OK, must replace it
    // with the language's own name.
    std::strcpy(gNombresDias[0], "LUNES");
    auto d = Abre();
    EXPECT_STREQ(gNombresDias[0], "Lunes");
    EXPECT_EQ(d->findChild<QLabel*>("LMiercoles1")->text(), QStringLiteral("Miercoles"));
    // The size of the week can be edited only while there is no solution.
    EXPECT_EQ(d->findChild<QSpinBox*>("EdDias")->isEnabled(), !c.haySolucion);
    EXPECT_EQ(d->findChild<QSpinBox*>("EdHoras")->isEnabled(), !c.haySolucion);
    for (const char* nombre : {"OvcTableHoras", "OvcTableHoras2", "OvcTableDiasHoras", "OvcTableDiasHoras2"}) {
      auto* tabla = d->findChild<QTableView*>(nombre);
      // One heading row, kept hidden, plus 12 half-hour rows for a six-hour day. Row 2 is the
      // second half of the first hour, so it shows only when half hours are in use.
      ASSERT_EQ(tabla->model()->rowCount(), 13) << nombre;
      EXPECT_TRUE(tabla->isRowHidden(0));
      EXPECT_FALSE(tabla->isRowHidden(1));
      EXPECT_EQ(tabla->isRowHidden(2), !c.medias) << nombre;
    }
    EXPECT_EQ(Modelo(*d, "OvcTableHoras")->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Duración"));
  }
}

}  // namespace
}  // namespace dialogos_prueba
