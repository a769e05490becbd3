#pragma once
// The help of a program: one help window over the guide of the program
// folder, and F1 anywhere in the program opening the section of the window
// it was pressed in.
//
// Guarantees: while a ServicioAyuda lives, F1 (without modifiers) in any
// window of the application opens the help window at the section of that
// window: the first window found walking up from the widget the key went to
// that names a section, by its property kPropiedadSeccion or by the table of
// secciones.h; the guide's start when none does. Over a modal dialog the
// help window opens modal itself, and above it, so that it can be read and
// used; it is made again non-modal when it opens with no modal dialog up. The
// help opens with an empty search, its whole contents shown. The guide is
// read when the help first opens; a guide that cannot be read opens nothing
// and the calls answer false, so the caller says that the help is not
// available. The window dies with the service. Without a service the free
// functions do nothing and answer false. GUI thread, one service at a time.

#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <memory>

class QWidget;

namespace platform::ayuda {

class TFormAyuda;

// Where a program folder keeps its guide.
inline constexpr char kGuiaEnCarpeta[] = "ayuda/guia.md";

class ServicioAyuda : public QObject {
  Q_OBJECT
 public:
  explicit ServicioAyuda(std::filesystem::path guia);
  ~ServicioAyuda() override;
  ServicioAyuda(const ServicioAyuda&) = delete;
  ServicioAyuda& operator=(const ServicioAyuda&) = delete;

  bool MuestraSeccion(const QString& ancla);
  bool MuestraAyudaDe(const QWidget* desde);
  // The help window once it has opened; null before.
  TFormAyuda* Ventana() const;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  bool Prepara();
  std::filesystem::path guia_;
  std::unique_ptr<TFormAyuda> ventana_;
};

// The anchor of the section of `desde`'s window, as F1 chooses it; empty for
// the guide's start.
QString SeccionDe(const QWidget* desde);

// Through the service that lives, when one does: the section of `desde`'s
// window, the guide's start, and the section on the help itself.
bool MuestraAyudaDe(const QWidget* desde);
bool MuestraInicio();
bool MuestraComoUsar();
ServicioAyuda* ServicioActual();

}  // namespace platform::ayuda
