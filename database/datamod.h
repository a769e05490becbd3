#pragma once
// TDataMod: the one data module of Palvex. It owns the dBASE session, the
// three database components (aliases Palvex, PalvexPl, PalvexDepart) and the
// 41 table components that the data frame, the dialogs, the solution views,
// the reports and the engine share, and binds the record-event rules that
// keep the tables and the engine model in step.
//
// Guarantees: every component is configured once, at construction, from the
// table of componentes.h (file, database, active index); all start closed.
// The rules keep each entity row's ID equal to a valid slot of its memory
// array: an insert that finds no free slot is abandoned without a message,
// a delete frees the record it names. The rules raise gTablasModificadas and
// gDatosSinComprobar (estado.h) and never touch gDatosModificados.
// Expects: one instance for the program (the global DataMod), created before
// the main window, on the GUI thread; an allocated engine model (ReservaModelo)
// before any row is inserted or deleted through a component. Never: shows
// anything except through platform::ui(), nor creates a folder.

#include <filesystem>
#include <set>
#include <string>

#include "platform/dbase/dbase.h"
#include "platform/files/files.h"

namespace database {
class DataFrameHooks;
struct DefComponente;
}  // namespace database

// A database component: one alias of the session and the folder it stands for.
class TDatabase {
 public:
  TDatabase(platform::dbase::Session& sesion, std::string nombre);
  // Points the alias at carpeta; tables already open keep their files.
  void Open(std::filesystem::path carpeta);
  const std::string& DatabaseName() const { return nombre_; }
  const std::filesystem::path& Path() const { return carpeta_; }

 private:
  platform::dbase::Session& sesion_;
  std::string nombre_;
  std::filesystem::path carpeta_;
};

inline constexpr const char* kAliasPalvex = "Palvex";
inline constexpr const char* kAliasPlantillas = "PalvexPl";
inline constexpr const char* kAliasDepartamentos = "PalvexDepart";

class TDataMod {
 public:
  using Table = platform::dbase::Table;

  // DataModCreate: the databases point at the program folder, its template
  // "plantillas/general" and its folder "Departamentos".
  explicit TDataMod(std::filesystem::path carpetaPrograma = platform::programFolder());
  ~TDataMod();
  TDataMod(const TDataMod&) = delete;
  TDataMod& operator=(const TDataMod&) = delete;

  platform::dbase::Session& Sesion() { return sesion_; }
  const std::filesystem::path& CarpetaPrograma() const { return Database.Path(); }

  // Empties the file behind the component (its rows go; its fields and tags
  // stay). Components open on the file see it empty. 1, or 0 after showing
  // the reason.
  int VaciaTabla(Table& tabla);
  // Closes every table component, in the order of componentes.h.
  void CierraTablas();
  // Points DatabasePlanti at another template folder and declares the tags
  // of its three tables (no index file is kept beside them).
  void ApuntaPlantilla(const std::filesystem::path& carpeta);
  // The definition (file, captions, masks) of one of the components.
  const database::DefComponente& Definicion(const Table& tabla) const;

  // The data frame's widgets; null until the data frame exists.
  void FijaMarcoDatos(database::DataFrameHooks* marco) { marcoDatos_ = marco; }
  database::DataFrameHooks* MarcoDatos() const { return marcoDatos_; }

 private:
  platform::dbase::Session sesion_;  // first: the components below use it

 public:
  TDatabase Database;
  TDatabase DatabasePlanti;
  TDatabase DatabaseDepart;

  Table TablaNomAsg{sesion_};
  Table TablaProf{sesion_};
  Table TablaGrup{sesion_};
  Table TablaAula{sesion_};
  Table TablaNomAsgList{sesion_};
  Table TablaProfList{sesion_};
  Table TablaGrupList{sesion_};
  Table TablaAulaList{sesion_};
  Table TablaAsig{sesion_};
  Table TablaAsigProf{sesion_};
  Table TablaAsigEstruct{sesion_};
  Table TablaErrores{sesion_};
  Table TablaConex{sesion_};
  Table TablaTextosCelda{sesion_};
  Table TablaDepart{sesion_};
  Table TablaAsigDepart{sesion_};
  Table TablaProfTemp{sesion_};
  Table TablaGrupTemp{sesion_};
  Table TablaAulaTemp{sesion_};
  Table TablaAsigTemp{sesion_};
  Table TablaNomAsgPl{sesion_};
  Table TablaNivCurPl{sesion_};
  Table TablaNivCurPlList{sesion_};
  Table TablaAsigCurPl{sesion_};
  Table TablaNomAsgPlList{sesion_};
  Table TablaAsigEditSes{sesion_};
  Table TablaSoluc{sesion_};
  Table TablaSinColocar{sesion_};
  Table TablaFijas{sesion_};
  Table TablaMarcadas{sesion_};
  Table TablaReasig{sesion_};
  Table TablaColocadas{sesion_};
  Table TablaNoPref{sesion_};
  Table TablaNoProhib{sesion_};
  Table TablaNoAlter{sesion_};
  Table TablaConfGen{sesion_};
  Table TablaInfoProf{sesion_};
  Table TablaProfDisp{sesion_};
  Table TablaAulasDisp{sesion_};
  Table TablaSTOcup{sesion_};
  Table TablaNivCur{sesion_};

