// A writer of the older data files and of the legacy solution and
// free-text files, written from their layouts alone (field by field, in
// file order), so that the readers are checked against an independent
// description rather than against themselves.
//
// A small school: two subjects, two groups, two teachers, one room, two
// lines and one teacher-allocation row; the texts that carry accents are
// written in the OEM code page (850) before version B, in 1252 from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace prueba_antigua {

// Bytes in file order.
class Bytes {
 public:
  Bytes& Texto(std::string_view t, std::size_t n) {
    std::string campo(t.substr(0, n));
    campo.resize(n, '\0');
    d_ += campo;
    return *this;
  }
  Bytes& U8(int v) {
    d_ += static_cast<char>(v & 0xFF);
    return *this;
  }
  Bytes& I16(int v) { return U8(v).U8(v >> 8); }
  Bytes& I32(std::int32_t v) { return I16(v & 0xFFFF).I16(static_cast<std::uint32_t>(v) >> 16); }
  Bytes& Ceros(std::size_t n) {
    d_.append(n, '\0');
    return *this;
  }
  Bytes& Anade(const std::string& otro) {
    d_ += otro;
    return *this;
  }
  std::size_t size() const { return d_.size(); }
  const std::string& str() const { return d_; }

 private:
  std::string d_;
};

// The text header: the tag, one blank before each integer, one blank after.
inline std::string Cabecera(const std::string& etiqueta, const std::vector<int>& enteros) {
  std::string c = etiqueta;
  for (int v : enteros) c += " " + std::to_string(v);
  return c + " ";
}

inline std::string Etiqueta(char version, char decimal = '1') {
  return std::string("PALVEX-V") + version + "." + decimal + "0E";
}

// An accented text in the code page of the version: OEM before B.
struct Acentuado {
  std::string oem, ansi;
  const std::string& En(char version) const { return version < 'B' ? oem : ansi; }
};

// "Matemáticas", "Núñez", "Lengua y Literatura".
inline const Acentuado kMatematicas{"Matem\xA0ticas", "Matem\xE1ticas"};
inline const Acentuado kNunez{"N\xA3\xA4" "ez", "N\xFA\xF1" "ez"};
inline const Acentuado kAbrevNunez{"\xA5U\xA4", "\xD1U\xF1"};  // "ÑUñ"

struct Sitio {
  std::string abrev, texto;  // texto: name, or a group's packed fields
  int maximo, minimo;
  std::string condiciones, descripcion;
  int orden;
};

struct LineaVieja {
  std::string asig, grup, prof, aula;
  int horas;
  std::string sesi, sesicon;
  int alumnos, tipo, ncon, nconflex;
  char tipoConexion;
  int nivelcon;
  std::string condiciones;
};

struct EscuelaVieja {
  int dias = 5, horas = 6, corte0 = 23, corte1 = 5, corte2 = 0, corte3 = 0, maxHoras = 6,
      minHoras = 1, mediasHoras = 0;
  std::vector<std::pair<std::string, std::string>> asignaturas;  // abbreviation, name
  std::vector<Sitio> grupos, profes, aulas;
  std::vector<LineaVieja> lineas;
  std::string comentario = "Comentario general";
  int colorConexion = 0x00112233;  // connection i gets this + i
};

inline EscuelaVieja Escuela(char version) {
  EscuelaVieja e;
  e.asignaturas = {{"MAT", kMatematicas.En(version)}, {"LEN", "Lengua"}};
  e.grupos = {{"1A", "", 30, 1, "1p12", "Primero", 0}, {"2ESB", "", 25, 0, "", "Segundo", 0}};
  e.profes = {{"PEP", "Pepe " + kNunez.En(version), 5, 2, "Lp11", "Ciencias", 3},
              {kAbrevNunez.En(version), "Ana", 4, 1, "", "", 7}};
  e.aulas = {{"AU1", "Aula 1", 2, 0, "", "Edificio", 0}};
  e.lineas = {{"MAT", "1A", "PEP", "AU1", 3, "111", "", 30, 'T', 0, 29999, ' ', 29999, ""},
              {"LEN", "2ESB", kAbrevNunez.En(version), "", 2, "2", "", 25, 'T', 4, 6, 'F', 1,
               "1x11"}};
  return e;
}

// ---- data files of versions 2 to G ----

