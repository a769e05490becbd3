/*
 * Runs the modal editor of curriculum templates: a combo picks the template and two tabbed pages
 * edit its tables through grids. Picking goes through Apunta, which points the data module at the
 * template's folder and reopens the tables, and then TabsShow, which prepares the visible page.
 * The page sets tablaActual_, on which insert, delete and renumber act, so it has to be set before
 * RenumerarPl runs. Row order lives in the field N, rewritten from 1 on entering a page, after a
 * title sort and when the course changes. Closing goes through done, and the destructor gives the
 * data module back its master link.
 */
#include "dialogs/marcoplanti.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "database/avisos.h"
#include "database/datamod.h"
#include "dialogs/formcolor.h"
#include "dialogs/media_hora.h"
#include "dialogs/muestra_color.h"
#include "dialogs/plantillas.h"
#include "dialogs/textos.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/wwdbedits.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "platform/widgets/wwsearchdialog.h"
#include "shell/config/configuracion.h"
#include "shell/traducir.h"

using platform::dbase::Bookmark;
using platform::dbase::RecordView;
using platform::widgets::Column;
using platform::widgets::wwDBEdit;
using platform::widgets::wwDBGrid;
using platform::widgets::wwDBNavigator;
using platform::widgets::wwSearchDialog;

std::function<std::optional<QString>(QWidget*, const QString&)> TMarcoPlanti::PideNombre =
    [](QWidget* padre, const QString& titulo) -> std::optional<QString> {
  bool ok = false;
  const QString nombre = QInputDialog::getText(padre, titulo, QString(), QLineEdit::Normal, QString(), &ok);
  // Cancelling gives nullopt, while accepting an empty box gives an empty string;
  // BCrearPlantillaClick stops on both.
  if (!ok) return std::nullopt;
  return nombre;
};

