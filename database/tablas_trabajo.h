#pragma once
// Re-creating the working tables, and the byte-for-byte file copy.
//
// Guarantees: CrearTablasTrabajo closes every table component of the data
// module, then deletes and re-creates, empty, every working table in the
// order of tablas.h (a Temp clone made in the exchange folder and copied
// back into the program folder), and prepares the folder "Import"; on return
// with 1 every working table exists, is empty and every component is closed.
// A table that cannot be created, a copy that cannot be made or an exchange
// folder that cannot be created stops the procedure at that step with a
// message, and it returns 0: the tables before that step are re-created, the
// rest keep their old files. Tables in "Import" that hold rows are kept; an
// asig.dbf there without the field TIPOCON is replaced by the old exchange
// layout. Index tags are declared for every table made or copied, since no
// index file is kept on disk.
// Expects: the caller closed the windows bound to the tables first; the data
// module's program folder exists. Never: reports a deletion it could not make
// (the create then replaces the file), or touches tables of "Import" that
// already exist there, except asig.dbf as said.

#include <filesystem>

class TDataMod;

// TMainForm::CrearTablasTrabajo: 1, or 0 after showing why it stopped.
int CrearTablasTrabajo(TDataMod& datos);

// TMainForm::CrearTablaAsig: deletes and re-creates asig.dbf empty. The
// components open on it must be closed first. 1, or 0 after showing why.
int CrearTablaAsig(TDataMod& datos);

// Copies origen over destino (created or replaced whole: the old destino
// stays as it was when the copy fails). 1, or 0 after showing a message
// naming both files. Paths in CP1252 for the C-string form.
int CopiarArchivo(const std::filesystem::path& destino, const std::filesystem::path& origen);
int CopiarArchivo(const char* destino, const char* origen);

// CopiarArchivo that never replaces: an existing destino (a file, a folder,
// a link) refuses the copy and stays as it was. 1, or 0 after the same
// message; a copy cut short leaves no destino behind.
int CopiarArchivoNuevo(const std::filesystem::path& destino, const std::filesystem::path& origen);

// The name of the folder of old exchange tables in the program folder.
inline constexpr const char* kCarpetaImport = "Import";
