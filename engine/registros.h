// The records of the engine model.
//
// Plain records, addressed by their index in fixed-capacity arrays (modelo.h);
// a used record's ID equals its slot. Texts are CP1252 bytes in fixed,
// NUL-terminated buffers. The fields follow the order of the timetable data
// file's records, but these structs are never written as memory images: the
// file readers and writers go field by field through platform/binio.
#pragma once

#include <cstdint>

// Sentinels shared by every part of the engine.
inline constexpr int kVacio = 29999;         // empty record, unresolved index, "none"
inline constexpr int kIndeterminado = 29998; // '*' teacher or room, or a choice among rooms
inline constexpr int kSinPosicion = -1;      // unplaced segment, free cell, end of a list
inline constexpr std::uint8_t kByteSinFijar = 255;

inline constexpr int kLongAbrev = 11;        // abbreviations: at most 10 characters
inline constexpr int kLongNombre = 81;
inline constexpr int kRanurasMax = 280;      // 7 days x 20 hours x 2 halves
inline constexpr int kNumCondiciones = 10;
inline constexpr int kLongCondiciones = kNumCondiciones * 4 + 1;
inline constexpr int kLongPatron = 29;       // SESI, SESICON
inline constexpr int kLongPatronDecodificado = 15;
inline constexpr int kLongNHoras = 4;
inline constexpr int kColumnasAsigProf = 10;
inline constexpr int kLineasTextoLibre = 5;
inline constexpr int kLongLineaTextoLibre = 26;
inline constexpr int kLongComentario = 300;

// The half-hour sign in CP1252.
inline constexpr char kMediaHora = '\xBD';

// One code per half-slot: '.', 'p', 'x', 'z', 'o', 'a', 'd' or a room digit.
using TCodigoPref = char;
using TCuadroPref = TCodigoPref[kRanurasMax];
// Ten items of four characters [selector][code][from][to], then a NUL.
using TCondicionesPref = char[kLongCondiciones];

struct TNomAsig {
  std::int32_t ID;
  char NOMBRE[kLongNombre];
  char ABREV[kLongAbrev];
  char ABREV8[kLongAbrev];
  std::uint8_t POND;
  char DENIVEL[6];
  char DECURSO[4];
  std::int32_t COLORFONDO;
  std::int32_t ESTILOFOND;
  std::int32_t COLORFUENT;
  std::int32_t ACTIV;
  // The wish to spread its sessions over different days (preferencias.h).
  std::uint8_t repartoDias[2];
};

// A group, a teacher or a room. Groups pack TURNO, NIVEL, CURSO, GRUPO and
// TUTOR into the name area; the accessors below give those fields by name.
struct TEntidad {
  std::int32_t ID;
  std::int32_t N;
  char NOMBRE[kLongNombre];
  char ABREV[kLongAbrev];
  std::int32_t MAXALUM;  // teachers: MAXHDIA
  std::int32_t MINHDIA;  // teachers only
  char DESCRIP[kLongNombre];  // teachers: DEPART, rooms: EDIFICIO
  TCondicionesPref condiciones;
  TCuadroPref cuadro;
  std::int32_t* ocupacion;  // owned by the model, survives every reset
  std::int32_t BANDAH;      // groups: time frame 0/1
  std::int32_t reservado;   // teachers: their wish on gaps (preferencias.h)

  static constexpr int kLongTurno = 2, kLongNivel = 6, kLongCurso = 4, kLongGrupo = 2,
                       kLongTutor = 11;
  char* TURNO() { return NOMBRE; }
  char* NIVEL() { return NOMBRE + 2; }
  char* CURSO() { return NOMBRE + 8; }
  char* GRUPO() { return NOMBRE + 12; }
  char* TUTOR() { return NOMBRE + 14; }
  std::int32_t& MAXHDIA() { return MAXALUM; }
  char* DEPART() { return DESCRIP; }
  char* EDIFICIO() { return DESCRIP; }
};

struct TLineaAsig {
  std::int32_t ID;
  char ASIG[kLongAbrev];
  char GRUP[kLongAbrev];
  char PROF[kLongAbrev];
  char AULA[5][kLongAbrev];  // AULA0..AULA4
  char ACTIV[kLongAbrev];
  std::int32_t IdAsig;
  std::int32_t IdGrupo;
  std::int32_t IdProfe;   // kIndeterminado for '*'
  std::int32_t IdAula;    // kIndeterminado for '*' or several rooms
  std::int32_t IdActiv;
  char EDIFICIO;
  char NHORAS[kLongNHoras];
  char SESI[kLongPatron];
  std::int16_t NALUM;
  char TIPO;
  std::int16_t NCON;
  std::int16_t NCONFLEX;
  char tipoConexAntiguo;  // 'F' in files of old versions: the connection was flexible
  std::int16_t NIVELCON;
  char SESICON[kLongPatron];
  TCondicionesPref condiciones;
  TCuadroPref cuadro;
  // The wish to spread its sessions over different days (preferencias.h).
  std::uint8_t repartoDias[2];
};

