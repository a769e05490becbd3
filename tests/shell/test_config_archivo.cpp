// The settings files on disk: a file built here byte by byte at the offsets
// of the format is read into the expected values and written back byte for
// byte; damaged files change nothing and stay on disk; values are clamped;
// paths that do not fit their field are not stored; write failures are
// reported.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/regenera.h"
#include "fixtures/mutacion.h"
#include "fixtures/pasada.h"
#include "generation/ajustes.h"
#include "generation/pesos_mejorar.h"
#include "platform/files/files.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"
#include "shell/archivos/programa.h"
#include "shell/config/configuracion.h"

namespace {

namespace fs = std::filesystem;
using platform::test_support::readRaw;
using platform::test_support::TempFolder;
using platform::test_support::writeRaw;

// ---- the format, as offsets ----

constexpr std::size_t kTamHorario = 30466, kTamGlobal = 32026;
constexpr std::size_t kFormatos = 20, kPasoFormato = 2240, kFuentesFormato = 704, kTamFuente = 64;
constexpr std::size_t kRespaldo = 13460, kIntervalo = 13716, kEstructura = 13724, kCarpeta = 13744,
                      kTitulos = 13825, kIdiomaOff = 13909, kPlantilla = 13950, kDias = 13991,
                      kHoras = 14138, kTamFilaHoras = 56, kTextos = 18618, kFuenteRejilla = 30378,
                      kReorganizar = 30442, kVentanas = 30444, kSincro = 30464, kHistoria = 30466;
// The slot of each stored font record after a layout.
constexpr int kOrden[24] = {22, 23, 24, 25, 0, 11, 1, 12, 2, 13, 3, 14, 4, 15, 5, 16, 6, 17, 7, 18, 8, 19, 9, 20};

void Pon32(std::string& d, std::size_t o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) d.at(o + i) = static_cast<char>(v >> (8 * i));
}
std::int32_t Lee32(const std::string& d, std::size_t o) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(d.at(o + i));
  return static_cast<std::int32_t>(v);
}
void Pon16(std::string& d, std::size_t o, int v) {
  for (int i = 0; i < 2; ++i) d.at(o + i) = static_cast<char>(static_cast<std::uint16_t>(v) >> (8 * i));
}
void PonReal(std::string& d, std::size_t o, float v) { Pon32(d, o, std::bit_cast<std::uint32_t>(v)); }
void PonDoble(std::string& d, std::size_t o, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  Pon32(d, o, static_cast<std::uint32_t>(bits));
  Pon32(d, o + 4, static_cast<std::uint32_t>(bits >> 32));
}
void PonTexto(std::string& d, std::size_t o, const std::string& t) { d.replace(o, t.size(), t); }

// A font record; an empty name is a record of zeros.
struct FuentePrueba {
  std::int32_t color;
  std::string nombre;
  std::int32_t puntos;
  std::uint8_t estilo;
};

FuentePrueba FuenteDeRanura(int formato, int ranura) {
  if (ranura == 5) return {0, "", 0, 0};                // the platform's font
  if (ranura == 1) return {0, "Arial Black", 12, 1};    // black
  return {formato * 1000 + ranura, "Cara" + std::to_string(ranura), 6 + ranura, static_cast<std::uint8_t>(ranura % 16)};
}

void PonFuente(std::string& d, std::size_t o, const FuentePrueba& f) {
  if (f.nombre.empty()) return;
  Pon32(d, o, static_cast<std::uint32_t>(f.color));
  PonTexto(d, o + 4, f.nombre);
  Pon32(d, o + 56, static_cast<std::uint32_t>(f.puntos));
  d.at(o + 60) = static_cast<char>(f.estilo);
}

void PonFormato(std::string& d, int k) {
  const std::size_t b = kFormatos + k * kPasoFormato;
  Pon32(d, b + 0, 3 + k);       // lines per cell
  Pon32(d, b + 4, 20 + k);      // line height
  Pon32(d, b + 8, 90 + k);      // cell width
  Pon32(d, b + 12, 70 + k);     // header height
  Pon32(d, b + 16, 600 + k);    // header width
  PonTexto(d, b + 20 + 5 * 9, "Ed");
  PonTexto(d, b + 70 + 5 * 3, "Pag");
  Pon32(d, b + 120 + 16 * 2 + 8, 77 + k);   // right of cell rectangle 2
  Pon32(d, b + 280 + 16 * 9 + 12, 99 + k);  // bottom of header rectangle 9
  Pon32(d, b + 440, 2);
  Pon32(d, b + 444, 5);
  d.at(b + 448) = 1;  // draw lines
  d.at(b + 457) = 1;  // hide the hours column
  Pon32(d, b + 460, 1);  // time frame
  Pon32(d, b + 464, 4);  // paper index
  Pon32(d, b + 468, 1);  // landscape
  PonReal(d, b + 472, 215.5f);
  PonReal(d, b + 476, 279.25f);
  Pon32(d, b + 480, 2);
  PonReal(d, b + 484, 12);
  PonReal(d, b + 496, 7.5f);
  d.at(b + 500) = 'R';
  d.at(b + 579) = static_cast<char>(0xEE);
  Pon32(d, b + 584, 17);
  Pon32(d, b + 588, 3);
  Pon32(d, b + 592, 9);
  Pon32(d, b + 596, 1234);
  for (int j = 0; j < 24; ++j) PonFuente(d, b + kFuentesFormato + j * kTamFuente, FuenteDeRanura(k, kOrden[j]));
}

