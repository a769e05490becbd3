/*
 * Builds the guard settings dialog in code and carries the settings from AjustesGuardias to the
 * widgets and back. The constructor creates the widgets, then fills them; Ajustes reads them
 * again, and accept saves the result to the history at ruta_. An empty activity list is the stored
 * form of the default choice, and the code keeps to that in both directions. Each list item
 * carries its abbreviation and default flag as data, so nothing is read back from the label on
 * screen.
 */
#include "guardias/ajustes_guardias.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "guardias/historial/historial.h"
#include "guardias/propuestas/semana.h"
#include "guardias/propuestas/textos.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/nombrado.h"

namespace {

using platform::widgets::Nombrado;

// The cap a planner may choose: more covers a day than that is no cap.
constexpr int kMaximoDiarioMinimo = 1;
constexpr int kMaximoDiarioMaximo = 10;
// The year the day/month editors live in: not a leap year, so that every day
// on offer is one that every year has.
constexpr int kAnioSinBisiesto = 2001;
// The quotes keep "de" as literal text; unquoted, its d would be read as the day number. The
// result reads like "8 de enero".
constexpr char kFormatoDia[] = "d 'de' MMMM";
constexpr int kAltoActividades = 180;

// The item data of an activity: its abbreviation, and whether the default
// counts it as guard duty.
constexpr int kRolAbrev = Qt::UserRole;
constexpr int kRolPorDefecto = Qt::UserRole + 1;

// Texts go in and out as UTF-8 (fromStdString, toStdString), so an abbreviation read back from an
// item compares equal to the stored one.
QString Utf8(const std::string& texto) { return QString::fromStdString(texto); }

QString Etiqueta(const ActividadHorario& a) {
  // The name is added only when it says more than the abbreviation.
  return a.nombre.empty() || a.nombre == a.abrev ? Utf8(a.abrev) : Utf8(a.abrev) + QStringLiteral(" — ") + Utf8(a.nombre);
}

QDateEdit* EditorDia(QWidget* padre, const char* nombre) {
  auto* d = Nombrado(new QDateEdit(padre), nombre);
  d->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
  d->setDateRange(QDate(kAnioSinBisiesto, 1, 1), QDate(kAnioSinBisiesto, 12, 31));
  d->setDisplayFormat(QString::fromLatin1(kFormatoDia));
  d->setCalendarPopup(true);
  return d;
}

void AvisaAjustes(const std::string& texto) {
  platform::ui().messageBoxUtf8("Atención", texto, platform::Icon::Warning, platform::Buttons::Ok);
}

QDate FechaDe(const DiaDelAnio& d) { return QDate(kAnioSinBisiesto, d.mes, d.dia); }
// The year of the editors is dropped, as the settings take just month and day.
DiaDelAnio DiaDe(const QDate& f) { return {f.month(), f.day()}; }

}  // namespace

TFormAjustesGuardias::TFormAjustesGuardias(const std::string& rutaHistorial, const AjustesGuardias& ajustes,
                                           QWidget* owner)
    : QDialog(owner), ruta_(rutaHistorial) {
  setObjectName(QStringLiteral("FormAjustesGuardias"));
  setWindowTitle(QStringLiteral("Ajustes de guardias"));
  // Muestra writes to the widgets without null checks, so they must be built first.
  Construye();
  Muestra(ajustes);
}

void TFormAjustesGuardias::Construye() {
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(Nombrado(new QLabel(QStringLiteral("Actividades que son guardias:"), this), "LActividades"));
  CBPorDefecto = Nombrado(new QCheckBox(QStringLiteral("Por defecto: las que empiezan por «Guardia»"), this),
                          "CBPorDefecto");
  raiz->addWidget(CBPorDefecto);
  LActividades = Nombrado(new QListWidget(this), "LActividadesGuardia");
  LActividades->setMinimumHeight(kAltoActividades);
  for (const ActividadHorario& a : ActividadesDelHorario()) {
    auto* item = new QListWidgetItem(Etiqueta(a), LActividades);
    item->setData(kRolAbrev, Utf8(a.abrev));
    // An activity without a name is judged by its abbreviation.
    item->setData(kRolPorDefecto, EsNombreDeGuardia(a.nombre.empty() ? a.abrev : a.nombre));
    // A list item shows a check box only once it has a check state.
    item->setCheckState(Qt::Unchecked);
  }
  raiz->addWidget(LActividades, 1);

  CBLibresPresentes = Nombrado(
      new QCheckBox(QStringLiteral("Proponer profesores libres y presentes cuando no quede nadie de guardia"), this),
      "CBLibresPresentes");
  raiz->addWidget(CBLibresPresentes);

  auto* formulario = new QFormLayout;
  SEMaximoDiario = Nombrado(new QSpinBox(this), "SEMaximoDiario");
  SEMaximoDiario->setRange(kMaximoDiarioMinimo, kMaximoDiarioMaximo);
  formulario->addRow(Nombrado(new QLabel(QStringLiteral("Guardias como máximo al día por profesor:"), this), "LMaximoDiario"), SEMaximoDiario);
  DESegundo = EditorDia(this, "DESegundo");
  formulario->addRow(Nombrado(new QLabel(QStringLiteral("Primer día del 2.º trimestre:"), this), "LSegundo"), DESegundo);
  DETercero = EditorDia(this, "DETercero");
  formulario->addRow(Nombrado(new QLabel(QStringLiteral("Primer día del 3.er trimestre:"), this), "LTercero"), DETercero);
  raiz->addLayout(formulario);

  auto* botones = new QDialogButtonBox(this);
  Nombrado(botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole), "BAceptar");
  Nombrado(botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole), "BCancelar");
  raiz->addWidget(botones);

  connect(botones, &QDialogButtonBox::accepted, this, &TFormAjustesGuardias::accept);
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(CBPorDefecto, &QCheckBox::toggled, this, &TFormAjustesGuardias::PorDefectoCambiado);
}

