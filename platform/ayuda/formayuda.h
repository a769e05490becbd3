#pragma once
// TFormAyuda: the help window (objectName "FormAyuda"). It shows the
// planner's guide, a Markdown file with its pictures beside it, with the
// table of contents on the left (ArbolContenidos), a search field above it
// (EdBuscar) and "Atrás" and "Adelante" (BAtras, BAdelante) through the
// sections seen (Alt+Left and Alt+Right as well).
//
// Guarantees: Carga reads the whole file or nothing: a guide that cannot be
// read leaves the window as it was and answers false. A section is shown by
// its anchor (indice.h); an unknown anchor shows the guide's start. A search
// keeps in the contents only the sections that hold every word typed
// (capitals and accents do not count) and selects the first place in the
// text that holds the first word; the same search again goes to the next
// place, round to the first, and scrolls it near the top of the view.
// Escape closes the window. Never writes anything. GUI thread.

#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <filesystem>
#include <vector>

#include "platform/ayuda/indice.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTextCursor;
class QTreeWidgetItem;

namespace platform::ayuda {

// The browser of the guide: the guide's own address always loads as the
// HTML that carries the sections' anchors, however it is asked for (a link,
// the history), so its pictures are found beside the file.
class NavegadorAyuda : public QTextBrowser {
  Q_OBJECT
 public:
  explicit NavegadorAyuda(QWidget* owner);
  void FijaGuia(const QUrl& direccion, QString html);
  QVariant loadResource(int tipo, const QUrl& nombre) override;

 protected:
  void doSetSource(const QUrl& nombre, QTextDocument::ResourceType tipo) override;

 private:
  bool EsGuia(const QUrl& nombre) const;
  QUrl guia_;
  QString html_;
};

class TFormAyuda : public QWidget {
  Q_OBJECT
 public:
  explicit TFormAyuda(QWidget* owner = nullptr);

  bool Carga(const std::filesystem::path& guia);
  // Shows the section of that anchor (the start when empty or unknown).
  void MuestraSeccion(const QString& ancla);
  // The anchor of the section shown; empty at the guide's start.
  QString SeccionActual() const;
  // Runs the search for `texto`; returns how many sections hold it.
  int Busca(const QString& texto);
  // Empties the search field and gives the whole contents back.
  void QuitaBusqueda();
  const std::vector<Seccion>& Indice() const { return secciones_; }

  void BAtrasClick();
  void BAdelanteClick();

 private:
  void Construye();
  void LlenaContenidos();
  void AlCambiarDireccion(const QUrl& direccion);
  void AlElegirContenido(QTreeWidgetItem* item);
  void MarcaEnContenidos(const QString& ancla);
  void SeleccionaSiguiente(const QStringList& palabras);
  void MuestraArriba(const QTextCursor& cursor);
  const Seccion* SeccionEn(int posicion) const;

  QPushButton* BAtras = nullptr;
  QPushButton* BAdelante = nullptr;
  QLineEdit* EdBuscar = nullptr;
  QLabel* LResultado = nullptr;
  QTreeWidget* ArbolContenidos = nullptr;
  NavegadorAyuda* Texto = nullptr;
  QUrl guia_;
  std::vector<Seccion> secciones_;
  std::vector<QTreeWidgetItem*> items_;  // one per section, in order
  QString ultimaBusqueda_;
};

}  // namespace platform::ayuda
