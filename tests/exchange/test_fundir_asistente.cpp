// "Combinar horarios" through the menus of the real Palvex, offscreen: the
// wizard driven by its components' names, the files chosen through the file
// chooser, the message boxes answered by a recorder. A whole merge of the
// small school with itself, and the refusals that leave the open timetable
// as it was.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "exchange/formfundir.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "platform/text/cp1252.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/formato_horario.h"
#include "shell/archivos/lectura_horario.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "soporte_fundir.h"

namespace exchange::test {
namespace {

namespace fs = std::filesystem;
constexpr int kEsperaMs = 10000;
constexpr std::size_t kPosVersion = 8;

std::string Lee(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void Escribe(const fs::path& ruta, const std::string& datos) {
  std::ofstream(ruta, std::ios::binary) << datos;
}

// The header's ninth integer, the last session index, set to valor.
void PonUltimaSesion(std::string& datos, int valor) {
  constexpr int kPalabraUltimaSesion = 9;  // after the tag and eight integers
  std::size_t pos = 0;
  for (int palabra = 0; palabra <= kPalabraUltimaSesion; ++palabra) {
    pos = datos.find_first_not_of(" \t\r\n", pos);
    if (palabra < kPalabraUltimaSesion) pos = datos.find_first_of(" \t\r\n", pos);
  }
  const std::size_t fin = datos.find_first_of(" \t\r\n", pos);
  datos.replace(pos, fin - pos, std::to_string(valor));
}

// The timetable of datos changed by cambia, written as the program writes
// it; the model is left empty, with nothing to save.
std::string Reescribe(const std::string& datos, const std::function<void(ContenidoHorario&)>& cambia) {
  ContenidoHorario c;
  EXPECT_EQ(LeeContenidoHorario(datos, c), FalloLectura::Ninguno);
  cambia(c);
  c.cabecera.campos[kCabNumLineas] = static_cast<int>(c.lineas.size());
  InstalaContenido(c, nullptr);
  gResolverClaves = 1;
  EXPECT_EQ(AsignaClav(), 1);
  const std::string escrito = ComponeArchivoHorario();
  VaciaModelo();
  VaciaSesiones(1);
  gEstadoDocumento.Guardado();
  return escrito;
}

// Every connection number held by lines added for it, two a line.
void TodasLasConexiones(ContenidoHorario& c) {
  for (int n = 1; n < gMaxConexiones; n += 2) {
    TLineaAsig l = c.lineas[0];
    l.ID = static_cast<int>(c.lineas.size());
    l.NCON = static_cast<std::int16_t>(n);
    l.NCONFLEX = static_cast<std::int16_t>(n + 1 < gMaxConexiones ? n + 1 : kVacio);
    c.lineas.push_back(l);
  }
}

// The first line, and its sessions, in connection 1.
void PrimeraLineaConectada(ContenidoHorario& c) {
  c.lineas[0].NCON = 1;
  for (TSesion& s : c.sesiones)
    if (s.linea == 0) s.NCON = 1;
}

// What the planner sees of the open timetable.
struct Estado {
  std::string titulo, archivo;
  int lineas, grupos, profes, ultimaSesion, horas;
  const void* marcoDatos;
  const void* marcoSoluc;
  bool operator==(const Estado&) const = default;

  static Estado Actual() {
    return {MainForm->windowTitle().toStdString(), gArchivoActual, gNumLineas, gNumGrupos, gNumProfes,
            gUltimaSesion, gHorasDia, MarcoDatos, MarcoSoluc};
  }
};

class FundirAsistenteTest : public velmarin::test::CarpetaPrograma {
 protected:
  void Ejecuta(std::function<void()> escenario) {
    QTimer::singleShot(0, [this, escenario] {
      escenario();
      cajas_.queueAnswer(platform::Answer::No);  // the close asks to save: no
      if (MainForm && MainForm->isVisible()) MainForm->close();
    });
    EXPECT_EQ(EjecutaPalvex(&cajas_), 0);
  }

  // The small school with every ring placed, written by the data-file
  // writer; the model is left empty, with nothing to save.
  std::string EscribeEscuela(const fs::path& ruta) {
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    EXPECT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
    const std::string datos = ComponeArchivoHorario();
    Escribe(ruta, datos);
    VaciaModelo();
    VaciaSesiones(1);
    gEstadoDocumento.Guardado();  // nothing of the program's to save
    return datos;
  }

  // The same school as manana.dat and tarde.dat; what they hold, read back.
  std::string EscribeDosIguales(ContenidoHorario& original) {
    const std::string datos = EscribeEscuela(Manana());
    Escribe(Tarde(), datos);
    EXPECT_EQ(LeeContenidoHorario(datos, original), FalloLectura::Ninguno);
    return datos;
  }

  std::string Mensajes() const {
    std::string todos;
    for (const auto& m : cajas_.messages()) todos += platform::cp1252ToUtf8(m.text) + "\n";
    return todos;
  }

  platform::RecordingUi cajas_;
  // The folder is made at SetUp.
  fs::path Manana() const { return carpeta_ / "manana.dat"; }
  fs::path Tarde() const { return carpeta_ / "tarde.dat"; }
};

TEST_F(FundirAsistenteTest, CombinaLaEscuelaConsigoMismaEnUnDiaDeDoceHoras) {
  Ejecuta([&] {
    const fs::path uno = Manana(), dos = Tarde();
    ContenidoHorario original;
    const std::string datosUno = EscribeDosIguales(original);
    const int colocadas = static_cast<int>(std::count_if(original.sesiones.begin(), original.sesiones.end(),
                                                         [](const TSesion& s) { return s.posicion >= 0; }));
    Planificador planificador;
    planificador.archivos = {uno, dos};
    MainForm->Accion("MAsistenteCombinarHorarios1")->trigger();
    EXPECT_EQ(Mensajes(), "");
    EXPECT_EQ(planificador.horas1.toStdString(), "6");
    EXPECT_EQ(planificador.horas2.toStdString(), "6");
    EXPECT_EQ(planificador.comienzoFundido.toStdString(), "1");
    EXPECT_EQ(planificador.finalFundido.toStdString(), "12");
    ASSERT_NE(MarcoDatos, nullptr);
    ASSERT_NE(MarcoSoluc, nullptr);
    EXPECT_EQ(gHorasDia, 12);
    EXPECT_EQ(gNumLineas, 2 * static_cast<int>(original.lineas.size()));
    EXPECT_EQ(gNumGrupos, static_cast<int>(original.grupos.size()));
    EXPECT_EQ(gUltimaSesion + 1, 2 * static_cast<int>(original.sesiones.size()));
    int colocadasAhora = 0;
    for (int s = 0; s <= gUltimaSesion; ++s) colocadasAhora += gSesiones[s].posicion >= 0 ? 1 : 0;
    EXPECT_EQ(colocadasAhora, 2 * colocadas);
    EXPECT_EQ(FaltasSalvoRelajables(), "");
    EXPECT_EQ(gDatosModificados, 1);
    EXPECT_EQ(fs::path(gArchivoActual).filename(), "anonimo.dat");
    EXPECT_TRUE(MainForm->windowTitle().contains(QLatin1String("ANONIMO"), Qt::CaseInsensitive));
    // Saved and read back, the merged timetable is the same; the inputs are
    // as they were.
    const fs::path fundido = carpeta_ / "fundido.dat";
    ASSERT_EQ(SalvarArchivoHorario(fundido.c_str()), 1);
    const std::string escrito = Lee(fundido);
    ASSERT_EQ(LeerDe(fundido), 1);
    ASSERT_EQ(SalvarArchivoHorario((carpeta_ / "otra.dat").c_str()), 1);
    EXPECT_EQ(Lee(carpeta_ / "otra.dat"), escrito);
    EXPECT_EQ(Lee(uno), datosUno);
    EXPECT_EQ(Lee(dos), datosUno);
  });
}

struct CasoRechazo {
  const char* nombre;
  std::function<void(std::string& uno, std::string& dos)> estropea;
  bool cerrarEnPagina2;
  const char* mensaje;  // "" for none
};

// Whatever ends the wizard without a merge leaves the open timetable, its
// windows and its session count as they were, and both files unread-into.
TEST_F(FundirAsistenteTest, CerrarOUnArchivoRechazadoDejaElHorarioAbierto) {
  const CasoRechazo casos[] = {
      {"Cerrar en la página 2", [](std::string&, std::string&) {}, true, ""},
      {"segundo dañado", [](std::string&, std::string& dos) { dos.resize(dos.size() - 100); }, false,
       "Archivo dañado o incompleto.\n"},
      {"versión H", [](std::string& uno, std::string&) { uno[kPosVersion] = 'H'; }, false,
       "Archivo incompatible.\n"},
      {"versión K", [](std::string&, std::string& dos) { dos[kPosVersion] = 'K'; }, false,
       "Archivo incompatible.\n"},
      {"primero sin sesiones", [](std::string& uno, std::string&) { PonUltimaSesion(uno, 0); }, false,
       "Archivo incompatible.\n"},
      {"sin números de conexión para el segundo",
       [](std::string& uno, std::string& dos) {
         uno = Reescribe(uno, TodasLasConexiones);
         dos = Reescribe(dos, PrimeraLineaConectada);
       },
       false,
       "Las conexiones de los dos horarios no caben en los 999 números de conexión: los horarios no se han "
       "combinado.\n"},
  };
  for (const CasoRechazo& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Ejecuta([&] {
      const fs::path uno = carpeta_ / "uno.dat", dos = carpeta_ / "dos.dat";
      std::string datosUno = EscribeEscuela(uno), datosDos = datosUno;
      caso.estropea(datosUno, datosDos);
      Escribe(uno, datosUno);
      Escribe(dos, datosDos);
      FijaElegirArchivo([&](QWidget*, const PeticionArchivo&) {
        return QString::fromStdString((carpeta_ / "EJEMPLO.DAT").string());
      });
      MainForm->Accion("MAbrirDatos")->trigger();
      FijaElegirArchivo({});
      ASSERT_TRUE(QTest::qWaitFor([] { return MarcoDatos && MarcoSoluc; }, kEsperaMs));
      gEstadoDocumento.RestauraModificados(false, gSolucionModificada);
      const Estado antes = Estado::Actual();
      cajas_.clear();
      Planificador planificador;
      planificador.archivos = {uno, dos};
      planificador.cerrarEnPagina2 = caso.cerrarEnPagina2;
      MainForm->Accion("MAsistenteCombinarHorarios2")->trigger();
      EXPECT_GT(planificador.paginasVistas, 0);
      EXPECT_EQ(Mensajes(), caso.mensaje);
      EXPECT_TRUE(Estado::Actual() == antes);
      EXPECT_EQ(Lee(uno), datosUno);
      EXPECT_EQ(Lee(dos), datosDos);
    });
  }
}


struct CasoComienzo {
  const char* escrito;  // on page 2 as the second timetable's start, then "Siguiente"
  const char* mensaje;  // "" for none
};

// A start that is not an hour of the merged day stops the wizard on page 2
// with a message naming the file and the text; the planner types 7 and the
// merge goes on as with the start proposed. (A huge start once overflowed
// the shift and wrote before the grids.)
TEST_F(FundirAsistenteTest, UnComienzoFueraDelDiaSeRechazaEnLaPagina2) {
  const CasoComienzo casos[] = {
      {"1073741825",
       "El comienzo de un horario debe ser una hora del día combinado, entre 1 y 20. (tarde.dat: 1073741825)\n"},
      {"21", "El comienzo de un horario debe ser una hora del día combinado, entre 1 y 20. (tarde.dat: 21)\n"},
      {"99999999999",
       "El comienzo de un horario debe ser una hora del día combinado, entre 1 y 20. (tarde.dat: 99999999999)\n"},
      {"tarde", "El comienzo de un horario debe ser una hora del día combinado, entre 1 y 20. (tarde.dat: tarde)\n"},
      {"0", ""},  // put back to the start proposed as it is typed
  };
  for (const CasoComienzo& caso : casos) {
    SCOPED_TRACE(caso.escrito);
    Ejecuta([&] {
      ContenidoHorario original;
      EscribeDosIguales(original);
      cajas_.clear();
      Planificador planificador;
      planificador.archivos = {Manana(), Tarde()};
      planificador.comienzos2 = {QString::fromLatin1(caso.escrito), QStringLiteral("7")};
      MainForm->Accion("MAsistenteCombinarHorarios1")->trigger();
      EXPECT_EQ(Mensajes(), caso.mensaje);
      EXPECT_EQ(planificador.visitasPagina2, std::string(caso.mensaje).empty() ? 1 : 2);
      EXPECT_EQ(planificador.finalFundido.toStdString(), "12");
      ASSERT_NE(MarcoSoluc, nullptr);
      EXPECT_EQ(gHorasDia, 12);
      EXPECT_EQ(gNumLineas, 2 * static_cast<int>(original.lineas.size()));
      EXPECT_EQ(gUltimaSesion + 1, 2 * static_cast<int>(original.sesiones.size()));
      EXPECT_EQ(FaltasSalvoRelajables(), "");
    });
  }
}


// A teacher with ten conditions in the first file and another one in the
// second keeps the first's ten; the one left out is said after the merge,
// with the teacher's name.
TEST_F(FundirAsistenteTest, LasCondicionesQueNoCabenSeAvisanTrasCombinar) {
  Ejecuta([&] {
    ContenidoHorario original;
    const std::string datos = EscribeDosIguales(original);
    const auto conCondiciones = [](const std::string& items) {
      return [items](ContenidoHorario& c) {
        std::memset(c.profes[0].condiciones, 0, sizeof c.profes[0].condiciones);
        std::memcpy(c.profes[0].condiciones, items.data(), items.size());
      };
    };
    std::string primeras;
    for (int i = 0; i < kNumCondiciones; ++i) primeras += std::string{'@', 'x', static_cast<char>('0' + i), '2'};
    Escribe(Manana(), Reescribe(datos, conCondiciones(primeras)));
    Escribe(Tarde(), Reescribe(datos, conCondiciones("Az02")));
    cajas_.clear();
    Planificador planificador;
    planificador.archivos = {Manana(), Tarde()};
    MainForm->Accion("MAsistenteCombinarHorarios1")->trigger();
    EXPECT_EQ(Mensajes(), "Cada registro guarda diez condiciones como máximo. Condiciones del segundo horario "
                          "descartadas: 1, de " +
                              std::string(original.profes[0].ABREV) + ".\n");
    ASSERT_NE(MarcoSoluc, nullptr);
    EXPECT_EQ(gHorasDia, 12);
    EXPECT_EQ(std::string(gProfes[0].condiciones, 4 * kNumCondiciones), primeras);
  });
}

}  // namespace
}  // namespace exchange::test