namespace {

constexpr int kSplitNomAsgInicial = 450;
constexpr int kSplitCursosInicial = 540;
// A saved position below this counts as none, and the page's initial position is used instead.
constexpr int kSplitMinimo = 200;
constexpr int kMaxPonderacion = 5;

std::string Mayusculas(std::string s) {
  // toupper takes unsigned char values: where char is signed, a CP1252 letter such as 0xD1 would
  // reach it as a negative number.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// A grid title of the language file, CP1252 as the grids take it.
struct TituloColumna {
  // A pointer to member, so that the static list in TraducirTitulos can name a grid without having
  // a dialog; the grid is found when it is applied to this.
  wwDBGrid* TMarcoPlanti::*rejilla;
  const char* campo;
  const char* clave;
  const char* defecto;
};

// Gives the left side the saved position and the right side what remains. With 0 saved and 450 as
// initial, a splitter 980 wide with a handle of 5 gets 450 and 525; a saved 300 is kept as it is.
void PonSplit(QSplitter* split, int guardada, int inicial) {
  const int pos = guardada < kSplitMinimo ? inicial : guardada;
  // The right side takes what the dialog grows or shrinks by.
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  // The right side gets at least 1 even when the saved position is wider than the splitter now is.
  split->setSizes({pos, std::max(1, split->width() - pos - split->handleWidth())});
}

// The weight POND is picked from a closed list, \"1\" to \"5\"; the other columns are typed
// freely.
std::vector<Column> ColumnasNomAsgPl() {
  Column pond{"POND"};
  for (int p = 1; p <= kMaxPonderacion; ++p) pond.pickList.push_back(std::to_string(p));
  pond.pickListOnly = true;
  return {{"N"}, {"ABREV"}, {"ABREV8"}, {"NOMBRE"}, pond};
}

// Writes N of the rows (bookmarks, taken before any moves) as numero gives
// it from the row's place in the list and its N before.
template <class Numero>
void PonN(platform::dbase::Table& t, const std::vector<Bookmark>& filas, Numero numero) {
  // The cursor walks through the rows below, so the controls are held off until the walk ends.
  t.disableControls();
  for (std::size_t i = 0; i < filas.size(); ++i) {
    // A row that can no longer be reached is skipped, yet it keeps its place in the count, since
    // numero gets i.
    if (!t.goToBookmark(filas[i])) continue;
    const int antes = t.record().asInteger("N");
    const int n = numero(i, antes);
    // Rows that already have the right number are not edited, so renumbering an ordered table
    // writes nothing.
    if (n == antes || !t.edit()) continue;
    t.field("N").setInteger(n);
    // With the index N active, posting a new N can move the row within the order, which is why the
    // rows are reached by bookmark and not by stepping to the next one.
    t.post();
  }
  t.enableControls();
}

}  // namespace

// Takes a reference to the global data module, so DataMod has to exist before the dialog is built
// and outlive it: the destructor still uses it.
TMarcoPlanti::TMarcoPlanti(QWidget* owner) : QDialog(owner), datos_(*DataMod) {
  setObjectName(QStringLiteral("MarcoPlanti"));
  setWindowTitle(QStringLiteral("Configuración de plantillas"));
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(ConstruyeCabecera());
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  TabNomAsg = ConstruyePaginaNomAsg();
  TabCursos = ConstruyePaginaCursos();
  PageControl->addTab(TabNomAsg, QStringLiteral("Nombres de asignaturas"));
  PageControl->addTab(TabCursos, QStringLiteral("Cursos"));
  capa->addWidget(PageControl, 1);
  auto* sinPlantilla = new QLabel(this);
  sinPlantilla->setObjectName(QStringLiteral("LSinPlantilla"));
  sinPlantilla->setText(QStringLiteral("No hay ninguna plantilla: cree una con \"Crear Plantilla\"."));
  sinPlantilla->hide();
  capa->addWidget(sinPlantilla);
  resize(1000, 600);

  // Acts on a negative field index, and ignores notices that name a field; the colour samples are
  // then read again from the current row.
  DataSourceNomAsgPl.onDataChange = [this](Table&, int campo) {
    if (campo < 0) DataSourceNomAsgPlDataChange();
  };
  // Queued, because the handler sets a filter, changes the index and posts rows, which would
  // otherwise happen inside the table's own notification.
  DatSourceNivCurPl.onDataChange = [this](Table&, int campo) {
    if (campo < 0) QMetaObject::invokeMethod(this, [this] { DatSourceNivCurPlDataChange(); }, Qt::QueuedConnection);
  };
  // Connected after both addTab calls, so that adding the first page does not run TabsShow.
  connect(PageControl, &QTabWidget::currentChanged, this, [this] { TabsShow(); });
  // The course's filter keeps its subjects, so that they can be ordered by
  // N (a master link would hold them on the NIVCUR index).
  datos_.TablaAsigCurPl.close();
  // The destructor sets this link again, together with the NIVCUR index; a change here needs its
  // counterpart there.
  datos_.TablaAsigCurPl.clearMasterLink();

  const std::vector<std::string> lista = plantillas::Lista(datos_.CarpetaPrograma());
  for (const std::string& nombre : lista) cbPlantillas->addItem(DeCp1252(nombre));
  const std::optional<std::string> inicial = plantillas::Inicial(lista, gPlantillaActual);
  if (!inicial) {
    MuestraSinPlantilla();
    return;
  }
  cbPlantillas->setCurrentText(DeCp1252(*inicial));
  // Called directly because setCurrentText does not emit textActivated. It has to come before
  // FormCreate: TabsShow prepares no page while hayPlantilla_ is false.
  Apunta(*inicial);
  FormCreate();
}

TMarcoPlanti::~TMarcoPlanti() {
  // Sizes are saved for a splitter that was placed; one whose page was never shown would overwrite
  // the saved position with a size nobody chose.
  if (splitNomAsgPuesto_) gPosSplitNomAsgPl = SplitNomAsgPl->sizes().value(0);
  if (splitCursosPuesto_) gPosSplitCursosPl = SplitCursosPl->sizes().value(0);
  for (Table* t : {&datos_.TablaAsigCurPl, &datos_.TablaNivCurPlList, &datos_.TablaNivCurPl,
                   &datos_.TablaNomAsgPlList, &datos_.TablaNomAsgPl}) {
    // Rows still being edited are dropped. By then done has already asked about those the user
    // typed into.
    t->cancel();
    t->close();
  }
  // Undoes what the constructor and FiltraCurso did to this table, so that the data module has it
  // linked to the courses again. The index goes first, as the link works on it.
  datos_.TablaAsigCurPl.clearFilter();
  datos_.TablaAsigCurPl.setIndexName("NIVCUR");
  datos_.TablaAsigCurPl.setMasterLink(datos_.TablaNivCurPl, "NIVCUR");
}

// ---- building ----

QLayout* TMarcoPlanti::ConstruyeCabecera() {
  auto* cabecera = new QHBoxLayout;
  auto* etiqueta = new QLabel(QStringLiteral("Plantilla actual:"), this);
  etiqueta->setObjectName(QStringLiteral("LPlantillaActual"));
  cbPlantillas = new QComboBox(this);
  cbPlantillas->setObjectName(QStringLiteral("cbPlantillas"));
  cbPlantillas->setMinimumWidth(220);
  BCrearPlantilla = new QPushButton(QStringLiteral("&Crear Plantilla"), this);
  BCrearPlantilla->setObjectName(QStringLiteral("BCrearPlantilla"));
  BSalir = new QPushButton(QStringLiteral("&Salir"), this);
  BSalir->setObjectName(QStringLiteral("BSalir"));
  // Buttons in a QDialog are auto-default, so without this Enter pressed in an edit could close
  // the dialog or start a new template.
  BSalir->setAutoDefault(false);
  BCrearPlantilla->setAutoDefault(false);
  cabecera->addWidget(etiqueta);
  cabecera->addWidget(cbPlantillas);
  cabecera->addWidget(BCrearPlantilla);
  cabecera->addStretch(1);
  cabecera->addWidget(BSalir);
  // textActivated comes from the user's choice alone; code that sets the combo has to call
  // cbPlantillasChange or Apunta itself.
  connect(cbPlantillas, &QComboBox::textActivated, this, [this] { cbPlantillasChange(); });
  connect(BCrearPlantilla, &QPushButton::clicked, this, &TMarcoPlanti::BCrearPlantillaClick);
  // accept leads to done, so this button asks about unposted rows like the other ways out.
  connect(BSalir, &QPushButton::clicked, this, &QDialog::accept);
  return cabecera;
}

QWidget* TMarcoPlanti::ConstruyePaginaNomAsg() {
  auto* pagina = new QWidget(this);
  pagina->setObjectName(QStringLiteral("TabNomAsg"));
  auto* capa = new QHBoxLayout(pagina);
  SplitNomAsgPl = new QSplitter(Qt::Horizontal, pagina);
  SplitNomAsgPl->setObjectName(QStringLiteral("SplitNomAsgPl"));
  DBGridNomAsgPl = new wwDBGrid(SplitNomAsgPl);
  DBGridNomAsgPl->setObjectName(QStringLiteral("DBGridNomAsgPl"));
  DataSourceNomAsgPl.setTable(&datos_.TablaNomAsgPl);
  DBGridNomAsgPl->setDataSource(&DataSourceNomAsgPl, ColumnasNomAsgPl());
  ConectaRejilla(DBGridNomAsgPl, datos_.TablaNomAsgPl);

  auto* colores = new QWidget(SplitNomAsgPl);
  auto* capaColores = new QVBoxLayout(colores);
  BColorAsig = new QPushButton(QStringLiteral("Color"), colores);
  BColorAsig->setObjectName(QStringLiteral("BColorAsig"));
  BColorAsig->setAutoDefault(false);
  ShapeMuestra = new TMuestraColor("LabelMuestra", "ShapeMuestra", colores);
  ShapeMuestraSolido = new TMuestraColor("LabelMuestraSolido", "ShapeMuestraSolido", colores);
  capaColores->addWidget(BColorAsig);
  capaColores->addWidget(ShapeMuestra);
  capaColores->addWidget(ShapeMuestraSolido);
  capaColores->addStretch(1);
  connect(BColorAsig, &QPushButton::clicked, this, &TMarcoPlanti::BColorAsigClick);
  capa->addWidget(SplitNomAsgPl);
  return pagina;
}

QWidget* TMarcoPlanti::ConstruyePaginaCursos() {
  auto* pagina = new QWidget(this);
  pagina->setObjectName(QStringLiteral("TabCursos"));
  auto* capa = new QHBoxLayout(pagina);
  SplitCursosPl = new QSplitter(Qt::Horizontal, pagina);
  SplitCursosPl->setObjectName(QStringLiteral("SplitCursosPl"));

  auto* cursos = new QWidget(SplitCursosPl);
  auto* capaCursos = new QVBoxLayout(cursos);
  DatSourceNivCurPl.setTable(&datos_.TablaNivCurPl);
  wwDBNavigatorNivCur = new wwDBNavigator(cursos);
  wwDBNavigatorNivCur->setObjectName(QStringLiteral("wwDBNavigatorNivCur"));
  NavegadorSinTraducir(*wwDBNavigatorNivCur);
  wwDBNavigatorNivCur->setDataSource(&DatSourceNivCurPl);
  wwDBNavigatorNivCur->setDeleteQuestion(TextoDialogo("SwwBorrarRegistro", "¿Borrar registro actual?"));
  auto* buscar = new QToolButton(wwDBNavigatorNivCur);
  buscar->setObjectName(QStringLiteral("wwNavButtonBuscarNivCur"));
  buscar->setText(QStringLiteral("?"));
  MarcaTextoPropio(buscar);  // a glyph, as the navigator's own buttons
  wwDBNavigatorNivCur->layout()->addWidget(buscar);
  wwSearchDialogNivCur = new wwSearchDialog(this);
  wwSearchDialogNivCur->setObjectName(QStringLiteral("wwSearchDialogNivCur"));
  wwSearchDialogNivCur->setDataSource(&DatSourceNivCurPl);
  connect(buscar, &QToolButton::clicked, this, [this] { wwSearchDialogNivCur->execute(); });

  auto* edits = new QFormLayout;
  EditNivel = new wwDBEdit(cursos);
  EditNivel->setObjectName(QStringLiteral("EditNivel"));
  EditNivel->bind(&DatSourceNivCurPl, "NIVEL");
  EditCurso = new wwDBEdit(cursos);
  EditCurso->setObjectName(QStringLiteral("EditCurso"));
  EditCurso->bind(&DatSourceNivCurPl, "CURSO");
  auto* lNivel = new QLabel(QStringLiteral("Nivel:"), cursos);
  lNivel->setObjectName(QStringLiteral("LNivel"));
  auto* lCurso = new QLabel(QStringLiteral("Curso:"), cursos);
  lCurso->setObjectName(QStringLiteral("LCurso"));
  edits->addRow(lNivel, EditNivel);
  edits->addRow(lCurso, EditCurso);
  capaCursos->addWidget(wwDBNavigatorNivCur);
  capaCursos->addLayout(edits);
  capaCursos->addStretch(1);

  DBGridAsigCurPl = new wwDBGrid(SplitCursosPl);
  DBGridAsigCurPl->setObjectName(QStringLiteral("DBGridAsigCurPl"));
  DataSourceAsigCurPl.setTable(&datos_.TablaAsigCurPl);
  Column abrev{"ABREV"};
  // The cell is filled from the template's own subject names, through EligeAsignatura.
  abrev.lookupDialog = [this](Table&, const std::string& actual) { return EligeAsignatura(actual); };
  Column nombre{"NOMBRE"};
  // The name is not read from the row: it is looked up by ABREV in nombres_, filled by
  // TabCursosEnter. An abbreviation not found there shows a blank name.
  nombre.lookup = [this](const RecordView& fila) {
    const auto it = nombres_.find(fila.asString("ABREV"));
    return it == nombres_.end() ? std::string() : it->second;
  };
  Column bloque{"BLOQUE", "Com~Opt"};
  bloque.pickList = {"C", "O"};
  bloque.pickListOnly = true;
  // The masks are CP1252 like the other grid texts, so the half sign is written as its byte 0xBD
  // and not as UTF-8.
  DBGridAsigCurPl->setDataSource(&DataSourceAsigCurPl,
                                 {{"N"}, abrev, nombre, bloque, {.field = "NHORAS", .mask = "*3[#,\xBD]"},
                                  {.field = "SESIONES", .mask = "*14[#,\xBD,.]"}});
  ConectaRejilla(DBGridAsigCurPl, datos_.TablaAsigCurPl);
  // Owned by the grid, its QObject parent, which deletes it.
  new FiltroMediaHora(DBGridAsigCurPl);
  // Lets eventFilter see the grid gaining the focus, when the course has to be posted.
  DBGridAsigCurPl->installEventFilter(this);
  capa->addWidget(SplitCursosPl);
  return pagina;
}

// What both grids share: the title sort, the new-row number, the popup and
// its keys.
void TMarcoPlanti::ConectaRejilla(wwDBGrid* rejilla, Table& tabla) {
  // The table is captured by reference; it belongs to the data module, which outlives the grid.
  rejilla->onTitleButtonClick = [this, &tabla](const std::string& campo) { DBGridPlTitleButtonClick(tabla, campo); };
  rejilla->onCalcTitleColor = [this, &tabla](const std::string& campo, QColor& color) {
    // The key joins table and field because both grids share claveOrden_ and have columns of the
    // same name, such as ABREV: the field alone would turn both titles red.
    const bool ordenada = !claveOrden_.empty() && Mayusculas(tabla.tableName() + campo) == claveOrden_;
    color = ordenada ? QColor(Qt::red) : QColor(Qt::black);
  };
  rejilla->onCellChanged = [this] { DBGridPlCellChanged(); };
  // Returning true tells the grid that the key has been dealt with. These are the keys the popup
  // menu shows, and they have to change together.
  rejilla->onKeyPress = [this](QKeyEvent* tecla) {
    if (tecla->key() == Qt::Key_Insert && tecla->modifiers() == Qt::NoModifier) {
      MInsertarClick();
      return true;
    }
    if (tecla->key() == Qt::Key_S && tecla->modifiers() == Qt::ControlModifier) {
      MSuprimirLineaClick();
      return true;
    }
    return false;
  };
  auto* menu = new QMenu(rejilla);
  QAction* insertar = menu->addAction(QStringLiteral("&Insertar línea"), this, &TMarcoPlanti::MInsertarClick);
  insertar->setObjectName(QStringLiteral("MInsertar"));
  insertar->setShortcut(QKeySequence(Qt::Key_Insert));
  QAction* suprimir = menu->addAction(QStringLiteral("&Suprimir línea"), this, &TMarcoPlanti::MSuprimirLineaClick);
  suprimir->setObjectName(QStringLiteral("MSuprimirLinea"));
  suprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  rejilla->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(rejilla, &QWidget::customContextMenuRequested, menu,
          [menu, rejilla](const QPoint& p) { menu->popup(rejilla->viewport()->mapToGlobal(p)); });
  // The grid's own insert and delete are off, so that new rows come through MInsertarClick, which
  // first makes room for them in N.
  rejilla->setAllowDelete(false);
  rejilla->setAllowInsert(false);
}

void TMarcoPlanti::FormCreate() {
  // Changing page emits currentChanged, but the names page is normally the current one already and
  // nothing is emitted; hence the direct call to TabsShow.
  PageControl->setCurrentWidget(TabNomAsg);
  TabsShow();
}

// The splitters take their places once the dialog has its size: before, a
// position would be scaled to the widgets' first guesses.
void TMarcoPlanti::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  ColocaSplits();
}

