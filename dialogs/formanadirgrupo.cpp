/*
 * Builds one dialog around four private tables and the shared TablaAsigTemp, and keeps its two
 * subject lists in step with the group being typed. A change runs down one chain: template, level
 * and course, group letter, abbreviation. Its last link, MostrarAsignaturasGrupo, empties both
 * lists and refills them either from the saved group or from the template. The left list lives in
 * optativas_ and is painted from it, while the right list is the temporary table itself.
 * gGrupoAnadir and gNivCurAnadir carry the current group to the loaders, so they must be set
 * before MostrarAsignaturasGrupo runs. filaGrupos_ remembers which created group is already shown,
 * so that a repeated table event does not reload the lists.
 */
#include "dialogs/formanadirgrupo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "database/avisos.h"
#include "database/datamod.h"
#include "dialogs/grupo_plantilla.h"
#include "dialogs/media_hora.h"
#include "dialogs/plantillas.h"
#include "dialogs/textos.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "shell/config/configuracion.h"
#include "shell/traducir.h"

using platform::dbase::RecordView;
using platform::widgets::Column;
using platform::widgets::wwDBGrid;
using platform::widgets::wwDBNavigator;
using BotonNav = platform::widgets::wwDBNavigator::Button;

std::string gGrupoAnadir;
std::string gNivCurAnadir;
QPointer<TFormAnadirGrupo> FormAnadirGrupo;

namespace {

// A minimum for the grid, not a limit on the entries: PintaOptativas adds rows when optativas_ is
// longer.
constexpr int kFilasOptativas = 100;
constexpr int kAnchoAbrev = 40;
constexpr int kAnchoNombre = 180;
// The BLOQUE value that sends a template subject to the right list; a subject with any other value
// goes to the left one.
constexpr const char* kComun = "C";

// The slots handed out since the dialog last opened.
grupo_plantilla::Reservas gReservas;

std::string Texto(const QLineEdit* e) { return ACp1252(e->text()); }

QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QString::fromLatin1(nombre));
  return l;
}

QLineEdit* Edicion(const char* nombre, QWidget* padre) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(QString::fromLatin1(nombre));
  return e;
}

// Ties an arrow's caption and object name to its slot, so that ConstruyeListas can create and
// connect the buttons in one loop.
struct Flecha {
  const char* texto;
  const char* nombre;
  void (TFormAnadirGrupo::*accion)();
};

constexpr Flecha kFlechas[] = {
    {">", "SBDer", &TFormAnadirGrupo::SBDerClick},
    {">>", "SBDerTodo", &TFormAnadirGrupo::SBDerTodoClick},
    {"<", "SBIzq", &TFormAnadirGrupo::SBIzqClick},
    {"<<", "SIzqTodo", &TFormAnadirGrupo::SIzqTodoClick},
};

// Held as UTF-8 because of its accented letters, so Construye decodes it with fromUtf8 and not
// with fromLatin1, as it does the object names.
const char* const kExplica =
    "1-Seleccione plantilla y Nivel/Curso      2-Escriba turno(opcional) grupo y abrev. Se mostrarán las asig "
    "optativas a la izquierda y las comunes a la derecha. Ahora puede añadir las asig. optativas. 3-Pulse crear "
    "grupo";

}  // namespace

