/*
 * Runs the two-page wizards that exchange data with school-administration systems. One constant
 * table feeds both: each wizard filters it by its own action column, and an item's number is its
 * place in the filtered list, not in the table. The base class builds the widgets of both pages
 * and switches them by pagina_; entering page 2 calls the derived MostrarPagina2, which closes the
 * dialog or passes to EjecutaItem. There a converter may be started and waited for, while button
 * clicks change pagina_ and cancelar_ to break the wait. Page 1 must come first, since showing it
 * resets the value the wait compares.
 */
#include "exchange/asistentes.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <system_error>

#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "platform/files/files.h"
#include "platform/widgets/banda_degradada.h"
#include "platform/widgets/nombrado.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"

namespace exchange {
namespace {

constexpr int kColumnas = 2;
// Minimum size of the panel that hosts a converter's window.
constexpr int kAnchoAnfitrion = 560;
constexpr int kAltoAnfitrion = 360;
const QColor kFondo(0xD8, 0xE8, 0xF8);  // light blue

constexpr const char* kMatib[] = {"MATIB.DBF", "MATIB.MDX"};

using platform::widgets::Nombrado;

// The names are looked up without regard to case. An absent file is skipped, and the error_code
// overload keeps a failed deletion from throwing; the failure is ignored.
void BorraMatib() {
  for (const char* nombre : kMatib) {
    const std::optional<std::filesystem::path> archivo = platform::findNoCase(CarpetaPtemp() / nombre);
    std::error_code error;
    if (archivo) std::filesystem::remove(*archivo, error);
  }
}

using A = Accion;

// The school-administration systems in the order both wizards list them,
// with what each wizard does for them; A::NoOfrecido leaves a system out of
// that wizard.
struct Sistema {
  const char* titulo;
  Accion importar;
  Accion exportar;
  // Set in the rows that have a Transformador or Lumbrate action, and null in the others;
  // LanzarTransformador relies on it being set.
  const char* programa = nullptr;
};

// Moving, adding or hiding a row shifts the item numbers fixed elsewhere. Alborán is row 21
// counting from 0: import leaves out Educa and SGD, which makes it item 19, while export leaves
// out only the Organizador, which makes it 20. kItemLumbrateImportar depends on this order as
// well.
constexpr Sistema kSistemas[] = {
    {"Archivos de intercambio VelMarin", A::Cierra, A::Mensaje},
    {"Archivos de intercambio VelMarin (año 2001 y anteriores)", A::Cierra, A::Mensaje},
    {"Organizador de grupos VelMarin", A::Cierra, A::NoOfrecido},
    {"Norvel", A::Cierra, A::Mensaje},
    {"Delphos", A::Transformador, A::Transformador, "TransPalvexDelphos"},
    {"Gescen", A::Transformador, A::Transformador, "TransPalvexValencia"},
    {"IES 2000", A::Lumbrate, A::Lumbrate, "Lumbrate"},
    {"Saga", A::Transformador, A::Transformador, "TransPalvexSaga"},
    {"Sauce", A::Transformador, A::Transformador, "TransPalvexSauce"},
    {"Séneca", A::Transformador, A::Transformador, "TransPalvexSeneca"},
    {"Sice", A::Transformador, A::Transformador, "TransPalvexSice"},
    {"Rayuela", A::Transformador, A::Transformador, "TransPalvexRayuela"},
    {"DAE", A::Transformador, A::Transformador, "TransPalvexDAE"},
    {"GestIB Web", A::Transformador, A::Transformador, "TransPalvexIB"},
    {"Educa", A::NoOfrecido, A::Transformador, "TransPalvexEduca"},
    {"Yedra", A::Transformador, A::Transformador, "TransPalvexYedra"},
    {"SGD", A::NoOfrecido, A::Mensaje},
    {"Itaca", A::Transformador, A::Transformador, "TransPalvexItaca"},
    {"Pincel-Ekade", A::Transformador, A::Transformador, "TransPalvexPeKade"},
    {"Racima", A::Transformador, A::Transformador, "TransPalvexRacima"},
    {"Xade", A::Transformador, A::Transformador, "TransPalvexXadeCSV"},
    {"Alborán", A::Nada, A::Nada},
    {"Tesmiral", A::Cierra, A::Mensaje},
    {"Gescola", A::Transformador, A::Transformador, "TransPalvexGescola"},
    {"Gestión Aula", A::Transformador, A::Transformador, "TransPalvexGestAula"},
    {"SIGAD", A::Transformador, A::Transformador, "TransPalvexSIGAD"},
    {"FET (.fet)", A::ArchivoFet, A::ArchivoFet},
};

// The member pointer selects the column, so a single loop serves both wizards and the order of the
// table is kept.
std::vector<ItemAsistente> ItemsDe(Accion Sistema::*accion) {
  std::vector<ItemAsistente> items;
  for (const Sistema& s : kSistemas)
    if (s.*accion != A::NoOfrecido) items.push_back({s.titulo, s.*accion, s.programa});
  return items;
}

// Gives the first item with that action, or -1. Only the last row uses ArchivoFet, so the match is
// unique: 24 for import and 25 for export.
int ItemDe(Accion Sistema::*accion, Accion buscada) {
  const std::vector<ItemAsistente> items = ItemsDe(accion);
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (items[static_cast<std::size_t>(i)].accion == buscada) return i;
  return -1;
}

}  // namespace

int ItemFetImportar() { return ItemDe(&Sistema::importar, A::ArchivoFet); }
int ItemFetExportar() { return ItemDe(&Sistema::exportar, A::ArchivoFet); }

// Each new button is stored through the reference in its BotonAsistente, so the caller's members
// are valid once this returns. The title takes all the spare width and pushes the buttons to the
// right.
QFrame* BandaConBotones(QDialog& asistente, const char* titulo, std::initializer_list<BotonAsistente> botones) {
  QFrame* banda = Nombrado(platform::widgets::BandaDegradada(&asistente), "Draw3Dbajo");
  auto* fila = new QHBoxLayout(banda);
  fila->addWidget(Nombrado(new QLabel(QString::fromUtf8(titulo), banda), "LTitulo"), 1);
  for (const BotonAsistente& d : botones) {
    QPushButton* b = Nombrado(new QPushButton(QString::fromUtf8(d.texto), banda), d.nombre);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them.
    b->setAutoDefault(false);
    fila->addWidget(b);
    // With the dialog as context, the connection ends when the dialog is destroyed.
    QObject::connect(b, &QPushButton::clicked, &asistente, d.clic);
    d.boton = b;
  }
  return banda;
}

void CentraAlMostrar(QDialog& asistente, const QShowEvent& evento) {
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window, and must not move the dialog again.
  if (evento.spontaneous()) return;
  if (const QScreen* pantalla = asistente.screen())
    asistente.move(pantalla->availableGeometry().center() - asistente.rect().center());
}

// palette() gives a read-only reference, so a copy is changed and set back; only the Window colour
// differs.
void PintaFondoAsistente(QWidget& asistente) {
  asistente.setAutoFillBackground(true);
  QPalette paleta = asistente.palette();
  paleta.setColor(QPalette::Window, kFondo);
  asistente.setPalette(paleta);
}

// ---- construction ----

TAsistenteIntercambio::TAsistenteIntercambio(QWidget* dueno, const Textos& textos, std::vector<ItemAsistente> items)
    : QDialog(dueno), items_(std::move(items)), verbo_(textos.verbo) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  PintaFondoAsistente(*this);
  setProperty("HelpContext", textos.contextoAyuda);
  Construye(textos);
  // Must follow Construye, whose widgets it uses. pagina_ is still 1 here, so it returns before
  // reaching MostrarPagina2, which is pure virtual and must not be called from this constructor.
  MostrarPagina();
}

