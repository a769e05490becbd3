#include "exchange/fet/plan_fet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <regex>
#include <set>
#include <utility>

#include "platform/text/cp1252.h"

namespace fet {
namespace {

// The model's capacities (engine/modelo.h), repeated as plain numbers so
// that the conversion stays free of the engine's globals.
constexpr int kMaxGrupos = 1000, kMaxProfes = 1000, kMaxAulas = 1000, kMaxAsignaturas = 4000;
constexpr int kMaxLineas = 10000, kMaxSegmentos = 20000, kMaxConexiones = 999, kMaxLineasConexion = 100;
constexpr int kMaxSesionesLinea = 14;
constexpr int kMaxAlternativas = 5;
constexpr std::size_t kLongAbrev = 10;
constexpr char kCualquierAula[] = "*";  // a room of the line: any room
constexpr double kPesoTotal = 100;

// Report headings of the outcomes.
constexpr char kSinEquivalente[] = "el modelo no tiene nada equivalente";
constexpr char kSuave[] = "restricción suave (peso menor que 100) que el modelo no expresa";
constexpr char kPesoCero[] = "peso 0: no obliga a nada";
constexpr char kNombraDesconocido[] = "nombra una actividad, un día, una hora o un nombre que el archivo no declara";
constexpr char kMasDeUnDia[] = "más de un día entre sesiones: se pide solo que vayan en días distintos";
constexpr char kRepartoVariasLineas[] = "abarca varias líneas: cada una reparte sus sesiones, pero no entre ellas";
constexpr char kRepartoSinLinea[] = "no reúne todas las sesiones de ninguna línea: el modelo reparte por línea";
constexpr char kHuecosPonderados[] = "obligatoria en FET: pasa como deseo de huecos de peso 100";

// '.' < 'p' < 'x' < 'z': a cell keeps the strongest code it is given.
void Marca(Rejilla& r, int celda, char codigo) {
  if (celda >= 0 && celda < kCeldasPlan && codigo > r[static_cast<std::size_t>(celda)])
    r[static_cast<std::size_t>(celda)] = codigo;
}

// A hard constraint forbids ('z'); any weight below 100 only asks ('p'): FET
// may break such a rule to complete, and our search never relaxes an 'x'
// while prohibitions are kept, so a soft rule coded 'x' would become a hard
// one and leave tight schools that FET completes without a timetable.
char CodigoDePeso(double peso) {
  if (peso >= kPesoTotal) return 'z';
  return peso > 0 ? 'p' : '\0';
}

std::string Mayusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Unique abbreviations of at most ten characters made from names: the
// name's letters (accented ones of the files' code page too) and digits,
// without blanks or the wildcards of look-ups; else, for a name in a script
// that code page lacks, the prefix and a number. A clash takes a number at
// the end. Unique without regard to case, as look-ups go. UTF-8 in and out.
class Abreviador {
 public:
  std::string Haz(const std::string& nombre, const std::string& prefijo) {
    constexpr unsigned char kPrimeraLetraAcentuada = 0xC0;
    std::string base;
    for (const char c : platform::utf8ToCp1252(nombre)) {
      const auto u = static_cast<unsigned char>(c);
      const bool valido = std::isalnum(u) || c == '-' || c == '.' || c == '_' ||
                          (u >= kPrimeraLetraAcentuada && u != 0xD7 && u != 0xF7);
      if (valido) base += c;
    }
    if (base.empty()) base = prefijo + std::to_string(usadas_.size() + 1);
    base = base.substr(0, kLongAbrev);
    std::string abrev = base;
    for (int n = 2; usadas_.count(Mayusculas(abrev)); ++n) {
      const std::string sufijo = std::to_string(n);
      abrev = base.substr(0, kLongAbrev - sufijo.size()) + sufijo;
    }
    usadas_.insert(Mayusculas(abrev));
    return platform::cp1252ToUtf8(abrev);
  }

 private:
  std::set<std::string> usadas_;
};

// A clock time in an hour's name: "08:00-08:55", "8:00", "13.30 - 14.30".
HoraPlan HoraDeNombre(const std::string& nombre) {
  static const std::regex kHora(R"((\d{1,2})[:.h](\d{2}))");
  HoraPlan h{nombre};
  std::vector<int> minutos;
  for (auto it = std::sregex_iterator(nombre.begin(), nombre.end(), kHora); it != std::sregex_iterator(); ++it) {
    const int hh = std::stoi((*it)[1]), mm = std::stoi((*it)[2]);
    if (hh < 24 && mm < 60) minutos.push_back(hh * 60 + mm);
  }
  if (!minutos.empty()) h.inicio = minutos[0];
  if (minutos.size() > 1 && minutos[1] > minutos[0]) h.duracion = minutos[1] - minutos[0];
  return h;
}

// Hours without an end take the next hour's start, the last one the length
// before it; a school whose hours do not all carry a time keeps none.
std::vector<HoraPlan> Horas(const std::vector<std::string>& nombres) {
  std::vector<HoraPlan> horas;
  for (const std::string& n : nombres) horas.push_back(HoraDeNombre(n));
  const bool todas = std::all_of(horas.begin(), horas.end(), [](const HoraPlan& h) { return h.inicio >= 0; });
  for (std::size_t i = 0; i < horas.size(); ++i) {
    HoraPlan& h = horas[i];
    if (!todas) {
      h.inicio = -1;
      h.duracion = 0;
      continue;
    }
    if (h.duracion > 0) continue;
    if (i + 1 < horas.size() && horas[i + 1].inicio > h.inicio) h.duracion = horas[i + 1].inicio - h.inicio;
    else h.duracion = i > 0 ? horas[i - 1].duracion : 60;
  }
  return horas;
}

struct Unidad {  // one line's worth of sub-activities
  std::vector<int> actividades;  // indices into the school's activities
  std::vector<int> duraciones;
  Rejilla rejilla;
  std::vector<std::string> aulas;
  char tipo = 'B';
  int conjunto = -1;  // same-start set (union-find root)
  int inicioFijo = -1;
  std::string asig;  // a subject of its own (abbreviation); empty: its activity's
  int pesoReparto = 0;  // the wish to spread its sessions over days, 0 none
};

// A soft wish that activities go on different days, kept until the
// activities have become lines: only then is it known which lines it names.
struct RepartoPendiente {
  std::vector<int> actividades;
  int peso = 0;
  std::string tipo;
  bool masDeUnDia = false;
};

// A weight of FET (any real number up to 100) as a wish's whole per cent.
int PesoDeseo(double peso) { return std::clamp(static_cast<int>(std::lround(peso)), 1, kPesoPreferenciaMax); }

// Two gap limits that both hold: the tighter of each, at the greater weight.
void Junta(DeseoHuecos& deseo, const DeseoHuecos& otro) {
  const auto junta = [](int& limite, int otroLimite) {
    if (otroLimite == kSinLimiteHuecos) return;
    limite = limite == kSinLimiteHuecos ? otroLimite : std::min(limite, otroLimite);
  };
  junta(deseo.maxSemana, otro.maxSemana);
  junta(deseo.maxDia, otro.maxDia);
  deseo.peso = std::max(deseo.peso, otro.peso);
}

class Planificador {
 public:
  explicit Planificador(const EscuelaFet& e) : e_(e), D_(static_cast<int>(e.dias.size())), H_(static_cast<int>(e.horas.size())) {}

