/*
 * Runs the dialog that asks what to publish and then writes it, as web pages or as calendars. One
 * form serves both: Datos supplies the wording for each Clase, Construye lays out the shared
 * fields, and ConstruyeWeb or ConstruyeCalendario adds the rest. Publica reads and checks the
 * fields, collects a Publicacion and passes it to PublicaWeb or ExportaCalendarios; the dialog
 * closes only when it returns true. Text is UTF-8 here, while the school's name and the program's
 * folder are kept in CP1252 and converted where they come in or go out.
 */
#include "publishing/dialogo_publicar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/nombrado.h"
#include "publishing/datos/calendario.h"
#include "publishing/datos/fechas.h"
#include "publishing/datos/publicacion.h"
#include "publishing/datos/textos.h"
#include "publishing/datos/web.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/programa.h"
#include "shell/config/centro.h"
#include "shell/config/configuracion.h"
#include "shell/traducir.h"

namespace {

using platform::widgets::Nombrado;
namespace fs = std::filesystem;

// In Qt's date formats capital MM is the month; lower-case mm would mean minutes.
constexpr char kFormatoFecha[] = "dd/MM/yyyy";
constexpr int kAnchoCampo = 360;
constexpr int kAltoFestivos = 90;

// A message by its key and Spanish default.
struct Mensaje {
  const char* clave;
  const char* defecto;
};

// The wording that differs between the two forms. Datos fills it by position, so a new field must
// be added at the same place in both of its tables.
struct DatosClase {
  const char* nombre;  // the form's component name
  const char* titulo;
  const char* boton;
  const char* sufijoCarpeta;
  const char* hecho;  // what was written, before the count of files
  // Where the unplaced sessions are, or are not: for one, and for "%s".
  Mensaje sinColocarUna, sinColocarVarias;
};

// The tables are built on the first call and live until the program ends, so the reference can be
// kept. Any class other than Web gets the calendar's.
const DatosClase& Datos(TFormPublicar::Clase clase) {
  static const DatosClase kWeb{
      "FormPublicarWeb", "Publicar en la web", "Publicar", "-web", "Se ha publicado la web",
      {"SPubWebSinColocarUna",
       "1 sesión está sin colocar: no aparece en los horarios, y el índice de la web la lista."},
      {"SPubWebSinColocar",
       "%s sesiones están sin colocar: no aparecen en los horarios, y el índice de la web las lista."}};
  static const DatosClase kCalendario{
      "FormExportarCalendario", "Exportar a calendario", "Exportar", "-calendario", "Se han exportado los calendarios",
      {"SPubCalSinColocarUna", "1 sesión está sin colocar: no está en los calendarios."},
      {"SPubCalSinColocar", "%s sesiones están sin colocar: no están en los calendarios."}};
  return clase == TFormPublicar::Clase::Web ? kWeb : kCalendario;
}

QString Utf8(const std::string& s) { return QString::fromStdString(s); }
// Unlike the overload above, this one trims: a field with only blanks reads as empty.
std::string Utf8(const QString& s) { return s.trimmed().toStdString(); }
// Goes through Qt's file name encoding, and Texto undoes it. A blank field gives an empty path,
// which Publica refuses.
fs::path Ruta(const QString& s) { return QFile::encodeName(s.trimmed()).toStdString(); }
QString Texto(const fs::path& ruta) { return QFile::decodeName(QByteArray::fromStdString(ruta.string())); }

// Beside the open timetable, named after it; in the program's folder when
// none is open.
fs::path CarpetaPorDefecto(const char* sufijo) {
  const fs::path actual = RutaArchivoActual();
  // The stem drops the extension: a timetable "centro.abc" with the suffix "-web" gives the folder
  // "centro-web" beside it.
  if (!actual.empty() && actual.has_stem()) return actual.parent_path() / (actual.stem().string() + sufijo);
  return fs::path(platform::cp1252ToUtf8(DirectorioActual())) / (std::string("horarios") + sufijo);
}

// A Fecha with year 0 becomes an invalid QDate, as Qt has no year 0; CursoEditado tests for it
// first.
QDate DeFecha(const Fecha& f) { return QDate(f.anio, f.mes, f.dia); }
Fecha AFecha(const QDate& d) { return {d.year(), d.month(), d.day()}; }

void Avisa(const std::string& texto) {
  platform::ui().messageBoxUtf8("Atención", texto, platform::Icon::Warning, platform::Buttons::Ok);
}

// What the closing message adds: where the unplaced sessions are, and what
// the writer warned of; each on a line of its own.
std::string Anadidos(const DatosClase& datos, const Publicacion& p, const ResultadoPublicar& r) {
  std::string texto;
  const std::size_t n = p.sinColocar.size();
  // One session has a message of its own because the whole sentence changes in the singular; only
  // the plural takes the number, so 3 replaces its "%s". With none unplaced, nothing is added.
  if (n == 1) texto += "\n" + TextoPublicacion(datos.sinColocarUna.clave, datos.sinColocarUna.defecto);
  if (n > 1)
    texto += "\n" + ConArgumento(TextoPublicacion(datos.sinColocarVarias.clave, datos.sinColocarVarias.defecto),
                                 std::to_string(n));
  if (!r.aviso.empty()) texto += "\n" + r.aviso;
  return texto;
}

}  // namespace