// DataMod is dereferenced here, so it must not be null; AnadirGrupo checks that before it creates
// the dialog.
TFormAnadirGrupo::TFormAnadirGrupo(QWidget* owner) : QDialog(owner), datos_(*DataMod) {
  setObjectName(QStringLiteral("FormAnadirGrupo"));
  setWindowTitle(QStringLiteral("Añadir grupo"));
  gReservas = {};
  // The tables are created closed: the three template tables can only open once Apunta has pointed
  // the database at a template, and tablaGrup2_ opens below, after its delete hook and its data
  // source are in place.
  tablaGrup2_ = grupo_plantilla::TablaPropiaCerrada(datos_, kAliasPalvex, "grup.DBF", "N");
  nivCur_ = grupo_plantilla::TablaPropiaCerrada(datos_, kAliasPlantillas, "NivCurPl.dbf", "NIVCUR");
  asigCur_ = grupo_plantilla::TablaPropiaCerrada(datos_, kAliasPlantillas, "AsigCurPl.DBF");
  nomAsgPl_ = grupo_plantilla::TablaPropiaCerrada(datos_, kAliasPlantillas, "NomAsgpl.dbf", "ABREV");
  tablaGrup2_->events.beforeDelete = [this](Table& t) { TablaGrup2BeforeDelete(t); };
  Construye();

  for (const std::string& p : plantillas::Lista(datos_.CarpetaPrograma())) cbPlantillas->addItem(DeCp1252(p));
  const auto inicial = plantillas::Inicial(plantillas::Lista(datos_.CarpetaPrograma()), gPlantillaActual);
  datos_.TablaAsigTemp.open();
  datos_.TablaAsigTemp.setIndexName("N");
  tablaGrup2_->open();
  // The row current at opening counts as already shown, so the queued row change finds the same
  // bookmark and leaves the boxes alone. With no groups the mark is 0.
  filaGrupos_ = tablaGrup2_->isEmpty() ? 0 : tablaGrup2_->bookmark();
  if (inicial) {
    // setCurrentText does not emit textActivated, which answers only to the user, so the change
    // rule has to be called by hand.
    cbPlantillas->setCurrentText(DeCp1252(*inicial));
    cbPlantillasChange();
  }
  TraducirRejillas();
  // Leaves both lists empty at the start, also when there was no initial template and
  // cbPlantillasChange did not run.
  VaciarListas();
}

TFormAnadirGrupo::~TFormAnadirGrupo() {
  // TablaAsigTemp belongs to the data module and outlives the dialog, so a half-typed row is
  // dropped here, and the data sources let go of their tables before the members are destroyed.
  datos_.TablaAsigTemp.cancel();
  DataSourceAsigTemp.setTable(nullptr);
  DataSourceGrup2.setTable(nullptr);
}

// ---- building ----

void TFormAnadirGrupo::Construye() {
  auto* capa = new QVBoxLayout(this);
  auto* cabecera = new QGridLayout;
  cbPlantillas = new QComboBox(this);
  cbPlantillas->setObjectName(QStringLiteral("cbPlantillas"));
  wwDBLookupComboNivCur = new QComboBox(this);
  wwDBLookupComboNivCur->setObjectName(QStringLiteral("wwDBLookupComboNivCur"));
  lnivelcur = Etiqueta("lnivelcur", QStringLiteral("----"), this);
  MarcaTextoPropio(lnivelcur);
  EdTurno = Edicion("EdTurno", this);
  EdGrupo = Edicion("EdGrupo", this);
  EdAbrev = Edicion("EdAbrev", this);
  cabecera->addWidget(Etiqueta("LPlantilla", QStringLiteral("Plantilla actual:"), this), 0, 0);
  cabecera->addWidget(cbPlantillas, 0, 1);
  cabecera->addWidget(Etiqueta("LNivCur", QStringLiteral("Nivel/Curso:"), this), 0, 2);
  cabecera->addWidget(wwDBLookupComboNivCur, 0, 3);
  cabecera->addWidget(lnivelcur, 0, 4);
  cabecera->addWidget(Etiqueta("LTurno", QStringLiteral("Turno:"), this), 1, 0);
  cabecera->addWidget(EdTurno, 1, 1);
  cabecera->addWidget(Etiqueta("LGrupo", QStringLiteral("Grupo:"), this), 1, 2);
  cabecera->addWidget(EdGrupo, 1, 3);
  cabecera->addWidget(Etiqueta("LAbrev", QStringLiteral("Abreviatura:"), this), 1, 4);
  cabecera->addWidget(EdAbrev, 1, 5);
  capa->addLayout(cabecera);
  LExplica = Etiqueta("LExplica", QString::fromUtf8(kExplica), this);
  LExplica->setWordWrap(true);
  capa->addWidget(LExplica);
  capa->addWidget(ConstruyeListas(), 1);

  auto* pie = new QHBoxLayout;
  BCrearGrupo = new QPushButton(QStringLiteral("3 - Crear grupo"), this);
  BCrearGrupo->setObjectName(QStringLiteral("BCrearGrupo"));
  BSalir = new QPushButton(QStringLiteral("&Salir"), this);
  BSalir->setObjectName(QStringLiteral("BSalir"));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the
  // edits would then press one of them.
  for (QPushButton* b : {BCrearGrupo, BSalir}) b->setAutoDefault(false);
  pie->addStretch(1);
  pie->addWidget(BCrearGrupo);
  pie->addWidget(BSalir);
  capa->addLayout(pie);
  resize(1150, 620);

  // The template box reacts only to a choice by the user, but the level box reacts to each change
  // of its text, including those made by code. That is why LlenaNivCur blocks its signals while it
  // refills the box.
  connect(cbPlantillas, &QComboBox::textActivated, this, [this] { cbPlantillasChange(); });
  connect(wwDBLookupComboNivCur, &QComboBox::currentTextChanged, this, [this] { wwDBLookupComboNivCurChange(); });
  connect(EdGrupo, &QLineEdit::textChanged, this, [this] { EdGrupoChange(); });
  connect(EdAbrev, &QLineEdit::textChanged, this, [this] { EdAbrevChange(); });
  connect(BCrearGrupo, &QPushButton::clicked, this, &TFormAnadirGrupo::BCrearGrupoClick);
  connect(BSalir, &QPushButton::clicked, this, &QDialog::accept);
}

