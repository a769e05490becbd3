// The rules of the recent-files list, on a list of its own.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/config/historia.h"

namespace {

using Lista = std::vector<std::string>;  // newest first, as the menus show it

void Pon(RanurasHistoria& h, const Lista& lista) {
  std::memset(h, 0, sizeof h);
  for (std::size_t i = 0; i < lista.size(); ++i) std::strcpy(h[kEntradasHistoria - 1 - i], lista[i].c_str());
}

struct Caso {
  const char* nombre;
  Lista antes;
  const char* ruta;
  Lista despues;
};

const Caso kCasos[] = {
    {"vacia", {}, "/d/a.dat", {"/d/a.dat"}},
    {"la primera no cambia nada", {"/d/a.dat", "/d/b.dat"}, "/D/A.DAT", {"/d/a.dat", "/d/b.dat"}},
    {"la tercera sube sin repetirse", {"/d/a.dat", "/d/b.dat", "/d/c.dat"}, "/d/c.dat",
     {"/d/c.dat", "/d/a.dat", "/d/b.dat"}},
    {"igual sin contar mayusculas", {"/d/a.dat", "/d/b.dat"}, "/d/B.DAT", {"/d/b.dat", "/d/a.dat"}},
    {"la sexta echa la mas vieja", {"/1.dat", "/2.dat", "/3.dat", "/4.dat", "/5.dat"}, "/6.dat",
     {"/6.dat", "/1.dat", "/2.dat", "/3.dat", "/4.dat"}},
    {"mayusculas a minusculas", {}, "/Datos/Escuela.DAT", {"/datos/escuela.dat"}},
    {"extension Dat", {}, "/d/x.Dat", {"/d/x.dat"}},
    {"un estado no entra", {"/d/a.dat"}, "/d/a.E01", {"/d/a.dat"}},
    {"sin extension no entra", {"/d/a.dat"}, "/d/dat", {"/d/a.dat"}},
    {"carpeta de la nube", {"/d/a.dat"}, "/home/u/Nube/x.dat", {"/d/a.dat"}},
    {"nube dentro de otra palabra", {}, "/d/MINUBES/x.dat", {}},
    {"un nombre nube si entra", {}, "/d/nube.dat", {"/d/nube.dat"}},
    {"ruta vacia", {"/d/a.dat"}, "", {"/d/a.dat"}},
    {"repetidas quedan una vez", {"/d/a.dat", "/d/b.dat", "/d/a.dat"}, "/d/c.dat",
     {"/d/c.dat", "/d/a.dat", "/d/b.dat"}},
    {"solo mayusculas ASCII", {}, "/d/\xC1rbol.DAT", {"/d/\xC1rbol.dat"}},
    // A name CP1252 cannot hold keeps its own bytes and case, and names
    // only itself.
    {"marcada tal cual", {"/d/a.dat"}, "utf-8:/D/日本.DAT", {"utf-8:/D/日本.DAT", "/d/a.dat"}},
    {"marcada igual sube", {"utf-8:/d/日本.dat", "/d/a.dat"}, "utf-8:/d/日本.dat", {"utf-8:/d/日本.dat", "/d/a.dat"}},
    {"marcada en otra caja es otra", {"utf-8:/d/日本.dat"}, "utf-8:/d/日本.DAT",
     {"utf-8:/d/日本.DAT", "utf-8:/d/日本.dat"}},
    {"marcada en la nube", {}, "utf-8:/d/Nube/日本.dat", {}},
};

TEST(Historia, ReglasDeLaLista) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    RanurasHistoria h;
    Pon(h, c.antes);
    std::strcpy(h[kRanurasHistoria - 1], "/oculta.dat");
    AnadeAHistoria(h, c.ruta);
    EXPECT_EQ(EntradasHistoria(h), c.despues);
    // The list is packed from slot 4 down; slot 5 is never touched.
    for (std::size_t i = 0; i < c.despues.size(); ++i) EXPECT_EQ(h[kEntradasHistoria - 1 - i], c.despues[i]);
    EXPECT_STREQ(h[kRanurasHistoria - 1], "/oculta.dat");
  }
}

TEST(Historia, LaListaGuardadaSeMuestraTalCual) {
  RanurasHistoria h = {};
  std::strcpy(h[4], "/d/a.dat");
  std::strcpy(h[2], "/d/b.dat");
  std::strcpy(h[0], "/d/c.dat");
  EXPECT_EQ(EntradasHistoria(h), (Lista{"/d/a.dat", "/d/b.dat", "/d/c.dat"}));
  // A path that does not enter leaves the gaps where they are.
  AnadeAHistoria(h, "/d/a.dat");
  EXPECT_STREQ(h[3], "");
  EXPECT_STREQ(h[1], "");
}

// The entry of a path and the path of an entry: CP1252 where the path has
// such a form, the marked UTF-8 bytes where it has none.
TEST(Historia, EntradasYRutas) {
  struct Caso {
    const char* ruta;  // UTF-8, as the system names it
    const char* entrada;
  };
  const Caso casos[] = {
      {"/d/Árbol.DAT", "/d/\xC1rbol.DAT"},
      {"/d/日本.dat", "utf-8:/d/日本.dat"},
      {"/ä/Ωmega €.DAT", "utf-8:/ä/Ωmega €.DAT"},
      {"", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta);
    EXPECT_EQ(EntradaDeRuta(std::filesystem::path(c.ruta)), c.entrada);
    EXPECT_EQ(RutaDeEntrada(c.entrada), std::filesystem::path(c.ruta));
  }
}

TEST(Historia, CarpetaDeRuta) {
  EXPECT_EQ(CarpetaDeRuta("/d/e/a.dat"), "/d/e");
  EXPECT_EQ(CarpetaDeRuta("/a.dat"), "/");
  EXPECT_EQ(CarpetaDeRuta("a.dat"), "");
}

}  // namespace
