/*
 * Asks what a clipboard copy of timetables should take and hands it over as TOpcionesClip. The
 * page name given to the constructor is looked up in a table, which yields the caption suffix and
 * two flags, individual_ and profes_. The flags decide which boxes show, and Opciones applies them
 * again so that a hidden box has no effect.
 */
#include "solutions/formselecclip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "platform/qt/texto_qt.h"
#include "platform/widgets/nombrado.h"
#include "solutions/datos/vista.h"

namespace {

// What each grid page adds to the caption, and what it offers.
struct PaginaClip {
  const char* pagina;
  const char* sufijo;
  TTipoVista vista;
};
// One row for each page that has a caption of its own. Visibility follows from the view type and
// not from the suffix: TabAula and TabAulas share the same words but count as different views.
constexpr PaginaClip kPaginasClip[] = {
    {"TabProfe", " de profesores", kVistaProfe},
    {"TabGrupo", " de grupos", kVistaGrupo},
    {"TabAula", " de horarios de aulas", kVistaAula},
    {"TabProfes", " de horarios de profesores", kVistaProfes},
    {"TabGrupos", " de horarios de grupos", kVistaGrupos},
    {"TabAulas", " de horarios de aulas", kVistaAulas},
};

// Null for a page that is not in the table. The pointer otherwise refers to the constant table and
// stays valid.
const PaginaClip* PaginaClipDe(const QString& pagina) {
  for (const PaginaClip& p : kPaginasClip)
    if (pagina == QLatin1String(p.pagina)) return &p;
  return nullptr;
}

using platform::widgets::Nombrado;

// Created without a parent; the dialog becomes the parent when the label is added to its layouts.
QLabel* EtiquetaClip(const char* nombre, const char* texto) {
  return Nombrado(new QLabel(QString::fromUtf8(texto)), nombre);
}

QCheckBox* Casilla(const char* nombre, const char* texto) {
  return Nombrado(new QCheckBox(QString::fromUtf8(texto)), nombre);
}

// toInt gives 0 when the whole text is not an integer: " 12 " gives 12, "12a" gives 0 and so does
// an empty box.
int Entero(const QLineEdit* e) { return e->text().trimmed().toInt(); }

}  // namespace

TFormSelecClip::TFormSelecClip(const QString& pagina, const QStringList& departamentos, QWidget* propietario)
    : QDialog(propietario) {
  setObjectName(QStringLiteral("FormSelecClip"));
  setWindowTitle(QStringLiteral("Selección"));
  // An unknown page is accepted: it gets no suffix and both flags stay false, which hides the
  // department, marker and identifier boxes.
  const PaginaClip* p = PaginaClipDe(pagina);
  sufijo_ = p ? QString::fromUtf8(p->sufijo) : QString();
  individual_ = p && EsVistaIndividual(p->vista);
  profes_ = p && ClaseVista(p->vista) == kVistaProfe;
  Construye();
  EdDepart->addItems(departamentos);
  // A combo box selects its first item when it is filled, so the selection is removed to start
  // with no department chosen.
  EdDepart->setCurrentIndex(-1);
  for (QWidget* w : std::initializer_list<QWidget*>{LDepart, EdDepart}) w->setVisible(profes_);
  for (QWidget* w : std::initializer_list<QWidget*>{CBMarcas, CBIdent}) w->setVisible(individual_);
  // Ticked on each page, also where the box is hidden; Opciones masks it there.
  CBMarcas->setChecked(true);
  connect(CBMarcas, &QCheckBox::clicked, this, [this] { CBMarcasClick(); });
  connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSelecClip::Construye() {
  auto* raiz = new QVBoxLayout(this);
  CBHorActual = Casilla("CBHorActual", "Solo horario actual");
  raiz->addWidget(CBHorActual);
  auto* g = new QGridLayout;
  raiz->addLayout(g);
  LDesde = EtiquetaClip("LDesde", "Desde horario nº");
  EdDesde = Nombrado(new QLineEdit, "EdDesde");
  LHasta = EtiquetaClip("LHasta", "hasta horario nº");
  EdHasta = Nombrado(new QLineEdit, "EdHasta");
  g->addWidget(LDesde, 0, 0);
  g->addWidget(EdDesde, 0, 1);
  g->addWidget(LHasta, 0, 2);
  g->addWidget(EdHasta, 0, 3);
  LabAbrev = EtiquetaClip("LabAbrev", "Solo los siguientes horarios (abreviaturas separadas por comas)");
  EdAbrevHorarios = Nombrado(new QLineEdit, "EdAbrevHorarios");
  g->addWidget(LabAbrev, 1, 0, 1, 4);
  g->addWidget(EdAbrevHorarios, 2, 0, 1, 4);
  LDepart = EtiquetaClip("LDepart", "Departamento:");
  EdDepart = Nombrado(new QComboBox, "EdDepart");
  EdDepart->setEditable(true);
  g->addWidget(LDepart, 3, 0);
  g->addWidget(EdDepart, 3, 1, 1, 3);
  CBMarcas = Casilla("CBMarcas", "Añadir marcas de principio y fin de horario (para macro AutoDoc)");
  CBIdent = Casilla("CBIdent", "Incluir identificador de cada horario");
  CBDias = Casilla("CBDias", "Poner encabezamiento de días");
  CBHoras = Casilla("CBHoras", "Poner encabezamiento de horas");
  for (QCheckBox* c : {CBMarcas, CBIdent, CBDias, CBHoras}) raiz->addWidget(c);
  LTexto = EtiquetaClip("LTexto",
                        "Se copiarán los horarios en el portapapeles de Windows. Para convertir en tabla, pegar en un "
                        "documento.        Las celdas se separan mediante tabuladores.");
  LTexto->setWordWrap(true);
  raiz->addWidget(LTexto);
  auto* botones = new QHBoxLayout;
  raiz->addLayout(botones);
  BOK = Nombrado(new QPushButton(QStringLiteral("OK")), "BOK");
  BCancelar = Nombrado(new QPushButton(QStringLiteral("Cancelar")), "BCancelar");
  BOK->setDefault(true);
  botones->addStretch(1);
  botones->addWidget(BOK);
  botones->addWidget(BCancelar);
}

void TFormSelecClip::showEvent(QShowEvent* evento) {
  // The test keeps the suffix from being added again each time the dialog is shown: "Selección"
  // becomes "Selección de grupos" once and then stays.
  if (!windowTitle().endsWith(sufijo_)) setWindowTitle(windowTitle() + sufijo_);
  QDialog::showEvent(evento);
}

void TFormSelecClip::CBMarcasClick() {
  // Works in one direction only: unticking the markers restores nothing, and the other three boxes
  // can be ticked again while the markers stay on.
  if (!CBMarcas->isChecked()) return;
  for (QCheckBox* c : {CBIdent, CBDias, CBHoras}) c->setChecked(false);
}

TOpcionesClip TFormSelecClip::Opciones() const {
  TOpcionesClip o;
  o.desde = Entero(EdDesde);
  o.hasta = Entero(EdHasta);
  o.abreviaturas = ACp1252(EdAbrevHorarios->text());
  // Off the teacher pages the box is hidden, and the department keeps its default value.
  if (profes_) o.departamento = ACp1252(EdDepart->currentText());
  o.soloActual = CBHorActual->isChecked();
  // The flag matters because the hidden box is still ticked: on TabGrupos isChecked is true, yet
  // the option comes out false.
  o.marcas = individual_ && CBMarcas->isChecked();
  o.identificador = individual_ && CBIdent->isChecked();
  o.dias = CBDias->isChecked();
  o.horas = CBHoras->isChecked();
  return o;
}