inline void Asignaturas(Bytes& b, const EscuelaVieja& e, char v, bool nombreCorto) {
  for (const auto& [abrev, nombre] : e.asignaturas) {
    const std::size_t largo = v <= '4' || (v <= 'B' && nombreCorto) ? 21 : 41;
    b.Texto(nombre, largo).Texto(abrev, 5);
    if (v >= 'C') b.Texto(abrev + "8", 9);
    if (v >= '5') b.U8(2);
    if (v >= 'D') b.I32(0x00AABBCC).I32(7).I32(0x00010203);
  }
}

inline void Sitios(Bytes& b, const EscuelaVieja& e, const std::vector<Sitio>& sitios, char v) {
  for (const Sitio& s : sitios) {
    const int maxmin = s.maximo + 256 * s.minimo;
    if (v <= '9') {
      b.Texto(s.texto, 20).U8(0).Texto(s.abrev, 4).U8(0).I16(maxmin).Ceros(9);
    } else if (v <= 'B') {
      b.Texto(s.texto, 40).U8(0).Texto(s.abrev, 4).U8(0).I16(maxmin).Ceros(1)
          .Texto(s.condiciones, 41).Ceros(v == 'A' ? 8 : 10);
    } else {
      b.I16(s.orden).Texto(s.texto, 40).U8(0).Texto(s.abrev, 4).U8(0).I16(maxmin)
          .Texto(s.descripcion, 41).U8(0).Texto(s.condiciones, 41).Ceros(11);
    }
  }
  const int celdas = (v < '9' ? 1 : 2) * e.dias * e.horas;
  for (std::size_t k = 0; k < sitios.size(); ++k) {
    std::string cuadro(celdas, '.');
    cuadro[0] = k == 0 ? 'p' : 'x';  // the first hour, or half hour
    b.Texto(cuadro, celdas);
  }
}

inline void Lineas(Bytes& b, const EscuelaVieja& e, char v) {
  for (const LineaVieja& l : e.lineas) {
    b.Texto(l.asig, 5).Texto(l.grup, 5).Texto(l.prof, 5).Texto(l.aula, 5);
    if (v <= '8') {
      b.U8(l.horas).Texto(l.sesi, 8).I16(l.alumnos).U8(l.tipo).I16(l.ncon).Texto(l.sesicon, 8);
      continue;
    }
    if (v >= 'C') b.U8(0);
    const std::size_t patron = v >= 'E' ? 29 : 15;
    b.Texto(std::to_string(l.horas), 4).Texto(l.sesi, patron);
    if (v == 'B') b.U8(0);
    b.I16(l.alumnos).U8(l.tipo);
    if (v >= 'B' && v <= 'D') b.U8(0);
    if (v >= 'E') b.U8(0);
    b.I16(l.ncon);
    if (v >= 'E') b.I16(l.nconflex);
    if (v >= 'D') b.U8(l.tipoConexion).U8(0).I16(l.nivelcon);
    b.Texto(l.sesicon, patron).Texto(l.condiciones, 41);
  }
}

// One row: MAT taught by PEP (3 groups) and by a teacher nobody has.
inline void FilasAsigProf(Bytes& b) {
  b.Texto("MAT", 5).Texto("ESO", 6).Texto("1", 4).Texto("PEP", 5).Texto("NADIE", 5).Ceros(40);
  b.U8(3).U8(1).Ceros(8).U8(2).U8(1).Ceros(8);
}

inline std::string ArchivoViejo(char v, const EscuelaVieja& e, bool nombreCorto = false) {
  const int filasAsigProf = v >= 'A' ? 1 : 0;
  Bytes b;
  b.Anade(Cabecera(Etiqueta(v, nombreCorto ? '0' : '1'),
                   {e.dias, e.horas, e.corte0, e.corte1, e.maxHoras, e.minHoras,
                    static_cast<int>(e.asignaturas.size()), static_cast<int>(e.grupos.size()),
                    static_cast<int>(e.profes.size()), static_cast<int>(e.aulas.size()),
                    static_cast<int>(e.lineas.size()), e.corte2, e.corte3, e.mediasHoras,
                    filasAsigProf}));
  Asignaturas(b, e, v, nombreCorto);
  Sitios(b, e, e.grupos, v);
  Sitios(b, e, e.profes, v);
  Sitios(b, e, e.aulas, v);
  Lineas(b, e, v);
  if (filasAsigProf) FilasAsigProf(b);
  if (v >= '4') b.Texto(e.comentario, 1200);
  if (v >= 'D')
    for (int i = 0; i < 1000; ++i) b.I32(0).I32(e.colorConexion + i).I32(3).I32(0x00FFFFFF);
  return b.str();
}

