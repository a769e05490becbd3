/*
 * Runs a modal dialog that inspects one timetable session, reassigns its teacher, group and room,
 * splits it, moves to another, and writes free texts into a cell. The caller sets the cell first.
 * The first show then loads everything, taking gSesionActual as the session to open. The engine's
 * gSesionEscrita is the shared buffer: loading a session or moving in the lines grid fills it, the
 * labels are painted from it, and searches look for what it holds. Reassignment boxes are applied
 * when the user closes with the button or moves on by button, not while typing. cargando_ mutes
 * the grid's notifications while code moves the table.
 */
#include "solutions/editarsesion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "database/datamod.h"
#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "engine/textoslibres.h"
#include "generation/intenta.h"
#include "platform/dbase/errors.h"
#include "platform/qt/color_qt.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/mainform.h"
#include "solutions/clave_qt.h"
#include "solutions/combo_lista.h"
#include "solutions/datos/vista.h"
#include "solutions/dgconex.h"
#include "solutions/edicion/edicion_comun.h"
#include "solutions/edicion/rejilla_conexion.h"
#include "solutions/edicion/sesion_escrita.h"
#include "solutions/edicion/texto_panel.h"
#include "solutions/panel_comun.h"

using edicion::SesionEnUso;
using panel::Boton;
using panel::Caja;
using panel::Etiqueta;
using panel::kLongEscrito;
using platform::dbase::Table;

namespace {


// Used as both ends of a range on the ID index, so that the lines grid lists no ordinary line when
// there is no session to show.
constexpr const char* kSinLinea = "-1";

// Pairs a field of the lines grid with the key of its translated title and the Spanish text passed
// as the default for that key.
struct TituloEditor {
  const char* campo;
  const char* clave;
  const char* defecto;
};

// Column titles of the lines grid that TraducirTitulos sets ('~' breaks a
// title in two lines).
const TituloEditor kTitulosEditor[] = {{"ASIG", "SAsig", "Asig."},        {"GRUP", "SGrupo", "Grupo"},
                                       {"PROF", "SProf", "Prof."},        {"AULA0", "SAula", "Aula"},
                                       {"ACTIV", "SActiv", "Activ"},      {"NALUM", "SNalum", "Nº~Alum"},
                                       {"NHORAS", "SNHor", "Nº~Hor"},     {"SESI", "SSesiones", "Sesiones"},
                                       {"TIPO", "STipo", "Tipo"},         {"NCON", "SConex", "Conex"},
                                       {"EDIFICIO", "SEdif", "Edif"}};

// Order of the grid's columns. "N" must stay first, because ColumnasRejilla titles column 0 by
// position, and "ID" is carried as a hidden column.
const char* const kCamposRejilla[] = {"N",   "ASIG", "GRUP",    "PROF",     "AULA0",    "ACTIV",    "NALUM",   "NHORAS",
                                      "SESI", "TIPO", "NCON", "SESICON", "NCONFLEX", "NIVELCON", "EDIFICIO", "ID"};
// Columns that CargarSesion shows only while gConexFlex is set.
const char* const kCamposFlex[] = {"NCONFLEX", "NIVELCON"};

// Grid titles are handed over as CP1252, whereas ClaveQt gives a Qt string, so every title passes
// through this conversion.
std::string TituloClave(const char* clave, const char* defecto) { return ACp1252(ClaveQt(clave, defecto)); }


// Every session of flexible connection n writes what it is into its cell.
void RehaceCeldasFlex(int n) {
  // A number that is no connection has no cells to redo, so a session outside flexible connections
  // costs no scan.
  if (!EsConexion(n)) return;
  // gUltimaSesion is itself a valid index, hence the inclusive bound.
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (s.NCONFLEX != n) continue;
    TCeldaConex* celda = DameCeldaConex(n, s.filaMatriz, s.columnaMatriz);
    if (!celda) continue;
    celda->linea = s.linea;
    celda->longitud = static_cast<std::uint8_t>(s.longitud);
    celda->desplSegmento = s.desplSegmento;
    celda->segmentos = s.segmentos;
    celda->desplBloque = s.desplBloque;
    celda->numBloque = s.numBloque;
    celda->posicion = s.posicion;
    celda->sesion = i;
  }
}

// The fields are read as C strings, so a terminator in the first byte is enough to make them
// empty.
void VaciaEscrita() {
  for (char* campo : {gSesionEscrita.Asig, gSesionEscrita.Prof, gSesionEscrita.Grup, gSesionEscrita.Aula,
                      gSesionEscrita.ProfIndet, gSesionEscrita.AulaIndet})
    campo[0] = '\0';
}


