/*
 * Runs the side panel that shows, edits, places and removes one session or one free text. The
 * selection lives in globals: gSesionActual and gTextoActual for the stored item, gSesionEditada
 * and gTextoEditado for the edited one, with negative meaning none. Most button handlers change
 * these and then call MostrarSesion, which redraws the panel from them. Handlers that touch the
 * timetable first call TomaCelda to learn the selected cell and finish with RefrescaMarco.
 * MuestraPanelSesion is the way in: it creates the panel if needed, loads the selection and draws
 * it.
 */
#include "solutions/infosesion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "database/datamod.h"
#include "engine/cadenas.h"
#include "engine/disgregar.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "engine/textoslibres.h"
#include "generation/dialogos/formgenerar.h"
#include "platform/dbase/errors.h"
#include "platform/ui/uihooks.h"
#include "shell/mainform.h"
#include "shell/paneles.h"
#include "solutions/clave_qt.h"
#include "solutions/combo_lista.h"
#include "solutions/dgconex.h"
#include "solutions/edicion/aulas_libres.h"
#include "solutions/edicion/celda_sesion.h"
#include "solutions/edicion/edicion_comun.h"
#include "solutions/edicion/poner_panel.h"
#include "solutions/edicion/sesion_escrita.h"
#include "solutions/edicion/texto_panel.h"
#include "solutions/formbuscarsesion.h"
#include "solutions/formselecaula.h"
#include "solutions/marcosoluc.h"
#include "solutions/panel_comun.h"
#include "solutions/revision_dialogo.h"
#include "solutions/servicios.h"
#include "solutions/tabla_stocup.h"

using edicion::SesionEnUso;
using panel::Boton;
using panel::Caja;
using panel::Etiqueta;
using panel::LimiteTextos;

namespace {

// Null when there is no frame or it is of another class, so callers test the result before using
// it.
TMarcoSoluc* PrimerMarco() { return dynamic_cast<TMarcoSoluc*>(MarcoSoluc); }

// A range test: it depends on the timetable views lying together in the enumeration, from
// kVistaProfe to kVistaAulas.
bool EnPaginaHorario(const TMarcoSoluc& m) { return m.TTipoVista() >= kVistaProfe && m.TTipoVista() <= kVistaAulas; }

// A session goes before a text. With neither, the negative text index is passed on.
void DescribeSeleccion() {
  if (gSesionActual >= 0) ::MostrarSesion(gSesionActual);
  else ::MostrarTexto(gTextoActual);
}

}  // namespace

TFormInfoSesion::TFormInfoSesion(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("FormInfoSesion"));
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(2, 2, 2, 2);
  labHoras = Etiqueta(this, "labHoras");
  labHoras->setWordWrap(true);
  capa->addWidget(labHoras);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  capa->addWidget(PageControl, 1);
  ConstruyeSesion();
  ConstruyeTexto();
  auto* tira = new QWidget(this);
  ConstruyeTira(tira);
  capa->addWidget(tira);
  // Last, because it uses the widgets made above, and because adding the pages changes the current
  // tab: connected earlier, that signal would refresh a half-built panel.
  Conecta();
}

