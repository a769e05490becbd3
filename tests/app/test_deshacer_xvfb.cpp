// Undo and redo in the real Palvex on a real X server (Xvfb), as a planner
// uses them. The path: the example school generated and saved, then opened
// again and its solution looked at (which brings the session list of a file
// just read up to date); a session dragged, a teacher renamed, a line
// deleted and "&Todas las sesiones" run, four steps named after them;
// Ctrl+Z four times, no change left to save, and the timetable saved then
// is the one opened, byte for byte; Ctrl+Y four times and it is the
// timetable after the four changes again, every session placed. A table of
// the changes the planner makes, each right after a save, one step named
// after what was done (a field typed on a data page by the page, the
// field's caption and the row's abbreviation), undone and redone byte for
// byte with the grid's rows.
// A teacher given another's abbreviation, refused with the program's own
// message box. The "&Editar" menu after the generation's step was taken
// back, naming the step to take back and the one to make again
// (CAPTURA_MENU), and the refusal (CAPTURA_DUPLICADO) are left as pictures.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cambios_xvfb.h"
#include "carpeta_programa.h"
#include "dataentry/marco_xvfb_soporte.h"
#include "dialogs/formanadir.h"
#include "engine/anillos.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "palvex_xvfb.h"
#include "platform/ui/recordingui.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/comandos_archivo.h"
#include "shell/deshacer.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "shell/ui_qt.h"
#include "solutions/combo_lista.h"
#include "solutions/editarsesion.h"
#include "solutions/rejilla_xvfb.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;
constexpr int kPasos = 4;

using velmarin::test::ArrastraUnaSesion;
using velmarin::test::BorraUnaLinea;
using velmarin::test::Bytes;
using velmarin::test::Captura;
using velmarin::test::ConBotonDelMarco;
using velmarin::test::DepartamentoDeUnProfe;
using velmarin::test::Diferencia;
using velmarin::test::GuardaComo;
using velmarin::test::MiraLaSolucion;
using velmarin::test::Pulsa;
using velmarin::test::PulsaBoton;
using velmarin::test::RenombraUnProfe;
using velmarin::test::TextoLibreEnElEditor;
using velmarin::test::Control;
using velmarin::test::Item;
using velmarin::test::Marco;
using velmarin::test::MuestraPagina;
using velmarin::test::Rejilla;
using velmarin::test::Teclea;



// The "&Editar" menu opened from the menu bar, as the planner looks at it.
void CapturaMenuEditar() {
  auto* barra = MainForm->findChild<QMenuBar*>("MenuDatos");
  QAction* editar = Item("MEditar");
  ASSERT_TRUE(barra && editar && editar->menu());
  barra->setActiveAction(editar);
  ASSERT_TRUE(QTest::qWaitFor([editar] { return editar->menu()->isVisible(); }, kEsperaMs));
  Captura(*MainForm, CAPTURA_MENU);
  editar->menu()->close();
  QApplication::processEvents();
}

std::vector<std::string> PasosPorDeshacer() {
  const QUndoStack& pila = MainForm->Historia().Pila();
  std::vector<std::string> pasos;
  for (int i = 0; i < pila.index(); ++i) pasos.push_back(pila.text(i).toStdString());
  return pasos;
}

class DeshacerXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  platform::RecordingUi ui_;
  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
};

// The four changes and their steps, by name, in order.
void CuatroCambios(platform::RecordingUi& ui) {
  ASSERT_NO_FATAL_FAILURE(ArrastraUnaSesion());
  ASSERT_NO_FATAL_FAILURE(RenombraUnProfe());
  ASSERT_NO_FATAL_FAILURE(BorraUnaLinea());
  ui.queueAnswer(platform::Answer::No);  // the run asks to save the changed solution first: no
  velmarin::test::GeneraTodasLasSesiones(ui, platform::Answer::Yes);
  QApplication::processEvents();
  const std::vector<std::string> pasos = PasosPorDeshacer();
  ASSERT_EQ(pasos.size(), static_cast<std::size_t>(kPasos)) << testing::PrintToString(pasos);
  EXPECT_EQ(pasos[0].rfind("mover ", 0), 0u) << testing::PrintToString(pasos);
  EXPECT_NE(pasos[0].back(), ' ') << testing::PrintToString(pasos);
  EXPECT_EQ(pasos[1], "cambio de Abrev. en Profes.") << testing::PrintToString(pasos);
  EXPECT_EQ(pasos[2], "Suprimir línea");
  EXPECT_EQ(pasos[3], "Todas las sesiones");
  EXPECT_EQ(Item("MDeshacer")->text().toStdString(), "&Deshacer: Todas las sesiones");
}