QWidget* TFormAnadirGrupo::ConstruyeListas() {
  auto* listas = new QWidget(this);
  auto* capa = new QHBoxLayout(listas);

  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(Etiqueta("LOptativas", QStringLiteral("Optativas"), listas));
  SGOptativas = new QTableWidget(kFilasOptativas, 2, listas);
  SGOptativas->setObjectName(QStringLiteral("SGOptativas"));
  SGOptativas->setColumnWidth(0, kAnchoAbrev);
  SGOptativas->setColumnWidth(1, kAnchoNombre);
  SGOptativas->horizontalHeader()->hide();
  SGOptativas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGOptativas->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGOptativas->setSelectionMode(QAbstractItemView::SingleSelection);
  izquierda->addWidget(SGOptativas);
  capa->addLayout(izquierda, 2);

  auto* flechas = new QVBoxLayout;
  flechas->addStretch(1);
  for (const Flecha& f : kFlechas) {
    auto* b = new QToolButton(listas);
    b->setObjectName(QString::fromLatin1(f.nombre));
    b->setText(QString::fromLatin1(f.texto));
    MarcaTextoPropio(b);  // a glyph
    connect(b, &QToolButton::clicked, this, f.accion);
    flechas->addWidget(b);
  }
  flechas->addStretch(1);
  capa->addLayout(flechas);

  auto* derecha = new QVBoxLayout;
  derecha->addWidget(Etiqueta("LAsignaturasGrupo", QStringLiteral("Asignaturas del grupo"), listas));
  wwDBNavigator1 = new wwDBNavigator(listas);
  wwDBNavigator1->setObjectName(QStringLiteral("wwDBNavigator1"));
  NavegadorSinTraducir(*wwDBNavigator1);
  DataSourceAsigTemp.setTable(&datos_.TablaAsigTemp);
  wwDBNavigator1->setDataSource(&DataSourceAsigTemp);
  for (BotonNav b : {BotonNav::PriorPage, BotonNav::NextPage, BotonNav::Post, BotonNav::Cancel})
    wwDBNavigator1->setButtonVisible(b, false);
  DBGridAsigGrup = new wwDBGrid(listas);
  DBGridAsigGrup->setObjectName(QStringLiteral("DBGridAsigGrup"));
  Column asig{"ASIG"};
  asig.lookupDialog = [this](Table&, const std::string& actual) {
    return EligeAbrev(this, "wwDBLookupComboDlgNomAsg", "SNombresAsig", "Nombres de asignaturas",
                      datos_.TablaNomAsgList, actual);
  };
  Column prof{"PROF"};
  prof.lookupDialog = [this](Table&, const std::string& actual) {
    return EligeAbrev(this, "wwDBLookupComboDlgProfes", "SProfesores", "Profesores", datos_.TablaProfList, actual);
  };
  // \xBD is the half sign in CP1252, the code page of the table texts, so the mask is written with
  // that byte and not as UTF-8.
  DBGridAsigGrup->setDataSource(&DataSourceAsigTemp, {asig, prof, {"NHORAS"}, {.field = "SESI", .mask = "*14[#,\xBD,.]"}});
  // A proposed line is taken or taken out, never typed over: only a new
  // row is typed.
  DBGridAsigGrup->setAutoEdit(false);
  DBGridAsigGrup->setAllowInsert(true);
  DBGridAsigGrup->setAllowDelete(true);
  new FiltroMediaHora(DBGridAsigGrup);
  derecha->addWidget(wwDBNavigator1);
  derecha->addWidget(DBGridAsigGrup);
  capa->addLayout(derecha, 3);

  auto* grupos = new QVBoxLayout;
  grupos->addWidget(Etiqueta("LGruposCreados", QStringLiteral("Grupos creados"), listas));
  wwDBNavigator2 = new wwDBNavigator(listas);
  wwDBNavigator2->setObjectName(QStringLiteral("wwDBNavigator2"));
  NavegadorSinTraducir(*wwDBNavigator2);
  DataSourceGrup2.setTable(tablaGrup2_.get());
  wwDBNavigator2->setDataSource(&DataSourceGrup2);
  wwDBNavigator2->setDeleteQuestion(TextoDialogo("SwwBorrarRegistro", "¿Borrar registro actual?"));
  // Insert is hidden because groups are created only through BCrearGrupoClick. Delete stays
  // visible and passes through TablaGrup2BeforeDelete, which takes the group's lines away as well.
  for (BotonNav b : {BotonNav::PriorPage, BotonNav::NextPage, BotonNav::Insert, BotonNav::Post, BotonNav::Cancel})
    wwDBNavigator2->setButtonVisible(b, false);
  wwDBGridGrupos = new wwDBGrid(listas);
  wwDBGridGrupos->setObjectName(QStringLiteral("wwDBGridGrupos"));
  wwDBGridGrupos->setDataSource(&DataSourceGrup2, {{"ABREV"}, {"TURNO", "T"}, {"NIVEL"}, {"CURSO"}, {"GRUPO"}});
  wwDBGridGrupos->setReadOnly(true);
  DataSourceGrup2.onDataChange = [this](Table&, int campo) {
    // A negative field number means that the change concerns the row and not one field. The
    // reaction is queued so that it runs after the table has finished the operation that raised
    // the event; with this as its context, Qt drops the call if the dialog is destroyed first.
    if (campo < 0) QMetaObject::invokeMethod(this, [this] { wwDBGridGruposRowChanged(); }, Qt::QueuedConnection);
  };
  grupos->addWidget(wwDBNavigator2);
  grupos->addWidget(wwDBGridGrupos);
  capa->addLayout(grupos, 3);
  return listas;
}