  // Bulk-load flag: while set the new-record rules stand aside.
  int CargaMasiva = 0;
  // Not -1 while a new-record rule fills a row: the slot, or 1.
  int RegistroNuevo = -1;
  int Validando = 0;
  int Sincronizando = 0;
  // The N of the current row of the last grid that recorded one, or the last
  // count + 1 a rule computed.
  int NActual = 0;

  // The slots the new-row rules of the lines, the teacher allocations and
  // the department lines handed out: a row keeps its slot until it is
  // deleted or the table is written again from memory, even before its
  // record is read (a row without a subject never is), so no second new row
  // gets it.
  std::set<int> LineasReservadas;
  std::set<int> AsigProfReservadas;
  std::set<int> AsigDepartReservadas;

  // --- Record-event rules --------------------------------------------------------
  // Each receives the table that raised the event; a rule cancels silently
  // by throwing platform::dbase::Abort.
  void TablaNomAsgNewRecord(Table& DataSet);
  void TablaNomAsgBeforeDelete(Table& DataSet);
  void TablaProfNewRecord(Table& DataSet);
  void TablaGrupNewRecord(Table& DataSet);
  void TablaAulaNewRecord(Table& DataSet);
  void TablaProfBeforeDelete(Table& DataSet);
  void TablaGrupBeforeDelete(Table& DataSet);
  void TablaAulaBeforeDelete(Table& DataSet);
  void TablaAsigNewRecord(Table& DataSet);
  void TablaAsigBeforeDelete(Table& DataSet);
  void TablaAsigEstructNewRecord(Table& DataSet);
  void TablaAsigEstructBeforeDelete(Table& DataSet);
  void TablaAsigProfNewRecord(Table& DataSet);
  void TablaAsigProfBeforeDelete(Table& DataSet);
  // A new line or allocation row dropped gives its slot back.
  void TablaLineaBeforeCancel(Table& DataSet);
  void TablaAsigProfBeforeCancel(Table& DataSet);
  void TablaAsigDepartNewRecord(Table& DataSet);
  void TablaAsigDepartBeforeDelete(Table& DataSet);
  void TablaNomAsgPlNewRecord(Table& DataSet);
  void TablaNomAsgPlBeforePost(Table& DataSet);
  void TablaNivCurPlBeforePost(Table& DataSet);
  void TablaNivCurPlBeforeDelete(Table& DataSet);
  void TablaAsigCurPlNewRecord(Table& DataSet);
  void TablaAsigCurPlBeforePost(Table& DataSet);
  void TablaGrupListBeforeDelete(Table& DataSet);

  // A group whose lines are deleted already leaves the model as its delete
  // rule has it leave, unasked (the planner chose the removal): its record
  // is freed and its sessions leave the timetable. The lines table is not
  // rewritten from memory, which may not yet hold lines the tables have.
  void LiberaGrupo(int id);

 private:
  void EnlazaReglas();
  void DeclaraIndicesPlantilla();
  // The lines grids order a new row by N. The layer cannot change the order
  // under a row being inserted, so the switch comes just before the row starts.
  void OrdenaLineaNuevaAsig(Table& DataSet);
  void OrdenaLineaNuevaEstruct(Table& DataSet);

  database::DataFrameHooks* marcoDatos_ = nullptr;
};

// TDataMod::CargaMasiva raised for a scope, while a command writes rows
// itself: the new-row rules and the frame's row handlers stand aside. Puts
// the flag back as it found it however the scope ends, so guards nest.
class CargaMasiva {
 public:
  explicit CargaMasiva(TDataMod& datos) : datos_(datos), anterior_(datos.CargaMasiva) { datos_.CargaMasiva = 1; }
  ~CargaMasiva() { datos_.CargaMasiva = anterior_; }
  CargaMasiva(const CargaMasiva&) = delete;
  CargaMasiva& operator=(const CargaMasiva&) = delete;

 private:
  TDataMod& datos_;
  int anterior_;
};

// The data module of the program; null until start-up creates it.
extern TDataMod* DataMod;
