// Damaged files: a corpus of crafted damage, each refused with its message,
// and a deterministic mutation loop. A refused file leaves the model, the
// open file's name and the file on disk as they were; an accepted one is
// written back and read again to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "engine/textoclave.h"
#include "fixtures/mutacion.h"
#include "fixtures/pasada.h"
#include "soporte_archivo.h"
#include "platform/text/literal_cp1252.h"

namespace prueba_archivo {
namespace {

using platform::test_support::readRaw;

constexpr const char* kDanado = platform::cp1252("Archivo dañado o incompleto.");
constexpr const char* kNoCabe = "Este archivo no cabe en la memoria.";
constexpr const char* kIncompatible = "Archivo incompatible.";
constexpr const char* kQuitadas =
    platform::cp1252("Se han quitado de la solución sesiones de líneas que ya no existen (o de su mismo bloque): ");

// What a read may show: a refusal its one message; an acceptance nothing,
// or only the notice of the sessions of missing lines it took out.
void CompruebaMensajes(const std::vector<std::string>& mensajes, bool leido) {
  if (!leido || mensajes.empty()) {
    EXPECT_EQ(mensajes.size(), leido ? 0u : 1u);
    return;
  }
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].rfind(kQuitadas, 0), 0u) << mensajes[0];
}

// The file with header integer n (numbered from 1) written as texto; the
// tag stays as it was.
std::string ConCampo(const std::string& d, int n, const std::string& texto) {
  const Partes p = PartesDe(d);
  std::ostringstream cabecera;
  cabecera << d.substr(0, d.find(' '));
  for (int k = 1; k <= 30; ++k) cabecera << ' ' << (k == n ? texto : std::to_string(p.Campo(k)));
  cabecera << ' ';
  return cabecera.str() + d.substr(p.cabecera);
}

std::string ConCampo(const std::string& d, int n, long long valor) {
  return ConCampo(d, n, std::to_string(valor));
}

// The first connection whose header promises cells.
std::size_t ConexionConMatriz(const std::string& d) {
  const Partes p = PartesDe(d);
  for (int n = 0; n < 1000; ++n)
    if (I32(d, p.conexiones + n * kConexion + 24) > 0 && I32(d, p.conexiones + n * kConexion + 28) > 0)
      return p.conexiones + n * kConexion;
  ADD_FAILURE() << "no connection with a matrix";
  return p.conexiones;
}

class DanadoTest : public ArchivoTest {
 protected:
  // A placed school with free texts, comments and connection matrices.
  std::string Base() {
    EscuelaColocada(fixtures::Escuela::Pequena);
    gMacrosPref = 1;
    gTextosLibres[0].posicion = 3;
    CopiaTexto(gTextosLibres[0].lineas[0], "Guardia");
    CopiaTexto(gComentarioEntidad, "Tutor");
    GuardaComentario(gGrupos, 1);
    std::strcpy(gArchivoActual, Ruta("abierto.dat").c_str());
    std::strcpy(gCarpetaDatos, carpeta_.path().c_str());
    gEstadoDocumento.CambioDeDatos();
    return ComponeArchivoHorario();
  }

  fixtures::LectorMutable Lector(const char* nombre, const std::string& archivo);
  fixtures::CifrasMutacion MutaYComprueba(const std::string& base, std::uint32_t semilla);
};

struct Dano {
  const char* nombre;
  std::function<std::string(const std::string&)> aplica;
  const char* mensaje;
};