// Reads both grid pointers, so it can run only after Construye. TURNO is not in the list because
// its title is the fixed "T" given with the column.
void TFormAnadirGrupo::TraducirRejillas() {
  struct Titulo {
    // A pointer to member, resolved against this in the loop, lets the table be static and
    // constexpr although the grids belong to each dialog.
    wwDBGrid* TFormAnadirGrupo::*rejilla;
    const char* campo;
    const char* clave;
    const char* defecto;
  };
  static constexpr Titulo kTitulos[] = {
      {&TFormAnadirGrupo::DBGridAsigGrup, "ASIG", "SAsig", "Asig"},
      {&TFormAnadirGrupo::DBGridAsigGrup, "PROF", "SProf", "Prof"},
      {&TFormAnadirGrupo::DBGridAsigGrup, "NHORAS", "SNHor", "Nº~Hor"},
      {&TFormAnadirGrupo::DBGridAsigGrup, "SESI", "SSesiones", "Sesiones"},
      {&TFormAnadirGrupo::wwDBGridGrupos, "ABREV", "SAbrev", "Abrev"},
      {&TFormAnadirGrupo::wwDBGridGrupos, "NIVEL", "SNivel", "Nivel"},
      {&TFormAnadirGrupo::wwDBGridGrupos, "CURSO", "SCurso", "Curso"},
      {&TFormAnadirGrupo::wwDBGridGrupos, "GRUPO", "SGrupo", "Grupo"},
  };
  for (const Titulo& t : kTitulos) TituloRejilla(*(this->*t.rejilla), t.campo, t.clave, t.defecto);
}

// ---- the template and the level and course ----

void TFormAnadirGrupo::Apunta(const std::string& plantilla) {
  // The tables are closed before the template database is pointed at another folder and opened
  // again after it, so that none of them goes on reading the previous template.
  for (Table* t : {nivCur_.get(), asigCur_.get(), nomAsgPl_.get()}) t->close();
  datos_.ApuntaPlantilla(plantillas::Carpeta(datos_.CarpetaPrograma()) / platform::pathFromCp1252(plantilla));
  for (Table* t : {nivCur_.get(), asigCur_.get(), nomAsgPl_.get()}) {
    // Each table has its own try, so one that cannot be opened is reported and the others still
    // open. The failed one stays closed, which is why the readers of these tables ask active()
    // first.
    try {
      t->open();
    } catch (const platform::dbase::Error& e) {
      database::AvisaError(e.what());
    }
  }
}