// Each splitter is placed once, when its page first shows laid out.
void TMarcoPlanti::ColocaSplits() {
  const auto coloca = [this](QSplitter* split, QWidget* pagina, bool& puesto, int guardada, int inicial) {
    // Calls made while the constructor runs stop here, since the dialog is not yet visible;
    // showEvent tries again, and TabsShow does so for the second page.
    if (puesto || !isVisible() || PageControl->currentWidget() != pagina) return;
    puesto = true;
    // Queued so that the layout has given the splitter its width before PonSplit shares it out.
    // The positions are copied into the call.
    QMetaObject::invokeMethod(this, [split, guardada, inicial] { PonSplit(split, guardada, inicial); },
                              Qt::QueuedConnection);
  };
  coloca(SplitNomAsgPl, TabNomAsg, splitNomAsgPuesto_, gPosSplitNomAsgPl, kSplitNomAsgInicial);
  coloca(SplitCursosPl, TabCursos, splitCursosPuesto_, gPosSplitCursosPl, kSplitCursosInicial);
}

// Without any template there is nothing to edit: the model tables of
// "plantillas" are no template, and are left alone.
void TMarcoPlanti::MuestraSinPlantilla() {
  hayPlantilla_ = false;
  cbPlantillas->setEnabled(false);
  PageControl->setEnabled(false);
  findChild<QLabel*>(QStringLiteral("LSinPlantilla"))->show();
}