// Whether the row of the lines grid is the typed session's line.
bool FilaEscrita(const platform::dbase::RecordView& r) {
  return LineaEscrita(r.asString("ASIG"), r.asString("GRUP"), r.asString("PROF"), r.asString("AULA0"));
}

// A '*' teacher without a choice takes one from the allocation rows, so
// that the session leaves the editor with a teacher.
void CompletaProfes(int s) {
  // The sessions linked through siguiente are visited as a ring that starts and ends at s, so
  // linked sessions get their teacher too.
  int i = s;
  // Bounds the walk if the links never return to s. With gUltimaSesion at 3 the body runs at most
  // 4 times, once for each index from 0 to 3.
  int vueltas = 0;
  do {
    TSesion& m = gSesiones[i];
    if (m.linea >= 0 && m.linea < gMaxLineas) {
      // Negative choices are first brought to kVacio, so that the next test needs to compare with
      // one empty value only. A teacher already chosen or reassigned is left alone.
      if (m.profeElegido < 0) m.profeElegido = kVacio;
      if (m.profe == kIndeterminado && m.profeElegido == kVacio && m.profeReasig == kVacio)
        AsignaProfesIndeterminados(i, 0);
    }
    i = m.siguiente;
  } while (i != s && SesionEnUso(i) && ++vueltas <= gUltimaSesion);
}

using E = TFormEditarSesion1;

// The buttons of the page "Sesión", in their order.
struct BotonEditor {
  // Pointers to members let one table serve twice: ConstruyeSesion creates each button and stores
  // it in its field, and Conecta later ties the same field to its handler.
  QPushButton* E::*boton;
  const char* nombre;
  const char* texto;  // UTF-8
  const char* pista;
  void (E::*orden)();
};
const BotonEditor kBotonesSesion[] = {
    {&E::BOtraSesion, "BOtraSesion", "&Otra\r\nSesión", "Sesión similar siguiente", &E::BOtraSesionClick},
    {&E::BLimpiar, "BLimpiar", "&Limpiar\r\nSesión", "Limpiar sesión", &E::BLimpiarClick},
    {&E::BBuscaSesion, "BBuscaSesion", "&Buscar\r\nSesión", "Buscar sesión", &E::BOtraAsigClick},
    {&E::BDisgregar, "BDisgregar", "&Disgregar\r\nSesiónes", "Disgregar sesión", &E::BDisgregarClick},
    {&E::BCerrar, "BCerrar", "&Cerrar", "Cerrar", &E::BCerrarClick},
    {&E::BAyuda, "BAyuda", "&Ayuda", "Ayuda", &E::BAyudaClick}};

}  // namespace

// Only builds widgets; no session is read until the first show, which gives the opener time to set
// the cell. Conecta comes last because it dereferences the buttons and boxes that the two page
// builders create.
TFormEditarSesion1::TFormEditarSesion1(QWidget* owner)
    : QDialog(owner), DataSourceAsigEditSes(std::make_unique<platform::dbase::DataSource>()) {
  setObjectName(QStringLiteral("FormEditarSesion1"));
  setWindowTitle(QStringLiteral("Editar"));
  setModal(true);
  auto* capa = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  capa->addWidget(PageControl);
  ConstruyeSesion();
  ConstruyeTexto();
  Conecta();
}

TFormEditarSesion1::~TFormEditarSesion1() {
  // FormDestroy: the editor's own table closes; its index and range stay.
  cargando_ = true;
  // The grid lets go of its source before the table closes, so it never paints from a closed
  // table. cargando_ is already set, so the closing cannot rewrite the typed session either.
  DBGridAsig->setDataSource(nullptr, {});
  if (DataMod && DataMod->TablaAsigEditSes.active()) DataMod->TablaAsigEditSes.close();
}

