// Writing and reading the timetable data file of the current version.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/cadenas.h"
#include "engine/disponibilidad.h"
#include "engine/numerar.h"
#include "engine/preferencias.h"
#include "engine/textoclave.h"
#include "engine/textoslibres.h"
#include "fixtures/cuentas_asigprof.h"
#include "fixtures/protocolo.h"
#include "generation/tablas_generador.h"
#include "platform/ini/inifile.h"
#include "platform/text/literal_cp1252.h"
#include "shell/archivos/formato_horario.h"
#include "shell/config/carga_horario.h"
#include "shell/config/configuracion.h"
#include "soporte_archivo.h"

namespace prueba_archivo {
namespace {

namespace fs = std::filesystem;
using fixtures::Escuela;
using platform::Answer;
using platform::test_support::readRaw;
using platform::test_support::writeRaw;

// ---- small models built by hand ----

void PonLinea(int i, const char* asig = "MAT") {
  // The array index is also the ID stored in the record, and the tests that follow look lines up
  // by that number after a read.
  TLineaAsig& l = gLineas[i];
  l.ID = i;
  CopiaTexto(l.ASIG, asig);
  // The count grows to cover the highest index set and does not shrink, so lines may be set in
  // whatever order and a gap below the count stays a free slot.
  gNumLineas = std::max(gNumLineas, i + 1);
}

// Puts one group, teacher or room at slot i of the array given. cuenta must be the counter that
// belongs to that array. The reference returned points into the model, so callers use it to set
// further fields such as DEPART, cuadro or BANDAH.
TEntidad& PonEntidad(TEntidad* array, int& cuenta, int i, const char* abrev) {
  TEntidad& e = array[i];
  e.ID = i;
  e.N = i + 1;
  CopiaTexto(e.ABREV, abrev);
  cuenta = std::max(cuenta, i + 1);
  return e;
}

// A one-segment ring of line linea in group grupo and room aula.
TSesion& PonSesion(int i, int linea, int grupo, int aula, int posicion) {
  TSesion& s = gSesiones[i];
  s.linea = linea;
  s.grupo = grupo;
  s.aula = aula;
  s.posicion = posicion;
  // A length of 2 covers two neighbouring cells of an occupancy table: a session at position 4
  // takes cells 4 and 5.
  s.longitud = 2;
  // A ring of one session points to itself. A test that wants a ring of two overwrites this link
  // in both sessions, so that the ring still closes.
  s.siguiente = i;
  s.marco = 0;
  // This holds the index of the last session, not a count: sessions 0 to 9 give 9, and the file
  // then carries ten records.
  gUltimaSesion = std::max(gUltimaSesion, i);
  gHaySolucion = 1;
  return s;
}

// Fills one slot directly. It leaves gNumTextosLibres alone and does not tell the text search, so
// a test that searches before reading calls TextosLibresCambiados itself.
void PonTextoLibre(int slot, int posicion, int profe, const char* linea) {
  TTextoLibre& t = gTextosLibres[slot];
  t.posicion = static_cast<std::int16_t>(posicion);
  t.profe = profe;
  CopiaTexto(t.lineas[0], linea);
}

// Gives connection n a matrix of its own. The old pointer is overwritten as it stands, so call it
// on a connection that holds no matrix.
TCeldaConex* NuevaMatriz(int n, int filas, int columnas) {
  TConexion& c = gConexiones[n];
  // The rows are numbered 0 to filas, the last one being the header row, and one cell more follows
  // them. A row is written with one cell past its stored columns, so with 2 rows of 30 columns the
  // header row reaches cell 90, the last of the 91 reserved here.
  const std::size_t celdas = static_cast<std::size_t>(filas + 1) * columnas + 1;
  c.matriz = static_cast<TCeldaConex*>(ReservaMemoriaModelo(celdas * sizeof(TCeldaConex)));
  for (std::size_t i = 0; i < celdas; ++i) IniciaCeldaConex(c.matriz + i);
  c.filas = filas;
  // columnas is the stride in memory: the cell of row r and column c is at r * columnas + c. The
  // file may hold fewer columns than this.
  c.columnas = columnas;
  return c.matriz;
}

// ---- the whole model goes and comes back ----

class IdaYVuelta : public ArchivoTest, public ::testing::WithParamInterface<Escuela> {};

// The bytes and the occupancy are taken from the placed school, the file is written, the model is
// filled with another school, and the read must bring both back. The occupancy is compared apart
// because it is rebuilt from the sessions when reading.
TEST_P(IdaYVuelta, LoLeidoSeReescribeIgualYOcupaLasMismasCeldas) {
  EscuelaColocada(fixtures::EscuelaEntera(GetParam()));
  gMacrosPref = 1;  // the example schools have conditions
  PonTextoLibre(0, 3, 1, "Guardia");
  // Slot 4 leaves a gap after slot 0 on purpose: after the read this text is expected in slot 1,
  // since the used texts come back packed from the first slot.
  PonTextoLibre(4, 7, 2, platform::cp1252("Reunión"));
  CopiaTexto(gComentarioEntidad, "Tutor de 1A");
  // GuardaComentario takes its text from gComentarioEntidad, so the text has to be put there
  // before this call.
  GuardaComentario(gGrupos, 0);
  CopiaTexto(gComentarioGeneral, "Horario de prueba");
  CopiaTexto(gComentarioSolucion, platform::cp1252("Primera solución"));
  const std::string esperado = ComponeArchivoHorario();
  const std::vector<std::int32_t> ocupacion = Ocupacion();
  const std::string ruta = Ruta("escuela.dat");
  ASSERT_EQ(SalvarArchivoHorario(ruta.c_str()), 1);
  // The file on disk must equal the composed bytes before anything is read. Without this stop, a
  // fault in writing would show up below as one in reading.
  ASSERT_EQ(Diferencia(readRaw(ruta), esperado), "");

  fixtures::LlenaEscuela(Escuela::Grande);  // something else in memory
  ASSERT_EQ(Leer(ruta.c_str()), 1);

  EXPECT_EQ(Diferencia(ComponeArchivoHorario(), esperado), "");
  EXPECT_EQ(CeldaDistinta(Ocupacion(), ocupacion), -1);
  // The first slot past each count must be free, or records of the school that was in memory
  // before would remain behind the ones just read.
  EXPECT_EQ(gGrupos[gNumGrupos].ID, kVacio);  // nothing of the school read over
  EXPECT_EQ(gLineas[gNumLineas].ID, kVacio);
  EXPECT_STREQ(gArchivoActual, ruta.c_str());
  EXPECT_EQ(gCarpetaDatos, carpeta_.path().native());
  EXPECT_STREQ(gEtiquetaArchivo, "PALVEX-VR.00E");
  EXPECT_EQ(gHorarioCargado, 1);
  EXPECT_EQ(gHaySolucion, 1);
  EXPECT_EQ(gSolucionModificada, 0);
  EXPECT_EQ(gDatosModificados, 0);
  EXPECT_EQ(gSesionesAlDia, 0);
  EXPECT_EQ(gNumTextosLibres, 2);
  EXPECT_STREQ(gTextosLibres[1].lineas[0], platform::cp1252("Reunión"));
  EXPECT_TRUE(Mensajes().empty());
  // One read hands the list of texts over once, in slot order and without the gap.
  ASSERT_EQ(filas_.textos.size(), 1u);
  EXPECT_EQ(filas_.textos[0], (std::vector<std::string>{"Guardia", platform::cp1252("Reunión")}));
}

// The value of Escuela is the index into the table, so the names must keep the order of the enum,
// and a new school needs its name here. GoogleTest accepts only letters, digits and underscores in
// these names, hence no accents.
std::string NombreCaso(const ::testing::TestParamInfo<Escuela>& info) {
  constexpr const char* kNombres[] = {"Pequena", "Mediana", "Grande", "Anillos"};
  return kNombres[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Escuelas, IdaYVuelta,
                         ::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande,
                                           Escuela::Anillos),
                         NombreCaso);

// Each school with no session list, with its sessions unplaced and placed:
// written, read, written, read and written again, the second and third
// files are the same bytes and the occupancy comes back the same. Once the
// keys are resolved (a session list exists) reading derives nothing new, so
// the first file is the model and the second the same bytes; before, reading
// resolves the rooms of the lines again and raises the options they need.
enum class Estado { SinSesiones, SinColocar, Colocada };

// Runs each school in each of the three states. Prepara leaves the model ready, and GuardaYLee
// makes one round through the disk.
class TresVueltas : public ArchivoTest,
                    public ::testing::WithParamInterface<std::tuple<Escuela, Estado>> {
 protected:
  // It returns void because the ASSERT macros need it. A failed ASSERT ends Prepara itself and not
  // the test body that called it.
  void Prepara(Escuela escuela, Estado estado) {
    fixtures::LlenaEscuela(escuela);
    // The two conditions build on each other: Colocada first gets its session list here and then
    // has its rings placed, while SinColocar stops after the list.
    if (estado != Estado::SinSesiones) {
      ASSERT_TRUE(fixtures::ConstruyeSesiones());
    }
    if (estado == Estado::Colocada) {
      ASSERT_GT(ColocaAnillos(), 0);
    }
    gMacrosPref = 1;  // the example schools have conditions
    // Slot 2 and teacher 0 give the file a text that has to move to slot 0 when it is read, so the
    // packing is part of what the rounds check.
    PonTextoLibre(2, 5, 0, "Guardia");
    CopiaTexto(gComentarioEntidad, "Tutora");
    GuardaComentario(gProfes, 1);
  }

  // Saves the model at nombre and reads it back; the bytes saved.
  std::string GuardaYLee(const std::string& nombre) {
    // EXPECT is used here and not ASSERT, since a function that returns a string cannot use the
    // fatal macros. The bytes come from the disk after the read, so they also show that reading
    // left the file alone.
    const std::string ruta = Ruta(nombre);
    EXPECT_EQ(SalvarArchivoHorario(ruta.c_str()), 1) << nombre;
    EXPECT_EQ(Leer(ruta.c_str()), 1) << nombre;
    return readRaw(ruta);
  }
};

// Five byte strings are compared: the model before saving, the first file, the model as read, and
// the second and third files. First must equal model, second must equal the model as read, and
// third must equal second, so one read is enough to reach a fixed point.
TEST_P(TresVueltas, ElSegundoYElTerceroSonIgualesYElModeloVuelveEntero) {
  const auto [escuela, estado] = GetParam();
  Prepara(fixtures::EscuelaEntera(escuela), estado);
  const std::string modelo = ComponeArchivoHorario();
  const std::vector<std::int32_t> ocupacion = Ocupacion();

  const std::string primero = GuardaYLee("uno.dat");
  const std::string leido = ComponeArchivoHorario();
  const std::string segundo = GuardaYLee("dos.dat");
  // The second read changes nothing: what is in memory after it composes to the very file it came
  // from.
  EXPECT_EQ(Diferencia(ComponeArchivoHorario(), segundo), "");
  ASSERT_EQ(SalvarArchivoHorario(Ruta("tres.dat").c_str()), 1);
  const std::string tercero = readRaw(Ruta("tres.dat"));

  EXPECT_EQ(Diferencia(primero, modelo), "");
  EXPECT_EQ(Diferencia(segundo, leido), "");
  EXPECT_EQ(Diferencia(tercero, segundo), "");
  EXPECT_EQ(CeldaDistinta(Ocupacion(), ocupacion), -1);
  // Without a session list the first read may resolve rooms and raise options, so the second file
  // may differ from the first. With one, both must be the same bytes.
  if (estado != Estado::SinSesiones) {
    EXPECT_EQ(Diferencia(segundo, primero), "");
  }
  EXPECT_TRUE(Mensajes().empty());
}

// Joins the two names, as in PequenaSinSesiones. Both tables are indexed by enum value, so they
// must follow the order of Escuela and of Estado.
std::string NombreVueltas(const ::testing::TestParamInfo<std::tuple<Escuela, Estado>>& info) {
  constexpr const char* kEscuelas[] = {"Pequena", "Mediana", "Grande", "Anillos"};
  constexpr const char* kEstados[] = {"SinSesiones", "SinColocar", "Colocada"};
  return std::string(kEscuelas[static_cast<int>(std::get<0>(info.param))]) +
         kEstados[static_cast<int>(std::get<1>(info.param))];
}

// Four schools by three states make twelve cases.
INSTANTIATE_TEST_SUITE_P(
    Escuelas, TresVueltas,
    ::testing::Combine(::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande,
                                         Escuela::Anillos),
                       ::testing::Values(Estado::SinSesiones, Estado::SinColocar, Estado::Colocada)),
    NombreVueltas);

TEST_F(ArchivoTest, LaCabeceraLlevaLasTreintaCifrasEnSuOrden) {
  // The two arrays run in step: valores[k] goes to *globales[k], and their order is that of the
  // first nine integers of the header. The values differ from one another, so two swapped counts
  // would show.
  const int valores[] = {6, 8, 2, 3, 4, 5, 7, 1, 9};
  int* const globales[] = {&gNumDias, &gHorasDia, &gNumNomAsig, &gNumGrupos, &gNumProfes,
                           &gNumAulas, &gNumLineas, &gNumAsigProf, &gUltimaSesion};
  for (std::size_t k = 0; k < std::size(valores); ++k) *globales[k] = valores[k];
  // Two used texts make the tenth integer 2. It is counted from the slots, as nothing here sets a
  // counter.
  PonTextoLibre(0, 1, 0, "a");
  PonTextoLibre(1, 2, 0, "b");
  // The six cuts become 11 to 16, which are also their places in the header: integers 11 to 16.
  for (int k = 0; k < 6; ++k) gCortes[k] = 11 + k;
  gMaxHorasDia = 5;
  gMinHorasDia = 2;
  gMediasHoras = 1;
  gIniciosMediaHora = 21;
  gVistaPrGrAs = 22;
  gProfIndet = gAulaIndet = 1;
  gConexFlex = 0;
  gMacrosPref = gNoNuevosNomasgProfGrupAula = 1;
  gNumAsigDepart = 3;
  gAulasAlter = 0;
  gDosMarcos = 1;
  // After the six cuts come the largest and smallest hours of a day (5, 2), then 1, 21 and 22 as
  // integers 19 to 21. The number of department rows, 3, is integer 27, the two-frames option is
  // integer 29, and the last is the general wish, 0 here. A blank follows the last integer too.
  const std::string cabecera =
      "PALVEX-VR.00E 6 8 2 3 4 5 7 1 9 2 11 12 13 14 15 16 5 2 1 21 22 1 1 0 1 1 3 0 1 0 ";
  const std::string archivo = ComponeArchivoHorario();
  EXPECT_EQ(archivo.substr(0, cabecera.size()), cabecera);
  // The end worked out from the header's counts must be the end of the file, so the body holds as
  // many records as the header promises and nothing after them.
  EXPECT_EQ(PartesDe(archivo).fin, archivo.size());
}

// ---- the wishes on the shape of the week, in the spare room of the records ----

constexpr std::size_t kRepartoLinea = 161, kMarcaLinea = 167, kRepartoAsig = 118, kReservadoEntidad = 520;

// Weights and wishes have no field of their own in the records, so the test looks at the exact
// bytes: a line's weight at offset 161 with its mark 'D' at 167, a subject's at 118 and 119, a
// teacher's wish at 520, and the general wish as integer 30 of the header.
TEST_F(ArchivoTest, LosDeseosVanEnElSitioLibreYVuelvenAlLeer) {
  EscuelaColocada(Escuela::Pequena);
  PonPesoRepartoDias(gLineas[2], 70);
  PonPesoRepartoDias(gNomAsig[1], 40);
  const DeseoHuecos propio{3, 1, 0, true}, general{4, 2, 25};
  PonDeseoHuecosPropio(1, propio);
  gDeseoHuecosGeneral = CodificaDeseoHuecos(general);
  const std::string ruta = Ruta("deseos.dat");
  ASSERT_EQ(SalvarArchivoHorario(ruta.c_str()), 1);

  const std::string d = readRaw(ruta);
  const Partes p = PartesDe(d);
  EXPECT_EQ(p.Campo(30), CodificaDeseoHuecos(general));
  EXPECT_EQ(d.substr(p.lineas + 2 * kLinea + kRepartoLinea, 1), "F");  // 70
  EXPECT_EQ(d.substr(p.lineas + 2 * kLinea + kMarcaLinea, 1), "D");
  EXPECT_EQ(d.substr(p.nomAsig + kNomAsig + kRepartoAsig, 2), "(D");  // 40
  EXPECT_EQ(I32(d, p.profes + kEntidad + kReservadoEntidad), CodificaDeseoHuecos(propio));
  // The other lines must keep a zero in that byte: a wish on one line may not leak into its
  // neighbours.
  for (int i = 0; i < p.Campo(7); ++i) {
    if (i == 2) continue;
    EXPECT_EQ(d.substr(p.lineas + i * kLinea + kRepartoLinea, 1), std::string(1, '\0')) << i;
  }

  fixtures::LlenaEscuela(Escuela::Grande);  // something else in memory
  // Cleared by hand, so that the general wish checked below can have come from the file and from
  // nowhere else.
  gDeseoHuecosGeneral = 0;
  ASSERT_EQ(Leer(ruta.c_str()), 1);
  EXPECT_EQ(PesoRepartoDias(gLineas[2]), 70);
  EXPECT_EQ(PesoRepartoDias(gLineas[1]), 0);
  EXPECT_EQ(PesoRepartoDias(gNomAsig[1]), 40);
  EXPECT_EQ(PesoRepartoDias(gNomAsig[0]), 0);
  // Teacher 1 has a wish of its own, {3, 1, 0, true}. Teacher 0 has none, so asking for its wish
  // gives the general one, {4, 2, 25}.
  EXPECT_EQ(DeseoHuecosDe(1), propio);
  EXPECT_EQ(DeseoHuecosDe(0), general);
  EXPECT_EQ(Diferencia(ComponeArchivoHorario(), d), "");
}

// Other programs may leave anything in the spare bytes and in the last
// header value: none of it is a wish, and none of it is written back.
TEST_F(ArchivoTest, LoQueOtrosDejanEnElSitioLibreNoEsUnDeseo) {
  // The clean file gives both the offsets and the expected result. The damage is done on a copy,
  // so the final comparison shows which of the strange bytes were dropped.
  const std::string limpio = EscuelaColocada(Escuela::Pequena);
  const Partes p = PartesDe(limpio);
  std::string d = limpio;
  d[p.lineas + kRepartoLinea] = 70;                      // a weight without its mark
  d[p.lineas + kLinea + kMarcaLinea] = 'D';              // a mark without a weight
  // The mark is present here, so it is the value itself that must be turned down: 200 is read as
  // no weight.
  d[p.nomAsig + kRepartoAsig] = '\xC8';                  // 200, marked
  d[p.nomAsig + kRepartoAsig + 1] = 'D';
  PonI32(d, p.profes + kReservadoEntidad, 0x00320302);   // no tag
  ASSERT_EQ(d.substr(p.cabecera - 3, 3), " 0 ");          // the spare value ends the header
  // This edit has to come last. It puts five characters in the place of one, so the file grows by
  // four bytes and the offsets in p no longer fit the parts after the header.
  d.replace(p.cabecera - 2, 1, "12345");
  ASSERT_EQ(LeeBytes(d), 1);
  EXPECT_EQ(gDeseoHuecosGeneral, 0);
  EXPECT_EQ(DeseoHuecosDe(0), DeseoHuecos{});
  EXPECT_EQ(PesoRepartoDias(gLineas[0]), 0);
  EXPECT_EQ(PesoRepartoDias(gLineas[1]), 0);
  EXPECT_EQ(PesoRepartoDias(gNomAsig[0]), 0);
  // Of the strange values, the teacher's word is the one carried through a round, though it counts
  // as no wish. The spare bytes of lines and subjects and the last header integer return to their
  // clean state.
  std::string esperado = limpio;  // the teacher's reserved word is kept as it was
  PonI32(esperado, p.profes + kReservadoEntidad, 0x00320302);
  EXPECT_EQ(Diferencia(ComponeArchivoHorario(), esperado), "");
}

TEST_F(ArchivoTest, SinTextosLibresNoGuardaNinguno) {
  const std::string archivo = ComponeArchivoHorario();
  const Partes p = PartesDe(archivo);
  EXPECT_EQ(p.Campo(10), 0);
  // With a count of zero the part for the texts has no length, so the comments start where the
  // texts would.
  EXPECT_EQ(p.comentarios, p.textos);
}

TEST_F(ArchivoTest, LosTextosQueQuedanVuelvenDesdeElPrimerHueco) {
  PonTextoLibre(2, 5, 0, "uno");
  PonTextoLibre(7, 9, 0, "dos");
  // Slot 2999 is the last one, as the model takes up to 3000 texts. It shows that the search for
  // used slots runs to the end of the table.
  PonTextoLibre(2999, 11, 0, "tres");
  ASSERT_EQ(SalvarArchivoHorario(Ruta("t.dat").c_str()), 1);
  // The test helper sets no count, so this 3 comes from the save, which counted the used slots.
  // The texts themselves are still in slots 2, 7 and 2999 until the file is read.
  EXPECT_EQ(gNumTextosLibres, 3);
  ASSERT_EQ(Leer(Ruta("t.dat").c_str()), 1);
  const char* esperados[] = {"uno", "dos", "tres"};
  for (int k = 0; k < 3; ++k) EXPECT_STREQ(gTextosLibres[k].lineas[0], esperados[k]) << k;
  // The slots behind the three texts must be free, both the next one and the last, or a text would
  // be there twice after the read.
  EXPECT_EQ(gTextosLibres[3].posicion, kSinPosicion);
  EXPECT_EQ(gTextosLibres[2999].posicion, kSinPosicion);
}

// The search for a cell's text answers from the file read, not from the
// texts in memory before it.
TEST_F(ArchivoTest, LaBusquedaDeTextosSigueAlArchivoLeido) {
  PonEntidad(gProfes, gNumProfes, 0, "ANA");
  PonEntidad(gProfes, gNumProfes, 1, "LUIS");
  PonTextoLibre(7, 9, 0, "del archivo");
  ASSERT_EQ(SalvarArchivoHorario(Ruta("b.dat").c_str()), 1);
  VaciaSesiones(1);
  PonTextoLibre(0, 11, 1, "en memoria");
  TextosLibresCambiados();
  // This search must find the text in memory before the read, so that an answer kept from it would
  // be noticed afterwards. The result is the slot of the text, or -1 when the cell has none.
  ASSERT_EQ(BuscaTextoLibreEn(11, gProfes, 1), 0);

  ASSERT_EQ(Leer(Ruta("b.dat").c_str()), 1);

  // The text was saved from slot 7 and is found in slot 0, where the read put it.
  EXPECT_EQ(BuscaTextoLibreEn(9, gProfes, 0), 0);
  EXPECT_EQ(BuscaTextoLibreEn(11, gProfes, 1), -1);
}

TEST_F(ArchivoTest, SoloLasMarcasFijadaYMarcadaSeGuardan) {
  // With the eight bits up, the two lowest are kept: 0xFF becomes 3, in the model as soon as it is
  // saved and in the record at offset 56.
  PonSesion(0, 0, kVacio, kVacio, 0).flags = 0xFF;
  ASSERT_EQ(SalvarArchivoHorario(Ruta("f.dat").c_str()), 1);
  EXPECT_EQ(gSesiones[0].flags, 3);  // the search's marks go in memory too
  const std::string archivo = readRaw(Ruta("f.dat"));
  EXPECT_EQ(archivo.at(PartesDe(archivo).sesiones + 56), 3);
}

// ---- saving ----

TEST_F(ArchivoTest, AnonimoPreguntaAntesDeGuardar) {
  // The name is compared without regard to case, and the question comes before anything is
  // written: No must give 0 and leave no file, Yes must give 1 and a file.
  struct Caso {
    const char* nombre;
    Answer respuesta;
    int resultado;
  } casos[] = {
      {"anonimo.dat", Answer::No, 0},
      {"ANONIMO.DAT", Answer::No, 0},
      {"anonimo.dat", Answer::Yes, 1},
  };
  std::strcpy(gNombreArchivo, "ANONIMO");
  for (const Caso& c : casos) {
    ui_.clear();
    // A file left by an earlier case would make the check of existence meaningless, so the target
    // goes first.
    fs::remove(carpeta_ / c.nombre);
    ui_.queueAnswer(c.respuesta);
    EXPECT_EQ(SalvarArchivoHorario(Ruta(c.nombre).c_str()), c.resultado) << c.nombre;
    EXPECT_EQ(fs::exists(carpeta_ / c.nombre), c.resultado == 1) << c.nombre;
    const auto cajas = ui_.messages();
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_EQ(cajas[0].text, platform::cp1252("Es recomendable guardar el archivo con un nombre distinto de ANONIMO. ¿Salvar?"));
    EXPECT_EQ(cajas[0].caption, gTituloAdvertencia);
    EXPECT_EQ(cajas[0].icon, platform::Icon::Question);
    EXPECT_EQ(cajas[0].buttons, platform::Buttons::YesNo);
  }
  // The whole name has to match. One that merely begins with it is saved although no answer has
  // been queued.
  EXPECT_EQ(SalvarArchivoHorario(Ruta("anonimo2.dat").c_str()), 1);
}

TEST_F(ArchivoTest, SoloGuardarElArchivoAbiertoBajaLasBanderas) {
  std::strcpy(gArchivoActual, Ruta("abierto.dat").c_str());
  // The first flag is for the data and the second for the solution; both are raised so that a save
  // that lowers either can be seen.
  gEstadoDocumento.RestauraModificados(true, true);
  ASSERT_EQ(SalvarArchivoHorario(Ruta("copia.dat").c_str()), 1);
  EXPECT_EQ(gDatosModificados, 1);
  EXPECT_EQ(gSolucionModificada, 1);
  EXPECT_STREQ(gArchivoActual, Ruta("abierto.dat").c_str());
  // Without an argument the save goes to gArchivoActual. That is the open file, so here both flags
  // come down, which saving a copy did not do.
  ASSERT_EQ(SalvarArchivoHorario(), 1);
  EXPECT_TRUE(fs::exists(carpeta_ / "abierto.dat"));
  EXPECT_EQ(gDatosModificados, 0);
  EXPECT_EQ(gSolucionModificada, 0);
}

// The three paths fail in different ways: a missing folder, a file used as a folder, and an empty
// name. For the empty one the message ends after its line break, with neither a name nor a reason.
TEST_F(ArchivoTest, UnaEscrituraFallidaSeAvisaYConservaLasBanderasYElArchivo) {
  const std::string antiguo = "contenido anterior";
  writeRaw(carpeta_ / "solo.dat", antiguo);
  struct Caso {
    std::string ruta;
    std::string motivo;  // after the file's name
  } casos[] = {
      {Ruta("no/existe/x.dat"), "\nLa carpeta no existe."},
      {Ruta("solo.dat/x.dat"), "\nUna parte de la ruta no es una carpeta."},
      {"", ""},
  };
  for (const Caso& c : casos) {
    ui_.clear();
    std::strcpy(gArchivoActual, c.ruta.c_str());
    // Raised again in each round, so that every failure is shown to keep both flags by itself.
    gEstadoDocumento.RestauraModificados(true, true);
    EXPECT_EQ(SalvarArchivoHorario(), 0) << c.ruta;
    EXPECT_EQ(Mensajes(),
              std::vector<std::string>{"No se ha podido salvar el horario en el archivo:\n" + c.ruta + c.motivo});
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(ui_.messages()[0].caption, gTituloAtencion);
    EXPECT_EQ(gDatosModificados, 1);
    EXPECT_EQ(gSolucionModificada, 1);
  }
  EXPECT_EQ(readRaw(carpeta_ / "solo.dat"), antiguo);
  // One entry in the folder means that a failed save leaves no half-written or temporary file
  // beside the old one.
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta_.path()), fs::directory_iterator()), 1);
}

