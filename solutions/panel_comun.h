// What the docked session panel and the modal session editor share: the
// construction of their labels, buttons and look-up boxes, the reading of a
// typed box as the engine's fields take it, the list of typed free-text
// lines, the split with its refusal shown, and the search dialog of a
// session. Internal to solutions/. GUI thread only.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "database/datamod.h"
#include "engine/disgregar.h"

class QLabel;
class QPushButton;
class QWidget;
class wwDBLookupComboDlg;

namespace panel {

inline constexpr int kLongEscrito = 10;   // typed subject, teacher, group, room
inline constexpr int kLongSesiones = 4;   // typed sessions

// The text of a box, cut and trimmed as the engine's fields take it.
std::string Escrito(const QString& texto, int longitud);

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto = {});
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const char* pista);
wwDBLookupComboDlg* Caja(QWidget* padre, const char* nombre, platform::dbase::Table TDataMod::*tabla,
                         const char* campo);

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
