/*
 * Lets the user browse, edit, add and delete rows of weights in a table owned by the caller, and
 * find or add the row matching a preset. The constructor builds the controls, opens the table if
 * needed, moves to the row whose weights equal gPesosGen and shows it. From then on the table's
 * current row is the shared state: navigation moves it and refreshes the controls, while a change
 * in a control puts the row into edit and writes the field. OK posts the pending edit, and any
 * other way of closing cancels it. Table errors inside the dialog go through Protegido, which
 * reports them and lets the dialog carry on.
 */
#include "generation/dialogos/formpesos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "engine/textoclave.h"
#include "generation/ajustes.h"
#include "generation/asistente_presets.h"
#include "generation/dialogos/datos_generacion.h"
#include "generation/dialogos/formgenerar.h"
#include "platform/dbase/errors.h"
#include "platform/dbase/table.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/nombrado.h"

TFormConfGenAv2* FormConfGenAv2 = nullptr;

namespace {

constexpr int kPesoMaximo = 100;
constexpr int kLineasDescripcion = 2;
constexpr char kCampoDescripcion[] = "DESCRIP";

// The five weights in the order the dialog shows them; indice is the
// weight's place in gPesosGen (gaps, prohibitions, preferences, weighting,
// alternation).
struct CampoPeso {
  int indice;
  const char* control;
  const char* etiqueta;
  const char* texto;
};
// Array order is screen order only. Alternation sits on the fourth grid row but carries index 4,
// and weighting on the fifth with index 3, so code that reaches a weight must use indice and not
// the position here.
constexpr CampoPeso kCamposDialogo[] = {
    {0, "wwDBSpinEditHuecos", "LHuecos", "Huecos:"},
    {1, "wwDBSpinEditProhib", "LProhib", "Prohibiciones:"},
    {2, "wwDBSpinEditPrefer", "LPrefer", "Preferencias:"},
    {4, "wwDBSpinEditAlter", "LAlter", "Alternancia"},
    {3, "wwDBSpinEditPonder", "LPonder", "Ponderación"},
};

// The navigator's buttons, in its order.
enum BotonFormpesos { kPrimero, kAnterior, kSiguiente, kUltimo, kInsertar, kBorrar, kNumBotones };
struct DefBoton {
  const char* nombre;
  const char* simbolo;
};
// Indexed by BotonFormpesos, as kAcciones is: a button added or moved in one must be changed in
// the enum and in both arrays, or a symbol would run another button's action.
constexpr DefBoton kBotones[kNumBotones] = {
    {"wwDBNavigator1First", "|<"}, {"wwDBNavigator1Prior", "<"},  {"wwDBNavigator1Next", ">"},
    {"wwDBNavigator1Last", ">|"},  {"wwDBNavigator1Insert", "+"}, {"wwDBNavigator1Delete", "-"},
};

// What each button does, in the navigator's order.
using Table = platform::dbase::Table;
// Declared ahead because the delete action below calls it before its definition.
bool ConfirmaBorrado();
constexpr void (*kAcciones[kNumBotones])(Table&) = {
    [](Table& t) { t.first(); },
    [](Table& t) { t.prior(); },
    [](Table& t) { t.next(); },
    [](Table& t) { t.last(); },
    [](Table& t) { t.insert(); },
    [](Table& t) {
      // The emptiness test comes first, so an empty table raises no question.
      if (!t.isEmpty() && ConfirmaBorrado()) t.deleteRecord();
    },
};

const char* Campo(int indice) { return kCamposPesos[static_cast<std::size_t>(indice)]; }

// A description is one paragraph: Enter types nothing.
class EdicionSinSaltos : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  // Covers both the main Enter key and the keypad's. Accepting the event keeps it from going on to
  // the dialog, where Enter would press the default button.
  void keyPressEvent(QKeyEvent* evento) override {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
      evento->accept();
      return;
    }
    QPlainTextEdit::keyPressEvent(evento);
  }
};

// Pasted text may carry line breaks; the field holds none.
QString SinSaltos(QString texto) {
  // Each break becomes one space, so the length stays the same; a pasted "\r\n" leaves two spaces.
  texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
  texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
  texto.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
  texto.replace(QChar::LineSeparator, QLatin1Char(' '));
  return texto;
}

using platform::widgets::Nombrado;

bool ConfirmaBorrado() {
  char texto[kLongMensaje];
  TextoClave("SwwBorrarRegistro", ACp1252(QStringLiteral("¿Borrar registro actual?")).c_str(), texto);
  return platform::ui().messageBox(gTituloAtencion, texto, platform::Icon::Question, platform::Buttons::YesNo) ==
         platform::Answer::Yes;
}

// Runs one table operation; the layer's refusal is told, never thrown on.
template <typename F>
void Protegido(F&& operacion) {
  // Only the table layer's Error is caught; other exceptions pass through. Callers that need a
  // result set it to false beforehand, so an operation that throws counts as failed. With no
  // working database installed the error is dropped without a message.
  try {
    operacion();
  } catch (const platform::dbase::Error& e) {
    if (DatosGeneracion* datos = DatosGen()) datos->AvisaError(e.what());
  }
}


