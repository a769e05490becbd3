// Reassignment with its conflict questions, the free rooms of a session and
// the connection grid, on the hand-made school.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "edicion_escuela.h"
#include "engine/textoslibres.h"
#include "solutions/edicion/aulas_libres.h"
#include "solutions/edicion/poner_panel.h"
#include "solutions/edicion/reasignar.h"
#include "solutions/edicion/rejilla_conexion.h"
#include "solutions/edicion/sesion_escrita.h"
#include "solutions/edicion/texto_panel.h"

namespace edicion_prueba {
namespace {

using platform::Answer;

// A two-group block of one ring: MAT 1A LOPEZ A1 and LEN 1B GARCIA A2 at the
// same time, the block number shared.
class ReasignarTest : public EscuelaEdicionTest {
 protected:
  // The two sessions have ring, block number and matrix column in common, so a reassignment asked
  // of a_ can reach b_. Neither is placed.
  void SetUp() override {
    EscuelaEdicionTest::SetUp();
    a_ = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1));
    b_ = Sesion(Linea(kLEN, k1B, kGARCIA, kA2));
    Anillo({a_, b_});
  }
  // Links each session to the next and the last back to the first by the modulo: with {a_, b_, c,
  // d}, d points to a_. It also stamps block 7 and column 0 on each member, so values that should
  // differ have to be set after the call.
  static void Anillo(std::vector<int> miembros) {
    for (std::size_t k = 0; k < miembros.size(); ++k) {
      TSesion& m = gSesiones[miembros[k]];
      m.siguiente = miembros[(k + 1) % miembros.size()];
      m.numBloque = 7;
      m.columnaMatriz = 0;
    }
  }
  // What the panel shows for a_. A box that still holds its label counts as untouched, so typing
  // "1A" as the group reassigns nothing.
  static TextosReasignacion Etiquetas() { return {"LOPEZ", "1A", "A1"}; }
  static std::tuple<int, int, int> Reasig(int s) {
    return {gSesiones[s].profeReasig, gSesiones[s].grupoReasig, gSesiones[s].aulaReasig};
  }
  int a_ = -1, b_ = -1;
};

TEST_F(ReasignarTest, TeacherWithoutConflictGoesToTheWholeBlockWithoutAsking) {
  EXPECT_EQ(Reasignar(a_, {"PEREZ", "1A", ""}, Etiquetas()), ResultadoReasignacion::Hecha);
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_EQ(gSesiones[a_].profeReasig, kPEREZ);
  // LEN is GARCIA's session, yet it takes the new teacher too, since the block is reassigned as
  // one.
  EXPECT_EQ(gSesiones[b_].profeReasig, kPEREZ);
  EXPECT_EQ(gSolucionModificada, 1);
}

TEST_F(ReasignarTest, ConflictAnsweredYesReassigns) {
  // The answer has to be queued before the call, which asks in the middle of its work. GARCIA
  // already teaches b_ at the same time, and that is the clash the question names.
  ui_.queueAnswer(Answer::Yes);
  EXPECT_EQ(Reasignar(a_, {"GARCIA", "1A", ""}, Etiquetas()), ResultadoReasignacion::Hecha);
  const auto preguntas = ui_.messages();
  ASSERT_EQ(preguntas.size(), 1u);
  EXPECT_EQ(preguntas[0].caption, "Advertencia");
  EXPECT_EQ(preguntas[0].buttons, platform::Buttons::YesNo);
  EXPECT_NE(preguntas[0].text.find("LEN del grupo 1B"), std::string::npos) << preguntas[0].text;
  EXPECT_EQ(gSesiones[a_].profeReasig, kGARCIA);
}

TEST_F(ReasignarTest, NoKeepsEveryReassignmentTheRingHadBefore) {
  // Old values that differ from both the labels and the typed boxes, so that a partial undo would
  // show in one of the checks.
  gSesiones[a_].profeReasig = kPEREZ;
  gSesiones[a_].grupoReasig = k2A;
  gSesiones[a_].aulaReasig = kLAB1;
  gSesiones[b_].profeReasig = kPEREZ;
  // Cleared after the setup, so the last check tells whether the refused call marked the solution
  // as modified.
  gEstadoDocumento.RestauraSolucionModificada(false);
  ui_.queueAnswer(Answer::No);
  // The group step asks about 1B (LEN's group); the teacher step had
  // already gone through.
  EXPECT_EQ(Reasignar(a_, {"LOPEZ", "1B", "LAB2"}, Etiquetas()), ResultadoReasignacion::Rehusada);
  EXPECT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(Reasig(a_), std::make_tuple(kPEREZ, k2A, kLAB1));
  EXPECT_EQ(gSesiones[b_].profeReasig, kPEREZ);
  EXPECT_EQ(gSolucionModificada, 0);
}

