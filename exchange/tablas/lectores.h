#pragma once
// The four exchange readers: each fills the working tables (and, for the
// day and hour texts, the engine's week) from exchange tables.
//
// Guarantees: a reader first opens every source it will read whose file
// exists and checks the fields it needs; a damaged source or a missing field
// throws ErrorImportacion (lectura_comun.h) before any working table is
// touched. Absent sources are skipped as a whole. Working tables are written
// through components of the reader's own, emptied first, one posted row per
// source row: display orders 10, 20, 30 ... for groups, teachers and rooms,
// 1, 2, 3 ... for subject names and lines, slots from 0. Texts are cut to
// their field. Expects: the working tables exist (CrearTablasTrabajo) in
// the database "Palvex" of the session, with no data-module component open
// on them; the caller runs the preamble (model emptied, half hours off, the
// general parameters asked where the reader needs them) and reads the
// tables into the model afterwards. Never: pumps events; shows anything but
// the messages named below, through platform::ui().

#include <filesystem>

#include "platform/dbase/session.h"

namespace exchange {

// Whether the reader of the same name would find anything in its folder: a
// table it reads that holds a row, or one that is there but cannot be read
// (the reader then names it). Read nothing else and write nothing.
bool HayDatosGestion(const std::filesystem::path& ptemp);
bool HayDatosGestionO10(const std::filesystem::path& import);
bool HayDatosGrupos(const std::filesystem::path& ptemp);

// The name tables of the exchange folder: ASIGNOMT, GRUPOST, PROFT, AULAT.
void ImportarTablasPtemp(platform::dbase::Session& sesion, const std::filesystem::path& ptemp);

// The old exchange tables of the folder "Import": ASIG, NOMASG, GRUP, PROF, AULA.
void ImportarDatosGestionO10(platform::dbase::Session& sesion, const std::filesystem::path& import);

// The names, the lines of ASIGT and the week of DIASHORAST: day names,
// hours per day, the second time frame and the hour table. Shows
// "SDosMarcos" when the data use two time frames, and says so when the
// table holds more hours a day than the hour table has room for.
void ImportardatosGestion(platform::dbase::Session& sesion, const std::filesystem::path& ptemp);

// The names and the lines the group organiser's tables make: TIPGRUP,
// CONEX, GRUPOST, ASIGCURT. Without TIPGRUP only the names; with it, a
// missing CONEX, GRUPOST or ASIGCURT is named in a message and only the
// names are imported. Reads gNumDias for the sessions texts.
void ImportarDatosGrupos(platform::dbase::Session& sesion, const std::filesystem::path& ptemp);

}  // namespace exchange
