// The file commands driven through the real menu items of the main window:
// new, open, save, save as and the recent files, on real data files written
// by the real writer into a temporary folder, with a recording message box
// and a file chooser that answers from a queue.
#include <QAction>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cableado.h"
#include "database/datamod.h"
#include "database/tablas_trabajo.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "fixtures/escuelas.h"
#include "limite_archivo.h"
#include "platform/ini/inifile.h"
#include "platform/qt/texto_qt.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/filas_archivo_tablas.h"
#include "shell/comandos_archivo.h"
#include "shell/config/configuracion.h"
#include "shell/config/historia.h"
#include "shell/paneles.h"
#include "test_antigua_escritor.h"
#include "test_ventana_comun.h"

namespace {

namespace fs = std::filesystem;
using platform::Answer;

std::string Contenido(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The recent files and the title show paths with ASCII capitals lowered.
std::string Minus(const fs::path& ruta) {
  std::string texto = ruta.string();
  for (char& c : texto)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return texto;
}

// The first field of every record of a dBASE table, as dbfread reads it.
std::vector<std::string> PrimerCampo(const fs::path& tabla) {
  const std::string orden = "/usr/bin/python3 -c 'import sys, dbfread\n"
                            "for r in dbfread.DBF(sys.argv[1], encoding=\"cp1252\"): print(list(r.values())[0])' '" +
                            tabla.string() + "'";
  std::vector<std::string> valores;
  FILE* tubo = ::popen(orden.c_str(), "r");
  if (!tubo) return valores;
  char linea[512];
  while (std::fgets(linea, sizeof linea, tubo)) {
    std::string v(linea);
    if (!v.empty() && v.back() == '\n') v.pop_back();
    valores.push_back(v);
  }
  EXPECT_EQ(::pclose(tubo), 0) << tabla;
  return valores;
}

std::optional<fs::path> Busca(const fs::path& carpeta, const std::string& nombre) {
  for (const auto& e : fs::recursive_directory_iterator(carpeta))
    if (Minus(e.path().filename()) == nombre) return e.path();
  return std::nullopt;
}

void Escribe(const fs::path& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary);
  f << bytes;
}

// The rows a read sends to the working tables.
class FilasGrabadas : public DestinoFilasArchivo {
 public:
  void Departamentos(std::span<const std::string> filas) override { llamadas.push_back("Dep " + std::to_string(filas.size())); }
  void TextosCelda(std::span<const std::string> filas) override { llamadas.push_back("Txt " + std::to_string(filas.size())); }
  std::vector<std::string> llamadas;
};

class ComandosTest : public VentanaTest {
 protected:
  ComandosTest() : datos_(carpeta_ / "datos") {
    fs::create_directory(datos_);
    Ganchos g = GanchosCompletos(llamadas_);
    comandos_archivo::Instala(g);
    FijaGanchos(std::move(g));
    FijaElegirArchivo([this](QWidget*, const PeticionArchivo& p) {
      peticiones_.push_back(p);
      if (elecciones_.empty()) return QString();
      const QString e = elecciones_.front();
      elecciones_.pop_front();
      return e;
    });
    FijaDestinoFilasArchivo(&filas_);
    Ventana();
  }
  ~ComandosTest() override {
    FijaElegirArchivo({});
    FijaDestinoFilasArchivo(nullptr);
  }

  void Dispara(const char* nombre) {
    auto* item = Ventana().findChild<QAction*>(QString::fromLatin1(nombre));
    ASSERT_NE(item, nullptr) << nombre;
    ASSERT_TRUE(item->isEnabled()) << nombre;
    item->trigger();
    Vacia();
  }
  void Elige(const fs::path& ruta) { elecciones_.push_back(QFile::decodeName(ruta.c_str())); }
  void Cancela() { elecciones_.push_back(QString()); }

  // A school written by the real writer, as a copy: the open file stays.
  fs::path Escuela(const std::string& nombre, fixtures::Escuela e = fixtures::Escuela::Pequena) {
    fixtures::LlenaEscuela(e);
    const fs::path ruta = datos_ / nombre;
    EXPECT_EQ(SalvarArchivoHorario(ruta.c_str()), 1);
    return ruta;
  }
  // Opens through "&Abrir horario..." of the menu in force.
  void Abre(const fs::path& ruta) {
    Elige(ruta);
    Dispara(Ventana().MenuDatosPuesto() ? "MAbrirDatos" : "MAbrirDatos0");
  }

  std::vector<std::string> Historia(const char* prefijo) {
    std::vector<std::string> textos;
    for (int i = 1; i <= kEntradasHistoria; ++i) {
      auto* item = Ventana().findChild<QAction*>(QString::fromLatin1(prefijo) + QString::number(i));
      if (item && item->isVisible()) textos.push_back(item->text().toStdString());
    }
    return textos;
  }

