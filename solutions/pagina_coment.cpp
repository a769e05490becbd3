// The comment page of the solution frame: the private comment of the whole
// solution and the comment of the frame's current teacher, group or room,
// stored for every entity of its kind that the pattern "Aplicar a:" names.

#include "solutions/pagina_coment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/qt/texto_qt.h"
#include "platform/widgets/limitadormemo.h"
#include "platform/widgets/nombrado.h"
#include "solutions/edicion/comentarios.h"
#include "solutions/marcosoluc.h"
#include "solutions/marcosoluc_interno.h"

using platform::widgets::LimitadorMemo;
using platform::widgets::LimiteTexto;
using platform::widgets::TextoCrLf;
using platform::widgets::TextoDeCrLf;

namespace {

// The memo text is stored in Windows-1252 with CR LF line ends, and the limit is in bytes of that
// form: "a", a line break and "b" take 4 bytes, not 3.
constexpr LimiteTexto kLimiteSolucion{.maxBytes = kMaxComentarioSolucion, .saltoCrLf = true, .soloCp1252 = true};
constexpr LimiteTexto kLimiteEntidad{.maxBytes = kMaxComentarioEntidad, .saltoCrLf = true, .soloCp1252 = true};
constexpr int kAltoMemoEntidad = 120;

using platform::widgets::Nombrado;

// The titles are UTF-8 literals with accents, hence fromUtf8; the label belongs to padre.
QLabel* TituloComent(QWidget* padre, const char* nombre, const char* texto) {
  return Nombrado(new QLabel(QString::fromUtf8(texto), padre), nombre);
}

}  // namespace

// Must run before TabComentShow, which uses the memos and limiters created here. The page is
// returned without a parent, so the caller has to place it in one.
QWidget* PaginaComent::ConstruyeComent() {
  auto* pagina = Nombrado(new QWidget, "TabComent");
  auto* capa = new QVBoxLayout(pagina);
  auto* caja = Nombrado(new QScrollArea(pagina), "ScrollBox1");
  caja->setWidgetResizable(true);
  capa->addWidget(caja);
  auto* interior = new QWidget(caja);
  auto* filas = new QVBoxLayout(interior);
  filas->addWidget(TituloComent(interior, "LComentSoluc", "Comentarios privados a toda la solución"));
  MemoComent = Nombrado(new QPlainTextEdit(interior), "MemoComent");
  MemoComent->setLineWrapMode(QPlainTextEdit::NoWrap);  // both scroll bars
  // The stretch of 1 gives this memo the spare height; the entity's memo below keeps its fixed 120
  // pixels.
  filas->addWidget(MemoComent, 1);
  filas->addWidget(TituloComent(interior, "LComentHor",
                                "Comentarios individuales a un horario (pueden aparecer al imprimir)"));
  MemoComentIndiv = Nombrado(new QPlainTextEdit(interior), "MemoComentIndiv");
  MemoComentIndiv->setFixedHeight(kAltoMemoEntidad);
  filas->addWidget(MemoComentIndiv);
  auto* aplicar = new QHBoxLayout;
  aplicar->addWidget(TituloComent(interior, "LAplicar", "Aplicar a:"));
  EdAplicar = Nombrado(new QLineEdit(interior), "EdAplicar");
  EdAplicar->setMaxLength(kMaxPatronComentario);
  aplicar->addWidget(EdAplicar);
  aplicar->addStretch(1);
  filas->addLayout(aplicar);
  // Comes after the layout is filled, because a scroll area needs its widget's layout in place
  // when it takes the widget.
  caja->setWidget(interior);
  limiteComent_ = new LimitadorMemo(MemoComent, kLimiteSolucion);
  limiteComentIndiv_ = new LimitadorMemo(MemoComentIndiv, kLimiteEntidad);
  // One flag serves the three fields, so an edit in any of them makes the next store write them
  // all.
  const auto pendiente = [this] { comentariosPendientes_ = true; };
  connect(MemoComent, &QPlainTextEdit::textChanged, this, pendiente);
  connect(MemoComentIndiv, &QPlainTextEdit::textChanged, this, pendiente);
  connect(EdAplicar, &QLineEdit::textChanged, this, pendiente);
  return pagina;
}

// The comments of the entity of the last grid page shown; the side windows
// stay hidden.
void PaginaComent::TabComentShow() {
  marcosoluc::OcultaLaterales();
  // Must precede the read, which takes the entity from the frame's ArrayEntidades and
  // EntidadActual.
  marco_.TomaEntidadDeVista();
  const ComentariosPagina pagina = LeeComentariosPagina(marco_.ArrayEntidades, marco_.EntidadActual);
  limiteComent_->FijaTexto(TextoDeCrLf(pagina.solucion));
  limiteComentIndiv_->FijaTexto(TextoDeCrLf(pagina.entidad));
  EdAplicar->setText(DeCp1252(pagina.patron));
  marcosoluc::OcultaLaterales();
  // Set outright, since a line edit given the text it already holds emits no textChanged. Leaving
  // an untouched page therefore stores once too.
  comentariosPendientes_ = true;
}

void PaginaComent::TabComentExit() { GuardarComentarios(); }

void PaginaComent::GuardarComentarios() {
  // Before the page is first shown the flag is false, so a call then returns without touching the
  // widgets.
  if (!comentariosPendientes_) return;
  // Lowered before the store, so a nested call during it returns at once.
  comentariosPendientes_ = false;
  // The entity is the frame's current one at this moment, not the one read on show: store before
  // the frame moves to another, or the text goes to the wrong entity.
  GuardaComentariosPagina(
      {TextoCrLf(MemoComent->toPlainText()), TextoCrLf(MemoComentIndiv->toPlainText()), ACp1252(EdAplicar->text())},
      marco_.ArrayEntidades, marco_.EntidadActual);
}
