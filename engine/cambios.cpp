/*
 * Joins the code that changes the model with the history that records it: both share one pending
 * name, a pause depth and the hooks kept here, and the two guard classes call those hooks from
 * constructor and destructor, so scope decides their order.
 */
#include "engine/cambios.h"

#include <utility>

namespace {

std::string gNombreCambio;
int gProfundidadPausa = 0;
std::function<void()> gAlEmpezarPausa;
std::function<void()> gAlTerminarPausa;
std::function<void()> gAntesDeReconstruir;
std::function<void()> gTrasReconstruir;
std::function<bool()> gReconstruirSobra;

}  // namespace

void NombraCambio(std::string nombre) { gNombreCambio = std::move(nombre); }

std::string TomaNombreCambio() { return std::exchange(gNombreCambio, {}); }

PausaCambios::PausaCambios() {
  // The depth is already 1 when the hook runs; nested pauses call nothing.
  if (gProfundidadPausa++ == 0 && gAlEmpezarPausa) gAlEmpezarPausa();
}

PausaCambios::~PausaCambios() {
  // Inner pauses leave here; at depth 0 the version is raised before the hook, so the history
  // already finds it changed.
  if (--gProfundidadPausa > 0) return;
  AnotaCambio();
  if (gAlTerminarPausa) gAlTerminarPausa();
}

bool PausaCambios::Activa() { return gProfundidadPausa > 0; }

void PausaCambios::FijaAvisos(std::function<void()> alEmpezar, std::function<void()> alTerminar) {
  gAlEmpezarPausa = std::move(alEmpezar);
  gAlTerminarPausa = std::move(alTerminar);
}

ReconstruccionCambios::ReconstruccionCambios() {
  if (gAntesDeReconstruir) gAntesDeReconstruir();
}

ReconstruccionCambios::~ReconstruccionCambios() {
  if (gTrasReconstruir) gTrasReconstruir();
}

void ReconstruccionCambios::FijaAvisos(std::function<void()> antes, std::function<void()> despues) {
  gAntesDeReconstruir = std::move(antes);
  gTrasReconstruir = std::move(despues);
}

bool ReconstruccionCambios::Sobra() { return gReconstruirSobra && gReconstruirSobra(); }

void ReconstruccionCambios::FijaSobra(std::function<bool()> sobra) { gReconstruirSobra = std::move(sobra); }