TFormPublicar::TFormPublicar(Clase clase, QWidget* owner) : QDialog(owner), clase_(clase) {
  setObjectName(QLatin1String(Datos(clase).nombre));
  setWindowTitle(QString::fromUtf8(Datos(clase).titulo));
  auto* capa = new QVBoxLayout(this);
  auto* forma = new QFormLayout;
  capa->addLayout(forma);
  // Must come before the two calls below: ConstruyeCalendario connects to EdCurso, which is
  // created here. It also reads clase_, already set in the initialiser list.
  Construye(forma);
  if (clase == Clase::Web) ConstruyeWeb(forma);
  if (clase == Clase::Calendario) ConstruyeCalendario(forma);
  auto* botones = new QHBoxLayout;
  BAceptar = Nombrado(new QPushButton(QString::fromUtf8(Datos(clase).boton), this), "BAceptar");
  BCancelar = Nombrado(new QPushButton(QStringLiteral("Cancelar"), this), "BCancelar");
  BAceptar->setDefault(true);
  botones->addStretch(1);
  botones->addWidget(BAceptar);
  botones->addWidget(BCancelar);
  capa->addLayout(botones);
  // Connected to our own handler and not to accept, so that a failed attempt leaves the dialog
  // open with its fields intact.
  connect(BAceptar, &QPushButton::clicked, this, &TFormPublicar::BAceptarClick);
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPublicar::Construye(QFormLayout* forma) {
  auto* tipos = new QHBoxLayout;
  CBProfesores = Nombrado(new QCheckBox(QStringLiteral("Profesores"), this), "CBProfesores");
  CBGrupos = Nombrado(new QCheckBox(QStringLiteral("Grupos"), this), "CBGrupos");
  CBAulas = Nombrado(new QCheckBox(QStringLiteral("Aulas"), this), "CBAulas");
  for (QCheckBox* c : {CBProfesores, CBGrupos, CBAulas}) {
    // All three start checked, so accepting the form as it opens publishes every type.
    c->setChecked(true);
    tipos->addWidget(c);
  }
  tipos->addStretch(1);
  forma->addRow(QStringLiteral("Horarios:"), tipos);
  EdAbreviaturas = Nombrado(new QLineEdit(this), "EdAbreviaturas");
  EdAbreviaturas->setPlaceholderText(QStringLiteral("todos; o solo estos: 1A, 1B, MAT01"));
  forma->addRow(QStringLiteral("Solo:"), EdAbreviaturas);
  EdCentro = Nombrado(new QLineEdit(QString::fromStdString(platform::cp1252ToUtf8(NombreCentro())), this), "EdCentro");
  EdCentro->setMinimumWidth(kAnchoCampo);
  forma->addRow(QStringLiteral("Centro:"), EdCentro);
  EdCurso = Nombrado(new QLineEdit(Utf8(CursoDeHoy()), this), "EdCurso");
  forma->addRow(QStringLiteral("Curso:"), EdCurso);
  auto* carpeta = new QHBoxLayout;
  EdCarpeta = Nombrado(new QLineEdit(Texto(CarpetaPorDefecto(Datos(clase_).sufijoCarpeta)), this), "EdCarpeta");
  BCarpeta = Nombrado(new QPushButton(QStringLiteral("..."), this), "BCarpeta");
  carpeta->addWidget(EdCarpeta, 1);
  carpeta->addWidget(BCarpeta);
  forma->addRow(QStringLiteral("Carpeta:"), carpeta);
  connect(BCarpeta, &QPushButton::clicked, this, &TFormPublicar::BCarpetaClick);
}

void TFormPublicar::ConstruyeWeb(QFormLayout* forma) {
  auto* mostrar = new QHBoxLayout;
  RBAbreviaturas = Nombrado(new QRadioButton(QStringLiteral("Abreviaturas"), this), "RBAbreviaturas");
  RBNombres = Nombrado(new QRadioButton(QStringLiteral("Nombres"), this), "RBNombres");
  // Radio buttons with the same parent exclude each other, so checking one is enough, and Publica
  // only has to read RBNombres.
  RBAbreviaturas->setChecked(true);
  mostrar->addWidget(RBAbreviaturas);
  mostrar->addWidget(RBNombres);
  mostrar->addStretch(1);
  forma->addRow(QStringLiteral("Mostrar:"), mostrar);
}

void TFormPublicar::ConstruyeCalendario(QFormLayout* forma) {
  // The same course that Construye has just put in EdCurso, so the dates and the course agree when
  // the form opens.
  const OpcionesCalendario porDefecto = CalendarioPorDefecto(CursoDeHoy());
  DEDesde = Nombrado(new QDateEdit(DeFecha(porDefecto.desde), this), "DEDesde");
  DEHasta = Nombrado(new QDateEdit(DeFecha(porDefecto.hasta), this), "DEHasta");
  for (QDateEdit* d : {DEDesde, DEHasta}) {
    d->setDisplayFormat(QLatin1String(kFormatoFecha));
    d->setCalendarPopup(true);
  }
  forma->addRow(QStringLiteral("Primer día de clase:"), DEDesde);
  forma->addRow(QStringLiteral("Último día de clase:"), DEHasta);
  MFestivos = Nombrado(new QPlainTextEdit(this), "MFestivos");
  // Only a hint of the format, a day or a range on each line: it is not part of the text, so an
  // untouched field reads as empty.
  MFestivos->setPlaceholderText(QStringLiteral("12/10/2026\n23/12/2026 - 07/01/2027"));
  MFestivos->setFixedHeight(kAltoFestivos);
  forma->addRow(QStringLiteral("Días sin clase:"), MFestivos);
  // editingFinished comes on Enter or when the field loses the focus, not at each key, so a
  // half-typed course does not move the dates.
  connect(EdCurso, &QLineEdit::editingFinished, this, &TFormPublicar::CursoEditado);
}

// A new course moves the dates to its September and June.
void TFormPublicar::CursoEditado() {
  const OpcionesCalendario c = CalendarioPorDefecto(Utf8(EdCurso->text()));
  // Year 0 means that no dates came out of the text; the fields then keep what they hold.
  // Otherwise both are replaced, hand-set dates included.
  if (c.desde.anio == 0) return;
  DEDesde->setDate(DeFecha(c.desde));
  DEHasta->setDate(DeFecha(c.hasta));
}

void TFormPublicar::BCarpetaClick() {
  const QString elegida = QFileDialog::getExistingDirectory(this, QStringLiteral("Carpeta"), EdCarpeta->text(),
                                                            QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  // An empty answer means that the choice was cancelled, and the folder already written stays.
  if (!elegida.isEmpty()) EdCarpeta->setText(elegida);
}

void TFormPublicar::BAceptarClick() {
  if (Publica()) accept();
}

// Returns true only when the files have been written. Each other way out shows a message first and
// returns false, so the user can correct the field and try again.
bool TFormPublicar::Publica() {
  OpcionesPublicacion o;
  // The order is the one the publication counts its types in: teachers, groups, rooms.
  o.tipos = {CBProfesores->isChecked(), CBGrupos->isChecked(), CBAulas->isChecked()};
  o.abreviaturas = Utf8(EdAbreviaturas->text());
  o.centro = Utf8(EdCentro->text());
  o.curso = Utf8(EdCurso->text());
  o.fecha = FechaDeHoy();
  // Clock times count as known only when the hour table is not the default one.
  o.horasConocidas = !TablaHorasPorDefecto();
  const fs::path carpeta = Ruta(EdCarpeta->text());
  // Compares with an array whose values are all false: no box is checked.
  if (o.tipos == std::array<bool, kTiposPublicados>{}) {
    Avisa("Elija qué horarios publicar: profesores, grupos o aulas.");
    return false;
  }
  if (carpeta.empty()) {
    Avisa("Escriba la carpeta donde escribir los archivos.");
    return false;
  }
  // Stays at its defaults for the web, which does not use it. The date fields exist only in the
  // calendar form, hence the test below.
  OpcionesCalendario calendario;
  if (clase_ == Clase::Calendario) {
    calendario.desde = AFecha(DEDesde->date());
    calendario.hasta = AFecha(DEHasta->date());
    const LecturaFestivos festivos = LeeFestivos(MFestivos->toPlainText().toStdString());
    // Equal dates pass: a course of a single day is accepted.
    if (calendario.hasta < calendario.desde) {
      Avisa("El último día de clase es anterior al primero.");
      return false;
    }
    if (!festivos.error.empty()) {
      Avisa(festivos.error);
      return false;
    }
    calendario.festivos = festivos.dias;
  }
  // Compared in CP1252, the encoding NombreCentro returns, so an unchanged name is not saved
  // again. It is saved before anything is written, so the new name stays even if publishing then
  // fails.
  if (platform::utf8ToCp1252(o.centro) != NombreCentro()) GuardaNombreCentro(platform::utf8ToCp1252(o.centro));
  platform::ui().setBusyCursor(true);
  const Publicacion p = RecogePublicacion(o);
  // This check needs the collected publication, so it cannot sit with the others above. The busy
  // cursor is already on and has to be cleared on this way out too, before the message opens.
  if (const std::string error = ErrorAbreviaturas(p); !error.empty()) {
    platform::ui().setBusyCursor(false);
    Avisa(error);
    return false;
  }
  // Only the chosen side is evaluated, which matters because RBNombres is created only in the web
  // form.
  const ResultadoPublicar r = clase_ == Clase::Web ? PublicaWeb(p, OpcionesWeb{RBNombres->isChecked()}, carpeta)
                                                   : ExportaCalendarios(p, calendario, carpeta);
  platform::ui().setBusyCursor(false);
  if (!r.bien) {
    Avisa(r.error);
    return false;
  }
  // The icon follows the writer's warning alone: unplaced sessions add a line to the text, but the
  // message stays informative.
  platform::ui().messageBoxUtf8(Datos(clase_).titulo,
                                std::string(Datos(clase_).hecho) + ": " + std::to_string(r.archivos) +
                                    " archivos en «" + carpeta.string() + "»." + Anadidos(Datos(clase_), p, r),
                                r.aviso.empty() ? platform::Icon::Information : platform::Icon::Warning,
                                platform::Buttons::Ok);
  return true;
}

namespace {

// TraducirForm runs once the constructor has created all the widgets. The dialog belongs to the
// returned pointer and also has owner as its Qt parent, so it must be destroyed before owner,
// which would otherwise delete it as well.
std::unique_ptr<QDialog> Crea(TFormPublicar::Clase clase, QWidget* owner) {
  auto dialogo = std::make_unique<TFormPublicar>(clase, owner);
  TraducirForm(dialogo.get());
  return dialogo;
}

}  // namespace

// Gives callers outside the dialog the same folder that its field proposes.
std::filesystem::path CarpetaWebPorDefecto() { return CarpetaPorDefecto(Datos(TFormPublicar::Clase::Web).sufijoCarpeta); }

std::unique_ptr<QDialog> CreaFormPublicarWeb(QWidget* owner) { return Crea(TFormPublicar::Clase::Web, owner); }
std::unique_ptr<QDialog> CreaFormExportarCalendario(QWidget* owner) {
  return Crea(TFormPublicar::Clase::Calendario, owner);
}