  PlanHorario Planifica() {
    p_.institucion = e_.institucion;
    p_.dias = e_.dias;
    p_.horas = Horas(e_.horas);
    for (const ActividadFet& a : e_.actividades) {
      indicePorId_[a.id] = static_cast<int>(&a - e_.actividades.data());
      if (!a.activa) ++p_.actividadesInactivas;
    }
    rejillaActividad_.assign(e_.actividades.size(), Rejilla(kCeldasPlan, '.'));
    aulasActividad_.assign(e_.actividades.size(), {});
    diasActividad_.assign(e_.actividades.size(), false);
    Entidades();
    Restricciones();
    HuecosDeCadaProfesor();
    Unidades();
    AsignaturasPropias();
    Repartos();
    Conexiones();
    if (p_.error.empty()) Lineas();
    return std::move(p_);
  }

 private:
  // ---- entities ----
  void Entidades() {
    Abreviador profesores, aulas;
    for (const std::string& n : e_.asignaturas) {
      if (static_cast<int>(p_.asignaturas.size()) >= kMaxAsignaturas) {
        p_.avisos.push_back("Asignatura omitida por capacidad: " + n);
        continue;
      }
      asignaturaAbrev_[n] = AnadeEntidad(p_.asignaturas, abrevAsignaturas_.Haz(n, "A"), n).abrev;
    }
    for (const std::string& n : e_.profesores) {
      if (static_cast<int>(p_.profesores.size()) >= kMaxProfes) {
        p_.avisos.push_back("Profesor omitido por capacidad: " + n);
        continue;
      }
      EntidadPlan& p = AnadeEntidad(p_.profesores, profesores.Haz(n, "P"), n);
      p.numero = H_;
      profePorNombre_[n] = static_cast<int>(p_.profesores.size()) - 1;
    }
    Edificios();
    for (const AulaFet& a : e_.aulas) {
      if (a.virtual_) {
        p_.avisos.push_back("Aula virtual no importada (el modelo no tiene aulas virtuales): " + a.nombre);
        continue;
      }
      if (static_cast<int>(p_.aulas.size()) >= kMaxAulas) {
        p_.avisos.push_back("Aula omitida por capacidad: " + a.nombre);
        continue;
      }
      EntidadPlan& r = AnadeEntidad(p_.aulas, aulas.Haz(a.nombre, "AU"), a.nombre);
      r.numero = a.capacidad;
      r.descripcion = a.edificio.empty() ? "" : edificio_[a.edificio] + " " + a.edificio;
      aulaPorNombre_[a.nombre] = static_cast<int>(p_.aulas.size()) - 1;
    }
    Grupos();
  }

  // A building's letter, which the room's description starts with.
  void Edificios() {
    char letra = 'A';
    for (const AulaFet& a : e_.aulas)
      if (!a.edificio.empty() && !edificio_.count(a.edificio) && letra <= 'Z') edificio_[a.edificio] = std::string(1, letra++);
  }

  EntidadPlan& AnadeEntidad(std::vector<EntidadPlan>& v, std::string abrev, const std::string& nombre) {
    EntidadPlan p;
    p.abrev = std::move(abrev);
    p.nombre = nombre;
    p.rejilla = Rejilla(kCeldasPlan, '.');
    v.push_back(std::move(p));
    return v.back();
  }

  // The busy units that take part in exactly the same activities are one
  // group: their timetables are the same in any timetable FET makes.
  void Grupos() {
    std::vector<std::vector<int>> actividadesUnidad(e_.unidades.size());
    for (std::size_t i = 0; i < e_.actividades.size(); ++i) {
      const ActividadFet& a = e_.actividades[i];
      if (!a.activa) continue;
      for (int u : UnidadesDe(a.alumnos)) actividadesUnidad[static_cast<std::size_t>(u)].push_back(static_cast<int>(i));
    }
    std::map<std::vector<int>, std::vector<int>> porActividades;
    std::vector<std::vector<int>> orden;
    for (std::size_t u = 0; u < e_.unidades.size(); ++u) {
      if (actividadesUnidad[u].empty()) continue;
      auto [it, nuevo] = porActividades.emplace(actividadesUnidad[u], std::vector<int>{});
      it->second.push_back(static_cast<int>(u));
      if (nuevo) orden.push_back(actividadesUnidad[u]);
    }
    grupoDeUnidad_.assign(e_.unidades.size(), -1);
    Abreviador abrev;
    for (const std::vector<int>& clave : orden) {
      const std::vector<int>& unidades = porActividades[clave];
      if (static_cast<int>(p_.grupos.size()) >= kMaxGrupos) {
        p_.avisos.push_back("Grupo de alumnos omitido por capacidad: " + NombreDeUnidades(unidades));
        continue;
      }
      const std::string nombre = NombreDeUnidades(unidades);
      EntidadPlan& g = AnadeEntidad(p_.grupos, abrev.Haz(nombre, "G"), nombre);
      const UnidadAlumnos& primera = e_.unidades[static_cast<std::size_t>(unidades[0])];
      g.anio = primera.anio;
      g.grupo = primera.grupo;
      g.subgrupo = unidades.size() == 1 ? primera.subgrupo : "";
      g.descripcion = RutaDeUnidades(unidades);
      for (int u : unidades) {
        g.numero += e_.unidades[static_cast<std::size_t>(u)].alumnos;
        grupoDeUnidad_[static_cast<std::size_t>(u)] = static_cast<int>(p_.grupos.size()) - 1;
      }
      if (unidades.size() > 1) ++unidadesFundidas_;
    }
    if (unidadesFundidas_ > 0)
      p_.avisos.push_back("Subgrupos con exactamente las mismas actividades reunidos en un grupo: " +
                          std::to_string(unidadesFundidas_) + " grupos.");
  }

  // The school's own name for a merged group: the group or year whose units
  // are exactly these, else the first unit's name.
  std::string NombreDeUnidades(const std::vector<int>& unidades) const {
    const std::set<int> conjunto(unidades.begin(), unidades.end());
    const UnidadAlumnos& u = e_.unidades[static_cast<std::size_t>(unidades[0])];
    for (const std::string& candidato : {u.grupo, u.anio}) {
      const auto it = e_.conjuntos.find(candidato);
      if (!candidato.empty() && it != e_.conjuntos.end() && it->second == conjunto) return candidato;
    }
    return u.Nombre();
  }