void TFormInfoSesion::ConstruyeSesion() {
  TabSesion = panel::Pagina(PageControl, "TabSesion", QStringLiteral("Sesión"));
  auto* rejilla = new QGridLayout(TabSesion);
  // The addresses of the members are handed over, so that the shared builder can fill in the
  // labels and boxes it creates.
  const panel::FilaFicha filas[] = {{"Asig:", "labNomAsg", &labNomAsg},
                                    {"Prof:", "labProf", &labProf},
                                    {"Grupo:", "labGrup", &labGrup},
                                    {"Aula:", "labAula", &labAula}};
  panel::ConstruyeFicha(TabSesion, rejilla, filas,
                        {&labProfVar, &labAulaVar, &wwDBLookupComboDlgProfesLib, &wwDBLookupComboDlgGruposLib,
                         &wwDBLookupComboDlgAulasLib},
                        &TDataMod::TablaSTOcup);
  auto* conex = new QHBoxLayout;
  labConex = Etiqueta(TabSesion, "labConex");
  labConexFlex = Etiqueta(TabSesion, "labConexFlex");
  labBanda = Etiqueta(TabSesion, "labBanda");
  for (auto [titulo, l] : {std::pair{"Conex:", labConex}, {"Conex. flex:", labConexFlex}, {"Marco:", labBanda}}) {
    conex->addWidget(new QLabel(QString::fromLatin1(titulo), TabSesion));
    conex->addWidget(l);
  }
  rejilla->addLayout(conex, 4, 0, 1, 4);
  labses = Etiqueta(TabSesion, "labses");
  labdh = Etiqueta(TabSesion, "labdh");
  rejilla->addWidget(labses, 5, 0, 1, 4);
  rejilla->addWidget(labdh, 6, 0, 1, 4);
  rejilla->addWidget(new QLabel(QStringLiteral("Distribución de las sesiones"), TabSesion), 7, 0, 1, 4);
  DGConex = new TDGConex(TabSesion);
  // Stays hidden until a session is being edited; MuestraRejillaConex decides from then on.
  DGConex->hide();
  rejilla->addWidget(DGConex, 8, 0, 1, 4, Qt::AlignLeft);
  auto* botones = new QGridLayout;
  BLimpiar = Boton(TabSesion, "BLimpiar", QStringLiteral("&Limpiar"), "Limpiar  sesiones actual y editada");
  BBuscaSesion = Boton(TabSesion, "BBuscaSesion", QStringLiteral("&Buscar"), "Buscar sesión");
  BDisgregar = Boton(TabSesion, "BDisgregar", QStringLiteral("&Disgregar"), "Disgregar sesión");
  BCopiar = Boton(TabSesion, "BCopiar", QStringLiteral("&Copiar"), "Copiar sesión");
  BQuitar = Boton(TabSesion, "BQuitar", QStringLiteral("&Quitar"), "Quitar/Cortar sesión actual");
  BPoner = Boton(TabSesion, "BPoner", QStringLiteral("&Poner"), "Poner/Pegar sesión actual");
  const QPushButton* orden[] = {BLimpiar, BBuscaSesion, BDisgregar, BCopiar, BQuitar, BPoner};
  // Two rows of three: index 4, BQuitar, lands in row 1, column 1.
  for (int k = 0; k < 6; ++k) botones->addWidget(const_cast<QPushButton*>(orden[k]), k / 3, k % 3);
  rejilla->addLayout(botones, 9, 0, 1, 4);
  rejilla->setRowStretch(10, 1);
}

void TFormInfoSesion::ConstruyeTexto() {
  TabTextoLibre = panel::Pagina(PageControl, "TabTextoLibre", QStringLiteral("Texto libre"));
  auto* capa = new QGridLayout(TabTextoLibre);
  // The heading goes one row above, in row 5, and the three boxes have rows 6 to 8. The rows after
  // them are written as plain numbers, 9 to 11, and must move along if this value changes.
  constexpr int kFilaCajas = 6;
  panel::ConstruyeTextos(TabTextoLibre, capa, "DBLookupComboDlgTexto", DBLookupComboDlgTexto,
                         {&wwDBLookupComboDlgProfesTexto, &wwDBLookupComboDlgGruposTexto, &wwDBLookupComboDlgAulasTexto},
                         kFilaCajas);
  capa->addWidget(new QLabel(QStringLiteral("Poner estos textos en:"), TabTextoLibre), kFilaCajas - 1, 0, 1, 2);
  wwDBComboBoxMarcoTexto = new QComboBox(TabTextoLibre);
  wwDBComboBoxMarcoTexto->setObjectName(QStringLiteral("wwDBComboBoxMarcoTexto"));
  // MarcoTexto returns the index of the chosen item as the band, so each item must stay at the
  // position equal to its number.
  wwDBComboBoxMarcoTexto->addItems({QStringLiteral("0"), QStringLiteral("1")});
  capa->addWidget(new QLabel(QStringLiteral("Marco:"), TabTextoLibre), 9, 0);
  capa->addWidget(wwDBComboBoxMarcoTexto, 9, 1);
  auto* botones = new QHBoxLayout;
  BCopiarTexto = Boton(TabTextoLibre, "BCopiarTexto", QStringLiteral("&Copiar"), "Copiar texto");
  BQuitarTexto = Boton(TabTextoLibre, "BQuitarTexto", QStringLiteral("&Quitar"), "Quitar texto actual");
  BPonerTexto = Boton(TabTextoLibre, "BPonerTexto", QStringLiteral("&Poner"), "Poner/Pegar texto");
  BLimpiarTexto = Boton(TabTextoLibre, "BLimpiarTexto", QStringLiteral("&Limpiar"), "Limpiar textos actual y editado");
  for (QPushButton* b : {BCopiarTexto, BQuitarTexto, BPonerTexto, BLimpiarTexto}) botones->addWidget(b);
  capa->addLayout(botones, 10, 0, 1, 2);
  capa->setRowStretch(11, 1);
}

