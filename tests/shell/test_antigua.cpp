// Data files of versions 2 to G, built by the test writer from their
// layouts: each version reads into the model with the values it stores and
// the ones the reader derives, and is written back in the current version
// to the same model; damaged files are refused and change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "engine/disponibilidad.h"
#include "fixtures/mutacion.h"
#include "fixtures/pasada.h"
#include "platform/text/literal_cp1252.h"
#include "shell/archivos/lectura_antigua.h"
#include "test_antigua_escritor.h"
#include "test_antigua_soporte.h"

namespace prueba_archivo {
namespace {

using namespace prueba_antigua;

class CadaVersion : public AntiguaTest, public ::testing::WithParamInterface<char> {};

TEST_P(CadaVersion, SeLeeConLoQueGuardaYLoQueSeDeduce) {
  const char v = GetParam();
  const EscuelaVieja e = Escuela(v);
  std::strcpy(gArchivoActual, Ruta("abierto.dat").c_str());
  LeeYReescribe(ArchivoViejo(v, e));
  // Read again, so that what is checked is the older file's reading.
  ASSERT_EQ(LeeBytes(ArchivoViejo(v, e), "viejo.dat"), 1);

  EXPECT_EQ(std::string(gEtiquetaArchivo), Etiqueta(v));
  EXPECT_STREQ(gArchivoActual, Ruta("viejo.dat").c_str());
  EXPECT_EQ(gHaySolucion, 0);
  EXPECT_EQ(gHorarioCargado, 1);
  EXPECT_EQ(gUltimaSesion, 0);
  EXPECT_EQ((std::vector<int>{gNumNomAsig, gNumGrupos, gNumProfes, gNumAulas, gNumLineas}),
            (std::vector<int>{2, 2, 2, 1, 2}));
  EXPECT_EQ((std::vector<int>(gCortes, gCortes + 6)), (std::vector<int>{2, 5, 0, 0, 1, 0}));
  EXPECT_EQ(gMaxHorasDia, 6);
  EXPECT_EQ(gMinHorasDia, 1);

  // Subject names.
  EXPECT_EQ(gNomAsig[0].ID, 0);
  EXPECT_EQ(gNomAsig[1].ID, 1);
  EXPECT_STREQ(gNomAsig[0].NOMBRE, kMatematicas.ansi.c_str());
  EXPECT_STREQ(gNomAsig[1].ABREV, "LEN");
  EXPECT_EQ(gNomAsig[0].POND, v <= '4' ? 1 : 2);
  EXPECT_STREQ(gNomAsig[0].ABREV8, v >= 'C' ? "MAT8" : "");
  EXPECT_EQ(gNomAsig[1].COLORFONDO, v >= 'D' ? 0x00AABBCC : ColorConexion(1));
  EXPECT_EQ(gNomAsig[1].ESTILOFOND, v >= 'D' ? 7 : 4);
  EXPECT_EQ(gNomAsig[1].COLORFUENT, v >= 'D' ? 0x00010203 : 0);

  // Groups: level, course and group from the abbreviation.
  const TEntidad& g0 = gGrupos[0];
  TEntidad& g1 = gGrupos[1];
  EXPECT_EQ(g1.ID, 1);
  EXPECT_STREQ(g0.ABREV, "1A");
  EXPECT_EQ((std::vector<std::string>{g1.NIVEL(), g1.CURSO(), g1.GRUPO()}),
            (std::vector<std::string>{"2E", "S", "B"}));
  EXPECT_EQ(gGrupos[0].MAXALUM, 30);
  EXPECT_EQ(gGrupos[0].MINHDIA, 1);
  EXPECT_STREQ(g0.condiciones, v >= 'A' ? "1p12" : "");
  EXPECT_STREQ(g0.DESCRIP, v >= 'C' ? "Primero" : "");
  EXPECT_EQ(std::string(g0.cuadro, 3), v < '9' ? "pp." : "p..");
  EXPECT_EQ(g1.cuadro[0], 'x');

  // Teachers and rooms.
  TEntidad& p0 = gProfes[0];
  EXPECT_STREQ(p0.NOMBRE, ("Pepe " + kNunez.ansi).c_str());
  EXPECT_STREQ(gProfes[1].ABREV, kAbrevNunez.ansi.c_str());
  EXPECT_EQ(p0.MAXHDIA(), v == '2' ? 6 : 5);
  EXPECT_EQ(p0.MINHDIA, v == '2' ? 1 : 2);
  EXPECT_STREQ(p0.DEPART(), v >= 'C' ? "Ciencias" : "-");
  EXPECT_STREQ(gProfes[1].DEPART(), "-");
  EXPECT_EQ(p0.N, v < 'C' ? 10 : 3);
  EXPECT_EQ(gProfes[1].N, v < 'C' ? 20 : 7);
  EXPECT_STREQ(gAulas[0].NOMBRE, "Aula 1");
  EXPECT_EQ(gAulas[0].MAXALUM, 2);
  EXPECT_STREQ(gAulas[0].DESCRIP, v >= 'C' ? "Edificio" : "");

  // Lines, their keys looked up by abbreviation.
  const TLineaAsig& l0 = gLineas[0];
  const TLineaAsig& l1 = gLineas[1];
  EXPECT_EQ(l1.ID, 1);
  EXPECT_EQ((std::vector<int>{l0.IdAsig, l0.IdGrupo, l0.IdProfe, l0.IdAula, l0.IdActiv}),
            (std::vector<int>{0, 0, 0, 0, kVacio}));
  EXPECT_EQ((std::vector<int>{l1.IdAsig, l1.IdGrupo, l1.IdProfe}), (std::vector<int>{1, 1, 1}));
  EXPECT_STREQ(l1.PROF, kAbrevNunez.ansi.c_str());
  EXPECT_STREQ(l0.NHORAS, "3");
  EXPECT_STREQ(l1.NHORAS, "2");
  EXPECT_STREQ(l0.SESI, "111");
  EXPECT_EQ(l0.NALUM, 30);
  EXPECT_EQ(l0.TIPO, 'T');
  EXPECT_EQ(l1.NCON, v == 'D' ? kVacio : 4);
  EXPECT_EQ(l1.NCONFLEX, v == 'D' ? 4 : v >= 'E' ? 6 : kVacio);
  EXPECT_EQ(l1.NIVELCON, v >= 'D' ? 1 : kVacio);
  EXPECT_STREQ(l1.condiciones, v < '9' ? "" : v == '9' ? "Ax11" : "1x11");
  EXPECT_EQ(gConexFlex, v >= 'D' ? 1 : 0);
  EXPECT_EQ(gMacrosPref, v >= '9' ? 1 : 0);

  // Teacher-allocation rows from A on, looked up by abbreviation.
  EXPECT_EQ(gNumAsigProf, v >= 'A' ? 1 : 0);
  if (v >= 'A') {
    const TAsigProf& a = gAsigProf[0];
    EXPECT_EQ((std::vector<int>{a.ID, a.IdAsig, a.IdProfes[0], a.IdProfes[1]}),
              (std::vector<int>{0, 0, 0, kVacio}));
    EXPECT_STREQ(a.ASIG, "MAT");
    EXPECT_STREQ(a.PR[0], "PEP");
    EXPECT_STREQ(a.PR[1], "");
    EXPECT_STREQ(a.NIVEL, "ESO");
    EXPECT_EQ(a.NGR[0], 3);
    EXPECT_EQ(a.NGR[1], 0);
    EXPECT_EQ(a.gruposUsados[0], 0);  // counted from the placements: none yet
  }

  EXPECT_STREQ(gComentarioGeneral, v >= '4' ? "Comentario general" : "");
  EXPECT_EQ(gConexiones[5].COLORFONDO, v >= 'D' ? 0x00112233 + 5 : ColorConexion(5));
  EXPECT_EQ(gConexiones[5].ESTILOFOND, v >= 'D' ? 3 : kEstiloConexion);
  EXPECT_EQ(gConexiones[5].tipo, 0);
  EXPECT_EQ(gConexiones[5].filas, 0);
  ASSERT_EQ(filas_.departamentos.size(), 3u);  // the three reads
  EXPECT_EQ(filas_.departamentos[2],
            (std::vector<std::string>{v >= 'C' ? "Ciencias" : "-", "-"}));
}

INSTANTIATE_TEST_SUITE_P(Versiones, CadaVersion,
                         ::testing::Values('2', '3', '4', '5', '8', '9', 'A', 'B', 'C', 'D', 'E', 'G'),
                         [](const auto& info) { return std::string(1, info.param); });

// ---- what single versions do of their own ----

TEST_F(AntiguaTest, LosCortesEmpaquetadosSeDeshacen) {
  EscuelaVieja e = Escuela('G');
  e.corte0 = 23;
  e.corte1 = 5;
  e.corte2 = 4;
  e.corte3 = 0;
  ASSERT_EQ(LeeBytes(ArchivoViejo('G', e)), 1);
  EXPECT_EQ((std::vector<int>(gCortes, gCortes + 6)), (std::vector<int>{2, 5, 4, 0, 1, 0}));
  // The day blocks come from the breaks as a data file's do.
  EXPECT_EQ(gNumBloques, 5);
}

TEST_F(AntiguaTest, LaVersion9ParteElTextoDelGrupo) {
  EscuelaVieja e = Escuela('9');
  e.grupos[0].texto = "3C";
  e.grupos[1].texto = "2B    BACH";
  ASSERT_EQ(LeeBytes(ArchivoViejo('9', e)), 1);
  EXPECT_EQ((std::vector<std::string>{gGrupos[0].NIVEL(), gGrupos[0].CURSO(), gGrupos[0].GRUPO()}),
            (std::vector<std::string>{"", "3", "C"}));
  EXPECT_EQ((std::vector<std::string>{gGrupos[1].NIVEL(), gGrupos[1].CURSO(), gGrupos[1].GRUPO()}),
            (std::vector<std::string>{"BACH", "2B ", "H"}));
}

TEST_F(AntiguaTest, UnaEtiquetaConCeroEnLaPosicion10TieneNombresCortos) {
  for (char v : {'5', 'B'}) {
    SCOPED_TRACE(v);
    ASSERT_EQ(LeeBytes(ArchivoViejo(v, Escuela(v), true)), 1);
    EXPECT_STREQ(gNomAsig[0].NOMBRE, kMatematicas.ansi.c_str());
    EXPECT_STREQ(gNomAsig[1].ABREV, "LEN");
    EXPECT_EQ(gNomAsig[1].POND, 2);
  }
}

TEST_F(AntiguaTest, LasMediasHorasDeLasLineasSeActivan) {
  EscuelaVieja e = Escuela('E');
  e.lineas[0].sesi = "1\xBD" "1";
  ASSERT_EQ(LeeBytes(ArchivoViejo('E', e)), 1);
  EXPECT_EQ(gMediasHoras, 1);
}

TEST_F(AntiguaTest, LasOpcionesQueElArchivoNoGuardaQuedanApagadas) {
  gDosMarcos = gIniciosMediaHora = gVistaPrGrAs = gProfIndet = gNoNuevosNomasgProfGrupAula = 1;
  ASSERT_EQ(LeeBytes(ArchivoViejo('C', Escuela('C'))), 1);
  EXPECT_EQ((std::vector<int>{gDosMarcos, gIniciosMediaHora, gVistaPrGrAs, gProfIndet,
                              gNoNuevosNomasgProfGrupAula}),
            (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(AntiguaTest, UnaLineaSinAsignaturaQuedaVacia) {
  EscuelaVieja e = Escuela('B');
  e.lineas[0].asig = "";
  LeeYReescribe(ArchivoViejo('B', e));
  EXPECT_EQ(gNumLineas, 2);
  EXPECT_EQ((std::vector<int>{gLineas[0].ID, gLineas[0].IdGrupo, gLineas[0].NCON}),
            (std::vector<int>{kVacio, kVacio, kVacio}));
  EXPECT_STREQ(gLineas[0].GRUP, "");
  EXPECT_EQ(gLineas[1].ID, 1);
}

TEST_F(AntiguaTest, UnProfesorComodinLevantaLaOpcion) {
  EscuelaVieja e = Escuela('F');
  e.lineas[0].prof = "*";
  ASSERT_EQ(LeeBytes(ArchivoViejo('F', e)), 1);
  EXPECT_EQ(gLineas[0].IdProfe, kIndeterminado);
  EXPECT_EQ(gProfIndet, 1);
}

TEST_F(AntiguaTest, LaConversionDeTextosViejosCubreCadaCampo) {
  char texto[] = "\x80\xA4\xB3\xC9\xDB\xF8";
  OemAAnsiTexto(texto);
  EXPECT_STREQ(texto, "\xC7\xF1\xA6+#\xB0");  // Ç ñ ¦ + # °
  char corto[4] = {'\xA4', '\xA4', '\xA4', '\xA4'};  // no NUL: never read past the field
  OemAAnsiTexto(corto);
  EXPECT_EQ(std::string(corto, 4), "\xF1\xF1\xF1\xF1");
}

// The legacy comment file beside a data file of the current layouts gives
// its comments to the teachers, groups and rooms the data file leaves
// without one.
TEST_F(AntiguaTest, ElArchivoDeComentariosDaLosQueFaltan) {
  ASSERT_EQ(LeeBytes(ArchivoViejo('G', Escuela('G'))), 1);
  CopiaTexto(gComentarioEntidad, "Propio");
  GuardaComentario(gProfes, 1);
  const std::string datos = ComponeArchivoHorario();
  Bytes pom;
  pom.Texto("CABECERA", 14);
  auto registro = [&pom](int tipo, const std::string& abrev, const std::string& texto) {
    pom.U8(tipo).Texto(abrev, 5).Texto(texto, 310);
  };
  registro('P', "PEP", "Muy puntual");
  registro(255, "", "");
  registro('P', kAbrevNunez.ansi, "Ajeno");  // teacher 1 has its own
  registro('G', "2ESB", std::string(310, 'z'));
  registro('A', "NADA", "Sin aula");  // no such room
  registro('X', "1A", "Fin");
  registro('G', "1A", "No se lee");
  pom.Texto("G1A", 100);  // a record cut short
  platform::test_support::writeRaw(carpeta_ / "escuela.pom", pom.str());
  ASSERT_EQ(LeeBytes(datos, "escuela.dat"), 1);
  auto comentario = [](const TEntidad* array, int i) {
    LeeComentario(array, i);
    return std::string(gComentarioEntidad);
  };
  EXPECT_EQ(comentario(gProfes, 0), "Muy puntual");
  EXPECT_EQ(comentario(gProfes, 1), "Propio");
  EXPECT_EQ(comentario(gGrupos, 1), std::string(299, 'z'));
  EXPECT_EQ(comentario(gGrupos, 0), "");
  EXPECT_EQ(comentario(gAulas, 0), "");
}

// ---- refused files ----

// The model of a data file read, to be left as it is by refused ones.
class RechazoTest : public AntiguaTest {
 protected:
  void SetUp() override {
    AntiguaTest::SetUp();
    EscuelaColocada(fixtures::Escuela::Pequena);
    std::strcpy(gArchivoActual, Ruta("abierto.dat").c_str());
    gEstadoDocumento.CambioDeDatos();
    antes_ = Instantanea::Toma();
  }

  // Refused with exactly one message, and nothing changed.
  void Rechazado(const std::string& bytes, const std::string& mensaje, const std::string& caso) {
    ui_.clear();
    EXPECT_EQ(LeeBytes(bytes, "danado.dat"), 0) << caso;
    EXPECT_EQ(Mensajes(), std::vector<std::string>{mensaje}) << caso;
    EXPECT_TRUE(Instantanea::Toma() == antes_) << caso;
  }

  Instantanea antes_;
};

TEST_F(RechazoTest, VersionesYCuentasImposibles) {
  const EscuelaVieja e = Escuela('G');
  auto con = [&e](auto cambia) {
    EscuelaVieja otra = e;
    cambia(otra);
    return ArchivoViejo('G', otra);
  };
  const std::string g = ArchivoViejo('G', e);
  struct Caso {
    const char* nombre;
    std::string bytes;
    const char* mensaje;
  } casos[] = {
      {platform::cp1252("versión 1"), "PALVEX-V1" + g.substr(9), kIncompatible},
      {"otro producto", "PALVEZ-VG" + g.substr(9), kIncompatible},
      {platform::cp1252("cero días"), con([](EscuelaVieja& o) { o.dias = 0; }), kDanado},
      {"veintiuna horas", con([](EscuelaVieja& o) { o.horas = 21; }), kDanado},
      {platform::cp1252("corte alto fuera del día"), con([](EscuelaVieja& o) { o.corte0 = 21 * 21 + 1; }), kDanado},
      {"corte negativo", con([](EscuelaVieja& o) { o.corte1 = -1; }), kDanado},
      {"medias horas 2", con([](EscuelaVieja& o) { o.mediasHoras = 2; }), kDanado},
      {platform::cp1252("un byte de más"), g + 'x', kDanado},
      {platform::cp1252("cifra que no es número"), "PALVEX-VG.10E 5 x" + g.substr(g.find(" 6 ")), kDanado},
  };
  for (const Caso& c : casos) Rechazado(c.bytes, c.mensaje, c.nombre);
}

// Counts beyond the capacities, in the header: the file is refused before
// any record is looked at.
TEST_F(RechazoTest, CuentasMasAllaDeLaCapacidad) {
  const std::string g = ArchivoViejo('G', Escuela('G'));
  struct Caso {
    int posicion;  // among the fifteen integers
    int valor;
    const char* mensaje;
  } casos[] = {
      {6, 4001, kNoCabe}, {7, 1001, kNoCabe}, {8, 1001, kNoCabe}, {9, 1001, kNoCabe},
      {10, 10001, kNoCabe}, {14, 1001, kNoCabe}, {6, -1, kDanado}, {10, -5, kDanado},
      {14, 3, kDanado},  // rows the file does not hold
  };
  const std::vector<int> enteros = {5, 6, 23, 5, 6, 1, 2, 2, 2, 1, 2, 0, 0, 0, 1};
  ASSERT_EQ(Cabecera(Etiqueta('G'), enteros), g.substr(0, Cabecera(Etiqueta('G'), enteros).size()));
  const std::string resto = g.substr(Cabecera(Etiqueta('G'), enteros).size());
  for (const Caso& c : casos) {
    std::vector<int> otros = enteros;
    otros[c.posicion] = c.valor;
    Rechazado(Cabecera(Etiqueta('G'), otros) + resto, c.mensaje, std::to_string(c.posicion));
  }
}

// Every length short of the whole file of version 8; lengths spread over
// the larger one of version G.
TEST_F(RechazoTest, CortadoEnCadaLongitud) {
  for (const auto& [v, paso] : {std::pair{'8', 1}, std::pair{'G', 37}}) {
    const std::string bytes = ArchivoViejo(v, Escuela(v));
    for (std::size_t n = 0; n < bytes.size(); n += paso) {
      ui_.clear();
      ASSERT_EQ(LeeBytes(bytes.substr(0, n), "cortado.dat"), 0) << v << " " << n;
      ASSERT_EQ(ui_.messages().size(), 1u) << v << " " << n;
    }
  }
  EXPECT_TRUE(Instantanea::Toma() == antes_);
}

// Bytes flipped at random, with fixed seeds: never a crash; a refused file
// changes nothing, an accepted one is a whole model that the current version
// writes and reads back the same.
TEST_F(RechazoTest, BytesCambiadosAlAzar) {
  constexpr int kMutaciones = fixtures::CasosDeLaPasada(150, 50);
  for (char v : {'5', 'A', 'E'}) {
    const std::string base = ArchivoViejo(v, Escuela(v));
    const std::size_t sinColores = v >= 'D' ? base.size() - 1000 * 16 : base.size();
    const std::uint32_t semilla = 1000 + v;
    std::mt19937 azar(semilla);
    int leidos = 0;
    for (int m = 0; m < kMutaciones; ++m) {
      SCOPED_TRACE(::testing::Message() << "formato " << v << ", semilla " << semilla << ", caso " << m);
      std::string mutado = base;
      for (int k = 0; k <= static_cast<int>(azar() % 4); ++k)
        mutado[azar() % sinColores] ^= static_cast<char>(1u << (azar() % 8));
      ui_.clear();
      const Huella previa = Huella::Toma();
      if (!LeeBytes(mutado, "mutado.dat")) {
        ASSERT_EQ(ui_.messages().size(), 1u) << v << " " << m;
        ASSERT_TRUE(Huella::Toma() == previa) << v << " " << m;
        continue;
      }
      ++leidos;
      SeReescribeIgual(std::string(1, v) + " " + std::to_string(m));
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(leidos, 0) << v;
  }
}

// The older layouts through the shared harness too: cuts, extreme values
// and slices, beside the byte flips above.
TEST_F(RechazoTest, ArnesDeMutacion) {
  constexpr int kMutaciones = fixtures::CasosDeLaPasada(100, 30);
  constexpr int kCortes = fixtures::CasosDeLaPasada(100, 30);
  const fixtures::LectorMutable lector{
      "versiones antiguas",
      carpeta_ / "mutado.dat",
      [this] {
        ui_.clear();
        const bool leido = Leer(Ruta("mutado.dat").c_str()) == 1;
        EXPECT_EQ(ui_.messages().size(), leido ? 0u : 1u);
        return leido;
      },
      [] {
        const Huella h = Huella::Toma();
        return h.archivo + '\0' + h.actual + '\0' + h.etiqueta + '\0' + std::to_string(h.banderas);
      },
      [] { return ComponeArchivoHorario(); },
      nullptr,
      Diferencia};
  for (char v : {'5', 'A', 'E'}) {
    SCOPED_TRACE(::testing::Message() << "formato " << v);
    const fixtures::CifrasMutacion cifras =
        fixtures::PruebaLector(lector, ArchivoViejo(v, Escuela(v)), 3000 + v, kMutaciones, kCortes);
    EXPECT_GT(cifras.idasYVueltas, 0);
    EXPECT_GT(cifras.rechazos, 0);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace prueba_archivo
