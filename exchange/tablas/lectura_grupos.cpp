// The group organiser's tables: every group type becomes lines for each
// group it applies to, with the sessions derived from the weekly hours of
// the subject in the group's level and course; the connections are numbered.

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "exchange/tablas/lectores.h"
#include "exchange/tablas/lectores_interno.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "platform/dbase/fieldcodec.h"
#include "platform/files/files.h"

namespace exchange {
namespace {

// Connections are numbered up to the last the engine holds.
constexpr int kMaxNumeroConexion = gMaxConexiones - 1;
// A TNCCON that shares the number of the row before it.
constexpr const char* kConexionCompartida = "@";
constexpr const char* kIndiceConex = "TNCCON";
constexpr const char* kTipGrup = "TIPGRUP";
// Weekly hours are kept to this many decimals.
constexpr double kDecimalesHoras = 10000.0;

struct Grupo {
  std::string clave;  // TURNO + NIVEL + CURSO + GRUPO
  std::string abrev, nivel, curso;
};

struct HorasAsig {
  std::string nivel, curso, asig;
  float horas;
};

std::vector<Grupo> LeeGrupos(Fuente& fuente) {
  std::vector<Grupo> grupos;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente()) {
    const std::string nivel = fuente.Texto("NIVEL"), curso = fuente.Texto("CURSO");
    grupos.push_back({fuente.Texto("TURNO") + nivel + curso + fuente.Texto("GRUPO"), fuente.Texto("ABREV"), nivel,
                      curso});
  }
  return grupos;
}

std::vector<HorasAsig> LeeHoras(Fuente& fuente) {
  std::vector<HorasAsig> horas;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente()) {
    horas.push_back({fuente.Texto("NIVEL"), fuente.Texto("CURSO"), fuente.Texto("ASIG"),
                     static_cast<float>(fuente.Numero("HORAS").value_or(0))});
  }
  return horas;
}

// The sessions of a subject of h hours a week: one-hour sessions when they
// fit one a day, otherwise two-hour ones and a last one-hour one for an odd
// count; never more than a sessions text holds.
std::string SesionesDeHoras(float h) {
  static const std::string unos(kMaxSesionesTexto, '1');
  static const std::string doses(kMaxSesionesTexto, '2');
  const int n = static_cast<int>(std::clamp(std::trunc(h), 0.0f, 2.0f * kMaxSesionesTexto));
  if (h <= static_cast<float>(gNumDias)) return unos.substr(0, std::min<std::size_t>(n, kMaxSesionesTexto));
  std::string sesi = doses.substr(0, static_cast<std::size_t>(n / 2));
  if (n % 2) sesi += '1';
  return sesi.substr(0, kMaxSesionesTexto);
}

// Each connection row not marked "@" takes the next number; an "@" row the
// number of the row before it. Rows beyond the last number keep theirs.
void NumeraConexiones(Fuente& conex) {
  platform::dbase::Table& t = conex.Tabla();
  int contador = 0;
  for (t.first(); !t.eof(); t.next()) {
    if (conex.Texto("TNCCON") != kConexionCompartida) ++contador;
    if (contador > kMaxNumeroConexion) return;
    t.edit();
    platform::dbase::Field ncon = t.field("NCON");
    if (platform::dbase::codec::kindOf(ncon.def().type) == platform::dbase::codec::Kind::Number) {
      ncon.setInteger(contador);
    } else {
      ncon.setString(std::to_string(contador));
    }
    t.post();
  }
}

class LineasDeTipos {
 public:
  LineasDeTipos(platform::dbase::Session& sesion, Fuente& conex, std::vector<Grupo> grupos,
                std::vector<HorasAsig> horas)
      : destino_(sesion, kTablaAsig), conex_(conex), grupos_(std::move(grupos)), horas_(std::move(horas)) {}

  void Tipo(const std::string& tncg, const std::string& tnc, Fuente& tipos) {
    for (const Grupo& g : grupos_) {
      if (g.clave != tncg) continue;
      for (int n = 1; n <= kRanurasTipoGrupo; ++n) {
        const std::string k = std::to_string(n);
        Ranura(g, tnc, tipos.Texto("ASIG" + k), tipos.Texto("CON" + k), tipos.Texto("DIV" + k));
      }
    }
  }

