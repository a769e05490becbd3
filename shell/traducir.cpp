#include "shell/traducir.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "platform/ini/inifile.h"
#include "platform/qt/texto_qt.h"
#include "shell/archivos/idioma.h"
#include "shell/marcos.h"

namespace {

constexpr std::string_view kNombreVentanaPrincipal = "MainForm";
constexpr std::string_view kSeccionVentanaPrincipal = "Menu";
constexpr std::size_t kMaxSeccion = 50;
constexpr char kSufijoInstancia = '_';
constexpr char kPropiedadTextoPropio[] = "textoPropio";

struct Abreviatura {
  std::string_view de;
  std::string_view a;
};
// The prefixes a form's name loses, and the whole names the result maps to.
constexpr std::array kPrefijos{std::string_view("Form"), std::string_view("Marco")};
constexpr std::array kRenombres{Abreviatura{"Soluc", "Soluciones"}};

// The captions of one form's section of the working copy.
class Textos {
 public:
  explicit Textos(std::string seccion)
      : ini_(RutaIdiomaActual(kExtensionIdioma)), seccion_(std::move(seccion)) {}

  std::optional<QString> valor(const QString& nombre) const {
    const std::string clave = ACp1252(nombre);
    if (!ini_.valueExists(seccion_, clave)) return std::nullopt;
    return DeCp1252(ini_.readString(seccion_, clave, ""));
  }

 private:
  platform::IniFile ini_;
  std::string seccion_;
};

// One kind of translated component: how to tell it, read its caption and set it.
struct Regla {
  bool (*es)(QObject*);
  QString (*leer)(QObject*);
  void (*poner)(QObject*, const QString&);
};

template <class Clase, QString (Clase::*Leer)() const, void (Clase::*Poner)(const QString&)>
constexpr Regla ReglaDe() {
  return {[](QObject* o) { return qobject_cast<Clase*>(o) != nullptr; },
          [](QObject* o) { return (qobject_cast<Clase*>(o)->*Leer)(); },
          [](QObject* o, const QString& texto) { (qobject_cast<Clase*>(o)->*Poner)(texto); }};
}

// A tab page keeps its caption in its tab widget.
QTabWidget* Pestanas(QObject* objeto, int* indice) {
  auto* pagina = qobject_cast<QWidget*>(objeto);
  auto* pila = pagina ? qobject_cast<QStackedWidget*>(pagina->parent()) : nullptr;
  auto* pestanas = pila ? qobject_cast<QTabWidget*>(pila->parent()) : nullptr;
  *indice = pestanas ? pestanas->indexOf(pagina) : -1;
  return *indice < 0 ? nullptr : pestanas;
}

constexpr Regla kReglaPestana{
    [](QObject* o) {
      int i;
      return Pestanas(o, &i) != nullptr;
    },
    [](QObject* o) {
      int i;
      return Pestanas(o, &i)->tabText(i);
    },
    [](QObject* o, const QString& texto) {
      int i;
      Pestanas(o, &i)->setTabText(i, texto);
    }};

// The kinds in the order they are tried: the first that fits wins.
constexpr std::array<Regla, 6> kReglas{
    ReglaDe<QLabel, &QLabel::text, &QLabel::setText>(),
    ReglaDe<QAbstractButton, &QAbstractButton::text, &QAbstractButton::setText>(),
    ReglaDe<QGroupBox, &QGroupBox::title, &QGroupBox::setTitle>(),
    ReglaDe<QAction, &QAction::text, &QAction::setText>(),
    ReglaDe<QMenu, &QMenu::title, &QMenu::setTitle>(),
    kReglaPestana,
};

// Dialogs, main windows and docked frames are forms of their own, even when
// another form is their parent.
bool EsOtroForm(const QObject* objeto) {
  return qobject_cast<const QDialog*>(objeto) || qobject_cast<const QMainWindow*>(objeto) ||
         qobject_cast<const TMarcoDatosBase*>(objeto) || qobject_cast<const TMarcoSolucBase*>(objeto);
}

// Qt names the parts of its own widgets (a tab widget's page stack, a
// dock's close button, a tab bar's scroll buttons); they are no components
// of the form, though a form's components may lie inside them.
bool EsPiezaDeQt(const QObject* objeto) {
  const QString nombre = objeto->objectName();
  return nombre.startsWith(QLatin1String("qt_")) || nombre.startsWith(QLatin1String("_q_")) ||
         qobject_cast<const QTabBar*>(objeto->parent());
}

// Every object the form owns, parents before their children.
void Componentes(const QObject* padre, std::vector<QObject*>& lista) {
  for (QObject* hijo : padre->children()) {
    if (EsOtroForm(hijo)) continue;
    if (!EsPiezaDeQt(hijo)) lista.push_back(hijo);
    Componentes(hijo, lista);
  }
}

const Regla* ReglaDeComponente(QObject* objeto) {
  for (const Regla& regla : kReglas) {
    if (regla.es(objeto)) return &regla;
  }
  return nullptr;
}

struct Traducible {
  QObject* objeto;
  const Regla* regla;
};

// The components TraducirForm sets, from the form's first to its last.
std::vector<Traducible> Traducibles(QWidget* form) {
  std::vector<QObject*> componentes;
  Componentes(form, componentes);
  std::vector<Traducible> traducibles;
  for (QObject* objeto : componentes) {
    if (objeto->objectName().isEmpty() || TieneTextoPropio(objeto)) continue;
    if (const Regla* regla = ReglaDeComponente(objeto)) traducibles.push_back({objeto, regla});
  }
  return traducibles;
}

}  // namespace

std::string SeccionIdioma(std::string_view nombreForm) {
  if (nombreForm == kNombreVentanaPrincipal) return std::string(kSeccionVentanaPrincipal);
  std::string_view nombre = nombreForm.substr(0, nombreForm.find(kSufijoInstancia));
  for (std::string_view prefijo : kPrefijos) {
    if (!nombre.starts_with(prefijo)) continue;
    nombre = nombre.substr(prefijo.size()).substr(0, kMaxSeccion);
    break;
  }
  for (const Abreviatura& renombre : kRenombres) {
    if (nombre == renombre.de) return std::string(renombre.a);
  }
  return std::string(nombre);
}

void TraducirForm(QWidget* form) {
  if (!form || form->objectName().isEmpty()) return;
  const Textos textos(SeccionIdioma(ACp1252(form->objectName())));
  if (auto titulo = textos.valor(form->objectName())) form->setWindowTitle(*titulo);
  const std::vector<Traducible> traducibles = Traducibles(form);
  for (auto it = traducibles.rbegin(); it != traducibles.rend(); ++it) {
    if (auto texto = textos.valor(it->objeto->objectName())) it->regla->poner(it->objeto, *texto);
  }
}

std::vector<TextoTraducible> TextosTraducibles(QWidget* form) {
  if (!form || form->objectName().isEmpty()) return {};
  std::vector<TextoTraducible> textos{{form->objectName(), form->windowTitle()}};
  for (const Traducible& t : Traducibles(form)) textos.push_back({t.objeto->objectName(), t.regla->leer(t.objeto)});
  return textos;
}

void MarcaTextoPropio(QObject* componente) { componente->setProperty(kPropiedadTextoPropio, true); }

bool TieneTextoPropio(const QObject* componente) {
  return componente->property(kPropiedadTextoPropio).toBool();
}
