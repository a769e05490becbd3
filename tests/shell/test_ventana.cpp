// The main window's life: start-up, activation, closing, the title and the
// out-of-memory start.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QProgressBar>
#include <QStatusTipEvent>
#include <cstring>
#include <fstream>

#include "app/cableado.h"
#include "database/datamod.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/textoclave.h"
#include "generation/dialogos/formgenerar.h"
#include "platform/files/files.h"
#include "platform/qt/texto_qt.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/programa.h"
#include "shell/config/configuracion.h"
#include "shell/paneles.h"
#include "shell/ui_qt.h"
#include "test_ventana_comun.h"

namespace {

// sendEvent delivers at once, so everything the window does on activation is finished when this
// returns, whether or not the desktop gives it focus.
void Activa(TMainForm& ventana) {
  QEvent activacion(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&ventana, &activacion);
}

// A QCloseEvent starts out accepted, so false means the window refused to close. Sending the event
// directly skips the hiding that QWidget::close() would do, which lets a test ask the same window
// several times.
bool Cierra(TMainForm& ventana) {
  QCloseEvent cierre;
  QCoreApplication::sendEvent(&ventana, &cierre);
  return cierre.isAccepted();
}

// Searches the whole child tree and gives null for an unknown name; the callers dereference the
// result unchecked.
QWidget* Hijo(TMainForm& ventana, const char* nombre) { return ventana.findChild<QWidget*>(QString::fromLatin1(nombre)); }

// Stands in for the model's allocator and fails whatever size is asked.
void* SinMemoria(std::size_t) { return nullptr; }

TEST_F(VentanaTest, ArrancaConMenuInicioTituloVelmarinYSoloElPanelDeAbrir) {
  TMainForm& v = Ventana();
  EXPECT_TRUE(v.ModeloReservado());
  EXPECT_EQ(v.objectName(), "MainForm");
  EXPECT_EQ(v.windowTitle(), "Velmarin");
  EXPECT_FALSE(v.MenuDatosPuesto());
  EXPECT_FALSE(Hijo(v, "MenuInicio")->isHidden());
  EXPECT_TRUE(Hijo(v, "MenuDatos")->isHidden());
  EXPECT_FALSE(Hijo(v, "PanelSBAbrir")->isHidden());
  for (const char* oculto : {"PanelSBGuardar", "PanelSBDatos", "PanelSBSoluc"}) EXPECT_TRUE(Hijo(v, oculto)->isHidden()) << oculto;
  EXPECT_EQ(v.Paneles().AltoPanelSol(), 5);
  EXPECT_EQ(v.Paneles().AnchoPanelInfo(), 5);
  EXPECT_EQ(MarcoDatos, nullptr);
  EXPECT_EQ(MarcoSoluc, nullptr);
  EXPECT_STREQ(gIdioma, "Castellano");
  EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(VentanaTest, CadaActivacionLeeDeNuevoLosTitulosDelMenuLosDeMensajeYLosDias) {
  TMainForm& v = Ventana();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // window reads it. It translates Monday but not Tuesday, to show both paths.
  std::ofstream(carpeta_ / "Castellano.IDI") << "[Menu]\nMArchivos0=&Ficheros\n[Otros]\nSAtencion=Ojo\nSLunes=Dilluns\n";
  // The old values show that activation overwrites both names: the first with the file's text, the
  // second with the built-in one, since a missing key must not leave the previous text standing.
  std::strcpy(gNombresDias[0], "LUNES-VIEJO");
  std::strcpy(gNombresDias[1], "MARTES-VIEJO");
  Activa(v);
  EXPECT_EQ(v.findChild<QAction*>("MArchivos0")->text(), "&Ficheros");
  EXPECT_STREQ(gTituloAtencion, "Ojo");
  EXPECT_STREQ(gTituloAdvertencia, "Advertencia");
  EXPECT_STREQ(gNombresDias[0], "Dilluns");
  EXPECT_STREQ(gNombresDias[1], "Martes");

  std::strcpy(gNombresDias[0], "CAMBIADO");
  Activa(v);
  EXPECT_STREQ(gNombresDias[0], "Dilluns");
  // With the file gone, the next activation has to return to the built-in titles and not keep the
  // last translation.
  std::filesystem::remove(carpeta_ / "Castellano.IDI");
  Activa(v);
  EXPECT_STREQ(gTituloAtencion, Cp("Atención").c_str());
}

TEST_F(VentanaTest, LaTraduccionNoTocaLosArchivosRecientes) {
  TMainForm& v = Ventana();
  const char* items[] = {"MHist01", "MHist05", "MHist1", "MHist5"};
  std::ofstream idioma(carpeta_ / "Castellano.IDI");
  idioma << "[Menu]\n";
  for (const char* item : items) idioma << item << "=Traducido\n";
  // Closing flushes the translations to disk. Left in the buffer, they might not be seen by
  // Activa, and the test would pass without having tried anything.
  idioma.close();
  QStringList antes;
  for (const char* item : items) antes << v.findChild<QAction*>(item)->text();
  Activa(v);
  for (int i = 0; i < static_cast<int>(std::size(items)); ++i)
    EXPECT_EQ(v.findChild<QAction*>(items[i])->text(), antes[i]) << items[i];
}

TEST_F(VentanaTest, ElInterruptorSincroSeGuardaYSeLeeEnLaConfiguracionGlobal) {
  Ventana().Paneles().CBSincro->setChecked(false);
  // Set against the check box on purpose, so that a 0 in the file can come only from the box. It
  // is raised again after Destruye, so that the final 0 can come only from reading the file.
  gSincro = 1;
  Destruye();  // writes gSincro from the check box

  gSincro = 1;
  TMainForm& v = Ventana();
  EXPECT_EQ(gSincro, 0);
  EXPECT_FALSE(v.Paneles().CBSincro->isChecked());
}

TEST_F(VentanaTest, ElDialogoDeGeneracionSalvaComoElMenuConLaConfiguracionDelHorario) {
  Ventana();
  FijaGanchos(GanchosPalvex());
  std::strcpy(gArchivoActual, (carpeta_ / "centro.dat").c_str());
  EXPECT_TRUE(gGanchosGenerar.SalvarDatos());
  // A global that the fixture's destructor does not itself assign, so the test clears it here.
  gGanchosGenerar = {};
  EXPECT_TRUE(std::filesystem::exists(carpeta_ / "centro.dat"));
  EXPECT_TRUE(std::filesystem::exists(carpeta_ / "centro.CFG"));
}

TEST_F(VentanaTest, SinHorarioAbiertoSeCierraSinPreguntar) {
  EXPECT_TRUE(Cierra(Ventana()));
  EXPECT_TRUE(ui_.messages().empty());
}

// Closing asks only when there is something to save: changed data or a
// changed solution. A timetable just saved, or only looked at, closes at once.
TEST_F(VentanaTest, ConHorarioAbiertoPreguntaSoloSiHayCambios) {
  struct Caso {
    platform::Answer respuesta;
    int salvado;  // what the save returns
    bool cierra;
    bool salva;
    bool datos;  // which flag is raised: the data's, else the solution's
  };
  // Cancel keeps the window open without saving, No closes without saving, and Yes saves and then
  // closes only if the save returned nonzero.
  const Caso casos[] = {
      {platform::Answer::Cancel, 1, false, false, true},
      {platform::Answer::No, 1, true, false, false},
      {platform::Answer::Yes, 1, true, true, true},
      // A save that did not happen keeps the window open.
      {platform::Answer::Yes, 0, false, true, false},
  };
  std::strcpy(gNombreArchivo, "Centro");
  // With a name set but neither flag raised, an open timetable closes without a question.
  gEstadoDocumento.Guardado();
  EXPECT_TRUE(Cierra(Ventana()));
  EXPECT_TRUE(ui_.messages().empty());
  for (const Caso& c : casos) {
    Ganchos g;
    int salvados = 0;
    g.SalvarArchivoHorario = [&](const char* ruta) {
      // Closing passes no path to the save hook.
      EXPECT_EQ(ruta, nullptr);
      ++salvados;
      return c.salvado;
    };
    FijaGanchos(g);
    // Set again on each pass, so that every case starts with a timetable open whatever the
    // previous close did to the name.
    std::strcpy(gNombreArchivo, "Centro");
    // Raises exactly one flag, the data's or the solution's, to show that either alone is enough
    // to ask.
    gEstadoDocumento.RestauraModificados(c.datos, !c.datos);
    ui_.clear();
    ui_.queueAnswer(c.respuesta);
    EXPECT_EQ(Cierra(Ventana()), c.cierra);
    EXPECT_EQ(salvados, c.salva ? 1 : 0);
    ASSERT_EQ(ui_.messages().size(), 1u);
    const auto pregunta = ui_.messages()[0];
    EXPECT_EQ(pregunta.text, Cp("Archivo actual (Centro) ha sido modificado. ¿Salvar?"));
    EXPECT_EQ(pregunta.caption, gTituloAdvertencia);
    EXPECT_EQ(pregunta.buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(pregunta.icon, platform::Icon::Question);
  }
}

TEST_F(VentanaTest, ElTituloLlevaLaRutaLinuxEnteraEnMinusculasSinExtension) {
  struct Caso {
    const char* ruta;
    const char* titulo;
    const char* nombre;
  };
  // The title takes the whole path in lower case, while gNombreArchivo keeps its capitals. Only
  // the last extension of the file name goes: the dot in the folder v1.2 is left alone and
  // Dos.Puntos.dat becomes Dos.Puntos. CAFÉ needs lowering beyond ASCII.
  const Caso casos[] = {
      {"/home/ana/Horarios/Centro.DAT", "Velmarin  /home/ana/horarios/centro", "Centro"},
      {"/srv/v1.2/Centro", "Velmarin  /srv/v1.2/centro", "Centro"},
      {"/h/Dos.Puntos.dat", "Velmarin  /h/dos.puntos", "Dos.Puntos"},
      {"/x/CAFÉ.dat", "Velmarin  /x/café", "CAFÉ"},
      {"", "Velmarin", ""},
  };
  TMainForm& v = Ventana();
  for (const Caso& c : casos) {
    // The engine holds its texts in CP1252, so the path is converted going in and the name
    // converted back before comparing.
    std::strcpy(gArchivoActual, Cp(c.ruta).c_str());
    v.ActualizarTitulo();
    EXPECT_EQ(v.windowTitle().toStdString(), c.titulo);
    EXPECT_EQ(DeCp1252(gNombreArchivo).toStdString(), c.nombre);
  }
}

TEST_F(VentanaTest, SinMemoriaParaElModeloLoDiceYNoArrancaNiEscribeLaConfiguracion) {
  // Must come before the first Ventana(), because the window's constructor is what allocates the
  // model.
  FijaAsignadorModelo(SinMemoria);
  Ventana();
  EXPECT_FALSE(Ventana().ModeloReservado());
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_NE(ui_.messages()[0].text.find("MEMORIA INSUFICIENTE"), std::string::npos);
  // A normal exit writes VELMARIN.CFG; a window that never got its model must not.
  Destruye();
  EXPECT_FALSE(std::filesystem::exists(carpeta_ / "VELMARIN.CFG"));
}

TEST_F(VentanaTest, ConElModuloDeDatosArrancaConLasTablasDeTrabajoVacias) {
  // These leftovers are 22 bytes long, so an Errores.dbf that was not rebuilt would fail the size
  // check below.
  std::ofstream(carpeta_ / "Errores.dbf") << "restos de otra sesión";
  TDataMod datos(carpeta_);
  DataMod = &datos;
  Ventana();
  for (const char* tabla : {"Asig.dbf", "Prof.dbf", "Errores.dbf", "Soluc.dbf"}) {
    const auto ruta = platform::findNoCase(carpeta_ / tabla);
    ASSERT_TRUE(ruta.has_value()) << tabla;
    EXPECT_GT(std::filesystem::file_size(*ruta), 32u) << tabla;  // a dBASE header, rebuilt
  }
  // The window goes before datos, a local. Left to the fixture's destructor, it would be destroyed
  // after the data module was gone.
  Destruye();
  DataMod = nullptr;
}

TEST_F(VentanaTest, AlSalirSeEscribeLaConfiguracionGlobal) {
  Ventana();
  Destruye();
  EXPECT_TRUE(std::filesystem::exists(carpeta_ / "VELMARIN.CFG"));
}

TEST_F(VentanaTest, LasPistasYLosTextosDeEstadoVanAlPrimerPanelYElProgresoAlMedidor) {
  TMainForm& v = Ventana();
  QStatusTipEvent pista(QStringLiteral("Carga un horario existente."));
  QCoreApplication::sendEvent(&v, &pista);
  EXPECT_EQ(v.Paneles().TextoEstado->text(), "Carga un horario existente.");

  UiQt ui;
  ui.FijaVentana(&v);
  ui.setStatusText(Cp(" - Trabajando . . . año"));
  EXPECT_EQ(v.Paneles().TextoEstado->text(), QString::fromUtf8(" - Trabajando . . . año"));
  ui.setProgress(30, 60);
  EXPECT_EQ(v.Paneles().OvcMeter1->maximum(), 60);
  EXPECT_EQ(v.Paneles().OvcMeter1->value(), 30);
  ui.setProgress(0, 0);
  // QProgressBar shows no progress when its value is one below the minimum. A range of 0 to 0
  // would instead turn it into a moving busy indicator.
  EXPECT_EQ(v.Paneles().OvcMeter1->value(), v.Paneles().OvcMeter1->minimum() - 1);  // reset: empty

  // The calls nest: two "on" need two "off" before the cursor returns. Had this first "off" been
  // counted as -1, the two "on" would reach only 1 and the next "off" would already restore the
  // cursor.
  ui.setBusyCursor(false);  // an extra "off" does nothing
  ui.setBusyCursor(true);
  ui.setBusyCursor(true);
  ui.setBusyCursor(false);
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  ui.setBusyCursor(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Answers the next message box by the text of one of its buttons, and notes
// its caption and the texts of all its buttons.
struct Pulsador {
  QString pulsar;
  QString titulo;
  QStringList botones;
  // Call it just before opening the box: the timer fires inside the box's own event loop. The
  // object must live until then, because the lambda keeps a pointer to it.
  void Programa() {
    QTimer::singleShot(0, [this] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!caja) return;
      titulo = caja->windowTitle();
      for (QAbstractButton* b : caja->buttons()) botones << b->text();
      for (QAbstractButton* b : caja->buttons())
        if (b->text() == pulsar) b->click();
      // Reached with the box still open when no button matched, as with an empty pulsar; reject()
      // then acts as Escape.
      if (caja->isVisible()) caja->reject();
    });
  }
};

TEST_F(VentanaTest, LasCajasDeMensajeHablanEspanolYDevuelvenElBotonPulsado) {
  UiQt ui;
  ui.FijaVentana(&Ventana());
  struct Caso {
    platform::Buttons botones;
    const char* pulsar;  // "" closes the box with Escape
    platform::Answer respuesta;
    QStringList textos;
  };
  // Escape gives the mildest answer each set allows: Cancel for YesNoCancel, No for YesNo, and Ok
  // where it is the sole button.
  const Caso casos[] = {
      {platform::Buttons::YesNoCancel, "&No", platform::Answer::No, {"&Sí", "&No", "&Cancelar"}},
      {platform::Buttons::YesNoCancel, "", platform::Answer::Cancel, {"&Sí", "&No", "&Cancelar"}},
      {platform::Buttons::YesNo, "&Sí", platform::Answer::Yes, {"&Sí", "&No"}},
      {platform::Buttons::YesNo, "", platform::Answer::No, {"&Sí", "&No"}},
      {platform::Buttons::OkCancel, "&Aceptar", platform::Answer::Ok, {"&Aceptar", "&Cancelar"}},
      {platform::Buttons::Ok, "", platform::Answer::Ok, {"&Aceptar"}},
  };
  for (const Caso& c : casos) {
    Pulsador pulsador{QString::fromUtf8(c.pulsar), {}, {}};
    pulsador.Programa();
    EXPECT_EQ(ui.messageBox(Cp("Atención"), "texto", platform::Icon::Question, c.botones), c.respuesta) << c.pulsar;
    EXPECT_EQ(pulsador.titulo, QString::fromUtf8("Atención"));
    QStringList esperados = c.textos;
    // The order of the buttons depends on the desktop style, so only the set of texts is compared.
    std::sort(pulsador.botones.begin(), pulsador.botones.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(pulsador.botones, esperados);
  }
}

// A box belongs to the window the planner is working in, and while a
// window kept above the others shows, the box is kept above too: under such
// a window it would block it unseen, and the program would look frozen.
TEST_F(VentanaTest, LaCajaDeMensajePerteneceALaVentanaEnUsoYQuedaEncimaDeLasQueEstanEncima) {
  TMainForm& v = Ventana();
  UiQt ui;
  ui.FijaVentana(&v);
  enum class Abierta { Nada, Modal, ModalEncima, FlotanteEncima };
  struct Caso {
    Abierta abierta;
    bool encima;  // the box is kept above the others
  };
  const Caso casos[] = {{Abierta::Nada, false}, {Abierta::Modal, false}, {Abierta::ModalEncima, true},
                        {Abierta::FlotanteEncima, true}};
  for (const Caso& c : casos) {
    // Built anew for each case and destroyed at its end, so no window carries over into the next
    // one.
    QDialog otra(&v);
    const bool encimaOtra = c.abierta == Abierta::ModalEncima || c.abierta == Abierta::FlotanteEncima;
    // Set while the window is still hidden, since changing window flags on a visible one hides it.
    if (encimaOtra) otra.setWindowFlag(Qt::WindowStaysOnTopHint);
    QWidget* duena = nullptr;
    bool cajaEncima = false;
    QString texto;
    // Runs while the box is open, records its owner and flags, and accepts it so that messageBox
    // can return.
    const auto mira = [&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!caja) return;
      duena = caja->parentWidget();
      cajaEncima = caja->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      texto = caja->text();
      caja->accept();
    };
    const auto pregunta = [&] {
      QTimer::singleShot(0, mira);
      ui.messageBox(Cp("Atención"), Cp("Un aviso"), platform::Icon::Error, platform::Buttons::Ok);
    };
    if (c.abierta == Abierta::Modal || c.abierta == Abierta::ModalEncima) {
      // Two event loops nest here: otra.exec() runs this timer, pregunta opens the box inside it,
      // and only once the box has closed is otra accepted.
      QTimer::singleShot(0, [&] {
        pregunta();
        otra.accept();
      });
      otra.exec();
    } else {
      if (c.abierta == Abierta::FlotanteEncima) otra.show();
      pregunta();
    }
    const int caso = static_cast<int>(c.abierta);
    // The owner is the main window only when nothing else is open; a floating window kept on top
    // owns the box even though it is not modal.
    EXPECT_EQ(duena, c.abierta == Abierta::Nada ? static_cast<QWidget*>(&v) : &otra) << caso;
    EXPECT_EQ(cajaEncima, c.encima) << caso;
    EXPECT_EQ(texto, QStringLiteral("Un aviso")) << caso;
  }
}

}  // namespace