// ---- the template ----

void TMarcoPlanti::Apunta(const std::string& nombre) {
  // The data module is pointed at the folder before the tables are opened, as they open in the
  // folder it names.
  datos_.ApuntaPlantilla(plantillas::Carpeta(datos_.CarpetaPrograma()) / platform::pathFromCp1252(nombre));
  AbreTablas();
  hayPlantilla_ = true;
  cbPlantillas->setEnabled(true);
  PageControl->setEnabled(true);
  findChild<QLabel*>(QStringLiteral("LSinPlantilla"))->hide();
}

void TMarcoPlanti::AbreTablas() {
  // The filter still holds the course chosen in the previous template.
  datos_.TablaAsigCurPl.clearFilter();
  for (Table* t : {&datos_.TablaNomAsgPl, &datos_.TablaNomAsgPlList, &datos_.TablaNivCurPl,
                   &datos_.TablaNivCurPlList, &datos_.TablaAsigCurPl}) {
    // Tried one by one, so that a table that fails is reported and the others still open. The row
    // commands test active() for this reason.
    try {
      t->open();
    } catch (const platform::dbase::Error& e) {
      database::AvisaError(e.what());
    }
  }
}

void TMarcoPlanti::cbPlantillasChange() {
  const QString texto = cbPlantillas->currentText();
  if (cbPlantillas->findText(texto) < 0) return;
  const std::string nombre = ACp1252(texto);
  Apunta(nombre);
  // Strictly less, to leave room for the closing zero that strcpy writes.
  if (nombre.size() < kLongPlantilla) std::strcpy(gPlantillaActual, nombre.c_str());
  // On the names page setCurrentWidget would emit nothing and the new template's rows would stay
  // unnumbered, so TabsShow is called. From the other page, the change of page calls it.
  if (PageControl->currentWidget() == TabNomAsg) {
    TabsShow();
  } else {
    PageControl->setCurrentWidget(TabNomAsg);
  }
}