// A stored activity the timetable no longer has (renamed, or a line
// removed) stays in the list, checked and marked, so that Aceptar keeps it
// unless the planner unchecks it.
void TFormAjustesGuardias::AnadeAusentes(const std::vector<std::string>& actividades) {
  for (const std::string& abrev : actividades) {
    bool presente = false;
    // Compares with the items added so far as well, so an abbreviation stored twice gets one
    // entry.
    for (int i = 0; i < LActividades->count() && !presente; ++i)
      presente = LActividades->item(i)->data(kRolAbrev).toString().toStdString() == abrev;
    if (presente) continue;
    auto* item = new QListWidgetItem(Utf8(abrev) + QStringLiteral(" (no está en el horario)"), LActividades);
    item->setData(kRolAbrev, Utf8(abrev));
    // Turning the default on therefore unchecks this entry.
    item->setData(kRolPorDefecto, false);
    QFont cursiva = item->font();
    cursiva.setItalic(true);
    item->setFont(cursiva);
  }
}

void TFormAjustesGuardias::Muestra(const AjustesGuardias& a) {
  // Must run before the loop, which also checks the entries added here and gives them the check
  // state they are created without.
  AnadeAusentes(a.actividades);
  for (int i = 0; i < LActividades->count(); ++i) {
    QListWidgetItem* item = LActividades->item(i);
    const bool elegida = std::count(a.actividades.begin(), a.actividades.end(),
                                    item->data(kRolAbrev).toString().toStdString()) > 0;
    item->setCheckState(elegida ? Qt::Checked : Qt::Unchecked);
  }
  CBPorDefecto->setChecked(a.actividades.empty());
  // setChecked emits toggled only on a change, and the box starts unchecked, so the direct call
  // settles the list in both cases. When the signal has already run it, the second run changes
  // nothing.
  PorDefectoCambiado(a.actividades.empty());
  CBLibresPresentes->setChecked(a.libresPresentes);
  // The spin box clamps to its range: a cap of 0 would show as 1, and Aceptar would save 1.
  SEMaximoDiario->setValue(a.maximoDiario);
  DESegundo->setDate(FechaDe(a.inicioSegundo));
  DETercero->setDate(FechaDe(a.inicioTercero));
}

// The default shows which activities it means, read-only; leaving it starts
// from those, for the planner to add or remove.
void TFormAjustesGuardias::PorDefectoCambiado(bool porDefecto) {
  LActividades->setEnabled(!porDefecto);
  if (!porDefecto) return;
  for (int i = 0; i < LActividades->count(); ++i) {
    QListWidgetItem* item = LActividades->item(i);
    // Overwrites every tick, so a selection made by hand is lost once the default is turned on.
    item->setCheckState(item->data(kRolPorDefecto).toBool() ? Qt::Checked : Qt::Unchecked);
  }
}

AjustesGuardias TFormAjustesGuardias::Ajustes() const {
  AjustesGuardias a;
  // With the default on, the list stays empty whatever the ticks show; storing the ticked entries
  // would freeze today's activities as a fixed choice.
  if (!CBPorDefecto->isChecked())
    for (int i = 0; i < LActividades->count(); ++i)
      if (const QListWidgetItem* item = LActividades->item(i); item->checkState() == Qt::Checked)
        a.actividades.push_back(item->data(kRolAbrev).toString().toStdString());
  a.libresPresentes = CBLibresPresentes->isChecked();
  a.maximoDiario = SEMaximoDiario->value();
  a.inicioSegundo = DiaDe(DESegundo->date());
  a.inicioTercero = DiaDe(DETercero->date());
  return a;
}

void TFormAjustesGuardias::accept() {
  const AjustesGuardias ajustes = Ajustes();
  // An empty list is the default: a planner who unchecked every activity
  // would get the default ones back unseen.
  if (!CBPorDefecto->isChecked() && ajustes.actividades.empty())
    return AvisaAjustes(TextoGuardias("SCobSinActividades",
                               "Marque al menos una actividad de guardia, o elija las de por defecto."));
  std::string error;
  const std::unique_ptr<guardias::HistorialGuardias> historial = guardias::HistorialGuardias::Abre(ruta_, error);
  // After this, error holds the outcome of the last call that ran, and any text in it keeps the
  // dialog open with its changes.
  if (historial) error = historial->GuardaAjustes(AjustesATexto(ajustes)).error;
  if (!error.empty()) return AvisaAjustes(error);
  // The base version closes the dialog with the accepted result; an unqualified accept() would
  // call this method again.
  QDialog::accept();
}
