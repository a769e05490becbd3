// Files built by an independent script from the format's layouts (versions
// R, H and K) are read with the expected values and written back byte for
// byte in the current version.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/disponibilidad.h"
#include "soporte_archivo.h"

namespace prueba_archivo {
namespace {

using platform::test_support::readRaw;

class GoldenTest : public ArchivoTest {
 protected:
  void SetUp() override {
    ArchivoTest::SetUp();
    const std::string orden = "/usr/bin/python3 '" GOLDEN_SCRIPT "' '" + Ruta("golden") + "'";
    ASSERT_EQ(std::system(orden.c_str()), 0) << orden;
  }

  std::string Golden(const std::string& nombre) const { return Ruta("golden/" + nombre); }

  // Reads the file, saves it under a new name and compares with esperado.
  void ReescribeIgual(const std::string& leido, const std::string& esperado) {
    ASSERT_EQ(SalvarArchivoHorario(Ruta("reescrito.dat").c_str()), 1);
    EXPECT_EQ(Diferencia(readRaw(Ruta("reescrito.dat")), readRaw(Golden(esperado))), "") << leido;
  }
};

TEST_F(GoldenTest, VersionActual) {
  ASSERT_EQ(Leer(Golden("R.DAT").c_str()), 1);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_STREQ(gEtiquetaArchivo, "PALVEX-VR.00E");

  // Header and structure.
  EXPECT_EQ(gNumDias, 5);
  EXPECT_EQ(gHorasDia, 6);
  EXPECT_EQ(gCortes[0], 3);
  EXPECT_EQ(gNumBloques, 2);
  EXPECT_EQ(gLimitesBloques[1], 6);
  EXPECT_EQ(gLimitesBloques[2], 12);
  EXPECT_EQ(gIniciosMediaHora, 1);
  EXPECT_EQ(gVistaPrGrAs, 1);
  EXPECT_EQ(gMediasHoras, 1);
  EXPECT_EQ(gAulasAlter, 1);
  EXPECT_EQ(gAulaIndet, 1);
  EXPECT_EQ(gMacrosPref, 1);
  EXPECT_EQ(gProfIndet, 0);
  EXPECT_EQ(gConexFlex, 1);

  // Subject names, groups, teachers, rooms.
  EXPECT_EQ(gNumNomAsig, 3);
  EXPECT_STREQ(gNomAsig[0].NOMBRE, "Matemáticas");
  EXPECT_STREQ(gNomAsig[0].ABREV8, "Matemát");
  EXPECT_EQ(gNomAsig[0].POND, 3);
  EXPECT_STREQ(gNomAsig[0].DENIVEL, "ESO");
  EXPECT_EQ(gNomAsig[1].COLORFUENT, 0x112233);
  EXPECT_EQ(gNomAsig[2].ACTIV, 1);
  TEntidad& grupo = gGrupos[1];
  EXPECT_STREQ(grupo.TURNO(), "M");
  EXPECT_STREQ(grupo.NIVEL(), "ESO");
  EXPECT_STREQ(grupo.CURSO(), "1");
  EXPECT_STREQ(grupo.GRUPO(), "B");
  EXPECT_STREQ(grupo.TUTOR(), "P02");
  EXPECT_EQ(grupo.MAXALUM, 28);
  EXPECT_STREQ(grupo.DESCRIP, "Primero B");
  EXPECT_EQ(grupo.cuadro[59], 'x');
  EXPECT_EQ(grupo.BANDAH, 1);
  EXPECT_STREQ(gProfes[0].NOMBRE, "Ana Pérez Núñez");
  EXPECT_EQ(gProfes[0].MAXHDIA(), 5);
  EXPECT_EQ(gProfes[0].MINHDIA, 2);
  EXPECT_STREQ(gProfes[0].condiciones, "@x01");
  EXPECT_EQ(std::string(gProfes[0].cuadro, 12), "xx.........p");
  EXPECT_STREQ(gProfes[2].DEPART(), " Ciencias ");
  EXPECT_EQ(gAulas[2].cuadro[0], '2');
  EXPECT_STREQ(gAulas[2].EDIFICIO(), "B");

  // Lines, allocation and department rows.
  EXPECT_EQ(gNumLineas, 5);
  EXPECT_EQ(gLineas[0].tipoConexAntiguo, 'F');
  EXPECT_EQ(gLineas[0].NIVELCON, 3);
  EXPECT_EQ(gLineas[0].NCONFLEX, 5);
  EXPECT_EQ(gLineas[0].NALUM, -3);
  EXPECT_EQ(gLineas[0].cuadro[279], 'p');
  EXPECT_STREQ(gLineas[1].AULA[1], "LAB");
  EXPECT_EQ(gLineas[1].IdAula, kIndeterminado);
  EXPECT_EQ(gLineas[2].IdAula, 1);
  EXPECT_EQ(gLineas[3].TIPO, 'B');
  EXPECT_EQ(gLineas[3].NCON, 1);
  EXPECT_STREQ(gLineas[3].condiciones, "Ax00");
  EXPECT_STREQ(gLineas[4].ACTIV, "RECREO");
  EXPECT_EQ(gLineas[4].IdActiv, 2);
  EXPECT_STREQ(gLineas[4].NHORAS, "½");
  EXPECT_EQ(gNumAsigProf, 1);
  EXPECT_STREQ(gAsigProf[0].PR[1], "P03");
  EXPECT_EQ(gAsigProf[0].IdProfes[1], 2);
  EXPECT_EQ(gAsigProf[0].NGR[1], 1);
  EXPECT_EQ(gNumAsigDepart, 2);
  EXPECT_STREQ(gAsigDepart[1].DEPART, "Lengua");
  EXPECT_EQ(gAsigDepart[1].TIPO, 'B');
  EXPECT_EQ(gAsigDepart[1].PROFINDET, 1);
  EXPECT_STREQ(gAsigDepart[1].GR[0], "1B");
  EXPECT_EQ(gAsigDepart[0].NGR[0], 2);

  // Connections: the cut matrix comes back at the week's full stride.
  EXPECT_EQ(gConexiones[1].filas, 2);
  EXPECT_EQ(gConexiones[1].columnas, 60);
  EXPECT_EQ(DameCeldaConex(1, 0, 3)->linea, 2);
  EXPECT_EQ(DameCeldaConex(1, 0, 3)->desplBloque, 2);
  EXPECT_EQ(DameCeldaConex(1, 0, 3)->numBloque, 9);
  EXPECT_EQ(DameCeldaConex(1, 1, 0)->linea, 3);
  EXPECT_EQ(DameCeldaConex(1, 1, 0)->sesion, 6);
  EXPECT_EQ(DameCeldaConex(1, 2, 0)->longitud, 1);
  EXPECT_EQ(DameCeldaConex(1, 2, 3)->longitud, 2);
  EXPECT_EQ(DameCeldaConex(1, 0, 59)->linea, kVacio);
  EXPECT_EQ(gConexiones[2].columnas, 60);
  EXPECT_EQ(DameCeldaConex(2, 1, 1)->longitud, kByteSinFijar);
  EXPECT_EQ(gConexiones[7].tipo, 1);
  EXPECT_EQ(gConexiones[7].COLORFONDO, 0x123456);
  EXPECT_EQ(gConexiones[7].matriz, nullptr);
  EXPECT_EQ(gConexiones[8].ESTILOFOND, 5);

  // Sessions and the occupancy rebuilt from them.
  EXPECT_EQ(gUltimaSesion, 8);
  EXPECT_EQ(gSesiones[2].flags, 3);
  EXPECT_EQ(gSesiones[0].marcaCoincidencia, 77);
  EXPECT_EQ(gSesiones[0].disgregada, 1);
  EXPECT_EQ(gSesiones[0].tipo, 'G');
  EXPECT_EQ(gSesiones[0].NCONFLEX, 6);
  EXPECT_EQ(gSesiones[4].desplSegmento, 1);
  EXPECT_EQ(gSesiones[4].numBloque, 5);
  EXPECT_EQ(gSesiones[8].posicion, kSinPosicion);
  for (int c = 24; c < 28; ++c) EXPECT_TRUE(MismoAnillo(gGrupos[1].ocupacion[c], 3)) << c;
  EXPECT_EQ(gAulas[2].ocupacion[0], 2);  // the room chosen among the alternatives
  EXPECT_EQ(gAulas[1].ocupacion[26], 4);
  EXPECT_EQ(gAulas[0].ocupacion[14], 6);
  EXPECT_EQ(gProfes[2].ocupacion[15], 5);
  EXPECT_EQ(gGrupos[0].ocupacion[31], 7);
  EXPECT_EQ(gGrupos[0].ocupacion[32], kSinPosicion);

  // Comments and free texts.
  EXPECT_STREQ(gComentarioGeneral, "Horario del curso, versión 3");
  EXPECT_STREQ(gComentarioSolucion, "Solución elegida");
  EXPECT_EQ(gNumTextosLibres, 2);
  EXPECT_EQ(gTextosLibres[0].posicion, 5);
  EXPECT_STREQ(gTextosLibres[0].lineas[1], "patio");
  EXPECT_EQ(gTextosLibres[1].grupo, 1);
  EXPECT_EQ(gTextosLibres[1].aula, 2);
  EXPECT_STREQ(gTextosLibres[1].lineas[4], "fin");
  ASSERT_EQ(LeeComentario(gGrupos, 1), 1);
  EXPECT_STREQ(gComentarioEntidad, "Grupo bilingüe");
  EXPECT_EQ(filas_.departamentos,
            (std::vector<std::vector<std::string>>{{"Ciencias", "Lengua", "Ciencias"}}));
  EXPECT_EQ(filas_.textos, (std::vector<std::vector<std::string>>{{"Guardia", "patio", "Excursión", "fin"}}));

  ReescribeIgual("R.DAT", "R.DAT");
}

struct VersionAntigua {
  const char* archivo;
  const char* comoR;
  bool conActividades;  // K stores activity flags, texts and the group's frame
};

class VersionesAntiguas : public GoldenTest, public ::testing::WithParamInterface<VersionAntigua> {};

TEST_P(VersionesAntiguas, SeLeenYSeGuardanEnLaVersionActual) {
  const VersionAntigua& v = GetParam();
  ASSERT_EQ(Leer(Golden(v.archivo).c_str()), 1);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(gEtiquetaArchivo[8], v.archivo[0]);
  EXPECT_STREQ(gNomAsig[1].NOMBRE, "Taller de teatro");
  EXPECT_EQ(gNomAsig[1].ACTIV, v.conActividades ? 1 : 0);
  EXPECT_STREQ(gNomAsig[1].DENIVEL, "");
  EXPECT_STREQ(gGrupos[0].NIVEL(), "BACH");
  EXPECT_STREQ(gGrupos[0].TUTOR(), "P1");
  EXPECT_EQ(gGrupos[0].BANDAH, v.conActividades ? 1 : 0);
  EXPECT_STREQ(gProfes[0].NOMBRE, "Pablo Díaz");
  EXPECT_EQ(gProfes[0].cuadro[3], 'x');
  EXPECT_STREQ(gProfes[1].DEPART(), "-");
  EXPECT_EQ(gLineas[0].IdAsig, kVacio);  // not stored: resolved again with the keys
  EXPECT_EQ(gLineas[0].IdAula, 0);
  EXPECT_STREQ(gLineas[1].ACTIV, v.conActividades ? "TEAT" : "");
  EXPECT_EQ(gLineas[1].IdActiv, kVacio);
  EXPECT_EQ(gLineas[1].cuadro[279], '.');
  EXPECT_STREQ(gAsigProf[0].PR[0], "P1");
  EXPECT_STREQ(gAsigProf[0].NIVEL, "BACH");
  EXPECT_EQ(gNumAsigDepart, 0);
  EXPECT_EQ(gConexiones[1].matriz != nullptr, v.conActividades);
  if (v.conActividades) {
    EXPECT_EQ(gConexiones[1].columnas, 30);
    EXPECT_EQ(DameCeldaConex(1, 0, 1)->desplSegmento, 1);
  }
  EXPECT_EQ(gSesiones[1].flags, 1);
  EXPECT_EQ(gSesiones[1].marco, 0);
  EXPECT_TRUE(MismoAnillo(gGrupos[0].ocupacion[3], 0));
  EXPECT_EQ(gTextosLibres[0].profe, 1);
  EXPECT_EQ(gTextosLibres[1].grupo, 0);
  EXPECT_EQ(gTextosLibres[1].aula, 0);
  EXPECT_EQ(gTextosLibres[1].profe, kVacio);
  EXPECT_EQ(filas_.textos, (std::vector<std::vector<std::string>>{{"Ensayo", "Función", "final"}}));
  ReescribeIgual(v.archivo, v.comoR);
}

INSTANTIATE_TEST_SUITE_P(HyK, VersionesAntiguas,
                         ::testing::Values(VersionAntigua{"H.DAT", "H_COMO_R.DAT", false},
                                           VersionAntigua{"K.DAT", "K_COMO_R.DAT", true}),
                         [](const ::testing::TestParamInfo<VersionAntigua>& info) {
                           return std::string(1, info.param.archivo[0]);
                         });

}  // namespace
}  // namespace prueba_archivo