void TFormAnadirGrupo::cbPlantillasChange() {
  const QString texto = cbPlantillas->currentText();
  if (cbPlantillas->findText(texto) < 0) return;
  // The order matters: LlenaNivCur reads nivCur_, which Apunta has just reopened. Its change chain
  // may already propose subjects for the abbreviation in the box, and VaciarListas then clears
  // them, so the lists stay empty until the level, the letter or the abbreviation changes again.
  Apunta(ACp1252(texto));
  LlenaNivCur();
  VaciarListas();
}

void TFormAnadirGrupo::LlenaNivCur() {
  // Without the blocker, clearing the box and adding its first item would each run the change rule
  // and rebuild the lists from a half-filled box. The rule is called once at the end instead,
  // which also covers a new template whose first level has the same text as the old one.
  QSignalBlocker bloqueo(wwDBLookupComboNivCur);
  wwDBLookupComboNivCur->clear();
  if (nivCur_->active()) {
    for (int r = 0; r < nivCur_->recordCount(); ++r)
      wwDBLookupComboNivCur->addItem(DeCp1252(nivCur_->recordAt(r).asString("NIVCUR")));
  }
  // An empty template selects nothing (-1); the change rule then gets an empty key and shows
  // "----".
  wwDBLookupComboNivCur->setCurrentIndex(wwDBLookupComboNivCur->count() ? 0 : -1);
  bloqueo.unblock();
  wwDBLookupComboNivCurChange();
}

// Reads the row on which wwDBLookupComboNivCurChange left nivCur_, so the result follows that
// table's cursor and not the text of the box. A closed or empty table gives an empty string, and
// CursoActual works the same way.
std::string TFormAnadirGrupo::NivelActual() const {
  return nivCur_->active() && !nivCur_->isEmpty() ? nivCur_->record().asString("NIVEL") : std::string();
}

std::string TFormAnadirGrupo::CursoActual() const {
  return nivCur_->active() && !nivCur_->isEmpty() ? nivCur_->record().asString("CURSO") : std::string();
}

void TFormAnadirGrupo::wwDBLookupComboNivCurChange() {
  const std::string clave = ACp1252(wwDBLookupComboNivCur->currentText());
  // findKey does more than test: it moves nivCur_ to the chosen row, from which NivelActual and
  // CursoActual read afterwards. It must therefore come before the label is set and before
  // EdGrupoChange.
  const bool hay = nivCur_->active() && !clave.empty() && nivCur_->findKey(clave);
  lnivelcur->setText(hay ? DeCp1252(NivelActual() + " " + CursoActual()) : QStringLiteral("----"));
  EdGrupoChange();
}

// Setting the abbreviation runs its own change rule when the text changes.
void TFormAnadirGrupo::EdGrupoChange() {
  const QString abrev =
      DeCp1252(grupo_plantilla::Abreviatura(Texto(EdTurno), NivelActual(), CursoActual(), Texto(EdGrupo)));
  // setText with an unchanged text emits no textChanged, so the rule is called directly in that
  // case. Otherwise a new level that gives the same abbreviation would leave gNivCurAnadir and the
  // lists on the old course.
  if (EdAbrev->text() == abrev) {
    EdAbrevChange();
  } else {
    EdAbrev->setText(abrev);
  }
}

void TFormAnadirGrupo::EdAbrevChange() {
  // Both globals are set before the lists are rebuilt, because MostrarAsignaturasGrupo takes the
  // group from them and not from the boxes.
  gGrupoAnadir = Texto(EdAbrev);
  gNivCurAnadir = NivelActual() + CursoActual();
  MostrarAsignaturasGrupo();
}

// ---- the lists ----

void TFormAnadirGrupo::VaciarListas() {
  Table& derecha = datos_.TablaAsigTemp;
  // A row still being edited is cancelled first, so that it is not stored while the table is
  // emptied. The controls are disabled during the loop to keep the grid from following each
  // deletion; each pass deletes the first row until none is left, and a closed table skips the
  // loop.
  derecha.cancel();
  derecha.disableControls();
  while (derecha.active() && !derecha.isEmpty()) {
    derecha.first();
    derecha.deleteRecord();
  }
  derecha.enableControls();
  optativas_.clear();
  PintaOptativas();
}