TAsistenteIntercambio::~TAsistenteIntercambio() = default;

// The widgets of both pages share one layout; MostrarPagina decides which of them are visible.
void TAsistenteIntercambio::Construye(const Textos& textos) {
  setWindowTitle(QString::fromUtf8(textos.caption));
  auto* capa = new QVBoxLayout(this);
  LTexto11 = Nombrado(new QLabel(QString::fromUtf8(textos.texto), this), "LTexto11");
  LTexto11->setWordWrap(true);
  capa->addWidget(LTexto11);
  capa->addWidget(ConstruyeGrupo(textos), 1);
  PanelTransformador = Nombrado(new QWidget(this), "PanelTransformador");
  // Gives the panel a native window of its own, whose handle LanzarTransformador passes to the
  // converter.
  PanelTransformador->setAttribute(Qt::WA_NativeWindow);
  PanelTransformador->setMinimumSize(kAnchoAnfitrion, kAltoAnfitrion);
  capa->addWidget(PanelTransformador, 1);
  capa->addWidget(ConstruyeBarra(textos));
}

QGroupBox* TAsistenteIntercambio::ConstruyeGrupo(const Textos& textos) {
  RadioGroup1 =
      Nombrado(new QGroupBox(QString::fromUtf8("Seleccione su programa de gestión de centros"), this), "RadioGroup1");
  auto* rejilla = new QGridLayout(RadioGroup1);
  botones_ = new QButtonGroup(RadioGroup1);
  // Rounds up: 25 items and 26 items both need 13 rows. The columns are filled downwards, so item
  // 19 lands in row 6 of the second column.
  const int filas = (static_cast<int>(items_.size()) + kColumnas - 1) / kColumnas;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    auto* boton = Nombrado(new QRadioButton(QString::fromUtf8(items_[i].titulo), RadioGroup1),
                           ("Item" + std::to_string(i)).c_str());
    // The button's id is the item's index, which lets ItemIndex be used directly on items_.
    botones_->addButton(boton, i);
    if (i == textos.itemAlboran) {
      // Not offered: a disabled button of its own stands at its place.
      boton->hide();
      RadioButton1 = Nombrado(new QRadioButton(QString::fromUtf8(items_[i].titulo), RadioGroup1), "RadioButton1");
      RadioButton1->setEnabled(false);
      rejilla->addWidget(RadioButton1, i % filas, i / filas);
      continue;
    }
    rejilla->addWidget(boton, i % filas, i / filas);
  }
  // BSiguiente is still null when this is connected; ConstruyeBarra sets it before any item can be
  // checked.
  connect(botones_, &QButtonGroup::idToggled, this, [this] { BSiguiente->setEnabled(ItemIndex() >= 0); });
  return RadioGroup1;
}

