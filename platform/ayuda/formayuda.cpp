/*
 * Shows a Markdown guide as HTML beside a tree of its headings, with history and a word search.
 * Carga has to succeed first: it fills the browser, then secciones_ from the laid-out document,
 * then items_, where item k belongs to section k. Moving about means setting the browser's address
 * to the guide plus an anchor, and the tree's mark follows that address, also on Back and Forward.
 * Busca filters the tree and then selects the next match in the text.
 */
#include "platform/ayuda/formayuda.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/widgets/nombrado.h"

namespace platform::ayuda {
namespace {

using platform::widgets::Nombrado;

constexpr int kAncho = 1000;
constexpr int kAlto = 720;
constexpr int kAnchoContenidos = 280;
constexpr int kNivelRaiz = 1;
// Lines of text left above a match found, so that it reads in its context
// near the top of the view.
constexpr int kLineasSobreElHallazgo = 2;

// Matches parts of words as well as whole ones. An empty list would match everything, so Busca
// deals with that case before calling.
bool ContieneTodas(const QString& plegado, const QStringList& palabras) {
  return std::all_of(palabras.begin(), palabras.end(), [&](const QString& p) { return plegado.contains(p); });
}

}  // namespace

// ---- the browser ----

NavegadorAyuda::NavegadorAyuda(QWidget* owner) : QTextBrowser(owner) { setOpenExternalLinks(true); }

// Must be called before setSource with this address, because loadResource serves the text kept
// here.
void NavegadorAyuda::FijaGuia(const QUrl& direccion, QString html) {
  guia_ = direccion;
  html_ = std::move(html);
}

bool NavegadorAyuda::EsGuia(const QUrl& nombre) const {
  // The fragment is dropped so that every section's address counts as the guide. Without the
  // emptiness test, an empty address would match before a guide is set.
  return !guia_.isEmpty() && nombre.adjusted(QUrl::RemoveFragment) == guia_;
}

QVariant NavegadorAyuda::loadResource(int tipo, const QUrl& nombre) {
  // The file at this address holds Markdown, so the converted HTML is served from memory; other
  // resources take the browser's usual way.
  if (EsGuia(nombre)) return html_;
  return QTextBrowser::loadResource(tipo, nombre);
}

void NavegadorAyuda::doSetSource(const QUrl& nombre, QTextDocument::ResourceType tipo) {
  // A link inside the guide may arrive without a type, and Qt would then judge by the file name
  // and could read the HTML as Markdown.
  QTextBrowser::doSetSource(nombre, EsGuia(nombre) ? QTextDocument::HtmlResource : tipo);
}

// ---- the window ----

TFormAyuda::TFormAyuda(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("FormAyuda"));
  setWindowTitle(QStringLiteral("Ayuda de Palvex"));
  // Open beside the program, it never keeps the program alive on its own.
  setAttribute(Qt::WA_QuitOnClose, false);
  Construye();
  resize(kAncho, kAlto);
}

void TFormAyuda::Construye() {
  auto* capa = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  BAtras = Nombrado(new QPushButton(QStringLiteral("&Atrás"), this), "BAtras");
  BAdelante = Nombrado(new QPushButton(QStringLiteral("A&delante"), this), "BAdelante");
  // Both start disabled; the browser's backwardAvailable and forwardAvailable signals switch them
  // from then on.
  BAtras->setEnabled(false);
  BAdelante->setEnabled(false);
  auto* etiqueta = new QLabel(QStringLiteral("B&uscar:"), this);
  EdBuscar = Nombrado(new QLineEdit(this), "EdBuscar");
  EdBuscar->setClearButtonEnabled(true);
  etiqueta->setBuddy(EdBuscar);
  LResultado = Nombrado(new QLabel(this), "LResultado");
  barra->addWidget(BAtras);
  barra->addWidget(BAdelante);
  barra->addSpacing(12);
  barra->addWidget(etiqueta);
  barra->addWidget(EdBuscar, 1);
  barra->addWidget(LResultado);
  capa->addLayout(barra);

  auto* division = new QSplitter(this);
  ArbolContenidos = Nombrado(new QTreeWidget(division), "ArbolContenidos");
  ArbolContenidos->setHeaderHidden(true);
  Texto = Nombrado(new NavegadorAyuda(division), "Texto");
  division->addWidget(ArbolContenidos);
  division->addWidget(Texto);
  // The text, at index 1, takes the extra width when the window grows. The starting widths are 280
  // for the tree and 1000 - 280 = 720 for the text.
  division->setStretchFactor(1, 1);
  division->setSizes({kAnchoContenidos, kAncho - kAnchoContenidos});
  capa->addWidget(division, 1);

  connect(BAtras, &QPushButton::clicked, this, &TFormAyuda::BAtrasClick);
  connect(BAdelante, &QPushButton::clicked, this, &TFormAyuda::BAdelanteClick);
  connect(Texto, &QTextBrowser::backwardAvailable, BAtras, &QWidget::setEnabled);
  connect(Texto, &QTextBrowser::forwardAvailable, BAdelante, &QWidget::setEnabled);
  connect(Texto, &QTextBrowser::sourceChanged, this, &TFormAyuda::AlCambiarDireccion);
  connect(ArbolContenidos, &QTreeWidget::itemActivated, this, &TFormAyuda::AlElegirContenido);
  connect(ArbolContenidos, &QTreeWidget::itemClicked, this, &TFormAyuda::AlElegirContenido);
  // The search runs on Enter, not while typing, so pressing Enter again on the same text moves to
  // the next match.
  connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { Busca(EdBuscar->text()); });
  new QShortcut(QKeySequence::Back, this, this, &TFormAyuda::BAtrasClick);
  new QShortcut(QKeySequence::Forward, this, this, &TFormAyuda::BAdelanteClick);
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
}