// ---- legacy solution files ----

struct SesionVieja {
  std::string asig, grup, prof, prof2, aula, aula2, grupEf, profEf, aulaEf;
  int siguiente, flags, posicion, longitud, alumnos, tipo, ncon, marco;
  char tipoConexion = ' ';
};

// One record in the layout of version v; positions and lengths are given in
// half-slots and written in whole hours by versions 4 to 8 (-1: unplaced).
inline void RegistroSolucion(Bytes& b, const SesionVieja& s, char v) {
  if (v <= '8') {
    b.Texto(s.asig, 5).Texto(s.grup, 5).Texto(s.prof, 5).Texto(s.aula, 5).Texto(s.aula2, 5);
    b.I16(s.siguiente).U8(s.flags).U8(s.posicion < 0 ? 255 : s.posicion / 2).U8(s.longitud / 2);
    b.I16(s.alumnos).U8(s.tipo);
    return;
  }
  if (v == '9') {
    b.Texto(s.asig, 5).Texto(s.grup, 5).Texto(s.prof, 5).Texto(s.aula, 5).Texto(s.aula2, 5);
    b.I16(s.siguiente).U8(s.flags).I16(s.posicion).U8(s.longitud).I16(s.alumnos).U8(s.tipo);
    return;
  }
  const std::size_t t = v >= 'E' ? 11 : 5;
  b.Texto(s.asig, t).Texto(s.grup, t).Texto(s.prof, t).Texto(s.prof2, t);
  if (v <= 'C') {
    b.Texto(s.aula, t).Texto(s.aula2, t).I16(s.siguiente);
    if (v >= 'B') b.U8(0);
    b.U8(s.flags).I16(s.posicion).U8(s.longitud).I16(s.alumnos).U8(s.tipo);
    if (v >= 'B') b.I16(s.ncon).I16(0).I16(29999).Ceros(2);
    return;
  }
  b.Texto(s.aula, t).Texto(s.aula2, t).Texto(s.grupEf, t).Texto(s.profEf, t).Texto(s.aulaEf, t);
  if (v == 'D' || v == 'O') {
    b.U8(0).I16(s.siguiente).U8(0).U8(s.flags).I16(s.posicion).U8(s.longitud).I16(s.alumnos);
    b.U8(0).U8(s.tipo).U8(0).I16(s.ncon).I16(0).I16(29999).U8(0).U8(s.tipoConexion).I16(2);
    return;
  }
  b.Ceros(1).I16(s.siguiente).U8(s.flags).U8(0).I16(s.posicion).U8(s.longitud).U8(0);
  b.I16(s.alumnos).U8(s.tipo).U8(0).I16(s.ncon).I16(0).I16(0).I16(1).I16(29999).Ceros(2);
  b.I16(2).I16(29999).U8(0).U8(255).U8(255).U8(s.marco);
}

inline std::string ArchivoSolucion(char v, const std::vector<SesionVieja>& sesiones,
                                   const std::string& comentario = "Solucion") {
  Bytes b;
  b.Anade(Cabecera(Etiqueta(v), {static_cast<int>(sesiones.size()) - 1}));
  for (const SesionVieja& s : sesiones) RegistroSolucion(b, s, v);
  b.Texto(comentario, 1200);
  return b.str();
}

struct TextoViejo {
  int posicion;
  std::string profe, grupo, aula;
  std::vector<std::string> lineas;
};

inline std::string ArchivoTextos(char v, const std::vector<TextoViejo>& textos, int cuenta = -1) {
  Bytes b;
  b.Anade(Cabecera(Etiqueta(v), {cuenta < 0 ? static_cast<int>(textos.size()) : cuenta}));
  for (const TextoViejo& t : textos) {
    const bool estrecho = v == '9' || v >= 'B';
    if (estrecho) b.I16(t.posicion);
    else b.U8(t.posicion < 0 ? 255 : t.posicion);
    if (v == 'A') b.U8(0);
    const std::size_t ancho = estrecho ? 5 : 11;
    b.Texto(t.profe, ancho).Texto(t.grupo, ancho).Texto(t.aula, ancho);
    for (int k = 0; k < 5; ++k) b.Texto(k < static_cast<int>(t.lineas.size()) ? t.lineas[k] : "", 26);
    if (estrecho) b.U8(0);
  }
  return b.str();
}

}  // namespace prueba_antigua
