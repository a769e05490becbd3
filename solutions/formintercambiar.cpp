/*
 * Asks for an exchange on two tab pages and turns the boxes into a TPeticionIntercambio. The
 * constructor builds both pages and connects them; the first showing runs FormActivate, which
 * opens the tables, sets the spin box ranges and fills the filters from the view it was given.
 * Each page's OK closes the dialog with its own code, which tells the caller which half of the
 * request counts. Peticion reads the live widgets, so it has to be called before the dialog is
 * freed. Texts leave in CP1252.
 */
#include "solutions/formintercambiar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "database/datamod.h"
#include "dialogs/controles.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "solutions/clave_qt.h"
#include "solutions/combo_lista.h"
#include "solutions/edicion/edicion_comun.h"

TFormIntercambiar* FormIntercambiar = nullptr;

namespace {

using TablaDatos = platform::dbase::Table TDataMod::*;

// The pointer to member says which table of DataMod feeds the box. It is resolved here, at
// construction, and without a DataMod the box gets a null table instead of an address taken
// through a null pointer.
wwDBLookupComboDlg* Caja(QWidget* padre, const char* nombre, TablaDatos tabla) {
  return Nombrado(new wwDBLookupComboDlg(padre, DataMod ? &(DataMod->*tabla) : nullptr, "ABREV"), nombre);
}

QSpinBox* Giro(QWidget* padre, const char* nombre) { return Nombrado(new QSpinBox(padre), nombre); }

QLabel* EtiquetaIntercambio(QWidget* padre, const char* texto) { return new QLabel(QString::fromUtf8(texto), padre); }

// "Día:" d "Hora:" h in one row of the grid.
void FilaDiaHora(QGridLayout* g, int fila, int columna, QSpinBox* dia, QSpinBox* hora) {
  // The labels take their parent from the grid, so the grid must already be installed on its page.
  // The group fills two rows and two columns: called with row 0 and column 3, the day goes to row
  // 0 and the hour to row 1, with labels in column 3 and boxes in column 4.
  QWidget* padre = g->parentWidget();
  g->addWidget(EtiquetaIntercambio(padre, "Día:"), fila, columna);
  g->addWidget(dia, fila, columna + 1);
  g->addWidget(EtiquetaIntercambio(padre, "Hora:"), fila + 1, columna);
  g->addWidget(hora, fila + 1, columna + 1);
}

// "&OK" and "&Cancelar" of a page, at its right.
QHBoxLayout* Botones(QWidget* pagina, std::pair<const char*, const char*> nombres, QPushButton*& ok,
                     QPushButton*& cancelar) {
  // The layout has no parent until the caller adds it to the page's grid. The two buttons go back
  // through the references because the constructor connects them later.
  auto* botones = new QHBoxLayout;
  ok = Boton(pagina, nombres.first, "&OK");
  cancelar = Boton(pagina, nombres.second, "&Cancelar");
  botones->addStretch();
  botones->addWidget(ok);
  botones->addWidget(cancelar);
  return botones;
}

std::string Texto(const wwDBLookupComboDlg* c) { return ACp1252(c->texto().trimmed()); }

// An emptied filter lets everything through, as "*" does.
std::string Filtro(const wwDBLookupComboDlg* c) {
  // Texto trims first, so a box holding only spaces also becomes "*".
  const std::string t = Texto(c);
  return t.empty() ? "*" : t;
}

}  // namespace

