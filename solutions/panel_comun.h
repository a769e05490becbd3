// What the docked session panel and the modal session editor share: the
// construction of their labels, buttons and look-up boxes, the reading of a
// typed box as the engine's fields take it, the list of typed free-text
// lines, the split with its refusal shown, and the search dialog of a
// session. Internal to solutions/. GUI thread only.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "database/datamod.h"
#include "engine/disgregar.h"
#include "solutions/edicion/reasignar.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class wwDBLookupComboDlg;

namespace panel {

inline constexpr int kLongEscrito = 10;   // typed subject, teacher, group, room
inline constexpr int kLongSesiones = 4;   // typed sessions

// The text of a box, cut and trimmed as the engine's fields take it.
std::string Escrito(const QString& texto, int longitud);

// The abbreviation of entity i of the array, as a box shows it; empty for
// an index outside the array.
QString AbrevEntidad(const TEntidad* array, int i);

// A page of paginas, with its objectName and title.
QWidget* Pagina(QTabWidget* paginas, const char* nombre, const QString& titulo);
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto = {});
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const char* pista);
wwDBLookupComboDlg* Caja(QWidget* padre, const char* nombre, platform::dbase::Table TDataMod::*tabla,
                         const char* campo);

// A titled label of a session page: its title, its objectName, where it goes.
struct FilaFicha {
  const char* titulo;  // UTF-8
  const char* nombre;
  QLabel** etiqueta;
};

// What ConstruyeFicha makes besides the titled labels.
struct Ficha {
  QLabel** profVar;
  QLabel** aulaVar;
  wwDBLookupComboDlg** profes;
  wwDBLookupComboDlg** grupos;
  wwDBLookupComboDlg** aulas;
};

// The top of a session page in rejilla: one titled label per row from row
// 0, the teacher-choice and room-choice labels, and the "Reasignar a:"
// boxes (the room box lists tablaAulas).
void ConstruyeFicha(QWidget* pagina, QGridLayout* rejilla, std::span<const FilaFicha> filas, const Ficha& ficha,
                    platform::dbase::Table TDataMod::*tablaAulas);

// The text page's five line boxes (named prefijo1 to prefijo5) in rows 0 to
// 4 of capa, and its teacher, group and room boxes from row filaCajas.
void ConstruyeTextos(QWidget* pagina, QGridLayout* capa, const char* prefijo,
                     std::array<wwDBLookupComboDlg*, 5>& lineas, const std::array<wwDBLookupComboDlg**, 3>& cajas,
                     int filaCajas);

// Opens the working tables that are closed; one that cannot open leaves its
// boxes without a list.
void AbreTablas(std::initializer_list<platform::dbase::Table TDataMod::*> tablas);

// The list titles of the teacher, group and room boxes ("SListaProf",
// "SListaGrup", "SListaAulas").
void TitulaCajas(std::initializer_list<wwDBLookupComboDlg*> profes, std::initializer_list<wwDBLookupComboDlg*> grupos,
                 std::initializer_list<wwDBLookupComboDlg*> aulas);

// What the "Reasignar a:" boxes hold, cut and trimmed; and what the labels
// beside them show.
TextosReasignacion TextosDeCajas(const wwDBLookupComboDlg* prof, const wwDBLookupComboDlg* grup,
                                 const wwDBLookupComboDlg* aula);
TextosReasignacion TextosDeEtiquetas(const QLabel* prof, const QLabel* grup, const QLabel* aula);

// A stop message, caption "Atención".
void Atencion(const QString& texto);
// "SLimTextLib": no free-text record is left.
void LimiteTextos();

// A non-empty line (CP1252) not yet in the list of typed texts is appended.
void AnotaTextoEnLista(const std::string& linea);

// Splits session s; a refusal is shown.
void DisgregarConAviso(int s, CeldasDisgregadas celdas);

// The search dialog over the typed-session fields: the fields take what the
// user typed, reasignar runs, and the session to show is answered (the one
// found from `sesion` on, then its ring's next member; `sesion` itself when
// nothing is found). nullopt when the dialog was cancelled or every field
// was left empty. ultima takes the search's own result.
std::optional<int> BuscaConDialogo(QWidget* padre, int sesion, int& ultima, const std::function<void()>& reasignar);

}  // namespace panel