std::vector<Dano> Corpus() {
  using S = const std::string&;
  return {
      {platform::cp1252("vacío"), [](S) { return std::string(); }, kIncompatible},
      {"solo la etiqueta", [](S) { return std::string("PALVEX-VR.00E"); }, kDanado},
      {"cortado en la cabecera", [](S d) { return d.substr(0, 20); }, kDanado},
      {"sin el blanco final", [](S d) { return d.substr(0, PartesDe(d).cabecera - 1); }, kDanado},
      {"cortado en los nombres", [](S d) { return d.substr(0, PartesDe(d).nomAsig + 10); }, kDanado},
      {"cortado en las matrices", [](S d) { return d.substr(0, PartesDe(d).matrices + 30); }, kDanado},
      {platform::cp1252("cortado en el último comentario"), [](S d) { return d.substr(0, d.size() - 1); }, kDanado},
      {platform::cp1252("un byte de más"), [](S d) { return d + 'x'; }, kDanado},
      {platform::cp1252("un nombre de más en la cuenta"), [](S d) { return ConCampo(d, 3, PartesDe(d).Campo(3) + 1); }, kDanado},
      {platform::cp1252("cifra que no es número"), [](S d) { return ConCampo(d, 7, "x"); }, kDanado},
      {"cifra desbordada", [](S d) { return ConCampo(d, 5, "99999999999"); }, kDanado},
      {platform::cp1252("cero días"), [](S d) { return ConCampo(d, 1, 0); }, kDanado},
      {platform::cp1252("ocho días"), [](S d) { return ConCampo(d, 1, 8); }, kDanado},
      {"veintiuna horas", [](S d) { return ConCampo(d, 2, 21); }, kDanado},
      {platform::cp1252("corte más allá del día"), [](S d) { return ConCampo(d, 13, 21); }, kDanado},
      {"corte negativo", [](S d) { return ConCampo(d, 11, -1); }, kDanado},
      {"medias horas 2", [](S d) { return ConCampo(d, 19, 2); }, kDanado},
      {"dos marcos -1", [](S d) { return ConCampo(d, 29, -1); }, kDanado},
      {"cuenta negativa", [](S d) { return ConCampo(d, 4, -1); }, kDanado},
      {platform::cp1252("última sesión -2"), [](S d) { return ConCampo(d, 9, -2); }, kDanado},
      {"demasiados nombres", [](S d) { return ConCampo(d, 3, 4001); }, kNoCabe},
      {"demasiados grupos", [](S d) { return ConCampo(d, 4, 1001); }, kNoCabe},
      {"demasiados profesores", [](S d) { return ConCampo(d, 5, 1001); }, kNoCabe},
      {"demasiadas aulas", [](S d) { return ConCampo(d, 6, 1001); }, kNoCabe},
      {platform::cp1252("demasiadas líneas"), [](S d) { return ConCampo(d, 7, 10001); }, kNoCabe},
      {platform::cp1252("demasiadas filas de asignación"), [](S d) { return ConCampo(d, 8, 1001); }, kNoCabe},
      {"demasiadas sesiones", [](S d) { return ConCampo(d, 9, 20000); }, kNoCabe},
      {"demasiados textos", [](S d) { return ConCampo(d, 10, 3001); }, kNoCabe},
      {"demasiadas filas de departamento", [](S d) { return ConCampo(d, 27, 1001); }, kNoCabe},
      {platform::cp1252("líneas a la capacidad sin sus registros"), [](S d) { return ConCampo(d, 7, 10000); }, kDanado},
      {platform::cp1252("conexión de 101 filas"),
       [](S d) {
         std::string r = d;
         PonI32(r, PartesDe(d).conexiones + 5 * kConexion + 24, 101);
         return r;
       },
       kDanado},
      {platform::cp1252("conexión de filas negativas"),
       [](S d) {
         std::string r = d;
         PonI32(r, PartesDe(d).conexiones + 9 * kConexion + 24, -1);
         return r;
       },
       kDanado},
      {platform::cp1252("más columnas guardadas que la semana"),
       [](S d) {
         std::string r = d;
         PonI32(r, ConexionConMatriz(d) + 28, 31);
         return r;
       },
       kDanado},
      {platform::cp1252("sesión en el marco 2"),
       [](S d) {
         std::string r = d;
         r.at(PartesDe(d).sesiones + 3 * kSesion + 100) = 2;
         return r;
       },
       kDanado},
      {"enlace de anillo fuera de la lista",
       [](S d) {
         std::string r = d;
         PonI32(r, PartesDe(d).sesiones + 3 * kSesion + 52, PartesDe(d).Campo(9) + 1);
         return r;
       },
       kDanado},
      {"anillo que no se cierra",  // two sessions lead to the same one
       [](S d) {
         std::string r = d;
         const std::size_t s = PartesDe(d).sesiones;
         PonI32(r, s + 3 * kSesion + 52, I32(d, s + 4 * kSesion + 52));
         return r;
       },
       kDanado},
      {platform::cp1252("sesión de una línea fuera del modelo"),
       [](S d) {
         std::string r = d;
         PonI32(r, PartesDe(d).sesiones + 3 * kSesion, gMaxLineas);
         return r;
       },
       kDanado},
      {platform::cp1252("sesión de la línea -2"),
       [](S d) {
         std::string r = d;
         PonI32(r, PartesDe(d).sesiones + 3 * kSesion, -2);
         return r;
       },
       kDanado},
      {platform::cp1252("versión 1"), [](S d) { return "PALVEX-V1" + d.substr(9); }, kIncompatible},
      {"otro producto", [](S d) { return "PALVEZ-VR" + d.substr(9); }, kIncompatible},
      {"etiqueta larga",
       [](S d) { return "PALVEX-VR.00E" + std::string(40, 'Z') + d.substr(13); },
       kIncompatible},
  };
}