TEST_F(ArchivoTest, ElNombreSeBuscaSinDistinguirMayusculas) {
  PonLinea(0);
  ASSERT_EQ(SalvarArchivoHorario(Ruta("Escuela.dat").c_str()), 1);
  // The second save finds Escuela.dat under another spelling and writes to it. The folder keeps
  // one entry, with the spelling it had first.
  ASSERT_EQ(SalvarArchivoHorario(Ruta("ESCUELA.DAT").c_str()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta_.path()), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::exists(carpeta_ / "Escuela.dat"));
  ASSERT_EQ(Leer(Ruta("escuela.DAT").c_str()), 1);
  EXPECT_EQ(gNumLineas, 1);
}

TEST_F(ArchivoTest, GuardarYLeerMuestranElTrabajoYLoQuitanAlAcabar) {
  PonLinea(0);
  PonSesion(0, 0, kVacio, kVacio, 0);
  ASSERT_EQ(SalvarArchivoHorario(Ruta("e.dat").c_str()), 1);
  ASSERT_EQ(Leer(Ruta("e.dat").c_str()), 1);
  using K = platform::RecordingUi::Event::Kind;
  std::vector<std::string> estados;
  // Counts the busy cursors still open: +1 when one is set and -1 when it is taken back. It may
  // not fall below zero, and must end at zero or the window would stay busy.
  int reloj = 0;
  for (const auto& e : ui_.events()) {
    if (e.kind == K::Status) estados.push_back(e.text);
    if (e.kind == K::Cursor) reloj += e.busy ? 1 : -1;
    EXPECT_GE(reloj, 0);
  }
  EXPECT_EQ(reloj, 0);
  const std::string trabajando = " - Trabajando . . .: " + Ruta("e.dat");
  // The save and the read each show the path and then clear the line, hence two pairs in this
  // order.
  EXPECT_EQ(estados, (std::vector<std::string>{trabajando, "", trabajando, ""}));
  ASSERT_FALSE(ui_.events().empty());
  // The cursor is the last thing given back, after the status line has been cleared.
  EXPECT_EQ(ui_.events().back().kind, K::Cursor);
}