void TFormAnadirGrupo::PintaOptativas() {
  // With 30 entries the grid has 100 rows, 70 of them blank; with 120 it has 120. Row i always
  // shows optativas_[i], and SBDerClick relies on that to turn the current row into an index.
  const int filas = std::max<int>(kFilasOptativas, static_cast<int>(optativas_.size()));
  SGOptativas->clearContents();
  SGOptativas->setRowCount(filas);
  for (std::size_t i = 0; i < optativas_.size(); ++i) {
    const int f = static_cast<int>(i);
    SGOptativas->setItem(f, 0, new QTableWidgetItem(DeCp1252(optativas_[i].abrev)));
    SGOptativas->setItem(f, 1, new QTableWidgetItem(DeCp1252(optativas_[i].nombre)));
  }
}

std::string TFormAnadirGrupo::NombrePlantilla(const std::string& abrev) const {
  // findKey moves the cursor of nomAsgPl_ even though the method is const. A closed table or an
  // unknown abbreviation gives an empty name, which SBIzqClick takes as the sign to look in the
  // planner's own names.
  return nomAsgPl_->active() && nomAsgPl_->findKey(abrev) ? nomAsgPl_->record().asString("NOMBRE") : std::string();
}

// Only extends the vector; the caller runs PintaOptativas once after its last addition.
void TFormAnadirGrupo::AnadeIzquierda(const std::string& abrev) { optativas_.push_back({abrev, NombrePlantilla(abrev)}); }

void TFormAnadirGrupo::AnadeDerecha(const std::string& asig, const std::string& nhoras, const std::string& sesi,
                                    const std::string& grup) {
  Table& t = datos_.TablaAsigTemp;
  // ID is left unset, which marks the row as a new line; CargaGrupoExistente fills it for lines
  // that already exist.
  t.append();
  t.field("N").setInteger(t.recordCount() + 1);
  t.field("ASIG").setString(asig);
  t.field("GRUP").setString(grup);
  t.field("NHORAS").setString(nhoras);
  t.field("SESI").setString(sesi);
  t.post();
}

void TFormAnadirGrupo::MostrarAsignaturasGrupo() {
  VaciarListas();
  if (gGrupoAnadir.empty()) return;
  // A separate handle on grup.DBF, so that the search does not move the cursor of tablaGrup2_ and
  // with it the selected row of the created-groups grid.
  auto grupos = grupo_plantilla::TablaPropia(datos_, kAliasPalvex, "grup.DBF", "ABREV");
  if (grupos->findKey(gGrupoAnadir)) {
    CargaGrupoExistente();
  } else {
    ProponerDesdePlantilla();
  }
  // VaciarListas has painted the left grid empty, and the loaders only extend optativas_, so it is
  // painted again here.
  PintaOptativas();
  SGOptativas->setCurrentCell(0, 0);
  datos_.TablaAsigTemp.first();
}

