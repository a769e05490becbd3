// The list of recent timetable files ("Historia"): which paths enter it and
// in what order it keeps them.
//
// The list is gHistoria's slots 0 to 4, slot 4 the newest; slot 5 is kept
// with the settings file but never shown nor changed here. Guarantees: a
// path enters only when it names a ".DAT" file outside any cloud working
// folder ("NUBE" in any case); it enters lower-cased (ASCII capitals only),
// at the front, once: an equal entry further down moves up, repeated
// entries keep the newest, and a sixth distinct path pushes the oldest out.
// The list is taken as stored: nothing here drops or moves an entry unless a
// path is added. Qt-free; texts are CP1252.
// A path with characters CP1252 lacks is kept too, as the system names it:
// its entry is the marker "utf-8:" and the path's UTF-8 bytes, whole, never
// lower-cased (the file is found by that exact name) and equal only to the
// same bytes. No entry of a CP1252 path starts so: they are full paths,
// beginning with '/'. A program that does not know the marker shows the
// entry as text and cannot open it; nothing else is lost.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/config/configuracion.h"

inline constexpr int kEntradasHistoria = 5;  // slots 0..4 are shown

using RanurasHistoria = char[kRanurasHistoria][kLongRuta];

// The entry of a path: its CP1252 form, or the marked UTF-8 form when it
// has none.
std::string EntradaDeRuta(const std::filesystem::path& ruta);
// The path an entry names.
std::filesystem::path RutaDeEntrada(std::string_view entrada);

// True when ruta may enter the list: not empty, extension ".DAT" ignoring
// case, and no "NUBE" (ignoring case) in its folder.
bool EntraEnHistoria(std::string_view ruta);

// Adds ruta as the newest entry when it enters the list and differs from the
// newest one (ignoring case); otherwise the slots stay as they are.
void AnadeAHistoria(RanurasHistoria& historia, std::string_view ruta);

// The non-empty entries, newest first (slot 4 down to slot 0): what the two
// "Historia" menus show, item by item.
std::vector<std::string> EntradasHistoria(const RanurasHistoria& historia);

// The folder of a path without its trailing separator; "/" for a file at
// the root and empty for a bare name.
std::string CarpetaDeRuta(std::string_view ruta);
