// What the tests of the data file share: an allocated model with a
// recording UI, a temporary folder and a recording rows destination; placed
// example schools; the part offsets of a file computed from its header with
// the record sizes of the format; and byte patches.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/estado_archivo.h"

namespace prueba_archivo {

// Record sizes of the current version, as the format states them.
inline constexpr std::size_t kNomAsig = 136, kEntidad = 524, kLinea = 520, kAsigProf = 204,
                             kAsigDepart = 564, kConexion = 32, kCelda = 24, kBloque = 1200,
                             kSesion = 104, kTextoLibre = 148, kComentario = 308;

class FilasRegistradas : public DestinoFilasArchivo {
 public:
  void Departamentos(std::span<const std::string> d) override { departamentos.emplace_back(d.begin(), d.end()); }
  void TextosCelda(std::span<const std::string> t) override { textos.emplace_back(t.begin(), t.end()); }

  std::vector<std::vector<std::string>> departamentos;  // one entry per call
  std::vector<std::vector<std::string>> textos;
};

// Little-endian reads and patches of a file's bytes.
inline std::int32_t I32(const std::string& d, std::size_t o) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(d.at(o + i));
  return static_cast<std::int32_t>(v);
}
inline std::int16_t I16(const std::string& d, std::size_t o) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(d.at(o)) |
                                   static_cast<unsigned char>(d.at(o + 1)) << 8);
}
inline void PonI32(std::string& d, std::size_t o, std::int32_t v) {
  for (int i = 0; i < 4; ++i) d.at(o + i) = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
}
inline void PonI16(std::string& d, std::size_t o, std::int16_t v) {
  for (int i = 0; i < 2; ++i) d.at(o + i) = static_cast<char>(static_cast<std::uint16_t>(v) >> (8 * i));
}
inline void PonTexto(std::string& d, std::size_t o, std::size_t tam, const std::string& texto) {
  d.replace(o, tam, std::string(tam, '\0'));
  d.replace(o, texto.size(), texto);
}

// Where each part of a current-version file starts, from its header.
struct Partes {
  std::vector<int> campos;  // the thirty header integers
  std::size_t cabecera = 0, nomAsig = 0, grupos = 0, profes = 0, aulas = 0, lineas = 0,
              asigProf = 0, asigDepart = 0, conexiones = 0, matrices = 0, comentarioGeneral = 0,
              sesiones = 0, comentarioSolucion = 0, textos = 0, comentarios = 0, fin = 0;

  int Campo(int n) const { return campos.at(n - 1); }  // numbered from 1, as the format does
};

inline Partes PartesDe(const std::string& d) {
  Partes p;
  std::istringstream in(d);
  std::string etiqueta;
  in >> etiqueta;
  for (int k = 0; k < 30; ++k) {
    int v = 0;
    in >> v;
    p.campos.push_back(v);
  }
  p.cabecera = static_cast<std::size_t>(in.tellg()) + 1;
  p.nomAsig = p.cabecera;
  p.grupos = p.nomAsig + p.Campo(3) * kNomAsig;
  p.profes = p.grupos + p.Campo(4) * kEntidad;
  p.aulas = p.profes + p.Campo(5) * kEntidad;
  p.lineas = p.aulas + p.Campo(6) * kEntidad;
  p.asigProf = p.lineas + p.Campo(7) * kLinea;
  p.asigDepart = p.asigProf + p.Campo(8) * kAsigProf;
  p.conexiones = p.asigDepart + p.Campo(27) * kAsigDepart;
  p.matrices = p.conexiones + 1000 * kConexion;
  std::size_t celdas = 0;
  for (int n = 0; n < 1000; ++n) {
    const std::size_t h = p.conexiones + n * kConexion;
    const int filas = I32(d, h + 24), columnas = I32(d, h + 28);
    if (filas > 0 && columnas > 0) celdas += static_cast<std::size_t>(filas + 1) * (columnas + 1);
  }
  p.comentarioGeneral = p.matrices + celdas * kCelda;
  p.sesiones = p.comentarioGeneral + kBloque;
  p.comentarioSolucion = p.sesiones + (p.Campo(9) + 1) * kSesion;
  p.textos = p.comentarioSolucion + kBloque;
  p.comentarios = p.textos + p.Campo(10) * kTextoLibre;
  p.fin = p.comentarios + (p.Campo(4) + p.Campo(5) + p.Campo(6)) * kComentario;
  return p;
}

// "" when two files are equal; else where they first differ, by part, so that
// a failure names the record instead of dumping both files.
inline std::string Diferencia(const std::string& a, const std::string& b) {
  if (a == b) return "";
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t o = 0;
  while (o < n && a[o] == b[o]) ++o;
  std::ostringstream texto;
  texto << "sizes " << a.size() << "/" << b.size() << ", first difference at " << o;
  if (o < n) {
    const Partes p = PartesDe(a);
    const std::pair<const char*, std::size_t> partes[] = {
        {"header", 0}, {"names", p.nomAsig}, {"groups", p.grupos}, {"teachers", p.profes},
        {"rooms", p.aulas}, {"lines", p.lineas}, {"allocation", p.asigProf},
        {"departments", p.asigDepart}, {"connections", p.conexiones}, {"matrices", p.matrices},
        {"general comment", p.comentarioGeneral}, {"sessions", p.sesiones},
        {"solution comment", p.comentarioSolucion}, {"free texts", p.textos},
        {"comments", p.comentarios}};
    const char* parte = "header";
    std::size_t inicio = 0;
    for (const auto& [nombre, desde] : partes) {
      if (o < desde) continue;
      parte = nombre;
      inicio = desde;
    }
    texto << " (" << parte << " + " << o - inicio << ")";
  }
  return texto.str();
}

