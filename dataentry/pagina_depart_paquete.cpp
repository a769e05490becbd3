// The Depart. page's exchange with the department program: the package
// written and copied to the planner's folder, and a package read back.

#include <QFile>
#include <QFileDialog>
#include <filesystem>
#include <string>
#include <system_error>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "database/reglas_comun.h"
#include "dataentry/datos/departamentos.h"
#include "dataentry/datos/paquete_depart.h"
#include "dataentry/elegir_carpeta.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_depart.h"
#include "engine/textoclave.h"
#include "platform/dbase/dbase.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"

namespace fs = std::filesystem;

namespace {

// The caption of SNoExpCarpeta is fixed, never translated.
constexpr char kAtencionFija[] = "Atenci\xF3n";
// The folder an incoming package is read from, before it is copied over
// the stored one.
constexpr char kAliasPaqueteEntrante[] = "PaqueteEntrante";

ElegirCarpeta& Elegidor() {
  static ElegirCarpeta elegir;
  return elegir;
}

void Muestra(const std::string& titulo, const std::string& texto, platform::Icon icono) {
  platform::ui().messageBox(titulo, texto, icono, platform::Buttons::Ok);
}

void Atencion(const char* clave, const char* defecto) {
  Muestra(marcodatos::TextoCp1252("SAtencion", "Atención"), marcodatos::TextoCp1252(clave, defecto),
          platform::Icon::Warning);
}

void ProcesoTerminado() {
  Muestra(gTituloInformacion, marcodatos::TextoCp1252("SProcesoFin", "Proceso terminado"), platform::Icon::Information);
}

// The department the tab shows: the current row of Depart.dbf.
std::string DepartamentoMostrado(TDataMod& datos) {
  platform::dbase::Table& t = datos.TablaDepart;
  if (!t.active() || t.isEmpty()) return dataentry::kSinDepartamento;
  return database::Recortado(t.record().asString("DEP"));
}

// Two spellings of one folder (a trailing separator, a link, another case
// on a system that ignores it) are one folder.
bool MismaCarpeta(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

fs::path RutaDe(const QString& carpeta) { return QFile::encodeName(carpeta).toStdString(); }

}  // namespace

void FijaElegirCarpeta(ElegirCarpeta elegir) { Elegidor() = std::move(elegir); }

QString EligeCarpeta(QWidget* dueno, const QString& titulo) {
  if (const ElegirCarpeta& elegir = Elegidor()) return elegir(dueno, titulo);
  return QFileDialog::getExistingDirectory(dueno, titulo, QString(),
                                           QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

// The lines as the grid holds them reach memory first, so the package and
// the import start from what the planner sees.
void dataentry::PaginaDepart::LineasDepartAMemoria() {
  ::TerminaEdicion(datos_.TablaAsigDepart);
  marco_.LeerTablaAsigDepart();
}

void dataentry::PaginaDepart::BExportarDepartClick() {
  marcodatos::LimpiarErrores();
  marcodatos::AjustarPanelSol();
  const fs::path paquete = datos_.DatabaseDepart.Path();
  std::error_code error;
  fs::create_directories(paquete, error);
  LineasDepartAMemoria();
  try {
    dataentry::EscribePaquete(datos_.Sesion(), datos_.DatabaseDepart.DatabaseName(), DepartamentoMostrado(datos_),
                              dataentry::LineasEnOrden(datos_.TablaAsigDepart));
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return;
  }
  const QString elegida = EligeCarpeta(this, marcodatos::Texto("SSelecDestino", "Seleccione un destino"));
  if (elegida.isEmpty()) return;  // the package stays in its folder
  const fs::path destino = RutaDe(elegida);
  if (MismaCarpeta(destino, paquete)) {
    Muestra(kAtencionFija, marcodatos::TextoCp1252("SNoExpCarpeta", "No se puede exportar a esta carpeta."),
            platform::Icon::Warning);
    return;
  }
  if (!dataentry::CopiaPaquete(paquete, destino).empty()) return;  // each failure was named
  ProcesoTerminado();
}

void dataentry::PaginaDepart::BImportarDepartClick() {
  // Cancel imports nothing and leaves the errors list as it was: the stored
  // package is read only when its folder is chosen.
  const QString elegida = EligeCarpeta(this, marcodatos::Texto("SSelecOrigen", "Seleccione un origen"));
  if (elegida.isEmpty()) return;
  marcodatos::LimpiarErrores();
  marcodatos::AjustarPanelSol();
  const fs::path paquete = datos_.DatabaseDepart.Path();
  const fs::path origen = RutaDe(elegida);
  if (!dataentry::HayPaquete(origen)) {
    Atencion("SNoDatosImport", "No hay datos para importar");
    return;
  }
  if (MismaCarpeta(origen, paquete)) {
    ImportaPaqueteDepart(datos_.DatabaseDepart.DatabaseName(), [] { return true; });
    return;
  }
  // The incoming package is read and checked where it lies, and replaces the
  // stored one only once it has been taken: a refused package leaves the
  // stored one as it was.
  datos_.Sesion().setAlias(kAliasPaqueteEntrante, origen);
  ImportaPaqueteDepart(kAliasPaqueteEntrante, [&] {
    std::error_code error;
    fs::create_directories(paquete, error);
    return dataentry::TraePaquete(origen, paquete);
  });
}

void dataentry::PaginaDepart::ImportaPaqueteDepart(const std::string& database, const std::function<bool()>& guarda) {
  LineasDepartAMemoria();
  dataentry::ResultadoImport r;
  try {
    const dataentry::Paquete paquete = dataentry::LeePaquete(datos_.Sesion(), database);
    r = dataentry::ImportaPaquete(paquete, DepartamentoMostrado(datos_),
                                  dataentry::LineasEnOrden(datos_.TablaAsigDepart));
    if (!r.error.empty()) {
      Muestra(marcodatos::TextoCp1252("SAtencion", "Atención"), r.error, platform::Icon::Warning);
      return;
    }
    if (r.lineasCambiadas) marco_.GrabarTablaAsigDepart();
    dataentry::GrabaCuadrosProf(datos_, r.profes);
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return;
  }
  if (r.lineasCambiadas || !r.profes.empty()) {
    gEstadoDocumento.CambioDeDatosPorComprobar();
  }
  if (!guarda()) return;  // the copy named the file it could not write
  if (!r.avisoSemana.empty())
    Muestra(marcodatos::TextoCp1252("SAtencion", "Atención"), r.avisoSemana, platform::Icon::Warning);
  if (r.encontrados == 0) {
    Atencion("SNoDatosDepart", "No hay datos de este departamento.");
    return;
  }
  ProcesoTerminado();
}