// Builds the session page from top to bottom. The six entries of the table come first, and the
// widgets added here start at grid row 6.
void TFormEditarSesion1::ConstruyeSesion() {
  TabSesion = panel::Pagina(PageControl, "TabSesion", QStringLiteral("Sesión"));
  auto* rejilla = new QGridLayout(TabSesion);
  const panel::FilaFicha filas[] = {{"Asig:", "labNomAsg", &labNomAsg}, {"Prof:", "labProf", &labProf},
                                    {"Grupo:", "labGrup", &labGrup},    {"Aula:", "labAula", &labAula},
                                    {"Sesión:", "labSesion", &labSesion}, {"Tipo:", "labTipo", &labTipo}};
  panel::ConstruyeFicha(TabSesion, rejilla, filas,
                        {&labProfVar, &labAulaVar, &wwDBLookupComboDlgProfesLib, &wwDBLookupComboDlgGruposLib,
                         &wwDBLookupComboDlgAulasLib},
                        &TDataMod::TablaAulaList);
  labses = Etiqueta(TabSesion, "labses");
  labdh = Etiqueta(TabSesion, "labdh");
  rejilla->addWidget(labses, 6, 0, 1, 4);
  rejilla->addWidget(labdh, 7, 0, 1, 4);
  DBGridAsig = new platform::widgets::wwDBGrid(TabSesion);
  DBGridAsig->setObjectName(QStringLiteral("DBGridAsig"));
  DBGridAsig->setReadOnly(true);
  DBGridAsig->setMinimumSize(640, 150);
  rejilla->addWidget(DBGridAsig, 8, 0, 1, 4);
  rejilla->addWidget(new QLabel(QStringLiteral("Distribución de las sesiones"), TabSesion), 9, 0, 1, 4);
  DGConex = new TDGConex(TabSesion);
  DGConex->SoloFondos(true);
  DGConex->hide();
  rejilla->addWidget(DGConex, 10, 0, 1, 4, Qt::AlignLeft);
  auto* botones = new QHBoxLayout;
  // In a QDialog a push button is auto-default, so Enter typed in a box could press one. Turning
  // that off leaves Enter to the boxes.
  for (const BotonEditor& b : kBotonesSesion) {
    this->*b.boton = Boton(TabSesion, b.nombre, QString::fromUtf8(b.texto), b.pista);
    (this->*b.boton)->setAutoDefault(false);
    botones->addWidget(this->*b.boton);
  }
  rejilla->addLayout(botones, 11, 0, 1, 4);
  // Row 8 holds the lines grid, which takes the extra height when the dialog grows.
  rejilla->setRowStretch(8, 1);
  // Needs DBGridAsig to exist already, since it hands the grid its source, columns and colour
  // callback.
  ColumnasRejilla();
}

void TFormEditarSesion1::ConstruyeTexto() {
  TabTextoLibre = panel::Pagina(PageControl, "TabTextoLibre", QStringLiteral("Texto libre"));
  auto* capa = new QGridLayout(TabTextoLibre);
  panel::ConstruyeTextos(TabTextoLibre, capa, "wwDBLookupComboDlgTexto", wwDBLookupComboDlgTexto,
                         {&wwDBLookupComboDlgProfesTexto, &wwDBLookupComboDlgGruposTexto, &wwDBLookupComboDlgAulasTexto},
                         kLineasTextoLibre);
  auto* botones = new QHBoxLayout;
  BOKTextos = Boton(TabTextoLibre, "BOKTextos", QStringLiteral("&OK"), "Poner el texto en la celda");
  BCancelarTextos = Boton(TabTextoLibre, "BCancelarTextos", QStringLiteral("&Cancelar"), "Cerrar");
  for (QPushButton* b : {BOKTextos, BCancelarTextos}) {
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  capa->addLayout(botones, 8, 0, 1, 2);
  // Row 9 is empty and absorbs the spare height, which keeps the boxes and buttons together at the
  // top.
  capa->setRowStretch(9, 1);
}

void TFormEditarSesion1::Conecta() {
  for (const BotonEditor& b : kBotonesSesion) connect(this->*b.boton, &QPushButton::clicked, this, b.orden);
  connect(BOKTextos, &QPushButton::clicked, this, &TFormEditarSesion1::BOKTextosClick);
  connect(BCancelarTextos, &QPushButton::clicked, this, &QDialog::reject);
  // k is captured by value, so each box reports its own line number after the loop has ended.
  for (int k = 0; k < kLineasTextoLibre; ++k)
    connect(wwDBLookupComboDlgTexto[k], &wwDBLookupComboDlg::salida, this, [this, k] { wwDBLookupComboDlgTextoExit(k); });
  // Only notifications with a negative field index select a session; those naming a particular
  // field are ignored.
  DataSourceAsigEditSes->onDataChange = [this](Table&, int campo) {
    if (campo < 0) DataSourceAsigEditSesDataChange();
  };
}

// Gives the grid its columns with first titles, then its source. ACTIV is passed over here and
// gets its title when TraducirTitulos runs. The title loops compare by field name, so the two
// tables may be in different orders.
void TFormEditarSesion1::ColumnasRejilla() {
  std::vector<platform::widgets::Column> columnas;
  for (const char* campo : kCamposRejilla) columnas.push_back({.field = campo, .visible = std::strcmp(campo, "ID") != 0});
  columnas[0].title = TituloClave("SNum", "Nº");
  for (const auto& t : kTitulosEditor)
    for (auto& c : columnas)
      if (c.field == t.campo && c.field != "ACTIV") c.title = TituloClave(t.clave, t.defecto);
  if (DataMod) DataSourceAsigEditSes->setTable(&DataMod->TablaAsigEditSes);
  DBGridAsig->setDataSource(DataSourceAsigEditSes.get(), std::move(columnas));
  DBGridAsig->onCalcCellColors = [this](const platform::dbase::RecordView& fila, const std::string& campo,
                                        QColor& fuente, QColor& fondo) {
    DBGridAsigCalcCellColors(fila, campo, fuente, fondo);
  };
}

// Must be called before the dialog is shown, because the first load reads HayCelda to enable the
// text page. Day and slot count from 0, as BOKTextosClick multiplies them into one slot index.
void TFormEditarSesion1::FijaCelda(const TEntidad* array, int entidad, int dia, int franja) {
  ArrayEntidad = array;
  Entidad = entidad;
  Dia = dia;
  Franja = franja;
  HayCelda = true;
}

void TFormEditarSesion1::FijaSinCelda(const TEntidad* array, int entidad) {
  ArrayEntidad = array;
  Entidad = entidad;
  // Day 0 and slot 0 also name a real cell, so HayCelda alone tells that there is none.
  Dia = Franja = 0;
  HayCelda = false;
}

void TFormEditarSesion1::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Qt sends a show event each time the dialog reappears, and loading again would discard what the
  // user has in the boxes. The load therefore happens once per dialog object.
  if (activado_) return;
  activado_ = true;
  FormActivate();
}

