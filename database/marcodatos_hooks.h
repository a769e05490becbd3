#pragma once
// What the record-event rules need from the data frame's widgets.
//
// The data frame (its page control, quick-filter combos and preferences
// window) sits above this library; it implements this interface and hands it
// to the data module (TDataMod::FijaMarcoDatos). Until it does, the rules run
// as if no tab of an entity were shown, every filter were empty and there
// were no preferences window: new rows get their own defaults and nothing
// else. Texts are CP1252. Never: called while a table is being bulk-loaded.

#include <string>

namespace database {

class DataFrameHooks {
 public:
  // The tab whose lines grid (TablaAsigEstruct) receives a new line.
  enum class Pestana { Otra, Profes, Grupos, Aulas, Conex };
  // The quick-filter combos of the Asignaturas tab: CBAsigFiltro,
  // CBProfFiltro, CBGrupFiltro, CBAulaFiltro, CBConexFiltro.
  enum class Filtro { Asig, Prof, Grup, Aula, Conex };

  virtual ~DataFrameHooks() = default;
  virtual Pestana PestanaActiva() const = 0;
  // The combo's text as shown, untrimmed.
  virtual std::string TextoFiltro(Filtro filtro) const = 0;
  // TMarcoDatos::ActualizarVentanaPref: reloads the preferences window for
  // the current object when it is visible.
  virtual void ActualizarVentanaPref() = 0;
};

}  // namespace database
