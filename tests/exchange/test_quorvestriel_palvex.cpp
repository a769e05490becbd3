// "Exportar a Quorvestriel" through the menu of the real Palvex, offscreen,
// against the test's own servers on 127.0.0.1 (FTP over TLS and HTTPS): the
// small school placed, a teacher named with "&", "<" and "€", a line of the
// '*' teacher, a Spanish locale; the dialog driven by its components' names
// and the file read back from the server with QXmlStreamReader. What the
// file holds for each kind of row is the window-less tests' (test_quorvestriel).

#include <QDate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "dialogo_nube.h"
#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "engine/registros.h"
#include "escenario_palvex.h"
#include "exchange/formquorvestriel.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/text/cp1252.h"
#include "platform/ui/recordingui.h"
#include "platform/widgets/wwdbgrid.h"
#include "servidores_nube.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"

namespace {

// The year the dialog offers at first: that of the school year being
// planned, which from July is the one that starts in September.
std::string CursoEnPlanificacion() {
  const QDate hoy = QDate::currentDate();
  return std::to_string(hoy.month() >= 7 ? hoy.year() : hoy.year() - 1);
}

namespace fs = std::filesystem;
using velmarin::test::Certificado;
using velmarin::test::EnDialogo;
using velmarin::test::OpcionesServidores;
using velmarin::test::ServidoresNube;
using Exportar = TFormExportarQuorvestriel;
using Textos = std::vector<std::string>;

constexpr int kEsperaMs = 20000;
constexpr char kCentro[] = "centro_9";
constexpr char kClaveInicial[] = "ClaveInicialProfesores=inicial\n";
constexpr char kNombreRaro[] = "Jos\xE9 & <Pe\xF1" "a> \x80";  // CP1252
constexpr char kNombreRaroUtf8[] = "José & <Peña> €";

std::string Leer(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The texts of every element at a path ("qvexport/profe/idprof"), in order.
std::map<std::string, Textos> Elementos(const std::string& xml) {
  QXmlStreamReader lector(QByteArray::fromStdString(xml));
  std::map<std::string, Textos> elementos;
  std::vector<std::string> camino;
  while (!lector.atEnd()) {
    lector.readNext();
    if (lector.isStartElement()) {
      camino.push_back(lector.name().toString().toStdString());
      std::string ruta;
      for (const std::string& c : camino) ruta += (ruta.empty() ? "" : "/") + c;
      elementos[ruta].push_back("");
    }
    if (lector.isCharacters() && !camino.empty()) {
      std::string ruta;
      for (const std::string& c : camino) ruta += (ruta.empty() ? "" : "/") + c;
      elementos[ruta].back() += lector.text().toString().toStdString();
    }
    if (lector.isEndElement()) camino.pop_back();
  }
  EXPECT_FALSE(lector.hasError()) << lector.errorString().toStdString();
  return elementos;
}

class QuorvestrielPalvex : public velmarin::test::CarpetaPrograma {
 protected:
  QuorvestrielPalvex() {
    ::setenv("XDG_CONFIG_HOME", (carpeta_ / "config").c_str(), 1);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  }
  ~QuorvestrielPalvex() override {
    QLocale::setDefault(QLocale::c());
    ::unsetenv("XDG_CONFIG_HOME");
  }

  void Configura(const ServidoresNube& s) {
    velmarin::test::EscribeRegistro(carpeta_ / "config", s.ftp, s.https, cert_, kCentro, "Quorvestriel",
                                    kClaveInicial, "IdCentroQV");
  }

  void Ejecuta(const std::function<void()>& escenario) { exchange::test::EjecutaEscenario(cajas_, escenario); }

  // The small school placed, its first teacher oddly named and its first
  // line given to the '*' teacher, written by the data-file writer and
  // opened as the planner opens a file.
  void AbreEscuela() {
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    CopiaTexto(gProfes[0].NOMBRE, kNombreRaro);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
    // Placed with its teacher, then handed to the '*' teacher.
    CopiaTexto(gLineas[0].PROF, "*");
    gLineas[0].IdProfe = kIndeterminado;
    for (int i = 0; i <= gUltimaSesion; ++i)
      if (gSesiones[i].linea == 0) gSesiones[i].profe = kIndeterminado;
    std::ofstream(carpeta_ / "escuela.dat", std::ios::binary) << ComponeArchivoHorario();
    VaciaModelo();
    VaciaSesiones(1);
    gEstadoDocumento.Guardado();
    FijaElegirArchivo([this](QWidget*, const PeticionArchivo&) {
      return QString::fromStdString((carpeta_ / "escuela.dat").string());
    });
    MainForm->Accion("MAbrirDatos")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return MarcoDatos && MarcoSoluc; }, kEsperaMs));
  }

  // Runs the accion in the dialog opened from the menu.
  void EnExportar(std::function<void(Exportar&)> accion) {
    EnDialogo<Exportar>(std::move(accion));
    QAction* orden = MainForm->Accion("MExportaraQuorvestriel");
    ASSERT_TRUE(orden->isEnabled());
    orden->trigger();
  }

  Textos Mensajes() const {
    Textos todos;
    for (const auto& m : cajas_.messages()) todos.push_back(platform::cp1252ToUtf8(m.text));
    return todos;
  }

  Certificado cert_{carpeta_ / "cert"};
  platform::RecordingUi cajas_;
};