void TFormEditarSesion1::FormActivate() {
  CargarSesion();
  TraducirTitulos();
}

// ---- titles ----

void TFormEditarSesion1::TraducirTitulos() {
  // Safe to repeat, as it only sets titles; it runs after the first load and again whenever a text
  // box is left.
  panel::TitulaCajas({wwDBLookupComboDlgProfesLib, wwDBLookupComboDlgProfesTexto},
                     {wwDBLookupComboDlgGruposLib, wwDBLookupComboDlgGruposTexto},
                     {wwDBLookupComboDlgAulasLib, wwDBLookupComboDlgAulasTexto});
  for (wwDBLookupComboDlg* t : wwDBLookupComboDlgTexto) t->setTitulo(ClaveQt("STexto", "Texto"));
  platform::widgets::TableModel* modelo = DBGridAsig->tableModel();
  // Without a model there are no columns to title, and the box titles above have already been set.
  if (!modelo) return;
  for (const auto& t : kTitulosEditor) modelo->setTitle(t.campo, TituloClave(t.clave, t.defecto));
  const std::string conex = TituloClave("SConex", "Conex"), flex = TituloClave("SFlex", "Flex");
  modelo->setTitle("SESICON", TituloClave("SSesiones", "Sesiones") + "~" + TituloClave("SConexion", "Conexión"));
  modelo->setTitle("NCONFLEX", gConexFlex ? conex + "~" + flex : std::string());
  // '~' splits the title over two lines, so with the default texts this gives "Nivel" above
  // "ConFlex". Without flexible connections the title is empty, in step with the hidden column.
  modelo->setTitle("NIVELCON", gConexFlex ? TituloClave("SNivel", "Nivel") + "~" + TituloClave("SCon", "Con") + flex : std::string());
}

// ---- loading a session ----

void TFormEditarSesion1::AbreTablas() {
  panel::AbreTablas({&TDataMod::TablaNomAsgList, &TDataMod::TablaProfList, &TDataMod::TablaGrupList,
                     &TDataMod::TablaAulaList, &TDataMod::TablaTextosCelda, &TDataMod::TablaAsigEditSes});
}