// The strip sits below the tabs and is seen from both pages, which is why BEditar serves sessions
// and texts alike.
void TFormInfoSesion::ConstruyeTira(QWidget* tira) {
  auto* capa = new QVBoxLayout(tira);
  capa->setContentsMargins(0, 0, 0, 0);
  LTitSesEditada = Etiqueta(tira, "LTitSesEditada", QStringLiteral("Sesión almacenada"));
  LSesEditada = Etiqueta(tira, "LSesEditada");
  LSesEditada->setWordWrap(true);
  BEditar = Boton(tira, "BEditar", QStringLiteral("&Editar"), "Copiar a sesión editada");
  capa->addWidget(LTitSesEditada);
  capa->addWidget(LSesEditada);
  capa->addWidget(BEditar, 0, Qt::AlignLeft);
}

void TFormInfoSesion::Conecta() {
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
    if (PageControl->currentWidget() == TabSesion) TabSesionEnter();
    else TabTextoLibreEnter();
  });
  const std::pair<QPushButton*, void (TFormInfoSesion::*)()> botones[] = {
      {BLimpiar, &TFormInfoSesion::BLimpiarClick},         {BBuscaSesion, &TFormInfoSesion::BBuscaSesionClick},
      {BDisgregar, &TFormInfoSesion::BDisgregarClick},     {BCopiar, &TFormInfoSesion::BCopiarClick},
      {BQuitar, &TFormInfoSesion::BQuitarClick},           {BPoner, &TFormInfoSesion::BPonerClick},
      {BCopiarTexto, &TFormInfoSesion::BCopiarTextoClick}, {BQuitarTexto, &TFormInfoSesion::BQuitarTextoClick},
      {BPonerTexto, &TFormInfoSesion::BPonerTextoClick},   {BLimpiarTexto, &TFormInfoSesion::BLimpiarTextoClick},
      {BEditar, &TFormInfoSesion::BEditarClick}};
  for (auto [boton, orden] : botones) connect(boton, &QPushButton::clicked, this, orden);
  // editTextChanged also fires when the program sets the text, so code that fills these boxes has
  // to block their signals.
  for (wwDBLookupComboDlg* c : {wwDBLookupComboDlgProfesLib, wwDBLookupComboDlgGruposLib, wwDBLookupComboDlgAulasLib})
    connect(c, &QComboBox::editTextChanged, this, &TFormInfoSesion::wwDBLookupComboDlgLibChange);
  // The free rooms are worked out just before the list opens, so they match the session being
  // edited at that moment.
  wwDBLookupComboDlgAulasLib->antesDeLista = [this] { wwDBLookupComboDlgAulasLibEnter(); };
  connect(DGConex, &TDGConex::DGConexSelectCell, this, &TFormInfoSesion::DGConexSelectCell);
  connect(DGConex, &TDGConex::DGConexDblClick, this, &TFormInfoSesion::DGConexDblClick);
  for (int k = 0; k < kLineasTextoLibre; ++k) {
    connect(DBLookupComboDlgTexto[k], &wwDBLookupComboDlg::salida, this, [this, k] { DBLookupComboDlgTextoExit(k); });
    DBLookupComboDlgTexto[k]->antesDeLista = [this] { DBLookupComboDlgTextoDropDown(); };
  }
}

// ---- refresh ----

void TFormInfoSesion::TraducirTitulos() {
  // Separate from the constructor so that the titles can be set again each time the panel is
  // brought up.
  panel::TitulaCajas({wwDBLookupComboDlgProfesLib, wwDBLookupComboDlgProfesTexto},
                     {wwDBLookupComboDlgGruposLib, wwDBLookupComboDlgGruposTexto},
                     {wwDBLookupComboDlgAulasLib, wwDBLookupComboDlgAulasTexto});
  for (wwDBLookupComboDlg* t : DBLookupComboDlgTexto) t->lineEdit()->setPlaceholderText(ClaveQt("STexto", "Texto"));
}

void TFormInfoSesion::AbreTablas() {
  panel::AbreTablas({&TDataMod::TablaTextosCelda, &TDataMod::TablaSTOcup, &TDataMod::TablaNomAsgList,
                     &TDataMod::TablaProfList, &TDataMod::TablaGrupList, &TDataMod::TablaAulaList});
}

void TFormInfoSesion::MostrarSesion() {
  AbreTablas();
  // The edited session wins. The stored one is used only while no text is being edited: with no
  // edited session and 12 stored, the panel takes 12, but if gTextoEditado is 3 it takes -1 and
  // shows the text page.
  SesionPanel = SesionEnUso(gSesionEditada) ? gSesionEditada
                : (SesionEnUso(gSesionActual) && gTextoEditado < 0) ? gSesionActual
                                                                     : -1;
  const bool hayTexto = gTextoEditado >= 0 || gTextoActual >= 0;
  // Called only when a text is already set. MostrarTextos would otherwise take a new free text,
  // and a plain refresh must not do that.
  if (hayTexto) MostrarTextos();
  if (SesionPanel >= 0) {
    std::memset(&gSesionEscrita, 0, sizeof gSesionEscrita);
    MostrarDatosSesion();
  }
  {
    // Without the blocker, changing the page would run the page's enter handler and draw the same
    // data a second time. The text page comes to the front only when there is a text and no
    // session.
    const QSignalBlocker bloqueo(PageControl);
    PageControl->setCurrentWidget(SesionPanel < 0 && hayTexto ? TabTextoLibre : TabSesion);
  }
  MuestraRejillaConex();
}