// ---- connections ----

TEST_F(ArchivoTest, UnaMatrizSinLineasSeGuardaConUnaColumnaYVuelveEntera) {
  // The matrix has the full width of 30 columns, but none of its cells names a line. The count
  // stored at offset 28 of the connection then falls to 1, not to 0, which would mean that there
  // are no cells.
  NuevaMatriz(3, 2, gNumDias * gHorasDia);
  const std::string archivo = ComponeArchivoHorario();
  const Partes p = PartesDe(archivo);
  EXPECT_EQ(I32(archivo, p.conexiones + 3 * kConexion + 28), 1);
  // Three rows, the two of the connection and the header row, with two cells each: the one stored
  // column and the cell that follows it.
  EXPECT_EQ(p.comentarioGeneral - p.matrices, 3 * 2 * kCelda);
  EXPECT_EQ(gConexiones[3].columnas, 30);  // memory keeps its stride
  ASSERT_EQ(LeeBytes(archivo), 1);
  EXPECT_EQ(gConexiones[3].filas, 2);
  EXPECT_EQ(gConexiones[3].columnas, 30);
  // Row 2 is the header row and column 29 the last of the week. The file did not hold this cell,
  // so the read has to supply it empty.
  ASSERT_NE(DameCeldaConex(3, 2, 29), nullptr);
  EXPECT_EQ(DameCeldaConex(3, 2, 29)->linea, kVacio);
}