TEST_F(ReasignarTest, UnknownTextIsRefusedWithItsMessageAndChangesNothing) {
  struct Caso {
    TextosReasignacion cajas;
    const char* mensaje;
  };
  const Caso casos[] = {{{"NADIE", "1A", ""}, "Profesor desconocido."},
                        {{"LOPEZ", "9Z", ""}, "Grupo desconocido."},
                        {{"LOPEZ", "1A", "SOTANO"}, "Aula desconocida."}};
  for (const Caso& c : casos) {
    // The second and third rows have an unchanged teacher box, which alone would clear this value.
    // PEREZ staying shows that one unknown name stops all three boxes.
    gSesiones[a_].profeReasig = kPEREZ;
    ui_.clear();
    EXPECT_EQ(Reasignar(a_, c.cajas, Etiquetas()), ResultadoReasignacion::Desconocida);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, c.mensaje);
    EXPECT_EQ(gSesiones[a_].profeReasig, kPEREZ) << c.mensaje;
  }
}

TEST_F(ReasignarTest, EmptyOrUnchangedBoxesClearWithoutAsking) {
  gSesiones[a_].profeReasig = kPEREZ;
  gSesiones[a_].grupoReasig = k2A;
  gSesiones[a_].aulaReasig = kLAB1;
  // Two ways to ask for no reassignment: an empty box, and a box equal to its label. Either one
  // sets its field to kVacio.
  EXPECT_EQ(Reasignar(a_, {"", "1A", ""}, Etiquetas()), ResultadoReasignacion::Hecha);
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_EQ(Reasig(a_), std::make_tuple(kVacio, kVacio, kVacio));
}

TEST_F(ReasignarTest, RoomGoesToTheBlockAndToSessionsOfTheSameTeacher) {
  const int c = Sesion(Linea(kFIS, k2A, kLOPEZ, kA1));
  const int d = Sesion(Linea(kING, k2A, kPEREZ, kA2));
  Anillo({a_, b_, c, d});
  // Set after Anillo, which stamped block 7 on all four. Now c has only the teacher LOPEZ in
  // common with a_, and d neither block nor teacher.
  gSesiones[c].numBloque = gSesiones[d].numBloque = 8;
  EXPECT_EQ(Reasignar(a_, {"LOPEZ", "1A", "LAB1"}, Etiquetas()), ResultadoReasignacion::Hecha);
  EXPECT_EQ(gSesiones[a_].aulaReasig, kLAB1);
  EXPECT_EQ(gSesiones[b_].aulaReasig, kLAB1);  // same block
  EXPECT_EQ(gSesiones[c].aulaReasig, kLAB1);   // same teacher
  EXPECT_EQ(gSesiones[d].aulaReasig, kVacio);  // neither
}

