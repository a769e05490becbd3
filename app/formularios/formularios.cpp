#include "app/formularios/formularios.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <string>

#include "app/datos_generacion.h"
#include "database/datamod.h"
#include "database/tablas_trabajo.h"
#include "dataentry/asistente_datos.h"
#include "dataentry/buscar.h"
#include "dataentry/marcodatos.h"
#include "dialogs/estructura_horario.h"
#include "dialogs/formanadir.h"
#include "dialogs/formanadirgrupo.h"
#include "dialogs/formcolor.h"
#include "dialogs/formparagen.h"
#include "dialogs/formprefasist.h"
#include "dialogs/marcoplanti.h"
#include "engine/modelo.h"
#include "exchange/asistentes.h"
#include "exchange/formfundir.h"
#include "exchange/formnube.h"
#include "exchange/formquorvestriel.h"
#include "generation/dialogos/formasistentegenerar.h"
#include "generation/dialogos/formgenerar.h"
#include "generation/dialogos/formincidencias.h"
#include "generation/dialogos/formpesos.h"
#include "generation/dialogos/formvercambios.h"
#include "guardias/ajustes_guardias.h"
#include "guardias/ventana_guardias.h"
#include "platform/files/files.h"
#include "platform/qt/texto_qt.h"
#include "printing/asignatura/formselecasig.h"
#include "printing/dialogos/formconfcelda.h"
#include "printing/dialogos/formconfimp.h"
#include "printing/dialogos/formselecimprimir.h"
#include "publishing/dialogo_publicar.h"
#include "shell/archivos/idioma.h"
#include "shell/archivos/programa.h"
#include "shell/formacercade.h"
#include "shell/formcambioidioma.h"
#include "shell/formcambioidioma2.h"
#include "shell/formestados.h"
#include "shell/formrespaldo.h"
#include "shell/mainform.h"
#include "shell/traducir.h"
#include "solutions/editarsesion.h"
#include "solutions/formintercambiar.h"
#include "solutions/formpermutar.h"
#include "solutions/formselecaula.h"
#include "solutions/formselecclip.h"
#include "solutions/marcosoluc.h"

namespace {


void LeeVentanaPrincipal(const LeeForm& lee) {
  TMainForm ventana;
  ventana.PonerMenuInicio();
  lee(&ventana);
  ventana.PonerMenuDatos();
  lee(&ventana);
}

template <class Form, class... Argumentos>
LecturaForm LeeDialogo(Argumentos... argumentos) {
  return [=](const LeeForm& lee) {
    Form form(argumentos...);
    lee(&form);
  };
}

// The print options on a single teacher's page, which offers the most
// controls; the dialog works on a copy of the layout.
void LeeSelecImprimir(const LeeForm& lee) {
  TFormSelecImprimir form(gFormatosHorario[0], QStringLiteral("TabProfe"), {});
  lee(&form);
}

// The cell layout on a single teacher's page, which offers every option.
void LeeConfCelda(const LeeForm& lee) {
  TFormatoHorario formato = gFormatosHorario[0];
  TFormConfCelda form(formato, QStringLiteral("TabProfe"));
  lee(&form);
}

// The data frame needs a model and the working tables to copy it into.
void LeeMarcoDatos(const LeeForm& lee) {
  if (!DataMod || ReservaModelo() != 1) return;
  if (CrearTablasTrabajo(*DataMod) == 1) {
    TMarcoDatos marco(nullptr, *DataMod, 0);
    lee(&marco);
    // The side windows its pages open.
    for (auto [pagina, ventana] : {std::pair{TMarcoDatos::kProfes, &FormPref},
                                   std::pair{TMarcoDatos::kNomAsg, &FormColorNomAsg},
                                   std::pair{TMarcoDatos::kConex, &FormDistriConex}}) {
      marco.MuestraPagina(pagina);
      if (*ventana) lee(*ventana);
    }
  }
  LiberaModelo();
}

// A solution frame opens the working tables the data frame writes.
void LeeMarcoSoluc(const LeeForm& lee) {
  if (!DataMod || ReservaModelo() != 1) return;
  if (CrearTablasTrabajo(*DataMod) == 1) {
    TMarcoSoluc marco(nullptr, *DataMod);
    lee(&marco);
  }
  LiberaModelo();
}

// The bulk additions fill their working copies from the working tables.
void LeeAnadir(const LeeForm& lee) {
  if (!DataMod || ReservaModelo() != 1) return;
  if (CrearTablasTrabajo(*DataMod) == 1) {
    TFormAnadirProfes profes(nullptr, *DataMod, {});
    lee(&profes);
    TFormAnadirAulas aulas(nullptr, *DataMod);
    lee(&aulas);
  }
  LiberaModelo();
}

// The group dialog fills its lists in the working tables.
void LeeAnadirGrupo(const LeeForm& lee) {
  if (!DataMod || ReservaModelo() != 1) return;
  if (CrearTablasTrabajo(*DataMod) == 1) {
    TFormAnadirGrupo form(nullptr);
    lee(&form);
  }
  LiberaModelo();
}

// Runs hacer over a fresh model and fresh working tables.
void ConTablasTrabajo(const std::function<void()>& hacer) {
  if (!DataMod || ReservaModelo() != 1) return;
  if (CrearTablasTrabajo(*DataMod) == 1) hacer();
  LiberaModelo();
}

// The export to Quorvestriel shows the working teacher table.
void LeeExportarQuorvestriel(const LeeForm& lee) {
  ConTablasTrabajo([&] {
    TFormExportarQuorvestriel form(nullptr, DataMod->Sesion());
    lee(&form);
  });
}

// A form that only its factory builds (it needs the data module).
template <class Fabrica>
LecturaForm LeeCreado(Fabrica fabrica) {
  return [=](const LeeForm& lee) {
    auto form = fabrica(nullptr);
    if (form) lee(form.get());
  };
}

void EnCarpetaVacia(const QTemporaryDir& carpeta) {
  QDir::setCurrent(carpeta.path());
  const std::string ruta = platform::cp1252FromPath(carpeta.path().toStdString());
  std::snprintf(gCarpetaPrograma, sizeof gCarpetaPrograma, "%s", ruta.c_str());
  platform::setProgramFolder(carpeta.path().toStdString());
}
}  // namespace

