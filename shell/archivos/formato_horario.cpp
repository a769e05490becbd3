/*
 * Describes where each field of a timetable record lies in versions 'H' to 'R' and which engine
 * member it belongs to. Older versions have tables of their own or a shortened span over another
 * one; each table is checked at compile time and wrapped in a Disposicion, and kFormatos groups
 * these by version letter. FormatoDe and FormatoActual return the row to follow for a given file
 * or for writing. The same rows yield kTamMaximoArchivoHorario, the size the largest layout
 * reaches with the model full.
 */
#include "shell/archivos/formato_horario.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/preferencias.h"
#include "shell/archivos/estado_archivo.h"

// The position in this array is the position in the header text: ValoresCabecera reads through
// these pointers and EscribeCabecera writes the values in that order. Inserting or moving an entry
// would change which global each later number belongs to in files already saved, so a new entry
// belongs at the end. Positions without an initialiser are null and are written as 0.
int* const kGlobalesCabecera[kCamposCabecera] = {
    &gNumDias,        &gHorasDia,         &gNumNomAsig,      &gNumGrupos,    &gNumProfes,
    &gNumAulas,       &gNumLineas,        &gNumAsigProf,     &gUltimaSesion, &gNumTextosLibres,
    &gCortes[0],      &gCortes[1],        &gCortes[2],       &gCortes[3],    &gCortes[4],
    &gCortes[5],      &gMaxHorasDia,      &gMinHorasDia,     &gMediasHoras,  &gIniciosMediaHora,
    &gVistaPrGrAs,    &gProfIndet,        &gAulaIndet,       &gConexFlex,    &gMacrosPref,
    &gNoNuevosNomasgProfGrupAula,         &gNumAsigDepart,   &gAulasAlter,   &gDosMarcos,
    &gDeseoHuecosGeneral,  // the teachers' wish on gaps (preferencias.h); 0 in files without one
};

