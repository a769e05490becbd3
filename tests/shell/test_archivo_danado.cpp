// Damaged files: a corpus of crafted damage, each refused with its message,
// and a deterministic mutation loop. A refused file leaves the model, the
// open file's name and the file on disk as they were; an accepted one is
// written back and read again to the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "engine/textoclave.h"
#include "fixtures/pasada.h"
#include "soporte_archivo.h"

namespace prueba_archivo {
namespace {

using platform::test_support::readRaw;

constexpr const char* kDanado = "Archivo dañado o incompleto.";
constexpr const char* kNoCabe = "Este archivo no cabe en la memoria.";
constexpr const char* kIncompatible = "Archivo incompatible.";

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
    gDatosModificados = 1;
    return ComponeArchivoHorario();
  }

  int MutaYComprueba(const std::string& base, std::uint32_t semilla);
};

struct Dano {
  const char* nombre;
  std::function<std::string(const std::string&)> aplica;
  const char* mensaje;
};

std::vector<Dano> Corpus() {
  using S = const std::string&;
  return {
      {"vacío", [](S) { return std::string(); }, kIncompatible},
      {"solo la etiqueta", [](S) { return std::string("PALVEX-VR.00E"); }, kDanado},
      {"cortado en la cabecera", [](S d) { return d.substr(0, 20); }, kDanado},
      {"sin el blanco final", [](S d) { return d.substr(0, PartesDe(d).cabecera - 1); }, kDanado},
      {"cortado en los nombres", [](S d) { return d.substr(0, PartesDe(d).nomAsig + 10); }, kDanado},
      {"cortado en las matrices", [](S d) { return d.substr(0, PartesDe(d).matrices + 30); }, kDanado},
      {"cortado en el último comentario", [](S d) { return d.substr(0, d.size() - 1); }, kDanado},
      {"un byte de más", [](S d) { return d + 'x'; }, kDanado},
      {"un nombre de más en la cuenta", [](S d) { return ConCampo(d, 3, PartesDe(d).Campo(3) + 1); }, kDanado},
      {"cifra que no es número", [](S d) { return ConCampo(d, 7, "x"); }, kDanado},
      {"cifra desbordada", [](S d) { return ConCampo(d, 5, "99999999999"); }, kDanado},
      {"cero días", [](S d) { return ConCampo(d, 1, 0); }, kDanado},
      {"ocho días", [](S d) { return ConCampo(d, 1, 8); }, kDanado},
      {"veintiuna horas", [](S d) { return ConCampo(d, 2, 21); }, kDanado},
      {"corte más allá del día", [](S d) { return ConCampo(d, 13, 21); }, kDanado},
      {"corte negativo", [](S d) { return ConCampo(d, 11, -1); }, kDanado},
      {"medias horas 2", [](S d) { return ConCampo(d, 19, 2); }, kDanado},
      {"dos marcos -1", [](S d) { return ConCampo(d, 29, -1); }, kDanado},
      {"cuenta negativa", [](S d) { return ConCampo(d, 4, -1); }, kDanado},
      {"última sesión -2", [](S d) { return ConCampo(d, 9, -2); }, kDanado},
      {"demasiados nombres", [](S d) { return ConCampo(d, 3, 4001); }, kNoCabe},
      {"demasiados grupos", [](S d) { return ConCampo(d, 4, 1001); }, kNoCabe},
      {"demasiados profesores", [](S d) { return ConCampo(d, 5, 1001); }, kNoCabe},
      {"demasiadas aulas", [](S d) { return ConCampo(d, 6, 1001); }, kNoCabe},
      {"demasiadas líneas", [](S d) { return ConCampo(d, 7, 10001); }, kNoCabe},
      {"demasiadas filas de asignación", [](S d) { return ConCampo(d, 8, 1001); }, kNoCabe},
      {"demasiadas sesiones", [](S d) { return ConCampo(d, 9, 20000); }, kNoCabe},
      {"demasiados textos", [](S d) { return ConCampo(d, 10, 3001); }, kNoCabe},
      {"demasiadas filas de departamento", [](S d) { return ConCampo(d, 27, 1001); }, kNoCabe},
      {"líneas a la capacidad sin sus registros", [](S d) { return ConCampo(d, 7, 10000); }, kDanado},
      {"conexión de 101 filas",
       [](S d) {
         std::string r = d;
         PonI32(r, PartesDe(d).conexiones + 5 * kConexion + 24, 101);
         return r;
       },
       kDanado},
      {"conexión de filas negativas",
       [](S d) {
         std::string r = d;
         PonI32(r, PartesDe(d).conexiones + 9 * kConexion + 24, -1);
         return r;
       },
       kDanado},
      {"más columnas guardadas que la semana",
       [](S d) {
         std::string r = d;
         PonI32(r, ConexionConMatriz(d) + 28, 31);
         return r;
       },
       kDanado},
      {"sesión en el marco 2",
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
      {"versión 1", [](S d) { return "PALVEX-V1" + d.substr(9); }, kIncompatible},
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

// ---- the mutation loop ----

// Values that sit on the edges of what the records hold.
constexpr std::int32_t kValoresExtremos[] = {
    0, -1, 1, 255, 256, 279, 280, 999, 1000, 29998, 29999, 32767, -32768, 0x7FFFFFFF,
    static_cast<std::int32_t>(0x80000000u)};

class Mutador {
 public:
  explicit Mutador(std::uint32_t semilla) : azar_(semilla) {}

  std::string Muta(const std::string& d) {
    std::string r = d;
    switch (Entre(5)) {
      case 0:  // truncated
        r.resize(Entre(r.size()));
        break;
      case 1:  // a bit flipped, near the start more often
        r.at(Posicion(r)) ^= static_cast<char>(1u << Entre(8));
        break;
      case 2:  // a header count made extreme
        r = ConCampo(r, 1 + static_cast<int>(Entre(30)), Extremo());
        break;
      case 3:  // a 32-bit field of the body made extreme
        if (r.size() >= 4) PonI32(r, (Posicion(r) % (r.size() - 3)) & ~std::size_t{3}, Extremo());
        break;
      default: {  // a slice cut out or repeated
        const std::size_t desde = Entre(r.size()), n = 1 + Entre(64);
        if (Entre(2)) r.erase(desde, n);
        else r.insert(desde, r.substr(desde, n));
      }
    }
    return r;
  }

 private:
  std::size_t Entre(std::size_t n) { return n == 0 ? 0 : azar_() % n; }
  std::size_t Posicion(const std::string& r) {
    const std::size_t cerca = 2048;
    return Entre(2) ? Entre(std::min(r.size(), cerca)) : Entre(r.size());
  }
  std::int32_t Extremo() { return kValoresExtremos[Entre(std::size(kValoresExtremos))]; }

  std::mt19937 azar_;
};

// What a refused file must leave: the file as it would be written, the
// file's name and flags, and the occupancy of the records the school uses.
struct Huella {
  std::string archivo, actual, etiqueta;
  std::vector<std::int32_t> ocupacion;
  int banderas;

  static Huella Toma() {
    std::vector<std::int32_t> celdas;
    for (int i = 0; i < 64; ++i) {
      celdas.insert(celdas.end(), gGrupos[i].ocupacion, gGrupos[i].ocupacion + kCeldasPersona);
      celdas.insert(celdas.end(), gProfes[i].ocupacion, gProfes[i].ocupacion + kCeldasPersona);
      celdas.insert(celdas.end(), gAulas[i].ocupacion, gAulas[i].ocupacion + kCeldasAula);
    }
    return {ComponeArchivoHorario(), gArchivoActual, gEtiquetaArchivo, std::move(celdas),
            gHorarioCargado | gHaySolucion << 1 | gDatosModificados << 2};
  }
  bool operator==(const Huella&) const = default;
};

// Mutates base kMutaciones times: a refused mutation leaves everything as it
// was after one message; an accepted one is written so that it reads back
// the same. How many were accepted.
int DanadoTest::MutaYComprueba(const std::string& base, std::uint32_t semilla) {
  constexpr int kMutaciones = fixtures::CasosDeLaPasada(200, 60);
  Mutador mutador(semilla);
  int leidos = 0;
  for (int m = 0; m < kMutaciones; ++m) {
    SCOPED_TRACE(::testing::Message() << "semilla " << semilla << ", caso " << m);
    const std::string mutado = mutador.Muta(base);
    ui_.clear();
    const Huella antes = Huella::Toma();
    if (!LeeBytes(mutado, "mutado.dat")) {
      EXPECT_EQ(ui_.messages().size(), 1u) << m;
      EXPECT_TRUE(Huella::Toma() == antes) << m;
      if (HasFailure()) return leidos;
      continue;
    }
    ++leidos;
    EXPECT_TRUE(ui_.messages().empty()) << m;
    // Whatever was accepted is written so that it reads back the same.
    const std::string escrito = ComponeArchivoHorario();
    EXPECT_EQ(LeeBytes(escrito, "reescrito.dat"), 1) << m;
    EXPECT_EQ(Diferencia(ComponeArchivoHorario(), escrito), "") << m;
    if (HasFailure()) return leidos;
  }
  EXPECT_GT(leidos, 0);
  EXPECT_LT(leidos, kMutaciones);
  return leidos;
}

TEST_F(DanadoTest, MutacionesNiRompenNiDejanAMedias) {
  MutaYComprueba(Base(), 20261212);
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