// Loads the dialog from gSesionActual and the current free text. It can be called again on an open
// dialog, as the search button does, provided gSesionActual has been set first.
void TFormEditarSesion1::CargarSesion() {
  cargando_ = true;  // opening and ranging the lines table moves it
  AbreTablas();
  PageControl->setTabEnabled(PageControl->indexOf(TabTextoLibre), HayCelda);
  if (platform::widgets::TableModel* modelo = DBGridAsig->tableModel())
    for (const char* campo : kCamposFlex) modelo->setColumnVisible(campo, gConexFlex != 0);
  // An index that is no longer in use counts as no session, and the rest of the load branches on
  // -1.
  SesionEditor = SesionEnUso(gSesionActual) ? gSesionActual : -1;
  const bool hayTexto = gTextoEditado >= 0 || gTextoActual >= 0;
  if (hayTexto) MostrarTextos();
  if (SesionEditor >= 0) {
    // Clears the whole buffer, so no field left by the previous session can show through.
    std::memset(&gSesionEscrita, 0, sizeof gSesionEscrita);
    MostrarSesionActual();
  }
  // With a cell but no text yet, the opener's own teacher, group or room is already filled in on
  // the text page.
  if (HayCelda && !hayTexto) PonEntidadDelAbridor();
  // A session takes precedence over a text. The text page comes forward here only when there is a
  // text and no session.
  PageControl->setCurrentWidget(SesionEditor >= 0 || !hayTexto ? TabSesion : TabTextoLibre);
  Table* asig = DataMod && DataMod->TablaAsigEditSes.active() ? &DataMod->TablaAsigEditSes : nullptr;
  if (SesionEditor < 0) {
    if (asig) {
      asig->setIndexName("ID");
      asig->setRange(kSinLinea, kSinLinea);
    }
    // Opened on a cell without a session: the text page is brought forward, MostrarTextos obtains
    // a record if none is current, and typing can start in the first line.
    if (HayCelda) {
      PageControl->setCurrentWidget(TabTextoLibre);
      MostrarTextos();
      wwDBLookupComboDlgTexto[0]->setFocus();
    }
    return;
  }
  const TSesion& s = gSesiones[SesionEditor];
  // The connection's cells are rewritten from the sessions before the connection grid is prepared
  // and shown below.
  RehaceCeldasFlex(s.NCONFLEX);
  // BLimpiarClick hides the lines grid, so a later load has to bring it back.
  DBGridAsig->show();
  if (asig) MuestraLineas(s);
  DGConex->Muestra(SesionEditor, PreparaRejillaConex(SesionEditor));
  // Done while cargando_ is still set; otherwise moving to the row would start a search from 0 and
  // could replace the session just loaded by another with the same texts.
  SeleccionaFilaEscrita();
  cargando_ = false;
}

// The lines of s's connection, or s's line alone.
void TFormEditarSesion1::MuestraLineas(const TSesion& s) {
  Table& asig = DataMod->TablaAsigEditSes;
  const TLineaAsig* linea = DameLinea(s.linea);
  if (!linea) return;
  // The line is looked up by ID with no range in force, since a range left by the previous session
  // could exclude it.
  asig.setIndexName("ID");
  asig.cancelRange();
  if (!asig.findKey(std::to_string(linea->ID))) return;
  // The values are copied out before the index and range change, because those calls can move the
  // table to another record.
  const int id = static_cast<int>(asig.record().asInteger("ID"));
  const std::string ncon = asig.record().asString("NCON"), nconflex = asig.record().asString("NCONFLEX");
  const auto rango = [&](const char* indice, const std::string& clave) {
    asig.setIndexName(indice);
    asig.setRange(clave, clave);
  };
  // A flexible connection wins over an ordinary one, and a line with neither is shown alone.
  // NCONFLEX "3" with NCON "7" ranges on 3 in NCONFLEX; NCONFLEX empty or "0" with NCON "7" ranges
  // on 7 in NCON.
  if (!nconflex.empty() && std::atoi(nconflex.c_str()) > 0) rango("NCONFLEX", nconflex);
  else if (!ncon.empty() && std::atoi(ncon.c_str()) > 0) rango("NCON", ncon);
  else rango("ID", std::to_string(id));
}

void TFormEditarSesion1::SeleccionaFilaEscrita() {
  if (!DataMod || !DataMod->TablaAsigEditSes.active()) return;
  Table& asig = DataMod->TablaAsigEditSes;
  // Controls stay off during the scan, so the grid does not follow every step.
  asig.disableControls();
  asig.first();
  while (!asig.eof() && !FilaEscrita(asig.record())) asig.next();
  // When no line matches the typed session, the cursor rests on the first row instead of past the
  // end.
  if (asig.eof()) asig.first();
  asig.enableControls();
  DGConex->update();
}

