/*
 * Holds a memo to a byte limit by undoing the excess after each change. The document's
 * contentsChange records where and how much was added, and textChanged then runs Limita, which
 * first drops characters without a CP1252 byte and then cuts from the end of the added range. The
 * limitando_ flag keeps these corrections, and the text set by FijaTexto, from starting another
 * round.
 */
#include "platform/widgets/limitadormemo.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/qt/texto_qt.h"
#include "platform/text/cp1252.h"

namespace platform::widgets {

namespace {

constexpr char16_t kSeparadorParrafo = 0x2029;  // a block end inside the document
constexpr char16_t kSeparadorLinea = 0x2028;

// Both forms are needed: toPlainText gives line breaks as '\n', while characterAt gives the
// document's own separators.
bool EsSalto(QChar c) {
  return c == QLatin1Char('\n') || c.unicode() == kSeparadorParrafo || c.unicode() == kSeparadorLinea;
}

int BytesDe(QChar c, const LimiteTexto& limite) { return EsSalto(c) && limite.saltoCrLf ? 2 : 1; }

bool EsCp1252(QChar c) { return EsSalto(c) || platform::unicodeToCp1252(c.unicode()) >= 0; }

void Quita(QTextDocument* documento, int desde, int hasta) {
  QTextCursor cursor(documento);
  cursor.setPosition(desde);
  cursor.setPosition(hasta, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

}  // namespace

int BytesGuardados(const QString& texto, const LimiteTexto& limite) {
  int bytes = 0;
  for (QChar c : texto) bytes += BytesDe(c, limite);
  return bytes;
}

std::string TextoCrLf(const QString& texto) {
  QString crlf = texto;
  crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return ACp1252(crlf);
}

QString TextoDeCrLf(std::string_view cp1252) {
  QString texto = DeCp1252(cp1252);
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return texto;
}

LimitadorMemo::LimitadorMemo(QPlainTextEdit* memo, LimiteTexto limite)
    : QObject(memo), memo_(memo), limite_(limite) {
  // Qt emits this before textChanged, so the position and count are current when Limita runs.
  connect(memo_->document(), &QTextDocument::contentsChange, this, [this](int posicion, int, int anadidos) {
    posicion_ = posicion;
    anadidos_ = anadidos;
  });
  connect(memo_, &QPlainTextEdit::textChanged, this, &LimitadorMemo::Limita);
}

void LimitadorMemo::FijaTexto(const QString& texto) {
  const QScopedValueRollback<bool> fijando(limitando_, true);
  memo_->clear();
  memo_->setPlainText(texto);
}

void LimitadorMemo::Limita() {
  if (limitando_) return;
  const QScopedValueRollback<bool> limitando(limitando_, true);
  const int anadidos = anadidos_;  // the cuts below change it
  const int largo = memo_->document()->characterCount() - 1;  // less the final block end
  const int inicio = std::clamp(posicion_, 0, largo);
  // Clamped because Qt may count the final block end among the added characters, which must not be
  // removed.
  int fin = std::clamp(posicion_ + anadidos, inicio, largo);
  if (limite_.soloCp1252) fin = QuitaAjenos(inicio, fin);
  if (Recorta(inicio, fin) && anadidos > 1 && AlCortar) AlCortar();
}

// Drops the characters of [inicio, fin) that have no CP1252 byte; the new
// end of the range.
int LimitadorMemo::QuitaAjenos(int inicio, int fin) {
  QTextDocument* documento = memo_->document();
  // Backwards, so that a removal does not shift the characters still to be looked at.
  for (int i = fin - 1; i >= inicio; --i) {
    if (EsCp1252(documento->characterAt(i))) continue;
    Quita(documento, i, i + 1);
    --fin;
  }
  return fin;
}

// Cuts what passes the limit from the end of [inicio, fin), the cursor left
// where the cut was. true when something was cut.
bool LimitadorMemo::Recorta(int inicio, int fin) {
  // With a limit of 10 and CR LF breaks, pasting "\nxy" after "abcdefgh" takes 12 bytes: sobra is
  // 2, so y and x go and the break stays. Only the added range is cut, so longer text set by
  // FijaTexto may stay over the limit.
  int sobra = BytesGuardados(memo_->toPlainText(), limite_) - limite_.maxBytes;
  if (sobra <= 0) return false;
  QTextDocument* documento = memo_->document();
  int desde = fin;
  while (desde > inicio && sobra > 0) sobra -= BytesDe(documento->characterAt(--desde), limite_);
  Quita(documento, desde, fin);
  QTextCursor cursor(documento);
  cursor.setPosition(desde);
  memo_->setTextCursor(cursor);
  return true;
}

}  // namespace platform::widgets
