// The fixture the tests of the synthetic schools (fixtures/escuela_sintetica.h,
// fixtures/escuela_bloques.h) share: a fresh model with a recording UI, the
// ordering's arrays freed after each test, and what every family must show:
// - the timetable it was written from, placed through the engine, is whole
//   and clean by the independent checker, and keeps the rules the search
//   keeps that the checker does not read: the proof that it can be completed;
// - written as a timetable file, the same arguments give the same bytes and
//   the program opens it whole.
// Each check expects the school filled (its Llena function) first.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/anillos.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "engine/numerar.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/catalogo.h"
#include "fixtures/escuela_sintetica.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"

class EscuelaConstruidaTest : public ModeloTest {
 protected:
  static constexpr int kHorasSemana = 30;
  // Half-slots of the model's day.
  static int MediasDia() { return 2 * gHorasDia; }

  void TearDown() override {
    LiberaArraysNumerar();
    ModeloTest::TearDown();
  }

  // The session list the engine builds has `anillos` rings, and `horario`
  // places every session of it with no fault the checker knows, not even on
  // a cell coded 'x'.
  void EsperaCompletoYLimpio(const fixtures::HorarioSintetico& horario, int anillos, const fixtures::DatosEscuela& datos) {
    ASSERT_TRUE(fixtures::ConstruyeSesiones()) << "Numerar or Apila failed";
    EXPECT_EQ(static_cast<int>(fixtures::Anillos().size()), anillos);
    RecordProperty("anillos", anillos);
    RecordProperty("grupos", datos.grupos);
    RecordProperty("profesores", datos.profes);
    RecordProperty("aulas", datos.aulas);
    RecordProperty("lineas", datos.lineas);
    RecordProperty("conexiones", datos.conexiones);
    ASSERT_EQ(static_cast<int>(horario.ranuras.size()), gNumLineas);
    EXPECT_EQ(fixtures::ColocaHorarioSintetico(horario), 0);
    int sesiones = 0;
    for (int s = 0; s <= gUltimaSesion; ++s) {
      if (!EsMiembroReal(gSesiones[s])) continue;
      ++sesiones;
      EXPECT_GE(gSesiones[s].posicion, 0) << "session " << s << " of line " << gSesiones[s].linea;
    }
    RecordProperty("sesiones", sesiones);
    const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
    EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
  }

  // Placed by `horario`: every group is taught every hour; no teacher
  // teaches more hours a day than its maximum; no subject of a group comes
  // twice in a day (the search never puts it so); no room holds more pupils
  // than its seats.
  static void EsperaReglasDeLaBusqueda(const fixtures::HorarioSintetico& horario) {
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    ASSERT_EQ(fixtures::ColocaHorarioSintetico(horario), 0);
    for (int g = 0; g < gNumGrupos; ++g) {
      int ocupadas = 0;
      for (int d = 0; d < gNumDias; ++d) ocupadas += OcupadasEnElDia(gGrupos[g], d);
      EXPECT_EQ(ocupadas, 2 * kHorasSemana) << gGrupos[g].ABREV;
    }
    for (int p = 0; p < gNumProfes; ++p)
      for (int d = 0; d < gNumDias; ++d)
        EXPECT_LE(OcupadasEnElDia(gProfes[p], d), 2 * gProfes[p].MAXHDIA()) << gProfes[p].ABREV << " day " << d;

    std::map<std::tuple<int, int, int>, std::set<int>> anillosDeMateriaEnDia;  // (group, subject, day) -> rings
    for (int asa : fixtures::Anillos()) {
      std::map<std::pair<int, int>, int> alumnos;  // by room and half-slot
      RecorreAnillo(asa, [&](int, const TSesion& s) {
        if (!EsMiembroReal(s)) return true;
        const int aula = s.aula == kIndeterminado ? s.aulaElegida : s.aula;
        if (aula >= 0 && aula < gNumAulas) alumnos[{aula, s.posicion}] += s.alumnos;
        anillosDeMateriaEnDia[{s.grupo, s.asig, s.posicion / MediasDia()}].insert(asa);
        return true;
      });
      for (const auto& [donde, cuantos] : alumnos)
        EXPECT_LE(cuantos, gAulas[donde.first].MAXALUM) << gAulas[donde.first].ABREV << " ring " << asa;
    }
    for (const auto& [clave, anillos] : anillosDeMateriaEnDia)
      EXPECT_EQ(anillos.size(), 1u) << gNomAsig[std::get<1>(clave)].ABREV << " of " << gGrupos[std::get<0>(clave)].ABREV
                                    << " twice on day " << std::get<2>(clave);
  }

  // The school of the catalogue named `escuela`, written twice, gives the
  // same timetable file and settings file; `otra` (another variant) another.
  static void EsperaLosMismosBytes(const std::string& escuela, const std::string& otra) {
    const platform::test_support::TempFolder carpeta;
    const std::string uno = BytesDeEscuelaEscrita(escuela, carpeta, "UNO.DAT");
    const std::string otro = BytesDeEscuelaEscrita(escuela, carpeta, "OTRO.DAT");
    const std::string distinta = BytesDeEscuelaEscrita(otra, carpeta, "VARIANTE.DAT");
    ASSERT_GT(uno.size(), 0u);
    EXPECT_TRUE(uno == otro) << "two writes of " << escuela << " differ";
    EXPECT_FALSE(uno == distinta) << otra << " is the same school as " << escuela;
  }

  // Writes the school of the catalogue named `escuela` and reads it back as
  // the program reads a timetable file: every group, teacher, room and line
  // of `datos` (what filling it gave) is there, and no message was shown.
  void EsperaQueSeAbraEntera(const std::string& escuela, const fixtures::DatosEscuela& datos) {
    const platform::test_support::TempFolder carpeta;
    const auto ruta = carpeta / "ESCUELA.DAT";
    ASSERT_TRUE(fixtures::EscribeEscuela(*fixtures::EscuelaDelCatalogo(escuela), ruta)) << escuela;
    VaciaTodo();
    ASSERT_TRUE(fixtures::CargaArchivoHorario(ruta)) << escuela;
    EXPECT_EQ(gNumGrupos, datos.grupos);
    EXPECT_EQ(gNumProfes, datos.profes);
    EXPECT_EQ(gNumAulas, datos.aulas);
    EXPECT_EQ(gNumLineas, datos.lineas);
    const auto mensajes = ui_.messages();
    EXPECT_TRUE(mensajes.empty()) << mensajes.front().textUtf8;
  }

  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};

 private:
  // The timetable file and its settings file of the school of the
  // catalogue named `escuela`, written in `carpeta` as `archivo`.
  static std::string BytesDeEscuelaEscrita(const std::string& escuela, const platform::test_support::TempFolder& carpeta,
                                           const char* archivo) {
    const auto ruta = carpeta / archivo;
    EXPECT_TRUE(fixtures::EscribeEscuela(*fixtures::EscuelaDelCatalogo(escuela), ruta)) << escuela;
    return platform::test_support::readRaw(ruta) +
           platform::test_support::readRaw(ruta.parent_path() / (ruta.stem().native() + ".CFG"));
  }

  // Half-slots of a day an occupancy's first layer holds.
  static int OcupadasEnElDia(const TEntidad& e, int dia) {
    return static_cast<int>(std::count_if(e.ocupacion + dia * MediasDia(), e.ocupacion + (dia + 1) * MediasDia(),
                                          [](std::int32_t c) { return c >= 0; }));
  }
};