void TFormInfoSesion::MuestraRejillaConex() {
  // The grid follows the edited session alone; a session that is merely stored does not bring it
  // up.
  if (!SesionEnUso(gSesionEditada)) {
    DGConex->hide();
    return;
  }
  DGConex->Muestra(SesionPanel, PreparaRejillaConex(gSesionEditada));
}

// The labels show the edited session, while the description requested first is that of the stored
// one. The leading :: picks the free function; the member of the same name calls this method and
// would recurse.
void TFormInfoSesion::MostrarDatosSesion() {
  ::MostrarSesion(gSesionActual >= 0 ? gSesionActual : -1);
  // Cleared before the test for an edited session, so nothing of the previous one remains when
  // there is none.
  for (QLabel* l : {labNomAsg, labProf, labGrup, labAula, labProfVar, labAulaVar, labConex, labConexFlex, labBanda,
                    labses, labdh})
    l->clear();
  for (wwDBLookupComboDlg* c : {wwDBLookupComboDlgProfesLib, wwDBLookupComboDlgGruposLib, wwDBLookupComboDlgAulasLib}) {
    // Setting the text would otherwise reach wwDBLookupComboDlgLibChange, which makes the edited
    // session the stored one; a redraw would then change the selection.
    const QSignalBlocker bloqueo(c);
    c->setTexto({});
  }
  const TSesion* s = SesionEnUso(gSesionEditada);
  if (s) {
    // The two tables below hold pointers into t, so it has to outlive both loops.
    const TextosSesionPanel t = TextosPanelSesion(*s);
    const std::pair<QLabel*, const std::string*> etiquetas[] = {
        {labNomAsg, &t.asig},   {labProf, &t.prof},       {labGrup, &t.grup},   {labAula, &t.aula},
        {labConex, &t.conex},   {labConexFlex, &t.conexFlex}, {labBanda, &t.marco}, {labdh, &t.diaHora},
        {labses, &t.duracion}, {labProfVar, &t.profVar}, {labAulaVar, &t.aulaVar}};
    for (const auto& [etiqueta, texto] : etiquetas) etiqueta->setText(DeCp1252(*texto));
    const std::pair<wwDBLookupComboDlg*, const std::string*> reasig[] = {{wwDBLookupComboDlgProfesLib, &t.profReasig},
                                                                          {wwDBLookupComboDlgGruposLib, &t.grupReasig},
                                                                          {wwDBLookupComboDlgAulasLib, &t.aulaReasig}};
    for (const auto& [caja, texto] : reasig) {
      const QSignalBlocker bloqueo(caja);
      caja->setTexto(DeCp1252(*texto));
    }
  }
  HabilitaSesion(SesionEnUso(gSesionActual) != nullptr, s != nullptr);
}

// Switches everything off first and then enables what the case allows, so leaving early without a
// frame keeps the buttons disabled. editada may be true only when gSesionEditada is in use,
// because s is dereferenced on the strength of it.
void TFormInfoSesion::HabilitaSesion(bool almacenada, bool editada) {
  for (QWidget* w : std::initializer_list<QWidget*>{BLimpiar, BDisgregar, BCopiar, BQuitar, BPoner, BEditar,
                                                    wwDBLookupComboDlgProfesLib, wwDBLookupComboDlgGruposLib,
                                                    wwDBLookupComboDlgAulasLib})
    w->setEnabled(false);
  PageControl->setTabEnabled(PageControl->indexOf(TabTextoLibre), true);
  const TMarcoSoluc* marco = PrimerMarco();
  if (!marco) return;
  const TSesion* s = SesionEnUso(gSesionEditada);
  // Away from the timetable pages there is no cell to act on: the text page is closed, and
  // placing, removing and splitting stay off. Clearing, copying and editing remain.
  if (!EnPaginaHorario(*marco)) {
    PageControl->setTabEnabled(PageControl->indexOf(TabTextoLibre), false);
    for (QWidget* w : {BLimpiar, BCopiar}) w->setEnabled(editada);
    if (almacenada) for (QWidget* w : {BEditar, BLimpiar}) w->setEnabled(true);
    return;
  }
  if (editada) {
    for (QWidget* w : std::initializer_list<QWidget*>{BLimpiar, BCopiar, BPoner, wwDBLookupComboDlgProfesLib,
                                                      wwDBLookupComboDlgGruposLib, wwDBLookupComboDlgAulasLib})
      w->setEnabled(true);
    // Only a session with a position can be removed from the timetable.
    BQuitar->setEnabled(s->posicion >= 0);
    // Splitting needs at least two segments, and NCONFLEX must not be a connection.
    BDisgregar->setEnabled(s->segmentos > 1 && !EsConexion(s->NCONFLEX));
  }
  // A stored session is enough for BPoner, because BPonerClick turns it into the edited one first.
  if (almacenada) for (QWidget* w : {BEditar, BPoner, BLimpiar}) w->setEnabled(true);
}