  std::string RutaDeUnidades(const std::vector<int>& unidades) const {
    const UnidadAlumnos& u = e_.unidades[static_cast<std::size_t>(unidades[0])];
    std::string ruta = u.anio;
    if (!u.grupo.empty()) ruta += " / " + u.grupo;
    if (unidades.size() == 1 && !u.subgrupo.empty()) ruta += " / " + u.subgrupo;
    if (unidades.size() > 1 && NombreDeUnidades(unidades) == u.Nombre())
      ruta += " / " + u.Nombre() + " y " + std::to_string(unidades.size() - 1) + " más";
    return ruta;
  }

  std::set<int> UnidadesDe(const std::vector<std::string>& conjuntos) const {
    std::set<int> r;
    for (const std::string& c : conjuntos) {
      const auto it = e_.conjuntos.find(c);
      if (it != e_.conjuntos.end()) r.insert(it->second.begin(), it->second.end());
    }
    return r;
  }

  std::vector<int> GruposDe(const ActividadFet& a) const {
    std::vector<int> r;
    for (int u : UnidadesDe(a.alumnos)) {
      const int g = grupoDeUnidad_[static_cast<std::size_t>(u)];
      if (g >= 0 && std::find(r.begin(), r.end(), g) == r.end()) r.push_back(g);
    }
    return r;
  }

  // ---- constraints ----
  using Aplica = bool (Planificador::*)(const RestriccionFet&);  // false: dropped
  struct Regla {
    const char* tipo;
    Aplica aplica;
    bool soloDuras;  // a soft one is dropped
  };

  void Restricciones() {
    static const Regla kReglas[] = {
        {"ConstraintBasicCompulsoryTime", &Planificador::Basica, false},
        {"ConstraintBasicCompulsorySpace", &Planificador::Basica, false},
        {"ConstraintTeacherNotAvailableTimes", &Planificador::ProfeNoDisponible, false},
        {"ConstraintStudentsSetNotAvailableTimes", &Planificador::AlumnosNoDisponibles, false},
        {"ConstraintRoomNotAvailableTimes", &Planificador::AulaNoDisponible, false},
        {"ConstraintBreakTimes", &Planificador::Descansos, false},
        {"ConstraintActivityPreferredStartingTime", &Planificador::HoraFija, false},
        {"ConstraintActivityPreferredStartingTimes", &Planificador::HorasInicio, false},
        {"ConstraintActivityPreferredTimeSlots", &Planificador::Franjas, false},
        {"ConstraintActivitiesPreferredStartingTimes", &Planificador::HorasInicioVarias, false},
        {"ConstraintActivitiesPreferredTimeSlots", &Planificador::FranjasVarias, false},
        {"ConstraintSubactivitiesPreferredStartingTimes", &Planificador::HorasInicioVarias, false},
        {"ConstraintSubactivitiesPreferredTimeSlots", &Planificador::FranjasVarias, false},
        {"ConstraintActivitiesSameStartingTime", &Planificador::MismoInicio, true},
        {"ConstraintMinDaysBetweenActivities", &Planificador::DiasEntre, false},
        {"ConstraintTeacherMaxHoursDaily", &Planificador::MaxHorasProfe, true},
        {"ConstraintTeachersMaxHoursDaily", &Planificador::MaxHorasProfe, true},
        {"ConstraintTeacherMaxDaysPerWeek", &Planificador::MaxDiasProfe, false},
        {"ConstraintTeachersMaxDaysPerWeek", &Planificador::MaxDiasProfe, false},
        {"ConstraintTeacherMaxGapsPerWeek", &Planificador::MaxHuecos, false},
        {"ConstraintTeachersMaxGapsPerWeek", &Planificador::MaxHuecos, false},
        {"ConstraintTeacherMaxGapsPerDay", &Planificador::MaxHuecos, false},
        {"ConstraintTeachersMaxGapsPerDay", &Planificador::MaxHuecos, false},
        {"ConstraintActivityPreferredRoom", &Planificador::AulasActividad, true},
        {"ConstraintActivityPreferredRooms", &Planificador::AulasActividad, true},
        {"ConstraintSubjectPreferredRoom", &Planificador::AulasFiltro, true},
        {"ConstraintSubjectPreferredRooms", &Planificador::AulasFiltro, true},
        {"ConstraintActivityTagPreferredRoom", &Planificador::AulasFiltro, true},
        {"ConstraintActivityTagPreferredRooms", &Planificador::AulasFiltro, true},
        {"ConstraintSubjectActivityTagPreferredRoom", &Planificador::AulasFiltro, true},
        {"ConstraintSubjectActivityTagPreferredRooms", &Planificador::AulasFiltro, true},
        {"ConstraintStudentsSetHomeRoom", &Planificador::AulasFiltro, true},
        {"ConstraintStudentsSetHomeRooms", &Planificador::AulasFiltro, true},
        {"ConstraintTeacherHomeRoom", &Planificador::AulasFiltro, true},
        {"ConstraintTeacherHomeRooms", &Planificador::AulasFiltro, true},
    };
    for (const RestriccionFet& r : e_.restricciones) {
      CuentaTipo& c = p_.cuentas[r.tipo];
      if (!r.activa) {
        ++c.inactivas;
        continue;
      }
      const Regla* regla = nullptr;
      for (const Regla& g : kReglas)
        if (r.tipo == g.tipo) regla = &g;
      if (!regla) {
        Descarta(c, kSinEquivalente);
        continue;
      }
      if (r.peso <= 0) {
        Descarta(c, kPesoCero);
        continue;
      }
      if (regla->soloDuras && r.peso < kPesoTotal) {
        Descarta(c, kSuave);
        continue;
      }
      aproximada_.clear();
      const bool aplicada = (this->*regla->aplica)(r);
      if (std::exchange(diferida_, false)) continue;  // counted when resolved
      if (!aplicada) Descarta(c, motivo_.empty() ? kNombraDesconocido : motivo_);
      else if (!aproximada_.empty()) Aproxima(c, aproximada_);
      else ++c.convertidas;
      motivo_.clear();
    }
  }

  static void Descarta(CuentaTipo& c, const std::string& motivo) {
    ++c.descartadas;
    ++c.motivos[motivo];
  }
  static void Aproxima(CuentaTipo& c, const std::string& motivo) {
    ++c.aproximadas;
    ++c.motivos[motivo];
  }

  bool Basica(const RestriccionFet&) { return true; }

  int Celda(int dia, int hora) const { return dia * H_ * 2 + hora * 2; }

