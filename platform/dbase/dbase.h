#pragma once
// The dBASE table layer: the working tables, templates and exchange tables
// of the program, kept in real .DBF files that other programs open.
//
// Guarantees:
// - Files are dBASE III/IV tables (version byte 0x03, MDX flag 0, language
//   byte 0x57 = Windows ANSI) that independent readers open; a table with a
//   memo field is dBASE III with memo (0x83) and has its memo file (.DBT,
//   blocks of 512 bytes, each memo ended by 0x1A 0x1A) beside it. Text is
//   CP1252. The column types are fixed once for every table, including the
//   exchange tables another program reads:
//     character        C, the width of its definition (1..254)
//     small integer    N 6.0    (-32768 .. 32767)
//     integer          N 11.0   (-2147483648 .. 2147483647)
//     float            N 20.4   (hours in halves and quarters stay exact)
//     logical          L 1      (T, F, or blank for empty)
//     memo             M 10     (text of any length and lines, in the .DBT)
//   Tables of up to 255 fields are made (profdisp and aulasdisp have 143).
//   Reading also accepts F and D fields and the headers of FoxPro writers;
//   memo fields are read from dBASE III memo files only.
// - A memo is written to the memo file when its field is set, and the row
//   names it when posted; a changed memo takes new blocks, and the blocks
//   of the old one, or of a cancelled edit, stay unused in the file, as
//   dBASE III left them. Memo text holding 0x1A is refused. Opening a table
//   reads every memo its live rows name: a missing memo file or a memo
//   outside it refuses the table. Memo fields are no index keys.
// - Index tags are kept in memory only: built when a file is first opened,
//   kept in step with every change, never written. No .MDX file is made; one
//   left beside a table by an older program is removed when the table is
//   created or deleted (deleting a table removes its memo file too). Tags
//   are one field (ascending or descending) or character fields joined by
//   '+'; keys compare in CP1252 byte order.
// - Writes reach the file as they happen: post writes its record in place
//   (an appended one with the end-of-file mark, then the header's record
//   count), delete writes the record's deletion flag, so a crash loses at most
//   the record being posted. Creating and emptying replace the whole file
//   atomically. Deleted records stay in the file, flagged, and are never shown.
// - A damaged file (short or inconsistent header, field list running past the
//   header, record length that is not the sum of its fields, fewer bytes than
//   its records need, bad deletion flags, unknown field types) is refused with
//   a Spanish message naming the table, and nothing is read past its end.
// - Every table opened on one file (names matched without regard to case)
//   shares one copy of its rows and hears of each other's changes.
// - Record events, the silent Abort and observer notifications behave as
//   table.h tells; data sources pass them on to bound controls as
//   datasource.h tells.
// Expects: one Session per program, filled by the data module with its
// aliases (Palvex, PalvexPl, PalvexDepart) and living longer than the tables;
// use from one thread; no other process writing a file while it is open here.
// Never: locks files, reads index files, packs memo files, creates folders,
// or shows anything to the user (errors are thrown as Error).

#include "platform/dbase/datasource.h"
#include "platform/dbase/errors.h"
#include "platform/dbase/record.h"
#include "platform/dbase/schema.h"
#include "platform/dbase/session.h"
#include "platform/dbase/table.h"