// PageControl must exist before the page builders run, since both use it as parent. The buttons
// are connected last because those builders create them.
TFormIntercambiar::TFormIntercambiar(QWidget* propietario, const TEntidad* array, int entidad)
    : QDialog(propietario), array_(array), entidad_(entidad) {
  setObjectName(QStringLiteral("FormIntercambiar"));
  setWindowTitle(QStringLiteral("Intercambiar"));
  auto* capa = new QVBoxLayout(this);
  PageControl = Nombrado(new QTabWidget(this), "PageControl");
  capa->addWidget(PageControl);
  PageControl->addTab(ConstruyeDiasHoras(), QString::fromUtf8("Días y horas"));
  PageControl->addTab(ConstruyeProfesores(), QStringLiteral("Profesores"));
  // Connected after both addTab calls on purpose: adding the first tab already emits
  // currentChanged, and TitulosListas would then reach the boxes of the second page while they are
  // still null.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
    if (PageControl->widget(i) == TabDiasHoras) TabDiasHorasEnter();
    else TabTextoLibreEnter();
  });
  // The result is 1 from this page and 6 from the other, while both Cancel buttons give 0 through
  // reject. A caller has to compare with the two codes; testing for QDialog::Accepted would
  // recognise this page alone.
  connect(BOKdh, &QPushButton::clicked, this, [this] { done(kBandas); });
  connect(BOKProfes, &QPushButton::clicked, this, [this] { done(kProfesores); });
  connect(BCancelardh, &QPushButton::clicked, this, &QDialog::reject);
  connect(BCancelarProfes, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TFormIntercambiar::ConstruyeDiasHoras() {
  TabDiasHoras = Nombrado(new QWidget(PageControl), "TabDiasHoras");
  auto* g = new QGridLayout(TabDiasHoras);
  EdDia1 = Giro(TabDiasHoras, "EdDia1");
  EdHora1 = Giro(TabDiasHoras, "EdHora1");
  EdDia2 = Giro(TabDiasHoras, "EdDia2");
  EdHora2 = Giro(TabDiasHoras, "EdHora2");
  FilaDiaHora(g, 0, 0, EdDia1, EdHora1);
  // Spans rows 0 and 1 in column 2, between the two day and hour groups. The page is therefore
  // five columns wide, which is why the hint and the buttons below span 5.
  g->addWidget(EtiquetaIntercambio(TabDiasHoras, "con"), 0, 2, 2, 1, Qt::AlignCenter);
  FilaDiaHora(g, 0, 3, EdDia2, EdHora2);
  auto* pista =
      EtiquetaIntercambio(TabDiasHoras, "Poner 0 en días o en horas para que el cambio afecte a toda la banda");
  pista->setWordWrap(true);
  g->addWidget(pista, 2, 0, 1, 5);
  g->addWidget(EtiquetaIntercambio(TabDiasHoras, "para:"), 3, 0);
  wwDBLookupComboDlgProfes = Caja(TabDiasHoras, "wwDBLookupComboDlgProfes", &TDataMod::TablaProfList);
  wwDBLookupComboDlgGrupos = Caja(TabDiasHoras, "wwDBLookupComboDlgGrupos", &TDataMod::TablaGrupList);
  wwDBLookupComboDlgAulas = Caja(TabDiasHoras, "wwDBLookupComboDlgAulas", &TDataMod::TablaAulaList);
  const std::pair<const char*, wwDBLookupComboDlg*> filtros[] = {
      {"Prof:", wwDBLookupComboDlgProfes}, {"Grupo:", wwDBLookupComboDlgGrupos}, {"Aula:", wwDBLookupComboDlgAulas}};
  // The filters take rows 4, 5 and 6, and the increment leaves fila at 7 for the buttons.
  int fila = 4;
  for (const auto& [texto, caja] : filtros) {
    g->addWidget(EtiquetaIntercambio(TabDiasHoras, texto), fila, 0);
    g->addWidget(caja, fila++, 1, 1, 4);
  }
  g->addLayout(Botones(TabDiasHoras, {"BOKdh", "BCancelardh"}, BOKdh, BCancelardh), fila, 0, 1, 5);
  return TabDiasHoras;
}

QWidget* TFormIntercambiar::ConstruyeProfesores() {
  TabTextoLibre = Nombrado(new QWidget(PageControl), "TabTextoLibre");
  auto* g = new QGridLayout(TabTextoLibre);
  wwDBLookupComboDlgNomAsg1 = Caja(TabTextoLibre, "wwDBLookupComboDlgNomAsg1", &TDataMod::TablaNomAsgList);
  wwDBLookupComboDlgGrupos1 = Caja(TabTextoLibre, "wwDBLookupComboDlgGrupos1", &TDataMod::TablaGrupList);
  wwDBLookupComboDlgProfes1 = Caja(TabTextoLibre, "wwDBLookupComboDlgProfes1", &TDataMod::TablaProfList);
  wwDBLookupComboDlgNomAsg2 = Caja(TabTextoLibre, "wwDBLookupComboDlgNomAsg2", &TDataMod::TablaNomAsgList);
  wwDBLookupComboDlgGrupos2 = Caja(TabTextoLibre, "wwDBLookupComboDlgGrupos2", &TDataMod::TablaGrupList);
  wwDBLookupComboDlgProfes2 = Caja(TabTextoLibre, "wwDBLookupComboDlgProfes2", &TDataMod::TablaProfList);
  const char* etiquetas[] = {"Asignatura:", "Grupo:", "de profesor:"};
  // First index: side of the exchange; second: the row, in the same order as etiquetas. The sides
  // go to columns 1 and 3, leaving column 2 for "con", so both share one set of labels.
  wwDBLookupComboDlg* const cajas[2][3] = {
      {wwDBLookupComboDlgNomAsg1, wwDBLookupComboDlgGrupos1, wwDBLookupComboDlgProfes1},
      {wwDBLookupComboDlgNomAsg2, wwDBLookupComboDlgGrupos2, wwDBLookupComboDlgProfes2}};
  for (int k = 0; k < 3; ++k) {
    g->addWidget(EtiquetaIntercambio(TabTextoLibre, etiquetas[k]), k, 0);
    g->addWidget(cajas[0][k], k, 1);
    g->addWidget(cajas[1][k], k, 3);
  }
  g->addWidget(EtiquetaIntercambio(TabTextoLibre, "con"), 0, 2, 3, 1, Qt::AlignCenter);
  g->addLayout(Botones(TabTextoLibre, {"BOKProfes", "BCancelarProfes"}, BOKProfes, BCancelarProfes), 3, 0, 1, 4);
  return TabTextoLibre;
}

void TFormIntercambiar::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Hiding and showing the dialog again must not run FormActivate a second time, as that would
  // overwrite the filters the user has typed.
  if (activado_) return;
  activado_ = true;
  FormActivate();
}