  // The day and hour pairs of a list of elements; nullopt when one names a
  // day or an hour the school lacks.
  std::optional<std::vector<std::pair<int, int>>> Franjas(const NodoXml& n, const char* elemento, const char* dia,
                                                          const char* hora) const {
    std::vector<std::pair<int, int>> r;
    for (const NodoXml* f : n.Hijos(elemento)) {
      const int d = e_.Dia(f->Texto(dia)), h = e_.Hora(f->Texto(hora));
      if (d < 0 || h < 0) return std::nullopt;
      r.emplace_back(d, h);
    }
    return r;
  }

  bool MarcaFranjas(Rejilla& rejilla, const RestriccionFet& r, const char* elemento) {
    const auto franjas = Franjas(*r.nodo, elemento, "Day", "Hour");
    if (!franjas) return false;
    const char codigo = CodigoDePeso(r.peso);
    for (const auto& [d, h] : *franjas) {
      Marca(rejilla, Celda(d, h), codigo);
      Marca(rejilla, Celda(d, h) + 1, codigo);
    }
    return true;
  }

  bool ProfeNoDisponible(const RestriccionFet& r) {
    const auto it = profePorNombre_.find(r.nodo->Texto("Teacher"));
    return it != profePorNombre_.end() &&
           MarcaFranjas(p_.profesores[static_cast<std::size_t>(it->second)].rejilla, r, "Not_Available_Time");
  }

  bool AlumnosNoDisponibles(const RestriccionFet& r) {
    const auto it = e_.conjuntos.find(r.nodo->Texto("Students"));
    if (it == e_.conjuntos.end()) return false;
    std::set<int> grupos;
    for (int u : it->second)
      if (grupoDeUnidad_[static_cast<std::size_t>(u)] >= 0) grupos.insert(grupoDeUnidad_[static_cast<std::size_t>(u)]);
    for (int g : grupos)
      if (!MarcaFranjas(p_.grupos[static_cast<std::size_t>(g)].rejilla, r, "Not_Available_Time")) return false;
    return true;
  }

  bool AulaNoDisponible(const RestriccionFet& r) {
    const auto it = aulaPorNombre_.find(r.nodo->Texto("Room"));
    return it != aulaPorNombre_.end() &&
           MarcaFranjas(p_.aulas[static_cast<std::size_t>(it->second)].rejilla, r, "Not_Available_Time");
  }

  // No activity at a break: every activity's grid holds it.
  bool Descansos(const RestriccionFet& r) {
    Rejilla descanso(kCeldasPlan, '.');
    if (!MarcaFranjas(descanso, r, "Break_Time")) return false;
    for (Rejilla& g : rejillaActividad_)
      for (int c = 0; c < kCeldasPlan; ++c) Marca(g, c, descanso[static_cast<std::size_t>(c)]);
    return true;
  }

  int Actividad(const std::string& id) const {
    const auto it = indicePorId_.find(std::atoi(id.c_str()));
    return it == indicePorId_.end() ? -1 : it->second;
  }

  // Every cell outside the allowed ones takes the weight's code: a slot set
  // is allowed as it is, a starting time allows the cells its session covers.
  void Restringe(int actividad, const std::vector<std::pair<int, int>>& franjas, bool inicios, double peso) {
    const int dur = e_.actividades[static_cast<std::size_t>(actividad)].duracion;
    std::vector<bool> permitida(kCeldasPlan, false);
    for (const auto& [d, h] : franjas)
      for (int k = 0; k < (inicios ? dur : 1) && h + k < H_; ++k) {
        permitida[static_cast<std::size_t>(Celda(d, h + k))] = true;
        permitida[static_cast<std::size_t>(Celda(d, h + k) + 1)] = true;
      }
    if (inicios && dur > 1 && franjas.size() > 1) aproximada_ = "horas de inicio de sesiones de varias horas: se permiten las horas que cubren";
    Rejilla& g = rejillaActividad_[static_cast<std::size_t>(actividad)];
    const char codigo = CodigoDePeso(peso);
    for (int c = 0; c < kCeldasPlan; ++c)
      if (!permitida[static_cast<std::size_t>(c)]) Marca(g, c, codigo);
  }

  // A fixed (or preferred) start: a day, an hour, or both.
  bool HoraFija(const RestriccionFet& r) {
    const int a = Actividad(r.nodo->Texto("Activity_Id"));
    const std::string dia = r.nodo->Texto("Preferred_Day"), hora = r.nodo->Texto("Preferred_Hour");
    const int d = dia.empty() ? -1 : e_.Dia(dia), h = hora.empty() ? -1 : e_.Hora(hora);
    if (a < 0 || (!dia.empty() && d < 0) || (!hora.empty() && h < 0)) return false;
    std::vector<std::pair<int, int>> inicios;
    for (int dd = 0; dd < D_; ++dd)
      for (int hh = 0; hh < H_; ++hh)
        if ((d < 0 || dd == d) && (h < 0 || hh == h)) inicios.emplace_back(dd, hh);
    Restringe(a, inicios, true, r.peso);
    if (r.peso >= kPesoTotal && d >= 0 && h >= 0) inicioFijo_[a] = Celda(d, h);
    return true;
  }

  // The activities a filtered constraint names: teacher, students set,
  // subject, tag, duration and (for sub-activities) the component number.
  std::vector<int> Filtradas(const NodoXml& n) const {
    const std::string profe = n.Texto("Teacher_Name"), alumnos = n.Texto("Students_Name"),
                      asig = n.Texto("Subject_Name"), etiqueta = n.Texto("Activity_Tag_Name"),
                      duracion = n.Texto("Duration"), componente = n.Texto("Component_Number");
    const auto contiene = [](const std::vector<std::string>& v, const std::string& x) {
      return x.empty() || std::find(v.begin(), v.end(), x) != v.end();
    };
    std::map<int, int> vistosDelGrupo;
    std::vector<int> r;
    for (std::size_t i = 0; i < e_.actividades.size(); ++i) {
      const ActividadFet& a = e_.actividades[i];
      const int componenteDe = ++vistosDelGrupo[a.grupoActividad];
      if (!contiene(a.profesores, profe) || !contiene(a.alumnos, alumnos) || !contiene(a.etiquetas, etiqueta)) continue;
      if (!asig.empty() && a.asignatura != asig) continue;
      if (!duracion.empty() && std::atoi(duracion.c_str()) != a.duracion) continue;
      if (!componente.empty() && std::atoi(componente.c_str()) != componenteDe) continue;
      r.push_back(static_cast<int>(i));
    }
    return r;
  }