// The stored width is the last used column plus one, limited to days by hours: 7 gives 8, 29 gives
// 30, and 20 gives 15 once the day has 3 hours, since 5 * 3 = 15.
TEST_F(ArchivoTest, LasColumnasGuardadasLleganHastaLaUltimaUsadaYNoPasanDeLaSemana) {
  struct Caso {
    int columnaUsada;
    int horasAlGuardar;
    int guardadas;
    bool seReescribeIgual;
  } casos[] = {
      {7, 6, 8, true},     // cut after the last used column
      {29, 6, 30, true},   // the whole week, the extra cell is the next row's first
      {20, 3, 15, false},  // the hours were cut after the matrix was built
  };
  for (const Caso& c : casos) {
    VaciaTodo();
    TCeldaConex* m = NuevaMatriz(5, 2, 30);
    m[1 * 30 + c.columnaUsada].linea = 4;
    m[1 * 30 + c.columnaUsada].longitud = 2;
    m[2 * 30 + 0].longitud = 1;  // header row, block number
    // Set after the matrix was built with 30 columns, so in the last case the stride in memory and
    // the week no longer agree.
    gHorasDia = c.horasAlGuardar;
    const std::string archivo = ComponeArchivoHorario();
    const Partes p = PartesDe(archivo);
    EXPECT_EQ(I32(archivo, p.conexiones + 5 * kConexion + 28), c.guardadas) << c.columnaUsada;
    ASSERT_EQ(LeeBytes(archivo), 1) << c.columnaUsada;
    // After the read the stride is that of the week, 5 days by the hours, whatever number of
    // columns the file held.
    EXPECT_EQ(gConexiones[5].columnas, 5 * c.horasAlGuardar);
    EXPECT_EQ(DameCeldaConex(5, 2, 0)->longitud, 1);
    // In the last case column 20 lies past the 15 that remain, so its cell is gone and there is
    // nothing to look at.
    if (c.columnaUsada < gConexiones[5].columnas) {
      EXPECT_EQ(DameCeldaConex(5, 1, c.columnaUsada)->linea, 4);
    }
    if (c.seReescribeIgual) {
      EXPECT_EQ(Diferencia(ComponeArchivoHorario(), archivo), "") << c.columnaUsada;
    }
  }
}

