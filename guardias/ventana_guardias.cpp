/*
 * Runs the dialog where the planner types a day's absences, gets covers proposed, adjusts them,
 * and saves, prints or publishes the result. PeticionActual gathers the tables into a request,
 * jornada_ resolves it, and MuestraSesiones shows the outcome. dia_ and propuesta_ keep the last
 * resolved day and its request, and the rows of TSesiones follow the order of dia_'s sessions.
 * AbreHistorial has to succeed first, because loading, proposing and saving do nothing without
 * jornada_. Unsaved work is found by comparing Firma with firmaGuardada_, which is taken again
 * after a load or a successful save.
 */
#include "guardias/ventana_guardias.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "app/guardias/hoja_web.h"
#include "app/guardias/periodos.h"
#include "app/guardias/salida.h"
#include "guardias/ajustes_guardias.h"
#include "guardias/historial/historial.h"
#include "guardias/historial/validacion.h"
#include "guardias/curso/dialogo_historial.h"
#include "guardias/hoja_impresa.h"
#include "guardias/propuestas/textos.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/nombrado.h"
#include "printing/preview/preview.h"
#include "publishing/dialogo_publicar.h"
#include "shell/archivos/estado_archivo.h"

namespace {

using platform::widgets::Nombrado;
using cobertura::EleccionSesion;
using guardias::Eleccion;
namespace fs = std::filesystem;

constexpr char kFormatoFecha[] = "dddd, dd/MM/yyyy";
constexpr int kAnchoVentana = 1180;
constexpr int kAltoVentana = 760;
constexpr int kAltoAusencias = 150;
constexpr int kAnchoProfesor = 120;
constexpr int kAnchoHoras = 210;
constexpr int kAnchoTarea = 280;

// The item data of a "Cubre" entry: the teacher, empty for "Sin cubrir".
constexpr int kRolProfesor = Qt::UserRole;

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
// Trims as well as converts, so a cell holding only blanks reads as empty: for the hours, that
// means the whole day.
std::string U(const QString& texto) { return texto.trimmed().toStdString(); }
QString Texto(const char* clave, const char* defecto) { return Q(TextoGuardias(clave, defecto)); }
std::string Iso(const QDate& fecha) { return U(fecha.toString(Qt::ISODate)); }  // yyyy-mm-dd

QStringList Titulos(std::initializer_list<std::pair<const char*, const char*>> columnas) {
  QStringList titulos;
  for (const auto& [clave, defecto] : columnas) titulos << Texto(clave, defecto);
  return titulos;
}

QTableWidget* Tabla(QWidget* padre, const char* nombre, const QStringList& titulos) {
  auto* t = Nombrado(new QTableWidget(0, static_cast<int>(titulos.size()), padre), nombre);
  t->setHorizontalHeaderLabels(titulos);
  t->verticalHeader()->hide();
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The table's own items cannot be edited; typing happens in the widgets set on the cells.
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

QTableWidgetItem* Celda(const std::string& texto) { return new QTableWidgetItem(Q(texto)); }

// Matches a choice to its session by period, line ID and segment, not by row, since a new proposal
// may bring the sessions in another order.
bool EsDe(const EleccionSesion& e, const SesionSinCubrir& s) {
  return e.periodo == s.periodo && e.linea == s.linea && e.segmento == s.segmento;
}

// The absences as they decide which sessions need a cover: who, when, why.
bool MismaAusencia(const Ausencia& a, const Ausencia& b) {
  return a.profe == b.profe && a.periodos == b.periodos && a.motivo == b.motivo;
}

}  // namespace

TFormGuardias::TFormGuardias(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormGuardias"));
  setWindowTitle(QStringLiteral("Guardias del día"));
  // Builds the widgets only; no day is loaded until AbreHistorial runs.
  Construye();
  resize(kAnchoVentana, kAltoVentana);
}

TFormGuardias::~TFormGuardias() = default;

void TFormGuardias::Construye() {
  auto* raiz = new QVBoxLayout(this);

  auto* fecha = new QHBoxLayout;
  fecha->addWidget(Nombrado(new QLabel(QStringLiteral("Fecha:"), this), "LFecha"));
  DEFecha = Nombrado(new QDateEdit(QDate::currentDate(), this), "DEFecha");
  DEFecha->setCalendarPopup(true);
  // The years the history keeps, so that no date on offer is refused.
  DEFecha->setDateRange(QDate(guardias::kAnioMinimo, 1, 1), QDate(guardias::kAnioMaximo, 12, 31));
  DEFecha->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));  // "martes, 12/01/2027"
  DEFecha->setDisplayFormat(QString::fromLatin1(kFormatoFecha));
  fecha->addWidget(DEFecha);
  BCargar = Nombrado(new QPushButton(QStringLiteral("Cargar el &día"), this), "BCargar");
  fecha->addWidget(BCargar);
  fecha->addStretch(1);
  raiz->addLayout(fecha);

  raiz->addWidget(Nombrado(new QLabel(QStringLiteral("Ausencias del día:"), this), "LAusencias"));
  TAusencias = Tabla(this, "TAusencias",
                     Titulos({{"SCobColProfesor", "Profesor"},
                              {"SCobColHoras", "Horas (vacío: todo el día)"},
                              {"SCobColMotivo", "Motivo (opcional)"}}));
  TAusencias->setMinimumHeight(kAltoAusencias);
  TAusencias->setColumnWidth(CAProfesor, kAnchoProfesor);
  TAusencias->setColumnWidth(CAHoras, kAnchoHoras);
  raiz->addWidget(TAusencias);
  LFilas = Nombrado(new QLabel(this), "LFilas");
  LFilas->setWordWrap(true);
  // Stays hidden until AbreHistorial finds a legend for the rows of this timetable.
  LFilas->hide();
  raiz->addWidget(LFilas);
  auto* botonesAusencia = new QHBoxLayout;
  BAnadirAusencia = Nombrado(new QPushButton(QStringLiteral("&Añadir ausencia"), this), "BAnadirAusencia");
  BQuitarAusencia = Nombrado(new QPushButton(QStringLiteral("&Quitar ausencia"), this), "BQuitarAusencia");
  BProponer = Nombrado(new QPushButton(QStringLiteral("&Proponer"), this), "BProponer");
  for (QPushButton* b : {BAnadirAusencia, BQuitarAusencia, BProponer}) botonesAusencia->addWidget(b);
  botonesAusencia->addStretch(1);
  raiz->addLayout(botonesAusencia);

  raiz->addWidget(Nombrado(new QLabel(QStringLiteral("Clases sin su profesor y quién las cubre:"), this), "LSesiones"));
  TSesiones = Tabla(this, "TSesiones",
                    Titulos({{"SCobHojaHora", "Hora"},
                             {"SCobHojaGrupo", "Grupo"},
                             {"SCobHojaAsignatura", "Asignatura"},
                             {"SCobHojaAula", "Aula"},
                             {"SCobHojaAusente", "Ausente"},
                             {"SCobHojaTarea", "Trabajo que deja"},
                             {"SCobColCubre", "Cubre (motivo)"}}));
  raiz->addWidget(TSesiones, 1);

  LEstado = Nombrado(new QLabel(this), "LEstado");
  LEstado->setWordWrap(true);
  raiz->addWidget(LEstado);

  auto* carpeta = new QHBoxLayout;
  carpeta->addWidget(Nombrado(new QLabel(QStringLiteral("Carpeta de la web:"), this), "LCarpetaWeb"));
  // The path goes to text with decodeName, and Publica turns it back with encodeName. The two must
  // stay paired for folders with accents to survive the trip.
  EdCarpetaWeb = Nombrado(new QLineEdit(QFile::decodeName(QByteArray::fromStdString(CarpetaWebPorDefecto().string())),
                                        this),
                          "EdCarpetaWeb");
  carpeta->addWidget(EdCarpetaWeb, 1);
  raiz->addLayout(carpeta);

  auto* botones = new QHBoxLayout;
  BGuardar = Nombrado(new QPushButton(QStringLiteral("&Guardar"), this), "BGuardar");
  BImprimir = Nombrado(new QPushButton(QStringLiteral("&Imprimir hoja..."), this), "BImprimir");
  BPublicar = Nombrado(new QPushButton(QStringLiteral("Pu&blicar hoja"), this), "BPublicar");
  BHistorial = Nombrado(new QPushButton(QStringLiteral("&Historial..."), this), "BHistorial");
  BAjustes = Nombrado(new QPushButton(QStringLiteral("&Ajustes..."), this), "BAjustes");
  BCerrar = Nombrado(new QPushButton(QStringLiteral("&Cerrar"), this), "BCerrar");
  botones->addStretch(1);
  for (QPushButton* b : {BGuardar, BImprimir, BPublicar, BHistorial, BAjustes, BCerrar}) botones->addWidget(b);
  raiz->addLayout(botones);
  // Enter in a field of the dialog therefore proposes, and does not save.
  BProponer->setDefault(true);

  // Connected after the fields are set up, so that setting the date's range above cannot start a
  // load while the dialog is still being built.
  connect(DEFecha, &QDateEdit::dateChanged, this, &TFormGuardias::FechaElegida);
  connect(BCargar, &QPushButton::clicked, this, &TFormGuardias::Recarga);
  // The lambda drops the checked flag that clicked carries, so the new row takes the default
  // arguments.
  connect(BAnadirAusencia, &QPushButton::clicked, this, [this] { AnadeAusencia(); });
  connect(BQuitarAusencia, &QPushButton::clicked, this, [this] {
    // currentRow is -1 when no row is current. The sessions below stay as they were; Guarda later
    // notices through MismasAusencias that the absences differ.
    if (const int fila = TAusencias->currentRow(); fila >= 0) TAusencias->removeRow(fila);
  });
  connect(BProponer, &QPushButton::clicked, this, &TFormGuardias::Propone);
  connect(BGuardar, &QPushButton::clicked, this, &TFormGuardias::Guarda);
  connect(BImprimir, &QPushButton::clicked, this, &TFormGuardias::Imprime);
  connect(BPublicar, &QPushButton::clicked, this, &TFormGuardias::Publica);
  connect(BHistorial, &QPushButton::clicked, this, &TFormGuardias::MuestraHistorial);
  connect(BAjustes, &QPushButton::clicked, this, &TFormGuardias::EditaAjustes);
  // reject is virtual, so this runs the override with its question about unsaved changes, as do
  // Escape and the window's close button.
  connect(BCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormGuardias::AbreHistorial(const std::string& ruta, std::string& error) {
  // Set before AbreJornada, which opens this path, and kept because EditaAjustes opens it again.
  ruta_ = ruta;
  if (!AbreJornada(error)) return false;
  if (const std::string filas = LeyendaFilas(jornada_->Semana()); !filas.empty()) {
    LFilas->setText(Q(ConArgumento(TextoGuardias("SCobLeyendaFilas", "Horas del día: %s."), filas)));
    LFilas->show();
  }
  // Comes last, since loading a day needs jornada_ and the teachers it offers. On an earlier
  // failure the caller gets false and the error text.
  CargaDia();
  return true;
}

// The join over the history as it stands, its settings' warnings said.
bool TFormGuardias::AbreJornada(std::string& error) {
  // Opened into a local first: if it fails, jornada_ keeps the join already in use and only the
  // error goes out.
  std::unique_ptr<cobertura::JornadaGuardias> jornada = cobertura::JornadaGuardias::Abre(ruta_, error);
  if (!jornada) return false;
  jornada_ = std::move(jornada);
  Estado(std::string());
  for (const std::string& aviso : jornada_->Avisos()) Estado(aviso);
  return true;
}

void TFormGuardias::AnadeAusencia(const QString& profesor, const QString& horas, const QString& motivo) {
  const int fila = TAusencias->rowCount();
  TAusencias->insertRow(fila);
  auto* profes = new QComboBox(TAusencias);
  // The teachers on offer come from the week just read. Without a join the list is empty.
  if (jornada_)
    for (const std::string& p : jornada_->Semana().profes) profes->addItem(Q(p));
  if (!profesor.isEmpty()) profes->setCurrentText(profesor);
  auto* editHoras = new QLineEdit(horas, TAusencias);
  editHoras->setPlaceholderText(Texto("SCobTodoElDia", "todo el día"));
  // Firma and PeticionActual cast these cells without a check: a combo in the teacher's column and
  // line edits in the other two. A change of widget here has to be made there too.
  TAusencias->setCellWidget(fila, CAProfesor, profes);
  TAusencias->setCellWidget(fila, CAHoras, editHoras);
  auto* editMotivo = new QLineEdit(motivo, TAusencias);
  editMotivo->setMaxLength(guardias::kMaxMotivo);
  TAusencias->setCellWidget(fila, CAMotivo, editMotivo);
  TAusencias->setCurrentCell(fila, CAProfesor);
}

// Another date: its day, unless the planner keeps what is on screen (the
// date then goes back to the day shown).
void TFormGuardias::FechaElegida() {
  // At this point DEFecha already shows the new date, while fechaMostrada_ still holds the day
  // whose data is on screen.
  if (DescartaCambios()) return CargaDia();
  // Without the blocker, putting the date back would emit dateChanged again and repeat the
  // question to a planner who has just answered it.
  const QSignalBlocker quieto(DEFecha);
  DEFecha->setDate(fechaMostrada_);
}

void TFormGuardias::Recarga() {
  // Reads the same date again from the history, dropping what is on screen once the planner
  // agrees.
  if (DescartaCambios()) CargaDia();
}

void TFormGuardias::reject() {
  if (DescartaCambios()) QDialog::reject();
}

// What the planner types for the day shown, as one text: the absences'
// cells, the work left and each class's choice.
QString TFormGuardias::Firma() const {
  QStringList partes;
  for (int fila = 0; fila < TAusencias->rowCount(); ++fila) {
    partes << static_cast<QComboBox*>(TAusencias->cellWidget(fila, CAProfesor))->currentText();
    for (const int c : {CAHoras, CAMotivo}) partes << static_cast<QLineEdit*>(TAusencias->cellWidget(fila, c))->text();
  }
  // The texts come from tareas_ and not from the cells, since the map is what PeticionActual
  // sends.
  for (const auto& [clave, texto] : tareas_) partes << Q(clave.first + "/" + clave.second + "=" + texto);
  for (int fila = 0; fila < TSesiones->rowCount(); ++fila)
    partes << QString::number(static_cast<QComboBox*>(TSesiones->cellWidget(fila, CSCubre))->currentIndex());
  // The separator is a control character nobody types in a cell, so "1" and "23" do not join into
  // the same text as "12" and "3".
  return partes.join(QChar(0x1F));
}

// True when nothing is unsaved, or the planner lets it go.
bool TFormGuardias::DescartaCambios() {
  if (Firma() == firmaGuardada_) return true;
  // The question names fechaMostrada_, the day with the changes, because DEFecha may already be on
  // the date the planner wants to go to.
  const std::string pregunta =
      ConArgumento(TextoGuardias("SCobDescartar", "Las guardias del %s tienen cambios sin guardar. ¿Descartarlos?"),
                   guardias::FechaLegible(Iso(fechaMostrada_)));
  return platform::ui().messageBoxUtf8("Guardias del día", pregunta, platform::Icon::Question,
                                       platform::Buttons::YesNoDefaultNo) == platform::Answer::Yes;
}

// The day of DEFecha as the history holds it: its absences, and, when it
// has some, their proposal with the choices stored; what it shows is what
// counts as saved.
void TFormGuardias::CargaDia() {
  if (!jornada_) return;
  // Noted before the day is shown, so that it matches the tables even when the reading fails and
  // leaves them blank.
  fechaMostrada_ = DEFecha->date();
  MuestraDiaGuardado();
  // Taken once the widgets are filled. Taken earlier, it would differ from the screen, and the
  // next change of date would ask about changes nobody made.
  firmaGuardada_ = Firma();
}

void TFormGuardias::MuestraDiaGuardado() {
  // All the state of the previous day goes before anything is read, so a failed reading leaves a
  // blank day and not another date's covers. The empty propuesta_.fecha is also what tells
  // DiaConElecciones that there is nothing to print or publish.
  revision_ = 0;
  tareas_.clear();
  dia_ = {};
  propuesta_ = {};
  TAusencias->setRowCount(0);
  TSesiones->setRowCount(0);
  cobertura::PeticionDia guardado;
  std::string error;
  if (!jornada_->LeeGuardado(Iso(DEFecha->date()), guardado, error)) {
    Avisa(error);
    return;
  }
  // 0 stands for a day with no revision stored. The number goes back with the next request, in
  // PeticionActual.
  revision_ = guardado.revision.value_or(0);
  for (const Ausencia& a : guardado.ausencias)
    for (const auto& [grupo, texto] : a.tareas) tareas_[{a.profe, grupo}] = texto;
  MuestraAusencias(guardado.ausencias);
  if (guardado.ausencias.empty()) {
    // Both cases have no absences: a revision other than 0 means that the day was saved that way,
    // while 0 means that nothing is stored, and the status is left blank.
    Estado(revision_ ? TextoGuardias("SCobDiaVacio", "El día está guardado sin ausencias.") : std::string());
    return;
  }
  // The ranking is worked out again from the stored absences, and the stored choices are then laid
  // over it.
  const cobertura::DiaResuelto r = jornada_->Propone(guardado);
  // On failure the absences stay on screen, but propuesta_ and dia_ stay empty, so an incomplete
  // day cannot be printed.
  if (r.fallo != cobertura::Fallo::Ninguno) {
    Avisa(r.error);
    return;
  }
  propuesta_ = guardado;
  dia_ = r;
  MuestraSesiones(guardado.elecciones);
  Estado(ConArgumento(TextoGuardias("SCobDiaGuardado", "Las guardias del %s, tal como se guardaron."),
                      guardias::FechaLegible(guardado.fecha)));
}

void TFormGuardias::MuestraAusencias(const std::vector<Ausencia>& ausencias) {
  // AnadeAusencia appends at the end, so the old rows have to go first.
  TAusencias->setRowCount(0);
  for (const Ausencia& a : ausencias)
    AnadeAusencia(Q(a.profe), Q(cobertura::EscribePeriodos(a.periodos)), Q(a.motivo));
}

// The request the tables hold, or nothing after saying which periods are
// written wrong.
std::optional<cobertura::PeticionDia> TFormGuardias::PeticionActual() const {
  cobertura::PeticionDia p;
  p.fecha = Iso(DEFecha->date());
  for (int fila = 0; fila < TAusencias->rowCount(); ++fila) {
    Ausencia a;
    a.profe = U(static_cast<QComboBox*>(TAusencias->cellWidget(fila, CAProfesor))->currentText());
    const std::string horas = U(static_cast<QLineEdit*>(TAusencias->cellWidget(fila, CAHoras))->text());
    // Blank hours leave a.periodos empty, which stands for the whole day.
    if (!horas.empty()) {
      const std::optional<std::vector<int>> periodos = cobertura::LeePeriodos(horas);
      // One cell that cannot be read stops the whole request, so neither Propone nor Guarda works
      // with part of the absences.
      if (!periodos) {
        Avisa(ConArgumentos(TextoGuardias("SCobHorasMal", "Las horas de «%s» («%s») se escriben como 3, 1-3 o 2,4, "
                                                          "contando desde la 1; vacío es todo el día."),
                            {a.profe, horas}));
        return std::nullopt;
      }
      a.periodos = *periodos;
    }
    a.motivo = U(static_cast<QLineEdit*>(TAusencias->cellWidget(fila, CAMotivo))->text());
    for (const auto& [clave, texto] : tareas_)
      if (clave.first == a.profe && !texto.empty()) a.tareas[clave.second] = texto;
    p.ausencias.push_back(std::move(a));
  }
  // These come from the sessions table as it stands, which may belong to an earlier proposal. EsDe
  // later matches them by session.
  p.elecciones = Elecciones();
  p.revision = revision_;
  return p;
}

bool TFormGuardias::Propone() {
  if (!jornada_) return false;
  // Reads the choices before MuestraSesiones rebuilds the combos, so what was picked by hand
  // survives a new proposal wherever the session is still there.
  const std::optional<cobertura::PeticionDia> p = PeticionActual();
  if (!p) return false;
  if (p->ausencias.empty()) {
    Avisa(TextoGuardias("SCobSinAusencias", "Añada al menos una ausencia antes de proponer."));
    return false;
  }
  const cobertura::DiaResuelto r = jornada_->Propone(*p);
  // A failure returns before dia_ and propuesta_ change, so the previous proposal stays whole on
  // screen.
  if (r.fallo != cobertura::Fallo::Ninguno) {
    Avisa(r.error);
    return false;
  }
  // Kept together with dia_: MismasAusencias compares later requests with this one to tell whether
  // the sessions shown still answer the absences typed.
  propuesta_ = *p;
  dia_ = r;
  MuestraSesiones(p->elecciones);
  const std::size_t n = r.propuesta.sesiones.size();
  Estado(n == 1 ? TextoGuardias("SCobPropuestaUna", "1 clase necesita quien la cubra.")
                : ConArgumento(TextoGuardias("SCobPropuestas", "%s clases necesitan quien las cubra."),
                               std::to_string(n)));
  return true;
}

void TFormGuardias::MuestraSesiones(const std::vector<EleccionSesion>& elecciones) {
  const auto& sesiones = dia_.propuesta.sesiones;
  TSesiones->setRowCount(static_cast<int>(sesiones.size()));
  for (std::size_t i = 0; i < sesiones.size(); ++i) {
    // Each row gets new widgets, so a session with no matching choice starts on the first entry of
    // its combo, the proposal.
    FilaSesion(static_cast<int>(i), sesiones[i]);
    const auto e = std::find_if(elecciones.begin(), elecciones.end(),
                                [&](const EleccionSesion& x) { return EsDe(x, sesiones[i]); });
    if (e != elecciones.end()) Elige(static_cast<int>(i), *e);
  }
  for (int c = CSHora; c <= CSAusente; ++c) TSesiones->resizeColumnToContents(c);
  TSesiones->setColumnWidth(CSTarea, kAnchoTarea);
}

void TFormGuardias::FilaSesion(int fila, const SesionSinCubrir& s) {
  const std::string textos[] = {s.hora, s.grupo, s.asignatura, s.aula, s.ausente};
  // The column number indexes textos, so the array has to keep the order of the columns from
  // CSHora to CSAusente.
  for (int c = CSHora; c <= CSAusente; ++c) TSesiones->setItem(fila, c, Celda(textos[c]));
  const Clave clave{s.ausente, s.grupo};
  // A text in tareas_ wins over the session's own even when it is empty, so work the planner has
  // erased does not come back on the next proposal.
  auto* tarea = new QLineEdit(Q(tareas_.count(clave) ? tareas_.at(clave) : s.tareas), TSesiones);
  tarea->setMaxLength(guardias::kMaxTarea);
  // textEdited fires for typing only. With textChanged, the setText calls in TareaEditada would
  // call it again from each row they touch.
  connect(tarea, &QLineEdit::textEdited, this, [this, clave](const QString& t) { TareaEditada(clave, t); });
  TSesiones->setCellWidget(fila, CSTarea, tarea);
  TSesiones->setCellWidget(fila, CSCubre, CombinadoCubre(s));
}

// Every ranked candidate with its reason, the proposal first, then "Sin
// cubrir" (with why there is nobody, when there is nobody).
QComboBox* TFormGuardias::CombinadoCubre(const SesionSinCubrir& s) {
  auto* cubre = new QComboBox(TSesiones);
  // The entry shows the reason, and its item data carries the teacher, which Elecciones and Elige
  // read back.
  for (const Candidato& c : s.candidatos) cubre->addItem(Q(c.motivo), Q(c.profe));
  QString sinCubrir = Texto("SCobSinCubrir", "Sin cubrir");
  if (s.candidatos.empty() && !s.motivo.empty()) sinCubrir += QStringLiteral(" (") + Q(s.motivo) + QStringLiteral(")");
  // Has to stay last and with empty data: Elige reaches it as count() - 1, and Elecciones takes
  // the empty teacher for nobody.
  cubre->addItem(sinCubrir, QString());
  // A reason is longer than the column: the whole of the chosen one on hover.
  cubre->setToolTip(cubre->currentText());
  connect(cubre, &QComboBox::currentTextChanged, cubre, &QWidget::setToolTip);
  return cubre;
}

void TFormGuardias::Elige(int fila, const EleccionSesion& e) {
  auto* cubre = static_cast<QComboBox*>(TSesiones->cellWidget(fila, CSCubre));
  switch (e.eleccion) {
    // Entry 0 is the first candidate, or "Sin cubrir" when the session has none.
    case Eleccion::Propuesta: cubre->setCurrentIndex(0); return;
    case Eleccion::SinCubrir: cubre->setCurrentIndex(cubre->count() - 1); return;
    case Eleccion::AMano:
      // A teacher no longer among the candidates is not found, and the combo stays on the
      // proposal.
      if (const int i = cubre->findData(Q(e.cubridor), kRolProfesor); i >= 0) cubre->setCurrentIndex(i);
      return;
  }
}

// What each session's "Cubre" says: the proposal, a hand-picked teacher, or
// nobody.
std::vector<EleccionSesion> TFormGuardias::Elecciones() const {
  std::vector<EleccionSesion> elecciones;
  const auto& sesiones = dia_.propuesta.sesiones;
  // Bounded by the rows and by the sessions, as each row is read against the session at the same
  // position.
  for (int fila = 0; fila < TSesiones->rowCount() && fila < static_cast<int>(sesiones.size()); ++fila) {
    const SesionSinCubrir& s = sesiones[static_cast<std::size_t>(fila)];
    const auto* cubre = static_cast<QComboBox*>(TSesiones->cellWidget(fila, CSCubre));
    const std::string profe = U(cubre->currentData(kRolProfesor).toString());
    EleccionSesion e{s.periodo, s.linea, s.segmento, Eleccion::Propuesta, {}};
    // With candidates A and B the combo holds A, B and "Sin cubrir": position 0 gives Propuesta, 1
    // gives AMano with B, and 2 gives SinCubrir. With no candidates the single entry stays
    // Propuesta, because nobody was turned down.
    if (profe.empty() && !s.candidatos.empty()) e.eleccion = Eleccion::SinCubrir;
    if (!profe.empty() && cubre->currentIndex() > 0) e = {s.periodo, s.linea, s.segmento, Eleccion::AMano, profe};
    elecciones.push_back(e);
  }
  return elecciones;
}

// The work left for a group belongs to the absent teacher and the group: every
// session of theirs shows the same text.
void TFormGuardias::TareaEditada(const Clave& clave, const QString& texto) {
  // Stored trimmed, while the other rows get the text exactly as typed.
  tareas_[clave] = U(texto);
  const auto& sesiones = dia_.propuesta.sesiones;
  for (int fila = 0; fila < TSesiones->rowCount() && fila < static_cast<int>(sesiones.size()); ++fila) {
    const SesionSinCubrir& s = sesiones[static_cast<std::size_t>(fila)];
    auto* edit = static_cast<QLineEdit*>(TSesiones->cellWidget(fila, CSTarea));
    // The field being typed in already holds this text and is skipped; setting it again would
    // throw the cursor to the end.
    if (Clave{s.ausente, s.grupo} == clave && edit->text() != texto) edit->setText(texto);
  }
}

bool TFormGuardias::MismasAusencias(const cobertura::PeticionDia& peticion) const {
  const auto& a = peticion.ausencias;
  const auto& b = propuesta_.ausencias;
  return peticion.fecha == propuesta_.fecha &&
         std::equal(a.begin(), a.end(), b.begin(), b.end(), MismaAusencia);
}

std::optional<cobertura::DiaResuelto> TFormGuardias::DiaConElecciones() const {
  // An empty date marks that no proposal has succeeded for the day loaded.
  if (!jornada_ || propuesta_.fecha.empty()) {
    Avisa(TextoGuardias("SCobSinPropuesta", "Proponga las guardias del día antes de imprimir o publicar su hoja."));
    return std::nullopt;
  }
  // Works on a copy, so that applying the choices leaves the ranking in dia_ as the combos show
  // it.
  cobertura::DiaResuelto dia = dia_;
  for (SesionSinCubrir& s : dia.propuesta.sesiones)
    if (const auto t = tareas_.find({s.ausente, s.grupo}); t != tareas_.end()) s.tareas = t->second;
  const std::string error = cobertura::AplicaElecciones(dia.propuesta, Elecciones(), dia.aGuardar);
  if (!error.empty()) {
    Avisa(error);
    return std::nullopt;
  }
  return dia;
}

bool TFormGuardias::Guarda() {
  if (!jornada_) return false;
  std::optional<cobertura::PeticionDia> p = PeticionActual();
  if (!p) return false;
  // A day left without absences (the teacher came after all) is saved empty,
  // with nothing to review.
  if (p->ausencias.empty()) p->elecciones.clear();
  // Also true when nothing has been proposed yet, as propuesta_.fecha is then empty. Saving stops
  // after the new proposal, so the planner sees the covers before a second press stores them.
  if (!p->ausencias.empty() && !MismasAusencias(*p)) {
    if (!Propone()) return false;
    Estado(TextoGuardias("SCobRevise", "Las ausencias han cambiado: revise las propuestas y vuelva a guardar."));
    return false;
  }
  const cobertura::DiaResuelto r = jornada_->Acepta(*p);
  // A refusal leaves the tables, the revision and the signature as they were, so the day still
  // counts as unsaved.
  if (!r.guardado) {
    Avisa(r.error);
    return false;
  }
  // The table shows the day as saved: the ranking read again at saving, with
  // the choices over it.
  dia_ = r;
  propuesta_ = *p;
  // The next save of this day starts from the revision just written.
  revision_ = r.aGuardar.revision;
  MuestraSesiones(p->elecciones);
  // Taken after MuestraSesiones, because the refilled combos may have other positions than before
  // the save.
  firmaGuardada_ = Firma();
  Estado(ConArgumentos(TextoGuardias("SCobGuardado", "Guardadas las guardias del %s (revisión %s)."),
                       {guardias::FechaLegible(p->fecha), std::to_string(revision_)}));
  return true;
}

void TFormGuardias::Imprime() {
  const std::optional<cobertura::DiaResuelto> dia = DiaConElecciones();
  if (!dia) return;
  // The heading data comes from the request behind the proposal, not from whatever the absences
  // table says now.
  const report::PageList hoja = cobertura::HojaImpresa(propuesta_, *dia);
  report::showPreview(hoja, this);
}

bool TFormGuardias::Publica() {
  const std::optional<cobertura::DiaResuelto> dia = DiaConElecciones();
  if (!dia) return false;
  const fs::path carpeta = QFile::encodeName(EdCarpetaWeb->text().trimmed()).toStdString();
  // Checked after trimming, so a field with only blanks does not pass for a folder.
  if (carpeta.empty()) {
    Avisa(TextoGuardias("SCobSinCarpeta", "Escriba la carpeta donde publicar la hoja."));
    return false;
  }
  const cobertura::HojaEscrita hoja = cobertura::EscribeHojaWeb(carpeta, propuesta_, *dia);
  if (!hoja.error.empty()) {
    Avisa(hoja.error);
    return false;
  }
  Estado(ConArgumento(TextoGuardias("SCobPublicada", "Se ha publicado la hoja del día en «%s»."), hoja.ruta.string()));
  return true;
}

void TFormGuardias::MuestraHistorial() {
  // This dialog is given the timetable's path, unlike the settings dialog, which gets the
  // history's own in ruta_.
  guardias_curso::DialogoHistorialGuardias historial(QFile::decodeName(RutaArchivoActual().string().c_str()), this);
  historial.FijaFecha(DEFecha->date());
  historial.exec();
}

void TFormGuardias::EditaAjustes() {
  if (!jornada_) return;
  TFormAjustesGuardias ajustes(ruta_, jornada_->Ajustes(), this);
  if (ajustes.exec() != QDialog::Accepted) return;
  std::string error;
  // The join is opened again so that the week and the ranking follow the settings just accepted.
  // If that fails, the old join stays in use.
  if (!AbreJornada(error)) return Avisa(error);
  // Covers already on screen are proposed again under the new settings, and Propone's own status
  // then stands. With nothing proposed, or if proposing fails, the plain confirmation is shown.
  if (!propuesta_.fecha.empty() && TAusencias->rowCount() > 0 && Propone()) return;
  Estado(TextoGuardias("SCobAjustesGuardados", "Se han guardado los ajustes de guardias."));
}

void TFormGuardias::Avisa(const std::string& texto) const {
  platform::ui().messageBoxUtf8("Atención", texto, platform::Icon::Warning, platform::Buttons::Ok);
}

// Each call replaces the previous text, and an empty one clears the line.
void TFormGuardias::Estado(const std::string& texto) { LEstado->setText(Q(texto)); }

std::unique_ptr<QDialog> CreaFormGuardias(QWidget* owner) {
  const fs::path horario = RutaArchivoActual();
  // The history's path is derived from the timetable's, so a timetable with no file has nowhere to
  // keep it.
  if (horario.empty()) {
    platform::ui().messageBoxUtf8(
        "Atención",
        TextoGuardias("SCobSinArchivo", "Guarde el horario en un archivo antes de llevar sus guardias: el historial "
                                        "de guardias se guarda a su lado."),
        platform::Icon::Warning, platform::Buttons::Ok);
    return nullptr;
  }
  auto ventana = std::make_unique<TFormGuardias>(owner);
  std::string error;
  // The window goes to the caller only once its history is open. On nullptr the reason has already
  // been shown, so the caller need not say it again.
  if (!ventana->AbreHistorial(guardias::HistorialGuardias::RutaJuntoAlHorario(horario.string()), error)) {
    platform::ui().messageBoxUtf8("Atención", error, platform::Icon::Warning, platform::Buttons::Ok);
    return nullptr;
  }
  return ventana;
}