  // How a list of preferred times is written: starting times allow the
  // cells their sessions cover, time slots only themselves.
  struct FormaFranjas {
    const char* elemento;
    const char* dia;
    const char* hora;
    bool inicios;
  };
  static constexpr FormaFranjas kInicios{"Preferred_Starting_Time", "Preferred_Starting_Day", "Preferred_Starting_Hour", true};
  static constexpr FormaFranjas kFranjas{"Preferred_Time_Slot", "Preferred_Day", "Preferred_Hour", false};

  // The preferred times of one activity (Activity_Id), or of every activity
  // the constraint's filters name.
  bool Preferidas(const RestriccionFet& r, const FormaFranjas& forma, bool filtradas) {
    const auto franjas = Franjas(*r.nodo, forma.elemento, forma.dia, forma.hora);
    const std::vector<int> actividades =
        filtradas ? Filtradas(*r.nodo) : std::vector<int>{Actividad(r.nodo->Texto("Activity_Id"))};
    if (!franjas || (!filtradas && actividades[0] < 0)) return false;
    for (int a : actividades) Restringe(a, *franjas, forma.inicios, r.peso);
    return true;
  }
  bool HorasInicio(const RestriccionFet& r) { return Preferidas(r, kInicios, false); }
  bool Franjas(const RestriccionFet& r) { return Preferidas(r, kFranjas, false); }
  bool HorasInicioVarias(const RestriccionFet& r) { return Preferidas(r, kInicios, true); }
  bool FranjasVarias(const RestriccionFet& r) { return Preferidas(r, kFranjas, true); }

  std::vector<int> ActividadesDe(const NodoXml& n) const {
    std::vector<int> r;
    for (const NodoXml* id : n.Hijos("Activity_Id")) {
      const int a = Actividad(id->texto);
      if (a >= 0 && e_.actividades[static_cast<std::size_t>(a)].activa) r.push_back(a);
    }
    return r;
  }

  bool MismoInicio(const RestriccionFet& r) {
    mismoInicio_.push_back(ActividadesDe(*r.nodo));
    mismoInicioTipo_.push_back(r.tipo);
    return true;
  }

  // The day rule keeps sessions of one subject and group on different days:
  // FET's one day or more between the activities. The rule is hard in our
  // search, so only a hard one becomes it: a soft one (FET's usual 95 %)
  // made hard leaves tight schools that FET completes without a timetable.
  // A soft one becomes the weighted wish to spread a line's sessions over
  // days, once the lines are known (Repartos).
  bool DiasEntre(const RestriccionFet& r) {
    const bool masDeUnDia = std::atoi(r.nodo->Texto("MinDays").c_str()) > 1;
    if (r.peso < kPesoTotal) {
      repartos_.push_back({ActividadesDe(*r.nodo), PesoDeseo(r.peso), r.tipo, masDeUnDia});
      diferida_ = true;
      return true;
    }
    for (int a : ActividadesDe(*r.nodo)) diasActividad_[static_cast<std::size_t>(a)] = true;
    if (masDeUnDia) aproximada_ = kMasDeUnDia;
    return true;
  }

  std::vector<int> ProfesDe(const NodoXml& n) const {
    std::vector<int> r;
    const std::string nombre = n.Texto("Teacher_Name");
    if (nombre.empty() && !n.Hijo("Teacher_Name")) {
      r.resize(p_.profesores.size());
      std::iota(r.begin(), r.end(), 0);
    } else if (const auto it = profePorNombre_.find(nombre); it != profePorNombre_.end()) {
      r.push_back(it->second);
    }
    return r;
  }

  bool MaxHorasProfe(const RestriccionFet& r) {
    const int maximo = std::atoi(r.nodo->Texto("Maximum_Hours_Daily").c_str());
    const std::vector<int> profes = ProfesDe(*r.nodo);
    if (profes.empty() || maximo < 1) return false;
    for (int p : profes) {
      int& n = p_.profesores[static_cast<std::size_t>(p)].numero;
      n = std::min(n, maximo);
    }
    return true;
  }

  // At most n days: D - n days stay wholly free, a condition of days.
  bool MaxDiasProfe(const RestriccionFet& r) {
    const int maximo = std::atoi(r.nodo->Texto("Max_Days_Per_Week").c_str());
    const std::vector<int> profes = ProfesDe(*r.nodo);
    const int libres = D_ - maximo;
    if (profes.empty() || maximo < 0) return false;
    if (libres <= 0) return true;
    const std::string codigo{static_cast<char>('0' + libres), CodigoDePeso(r.peso), '0', static_cast<char>('0' + H_ * 2)};
    for (int p : profes) {
      std::string& c = p_.profesores[static_cast<std::size_t>(p)].condiciones;
      if (c.size() < 40) c += codigo;
    }
    return true;
  }

  // A gap limit of one teacher or of all becomes a gap wish, weighted even
  // at 100 %: the placement keeps no gap limit, only "Mejorar" weighs one,
  // and a hard wish it leaves broken would make the generation fail where
  // FET's school has a timetable.
  bool MaxHuecos(const RestriccionFet& r) {
    const std::string maximo = r.nodo->Texto("Max_Gaps");
    if (maximo.empty() || std::atoi(maximo.c_str()) < 0) return false;
    DeseoHuecos limite;
    const bool porDia = r.tipo.ends_with("PerDay");
    (porDia ? limite.maxDia : limite.maxSemana) = std::min(std::atoi(maximo.c_str()), kMaxLimiteHuecos);
    limite.peso = PesoDeseo(r.peso);
    if (r.tipo.starts_with("ConstraintTeachers")) {
      Junta(p_.huecosGeneral, limite);
    } else {
      const auto it = profePorNombre_.find(r.nodo->Texto("Teacher_Name"));
      if (it == profePorNombre_.end()) return false;
      Junta(p_.profesores[static_cast<std::size_t>(it->second)].huecos, limite);
    }
    if (r.peso >= kPesoTotal) aproximada_ = kHuecosPonderados;
    return true;
  }

  // A teacher's own wish replaces the one for all, so it takes in the
  // limits for all that FET also holds for that teacher.
  void HuecosDeCadaProfesor() {
    for (EntidadPlan& p : p_.profesores)
      if (p.huecos.Vale()) Junta(p.huecos, p_.huecosGeneral);
  }

  // The rooms a room constraint gives, without the virtual or unknown ones.
  std::vector<std::string> AulasDe(const NodoXml& n, bool& todasReales) const {
    std::vector<std::string> nombres;
    if (!n.Texto("Room").empty()) nombres.push_back(n.Texto("Room"));
    for (const NodoXml* a : n.Hijos("Preferred_Room")) nombres.push_back(a->texto);
    std::vector<std::string> r;
    todasReales = true;
    for (const std::string& a : nombres) {
      if (aulaPorNombre_.count(a)) r.push_back(a);
      else todasReales = false;
    }
    return r;
  }

