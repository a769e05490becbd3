#pragma once
// One of the three entity pages of the data frame ("Profes.", "Grupos",
// "Aulas"), one instance a page, each driven by its row of
// TMarcoDatos::PaginasEntidad: the header of bound edits over the entity
// table, its navigator with the search by abbreviation, the "Ordenar por:"
// row and the "Añadir..." button, and the grid of the lines of the entity
// under the cursor (the teachers' page also lists the teacher's allocations).
// Guarantees: the lines grid shows and numbers the lines of the entity under
// the cursor in the page's order; an abbreviation another entity of the
// kind holds is refused where it is typed (regla_abrev.h); a new
// abbreviation is carried into every line, allocation and department row that names the entity before the row
// is posted; a sort changes the order of the entity's working tables (and of
// the solution frame's) and reads the table again; an addition runs its
// dialog and reads back what it wrote, and the data count as changed.
// Expects: as every PaginaMarco; the entity, list and lines tables of the
// page. GUI thread.

#include <functional>
#include <optional>

#include "dataentry/marcodatos.h"
#include "dataentry/pagina_marco.h"
#include "platform/widgets/entry.h"

class QHBoxLayout;
class QListWidget;
class QObject;
struct EdicionEntidad;

namespace dataentry {

class ControlDeseoHuecos;

class PaginaDeEntidad : public PaginaMarco {
 public:
  using Descripcion = TMarcoDatos::PaginaEntidad;
  PaginaDeEntidad(TMarcoDatos& marco, TDataMod& datos, const Descripcion& p);

  // The tab with its header, its allocations list (teachers) and lines grid.
  QWidget* Construye();
  // The header's edits and navigator meet the entity table; the handlers of its source.
  void Enlaza();
  const Descripcion& Pagina() const { return p_; }
  wwDBGrid* Rejilla() const { return rejilla_; }
  platform::dbase::DataSource& Fuente() { return fuente_; }
  // The teacher's allocations; null on the other pages.
  QListWidget* ListaAsigProf() const { return LBAsigProf; }
  // The teacher's own wish on gaps, and the one for all; null on the other pages.
  ControlDeseoHuecos* DeseoHuecosProfe() const { return DeseoHuecosProf; }
  ControlDeseoHuecos* DeseoHuecosGeneral() const { return DeseoHuecosTodos; }
  // The controls show the wishes of the teacher under the cursor and of all.
  void MuestraDeseosHuecos(platform::dbase::Table& tabla);

  // TabProfesShow, TabGruposShow, TabAulasShow.
  void MuestraEntidad();
  // The lines grid shows the lines of the entity under the cursor.
  void FiltraLineas();
  // DataSourceProfDataChange, DataSourceGrupDataChange, DataSourceAulaDataChange.
  void DataSourceEntidadDataChange(platform::dbase::Table& tabla);
  // The teacher's allocations in LBAsigProf.
  void ListarAsigProf();
  // BOrdenarProfClick, BOrdenarGruposClick, BOrdenarAulasClick: the sender's
  // Tag chooses the order ("Ordenar por:"); another Tag only reads the table again.
  void BOrdenarClick(QObject* Sender);
  // Each runs its dialog and reads back what it wrote; the data count as
  // changed whatever the dialog did.
  void BAnadirProfesClick();
  void BAnadirAulasClick();
  void BAnadirGrupoClick();
  // The navigator's Insert: the number edit takes the focus, except on the
  // '*' row of teachers and rooms.
  void wwDBNavigator1InsertClick();
  void wwNavButton7Click();
  void wwNavButton21Click();
  // After a move: the header of a real entity may be edited and takes the
  // focus; the '*' row has no preferences.
  void wwDBNavigatorClick();

  // What sorting and adding need of each entity page, as data.
  struct OrdenEntidad;

 private:
  QWidget* CreaEdicion(const EdicionEntidad& e, QWidget* padre);
  void ConstruyeOrden(QWidget* cabecera, QHBoxLayout* abajo);
  void ConstruyeBusquedaEntidad(QWidget* cabecera);
  void OrdenaEntidad(int tag);
  void AnadeEntidades(const std::function<void()>& ejecuta);
  void SincronizaSolucion(const char* paginaSoluc, EntidadSincro entidad, bool comodinSinSincro);
  void PropagaNombre(platform::dbase::Table& tabla, int id);
  void RefrescaRegistro(platform::dbase::Table& tabla);
  void MuestraEdicionesEntidad(bool entidadPropia, bool abrevBloqueable);
  QWidget* ConstruyeDeseosHuecos(QWidget* pagina);
  void EnlazaDeseosHuecos();
  int ProfeDeFila() const;

  const Descripcion& p_;
  const OrdenEntidad& o_;
  QWidget* pestana_ = nullptr;
  wwDBGrid* rejilla_ = nullptr;
  QListWidget* LBAsigProf = nullptr;
  ControlDeseoHuecos* DeseoHuecosProf = nullptr;
  ControlDeseoHuecos* DeseoHuecosTodos = nullptr;
  platform::dbase::DataSource fuente_;
  std::optional<platform::widgets::ScopedEntryRule> reglaAbrev_;
};

}  // namespace dataentry
