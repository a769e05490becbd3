// The undo history on the engine model alone (no windows): every step taken
// back gives the file's bytes of the state before it, byte for byte, and
// made again those after it; the modified flags follow the saved state; the
// history records only what changed, after a search rather than during it,
// under the name the change gave, and within its memory bound.
#include <QCoreApplication>
#include <QUndoStack>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cambios.h"
#include "engine/grupos_usados.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/lectura_horario.h"
#include "shell/deshacer.h"
#include "soporte_archivo.h"

namespace {

using prueba_archivo::ArchivoTest;
using prueba_archivo::Diferencia;

// The first placed session.
int PrimerAnilloColocado() {
  for (int s = 0; s <= gUltimaSesion; ++s)
    if (gSesiones[s].posicion >= 0) return s;
  return -1;
}

struct Cambio {
  const char* nombre;
  std::function<void()> aplica;
};

void RenombraProfe() { std::strcpy(gProfes[0].ABREV, "NUEVO"); }
void FijaSesion() { gSesiones[PrimerAnilloColocado()].flags |= TSesion::kFijada; }
void QuitaAnilloColocado() { SacaAnillo(PrimerAnilloColocado()); }
void CambiaComentario() { std::strcpy(gComentarioGeneral, "Horario revisado"); }
void RenombraAsignatura() { std::strcpy(gNomAsig[0].ABREV, "NUEVA"); }
void BorraUltimaLinea() { --gNumLineas; }

// Sessions naming a line the model no longer holds.
int SesionesSinLinea() {
  int cuantas = 0;
  for (int s = 0; s <= gUltimaSesion; ++s) cuantas += gSesiones[s].linea >= gNumLineas ? 1 : 0;
  return cuantas;
}

// A committed change as the model reports it, before the history looks.
void CambiaYAnota(void (*cambio)(), const char* nombre = nullptr) {
  cambio();
  if (nombre) NombraCambio(nombre);
  gEstadoDocumento.CambioDeDatos();
}

const Cambio kCambios[] = {
    {"renombrar un profesor", RenombraProfe},
    {"fijar una sesión", FijaSesion},
    {"quitar un anillo", QuitaAnilloColocado},
    {"cambiar el comentario", CambiaComentario},
    {"renombrar una asignatura", RenombraAsignatura},
};

class Historia : public ArchivoTest {
 protected:
  void SetUp() override {
    ArchivoTest::SetUp();
    inicial_ = EscuelaColocada(fixtures::Escuela::Pequena);
    gHorarioCargado = 1;
    historia_.Reinicia();
  }

  // What a committed change does to the history's view: the model changed
  // and the change said so.
  void Cambia(const std::function<void()>& cambio, const char* nombre = nullptr) {
    cambio();
    if (nombre) NombraCambio(nombre);
    gEstadoDocumento.CambioDeDatos();
    historia_.Registra();
  }

  // The model as the history's installer left it, read back from its bytes.
  static void InstalaModelo(ContenidoHorario& contenido, bool) { InstalaContenido(contenido, nullptr); }