void TMarcoPlanti::BCrearPlantillaClick() {
  const std::optional<QString> respuesta = PideNombre(this, TextoDialogo("SNombre", "Nombre"));
  if (!respuesta || respuesta->isEmpty()) return;
  const std::string nombre = ACp1252(*respuesta);
  // The name is checked before anything is created, since it becomes part of a path.
  if (const std::optional<plantillas::Motivo> motivo = plantillas::Rechazo(nombre)) {
    AvisoDialogo(motivo->clave, motivo->defecto);
    return;
  }
  if (!plantillas::Crea(datos_.CarpetaPrograma(), nombre).creada) {
    AvisoDialogo("SPlantillaNoCreada", "No se pudo crear la carpeta de la plantilla.");
    return;
  }
  // The combo may already list the name; it is then selected and not added twice.
  if (cbPlantillas->findText(*respuesta) < 0) cbPlantillas->addItem(*respuesta);
  cbPlantillas->setCurrentText(*respuesta);
  // Read before cbPlantillasChange, because Apunta sets hayPlantilla_ to true.
  const bool primera = !hayPlantilla_;
  cbPlantillasChange();
  if (primera) FormCreate();
}

// ---- tabs ----

void TMarcoPlanti::TabNomAsgEnter() {
  tablaActual_ = &datos_.TablaNomAsgPl;
  RenumerarPl();
}