// ---- free texts ----

int TFormInfoSesion::MarcoTexto() const {
  // In a group view the band belongs to the group and the combo box has no say. The index is
  // checked before gGrupos is read; an entity out of range falls back to the combo box.
  if (ArrayEntidad == gGrupos && edicion::EsEntidad(Entidad) && Entidad < gMaxGrupos) return gGrupos[Entidad].BANDAH;
  return wwDBComboBoxMarcoTexto->currentIndex();
}

// More than a redraw: when neither text index is set, it takes a new free text and makes it the
// edited one.
void TFormInfoSesion::MostrarTextos() {
  ::MostrarTexto(gTextoActual >= 0 ? gTextoActual : -1);
  for (wwDBLookupComboDlg* t : DBLookupComboDlgTexto) t->setTexto({});
  for (QWidget* b : {BLimpiarTexto, BCopiarTexto, BPonerTexto, BQuitarTexto}) b->setEnabled(false);
  wwDBLookupComboDlg* cajas[] = {wwDBLookupComboDlgProfesTexto, wwDBLookupComboDlgGruposTexto, wwDBLookupComboDlgAulasTexto};
  const TEntidad* arrays[] = {gProfes, gGrupos, gAulas};
  // Puts the entity of the view into the box of its kind. It runs again after the text's own
  // abbreviations are written, since those overwrite it: in a group view the teacher and room come
  // from the text, the group from the view.
  const auto entidadDelPanel = [&] {
    for (int k = 0; k < 3; ++k)
      if (ArrayEntidad && ArrayEntidad == arrays[k]) cajas[k]->setTexto(panel::AbrevEntidad(arrays[k], Entidad));
  };
  for (wwDBLookupComboDlg* c : cajas) c->setTexto({});
  entidadDelPanel();
  if (gTextoEditado < 0 && gTextoActual < 0) gTextoEditado = NuevoTextoLibre();
  // Still negative after the request: no free text could be had, so the boxes stay blank and the
  // buttons disabled.
  if (gTextoEditado < 0 && gTextoActual < 0) {
    LimiteTextos();
    return;
  }
  if (const TTextoLibre* t = DameTextoLibre(gTextoEditado)) {
    // Each line is cut to its own length, the same limit AnotaTexto applies when writing.
    for (int k = 0; k < kLineasTextoLibre; ++k)
      DBLookupComboDlgTexto[k]->setTexto(
          DeCp1252(std::string(TextoCampo(t->lineas[k])).substr(0, LongitudLineaTexto(k))));
    const bool grupo = ArrayEntidad == gGrupos;
    // For a group the combo box just displays the group's band and is disabled, matching what
    // MarcoTexto returns.
    wwDBComboBoxMarcoTexto->setCurrentIndex(grupo ? MarcoTexto() : MarcoTextoLibre(*t));
    wwDBComboBoxMarcoTexto->setEnabled(!grupo);
    cajas[0]->setTexto(panel::AbrevEntidad(gProfes, t->profe));
    cajas[1]->setTexto(panel::AbrevEntidad(gGrupos, t->grupo));
    cajas[2]->setTexto(panel::AbrevEntidad(gAulas, t->aula));
    entidadDelPanel();
  }
  if (const TTextoLibre* t = DameTextoLibre(gTextoEditado)) {
    for (QWidget* b : {BLimpiarTexto, BCopiarTexto, BPonerTexto}) b->setEnabled(true);
    // A text without a position has nothing to be removed from.
    BQuitarTexto->setEnabled(t->posicion >= 0);
  }
  if (gTextoActual >= 0)
    for (QWidget* b : {BEditar, BPonerTexto, BLimpiarTexto}) b->setEnabled(true);
  update();
}