// Compares the weights alone and stops at the first difference; the description plays no part.
bool MismosPesos(const platform::dbase::RecordView& fila, const std::array<int, kNumPesosGen>& pesos) {
  for (std::size_t k = 0; k < pesos.size(); ++k)
    if (fila.asInteger(kCamposPesos[k]) != pesos[k]) return false;
  return true;
}

}  // namespace

// The dialog keeps a reference, so the table must outlive it, and it leaves the table open on
// closing. The controls must exist before MuestraFila fills them. If opening fails, the table
// stays inactive: the dialog still appears, with an empty description and zeros, and its controls
// write nothing.
TFormConfGenAv2::TFormConfGenAv2(QWidget* propietario, platform::dbase::Table& tabla)
    : QDialog(propietario), tabla_(tabla) {
  FormConfGenAv2 = this;
  Construye();
  Protegido([this] {
    if (!tabla_.active()) tabla_.open();
  });
  Posiciona();
  MuestraFila();
}

void TFormConfGenAv2::Construye() {
  setObjectName("FormConfGenAv2");
  setWindowTitle(QStringLiteral("Configurar generación avanzada"));
  auto* principal = new QVBoxLayout(this);
  principal->setSizeConstraint(QLayout::SetFixedSize);  // fixed dialog border
  principal->addWidget(ConstruyeNavegador());

  principal->addWidget(Nombrado(new QLabel(QStringLiteral("Descripción:"), this), "LDescripcion"));
  Descripcion = Nombrado(new EdicionSinSaltos(this), "wwDBEditDescrip");
  Descripcion->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Tab moves to the next control instead of typing a tab into the description.
  Descripcion->setTabChangesFocus(true);
  // Two lines of text plus one line of slack: with a line spacing of 16 pixels the box is 48 high.
  Descripcion->setFixedHeight(Descripcion->fontMetrics().lineSpacing() * (kLineasDescripcion + 1));
  principal->addWidget(Descripcion);
  connect(Descripcion, &QPlainTextEdit::textChanged, this, [this] { EscribeDescripcion(); });

  auto* rejilla = new QGridLayout;
  int fila = 0;
  for (const CampoPeso& c : kCamposDialogo) {
    auto* spin = Nombrado(new QSpinBox(this), c.control);
    spin->setRange(0, kPesoMaximo);
    spin->setSingleStep(1);
    // Stored by weight index, not by grid row, so MuestraFila and EscribePeso can use the same
    // number for the control and for the column.
    pesos_[static_cast<std::size_t>(c.indice)] = spin;
    rejilla->addWidget(Nombrado(new QLabel(QString::fromUtf8(c.texto), this), c.etiqueta), fila, 0);
    rejilla->addWidget(spin, fila++, 1);
    connect(spin, &QSpinBox::valueChanged, this, [this, peso = c.indice](int valor) { EscribePeso(peso, valor); });
  }
  principal->addLayout(rejilla);

  auto* explicacion = Nombrado(new QLabel(QStringLiteral("Peso específico de las horas que incumplen las condiciones "
                                                         "Se usa para elegir la mejor de las combinaciones encontradas"),
                                          this),
                               "LExplicacion");
  explicacion->setWordWrap(true);
  principal->addWidget(explicacion);

  auto* ok = Nombrado(new QPushButton(QStringLiteral("&OK"), this), "BOK");
  principal->addWidget(ok, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, &TFormConfGenAv2::BOKClick);
}

QWidget* TFormConfGenAv2::ConstruyeNavegador() {
  auto* navegador = Nombrado(new QWidget(this), "wwDBNavigator1");
  auto* fila = new QHBoxLayout(navegador);
  fila->setContentsMargins(0, 0, 0, 0);
  for (int b = 0; b < kNumBotones; ++b) {
    auto* boton = Nombrado(new QToolButton(navegador), kBotones[b].nombre);
    boton->setText(QString::fromLatin1(kBotones[b].simbolo));
    fila->addWidget(boton);
    connect(boton, &QToolButton::clicked, this, [this, b] { Navega(b); });
  }
  fila->addStretch();
  return navegador;
}

// The first row, in table order, with the weights in use; else the first.
void TFormConfGenAv2::Posiciona() {
  if (!tabla_.active()) return;
  Protegido([this] {
    for (int fila = 0; fila < tabla_.recordCount(); ++fila) {
      // recordAt reads a row without making it current; only goToRow, on a match, moves the table.
      const platform::dbase::RecordView registro = tabla_.recordAt(fila);
      bool iguales = true;
      for (int k = 0; k < kNumPesos && iguales; ++k) iguales = registro.asInteger(Campo(k)) == gPesosGen[k];
      if (!iguales) continue;
      tabla_.goToRow(fila);
      return;
    }
    tabla_.first();
  });
}

