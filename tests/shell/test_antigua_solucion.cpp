// Legacy solution files and their free-text files, built by the test writer
// from their layouts, read over a timetable of version G: the sessions land
// on their slots with their keys looked up, and a file that fails any check
// leaves the model, its sessions and the last tag as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/textoclave.h"
#include "fixtures/pasada.h"
#include "platform/text/ansi.h"
#include "platform/text/literal_cp1252.h"
#include "shell/archivos/solucion_antigua.h"
#include "test_antigua_escritor.h"
#include "test_antigua_soporte.h"

namespace prueba_archivo {
namespace {

using namespace prueba_antigua;
using platform::test_support::writeRaw;

// Each test builds solution bytes with the writer, drops them in the temporary folder and opens
// them over a timetable already in memory, then inspects the global sessions, occupancy and flags.
// The timetable must come first, because a solution holds only text keys that are looked up in it.
// Free texts sit in a sibling file that is found through the solution's name, so a test writes
// that file before opening the solution. The refusal tests start from an accepted solution and
// compare snapshots of the model taken before and after each attempt.
class SolucionTest : public AntiguaTest {
 protected:
  // The file name is set by hand because a solution is accepted only when its own name matches it:
  // escuela.r01 passes against ESCUELA and otra.R01 does not.
  void SetUp() override {
    AntiguaTest::SetUp();
    ASSERT_EQ(LeeBytes(ArchivoViejo('G', Escuela('G')), "escuela.dat"), 1);
    std::strcpy(gNombreArchivo, "ESCUELA");
    ui_.clear();
  }

  // Writes the files beside the timetable and opens the solution file.
  int Abre(const std::string& nombre, const std::string& bytes) {
    writeRaw(carpeta_ / nombre, bytes);
    return AbreSolucionAntigua(Ruta(nombre).c_str());
  }

  // The sessions of the tests, their texts in the code page of version v:
  // one of line 0 on half-slots 6..9, then a ring of two of line 1, one
  // unplaced and one on half-slots 12 and 13.
  static std::vector<SesionVieja> Sesiones(char v) {
    // The timetable is read as version G, in 1252, so for versions before B this key matches
    // teacher 1 only once the reader has converted it from OEM: A5 55 A4 becomes D1 55 F1.
    const std::string nunez = kAbrevNunez.En(v);
    return {
        {"MAT", "1A", "PEP", "", "AU1", "", "", "", "", 0, 1, 6, 4, 30, 'T', 0, 0},
        {"LEN", "2ESB", nunez, "", "", "", "", "", "", 2, 0, -1, 2, 25, 'T', 4, 0},
        {"LEN", "2ESB", nunez, "", "", "", "", "", "", 1, 2, 12, 2, 25, 'T', 4, 0},
    };
  }

