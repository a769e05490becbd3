/*
 * Gathers an ITACA file in memory through chained calls and lays it out as XML when Texto or Bytes
 * is called. The helpers for teachers, groups, timetables and the rest go through Agrega, which
 * files each element under its collection, so a test can mix them with raw Agrega calls for
 * attributes the helpers don't offer. Neither the names nor the references between elements are
 * checked, so a test can also build an inconsistent school. Producing the text leaves the builder
 * as it was, and it can be extended and written again.
 */
#pragma once
// ITACA XML files written by the tests themselves: a root `centro` holding
// named collections of elements with attributes, in the order added.
//
// Texts are given in UTF-8; Texto writes them in the encoding it is asked
// to declare (UTF-8, ISO-8859-1 or windows-1252: one byte a character for
// the last two), with &, <, > and " escaped. Bytes writes the content in one
// encoding under the declaration of another, for the files a reader must
// refuse.

#include <string>
#include <utility>
#include <vector>

#include "platform/text/cp1252.h"

namespace itaca::test {

using Atributos = std::vector<std::pair<std::string, std::string>>;

class ConstructorItaca {
 public:
  // The root's attributes, in order.
  ConstructorItaca& Raiz(Atributos atributos) {
    // A second call replaces the attributes of the first, while Agrega accumulates.
    raiz_ = std::move(atributos);
    return *this;
  }

  // What stands between the declaration and the root, such as a comment.
  ConstructorItaca& Prologo(std::string prologo) {
    // Written as it stands, without escaping or an added line break, so the caller gives complete
    // markup.
    prologo_ = std::move(prologo);
    return *this;
  }

  // An element of a collection: coleccion "docentes", elemento "docente".
  ConstructorItaca& Agrega(const std::string& coleccion, const std::string& elemento, Atributos atributos) {
    for (auto& c : colecciones_) {
      // A collection keeps the place of its first element: Docente, Curso, Docente gives
      // `docentes` with two teachers, then `cursos`. Without this search the file would hold
      // `docentes` twice.
      if (c.nombre != coleccion) continue;
      // Returning right after the push keeps the moved attributes from being used again below.
      c.elementos.push_back({elemento, std::move(atributos)});
      return *this;
    }
    colecciones_.push_back({coleccion, {{elemento, std::move(atributos)}}});
    return *this;
  }

  ConstructorItaca& Docente(const std::string& ap1, const std::string& ap2, const std::string& nombre,
                            const std::string& documento, const std::string& tipo = "D",
                            const std::string& fecha = "01/09/2010", const std::string& ensenanza = "ESO") {
    return Agrega("docentes", "docente",
                  {{"apellido1", ap1},
                   {"apellido2", ap2},
                   {"nombre", nombre},
                   {"tipo_docente", tipo},
                   {"fecha_ingreso", fecha},
                   {"documento", documento},
                   {"ensenanza", ensenanza}});
  }
  ConstructorItaca& Ensenanza(const std::string& codigo, const std::string& abreviatura) {
    return Agrega("ensenanzas", "ensenanza", {{"ensenanza", codigo}, {"abreviatura", abreviatura}});
  }
  // An empty padre is still written, as padre="", not left out.
  ConstructorItaca& Curso(const std::string& codigo, const std::string& abreviatura, const std::string& ensenanza,
                          const std::string& padre = "") {
    return Agrega("cursos", "curso",
                  {{"padre", padre}, {"abreviatura", abreviatura}, {"codigo", codigo}, {"ensenanza", ensenanza}});
  }
  // Adds to two collections: the group itself, and in cursos_grupo the link to its course, since
  // the group element has no course attribute. The name derives from the code: "1ESOA" becomes
  // "Grupo 1ESOA".
  ConstructorItaca& Grupo(const std::string& codigo, const std::string& curso, const std::string& ensenanza,
                          const std::string& tutor = "", const std::string& turno = "M") {
    Agrega("grupos", "grupo",
           {{"codigo", codigo},
            {"nombre", "Grupo " + codigo},
            {"turno", turno},
            {"ensenanza", ensenanza},
            {"tutor_ppal", tutor},
            {"tutor_sec", ""}});
    return Agrega("cursos_grupo", "curso_grupo", {{"grupo", codigo}, {"curso", curso}});
  }
  ConstructorItaca& Aula(const std::string& codigo, const std::string& nombre) {
    return Agrega("aulas", "aula", {{"codigo", codigo}, {"nombre", nombre}});
  }
  ConstructorItaca& Contenido(const std::string& codigo, const std::string& curso, const std::string& nombreVal,
                              const std::string& nombreCas) {
    return Agrega("contenidos", "contenido",
                  {{"codigo", codigo}, {"curso", curso}, {"nombre_val", nombreVal}, {"nombre_cas", nombreCas}});
  }
  ConstructorItaca& Ocupacion(const std::string& codigo, const std::string& nombreVal, const std::string& nombreCas) {
    return Agrega("ocupaciones", "ocupacion",
                  {{"codigo", codigo}, {"nombre_val", nombreVal}, {"nombre_cas", nombreCas}});
  }
  ConstructorItaca& HorarioGrupo(const std::string& plantilla, const std::string& grupo, const std::string& curso,
                                 const std::string& contenido, const std::string& docente,
                                 const std::string& aula = "") {
    return Agrega("horarios_grupo", "horario_grupo",
                  {{"plantilla", plantilla},
                   {"grupo", grupo},
                   {"curso", curso},
                   {"contenido", contenido},
                   {"docente", docente},
                   {"aula", aula}});
  }
  ConstructorItaca& HorarioOcupacion(const std::string& plantilla, const std::string& ocupacion,
                                     const std::string& docente) {
    return Agrega("horarios_ocupaciones", "horario_ocupacion",
                  {{"ocupacion", ocupacion}, {"docente", docente}, {"plantilla", plantilla}});
  }
  // Both languages get the same description; a test that needs them to differ calls Agrega itself,
  // as DosPlantillas does.
  ConstructorItaca& Plantilla(const std::string& codigo, const std::string& turno, const std::string& descripcion) {
    return Agrega(
        "plantillas_horario", "plantilla_horario",
        {{"codigo", codigo}, {"descripcion_val", descripcion}, {"descripcion_cas", descripcion}, {"turno", turno}});
  }
  // The order is written without padding, so as text "10" sorts before "2", which lets a test tell
  // numeric order from text order.
  ConstructorItaca& Sesion(const std::string& plantilla, const std::string& dia, int orden, const std::string& desde,
                           const std::string& hasta) {
    return Agrega("sesiones_horario", "sesion_horario",
                  {{"plantilla", plantilla},
                   {"dia_semana", dia},
                   {"sesion_orden", std::to_string(orden)},
                   {"hora_desde", desde},
                   {"hora_hasta", hasta}});
  }