// A global settings file with a value of its own in every part; its first
// kTamHorario bytes are a timetable's settings file.
std::string ArchivoDePrueba() {
  std::string d(kTamGlobal, '\0');
  PonTexto(d, 0, "PALVEX-VR.00E");
  for (int k = 0; k < 6; ++k) PonFormato(d, k);
  PonTexto(d, kRespaldo, "COPIA");
  PonDoble(d, kIntervalo, 7.5);
  const int estructura[10] = {6, 8, 2, 3, 0, 0, 0, 0, 4, 1};
  for (int i = 0; i < 10; ++i) Pon16(d, kEstructura + 2 * i, estructura[i]);
  PonTexto(d, kCarpeta, "/datos/escuela/");
  const char* titulos[4] = {"HORARIOS", "DOCENTE", "CURSO", "SALA"};
  for (int i = 0; i < 4; ++i) PonTexto(d, kTitulos + 21 * i, titulos[i]);
  PonTexto(d, kIdiomaOff, "Valenciano");
  PonTexto(d, kPlantilla, "ESO");
  for (int i = 0; i < 7; ++i) PonTexto(d, kDias + 21 * i, "DIA" + std::to_string(i));
  for (int r = 0; r < 80; ++r) {
    const std::size_t o = kHoras + r * kTamFilaHoras;
    PonTexto(d, o, std::to_string(r % 40));
    PonTexto(d, o + 4, r == 41 ? "Recreo" : "");
    d.at(o + 25) = 5;
    PonTexto(d, o + 26, r < 40 ? "08:15" : "09:45");
    d.at(o + 36) = 2;
    PonTexto(d, o + 37, "55");
  }
  PonTexto(d, kTextos + ((1 * 7 + 4) * 40 + 39) * 21, "V-20b");
  PonFuente(d, kFuenteRejilla, {0x123456, "Verdana", 11, 2});
  d.at(kReorganizar) = 0;
  const int ventanas[10] = {300, 200, 0, 451, 541, 51, 21, 11, 6, 49};
  for (int i = 0; i < 10; ++i) Pon16(d, kVentanas + 2 * i, ventanas[i]);
  d.at(kSincro) = 0;
  PonTexto(d, kHistoria, "/datos/escuela/a.dat");
  PonTexto(d, kHistoria + 5 * 260, "/otros/z.dat");
  return d;
}

std::string Recortado(const std::string& d) { return d.substr(0, kTamHorario); }

// Two files' bytes alike; otherwise where they first differ.
::testing::AssertionResult MismosBytes(const std::string& a, const std::string& b) {
  if (a == b) return ::testing::AssertionSuccess();
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at "
                                       << i;
}

// ---- the fixture ----

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(carpeta_ / "datos");
    PonRuta(gCarpetaPrograma, carpeta_.path().string());
    PonRuta(gArchivoActual, (carpeta_ / "datos" / "Horario.dat").string());
    Reinicia();
    ui_.clear();
  }
  void TearDown() override {
    gCarpetaPrograma[0] = gArchivoActual[0] = '\0';
    LeerConfiguracion(kConfigDefectos);
  }

  // The defaults, and what they leave alone as a fresh program has it.
  static void Reinicia() {
    LeerConfiguracion(kConfigDefectos);
    gPlantillaActual[0] = '\0';
    gFuente = Fuente{};
    for (TFormatoHorario& f : gFormatosHorario) f.Reservado.fill(0);
  }

  static void PonRuta(char* destino, const std::string& s) {
    ASSERT_LT(s.size(), kLongRuta);
    std::strcpy(destino, s.c_str());
  }

  fs::path Global() const { return carpeta_ / "VELMARIN.CFG"; }
  fs::path DelHorario() const { return carpeta_ / "datos" / "Horario.CFG"; }

  // Everything a global file holds of the settings in force, through a
  // folder of its own.
  std::string Estado() {
    const std::string programa = gCarpetaPrograma;
    const TempFolder aparte;
    PonRuta(gCarpetaPrograma, aparte.path().string());
    EXPECT_TRUE(SalvarConfiguracion(kConfigGlobal));
    PonRuta(gCarpetaPrograma, programa);
    return readRaw(aparte / "VELMARIN.CFG");
  }

  std::size_t Mensajes() const { return ui_.messages().size(); }

  TempFolder carpeta_;
  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
};

void CompruebaFormato(const TFormatoHorario& f, int k) {
  SCOPED_TRACE("formato " + std::to_string(k));
  EXPECT_EQ(f.Tipo, k);
  EXPECT_EQ(f.NumLineas, 3 + k);
  EXPECT_EQ(f.AltoLinea, 20 + k);
  EXPECT_EQ(f.AnchoCelda, 90 + k);
  EXPECT_EQ(f.AltoCabecera, 70 + k);
  EXPECT_EQ(f.AnchoCabecera, 600 + k);
  EXPECT_STREQ(f.CodigosCelda[9], "Ed");
  EXPECT_STREQ(f.CodigosCelda[0], "");
  EXPECT_STREQ(f.CodigosCabecera[3], "Pag");
  EXPECT_EQ(f.RectCelda[2].Right, 77 + k);
  EXPECT_EQ(f.RectCabecera[9].Bottom, 99 + k);
  EXPECT_EQ(f.HoraDesde, 2);
  EXPECT_EQ(f.HoraHasta, 5);
  EXPECT_EQ(f.DibujarLineas, 1);
  EXPECT_EQ(f.EnColor, 0);
  EXPECT_EQ(f.OcultarColumnaHoras, 1);
  EXPECT_EQ(f.Marco, 1);
  EXPECT_EQ(f.IndicePapel, 4);
  EXPECT_EQ(f.Orientacion, 1);
  EXPECT_FLOAT_EQ(f.AnchoPapel, 215.5f);
  EXPECT_FLOAT_EQ(f.AltoPapel, 279.25f);
  EXPECT_EQ(f.Columnas, 2);
  EXPECT_FLOAT_EQ(f.MargenSup, 12);
  EXPECT_FLOAT_EQ(f.MargenDer, 7.5f);
  EXPECT_EQ(f.Reservado[0], 'R');
  EXPECT_EQ(f.Reservado[79], 0xEE);
  EXPECT_EQ(f.EntidadSeleccionada, 17);
  EXPECT_EQ(f.DiaSeleccionado, 3);
  EXPECT_EQ(f.FranjaSeleccionada, 9);
  EXPECT_EQ(f.SesionSeleccionada, 1234);
  for (int ranura : kOrden) {
    const FuentePrueba esperada = FuenteDeRanura(k, ranura);
    const Fuente& leida = f.Fuentes[ranura];
    SCOPED_TRACE("ranura " + std::to_string(ranura));
    ASSERT_EQ(leida.porDefecto, esperada.nombre.empty());
    if (leida.porDefecto) continue;
    EXPECT_EQ(leida.color, esperada.color);
    EXPECT_STREQ(leida.nombre, esperada.nombre.c_str());
    EXPECT_EQ(leida.puntos, esperada.puntos);
    EXPECT_EQ(leida.estilo, esperada.estilo);
  }
  EXPECT_TRUE(f.Fuentes[10].porDefecto);
  EXPECT_TRUE(f.Fuentes[21].porDefecto);
}

