/*
 * Turns each kind of action on the document into a small function that sets the flags it affects.
 * Edits raise flags; the later steps, Comprobado and TablasEnMemoria, lower the unchecked and
 * tables flags, and first pass their meaning on to the unsaved flag or to the session list. The
 * references below are bound to the object's private members, so their readers see a change at
 * once.
 */
#include "engine/estado_documento.h"

constinit EstadoDocumento gEstadoDocumento;

// Bound at compile time, so that no reader of another unit's static
// initialisation can see an unbound reference.
constinit const BanderaModificado& gDatosModificados = gEstadoDocumento.DatosModificados();
constinit const BanderaModificado& gSolucionModificada = gEstadoDocumento.SolucionModificada();
constinit const int& gDatosSinComprobar = gEstadoDocumento.DatosSinComprobar();
constinit const int& gTablasModificadas = gEstadoDocumento.TablasModificadas();
constinit const int& gHayErrores = gEstadoDocumento.HayErrores();
constinit const std::uint8_t& gSesionesAlDia = gEstadoDocumento.SesionesAlDia();

void EstadoDocumento::CambioDeDatos() { datosModificados_ = 1; }

void EstadoDocumento::CambioDeDatosPorComprobar() {
  datosModificados_ = 1;
  datosSinComprobar_ = 1;
}

void EstadoDocumento::CambioDeTablas() {
  CambioDeDatosPorComprobar();
  tablasModificadas_ = 1;
}

void EstadoDocumento::CambioPorRegla() {
  datosSinComprobar_ = 1;
  tablasModificadas_ = 1;
}

void EstadoDocumento::TablaReescrita() { tablasModificadas_ = 1; }

void EstadoDocumento::CambioDeSolucion() { solucionModificada_ = 1; }

void EstadoDocumento::Comprobado() {
  // Tested before it is cleared: a change marked only by CambioPorRegla becomes an unsaved one
  // here.
  if (datosSinComprobar_) datosModificados_ = 1;
  datosSinComprobar_ = 0;
}

void EstadoDocumento::TablasEnMemoria() {
  // datosSinComprobar_ is tested but not lowered, so further commits mark the list stale again
  // until a transition such as Comprobado clears it.
  if (tablasModificadas_ || datosSinComprobar_) SesionesPorRehacer();
  tablasModificadas_ = 0;
}

void EstadoDocumento::PaginasDejadas() {
  // Unlike TablasEnMemoria, this also looks at datosModificados_: after CambioDeDatos alone, a
  // page commit leaves the list as it was, and leaving the pages marks it stale.
  if (datosSinComprobar_ || tablasModificadas_ || datosModificados_) SesionesPorRehacer();
}

void EstadoDocumento::TablasAbiertas() {
  datosSinComprobar_ = 0;
  // Raised although no table was edited, because TablasEnMemoria takes this flag as the sign to
  // mark the list stale.
  tablasModificadas_ = 1;
}

void EstadoDocumento::ErrorAnotado() { hayErrores_ = 1; }

void EstadoDocumento::ErroresVaciados() { hayErrores_ = 0; }

void EstadoDocumento::RestauraErrores(int hayErrores) { hayErrores_ = hayErrores; }

void EstadoDocumento::SesionesRehechas() { sesionesAlDia_ = 1; }

void EstadoDocumento::SesionesPorRehacer() { sesionesAlDia_ = 0; }

void EstadoDocumento::Guardado() { RestauraModificados(false, false); }

void EstadoDocumento::Cargado() {
  Cerrado();
  SesionesPorRehacer();
}

void EstadoDocumento::Cerrado() { RestauraModificados(false, false); }

void EstadoDocumento::Combinado() {
  CambioDeSolucion();
  SesionesPorRehacer();
  CambioDeDatos();
}

void EstadoDocumento::SolucionInicial() {
  // The data flag is left alone, so unsaved data stay unsaved.
  solucionModificada_ = 0;
  SesionesPorRehacer();
}

void EstadoDocumento::RestauraModificados(bool datos, bool solucion) {
  datosModificados_ = datos ? 1 : 0;
  RestauraSolucionModificada(solucion);
}

void EstadoDocumento::RestauraSolucionModificada(bool solucion) { solucionModificada_ = solucion ? 1 : 0; }

void EstadoDocumento::RestauraSesionesAlDia(bool alDia) { sesionesAlDia_ = alDia ? 1 : 0; }

BanderasDocumento EstadoDocumento::Banderas() const {
  return {datosModificados_ != 0, solucionModificada_ != 0, datosSinComprobar_ != 0, tablasModificadas_ != 0,
          hayErrores_ != 0, sesionesAlDia_ != 0};
}

void EstadoDocumento::Fija(const BanderasDocumento& b) {
  RestauraModificados(b.datosModificados, b.solucionModificada);
  datosSinComprobar_ = b.datosSinComprobar ? 1 : 0;
  tablasModificadas_ = b.tablasModificadas ? 1 : 0;
  hayErrores_ = b.hayErrores ? 1 : 0;
  RestauraSesionesAlDia(b.sesionesAlDia);
}