// The editor's options: a placed session is left alone, an empty room box
// clears the block's room, a room conflict counts in any matrix column, and
// the typed type takes the type shown.
TEST_F(ReasignarTest, TheEditorsOptions) {
  // The options hold a pointer to this string, so it must live as long as `editor` is used.
  const std::string tipo = "  Tx  ";
  const OpcionesReasignacion editor{
      .soloSinColocar = true, .aulaVaciaLimpia = true, .aulaEnCualquierColumna = true, .tipo = &tipo};
  // A member of another matrix column already in LAB1.
  gSesiones[b_].columnaMatriz = 1;
  // b_ uses LAB1 in column 1, while a_ is in column 0. The plain call asks nothing about a room
  // taken in another column; with aulaEnCualquierColumna the same room brings one question.
  gSesiones[b_].aula = kLAB1;
  struct Caso {
    bool conOpciones;
    std::size_t preguntas;
  };
  for (const Caso c : {Caso{false, 0}, Caso{true, 1}}) {
    SCOPED_TRACE(c.conOpciones);
    ui_.clear();
    ui_.queueAnswer(Answer::Yes);
    // Emptied for each row, so the room found afterwards comes from that row's call.
    gSesiones[a_].aulaReasig = gSesiones[b_].aulaReasig = kVacio;
    EXPECT_EQ(Reasignar(a_, {"LOPEZ", "1A", "LAB1"}, Etiquetas(), c.conOpciones ? editor : OpcionesReasignacion{}),
              ResultadoReasignacion::Hecha);
    EXPECT_EQ(ui_.messages().size(), c.preguntas);
    EXPECT_EQ(gSesiones[a_].aulaReasig, kLAB1);
  }
  EXPECT_STREQ(gSesionEscrita.Tipo, "Tx");
  // An empty room box: the panel leaves the block's other member, the editor
  // clears it too.
  for (const bool conOpciones : {false, true}) {
    // Both members start with LAB2, so the two behaviours part in b_: the plain call leaves it
    // there, aulaVaciaLimpia empties it.
    gSesiones[a_].aulaReasig = gSesiones[b_].aulaReasig = kLAB2;
    Reasignar(a_, {"LOPEZ", "1A", ""}, Etiquetas(), conOpciones ? editor : OpcionesReasignacion{});
    EXPECT_EQ(gSesiones[a_].aulaReasig, kVacio);
    EXPECT_EQ(gSesiones[b_].aulaReasig, conOpciones ? kVacio : kLAB2) << conOpciones;
  }
  // Placed, nothing is reassigned through the editor.
  gSesiones[a_].posicion = 0;
  gSesiones[a_].profeReasig = kVacio;
  gSesiones[a_].aulaReasig = gSesiones[b_].aulaReasig = kLAB2;
  // These boxes would assign PEREZ and, with the room empty, clear the block's room. With
  // soloSinColocar neither happens once a_ has a position.
  Reasignar(a_, {"PEREZ", "1A", ""}, Etiquetas(), editor);
  EXPECT_EQ(Reasig(a_), std::make_tuple(kVacio, kVacio, kLAB2));
  EXPECT_EQ(gSesiones[b_].aulaReasig, kLAB2);
}

TEST_F(ReasignarTest, WithoutASessionOnlyTheTypedSessionsDotIsCleared) {
  std::strcpy(gSesionEscrita.Ses, ".");
  // With no session the boxes are not acted on: NADIE, unknown elsewhere, brings no message here.
  EXPECT_EQ(Reasignar(-1, {"NADIE", "", ""}, Etiquetas()), ResultadoReasignacion::Hecha);
  EXPECT_STREQ(gSesionEscrita.Ses, "");
  EXPECT_TRUE(ui_.messages().empty());
}

// ---- "Poner" with a reassignment typed ----

struct Revision : RevisionManual {
  // Scripted answer to the review, by default to place. The changes shown are ignored and only the
  // calls are counted, so a test can prove that no review took place.
  int respuesta = kRespuestaPoner;
  int vistas = 0;
  int Revisa(const TRevisionCambios&) override {
    ++vistas;
    return respuesta;
  }
};

class PonerPanelTest : public EscuelaEdicionTest {
 protected:
  // s_ is a ring of two hours, at hours 1 and 2 of day 2, whose second member is s_ + 1. The
  // session being edited is that second member, so the placing has to reach the whole ring from
  // there.
  void SetUp() override {
    EscuelaEdicionTest::SetUp();
    s_ = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2);
    Coloca(s_, Ranura(2, 1));
    otra_ = Sesion(Linea(kLEN, k1B, kPEREZ, kA2));
    Coloca(otra_, Ranura(2, 2));  // PEREZ busy in the second hour of s_
    gSesiones[s_].profeReasig = kGARCIA;
    gSesiones[s_ + 1].profeReasig = kGARCIA;
    gSesionEditada = gSesionActual = s_ + 1;
  }
  // The panel is LOPEZ's, with the cell at day 0, hour 0. In these tests that cell decides only
  // for an unplaced ring; a placed one stays at its own slots.
  int Poner(const TextosReasignacion& cajas) {
    PreguntasEdicion preguntas{nullptr, &revision_};
    return PonerDesdePanel({gProfes, kLOPEZ}, 0, 0, cajas, {"LOPEZ", "1A", "A1"}, preguntas);
  }
  Revision revision_;
  int s_ = -1, otra_ = -1;
};

TEST_F(PonerPanelTest, ATypedReassignmentReplacesTheSessionWhereItWas) {
  EXPECT_EQ(Poner({"", "1A", ""}), kRespuestaPoner);
  EXPECT_EQ(gSesiones[s_].posicion, Ranura(2, 1));
  EXPECT_EQ(gSesiones[s_ + 1].posicion, Ranura(2, 1) + 2);
  EXPECT_EQ(gSesiones[s_ + 1].profeReasig, kVacio);
  Comprueba();
}