void TFormIntercambiar::FormActivate() {
  if (DataMod)
    for (TablaDatos t : {&TDataMod::TablaNomAsgList, &TDataMod::TablaProfList, &TDataMod::TablaGrupList}) {
      // The try is inside the loop so that one table failing to open does not keep the next ones
      // closed.
      try {
        if (!(DataMod->*t).active()) (DataMod->*t).open();
      } catch (const platform::dbase::Error&) {
        // A working table that cannot open leaves its boxes without a list.
      }
    }
  // The lower limit is 0 because that value stands for the whole band. With gNumDias at 5 the box
  // offers 0 to 5, which Peticion turns into -1 to 4.
  for (QSpinBox* dia : {EdDia1, EdDia2}) dia->setRange(0, gNumDias);
  for (QSpinBox* hora : {EdHora1, EdHora2}) hora->setRange(0, gHorasDia);
  const std::pair<const TEntidad*, wwDBLookupComboDlg*> filtros[] = {
      {gProfes, wwDBLookupComboDlgProfes}, {gGrupos, wwDBLookupComboDlgGrupos}, {gAulas, wwDBLookupComboDlgAulas}};
  for (const auto& [array, caja] : filtros) {
    // The view's kind is recognised by comparing array pointers. With array_ equal to gGrupos, the
    // group box gets the abbreviation of entidad_ and the teacher and room boxes get "*"; an
    // entity with an empty abbreviation gives "*" too.
    const std::string abrev = array == array_ ? edicion::Abrev(array, edicion::CapacidadDe(array), entidad_) : "";
    caja->setTexto(DeCp1252(abrev.empty() ? "*" : abrev));
  }
  TitulosListas();
}

// Looks the titles up again on each call, on activation and on each page change, and covers the
// boxes of both pages whichever one is in front.
void TFormIntercambiar::TitulosListas() {
  const QString asignaturas = ClaveQt("SListaNomAsig", "Lista de nombres de asignaturas");
  const QString grupos = ClaveQt("SListaGrup", "Lista de grupos");
  const QString profes = ClaveQt("SListaProf", "Lista de profesores");
  const std::pair<wwDBLookupComboDlg*, const QString*> titulos[] = {
      {wwDBLookupComboDlgNomAsg1, &asignaturas}, {wwDBLookupComboDlgNomAsg2, &asignaturas},
      {wwDBLookupComboDlgGrupos, &grupos},       {wwDBLookupComboDlgGrupos1, &grupos},
      {wwDBLookupComboDlgGrupos2, &grupos},      {wwDBLookupComboDlgProfes, &profes},
      {wwDBLookupComboDlgProfes1, &profes},      {wwDBLookupComboDlgProfes2, &profes}};
  for (const auto& [caja, titulo] : titulos) caja->setTitulo(*titulo);
}

void TFormIntercambiar::TabDiasHorasEnter() { TitulosListas(); }
void TFormIntercambiar::TabTextoLibreEnter() { TitulosListas(); }

// Reads both pages whichever OK was pressed, so the result code of the dialog decides which fields
// are meaningful.
TPeticionIntercambio TFormIntercambiar::Peticion() const {
  TPeticionIntercambio p;
  p.dia1 = EdDia1->value() - 1;
  p.hora1 = EdHora1->value() - 1;
  p.dia2 = EdDia2->value() - 1;
  p.hora2 = EdHora2->value() - 1;
  p.profes = Filtro(wwDBLookupComboDlgProfes);
  p.grupos = Filtro(wwDBLookupComboDlgGrupos);
  p.aulas = Filtro(wwDBLookupComboDlgAulas);
  // These six go through Texto and not Filtro: an empty box stays empty here and does not become
  // "*".
  p.asig1 = Texto(wwDBLookupComboDlgNomAsg1);
  p.grupo1 = Texto(wwDBLookupComboDlgGrupos1);
  p.profe1 = Texto(wwDBLookupComboDlgProfes1);
  p.asig2 = Texto(wwDBLookupComboDlgNomAsg2);
  p.grupo2 = Texto(wwDBLookupComboDlgGrupos2);
  p.profe2 = Texto(wwDBLookupComboDlgProfes2);
  return p;
}
