// Palvex, the timetable generator.
#include <QApplication>

#include "app/arranque.h"

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  return EjecutaPalvex();
}
