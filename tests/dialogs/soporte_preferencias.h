#pragma once
// A small hand-made school for the preferences window's rules, with the
// data frame's loading of its first line and the planner's typing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "dialogs/datos/preferencias.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"

inline void Copia(char* destino, const char* texto, std::size_t tam = kLongAbrev) {
  std::snprintf(destino, tam, "%s", texto);
}

inline TEntidad& Entidad(TEntidad* array, int& cuenta, int i, const char* abrev) {
  array[i].ID = i;
  Copia(array[i].ABREV, abrev);
  std::fill(std::begin(array[i].cuadro), std::end(array[i].cuadro), '.');
  cuenta = std::max(cuenta, i + 1);
  return array[i];
}

// 5 days of 6 whole hours. Teacher P1 teaches MAT to G1 in A1 (4 h) and FIS
// to G1 (2 h); G2 (1ESO 1) has an ING line of 3 h with teacher '*', whose
// allocation row gives P1 two groups.
class PreferenciasTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    Entidad(gProfes, gNumProfes, 0, "P0");
    Entidad(gProfes, gNumProfes, 1, "P1");
    Copia(gProfes[1].NOMBRE, "Pilar", kLongNombre);
    Entidad(gGrupos, gNumGrupos, 0, "G1");
    TEntidad& g2 = Entidad(gGrupos, gNumGrupos, 1, "G2");
    Copia(g2.NIVEL(), "1ESO", TEntidad::kLongNivel);
    Copia(g2.CURSO(), "1", TEntidad::kLongCurso);
    Entidad(gAulas, gNumAulas, 0, "A1");
    gNomAsig[0].ID = 0;
    Copia(gNomAsig[0].ABREV, "MAT");
    Copia(gNomAsig[0].NOMBRE, "Matemáticas", kLongNombre);
    gNumNomAsig = 1;
    Linea(0, "MAT", "G1", "P1", "A1", "4", 0, 1, 0);
    Linea(1, "FIS", "G1", "P1", "", "2", 0, 1, kVacio);
    Linea(2, "ING", "G2", "*", "", "3", 1, kIndeterminado, kVacio);
    TAsigProf& fila = gAsigProf[0];
    fila.ID = 0;
    Copia(fila.ASIG, "ING");
    Copia(fila.NIVEL, "1ESO", sizeof fila.NIVEL);
    Copia(fila.CURSO, "1", sizeof fila.CURSO);
    Copia(fila.PR[0], "P1");
    fila.NGR[0] = 2;
    gNumAsigProf = 1;
  }

  static void Linea(int i, const char* asig, const char* grup, const char* prof, const char* aula,
                    const char* horas, int grupo, int profe, int idAula) {
    TLineaAsig& l = gLineas[i];
    l.ID = i;
    Copia(l.ASIG, asig);
    Copia(l.GRUP, grup);
    Copia(l.PROF, prof);
    Copia(l.AULA[0], aula);
    Copia(l.NHORAS, horas, kLongNHoras);
    l.IdGrupo = grupo;
    l.IdProfe = profe;
    l.IdAula = idAula;
    std::fill(std::begin(l.cuadro), std::end(l.cuadro), '.');
    gNumLineas = std::max(gNumLineas, i + 1);
  }

  // The data frame's loading of line 0 with its group, teacher and room.
  void CargaLinea0() {
    ReiniciaPref(d);
    ASSERT_TRUE(CargaLineaPref(d, 0, "MAT"));
    ASSERT_TRUE(CargaEntidadPref(d, kPanelGrup, "G1"));
    ASSERT_TRUE(CargaEntidadPref(d, kPanelProf, "P1"));
    ASSERT_TRUE(CargaEntidadPref(d, kPanelAula, "A1"));
    CalculaVistasPref(d);
  }

  // The planner types a key into cell (r, c) of a panel.
  bool Teclea(char letra, int r, int c, char tecla) {
    TCuadroPref& destino = DestinoTecleo(d, letra);
    const int i = IndiceCelda(r - 1, c - 1);
    const TeclaPref t = TecleaPref(destino[i], tecla, letra == kPanelAula);
    if (t.guarda) destino[i] = t.codigo;
    return ConfirmaCeldaPref(d, letra, r, c);
  }

  std::string Macro(char letra) { return Panel(d, letra).macro; }

  TDatosPref d;
};