// What both kinds of file give.
void CompruebaComunes() {
  for (int k = 0; k < kNumFormatos; ++k) CompruebaFormato(gFormatosHorario[k], k);
  EXPECT_STREQ(gNombreRespaldo, "COPIA");
  EXPECT_EQ(gIntervaloRespaldo, 7.5);
  EXPECT_EQ(gNumDias, 6);
  EXPECT_EQ(gHorasDia, 8);
  EXPECT_EQ(gCortes[0], 2);
  EXPECT_EQ(gCortes[1], 3);
  EXPECT_EQ(gMaxHorasDia, 4);
  EXPECT_EQ(gMinHorasDia, 1);
  EXPECT_EQ(gNumBloques, 3);  // the breaks split the day again
  EXPECT_STREQ(gTituloHorario, "HORARIOS");
  EXPECT_STREQ(gTituloAula, "SALA");
  EXPECT_STREQ(gPlantillaActual, "ESO");
  EXPECT_STREQ(gNombresDias[6], "DIA6");
  EXPECT_STREQ(gTablaHoras[1][1].numero, "1");
  EXPECT_STREQ(gTablaHoras[1][1].etiqueta, "Recreo");
  EXPECT_STREQ(gTablaHoras[0][7].inicio, "08:15");
  EXPECT_STREQ(gTablaHoras[1][7].inicio, "09:45");
  EXPECT_EQ(gTablaHoras[1][7].longInicio, 5);
  EXPECT_STREQ(gTablaHoras[0][0].duracion, "55");
  EXPECT_STREQ(gTextosDiaHora[1][4][39], "V-20b");
  EXPECT_STREQ(gTextosDiaHora[0][4][39], "");
  EXPECT_FALSE(gFuente.porDefecto);
  EXPECT_EQ(gFuente.color, 0x123456);
  EXPECT_STREQ(gFuente.nombre, "Verdana");
  EXPECT_EQ(gFuente.puntos, 11);
  EXPECT_EQ(gFuente.estilo, kCursiva);
  EXPECT_EQ(gReorganizarAutomat, 0);
  EXPECT_EQ(gPosSplitNomAsgPl, 451);
  EXPECT_EQ(gPosSplitCursosPl, 541);
  EXPECT_EQ(gPesosGen[kPesoHuecos], 51);
  EXPECT_EQ(gPesosGen[kPesoAlter], 49);
  EXPECT_EQ(gSincro, 0);
}

TEST_F(ConfigTest, ElArchivoGlobalSeLeeEnSusDesplazamientosYSeReescribeIgual) {
  const std::string archivo = ArchivoDePrueba();
  writeRaw(Global(), archivo);
  LeerConfiguracion(kConfigGlobal);
  EXPECT_EQ(Mensajes(), 0u);
  CompruebaComunes();
  EXPECT_EQ(gAnchoPanelInfo, 300);
  EXPECT_EQ(gAltoPanelSol, 200);
  EXPECT_EQ(gAltoPanelSolUsuario, 200);
  EXPECT_STREQ(gCarpetaDatos, "/datos/escuela/");
  EXPECT_STREQ(gIdioma, "Valenciano");
  EXPECT_STREQ(gHistoria[0], "/datos/escuela/a.dat");
  EXPECT_STREQ(gHistoria[1], "");
  EXPECT_STREQ(gHistoria[5], "/otros/z.dat");

  fs::remove(Global());
  ASSERT_TRUE(SalvarConfiguracion(kConfigGlobal));
  const std::string escrito = readRaw(Global());
  ASSERT_EQ(escrito.size(), kTamGlobal);
  EXPECT_TRUE(MismosBytes(escrito, archivo));
}

TEST_F(ConfigTest, ElArchivoDelHorarioSeLeeSinCarpetaIdiomaNiHistoriaYSeReescribeIgual) {
  PonRuta(gCarpetaDatos, "/mis/datos/");
  PonRuta(gHistoria[2], "/reciente.dat");
  // The main window's panels as the last exit left them.
  gAnchoPanelInfo = 700;
  gAltoPanelSol = gAltoPanelSolUsuario = 400;
  const std::string archivo = Recortado(ArchivoDePrueba());
  writeRaw(DelHorario(), archivo);
  LeerConfiguracion(kConfigHorario);
  EXPECT_EQ(Mensajes(), 0u);
  CompruebaComunes();
  EXPECT_STREQ(gCarpetaDatos, "/mis/datos/");
  EXPECT_STREQ(gIdioma, "Castellano");
  EXPECT_STREQ(gHistoria[2], "/reciente.dat");
  EXPECT_EQ(gAnchoPanelInfo, 700);
  EXPECT_EQ(gAltoPanelSol, 400);
  EXPECT_EQ(gAltoPanelSolUsuario, 400);

  fs::remove(DelHorario());
  ASSERT_TRUE(SalvarConfiguracion(kConfigHorario));
  const std::string escrito = readRaw(DelHorario());
  ASSERT_EQ(escrito.size(), kTamHorario);
  // The data folder and the language of the global settings are written too.
  std::string esperado = archivo;
  PonTexto(esperado, kCarpeta, std::string("/mis/datos/") + std::string(81 - 11, '\0'));
  PonTexto(esperado, kIdiomaOff, std::string("Castellano") + std::string(41 - 10, '\0'));
  Pon16(esperado, kVentanas, 700);
  Pon16(esperado, kVentanas + 2, 400);
  EXPECT_TRUE(MismosBytes(escrito, esperado));
}

TEST_F(ConfigTest, LosNombresSeBuscanSinDistinguirMayusculasYSeSobrescribenEnSuSitio) {
  writeRaw(carpeta_ / "velmarin.cfg", ArchivoDePrueba());
  writeRaw(carpeta_ / "datos" / "HORARIO.cfg", Recortado(ArchivoDePrueba()));
  LeerConfiguracion(kConfigGlobal);
  EXPECT_STREQ(gIdioma, "Valenciano");
  LeerConfiguracion(kConfigDefectos);
  LeerConfiguracion(kConfigHorario);
  EXPECT_STREQ(gNombreRespaldo, "COPIA");

  ASSERT_TRUE(SalvarConfiguracion(kConfigGlobal));
  ASSERT_TRUE(SalvarConfiguracion(kConfigHorario));
  EXPECT_FALSE(fs::exists(Global()));
  EXPECT_FALSE(fs::exists(DelHorario()));
  EXPECT_EQ(readRaw(carpeta_ / "velmarin.cfg").size(), kTamGlobal);
  EXPECT_EQ(readRaw(carpeta_ / "datos" / "HORARIO.cfg").size(), kTamHorario);
}