  // How close a room constraint is to its activity: a home room gives way
  // to the rooms of the activity, its subject or its tags, which all hold
  // together, as in FET.
  enum Cercania { kPropia, kDeCasa };

  void AnadeAulas(int actividad, Cercania cercania, const std::vector<std::string>& aulas) {
    aulasActividad_[static_cast<std::size_t>(actividad)].push_back(
        {cercania, std::set<std::string>(aulas.begin(), aulas.end())});
  }

  bool AulasActividad(const RestriccionFet& r) {
    bool reales = true;
    const int a = Actividad(r.nodo->Texto("Activity_Id"));
    const std::vector<std::string> aulas = AulasDe(*r.nodo, reales);
    if (a < 0 || aulas.empty()) {
      if (!reales) motivo_ = "aulas virtuales: el modelo no las tiene";
      return false;
    }
    if (!reales) aproximada_ = "aulas virtuales omitidas";
    AnadeAulas(a, kPropia, aulas);
    return true;
  }

  bool AulasFiltro(const RestriccionFet& r) {
    bool reales = true;
    const std::vector<std::string> aulas = AulasDe(*r.nodo, reales);
    if (aulas.empty()) {
      if (!reales) motivo_ = "aulas virtuales: el modelo no las tiene";
      return false;
    }
    if (!reales) aproximada_ = "aulas virtuales omitidas";
    const NodoXml& n = *r.nodo;
    const std::string asig = n.Texto("Subject"), etiqueta = n.Texto("Activity_Tag"), alumnos = n.Texto("Students"),
                      profe = n.Texto("Teacher");
    for (std::size_t i = 0; i < e_.actividades.size(); ++i) {
      const ActividadFet& a = e_.actividades[i];
      const auto tiene = [](const std::vector<std::string>& v, const std::string& x) {
        return std::find(v.begin(), v.end(), x) != v.end();
      };
      if (!asig.empty() && a.asignatura != asig) continue;
      if (!etiqueta.empty() && !tiene(a.etiquetas, etiqueta)) continue;
      if (!alumnos.empty() && !tiene(a.alumnos, alumnos)) continue;
      if (!profe.empty() && !tiene(a.profesores, profe)) continue;
      AnadeAulas(static_cast<int>(i), alumnos.empty() && profe.empty() ? kPropia : kDeCasa, aulas);
    }
    return true;
  }

  // ---- lines ----

  // The closest hard room constraints of an activity all hold: their
  // common rooms; when they have none, the first of them.
  std::vector<std::string> AulasComunes(int actividad) {
    const auto& sets = aulasActividad_[static_cast<std::size_t>(actividad)];
    if (sets.empty()) return {};
    const Cercania cercana = std::min_element(sets.begin(), sets.end())->first;
    std::optional<std::set<std::string>> comun;
    for (const auto& [cercania, s] : sets) {
      if (cercania != cercana) continue;
      if (!comun) comun = s;
      std::set<std::string> i;
      std::set_intersection(comun->begin(), comun->end(), s.begin(), s.end(), std::inserter(i, i.begin()));
      comun = std::move(i);
    }
    if (comun->empty())
      comun = std::find_if(sets.begin(), sets.end(), [cercana](const auto& s) { return s.first == cercana; })->second;
    if (static_cast<int>(comun->size()) <= kMaxAlternativas) return {comun->begin(), comun->end()};
    // Beyond five alternatives a line takes any room ('*') when every room
    // will do, and else none: five of them would make it harder than FET
    // made it, so the room is left to the planner and the report says so.
    if (comun->size() == aulaPorNombre_.size()) return {kCualquierAula};
    ++aulasSinAsignar_;
    return {};
  }

  // The sub-activities of one activity with the same grid and rooms make one
  // line; those with grids of their own (a fixed one among free ones) make
  // lines of their own.
  void Unidades() {
    std::map<std::tuple<int, Rejilla, std::vector<std::string>, bool>, int> porClave;
    for (std::size_t i = 0; i < e_.actividades.size(); ++i) {
      const ActividadFet& a = e_.actividades[i];
      if (!a.activa) continue;
      const std::vector<std::string> aulas = AulasComunes(static_cast<int>(i));
      const auto clave = std::make_tuple(a.grupoActividad, rejillaActividad_[i], aulas, bool(diasActividad_[i]));
      auto it = porClave.find(clave);
      if (it == porClave.end() || unidades_[static_cast<std::size_t>(it->second)].actividades.size() >= kMaxSesionesLinea) {
        Unidad u;
        u.rejilla = rejillaActividad_[i];
        u.aulas = aulas;
        porClave[clave] = static_cast<int>(unidades_.size());
        unidades_.push_back(std::move(u));
        it = porClave.find(clave);
      }
      Unidad& u = unidades_[static_cast<std::size_t>(it->second)];
      u.actividades.push_back(static_cast<int>(i));
      u.duraciones.push_back(a.duracion);
      unidadDe_[static_cast<int>(i)] = it->second;
    }
    for (Unidad& u : unidades_) {
      const auto fijo = inicioFijo_.find(u.actividades[0]);
      if (u.actividades.size() == 1 && fijo != inicioFijo_.end()) u.inicioFijo = fijo->second;
      const bool regla = diasActividad_[static_cast<std::size_t>(u.actividades[0])];
      if (regla && static_cast<int>(u.actividades.size()) <= D_) u.tipo = ' ';
    }
    if (aulasSinAsignar_ > 0)
      p_.avisos.push_back("Actividades con más de cinco aulas posibles, pero no todas, que quedan sin aula: " +
                          std::to_string(aulasSinAsignar_) + ".");
  }

  // Our wish spreads the sessions of one line, so a soft wish on a set of
  // activities goes to each line whose sessions all lie in the set, with
  // the strongest weight that names it: FET asks at least that of those
  // sessions. A line only partly in the set would be asked more than FET
  // asks, so it takes nothing. A set of several lines loses only the days
  // between one line's sessions and another's (approximated); a set that
  // holds no line whole, such as two single activities, is dropped.
  void Repartos() {
    for (const RepartoPendiente& r : repartos_) {
      CuentaTipo& c = p_.cuentas[r.tipo];
      const std::set<int> conjunto(r.actividades.begin(), r.actividades.end());
      if (conjunto.size() < 2) {  // nothing to keep apart
        ++c.convertidas;
        continue;
      }
      std::set<int> tocadas;
      for (int a : conjunto) tocadas.insert(unidadDe_.at(a));
      int repartidas = 0;
      for (int u : tocadas) {
        Unidad& un = unidades_[static_cast<std::size_t>(u)];
        const bool entera = std::all_of(un.actividades.begin(), un.actividades.end(),
                                        [&](int a) { return conjunto.count(a) > 0; });
        if (un.actividades.size() < 2 || !entera) continue;
        un.pesoReparto = std::max(un.pesoReparto, r.peso);
        ++repartidas;
      }
      if (repartidas == 0) Descarta(c, kRepartoSinLinea);
      else if (tocadas.size() > 1) Aproxima(c, kRepartoVariasLineas);
      else if (r.masDeUnDia) Aproxima(c, kMasDeUnDia);
      else ++c.convertidas;
    }
  }