TEST_F(ArchivoTest, FilasSinMatrizNoPrometenCeldas) {
  // The connection announces rows and columns but has no matrix. It must be stored with 0 columns,
  // so that a reader does not expect cells; the row count is kept.
  gConexiones[8].filas = 3;
  gConexiones[8].columnas = 30;
  const std::string archivo = ComponeArchivoHorario();
  const Partes p = PartesDe(archivo);
  EXPECT_EQ(I32(archivo, p.conexiones + 8 * kConexion + 28), 0);
  EXPECT_EQ(p.comentarioGeneral, p.matrices);
  ASSERT_EQ(LeeBytes(archivo), 1);
  EXPECT_EQ(gConexiones[8].filas, 3);
  EXPECT_EQ(gConexiones[8].matriz, nullptr);
}

// ---- what reading rebuilds ----

TEST_F(ArchivoTest, UnaSesionFueraDeLaRejillaVuelveSinColocar) {
  PonEntidad(gGrupos, gNumGrupos, 0, "1A");
  PonLinea(0);
  // The grid has two half hours for each of 5 days by 6 hours, so its positions run from 0 to 59
  // and 60 is the first one outside.
  PonSesion(0, 0, 0, kVacio, 2 * 5 * 6);
  PonSesion(1, 0, 0, kVacio, -7);
  PonSesion(2, 0, 0, kVacio, 4);
  ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
  EXPECT_EQ(gSesiones[0].posicion, kSinPosicion);
  EXPECT_EQ(gSesiones[1].posicion, kSinPosicion);
  EXPECT_EQ(gSesiones[2].posicion, 4);
  const std::int32_t* celdas = gGrupos[0].ocupacion;
  // Occupancy cells hold the index of the session that takes them. Session 2 fills two cells with
  // its number, and sessions 0 and 1, now unplaced, fill none.
  EXPECT_EQ(std::count(celdas, celdas + kCeldasPersona, 2), 2);
  EXPECT_EQ(std::count(celdas, celdas + kCeldasPersona, kSinPosicion), kCeldasPersona - 2);
}

TEST_F(ArchivoTest, CadaProfesorTieneDepartamentoYElDestinoLosRecibe) {
  const char* departs[] = {"", "   ", " Lengua ", "Ciencias"};
  for (int p = 0; p < 4; ++p)
    CopiaTexto(PonEntidad(gProfes, gNumProfes, p, "P").DEPART(), kLongNombre, departs[p]);
  // A free slot gives no entry in the list, which is why three names are expected from a count of
  // four.
  gProfes[3].ID = kVacio;  // a free slot below the count
  ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
  EXPECT_STREQ(gProfes[0].DEPART(), "-");
  EXPECT_STREQ(gProfes[1].DEPART(), "-");
  // The record keeps its blanks as typed; the list handed over has them trimmed. A name that is
  // empty or blank becomes "-" in both.
  EXPECT_STREQ(gProfes[2].DEPART(), " Lengua ");
  ASSERT_EQ(filas_.departamentos.size(), 1u);
  EXPECT_EQ(filas_.departamentos[0], (std::vector<std::string>{"-", "-", "Lengua"}));

  // An empty model still delivers a list, so that the names of the school before do not stay in
  // the table.
  VaciaTodo();
  ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
  ASSERT_EQ(filas_.departamentos.size(), 2u);
  EXPECT_TRUE(filas_.departamentos[1].empty());  // the table side adds its "-" row
}

// Two sessions in one room cell: members of one ring share a layer; another
// ring needs a free layer within the room's capacity at that cell.
TEST_F(ArchivoTest, LasCapasDelAulaSeReparten) {
  // codigoAula is the room's code at the cells used: '.' admits one ring, '2' two, and '0' none.
  // Sharing a ring lets both sessions in even where one is the limit, because they use the same
  // layer.
  struct Caso {
    const char* nombre;
    bool mismoAnillo;
    char codigoAula;
    bool segundaColocada;
    int capasUsadas;
  } casos[] = {
      {"un anillo", true, '.', true, 1},
      {"aula de una", false, '.', false, 1},
      {"aula de dos", false, '2', true, 2},
      {"aula cerrada", false, '0', false, 0},
  };
  for (const Caso& c : casos) {
    VaciaTodo();
    PonEntidad(gGrupos, gNumGrupos, 0, "1A");
    PonEntidad(gGrupos, gNumGrupos, 1, "1B");
    // Four cells are enough: both sessions start at position 2 and have length 2, so they need the
    // code at cells 2 and 3.
    std::fill_n(PonEntidad(gAulas, gNumAulas, 0, "A1").cuadro, 4, c.codigoAula);
    PonLinea(0);
    PonLinea(1);
    PonSesion(0, 0, 0, 0, 2);
    PonSesion(1, 1, 1, 0, 2);
    if (c.mismoAnillo) {
      // Each session points to the other, which joins the two rings of one into a closed ring of
      // two.
      gSesiones[0].siguiente = 1;
      gSesiones[1].siguiente = 0;
    }
    ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1) << c.nombre;
    // Session 0 comes first and finds the room empty, so nothing but a closed room keeps it out.
    // Session 1 depends on the layers left.
    EXPECT_EQ(gSesiones[0].posicion >= 0, c.codigoAula != '0') << c.nombre;
    EXPECT_EQ(gSesiones[1].posicion >= 0, c.segundaColocada) << c.nombre;
    int capas = 0;
    // Layers lie one after another, gRanurasMax cells each, so position 2 of layer k is at k *
    // gRanurasMax + 2.
    for (int k = 0; k < kCapasAula; ++k) capas += gAulas[0].ocupacion[k * gRanurasMax + 2] != kSinPosicion;
    EXPECT_EQ(capas, c.capasUsadas) << c.nombre;
  }
}

// With two time frames that do not meet at a row, each frame takes the room
// up to its capacity on its own.
TEST_F(ArchivoTest, ConDosMarcosQueNoCoincidenCadaMarcoUsaElAula) {
  for (const bool coinciden : {false, true}) {
    VaciaTodo();
    gDosMarcos = 1;
    std::memset(gSolapeMarcos, 0, sizeof gSolapeMarcos);
    // The table is indexed by both frames and both rows, so the same meeting is written in the two
    // orders. One shared row at the start of the sessions is enough to make them clash.
    gSolapeMarcos[0][1][2][2] = gSolapeMarcos[1][0][2][2] = coinciden;
    PonEntidad(gGrupos, gNumGrupos, 0, "1A");
    PonEntidad(gGrupos, gNumGrupos, 1, "2A").BANDAH = 1;
    PonEntidad(gAulas, gNumAulas, 0, "A1");
    PonLinea(0);
    PonLinea(1);
    PonSesion(0, 0, 0, 0, 2);
    PonSesion(1, 1, 1, 0, 2).marco = 1;
    ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
    EXPECT_EQ(gSesiones[1].posicion >= 0, !coinciden);
    // In a group's table the cells of frame 1 follow the gRanurasMax cells of frame 0. The value 1
    // is the index of the second session.
    EXPECT_EQ(gGrupos[1].ocupacion[gRanurasMax + 2], coinciden ? kSinPosicion : 1);
  }
  // The table is global, so it is zeroed again for the tests that run after this one.
  std::memset(gSolapeMarcos, 0, sizeof gSolapeMarcos);
}

// Sets the six options that a read may raise to 0. Being 0 or 1, they can be added up to count how
// many were raised.
void BajaOpciones() { gAulasAlter = gAulaIndet = gProfIndet = gConexFlex = gMediasHoras = gMacrosPref = 0; }

