// The condition tree of the generation dialog: its file format, the tree
// the program falls back on, and the ten conditions it shows and reads.
//
// A tree file ("nodos1.tvw" for normal generation, "nodos2.tvw" for the
// advanced one) is CP1252 text, one node a line:
//   ; a comment                      (lines starting with ';' and blank lines
//                                     are skipped; a CR before the LF is too)
//   Ponderación|0                    a condition: key text | image index
//   <TAB>No|0|1                      an option of the condition above it:
//                                     key text | image index | checked (0/1)
// Image indexes run 0..7 (kNumImagenes). Every line ends with its line end,
// the last one too; the file holds at least one condition and every
// condition at least one option. A file that breaks these rules (one cut
// short among them) is refused whole, never read in part.
//
// Conditions are found by their key text, without regard to case, over the
// whole tree; their options by their order. A condition missing from the
// tree is skipped by LlenaCondiciones and LeeCondiciones and its setting
// stays as it was. Checking an option unchecks its siblings, and the
// condition's icon follows the checked option.
//
// Expects: a QApplication; the search settings of generation/ajustes.h.
// Never: shows a message (the dialog does, when a file is missing).
#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace arbol {

inline constexpr int kNumImagenes = 8;

struct Opcion {
  std::string clave;  // CP1252
  int imagen = 0;
  bool marcada = false;
};

struct Nodo {
  std::string clave;  // CP1252
  int imagen = 0;
  std::vector<Opcion> opciones;
};

using Arbol = std::vector<Nodo>;

// The file names of the two trees, in the program folder.
inline constexpr const char* kArchivoNormal = "nodos1.tvw";
inline constexpr const char* kArchivoAvanzado = "nodos2.tvw";

// The nodes of a tree file's bytes; nullopt when a line breaks the format.
std::optional<Arbol> LeeArbol(std::string_view bytes);
// The file found without regard to case; nullopt when missing, unreadable
// or not in the format.
std::optional<Arbol> CargaArbol(const std::filesystem::path& archivo);
// The tree the dialog shows when a file cannot be used: the ten conditions
// with their options, keys equal to captions, nothing checked.
Arbol ArbolIncorporado();

// Fills the widget with the nodes: top-level items the conditions (no check
// box), their children the options (check boxes). The key text goes into
// the item's data (kRolClave), apart from the caption.
void PonArbol(QTreeWidget& arbol, const Arbol& nodos);
inline constexpr int kRolClave = 0x0100;  // Qt::UserRole
// The item whose key text matches, or null.
QTreeWidgetItem* BuscaNodo(QTreeWidget& arbol, const QString& clave);
// Checks one option and unchecks its siblings; the condition takes its image.
void MarcaOpcion(QTreeWidgetItem& opcion);
// The image index an item shows.
int ImagenDe(const QTreeWidgetItem& item);

// What the dialog needs of the run for reading the conditions.
struct Lectura {
  bool moviendo = false;  // the mode name contains "Mover"
  int pasadaRepaso = 0;
};

// Shows the current settings in the tree: captions by key, the option that
// matches each setting checked, the icons.
void LlenaCondiciones(QTreeWidget& arbol);
// Reads the checked options into the settings (the first checked option of
// each condition; none checked: the setting stays).
void LeeCondiciones(QTreeWidget& arbol, const Lectura& lectura);

// Key texts of the conditions, as the wizard's presets name them.
namespace clave {
inline const QString kPonderacion = QStringLiteral("Ponderación");
inline const QString kAlternancia = QStringLiteral("Alternancia");
inline const QString kContiguidad = QStringLiteral("Contigüidad");
inline const QString kPreferencias = QStringLiteral("Preferencias");
inline const QString kProhibiciones = QStringLiteral("Prohibiciones");
inline const QString kMostrarCambios = QStringLiteral("Mostrar Cambios");
inline const QString kPonderacionAlta = QStringLiteral("Asig. con ponderación alta");
inline const QString kMitadHora = QStringLiteral("Sesiones en mitad de una hora");
inline const QString kCambioEdificio = QStringLiteral("Cambio de edificio solo en cortes");
inline const QString kMinimoSesiones = QStringLiteral("Mínimo de sesiones por profesor");
}  // namespace clave

// Checks option number opcion of the condition with that key, when both
// are in the tree.
void MarcaCondicion(QTreeWidget& arbol, const QString& clave, int opcion);

}  // namespace arbol