TEST_F(ConfigTest, ElNombreDelArchivoDelHorarioCambiaSoloLaExtension) {
  const struct {
    const char* actual;
    const char* esperado;
  } casos[] = {
      {"/a/b/Horario.dat", "/a/b/Horario.CFG"},
      {"/a/b.d/Horario", "/a/b.d/Horario.CFG"},
      {"/a/x.y.DAT", "/a/x.y.CFG"},
      {"", ""},
  };
  for (const auto& c : casos) {
    std::strcpy(gArchivoActual, c.actual);
    EXPECT_EQ(RutaConfiguracion(kConfigHorario), c.esperado) << c.actual;
  }
  EXPECT_EQ(RutaConfiguracion(kConfigGlobal), (carpeta_ / "VELMARIN.CFG").string());
}

// ---- everything survives a round trip ----

void CambiaTodo() {
  for (TFormatoHorario& f : gFormatosHorario) {
    f.NumLineas = 4;
    f.RectCabecera[7] = {1, 2, 3, 4};
    f.Fuentes[3] = FuenteDe("Courier New", 14);           // black
    f.Fuentes[3].estilo = kNegrita | kTachada;
    f.Fuentes[kFuenteListados] = Fuente{};                  // the platform's
    f.Fuentes[15] = FuenteDe("Times New Roman", 9);
    f.Fuentes[15].color = 0xFF;
  }
  std::strcpy(gNombreRespaldo, "OTRA");
  gIntervaloRespaldo = 2.25;
  gNumDias = 7;
  gHorasDia = 20;
  gCortes[5] = 20;
  gMinHorasDia = 40;
  std::strcpy(gCarpetaDatos, "/x/");
  std::strcpy(gTituloProfesor, "MAESTRO");
  std::strcpy(gIdioma, "English");
  std::memset(gNombresDias[0], 'M', sizeof gNombresDias[0]);  // no NUL: the engine allows it
  std::strcpy(gTablaHoras[1][39].duracion, "1234567890123456789");
  gTablaHoras[1][39].longDuracion = 19;
  std::strcpy(gTablaHoras[0][2].inicio, "1234567890");
  gTablaHoras[0][2].longInicio = 10;
  std::strcpy(gTextosDiaHora[0][0][0], "12345678901234567890");
  gReorganizarAutomat = 0;
  gAnchoPanelInfo = 321;
  gPesosGen[kPesoPrefer] = -3;
  gSincro = 0;
  std::strcpy(gHistoria[3], "/h/3.dat");
}

TEST_F(ConfigTest, TodoSobreviveAUnaIdaYVueltaInclusoElNegro) {
  const std::string defectos = Estado();
  CambiaTodo();
  gFuente = FuenteDe("DejaVu Sans", 13);  // black; the defaults leave the grid font alone
  const std::string cambiado = Estado();
  ASSERT_FALSE(MismosBytes(cambiado, defectos));
  ASSERT_TRUE(SalvarConfiguracion(kConfigGlobal));
  Reinicia();
  ASSERT_TRUE(MismosBytes(Estado(), defectos));
  LeerConfiguracion(kConfigGlobal);
  EXPECT_TRUE(MismosBytes(Estado(), cambiado));
  EXPECT_EQ(Mensajes(), 0u);

  const Fuente& negra = gFormatosHorario[kFormatoAulas].Fuentes[3];
  EXPECT_FALSE(negra.porDefecto);
  EXPECT_EQ(negra.color, 0);
  EXPECT_STREQ(negra.nombre, "Courier New");
  EXPECT_EQ(negra.estilo, kNegrita | kTachada);
  EXPECT_TRUE(gFormatosHorario[kFormatoGrupo].Fuentes[kFuenteListados].porDefecto);
  EXPECT_EQ(gFormatosHorario[kFormatoGrupo].Fuentes[15].color, 0xFF);
  EXPECT_FALSE(gFuente.porDefecto);
  EXPECT_STREQ(gFuente.nombre, "DejaVu Sans");
  EXPECT_STREQ(gTablaHoras[1][39].duracion, "1234567890123456789");
  EXPECT_STREQ(gTablaHoras[0][2].inicio, "1234567890");
  EXPECT_STREQ(gHistoria[3], "/h/3.dat");
  EXPECT_STREQ(gIdioma, "English");
  EXPECT_EQ(std::string(gNombresDias[0]), std::string(20, 'M'));
}

TEST_F(ConfigTest, UnaRutaQueNoCabeEnSuCampoNoSeGuarda) {
  const std::string larga = "/" + std::string(79, 'c') + "/";  // 81 characters
  PonRuta(gCarpetaDatos, larga);
  PonRuta(gHistoria[0], "/" + std::string(259, 'h'));        // 260 characters
  PonRuta(gHistoria[1], "/" + std::string(258, 'h'));        // 259 characters: fits
  ASSERT_TRUE(SalvarConfiguracion(kConfigGlobal));
  const std::string escrito = readRaw(Global());
  EXPECT_EQ(escrito.substr(kCarpeta, 81), std::string(81, '\0'));
  EXPECT_EQ(escrito.substr(kHistoria, 260), std::string(260, '\0'));

  LeerConfiguracion(kConfigGlobal);
  EXPECT_EQ(std::string(gCarpetaDatos), (fs::current_path() / "").string());  // the default
  EXPECT_STREQ(gHistoria[0], "");
  EXPECT_EQ(std::string(gHistoria[1]), "/" + std::string(258, 'h'));
}

// ---- damaged files ----

struct Dano {
  const char* que;
  std::function<void(std::string&)> aplica;
};

