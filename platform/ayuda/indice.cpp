/*
 * Turns the guide's Markdown into HTML whose headings can be jumped to. GuiaEnHtml loads a
 * QTextDocument, narrows the wide pictures, then has Secciones cut the document at its headings,
 * with AnclaDeTitulo naming each one, and writes those names back as anchors. Pliega stands apart
 * from that path and folds text for comparison.
 */
#include "platform/ayuda/indice.h"

#include <QDir>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace platform::ayuda {

QString AnclaDeTitulo(const QString& titulo) {
  QString ancla;
  // Accents stay and each blank gives its own hyphen: "Uno, dos" gives "uno-dos", but "Uno - dos"
  // gives "uno---dos".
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
    // A decomposition starts with the bare letter, so "ñ" becomes "n"; "½" starts with a digit and
    // stays whole.
    if (!partes.isEmpty() && partes.at(0).isLetter()) c = partes.at(0);
  }
  return plegado;
}

std::vector<Seccion> Secciones(const QTextDocument& documento) {
  std::vector<Seccion> secciones;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
    const int nivel = b.blockFormat().headingLevel();
    if (nivel > 0) {
      // A deeper heading ends the section too, so a parent's range and text leave out its
      // subsections.
      if (!secciones.empty()) secciones.back().fin = b.position();
      secciones.push_back({nivel, b.text(), AnclaDeTitulo(b.text()), b.position(), 0, {}});
    }
    if (!secciones.empty()) secciones.back().texto += b.text() + u'\n';
  }
  // characterCount includes the final paragraph mark, hence the minus one.
  if (!secciones.empty()) secciones.back().fin = documento.characterCount() - 1;
  return secciones;
}

namespace {

struct ImagenAncha {
  int posicion, longitud;
  QTextImageFormat formato;
};

// Found first and changed after, so that no change moves the walk.
void AjustaImagenes(QTextDocument& documento, const QDir& carpeta) {
  std::vector<ImagenAncha> anchas;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment trozo = it.fragment();
      if (!trozo.charFormat().isImageFormat()) continue;
      QTextImageFormat imagen = trozo.charFormat().toImageFormat();
      const QSize tamano = QImageReader(carpeta.filePath(imagen.name())).size();
      // A picture whose size cannot be read keeps its format.
      if (!tamano.isValid() || tamano.width() <= kAnchoMaximoImagen) continue;
      imagen.setWidth(kAnchoMaximoImagen);
      // In proportion: 1920 by 1080 becomes 640 by 360.
      imagen.setHeight(double(tamano.height()) * kAnchoMaximoImagen / tamano.width());
      anchas.push_back({trozo.position(), trozo.length(), imagen});
    }
  }
  for (const ImagenAncha& a : anchas) {
    QTextCursor cursor(&documento);
    cursor.setPosition(a.posicion);
    cursor.setPosition(a.posicion + a.longitud, QTextCursor::KeepAnchor);
    cursor.setCharFormat(a.formato);
  }
}

}  // namespace

QString GuiaEnHtml(const QString& markdown, const QString& carpeta) {
  QTextDocument documento;
  documento.setMarkdown(markdown);
  AjustaImagenes(documento, QDir(carpeta));
  for (const Seccion& s : Secciones(documento)) {
    QTextCursor cursor(&documento);
    cursor.setPosition(s.inicio);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat formato;
    formato.setAnchor(true);
    formato.setAnchorNames({s.ancla});
    // Merging keeps the heading's own look and moves no text, so the positions already listed stay
    // right.
    cursor.mergeCharFormat(formato);
  }
  return documento.toHtml();
}

}  // namespace platform::ayuda
