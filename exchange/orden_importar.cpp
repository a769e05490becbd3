#include "exchange/orden_importar.h"

#include <QDialog>
#include <QFrame>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "database/datamod.h"
#include "database/tablas_trabajo.h"
#include "engine/apila.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/regenera.h"
#include "engine/textoclave.h"
#include "engine/validacion.h"
#include "exchange/asistentes.h"
#include "exchange/orden_fet.h"
#include "exchange/tablas/lectores.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "exchange/transformador.h"
#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "platform/ui/uihooks.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/config/configuracion.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"

namespace exchange {
namespace {

constexpr char kSeccionRuta[] = "Path";
constexpr char kClaveRuta[] = "Path";
constexpr char kAnonimo[] = "anonimo.dat";
// The general parameters dialog asks to be shown again with this result.
constexpr int kParaGenOtraVez = 3;
// The frames keep at least this much of the window's width after an import.
constexpr int kAnchoFrames = 500;
constexpr int kAnchoMinimoInfo = 1;

// A reader, the folder it reads, and whether the general parameters are
// asked before reading (else after).
struct Lector {
  void (*leer)(platform::dbase::Session&, const std::filesystem::path&);
  bool (*hayDatos)(const std::filesystem::path&);
  std::filesystem::path (*carpeta)();
  bool parametrosAntes;
};

constexpr Lector kGestion{ImportardatosGestion, HayDatosGestion, CarpetaPtemp, false};
constexpr Lector kGestionO10{ImportarDatosGestionO10, HayDatosGestionO10, CarpetaImport, true};
constexpr Lector kGrupos{ImportarDatosGrupos, HayDatosGrupos, CarpetaPtemp, true};

struct Despacho {
  int tag;
  const Lector* lector;
};

// The wizard items whose tables are read as they are; any other item's
// converter must have reported success.
constexpr Despacho kDespachos[] = {
    {0, &kGestion}, {1, &kGestionO10}, {2, &kGrupos}, {3, &kGestion}, {6, &kGestion}, {20, &kGestion},
};

const Lector* LectorDe(int tag) {
  for (const Despacho& d : kDespachos)
    if (d.tag == tag) return d.lector;
  if (LeeTransformado() >= kTransformadoHecho) return &kGestion;
  return nullptr;
}

void ParametrosGenerales(TMainForm& ventana) {
  const FabricaDialogo& fabrica = GanchosVentana().dialogo(Dialogo::ParaGen);
  if (!fabrica) return;
  std::unique_ptr<QDialog> dialogo = fabrica(&ventana);
  if (!dialogo) return;
  ventana.TraducirForm(dialogo.get());
  while (dialogo->exec() == kParaGenOtraVez) {
  }
}

void FijaEstado(std::uint8_t haySolucion) {
  gHorarioCargado = 1;
  gHaySolucion = haySolucion;
  gEstadoDocumento.Cargado();
  gResolverClaves = 1;
}

// The reader with its preamble and ending; false, after its message, when
// a source could not be read.
bool EjecutaLector(TMainForm& ventana, TDataMod& datos, const Lector& lector) {
  gEstadoDocumento.ErroresVaciados();
  VaciaModelo();
  VaciaSesiones(1);
  gMediasHoras = 0;
  if (lector.parametrosAntes) ParametrosGenerales(ventana);
  FijaEstado(0);
  ventana.ActualizarTitulo();
  platform::ui().setStatusText(TextoDeUtf8("SImportando", "Importando"));
  try {
    platform::BusyCursor reloj;
    lector.leer(datos.Sesion(), lector.carpeta());
  } catch (const std::runtime_error& e) {
    platform::ui().setStatusText("");
    Avisa(e.what(), gTituloAtencion, platform::Icon::Error);
    return false;
  }
  platform::ui().setStatusText("");
  if (!lector.parametrosAntes) {
    gHaySolucion = 0;
    ParametrosGenerales(ventana);
    gHaySolucion = 0;
  }
  return true;
}

// What a source that could not be read leaves: the start window, as the
// program starts.
void QuedaVacio(TMainForm& ventana, TDataMod& datos) {
  CrearTablasTrabajo(datos);
  VaciaModelo();
  VaciaSesiones(1);
  gNoNuevosNomasgProfGrupAula = 0;
  ventana.PonerVentanaInicial();
}

void NombraAnonimo() {
  const platform::IniFile ini(RutaIniPrograma());
  const std::string carpeta =
      ini.readString(kSeccionRuta, kClaveRuta, platform::cp1252FromPath(platform::programFolder()));
  if (carpeta.size() < kLongRuta) {
    std::copy(carpeta.begin(), carpeta.end(), gCarpetaDatos);
    gCarpetaDatos[carpeta.size()] = '\0';
  }
  FijaArchivoActual((platform::pathFromCp1252(carpeta) / kAnonimo).lexically_normal());
}

int AsistenteImportar(TMainForm& ventana) {
  auto asistente = std::make_unique<TFormAsistenteImportarDatos>(&ventana);
  FormAsistenteImportarDatos = asistente.get();
  ventana.TraducirForm(asistente.get());
  asistente->exec();
  const int tag = asistente->property(kPropiedadTag).toInt();
  asistente.reset();
  return tag;
}

// The frames keep at least kAnchoFrames beside the session panel, which
// keeps the width it had when narrower: given all the rest of the window it
// would squeeze the frames on a wide window, and the settings file would
// carry that to the next timetable.
void AjustaPaneles(TMainForm& ventana) {
  TPaneles& paneles = ventana.Paneles();
  gAnchoPanelInfo = std::max(std::min(paneles.AnchoPanelInfo(), ventana.width() - kAnchoFrames), kAnchoMinimoInfo);
  const int barra = paneles.PanelSBAbrir ? paneles.PanelSBAbrir->height() : 0;
  gAltoPanelSol = (ventana.height() - barra) / 2;
  gAltoPanelSolUsuario = gAltoPanelSol;
  paneles.AplicarTamanosGuardados();
  if (MarcoDatos) MarcoDatos->setFocus();
}

void MuestraImportado(TMainForm& ventana) {
  VaciaSesiones(1);
  FijaEstado(1);
  ventana.MostrarMarcoDatos(1);
  gEstadoDocumento.CambioDeDatos();
  ventana.ActualizarTitulo();
  AjustaPaneles(ventana);
  VaciaSesiones(0);
  if (!Numerar() || !Apila()) return;
  ventana.NuevoMarcoSoluciones();
  // The solution panel takes its half of the window now that it holds a frame.
  ventana.Paneles().AplicarTamanosGuardados();
}

// The open timetable goes; false, with the start window left, when the
// working tables cannot be made anew.
bool DejaSitio(TMainForm& ventana, TDataMod& datos) {
  std::copy_n(kEtiquetaConfig, sizeof kEtiquetaConfig, gEtiquetaArchivo);
  gValidarDatos = 0;
  ventana.CerrarVentanas();
  gValidarDatos = 1;
  if (!CrearTablasTrabajo(datos)) {
    QuedaVacio(ventana, datos);
    return false;
  }
  NombraAnonimo();
  gEstadoDocumento.ErroresVaciados();
  VaciaModelo();
  return true;
}

void AvisaSinDatos() {
  Avisa(TextoDeUtf8("SNoDatosImport", "No hay datos para importar"), gTituloAtencion, platform::Icon::Warning);
}

}  // namespace

void MImportardatos(TMainForm& ventana, TDataMod& datos) {
  if ((gDatosModificados || gSolucionModificada) && !ventana.SalvarSiSePide(platform::Buttons::YesNo)) return;
  // The open timetable stays until a source with data was chosen: Cerrar, a
  // converter that converted nothing and an empty source leave it as it was.
  const int tag = AsistenteImportar(ventana);
  if (tag < 0) return;
  if (tag == ItemFetImportar()) {
    ImportarFet(ventana);
    return;
  }
  const Lector* lector = LectorDe(tag);
  if (!lector || !lector->hayDatos(lector->carpeta())) {
    AvisaSinDatos();
    return;
  }
  if (!DejaSitio(ventana, datos)) return;
  gNoNuevosNomasgProfGrupAula = 1;
  if (!EjecutaLector(ventana, datos, *lector)) {
    QuedaVacio(ventana, datos);
    return;
  }
  MuestraImportado(ventana);
}

std::function<void()> OrdenImportar() {
  return [] {
    if (MainForm && DataMod) MImportardatos(*MainForm, *DataMod);
  };
}

}  // namespace exchange
