/*
 * Gives each main-window test a private program folder, clean engine globals and hooks that record
 * calls without doing the real work. The fixture's constructor makes the folder the current
 * directory before any window exists, and the window is built on first request, so a test can
 * first change the allocator or the files it will read. Destruction runs the other way: window,
 * hooks and globals, then the folder.
 */
#include "test_ventana_comun.h"

#include <QCoreApplication>
#include <QEvent>
#include <cstdlib>
#include <cstring>

#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/programa.h"

int DialogoPrueba::ejecuciones = 0;
std::vector<int> DialogoPrueba::tagsAlEjecutar;

// Notes the Tag before alEjecutar_ can change it, so tagsAlEjecutar holds what the caller had set.
// The index stops at the last answer: {1, 0} gives 1, 0, 0 and so on, and an empty list gives 0.
int DialogoPrueba::exec() {
  ++ejecuciones;
  tagsAlEjecutar.push_back(property(kPropiedadTag).toInt());
  if (alEjecutar_) alEjecutar_(*this);
  const int respuesta = respuestas_.empty() ? 0 : respuestas_[std::min(siguiente_, respuestas_.size() - 1)];
  ++siguiente_;
  return respuesta;
}

namespace {

// Matched by position with Ganchos::ordenes, so the order here decides which name each command
// records.
constexpr const char* kNombresOrdenes[kNumOrdenes] = {
    "FileNew", "FileOpen", "MSalvarDatos", "MSalvarDatosComo", "MSalvarestadoactual",
    "MRecuperarEstadosAnteriores", "MImportardatos", "MExportar", "FilePrint", "MCopiaSeguridad", "MCalidadHorario",
};

std::filesystem::path CarpetaNueva() {
  std::string plantilla = (std::filesystem::temp_directory_path() / "ventana-XXXXXX").string();
  // mkdtemp writes the final name over the X's in plantilla, so the string returned is the folder
  // created.
  if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
  return plantilla;
}

}  // namespace

// The hooks keep a reference to llamadas, which must outlive them.
Ganchos GanchosCompletos(std::vector<std::string>& llamadas) {
  Ganchos g;
  g.CrearMarcoDatos = [](QWidget* dueno) {
    auto* marco = new MarcoDatosPrueba(dueno);
    marco->setObjectName(QStringLiteral("MarcoDatos"));
    return marco;
  };
  g.CrearMarcoSoluc = [](QWidget* dueno) {
    auto* marco = new MarcoSolucPrueba(dueno);
    marco->setObjectName(QStringLiteral("MarcoSoluc"));
    return marco;
  };
  for (std::size_t i = 0; i < kNumOrdenes; ++i)
    g.ordenes[i] = [&llamadas, nombre = std::string(kNombresOrdenes[i])] { llamadas.push_back(nombre); };
  g.MHistClick = [&llamadas](int slot) { llamadas.push_back("MHist" + std::to_string(slot)); };
  g.SalvarArchivoHorario = [&llamadas](const char* ruta) {
    llamadas.push_back(ruta ? std::string("Salvar ") + ruta : "Salvar");
    return 1;
  };
  g.LanzaGeneracion = [&llamadas](const char* modo) { llamadas.push_back(std::string("Genera ") + modo); };
  for (auto& fabrica : g.dialogos)
    fabrica = [](QWidget* dueno) { return std::make_unique<DialogoPrueba>(dueno, std::vector<int>{QDialog::Rejected}); };
  g.ComprobarReloj = [] {};
  return g;
}

VentanaTest::VentanaTest() : carpeta_(CarpetaNueva()), anterior_(std::filesystem::current_path()) {
  std::filesystem::current_path(carpeta_);
  std::filesystem::create_directory(carpeta_ / "PTEMP");
  setenv("PALVEX_PTEMP", (carpeta_ / "PTEMP").c_str(), 1);
  gArchivoActual[0] = gNombreArchivo[0] = gCarpetaDatos[0] = '\0';
  gHorarioCargado = gHaySolucion = 0;
  gEstadoDocumento.Guardado();
  DialogoPrueba::ejecuciones = 0;
  DialogoPrueba::tagsAlEjecutar.clear();
  FijaGanchos({});
}

VentanaTest::~VentanaTest() {
  Destruye();
  FijaGanchos({});
  FijaAsignadorModelo(nullptr);
  gHorarioCargado = gHaySolucion = 0;
  gEstadoDocumento.Guardado();
  gArchivoActual[0] = gNombreArchivo[0] = gCarpetaDatos[0] = '\0';
  // Left before the folder is deleted, so that the process does not stay in a directory that no
  // longer exists. The error_code keeps a failed removal from throwing out of a destructor.
  std::filesystem::current_path(anterior_);
  std::error_code error;
  std::filesystem::remove_all(carpeta_, error);
}

TMainForm& VentanaTest::Ventana() {
  if (!ventana_) ventana_ = std::make_unique<TMainForm>();
  return *ventana_;
}

void VentanaTest::Destruye() {
  if (!ventana_) return;
  // Cleared first so that the window is destroyed with no timetable open.
  gArchivoActual[0] = gNombreArchivo[0] = '\0';
  ventana_.reset();
  Vacia();
}

// Without a running event loop, objects released with deleteLater would stay alive; this delivers
// their pending deletions for every receiver.
void VentanaTest::Vacia() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

std::vector<std::string> VentanaTest::Mensajes() const {
  std::vector<std::string> textos;
  for (const auto& m : ui_.messages()) textos.push_back(m.textUtf8);
  return textos;
}

std::string VentanaTest::Cp(const char* utf8) { return ACp1252(QString::fromUtf8(utf8)); }