  std::string inicial_;
  THistoriaCambios historia_{InstalaModelo};
};

TEST_F(Historia, CadaCambioDeshechoDaLosBytesDeAntesYRehechoLosDeDespues) {
  for (const Cambio& c : kCambios) {
    SCOPED_TRACE(c.nombre);
    const std::string antes = ComponeArchivoHorario();
    Cambia(c.aplica);
    const std::string despues = ComponeArchivoHorario();
    ASSERT_NE(antes, despues);
    ASSERT_TRUE(historia_.Pila().canUndo());

    historia_.Deshacer();
    EXPECT_EQ(Diferencia(ComponeArchivoHorario(), antes), "");
    historia_.Rehacer();
    EXPECT_EQ(Diferencia(ComponeArchivoHorario(), despues), "");
  }
  EXPECT_EQ(historia_.Pila().count(), static_cast<int>(std::size(kCambios)));
}

TEST_F(Historia, DeshacerTodoVuelveAlHorarioAbiertoYRehacerTodoAlUltimo) {
  for (const Cambio& c : kCambios) Cambia(c.aplica);
  const std::string ultimo = ComponeArchivoHorario();

  while (historia_.Pila().canUndo()) historia_.Deshacer();
  EXPECT_EQ(Diferencia(ComponeArchivoHorario(), inicial_), "");
  while (historia_.Pila().canRedo()) historia_.Rehacer();
  EXPECT_EQ(Diferencia(ComponeArchivoHorario(), ultimo), "");
}

// A line deleted leaves its sessions in the list until the list is rebuilt;
// the file's reader drops them with their rings, so the state made again is
// the one a save and a reopening give: the deleted line's sessions gone.
TEST_F(Historia, RehacerUnaLineaBorradaDaElHorarioSinSusSesiones) {
  const std::string antes = ComponeArchivoHorario();
  const int sesiones = gUltimaSesion + 1;
  Cambia(BorraUltimaLinea);
  const int huerfanas = SesionesSinLinea();
  ASSERT_GT(huerfanas, 0);

  historia_.Deshacer();
  EXPECT_EQ(Diferencia(ComponeArchivoHorario(), antes), "");
  historia_.Rehacer();
  EXPECT_EQ(SesionesSinLinea(), 0);
  EXPECT_LE(gUltimaSesion + 1, sesiones - huerfanas);
  EXPECT_GT(gUltimaSesion + 1, sesiones / 2);
  historia_.Deshacer();
  EXPECT_EQ(Diferencia(ComponeArchivoHorario(), antes), "");
}

TEST_F(Historia, UnCambioTrasDeshacerDescartaLoQueQuedabaPorRehacer) {
  Cambia(RenombraProfe);
  Cambia(CambiaComentario);
  historia_.Deshacer();
  Cambia(FijaSesion);
  EXPECT_FALSE(historia_.Pila().canRedo());
  EXPECT_EQ(historia_.Pila().count(), 2);
  historia_.Deshacer();
  historia_.Deshacer();
  EXPECT_EQ(Diferencia(ComponeArchivoHorario(), inicial_), "");
}

TEST_F(Historia, SinCambioDelModeloNoHayPaso) {
  AnotaCambio();  // a commit that found nothing to change
  historia_.Registra();
  EXPECT_EQ(historia_.Pila().count(), 0);

  // A change the model never said it made is left for the next look.
  RenombraProfe();
  historia_.Registra();
  EXPECT_EQ(historia_.Pila().count(), 0);
  AnotaCambio();
  historia_.Registra();
  EXPECT_EQ(historia_.Pila().count(), 1);
}

TEST_F(Historia, LasBanderasSiguenAlEstadoSalvado) {
  Cambia(RenombraProfe);
  gEstadoDocumento.Guardado();  // what a save does
  historia_.MarcaSalvado();
  Cambia(QuitaAnilloColocado);
  gEstadoDocumento.CambioDeSolucion();
  historia_.Registra();

  historia_.Deshacer();  // back to the saved state
  EXPECT_EQ(gDatosModificados, 0);
  EXPECT_EQ(gSolucionModificada, 0);
  historia_.Deshacer();  // before the saved state
  EXPECT_EQ(gDatosModificados, 1);
  historia_.Rehacer();
  EXPECT_EQ(gDatosModificados, 0);
  EXPECT_EQ(gSolucionModificada, 0);
  historia_.Rehacer();  // past it again
  EXPECT_EQ(gDatosModificados, 1);
  EXPECT_EQ(gSolucionModificada, 1);
}

TEST_F(Historia, PerdidoElEstadoSalvadoCualquierEstadoEstaModificado) {
  Cambia(RenombraProfe);
  gEstadoDocumento.RestauraModificados(false, gSolucionModificada);
  historia_.MarcaSalvado();
  historia_.Deshacer();
  Cambia(CambiaComentario);  // the saved state can no longer be reached
  historia_.Deshacer();
  EXPECT_EQ(gDatosModificados, 1);
}

TEST_F(Historia, DuranteUnaBusquedaNoSeRegistraYAlTerminarSi) {
  {
    const PausaCambios pausa;
    Cambia(QuitaAnilloColocado);
    EXPECT_EQ(historia_.Pila().count(), 0);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(historia_.Pila().count(), 1);
}

// How each kind of change names its step. A command names what it changes
// while it runs, and only then: a save changes nothing and leaves no name
// to the next change. The change's own name wins over the command's, and
// the command's over the page that committed it.
struct CasoNombre {
  const char* caso;
  std::function<void(THistoriaCambios&)> haz;
  const char* paso;
};

// The planner wrote these fields on a data page right after a save, and
// leaving the page committed them.
std::function<void(THistoriaCambios&)> EscritosTrasSalvar(const char* pagina, std::vector<CampoEscrito> campos) {
  return [pagina, campos](THistoriaCambios& h) {
    h.RegistraOrden("Salvar horario", [] {});
    CambiaYAnota(QuitaAnilloColocado);
    h.RegistraCommit(pagina, campos);
  };
}

const CasoNombre kNombres[] = {
    {"un cambio que se nombra", [](THistoriaCambios&) { CambiaYAnota(FijaSesion, "mover MAT 1A"); },
     "mover MAT 1A"},
    {"una orden que cambia",
     [](THistoriaCambios& h) { h.RegistraOrden("Todas las sesiones", [] { CambiaYAnota(RenombraProfe); }); },
     "Todas las sesiones"},
    {"un cambio tras una orden que no cambió nada",
     [](THistoriaCambios& h) {
       h.RegistraOrden("Salvar horario", [] {});
       CambiaYAnota(CambiaComentario);
     },
     "cambio"},
    {"una página tras una orden que no cambió nada",
     [](THistoriaCambios& h) {
       h.RegistraOrden("Salvar horario", [] {});
       CambiaYAnota(QuitaAnilloColocado);
       h.RegistraCommit("&Profes.");
     },
     "cambio en Profes."},
    {"el departamento de un profesor", EscritosTrasSalvar("&Profes.", {{"Departamento", "JPR"}}),
     "Departamento de JPR en Profes."},
    {"el nombre de una asignatura", EscritosTrasSalvar("Nombres de asig", {{"Nombre", "MAT"}}),
     "Nombre de MAT en Nombres de asig"},
    {"las horas de una línea de un grupo", EscritosTrasSalvar("Grupos", {{"Nº Hor", ""}}),
     "cambio de Nº Hor en Grupos"},
    {"el edificio de un aula", EscritosTrasSalvar("Aulas", {{"Edificio", "LAB1"}}), "Edificio de LAB1 en Aulas"},
    {"dos campos de un profesor, uno escrito dos veces",
     EscritosTrasSalvar("&Profes.", {{"Nombre", "JPR"}, {"Departamento", "JPR"}, {"Nombre", "JPR"}}),
     "Nombre y Departamento de JPR en Profes."},
    {"un campo de dos profesores", EscritosTrasSalvar("&Profes.", {{"Departamento", "JPR"}, {"Departamento", "ANA"}}),
     "cambio de Departamento en Profes."},
    {"la abreviatura y dos campos más",
     EscritosTrasSalvar("&Profes.", {{"Abrev.", ""}, {"Nombre", "NUEVO1"}, {"Departamento", "NUEVO1"}}),
     "cambio de Abrev., Nombre y Departamento en Profes."},
    {"un cambio tras un commit que no cambió nada",
     [](THistoriaCambios& h) {
       AnotaCambio();
       h.RegistraCommit("&Profes.");
       CambiaYAnota(QuitaAnilloColocado);
     },
     "cambio"},
    {"la orden gana a la página",
     [](THistoriaCambios& h) {
       h.RegistraOrden("Añadir profesores", [&h] {
         CambiaYAnota(QuitaAnilloColocado);
         h.RegistraCommit("&Profes.");
       });
     },
     "Añadir profesores"},
    {"el cambio gana a la orden",
     [](THistoriaCambios& h) {
       h.RegistraOrden("Pegar (Poner)", [] { CambiaYAnota(QuitaAnilloColocado, "Poner desplazadas"); });
     },
     "Poner desplazadas"},
    {"una orden dentro de otra",
     [](THistoriaCambios& h) {
       h.RegistraOrden("Parámetros generales", [&h] {
         h.RegistraOrden("Salvar horario", [] {});
         CambiaYAnota(RenombraAsignatura);
       });
     },
     "Parámetros generales"},
};

TEST_F(Historia, CadaCambioNombraLoQueHizoElPlanificador) {
  for (const CasoNombre& c : kNombres) {
    SCOPED_TRACE(c.caso);
    const int pasos = historia_.Pila().count();
    c.haz(historia_);
    historia_.Registra();
    ASSERT_EQ(historia_.Pila().count(), pasos + 1);
    EXPECT_EQ(historia_.Pila().undoText().toStdString(), c.paso);
  }
}

// The merge names the timetable anew; undone, it is named as before, and
// made again, as the merge named it.
TEST_F(Historia, DeshacerDevuelveElNombreDelArchivo) {
  const std::filesystem::path abierto = carpeta_ / "CENTRO.DAT";
  const std::filesystem::path fundido = carpeta_ / "anonimo.dat";
  FijaArchivoActual(abierto);
  historia_.Reinicia();
  Cambia([&fundido] {
    RenombraProfe();
    FijaArchivoActual(fundido);
  });
  historia_.Deshacer();
  EXPECT_EQ(RutaArchivoActual(), abierto);
  historia_.Rehacer();
  EXPECT_EQ(RutaArchivoActual(), fundido);
}

// Saved under another name, every state kept takes it: taking a step back
// does not send the next save to the file the timetable came from.
TEST_F(Historia, TrasSalvarConOtroNombreDeshacerLoConserva) {
  const std::filesystem::path abierto = carpeta_ / "CENTRO.DAT";
  const std::filesystem::path copia = carpeta_ / "COPIA.DAT";
  FijaArchivoActual(abierto);
  historia_.Reinicia();
  Cambia(RenombraProfe);
  FijaArchivoActual(copia);
  historia_.MarcaSalvado();
  historia_.Deshacer();
  EXPECT_EQ(RutaArchivoActual(), copia);
}

// The states kept stay within the bound as the timetable grows: the oldest
// steps go, the newest stay, and the saved state keeps its place.
TEST_F(Historia, LaMemoriaSeAcotaPorBytesAlCrecerElHorario) {
  const std::size_t estado = historia_.Bytes().size();
  historia_.FijaLimiteBytes(estado * 3 + estado / 2);  // three states and a half
  Cambia(RenombraProfe);
  gEstadoDocumento.Guardado();
  historia_.MarcaSalvado();
  const std::string salvado = ComponeArchivoHorario();
  Cambia(CambiaComentario, "comentario");
  Cambia(FijaSesion, "fijar");
  Cambia(RenombraAsignatura, "asignatura");

  EXPECT_EQ(historia_.Pila().count(), 2);
  EXPECT_LE(historia_.BytesGuardados(), historia_.LimiteBytes());
  EXPECT_EQ(historia_.Pila().text(0).toStdString(), "fijar");
  EXPECT_EQ(historia_.Pila().text(1).toStdString(), "asignatura");
  EXPECT_EQ(historia_.Pila().cleanIndex(), -1);  // the saved state went with the oldest steps
  historia_.Deshacer();
  historia_.Deshacer();
  EXPECT_FALSE(historia_.Pila().canUndo());
  EXPECT_NE(ComponeArchivoHorario(), salvado);
  EXPECT_EQ(gDatosModificados, 1);
}

TEST_F(Historia, LaMemoriaAcotadaConservaElEstadoSalvado) {
  const std::size_t estado = historia_.Bytes().size();
  historia_.FijaLimiteBytes(estado * 3 + estado / 2);
  Cambia(RenombraProfe);
  Cambia(CambiaComentario);
  gEstadoDocumento.Guardado();
  historia_.MarcaSalvado();
  const std::string salvado = ComponeArchivoHorario();
  Cambia(FijaSesion);

  EXPECT_EQ(historia_.Pila().count(), 2);
  EXPECT_EQ(historia_.Pila().cleanIndex(), 1);
  historia_.Deshacer();
  EXPECT_EQ(Diferencia(ComponeArchivoHorario(), salvado), "");
  EXPECT_EQ(gDatosModificados, 0);
  EXPECT_EQ(gSolucionModificada, 0);
}

// One step stays whatever its size.
TEST_F(Historia, ConLaMemoriaAgotadaQuedaElUltimoPaso) {
  historia_.FijaLimiteBytes(1);
  Cambia(RenombraProfe);
  Cambia(CambiaComentario, "comentario");
  EXPECT_EQ(historia_.Pila().count(), 1);
  EXPECT_EQ(historia_.Pila().undoText().toStdString(), "comentario");
}

}  // namespace