TEST_F(DanadoTest, CadaDanoSeRechazaConSuMensajeSinTocarNada) {
  const std::string base = Base();
  const Instantanea antes = Instantanea::Toma();
  for (const Dano& dano : Corpus()) {
    ui_.clear();
    const std::string danado = dano.aplica(base);
    ASSERT_NE(danado, base) << dano.nombre;
    EXPECT_EQ(LeeBytes(danado, "danado.dat"), 0) << dano.nombre;
    EXPECT_EQ(Mensajes(), std::vector<std::string>{dano.mensaje}) << dano.nombre;
    EXPECT_EQ(ui_.messages().at(0).caption, gTituloAtencion);
    EXPECT_EQ(ui_.messages().at(0).icon, platform::Icon::Error);
    EXPECT_TRUE(Instantanea::Toma() == antes) << dano.nombre;
    EXPECT_EQ(readRaw(carpeta_ / "danado.dat"), danado) << dano.nombre;
  }
  EXPECT_TRUE(filas_.departamentos.empty());
  EXPECT_TRUE(filas_.textos.empty());
}

// ---- sessions of lines the file does not hold ----

// The indices of the ring of session i.
std::vector<int> Anillo(const std::vector<TSesion>& sesiones, int i) {
  std::vector<int> anillo = {i};
  for (int j = sesiones[i].siguiente; j != i; j = sesiones[j].siguiente) anillo.push_back(j);
  std::sort(anillo.begin(), anillo.end());
  return anillo;
}

// The first session of a ring of one line alone (conexa false) or of a ring
// that holds sessions of two lines or more (a connection's block).
int SesionDeAnillo(const std::vector<TSesion>& sesiones, bool conexa) {
  for (int i = 0; i < static_cast<int>(sesiones.size()); ++i) {
    if (sesiones[i].linea == kVacio) continue;
    std::set<int> lineas;
    for (int j : Anillo(sesiones, i))
      if (sesiones[j].linea != kVacio) lineas.insert(sesiones[j].linea);
    if ((lineas.size() > 1) == conexa) return i;
  }
  ADD_FAILURE() << "no ring of that kind";
  return 0;
}

// The sessions of the rings that hold a session of line linea.
std::set<int> AnillosDeLinea(const std::vector<TSesion>& sesiones, int linea) {
  std::set<int> quitadas;
  for (int i = 0; i < static_cast<int>(sesiones.size()); ++i)
    if (sesiones[i].linea == linea)
      for (int j : Anillo(sesiones, i)) quitadas.insert(j);
  return quitadas;
}