// The entries hold references to the button members, so BandaConBotones fills in BAnterior,
// BSiguiente, BAyuda and BCerrar.
QWidget* TAsistenteIntercambio::ConstruyeBarra(const Textos& textos) {
  return BandaConBotones(*this, textos.titulo,
                         {{"BAnterior", "&Anterior", BAnterior, [this] { BAnteriorClick(); }},
                          {"BSiguiente", "&Siguiente", BSiguiente, [this] { BSiguienteClick(); }},
                          {"BAyuda", "A&yuda", BAyuda, [this] { BAyudaClick(); }},
                          {"BCerrar", textos.cerrar, BCerrar, [this] { BCerrarClick(); }}});
}

void TAsistenteIntercambio::showEvent(QShowEvent* evento) {
  // The base class goes first because QDialog positions the dialog in its own show event; centring
  // afterwards prevails.
  QDialog::showEvent(evento);
  CentraAlMostrar(*this, *evento);
}

// ---- items ----

int TAsistenteIntercambio::ItemIndex() const { return botones_->checkedId(); }

// An item without a button leaves the selection as it was, so -1 does not clear it.
void TAsistenteIntercambio::SetItemIndex(int item) {
  if (QAbstractButton* boton = botones_->button(item)) boton->setChecked(true);
}

