#pragma once
// PaginasInformes: the list pages of a solution frame: "Sin colocar" and
// "Colocadas" on its page control and the further lists on "Otros
// informes" (PageControlOtros): eight session lists and three information
// pages, each a grid over its table of the data module.
//
// Guarantees:
// - A list page refills its table when it shows: emptied and written again
//   from the model, in "NUM" order, its grid told once at the end; the
//   frame's ClaveInforme names the list filled last.
// - A title that sorts orders the table by its field and shows red until
//   the next refill; titles and visible columns follow the options.
// - The row of a session list shows its session in the session panel; the
//   popup menus copy, edit, place or move that session, their editing items
//   enabled only with a solution and no errors in the data.
// Expects: the frame outlives the pages, whose widgets are children of the
// frame's page control; the data module's list tables. GUI thread only.

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/dbase/datasource.h"

class QColor;
class QMenu;
class QTabWidget;
class QWidget;
class TDataMod;
class TMarcoSoluc;

class PaginasInformes : public QObject {
 public:
  // One list page, as data.
  struct PaginaInforme;
  static std::span<const PaginaInforme> PaginasInforme();

  explicit PaginasInformes(TMarcoSoluc& marco);
  ~PaginasInformes() override;
  PaginasInformes(const PaginasInformes&) = delete;
  PaginasInformes& operator=(const PaginasInformes&) = delete;

  // --- Built by the frame ----------------------------------------------------------------
  // The pages "TabSinColocar", "TabColocadas" and "TabOtros", added to the
  // frame's page control after its grid pages.
  void ConstruyePaginas(QTabWidget& PageControl);
  // Their grids over the tables, and their popup menus.
  void ConstruyeInformes();
  // After the frame's own page handlers: a list page refills once the page
  // change has been handled.
  void ConectaInformes(QTabWidget& PageControl);

  // --- What the frame answers for them ------------------------------------------------------
  // The page shown on "Otros informes".
  QString PaginaOtros() const;
  // The grids of the session lists, which take the grid font.
  QList<QWidget*> ControlesFuente() const;

  // --- Handlers ----------------------------------------------------------------------------
  void TitulosInformes();
  // Each page refills its table of the data module when it shows.
  void TabSinColocarShow();
  void TabColocadasShow();
  void TabFijasShow();
  void TabMarcadasShow();
  void TabLibresShow();
  void TabNoProhibShow();
  void TabNoPreferShow();
  void TabNoAlterShow();
  void TabInfHorProfShow();
  void TabProfDispShow();
  void TabAulasDispShow();
  void PageControlOtrosChange();
  void PageControlOtrosEnter();
  void DataSourceInformesDataChange();
  void DBGridInformesEnter();
  void SeleccionarFilaInforme();
  void PopupMenuSinColocarPopup();
  void PopupMenuOtrosInformesPopup();
  void MCopiar1Click(QObject* Sender);
  void MEditar2Click(QObject* Sender);
  void MPonerGenerarClick(QObject* sender);
  void MMoverGenerarClick(QObject* sender);
  void MAsistentePonerGenerarClick(QObject* sender);
  void MAsistenteMoverGenerarClick(QObject* sender);
  void DBGridSinColocarTitleButtonClick(const PaginaInforme& p, const std::string& campo);
  void DBGridSinColocarCalcTitleAttributes(const PaginaInforme& p, const std::string& campo, QColor& color);

 private:
  QWidget* ConstruyeOtros();
  void ConstruyeMenusInformes();
  const PaginaInforme* PaginaInformeMostrada() const;
  void MuestraInforme();
  void RellenaInforme(const PaginaInforme& p);
  void RellenaFilas(const PaginaInforme& p);
  int SesionDeFila() const;
  int SesionAlDia(int sesion);

  TMarcoSoluc& marco_;
  TDataMod& datos_;
  QTabWidget* PageControlOtros = nullptr;
  QMenu* PopupMenuSinColocar = nullptr;
  QMenu* PopupMenuOtrosInformes = nullptr;
  // One data source for each list page's table, in the order of the pages.
  std::vector<std::unique_ptr<platform::dbase::DataSource>> fuentesInformes_;
};
