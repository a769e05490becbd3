/*
 * Turns a Publicacion into a folder of static pages: one stylesheet, one index and one page for
 * each published entity. PublicaWeb builds a Sitio over the data and the options, asks it for each
 * text and hands the texts to an EscrituraCarpeta, whose Confirma decides the result. The methods
 * of Sitio that write markup append to one string passed by reference, so the order of the calls
 * is the order of the markup. Rejilla works out which sessions share a cell before any row is
 * written. Colours are tied by index: Estilo defines class a<n> for subject n, and the pages use
 * the same n.
 */
#include "publishing/datos/web.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/duracion_sesion.h"
#include "publishing/datos/escritura_carpeta.h"

// The helpers live in a namespace of their own: the library is built as one
// unit with its sibling writers, whose helpers have names of their own too.
namespace {
namespace web {

// A page of the large school holds a few kilobytes; one reserve covers it.
constexpr std::size_t kReservaPagina = 16 * 1024;
// The order here is the order of the lists on the index page.
constexpr TipoPublicado kTipos[] = {TipoPublicado::Profe, TipoPublicado::Grupo, TipoPublicado::Aula};
// Used both for the links and for the names of the files written, so the two cannot drift apart.
constexpr const char* kExtension = ".html";

struct Referencia {
  char caracter;
  const char* texto;
};
// The ampersand's place in the table does not matter: each input character is looked up once and
// the output is never scanned again, so "&lt;" in a name comes out as "&amp;lt;" and shows as
// typed.
constexpr Referencia kReferencias[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"},
};

// The control characters HTML refuses in a document: C0 but tab and line
// feed, DEL, and C1 (CP1252's unused bytes read as U+0080..U+009F).
bool EsControl(std::string_view t, std::size_t i) {
  // Where plain char is signed, a byte from 0x80 up would be negative and pass the test for less
  // than 0x20, so every accented letter would count as a control.
  const auto c = static_cast<unsigned char>(t[i]);
  // A carriage return counts as a control too, so "\r\n" comes out as a blank and a line feed.
  if (c < 0x20) return c != '\t' && c != '\n';
  if (c == 0x7F) return true;
  constexpr unsigned char kInicioC1 = 0xC2, kC1Desde = 0x80, kC1Hasta = 0x9F;
  // In UTF-8 these characters are the pairs C2 80 to C2 9F; C2 A0, the no-break space, is outside
  // the range and stays. The size test comes first so that a C2 in last place does not read past
  // the end.
  return c == kInicioC1 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) >= kC1Desde &&
         static_cast<unsigned char>(t[i + 1]) <= kC1Hasta;
}

// Appends to salida without clearing it, so callers can build a page piece by piece. It works byte
// by byte: the bytes of a multibyte character are all 0x80 or more, match no entry of the table
// and are copied as they are.
void Escapa(std::string& salida, std::string_view texto) {
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (EsControl(texto, i)) {
      salida += ' ';
      // Without this step the second byte would be copied alone on the next turn, and the output
      // would no longer be valid UTF-8.
      if (static_cast<unsigned char>(texto[i]) >= 0x80) ++i;  // the second byte of a C1 character
      continue;
    }
    const auto r = std::find_if(std::begin(kReferencias), std::end(kReferencias),
                                [&](const Referencia& ref) { return ref.caracter == texto[i]; });
    if (r == std::end(kReferencias))
      salida += texto[i];
    else
      salida += r->texto;
  }
}

// What a name shows and what its title adds: the name or the abbreviation,
// whichever the planner chose, the other when it says more.
struct Rotulo {
  // Views into the strings given to RotuloDe, not copies: a Rotulo must not outlive the entity or
  // subject it was made from.
  std::string_view visto, otro;
};

// With "MAT" and "Matemáticas", nombres false gives visto "MAT" and otro "Matemáticas"; nombres
// true gives the reverse. An empty otro means there is nothing to add, and callers test for that.
Rotulo RotuloDe(const std::string& abrev, const std::string& nombre, bool nombres) {
  std::string_view visto = nombres ? nombre : abrev;
  std::string_view otro = nombres ? abrev : nombre;
  // The swap comes before the comparison: with names chosen and no name, visto becomes the
  // abbreviation and otro is left empty. Both are empty only when both strings are.
  if (visto.empty()) std::swap(visto, otro);
  if (otro == visto) otro = {};
  return {visto, otro};
}