// A file whose session names a line past the last one or a free slot of the
// model's lines, or a line the file holds empty: a save after the line was
// deleted keeps such sessions. The open takes them out with their rings,
// says how many went, and keeps every other session in its order with its
// links; what it installs names no missing line, and written again it reads
// back the same without a word.
TEST_F(DanadoTest, UnaSesionDeUnaLineaQueNoEstaSeQuitaConSuAnilloYSeAvisa) {
  const std::string base = Base();
  const std::vector<TSesion> original(gSesiones, gSesiones + gUltimaSesion + 1);
  const int lineas = gNumLineas;
  struct Caso {
    const char* nombre;
    bool conexa;  // the session chosen is in a connection's block
    int linea;    // its new line; kVacio: its own line is emptied in the file instead
  };
  const Caso casos[] = {
      {platform::cp1252("la siguiente a la última"), false, lineas},
      {platform::cp1252("el último hueco del modelo"), false, gMaxLineas - 1},
      {platform::cp1252("en un bloque de conexión"), true, lineas + 1},
      {platform::cp1252("una línea que el archivo guarda vacía"), true, kVacio},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ui_.clear();
    const int i = SesionDeAnillo(original, caso.conexa);
    std::string archivo = base;
    std::set<int> quitadas;
    if (caso.linea == kVacio) {
      PonTexto(archivo, PartesDe(base).lineas + original[i].linea * kLinea + 4, 11, "");
      quitadas = AnillosDeLinea(original, original[i].linea);
    } else {
      PonI32(archivo, PartesDe(base).sesiones + i * kSesion, caso.linea);
      const std::vector<int> anillo = Anillo(original, i);
      quitadas.insert(anillo.begin(), anillo.end());
    }

    ASSERT_EQ(LeeBytes(archivo), 1);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{kQuitadas + std::to_string(quitadas.size()) + "."});
    EXPECT_EQ(ui_.messages().at(0).icon, platform::Icon::Warning);
    ASSERT_EQ(gUltimaSesion + 1, static_cast<int>(original.size() - quitadas.size()));
    std::vector<int> nuevo(original.size(), -1);
    for (int o = 0, k = 0; o < static_cast<int>(original.size()); ++o)
      if (!quitadas.contains(o)) nuevo[o] = k++;
    for (int o = 0; o < static_cast<int>(original.size()); ++o) {
      if (nuevo[o] < 0) continue;
      const TSesion& s = gSesiones[nuevo[o]];
      EXPECT_EQ(s.linea, original[o].linea) << o;
      EXPECT_EQ(s.longitud, original[o].longitud) << o;
      EXPECT_EQ(s.siguiente, nuevo[original[o].siguiente]) << o;
      EXPECT_TRUE(s.linea == kVacio || (s.linea < gNumLineas && gLineas[s.linea].ID == s.linea)) << o;
    }
    EXPECT_EQ(gNumLineas, lineas);

    ui_.clear();
    const std::string escrito = ComponeArchivoHorario();
    ASSERT_EQ(LeeBytes(escrito, "reescrito.dat"), 1);
    EXPECT_TRUE(Mensajes().empty());
    EXPECT_EQ(Diferencia(ComponeArchivoHorario(), escrito), "");
  }
}

// ---- the mutation loop ----