TEST_F(PonerPanelTest, RefusedInTheReviewItIsBackWithItsOldReassignment) {
  // The review would refuse, but it is not reached: the refusal comes from PEREZ's clash.
  revision_.respuesta = kRespuestaNoPoner;
  EXPECT_EQ(Poner({"PEREZ", "1A", ""}), kRespuestaNoPoner);
  // PEREZ teaches LEN 1B in the second hour: the ring cannot be put back
  // whole with him, and the one box says so; no review is shown.
  EXPECT_EQ(revision_.vistas, 0);
  const auto avisos = ui_.messages();
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].text, "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!");
  EXPECT_EQ(avisos[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(gSesiones[s_].posicion, Ranura(2, 1));
  EXPECT_EQ(gSesiones[s_ + 1].posicion, Ranura(2, 1) + 2);
  EXPECT_EQ(gSesiones[s_ + 1].profeReasig, kGARCIA);
  EXPECT_EQ(gSesiones[otra_].posicion, Ranura(2, 2));
  Comprueba();
}

TEST_F(PonerPanelTest, AnUnplacedSessionIsReassignedAndPastedAtTheCell) {
  // Taken off the timetable, the ring has no slots of its own to return to, so it goes to the
  // panel's cell.
  QuitaAnillo(s_);
  EXPECT_EQ(Poner({"", "1A", ""}), kRespuestaPoner);
  EXPECT_EQ(gSesiones[s_].posicion, Ranura(0, 0));
  EXPECT_EQ(gSesiones[s_ + 1].profeReasig, kVacio);
  Comprueba();
}

// ---- free rooms ----

class AulasLibresTest : public EscuelaEdicionTest {};

TEST_F(AulasLibresTest, RoomsBusyInEveryUsableLayerAreDropped) {
  const int s = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1));
  const int t = Sesion(Linea(kLEN, k1B, kGARCIA, kA2));
  Coloca(s, Ranura(0, 0));
  Coloca(t, Ranura(0, 1));  // A2 busy only in the second hour
  // A '0' in just one of the two slots is enough to drop LAB2 for the hour.
  gAulas[kLAB2].cuadro[Ranura(0, 0)] = '0';  // LAB2 takes nobody then
  gAulas[kLAB1].cuadro[Ranura(0, 0)] = '2';  // LAB1 takes two
  gAulas[kLAB1].cuadro[Ranura(0, 0) + 1] = '2';
  // Written straight into the grid to fill one of LAB1's two layers; t itself is placed in A2.
  gAulas[kLAB1].ocupacion[Ranura(0, 0)] = t;  // one layer busy, one free
  std::vector<int> libres;
  // The list has one entry for each room, its own index if free and -1 if not, so the 4 returned
  // is the length and not the number of free rooms. A1 drops out because the session itself holds
  // it.
  EXPECT_EQ(AulasLibres(gSesiones[s], Ranura(0, 0), 2, libres), 4);
  EXPECT_EQ(libres, (std::vector<int>{-1, kA2, kLAB1, -1}));
  EXPECT_EQ(AulasLibres(gSesiones[s], Ranura(0, 0), 4, libres), 4);
  EXPECT_EQ(libres[kA2], -1);  // the run reaches A2's busy hour
}

TEST_F(AulasLibresTest, EveryRoomIsListedBeyondFourHundred) {
  for (int i = 4; i < 450; ++i) Entidad(gAulas, i, ("R" + std::to_string(i)).c_str());
  gNumAulas = 450;
  const int s = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1));
  Coloca(s, 0);
  std::vector<int> libres;
  EXPECT_EQ(AulasLibres(gSesiones[s], 0, 2, libres), 450);
  EXPECT_EQ(libres[449], 449);
  EXPECT_EQ(libres[kA1], -1);
}

TEST_F(AulasLibresTest, AnUnplacedSessionListsEveryRoomFree) {
  const int s = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1));
  gAulas[kA1].ID = kVacio;  // a deleted slot is not listed
  std::vector<int> libres;
  // Without a position the list is compact: the deleted room leaves no -1 behind, so a place in
  // this list is not a room index.
  EXPECT_EQ(AulasLibres(gSesiones[s], kSinPosicion, 2, libres), 3);
  EXPECT_EQ(libres, (std::vector<int>{kA2, kLAB1, kLAB2}));
}

