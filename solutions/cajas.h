// The boxes of one painted day column (single views) or entity row
// (all-entities views): the empty cells, the session and free-text boxes
// with their marks and elements, and the break lines. Private to the
// solutions library; both painters of pintura.h hand their column or row
// here.
#pragma once

#include <QPainter>
#include <vector>

#include "solutions/datos/sesiones_dia.h"
#include "solutions/lienzo.h"
#include "solutions/pintura.h"

// A cell of the column or row: its day, its half-slot of the day and its
// index in the geometry tables.
struct TCeldaTramo {
  int Dia = 0;
  int Franja = 0;
  int Indice = 0;
};

struct TTramoCajas {
  TCaja Celda;            // the grid cell the column or row is painted from
  int Fin = 0;            // where the client area ends: its bottom or right
  bool Vertical = true;   // boxes run down (single views) or across
  int Offset = 0;         // the geometry position of the first line on screen
  int Entidad = 0;
  std::vector<TCeldaTramo> Celdas;       // in order, the first on screen first
  std::vector<TSesionesCelda> Sesiones;  // the occupancy of each day, by day
};

void PintarCajas(QPainter& canvas, const TPinturaVista& vista, const TTramoCajas& tramo);

// What PintaSesion answers.
inline constexpr int kSesionEscrita = 1;
inline constexpr int kSesionAjena = -1;     // not of the entity shown
inline constexpr int kCeldaTerminada = -2;  // write no more sessions in the box

// PintarSesion on boxes.
int PintaSesion(QPainter& canvas, const TPinturaVista& vista, const TCaja& areaTexto, int entidad, int ordinal,
                int franja, int dia, int sesion, const TCaja& celda);