// Paints the labels and the reassignment boxes, after the engine has filled gSesionEscrita from
// the session or, without one, from the current text. It does not touch the lines grid, so callers
// that need other lines must reload.
void TFormEditarSesion1::MostrarSesionActual() {
  if (SesionEditor >= 0) ::MostrarSesion(SesionEditor);
  else ::MostrarTexto(gTextoActual);
  const std::pair<QLabel*, const char*> etiquetas[] = {
      {labNomAsg, gSesionEscrita.Asig}, {labProf, gSesionEscrita.Prof},      {labGrup, gSesionEscrita.Grup},
      {labAula, gSesionEscrita.Aula},   {labSesion, gSesionEscrita.Ses},     {labTipo, gSesionEscrita.Tipo},
      {labdh, gSesionEscrita.DiaHora},  {labProfVar, gSesionEscrita.ProfIndet}, {labAulaVar, gSesionEscrita.AulaIndet}};
  for (const auto& [etiqueta, texto] : etiquetas) etiqueta->setText(DeCp1252(texto));
  const TSesion* s = SesionEnUso(SesionEditor);
  const std::pair<wwDBLookupComboDlg*, QString> reasig[] = {
      {wwDBLookupComboDlgProfesLib, s ? panel::AbrevEntidad(gProfes, s->profeReasig) : QString()},
      {wwDBLookupComboDlgGruposLib, s ? panel::AbrevEntidad(gGrupos, s->grupoReasig) : QString()},
      {wwDBLookupComboDlgAulasLib, s ? panel::AbrevEntidad(gAulas, s->aulaReasig) : QString()}};
  for (const auto& [caja, texto] : reasig) {
    caja->setTexto(texto);
    // Only an unplaced session (posicion below 0) can be reassigned here; for a placed one the
    // boxes still show their values but are disabled.
    caja->setEnabled(s && s->posicion < 0);
  }
  if (s) {
    labses->setText((s->disgregada ? ClaveQt("SSesActDisg", "Sesión actual disgregada - Duración :")
                                   : ClaveQt("SSesAct", "Sesión actual - Duración :")) +
                    QLatin1Char(' ') + DeCp1252(gSesionEscrita.Ses));
  } else {
    labses->clear();
    labdh->clear();
  }
  // Splitting needs more than one segment, and sessions of a flexible connection are excluded.
  BDisgregar->setEnabled(s && s->segmentos > 1 && !EsConexion(s->NCONFLEX));
}

// ---- free texts ----

int TFormEditarSesion1::MarcoTexto(const TTextoLibre&) const {
  // The array's address tells which kind of entity opened the dialog. A group brings its own time
  // frame; teachers, rooms and indices out of range take the frame being viewed.
  if (ArrayEntidad == gGrupos && edicion::EsEntidad(Entidad) && Entidad < gMaxGrupos) return gGrupos[Entidad].BANDAH;
  return gMarcoVisto;
}

void TFormEditarSesion1::MostrarTextos() {
  if (!HayCelda) return;
  // Showing the page already obtains a record when none is current, so gTextoActual can change
  // before anything is written. If none can be had, the limit message appears and the boxes stay
  // as they were.
  if (gTextoActual < 0) gTextoActual = NuevoTextoLibre();
  if (gTextoActual < 0) {
    panel::LimiteTextos();
    return;
  }
  const TTextoLibre* t = DameTextoLibre(gTextoActual);
  if (!t) return;
  ::MostrarTexto(gTextoActual);
  for (int k = 0; k < kLineasTextoLibre; ++k)
    wwDBLookupComboDlgTexto[k]->setTexto(DeCp1252(std::string(TextoCampo(t->lineas[k])).substr(0, LongitudLineaTexto(k))));
  wwDBLookupComboDlg* cajas[] = {wwDBLookupComboDlgProfesTexto, wwDBLookupComboDlgGruposTexto, wwDBLookupComboDlgAulasTexto};
  const TEntidad* arrays[] = {gProfes, gGrupos, gAulas};
  const int ids[] = {t->profe, t->grupo, t->aula};
  for (int k = 0; k < 3; ++k) cajas[k]->setTexto(panel::AbrevEntidad(arrays[k], ids[k]));
  // Comes after the stored entities are shown, because the opener's entity must replace whatever
  // the record holds for that kind.
  PonEntidadDelAbridor();
}