std::vector<Dano> Danos() {
  const std::size_t grupos = kFormatos + kFormatoGrupos * kPasoFormato;
  return {
      {"etiqueta de otro producto", [](std::string& d) { d[6] = 'W'; }},
      {"etiqueta en minusculas", [](std::string& d) { PonTexto(d, 0, "palvex-vr"); }},
      {"vacio", [](std::string& d) { d.clear(); }},
      {"truncado", [](std::string& d) { d.pop_back(); }},
      {"un byte de mas", [](std::string& d) { d.push_back('\0'); }},
      {"dias de mas", [](std::string& d) { Pon16(d, kEstructura, 8); }},
      {"ninguna hora", [](std::string& d) { Pon16(d, kEstructura + 2, 0); }},
      {"corte fuera del dia", [](std::string& d) { Pon16(d, kEstructura + 2 * 7, 21); }},
      {"idioma sin NUL", [](std::string& d) { PonTexto(d, kIdiomaOff, std::string(41, 'x')); }},
      {"idioma con ruta", [](std::string& d) { PonTexto(d, kIdiomaOff, "../x"); }},
      {"idioma vacio", [](std::string& d) { PonTexto(d, kIdiomaOff, std::string(41, '\0')); }},
      {"respaldo sin NUL", [](std::string& d) { PonTexto(d, kRespaldo, std::string(256, 'r')); }},
      {"dia sin NUL", [](std::string& d) { PonTexto(d, kDias + 21 * 3, std::string(21, 'd')); }},
      {"inicio de mas de 10", [](std::string& d) { d.at(kHoras + 5 * kTamFilaHoras + 25) = 11; }},
      {"duracion de mas de 19", [](std::string& d) { d.at(kHoras + 5 * kTamFilaHoras + 36) = 20; }},
      {"fuente sin NUL", [](std::string& d) { PonTexto(d, kFuenteRejilla + 4, std::string(52, 'f')); }},
      {"codigo sin NUL", [grupos](std::string& d) { PonTexto(d, grupos + 70 + 5 * 9, "ABCDE"); }},
  };
}

TEST_F(ConfigTest, UnArchivoGlobalDanadoDejaLosDefectosNoSeBorraYLoDice) {
  const std::string defectos = Estado();
  for (const Dano& dano : Danos()) {
    SCOPED_TRACE(dano.que);
    std::string archivo = ArchivoDePrueba();
    dano.aplica(archivo);
    writeRaw(Global(), archivo);
    CambiaTodo();
    ui_.clear();
    LeerConfiguracion(kConfigGlobal);
    EXPECT_TRUE(MismosBytes(Estado(), defectos));
    EXPECT_TRUE(MismosBytes(readRaw(Global()), archivo));
    ASSERT_EQ(Mensajes(), 1u);
    EXPECT_EQ(ui_.messages()[0].icon, platform::Icon::Warning);
    EXPECT_NE(ui_.messages()[0].text.find(Global().string()), std::string::npos);
  }
}

TEST_F(ConfigTest, UnArchivoDelHorarioDanadoNoCambiaNadaNoSeBorraYLoDice) {
  for (const Dano& dano : Danos()) {
    SCOPED_TRACE(dano.que);
    LeerConfiguracion(kConfigDefectos);
    CambiaTodo();
    const std::string antes = Estado();
    std::string archivo = Recortado(ArchivoDePrueba());
    dano.aplica(archivo);
    writeRaw(DelHorario(), archivo);
    ui_.clear();
    LeerConfiguracion(kConfigHorario);
    EXPECT_TRUE(MismosBytes(Estado(), antes));
    EXPECT_TRUE(MismosBytes(readRaw(DelHorario()), archivo));
    EXPECT_EQ(Mensajes(), 1u);
  }
}

TEST_F(ConfigTest, UnArchivoGlobalNoValeComoArchivoDelHorarioNiAlReves) {
  writeRaw(DelHorario(), ArchivoDePrueba());
  writeRaw(Global(), Recortado(ArchivoDePrueba()));
  const std::string defectos = Estado();
  LeerConfiguracion(kConfigHorario);
  LeerConfiguracion(kConfigGlobal);
  EXPECT_TRUE(MismosBytes(Estado(), defectos));
  EXPECT_EQ(Mensajes(), 2u);
}

TEST_F(ConfigTest, SinArchivoDelHorarioNadaCambiaNiSeDiceNada) {
  CambiaTodo();
  const std::string antes = Estado();
  LeerConfiguracion(kConfigHorario);
  gArchivoActual[0] = '\0';
  LeerConfiguracion(kConfigHorario);
  EXPECT_TRUE(MismosBytes(Estado(), antes));
  EXPECT_EQ(Mensajes(), 0u);
}

TEST_F(ConfigTest, SinArchivoGlobalQuedanLosDefectos) {
  const std::string defectos = Estado();
  CambiaTodo();
  LeerConfiguracion(kConfigGlobal);
  EXPECT_TRUE(MismosBytes(Estado(), defectos));
  EXPECT_EQ(Mensajes(), 0u);
}

// ---- a refused file stays on disk ----

// A name that exists but cannot be read: a link to itself (the tests may run
// as root, who reads any file whatever its permissions).
void PonIlegible(const fs::path& ruta) { fs::create_symlink(ruta.filename(), ruta); }

// What is on disk at ruta, a link or a file.
std::string EnDisco(const fs::path& ruta) {
  if (fs::is_symlink(ruta)) return "-> " + fs::read_symlink(ruta).string();
  return readRaw(ruta);
}