// A column's texts (or check states) on every row of the grid.
Textos Columna(Exportar& d, const char* campo, int rol = Qt::DisplayRole) {
  const platform::widgets::TableModel& m = *d.gridProfes->tableModel();
  Textos textos;
  for (int f = 0; f < m.rowCount(); ++f) {
    const QVariant v = m.index(f, m.columnOf(campo)).data(rol);
    textos.push_back(rol == Qt::CheckStateRole ? (v.toInt() == Qt::Checked ? "1" : "0") : v.toString().toStdString());
  }
  return textos;
}

void PulsaMarca(Exportar& d, int fila) {
  const platform::widgets::TableModel& m = *d.gridProfes->tableModel();
  const QRect celda = d.gridProfes->visualRect(m.index(fila, m.columnOf("Check")));
  QTest::mouseClick(d.gridProfes->viewport(), Qt::LeftButton, {}, celda.center());
}

TEST_F(QuorvestrielPalvex, ExportaLosMarcadosYTodasLasSesionesColocadasYAnunciaLoQueDiceElServidor) {
  OpcionesServidores opciones;
  opciones.respuesta = "\r\n 12 sesiones \n";
  ServidoresNube servidores(carpeta_ / "raiz", cert_, carpeta_ / "registros", opciones);
  fs::create_directories(carpeta_ / "raiz" / "html");
  Configura(servidores);
  Ejecuta([&] {
    AbreEscuela();
    ASSERT_GE(gNumProfes, 3);
    // One placed session of a teacher moved, in the model only, to the
    // second half of the first hour of the second day.
    int movida = -1;
    int conProfe = 0;
    for (int i = 0; i <= gUltimaSesion; ++i) {
      if (!EsMiembroReal(gSesiones[i]) || gSesiones[i].posicion < 0 || ProfSesion(gSesiones[i]) < 0) continue;
      if (movida < 0) movida = i;
      ++conProfe;
    }
    ASSERT_GE(movida, 0);
    int sinProfe = 0;
    for (int i = 0; i <= gUltimaSesion; ++i) sinProfe += gSesiones[i].linea == 0 && gSesiones[i].posicion >= 0;
    EXPECT_GT(sinProfe, 0);  // the '*' line's sessions are placed, and not exported
    gSesiones[movida].posicion = 2 * gHorasDia + 1;

    Textos abrevs, numeros;
    for (int p = 0; p < gNumProfes; ++p) abrevs.push_back(gProfes[p].ABREV);
    for (int p = 1; p <= gNumProfes + 1; ++p) numeros.push_back(std::to_string(p));
    cajas_.clear();
    EnExportar([&](Exportar& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("Exportar profesores a Quorvestriel"));
      EXPECT_EQ(d.EdCurso->text(), QString::fromStdString(CursoEnPlanificacion()));
      EXPECT_FALSE(d.CBBorrarAntiguo->isChecked());
      Textos conComodin = abrevs;
      conComodin.push_back("*");
      EXPECT_EQ(Columna(d, "ABREV"), conComodin);
      EXPECT_EQ(Columna(d, "Num"), numeros);
      EXPECT_EQ(Columna(d, "NOMBRE")[0], kNombreRaroUtf8);
      EXPECT_EQ(Columna(d, "Check", Qt::CheckStateRole), Textos(conComodin.size(), "1"));
      PulsaMarca(d, 1);  // the second teacher is left out
      EXPECT_FALSE(d.ProfeMarcado(2));
      EXPECT_TRUE(d.ProfeMarcado(1));
      d.EdCurso->setText(QStringLiteral("2014/15 &1"));
      d.CBBorrarAntiguo->setChecked(true);
      d.BExportar->click();
    });
    Textos exportados = abrevs;
    exportados.erase(exportados.begin() + 1);
    const std::string subido = Leer(carpeta_ / "raiz" / "html" / "fiexportcentro_9.xml");
    EXPECT_EQ(subido, Leer(carpeta_ / "fiexportcentro_9.xml"));
    auto e = Elementos(subido);
    EXPECT_EQ(e["qvexport/profe/idprof"], exportados);
    EXPECT_EQ(e["qvexport/profe/nombre"].at(0), kNombreRaroUtf8);
    EXPECT_EQ(e["qvexport/profe/clave"], Textos(exportados.size(), "inicial"));
    EXPECT_EQ(e["qvexport/profe/curso"], Textos(exportados.size(), "2014/15 &1"));
    EXPECT_EQ(e["qvexport/sesion/idprof"].size(), static_cast<std::size_t>(conProfe));
    EXPECT_EQ(e["qvexport/sesion/dia"].at(0), "2");
    EXPECT_EQ(e["qvexport/sesion/hora"].at(0), "1,5");
    EXPECT_EQ(e["qvexport/sesion/idprof"].at(0), gProfes[ProfSesion(gSesiones[movida])].ABREV);
    EXPECT_EQ(servidores.PeticionesHttp(),
              Textos{"POST /tqo14/qvexporta.php?idcentroqv=centro_9&curso=2014%2F15%20%261&borrar=si"});
    EXPECT_EQ(Mensajes(), Textos{"Se han enviado " + std::to_string(exportados.size()) +
                                 " profesores.\nSe han modificado 12 sesiones"});

    // All unmarked: no teacher, the same sessions.
    cajas_.clear();
    EnExportar([&](Exportar& d) {
      EXPECT_EQ(Columna(d, "Check", Qt::CheckStateRole)[0], "1");  // marked again at opening
      d.BDesmarcarTodos->click();
      EXPECT_EQ(Columna(d, "Check", Qt::CheckStateRole), Textos(abrevs.size() + 1, "0"));
      d.BExportar->click();
    });
    e = Elementos(Leer(carpeta_ / "raiz" / "html" / "fiexportcentro_9.xml"));
    EXPECT_EQ(e.count("qvexport/profe"), 0u);
    EXPECT_EQ(e["qvexport/sesion/idprof"].size(), static_cast<std::size_t>(conProfe));
    EXPECT_EQ(servidores.PeticionesHttp().back(),
              "POST /tqo14/qvexporta.php?idcentroqv=centro_9&curso=" + CursoEnPlanificacion() + "&borrar=no");
    EXPECT_EQ(Mensajes(), Textos{"Se han enviado 0 profesores.\nSe han modificado 12 sesiones"});
  });
}