void TMarcoPlanti::TabCursosEnter() {
  // Set for a moment to the names, because RenumerarPl works on tablaActual_; the subjects take
  // its place below.
  tablaActual_ = &datos_.TablaNomAsgPl;
  RenumerarPl();
  Table& lista = datos_.TablaNomAsgPlList;
  // The list is a separate table object. Flushing the names and reopening the list makes it show
  // what was edited on the other page.
  datos_.TablaNomAsgPl.flushBuffers();
  lista.close();
  lista.open();
  nombres_.clear();
  for (int fila = 0; fila < lista.recordCount(); ++fila) {
    const RecordView r = lista.recordAt(fila);
    // If an abbreviation is repeated, the last row read gives the name.
    nombres_[r.asString("ABREV")] = r.asString("NOMBRE");
  }
  tablaActual_ = &datos_.TablaAsigCurPl;
  // The filter comes before the renumbering: otherwise N would run on through the subjects of
  // every course and not start from 1 in this one.
  FiltraCurso();
  RenumerarPl();
}

void TMarcoPlanti::TabsShow() {
  ColocaSplits();
  if (!hayPlantilla_) return;
  if (PageControl->currentWidget() == TabCursos) {
    TabCursosEnter();
  } else {
    TabNomAsgEnter();
  }
  TraducirTitulos();
  // Entering a page need not move the cursor, so the colour samples are refreshed here; on the
  // courses page the call returns at once.
  DataSourceNomAsgPlDataChange();
}

void TMarcoPlanti::TraducirTitulos() {
  static constexpr TituloColumna kTitulos[] = {
      {&TMarcoPlanti::DBGridNomAsgPl, "N", "SNum", "Nº"},
      {&TMarcoPlanti::DBGridNomAsgPl, "ABREV", "SAbrev", "Abrev"},
      {&TMarcoPlanti::DBGridNomAsgPl, "ABREV8", "SAbrevLarga", "Abrev. larga"},
      {&TMarcoPlanti::DBGridNomAsgPl, "NOMBRE", "SNombre", "Nombre"},
      {&TMarcoPlanti::DBGridNomAsgPl, "POND", "SPond", "Pond."},
      {&TMarcoPlanti::DBGridAsigCurPl, "N", "SNum", "Nº"},
      {&TMarcoPlanti::DBGridAsigCurPl, "ABREV", "SAsig", "Asig"},
      {&TMarcoPlanti::DBGridAsigCurPl, "NOMBRE", "SNombre", "Nombre"},
      {&TMarcoPlanti::DBGridAsigCurPl, "NHORAS", "SNHor", "Nº~Hor"},
      {&TMarcoPlanti::DBGridAsigCurPl, "SESIONES", "SSesiones", "Sesiones"},
  };
  for (const TituloColumna& t : kTitulos) TituloRejilla(*(this->*t.rejilla), t.campo, t.clave, t.defecto);
  const QString curso = TextoDialogo("SCurso", "Curso");
  wwSearchDialogNivCur->setWindowTitle(curso);
  wwSearchDialogNivCur->setSearchField("NIVCUR", curso);
}

// ---- the course and its subjects ----

