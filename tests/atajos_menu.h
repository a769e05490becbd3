#pragma once
// The accelerator letters of a menu: the letter after a single '&' of each
// caption ("&&" shows an ampersand and marks nothing), compared without
// case, as Alt and the letter choose it. Two items of one menu with the same
// letter are a collision: the key then only moves between them.
#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <map>
#include <string>
#include <vector>

namespace velmarin::test {

// The caption's accelerator, lower case; a null character when it has none.
inline QChar Acelerador(const QString& texto) {
  for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
    if (texto[i] != QLatin1Char('&')) continue;
    if (texto[i + 1] == QLatin1Char('&')) {
      ++i;  // a shown ampersand
      continue;
    }
    return texto[i + 1].toLower();
  }
  return {};
}

// Each pair of items that share a letter, as "'Sal&ir' y '&Imprimir' (i)";
// empty when every letter is its item's own. Separators have no caption.
inline std::vector<std::string> AtajosRepetidos(const QList<QAction*>& acciones) {
  std::vector<std::string> repetidos;
  std::map<QChar, QString> vistos;
  for (const QAction* accion : acciones) {
    const QChar letra = Acelerador(accion->text());
    if (letra.isNull()) continue;
    const auto [visto, nuevo] = vistos.try_emplace(letra, accion->text());
    if (nuevo) continue;
    repetidos.push_back(QStringLiteral("'%1' y '%2' (%3)").arg(visto->second, accion->text(), letra).toStdString());
  }
  return repetidos;
}

// The collisions of a menu bar: among its titles and inside each of its
// menus and submenus, named by the menu.
inline std::vector<std::string> AtajosRepetidosDeLaBarra(const QMenuBar& barra) {
  std::vector<std::string> repetidos;
  const auto anota = [&repetidos](const QString& menu, const QList<QAction*>& acciones) {
    for (const std::string& r : AtajosRepetidos(acciones)) repetidos.push_back(menu.toStdString() + ": " + r);
  };
  anota(barra.objectName(), barra.actions());
  for (const QMenu* menu : barra.findChildren<QMenu*>()) anota(menu->objectName(), menu->actions());
  return repetidos;
}

// Each key combination of the bar and of its window, with the captions of
// the items that carry it, in the order walked.
inline std::map<QString, QStringList> AtajosDeTeclado(const QMenuBar& barra) {
  std::map<QString, QStringList> atajos;
  const auto anota = [&atajos](const QList<QAction*>& acciones) {
    for (const QAction* accion : acciones)
      for (const QKeySequence& tecla : accion->shortcuts())
        atajos[tecla.toString()].push_back(accion->text());
  };
  if (barra.parentWidget()) anota(barra.parentWidget()->actions());
  for (const QMenu* menu : barra.findChildren<QMenu*>()) anota(menu->actions());
  return atajos;
}

// Each key combination that more than one item of the bar or its window
// carries, as "Ctrl+S: '&Suprimir línea' y '&Salvar horario'".
inline std::vector<std::string> TeclasRepetidas(const QMenuBar& barra) {
  std::vector<std::string> repetidas;
  for (const auto& [tecla, items] : AtajosDeTeclado(barra)) {
    if (items.size() < 2) continue;
    repetidas.push_back(QStringLiteral("%1: '%2'").arg(tecla, items.join(QStringLiteral("' y '"))).toStdString());
  }
  return repetidas;
}

}  // namespace velmarin::test
