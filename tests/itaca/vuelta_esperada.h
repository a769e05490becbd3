#pragma once
// What the way back to ITACA must write for the sessions the model holds
// placed, and the file it wrote as Python's xml.etree reads it (lee_xml.py):
// shared by the headless round trip and the user's walk under Xvfb.
//
// Each placed session of a real line gives one entry at its day and period,
// in session order, its keys those the import left beside the Palvex names
// in the exchange tables (GRUPOST, ASIGNOMT, PROFT, AULAT, read back by
// dbfread): a group's class under `horarios_grupo`, a teacher's duty under
// `horarios_ocupaciones`. Expects: the model read, the sessions placed, one
// period a session, the exchange tables of that import.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anillos.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "soporte_itaca.h"

namespace itaca::test {

// The template the school was imported with, as ITACA wrote its sessions.
struct PlantillaVuelta {
  std::string plantilla;
  std::vector<std::string> dias;          // dia_semana by Palvex day
  std::vector<std::string> desde, hasta;  // hora_desde, hora_hasta by period
};

struct EntradasVuelta {
  std::vector<std::string> clases, guardias;  // lines of lee_xml.py
};

// A dbfread token without its type letter.
inline std::string TextoLeido(const std::string& token) { return token.substr(1); }

// A Palvex abbreviation to the row of the exchange table that holds it,
// the first such row.
inline std::map<std::string, FilaLeida> PorClave(const std::vector<FilaLeida>& filas, const char* campo) {
  std::map<std::string, FilaLeida> mapa;
  for (const FilaLeida& f : filas) mapa.emplace(TextoLeido(f.at(campo)), f);
  return mapa;
}

// The attributes of a line of lee_xml.py, by name.
inline std::map<std::string, std::string> AtributosLeidos(const std::string& linea) {
  std::map<std::string, std::string> atributos;
  std::size_t desde = linea.find('\t');
  while (desde != std::string::npos) {
    const std::size_t fin = linea.find('\t', desde + 1);
    const std::string par = linea.substr(desde + 1, fin == std::string::npos ? fin : fin - desde - 1);
    const std::size_t igual = par.find('=');
    atributos[par.substr(0, igual)] = par.substr(igual + 1);
    desde = fin;
  }
  return atributos;
}

// The file as lee_xml.py prints it.
inline std::vector<std::string> LeeXml(const std::filesystem::path& archivo) {
  return Lineas(Ejecuta("/usr/bin/python3 '" LEE_XML_SCRIPT "' '" + archivo.native() + "' 2>&1"));
}

// tabla: an exchange table by name, as dbfread reads it.
inline EntradasVuelta EntradasEsperadas(const std::function<std::vector<FilaLeida>(const std::string&)>& tabla,
                                        const PlantillaVuelta& p) {
  const auto grupos = PorClave(tabla("GRUPOST"), "ABREV");
  const auto asignaturas = PorClave(tabla("ASIGNOMT"), "COD");
  const auto profes = PorClave(tabla("PROFT"), "ABREV");
  const auto aulas = PorClave(tabla("AULAT"), "ABREV");
  EntradasVuelta e;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (!EsMiembroReal(s)) continue;
    const int dia = s.posicion / (2 * gHorasDia);
    const int periodo = s.posicion % (2 * gHorasDia) / 2;
    const std::string cuando = "plantilla=" + p.plantilla + "\tdia_semana=" + p.dias.at(dia) +
                               "\tsesion_orden=" + std::to_string(periodo + 1) + "\thora_desde=" + p.desde.at(periodo) +
                               "\thora_hasta=" + p.hasta.at(periodo);
    const FilaLeida& asig = asignaturas.at(gNomAsig[s.asig].ABREV);
    const FilaLeida& profe = profes.at(gProfes[ProfSesion(s)].ABREV);
    const int g = GrupSesion(s);
    if (g < 0) {
      e.guardias.push_back("horario_ocupacion\t" + cuando + "\tdocente=" + TextoLeido(profe.at("DNI")) +
                           "\tensenanza=" + TextoLeido(profe.at("ENSENANZA")) +
                           "\tocupacion=" + TextoLeido(asig.at("ABREV_ITAC")));
      continue;
    }
    const FilaLeida& grupo = grupos.at(gGrupos[g].ABREV);
    e.clases.push_back("horario_grupo\t" + cuando + "\tgrupo=" + TextoLeido(grupo.at("CLAVE")) +
                       "\tensenanza=" + TextoLeido(grupo.at("ENSENANZA")) +
                       "\tcurso=" + TextoLeido(grupo.at("CLAVECURSO")) +
                       "\tcontenido=" + TextoLeido(asig.at("ABREV_ITAC")) + "\tdocente=" + TextoLeido(profe.at("DNI")) +
                       "\taula=" + TextoLeido(aulas.at(gAulas[AulaSesion(s)].ABREV).at("ABREV_ITAC")) + "\tidioma=");
  }
  return e;
}

// The whole file: its first line, the root, then both collections.
inline std::vector<std::string> VueltaEsperada(std::vector<std::string> cabecera, const EntradasVuelta& e) {
  std::vector<std::string> esperado = std::move(cabecera);
  esperado.push_back("horarios_grupo");
  esperado.insert(esperado.end(), e.clases.begin(), e.clases.end());
  esperado.push_back("horarios_ocupaciones");
  esperado.insert(esperado.end(), e.guardias.begin(), e.guardias.end());
  return esperado;
}

}  // namespace itaca::test