// ---- pages ----

void TAsistenteIntercambio::MostrarPagina() {
  // Everything is hidden first, so each page only has to show its own widgets.
  for (QWidget* w : {static_cast<QWidget*>(RadioGroup1), static_cast<QWidget*>(LTexto11), PanelTransformador})
    w->hide();
  BAnterior->setVisible(pagina_ != 1);
  BSiguiente->setVisible(pagina_ != 2);
  if (pagina_ == 1) {
    RadioGroup1->show();
    LTexto11->show();
    BSiguiente->setEnabled(ItemIndex() >= 0);
    // Without this reset, an answer left by an earlier converter would end the next wait at once.
    EscribeTransformado(kTransformadoPendiente);
    return;
  }
  PanelTransformador->show();
  // May not return until the wait is over, and by then the wizard may be closed or back on page 1.
  // Code added after this call could not assume page 2.
  MostrarPagina2();
}

void TAsistenteIntercambio::BSiguienteClick() {
  if (pagina_ != 1) return;
  // Set before MostrarPagina, because both that method and the wait in EjecutaItem read it.
  pagina_ = 2;
  MostrarPagina();
}

void TAsistenteIntercambio::BAnteriorClick() {
  if (pagina_ != 2) return;
  // The converter is ended before page 1 resets its answer. The new pagina_ then makes the wait in
  // EjecutaItem stop without accepting the dialog.
  transformador_.Terminar();
  pagina_ = 1;
  MostrarPagina();
}

void TAsistenteIntercambio::BCerrarClick() { reject(); }

// Escape and a close of the window are Cerrar too: the converter ends and
// a wait on page 2 is left, never kept running behind a hidden wizard.
void TAsistenteIntercambio::reject() {
  // Runs before the dialog finishes, so the import wizard's Tag is already settled when the caller
  // gets the result.
  AlCerrar();
  transformador_.Terminar();
  // Stops the wait in EjecutaItem. It stays 1 afterwards, so another run takes a new wizard
  // object.
  cancelar_ = 1;
  QDialog::reject();
}

void TAsistenteIntercambio::BAyudaClick() { MuestraAyudaDe(this); }

// Returns true only if the program was found and started. Both failures give the same message,
// with the full path of the expected program.
bool TAsistenteIntercambio::LanzarTransformador(const ItemAsistente& item) {
  const bool lumbrate = item.accion == Accion::Lumbrate;
  const std::filesystem::path carpeta = lumbrate ? CarpetaLumbrate() : platform::programFolder();
  // Only the converters of the program folder get the temporary folder created for them.
  if (!lumbrate) CreaCarpeta(CarpetaPtemp());
  const QString nombre = QString::fromUtf8(item.programa);
  const std::optional<std::filesystem::path> programa =
      lumbrate ? BuscaPrograma(carpeta, nombre) : BuscaConversor(nombre);
  if (programa && transformador_.Lanzar(*programa, QLatin1String(verbo_), PanelTransformador->winId(), carpeta))
    return true;
  Avisa(ConArgumento(TextoDeUtf8("SNoIniciaTransformador", "No se puede iniciar el programa de conversión %s."),
                     platform::cp1252FromPath(carpeta / item.programa)),
        gTituloAtencion, platform::Icon::Error);
  return false;
}