// A text written at the opener's cell belongs to the opener's entity.
void TFormEditarSesion1::PonEntidadDelAbridor() {
  const std::pair<const TEntidad*, wwDBLookupComboDlg*> cajas[] = {{gProfes, wwDBLookupComboDlgProfesTexto},
                                                                    {gGrupos, wwDBLookupComboDlgGruposTexto},
                                                                    {gAulas, wwDBLookupComboDlgAulasTexto}};
  for (const auto& [array, caja] : cajas)
    if (ArrayEntidad == array) caja->setTexto(panel::AbrevEntidad(array, Entidad));
}

void TFormEditarSesion1::BOKTextosClick() {
  if (!HayCelda) return;
  // Days are laid end to end. With 12 slots a day, day 2 and slot 3 give 2 * 12 + 3 = 27.
  const int q = Dia * edicion::FranjasDia() + Franja;
  // The slot must lie within the week and within gRanurasMax, the separate limit tested last;
  // otherwise nothing is written.
  if (q < 0 || q >= gNumDias * edicion::FranjasDia() || q >= gRanurasMax) return;
  if (!DameTextoLibre(gTextoActual)) gTextoActual = NuevoTextoLibre();
  const TTextoLibre* t = DameTextoLibre(gTextoActual);
  if (!t) {
    panel::LimiteTextos();
    return;
  }
  TextoPanel texto;
  for (int k = 0; k < kLineasTextoLibre; ++k) texto.lineas[k] = ACp1252(wwDBLookupComboDlgTexto[k]->texto());
  texto.prof = ACp1252(wwDBLookupComboDlgProfesTexto->texto());
  texto.grup = ACp1252(wwDBLookupComboDlgGruposTexto->texto());
  texto.aula = ACp1252(wwDBLookupComboDlgAulasTexto->texto());
  texto.marco = MarcoTexto(*t);
  // After a refusal the boxes are not reloaded, so the user can correct the name just typed.
  if (!EscribeTextoLibre(gTextoActual, q, texto)) return;
  MostrarTextos();
}

// The line is cut to its stored length before it joins the list of texts, so the list offers what
// the record can really hold.
void TFormEditarSesion1::wwDBLookupComboDlgTextoExit(int k) {
  panel::AnotaTextoEnLista(ACp1252(wwDBLookupComboDlgTexto[k]->texto()).substr(0, LongitudLineaTexto(k)));
  TraducirTitulos();
}

// ---- the lines grid ----

void TFormEditarSesion1::DBGridAsigCalcCellColors(const platform::dbase::RecordView& fila, const std::string& campo,
                                                  QColor& fuente, QColor& fondo) {
  // The subject's colours are found through its abbreviation; an unknown one leaves the colours
  // that the grid passed in.
  if (campo == "ASIG") {
    char abrev[kLongAbrev] = {};
    edicion::Copia(abrev, fila.asString("ASIG"));
    const int a = BuscaNomAsig(abrev, -1);
    if (a < 0 || a >= gMaxNomAsig) return;
    fondo = ColorDelphi(static_cast<std::uint32_t>(gNomAsig[a].COLORFONDO));
    fuente = ColorDelphi(static_cast<std::uint32_t>(gNomAsig[a].COLORFUENT));
    return;
  }
  if (campo != "NCON" && campo != "NCONFLEX") return;
  const std::string texto = fila.asString(campo);
  // An empty connection field counts as 0, and a number that EsConexion refuses keeps the default
  // colours.
  const int n = texto.empty() ? 0 : std::atoi(texto.c_str());
  if (!EsConexion(n) || !gConexiones) return;
  fondo = ColorDelphi(static_cast<std::uint32_t>(gConexiones[n].COLORFONDO));
  fuente = ColorDelphi(static_cast<std::uint32_t>(gConexiones[n].COLORFUENT));
}

// A row chosen by the user becomes the typed session, and the first stored session matching it
// becomes the current one. Moves made by the code itself, and an empty range, are ignored.
void TFormEditarSesion1::DataSourceAsigEditSesDataChange() {
  if (cargando_ || !DataMod || !DataMod->TablaAsigEditSes.active() || DataMod->TablaAsigEditSes.isEmpty()) return;
  const platform::dbase::RecordView fila = DataMod->TablaAsigEditSes.record();
  const std::pair<char*, std::string> campos[] = {{gSesionEscrita.Asig, fila.asString("ASIG")},
                                                  {gSesionEscrita.Prof, fila.asString("PROF")},
                                                  {gSesionEscrita.Grup, fila.asString("GRUP")},
                                                  {gSesionEscrita.Aula, fila.asString("AULA0")},
                                                  {gSesionEscrita.Ses, fila.asString("SESI").substr(0, 1)},
                                                  {gSesionEscrita.Tipo, fila.asString("TIPO")}};
  // Each text is cut to kLongEscrito characters, and snprintf bounds the copy to the field and
  // terminates it.
  for (const auto& [campo, texto] : campos) std::snprintf(campo, kLongCampoEscrito, "%s", texto.substr(0, kLongEscrito).c_str());
  // Reset first, so a line without a matching session shows none. gSesionActual changes only when
  // the search succeeds.
  SesionEditor = -1;
  const int r = BuscarSesionEscrita(0);
  if (r >= 0) SesionEditor = gSesionActual = r;
  MostrarSesionActual();
}