  fs::path datos_;
  FilasGrabadas filas_;
  std::deque<QString> elecciones_;
  std::vector<PeticionArchivo> peticiones_;
};

// ---- open ----

TEST_F(ComandosTest, AbrirLeeElArchivoYAbreSusMarcos) {
  const fs::path ruta = Escuela("Escuela.dat", fixtures::Escuela::Mediana);
  const int grupos = gNumGrupos;
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  Abre(ruta);
  ASSERT_EQ(peticiones_.size(), 1u);
  EXPECT_EQ(peticiones_[0].modo, PeticionArchivo::Modo::Abrir);
  EXPECT_EQ(peticiones_[0].carpeta.toStdString(), carpeta_.string());  // the INI's default: the program folder
  EXPECT_EQ(peticiones_[0].filtro.toStdString(), "Archivos de datos de Palvex (*.dat)");
  EXPECT_STREQ(gArchivoActual, ruta.c_str());
  EXPECT_EQ(gNumGrupos, grupos);
  EXPECT_EQ(gHorarioCargado, 1);
  EXPECT_NE(MarcoDatos, nullptr);
  EXPECT_EQ(Ventana().MarcoSolucAbierto[0], 1);
  EXPECT_TRUE(Ventana().MenuDatosPuesto());
  EXPECT_EQ(Ventana().windowTitle().toStdString(), "Velmarin  " + Minus(datos_ / "escuela"));
  EXPECT_EQ(filas_.llamadas, (std::vector<std::string>{"Dep " + std::to_string(gNumProfes), "Txt 0"}));
  // The folder of the file: the INI key, the data folder, the current directory.
  EXPECT_EQ(platform::IniFile(carpeta_ / "Velmarin.ini").readString("Path", "Path", ""), datos_.string());
  EXPECT_STREQ(gCarpetaDatos, datos_.c_str());
  EXPECT_EQ(fs::current_path(), datos_);
  EXPECT_EQ(Historia("MHist0"), std::vector<std::string>{Minus(datos_ / "escuela.dat")});
  EXPECT_EQ(Historia("MHist"), std::vector<std::string>{Minus(datos_ / "escuela.dat")});
  EXPECT_TRUE(ui_.messages().empty());
  // The next open starts in the folder of this one.
  Cancela();
  Dispara("MAbrirDatos");
  EXPECT_EQ(peticiones_.back().carpeta.toStdString(), datos_.string());
}

// The dialogs' patterns find the files whatever the case of their names,
// as the system the timetables come from did; the text before them stays.
TEST(FiltroArchivos, LosPatronesNoDistinguenMayusculas) {
  struct Caso {
    const char* filtro;
    const char* texto;  // what stands before the patterns
    std::vector<const char*> entran, noEntran;
  };
  const Caso casos[] = {
      {"Archivos de datos de Palvex (*.dat)", "Archivos de datos de Palvex (",
       {"escuela.dat", "ESCUELA.DAT", "Otra.Dat"}, {"escuela.txt", "escuela.dat.bak"}},
      {"Archivos de datos de Palvex  (anonimo.dat) (*.dat)", "Archivos de datos de Palvex  (anonimo.dat) (",
       {"anonimo.DAT", "x.dAt"}, {"x.da"}},
      {"Archivos de soluciones de Palvex (VIEJA.R\?\?) (VIEJA.R\?\?)",
       "Archivos de soluciones de Palvex (VIEJA.R\?\?) (", {"vieja.r01", "VIEJA.R01", "Vieja.rAB"},
       {"vieja.s01", "otra.r01", "vieja.r1"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.filtro);
    const QString filtro = FiltroSinMayusculas(QString::fromLatin1(c.filtro));
    EXPECT_TRUE(filtro.startsWith(QString::fromLatin1(c.texto)));
    const qsizetype abre = filtro.lastIndexOf('(');
    const QStringList patrones = filtro.mid(abre + 1, filtro.lastIndexOf(')') - abre - 1).split(' ');
    const auto entra = [&patrones](const char* nombre) {
      return std::any_of(patrones.begin(), patrones.end(), [nombre](const QString& p) {
        return QRegularExpression::fromWildcard(p, Qt::CaseSensitive).match(QString::fromLatin1(nombre)).hasMatch();
      });
    };
    for (const char* nombre : c.entran) EXPECT_TRUE(entra(nombre)) << nombre;
    for (const char* nombre : c.noEntran) EXPECT_FALSE(entra(nombre)) << nombre;
  }
  EXPECT_EQ(FiltroSinMayusculas("Sin patrones"), "Sin patrones");
}

TEST_F(ComandosTest, UnaExtensionDatEnOtraCajaSeAbre) {
  const fs::path ruta = Escuela("Otra.Dat");
  Abre(ruta);
  EXPECT_STREQ(gArchivoActual, ruta.c_str());
  EXPECT_TRUE(ui_.messages().empty());
}

// A name with characters outside CP1252 is the system's own: the timetable
// opens and saves under that very name, its settings file goes beside it,
// and the title and the recent files show it as it is written.
TEST_F(ComandosTest, UnNombreFueraDeCp1252SeAbreYSeSalvaConEseNombre) {
  const fs::path japones = datos_ / "日本.DAT";
  fs::copy_file(Escuela("escuela.dat"), japones);
  Abre(japones);
  EXPECT_TRUE(ui_.messages().empty()) << (ui_.messages().empty() ? "" : Mensajes()[0]);
  EXPECT_NE(MarcoDatos, nullptr);
  EXPECT_EQ(RutaArchivoActual(), japones);
  EXPECT_EQ(Ventana().windowTitle().toStdString(), "Velmarin  " + Minus(datos_) + "/日本");
  EXPECT_EQ(Historia("MHist"), std::vector<std::string>{japones.string()});
  EXPECT_EQ(Historia("MHist0"), std::vector<std::string>{japones.string()});

  fs::remove(japones);
  Dispara("MSalvarDatos");
  EXPECT_TRUE(fs::exists(japones));
  EXPECT_TRUE(fs::exists(datos_ / "日本.CFG"));
  for (const auto& e : fs::directory_iterator(datos_))
    EXPECT_EQ(e.path().filename().string().find('?'), std::string::npos) << e.path();
}

// A cancelled dialog, a name without ".DAT" or a file that cannot be read
// change nothing, and the next save writes the open file, not the refused one.
TEST_F(ComandosTest, UnAbrirFallidoNoCambiaNadaYSalvarNoPisaElRechazado) {
  // What the chosen file holds; Ninguno: the dialog is cancelled.
  enum class Hay { Ninguno, Nada, Bueno, Mitad, Ajeno };
  struct Caso {
    const char* nombre;
    Hay hay;
    const char* mensaje;  // the message after the save question; null: none
  };
  const Caso casos[] = {
      {"cancelado", Hay::Ninguno, nullptr},
      {"escuela.txt", Hay::Bueno, "La extensión debe ser  'DAT'"},
      {"rota.dat", Hay::Mitad, "Archivo dañado o incompleto."},
      {"ajeno.dat", Hay::Ajeno, "Archivo incompatible."},
      {"falta.dat", Hay::Nada, "Imposible abrir archivo."},
  };
  const fs::path abierta = Escuela("abierta.dat");
  Abre(abierta);
  ASSERT_NE(MarcoDatos, nullptr);
  const fs::path rechazos = carpeta_ / "rechazos";
  fs::create_directory(rechazos);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const fs::path elegido = rechazos / c.nombre;
    std::string bytes = c.hay == Hay::Ajeno ? "OTRO-PROG.00E 1 2 3 " : Contenido(abierta);
    if (c.hay == Hay::Mitad) bytes.resize(bytes.size() / 2);
    if (c.hay != Hay::Ninguno && c.hay != Hay::Nada) Escribe(elegido, bytes);
    gEstadoDocumento.CambioDeDatos();
    gEstadoDocumento.CambioDeSolucion();
    QWidget* marcoDatos = MarcoDatos;
    QWidget* marcoSoluc = ListaMarcoSoluc[0];
    const std::string carpeta = gCarpetaDatos;
    ui_.clear();
    filas_.llamadas.clear();
    ui_.queueAnswer(Answer::No);  // the save question
    if (c.hay == Hay::Ninguno) {
      Cancela();
    } else {
      Elige(elegido);
    }
    Dispara("MAbrirDatos");
    ASSERT_EQ(ui_.messages().size(), c.mensaje ? 2u : 1u);
    if (c.mensaje) {
      EXPECT_EQ(Mensajes()[1], c.mensaje);
    }
    EXPECT_STREQ(gArchivoActual, abierta.c_str());
    EXPECT_EQ(gCarpetaDatos, carpeta);
    EXPECT_EQ(gDatosModificados, 1);
    EXPECT_EQ(gSolucionModificada, 1);
    EXPECT_EQ(MarcoDatos, marcoDatos);
    EXPECT_EQ(ListaMarcoSoluc[0], marcoSoluc);
    EXPECT_TRUE(filas_.llamadas.empty());
    EXPECT_EQ(Ventana().windowTitle().toStdString(), "Velmarin  " + Minus(datos_ / "abierta"));

    fs::remove(abierta);
    Dispara("MSalvarDatos");
    EXPECT_TRUE(fs::exists(abierta));
    // The refused file is as it was.
    if (c.hay == Hay::Ninguno || c.hay == Hay::Nada) {
      EXPECT_FALSE(fs::exists(elegido));
    } else {
      EXPECT_EQ(Contenido(elegido), bytes);
    }
    EXPECT_EQ(gDatosModificados, 0);
  }
}

// The settings file beside a timetable is read once the timetable has been
// read, and never changes the days and hours the timetable was placed in.
TEST_F(ComandosTest, LaConfiguracionDelHorarioSeLeeTrasElArchivoSinCambiarSuEstructura) {
  const fs::path ruta = Escuela("escuela.dat");
  const int dias = gNumDias, horas = gHorasDia;
  // A settings file of another structure, and a title of its own.
  CopiaTexto(gArchivoActual, ruta.string());
  gNumDias = dias - 1;
  gHorasDia = horas + 1;
  CopiaTexto(gTituloHorario, "PROPIO");
  ASSERT_TRUE(SalvarConfiguracion(kConfigHorario));
  gArchivoActual[0] = '\0';
  CopiaTexto(gTituloHorario, "HORARIO");
  // A damaged copy with the same settings beside it changes nothing.
  std::string bytes = Contenido(ruta);
  Escribe(datos_ / "rota.dat", bytes.substr(0, bytes.size() / 2));
  fs::copy_file(datos_ / "escuela.CFG", datos_ / "rota.CFG");
  Abre(datos_ / "rota.dat");
  EXPECT_STREQ(gTituloHorario, "HORARIO");
  Abre(ruta);
  EXPECT_STREQ(gTituloHorario, "PROPIO");
  EXPECT_EQ(gNumDias, dias);
  EXPECT_EQ(gHorasDia, horas);
}

// The rows a read gives the working tables arrive after the tables have
// been re-created for the new timetable, so they are there once it is open.
TEST_F(ComandosTest, LasTablasDeTrabajoGuardanLasFilasDelArchivoAbierto) {
  TDataMod datos(carpeta_);
  DataMod = &datos;
  FilasArchivoEnTablas filas(datos);
  FijaDestinoFilasArchivo(&filas);
  ASSERT_EQ(CrearTablasTrabajo(datos), 1);
  Abre(Escuela("escuela.dat"));
  std::vector<std::string> esperados;
  for (int p = 0; p < gNumProfes; ++p) {
    std::string depart = DeCp1252(gProfes[p].DEPART()).trimmed().toStdString();
    if (depart.empty()) depart = "-";
    if (std::find(esperados.begin(), esperados.end(), depart) == esperados.end()) esperados.push_back(depart);
  }
  const std::optional<fs::path> tabla = Busca(carpeta_, "depart.dbf");
  DataMod = nullptr;
  FijaDestinoFilasArchivo(&filas_);
  ASSERT_TRUE(tabla);
  ASSERT_FALSE(esperados.empty());
  EXPECT_EQ(PrimerCampo(*tabla), esperados);
}

TEST_F(ComandosTest, CancelarLaPreguntaDeSalvarNoAbreElDialogo) {
  Abre(Escuela("abierta.dat"));
  QWidget* marco = MarcoDatos;
  gEstadoDocumento.CambioDeDatos();
  peticiones_.clear();
  ui_.clear();
  ui_.queueAnswer(Answer::Cancel);
  Dispara("MAbrirDatos");
  EXPECT_TRUE(peticiones_.empty());
  EXPECT_EQ(MarcoDatos, marco);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(Mensajes()[0], "Archivo actual (abierta) ha sido modificado. ¿Salvar?");
  EXPECT_EQ(ui_.messages()[0].buttons, platform::Buttons::YesNoCancel);
}

// The main window's own save question fills its text by the rule of every
// message: one "%s" takes the name and "%%" is a percent sign.
TEST_F(ComandosTest, LaPreguntaDeSalvarDeLaVentanaSigueLaReglaDeLosMensajes) {
  Abre(Escuela("abierta.dat"));
  Escribe(carpeta_ / "prueba.IDI", "[Otros]\nSArchivActModif=%s al 100%%, %s\n");
  const platform::IniFile idioma(carpeta_ / "prueba.IDI");
  const platform::IniFile* anterior = ArchivoIdioma();
  FijaArchivoIdioma(&idioma);
  gEstadoDocumento.CambioDeDatos();
  ui_.clear();
  ui_.queueAnswer(Answer::Cancel);
  Dispara("MAbrirDatos");
  FijaArchivoIdioma(anterior);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(Mensajes()[0], "abierta al 100%, %s");
}

TEST_F(ComandosTest, SiLaPreguntaSalvaSeEscribeAntesDeAbrirOtro) {
  const fs::path primera = Escuela("primera.dat");
  const fs::path segunda = Escuela("segunda.dat");
  Abre(primera);
  gEstadoDocumento.CambioDeDatos();
  fs::remove(primera);
  ui_.queueAnswer(Answer::Yes);
  Abre(segunda);
  EXPECT_TRUE(fs::exists(primera));
  EXPECT_STREQ(gArchivoActual, segunda.c_str());
}

// The Palvex executable hands the main window these same commands.
TEST_F(ComandosTest, PalvexAbreYSalvaConEstosComandos) {
  FijaGanchos(GanchosPalvex());
  const fs::path ruta = Escuela("escuela.dat");
  Abre(ruta);
  EXPECT_STREQ(gArchivoActual, ruta.c_str());
  EXPECT_EQ(Historia("MHist0"), std::vector<std::string>{Minus(ruta)});
  fs::remove(ruta);
  ui_.clear();
  Dispara("MSalvarDatos");
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_TRUE(fs::exists(ruta));
}

// The planner leaves an edit half done and opens another timetable: the
// timetable just read keeps its own comment and teachers.
TEST_F(ComandosTest, AbrirOtroHorarioConEdicionesPendientesNoLasLlevaAlNuevo) {
  FijaGanchos(GanchosPalvex());
  TDataMod datos(carpeta_);
  DataMod = &datos;
  const auto escuela = [&](const char* nombre, const char* comentario) {
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    CopiaTexto(gComentarioGeneral, comentario);
    const fs::path ruta = datos_ / nombre;
    EXPECT_EQ(SalvarArchivoHorario(ruta.c_str()), 1);
    return ruta;
  };
  const fs::path a = escuela("a.dat", "Comentario de A");
  const fs::path b = escuela("b.dat", "Comentario de B");
  const std::string profesor(TextoCampo(gProfes[0].NOMBRE));
  Abre(a);
  ASSERT_NE(MarcoDatos, nullptr);
  MarcoDatos->findChild<QTabWidget*>("PageControl")->setCurrentIndex(10);  // Coment.
  MarcoDatos->findChild<QPlainTextEdit*>("MemoComent")->setPlainText(QStringLiteral("A a medias"));
  datos.TablaProf.first();
  ASSERT_TRUE(datos.TablaProf.edit());
  datos.TablaProf.field("NOMBRE").setString("A a medias");

  Abre(b);

  EXPECT_STREQ(gComentarioGeneral, "Comentario de B");
  EXPECT_EQ(TextoCampo(gProfes[0].NOMBRE), profesor);
  Destruye();
  DataMod = nullptr;
}

// Palvex docks its data frame on open, with the data menu; the edit
// commands the frame switched off stay off when the window refreshes its
// commands, and those its hooks allow come on.
TEST_F(ComandosTest, ElMarcoDeDatosSeAcoplaYSusOrdenesSobrevivenAlRefresco) {
  FijaGanchos(GanchosPalvex());
  TDataMod datos(carpeta_);
  DataMod = &datos;
  Abre(Escuela("escuela.dat"));
  ASSERT_NE(MarcoDatos, nullptr);
  EXPECT_TRUE(Ventana().MenuDatosPuesto());
  EXPECT_TRUE(MarcoDatos->isVisibleTo(&Ventana()));
  for (const char* nombre : {"MCortar", "MPegar", "MRecuperarLinea"}) {
    Ventana().ActualizarComandos();
    EXPECT_FALSE(Ventana().Accion(nombre)->isEnabled()) << nombre;
  }
  // The subject-names page offers find, suppressing and inserting a line.
  for (const char* nombre : {"MBuscar", "MSuprimirLinea", "MInsertar"}) {
    Ventana().ActualizarComandos();
    EXPECT_TRUE(Ventana().Accion(nombre)->isEnabled()) << nombre;
  }
  EXPECT_TRUE(Ventana().Accion("MReorganizarSistema") != nullptr);
  Destruye();
  DataMod = nullptr;
}

// ---- new ----

TEST_F(ComandosTest, NuevoHabilitaAnonimoConLosValoresDeUnHorarioNuevo) {
  gNumDias = 6;
  gHorasDia = 9;
  gMediasHoras = 1;
  Ventana().Paneles().CBSincro->setChecked(false);
  Dispara("MNuevosdatos0");
  EXPECT_TRUE(Ventana().Paneles().CBSincro->isChecked());
  EXPECT_EQ(gArchivoActual, (carpeta_ / "anonimo.dat").string());
  EXPECT_STRCASEEQ(gNombreArchivo, "ANONIMO");
  EXPECT_STREQ(gEtiquetaArchivo, "PALVEX-VR.00E");
  EXPECT_EQ(gNumDias, 5);
  EXPECT_EQ(gHorasDia, 6);
  EXPECT_EQ(gMediasHoras, 0);
  EXPECT_STREQ(gNombresDias[2], "MIERCOLES");
  EXPECT_EQ(gHorarioCargado, 1);
  EXPECT_EQ(gHaySolucion, 0);
  EXPECT_EQ(gDatosModificados, 0);
  EXPECT_EQ(DialogoPrueba::ejecuciones, 1);  // the general parameters
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(Mensajes()[0], "Se ha habilitado espacio para un nuevo conjunto de datos. Su nombre es 'ANONIMO.DAT'");
  EXPECT_EQ(ui_.messages()[0].icon, platform::Icon::Warning);
  EXPECT_EQ(ui_.messages()[0].caption, gTituloInformacion);
  EXPECT_NE(MarcoDatos, nullptr);
  EXPECT_EQ(Ventana().MarcoSolucAbierto[0], 1);
  EXPECT_TRUE(Historia("MHist0").empty());  // nothing is on disk yet
}

// "Salvar horario" on a new timetable asks for a name; a name typed with
// another extension is written with ".DAT".
TEST_F(ComandosTest, SalvarUnNuevoPideNombreYEscribeDat) {
  Dispara("MNuevosdatos0");
  Elige(datos_ / "nuevo.txt");
  Dispara("MSalvarDatos");
  ASSERT_EQ(peticiones_.size(), 1u);
  const PeticionArchivo& p = peticiones_[0];
  EXPECT_EQ(p.modo, PeticionArchivo::Modo::Salvar);
  EXPECT_EQ(p.filtro.toStdString(), "Archivos de datos de Palvex  (anonimo.dat) (*.dat)");
  EXPECT_EQ(p.archivo.toStdString(), (carpeta_ / "anonimo.dat").string());
  EXPECT_EQ(p.extension.toStdString(), "dat");
  const fs::path escrito = datos_ / "nuevo.DAT";
  EXPECT_TRUE(fs::exists(escrito));
  EXPECT_TRUE(fs::exists(datos_ / "nuevo.CFG"));
  EXPECT_FALSE(fs::exists(datos_ / "nuevo.txt"));
  EXPECT_STREQ(gArchivoActual, escrito.c_str());
  EXPECT_STRCASEEQ(gNombreArchivo, "NUEVO");
  EXPECT_EQ(Historia("MHist"), std::vector<std::string>{Minus(datos_ / "nuevo.dat")});
  EXPECT_EQ(platform::IniFile(carpeta_ / "Velmarin.ini").readString("Path", "Path", ""), datos_.string());
  // The file written opens again.
  Abre(escrito);
  EXPECT_TRUE(ui_.messages().size() == 1u);
}

// ---- save as and the legacy comment file ----

class SalvarComoTest : public ComandosTest {
 protected:
  SalvarComoTest() {
    Abre(Escuela("viejo.dat"));
    Escribe(datos_ / "viejo.POM", "comentarios");
    ui_.clear();
  }
};

TEST_F(SalvarComoTest, LosComentariosSiguenAlNuevoNombre) {
  Elige(datos_ / "nuevo.dat");
  Dispara("MSalvarDatosComo");
  EXPECT_TRUE(fs::exists(datos_ / "nuevo.DAT"));
  EXPECT_TRUE(fs::exists(datos_ / "viejo.dat"));
  EXPECT_EQ(Contenido(datos_ / "nuevo.POM"), "comentarios");
  EXPECT_FALSE(fs::exists(datos_ / "viejo.POM"));
  EXPECT_EQ(Ventana().windowTitle().toStdString(), "Velmarin  " + Minus(datos_ / "nuevo"));
  EXPECT_EQ(Historia("MHist"), (std::vector<std::string>{Minus(datos_ / "nuevo.dat"), Minus(datos_ / "viejo.dat")}));
}

// Saving as a name outside CP1252 writes that file, not one with '?' for
// what CP1252 lacks, and the timetable opens again from it.
TEST_F(SalvarComoTest, UnNombreFueraDeCp1252SeEscribeConEseNombre) {
  const fs::path japones = datos_ / "日本.DAT";
  Elige(datos_ / "日本.dat");
  Dispara("MSalvarDatosComo");
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_TRUE(fs::exists(japones));
  EXPECT_TRUE(fs::exists(datos_ / "日本.CFG"));
  EXPECT_EQ(Contenido(datos_ / "日本.POM"), "comentarios");
  for (const auto& e : fs::directory_iterator(datos_))
    EXPECT_EQ(e.path().filename().string().find('?'), std::string::npos) << e.path();
  EXPECT_EQ(RutaArchivoActual(), japones);
  EXPECT_EQ(Historia("MHist"), (std::vector<std::string>{japones.string(), Minus(datos_ / "viejo.dat")}));

  Abre(datos_ / "viejo.dat");
  Abre(japones);
  EXPECT_EQ(RutaArchivoActual(), japones);
  EXPECT_NE(MarcoDatos, nullptr);
}

// A save that fails says that the file could not be saved, names it and
// gives the system's reason; the file on disk keeps every byte, and the
// timetable its name and its changes. The disk fills up under a limit on
// the size of files, which binds root too. The settings file is saved with
// the timetable, both or neither: when it cannot be written (its name a
// link to a path under a regular file), the timetable is not saved either.
TEST_F(SalvarComoTest, UnSalvarFallidoDiceQueNoSeSalvoYPorQue) {
  const fs::path viejo = datos_ / "viejo.dat";
  const std::string bytes = Contenido(viejo);
  struct Caso {
    const char* nombre;
    const char* orden;
    fs::path elegido;  // for save as
    fs::path destino;  // as the message names it
    const char* motivo;
    std::size_t limite;  // bytes a file may have; 0: no limit
    bool configInescribible = false;  // "viejo.CFG" a link that cannot be written through
  };
  fs::path largo = datos_;
  while (largo.native().size() < 4096) largo /= std::string(200, 'a');
  largo /= "nuevo.dat";
  const Caso casos[] = {
      {"disco lleno", "MSalvarDatos", {}, viejo, "El archivo supera el tamaño que el sistema permite.", 1024},
      {"bajo un archivo", "MSalvarDatosComo", viejo / "nuevo.dat", viejo / "nuevo.DAT",
       "Una parte de la ruta no es una carpeta.", 0},
      {"nombre largo", "MSalvarDatosComo", largo, largo, "El nombre es demasiado largo.", 0},
      {"configuración que no se escribe", "MSalvarDatos", {}, datos_ / "viejo.CFG",
       "Una parte de la ruta no es una carpeta.", 0, true},
  };
  const std::vector<std::string> historia = Historia("MHist");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    gEstadoDocumento.CambioDeDatos();
    ui_.clear();
    if (!c.elegido.empty()) Elige(c.elegido);
    if (c.configInescribible) fs::create_symlink(fs::path("viejo.dat") / "dentro.CFG", datos_ / "viejo.CFG");
    {
      std::optional<velmarin::test::LimiteArchivo> lleno;
      if (c.limite) lleno.emplace(c.limite);
      Dispara(c.orden);
    }
    ASSERT_EQ(ui_.messages().size(), 1u);
    const std::string aviso = c.configInescribible
                                  ? "No se ha salvado el horario: no se ha podido escribir junto a él el archivo:\n"
                                  : "No se ha podido salvar el horario en el archivo:\n";
    EXPECT_EQ(Mensajes()[0], aviso + c.destino.string() + "\n" + c.motivo);
    EXPECT_EQ(ui_.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(ui_.messages()[0].caption, gTituloAtencion);
    EXPECT_EQ(Contenido(viejo), bytes);
    EXPECT_EQ(RutaArchivoActual(), viejo);
    EXPECT_EQ(gDatosModificados, 1);
    EXPECT_EQ(Historia("MHist"), historia);
    // Nothing half written is left beside it.
    std::vector<std::string> nombres;
    for (const auto& e : fs::directory_iterator(datos_)) nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    std::vector<std::string> esperados{"viejo.POM", "viejo.dat"};
    if (c.configInescribible) esperados.insert(esperados.begin(), "viejo.CFG");
    EXPECT_EQ(nombres, esperados);
    if (c.configInescribible) fs::remove(datos_ / "viejo.CFG");
  }
}

// The questions, the dialogs and the title show the name as it is written,
// also where CP1252 has no form for it.
TEST_F(ComandosTest, LaPreguntaDeSalvarMuestraElNombreComoSeEscribio) {
  const fs::path nombre = datos_ / "Año 日本.dat";
  fs::copy_file(Escuela("escuela.dat"), nombre);
  Abre(nombre);
  ASSERT_EQ(RutaArchivoActual(), nombre);
  const std::string pregunta = "Archivo actual (Año 日本) ha sido modificado. ¿Salvar?";
  gEstadoDocumento.CambioDeDatos();
  ui_.clear();
  ui_.queueAnswer(Answer::Cancel);
  Dispara("MAbrirDatos");
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(Mensajes()[0], pregunta);
  EXPECT_EQ(ui_.messages()[0].caption, gTituloAdvertencia);

  ui_.clear();
  ui_.queueAnswer(Answer::Cancel);
  EXPECT_FALSE(Ventana().close());
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(Mensajes()[0], pregunta);

  Cancela();
  Dispara("MSalvarDatosComo");
  EXPECT_EQ(peticiones_.back().filtro.toStdString(), "Archivos de datos de Palvex  (Año 日本.dat) (*.dat)");
  EXPECT_EQ(peticiones_.back().archivo.toStdString(), nombre.string());
  EXPECT_EQ(Ventana().windowTitle().toStdString(), "Velmarin  " + Minus(datos_) + "/año 日本");
}

// "Historia" keeps a name outside CP1252 from one start to the next and
// opens it again; the settings file holds it in the list's own form.
TEST_F(ComandosTest, LaHistoriaGuardaYReabreNombresFueraDeCp1252) {
  const fs::path japones = datos_ / "日本.DAT";
  fs::copy_file(Escuela("escuela.dat"), japones);
  const fs::path a = Escuela("a.dat");
  Abre(japones);
  Abre(a);
  const std::vector<std::string> esperada{Minus(a), japones.string()};
  EXPECT_EQ(Historia("MHist"), esperada);
  Destruye();  // the global settings are written
  std::memset(gHistoria, 0, sizeof gHistoria);
  const std::string global = Contenido(carpeta_ / "VELMARIN.CFG");
  constexpr std::size_t kHistoriaEnArchivo = 30466, kRanura = 260;
  EXPECT_EQ(std::string(global.c_str() + kHistoriaEnArchivo + 3 * kRanura), "utf-8:" + japones.string());
  EXPECT_EQ(std::string(global.c_str() + kHistoriaEnArchivo + 4 * kRanura), Minus(a));

  // The program starts in its own folder, not in the last one chosen.
  fs::current_path(carpeta_);
  Ventana();
  EXPECT_EQ(Historia("MHist0"), esperada);
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  ui_.clear();
  Dispara("MHist02");
  EXPECT_TRUE(ui_.messages().empty()) << (ui_.messages().empty() ? "" : Mensajes()[0]);
  EXPECT_EQ(RutaArchivoActual(), japones);
  EXPECT_NE(MarcoDatos, nullptr);
  EXPECT_EQ(Historia("MHist"), (std::vector<std::string>{japones.string(), Minus(a)}));
}

TEST_F(SalvarComoTest, ElMismoNombreConservaLosComentarios) {
  Elige(datos_ / "VIEJO.dat");
  Dispara("MSalvarDatosComo");
  EXPECT_EQ(Contenido(datos_ / "viejo.POM"), "comentarios");
  EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(SalvarComoTest, UnRenombradoFallidoNoBorraNada) {
  // A folder where the moved file would go: the move fails.
  fs::create_directories(datos_ / "nuevo.POM" / "dentro");
  Elige(datos_ / "nuevo.dat");
  Dispara("MSalvarDatosComo");
  EXPECT_TRUE(fs::exists(datos_ / "nuevo.DAT"));
  EXPECT_EQ(Contenido(datos_ / "viejo.POM"), "comentarios");
  EXPECT_TRUE(fs::is_directory(datos_ / "nuevo.POM" / "dentro"));
}

TEST_F(SalvarComoTest, UnSalvarComoFallidoConservaElNombreAnterior) {
  const std::string carpeta = gCarpetaDatos;
  gEstadoDocumento.CambioDeDatos();
  Elige(datos_ / "no-existe" / "nuevo.dat");
  Dispara("MSalvarDatosComo");
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(Mensajes()[0], "No se ha podido salvar el horario en el archivo:\n" +
                               (datos_ / "no-existe" / "nuevo.DAT").string() + "\nLa carpeta no existe.");
  EXPECT_STREQ(gArchivoActual, (datos_ / "viejo.dat").c_str());
  EXPECT_EQ(gCarpetaDatos, carpeta);
  EXPECT_EQ(gDatosModificados, 1);
  EXPECT_EQ(Contenido(datos_ / "viejo.POM"), "comentarios");
  EXPECT_EQ(Historia("MHist"), std::vector<std::string>{Minus(datos_ / "viejo.dat")});
  EXPECT_EQ(platform::IniFile(carpeta_ / "Velmarin.ini").readString("Path", "Path", ""), datos_.string());
  // The next save writes the open file.
  fs::remove(datos_ / "viejo.dat");
  Dispara("MSalvarDatos");
  EXPECT_TRUE(fs::exists(datos_ / "viejo.dat"));
}

TEST_F(SalvarComoTest, CanceladoNoHaceNada) {
  Cancela();
  Dispara("MSalvarDatosComo");
  EXPECT_STREQ(gArchivoActual, (datos_ / "viejo.dat").c_str());
  EXPECT_EQ(Contenido(datos_ / "viejo.POM"), "comentarios");
}

// ---- recent files ----

TEST_F(ComandosTest, LaHistoriaAbreSuRutaYSubeLaElegida) {
  const fs::path a = Escuela("a.dat"), b = Escuela("b.dat"), c = Escuela("c.dat");
  for (const fs::path& r : {a, b, c}) Abre(r);
  const std::vector<std::string> esperada{Minus(c), Minus(b), Minus(a)};
  EXPECT_EQ(Historia("MHist0"), esperada);
  EXPECT_EQ(Historia("MHist"), esperada);
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  Dispara("MHist3");
  EXPECT_EQ(gArchivoActual, Minus(a));
  EXPECT_EQ(Historia("MHist"), (std::vector<std::string>{Minus(a), Minus(c), Minus(b)}));
  EXPECT_NE(MarcoDatos, nullptr);
  EXPECT_TRUE(ui_.messages().empty());
  // The first again changes nothing.
  Dispara("MHist01");
  EXPECT_EQ(Historia("MHist"), (std::vector<std::string>{Minus(a), Minus(c), Minus(b)}));
}

TEST_F(ComandosTest, LaHistoriaMuestraMinusculasYAbreNombresConAmpersand) {
  const fs::path mayus = Escuela("Mayus & Co.DAT");
  Abre(mayus);
  const std::string guardada = Minus(datos_ / "mayus & co.dat");
  EXPECT_STREQ(gHistoria[4], guardada.c_str());
  auto* item = Ventana().findChild<QAction*>(QStringLiteral("MHist1"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), Minus(datos_ / "mayus && co.dat"));
  Abre(Escuela("otro.dat"));
  Dispara("MHist2");
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_STREQ(gArchivoActual, guardada.c_str());
  EXPECT_STRCASEEQ(gNombreArchivo, "MAYUS & CO");
}

TEST_F(ComandosTest, LaNubeNoEntraEnLaHistoria) {
  fs::create_directory(datos_ / "MiNube");
  Abre(Escuela("MiNube/x.dat"));
  EXPECT_STREQ(gArchivoActual, (datos_ / "MiNube" / "x.dat").c_str());
  EXPECT_TRUE(Historia("MHist").empty());
}

TEST_F(ComandosTest, UnaEntradaQueYaNoSeLeeNoCambiaNada) {
  const fs::path a = Escuela("a.dat"), b = Escuela("b.dat");
  Abre(a);
  Abre(b);
  fs::remove(a);
  QWidget* marco = MarcoDatos;
  ui_.clear();
  Dispara("MHist2");
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(Mensajes()[0], "Imposible abrir archivo.");
  EXPECT_STREQ(gArchivoActual, b.c_str());
  EXPECT_EQ(MarcoDatos, marco);
}

// The list is shown as the settings file stored it, and stays so from one
// start to the next.
TEST_F(ComandosTest, AlArrancarLaListaGuardadaSeMuestraTalCual) {
  const std::vector<std::string> guardada{"/d/e.dat", "/d/d.dat", "/d/c.dat", "/d/b.dat", "/d/a.dat"};
  Destruye();
  for (int i = 0; i < kEntradasHistoria; ++i) std::strcpy(gHistoria[4 - i], guardada[static_cast<std::size_t>(i)].c_str());
  gHistoria[5][0] = '\0';
  ASSERT_TRUE(SalvarConfiguracion(kConfigGlobal));
  for (int inicio = 0; inicio < 3; ++inicio) {
    SCOPED_TRACE(inicio);
    Ventana();
    EXPECT_EQ(Historia("MHist0"), guardada);
    EXPECT_EQ(Historia("MHist"), guardada);
    Destruye();
  }
}

// ---- an old timetable asks for its legacy solution file ----

TEST_F(ComandosTest, UnHorarioAntiguoPideSuSolucionYRechazaOtraExtension) {
  const fs::path vieja = datos_ / "vieja.dat";
  Escribe(vieja, prueba_antigua::ArchivoViejo('G', prueba_antigua::Escuela('G')));
  Elige(vieja);
  Elige(datos_ / "vieja.S01");
  Dispara("MAbrirDatos0");
  ASSERT_EQ(peticiones_.size(), 2u);
  EXPECT_EQ(peticiones_[1].filtro.toStdString(), "Archivos de soluciones de Palvex (vieja.R\?\?) (vieja.R\?\?)");
  EXPECT_EQ(peticiones_[1].carpeta.toStdString(), datos_.string());
  ASSERT_GE(ui_.messages().size(), 1u);
  EXPECT_EQ(Mensajes()[0], "La primera letra de la extensión debe ser 'R'");
  EXPECT_STREQ(gArchivoActual, vieja.c_str());
  EXPECT_NE(MarcoDatos, nullptr);
}

// The legacy solution file's name is kept as CP1252: a name with no such
// form is refused with its reason before anything is read.
TEST_F(ComandosTest, UnaSolucionAntiguaConNombreFueraDeCp1252SeRechazaDiciendoPorQue) {
  const fs::path vieja = datos_ / "vieja.dat";
  Escribe(vieja, prueba_antigua::ArchivoViejo('G', prueba_antigua::Escuela('G')));
  Escribe(datos_ / "日本.R01", "");
  Elige(vieja);
  Elige(datos_ / "日本.R01");
  Dispara("MAbrirDatos0");
  ASSERT_GE(ui_.messages().size(), 1u);
  EXPECT_EQ(Mensajes()[0], "El nombre de este archivo lleva caracteres que no se pueden guardar:\n" +
                               (datos_ / "??.R01").string());
  EXPECT_EQ(RutaArchivoActual(), vieja);
}

TEST_F(ComandosTest, UnHorarioAntiguoAbreSuSolucionEnUnMarco) {
  using prueba_antigua::SesionVieja;
  const std::string nunez = prueba_antigua::kAbrevNunez.En('G');
  const std::vector<SesionVieja> sesiones{
      {"MAT", "1A", "PEP", "", "AU1", "", "", "", "", 0, 1, 6, 4, 30, 'T', 0, 0},
      {"LEN", "2ESB", nunez, "", "", "", "", "", "", 2, 0, -1, 2, 25, 'T', 4, 0},
      {"LEN", "2ESB", nunez, "", "", "", "", "", "", 1, 2, 12, 2, 25, 'T', 4, 0},
  };
  const fs::path vieja = datos_ / "vieja.dat";
  Escribe(vieja, prueba_antigua::ArchivoViejo('G', prueba_antigua::Escuela('G')));
  Escribe(datos_ / "vieja.r01", prueba_antigua::ArchivoSolucion('G', sesiones));
  Elige(vieja);
  Elige(datos_ / "vieja.r01");
  Dispara("MAbrirDatos0");
  EXPECT_TRUE(ui_.messages().empty()) << Mensajes()[0];
  EXPECT_EQ(gHaySolucion, 1);
  EXPECT_EQ(gUltimaSesion, 2);
  EXPECT_EQ(gSesiones[0].posicion, 6);
  EXPECT_EQ(Ventana().MarcoSolucAbierto[0], 1);
  EXPECT_STREQ(gArchivoActual, vieja.c_str());
  EXPECT_EQ(Historia("MHist"), std::vector<std::string>{Minus(vieja)});
}

}  // namespace