// ---- free texts written from the panel ----

class TextoPanelTest : public EscuelaEdicionTest {};

TEST_F(TextoPanelTest, LinesAreCutToWhatTheRecordHoldsAndTheFrameKept) {
  TextoPanel panel;
  // The first line is cut from 30 to 25 characters, but the fifth from 25 to 24: the last line
  // holds one fewer.
  panel.lineas = {std::string(30, 'a'), "Guardia", "", "", std::string(25, 'e')};
  panel.prof = " LOPEZ ";
  panel.marco = 1;
  EXPECT_TRUE(EscribeTextoLibre(0, Ranura(1, 2), panel));
  const TTextoLibre& t = gTextosLibres[0];
  EXPECT_EQ(t.posicion, Ranura(1, 2));
  EXPECT_EQ(std::string(t.lineas[0]), std::string(25, 'a'));
  EXPECT_STREQ(t.lineas[1], "Guardia");
  EXPECT_EQ(std::string(t.lineas[4]), std::string(24, 'e'));
  EXPECT_EQ(MarcoTextoLibre(t), 1);
  EXPECT_EQ(std::make_tuple(t.profe, t.grupo, t.aula), std::make_tuple(kLOPEZ, kVacio, kVacio));
  EXPECT_EQ(BuscaTextoLibreEn(Ranura(1, 2), gProfes, kLOPEZ), 0);
}

TEST_F(TextoPanelTest, AllEntityBoxesEmptyClearsTheRecord) {
  TextoPanel panel;
  panel.lineas[0] = "Reunion";
  panel.grup = "1A";
  ASSERT_TRUE(EscribeTextoLibre(0, 0, panel));
  // Only the entity goes; "Reunion" is still in the panel. With no teacher, group or room the
  // record is emptied, lines included, and the call still returns true.
  panel.grup.clear();
  EXPECT_TRUE(EscribeTextoLibre(0, 0, panel));
  EXPECT_EQ(gTextosLibres[0].posicion, kSinPosicion);
  EXPECT_STREQ(gTextosLibres[0].lineas[0], "");
  EXPECT_LT(BuscaTextoLibreEn(0, gGrupos, k1A), 0);
}

TEST_F(TextoPanelTest, AnUnknownEntityLeavesTheRecordAsItWas) {
  TextoPanel panel;
  panel.lineas[0] = "Reunion";
  panel.grup = "1A";
  ASSERT_TRUE(EscribeTextoLibre(0, 0, panel));
  panel.aula = "SOTANO";
  panel.lineas[0] = "Otra cosa";
  // The call brings a new slot and a new text along with the unknown room, so a write made before
  // the names were checked would show in the record.
  EXPECT_FALSE(EscribeTextoLibre(0, 4, panel));
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Aula desconocida.");
  EXPECT_EQ(gTextosLibres[0].posicion, 0);
  EXPECT_STREQ(gTextosLibres[0].lineas[0], "Reunion");
}

// ---- the connection grid ----

class RejillaConexTest : public EscuelaEdicionTest {};

TEST_F(RejillaConexTest, PlainLineShowsItsPiecesJoinedAndPlaced) {
  const int l = Linea(kMAT, k1A, kLOPEZ, kA1);
  // Three hours in pieces of 2 and 1 give three columns: 0 and 1 belong to `dos`, 2 to `una`.
  Pon(gLineas[l].NHORAS, "3");
  gNomAsig[kMAT].COLORFONDO = 0x0000FF;
  gNomAsig[kMAT].COLORFUENT = 0x00FF00;
  const int dos = Sesion(l, 2);
  const int una = Sesion(l, 1);
  Coloca(dos, Ranura(1, 0));
  // Comes before any drawing or picking: RejillaConConexion takes no argument and answers for the
  // form prepared last.
  const FormaRejillaConex f = PreparaRejillaConex(dos);
  EXPECT_TRUE(f.visible);
  EXPECT_EQ(f.filas, 1);
  EXPECT_EQ(f.columnas, 3);
  EXPECT_FALSE(RejillaConConexion());
  const DibujoCeldaConex c0 = DibujaCeldaConex(dos, 0, 0);
  EXPECT_EQ(c0.fondo, 0x0000FFu);
  EXPECT_EQ(c0.fuente, 0x00FF00u);
  EXPECT_EQ(c0.texto, "MA");
  EXPECT_TRUE(c0.unida);
  EXPECT_TRUE(c0.colocada);
  // A cell is joined to the column on its right: 0 joins 1, but the two-hour piece ends at 1.
  EXPECT_FALSE(DibujaCeldaConex(dos, 1, 0).unida);
  EXPECT_FALSE(DibujaCeldaConex(dos, 2, 0).colocada);
  // The third cell is the last session of the list.
  SeleccionaCeldaConex(dos, 2, 0);
  EXPECT_EQ(gSesionEditada, una);
  EXPECT_EQ(gSesionActual, una);
}

