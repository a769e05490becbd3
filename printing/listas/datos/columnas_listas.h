#pragma once
// The columns the list reports generate from a table's fields, without a
// page: which fields print, under which heading and how wide, for the table
// listings (TFormListas) and the teacher-information and availability
// reports (TFormListasE); the fixed columns of the session lists
// (TFormListasd) and the titles of the three reports.
//
// Guarantees: headings are CP1252, looked up in the open language file when
// asked for, so a language change shows at the next report; a width factor
// counts widths of the letter "O". Never: reads a table's rows or touches a
// page. Expects: the GUI thread (the language file and the model's globals).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/componentes.h"
#include "platform/dbase/schema.h"
#include "solutions/datos/listas_sesiones.h"
#include "solutions/datos/titulos_informes.h"

// A user text: its key in the language file and its default.
struct TextoUsuario {
  const char* clave;
  const char* defecto;
};
std::string Texto(const TextoUsuario& texto);

// ---- Table listings ----

// The tables a table listing prints.
enum class TablaListado { Incidencias, Errores, NomAsg, Asig, Prof, Grup, Aula, AsigProf };

// One generated column: the field, its heading and its width factor.
struct ColumnaListado {
  std::string campo;
  std::string titulo;
  int ancho = 0;
};

// The listing's title.
TextoUsuario TituloListado(TablaListado tabla);

// The columns of the listing, in the order of the fields given: the fields
// the listing leaves out skipped (the alternative rooms unless aulasAlter),
// each heading from the listings' own titles or else the field's label
// without its first '~', each width the field's display width (ABREV 12 and
// NIVEL 7 in the teacher, group and room tables), at least 3.
std::vector<ColumnaListado> ColumnasListado(TablaListado tabla, const database::DefComponente& def,
                                            std::span<const platform::dbase::FieldDef> campos, bool aulasAlter);

// A label with its first '~' taken out ("Max~Alumnos" -> "MaxAlumnos").
std::string SinPrimeraTilde(std::string_view etiqueta);

// ---- Teacher information and availability ----

enum class TipoColumnaE {
  Campo,        // a field printed in the report's font
  PrimeraHora,  // hour 1 of a day: the day's name over the hour
  OtraHora,     // any other hour, numbered small
};

struct ColumnaE {
  std::string campo;
  std::string titulo;  // "\r\n" between the day's name and hour 1
  int ancho = 0;
  TipoColumnaE tipo = TipoColumnaE::Campo;
};

// The report's title for a kind of the three information pages.
TextoUsuario TituloListadoE(ClaseInforme clase);

// The columns of "Info. prof" (clase InfoProf) or of an availability page
// (ProfDisp, AulasDisp), in the fields' order: every field of the
// information, its headings with their '~' joined; the availability tables'
// three names, then one column per day in the week (numDias) and hour in
// the day (horasDia), whatever the grid shows.
std::vector<ColumnaE> ColumnasListadoE(ClaseInforme clase, const database::DefComponente& def,
                                       std::span<const platform::dbase::FieldDef> campos, int numDias, int horasDia);

// ---- Session lists ----

// A fixed column of the session-list report: heading (texts joined as
// they stand, '~' kept) and field, positions in millimetres.
struct ColumnaSesiones {
  std::vector<TextoUsuario> titulo;
  double tituloIzquierda;
  const char* campo;
  double campoIzquierda;
  double campoAncho;
};
std::span<const ColumnaSesiones> ColumnasSesiones();
std::string TituloColumna(const ColumnaSesiones& columna);

// The session list a solution frame filled last (its ClaveInforme), its
// title and its table; null for a key of no list.
struct ListadoSesiones {
  ListaSesiones lista;
  TextoUsuario titulo;
  platform::dbase::Table TDataMod::*tabla;
};
const ListadoSesiones* ListadoDeClave(std::string_view clave);
