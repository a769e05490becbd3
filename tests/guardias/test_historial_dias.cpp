// Days saved and read back whole, the inputs refused with nothing written,
// two windows on one file, and the teachers renamed in the timetable.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "guardias/historial/renombres.h"
#include "guardias/historial/sqlite.h"
#include "guardias/historial_comun.h"

namespace {

using namespace guardias;
using pruebas_guardias::AbreBien;
using pruebas_guardias::CarpetaHistorial;
using pruebas_guardias::Claustro;
using pruebas_guardias::LecturaPython;

// Gives each test its own folder and an open history file in it. The members are initialised in
// the order declared, since the path comes from the folder and the history from the path. They are
// destroyed in reverse, so the history is released before its folder. Moving one of the three
// breaks that chain.
class HistorialDias : public ::testing::Test {
 protected:
  CarpetaHistorial carpeta_;
  std::string ruta_ = carpeta_.Archivo("ESCUELA.guardias.sqlite");
  std::unique_ptr<HistorialGuardias> h_ = AbreBien(ruta_);

  // Returns the day by value, so it checks with EXPECT: an ASSERT needs a function returning void.
  // A failed read marks the test as failed but still hands back whatever was put in the day.
  DiaGuardias Lee(const std::string& fecha) {
    DiaGuardias d;
    EXPECT_EQ(h_->LeeDia(fecha, d).error, "");
    return d;
  }
};

// Repeats a whole piece of text, not one char, because "ñ" takes two bytes in UTF-8. Two hundred
// of them are 400 bytes but 200 characters. As a saved reason for absence they show that the limit
// of 200 counts characters.
std::string Repite(std::string_view trozo, int veces) {
  std::string texto;
  for (int i = 0; i < veces; ++i) texto += trozo;
  return texto;
}

// Days as a window writes them, each saved on a fresh file and read back.
const DiaGuardias kDias[] = {
    {"2027-01-12", {}, {}, {}, 0},
    {"2027-01-13",
     {{"ALV", true, {}, "Enfermedad"}},
     {{"ALV", "1ºA", "Repasar el tema 3 y hacer los ejercicios 1 a 5."}},
     {{0, 41, 0, "1ºA", "Matemáticas", "ALV", 2, Eleccion::Propuesta, "BEN"},
      {2, 41, 1, "1ºA", "Matemáticas", "ALV", 2, Eleccion::AMano, "DÍAZ"},
      {8, 77, 0, "2ºB + 2ºC", "Tutoría", "ALV", 1, Eleccion::SinCubrir, ""}},
     0},
    {"2099-12-31",
     {{"CAS", false, {2, 3, 10}, Repite("ñ", 200)}, {"FER", true, {}, "Salida con 4ºESO «Museo» — todo el día"}},
     {{"CAS", "3ºC", "Lectura"}, {"FER", "4ºA", ""}, {"FER", "4ºB", "Examen de recuperación"}},
     {{2, 12, 0, "3ºC", "Historia", "CAS", 2, Eleccion::Propuesta, "ESC"},
      {0, 99, 3, "4ºA", "Inglés", "FER", 2, Eleccion::Propuesta, "ESC"},
      {2, 99, 4, "4ºB", "Inglés", "FER", 38, Eleccion::AMano, "ALV"}},
     0},
};

class DiaGuardado : public ::testing::TestWithParam<DiaGuardias> {};

// Each day goes to a file of its own, so the first save always takes the revision from 0 to 1, for
// the empty day too. GuardaDia writes the new revision into the day it is given, hence the copy of
// the constant parameter.
TEST_P(DiaGuardado, SeLeeTalComoSeGuardo) {
  CarpetaHistorial carpeta;
  auto h = AbreBien(carpeta.Archivo("h.sqlite"));
  DiaGuardias dia = GetParam();
  ASSERT_EQ(h->GuardaDia(dia, Claustro()).error, "");
  EXPECT_EQ(dia.revision, 1);
  DiaGuardias leido;
  ASSERT_EQ(h->LeeDia(dia.fecha, leido).error, "");
  EXPECT_EQ(leido, dia);
}

// The tests are named by index (dia0, dia1, dia2) because GoogleTest allows only letters, digits
// and underscores in these names, and the dates have hyphens.
INSTANTIATE_TEST_SUITE_P(Dias, DiaGuardado, ::testing::ValuesIn(kDias),
                         [](const auto& info) { return "dia" + std::to_string(info.index); });

// Two days are stored and only one is saved again, so the test sees both that the old contents of
// a day go and that the other day is left alone.
TEST_F(HistorialDias, GuardarReemplazaElDiaEntero) {
  DiaGuardias dia = kDias[2];
  ASSERT_EQ(h_->GuardaDia(dia, Claustro()).error, "");
  DiaGuardias otroDia = kDias[1];
  ASSERT_EQ(h_->GuardaDia(otroDia, Claustro()).error, "");

  // The part-day absence of CAS becomes whole-day, FER is no longer absent:
  // FER's work and covers go with it.
  DiaGuardias cambiado = Lee("2099-12-31");
  cambiado.ausencias = {{"CAS", true, {}, "Médico"}};
  cambiado.tareas = {{"CAS", "3ºC", "Lectura"}};
  cambiado.coberturas = {{2, 12, 0, "3ºC", "Historia", "CAS", 2, Eleccion::SinCubrir, ""}};
  ASSERT_EQ(h_->GuardaDia(cambiado, Claustro()).error, "");
  EXPECT_EQ(cambiado.revision, 2);
  EXPECT_EQ(Lee("2099-12-31"), cambiado);
  EXPECT_EQ(Lee("2027-01-13"), otroDia);
  // Each line gives the date, the revision, and then the numbers of absences, covers and pieces of
  // work. The replaced day went from 2 absences, 3 covers and 3 pieces of work at revision 1 to
  // one of each at revision 2.
  EXPECT_EQ(LecturaPython("dias", ruta_), "2027-01-13 1 1 3 1\n2099-12-31 2 1 1 1\n");
  // Nothing of the replaced absences is left behind: their rows and work
  // went with them.
  EXPECT_EQ(LecturaPython("filas", ruta_),
            "ajustes 0\nausencia_franjas 0\nausencias 2\ncoberturas 4\ndias 2\nprofesores 6\ntareas 2\n");

  std::vector<std::string> fechas;
  // The 2099 day was saved first, yet it is expected last: the dates come back in ascending order,
  // not in the order of saving.
  ASSERT_TRUE(h_->FechasConDatos(fechas).Ok());
  EXPECT_EQ(fechas, (std::vector<std::string>{"2027-01-13", "2099-12-31"}));
}

// The slots are saved as 9, 1, 4 and come back as 1, 4, 9. The vectors are compared element by
// element, so code that compares a saved day with the one it reads must list them in ascending
// order.
TEST_F(HistorialDias, LasFranjasSeLeenEnOrden) {
  DiaGuardias dia{"2027-02-01", {{"BEN", false, {9, 1, 4}, ""}}, {}, {}, 0};
  ASSERT_EQ(h_->GuardaDia(dia, Claustro()).error, "");
  EXPECT_EQ(Lee("2027-02-01").ausencias, (std::vector<Ausencia>{{"BEN", false, {1, 4, 9}, ""}}));
}

// A day that is fine, and one change that makes it refused.
DiaGuardias DiaCorrecto() { return kDias[1]; }

struct EntradaMala {
  const char* nombre;
  // Works on a copy of the correct day, so it may index what that day has: one absence, one piece
  // of work and covers 0 to 2. A change to that day in kDias can break these indices and the texts
  // expected here.
  std::function<void(DiaGuardias&)> estropea;
  const char* mensaje;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the case in a failure.
// Without it the parameter would appear as raw bytes.
void PrintTo(const EntradaMala& caso, std::ostream* os) { *os << caso.nombre; }

// Several cases sit just past a limit. The reason has 201 characters, the abbreviation 11, and
// slot 40 follows the last one, 39. A session must end by half-hour 40: one at slot 8 lasting 33
// would end at 41 and is refused, while kDias holds one at slot 2 lasting 38, which ends at
// exactly 40 and is saved. The literal with \xED is split in two because the "a" after it would
// otherwise be read as another hexadecimal digit.
const EntradaMala kEntradasMalas[] = {
    {"fecha_imposible", [](DiaGuardias& d) { d.fecha = "2027-02-30"; },
     "La fecha «2027-02-30» no es válida: escríbala como aaaa-mm-dd, entre 2000 y 2099."},
    {"fecha_antes_de_2000", [](DiaGuardias& d) { d.fecha = "1999-12-31"; },
     "La fecha «1999-12-31» no es válida: escríbala como aaaa-mm-dd, entre 2000 y 2099."},
    {"fecha_despues_de_2099", [](DiaGuardias& d) { d.fecha = "2100-01-01"; },
     "La fecha «2100-01-01» no es válida: escríbala como aaaa-mm-dd, entre 2000 y 2099."},
    {"fecha_sin_ceros", [](DiaGuardias& d) { d.fecha = "2027-1-12"; },
     "La fecha «2027-1-12» no es válida: escríbala como aaaa-mm-dd, entre 2000 y 2099."},
    {"cubierta_sin_cubridor", [](DiaGuardias& d) { d.coberturas[0].cubridor = ""; },
     "La sesión de ALV en la franja 0 no dice bien si queda cubierta y por quién."},
    {"ausente_vacio", [](DiaGuardias& d) { d.ausencias[0].profesor = ""; }, "Falta la abreviatura de un profesor."},
    {"profesor_desconocido", [](DiaGuardias& d) { d.coberturas[1].cubridor = "ZZZ"; },
     "El profesor «ZZZ» no está en el horario."},
    {"abreviatura_larga", [](DiaGuardias& d) { d.ausencias[0].profesor = "ABCDEFGHIJK"; },
     "La abreviatura «ABCDEFGHIJK» no es válida: como mucho 10 caracteres UTF-8."},
    {"motivo_largo", [](DiaGuardias& d) { d.ausencias[0].motivo = std::string(200, 'm') + "ñ"; },
     "El motivo de la ausencia de ALV es demasiado largo: caben como mucho 200 caracteres."},
    {"tarea_larga", [](DiaGuardias& d) { d.tareas[0].texto = std::string(2001, 't'); },
     "El trabajo para el grupo de ALV (1ºA) es demasiado largo: caben como mucho 2000 caracteres."},
    {"grupo_largo", [](DiaGuardias& d) { d.coberturas[2].grupo = std::string(81, 'g'); },
     "El texto del grupo de ALV es demasiado largo: caben como mucho 80 caracteres."},
    {"asignatura_no_utf8", [](DiaGuardias& d) { d.coberturas[2].asignatura = "Tutor\xED" "a"; },
     "El texto de la asignatura de ALV no es un texto UTF-8 válido."},
    {"franja_negativa", [](DiaGuardias& d) { d.coberturas[0].franja = -1; },
     "La franja -1 de ALV está fuera del día (de 0 a 39)."},
    {"franja_pasado_el_dia", [](DiaGuardias& d) { d.ausencias[0] = {"ALV", false, {3, 40}, ""}; },
     "La franja 40 de ALV está fuera del día (de 0 a 39)."},
    {"duracion_fuera", [](DiaGuardias& d) { d.coberturas[2].duracion = 33; },
     "La sesión de ALV en la franja 8 dura 33 medias horas y no cabe en el día."},
    {"duracion_cero", [](DiaGuardias& d) { d.coberturas[2].duracion = 0; },
     "La sesión de ALV en la franja 8 dura 0 medias horas y no cabe en el día."},
    {"linea_negativa", [](DiaGuardias& d) { d.coberturas[1].segmento = -2; },
     "La sesión de ALV en la franja 2 no es de una línea válida."},
    {"parcial_sin_franjas", [](DiaGuardias& d) { d.ausencias[0].diaEntero = false; },
     "La ausencia de ALV no es de todo el día y no dice en qué franjas."},
    {"ausencia_doble", [](DiaGuardias& d) { d.ausencias.push_back({"ALV", true, {}, ""}); },
     "ALV figura dos veces entre las ausencias del día."},
    {"sesion_de_no_ausente", [](DiaGuardias& d) { d.coberturas[2].ausente = "CAS"; },
     "La sesión de la franja 8 es de CAS, que no está ausente ese día."},
    {"sesion_doble", [](DiaGuardias& d) { d.coberturas.push_back(d.coberturas[0]); },
     "La sesión 0 de la línea 41 figura dos veces en la franja 0."},
    {"sin_cubrir_con_cubridor", [](DiaGuardias& d) { d.coberturas[2].cubridor = "BEN"; },
     "La sesión de ALV en la franja 8 no dice bien si queda cubierta y por quién."},
    {"se_cubre_a_si_mismo", [](DiaGuardias& d) { d.coberturas[0].cubridor = "ALV"; },
     "ALV no puede cubrir su propia sesión."},
    {"tarea_de_no_ausente", [](DiaGuardias& d) { d.tareas[0].profesor = "BEN"; },
     "Hay trabajo de BEN, que no está ausente ese día."},
    {"tarea_doble", [](DiaGuardias& d) { d.tareas.push_back(d.tareas[0]); },
     "El trabajo de ALV para 1ºA figura dos veces."},
};

class EntradaRechazada : public ::testing::TestWithParam<EntradaMala> {};

TEST_P(EntradaRechazada, SeRechazaConSuMensajeSinEscribirNada) {
  CarpetaHistorial carpeta;
  const std::string ruta = carpeta.Archivo("h.sqlite");
  auto h = AbreBien(ruta);
  DiaGuardias bueno = DiaCorrecto();
  ASSERT_EQ(h->GuardaDia(bueno, Claustro()).error, "");

  // Copied after the good save, so it carries revision 1, the one stored. The refusal then comes
  // from the spoiled field and not from a stale revision.
  DiaGuardias malo = bueno;
  GetParam().estropea(malo);
  EXPECT_EQ(h->GuardaDia(malo, Claustro()).error, GetParam().mensaje);
  // A refused save leaves the caller's revision as it was; only a successful one moves it on.
  EXPECT_EQ(malo.revision, 1);
  DiaGuardias leido;
  ASSERT_EQ(h->LeeDia(bueno.fecha, leido).error, "");
  EXPECT_EQ(leido, bueno);
  // Counts what is in the whole file. The cases with a bad date would write under another date,
  // which reading the good day back could not show.
  EXPECT_EQ(LecturaPython("dias", ruta), "2027-01-13 1 1 3 1\n");
}

INSTANTIATE_TEST_SUITE_P(Entradas, EntradaRechazada, ::testing::ValuesIn(kEntradasMalas),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Reading checks the date as saving does. The day/month/year form appears in messages to the user
// but is not accepted as a key.
TEST_F(HistorialDias, LeerUnaFechaMalaSeRechaza) {
  DiaGuardias d;
  EXPECT_EQ(h_->LeeDia("12/01/2027", d).error,
            "La fecha «12/01/2027» no es válida: escríbala como aaaa-mm-dd, entre 2000 y 2099.");
}

// The revision a day was read at must still be the stored one when it is saved. Both windows read
// the unsaved day at revision 0; the first save makes it 1, so the second window's save, still at
// 0, is refused instead of overwriting the first.
TEST_F(HistorialDias, OtraVentanaNoPierdeSuCambio) {
  auto otra = AbreBien(ruta_);
  DiaGuardias mio = Lee("2027-01-12");
  DiaGuardias suyo;
  ASSERT_EQ(otra->LeeDia("2027-01-12", suyo).error, "");

  mio.ausencias = {{"ALV", true, {}, "Enfermedad"}};
  ASSERT_EQ(h_->GuardaDia(mio, Claustro()).error, "");
  suyo.ausencias = {{"BEN", true, {}, "Juicio"}};
  EXPECT_EQ(otra->GuardaDia(suyo, Claustro()).error,
            "Otra ventana ha cambiado las guardias del 12/01/2027 después de abrirlas; vuelva a cargar el día.");
  // Still 0 after the refusal, so saving the same copy again would be refused too. Only loading
  // the day again brings the current revision.
  EXPECT_EQ(suyo.revision, 0);
  EXPECT_EQ(Lee("2027-01-12"), mio);

  // Loaded again, the second window saves over the first's change knowingly.
  ASSERT_EQ(otra->LeeDia("2027-01-12", suyo).error, "");
  // The day just loaded already has the absence of ALV from the other window. Adding BEN to it
  // keeps both and takes the revision from 1 to 2, which leaves the first window's copy, at 1, out
  // of date.
  suyo.ausencias.push_back({"BEN", true, {}, "Juicio"});
  ASSERT_EQ(otra->GuardaDia(suyo, Claustro()).error, "");
  EXPECT_EQ(suyo.revision, 2);
  EXPECT_EQ(Lee("2027-01-12"), suyo);
  // The first window's copy is now the stale one.
  EXPECT_EQ(h_->GuardaDia(mio, Claustro()).error,
            "Otra ventana ha cambiado las guardias del 12/01/2027 después de abrirlas; vuelva a cargar el día.");
}

TEST_F(HistorialDias, UnEscritorEsperaAQueOtroTermine) {
  sql::Conexion otra(ruta_, sql::Conexion::Modo::SoloExistente);
  // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write.
  // The save below is therefore sure to find the file locked.
  otra.Ejecuta("BEGIN IMMEDIATE");
  // The lock has to be released from another thread because GuardaDia blocks this one while it
  // waits. The connection is captured by reference and left alone here until the join, so the two
  // threads do not use it at once.
  std::thread suelta([&otra] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    otra.Ejecuta("COMMIT");
  });
  DiaGuardias dia = kDias[1];
  // The result is kept and checked only after the join. An ASSERT before it could leave the test
  // with the thread still joinable, and destroying such a thread ends the whole program.
  const Resultado r = h_->GuardaDia(dia, Claustro());
  suelta.join();
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(Lee(dia.fecha), dia);
}

// A second save under the same key replaces the value, so "2" becomes "3". The two refused
// settings, an empty key and a value of 2001 characters, leave no entry behind.
TEST_F(HistorialDias, LosAjustesSeGuardanPorClave) {
  ASSERT_EQ(h_->GuardaAjuste("maximo_diario", "2").error, "");
  ASSERT_EQ(h_->GuardaAjuste("actividades_guardia", "GUA,GBI").error, "");
  ASSERT_EQ(h_->GuardaAjuste("maximo_diario", "3").error, "");
  EXPECT_EQ(h_->GuardaAjuste("", "x").error, "La clave de ajuste «» no es válida: de 1 a 64 caracteres UTF-8.");
  EXPECT_EQ(h_->GuardaAjuste("nota", std::string(2001, 'n')).error,
            "El valor del ajuste de nota es demasiado largo: caben como mucho 2000 caracteres.");
  std::map<std::string, std::string> ajustes;
  ASSERT_EQ(h_->LeeAjustes(ajustes).error, "");
  EXPECT_EQ(ajustes, (std::map<std::string, std::string>{{"actividades_guardia", "GUA,GBI"}, {"maximo_diario", "3"}}));
}

// Settings saved together are all kept, or none when one of them is refused.
TEST_F(HistorialDias, LosAjustesJuntosSeGuardanTodosONinguno) {
  const std::map<std::string, std::string> primeros{{"maximo_diario", "2"}, {"libres", "1"}, {"actividades", "GUA"}};
  ASSERT_EQ(h_->GuardaAjustes(primeros).error, "");
  // A std::map is walked in key order, so the valid "maximo_diario" comes before the refused
  // "nota". Writing the settings one by one would already have stored the 5, and the read below
  // would find it.
  EXPECT_EQ(h_->GuardaAjustes({{"maximo_diario", "5"}, {"nota", std::string(2001, 'n')}}).error,
            "El valor del ajuste de nota es demasiado largo: caben como mucho 2000 caracteres.");
  std::map<std::string, std::string> ajustes;
  ASSERT_EQ(h_->LeeAjustes(ajustes).error, "");
  EXPECT_EQ(ajustes, primeros);

  // Saving a group merges it with what is stored: "actividades" is not in this call and keeps its
  // value.
  ASSERT_EQ(h_->GuardaAjustes({{"maximo_diario", "5"}, {"libres", "0"}}).error, "");
  ASSERT_EQ(h_->LeeAjustes(ajustes).error, "");
  EXPECT_EQ(ajustes, (std::map<std::string, std::string>{{"maximo_diario", "5"}, {"libres", "0"}, {"actividades", "GUA"}}));
}

// The rename rule: the store's teachers (with their IDs), the timetable's
// now, and the renames expected.
struct CasoRenombre {
  const char* nombre;
  std::vector<ProfesorHorario> guardados;
  std::vector<ProfesorHorario> horario;
  std::vector<Renombre> renombres;
};

void PrintTo(const CasoRenombre& caso, std::ostream* os) { *os << caso.nombre; }

// A teacher is followed by ID when the old abbreviation has left the timetable and the new one is
// not yet in the store. ALV with ID 1 becomes ALVR if the timetable gives ID 1 to ALVR. Nothing is
// renamed when the ID appears twice on either side, when the new abbreviation is empty, or when it
// belongs to a stored teacher, as in a swap. In the last case ALV is still in the timetable under
// ID 3, so only BEN is followed. The renames are compared in order, here that of the stored
// teachers.
const CasoRenombre kCasosRenombre[] = {
    {"renombrado", {{1, "ALV"}, {2, "BEN"}}, {{1, "ALVR"}, {2, "BEN"}}, {{"ALV", "ALVR"}}},
    {"dos_renombrados", {{1, "ALV"}, {2, "BEN"}}, {{2, "BENI"}, {1, "ALVA"}}, {{"ALV", "ALVA"}, {"BEN", "BENI"}}},
    {"intercambiados", {{1, "ALV"}, {2, "BEN"}}, {{1, "BEN"}, {2, "ALV"}}, {}},
    {"desaparecido", {{1, "ALV"}, {2, "BEN"}}, {{2, "BEN"}}, {}},
    {"nuevo", {{1, "ALV"}}, {{1, "ALV"}, {9, "NUE"}}, {}},
    {"id_a_un_nombre_conocido", {{1, "ALV"}, {2, "BEN"}}, {{1, "BEN"}}, {}},
    {"id_reclamado_dos_veces", {{1, "ALV"}, {1, "ALB"}}, {{1, "ALVR"}}, {}},
    {"id_repetido_en_el_horario", {{1, "ALV"}}, {{1, "ALVR"}, {1, "ALVS"}}, {}},
    {"sin_abreviatura_en_el_horario", {{1, "ALV"}}, {{1, ""}}, {}},
    {"id_de_otro", {{1, "ALV"}, {2, "BEN"}}, {{2, "BENI"}, {3, "ALV"}}, {{"BEN", "BENI"}}},
};

class Renombres : public ::testing::TestWithParam<CasoRenombre> {};

// A doubtful match gives no rename at all, since a wrong one would put one teacher's absences and
// covers under another's name.
TEST_P(Renombres, SoloSeSigueLoQueNoEsAmbiguo) {
  EXPECT_EQ(RenombresProfesores(GetParam().guardados, GetParam().horario), GetParam().renombres);
}

INSTANTIATE_TEST_SUITE_P(Casos, Renombres, ::testing::ValuesIn(kCasosRenombre),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(HistorialDias, LaHistoriaSigueAlProfesorRenombrado) {
  DiaGuardias dia = kDias[1];
  ASSERT_EQ(h_->GuardaDia(dia, Claustro()).error, "");
  // BEN (ID 2) is now BENI in the timetable; DÍAZ (ID 4) left; a new teacher came.
  const std::vector<ProfesorHorario> ahora = {{1, "ALV"}, {2, "BENI"}, {3, "CAS"}, {5, "ESC"}, {7, "FER"}, {8, "GIL"}};
  std::vector<Renombre> hechos;
  ASSERT_EQ(h_->SigueRenombres(ahora, hechos).error, "");
  EXPECT_EQ(hechos, (std::vector<Renombre>{{"BEN", "BENI"}}));
  // The rename reaches days already saved: the cover by BEN now reads BENI. DÍAZ has no match in
  // the new timetable and keeps the old abbreviation, so the past day can still be read.
  DiaGuardias leido = Lee(dia.fecha);
  EXPECT_EQ(leido.coberturas[0].cubridor, "BENI");
  EXPECT_EQ(leido.coberturas[1].cubridor, "DÍAZ");
  // Followed once, nothing is left to rename.
  ASSERT_EQ(h_->SigueRenombres(ahora, hechos).error, "");
  // The vector still held the first rename before this call, so the check also shows that the list
  // is replaced and not added to.
  EXPECT_EQ(hechos, std::vector<Renombre>{});
}

}  // namespace