TEST_F(RejillaConexTest, ConnectionShowsHeaderBlocksAndItsMatrix) {
  const int n = 3;
  TConexion& cx = gConexiones[n];
  cx.filas = 2;
  cx.columnas = 4;
  // Two rows of sessions plus one for the header, by four columns: 12 cells, each initialised by
  // the loop below before it is used.
  cx.matriz = static_cast<TCeldaConex*>(ReservaMemoriaModelo(sizeof(TCeldaConex) * 3 * 4));
  for (int k = 0; k < 12; ++k) IniciaCeldaConex(&cx.matriz[k]);
  const int l1 = Linea(kMAT, k1A, kLOPEZ, kA1);
  const int l2 = Linea(kLEN, k1B, kGARCIA, kA2);
  // Header (matrix row 2): block 1 over columns 0-1, block 2 on 2, 3 unset.
  DameCeldaConex(n, 2, 0)->longitud = DameCeldaConex(n, 2, 1)->longitud = 1;
  DameCeldaConex(n, 2, 2)->longitud = 2;
  int s1 = -1;
  for (int c = 0; c < 3; ++c)
    for (int f = 0; f < 2; ++f) {
      TCeldaConex& celda = *DameCeldaConex(n, f, c);
      celda.linea = f == 0 ? l1 : l2;
      // Columns 0 and 1 are the two segments of one piece, with offsets 0 and 1; column 2 is a
      // piece of a single segment.
      celda.desplSegmento = static_cast<std::int16_t>(c == 1);
      celda.segmentos = static_cast<std::int16_t>(c < 2 ? 2 : 1);
      const int s = Sesion(celda.linea);
      gSesiones[s].NCON = n;
      gSesiones[s].filaMatriz = static_cast<std::uint8_t>(f);
      gSesiones[s].columnaMatriz = static_cast<std::uint8_t>(c);
      // Column 2 of the second line: the one session given a position below, and the one the pick
      // must find.
      if (c == 2 && f == 1) s1 = s;
    }
  gSesiones[s1].posicion = 0;
  const FormaRejillaConex forma = PreparaRejillaConex(0);
  EXPECT_TRUE(RejillaConConexion());
  // The header is drawn on top as grid row 0, so matrix rows 0 and 1 become grid rows 1 and 2. The
  // matrix has four columns, but the one without a block in the header is not counted.
  EXPECT_EQ(forma.filas, 3);
  EXPECT_EQ(forma.columnas, 3);
  // Header colours follow the blocks: white for block 1, black for block 2, grey for the column
  // with none.
  EXPECT_EQ(DibujaCeldaConex(0, 0, 0).fondo, kBlancoConex);
  EXPECT_TRUE(DibujaCeldaConex(0, 0, 0).unida);
  EXPECT_FALSE(DibujaCeldaConex(0, 1, 0).unida);
  EXPECT_EQ(DibujaCeldaConex(0, 2, 0).fondo, kNegroConex);
  EXPECT_EQ(DibujaCeldaConex(0, 3, 0).fondo, kGrisConex);
  EXPECT_EQ(DibujaCeldaConex(0, 0, 2).texto, "LE");
  EXPECT_TRUE(DibujaCeldaConex(0, 0, 1).unida);
  EXPECT_TRUE(DibujaCeldaConex(0, 2, 2).colocada);
  EXPECT_FALSE(DibujaCeldaConex(0, 2, 1).colocada);
  SeleccionaCeldaConex(0, 2, 2);
  EXPECT_EQ(gSesionEditada, s1);
  // Reset, so that the value left by the pick before cannot hide what a pick on the header does.
  gSesionEditada = -1;
  SeleccionaCeldaConex(0, 1, 0);  // the header picks nothing
  EXPECT_EQ(gSesionEditada, -1);
  // The connection is global: its matrix is released and the record cleared, so no pointer to
  // freed memory stays behind.
  LiberaMemoriaModelo(cx.matriz);
  cx = TConexion{};
}

}  // namespace
}  // namespace edicion_prueba