// The window activated again, as it is when the generation dialog closes,
// translates its captions: the two commands keep naming the step, and the
// menu is left as a picture with the generation taken back.
void ElMenuNombraLosPasos() {
  QEvent activa(QEvent::WindowActivate);
  QApplication::sendEvent(MainForm, &activa);
  EXPECT_EQ(Item("MDeshacer")->text().toStdString(), "&Deshacer: Todas las sesiones");
  Item("MDeshacer")->trigger();
  QApplication::sendEvent(MainForm, &activa);
  EXPECT_EQ(Item("MRehacer")->text().toStdString(), "Re&hacer: Todas las sesiones");
  EXPECT_EQ(Item("MDeshacer")->text().toStdString(), "&Deshacer: Suprimir línea");
  CapturaMenuEditar();
}

TEST_F(DeshacerXvfb, CuatroCambiosDeshechosDanElHorarioAbiertoYRehechosElFinal) {
  const fs::path generado = carpeta_ / "GENERADO.DAT";
  const fs::path deshecho = carpeta_ / "DESHECHO.DAT";
  EXPECT_EQ(velmarin::test::EnPalvex(ui_,
                                     [&] {
                                       velmarin::test::AbreEjemplo(carpeta_ / "EJEMPLO.DAT", kEsperaMs);
                                       velmarin::test::GeneraTodasLasSesiones(ui_, platform::Answer::Yes);
                                       GuardaComo(generado);
                                     }),
            0);

  ui_.clear();
  EXPECT_EQ(velmarin::test::EnPalvex(ui_,
                                     [&] {
                                       velmarin::test::AbreEjemplo(generado, kEsperaMs);
                                       ASSERT_NO_FATAL_FAILURE(MiraLaSolucion());
                                       const std::string abierto = ComponeArchivoHorario();
                                       ASSERT_NO_FATAL_FAILURE(CuatroCambios(ui_));
                                       const std::string cambiado = ComponeArchivoHorario();

                                       Pulsa(Qt::Key_Z, kPasos);
                                       EXPECT_FALSE(Item("MDeshacer")->isEnabled());
                                       EXPECT_EQ(gDatosModificados, 0);
                                       EXPECT_EQ(gSolucionModificada, 0);
                                       GuardaComo(deshecho);
                                       EXPECT_TRUE(Bytes(deshecho) == abierto) << "the undone timetable differs";

                                       Pulsa(Qt::Key_Y, kPasos);
                                       EXPECT_FALSE(Item("MRehacer")->isEnabled());
                                       EXPECT_TRUE(ComponeArchivoHorario() == cambiado)
                                           << "the redone timetable differs";
                                       velmarin::test::EsperaHorarioCompleto();
                                       ElMenuNombraLosPasos();
                                       ui_.queueAnswer(platform::Answer::No);  // closing: not saved
                                     }),
            0);
}

// A teacher given another teacher's abbreviation on "Profes.", with the
// program's own message boxes: the refusal is left as a picture
// (CAPTURA_DUPLICADO) and the teacher keeps the abbreviation.
TEST_F(DeshacerXvfb, LaAbreviaturaDeOtroProfesorSeRechazaConUnAviso) {
  std::string aviso;
  EXPECT_EQ(velmarin::test::EnPalvex(ui_,
                                     [&] {
                                       velmarin::test::AbreEjemplo(carpeta_ / "EJEMPLO.DAT", kEsperaMs);
                                       MuestraPagina(*MarcoDatos, "TabProfes");
                                       auto* abrev = Control<QLineEdit>("wwDBEditAbrevProf");
                                       ASSERT_NE(abrev, nullptr);
                                       const QString propia = abrev->text();
                                       const int fila = DataMod->TablaProf.currentRow();
                                       const QString ajena = QString::fromLatin1(
                                           DataMod->TablaProf.recordAt(fila + 1).asString("ABREV").c_str());
                                       ASSERT_NE(propia, ajena);
                                       UiQt real;  // the program's own message boxes
                                       real.FijaVentana(MainForm);
                                       const platform::ScopedUi conCajas(real);
                                       QTimer::singleShot(0, [&aviso] {
                                         QWidget* caja = QApplication::activeModalWidget();
                                         if (!caja) return;
                                         Captura(*caja, CAPTURA_DUPLICADO);
                                         if (auto* texto = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                                           aviso = texto->text().toStdString();
                                         caja->close();
                                       });
                                       Teclea(abrev, ajena);
                                       EXPECT_EQ(abrev->text(), propia);
                                       EXPECT_EQ(DataMod->TablaProf.recordAt(fila).asString("ABREV"), propia.toStdString());
                                     }),
            0);
  EXPECT_NE(aviso.find("ya la tiene el profesor"), std::string::npos) << aviso;
}

// "&Parámetros generales" › structure › hour 3 › "Insertar ".
void InsertaHoraTres() { ASSERT_TRUE(velmarin::test::InsertaHora(2)); }

// What the planner types into the cell of a field on the first row of a
// data page's grid, then leaving the page.
void EscribeEnRejilla(const char* pagina, const char* rejilla, const char* campo, const QString& texto) {
  MuestraPagina(*MarcoDatos, pagina);
  auto* r = Control<platform::widgets::wwDBGrid>(rejilla);
  ASSERT_NE(r, nullptr);
  const QModelIndex celda = r->tableModel()->index(0, r->tableModel()->columnOf(campo));
  r->setFocus();
  r->setCurrentIndex(celda);
  r->edit(celda);
  QApplication::processEvents();
  auto* editor = r->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, texto);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  MuestraPagina(*MarcoDatos, "TabProfes");
}