// Derived by key resolution from the line of the same index.
struct TDatosLinea {
  std::int32_t numero;
  std::int32_t filaAsigProf;
  std::int32_t sesiones;
  std::int32_t sesionesConex;
  std::int32_t sesionesAsigGrupo;
  std::int32_t bloquesConex;
  char longitudes[kLongPatronDecodificado];
  char longitudesConex[kLongPatronDecodificado];
  char marcaDistribucion;
  char marco;
};

// One placeable segment of a session.
struct TSesion {
  std::int32_t linea;  // kVacio: filler cell of a connection block
  std::int32_t asig;
  std::int32_t grupo;
  std::int32_t profe;
  std::int32_t profeElegido;
  std::int32_t profeElegidoGuardado;
  std::int32_t aula;
  std::int32_t aulaElegida;
  std::int32_t aulaElegidaGuardada;
  std::int32_t grupoReasig;
  std::int32_t profeReasig;
  std::int32_t aulaReasig;
  std::int32_t filaAsigProf;
  std::int32_t siguiente;  // next member of its ring
  std::uint8_t flags;      // kFijada | kMarcada | kMarcaPrueba
  std::int32_t posicion;
  std::uint8_t longitud;
  std::int32_t alumnos;
  char tipo;
  std::int16_t desplBloque;
  std::int16_t desplSegmento;
  std::int16_t segmentos;
  std::int16_t numBloque;
  char edificio;
  std::int16_t NCON;
  std::int16_t NCONFLEX;
  std::int16_t NIVELCON;
  std::uint8_t disgregada;
  std::uint8_t filaMatriz;
  std::uint8_t columnaMatriz;
  std::int32_t marcaCoincidencia;
  char marco;

  static constexpr std::uint8_t kFijada = 1, kMarcada = 2, kMarcaPrueba = 4;
};

struct TTextoLibre {
  std::int16_t posicion;  // kSinPosicion: slot not in use
  std::int32_t profe;
  std::int32_t grupo;
  std::int32_t aula;
  char lineas[kLineasTextoLibre][kLongLineaTextoLibre];
};

struct TCeldaConex {
  std::int32_t linea;
  std::uint8_t longitud;  // header row: the column's block number
  std::int16_t desplSegmento;
  std::int16_t segmentos;
  std::int16_t desplBloque;
  std::int16_t conexion;
  std::int16_t numBloque;
  std::int32_t posicion;
  std::int32_t sesion;
};

struct TConexion {
  std::int32_t* lineas;  // terminated by -1, at most kMaxLineasConexion entries
  std::int32_t COLORFONDO;
  std::int32_t ESTILOFOND;
  std::int32_t COLORFUENT;
  std::int32_t tipo;     // kNormal, kFlexible, kFlexibleFijada
  TCeldaConex* matriz;   // (filas + 1) x columnas cells
  std::int32_t filas;
  std::int32_t columnas;

  static constexpr int kNormal = 0, kFlexible = 1, kFlexibleFijada = 2;
};

struct TComentario {
  char tipo;  // 'P' teacher, 'G' group, 'A' room
  std::int32_t entidad;  // kVacio: free record
  char texto[kLongComentario];
};

// A teacher-allocation row: which teachers take the groups of a subject,
// level and course whose lines name the teacher '*'.
struct TAsigProf {
  std::int32_t ID;
  std::int32_t IdAsig;
  char ASIG[kLongAbrev];
  char NIVEL[6];
  char CURSO[4];
  std::int32_t IdProfes[kColumnasAsigProf];
  char PR[kColumnasAsigProf][kLongAbrev];  // PR1..PR10
  std::int8_t NGR[kColumnasAsigProf];      // NGR1..NGR10
  std::uint8_t gruposUsados[kColumnasAsigProf];
};

// A department assignment line.
struct TAsigDepart {
  std::int32_t ID;
  std::uint8_t MARCA;
  char DEPART[43];
  std::int32_t IdAsig;
  char ASIG[kLongAbrev];
  char NIVEL[6];
  char CURSO[4];
  char NHORAS[kLongNHoras];
  char SESI[kLongPatron];
  char TIPO;
  std::int32_t NGRUPOS;
  std::int32_t THORAS;
  char GRUPOS[41];
  std::uint8_t PROFINDET;
  std::int32_t IdProfes[kColumnasAsigProf];
  char PR[kColumnasAsigProf][kLongAbrev];  // PR1..PR10
  std::int32_t NGR[kColumnasAsigProf];     // NGR1..NGR10
  char GR[kColumnasAsigProf][21];          // GR1..GR10
};