// Box k's text into the list of typed texts and into the edited text.
void TFormInfoSesion::AnotaTexto(int k, const QString& texto) {
  // Converted before it is cut: CP1252 uses one byte per character, so the cut cannot fall inside
  // one. An empty line returns early and changes neither the list nor the edited text.
  const std::string linea = ACp1252(texto).substr(0, LongitudLineaTexto(k));
  if (linea.empty()) return;
  if (TTextoLibre* t = DameTextoLibre(gTextoEditado)) edicion::Copia(t->lineas[k], linea);
  panel::AnotaTextoEnLista(linea);
}

void TFormInfoSesion::GuardarTextosNuevos() {
  for (int k = 0; k < kLineasTextoLibre; ++k) {
    const QString texto = DBLookupComboDlgTexto[k]->texto();
    if (texto.isEmpty()) continue;
    // Looked up on each turn, because the next statement may have reset gTextoActual. A box that
    // differs from the stored line means the user has typed something new, so the stored text is
    // let go.
    const TTextoLibre* actual = DameTextoLibre(gTextoActual);
    if (actual && DeCp1252(TextoCampo(actual->lineas[k])) != texto) gTextoActual = -1;
    AnotaTexto(k, texto);
  }
}

void TFormInfoSesion::DBLookupComboDlgTextoExit(int k) { AnotaTexto(k, DBLookupComboDlgTexto[k]->texto()); }

void TFormInfoSesion::DBLookupComboDlgTextoDropDown() {
  // Opening a list drops the stored text. The boxes are then refilled from the edited text, and
  // their lines are noted in the list of typed texts.
  gTextoActual = -1;
  MostrarTextos();
  GuardarTextosNuevos();
}

void TFormInfoSesion::BCopiarTextoClick() {
  // The boxes are saved first, so the text that becomes the stored one contains what was just
  // typed. No second text is made: both globals end up with the same index.
  GuardarTextosNuevos();
  gTextoActual = gTextoEditado;
  MostrarSesion();
}

void TFormInfoSesion::BLimpiarTextoClick() {
  for (wwDBLookupComboDlg* t : DBLookupComboDlgTexto) t->setTexto({});
  // Resets the selection alone; the texts keep their contents. MostrarTextos then asks for a new
  // edited text, so gTextoEditado does not normally stay at -1.
  gTextoActual = gTextoEditado = -1;
  MostrarTextos();
}

void TFormInfoSesion::BQuitarTextoClick() {
  if (!TomaCelda()) return;
  gSesionActual = SesionDeCelda(ArrayEntidad, Entidad, Dia, Franja);
  // The text to remove is looked up by the selected cell and entity, not taken from what the panel
  // was showing.
  gTextoActual = BuscaTextoLibre(Dia, Franja, ArrayEntidad, Entidad);
  if (TTextoLibre* t = DameTextoLibre(gTextoActual)) {
    *t = TTextoLibre{};
    // The entry is blanked and then marked as unplaced explicitly. The two calls below report the
    // change in the texts and in the solution.
    t->posicion = kSinPosicion;
    TextosLibresCambiados();
    gEstadoDocumento.CambioDeSolucion();
  }
  DescribeSeleccion();
  MostrarSesion();
  RefrescaMarco();
}

void TFormInfoSesion::BPonerTextoClick() {
  // Comes before the cell is taken, so the typed lines are kept even when no cell is selected and
  // nothing is placed.
  GuardarTextosNuevos();
  if (!TomaCelda()) return;
  // Day and slot become one index: with 8 slots a day, day 2 and slot 3 give 2 * 8 + 3 = 19. The
  // check below rejects anything outside 0 to gRanurasMax - 1.
  const int q = Dia * edicion::FranjasDia() + Franja;
  if (q < 0 || q >= gRanurasMax) return;
  if (gTextoEditado < 0 && gTextoActual >= 0) {
    gTextoEditado = gTextoActual;
    MostrarSesion();
  }
  const TTextoLibre* editado = DameTextoLibre(gTextoEditado);
  // A text placed elsewhere is not moved; a new one is taken and the old one stays. With the
  // edited text at 19, placing at 19 rewrites it, while placing at 20 uses another text.
  if (!editado || (editado->posicion >= 0 && editado->posicion != q)) gTextoEditado = NuevoTextoLibre();
  if (gTextoEditado < 0) {
    LimiteTextos();
    return;
  }
  gTextoActual = gTextoEditado;
  TextoPanel panel;
  // Read from the boxes and not from the edited text, which may have been taken a moment ago and
  // lack these lines.
  for (int k = 0; k < kLineasTextoLibre; ++k) panel.lineas[k] = ACp1252(DBLookupComboDlgTexto[k]->texto());
  panel.prof = ACp1252(wwDBLookupComboDlgProfesTexto->texto());
  panel.grup = ACp1252(wwDBLookupComboDlgGruposTexto->texto());
  panel.aula = ACp1252(wwDBLookupComboDlgAulasTexto->texto());
  panel.marco = MarcoTexto();
  if (!EscribeTextoLibre(gTextoEditado, q, panel)) return;
  MostrarTextos();
  RefrescaMarco();
}