  int Raiz(std::vector<int>& padre, int x) {
    while (padre[static_cast<std::size_t>(x)] != x) x = padre[static_cast<std::size_t>(x)] = padre[static_cast<std::size_t>(padre[static_cast<std::size_t>(x)])];
    return x;
  }

  // Same-start sets become one connection when their lines' sessions match
  // one by one (same lengths, the sub-activities at the same places).
  void Conexiones() {
    mismoInicioUnido_.assign(mismoInicio_.size(), false);
    std::vector<int> padre(unidades_.size());
    std::iota(padre.begin(), padre.end(), 0);
    for (std::size_t k = 0; k < mismoInicio_.size(); ++k) {
      const std::vector<int>& acts = mismoInicio_[k];
      CuentaTipo& c = p_.cuentas[mismoInicioTipo_[k]];
      if (acts.size() < 2) continue;
      bool casan = true;
      const Unidad& u0 = unidades_[static_cast<std::size_t>(unidadDe_[acts[0]])];
      const auto pos = [&](int a) {
        const Unidad& u = unidades_[static_cast<std::size_t>(unidadDe_[a])];
        return std::find(u.actividades.begin(), u.actividades.end(), a) - u.actividades.begin();
      };
      for (int a : acts) {
        const Unidad& u = unidades_[static_cast<std::size_t>(unidadDe_[a])];
        casan = casan && u.duraciones.size() == u0.duraciones.size() && pos(a) == pos(acts[0]) &&
                (u.duraciones.size() == 1 || u.duraciones == u0.duraciones);
      }
      if (!casan) {
        --c.convertidas;
        Descarta(c, "las sesiones de las actividades no se corresponden una a una");
        continue;
      }
      for (int a : acts) padre[static_cast<std::size_t>(Raiz(padre, unidadDe_[a]))] = Raiz(padre, unidadDe_[acts[0]]);
      mismoInicioUnido_[k] = true;
    }
    for (std::size_t u = 0; u < unidades_.size(); ++u) unidades_[u].conjunto = Raiz(padre, static_cast<int>(u));
  }

  // Our day rule keeps apart every session of one subject and group, FET's
  // only the sub-activities of one activity: where a subject and group have
  // several activities and one of them keeps the rule, each activity after
  // the first takes a subject of its own (the same name, an abbreviation of
  // its own), so that the rule binds the sessions FET binds and no others.
  void AsignaturasPropias() {
    std::map<std::pair<std::string, int>, std::vector<int>> actividades;  // (subject, group) -> activity groups
    std::set<std::pair<std::string, int>> conRegla;
    for (const Unidad& u : unidades_) {
      const ActividadFet& a = e_.actividades[static_cast<std::size_t>(u.actividades[0])];
      for (int g : GruposDe(a)) {
        std::vector<int>& v = actividades[{a.asignatura, g}];
        if (std::find(v.begin(), v.end(), a.grupoActividad) == v.end()) v.push_back(a.grupoActividad);
        if (u.tipo == ' ') conRegla.insert({a.asignatura, g});
      }
    }
    std::set<int> propias;
    for (const auto& [clave, grupos] : actividades)
      if (grupos.size() > 1 && conRegla.count(clave)) propias.insert(std::next(grupos.begin()), grupos.end());
    std::map<int, std::string> abrev;  // activity group -> its subject
    for (Unidad& u : unidades_) {
      const ActividadFet& a = e_.actividades[static_cast<std::size_t>(u.actividades[0])];
      if (!propias.count(a.grupoActividad) || !asignaturaAbrev_.count(a.asignatura)) continue;
      auto it = abrev.find(a.grupoActividad);
      if (it == abrev.end()) {
        if (static_cast<int>(p_.asignaturas.size()) >= kMaxAsignaturas) continue;
        it = abrev.emplace(a.grupoActividad, AnadeEntidad(p_.asignaturas, abrevAsignaturas_.Haz(a.asignatura, "A"), a.asignatura).abrev).first;
      }
      u.asig = it->second;
    }
    if (!abrev.empty())
      p_.avisos.push_back("Actividades con una asignatura propia, para que la regla del día separe solo sus sesiones, "
                          "como FET: " + std::to_string(abrev.size()) + ".");
  }

  int LineasDe(const Unidad& u) const {
    const ActividadFet& a = e_.actividades[static_cast<std::size_t>(u.actividades[0])];
    return std::max<int>({1, static_cast<int>(a.profesores.size()), static_cast<int>(GruposDe(a).size())});
  }

  std::string NombreActividad(const Unidad& u) const {
    const ActividadFet& a = e_.actividades[static_cast<std::size_t>(u.actividades[0])];
    std::string alumnos;
    for (const std::string& s : a.alumnos) alumnos += (alumnos.empty() ? "" : "+") + s;
    return "actividad " + std::to_string(a.id) + " (" + a.asignatura + ", " + alumnos + ")";
  }

  // The lines of a same-start set, and the hours they hold.
  std::pair<int, int> Tamano(const std::vector<int>& miembros) const {
    int lineas = 0, horas = 0;
    for (int u : miembros) {
      const Unidad& un = unidades_[static_cast<std::size_t>(u)];
      lineas += LineasDe(un);
      horas += LineasDe(un) * std::accumulate(un.duraciones.begin(), un.duraciones.end(), 0);
    }
    return {lineas, horas};
  }

  // A same-start set beyond a connection's lines keeps each activity's own
  // connection; its same-start constraints are dropped and counted so.
  void Separa(int conjunto, std::vector<int>& orden, std::map<int, std::vector<int>>& porConjunto) {
    for (std::size_t k = 0; k < mismoInicio_.size(); ++k) {
      if (!mismoInicioUnido_[k] || unidades_[static_cast<std::size_t>(unidadDe_[mismoInicio_[k][0]])].conjunto != conjunto)
        continue;
      CuentaTipo& c = p_.cuentas[mismoInicioTipo_[k]];
      --c.convertidas;
      Descarta(c, "las actividades que empiezan a la vez necesitan más de 100 líneas conectadas");
    }
    std::vector<int> miembros = std::move(porConjunto[conjunto]);
    porConjunto.erase(conjunto);
    auto sitio = std::find(orden.begin(), orden.end(), conjunto);
    sitio = orden.erase(sitio);
    for (int u : miembros) {
      unidades_[static_cast<std::size_t>(u)].conjunto = u;
      porConjunto[u] = {u};
      sitio = std::next(orden.insert(sitio, u));
    }
  }

