// The settings of the daily cover: which activities are guard duty, whether
// free teachers may be proposed, the daily cap and the terms' first days.
//
// Guarantees: a default-made AjustesGuardias holds sound values; every
// setting has a stable key name and a text form, so that the store of the
// history keeps them as key/value pairs; reading the texts back gives equal
// settings, and a text that is no value of its setting is refused with a
// Spanish sentence that names it, the setting keeping its default. The
// course runs from 1 September to 31 August; the first term starts then,
// the second and third on the days of the year given here.
// Never: touches the engine model, includes Qt.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "publishing/datos/fechas.h"

// A day of the year, without the year: the course's terms start on the same
// days every year.
struct DiaDelAnio {
  int mes = 1, dia = 1;
  friend bool operator==(const DiaDelAnio&, const DiaDelAnio&) = default;
};

struct AjustesGuardias {
  // Abbreviations of the activities that count as guard duty, UTF-8;
  // empty: every activity whose name (NOMBRE, else ABREV) begins with the
  // word "Guardia", whatever its case and accents.
  std::vector<std::string> actividades;
  // Teachers free at a period and present that day (a lesson before it and
  // one after it) may be proposed when no one on guard is left.
  bool libresPresentes = true;
  // Covers a day a teacher is proposed for while someone else is available.
  int maximoDiario = 2;
  DiaDelAnio inicioSegundo{1, 7};   // 7 January
  DiaDelAnio inicioTercero{4, 1};   // 1 April: near enough to Easter every year
  friend bool operator==(const AjustesGuardias&, const AjustesGuardias&) = default;
};

// The key names of the settings.
inline constexpr const char* kClaveActividades = "guardias.actividades";
inline constexpr const char* kClaveLibresPresentes = "guardias.libres_presentes";
inline constexpr const char* kClaveMaximoDiario = "guardias.maximo_diario";
inline constexpr const char* kClaveInicioSegundo = "guardias.inicio_trimestre_2";
inline constexpr const char* kClaveInicioTercero = "guardias.inicio_trimestre_3";

// Every setting as its key and its text: the activities separated by commas,
// "1"/"0", a number, "MM-DD".
std::map<std::string, std::string> AjustesATexto(const AjustesGuardias& ajustes);

struct LecturaAjustes {
  AjustesGuardias ajustes;
  std::vector<std::string> errores;  // UTF-8, one per value refused
};

// The settings from their texts; a missing key keeps its default, a key of
// no setting is ignored (a later version may have written it).
LecturaAjustes AjustesDeTexto(const std::map<std::string, std::string>& textos);

// Whether an activity's name makes it guard duty by default: it begins with
// the word "Guardia" ("Guardia", "GUARDIA", "Guardia de biblioteca"), letter
// case and accents aside; "Guardar material" does not.
bool EsNombreDeGuardia(const std::string& nombreUtf8);

// The term (1, 2 or 3) of a day of the course.
int TrimestreDe(const Fecha& fecha, const AjustesGuardias& ajustes);
