#include "shell/traducir.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "platform/ini/inifile.h"
#include "platform/qt/texto_qt.h"
#include "shell/idioma.h"
#include "shell/marcos.h"

namespace {

constexpr std::string_view kNombreVentanaPrincipal = "MainForm";
constexpr std::string_view kSeccionVentanaPrincipal = "Menu";
constexpr std::size_t kMaxSeccion = 50;
constexpr char kSufijoInstancia = '_';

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

// One kind of translated component: true when the object is of that kind
// (then it has been translated, or kept where its key is missing).
using Regla = bool (*)(QObject*, const Textos&);

template <class Clase, void (Clase::*Poner)(const QString&)>
bool Traduce(QObject* objeto, const Textos& textos) {
  auto* componente = qobject_cast<Clase*>(objeto);
  if (!componente) return false;
  if (auto texto = textos.valor(objeto->objectName())) (componente->*Poner)(*texto);
  return true;
}

// A tab page keeps its caption in its tab widget, under the page's name.
bool TraducePestana(QObject* objeto, const Textos& textos) {
  auto* pagina = qobject_cast<QWidget*>(objeto);
  auto* pila = pagina ? qobject_cast<QStackedWidget*>(pagina->parent()) : nullptr;
  auto* pestanas = pila ? qobject_cast<QTabWidget*>(pila->parent()) : nullptr;
  const int indice = pestanas ? pestanas->indexOf(pagina) : -1;
  if (indice < 0) return false;
  if (auto texto = textos.valor(objeto->objectName())) pestanas->setTabText(indice, *texto);
  return true;
}

constexpr std::array<Regla, 6> kReglas{
    &Traduce<QLabel, &QLabel::setText>,
    &Traduce<QAbstractButton, &QAbstractButton::setText>,
    &Traduce<QGroupBox, &QGroupBox::setTitle>,
    &Traduce<QAction, &QAction::setText>,
    &Traduce<QMenu, &QMenu::setTitle>,
    &TraducePestana,
};

// Dialogs, main windows and docked frames are forms of their own, even when
// another form is their parent.
bool EsOtroForm(const QObject* objeto) {
  return qobject_cast<const QDialog*>(objeto) || qobject_cast<const QMainWindow*>(objeto) ||
         qobject_cast<const TMarcoDatosBase*>(objeto) || qobject_cast<const TMarcoSolucBase*>(objeto);
}

// Every object the form owns, parents before their children.
void Componentes(const QObject* padre, std::vector<QObject*>& lista) {
  for (QObject* hijo : padre->children()) {
    if (EsOtroForm(hijo)) continue;
    lista.push_back(hijo);
    Componentes(hijo, lista);
  }
}

void TraduceComponente(QObject* objeto, const Textos& textos) {
  for (Regla regla : kReglas) {
    if (regla(objeto, textos)) return;
  }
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
  std::vector<QObject*> componentes;
  Componentes(form, componentes);
  for (auto it = componentes.rbegin(); it != componentes.rend(); ++it) {
    if ((*it)->objectName().isEmpty()) continue;
    TraduceComponente(*it, textos);
  }
}