  void Lineas() {
    std::map<int, std::vector<int>> porConjunto;
    std::vector<int> orden;
    for (std::size_t u = 0; u < unidades_.size(); ++u) {
      auto& v = porConjunto[unidades_[u].conjunto];
      if (v.empty()) orden.push_back(unidades_[u].conjunto);
      v.push_back(static_cast<int>(u));
    }
    for (std::size_t i = 0; i < orden.size(); ++i)
      if (porConjunto[orden[i]].size() > 1 && Tamano(porConjunto[orden[i]]).first > kMaxLineasConexion)
        Separa(orden[i], orden, porConjunto);
    int segmentos = 0;
    for (int conjunto : orden) {
      const std::vector<int>& miembros = porConjunto[conjunto];
      const auto [lineas, horas] = Tamano(miembros);
      if (lineas > kMaxLineasConexion) {
        p_.error = "La " + NombreActividad(unidades_[static_cast<std::size_t>(miembros[0])]) + " necesita " +
                   std::to_string(lineas) + " líneas conectadas (una por profesor o grupo); una conexión admite como mucho 100.";
        return;
      }
      const bool conecta = lineas > 1;
      const bool cabe = static_cast<int>(p_.lineas.size()) + lineas <= kMaxLineas && segmentos + horas <= kMaxSegmentos &&
                        (!conecta || p_.conexiones < kMaxConexiones);
      if (!cabe) {
        for (int u : miembros) p_.avisos.push_back("Omitida por capacidad: " + NombreActividad(unidades_[static_cast<std::size_t>(u)]));
        continue;
      }
      segmentos += horas;
      const int conexion = conecta ? ++p_.conexiones : 0;
      for (int u : miembros) AnadeLineas(unidades_[static_cast<std::size_t>(u)], conexion);
    }
  }

  // An activity of several teachers or groups: one line each, connected;
  // the room goes to the first line, as FET's activity takes one room.
  void AnadeLineas(const Unidad& u, int conexion) {
    const ActividadFet& a = e_.actividades[static_cast<std::size_t>(u.actividades[0])];
    const std::vector<int> grupos = GruposDe(a);
    const int n = LineasDe(u);
    for (int k = 0; k < n; ++k) {
      LineaPlan l;
      l.asig = u.asig.empty() ? asignaturaAbrev_[a.asignatura] : u.asig;
      if (k < static_cast<int>(grupos.size())) l.grup = p_.grupos[static_cast<std::size_t>(grupos[static_cast<std::size_t>(k)])].abrev;
      if (k < static_cast<int>(a.profesores.size())) {
        const auto it = profePorNombre_.find(a.profesores[static_cast<std::size_t>(k)]);
        if (it != profePorNombre_.end()) l.prof = p_.profesores[static_cast<std::size_t>(it->second)].abrev;
      }
      if (k == 0)
        for (const std::string& aula : u.aulas)
          l.aulas.push_back(aula == kCualquierAula ? aula : p_.aulas[static_cast<std::size_t>(aulaPorNombre_[aula])].abrev);
      l.duraciones = u.duraciones;
      l.tipo = u.tipo;
      l.conexion = conexion;
      l.alumnos = a.alumnosNumero >= 0 ? a.alumnosNumero : 0;
      l.rejilla = u.rejilla;
      l.inicioFijo = u.inicioFijo;
      l.pesoReparto = u.pesoReparto;
      p_.lineas.push_back(std::move(l));
    }
  }

  const EscuelaFet& e_;
  const int D_, H_;
  PlanHorario p_;
  std::map<int, int> indicePorId_;
  Abreviador abrevAsignaturas_;
  std::map<std::string, std::string> asignaturaAbrev_;
  std::map<std::string, int> profePorNombre_, aulaPorNombre_;
  std::map<std::string, std::string> edificio_;
  std::vector<int> grupoDeUnidad_;
  int unidadesFundidas_ = 0, aulasSinAsignar_ = 0;
  std::vector<Rejilla> rejillaActividad_;
  std::vector<std::vector<std::pair<Cercania, std::set<std::string>>>> aulasActividad_;
  std::vector<bool> diasActividad_;
  std::map<int, int> inicioFijo_;  // activity -> the half-slot it is fixed at
  std::vector<std::vector<int>> mismoInicio_;
  std::vector<std::string> mismoInicioTipo_;
  std::vector<bool> mismoInicioUnido_;
  std::vector<Unidad> unidades_;
  std::map<int, int> unidadDe_;
  std::vector<RepartoPendiente> repartos_;
  std::string motivo_, aproximada_;
  bool diferida_ = false;  // the constraint just applied is counted later
};

}  // namespace

PlanHorario PlanificaFet(const EscuelaFet& escuela) { return Planificador(escuela).Planifica(); }

std::string ComponeInforme(const PlanHorario& plan, const std::string& origen, int fijadas) {
  std::string informe = "Importación de FET: " + origen + "\n";
  informe += "Centro: " + plan.institucion + "\n";
  informe += "Días: " + std::to_string(plan.dias.size()) + ", horas por día: " + std::to_string(plan.horas.size()) + "\n";
  informe += "Asignaturas: " + std::to_string(plan.asignaturas.size()) +
             ", profesores: " + std::to_string(plan.profesores.size()) + ", aulas: " + std::to_string(plan.aulas.size()) + ", grupos: " + std::to_string(plan.grupos.size()) + "\n";
  informe += "Líneas: " + std::to_string(plan.lineas.size()) + ", conexiones: " + std::to_string(plan.conexiones) +
             ", actividades inactivas omitidas: " + std::to_string(plan.actividadesInactivas) + "\n";
  const auto fija = [](const LineaPlan& l) { return l.inicioFijo >= 0; };
  if (const auto fijas = std::count_if(plan.lineas.begin(), plan.lineas.end(), fija); fijas > 0)
    informe += "Sesiones fijas colocadas: " + std::to_string(fijadas) + " de " + std::to_string(fijas) + "\n";
  informe += "\nRestricciones por tipo (convertidas, aproximadas, descartadas, inactivas):\n";
  for (const auto& [tipo, c] : plan.cuentas) {
    informe += "  " + tipo + ": " + std::to_string(c.convertidas) + ", " + std::to_string(c.aproximadas) + ", " +
               std::to_string(c.descartadas) + ", " + std::to_string(c.inactivas) + "\n";
    for (const auto& [motivo, n] : c.motivos) informe += "    " + std::to_string(n) + " × " + motivo + "\n";
  }
  if (!plan.avisos.empty()) informe += "\nAvisos:\n";
  for (const std::string& a : plan.avisos) informe += "  " + a + "\n";
  return informe;
}

}  // namespace fet