void TFormConfGenAv2::Navega(int boton) {
  if (!tabla_.active()) return;
  platform::dbase::Table& tabla = tabla_;
  Protegido([&tabla, boton] { kAcciones[boton](tabla); });
  // Runs even when the action failed, so the controls again agree with whatever row is current.
  MuestraFila();
}

// The controls show the current row (the edit in progress, if any).
void TFormConfGenAv2::MuestraFila() {
  // Filling the controls fires the same change signals as typing. While this flag is set Edita
  // refuses, so merely showing a row neither starts an edit nor writes anything back.
  mostrando_ = true;
  // A row being inserted counts as a row to show even while the table is still empty. The spin
  // boxes clamp to 0..100: a stored 150 shows as 100, and the field keeps 150 until that control
  // is changed.
  const bool hay = tabla_.active() && (!tabla_.isEmpty() || tabla_.state() == platform::dbase::Table::State::Insert);
  Protegido([&] {
    Descripcion->setPlainText(hay ? SinSaltos(DeCp1252(tabla_.field(kCampoDescripcion).asString())) : QString());
    for (int k = 0; k < kNumPesos; ++k)
      pesos_[static_cast<std::size_t>(k)]->setValue(hay ? tabla_.field(Campo(k)).asInteger() : 0);
  });
  mostrando_ = false;
}

// A data-aware control's change starts an edit of the current row (a new row
// when the table is empty).
bool TFormConfGenAv2::Edita() {
  // Both writers call this first and give up on false, which also covers an edit that is refused
  // or throws.
  if (mostrando_ || !tabla_.active()) return false;
  bool editando = false;
  Protegido([&] { editando = tabla_.edit(); });
  return editando;
}

void TFormConfGenAv2::EscribeDescripcion() {
  if (!Edita()) return;
  // Flattened again here because pasting bypasses the key filter. The box itself keeps showing the
  // pasted breaks until the row is next shown.
  const std::string texto = ACp1252(SinSaltos(Descripcion->toPlainText()));
  Protegido([&] { tabla_.field(kCampoDescripcion).setString(texto); });
}

void TFormConfGenAv2::EscribePeso(int peso, int valor) {
  if (!Edita()) return;
  Protegido([&] { tabla_.field(Campo(peso)).setInteger(valor); });
}

void TFormConfGenAv2::BOKClick() {
  bool escrito = false;
  // An inactive table has nothing to post, so OK can still close the dialog. A post that returns
  // false or throws leaves it open with the edit pending.
  Protegido([&] { escrito = !tabla_.active() || tabla_.post(); });
  if (!escrito) return;
  accept();
}

// Closing without OK drops a change not yet posted: the row left current then
// holds what the file holds, which is what the generation dialog reads next.
void TFormConfGenAv2::done(int resultado) {
  // OK, reject and the window's close button all end here. After OK the row is already posted, so
  // only the other results cancel.
  if (resultado != QDialog::Accepted && tabla_.active()) Protegido([this] { tabla_.cancel(); });
  QDialog::done(resultado);
}

TFormConfGenAv2::~TFormConfGenAv2() {
  // Cleared only if it still points to this dialog, so destroying an older one does not unregister
  // a newer one.
  if (FormConfGenAv2 == this) FormConfGenAv2 = nullptr;
}

std::unique_ptr<TFormConfGenAv2> CreaFormConfGenAv2(QWidget* propietario) {
  DatosGeneracion* datos = DatosGen();
  if (!datos) return nullptr;
  return std::make_unique<TFormConfGenAv2>(propietario, datos->TablaConfGen());
}

void EjecutaConfGenAv2(QWidget& propietario) {
  std::unique_ptr<TFormConfGenAv2> dialogo = CreaFormConfGenAv2(&propietario);
  if (!dialogo) return;
  if (gGanchosGenerar.TraducirForm) gGanchosGenerar.TraducirForm(*dialogo);
  // The result is not looked at: what the dialog leaves behind is the table's current row and its
  // posted changes.
  dialogo->exec();
}

// Leaves the table on a row with the preset's weights and returns 1, or returns 0 when the append
// or the post is refused. A row that already has those weights is reused with its own description,
// so repeated calls add no duplicates. Errors are not caught here and reach the caller.
int BuscaOAnadePesos(platform::dbase::Table& tabla, const PresetAsistente& preset) {
  for (int fila = 0; fila < tabla.recordCount(); ++fila) {
    if (!MismosPesos(tabla.recordAt(fila), preset.pesos)) continue;
    tabla.goToRow(fila);
    return 1;
  }
  if (!tabla.append()) return 0;
  tabla.field("DESCRIP").setString(preset.descripcion);
  for (int k = 0; k < kNumPesosGen; ++k)
    tabla.field(kCamposPesos[static_cast<std::size_t>(k)]).setInteger(preset.pesos[static_cast<std::size_t>(k)]);
  return tabla.post() ? 1 : 0;
}
