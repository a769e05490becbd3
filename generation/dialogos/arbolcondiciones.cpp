/*
 * Turns tree text into nodes, nodes into widget items, and checked items into search settings and
 * back. LeeArbol refuses bad text as a whole; PonArbol then builds the items, storing each key
 * apart from its caption so that captions can be translated. One table, Condiciones, ties each key
 * to a pair of functions: one writes the global settings from an option number, the other works
 * out the option number from those settings. LlenaCondiciones and LeeCondiciones walk that table,
 * so both need PonArbol to have filled the widget first. Option numbers are positions, hence the
 * order of options in the table and in the tree must agree.
 */
#include "generation/dialogos/arbolcondiciones.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <array>
#include <charconv>
#include <span>

#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "generation/ajustes.h"
#include "platform/files/files.h"
#include "platform/qt/texto_qt.h"

namespace arbol {

namespace {

constexpr char kSeparador = '|';
constexpr char kComentario = ';';
constexpr char kSangria = '\t';
constexpr int kLadoIcono = 12;
constexpr char kFinDeLinea = '\n';
// The dialog reads ten conditions of at most four options; a tree file is a
// few hundred bytes. One far beyond that is no tree file.
constexpr std::size_t kMaxBytesArbol = 64 * 1024;

// ---- the file ----

std::vector<std::string_view> Campos(std::string_view linea) {
  // The result holds at least one field, even for an empty line, so callers may read campos[0]
  // unchecked. "No|0|1" gives "No", "0", "1"; a trailing separator adds an empty last field.
  std::vector<std::string_view> campos;
  for (std::size_t desde = 0;;) {
    const std::size_t hasta = linea.find(kSeparador, desde);
    // At the last field hasta is npos, and the huge count that results is cut by substr to the end
    // of the line.
    campos.push_back(linea.substr(desde, hasta - desde));
    if (hasta == std::string_view::npos) return campos;
    desde = hasta + 1;
  }
}

// The limit is exclusive and the whole field must be digits that from_chars consumes: with limit
// 8, "7" passes while "8", "7x" and an empty field give nullopt.
std::optional<int> Numero(std::string_view texto, int limite) {
  int n = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (error != std::errc() || fin != texto.data() + texto.size() || n < 0 || n >= limite) return std::nullopt;
  return n;
}

// One line into the tree; false when it breaks the format.
bool AnadeLinea(std::string_view linea, Arbol& nodos) {
  const bool esOpcion = !linea.empty() && linea.front() == kSangria;
  if (esOpcion) linea.remove_prefix(1);
  const std::vector<std::string_view> campos = Campos(linea);
  // One tab has been removed already, so a second one here would mean a deeper level, and the tree
  // has only two.
  if (campos[0].empty() || campos[0].front() == kSangria) return false;
  if (!esOpcion) {
    const auto imagen = campos.size() == 2 ? Numero(campos[1], kNumImagenes) : std::nullopt;
    if (!imagen) return false;
    nodos.push_back({std::string(campos[0]), *imagen, {}});
    return true;
  }
  // An option attaches to the last condition read; the emptiness test must stay ahead of
  // nodos.back(), which is undefined on an empty vector.
  if (nodos.empty() || campos.size() != 3) return false;
  const auto imagen = Numero(campos[1], kNumImagenes);
  const auto marcada = Numero(campos[2], 2);
  if (!imagen || !marcada) return false;
  nodos.back().opciones.push_back({std::string(campos[0]), *imagen, *marcada == 1});
  return true;
}

// ---- the widget ----

// The icons of the options: No, Si, Obligatoria, "?", Principio, Final,
// Alternas, Absoluta.
QIcon Icono(int imagen) {
  // Indexed by image number, so the order of the colours must follow the numbers that ImagenOpcion
  // and the tree files use. The caller keeps the index in range: PonImagen tests it before asking
  // for an icon.
  static const std::array<QColor, kNumImagenes> kColores{
      QColor(0xB0, 0xB0, 0xB0), QColor(0x3C, 0xB3, 0x4A), QColor(0xE0, 0x8A, 0x1E), QColor(0x6A, 0x8C, 0xD8),
      QColor(0x2E, 0x86, 0xC1), QColor(0x8E, 0x44, 0xAD), QColor(0x16, 0xA0, 0x85), QColor(0xC0, 0x39, 0x2B)};
  QPixmap dibujo(kLadoIcono, kLadoIcono);
  dibujo.fill(Qt::transparent);
  QPainter pintor(&dibujo);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setBrush(kColores[static_cast<std::size_t>(imagen)]);
  pintor.setPen(Qt::darkGray);
  pintor.drawEllipse(1, 1, kLadoIcono - 2, kLadoIcono - 2);
  return QIcon(dibujo);
}

// Next to the key's role, so that key and image index live side by side in the item's data without
// overwriting each other.
constexpr int kRolImagen = kRolClave + 1;

void PonImagen(QTreeWidgetItem& item, int imagen) {
  if (imagen < 0 || imagen >= kNumImagenes) return;
  item.setData(0, kRolImagen, imagen);
  item.setIcon(0, Icono(imagen));
}

// The caption passes through CP1252 both ways, since TextoClave works on char buffers while the
// widget takes QString.
QString TextoQt(const char* claveTexto, const QString& defecto) {
  char buffer[kLongMensaje];
  TextoClave(claveTexto, ACp1252(defecto).c_str(), buffer);
  return DeCp1252(buffer);
}

// ---- the ten conditions ----

// Reads the checked option into the settings; shows the setting as an option.
using Lee = void (*)(int opcion, const Lectura& lectura);
using Marca = int (*)();

// defecto has three uses: the default caption, the option's key in the built-in tree, and the name
// by which ImagenOpcion finds its image. Changing one here without that table makes the image fall
// back to 0.
struct DefOpcion {
  const char* claveTexto;  // null: the caption stays as the file has it
  const char* defecto;
};

// The position in opciones is the number that lee receives and marca returns. Adding or moving an
// option means changing both functions and their tables too.
struct DefCondicion {
  const QString& clave;
  const char* claveTexto;
  std::vector<DefOpcion> opciones;
  Lee lee;
  Marca marca;
};

const DefOpcion kNo{"SNo", "No"}, kSi{"SSi", "Si"}, kObligatoria{"SObl", "Obligatoria"};

void Rango(std::int8_t& desde, std::int8_t& hasta, int d, int h) {
  desde = static_cast<std::int8_t>(d);
  hasta = static_cast<std::int8_t>(h);
}

// Options No, Si, Obligatoria over a level range of 0..1.
struct Par {
  int desde, hasta;
};
// Each pair adds up to its own position (0, 1, 2), which is what lets OpcionSuma turn the range
// back into an option.
constexpr Par kParesNoSiObl[] = {{0, 0}, {1, 0}, {1, 1}};
// Here the sums are 0, 2, 4 and 6, not the positions, so the way back needs the search in
// OpcionDePar.
constexpr Par kParesAlternancia[] = {{0, 0}, {2, 0}, {2, 2}, {3, 3}};

// A range that matches no pair shows as option 0.
int OpcionDePar(int desde, int hasta, std::span<const Par> pares) {
  for (std::size_t k = 0; k < pares.size(); ++k)
    if (pares[k].desde == desde && pares[k].hasta == hasta) return static_cast<int>(k);
  return 0;
}

// An option numbered by the sum of a range, option 0 when past the last.
int OpcionSuma(int desde, int hasta, int opciones) {
  // With three options, 1..0 gives 1 and 1..1 gives 2, while 2..2 gives 4 and so falls back to 0.
  const int n = desde + hasta;
  return n >= 0 && n < opciones ? n : 0;
}

void LeePonderacion(int k, const Lectura&) {
  Rango(gPonderacionDesde, gPonderacionHasta, kParesNoSiObl[k].desde, kParesNoSiObl[k].hasta);
}
int MarcaPonderacion() { return OpcionSuma(gPonderacionDesde, gPonderacionHasta, 3); }

void LeeAlternancia(int k, const Lectura&) {
  Rango(gAlternanciaDesde, gAlternanciaHasta, kParesAlternancia[k].desde, kParesAlternancia[k].hasta);
}
int MarcaAlternancia() { return OpcionDePar(gAlternanciaDesde, gAlternanciaHasta, kParesAlternancia); }

// Contiguity "Si" lets a moving run leave a gap of one; the second review
// pass always runs 2..1.
constexpr int kContigSiDesde = 2, kContigSiMover = 1, kContigObligatoria = 2;
void LeeContiguidad(int k, const Lectura& lectura) {
  static constexpr Par kPares[] = {{0, 0}, {kContigSiDesde, 0}, {kContigObligatoria, kContigObligatoria}};
  // Works on a copy, adjusted in order: "Si" starts as 2..0 and becomes 2..1 while moving. The
  // test for the second review pass comes last because it overrides whatever option is checked,
  // "No" included.
  Par par = kPares[k];
  if (k == 1 && lectura.moviendo) par.hasta = kContigSiMover;
  if (lectura.pasadaRepaso == 2) par = {kContigSiDesde, kContigSiMover};
  Rango(gContiguidadDesde, gContiguidadHasta, par.desde, par.hasta);
}
int MarcaContiguidad() {
  // Both forms of "Si" must be recognised, 2..0 and the 2..1 that LeeContiguidad writes. After a
  // second review pass the setting therefore shows as "Si" even if another option was checked.
  if (gContiguidadDesde == kContigSiDesde && (gContiguidadHasta == 0 || gContiguidadHasta == kContigSiMover))
    return 1;
  return gContiguidadDesde == kContigObligatoria && gContiguidadHasta == kContigObligatoria ? 2 : 0;
}

void LeePreferencias(int k, const Lectura&) {
  Rango(gPreferenciasDesde, gPreferenciasHasta, kParesNoSiObl[k].desde, kParesNoSiObl[k].hasta);
}
int MarcaPreferencias() { return OpcionSuma(gPreferenciasDesde, gPreferenciasHasta, 3); }

// Folds any nonzero setting into 1, so the result is a valid position in a No/Si pair.
int Bandera(int valor) { return valor ? 1 : 0; }

void LeeProhibiciones(int k, const Lectura&) { gProhibiciones = static_cast<std::uint8_t>(k); }
int MarcaProhibiciones() { return Bandera(gProhibiciones); }
void LeeMostrarCambios(int k, const Lectura&) { gMostrarCambios = static_cast<std::uint8_t>(k); }
int MarcaMostrarCambios() { return Bandera(gMostrarCambios); }

// In the order of the options in Condiciones: "?", Principio, Final, Alternas. The loop in
// MarcaPonderacionAlta counts on exactly four entries.
constexpr char kLugaresPonderacion[] = {kPonderacionCualquiera, kPonderacionPrincipio, kPonderacionFinal,
                                        kPonderacionAlterna};
void LePonderacionAlta(int k, const Lectura&) { gPonderacionAlta = kLugaresPonderacion[k]; }
int MarcaPonderacionAlta() {
  for (int k = 0; k < 4; ++k)
    if (kLugaresPonderacion[k] == gPonderacionAlta) return k;
  return 0;
}

// Outside half-hour mode the setting is forced to 0 whatever the tree says; LeeCondiciones then
// moves the check mark to match.
void LeeMitadHora(int k, const Lectura&) { gIniciosMediaHora = gMediasHoras ? k : 0; }
int MarcaMitadHora() { return Bandera(gIniciosMediaHora); }
void LeeCambioEdificio(int k, const Lectura&) { gCambioEdificioCortes = static_cast<std::uint8_t>(k); }
int MarcaCambioEdificio() { return Bandera(gCambioEdificioCortes); }
void LeeMinimo(int k, const Lectura&) { gMinimoSesiones = static_cast<std::uint8_t>(k); }
int MarcaMinimo() { return Bandera(gMinimoSesiones); }

// Built on the first call and shared from then on. Each row's option list must be as long as the
// table its reading function indexes, because OpcionesUsables uses that length as the bound.
const std::vector<DefCondicion>& Condiciones() {
  static const std::vector<DefCondicion> kCondiciones{
      {clave::kPonderacion, "SGenParPonder", {kNo, kSi, kObligatoria}, LeePonderacion, MarcaPonderacion},
      {clave::kAlternancia,
       "SGenParAltern",
       {{nullptr, "No"}, {nullptr, "Si"}, {nullptr, "Obligatoria"}, {nullptr, "Absoluta"}},
       LeeAlternancia,
       MarcaAlternancia},
      {clave::kContiguidad, "SGenParContig", {kNo, kSi, kObligatoria}, LeeContiguidad, MarcaContiguidad},
      {clave::kPreferencias, "SGenParPrefer", {kNo, kSi, kObligatoria}, LeePreferencias, MarcaPreferencias},
      {clave::kProhibiciones, "SGenParProhib", {kNo, kSi}, LeeProhibiciones, MarcaProhibiciones},
      {clave::kMostrarCambios, "SGenParMostrCamb", {kNo, kSi}, LeeMostrarCambios, MarcaMostrarCambios},
      {clave::kPonderacionAlta,
       "SGenParAsigPondeAlta",
       {{nullptr, "?"}, {"SPrincipio", "Principio"}, {"SFinal", "Final"}, {"SAlternas", "Alternas"}},
       LePonderacionAlta,
       MarcaPonderacionAlta},
      {clave::kMitadHora, "SGenParSesionMitadHora", {kNo, kSi}, LeeMitadHora, MarcaMitadHora},
      {clave::kCambioEdificio, "SGenParCambioEdifCortes", {kNo, kSi}, LeeCambioEdificio, MarcaCambioEdificio},
      {clave::kMinimoSesiones, "SGenMinSesProf", {kNo, kSi}, LeeMinimo, MarcaMinimo},
  };
  return kCondiciones;
}

// The images the options of the design tree carry, by default caption.
int ImagenOpcion(std::string_view texto) {
  static constexpr std::pair<std::string_view, int> kImagenes[] = {
      {"No", 0}, {"Si", 1}, {"Obligatoria", 2}, {"?", 3}, {"Principio", 4}, {"Final", 5}, {"Alternas", 6},
      {"Absoluta", 7}};
  for (const auto& [nombre, imagen] : kImagenes)
    if (nombre == texto) return imagen;
  return 0;
}

// The options of a condition present in the tree, at most as many as it has.
int OpcionesUsables(const QTreeWidgetItem& nodo, const DefCondicion& def) {
  // A file may list more or fewer options than the program knows. Taking the smaller count keeps
  // child(k) non-null and k inside the tables of the reading functions.
  return std::min(nodo.childCount(), static_cast<int>(def.opciones.size()));
}

// Changes captions only; the key under kRolClave stays, so BuscaNodo still finds the condition
// after translation.
void PonTextos(QTreeWidgetItem& nodo, const DefCondicion& def) {
  nodo.setText(0, TextoQt(def.claveTexto, def.clave));
  for (int k = 0; k < OpcionesUsables(nodo, def); ++k) {
    const DefOpcion& o = def.opciones[static_cast<std::size_t>(k)];
    if (o.claveTexto) nodo.child(k)->setText(0, TextoQt(o.claveTexto, QString::fromUtf8(o.defecto)));
  }
}

// A file cut short shows as a last line without its line end, or as a
// condition whose options never came; either is refused, like a file with no
// condition at all, rather than shown as a smaller tree.
bool Completo(const Arbol& nodos) {
  // The emptiness test is needed on its own, since none_of is true for an empty list.
  return !nodos.empty() && std::none_of(nodos.begin(), nodos.end(), [](const Nodo& n) { return n.opciones.empty(); });
}

}  // namespace

std::optional<Arbol> LeeArbol(std::string_view bytes) {
  Arbol nodos;
  while (!bytes.empty()) {
    const std::size_t fin = bytes.find(kFinDeLinea);
    // Checked before the line is parsed, so even a last line that looks complete is refused
    // without its LF.
    if (fin == std::string_view::npos) return std::nullopt;
    std::string_view linea = bytes.substr(0, fin);
    bytes.remove_prefix(fin + 1);
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    // Only a ';' in the first place makes a comment; after a tab it is part of an option's key.
    if (linea.empty() || linea.front() == kComentario) continue;
    if (!AnadeLinea(linea, nodos)) return std::nullopt;
  }
  if (!Completo(nodos)) return std::nullopt;
  return nodos;
}

std::optional<Arbol> CargaArbol(const std::filesystem::path& archivo) {
  const auto encontrado = platform::findNoCase(archivo);
  if (!encontrado) return std::nullopt;
  const auto bytes = platform::readWholeFile(*encontrado, kMaxBytesArbol);
  if (!bytes) return std::nullopt;
  return LeeArbol(*bytes);
}

Arbol ArbolIncorporado() {
  Arbol nodos;
  for (const DefCondicion& def : Condiciones()) {
    // The condition's key has accents and needs converting, while the default option texts are
    // plain ASCII and serve as they are. Image 0 holds until MarcaOpcion gives the condition the
    // image of its checked option.
    Nodo nodo{ACp1252(def.clave), 0, {}};
    for (const DefOpcion& o : def.opciones) nodo.opciones.push_back({o.defecto, ImagenOpcion(o.defecto), false});
    nodos.push_back(std::move(nodo));
  }
  return nodos;
}

void PonArbol(QTreeWidget& arbol, const Arbol& nodos) {
  // Without the block, each check state set below would reach the slots listening to the widget
  // while the tree is half built. Clearing also deletes the old items, so pointers kept from an
  // earlier BuscaNodo die here.
  const QSignalBlocker bloqueo(arbol);
  arbol.clear();
  for (const Nodo& n : nodos) {
    auto* nodo = new QTreeWidgetItem(&arbol, QStringList(DeCp1252(n.clave)));
    nodo->setData(0, kRolClave, DeCp1252(n.clave));
    nodo->setFlags(Qt::ItemIsEnabled);
    PonImagen(*nodo, n.imagen);
    for (const Opcion& o : n.opciones) {
      auto* opcion = new QTreeWidgetItem(nodo, QStringList(DeCp1252(o.clave)));
      opcion->setData(0, kRolClave, DeCp1252(o.clave));
      // The widget does not make the options exclusive by itself; MarcaOpcion does that.
      opcion->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      opcion->setCheckState(0, o.marcada ? Qt::Checked : Qt::Unchecked);
      PonImagen(*opcion, o.imagen);
    }
  }
}

QTreeWidgetItem* BuscaNodo(QTreeWidget& arbol, const QString& clave) {
  // Visits options as well as conditions, parents first, and returns the first match, so an option
  // whose key equals a later condition's key would hide it.
  for (QTreeWidgetItemIterator it(&arbol); *it; ++it)
    if ((*it)->data(0, kRolClave).toString().compare(clave, Qt::CaseInsensitive) == 0) return *it;
  return nullptr;
}

int ImagenDe(const QTreeWidgetItem& item) { return item.data(0, kRolImagen).toInt(); }

void MarcaOpcion(QTreeWidgetItem& opcion) {
  QTreeWidgetItem* nodo = opcion.parent();
  // A top-level item is a condition, not an option, and is left alone.
  if (!nodo) return;
  // Setting the siblings' check states emits itemChanged; blocked, it cannot call back into a slot
  // that marks options itself.
  const QSignalBlocker bloqueo(opcion.treeWidget());
  for (int k = 0; k < nodo->childCount(); ++k)
    nodo->child(k)->setCheckState(0, nodo->child(k) == &opcion ? Qt::Checked : Qt::Unchecked);
  PonImagen(*nodo, ImagenDe(opcion));
}

void MarcaCondicion(QTreeWidget& arbol, const QString& clave, int opcion) {
  QTreeWidgetItem* nodo = BuscaNodo(arbol, clave);
  // An unknown key or a position outside the node's children changes nothing.
  if (nodo && opcion >= 0 && opcion < nodo->childCount()) MarcaOpcion(*nodo->child(opcion));
}

void LlenaCondiciones(QTreeWidget& arbol) {
  for (const DefCondicion& def : Condiciones()) {
    QTreeWidgetItem* nodo = BuscaNodo(arbol, def.clave);
    if (!nodo) continue;
    PonTextos(*nodo, def);
    const int k = def.marca();
    // When the tree has too few options to show the setting, its marks stay as they were.
    if (k < OpcionesUsables(*nodo, def)) MarcaOpcion(*nodo->child(k));
  }
}

namespace {

// Every folded node under nodo unfolded. The search reads the tree before
// every ring, and expanding the whole view each time lays it out anew.
void Despliega(QTreeWidgetItem& nodo) {
  for (int k = 0; k < nodo.childCount(); ++k) {
    QTreeWidgetItem& hijo = *nodo.child(k);
    // Options have no children and end the recursion.
    if (hijo.childCount() == 0) continue;
    if (!hijo.isExpanded()) hijo.setExpanded(true);
    Despliega(hijo);
  }
}

}  // namespace

void LeeCondiciones(QTreeWidget& arbol, const Lectura& lectura) {
  Despliega(*arbol.invisibleRootItem());
  for (const DefCondicion& def : Condiciones()) {
    QTreeWidgetItem* nodo = BuscaNodo(arbol, def.clave);
    if (!nodo) continue;
    for (int k = 0; k < OpcionesUsables(*nodo, def); ++k) {
      // The first checked option wins; if none is checked, lee is not called for this condition.
      if (nodo->child(k)->checkState(0) != Qt::Checked) continue;
      def.lee(k, lectura);
      break;
    }
  }
  // Sessions can start on a half hour only in half-hour mode.
  if (!gMediasHoras) MarcaCondicion(arbol, clave::kMitadHora, 0);
}

}  // namespace arbol