// Both failure returns come before any member changes, so a failed load keeps the guide shown
// before.
bool TFormAyuda::Carga(const std::filesystem::path& guia) {
  QFile archivo(QString::fromStdString(guia.string()));
  if (!archivo.open(QIODevice::ReadOnly)) return false;
  const QString markdown = QString::fromUtf8(archivo.readAll());
  // readAll does not report a failed read by itself, so a partial text is caught here.
  if (archivo.error() != QFileDevice::NoError) return false;
  guia_ = QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(guia).string()));
  Texto->FijaGuia(guia_, GuiaEnHtml(markdown, QString::fromStdString(guia.parent_path().string())));
  Texto->setSource(guia_, QTextDocument::HtmlResource);
  Texto->clearHistory();
  // Must follow setSource: the sections' positions are used later as positions in this very
  // document.
  secciones_ = Secciones(*Texto->document());
  LlenaContenidos();
  ultimaBusqueda_.clear();
  return true;
}

// The first heading is the guide's title, the root; each further heading
// hangs from the last one of a lower level.
void TFormAyuda::LlenaContenidos() {
  ArbolContenidos->clear();
  // Clearing the tree deletes its items, so the pointers kept here must go too.
  items_.clear();
  std::vector<QTreeWidgetItem*> abiertos;  // the last item of each level above
  // With levels 1, 2, 3, 2, the last heading removes the open 3 and 2 and hangs from the 1.
  for (const Seccion& s : secciones_) {
    while (!abiertos.empty() && abiertos.back()->data(0, Qt::UserRole + 1).toInt() >= s.nivel) abiertos.pop_back();
    auto* item = abiertos.empty() ? new QTreeWidgetItem(ArbolContenidos) : new QTreeWidgetItem(abiertos.back());
    item->setText(0, s.titulo);
    item->setData(0, Qt::UserRole, s.ancla);
    item->setData(0, Qt::UserRole + 1, s.nivel);
    abiertos.push_back(item);
    items_.push_back(item);
  }
  // Depth 0 opens the root alone, so the title and its direct children show.
  ArbolContenidos->expandToDepth(kNivelRaiz - 1);
}

void TFormAyuda::MuestraSeccion(const QString& ancla) {
  if (guia_.isEmpty()) return;
  const bool conocida = std::any_of(secciones_.begin(), secciones_.end(),
                                    [&](const Seccion& s) { return s.ancla == ancla; });
  QUrl direccion = guia_;
  // An unknown anchor, or that of the first section, leaves the address without a fragment, which
  // is the guide's start. front() is read only when the anchor was found, so the list is not empty
  // there.
  if (conocida && ancla != secciones_.front().ancla) direccion.setFragment(ancla);
  Texto->setSource(direccion, QTextDocument::HtmlResource);
  MarcaEnContenidos(direccion.fragment());
}

void TFormAyuda::QuitaBusqueda() {
  EdBuscar->clear();
  // Clearing the field starts no search by itself; this call shows the hidden items again and
  // forgets the last search.
  Busca(QString());
}

QString TFormAyuda::SeccionActual() const { return Texto->source().fragment(); }

void TFormAyuda::BAtrasClick() { Texto->backward(); }
void TFormAyuda::BAdelanteClick() { Texto->forward(); }

void TFormAyuda::AlCambiarDireccion(const QUrl& direccion) { MarcaEnContenidos(direccion.fragment()); }