const std::vector<LecturaForm>& FormulariosPalvex() {
  static const std::vector<LecturaForm> kForms{
      LeeVentanaPrincipal,
      LeeDialogo<TFormCambioIdioma2>(static_cast<QWidget*>(nullptr), AccionesIdioma{}),
      LeeDialogo<TFormCambioIdioma>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormGenerar>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormEstados>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormRespaldo>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormAcercade>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormVerCambios>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormAsistenteGenerar>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormParaGen>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<exchange::TFormAsistenteImportarDatos>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<exchange::TFormAsistenteExportar>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<exchange::TFormAsistenteFundirHorarios>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormColor>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormModifEstructHorario>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormPrefAsist>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TMarcoPlanti>(static_cast<QWidget*>(nullptr)),
      LeeAnadirGrupo,
      LeeSelecImprimir,
      LeeConfCelda,
      LeeDialogo<TFormConfImp>(static_cast<QWidget*>(nullptr)),
      LeeCreado(CreaFormConfGenAv2),
      LeeCreado(CreaFormIncidencias),
      LeeMarcoDatos,
      LeeDialogo<TFormBuscar>(static_cast<QWidget*>(nullptr)),
      LeeMarcoSoluc,
      LeeDialogo<TFormSelecAula>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormSelecAsig>(static_cast<QWidget*>(nullptr)),
      // The single teacher's page, which offers every box.
      LeeDialogo<TFormSelecClip>(QStringLiteral("TabProfe"), QStringList{}, static_cast<QWidget*>(nullptr)),
      LeeAnadir,
      LeeDialogo<TFormAsistenteEntrarDatos>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormEditarSesion1>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormPermutar>(static_cast<QWidget*>(nullptr)),
      // Without a view: it reads the view only when it shows.
      LeeDialogo<TFormIntercambiar>(static_cast<QWidget*>(nullptr), static_cast<const TEntidad*>(nullptr), 0),
      // Built, never shown: it reads its settings and asks its servers only then.
      LeeDialogo<TFormNube>(static_cast<QWidget*>(nullptr)),
      LeeExportarQuorvestriel,
      LeeDialogo<TFormPublicar>(TFormPublicar::Clase::Web, static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormPublicar>(TFormPublicar::Clase::Calendario, static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormGuardias>(static_cast<QWidget*>(nullptr)),
      LeeDialogo<TFormAjustesGuardias>(std::string(), AjustesGuardias{}, static_cast<QWidget*>(nullptr)),
  };
  return kForms;
}


CarpetaFormularios::CarpetaFormularios() {
  if (!carpeta_.isValid()) return;
  EnCarpetaVacia(carpeta_);
  datos_ = std::make_unique<TDataMod>();
  DataMod = datos_.get();
  generacion_ = std::make_unique<DatosGeneracionInstalados>(*datos_);
}

CarpetaFormularios::~CarpetaFormularios() {
  generacion_.reset();
  CierraIdioma();
  DataMod = nullptr;
}