namespace {

using T = TipoCampo;

// ---- subject names ----

constexpr Campo kNomAsigR[] = {
    {0, 4, CAMPO_DE(TNomAsig, ID), T::Entero32},
    {4, 81, CAMPO_DE(TNomAsig, NOMBRE), T::Texto},
    {85, 11, CAMPO_DE(TNomAsig, ABREV), T::Texto},
    {96, 11, CAMPO_DE(TNomAsig, ABREV8), T::Texto},
    {107, 1, CAMPO_DE(TNomAsig, POND), T::Byte},
    {108, 6, CAMPO_DE(TNomAsig, DENIVEL), T::Texto},
    {114, 4, CAMPO_DE(TNomAsig, DECURSO), T::Texto},
    {118, 2, CAMPO_DE(TNomAsig, repartoDias), T::Crudo},  // two spare bytes
    {120, 4, CAMPO_DE(TNomAsig, COLORFONDO), T::Entero32},
    {124, 4, CAMPO_DE(TNomAsig, ESTILOFOND), T::Entero32},
    {128, 4, CAMPO_DE(TNomAsig, COLORFUENT), T::Entero32},
    {132, 4, CAMPO_DE(TNomAsig, ACTIV), T::Entero32},
};

// Compared with the table for 'P' onwards this one lacks DENIVEL, DECURSO and repartoDias, which
// take 6 + 4 + 2 = 12 bytes. COLORFONDO therefore sits at 108 instead of 120 and the record has
// 124 bytes instead of 136. Reading it leaves those three members as they were, so they must be
// cleared before the call if old values matter.
constexpr Campo kNomAsigO[] = {
    {0, 4, CAMPO_DE(TNomAsig, ID), T::Entero32},
    {4, 81, CAMPO_DE(TNomAsig, NOMBRE), T::Texto},
    {85, 11, CAMPO_DE(TNomAsig, ABREV), T::Texto},
    {96, 11, CAMPO_DE(TNomAsig, ABREV8), T::Texto},
    {107, 1, CAMPO_DE(TNomAsig, POND), T::Byte},
    {108, 4, CAMPO_DE(TNomAsig, COLORFONDO), T::Entero32},
    {112, 4, CAMPO_DE(TNomAsig, ESTILOFOND), T::Entero32},
    {116, 4, CAMPO_DE(TNomAsig, COLORFUENT), T::Entero32},
    {120, 4, CAMPO_DE(TNomAsig, ACTIV), T::Entero32},
};

// The texts are shorter than their members, for example 41 stored bytes of NOMBRE against at least
// 81 in memory, so LeeCampo adds no NUL and relies on the stored one or on a zeroed record. ACTIV
// must stay the last entry, because kNomAsigHJ is this table less its final row.
constexpr Campo kNomAsigKN[] = {
    {0, 4, CAMPO_DE(TNomAsig, ID), T::Entero32},
    {4, 41, CAMPO_DE(TNomAsig, NOMBRE), T::Texto},
    {45, 5, CAMPO_DE(TNomAsig, ABREV), T::Texto},
    {50, 9, CAMPO_DE(TNomAsig, ABREV8), T::Texto},
    {59, 1, CAMPO_DE(TNomAsig, POND), T::Byte},
    {60, 4, CAMPO_DE(TNomAsig, COLORFONDO), T::Entero32},
    {64, 4, CAMPO_DE(TNomAsig, ESTILOFOND), T::Entero32},
    {68, 4, CAMPO_DE(TNomAsig, COLORFUENT), T::Entero32},
    {72, 4, CAMPO_DE(TNomAsig, ACTIV), T::Entero32},
};

// As K to N without the activity flag.
constexpr std::span<const Campo> kNomAsigHJ(kNomAsigKN, std::size(kNomAsigKN) - 1);

// ---- groups, teachers and rooms (the occupancy pointer is never stored) ----

constexpr Campo kEntidadR[] = {
    {0, 4, CAMPO_DE(TEntidad, ID), T::Entero32},
    {4, 4, CAMPO_DE(TEntidad, N), T::Entero32},
    {8, 81, CAMPO_DE(TEntidad, NOMBRE), T::Zona},  // groups pack five texts here
    {89, 11, CAMPO_DE(TEntidad, ABREV), T::Texto},
    {100, 4, CAMPO_DE(TEntidad, MAXALUM), T::Entero32},
    {104, 4, CAMPO_DE(TEntidad, MINHDIA), T::Entero32},
    {108, 81, CAMPO_DE(TEntidad, DESCRIP), T::Texto},
    {189, 41, CAMPO_DE(TEntidad, condiciones), T::Zona},
    {230, 280, CAMPO_DE(TEntidad, cuadro), T::Crudo},
    {516, 4, CAMPO_DE(TEntidad, BANDAH), T::Entero32},
    {520, 4, CAMPO_DE(TEntidad, reservado), T::Entero32},
};

// Bytes that no entry covers are skipped on reading, such as 426 to 431 between the end of cuadro
// (146 + 280) and BANDAH. BANDAH and reservado must remain the last two entries, since kEntidadHJ
// drops exactly two from the end.
constexpr Campo kEntidadKN[] = {
    {0, 4, CAMPO_DE(TEntidad, ID), T::Entero32},
    {4, 4, CAMPO_DE(TEntidad, N), T::Entero32},
    {8, 40, CAMPO_DE(TEntidad, NOMBRE), T::Zona},
    {49, 4, CAMPO_DE(TEntidad, ABREV), T::Texto},
    {56, 4, CAMPO_DE(TEntidad, MAXALUM), T::Entero32},
    {60, 4, CAMPO_DE(TEntidad, MINHDIA), T::Entero32},
    {64, 41, CAMPO_DE(TEntidad, DESCRIP), T::Texto},
    {105, 41, CAMPO_DE(TEntidad, condiciones), T::Zona},
    {146, 280, CAMPO_DE(TEntidad, cuadro), T::Crudo},
    {432, 4, CAMPO_DE(TEntidad, BANDAH), T::Entero32},
    {436, 4, CAMPO_DE(TEntidad, reservado), T::Entero32},
};

// As K to N without the time frame and the reserved word.
constexpr std::span<const Campo> kEntidadHJ(kEntidadKN, std::size(kEntidadKN) - 2);

// ---- assignment lines ----

constexpr Campo kLineaR[] = {
    {0, 4, CAMPO_DE(TLineaAsig, ID), T::Entero32},
    {4, 11, CAMPO_DE(TLineaAsig, ASIG), T::Texto},
    {15, 11, CAMPO_DE(TLineaAsig, GRUP), T::Texto},
    {26, 11, CAMPO_DE(TLineaAsig, PROF), T::Texto},
    {37, 11, CAMPO_DE(TLineaAsig, AULA[0]), T::Texto, 5},
    {92, 11, CAMPO_DE(TLineaAsig, ACTIV), T::Texto},
    {104, 4, CAMPO_DE(TLineaAsig, IdAsig), T::Entero32},
    {108, 4, CAMPO_DE(TLineaAsig, IdGrupo), T::Entero32},
    {112, 4, CAMPO_DE(TLineaAsig, IdProfe), T::Entero32},
    {116, 4, CAMPO_DE(TLineaAsig, IdAula), T::Entero32},
    {120, 4, CAMPO_DE(TLineaAsig, IdActiv), T::Entero32},
    {124, 1, CAMPO_DE(TLineaAsig, EDIFICIO), T::Byte},
    {125, 4, CAMPO_DE(TLineaAsig, NHORAS), T::Texto},
    {129, 29, CAMPO_DE(TLineaAsig, SESI), T::Texto},
    {158, 2, CAMPO_DE(TLineaAsig, NALUM), T::Entero16},
    {160, 1, CAMPO_DE(TLineaAsig, TIPO), T::Byte},
    {161, 1, CAMPO_DE(TLineaAsig, repartoDias[0]), T::Byte},  // a spare byte
    {162, 2, CAMPO_DE(TLineaAsig, NCON), T::Entero16},
    {164, 2, CAMPO_DE(TLineaAsig, NCONFLEX), T::Entero16},
    {166, 1, CAMPO_DE(TLineaAsig, tipoConexAntiguo), T::Byte},
    {167, 1, CAMPO_DE(TLineaAsig, repartoDias[1]), T::Byte},  // a spare byte
    {168, 2, CAMPO_DE(TLineaAsig, NIVELCON), T::Entero16},
    {170, 29, CAMPO_DE(TLineaAsig, SESICON), T::Texto},
    {199, 41, CAMPO_DE(TLineaAsig, condiciones), T::Zona},
    {240, 280, CAMPO_DE(TLineaAsig, cuadro), T::Crudo},
};

// The five rooms lie 5 bytes apart, at 19, 24, 29, 34 and 39, so ACTIV follows at 44. The
// identifiers IdAsig to IdActiv and the cuadro block have no entry here, and a read leaves those
// members unchanged. The record ends with condiciones, at 147 + 41 = 188.
constexpr Campo kLineaMN[] = {
    {0, 4, CAMPO_DE(TLineaAsig, ID), T::Entero32},
    {4, 5, CAMPO_DE(TLineaAsig, ASIG), T::Texto},
    {9, 5, CAMPO_DE(TLineaAsig, GRUP), T::Texto},
    {14, 5, CAMPO_DE(TLineaAsig, PROF), T::Texto},
    {19, 5, CAMPO_DE(TLineaAsig, AULA[0]), T::Texto, 5},
    {44, 5, CAMPO_DE(TLineaAsig, ACTIV), T::Texto},
    {72, 1, CAMPO_DE(TLineaAsig, EDIFICIO), T::Byte},
    {73, 4, CAMPO_DE(TLineaAsig, NHORAS), T::Texto},
    {77, 29, CAMPO_DE(TLineaAsig, SESI), T::Texto},
    {106, 2, CAMPO_DE(TLineaAsig, NALUM), T::Entero16},
    {108, 1, CAMPO_DE(TLineaAsig, TIPO), T::Byte},
    {110, 2, CAMPO_DE(TLineaAsig, NCON), T::Entero16},
    {112, 2, CAMPO_DE(TLineaAsig, NCONFLEX), T::Entero16},
    {114, 1, CAMPO_DE(TLineaAsig, tipoConexAntiguo), T::Byte},
    {116, 2, CAMPO_DE(TLineaAsig, NIVELCON), T::Entero16},
    {118, 29, CAMPO_DE(TLineaAsig, SESICON), T::Texto},
    {147, 41, CAMPO_DE(TLineaAsig, condiciones), T::Zona},
};

// One room is stored instead of five, which saves 4 x 5 = 20 bytes: from ACTIV on, each field sits
// 20 lower than in the table for 'M' and 'N', as with condiciones at 127 against 147. AULA[1] to
// AULA[4] are not touched by a read.
constexpr Campo kLineaKL[] = {
    {0, 4, CAMPO_DE(TLineaAsig, ID), T::Entero32},
    {4, 5, CAMPO_DE(TLineaAsig, ASIG), T::Texto},
    {9, 5, CAMPO_DE(TLineaAsig, GRUP), T::Texto},
    {14, 5, CAMPO_DE(TLineaAsig, PROF), T::Texto},
    {19, 5, CAMPO_DE(TLineaAsig, AULA[0]), T::Texto},
    {24, 5, CAMPO_DE(TLineaAsig, ACTIV), T::Texto},
    {52, 1, CAMPO_DE(TLineaAsig, EDIFICIO), T::Byte},
    {53, 4, CAMPO_DE(TLineaAsig, NHORAS), T::Texto},
    {57, 29, CAMPO_DE(TLineaAsig, SESI), T::Texto},
    {86, 2, CAMPO_DE(TLineaAsig, NALUM), T::Entero16},
    {88, 1, CAMPO_DE(TLineaAsig, TIPO), T::Byte},
    {90, 2, CAMPO_DE(TLineaAsig, NCON), T::Entero16},
    {92, 2, CAMPO_DE(TLineaAsig, NCONFLEX), T::Entero16},
    {94, 1, CAMPO_DE(TLineaAsig, tipoConexAntiguo), T::Byte},
    {96, 2, CAMPO_DE(TLineaAsig, NIVELCON), T::Entero16},
    {98, 29, CAMPO_DE(TLineaAsig, SESICON), T::Texto},
    {127, 41, CAMPO_DE(TLineaAsig, condiciones), T::Zona},
};

// Like the table for 'K' and 'L' but without ACTIV. The fields from EDIFICIO on lie 12 bytes
// lower, 40 against 52, although ACTIV itself took only 5, so these offsets cannot be worked out
// by adding up field sizes.
constexpr Campo kLineaHJ[] = {
    {0, 4, CAMPO_DE(TLineaAsig, ID), T::Entero32},
    {4, 5, CAMPO_DE(TLineaAsig, ASIG), T::Texto},
    {9, 5, CAMPO_DE(TLineaAsig, GRUP), T::Texto},
    {14, 5, CAMPO_DE(TLineaAsig, PROF), T::Texto},
    {19, 5, CAMPO_DE(TLineaAsig, AULA[0]), T::Texto},
    {40, 1, CAMPO_DE(TLineaAsig, EDIFICIO), T::Byte},
    {41, 4, CAMPO_DE(TLineaAsig, NHORAS), T::Texto},
    {45, 29, CAMPO_DE(TLineaAsig, SESI), T::Texto},
    {74, 2, CAMPO_DE(TLineaAsig, NALUM), T::Entero16},
    {76, 1, CAMPO_DE(TLineaAsig, TIPO), T::Byte},
    {78, 2, CAMPO_DE(TLineaAsig, NCON), T::Entero16},
    {80, 2, CAMPO_DE(TLineaAsig, NCONFLEX), T::Entero16},
    {82, 1, CAMPO_DE(TLineaAsig, tipoConexAntiguo), T::Byte},
    {84, 2, CAMPO_DE(TLineaAsig, NIVELCON), T::Entero16},
    {86, 29, CAMPO_DE(TLineaAsig, SESICON), T::Texto},
    {115, 41, CAMPO_DE(TLineaAsig, condiciones), T::Zona},
};

// ---- teacher-allocation rows ----

constexpr Campo kAsigProfR[] = {
    {0, 4, CAMPO_DE(TAsigProf, ID), T::Entero32},
    {4, 4, CAMPO_DE(TAsigProf, IdAsig), T::Entero32},
    {8, 11, CAMPO_DE(TAsigProf, ASIG), T::Texto},
    {19, 6, CAMPO_DE(TAsigProf, NIVEL), T::Texto},
    {25, 4, CAMPO_DE(TAsigProf, CURSO), T::Texto},
    {32, 4, CAMPO_DE(TAsigProf, IdProfes[0]), T::Entero32, kColumnasAsigProf},
    {72, 11, CAMPO_DE(TAsigProf, PR[0]), T::Texto, kColumnasAsigProf},
    {182, 10, CAMPO_DE(TAsigProf, NGR), T::Crudo},
    {192, 10, CAMPO_DE(TAsigProf, gruposUsados), T::Crudo},
};

// ASIG and the PR codes take 5 bytes here and 11 in the later table. There is room for ten
// identifiers between 24 and 64 and for ten codes between 64 and 114; a kColumnasAsigProf above 10
// would make the fields overlap and fail the compile-time check. NGR and gruposUsados are copied
// as raw bytes, so byte order does not matter to them.
constexpr Campo kAsigProfHN[] = {
    {0, 4, CAMPO_DE(TAsigProf, ID), T::Entero32},
    {4, 4, CAMPO_DE(TAsigProf, IdAsig), T::Entero32},
    {8, 5, CAMPO_DE(TAsigProf, ASIG), T::Texto},
    {13, 6, CAMPO_DE(TAsigProf, NIVEL), T::Texto},
    {19, 4, CAMPO_DE(TAsigProf, CURSO), T::Texto},
    {24, 4, CAMPO_DE(TAsigProf, IdProfes[0]), T::Entero32, kColumnasAsigProf},
    {64, 5, CAMPO_DE(TAsigProf, PR[0]), T::Texto, kColumnasAsigProf},
    {114, 10, CAMPO_DE(TAsigProf, NGR), T::Crudo},
    {124, 10, CAMPO_DE(TAsigProf, gruposUsados), T::Crudo},
};

// ---- department rows ----

constexpr Campo kAsigDepartR[] = {
    {0, 4, CAMPO_DE(TAsigDepart, ID), T::Entero32},
    {4, 1, CAMPO_DE(TAsigDepart, MARCA), T::Byte},
    {5, 43, CAMPO_DE(TAsigDepart, DEPART), T::Texto},
    {48, 4, CAMPO_DE(TAsigDepart, IdAsig), T::Entero32},
    {52, 11, CAMPO_DE(TAsigDepart, ASIG), T::Texto},
    {63, 6, CAMPO_DE(TAsigDepart, NIVEL), T::Texto},
    {69, 4, CAMPO_DE(TAsigDepart, CURSO), T::Texto},
    {73, 4, CAMPO_DE(TAsigDepart, NHORAS), T::Texto},
    {77, 29, CAMPO_DE(TAsigDepart, SESI), T::Texto},
    {106, 1, CAMPO_DE(TAsigDepart, TIPO), T::Byte},
    {108, 4, CAMPO_DE(TAsigDepart, NGRUPOS), T::Entero32},
    {112, 4, CAMPO_DE(TAsigDepart, THORAS), T::Entero32},
    {116, 41, CAMPO_DE(TAsigDepart, GRUPOS), T::Texto},
    {157, 1, CAMPO_DE(TAsigDepart, PROFINDET), T::Byte},
    {160, 4, CAMPO_DE(TAsigDepart, IdProfes[0]), T::Entero32, kColumnasAsigProf},
    {200, 11, CAMPO_DE(TAsigDepart, PR[0]), T::Texto, kColumnasAsigProf},
    {312, 4, CAMPO_DE(TAsigDepart, NGR[0]), T::Entero32, kColumnasAsigProf},
    {352, 21, CAMPO_DE(TAsigDepart, GR[0]), T::Texto, kColumnasAsigProf},
};

// The same members as in the later table, with ASIG and the PR codes in 5 bytes instead of 11. The
// shift is not uniform: NIVEL to TIPO sit 6 bytes lower, but NGRUPOS only 4 (104 against 108),
// because it starts on a multiple of four in both layouts. From NGR on, the shorter codes bring
// the difference to 64. Change an offset only by looking at its own table.
constexpr Campo kAsigDepartLN[] = {
    {0, 4, CAMPO_DE(TAsigDepart, ID), T::Entero32},
    {4, 1, CAMPO_DE(TAsigDepart, MARCA), T::Byte},
    {5, 43, CAMPO_DE(TAsigDepart, DEPART), T::Texto},
    {48, 4, CAMPO_DE(TAsigDepart, IdAsig), T::Entero32},
    {52, 5, CAMPO_DE(TAsigDepart, ASIG), T::Texto},
    {57, 6, CAMPO_DE(TAsigDepart, NIVEL), T::Texto},
    {63, 4, CAMPO_DE(TAsigDepart, CURSO), T::Texto},
    {67, 4, CAMPO_DE(TAsigDepart, NHORAS), T::Texto},
    {71, 29, CAMPO_DE(TAsigDepart, SESI), T::Texto},
    {100, 1, CAMPO_DE(TAsigDepart, TIPO), T::Byte},
    {104, 4, CAMPO_DE(TAsigDepart, NGRUPOS), T::Entero32},
    {108, 4, CAMPO_DE(TAsigDepart, THORAS), T::Entero32},
    {112, 41, CAMPO_DE(TAsigDepart, GRUPOS), T::Texto},
    {153, 1, CAMPO_DE(TAsigDepart, PROFINDET), T::Byte},
    {156, 4, CAMPO_DE(TAsigDepart, IdProfes[0]), T::Entero32, kColumnasAsigProf},
    {196, 5, CAMPO_DE(TAsigDepart, PR[0]), T::Texto, kColumnasAsigProf},
    {248, 4, CAMPO_DE(TAsigDepart, NGR[0]), T::Entero32, kColumnasAsigProf},
    {288, 21, CAMPO_DE(TAsigDepart, GR[0]), T::Texto, kColumnasAsigProf},
};

// ---- connections ----

constexpr Campo kConexion[] = {
    {4, 4, CAMPO_DE(TConexion, COLORFONDO), T::Entero32},
    {8, 4, CAMPO_DE(TConexion, ESTILOFOND), T::Entero32},
    {12, 4, CAMPO_DE(TConexion, COLORFUENT), T::Entero32},
    {16, 4, CAMPO_DE(TConexion, tipo), T::Entero32},
    {24, 4, CAMPO_DE(TConexion, filas), T::Entero32},
    {28, 4, CAMPO_DE(TConexion, columnas), T::Entero32},
};

// Used for each cell of a connection's matrix. Byte 5, after longitud, belongs to no field and is
// written as zero. The last field ends at 24, so a kTamCeldaConex below that would not compile.
constexpr Campo kCeldaConex[] = {
    {0, 4, CAMPO_DE(TCeldaConex, linea), T::Entero32},
    {4, 1, CAMPO_DE(TCeldaConex, longitud), T::Byte},
    {6, 2, CAMPO_DE(TCeldaConex, desplSegmento), T::Entero16},
    {8, 2, CAMPO_DE(TCeldaConex, segmentos), T::Entero16},
    {10, 2, CAMPO_DE(TCeldaConex, desplBloque), T::Entero16},
    {12, 2, CAMPO_DE(TCeldaConex, conexion), T::Entero16},
    {14, 2, CAMPO_DE(TCeldaConex, numBloque), T::Entero16},
    {16, 4, CAMPO_DE(TCeldaConex, posicion), T::Entero32},
    {20, 4, CAMPO_DE(TCeldaConex, sesion), T::Entero32},
};

// ---- sessions ----

constexpr Campo kSesionR[] = {
    {0, 4, CAMPO_DE(TSesion, linea), T::Entero32},
    {4, 4, CAMPO_DE(TSesion, asig), T::Entero32},
    {8, 4, CAMPO_DE(TSesion, grupo), T::Entero32},
    {12, 4, CAMPO_DE(TSesion, profe), T::Entero32},
    {16, 4, CAMPO_DE(TSesion, profeElegido), T::Entero32},
    {20, 4, CAMPO_DE(TSesion, profeElegidoGuardado), T::Entero32},
    {24, 4, CAMPO_DE(TSesion, aula), T::Entero32},
    {28, 4, CAMPO_DE(TSesion, aulaElegida), T::Entero32},
    {32, 4, CAMPO_DE(TSesion, aulaElegidaGuardada), T::Entero32},
    {36, 4, CAMPO_DE(TSesion, grupoReasig), T::Entero32},
    {40, 4, CAMPO_DE(TSesion, profeReasig), T::Entero32},
    {44, 4, CAMPO_DE(TSesion, aulaReasig), T::Entero32},
    {48, 4, CAMPO_DE(TSesion, filaAsigProf), T::Entero32},
    {52, 4, CAMPO_DE(TSesion, siguiente), T::Entero32},
    {56, 1, CAMPO_DE(TSesion, flags), T::Byte},
    {60, 4, CAMPO_DE(TSesion, posicion), T::Entero32},
    {64, 1, CAMPO_DE(TSesion, longitud), T::Byte},
    {68, 4, CAMPO_DE(TSesion, alumnos), T::Entero32},
    {72, 1, CAMPO_DE(TSesion, tipo), T::Byte},
    {74, 2, CAMPO_DE(TSesion, desplBloque), T::Entero16},
    {76, 2, CAMPO_DE(TSesion, desplSegmento), T::Entero16},
    {78, 2, CAMPO_DE(TSesion, segmentos), T::Entero16},
    {80, 2, CAMPO_DE(TSesion, numBloque), T::Entero16},
    {82, 1, CAMPO_DE(TSesion, edificio), T::Byte},
    {84, 2, CAMPO_DE(TSesion, NCON), T::Entero16},
    {86, 2, CAMPO_DE(TSesion, NCONFLEX), T::Entero16},
    {88, 2, CAMPO_DE(TSesion, NIVELCON), T::Entero16},
    {90, 1, CAMPO_DE(TSesion, disgregada), T::Byte},
    {91, 1, CAMPO_DE(TSesion, filaMatriz), T::Byte},
    {92, 1, CAMPO_DE(TSesion, columnaMatriz), T::Byte},
    {96, 4, CAMPO_DE(TSesion, marcaCoincidencia), T::Entero32},
    {100, 1, CAMPO_DE(TSesion, marco), T::Byte},
};

// Versions before 'R' end before the time frame.
constexpr std::span<const Campo> kSesionHQ(kSesionR, std::size(kSesionR) - 1);

// ---- free texts and comments ----

constexpr Campo kTextoLibreR[] = {
    {0, 2, CAMPO_DE(TTextoLibre, posicion), T::Entero16},
    {4, 4, CAMPO_DE(TTextoLibre, profe), T::Entero32},
    {8, 4, CAMPO_DE(TTextoLibre, grupo), T::Entero32},
    {12, 4, CAMPO_DE(TTextoLibre, aula), T::Entero32},
    {16, 26, CAMPO_DE(TTextoLibre, lineas[0]), T::Texto, kLineasTextoLibre},
};

// Teacher, group and room are stored as 5-byte text codes where later versions hold 4-byte
// numbers, so the record is read into a TextoLibreLeido. Position and lines go straight into its
// nested texto, and the codes stay beside it as text. The lines start at 17 here and at 16 in the
// later table.
constexpr Campo kTextoLibreH[] = {
    {0, 2, CAMPO_DE(TextoLibreLeido, texto.posicion), T::Entero16},
    {2, 5, CAMPO_DE(TextoLibreLeido, profe), T::Texto},
    {7, 5, CAMPO_DE(TextoLibreLeido, grupo), T::Texto},
    {12, 5, CAMPO_DE(TextoLibreLeido, aula), T::Texto},
    {17, 26, CAMPO_DE(TextoLibreLeido, texto.lineas[0]), T::Texto, kLineasTextoLibre},
};

// Bytes 1 to 3 belong to no field and are written as zeros. The text occupies 8 to 307, so the
// record needs at least 308 bytes.
constexpr Campo kComentario[] = {
    {0, 1, CAMPO_DE(TComentario, tipo), T::Byte},
    {4, 4, CAMPO_DE(TComentario, entidad), T::Entero32},
    {8, 300, CAMPO_DE(TComentario, texto), T::Texto},
};

// ---- the tables, checked as they are compiled ----

DISPOSICION(kDNomAsigR, kNomAsigR, 136, TNomAsig);
DISPOSICION(kDNomAsigO, kNomAsigO, 124, TNomAsig);
DISPOSICION(kDNomAsigKN, kNomAsigKN, 76, TNomAsig);
// This span leaves out the last entry of kNomAsigKN, and the 4 bytes of ACTIV account for the drop
// from 76 to 72.
DISPOSICION(kDNomAsigHJ, kNomAsigHJ, 72, TNomAsig);
DISPOSICION(kDEntidadR, kEntidadR, 524, TEntidad);
DISPOSICION(kDEntidadKN, kEntidadKN, 440, TEntidad);
// The fields end at 426, yet the size is 432: the six bytes after them carry nothing, but they are
// part of the record and LeeRegistro requires them to be present.
DISPOSICION(kDEntidadHJ, kEntidadHJ, 432, TEntidad);
DISPOSICION(kDLineaR, kLineaR, 520, TLineaAsig);
DISPOSICION(kDLineaMN, kLineaMN, 188, TLineaAsig);
DISPOSICION(kDLineaKL, kLineaKL, 168, TLineaAsig);
DISPOSICION(kDLineaHJ, kLineaHJ, 156, TLineaAsig);
// The last field ends at 202. The two filler bytes must stay in the size, or each row after the
// first would be read from the wrong place.
DISPOSICION(kDAsigProfR, kAsigProfR, 204, TAsigProf);
DISPOSICION(kDAsigProfHN, kAsigProfHN, 136, TAsigProf);
DISPOSICION(kDAsigDepartR, kAsigDepartR, 564, TAsigDepart);
DISPOSICION(kDAsigDepartLN, kAsigDepartLN, 500, TAsigDepart);
DISPOSICION(kDSesionR, kSesionR, 104, TSesion);
// Dropping marco, a single byte at 100, shortens the record by 4 bytes, because the 'R' layout
// follows it with three bytes of filler.
DISPOSICION(kDSesionHQ, kSesionHQ, 100, TSesion);
DISPOSICION(kDTextoLibreR, kTextoLibreR, 148, TTextoLibre);
// The stored size equals that of the later free text, but the record type differs, so the memory
// offsets are checked against TextoLibreLeido.
DISPOSICION(kDTextoLibreH, kTextoLibreH, 148, TextoLibreLeido);
// No entry covers bytes 0 to 3 or 20 to 23 of a connection: they are ignored on reading and
// written as zeros.
DISPOSICION(kDConexion, kConexion, kTamConexion, TConexion);
DISPOSICION(kDCeldaConex, kCeldaConex, kTamCeldaConex, TCeldaConex);
DISPOSICION(kDComentario, kComentario, kTamComentario, TComentario);

// Each row covers the versions whose layouts are all the same.
constexpr FormatoVersion kFormatos[] = {
    {'H', 'H', kDNomAsigHJ, kDEntidadHJ, kDLineaHJ, kDAsigProfHN, nullptr, kDSesionHQ,
     kDTextoLibreH, false, true},
    {'I', 'J', kDNomAsigHJ, kDEntidadHJ, kDLineaHJ, kDAsigProfHN, nullptr, kDSesionHQ,
     kDTextoLibreR, false, false},
    {'K', 'K', kDNomAsigKN, kDEntidadKN, kDLineaKL, kDAsigProfHN, nullptr, kDSesionHQ,
     kDTextoLibreR, true, false},
    {'L', 'L', kDNomAsigKN, kDEntidadKN, kDLineaKL, kDAsigProfHN, &kDAsigDepartLN, kDSesionHQ,
     kDTextoLibreR, true, false},
    {'M', 'N', kDNomAsigKN, kDEntidadKN, kDLineaMN, kDAsigProfHN, &kDAsigDepartLN, kDSesionHQ,
     kDTextoLibreR, true, false},
    {'O', 'O', kDNomAsigO, kDEntidadR, kDLineaR, kDAsigProfR, &kDAsigDepartR, kDSesionHQ,
     kDTextoLibreR, true, false},
    {'P', 'Q', kDNomAsigR, kDEntidadR, kDLineaR, kDAsigProfR, &kDAsigDepartR, kDSesionHQ,
     kDTextoLibreR, true, false},
    {'R', 'R', kDNomAsigR, kDEntidadR, kDLineaR, kDAsigProfR, &kDAsigDepartR, kDSesionR,
     kDTextoLibreR, true, false},
};

// The header as written: the tag, then each integer at its widest after a
// blank, then the blank that ends it.
constexpr std::size_t kAnchoEntero = 11;  // "-2147483648"
// Each value counts 1 + 11 = 12 bytes, so ten values would allow for 120. The tag's length
// includes its NUL, which the file does not store, so the sum is a little generous.
constexpr std::size_t kTamCabeceraMaxima = kLongEtiquetaArchivo + kCamposCabecera * (1 + kAnchoEntero) + 1;
// Groups, teachers and rooms share one record layout and have one comment each, so this total
// serves both terms in TamMaximo. The conversion of the first operand makes the whole sum a
// std::size_t.
constexpr std::size_t kEntidadesMaximas = std::size_t{gMaxGrupos} + gMaxProfes + gMaxAulas;
// A connection's matrix holds rows + 1 chunks of up to the week's columns + 1 cells.
constexpr std::size_t kCeldasMatrizMaxima = std::size_t{gMaxLineasConexion + 1} * (gRanurasMax + 1);

constexpr std::size_t Registros(const Disposicion& d, std::size_t n) { return d.tam * n; }

// Every part of a version's layout at the model's capacities.
constexpr std::size_t TamMaximo(const FormatoVersion& f) {
  // The cell count is a std::size_t, so the whole product is computed in that type; a layout
  // without matrices adds nothing.
  const std::size_t matrices = f.conMatrices ? gMaxConexiones * kCeldasMatrizMaxima * kTamCeldaConex : 0;
  // An upper limit and not an exact size, as each block is taken at its full capacity. The doubled
  // kTamComentarioBloque covers the general and the solution comment that ComponeArchivoHorario
  // writes, and a null department layout adds 0. A block added to the file needs its own term
  // here, or a full model could exceed the limit.
  return kTamCabeceraMaxima + Registros(f.nomAsig, gMaxNomAsig) + Registros(f.entidad, kEntidadesMaximas) +
         Registros(f.linea, gMaxLineas) + Registros(f.asigProf, gMaxAsigProf) +
         (f.asigDepart ? Registros(*f.asigDepart, gMaxAsigDepart) : 0) + kTamConexion * gMaxConexiones + matrices +
         2 * kTamComentarioBloque + Registros(f.sesion, gMaxSesiones) + Registros(f.textoLibre, gMaxTextosLibres) +
         kTamComentario * kEntidadesMaximas;
}

// All the rows are measured, so the result does not rely on the newest layout being the largest
// and takes in a new row by itself.
constexpr std::size_t TamMaximoDeLosFormatos() {
  std::size_t maximo = 0;
  for (const FormatoVersion& f : kFormatos) maximo = std::max(maximo, TamMaximo(f));
  return maximo;
}

}  // namespace

// Computed from constants alone, so the value is in place before any run-time initialisation of
// other globals.
const std::size_t kTamMaximoArchivoHorario = TamMaximoDeLosFormatos();

// A single layout of each of these three serves all the versions, so they stand outside the
// kFormatos rows. The copies make tables of the unnamed namespace usable elsewhere; the spans
// inside them still point to the arrays above.
const Disposicion kDispConexion = kDConexion;
const Disposicion kDispCeldaConex = kDCeldaConex;
const Disposicion kDispComentario = kDComentario;

// The ranges are inclusive and do not overlap, so at most one row matches: 'N' finds the row from
// 'M' to 'N', and 'Q' the one from 'P' to 'Q'. Letters are compared exactly, so 'k' and 'S' both
// give null, and a caller with a letter taken from a file must check for that.
const FormatoVersion* FormatoDe(char version) {
  for (const FormatoVersion& f : kFormatos)
    if (version >= f.desde && version <= f.hasta) return &f;
  return nullptr;
}

// kVersionActual must be covered by a row of kFormatos, since the null for an unknown letter would
// be dereferenced here. Raising the version means adding its row or widening the last range at the
// same time.
const FormatoVersion& FormatoActual() { return *FormatoDe(kVersionActual); }