void TMarcoPlanti::FiltraCurso() {
  Table& cursos = datos_.TablaNivCurPl;
  const std::string curso = cursos.active() && !cursos.isEmpty() ? cursos.record().asString("NIVCUR") : std::string();
  // The key is copied into the filter, which therefore does not follow the cursor: FiltraCurso has
  // to run again whenever the current course changes.
  datos_.TablaAsigCurPl.setFilter([curso](const RecordView& fila) { return fila.asString("NIVCUR") == curso; });
}

void TMarcoPlanti::DatSourceNivCurPlDataChange() {
  // The call was queued, so the tables may have been closed since.
  if (!datos_.TablaNivCurPl.active() || !datos_.TablaAsigCurPl.active()) return;
  // While a course is being typed its key is not settled, so its subjects are left as they are.
  if (datos_.TablaNivCurPl.state() != Table::State::Browse) return;
  FiltraCurso();
  RenumerarPl();
}

// A course is posted, with its key built and checked, before its subjects
// are typed; the level and the course come first.
void TMarcoPlanti::DBGridAsigCurPlEnter() {
  // An empty level or course sends the focus back to its edit, so that no subject is typed under
  // an incomplete course.
  if (EditNivel->text().isEmpty()) {
    EditNivel->setFocus();
    return;
  }
  if (EditCurso->text().isEmpty()) {
    EditCurso->setFocus();
    return;
  }
  Table& cursos = datos_.TablaNivCurPl;
  if (cursos.state() == Table::State::Browse) return;
  // What the edits hold has to reach the row before it is posted; if either is refused, the course
  // stays open.
  if (!EditNivel->commit() || !EditCurso->commit()) return;
  try {
    if (cursos.post()) FiltraCurso();
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
  }
}

bool TMarcoPlanti::eventFilter(QObject* objeto, QEvent* evento) {
  // The grid still receives the event, as the filter passes it on below.
  if (objeto == DBGridAsigCurPl && evento->type() == QEvent::FocusIn) DBGridAsigCurPlEnter();
  return QDialog::eventFilter(objeto, evento);
}

std::optional<std::string> TMarcoPlanti::EligeAsignatura(const std::string& actual) {
  return EligeAbrev(this, "wwDBLookupComboDlgNomAsg", "SListaNomAsig", "Lista de nombres de asignaturas",
                    datos_.TablaNomAsgPlList, actual);
}

// ---- rows ----

void TMarcoPlanti::DBGridPlCellChanged() {
  // Keeps NActual equal to N of the row under the cursor, for a table that has one.
  if (tablaActual_ && tablaActual_->active() && !tablaActual_->isEmpty())
    datos_.NActual = tablaActual_->record().asInteger("N");
}

// The new row takes the current row's N, and that row and those after it
// move one on, so that the new row stands just before the current one.
void TMarcoPlanti::MInsertarClick() {
  Table* t = tablaActual_;
  // A pending row has to be settled first; if its rules refuse it, nothing is inserted.
  if (!t || !t->active() || !t->checkBrowseMode()) return;
  // Read before the shift below, which changes N of this very row.
  datos_.NActual = t->isEmpty() ? 1 : t->record().asInteger("N");
  if (!t->isEmpty()) {
    const Bookmark actual = t->bookmark();
    std::vector<Bookmark> siguientes;
    for (int fila = 0; fila < t->recordCount(); ++fila) {
      // The current row is included. With rows 1, 2, 3 and the cursor on 2, the rows 2 and 3
      // become 3 and 4, and 2 is left free for the new one.
      if (t->recordAt(fila).asInteger("N") >= datos_.NActual) siguientes.push_back(t->bookmarkAt(fila));
    }
    PonN(*t, siguientes, [](std::size_t, int antes) { return antes + 1; });
    // PonN leaves the cursor on the last row it reached; the insertion has to start from the
    // original one.
    t->goToBookmark(actual);
  }
  t->insert();
}

void TMarcoPlanti::MSuprimirLineaClick() {
  Table* t = tablaActual_;
  if (!t || !t->active()) return;
  // A row not yet posted is given up, not deleted. The rows that MInsertarClick moved keep their
  // numbers, say 1, 3, 4, until RenumerarPl closes the gap.
  if (t->state() == Table::State::Insert) {
    t->cancel();
    return;
  }
  if (!t->isEmpty()) t->deleteRecord();
}