// A new name typed for the first room (after the "*" row, which takes no
// edits), then leaving the page.
void NombraUnAula() {
  MuestraPagina(*MarcoDatos, "TabAulas");
  if (DataMod->TablaAula.record().asString("ABREV") == "*") DataMod->TablaAula.next();
  QApplication::processEvents();
  auto* nombre = Control<QLineEdit>("wwDBEditNomAula");
  ASSERT_NE(nombre, nullptr);
  Teclea(nombre, QStringLiteral("Laboratorio nuevo"));
  MuestraPagina(*MarcoDatos, "TabNomAsg");
}

// "Añadir profesores (desde plantilla)": a block of two teachers of a new
// department, accepted.
void AnadeDosProfesores() {
  MuestraPagina(*MarcoDatos, "TabProfes");
  auto* boton = Control<QPushButton>("BAnadirProfes");
  ASSERT_NE(boton, nullptr);
  bool anadidos = false;
  QTimer::singleShot(0, [&anadidos] {
    ASSERT_TRUE(QTest::qWaitFor([] { return FormAnadirProfes && FormAnadirProfes->isVisible(); }, kEsperaMs));
    TFormAnadirProfes& d = *FormAnadirProfes;
    d.findChild<QSpinBox*>("EdNumProf")->setValue(2);
    d.findChild<QComboBox*>("wwDBLookupDepartProf")->setEditText(QStringLiteral("Música"));
    QTest::mouseClick(d.findChild<QPushButton*>("BAnadirBloque"), Qt::LeftButton);
    QTest::mouseClick(d.findChild<QPushButton*>("BOK"), Qt::LeftButton);
    anadidos = true;
  });
  QTest::mouseClick(boton, Qt::LeftButton);
  ASSERT_TRUE(anadidos);
  MuestraPagina(*MarcoDatos, "TabNomAsg");
}

int FilasDeLaRejilla() { return Rejilla().Geometria().Filas(); }

// One kind of change, made as the planner makes it, and the step it makes
// as "Deshacer: …" names it (empty: a move, named after the session).
struct Cambio {
  const char* nombre;
  std::function<void(platform::RecordingUi& ui)> haz;
  const char* paso;
};

