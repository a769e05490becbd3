#include "solutions/datos/filtro_horarios.h"

#include <algorithm>

#include "engine/cadenas.h"

namespace {

constexpr char kSeparador = ',';

std::string_view SinBlancos(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// Letters of CP1252 in one case: ASCII and the accented capitals.
unsigned char Minuscula(unsigned char c) {
  constexpr unsigned char kPorSigno = 0xD7;  // the multiplication sign has no case
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + ('a' - 'A'));
  if (c >= 0xC0 && c <= 0xDE && c != kPorSigno) return static_cast<unsigned char>(c + 0x20);
  return c;
}

bool IgualesSinCaso(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Minuscula(static_cast<unsigned char>(x)) == Minuscula(static_cast<unsigned char>(y));
         });
}

// Calls visita with each name of the list, blanks around it dropped, until
// it answers true; whether one did.
template <class F>
bool AlgunNombre(std::string_view lista, F visita) {
  while (true) {
    const std::size_t coma = lista.find(kSeparador);
    if (visita(SinBlancos(lista.substr(0, coma)))) return true;
    if (coma == std::string_view::npos) return false;
    lista.remove_prefix(coma + 1);
  }
}

}  // namespace

bool ListaNombraAbreviatura(std::string_view lista, std::string_view abreviatura) {
  const std::string_view buscada = SinBlancos(abreviatura);
  return !buscada.empty() && AlgunNombre(lista, [&](std::string_view nombre) { return nombre == buscada; });
}

bool Escrito(std::string_view texto) { return !SinBlancos(texto).empty(); }

bool ProfeDeDepartamento(const TEntidad& profe, std::string_view departamento) {
  return IgualesSinCaso(SinBlancos(TextoCampo(profe.DESCRIP)), SinBlancos(departamento));
}

bool EnRangoHorarios(int desde, int hasta, int n) { return desde < 1 || hasta < 1 || (n >= desde && n <= hasta); }
