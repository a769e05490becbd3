#pragma once
// Which list the subject look-ups of the grids offer, and under which
// filter: the subject names, or the subject catalogue of the exchange
// folder for the level and course of the line's group.
//
// Guarantees: the rules only choose a table and a filter; they never filter,
// move or close a table themselves (the look-up applies the filter while its
// list shows). Filters compare values literally. Texts are CP1252.
// Expects: the tables outlive the state that points at them.

#include <string>

#include "platform/dbase/table.h"

namespace dataentry {

// The shared state of the subject look-ups, from one entry to the next.
struct EstadoListaAsig {
  std::string grupo, nivel, curso;
  int tag = 0;  // button 2: 0 shows the level with its course next, 1 the exact course
  platform::dbase::Table* lista = nullptr;
  platform::dbase::RecordFilter filtro;
  bool botones = false;  // "Todo" and "Niv<-->NivCur" show
};

// What the row being edited says when the look-up is entered.
struct ContextoListaAsig {
  std::string grupo, nivel, curso;
  bool hayArchivoCatalogo = false;  // "MATIB.DBF" in the exchange folder
};

// The tables the rules choose from: the subject names (Nomasg.dbf, with
// ACTIV, DENIVEL and DECURSO), the groups by abbreviation and the catalogue
// (null when it was not opened).
struct ListasAsig {
  platform::dbase::Table& nombres;
  const platform::dbase::Table& grupos;
  platform::dbase::Table* catalogo;
};

// wwDBLookupComboDlgNomAsgEnter.
void EntraListaAsig(EstadoListaAsig& e, const ContextoListaAsig& c, const ListasAsig& l);
// wwDBLookupComboDlgNomAsg2Enter (the department lines): by the row's level
// and course, without buttons.
void EntraListaAsigDepart(EstadoListaAsig& e, const ContextoListaAsig& c, const ListasAsig& l);
// "Todo": every row of the list in use.
void BotonTodo(EstadoListaAsig& e);
// "Niv<-->NivCur": the level with the names of no course and of its course,
// then the exact level and course, in turn. On the catalogue its NIVEL and
// CURSO are filtered the same way.
void BotonNivCur(EstadoListaAsig& e, const ListasAsig& l);

// The activities among the subject names.
platform::dbase::RecordFilter FiltroActividades();

}  // namespace dataentry
