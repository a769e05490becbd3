#pragma once
// The index of the planner's guide: its sections as the Markdown's headings
// make them, each named by an anchor built from its title as GitHub builds
// it (lower case, letters and digits kept, blanks made hyphens, the rest
// dropped), so that the same "#ancla" links work in the program and on the
// repository's page.
//
// Guarantees: GuiaEnHtml gives the guide as HTML with every heading carrying
// its anchor, which survives every reload of the page (Qt's Markdown reader
// gives headings no anchors of their own). Pliega keeps the length of the
// text, so a position found in the folded text is the same in the original.
// Reads only the sizes of the pictures; never touches widgets (QtGui only).

#include <QString>
#include <vector>

class QTextDocument;

namespace platform::ayuda {

QString AnclaDeTitulo(const QString& titulo);

// Lower case without accents, one character for one: "Generación" -> "generacion".
QString Pliega(const QString& texto);

struct Seccion {
  int nivel = 0;   // 1 for "#", 2 for "##", ...
  QString titulo;
  QString ancla;
  int inicio = 0;  // the document position of its heading
  int fin = 0;     // where the next heading starts, or the document's end
  QString texto;   // the title and the text below it up to the next heading
};

// Every heading of the document, in order.
std::vector<Seccion> Secciones(const QTextDocument& documento);

// The widest a picture of the guide shows, in pixels: a screenshot of the
// whole screen is shown smaller, so that it fits beside the contents.
inline constexpr int kAnchoMaximoImagen = 640;

// The Markdown guide as HTML, each heading with its anchor, each picture
// wider than kAnchoMaximoImagen (read from `carpeta`, the guide's folder)
// made that wide, its height in proportion.
QString GuiaEnHtml(const QString& markdown, const QString& carpeta);

}  // namespace platform::ayuda