// The group's lines on the right, each with its ID; on the left every
// subject of the level and course it lacks.
void TFormAnadirGrupo::CargaGrupoExistente() {
  auto asig = grupo_plantilla::TablaPropia(datos_, kAliasPalvex, "asig.dbf", "");
  // Row numbers are kept instead of copies, so the sort by ASIG leaves the table untouched. The
  // sort is stable: two lines of the same subject, for example with different teachers, stay in
  // file order.
  std::vector<std::pair<std::string, int>> lineas;  // ASIG, row
  for (int r = 0; r < asig->recordCount(); ++r) {
    const RecordView v = asig->recordAt(r);
    if (v.asString("GRUP") == gGrupoAnadir) lineas.emplace_back(v.asString("ASIG"), r);
  }
  std::stable_sort(lineas.begin(), lineas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Table& t = datos_.TablaAsigTemp;
  for (const auto& [abrev, fila] : lineas) {
    t.append();
    t.field("N").setInteger(t.recordCount() + 1);
    for (const char* c : {"ID", "ASIG", "GRUP"}) t.field(c).setString(asig->recordAt(fila).asString(c));
    for (const char* c : grupo_plantilla::kCamposCopiados) t.field(c).setString(asig->recordAt(fila).asString(c));
    t.post();
  }
  // Compares with the lines just loaded. If the group has MAT and LEN and the course lists MAT,
  // LEN and ING, only ING goes to the left. BLOQUE plays no part here, so a common subject that
  // the group lacks is offered too.
  const auto tiene = [&lineas](const std::string& abrev) {
    return std::any_of(lineas.begin(), lineas.end(), [&](const auto& l) { return l.first == abrev; });
  };
  // Without the template's subjects the group's own lines are still shown on the right, and the
  // left list stays empty.
  if (!asigCur_->active()) return;
  for (int r = 0; r < asigCur_->recordCount(); ++r) {
    const RecordView v = asigCur_->recordAt(r);
    const std::string abrev = v.asString("ABREV");
    if (v.asString("NIVCUR") != gNivCurAnadir || tiene(abrev)) continue;
    AnadeIzquierda(abrev);
  }
}

void TFormAnadirGrupo::ProponerDesdePlantilla() {
  if (!asigCur_->active()) return;
  // The course is matched by the text of the level box, which LlenaNivCur filled from the NIVCUR
  // field. An empty BLOQUE is not "C", so such a subject goes to the left list.
  const std::string nivcur = ACp1252(wwDBLookupComboNivCur->currentText());
  for (int r = 0; r < asigCur_->recordCount(); ++r) {
    const RecordView v = asigCur_->recordAt(r);
    if (v.asString("NIVCUR") != nivcur) continue;
    if (v.asString("BLOQUE") == kComun) {
      AnadeDerecha(v.asString("ABREV"), v.asString("NHORAS"), v.asString("SESIONES"), Texto(EdAbrev));
    } else {
      AnadeIzquierda(v.asString("ABREV"));
    }
  }
}

// ---- the arrows ----

void TFormAnadirGrupo::SBDerClick() {
  // The grid has blank rows below the entries, so the current row can lie past the end of
  // optativas_; a click on an arrow then does nothing.
  const int fila = SGOptativas->currentRow();
  if (fila < 0 || fila >= static_cast<int>(optativas_.size()) || !asigCur_->active()) return;
  const std::string abrev = optativas_[static_cast<std::size_t>(fila)].abrev;
  if (abrev.empty()) return;
  // The selected course's hours first; another course's only when it lacks the subject.
  int elegida = -1;
  for (int r = 0; r < asigCur_->recordCount(); ++r) {
    const RecordView v = asigCur_->recordAt(r);
    if (v.asString("ABREV") != abrev) continue;
    // The first row found for the subject serves as a fallback until one of the selected course
    // replaces it and ends the search. If rows 4 and 9 hold the subject and row 9 is of the
    // selected course, elegida goes from -1 to 4 and then to 9; without row 9 it stays at 4.
    if (elegida < 0 || v.asString("NIVCUR") == gNivCurAnadir) elegida = r;
    if (v.asString("NIVCUR") == gNivCurAnadir) break;
  }
  if (elegida < 0) return;
  const RecordView v = asigCur_->recordAt(elegida);
  AnadeDerecha(abrev, v.asString("NHORAS"), v.asString("SESIONES"), std::string());
  optativas_.erase(optativas_.begin() + fila);
  PintaOptativas();
  // After the erase the next entry has moved up into this row, so repeated clicks walk down the
  // list.
  SGOptativas->setCurrentCell(fila, 0);
}

// Each entry is tried once, from the top; those the template lacks stay.
void TFormAnadirGrupo::SBDerTodoClick() {
  // The count is taken before the loop because SBDerClick shortens the vector. quedan is the
  // number of entries that stayed, and so the row of the next untried one. With A, B and C where
  // the template lacks B: A moves from row 0, B stays and quedan becomes 1, then C moves from row
  // 1.
  const std::size_t entradas = optativas_.size();
  int quedan = 0;
  for (std::size_t i = 0; i < entradas; ++i) {
    SGOptativas->setCurrentCell(quedan, 0);
    const std::size_t antes = optativas_.size();
    SBDerClick();
    if (optativas_.size() == antes) ++quedan;
  }
}

void TFormAnadirGrupo::SBIzqClick() {
  Table& t = datos_.TablaAsigTemp;
  // A row being edited has to be settled before it can be moved; if checkBrowseMode fails, the row
  // stays where it is.
  if (!t.active() || t.isEmpty() || !t.checkBrowseMode()) return;
  const std::string asig = t.record().asString("ASIG");
  if (asig.empty()) return;
  std::string nombre = NombrePlantilla(asig);
  if (nombre.empty()) {
    // A subject of an existing group or one typed by hand may be absent from the template, so its
    // name is then looked up in the planner's own table. If that fails too, the entry is added
    // with an empty name.
    auto nombres = grupo_plantilla::TablaPropia(datos_, kAliasPalvex, "Nomasg.dbf", "ABREV");
    if (nombres->findKey(asig)) nombre = nombres->record().asString("NOMBRE");
  }
  // Only the abbreviation and the name go back to the left list. Hours, sessions, teacher and ID
  // are lost with the row, and SBDerClick takes hours and sessions from the template again.
  optativas_.push_back({asig, nombre});
  t.deleteRecord();
  PintaOptativas();
}

// Each row is tried once; a row without a subject stays.
void TFormAnadirGrupo::SIzqTodoClick() {
  Table& t = datos_.TablaAsigTemp;
  if (!t.active() || !t.checkBrowseMode()) return;
  const int filas = t.recordCount();
  int quedan = 0;
  // Works like SBDerTodoClick: a moved row brings the next one to position quedan, and a row that
  // stays pushes quedan on by one. The second condition keeps goToRow within the table.
  for (int i = 0; i < filas && quedan < t.recordCount(); ++i) {
    t.goToRow(quedan);
    const int antes = t.recordCount();
    SBIzqClick();
    if (t.recordCount() == antes) ++quedan;
  }
}

// ---- the created groups ----

void TFormAnadirGrupo::wwDBGridGruposRowChanged() {
  Table& g = *tablaGrup2_;
  // Besides a closed or empty table, this turns away rows being edited and events that leave the
  // cursor on the row already shown, which would otherwise discard changes made in the lists.
  if (!g.active() || g.isEmpty() || g.state() != Table::State::Browse || g.bookmark() == filaGrupos_) return;
  filaGrupos_ = g.bookmark();
  const RecordView fila = g.record();
  gGrupoAnadir = fila.asString("ABREV");
  gNivCurAnadir = fila.asString("NIVEL") + fila.asString("CURSO");
  MostrarAsignaturasGrupo();
  EdTurno->setText(DeCp1252(fila.asString("TURNO")));
  EdGrupo->setText(DeCp1252(fila.asString("GRUPO")));
  // Must come last. Setting EdGrupo runs EdGrupoChange, which works out an abbreviation from the
  // level selected in the box, and that may differ from the stored one; this puts the row's own
  // ABREV back.
  EdAbrev->setText(DeCp1252(fila.asString("ABREV")));
}

void TFormAnadirGrupo::BCrearGrupoClick() {
  const grupo_plantilla::DatosGrupo g{Texto(EdAbrev), Texto(EdTurno), NivelActual(), CursoActual(), Texto(EdGrupo)};
  if (g.abrev.empty()) {
    AvisoDialogo("SFaltaAbrevGrupo", "Escriba la abreviatura del grupo.");
    return;
  }
  // A returned value is the message that explains the refusal; the boxes and lists then stay as
  // they are, so the user can correct them and try again.
  if (const auto falta = grupo_plantilla::CreaGrupo(datos_, g, datos_.TablaAsigTemp, gReservas)) {
    AvisoDialogo(falta->clave, falta->defecto);
    return;
  }
  // Reopening makes tablaGrup2_ read the groups anew. The bookmark is noted at once, before the
  // queued row change runs, so that this move to the last row does not reload the lists.
  tablaGrup2_->close();
  tablaGrup2_->open();
  tablaGrup2_->last();
  filaGrupos_ = tablaGrup2_->isEmpty() ? 0 : tablaGrup2_->bookmark();
}

void TFormAnadirGrupo::TablaGrup2BeforeDelete(Table& DataSet) {
  // Runs while DataSet is still on the row to be deleted, because QuitaGrupo takes the group from
  // it. Setting the mark to 0 makes the row that becomes current afterwards count as new, so its
  // lines are loaded.
  grupo_plantilla::QuitaGrupo(datos_, DataSet, gReservas);
  filaGrupos_ = 0;
}

bool AnadirGrupo(QWidget* dueno) {
  if (!DataMod || plantillas::Lista(DataMod->CarpetaPrograma()).empty()) {
    AvisoDialogo("SSinPlantillas", "No hay ninguna plantilla de currículo. Cree una en \"Configurar plantillas\".");
    return false;
  }
  auto* dialogo = new TFormAnadirGrupo(dueno);
  FormAnadirGrupo = dialogo;
  TraducirForm(dialogo);
  // exec returns only when the dialog is closed. The delete then also sets FormAnadirGrupo to
  // null, since it is a QPointer.
  dialogo->exec();
  delete dialogo;
  return true;
}