// ---- sessions ----

bool TFormInfoSesion::TomaCelda() {
  // Returns false without a frame, off the timetable pages or with no cell selected. The four
  // fields are written together after those tests, so on failure they keep their earlier values
  // and callers must stop.
  TMarcoSoluc* marco = PrimerMarco();
  if (!marco || !EnPaginaHorario(*marco)) return false;
  const std::optional<TCeldaVista> celda = marco->CeldaSeleccionada();
  if (!celda) return false;
  Dia = celda->Dia;
  Franja = celda->Franja;
  Entidad = celda->Entidad;
  ArrayEntidad = marco->ArrayEntidades;
  return true;
}

void TFormInfoSesion::RefrescaMarco() {
  if (TMarcoSoluc* marco = PrimerMarco()) marco->ActualizarVista();
}

TextosReasignacion TFormInfoSesion::Cajas() const {
  return panel::TextosDeCajas(wwDBLookupComboDlgProfesLib, wwDBLookupComboDlgGruposLib, wwDBLookupComboDlgAulasLib);
}

TextosReasignacion TFormInfoSesion::Etiquetas() const { return panel::TextosDeEtiquetas(labProf, labGrup, labAula); }

// Compares what is in the boxes with what the labels show for SesionPanel. The leading :: calls
// the free function and not this method again.
ResultadoReasignacion TFormInfoSesion::Reasignar() { return ::Reasignar(SesionPanel, Cajas(), Etiquetas()); }

void TFormInfoSesion::TabSesionEnter() { MostrarDatosSesion(); }
// Entering the page is enough to take a new free text when none is set.
void TFormInfoSesion::TabTextoLibreEnter() { MostrarTextos(); }

void TFormInfoSesion::BCopiarClick() {
  // The edited session becomes the stored one before Reasignar, which works on SesionPanel. The
  // refresh comes last because it clears the boxes that Reasignar reads.
  gSesionActual = SesionPanel = gSesionEditada;
  Reasignar();
  MostrarSesion();
}

void TFormInfoSesion::BEditarClick() {
  // The opposite of the copy buttons: the stored session and text become the edited ones, and no
  // reassignment is made.
  gSesionEditada = gSesionActual;
  gTextoEditado = gTextoActual;
  MostrarSesion();
}

void TFormInfoSesion::wwDBLookupComboDlgLibChange() {
  // Typing in a reassignment box selects the edited session as the stored one too.
  if (SesionEnUso(gSesionEditada)) gSesionActual = gSesionEditada;
}

void TFormInfoSesion::BLimpiarClick() {
  gSesionPoner = SesionPanel = gSesionActual = gSesionEditada = -1;
  for (char* campo : {gSesionEscrita.Asig, gSesionEscrita.Prof, gSesionEscrita.Grup, gSesionEscrita.Aula,
                      gSesionEscrita.ProfIndet, gSesionEscrita.AulaIndet})
    campo[0] = '\0';
  // Draws the session data directly. MostrarSesion would move to the text page if a text were
  // still set, so the grid has to be hidden here by hand.
  MostrarDatosSesion();
  DGConex->hide();
}

// The cut lowers the allocation counters of the session taken up, as the
// grids' own cut does.
void TFormInfoSesion::BQuitarClick() {
  // The cell is read from the frame at the moment of the click, so the cut applies to the current
  // selection and not to the cell the panel was opened with.
  if (!TomaCelda()) return;
  CortarCelda({ArrayEntidad, Entidad}, Dia, Franja);
  DescribeSeleccion();
  MostrarSesion();
  RefrescaMarco();
}

void TFormInfoSesion::BPonerClick() {
  if (!TomaCelda()) return;
  // With only a stored session, it is promoted to edited. The redraw then fills the labels and
  // boxes, which are read further down for the placement.
  if (!SesionEnUso(gSesionEditada) && SesionEnUso(gSesionActual)) {
    gSesionEditada = gSesionActual;
    MostrarSesion();
  }
  if (!SesionEnUso(gSesionEditada)) return;
  SesionPanel = gSesionEditada;
  // Both dialogs live on the stack and preguntas holds their addresses, so they must last until
  // PonerDesdePanel returns.
  EleccionAulaDialogo aula(MainForm);
  RevisionDialogo revision(this);
  PreguntasEdicion preguntas{&aula, &revision};
  const int r = PonerDesdePanel({ArrayEntidad, Entidad}, Dia, Franja, Cajas(), Etiquetas(), preguntas);
  // Nothing was placed, so the session data is redrawn and the timetable is left alone.
  if (r == kRespuestaNoPoner) {
    MostrarDatosSesion();
    return;
  }
  // Sessions were displaced by the placement: the generation is launched for them before the texts
  // and the timetable are brought up to date.
  if (r == kRespuestaDesplazadas) LanzaGeneracion("PonerDesplazadas", this);
  DepuraTextosLibres();
  RefrescaMarco();
  MostrarSesion();
}