void TAsistenteIntercambio::EjecutaItem(int item) {
  // An item out of range, such as -1 for no selection, is treated as Nada: nothing is started and
  // the wait begins.
  const ItemAsistente* elegido = item >= 0 && item < static_cast<int>(items_.size()) ? &items_[item] : nullptr;
  const Accion accion = elegido ? elegido->accion : Accion::Nada;
  if (accion == Accion::Transformador || accion == Accion::Lumbrate) {
    // Leaves the wizard open on page 2, with no wait running.
    if (!LanzarTransformador(*elegido)) return;
  }
  // Only a converter's own end, or its answer, ends the wait without Cerrar.
  const bool soloCerrar = accion != Accion::Transformador;
  // The predicate answers whether to go on waiting. For a converter that holds while the answer is
  // pending and the process runs; for the other actions only cancelar_ or a page change stops it.
  EsperaTransformado([this, soloCerrar] {
    if (cancelar_ || pagina_ != 2) return false;
    if (soloCerrar) return true;
    return LeeTransformado() == kTransformadoPendiente && transformador_.EnMarcha();
  });
  // Cerrar has already rejected the dialog, or Anterior has gone back to page 1; accepting now
  // would override that choice.
  if (cancelar_ || pagina_ != 2) return;
  // The converter may have answered and still be running.
  transformador_.Terminar();
  accept();
}

// ---- the import wizard ----

TFormAsistenteImportarDatos::TFormAsistenteImportarDatos(QWidget* dueno)
    : TAsistenteIntercambio(dueno,
                            {"Asistente para importar datos",
                             "Antes de efectuar este proceso, es necesario que exporte desde su programa de gestión.",
                             "Asistente para importar datos", "Cerrar", "exportar", 10048, 19},
                            ItemsDe(&Sistema::importar)) {
  setObjectName(QStringLiteral("FormAsistenteImportarDatos"));
  // Preselects the first system, so Siguiente is enabled from the start.
  SetItemIndex(0);
  setProperty(kPropiedadTag, 0);
}

void TFormAsistenteImportarDatos::MostrarPagina2() {
  const int item = ItemIndex();
  // Stored before any branch, so the choice is in the Tag whichever way the dialog ends; AlCerrar
  // may still replace it.
  setProperty(kPropiedadTag, item);
  // Only the first item keeps MATIB files already in the temporary folder.
  if (item != 0) BorraMatib();
  if (item >= 0 && (Items()[item].accion == Accion::Cierra || Items()[item].accion == Accion::ArchivoFet)) {
    accept();
    return;
  }
  EjecutaItem(item);
}

// The Tag holds the item of the last visit to page 2, not the current selection. Closing straight
// from page 1 turns the initial 0 into -1.
void TFormAsistenteImportarDatos::AlCerrar() {
  if (property(kPropiedadTag).toInt() != kItemLumbrateImportar) setProperty(kPropiedadTag, -1);
}

// ---- the export wizard ----

TFormAsistenteExportar::TFormAsistenteExportar(QWidget* dueno)
    : TAsistenteIntercambio(dueno,
                            {"Asistente para exportar",
                             "Después de efectuar este proceso, es necesario que importe desde su programa de "
                             "gestión.",
                             "Asistente para exportar ", "&Cerrar", "importar", 10050, 20},
                            ItemsDe(&Sistema::exportar)) {
  setObjectName(QStringLiteral("FormAsistenteExportar"));
  // No item is preselected here, so Siguiente stays disabled until one is chosen.
  setProperty(kPropiedadTag, -1);
}

// Only the FET item is recorded in the Tag; after the others it is still -1.
void TFormAsistenteExportar::MostrarPagina2() {
  const int item = ItemIndex();
  if (item >= 0 && Items()[item].accion == Accion::ArchivoFet) {
    setProperty(kPropiedadTag, item);
    accept();
    return;
  }
  // Nothing is started for these systems: the user is told the process has finished and the wizard
  // closes.
  if (item >= 0 && Items()[item].accion == Accion::Mensaje) {
    Avisa(TextoDeUtf8("SProcesoFin", "Proceso terminado"), gTituloInformacion, platform::Icon::Information);
    accept();
    return;
  }
  EjecutaItem(item);
}

}  // namespace exchange

// A QPointer becomes null by itself when its dialog is destroyed, so it does not dangle.
QPointer<exchange::TFormAsistenteImportarDatos> FormAsistenteImportarDatos;
QPointer<exchange::TFormAsistenteExportar> FormAsistenteExportar;