void TFormAyuda::AlElegirContenido(QTreeWidgetItem* item) {
  if (item) MuestraSeccion(item->data(0, Qt::UserRole).toString());
}

void TFormAyuda::MarcaEnContenidos(const QString& ancla) {
  // An address without a fragment is the guide's start, so the first section is marked. An anchor
  // that no item has leaves the mark where it was.
  const QString buscada = ancla.isEmpty() && !secciones_.empty() ? secciones_.front().ancla : ancla;
  for (QTreeWidgetItem* item : items_) {
    if (item->data(0, Qt::UserRole).toString() != buscada) continue;
    const QSignalBlocker bloqueo(ArbolContenidos);
    ArbolContenidos->setCurrentItem(item);
    return;
  }
}

// Returns how many sections hold all the words; a blank text returns 0 and shows the whole tree.
int TFormAyuda::Busca(const QString& texto) {
  const QStringList palabras = Pliega(texto).split(u' ', Qt::SkipEmptyParts);
  // The same text again continues from the current selection; a new text starts at the top of the
  // document.
  const bool otraVez = !palabras.isEmpty() && texto == ultimaBusqueda_;
  ultimaBusqueda_ = texto;
  int halladas = 0;
  for (QTreeWidgetItem* item : items_) item->setHidden(!palabras.isEmpty());
  for (std::size_t k = 0; k < secciones_.size(); ++k) {
    if (palabras.isEmpty() || !ContieneTodas(Pliega(secciones_[k].texto), palabras)) continue;
    ++halladas;
    // The ancestors are shown too, because a hidden parent would keep the match out of sight.
    for (QTreeWidgetItem* item = items_[k]; item; item = item->parent()) item->setHidden(false);
  }
  if (palabras.isEmpty()) {
    LResultado->clear();
    return 0;
  }
  ArbolContenidos->expandAll();
  LResultado->setText(halladas == 1 ? QStringLiteral("1 sección") : QStringLiteral("%1 secciones").arg(halladas));
  if (halladas == 0) return 0;
  if (!otraVez) Texto->setTextCursor(QTextCursor(Texto->document()));
  SeleccionaSiguiente(palabras);
  return halladas;
}

// Walks backwards to the last section starting at or before the position, which needs secciones_
// in document order. With starts 0, 40 and 90, position 50 gives the one at 40. Null means text
// before the first heading.
const Seccion* TFormAyuda::SeccionEn(int posicion) const {
  const auto it = std::find_if(secciones_.rbegin(), secciones_.rend(),
                               [posicion](const Seccion& s) { return s.inicio <= posicion; });
  return it == secciones_.rend() ? nullptr : &*it;
}

// The next place after the selection that holds the first word, in a
// section that holds them all; round to the start once.
void TFormAyuda::SeleccionaSiguiente(const QStringList& palabras) {
  const QTextDocument& documento = *Texto->document();
  const int desde = Texto->textCursor().selectionEnd();
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (QTextBlock b = documento.findBlock(vuelta == 0 ? desde : 0); b.isValid(); b = b.next()) {
      // Skips the part of the first block already passed: a block at 100 with desde 112 gives base
      // 12. Later blocks give a negative difference and so 0.
      const int base = vuelta == 0 ? std::max(0, desde - b.position()) : 0;
      // The place found in the folded text is used as a position in the document, so this counts
      // on Pliega keeping the length of the text.
      const int donde = Pliega(b.text()).indexOf(palabras.front(), base);
      if (donde < 0) continue;
      const Seccion* s = SeccionEn(b.position() + donde);
      if (!s || !ContieneTodas(Pliega(s->texto), palabras)) continue;
      QTextCursor cursor(Texto->document());
      cursor.setPosition(b.position() + donde);
      // Moving with KeepAnchor selects the word, and the end of that selection is where a repeated
      // search starts.
      cursor.setPosition(b.position() + donde + palabras.front().size(), QTextCursor::KeepAnchor);
      Texto->setTextCursor(cursor);
      MuestraArriba(cursor);
      MarcaEnContenidos(s->ancla);
      return;
    }
  }
}

// Scrolls the view so that the cursor's line stands a little below its top.
void TFormAyuda::MuestraArriba(const QTextCursor& cursor) {
  QScrollBar* barra = Texto->verticalScrollBar();
  const int margen = kLineasSobreElHallazgo * Texto->fontMetrics().lineSpacing();
  // cursorRect is relative to the visible area, so the current scroll value is added. At value
  // 500, with the line at 300 and a margin of 40, the bar goes to 760; Qt keeps it within its
  // range near the ends.
  barra->setValue(barra->value() + Texto->cursorRect(cursor).top() - margen);
}

}  // namespace platform::ayuda
