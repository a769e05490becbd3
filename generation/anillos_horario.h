// The rings of a timetable as the searches over the whole of it (the
// end-game, the improvement search) move them, and the Kempe exchange of
// rings between two slots that both use.
//
// AnillosHorario gathers the rings of real lines once, at a search's start,
// and answers which ring a session belongs to, where a ring stands and what
// stands in its way. Its moves go through the placement primitives
// (ocupacion.h) only: a ring taken out keeps its chosen rooms and teachers
// with the move that took it out, and goes back with them to the slot it
// left. A snapshot holds every ring's slot and every member's choices, and
// restoring one moves only the rings that differ.
//
// IntercambioKempe moves a ring by d half-slots together with its Kempe
// chain: the rings in its way at the new slot move back by d, those in
// their way move forward, and so on. The chain follows the groups and the
// teachers of its rings, or the groups only: then it is the swap of two
// periods of every group it reaches (a whole year's, for a block of options
// across the year), and the teachers are only checked. Every ring of the chain is placed again
// only where the engine's evaluation (evaluacion.h), at the levels given,
// finds its new slot free and it may start there at all; when one is not,
// every ring goes back where it was. So an exchange leaves nothing out,
// breaks no rule the evaluation keeps, and never moves a fixed ring (a
// chain that meets one is refused before anything moves).
//
// Expects: the session list built and the generator's tables installed, the
// GUI thread, and nothing else moving rings while a search holds these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A ring a search may move: its first member and what it needs of it.
struct AnilloMovil {
  int primera;
  int miembros;  // real members: the sessions it places
  bool fijo;     // holds a fixed session: never moved (nothing fixes or frees one during a search)
};

// A state of the timetable: each ring's slot and each real member's chosen
// room and teacher.
struct InstantaneaHorario {
  struct Eleccion {
    int sesion;
    std::int32_t aula, profe;
  };
  std::vector<int> ranuras;  // by ring
  std::vector<Eleccion> elecciones;
};

// A ring a move took out and the slot it left.
struct AnilloMovido {
  int anillo;
  int origen;
};

// The rings a move took out, in order, with the rooms and teachers their
// members had at the slots they left. The choices are kept here, with the
// move, and not in the sessions' saved fields: a displacement search run
// while the rings stand elsewhere saves its own choices there, and a ring
// that went back with those would clash at its old slot.
class AnillosMovidos {
 public:
  using const_iterator = std::vector<AnilloMovido>::const_iterator;

  std::size_t size() const { return anillos_.size(); }
  bool empty() const { return anillos_.empty(); }
  const AnilloMovido& operator[](std::size_t i) const { return anillos_[i]; }
  const_iterator begin() const { return anillos_.begin(); }
  const_iterator end() const { return anillos_.end(); }
  void clear();
  // Forgets the entries from the n-th on.
  void resize(std::size_t n);

 private:
  friend class AnillosHorario;
  // Ring k, whose first member is primera, leaves slot origen.
  void Anota(int k, int origen, int primera);
  // Gives entry i's members the choices they had at its slot.
  void Devuelve(std::size_t i) const;

  std::vector<AnilloMovido> anillos_;
  std::vector<std::size_t> desde_;  // each entry's first choice in elecciones_
  std::vector<InstantaneaHorario::Eleccion> elecciones_;
};

class AnillosHorario {
 public:
  // The rings of the session list's real lines, in list order.
  void Reune();

  int Cuenta() const { return static_cast<int>(anillos_.size()); }
  const AnilloMovil& operator[](int k) const { return anillos_[static_cast<std::size_t>(k)]; }
  // The ring of a session index; -1 when it has none.
  int De(int sesion) const;
  // Real members of every ring, and of the largest one.
  int Sesiones() const;
  int MayorAnillo() const;

  bool Colocado(int k) const;
  // The ring slot of a placed ring: where its first member would start;
  // kSinPosicion when unplaced.
  int Ranura(int k) const;

  // The rings that hold, at slot s, the groups and teachers of ring k's
  // members (with soloGrupos, the groups only). False when one of them is
  // fixed, or a cell names no ring.
  bool Bloqueadores(int k, int s, std::vector<int>& anillos, bool soloGrupos = false) const;