  // How many cells of the entity's frame-0 layer hold sesion.
  static int Celdas(const TEntidad& e, int sesion) {
    // Session 0 is a valid index, so a count of four for it also shows that free cells hold some
    // value other than 0.
    return static_cast<int>(std::count(e.ocupacion, e.ocupacion + gRanurasMax, sesion));
  }
};

class CadaVersionDeSolucion : public SolucionTest, public ::testing::WithParamInterface<char> {};

// One body serves every layout because the sessions use even positions and lengths, which survive
// the halving of versions 4 to 8: position 6 and length 4 are written as 3 and 2.
TEST_P(CadaVersionDeSolucion, LasSesionesCaenEnSuSitio) {
  const char v = GetParam();
  ASSERT_EQ(Abre("escuela.r01", ArchivoSolucion(v, Sesiones(v))), 1)
      << (Mensajes().empty() ? "" : Mensajes()[0]);
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_EQ(gUltimaSesion, 2);
  const TSesion& s0 = gSesiones[0];
  EXPECT_EQ((std::vector<int>{s0.linea, s0.asig, s0.grupo, s0.profe, s0.aula, s0.posicion,
                              s0.longitud, s0.flags, s0.alumnos, s0.siguiente}),
            (std::vector<int>{0, 0, 0, 0, 0, 6, 4, 1, 30, 0}));
  EXPECT_EQ(s0.NCON, v < 'B' ? 0 : (v <= 'D' || v == 'O') ? kVacio : 0);
  EXPECT_EQ(gSesiones[1].posicion, kSinPosicion);
  const TSesion& s2 = gSesiones[2];
  EXPECT_EQ((std::vector<int>{s2.linea, s2.asig, s2.grupo, s2.profe, s2.aula, s2.posicion,
                              s2.NCON, s2.flags}),
            (std::vector<int>{1, 1, 1, 1, kVacio, 12, 4, 2}));
  // The occupancy follows the slots.
  EXPECT_EQ(Celdas(gGrupos[0], 0), 4);
  EXPECT_EQ(Celdas(gProfes[0], 0), 4);
  EXPECT_EQ(Celdas(gAulas[0], 0), 4);
  // The first and last cells, together with the count of four, pin the session to exactly 6..9.
  EXPECT_EQ(gGrupos[0].ocupacion[6], 0);
  EXPECT_EQ(gGrupos[0].ocupacion[9], 0);
  EXPECT_EQ(Celdas(gGrupos[1], 2), 2);
  EXPECT_EQ(gProfes[1].ocupacion[12], 2);
  // Session 1 belongs to the same ring as session 2 but is unplaced, so it must occupy nothing.
  EXPECT_EQ(Celdas(gGrupos[1], 1), 0);

  EXPECT_STREQ(gComentarioSolucion, "Solucion");
  EXPECT_EQ(std::string(gEtiquetaArchivo), Etiqueta(v));
  EXPECT_STREQ(gArchivoSolucion, platform::ansiUpper(Ruta("escuela.r01")).c_str());
  EXPECT_EQ(gHaySolucion, 1);
  EXPECT_EQ(gSesionesAlDia, 0);
  EXPECT_EQ(gSolucionModificada, 0);
  // No free-text file was written, which is not an error: the list is left empty, with its first
  // entry marked as unplaced.
  EXPECT_EQ(gNumTextosLibres, 0);
  EXPECT_EQ(gTextosLibres[0].posicion, kSinPosicion);
}

// The values cover both sides of each change of record layout. O sorts after E and has its wide
// keys, yet keeps the field order of D, so comparing letters alone would misread it.
INSTANTIATE_TEST_SUITE_P(Versiones, CadaVersionDeSolucion,
                         ::testing::Values('4', '5', '8', '9', 'A', 'B', 'C', 'D', 'E', 'H', 'O',
                                           'P', 'R'),
                         [](const auto& info) { return std::string(1, info.param); });

// Version 5 keeps whole hours: position byte 3 and length byte 2 are
// half-slot 6 and four half-slots; 255 is unplaced.
TEST_F(SolucionTest, LasHorasEnterasSeDoblan) {
  Bytes b;
  // The header holds the index of the last session, not the count, so 1 announces two records.
  b.Anade(Cabecera(Etiqueta('5'), {1}));
  b.Texto("MAT", 5).Texto("1A", 5).Texto("PEP", 5).Texto("AU1", 5).Texto("", 5);
  b.I16(0).U8(0).U8(3).U8(2).I16(30).U8('T');
  b.Texto("LEN", 5).Texto("2ESB", 5).Texto("", 5).Texto("", 5).Texto("", 5);
  // The session links to itself, which is how a ring of one is closed. Length byte 1 becomes two
  // half-slots.
  b.I16(1).U8(0).U8(255).U8(1).I16(25).U8('T');
  b.Texto("", 1200);
  ASSERT_EQ(Abre("escuela.r01", b.str()), 1);
  EXPECT_EQ(gSesiones[0].posicion, 6);
  EXPECT_EQ(gSesiones[0].longitud, 4);
  EXPECT_EQ(gSesiones[1].posicion, kSinPosicion);
  EXPECT_EQ(gSesiones[1].longitud, 2);
}

// Version D has a single connection number and a type letter beside it. With F the 4 must move to
// NCONFLEX and leave NCON empty.
TEST_F(SolucionTest, UnaSesionDeVersionDFlexibleCambiaDeConexion) {
  std::vector<SesionVieja> sesiones = Sesiones('D');
  sesiones[2].tipoConexion = 'F';
  ASSERT_EQ(Abre("escuela.r01", ArchivoSolucion('D', sesiones)), 1);
  EXPECT_EQ(gSesiones[2].NCONFLEX, 4);
  EXPECT_EQ(gSesiones[2].NCON, kVacio);
}

TEST_F(SolucionTest, ElNombreYLaExtensionSeCompruebanAntes) {
  // The contents are valid, so only the name can cause the refusals below.
  const std::string bytes = ArchivoSolucion('E', Sesiones('E'));
  const Instantanea antes = Instantanea::Toma();
  struct Caso {
    const char* nombre;
    const char* mensaje;
  } casos[] = {
      {"escuela.S01", platform::cp1252("La primera letra de la extensión debe ser 'R'")},
      {"escuela", platform::cp1252("La primera letra de la extensión debe ser 'R'")},
      {"otra.R01", platform::cp1252("El nombre del fichero 'solución', debe ser el mismo que el del fichero 'datos'.")},
  };
  for (const Caso& c : casos) {
    ui_.clear();
    EXPECT_EQ(Abre(c.nombre, bytes), 0) << c.nombre;
    EXPECT_EQ(Mensajes(), std::vector<std::string>{c.mensaje}) << c.nombre;
    EXPECT_EQ(ui_.messages().at(0).caption, gTituloAtencion);
    EXPECT_TRUE(Instantanea::Toma() == antes) << c.nombre;
  }
  ui_.clear();
  // Opened without Abre, which would create the file. The name passes both checks, so the failure
  // comes from the opening itself and has its own message.
  EXPECT_EQ(AbreSolucionAntigua(Ruta("escuela.r02").c_str()), 0);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Imposible abrir archivo."});
}

// The room takes one session at a time: the later ring that finds it full
// stays unplaced, the earlier one keeps its slot.
TEST_F(SolucionTest, UnAulaLlenaDejaSinColocarElAnilloQueLlega) {
  // The added session wants the room on 8 and 9, inside the 6..9 of session 0. Its group and
  // teacher are free there, so the room alone causes the clash, and the file is still accepted.
  std::vector<SesionVieja> sesiones = Sesiones('E');
  sesiones.push_back({"LEN", "2ESB", "\xD1U\xF1", "", "AU1", "", "", "", "", 3, 0, 8, 2, 25, 'T', 4, 0});
  ASSERT_EQ(Abre("escuela.r01", ArchivoSolucion('E', sesiones)), 1);
  EXPECT_EQ(gSesiones[0].posicion, 6);
  EXPECT_EQ(gSesiones[3].posicion, kSinPosicion);
  EXPECT_EQ(Celdas(gGrupos[1], 3), 0);
  EXPECT_EQ(Celdas(gAulas[0], 0), 4);
}

// ---- free texts ----

TEST_F(SolucionTest, LosTextosLibresVienenDeSuArchivo) {
  // Versions 8 and A have a one-byte position and wide keys, B and P a two-byte position and
  // narrow ones. The upper-case name checks that the sibling file is found whatever its letter
  // case.
  struct Caso {
    char version;
    std::string archivo;
  } casos[] = {{'8', "escuela.t01"}, {'A', "ESCUELA.T01"}, {'B', "escuela.t01"}, {'P', "escuela.t01"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.version);
    const char v = c.version;
    const std::vector<TextoViejo> textos = {
        {5, "PEP", "1A", "AU1", {"Guardia", v < 'B' ? "Ca\xA4" "ada" : "Ca\xF1" "ada"}},
        {v == '9' || v >= 'B' ? -1 : 255, "", "", "", {"libre"}},
    };
    writeRaw(carpeta_ / c.archivo, ArchivoTextos(v, textos));
    ASSERT_EQ(Abre("escuela.r01", ArchivoSolucion('E', Sesiones('E'))), 1);
    // The next case may spell the name in another case, and on a case-sensitive file system both
    // files would then lie side by side.
    std::filesystem::remove(carpeta_ / c.archivo);
    const TTextoLibre& t = gTextosLibres[0];
    // Position 5 stays 5 even in version 8: unlike the sessions, free texts are not doubled from
    // whole hours.
    EXPECT_EQ((std::vector<int>{t.posicion, t.profe, t.grupo, t.aula}), (std::vector<int>{5, 0, 0, 0}));
    EXPECT_STREQ(t.lineas[0], "Guardia");
    EXPECT_STREQ(t.lineas[1], "Ca\xF1" "ada");
    EXPECT_EQ(gTextosLibres[1].posicion, kSinPosicion);
    EXPECT_EQ(gTextosLibres[2].posicion, kSinPosicion);
    // An unplaced text still counts. Entries 1 and 2 both hold kSinPosicion, and the count tells
    // the real text from the end of the list.
    EXPECT_EQ(gNumTextosLibres, 2);
    // The free texts are read after the solution, so the tag left behind is theirs and not that of
    // version E.
    EXPECT_EQ(std::string(gEtiquetaArchivo), Etiqueta(v));
    ASSERT_FALSE(filas_.textos.empty());
    EXPECT_EQ(filas_.textos.back(), (std::vector<std::string>{"Guardia", "Ca\xF1" "ada"}));
  }
}

// LeerSolucionAntigua accepts the S extension that AbreSolucionAntigua refuses. Both sibling files
// exist with different positions, so 7 proves that the L file was read and 9 would mean the T
// file.
TEST_F(SolucionTest, UnArchivoDeSolucionSLlevaSusTextosEnL) {
  writeRaw(carpeta_ / "escuela.l01", ArchivoTextos('P', {{7, "", "", "", {"L"}}}));
  writeRaw(carpeta_ / "escuela.t01", ArchivoTextos('P', {{9, "", "", "", {"T"}}}));
  ASSERT_EQ(LeerSolucionAntigua(Ruta("escuela.s01").c_str()), 0);  // no such file yet
  writeRaw(carpeta_ / "escuela.s01", ArchivoSolucion('E', Sesiones('E')));
  ui_.clear();
  ASSERT_EQ(LeerSolucionAntigua(Ruta("escuela.s01").c_str()), 1);
  EXPECT_EQ(gTextosLibres[0].posicion, 7);
}

TEST_F(SolucionTest, MasTextosQueLaCapacidadSeLeenHastaElla) {
  std::vector<TextoViejo> textos(gMaxTextosLibres + 2, TextoViejo{3, "", "", "", {"x"}});
  // The last text lies beyond the capacity and has its own position, so it would show if it
  // overwrote the last entry. Surplus texts are dropped, whereas surplus sessions refuse the file.
  textos.back().posicion = 4;
  writeRaw(carpeta_ / "escuela.t01", ArchivoTextos('P', textos));
  ASSERT_EQ(Abre("escuela.r01", ArchivoSolucion('E', Sesiones('E'))), 1);
  EXPECT_EQ(gTextosLibres[gMaxTextosLibres - 1].posicion, 3);
  EXPECT_EQ(gNumTextosLibres, gMaxTextosLibres);
}

// ---- refused files ----

class SolucionRechazadaTest : public SolucionTest {
 protected:
  void SetUp() override {
    SolucionTest::SetUp();
    // A solution read first: a refused file must leave it in place.
    ASSERT_EQ(Abre("escuela.r01", ArchivoSolucion('E', Sesiones('E'))), 1);
    // Opening leaves gSolucionModificada at 0; raising it here lets the tests notice a refused
    // file that resets it.
    gEstadoDocumento.CambioDeSolucion();
    ui_.clear();
  }
};

TEST_F(SolucionRechazadaTest, CadaDanoSeRechazaSinTocarNada) {
  const std::vector<SesionVieja> buenas = Sesiones('P');
  // Copies the good sessions, applies one change and writes them as version P, so each file has a
  // single fault.
  auto con = [&buenas](auto cambia) {
    std::vector<SesionVieja> s = buenas;
    cambia(s);
    return ArchivoSolucion('P', s);
  };
  const std::string bueno = ArchivoSolucion('P', buenas);
  // A day has 12 half-slots and the week 60. Session 0 is 4 long, so from 10 it would cross into
  // the next day at 12, and from 58 it would end at 61. Linking session 2 to itself leaves 1
  // pointing into a ring that never returns to it. Cutting at 9 drops the tag up to its version
  // letter.
  struct Caso {
    const char* nombre;
    std::string solucion, textos;
    const char* mensaje;
  } casos[] = {
      {platform::cp1252("versión 3"), ArchivoSolucion('3', buenas), "", kIncompatible},
      {platform::cp1252("versión S"), "PALVEX-VS" + bueno.substr(9), "", kIncompatible},
      {"otro producto", "PALVEZ-VP" + bueno.substr(9), "", kIncompatible},
      {"sin cifra", "PALVEX-VP.10E x", "", kDanado},
      {"cuenta -2", Cabecera(Etiqueta('P'), {-2}) + std::string(1200, '\0'), "", kDanado},
      {"demasiadas sesiones", Cabecera(Etiqueta('P'), {gMaxSesiones}), "", kNoCabe},
      {platform::cp1252("un byte de más"), bueno + 'x', "", kDanado},
      {"un byte de menos", bueno.substr(0, bueno.size() - 1), "", kDanado},
      {"marco 2", con([](auto& s) { s[0].marco = 2; }), "", kDanado},
      {platform::cp1252("pasa del día"), con([](auto& s) { s[0].posicion = 10; }), "", kDanado},
      {platform::cp1252("pasa del último día"), con([](auto& s) { s[0].posicion = 58; }), "", kDanado},
      {"enlace fuera de la lista", con([](auto& s) { s[1].siguiente = 3; }), "", kDanado},
      {"enlace negativo", con([](auto& s) { s[1].siguiente = -1; }), "", kDanado},
      {"anillo sin cerrar", con([](auto& s) { s[2].siguiente = 2; }), "", kDanado},
      {"textos cortados", bueno, ArchivoTextos('P', {{1, "", "", "", {"a"}}}, 2), kDanado},
      {platform::cp1252("textos de más"), bueno, ArchivoTextos('P', {{1, "", "", "", {"a"}}}) + 'x', kDanado},
      {platform::cp1252("textos de versión 1"), bueno, "PALVEX-V1.00E 0 ", kIncompatible},
      {"textos con cuenta negativa", bueno, Cabecera(Etiqueta('P'), {-1}), kDanado},
  };
  const Instantanea antes = Instantanea::Toma();
  // Copied into a string, because the global is overwritten by each file that is accepted.
  const std::string etiqueta = gEtiquetaArchivo;
  for (const Caso& c : casos) {
    ui_.clear();
    std::filesystem::remove(carpeta_ / "escuela.t01");
    if (!c.textos.empty()) writeRaw(carpeta_ / "escuela.t01", c.textos);
    EXPECT_EQ(Abre("escuela.r01", c.solucion), 0) << c.nombre;
    EXPECT_EQ(Mensajes(), std::vector<std::string>{c.mensaje}) << c.nombre;
    // In the cases with bad free texts the solution itself is good, so nothing of it may reach the
    // model until both files have been checked.
    EXPECT_TRUE(Instantanea::Toma() == antes) << c.nombre;
    EXPECT_EQ(gEtiquetaArchivo, etiqueta) << c.nombre;
    EXPECT_EQ(gSolucionModificada, 1) << c.nombre;
  }
}

TEST_F(SolucionRechazadaTest, CortadoEnCadaLongitud) {
  const std::string bueno = ArchivoSolucion('A', Sesiones('A'));
  const Huella antes = Huella::Toma();
  // The whole file is 16 bytes of header, three records of 39 and 1200 of comment, 1333 in all, so
  // the cuts run from 0 to 1332 and also fall inside the comment.
  for (std::size_t n = 0; n < bueno.size(); ++n) {
    ui_.clear();
    ASSERT_EQ(Abre("escuela.r01", bueno.substr(0, n)), 0) << n;
    ASSERT_EQ(ui_.messages().size(), 1u) << n;
  }
  EXPECT_TRUE(Huella::Toma() == antes);
}

// Bytes flipped at random in the solution and its free texts, with fixed
// seeds: never a crash; a refused pair changes nothing, an accepted one
// leaves a model the current version writes and reads back the same.
TEST_F(SolucionRechazadaTest, BytesCambiadosAlAzar) {
  constexpr int kMutaciones = fixtures::CasosDeLaPasada(150, 50);
  const std::vector<TextoViejo> textos = {{5, "PEP", "1A", "AU1", {"Guardia"}}};
  for (char v : {'8', 'D', 'P'}) {
    const std::string solucion = ArchivoSolucion(v, Sesiones(v), "");
    const std::string libres = ArchivoTextos(v, textos);
    const std::uint32_t semilla = 77 + v;
    // The standard fixes the output of mt19937, and plain remainders are used instead of library
    // distributions, so a reported seed and case can be repeated on any platform.
    std::mt19937 azar(semilla);
    int leidos = 0;
    for (int m = 0; m < kMutaciones; ++m) {
      SCOPED_TRACE(::testing::Message() << "formato " << v << ", semilla " << semilla << ", caso " << m);
      // The 1200 comment bytes are set aside and put back on opening, so that flips land on the
      // header and records, where they matter.
      std::string s = solucion.substr(0, solucion.size() - 1200), t = libres;
      std::string& blanco = azar() % 4 == 0 ? t : s;
      // The bound is drawn again on every turn, which gives one to three flips. Changing the
      // number of draws would change every later case of the same seed.
      for (int k = 0; k <= static_cast<int>(azar() % 3); ++k)
        blanco[azar() % blanco.size()] ^= static_cast<char>(1u << (azar() % 8));
      writeRaw(carpeta_ / "escuela.t01", t);
      ui_.clear();
      // Taken anew for each case, since an accepted file changes the model.
      const Huella previa = Huella::Toma();
      if (!Abre("escuela.r01", s + solucion.substr(solucion.size() - 1200))) {
        ASSERT_EQ(ui_.messages().size(), 1u) << v << " " << m;
        ASSERT_EQ(Diferencia(Huella::Toma().archivo, previa.archivo), "") << v << " " << m;
        ASSERT_TRUE(Huella::Toma() == previa) << v << " " << m;
        continue;
      }
      ++leidos;
      SeReescribeIgual(std::string(1, v) + " " + std::to_string(m));
      // A failed ASSERT inside the helper leaves only the helper, so the loop has to stop itself.
      if (HasFatalFailure()) return;
      // The rewrite check leaves its own file loaded; the next case needs the original timetable
      // under it again.
      ASSERT_EQ(LeeBytes(ArchivoViejo('G', Escuela('G')), "escuela.dat"), 1);
    }
    // If every mutation were refused, the rewrite check would never run and the test would prove
    // half of what it claims.
    EXPECT_GT(leidos, 0) << v;
  }
}

}  // namespace
}  // namespace prueba_archivo