const Cambio kCambios[] = {
    {"arrastrar una sesión", [](platform::RecordingUi&) { ArrastraUnaSesion(); }, ""},
    {"fijar una sesión", [](platform::RecordingUi&) { ConBotonDelMarco("SpeedButtonFijar"); }, "Fijar sesión"},
    {"fijar el horario entero", [](platform::RecordingUi&) { ConBotonDelMarco("SpeedButtonFijarhorario"); },
     "Fijar horario completo"},
    {"marcar una sesión", [](platform::RecordingUi&) { ConBotonDelMarco("SpeedButtonMarcar"); }, "Marcar sesión"},
    {"marcar todo", [](platform::RecordingUi&) { ConBotonDelMarco("SpeedButtonMarcartodo"); }, "Marcar todo"},
    {"quitar una sesión", [](platform::RecordingUi&) { ConBotonDelMarco("SpeedButtonQuitar"); },
     "Quitar sesión (cortar)"},
    {"texto libre en el editor", [](platform::RecordingUi&) { TextoLibreEnElEditor(); }, "Editar sesión"},
    {"renombrar un profesor", [](platform::RecordingUi&) {
       RenombraUnProfe();
       MuestraPagina(*MarcoDatos, "TabNomAsg");
     }, "cambio de Abrev. en Profes."},
    {"departamento de un profesor", [](platform::RecordingUi&) { DepartamentoDeUnProfe(); },
     "Departamento de NUEVO1 en Profes."},
    {"nombre de una asignatura",
     [](platform::RecordingUi&) {
       EscribeEnRejilla("TabNomAsg", "DBGridNomAsg", "NOMBRE", QStringLiteral("Matematicas II"));
     }, "Nombre de BIO en Nombres de asig"},
    {"nombre de un aula", [](platform::RecordingUi&) { NombraUnAula(); }, "Nombre de A01 en Aulas"},
    {"añadir profesores en bloque", [](platform::RecordingUi&) { AnadeDosProfesores(); },
     "Añadir profesores (desde plantilla)"},
    {"borrar una línea", [](platform::RecordingUi&) { BorraUnaLinea(); }, "Suprimir línea"},
    {"insertar una hora", [](platform::RecordingUi&) { InsertaHoraTres(); }, "insertar la hora 3"},
    {"solución nueva, del botón", [](platform::RecordingUi& ui) {
       ui.queueAnswer(platform::Answer::Yes);  // the solution is emptied (just saved: no question of saving)
       PulsaBoton("SpeedButton5");
     }, "Nueva Solución"},
    {"todas las sesiones", [](platform::RecordingUi& ui) {
       velmarin::test::GeneraTodasLasSesiones(ui, platform::Answer::Yes);
     }, "Todas las sesiones"},
    {"solución nueva", [](platform::RecordingUi& ui) {
       ui.queueAnswer(platform::Answer::Yes);  // the solution is emptied
       Item("MNuevaSol")->trigger();
       QApplication::processEvents();
     }, "Nueva Solución"},
};

void EsElPaso(const char* paso) {
  const std::string texto = MainForm->Historia().Pila().undoText().toStdString();
  if (*paso)
    EXPECT_EQ(texto, paso);
  else
    EXPECT_TRUE(texto.rfind("mover ", 0) == 0 && texto.back() != ' ') << texto;
}

// Each kind of change on the generated example, right after "Salvar
// horario": made, it is one step named after what the planner did; taken
// back, the timetable is byte for byte as before it and its grid has the
// rows it had; made again, as after it (once the solution frame, looked at,
// has brought its list up to date), rows included.
TEST_F(DeshacerXvfb, CadaCambioDeshechoYRehechoDaLosBytesDeAntesYDeDespues) {
  EXPECT_EQ(velmarin::test::EnPalvex(ui_,
                                     [&] {
                                       velmarin::test::AbreEjemplo(carpeta_ / "EJEMPLO.DAT", kEsperaMs);
                                       velmarin::test::GeneraTodasLasSesiones(ui_, platform::Answer::Yes);
                                       for (const Cambio& c : kCambios) {
                                         SCOPED_TRACE(c.nombre);
                                         ASSERT_NO_FATAL_FAILURE(MiraLaSolucion());
                                         Item("MSalvarDatos")->trigger();
                                         QApplication::processEvents();
                                         const int pasos = MainForm->Historia().Pila().count();
                                         const std::string antes = ComponeArchivoHorario();
                                         const int filasAntes = FilasDeLaRejilla();
                                         ASSERT_TRUE(antes == MainForm->Historia().Bytes()) << "the history stands where the model does";
                                         ASSERT_NO_FATAL_FAILURE(c.haz(ui_));
                                         ASSERT_NO_FATAL_FAILURE(MiraLaSolucion());  // the list follows the data
                                         const std::string despues = ComponeArchivoHorario();
                                         const int filasDespues = FilasDeLaRejilla();
                                         ASSERT_TRUE(antes != despues) << "nothing changed";
                                         EXPECT_EQ(MainForm->Historia().Pila().count(), pasos + 1);
                                         EsElPaso(c.paso);

                                         Item("MDeshacer")->trigger();
                                         EXPECT_TRUE(ComponeArchivoHorario() == antes)
                                             << "undone: " << Diferencia(ComponeArchivoHorario(), antes);
                                         ASSERT_NO_FATAL_FAILURE(MiraLaSolucion());
                                         EXPECT_EQ(FilasDeLaRejilla(), filasAntes);
                                         Item("MRehacer")->trigger();
                                         EXPECT_TRUE(ComponeArchivoHorario() == despues)
                                             << "redone: " << Diferencia(ComponeArchivoHorario(), despues);
                                         ASSERT_NO_FATAL_FAILURE(MiraLaSolucion());
                                         EXPECT_EQ(FilasDeLaRejilla(), filasDespues);
                                       }
                                       ui_.queueAnswer(platform::Answer::No);  // closing: not saved
                                     }),
            0);
}

}  // namespace