 private:
  void Ranura(const Grupo& g, const std::string& tnc, const std::string& asig, const std::string& con,
              const std::string& div) {
    if (asig.empty() || !hechas_.insert(g.clave + asig + div).second) return;
    const int m = destino_.Filas();
    EmpiezaLinea(destino_, m);
    destino_.Texto("ASIG", asig);
    destino_.Texto("GRUP", g.abrev);
    destino_.Texto("NALUM", "0");
    if (const HorasAsig* h = BuscaHoras(g, asig)) PonHoras(*h, tnc, con);
    destino_.Guarda();
  }

  const HorasAsig* BuscaHoras(const Grupo& g, const std::string& asig) const {
    for (const HorasAsig& h : horas_)
      if (h.nivel == g.nivel && h.curso == g.curso && h.asig == asig) return &h;
    return nullptr;
  }

  void PonHoras(const HorasAsig& h, const std::string& tnc, const std::string& con) {
    destino_.Numero("NHORAS", std::round(static_cast<double>(h.horas) * kDecimalesHoras) / kDecimalesHoras);
    const std::string sesi = SesionesDeHoras(h.horas);
    destino_.Texto("SESI", sesi);
    if (con.empty() || !conex_.Tabla().findKey(tnc + con)) return;
    destino_.Texto("NCON", conex_.Texto("NCON"));
    destino_.Texto("SESICON", sesi);
  }

  Destino destino_;
  Fuente& conex_;
  std::vector<Grupo> grupos_;
  std::vector<HorasAsig> horas_;
  // The group keys, subjects and divisions already made into a line.
  std::set<std::string> hechas_;
};

// The first of the organiser's tables that is missing, or nullptr.
const Fuente* Falta(std::initializer_list<const Fuente*> fuentes) {
  for (const Fuente* f : fuentes)
    if (!f->Presente()) return f;
  return nullptr;
}

}  // namespace

bool HayDatosGrupos(const std::filesystem::path& ptemp) {
  return HayNombres(ptemp) || AlgunaConFilas(ptemp, {kTipGrup});
}

void ImportarDatosGrupos(platform::dbase::Session& sesion, const std::filesystem::path& ptemp) {
  FuentesNombres nombres(sesion, ptemp);
  Fuente tipos(sesion, ptemp, kTipGrup);
  std::optional<Fuente> conex, grupos, horas;
  if (tipos.Presente()) {
    conex.emplace(sesion, ptemp, "CONEX");
    grupos.emplace(sesion, ptemp, "GRUPOST");
    horas.emplace(sesion, ptemp, "ASIGCURT");
  }
  nombres.Comprueba();
  tipos.Requiere({"TNCG", "TNC"});
  const Fuente* falta = tipos.Presente() ? Falta({&*conex, &*grupos, &*horas}) : nullptr;
  if (tipos.Presente() && !falta) {
    conex->Requiere({"TNCCON", "NCON"});
    grupos->Requiere({"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"});
    horas->Requiere({"NIVEL", "CURSO", "ASIG", "HORAS"});
  }

  nombres.Escribe();
  if (!tipos.Presente()) return;
  if (falta) {
    Avisa(ConArgumento(TextoDeUtf8("SFaltaTablaGrupos",
                                   "Falta la tabla %s del organizador de grupos. Solo se importan los nombres."),
                       falta->Nombre()),
          gTituloAtencion, platform::Icon::Warning);
    return;
  }
  sesion.declareIndexes(platform::cp1252FromPath(ptemp), "CONEX", {platform::dbase::fieldIndex(kIndiceConex)});
  conex->Tabla().setIndexName(kIndiceConex);
  NumeraConexiones(*conex);
  LineasDeTipos lineas(sesion, *conex, LeeGrupos(*grupos), LeeHoras(*horas));
  for (tipos.Primera(); !tipos.Fin(); tipos.Siguiente()) lineas.Tipo(tipos.Texto("TNCG"), tipos.Texto("TNC"), tipos);
}

}  // namespace exchange