// What a refused file must leave: the file as it would be written, the
// file's name and flags, and the occupancy of the records the school uses.
std::string Huella() {
  std::string huella = ComponeArchivoHorario();
  for (const char* texto : {static_cast<const char*>(gArchivoActual), static_cast<const char*>(gEtiquetaArchivo)})
    huella.append(texto).push_back('\0');
  const auto anade = [&huella](const std::int32_t* celdas, int n) {
    huella.append(reinterpret_cast<const char*>(celdas), static_cast<std::size_t>(n) * sizeof *celdas);
  };
  for (int i = 0; i < 64; ++i) {
    anade(gGrupos[i].ocupacion, kCeldasPersona);
    anade(gProfes[i].ocupacion, kCeldasPersona);
    anade(gAulas[i].ocupacion, kCeldasAula);
  }
  return huella + std::to_string(gHorarioCargado | gHaySolucion << 1 | gDatosModificados << 2);
}

// The data file as the harness reads it: a refusal shows one message, an
// acceptance none but the notice of sessions taken out; a header count is
// one of the thirty integers.
fixtures::LectorMutable DanadoTest::Lector(const char* nombre, const std::string& archivo) {
  return {nombre,
          Ruta(archivo),
          [this, archivo] {
            ui_.clear();
            const bool leido = Leer(Ruta(archivo).c_str()) == 1;
            CompruebaMensajes(Mensajes(), leido);
            return leido;
          },
          Huella,
          [] { return ComponeArchivoHorario(); },
          [](std::string& d, std::int64_t valor, std::uint32_t eleccion) {
            d = ConCampo(d, 1 + static_cast<int>(eleccion % 30), static_cast<long long>(valor));
          },
          Diferencia};
}

// Mutates base and cuts it: a refused input leaves everything as it was
// after one message; an accepted one is written so that it reads back the
// same.
fixtures::CifrasMutacion DanadoTest::MutaYComprueba(const std::string& base, std::uint32_t semilla) {
  constexpr int kMutaciones = fixtures::CasosDeLaPasada(200, 60);
  constexpr int kCortes = fixtures::CasosDeLaPasada(200, 40);
  const fixtures::CifrasMutacion cifras =
      fixtures::PruebaLector(Lector("datos", "mutado.dat"), base, semilla, kMutaciones, kCortes);
  EXPECT_GT(cifras.idasYVueltas, 0);
  EXPECT_GT(cifras.rechazos, 0);
  return cifras;
}

TEST_F(DanadoTest, MutacionesNiRompenNiDejanAMedias) {
  MutaYComprueba(Base(), 20261212);
}

// A snapshot is recovered through the check of the whole file, then the
// reader: a damaged one is refused by the check with its one message.
TEST_F(DanadoTest, MutacionesDeUnEstadoRecuperado) {
  const std::string base = Base();
  const std::string estado = Ruta("abierto.P01");
  fixtures::LectorMutable lector = Lector("estados", "abierto.P01");
  lector.lee = [this, estado] {
    ui_.clear();
    const bool leido = CompruebaArchivoHorario(estado.c_str()) == 1 && Leer(estado.c_str()) == 1;
    CompruebaMensajes(Mensajes(), leido);
    return leido;
  };
  constexpr int kMutaciones = fixtures::CasosDeLaPasada(100, 30);
  constexpr int kCortes = fixtures::CasosDeLaPasada(100, 20);
  const fixtures::CifrasMutacion cifras = fixtures::PruebaLector(lector, base, 20261213, kMutaciones, kCortes);
  EXPECT_GT(cifras.idasYVueltas, 0);
  EXPECT_GT(cifras.rechazos, 0);
}

// The older layouts go through the same checks: files of versions H and K
// built by the independent script, mutated the same way.
TEST_F(DanadoTest, MutacionesDeVersionesAntiguas) {
  const std::string orden = "/usr/bin/python3 '" GOLDEN_SCRIPT "' '" + Ruta("golden") + "'";
  ASSERT_EQ(std::system(orden.c_str()), 0) << orden;
  Base();
  for (const char* version : {"H", "K"}) {
    SCOPED_TRACE(version);
    MutaYComprueba(readRaw(carpeta_ / "golden" / (std::string(version) + ".DAT")), 4242);
  }
}

}  // namespace
}  // namespace prueba_archivo