TEST_F(ArchivoTest, LeerSubeLasOpcionesQueLosDatosPidenYNuncaLasBaja) {
  struct Caso {
    const char* nombre;
    void (*prepara)(TLineaAsig&);
    int* opcion;
    int subidas;  // options raised in all
  } casos[] = {
      {"dos aulas", [](TLineaAsig& l) { CopiaTexto(l.AULA[0], "A1"); CopiaTexto(l.AULA[1], "A2"); }, &gAulasAlter, 2},
      {"dos aulas, indeterminada", [](TLineaAsig& l) { CopiaTexto(l.AULA[0], "A1"); CopiaTexto(l.AULA[4], "A2"); }, &gAulaIndet, 2},
      {platform::cp1252("aula comodín"), [](TLineaAsig& l) { CopiaTexto(l.AULA[0], "A*"); }, &gAulaIndet, 1},
      {"profesor *", [](TLineaAsig& l) { l.IdProfe = kIndeterminado; }, &gProfIndet, 1},
      {platform::cp1252("conexión flexible"), [](TLineaAsig& l) { l.NCONFLEX = 4; }, &gConexFlex, 1},
      {"media hora", [](TLineaAsig& l) { CopiaTexto(l.SESI, platform::cp1252("1½1")); }, &gMediasHoras, 1},
      {"condiciones", [](TLineaAsig& l) { CopiaTexto(l.condiciones, "@x01"); }, &gMacrosPref, 1},
  };
  for (const Caso& c : casos) {
    VaciaTodo();
    // Lowered after the model is emptied and before it is filled, so whatever is up after the read
    // was raised by the data of the case.
    BajaOpciones();
    PonEntidad(gAulas, gNumAulas, 0, "A1");
    PonLinea(0);
    c.prepara(gLineas[0]);
    ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1) << c.nombre;
    EXPECT_EQ(*c.opcion, 1) << c.nombre;
    EXPECT_EQ(gAulasAlter + gAulaIndet + gProfIndet + gConexFlex + gMediasHoras + gMacrosPref, c.subidas)
        << c.nombre;
  }
  // Already raised options stay raised with data that no longer need them.
  VaciaTodo();
  // The opposite direction: an empty model needs none of the six, and a read must still leave them
  // up.
  gAulasAlter = gAulaIndet = gProfIndet = gConexFlex = gMediasHoras = gMacrosPref = 1;
  ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
  for (const int* o : {&gAulasAlter, &gAulaIndet, &gProfIndet, &gConexFlex, &gMediasHoras, &gMacrosPref})
    EXPECT_EQ(*o, 1);
}

TEST_F(ArchivoTest, LaLineaResuelveDeNuevoSuAula) {
  PonEntidad(gAulas, gNumAulas, 0, "A1");
  PonEntidad(gAulas, gNumAulas, 1, "A2");
  // A single known room gives its index, so "A2" becomes 1. Two rooms give kIndeterminado, and an
  // unknown or missing one gives kVacio.
  struct Caso {
    const char* aula0;
    const char* aula1;
    int esperada;
  } casos[] = {{"A2", "", 1}, {"A1", "A2", kIndeterminado}, {"B9", "", kVacio}, {"", "", kVacio}};
  for (int i = 0; i < 4; ++i) {
    PonLinea(i);
    CopiaTexto(gLineas[i].AULA[0], casos[i].aula0);
    CopiaTexto(gLineas[i].AULA[1], casos[i].aula1);
    // A stale index that fits no room here. If the read trusted the stored value, 777 would come
    // back.
    gLineas[i].IdAula = 777;
  }
  ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gLineas[i].IdAula, casos[i].esperada) << i;
}

TEST_F(ArchivoTest, LosCodigosDesconocidosDeLasRejillasSeVuelvenPunto) {
  TEntidad& profe = PonEntidad(gProfes, gNumProfes, 0, "P1");
  TEntidad& aula = PonEntidad(gAulas, gNumAulas, 0, "A1");
  const char codigos[] = ".pxzoad3q\x01";
  // Ten bytes are copied without the closing zero, so the string's end does not overwrite a cell.
  std::memcpy(profe.cuadro, codigos, 10);
  std::memcpy(aula.cuadro, codigos, 10);
  profe.cuadro[60] = aula.cuadro[60] = 'q';  // beyond the 60 used cells: kept
  ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
  // A digit is a capacity and has a meaning for rooms alone: the '3' becomes '.' for the teacher
  // and stays for the room. 'q' and the control byte become '.' in both.
  EXPECT_EQ(std::string(gProfes[0].cuadro, 10), ".pxzoad...");
  EXPECT_EQ(std::string(gAulas[0].cuadro, 10), ".pxzoad3..");
  EXPECT_EQ(gProfes[0].cuadro[60], 'q');
  EXPECT_EQ(gAulas[0].cuadro[60], 'q');
}

TEST_F(ArchivoTest, UnaLineaSinAsignaturaQuedaVacia) {
  PonLinea(0, "");
  CopiaTexto(gLineas[0].GRUP, "1A");
  gLineas[0].NCON = 7;
  PonLinea(1);
  ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
  EXPECT_EQ(gLineas[0].ID, kVacio);
  EXPECT_STREQ(gLineas[0].GRUP, "");
  EXPECT_EQ(gLineas[0].NCON, kVacio);
  EXPECT_EQ(gLineas[0].IdGrupo, kVacio);
  EXPECT_EQ(gLineas[1].ID, 1);
  EXPECT_EQ(gNumLineas, 2);
}

TEST_F(ArchivoTest, FilasDeAsignacionYDepartamentoAjenasOVaciasSeDescartan) {
  for (int i = 0; i < 4; ++i) {
    gAsigProf[i].ID = i;
    CopiaTexto(gAsigProf[i].ASIG, "MAT");
    gAsigDepart[i].ID = i;
    CopiaTexto(gAsigDepart[i].DEPART, "Ciencias");
  }
  // A row is kept when its ID is its own slot. Rows 1 and 3 fail that here, and department row 3
  // fails for its empty name.
  gAsigProf[1].ID = 7;  // claims another slot
  gAsigProf[3].ID = 0;
  gAsigDepart[3].DEPART[0] = '\0';
  gNumAsigProf = gNumAsigDepart = 4;
  ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
  EXPECT_EQ(gAsigProf[1].ID, kVacio);
  EXPECT_STREQ(gAsigProf[1].ASIG, "");
  EXPECT_EQ(gAsigProf[1].IdProfes[9], kVacio);
  EXPECT_EQ(gAsigProf[3].ID, kVacio);
  // The count ends after the last row kept, which is row 2, so it is 3. The hole at slot 1 stays
  // below it.
  EXPECT_EQ(gNumAsigProf, 3);
  EXPECT_EQ(gAsigDepart[3].ID, kVacio);
  EXPECT_EQ(gNumAsigDepart, 3);
  EXPECT_STREQ(gAsigDepart[2].DEPART, "Ciencias");
}

// Group 1A of ESO 1, teacher P3 in column 0 of the allocation row of MAT for
// that level and course with `usados` groups counted, and line 0, MAT 1A
// '*', with a session at each position, P3 chosen for all of them.
void LineaComodinDeP3(std::initializer_list<int> posiciones, int usados) {
  // The group's level and course must equal those of the allocation row below, as the row is for
  // that level and course; a change to one needs the same change in the other.
  TEntidad& grupo = PonEntidad(gGrupos, gNumGrupos, 0, "1A");
  CopiaTexto(grupo.NIVEL(), TEntidad::kLongNivel, "ESO");
  CopiaTexto(grupo.CURSO(), TEntidad::kLongCurso, "1");
  PonEntidad(gProfes, gNumProfes, 2, "P3");
  gNomAsig[0].ID = 0;
  gNumNomAsig = 1;
  TAsigProf& fila = gAsigProf[0];
  fila.ID = fila.IdAsig = 0;
  CopiaTexto(fila.NIVEL, "ESO");
  CopiaTexto(fila.CURSO, "1");
  // Index 2 is the slot where P3 was put. Slots 0 and 1 stay free below a count of 3.
  fila.IdProfes[0] = 2;
  fila.gruposUsados[0] = static_cast<std::uint8_t>(usados);
  gNumAsigProf = 1;
  PonLinea(0);
  CopiaTexto(gLineas[0].PROF, "*");
  gLineas[0].IdAsig = gLineas[0].IdGrupo = 0;
  gLineas[0].IdProfe = kIndeterminado;
  int i = 0;
  for (int posicion : posiciones) {
    TSesion& s = PonSesion(i++, 0, 0, kVacio, posicion);
    // The session stays with an undetermined teacher, as its line has '*', and the teacher chosen
    // for it is kept apart in profeElegido.
    s.profe = kIndeterminado;
    s.profeElegido = 2;
  }
}

// The counters of groups given to each teacher come from the placed
// sessions; the file's own counts are not added to them.
TEST_F(ArchivoTest, LosContadoresDeGruposSeCuentanDeNuevo) {
  LineaComodinDeP3({0, 4, 8}, 1);  // as the generation left them
  gSesiones[2].posicion = 999;       // unplaced by reading: it must not count
  ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
  // Two sessions remain placed, but they belong to one line and so to one group: the count is 1,
  // not 2 for the sessions nor 2 for the stored 1 plus a new 1.
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 1);
  EXPECT_EQ(gSesiones[0].filaAsigProf, 0);
  // The chosen teacher is occupied as well: cell 0 holds session 0, although the session names no
  // fixed teacher.
  EXPECT_EQ(gProfes[2].ocupacion[0], 0);
}

