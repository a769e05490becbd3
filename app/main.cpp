// Palvex, the timetable generator.
#include <QApplication>
#include <string>
#include <vector>

#include "app/arranque.h"

int main(int argc, char** argv) {
  // QApplication takes its own options out of argv: what is left is ours.
  QApplication aplicacion(argc, argv);
  return EjecutaPalvex(nullptr, std::vector<std::string>(argv + 1, argv + argc));
}
