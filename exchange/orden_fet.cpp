/*
 * Connects the FET import and export to the main window. Import runs a separate command that
 * converts the chosen .fet into a timetable file, shows what the command printed as a report, and
 * only then opens the result. Export works inside the program on the open timetable, after asking
 * whether placed sessions should be locked. In both, an empty path from a file dialog ends the
 * operation quietly. Texts cross three encodings here: engine messages are CP1252, Qt uses
 * QString, and AvisaUtf8 takes UTF-8.
 */
#include "exchange/orden_fet.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QVBoxLayout>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/sesiones_horario.h"
#include "engine/textoclave.h"
#include "exchange/fet/exportar.h"
#include "exchange/fet/importar.h"
#include "exchange/transformador.h"
#include "platform/qt/texto_qt.h"
#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/nombrado.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"

namespace exchange {
namespace {

using platform::widgets::Nombrado;

constexpr char kOrdenFet[] = "palvex-fet";
constexpr char kFiltroFet[] = "FET (*.fet)";
constexpr char kExtensionFet[] = "fet";
constexpr char kExtensionDatos[] = "DAT";
// The largest school FET ships imports in well under a second; a command
// still running after this long is stuck and is ended.
constexpr int kEsperaImportacionMs = 60000;
constexpr int kAnchoInforme = 720;
constexpr int kAltoInforme = 480;

QString Texto(const char* clave, const char* defectoUtf8) { return DeCp1252(TextoDeUtf8(clave, defectoUtf8)); }

// Ruta and Nombre convert with QFile's own file name encoding in both directions, so a path
// survives the round trip between Qt and std::filesystem. Nombre relies on native() being a string
// of char, as on POSIX systems.
std::filesystem::path Ruta(const QString& nombre) { return QFile::encodeName(nombre).toStdString(); }
QString Nombre(const std::filesystem::path& ruta) { return QFile::decodeName(ruta.native().c_str()); }

// Only the title is converted, because texto must already be UTF-8; passing it a CP1252 message
// would garble the accents.
void AvisaUtf8(const std::string& texto, platform::Icon icono) {
  const char* titulo = icono == platform::Icon::Error ? gTituloAtencion : gTituloInformacion;
  platform::ui().messageBoxUtf8(platform::cp1252ToUtf8(titulo), texto, icono, platform::Buttons::Ok);
}

// The folder a dialog starts in: the open timetable's.
QString CarpetaActual() { return Nombre(RutaArchivoActual().parent_path()); }

QString EligeFet(TMainForm& ventana) {
  PeticionArchivo peticion;
  peticion.carpeta = CarpetaActual();
  peticion.filtro = QString::fromLatin1(kFiltroFet);
  peticion.titulo = Texto("SImportarFet", "Importar desde FET");
  return EligeArchivo(&ventana, peticion);
}

// The timetable to write: proposed beside the .fet, with its name.
QString EligeDestino(TMainForm& ventana, const QString& fet) {
  const QFileInfo origen(fet);
  PeticionArchivo peticion;
  peticion.modo = PeticionArchivo::Modo::Salvar;
  peticion.carpeta = origen.absolutePath();
  peticion.filtro = Texto("SArchiDatos", "Archivos de datos de Palvex") + QStringLiteral(" (*.dat)");
  // completeBaseName drops only the last suffix, so "centro.v2.fet" is proposed as
  // "centro.v2.DAT".
  peticion.archivo = origen.absolutePath() + QLatin1Char('/') + origen.completeBaseName() + QStringLiteral(".DAT");
  peticion.extension = QString::fromLatin1(kExtensionDatos);
  peticion.titulo = Texto("SGuardarImportadoFet", "Guardar el horario importado de FET");
  return EligeArchivo(&ventana, peticion);
}

// The defaults describe a command that did not finish. The exit code means something only when
// terminada is true, so test that first.
struct SalidaOrden {
  bool terminada = false;
  int codigo = -1;
  QString salida, errores;
};

SalidaOrden EjecutaImportacion(const std::filesystem::path& orden, const QString& fet, const QString& destino) {
  QProcess proceso;
  // The arguments go as a list with no shell in between, so paths with blanks need no quoting.
  proceso.start(Nombre(orden), {QStringLiteral("importar"), fet, QStringLiteral("--salida"), destino});
  platform::BusyCursor reloj;
  SalidaOrden salida;
  // False covers three cases: the command never started, it ran past the limit, or it crashed. The
  // wait blocks the calling thread until the command ends or the limit passes.
  salida.terminada = proceso.waitForFinished(kEsperaImportacionMs) && proceso.exitStatus() == QProcess::NormalExit;
  if (!salida.terminada) proceso.kill();
  salida.codigo = proceso.exitCode();
  salida.salida = QString::fromUtf8(proceso.readAllStandardOutput());
  salida.errores = QString::fromUtf8(proceso.readAllStandardError()).trimmed();
  return salida;
}

// Why the command wrote nothing (UTF-8): the file named, then the command's
// own words without its name, when it said any.
std::string MotivoFallo(const SalidaOrden& salida, const QString& fet) {
  if (!salida.terminada)
    return platform::cp1252ToUtf8(TextoDeUtf8(
        "SImportarFetColgado", "La importación desde FET no terminó y se ha detenido. No se ha escrito nada."));
  QString motivo = salida.errores;
  const QString prefijo = QString::fromLatin1(kOrdenFet) + QStringLiteral(": ");
  // The command signs its errors with its own name, which means nothing to the planner:
  // "palvex-fet: sin datos" leaves "sin datos" to follow the sentence that names the file.
  if (motivo.startsWith(prefijo)) motivo.remove(0, prefijo.size());
  const std::string frase = platform::cp1252ToUtf8(
      ConArgumento(TextoDeUtf8("SImportarFetFallo", "No se ha importado el archivo de FET «%s»."),
                   ACp1252(QFileInfo(fet).fileName())));
  return motivo.isEmpty() ? frase : frase + " " + motivo.toStdString();
}

// A session counts as placed from position 0 up. Without a solution the table is not even scanned.
bool HaySesionesColocadas() {
  if (!gHaySolucion) return false;
  for (int s = 0; s <= UltimaSesionValida(); ++s)
    if (EsSesionDelHorario(gSesiones[s]) && gSesiones[s].posicion >= 0) return true;
  return false;
}

// Whether the placed sessions go locked; nullopt when the planner cancels.
std::optional<bool> PreguntaFijar() {
  // With nothing placed there is nothing to lock, so the answer is false without asking. Callers
  // must test the optional itself before its value: an optional holding false means "do not lock",
  // while an empty one means the export is cancelled.
  if (!HaySesionesColocadas()) return false;
  const platform::Answer respuesta = platform::ui().messageBox(
      gTituloInformacion,
      TextoDeUtf8("SFijarFet",
                  "¿Quiere fijar en el archivo de FET cada sesión colocada en su día, hora y aula? Así FET "
                  "comprueba este horario en lugar de hacer otro."),
      platform::Icon::Question, platform::Buttons::YesNoCancel);
  if (respuesta == platform::Answer::Cancel) return std::nullopt;
  return respuesta == platform::Answer::Yes;
}

}  // namespace

// Every widget is given the dialog as its parent, so Qt frees them with it and MemoInforme is
// valid only while the dialog lives.
TFormInformeFet::TFormInformeFet(QWidget* dueno, const QString& informe, const QString& archivoInforme)
    : QDialog(dueno) {
  setObjectName(QStringLiteral("FormInformeFet"));
  setWindowTitle(Texto("SInformeFet", "Informe de la importación desde FET"));
  auto* capa = new QVBoxLayout(this);
  auto* nota = Nombrado(new QLabel(DeCp1252(ConArgumento(TextoDeUtf8("SInformeFetGuardado",
                                                                     "El informe se ha guardado también en «%s»."),
                                                         ACp1252(archivoInforme))),
                                   this),
                        "LArchivoInforme");
  nota->setWordWrap(true);
  nota->setTextInteractionFlags(Qt::TextSelectableByMouse);
  capa->addWidget(nota);
  MemoInforme = Nombrado(new QPlainTextEdit(informe, this), "MemoInforme");
  MemoInforme->setReadOnly(true);
  // Long lines scroll instead of wrapping and the font is fixed width, so any columns in the
  // report stay aligned.
  MemoInforme->setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoInforme->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  capa->addWidget(MemoInforme, 1);
  auto* botones = Nombrado(new QDialogButtonBox(QDialogButtonBox::Ok, this), "Botones");
  connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  capa->addWidget(botones);
  resize(kAnchoInforme, kAltoInforme);
}

QString TFormInformeFet::Informe() const { return MemoInforme->toPlainText(); }

// Both files are chosen before the command is looked for, and the open timetable is left alone
// until the command has succeeded and the report is closed.
void ImportarFet(TMainForm& ventana) {
  const QString fet = EligeFet(ventana);
  if (fet.isEmpty()) return;
  const QString destino = EligeDestino(ventana, fet);
  if (destino.isEmpty()) return;
  const std::optional<std::filesystem::path> orden = BuscaConversor(QString::fromLatin1(kOrdenFet));
  if (!orden) {
    AvisaUtf8(platform::cp1252ToUtf8(TextoDeUtf8("SSinOrdenFet",
                                                 "No se encuentra la orden palvex-fet, que importa los archivos "
                                                 "de FET. Reinstale el programa.")),
              platform::Icon::Error);
    return;
  }
  const SalidaOrden salida = EjecutaImportacion(*orden, fet, destino);
  // Only a normal end with exit code 0 counts as success; otherwise the destination is not opened.
  if (!salida.terminada || salida.codigo != 0) {
    AvisaUtf8(MotivoFallo(salida, fet), platform::Icon::Error);
    return;
  }
  // The report's text is the command's standard output, while the path shown is worked out from
  // the destination. The fet before "::" is the namespace even though a local QString has the same
  // name, because lookup before "::" ignores variables.
  TFormInformeFet informe(&ventana, salida.salida, Nombre(fet::RutaInforme(Ruta(destino))));
  ventana.TraducirForm(&informe);
  informe.exec();
  // The timetable is displayed only if it could be opened.
  if (comandos_archivo::AbreArchivo(Ruta(destino))) comandos_archivo::MuestraHorarioLeido();
}

void ExportarFet(TMainForm& ventana) {
  PeticionArchivo peticion;
  peticion.modo = PeticionArchivo::Modo::Salvar;
  peticion.carpeta = CarpetaActual();
  peticion.filtro = QString::fromLatin1(kFiltroFet);
  const std::filesystem::path actual = RutaArchivoActual();
  // For "centro.DAT" this proposes "centro-exportado.fet" in the same folder, which differs from
  // the "centro.fet" an import may have started from.
  peticion.archivo = Nombre(actual.parent_path() / actual.stem()) + QStringLiteral("-exportado.fet");
  peticion.extension = QString::fromLatin1(kExtensionFet);
  peticion.titulo = Texto("SExportarFet", "Exportar a FET");
  const QString destino = EligeArchivo(&ventana, peticion);
  if (destino.isEmpty()) return;
  // Asked before anything is written, so cancelling here leaves no file behind.
  const std::optional<bool> fijar = PreguntaFijar();
  if (!fijar) return;
  std::string error;
  {
    // The inner block ends the busy cursor before either message box appears.
    platform::BusyCursor reloj;
    error = fet::ExportaFet(Ruta(destino), *fijar);
  }
  // An empty string from ExportaFet means success; otherwise it is the message to show, already in
  // UTF-8.
  if (!error.empty()) {
    AvisaUtf8(error, platform::Icon::Error);
    return;
  }
  AvisaUtf8(platform::cp1252ToUtf8(ConArgumento(TextoDeUtf8("SExportadoFet", "Se ha escrito «%s»."), ACp1252(destino))),
            platform::Icon::Information);
}

}  // namespace exchange