bool HayExportacionLocal(const fs::path& carpeta) {
  for (const auto& entrada : fs::directory_iterator(carpeta))
    if (entrada.path().filename().string().rfind("fiexport", 0) == 0) return true;
  return false;
}

// Each failure is told in Spanish; without the settings, or with an
// identifier that cannot name a file, nothing is written or tried, and no
// announcement follows a failed upload.
TEST_F(QuorvestrielPalvex, CadaFalloSeDiceYNadaSeAnunciaSinSubida) {
  ServidoresNube servidores(carpeta_ / "raiz", cert_, carpeta_ / "registros");
  struct Caso {
    const char* nombre;
    std::string id;
    std::string extra;
    bool conHtml;
    int puertoWeb;  // 0: the test's server
    const char* mensaje;
    bool intentaFtp;
  };
  const Caso casos[] = {
      {"sin clave inicial", kCentro, "", true, 0, "Quorvestriel no está configurado.", false},
      {"identificador con barra", "cen/tro", kClaveInicial, true, 0,
       "El identificador del centro en Quorvestriel (IdCentroQV) falta o lleva caracteres que no se admiten.", false},
      {"sin carpeta html", kCentro, kClaveInicial, false, 0,
       "No se puede entrar en la carpeta \"html\" de Quorvestriel.", true},
      {"servidor web cerrado", kCentro, kClaveInicial, true, 1, "No se puede conectar con Quorvestriel.", true},
  };
  Ejecuta([&] {
    AbreEscuela();
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.nombre);
      velmarin::test::EscribeRegistro(carpeta_ / "config", servidores.ftp,
                                      caso.puertoWeb ? caso.puertoWeb : servidores.https, cert_, caso.id,
                                      "Quorvestriel", caso.extra, "IdCentroQV");
      if (caso.conHtml) fs::create_directories(carpeta_ / "raiz" / "html");
      const std::size_t comandos = servidores.ComandosFtp().size();
      cajas_.clear();
      EnExportar([&](Exportar& d) {
        d.BExportar->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.BExportar->isEnabled());
      });
      EXPECT_EQ(Mensajes(), Textos{caso.mensaje});
      EXPECT_EQ(servidores.ComandosFtp().size() > comandos, caso.intentaFtp);
      EXPECT_EQ(HayExportacionLocal(carpeta_), caso.intentaFtp);
      EXPECT_TRUE(servidores.PeticionesHttp().empty());
      fs::remove_all(carpeta_ / "raiz" / "html");
    }
    // The cloud's settings do not stand in for Quorvestriel's.
    velmarin::test::EscribeRegistro(carpeta_ / "config", servidores.ftp, servidores.https, cert_, kCentro, "Nube",
                                    kClaveInicial, "IdCentroQV");
    const std::size_t comandos = servidores.ComandosFtp().size();
    cajas_.clear();
    EnExportar([](Exportar& d) { d.BExportar->click(); });
    EXPECT_EQ(Mensajes(), Textos{"Quorvestriel no está configurado."});
    EXPECT_EQ(servidores.ComandosFtp().size(), comandos);
    EXPECT_TRUE(servidores.PeticionesHttp().empty());
  });
}

}  // namespace