// ---- reassignment and buttons ----

TextosReasignacion TFormEditarSesion1::Cajas() const {
  return panel::TextosDeCajas(wwDBLookupComboDlgProfesLib, wwDBLookupComboDlgGruposLib, wwDBLookupComboDlgAulasLib);
}

TextosReasignacion TFormEditarSesion1::Etiquetas() const { return panel::TextosDeEtiquetas(labProf, labGrup, labAula); }

ResultadoReasignacion TFormEditarSesion1::Reasignar() {
  const std::string tipo = ACp1252(labTipo->text());
  const OpcionesReasignacion opciones{
      .soloSinColocar = true, .aulaVaciaLimpia = true, .aulaEnCualquierColumna = true, .tipo = &tipo};
  // The :: is required because this method hides the free function of the same name. opciones
  // points to the local tipo, which lives until the call returns.
  return ::Reasignar(SesionEditor, Cajas(), Etiquetas(), opciones);
}

void TFormEditarSesion1::BCerrarClick() {
  // There is no separate apply button on this page, so pending box contents are applied before
  // leaving.
  Reasignar();
  if (!SesionEscritaVacia()) {
    UltimaBusqueda = BuscarSesionEscrita(SesionEditor);
    if (UltimaBusqueda >= 0) SesionEditor = UltimaBusqueda;
  }
  // Runs after the search, so the teachers are completed for the session the dialog finally
  // settles on.
  if (SesionEnUso(SesionEditor)) CompletaProfes(SesionEditor);
  reject();
}

void TFormEditarSesion1::BOtraSesionClick() {
  Reasignar();
  if (SesionEscritaVacia()) return;
  // Without a current session the search starts at index 0.
  const int inicio = SesionEditor >= 0 ? SesionEditor : 0;
  int resultado;
  // The typed session is located first, and the similar one is sought from there. If SesionEditor
  // is 5 and the match is 8, the next similar session is looked for from 8; without a match, from
  // 5.
  const int r = BuscarSesionEscrita(inicio);
  if (r < 0) {
    resultado = SiguienteSesionIgual(inicio);
  } else {
    SesionEditor = r;
    resultado = SiguienteSesionIgual(r);
  }
  // When there is no other similar session the dialog stays where it is.
  if (resultado >= 0) SesionEditor = resultado;
  gSesionActual = SesionEditor;
  MostrarSesionActual();
}

void TFormEditarSesion1::BOtraAsigClick() {
  // The reassignment is handed over as a callback for the search to run. An empty result leaves
  // the current session as it is.
  const std::optional<int> r = panel::BuscaConDialogo(this, SesionEditor, UltimaBusqueda, [this] { Reasignar(); });
  if (!r) return;
  SesionEditor = *r;
  // Must precede CargarSesion, which takes its session from gSesionActual.
  gSesionActual = SesionEditor;
  MostrarSesionActual();
  CargarSesion();
}

void TFormEditarSesion1::BLimpiarClick() {
  // Only the selection is dropped: the session itself stays in the model and gSesionActual still
  // names it.
  gSesionPoner = SesionEditor = -1;
  VaciaEscrita();
  MostrarSesionActual();
  DBGridAsig->hide();
  DGConex->hide();
}

void TFormEditarSesion1::BDisgregarClick() {
  if (!SesionEnUso(SesionEditor)) return;
  panel::DisgregarConAviso(SesionEditor, CeldasDisgregadas::SoloPiezas);
  MostrarSesionActual();
  // The split changes the sessions that the connection grid draws, so it is prepared again.
  DGConex->Muestra(SesionEditor, PreparaRejillaConex(SesionEditor));
}

void TFormEditarSesion1::BAyudaClick() { MuestraAyudaDe(this); }
