#include "platform/ayuda/indice.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace platform::ayuda {

QString AnclaDeTitulo(const QString& titulo) {
  QString ancla;
  for (const QChar c : titulo.trimmed()) {
    if (c.isLetterOrNumber())
      ancla += c.toLower();
    else if (c == u' ' || c == u'-')
      ancla += u'-';
    else if (c == u'_')
      ancla += c;
  }
  return ancla;
}

QString Pliega(const QString& texto) {
  QString plegado = texto.toLower();
  for (QChar& c : plegado) {
    const QString partes = c.decomposition();
    if (!partes.isEmpty() && partes.at(0).isLetter()) c = partes.at(0);
  }
  return plegado;
}

std::vector<Seccion> Secciones(const QTextDocument& documento) {
  std::vector<Seccion> secciones;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
    const int nivel = b.blockFormat().headingLevel();
    if (nivel > 0) {
      if (!secciones.empty()) secciones.back().fin = b.position();
      secciones.push_back({nivel, b.text(), AnclaDeTitulo(b.text()), b.position(), 0, {}});
    }
    if (!secciones.empty()) secciones.back().texto += b.text() + u'\n';
  }
  if (!secciones.empty()) secciones.back().fin = documento.characterCount() - 1;
  return secciones;
}

QString GuiaEnHtml(const QString& markdown) {
  QTextDocument documento;
  documento.setMarkdown(markdown);
  for (const Seccion& s : Secciones(documento)) {
    QTextCursor cursor(&documento);
    cursor.setPosition(s.inicio);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat formato;
    formato.setAnchor(true);
    formato.setAnchorNames({s.ancla});
    cursor.mergeCharFormat(formato);
  }
  return documento.toHtml();
}

}  // namespace platform::ayuda
