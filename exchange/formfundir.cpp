/*
 * Runs a three-page wizard that merges two timetable files and opens the result. Page 1 keeps the
 * chosen paths in its labels, which later pages read back; page 2 reads both headers and proposes
 * a start hour for each; page 3 loads, merges and closes. pagina_ counts from 1 and MostrarPagina
 * does the work of the page it shows. LeerCabecera and CargarHorario report their own failure and
 * return 0, after which the caller ends the dialog through Termina(0). The kPropiedadTag property
 * tells the outcome: 1 once the merged timetable is open, 0 otherwise.
 */
#include "exchange/formfundir.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "engine/cadenas.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "exchange/asistentes.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/nombrado.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/formato_horario.h"
#include "shell/comandos_archivo.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"

namespace exchange {
namespace {

// Must match the number of pages listed in MostrarPagina, which indexes that array up to it.
constexpr int kPaginas = 3;
constexpr int kContextoAyuda = 10004;
constexpr int kAnchoEdicion = 60;
constexpr int kAnchoAsistente = 560;
constexpr int kAltoAsistente = 360;

using platform::widgets::Nombrado;

QLabel* Etiqueta(QWidget* dueno, const char* nombre, const char* texto) {
  auto* etiqueta = Nombrado(new QLabel(QString::fromUtf8(texto), dueno), nombre);
  etiqueta->setWordWrap(true);
  return etiqueta;
}

// Goes through the file system's encoding and not CP1252, so a name with characters CP1252 lacks
// still reaches its file.
std::filesystem::path RutaDe(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

// A message naming a file goes in UTF-8: its name may lack a CP1252 form.
// mensaje is CP1252, as the language file gives it.
void AvisaConRuta(const std::string& mensaje, const QString& ruta) {
  const std::string texto = platform::cp1252ToUtf8(mensaje) + " (" + ruta.toStdString() + ")";
  platform::ui().messageBoxUtf8(platform::cp1252ToUtf8(gTituloAtencion), texto, platform::Icon::Error,
                                platform::Buttons::Ok);
}

void AvisaImposibleAbrir(const QString& ruta) {
  AvisaConRuta(TextoDeUtf8("SImposibleAbrir", "Imposible abrir archivo."), ruta);
}

// A start of the merged day: a whole number from 1 to its last hour.
std::optional<int> ComienzoValido(const QString& texto) {
  // toInt refuses an empty text, trailing letters and a number too big for int, so numero covers
  // all of these: " 7 " reads as 7, "7h" as nothing.
  bool numero = false;
  const int valor = texto.trimmed().toInt(&numero);
  if (!numero || !ComienzoEnElDia(valor)) return std::nullopt;
  return valor;
}

void AvisaIncompatible() {
  Avisa(TextoDeUtf8("SArchivNoComp", "Archivo incompatible."), gTituloAtencion, platform::Icon::Error);
}

std::optional<std::string> LeeArchivo(const QString& ruta) {
  const std::optional<std::filesystem::path> hallada = platform::findNoCase(RutaDe(ruta));
  // No file chosen on page 1 arrives as an empty path and ends here as nothing, like a file that
  // is not found; callers report both as a file that cannot be opened.
  if (ruta.isEmpty() || !hallada) return std::nullopt;
  return platform::readWholeFile(*hallada, kTamMaximoArchivoHorario);
}

// The header of a timetable of version desde or later.
std::optional<CabeceraHorario> CabeceraDesde(std::string_view datos, char desde) {
  CabeceraHorario cabecera;
  std::size_t cuerpo = 0;
  // Only the header is parsed: enough for page 2, and an early refusal in CargarHorario before the
  // whole content is read.
  if (LeeCabeceraTexto(datos, cabecera.etiqueta, cabecera.campos, cuerpo) != FalloLectura::Ninguno ||
      !EtiquetaDesde(cabecera.etiqueta, desde))
    return std::nullopt;
  return cabecera;
}

QString SoloNombre(const QString& ruta) { return QFileInfo(ruta).fileName(); }

}  // namespace

TFormAsistenteFundirHorarios::TFormAsistenteFundirHorarios(QWidget* dueno) : QDialog(dueno) {
  setObjectName(QStringLiteral("FormAsistenteFundirHorarios"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  PintaFondoAsistente(*this);
  setProperty("HelpContext", kContextoAyuda);
  setProperty(kPropiedadTag, 0);
  Construye();
  MostrarPagina();
}

TFormAsistenteFundirHorarios::~TFormAsistenteFundirHorarios() = default;

// ---- construction ----

void TFormAsistenteFundirHorarios::Construye() {
  setWindowTitle(QString::fromUtf8("Asistente para combinar horarios"));
  setMinimumSize(kAnchoAsistente, kAltoAsistente);
  auto* capa = new QVBoxLayout(this);
  Draw3D1 = ConstruyePagina1();
  Draw3D2 = ConstruyePagina2();
  Draw3D3 = ConstruyePagina3();
  // The three pages share one layout and one is visible at a time; a hidden widget takes no room
  // in it, so the visible page fills the space.
  for (QFrame* pagina : {Draw3D1, Draw3D2, Draw3D3}) capa->addWidget(pagina, 1);
  capa->addWidget(ConstruyeBarra());
}

QFrame* TFormAsistenteFundirHorarios::ConstruyePagina1() {
  auto* pagina = Nombrado(new QFrame(this), "Draw3D1");
  auto* capa = new QGridLayout(pagina);
  capa->addWidget(Etiqueta(pagina, "LTexto11", "Seleccione los horarios que quiere combinar"), 0, 0, 1, 2);
  capa->addWidget(Etiqueta(pagina, "LTexto12",
                           "Los horarios deben haber sido confeccionados con Velmarin O6 o versiones posteriores. "
                           "Si han sido realizados con alguna versión anterior,  pueden ser cargados y salvados "
                           "de  nuevo con esta vesión."),
                  1, 0, 1, 2);
  BHorario1 = Nombrado(new QPushButton(QString::fromUtf8("&Horario &1"), pagina), "BHorario1");
  BHorario2 = Nombrado(new QPushButton(QString::fromUtf8("&Horario &2"), pagina), "BHorario2");
  LHorario11 = Etiqueta(pagina, "LHorario11", "");
  LHorario12 = Etiqueta(pagina, "LHorario12", "");
  capa->addWidget(BHorario1, 2, 0);
  capa->addWidget(LHorario11, 2, 1);
  capa->addWidget(BHorario2, 3, 0);
  capa->addWidget(LHorario12, 3, 1);
  capa->setColumnStretch(1, 1);
  capa->setRowStretch(4, 1);
  // A QPushButton in a dialog is auto-default, so without this Enter could open the file chooser.
  // The lambda passes the button itself, by which the one handler tells the two files apart.
  for (QPushButton* boton : {BHorario1, BHorario2}) {
    boton->setAutoDefault(false);
    connect(boton, &QPushButton::clicked, this, [this, boton] { BHorario1Click(boton); });
  }
  return pagina;
}

QFrame* TFormAsistenteFundirHorarios::ConstruyePagina2() {
  auto* pagina = Nombrado(new QFrame(this), "Draw3D2");
  auto* capa = new QGridLayout(pagina);
  capa->addWidget(Etiqueta(pagina, "LTexto21",
                           "Compruebe o modifique las horas de comienzo. Tenga en cuenta que se perderán  las "
                           "horas por encima de la nº 20."),
                  0, 0, 1, 3);
  capa->addWidget(Etiqueta(pagina, "LTitHorario", "Horario"), 1, 0);
  capa->addWidget(Etiqueta(pagina, "LTitHoras", "Horas"), 1, 1);
  capa->addWidget(Etiqueta(pagina, "LTitComienzo", "Comienzo"), 1, 2);
  LHorario21 = Etiqueta(pagina, "LHorario21", "");
  LHorario22 = Etiqueta(pagina, "LHorario22", "");
  LnHoras1 = Etiqueta(pagina, "LnHoras1", "");
  LnHoras2 = Etiqueta(pagina, "LnHoras2", "");
  EdCom1 = Nombrado(new QLineEdit(pagina), "EdCom1");
  EdCom2 = Nombrado(new QLineEdit(pagina), "EdCom2");
  const struct {
    QLabel* nombre;
    QLabel* horas;
    QLineEdit* comienzo;
  } filas[] = {{LHorario21, LnHoras1, EdCom1}, {LHorario22, LnHoras2, EdCom2}};
  int fila = 2;
  for (const auto& f : filas) {
    capa->addWidget(f.nombre, fila, 0);
    capa->addWidget(f.horas, fila, 1);
    f.comienzo->setMaximumWidth(kAnchoEdicion);
    capa->addWidget(f.comienzo, fila++, 2);
    // textEdited is sent for typing and not for setText, so EdComChange can rewrite an edit
    // without calling itself, and MuestraPagina2 can fill both edits one by one.
    connect(f.comienzo, &QLineEdit::textEdited, this, &TFormAsistenteFundirHorarios::EdComChange);
  }
  // The loop leaves fila at 4, after using rows 2 and 3. The start then goes in row 4, the end in
  // row 5 and the note in row 6, with the stretch in row 7.
  capa->addWidget(Etiqueta(pagina, "LTitCombinado", "Horario combinado"), fila, 0);
  capa->addWidget(Etiqueta(pagina, "LTitComHor", "Comienzo"), fila, 1);
  LComHor = Etiqueta(pagina, "LComHor", "");
  capa->addWidget(LComHor, fila++, 2);
  capa->addWidget(Etiqueta(pagina, "LTitFinHor", "Final"), fila, 1);
  LFinHor = Etiqueta(pagina, "LFinHor", "");
  capa->addWidget(LFinHor, fila++, 2);
  capa->addWidget(Etiqueta(pagina, "LTexto22",
                           "Si coinciden conexiones en los dos horarios, se cambiarán los números de las del "
                           "segundo ."),
                  fila, 0, 1, 3);
  capa->setRowStretch(fila + 1, 1);
  return pagina;
}

QFrame* TFormAsistenteFundirHorarios::ConstruyePagina3() {
  auto* pagina = Nombrado(new QFrame(this), "Draw3D3");
  auto* capa = new QVBoxLayout(pagina);
  LTexto31 = Etiqueta(pagina, "LTexto31", "Combinando horarios");
  capa->addWidget(LTexto31);
  capa->addStretch(1);
  return pagina;
}

QWidget* TFormAsistenteFundirHorarios::ConstruyeBarra() {
  return BandaConBotones(*this, "Asistente para combinar horarios",
                         {{"BAnterior", "&Anterior", BAnterior, [this] { BAnteriorClick(); }},
                          {"BSiguiente", "&Siguiente", BSiguiente, [this] { BSiguienteClick(); }},
                          {"BAyuda", "A&yuda", BAyuda, [this] { BAyudaClick(); }},
                          {"BCerrar", "&Cerrar", BCerrar, [this] { BCerrarClick(); }}});
}

void TFormAsistenteFundirHorarios::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  CentraAlMostrar(*this, *evento);
}

// ---- pages ----

void TFormAsistenteFundirHorarios::MostrarPagina() {
  QFrame* const paginas[] = {Draw3D1, Draw3D2, Draw3D3};
  for (int p = 0; p < kPaginas; ++p) paginas[p]->setVisible(p + 1 == pagina_);
  // Page 2 is filled anew on each visit, so going back to page 1 and forward again drops typed
  // starts and takes up newly chosen files.
  if (pagina_ == 2) MuestraPagina2();
  if (pagina_ == 3) Combina();
}

void TFormAsistenteFundirHorarios::BSiguienteClick() {
  if (pagina_ >= kPaginas) return;
  // Starts are checked only on the way forward; BAnteriorClick lets an invalid text pass, as the
  // next visit to page 2 overwrites it.
  if (pagina_ == 2 && !ComienzosValidos()) return;
  ++pagina_;
  MostrarPagina();
}

void TFormAsistenteFundirHorarios::BAyudaClick() { MuestraAyudaDe(this); }

void TFormAsistenteFundirHorarios::BAnteriorClick() {
  if (pagina_ <= 1) return;
  --pagina_;
  MostrarPagina();
}

void TFormAsistenteFundirHorarios::BHorario1Click(QPushButton* emisor) {
  PeticionArchivo peticion;
  peticion.titulo = QString::fromUtf8("Seleccionar archivo");
  peticion.filtro = QString::fromUtf8("Archivos Palvex (*.dat)");
  peticion.extension = QStringLiteral("dat");
  peticion.carpeta = QFile::decodeName(platform::pathFromCp1252(TextoCampo(gCarpetaDatos)).c_str());
  const QString ruta = EligeArchivo(this, peticion);
  // Cancelling keeps the earlier choice. Later pages take the path from the label set next, so its
  // text must remain the bare path.
  if (ruta.isEmpty()) return;
  (emisor == BHorario2 ? LHorario12 : LHorario11)->setText(ruta);
}

void TFormAsistenteFundirHorarios::MuestraPagina2() {
  LHorario21->setText(SoloNombre(LHorario11->text()));
  LHorario22->setText(SoloNombre(LHorario12->text()));
  // Everything is cleared first, so a header that fails leaves no numbers from an earlier visit.
  // cabecerasLeidas_ then counts the headers read: 0, 1 or 2.
  cabecerasLeidas_ = comienzo1_ = comienzo2_ = horas1_ = horas2_ = 0;
  if (!LeerCabecera(LHorario11->text())) {
    Termina(0);
    return;
  }
  // LeerCabecera leaves its result in horas_, which the second call overwrites, so it is copied at
  // once.
  horas1_ = horas_;
  comienzo1_ = 1;
  cabecerasLeidas_ = 1;
  if (!LeerCabecera(LHorario12->text())) {
    Termina(0);
    return;
  }
  horas2_ = horas_;
  // The second timetable is proposed right after the first: with 6 hours in the first, they start
  // at 1 and 7.
  comienzo2_ = horas1_ + 1;
  cabecerasLeidas_ = 2;
  LnHoras1->setText(QString::number(horas1_));
  LnHoras2->setText(QString::number(horas2_));
  EdCom1->setText(QString::number(comienzo1_));
  EdCom2->setText(QString::number(comienzo2_));
  MuestraDia();
}

void TFormAsistenteFundirHorarios::MuestraDia() {
  // Uses the two starts and the two hour counts as they stand, so callers must set all four
  // before; it runs again after every edit to keep the shown first and last hour in step.
  dia_ = DiaDeFusion(comienzo1_, horas1_, comienzo2_, horas2_);
  LComHor->setText(QString::number(dia_.primera));
  LFinHor->setText(QString::number(dia_.ultima));
}

// A whole number from 1 to the merged day's last hour is the new start; 0
// or less puts the start back; any other text, a larger number among it
// (the planner may be typing), changes nothing until "Siguiente" refuses it.
void TFormAsistenteFundirHorarios::EdComChange() {
  const struct {
    QLineEdit* edicion;
    int* comienzo;
  } campos[] = {{EdCom1, &comienzo1_}, {EdCom2, &comienzo2_}};
  for (const auto& c : campos) {
    bool numero = false;
    const int valor = c.edicion->text().trimmed().toInt(&numero);
    // toInt gives 0 for text it cannot read, so numero is needed to tell a typed 0, which restores
    // the last accepted start, from an empty edit, which is left alone.
    if (const std::optional<int> comienzo = ComienzoValido(c.edicion->text()))
      *c.comienzo = *comienzo;
    else if (numero && valor <= 0)
      c.edicion->setText(QString::number(*c.comienzo));
  }
  MuestraDia();
}

// What the edits show is what is merged: a start that is not an hour of the
// merged day stops the wizard on page 2, with a message naming the file and
// the text, the edit focused.
bool TFormAsistenteFundirHorarios::ComienzosValidos() {
  const struct {
    QLineEdit* edicion;
    QLabel* archivo;
  } campos[] = {{EdCom1, LHorario21}, {EdCom2, LHorario22}};
  for (const auto& c : campos) {
    if (ComienzoValido(c.edicion->text())) continue;
    AvisaConRuta(ConArgumento(TextoDeUtf8("SComienzoFueraDelDia",
                                          "El comienzo de un horario debe ser una hora del día combinado, "
                                          "entre 1 y %s."),
                              std::to_string(kHorasFusionMax)),
                 c.archivo->text() + QStringLiteral(": ") + c.edicion->text());
    c.edicion->setFocus();
    c.edicion->selectAll();
    return false;
  }
  return true;
}

int TFormAsistenteFundirHorarios::LeerCabecera(const QString& ruta) {
  const std::optional<std::string> datos = LeeArchivo(ruta);
  if (!datos) {
    AvisaImposibleAbrir(ruta);
    return 0;
  }
  const std::optional<CabeceraHorario> cabecera = CabeceraDesde(*datos, kVersionMinimaCabecera);
  if (!cabecera) {
    AvisaIncompatible();
    return 0;
  }
  horas_ = cabecera->campos[kCabHorasDia];
  return 1;
}

// f is 1 or 2 and picks the slot contenidos_[f - 1]. The file is read again, not kept from page 2,
// and held to kVersionMinimaFusion instead of kVersionMinimaCabecera.
int TFormAsistenteFundirHorarios::CargarHorario(const QString& ruta, int f) {
  const std::optional<std::string> datos = LeeArchivo(ruta);
  if (!datos) {
    AvisaImposibleAbrir(ruta);
    return 0;
  }
  // A first timetable without sessions is not one to build on.
  const std::optional<CabeceraHorario> cabecera = CabeceraDesde(*datos, kVersionMinimaFusion);
  if (!cabecera || (f == 1 && cabecera->campos[kCabUltimaSesion] <= 0)) {
    AvisaIncompatible();
    return 0;
  }
  // Built apart and moved into its slot only when fully read, so a failure leaves contenidos_ as
  // it was.
  auto contenido = std::make_unique<ContenidoHorario>();
  if (const FalloLectura fallo = LeeContenidoHorario(*datos, *contenido); fallo != FalloLectura::Ninguno) {
    AvisaFalloLectura(fallo);
    return 0;
  }
  contenidos_[f - 1] = std::move(contenido);
  return 1;
}

// Both files are read and merged before anything of the open timetable
// changes.
void TFormAsistenteFundirHorarios::Combina() {
  // This runs inside the click handler, so the event loop cannot paint the page meanwhile; repaint
  // draws the label at once.
  LTexto31->repaint();
  platform::BusyCursor reloj;
  // The || stops at the first failure: the second file is then not read, and a single message has
  // been shown.
  if (!CargarHorario(LHorario11->text(), 1) || !CargarHorario(LHorario12->text(), 2)) {
    Termina(0);
    return;
  }
  auto fundido = std::make_unique<ContenidoHorario>();
  const InformeFusion informe = FundeHorarios(*contenidos_[0], *contenidos_[1], Comienzos(), *fundido);
  contenidos_ = {};
  if (informe.fallo != FalloLectura::Ninguno) {
    AvisaRechazo(informe);
    Termina(0);
    return;
  }
  comandos_archivo::AbreContenido(*fundido);
  AvisaDescartes(informe);
  Termina(1);
}

void TFormAsistenteFundirHorarios::AvisaRechazo(const InformeFusion& informe) {
  // One refusal has a text of its own; the others are told by the general message for
  // informe.fallo, which Combina has already found to be set.
  if (informe.rechazo != RechazoFusion::SinNumeroConexion) {
    AvisaFalloLectura(informe.fallo);
    return;
  }
  // The number told is gMaxConexiones - 1: were the limit 100, the planner would read 99.
  Avisa(ConArgumento(TextoDeUtf8("SConexionesSinNumero",
                                 "Las conexiones de los dos horarios no caben en los %s números de conexión: "
                                 "los horarios no se han combinado."),
                     std::to_string(gMaxConexiones - 1)),
        gTituloAtencion, platform::Icon::Error);
}

// What the merged timetable could not keep, said after it is open.
void TFormAsistenteFundirHorarios::AvisaDescartes(const InformeFusion& informe) {
  // The two warnings are independent and both can appear. The limits of six and ten are words in
  // these texts, so a change of either limit needs its text changed too.
  if (informe.cortesDescartados > 0)
    Avisa(ConArgumento(TextoDeUtf8("SCortesDescartados",
                                   "El horario combinado guarda seis cortes como máximo: se han descartado %s."),
                       std::to_string(informe.cortesDescartados)),
          gTituloAdvertencia, platform::Icon::Warning);
  if (informe.condicionesDescartadas > 0) {
    std::string nombres;
    for (const std::string& nombre : informe.sinSitioCondiciones) nombres += (nombres.empty() ? "" : ", ") + nombre;
    Avisa(ConArgumentos(TextoDeUtf8("SCondicionesDescartadas",
                                    "Cada registro guarda diez condiciones como máximo. Condiciones del segundo "
                                    "horario descartadas: %s, de %s."),
                        {std::to_string(informe.condicionesDescartadas), nombres}),
          gTituloAdvertencia, platform::Icon::Warning);
  }
}

void TFormAsistenteFundirHorarios::Termina(int tag) {
  // The property is set before accept or reject, so code that runs when the dialog closes finds
  // the outcome. Neither call stops the method in progress, so callers return right after Termina
  // or have it as their last step.
  setProperty(kPropiedadTag, tag);
  if (tag)
    accept();
  else
    reject();
}

// The caller owns the dialog, and dueno as its Qt parent would delete it too, so it must be
// released before dueno goes.
std::unique_ptr<QDialog> CreaAsistenteFundirHorarios(QWidget* dueno) {
  return std::make_unique<TFormAsistenteFundirHorarios>(dueno);
}

}  // namespace exchange