TEST_F(ConfigTest, UnArchivoRechazadoSeDiceUnaVezYNingunaSalvaLoSobrescribe) {
  const struct {
    const char* que;
    int modo;
    std::function<void(const fs::path&)> pon;
  } casos[] = {
      {"global danado", kConfigGlobal, [](const fs::path& r) { writeRaw(r, "PALVEX-VR roto"); }},
      {"global ilegible", kConfigGlobal, PonIlegible},
      {"del horario danado", kConfigHorario, [](const fs::path& r) { writeRaw(r, "PALVEX-VR roto"); }},
      {"del horario ilegible", kConfigHorario, PonIlegible},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    const fs::path ruta = caso.modo == kConfigGlobal ? Global() : DelHorario();
    fs::remove(ruta);
    caso.pon(ruta);
    const std::string antes = EnDisco(ruta);
    ui_.clear();
    LeerConfiguracion(caso.modo);
    ASSERT_EQ(Mensajes(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find(ruta.string()), std::string::npos);
    EXPECT_FALSE(SalvarConfiguracion(caso.modo));
    EXPECT_FALSE(SalvarConfiguracion(caso.modo));
    EXPECT_EQ(EnDisco(ruta), antes);
    EXPECT_EQ(Mensajes(), 1u);

    // Once a read no longer finds it refused, saving writes again.
    fs::remove(ruta);
    LeerConfiguracion(caso.modo);
    EXPECT_TRUE(SalvarConfiguracion(caso.modo));
    EXPECT_TRUE(fs::is_regular_file(ruta));
  }
}

// ---- values brought into range ----

TEST_F(ConfigTest, ElIntervaloYElRespaldoSeAcotanAlLeer) {
  const struct {
    double guardado, leido;
  } casos[] = {
      {0, 1},          {-5, 1},       {0.5, 1}, {1, 1}, {99999.5, 99999.5}, {250000, 100000},
      {std::numeric_limits<double>::quiet_NaN(), 1}, {std::numeric_limits<double>::infinity(), 100000},
  };
  for (const auto& c : casos) {
    std::string archivo = ArchivoDePrueba();
    PonDoble(archivo, kIntervalo, c.guardado);
    PonTexto(archivo, kRespaldo, std::string(256, '\0'));
    writeRaw(Global(), archivo);
    LeerConfiguracion(kConfigGlobal);
    EXPECT_EQ(gIntervaloRespaldo, c.leido) << c.guardado;
    EXPECT_STREQ(gNombreRespaldo, "RESPALDO");
  }
  EXPECT_EQ(Mensajes(), 0u);
}

TEST_F(ConfigTest, LasFuentesSeAcotanAlLeer) {
  const struct {
    std::int32_t puntos;
    std::uint8_t estilo;
    std::int32_t puntosLeidos;
    std::uint8_t estiloLeido;
  } casos[] = {
      {0, 0, 1, 0}, {-12, 0, 1, 0}, {5000, 0, kMaxPuntosFuente, 0}, {10, 0xFF, 10, kEstilosFuente}, {10, 0x10, 10, 0},
  };
  for (const auto& c : casos) {
    std::string archivo = ArchivoDePrueba();
    PonFuente(archivo, kFuenteRejilla, {7, "Arial", c.puntos, c.estilo});
    writeRaw(Global(), archivo);
    LeerConfiguracion(kConfigGlobal);
    EXPECT_EQ(gFuente.puntos, c.puntosLeidos) << c.puntos;
    EXPECT_EQ(gFuente.estilo, c.estiloLeido) << int{c.estilo};
  }
  EXPECT_EQ(Mensajes(), 0u);
}

// A layout's value out of its bounds costs that value, not the file, and
// what is written reads back.
TEST_F(ConfigTest, LosValoresDeUnFormatoSeAcotanAlLeerYAlEscribir) {
  const struct {
    const char* que;
    std::size_t desplazamiento;
    std::int32_t TFormatoHorario::*campo;
    std::int32_t guardado, leido;
  } enteros[] = {
      {"ninguna linea por celda", 0, &TFormatoHorario::NumLineas, 0, 1},
      {"once lineas", 0, &TFormatoHorario::NumLineas, 11, 10},
      {"celda enorme", 8, &TFormatoHorario::AnchoCelda, 1 << 30, 10000},
      {"alto negativo", 4, &TFormatoHorario::AltoLinea, -4, 0},
      {"marco 2", 460, &TFormatoHorario::Marco, 2, 1},
      {"papel fuera de la tabla", 464, &TFormatoHorario::IndicePapel, 100, 99},
      {"orientacion 3", 468, &TFormatoHorario::Orientacion, 3, 1},
      {"ninguna columna", 480, &TFormatoHorario::Columnas, 0, 1},
      {"entidad 5000", 584, &TFormatoHorario::EntidadSeleccionada, 5000, 999},
      {"dia seleccionado 7", 588, &TFormatoHorario::DiaSeleccionado, 7, 6},
      {"franja 40", 592, &TFormatoHorario::FranjaSeleccionada, 40, 39},
      {"sesion -12", 596, &TFormatoHorario::SesionSeleccionada, -12, -11},
  };
  const std::size_t aulas = kFormatos + kFormatoAulas * kPasoFormato;
  for (const auto& c : enteros) {
    SCOPED_TRACE(c.que);
    std::string archivo = ArchivoDePrueba();
    Pon32(archivo, aulas + c.desplazamiento, static_cast<std::uint32_t>(c.guardado));
    writeRaw(Global(), archivo);
    LeerConfiguracion(kConfigGlobal);
    EXPECT_EQ(gFormatosHorario[kFormatoAulas].*(c.campo), c.leido);

    gFormatosHorario[kFormatoGrupo].*(c.campo) = c.guardado;
    ASSERT_TRUE(SalvarConfiguracion(kConfigGlobal));
    const std::string escrito = readRaw(Global());
    EXPECT_EQ(Lee32(escrito, kFormatos + c.desplazamiento), c.leido);
  }
  const struct {
    const char* que;
    float guardado, leido;
  } medidas[] = {
      {"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
      {"negativa", -1, 0},
      {"infinita", std::numeric_limits<float>::infinity(), 10000},
  };
  for (const auto& c : medidas) {
    SCOPED_TRACE(c.que);
    std::string archivo = ArchivoDePrueba();
    PonReal(archivo, aulas + 472, c.guardado);
    PonReal(archivo, aulas + 488, c.guardado);
    Pon32(archivo, aulas + 120 + 4, 1u << 31);  // top of cell rectangle 0
    writeRaw(Global(), archivo);
    LeerConfiguracion(kConfigGlobal);
    EXPECT_EQ(gFormatosHorario[kFormatoAulas].AnchoPapel, c.leido);
    EXPECT_EQ(gFormatosHorario[kFormatoAulas].MargenIzq, c.leido);
    EXPECT_EQ(gFormatosHorario[kFormatoAulas].RectCelda[0].Top, -10000);
  }
  EXPECT_EQ(Mensajes(), 0u);
}

// The fit to the window lives in the byte after the option bytes, which
// files of before it hold as 0: only 1 turns it on, and it is written back
// as 0 or 1 in the same byte of the layout it belongs to, the next byte left 0.
TEST_F(ConfigTest, ElAjusteALaVentanaSeGuardaEnElByteTrasLasOpciones) {
  constexpr std::size_t kAjuste = 458;
  const struct {
    const char* que;
    std::uint8_t guardado, leido;
  } casos[] = {
      {"un archivo de antes", 0, 0},
      {"ajustada", 1, 1},
      {"un byte ajeno", 0x7F, 0},
  };
  const std::size_t aulas = kFormatos + kFormatoAulas * kPasoFormato;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    std::string archivo = ArchivoDePrueba();
    archivo.at(aulas + kAjuste) = static_cast<char>(c.guardado);
    writeRaw(Global(), archivo);
    LeerConfiguracion(kConfigGlobal);
    EXPECT_EQ(gFormatosHorario[kFormatoAulas].AjustarVentana, c.leido);
    EXPECT_EQ(gFormatosHorario[kFormatoAula].AjustarVentana, 0);
    CompruebaFormato(gFormatosHorario[kFormatoAulas], kFormatoAulas);

    ASSERT_TRUE(SalvarConfiguracion(kConfigGlobal));
    const std::string escrito = readRaw(Global());
    EXPECT_EQ(static_cast<std::uint8_t>(escrito.at(aulas + kAjuste)), c.leido);
    EXPECT_EQ(escrito.at(aulas + kAjuste + 1), '\0');
    EXPECT_EQ(escrito.at(kFormatos + kFormatoAula * kPasoFormato + kAjuste), '\0');
  }
  EXPECT_EQ(Mensajes(), 0u);
}

// A timetable's settings file as the program writes it back: the window's
// panels, the data folder and the language are the program's own, the rest
// as read.
std::string ConLoQueElProgramaEscribe(std::string archivo) {
  Pon16(archivo, kVentanas, gAnchoPanelInfo);
  Pon16(archivo, kVentanas + 2, gAltoPanelSolUsuario);
  PonTexto(archivo, kCarpeta, std::string(gCarpetaDatos) + std::string(81 - std::strlen(gCarpetaDatos), '\0'));
  PonTexto(archivo, kIdiomaOff, std::string(gIdioma) + std::string(41 - std::strlen(gIdioma), '\0'));
  return archivo;
}

std::vector<int> ValoresDe(const PesosMejorar& pesos) {
  std::vector<int> v;
  for (const PesoEditable& e : kPesosEditables) v.push_back(pesos.*(e.campo));
  return v;
}

// The weights of Mejorar live in ten reserved bytes of the first layout, one
// a weight and a check byte 'M': a file of before them holds zeros there and
// gives the defaults, which are written back as the same zeros; changed
// weights are read and written back in place; a weight beyond 100 reads as
// 100; without the check byte the bytes are no weights. The other layouts'
// bytes and the reserved bytes around stay as read.
TEST_F(ConfigTest, LosPesosDeMejorarSeGuardanEnBytesReservadosDelPrimerFormato) {
  constexpr std::size_t kPesos = kFormatos + 500 + 60;
  const std::vector<int> defecto = ValoresDe(PesosMejorar{});
  const struct {
    const char* que;
    std::vector<std::uint8_t> guardados;  // the nine weights and the check byte
    std::vector<int> leidos;
    std::vector<std::uint8_t> escritos;
  } casos[] = {
      {"un archivo de antes", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, defecto, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"pesos cambiados", {0, 1, 2, 3, 4, 5, 6, 7, 8, 'M'}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 'M'}},
      {"un peso pasado de 100",
       {200, 10, 8, 3, 1, 2, 30, 8, 10, 'M'},
       {100, 10, 8, 3, 1, 2, 30, 8, 10},
       {100, 10, 8, 3, 1, 2, 30, 8, 10, 'M'}},
      {"sin la marca", {9, 9, 9, 9, 9, 9, 9, 9, 9, 'X'}, defecto, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    std::string archivo = Recortado(ArchivoDePrueba());
    for (std::size_t i = 0; i < c.guardados.size(); ++i) archivo.at(kPesos + i) = static_cast<char>(c.guardados[i]);
    writeRaw(DelHorario(), archivo);
    gPesosMejorar.huecoProfe = 55;  // what a read must replace
    LeerConfiguracion(kConfigHorario);
    EXPECT_EQ(ValoresDe(gPesosMejorar), c.leidos);
    EXPECT_EQ(gPesosMejorar.deseoObligatorio, PesosMejorar{}.deseoObligatorio);
    CompruebaFormato(gFormatosHorario[0], 0);

    ASSERT_TRUE(SalvarConfiguracion(kConfigHorario));
    const std::string escrito = readRaw(DelHorario());
    ASSERT_EQ(escrito.size(), kTamHorario);
    std::string esperado = ConLoQueElProgramaEscribe(archivo);
    for (std::size_t i = 0; i < c.escritos.size(); ++i) esperado.at(kPesos + i) = static_cast<char>(c.escritos[i]);
    EXPECT_TRUE(MismosBytes(escrito, esperado));
  }
  EXPECT_EQ(Mensajes(), 0u);
}

// Weights set by the planner go to the file and come back from it; the
// defaults restored leave the bytes as a file of before them.
TEST_F(ConfigTest, LosPesosDeMejorarVanYVuelven) {
  PesosMejorar pesos;
  for (std::size_t i = 0; i < kPesosEditables.size(); ++i) pesos.*(kPesosEditables[i].campo) = 90 + static_cast<int>(i);
  gPesosMejorar = pesos;
  ASSERT_TRUE(SalvarConfiguracion(kConfigHorario));
  gPesosMejorar = PesosMejorar{};
  LeerConfiguracion(kConfigHorario);
  EXPECT_EQ(ValoresDe(gPesosMejorar), ValoresDe(pesos));
  gPesosMejorar = PesosMejorar{};
  ASSERT_TRUE(SalvarConfiguracion(kConfigHorario));
  EXPECT_EQ(readRaw(DelHorario()).substr(kFormatos + 500 + 60, 10), std::string(10, '\0'));
  EXPECT_EQ(Mensajes(), 0u);
}

// Mejorar's time limit follows the weights in three reserved bytes: the
// seconds as a little-endian 16-bit number and a check byte 'S'. A file of
// before it holds zeros there and gives 60 seconds, written back as the same
// zeros; a changed limit is read and written back in place; beyond the
// dialog's range it reads as its bound; without the check byte the bytes
// are no limit and are written back clean. The weights beside stay as read.
TEST_F(ConfigTest, ElLimiteDeMejorarSeGuardaTrasSusPesos) {
  constexpr std::size_t kSegundos = kFormatos + 500 + 70;
  const struct {
    const char* que;
    std::vector<std::uint8_t> guardados;  // low byte, high byte, check byte
    int leidos;
    std::vector<std::uint8_t> escritos;
  } casos[] = {
      {"un archivo de antes", {0, 0, 0}, 60, {0, 0, 0}},
      {"un minuto y medio", {90, 0, 'S'}, 90, {90, 0, 'S'}},
      {"una hora", {0x10, 0x0E, 'S'}, 3600, {0x10, 0x0E, 'S'}},
      {"pasado de una hora", {0xFF, 0xFF, 'S'}, 3600, {0x10, 0x0E, 'S'}},
      {"cero", {0, 0, 'S'}, 1, {1, 0, 'S'}},
      {"sin la marca", {90, 0, 'X'}, 60, {0, 0, 0}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    std::string archivo = Recortado(ArchivoDePrueba());
    archivo.at(kSegundos - 1) = 'M';  // the weights' check byte: weights of 0 before it
    for (std::size_t i = 0; i < c.guardados.size(); ++i) archivo.at(kSegundos + i) = static_cast<char>(c.guardados[i]);
    writeRaw(DelHorario(), archivo);
    gSegundosMejorar = 555;  // what a read must replace
    LeerConfiguracion(kConfigHorario);
    EXPECT_EQ(gSegundosMejorar, c.leidos);
    EXPECT_EQ(gPesosMejorar.huecoProfe, 0);
    CompruebaFormato(gFormatosHorario[0], 0);

    ASSERT_TRUE(SalvarConfiguracion(kConfigHorario));
    const std::string escrito = readRaw(DelHorario());
    ASSERT_EQ(escrito.size(), kTamHorario);
    std::string esperado = ConLoQueElProgramaEscribe(archivo);
    for (std::size_t i = 0; i < c.escritos.size(); ++i) esperado.at(kSegundos + i) = static_cast<char>(c.escritos[i]);
    EXPECT_TRUE(MismosBytes(escrito, esperado));
  }
  gPesosMejorar = PesosMejorar{};
  EXPECT_EQ(Mensajes(), 0u);
}

// A limit set by the planner goes to the file and comes back from it, and a
// reset to the defaults brings back 60 seconds; the default limit leaves the
// bytes as a file of before it.
TEST_F(ConfigTest, ElLimiteDeMejorarVaYVuelve) {
  gSegundosMejorar = 1234;
  ASSERT_TRUE(SalvarConfiguracion(kConfigHorario));
  gSegundosMejorar = kSegundosMejorarInicial;
  LeerConfiguracion(kConfigHorario);
  EXPECT_EQ(gSegundosMejorar, 1234);
  LeerConfiguracion(kConfigDefectos);
  EXPECT_EQ(gSegundosMejorar, kSegundosMejorarInicial);
  ASSERT_TRUE(SalvarConfiguracion(kConfigHorario));
  EXPECT_EQ(readRaw(DelHorario()).substr(kFormatos + 500 + 70, 3), std::string(3, '\0'));
  EXPECT_EQ(Mensajes(), 0u);
}

// ---- writing ----

TEST_F(ConfigTest, UnaEscrituraFallidaSeDiceYDejaElArchivoComoEstaba) {
  fs::create_directory(Global());  // a folder where the file would go
  EXPECT_FALSE(SalvarConfiguracion(kConfigGlobal));
  ASSERT_EQ(Mensajes(), 1u);
  EXPECT_EQ(ui_.messages()[0].icon, platform::Icon::Error);
  EXPECT_NE(ui_.messages()[0].text.find("No se ha podido guardar"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(Global()));

  PonRuta(gArchivoActual, (carpeta_ / "no_existe" / "h.dat").string());
  EXPECT_FALSE(SalvarConfiguracion(kConfigHorario));
  EXPECT_EQ(Mensajes(), 2u);
  EXPECT_FALSE(fs::exists(carpeta_ / "no_existe"));
  for (const auto& entrada : fs::directory_iterator(carpeta_.path()))
    EXPECT_TRUE(entrada.is_directory()) << entrada.path() << " left behind";
}

TEST_F(ConfigTest, SinHorarioNoSeEscribeNadaNiSeDice) {
  gArchivoActual[0] = '\0';
  EXPECT_FALSE(SalvarConfiguracion(kConfigHorario));
  EXPECT_EQ(Mensajes(), 0u);
}

// A settings file that is no regular file would block the program's start
// (a FIFO) or never end (a device); it is damaged like any other, at once.
TEST_F(ConfigTest, UnArchivoQueNoEsRegularSeDaPorDanadoSinEsperar) {
  ASSERT_EQ(::mkfifo(DelHorario().c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", Global());
  CambiaTodo();
  const std::string antes = Estado();
  LeerConfiguracion(kConfigHorario);
  EXPECT_TRUE(MismosBytes(Estado(), antes));
  LeerConfiguracion(kConfigDefectos);
  const std::string defectos = Estado();
  LeerConfiguracion(kConfigGlobal);
  EXPECT_TRUE(MismosBytes(Estado(), defectos));
  ASSERT_EQ(Mensajes(), 2u);
  EXPECT_NE(ui_.messages()[0].text.find(DelHorario().string()), std::string::npos);
  EXPECT_NE(ui_.messages()[1].text.find(Global().string()), std::string::npos);
  EXPECT_TRUE(fs::is_fifo(DelHorario()));
  EXPECT_TRUE(fs::is_symlink(Global()));
}

// The timetable's settings file through the mutation harness: a damaged one
// changes nothing and says so once; an accepted one (brought into range)
// is written and read back to the same bytes.
TEST_F(ConfigTest, MutacionesDelArchivoDelHorario) {
  CambiaTodo();
  const fixtures::LectorMutable lector{
      "CFG del horario",
      DelHorario(),
      [this] {
        ui_.clear();
        LeerConfiguracion(kConfigHorario);
        EXPECT_LE(Mensajes(), 1u);
        return Mensajes() == 0;
      },
      [this] { return Estado(); },
      [this] {
        EXPECT_TRUE(SalvarConfiguracion(kConfigHorario));
        return readRaw(DelHorario());
      },
      nullptr,
      nullptr};
  constexpr int kMutaciones = fixtures::CasosDeLaPasada(300, 60);
  constexpr int kCortes = fixtures::CasosDeLaPasada(300, 40);
  const fixtures::CifrasMutacion cifras =
      fixtures::PruebaLector(lector, Recortado(ArchivoDePrueba()), 20261214, kMutaciones, kCortes);
  EXPECT_GT(cifras.idasYVueltas, 0);
  EXPECT_GT(cifras.rechazos, 0);
}

}  // namespace
