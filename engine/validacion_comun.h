// What the validators and the pre-generation checks share: messages made
// from translated texts, the texts of record fields, and the row writer of a
// problem.
//
// A translated text is data, never a printf format: its placeholders are
// replaced in order by the values given, each formatted by the engine, so a
// text with too many, too few or unexpected placeholders cannot read past
// its arguments. Field helpers never read past a field's end. Texts are
// CP1252.
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "engine/cadenas.h"
#include "engine/registros.h"

// A value for a placeholder of a message.
using ValorMensaje = std::variant<int, double, std::string_view>;

// plantilla with every placeholder ('%', then optional flags, width and
// precision, then a letter) replaced by the next value: an int in decimal, a
// double with the placeholder's width and precision (one decimal without
// one), a text as it is. "%%" gives '%'; placeholders beyond the values stay.
std::string FormateaMensaje(std::string_view plantilla, std::initializer_list<ValorMensaje> valores);

// The text of clave (default defecto), formatted with the values.
std::string Mensaje(std::string_view clave, const char* defecto,
                    std::initializer_list<ValorMensaje> valores = {});

// The row of one problem: AnadeError, and gHayErrores raised also when the
// record has no row of its own (linea < 0).
void Problema(std::string_view texto, std::string_view tabla, int linea, int item);

// Ends a field at its last byte when it has no NUL, cuts its trailing blanks
// in place and returns what is left.
template <std::size_t N>
std::string_view Recorta(char (&campo)[N]) {
  campo[N - 1] = '\0';
  return QuitaBlancosDcha(campo);
}

// A text without its trailing blanks.
inline std::string_view SinBlancosFinal(std::string_view t) {
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// The text of a field without its trailing blanks, changing nothing.
template <std::size_t N>
std::string_view SinBlancos(const char (&campo)[N]) {
  return SinBlancosFinal(TextoCampo(campo));
}

// The first n characters of a field's text.
template <std::size_t N>
std::string_view Primeros(const char (&campo)[N], std::size_t n) {
  return SinBlancos(campo).substr(0, n);
}

inline bool EsIndice(int valor, int capacidad) { return valor >= 0 && valor < capacidad; }

// A level is compared on five characters, a course on three.
inline constexpr std::size_t kLongNivelComparado = 5;
inline constexpr std::size_t kLongCursoComparado = 3;

std::string_view NivelDe(TEntidad& grupo);
std::string_view CursoDe(TEntidad& grupo);

// Whether the group has this level (its first five characters) and course
// (three), blanks at their ends aside.
bool MismoNivelYCurso(TEntidad& grupo, std::string_view nivel, std::string_view curso);
// Whether some group in use has this level and course.
bool HayGrupoDeNivelYCurso(std::string_view nivel, std::string_view curso);
// The first allocation row in use of the subject text for the group's level
// and course; -1 when none.
int FilaAsigProfDe(std::string_view asig, TEntidad& grupo);
// BuscaEntidad on groups, teachers or rooms (the count of the kind set just
// before) and BuscaNomAsig, with the text copied into a terminated buffer:
// the record's ID, 29998 when only a wildcard matches, 29999 when nothing
// does or the text is empty.
int BuscaGrupo(std::string_view abrev, int salta = -1);
int BuscaProfe(std::string_view abrev, int salta = -1);
int BuscaAula(std::string_view abrev, int salta = -1);
int BuscaAsig(std::string_view abrev, int salta = -1);
// Whether a lookup's result names a record.
inline bool EsRegistro(int id) { return id >= 0 && id < kIndeterminado; }