// A session left unplaced below a placed one of its line, with the same
// teacher (a run paused between them), does not hide the placed one: the
// line's group counts once.
TEST_F(ArchivoTest, UnaSesionSinColocarNoTapaALaColocadaDeSuLinea) {
  // The unplaced session comes first in the list, so a recount that took the line as done at its
  // first session would end with 0.
  LineaComodinDeP3({kSinPosicion, 4}, 0);
  ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 1);
  EXPECT_EQ(gSesiones[1].filaAsigProf, 0);
  EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
}

// After a "PonerTodas" of the small school with '*' lines, the counters
// agree with the placed sessions, and a save and a reopen keep them so.
TEST_F(ArchivoTest, LosContadoresDeUnaGeneracionSobrevivenAGuardarYAbrir) {
  fixtures::LlenaEscuela(Escuela::Pequena);
  ASSERT_GT(fixtures::ComodinesDeEjemplo(2), 0);
  // The lines have just been changed to '*', so the blocks are rebuilt from them before the
  // generator runs.
  ReconstruyeBloques();
  // The generator's tables for this test only, as the program installs them.
  struct Tablas {
    Tablas() { InstalaTablasGenerador(); }
    // The destructor runs on each way out of the test, a failed ASSERT included, so the tables
    // installed here do not reach the tests that follow.
    ~Tablas() {
      LiberaArraysNumerar();
      FijaTablasGenerador({});
    }
  } const tablas;
  fixtures::OpcionesProtocolo opciones;
  opciones.soloPonerTodas = true;
  const fixtures::ResultadoProtocolo r = fixtures::EjecutaProtocolo(opciones);
  ASSERT_EQ(r.fin, fixtures::FinProtocolo::PrimeraFase);
  EXPECT_TRUE(r.fases.back().FaltasGraves().empty()) << fixtures::Describe(r.fases.back().FaltasGraves());
  EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
  // Copies the counters of the rows in use into one list, row after row, so that before and after
  // can be compared at once.
  const auto cuentas = [] {
    std::vector<int> c;
    for (int f = 0; f < gNumAsigProf; ++f)
      c.insert(c.end(), gAsigProf[f].gruposUsados, gAsigProf[f].gruposUsados + kColumnasAsigProf);
    return c;
  };
  const std::vector<int> antes = cuentas();
  // With counters that were zero throughout, the comparison after the read would prove nothing.
  EXPECT_GT(std::accumulate(antes.begin(), antes.end(), 0), 0);
  ASSERT_EQ(LeeBytes(ComponeArchivoHorario()), 1);
  EXPECT_EQ(cuentas(), antes);
  EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
}

// ---- failures leave everything as it was ----

TEST_F(ArchivoTest, UnArchivoQueNoSeAbreSeAvisa) {
  EscuelaColocada(Escuela::Pequena);
  std::strcpy(gArchivoActual, Ruta("abierto.dat").c_str());
  const Instantanea antes = Instantanea::Toma();
  fs::create_directory(carpeta_ / "carpeta.dat");
  // A missing file, a folder with a data file's name, and a name of 5000 characters: three
  // reasons, one message, and the model untouched after each.
  for (const std::string& ruta : {Ruta("falta.dat"), Ruta("carpeta.dat"), std::string(5000, 'a')}) {
    ui_.clear();
    EXPECT_EQ(Leer(ruta.c_str()), 0);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{"Imposible abrir archivo."});
    EXPECT_EQ(ui_.messages().at(0).caption, gTituloAtencion);
    EXPECT_EQ(ui_.messages().at(0).icon, platform::Icon::Error);
    EXPECT_TRUE(Instantanea::Toma() == antes);
  }
  EXPECT_TRUE(filas_.departamentos.empty());
}

// A data file that is no regular file would block the read for ever (a
// FIFO with no writer, a device with no end); one beyond the largest file
// the format holds is no data file, and the planner is told it is too
// large. Each is refused at once, unread.
TEST_F(ArchivoTest, UnArchivoEspecialODesmedidoSeRechazaSinLeerlo) {
  EscuelaColocada(Escuela::Pequena);
  std::strcpy(gArchivoActual, Ruta("abierto.dat").c_str());
  const Instantanea antes = Instantanea::Toma();
  ASSERT_EQ(::mkfifo(Ruta("tuberia.dat").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", carpeta_ / "cero.dat");
  {
    // The inner block closes the stream before the size is changed below.
    std::ofstream enorme(carpeta_ / "enorme.dat", std::ios::binary);  // sparse: no disk taken
  }
  // One byte over the limit is the smallest size that must be refused for being too large.
  fs::resize_file(carpeta_ / "enorme.dat", kTamMaximoArchivoHorario + 1);
  const std::pair<std::string, const char*> casos[] = {
      {Ruta("tuberia.dat"), "Imposible abrir archivo."},
      {Ruta("cero.dat"), "Imposible abrir archivo."},
      {"/dev/zero", "Imposible abrir archivo."},
      {Ruta("enorme.dat"), "El archivo es demasiado grande para ser un horario."},
  };
  for (const auto& [ruta, mensaje] : casos) {
    SCOPED_TRACE(ruta);
    ui_.clear();
    EXPECT_EQ(Leer(ruta.c_str()), 0);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{mensaje});
    EXPECT_TRUE(Instantanea::Toma() == antes);
    ui_.clear();
    // The check used before recovering a snapshot has to refuse the same paths with the same
    // message as the reader.
    EXPECT_EQ(CompruebaArchivoHorario(ruta.c_str()), 0);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{mensaje});
  }
  // The pipe and the link must still be what they were: refusing them may not remove or replace
  // them.
  EXPECT_TRUE(fs::is_fifo(carpeta_ / "tuberia.dat"));
  EXPECT_TRUE(fs::is_symlink(carpeta_ / "cero.dat"));
}

// A name without a folder is read from the current folder and leaves the
// data folder empty.
TEST_F(ArchivoTest, UnNombreSinCarpetaSeLeeDeLaCarpetaActual) {
  EscuelaColocada(Escuela::Pequena);
  ASSERT_EQ(SalvarArchivoHorario(Ruta("suelto.dat").c_str()), 1);
  const fs::path antes = fs::current_path();
  fs::current_path(carpeta_.path());
  // The result is kept and checked later, because the current folder belongs to the whole process
  // and has to be put back first.
  const int leido = Leer("suelto.dat");
  fs::current_path(antes);
  EXPECT_EQ(leido, 1);
  EXPECT_STREQ(gArchivoActual, "suelto.dat");
  EXPECT_STREQ(gCarpetaDatos, "");
}

// Saving through a symbolic link writes the file the link names; the link
// stays a link, and the file its owner's permissions.
TEST_F(ArchivoTest, GuardarPorUnEnlaceEscribeElArchivoEnlazado) {
  EscuelaColocada(Escuela::Pequena);
  fs::create_directory(carpeta_ / "real");
  writeRaw(carpeta_ / "real" / "escuela.dat", "viejo");
  fs::permissions(carpeta_ / "real" / "escuela.dat", fs::perms::owner_read | fs::perms::owner_write);
  // The target is relative and counts from the folder of the link, not from the current one.
  fs::create_symlink(fs::path("real") / "escuela.dat", carpeta_ / "enlace.dat");

  ASSERT_EQ(SalvarArchivoHorario(Ruta("enlace.dat").c_str()), 1);

  EXPECT_TRUE(fs::is_symlink(carpeta_ / "enlace.dat"));
  // Compared inside EXPECT_TRUE, so a failure does not print two whole binary files.
  EXPECT_TRUE(readRaw(carpeta_ / "real" / "escuela.dat") == ComponeArchivoHorario());
  EXPECT_EQ(fs::status(carpeta_ / "real" / "escuela.dat").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  // The folder of the real file holds that file alone, so the save left no temporary one there.
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta_ / "real"), fs::directory_iterator()), 1);
  EXPECT_EQ(Leer(Ruta("enlace.dat").c_str()), 1);
}

TEST_F(ArchivoTest, SinMemoriaParaLasMatricesNoCambiaNada) {
  NuevaMatriz(3, 2, 30)[0].linea = 0;
  PonLinea(0);
  const std::string archivo = ComponeArchivoHorario();
  const Instantanea antes = Instantanea::Toma();
  // From here on each request for model memory fails, and the matrix of connection 3 makes the
  // read ask for some. The snapshot was taken before this line.
  FijaAsignadorModelo([](std::size_t) -> void* { return nullptr; });
  const int leido = LeeBytes(archivo);
  // Taken out again before the checks, so that neither they nor later tests run with an allocator
  // that fails.
  FijaAsignadorModelo(nullptr);
  EXPECT_EQ(leido, 0);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"MEMORIA INSUFICIENTE EN LEERFORMATONUEVO"});
  EXPECT_TRUE(Instantanea::Toma() == antes);
}