void TFormInfoSesion::BBuscaSesionClick() {
  const std::optional<int> r = panel::BuscaConDialogo(this, SesionPanel, UltimaBusqueda, [this] { Reasignar(); });
  // No result leaves the selection as it was; a result becomes the edited, the stored and the
  // panel's session at once.
  if (!r) return;
  gSesionEditada = gSesionActual = SesionPanel = *r;
  MostrarSesion();
}

// ---- the connection grid and the split ----

void TFormInfoSesion::DGConexSelectCell(int columna, int fila) {
  // The choice in the grid may alter the selection, so the whole panel is redrawn from the globals
  // afterwards.
  SeleccionaCeldaConex(SesionPanel, columna, fila);
  MostrarSesion();
}

void TFormInfoSesion::DGConexDblClick() {
  // Does the same as BCopiarClick: select the edited session, reassign it, then redraw.
  gSesionActual = SesionPanel = gSesionEditada;
  Reasignar();
  MostrarSesion();
}

void TFormInfoSesion::DisgregarSesion(int sesion) { panel::DisgregarConAviso(sesion, CeldasDisgregadas::ConBloque); }

void TFormInfoSesion::BDisgregarClick() {
  // The panel may be showing a stored session, so it is pointed at the edited one before
  // splitting.
  SesionPanel = gSesionEditada;
  DisgregarSesion(SesionPanel);
  MostrarSesion();
  DGConex->update();
}

// ---- free rooms ----

void TFormInfoSesion::wwDBLookupComboDlgAulasLibEnter() {
  const TSesion* s = SesionEnUso(gSesionEditada);
  if (!s || !DataMod) return;
  std::vector<int> libres;
  // The length asked for is the number of segments less desplSegmento, times the step: 4 segments,
  // a desplSegmento of 1 and a step of 2 give 6.
  AulasLibres(*s, s->posicion, (s->segmentos - s->desplSegmento) * Paso(), libres);
  RellenaSTOcup(*DataMod, libres);
}

// ---- the service ----

void MuestraDescripcionEnPanel(const std::string& panel) {
  // The description is dropped when the panel does not exist or is of another class.
  if (auto* p = qobject_cast<TFormInfoSesion*>(FormInfoSesion.data())) p->LSesEditada->setText(DeCp1252(panel));
}

void MuestraPanelSesion(TMarcoSoluc& marco, int sesion, int texto) {
  auto* panel = qobject_cast<TFormInfoSesion*>(FormInfoSesion.data());
  if (FormInfoSesion && !panel) return;  // a stand-in panel of its own
  // Created on the first call and reused while FormInfoSesion still refers to it. Without a main
  // window the panel has no parent and stands as a window of its own.
  if (!panel) {
    QWidget* dueno = MainForm ? MainForm->Paneles().PanelInfo : nullptr;
    panel = new TFormInfoSesion(dueno);
    FormInfoSesion = panel;
    if (dueno) {
      // A widget can hold only one layout, so an existing one is reused.
      if (!dueno->layout()) new QVBoxLayout(dueno);
      dueno->layout()->setContentsMargins(0, 0, 0, 0);
      dueno->layout()->addWidget(panel);
    }
    if (MainForm) MainForm->TraducirForm(panel);
  }
  panel->TraducirTitulos();
  panel->show();
  // As the data frame's side windows: a panel too narrow for the session
  // panel opens to its width, its captions whole.
  if (MainForm && panel->parentWidget() == MainForm->Paneles().PanelInfo) MainForm->Paneles().AbrePanelInfoPara(*panel);
  // The selection and the fields below must be in place before MostrarSesion at the end, which
  // draws from them.
  gSesionEditada = sesion;
  gTextoEditado = texto;
  panel->ArrayEntidad = marco.ArrayEntidades;
  if (const std::optional<TCeldaVista> celda = marco.CeldaSeleccionada()) {
    panel->Dia = celda->Dia;
    panel->Franja = celda->Franja;
    panel->Entidad = celda->Entidad;
  } else {
    // With no cell selected just the entity is known; Dia and Franja keep their previous values.
    // The handlers that place or remove call TomaCelda again before using them.
    panel->Entidad = marco.EntidadActual;
  }
  panel->MostrarSesion();
}
