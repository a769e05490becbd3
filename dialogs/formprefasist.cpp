/*
 * Builds the wizard's widgets in code, keeps the day choices consistent and turns the state of the
 * controls into an EleccionAsistente. The constructor lays out the groups and ends with
 * FormCreate, which sets the starting values. From then on each press of BAnadir passes the text
 * of EdMuestra and the current Eleccion to AnadeAsistente and shows the text it returns, so the
 * macro grows inside EdMuestra itself. The dialog writes no record: OK and Cancel only set the
 * result its opener reads.
 */
#include "dialogs/formprefasist.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/datos/asistente_pref.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/nombrado.h"

TFormPrefAsist* FormPrefAsist = nullptr;

namespace {

struct Nombre {
  const char* objeto;
  const char* texto;
};
// The position in this table is the button id in tipos_, and Eleccion passes that id on as tipo.
// Reordering the rows changes the meaning of every choice, and kTipoPorDefecto with it: 1 is now
// RBTipoX.
constexpr Nombre kTipos[] = {
    {"RBTipoZ", "Prohibición absoluta (z)"},   {"RBTipoX", "Prohibición (x)"},
    {"RBTipoP", "No usar si es posible (p)"},  {"RBTipoA", "Poner al principo del intervalo (a)"},
    {"RBTipoD", "Poner al final del intervalo (d)"}, {"RBTipoO", "Poner sesión obligatoriamente (o)"},
};
// Same order as dias_ and as marcados in EleccionAsistente: index 0 is CBLunes, 6 is CBDomingo.
constexpr Nombre kDias[] = {{"CBLunes", "Lunes"},     {"CBMartes", "Martes"}, {"CBMierc", "Miércoles"},
                            {"CBJueves", "Jueves"},   {"CBViernes", "Viernes"}, {"CBSabado", "Sábado"},
                            {"CBDomingo", "Domingo"}};
constexpr int kTipoPorDefecto = 1;

using platform::widgets::Nombrado;

QString Qt8(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

TFormPrefAsist::TFormPrefAsist(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormPrefAsist"));
  setWindowTitle(QStringLiteral("Asistente de preferencias"));
  auto* capa = new QVBoxLayout(this);
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(ConstruyeTipo());
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(ConstruyeHoras());
  derecha->addWidget(ConstruyeDias());
  arriba->addLayout(derecha);
  capa->addLayout(arriba);
  EdMuestra = Nombrado(new QPlainTextEdit(this), "EdMuestra");
  EdMuestra->setFixedHeight(EdMuestra->fontMetrics().height() * 5);
  capa->addWidget(EdMuestra);
  auto* botones = new QHBoxLayout;
  BAnadir = Nombrado(new QPushButton(Qt8("Añadir"), this), "BAnadir");
  BBorrar = Nombrado(new QPushButton(QStringLiteral("Borrar"), this), "BBorrar");
  BOK = Nombrado(new QPushButton(QStringLiteral("Aceptar"), this), "BOK");
  BCancelar = Nombrado(new QPushButton(QStringLiteral("Cancelar"), this), "BCancelar");
  for (QPushButton* b : {BAnadir, BBorrar}) botones->addWidget(b);
  botones->addStretch(1);
  for (QPushButton* b : {BOK, BCancelar}) botones->addWidget(b);
  capa->addLayout(botones);
  BOK->setDefault(true);
  connect(BAnadir, &QPushButton::clicked, this, &TFormPrefAsist::BAnadirClick);
  connect(BBorrar, &QPushButton::clicked, this, &TFormPrefAsist::BBorrarClick);
  connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
  // Must come last, since it sets widgets that the three Construye methods create.
  FormCreate();
}

QGroupBox* TFormPrefAsist::ConstruyeTipo() {
  RGTipo = Nombrado(new QGroupBox(QStringLiteral("Tipo"), this), "RGTipo");
  tipos_ = new QButtonGroup(RGTipo);
  auto* capa = new QVBoxLayout(RGTipo);
  int i = 0;
  for (const Nombre& n : kTipos) {
    auto* r = Nombrado(new QRadioButton(Qt8(n.texto), RGTipo), n.objeto);
    tipos_->addButton(r, i++);
    capa->addWidget(r);
  }
  return RGTipo;
}

QGroupBox* TFormPrefAsist::ConstruyeHoras() {
  auto* caja = Nombrado(new QGroupBox(QStringLiteral("Horas"), this), "GBHoras");
  auto* capa = new QHBoxLayout(caja);
  EdDesde = Nombrado(new QLineEdit(caja), "EdDesde");
  EdHasta = Nombrado(new QLineEdit(caja), "EdHasta");
  capa->addWidget(Nombrado(new QLabel(QStringLiteral("Desde:"), caja), "LDesde"));
  capa->addWidget(EdDesde);
  capa->addWidget(Nombrado(new QLabel(QStringLiteral("Hasta:"), caja), "LHasta"));
  capa->addWidget(EdHasta);
  return caja;
}

QGroupBox* TFormPrefAsist::ConstruyeDias() {
  auto* caja = Nombrado(new QGroupBox(Qt8("Días"), this), "GBDias");
  auto* capa = new QGridLayout(caja);
  CBTodosDias = Nombrado(new QCheckBox(Qt8("Todos los días"), caja), "CBTodosDias");
  capa->addWidget(CBTodosDias, 0, 0, 1, 2);
  // Two days to a row under CBTodosDias: d = 0 lands in row 1, column 0; d = 5 in row 3, column 1;
  // d = 6 in row 4, column 0. Row 5 is therefore free for the number of days. The lambda captures
  // d by value, so each box reports its own index.
  for (std::size_t d = 0; d < dias_.size(); ++d) {
    dias_[d] = Nombrado(new QCheckBox(Qt8(kDias[d].texto), caja), kDias[d].objeto);
    capa->addWidget(dias_[d], 1 + static_cast<int>(d) / 2, static_cast<int>(d) % 2);
    connect(dias_[d], &QCheckBox::clicked, this, [this, d] { CBLunesClick(static_cast<int>(d)); });
  }
  CBNumDias = Nombrado(new QCheckBox(Qt8("Número de días"), caja), "CBNumDias");
  EdNumDias = Nombrado(new QLineEdit(caja), "EdNumDias");
  capa->addWidget(CBNumDias, 5, 0);
  capa->addWidget(EdNumDias, 5, 1);
  // The handlers hang on clicked, which Qt emits for the user's clicks but not for setChecked.
  // They can therefore clear each other's boxes without setting off a chain of calls.
  connect(CBTodosDias, &QCheckBox::clicked, this, &TFormPrefAsist::CBTodosDiasClick);
  connect(CBNumDias, &QCheckBox::clicked, this, &TFormPrefAsist::CBNumDiasClick);
  return caja;
}

void TFormPrefAsist::FormCreate() {
  tipos_->button(kTipoPorDefecto)->setChecked(true);
  EdDesde->setText(QStringLiteral("0"));
  EdHasta->setText(QString::number(gHorasDia));
  CBTodosDias->setChecked(true);
  for (std::size_t d = 0; d < dias_.size(); ++d) {
    dias_[d]->setChecked(false);
    // All seven boxes exist whatever the timetable's length, so indexes stay fixed; the days
    // beyond it are hidden and unticked. With gNumDias = 5, CBSabado and CBDomingo disappear.
    dias_[d]->setVisible(static_cast<int>(d) < gNumDias);
  }
  CBNumDias->setChecked(false);
  EdNumDias->setText(QStringLiteral("6"));
  EdNumDias->setEnabled(false);
}

// Three ways of choosing days exclude one another: all, a list, or a number. Ticking this one
// clears the other two; unticking it changes nothing else, and with no box ticked Eleccion reports
// Lista with every mark false.
void TFormPrefAsist::CBTodosDiasClick() {
  if (!CBTodosDias->isChecked()) return;
  for (QCheckBox* d : dias_) d->setChecked(false);
  CBNumDias->setChecked(false);
  EdNumDias->setEnabled(false);
}

// Serves all seven day boxes, dia being the index in dias_. Ticking a day leaves the other days
// alone, so a list can hold several.
void TFormPrefAsist::CBLunesClick(int dia) {
  if (dia < 0 || dia >= static_cast<int>(dias_.size()) || !dias_[static_cast<std::size_t>(dia)]->isChecked()) return;
  CBTodosDias->setChecked(false);
  CBNumDias->setChecked(false);
  EdNumDias->setEnabled(false);
}

// EdNumDias can be edited only while this box is ticked, so its state is set before the early
// return, for both directions.
void TFormPrefAsist::CBNumDiasClick() {
  const bool marcado = CBNumDias->isChecked();
  EdNumDias->setEnabled(marcado);
  if (!marcado) return;
  CBTodosDias->setChecked(false);
  for (QCheckBox* d : dias_) d->setChecked(false);
}

EleccionAsistente TFormPrefAsist::Eleccion() const {
  EleccionAsistente e;
  e.tipo = tipos_->checkedId();
  // A typed double quote becomes the character U+00BD, a single byte in CP1252, so 3" reaches the
  // rules as the digit 3 followed by that byte.
  e.desde = ACp1252(EdDesde->text().trimmed().replace(QLatin1Char('"'), QChar(0xBD)));
  e.hasta = ACp1252(EdHasta->text().trimmed().replace(QLatin1Char('"'), QChar(0xBD)));
  // Filled in even when the number box is off; dias tells which of the three ways applies.
  e.numDias = ACp1252(EdNumDias->text().trimmed());
  e.dias = CBTodosDias->isChecked() ? EleccionAsistente::Dias::Todos
           : CBNumDias->isChecked() ? EleccionAsistente::Dias::Numero
                                    : EleccionAsistente::Dias::Lista;
  for (std::size_t d = 0; d < dias_.size(); ++d) e.marcados[d] = dias_[d]->isChecked();
  return e;
}

void TFormPrefAsist::BAnadirClick() {
  // The edit separates lines with \n alone while the rules get \r\n, so the pair is made here and
  // the \r is taken out again when the result is shown.
  const std::string muestra = ACp1252(EdMuestra->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
  const ResultadoAsistente r = AnadeAsistente(muestra, Eleccion());
  // On an error the message is shown and EdMuestra keeps its text, so the user can correct the
  // choices and press again.
  if (!r.error.empty()) {
    Avisa(r.error, "Asistente de preferencias", platform::Icon::Warning);
    return;
  }
  if (r.anadido) EdMuestra->setPlainText(DeCp1252(r.texto).remove(QLatin1Char('\r')));
}

void TFormPrefAsist::BBorrarClick() { EdMuestra->clear(); }