// Numbers the rows 1, 2, 3 and so on in the order the active index shows them, then goes back to
// the index N. Rows numbered 1, 3, 4 become 1, 2, 3.
void TMarcoPlanti::RenumerarPl() {
  Table* t = tablaActual_;
  if (!t || !t->active() || !t->checkBrowseMode()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Zero stands for no row, and the cursor is then not put back.
  const Bookmark marca = t->isEmpty() ? 0 : t->bookmark();
  std::vector<Bookmark> orden;
  // The whole order is noted before the first write, since writing N may rearrange the rows.
  for (int fila = 0; fila < t->recordCount(); ++fila) orden.push_back(t->bookmarkAt(fila));
  PonN(*t, orden, [](std::size_t i, int) { return static_cast<int>(i) + 1; });
  // Set after the numbering: set earlier, the order of a title sort would be lost before it was
  // written into N.
  t->setIndexName("N");
  if (marca) t->goToBookmark(marca);
  QApplication::restoreOverrideCursor();
}

// Sorts by lending the table the field's index while RenumerarPl writes that order into N. Rows
// LEN 1 and BIO 2 sorted by ABREV become BIO 1 and LEN 2, and the order lasts once the index is N
// again.
void TMarcoPlanti::DBGridPlTitleButtonClick(Table& tabla, const std::string& campo) {
  if (campo == "N" || !tabla.active()) return;
  const auto indices = tabla.indexDefs();
  // A title sorts if the table has an index named like its field; for other columns the click does
  // nothing.
  const bool hayIndice =
      std::any_of(indices.begin(), indices.end(), [&](const auto& i) { return Mayusculas(i.name) == campo; });
  if (!hayIndice) return;
  claveOrden_ = Mayusculas(tabla.tableName() + campo);
  tabla.setIndexName(campo);
  RenumerarPl();
  // Both grids repaint their titles, as the red one may have been in the other grid.
  for (wwDBGrid* g : {DBGridNomAsgPl, DBGridAsigCurPl}) {
    if (g->tableModel()) g->tableModel()->titlesChanged();
  }
}

// ---- leaving ----

void TMarcoPlanti::done(int resultado) {
  // Not calling the base class keeps the dialog open.
  if (!DejaFilas()) return;
  QDialog::done(resultado);
}

// The rows typed into and not yet posted, once the open cell or edit has
// written what it holds (as losing the focus makes it do).
std::vector<platform::dbase::Table*> TMarcoPlanti::FilasSinGuardar() {
  // This has to precede the checks below: text still in an open cell has not reached its row,
  // which would look unmodified.
  if (QWidget* foco = focusWidget()) foco->clearFocus();
  std::vector<Table*> filas;
  for (Table* t : {&datos_.TablaNomAsgPl, &datos_.TablaNivCurPl, &datos_.TablaAsigCurPl}) {
    const bool editando = t->state() == Table::State::Edit || t->state() == Table::State::Insert;
    // A row opened for editing but left unchanged is not asked about.
    if (t->active() && editando && t->modified()) filas.push_back(t);
  }
  return filas;
}

// True when the editor may close: nothing pending, or the planner chose.
bool TMarcoPlanti::DejaFilas() {
  const std::vector<Table*> filas = FilasSinGuardar();
  if (filas.empty()) return true;
  const platform::Answer respuesta = platform::ui().messageBox(
      ACp1252(TextoDialogo("SAtencion", "Atención")),
      ACp1252(TextoDialogo("SFilaSinGuardarPl", "La fila que ha escrito no se ha guardado. ¿Guardarla antes de salir?")),
      platform::Icon::Question, platform::Buttons::YesNoCancel);
  if (respuesta == platform::Answer::Cancel) return false;
  try {
    // Courses come before subjects in the list, so a course is posted before the subjects typed
    // under it. When a row is refused, those posted before it stay posted.
    for (Table* t : filas) {
      if (respuesta == platform::Answer::No) {
        t->cancel();
      } else if (!t->checkBrowseMode()) {
        return false;  // its rule said why; the row stays to be mended
      }
    }
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return false;
  }
  return true;
}

// ---- colours ----

void TMarcoPlanti::DataSourceNomAsgPlDataChange() {
  // The samples show the subject under the cursor on the names page; with the courses page active
  // they are left alone.
  if (tablaActual_ != &datos_.TablaNomAsgPl) return;
  MuestraColores(LeeColoresFila(datos_.TablaNomAsgPl));
}

// The :: in the body is needed: without it the name would mean this method and not the free
// function that draws the samples.
void TMarcoPlanti::MuestraColores(const ColoresFila& colores) {
  ::MuestraColores(*ShapeMuestra, *ShapeMuestraSolido, colores);
}

void TMarcoPlanti::BColorAsigClick() {
  ColoresFila colores;
  // The samples are redrawn with the chosen colours when EligeColoresFila returns true; otherwise
  // they stay as they were.
  if (EligeColoresFila(this, datos_.TablaNomAsgPl, "SColorAsigHor", "Color de la asignatura en el horario", colores))
    MuestraColores(colores);
}