// The mask keeps the low 24 bits, so there are always six digits and the text fits its eight bytes
// with "#" and the final zero: 255 gives "#0000FF" and -1 gives "#FFFFFF".
std::string ColorCss(int rgb) {
  char texto[8];
  std::snprintf(texto, sizeof texto, "#%06X", static_cast<unsigned>(rgb) & 0xFFFFFFu);
  return texto;
}

// The part of the stylesheet that does not depend on the data; Estilo adds the subject colours
// after it. Some rules lean on the markup: .hora:only-child makes the clock times bold when
// Periodo writes no label, td.varias stays white so that each session's own colour shows, and the
// last section.horario drops its page break so that no blank sheet follows.
constexpr std::string_view kEstiloFijo = R"(body { font-family: "Liberation Sans", Arial, sans-serif; margin: 1em; color: #000; background: #FFF; }
h1 { font-size: 1.4em; margin: 0.2em 0; }
h2 { font-size: 1.2em; margin-top: 1.2em; }
h3 { font-size: 1em; margin: 0.8em 0 0.2em; }
small, .otro { color: #555; font-weight: normal; }
.centro { margin: 0.2em 0 0.6em; }
nav.enlaces { margin-bottom: 0.6em; }
ul.lista { columns: 14em; padding-left: 1.2em; }
table { border-collapse: collapse; }
caption { text-align: left; font-weight: bold; padding: 0.3em 0; }
th, td { border: 1px solid #888; padding: 0.2em 0.3em; vertical-align: top; }
thead th { background: #EEE; }
table.rejilla { width: 100%; table-layout: fixed; }
table.rejilla th[scope="row"] { width: 7em; background: #EEE; text-align: left; }
.periodo { font-weight: bold; display: block; }
.hora { font-weight: normal; font-size: 0.85em; white-space: nowrap; }
.hora:only-child { font-weight: bold; font-size: 0.9em; }
td.varias { background: #FFF; padding: 0.1em; }
td.varias .ses { padding: 0.1em 0.2em; margin: 0.1em 0; }
.ses { font-size: 0.9em; }
.asig { font-weight: bold; display: block; }
.ent { margin-right: 0.4em; }
.rejilla a, .muestra a { color: inherit; }
.departamentos { columns: 16em; }
.departamento { break-inside: avoid; padding-bottom: 0.4em; }
.departamento h3 { margin-top: 0; }
ul.asignaturas { list-style: none; padding-left: 0; margin: 0; }
.muestra { display: inline-block; min-width: 4em; padding: 0 0.3em; border: 1px solid #888; }
table.calidad th[scope="row"] { text-align: left; font-weight: normal; }
table.calidad td { text-align: right; }
@page { size: A4; margin: 12mm; }
@media print {
  body { margin: 0; font-size: 9pt; }
  nav.enlaces { display: none; }
  section.horario { break-after: page; page-break-after: always; break-inside: avoid; page-break-inside: avoid; }
  section.horario:last-child { break-after: auto; page-break-after: auto; }
  a { text-decoration: none; color: inherit; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

// One grid of an entity in one time frame: for each row and day, the
// sessions in that cell, and how many rows the cell spans (0: covered by a
// cell above).
class Rejilla {
 public:
  // marco must be a valid index of p.periodos; Pagina checks it before a grid is built. The work
  // takes two passes, since Junta compares whole cells and needs all of them filled first.
  Rejilla(const Publicacion& p, const EntidadPublicada& e, int marco)
      : p_(p), filas_(static_cast<int>(p.periodos[static_cast<std::size_t>(marco)].size())),
        dias_(static_cast<int>(p.dias.size())),
        celdas_(static_cast<std::size_t>(std::max(filas_ * dias_, 0))) {
    for (const int i : e.sesiones) {
      const SesionPublicada& s = p.sesiones[static_cast<std::size_t>(i)];
      // Sessions of another time frame, of a day outside the week or with a negative row have no
      // cell in this grid.
      if (s.marco != marco || s.dia < 0 || s.dia >= dias_ || s.fila < 0) continue;
      // A session is listed in each row it covers, cut at the last one: in a grid of 7 rows, one
      // that starts in row 5 and lasts 3 goes into rows 5 and 6.
      for (int f = s.fila; f < std::min(s.fila + s.filas, filas_); ++f) En(f, s.dia).sesiones.push_back(i);
    }
    // The step is read after Junta has run, so a cell that now spans 3 rows moves f on by 3.
    // Covered cells, whose zero would stop the loop from advancing, are jumped over.
    for (int d = 0; d < dias_; ++d)
      for (int f = 0; f < filas_; f += En(f, d).filas) Junta(f, d);
  }

  struct Celda {
    std::vector<int> sesiones;
    int filas = 1;
  };
  // Cells are stored row after row: with 5 days, row 2 and day 3 is cell 13.
  const Celda& En(int fila, int dia) const { return celdas_[static_cast<std::size_t>(fila * dias_ + dia)]; }
  int Filas() const { return filas_; }
  int Dias() const { return dias_; }

 private:
  // A non-const Rejilla would select this private overload and fail to compile outside the class,
  // so users hold a const one, as Horario does.
  Celda& En(int fila, int dia) { return celdas_[static_cast<std::size_t>(fila * dias_ + dia)]; }

  // A cell whose sessions all start in its row and end together is one
  // block when no other session enters its rows: it spans them.
  void Junta(int fila, int dia) {
    Celda& celda = En(fila, dia);
    if (celda.sesiones.empty()) return;
    // The first session sets the length to try; the loop below demands the same start and length
    // of the others.
    const int filas = p_.sesiones[static_cast<std::size_t>(celda.sesiones.front())].filas;
    // One row needs no span, and a block that runs past the grid's last row is left as separate
    // cells.
    if (filas <= 1 || fila + filas > filas_) return;
    for (const int i : celda.sesiones) {
      const SesionPublicada& s = p_.sesiones[static_cast<std::size_t>(i)];
      if (s.fila != fila || s.filas != filas) return;
    }
    // Comparing the lists in order is enough, because the constructor fills each cell in the order
    // of e.sesiones. If A covers rows 2 and 3 and B only row 3, the lists are {A} and {A, B}:
    // nothing is joined and A appears in both rows.
    for (int f = fila + 1; f < fila + filas; ++f)
      if (En(f, dia).sesiones != celda.sesiones) return;
    // Cells change only once all the checks have passed, so a block that cannot be joined keeps
    // one cell per row.
    for (int f = fila + 1; f < fila + filas; ++f) En(f, dia).filas = 0;
    celda.filas = filas;
  }

  const Publicacion& p_;
  // Declared before celdas_, whose size is computed from them: members are initialised in order of
  // declaration.
  int filas_, dias_;
  std::vector<Celda> celdas_;
};

// Holds no state besides two references, so its pages can be asked for in any order; the
// publication and the options must outlive it.
class Sitio {
 public:
  Sitio(const Publicacion& p, const OpcionesWeb& o) : p_(p), o_(o) {}

  // The position in p_.asignaturas is the class number, the same index that sessions and
  // departments carry. The pages and this stylesheet must therefore come from the same
  // publication.
  std::string Estilo() const {
    std::string s(kEstiloFijo);
    for (std::size_t a = 0; a < p_.asignaturas.size(); ++a) {
      const AsignaturaPublicada& asig = p_.asignaturas[a];
      s += ".a" + std::to_string(a) + " { background-color: " + ColorCss(asig.colorFondo) +
           "; color: " + ColorCss(asig.colorTexto) + "; }\n";
    }
    return s;
  }

  std::string Indice() const {
    std::string s;
    s.reserve(kReservaPagina);
    AbrePagina(s, p_.centro.empty() ? "Horarios" : p_.centro);
    s += "<main>\n<h1>";
    // The conditional makes a temporary std::string, which lives until the call ends, long enough
    // for the view that Escapa takes.
    Escapa(s, p_.centro.empty() ? "Horarios" : p_.centro);
    s += "</h1>\n";
    // The heading above already names the school, so it is left out here.
    DatosCentro(s, false);
    for (const TipoPublicado tipo : kTipos) ListaEntidades(s, tipo);
    Departamentos(s);
    SinColocar(s);
    Calidad(s);
    s += "</main>\n";
    CierraPagina(s);
    return s;
  }

  // One section per time frame the entity uses, in the order of e.marcos.
  std::string Pagina(const EntidadPublicada& e) const {
    std::string s;
    s.reserve(kReservaPagina);
    const Rotulo r = RotuloEntidad(e);
    AbrePagina(s, "Horario de " + std::string(r.visto));
    s += "<nav class=\"enlaces\"><a href=\"";
    s += kIndiceWeb;
    s += "\">Índice</a></nav>\n<main>\n";
    // Horario and Rejilla index p_.periodos without a check, so frames out of range are dropped
    // here.
    for (const int marco : e.marcos)
      if (marco >= 0 && marco < static_cast<int>(p_.periodos.size())) Horario(s, e, marco);
    s += "</main>\n";
    CierraPagina(s);
    return s;
  }

 private:
  Rotulo RotuloEntidad(const EntidadPublicada& e) const { return RotuloDe(e.abrev, e.nombre, o_.nombres); }

  static void AbrePagina(std::string& s, const std::string& titulo) {
    s += "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    Escapa(s, titulo);
    s += "</title>\n<link rel=\"stylesheet\" href=\"";
    s += kEstiloWeb;
    s += "\">\n</head>\n<body>\n";
  }

  static void CierraPagina(std::string& s) { s += "</body>\n</html>\n"; }

  // The school, the course and the date, on every page and every printed
  // timetable.
  void DatosCentro(std::string& s, bool conCentro) const {
    s += "<p class=\"centro\">";
    // Empty for the first part written and a dot from then on, so missing values leave no stray
    // separator: with only the date known, the line is just the date.
    std::string_view separador;
    const auto parte = [&](std::string_view prefijo, const std::string& valor) {
      if (valor.empty()) return;
      s += separador;
      s += prefijo;
      Escapa(s, valor);
      separador = " · ";
    };
    if (conCentro) parte("", p_.centro);
    parte("Curso ", p_.curso);
    parte("Publicado el ", p_.fecha);
    s += "</p>\n";
  }

  // Writes an attribute, so it must be called while the tag is still open, before its '>'.
  static void Titulo(std::string& s, const Rotulo& r) {
    if (r.otro.empty()) return;
    s += " title=\"";
    Escapa(s, r.otro);
    s += '"';
  }

  // An entity named where it appears: a link to its page when it has one.
  void Enlace(std::string& s, const EntidadPublicada& e, const char* clase) const {
    const Rotulo r = RotuloEntidad(e);
    // The opening tag, the href and the closing tag all depend on e.publicada and have to agree,
    // or the element would be left unbalanced.
    s += e.publicada ? "<a class=\"" : "<span class=\"";
    s += clase;
    s += '"';
    if (e.publicada) {
      s += " href=\"";
      Escapa(s, e.archivo);
      s += kExtension;
      s += '"';
    }
    Titulo(s, r);
    s += '>';
    Escapa(s, r.visto);
    s += e.publicada ? "</a>" : "</span>";
  }

  // A subject number out of range still gives a span, but an empty one, so the markup keeps its
  // shape and nothing is read past the list.
  void Asignatura(std::string& s, int asig) const {
    s += "<span class=\"asig\"";
    if (asig >= 0 && asig < static_cast<int>(p_.asignaturas.size())) {
      const AsignaturaPublicada& a = p_.asignaturas[static_cast<std::size_t>(asig)];
      const Rotulo r = RotuloDe(a.abrev, a.nombre, o_.nombres);
      Titulo(s, r);
      s += '>';
      Escapa(s, r.visto);
    } else {
      s += '>';
    }
    s += "</span>";
  }

  // Appends to a class attribute that is already open, hence the leading blank: "una" becomes "una
  // a3". A negative number adds nothing, and the element keeps its neutral colours.
  static void ClaseAsignatura(std::string& s, int asig) {
    if (asig < 0) return;
    s += " a";
    s += std::to_string(asig);
  }

  // The entity of the page's own type is left out, since the page is about it: a teacher's page
  // shows the group and the room. References that lead to no entity are skipped.
  void Sesion(std::string& s, const SesionPublicada& ses, TipoPublicado propio) const {
    s += "<div class=\"ses";
    ClaseAsignatura(s, ses.asig);
    s += "\">";
    Asignatura(s, ses.asig);
    for (const RefEntidad ref : {ses.grupo, ses.profe, ses.aula}) {
      const EntidadPublicada* e = p_.Entidad(ref);
      if (!e || ref.tipo == propio) continue;
      s += ' ';
      Enlace(s, *e, "ent");
    }
    s += "</div>";
  }

  void CeldaRejilla(std::string& s, const Rejilla::Celda& celda, TipoPublicado propio) const {
    s += "<td";
    if (celda.filas > 1) s += " rowspan=\"" + std::to_string(celda.filas) + "\"";
    // A lone session also colours its td, so the whole cell is filled even when it spans several
    // rows. With several, only the inner blocks carry colours; an empty cell gets no class.
    if (celda.sesiones.size() == 1) {
      s += " class=\"una";
      ClaseAsignatura(s, p_.sesiones[static_cast<std::size_t>(celda.sesiones.front())].asig);
      s += '"';
    } else if (!celda.sesiones.empty()) {
      s += " class=\"varias\"";
    }
    s += '>';
    for (const int i : celda.sesiones) Sesion(s, p_.sesiones[static_cast<std::size_t>(i)], propio);
    s += "</td>";
  }

  // A row's heading: its label, when the hour table has one, and its clock
  // times, when they are known.
  void Periodo(std::string& s, const PeriodoPublicado& periodo) const {
    s += "<th scope=\"row\">";
    if (!periodo.etiqueta.empty()) {
      s += "<span class=\"periodo\">";
      Escapa(s, periodo.etiqueta);
      s += "</span>";
    }
    if (p_.conHoras) {
      s += "<span class=\"hora\">";
      s += HoraTexto(periodo.inicio);
      s += "–";
      s += HoraTexto(periodo.fin);
      s += "</span>";
    }
    s += "</th>";
  }

  // Needs a frame number already checked against p_.periodos, as Pagina does.
  void Horario(std::string& s, const EntidadPublicada& e, int marco) const {
    const Rotulo r = RotuloEntidad(e);
    const Rejilla rejilla(p_, e, marco);
    s += "<section class=\"horario\">\n<h1>Horario de ";
    Escapa(s, r.visto);
    if (!r.otro.empty()) {
      s += " <small>";
      Escapa(s, r.otro);
      s += "</small>";
    }
    s += "</h1>\n";
    if (!e.descripcion.empty()) {
      s += "<p class=\"otro\">";
      Escapa(s, e.descripcion);
      s += "</p>\n";
    }
    DatosCentro(s, true);
    s += "<table class=\"rejilla\">\n<caption>Horario de ";
    Escapa(s, r.visto);
    // The frame is named only when the entity uses more than one, counting from 1: marco 0 reads
    // "franja horaria 1".
    if (e.marcos.size() > 1) s += " (franja horaria " + std::to_string(marco + 1) + ")";
    s += "</caption>\n<thead><tr><th scope=\"col\">Hora</th>";
    for (const std::string& dia : p_.dias) {
      s += "<th scope=\"col\">";
      Escapa(s, dia);
      s += "</th>";
    }
    s += "</tr></thead>\n<tbody>\n";
    const auto& periodos = p_.periodos[static_cast<std::size_t>(marco)];
    for (int f = 0; f < rejilla.Filas(); ++f) {
      s += "<tr>";
      Periodo(s, periodos[static_cast<std::size_t>(f)]);
      // Covered cells must be left out: the rowspan above already fills that column, and one more
      // td would push the rest of the row to the right.
      for (int d = 0; d < rejilla.Dias(); ++d)
        if (rejilla.En(f, d).filas > 0) CeldaRejilla(s, rejilla.En(f, d), e.tipo);
      s += "</tr>\n";
    }
    s += "</tbody>\n</table>\n</section>\n";
  }

  void ListaEntidades(std::string& s, TipoPublicado tipo) const {
    const auto& lista = p_.De(tipo);
    // No heading without entries: the test also holds for an empty list. Entities that are not
    // published stay in the list, so the loop below filters again.
    if (std::none_of(lista.begin(), lista.end(), [](const EntidadPublicada& e) { return e.publicada; })) return;
    s += "<section>\n<h2>";
    s += TituloTipo(tipo);
    s += "</h2>\n<ul class=\"lista\">\n";
    for (const EntidadPublicada& e : lista) {
      if (!e.publicada) continue;
      s += "<li>";
      Enlace(s, e, "ent");
      const Rotulo r = RotuloEntidad(e);
      if (!r.otro.empty()) {
        s += " <small>";
        Escapa(s, r.otro);
        s += "</small>";
      }
      s += "</li>\n";
    }
    s += "</ul>\n</section>\n";
  }

  void Departamentos(std::string& s) const {
    if (p_.departamentos.empty()) return;
    s += "<section>\n<h2>Asignaturas por departamento</h2>\n<div class=\"departamentos\">\n";
    for (const DepartamentoPublicado& d : p_.departamentos) {
      s += "<div class=\"departamento\">\n<h3>";
      Escapa(s, d.nombre);
      s += "</h3>\n<ul class=\"asignaturas\">\n";
      for (const int a : d.asignaturas) {
        // The department's subject numbers are used unchecked: they must be valid positions in
        // p_.asignaturas.
        const AsignaturaPublicada& asig = p_.asignaturas[static_cast<std::size_t>(a)];
        // The sample takes its colour from the same class as the sessions and so serves as the key
        // to the grids, with abbreviation and name both shown whatever o_.nombres says.
        s += "<li><span class=\"muestra a" + std::to_string(a) + "\">";
        Escapa(s, asig.abrev);
        s += "</span> ";
        Escapa(s, asig.nombre);
        s += "</li>\n";
      }
      s += "</ul>\n</div>\n";
    }
    s += "</div>\n</section>\n";
  }

  // The td is written even when there is no entity, so the cells after it stay under their
  // headings.
  void CeldaEntidad(std::string& s, RefEntidad ref) const {
    s += "<td>";
    if (const EntidadPublicada* e = p_.Entidad(ref)) Enlace(s, *e, "ent");
    s += "</td>";
  }

  void SinColocar(std::string& s) const {
    s += "<section>\n<h2>Sesiones sin colocar</h2>\n";
    // The section appears even with nothing pending, to say so outright.
    if (p_.sinColocar.empty()) {
      s += "<p>Todas las sesiones están colocadas.</p>\n</section>\n";
      return;
    }
    s += "<table class=\"sin-colocar\">\n<caption>Sesiones sin colocar: " + std::to_string(p_.sinColocar.size()) +
         "</caption>\n<thead><tr><th scope=\"col\">Asignatura</th><th scope=\"col\">Grupo</th>"
         "<th scope=\"col\">Profesor</th><th scope=\"col\">Aula</th><th scope=\"col\">Horas</th></tr></thead>\n"
         "<tbody>\n";
    for (const SesionSinColocar& ses : p_.sinColocar) {
      s += "<tr><td class=\"muestra";
      ClaseAsignatura(s, ses.asig);
      s += "\">";
      Asignatura(s, ses.asig);
      s += "</td>";
      // The order must match the Grupo, Profesor and Aula headings above.
      for (const RefEntidad ref : {ses.grupo, ses.profe, ses.aula}) CeldaEntidad(s, ref);
      s += "<td>" + TextoDuracion(ses.medias) + "</td></tr>\n";
    }
    s += "</tbody>\n</table>\n</section>\n";
  }

  // The figures a school judges the timetable by, one row each.
  void Calidad(std::string& s) const {
    const CalidadHorario& c = p_.calidad;
    // Each label travels with its value, so rows can be added or moved without touching the loop
    // that writes them.
    std::vector<std::pair<std::string, std::string>> filas = {
        {"Huecos de profesores", std::to_string(c.huecosProfes)},
        {"Profesores con más de " + std::to_string(c.umbralHuecos) + " huecos",
         std::to_string(c.profesSobreUmbral) + " de " + std::to_string(c.profesConClase)},
        {"Huecos de grupos", std::to_string(c.huecosGrupos)},
        {"Repeticiones de una asignatura en el día", std::to_string(c.repeticionesDia)},
        {"Días de profesor con una sola clase", std::to_string(c.diasUnaClase)},
        {"Clases a última hora", std::to_string(c.ultimaHora)},
        {"Horas en celdas no preferidas", std::to_string(c.horasNoPreferidas)},
        {"Horas en celdas prohibidas", std::to_string(c.horasProhibidas)},
    };
    // The figures about wishes are shown only when conDeseos is set; otherwise the table ends with
    // the eight rows above.
    if (c.conDeseos)
      filas.insert(filas.end(),
                   {{"Sesiones el mismo día contra su reparto", std::to_string(c.sesionesMismoDia)},
                    {"Penalización del reparto en días", std::to_string(c.penalizacionReparto)},
                    {"Profesores sobre su máximo de huecos en la semana", std::to_string(c.profesSobreDeseoSemana)},
                    {"Profesores sobre su máximo de huecos en algún día", std::to_string(c.profesSobreDeseoDia)},
                    {"Penalización de los huecos", std::to_string(c.penalizacionHuecos)},
                    {"Máximos de huecos obligatorios incumplidos", std::to_string(c.deseosHuecosIncumplidos)}});
    s += "<section>\n<h2>Calidad del horario</h2>\n<table class=\"calidad\">\n<caption>Calidad del horario"
         "</caption>\n<tbody>\n";
    for (const auto& [rotulo, valor] : filas) {
      s += "<tr><th scope=\"row\">";
      Escapa(s, rotulo);
      // The values need no escaping: they are numbers, or two numbers joined by " de ".
      s += "</th><td>" + valor + "</td></tr>\n";
    }
    s += "</tbody>\n</table>\n<p>Un hueco es una hora libre entre dos clases del mismo día; el recreo no cuenta. Una "
         "repetición es cada clase de una asignatura que un grupo ya tiene ese día.</p>\n</section>\n";
  }

  const Publicacion& p_;
  const OpcionesWeb& o_;
};

}  // namespace web
}  // namespace

std::string EscapaHtml(std::string_view texto) {
  std::string salida;
  // A first estimate only: references make the result longer than the input, and the string then
  // grows by itself.
  salida.reserve(texto.size());
  web::Escapa(salida, texto);
  return salida;
}

ResultadoPublicar PublicaWeb(const Publicacion& publicacion, const OpcionesWeb& opciones,
                             const std::filesystem::path& carpeta) {
  const web::Sitio sitio(publicacion, opciones);
  EscrituraCarpeta escritura(carpeta);
  escritura.Anade(kEstiloWeb, sitio.Estilo());
  escritura.Anade(kIndiceWeb, sitio.Indice());
  // Once the writer reports a failure, Bien is false and no further page is built; Confirma below
  // still runs and turns the failure into the result.
  for (const auto& lista : publicacion.entidades)
    for (const EntidadPublicada& e : lista)
      if (e.publicada && escritura.Bien()) escritura.Anade(e.archivo + web::kExtension, sitio.Pagina(e));
  // On failure the count is zero and the text comes from the writer; the missing-hours notice goes
  // only with a success.
  if (!escritura.Confirma()) return {false, escritura.Error(), 0, {}};
  return {true, {}, escritura.Archivos(), AvisoSinHoras(publicacion)};
}