  // Takes the rings of the listed sessions out (up to maximo, until a -1),
  // keeping in movidos their slots and chosen rooms and teachers to put them
  // back; rings unplaced already are skipped.
  void Expulsa(const int* lista, std::size_t maximo, AnillosMovidos& movidos) const;
  // Puts each ring of movidos from the entry desde on back at the slot it
  // left with the choices it had there. False when one did not go back
  // (something else holds its slot now): that ring stays out.
  bool Recupera(const AnillosMovidos& movidos, std::size_t desde = 0) const;
  // Puts the rings a move took out at their new slots (destino of the ring
  // and the slot it left), in order: each only where the engine's evaluation
  // at the levels given (weighting, alternation, contiguity, preferences)
  // finds its new slot free and it may start there at all. When one is not,
  // every ring goes back to the slot it left, and false. candidatos:
  // scratch of gRanurasMax + 1 slots. despeja, when given, may take out the
  // r entries a refused evaluation listed as in the way (true when it did),
  // and the slot is evaluated once more.
  bool ColocaMovidos(const AnillosMovidos& movidos, const std::int8_t* niveles,
                     const std::function<int(int, int)>& destino, std::vector<int>& candidatos,
                     const std::function<bool(const int*, int)>& despeja = {}) const;
  // Takes the first puestos rings of a move out of their new slots (the last
  // may be half in) and puts every ring back at the slot it left.
  // False when a ring did not go back (Recupera).
  bool Deshace(const AnillosMovidos& movidos, std::size_t puestos) const;

  InstantaneaHorario Toma() const;
  // Back to a state taken before: every ring whose slot or choices differ is
  // taken out, then put back as it was.
  void Restaura(const InstantaneaHorario& foto) const;

 private:
  std::vector<AnilloMovil> anillos_;
  std::vector<int> anilloDe_;  // session -> ring, -1 when none
};

// Why an exchange was not made.
enum class FinIntercambio {
  Hecho,      // every ring of the chain took its new slot
  NoCierra,   // a fixed ring or the week's edge is in the way
  Larga,      // the chain grew past its bound
  Rechazado,  // a ring of it could not take its new slot (a room, a prohibition, the day rule)
};

// Rings one exchange between two slots may move at most.
inline constexpr std::size_t kMaxAnillosKempe = 60;

// What a Kempe chain follows from a ring to the rings in its way.
enum class CierreKempe {
  GruposYProfes,
  Grupos,  // a swap of two periods of the groups reached; teachers only checked
};

// Rings a swap of two periods that follows the groups only may move at most:
// two periods of a year of a large school (its blocks and the lessons of
// each class) with room to spare.
inline constexpr std::size_t kMaxAnillosPeriodos = 150;

class IntercambioKempe {
 public:
  // niveles: the four condition levels of the evaluation (weighting,
  // alternation, contiguity, preferences). Both must outlive this object;
  // the rings may be gathered after it is made. cierre says what the chain
  // follows, maximo how many rings it may reach.
  IntercambioKempe(const AnillosHorario& anillos, const std::int8_t* niveles,
                   CierreKempe cierre = CierreKempe::GruposYProfes, std::size_t maximo = kMaxAnillosKempe);

  // Moves ring b by d half-slots with its Kempe chain.
  FinIntercambio Intercambia(int b, int d);
  // Moves every ring listed by d half-slots with the chain they close
  // together: with the rings in a group's way at one period, that group's
  // two periods change places whole. Rings outside the chain that a new slot
  // meets (a teacher's, a room's) are taken out while they hold no more than
  // sesionesFuera sessions together; 0 takes none out. None listed: NoCierra.
  FinIntercambio Intercambia(const std::vector<int>& anillos, int d, int sesionesFuera = 0);
  // After Hecho: the rings it moved and the slots they left, which
  // Deshaz takes them back to (and the rings it took out to theirs).
  const AnillosMovidos& Movidos() const { return movidos_; }
  // After Hecho: the rings outside the chain it took out, and their slots.
  const AnillosMovidos& Expulsados() const { return fuera_; }
  // Takes the last exchange made back: the timetable is as before it.
  void Deshaz();

 private:
  FinIntercambio Cierre(const std::vector<int>& anillos, int d);
  bool ExpulsaFuera(const int* lista, int r, int& sesiones);

  const AnillosHorario& anillos_;
  const std::int8_t* niveles_;
  CierreKempe cierre_;
  std::size_t maximo_;
  // The rings that move forward and back, and on which side each ring
  // stands (0 none, 1 forward, 2 back).
  std::vector<int> adelante_, atras_;
  std::vector<char> lado_;
  std::vector<int> candidatos_, bloqueadores_, lista_, semillas_;
  AnillosMovidos movidos_, fuera_;
};
