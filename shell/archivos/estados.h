// State snapshots: numbered copies of the open timetable kept beside it.
//
// A snapshot is a whole timetable data file in the folder of gArchivoActual,
// named with gNombreArchivo and the extension ".P01" to ".P99". A file of
// that folder is a snapshot of the open timetable when its base name equals
// gNombreArchivo and its extension is ".P" followed by nothing but the digits
// of a number from 1 to 99 (case ignored throughout); any other file, the legacy comment file ".POM"
// among them, is never listed, overwritten or deleted here.
// Guarantees: saving writes through the timetable writer with a path, so the
// copy replaces its target atomically and the open file, its name and its
// flags stay as they are. A folder that cannot be listed makes saving and
// listing do nothing. Messages go through platform::ui().
// Expects: texts and paths are CP1252; an allocated engine model.
// Never: reads a snapshot into the model (the recovery dialog does, through
// Leer, after CompruebaArchivoHorario).
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kPrimerEstado = 1;
inline constexpr int kUltimoEstado = 99;
// BorrarEstados with this number deletes every snapshot.
inline constexpr int kTodosLosEstados = -1;

struct EstadoHallado {
  int numero = 0;
  std::string ruta;  // full path, CP1252, as the folder spells it
  std::time_t modificado = 0;
};

// The snapshot number of a file name of the folder for the base name, or 0
// when it is no snapshot of it.
int NumeroDeEstado(std::string_view nombreArchivo, std::string_view base);

// The snapshots of the open timetable in the order of the folder listing;
// nullopt when the folder cannot be listed.
std::optional<std::vector<EstadoHallado>> ListaEstados();

// The list item of a snapshot: its number as two digits, three blanks and
// its modification time, local, as "2024-01-31  08:05:09".
std::string TextoEstado(const EstadoHallado& estado);
// The number an item begins with; 0 when it begins with no number.
int NumeroDeTexto(std::string_view item);

// The path of snapshot numero: the file the folder holds with that number,
// or the name a new one takes.
std::string RutaEstado(int numero);

// "Salvar estado actual": writes the smallest free number. 1 written; 0
// when the folder cannot be listed, every number is taken (after the limit
// warning) or the write failed (after the writer's message).
int SalvarEstadoActual();

// Deletes snapshot numero (1 to 99) or, with kTodosLosEstados, every one,
// listing again until a pass deletes nothing.
void BorrarEstados(int numero);