// Whether one of the room's layers that its grid lets take a session at
// half-slot t holds ring m there, as reading a file takes them.
inline bool AulaDelAnillo(int aula, int t, int m) {
  const int capas = std::min(CapacidadAula(gAulas[aula].cuadro, t, 1), kCapasAula);
  for (int k = 0; k < capas; ++k)
    if (MismoAnillo(gAulas[aula].ocupacion[k * gRanurasMax + t], m)) return true;
  return false;
}

// Whether every real member of the ring of a holds the cells of its group,
// teacher and room over its span: no later member lost a cell to another
// ring.
inline bool AnilloEntero(int a) {
  int m = a;
  do {
    const TSesion& s = gSesiones[m];
    if (s.linea >= 0 && s.linea < gMaxLineas) {
      if (s.posicion < 0) return false;
      for (int q = 0; q < s.longitud; ++q) {
        const int c = s.marco * gRanurasMax + s.posicion + q;
        if (s.grupo < gMaxGrupos && !MismoAnillo(gGrupos[s.grupo].ocupacion[c], m)) return false;
        if (s.profe < gMaxProfes && !MismoAnillo(gProfes[s.profe].ocupacion[c], m)) return false;
        if (s.aula < gMaxAulas && !AulaDelAnillo(s.aula, s.posicion + q, m)) return false;
      }
    }
    m = s.siguiente;
  } while (m != a);
  return true;
}

// Places every ring of the session list at the first slot where it fits whole.
inline int ColocaAnillos() {
  const int ranuras = 2 * gNumDias * gHorasDia;
  int colocados = 0;
  for (int asa : fixtures::Anillos())
    for (int s = 0; s < ranuras; s += Paso()) {
      ColocaAnillo(asa, s);
      if (AnilloEntero(asa)) {
        ++colocados;
        break;
      }
      QuitaAnillo(asa);
    }
  return colocados;
}

// The occupancy of every group, teacher and room.
inline std::vector<std::int32_t> Ocupacion() {
  std::vector<std::int32_t> celdas;
  for (int i = 0; i < gMaxGrupos; ++i) celdas.insert(celdas.end(), gGrupos[i].ocupacion, gGrupos[i].ocupacion + kCeldasPersona);
  for (int i = 0; i < gMaxProfes; ++i) celdas.insert(celdas.end(), gProfes[i].ocupacion, gProfes[i].ocupacion + kCeldasPersona);
  for (int i = 0; i < gMaxAulas; ++i) celdas.insert(celdas.end(), gAulas[i].ocupacion, gAulas[i].ocupacion + kCeldasAula);
  return celdas;
}

// The first cell where two occupancies differ, -1 when none. Members of one
// ring that share a cell may leave any of them there: the cell is the ring's.
inline long CeldaDistinta(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
  if (a.size() != b.size()) return 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && !MismoAnillo(a[i], b[i])) return static_cast<long>(i);
  return -1;
}

// What a failed read must leave as it was.
struct Instantanea {
  std::string archivo;  // the model as it would be written
  std::vector<std::int32_t> ocupacion;
  std::string actual, etiqueta, carpeta;
  int banderas = 0;

  static Instantanea Toma() {
    return {ComponeArchivoHorario(), Ocupacion(), gArchivoActual, gEtiquetaArchivo, gCarpetaDatos,
            gHorarioCargado | gHaySolucion << 1 | gSolucionModificada << 2 | gDatosModificados << 3};
  }
  bool operator==(const Instantanea&) const = default;
};

class ArchivoTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    FijaDestinoFilasArchivo(&filas_);
    gArchivoActual[0] = gCarpetaDatos[0] = gNombreArchivo[0] = '\0';
    std::strcpy(gEtiquetaArchivo, "PALVEX-VR.00E");
    gHorarioCargado = 0;
  }
  void TearDown() override {
    FijaDestinoFilasArchivo(nullptr);
    ModeloTest::TearDown();
  }

  std::string Ruta(const std::string& nombre) const { return (carpeta_ / nombre).native(); }

  // Writes bytes as a file of the folder and reads it; the result of Leer.
  int LeeBytes(const std::string& bytes, const std::string& nombre = "prueba.dat") {
    platform::test_support::writeRaw(carpeta_ / nombre, bytes);
    return Leer(Ruta(nombre).c_str());
  }

  // The school placed, as a file's bytes.
  std::string EscuelaColocada(fixtures::Escuela escuela) {
    fixtures::LlenaEscuela(escuela);
    EXPECT_TRUE(fixtures::ConstruyeSesiones());
    EXPECT_GT(ColocaAnillos(), 0);
    return ComponeArchivoHorario();
  }

  std::vector<std::string> Mensajes() const {
    std::vector<std::string> textos;
    for (const auto& e : ui_.messages()) textos.push_back(e.text);
    return textos;
  }

  platform::RecordingUi ui_;
  platform::ScopedUi alcance_{ui_};
  platform::test_support::TempFolder carpeta_;
  FilasRegistradas filas_;
};

}  // namespace prueba_archivo