  // The file in the encoding it declares.
  std::string Texto(const std::string& codificacion = "UTF-8") const { return Bytes(codificacion, codificacion); }

  // The content written in real, declared as declarada.
  std::string Bytes(const std::string& declarada, const std::string& real) const {
    // The declaration names declarada whatever the bytes will be; only the last step looks at
    // real.
    std::string texto = "<?xml version=\"1.0\" encoding=\"" + declarada + "\"?>\n" + prologo_ + "<centro";
    for (const auto& [nombre, valor] : raiz_) texto += " " + nombre + "=\"" + Escapa(valor) + "\"";
    texto += ">\n";
    for (const auto& c : colecciones_) {
      texto += "  <" + c.nombre + ">\n";
      for (const auto& e : c.elementos) {
        texto += "    <" + e.nombre;
        // Only values are escaped; element and attribute names go out as given.
        for (const auto& [nombre, valor] : e.atributos) texto += " " + nombre + "=\"" + Escapa(valor) + "\"";
        texto += "/>\n";
      }
      texto += "  </" + c.nombre + ">\n";
    }
    texto += "</centro>\n";
    // The whole text is assembled in UTF-8 and converted once at the end. The comparison is exact:
    // any name other than "UTF-8", even an unknown one, yields CP1252 bytes. A mismatch with the
    // declaration therefore shows only if the content has characters outside ASCII.
    return real == "UTF-8" ? texto : platform::utf8ToCp1252(texto);
  }

 private:
  struct Elemento {
    std::string nombre;
    // A list of pairs, not a map, so the order is kept and a repeated name is written twice.
    Atributos atributos;
  };
  struct Coleccion {
    std::string nombre;
    std::vector<Elemento> elementos;
  };

  // Goes byte by byte, which suits UTF-8 because the bytes of a multibyte character never equal an
  // ASCII one. Each input byte is replaced once, so the & of a new entity is not escaped again:
  // a<b&c gives a&lt;b&amp;c.
  static std::string Escapa(const std::string& valor) {
    std::string escapado;
    for (const char ch : valor) {
      switch (ch) {
        case '&': escapado += "&amp;"; break;
        case '<': escapado += "&lt;"; break;
        case '>': escapado += "&gt;"; break;
        case '"': escapado += "&quot;"; break;
        default: escapado += ch;
      }
    }
    return escapado;
  }

  // Holds each collection name once, in order of first use; Agrega keeps it so.
  std::vector<Coleccion> colecciones_;
  Atributos raiz_;
  std::string prologo_;
};

}  // namespace itaca::test
