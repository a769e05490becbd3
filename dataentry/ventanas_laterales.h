#pragma once
// The data frame's reach as its side windows see it, and the frame's
// watchers of the rows those windows follow. Internal to dataentry/.
//
// Guarantees: one side window shows in the main window's PanelInfo at a
// time, chosen by the page in front; the preferences window follows the
// entity or line under the cursor, the subject colour window the current
// subject name, the distribution window the current connection row.

#include <memory>
#include <vector>

#include "dataentry/marcodatos.h"
#include "dialogs/marco_laterales.h"
#include "platform/dbase/table.h"

class TMarcoDatos::Laterales : public TMarcoLaterales {
 public:
  Laterales(TMarcoDatos& marco, TDataMod& datos);
  ~Laterales() override;
  Laterales(const Laterales&) = delete;
  Laterales& operator=(const Laterales&) = delete;

  // TMarcoLaterales
  void ActualizarVentanaPref() override { marco_.ActualizarVentanaPref(); }
  platform::dbase::Table& TablaNomAsgColores() override;
  platform::dbase::Table& TablaConexColores() override;
  void OcultarColumnas() override { marco_.OcultarColumnas(); }
  void FijaLFlex(const QString& texto) override;
  void RefiltraLineasConex(const std::string& abrev, bool flexible) override;
  void RetiraFiltro() override { marco_.Ofrece({"MFiltro"}, false); }
  void RepintaConex() override;

 private:
  class Observador;
  void Observa(platform::dbase::Table& tabla, void (TMarcoDatos::*accion)(), TMarcoDatos::Pagina pagina);

  TMarcoDatos& marco_;
  TDataMod& datos_;
  std::vector<std::unique_ptr<Observador>> observadores_;
};