TEST_F(ArchivoTest, LasVersionesSeRepartenPorSuLetra) {
  const std::string archivo = ComponeArchivoHorario();
  // What follows the tag, starting with the blank before the first integer. Each case puts its own
  // tag in front of the same valid body, so the tag alone decides.
  const std::string cuerpo = archivo.substr(std::strlen("PALVEX-VR.00E"));
  struct Caso {
    const char* etiqueta;
    int resultado;
  } casos[] = {
      {"PALVEX-VR.00E", 1},
      {"palvex-vR.00E", 1},  // the product word without regard to case
      {"PALVEX-VR", 1},
      {"PALVEX-Vr.00E", 0},  // letters compare by their codes
      {"PALVEX-VS.00E", 0},  // a later version than this program knows
      {"PALVEX-V1.00E", 0},
      {"PALVEX-V", 0},
      {"QALVEX-VR.00E", 0},
      {"PALVEX-XR.00E", 0},
      {"PALVEX-VR.00E.AAAAAAAAAAAAAAAAAA", 0},  // 32 characters: longer than a tag
  };
  // Follows the tag the model should show: an accepted file leaves its own, spelled as in the
  // file, and a refused one leaves that of the last accepted.
  std::string ultimaLeida = gEtiquetaArchivo;
  for (const Caso& c : casos) {
    ui_.clear();
    EXPECT_EQ(LeeBytes(c.etiqueta + cuerpo), c.resultado) << c.etiqueta;
    if (c.resultado) ultimaLeida = c.etiqueta;
    EXPECT_EQ(gEtiquetaArchivo, ultimaLeida) << c.etiqueta;
    if (!c.resultado) {
      EXPECT_EQ(Mensajes(), std::vector<std::string>{"Archivo incompatible."}) << c.etiqueta;
    }
  }
}

TEST_F(ArchivoTest, UnaRutaLeidaPasaASerElArchivoActualSoloSiSeLee) {
  ASSERT_EQ(SalvarArchivoHorario(Ruta("bueno.dat").c_str()), 1);
  // The tag is right and the header stops after two integers, so the refusal comes once the file
  // has been opened and partly understood.
  writeRaw(carpeta_ / "malo.dat", "PALVEX-VR.00E 5 6");
  std::strcpy(gArchivoActual, Ruta("bueno.dat").c_str());
  EXPECT_EQ(Leer(Ruta("malo.dat").c_str()), 0);
  EXPECT_STREQ(gArchivoActual, Ruta("bueno.dat").c_str());
  // Without an argument the read takes gArchivoActual, which the refused file must have left at
  // the good one.
  EXPECT_EQ(Leer(), 1);
  EXPECT_STREQ(gArchivoActual, Ruta("bueno.dat").c_str());
}

// ---- the save question ----

TEST_F(ArchivoTest, LaPreguntaDeGuardarDecideSiLaOrdenSigue) {
  struct Caso {
    const char* nombre;
    bool modificado;
    Answer respuesta;
    bool escribible;
    bool sigue;
    bool guardado;
  } casos[] = {
      {"sin cambios", false, Answer::Yes, true, true, false},
      {platform::cp1252("sí"), true, Answer::Yes, true, true, true},
      {"no", true, Answer::No, true, true, false},
      {"cancelar", true, Answer::Cancel, true, false, false},
      {platform::cp1252("sí, pero no se puede"), true, Answer::Yes, false, false, false},
  };
  std::strcpy(gNombreArchivo, "ESCUELA");
  for (const Caso& c : casos) {
    ui_.clear();
    // The folder "no" does not exist, so saving there fails. That is how the last case gets a Yes
    // that cannot be carried out.
    const fs::path destino = c.escribible ? carpeta_ / "escuela.dat" : carpeta_ / "no" / "escuela.dat";
    fs::remove(destino);
    std::strcpy(gArchivoActual, destino.c_str());
    gEstadoDocumento.RestauraModificados(c.modificado, gSolucionModificada);
    ui_.queueAnswer(c.respuesta);
    // The command goes on after a save or a No. It stops after Cancel, and also when the save
    // fails, so that the changes are not lost by going on.
    EXPECT_EQ(PreguntaSalvarArchivo(), c.sigue) << c.nombre;
    EXPECT_EQ(fs::exists(destino), c.guardado) << c.nombre;
    if (!c.modificado) {
      EXPECT_TRUE(ui_.messages().empty());
      continue;
    }
    // The question is the first message. When the save then fails, its own notice comes after it.
    const auto pregunta = ui_.messages().at(0);
    EXPECT_EQ(pregunta.text, platform::cp1252("Archivo actual (ESCUELA) ha sido modificado. ¿Salvar?")) << c.nombre;
    EXPECT_EQ(pregunta.caption, gTituloAdvertencia);
    EXPECT_EQ(pregunta.buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(pregunta.icon, platform::Icon::Question);
  }
}

// A translation is shown as written: only one "%s" takes the name.
TEST_F(ArchivoTest, UnaTraduccionNoEsUnFormato) {
  const fs::path idioma = carpeta_ / "prueba.IDI";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk when
  // IniFile reads it.
  std::ofstream(idioma) << platform::cp1252("[Otros]\nSArchivActModif=%d %s cambió; %s al 100%%\n");
  const platform::IniFile archivo(idioma);
  FijaArchivoIdioma(&archivo);
  std::strcpy(gNombreArchivo, "ESCUELA");
  gEstadoDocumento.CambioDeDatos();
  ui_.queueAnswer(Answer::No);
  EXPECT_TRUE(PreguntaSalvarArchivo());
  // The program keeps a pointer to the local archivo, so it must be taken back before the test
  // ends and archivo is destroyed.
  FijaArchivoIdioma(nullptr);
  // The first "%s" takes the name and "%%" becomes one "%". The "%d" and the second "%s" have no
  // value to take and stay as text.
  EXPECT_EQ(Mensajes(), std::vector<std::string>{platform::cp1252("%d ESCUELA cambió; %s al 100%")});
}

// Read as the windowless commands read it, a timetable without its settings
// file keeps nothing of the one read before it: every layout shows the
// periods of its own day, and its hour table is a new timetable's (no label,
// no clock time), not the labels and times of the other's settings file.
TEST_F(ArchivoTest, SinSuConfiguracionNadaQuedaDelHorarioLeidoAntes) {
  constexpr int kHorasNueve = 9;
  const fs::path seis = carpeta_ / "seis.dat", nueve = carpeta_ / "nueve.dat";
  fixtures::LlenaEscuela(Escuela::Pequena);
  CopiaTexto(gTablaHoras[0][0].etiqueta, "Primera");
  FormatosDiaEntero();
  ASSERT_EQ(SalvarArchivoHorario(seis.c_str()), 1);
  // The settings lie beside the data file under the same name with .CFG. The six-hour timetable
  // gets them and the nine-hour one does not.
  ASSERT_TRUE(SalvarConfiguracionEn(fs::path(seis).replace_extension(".CFG")));
  fixtures::LlenaEscuela(Escuela::Pequena);
  gHorasDia = kHorasNueve;
  ASSERT_EQ(SalvarArchivoHorario(nueve.c_str()), 1);

  ASSERT_TRUE(CargaHorario(seis));
  // The label must have come in with the first timetable's settings, or its absence after the
  // second would show nothing.
  ASSERT_EQ(TextoCampo(gTablaHoras[0][0].etiqueta), "Primera");
  ASSERT_TRUE(CargaHorario(nueve));
  EXPECT_EQ(gHorasDia, kHorasNueve);
  for (const TFormatoHorario& formato : gFormatosHorario)
    EXPECT_EQ(std::pair(formato.HoraDesde, formato.HoraHasta), std::pair(1, kHorasNueve));
  EXPECT_EQ(TextoCampo(gTablaHoras[0][0].etiqueta), "");
  EXPECT_EQ(TextoCampo(gTablaHoras[0][0].inicio), "00:00");
  // The table goes by half hours, so hour 9 is at 2 * (9 - 1) = 16. Counting from "00:00" for hour
  // 1, that row starts at "08:00".
  EXPECT_EQ(TextoCampo(gTablaHoras[0][2 * (kHorasNueve - 1)].inicio), "08:00");
  EXPECT_TRUE(TablaHorasPorDefecto());
  EXPECT_EQ(Mensajes(), std::vector<std::string>{});
}

}  // namespace
}  // namespace prueba_archivo
